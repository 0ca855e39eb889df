/*
 * Runs the discharge order window for a visit with case rates: it builds the diagnosis, fee,
 * operation and remarks controls, wires them to handlers, and looks after the date limits, the
 * server clock and the question asked on closing. A chart hand-over fills the visit's members, and
 * showing the window then calls Form_Load unless m_loaded is already set. Grid clicks and keys
 * pass through Connect to two helpers, m_diagnosisEntry and m_feeEntry, which are constructed with
 * the window's controls and its m_rows and m_fees stores. Whether the order can still be changed
 * is read from the enabled state of the send button, Command1[1]. Trap turns an exception from a
 * handler into an error box.
 */
#include "discharge/frmHBPSCaseRate.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "chart/ChartHeader.h"
#include "discharge/CaseRateLookups.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/CommandAvailability.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

namespace discharge {

namespace {

// Caps the buttons PlaceICDSearchButtons adds: a grid with Rows() of 12 has data rows 1 to 11, yet
// only rows 1 to 9 get one. Row 9 uses element 8 of cmdICDSearch.
constexpr int kSearchButtons = 9; // beside data rows 1 to 9

void Tell(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Notification"));
}

// Changes only the Base role, the background of a text box, on a copy of its palette, so the text
// and frame colours stay as they were.
void SetBackColor(QPlainTextEdit* box, const QColor& color)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    box->setPalette(palette);
}

} // namespace

