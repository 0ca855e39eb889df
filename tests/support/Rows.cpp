/*
 * Builds INSERT statements for test tables from column and value pairs. A row holds its names and
 * values in two parallel lists and sends them in the order the columns were first set. The
 * builders put in the key columns and hand back a row that can still be changed, since nothing
 * reaches the database before Insert. Inserting leaves the row as it was.
 */
#include "Rows.h"

#include "foundation/Globals.h"
#include "support/Unrecorded.h"

namespace rows {

namespace {

// Ignores case, so setting "hospnum" after "HospNum" finds the same entry and the INSERT does not
// name a column twice.
qsizetype IndexOf(const QStringList& columns, const QString& column)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A null name stays out of the row, so that the column is left NULL.
void SetName(Row& row, const QString& lastName, const QString& firstName)
{
    if (!lastName.isNull())
        row.Set(QStringLiteral("LastName"), lastName);
    if (!firstName.isNull())
        row.Set(QStringLiteral("FirstName"), firstName);
}

} // namespace

Row::Row(QString table)
    : m_table(std::move(table))
{}

Row& Row::Set(const QString& column, const QVariant& value)
{
    const int at = IndexOf(m_columns, column);
    if (at >= 0) {
        m_values[at] = value;
    } else {
        m_columns << column;
        m_values << value;
    }
    return *this;
}

// A column that was never set gives an invalid QVariant, not an error.
QVariant Row::Value(const QString& column) const
{
    const int at = IndexOf(m_columns, column);
    return at >= 0 ? m_values.at(at) : QVariant();
}

void Row::Insert() const
{
    Insert(foundation::Db());
}

void Row::Insert(db::Connection& conn) const
{
    // A fixture row is the test's own, no statement of the program's: the gate reads it, the
    // record of what the run sent does not hold it.
    const Unrecorded own;
    // The list form would come out as "() VALUES ()" here, so the table's defaults fill the row.
    if (m_columns.isEmpty()) {
        conn.execute(QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" DEFAULT VALUES"));
        return;
    }
    // One mark for each column, so the nth value binds to the nth name: "(HospNum, LastName)
    // VALUES (?, ?)".
    QStringList marks;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        marks << QStringLiteral("?");
    conn.execute(QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                     m_columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                     marks.join(QStringLiteral(", ")) + u')',
                 m_values);
}

Row Patient(const QString& hospNum, const QString& lastName, const QString& firstName)
{
    Row row(QStringLiteral("PATIENT_DATA..tbMaster"));
    row.Set(QStringLiteral("HospNum"), hospNum);
    SetName(row, lastName, firstName);
    return row;
}

Row Visit(const QString& idNum, const QString& hospNum)
{
    // Set returns a reference to the temporary row; the move carries its contents into the result,
    // where a plain return would copy them.
    return std::move(Row(QStringLiteral("PATIENT_DATA..tbOutPatient"))
                         .Set(QStringLiteral("IDNum"), idNum)
                         .Set(QStringLiteral("HospNum"), hospNum));
}

Row Admission(const QString& idNum, const QString& hospNum)
{
    return std::move(Row(QStringLiteral("PATIENT_DATA..tbPatient"))
                         .Set(QStringLiteral("IDNum"), idNum)
                         .Set(QStringLiteral("HospNum"), hospNum));
}

Row NursingSettings()
{
    return Row(QStringLiteral("STATION..tbNursing_Settings"));
}

Row HospitalInfo(const QString& company)
{
    Row row(QStringLiteral("PATIENT_DATA..tbHospitalInfo"));
    if (!company.isNull())
        row.Set(QStringLiteral("Company"), company);
    return row;
}

Row Employee(const QString& employeeId, const QString& lastName, const QString& firstName)
{
    Row row(QStringLiteral("PASSWORD..tbPasswordMain"));
    row.Set(QStringLiteral("EmployeeID"), employeeId);
    SetName(row, lastName, firstName);
    return row;
}

} // namespace rows
