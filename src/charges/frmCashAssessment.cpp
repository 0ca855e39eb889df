#include "charges/frmCashAssessment.h"

#include "charges/AssessmentSlips.h"
#include "charges/ChargeEntry.h"
#include "charges/ChargeGrid.h"
#include "chart/ChartHeader.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/PatientChecks.h"
#include "foundation/ProfileGrids.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/TextWidth.h"
#include "ui/TickMarks.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace charges {

using foundation::G;
using foundation::Parameters;
using ui::EntryGrid;

namespace {

const QString kCashNote = QStringLiteral("Notification");
const QString kCashConfirm = QStringLiteral("Confirmation");
const QString& kUnticked = ui::UntickedBox;
const QString& kTicked = ui::TickedBox;

bool CashAskYes(const QString& text, int icon = ui::vbQuestion)
{
    return ui::MsgBox(text, icon | ui::vbYesNo, kCashConfirm) == ui::vbYes;
}

} // namespace

frmCashAssessment::frmCashAssessment(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(QStringLiteral("Cash Assessment Entry"));
    BuildLayout();
    m_charges = new ChargeEntry(
        {this, mshflexEntry, txtEntry, lblMessage, lvwDepartments, lblDeptCode}, CashAssessmentPolicy(), this);
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] {
        foundation::Handled([this] { m_charges->DepartmentChosen(); });
    });
    foundation::AddPatientWindow(this);
}

ChargeEntryPolicy CashAssessmentPolicy()
{
    ChargeEntryPolicy p = AssessmentSlipPolicy();
    p.multiSelectRevoke = [] {
        return Parameters().MultiCancelChargeAssess() &&
               (!Parameters().MultiCancelChargeSuperVisor() || foundation::CheckUserRight(QStringLiteral("29")));
    };
    p.texts.unknownDepartment =
        QStringLiteral("Department code does not exist! Please refer to the list of department codes.");
    p.texts.zeroAmount = QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact "
                                        "EDP for further assistance.");
    p.stockOrder = ChargeStockOrder::PickedDuplicateFirst;
    p.siteMarkUpKept = false;
    p.siteMarkUpOnFile = true;
    p.floorRefusalResetsAmount = true;
    p.doctorFeeRefusalClearsFrom = ChargeCol::Line;
    return p;
}

frmCashAssessment::~frmCashAssessment()
{
    foundation::RemovePatientWindow(this);
}

