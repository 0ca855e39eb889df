// Stand-ins of the discharge order as billing keeps it: the notice the ER sends, billing's revoke,
// the additional ER fee, the billing checklist and the visit's additional doctors.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/LookupsRows.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The additional ER fee's item among the ER's services.
const QString kAdditionalFeeItem = QStringLiteral("5915");

// A date argument as a date-time: a bound value, or "mm/dd/yyyy hh:mm:ss AM/PM" text; NULL stays NULL.
QVariant DischargeWhen(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    // The returned null still carries the date-time type, so the notice's column is bound as a
    // NULL date and not as empty text.
    if (v.isNull())
        return QVariant(QMetaType::fromType<QDateTime>());
    // A bound date without a time becomes the start of that day; a bound date-time passes through
    // unchanged.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDateTime();
    const QString textValue = v.toString().trimmed();
    // Blank text and the word NULL in any letter case both count as no date, so neither reaches
    // the parser, whose failure would raise.
    if (textValue.isEmpty() || textValue.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant(QMetaType::fromType<QDateTime>());
    const QDateTime when = text::ParseDateTime(textValue);
    // Unreadable text raises and is not stored as NULL, so a mistyped date can't pass for a
    // missing one. SendDcrNotice converts its dates before it writes, so a failure here leaves the
    // stored notice as it was.
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return when;
}

// 13 arguments (the plain order) or 15 (the case-rate order: a NULL and the server-time flag).
// The visit keeps one notice: written the first time, rewritten afterwards. A missing operation
// date is stored as NULL.
Recordset SendDcrNotice(Connection& conn, ProcCall& call)
{
    const int count = static_cast<int>(call.args.size());
    // Only the two exact forms pass; 14 arguments are refused as well, with the second message.
    if (count != 13 && count != 15)
        throw db::DbError(count < 13 ? QStringLiteral("Procedure or function Nurse_SendDcrNotice expects parameter "
                                                      "which was not supplied.")
                                     : QStringLiteral("Procedure or function Nurse_SendDcrNotice has too many "
                                                      "arguments specified."));
    const QString idNum = call.Text(0).trimmed();
    const QVariant noticed = DischargeWhen(call, 2);
    // The flag is the fifteenth argument, index 14, and the count is tested first so that the
    // 13-argument form never reads it. Index 13, the NULL of the longer form, is not read at all.
    const bool serverTime = count == 15 && call.Text(14).trimmed() == u"1";
    // With the flag set, the order takes the same moment as the notice, and argument 3 is not even
    // converted, so unreadable text there does not raise.
    const QVariant ordered = serverTime ? noticed : DischargeWhen(call, 3);
    // A visit that isn't found does not stop the notice; its hospital number is then stored empty.
    const auto visit = FindVisit(conn, idNum);
    // These 13 values are bound by position in both statements below, so their order must match
    // both column lists. It is not the order of the arguments: the status, argument 10, comes
    // first, and the hospital number comes from the visit, not from the caller.
    const QVariantList values{call.Text(10).trimmed(),
                              call.Text(1).trimmed(),
                              noticed,
                              ordered,
                              DischargeWhen(call, 4),
                              DischargeWhen(call, 5),
                              call.Text(6),
                              call.Text(7),
                              call.Text(8),
                              call.Text(9),
                              call.Text(11),
                              call.Text(12),
                              visit ? visit->hospNum : QString()};
    // The visit's latest notice, found through its visit's index.
    const Recordset existing =
        conn.open(QStringLiteral("SELECT MAX(NoticeID) FROM STATION..tbNurseDischargeNotice WHERE IDNUM = ?"), {idNum});
    // MAX over no rows still gives one row holding NULL, so the first notice is told by the null
    // value and not by an empty recordset.
    if (existing.Value(0).isNull()) {
        // The visit number goes in front, making 14 values for the 14 columns.
        QVariantList insert = values;
        insert.prepend(idNum);
        conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS, UserID, "
                                    "Noticedate, OrderedDate, BillUpTo, OperationDate, FinalDiagnosis, Procedures, "
                                    "MedicalFees, Remarks, PatientName, PatientKind, HospNum) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     insert);
    } else {
        // The notice number goes last, for the WHERE clause. Columns the statement doesn't list
        // keep what they hold.
        QVariantList update = values;
        update << existing.Value(0);
        conn.execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RECORDSTATUS = ?, UserID = ?, "
                                    "Noticedate = ?, OrderedDate = ?, BillUpTo = ?, OperationDate = ?, "
                                    "FinalDiagnosis = ?, Procedures = ?, MedicalFees = ?, Remarks = ?, "
                                    "PatientName = ?, PatientKind = ?, HospNum = ? WHERE NoticeID = ?"),
                     update);
    }
    return {};
}

// Billing takes the order back: the visit has no notice any more and its order opens as new; the
// revoke is kept with who did it and why.
Recordset RevokeHBPS(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    // Every notice of the visit goes, not just the latest, so the next SendDcrNotice finds no
    // maximum and inserts afresh.
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNUM = ?"), {idNum});
    // The revoke is recorded even when the delete found no notice, as the number of deleted rows
    // is not looked at.
    conn.execute(QStringLiteral("INSERT INTO BILLING..tbBillRevokedHBPS (IDNum, UserID, Reason, RevokeDate) "
                                "VALUES (?, ?, ?, ?)"),
                 {idNum, call.Text(1).trimmed(), call.Text(2), db::EmbeddedNow()});
    return {};
}

