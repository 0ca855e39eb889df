#pragma once

#include "reports/ReportData.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;
class QPrinter;

namespace reports {

class PageVisitor;
class TextPainter;

// A report laid out in pages, ready to be painted on a screen preview, a printer or a PDF file.
// Coordinates are points (1/72 inch) from the paper's top-left corner.
class ReportDocument
{
public:
    struct Item
    {
        enum Kind : quint8
        {
            Text,
            Rule,
            Picture,
            Line // from rect's top-left to its bottom-right corner
        };
        QRectF rect;
        QString text;
        Kind kind = Text;
        quint8 font = 0;
        bool pageNumbers = false; // text holds {Page} or {Pages}
        int align = 0;
        int picture = -1; // section index * 1000 + picture index
    };
    struct Page
    {
        QVector<Item> items;
    };
    // A group header, for the viewer's group tree.
    struct GroupMark
    {
        QString label;
        int level = 0;
        int page = 0;
    };

    // A text the layout had to cut to fit its box: what a report file's layout gets wrong.
    struct Cut
    {
        enum Kind : quint8
        {
            Caption, // a column's caption
            Cell,    // a row's cell
            Total,   // a footer's label or sum
            Field,   // a form's field of one data column
            Text     // a form's text, fixed or with {Name} references
        };
        Kind kind = Cell;
        QString name; // the data column, or the caption, label or form text as written
        QString text; // the whole text
        QString shown;
    };

    explicit ReportDocument(ReportData data);

    const ReportData& Data() const { return m_data; }
    // The report file's name without its folder and extension ("Charge_Slip_New").
    QString Name() const;
    QPageLayout PageLayout() const;
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const Page& PageAt(int index) const { return m_pages.at(index); }
    const QVector<GroupMark>& GroupMarks() const { return m_groups; }
    // The texts cut to fit, in the order laid out (one entry per text and place, not per page).
    const QVector<Cut>& Cuts() const { return m_cuts; }
    // The fonts of the text items, by Item::font: the table's own, then those a form asks for.
    const QVector<QFont>& Fonts() const { return m_fonts; }

    // Every page on `printer`, set to the report's paper; raises ReportError when it cannot start.
    void Print(QPrinter& printer) const;
    // Every page on a printer already set up (a print preview's).
    void PaintPages(QPrinter& printer) const;
    // Hands the page's items, footer included, to `visitor` in drawing order.
    void VisitPage(int index, PageVisitor& visitor) const;

private:
    void PaintPage(QPainter& painter, int index, double dpi, TextPainter& text) const;

    ReportData m_data;
    QVector<Page> m_pages;
    QVector<GroupMark> m_groups;
    QVector<Cut> m_cuts;
    QString m_printed;
    QVector<QFont> m_fonts;
};

} // namespace reports
