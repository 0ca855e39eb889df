#pragma once

#include "reports/ReportData.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace reports {

// Receives a report's content in the order every output shows it. The page layout (and through
// it the screen, the printer and PDF files) and both exports take this one walk, so that they
// show the same lines, rows and sections in the same order.
class ReportVisitor
{
public:
    enum class Lines
    {
        ReportHeader,
        PageHeader,
        SubreportHeader,
        SubreportFooter,
        ReportFooter
    };

    virtual ~ReportVisitor() = default;

    // Text lines of a header or footer, with the values their {Name}s take (no page numbers).
    virtual void TextLines(Lines kind, const QVector<TextLine>& lines, const QHash<QString, QString>& values) = 0;
    // A subreport starts: its header lines, table and footer lines follow.
    virtual void Subreport(const BodyData& body) = 0;
    // A table starts: `shares` are its columns' parts of the line's width, adding up to 1.
    virtual void Captions(const BodyData& body, const QVector<double>& shares) = 0;
    // A group starts, at `row`. A form shows the group's own header sections next.
    virtual void GroupHeader(const BodyData& body, const QString& label, int level) = 0;
    virtual void Detail(const BodyData& body, int row) = 0;
    // A group footer's (level >= 0) or the table's (level -1) line of sums.
    virtual void Totals(const BodyData& body,
                        const QString& label,
                        const QVector<int>& columns,
                        const QVector<double>& sums,
                        int level) = 0;
    virtual void EndTable(const BodyData& body) = 0;
    // A form section shown for `row` (-1: the source gave no row). Page headers come once before
    // the first section and page footers once after the last; the page layout repeats them.
    virtual void Section(const BodyData& body, int section, int row) = 0;

protected:
    ReportVisitor() = default;
    ReportVisitor(const ReportVisitor&) = default;
    ReportVisitor& operator=(const ReportVisitor&) = default;
};

void WalkReport(const ReportData& data, ReportVisitor& visitor);

// Each column's part of the line's width.
QVector<double> ColumnShares(const QVector<Column>& columns);

// `values` with {Page} and {Pages} taking the texts given.
QHash<QString, QString> WithPageNumbers(QHash<QString, QString> values, const QString& page, const QString& pages);

} // namespace reports
