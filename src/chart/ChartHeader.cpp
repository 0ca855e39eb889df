/*
 * Fills a chart's header from the database for the visit and hospital numbers in its key boxes.
 * LoadHeaderFields drives the run: it resets the shared state, opens the visit in the shared
 * patient search, works out the rate class, then reads membership and PhilHealth. An admission is
 * filled before the rate class is worked out, because the room class it reads feeds that rule; an
 * out-patient visit is filled after it. Results go to the chart's widgets, the current patient's
 * details and the record behind CurrentVisit, so later steps overwrite what earlier ones put
 * there. The rate class and caption rules work on their arguments alone.
 */
#include "chart/ChartHeader.h"

#include "chart/ChartView.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/PatientLookups.h"
#include "foundation/PricingLookups.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "text/PrintRules.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace chart {

namespace {

using foundation::Db;
using foundation::G;
using foundation::Parameters;

// The separators are added whatever the parts hold: "Cruz", "Ana" and an empty middle name give
// "Cruz, Ana " with a blank at the end.
QString FullName(const components::PatientMasterData& p)
{
    return text::TrimBlanksRight(p.LastName) + QStringLiteral(", ") + text::TrimBlanksRight(p.FirstName) +
           QStringLiteral(" ") + text::TrimBlanksRight(p.MiddleName);
}

// An invalid date becomes an empty text, so a box is blanked instead of keeping the previous
// patient's date.
QString DateText(const QDate& d)
{
    return d.isValid() ? text::FormatDate(d) : QString();
}

QString DateTimeText(const QDateTime& dt)
{
    return dt.isValid() ? text::FormatDateTime(dt) : QString();
}

// The AP in the format makes hh a 12-hour value: 14:05:09 shows as "02:05:09 PM".
QString TimeText(const QDateTime& dt)
{
    return dt.isValid() ? dt.time().toString(QStringLiteral("hh:mm:ss AP")) : QString();
}

// The patient's complete address from the master record: the chart's own, which its prints
// carry, and the current patient's.
void KeepAddress(ChartView& chart, const QString& address)
{
    chart.ChartPatientAddress = address;
    foundation::Patient().Edit([&](foundation::PatientDetails& d) { d.Address = address; });
}

// First row of a read on the shared connection; nullopt without one.
std::optional<db::Recordset> FirstRow(const QString& sql, const QString& idNum)
{
    // idNum fills the single ? of the statement, so the SQL a caller passes must hold exactly one
    // placeholder.
    db::Recordset rows = Db().open(sql, {idNum});
    if (rows.Eof())
        return std::nullopt;
    return rows;
}

// Reads the admission that ValidateAdmission has just loaded into the shared search, so call it
// only after that succeeded. roomClass is an output: LoadHeaderFields passes the base class of its
// rate facts here and needs it filled before it calls RateClass.
void LoadAdmission(ChartView& chart, const QString& idNum, const QString& hospNum, QString& roomClass)
{
    auto& search = components::PatientSearch();
    const bool viewOnly = Parameters().InpatientViewOnly();
    chart.cmdNextPatient[0]->setEnabled(!viewOnly);
    chart.tabSSTab1->setTabEnabled(ChartView::kSendRequestsTab, true);

    auto& adm = search.Admission();
    auto& patient = adm.Patient();
    const HeaderPerson person = HeaderPersonOf(adm);
    chart.txtPatient->setText(FullName(patient));
    chart.txtSex->setText(person.sex);
    chart.txtStatus->setText(patient.CivilStatus.Description);
    chart.txtDob->setText(DateText(patient.BirthDate));
    chart.txtDiagnosis->setText(adm.History.AdmittingDiagnosis);
    chart.txtAdmDiagnosis->setText(adm.History.AdmittingDiagnosis);
    chart.txtChiefComplaints->setText(adm.History.ChiefComplaint);
    chart.txtImpression->setText(adm.History.AdmittingImpression);
    chart.txtHt->setText(adm.History.Height);
    chart.txtWt->setText(adm.History.Weight);
    // A first value from the admission; the patient master's account number replaces it below when
    // the master row loads.
    chart.AccountNumber = adm.Account.AccountNumber;
    chart.txtAccount->setText(foundation::GetAccountCompanies(idNum));
    const QString station = adm.Room.Station.Description;
    chart.txtAge->setText(person.age);
    chart.txtRoom->setText(person.room);
    roomClass = adm.Room.RoomClassID;
    const QString roomRate = text::NumberText(adm.Room.RoomRate);
    chart.txtDateAdmitted->setText(DateTimeText(adm.AdmissionDate));
    chart.txtTimeAdmitted->setText(TimeText(adm.AdmissionDate));
    chart.txtDateDischarged->setText(DateTimeText(adm.DischargeDate));
    chart.txtMannerOfAdmission->setText(adm.HowAdmitted.Description);
    const QString doctorCode = adm.AttendingDoctor1.Code;
    chart.txtDrCode->setText(doctorCode);
    // The boxes are not numbered in the order of the admission's doctors: box 2 holds the
    // attending doctor, box 3 the second attending and box 1 the admitting one. LoadVisit fills
    // the same three roles.
    chart.txtDoctor2->setText(adm.AttendingDoctor1.CompleteName);
    chart.txtDoctor3->setText(adm.AttendingDoctor2.CompleteName);
    chart.txtDoctor1->setText(adm.AdmittingDoctor.CompleteName);
    // Days run from the admission to the server time held in the globals, not to the workstation's
    // clock.
    const int days = foundation::PatientDaysTo(adm.AdmissionDate, G().ServerDateTime);
    foundation::Patient().Edit([&](foundation::PatientDetails& d) {
        d.RoomRate = roomRate;
        d.PatientDays = days;
    });
    CurrentVisit().Station = station;
    CurrentVisit().AttendingDoctorCode = doctorCode;

    auto& master = search.PatientMaster();
    // Emptied before the load, so that a patient whose master row does not load cannot leave the
    // previous patient's address for the prints.
    chart.ChartPatientAddress.clear();
    if (master.LoadPatient(hospNum)) {
        KeepAddress(chart, master.Address.CompleteAddress);
        chart.AccountNumber = master.Account.AccountNumber;
        chart.txtBloodType->setText(master.BloodType);
    }

    // The left join still returns the patient's row when no diet matches its DietID. The box is
    // emptied when tbpatient2 has no row for the visit.
    const auto diet = FirstRow(QStringLiteral("SELECT tbCoDiet.Diet, tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS "
                                              "tbpatient2 LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON "
                                              "tbpatient2.DietID = tbCoDiet.DietID WHERE tbpatient2.Idnum = ?"),
                               idNum);
    chart.txtAdiet->setText(diet ? diet->Text(QStringLiteral("Diet")) : QString());

    // A history row wins over the same six boxes filled from the admission above. Without a row
    // those first values stay, so the order of the two steps matters.
    if (const auto history = FirstRow(QStringLiteral("SELECT AdmDiagnosis, ChiefComplaint, AdmImpression, Height, "
                                                     "Weight FROM PATIENT_DATA..tbpatienthistory WHERE IDNUM = ?"),
                                      idNum)) {
        chart.txtDiagnosis->setText(history->Text(QStringLiteral("AdmDiagnosis")));
        chart.txtAdmDiagnosis->setText(history->Text(QStringLiteral("AdmDiagnosis")));
        chart.txtChiefComplaints->setText(history->Text(QStringLiteral("ChiefComplaint")));
        chart.txtImpression->setText(history->Text(QStringLiteral("AdmImpression")));
        chart.txtHt->setText(history->Text(QStringLiteral("Height")));
        chart.txtWt->setText(history->Text(QStringLiteral("Weight")));
    }

    for (QWidget* w : std::initializer_list<QWidget*>{chart.lstListLaboratory, chart.lstListXray, chart.lstListUltra,
                                                      chart.lstListOthers, chart.cmdLabMore, chart.cmdXrayMore,
                                                      chart.cmdUltraMore, chart.cmdSave, chart.cmdDelete,
                                                      chart.mshflexOrders})
        w->setEnabled(true);
    chart.cmdNextPatient[1]->setEnabled(!viewOnly);
    chart.cmdNextPatient[2]->setEnabled(!viewOnly);
}

// Works on the visit that OpenOutPatient has just opened in the shared search. LoadHeaderFields
// has already stored the kind and rate class in the current patient's details, and the edit here
// leaves those two alone.
void LoadVisit(ChartView& chart, const QString& idNum, const QString& hospNum)
{
    auto& visit = components::PatientSearch().PatientClass().clsOutPatient();
    const QString admitted = DateTimeText(visit.AdmissionDate);
    const QString discharged = visit.DischargeDate.isValid() ? text::FormatDateTime(visit.DischargeDate) : QString();
    foundation::Patient().Edit([&](foundation::PatientDetails& d) {
        d.AdmissionDate = visit.AdmissionDate.isValid() ? text::FormatDateTime(visit.AdmissionDate) : QString();
        d.DischargeDate = discharged;
        // The details keep "OPD" as the room, while the header box gets "ER/OPD" from
        // HeaderPersonOf; the two texts differ, so code that compares rooms must know which one it
        // holds. The room rate is emptied because this visit has no room to take one from.
        d.RoomID = QStringLiteral("OPD");
        d.RoomRate.clear();
        d.PatientDays = foundation::PatientDaysTo(visit.AdmissionDate, G().ServerDateTime);
    });
    chart.txtDateAdmitted->setText(admitted);
    // Height and weight come only from the history row read below. Clearing them first keeps an
    // earlier patient's figures from staying when that row is missing.
    chart.txtHt->clear();
    chart.txtWt->clear();
    chart.cmdNextPatient[0]->setEnabled(true);

    if (const auto opd = FirstRow(QStringLiteral("SELECT AdmDiagnosis, AdmImpression, Height, Weight FROM "
                                                 "PATIENT_DATA..tboutpatienthistory WHERE IDNUM = ?"),
                                  idNum)) {
        chart.txtDiagnosis->setText(opd->Text(QStringLiteral("AdmDiagnosis")));
        chart.txtAdmDiagnosis->setText(opd->Text(QStringLiteral("AdmDiagnosis")));
        chart.txtImpression->setText(opd->Text(QStringLiteral("AdmImpression")));
        chart.txtHt->setText(opd->Text(QStringLiteral("Height")));
        chart.txtWt->setText(opd->Text(QStringLiteral("Weight")));
    }

    auto& patient = visit.Patient();
    chart.ChartPatientAddress.clear();
    // The load must succeed before HeaderPersonOf is called, since the age and sex of an
    // out-patient visit are read from the patient record and not from the visit.
    if (patient.LoadPatient(hospNum)) {
        KeepAddress(chart, patient.Address.CompleteAddress);
        const HeaderPerson person = HeaderPersonOf(visit);
        chart.txtPatient->setText(FullName(patient));
        chart.txtSex->setText(person.sex);
        chart.txtStatus->setText(patient.CivilStatus.Description);
        chart.txtDob->setText(DateText(patient.BirthDate));
        chart.txtAge->setText(person.age);
        chart.txtRoom->setText(person.room);
        const QString doctorCode = visit.Doctor1.Code;
        CurrentVisit().Station = QStringLiteral("ER/OP Department");
        CurrentVisit().AttendingDoctorCode = doctorCode;
        // The Doc1AttendingDR setting goes into the choice of which visit doctor takes which role
        // in the boxes. The attending code stored above is Doctor1's whatever that setting is.
        const auto doctors = text::VisitDoctorsOf(visit.Doctor1.CompleteName,
                                                  visit.Doctor2.CompleteName,
                                                  visit.Doctor3.CompleteName,
                                                  Parameters().Doc1AttendingDR());
        chart.txtDoctor1->setText(doctors.admitting);
        chart.txtDoctor2->setText(doctors.attending);
        chart.txtDoctor3->setText(doctors.secondAttending);
        chart.AccountNumber = visit.Account.AccountNumber;
        chart.txtAccount->setText(text::AccountLabel(visit.Account.AccountNumber, hospNum, visit.Account.Company));
        // The reset in LoadHeaderFields hides this label and only this path shows it again, so
        // loading an admission leaves it hidden.
        chart.lblFinal[21]->setText(QStringLiteral("Service: ") + visit.Service1.Description);
        chart.lblFinal[21]->show();
    }

    chart.txtChief->setText(visit.OPDHistory.ChiefComplaint);
    chart.txtMannerOfAdmission->setText(foundation::GetHowAdmitted(idNum));
    // The visit's complaint codes as stored: the profile's save takes them so, left unchanged.
    for (QLineEdit* code : chart.txtChiefID)
        components::KeepStoredCode(*code, QString());
    // The loop above has already set the kept codes to empty, so a visit without a history row
    // does not carry the stored codes of the visit shown before.
    if (const auto chief = FirstRow(QStringLiteral("SELECT ChiefComplaints, ChiefComplaintID1, ChiefComplaintID2, "
                                                   "ChiefComplaintID3 FROM PATIENT_DATA..tboutpatienthistory WHERE "
                                                   "IDNUM = ?"),
                                    idNum)) {
        chart.txtChief->setText(chief->Text(QStringLiteral("ChiefComplaints")));
        // Columns count from 1 and boxes from 0: i = 0 reads ChiefComplaintID1 into txtChiefID[0]
        // and puts its description in lblChiefID[0].
        for (int i = 0; i < 3; ++i) {
            const QString code = chief->Text(QStringLiteral("ChiefComplaintID%1").arg(i + 1));
            chart.txtChiefID[i]->setText(code);
            components::KeepStoredCode(*chart.txtChiefID[i], code);
            chart.lblChiefID[i]->setText(foundation::GetChiefComplaint(code));
        }
    }
    chart.txtDateAdmitted->setText(admitted);
    // The box shows the date alone, while the current patient's details hold the discharge with
    // its time. A visit not yet discharged gives an empty box.
    chart.txtDateDischarged->setText(DateText(visit.DischargeDate.date()));
}

} // namespace

