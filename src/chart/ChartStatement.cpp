/*
 * Shows the chart patient's statement of account in one of two ways, chosen by the site's client
 * code. On the ledger path FactsOf gathers texts from the chart header, the program's globals and
 * the shared patient-search component, StatementOfAccountValues turns them into the report's
 * parameter list, and the report loader shows the result. On the other path two billing components
 * are created, connected to the program's database and given the visit before they show their own
 * window. A visit record that can't be read is thrown as a DbError to the caller, while refusals
 * and component failures end in a message box.
 */
#include "chart/ChartStatement.h"

#include "chart/ChartActionHost.h"
#include "chart/orders/PendingRequests.h"
#include "components/PatientSearch.h"
#include "components/StatementOfAccount.h"
#include "db/DbError.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "text/PrintRules.h"
#include "ui/MsgBox.h"

namespace chart {

namespace {

const QString Notification = QStringLiteral("Notification");

QString DatePart(const QString& text)
{
    const QDateTime dt = text::ParseDateTime(text.trimmed());
    return dt.isValid() ? text::FormatDate(dt.date()) : QString();
}

// In this Qt format AP makes hh a 12-hour value, so a time of 14:05:09 comes out as "02:05:09 PM".
// Text that doesn't parse gives an empty string, as in DatePart.
QString TimePart(const QString& text)
{
    const QDateTime dt = text::ParseDateTime(text.trimmed());
    return dt.isValid() ? dt.time().toString(QStringLiteral("hh:mm:ss AP")) : QString();
}

// The visit records of the patient-search component hold the chart's own visit: another window
// may have loaded another patient since the header was read.
components::OutPatientRecord& OutPatientOf(const QString& idNum, const QString& hospNum)
{
    auto& visit = components::PatientSearch().PatientClass().clsOutPatient();
    // The record is read again only when it holds another visit. The reload changes the shared
    // component, so other code that uses it sees this visit afterwards.
    if (visit.IdNumber.trimmed() != idNum.trimmed() && !visit.OpenOutPatient(idNum.trimmed(), hospNum.trimmed()))
        throw db::DbError(QStringLiteral("The visit ") + idNum.trimmed() + QStringLiteral(" could not be read."));
    return visit;
}

// Works as OutPatientOf does, but the load goes through the search component while the reference
// was taken before it. The result is right only because ValidateAdmission fills that same record.
components::AdmissionRecord& AdmissionOf(const QString& idNum)
{
    auto& search = components::PatientSearch();
    auto& admission = search.Admission();
    if (admission.IdNumber.trimmed() != idNum.trimmed() && !search.ValidateAdmission(idNum.trimmed()))
        throw db::DbError(QStringLiteral("The admission ") + idNum.trimmed() + QStringLiteral(" could not be read."));
    return admission;
}

// Builds the facts from scratch on each call, so nothing is carried over from an earlier
// statement. It throws when the visit's own record can't be read, because account and billing date
// depend on it.
StatementFacts FactsOf(IChartActionHost& host)
{
    const GateVisit visit = host.Visit();
    const ChartHeaderValues header = host.Header();
    StatementFacts f;
    f.idNum = header.idNum;
    f.hospNum = header.hospNum;
    f.patientName = header.patient;
    f.dateAdmitted = header.dateAdmitted;
    f.dateDischarged = header.dateDischarged;
    f.room = header.room;
    f.doctor = header.doctor2;
    f.age = header.age;
    f.hospitalAddress = foundation::G().HospitalAddress;
    f.preparedBy = foundation::EmployeeName();

    auto& master = components::PatientSearch().PatientMaster();
    // A patient master that doesn't load leaves the address empty and the statement goes on,
    // unlike a missing visit record.
    if (master.LoadPatient(f.hospNum.trimmed()))
        f.patientAddress = master.Address.CompleteAddress;
    // The kind of visit decides which record holds the account. The room rate is filled for
    // admissions only, so an out-patient's statement carries an empty text there.
    if (visit.inPatient) {
        const components::AdmissionRecord& admission = AdmissionOf(f.idNum);
        f.accountNumber = admission.Account.AccountNumber;
        f.accountCompany = admission.Account.Company;
        f.billingDate = admission.BillingDate;
        // The rate of the admission's own room: the program's current patient may be another's by now.
        f.roomRate = text::NumberText(admission.Room.RoomRate);
    } else {
        const components::OutPatientRecord& outPatient = OutPatientOf(f.idNum, f.hospNum);
        f.accountNumber = outPatient.Account.AccountNumber;
        f.accountCompany = outPatient.Account.Company;
        f.billingDate = outPatient.BillingDate;
    }
    return f;
}

void LedgerReport(IChartActionHost& host)
{
    const GateVisit visit = host.Visit();
    // The check needs both the setting and an out-patient visit; in-patients get their ledger even
    // with requests pending.
    if (foundation::G().NursingNoSOAOnPending && !visit.inPatient) {
        switch (host.ReloadRequests()) {
        case PendingAnswer::None:
            break;
        case PendingAnswer::Some:
            ui::MsgBox(QStringLiteral("Sorry, you can't view/print the patient's SOA at this time. There are still "
                                      "pending requests. \r\n\r\nPlease notify concerned departments."),
                       ui::vbInformation, Notification);
            return;
        case PendingAnswer::Unknown:
            // A list that could not be read is not an empty one.
            ui::MsgBox(PendingUnknownText, ui::vbExclamation, Notification);
            return;
        }
    }
    // The facts are complete before the report is loaded, so a read that throws leaves no
    // half-prepared report behind.
    const StatementFacts facts = FactsOf(host);
    shell::LoadReport(foundation::ProgramFolder() + QString::fromLatin1(StatementReportFile),
                      StatementOfAccountValues(facts));
    // Both subreports select by the same untrimmed visit number that the main report gets as
    // parameter 0.
    const QVariantList visitNumber{facts.idNum};
    shell::LoadSubreport(QStringLiteral("HospitalBill"), visitNumber);
    shell::LoadSubreport(QStringLiteral("MedicalFee"), visitNumber);
    shell::ShowReport(false, QStringLiteral("Statement Of Accounts"), false, false, 125);
}

// The billing department's own statement window, reading through the program's connection: it
// is never handed the log-on. A component that cannot be made or connected ends this command.
void StatementComponents(IChartActionHost& host)
{
    const QString connectionId = QString::fromLatin1(components::SOAConnectionProgId);
    const QString statementId = QString::fromLatin1(components::SOAStatementProgId);
    // Both components are created before either is used, so a missing one ends the command before
    // a connection is tried.
    auto connection = components::CreateSibling<components::clsOpenConnection>(connectionId);
    if (!connection) {
        ui::MsgBox(components::CannotCreateObjectText(connectionId), ui::vbInformation, Notification);
        return;
    }
    auto statement = components::CreateSibling<components::clsSOA>(statementId);
    if (!statement) {
        ui::MsgBox(components::CannotCreateObjectText(statementId), ui::vbInformation, Notification);
        return;
    }
    if (!connection->EstablishedConnection(foundation::Db())) {
        ui::MsgBox(QStringLiteral("Unable to initialize Quennet.Dll"), ui::vbCritical, Notification);
        return;
    }
    statement->SetConnection(*connection);
    const ChartHeaderValues header = host.Header();
    const QString idNum = header.idNum;
    // The visit and user are set before ShowSOA, which opens the window on them.
    statement->AdmissionNumber = idNum;
    statement->HospitalNumber = header.hospNum;
    statement->UserID = foundation::EmployeeCode();
    statement->UserName = foundation::EmployeeName();
    statement->ShowSOA(idNum);
}

} // namespace

// Position is the contract here: entry 0 is the visit number, 10 the room rate and 17 the age. A
// value that isn't known stays in the list as an empty text, since leaving it out would shift
// every later parameter by one.
QVariantList StatementOfAccountValues(const StatementFacts& f)
{
    const QString account = f.accountNumber.trimmed();
    const QString company = text::AccountLabel(account, f.hospNum, f.accountCompany);
    // The billing date is already a QDateTime, so it is tested for validity instead of being
    // parsed. An unbilled account gives empty texts at positions 13 and 14.
    const QString billingDate = f.billingDate.isValid() ? text::FormatDate(f.billingDate.date()) : QString();
    const QString billingTime =
        f.billingDate.isValid() ? f.billingDate.time().toString(QStringLiteral("hh:mm:ss AP")) : QString();
    return {f.idNum,
            f.hospitalAddress,
            f.patientName,
            f.patientAddress.trimmed(),
            account,
            company,
            f.hospNum,
            DatePart(f.dateAdmitted),
            DatePart(f.dateDischarged),
            f.room,
            f.roomRate,
            TimePart(f.dateAdmitted),
            TimePart(f.dateDischarged),
            billingDate,
            billingTime,
            f.preparedBy,
            f.doctor,
            f.age};
}

void ShowStatementOfAccount(IChartActionHost& host)
{
    // The pending-request refusal belongs to LedgerReport, so it doesn't apply on the component
    // path.
    if (foundation::G().HospitalClientCode == u"QARV")
        StatementComponents(host);
    else
        LedgerReport(host);
}

} // namespace chart
