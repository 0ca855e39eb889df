/*
 * Answers two questions about a patient through the connection passed with each call: which
 * confinements there were, and what one of them holds. Both components run a parameterised query
 * and build a new recordset with display headings and with dates turned into text. They share the
 * date helpers and the check that refuses a query once Class_Terminate has been called.
 */
#include "suite/components/ConfinementComponents.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/Convert.h"

#include <QStringList>

#include <stdexcept>

namespace suite {

namespace {

// A column of the current row as the program shows a date; any other text as it is ("" for none).
QString ConfinementDateText(const db::Recordset& rs, int column)
{
    // Falls back to the plain text, so a value that gives no date text is still shown as stored.
    const QString when = rs.DateTimeText(column); // "" for a null
    return when.isEmpty() ? rs.Text(column) : when;
}

// The rows of `rs` as read, column `column` written by ConfinementDateText (a null left null when
// `keepNull`).
QVector<QVariantList> RowsWithDateText(db::Recordset& rs, int column, bool keepNull)
{
    // The dates are collected first, while `rs` can still be walked; TakeRows then hands over the
    // rows for editing.
    QVector<QString> dates;
    dates.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        dates << ConfinementDateText(rs, column);
    QVector<QVariantList> rows = rs.TakeRows();
    // Both passes follow the same row order, so entry `r` of `dates` belongs to row `r`.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QVariant& cell = rows[r][column];
        // With `keepNull` a null date stays null; without it the cell becomes "".
        if (!(keepNull && cell.isNull()))
            cell = dates.at(r);
    }
    return rows;
}

// Called first in each query method, so a released component throws before it touches the
// connection.
void ConfinementAlive(bool terminated)
{
    if (terminated)
        throw std::runtime_error("The confinement component was released.");
}

// Keeps no patient data between calls; its only state is the released flag, which nothing here
// sets back.
class Confinement final : public components::clsConfinement
{
public:
    void Class_Terminate() override { m_terminated = true; }
    bool Terminated() const override { return m_terminated; }

    db::Recordset GetConfinementPeriod(db::Connection& connection, const QString& hospNum, const QDateTime&) override
    {
        ConfinementAlive(m_terminated);
        // Puts inpatient and outpatient visits in one list. ORDER BY applies to the whole union by
        // position: latest admission first, then the higher IDNum. The number is bound twice, once
        // for each half. COALESCE keeps outpatient rows whose RecordStatus is null, since a null
        // compared with 'R' is not true and would drop them.
        db::Recordset rs = connection.open(
            QStringLiteral("SELECT IDNum, AdmDate, DcrDate, RoomID FROM PATIENT_DATA..tbPatient WHERE HospNum = ? "
                           "UNION ALL SELECT IDNum, AdmDate, DcrDate, RoomID FROM PATIENT_DATA..tbOutPatient "
                           "WHERE HospNum = ? AND COALESCE(RecordStatus, '') <> 'R' ORDER BY 2 DESC, 1 DESC"),
            {text::TrimBlanks(hospNum), text::TrimBlanks(hospNum)});
        // Looked up once before the loop, because ConfinementDateText takes a column index and not
        // a name.
        const int admitted = rs.FieldIndex(QStringLiteral("AdmDate"));
        const int discharged = rs.FieldIndex(QStringLiteral("DcrDate"));
        QVector<QVariantList> rows;
        rows.reserve(rs.RecordCount());
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rows.push_back({rs.Text(QStringLiteral("IDNum")),
                            ConfinementDateText(rs, admitted),
                            ConfinementDateText(rs, discharged),
                            rs.Text(QStringLiteral("RoomID"))});
        // The headings replace the column names of the query, so they must stay in the order in
        // which the cells were pushed above.
        return db::Recordset({QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"),
                              QStringLiteral("Discharged Date/Time"), QStringLiteral("Room")},
                             rows);
    }

private:
    bool m_terminated = false;
};

class ConfinementResults final : public components::clsConfinementResults
{
public:
    void Class_Terminate() override { m_terminated = true; }
    bool Terminated() const override { return m_terminated; }

    // The kind selects both the table and the headings: medications have four columns, the imaging
    // kinds three.
    db::Recordset GetConfinementResults(db::Connection& connection, const QString& idNum, const QString& kind) override
    {
        ConfinementAlive(m_terminated);
        const QString visit = text::TrimBlanks(idNum);
        if (kind == Medications) {
            db::Recordset rs = connection.open(
                QStringLiteral("SELECT TransDate, DrugName, Dosage, Quantity FROM STATION..tbConfinementMedication "
                               "WHERE IDNum = ? ORDER BY MedicationID"),
                {visit});
            // Column 0 is TransDate, and a null date there stays null.
            return db::Recordset({QStringLiteral("TransDate"),
                                  QStringLiteral("Drug Name"),
                                  QStringLiteral("Dosage"),
                                  QStringLiteral("Quantity")},
                                 RowsWithDateText(rs, 0, true));
        }
        QVector<QVariantList> rows;
        const QStringList fields{QStringLiteral("Examination"), QStringLiteral("Exam. Date"),
                                 QStringLiteral("Interpretation")};
        // Any other kind gives an empty recordset with the usual three headings, without a query,
        // so the caller can still bind its columns.
        if (kind != Xray && kind != Ultrasound && kind != CTScan)
            return db::Recordset(fields, rows);
        // The kind is bound as a value, so the Kind column must hold the same text as the constant
        // compared above.
        db::Recordset rs = connection.open(
            QStringLiteral("SELECT Examination, ExamDate, Interpretation FROM RADIOLOGY..tbConfinementExam "
                           "WHERE IDNum = ? AND Kind = ? ORDER BY ExamID"),
            {visit, kind});
        // Column 1 is ExamDate; unlike a medication's date, a null one becomes "".
        return db::Recordset(fields, RowsWithDateText(rs, 1, false));
    }

private:
    bool m_terminated = false;
};

} // namespace

// The caller owns the result; each call gives a new component that is not yet released.
std::unique_ptr<components::SiblingComponent> CreateConfinementComponent()
{
    return std::make_unique<Confinement>();
}

std::unique_ptr<components::SiblingComponent> CreateConfinementResultsComponent()
{
    return std::make_unique<ConfinementResults>();
}

} // namespace suite
