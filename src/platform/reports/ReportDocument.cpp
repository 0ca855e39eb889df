#include "reports/ReportDocument.h"

#include "reports/ReportError.h"
#include "reports/ReportPainting.h"
#include "reports/ReportWalk.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QSet>
#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace reports {

namespace {

enum FontRole : quint8
{
    TitleFont,
    HeadingFont,
    NormalFont,
    SmallFont,
    DetailFont,
    BoldFont,
    FontCount // a form's own fonts follow these
};

constexpr double kMargin = 28.35; // 10 mm
constexpr double kFooter = 16;    // page number line
constexpr double kPadding = 2;    // inside a cell
constexpr double kTwipsPerPoint = 20;
constexpr int kMostFonts = 256; // an item's font is one byte

QFont MakeFont(double size, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

QVector<QFont> RoleFonts()
{
    QVector<QFont> fonts;
    fonts.push_back(MakeFont(12, true)); // TitleFont
    fonts.push_back(MakeFont(10, true)); // HeadingFont
    fonts.push_back(MakeFont(9, false)); // NormalFont
    fonts.push_back(MakeFont(7, false)); // SmallFont
    fonts.push_back(MakeFont(8, false)); // DetailFont
    fonts.push_back(MakeFont(8, true));  // BoldFont
    return fonts;
}

double LineHeight(int role)
{
    static const QVector<QFont> roles = RoleFonts();
    return roles.at(role).pointSizeF() * 1.45;
}

quint8 RoleOf(LineStyle style)
{
    switch (style) {
    case LineStyle::Title:
        return TitleFont;
    case LineStyle::Heading:
        return HeadingFont;
    case LineStyle::Small:
        return SmallFont;
    case LineStyle::Normal:
        break;
    }
    return NormalFont;
}

// Text widths in points, measured once per font on a fine grid so that hinting does not skew them.
class Measure
{
public:
    explicit Measure(const QVector<QFont>& fonts)
        : m_fonts(fonts)
        , m_device(1, 1, QImage::Format_RGB32)
    {
        m_device.setDotsPerMeterX(qRound(720 / 0.0254));
        m_device.setDotsPerMeterY(qRound(720 / 0.0254));
    }

    // The text cut with "..." to fit `width` points.
    QString Fit(const QString& text, int font, double width)
    {
        const Metrics& m = At(font);
        if (text.size() * m.widest <= width || Width(text, font) <= width)
            return text;
        return m.metrics->elidedText(text, Qt::ElideRight, width * 10);
    }

    // The text cut at `width` points, as a box clips what does not fit.
    QString Clip(const QString& text, int font, double width)
    {
        if (text.size() * At(font).widest <= width || Width(text, font) <= width)
            return text;
        qsizetype n = text.size();
        while (n > 0 && Width(text.left(n), font) > width)
            --n;
        return text.left(n);
    }

    // The text broken into lines of at most `width` points, at each line break of the text too.
    // A line keeps the text's blanks as they are written. It breaks first where two or more
    // blanks part the text (a value from the next caption), so a caption stays with its value;
    // then at a single blank, where what two wider blanks part is too long for a line; and inside
    // a word only when the word is too long for a line of its own, after its hyphen where it has
    // one. The blanks where it breaks, and those that lead a paragraph, are left out.
    QStringList Wrap(const QString& text, int font, double width)
    {
        // Most cells are one line that fits: that line as it is.
        if (!text.startsWith(u' ') && !text.contains(u'\n') && Width(text, font) <= width)
            return {TrimmedEnd(text)};
        const bool latin = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
        const Metrics& m = At(font);
        QStringList lines;
        for (const QString& paragraph : text.split(u'\n')) {
            QString line;
            double lineWidth = 0;
            // Adds `piece` to the line when the line still fits: a Latin-1 line's width grows by
            // the piece's letters, added in the order Width adds them.
            const auto add = [&](QStringView piece) {
                double joined = lineWidth;
                if (latin) {
                    for (const QChar c : piece)
                        joined += m.advance[c.unicode()];
                } else {
                    joined = Width(line + piece.toString(), font);
                }
                if (joined > width)
                    return false;
                line += piece;
                lineWidth = joined;
                return true;
            };
            const auto startLine = [&](const QString& word) {
                if (!line.isEmpty())
                    lines << line;
                line = word;
                lineWidth = Width(line, font);
                while (line.size() > 1 && lineWidth > width) {
                    const QString head = Clip(line, font, width);
                    // A hyphenated word breaks after its last hyphen that fits.
                    const qsizetype hyphen = head.lastIndexOf(u'-');
                    const qsizetype cut = hyphen > 0 ? hyphen + 1 : std::max<qsizetype>(1, head.size());
                    lines << line.left(cut);
                    line = line.mid(cut);
                    lineWidth = Width(line, font);
                }
            };
            for (const auto& [blanks, part] : Parts(paragraph)) {
                // The part beside what the line holds, with the blanks before it; else on a line of
                // its own, word by word where it is too long for one.
                if (add(line.isEmpty() ? part.toString() : blanks.toString() + part.toString()))
                    continue;
                bool first = true;
                for (const QStringView word : part.tokenize(u' ')) {
                    if (first || !add(QString(u' ' + word.toString())))
                        startLine(word.toString());
                    first = false;
                }
            }
            lines << line;
        }
        return lines;
    }

    // A paragraph's parts: the runs of text that two or more blanks part (a single blank stays
    // inside a part), each with the blanks before it. Blanks at the end are left out.
    static std::vector<std::pair<QStringView, QStringView>> Parts(QStringView paragraph)
    {
        std::vector<std::pair<QStringView, QStringView>> parts;
        const qsizetype n = paragraph.size();
        qsizetype i = 0;
        while (i < n) {
            const qsizetype blanks = i;
            while (i < n && paragraph[i] == u' ')
                ++i;
            if (i == n)
                break;
            const qsizetype start = i;
            while (i < n && !(paragraph[i] == u' ' && (i + 1 == n || paragraph[i + 1] == u' ')))
                ++i;
            parts.emplace_back(paragraph.mid(blanks, start - blanks), paragraph.mid(start, i - start));
        }
        return parts;
    }

    static QString TrimmedEnd(QString text)
    {
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        return text;
    }

    double LineSpacing(int font) { return At(font).metrics->lineSpacing() / 10; }

    // The text's width in points.
    double TextWidth(const QString& text, int font) { return Width(text, font); }

private:
    struct Metrics
    {
        std::unique_ptr<QFontMetricsF> metrics;
        double widest = 0;
        std::array<double, 256> advance{};
    };

    const Metrics& At(int font)
    {
        if (m_metrics.size() <= static_cast<size_t>(font))
            m_metrics.resize(font + 1);
        std::unique_ptr<Metrics>& m = m_metrics[font];
        if (!m) {
            m = std::make_unique<Metrics>();
            m->metrics = std::make_unique<QFontMetricsF>(m_fonts.at(font), &m_device);
            m->widest = m->metrics->maxWidth() / 10;
            for (int c = 0; c < 256; ++c)
                m->advance[c] = m->metrics->horizontalAdvance(QChar(c)) / 10;
        }
        return *m;
    }

    // Most report text is Latin-1: its width is the sum of the letters' widths.
    double Width(const QString& text, int font)
    {
        const Metrics& m = At(font);
        double w = 0;
        for (const QChar c : text) {
            if (c.unicode() >= 256)
                return m.metrics->horizontalAdvance(text) / 10;
            w += m.advance[c.unicode()];
        }
        return w;
    }

    const QVector<QFont>& m_fonts;
    QImage m_device;
    std::vector<std::unique_ptr<Metrics>> m_metrics;
};

// Lays the walk of a report out in pages: page furniture (report and page headers with their
// pictures, a form's page headers and footers) around what the walk hands over.
class Layouter : public ReportVisitor
{
public:
    Layouter(const ReportData& data,
             QVector<ReportDocument::Page>& pages,
             QVector<ReportDocument::GroupMark>& groups,
             QVector<ReportDocument::Cut>& cuts,
             QVector<QFont>& fonts)
        : m_data(data)
        , m_pages(pages)
        , m_groups(groups)
        , m_cuts(cuts)
        , m_fonts(fonts)
        , m_measure(fonts)
        , m_form(data.main.def->IsForm())
    {
        const QSizeF paper = QPageSize(data.paper).size(QPageSize::Point);
        const bool landscape = data.orientation == QPageLayout::Landscape;
        m_width = landscape ? paper.height() : paper.width();
        m_height = landscape ? paper.width() : paper.height();
        m_left = kMargin;
        m_right = m_width - kMargin;
        m_bottom = m_height - kMargin - kFooter;
        if (m_form) {
            // A form has its own page footer in place of the printed date and page number.
            double footer = 0;
            for (const FormSection& s : data.main.def->sections) {
                if (s.kind == SectionKind::PageFooter)
                    footer += s.height / kTwipsPerPoint;
            }
            m_bottom = m_height - kMargin - footer;
            m_pageValues = WithPageNumbers(data.main.values, QStringLiteral("{Page}"), QStringLiteral("{Pages}"));
        }
    }

    void Run()
    {
        m_body = nullptr;
        m_row = m_data.main.rows.isEmpty() ? -1 : 0;
        NewPage();
        WalkReport(m_data, *this);
        ClosePage();
    }

    void TextLines(Lines kind, const QVector<TextLine>& lines, const QHash<QString, QString>& values) override
    {
        switch (kind) {
        case Lines::ReportHeader:
        case Lines::PageHeader:
            return; // on the pages already
        case Lines::ReportFooter:
            m_body = nullptr;
            if (!lines.isEmpty())
                m_y += LineHeight(SmallFont) / 2;
            break;
        case Lines::SubreportHeader:
        case Lines::SubreportFooter:
            break;
        }
        AddLines(lines, values);
    }

    void Subreport(const BodyData&) override
    {
        m_body = nullptr;
        Need(LineHeight(HeadingFont) * 2);
        m_y += LineHeight(NormalFont) / 2;
    }

    // The columns' widths from their shares of the line, each made wide enough for its caption
    // and, for a date or time, for the longest date or time it can show: what a column needs is
    // taken from the others in proportion to what they have to spare.
    QVector<double> ColumnWidths(const BodyData& body, const QVector<double>& shares)
    {
        const double line = m_right - m_left;
        QVector<double> widths;
        QVector<double> needs;
        for (int c = 0; c < shares.size(); ++c) {
            widths << line * shares.at(c);
            double need = 0;
            if (c < body.def->columns.size()) {
                const Column& col = body.def->columns.at(c);
                need = m_measure.TextWidth(col.caption, BoldFont);
                static const QVariant widest(QDateTime(QDate(2028, 12, 28), QTime(10, 58, 58))); // AM: wider than PM
                if (col.format == CellFormat::Date || col.format == CellFormat::DateTime || col.format == CellFormat::Time)
                    need = std::max(need, m_measure.TextWidth(FormatValue(widest, col.format, col.decimals), DetailFont));
                need += 2 * kPadding + 1;
            }
            needs << need;
        }
        double missing = 0;
        double spare = 0;
        for (int c = 0; c < widths.size(); ++c) {
            if (widths.at(c) < needs.at(c))
                missing += needs.at(c) - widths.at(c);
            else
                spare += widths.at(c) - needs.at(c);
        }
        if (missing <= 0 || spare < missing)
            return widths; // nothing to mend, or no room to mend it in
        for (int c = 0; c < widths.size(); ++c) {
            if (widths.at(c) < needs.at(c))
                widths[c] = needs.at(c);
            else
                widths[c] -= (widths.at(c) - needs.at(c)) * missing / spare;
        }
        return widths;
    }

    void Captions(const BodyData& body, const QVector<double>& shares) override
    {
        const QVector<double> widths = ColumnWidths(body, shares);
        m_x.clear();
        double x = m_left;
        m_x.push_back(x);
        for (const double w : widths) {
            x += w;
            m_x.push_back(x);
        }
        Need(LineHeight(BoldFont) * 3);
        CaptionLine(body);
        m_body = &body;
    }

    void GroupHeader(const BodyData& body, const QString& label, int level) override
    {
        if (body.def->IsForm()) {
            // Marked on the page where the group's first section lands.
            m_pendingMarks.push_back({label, level, 0});
            return;
        }
        const double h = LineHeight(HeadingFont);
        Need(h + LineHeight(DetailFont));
        AddText(QRectF(m_left + 8 * level, m_y, m_right - m_left - 8 * level, h), label, HeadingFont, Qt::AlignLeft);
        m_groups.push_back({label, level, static_cast<int>(m_pages.size()) - 1});
        m_y += h;
    }

    void Detail(const BodyData& body, int row) override
    {
        const double line = LineHeight(DetailFont);
        const int columns = static_cast<int>(body.def->columns.size());
        // A growing column wraps its text; the row is as high as its longest one.
        QVector<QStringList> wrapped(columns);
        qsizetype lines = 1;
        for (int c = 0; c < columns; ++c) {
            if (!body.def->columns.at(c).canGrow)
                continue;
            wrapped[c] = m_measure.Wrap(CellText(body, row, c), DetailFont, Cell(c, line).width());
            lines = std::max(lines, wrapped.at(c).size());
        }
        // The row starts on a new page unless it fits below; one taller than a page's room for
        // rows starts where it is and goes on over the next pages, the captions above the rest.
        const double rowHeight = line * static_cast<double>(lines);
        const double room = m_bottom - m_pageTop - (m_body ? LineHeight(BoldFont) + 1.5 : 0);
        Need(rowHeight <= room ? rowHeight : line);
        for (qsizetype i = 0; i < lines; ++i) {
            if (i > 0 && m_y + line > m_bottom)
                NewPage();
            for (int c = 0; c < columns; ++c) {
                const Column& col = body.def->columns.at(c);
                const QRectF r = Cell(c, line);
                if (col.canGrow) {
                    if (i < wrapped.at(c).size())
                        AddText(r, wrapped.at(c).at(i), DetailFont, static_cast<int>(col.align));
                } else if (i == 0) {
                    AddText(r,
                            Fitted(ReportDocument::Cut::Cell, col.field, CellText(body, row, c), DetailFont, r.width()),
                            DetailFont,
                            static_cast<int>(col.align));
                }
            }
            m_y += line;
        }
    }

    // The text cut with "..." to fit, the cut noted once per place and text.
    QString Fitted(ReportDocument::Cut::Kind kind, const QString& name, const QString& text, int font, double width)
    {
        QString shown = m_measure.Fit(text, font, width);
        if (shown.size() != text.size() || shown != text)
            NoteCut(kind, name, text, shown);
        return shown;
    }

    void NoteCut(ReportDocument::Cut::Kind kind, const QString& name, const QString& text, const QString& shown)
    {
        if (!m_cutSeen.contains({name, text})) {
            m_cutSeen.insert({name, text});
            m_cuts.push_back({kind, name, text, shown});
        }
    }

    void Totals(const BodyData& body,
                const QString& label,
                const QVector<int>& sumColumns,
                const QVector<double>& sums,
                int level) override
    {
        const double h = LineHeight(BoldFont);
        Need(h + 3);
        AddRule(QRectF(m_left, m_y + 0.5, m_right - m_left, level < 0 ? 1.0 : 0.5));
        m_y += 2;
        int labelEnd = static_cast<int>(body.def->columns.size());
        for (const int c : sumColumns)
            labelEnd = std::min(labelEnd, c);
        if (labelEnd == 0)
            labelEnd = 1;
        const QRectF labelRect(m_x.at(0) + kPadding, m_y, m_x.at(labelEnd) - m_x.at(0) - 2 * kPadding, h);
        AddText(labelRect,
                Fitted(ReportDocument::Cut::Total, label, label, BoldFont, labelRect.width()),
                BoldFont,
                Qt::AlignLeft);
        for (int i = 0; i < sumColumns.size(); ++i) {
            const Column& col = body.def->columns.at(sumColumns.at(i));
            const QRectF r = Cell(sumColumns.at(i), h);
            AddText(r,
                    Fitted(ReportDocument::Cut::Total, col.field, FormatCell(sums.at(i), col), BoldFont, r.width()),
                    BoldFont,
                    static_cast<int>(col.align));
        }
        m_y += h + LineHeight(SmallFont) / 2;
    }

    void EndTable(const BodyData&) override { m_body = nullptr; }

    void Section(const BodyData& body, int section, int row) override
    {
        const SectionKind kind = body.def->sections.at(section).kind;
        if (kind == SectionKind::PageHeader || kind == SectionKind::PageFooter)
            return; // laid on every page by NewPage and ClosePage
        if (m_pageHeaderDue && kind != SectionKind::ReportHeader)
            PageHeaderSections();
        Place(body, section, row, true);
    }

private:
    ReportDocument::Page& Current() { return m_pages.last(); }

    void AddText(const QRectF& rect, const QString& text, quint8 font, int align, bool pageNumbers = false)
    {
        ReportDocument::Item item;
        item.rect = rect;
        item.text = text;
        item.font = font;
        item.align = align | Qt::AlignVCenter;
        item.pageNumbers = pageNumbers;
        Current().items.push_back(std::move(item));
    }

    void AddLine(const QPointF& from, const QPointF& to)
    {
        ReportDocument::Item item;
        item.kind = ReportDocument::Item::Line;
        item.rect = QRectF(from, to);
        Current().items.push_back(std::move(item));
    }

    // A chart of the body's rows in the box (points from the page's top-left corner).
    void AddChart(const BodyData& body, const FormChart& chart, const QRectF& box)
    {
        const int xAt = static_cast<int>(body.fields.indexOf(chart.xField));
        const int yAt = static_cast<int>(body.fields.indexOf(chart.yField));
        auto column = [&body](const QString& name) {
            for (int i = 0; i < body.fields.size(); ++i) {
                if (body.fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                    return i;
            }
            return -1;
        };
        const int x = xAt >= 0 ? xAt : column(chart.xField);
        const int y = yAt >= 0 ? yAt : column(chart.yField);
        QVector<std::pair<QDateTime, double>> points;
        if (x >= 0 && y >= 0) {
            for (const QVariantList& row : body.rows) {
                const QVariant when = row.value(x);
                QDateTime at = when.toDateTime();
                if (!at.isValid())
                    at = QDateTime::fromString(when.toString().left(19), Qt::ISODate);
                const std::optional<double> value = CellNumber(row.value(y));
                if (at.isValid() && value)
                    points.push_back({at, *value});
            }
        }
        std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const quint8 font = FontOf(7, false);
        const double label = m_measure.LineSpacing(font);
        // The plot area leaves room for the value labels at the left and the days below.
        const QRectF plot(box.left() + 40, box.top() + label / 2, std::max(1.0, box.width() - 50),
                          std::max(1.0, box.height() - 2 * label));
        AddRule(QRectF(plot.left(), plot.top(), 0.5, plot.height()));
        AddRule(QRectF(plot.left(), plot.bottom(), plot.width(), 0.5));
        if (points.isEmpty())
            return;
        double low = points.first().second;
        double high = low;
        for (const auto& p : points) {
            low = std::min(low, p.second);
            high = std::max(high, p.second);
        }
        const qint64 first = points.first().first.toSecsSinceEpoch();
        const qint64 span = points.last().first.toSecsSinceEpoch() - first;
        auto place = [&](const std::pair<QDateTime, double>& p) {
            const double fx = span > 0 ? double(p.first.toSecsSinceEpoch() - first) / double(span) : 0.5;
            const double fy = high > low ? (p.second - low) / (high - low) : 0.5;
            return QPointF(plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height());
        };
        for (int i = 0; i < points.size(); ++i) {
            const QPointF at = place(points.at(i));
            AddRule(QRectF(at.x() - 1.5, at.y() - 1.5, 3, 3));
            if (i > 0)
                AddLine(place(points.at(i - 1)), at);
        }
        const int right = static_cast<int>(Qt::AlignRight);
        const int left = static_cast<int>(Qt::AlignLeft);
        AddText(QRectF(box.left(), plot.top() - label / 2, 38, label), FormatValue(high, CellFormat::Number, 2), font,
                right, false);
        AddText(QRectF(box.left(), plot.bottom() - label / 2, 38, label), FormatValue(low, CellFormat::Number, 2), font,
                right, false);
        AddText(QRectF(plot.left(), plot.bottom() + 1, plot.width() / 2, label),
                FormatValue(points.first().first, CellFormat::Date, 0), font, left, false);
        AddText(QRectF(plot.left() + plot.width() / 2, plot.bottom() + 1, plot.width() / 2, label),
                FormatValue(points.last().first, CellFormat::Date, 0), font, right, false);
    }

    void AddRule(const QRectF& rect)
    {
        ReportDocument::Item item;
        item.kind = ReportDocument::Item::Rule;
        item.rect = rect;
        Current().items.push_back(std::move(item));
    }

    void Need(double h)
    {
        if (m_y + h > m_bottom && m_y > m_pageTop)
            NewPage();
    }

    void NewPage()
    {
        if (!m_pages.isEmpty())
            ClosePage();
        m_pages.push_back({});
        if (m_pages.size() > 1) // pages of a report are much alike
            Current().items.reserve(m_pages.at(m_pages.size() - 2).items.size());
        m_y = kMargin;
        if (m_pages.size() == 1)
            PageSection(0, m_data.main.def->header);
        PageSection(1, m_data.main.def->pageHeader);
        // A form's first page shows its report header above the page header.
        m_pageHeaderDue = m_form;
        if (m_form && m_pages.size() > 1)
            PageHeaderSections();
        m_pageTop = m_y;
        if (m_body)
            CaptionLine(*m_body);
    }

    // A form's page footer, at the foot of the page, for the last row shown on it.
    void ClosePage()
    {
        if (!m_form)
            return;
        if (m_pageHeaderDue)
            PageHeaderSections();
        m_y = m_bottom;
        const BodyData& main = m_data.main;
        for (int s = 0; s < main.def->sections.size(); ++s) {
            if (main.def->sections.at(s).kind == SectionKind::PageFooter && SectionShown(main, s, m_lastRow))
                Place(main, s, m_lastRow, false);
        }
    }

    void PageHeaderSections()
    {
        m_pageHeaderDue = false;
        const BodyData& main = m_data.main;
        for (int s = 0; s < main.def->sections.size(); ++s) {
            if (main.def->sections.at(s).kind == SectionKind::PageHeader && SectionShown(main, s, m_row))
                Place(main, s, m_row, false);
        }
        m_pageTop = m_y;
    }

    quint8 FontOf(double size, bool bold)
    {
        for (int i = 0; i < m_fonts.size(); ++i) {
            if (m_fonts.at(i).pointSizeF() == size && m_fonts.at(i).bold() == bold)
                return static_cast<quint8>(i);
        }
        if (m_fonts.size() == kMostFonts)
            return NormalFont;
        m_fonts.push_back(MakeFont(size, bold));
        return static_cast<quint8>(m_fonts.size() - 1);
    }

    // One form section at the current line: its boxes, then its fields. A section that does not
    // fit below starts a new page, unless it is part of the page's furniture.
    void Place(const BodyData& body, int section, int row, bool breaks)
    {
        const FormSection& def = body.def->sections.at(section);
        struct Laid
        {
            QRectF rect; // from the section's top
            QString text;
            quint8 font;
            int align;
        };
        QVector<Laid> texts;
        const QHash<QString, QString>& values = &body == &m_data.main ? m_pageValues : body.values;
        // A growing field that needs more lines than its box pushes down what lies below it:
        // the fields and boxes that start at or under its box's foot, and the section's foot.
        struct Grown
        {
            double bottom; // of its box as drawn, from the section's top
            double push;   // how far what lies below moves down
        };
        QVector<Grown> grown;
        const auto pushAt = [&grown](double y) {
            double push = 0;
            for (const Grown& g : grown)
                if (g.bottom <= y + 0.01)
                    push = std::max(push, g.push);
            return push;
        };
        struct Wrapped
        {
            QRectF box;
            QStringList lines; // a growing field's lines; empty for the others
            QString text;
            quint8 font;
            double line;
        };
        QVector<Wrapped> wrapped;
        wrapped.reserve(def.fields.size());
        for (int f = 0; f < def.fields.size(); ++f) {
            const FormField& field = def.fields.at(f);
            const quint8 font = FontOf(field.size, field.bold);
            // A box drawn past the right margin keeps its text inside the printable width.
            const double left = m_left + field.left / kTwipsPerPoint;
            Wrapped w{QRectF(left,
                             field.top / kTwipsPerPoint,
                             std::max(0.0, std::min(field.width / kTwipsPerPoint, m_right - left)),
                             field.height / kTwipsPerPoint),
                      {},
                      FormText(body, section, f, row, values),
                      font,
                      m_measure.LineSpacing(font)};
            if (field.canGrow)
                w.lines = m_measure.Wrap(w.text, font, w.box.width());
            wrapped.push_back(std::move(w));
        }
        QVector<int> growing;
        for (int f = 0; f < wrapped.size(); ++f)
            if (wrapped.at(f).lines.size() * wrapped.at(f).line > wrapped.at(f).box.height())
                growing << f;
        std::sort(growing.begin(), growing.end(), [&wrapped](int a, int b) {
            return wrapped.at(a).box.bottom() < wrapped.at(b).box.bottom();
        });
        for (const int f : std::as_const(growing)) {
            const Wrapped& w = wrapped.at(f);
            grown.push_back({w.box.bottom(), pushAt(w.box.top()) + w.lines.size() * w.line - w.box.height()});
        }

        double height = def.height / kTwipsPerPoint;
        height += pushAt(height);
        for (int f = 0; f < def.fields.size(); ++f) {
            const FormField& field = def.fields.at(f);
            const Wrapped& w = wrapped.at(f);
            const QRectF box = w.box.translated(0, pushAt(w.box.top()));
            const int align = static_cast<int>(field.align);
            if (!field.canGrow) {
                const QString shown = m_measure.Clip(w.text, w.font, box.width());
                if (shown.size() != w.text.size())
                    NoteCut(field.field.isEmpty() ? ReportDocument::Cut::Text : ReportDocument::Cut::Field,
                            field.field.isEmpty() ? field.text : field.field,
                            w.text,
                            shown);
                texts.push_back({QRectF(box.x(), box.y(), box.width(), w.line), shown, w.font, align});
                continue;
            }
            for (int i = 0; i < w.lines.size(); ++i)
                texts.push_back(
                    {QRectF(box.x(), box.y() + i * w.line, box.width(), w.line), w.lines.at(i), w.font, align});
            height = std::max(height, box.y() + std::max(box.height(), w.lines.size() * w.line));
        }

        if (breaks) { // the page furniture keeps the row the page was started for
            m_row = row;
            Need(height);
        }
        for (const ReportDocument::GroupMark& mark : std::as_const(m_pendingMarks))
            m_groups.push_back({mark.label, mark.level, static_cast<int>(m_pages.size()) - 1});
        m_pendingMarks.clear();

        const double top = m_y;
        for (const FormBox& b : def.boxes) {
            // A box moves with what lies above it and stretches over what grew inside it.
            const double x = m_left + b.left / kTwipsPerPoint;
            const double pushTop = pushAt(b.top / kTwipsPerPoint);
            const double y = top + b.top / kTwipsPerPoint + pushTop;
            const double w = b.width / kTwipsPerPoint;
            const double h = b.height / kTwipsPerPoint + pushAt((b.top + b.height) / kTwipsPerPoint) - pushTop;
            const double t = b.thickness / kTwipsPerPoint;
            if (b.shape == FormBox::Shape::Line) {
                AddRule(w >= h ? QRectF(x, y, w, t) : QRectF(x, y, t, h));
                continue;
            }
            AddRule(QRectF(x, y, w, t));
            AddRule(QRectF(x, y + h - t, w, t));
            AddRule(QRectF(x, y, t, h));
            AddRule(QRectF(x + w - t, y, t, h));
        }
        for (const FormChart& c : def.charts)
            AddChart(body, c,
                     QRectF(m_left + c.left / kTwipsPerPoint, top + c.top / kTwipsPerPoint, c.width / kTwipsPerPoint,
                            c.height / kTwipsPerPoint));
        for (const Laid& t : texts)
            AddText(t.rect.translated(0, top), t.text, t.font, t.align, t.text.contains(QStringLiteral("{Page")));
        m_y = top + height;
        if (breaks)
            m_lastRow = row;
    }

    // Report header (index 0) or page header (index 1) lines with their pictures.
    void PageSection(int index, const QVector<TextLine>& lines)
    {
        const double top = m_y;
        const QHash<QString, QString> values =
            WithPageNumbers(m_data.main.values, QStringLiteral("{Page}"), QStringLiteral("{Pages}"));
        for (const TextLine& line : lines) {
            const quint8 role = RoleOf(line.style);
            const double h = LineHeight(role);
            const QString text = FillText(line.text, values);
            // The page counter is filled in on each page as it is painted: its line is laid as it
            // stands, kept to the printable width.
            const bool pageNumbers = text.contains(QStringLiteral("{Page"));
            for (const QString& part : pageNumbers ? QStringList{text} : LineParts(text, role)) {
                AddText(QRectF(m_left, m_y, m_right - m_left, h), part, role, static_cast<int>(line.align), pageNumbers);
                m_y += h;
            }
        }
        double bottom = m_y;
        const QVector<PictureObject>& pictures = m_data.pictures[index];
        for (int i = 0; i < pictures.size(); ++i) {
            const PictureObject& p = pictures.at(i);
            ReportDocument::Item item;
            item.kind = ReportDocument::Item::Picture;
            item.picture = index * 1000 + i;
            item.rect = QRectF(m_left + p.left / kTwipsPerPoint,
                               top + p.top / kTwipsPerPoint,
                               p.width / kTwipsPerPoint,
                               p.height / kTwipsPerPoint);
            Current().items.push_back(item);
            bottom = std::max(bottom, item.rect.bottom());
        }
        if (m_data.sectionHeight[index] >= 0)
            bottom = std::max(m_y, top + m_data.sectionHeight[index] / kTwipsPerPoint);
        m_y = bottom;
        if (!lines.isEmpty() || !pictures.isEmpty())
            m_y += LineHeight(SmallFont) / 2;
    }

    void AddLines(const QVector<TextLine>& lines, const QHash<QString, QString>& values)
    {
        // A line longer than the page is wide goes on over the lines below it.
        for (const TextLine& line : lines) {
            const quint8 role = RoleOf(line.style);
            const double h = LineHeight(role);
            for (const QString& part : LineParts(FillText(line.text, values), role)) {
                Need(h);
                AddText(QRectF(m_left, m_y, m_right - m_left, h), part, role, static_cast<int>(line.align));
                m_y += h;
            }
        }
    }

    // A report's line as printed: whole when it fits the printable width, else broken into lines
    // that do.
    QStringList LineParts(const QString& text, quint8 font)
    {
        const double width = m_right - m_left;
        if (m_measure.TextWidth(text, font) <= width)
            return {text};
        return m_measure.Wrap(text, font, width);
    }

    QRectF Cell(int column, double h) const
    {
        return QRectF(m_x.at(column) + kPadding, m_y, m_x.at(column + 1) - m_x.at(column) - 2 * kPadding, h);
    }

    void CaptionLine(const BodyData& body)
    {
        const double h = LineHeight(BoldFont);
        for (int c = 0; c < body.def->columns.size(); ++c) {
            const Column& col = body.def->columns.at(c);
            const QRectF r = Cell(c, h);
            AddText(r,
                    Fitted(ReportDocument::Cut::Caption, col.caption, col.caption, BoldFont, r.width()),
                    BoldFont,
                    static_cast<int>(col.align));
        }
        m_y += h;
        AddRule(QRectF(m_left, m_y, m_right - m_left, 0.5));
        m_y += 1.5;
    }

    const ReportData& m_data;
    QVector<ReportDocument::Page>& m_pages;
    QVector<ReportDocument::GroupMark>& m_groups;
    QVector<ReportDocument::Cut>& m_cuts;
    QSet<std::pair<QString, QString>> m_cutSeen; // name and text of the cuts noted
    QVector<QFont>& m_fonts;
    Measure m_measure;
    const bool m_form;
    const BodyData* m_body = nullptr; // whose captions head each new page
    QVector<double> m_x;
    QHash<QString, QString> m_pageValues; // a form's values, page numbers left for each page
    QVector<ReportDocument::GroupMark> m_pendingMarks;
    bool m_pageHeaderDue = false;
    int m_row = -1;     // the row of the section being placed: a new page's header shows it
    int m_lastRow = -1; // the last row placed: the page footer shows it
    double m_width = 0;
    double m_height = 0;
    double m_left = 0;
    double m_right = 0;
    double m_bottom = 0;
    double m_y = 0;
    double m_pageTop = 0;
};

} // namespace

void KeepLargeBuffers()
{
#ifdef __GLIBC__
    // Qt's PDF engine (printers get PDF too) takes a 10 MB buffer for every page it writes, and a
    // report's rows and pages take tens of megabytes; with glibc's defaults each such block is
    // handed back to the system when freed and faulted in again at the next use, which costs
    // milliseconds a page. Keep them on the heap.
    static const bool tuned = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)tuned;
#endif
}

QList<uint> GlyphCodes(const QString& text, qsizetype glyphCount)
{
    if (glyphCount == text.size()) {
        QList<uint> codes(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            codes[i] = text.at(i).unicode();
        return codes;
    }
    return text.toUcs4();
}

TextShaper::TextShaper(const QVector<QFont>& fonts, double dpi, bool designMetrics)
    : m_designMetrics(designMetrics)
    , m_raw(fonts.size())
    , m_cache(fonts.size())
    , m_glyphs(fonts.size())
{
    for (int i = 0; i < fonts.size(); ++i) {
        m_raw[i] = QRawFont::fromFont(fonts.at(i));
        m_raw[i].setPixelSize(fonts.at(i).pointSizeF() * dpi / 72.0);
        m_ascent.push_back(m_raw[i].ascent());
        m_descent.push_back(m_raw[i].descent());
    }
}

const ShapedText& TextShaper::Shape(const QString& text, int font)
{
    QHash<QString, ShapedText>& cache = m_cache[font];
    const auto found = cache.constFind(text);
    if (found != cache.constEnd())
        return *found;
    ShapedText shaped;
    const bool pairs = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
    if (!pairs) {
        shaped.glyphs.reserve(text.size());
        shaped.positions.reserve(text.size());
        for (const QChar c : text) {
            const GlyphInfo& g = Glyph(font, c.unicode());
            if (g.glyph == 0 && !c.isSpace())
                shaped.complete = false;
            shaped.glyphs.push_back(g.glyph);
            shaped.positions.push_back(QPointF(shaped.width, 0));
            shaped.width += g.advance;
        }
        return *cache.insert(text, shaped);
    }
    shaped.glyphs = m_raw[font].glyphIndexesForString(text);
    const QVector<QPointF> advances = m_raw[font].advancesForGlyphIndexes(
        shaped.glyphs, m_designMetrics ? QRawFont::UseDesignMetrics : QRawFont::SeparateAdvances);
    const QList<uint> codes = GlyphCodes(text, shaped.glyphs.size());
    shaped.positions.reserve(shaped.glyphs.size());
    for (int i = 0; i < shaped.glyphs.size(); ++i) {
        if (shaped.glyphs.at(i) == 0 && !QChar::isSpace(static_cast<char32_t>(codes.value(i))))
            shaped.complete = false;
        shaped.positions.push_back(QPointF(shaped.width, 0));
        shaped.width += advances.value(i).x();
    }
    return *cache.insert(text, shaped);
}

const GlyphInfo& TextShaper::Glyph(int font, char16_t c)
{
    std::unique_ptr<GlyphBlock>& block = m_glyphs[font][c >> 8];
    if (!block) {
        block = std::make_unique<GlyphBlock>();
        QString chars(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            chars[i] = QChar(static_cast<char16_t>((c & 0xFF00) | i));
        QVector<quint32> glyphs = m_raw[font].glyphIndexesForString(chars);
        if (glyphs.size() != 256) { // surrogates among them: one at a time
            glyphs.resize(256);
            for (int i = 0; i < 256; ++i)
                glyphs[i] = m_raw[font].glyphIndexesForString(QString(chars.at(i))).value(0);
        }
        const QVector<QPointF> advances = m_raw[font].advancesForGlyphIndexes(
            glyphs, m_designMetrics ? QRawFont::UseDesignMetrics : QRawFont::SeparateAdvances);
        for (int i = 0; i < 256; ++i)
            (*block)[i] = {glyphs.at(i), advances.value(i).x()};
    }
    return (*block)[c & 0xFF];
}

QPointF TextShaper::Origin(const QRectF& rect, int align, double width, int font) const
{
    double x = rect.left();
    if (align & Qt::AlignRight)
        x = rect.right() - width;
    else if (align & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2;
    const double ascent = m_ascent[font];
    return QPointF(x, rect.top() + (rect.height() - ascent - m_descent[font]) / 2 + ascent);
}

// Draws single lines of text through a QPainter.
class TextPainter
{
public:
    TextPainter(const QVector<QFont>& fonts, double dpi)
        : m_fonts(fonts)
        , m_shaper(fonts, dpi)
        , m_pending(fonts.size())
    {}

    // Queues one line of text; the page's lines are drawn together by Flush().
    void Draw(QPainter& painter, const QRectF& rect, int align, const QString& text, int font)
    {
        if (text.isEmpty())
            return;
        const ShapedText& shaped = m_shaper.Shape(text, font);
        if (!shaped.complete) {
            // A character the font lacks: let the painter find another font for it.
            painter.setFont(m_fonts.at(font));
            painter.drawText(rect, align | Qt::TextSingleLine, text);
            return;
        }
        const QPointF origin = m_shaper.Origin(rect, align, shaped.width, font);
        Pending& pending = m_pending[font];
        pending.glyphs += shaped.glyphs;
        for (const QPointF& p : shaped.positions)
            pending.positions.push_back(QPointF(origin.x() + p.x(), origin.y()));
    }

    // Draws what was queued: one run of glyphs per font, which printers and PDF files take far
    // faster than one call per line.
    void Flush(QPainter& painter)
    {
        for (int i = 0; i < m_fonts.size(); ++i) {
            Pending& pending = m_pending[i];
            if (pending.glyphs.isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(m_shaper.Raw(i));
            run.setGlyphIndexes(pending.glyphs);
            run.setPositions(pending.positions);
            painter.drawGlyphRun(QPointF(0, 0), run);
            pending.glyphs.clear();
            pending.positions.clear();
        }
    }

private:
    struct Pending
    {
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
    };

    const QVector<QFont>& m_fonts;
    TextShaper m_shaper;
    std::vector<Pending> m_pending;
};

namespace {

// Paints a page's items on a device of `dpi` dots per inch.
class PagePainter : public PageVisitor
{
public:
    PagePainter(QPainter& painter, double dpi, TextPainter& text)
        : m_painter(painter)
        , m_scale(dpi / 72.0)
        , m_text(text)
    {}

    void Text(const QRectF& rect, int align, const QString& text, int font) override
    {
        m_text.Draw(m_painter, Scaled(rect), align, text, font);
    }
    void Rule(const QRectF& rect) override { m_painter.fillRect(Scaled(rect), Qt::black); }
    void Picture(const QRectF& rect, const QImage& image) override { m_painter.drawImage(Scaled(rect), image); }
    void Line(const QPointF& from, const QPointF& to) override
    {
        m_painter.save();
        m_painter.setPen(QPen(Qt::black, m_scale));
        m_painter.drawLine(from * m_scale, to * m_scale);
        m_painter.restore();
    }

private:
    QRectF Scaled(const QRectF& r) const
    {
        return QRectF(r.x() * m_scale, r.y() * m_scale, r.width() * m_scale, r.height() * m_scale);
    }

    QPainter& m_painter;
    double m_scale;
    TextPainter& m_text;
};

} // namespace

ReportDocument::ReportDocument(ReportData data)
    : m_data(std::move(data))
    , m_printed(m_data.printedLine)
    , m_fonts(RoleFonts())
{
    Layouter(m_data, m_pages, m_groups, m_cuts, m_fonts).Run();
}

QString ReportDocument::Name() const
{
    return QFileInfo(m_data.file).completeBaseName();
}

QPageLayout ReportDocument::PageLayout() const
{
    return QPageLayout(QPageSize(m_data.paper), m_data.orientation, QMarginsF(0, 0, 0, 0));
}

void ReportDocument::PaintPage(QPainter& painter, int index, double dpi, TextPainter& text) const
{
    painter.setPen(Qt::black);
    PagePainter visitor(painter, dpi, text);
    VisitPage(index, visitor);
    text.Flush(painter);
}

void ReportDocument::VisitPage(int index, PageVisitor& visitor) const
{
    const QString pageText = QString::number(index + 1);
    const QString pagesText = QString::number(PageCount());

    for (const Item& item : m_pages.at(index).items) {
        switch (item.kind) {
        case Item::Text:
            if (item.pageNumbers) {
                QString numbered = item.text;
                numbered.replace(QStringLiteral("{Pages}"), pagesText).replace(QStringLiteral("{Page}"), pageText);
                visitor.Text(item.rect, item.align, numbered, item.font);
            } else {
                visitor.Text(item.rect, item.align, item.text, item.font);
            }
            break;
        case Item::Rule:
            visitor.Rule(item.rect);
            break;
        case Item::Picture:
            visitor.Picture(item.rect, m_data.pictures[item.picture / 1000].at(item.picture % 1000).image);
            break;
        case Item::Line:
            visitor.Line(item.rect.topLeft(), item.rect.bottomRight());
            break;
        }
    }

    // Page footer: when it was printed, and the page number. A form has its own.
    if (m_data.main.def->IsForm())
        return;
    const QSizeF paper = PageLayout().fullRectPoints().size();
    const QRectF footer(kMargin, paper.height() - kMargin - kFooter + 4, paper.width() - 2 * kMargin, kFooter - 4);
    visitor.Text(footer, Qt::AlignLeft, m_printed, SmallFont);
    visitor.Text(
        footer, Qt::AlignRight, QStringLiteral("Page ") + pageText + QStringLiteral(" of ") + pagesText, SmallFont);
}

void ReportDocument::Print(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageLayout(PageLayout());
    printer.setDocName(Name());
    PaintPages(printer);
}

void ReportDocument::PaintPages(QPrinter& printer) const
{
    KeepLargeBuffers();
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(m_data.file, QStringLiteral("cannot be printed: the printer or file could not be opened."));
    const double dpi = printer.resolution();
    TextPainter text(m_fonts, dpi);
    for (int i = 0; i < PageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        PaintPage(painter, i, dpi, text);
    }
    painter.end();
}

} // namespace reports
