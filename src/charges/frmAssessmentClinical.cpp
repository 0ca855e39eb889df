#include "charges/frmAssessmentClinical.h"

#include "charges/AssessmentSlips.h"
#include "charges/ChargeEntry.h"
#include "charges/ChargeGrid.h"
#include "charges/frmCdfViewing.h"
#include "charges/modCDF.h"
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
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/TextWidth.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace charges {

using foundation::G;
using foundation::Parameters;
using ui::EntryGrid;

namespace {

const QString kClinNote = QStringLiteral("Notification");
const QString kClinConfirm = QStringLiteral("Confirmation");

bool ClinAskYes(const QString& text, int icon = ui::vbQuestion)
{
    return ui::MsgBox(text, icon | ui::vbYesNo, kClinConfirm) == ui::vbYes;
}

} // namespace

frmAssessmentClinical::frmAssessmentClinical(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Departments"));
    BuildLayout();
    m_charges = new ChargeEntry(
        {this, mshflexEntry, txtEntry, lblMessage, lvwDepartments, lblDeptCode}, ClinicalAssessmentPolicy(), this);
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] {
        foundation::Handled([this] { m_charges->DepartmentChosen(); });
    });
    Form_Load();
}

frmAssessmentClinical::~frmAssessmentClinical() = default;

ChargeEntryPolicy ClinicalAssessmentPolicy()
{
    ChargeEntryPolicy p = AssessmentSlipPolicy();
    p.heartStationLines = false; // a heart-station exam is one of the ancillary exams
    p.siteMarkUp = false;
    p.erMarkUpChooser = false;
    p.texts.zeroAmount = QStringLiteral("Records indicate that the amount of the item is zero(0)! \r\nPlease contact "
                                        "EDP for further assistance.");
    p.texts.deleteLine = QStringLiteral("Are you sure to delete this item?");
    p.pricing = ChargePricingRule::ClinicalAssessment;
    p.stockOrder = ChargeStockOrder::DuplicateFirst;
    p.lineKinds = ChargeLineKinds::ClinicalAssessment;
    p.extraColumns = ClinicalCol::Count;
    p.fixRateHidden = true;
    p.completeByText = true;
    p.lastColumnByShowAmount = false;
    p.zeroAmountClearsFrom = ChargeCol::Dept;
    p.stockZeroAmountCheck = true;
    p.siteMarkUpOnStock = false;
    p.labMaxQuantity = true;
    p.quantityRefusalReopens = false;
    p.oxygenByComputationType = false;
    p.plainOxygenMarkUp = false;
    p.priceFloor = false;
    return p;
}

