#include "reports/ReportDocument.h"

#include "reports/ReportError.h"
#include "reports/ReportPainting.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>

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
    FontCount
};

constexpr double kMargin = 28.35; // 10 mm
constexpr double kFooter = 16;    // page number line
constexpr double kPadding = 2;    // inside a cell
constexpr double kTwipsPerPoint = 20;

QFont MakeFont(int role)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    switch (role) {
    case TitleFont:
        f.setPointSizeF(12);
        f.setBold(true);
        break;
    case HeadingFont:
        f.setPointSizeF(10);
        f.setBold(true);
        break;
    case NormalFont:
        f.setPointSizeF(9);
        break;
    case SmallFont:
        f.setPointSizeF(7);
        break;
    case BoldFont:
        f.setPointSizeF(8);
        f.setBold(true);
        break;
    default:
        f.setPointSizeF(8);
        break;
    }
    return f;
}

const std::array<QFont, FontCount>& Fonts()
{
    static const std::array<QFont, FontCount> fonts = [] {
        std::array<QFont, FontCount> a;
        for (int i = 0; i < FontCount; ++i)
            a[i] = MakeFont(i);
        return a;
    }();
    return fonts;
}

double LineHeight(int role)
{
    return Fonts()[role].pointSizeF() * 1.45;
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
    Measure()
        : m_device(1, 1, QImage::Format_RGB32)
    {
        m_device.setDotsPerMeterX(qRound(720 / 0.0254));
        m_device.setDotsPerMeterY(qRound(720 / 0.0254));
        for (int i = 0; i < FontCount; ++i) {
            m_metrics[i] = std::make_unique<QFontMetricsF>(Fonts()[i], &m_device);
            m_widest[i] = m_metrics[i]->maxWidth() / 10;
            for (int c = 0; c < 256; ++c)
                m_advance[i][c] = m_metrics[i]->horizontalAdvance(QChar(c)) / 10;
        }
    }

    // The text cut with "..." to fit `width` points.
    QString Fit(const QString& text, int role, double width) const
    {
        if (text.size() * m_widest[role] <= width || Width(text, role) <= width)
            return text;
        return m_metrics[role]->elidedText(text, Qt::ElideRight, width * 10);
    }

private:
    // Most report text is Latin-1: its width is the sum of the letters' widths.
    double Width(const QString& text, int role) const
    {
        double w = 0;
        for (const QChar c : text) {
            if (c.unicode() >= 256)
                return m_metrics[role]->horizontalAdvance(text) / 10;
            w += m_advance[role][c.unicode()];
        }
        return w;
    }

    QImage m_device;
    std::array<std::unique_ptr<QFontMetricsF>, FontCount> m_metrics;
    std::array<double, FontCount> m_widest{};
    std::array<std::array<double, 256>, FontCount> m_advance{};
};

class Layouter
{
public:
    Layouter(const ReportData& data, QVector<ReportDocument::Page>& pages, QVector<ReportDocument::GroupMark>& groups)
        : m_data(data)
        , m_pages(pages)
        , m_groups(groups)
    {
        const QSizeF paper = QPageSize(data.paper).size(QPageSize::Point);
        const bool landscape = data.orientation == QPageLayout::Landscape;
        m_width = landscape ? paper.height() : paper.width();
        m_height = landscape ? paper.width() : paper.height();
        m_left = kMargin;
        m_right = m_width - kMargin;
        m_bottom = m_height - kMargin - kFooter;
    }

