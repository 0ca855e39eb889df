// Stand-ins of the procedures behind assessment slips: the line record, the slip list of a visit,
// the revoke of an unpaid line and the print rows of a slip.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/LookupsRows.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

#include <QDateTime>
#include <QStringBuilder>

#include <array>

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A number sent as text, as the server converts it: a text that is not one fails the call.
double Number(const ProcCall& call, int i)
{
    bool ok = false;
    const double n = call.Text(i).trimmed().toDouble(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Error converting data type varchar to numeric."));
    return n;
}

// The window a line comes from: the clinical window sends 14 values, the walk-in window the visit
// "CASH", the cash window the chart's visit.
enum class SlipWindow
{
    Cash,
    Clinical,
    WalkIn,
};

QString FirstText(const Recordset& rs)
{
    return rs.IsEmpty() ? QString() : rs.Text(0);
}

// A stock item's name, with its description after it where the hospital's entry grids show both.
QString StockItemName(Connection& conn, const QString& item, bool withDescription)
{
    const Recordset rs =
        conn.open(QStringLiteral("SELECT DrugName, Description FROM INVENTORY..tbInvMaster WHERE ItemID = ?"), {item});
    if (rs.IsEmpty())
        return QString();
    const QString name = rs.Text(QStringLiteral("DrugName"));
    if (!withDescription)
        return name;
    const Recordset setting = conn.open(QStringLiteral("SELECT AppendDrugDescCharge FROM STATION..tbNursing_Settings"));
    const bool append = !setting.IsEmpty() && text::ToFlag(setting.Value(0)).value_or(false);
    return append ? name + u' ' + rs.Text(QStringLiteral("Description")) : name;
}

QString OtherRevenueName(Connection& conn, const QString& dept, const QString& item)
{
    return FirstText(conn.open(QStringLiteral("SELECT OtherRevenue FROM BUILD_FILE..tbCoOtherRevenue "
                                              "WHERE OtherSectionID = ? AND OtherRevenueID = ?"),
                               {dept, item}));
}

QString ExamName(Connection& conn, const ExamList& list, const QString& item)
{
    // Table and columns come from the fixed list; only the code is bound.
    return FirstText(conn.open(QStringLiteral("SELECT ") + QLatin1String(list.name) + QStringLiteral(" FROM ") +
                                   QLatin1String(list.table) + QStringLiteral(" WHERE ") + QLatin1String(list.key) +
                                   QStringLiteral(" = ?"),
                               {item}));
}

// The description of a line as the window's entry grid named it, found the way the window looks
// the item up: a stock item of a department with a stock room, a doctor's fee ("MD"); then in the
// cash window a heart-station exam ("HS"), in the clinical window a service of the department, else
// its exam (the ancillary departments), else a medicine or supply without a stock room (PH, CS);
// else a service (other revenue) of the department.
QString ItemDescription(Connection& conn, SlipWindow window, const QString& dept, const QString& item)
{
    const Recordset revenue = conn.open(
        QStringLiteral(
            "SELECT COALESCE(LocationID, '') AS LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"),
        {dept});
    if (!revenue.IsEmpty() && !revenue.Text(QStringLiteral("LocationID")).trimmed().isEmpty())
        return StockItemName(conn, item, true);
    if (dept == u"MD") {
        const Recordset doctor = conn.open(
            QStringLiteral("SELECT LastName, FirstName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), {item});
        return doctor.IsEmpty() ? QString()
                                : doctor.Text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                                      doctor.Text(QStringLiteral("FirstName")).trimmed();
    }
    if (window == SlipWindow::Cash && dept == u"HS")
        return ExamName(conn, *FindExamList(dept), item);
    const QString service = OtherRevenueName(conn, dept, item);
    if (window != SlipWindow::Clinical || !service.isEmpty())
        return service;
    if (const ExamList* exams = FindExamList(dept))
        return ExamName(conn, *exams, item);
    if (dept == u"PH" || dept == u"CS")
        return StockItemName(conn, item, false);
    return QString();
}

// One assessment line: 12 values (cash, and walk-in under the visit "CASH"), or 14 with the
// line's remarks and specimen (clinical).
Recordset AssessmentEntry(Connection& conn, ProcCall& call)
{
    const int count = static_cast<int>(call.args.size());
    if (count != 12 && count != 14)
        throw db::DbError(QStringLiteral("Procedure or function sp_ER_AssessmentEntry has too many arguments specified."));
    const QString idNum = call.Text(1).trimmed();
    const QString dept = call.Text(9).trimmed();
    const QString item = call.Text(4).trimmed();
    const double quantity = Number(call, 5);
    const double amount = Number(call, 7);
    const SlipWindow window = count == 14        ? SlipWindow::Clinical
                              : idNum == u"CASH" ? SlipWindow::WalkIn
                                                 : SlipWindow::Cash;
    const QString type = window == SlipWindow::Clinical ? QStringLiteral("L")
                         : window == SlipWindow::WalkIn ? QStringLiteral("W")
                                                        : QStringLiteral("C");
    const QDateTime when = text::ParseDateTime(call.Text(3).trimmed());
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    conn.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, "
                                "AssessType, RevenueID, ItemID, Description, Quantity, UnitPrice, Amount, RequestDocID, "
                                "RequestDocName, Remarks, SpecimenID, StationID, UserID, ORNumber, RecordStatus) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ER', ?, '', '')"),
                 {call.Text(0).trimmed(), idNum, call.Text(2), when, call.Text(6).trimmed(), type, dept, item,
                  ItemDescription(conn, window, dept, item), quantity, quantity != 0 ? amount / quantity : 0.0, amount,
                  call.Text(10).trimmed(), call.Text(11), count == 14 ? call.Text(12) : QString(),
                  count == 14 ? call.Text(13).trimmed() : QString(), call.Text(8).trimmed()});
    return {};
}

// The particulars of lines, "DESCRIPTION (DEPT-ITEM)", null where any of the three is null. The
// lines of one item read as one shared text: a long list repeats a few items.
class ParticularsTexts
{
public:
    QVariant Of(const QVariant& description, const QVariant& dept, const QVariant& item)
    {
        if (description.isNull() || dept.isNull() || item.isNull())
            return QVariant(QMetaType::fromType<QString>());
        const QString d = description.toString();
        const QString p = dept.toString();
        const QString i = item.toString();
        for (const Known& known : m_recent) {
            if (known.description == d && known.dept == p && known.item == i && !known.text.isNull())
                return known.text;
        }
        const QVariant text(QString(d % QStringLiteral(" (") % p % u'-' % i % u')'));
        m_recent[m_next] = {d, p, i, text};
        m_next = (m_next + 1) % kKept;
        return text;
    }

private:
    static constexpr size_t kKept = 8;
    struct Known
    {
        QString description;
        QString dept;
        QString item;
        QVariant text;
    };
    std::array<Known, kKept> m_recent;
    size_t m_next = 0;
};

// The lines of a visit's cash slips, oldest first. Field 11 is the status: "REVOKED", the
// cashier's "GIVEN" or official receipt number, else "UNPAID". For "CASH" every walk-in line, the
// newest first, with the walk-in's name in field 2.
Recordset AssessmentStatus(Connection& conn, ProcCall& call)
{
    if (call.Text(0).trimmed() == u"CASH") {
        // Tens of thousands of lines: the particulars (field 5) are put together here, from the
        // description read in their place and the department and item of fields 7 and 10, rather
        // than by the database a piece at a time.
        Recordset rs = conn.open(
            QStringLiteral("SELECT AssessID AS LineNo, PatientName, Quantity, Amount, Description AS Particulars, "
                           "AssessNum, RevenueID, UserID, TransDate, ItemID, "
                           "CASE WHEN RecordStatus = 'R' THEN 'REVOKED' "
                           "WHEN COALESCE(TRIM(ORNumber), '') <> '' THEN ORNumber ELSE 'UNPAID' END AS Status "
                           "FROM BILLING..tbCashAssessment WHERE idnum = 'CASH' AND AssessType = 'W' "
                           "ORDER BY TransDate DESC, AssessID DESC"));
        QVector<QVariantList> rows = rs.TakeRows();
        ParticularsTexts particulars;
        for (QVariantList& row : rows)
            row[4] = particulars.Of(row.at(4), row.at(6), row.at(9));
        return Recordset(rs.FieldNames(), std::move(rows));
    }
    // The user who saved a line as the slip printed it: "(code) name".
    return conn.open(QStringLiteral("SELECT A.AssessID AS LineNo, A.Description, A.Quantity, A.Amount, "
                                    "A.Description || ' (' || A.RevenueID || '-' || A.ItemID || ')' AS Particulars, "
                                    "A.AssessNum, A.RevenueID, ") +
                         SlipUserSql(QStringLiteral("A.UserID"), QStringLiteral("P")) +
                         QStringLiteral(" AS UserID, A.TransDate, A.ItemID, "
                                    "CASE WHEN A.RecordStatus = 'R' THEN 'REVOKED' "
                                    "WHEN COALESCE(TRIM(A.ORNumber), '') <> '' THEN A.ORNumber ELSE 'UNPAID' END AS Status "
                                    "FROM BILLING..tbCashAssessment A") +
                         UserNameJoin(QStringLiteral("A.UserID"), QStringLiteral("P")) +
                         QStringLiteral("WHERE A.idnum = ? AND A.AssessType = 'C' ORDER BY A.TransDate, A.AssessID"),
                     {call.Text(0).trimmed()});
}

// Revokes one line of the visit while it is neither revoked nor paid; answers how many lines
// changed (0 when the line had been revoked or paid meanwhile).
Recordset RevokeAssessment(Connection& conn, ProcCall& call)
{
    const int changed = conn.execute(
        QStringLiteral("UPDATE BILLING..tbCashAssessment SET RecordStatus = 'R', RevokeBy = ?, RevokeDate = ?, "
                       "RevokeReason = ? WHERE idnum = ? AND AssessID = ? AND COALESCE(RecordStatus, '') = '' "
                       "AND COALESCE(TRIM(ORNumber), '') = ''"),
        {call.Text(2).trimmed(), db::EmbeddedNow(), call.Text(3), call.Text(0).trimmed(), call.Text(1).trimmed()});
    return Rows({QStringLiteral("Revoked")}, {{changed}});
}

// Prepares the print rows of one slip (its lines that are not revoked), replacing that slip's
// earlier rows only.
Recordset PrintAssessment(Connection& conn, ProcCall& call)
{
    const QString slip = call.Text(0).trimmed();
    conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbERAssessPrint WHERE AssessNum = ?"), {slip});
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERAssessPrint (AssessNum, RevenueID, ItemID, Description, "
                                "Quantity, UnitPrice, Amount) SELECT AssessNum, RevenueID, ItemID, Description, Quantity, "
                                "UnitPrice, Amount FROM BILLING..tbCashAssessment WHERE AssessNum = ? "
                                "AND COALESCE(RecordStatus, '') <> 'R' ORDER BY AssessID"),
                 {slip});
    return {};
}

