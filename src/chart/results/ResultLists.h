#pragma once

#include "db/Recordset.h"
#include "ui/FlexGrid.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <algorithm>

class QTextEdit;

namespace chart {

// What the results tab needs of the chart: its patient as the header shows it at the moment
// of use. The results pages never see the chart window itself.
struct ResultsPatient
{
    QString visit;   // txtID as shown (an ER visit ends in "B")
    QString hospNum; // txtPno as shown
    QString name;    // "Last, First Middle"
    QString age;
    QString sex;
    QString room;
    QString civilStatus;
    QString doctor; // attending doctor
    QString bloodType;
    QString address; // the complete address the header load read
};

class IResultsChart
{
public:
    virtual ~IResultsChart() = default;
    virtual ResultsPatient ResultsPatientNow() const = 0;
};

// One result list's columns: the format string, and for columns 1 onward their width (twips,
// added to the 1-twip column 0) and the field of the record set each shows.
struct ResultListLayout
{
    int cols = 0;
    QString format;
    struct Column
    {
        int width = 0;
        QString field; // empty: the column is laid out but not filled
    };
    QVector<Column> columns; // columns 1, 2, ...
};

// The lists of the results tab.
const ResultListLayout& RadiologyListLayout(); // X-ray, ultrasound, CT
const ResultListLayout& NuclearListLayout();
const ResultListLayout& PulmoListLayout(); // column 9, the form type, is filled by its loader
const ResultListLayout& LabListLayout();
const ResultListLayout& HeartListLayout();
const ResultListLayout& PTListLayout();
const ResultListLayout& NeuroListLayout();

// Keeps the grid from repainting while it is filled, also when the fill fails; redraw then
// goes back to what it was.
class RedrawOff
{
public:
    explicit RedrawOff(ui::FlexGrid& grid)
        : m_grid(grid)
        , m_was(grid.Redraw())
    {
        m_grid.SetRedraw(false);
    }
    ~RedrawOff() { m_grid.SetRedraw(m_was); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    ui::FlexGrid& m_grid;
    bool m_was;
};

// Empties a detail box of a page; one already empty is left as it is (a load empties boxes that
// mostly are).
void EmptyBox(QTextEdit& box);

// Empties the grid and lays it out: the header row and `blankRows` blank rows (at least one), the
// columns and widths.
void LayOutResultList(ui::FlexGrid& grid, const ResultListLayout& layout, int blankRows = 1);

// The records of a list's load, read by `read`, with the grid laid out for them: a row for each
// record, so that the fill that follows neither adds nor removes rows when a list is loaded again.
// A read that fails leaves the grid laid out empty (no rows of an earlier patient stay) and raises.
template <typename Read>
db::Recordset ReadForList(ui::FlexGrid& grid, const ResultListLayout& layout, Read read)
{
    db::Recordset rs;
    try {
        rs = read();
    } catch (...) {
        LayOutResultList(grid, layout);
        throw;
    }
    LayOutResultList(grid, layout, rs.RecordCount());
    return rs;
}

// Writes the rows of `rs` into the grid from row 1, one row per record in the order given,
// each field as text (a null as an empty cell). `extra` is called for each record after its
// row is written, with the grid row. Returns the number of records written. Raises when a
// field is missing from the record set; the rows written before stay.
int FillResultList(ui::FlexGrid& grid, db::Recordset& rs, const ResultListLayout& layout);

template <typename Extra>
int FillResultList(ui::FlexGrid& grid, db::Recordset& rs, const ResultListLayout& layout, Extra extra)
{
    int written = 0;
    // The rows are all known: the grid grows once, and repaints when it is filled.
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    const int rowsBefore = grid.Rows();
    if (rs.RecordCount() + 1 > rowsBefore)
        grid.SetRows(rs.RecordCount() + 1);
    // Each column's field found once; a missing one raises at the first record, as by name.
    QVector<int> fields(layout.columns.size(), -1);
    for (int i = 0; i < layout.columns.size(); ++i)
        fields[i] = rs.FieldIndex(layout.columns.at(i).field);
    try {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // Each record gets a row of its own, also when its first field is empty.
            const int row = written + 1;
            for (int i = 0; i < layout.columns.size(); ++i) {
                if (!layout.columns.at(i).field.isEmpty())
                    grid.SetTextMatrix(row, i + 1, rs.Text(fields.at(i)));
            }
            extra(row);
            ++written;
        }
    } catch (...) {
        // The rows written so far stay, or the one blank row of a list with none; the ones made
        // for the rest go.
        grid.SetRows(std::max(2, written + 1));
        grid.SetRedraw(redraw);
        throw;
    }
    grid.SetRedraw(redraw);
    return written;
}

// The doctor of a row as the detail labels show it: last name, " , ", first name, " ",
// middle name.
QString DoctorText(const QString& last, const QString& first, const QString& middle);

// The text of column c in the list's current row; empty without a row or such a column.
QString CurrentRowText(const ui::FlexGrid* list, int c);

} // namespace chart

namespace chart {

// Loads a report of the Reports folder with its values and shows it in a new report viewer:
// no group tree, the caption, not printed directly, zoom 125.
void ShowResultReport(const QString& file, const QVariantList& values, const QString& caption);
// The two steps apart, for a report with subreports.
void LoadResultReport(const QString& file, const QVariantList& values);
void LoadResultSubreport(const QString& name, const QVariantList& values);
void ShowLoadedResultReport(const QString& caption);

} // namespace chart
