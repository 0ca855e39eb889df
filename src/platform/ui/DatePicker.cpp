#include "ui/DatePicker.h"

#include "ui/Named.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>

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

} // namespace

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
