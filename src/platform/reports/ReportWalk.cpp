/*
 * Walks a report's data once and hands each piece to a visitor in display order: the main header
 * lines, the main body, each subreport with its own lines, then the main footer lines. A fresh
 * BodyWalk handles each body, either as a form made of sections or as a table with captions, rows
 * and sums. Groups are found by comparing each row with the one before, so rows of one group must
 * already stand together.
 */
#include "reports/ReportWalk.h"

#include "text/Convert.h"

namespace reports {

namespace {

// Walks one body for WalkReport. It keeps references to the body and the visitor, so both must
// outlive it.
class BodyWalk
{
public:
    BodyWalk(const BodyData& body, ReportVisitor& visitor)
        : m_body(body)
        , m_def(*body.def)
        , m_visitor(visitor)
        , m_form(body.def->IsForm())
    {}

    void Run()
    {
        if (m_form) {
            // Group -1 selects the sections that belong to no group.
            Sections(SectionKind::ReportHeader, -1, FirstRow());
            Sections(SectionKind::PageHeader, -1, FirstRow());
        } else {
            // A table without columns reports nothing, so Captions and EndTable come as a pair or
            // not at all.
            if (m_def.columns.isEmpty())
                return;
            m_visitor.Captions(m_body, ColumnShares(m_def.columns));
        }
        Rows();
        if (m_form) {
            Sections(SectionKind::ReportFooter, -1, LastRow());
            Sections(SectionKind::PageFooter, -1, LastRow());
        } else {
            m_visitor.EndTable(m_body);
        }
    }

private:
    int FirstRow() const { return m_body.rows.isEmpty() ? -1 : 0; }
    // Gives -1 for an empty body, the same "no row" mark as FirstRow.
    int LastRow() const { return static_cast<int>(m_body.rows.size()) - 1; }

    // Sections of one kind are visited in the order of the definition; SectionShown may drop one
    // for this row.
    void Sections(SectionKind kind, int group, int row)
    {
        for (int s = 0; s < m_def.sections.size(); ++s) {
            const FormSection& section = m_def.sections.at(s);
            if (section.kind == kind && section.group == group && SectionShown(m_body, s, row))
                m_visitor.Section(m_body, s, row);
        }
    }

    void Detail(int row)
    {
        if (m_form)
            Sections(SectionKind::Detail, -1, row);
        else
            m_visitor.Detail(m_body, row);
    }

    // Formats the value as the first column showing the same field does, so heading and cells
    // agree; a field no column shows goes through ValueText.
    QString GroupText(int level, int row) const
    {
        const int field = m_body.groupField.at(level);
        for (int c = 0; c < m_body.columnField.size(); ++c) {
            if (m_body.columnField.at(c) == field)
                return FormatCell(m_body.rows.at(row).at(field), m_def.columns.at(c));
        }
        return ValueText(m_body.rows.at(row).at(field));
    }

    // A value a group's header names: dates read as every page writes them, not in their
    // stored form.
    static QString ValueText(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QDate)
            return text::FormatDate(v.toDate());
        if (v.typeId() == QMetaType::QDateTime)
            return text::FormatDateTime(v.toDateTime());
        // A date a procedure stored as text ("yyyy-MM-dd") reads the same way.
        const QString stored = v.toString().trimmed();
        // The length tells a bare date from a stored midnight: "2024-03-05" gives 03/05/2024,
        // while "2024-03-05 00:00:00" gives 03/05/2024 12:00:00 AM.
        if (const auto fields = text::ReadStoredDateTime(stored)) {
            return fields->time == QTime(0, 0) && stored.size() == 10
                       ? text::FormatDate(fields->date)
                       : text::FormatDateTime(fields->date, fields->time);
        }
        return stored;
    }

    // `columns` holds column positions, which columnField turns into field positions; sums[i]
    // belongs to columns[i]. A cell without a number adds nothing.
    void Add(QVector<double>& sums, const QVector<int>& columns, int row) const
    {
        for (int i = 0; i < columns.size(); ++i) {
            if (const auto n = CellNumber(m_body.rows.at(row).at(m_body.columnField.at(columns.at(i)))))
                sums[i] += *n;
        }
    }

    // Closes the groups from level `from` down, the last of their rows being `end` - 1.
    void Close(int from, int end)
    {
        // Inner groups close before outer ones: with three levels and `from` 1, level 2 closes
        // first, then level 1.
        for (int l = Levels() - 1; l >= from; --l) {
            if (m_form) {
                // A footer section is shown for the group's last row, since row `end` may already
                // belong to the next group.
                Sections(SectionKind::GroupFooter, l, end - 1);
                continue;
            }
            const Totals& t = m_def.groups.at(l).footer;
            if (!t.present)
                continue;
            // A copy for each footer keeps this group's value and count out of the body's own
            // values.
            QHash<QString, QString> values = m_body.values;
            values.insert(QStringLiteral("value"), m_value.at(l));
            // Rows 3 to 6 have start 3 and end 7, which gives 4.
            values.insert(QStringLiteral("count"), QString::number(end - m_start.at(l)));
            m_visitor.Totals(m_body, FillText(t.label, values), m_body.groupSumColumns.at(l), m_sums.at(l), l);
        }
    }

