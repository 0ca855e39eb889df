/*
 * Fills the operation record window in two stages. InitializeEntry puts in the patient's header,
 * the current server time and the room list, and LoadStoredOperation then lays a stored operation
 * over those defaults, passing the same record set on to LoadAnesthesiaRecord when that tab is
 * visible. Blank stored dates and times leave the pickers as they were, so the defaults have to be
 * in place first. The codes loaded here are also remembered on their boxes, which lets the save
 * accept them unchanged.
 */
#include "operating_room/frmChart.h"

#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

// The load side of the operation record window: the patient's header, the rooms, and the stored
// operation with its anesthesia record read into the entries.
namespace operating_room {

namespace {

// An option pair or triple that may hold no choice at all.
void ClearOptions(std::initializer_list<QRadioButton*> options)
{
    for (QRadioButton* o : options) {
        // Qt does not let the ticked button of an auto-exclusive group be unticked, so the
        // exclusivity is lifted for the change and restored afterwards. Without this the old
        // choice would stay ticked.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Drops the time of day, so "admitted at 14:20" compares as a plain date. Blank or unreadable text
// gives a null QDate, which InitializeEntry tests for.
QDate DateOf(const QString& value)
{
    const QDateTime when = text::ParseDateTime(value.trimmed());
    return when.isValid() ? when.date() : QDate();
}

} // namespace

// The header must be loaded before the admission date is read, because that date is taken back
// from the text box LoadPatientHeader fills. Errors other than a failed room list go on to the
// caller.
void frmChart::InitializeEntry()
{
    // Codes remembered from an earlier record are dropped first. If they stayed, the save could
    // take an old code for an unchanged one and skip its look-up.
    components::ForgetStoredCodes(*this);
    LoadPatientHeader();
    const QDate admitted = DateOf(txtDateAdmitted->text());
    // Without a readable admission date there is no lower limit for the operation date, so the
    // opening stops here, before any picker or entry is changed.
    if (!admitted.isValid())
        throw std::runtime_error("Type mismatch");
    ui::SetEarliestDate(dtpOperation0, admitted);
    // Taken once into a local, so every picker below starts from the same server moment and the
    // default times cannot differ by a minute among themselves.
    const QDateTime now = foundation::G().ServerDateTime;
    dtpOperation0->setDate(now.date());
    for (QTimeEdit* t : {dtpCuttingTime, dtpClosingTime, dtpOperation3, dtpAnesTime, dtpTimeIn, dtpTimeOut})
        t->setTime(now.time());
    for (QDateEdit* d : {dtpOp, dtpOut, dtpAnesDate, dtpCutDate, dtpCloseDate})
        d->setDate(now.date());
    if (SSTab2->isTabVisible(3)) {
        dtpTimeStart->setTime(now.time());
        dtpTimeEnd->setTime(now.time());
    }
    if (foundation::Parameters().ShowAnesthesiaDone()) {
        dtpAnesDone->setTime(now.time());
        dtpAnesDoneDate->setDate(now.date());
    }
    for (QLineEdit* box : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1], txtCNurse[0],
                           txtCNurse[1], txtAnesthesiologist, txtAnesthesia, txtAROD, txtOPerformed})
        box->clear();
    txtRemarks->clear();
    for (int i = 0; i < 8; ++i)
        txtEntry[static_cast<std::size_t>(i)]->clear();
    for (int i = 0; i <= 7; ++i)
        lblInfo[static_cast<std::size_t>(i)]->clear();
    lblInfo[9]->clear();
    // A new record starts with the first sponge option ticked; LoadStoredOperation changes it when
    // the stored count says otherwise.
    optSponge[0]->setChecked(true);
    LoadORRooms();
}

// Decides from the visit number whether this is an admission or an outpatient visit and fills the
// header from the matching record. The kind, "I" or "O", is set before the look-up and later
// stored by ReadEntries. When the visit cannot be opened, the method returns without a message and
// leaves the remaining header boxes as they are.
void frmChart::LoadPatientHeader()
{
    const auto& patient = foundation::Patient();
    const QString idNum = patient.IdNum();
    txtID->setText(idNum);
    txtPno->setText(patient.HospNum());
    // Gives "Cruz, Ana Reyes" from the three name parts. Only blanks on the right are cut, and a
    // missing middle name leaves one blank at the end.
    const auto nameOf = [](const components::PatientMasterData& p) {
        return text::TrimBlanksRight(p.LastName) + QStringLiteral(", ") + text::TrimBlanksRight(p.FirstName) + u' ' +
               text::TrimBlanksRight(p.MiddleName);
    };
    components::clsPatientSearch& search = components::PatientSearch();
    if (!foundation::IsOutPatientVisit(idNum)) {
        m_patientKind = QStringLiteral("I");
        if (!search.ValidateAdmission(idNum))
            return;
        components::AdmissionRecord& a = search.Admission();
        // Refreshed before the first field is read, so that the header is filled from the reloaded
        // admission.
        a.Refresh();
        txtPatient->setText(nameOf(a.Patient()));
        txtSex->setText(a.Patient().Sex);
        txtDob->setText(a.Patient().BirthDate.isValid() ? text::FormatDate(a.Patient().BirthDate) : QString());
        txtDiagnosis->setText(a.History.AdmittingDiagnosis);
        txtAge->setText(a.Age);
        txtRoom->setText(a.Room.RoomID);
        txtDateAdmitted->setText(text::FormatDateTime(a.AdmissionDate));
        txtDateDischarged->setText(a.DischargeDate.isValid() ? text::FormatDateTime(a.DischargeDate) : QString());
        txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
        txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
        txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
        return;
    }
    m_patientKind = QStringLiteral("O");
    components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
    if (!visit.OpenOutPatient(idNum, txtPno->text()))
        return;
    // The personal data depends on the patient record being found, but the visit dates below do
    // not. They are filled either way, since InitializeEntry cannot go on without an admission
    // date.
    if (visit.Patient().LoadPatient(txtPno->text())) {
        txtPatient->setText(nameOf(visit.Patient()));
        txtSex->setText(visit.Patient().Sex);
        txtDob->setText(text::FormatDate(visit.Patient().BirthDate));
        txtAge->setText(visit.Patient().Age);
        txtRoom->setText(QStringLiteral("OPD"));
        txtDoctor2->setText(visit.Doctor2.CompleteName);
        txtDoctor3->setText(visit.Doctor3.CompleteName);
        txtDoctor1->setText(visit.Doctor1.CompleteName);
    }
    txtDateAdmitted->setText(text::FormatDate(visit.AdmissionDate.date()));
    txtDateDischarged->setText(visit.DischargeDate.isValid() ? text::FormatDate(visit.DischargeDate.date()) : QString());
}

void frmChart::LoadORRooms()
{
    cboORRoom->clear();
    try {
        // A room whose status is null counts as active, the same as "Y". The list keeps the order
        // of SORTORDER.
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT RoomName as [Room Name] FROM SCHEDULE..tbORRoom where ISNULL(STATUS,'Y') = 'Y' "
                           "ORDER BY SORTORDER"));
        for (const QVariantList& row : rs.Rows())
            cboORRoom->addItem(row.value(0).toString());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the opening goes on without rooms
    }
    // Adding the first item to an empty combo box makes it the current one. The selection and the
    // text are reset so that no room is chosen by default, and CheckEntries refuses the save until
    // the user names one.
    cboORRoom->setCurrentIndex(-1);
    cboORRoom->setEditText(QString());
}

