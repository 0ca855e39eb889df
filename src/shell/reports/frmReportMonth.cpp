/*
 * Asks for a month and passes its first and last day on through the state behind RG(). The
 * constructor presets the server's current month. Both buttons end in cmdOption_Click, which on OK
 * stores the days before accept() lets the caller go on.
 */
#include "shell/reports/frmReportMonth.h"

#include "foundation/ErrorBox.h"
#include "shell/reports/ReportDialogLayout.h"
#include "shell/reports/ReportGlobals.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QPushButton>

namespace shell {

frmReportMonth::frmReportMonth(QWidget* parent)
    : QDialog(parent)
    , dtpMonth(ui::NewDatePicker(this, QStringLiteral("dtpMonth")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("OK")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmReportMonth"));
    ui::InstallKeyFilter(this);
    ui::PressOnLastField(this, cmdOption_0); // Enter moves on; in the last field it runs the report
    setWindowTitle(QStringLiteral("Enter Report Month"));
    LayOutPickerDialog(this,
                       QStringLiteral("lblMonth"),
                       QStringLiteral("Report Month"),
                       dtpMonth,
                       cmdOption_0,
                       cmdOption_1,
                       [this](int index) { cmdOption_Click(index); });

    const QDate today = LastServerDate();
    dtpMonth->setDisplayFormat(QStringLiteral("MM/yyyy"));
    ui::SetLatestDate(dtpMonth, today);
    // The 1st of the current month is never after today, so it fits under the latest date.
    dtpMonth->setDate(QDate(today.year(), today.month(), 1));
}

void frmReportMonth::cmdOption_Click(int index)
{
    try {
        if (index == 0) {
            // The picker's day does not count. One month on from the 1st and a day back is the
            // last day: 2024-02-17 gives 2024-02-01, then 2024-03-01, then 2024-02-29.
            const QDate first(dtpMonth->date().year(), dtpMonth->date().month(), 1);
            RG().SetDays(first, first.addMonths(1).addDays(-1));
            accept();
        } else {
            reject();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