    int Levels() const { return static_cast<int>(m_body.groupField.size()); }

    void Rows()
    {
        // A form without a data source is shown once, as a report without rows shows its details.
        if (m_form && m_def.source.kind == DataSource::Kind::None) {
            Detail(-1);
            return;
        }
        const int levels = Levels();
        m_start = QVector<int>(levels, 0);
        m_sums = QVector<QVector<double>>(levels);
        m_value = QVector<QString>(levels);
        QVector<double> total(m_body.totalSumColumns.size(), 0.0);

        for (int row = 0; row < m_body.rows.size(); ++row) {
            // The outermost level whose value differs from the row before; `levels` means none
            // does. A change there restarts the inner levels too, even where their own values stay
            // the same.
            int changed = levels;
            for (int l = 0; l < levels; ++l) {
                const int f = m_body.groupField.at(l);
                // The first row has no row before it, so it opens every level.
                if (row == 0 || m_body.rows.at(row).at(f) != m_body.rows.at(row - 1).at(f)) {
                    changed = l;
                    break;
                }
            }
            if (changed < levels) {
                // Must run before the loop below, which overwrites the starts, sums and values
                // that Close reads.
                if (row > 0)
                    Close(changed, row);
                for (int l = changed; l < levels; ++l) {
                    m_start[l] = row;
                    m_sums[l] = QVector<double>(m_body.groupSumColumns.at(l).size(), 0.0);
                    m_value[l] = GroupText(l, row);
                    QHash<QString, QString> values = m_body.values;
                    values.insert(QStringLiteral("value"), m_value.at(l));
                    // Named columns go in under lower-case keys; headerColumns and
                    // groupHeaderFields run in parallel.
                    const QStringList& named = m_def.groups.at(l).headerColumns;
                    for (int n = 0; n < named.size(); ++n)
                        values.insert(named.at(n).toLower(),
                                      ValueText(m_body.rows.at(row).at(m_body.groupHeaderFields.at(l).at(n))));
                    // A heading whose first or last named value is empty starts and ends at its text.
                    m_visitor.GroupHeader(m_body, FillText(m_def.groups.at(l).header, values).trimmed(), l);
                    if (m_form)
                        Sections(SectionKind::GroupHeader, l, row);
                }
            }
            Detail(row);
            // Each row is added to every open level directly, so outer sums do not depend on inner
            // groups closing.
            for (int l = 0; l < levels; ++l)
                Add(m_sums[l], m_body.groupSumColumns.at(l), row);
            Add(total, m_body.totalSumColumns, row);
        }
        // No later row closes the last groups, so they are closed here.
        if (!m_body.rows.isEmpty())
            Close(0, static_cast<int>(m_body.rows.size()));
        // Comes even when there are no rows, with a count of 0.
        if (!m_form && m_def.totals.present) {
            QHash<QString, QString> values = m_body.values;
            values.insert(QStringLiteral("count"), QString::number(m_body.rows.size()));
            m_visitor.Totals(m_body, FillText(m_def.totals.label, values), m_body.totalSumColumns, total, -1);
        }
    }

    const BodyData& m_body;
    const BodyDefinition& m_def;
    ReportVisitor& m_visitor;
    bool m_form;
    QVector<int> m_start;
    QVector<QVector<double>> m_sums;
    QVector<QString> m_value;
};

} // namespace

// Widths matter only relative to each other: 20 and 60 give 0.25 and 0.75.
QVector<double> ColumnShares(const QVector<Column>& columns)
{
    double total = 0;
    for (const Column& c : columns)
        total += c.width;
    QVector<double> shares;
    shares.reserve(columns.size());
    for (const Column& c : columns)
        shares.push_back(c.width / total);
    return shares;
}

// Works on its own copy, so the caller's values stay free of page numbers and can serve for the
// next page.
QHash<QString, QString> WithPageNumbers(QHash<QString, QString> values, const QString& page, const QString& pages)
{
    values.insert(QStringLiteral("page"), page);
    values.insert(QStringLiteral("pages"), pages);
    return values;
}

void WalkReport(const ReportData& data, ReportVisitor& visitor)
{
    const BodyData& main = data.main;
    visitor.TextLines(ReportVisitor::Lines::ReportHeader, main.def->header, main.values);
    visitor.TextLines(ReportVisitor::Lines::PageHeader, main.def->pageHeader, main.values);
    BodyWalk(main, visitor).Run();
    for (const BodyData& sub : data.subreports) {
        visitor.Subreport(sub);
        visitor.TextLines(ReportVisitor::Lines::SubreportHeader, sub.def->header, sub.values);
        BodyWalk(sub, visitor).Run();
        visitor.TextLines(ReportVisitor::Lines::SubreportFooter, sub.def->footer, sub.values);
    }
    // The main footer lines wait until after the subreports, so they end the whole report.
    visitor.TextLines(ReportVisitor::Lines::ReportFooter, main.def->footer, main.values);
}

} // namespace reports
