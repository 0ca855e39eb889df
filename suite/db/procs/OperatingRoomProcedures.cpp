// Stand-ins of the operating room: the operation record's save and load, the lists of a patient's
// recorded and posted operations, and the room list.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <array>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// The column each of the 47 arguments of the save fills; the 31st (index 30) is the operating
// number itself.
constexpr std::array<const char*, 47> kOperationArgumentColumns{
    "HospNum",        "IDNUM",          "TransDate",   "USERID",     "SurgeonID1",     "SurgeonID2",
    "SurgeonID3",     "SnurseID1",      "SnurseID2",   "CnurseID1",  "CnurseID2",      "AnestheID",
    "Anesthesia",     "OperationDate",  "OperationTime1", "OperationTime2", "ProcedureID", "Category",
    "SC",             "prod",           "psod",        "procnd",     "psoc",           "meds",
    "drains",         "PF",             "ot",          "PatientKind", "StationID",     "REFNUM",
    "OperatingNum",   "OperationTime",  "AnesthesiaTime", "AROD",     "Remarks",        "PHICCODE",
    "PatientIn",      "PatientOut",     "ORNumber",    "Opfindings", "Anesth1",        "Anesth2",
    "Nurse3",         "CNOthers",       "SNOthers",    "RVSPoints",  "OtherSurgeons"};
constexpr int kOperatingNumArgument = 30;
// Zero-based, like the index above: the 46th argument, RVSPoints. Both constants must move with
// the array if a column is added or removed before them.
constexpr int kRVSPointsArgument = 45;

// Passes arguments through as they came, except RVSPoints, which is stored as a number. Text there
// that does not parse as one, such as "n/a", becomes a null value and does not stop the save.
QVariant ArgumentValue(const ProcCall& call, int i)
{
    if (i == kRVSPointsArgument) {
        const auto points = text::StrictNumber(call.Text(i).trimmed());
        return points ? QVariant(*points) : QVariant();
    }
    return call.Arg(i);
}

// Operating number 0 adds a row with a number above every earlier one; another number updates
// that row.
Recordset SaveORDiagnosis(Connection& conn, ProcCall& call)
{
    const QString number = call.Text(kOperatingNumArgument).trimmed();
    bool numeric = false;
    const qlonglong operatingNum = number.toLongLong(&numeric);
    // A blank or a text like "12.5" fails the conversion and ends the call here, before anything
    // is written. A blank is therefore not taken as 0 and does not add a row.
    if (!numeric)
        throw db::DbError(QStringLiteral("Error converting data type varchar to int."));
    QStringList columns;
    db::Params values;
    for (int i = 0; i < static_cast<int>(kOperationArgumentColumns.size()); ++i) {
        // The operating number is left out of both lists, so column and value stay paired by
        // position, 46 of each.
        if (i == kOperatingNumArgument)
            continue;
        columns << QString::fromLatin1(kOperationArgumentColumns[static_cast<std::size_t>(i)]);
        values << ArgumentValue(call, i);
    }
    // The insert does not name OperatingNum, so assigning it is left to the database. The new
    // number is not returned: the result is empty, as it is after an update.
    if (operatingNum == 0) {
        conn.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (") + columns.join(QStringLiteral(", ")) +
                         QStringLiteral(") VALUES (") + QStringList(columns.size(), QStringLiteral("?")).join(u',') +
                         u')',
                     values);
        return {};
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    // The number goes on last because the WHERE placeholder follows the 46 in the SET list, making
    // 47 values in all. The count of changed rows is not looked at, so a number that matches no
    // row raises no error.
    values << operatingNum;
    conn.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE OperatingNum = ?"),
                 values);
    return {};
}

// Builds the SQL for "Last, First" from a joined doctor row. The CASE gives a blank when the LEFT
// JOIN found no doctor; without it the result would be a lone ", ". A doctor with a last name
// "Reyes" and no first name shows as "Reyes, ".
QString DoctorName(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.DoctorID IS NULL THEN '' ELSE TRIM(COALESCE(%1.LastName, '')) || ', ' || "
                          "TRIM(COALESCE(%1.FirstName, '')) END")
        .arg(alias);
}

// The alias must be one that UserNameJoin adds to the same query, as N1, N2, C1, C2 and N3 are
// below.
QString StaffName(const QString& alias)
{
    return UserNameSql(QStringLiteral("''"), alias);
}