HeaderPerson HeaderPersonOf(components::OutPatientRecord& visit)
{
    return {visit.Patient().Age, visit.Patient().Sex, QStringLiteral("ER/OPD")};
}

HeaderPerson HeaderPersonOf(components::AdmissionRecord& admission)
{
    return {admission.Age, admission.Patient().Sex, admission.Room.RoomID};
}

HeaderPerson ReadHeaderPerson(const QString& idNum, const QString& hospNum)
{
    const auto search =
        components::CreateSibling<components::clsPatientSearch>(QString::fromLatin1(components::PatientSearchProgId));
    // A new search has no connection of its own, so it must be given one before the first read. If
    // it cannot be created or connected, the caller gets three empty texts and no exception from
    // this check.
    if (!search || !search->InitConnection(Db(), G().HospitalMTSServerName))
        return {};
    if (IsOutPatientVisit(idNum)) {
        components::OutPatientRecord& visit = search->PatientClass().clsOutPatient();
        // Both loads are needed: the first opens the visit, the second brings the patient whose
        // age and sex are returned. If either fails the result is empty, not half filled.
        if (!visit.OpenOutPatient(idNum, hospNum) || !visit.Patient().LoadPatient(hospNum))
            return {};
        return HeaderPersonOf(visit);
    }
    return search->ValidateAdmission(idNum) ? HeaderPersonOf(search->Admission()) : HeaderPerson{};
}

