/*
 * Asks for one date and one of three shifts, and passes them on through the state behind RG(). The
 * constructor builds the form, empties the shared values and offers the report day.
 * cmdOption_Click empties them again for either button, then on View stores the date and shift,
 * and accepts only once a shift is chosen.
 */
#include "shell/reports/frmReportRange.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/reports/ReportGlobals.h"
#include "text/PrintRules.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/MsgBox.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {
// The range dialog has no times, but a shift.
void EmptyDatesAndShift()
{
    RG().ReportDateFrom = RG().ReportDateTo = QDate();
    RG().ReportShift.clear();
}
} // namespace

frmReportRange::frmReportRange(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportRange"));
    ui::InstallKeyFilter(this);
    setWindowTitle(QStringLiteral("Enter Report Date"));

    auto* fraDate = ui::named<QGroupBox>(this, QStringLiteral("fraDate"));
    auto* fraShift = ui::named<QGroupBox>(this, QStringLiteral("fraShift"), QStringLiteral("Shift"));
    dtpDate = ui::NewDatePicker(fraDate, QStringLiteral("dtpDate"));
    // Radio buttons under one parent exclude each other in Qt, so at most one shift is checked.
    // None is checked here, which is why View has to test for a missing choice.
    Option1_0 = ui::named<QRadioButton>(fraShift, QStringLiteral("Option1_0"), QStringLiteral("6am - 2pm"));
    Option1_1 = ui::named<QRadioButton>(fraShift, QStringLiteral("Option1_1"), QStringLiteral("2pm - 10pm"));
    Option1_2 = ui::named<QRadioButton>(fraShift, QStringLiteral("Option1_2"), QStringLiteral("10pm - 6am"));
    cmdOption_0 = ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&View"));
    cmdOption_1 = ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Close"));
    ui::PressOnLastField(this, cmdOption_0); // Enter moves on; in the last field it runs the report

    auto* date = new QHBoxLayout(fraDate);
    date->addWidget(ui::named<QLabel>(fraDate, QStringLiteral("lblDate"), QStringLiteral("DATE")));
    date->addWidget(dtpDate);
    auto* shift = new QVBoxLayout(fraShift);
    shift->addWidget(Option1_0);
    shift->addWidget(Option1_1);
    shift->addWidget(Option1_2);
    auto* grid = new QGridLayout(this);
    grid->addWidget(fraDate, 0, 0, 1, 2);
    grid->addWidget(fraShift, 1, 0, 1, 2);
    grid->addWidget(cmdOption_0, 2, 0);
    grid->addWidget(cmdOption_1, 2, 1);
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });

    // Closing the window by its frame rejects it without passing through cmdOption_Click, so
    // values of an earlier report must be gone before the dialog shows.
    EmptyDatesAndShift();
    const QDate today = LastServerDate();
    // The limit is the calendar day, the offered date the report day: at 02:00 on March 5 the
    // picker allows March 5 but starts on March 4.
    ui::SetLatestDate(dtpDate, today);
    // Its shifts are the report day's: the night after midnight is offered on the day it began.
    dtpDate->setDate(text::ReportDayOf(foundation::G().ServerDateTime));
}

void frmReportRange::cmdOption_Click(int index)
{
    try {
        EmptyDatesAndShift();
        if (index != 0) {
            reject();
            return;
        }
        RG().SetDays(dtpDate->date(), QDate());
        // The shift was cleared above, so if none of these branches runs it is still empty, and
        // the test below sees that nothing was chosen.
        if (Option1_0->isChecked())
            RG().ReportShift = QStringLiteral("1");
        else if (Option1_1->isChecked())
            RG().ReportShift = QStringLiteral("2");
        else if (Option1_2->isChecked())
            RG().ReportShift = QStringLiteral("3");
        if (RG().ReportShift.isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select shift for the report."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
            // The dialog stays open after the message; the next View starts again from empty
            // values.
            ui::FocusRefusedField(Option1_0); // none chosen: the first shift
            return;
        }
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
