/*
 * Turns laboratory requests into printed forms, one for each section. ProduceLabRequestForm runs
 * the whole path: read the rows of a save, stage them in the LABORATORY database, group them by
 * section, then load and show a report for each group. Reprints bring their own rows and enter at
 * StageLabRows and PrintLabRequestForms. The user and workstation in the context tie the steps
 * together, so one context must serve both staging and printing. The transplant and dialysis texts
 * of the last staged save stay in the shared lookup values.
 */
#include "chart/orders/LabRequestForm.h"

#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"

namespace chart {

namespace {

// Zero-based position of the staging user in the report's parameter list, so exactly 21 values
// have to stand before it.
constexpr int kStagingUserParameter = 21;

// A blank visit number counts as not in-patient and is never passed to VisitKind.
bool IsInPatientVisit(const QString& idNum)
{
    return !text::TrimBlanks(idNum).isEmpty() && foundation::VisitKind(idNum) == u"I";
}

// The accommodation of the admission's room; empty when it has none, as for an ER visit, which is
// no admission.
QString Accommodation(db::Connection& conn, const QString& idNum)
{
    // The inner join gives no row when the visit is not in tbPatient or its room is not in
    // tbCoRoom, and both cases end as an empty text.
    const db::Recordset rs = conn.open(QStringLiteral("SELECT COALESCE(r.Accomodation, '') AS Accomodation "
                                                      "FROM PATIENT_DATA..tbPatient p JOIN BUILD_FILE..tbCoRoom r "
                                                      "ON r.RoomID = p.RoomID WHERE p.IDNum = ?"),
                                       {text::TrimBlanks(idNum)});
    return rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("Accomodation"));
}

} // namespace

std::vector<StagedLabRow> ReadStagedLabRows(db::Connection& conn, const LabFormContext& ctx)
{
    db::Recordset rs = conn.callProc(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                                     {text::TrimBlanks(ctx.idNum), text::TrimBlanks(ctx.userId),
                                      text::TrimBlanks(ctx.referenceNum), ctx.workstation});
    std::vector<StagedLabRow> rows;
    // Every field is read as text; a missing one is empty.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Nurse and date are left empty on purpose: StageLabRows fills them with the context's
        // user and savedAt.
        rows.push_back({rs.Text(QStringLiteral("SectionID")),
                        rs.Text(QStringLiteral("Stat")),
                        rs.Text(QStringLiteral("ExamID")),
                        rs.Text(QStringLiteral("SpecimenID")),
                        rs.Text(QStringLiteral("RequestNum")),
                        QString(),
                        QDateTime()});
    }
    return rows;
}

// Forms come out in the order their sections first appear. Rows with sections "A", "B" and "A "
// and flags "N", "N" and "Y" give two forms: A as STAT, through its third row, and B as routine.
std::vector<LabForm> LabForms(const std::vector<StagedLabRow>& rows)
{
    std::vector<LabForm> forms;
    for (const StagedLabRow& row : rows) {
        const QString section = text::TrimBlanks(row.section);
        auto it = std::find_if(forms.begin(), forms.end(), [&](const LabForm& f) { return f.section == section; });
        if (it == forms.end()) {
            forms.push_back({section, false});
            // Adding an element can move the vector's storage, so the iterator is taken anew
            // before it is used below.
            it = forms.end() - 1;
        }
        // One STAT exam makes the whole form STAT: a routine row printed after it must not
        // downgrade the form.
        if (text::TrimBlanks(row.stat) == u"Y")
            it->stat = true;
    }
    return forms;
}

namespace {

// The texts of a print: an unknown code keeps the program's text only when the context allows.
QString TransplantText(const LabFormContext& ctx)
{
    const QString text = TransplantStatusText(ctx.transplantCode);
    const QString c = text::TrimBlanks(ctx.transplantCode);
    // Code "7" prints the remembered text when statusFallsBack is set and nothing when it is not;
    // "0" and "1" print their own text either way.
    return ctx.statusFallsBack || c == u"0" || c == u"1" ? text : QString();
}

QString DialysisText(const LabFormContext& ctx)
{
    const QString text = DialysisStatusText(ctx.dialysisCode);
    const QString c = text::TrimBlanks(ctx.dialysisCode);
    // The same rule as for the transplant text, with "2" as a third known code.
    return ctx.statusFallsBack || c == u"0" || c == u"1" || c == u"2" ? text : QString();
}

} // namespace

// Only an upper-case "Y" means STAT; an empty flag or any other text gives ROUTINE.
QString RequestTypeText(const QString& flag)
{
    return text::TrimBlanks(flag) == u"Y" ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
}

QString TransplantStatusText(const QString& code)
{
    const QString c = text::TrimBlanks(code);
    if (c == u"0")
        return QStringLiteral("Non_Transplant");
    if (c == u"1")
        return QStringLiteral("Transplant");
    // Any other code, an empty one included, gives the text that StageLabRequestForm last stored.
    return foundation::LookupValues().TransplantStatus;
}

QString DialysisStatusText(const QString& code)
{
    const QString c = text::TrimBlanks(code);
    if (c == u"0")
        return QStringLiteral("None");
    if (c == u"1")
        return QStringLiteral("Pre-Dialysis");
    if (c == u"2")
        return QStringLiteral("Post-Dialysis");
    return foundation::LookupValues().DialysisStatus;
}

