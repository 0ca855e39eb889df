/*
 * Checks, saves and revokes hemodialysis requests in the HEMODIALYSIS database, and looks for one
 * still pending. HemoMissingItems and Check_PendingNotification only report: the save does not
 * call them, so a caller has to run both first and stop on a non-empty text or on a result other
 * than None. Saving and revoking each open their own transaction and let exceptions out, while the
 * pending check handles its own and shows the box itself.
 */
#include "chart/orders/HemodialysisRequest.h"

#include "chart/ChartHeader.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

#include <utility>

namespace chart {

namespace {

// Spaces alone count as not filled in, because the value is trimmed before the test.
bool Blank(const QString& value)
{
    return text::TrimBlanks(value).isEmpty();
}

QString IndexText(int index)
{
    return QString::number(index);
}

} // namespace

QString HemoMissingItems(const HemoRequest& r)
{
    // Only this first message goes without a leading line break. With transaction 0 and just the
    // flow rate blank, the result is CR LF followed by "Please enter Blood Flow Rate/BFR.".
    QString text = r.transaction < 0 ? QStringLiteral("Please enter Transaction Type.") : QString();
    // The order here is the order of the messages. The dialyzer needs both its name and its code,
    // and either one blank gives the same single message.
    const std::pair<bool, const char*> items[] = {
        {Blank(r.duration), "Please enter Duration."},
        {Blank(r.accessType), "Please enter Type of Access."},
        {Blank(r.diagnosis), "Please enter Diagnosis."},
        {Blank(r.dialyzate), "Please enter Dialyzate."},
        {Blank(r.protamine), "Please enter Protamine Sulfate."},
        {Blank(r.bfr), "Please enter Blood Flow Rate/BFR."},
        {Blank(r.dfr), "Please enter Dialysis Flow Rate/DFR."},
        {r.priority < 0, "Please enter Priority Level."},
        {r.treatment < 0, "Please enter Type of Treatment."},
        {Blank(r.dialyzerName) || Blank(r.dialyzerCode), "Please choose Dialyzer."},
        {Blank(r.heparin), "Please enter Heparin."},
    };
    for (const auto& [missing, message] : items) {
        if (missing)
            text += QStringLiteral("\r\n") + QString::fromLatin1(message);
    }
    return text;
}

QVariantList HemoSaveValues(const HemoRequest& r, const QDateTime& sentAt, const QString& userId)
{
    // The procedure takes its values by position, so a new one must go where its parameter stands.
    // "P-ay Patient" is cut to "P", and a transaction of -1 would go out as "1", which is why the
    // missing-items check has to come first.
    return {r.hospNum,
            r.idNum,
            sentAt,
            r.ward,
            r.room,
            r.classification.left(1),
            QDateTime(r.treatmentDate, r.treatmentTime),
            r.duration,
            r.accessType,
            r.dialyzerCode,
            r.consultantCode,
            r.residentCode,
            r.diagnosis,
            r.dialyzate,
            r.heparin,
            r.others,
            r.protamine,
            r.transaction == 0 ? QStringLiteral("0") : QStringLiteral("1"),
            VisitKind(r.idNum),
            IndexText(r.treatment),
            IndexText(r.priority),
            r.bfr,
            r.dfr,
            userId};
}

HemoPending Check_PendingNotification(const QString& idNum)
{
    try {
        // A null recordstatus and an empty one both count as pending.
        const db::Recordset rs =
            foundation::Db().open(QStringLiteral("Select Transdate from HEMODIALYSIS..tbHemo_Communication "
                                                 "where idnum = ? and COALESCE(recordstatus, '') = ''"),
                                  {text::TrimBlanks(idNum)});
        if (rs.Eof())
            return HemoPending::None;
        // When several requests are pending, the message gives the time of the first row returned.
        const QString sent = text::FormatDateTime(rs.DateTime(QStringLiteral("Transdate")));
        ui::MsgBox(QStringLiteral("A notification was previously sent to HEMODIALYSIS at ") + sent.trimmed() +
                       QStringLiteral("  and it is Pending."),
                   ui::vbQuestion | ui::vbOKOnly,
                   QStringLiteral("Confirmation"));
        return HemoPending::Pending;
    } catch (const std::exception& e) {
        // Not knowing is not "nothing pending": the send stops.
        foundation::ShowErrorBox(e);
        return HemoPending::Unknown;
    }
}

void SaveHemoRequest(const HemoRequest& request, const QDateTime& sentAt, const QString& userId)
{
    db::Connection& conn = foundation::Db();
    // A failing procedure leaves by exception before Commit is reached, so the request is not
    // committed.
    db::TransactionGuard tx(conn);
    conn.callProc(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"),
                  HemoSaveValues(request, sentAt, userId));
    tx.Commit();
}

void RevokeHemoRequest(const QString& key, const QString& idNum, const QString& userId)
{
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    conn.callProc(QStringLiteral("HEMODIALYSIS..sp_Revoke_Hemodialysis_Request"), {key});
    // Written before Commit, so that a failed log entry also keeps the revoke from being
    // committed.
    foundation::WriteStationLog(idNum, foundation::remarks::RevokedHemoNotification, userId, foundation::G().StationID);
    tx.Commit();
}

} // namespace chart
