/*
 * Asks for one of two stock locations and shows the stock report for it. The checked radio button
 * becomes a two-letter code, which goes to LoadReport as the report's one parameter; ShowReport
 * then shows the report that was loaded, so the order of the two calls matters. The dialog itself
 * hands nothing back but accepted or rejected.
 */
#include "shell/reports/frmStockMonitoring.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/reports/ReportLoader.h"
#include "ui/MsgBox.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace shell {

frmStockMonitoring::frmStockMonitoring(QWidget* parent)
    : QDialog(parent)
    , optLocations_0(ui::named<QRadioButton>(this, QStringLiteral("optLocations_0"), QStringLiteral("ER Medicines")))
    , optLocations_1(ui::named<QRadioButton>(this, QStringLiteral("optLocations_1"), QStringLiteral("ER Supplies")))
    , cmdBtn_0(ui::named<QPushButton>(this, QStringLiteral("cmdBtn_0"), QStringLiteral("View")))
    , cmdBtn_1(ui::named<QPushButton>(this, QStringLiteral("cmdBtn_1"), QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("frmStockMonitoring"));
    ui::InstallKeyFilter(this); // Enter moves on; it runs the report from the View button
    setWindowTitle(QStringLiteral("Stock Monitoring"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(
        ui::named<QLabel>(this, QStringLiteral("lblRevenue"), QStringLiteral("Revenue Selection")), 0, 0, 1, 2);
    // Both radio buttons sit directly in the dialog and so exclude each other; neither is checked
    // at the start.
    grid->addWidget(optLocations_0, 1, 0, 1, 2);
    grid->addWidget(optLocations_1, 2, 0, 1, 2);
    grid->addWidget(cmdBtn_0, 3, 0);
    grid->addWidget(cmdBtn_1, 3, 1);
    connect(cmdBtn_0, &QPushButton::clicked, this, [this] { cmdBtn_Click(0); });
    connect(cmdBtn_1, &QPushButton::clicked, this, [this] { cmdBtn_Click(1); });
}

void frmStockMonitoring::cmdBtn_Click(int index)
{
    try {
        if (index != 0) {
            reject();
            return;
        }
        // Medicines give "EM" and supplies "RS". The text stays empty when neither button is
        // checked, and the test below turns that into a message instead of a report.
        QString location;
        if (optLocations_0->isChecked())
            location = QStringLiteral("EM");
        if (optLocations_1->isChecked())
            location = QStringLiteral("RS");
        if (location.isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select revenue to view stock monitoring."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
            ui::FocusRefusedField(optLocations_0); // none chosen: the first revenue
            return;
        }
        LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\StockMonitoring.RPT"), {location});
        ShowReport(false, QStringLiteral("Stocks Monitoring"), false, true, 125);
        // An exception while loading or showing skips this line: the error box appears and the
        // dialog stays open for another try.
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
