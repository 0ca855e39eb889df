#include "reports/ReportExport.h"

#include "reports/ReportData.h"
#include "reports/ReportError.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QSaveFile>

#include <functional>
#include <xlsxwriter.h>

namespace reports {

namespace {

QString CantWrite(const QString& path, const QString& why)
{
    return QStringLiteral("The report could not be exported to ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" (") + why + QStringLiteral(").");
}

QHash<QString, QString> WithPages(QHash<QString, QString> values)
{
    values.insert(QStringLiteral("page"), QStringLiteral("1"));
    values.insert(QStringLiteral("pages"), QStringLiteral("1"));
    return values;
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
    ~Sheet()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    void Close()
    {
        const lxw_error rc = workbook_close(m_book);
        m_book = nullptr;
        if (rc != LXW_NO_ERROR)
            throw ReportError(CantWrite(m_path, QString::fromUtf8(lxw_strerror(rc))));
    }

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
    QHash<int, lxw_format*> m_numbers;
};

bool IsNumeric(const Column& c)
{
    return c.format == CellFormat::Number || c.format == CellFormat::Money;
}

void SheetBody(Sheet& sheet, const BodyData& body, int& row, bool widths)
{
    const QVector<Column>& cols = body.def->columns;
    if (cols.isEmpty())
        return;
    if (widths) {
        double total = 0;
        for (const Column& c : cols)
            total += c.width;
        for (int c = 0; c < cols.size(); ++c)
            sheet.Width(c, std::max(6.0, 110.0 * cols.at(c).width / total));
    }
    for (int c = 0; c < cols.size(); ++c)
        sheet.Text(row, c, cols.at(c).caption, true);
    ++row;

    BodyWalker walker;
    walker.groupHeader = [&](const QString& label, int) { sheet.Text(row++, 0, label, true); };
    walker.detail = [&](int r) {
        for (int c = 0; c < cols.size(); ++c) {
            const int field = body.columnField.at(c);
            if (field >= 0 && IsNumeric(cols.at(c))) {
                if (const auto n = CellNumber(body.rows.at(r).at(field))) {
                    sheet.Number(row, c, *n, cols.at(c).decimals);
                    continue;
                }
            }
            sheet.Text(row, c, CellText(body, r, c));
        }
        ++row;
    };
    walker.totals = [&](const QString& label, const QVector<int>& columns, const QVector<double>& sums, int) {
        sheet.Text(row, 0, label, true);
        for (int i = 0; i < columns.size(); ++i)
            sheet.Number(row, columns.at(i), sums.at(i), cols.at(columns.at(i)).decimals, true);
        ++row;
    };
    walker.Run(body);
}

void SheetLines(Sheet& sheet, const QVector<TextLine>& lines, const QHash<QString, QString>& values, int& row)
{
    for (const TextLine& line : lines)
        sheet.Text(
            row++, 0, FillText(line.text, values), line.style == LineStyle::Title || line.style == LineStyle::Heading);
}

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

class RtfWriter
{
public:
    RtfWriter(const ReportData& data)
    {
        const QSizeF paper = QPageSize(data.paper).size(QPageSize::Point);
        const bool landscape = data.orientation == QPageLayout::Landscape;
        const int w = qRound((landscape ? paper.height() : paper.width()) * 20);
        const int h = qRound((landscape ? paper.width() : paper.height()) * 20);
        m_width = w - 2 * kMargin;
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
        m_out += "\\paperw" + QByteArray::number(w) + "\\paperh" + QByteArray::number(h);
        if (landscape)
            m_out += "\\landscape";
        m_out += "\\margl567\\margr567\\margt567\\margb567\n";
    }

    void Line(const QString& text, LineStyle style, Qt::Alignment align)
    {
        const char* q = align & Qt::AlignHCenter ? "\\qc" : (align & Qt::AlignRight ? "\\qr" : "\\ql");
        const int size = style == LineStyle::Title     ? 24
                         : style == LineStyle::Heading ? 20
                         : style == LineStyle::Small   ? 14
                                                       : 18;
        const bool bold = style == LineStyle::Title || style == LineStyle::Heading;
        m_out += "\\pard" + QByteArray(q) + "\\fs" + QByteArray::number(size) + (bold ? "\\b " : " ") + Rtf(text) +
                 (bold ? "\\b0" : "") + "\\par\n";
    }

    void Columns(const QVector<Column>& cols)
    {
        m_cells.clear();
        double total = 0;
        for (const Column& c : cols)
            total += c.width;
        double x = 0;
        for (const Column& c : cols) {
            x += m_width * c.width / total;
            m_cells.push_back(qRound(x));
        }
        m_align.clear();
        for (const Column& c : cols)
            m_align.push_back(c.align);
    }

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

void RtfLines(RtfWriter& rtf, const QVector<TextLine>& lines, const QHash<QString, QString>& values)
{
    for (const TextLine& line : lines)
        rtf.Line(FillText(line.text, values), line.style, line.align);
}

void RtfBody(RtfWriter& rtf, const BodyData& body)
{
    const QVector<Column>& cols = body.def->columns;
    if (cols.isEmpty())
        return;
    rtf.Columns(cols);
    QStringList captions;
    for (const Column& c : cols)
        captions << c.caption;
    rtf.Row(captions, true);

    BodyWalker walker;
    walker.groupHeader = [&](const QString& label, int) {
        QStringList cells(cols.size());
        cells[0] = label;
        rtf.Row(cells, true);
    };
    walker.detail = [&](int r) {
        QStringList cells;
        for (int c = 0; c < cols.size(); ++c)
            cells << CellText(body, r, c);
        rtf.Row(cells, false);
    };
    walker.totals = [&](const QString& label, const QVector<int>& columns, const QVector<double>& sums, int) {
        QStringList cells(cols.size());
        cells[0] = label;
        for (int i = 0; i < columns.size(); ++i)
            cells[columns.at(i)] = FormatCell(sums.at(i), cols.at(columns.at(i)));
        rtf.Row(cells, true);
    };
    walker.Run(body);
}

} // namespace

void ExportXlsx(const ReportData& data, const QString& path)
{
    Sheet sheet(path);
    int row = 0;
    const QHash<QString, QString> values = WithPages(data.main.values);
    SheetLines(sheet, data.main.def->header, values, row);
    SheetLines(sheet, data.main.def->pageHeader, values, row);
    ++row;
    SheetBody(sheet, data.main, row, true);
    for (const BodyData& sub : data.subreports) {
        ++row;
        SheetLines(sheet, sub.def->header, sub.values, row);
        SheetBody(sheet, sub, row, false);
        SheetLines(sheet, sub.def->footer, sub.values, row);
    }
    SheetLines(sheet, data.main.def->footer, values, row);
    sheet.Close();
}

void ExportRtf(const ReportData& data, const QString& path)
{
    RtfWriter rtf(data);
    const QHash<QString, QString> values = WithPages(data.main.values);
    RtfLines(rtf, data.main.def->header, values);
    RtfLines(rtf, data.main.def->pageHeader, values);
    RtfBody(rtf, data.main);
    for (const BodyData& sub : data.subreports) {
        rtf.Paragraph();
        RtfLines(rtf, sub.def->header, sub.values);
        RtfBody(rtf, sub);
        RtfLines(rtf, sub.def->footer, sub.values);
    }
    rtf.Paragraph();
    RtfLines(rtf, data.main.def->footer, values);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(CantWrite(path, file.errorString()));
    file.write(rtf.Finish());
    if (!file.commit())
        throw ReportError(CantWrite(path, file.errorString()));
}

} // namespace reports
