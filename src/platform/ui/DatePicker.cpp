#include "ui/DatePicker.h"

#include "ui/Named.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>

#include <algorithm>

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

// The limits of a box she is typing into, held aside until the typing ends (the box's properties),
// and the box that holds them.
constexpr const char* kHeldEarliest = "erHeldEarliest";
constexpr const char* kHeldLatest = "erHeldLatest";

QPointer<QDateTimeEdit>& HoldingBox()
{
    static QPointer<QDateTimeEdit> box;
    return box;
}

bool Holding(const QDateTimeEdit& box)
{
    return box.property(kHeldEarliest).isValid();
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

void SetHeld(QDateTimeEdit& box, const QDateTime& earliest, const QDateTime& latest)
{
    box.setProperty(kHeldEarliest, earliest);
    box.setProperty(kHeldLatest, latest);
}

// Her first digit in the box: its limits are held aside while she types.
void Hold(QDateTimeEdit& box);

// The typing ends: the box's limits come back, and a date typed beyond them is brought to the
// nearest, with a beep and the hint.
void Release(QDateTimeEdit* box)
{
    if (!box || !Holding(*box))
        return;
    const QDateTime earliest = box->property(kHeldEarliest).toDateTime();
    const QDateTime latest = box->property(kHeldLatest).toDateTime();
    box->setProperty(kHeldEarliest, QVariant());
    box->setProperty(kHeldLatest, QVariant());
    if (HoldingBox() == box)
        HoldingBox() = nullptr;
    const QDateTime typed = box->dateTime();
    box->setDateTimeRange(earliest, latest);
    if (box->dateTime() != typed) {
        QApplication::beep();
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), DateRangeHint(*box), box);
    }
}

void Hold(QDateTimeEdit& box)
{
    if (Holding(box))
        return;
    Release(HoldingBox());
    SetHeld(box, box.minimumDateTime(), box.maximumDateTime());
    box.clearMinimumDateTime();
    box.clearMaximumDateTime();
    HoldingBox() = &box;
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
            QDateTimeEdit* held = HoldingBox();
            auto* widget = qobject_cast<QWidget*>(watched);
            if (held && !(event->type() != QEvent::Wheel && widget && widget != held && DateBoxOf(widget) == held))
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
    if (!Holding(*box)) {
        if (when.isValid())
            box->setMinimumDateTime(when);
        else
            box->clearMinimumDateTime();
        return;
    }
    const QDateTime earliest = when.isValid() ? when : NoEarliest();
    SetHeld(*box, earliest, std::max(earliest, box->property(kHeldLatest).toDateTime()));
}

void SetEarliestDate(QDateTimeEdit* box, const QDate& date)
{
    if (!Holding(*box)) {
        if (date.isValid())
            box->setMinimumDate(date);
        else
            box->clearMinimumDate();
        return;
    }
    const QTime time = box->property(kHeldEarliest).toDateTime().time();
    SetEarliestDateTime(box, date.isValid() ? QDateTime(date, time) : QDateTime());
}

void SetLatestDate(QDateTimeEdit* box, const QDate& date)
{
    if (!Holding(*box)) {
        if (date.isValid())
            box->setMaximumDate(date);
        else
            box->clearMaximumDate();
        return;
    }
    const QDateTime latest =
        date.isValid() ? QDateTime(date, box->property(kHeldLatest).toDateTime().time()) : NoLatest();
    SetHeld(*box, std::min(latest, box->property(kHeldEarliest).toDateTime()), latest);
}

void SetDateRange(QDateTimeEdit* box, const QDate& earliest, const QDate& latest)
{
    if (!Holding(*box) && earliest.isValid() && latest.isValid()) {
        box->setDateRange(earliest, latest);
        return;
    }
    SetEarliestDate(box, earliest);
    SetLatestDate(box, latest);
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
