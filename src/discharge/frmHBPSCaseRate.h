#pragma once

#include "chart/ChartActions.h"
#include "discharge/CaseRateEntry.h"
#include "discharge/CaseRateRows.h"
#include "discharge/DischargeOrderSave.h"
#include "discharge/ProfessionalFees.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QDateEdit;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;
class QToolButton;

namespace ui {
class FlexGrid;
}

class QPixmap;

namespace discharge {

// The billing checklist's pictures, 20 by 18: 1 an empty box, 2 a green tick, 3 a red cross.
QPixmap ChecklistPicture(int index);

// "Discharge Order" with PhilHealth case rates: the visit's final diagnoses coded as ICD-10 and
// its operations as RVS, each with its case-rate package and fees, tagged as first or second case
// rate; the order's status, dates and remarks. The chart hands over its patient (the visit, the
// name and, in the doctor access mode, who signed in for this opening) before showing it modal;
// the opening runs when it is first shown.
class frmHBPSCaseRate : public QDialog, public chart::IChartHandOverWindow, private ICaseRateOrderWindow
{
    Q_OBJECT

public:
    explicit frmHBPSCaseRate(QWidget* parent = nullptr);
    ~frmHBPSCaseRate() override;

    // The chart's patient: the visit number, the name and who signed in for this opening.
    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;

    QString IdNum() const { return m_idNum; }
    void SetIdNum(const QString& value);
    QString PName() const { return m_pName; }
    void SetPName(const QString& value);
    // The user who signed in when the chart opened the order; empty when nobody did.
    QString DoctorUserID() const { return m_doctorUserId; }
    void SetDoctorUserID(const QString& value) { m_doctorUserId = value; }

    // The opening sequence; runs once, when the window is first shown.
    void Form_Load();
    // Reads the visit's saved notice and applies it; true when there is one.
    bool Check_Notice();

    // Form state read by the save and by tests.
    QString NoticeStatus() const { return m_noticeStatus; }
    bool NoticeExists() const { return m_noticeExists; }
    bool AllowLessThanOneDay() const { return m_allowLessThanOneDay; }
    bool DoctorAccess() const { return m_doctorAccess; }
    bool DoctorCanAmend() const { return m_doctorCanAmend; }
    qint64 CaseRate1PF() const { return m_caseRate1PF; }
    qint64 CaseRate2PF() const { return m_caseRate2PF; }
    bool blnCanceled = false;
    const DiagnosisRows& Diagnoses() const { return m_rows; }
    const FeeGrids& Fees() const { return m_fees; }
    QString StatusPanel(int panel) const; // 1 to 6

    // Controls, named as the window's code names them.
    std::array<QPushButton*, 3> Command1;
    QPushButton* cmdRevoke;
    QPushButton* cmdAdjustment;
    QLabel* lblServerDateTime;
    QStatusBar* StatusBar1;
    QGroupBox* fraICDDiagnosis;
    ui::FlexGrid* mshflxICD;
    QLineEdit* txtDiagEntry;
    std::vector<QToolButton*> cmdICDSearch;
    std::array<QLabel*, 3> Label7;
    QLabel* lblNote;
    QFrame* Shape1;
    QLabel* lblTotalPHICLegend;
    std::array<QLabel*, 2> Label12;
    QLabel* lblHF;
    QLabel* lblPF;
    QPushButton* cmdCommon;
    QGroupBox* fraOldDiagnosis;
    QPlainTextEdit* txtMedDiagnosis;
    QGroupBox* fraGridPF;
    ui::FlexGrid* mshflxPF;
    ui::FlexGrid* flxCaseRate1Dr;
    ui::FlexGrid* flxCaseRate2Dr;
    QLabel* Label13_0;
    QLabel* lblCase1;
    QLabel* lblcase2;
    QLineEdit* txtEntry;
    QLineEdit* txtCase1Dr;
    QLineEdit* txtCase2Dr;
    QPushButton* cmdResetDoctors;
    QLabel* Label5;
    std::array<QLabel*, 5> lblRoles;
    QGroupBox* fraOldPF;
    QLabel* lblMed;
    QPlainTextEdit* txtMedicalFees;
    QGroupBox* fraNewOR;
    ui::FlexGrid* flxRVS;
    QLineEdit* txtOREntry;
    QGroupBox* fraOperationQARV;
    QLabel* lblWOperation;
    std::array<QRadioButton*, 2> optWithOperation;
    QPlainTextEdit* txtOperation;
    QDateEdit* dtpOperation;
    QTimeEdit* dtpOperTime;
    QGroupBox* fraCheckList;
    ui::FlexGrid* mshFlexCheckList;
    std::array<QLabel*, 4> lblMessage;
    QGroupBox* fraDcrInfo;
    QDateEdit* dtpOrder;
    QTimeEdit* dtpOrderTime;
    QLabel* lblAuto;
    QDateEdit* dtpBill;
    QGroupBox* fraRemarks;
    QPlainTextEdit* txtRemarks;
    QTimer* tmrServerDateTime;
    QTimer* Timer1;
    QMenu* mnuPop;
    QMenu* mnuDocClass;

