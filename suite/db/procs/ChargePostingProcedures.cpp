// Stand-ins of the procedures behind posting and revoking charges: the charge line and its
// reversal, the slip's print staging, the oxygen and heart-station records, the ER packages,
// the mark-up table, piped oxygen and the radiology discounts.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <QDateTime>

#include <cmath>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A date-time argument: bound as a date, or its text in one of the fixed forms.
QVariant WhenArg(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v;
    const QString textValue = v.toString().trimmed();
    if (textValue.isEmpty())
        return QVariant(QMetaType::fromType<QDateTime>());
    const QDateTime when = text::ParseDateTime(textValue);
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return when;
}

// A number sent as text, as the server converts it: a text that is not one fails the call.
double NumberArg(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    bool ok = false;
    const double n = call.Text(i).trimmed().toDouble(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Error converting data type varchar to numeric."));
    return n;
}

QString BillTable(const QString& idNum)
{
    return idNum.trimmed().endsWith(u'B', Qt::CaseInsensitive) ? QStringLiteral("BILLING..tbBillOPDailyOut")
                                                                : QStringLiteral("BILLING..tbBillDailyBill");
}

// One charge line of a visit ("B") or an admission: 17 arguments (the ER fee), or 21 with the
// requesting doctor's name, the package, a NULL and the mark-up.
Recordset AppendCharging(Connection& conn, ProcCall& call)
{
    const int count = static_cast<int>(call.args.size());
    if (count != 17 && count != 21)
        throw db::DbError(count < 17 ? QStringLiteral("Procedure or function Nurse_AppendCharging expects parameter "
                                                      "which was not supplied.")
                                     : QStringLiteral("Procedure or function Nurse_AppendCharging has too many arguments "
                                                      "specified."));
    const QString idNum = call.Text(1).trimmed();
    const double amount = NumberArg(call, 3);
    const double quantity = NumberArg(call, 4);
    conn.execute(QStringLiteral("INSERT INTO ") + BillTable(idNum) +
                     QStringLiteral(" (HospNum, IdNum, ItemID, Amount, Quantity, TransDate, RevenueID, Status, UserID, "
                                    "Description, PatientKind, DrCr, RoomID, StationID, RequestDocID, Refnum, ARCode, "
                                    "RequestDocName, PackageID, MarkUp, RecordStatus) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                 {call.Text(0).trimmed(), idNum, call.Text(2).trimmed(), amount, quantity, WhenArg(call, 5),
                  call.Text(6).trimmed(), call.Text(7), call.Text(8).trimmed(), call.Text(9), call.Text(10),
                  call.Text(11), call.Text(12), call.Text(13), call.Text(14), call.Text(15).trimmed(),
                  call.Text(16).trimmed(), count == 21 ? call.Text(17) : QString(),
                  count == 21 ? call.Text(18).trimmed() : QString(), count == 21 ? NumberArg(call, 20) : 0.0});
    return {};
}

// The reversal of a charge line: 15 arguments; the line's quantity and amount as listed go in
// with the opposite sign, credit, under the same slip, with the supervisor and the reason.
Recordset UpdateCharging(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(1).trimmed();
    const double amount = -std::abs(NumberArg(call, 3));
    const double quantity = -std::abs(NumberArg(call, 4));
    conn.execute(QStringLiteral("INSERT INTO ") + BillTable(idNum) +
                     QStringLiteral(" (HospNum, IdNum, ItemID, Amount, Quantity, TransDate, RevenueID, Status, UserID, "
                                    "Description, PatientKind, DrCr, RoomID, StationID, RequestDocID, Refnum, ARCode, "
                                    "RequestDocName, PackageID, MarkUp, RecordStatus) "
                                    "SELECT ?, ?, ?, ?, ?, ?, ?, 'X', ?, "
                                    "(SELECT Description FROM ") +
                     BillTable(idNum) +
                     QStringLiteral(" WHERE IdNum = ? AND ItemID = ? AND Refnum = ? AND DrCr = 'D' LIMIT 1), "
                                    "?, ?, ?, 'ER', '', ?, ?, ?, '', 0, ''"),
                 {call.Text(0).trimmed(), idNum, call.Text(2).trimmed(), amount, quantity, WhenArg(call, 5),
                  call.Text(6).trimmed(), call.Text(7).trimmed(), idNum, call.Text(2).trimmed(),
                  call.Text(11).trimmed(), call.Text(8), call.Text(9), call.Text(10), call.Text(11).trimmed(),
                  call.Text(12).trimmed(), call.Text(13).trimmed() + QStringLiteral(" ") + call.Text(14).trimmed()});
    return {};
}

// The amount of a posted charge still standing: the line and its reversals added up, on the
// bill of the visit's kind or on the stock card; no row when nothing was posted.
Recordset VerifyERCharges(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    const QString item = call.Text(1).trimmed();
    const QString slip = call.Text(2).trimmed();
    const Recordset bill = conn.open(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Amount), 0) FROM ") + BillTable(idNum) +
                                         QStringLiteral(" WHERE IdNum = ? AND ItemID = ? AND Refnum = ? AND RevenueID = ?"),
                                     {idNum, item, slip, call.Text(3).trimmed()});
    const Recordset stock = conn.open(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Amount), 0) FROM INVENTORY..tbInvStockCard "
                                                     "WHERE IDNum = ? AND ItemID = ? AND RefNum = ?"),
                                      {idNum, item, slip});
    if (bill.Value(0).toInt() + stock.Value(0).toInt() == 0)
        return {};
    return Recordset({QStringLiteral("Amount")}, {{bill.Value(1).toDouble() + stock.Value(1).toDouble()}});
}