// The additional ER fee, once per visit, through the one charging procedure; a visit that has it
// already is left as it is.
Recordset AddAdditionalERFee(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const auto visit = FindVisit(conn, idNum);
    // The visit is needed before anything else: it decides which billing table is searched and
    // gives the hospital number for the charge.
    if (!visit)
        throw db::DbError(QStringLiteral("The visit ") + idNum + QStringLiteral(" was not found."));
    const QString table = visit->inPatient ? QStringLiteral("BILLING..tbBillDailyBill")
                                           : QStringLiteral("BILLING..tbBillOPDailyOut");
    // This check is what keeps a repeated call from charging twice. It matches on visit and item
    // alone, so a line counts whatever its amount.
    if (!conn.open(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE IdNum = ? AND ItemID = ?"),
                   {idNum, kAdditionalFeeItem})
             .IsEmpty())
        return {};
    const Recordset item = conn.open(QStringLiteral("SELECT OtherRevenue, RateA FROM BUILD_FILE..tbCoOtherRevenue "
                                                    "WHERE OtherSectionID = 'ER' AND OtherRevenueID = ?"),
                                     {kAdditionalFeeItem});
    // Without the item there is neither a rate nor a description, so this raises before anything
    // is charged.
    if (item.IsEmpty())
        throw db::DbError(QStringLiteral("The additional ER fee (item ") + kAdditionalFeeItem +
                          QStringLiteral(") is not in the ER's services."));
    // The 17 values go by position. The fourth is the item's RateA as text and the tenth its
    // description, both from the row read above; the eleventh follows the same inpatient test that
    // chose the table.
    conn.callProc(QStringLiteral("STATION..Nurse_AppendCharging"),
                  {visit->hospNum,
                   idNum,
                   kAdditionalFeeItem,
                   text::NumberText(item.Value(1).toDouble()),
                   QStringLiteral("1"),
                   db::EmbeddedNow(),
                   QStringLiteral("ER"),
                   QStringLiteral("X"),
                   QString(),
                   item.Text(0),
                   visit->inPatient ? QStringLiteral("I") : QStringLiteral("O"),
                   QStringLiteral("D"),
                   QStringLiteral("ER/OPD"),
                   QStringLiteral("ER"),
                   QStringLiteral(" "),
                   QString(),
                   QString()});
    return {};
}

// Billing's list of requirements, each marked done ("2") when the visit's sent order stored it
// and not marked ("0") otherwise.
Recordset GetBillingCheckList(Connection& conn, ProcCall& call)
{
    // EXISTS gives one row per active item even if it was stored twice for the visit. With active
    // items 1, 2 and 3 and only 2 stored, the statuses come back as 0, 2, 0.
    return conn.open(QStringLiteral("SELECT '' AS Mark, I.Description, I.ItemNo, "
                                    "CASE WHEN EXISTS (SELECT 1 FROM STATION..tbNurse_BillingCheckList C "
                                    "WHERE C.IDNum = ? AND C.ItemNo = I.ItemNo) THEN '2' ELSE '0' END AS Status "
                                    "FROM STATION..tbNurse_BillingCheckListItems I WHERE I.Status = '1' "
                                    "ORDER BY I.ItemNo"),
                     {call.Text(0).trimmed()});
}

// Stores one checked item per call, so a list of three takes three calls. It only inserts: nothing
// here removes an item stored earlier or looks for the same one.
Recordset SaveBillingCheckList(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurse_BillingCheckList (IDNum, ItemNo, UserID, TransDate) "
                                "VALUES (?, ?, ?, ?)"),
                 {call.Text(0).trimmed(), call.Arg(1).toInt(), call.Text(2).trimmed(), db::EmbeddedNow()});
    return {};
}

// The visit's extra doctors in the order their lines were added, reduced to the two columns ID and
// Name.
Recordset GetAdditionalDoctors(Connection& conn, ProcCall& call)
{
    const Recordset rs = conn.open(QStringLiteral("SELECT A.DoctorID, D.LastName, D.FirstName, D.MiddleName "
                                                  "FROM STATION..tbPatientAdditionalDoctors A "
                                                  "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = A.DoctorID "
                                                  "WHERE A.IDNum = ? ORDER BY A.LineID"),
                                   {call.Text(0).trimmed()});
    QVector<QVariantList> rows;
    for (const QVariantList& row : rs.Rows()) {
        // Gives "Last, First Middle". The space before the middle name is added even when that
        // part is empty.
        const QString name = row.value(1).toString().trimmed() + QStringLiteral(", ") +
                             row.value(2).toString().trimmed() + u' ' + row.value(3).toString().trimmed();
        // A null last name, as when the join finds no doctor for the code, gives a null name
        // instead of a bare comma; the row and its ID stay in the list.
        rows.push_back({row.value(0), row.value(1).isNull() ? QVariant() : QVariant(name)});
    }
    return Recordset({QStringLiteral("ID"), QStringLiteral("Name")}, rows);
}

} // namespace

void RegisterDischargeOrderProcedures()
{
    using db::RegisterProcedure;
    // Registered with the count of its longer form; SendDcrNotice itself tells 13 arguments from
    // 15.
    RegisterProcedure(QStringLiteral("STATION..Nurse_SendDcrNotice"), SendDcrNotice, 15);
    RegisterProcedure(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"), RevokeHBPS, 3);
    RegisterProcedure(QStringLiteral("STATION..AddAdditionalERFee"), AddAdditionalERFee, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_Patient_BillingCheckList"), GetBillingCheckList, 1);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList"), SaveBillingCheckList, 3);
    RegisterProcedure(QStringLiteral("STATION..sp_Get_Patient_AdditionalDoctors"), GetAdditionalDoctors, 1);
}

} // namespace suite
