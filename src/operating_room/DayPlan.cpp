/*
 * Draws the bookings of one day as blocks on a grid of rooms by time and reports which block the
 * user picks. The two loaders at the end read the database and hand whole lists to the widget,
 * which keeps them with the day settings and one selected index. No block position is stored:
 * painting and hit testing both ask BookingRect, so rooms, bookings and settings may arrive in any
 * order.
 */
#include "operating_room/DayPlan.h"

#include "db/Connection.h"
#include "text/Convert.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace operating_room {

namespace {

// Sizes in pixels. Painting, sizeHint and BookingRect all reckon with them, which is what keeps
// blocks, grid lines and the wanted size in step.
constexpr int kTimeColumn = 80;
constexpr int kRoomColumn = 150;
constexpr int kHeaderRow = 24;
constexpr int kRowHeight = 24;

} // namespace

DayPlan::DayPlan(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Schedule1"));
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void DayPlan::ClearRooms()
{
    m_rooms.clear();
    updateGeometry();
    update();
}

void DayPlan::AddRoom(const QString& name)
{
    m_rooms << name;
    updateGeometry();
    update();
}

void DayPlan::SetRooms(const QStringList& names)
{
    m_rooms = names;
    updateGeometry();
    update();
}

void DayPlan::SetDaySettings(const QTime& start, int dayLength, int increment)
{
    // Each value is checked on its own, and an unusable one leaves the present setting in force.
    // The increment must stay above zero because Rows and BookingRect divide by it.
    if (start.isValid())
        m_dayStart = start;
    if (dayLength > 0)
        m_dayLength = dayLength;
    if (increment > 0)
        m_increment = increment;
    updateGeometry();
    update();
}

void DayPlan::ClearBookings()
{
    m_bookings.clear();
    m_selected = -1;
    update();
}

void DayPlan::AddBooking(const Booking& booking)
{
    m_bookings << booking;
    update();
}

void DayPlan::SetBookings(QList<Booking> bookings)
{
    m_bookings = std::move(bookings);
    m_selected = -1;
    update();
}

int DayPlan::Rows() const
{
    // Whole rows only: 12 hours at 30 minutes give 24 rows, while 12 hours at 50 minutes give 720
    // / 50 = 14 and the last 20 minutes get no row.
    return m_dayLength * 60 / m_increment;
}

QSize DayPlan::sizeHint() const
{
    return {kTimeColumn + kRoomColumn * static_cast<int>(std::max<qsizetype>(m_rooms.size(), 1)),
            kHeaderRow + kRowHeight * Rows()};
}

QRect DayPlan::BookingRect(const Booking& booking) const
{
    // An unknown room or an invalid start gives a null rectangle, which contains no point and
    // which painting skips.
    const int column = static_cast<int>(m_rooms.indexOf(booking.room));
    if (column < 0 || !booking.start.isValid())
        return {};
    // With a day start of 7:00 and 30-minute rows, a booking at 8:15 for 45 minutes gets top 24 +
    // 75 * 24 / 30 = 84 and height 45 * 24 / 30 = 36. Multiplying before dividing keeps the part
    // of a row that integer division would drop. Only the time of the start counts here, not its
    // date.
    const int minutes = m_dayStart.secsTo(booking.start.time()) / 60;
    const int top = kHeaderRow + minutes * kRowHeight / m_increment;
    const int height = std::max(booking.length, 1) * kRowHeight / m_increment;
    // Two pixels stay free on each side of the column, and a very short booking still gets a
    // height of 6 so that it can be seen and clicked.
    return {kTimeColumn + column * kRoomColumn + 2, top, kRoomColumn - 4, std::max(height, 6)};
}

int DayPlan::BookingAt(const QPoint& pos) const
{
    for (int i = 0; i < m_bookings.size(); ++i) {
        if (BookingRect(m_bookings.at(i)).contains(pos))
            return i;
    }
    return -1;
}

Booking DayPlan::SelectedBooking() const
{
    return m_selected >= 0 && m_selected < m_bookings.size() ? m_bookings.at(m_selected) : Booking();
}

void DayPlan::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.setPen(pal.color(QPalette::Mid));
    // One turn more than there are rows draws the closing line at the bottom; that turn writes no
    // time.
    for (int r = 0; r <= Rows(); ++r) {
        const int y = kHeaderRow + r * kRowHeight;
        p.drawLine(0, y, width(), y);
        if (r < Rows()) {
            const QTime t = m_dayStart.addSecs(r * m_increment * 60);
            p.setPen(pal.color(QPalette::Text));
            p.drawText(QRect(2, y, kTimeColumn - 4, kRowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       t.toString(QStringLiteral("h:mm AP")));
            p.setPen(pal.color(QPalette::Mid));
        }
    }
    for (int c = 0; c < m_rooms.size(); ++c) {
        const int x = kTimeColumn + c * kRoomColumn;
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(x, 0, x, height());
        p.setPen(pal.color(QPalette::Text));
        p.drawText(QRect(x, 0, kRoomColumn, kHeaderRow), Qt::AlignCenter, m_rooms.at(c));
    }
    for (int i = 0; i < m_bookings.size(); ++i) {
        const QRect r = BookingRect(m_bookings.at(i));
        if (r.isEmpty())
            continue;
        const bool selected = i == m_selected;
        p.fillRect(r, selected ? pal.color(QPalette::Highlight) : QColor(0xcf, 0xe2, 0xf3));
        p.setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_bookings.at(i).text);
    }
    if (hasFocus()) {
        p.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void DayPlan::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const int index = BookingAt(event->position().toPoint());
    // A click on an empty part keeps the selection but still reports -1. The selection is set
    // before the signal goes out, so a slot can already read SelectedBooking.
    if (index >= 0) {
        m_selected = index;
        update();
    }
    emit Clicked(index);
}

void DayPlan::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys walk through the bookings; Enter or Space reports the chosen one.
    const int count = static_cast<int>(m_bookings.size());
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (count > 0) {
            // From -1 the first step lands on 0, and after the last of 3 bookings (2 + 1) % 3
            // leads back to 0.
            m_selected = (m_selected + 1) % count;
            update();
        }
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (count > 0) {
            m_selected = m_selected <= 0 ? count - 1 : m_selected - 1;
            update();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit Clicked(m_selected);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void LoadRooms(DayPlan& plan, db::Connection& conn)
{
    plan.ClearRooms();
    const db::Recordset rooms = conn.callProc(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
    const int name = rooms.FieldIndex(QStringLiteral("Room Name"));
    QStringList names;
    names.reserve(rooms.Rows().size());
    for (const QVariantList& row : rooms.Rows())
        names << row.value(name).toString();
    plan.SetRooms(names);
    const db::Recordset day =
        conn.open(QStringLiteral("Select StartTime,DayLength,ScheduleIncrement from SCHEDULE..tbORApplication"));
    if (day.IsEmpty())
        return;
    const QString start = day.Text(QStringLiteral("StartTime"));
    // The fixed form is tried first, then the general parser. If neither yields a valid time,
    // SetDaySettings keeps the start it has.
    QTime time = QTime::fromString(start, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = text::ParseDateTime(start).time();
    plan.SetDaySettings(
        time, day.Integer(QStringLiteral("DayLength")), day.Integer(QStringLiteral("ScheduleIncrement")));
}

void LoadBookings(DayPlan& plan, db::Connection& conn, const QDate& day)
{
    plan.ClearBookings();
    db::Recordset rs = conn.callProc(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), {day});
    QList<Booking> bookings;
    bookings.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Booking b;
        b.date = day;
        // This must equal a name read by LoadRooms letter for letter, or BookingRect finds no
        // column and the booking is not drawn.
        b.room = rs.Text(QStringLiteral("RoomName"));
        b.start = rs.DateTime(QStringLiteral("StartTime"));
        b.length = rs.Integer(QStringLiteral("Length"));
        b.text = rs.Text(QStringLiteral("Description"));
        b.category = rs.Text(QStringLiteral("CategoryName"));
        bookings << std::move(b);
    }
    plan.SetBookings(std::move(bookings));
}

} // namespace operating_room
