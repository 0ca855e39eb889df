#include "discharge/frmHBPSCaseRate.h"

#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "chart/ChartHeader.h"
#include "discharge/CaseRateLookups.h"
#include "discharge/DoctorRoles.h"
#include "discharge/frmPHICRVS.h"
#include "discharge/FinalDescriptionDialogs.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/CommandAvailability.h"
#include "shell/ShellGlobals.h"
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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace discharge {

namespace {

const QColor kFirstCaseRate(0xC0, 0xFF, 0xC0);  // &HC0FFC0
const QColor kSecondCaseRate(0xC0, 0xFF, 0xFF); // &HFFFFC0
const QColor kUntagged(0xFF, 0xFF, 0xFF);
const QColor kPackageBlue(0x00, 0x00, 0xFF); // &HFF0000
const QColor kRed(0xFF, 0x00, 0x00);         // 255
const QColor kBlack(0, 0, 0);
const QString kNoLongerAllowed = QStringLiteral("Sorry, you're no longer allowed to alter this information.");
constexpr int kSearchButtons = 9; // beside data rows 1 to 9

void Tell(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Notification"));
}

int Px(int twips)
{
    return twips / ui::TwipsPerPixel;
}

void RedCaption(QGroupBox* frame)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, kRed);
    frame->setPalette(palette);
}

void SetBackColor(QPlainTextEdit* box, const QColor& color)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    box->setPalette(palette);
}

// The ICD-10 search component that start-up created.
components::ICDCodeSearch& ICDSearch()
{
    auto* search = dynamic_cast<components::ICDCodeSearch*>(shell::Siblings().ICDSearch.get());
    if (!search)
        throw std::runtime_error("Object variable or With block variable not set");
    return *search;
}

void SetUpFeeGrid(ui::FlexGrid* grid, int cols)
{
    grid->SetRowHeightMin(grid->RowHeight(1));
    grid->Clear();
    grid->SetFixedCols(0);
    grid->SetCols(cols);
    grid->SetRows(2);
    const int widths[] = {1000, 4000, 1000, 0};
    const char* const headers[] = {"Doctor's ID", "Doctor's Name", "Amount", ""};
    for (int c = 0; c < cols; ++c) {
        grid->SetColWidth(c, widths[c]);
        grid->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
}

QDateTime Stored(const db::Recordset& rs, const QString& field)
{
    return rs.IsNull(field) ? QDateTime() : rs.DateTime(field);
}

} // namespace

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
    SetBackColor(txtOperation, QColor(0xE0, 0xE0, 0xE0));
    for (QTimeEdit* time : {dtpOrderTime, dtpOperTime})
        time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));

    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuCase1"), QStringLiteral("PHIC First Case Rate")));
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuCase2"), QStringLiteral("PHIC Second Case Rate")));
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuUntag"), QStringLiteral("Untag")));
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuEdit"), QStringLiteral("Edit ICD Description")));
    mnuPop->addAction(ui::named<QAction>(mnuPop, QStringLiteral("mnuEditRVS"), QStringLiteral("Edit RVS Description")));
    auto* firstRole = ui::named<QAction>(mnuDocClass, QStringLiteral("mnuRoles_0"), QStringLiteral("Doctor Role"));
    mnuDocClass->addAction(firstRole);
    connect(firstRole, &QAction::triggered, this, [this] { mnuRoles_Click(0); });

    // The entry box takes its own Enter; typed letters are upper-cased by the shared key filter.
    txtDiagEntry->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
    qApp->installEventFilter(this);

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
    // Tab leaves the text boxes and the grids typed in through their entry boxes.
    for (QPlainTextEdit* box : {txtMedDiagnosis, txtMedicalFees, txtOperation, txtRemarks})
        box->setTabChangesFocus(true);
    for (ui::FlexGrid* grid : {mshflxICD, mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr, flxRVS})
        ui::TabLeavesGrid(*grid);
    connect(mshflxICD, &ui::FlexGrid::Click, this, [this] { Trap([this] { mshflxICD_Click(); }); });
    for (FeeGrid g : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2}) {
        connect(GridOf(g), &ui::FlexGrid::Click, this, [this, g] {
            if (g == FeeGrid::Other && !Command1[1]->isEnabled())
                return;
            Trap([this, g] { flxDx_Click(g); });
        });
        // From the keyboard: Enter or a typed character opens the entry box on the current cell,
        // as a click does.
        connect(GridOf(g), &ui::FlexGrid::KeyPress, this, [this, g](int& key) {
            // Only keys meant for the grid: Enter in its entry box comes up to it as well.
            if ((key != 13 && key < 32) || GridOf(g)->window()->focusWidget() != GridOf(g))
                return;
            const int typed = key;
            key = 0;
            if (g == FeeGrid::Other && !Command1[1]->isEnabled())
                return;
            Trap([this, g, typed] {
                flxDx_Click(g);
                if (typed >= 32 && BoxOf(g)->isVisible()) {
                    BoxOf(g)->clear();
                    BoxOf(g)->insert(QString(QChar(typed)));
                    MirrorFeeEntry(g);
                }
            });
        });
        connect(GridOf(g), &ui::FlexGrid::Scroll, BoxOf(g), &QWidget::hide);
        BoxOf(g)->setProperty("enterHandled", true);
        connect(BoxOf(g), &QLineEdit::returnPressed, this, [this, g] { Trap([this, g] { CompleteFeeEntry(13, g); }); });
        connect(BoxOf(g), &QLineEdit::textEdited, this, [this, g] { MirrorFeeEntry(g); });
    }
    connect(mshflxICD, &ui::FlexGrid::Scroll, this, &frmHBPSCaseRate::HideDiagnosisEntry);
    // Enter in the entry box looks the code up; every edit of its text clears what the cell held.
    connect(txtDiagEntry, &QLineEdit::returnPressed, this, [this] { txtDiagEntry_KeyDown(13); });
    connect(txtDiagEntry, &QLineEdit::textEdited, this, &frmHBPSCaseRate::txtDiagEntry_KeyUp);
    // The row menu from the keyboard with Shift+F10 (the menu key is seen by the key preview).
    connect(mshflxICD, &ui::FlexGrid::KeyDown, this, [this](int& keyCode, int shift) {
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
                    txtDiagEntry->insert(QString(QChar(typed)).toUpper());
                    txtDiagEntry_KeyUp();
                }
            });
        }
    });
    connect(optWithOperation[0], &QRadioButton::clicked, this, [this] { optWithOperation_Click(0); });
    connect(optWithOperation[1], &QRadioButton::clicked, this, [this] { optWithOperation_Click(1); });
    connect(dtpOrder, &QDateEdit::dateChanged, this, [this] { ApplyDateLimits(dtpOrder); });
    connect(dtpBill, &QDateEdit::dateChanged, this, [this] { ApplyDateLimits(dtpBill); });
    connect(dtpOperation, &QDateEdit::dateChanged, this, [this] { ApplyDateLimits(dtpOperation); });
    tmrServerDateTime->setInterval(1000);
    connect(tmrServerDateTime, &QTimer::timeout, this, &frmHBPSCaseRate::tmrServerDateTime_Timer);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmHBPSCaseRate::Timer1_Timer);
}

frmHBPSCaseRate::~frmHBPSCaseRate() = default;

