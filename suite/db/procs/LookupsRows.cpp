/*
 * Shared look-ups that run small queries on a db::Connection the caller passes in and hand back
 * plain values. A visit is read from the out-patient and in-patient tables in one query and copied
 * into a struct. A price is found in two steps: the department code picks a table and key from a
 * fixed list, then the rate class picks the column. Absence is reported as nullopt or a null
 * pointer, so callers must test the result before using it.
 */
#include "suite/db/procs/LookupsRows.h"

#include "db/Connection.h"

namespace suite {

db::Recordset Rows(const QStringList& fields, const QVector<QVariantList>& rows)
{
    return db::Recordset(fields, rows);
}

std::optional<VisitRow> FindVisit(db::Connection& conn, const QString& idNum)
{
    // Both halves must list the same columns in the same order, since UNION ALL matches them by
    // position. The out-patient half fills AccountNumII with a blank, and the constants 0 and 1
    // record which table the row came from. The visit number is bound twice, once for each half.
    const db::Recordset visit = conn.open(
        QStringLiteral("SELECT IDNum, HospNum, AccountNum, '' AS AccountNumII, MedicareType, InvoiceNum, AdmDate, "
                       "BillingDate, 0 AS InPatient FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? "
                       "UNION ALL SELECT IDNum, HospNum, AccountNum, AccountNumII, MedicareType, InvoiceNum, AdmDate, "
                       "BillingDate, 1 FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
        {idNum, idNum});
    if (visit.IsEmpty())
        return std::nullopt;
    VisitRow row;
    row.idNum = visit.Text(QStringLiteral("IDNum"));
    row.hospNum = visit.Text(QStringLiteral("HospNum"));
    row.accountNum = visit.Text(QStringLiteral("AccountNum"));
    row.accountNumII = visit.Text(QStringLiteral("AccountNumII"));
    row.medicareType = visit.Text(QStringLiteral("MedicareType"));
    row.invoiceNum = visit.Text(QStringLiteral("InvoiceNum"));
    row.admDate = visit.DateTime(QStringLiteral("AdmDate"));
    row.billingDate = visit.DateTime(QStringLiteral("BillingDate"));
    row.inPatient = visit.Flag(QStringLiteral("InPatient"));
    return row;
}

int YearsBetween(const QDate& from, const QDate& to)
{
    int years = to.year() - from.year();
    // Takes a year off when the anniversary has not been reached: 2000-06-15 to 2024-06-14 gives
    // 24 - 1 = 23, and one day later gives 24.
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return years;
}

const ExamList* FindExamList(const QString& dept)
{
    static const ExamList lists[] = {{"LB", "BUILD_FILE..tbCoLabExam", "LabexamID", "LabExam"},
                                     {"XR", "BUILD_FILE..tbCoXrayExam", "XrayexamID", "XrayExam"},
                                     {"US", "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam"},
                                     {"CT", "BUILD_FILE..tbCoCTExam", "CtExamID", "CTExam"},
                                     {"HS", "BUILD_FILE..tbCoHSExam", "HSExamID", "HSExam"},
                                     {"NU", "BUILD_FILE..tbCoNucExam", "NucExamID", "NuclearExam"},
                                     {"PT", "BUILD_FILE..tbCoPTExam", "PTExamID", "PTExam"},
                                     {"PA", "BUILD_FILE..tbCoRTSExam", "RTSExamID", "RTSExam"}};
    // The code is trimmed and upper-cased first, so " lb " finds LB. The list is static, so the
    // returned pointer stays valid after the call.
    const QString code = dept.trimmed().toUpper();
    for (const ExamList& list : lists) {
        if (code == QLatin1String(list.dept))
            return &list;
    }
    return nullptr;
}

std::optional<double>
PriceListRate(db::Connection& conn, const QString& dept, const QString& item, const QString& rateClass)
{
    static const QString classes = QStringLiteral("ABCDEFGHI");
    // The class becomes part of a column name, which cannot be bound, so it must be exactly one of
    // these letters. The size test is needed because contains() also accepts "AB" and an empty
    // string; a lower-case "a" is refused.
    if (rateClass.size() != 1 || !classes.contains(rateClass))
        return std::nullopt;
    const QString column = QStringLiteral("Rate") + rateClass;
    // Table and key come from the fixed list; only the values are bound.
    db::Recordset found;
    if (const ExamList* list = FindExamList(dept)) {
        found = conn.open(QStringLiteral("SELECT ") + column + QStringLiteral(" AS Rate FROM ") +
                              QLatin1String(list->table) + QStringLiteral(" WHERE ") + QLatin1String(list->key) +
                              QStringLiteral(" = ?"),
                          {item});
    } else {
        // Other departments are taken as sections of the general revenue list, where an item is
        // found by section and item together.
        found = conn.open(QStringLiteral("SELECT ") + column +
                              QStringLiteral(" AS Rate FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ? "
                                             "AND OtherRevenueID = ?"),
                          {dept, item});
    }
    if (found.IsEmpty())
        return std::nullopt;
    return found.Number(QStringLiteral("Rate"));
}

} // namespace suite