    void Run()
    {
        m_body = nullptr;
        NewPage();
        Body(m_data.main);
        for (const BodyData& sub : m_data.subreports) {
            m_body = nullptr;
            Need(LineHeight(HeadingFont) * 2);
            m_y += LineHeight(NormalFont) / 2;
            Lines(sub.def->header, sub.values);
            Body(sub);
            Lines(sub.def->footer, sub.values);
        }
        m_body = nullptr;
        if (!m_data.main.def->footer.isEmpty())
            m_y += LineHeight(SmallFont) / 2;
        Lines(m_data.main.def->footer, m_data.main.values);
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

    void AddRule(double y, double thickness = 0.5)
    {
        ReportDocument::Item item;
        item.kind = ReportDocument::Item::Rule;
        item.rect = QRectF(m_left, y, m_right - m_left, thickness);
        Current().items.push_back(std::move(item));
    }

    void Need(double h)
    {
        if (m_y + h > m_bottom && m_y > m_pageTop)
            NewPage();
    }

    void NewPage()
    {
        m_pages.push_back({});
        m_y = kMargin;
        if (m_pages.size() == 1)
            Section(0, m_data.main.def->header);
        Section(1, m_data.main.def->pageHeader);
        m_pageTop = m_y;
        if (m_body)
            Captions(*m_body);
    }

    // Report header (index 0) or page header (index 1) with its pictures.
    void Section(int index, const QVector<TextLine>& lines)
    {
        const double top = m_y;
        QHash<QString, QString> values = m_data.main.values;
        values.insert(QStringLiteral("page"), QStringLiteral("{Page}"));
        values.insert(QStringLiteral("pages"), QStringLiteral("{Pages}"));
        for (const TextLine& line : lines) {
            const double h = LineHeight(RoleOf(line.style));
            const QString text = FillText(line.text, values);
            AddText(QRectF(m_left, m_y, m_right - m_left, h),
                    text,
                    RoleOf(line.style),
                    static_cast<int>(line.align),
                    text.contains(QStringLiteral("{Page")));
            m_y += h;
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

    void Lines(const QVector<TextLine>& lines, const QHash<QString, QString>& values)
    {
        for (const TextLine& line : lines) {
            const double h = LineHeight(RoleOf(line.style));
            Need(h);
            AddText(QRectF(m_left, m_y, m_right - m_left, h),
                    FillText(line.text, values),
                    RoleOf(line.style),
                    static_cast<int>(line.align));
            m_y += h;
        }
    }

    void Columns(const BodyData& body)
    {
        m_x.clear();
        double total = 0;
        for (const Column& c : body.def->columns)
            total += c.width;
        double x = m_left;
        m_x.push_back(x);
        for (const Column& c : body.def->columns) {
            x += (m_right - m_left) * c.width / total;
            m_x.push_back(x);
        }
    }

    QRectF Cell(int column, double h) const
    {
        return QRectF(m_x.at(column) + kPadding, m_y, m_x.at(column + 1) - m_x.at(column) - 2 * kPadding, h);
    }

    void Captions(const BodyData& body)
    {
        const double h = LineHeight(BoldFont);
        for (int c = 0; c < body.def->columns.size(); ++c) {
            const Column& col = body.def->columns.at(c);
            const QRectF r = Cell(c, h);
            AddText(r, m_measure.Fit(col.caption, BoldFont, r.width()), BoldFont, static_cast<int>(col.align));
        }
        m_y += h;
        AddRule(m_y);
        m_y += 1.5;
    }

    void TotalsLine(const BodyData& body,
                    const QString& label,
                    const QVector<int>& sumColumns,
                    const QVector<double>& sums,
                    bool last)
    {
        const double h = LineHeight(BoldFont);
        Need(h + 3);
        AddRule(m_y + 0.5, last ? 1.0 : 0.5);
        m_y += 2;
        int labelEnd = static_cast<int>(body.def->columns.size());
        for (const int c : sumColumns)
            labelEnd = std::min(labelEnd, c);
        if (labelEnd == 0)
            labelEnd = 1;
        const QRectF labelRect(m_x.at(0) + kPadding, m_y, m_x.at(labelEnd) - m_x.at(0) - 2 * kPadding, h);
        AddText(labelRect, m_measure.Fit(label, BoldFont, labelRect.width()), BoldFont, Qt::AlignLeft);
        for (int i = 0; i < sumColumns.size(); ++i) {
            const Column& col = body.def->columns.at(sumColumns.at(i));
            const QRectF r = Cell(sumColumns.at(i), h);
            AddText(r,
                    m_measure.Fit(FormatCell(sums.at(i), col), BoldFont, r.width()),
                    BoldFont,
                    static_cast<int>(col.align));
        }
        m_y += h + LineHeight(SmallFont) / 2;
    }

    void Body(const BodyData& body)
    {
        if (body.def->columns.isEmpty())
            return;
        Columns(body);
        Need(LineHeight(BoldFont) * 3);
        Captions(body);
        m_body = &body;

        const int columns = static_cast<int>(body.def->columns.size());
        const double rowHeight = LineHeight(DetailFont);
        BodyWalker walker;
        walker.groupHeader = [&](const QString& label, int level) {
            const double h = LineHeight(HeadingFont);
            Need(h + rowHeight);
            AddText(
                QRectF(m_left + 8 * level, m_y, m_right - m_left - 8 * level, h), label, HeadingFont, Qt::AlignLeft);
            m_groups.push_back({label, level, static_cast<int>(m_pages.size()) - 1});
            m_y += h;
        };
        walker.detail = [&](int row) {
            Need(rowHeight);
            for (int c = 0; c < columns; ++c) {
                const QRectF r = Cell(c, rowHeight);
                AddText(r,
                        m_measure.Fit(CellText(body, row, c), DetailFont, r.width()),
                        DetailFont,
                        static_cast<int>(body.def->columns.at(c).align));
            }
            m_y += rowHeight;
        };
        walker.totals =
            [&](const QString& label, const QVector<int>& sumColumns, const QVector<double>& sums, int level) {
                TotalsLine(body, label, sumColumns, sums, level < 0);
            };
        walker.Run(body);
        m_body = nullptr;
    }

    const ReportData& m_data;
    QVector<ReportDocument::Page>& m_pages;
    QVector<ReportDocument::GroupMark>& m_groups;
    Measure m_measure;
    const BodyData* m_body = nullptr; // whose captions head each new page
    QVector<double> m_x;
    double m_width = 0;
    double m_height = 0;
    double m_left = 0;
    double m_right = 0;
    double m_bottom = 0;
    double m_y = 0;
    double m_pageTop = 0;
};

} // namespace

const QFont& ReportFont(int font)
{
    static_assert(FontCount == kReportFontCount);
    return Fonts()[font];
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

TextShaper::TextShaper(double dpi, bool designMetrics)
    : m_designMetrics(designMetrics)
{
    for (int i = 0; i < FontCount; ++i) {
        m_raw[i] = QRawFont::fromFont(Fonts()[i]);
        m_raw[i].setPixelSize(Fonts()[i].pointSizeF() * dpi / 72.0);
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
    const QRawFont& raw = m_raw[font];
    return QPointF(x, rect.top() + (rect.height() - raw.ascent() - raw.descent()) / 2 + raw.ascent());
}

// Draws single lines of text through a QPainter.
class TextPainter
{
public:
    explicit TextPainter(double dpi)
        : m_shaper(dpi)
    {}

    // Queues one line of text; the page's lines are drawn together by Flush().
    void Draw(QPainter& painter, const QRectF& rect, int align, const QString& text, int font)
    {
        if (text.isEmpty())
            return;
        const ShapedText& shaped = m_shaper.Shape(text, font);
        if (!shaped.complete) {
            // A character the font lacks: let the painter find another font for it.
            painter.setFont(Fonts()[font]);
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
        for (int i = 0; i < FontCount; ++i) {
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

    TextShaper m_shaper;
    std::array<Pending, FontCount> m_pending;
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
    , m_printed(m_data.main.values.value(QStringLiteral("printdate")))
{
    Layouter(m_data, m_pages, m_groups).Run();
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
        }
    }

    // Page footer: when it was printed, and the page number.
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
#ifdef __GLIBC__
    // Qt's PDF engine (printers get PDF too) takes a 10 MB buffer for every page it writes; with
    // glibc's defaults each one is handed back to the system and faulted in again, which costs
    // milliseconds a page. Keep such buffers on the heap.
    static const bool tuned = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)tuned;
#endif
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(m_data.file, QStringLiteral("cannot be printed: the printer or file could not be opened."));
    const double dpi = printer.resolution();
    TextPainter text(dpi);
    for (int i = 0; i < PageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        PaintPage(painter, i, dpi, text);
    }
    painter.end();
}

} // namespace reports