    // Handlers, public for the keyboard paths the tests drive.
    void cmdICDSearch_Click(int index);
    void mshflxICD_Click();
    void txtDiagEntry_KeyDown(int keyCode);
    // The row menu at a data row; `choose` picks the entry in place of the user (tests), or
    // null to show the menu.
    void ShowRowMenu(int row, const std::function<QAction*(QMenu*)>& choose = {});
    void Form_KeyDown(int key);
    // "Reset": the visit's saved fees deleted and the doctors taken again from the admission.
    void cmdResetDoctors_Click();
    // A click on a fee grid's cell opens its entry box there; Enter in the box completes it.
    void flxDx_Click(FeeGrid grid);
    void CompleteFeeEntry(int keyCode, FeeGrid kind);
    // The clock's tick: the server's time in the caption.
    void tmrServerDateTime_Timer();
    // Save (0), send (1) and close (2).
    void Command1_Click(int index);
    void cmdRevoke_Click();
    void cmdAdjustment_Click();
    // A click on the checklist's current row: not marked or done becomes pending, pending done.
    void mshFlexCheckList_Click();
    // The role menu of the other doctors' grid: the current row takes the entry's role.
    void mnuRoles_Click(int index);
    const std::vector<ChecklistItem>& Checklist() const { return m_checklist; }
    // The order as the window holds it now, as the save writes it.
    DischargeOrder CollectOrder(OrderWrite kind) const;

    // Esc and the window's own close button leave as Close does: after the same question.
    void reject() override;
    // Closes the window without the question (it was answered, or the order was stored).
    void Leave();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ICaseRateDoctors: the doctor grids as the tags change them.
    void SetCase1Caption(const QString& caption) override;
    void SetCase2Enabled(bool enabled) override;
    void ClearCase1Amounts(bool allRows) override;
    void ClearCase2Amounts(bool allRows) override;
    void ClearCase2FirstDoctor() override;
    // ICaseRateOrderWindow: what the diagnosis and fee entries ask of the window.
    bool IsQARV() const override;
    bool OrderOpen() const override;
    void UpdateCaseRateTotals() override;
    void ColorizeDx(const QString& role) override;

    void BuildLayout();
    // The controls' signals to their handlers, and the keys the window sees first.
    void Connect();
    // The opening's steps, in the order Form_Load runs them.
    void PrepareOpeningFrames();
    void LoadFeeAndOperationGrids();
    void LoadDiagnosisGrid(db::Connection& conn);
    void LoadNoticeOrNewOrder();
    void ApplyOrderTime();
    void LoadBillingCheckListFrame();
    void ApplyHiddenCaseRateOptions();
    void ApplyDoctorAccess(db::Connection& conn);
    void SetUpOperationGrid();
    void LoadPostedProcedures();
    void PlaceICDSearchButtons();
    void PositionSearchButtons();
    void optWithOperation_Click(int index);
    void SetOperationEntered(bool entered);
    void ApplyDateLimits(QDateEdit* picker);
    QDate AdmissionDate() const;
    void RefreshVisitRecord();
    QDateTime VisitBillingDate() const;
    void Timer1_Timer();
    void SaveOrder();
    void SendOrder();
    bool SendChecks();
    bool WriteOrder(OrderWrite kind, const QString& userId);
    void LoadBillingCheckList();
    void PaintChecklistRow(int row);
    void LoadDoctorRoles();
    bool RemarksKey(QObject* watched, QKeyEvent* key);
    void Trap(const std::function<void()>& handler);

    QString m_idNum;
    QString m_attendingDoctorCode; // of the visit the chart handed over
    QString m_pName;
    QString m_doctorUserId;
    QString m_noticeStatus;
    bool m_noticeExists = false;
    bool m_allowLessThanOneDay = false;
    bool m_doctorAccess = false;
    bool m_doctorCanAmend = false;
    qint64 m_caseRate1PF = 0;
    qint64 m_caseRate2PF = 0;
    bool m_loaded = false;
    bool m_leaving = false; // the order closes without asking: answered, saved, sent or revoked
    bool m_rolesLoaded = false;  // the role menu is offered over the doctors' grid
    bool m_clockFailing = false; // the clock's read failed and said so
    DiagnosisRows m_rows;
    FeeGrids m_fees;
    std::vector<PostedProcedure> m_posted;
    std::vector<ChecklistItem> m_checklist;
    chart::IChartActionHost* m_chart = nullptr; // the chart's pending requests
    CaseRateDiagnosisEntry m_diagnosisEntry;
    CaseRateFeeEntry m_feeEntry;
};

} // namespace discharge