// Many controls are created with an earlier control as parent, such as txtDiagEntry inside
// mshflxICD inside fraICDDiagnosis. C++ initialises members in the order the class declares them,
// whatever the order of this list, so each group must be declared before its grid, each grid
// before its entry box, and the two entry helpers after the controls passed to them.
frmHBPSCaseRate::frmHBPSCaseRate(QWidget* parent)
    : QDialog(parent)
    , Command1{ui::named<QPushButton>(this, QStringLiteral("Command1_0"), QStringLiteral("&Save")),
               ui::named<QPushButton>(
                   this, QStringLiteral("Command1_1"), QStringLiteral("Send Final Discharge Order to Billing")),
               ui::named<QPushButton>(this, QStringLiteral("Command1_2"), QStringLiteral("Close"))}
    , cmdRevoke(ui::named<QPushButton>(this, QStringLiteral("cmdRevoke"), QStringLiteral("Revoke Discharge Order")))
    , cmdAdjustment(ui::named<QPushButton>(this, QStringLiteral("cmdAdjustment"), QStringLiteral("Adjustment Slip")))
    , lblServerDateTime(ui::named<QLabel>(this, QStringLiteral("lblServerDateTime")))
    , StatusBar1(ui::named<QStatusBar>(this, QStringLiteral("StatusBar1")))
    , fraICDDiagnosis(
          ui::named<QGroupBox>(this, QStringLiteral("fraICDDiagnosis"), QStringLiteral("Final Diagnosis (ICD)")))
    , mshflxICD(ui::named<ui::FlexGrid>(fraICDDiagnosis, QStringLiteral("mshflxICD")))
    , txtDiagEntry(ui::named<QLineEdit>(mshflxICD, QStringLiteral("txtDiagEntry")))
    , Label7{ui::named<QLabel>(fraICDDiagnosis, QStringLiteral("Label7_0"), QStringLiteral("LEGEND:")),
             ui::named<QLabel>(
                 fraICDDiagnosis, QStringLiteral("Label7_1"), QStringLiteral("           PHIC First Case Rate")),
             ui::named<QLabel>(
                 fraICDDiagnosis, QStringLiteral("Label7_2"), QStringLiteral("           PHIC Second Case Rate"))}
    , lblNote(ui::named<QLabel>(
          fraICDDiagnosis,
          QStringLiteral("lblNote"),
          QStringLiteral("NOTE: Right-click on diagnosis to tag as PHIC First Case Rate or Second Case Rate.")))
    , Shape1(ui::named<QFrame>(fraICDDiagnosis, QStringLiteral("Shape1")))
    , lblTotalPHICLegend(ui::named<QLabel>(
          fraICDDiagnosis, QStringLiteral("lblTotalPHICLegend"), QStringLiteral("Total PhilHealth Benefit")))
    , Label12{ui::named<QLabel>(Shape1, QStringLiteral("Label12_0"), QStringLiteral("Total Hospital Fee      :")),
              ui::named<QLabel>(Shape1, QStringLiteral("Label12_1"), QStringLiteral("Total Professional Fee :"))}
    , lblHF(ui::named<QLabel>(Shape1, QStringLiteral("lblHF")))
    , lblPF(ui::named<QLabel>(Shape1, QStringLiteral("lblPF")))
    , cmdCommon(ui::named<QPushButton>(fraICDDiagnosis, QStringLiteral("cmdCommon"), QStringLiteral("Common ICD10")))
    , fraOldDiagnosis(ui::named<QGroupBox>(this, QStringLiteral("fraOldDiagnosis"), QStringLiteral("Final Diagnosis")))
    , txtMedDiagnosis(ui::named<QPlainTextEdit>(fraOldDiagnosis, QStringLiteral("txtMedDiagnosis")))
    , fraGridPF(ui::named<QGroupBox>(this, QStringLiteral("fraGridPF"), QStringLiteral("Professional Fees")))
    , mshflxPF(ui::named<ui::FlexGrid>(fraGridPF, QStringLiteral("mshflxPF")))
    , flxCaseRate1Dr(ui::named<ui::FlexGrid>(fraGridPF, QStringLiteral("flxCaseRate1Dr")))
    , flxCaseRate2Dr(ui::named<ui::FlexGrid>(fraGridPF, QStringLiteral("flxCaseRate2Dr")))
    , Label13_0(ui::named<QLabel>(fraGridPF, QStringLiteral("Label13_0"), QStringLiteral("Other Doctors:")))
    , lblCase1(ui::named<QLabel>(fraGridPF, QStringLiteral("lblCase1"), QStringLiteral("Case Rate 1 Doctor:")))
    , lblcase2(ui::named<QLabel>(fraGridPF, QStringLiteral("lblcase2"), QStringLiteral("Case Rate 2 Doctor:")))
    , txtEntry(ui::named<QLineEdit>(mshflxPF, QStringLiteral("txtEntry")))
    , txtCase1Dr(ui::named<QLineEdit>(flxCaseRate1Dr, QStringLiteral("txtCase1Dr")))
    , txtCase2Dr(ui::named<QLineEdit>(flxCaseRate2Dr, QStringLiteral("txtCase2Dr")))
    , cmdResetDoctors(ui::named<QPushButton>(fraGridPF, QStringLiteral("cmdResetDoctors"), QStringLiteral("Reset")))
    , Label5(
          ui::named<QLabel>(fraGridPF, QStringLiteral("Label5"), QStringLiteral("All amounts must be VAT-inclusive.")))
    , lblRoles{ui::named<QLabel>(fraGridPF, QStringLiteral("lblRoles_0"), QStringLiteral("Anesthesiologist")),
               ui::named<QLabel>(fraGridPF, QStringLiteral("lblRoles_1"), QStringLiteral("Physician")),
               ui::named<QLabel>(fraGridPF, QStringLiteral("lblRoles_2"), QStringLiteral("Surgeon")),
               ui::named<QLabel>(fraGridPF, QStringLiteral("lblRoles_3"), QStringLiteral("Cardiologist")),
               ui::named<QLabel>(fraGridPF, QStringLiteral("lblRoles_4"), QStringLiteral("Referral"))}
    , fraOldPF(ui::named<QGroupBox>(this, QStringLiteral("fraOldPF"), QStringLiteral("Professional Fees")))
    , lblMed(ui::named<QLabel>(
          fraOldPF, QStringLiteral("lblMed"), QStringLiteral("Doctor's Name                                   Amount")))
    , txtMedicalFees(ui::named<QPlainTextEdit>(fraOldPF, QStringLiteral("txtMedicalFees")))
    , fraNewOR(ui::named<QGroupBox>(this, QStringLiteral("fraNewOR"), QStringLiteral("Operation Information")))
    , flxRVS(ui::named<ui::FlexGrid>(fraNewOR, QStringLiteral("flxRVS")))
    , txtOREntry(ui::named<QLineEdit>(flxRVS, QStringLiteral("txtOREntry")))
    , fraOperationQARV(ui::named<QGroupBox>(this, QStringLiteral("fraOperationQARV")))
    , lblWOperation(
          ui::named<QLabel>(fraOperationQARV, QStringLiteral("lblWOperation"), QStringLiteral("With Operation?")))
    , optWithOperation{ui::named<QRadioButton>(
                           fraOperationQARV, QStringLiteral("optWithOperation_0"), QStringLiteral("Yes")),
                       ui::named<QRadioButton>(
                           fraOperationQARV, QStringLiteral("optWithOperation_1"), QStringLiteral("No"))}
    , txtOperation(ui::named<QPlainTextEdit>(fraOperationQARV, QStringLiteral("txtOperation")))
    , dtpOperation(ui::NewDatePicker(fraOperationQARV, QStringLiteral("dtpOperation")))
    , dtpOperTime(ui::named<QTimeEdit>(fraOperationQARV, QStringLiteral("dtpOperTime")))
    , fraCheckList(ui::named<QGroupBox>(this, QStringLiteral("fraCheckList"), QStringLiteral("Billing Checklist")))
    , mshFlexCheckList(ui::named<ui::FlexGrid>(fraCheckList, QStringLiteral("mshFlexCheckList")))
    , lblMessage{ui::named<QLabel>(fraCheckList,
                                   QStringLiteral("lblMessage_0"),
                                   QStringLiteral("Guideline: Click on the item to Select/Unselect")),
                 ui::named<QLabel>(fraCheckList, QStringLiteral("lblMessage_1"), QStringLiteral("Checked/Done")),
                 ui::named<QLabel>(fraCheckList, QStringLiteral("lblMessage_2"), QStringLiteral("Pending")),
                 ui::named<QLabel>(fraCheckList, QStringLiteral("lblMessage_3"), QStringLiteral("LEGEND:"))}
    , fraDcrInfo(ui::named<QGroupBox>(this, QStringLiteral("fraDcrInfo"), QStringLiteral("Discharge Information")))
    , dtpOrder(ui::NewDatePicker(fraDcrInfo, QStringLiteral("dtpOrder")))
    , dtpOrderTime(ui::named<QTimeEdit>(fraDcrInfo, QStringLiteral("dtpOrderTime")))
    , lblAuto(ui::named<QLabel>(fraDcrInfo, QStringLiteral("lblAuto"), QStringLiteral(" Auto (Server Time)")))
    , dtpBill(ui::NewDatePicker(fraDcrInfo, QStringLiteral("dtpBill")))
    , fraRemarks(ui::named<QGroupBox>(this, QStringLiteral("fraRemarks"), QStringLiteral("Remarks")))
    , txtRemarks(ui::named<QPlainTextEdit>(fraRemarks, QStringLiteral("txtRemarks")))
    , tmrServerDateTime(ui::named<QTimer>(this, QStringLiteral("tmrServerDateTime")))
    , Timer1(ui::named<QTimer>(this, QStringLiteral("Timer1")))
    , mnuPop(ui::named<QMenu>(this, QStringLiteral("mnuPop")))
    , mnuDocClass(ui::named<QMenu>(this, QStringLiteral("mnuDocClass")))
    , m_diagnosisEntry(
          this, *this, mshflxICD, txtDiagEntry, mnuPop, txtEntry, txtCase1Dr, txtCase2Dr, m_rows, blnCanceled)
    , m_feeEntry(*this,
                 mshflxPF,
                 flxCaseRate1Dr,
                 flxCaseRate2Dr,
                 txtEntry,
                 txtCase1Dr,
                 txtCase2Dr,
                 m_fees,
                 m_idNum,
                 m_attendingDoctorCode,
                 m_caseRate1PF,
                 m_caseRate2PF)
{
    setObjectName(QStringLiteral("frmHBPSCaseRate"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    BuildLayout();

    // As designed, before the opening changes it.
    Command1[0]->setVisible(false);
    cmdRevoke->setEnabled(false);
    cmdAdjustment->setVisible(false);
    fraICDDiagnosis->setVisible(false);
    fraGridPF->setVisible(false);
    fraNewOR->setVisible(false);
    fraOperationQARV->setVisible(false);
    txtDiagEntry->setVisible(false);
    lblAuto->setVisible(false);
    cmdCommon->setVisible(false); // and it stays hidden
    for (QLabel* role : lblRoles)
        role->setVisible(false);
    txtOperation->setEnabled(false);
    // The same grey that optWithOperation_Click paints for No, so the box looks the same before a
    // choice as after choosing No.
    SetBackColor(txtOperation, QColor(0xE0, 0xE0, 0xE0));
    // With AP in the format the hours run on a 12-hour clock: 15:04:05 is shown as 03:04:05 PM.
    for (QTimeEdit* time : {dtpOrderTime, dtpOperTime})
        time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));

    // Unlike the role action further down, the five actions of this menu get no triggered handler
    // in the constructor or in Connect. The menu was passed to m_diagnosisEntry, which ShowRowMenu
    // calls to show it.
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuCase1"), QStringLiteral("PHIC First Case Rate")));
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuCase2"), QStringLiteral("PHIC Second Case Rate")));
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuUntag"), QStringLiteral("Untag")));
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuEdit"), QStringLiteral("Edit ICD Description")));
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuEditRVS"), QStringLiteral("Edit RVS Description")));
    auto* firstRole = ui::named<QAction>(mnuDocClass, QStringLiteral("mnuRoles_0"), QStringLiteral("Doctor Role"));
    mnuDocClass->addAction(firstRole);
    connect(firstRole, &QAction::triggered, this, [this] { mnuRoles_Click(0); });

    Connect();
}