// The rows the slip report prints, each with the requesting doctor stored on the slip's lines (one
// save names one doctor for all of them).
Recordset AssessmentPrintRows(Connection& conn, ProcCall& call)
{
    const QString slip = call.Text(0).trimmed();
    // The heading over the lines names their requesting doctor; lines without one have none.
    return conn.open(QStringLiteral("SELECT p.RevenueID, p.ItemID, p.Description, p.Quantity, p.UnitPrice, p.Amount, "
                                    "d.RequestDocName, CASE WHEN TRIM(d.RequestDocName) = '' THEN '' "
                                    "ELSE 'Requesting doctor: ' || TRIM(d.RequestDocName) END AS DoctorHeading "
                                    "FROM PATIENT_DATA..tbERAssessPrint p CROSS JOIN (SELECT COALESCE(MAX(a.RequestDocName), '') "
                                    "AS RequestDocName FROM BILLING..tbCashAssessment a WHERE a.AssessNum = ?) d "
                                    "WHERE p.AssessNum = ? ORDER BY p.LineID"),
                     {slip, slip});
}

} // namespace

void RegisterAssessmentProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_AssessmentEntry"), AssessmentEntry);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_AssessmentStatus"), AssessmentStatus, 1);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), RevokeAssessment, 4);
    // The walk-in revoke: the visit "CASH", the same status guard.
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Revoke_Assessment"), RevokeAssessment, 4);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_PrintAssessment"), PrintAssessment, 1);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_AssessmentPrintRows"), AssessmentPrintRows, 1);
}

} // namespace suite
