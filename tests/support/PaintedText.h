#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportPainting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

// A page as it reaches the paper, read back: every text as painted (page numbers filled in) with
// where it starts and ends on its line, measured as the layout measures, on a 720 dpi grid.
struct PaintedText
{
    QRectF rect;
    int align = 0;
    QString text;
    double left = 0;  // where the painted text starts, points from the paper's left edge
    double right = 0; // where it ends
};

inline QVector<PaintedText> PaintedTexts(const reports::ReportDocument& document, int page)
{
    class Reader : public reports::PageVisitor
    {
    public:
        explicit Reader(const QVector<QFont>& fonts)
            : m_fonts(fonts)
            , m_device(1, 1, QImage::Format_RGB32)
        {
            m_device.setDotsPerMeterX(qRound(720 / 0.0254));
            m_device.setDotsPerMeterY(qRound(720 / 0.0254));
        }
        void Text(const QRectF& rect, int align, const QString& text, int font) override
        {
            const double width = Metrics(font).horizontalAdvance(text) / 10;
            double left = rect.left();
            if (align & Qt::AlignRight)
                left = rect.right() - width;
            else if (align & Qt::AlignHCenter)
                left = rect.center().x() - width / 2;
            texts.push_back({rect, align, text, left, left + width});
        }
        void Rule(const QRectF&) override {}
        void Picture(const QRectF&, const QImage&) override {}
        QVector<PaintedText> texts;

    private:
        QFontMetricsF& Metrics(int font)
        {
            if (m_metrics.size() <= static_cast<size_t>(font))
                m_metrics.resize(font + 1);
            if (!m_metrics[font])
                m_metrics[font] = std::make_unique<QFontMetricsF>(m_fonts.at(font), &m_device);
            return *m_metrics[font];
        }
        const QVector<QFont>& m_fonts;
        QImage m_device;
        std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
    };
    Reader reader(document.Fonts());
    document.VisitPage(page, reader);
    return reader.texts;
}

// The texts of the document painted past the page's margins (10 mm, the layout's), each as
// "page n: text".
inline QStringList PastTheMargins(const reports::ReportDocument& document)
{
    constexpr double margin = 28.35;
    constexpr double slack = 0.5; // measuring on another grid than the layout's
    const double paper = document.PageLayout().fullRectPoints().width();
    QStringList found;
    for (int p = 0; p < document.PageCount(); ++p)
        for (const PaintedText& t : PaintedTexts(document, p))
            if (!t.text.trimmed().isEmpty() && (t.left < margin - slack || t.right > paper - margin + slack))
                found << QStringLiteral("page %1: %2").arg(p + 1).arg(t.text);
    return found;
}
