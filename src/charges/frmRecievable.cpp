#include "charges/frmRecievable.h"

#include "charges/ChargeEntry.h"
#include "charges/ChargeGrid.h"
#include "charges/frmCharge.h"
#include "charges/frmSearchRecievable.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "shell/WindowContracts.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/ResizeHook.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace charges {

using foundation::G;
using foundation::Parameters;
using ui::EntryGrid;

namespace {

// The main window's entries, found up the parent chain.
shell::IMainWindowEntries* MainEntries(QWidget* parent)
{
    for (QWidget* w = parent; w; w = w->parentWidget()) {
        if (auto* entries = shell::WindowAs<shell::IMainWindowEntries>(w))
            return entries;
    }
    return nullptr;
}

QString LongDate(const QDateTime& d)
{
    return d.isValid() ? text::FormatDateTime(d) : QString();
}

QString PatientName(const components::PatientMasterData& p)
{
    return text::TrimBlanksRight(p.LastName) + QStringLiteral(", ") + text::TrimBlanksRight(p.FirstName) + u' ' +
           text::TrimBlanksRight(p.MiddleName);
}

} // namespace

frmRecievable::frmRecievable(QWidget* parent)
    : QDialog(parent)
    , m_entries(MainEntries(parent))
{
    setObjectName(QStringLiteral("frmRecievable"));
    setWindowTitle(QStringLiteral("Receivable Update"));
    BuildLayout();
    m_charges =
        new ChargeEntry({this, mshflexEntry, txtEntry, lblMessage, lvwDepartments, nullptr}, ReceivablePolicy(), this);
    mshflexPackageItems = &m_charges->PackageItems();
    m_account = ReceivableAccount{};
    foundation::Handled([this] {
        m_charges->Start(VisitHandOver()); // no account yet: the departments, the grid set up
        mshflexList->setEnabled(false);
        Command1[1]->setVisible(!G().NursingHidePackage);
    });
    foundation::AddPatientWindow(this);
}

frmRecievable::~frmRecievable()
{
    foundation::RemovePatientWindow(this);
}

bool frmRecievable::ClosePatientWindow()
{
    return foundation::CloseWithFrame(this);
}