// Reads the operation with the current number for this patient and visit. A blank number is sent
// as 0, and an empty result leaves the window as InitializeEntry set it.
void frmChart::LoadStoredOperation()
{
    const auto& patient = foundation::Patient();
    const db::Recordset rs = foundation::Db().callProc(
        QStringLiteral("STATION..sp_Get_ORDiagnosis"),
        {patient.HospNum(), patient.IdNum(), CurrentOperatingNum().trimmed().toLongLong()});
    if (rs.IsEmpty())
        return;
    const auto text = [&rs](const char* column) { return rs.Text(QString::fromLatin1(column)); };
    // A blank column leaves the picker alone, so the default from InitializeEntry stays instead of
    // a parse of empty text. setDate follows the same rule.
    const auto setTime = [&text](QTimeEdit* picker, const char* column) {
        if (!text(column).isEmpty())
            picker->setTime(ParseTimeText(text(column)));
    };
    const auto setDate = [&text](QDateEdit* picker, const char* column) {
        if (!text(column).isEmpty())
            picker->setDate(DateOf(text(column)));
    };
    const bool anesthesiaTab = SSTab2->isTabVisible(3);
    for (int i = 0; i < 3; ++i)
        txtSurgeon[static_cast<std::size_t>(i)]->setText(rs.Text(QStringLiteral("SurgeonID%1").arg(i + 1)));
    txtSNurse[0]->setText(text("SnurseID1"));
    txtSNurse[1]->setText(text("SnurseID2"));
    txtCNurse[0]->setText(text("CnurseID1"));
    txtCNurse[1]->setText(text("CnurseID2"));
    txtAnesthesiologist->setText(text("AnestheID"));
    txtAnesthesia->setText(text("Anesthesia"));
    setTime(dtpCuttingTime, "OperationTime1");
    setTime(dtpClosingTime, "OperationTime2");
    setTime(dtpAnesTime, "AnesthesiaTime");
    // The same stored time also fills the start picker on the anesthesia tab, which is touched
    // only while that tab is visible.
    if (anesthesiaTab)
        setTime(dtpTimeStart, "AnesthesiaTime");
    setDate(dtpOp, "OperationDate");
    setTime(dtpTimeIn, "PatientIn");
    setTime(dtpTimeOut, "PatientOut");
    setDate(dtpOut, "OperationDateEnd");
    setDate(dtpAnesDate, "AnesthesiaDate");
    setDate(dtpCutDate, "CuttingDate");
    setDate(dtpCloseDate, "ClosingDate");
    txtAnesth[0]->setText(text("Anesth1"));
    txtAnesth[1]->setText(text("Anesth2"));
    lblInfo[10]->setText(text("Anesth1Name"));
    lblInfo[12]->setText(text("Anesth2Name"));
    txtSNurse[2]->setText(text("Nurse3"));
    lblInfo[13]->setText(text("Nurse3Name"));
    txtAROD->setText(text("AROD"));
    txtRemarks->setPlainText(text("Remarks"));
    lblInfo[8]->setText(text("ARODoctor"));
    lblInfo[0]->setText(text("Surgeon1"));
    lblInfo[1]->setText(text("Surgeon2"));
    lblInfo[2]->setText(text("Surgeon3"));
    lblInfo[3]->setText(text("SNurse1"));
    lblInfo[4]->setText(text("SNurse2"));
    lblInfo[5]->setText(text("CNurse1"));
    lblInfo[6]->setText(text("CNurse2"));
    lblInfo[7]->setText(text("Anesthesiologist"));
    lblInfo[9]->setText(text("Procedures"));
    txtCOthers->setText(text("CNOthers"));
    txtSOthers->setText(text("SNOthers"));
    // Set as text rather than by index, so a stored room that is no longer in the active list
    // still shows and is saved again.
    cboORRoom->setEditText(text("ORNumber"));
    // The column is not taken for granted in the result of the procedure, so it is read only when
    // present. SpecificDesc below is handled alike.
    if (rs.HasField(QStringLiteral("Prophylaxis")))
        txtProphylaxis->setText(text("Prophylaxis"));
    db::Connection& conn = foundation::Db();
    const QString site = foundation::G().HospitalClientCode;
    // At these two sites the code and description come from the procedure held by the window, not
    // from the stored record. Elsewhere the stored code is used, and its description is looked up
    // only when the code is not blank.
    if (site == u"WUG" || site == u"XEV") {
        txtPhicCode->setText(m_procedureId);
        txtRVSDescription->setText(m_procedureName);
    } else {
        txtPhicCode->setText(text("PHICCode"));
        if (!text::TrimBlanks(txtPhicCode->text()).isEmpty())
            txtRVSDescription->setText(discharge::GetRVSDescription(conn, txtPhicCode->text()));
    }
    // Looked up from whichever code ended up in the box, so both branches above must have
    // finished. The save stores this label as the points.
    lblInfo[15]->setText(discharge::GetRVSUnit(conn, txtPhicCode->text()));
    txtOtherSurgeons->setText(text("OtherSurgeons"));
    // The codes as stored: a save that leaves them so stores them again, whoever has since left the
    // operating room or the doctors' list.
    for (QLineEdit* code : {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtSNurse[0], txtSNurse[1], txtSNurse[2],
                            txtCNurse[0], txtCNurse[1], txtAnesthesiologist, txtAnesth[0], txtAnesth[1], txtAROD,
                            txtPhicCode})
        components::KeepStoredCode(*code, code->text());
    // The position in this list is the index of the entry box, and ReadEntries copies the boxes
    // into its notes by that same index. Changing the order here alone would move texts into other
    // columns at the next save.
    const char* const notes[] = {"prod", "psod", "procnd", "psoc", "meds", "drains", "PF", "ot", "Opfindings"};
    for (int i = 0; i < 9; ++i)
        txtEntry[static_cast<std::size_t>(i)]->setPlainText(text(notes[i]));
    if (rs.HasField(QStringLiteral("SpecificDesc")))
        txtEntry[9]->setPlainText(text("SpecificDesc"));
    // The category comes either from the unit or from the stored code, depending on the global
    // setting. A text the combo box does not hold makes findText return -1, which leaves no
    // category selected.
    const QString category = foundation::G().NursingORCategoryAuto ? CategoryOfUnit(rs.Value(QStringLiteral("Unit")))
                                                                    : CategoryOfCode(text("Category"));
    cboCategory->setCurrentIndex(cboCategory->findText(category));
    const auto& p = foundation::Parameters();
    // Anything but "Y" or "N" clears both options, so an unanswered count does not take over a
    // tick left from before.
    const auto choose = [](std::array<QRadioButton*, 2>& options, const QString& code) {
        if (code == u"Y")
            options[0]->setChecked(true);
        else if (code == u"N")
            options[1]->setChecked(true);
        else
            ClearOptions({options[0], options[1]});
    };
    if (p.ShowCompleteInc()) {
        choose(optSpongeCount, text("SC"));
        choose(optInstruments, text("Instrument"));
        choose(optSutures, text("Sutures"));
    } else if (text("SC") == u"Y") {
        optSponge[0]->setChecked(true);
    } else if (text("SC") == u"N") {
        optSponge[1]->setChecked(true);
    }
    // The end time decides for the whole group: when it is blank, the done date is not read
    // either, and time and date both keep their defaults.
    if (p.ShowAnesthesiaDone() && !text("AnesthesiaEndTime").isEmpty()) {
        setTime(dtpAnesDone, "AnesthesiaEndTime");
        setDate(dtpAnesDoneDate, "AnesDoneDate");
        if (anesthesiaTab)
            setTime(dtpTimeEnd, "AnesthesiaEndTime");
    }
    if (anesthesiaTab)
        LoadAnesthesiaRecord(rs);
}

