#pragma once

#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Fixture rows for the tables most tests need, with bound values. Each builder fills the
// key columns; a test sets the columns its case is about and inserts:
//   rows::Visit("000123B", "H0001").Set("DcrDate", QDateTime()).Insert();
namespace rows {

class Row
{
public:
    explicit Row(QString table);

    // A column's value; setting a column again replaces its value.
    Row& Set(const QString& column, const QVariant& value);
    // Into the program's shared connection (the test's TestDb) or the one given.
    void Insert() const;
    void Insert(db::Connection& conn) const;

    QVariant Value(const QString& column) const;

private:
    QString m_table;
    QStringList m_columns;
    QVariantList m_values;
};

// PATIENT_DATA..tbMaster: a registered patient. A null name (or company below) leaves its
// column out, NULL.
Row Patient(const QString& hospNum,
            const QString& lastName = QStringLiteral("DELA CRUZ"),
            const QString& firstName = QStringLiteral("JUAN"));
// PATIENT_DATA..tbOutPatient: an out-patient or ER visit, not revoked, not discharged.
Row Visit(const QString& idNum, const QString& hospNum);
// PATIENT_DATA..tbPatient: an admission.
Row Admission(const QString& idNum, const QString& hospNum);
// STATION..tbNursing_Settings, the one settings row.
Row NursingSettings();
// PATIENT_DATA..tbHospitalInfo, the one hospital row.
Row HospitalInfo(const QString& company = QStringLiteral("GENERAL HOSPITAL"));
// PASSWORD..tbPasswordMain: an employee (no access code).
Row Employee(const QString& employeeId,
             const QString& lastName = QStringLiteral("REYES"),
             const QString& firstName = QStringLiteral("ANA"));

} // namespace rows
