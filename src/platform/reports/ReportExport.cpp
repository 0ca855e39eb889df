/*
 * Turns one walk over the report data into a spreadsheet or a rich text document. WalkReport calls
 * a visitor with header lines, captions, groups, rows, totals and form sections; SheetVisitor
 * fills spreadsheet rows from the top down, while RtfVisitor makes paragraphs and table rows. Both
 * visitors pass their output to a writer, Sheet or RtfWriter, which must outlive them and knows
 * the file format. Form sections go through FormLines in both cases, so the two exports agree on
 * which fields share a line. An export has succeeded only once Sheet::Close or QSaveFile::commit
 * has.
 */
#include "reports/ReportExport.h"

#include "reports/ReportData.h"
#include "reports/ReportError.h"
#include "reports/ReportWalk.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QSaveFile>

#include <algorithm>
#include <xlsxwriter.h>

namespace reports {

namespace {

QString CantWrite(const QString& path, const QString& why)
{
    return QStringLiteral("The report could not be exported to ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" (") + why + QStringLiteral(").");
}

// Exports have no pages: {Page} and {Pages} read 1.
QHash<QString, QString> OnePage(const QHash<QString, QString>& values)
{
    return WithPageNumbers(values, QStringLiteral("1"), QStringLiteral("1"));
}

// The kinds of lines whose page references both visitors fill with OnePage; for other kinds they
// use the values as they receive them.
bool IsMainLines(ReportVisitor::Lines kind)
{
    return kind == ReportVisitor::Lines::ReportHeader || kind == ReportVisitor::Lines::PageHeader ||
           kind == ReportVisitor::Lines::ReportFooter;
}

// A form section's fields as lines of text: those with the same top make one line, left to right.
struct FormCell
{
    // Points into the section's fields in body.def, so a FormCell must not outlive the report
    // data.
    const FormField* field;
    QString text;
};

// Sorts field indexes rather than fields, because FormText needs the index in the section. Fields
// at (top 0, left 500), (top 300, left 0) and (top 0, left 100) sort to 2, 0, 1 and give two
// lines: fields 2 and 0, then field 1. Tops must be equal to share a line; a difference of 1
// starts a new one. A section without fields gives no lines.
QVector<QVector<FormCell>> FormLines(const BodyData& body, int section, int row, const QHash<QString, QString>& values)
{
    const QVector<FormField>& fields = body.def->sections.at(section).fields;
    QVector<int> order(fields.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so fields with the same top and left keep the order they have in the section.
    std::stable_sort(order.begin(), order.end(), [&fields](int a, int b) {
        return fields.at(a).top != fields.at(b).top ? fields.at(a).top < fields.at(b).top
                                                    : fields.at(a).left < fields.at(b).left;
    });
    QVector<QVector<FormCell>> lines;
    for (int i = 0; i < order.size(); ++i) {
        const FormField& f = fields.at(order.at(i));
        // The test for the first field comes first: it keeps order.at(i - 1) in range and makes
        // sure lines.last() has a line to return.
        if (i == 0 || f.top != fields.at(order.at(i - 1)).top)
            lines.push_back({});
        lines.last().push_back({&f, FormText(body, section, order.at(i), row, values)});
    }
    return lines;
}
// ---- spreadsheet ----

class Sheet
{
public:
    Sheet(const QString& path)
        : m_path(path)
    {
        m_book = workbook_new(QFile::encodeName(path).constData());
        if (!m_book)
            throw ReportError(CantWrite(path, QStringLiteral("the file cannot be created")));
        m_sheet = workbook_add_worksheet(m_book, "Report");
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
    }
    // Still has a book only when an exception ended the export before Close(); closing it here
    // frees it, and its result is ignored because a destructor must not throw.
    ~Sheet()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Writes the file out, which is where the library reports most write errors. workbook_close
    // frees the book even when it fails, so m_book is cleared before the throw to keep the
    // destructor from closing it again. No other method may be called afterwards.
    void Close()
    {
        const lxw_error rc = workbook_close(m_book);
        m_book = nullptr;
        if (rc != LXW_NO_ERROR)
            throw ReportError(CantWrite(m_path, QString::fromUtf8(lxw_strerror(rc))));
    }

    // Makes one format per pair of decimals and boldness and reuses it for later cells. The key
    // keeps boldness in the lowest bit: 2 decimals give 4 plain and 5 bold, both with the pattern
    // "#,##0.00". Zero decimals drop the point as well.
    lxw_format* NumberFormat(int decimals, bool bold)
    {
        const int key = decimals * 2 + (bold ? 1 : 0);
        if (!m_numbers.contains(key)) {
            lxw_format* f = workbook_add_format(m_book);
            const QByteArray pattern =
                decimals > 0 ? QByteArray("#,##0.") + QByteArray(decimals, '0') : QByteArray("#,##0");
            format_set_num_format(f, pattern.constData());
            if (bold)
                format_set_bold(f);
            m_numbers.insert(key, f);
        }
        return m_numbers.value(key);
    }

    // Empty text leaves the cell unwritten. A null format means the workbook's default one.
    void Text(int row, int col, const QString& text, bool bold = false)
    {
        if (!text.isEmpty())
            worksheet_write_string(
                m_sheet, row, static_cast<lxw_col_t>(col), text.toUtf8().constData(), bold ? m_bold : nullptr);
    }
    void Number(int row, int col, double n, int decimals, bool bold = false)
    {
        worksheet_write_number(m_sheet, row, static_cast<lxw_col_t>(col), n, NumberFormat(decimals, bold));
    }
    void Width(int col, double chars)
    {
        worksheet_set_column(m_sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), chars, nullptr);
    }

private:
    QString m_path;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    // Formats by NumberFormat's key; the workbook owns them and frees them when it closes.
    QHash<int, lxw_format*> m_numbers;
};

bool IsNumeric(const Column& c)
{
    return c.format == CellFormat::Number || c.format == CellFormat::Money;
}

// Lays the report out on a single sheet. Callbacks write at m_row and then move it on, so output
// follows the order of the walk and nothing goes back to an earlier row.
class SheetVisitor : public ReportVisitor
{
public:
    explicit SheetVisitor(Sheet& sheet)
        : m_sheet(sheet)
    {}

    void TextLines(Lines kind, const QVector<TextLine>& lines, const QHash<QString, QString>& values) override
    {
        const QHash<QString, QString> filled = IsMainLines(kind) ? OnePage(values) : values;
        for (const TextLine& line : lines)
            m_sheet.Text(m_row++,
                         0,
                         FillText(line.text, filled),
                         line.style == LineStyle::Title || line.style == LineStyle::Heading);
        // Leaves a blank row between the page header and what follows.
        if (kind == Lines::PageHeader)
            ++m_row;
    }
    void Subreport(const BodyData&) override { ++m_row; }
    void Captions(const BodyData& body, const QVector<double>& shares) override
    {
        const QVector<Column>& cols = body.def->columns;
        if (!m_widths) { // the first table sets the sheet's column widths
            m_widths = true;
            // A share is the column's part of the table width, spread here over 110 characters:
            // 0.25 gives 27.5, while 0.03 would give 3.3 and is raised to the minimum of 6.
            for (int c = 0; c < cols.size(); ++c)
                m_sheet.Width(c, std::max(6.0, 110.0 * shares.at(c)));
        }
        for (int c = 0; c < cols.size(); ++c)
            m_sheet.Text(m_row, c, cols.at(c).caption, true);
        ++m_row;
    }
    void GroupHeader(const BodyData& body, const QString& label, int) override
    {
        if (!body.def->IsForm()) // a form shows its groups in its own sections
            m_sheet.Text(m_row++, 0, label, true);
    }
    // Writes a numeric column's value as a number, so that the spreadsheet can calculate with it
    // and the format only sets how it looks. A column without a data field, or a value CellNumber
    // cannot turn into a number, falls through to the text CellText gives.
    void Detail(const BodyData& body, int r) override
    {
        const QVector<Column>& cols = body.def->columns;
        for (int c = 0; c < cols.size(); ++c) {
            const int field = body.columnField.at(c);
            if (field >= 0 && IsNumeric(cols.at(c))) {
                if (const auto n = CellNumber(body.rows.at(r).at(field))) {
                    m_sheet.Number(m_row, c, *n, cols.at(c).decimals);
                    continue;
                }
            }
            m_sheet.Text(m_row, c, CellText(body, r, c));
        }
        ++m_row;
    }
    // The entries of `columns` and `sums` belong together by position: columns 2 and 4 with sums
    // 10 and 35 put 10 in column 2 and 35 in column 4, each with its own column's decimals.
    void Totals(const BodyData& body,
                const QString& label,
                const QVector<int>& columns,
                const QVector<double>& sums,
                int) override
    {
        m_sheet.Text(m_row, 0, label, true);
        for (int i = 0; i < columns.size(); ++i)
            m_sheet.Number(m_row, columns.at(i), sums.at(i), body.def->columns.at(columns.at(i)).decimals, true);
        ++m_row;
    }
    void EndTable(const BodyData&) override {}
    // Fields fill the columns from 0 on in left-to-right order; their distance from the left edge
    // is not kept, unlike in the rich text export.
    void Section(const BodyData& body, int section, int row) override
    {
        for (const QVector<FormCell>& line : FormLines(body, section, row, OnePage(body.values))) {
            for (int c = 0; c < line.size(); ++c)
                m_sheet.Text(m_row, c, line.at(c).text, line.at(c).field->bold);
            ++m_row;
        }
    }

private:
    Sheet& m_sheet;
    // The next row to write, counted from 0.
    int m_row = 0;
    bool m_widths = false;
};

// ---- rich text ----

QByteArray Rtf(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\n') {
            out += "\\line ";
        } else if (c == u'\r') {
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(c)) + '?';
        }
    }
    return out;
}