frmHBPSCaseRate::~frmHBPSCaseRate() = default;

// Wires the signals once, from the constructor. Handlers that may throw are wrapped in Trap,
// because Qt does not support an exception leaving a slot and passing through its event loop.
void frmHBPSCaseRate::Connect()
{
    // The entry box takes its own Enter; typed letters are upper-cased by the shared key filter.
    txtDiagEntry->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
    // Installed on the application, not on the window, because a filter on the window alone would
    // see just the window's own events and not those sent to its controls. The cost is that
    // eventFilter is called for other windows too, and has to sort those out first.
    qApp->installEventFilter(this);

    // These buttons are connected without Trap, so their handlers have to deal with exceptions
    // themselves.
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { Command1_Click(2); });
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPSCaseRate::cmdRevoke_Click);
    connect(cmdAdjustment, &QPushButton::clicked, this, &frmHBPSCaseRate::cmdAdjustment_Click);
    connect(mshFlexCheckList, &ui::FlexGrid::Click, this, [this] { Trap([this] { mshFlexCheckList_Click(); }); });
    connect(mshFlexCheckList, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        // From the keyboard: the space bar or Enter clicks the current item.
        if (key == 32 || key == 13) {
            key = 0;
            Trap([this] { mshFlexCheckList_Click(); });
        }
    });
    connect(cmdResetDoctors, &QPushButton::clicked, this, [this] { Trap([this] { cmdResetDoctors_Click(); }); });
    connect(mshflxICD, &ui::FlexGrid::Click, this, [this] { Trap([this] { mshflxICD_Click(); }); });
    // The three fee grids are wired alike, each with its own entry box; g is captured by value so
    // that every handler keeps its own grid after the loop has moved on.
    for (FeeGrid g : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2}) {
        connect(m_feeEntry.GridOf(g), &ui::FlexGrid::Click, this, [this, g] {
            // The open-order test applies here to the Other grid; clicks on the two case rate
            // grids go straight to flxDx_Click. The key handler below makes the same distinction,
            // so mouse and keyboard behave alike.
            if (g == FeeGrid::Other && !Command1[1]->isEnabled())
                return;
            Trap([this, g] { flxDx_Click(g); });
        });
        // From the keyboard: Enter or a typed character opens the entry box on the current cell,
        // as a click does.
        connect(m_feeEntry.GridOf(g), &ui::FlexGrid::KeyPress, this, [this, g](int& key) {
            // Only keys meant for the grid: Enter in its entry box comes up to it as well.
            if ((key != 13 && key < 32) || m_feeEntry.GridOf(g)->window()->focusWidget() != m_feeEntry.GridOf(g))
                return;
            // Copied before key is zeroed: key is a reference, and the code below still needs to
            // know which character was typed.
            const int typed = key;
            key = 0;
            if (g == FeeGrid::Other && !Command1[1]->isEnabled())
                return;
            Trap([this, g, typed] {
                flxDx_Click(g);
                // The box may not have opened on this cell, so its visibility is tested before the
                // character goes in. Clearing first makes the typed character replace the old
                // entry: typing 5 over 1200 leaves 5, not 12005.
                if (typed >= 32 && m_feeEntry.BoxOf(g)->isVisible()) {
                    m_feeEntry.BoxOf(g)->clear();
                    m_feeEntry.BoxOf(g)->insert(QString(QChar(typed)));
                    // Called by hand because QLineEdit emits textEdited for the user's own edits,
                    // not for insert(), so the connection further down does not run for this first
                    // character.
                    m_feeEntry.MirrorFeeEntry(g);
                }
            });
        });
        // The box is a child of the grid laid over one cell and does not travel with the rows;
        // left open during a scroll it would cover a different cell.
        connect(m_feeEntry.GridOf(g), &ui::FlexGrid::Scroll, m_feeEntry.BoxOf(g), &QWidget::hide);
        m_feeEntry.BoxOf(g)->setProperty("enterHandled", true);
        connect(m_feeEntry.BoxOf(g), &QLineEdit::returnPressed, this, [this, g] { Trap([this, g] { CompleteFeeEntry(13, g); }); });
        connect(m_feeEntry.BoxOf(g), &QLineEdit::textEdited, this, [this, g] { m_feeEntry.MirrorFeeEntry(g); });
    }
    connect(mshflxICD, &ui::FlexGrid::Scroll, this, [this] { m_diagnosisEntry.HideDiagnosisEntry(); });
    // Enter in the entry box looks the code up; every edit of its text clears what the cell held.
    connect(txtDiagEntry, &QLineEdit::returnPressed, this, [this] { txtDiagEntry_KeyDown(13); });
    connect(txtDiagEntry, &QLineEdit::textEdited, this, [this] { m_diagnosisEntry.txtDiagEntry_KeyUp(); });
    // The row menu from the keyboard with Shift+F10 (the menu key is seen by the key preview).
    connect(mshflxICD, &ui::FlexGrid::KeyDown, this, [this](int& keyCode, int shift) {
        // Only the Shift bit is tested, so Shift held together with another modifier opens the
        // menu too, while F10 alone is left to the grid.
        if (keyCode == 121 && (shift & 1)) {
            keyCode = 0;
            ShowRowMenu(mshflxICD->Row());
        }
    });
    connect(mshflxICD, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        // From the keyboard: Enter or a typed character opens the entry box on the current cell.
        if (key == 13 || key >= 32) {
            const int typed = key;
            key = 0;
            Trap([this, typed] {
                mshflxICD_Click();
                if (typed >= 32 && txtDiagEntry->isVisible()) {
                    txtDiagEntry->clear();
                    // This character does not pass through the entry box's own key handling, so it
                    // is upper-cased here: j goes in as J, as it would if typed into the open box.
                    txtDiagEntry->insert(QString(QChar(typed)).toUpper());
                    // insert() emits no textEdited, so the step that follows an edit is called
                    // directly; otherwise what the cell held before would not be cleared for the
                    // first character.
                    m_diagnosisEntry.txtDiagEntry_KeyUp();
                }
            });
        }
    });
    // clicked is sent for a user's click and not when code calls setChecked, so selecting an
    // option from code does not run the handler or change the operation fields.
    connect(optWithOperation[0], &QRadioButton::clicked, this, [this] { optWithOperation_Click(0); });
    connect(optWithOperation[1], &QRadioButton::clicked, this, [this] { optWithOperation_Click(1); });
    connect(dtpOrder, &QDateEdit::dateChanged, this, [this] { ApplyDateLimits(dtpOrder); });
    connect(dtpBill, &QDateEdit::dateChanged, this, [this] { ApplyDateLimits(dtpBill); });
    connect(dtpOperation, &QDateEdit::dateChanged, this, [this] { ApplyDateLimits(dtpOperation); });
    // Connect sets the one-second intervals but starts neither timer; closeEvent stops both once
    // the window has really closed.
    tmrServerDateTime->setInterval(1000);
    connect(tmrServerDateTime, &QTimer::timeout, this, &frmHBPSCaseRate::tmrServerDateTime_Timer);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmHBPSCaseRate::Timer1_Timer);
}