// Builds the report's 24 parameters, which are matched by position: 16 common values, the approval
// and encoder part, padding up to position 21, then the staging user, the workstation and the
// section.
QVariantList LabFormParameters(db::Connection& conn, const LabFormContext& ctx, const LabForm& form)
{
    const auto& g = foundation::G();
    // The patient's kind comes from the form's own visit number.
    const bool inPatient = IsInPatientVisit(ctx.idNum);
    // An encoder that is set but empty is printed as empty; the user stands in only when none was
    // set at all.
    const QString encodedBy = ctx.encodedBy.value_or(ctx.userId);
    QVariantList values{g.HospitalAddress,
                        g.HospitalPhoneNumber,
                        ctx.hospNum,
                        ctx.idNum,
                        ctx.patientName,
                        ctx.age,
                        ctx.sex,
                        ctx.room,
                        Accommodation(conn, ctx.idNum),
                        ctx.referenceNum,
                        QString(),
                        form.stat ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
                        TransplantText(ctx),
                        DialysisText(ctx),
                        ctx.doctorName,
                        inPatient ? QStringLiteral("In-Patient") : QStringLiteral("Out-Patient")};
    // The approval number and the LOA go in front of the encoder and shift it by two places, so
    // the report file has to be one that expects this layout.
    if (ctx.withLoaApproval) {
        const db::Recordset rs =
            conn.open(QStringLiteral("select isnull(LOANum, '') as LOA, isnull(HMOApprovalNum, '') as HMOApprovalNum "
                                     "from PATIENT_DATA..tbOutPatient WHERE hospnum = ? and idnum = ?"),
                      {ctx.hospNum, ctx.idNum});
        values << (rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("HMOApprovalNum")))
               << (rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("LOA"))) << encodedBy << form.section
               << ctx.formMark;
    } else {
        values << encodedBy << form.section << ctx.formMark;
    }
    // Without the approval values the list holds 19 entries and gets 2 empty ones; with them it
    // already holds 21 and gets none.
    while (values.size() < kStagingUserParameter)
        values << QString();
    values << text::TrimBlanks(ctx.userId) << ctx.workstation << form.section;
    return values;
}

// Clean-up, rows and print group share one transaction, so a failure partway does not leave half a
// form committed.
void StageLabRows(db::Connection& conn, const LabFormContext& ctx, const std::vector<StagedLabRow>& rows)
{
    db::TransactionGuard tx(conn);
    // Runs before any row is saved, with the same user and workstation the new rows carry, so that
    // an earlier print's rows do not mix with these.
    conn.callProc(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"),
                  {text::TrimBlanks(ctx.userId), ctx.workstation});
    // Every request of one printout shares one print group: visit, user and the save's time.
    const QString printGroup = ctx.idNum + ctx.userId + text::FormatDateTime(ctx.savedAt);
    for (const StagedLabRow& row : rows) {
        // Values go by position. A row without a nurse gets the context's user, and one without a
        // valid date gets savedAt, which is the case for all rows read by ReadStagedLabRows.
        conn.callProc(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
                      {QStringLiteral("NS"),
                       row.exam,
                       row.specimen,
                       ctx.userId,
                       row.section,
                       row.nurse.isEmpty() ? ctx.userId : row.nurse,
                       ctx.stageTypeText ? RequestTypeText(row.stat) : row.stat,
                       text::TrimBlanks(ctx.accountNumber),
                       row.requestNum,
                       ctx.doctorCode,
                       row.requestDate.isValid() ? row.requestDate : ctx.savedAt,
                       ctx.userId,
                       ctx.workstation});
        // Marks the original requests with this print's group, which the list of requested exams
        // later uses to find everything printed together. The reprint after a save turns this off.
        if (ctx.showReprintLab) {
            conn.execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET PRINTGROUP = ? "
                                        "WHERE REQUESTNUM = ? AND REVENUEID = 'LB'"),
                         {printGroup, row.requestNum});
        }
    }
    db::ReachSaveProbe("lab form staged");
    tx.Commit();
}

std::vector<StagedLabRow> StageLabRequestForm(db::Connection& conn, const LabFormContext& ctx)
{
    const std::vector<StagedLabRow> rows = ReadStagedLabRows(conn, ctx);
    // Returns before the lookups are touched, so a save without laboratory rows does not change
    // the remembered texts.
    if (rows.empty())
        return rows;
    auto& lookups = foundation::LookupValues();
    // An unknown code returns the value already stored, so this assignment then changes nothing.
    lookups.TransplantStatus = TransplantStatusText(ctx.transplantCode);
    lookups.DialysisStatus = DialysisStatusText(ctx.dialysisCode);
    StageLabRows(conn, ctx, rows);
    return rows;
}

// The rows must already be staged under this context: they only decide which sections get a form,
// while the report receives the staging key to work with.
void PrintLabRequestForms(db::Connection& conn, const LabFormContext& ctx, const std::vector<StagedLabRow>& rows,
                          const QString& caption)
{
    for (const LabForm& form : LabForms(rows)) {
        // Load and show belong together for each form, because ShowReport is not told which report
        // to show.
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + ctx.reportFile,
                          LabFormParameters(conn, ctx, form));
        shell::ShowReport(false, caption, ctx.autoPrint, ctx.modalViewer, 125);
    }
}

// False means that no rows were found and nothing was printed. Failures are not turned into false;
// they reach the caller as exceptions.
bool ProduceLabRequestForm(db::Connection& conn, const LabFormContext& ctx)
{
    const std::vector<StagedLabRow> rows = StageLabRequestForm(conn, ctx);
    if (rows.empty())
        return false;
    PrintLabRequestForms(conn, ctx, rows, QStringLiteral("LABORATORY REQUEST FORM"));
    return true;
}

} // namespace chart
