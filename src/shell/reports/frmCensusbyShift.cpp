/*
 * Asks for a report day and one of eight shift choices, then loads and shows the ER census. The
 * constructor offers the report day worked out from a fresh server time. View hands the picked
 * date and the checked option to LoadReport and then calls ShowReport, which works on the report
 * that LoadReport opened. The period in RG() is not used, and View does not close the dialog, so
 * another shift can follow.
 */
#include "shell/reports/frmCensusbyShift.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/reports/ReportLoader.h"
#include "text/PrintRules.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace shell {

namespace {
// The position is the value: the report receives the index plus one as text, so reordering this
// list changes what each option asks for.
const char* const kShifts[8] = {"1st Shift (7:00 AM - 3:00 PM)",
                                "2nd Shift (3:00 PM - 11:00 PM)",
                                "3rd Shift (11:00 PM - 7:00 AM)",
                                "All Shift",
                                "1st Shift (Company/HMO)",
                                "2nd Shift (Company/HMO)",
                                "3rd Shift (Company/HMO)",
                                "All Shift (Company/HMO)"};
} // namespace

frmCensusbyShift::frmCensusbyShift(QWidget* parent)
    : QDialog(parent)
    , dtpDate(ui::named<QDateTimeEdit>(this, QStringLiteral("dtpDate")))
    , Command1_0(ui::named<QPushButton>(this, QStringLiteral("Command1_0"), QStringLiteral("View")))
    , Command1_1(ui::named<QPushButton>(this, QStringLiteral("Command1_1"), QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("frmCensusbyShift"));
    ui::InstallKeyFilter(this);
    ui::PressOnLastField(this, Command1_0); // Enter moves on; in the last field it runs the report
    setWindowTitle(QStringLiteral("Daily Census Report"));
    ui::SetUpDatePicker(dtpDate);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::named<QLabel>(this, QStringLiteral("lblDate"), QStringLiteral("Report Date")), 0, 0);
    grid->addWidget(dtpDate, 0, 1);
    for (int i = 0; i < 8; ++i) {
        Option1[i] = ui::named<QRadioButton>(
            this, QStringLiteral("Option1_") + QString::number(i), QString::fromLatin1(kShifts[i]));
        // Two columns of four under the date: option 5 goes to row 1 + 5 % 4 = 2, column 5 / 4 =
        // 1.
        grid->addWidget(Option1[i], 1 + i % 4, i / 4);
    }
    grid->addWidget(Command1_0, 5, 0);
    grid->addWidget(Command1_1, 5, 1);
    connect(Command1_0, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1_1, &QPushButton::clicked, this, [this] { Command1_Click(1); });

    // The census of the report day in progress, the one the 24-hour census offers at the same
    // moment; the time of day stays the server's.
    foundation::GetServerDate();
    const QDateTime now = foundation::G().ServerDateTime;
    dtpDate->setDateTime(QDateTime(text::ReportDayOf(now), now.time()));
}

void frmCensusbyShift::Command1_Click(int index)
{
    try {
        if (index != 0) {
            reject();
            return;
        }
        QString shift;
        // With no option checked the shift stays empty; with "2nd Shift (Company/HMO)", index 5,
        // it becomes "6".
        for (int i = 0; i < 8; ++i) {
            if (Option1[i]->isChecked()) {
                shift = QString::number(i + 1);
                break;
            }
        }
        // The picker's date-time, with the time it took from the server clock.
        const QDateTime picked = dtpDate->dateTime();
        // Values go to the parameter fields by position, so this order has to match the report
        // file. The picked date-time fills the first two.
        LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\ReportERCensus.RPT"),
                   {picked, picked, foundation::G().HospitalCompanyName, foundation::G().HospitalAddress, shift});
        // The fourth argument picks the modal viewer, so the dialog is usable again once that
        // viewer is closed.
        ShowReport(false, QStringLiteral("ER Census Report"), false, true, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