// Builds the whole document in memory. The constructor opens the RTF group and Finish() closes it,
// so every line and row must be added in between. Columns() must come before Row(), which uses the
// cell edges it stored.
class RtfWriter
{
public:
    RtfWriter(const ReportData& data)
    {
        const QSizeF paper = QPageSize(data.paper).size(QPageSize::Point);
        const bool landscape = data.orientation == QPageLayout::Landscape;
        // RTF measures in twips, 20 to a point: A4 at 595 x 842 points becomes 11900 x 16840.
        // Landscape swaps the two sides, as the paper's size is given upright.
        const int w = qRound((landscape ? paper.height() : paper.width()) * 20);
        const int h = qRound((landscape ? paper.width() : paper.height()) * 20);
        m_width = w - 2 * kMargin;
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
        m_out += "\\paperw" + QByteArray::number(w) + "\\paperh" + QByteArray::number(h);
        if (landscape)
            m_out += "\\landscape";
        // These margins repeat kMargin, which m_width is computed from; change them together or
        // the tables no longer fit between the margins.
        m_out += "\\margl567\\margr567\\margt567\\margb567\n";
    }

    void Line(const QString& text, LineStyle style, Qt::Alignment align)
    {
        const char* q = align & Qt::AlignHCenter ? "\\qc" : (align & Qt::AlignRight ? "\\qr" : "\\ql");
        // \fs counts half points, so 24 is 12 pt and the default 18 is 9 pt.
        const int size = style == LineStyle::Title     ? 24
                         : style == LineStyle::Heading ? 20
                         : style == LineStyle::Small   ? 14
                                                       : 18;
        const bool bold = style == LineStyle::Title || style == LineStyle::Heading;
        m_out += "\\pard" + QByteArray(q) + "\\fs" + QByteArray::number(size) + (bold ? "\\b " : " ") + Rtf(text) +
                 (bold ? "\\b0" : "") + "\\par\n";
    }

