#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QMenu;
class QAction;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace charges {

// Columns of the item list (the fields of the paid items of an official receipt, 0 the fixed).
namespace CashCMCol {
constexpr int Picture = 1;
constexpr int LineCode = 2;
constexpr int ItemCode = 3;
constexpr int Description = 4;
constexpr int Qty = 5;
constexpr int Amount = 6;
constexpr int Status = 7;   // "0" no advice, "1" processed by the cashier, "2" (or other) pending
constexpr int Selected = 8; // "1" chosen for the new advice
constexpr int Advice = 9;
constexpr int Count = 10;
} // namespace CashCMCol

// The cash credit memo advice: the items the patient paid under one official receipt; the
// items chosen are saved under one new advice number for the cashier after the sign-in, and the
// advice slip prints at once. A pending advice's slip can be printed again.
class frmCashCM : public QDialog
{
    Q_OBJECT

public:
    frmCashCM(const QString& idNum, const QString& patient, const QString& orNumber, QWidget* parent = nullptr);

    QString IdNum;
    QString Patient;
    QString ORNumber;

    void LoadCashCMItems();
    // A click on an item row: selects or unselects it, or offers the reprint of a pending advice.
    void mshFlexCashCM_Click(int row);
    // 0 Exit, 1 Save/Print.
    void lblExit_Click(int index);
    void mnuReprintCM_Click();

    ui::FlexGrid* mshFlexCashCM;
    std::array<QLabel*, 2> lblPatient; // the patient, the OR number
    std::array<QLabel*, 5> lblMessage;
    std::array<QPushButton*, 2> lblExit; // Exit, Save/Print
    QMenu* mnuReprint;
    QAction* mnuReprintCM;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Colour(int row);
    void SavePrint();
    void Print(const QString& advice);
};

} // namespace charges
