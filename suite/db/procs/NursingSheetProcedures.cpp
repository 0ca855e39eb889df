// Stand-ins of the procedures behind the chart's nursing sheets: height and weight, diet orders,
// their activity-log rows and the fluid sheet's printout.
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// ER and out-patient visits end in "B" and keep their history in the out-patient table.
QString HistoryTable(const QString& idNum)
{
    return text::TrimBlanks(idNum).endsWith(u'B') ? QStringLiteral("PATIENT_DATA..tbOutPatientHistory")
                                                  : QStringLiteral("PATIENT_DATA..tbPatientHistory");
}

// STATION..sp_Nurse_Save_Patient_HTWT visit, height, weight: the visit's history row, made when
// there is none.
Recordset SavePatientHeightWeight(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0);
    const QString table = HistoryTable(idNum);
    const int changed =
        conn.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Height = ?, Weight = ? WHERE IDNum = ?"),
                     {call.Text(1), call.Text(2), idNum});
    if (changed == 0)
        conn.execute(QStringLiteral("INSERT INTO ") + table +
                         QStringLiteral(" (IDNum, Height, Weight) VALUES (?, ?, ?)"),
                     {text::TrimBlanks(idNum), call.Text(1), call.Text(2)});
    return {};
}

// STATION..sp_Save_Station_Logs visit, remark, user, station: one activity-log row stamped with
// the server's clock and the workstation.
Recordset SaveStationLogs(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                "StationID) VALUES (?, GETDATE(), ?, ?, HOST_NAME(), ?)"),
                 {call.Text(0), call.Text(1), call.Text(2), call.Text(3)});
    return {};
}

// STATION..Nurse_AppendDiet visit, hospital number, diet, order date, remarks, ordered by, extra
// meal, other: the order, and the visit's current diet. An ER visit gets its second row here; it
// is not on cash basis.
Recordset AppendDiet(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0);
    QVariant ordered = call.Arg(3);
    if (ordered.typeId() == QMetaType::QString)
        ordered = text::ParseDateTime(ordered.toString());
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, "
                                "OrderedBy, ExtraMeal, Remarks2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {idNum, call.Text(1), call.Text(2), ordered, call.Text(4), call.Text(5), call.Text(6), call.Text(7)});
    const int changed =
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = ?, DietRemarks = ? WHERE IDNum = ?"),
                     {call.Text(2), call.Text(4), idNum});
    if (changed == 0)
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID, DietRemarks, OkeyER) "
                                    "VALUES (?, ?, ?, 1)"),
                     {text::TrimBlanks(idNum), call.Text(2), call.Text(4)});
    return {};
}

// STATION..sp_Nurse_Report_FluidSheet visit, day ("mm/dd/yyyy" or "ALL"): the sheet's rows by
// day and shift. A day that is not a date gives no rows.
Recordset FluidSheetReport(Connection& conn, ProcCall& call)
{
    const QString select = QStringLiteral(
        "SELECT IDNum, DateEntered, Shift, CASE Shift WHEN '0' THEN '7 AM - 3 PM' WHEN '1' THEN '3 PM - 11 PM' "
        "WHEN '2' THEN '11 PM - 7 AM' WHEN '3' THEN '24 HRS. TOTAL' ELSE Shift END AS ShiftName, Oral, Parenteral, "
        "InputTotal, Urine, Drainage, Others, OutputTotal, ") +
        UserNameSql(QStringLiteral("f.NurseID"), QStringLiteral("u")) +
        QStringLiteral(" AS NurseID, Transdate FROM STATION..tbNurseFluid f") +
        UserNameJoin(QStringLiteral("f.NurseID"), QStringLiteral("u")) + QStringLiteral("WHERE IDNum = ?");
    const QString order = QStringLiteral(" ORDER BY DateEntered, Shift, Transdate");
    const Recordset stored =
        text::TrimBlanks(call.Text(1)).toUpper() == u"ALL"
            ? conn.open(select + order, {call.Text(0)})
            : conn.open(select + QStringLiteral(" AND DateEntered = ?") + order, {call.Text(0), call.Date(1)});
    // The day as the sheet shows it, for the report's day groups.
    QStringList fields = stored.FieldNames();
    fields << QStringLiteral("DayShown");
    const int day = static_cast<int>(fields.indexOf(QStringLiteral("DateEntered")));
    QVector<QVariantList> rows;
    for (QVariantList row : stored.Rows()) {
        row << text::FormatDate(text::ParseDate(row.at(day).toString()));
        rows.push_back(row);
    }
    return Recordset(fields, rows);
}

} // namespace

void RegisterNursingSheetProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT"), SavePatientHeightWeight, 3);
    RegisterProcedure(QStringLiteral("STATION..sp_Save_Station_Logs"), SaveStationLogs, 4);
    RegisterProcedure(QStringLiteral("STATION..Nurse_AppendDiet"), AppendDiet, 8);
    RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Report_FluidSheet"), FluidSheetReport, 2);
}

} // namespace suite