// A line of the slip about to be printed: item, amount, quantity, department, description, and
// the slip and workstation the staging is kept under.
Recordset SaveChargePrint(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargePrint (ItemID, Amount, Quantity, RevenueID, "
                                "Description, ChargeSlip, Workstation) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(0), call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Text(5).trimmed(),
                  call.Text(6)});
    return {};
}

// The slip's staging at the workstation filled again with what stands of every line posted under
// it: each charge line and each stock-card issue with its revokes (the reversing rows under the same
// slip) added in, in the order they were posted. A line revoked whole stands at nothing and is left
// out, as the assessment slips leave their revoked lines out; a return under a credit memo is a
// document of its own and stays off the charge slip. Quantities and amounts are staged as a posting
// stages them, in the number's plain text ("1", not "1.0").
Recordset ReprintChargeSlip(Connection& conn, ProcCall& call)
{
    const QString slip = call.Text(0).trimmed();
    const QString workstation = call.Text(1);
    conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbERChargePrint WHERE ChargeSlip = ? AND Workstation = ?"),
                 {slip, workstation});
    QVector<QVariantList> standing;
    const auto keep = [&standing](const Recordset& lines) {
        // ItemID, RevenueID, Description, Quantity, Amount: what stands of each line.
        for (const QVariantList& line : lines.Rows())
            if (line.at(3).toDouble() > 0)
                standing.append(line);
    };
    for (const char* table : {"BILLING..tbBillOPDailyOut", "BILLING..tbBillDailyBill"}) {
        keep(conn.open(QStringLiteral("SELECT ItemID, RevenueID, MAX(CASE WHEN COALESCE(DrCr, 'D') <> 'C' THEN "
                                      "Description END), SUM(Quantity), SUM(Amount) FROM ") +
                           QString::fromLatin1(table) +
                           QStringLiteral(" WHERE Refnum = ? GROUP BY IdNum, ItemID, RevenueID "
                                          "HAVING SUM(CASE WHEN COALESCE(DrCr, 'D') <> 'C' THEN 1 ELSE 0 END) > 0 "
                                          "ORDER BY MIN(BillID)"),
                       {slip}));
    }
    keep(conn.open(QStringLiteral("SELECT s.ItemID, s.RevenueID, COALESCE(MAX(m.DrugName), s.ItemID), SUM(s.Quantity), "
                                  "SUM(s.Amount) FROM INVENTORY..tbInvStockCard s "
                                  "LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemID "
                                  "WHERE s.RefNum = ? AND COALESCE(s.CreditMemoNum, '') = '' "
                                  "GROUP BY s.IDNum, s.ItemID, s.RevenueID HAVING MAX(s.Quantity) > 0 "
                                  "ORDER BY MIN(s.SequenceNumber)"),
                   {slip}));
    for (const QVariantList& line : standing)
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargePrint (ItemID, Amount, Quantity, RevenueID, "
                                    "Description, ChargeSlip, Workstation) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {line.at(0), text::NumberText(line.at(4).toDouble()), text::NumberText(line.at(3).toDouble()),
                      line.at(1), line.at(2), slip, workstation});
    return {};
}