// Has to come before the first show, since showEvent no longer calls Form_Load once m_loaded is
// set. A later hand-over replaces the members but reloads nothing by itself.
void frmHBPSCaseRate::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    SetIdNum(handOver.header.idNum);
    SetPName(handOver.header.patient);
    SetDoctorUserID(handOver.signedInUser);
    m_attendingDoctorCode = handOver.attendingDoctorCode;
    m_chart = handOver.chart;
}

// The number is stored without surrounding blanks because AdmissionDate trims only the loaded
// record's number before comparing the two. A stored value with a trailing blank would never match
// there, and the pickers would lose their earliest date.
void frmHBPSCaseRate::SetIdNum(const QString& value)
{
    m_idNum = text::TrimBlanks(value);
}

void frmHBPSCaseRate::SetPName(const QString& value)
{
    m_pName = text::TrimBlanks(value);
}

// Finds the panel by object name, so panel 3 is the label StatusBar1_Panel3. A panel number that
// does not exist gives an empty string, the same as a panel with no text.
QString frmHBPSCaseRate::StatusPanel(int panel) const
{
    const auto* label = StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel%1").arg(panel));
    return label ? label->text() : QString();
}

bool frmHBPSCaseRate::IsQARV() const
{
    return foundation::G().HospitalClientCode == u"QARV";
}

