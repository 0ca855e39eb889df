#include "shell/ReportMenuCommands.h"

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

#include <algorithm>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");

QString Path(const char* file)
{
    return foundation::ProgramFolder() + QString::fromLatin1(file);
}

// The patient list's row: the one under its cursor, or the one of the current patient.
PatientListEntry ListRow(mdiERMenu* window, PatientListRow which)
{
    if (!window)
        return {};
    return window->ListEntry(which).value_or(PatientListEntry());
}

// A command that prints for a patient: with no visit number it says so instead of printing a
// blank form.
bool RefusedWithoutVisit(const QString& idNum)
{
    if (!idNum.trimmed().isEmpty())
        return false;
    ui::MsgBox(QString::fromLatin1(NoPatientText), ui::vbInformation, Notification);
    return true;
}

// Shows the row's dialog; false when nothing was chosen.
bool AskPeriod(const MenuReportRow& row, mdiERMenu* window)
{
    auto& rg = RG();
    // The month and year dialogs leave the period as it was when cancelled: no earlier period
    // may be printed again.
    rg.ClearPeriod();
    rg.ReportShift.clear();
    const QString caption = row.dialogCaption ? QString::fromLatin1(row.dialogCaption) : QString();
    switch (row.dialog) {
    case PeriodDialog::None:
        return true;
    case PeriodDialog::Range: {
        frmReport dialog(window);
        if (!caption.isEmpty())
            dialog.setWindowTitle(caption);
        ui::ShowModal(&dialog);
        break;
    }
    case PeriodDialog::Day:
    case PeriodDialog::DateMode0:
    case PeriodDialog::DateMode1:
    case PeriodDialog::DateMode2: {
        if (row.dialog != PeriodDialog::Day)
            frmReportDate::SetMode(static_cast<int>(row.dialog) - static_cast<int>(PeriodDialog::DateMode0));
        frmReportDate dialog(window);
        ui::ShowModal(&dialog);
        return rg.ReportDateFrom.isValid();
    }
    case PeriodDialog::Month: {
        frmReportMonth dialog(window);
        ui::ShowModal(&dialog);
        break;
    }
    case PeriodDialog::Year: {
        frmReportYear dialog(window);
        ui::ShowModal(&dialog);
        break;
    }
    case PeriodDialog::Shift: {
        frmReportRange dialog(window);
        dialog.setWindowTitle(caption);
        ui::ShowModal(&dialog);
        return rg.ReportDateFrom.isValid() || rg.ReportDateTo.isValid() || !rg.ReportShift.isEmpty();
    }
    }
    return rg.ReportDateFrom.isValid() || rg.ReportDateTo.isValid();
}

// The summary-by-service procedure on the chosen period, before its report is loaded. The dates
// travel as dates; a day dialog gives the one day in both.
void RunSummaryService()
{
    const auto& rg = RG();
    const QVariant to = rg.ReportDateTo.isValid() ? QVariant(rg.ReportDateTo) : QVariant(rg.ReportDateFrom);
    foundation::Db().callProc(QStringLiteral("PATIENT_DATA..ER_SummaryService"), {rg.ReportDateFrom, to});
}

bool SiteMatches(const char* site, const QString& current)
{
    if (!site)
        return true;
    const QString s = QString::fromLatin1(site);
    if (s.startsWith(u'!'))
        return current.compare(s.mid(1), Qt::CaseInsensitive) != 0;
    return current.compare(s, Qt::CaseInsensitive) == 0;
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
    if (fromList) {
        const PatientListEntry row = ListRow(window, PatientListRow::Current);
        idNum = row.idNum.trimmed();
        hospNum = row.hospNum.trimmed();
    }
    if (RefusedWithoutVisit(idNum))
        return;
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
    if (!visit.endsWith(u'B')) {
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
    if (foundation::G().HospitalClientCode == u"HOPRA") {
        LoadReport(Path("\\Reports\\AnatomicalDiagram.RPT"), {row.idNum});
        ShowReport(false, QStringLiteral("Anatomical Diagram"), false, false, 125);
        return;
    }
    const QString sex = foundation::GetPatientSex(row.hospNum);
    if (sex.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please set patient's sex."), ui::vbInformation, QStringLiteral("Warning"));
        return;
    }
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
    if (!connection->EstablishedConnection(foundation::Db())) {
        ui::MsgBox(QStringLiteral("Unable to initialize Quennet.Dll"), ui::vbCritical, Notification);
        return;
    }
    statement->SetConnection(*connection);
    statement->AdmissionNumber = patient.IdNum().trimmed();
    statement->HospitalNumber = patient.HospNum().trimmed();
    statement->UserID = foundation::EmployeeCode();
    statement->UserName = foundation::EmployeeName();
    statement->ShowSOA(patient.IdNum().trimmed());
}

void DiagnosisPerService(mdiERMenu* window)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(QString(), 9) || search.ServiceRecord().ResultCode.isEmpty())
        return;
    const MenuReportRow row{"mnuPxDiagnosisPerService", nullptr, PeriodDialog::DateMode1};
    if (!AskPeriod(row, window))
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
    LoadReport(Path("\\Reports\\RoomingInGuideLines.rpt"), {});
    ShowReport(false, QStringLiteral("Authorization Form"), false, false, 125);
    LoadReport(Path("\\Reports\\AuthorityToRoomingIn.rpt"), {idNum});
    ShowReport(false, QStringLiteral("Authorization Form"), false, false, 125);
}

} // namespace

