/*
 * Carries out small chores on Qt windows and their controls. Quote replacement and form closing
 * walk lists supplied by Qt and filter them by object name or window type. Clinical text given for
 * a box goes through the cursor version, which builds the format and does the insertion. A null
 * window, text box or pick-list callback is raised as an exception, and ShowRVSList turns its own
 * into an error box.
 */
#include "foundation/FormHelpers.h"

#include "foundation/ErrorBox.h"
#include "ui/KeyFilter.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextEdit>

#include <stdexcept>

namespace foundation {

namespace {

// Case matters but outer blanks do not: " txtName" matches, "TxtName" does not.
bool IsTextBoxName(const QString& name)
{
    return name.trimmed().startsWith(QLatin1String("txt"), Qt::CaseSensitive);
}

QString WithoutApostrophes(const QString& s)
{
    QString out = s;
    out.replace(u'\'', u'`');
    return out;
}

// Windows in the sense of forms; menus, tool tips and the like are not closed.
bool IsForm(const QWidget* w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default:
        return false;
    }
}

} // namespace

void ReplaceApostrophes(QWidget* window)
{
    if (!window)
        throw std::invalid_argument("Object variable or With block variable not set");
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (IsTextBoxName(box->objectName()) && box->text().contains(u'\''))
            box->setText(WithoutApostrophes(box->text()));
    }
    for (QTextEdit* box : window->findChildren<QTextEdit*>()) {
        // setPlainText() drops the box's character formats and undo history, so a box without an
        // apostrophe must not be rewritten.
        if (IsTextBoxName(box->objectName()) && box->toPlainText().contains(u'\''))
            box->setPlainText(WithoutApostrophes(box->toPlainText()));
    }
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
        if (IsTextBoxName(box->objectName()) && box->toPlainText().contains(u'\''))
            box->setPlainText(WithoutApostrophes(box->toPlainText()));
    }
}

void UnloadAllForms(const QWidget* mainWindow)
{
    // Closing one window can delete others in this snapshot; their QPointers then turn null and
    // the loop skips them.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.prepend(w);
    for (const QPointer<QWidget>& w : windows) {
        try {
            if (!w || w == mainWindow || !IsForm(w))
                continue;
            // The name protects a window only when no main window was passed; otherwise the
            // pointer alone decides.
            if (!mainWindow && w->objectName() == QLatin1String("mdiERMenu"))
                continue;
            w->close();
        } catch (...) {
            // A window that fails to close does not keep the others open.
        }
    }
}

void InitProgressBar(QProgressBar* bar, int first, int last)
{
    if (last == 0)
        return;
    // Counts both ends: first 5 and last 10 give the range 0 to 6.
    bar->setRange(0, last - first + 1);
}

void AppendClinicalText(QTextEdit* box,
                        const QString& text,
                        int fontSize,
                        const QString& fontName,
                        const QColor& colour,
                        bool italic,
                        bool putBefore)
{
    if (!box)
        throw std::invalid_argument("Object variable or With block variable not set");
    QTextCursor cursor = box->textCursor();
    AppendClinicalText(cursor, text, fontSize, fontName, colour, italic, putBefore);
    // textCursor() returned a copy, so the box's caret moves only when the copy is set back.
    box->setTextCursor(cursor);
}

void AppendClinicalText(QTextCursor& cursor,
                        const QString& text,
                        int fontSize,
                        const QString& fontName,
                        const QColor& colour,
                        bool italic,
                        bool putBefore)
{
    // Starting from the cursor's own format is what keeps bold and underline.
    QTextCharFormat format = cursor.charFormat();
    format.setFontFamilies({fontName});
    format.setForeground(colour);
    format.setFontPointSize(fontSize);
    format.setFontItalic(italic);

    QString run = text;
    run.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The selection must be read before insertText() replaces it. Qt marks its paragraph breaks
    // with U+2029, which become line feeds like those in the run.
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n');
    // Selection "B" and text "A" give "AB" with putBefore, else "BA". The old selection is
    // reinserted in the one new format, and the cursor ends behind the insertion with nothing
    // selected, ready for the next run.
    cursor.insertText(putBefore ? run + selected : selected + run, format);
}

void MoveToNextField(QWidget* from)
{
    // One tab-order walk for the whole program: the key filter's.
    ui::FocusNextField(from);
}

void ShowRVSList(const std::function<void()>& list)
{
    try {
        // Thrown inside the try so that an empty callback reaches the same error box as a failing
        // one.
        if (!list)
            throw std::runtime_error("Object variable or With block variable not set");
        list();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

} // namespace foundation