// The button itself is the flag; no separate state is kept. Disabling it for any reason therefore
// also stops the doctors' reset, entry in the Other fee grid and the F2 path in Form_KeyDown.
bool frmHBPSCaseRate::OrderOpen() const
{
    return Command1[1]->isEnabled();
}

void frmHBPSCaseRate::cmdICDSearch_Click(int index)
{
    m_diagnosisEntry.cmdICDSearch_Click(index);
}

void frmHBPSCaseRate::mshflxICD_Click()
{
    m_diagnosisEntry.mshflxICD_Click();
}

void frmHBPSCaseRate::txtDiagEntry_KeyDown(int keyCode)
{
    m_diagnosisEntry.txtDiagEntry_KeyDown(keyCode);
}

void frmHBPSCaseRate::ShowRowMenu(int row, const std::function<QAction*(QMenu*)>& choose)
{
    m_diagnosisEntry.ShowRowMenu(row, choose);
}

void frmHBPSCaseRate::flxDx_Click(FeeGrid grid)
{
    m_feeEntry.flxDx_Click(grid);
}

void frmHBPSCaseRate::CompleteFeeEntry(int keyCode, FeeGrid kind)
{
    m_feeEntry.CompleteFeeEntry(keyCode, kind);
}

// Catches std::exception and what derives from it; anything else passes through. After the box it
// returns normally, so the caller cannot tell a failed handler from a finished one, and code
// placed after a Trap call runs in both cases.
void frmHBPSCaseRate::Trap(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The clock is read afresh each time the window becomes active, not only at the next tick.
void frmHBPSCaseRate::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange is sent when the window loses activation as well as when it gains it, hence
    // the isActiveWindow test. Before loading is done, activation does not read the clock.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loaded)
        tmrServerDateTime_Timer();
}

void frmHBPSCaseRate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared at each show, so a window that was left and is opened again asks its closing
    // question again.
    m_leaving = false;
    if (m_loaded)
        return;
    // Comes before the choice of focus below, which depends on which diagnosis group is visible;
    // the constructor leaves fraICDDiagnosis hidden.
    Form_Load();
    // The keys start where the order is coded: the diagnosis grid, or the diagnosis box without it.
    if (fraICDDiagnosis->isVisibleTo(this))
        mshflxICD->setFocus();
    else if (fraOldDiagnosis->isVisibleTo(this))
        txtMedDiagnosis->setFocus();
    // The buttons follow the rows once the grid has its place.
    QTimer::singleShot(0, this, [this] { PositionSearchButtons(); });
}

// Both Esc and the closing of the window end here, since QDialog's closeEvent calls reject() while
// the dialog is visible. That makes it the one place where the question is asked. Answering No
// returns without calling the base class, so the dialog stays open.
void frmHBPSCaseRate::reject()
{
    if (!m_leaving && !ui::AskDropEntries(QStringLiteral("Are you sure you want to leave this form?"),
                                          ui::vbQuestion,
                                          QStringLiteral("Confirmation")))
        return;
    // Set before the base call so that a further reject() during the same closing does not ask a
    // second time.
    m_leaving = true;
    QDialog::reject();
}

// Closes without the question, for cases where there is nothing left to confirm, as after
// Timer1_Timer's message. The flag must be set before close(), because close() leads to reject(),
// which reads it.
void frmHBPSCaseRate::Leave()
{
    m_leaving = true;
    close();
}

// The question is asked inside the base call, through reject(), so the answer is known only
// afterwards and is read from whether the window is still visible.
void frmHBPSCaseRate::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (isVisible())
        return; // the question answered No: the order stays open, its clocks running
    // The description dialogs live only while shown; nothing of them outlives the window.
    tmrServerDateTime->stop();
    Timer1->stop();
}

