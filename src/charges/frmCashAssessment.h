#pragma once

#include "charges/ChargeFrame.h"
#include "foundation/PatientWindows.h"

#include <QDialog>

namespace charges {

// Columns of the slip list (the fields of the visit's slip-status procedure, 0 the tick).
namespace CashListCol {
using namespace SlipListCol;
constexpr int Description = 2; // this and 3, 4, 7 and 10 are only shown
constexpr int Quantity = 3;
constexpr int Amount = 4;
constexpr int Department = 7;
constexpr int Item = 10;
} // namespace CashListCol

// The cash assessment's charge grid: the assessment slip's grid, priced at the cashier's prices.
ChargeEntryPolicy CashAssessmentPolicy();

// "Cash Assessment Entry": the items the chart's patient pays first at the cashier, typed line by
// line (department, item, quantity, unit price), priced for the visit and saved as one numbered
// slip; below, the visit's slip lines with their status, to revoke unpaid lines (one, or several
// ticked) and reprint slips. The chart opens it modeless through the hand-over contract; opened
// again for another patient it starts over for that one.
class frmCashAssessment : public QDialog,
                          public ChargeFrame,
                          public chart::IChartHandOverWindow,
                          public foundation::IPatientWindow
{
    Q_OBJECT

public:
    explicit frmCashAssessment(QWidget* parent = nullptr);
    ~frmCashAssessment() override;

    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;
    bool ClosePatientWindow() override;

    // Operations of the window ------------------------------------------------------------------
    // The load routine: settings, a fresh grid with one line, the requesting doctor emptied.
    void Form_Load();
    void LoadAssessmentList();
    // The buttons: 0 Save, 1 Ignore All, 2 Close, 3 Refresh, 4 Delete. Errors show the error box.
    void Command1_Click(int index);
    // The complete lines of the grid as one slip, for the signed-in user (no number yet).
    AssessmentSlip SlipOfGrid() const;
    // The multiple revoke applies to the logged-in user.
    bool MultipleRevoke() const;

    // Esc, the close button, Ctrl+F4 and Close: with lines typed the nurse is asked first.
    void reject() override;

    // Controls (beside the frame's) --------------------------------------------------------------
    QLabel* lblAge;
    QLabel* lblLabel12;
    QLabel* lblBloodType;
    std::array<QPushButton*, 5> Command1; // Save, Ignore All, Close, Refresh, Delete
    QPushButton* cmdCashCM;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void SiteLayout();
    // The credit-memo advice: offered for a chosen line paid under an official receipt.
    void EnableCashCMButton();
    void NarrowShownColumns();
    void GreyRevokedLines();
    void cmdCashCM_Click();

    // Buttons.
    void Save();
    void Reprint();
    void RevokeOne();
    void RevokeChecked();
    // A click on the current list line; `onTick` when it falls on the tick column.
    void ListClicked(bool onTick);
    void ToggleSlipCheck(bool onTick);
    bool IsSlipLocked(int row);
    void FormatCheckColumn();

    QString m_listVisit; // the visit whose lines the slip list shows
};

} // namespace charges