// The stored operation with the names of its team, its procedure and the RVS unit of its code.
Recordset GetORDiagnosis(Connection& conn, ProcCall& call)
{
    // Each alias used in the select list needs its join further down, so a new team member means a
    // change in both places. The joins are LEFT JOINs so that an operation with an unfilled post
    // or an unknown code still comes back. The literals around the UserNameJoin calls carry no
    // blank at the seams, so the text it returns has to supply them. ARODoctor has a leading
    // blank, so it is " " and not empty when there is no such doctor.
    const QString sql =
        QStringLiteral("SELECT O.*, ") + DoctorName(QStringLiteral("S1")) + QStringLiteral(" AS Surgeon1, ") +
        DoctorName(QStringLiteral("S2")) + QStringLiteral(" AS Surgeon2, ") + DoctorName(QStringLiteral("S3")) +
        QStringLiteral(" AS Surgeon3, ") + DoctorName(QStringLiteral("AN")) + QStringLiteral(" AS Anesthesiologist, ") +
        DoctorName(QStringLiteral("A1")) + QStringLiteral(" AS Anesth1Name, ") + DoctorName(QStringLiteral("A2")) +
        QStringLiteral(" AS Anesth2Name, ") + QStringLiteral("' ' || ") + DoctorName(QStringLiteral("AR")) +
        QStringLiteral(" AS ARODoctor, ") + StaffName(QStringLiteral("N1")) + QStringLiteral(" AS SNurse1, ") +
        StaffName(QStringLiteral("N2")) + QStringLiteral(" AS SNurse2, ") + StaffName(QStringLiteral("C1")) +
        QStringLiteral(" AS CNurse1, ") + StaffName(QStringLiteral("C2")) + QStringLiteral(" AS CNurse2, ") +
        StaffName(QStringLiteral("N3")) + QStringLiteral(" AS Nurse3Name, ") +
        QStringLiteral(
            "COALESCE(R.OtherRevenue, '') AS Procedures, V.Unit AS Unit "
            "FROM STATION..tbORMasterFile O "
            "LEFT JOIN BUILD_FILE..tbCoDoctor S1 ON S1.DoctorID = O.SurgeonID1 "
            "LEFT JOIN BUILD_FILE..tbCoDoctor S2 ON S2.DoctorID = O.SurgeonID2 "
            "LEFT JOIN BUILD_FILE..tbCoDoctor S3 ON S3.DoctorID = O.SurgeonID3 "
            "LEFT JOIN BUILD_FILE..tbCoDoctor AN ON AN.DoctorID = O.AnestheID "
            "LEFT JOIN BUILD_FILE..tbCoDoctor A1 ON A1.DoctorID = O.Anesth1 "
            "LEFT JOIN BUILD_FILE..tbCoDoctor A2 ON A2.DoctorID = O.Anesth2 "
            "LEFT JOIN BUILD_FILE..tbCoDoctor AR ON AR.DoctorID = O.AROD") +
        UserNameJoin(QStringLiteral("O.SnurseID1"), QStringLiteral("N1")) +
        UserNameJoin(QStringLiteral("O.SnurseID2"), QStringLiteral("N2")) +
        UserNameJoin(QStringLiteral("O.CnurseID1"), QStringLiteral("C1")) +
        UserNameJoin(QStringLiteral("O.CnurseID2"), QStringLiteral("C2")) +
        UserNameJoin(QStringLiteral("O.Nurse3"), QStringLiteral("N3")) +
        QStringLiteral(
            "LEFT JOIN BUILD_FILE..tbCoOtherRevenue R ON R.OtherSectionID = 'OR' AND R.OtherRevenueID = O.ProcedureID "
            "LEFT JOIN MEDICARE..tbMedRVS V ON V.node_key = O.PHICCODE "
            "WHERE O.OperatingNum = ?");
    // Of the three arguments, just the third, the operating number, is used.
    return conn.open(sql, {text::Val(call.Text(2))});
}

// The patient's recorded operations, newest first.
Recordset GetClinicalOperations(Connection& conn, ProcCall& call)
{
    // Newest is judged by operating number, not by date. An operation without a date shows its
    // TransDate, and the cut to ten characters turns "2024-03-05 08:30:00" into "2024-03-05". A
    // procedure missing from the revenue list keeps its row with a blank name.
    return conn.open(
        QStringLiteral("SELECT O.IDNUM AS [Adm. No.], substr(COALESCE(O.OperationDate, O.TransDate), 1, 10) AS "
                       "[Operation Date], O.REFNUM AS [Ref. No.], O.ProcedureID AS [Code], "
                       "COALESCE(R.OtherRevenue, '') AS [Procedure], O.ORNumber AS [OR Room], "
                       "O.OperatingNum AS OperatingNum, O.PHICCODE AS PHICCode "
                       "FROM STATION..tbORMasterFile O "
                       "LEFT JOIN BUILD_FILE..tbCoOtherRevenue R ON R.OtherSectionID = 'OR' AND "
                       "R.OtherRevenueID = O.ProcedureID "
                       "WHERE O.HospNum = ? ORDER BY O.OperatingNum DESC"),
        {text::TrimBlanks(call.Text(0))});
}