void frmCashAssessment::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    fraHeader = new QGroupBox(this);
    auto* header = new QGridLayout(fraHeader);
    struct Box
    {
        const char* caption;
        const char* name;
        QLineEdit** box;
    };
    const Box boxes[] = {{"Patient Name", "txtPatient", &txtPatient},
                         {"Admitting Dr.:", "txtDoctor1", &txtDoctor1},
                         {"Attending Dr.:", "txtDoctor2", &txtDoctor2},
                         {"Attending Dr2:", "txtDoctor3", &txtDoctor3},
                         {"Admission #", "txtID", &txtID},
                         {"Hospital #", "txtPno", &txtPno},
                         {"ADM. Date", "txtDateAdmitted", &txtDateAdmitted},
                         {"DCR. Date", "txtDateDischarged", &txtDateDischarged},
                         {"Birthdate", "txtDob", &txtDob},
                         {"Room #", "txtRoom", &txtRoom},
                         {"Age", "txtAge", &txtAge},
                         {"Sex", "txtSex", &txtSex},
                         {"B.T.", "txtBloodType", &txtBloodType},
                         {"Status", "txtStatus", &txtStatus},
                         {"Diet", "txtAdiet", &txtAdiet},
                         {"Diag.", "txtDiagnosis", &txtDiagnosis}};
    int i = 0;
    for (const Box& b : boxes) {
        auto* label = new QLabel(QLatin1String(b.caption), fraHeader);
        *b.box = new QLineEdit(fraHeader);
        (*b.box)->setObjectName(QLatin1String(b.name));
        (*b.box)->setReadOnly(true);
        (*b.box)->setFocusPolicy(Qt::NoFocus);
        header->addWidget(label, i / 4, (i % 4) * 2);
        header->addWidget(*b.box, i / 4, (i % 4) * 2 + 1);
        if (*b.box == txtAge)
            lblAge = label;
        else if (*b.box == txtSex)
            lblLabel12 = label;
        else if (*b.box == txtBloodType)
            lblBloodType = label;
        ++i;
    }
    lblAge->setObjectName(QStringLiteral("lblAge"));
    lblLabel12->setObjectName(QStringLiteral("lblLabel12"));
    lblBloodType->setObjectName(QStringLiteral("lblBloodType"));
    layout->addWidget(fraHeader);

    auto* middle = new QHBoxLayout;
    auto* entrySide = new QVBoxLayout;
    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumHeight(180);
    entrySide->addWidget(mshflexEntry, 1);
    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* messageLayout = new QVBoxLayout(fraMessage);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    messageLayout->addWidget(lblMessage);
    entrySide->addWidget(fraMessage);
    middle->addLayout(entrySide, 3);
    auto* fraDept = new QGroupBox(QStringLiteral("Department Codes"), this);
    auto* deptLayout = new QVBoxLayout(fraDept);
    lvwDepartments = new QTreeWidget(fraDept);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setColumnCount(2);
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    deptLayout->addWidget(lvwDepartments);
    lblDeptCode = new QLabel(fraDept);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    deptLayout->addWidget(lblDeptCode);
    middle->addWidget(fraDept, 1);
    layout->addLayout(middle, 1);

    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();

    auto* buttons = new QHBoxLayout;
    const char* const commands[] = {"&Save", "&Ignore All", "&Close", "&Refresh", "&Delete"};
    for (int b = 0; b < 5; ++b) {
        Command1[size_t(b)] = new QPushButton(QLatin1String(commands[b]), this);
        Command1[size_t(b)]->setObjectName(QStringLiteral("Command1_") + QString::number(b));
        Command1[size_t(b)]->setAutoDefault(false);
        buttons->addWidget(Command1[size_t(b)]);
        connect(Command1[size_t(b)], &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    const char* const options[] = {"Reprint", "Revoke"};
    for (int b = 0; b < 2; ++b) {
        cmdOption[size_t(b)] = new QPushButton(QLatin1String(options[b]), this);
        cmdOption[size_t(b)]->setObjectName(QStringLiteral("cmdOption_") + QString::number(b));
        cmdOption[size_t(b)]->setAutoDefault(false);
        cmdOption[size_t(b)]->setEnabled(false);
        buttons->addWidget(cmdOption[size_t(b)]);
        connect(cmdOption[size_t(b)], &QPushButton::clicked, this, [this, b] { cmdOption_Click(b); });
    }
    cmdCashCM = new QPushButton(QStringLiteral("Cash Credit Memo"), this);
    cmdCashCM->setObjectName(QStringLiteral("cmdCashCM"));
    cmdCashCM->setAutoDefault(false);
    // Always in its place, as every button of the row: enabled for a paid line only.
    cmdCashCM->setEnabled(false);
    connect(cmdCashCM, &QPushButton::clicked, this, [this] { foundation::Handled([this] { cmdCashCM_Click(); }); });
    buttons->addWidget(cmdCashCM);
    layout->addLayout(buttons);

    fraList = new QGroupBox(QStringLiteral("List of Cash Assessment Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setMinimumHeight(140);
    listLayout->addWidget(mshflexList, 0, 0);
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFocusPolicy(Qt::NoFocus);
    txtMessage->setMinimumWidth(ui::BoxWidthFor(*txtMessage, txtMessage->text())); // the message whole
    listLayout->addWidget(txtMessage, 0, 0, Qt::AlignCenter);
    layout->addWidget(fraList, 1);
    lblNote = new QLabel(QStringLiteral("Note :  To cancel assessment, click on the List of Cash Assessment Entered.Use "
                                        "the Arrow Keys to choose and then press the Enter Key or Double Click the "
                                        "Assessment."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    layout->addWidget(lblNote);
    resize(1000, 720);
    // The list is the next stop after the entry box, the buttons (each with its access key) after it.
    setTabOrder(txtEntry, mshflexList);

    // Every click on the list, also on its fixed tick column, which a cell click never reports.
    connect(mshflexList, &ui::FlexGrid::Click, this, [this] {
        foundation::Handled([this] { ListClicked(mshflexList->MouseCol() == CashListCol::Tick); });
    });
    connect(mshflexList, &ui::FlexGrid::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });
    AttachPostedListKeys(*mshflexList,
                         {[this] { ListClicked(false); },
                          [this] { mshflexList_DblClick(); },
                          [this] { ListClicked(true); },
                          [this] { return MultipleRevoke(); }});
}

void frmCashAssessment::Form_Load()
{
    m_charges->Reset();
    mshflexList->setEnabled(false);
    SiteLayout();
    m_loaded = true;
}

void frmCashAssessment::SiteLayout()
{
    if (G().HospitalClientCode != u"QARV")
        return;
    // Age, sex and blood type stand one under the other in a column of their own at the header's
    // right, each as wide as its text needs (so "Born as/Sex" is read whole).
    auto* grid = static_cast<QGridLayout*>(fraHeader->layout());
    const int pair = 4;
    int row = 1;
    using Place = std::pair<QLabel*, QLineEdit*>;
    for (const auto& [caption, box] :
         std::initializer_list<Place>{{lblAge, txtAge}, {lblLabel12, txtSex}, {lblBloodType, txtBloodType}}) {
        grid->removeWidget(caption);
        grid->removeWidget(box);
        grid->addWidget(caption, row, pair * 2);
        grid->addWidget(box, row, pair * 2 + 1);
        ++row;
    }
    lblLabel12->setText(QStringLiteral("Born as/Sex"));
}

void frmCashAssessment::ShowHeader(const chart::ChartHeaderValues& h)
{
    txtPatient->setText(h.patient);
    txtDoctor1->setText(h.doctor1);
    txtDoctor2->setText(h.doctor2);
    txtDoctor3->setText(h.doctor3);
    txtID->setText(h.idNum);
    txtPno->setText(h.hospNum);
    txtDateAdmitted->setText(h.dateAdmitted);
    txtDateDischarged->setText(h.dateDischarged);
    txtDob->setText(h.dob);
    txtRoom->setText(h.room);
    txtAge->setText(h.age);
    txtSex->setText(h.sex);
    txtBloodType->setText(h.bloodType);
    txtStatus->setText(h.status);
    txtAdiet->setText(h.diet);
    txtDiagnosis->setText(h.diagnosis);
    ui::ShowTextsFromStart(*fraHeader);
}

void frmCashAssessment::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    const bool samePatient = m_loaded && handOver.header.idNum.trimmed() == m_header.idNum.trimmed() &&
                             handOver.header.hospNum.trimmed() == m_header.hospNum.trimmed();
    m_header = handOver.header;
    m_handOver = handOver;
    m_handOver.chart = nullptr; // only its values are kept
    if (!handOver.caption.isEmpty())
        setWindowTitle(handOver.caption);
    ShowHeader(handOver.header);
    // The departments and the visit; another patient starts over: nothing typed for the previous
    // one stays.
    m_charges->Start(handOver);
    if (!samePatient) {
        mshflexList->setEnabled(false);
        SiteLayout();
        m_loaded = true;
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(false);
        // The window opens with the keys in the entry box over the first department cell.
        if (!txtEntry->isHidden())
            txtEntry->setFocus();
    }
    foundation::Handled([this] { LoadAssessmentList(); });
}

bool frmCashAssessment::ClosePatientWindow()
{
    return foundation::CloseWithFrame(this);
}

void frmCashAssessment::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loaded)
        foundation::Handled([this] { LoadAssessmentList(); });
}

// Slip list ---------------------------------------------------------------------------------------

bool frmCashAssessment::MultipleRevoke() const
{
    return m_charges->Policy().multiSelectRevoke();
}

void frmCashAssessment::LoadAssessmentList()
{
    ui::FlexGrid& g = *mshflexList;
    // The line the list stands on is found again, by its key, once the list is read anew (after a
    // revoke, when the window is active again): the next Enter acts on the line the nurse was on.
    const bool onALine = g.isEnabled() && m_listVisit == txtID->text() && g.Row() >= 1 && g.Row() < g.Rows();
    const QString keptLine = onALine ? g.TextMatrix(g.Row(), CashListCol::LineKey) : QString();
    const int keptCol = std::max(g.Col(), 1);
    m_listVisit = txtID->text();
    g.Clear();
    g.SetRows(2);
    g.SetCols(12);
    const db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_ER_AssessmentStatus"), {txtID->text()});
    // The columns' widths first: the dates widen theirs where it is too narrow for them.
    const int widths[] = {1, 1000, 2500, 1000, 1000, G().HospitalShowAmount ? 3000 : 0, 1600, 1000, 2500, 1000, 1000, 1000};
    for (int c = 0; c < 12 && c < g.Cols(); ++c)
        g.SetColWidth(c, widths[c]);
    if (rs.IsEmpty()) {
        txtMessage->show();
        g.setEnabled(false);
    } else {
        foundation::BindRecordset(g, rs);
        foundation::ShowDateColumn(g, QStringLiteral("TransDate"));
        NarrowShownColumns();
        GreyRevokedLines();
        txtMessage->hide();
        g.setEnabled(true);
        cmdOption[1]->show();
        const QSignalBlocker block(&g);
        g.setCurrentCell(1, 1);
    }
    g.SetColWidth(CashListCol::Tick, MultipleRevoke() ? 300 : 0);
    if (Parameters().MultiCancelChargeAssess())
        FormatCheckColumn();
    for (int r = 1; r < g.Rows() && g.isEnabled() && !keptLine.isEmpty(); ++r) {
        if (g.TextMatrix(r, CashListCol::LineKey) != keptLine)
            continue;
        const QSignalBlocker block(&g);
        g.setCurrentCell(r, std::min(keptCol, g.Cols() - 1));
        break;
    }
    // Reprint and Revoke stay as they were: only the window's load and a click on the list set them.
    QWidget* keys = focusWidget();
    EnableCashCMButton();
    // Keys left on a button that is off now go back to the entry, not down the Tab chain to the
    // grid under it.
    if (keys == cmdCashCM && !keys->isEnabled())
        KeysBackToGrid(txtEntry, mshflexEntry)->setFocus(Qt::OtherFocusReason);
}

// The columns that are only shown (the description, read whole in the line's text beside it, the
// quantity, amount, department and item) take no more than their texts need, so that the status
// at the end of a line is in sight; the status itself is read whole, a receipt number to its last
// digit.
void frmCashAssessment::NarrowShownColumns()
{
    ui::FlexGrid& g = *mshflexList;
    const auto needed = [&g](int col) {
        return (g.fontMetrics().horizontalAdvance(foundation::LongestText(g, col)) + 12) * ui::TwipsPerPixel;
    };
    const auto fit = [&g, &needed](int col, int most) {
        if (col >= g.Cols() || g.ColWidth(col) <= 0)
            return;
        g.SetColWidth(col, std::min(needed(col), most));
    };
    fit(CashListCol::Description, 1200);
    for (const int col : {CashListCol::Quantity, CashListCol::Amount, CashListCol::Department, CashListCol::Item})
        fit(col, 1000);
    if (CashListCol::Status < g.Cols() && g.ColWidth(CashListCol::Status) > 0)
        g.SetColWidth(CashListCol::Status, std::max(g.ColWidth(CashListCol::Status), needed(CashListCol::Status)));
}

// A revoked line stays listed, greyed: what still stands reads at a glance.
void frmCashAssessment::GreyRevokedLines()
{
    ui::FlexGrid& g = *mshflexList;
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 1; r < g.Rows(); ++r) {
        if (ClassifyAssessmentStatus(g.TextMatrix(r, CashListCol::Status)) != AssessmentState::Revoked)
            continue;
        for (int c = CashListCol::LineKey; c < g.Cols(); ++c)
            g.SetCellForeColor(r, c, grey);
    }
}