// Deletes the visit's stored professional fees, then rebuilds the grids from the database. It does
// nothing, without a message, when the case rate setting is off, and it refuses with a message
// when the send button is disabled. The stored rows go first and the window's copy after, so the
// screen never shows fewer fees than are stored.
void frmHBPSCaseRate::cmdResetDoctors_Click()
{
    if (!foundation::G().NursingCaseRateDischargeOrder)
        return;
    // An order the window can no longer send ("P", "F", "R") keeps its fees, as every other edit does.
    if (!Command1[1]->isEnabled()) {
        Tell(kNoLongerAllowed);
        return;
    }
    if (!ui::AskDeleteStored(QStringLiteral("Previous changes on list of professional fees will be deleted."),
                             ui::vbQuestion,
                             QStringLiteral("Confirmation")))
        return;
    // A failure leaves before m_fees is cleared, so the window keeps showing the fees it had and
    // no success message appears.
    try {
        ResetProfessionalFees(foundation::Db(), m_idNum, foundation::EmployeeCode(), foundation::G().StationID);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return;
    }
    // Every fee of the visit is gone, the case rates' too: the three grids show what is stored now.
    for (const FeeGrid grid : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2})
        m_fees.Clear(grid);
    // An entry box left open would still hold a fee typed for a row that the reload is about to
    // replace.
    for (QWidget* box :
         {static_cast<QWidget*>(txtEntry), static_cast<QWidget*>(txtCase1Dr), static_cast<QWidget*>(txtCase2Dr)})
        box->setVisible(false);
    m_feeEntry.LoadFees();
    Tell(QStringLiteral("Successfully reset list of professional fees."));
}

// Recomputes the sums from m_rows and has to be called after the rows change, as nothing here does
// so by itself. Besides the two labels it sets m_caseRate1PF and m_caseRate2PF, the members passed
// to m_feeEntry, so the fee side works from the same rows.
void frmHBPSCaseRate::UpdateCaseRateTotals()
{
    const CaseRateTotals totals = ComputeCaseRateTotals(m_rows);
    m_caseRate1PF = totals.caseRate1PF;
    m_caseRate2PF = totals.caseRate2PF;
    lblHF->setText(FormatFee(text::NumberText(totals.hospitalFee)));
    lblPF->setText(FormatFee(text::NumberText(totals.profFee)));
}

// Makes sure each data row up to the ninth has a visible button. The first button must already
// exist, because its parent is the column the others are created in. With Rows() of 4 and one
// button present, rows 2 and 3 get cmdICDSearch_1 and cmdICDSearch_2. Calling it again reuses the
// buttons already there.
void frmHBPSCaseRate::PlaceICDSearchButtons()
{
    auto* column = cmdICDSearch.front()->parentWidget();
    for (int r = 1; r < mshflxICD->Rows() && r <= kSearchButtons; ++r) {
        if (static_cast<int>(cmdICDSearch.size()) < r) {
            auto* button = ui::named<QToolButton>(column, QStringLiteral("cmdICDSearch_%1").arg(r - 1));
            button->setText(QStringLiteral("..."));
            button->setFocusPolicy(Qt::NoFocus); // as the first: the row's ICD cell opens the search by Enter
            cmdICDSearch.push_back(button);
        }
        QToolButton* button = cmdICDSearch[static_cast<size_t>(r - 1)];
        button->setVisible(true);
        button->setEnabled(true);
        button->raise();
        const int index = r - 1;
        // Drops the connection made by an earlier call; without this, each repeated call would add
        // another, and one click would run the search several times.
        button->disconnect(this);
        connect(
            button, &QToolButton::clicked, this, [this, index] { Trap([this, index] { cmdICDSearch_Click(index); }); });
    }
    PositionSearchButtons();
}

void frmHBPSCaseRate::PositionSearchButtons()
{
    QWidget* column = cmdICDSearch.front()->parentWidget();
    // The buttons are placed in the column's coordinates, so the grid's position is worked out
    // relative to the column by way of the group box holding both. A grid at 60 and a column at 50
    // inside the group give 10. mapTo needs its target to be an ancestor, so the column has to
    // stay inside fraICDDiagnosis.
    const QPoint gridTop =
        mshflxICD->mapTo(fraICDDiagnosis, QPoint(0, 0)) - column->mapTo(fraICDDiagnosis, QPoint(0, 0));
    const int firstTop = mshflxICD->CellRect(1, kDxIcd).top();
    for (size_t i = 0; i < cmdICDSearch.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        // At least 12 pixels, so the button beside a very low row can still be clicked: a height
        // of 8 becomes 12, while 20 stays 20.
        const int height = std::max(Px(mshflxICD->RowHeight(r)), 12);
        // Placed beside rows 1 to 9 as the grid opens; a scroll leaves them where they are.
        const int top = gridTop.y() + mshflxICD->frameWidth() + firstTop - mshflxICD->CellRect(1, kDxIcd).top() +
                        Px(mshflxICD->RowPos(r)) + Px(25);
        cmdICDSearch[i]->setGeometry(0, top, column->width(), height);
    }
}

void frmHBPSCaseRate::SetCase1Caption(const QString& caption)
{
    lblCase1->setText(caption);
}

// txtCase2Dr is a child of this grid, and Qt disables children along with their parent, so an open
// entry box stops taking input too.
void frmHBPSCaseRate::SetCase2Enabled(bool enabled)
{
    flxCaseRate2Dr->setEnabled(enabled);
}

// Empties column 2 and leaves the doctor columns alone. Row 0 is skipped. With Rows() of 5,
// allRows clears rows 1 to 4 and otherwise just row 1; with only row 0 present, last is 0 and the
// loop does not run. It changes the grid's text, not m_fees.
void frmHBPSCaseRate::ClearCase1Amounts(bool allRows)
{
    const int last = allRows ? flxCaseRate1Dr->Rows() - 1 : std::min(1, flxCaseRate1Dr->Rows() - 1);
    for (int r = 1; r <= last; ++r)
        flxCaseRate1Dr->SetTextMatrix(r, 2, QString());
}

