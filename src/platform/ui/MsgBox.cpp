#include "ui/MsgBox.h"

#include "ui/CaptionFit.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace ui {

namespace {

// The prompts end their lines with CR LF as the original's boxes took them.
QString PlainLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

class RealMsgBox : public MsgBoxHandler
{
public:
    int ShowMessage(const QString& prompt, int style, const QString& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText); // a prompt holding "<" is text, never markup
        box.setText(PlainLines(prompt));
        box.setWindowTitle(title);
        switch (style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct Button
        {
            QMessageBox::StandardButton qt;
            int answer;
        };
        QList<Button> buttons;
        switch (style & 7) {
        case vbOKCancel:
            buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            buttons = {{QMessageBox::Ok, vbOK}};
            break;
        }
        QMessageBox::StandardButtons set;
        for (const auto& b : buttons)
            set |= b.qt;
        box.setStandardButtons(set);
        const int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons.at(defaultIndex).qt);
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const auto& b : buttons) {
            if (b.qt == pressed)
                return b.answer;
        }
        // Closed by Esc or the title bar: Cancel where there is one, else the only button.
        return (style & 7) == vbOKOnly ? vbOK : ((style & 7) == vbYesNo ? vbNo : vbCancel);
    }

    std::optional<QString>
    ShowInput(const QString& prompt, const QString& title, const QString& defaultText, std::optional<QPoint> at) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(title);
        dialog.setLabelText(PlainLines(prompt));
        if (auto* label = dialog.findChild<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        dialog.setTextValue(defaultText);
        if (at) {
            const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : dialog.screen();
            dialog.move(screen->geometry().topLeft() + *at / TwipsPerPixel);
        }
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }
};

RealMsgBox& Real()
{
    static RealMsgBox real;
    return real;
}

MsgBoxHandler* g_handler = nullptr;
ModalHook g_modalHook;

MsgBoxHandler& Handler()
{
    return g_handler ? *g_handler : Real();
}

} // namespace

QString DefaultTitle()
{
    return QStringLiteral("ER");
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return Handler().ShowMessage(prompt, style, title.isEmpty() ? DefaultTitle() : title);
}

namespace {

// Yes and No with the caller's icon, No the default: Enter on the question keeps what it guards.
bool AskNoByDefault(const QString& question, int icon, const QString& title)
{
    return MsgBox(question, vbYesNo | (icon & 0x70) | vbDefaultButton2, title) == vbYes;
}

} // namespace

bool AskDropEntries(const QString& question, int icon, const QString& title)
{
    return AskNoByDefault(question, icon, title);
}

bool AskDeleteStored(const QString& question, int icon, const QString& title)
{
    return AskNoByDefault(question, icon, title);
}

bool MayClose(bool hasEntries, const QString& question)
{
    return !hasEntries || AskDropEntries(question, vbQuestion, QStringLiteral("Confirmation"));
}

std::optional<QString>
InputBox(const QString& prompt, const QString& title, const QString& defaultText, std::optional<QPoint> at)
{
    return Handler().ShowInput(prompt, title.isEmpty() ? DefaultTitle() : title, defaultText, at);
}

void SetMsgBoxHandler(MsgBoxHandler* handler)
{
    g_handler = handler;
}

void FitCaption(QWidget* window)
{
    // Title bars draw in a bold face of the system font; the icon and up to three buttons take
    // the rest, as much on any common window manager.
    constexpr int kIconAndButtons = 150;
    QFont title = QApplication::font(window);
    title.setBold(true);
    const int needed = TextWidth(title, window->windowTitle()) + kIconAndButtons;
    if (window->minimumWidth() < needed && window->maximumWidth() >= needed)
        window->setMinimumWidth(needed);
}

int ShowModal(QDialog* window)
{
    FitCaption(window);
    if (g_modalHook)
        return g_modalHook(window);
    return window->exec();
}

void SetModalHook(ModalHook hook)
{
    g_modalHook = std::move(hook);
}

} // namespace ui