// The rows the slip reports print: the staging of one slip at one workstation, each with the
// slip's total.
Recordset ChargeSlipRows(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT RevenueID, ItemID, Description, Quantity, Amount, "
                                    "SUM(Amount) OVER () AS SlipTotal FROM "
                                    "PATIENT_DATA..tbERChargePrint WHERE ChargeSlip = ? AND Workstation = ? "
                                    "ORDER BY LineID"),
                     {call.Text(0).trimmed(), call.Text(1)});
}

// The oxygen used by a visit, read from a tank; the reading is the tank's latest.
Recordset SaveOxygenMonitoring(Connection& conn, ProcCall& call)
{
    const QVariant now = db::EmbeddedNow();
    conn.execute(QStringLiteral("INSERT INTO STATION..tbOxygenMonitoring (IDNum, ChargeSlip, ItemID, InitialReading, "
                                "LastReading, Quantity, Amount, TankNum, UserID, StationID, TransDate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(0).trimmed(), call.Text(1), call.Text(2).trimmed(), NumberArg(call, 3), NumberArg(call, 4),
                  call.Text(5), call.Text(6), call.Text(7), call.Text(8), call.Text(9), now});
    conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, IDNum, TransDate, InitialR, LastR, "
                                "UserID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(2).trimmed(), call.Text(7), call.Text(0).trimmed(), now, NumberArg(call, 3),
                  NumberArg(call, 4), call.Text(8)});
    return {};
}

Recordset InsertCardioMasterfile(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO STATION..tbERCardioMaster (HospNum, IDNum, ItemID, Amount, TransDate, "
                                "RequestDocID, UserID, ChargeSlip, Quantity, PatientKind) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(0), call.Text(1), call.Text(2), call.Text(3), WhenArg(call, 4), call.Text(5), call.Text(6),
                  call.Text(7), call.Text(8), call.Text(9)});
    return {};
}

// The packages offered to the ER, with their gross amounts.
Recordset GetAdmPackages(Connection& conn, ProcCall&)
{
    return conn.open(QStringLiteral("SELECT p.PackageID, p.Package, COALESCE((SELECT SUM(i.Amount) FROM "
                                    "BUILD_FILE..tbCoPackageItems i WHERE i.PackageID = p.PackageID), 0) AS Gross "
                                    "FROM BUILD_FILE..tbCoADmPackage p "
                                    "WHERE EXISTS (SELECT 1 FROM BUILD_FILE..tbCoPackageItems i WHERE i.PackageID = p.PackageID) "
                                    "ORDER BY p.PackageID"));
}

// A package's items: mark, code, department, description, quantity, amount, location, status
// ("1" included), a spare column and the dosage.
Recordset GetAdmPackageItems(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT '' AS Mark, i.ItemID, i.RevenueID, "
                                    "COALESCE(m.DrugName, o.OtherRevenue, i.ItemID) AS Description, i.Quantity, i.Amount, "
                                    "COALESCE(i.LocationID, '') AS LocationID, '1' AS Status, i.SummaryCode, '' AS DosageID "
                                    "FROM BUILD_FILE..tbCoPackageItems i "
                                    "LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = i.ItemID AND COALESCE(i.LocationID, '') <> '' "
                                    "LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherSectionID = i.RevenueID "
                                    "AND o.OtherRevenueID = i.ItemID "
                                    "WHERE i.PackageID = ? ORDER BY i.rowid"),
                     {call.Text(0).trimmed()});
}

Recordset SavePackageItemsUnused(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO STATION..tbPackageItemsUnused (IDNum, LocationID, Mark, ItemID, Description, "
                                "Quantity, Amount, UserID, ChargeSlip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(0), call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Text(5), call.Text(6),
                  call.Text(7), call.Text(8)});
    return {};
}