void frmRecievable::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGroupBox(this);
    auto* grid = new QGridLayout(header);
    const char* const captions[] = {"Patient Name", "Admitting Dr.:", "Attending Dr.:", "Attending Dr.:",
                                    "Admission#",   "Hospital#",      "ADM. Date",      "Birthdate",
                                    "Room #",       "DCR. Date",      "Age",            "Sex",
                                    "B.T.",         "Status",         "Diet",           "Diag."};
    QLineEdit** const boxes[] = {&txtPatient, &txtDoctor1, &txtDoctor2,        &txtDoctor3, &txtID,     &txtPno,
                                 &txtDateAdmitted, &txtDob, &txtRoom,          &txtDateDischarged,      &txtAge,
                                 &txtSex,     &txtBloodType, &txtStatus,       &txtAdiet,   &txtDiagnosis};
    const char* const names[] = {"txtPatient", "txtDoctor1", "txtDoctor2",        "txtDoctor3", "txtID",
                                 "txtPno",     "txtDateAdmitted", "txtDob",       "txtRoom",    "txtDateDischarged",
                                 "txtAge",     "txtSex",     "txtBloodType",      "txtStatus",  "txtAdiet",
                                 "txtDiagnosis"};
    for (int i = 0; i < 16; ++i) {
        *boxes[i] = new QLineEdit(header);
        (*boxes[i])->setObjectName(QLatin1String(names[i]));
        (*boxes[i])->setReadOnly(true);
        (*boxes[i])->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(new QLabel(QLatin1String(captions[i]), header), i / 4, (i % 4) * 2);
        grid->addWidget(*boxes[i], i / 4, (i % 4) * 2 + 1);
    }
    layout->addWidget(header);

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
    fraDept = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDept->setObjectName(QStringLiteral("fraDept"));
    auto* deptLayout = new QVBoxLayout(fraDept);
    lvwDepartments = new QTreeWidget(fraDept);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setColumnCount(2);
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    deptLayout->addWidget(lvwDepartments);
    middle->addWidget(fraDept, 1);
    layout->addLayout(middle, 1);

    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();

    fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setMinimumHeight(140);
    // The columns are sized from the list's width as laid out and shown, and again at each resize.
    ui::OnResize(*mshflexList, [this] {
        if (mshflexList->Cols() >= 8)
            SetListWidths();
    });
    listLayout->addWidget(mshflexList, 0, 0);
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFocusPolicy(Qt::NoFocus);
    listLayout->addWidget(txtMessage, 0, 0, Qt::AlignCenter);
    layout->addWidget(fraList, 1);

    lblNote = new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow "
                                        "Keys to choose and then press the Enter Key or Double Click the Charges.."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    layout->addWidget(lblNote);

    auto* buttons = new QHBoxLayout;
    const char* const commands[] = {"&Save", "View &ER Packages", "&Close", "Searc&h Patient", "&Delete", "&Refresh"};
    for (int i = 0; i < 6; ++i) {
        Command1[size_t(i)] = new QPushButton(QLatin1String(commands[i]), this);
        Command1[size_t(i)]->setObjectName(QStringLiteral("Command1_") + QString::number(i));
        Command1[size_t(i)]->setAutoDefault(false);
        buttons->addWidget(Command1[size_t(i)]);
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    const char* const options[] = {"Re&print", "Re&voke"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[size_t(i)] = new QPushButton(QLatin1String(options[i]), this);
        cmdOption[size_t(i)]->setObjectName(QStringLiteral("cmdOption_") + QString::number(i));
        cmdOption[size_t(i)]->setAutoDefault(false);
        cmdOption[size_t(i)]->setEnabled(false);
        buttons->addWidget(cmdOption[size_t(i)]);
        connect(cmdOption[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    layout->addLayout(buttons);
    Command1[0]->setEnabled(false);
    resize(1000, 700);

    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] {
        foundation::Handled([this] { m_charges->DepartmentChosen(); });
    });
    // Reprint and Revoke wait for a row of this account's list, chosen by a click or the arrows.
    const auto chosen = [this] {
        const bool row = mshflexList->isEnabled() && mshflexList->Row() >= 1;
        cmdOption[0]->setEnabled(row && G().HospitalPrintChargeSlip);
        cmdOption[1]->setEnabled(row);
        cmdOption[1]->setVisible(true);
    };
    connect(mshflexList, &ui::FlexGrid::Click, this, chosen);
    connect(mshflexList, &ui::FlexGrid::DblClick, this, [this] {
        foundation::Handled([this] { RevokeSelectedCharge(); });
    });
    AttachPostedListKeys(*mshflexList, {chosen, [this] { RevokeSelectedCharge(); }, {}, {}});
}

void frmRecievable::Form_Load()
{
    txtEntry->clear();
    m_charges->Reset();
    mshflexList->setEnabled(false);
    Command1[1]->setVisible(!G().NursingHidePackage);
    m_account.HospNum.clear();
    m_account.IdNum.clear();
}

chart::ChartHandOver frmRecievable::VisitHandOver() const
{
    chart::ChartHandOver h;
    h.header.idNum = txtID->text();
    h.header.hospNum = txtPno->text();
    h.header.room = txtRoom->text();
    h.membership = m_account.Membership;
    h.admissionType = m_account.AdmissionType;
    h.accountCompany = m_account.Company;
    db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        h.departments.append({rs.Text(QStringLiteral("RevenueID")), rs.Text(QStringLiteral("ItemName"))});
    return h;
}

void frmRecievable::ClearHeader()
{
    for (QLineEdit* box : {txtPatient, txtSex, txtStatus, txtDob, txtDiagnosis, txtAge, txtPno, txtID, txtRoom,
                           txtDateAdmitted, txtDateDischarged, txtDoctor2, txtDoctor3, txtDoctor1, txtBloodType,
                           txtAdiet})
        box->clear();
}

void frmRecievable::LoadReceivableHeader()
{
    ClearHeader();
    components::clsPatientSearch& search = components::PatientSearch();
    const QString idNum = text::TrimBlanks(m_account.IdNum);
    // The search made the account's visit the current patient; its days are counted afresh.
    auto& current = foundation::Patient();
    current.Choose(text::TrimBlanks(m_account.HospNum), idNum);
    const auto setDays = [&current](const QDateTime& admitted) {
        const int days = foundation::PatientDaysTo(admitted, G().ServerDateTime);
        current.Edit([days](foundation::PatientDetails& d) { d.PatientDays = days; });
    };
    setDays(QDateTime());
    if (foundation::IsOutPatientVisit(idNum)) {
        components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
        if (visit.OpenOutPatient(m_account.IdNum, m_account.HospNum)) {
            components::PatientMasterRecord& p = visit.Patient();
            if (p.LoadPatient(m_account.HospNum)) {
                txtPatient->setText(PatientName(p));
                txtSex->setText(p.Sex);
                txtStatus->setText(p.CivilStatus.Description);
                txtDob->setText(p.BirthDate.isValid() ? text::FormatDate(p.BirthDate) : QString());
                txtAge->setText(p.Age);
                txtPno->setText(p.HospitalNumber);
                txtRoom->setText(QStringLiteral("ER/OPD"));
                txtID->setText(visit.IdNumber);
                if (!Parameters().Doc1AttendingDR()) {
                    txtDoctor2->setText(visit.Doctor2.CompleteName);
                    txtDoctor3->setText(visit.Doctor3.CompleteName);
                    txtDoctor1->setText(visit.Doctor1.CompleteName);
                } else {
                    txtDoctor2->setText(visit.Doctor1.CompleteName);
                    txtDoctor3->setText(visit.Doctor2.CompleteName);
                }
            }
            txtDateAdmitted->setText(LongDate(visit.AdmissionDate));
            txtDateDischarged->setText(LongDate(visit.DischargeDate));
            setDays(visit.AdmissionDate);
        }
    } else if (search.ValidateAdmission(m_account.IdNum)) {
        components::AdmissionRecord& a = search.Admission();
        components::PatientMasterRecord& p = a.Patient();
        txtPatient->setText(PatientName(p));
        txtSex->setText(p.Sex);
        txtStatus->setText(p.CivilStatus.Description);
        txtDob->setText(p.BirthDate.isValid() ? text::FormatDate(p.BirthDate) : QString());
        txtDiagnosis->setText(a.History.AdmittingDiagnosis);
        txtAge->setText(a.Age.isEmpty() ? p.Age : a.Age);
        txtPno->setText(a.HospitalNumber.isEmpty() ? p.HospitalNumber : a.HospitalNumber);
        txtID->setText(a.IdNumber);
        txtRoom->setText(a.Room.RoomID);
        txtDateAdmitted->setText(LongDate(a.AdmissionDate));
        txtDateDischarged->setText(LongDate(a.DischargeDate));
        setDays(a.AdmissionDate);
        txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
        txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
        txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
        if (search.PatientMaster().LoadPatient(txtPno->text()))
            txtBloodType->setText(search.PatientMaster().BloodType);
        const db::Recordset diet = foundation::Db().open(
            QStringLiteral("SELECT tbCoDiet.Diet FROM PATIENT_DATA..tbpatient2 AS tbpatient2 "
                           "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                           "where tbpatient2.Idnum = ?"),
            {txtID->text()});
        txtAdiet->setText(diet.IsEmpty() ? QString() : diet.Text(QStringLiteral("Diet")));
    }
    const db::Recordset membership = foundation::Db().callProc(
        QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {text::TrimBlanks(txtID->text())});
    if (!membership.IsEmpty()) {
        m_account.Membership = membership.Text(QStringLiteral("Membership"));
        m_account.AdmissionType = membership.Text(QStringLiteral("ADMType"));
    }
    ui::ShowTextsFromStart(*txtPatient->parentWidget());
}

void frmRecievable::SetListWidths()
{
    ui::FlexGrid& g = *mshflexList;
    const int w = static_cast<int>(std::lround(g.width() * ui::TwipsPerPixel));
    const int first = w / 15;
    g.SetColWidth(0, 1);
    g.SetColWidth(1, first);
    g.SetColWidth(2, w / 13);
    g.SetColWidth(3, static_cast<int>(std::lround(first * 7.5)));
    g.SetColWidth(4, w / 20);
    g.SetColWidth(5, G().HospitalShowAmount ? first * 2 + 60 : 0);
    g.SetColWidth(6, first * 2 + 160);
    g.SetColWidth(7, 2000);
}

void frmRecievable::Get_Charges()
{
    ui::FlexGrid& g = *mshflexList;
    g.Clear();
    g.SetRedraw(false);
    g.SetRows(2);
    g.SetFormatString(QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #"));
    g.SetCols(8);
    SetListWidths();
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..List_All_ERCharges"),
                                                       {txtPno->text(), txtID->text(), G().StationID});
    if (rs.IsEmpty()) {
        g.setEnabled(false);
        txtMessage->show();
        g.SetRows(2);
    } else {
        foundation::BindRecordset(g, rs);
        foundation::ShowDateColumn(g, 7);
        txtMessage->hide();
        g.setEnabled(true);
    }
    g.SetRedraw(true);
    // A row of this list, clicked again, brings Reprint and Revoke back.
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
}

void frmRecievable::closeEvent(QCloseEvent* event)
{
    foundation::Handled([this] {
        // The patient-search component goes back to the program's current patient.
        const foundation::CurrentPatient& current = foundation::Patient();
        if (!text::TrimBlanks(current.IdNum()).isEmpty() && components::HasPatientSearch()) {
            components::clsPatientSearch& search = components::PatientSearch();
            if (foundation::IsOutPatientVisit(current.IdNum())) {
                if (search.PatientClass().clsOutPatient().OpenOutPatient(current.IdNum(), current.HospNum()))
                    search.PatientClass().clsOutPatient().Refresh();
            } else if (search.ValidateAdmission(current.IdNum())) {
                search.Admission().Refresh();
            }
        }
    });
    if (m_search) {
        m_search->Unload();
        delete m_search;
    }
    event->accept();
}

} // namespace charges