void frmHBPSCaseRate::BuildLayout()
{
    for (int i = 0; i < 6; ++i) {
        auto* panel = ui::named<QLabel>(StatusBar1, QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        StatusBar1->addWidget(panel, i % 2 == 0 ? 0 : 1);
    }
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel1"))->setText(QStringLiteral("USERID"));
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel3"))->setText(QStringLiteral("BILLING DATE"));
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel5"))->setText(QStringLiteral("NOTICE DATE"));

    // The diagnosis frame: the search buttons in a column left of the grid, legend and totals below.
    auto* searchColumn = ui::named<QWidget>(fraICDDiagnosis, QStringLiteral("searchColumn"));
    searchColumn->setFixedWidth(22);
    auto* first = ui::named<QToolButton>(searchColumn, QStringLiteral("cmdICDSearch_0"));
    first->setText(QStringLiteral("..."));
    first->setEnabled(false);
    first->setVisible(false);
    cmdICDSearch.push_back(first);
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(searchColumn);
    gridRow->addWidget(mshflxICD, 1);
    for (QLabel* legend : {Label7[1], Label7[2]}) {
        legend->setAutoFillBackground(true);
        QPalette palette = legend->palette();
        palette.setColor(QPalette::Window, legend == Label7[1] ? kFirstCaseRate : kSecondCaseRate);
        legend->setPalette(palette);
    }
    // The legends and the totals' captions keep their whole text when the row is narrow.
    for (QLabel* caption : {Label7[1], Label7[2], Label12[0], Label12[1]})
        caption->setMinimumWidth(caption->sizeHint().width());
    Shape1->setFrameShape(QFrame::Box);
    auto* totals = new QGridLayout(Shape1);
    totals->addWidget(Label12[0], 0, 0);
    totals->addWidget(lblHF, 0, 1);
    totals->addWidget(Label12[1], 1, 0);
    totals->addWidget(lblPF, 1, 1);
    auto* legendRow = new QHBoxLayout;
    legendRow->addWidget(Label7[0]);
    legendRow->addWidget(Label7[1]);
    legendRow->addWidget(Label7[2]);
    legendRow->addStretch(1);
    legendRow->addWidget(lblTotalPHICLegend);
    legendRow->addWidget(Shape1);
    legendRow->addWidget(cmdCommon);
    auto* icd = new QVBoxLayout(fraICDDiagnosis);
    icd->addLayout(gridRow, 1);
    icd->addWidget(lblNote);
    icd->addLayout(legendRow);
    fraICDDiagnosis->setMinimumHeight(Px(4200));

    (new QVBoxLayout(fraOldDiagnosis))->addWidget(txtMedDiagnosis);

    auto* fees = new QGridLayout(fraGridPF);
    fees->addWidget(lblCase1, 0, 0);
    fees->addWidget(flxCaseRate1Dr, 1, 0);
    fees->addWidget(lblcase2, 2, 0);
    fees->addWidget(flxCaseRate2Dr, 3, 0);
    fees->addWidget(Label13_0, 4, 0);
    fees->addWidget(mshflxPF, 5, 0);
    auto* feeFoot = new QHBoxLayout;
    for (QLabel* role : lblRoles)
        feeFoot->addWidget(role);
    feeFoot->addStretch(1);
    feeFoot->addWidget(Label5);
    feeFoot->addWidget(cmdResetDoctors);
    fees->addLayout(feeFoot, 6, 0);
    for (QLineEdit* box : {txtEntry, txtCase1Dr, txtCase2Dr, txtOREntry})
        box->setVisible(false);

    auto* oldFees = new QVBoxLayout(fraOldPF);
    oldFees->addWidget(lblMed);
    oldFees->addWidget(txtMedicalFees);

    (new QVBoxLayout(fraNewOR))->addWidget(flxRVS);

    auto* operation = new QGridLayout(fraOperationQARV);
    operation->addWidget(lblWOperation, 0, 0);
    operation->addWidget(optWithOperation[0], 0, 1);
    operation->addWidget(optWithOperation[1], 0, 2);
    operation->addWidget(new QLabel(QStringLiteral("Operation Procedure "), fraOperationQARV), 1, 0);
    operation->addWidget(txtOperation, 1, 1, 1, 3);
    operation->addWidget(new QLabel(QStringLiteral("Operation Date"), fraOperationQARV), 2, 0);
    operation->addWidget(dtpOperation, 2, 1);
    operation->addWidget(new QLabel(QStringLiteral("Operation Time"), fraOperationQARV), 2, 2);
    operation->addWidget(dtpOperTime, 2, 3);
    txtOperation->setMaximumHeight(Px(900));

    auto* checklist = new QVBoxLayout(fraCheckList);
    checklist->addWidget(lblMessage[0]);
    checklist->addWidget(mshFlexCheckList, 1);
    auto* checkLegend = new QHBoxLayout;
    checkLegend->addWidget(lblMessage[3]);
    checkLegend->addWidget(lblMessage[1]);
    checkLegend->addWidget(lblMessage[2]);
    checklist->addLayout(checkLegend);

    auto* dcr = new QGridLayout(fraDcrInfo);
    dcr->addWidget(new QLabel(QStringLiteral("Date Ordered"), fraDcrInfo), 0, 0);
    dcr->addWidget(dtpOrder, 0, 1);
    dcr->addWidget(new QLabel(QStringLiteral("Time Ordered"), fraDcrInfo), 1, 0);
    dcr->addWidget(dtpOrderTime, 1, 1);
    dcr->addWidget(lblAuto, 1, 1); // over the time picker
    dcr->addWidget(new QLabel(QStringLiteral("Bill Up To"), fraDcrInfo), 2, 0);
    dcr->addWidget(dtpBill, 2, 1);

    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);

    auto* left = new QVBoxLayout;
    left->addWidget(fraICDDiagnosis, 3);
    left->addWidget(fraOldDiagnosis, 1);
    left->addWidget(fraNewOR, 1);
    left->addWidget(fraOperationQARV);
    auto* bottomRight = new QHBoxLayout;
    bottomRight->addWidget(fraCheckList, 1);
    auto* info = new QVBoxLayout;
    info->addWidget(fraDcrInfo);
    info->addWidget(fraRemarks, 1);
    bottomRight->addLayout(info, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraGridPF, 2);
    right->addWidget(fraOldPF, 1);
    right->addLayout(bottomRight, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdjustment);
    buttons->addStretch(1);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[2]);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblServerDateTime);
    main->addLayout(body, 1);
    main->addLayout(buttons);
    main->addWidget(StatusBar1);
    resize(1280, 720);
}

void frmHBPSCaseRate::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    SetIdNum(handOver.header.idNum);
    SetPName(handOver.header.patient);
    SetDoctorUserID(handOver.signedInUser);
    m_attendingDoctorCode = handOver.attendingDoctorCode;
    m_chart = handOver.chart;
}

void frmHBPSCaseRate::SetIdNum(const QString& value)
{
    m_idNum = text::TrimBlanks(value);
}

void frmHBPSCaseRate::SetPName(const QString& value)
{
    m_pName = text::TrimBlanks(value);
}

QString frmHBPSCaseRate::StatusPanel(int panel) const
{
    const auto* label = StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel%1").arg(panel));
    return label ? label->text() : QString();
}