// The counterpart for the second case rate. With allRows false, this and ClearCase2FirstDoctor
// together empty columns 0 to 2 of row 1.
void frmHBPSCaseRate::ClearCase2Amounts(bool allRows)
{
    const int last = allRows ? flxCaseRate2Dr->Rows() - 1 : std::min(1, flxCaseRate2Dr->Rows() - 1);
    for (int r = 1; r <= last; ++r)
        flxCaseRate2Dr->SetTextMatrix(r, 2, QString());
}

// Empties the doctor columns of row 1 and leaves the amount in column 2 to ClearCase2Amounts. The
// row count is checked first because the grid may hold no data row.
void frmHBPSCaseRate::ClearCase2FirstDoctor()
{
    if (flxCaseRate2Dr->Rows() > 1) {
        flxCaseRate2Dr->SetTextMatrix(1, 0, QString());
        flxCaseRate2Dr->SetTextMatrix(1, 1, QString());
    }
}

// Switches the three operation fields together. The colours come from the window's palette, unlike
// the fixed white and grey of optWithOperation_Click, and the date limits are not touched.
void frmHBPSCaseRate::SetOperationEntered(bool entered)
{
    txtOperation->setEnabled(entered);
    dtpOperation->setEnabled(entered);
    dtpOperTime->setEnabled(entered);
    SetBackColor(txtOperation, entered ? palette().color(QPalette::Window) : palette().color(QPalette::Button));
}

// Index 0 is Yes and 1 is No. The date limits are set for both answers, so they are already in
// place if the user changes from No to Yes.
void frmHBPSCaseRate::optWithOperation_Click(int index)
{
    Trap([this, index] {
        // Setting a limit can move the picker's date, which would send dateChanged and run
        // ApplyDateLimits in the middle of this handler.
        const QSignalBlocker block(dtpOperation);
        const QDate admitted = AdmissionDate();
        if (admitted.isValid())
            ui::SetEarliestDate(dtpOperation, admitted);
        // The latest day comes from the server time last read, not from the station's clock, so a
        // wrong clock on the station does not shift the limit.
        ui::SetLatestDate(dtpOperation, foundation::G().ServerDateTime.date());
        const bool yes = index == 0;
        dtpOperation->setEnabled(yes);
        dtpOperTime->setEnabled(yes);
        txtOperation->setEnabled(yes);
        SetBackColor(txtOperation, yes ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xE0, 0xE0, 0xE0));
    });
}

// Gives the day the visit began, from the out-patient record or the admission record depending on
// the kind of visit. The search object is shared and may hold another patient's visit, so its
// number is compared first. Callers test the result with isValid(), which covers both a mismatch
// and a record without a date.
QDate frmHBPSCaseRate::AdmissionDate() const
{
    components::clsPatientSearch& search = components::PatientSearch();
    const bool er = foundation::IsOutPatientVisit(m_idNum);
    const QString loaded = er ? search.PatientClass().clsOutPatient().IdNumber : search.Admission().IdNumber;
    if (text::TrimBlanks(loaded) != m_idNum)
        return QDate(); // not this visit's: no limit from it
    return er ? search.PatientClass().clsOutPatient().AdmissionDate.date() : search.Admission().AdmissionDate.date();
}

void frmHBPSCaseRate::ApplyDateLimits(QDateEdit* picker)
{
    // Dates set in code while the window is still loading also send dateChanged; they are let
    // through without limits.
    if (!m_loaded)
        return;
    Trap([this, picker] {
        // Without the block, a limit that moves the date would send dateChanged and call this
        // method again from within itself. For a visit admitted on 10 March with the server at 12
        // March, the order date is held to 10 to 12 March.
        const QSignalBlocker block(picker);
        const QDate admitted = AdmissionDate();
        if (admitted.isValid())
            ui::SetEarliestDate(picker, admitted);
        // The billing date alone may lie after the server's day: it is given an empty date in
        // place of an upper limit. The order and operation dates stop at the server's day.
        if (picker == dtpBill)
            ui::SetLatestDate(picker, {});
        else
            ui::SetLatestDate(picker, foundation::G().ServerDateTime.date());
    });
}

// Called by the one-second timer and by changeEvent. Besides the caption it refreshes the global
// ServerDateTime, from which the date pickers take their upper limit. It catches its own
// exceptions because neither caller wraps it in Trap.
void frmHBPSCaseRate::tmrServerDateTime_Timer()
{
    try {
        foundation::GetServerDate();
        lblServerDateTime->setText(QStringLiteral(" SERVER DATE/TIME: ") +
                                   text::FormatDateTime(foundation::G().ServerDateTime));
        m_clockFailing = false;
    } catch (const std::exception& e) {
        // The caption keeps the last time read; a server that stays away shows one box, not one
        // a second, and the next good read clears it.
        if (m_clockFailing)
            return;
        // Set before the box opens, not after: while the box waits, the timer can tick again, and
        // closing it activates the window, which reads the clock once more. Either would otherwise
        // open another box.
        m_clockFailing = true;
        foundation::ShowErrorBox(e);
    }
}

// Does nothing on each tick until the notice status is Y; then it tells the user and closes the
// window without the closing question.
void frmHBPSCaseRate::Timer1_Timer()
{
    if (m_noticeStatus != u"Y")
        return;
    // Stopped before the message, since ticks go on while the box is open and each would open
    // another.
    Timer1->stop();
    ui::MsgBox(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."),
               ui::vbInformation,
               QStringLiteral("Notification"));
    Leave();
}

