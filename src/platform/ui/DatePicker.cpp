#include "ui/DatePicker.h"

#include "ui/Named.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <utility>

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

// A date box's widest limits, as it has them when nobody set any.
QDateTime NoEarliest()
{
    return QDateTime(QDate(1752, 9, 14), QTime(0, 0));
}

QDateTime NoLatest()
{
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999));
}

// The box she is typing into, whose limits are held aside until the typing ends (she types into
// one box at a time).
struct HeldLimits
{
    QPointer<QDateTimeEdit> box;
    QDateTime earliest;
    QDateTime latest;
};

HeldLimits& Held()
{
    static HeldLimits held;
    return held;
}

bool Holding(const QDateTimeEdit& box)
{
    return Held().box == &box;
}

// The limits a box keeps: those held aside while she types into it, else its own.
std::pair<QDateTime, QDateTime> LimitsOf(const QDateTimeEdit& box)
{
    if (Holding(box))
        return {Held().earliest, Held().latest};
    return {box.minimumDateTime(), box.maximumDateTime()};
}

void SetLimits(QDateTimeEdit& box, const QDateTime& earliest, const QDateTime& latest)
{
    if (Holding(box)) {
        Held().earliest = earliest;
        Held().latest = latest;
    } else {
        box.setDateTimeRange(earliest, latest);
    }
}

// A beep, and a hint at the box.
void Hint(QDateTimeEdit& box, const QString& text)
{
    QApplication::beep();
    QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), text, &box);
}

// The typing ends: the box's limits come back, and a date typed beyond them is brought to the
// nearest, with the hint.
void Release(QDateTimeEdit* box)
{
    if (!box || !Holding(*box))
        return;
    const HeldLimits held = std::exchange(Held(), {});
    const QDateTime typed = box->dateTime();
    box->setDateTimeRange(held.earliest, held.latest);
    if (box->dateTime() != typed)
        Hint(*box, DateRangeHint(*box));
}

// Her first digit in the box: its limits are held aside while she types.
void Hold(QDateTimeEdit& box)
{
    if (Holding(box))
        return;
    Release(Held().box);
    Held() = {&box, box.minimumDateTime(), box.maximumDateTime()};
    box.clearMinimumDateTime();
    box.clearMaximumDateTime();
}

// A key that ends her typing in a date box: one that leaves it, steps it, or acts on the window.
bool EndsTyping(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
    }
}

// The rules every date box keeps, as one filter of the program: letters refused with a beep and
// the hint; limits held aside while she types.
class DateBoxKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return KeyPressed(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride:
            if (EndsTyping(*static_cast<QKeyEvent*>(event)))
                Release(DateBoxOf(watched));
            return false;
        case QEvent::FocusOut:
        case QEvent::Hide:
            Release(DateBoxOf(watched));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            // A click into the text she is typing moves among its parts; any other click, or the
            // wheel, acts.
            QDateTimeEdit* held = Held().box;
            auto* widget = qobject_cast<QWidget*>(watched);
            const bool intoItsText =
                event->type() != QEvent::Wheel && widget && widget != held && DateBoxOf(widget) == held;
            if (held && !intoItsText)
                Release(held);
            return false;
        }
        default:
            return false;
        }
    }

private:
    static bool KeyPressed(QObject* watched, const QKeyEvent& key)
    {
        QDateTimeEdit* edit = DateBoxOf(watched);
        if (!edit)
            return false;
        if (EndsTyping(key)) {
            Release(edit);
            return false;
        }
        if (edit->isReadOnly() || !edit->isEnabled())
            return false;
        const QString typed = key.text();
        if (typed.size() != 1)
            return false;
        if (typed.at(0).isDigit()) {
            Hold(*edit);
            return false;
        }
        if (!typed.at(0).isLetter())
            return false;
        if (edit->currentSection() == QDateTimeEdit::AmPmSection)
            return false; // "A" and "P" choose the half of the day
        Hint(*edit, DateBoxHint(*edit));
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

QString DateRangeHint(const QDateTimeEdit& edit)
{
    const QString format = edit.displayFormat();
    const bool earliest = edit.minimumDateTime() > NoEarliest();
    const bool latest = edit.maximumDateTime() < NoLatest();
    const QString from = edit.minimumDateTime().toString(format);
    const QString to = edit.maximumDateTime().toString(format);
    if (earliest && latest)
        return QStringLiteral("Type a date from %1 to %2").arg(from, to);
    if (latest)
        return QStringLiteral("Type a date up to %1").arg(to);
    return QStringLiteral("Type a date from %1").arg(from);
}

void SetEarliestDateTime(QDateTimeEdit* box, const QDateTime& when)
{
    const QDateTime earliest = when.isValid() ? when : NoEarliest();
    SetLimits(*box, earliest, std::max(earliest, LimitsOf(*box).second));
}

void SetEarliestDate(QDateTimeEdit* box, const QDate& date)
{
    SetDateRange(box, date, LimitsOf(*box).second.date());
}

void SetLatestDate(QDateTimeEdit* box, const QDate& date)
{
    const QDateTime latest = date.isValid() ? QDateTime(date, LimitsOf(*box).second.time()) : NoLatest();
    SetLimits(*box, std::min(latest, LimitsOf(*box).first), latest);
}

void SetDateRange(QDateTimeEdit* box, const QDate& earliest, const QDate& latest)
{
    const auto [from, to] = LimitsOf(*box);
    const QDateTime first = earliest.isValid() ? QDateTime(earliest, from.time()) : NoEarliest();
    const QDateTime last = latest.isValid() ? QDateTime(latest, to.time()) : NoLatest();
    SetLimits(*box, first, std::max(first, last));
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