bool frmHBPSCaseRate::IsQARV() const
{
    return foundation::G().HospitalClientCode == u"QARV";
}

void frmHBPSCaseRate::Trap(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmHBPSCaseRate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    Form_Load();
    // The buttons follow the rows once the grid has its place.
    QTimer::singleShot(0, this, [this] { PositionSearchButtons(); });
}

void frmHBPSCaseRate::closeEvent(QCloseEvent* event)
{
    // The description dialogs live only while shown; nothing of them outlives the window.
    tmrServerDateTime->stop();
    Timer1->stop();
    QDialog::closeEvent(event);
}

void frmHBPSCaseRate::Form_Load()
{
    m_loaded = true;
    try {
        const foundation::Globals& g = foundation::G();
        const foundation::clsParameters& p = foundation::Parameters();
        const bool qarv = IsQARV();
        db::Connection& conn = foundation::Db();
        tmrServerDateTime->start();

        // 1 to 4.
        for (int panel : {4, 6})
            StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel%1").arg(panel))->clear();
        dtpOperation->setEnabled(false);
        dtpOperTime->setEnabled(false);
        txtOperation->setEnabled(false);
        Command1[0]->setVisible(g.NursingDischargeOrderSaveButton);
        if (g.HospitalRequireFinalDiagnosis) {
            RedCaption(fraOldDiagnosis);
            RedCaption(fraICDDiagnosis);
        }
        if (g.HospitalRequireProfessionalFees) {
            RedCaption(fraOldPF);
            RedCaption(fraGridPF);
        }
        lblCase1->setText(g.HospitalMultipleDoctorsCaseRate ? QStringLiteral("Case Rate 1 Doctors:")
                                                            : QStringLiteral("Case Rate 1 Doctor:"));
        lblcase2->setText(g.HospitalMultipleDoctorsCaseRate ? QStringLiteral("Case Rate 2 Doctors:")
                                                            : QStringLiteral("Case Rate 2 Doctor:"));

        // 5. The fee and operation grids.
        if (g.NursingCaseRateDischargeOrder) {
            fraGridPF->setVisible(true);
            fraOldPF->setVisible(false);
            fraNewOR->setVisible(true);
            lblWOperation->setVisible(false);
            SetUpOperationGrid();
            SetUpFeeGrids();
            LoadFees();
            if (!qarv)
                LoadPostedProcedures();
        }

        // 6. The diagnosis grid.
        if (g.HospitalICDDischarge) {
            fraICDDiagnosis->setVisible(true);
            fraOldDiagnosis->setVisible(false);
            SetUpDiagnosisGrid();
            mshflxICD->SetRow(1);
            mshflxICD->SetCol(kDxIcd);
            Trap([&] { LoadStoredDiagnoses(conn, m_idNum, qarv, m_posted, m_rows, *this); });
            // The search buttons sit beside rows 1 to 9, which the grid has before and after the
            // posted operations are copied into it: the grid is painted once, with both.
            if (!qarv)
                Trap([&] { AddPostedProcedures(conn, m_idNum, m_posted, m_rows, *this); });
            PaintDiagnoses();
            PlaceICDSearchButtons();
            if (!qarv)
                UpdateCaseRateTotals();
            mshflxICD->SetCol(kDxIcd);
        }

        // 7. The saved notice, or a new order on the server's date.
        const bool saved = Check_Notice();
        RefreshVisitRecord();
        if (saved) {
            const QDateTime billing = VisitBillingDate();
            StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel4"))
                ->setText(billing.isValid() ? text::FormatDateTime(billing) : QString());
        } else {
            optWithOperation[1]->setChecked(true);
            dtpOperation->setEnabled(false);
            dtpOperTime->setEnabled(false);
            txtOperation->setEnabled(false);
            foundation::GetServerDate();
            const QDate d = g.ServerDateTime.date();
            const QTime t = g.ServerDateTime.time();
            const QSignalBlocker b1(dtpOrder), b2(dtpBill), b3(dtpOperation);
            for (QDateEdit* picker : {dtpOrder, dtpBill, dtpOperation})
                picker->setMinimumDate(d);
            dtpOperation->setMaximumDate(d);
            dtpOrder->setDate(d);
            dtpBill->setDate(d);
            dtpOperation->setDate(d);
            dtpOrderTime->setTime(t);
            dtpOperTime->setTime(t);
        }

        // 8, 9.
        dtpOrder->setEnabled(!g.HospitalAutoDischargeOrderTime);
        dtpOrderTime->setEnabled(!g.HospitalAutoDischargeOrderTime);
        lblAuto->setEnabled(!m_noticeExists);
        lblAuto->setVisible(!m_noticeExists);
        dtpOrderTime->setVisible(m_noticeExists);
        StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel2"))->setText(foundation::EmployeeCode());
        Timer1->start();

        // 10. The billing checklist, or the frames beside it take its place.
        if (p.HideBillingCheckList())
            fraCheckList->setVisible(false);
        else
            LoadBillingCheckList();

        // 11. One doctor list without case rates.
        if (p.HideCaseRateOptions()) {
            for (QWidget* w : std::initializer_list<QWidget*>{lblCase1,
                                                              flxCaseRate1Dr,
                                                              txtCase1Dr,
                                                              lblcase2,
                                                              flxCaseRate2Dr,
                                                              txtCase2Dr,
                                                              lblNote,
                                                              Label7[0],
                                                              Label7[1],
                                                              Label7[2],
                                                              Shape1,
                                                              lblTotalPHICLegend,
                                                              Label12[0],
                                                              Label12[1],
                                                              lblHF,
                                                              lblPF,
                                                              Label5})
                w->setVisible(false);
            fraOperationQARV->setVisible(true);
            lblWOperation->setVisible(true);
            fraICDDiagnosis->setMinimumHeight(Px(3330));
            fraICDDiagnosis->setMaximumHeight(Px(3330));
            Label13_0->setText(QStringLiteral("Doctors"));
            if (p.ShowDoctorRoles())
                LoadDoctorRoles();
        }

        // 12. The doctor's view, for a doctor who signed in for this opening.
        if (p.HBPSDoctorAccess()) {
            if (IsDoctorUser(conn, m_doctorUserId)) {
                m_doctorAccess = true;
                Command1[1]->setVisible(false);
                cmdRevoke->setVisible(false);
                mshflxPF->setEnabled(false);
                txtRemarks->setReadOnly(true);
                fraDcrInfo->setEnabled(false);
                cmdResetDoctors->setVisible(false);
                fraICDDiagnosis->setEnabled(true);
            } else {
                fraICDDiagnosis->setEnabled(false);
                m_doctorAccess = false;
            }
        }

        // 13.
        cmdAdjustment->setVisible(p.AdjustmentSlip());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmHBPSCaseRate::SetUpOperationGrid()
{
    flxRVS->Clear();
    flxRVS->SetFixedCols(0);
    flxRVS->SetCols(7);
    flxRVS->SetRows(2);
    const int widths[] = {1000, 4000, 1000, 1300, 1200, 1500, 4000};
    const char* const headers[] = {
        "RVS Code", "Description", "RUV Points", "Operation Date", "Hospital Fee", "Professional Fee", "Case Rate"};
    for (int c = 0; c < 7; ++c) {
        flxRVS->SetColWidth(c, widths[c]);
        flxRVS->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    // Until procedures are read, the one empty row of the layout.
    m_posted.assign(1, PostedProcedure{});
}

void frmHBPSCaseRate::SetUpFeeGrids()
{
    SetUpFeeGrid(mshflxPF, 4);
    SetUpFeeGrid(flxCaseRate1Dr, 3);
    SetUpFeeGrid(flxCaseRate2Dr, 3);
}

ui::FlexGrid* frmHBPSCaseRate::GridOf(FeeGrid grid) const
{
    switch (grid) {
    case FeeGrid::Case1: return flxCaseRate1Dr;
    case FeeGrid::Case2: return flxCaseRate2Dr;
    case FeeGrid::Other: break;
    }
    return mshflxPF;
}

void frmHBPSCaseRate::ShowFeeGrid(FeeGrid grid)
{
    ui::FlexGrid* flex = GridOf(grid);
    const auto& rows = m_fees.Rows(grid);
    flex->SetRows(static_cast<int>(rows.size()));
    for (int r = 1; r < flex->Rows(); ++r) {
        const FeeRow& row = rows[static_cast<std::size_t>(r)];
        flex->SetTextMatrix(r, 0, row.code);
        flex->SetTextMatrix(r, 1, row.name);
        flex->SetTextMatrix(r, 2, row.amount);
        if (flex->Cols() > 3)
            flex->SetTextMatrix(r, 3, row.role);
        const QColor role(static_cast<int>(row.roleColor & 0xFF), static_cast<int>((row.roleColor >> 8) & 0xFF),
                          static_cast<int>((row.roleColor >> 16) & 0xFF));
        flex->SetRowForeColor(r, row.roleColor >= 0 ? role : row.attending ? kPackageBlue : kBlack);
    }
}

QLineEdit* frmHBPSCaseRate::BoxOf(FeeGrid grid) const
{
    switch (grid) {
    case FeeGrid::Case1: return txtCase1Dr;
    case FeeGrid::Case2: return txtCase2Dr;
    case FeeGrid::Other: break;
    }
    return txtEntry;
}

void frmHBPSCaseRate::SetFeeCell(FeeGrid grid, int row, int col, const QString& text)
{
    FeeRow& r = m_fees.Rows(grid).at(static_cast<std::size_t>(row));
    (col == 0 ? r.code : col == 1 ? r.name : col == 2 ? r.amount : r.role) = text;
    GridOf(grid)->SetTextMatrix(row, col, text);
}

void frmHBPSCaseRate::PlaceFeeBox(FeeGrid grid, int col, int row)
{
    ui::FlexGrid* flex = GridOf(grid);
    QLineEdit* box = BoxOf(grid);
    QRect cell = flex->CellRect(row, col);
    cell.translate(flex->frameWidth(), flex->frameWidth());
    box->setGeometry(cell);
    box->setVisible(true);
    box->raise();
    box->setText(flex->TextMatrix(row, col));
}

void frmHBPSCaseRate::flxDx_Click(FeeGrid grid)
{
    for (FeeGrid other : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2})
        if (other != grid)
            BoxOf(other)->hide();
    ui::FlexGrid* flex = GridOf(grid);
    QLineEdit* box = BoxOf(grid);
    const int row = flex->Row();
    const int col = flex->Col();
    if (row < 1)
        return;
    if ((col == 1 && flex->TextMatrix(row, 0) != u"0") || (col == 2 && flex->TextMatrix(row, 1).trimmed().isEmpty())
        || col > 2) {
        box->hide();
        return;
    }
    PlaceFeeBox(grid, col, row);
    box->setFocus();
    box->end(false);
}

void frmHBPSCaseRate::MirrorFeeEntry(FeeGrid grid)
{
    ui::FlexGrid* flex = GridOf(grid);
    QLineEdit* box = BoxOf(grid);
    const int row = flex->Row();
    const int col = flex->Col();
    if (row < 1 || row >= flex->Rows())
        return;
    if (col == 2 && !box->text().isEmpty()) {
        // Digits only; shown with thousands separators while typed.
        QString digits = box->text();
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        box->setText(FormatFeeEntry(digits));
    }
    if (col > 0) {
        SetFeeCell(grid, row, col, box->text());
    } else if (flex->TextMatrix(row, 0) != box->text()) {
        for (int c = 0; c <= 2; ++c)
            SetFeeCell(grid, row, c, QString());
    }
    box->end(false);
}

void frmHBPSCaseRate::CompleteFeeEntry(int keyCode, FeeGrid kind)
{
    if (keyCode != 13)
        return;
    ui::FlexGrid* flex = GridOf(kind);
    QLineEdit* box = BoxOf(kind);
    const int row = flex->Row();
    const int col = flex->Col();
    if (row < 1 || row >= flex->Rows())
        return;
    const foundation::Globals& g = foundation::G();
    if (col == 0) {
        const QString typed = box->text();
        if (typed == u"0") {
            SetFeeCell(kind, row, 0, typed);
            PlaceFeeBox(kind, 1, row);
            flex->SetCol(1);
            box->setFocus();
            return;
        }
        auto& search = components::CodeSearch();
        if (!search.SearchListing(typed.trimmed(), components::CodeSearchDoctor)) {
            for (int c = 0; c <= 2; ++c)
                SetFeeCell(kind, row, c, QString());
            Tell(QStringLiteral("You have entered an invalid doctor code."));
            if (flex->isEnabled())
                flex->setFocus();
            return;
        }
        const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
        if (m_fees.IsDoctorListed(doctor.ResultCode, row, kind)) {
            Tell(QStringLiteral("Name of doctor already exists. Please double-check the list."));
            return;
        }
        FeeRow& r = m_fees.Rows(kind).at(static_cast<std::size_t>(row));
        r.attending = doctor.ResultCode == m_attendingDoctorCode;
        if (r.attending && kind == FeeGrid::Other)
            SetFeeCell(kind, row, 3, QStringLiteral("PHYSICIAN"));
        flex->SetRowForeColor(row, r.attending ? kPackageBlue : kBlack);
        if (!r.attending && kind == FeeGrid::Other && IsQARV()) {
            // The doctor's usual PhilHealth role, and its colour.
            db::Connection& conn = foundation::Db();
            const QString role = GetRoleName(conn, GetDoctorPHICRole(conn, doctor.ResultCode));
            ColorizeDx(role);
            SetFeeCell(kind, row, 3, role);
        }
        SetFeeCell(kind, row, 0, doctor.ResultCode);
        SetFeeCell(kind, row, 1,
                   doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed() + u' '
                       + doctor.MiddleName.trimmed());
        PlaceFeeBox(kind, 2, row);
        flex->SetCol(2);
        if (box->isEnabled())
            box->setFocus();
        return;
    }
    if (col == 2 && kind != FeeGrid::Other && !g.HospitalMultipleDoctorsCaseRate) {
        const qint64 minimum = kind == FeeGrid::Case1 ? m_caseRate1PF : m_caseRate2PF;
        if (m_fees.ComputeTotalPF(kind) < minimum) {
            Tell(QStringLiteral("The total amount for 'Case Rate %1 Doctor' must not be less than %2.")
                     .arg(kind == FeeGrid::Case1 ? 1 : 2)
                     .arg(FormatFee(QString::number(minimum))));
            SetFeeCell(kind, row, 2, QString());
            return;
        }
    }
    SetFeeCell(kind, row, col, col == 2 ? FormatFeeEntry(box->text()) : box->text());
    if (kind != FeeGrid::Other && !g.HospitalMultipleDoctorsCaseRate) {
        box->hide();
        return;
    }
    if (col == 2) {
        if (row == flex->Rows() - 1) {
            m_fees.Rows(kind).emplace_back();
            flex->SetRows(flex->Rows() + 1);
        }
        flex->SetRow(row + 1);
        flex->SetCol(0);
        PlaceFeeBox(kind, 0, row + 1);
        if (box->isEnabled())
            box->setFocus();
    } else {
        flex->SetCol(col + 1);
        PlaceFeeBox(kind, col + 1, row);
    }
}

void frmHBPSCaseRate::LoadFees()
{
    const foundation::clsParameters& p = foundation::Parameters();
    FeeLoadOptions o;
    o.idNum = m_idNum;
    o.attendingCode = m_attendingDoctorCode;
    o.hideCaseRateOptions = p.HideCaseRateOptions();
    o.has3rd4thDxFields = p.Has3rd4thDxFields();
    o.moreThan5Doctors = p.HBPSMoreThan5Dr();
    o.qarv = IsQARV();
    o.showDoctorRoles = p.ShowDoctorRoles();
    try {
        LoadProfessionalFees(foundation::Db(), o, m_fees);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    for (FeeGrid g : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2})
        ShowFeeGrid(g);
}

void frmHBPSCaseRate::cmdResetDoctors_Click()
{
    if (!foundation::G().NursingCaseRateDischargeOrder)
        return;
    // An order the window can no longer send ("P", "F", "R") keeps its fees, as every other edit does.
    if (!Command1[1]->isEnabled()) {
        Tell(kNoLongerAllowed);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Previous changes on list of professional fees will be deleted."),
                   ui::vbQuestion | ui::vbYesNo, QStringLiteral("Confirmation")) != ui::vbYes)
        return;
    try {
        ResetProfessionalFees(foundation::Db(), m_idNum, foundation::EmployeeCode(), foundation::G().StationID);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return;
    }
    m_fees.Clear(FeeGrid::Other);
    txtEntry->setVisible(false);
    LoadFees();
    Tell(QStringLiteral("Successfully reset list of professional fees."));
}

void frmHBPSCaseRate::LoadPostedProcedures()
{
    try {
        std::vector<PostedProcedure> posted = ReadPostedProcedures(foundation::Db(), m_idNum);
        if (posted.empty())
            return; // the empty layout stays
        m_posted = std::move(posted);
        flxRVS->SetRows(static_cast<int>(m_posted.size()) + 1);
        for (int i = 0; i < static_cast<int>(m_posted.size()); ++i) {
            const PostedProcedure& p = m_posted[static_cast<size_t>(i)];
            const QString cells[] = {
                p.code, p.description, p.ruv, p.operationDate, p.hospitalFee, p.profFee, p.caseRate};
            for (int c = 0; c < 7; ++c)
                flxRVS->SetTextMatrix(i + 1, c, cells[c]);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmHBPSCaseRate::SetUpDiagnosisGrid()
{
    const bool qarv = IsQARV();
    const bool searchRvs = foundation::Parameters().HBPSSearchRVS();
    mshflxICD->SetFixedCols(0);
    mshflxICD->SetCols(kDxCols);
    mshflxICD->SetRows(3);
    m_rows = DiagnosisRows();
    const int widths[] = {0, 1000, 1000, 4300, 1000, 4000, 1000, 1000, 2000};
    const char* const headers[] = {"",
                                   "ICD",
                                   "RVS Code",
                                   "Description/Diagnosis",
                                   "RUV Pts.",
                                   "Case Rate/Subgroup",
                                   "Hosp. Fee",
                                   "Prof. Fee",
                                   "Operation Date"};
    for (int c = 0; c < kDxCols; ++c) {
        mshflxICD->SetColWidth(c, widths[c]);
        mshflxICD->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    if (qarv) {
        for (int c = kDxPackage; c < kDxCols; ++c)
            mshflxICD->SetColWidth(c, 0);
        mshflxICD->SetColWidth(kDxDescription, 5750);
        mshflxICD->SetColWidth(kDxRuv, 5750);
        if (searchRvs) {
            mshflxICD->SetTextMatrix(0, kDxDescription, QStringLiteral("ICD Description"));
            mshflxICD->SetTextMatrix(0, kDxRuv, QStringLiteral("RVS Description"));
        } else {
            mshflxICD->SetColWidth(kDxRvs, 0);
        }
    }
}

void frmHBPSCaseRate::PaintDiagnoses()
{
    const int current = mshflxICD->Row();
    mshflxICD->SetRedraw(false);
    mshflxICD->SetRows(m_rows.Rows());
    for (int r = 1; r < m_rows.Rows(); ++r) {
        for (int c = 0; c < kDxCols; ++c)
            mshflxICD->SetTextMatrix(r, c, m_rows.Cell(r, c));
        const CaseTag tag = m_rows.Tag(r);
        mshflxICD->SetRowColors(r,
                                0,
                                kBlack,
                                tag == CaseTag::First    ? kFirstCaseRate
                                : tag == CaseTag::Second ? kSecondCaseRate
                                                         : kUntagged);
        const QString package = m_rows.Cell(r, kDxPackage);
        const bool named = !package.isEmpty() && package.compare(kNoCaseRate, Qt::CaseInsensitive) != 0;
        mshflxICD->SetCellForeColor(r, kDxPackage, named ? kPackageBlue : kRed);
    }
    mshflxICD->SetRedraw(true);
    if (current >= 1 && current < mshflxICD->Rows())
        mshflxICD->SetRow(current);
}

void frmHBPSCaseRate::UpdateCaseRateTotals()
{
    const CaseRateTotals totals = ComputeCaseRateTotals(m_rows);
    m_caseRate1PF = totals.caseRate1PF;
    m_caseRate2PF = totals.caseRate2PF;
    lblHF->setText(FormatFee(text::NumberText(totals.hospitalFee)));
    lblPF->setText(FormatFee(text::NumberText(totals.profFee)));
}

void frmHBPSCaseRate::PlaceICDSearchButtons()
{
    auto* column = cmdICDSearch.front()->parentWidget();
    for (int r = 1; r < mshflxICD->Rows() && r <= kSearchButtons; ++r) {
        if (static_cast<int>(cmdICDSearch.size()) < r) {
            auto* button = ui::named<QToolButton>(column, QStringLiteral("cmdICDSearch_%1").arg(r - 1));
            button->setText(QStringLiteral("..."));
            cmdICDSearch.push_back(button);
        }
        QToolButton* button = cmdICDSearch[static_cast<size_t>(r - 1)];
        button->setVisible(true);
        button->setEnabled(true);
        button->raise();
        const int index = r - 1;
        button->disconnect(this);
        connect(
            button, &QToolButton::clicked, this, [this, index] { Trap([this, index] { cmdICDSearch_Click(index); }); });
    }
    PositionSearchButtons();
}

void frmHBPSCaseRate::PositionSearchButtons()
{
    QWidget* column = cmdICDSearch.front()->parentWidget();
    const QPoint gridTop =
        mshflxICD->mapTo(fraICDDiagnosis, QPoint(0, 0)) - column->mapTo(fraICDDiagnosis, QPoint(0, 0));
    const int firstTop = mshflxICD->CellRect(1, kDxIcd).top();
    for (size_t i = 0; i < cmdICDSearch.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const int height = std::max(Px(mshflxICD->RowHeight(r)), 12);
        // Placed beside rows 1 to 9 as the grid opens; a scroll leaves them where they are.
        const int top = gridTop.y() + mshflxICD->frameWidth() + firstTop - mshflxICD->CellRect(1, kDxIcd).top() +
                        Px(mshflxICD->RowPos(r)) + Px(25);
        cmdICDSearch[i]->setGeometry(0, top, column->width(), height);
    }
}

void frmHBPSCaseRate::cmdICDSearch_Click(int index)
{
    if (!Command1[1]->isEnabled()) {
        Tell(kNoLongerAllowed);
        return;
    }
    mshflxICD->SetCol(kDxIcd);
    const int row = mshflxICD->TopRow() + index;
    if (row >= mshflxICD->Rows())
        return;
    mshflxICD->SetRow(row);
    txtDiagEntry->clear();
    txtDiagEntry->setVisible(false);
    txtDiagEntry_KeyDown(13);
    mshflxICD->SetCol(kDxDescription);
}

void frmHBPSCaseRate::mshflxICD_Click()
{
    if (!Command1[1]->isEnabled()) {
        Tell(kNoLongerAllowed);
        return;
    }
    const int row = mshflxICD->Row();
    const int col = mshflxICD->Col();
    const bool editable = col == kDxIcd || (col == kDxRvs && foundation::Parameters().HBPSSearchRVS());
    if (row >= 1 && editable) {
        PlaceDiagnosisEntryBox(col, row);
        txtDiagEntry->setFocus();
        txtDiagEntry->end(false);
    } else {
        HideDiagnosisEntry();
    }
}

void frmHBPSCaseRate::PlaceDiagnosisEntryBox(int col, int row)
{
    QRect cell = mshflxICD->CellRect(row, col);
    cell.translate(mshflxICD->frameWidth(), mshflxICD->frameWidth());
    cell.setWidth(std::max(cell.width(), Px(1000)));
    txtDiagEntry->setGeometry(cell);
    txtDiagEntry->setVisible(true);
    txtDiagEntry->raise();
    txtDiagEntry->setText(m_rows.Cell(row, col));
}

void frmHBPSCaseRate::HideDiagnosisEntry()
{
    txtDiagEntry->setVisible(false);
}

void frmHBPSCaseRate::txtDiagEntry_KeyUp()
{
    try {
        const int row = mshflxICD->Row();
        const int col = mshflxICD->Col();
        if (row < 1 || row >= m_rows.Rows() || (col != kDxIcd && col != kDxRvs))
            return;
        if (m_rows.Cell(row, col) == txtDiagEntry->text())
            return;
        const bool qarv = IsQARV();
        ClearEditedDiagnosisCell(foundation::Db(), m_rows, row, col, qarv, *this);
        if (!qarv)
            UpdateCaseRateTotals();
        PaintDiagnoses();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmHBPSCaseRate::txtDiagEntry_KeyDown(int keyCode)
{
    if (m_inKeyDown)
        return;
    m_inKeyDown = true;
    // No second edit can start from the grid while this one runs.
    mshflxICD->setEnabled(false);
    try {
        if (keyCode == 13) {
            const QString key = txtDiagEntry->text();
            const int row = mshflxICD->Row();
            if (!key.isEmpty() && key.size() < 3)
                ShowCustomMessage(QStringLiteral("Please enter at least three characters for the search keyword."));
            else if (mshflxICD->Col() == kDxIcd)
                EnterICDCode(row);
            else if (mshflxICD->Col() == kDxRvs && foundation::Parameters().HBPSSearchRVS())
                EnterRVSCode(row);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    PaintDiagnoses();
    mshflxICD->setEnabled(true);
    m_inKeyDown = false;
}

void frmHBPSCaseRate::EnterICDCode(int row)
{
    db::Connection& conn = foundation::Db();
    const bool qarv = IsQARV();
    components::ICDCodeSearch& search = ICDSearch();
    if (!search.SearchICD(txtDiagEntry->text(), true, true))
        return;
    const QString code = text::TrimBlanks(search.clsICD.ICDCode);
    if (m_rows.CodeInOtherRow(kDxIcd, code, row)) {
        ShowCustomMessage(code.toUpper() + QStringLiteral(" is already selected. Please double-check the code."));
        return;
    }
    blnCanceled = false;
    const QString caseRateText = text::TrimBlanks(GetICDCaseRateDescription(conn, code));
    const QString package = GetICDPackageID(conn, code);
    const bool withOperation = !m_rows.Cell(row, kDxRvs).isEmpty();
    const int descriptionCol = withOperation && !qarv ? kDxIcdText : kDxDescription;
    if (!package.isEmpty()) {
        if (FillPossibleDescriptions(conn, caseRateText, code).choice) {
            frmSpecificDiagnosis dialog(this);
            dialog.txtICD->setText(code);
            dialog.SplitDiagnosis(caseRateText, code);
            ui::ShowModal(&dialog);
            if (dialog.Accepted()) {
                if (!withOperation || qarv)
                    m_rows.SetCell(row, kDxDescription, dialog.Final());
                m_rows.SetCell(row, kDxIcdText, dialog.Final());
            }
            if (dialog.Canceled())
                blnCanceled = true;
        } else {
            m_rows.SetCell(row, descriptionCol, caseRateText);
        }
    } else {
        m_rows.SetCell(row, descriptionCol, text::TrimBlanks(GetICDDescription(conn, code)));
    }
    if (blnCanceled)
        return;
    if (!qarv && !withOperation) {
        DropTag(m_rows, row, *this);
        if (!package.isEmpty()) {
            if (m_rows.Cell(row, kDxDescription).isEmpty())
                return; // no description chosen: the code is not taken
            m_rows.SetCell(row, kDxPackage, GetCaseRatePackageName(conn, package));
            m_rows.SetCell(row, kDxHospFee, FormatFee(GetCaseRateHospitalFee(conn, package, 1)));
            m_rows.SetCell(row, kDxProfFee, FormatFee(GetCaseRateProfFee(conn, package, 1)));
        } else {
            m_rows.SetCell(row, kDxPackage, kNoCaseRate);
            m_rows.SetCell(row, kDxHospFee, QString());
            m_rows.SetCell(row, kDxProfFee, QString());
        }
    }
    m_rows.SetCell(row, kDxIcd, code);
    GrowAfterEntry(row);
    HideDiagnosisEntry();
    mshflxICD->SetCol(kDxDescription);
    if (!qarv)
        UpdateCaseRateTotals();
}

void frmHBPSCaseRate::EnterRVSCode(int row)
{
    db::Connection& conn = foundation::Db();
    const QString typed = txtDiagEntry->text();
    if (!GetRVSDescription(conn, typed).isEmpty()) {
        m_rows.SetCell(row, kDxRvs, typed);
        m_rows.SetCell(row, kDxRuv, GetRVSDescription(conn, typed));
        if (!m_rows.Cell(row, kDxRuv).isEmpty()) {
            HideDiagnosisEntry();
            mshflxICD->SetCol(kDxDescription);
        }
    } else {
        const RVSPick pick = PickRVS(typed, this);
        m_rows.SetCell(row, kDxRvs, pick.code);
        m_rows.SetCell(row, kDxRuv, pick.description);
        if (!pick.code.isEmpty()) {
            HideDiagnosisEntry();
            mshflxICD->SetCol(kDxDescription);
        }
    }
    const QString code = m_rows.Cell(row, kDxRvs);
    if (m_rows.CodeInOtherRow(kDxRvs, code, row)) {
        ShowCustomMessage(code.toUpper() + QStringLiteral(" already exists. Please double-check the code."));
        m_rows.SetCell(row, kDxRvs, QString());
        m_rows.SetCell(row, kDxRuv, QString());
        return;
    }
    if (row == m_rows.Rows() - 1)
        GrowAfterEntry(row);
}

void frmHBPSCaseRate::GrowAfterEntry(int row)
{
    // The row just filled stays where it is, whatever the grid's length.
    if (row != m_rows.Rows() - 1)
        return;
    m_rows.AddRow();
    PaintDiagnoses();
    if (m_rows.Rows() > 10)
        mshflxICD->SetTopRow(m_rows.Rows() - 8);
}

void frmHBPSCaseRate::ShowRowMenu(int row, const std::function<QAction*(QMenu*)>& choose)
{
    try {
        HideDiagnosisEntry();
        mshflxICD->setFocus();
        if (row < 1 || row >= m_rows.Rows())
            return;
        mshflxICD->SetRow(row);
        if (!Command1[1]->isEnabled()) {
            Tell(kNoLongerAllowed);
            return;
        }
        const bool qarv = IsQARV();
        const bool described =
            !m_rows.Cell(row, kDxDescription).isEmpty() || (qarv && !m_rows.Cell(row, kDxRuv).isEmpty());
        if (!described)
            return;
        const QString package = m_rows.Cell(row, kDxPackage);
        const bool tagging = !foundation::Parameters().HideCaseRateOptions() && !package.isEmpty() &&
                             package.compare(kNoCaseRate, Qt::CaseInsensitive) != 0;
        const auto action = [this](const char* name) { return mnuPop->findChild<QAction*>(QString::fromLatin1(name)); };
        action("mnuCase1")->setVisible(tagging);
        action("mnuCase2")->setVisible(tagging);
        action("mnuEdit")->setVisible(!m_rows.Cell(row, kDxIcd).isEmpty());
        action("mnuEditRVS")->setVisible(!m_rows.Cell(row, kDxRvs).isEmpty());
        action("mnuUntag")->setVisible(m_rows.Tag(row) != CaseTag::None);
        QAction* chosen = nullptr;
        if (choose) {
            chosen = choose(mnuPop);
        } else {
            const QRect cell = mshflxICD->CellRect(row, kDxDescription);
            chosen = mnuPop->exec(mshflxICD->viewport()->mapToGlobal(cell.center()));
        }
        for (QLineEdit* box : {txtEntry, txtCase1Dr, txtCase2Dr})
            box->setVisible(false);
        db::Connection& conn = foundation::Db();
        const QString name = chosen && chosen->isVisible() ? chosen->objectName() : QString();
        if (name == u"mnuCase1") {
            TagFirst(conn, m_rows, row, *this);
        } else if (name == u"mnuCase2") {
            const QString refusal = TagSecond(conn, m_rows, row, *this);
            if (!refusal.isEmpty())
                ShowCustomMessage(refusal);
        } else if (name == u"mnuUntag") {
            Untag(conn, m_rows, row, *this);
        } else if (name == u"mnuEdit") {
            EditICDDescription(row);
        } else if (name == u"mnuEditRVS") {
            EditRVSDescription(row);
        }
        if (name != u"mnuEditRVS") {
            mshflxICD->SetCol(kDxIcd);
            if (name != u"mnuEdit")
                UpdateCaseRateTotals();
        }
        PaintDiagnoses();
        mshflxICD->setVisible(true);
    } catch (const std::exception& e) {
        PaintDiagnoses();
        foundation::ShowErrorBox(e);
    }
}

void frmHBPSCaseRate::EditICDDescription(int row)
{
    db::Connection& conn = foundation::Db();
    const bool qarv = IsQARV();
    const bool withOperation = !m_rows.Cell(row, kDxRvs).isEmpty();
    const QString code = text::TrimBlanks(m_rows.Cell(row, kDxIcd));
    frmSpecificDiagnosis dialog(this);
    dialog.txtICD->setText(code);
    dialog.txtFinal->setText(text::TrimBlanks(m_rows.Cell(row, withOperation && !qarv ? kDxIcdText : kDxDescription)));
    if (!GetICDPackageID(conn, code).isEmpty())
        dialog.SplitDiagnosis(text::TrimBlanks(GetICDCaseRateDescription(conn, code)), code);
    else
        dialog.SetDiagnosis(text::TrimBlanks(GetICDDescription(conn, code)));
    ui::ShowModal(&dialog);
    if (dialog.Accepted()) {
        if (!withOperation || qarv)
            m_rows.SetCell(row, kDxDescription, dialog.Final());
        m_rows.SetCell(row, kDxIcdText, dialog.Final());
    }
    if (dialog.Canceled())
        blnCanceled = true;
}

void frmHBPSCaseRate::EditRVSDescription(int row)
{
    const bool qarv = IsQARV();
    const QString code = text::TrimBlanks(m_rows.Cell(row, kDxRvs));
    const int column = qarv ? kDxRuv : kDxDescription;
    frmSpecificProcedure dialog(this);
    dialog.txtRVS->setText(code);
    dialog.txtOriginalProcedure->setText(GetRVSDescription(foundation::Db(), code));
    dialog.txtProcedure->setText(text::TrimBlanks(m_rows.Cell(row, column)));
    dialog.txtProcedure->end(false);
    ui::ShowModal(&dialog);
    if (dialog.Accepted())
        m_rows.SetCell(row, column, dialog.Final());
    if (dialog.Canceled())
        blnCanceled = true;
}

void frmHBPSCaseRate::SetCase1Caption(const QString& caption)
{
    lblCase1->setText(caption);
}

void frmHBPSCaseRate::SetCase2Enabled(bool enabled)
{
    flxCaseRate2Dr->setEnabled(enabled);
}

void frmHBPSCaseRate::ClearCase1Amounts(bool allRows)
{
    const int last = allRows ? flxCaseRate1Dr->Rows() - 1 : std::min(1, flxCaseRate1Dr->Rows() - 1);
    for (int r = 1; r <= last; ++r)
        flxCaseRate1Dr->SetTextMatrix(r, 2, QString());
}

void frmHBPSCaseRate::ClearCase2Amounts(bool allRows)
{
    const int last = allRows ? flxCaseRate2Dr->Rows() - 1 : std::min(1, flxCaseRate2Dr->Rows() - 1);
    for (int r = 1; r <= last; ++r)
        flxCaseRate2Dr->SetTextMatrix(r, 2, QString());
}

void frmHBPSCaseRate::ClearCase2FirstDoctor()
{
    if (flxCaseRate2Dr->Rows() > 1) {
        flxCaseRate2Dr->SetTextMatrix(1, 0, QString());
        flxCaseRate2Dr->SetTextMatrix(1, 1, QString());
    }
}

bool frmHBPSCaseRate::Check_Notice()
{
    m_doctorCanAmend = false;
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {m_idNum});
    if (rs.IsEmpty()) {
        m_noticeExists = false;
        return false;
    }
    const QString s = text::TrimBlanks(rs.Text(QStringLiteral("RecordStatus")));
    const bool xev = foundation::G().HospitalClientCode == u"XEV";
    if (s == u"P" || s == u"F") {
        Command1[0]->setEnabled(xev);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(s == u"F");
    } else if (s == u"R") {
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
    } else {
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(true);
    }
    if (foundation::Parameters().HBPSDoctorAccess() && s == u"F") {
        if (IsDoctorUser(foundation::Db(), m_doctorUserId)) {
            m_doctorAccess = true;
            if (!HasPassedHBPSTimeLimit(foundation::Db(), m_idNum)) {
                Command1[0]->setEnabled(true);
                Command1[1]->setEnabled(true);
                m_doctorCanAmend = true;
            }
        } else {
            m_doctorAccess = false;
        }
    }
    // A saved order shows its dates with no limits until the first change.
    const QSignalBlocker b1(dtpOrder), b2(dtpBill), b3(dtpOperation);
    for (QDateEdit* picker : {dtpOrder, dtpBill, dtpOperation})
        picker->clearMinimumDate(), picker->clearMaximumDate();
    const QDateTime billUpTo = Stored(rs, QStringLiteral("BillUpTo"));
    if (billUpTo.isValid())
        dtpBill->setDate(billUpTo.date());
    const QDateTime operation = Stored(rs, QStringLiteral("OperationDate"));
    if (!operation.isValid()) {
        optWithOperation[0]->setChecked(false);
        optWithOperation[1]->setChecked(true);
        SetOperationEntered(false);
    } else {
        const QString procedures = rs.Text(QStringLiteral("Procedures"));
        const bool entered = !(procedures.isEmpty() || procedures.toUpper() == u"NONE");
        optWithOperation[entered ? 0 : 1]->setChecked(true);
        SetOperationEntered(entered);
        dtpOperation->setDate(operation.date());
        dtpOperTime->setTime(operation.time());
        txtOperation->setPlainText(procedures);
    }
    const QDateTime ordered = Stored(rs, QStringLiteral("OrderedDate"));
    if (ordered.isValid()) {
        dtpOrder->setDate(ordered.date());
        dtpOrderTime->setTime(ordered.time());
    }
    txtMedicalFees->setPlainText(rs.Text(QStringLiteral("MedicalFees")));
    txtRemarks->setPlainText(rs.Text(QStringLiteral("Remarks")));
    txtMedDiagnosis->setPlainText(rs.Text(QStringLiteral("FinalDiagnosis")));
    const QDateTime noticed = Stored(rs, QStringLiteral("Noticedate"));
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel6"))
        ->setText((s == u"P" || s == u"F") && noticed.isValid() ? text::FormatDateTime(noticed) : QString());
    QVariant status = rs.Value(QStringLiteral("RecordStatus"));
    m_noticeStatus = foundation::NullToBlank(status);
    m_noticeExists = true;
    return true;
}

void frmHBPSCaseRate::SetOperationEntered(bool entered)
{
    txtOperation->setEnabled(entered);
    dtpOperation->setEnabled(entered);
    dtpOperTime->setEnabled(entered);
    SetBackColor(txtOperation, entered ? palette().color(QPalette::Window) : palette().color(QPalette::Button));
}

void frmHBPSCaseRate::optWithOperation_Click(int index)
{
    Trap([this, index] {
        const QSignalBlocker block(dtpOperation);
        const QDate admitted = AdmissionDate();
        if (admitted.isValid())
            dtpOperation->setMinimumDate(admitted);
        dtpOperation->setMaximumDate(foundation::G().ServerDateTime.date());
        const bool yes = index == 0;
        dtpOperation->setEnabled(yes);
        dtpOperTime->setEnabled(yes);
        txtOperation->setEnabled(yes);
        SetBackColor(txtOperation, yes ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xE0, 0xE0, 0xE0));
    });
}

void frmHBPSCaseRate::RefreshVisitRecord()
{
    components::clsPatientSearch& search = components::PatientSearch();
    // The window's own visit, whatever the search held before (an earlier patient's record).
    if (foundation::IsOutPatientVisit(m_idNum)) {
        components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
        if (text::TrimBlanks(visit.IdNumber) == m_idNum)
            visit.Refresh();
        else
            visit.OpenOutPatient(m_idNum);
    } else if (text::TrimBlanks(search.Admission().IdNumber) == m_idNum) {
        search.Admission().Refresh();
    } else {
        search.ValidateAdmission(m_idNum);
    }
}

QDateTime frmHBPSCaseRate::VisitBillingDate() const
{
    components::clsPatientSearch& search = components::PatientSearch();
    return foundation::IsOutPatientVisit(m_idNum) ? search.PatientClass().clsOutPatient().BillingDate
                                                  : search.Admission().BillingDate;
}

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
    if (!m_loaded)
        return;
    Trap([this, picker] {
        const QSignalBlocker block(picker);
        const QDate admitted = AdmissionDate();
        if (admitted.isValid())
            picker->setMinimumDate(admitted);
        if (picker == dtpBill)
            picker->clearMaximumDate();
        else
            picker->setMaximumDate(foundation::G().ServerDateTime.date());
    });
}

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
        m_clockFailing = true;
        foundation::ShowErrorBox(e);
    }
}

void frmHBPSCaseRate::Timer1_Timer()
{
    if (m_noticeStatus != u"Y")
        return;
    Timer1->stop();
    ui::MsgBox(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."),
               ui::vbInformation,
               QStringLiteral("Notification"));
    close();
}

void frmHBPSCaseRate::Form_KeyDown(int key)
{
    m_allowLessThanOneDay = false;
    if (key != Qt::Key_F2 || !foundation::G().NursingPhilHealthOneDay)
        return;
    // Only for an order that may still be sent: a closed order is not sent again.
    if (!Command1[1]->isEnabled() || Command1[1]->isHidden())
        return;
    const QString userId = foundation::SignInForCommand(this);
    m_allowLessThanOneDay = !userId.isEmpty();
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
    const int answer = ui::MsgBox(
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
    Command1_Click(1);
}

bool frmHBPSCaseRate::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QDialog::eventFilter(watched, event);
    if (type == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && widget == mshflxICD->viewport()) {
            ShowRowMenu(mshflxICD->rowAt(mouse->position().toPoint().y()));
            return true;
        }
        if (mouse->button() == Qt::RightButton && widget == mshflxPF->viewport() && m_rolesLoaded) {
            // The doctors' role menu over the row clicked.
            const int row = mshflxPF->rowAt(mouse->position().toPoint().y());
            if (row >= 1) {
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
        mnuDocClass->exec(mshflxPF->viewport()->mapToGlobal(cell.center()));
        return true;
    }
    Trap([this, key] { Form_KeyDown(key->key()); });
    return key->key() == Qt::Key_F2 && foundation::G().NursingPhilHealthOneDay;
}

} // namespace discharge