// Handles F2, which lets a signed-in user send the order despite the one-day rule. The steps are
// sign-in, a log entry, a warning and then the send itself, and each refusal ends the sequence. It
// works only when the setting is on and the send button is enabled and not hidden.
void frmHBPSCaseRate::Form_KeyDown(int key)
{
    // The permission is withdrawn at each key that reaches this method, so one granted for an
    // earlier F2 does not carry over to a later send.
    m_allowLessThanOneDay = false;
    if (key != Qt::Key_F2 || !foundation::G().NursingPhilHealthOneDay)
        return;
    // Only for an order that may still be sent: a closed order is not sent again.
    if (!Command1[1]->isEnabled() || Command1[1]->isHidden())
        return;
    // An empty user id means the sign-in did not succeed, and is treated as a refusal.
    const QString userId = foundation::SignInForCommand(this);
    m_allowLessThanOneDay = !userId.isEmpty();
    // Written before the outcome is acted on, so refusals are logged as well, with the remark
    // ending in DENIED and an empty user id. The database server supplies the time. If the insert
    // throws, the method ends here and nothing is sent.
    foundation::Db().execute(
        QStringLiteral("INSERT INTO STATION..TBSTATIONLOGS (Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
                       "VALUES (?,GetDate(),?,?,Host_Name(),?)"),
        {m_idNum,
         QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ") +
             (m_allowLessThanOneDay ? QStringLiteral("ALLOWED") : QStringLiteral("DENIED")),
         userId,
         foundation::G().StationID});
    if (!m_allowLessThanOneDay)
        return;
    // No is the default button, so pressing Enter without reading does not send the order.
    const int answer = ui::Ask(
        ui::YesDoes::GoesOn,
        QStringLiteral("Using this feature will allow you to discharge PhilHealth or non-PhilHealth patients. \r\n"
                       "PhilHealth requires that patients be confined for at least 24 hours in order to avail "
                       "PhilHealth benefits.\r\n\r\n"
                       "Please verify first from the patient if he/she has PhilHealth benefits before discharging."
                       "\r\n\r\n"
                       "To proceed, click Yes. You will have to provide again your login information for "
                       "verification."),
        ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
        QStringLiteral("Important Message"));
    if (answer != ui::vbYes) {
        m_allowLessThanOneDay = false;
        return;
    }
    // Takes the same path as a click on the send button, with m_allowLessThanOneDay still set.
    Command1_Click(1);
}

// Sees events for the whole application and acts on key and mouse presses inside this window.
// Returning true uses the event up; the other cases go to the base class or on to the control. The
// order of the key tests matters: a key taken by an earlier one never reaches Form_KeyDown.
bool frmHBPSCaseRate::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return QDialog::eventFilter(watched, event);
    // Receivers that are not widgets are passed over. isAncestorOf holds only within one window,
    // so dialogs and message boxes opened from here keep their own keys, the apostrophe included,
    // even though they are children of this window.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QDialog::eventFilter(watched, event);
    if (type == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A grid receives its mouse events through its viewport, so the comparison is with that
        // and not with the grid itself. The row under the pointer is passed on, which need not be
        // the current row.
        if (mouse->button() == Qt::RightButton && widget == mshflxICD->viewport()) {
            ShowRowMenu(mshflxICD->rowAt(mouse->position().toPoint().y()));
            return true;
        }
        if (mouse->button() == Qt::RightButton && widget == mshflxPF->viewport() && m_rolesLoaded) {
            // The doctors' role menu over the row clicked.
            const int row = mshflxPF->rowAt(mouse->position().toPoint().y());
            // A right click on the heading or below the last row opens no menu, yet it is still
            // used up by the return that follows.
            if (row >= 1) {
                // The menu's handler is given the number of the role and not a row, so the clicked
                // row is made current before the menu opens.
                mshflxPF->SetRow(row);
                mnuDocClass->exec(mouse->globalPosition().toPoint());
            }
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Key preview: the window sees every key before its controls. A key its control leaves goes
    // on to the control's parents; what is done here may run again for it and does no harm, and
    // the keys acted on are used up.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == u"'")
        return true; // an apostrophe is never typed
    if (RemarksKey(watched, key))
        return true;
    if (watched == mshflxICD && key->key() == Qt::Key_Menu) {
        ShowRowMenu(mshflxICD->Row()); // the row menu from the keyboard
        return true;
    }
    if (watched == mshflxPF && m_rolesLoaded &&
        (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier)))) {
        // The doctors' role menu from the keyboard, over the current row.
        const QRect cell = mshflxPF->CellRect(mshflxPF->Row(), 1);
        // With no pointer position to go by, the menu opens at the middle of column 1 in the
        // current row; the cell's place in the viewport is turned into screen coordinates for it.
        mnuDocClass->exec(mshflxPF->viewport()->mapToGlobal(cell.center()));
        return true;
    }
    Trap([this, key] { Form_KeyDown(key->key()); });
    // F2 is used up whenever the setting is on, even if the order was closed and nothing happened.
    // That also keeps it from travelling on to the parent widgets, where each step would start the
    // sign-in again. With the setting off, F2 goes on to the control like any other key.
    return key->key() == Qt::Key_F2 && foundation::G().NursingPhilHealthOneDay;
}

} // namespace discharge