    // Stores each column's right edge, as \cellx wants it, not its width. With a width of 10000,
    // shares of 0.25 and 0.75 give edges 2500 and 10000. Rounding the running sum keeps rounding
    // errors from adding up across columns.
    void Columns(const QVector<Column>& cols, const QVector<double>& shares)
    {
        m_cells.clear();
        m_align.clear();
        double x = 0;
        for (int c = 0; c < cols.size(); ++c) {
            x += m_width * shares.at(c);
            m_cells.push_back(qRound(x));
            m_align.push_back(cols.at(c).align);
        }
    }

    // One line of a form: each text in a cell at its place, blank cells between.
    void FormRow(const QVector<FormCell>& line)
    {
        // A row's \cellx edges must all stand before its cell contents, so the two are collected
        // apart and joined at the end.
        QByteArray cells;
        QByteArray texts;
        int x = 0;
        for (const FormCell& cell : line) {
            const FormField& f = *cell.field;
            // A gap before the field becomes a blank cell of its own, ending where the field
            // starts.
            if (f.left > x) {
                cells += "\\cellx" + QByteArray::number(f.left);
                texts += "\\pard\\intbl\\cell ";
            }
            // Edges must keep growing even where fields overlap. After a field ending at 1000, one
            // at left 900 with width 50 would end at 950, so its edge is set to 1001.
            x = std::max(x + 1, f.left + f.width);
            cells += "\\cellx" + QByteArray::number(x);
            const Qt::Alignment a = f.align;
            texts += QByteArray("\\pard\\intbl") +
                     (a & Qt::AlignRight     ? "\\qr"
                      : a & Qt::AlignHCenter ? "\\qc"
                                             : "\\ql") +
                     "\\fs" + QByteArray::number(qRound(f.size * 2)) + (f.bold ? "\\b " : " ") + Rtf(cell.text) +
                     (f.bold ? "\\b0" : "") + "\\cell ";
        }
        m_out += "\\trowd\\trgaph60\\trleft0" + cells + '\n' + texts + "\\row\n";
    }