const MenuReportRow* MenuReportRowFor(const QString& entry, const QString& site)
{
    for (const MenuReportRow& row : MenuReportRows()) {
        if (entry == QLatin1String(row.entry) && SiteMatches(row.site, site))
            return &row;
    }
    return nullptr;
}

QVariantList MenuReportValues(const MenuReportRow& row, mdiERMenu* window)
{
    const auto& g = foundation::G();
    const auto& rg = RG();
    QVariantList values;
    for (const ReportArg& arg : row.args) {
        switch (arg.kind) {
        case ReportArg::DateFrom:
            values << QVariant(rg.ReportDateFrom);
            break;
        case ReportArg::DateTo:
            values << QVariant(rg.ReportDateTo);
            break;
        case ReportArg::HospitalName:
            values << g.HospitalCompanyName;
            break;
        case ReportArg::HospitalAddress:
            values << g.HospitalAddress;
            break;
        case ReportArg::EmployeeCode:
            values << foundation::EmployeeCode();
            break;
        case ReportArg::EmployeeName:
            values << foundation::EmployeeName();
            break;
        case ReportArg::StationID:
            values << g.StationID;
            break;
        case ReportArg::ShowAmount:
            values << g.HospitalShowAmount;
            break;
        case ReportArg::Shift:
            values << rg.ReportShift;
            break;
        case ReportArg::Text:
            values << QString::fromLatin1(arg.text);
            break;
        case ReportArg::ListVisit:
            values << ListRow(window, PatientListRow::Cursor).idNum;
            break;
        case ReportArg::ListName:
            values << ListRow(window, PatientListRow::Cursor).name;
            break;
        case ReportArg::CurrentIdNum:
            values << foundation::Patient().IdNum().trimmed();
            break;
        }
    }
    return values;
}

void RunMenuReportRow(const MenuReportRow& row, mdiERMenu* window)
{
    if (row.right && !foundation::CheckUserRight(QString::fromLatin1(row.right))) {
        ui::MsgBox(QString::fromLatin1(row.refusal), ui::vbInformation, Notification);
        return;
    }
    if (row.needsPatient) {
        const bool fromList = std::any_of(row.args.begin(), row.args.end(), [](const ReportArg& a) {
            return a.kind == ReportArg::ListVisit;
        });
        const QString visit = fromList ? ListRow(window, PatientListRow::Cursor).idNum : foundation::Patient().IdNum();
        if (RefusedWithoutVisit(visit))
            return;
    }
    if (!AskPeriod(row, window))
        return;
    if (row.summaryService)
        RunSummaryService();
    LoadReport(Path(row.file), MenuReportValues(row, window));
    ShowReport(row.groupTree, QString::fromLatin1(row.caption), false, false, 125);
}

void BindReportMenuCommands(MainCommands& commands, mdiERMenu& window)
{
    mdiERMenu* w = &window;
    QStringList bound;
    for (const MenuReportRow& row : MenuReportRows()) {
        const QString entry = QString::fromLatin1(row.entry);
        if (bound.contains(entry))
            continue;
        bound << entry;
        // The site decides each time the command runs.
        commands.Bind(entry, [entry, w] {
            if (const MenuReportRow* r = MenuReportRowFor(entry, foundation::G().HospitalClientCode))
                RunMenuReportRow(*r, w);
        });
    }
    commands.Bind(QStringLiteral("mnuPatientLedger"), [w] { PatientLedger(w, true); });
    commands.Bind(QStringLiteral("mnuLedger"), [w] { PatientLedger(w, false); });
    commands.Bind(QStringLiteral("mnuReprintDsheet"), [w] { PrintDataSheet(w); });
    commands.Bind(QStringLiteral("mnuTrauma"), [w] { TraumaSheet(w); });
    commands.Bind(QStringLiteral("mnuSOA"), [] { StatementOfAccount(); });
    commands.Bind(QStringLiteral("mnuPxDiagnosisPerService"), [w] { DiagnosisPerService(w); });
    commands.Bind(QStringLiteral("mnuAuthorityRoomingIn"), [] { RoomingIn(); });
}

} // namespace shell
