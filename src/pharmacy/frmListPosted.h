#pragma once

#include <QDialog>
#include <QPalette>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace pharmacy {

// "List of Posted Medicines" / "List of Posted Supplies": everything the pharmacy or central
// supply posted to one visit (issued, returned, adjusted), its totals, and the credit-memo slip of
// a returned line printed again.
class frmListPosted : public QDialog
{
    Q_OBJECT

public:
    explicit frmListPosted(QWidget* parent = nullptr);

    void SetIsCSRMode(bool supplies) { m_isCSRMode = supplies; }
    void SetIdNum(const QString& idNum) { m_idNum = idNum; }
    void Form_Load();
    // Mode 1: stages the lines of the credit memo `reference` of the visit and prints its slip.
    void GetChargeRecords(const QString& visit, const QString& reference, int mode);

    QString VisitNumber() const { return m_visit; }
    double TotalPosted() const { return m_posted; }
    double TotalReturned() const { return m_returned; }
    double TotalAdjusted() const { return m_adjusted; }

    std::array<QLabel*, 8> lblPatInfo{};
    QGroupBox* Frame1;
    ui::FlexGrid* flexMSHList;
    QLabel* lblTotalPosted;
    QLabel* lblTotalReturn;
    QLabel* lblAdjusted;
    QLabel* lblTotal;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The current cell in the tool-tip colour, a cell left in the window's.
    void PaintCurrentCell(QPalette::ColorRole role);
    void SetUpList();
    void LoadVisit();
    void ComputeTotals();
    void flexMSHList_Click();
    void cmdPrint_Click();

    bool m_isCSRMode = false;
    QString m_idNum;
    QString m_visit;
    double m_posted = 0;
    double m_returned = 0;
    double m_adjusted = 0;
};

} // namespace pharmacy
