#pragma once

// What the screen/printer painter and the PDF writer share: the report's fonts, the shaping of a
// line of text, and a walk over the items of a laid-out page.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

class QFont;
class QImage;

namespace reports {

// Keeps the large blocks a report allocates (rows, pages, PDF buffers) on the heap once freed, for
// the next report to reuse rather than fault in anew. Process-wide; set once.
void KeepLargeBuffers();

// The character each glyph of `text` stands for, when the font gave `glyphCount` glyphs for it
// (one per UTF-16 unit, or one per character when the text holds surrogate pairs).
QList<uint> GlyphCodes(const QString& text, qsizetype glyphCount);

// A line of text as glyphs of one font, looked up once per distinct text: reports repeat the same
// dates, codes and names on every page.
struct ShapedText
{
    QVector<quint32> glyphs;
    QVector<QPointF> positions; // from the line's start, in device pixels
    double width = 0;
    bool complete = true; // false: the font lacks a character that is not a space
};

struct GlyphInfo
{
    quint32 glyph = 0;
    double advance = 0; // device pixels
};

class TextShaper
{
public:
    // `fonts`: the document's, by the index its text items carry. `designMetrics`: unhinted
    // advances, for output that scales the glyphs itself.
    TextShaper(const QVector<QFont>& fonts, double dpi, bool designMetrics = false);

    const QRawFont& Raw(int font) const { return m_raw[font]; }
    const ShapedText& Shape(const QString& text, int font);
    // The glyph of one character that is not half of a surrogate pair: what Shape() gives for it,
    // looked up once per block of 256 characters.
    const GlyphInfo& Glyph(int font, char16_t c);
    // Glyph(font, c) of the characters 0 to 255, by character: most report text is Latin-1.
    const GlyphInfo* Latin1(int font) { return &Glyph(font, 0); }
    // Where a line `width` pixels wide starts in `rect` (device pixels) for `align`, on its baseline.
    QPointF Origin(const QRectF& rect, int align, double width, int font) const;

private:
    bool m_designMetrics;
    std::vector<QRawFont> m_raw;
    std::vector<double> m_ascent; // of each raw font, asked once
    std::vector<double> m_descent;
    std::vector<QHash<QString, ShapedText>> m_cache;
    using GlyphBlock = std::array<GlyphInfo, 256>;
    std::vector<std::array<std::unique_ptr<GlyphBlock>, 256>> m_glyphs;
};

// Receives a page's items in drawing order, page numbers filled in and the footer included.
// Rectangles are points from the paper's top-left corner.
class PageVisitor
{
public:
    virtual ~PageVisitor() = default;
    virtual void Text(const QRectF& rect, int align, const QString& text, int font) = 0;
    virtual void Rule(const QRectF& rect) = 0;
    virtual void Picture(const QRectF& rect, const QImage& image) = 0;
    // A thin line between two points (a chart's); painters without lines leave it out.
    virtual void Line(const QPointF& from, const QPointF& to)
    {
        (void)from;
        (void)to;
    }

protected:
    PageVisitor() = default;
    PageVisitor(const PageVisitor&) = default;
    PageVisitor& operator=(const PageVisitor&) = default;
};

} // namespace reports
