/*
 * Runs the report and inquiry commands that choose their patient, check something or ask a
 * question of their own before anything is shown. BindReportMenuCommands attaches one handler to
 * each menu entry. A handler that works for a patient takes the numbers from the shared
 * current-patient values or from a row of the patient list, and stops with a message when the
 * visit number is blank. Printed reports go through LoadReport and then ShowReport; the second
 * call names no report, so the two must stay paired and in that order.
 */
#include "shell/ReportMenuCommands.h"

#include "shell/ReportCommands.h"

#include "components/CodeSearch.h"
#include "components/StatementOfAccount.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/PatientLookups.h"
#include "shell/MainCommands.h"
#include "shell/WindowContracts.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/frmReport.h"
#include "shell/reports/frmReportDate.h"
#include "shell/reports/frmReportMonth.h"
#include "shell/reports/frmReportRange.h"
#include "shell/reports/frmReportYear.h"
#include "ui/MsgBox.h"

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");

// Joins the two texts without adding a separator, so `file` brings its own leading backslash, as
// in "\\Reports\\DataSheet.RPT".
QString Path(const char* file)
{
    return foundation::ProgramFolder() + QString::fromLatin1(file);
}

// The patient list's row: the one under its cursor, or the one of the current patient.
PatientListEntry ListRow(mdiERMenu* window, PatientListRow which)
{
    // A missing window and a missing row both give a default entry, so callers need one check, the
    // one for a blank visit number.
    if (!window)
        return {};
    return window->ListEntry(which).value_or(PatientListEntry());
}

// A command that prints for a patient: with no visit number it says so instead of printing a
// blank form.
bool RefusedWithoutVisit(const QString& idNum)
{
    // A number made of blanks counts as none. True means the message has been shown and the caller
    // must return.
    if (!idNum.trimmed().isEmpty())
        return false;
    ui::MsgBox(QString::fromLatin1(NoPatientText), ui::vbInformation, Notification);
    return true;
}

// Inquiry: the patient's ledger. `fromList` takes the numbers from the list row of the current
// patient (pop-up menu), else from the current-patient values (Reports menu).
void PatientLedger(mdiERMenu* window, bool fromList)
{
    const auto& g = foundation::G();
    const auto& patient = foundation::Patient();
    const foundation::PatientDetails& d = patient.Details();
    QString idNum = patient.IdNum().trimmed();
    QString hospNum = patient.HospNum().trimmed();
    // The list row replaces the two numbers only; name, address, account, dates and room still
    // come from the current patient's details. That is why the row asked for is the current
    // patient's and not the one under the cursor.
    if (fromList) {
        const PatientListEntry row = ListRow(window, PatientListRow::Current);
        idNum = row.idNum.trimmed();
        hospNum = row.hospNum.trimmed();
    }
    if (RefusedWithoutVisit(idNum))
        return;
    // The sixteen values go by position. The two numbers appear twice and in opposite order: visit
    // then hospital number as ninth and tenth, hospital then visit number as fourteenth and
    // fifteenth.
    LoadReport(Path("\\Reports\\Patient_Ledger.RPT"),
               {g.HospitalCompanyName, g.HospitalAddress, QString(), QStringLiteral("PATIENT'S ER LEDGER"), d.Name,
                d.Address, d.AccountNumber, d.AccountCompany, idNum, hospNum, d.AdmissionDate, d.DischargeDate,
                d.RoomID, hospNum, idNum, QStringLiteral("ER")});
    ShowReport(false, QStringLiteral("Patient Ledger"), false, false, 125);
}

void PrintDataSheet(mdiERMenu* window)
{
    const QString visit = ListRow(window, PatientListRow::Cursor).idNum;
    if (RefusedWithoutVisit(visit))
        return;
    const QString idNum = visit.trimmed();
    const char* file = "\\Reports\\DataSheet.RPT";
    // A visit that is not an out-patient one gets the other layout, and the stored procedure runs
    // for it before that report is loaded.
    if (!foundation::IsOutPatientVisit(visit)) {
        foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_Adm_PatientData"), {idNum});
        file = "\\Reports\\DataSheetInPatient.RPT";
    }
    LoadReport(Path(file), {idNum});
    ShowReport(false, QStringLiteral("ER DATA SHEET"), false, true, 125);
}

void TraumaSheet(mdiERMenu* window)
{
    const PatientListEntry row = ListRow(window, PatientListRow::Cursor);
    if (RefusedWithoutVisit(row.idNum))
        return;
    // This site prints a report for the visit and returns, so the check for the patient's sex
    // below does not apply to it.
    if (foundation::G().HospitalClientCode == u"HOPRA") {
        LoadReport(Path("\\Reports\\AnatomicalDiagram.RPT"), {row.idNum});
        ShowReport(false, QStringLiteral("Anatomical Diagram"), false, false, 125);
        return;
    }
    // The diagram window is opened with the sex, so an empty one ends the command before any
    // window appears.
    const QString sex = foundation::GetPatientSex(row.hospNum);
    if (sex.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please set patient's sex."), ui::vbInformation, QStringLiteral("Warning"));
        return;
    }
    // `row` and `sex` are captured by reference: the function passed here must run before
    // ShowWindowModal returns, while both still exist.
    window->ShowWindowModal(QStringLiteral("frmAnatomicalDiagram"), [&row, &sex](QWidget& diagram) {
        if (auto* contract = WindowAs<IAnatomicalDiagramWindow>(&diagram))
            contract->ShowDiagramOf(row.Ref(), sex);
        diagram.setWindowTitle(QStringLiteral("Trauma Diagram - ") + row.name.toUpper());
    });
}