    // Writes as many cells as Columns() stored edges; a text missing from `cells` leaves its cell
    // blank.
    void Row(const QStringList& cells, bool bold)
    {
        m_out += "\\trowd\\trgaph60\\trleft0";
        for (const int x : m_cells)
            m_out += "\\cellx" + QByteArray::number(x);
        m_out += '\n';
        for (int i = 0; i < m_cells.size(); ++i) {
            const Qt::Alignment a = m_align.value(i);
            m_out += QByteArray("\\pard\\intbl") +
                     (a & Qt::AlignRight     ? "\\qr"
                      : a & Qt::AlignHCenter ? "\\qc"
                                             : "\\ql") +
                     "\\fs16" + (bold ? "\\b " : " ") + Rtf(cells.value(i)) + (bold ? "\\b0" : "") + "\\cell ";
        }
        m_out += "\\row\n";
    }

    // An empty paragraph outside any table, which also ends the table before it.
    void Paragraph() { m_out += "\\pard\\par\n"; }

    QByteArray Finish()
    {
        m_out += "}\n";
        return m_out;
    }

private:
    static constexpr int kMargin = 567;
    QByteArray m_out;
    int m_width = 0;
    QVector<int> m_cells;
    QVector<Qt::Alignment> m_align;
};

// Passes the walk on to the RtfWriter, tables as rows under the edges set by the latest Captions()
// call and forms as rows with their own edges.
class RtfVisitor : public ReportVisitor
{
public:
    explicit RtfVisitor(RtfWriter& rtf)
        : m_rtf(rtf)
    {}

    void TextLines(Lines kind, const QVector<TextLine>& lines, const QHash<QString, QString>& values) override
    {
        if (kind == Lines::ReportFooter)
            m_rtf.Paragraph();
        const QHash<QString, QString> filled = IsMainLines(kind) ? OnePage(values) : values;
        for (const TextLine& line : lines)
            m_rtf.Line(FillText(line.text, filled), line.style, line.align);
    }
    void Subreport(const BodyData&) override { m_rtf.Paragraph(); }
    void Captions(const BodyData& body, const QVector<double>& shares) override
    {
        const QVector<Column>& cols = body.def->columns;
        m_rtf.Columns(cols, shares);
        QStringList captions;
        for (const Column& c : cols)
            captions << c.caption;
        m_rtf.Row(captions, true);
    }
    void GroupHeader(const BodyData& body, const QString& label, int) override
    {
        if (body.def->IsForm())
            return;
        QStringList cells(body.def->columns.size());
        // The label takes the first cell and the others stay blank, so a table needs at least one
        // column here and in Totals().
        cells[0] = label;
        m_rtf.Row(cells, true);
    }
    void Detail(const BodyData& body, int r) override
    {
        QStringList cells;
        for (int c = 0; c < body.def->columns.size(); ++c)
            cells << CellText(body, r, c);
        m_rtf.Row(cells, false);
    }
    void Totals(const BodyData& body,
                const QString& label,
                const QVector<int>& columns,
                const QVector<double>& sums,
                int) override
    {
        const QVector<Column>& cols = body.def->columns;
        QStringList cells(cols.size());
        cells[0] = label;
        // Rich text has no number cells, so the sum is formatted here by its column's own format.
        for (int i = 0; i < columns.size(); ++i)
            cells[columns.at(i)] = FormatCell(sums.at(i), cols.at(columns.at(i)));
        m_rtf.Row(cells, true);
    }
    void EndTable(const BodyData&) override {}
    void Section(const BodyData& body, int section, int row) override
    {
        for (const QVector<FormCell>& line : FormLines(body, section, row, OnePage(body.values)))
            m_rtf.FormRow(line);
    }

private:
    RtfWriter& m_rtf;
};

} // namespace

void ExportXlsx(const ReportData& data, const QString& path)
{
    Sheet sheet(path);
    SheetVisitor visitor(sheet);
    WalkReport(data, visitor);
    // Called here rather than left to the destructor, which would drop a write error.
    sheet.Close();
}

void ExportRtf(const ReportData& data, const QString& path)
{
    RtfWriter rtf(data);
    RtfVisitor visitor(rtf);
    WalkReport(data, visitor);

    // The file is opened only after the walk is done, so a report that fails to walk leaves an
    // existing file as it was. QSaveFile writes to a temporary file and replaces the target in
    // commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(CantWrite(path, file.errorString()));
    file.write(rtf.Finish());
    // A failed write() is remembered by QSaveFile and makes commit() fail, so this one check
    // covers both.
    if (!file.commit())
        throw ReportError(CantWrite(path, file.errorString()));
}

} // namespace reports
