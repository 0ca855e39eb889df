/*
 * Answers the questions that come up before an exam or item request is accepted, charged or
 * revoked, mostly from one query or stored procedure per question. Where a check shows the user a
 * message or question, true means that the line or the revoke must not go on. GetDefaultSpecimen
 * also leaves its result in the shared LookupValues(), where Check_PendingExamRequest finds its
 * message texts. SetLabStatOption does not return an answer but sets the option group through the
 * ILabStatOptions interface.
 */
#include "foundation/ExamRequestChecks.h"

#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/LookupGlobals.h"
#include "foundation/LookupSupport.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

namespace foundation {

using namespace lookup;

namespace {

// Serves the three Get...MaxQty functions, which differ only in table and key column. Both pieces
// become part of the statement itself, so they must be fixed text and keep their trailing blanks;
// only the exam code is bound. A procedure with an open quantity and MaxQty 5 gives 5, with a null
// MaxQty 1, and any other exam gives 1 whatever its MaxQty says.
double MaxQty(const QString& tablePiece, const QString& keyPiece, const QString& examCode)
{
    const db::Recordset rows =
        Db().open(QStringLiteral("Select Case "
                                 "           When IsNull(Isprocedure,0) = 1 and IsNull(Openquantity,0) "
                                 "= 1 then ISNULL(MaxQty,1) "
                                 "           Else 1 "
                                 "       End As MaxQty ") +
                      tablePiece + keyPiece + QStringLiteral("?;"),
                  {text::TrimBlanks(examCode)});
    // An exam code that is not in the table is limited to one unit as well.
    return rows.IsEmpty() ? 1.0 : rows.Number(QStringLiteral("MaxQty"));
}

// Nurse_CheckExam_Posted answers a processing or posting of today; No to the question drops the line.
bool AskRepeatIfPostedToday(const QString& idNum,
                            const QString& code,
                            const QString& departmentCode,
                            const QString& lead)
{
    const db::Recordset rows =
        Db().callProc(QStringLiteral("STATION..Nurse_CheckExam_Posted"),
                      {text::TrimBlanks(idNum), text::TrimBlanks(code), text::TrimBlanks(departmentCode)});
    // No row means nothing was done today, so the user is not asked.
    if (rows.IsEmpty())
        return false;
    const int answer = ui::Ask(ui::YesDoes::GoesOn,
                               lead + text::TrimBlanks(rows.Text(QStringLiteral("ProcessDate"))) +
                                   QStringLiteral(". Do you wish to REPEAT it ?"),
                               ui::vbYesNo | ui::vbCritical,
                               QStringLiteral("Message "));
    // True tells the caller to drop the line; an answer other than No lets it go on.
    return answer == ui::vbNo;
}

} // namespace

bool Check_ClearedDepartment(const QString& idNum, const QString& departmentCode)
{
    const db::Recordset rows = Db().callProc(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"),
                                             {text::TrimBlanks(idNum), text::TrimBlanks(departmentCode)});
    // A row alone is not enough: its ClearDate must be filled in too.
    return !rows.IsEmpty() && !rows.Text(QStringLiteral("ClearDate")).isEmpty();
}

bool HasNotAdministeredMeds(const QString& idNum, const QString& itemCode, int mode)
{
    return Trapped(false, [&] {
        const db::Recordset rows = Db().callProc(QStringLiteral("STATION..Check_NotAdministeredMeds"),
                                                 {idNum, itemCode, QString::number(mode)});
        // The procedure may return a row with Unused at 0, which counts as nothing outstanding.
        return !rows.IsEmpty() && rows.Number(QStringLiteral("Unused")) > 0;
    });
}

bool HasPendingRequests(const QString& idNum)
{
    // A line is active while its RecordStatus is null, empty or only blanks; any mark in it takes
    // the line out. One row settles the question, hence TOP 1.
    return HasRow(QStringLiteral("SELECT TOP 1 1 "
                                 "FROM STATION..TBNurseCommunicationFile "
                                 "WHERE IDNum =  ? and ISNULL(Ltrim(Rtrim(RecordStatus)),'') = ''"),
                  {idNum});
}

bool IsRequestToInclude(const QString& requestNumber)
{
    return Trapped(false, [&] {
        // A null toinclude counts as 0, so an unmarked line is not included.
        return HasRow(QStringLiteral("SELECT 1 "
                                     "FROM station..tbNurseCommunicationFile "
                                     "WHERE requestnum = ? and isnull(toinclude,0) = 1 "),
                      {requestNumber});
    });
}

double GetLabMaxQty(const QString& examCode)
{
    return MaxQty(QStringLiteral("From BUILD_FILE..tbCoLabExam "), QStringLiteral("Where LabexamID = "), examCode);
}

double GetXrayMaxQty(const QString& examCode)
{
    return MaxQty(QStringLiteral("From BUILD_FILE..tbCoXrayExam "), QStringLiteral("Where XrayexamID = "), examCode);
}

double GetUltraMaxQty(const QString& examCode)
{
    return MaxQty(QStringLiteral("From BUILD_FILE..tbCoultraExam "), QStringLiteral("Where UltraexamID = "), examCode);
}

bool Check_PendingExamRequest(const QString& idNum, const QString& examCode, const QString& departmentCode)
{
    const db::Recordset rows =
        Db().callProc(QStringLiteral("STATION..Nurse_CheckExamStatus"),
                      {text::TrimBlanks(idNum), text::TrimBlanks(examCode), text::TrimBlanks(departmentCode)});
    if (rows.IsEmpty())
        return false;
    const LookupGlobals& values = LookupValues();
    // Unlike the checks for today, this one leaves no choice: the message has only an OK button,
    // and the request date stands between the two stored halves of the text.
    ui::MsgBox(values.PendingExamMessageStart + text::TrimBlanks(rows.Text(QStringLiteral("Requestdate"))) +
                   values.PendingExamMessageEnd,
               ui::vbOKOnly,
               QStringLiteral("Message "));
    return true;
}

bool Check_ProcessedToday(const QString& idNum, const QString& examCode, const QString& departmentCode)
{
    // Calls the same procedure as Check_PostedToday with the same kind of values; only the opening
    // words of the question differ.
    return AskRepeatIfPostedToday(
        idNum, examCode, departmentCode, QStringLiteral("This request has been PROCESSED TODAY AT "));
}

bool Check_PostedToday(const QString& idNum, const QString& itemCode, const QString& departmentCode)
{
    return AskRepeatIfPostedToday(
        idNum, itemCode, departmentCode, QStringLiteral("This Item has been POSTED TODAY AT "));
}

QString GetDefaultSpecimen(const QString& examCode, QString& specimenCode)
{
    LookupGlobals& values = LookupValues();
    const db::Recordset rows =
        Db().callProc(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {text::TrimBlanks(examCode)});
    // With several specimens none is picked: the code is emptied in both places and the name comes
    // back empty. RequestManySpecimens is what tells the caller that there is a choice to make.
    if (rows.RecordCount() > 1) {
        values.RequestManySpecimens = true;
        specimenCode.clear();
        values.RequestSpecimenCode.clear();
        return QString();
    }
    // The flag is shared, so it has to be reset here or it would still be true from an earlier
    // exam.
    values.RequestManySpecimens = false;
    if (rows.RecordCount() == 1) {
        specimenCode = rows.Text(QStringLiteral("Code"));
        values.RequestSpecimenCode = specimenCode;
        return rows.Text(QStringLiteral("Description"));
    }
    // An exam without a specimen gets the code "0" and the name "None", which keeps it apart from
    // the empty answer for several specimens.
    specimenCode = QStringLiteral("0");
    values.RequestSpecimenCode = specimenCode;
    return QStringLiteral("None");
}

QString LabStatStatement(db::Connection::Kind kind)
{
    // A hospital's server gives its own weekday number: DATEPART(dw) follows its first-day
    // setting. The embedded database has no such setting; its number is worked out below.
    if (kind == db::Connection::Kind::Odbc)
        return QStringLiteral("Select isnull(stat,'') AS Stat, datepart(dw,GETDATE()) AS DayofWeek, "
                              "GETDATE() AS ServerNow from BUILD_FILE..tbcoLabExam Where LabexamID = ?");
    // Leaves out the DayofWeek column; SetLabStatOption notices that with HasField and works the
    // weekday out from ServerNow.
    return QStringLiteral("Select isnull(stat,'') AS Stat, GETDATE() AS ServerNow "
                          "from BUILD_FILE..tbcoLabExam Where LabexamID = ?");
}

void SetLabStatOption(const QString& examCode, ILabStatOptions& window)
{
    // The exam's flag and the server's clock in one read.
    const db::Recordset rows = Db().open(LabStatStatement(Db().GetKind()), {examCode});
    // For an unknown exam the window's options stay as they are.
    if (rows.IsEmpty())
        return;
    const QString stat = rows.Text(QStringLiteral("Stat"));
    // A flag of "Y" or "N" settles the option and also enables it. Any other value, including an
    // empty one, goes on to the rule by day and hour, which selects an option but does not enable
    // it.
    if (stat == u"Y") {
        window.SelectOption(ILabStatOptions::Stat);
        window.EnableOption(ILabStatOptions::Stat);
        return;
    }
    if (stat == u"N") {
        window.SelectOption(ILabStatOptions::Routine);
        window.EnableOption(ILabStatOptions::Routine);
        return;
    }
    // ServerNow supplies the hour and, if needed, the weekday. Qt counts Monday as 1 and Sunday as
    // 7, so % 7 + 1 turns Sunday into 1 and Saturday (6) into 7.
    const QDateTime now = rows.DateTime(QStringLiteral("ServerNow"));
    // Without the server's number: DATEPART(dw) under the default first day (Sunday 1 ..
    // Saturday 7).
    const int dayOfWeek = rows.HasField(QStringLiteral("DayofWeek")) ? rows.Integer(QStringLiteral("DayofWeek"))
                                                                     : now.date().dayOfWeek() % 7 + 1;
    // The comparison is strict: exactly 17:00:00 is not yet after five, 17:00:01 is.
    const bool after5 = now.time() > QTime(17, 0, 0);
    // With DisableSunday5PMStatLB on, an exam without a flag is Routine on any day and at any
    // hour.
    if (!Parameters().DisableSunday5PMStatLB() && (dayOfWeek == 7 || after5))
        window.SelectOption(ILabStatOptions::Stat);
    else
        window.SelectOption(ILabStatOptions::Routine);
}

bool Check_ERCashBasis(const QString& idNum)
{
    const db::Recordset rows = Db().open(QStringLiteral("Select Isnull(OkeyER,0) as OKeyER "
                                                        "from Patient_data..tbPatient2 "
                                                        "where IDNum =?"),
                                         {text::TrimBlanks(idNum)});
    // A visit without a row is not treated as cash basis, whereas a row with a null OkeyER is,
    // because the null is read as 0.
    if (rows.IsEmpty())
        return false;
    // Must come before the next test, which reads a hospital setting from G(). If that setting
    // allows posting, the visit's own OkeyER no longer matters.
    LoadHospitalSettings();
    if (G().HospitalPostChargesIfCashBasis)
        return false;
    return rows.Number(QStringLiteral("OKeyER")) == 0;
}

bool Check_RequestRevoke(const QString& requestNumber, QString& description)
{
    const db::Recordset rows =
        Db().callProc(QStringLiteral("STATION..sp_Nurse_Check_Request"), {text::TrimBlanks(requestNumber)});
    // A request the procedure does not find is not refused, and no message appears.
    if (rows.IsEmpty())
        return false;
    const QString station = rows.Text(QStringLiteral("StationID"));
    // The station is tested before the status, so a line of another station is refused for that
    // reason even if it was already revoked. Both ids are trimmed, so padding makes no difference.
    // The hospital settings are not loaded here, so G() must already hold them.
    if (text::TrimBlanks(station) != text::TrimBlanks(G().StationID) && !G().HospitalRevokeOtherStation) {
        // The default is written into the caller's own variable, and its wording differs from the
        // one used for the status messages below.
        if (description.isEmpty())
            description = QStringLiteral("item(s)/exam(s)");
        ui::MsgBox(QStringLiteral("You can't revoke ") + description + QStringLiteral(" requested from station: ") +
                       station,
                   ui::vbInformation | ui::vbOKOnly,
                   QStringLiteral("Notification"));
        return true;
    }
    const QString status = rows.Text(QStringLiteral("RecordStatus"));
    // "R" stands for revoked and "X" for processed; with any other status the revoke may go on.
    if (status == u"R" || status == u"X") {
        if (description.isEmpty())
            description = QStringLiteral("Item(s)/exam(s) requested");
        // Only the fields that belong to the status are read: RevokeBy and RevokeDate for "R",
        // ProcessBy and ProcessDate for "X".
        const QString message =
            status == u"R"
                ? description + QStringLiteral(" has been revoked by: ") + rows.Text(QStringLiteral("RevokeBy")) +
                      QStringLiteral(" at ") + text::FormatDateTime(rows.DateTime(QStringLiteral("RevokeDate")))
                : description + QStringLiteral(" has been processed by: ") + rows.Text(QStringLiteral("ProcessBy")) +
                      QStringLiteral(" at ") + text::FormatDateTime(rows.DateTime(QStringLiteral("ProcessDate")));
        ui::MsgBox(message, ui::vbInformation | ui::vbOKOnly, QStringLiteral("Notification"));
        return true;
    }
    return false;
}

} // namespace foundation