// One record for the whole program, created at the first call and alive until exit. A header load
// for any chart overwrites it, so copy a value that must outlast the next load.
ChartVisit& CurrentVisit()
{
    static ChartVisit visit;
    return visit;
}

// Later tests overrule earlier ones. An out-patient starts at "A" and its baseClass is ignored; an
// admission with baseClass "B" stays "B", but becomes "H" once hmoRate or vaAccount is set. At
// FORVY an out-patient turns to "H" only if opdRateTypeH is set too.
QString RateClass(const RateClassFacts& facts)
{
    QString rateClass = facts.outPatient ? QStringLiteral("A") : facts.baseClass;
    if (facts.outPatient && facts.clientForvy && facts.opdRateTypeH)
        rateClass = QStringLiteral("H");
    if (facts.hmoRate || facts.vaAccount)
        rateClass = QStringLiteral("H");
    return rateClass;
}

QString PhilHealthCaption(const QString& idNum,
                          bool sameCheckingForBoth,
                          QString& philHealth,
                          const std::optional<QString>& masterPhilHealth)
{
    const QString blank = QStringLiteral(" ");
    // An admission, or any visit when both kinds are checked alike, shows the membership text
    // itself: "Member " gives " Member" and an empty text gives " NON-PHIC". philHealth is not
    // changed on this path.
    if (!IsOutPatientVisit(idNum) || sameCheckingForBoth) {
        const QString shown = text::TrimBlanks(philHealth);
        return blank + (shown.isEmpty() ? QStringLiteral("NON-PHIC") : shown);
    }
    // The master value replaces the caller's text, so the caller sees the new value after the
    // call. Without a master row the text passed in decides: "1" gives " WITH-PHIC", "0" gives "
    // NON-PHIC".
    if (masterPhilHealth)
        philHealth = *masterPhilHealth;
    // A membership never answered (the registration stores an empty text) is no membership.
    const QString member = text::TrimBlanks(philHealth);
    return blank + (member.isEmpty() || member == u"0" ? QStringLiteral("NON-PHIC") : QStringLiteral("WITH-PHIC"));
}

