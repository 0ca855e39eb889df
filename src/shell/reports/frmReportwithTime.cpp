/*
 * Asks for a period with a date and a time at each end, and passes the four values on through the
 * state behind RG(). The constructor empties the shared period and presets today from its first to
 * its last second. cmdOption_Click empties it again, checks the order of the dates, and only then
 * stores the values and accepts.
 */
#include "shell/reports/frmReportwithTime.h"

#include "foundation/ErrorBox.h"
#include "shell/reports/ReportDialogLayout.h"
#include "shell/reports/ReportGlobals.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/MsgBox.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace shell {

frmReportwithTime::frmReportwithTime(QWidget* parent)
    : QDialog(parent)
    , dtpFrom(ui::NewDatePicker(this, QStringLiteral("dtpFrom")))
    , dtpTo(ui::NewDatePicker(this, QStringLiteral("dtpTo")))
    , dtpFromTime(ui::named<QTimeEdit>(this, QStringLiteral("dtpFromTime")))
    , dtpToTime(ui::named<QTimeEdit>(this, QStringLiteral("dtpToTime")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&View")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmReportwithTime"));
    ui::InstallKeyFilter(this);
    ui::PressOnLastField(this, cmdOption_0); // Enter moves on; in the last field it runs the report
    setWindowTitle(QStringLiteral("ENTER Report Date and Time"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::named<QLabel>(this, QStringLiteral("lblFrom"), QStringLiteral("FROM")), 0, 0);
    grid->addWidget(dtpFrom, 0, 1);
    grid->addWidget(dtpFromTime, 0, 2);
    grid->addWidget(ui::named<QLabel>(this, QStringLiteral("lblTo"), QStringLiteral("TO")), 1, 0);
    grid->addWidget(dtpTo, 1, 1);
    grid->addWidget(dtpToTime, 1, 2);
    grid->addWidget(cmdOption_0, 2, 1);
    grid->addWidget(cmdOption_1, 2, 2);
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });

    // The time pickers start at the whole day, as designed.
    for (QTimeEdit* t : {dtpFromTime, dtpToTime}) {
        t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
        ui::AcceptTypedSeparators(t);
    }
    // The format has a 12-hour clock, so these show as 12:00:00 AM and 11:59:59 PM.
    dtpFromTime->setTime(QTime(0, 0, 0));
    dtpToTime->setTime(QTime(23, 59, 59));

    // Closing the window by its frame does not pass through cmdOption_Click, so the period is
    // emptied before the dialog shows.
    EmptyPeriod();
    const QDate today = LastServerDate();
    for (QDateEdit* picker : {dtpFrom, dtpTo}) {
        ui::SetLatestDate(picker, today);
        picker->setDate(today);
    }
}

void frmReportwithTime::cmdOption_Click(int index)
{
    try {
        // Emptying comes before the choice of button, so both "Close" and a refused period leave
        // no dates of an earlier press behind.
        EmptyPeriod();
        if (index != 0) {
            reject();
            return;
        }
        // Equal dates pass, as a period may lie within one day.
        if (dtpFrom->date() > dtpTo->date()) {
            ui::MsgBox(QStringLiteral("Invalid dates."), ui::vbInformation, QStringLiteral("Notification"));
            ui::FocusRefusedField(dtpFrom);
            return;
        }
        // Whole seconds, as the pickers show them.
        const auto seconds = [](const QTime& t) { return QTime(t.hour(), t.minute(), t.second()); };
        RG().ReportDateFrom = dtpFrom->date();
        RG().ReportDateTo = dtpTo->date();
        // Building the time from three parts sets its milliseconds to zero: 08:30:15.400 is stored
        // as 08:30:15.000.
        RG().ReportTimeFrom = seconds(dtpFromTime->time());
        RG().ReportTimeTo = seconds(dtpToTime->time());
        // accept() comes last, because the caller reads the period once the dialog has closed.
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
