/*
 * Asks for one date and leaves it in RG() as both ends of the period. A mode kept in RG() decides
 * how much of the date is displayed, and `offered` decides which day is preselected. OK stores the
 * date; Cancel leaves the period empty.
 */
#include "shell/reports/frmReportDate.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/reports/ReportDialogLayout.h"
#include "shell/reports/ReportGlobals.h"
#include "text/PrintRules.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QPushButton>

namespace shell {

// The constructor reads the mode, so set it before creating the dialog; a later change does not
// alter an open one.
void frmReportDate::SetMode(int mode)
{
    RG().ReportDateMode = mode;
}

frmReportDate::frmReportDate(QWidget* parent, OfferedDay offered)
    : QDialog(parent)
    , dtpDate(ui::NewDatePicker(this, QStringLiteral("dtpDate")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("OK")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmReportDate"));
    ui::InstallKeyFilter(this);
    setWindowTitle(QStringLiteral("Report Date"));
    LayOutPickerDialog(this,
                       QStringLiteral("lblDate"),
                       QStringLiteral("Report Date"),
                       dtpDate,
                       cmdOption_0,
                       cmdOption_1,
                       [this](int index) { cmdOption_Click(index); });
    ui::PressOnLastField(this, cmdOption_0); // Enter in the date runs the report

    // Emptied here too, so a dialog closed without a button leaves no date.
    RG().ReportDateFrom = RG().ReportDateTo = QDate();
    foundation::GetServerDate();
    // The mode changes only the display; the picker keeps a full date. In mode 1, 15 March 2024
    // shows as 03/2024, and OK still stores 15 March as both ends.
    switch (RG().ReportDateMode) {
    case 1:
        dtpDate->setDisplayFormat(QStringLiteral("MM/yyyy"));
        break;
    case 2:
        dtpDate->setDisplayFormat(QStringLiteral("yyyy"));
        break;
    default:
        dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        break;
    }
    const QDateTime now = foundation::G().ServerDateTime;
    // The report day is worked out from the full server time, while the other choice takes its
    // calendar date.
    dtpDate->setDate(offered == OfferedDay::ReportDay ? text::ReportDayOf(now) : now.date());
}

void frmReportDate::cmdOption_Click(int index)
{
    try {
        RG().ReportDateFrom = RG().ReportDateTo = QDate();
        if (index == 0) {
            // The whole picked date, whatever part of it the picker shows.
            RG().SetDays(dtpDate->date(), dtpDate->date());
            accept();
        } else {
            reject();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
