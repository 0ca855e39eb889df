/*
 * Moves a patient's dependents between the database and the registration grid. The grid is set up
 * first, then filled from the loaded list; new entries are added to it, and GridDependents reads
 * the named rows back. The grid is the working copy: row 0 is the header, column 0 is hidden, and
 * an empty name marks a free row.
 */
#include "registration/Dependents.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"

#include <QDateTime>

namespace registration {

namespace {

// Brings a date, a date with time or a date text to one form, such as 03/05/2020. Text that cannot
// be parsed is returned unchanged rather than lost.
QString DateText(const QVariant& value)
{
    QDateTime stored;
    if (value.typeId() == QMetaType::QDateTime)
        stored = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        stored = QDateTime(value.toDate(), QTime(0, 0));
    else
        stored = text::ParseDateTime(value.toString()); // the embedded database keeps dates as text
    return stored.isValid() ? stored.date().toString(QStringLiteral("MM/dd/yyyy")) : value.toString();
}

} // namespace

void SetUpDependentsGrid(ui::FlexGrid& grid)
{
    grid.Clear();
    grid.SetCols(3);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetTextMatrix(0, 1, QStringLiteral("NAME"));
    grid.SetTextMatrix(0, 2, QStringLiteral("BIRTH DATE"));
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 8000);
    grid.SetColWidth(2, 2000);
}

QList<Dependent> LoadDependents(db::Connection& conn, const QString& hospNum)
{
    const db::Recordset rows = conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_Get_Master_Dependents"), {hospNum});
    QList<Dependent> dependents;
    for (const QVariantList& row : rows.Rows())
        dependents.append({row.value(0).toString(), DateText(row.value(1))});
    return dependents;
}

void FillDependentsGrid(ui::FlexGrid& grid, const QList<Dependent>& dependents)
{
    if (dependents.isEmpty())
        return;
    // One row more than the list, for the header: three dependents need four rows, and entry i
    // goes to row i + 1.
    grid.SetRows(1 + static_cast<int>(dependents.size()));
    for (int i = 0; i < dependents.size(); ++i) {
        grid.SetTextMatrix(i + 1, 1, dependents.at(i).name);
        grid.SetTextMatrix(i + 1, 2, dependents.at(i).birthDate);
    }
}

bool IsValidDependentBirthDate(const QDate& birth, const QDate& today)
{
    // A birth today gives 0 days and is refused, yesterday gives 1 and passes, and a future date
    // is negative.
    return birth.isValid() && today.isValid() && birth.daysTo(today) >= 1;
}

void AddDependent(ui::FlexGrid& grid, const QString& name, const QDate& birth)
{
    int row = 1;
    // Reads row 1 without checking that it exists, so the grid must have been set up before. Only
    // this row is tested for being free; later ones are not reused.
    if (!grid.TextMatrix(1, 1).isEmpty()) {
        grid.SetRows(grid.Rows() + 1);
        row = grid.Rows() - 1;
    }
    grid.SetTextMatrix(row, 1, name);
    grid.SetTextMatrix(row, 2, birth.toString(QStringLiteral("MM/dd/yyyy")));
}

QList<Dependent> GridDependents(const ui::FlexGrid& grid)
{
    QList<Dependent> dependents;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (!grid.TextMatrix(row, 1).isEmpty())
            dependents.append({grid.TextMatrix(row, 1), grid.TextMatrix(row, 2)});
    }
    return dependents;
}

} // namespace registration
