#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

namespace db {
class Connection;
}

namespace operating_room {

// A booking of an operating room on the day plan; its length is in minutes.
struct Booking
{
    QDate date;
    QString room;
    QDateTime start;
    int length = 0;
    QString text;
    QString category;
};

// The operating rooms of one day side by side, each booking a block from its start for its
// length. Display only: nothing is added, moved or edited here. A click on a booking (or Enter
// on the one chosen with the arrow keys) selects it and reports it.
class DayPlan : public QWidget
{
    Q_OBJECT

public:
    explicit DayPlan(QWidget* parent = nullptr);

    void ClearRooms();
    void AddRoom(const QString& name);
    // The rooms in place of those shown, in one change.
    void SetRooms(const QStringList& names);
    const QStringList& Rooms() const { return m_rooms; }

    // The hour the plan starts, its length in hours and the minutes of one row.
    void SetDaySettings(const QTime& start, int dayLength, int increment);
    QTime DayStart() const { return m_dayStart; }
    int DayLength() const { return m_dayLength; }
    int Increment() const { return m_increment; }

    void ClearBookings();
    void AddBooking(const Booking& booking);
    // The bookings in place of those shown (none selected), in one change.
    void SetBookings(QList<Booking> bookings);
    const QList<Booking>& Bookings() const { return m_bookings; }

    // The booking at a point of the widget; -1 where there is none.
    int BookingAt(const QPoint& pos) const;
    // The selected booking; an empty one (no text) when none is selected.
    Booking SelectedBooking() const;
    int SelectedIndex() const { return m_selected; }

    QSize sizeHint() const override;

signals:
    // A click in the plan: the booking clicked, or -1 for an empty part.
    void Clicked(int booking);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect BookingRect(const Booking& booking) const;
    int Rows() const;

    QStringList m_rooms;
    QList<Booking> m_bookings;
    QTime m_dayStart{7, 0};
    int m_dayLength = 12;
    int m_increment = 30;
    int m_selected = -1;
};

// The open operating rooms in their order and the plan's day settings (start, length in hours,
// minutes a row), read into `plan`. A failed read raises: the plan has no rooms when the room
// list failed, the rooms read when the settings did.
void LoadRooms(DayPlan& plan, db::Connection& conn);
// The bookings of `day` in place of those shown. A failed read raises and leaves the plan empty.
void LoadBookings(DayPlan& plan, db::Connection& conn, const QDate& day);

} // namespace operating_room