// Works on the record already opened by LoadStoredOperation and runs no query of its own. It fills
// the same boxes that ReadEntries collects while the anesthesia tab is visible, so a field added
// to one belongs in the other too.
void frmChart::LoadAnesthesiaRecord(const db::Recordset& rs)
{
    const auto text = [&rs](const char* column) { return rs.Text(QString::fromLatin1(column)); };
    txtProposed->setText(text("OperationProposed"));
    txtFoodIntake->setText(text("FoodIntake"));
    txtORNo->setText(text("ManualORNo"));
    txtFluids->setText(text("TotalFluids"));
    txtBloodLoss->setText(text("BloodLoss"));
    txtBloodProd->setText(text("BloodProducts"));
    // Position again stands for the box: the first four are the readings before the operation, the
    // last four those after it. The two halves are not in the same order, since blood pressure is
    // first in one and last in the other.
    const char* const vitals[] = {
        "PreOPBP", "PreOPTemp", "PreOPPR", "PreOPRR", "PostOPRR", "PostOPPR", "PostOPO2Sat", "PostOPBP"};
    for (int i = 0; i < 8; ++i)
        txtPreop[static_cast<std::size_t>(i)]->setText(text(vitals[i]));
    txtStatus->setText(text("PostOPStatus"));
    // The text is converted strictly, so blank or non-numeric text gives no number and no option
    // is ticked.
    const auto to = text::StrictNumber(text("PostOPTO").trimmed());
    // Cleared before the stored choice is applied, so that a missing or unknown value shows no
    // tick at all. A stored 1 ticks the second option; a 3 fails the range test, which also keeps
    // the array index within its bounds.
    ClearOptions({optTO[0], optTO[1], optTO[2]});
    if (to && (*to == 0 || *to == 1 || *to == 2))
        optTO[static_cast<std::size_t>(*to)]->setChecked(true);
    txtSystemReview->setPlainText(text("SystemReview"));
    txtPremedication->setPlainText(text("Premedication"));
    txtInductions->setPlainText(text("Inductions"));
    txtMaintenance->setPlainText(text("Maintenance"));
}

} // namespace operating_room