// "NEW" adds an entry under the next code; an existing code has its other columns replaced.
Recordset SaveERMarkupValues(Connection& conn, ProcCall& call)
{
    QString id = call.Text(0).trimmed();
    if (id.compare(QStringLiteral("NEW"), Qt::CaseInsensitive) == 0) {
        const Recordset last = conn.open(QStringLiteral("SELECT COALESCE(MAX(CAST(MarkupID AS INTEGER)), 0) FROM STATION..tbERMarkUp"));
        id = QStringLiteral("%1").arg(last.Value(0).toLongLong() + 1, 4, 10, QLatin1Char('0'));
        conn.execute(QStringLiteral("INSERT INTO STATION..tbERMarkUp (MarkupID, Markup, Description, Status, Operation) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {id, call.Text(1), call.Text(2), call.Text(3), call.Text(4)});
        return {};
    }
    conn.execute(QStringLiteral("UPDATE STATION..tbERMarkUp SET Markup = ?, Description = ?, Status = ?, Operation = ? "
                                "WHERE MarkupID = ?"),
                 {call.Text(1), call.Text(2), call.Text(3), call.Text(4), id});
    return {};
}

Recordset SearchERMarkup(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT MarkupID, Markup, Description, Status, Operation FROM STATION..tbERMarkUp "
                                    "WHERE MarkupID = ?"),
                     {call.Text(0).trimmed()});
}

// Status "0" opens piped oxygen for the visit; any other closes its open record.
Recordset OpenCloseTank(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(2).trimmed();
    if (call.Text(8).trimmed() == u"0") {
        conn.execute(QStringLiteral("INSERT INTO STATION..tbopenclosetank (IDNUM, HospNum, ItemID, STATUS, openingtime, "
                                    "UserID, StationID) VALUES (?, ?, ?, 1, ?, ?, ?)"),
                     {idNum, call.Text(1).trimmed(), call.Text(3), WhenArg(call, 4), call.Text(5), call.Text(0)});
        return {};
    }
    conn.execute(QStringLiteral("UPDATE STATION..tbopenclosetank SET STATUS = 0, closingtime = ?, Amount = ? "
                                "WHERE IDNUM = ? AND STATUS = 1"),
                 {db::EmbeddedNow(), call.Text(7), idNum});
    return {};
}

Recordset GetDiscountType(Connection& conn, ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT DiscType FROM RADIOLOGY..tbRadioDiscountType WHERE HospNum = ?"),
                     {call.Text(0).trimmed()});
}

// The item's price (rate A of its exam), the discount of the type and class, and the net.
Recordset GetDiscount(Connection& conn, ProcCall& call)
{
    const Recordset exam = conn.open(QStringLiteral("SELECT RateA FROM BUILD_FILE..tbCoXrayExam WHERE XrayexamID = ?"),
                                     {call.Text(1).trimmed()});
    if (exam.IsEmpty())
        return {};
    const double price = exam.Value(0).toDouble() * (call.Text(4).trimmed() == u"1" ? 1.1 : 1.0);
    const Recordset rate =
        conn.open(QStringLiteral("SELECT Rate FROM RADIOLOGY..tbRadioDiscount WHERE DiscType = ? AND MSSClassification = ?"),
                  {call.Text(2), call.Text(3)});
    const double discount = rate.IsEmpty() ? 0.0 : price * rate.Value(0).toDouble();
    return Recordset({QStringLiteral("Price"), QStringLiteral("Discount"), QStringLiteral("NetAmount")},
                     {{price, discount, price - discount}});
}

} // namespace

void RegisterChargePostingProcedures()
{
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_AppendCharging"), AppendCharging, 21);
    db::RegisterProcedure(QStringLiteral("STATION..Nurse_UpdateCharging"), UpdateCharging, 15);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_VerifyER_Charges"), VerifyERCharges, 4);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_SaveChargePrint"), SaveChargePrint, 7);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_ReprintChargeSlip"), ReprintChargeSlip, 2);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_ChargeSlipRows"), ChargeSlipRows, 2);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"), SaveOxygenMonitoring, 10);
    db::RegisterProcedure(QStringLiteral("Station..sp_ER_InsertCardioMasterfile"), InsertCardioMasterfile, 10);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Get_AdmPackages"), GetAdmPackages, 1);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), GetAdmPackageItems, 2);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Save_PackageItems_Unused"), SavePackageItemsUnused, 9);
    db::RegisterProcedure(QStringLiteral("Station..SaveERMarkupValues"), SaveERMarkupValues, 5);
    db::RegisterProcedure(QStringLiteral("Station..SearchERMarkup"), SearchERMarkup, 1);
    db::RegisterProcedure(QStringLiteral("Station..sp_OpenCloseTank"), OpenCloseTank, 9);
    db::RegisterProcedure(QStringLiteral("RADIOLOGY..spRadio_GetDiscountType"), GetDiscountType, 2);
    db::RegisterProcedure(QStringLiteral("RADIOLOGY..spRadio_GetDiscount"), GetDiscount, 5);
}

} // namespace suite