// The statement of account through its own components, on the program's connection. A
// component that cannot be made or connected ends this command only, with its message.
void StatementOfAccount()
{
    const auto& patient = foundation::Patient();
    if (RefusedWithoutVisit(patient.IdNum()))
        return;
    auto connection = components::CreateSibling<components::clsOpenConnection>(
        QString::fromLatin1(components::SOAConnectionProgId));
    if (!connection) {
        ui::MsgBox(components::CannotCreateObjectText(QString::fromLatin1(components::SOAConnectionProgId)),
                   ui::vbCritical, Notification);
        return;
    }
    auto statement =
        components::CreateSibling<components::clsSOA>(QString::fromLatin1(components::SOAStatementProgId));
    if (!statement) {
        ui::MsgBox(components::CannotCreateObjectText(QString::fromLatin1(components::SOAStatementProgId)),
                   ui::vbCritical, Notification);
        return;
    }
    // Both components exist before the connection is tried, so a failure to create either one
    // leaves nothing half set up.
    if (!connection->EstablishedConnection(foundation::Db())) {
        ui::MsgBox(QStringLiteral("Unable to initialize Quennet.Dll"), ui::vbCritical, Notification);
        return;
    }
    // The connection, the two numbers and the user are all set before ShowSOA, which is the call
    // that uses the statement.
    statement->SetConnection(*connection);
    statement->AdmissionNumber = patient.IdNum().trimmed();
    statement->HospitalNumber = patient.HospNum().trimmed();
    statement->UserID = foundation::EmployeeCode();
    statement->UserName = foundation::EmployeeName();
    statement->ShowSOA(patient.IdNum().trimmed());
}

void DiagnosisPerService()
{
    components::CodeSearchComponent& search = components::CodeSearch();
    // The diagnosis is chosen before the period; a cancelled search or an empty code ends the
    // command without a date dialog.
    if (!search.SearchListing(QString(), 9) || search.ServiceRecord().ResultCode.isEmpty())
        return;
    // This row is never run as a command; it only tells AskReportPeriod which dialog to show. Mode
    // 1 asks for a month, which goes with the "M" passed below.
    if (!AskReportPeriod({.entry = "mnuPxDiagnosisPerService", .dialog = ReportDialog::Date, .dateMode = 1}))
        return;
    LoadReport(Path("\\Reports\\EROPDDiagnosisPerService.RPT"),
               {RG().ReportDateFrom, foundation::EmployeeCode(), QStringLiteral("O"), QStringLiteral("M"),
                search.ServiceRecord().ResultCode});
    ShowReport(false, QStringLiteral("Summary of ER OPD Patients Per Diagnosis (per service)"), false, false, 125);
}

void RoomingIn()
{
    const QString idNum = foundation::Patient().IdNum();
    if (RefusedWithoutVisit(idNum))
        return;
    // Two reports in turn: the guidelines take no values, the authority form takes the visit
    // number. The first is shown before the second is loaded.
    LoadReport(Path("\\Reports\\RoomingInGuideLines.rpt"), {});
    ShowReport(false, QStringLiteral("Authorization Form"), false, false, 125);
    LoadReport(Path("\\Reports\\AuthorityToRoomingIn.rpt"), {idNum});
    ShowReport(false, QStringLiteral("Authorization Form"), false, false, 125);
}

} // namespace

void BindReportMenuCommands(MainCommands& commands, mdiERMenu& window)
{
    // The handlers keep this pointer, so the window must outlive its bindings. Those bound without
    // it use no list row.
    mdiERMenu* w = &window;
    commands.Bind(QStringLiteral("mnuPatientLedger"), [w] { PatientLedger(w, true); });
    commands.Bind(QStringLiteral("mnuLedger"), [w] { PatientLedger(w, false); });
    commands.Bind(QStringLiteral("mnuReprintDsheet"), [w] { PrintDataSheet(w); });
    commands.Bind(QStringLiteral("mnuTrauma"), [w] { TraumaSheet(w); });
    commands.Bind(QStringLiteral("mnuSOA"), [] { StatementOfAccount(); });
    commands.Bind(QStringLiteral("mnuPxDiagnosisPerService"), [] { DiagnosisPerService(); });
    commands.Bind(QStringLiteral("mnuAuthorityRoomingIn"), [] { RoomingIn(); });
}

} // namespace shell