void frmCashAssessment::FormatCheckColumn()
{
    ui::FlexGrid& g = *mshflexList;
    if (!g.isEnabled())
        return;
    // Drawn as boxes, as every list of ticked lines, in the fixed column's own colours.
    ui::DrawTickMarks(g, CashListCol::Tick);
    for (int r = 1; r < g.Rows(); ++r)
        g.SetTextMatrix(r, CashListCol::Tick, kUnticked);
    const QSignalBlocker block(&g);
    g.setCurrentCell(1, 1);
}

void frmCashAssessment::mshflexList_Click()
{
    ListClicked(mshflexList->Col() == CashListCol::Tick);
}

void frmCashAssessment::ListClicked(bool onTick)
{
    if (!mshflexList->isEnabled())
        return;
    cmdOption[1]->setEnabled(true);
    if (MultipleRevoke())
        ToggleSlipCheck(onTick);
    else
        cmdOption[1]->show();
    cmdOption[0]->setEnabled(G().HospitalPrintChargeSlip);
    EnableCashCMButton();
}

void frmCashAssessment::ToggleSlipCheck(bool onTick)
{
    ui::FlexGrid& g = *mshflexList;
    if (!onTick)
        return;
    cmdOption[0]->setEnabled(G().HospitalPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->show();
    const int row = g.Row();
    if (IsSlipLocked(row))
        return;
    g.SetTextMatrix(row, CashListCol::Tick, g.TextMatrix(row, CashListCol::Tick) == kUnticked ? kTicked : kUnticked);
}

bool frmCashAssessment::IsSlipLocked(int row)
{
    const QString refusal =
        RevokeRefusal(mshflexList->TextMatrix(row, CashListCol::Status), mshflexList->TextMatrix(row, CashListCol::LineText));
    if (refusal.isEmpty())
        return false;
    ui::MsgBox(refusal, ui::vbExclamation, kCashNote);
    return true;
}

void frmCashAssessment::mshflexList_DblClick()
{
    foundation::Handled([this] {
        if (mshflexList->isEnabled() && mshflexList->Row() >= 1)
            RevokeOne();
    });
}

void frmCashAssessment::RevokeOne()
{
    const int row = mshflexList->Row();
    if (IsSlipLocked(row))
        return;
    const QString user = foundation::SignInForCommand(this, true);
    if (user.isEmpty())
        return;
    const QString text = mshflexList->TextMatrix(row, CashListCol::LineText);
    const int changed = RevokeAssessmentLines(foundation::Db(), txtID->text(),
                                              {mshflexList->TextMatrix(row, CashListCol::LineKey)}, user,
                                              G().ValidationReason);
    if (changed == 1)
        ui::MsgBox(text + QStringLiteral(" successfully revoked."), ui::vbInformation, kCashNote);
    else
        ui::MsgBox(QStringLiteral("Can't revoke ") + text +
                       QStringLiteral(". It was revoked or processed by the cashier meanwhile."),
                   ui::vbExclamation, kCashNote);
    LoadAssessmentList();
}

void frmCashAssessment::RevokeChecked()
{
    ui::FlexGrid& g = *mshflexList;
    QStringList keys;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, CashListCol::Tick) == kTicked)
            keys << g.TextMatrix(r, CashListCol::LineKey);
    }
    if (keys.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select items to revoke."), ui::vbInformation, kCashNote);
        return;
    }
    if (foundation::Check_AccountClosed(txtID->text(), true))
        return;
    cmdOption[0]->setEnabled(false);
    QString user;
    for (;;) {
        user = foundation::SignInForCommand(this, true);
        if (!user.isEmpty())
            break;
        if (!CashAskYes(QStringLiteral("Selected charges will not be revoked. \r\nAre you sure you want to revoke this "
                                   "charge?")))
            return;
    }
    if (!foundation::CheckUserRight(QStringLiteral("22"), user)) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right to revoke charges."), ui::vbInformation,
                   kCashNote);
        return;
    }
    if (G().HospitalSupervisorCodeForCancellation) {
        for (;;) {
            if (!foundation::SupervisorSignIn(this).isEmpty())
                break;
            if (!CashAskYes(QStringLiteral("Selected charge(s) were not revoked. \r\nAre you sure you want to revoke this "
                                       "charge?")))
                return;
        }
    }
    const int changed = RevokeAssessmentLines(foundation::Db(), txtID->text(), keys, user, G().ValidationReason);
    if (changed == keys.size())
        ui::MsgBox(QStringLiteral(" Successfully revoked."), ui::vbInformation, kCashNote);
    else
        ui::MsgBox(QString::number(changed) + QStringLiteral(" of ") + QString::number(keys.size()) +
                       QStringLiteral(" line(s) revoked. The others were revoked or processed by the cashier "
                                      "meanwhile."),
                   ui::vbExclamation, kCashNote);
    LoadAssessmentList();
}

