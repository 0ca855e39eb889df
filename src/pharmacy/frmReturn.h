#pragma once

#include "chart/ChartActions.h"
#include "pharmacy/ReturnPosting.h"
#include "ui/EntryGrid.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class FlexGrid;
class UpDown;
} // namespace ui
namespace components {
class clsDrug;
class clsIssuedMedicines;
class Patient;
} // namespace components

namespace pharmacy {

// "Post Returned Medicines" / "Post Returned Supplies": the nurse returns items issued to one
// visit, each picked per charge slip with the quantity that goes back, and posts them under one
// credit memo (or sends them as return requests where the pharmacy posts returns itself).
class frmReturn : public QDialog, public chart::IChartHandOverWindow
{
    Q_OBJECT

public:
    static constexpr int Lines = 30;
    enum Col
    {
        ColChargeSlip = 0,
        ColCode = 1,
        ColDescription = 2,
        ColIssued = 3,
        ColReturned = 4,
        ColStock = 5,
        ColAmount = 6,
        ColRemarks = 7,
        ColUnitAmount = 10,
        ColCount = 12,
    };

    explicit frmReturn(QWidget* parent = nullptr);
    ~frmReturn() override;

    // The request menu hands over the chart's visit and its department.
    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;

    // Properties, set before Form_Load.
    void SetIsCSRMode(bool supplies) { m_isCSRMode = supplies; }
    bool IsCSRMode() const { return m_isCSRMode; }
    QString PatientID() const { return m_patientId; }
    void SetPatientID(const QString& id) { m_patientId = id; }
    int ReturnOrAdjustment() const { return m_returnOrAdjustment; }
    void SetReturnOrAdjustment(int value) { m_returnOrAdjustment = value; }
    int InorOut() const { return m_inOrOut; }
    void SetInorOut(int value) { m_inOrOut = value; }

    // Rebuilds everything from the properties (also after each post).
    void Form_Load();

    bool IsLockedCol(int col) const;
    bool IsEmptyLine(int line) const;
    bool IsLineComplete(int line) const;
    bool HasCompleteLine() const;
    int FindItemLine(const QString& itemCode, const QString& chargeSlip) const;
    QString Get_TotalAmount() const;
    QString Get_ActualAmount(const QString& chargeSlip, const QString& itemCode) const;
    bool HasPendingReturn(const QString& idNum, const QString& chargeSlip, const QString& itemCode) const;
    void CollectReturnLines();
    bool LinesPosted() const { return m_linesPosted; }
    ui::EntryGrid& Entry() { return *m_entry; }

    QGroupBox* fraPatInfo;
    QLabel* Label1_0;
    std::array<QLabel*, 10> lblPatInfo{};
    QGroupBox* Frame1;
    ui::FlexGrid* flexMSEntry;
    QLineEdit* txtEntry;
    QToolButton* cmdEntry;
    ui::UpDown* UpDown;
    QPushButton* cmdPrintSave; // "&Post" / "&Send"
    QPushButton* cmdClearRow;  // "&Delete Row"
    QPushButton* cmdClose;
    QPushButton* cmdPosted;  // "List of Posted Medicines" / "List of Posted Supplies"
    QPushButton* cmdRevoke;  // "&Pending Requests"
    QPushButton* cmdSave;    // never shown
    ui::FlexGrid* mshflexReturnDrugs;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConfigureEntry();
    void LayOutGrids();
    void SetCreditMemoLabel(const QString& text);
    void UpdateButtons();
    void ShowTotal();
    QString Label(int index) const;

    ui::EntryGrid::Commit Pick(int row);
    ui::EntryGrid::Commit QuantityEntered(int row, const QString& text, bool move);
    void cmdEntry_Click();
    void UpDownStep(bool up);
    void PendingPrev();
    void PendingNext();
    void PageMove(bool up);
    void flexMSEntry_Scroll();

    void cmdPrintSave_Click();
    void Post();
    bool SignIn();
    bool SupervisorApproval();
    void PrintCreditMemo(const QString& creditMemo, const QString& userName, const QString& userId,
                         const QString& reason);
    void cmdClearRow_Click();
    void cmdPosted_Click();
    void cmdRevoke_Click();
    bool QueryUnload();
    void CloseCommand();

    components::clsDrug& Drug() const;
    components::clsIssuedMedicines& IssuedMedicines() const;
    components::Patient& PatientRecord() const;

    ui::EntryGrid* m_entry;
    bool m_isCSRMode = false;
    QString m_patientId;
    int m_returnOrAdjustment = 1;
    int m_inOrOut = 0;
    bool m_linesPosted = false;
    bool m_closing = false;
    bool m_picking = false;
    std::array<int, 9> m_lockedCols{};
};

} // namespace pharmacy