void frmAssessmentClinical::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    auto* header = new QGridLayout(frame3);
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
        *b.box = new QLineEdit(frame3);
        (*b.box)->setObjectName(QLatin1String(b.name));
        (*b.box)->setReadOnly(true);
        (*b.box)->setFocusPolicy(Qt::NoFocus);
        header->addWidget(new QLabel(QLatin1String(b.caption), frame3), i / 4, (i % 4) * 2);
        header->addWidget(*b.box, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    layout->addWidget(frame3);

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
    auto* frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* deptLayout = new QVBoxLayout(frame1);
    lvwDepartments = new QTreeWidget(frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setColumnCount(2);
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    deptLayout->addWidget(lvwDepartments);
    lblDeptCode = new QLabel(frame1);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    deptLayout->addWidget(lblDeptCode);
    middle->addWidget(frame1, 1);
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
    const char* const options[] = {"Re&print", "Re&voke"};
    for (int b = 0; b < 2; ++b) {
        cmdOption[size_t(b)] = new QPushButton(QLatin1String(options[b]), this);
        cmdOption[size_t(b)]->setObjectName(QStringLiteral("cmdOption_") + QString::number(b));
        cmdOption[size_t(b)]->setAutoDefault(false);
        cmdOption[size_t(b)]->setEnabled(false);
        buttons->addWidget(cmdOption[size_t(b)]);
        connect(cmdOption[size_t(b)], &QPushButton::clicked, this, [this, b] { cmdOption_Click(b); });
    }
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setAutoDefault(false);
    cmdCDF->hide();
    cmdCDF->setEnabled(false);
    connect(cmdCDF, &QPushButton::clicked, this, [this] {
        foundation::Handled([this] {
            frmCdfViewing cdf(CdfFigures{}, this);
            ui::ShowModal(&cdf);
        });
    });
    buttons->addWidget(cmdCDF);
    layout->addLayout(buttons);

    fraList = new QGroupBox(QStringLiteral("List of Assessments Entered"), this);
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
    lblNote = new QLabel(QStringLiteral("Note: To revoke item, use arrow keys to select it then press Enter key or "
                                        "double-click on item."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    layout->addWidget(lblNote);
    resize(1000, 720);
    // The list is the next stop after the entry box, the buttons (each with its access key) after it.
    setTabOrder(txtEntry, mshflexList);

    connect(mshflexList, &ui::FlexGrid::cellClicked, this, [this] { foundation::Handled([this] { mshflexList_Click(); }); });
    connect(mshflexList, &ui::FlexGrid::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });
    AttachPostedListKeys(*mshflexList, {[this] { mshflexList_Click(); }, [this] { mshflexList_DblClick(); }, {}, {}});
}

bool frmAssessmentClinical::CompleteRow(int row) const
{
    return m_charges->Keys().CompleteRow(row);
}

bool frmAssessmentClinical::Check_DuplicateItems() const
{
    const ui::FlexGrid& g = *mshflexEntry;
    const auto key = [&g](int r) {
        return g.TextMatrix(r, ChargeCol::Dept).trimmed() + g.TextMatrix(r, ChargeCol::Code).trimmed() +
               g.TextMatrix(r, ChargeCol::Description).trimmed();
    };
    for (int i = 1; i < g.Rows(); ++i) {
        if (key(i).isEmpty())
            continue;
        for (int j = i + 1; j < g.Rows(); ++j) {
            if (key(i) == key(j))
                return true;
        }
    }
    return false;
}

void frmAssessmentClinical::Form_Load()
{
    m_charges->Reset();
    mshflexList->setEnabled(false);
    m_loaded = true;
}

void frmAssessmentClinical::ShowHeader(const chart::ChartHeaderValues& h)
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
    ui::ShowTextsFromStart(*frame3);
}

void frmAssessmentClinical::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    const bool samePatient = handOver.header.idNum.trimmed() == m_header.idNum.trimmed() &&
                             handOver.header.hospNum.trimmed() == m_header.hospNum.trimmed();
    m_header = handOver.header;
    m_handOver = handOver;
    m_handOver.chart = nullptr; // only its values are kept
    ShowHeader(handOver.header);
    // The departments and the visit; another patient starts over: nothing typed for the previous
    // one stays.
    m_charges->Start(handOver);
    if (!samePatient) {
        mshflexList->setEnabled(false);
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(false);
    }
    foundation::Handled([this] { LoadAssessmentList(); });
}

void frmAssessmentClinical::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loaded && !txtID->text().isEmpty())
        foundation::Handled([this] { LoadAssessmentList(); });
}

// Slip list ---------------------------------------------------------------------------------------

void frmAssessmentClinical::LoadAssessmentList()
{
    ui::FlexGrid& g = *mshflexList;
    g.Clear();
    g.SetRows(2);
    g.SetCols(ClinListCol::Count);
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                                                       {txtID->text(), QStringLiteral("ER")});
    // The columns' widths first: the dates widen theirs where it is too narrow for them.
    const int widths[] = {1,    1000, 2500, 1000, 1000, G().HospitalShowAmount ? 3000 : 0,
                          1000, 1000, 2500, 1000, 1000, 1000,
                          4000};
    for (int c = 0; c < ClinListCol::Count && c < g.Cols(); ++c)
        g.SetColWidth(c, widths[c]);
    if (rs.IsEmpty()) {
        txtMessage->show();
        g.setEnabled(false);
    } else {
        foundation::BindRecordset(g, rs);
        foundation::ShowDateColumn(g, QStringLiteral("TransDate"));
        txtMessage->hide();
        g.setEnabled(true);
        cmdOption[1]->show();
        const QSignalBlocker block(&g);
        g.setCurrentCell(1, 1);
    }
}

