/*
 * Runs the window that enters charges on a receivable account, on top of the shared ChargeFrame.
 * The account in m_account leads to the header: LoadReceivableHeader finds the visit, fills the
 * boxes and makes its patient the current one. StartAccount then packs those boxes, the membership
 * and the departments into a hand-over for the charge entry, so the header has to be loaded before
 * an account is started. The posted charges are listed below, where a line is chosen for
 * reprinting or revoking. Closing points the patient search back at the current patient.
 */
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
#include "text/PrintRules.h"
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

#include <algorithm>
#include <cmath>

namespace charges {

using foundation::G;
using foundation::Parameters;
using ui::EntryGrid;

namespace {

// The main window's entries, found up the parent chain.
shell::IMainWindowEntries* MainEntries(QWidget* parent)
{
    // The search begins with the parent itself and goes outwards; without a matching window, or
    // without a parent, the result is null.
    for (QWidget* w = parent; w; w = w->parentWidget()) {
        if (auto* entries = shell::WindowAs<shell::IMainWindowEntries>(w))
            return entries;
    }
    return nullptr;
}

QString LongDate(const QDateTime& d)
{
    // An invalid date gives an empty box, as for a visit that has no discharge date.
    return d.isValid() ? text::FormatDateTime(d) : QString();
}

QString PatientName(const components::PatientMasterData& p)
{
    // Only trailing blanks are cut from each part, and the comma is there even when the first name
    // is empty.
    return text::TrimBlanksRight(p.LastName) + QStringLiteral(", ") + text::TrimBlanksRight(p.FirstName) + u' ' +
           text::TrimBlanksRight(p.MiddleName);
}

} // namespace

// ChargeFrame is handed this object as a QDialog, so the QDialog base has to be constructed before
// it. The layout is built before the entry starts, and the package grid is borrowed from m_charges
// after that.
frmRecievable::frmRecievable(QWidget* parent)
    : QDialog(parent)
    , ChargeFrame(static_cast<QDialog&>(*this))
    , m_entries(MainEntries(parent))
{
    setObjectName(QStringLiteral("frmRecievable"));
    setWindowTitle(QStringLiteral("Receivable Update"));
    SetLeaveQuestion(QStringLiteral("Are you sure you want to leave Receivable Entry?"));
    BuildLayout();
    StartEntry(ReceivablePolicy());
    mshflexPackageItems = &m_charges->PackageItems();
    m_account = ReceivableAccount{};
    foundation::Handled([this] {
        StartAccount(); // no account yet: the departments, the grid set up
        mshflexList->setEnabled(false);
        Command1[1]->setVisible(!G().NursingHidePackage);
    });
    // Registered once the window is built; the destructor takes it out again, so the list does not
    // keep a window that is gone.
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
    // The assessments' header with the receivable's own captions, the discharge date after the room.
    std::array<HeaderBox, 16> header = AssessmentHeader();
    // The captions are replaced by position, so these indexes depend on the order
    // AssessmentHeader() returns.
    header[3].caption = "Attending Dr.:";
    header[4].caption = "Admission#";
    header[5].caption = "Hospital#";
    // Only places 7 to 9 change: the entry at 7 goes to 9, and those at 8 and 9 move down to 7 and
    // 8.
    std::rotate(header.begin() + 7, header.begin() + 8, header.begin() + 10);
    BuildHeader(*layout, InRows(header));
    BuildEntryArea(*layout, {.stationLabel = false});
    BuildList(
        *layout,
        ChargesPosted(
            "Note  :  To cancel charges, click on the list of charges entered.Use the Arrow Keys to choose and then "
            "press the Enter Key or Double Click the Charges.."));
    // Get_Charges loads the list with the same count of 8 columns and the same width function;
    // change them together.
    SizeListColumns(8, [this] { SetListWidths(); });

    // The position of a caption is the index handed to Command1_Click and used on Command1: 0 is
    // Save, 1 the ER packages. Reordering them changes what the fixed indexes refer to.
    const char* const commands[] = {"&Save", "View &ER Packages", "&Close", "Searc&h Patient", "&Delete", "&Refresh"};
    AddCommandRow(
        *layout,
        commands,
        Command1,
        [this](int i) { Command1_Click(i); },
        {"Re&print", "Re&voke"},
        [this](int i) { cmdOption_Click(i); });
    Command1[0]->setEnabled(false);
    resize(1000, 700);

    // Reprint and Revoke wait for a row of this account's list, chosen by a click or the arrows.
    connect(mshflexList, &ui::FlexGrid::Click, this, [this] { ListLineChosen(); });
    connect(mshflexList, &ui::FlexGrid::DblClick, this, [this] {
        foundation::Handled([this] { RevokeSelectedCharge(); });
    });
    // The keyboard gets the same two actions as the mouse, choosing a line and revoking it; the
    // other two handlers stay empty.
    AttachPostedListKeys(*mshflexList, {[this] { ListLineChosen(); }, [this] { RevokeSelectedCharge(); }, {}, {}});
}

// Takes the window back to having no account: the entry is emptied, the list disabled and the
// account's numbers blanked. The header boxes are not touched here; LoadReceivableHeader clears
// them.
void frmRecievable::Form_Load()
{
    txtEntry->clear();
    m_charges->Reset();
    mshflexList->setEnabled(false);
    Command1[1]->setVisible(!G().NursingHidePackage);
    m_account.HospNum.clear();
    m_account.IdNum.clear();
}

// Builds the hand-over from what the header shows now and keeps it in m_handOver. In the
// constructor the boxes are still empty, so the entry starts with little more than the
// departments.
void frmRecievable::StartAccount()
{
    m_handOver = VisitHandOver();
    m_charges->Start(m_handOver);
}

// Takes the visit, hospital number and room from the header boxes and the rest from m_account, so
// both must be up to date. The departments are read again on each call.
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

// Fills the header from the account's numbers in three steps: it makes the visit's patient the
// current one, reads the out-patient or the admission record, then fetches membership and
// admission type. When no record is found, the visit's boxes stay cleared.
void frmRecievable::LoadReceivableHeader()
{
    ClearHeader();
    components::clsPatientSearch& search = components::PatientSearch();
    const QString idNum = text::TrimBlanks(m_account.IdNum);
    // The search made the account's visit the current patient; its days are counted afresh.
    auto& current = foundation::Patient();
    // Has to come before setDays, which edits whichever patient is current.
    current.Choose(text::TrimBlanks(m_account.HospNum), idNum);
    const auto setDays = [&current](const QDateTime& admitted) {
        const int days = foundation::PatientDaysTo(admitted, G().ServerDateTime);
        current.Edit([days](foundation::PatientDetails& d) { d.PatientDays = days; });
    };
    // Counting from no admission date first replaces any earlier count; it stands if the visit is
    // not found and is overwritten once an admission date is known.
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
                // An out-patient visit gets this fixed text, where an admission shows its room.
                txtRoom->setText(QStringLiteral("ER/OPD"));
                txtID->setText(visit.IdNumber);
                // The Doc1AttendingDR parameter has a say in which of the visit's doctors counts
                // as attending. The boxes are not numbered in that order: box 2 is the attending
                // doctor, 3 the second attending and 1 the admitting, here and for admissions.
                const auto doctors = text::VisitDoctorsOf(visit.Doctor1.CompleteName,
                                                          visit.Doctor2.CompleteName,
                                                          visit.Doctor3.CompleteName,
                                                          Parameters().Doc1AttendingDR());
                txtDoctor2->setText(doctors.attending);
                txtDoctor3->setText(doctors.secondAttending);
                txtDoctor1->setText(doctors.admitting);
            }
            // The dates belong to the visit, so they are shown even when the patient's own record
            // does not load.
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
        // Age and hospital number recorded with the admission win; the patient's record only fills
        // in when they are empty.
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
        // Looks the patient up by the hospital number just placed in txtPno, so it must follow
        // that line.
        if (search.PatientMaster().LoadPatient(txtPno->text()))
            txtBloodType->setText(search.PatientMaster().BloodType);
        // The outer join keeps the patient's row when no diet matches; with no row at all the box
        // is emptied.
        const db::Recordset diet = foundation::Db().open(
            QStringLiteral("SELECT tbCoDiet.Diet FROM PATIENT_DATA..tbpatient2 AS tbpatient2 "
                           "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                           "where tbpatient2.Idnum = ?"),
            {txtID->text()});
        txtAdiet->setText(diet.IsEmpty() ? QString() : diet.Text(QStringLiteral("Diet")));
    }
    // Uses the visit number in txtID, so the header must be filled first. An empty result leaves
    // the two values in m_account unchanged, and VisitHandOver passes them on.
    const db::Recordset membership = foundation::Db().callProc(
        QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {text::TrimBlanks(txtID->text())});
    if (!membership.IsEmpty()) {
        m_account.Membership = membership.Text(QStringLiteral("Membership"));
        m_account.AdmissionType = membership.Text(QStringLiteral("ADMType"));
    }
    ui::ShowTextsFromStart(*fraHeader);
}

// Used both when the list is laid out and when it is reloaded, so the widths stay the same. Column
// 0 is narrowed to 1 before the shared sizing runs.
void frmRecievable::SetListWidths()
{
    mshflexList->SetColWidth(0, 1);
    SizeChargesPostedColumns();
}

void frmRecievable::Get_Charges()
{
    LoadChargesPosted(
        8, [this] { SetListWidths(); }, false);
    // A row of this list, clicked again, brings Reprint and Revoke back.
    DisableOptions();
}

void frmRecievable::closeEvent(QCloseEvent* event)
{
    foundation::Handled([this] {
        // The patient-search component goes back to the program's current patient.
        const foundation::CurrentPatient& current = foundation::Patient();
        // Asks for the search component only when a patient is current and the component already
        // exists. It may still be on this account's visit, so the current one is reopened
        // according to its kind and refreshed only if that succeeds.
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
    // The search window is unloaded before it is deleted here, together with the window that used
    // it.
    if (m_search) {
        m_search->Unload();
        delete m_search;
    }
    // The close is accepted without a question at this point, whether or not there was a patient
    // to go back to.
    event->accept();
}

} // namespace charges
