/*
 * Asks for a year and passes January 1 and December 31 of it on through the state behind RG(). The
 * constructor presets the server's current year, and cmdOption_Click stores the two days on OK
 * before it accepts.
 */
#include "shell/reports/frmReportYear.h"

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

frmReportYear::frmReportYear(QWidget* parent)
    : QDialog(parent)
    , dtpYear(ui::NewDatePicker(this, QStringLiteral("dtpYear")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("OK")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmReportYear"));
    ui::InstallKeyFilter(this);
    ui::PressOnLastField(this, cmdOption_0); // Enter moves on; in the last field it runs the report
    setWindowTitle(QStringLiteral("ENTER Report Year"));
    LayOutPickerDialog(this,
                       QStringLiteral("lblYear"),
                       QStringLiteral("Report Year"),
                       dtpYear,
                       cmdOption_0,
                       cmdOption_1,
                       [this](int index) { cmdOption_Click(index); });

    const QDate today = LastServerDate();
    dtpYear->setDisplayFormat(QStringLiteral("yyyy"));
    ui::SetLatestDate(dtpYear, today);
    // Today's month and day stay in the picker unseen; only the year is read back.
    dtpYear->setDate(today);
}

void frmReportYear::cmdOption_Click(int index)
{
    try {
        if (index == 0) {
            // A picked date of 2023-06-14 gives 2023-01-01 to 2023-12-31. For the current year the
            // end can lie after today, since the picker's limit does not apply to it.
            const int year = dtpYear->date().year();
            RG().SetDays(QDate(year, 1, 1), QDate(year, 12, 31));
            accept();
        } else {
            reject();
        }
    } catch (const std::exception& e) {
        // If storing the days throws, accept() is not reached and the dialog stays open.
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