void frmAssessmentClinical::mshflexList_Click()
{
    if (!mshflexList->isEnabled())
        return;
    cmdOption[0]->setEnabled(G().HospitalPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
}

void frmAssessmentClinical::mshflexList_DblClick()
{
    foundation::Handled([this] {
        if (mshflexList->isEnabled() && mshflexList->Row() >= 1)
            Revoke();
    });
}

void frmAssessmentClinical::cmdOption_Click(int index)
{
    foundation::Handled([this, index] {
        if (!mshflexList->isEnabled() || mshflexList->Row() < 1)
            return;
        if (index == 0)
            Reprint();
        else if (index == 1)
            Revoke();
    });
}

void frmAssessmentClinical::Revoke()
{
    // The line chosen when the revoke began, whatever reload happens meanwhile.
    const int row = mshflexList->Row();
    const QString status = mshflexList->TextMatrix(row, ClinListCol::Status);
    const QString key = mshflexList->TextMatrix(row, ClinListCol::LineKey);
    const QString lineText = mshflexList->TextMatrix(row, ClinListCol::LineText);
    if (ClassifyAssessmentStatus(status) != AssessmentState::Unpaid) {
        ui::MsgBox(status.trimmed() == u"REVOKED"
                       ? QStringLiteral("Can't revoke this asssessment. It is already been REVOKED.")
                       : QStringLiteral("Can't revoke this assessment. It is already been PROCESSED BY the CASHIER."),
                   ui::vbExclamation, kClinNote);
        return;
    }
    if (!ClinAskYes(QStringLiteral("Are you sure you want to revoke ") + lineText + u'?')) {
        LoadAssessmentList();
        return;
    }
    QString user;
    for (;;) {
        user = foundation::SignInForCommand(this, true);
        if (!user.isEmpty())
            break;
        if (!ClinAskYes(QStringLiteral("Selected assessment was not revoked! \r\nAre you sure you want to revoke this "
                                       "assessment?")))
            return;
    }
    if (!foundation::CheckUserRight(QStringLiteral("22"), user)) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right to revoke assessments."), ui::vbInformation,
                   kClinNote);
        return;
    }
    const int changed = RevokeAssessmentLines(foundation::Db(), txtID->text(), {key}, user, G().ValidationReason);
    if (changed == 1)
        ui::MsgBox(QStringLiteral("Assessment successfully revoked."), ui::vbInformation, kClinNote);
    else
        ui::MsgBox(QStringLiteral("Can't revoke ") + lineText +
                       QStringLiteral(". It was revoked or processed by the cashier meanwhile."),
                   ui::vbExclamation, kClinNote);
    cmdOption[1]->setEnabled(false);
    LoadAssessmentList();
}

void frmAssessmentClinical::Reprint()
{
    const int row = mshflexList->Row();
    ui::FlexGrid& list = *mshflexList;
    // Every value of the reprint comes from the line chosen when it began.
    QStringList slipRows;
    const QString status = list.TextMatrix(row, ClinListCol::Status);
    const QString slip = list.TextMatrix(row, ClinListCol::SlipNumber).trimmed();
    const QString whenText = list.TextMatrix(row, ClinListCol::When).trimmed();
    const QString user = list.TextMatrix(row, ClinListCol::User).trimmed();
    QString remarks;
    for (int r = 1; r < list.Rows(); ++r) {
        if (list.TextMatrix(r, ClinListCol::SlipNumber).trimmed() != slip)
            continue;
        remarks += (remarks.trimmed().isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ")) +
                   list.TextMatrix(r, ClinListCol::Dept) + QStringLiteral(": ") + list.TextMatrix(r, ClinListCol::Remarks);
    }
    if (status.trimmed() == u"REVOKED") {
        ui::MsgBox(QStringLiteral("Can't reprint this asssessment. It is already been REVOKED."), ui::vbExclamation,
                   kClinNote);
        return;
    }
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
                       ui::vbInformation | ui::vbYesNo, kClinConfirm) != ui::vbYes)
            return;
    }
    if (!G().HospitalPrintChargeSlip)
        return;
    if (Parameters().AssessmentRemarksPerColumn())
        remarks.clear();
    PrepareSlipPrint(foundation::Db(), slip);
    const QString when = text::FormatDateTime(text::ParseDateTime(whenText));
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt"),
                      {slip, txtPatient->text(), txtPno->text(),
                       txtAge->text().trimmed() + QStringLiteral(" / ") + txtSex->text().trimmed(), m_handOver.membership,
                       m_handOver.accountCompany, txtRoom->text(), txtID->text(), when, when,
                       txtDoctor2->text(), m_handOver.admissionType, G().ValidatedUserName, user,
                       SlipPosterName(user), QStringLiteral("REPRINTED COPY"), remarks});
    shell::ShowReport(false, QStringLiteral("Reprint Assessment Slip"), false, true, 125,
                      KeysBackToGrid(txtEntry, mshflexEntry));
}

// Buttons -----------------------------------------------------------------------------------------

const QString kLeaveClinicalAssessment = QStringLiteral("Are you sure you want to leave Clinical Assessment?");