void frmCashAssessment::cmdOption_Click(int index)
{
    foundation::Handled([this, index] {
        if (index == 0) {
            Reprint();
        } else if (index == 1) {
            if (!mshflexList->isEnabled())
                return;
            if (!Parameters().MultiCancelChargeAssess())
                RevokeOne();
            else if (Parameters().MultiCancelChargeSuperVisor() && !foundation::CheckUserRight(QStringLiteral("29")))
                RevokeOne();
            else
                RevokeChecked();
        }
    });
}

void frmCashAssessment::Reprint()
{
    if (!mshflexList->isEnabled())
        return;
    // The line is read now: the sign-in's closing reloads the list.
    const int row = mshflexList->Row();
    const QString slip = mshflexList->TextMatrix(row, CashListCol::SlipNumber).trimmed();
    const QString when = text::FormatDateTime(text::ParseDateTime(mshflexList->TextMatrix(row, CashListCol::When).trimmed()));
    const QString user = mshflexList->TextMatrix(row, CashListCol::User).trimmed();
    for (;;) {
        if (Parameters().NoValidationReprinting()) {
            G().ValidatedUserName = foundation::EmployeeName();
            G().ValidatedUserID = foundation::EmployeeCode();
        } else {
            foundation::SignInForCommand(this);
        }
        if (!G().ValidatedUserID.isEmpty())
            break;
        if (ui::MsgBox(QStringLiteral("Can't reprint this assessment. \r\nAre you sure you want to reprint this "
                                      "assessment?"),
                       ui::vbInformation | ui::vbYesNo, kCashConfirm) != ui::vbYes)
            return;
    }
    if (!G().HospitalPrintChargeSlip)
        return;
    PrepareSlipPrint(foundation::Db(), slip);
    PrintSlip(slip,
              {slip, txtPatient->text(), txtPno->text(), txtAge->text().trimmed() + QStringLiteral(" / ") + txtSex->text().trimmed(),
               m_handOver.membership, m_handOver.accountCompany, txtRoom->text(), txtID->text(), when, when,
               txtDoctor2->text(), m_handOver.admissionType, G().ValidatedUserName, user,
               SlipPosterName(user), QStringLiteral("REPRINTED COPY"), QString()},
              QStringLiteral("Reprint Assessment Slip"));
}

