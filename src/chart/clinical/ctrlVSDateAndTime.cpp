/*
 * Puts a date picker and a time picker in one frame and guards what callers set in them. Both
 * setters check their arguments before touching a picker, so a throw leaves the earlier range,
 * date and time standing. The getters return what the pickers hold at that moment, including the
 * user's own changes.
 */
#include "chart/clinical/ctrlVSDateAndTime.h"

#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace chart {

namespace {

std::runtime_error DateError(const QString& what)
{
    return std::runtime_error(what.toStdString());
}

} // namespace

ctrlVSDateAndTime::ctrlVSDateAndTime(QWidget* parent)
    : QWidget(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Vital Signs Date && Time Taken:")))
    , dtpVSDate(ui::NewDatePicker(Frame1, QStringLiteral("dtpVSDate")))
    , dtpVSTime(ui::named<QTimeEdit>(Frame1, QStringLiteral("dtpVSTime")))
{
    dtpVSTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    auto* row = new QHBoxLayout(Frame1);
    row->addWidget(dtpVSDate);
    row->addWidget(dtpVSTime);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame1);
}

void ctrlVSDateAndTime::dtpVSDate_Value(const QDate& earliest, const QDate& latest, const QDate& value)
{
    // An invalid QDate sorts before valid ones, so an invalid earliest date would pass the order
    // check below; validity has to be tested first.
    if (!earliest.isValid() || !latest.isValid() || !value.isValid())
        throw DateError(QStringLiteral("Invalid date of the vital signs: earliest %1, latest %2, value %3.")
                            .arg(text::FormatDate(earliest), text::FormatDate(latest), text::FormatDate(value)));
    if (earliest > latest)
        throw DateError(QStringLiteral("The earliest date %1 of the vital signs is after the latest date %2.")
                            .arg(text::FormatDate(earliest), text::FormatDate(latest)));
    if (value < earliest || value > latest)
        throw DateError(QStringLiteral("The date %1 of the vital signs is outside %2 to %3.")
                            .arg(text::FormatDate(value), text::FormatDate(earliest), text::FormatDate(latest)));
    // Range first, then the date: QDateEdit holds its date within the current range, so with 1 to
    // 5 March still set, 10 March would be pulled back to 5 March.
    ui::SetDateRange(dtpVSDate, earliest, latest);
    dtpVSDate->setDate(value);
}

void ctrlVSDateAndTime::dtpVSTime_Value(const QTime& value)
{
    // QTimeEdit ignores an invalid time, so without the throw the old time would stay and the
    // caller would not know.
    if (!value.isValid())
        throw DateError(QStringLiteral("Invalid time of the vital signs."));
    dtpVSTime->setTime(value);
}

QDate ctrlVSDateAndTime::Get_dtpVSDate() const
{
    return dtpVSDate->date();
}

QTime ctrlVSDateAndTime::Get_dtpVSTime() const
{
    return dtpVSTime->time();
}

} // namespace chart
