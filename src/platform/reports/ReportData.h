#pragma once

#include "reports/Report.h"

#include <QHash>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace db {
class Connection;
}

namespace reports {

// The rows of a report or subreport with what is needed to show them.
struct BodyData
{
    struct Piece
    {
        QString literal;
        int field = -1; // a field of the row, or -1 for the literal
        QString value;  // or a {Name} of `values` (lower case) when not empty
    };

    const BodyDefinition* def = nullptr;
    QString name; // the subreport's name; empty for the report itself
    QStringList fields;
    QVector<QVariantList> rows;
    QVector<int> columnField;              // per column; -1 when built from a pattern
    QVector<QVector<Piece>> columnPieces;  // per column with a pattern
    QVector<int> groupField;               // per group
    QVector<int> groupSortField;           // per group: the column its groups are ordered by
    QVector<QVector<int>> groupHeaderFields; // per group: the columns its header also names
    QVector<QVector<int>> groupSumColumns; // per group: the columns that show a sum
    QVector<int> totalSumColumns;
    QHash<QString, QString> values; // {Name} texts: lower-case name -> text
    // A form's fields, per section: their pieces, and the field its condition reads (-1: none).
    QVector<QVector<QVector<Piece>>> sectionPieces;
    QVector<int> conditionField;
};

// Everything a report shows, read once from the database.
struct ReportData
{
    QString file;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    BodyData main;
    QVector<BodyData> subreports;
    QVector<PictureObject> pictures[2]; // sections 1 and 2
    int sectionHeight[2] = {-1, -1};    // twips; -1 = as high as its content
    // The foot of every page of a table: "Printed by" the user "on" the date and time.
    QString printedLine;
};

// Runs the report's data sources on `conn` with the parameter values bound, in order: the
// report, then each subreport. A parameter without a value, a source that fails, or a column,
// group or sum that names no field of the source raises ReportError naming the file and fault.
ReportData FetchReport(const Report& report, db::Connection& conn);

// A cell as shown: numbers with thousands separators, money with two decimals, dates as
// "mm/dd/yyyy", date-times as "mm/dd/yyyy hh:mm:ss AM/PM".
QString FormatCell(const QVariant& value, const Column& column);
QString CellText(const BodyData& body, int row, int column);
// The number a cell holds for sums and spreadsheets; nullopt for no number.
std::optional<double> CellNumber(const QVariant& value);

QString FormatValue(const QVariant& value, CellFormat format, int decimals);

// The text of field `field` of form section `section` for `row` (-1: no row, its columns empty),
// {Name} references filled from `values`.
QString FormText(const BodyData& body, int section, int field, int row, const QHash<QString, QString>& values);
// Whether form section `section` is shown for `row`.
bool SectionShown(const BodyData& body, int section, int row);

// `text` with each {Name} replaced from `values` (names without regard to case).
QString FillText(const QString& text, const QHash<QString, QString>& values);

} // namespace reports