void frmCashAssessment::PrintSlip(const QString& slipNumber, const QVariantList& values, const QString& caption)
{
    Q_UNUSED(slipNumber);
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt"), values);
    shell::ShowReport(false, caption, false, false, 125, KeysBackToGrid(txtEntry, mshflexEntry));
}

// Buttons -----------------------------------------------------------------------------------------

const QString kLeaveCashAssessment = QStringLiteral("Are you sure you want to leave Cash Assessment?");

void frmCashAssessment::reject()
{
    if (!m_leaveAnswered && !ui::MayClose(m_charges && m_charges->Keys().HasEntries(), kLeaveCashAssessment))
        return;
    QDialog::reject();
}

void frmCashAssessment::Command1_Click(int index)
{
    foundation::Handled([this, index] {
        switch (index) {
        case 0:
            Save();
            break;
        case 1:
            m_charges->IgnoreAll();
            break;
        case 2:
            if (CashAskYes(kLeaveCashAssessment)) {
                m_leaveAnswered = true;
                close();
                m_leaveAnswered = false;
            }
            break;
        case 3:
            LoadAssessmentList();
            break;
        case 4:
            m_charges->DeleteLine();
            break;
        default:
            break;
        }
    });
}

// The grid's lines are read where every assessment grid keeps them (GridLine).
static_assert(ChargeCol::Line == 0 && ChargeCol::Dept == 1 && ChargeCol::Code == 2 && ChargeCol::Description == 3 &&
              ChargeCol::Qty == 4 && ChargeCol::UnitPrice == 5 && ChargeCol::Amount == 6 && ChargeCol::PSIFlag == 11 &&
              ChargeCol::PSITank == 14);