void LoadHeaderFields(ChartView& chart)
{
    const QString idNum = chart.txtID->text();
    const QString hospNum = chart.txtPno->text();
    const QString visit = text::TrimBlanks(idNum);
    // The details belong to the chart's own visit; another visit starts them empty.
    foundation::Patient().Choose(text::TrimBlanks(hospNum), visit);

    // 1. Reset.
    foundation::Patient().Edit([](foundation::PatientDetails& d) { d.PatientDays = 0; });
    // Emptied before the visit is opened, so that a visit not found, or a read that raises an
    // error, does not leave the previous patient's membership or rate class behind.
    CurrentVisit().Membership.clear();
    CurrentVisit().AdmissionType.clear();
    CurrentVisit().PhilHealth.clear();
    CurrentVisit().AccountCompany.clear();
    CurrentVisit().RateClass.clear();
    chart.lblPhilhealth[1]->setText(QStringLiteral(" "));
    chart.lblFinal[21]->hide();
    chart.VAPatient = false;

    // 2. The visit's own fields and rate class.
    const bool outPatient = IsOutPatientVisit(idNum);
    auto& search = components::PatientSearch();
    RateClassFacts facts;
    facts.outPatient = outPatient;
    bool found = false;
    if (outPatient) {
        found = search.PatientClass().clsOutPatient().OpenOutPatient(idNum, hospNum);
        if (found) {
            // The site is tested first, so the rate type lookup runs only where its answer can
            // count.
            facts.clientForvy = G().HospitalClientCode == u"FORVY";
            facts.opdRateTypeH = facts.clientForvy && foundation::IsOPDRateTypeH(visit);
        }
    } else {
        found = search.ValidateAdmission(idNum);
        if (found)
            LoadAdmission(chart, idNum, hospNum, facts.baseClass);
    }
    if (found) {
        // Each parameter is tested before its lookup, so a site with the feature off does not run
        // the account check for it.
        facts.hmoRate = Parameters().EnableERHMORate() && foundation::IsHMOPatient(idNum);
        facts.vaAccount = Parameters().EnableVAMarkUp() && foundation::Check_VAAccount(idNum);
        chart.VAPatient = facts.vaAccount;
        const QString rateClass = RateClass(facts);
        CurrentVisit().RateClass = rateClass;
        const components::AccountInfo& account =
            outPatient ? search.PatientClass().clsOutPatient().Account : search.Admission().Account;
        CurrentVisit().AccountCompany = text::AccountLabel(account.AccountNumber, hospNum, account.Company);
        // Written only for a visit that was found.
        foundation::Patient().Edit([&](foundation::PatientDetails& d) {
            d.Kind = VisitKind(idNum);
            d.RoomClass = rateClass;
        });
        if (outPatient)
            LoadVisit(chart, idNum, hospNum);
    }

    // 3. Membership and admission type.
    QString membership;
    QString admissionType;
    // Runs even when the visit was not found. Without a row both texts stay empty, which an
    // admission's caption shows as " NON-PHIC".
    const db::Recordset types =
        Db().callProc(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {visit});
    if (!types.Eof()) {
        membership = types.Text(QStringLiteral("Membership"));
        admissionType = types.Text(QStringLiteral("ADMType"));
    }

    // 4. PhilHealth.
    QString philHealth = membership;
    std::optional<QString> masterPhilHealth;
    // The same condition under which PhilHealthCaption uses the master value, so the read is
    // skipped when its result would be ignored; change both together. A null column arrives as
    // "0", while a missing row stays nullopt and leaves the decision to the membership.
    if (outPatient && !Parameters().OutInPHICSameChecking()) {
        const db::Recordset master = Db().open(QStringLiteral("SELECT ISNULL(Philhealth, '0') AS Philhealth "
                                                              "FROM PATIENT_DATA..tbMaster2 WHERE Hospnum = ?"),
                                               {text::TrimBlanks(hospNum)});
        if (!master.Eof())
            masterPhilHealth = master.Text(QStringLiteral("Philhealth"));
    }
    // Must come before PhilHealth is stored below, because the call may change philHealth in
    // place. With membership "X" and master value "1", the caption is " WITH-PHIC", Membership
    // keeps "X" and PhilHealth becomes "1".
    chart.lblPhilhealth[1]->setText(
        PhilHealthCaption(idNum, Parameters().OutInPHICSameChecking(), philHealth, masterPhilHealth));
    CurrentVisit().Membership = membership;
    CurrentVisit().AdmissionType = admissionType;
    CurrentVisit().PhilHealth = philHealth;

    // 5. Admission type label.
    chart.Label20->setText(admissionType);
}

} // namespace chart
