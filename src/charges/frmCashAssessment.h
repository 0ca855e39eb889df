#pragma once

#include "charges/ChargeEntry.h"
#include "chart/ChartActions.h"
#include "foundation/PatientWindows.h"
#include "ui/EntryGrid.h"

#include <QDialog>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ui {
class FlexGrid;
}

namespace charges {

struct AssessmentSlip;

// Columns of the slip list (the fields of the visit's slip-status procedure, 0 the tick).
namespace CashListCol {
constexpr int Tick = 0;
constexpr int LineKey = 1;
constexpr int Description = 2; // this and 3, 4, 7 and 10 are only shown
constexpr int Quantity = 3;
constexpr int Amount = 4;
constexpr int LineText = 5;
constexpr int SlipNumber = 6;
constexpr int Department = 7;
constexpr int User = 8;
constexpr int When = 9;
constexpr int Item = 10;
constexpr int Status = 11;
} // namespace CashListCol

// The cash assessment's charge grid: the assessment slip's grid, priced at the cashier's prices.
ChargeEntryPolicy CashAssessmentPolicy();

// "Cash Assessment Entry": the items the chart's patient pays first at the cashier, typed line by
// line (department, item, quantity, unit price), priced for the visit and saved as one numbered
// slip; below, the visit's slip lines with their status, to revoke unpaid lines (one, or several
// ticked) and reprint slips. The chart opens it modeless through the hand-over contract; opened
// again for another patient it starts over for that one.
class frmCashAssessment : public QDialog, public chart::IChartHandOverWindow, public foundation::IPatientWindow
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
    // 0 Reprint, 1 Revoke.
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();
    // The complete lines of the grid as one slip, for the signed-in user (no number yet).
    AssessmentSlip SlipOfGrid() const;
    // The multiple revoke applies to the logged-in user.
    bool MultipleRevoke() const;

    ui::EntryGrid& Entry() { return m_charges->Keys(); }
    ChargeEntry& Charges() { return *m_charges; }
    // Esc, the close button, Ctrl+F4 and Close: with lines typed the nurse is asked first.
    void reject() override;

    // Controls -----------------------------------------------------------------------------------
    QGroupBox* fraHeader;
    QLineEdit* txtPatient;
    QLineEdit* txtDoctor1;
    QLineEdit* txtDoctor2;
    QLineEdit* txtDoctor3;
    QLineEdit* txtID;
    QLineEdit* txtPno;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtDateDischarged;
    QLineEdit* txtDob;
    QLineEdit* txtRoom;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtBloodType;
    QLineEdit* txtStatus;
    QLineEdit* txtAdiet;
    QLineEdit* txtDiagnosis;
    QLabel* lblAge;
    QLabel* lblLabel12;
    QLabel* lblBloodType;
    QTreeWidget* lvwDepartments;
    QLabel* lblDeptCode;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QLineEdit* txtMessage;
    QLabel* lblNote;
    std::array<QPushButton*, 5> Command1; // Save, Ignore All, Close, Refresh, Delete
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke
    QPushButton* cmdCashCM;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void SiteLayout();
    void ShowHeader(const chart::ChartHeaderValues& header);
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
    void PrintSlip(const QString& slipNumber, const QVariantList& values, const QString& caption);

    ChargeEntry* m_charges;
    bool m_leaveAnswered = false; // Close asked already: the closing does not ask again
    chart::ChartHeaderValues m_header;
    chart::ChartHandOver m_handOver; // the visit's own values for the slips and the doctor prompt
    bool m_loaded = false;
    QString m_listVisit; // the visit whose lines the slip list shows
};

} // namespace charges
