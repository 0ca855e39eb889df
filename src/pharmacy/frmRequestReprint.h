#pragma once

#include "chart/ChartActions.h"

#include <QDialog>

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace pharmacy {

// "REQUEST FORM REPRINTING": the request transactions of the chart's visit for one department,
// the lines of the one clicked (or chosen by the keys), and its request form printed again as a
// duplicate copy.
class frmRequestReprint : public QDialog, public chart::IChartHandOverWindow
{
    Q_OBJECT

public:
    explicit frmRequestReprint(QWidget* parent = nullptr);

    // The chart's header and the department ("PH" or "CS").
    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;
    void SetRevenueID(const QString& revenueId) { m_revenueId = revenueId; }
    void Form_Load();

    ui::FlexGrid* mshPerTransaction;
    ui::FlexGrid* mshDetailed;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

private:
    void SetUpGrids();
    void LoadTransactions();
    void mshPerTransaction_Click();
    void cmdPrint_Click();
    void PrintForm(int transaction);

    chart::ChartHandOver m_handOver;
    QString m_revenueId = QStringLiteral("PH");
};

} // namespace pharmacy
