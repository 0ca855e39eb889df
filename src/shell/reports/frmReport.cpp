/*
 * Asks for a from and a to date and passes the answer on through RG() rather than through a
 * getter. The period is emptied on construction and again on each button click, and filled only
 * when View accepts a range in the right order. A caller can therefore test HasPeriod() after the
 * dialog closes.
 */
#include "shell/reports/frmReport.h"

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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace shell {

frmReport::frmReport(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReport"));
    ui::InstallKeyFilter(this);
    setWindowTitle(QStringLiteral("ENTER Report Date"));
    // setWindowFlags replaces the whole set, so the dialog type is named again along with the
    // title bar and close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* fraDates = ui::named<QGroupBox>(this, QStringLiteral("fraDates"));
    auto* fraButtons = ui::named<QGroupBox>(this, QStringLiteral("fraButtons"));
    dtpFrom = ui::NewDatePicker(fraDates, QStringLiteral("dtpFrom"));
    dtpTo = ui::NewDatePicker(fraDates, QStringLiteral("dtpTo"));
    cmdOption_0 = ui::named<QPushButton>(fraButtons, QStringLiteral("cmdOption_0"), QStringLiteral("&View"));
    cmdOption_1 = ui::named<QPushButton>(fraButtons, QStringLiteral("cmdOption_1"), QStringLiteral("&Close"));
    ui::PressOnLastField(this, cmdOption_0); // Enter moves on; in the last field it runs the report

    auto* dates = new QGridLayout(fraDates);
    dates->addWidget(ui::named<QLabel>(fraDates, QStringLiteral("lblFrom"), QStringLiteral("FROM")), 0, 0);
    dates->addWidget(dtpFrom, 0, 1);
    dates->addWidget(ui::named<QLabel>(fraDates, QStringLiteral("lblTo"), QStringLiteral("TO")), 1, 0);
    dates->addWidget(dtpTo, 1, 1);
    auto* buttons = new QHBoxLayout(fraButtons);
    buttons->addWidget(cmdOption_0);
    buttons->addWidget(cmdOption_1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fraDates);
    layout->addWidget(fraButtons);

    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });

    // Emptied before showing, because closing from the title bar does not pass through
    // cmdOption_Click.
    EmptyPeriod();
    const QDate today = LastServerDate();
    // Both ends start on the server's date, not the workstation's, so View pressed at once gives a
    // one-day period.
    for (QDateEdit* picker : {dtpFrom, dtpTo}) {
        ui::SetLatestDate(picker, today);
        picker->setDate(today);
    }
}

void frmReport::cmdOption_Click(int index)
{
    try {
        EmptyPeriod();
        if (index == 0) {
            // Equal dates pass; 6 May to 5 May is refused, and the dialog stays open with the
            // period empty.
            if (dtpFrom->date() > dtpTo->date()) {
                ui::MsgBox(QStringLiteral("Invalid dates."), ui::vbInformation, QStringLiteral("Notification"));
                ui::FocusRefusedField(dtpFrom);
                return;
            }
            // Set before accept(), since the caller reads RG() as soon as the dialog ends.
            RG().SetDays(dtpFrom->date(), dtpTo->date());
            accept();
        } else {
            reject();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
