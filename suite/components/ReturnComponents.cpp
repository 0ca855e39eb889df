/*
 * Provides the issued-items picker and the patient header record used around returns, with the
 * formatters for memo numbers and amounts. Both components must first be given a connection
 * through InitConnection, which probes their tables; later calls fetch it through Open, which
 * throws when it is missing or closed. IssuedMedicines nets the stock card per charge slip and
 * item and remembers the last line taken. PatientRecord fills its public fields from one visit
 * row, chosen from the in-patient or out-patient tables by the form of the visit number.
 */
#include "suite/components/ReturnComponents.h"

#include "suite/components/CodeSearchWindow.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

#include <QDate>

#include <cmath>

namespace suite {

namespace {

// The check is repeated at each use because the component only borrows the connection, and its
// owner may have closed it since InitConnection.
db::Connection& Open(db::Connection* conn)
{
    if (!conn || !conn->IsOpen())
        throw db::DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    return *conn;
}

// Clears the kept pointer first, so a failed hand-over leaves the component unconnected and not on
// an older connection. The pointer is not owned: the connection must outlive its use here.
bool Take(db::Connection& connection, db::Connection*& kept, const QStringList& tables)
{
    kept = nullptr;
    if (!connection.IsOpen())
        return false;
    try {
        // The condition 1 = 0 returns no rows, yet the statement still fails when the table is
        // absent or may not be read.
        for (const QString& table : tables) // names from our own lists, never from input
            connection.open(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
    } catch (const db::DbError&) {
        return false;
    }
    kept = &connection;
    return true;
}

// One issued line: charge slip, item, name, quantity left to return.
QVector<QStringList> IssuedLines(db::Connection& conn, const QString& idNum, bool medicines, const QString& slip,
                                 const QString& typed)
{
    // Quantities are summed with their signs, so rows of 10 and -3 leave 7 to return, while 10 and
    // -10 leave 0 and HAVING removes the line. The revenue codes come in pairs, PH with PC for
    // medicines and CS with CC for supplies, and both of a pair must be in the sum for returns to
    // count.
    QString sql = QStringLiteral(
        "SELECT S.RefNum, S.ItemID, M.DrugName, SUM(S.Quantity) AS Issued FROM INVENTORY..tbInvStockCard S "
        "LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID "
        "WHERE S.IDNum = ? AND S.RevenueID IN (?, ?)");
    db::Params params{idNum.trimmed(),
                      medicines ? QStringLiteral("PH") : QStringLiteral("CS"),
                      medicines ? QStringLiteral("PC") : QStringLiteral("CC")};
    // A null slip means every slip of the visit; a string that is empty but not null still adds
    // the filter. Its value is appended last because its placeholder is the last one in the
    // statement.
    if (!slip.isNull()) {
        sql += QStringLiteral(" AND S.RefNum = ?");
        params << slip.trimmed();
    }
    sql += QStringLiteral(" GROUP BY S.RefNum, S.ItemID, M.DrugName HAVING SUM(S.Quantity) > 0 "
                          "ORDER BY S.RefNum, M.DrugName, S.ItemID");
    // The typed text is matched here and not in SQL, against the start of the code or of the name
    // and without regard to case. An empty text keeps every line.
    const QString key = typed.trimmed().toUpper();
    QVector<QStringList> lines;
    const db::Recordset rs = conn.open(sql, params);
    for (const QVariantList& row : rs.Rows()) {
        const QStringList line{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                               text::NumberText(row.value(3).toDouble())};
        if (key.isEmpty() || line.at(1).toUpper().startsWith(key) || line.at(2).toUpper().startsWith(key))
            lines << line;
    }
    return lines;
}

class IssuedMedicines final : public components::clsIssuedMedicines
{
public:
    bool InitConnection(db::Connection& connection) override
    {
        return Take(connection, m_conn, {QStringLiteral("INVENTORY..tbInvStockCard")});
    }
    void SetDrugsORCSR(bool drugs) override { m_drugs = drugs; }
    bool DrugsORCSR() const override { return m_drugs; }

    QString ListIssuedbyDrugs(const QString& idNum, const QString& title) override
    {
        // The null string asks for the items of all charge slips of the visit.
        return Pick(title, idNum, QString());
    }

    QString ShowList(const QString& idNum, const QString& chargeSlip, const QString& patientName) override
    {
        const QString title = (m_drugs ? QStringLiteral("Medicines Issued under ") : QStringLiteral("Supplies Issued under ")) +
                              chargeSlip.trimmed() + QStringLiteral(" -") + patientName;
        return Pick(title, idNum, chargeSlip.trimmed());
    }

    bool SelectIssued(const QString& idNum, const QString& chargeSlip, const QString& itemCode) override
    {
        // Does without a window: it takes the first netted line whose code equals the given one,
        // ignoring case. When none matches, ChargeSlip and IssuedQuantity still hold the values of
        // the last successful choice.
        db::Connection& conn = Open(m_conn);
        for (const QStringList& line : IssuedLines(conn, idNum, m_drugs, chargeSlip.trimmed(), QString())) {
            if (line.at(1).compare(itemCode.trimmed(), Qt::CaseInsensitive) == 0) {
                m_slip = line.at(0);
                m_quantity = text::Val(line.at(3));
                return true;
            }
        }
        return false;
    }

    QString ChargeSlip() const override { return m_slip; }
    double IssuedQuantity() const override { return m_quantity; }

private:
    QString Pick(const QString& title, const QString& idNum, const QString& slip)
    {
        db::Connection& conn = Open(m_conn);
        // Copied to a local so that the search function holds its own value; the connection is
        // held by reference, which suffices because the window lives only inside this call.
        const bool drugs = m_drugs;
        frmCodeSearch window(
            title,
            {QStringLiteral("Charge Slip"), QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("Qty. Issued")},
            [&conn, idNum, drugs, slip](const QString& typed) { return IssuedLines(conn, idNum, drugs, slip, typed); },
            QString());
        window.setObjectName(QStringLiteral("frmIssuedMedicines"));
        // The size test protects the reads of columns 0, 1 and 3 below. Cancelling returns a null
        // code and leaves the remembered slip and quantity alone.
        if (ui::ShowModal(&window) != QDialog::Accepted || window.SelectedRow().size() < 4)
            return QString();
        const QStringList row = window.SelectedRow();
        m_slip = row.at(0);
        // The quantity comes back from the list's text, the same text IssuedLines wrote with
        // NumberText.
        m_quantity = text::Val(row.at(3));
        return row.at(1);
    }

    db::Connection* m_conn = nullptr;
    bool m_drugs = true;
    QString m_slip;
    double m_quantity = 0;
};

class PatientRecord final : public components::Patient
{
public:
    bool InitConnection(db::Connection& connection) override
    {
        return Take(connection, m_conn,
                    {QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("PATIENT_DATA..tbOutPatient"),
                     QStringLiteral("PATIENT_DATA..tbPatient")});
    }

    // Reads one visit and spreads it over the public fields. Nothing is assigned until a row is
    // found, so after a false result the fields still show the visit loaded before.
    bool LoadInfo(const QString& idNum) override
    {
        db::Connection& conn = Open(m_conn);
        const QString id = idNum.trimmed();
        // The suffix alone decides the table: "1234B" or "1234b" is looked up in tbOutPatient,
        // "1234" in tbPatient.
        const bool outPatient = id.endsWith(u'B', Qt::CaseInsensitive);
        // Both statements yield the same column names, so the code below reads either result
        // alike. A visit needs its master row to be found at all, while a missing doctor, room or
        // station only leaves those texts blank.
        const db::Recordset rs = conn.open(
            // An ER or out-patient visit has no room of its own: "ER/OPD" below.
            outPatient ? QStringLiteral("SELECT V.IDNum, V.HospNum, '' AS RoomID, M.LastName, M.FirstName, M.MiddleName, "
                                        "M.SEX, M.BirthDate, M.Age, D.LastName AS DrLast, D.FirstName AS DrFirst, "
                                        "'' AS StationID, '' AS Station "
                                        "FROM PATIENT_DATA..tbOutPatient V "
                                        "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum "
                                        "LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = V.DoctorID1 "
                                        "WHERE V.IDNum = ?")
                       : QStringLiteral("SELECT V.IDNum, V.HospNum, V.RoomID, M.LastName, M.FirstName, M.MiddleName, M.SEX, "
                                        "M.BirthDate, M.Age, D.LastName AS DrLast, D.FirstName AS DrFirst, "
                                        "R.StationID, S.Station "
                                        "FROM PATIENT_DATA..tbPatient V "
                                        "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum "
                                        "LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = V.AttendingDr1 "
                                        "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = V.RoomID "
                                        "LEFT JOIN BUILD_FILE..tbCoStation S ON S.StationID = R.StationID "
                                        "WHERE V.IDNum = ?"),
            {id});
        if (rs.IsEmpty())
            return false;
        AdmissionNumber = rs.Text(QStringLiteral("IDNum"));
        HospitalNumber = rs.Text(QStringLiteral("HospNum"));
        PatientName = rs.Text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.Text(QStringLiteral("FirstName")) +
                      u' ' + rs.Text(QStringLiteral("MiddleName"));
        const QString drLast = rs.Text(QStringLiteral("DrLast"));
        // Without a last name the whole text stays empty, so no lone comma is shown.
        Doctor = drLast.isEmpty() ? QString() : drLast + QStringLiteral(", ") + rs.Text(QStringLiteral("DrFirst"));
        RoomNumber = rs.Text(QStringLiteral("RoomID"));
        if (outPatient) {
            StationID = QStringLiteral("ER");
            Station = QStringLiteral("EMERGENCY ROOM");
            if (RoomNumber.trimmed().isEmpty())
                RoomNumber = QStringLiteral("ER/OPD");
        } else {
            StationID = rs.Text(QStringLiteral("StationID"));
            Station = rs.Text(QStringLiteral("Station"));
        }
        Room = RoomNumber;
        Sex = rs.Text(QStringLiteral("SEX"));
        Age = rs.Text(QStringLiteral("Age"));
        // The age kept in the master wins; it is worked out from the birth date only when blank,
        // and stays blank when that date cannot be read.
        if (Age.trimmed().isEmpty()) {
            const QDate born = text::ParseDate(rs.Text(QStringLiteral("BirthDate")));
            if (born.isValid()) {
                const QDate today = QDate::currentDate();
                int years = today.year() - born.year();
                // Takes one year off while this year's birthday is still ahead: born in June 2000
                // and seen in March 2024, the difference of 24 becomes 23.
                if (today < born.addYears(years))
                    --years;
                Age = QString::number(years);
            }
        }
        return true;
    }

private:
    db::Connection* m_conn = nullptr;
};

} // namespace

std::unique_ptr<components::SiblingComponent> CreateIssuedMedicinesComponent()
{
    return std::make_unique<IssuedMedicines>();
}

std::unique_ptr<components::SiblingComponent> CreatePatientRecordComponent()
{
    return std::make_unique<PatientRecord>();
}

// Pads to at least six digits and cuts nothing off: 42 gives "CM000042" and 1234567 gives
// "CM1234567".
QString CreditMemoText(qint64 n)
{
    return QStringLiteral("CM") + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString AdjustmentSlipText(qint64 n)
{
    return QStringLiteral("AS") + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString AmountWithCommas(double amount)
{
    // Works in whole cents so that the carry is settled before the amount is split. For example,
    // -1234567.891 becomes 123456789 cents, then 1234567 and 89, and ends as "-1,234,567.89". An
    // exact half goes to the even cent, so 0.125 shows as "0.12".
    const double cents = text::RoundHalfEven(std::fabs(amount) * 100.0);
    const qint64 whole = static_cast<qint64>(cents) / 100;
    const qint64 fraction = static_cast<qint64>(cents) % 100;
    QString digits = QString::number(whole);
    // Inserts from the right so that earlier commas do not shift later positions: "1234567" takes
    // one at 4 and then at 1. Stopping above 0 keeps "123" from starting with a comma.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    // The sign depends on the rounded cents, so -0.001 shows as "0.00" and not "-0.00". The
    // padding turns 5 cents into "05".
    return (amount < 0 && cents > 0 ? QStringLiteral("-") : QString()) + digits + u'.' +
           QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

} // namespace suite
