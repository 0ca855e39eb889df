/*
 * Moves the ER record between the database and the window's fields, in both directions.
 * LoadERRecord starts with LoadVisit and goes on to the other reads only when that succeeds, each
 * of them filling its own group of fields. On the way back, Entry takes the state of the window as
 * plain values, and RecordToSave combines it with further fields into the ERRecordSave that is
 * written. Some loaded values are held in members rather than fields, among them the stored
 * disposition letter and the referral hospital code, and RecordToSave depends on them. The
 * buttons' indexes link the two directions, so a change to one must be made in the other.
 */
#include "discharge/frmUpdateERRecord.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientLookups.h"
#include "foundation/SharedHelpers.h"
#include "registration/BirthDate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

#include <functional>

// The window's fields filled from the visit's stored record, and read back into the record the
// save writes.
namespace discharge {

namespace {

// The result is the lowest checked index, or -1 when no button is checked. A smaller last ends the
// search early, as for the QARV letters, which exist for options 0 to 7 alone; the second bound
// keeps the index inside the array.
template <size_t N>
int FirstChecked(const std::array<QRadioButton*, N>& options, int last = static_cast<int>(N) - 1)
{
    for (int i = 0; i <= last && i < static_cast<int>(N); ++i) {
        if (options[static_cast<size_t>(i)]->isChecked())
            return i;
    }
    return -1;
}

} // namespace

// The load.

void frmUpdateERRecord::LoadDeathRecord(const QString& hospNum)
{
    try {
        // The record is found by hospital number, so one entered at an earlier visit of the same
        // patient is shown as well.
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT TOP 1 DateTimeExpired, DateTimeReleased, FuneralParlor, DeathType "
                           "FROM STATION..tbERDeathMaster WHERE HospNum = ?"),
            {hospNum.trimmed()});
        // With no record stored, the dates and times start at the server's present moment and the
        // funeral parlor is emptied. The death type buttons are not touched on this path.
        if (rs.IsEmpty()) {
            foundation::GetServerDate();
            const QDateTime now = foundation::G().ServerDateTime;
            for (QDateEdit* date : {dtpDateExpired, dtpDateReleased})
                date->setDate(now.date());
            for (QTimeEdit* time : {dtpTimeExpired, dtpTimeReleased})
                time->setTime(now.time());
            txtFuneral->clear();
            return;
        }
        const QDateTime expired = rs.DateTime(QStringLiteral("DateTimeExpired"));
        const QDateTime released = rs.DateTime(QStringLiteral("DateTimeReleased"));
        dtpDateExpired->setDate(expired.date());
        dtpTimeExpired->setTime(expired.time());
        dtpDateReleased->setDate(released.date());
        dtpTimeReleased->setTime(released.time());
        txtFuneral->setText(rs.Text(QStringLiteral("FuneralParlor")));
        const QString type = rs.Text(QStringLiteral("DeathType"));
        if (type == u"D")
            optDeathType[0]->setChecked(true);
        else if (type == u"N")
            optDeathType[1]->setChecked(true);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

namespace {

// Runs one step of the load in a trap of its own: its failure shows the error box (or, for the
// steps that end silently, nothing) and the load goes on with its next step.
void LoadStep(const std::function<void()>& step, bool silent = false)
{
    try {
        step();
    } catch (const std::exception& e) {
        if (!silent)
            foundation::ShowErrorBox(e);
    }
}

} // namespace

void frmUpdateERRecord::LoadERRecord()
{
    if (m_hospNum.isEmpty() || m_idNum.isEmpty())
        return;
    db::Connection& conn = foundation::Db();
    // Each step below traps its own failure: a read that fails leaves its fields as they were and
    // never keeps a later step (the chief-complaint codes the save writes back) from loading.
    bool opened = false;
    // The variable stays false both when LoadVisit returns false and when it throws, and the load
    // then ends. LoadVisit has to come first for another reason: it fetches the server date from
    // which LoadPatientMaster reckons the age.
    LoadStep([&] { opened = LoadVisit(); });
    if (!opened)
        return;
    LoadStep([&] {
        txtBriefHistory->clear(); // a failed read leaves it empty
        txtBriefHistory->setPlainText(GetBriefHistory());
    });
    LoadStep([&] { LoadERClassification(); });
    LoadStep([&] { LoadReferral(); });
    LoadStep([&] { LoadDischargeRemarks(); }, true);
    LoadStep([&] { LoadDateTimeTransferred(); }, true);
    // The code goes into a member, not a field, and RecordToSave hands it back to the save when
    // the same setting is on.
    if (m_settings.searchReferred) {
        LoadStep([&] {
            const db::Recordset outPatient = conn.open(
                QStringLiteral("SELECT ReferredToID FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {m_idNum});
            if (!outPatient.IsEmpty())
                m_referralHospitalCode = outPatient.Text(QStringLiteral("ReferredToID"));
        });
    }
    if (m_settings.showConditionDischarge)
        LoadStep([&] { LoadDischargeCondition(); });
    if (m_settings.newPrecaution)
        LoadStep([&] { LoadPrecaution(); });
    LoadStep([&] { LoadPatientMaster(); });
    try {
        // A visit can have several requests, so the newest one supplies the diet, whatever its
        // status. With none, the three diet fields keep their contents.
        const db::Recordset diet = conn.open(
            QStringLiteral("SELECT TOP 1 DietID, DietName, DietRemarks FROM Patient_Data..tbER_Admitting_Communication "
                           "WHERE OPDIDNum = ? ORDER BY RequestDate DESC"),
            {m_idNum});
        if (!diet.IsEmpty()) {
            txtDietID->setText(diet.Text(QStringLiteral("DietID")));
            txtDietName->setText(diet.Text(QStringLiteral("DietName")));
            txtDietRemarks->setText(diet.Text(QStringLiteral("DietRemarks")));
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Has to follow LoadVisit, since both set the chief-complaint text; the text read here
    // replaces the earlier one when the visit has a history row.
    LoadStep([&] { LoadChiefComplaints(); });
}

bool frmUpdateERRecord::LoadVisit()
{
    components::OutPatientRecord& visit = components::PatientSearch().PatientClass().clsOutPatient();
    // Nothing in the window has been changed yet when the visit cannot be opened.
    if (!visit.OpenOutPatient(m_idNum, m_hospNum))
        return false;
    const QString& site = m_settings.site;
    lblHospitalNo->setText(m_hospNum);
    lblAdmissionNo->setText(m_idNum);
    dtpAdmDate->setDate(visit.AdmissionDate.date());
    dtpAdmTime->setTime(visit.AdmissionDate.time());
    foundation::GetServerDate();
    // A visit without a discharge date is offered the server's present moment instead. The date
    // and time fields and m_storedDischarge all take this value, so m_storedDischarge being filled
    // does not prove that a discharge was stored.
    const QDateTime discharge = visit.DischargeDate.isValid() ? visit.DischargeDate : foundation::G().ServerDateTime;
    dtpDcrTime->setTime(discharge.time());
    // Cut to whole seconds: 14:05:09.730 is kept as 14:05:09.
    m_storedDischarge = QDateTime(discharge.date(), QTime(discharge.time().hour(), discharge.time().minute(),
                                                          discharge.time().second()));
    // A stored date the discharge-date check refuses is reported here and left empty.
    mskDcrDate->setText(discharge.toString(kDateForm));
    if (visit.OPDType == u"O")
        optType[0]->setChecked(true);
    else if (visit.OPDType == u"N")
        optType[1]->setChecked(true);

    const QString letter = visit.OPDStatus;
    // Keeps the disposition as it was stored, independent of later clicks. RecordToSave needs it
    // to tell whether the visit was a death before this save.
    m_loadedLetter = letter;
    // The site decides which row of buttons the letter belongs to: "S" selects ER class 3 at QARV
    // but patient category 4 elsewhere. A letter without an option gives -1 and leaves the
    // selection alone.
    if (m_settings.Qarv()) {
        const int option = QarvDispositionOfLetter(letter);
        if (option >= 0)
            SelectERClass(option);
    } else {
        const int option = PatientCategoryOfLetter(letter);
        // Option 2 is the letter "A". The flag is raised before SelectPatient runs, so that the
        // selection already finds it set.
        if (option == 2)
            m_loadingDisposition = true;
        if (option >= 0)
            SelectPatient(option);
    }
    // "D" opens the death tab at any site but QZ, and "X" does so at QARV alone. Showing the tab
    // matters for the save too, because RecordToSave writes a death record whenever the tab is
    // visible.
    if (m_settings.showDeathInfo && ((letter == u"D" && site != SiteQZ) || (letter == u"X" && m_settings.Qarv()))) {
        tabERRecord->setTabVisible(DeathTab, true);
        LoadDeathRecord(lblHospitalNo->text());
    }
    const components::CodeDescription* services[] = {&visit.Service1, &visit.Service2, &visit.Service3,
                                                     &visit.Service4, &visit.Service5};
    const components::DoctorName* doctors[] = {&visit.Doctor1, &visit.Doctor2, &visit.Doctor3, &visit.Doctor4,
                                               &visit.Doctor5};
    const components::CodeDescription* diagnoses[] = {&visit.OPDHistory.Diagnosis1, &visit.OPDHistory.Diagnosis2,
                                                      &visit.OPDHistory.Diagnosis3, &visit.OPDHistory.Diagnosis4,
                                                      &visit.OPDHistory.Diagnosis5};
    // Each row of ten boxes holds the codes in 0 to 4 and the matching descriptions in 5 to 9, so
    // code i belongs with description i + 5. RecordToSave reads back the codes alone.
    for (size_t i = 0; i < 5; ++i) {
        txtService[i]->setText(services[i]->Code);
        txtService[i + 5]->setText(services[i]->Description);
        txtDoctor[i]->setText(doctors[i]->Code);
        txtDoctor[i + 5]->setText(doctors[i]->CompleteName);
        txtICDCode[i]->setText(diagnoses[i]->Code);
        txtICDCode[i + 5]->setText(diagnoses[i]->Description);
    }
    txtFindings->setPlainText(visit.OPDHistory.Findings);
    txtMedications->setPlainText(visit.OPDHistory.Medications);
    txtChiefComplaints->setPlainText(visit.OPDHistory.ChiefComplaint);
    return true;
}

QString frmUpdateERRecord::GetBriefHistory() const
{
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("SELECT TOP 1 BriefHistory FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {m_idNum});
    return rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("BriefHistory"));
}

// The column list is joined into the SQL text, so it must be fixed names from the code, as with
// the callers here; the two numbers are bound as values. The result is empty when the visit has no
// row under this hospital number.
db::Recordset frmUpdateERRecord::ERMasterRow(const QString& columns) const
{
    return foundation::Db().open(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM PATIENT_DATA..tbERMaster WHERE HospNum = ? AND IDNum = ?"),
        {m_hospNum, m_idNum});
}

void frmUpdateERRecord::LoadERClassification()
{
    const db::Recordset master = ERMasterRow(QStringLiteral(
        "ERNum, ERClassification, ERClassID1, ERClassID2, ERClassID3, ERClassID4, ERClassID5"));
    if (master.IsEmpty())
        return;
    lblERNo->setText(master.Text(QStringLiteral("ERNum")));
    if (m_settings.Qarv()) {
        // The five columns hold checkbox indexes in no particular relation to the column number: a
        // 7 in ERClassID1 ticks box 7. Empty, non-numeric or out-of-range entries are passed over.
        for (int i = 1; i <= 5; ++i) {
            bool ok = false;
            const int code = master.Text(QStringLiteral("ERClassID%1").arg(i)).trimmed().toInt(&ok);
            if (ok && code >= 0 && code < 13)
                chkERClass[static_cast<size_t>(code)]->setChecked(true);
        }
        return;
    }
    const QString stored = master.Text(QStringLiteral("ERClassification")).trimmed();
    bool ok = false;
    const int option = stored.toInt(&ok);
    // The range 0 to 13 covers the options ERClassValue can store. An empty value selects nothing
    // and is no error, whereas "14" or a word is reported and leaves the selection unchanged.
    if (!stored.isEmpty() && ok && option >= 0 && option <= 13)
        SelectERClass(option);
    else if (!stored.isEmpty())
        foundation::ShowErrorBox(QStringLiteral("The stored ER classification \"") + stored +
                                 QStringLiteral("\" is not one of the options."));
}

void frmUpdateERRecord::LoadReferral()
{
    const db::Recordset master = ERMasterRow(QStringLiteral("ReasonofReferral, ReferredTo"));
    if (master.IsEmpty())
        return;
    txtReasonofReferral->setText(master.Text(QStringLiteral("ReasonofReferral")));
    txtReferredTo->setText(master.Text(QStringLiteral("ReferredTo")));
}

void frmUpdateERRecord::LoadDischargeRemarks()
{
    const db::Recordset master = ERMasterRow(QStringLiteral("DischargeRemarks"));
    if (!master.IsEmpty())
        txtRemarks->setPlainText(master.Text(QStringLiteral("DischargeRemarks")));
}

void frmUpdateERRecord::LoadDateTimeTransferred()
{
    foundation::GetServerDate();
    const QDateTime now = foundation::G().ServerDateTime;
    // Set before the read, so the fields show the present moment even when the row is missing or
    // the query fails; LoadERRecord reports no error for this step.
    dtpDateTransferred->setDate(now.date());
    dtpTimeTransferred->setTime(now.time());
    const db::Recordset master = ERMasterRow(QStringLiteral("DateTimeTransferred"));
    if (master.IsEmpty())
        return;
    const QDateTime transferred = master.DateTime(QStringLiteral("DateTimeTransferred"));
    const QDateTime moment = transferred.isValid() ? transferred : now;
    dtpDateTransferred->setDate(moment.date());
    dtpTimeTransferred->setTime(moment.time());
}

void frmUpdateERRecord::LoadDischargeCondition()
{
    const db::Recordset master = ERMasterRow(QStringLiteral("DischargeCondition"));
    if (master.IsEmpty())
        return;
    const QString condition = master.Text(QStringLiteral("DischargeCondition")).trimmed();
    const int n = condition.toInt();
    if (!condition.isEmpty() && n >= 0 && n <= 2)
        optCondition[static_cast<size_t>(n)]->setChecked(true);
}

void frmUpdateERRecord::LoadPrecaution()
{
    const db::Recordset outPatient = foundation::Db().open(
        QStringLiteral("SELECT PrecautionID FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {m_idNum});
    if (outPatient.IsEmpty())
        return;
    const QString stored = outPatient.Text(QStringLiteral("PrecautionID")).trimmed();
    // The position of the id in m_precautionIds is the index of its button, the same relation
    // RecordToSave uses in reverse. An empty id is kept out of the search, so it cannot match an
    // empty entry of the list.
    const int option = stored.isEmpty() ? -1 : static_cast<int>(m_precautionIds.indexOf(stored));
    if (option >= 0) {
        optPrecaution[static_cast<size_t>(option)]->setChecked(true);
        // Checking a button from code does not emit Qt's clicked signal, so the handler is called
        // here directly.
        optPrecaution_Click(option);
    }
}

void frmUpdateERRecord::LoadPatientMaster()
{
    components::clsPatientSearch& search = components::PatientSearch();
    // A patient who is not found leaves the name labels as they were; Entry takes an empty last
    // name to mean that no patient is loaded.
    if (!search.ValidatePatient(m_hospNum))
        return;
    const components::PatientMasterRecord& p = search.PatientMaster();
    lblPatientName[0]->setText(p.LastName);
    lblPatientName[1]->setText(p.FirstName);
    lblPatientName[2]->setText(p.MiddleName);
    if (p.Sex == u"M")
        optSex[0]->setChecked(true);
    else if (p.Sex == u"F")
        optSex[1]->setChecked(true);
    lblBirthDate[0]->setText(p.BirthDate.isValid() ? p.BirthDate.toString(kDateForm) : QString());
    // The age is counted to the server's date rather than the workstation's, and its label is
    // blank when no age can be worked out.
    const std::optional<int> age = registration::AgeInYears(p.BirthDate, foundation::G().ServerDateTime.date());
    lblBirthDate[1]->setText(age ? QString::number(*age) : QString());
}

void frmUpdateERRecord::LoadChiefComplaints()
{
    const db::Recordset history = foundation::Db().open(
        QStringLiteral("SELECT ChiefComplaints, ChiefComplaintID1, ChiefComplaintID2, ChiefComplaintID3 "
                       "FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
        {m_idNum});
    if (history.IsEmpty())
        return;
    txtChiefComplaints->setPlainText(history.Text(QStringLiteral("ChiefComplaints")));
    for (int i = 0; i < 3; ++i) {
        // The columns count from 1 and the arrays from 0, so ChiefComplaintID1 goes to box 0. The
        // label gets its description by a look-up of the code.
        const QString code = history.Text(QStringLiteral("ChiefComplaintID%1").arg(i + 1));
        txtChiefID[static_cast<size_t>(i)]->setText(code);
        lblChiefID[static_cast<size_t>(i)]->setText(foundation::GetChiefComplaint(code));
    }
}

// The save.

int frmUpdateERRecord::SelectedPatient() const
{
    return FirstChecked(optPatient);
}

int frmUpdateERRecord::SelectedERClass() const
{
    return FirstChecked(optERClass);
}

// Gathers the window's state without changing it. RecordToSave takes the letter and the class from
// here, so the rules for both are applied in one place.
ERRecordEntry frmUpdateERRecord::Entry() const
{
    ERRecordEntry e;
    e.patientLoaded = !lblPatientName[0]->text().isEmpty();
    const int erClass = SelectedERClass();
    if (m_settings.Qarv()) {
        // Stops at option 7, the last one with a letter. At QARV the class text stays empty,
        // because the choice is stored as the disposition letter.
        e.letter = QarvDispositionLetter(FirstChecked(optERClass, 7));
    } else {
        e.letter = PatientCategoryLetter(SelectedPatient(), m_settings.site);
        e.erClass = ERClassValue(erClass, m_settings.site, m_settings.showReferredDWX, m_settings.showK4ZBNewERClass);
    }
    // The bare index is kept beside the class text, since ERClassValue gives "" for an option the
    // settings do not allow, and the transfer check in RecordToSave works on the index.
    e.erClassOption = erClass;
    e.forAdmissionOption = optPatient[2]->isChecked();
    // displayText keeps the blank positions of an input mask, which text() would strip, so a
    // partly filled date keeps its layout for MaskDate.
    e.dischargeMask = mskDcrDate->displayText();
    e.admitted = QDateTime(dtpAdmDate->date(), dtpAdmTime->time());
    e.dischargeTime = dtpDcrTime->time();
    e.findings = txtFindings->toPlainText();
    e.chiefComplaints = txtChiefComplaints->toPlainText();
    for (size_t i = 0; i < 3; ++i)
        e.chiefComplaintIds[i] = txtChiefID[i]->text();
    e.reasonOfReferral = txtReasonofReferral->text();
    e.referredTo = txtReferredTo->text();
    e.conditionChosen = FirstChecked(optCondition) >= 0;
    e.precautionChosen = FirstChecked(optPrecaution) >= 0;
    e.deathTabVisible = tabERRecord->isTabVisible(DeathTab);
    e.deathTypeChosen = FirstChecked(optDeathType) >= 0;
    return e;
}

ERRecordSave frmUpdateERRecord::RecordToSave(const QString& userId) const
{
    // Part of the record comes from this snapshot and part straight from the fields; nothing
    // between the two changes the window, so they agree.
    const ERRecordEntry e = Entry();
    ERRecordSave r;
    r.hospNum = lblHospitalNo->text().trimmed();
    r.idNum = lblAdmissionNo->text().trimmed();
    r.opdStatus = e.letter;
    for (size_t i = 0; i < 5; ++i) {
        r.services[i] = txtService[i]->text();
        r.doctors[i] = txtDoctor[i]->text();
        r.icdCodes[i] = txtICDCode[i]->text();
    }
    r.findings = txtFindings->toPlainText();
    r.medications = txtMedications->toPlainText();
    r.chiefComplaints = txtChiefComplaints->toPlainText();
    r.admitted = e.admitted;
    const QDate dischargeDate = MaskDate(e.dischargeMask);
    // An empty or unreadable date gives an invalid moment whatever the time field shows, and the
    // save stores it as NULL, meaning not discharged.
    r.discharged = dischargeDate.isValid() ? QDateTime(dischargeDate, dtpDcrTime->time()) : QDateTime();
    r.erClass = e.erClass;
    r.reasonOfReferral = txtReasonofReferral->text();
    r.referredTo = txtReferredTo->text();
    r.userId = userId;
    r.writeReferralHospital = m_settings.searchReferred;
    r.referralHospitalCode = m_referralHospitalCode;
    r.dischargeRemarks = txtRemarks->toPlainText();
    r.writeProcedureClasses = m_settings.Qarv();
    // The box index is the stored class, and the list is filled in rising order: boxes 2 and 7
    // give "2", "7". LoadERClassification ticks the same boxes again.
    for (int i = 0; i < 13; ++i) {
        if (chkERClass[static_cast<size_t>(i)]->isChecked())
            r.procedureClasses << QString::number(i);
    }
    // The visible tab, not the chosen letter, is what makes the save replace the death record.
    if (e.deathTabVisible) {
        r.death = DeathRecordWrite::Replace;
        // "N" also results when neither button is checked; deathTypeChosen in the entry is what
        // tells that case apart.
        r.deathRecord.type = optDeathType[0]->isChecked() ? QStringLiteral("D") : QStringLiteral("N");
        r.deathRecord.expired = QDateTime(dtpDateExpired->date(), dtpTimeExpired->time());
        r.deathRecord.released = QDateTime(dtpDateReleased->date(), dtpTimeReleased->time());
        r.deathRecord.funeralParlor = txtFuneral->text();
    } else {
        const bool qarvNotDeath = m_settings.Qarv() && !optERClass[1]->isChecked() && !optERClass[5]->isChecked();
        const bool generalNotDeath = m_settings.site != SiteQZ && !optPatient[1]->isChecked();
        // Only a visit whose stored result was the death removes the patient's death record.
        if (m_settings.showDeathInfo && (qarvNotDeath || generalNotDeath) &&
            IsDeathLetter(m_loadedLetter, m_settings.site))
            r.death = DeathRecordWrite::Delete;
    }
    // When the check refuses, the moment stays invalid and the save clears the stored one, even
    // though the fields show a date.
    if (StoresTransferMoment(m_settings, e.erClassOption))
        r.transferred = QDateTime(dtpDateTransferred->date(), dtpTimeTransferred->time());
    for (size_t i = 0; i < 3; ++i)
        r.chiefComplaintIds[i] = txtChiefID[i]->text();
    r.briefHistory = txtBriefHistory->toPlainText();
    r.writePrecaution = m_settings.newPrecaution;
    const int precaution = FirstChecked(optPrecaution);
    // With no button checked the id stays empty, and the save then leaves the stored precaution as
    // it is.
    r.precautionId = precaution >= 0 ? m_precautionIds.value(precaution) : QString();
    r.writeCondition = m_settings.showConditionDischarge;
    const int condition = FirstChecked(optCondition);
    // Left without a value when no button is checked, so that this is not mistaken for 0, which is
    // a condition of its own.
    if (condition >= 0)
        r.condition = condition;
    // Uses the server date already held in the globals; it is not fetched again here.
    r.sendAdmissionRequest =
        SendsAdmissionRequest(m_settings, e.letter, e.dischargeMask, foundation::G().ServerDateTime.date());
    r.dietId = txtDietID->text();
    r.dietName = txtDietName->text();
    r.dietRemarks = txtDietRemarks->text();
    // Set for any letter but "A", including an empty one. The save acts on it when no request is
    // being sent and an open one exists.
    r.withdrawAdmissionRequest = e.letter != u"A";
    return r;
}

} // namespace discharge