// The operating-room procedures posted as charges to the patient's visits, each with the
// operation recorded under its charge slip (0 when none yet).
Recordset GetPatientPostedProcedure(Connection& conn, ProcCall& call)
{
    // Charges come from two billing tables, put together before filtering. The INNER JOIN is
    // needed for the SectionID test, so a charge whose item is not in the revenue list is dropped.
    // A charge with no DrCr counts as a debit. The operation is matched on slip and visit, not on
    // item: two procedures on one slip get the same OperatingNum, and MAX picks the latest if the
    // slip has several operations.
    return conn.open(
        QStringLiteral("SELECT B.IdNum AS [Adm. No.], substr(B.TransDate, 1, 10) AS [Date Posted], "
                       "B.Refnum AS [Ref. No.], B.ItemID AS [Code], COALESCE(R.OtherRevenue, B.Description) AS "
                       "[Procedure], B.UserID AS [Posted By], "
                       "COALESCE((SELECT MAX(O.OperatingNum) FROM STATION..tbORMasterFile O WHERE O.REFNUM = B.Refnum "
                       "AND O.IDNUM = B.IdNum), 0) AS OperatingNum, B.Amount AS Amount "
                       "FROM (SELECT HospNum, IdNum, ItemID, Description, RevenueID, TransDate, Refnum, UserID, "
                       "Amount, DrCr FROM BILLING..tbBillOPDailyOut UNION ALL SELECT HospNum, IdNum, ItemID, "
                       "Description, RevenueID, TransDate, Refnum, UserID, Amount, DrCr FROM "
                       "BILLING..tbBillDailyBill) B "
                       "INNER JOIN BUILD_FILE..tbCoOtherRevenue R ON R.OtherSectionID = B.RevenueID AND "
                       "R.OtherRevenueID = B.ItemID "
                       "WHERE B.HospNum = ? AND B.RevenueID = 'OR' AND R.SectionID = 'PRC' "
                       "AND COALESCE(B.DrCr, 'D') = 'D' ORDER BY B.TransDate DESC"),
        {text::TrimBlanks(call.Text(0))});
}

// A room with no STATUS counts as in use; one with a value other than 'Y' is left out.
Recordset ListORRooms(Connection& conn, ProcCall&)
{
    return conn.open(QStringLiteral("SELECT RoomName AS [Room Name], RoomID FROM SCHEDULE..tbORRoom "
                                    "WHERE COALESCE(STATUS, 'Y') = 'Y' ORDER BY SORTORDER"));
}

// The bookings of one day, by room and start.
Recordset GetORSchedule(Connection& conn, ProcCall& call)
{
    const QDate day = call.Date(0);
    if (!day.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    // The range runs from midnight up to, but not including, the next midnight, so a booking at
    // 23:59:30 belongs to the day and one at 00:00 the next day does not. A booking that began the
    // evening before is not listed, even if it runs past midnight. Room STATUS is not tested here,
    // unlike in ListORRooms, so bookings of a room that is no longer listed still appear.
    return conn.open(QStringLiteral("SELECT R.RoomName AS RoomName, S.StartTime AS StartTime, S.Length AS Length, "
                                    "S.Description AS Description, S.CategoryName AS CategoryName "
                                    "FROM SCHEDULE..tbORSchedule S INNER JOIN SCHEDULE..tbORRoom R ON R.RoomID = S.RoomID "
                                    "WHERE S.StartTime >= ? AND S.StartTime < ? ORDER BY R.SORTORDER, S.StartTime"),
                     {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
}

} // namespace

// Ties each procedure name to its handler. The handlers are local to this unit, so callers reach
// them through the catalogue and this must run before the first such call.
void RegisterOperatingRoomProcedures()
{
    using db::RegisterProcedure;
    // The 47 has to agree with the size of kOperationArgumentColumns, because the save reads one
    // argument for each entry.
    RegisterProcedure(QStringLiteral("STATION..sp_Save_ORDiagnosis"), SaveORDiagnosis, 47);
    RegisterProcedure(QStringLiteral("STATION..sp_Get_ORDiagnosis"), GetORDiagnosis, 3);
    RegisterProcedure(QStringLiteral("Station..Get_ClinicalOperations"), GetClinicalOperations, 1);
    RegisterProcedure(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"), GetPatientPostedProcedure, 1);
    RegisterProcedure(QStringLiteral("SCHEDULE..sp_List_ORRooms"), ListORRooms, 0);
    RegisterProcedure(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), GetORSchedule, 1);
}

} // namespace suite
