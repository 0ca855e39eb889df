#include "ui/DatePicker.h"

#include "ui/Named.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>

namespace ui {

namespace {

// Lets a date (or time) be typed the natural way, "11/01/2026": a section whose last digit is typed moves on
// to the next by itself, so the separator typed after it must not move on again (it would skip a
// section). A separator typed anywhere else still moves to the next section.
class SeparatorKeys : public QObject
{
public:
    explicit SeparatorKeys(QDateTimeEdit* edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit)
            return false;
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
            m_movedByDigit = false;
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const QChar ch = typed.size() == 1 ? typed.at(0) : QChar();
        if (ch == u'/' || ch == u'-' || ch == u'.' || ch == u':') {
            const bool swallow = m_movedByDigit && m_edit->currentSectionIndex() != m_sectionBeforeDigit;
            m_movedByDigit = false;
            if (swallow)
                return true;
            // A date's hyphen or dot is its slash.
            if ((ch == u'-' || ch == u'.') && m_edit->displayFormat().contains(u'/')) {
                QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
                QCoreApplication::sendEvent(m_edit, &slash);
                return true;
            }
            return false;
        }
        m_movedByDigit = ch.isDigit();
        m_sectionBeforeDigit = m_edit->currentSectionIndex();
        return false;
    }

private:
    QDateTimeEdit* m_edit;
    bool m_movedByDigit = false;
    int m_sectionBeforeDigit = -1;
};

// The date box a key is typed into: the box itself or the line edit inside it.
QDateTimeEdit* DateBoxOf(QObject* watched)
{
    if (auto* edit = qobject_cast<QDateTimeEdit*>(watched))
        return edit;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget ? qobject_cast<QDateTimeEdit*>(widget->parentWidget()) : nullptr;
}

// Letters typed into a date box: refused with a beep and the hint, as one rule for every box.
class DateBoxKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        QDateTimeEdit* edit = DateBoxOf(watched);
        if (!edit || edit->isReadOnly() || !edit->isEnabled())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString typed = key->text();
        if (typed.size() != 1 || !typed.at(0).isLetter())
            return false;
        if (edit->currentSection() == QDateTimeEdit::AmPmSection)
            return false; // "A" and "P" choose the half of the day
        QApplication::beep();
        const QPoint below = edit->mapToGlobal(QPoint(0, edit->height()));
        QToolTip::showText(below, DateBoxHint(*edit), edit);
        return true;
    }
};

} // namespace

QString DateBoxHint(const QDateTimeEdit& edit)
{
    QString form = edit.displayFormat();
    form.replace(QStringLiteral("AP"), QStringLiteral("AM/PM"));
    form.replace(QStringLiteral("ap"), QStringLiteral("am/pm"));
    form.replace(QStringLiteral("MM"), QStringLiteral("mm"));
    form.replace(QStringLiteral("HH"), QStringLiteral("hh"));
    const bool date = form.contains(u'y') || form.contains(u'd');
    return (date ? QStringLiteral("Type the date in digits: ") : QStringLiteral("Type the time in digits: ")) + form;
}

void InstallDateBoxKeys()
{
    static QPointer<DateBoxKeys> filter;
    if (!filter) {
        filter = new DateBoxKeys(qApp);
        qApp->installEventFilter(filter);
    }
}

QDateEdit* NewDatePicker(QWidget* parent, const QString& objectName)
{
    auto* edit = named<QDateEdit>(parent, objectName);
    SetUpDatePicker(edit);
    return edit;
}

void SetUpDatePicker(QDateTimeEdit* edit)
{
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->setCalendarPopup(true);
    AcceptTypedSeparators(edit);
}

void AcceptTypedSeparators(QDateTimeEdit* edit)
{
    if (edit->property("erSeparatorKeys").toBool())
        return;
    edit->setProperty("erSeparatorKeys", true);
    new SeparatorKeys(edit);
}

} // namespace ui