AssessmentSlip frmCashAssessment::SlipOfGrid() const
{
    AssessmentSlip slip;
    slip.hospNum = txtPno->text();
    slip.idNum = txtID->text();
    slip.patientName = txtPatient->text();
    slip.when = G().ServerDateTime;
    slip.userId = G().ValidatedUserID;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!m_charges->Keys().CompleteRow(r))
            continue;
        slip.lines.append(GridLine(*mshflexEntry, r));
    }
    return slip;
}

void frmCashAssessment::Save()
{
    ui::FlexGrid& g = *mshflexEntry;
    if (g.TextMatrix(1, ChargeCol::Dept).trimmed().isEmpty() && g.Rows() == 2) {
        ui::MsgBox(QStringLiteral("Can't save a blank charge. Please enter a charge first."), ui::vbExclamation,
                   kCashNote);
        g.setFocus();
        return;
    }
    QString descriptions;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString description = g.TextMatrix(r, ChargeCol::Description);
        if (!description.isEmpty() && g.TextMatrix(r, ChargeCol::Qty).isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter quantity to request for ") + description + u'.', ui::vbInformation,
                       kCashNote);
            txtEntry->hide();
            txtEntry->clear();
            return;
        }
        descriptions += description.trimmed();
    }
    bool anyComplete = false;
    for (int r = 1; r < g.Rows(); ++r)
        anyComplete = anyComplete || Entry().CompleteRow(r);
    // Nothing complete to store: the grid stays as typed, no number is drawn and nothing prints.
    if (descriptions.trimmed().isEmpty() || !anyComplete) {
        ui::MsgBox(descriptions.trimmed().isEmpty() ? QStringLiteral("Can't save a blank data. Please enter charges first.")
                                                    : QStringLiteral("Can't save a blank charge. Please enter a charge first."),
                   ui::vbExclamation, kCashNote);
        g.setFocus();
        return;
    }
    if (!CashAskYes(QStringLiteral("Please verify that items entered are true and correct especially the Department Code "
                               "and the Item Code.\n\r\r\nDo you want to proceed in saving these charges?")))
        return;
    QString user;
    for (;;) {
        user = foundation::SignInForCommand(this);
        if (!user.isEmpty())
            break;
        if (!CashAskYes(QStringLiteral("Selected charge(s) will not be saved. \r\n\r\nAre you sure you want to save these "
                                   "charges?")))
            return;
    }
    chart::RequestingDoctor doctor;
    if (G().HospitalClientCode != u"QARV" && foundation::NeedsRequestingDoctor(g)) {
        doctor = chart::AskRequestingDoctor(this, m_handOver.attendingDoctorCode);
    }
    foundation::GetServerDate();
    AssessmentSlip slip = SlipOfGrid();
    slip.userId = user;
    slip.doctorCode = doctor.code;
    slip.doctorName = doctor.name;
    const QString number = SaveAssessmentSlip(foundation::Db(), slip, CashSlipNumbering());
    const QString doctorName = slip.doctorName;
    Form_Load();
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    if (G().HospitalPrintChargeSlip) {
        const QString when = text::FormatDateTime(slip.when);
        PrintSlip(number,
                  {number, txtPatient->text(), txtPno->text(),
                   txtAge->text().trimmed() + QStringLiteral(" / ") + txtSex->text().trimmed(), m_handOver.membership,
                   m_handOver.accountCompany, txtRoom->text(), txtID->text(), when, when, doctorName,
                   m_handOver.admissionType, G().ValidatedUserName,
                   u'(' + G().ValidatedUserID.trimmed() + QStringLiteral(") ") + G().ValidatedUserName,
                   G().ValidatedUserName, QStringLiteral("ORIGINAL COPY"), QString()},
                  QStringLiteral("Print Assessment Slip"));
    }
    LoadAssessmentList();
}

} // namespace charges
