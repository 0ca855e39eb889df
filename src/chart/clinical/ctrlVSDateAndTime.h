#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QTimeEdit;

namespace chart {

// The date and time a vital-sign reading was taken: a date picker kept between the earliest and
// latest dates its caller sets, and a time picker.
class ctrlVSDateAndTime : public QWidget
{
    Q_OBJECT

public:
    explicit ctrlVSDateAndTime(QWidget* parent = nullptr);

    // Sets the earliest selectable date, the latest, then the value. A date that is not valid, an
    // earliest date after the latest, or a value outside them raises std::runtime_error and
    // changes nothing: a value is never moved into the range silently.
    void dtpVSDate_Value(const QDate& earliest, const QDate& latest, const QDate& value);
    void dtpVSTime_Value(const QTime& value);
    QDate Get_dtpVSDate() const;
    QTime Get_dtpVSTime() const;

    QGroupBox* Frame1;
    QDateEdit* dtpVSDate;
    QTimeEdit* dtpVSTime;
};

} // namespace chart
