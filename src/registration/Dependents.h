#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace ui {
class FlexGrid;
}

namespace registration {

struct Dependent
{
    QString name;
    QString birthDate; // as stored, shown as it comes
};

// The dependents grid empty: 3 columns (the first hidden), header "NAME" and "BIRTH DATE", one
// empty data row.
void SetUpDependentsGrid(ui::FlexGrid& grid);

// The stored dependents of a patient, in the procedure's order. Raises DbError.
QList<Dependent> LoadDependents(db::Connection& conn, const QString& hospNum);

// Puts the rows into a grid just set up; no row leaves its one empty row.
void FillDependentsGrid(ui::FlexGrid& grid, const QList<Dependent>& dependents);

// A dependent's birth date must lie at least one day before today.
bool IsValidDependentBirthDate(const QDate& birth, const QDate& today);

// Writes a dependent into the first row when it is empty, else into a new last row.
void AddDependent(ui::FlexGrid& grid, const QString& name, const QDate& birth);

// The named rows of the grid, as the save stores them.
QList<Dependent> GridDependents(const ui::FlexGrid& grid);

} // namespace registration