void frmAssessmentClinical::reject()
{
    if (!m_leaveAnswered && !ui::MayClose(m_charges && m_charges->Keys().HasEntries(), kLeaveClinicalAssessment))
        return;
    QDialog::reject();
}

void frmAssessmentClinical::Command1_Click(int index)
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
            if (ClinAskYes(kLeaveClinicalAssessment)) {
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

AssessmentSlip frmAssessmentClinical::SlipOfGrid() const
{
    AssessmentSlip slip;
    slip.hospNum = txtPno->text();
    slip.idNum = txtID->text();
    slip.patientName = txtPatient->text();
    slip.when = G().ServerDateTime;
    slip.userId = G().ValidatedUserID;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!CompleteRow(r))
            continue;
        AssessmentLine line = GridLine(*mshflexEntry, r);
        line.clinical = true;
        line.remarks = mshflexEntry->TextMatrix(r, ClinicalCol::Remarks);
        line.specimen = mshflexEntry->TextMatrix(r, ClinicalCol::Specimen);
        slip.lines.append(line);
    }
    return slip;
}

void frmAssessmentClinical::Save()
{
    ui::FlexGrid& g = *mshflexEntry;
    if (g.TextMatrix(1, ChargeCol::Dept).trimmed().isEmpty() && g.Rows() == 2) {
        ui::MsgBox(QStringLiteral("Can't save a blank data. Please enter charges first."), ui::vbExclamation, kClinNote);
        g.setFocus();
        return;
    }
    QString descriptions;
    bool anyComplete = false;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString description = g.TextMatrix(r, ChargeCol::Description);
        if (!description.isEmpty() && g.TextMatrix(r, ChargeCol::Qty).isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter quantity to request for ") + description + u'.', ui::vbInformation,
                       kClinNote);
            txtEntry->hide();
            txtEntry->clear();
            return;
        }
        descriptions += description.trimmed();
        anyComplete = anyComplete || CompleteRow(r);
    }
    // Nothing complete to store: the grid stays as typed and no number is drawn.
    if (descriptions.trimmed().isEmpty() || !anyComplete) {
        ui::MsgBox(QStringLiteral("Can't save a blank data! Please enter charges first."), ui::vbExclamation, kClinNote);
        g.setFocus();
        return;
    }
    if (Check_DuplicateItems()) {
        ui::MsgBox(QStringLiteral("Please double-check list for duplicate items."), ui::vbInformation, kClinNote);
        return;
    }
    chart::RequestingDoctor doctor;
    if (Parameters().ClinAssessRequireDx()) {
        doctor = chart::AskRequestingDoctor(this, m_handOver.attendingDoctorCode);
    }
    QString user;
    for (;;) {
        user = foundation::SignInForCommand(this);
        if (!user.isEmpty())
            break;
        if (!ClinAskYes(QStringLiteral("You have entered invalid user informtion. Entered charges were not saved! \r\nAre "
                                       "you sure you want to save these charges?"),
                        ui::vbInformation))
            return;
    }
    foundation::GetServerDate();
    AssessmentSlip slip = SlipOfGrid();
    slip.userId = user;
    slip.doctorCode = doctor.code;
    slip.doctorName = doctor.name;
    QString remarks;
    for (const AssessmentLine& line : slip.lines)
        remarks += (remarks.isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ")) + line.dept +
                   QStringLiteral(": ") + line.remarks;
    SlipNumbering numbering;
    numbering.mask = Parameters().NewCSlipFormat();
    const QString number = SaveAssessmentSlip(foundation::Db(), slip, numbering);
    Form_Load();
    if (G().HospitalPrintChargeSlip) {
        const QString when = text::FormatDateTime(slip.when);
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt"),
                          {number, txtPatient->text(), txtPno->text(),
                           txtAge->text().trimmed() + QStringLiteral(" / ") + txtSex->text().trimmed(),
                           m_handOver.membership, m_handOver.accountCompany, txtRoom->text(), txtID->text(), when, when,
                           txtDoctor2->text(), m_handOver.admissionType, G().ValidatedUserName,
                           u'(' + G().ValidatedUserID.trimmed() + QStringLiteral(") ") + G().ValidatedUserName,
                           G().ValidatedUserName, QStringLiteral("ORIGINAL COPY"), remarks});
        shell::ShowReport(false, QStringLiteral("Print Assessment Slip"), false, true, 125,
                          KeysBackToGrid(txtEntry, mshflexEntry));
    }
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    LoadAssessmentList();
}

} // namespace charges
