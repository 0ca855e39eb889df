#pragma once

#include "reports/ReportDocument.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <optional>
#include <vector>

// What a laid-out report prints, as a reader reads its pages: every text in page order, one line
// of a growing field or of a cell each.
inline QStringList PrintedLines(const reports::ReportDocument& document)
{
    QStringList lines;
    for (int p = 0; p < document.PageCount(); ++p)
        for (const reports::ReportDocument::Item& item : document.PageAt(p).items)
            if (item.kind == reports::ReportDocument::Item::Text)
                lines << item.text;
    return lines;
}

// The same as one run of words, blanks and line ends made one blank: a text printed over several
// lines is found whole in it.
inline QString PrintedWords(const reports::ReportDocument& document)
{
    return PrintedLines(document).join(u' ').simplified();
}

// What a page prints under a caption, as a reader takes it: where the caption stands alone in its
// box (a form), the lines after it up to the next caption or an empty box; where it opens a run of text ("Patient:
// X   Room: Y"), the rest of that line up to the next of `captions`. Null when the page does not
// print the caption at all.
inline std::optional<QString> PrintedValue(const QStringList& lines, const QString& caption,
                                           const QStringList& captions = {})
{
    const auto isCaption = [&captions](const QString& line) {
        const QString t = line.trimmed();
        return t.endsWith(u':') || std::any_of(captions.begin(), captions.end(), [&t](const QString& c) {
                   return t.startsWith(c);
               });
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed() == caption) {
            QStringList value;
            for (qsizetype j = i + 1; j < lines.size() && !lines.at(j).trimmed().isEmpty() && !isCaption(lines.at(j)); ++j)
                value << lines.at(j).trimmed();
            return value.join(u' ').simplified();
        }
        qsizetype at = line.indexOf(caption);
        while (at > 0 && !line.at(at - 1).isSpace())
            at = line.indexOf(caption, at + 1);
        if (at < 0)
            continue;
        QString rest = line.mid(at + caption.size());
        // A run of text ends where a gap opens the next caption ("   Room:").
        static const QRegularExpression nextCaption(QStringLiteral("\\s{2,}(?=[A-Za-z][A-Za-z .#/]*:)"));
        const QRegularExpressionMatch gap = nextCaption.match(rest);
        qsizetype end = gap.hasMatch() ? gap.capturedStart() : rest.size();
        for (const QString& other : captions) {
            const qsizetype o = other == caption ? -1 : rest.indexOf(other);
            if (o >= 0 && o < end)
                end = o;
        }
        return rest.left(end).simplified();
    }
    return std::nullopt;
}

// A caption and the value a page must print under it.
struct ExpectedLine
{
    QString caption;
    QString value;
};

// The captions a page's table names, for PrintedValue to stop at.
inline QStringList CaptionsOf(const std::vector<ExpectedLine>& table)
{
    QStringList captions;
    for (const ExpectedLine& line : table)
        captions << line.caption;
    return captions;
}

// Every caption of the table printed with its value: one line for each that differs, empty when
// the page reads as the table says.
inline QString MisprintedLines(const QStringList& page, const std::vector<ExpectedLine>& table)
{
    const QStringList captions = CaptionsOf(table);
    QStringList wrong;
    for (const ExpectedLine& line : table) {
        const std::optional<QString> printed = PrintedValue(page, line.caption, captions);
        if (!printed)
            wrong << line.caption + QStringLiteral(" not printed (expected \"") + line.value + u'"' + u')';
        else if (*printed != line.value.simplified())
            wrong << line.caption + QStringLiteral(" \"") + *printed + QStringLiteral("\", expected \"") +
                         line.value.simplified() + u'"';
    }
    return wrong.join(u'\n');
}

// --- Captions and their values, as a reader finds them on the page ----------------------------

namespace printed {

using Item = reports::ReportDocument::Item;

struct Placed
{
    int page = 0;
    const Item* item = nullptr;
};

// Every text of the report in reading order: page by page, top to bottom, left to right.
inline QVector<Placed> TextsInOrder(const reports::ReportDocument& document)
{
    QVector<Placed> texts;
    for (int p = 0; p < document.PageCount(); ++p) {
        QVector<Placed> page;
        for (const Item& item : document.PageAt(p).items)
            if (item.kind == Item::Text)
                page.push_back({p, &item});
        std::stable_sort(page.begin(), page.end(), [](const Placed& a, const Placed& b) {
            if (qAbs(a.item->rect.top() - b.item->rect.top()) > 1.0)
                return a.item->rect.top() < b.item->rect.top();
            return a.item->rect.left() < b.item->rect.left();
        });
        texts += page;
    }
    return texts;
}

inline bool SameLine(const Placed& a, const Placed& b)
{
    return a.page == b.page && qAbs(a.item->rect.top() - b.item->rect.top()) <= 1.0;
}

// The texts on the line of `at`.
inline int LineCount(const QVector<Placed>& texts, qsizetype at)
{
    qsizetype first = at;
    while (first > 0 && SameLine(texts.at(first - 1), texts.at(at)))
        --first;
    int n = 0;
    for (qsizetype i = first; i < texts.size() && SameLine(texts.at(i), texts.at(at)); ++i)
        ++n;
    return n;
}

// The text of a box with the lines it grew onto below it (a wrapped value reads whole). A line
// that fills more than half the places of the box's own line is the next line of a table, not
// a grown one.
inline QString Grown(const QVector<Placed>& texts, qsizetype at)
{
    QString text = texts.at(at).item->text;
    QRectF last = texts.at(at).item->rect;
    const int places = LineCount(texts, at);
    for (qsizetype i = at + 1; i < texts.size() && texts.at(i).page == texts.at(at).page; ++i) {
        const QRectF r = texts.at(i).item->rect;
        if (r.top() > last.bottom() + 1.0)
            break;
        if (qAbs(r.left() - last.left()) <= 0.5 && qAbs(r.width() - last.width()) <= 0.5 &&
            qAbs(r.top() - last.bottom()) <= 1.0) {
            if (2 * LineCount(texts, i) > places)
                break;
            text += u' ' + texts.at(i).item->text;
            last = r;
        }
    }
    return text.simplified();
}

// What the page prints after each `caption`: the rest of the caption's own line up to a wide
// gap ("Patient: X   Hospital #: Y"), or else the box beside it on its line, grown lines and all.
// One value per place the caption stands; none when the caption is not printed.
inline QStringList ValuesAfter(const reports::ReportDocument& document, const QString& caption)
{
    const QVector<Placed> texts = TextsInOrder(document);
    QStringList values;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString& text = texts.at(i).item->text;
        for (qsizetype at = text.indexOf(caption); at >= 0; at = text.indexOf(caption, at + 1)) {
            if (at > 0 && text.at(at - 1) != u' ')
                continue;
            const QString rest = text.mid(at + caption.size());
            if (!rest.trimmed().isEmpty()) {
                values << rest.trimmed().section(QStringLiteral("   "), 0, 0).trimmed();
                continue;
            }
            // The box beside it: the next text on the same line.
            qsizetype beside = -1;
            for (qsizetype j = i + 1; j < texts.size() && SameLine(texts.at(i), texts.at(j)); ++j) {
                if (texts.at(j).item->rect.left() >= texts.at(i).item->rect.right() - 1.0) {
                    beside = j;
                    break;
                }
            }
            values << (beside < 0 ? QString() : Grown(texts, beside));
        }
    }
    return values;
}

// What a page prints as a block under a heading that stands on a line of its own ("FINDINGS"):
// the first box of the next line, when it stands at the heading's left edge, grown lines and all.
// One value per place the heading stands; empty where the next line begins elsewhere.
inline QStringList BlockUnder(const reports::ReportDocument& document, const QString& heading)
{
    const QVector<Placed> texts = TextsInOrder(document);
    QStringList blocks;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts.at(i).item->text.trimmed() != heading)
            continue;
        QString block;
        qsizetype next = i + 1;
        while (next < texts.size() && SameLine(texts.at(next), texts.at(i)))
            ++next;
        if (next < texts.size() && texts.at(next).page == texts.at(i).page &&
            qAbs(texts.at(next).item->rect.left() - texts.at(i).item->rect.left()) <= 0.5)
            block = Grown(texts, next);
        blocks << block;
    }
    return blocks;
}

// The cell of a table: on the line whose column `keyHeading` reads `key`, the text in the column
// headed `heading` (the box under the heading's), grown lines and all; nullopt without that line
// or that heading.
inline std::optional<QString> CellOf(const reports::ReportDocument& document, const QString& keyHeading,
                                     const QString& key, const QString& heading)
{
    const QVector<Placed> texts = TextsInOrder(document);
    const auto headingBox = [&](const QString& caption, int page) -> std::optional<QRectF> {
        for (const Placed& t : texts)
            if (t.page == page && t.item->text == caption)
                return t.item->rect;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts.at(i).item->text.trimmed() != key)
            continue;
        const auto keyBox = headingBox(keyHeading, texts.at(i).page);
        const auto column = headingBox(heading, texts.at(i).page);
        if (!keyBox || !column || qAbs(keyBox->left() - texts.at(i).item->rect.left()) > 0.5)
            continue;
        qsizetype first = i;
        while (first > 0 && SameLine(texts.at(first - 1), texts.at(i)))
            --first;
        for (qsizetype j = first; j < texts.size() && SameLine(texts.at(j), texts.at(i)); ++j)
            if (qAbs(texts.at(j).item->rect.left() - column->left()) <= 0.5)
                return Grown(texts, j);
        return QString();
    }
    return std::nullopt;
}

// Where a body of the report begins among its texts in reading order: the report's own (no name)
// at the first, a subreport (by the name it is loaded by, "Historical1.rpt") at its first title
// line, as it prints after the report's own and the subreports before it; -1 for a subreport the
// report did not load or whose title is not printed.
inline qsizetype BodyStart(const reports::ReportDocument& document, const QVector<Placed>& texts,
                           const QString& subreport)
{
    if (subreport.isEmpty())
        return 0;
    qsizetype from = 0;
    for (const reports::BodyData& body : document.Data().subreports) {
        const QString title = body.def->header.isEmpty() ? body.def->title
                                                         : reports::FillText(body.def->header.first().text, body.values);
        qsizetype at = from;
        while (at < texts.size() && texts.at(at).item->text.trimmed() != title.trimmed())
            ++at;
        if (at == texts.size())
            return -1;
        if (body.name.compare(subreport, Qt::CaseInsensitive) == 0)
            return at;
        from = at + 1;
    }
    return -1;
}

// The texts one body of the report printed, in reading order: the report's own up to the first
// subreport's title, or a subreport's from its title up to the next one's. None for a subreport
// the page does not print.
inline QVector<Placed> TextsOf(const reports::ReportDocument& document, const QString& subreport = QString())
{
    const QVector<Placed> texts = TextsInOrder(document);
    const qsizetype first = BodyStart(document, texts, subreport);
    if (first < 0)
        return {};
    qsizetype end = texts.size();
    for (const reports::BodyData& body : document.Data().subreports) {
        const qsizetype next = BodyStart(document, texts, body.name);
        if (next > first && next < end)
            end = next;
    }
    return texts.mid(first, end - first);
}

// Walks the lines of each table headed by `headings`, as RowsUnder reads them, handing `take` the
// index of each line's first text and its cells.
template <typename Take>
void EachRowUnder(const QVector<Placed>& texts, const QStringList& headings, const QString& end, Take take)
{
    for (qsizetype h = 0; h < texts.size(); ++h) {
        if (texts.at(h).item->text != headings.first())
            continue;
        const int places = LineCount(texts, h);
        qsizetype first = h;
        while (first > 0 && SameLine(texts.at(first - 1), texts.at(h)))
            --first;
        // A column the layout gives no heading (named "(Flag)" or "{Flag}" by its field) stands
        // right of the column before it: under the empty heading a list prints for it, else where
        // the heading before it ends (a form).
        QVector<double> lefts;
        double previousRight = -1;
        for (const QString& heading : headings) {
            double left = -1;
            double right = -1;
            for (qsizetype j = first; j < texts.size() && SameLine(texts.at(j), texts.at(h)); ++j)
                if (texts.at(j).item->text == heading) {
                    left = texts.at(j).item->rect.left();
                    right = texts.at(j).item->rect.right();
                }
            const bool headingless = (heading.startsWith(u'(') && heading.endsWith(u')')) ||
                                     (heading.startsWith(u'{') && heading.endsWith(u'}'));
            if (left < 0 && headingless && previousRight >= 0) {
                left = previousRight;
                for (qsizetype j = first; j < texts.size() && SameLine(texts.at(j), texts.at(h)); ++j) {
                    const QRectF r = texts.at(j).item->rect;
                    if (texts.at(j).item->text.isEmpty() && r.left() >= previousRight - 1 && r.left() <= previousRight + 8) {
                        left = r.left();
                        right = r.right();
                        break;
                    }
                }
            }
            previousRight = right;
            lefts << left;
        }
        for (qsizetype i = h + 1; i < texts.size() && texts.at(i).page == texts.at(h).page; ++i) {
            if (!end.isEmpty() && texts.at(i).item->text.trimmed().startsWith(end))
                return; // the tables after it are others
            if (SameLine(texts.at(i), texts.at(i - 1)) || 2 * LineCount(texts, i) <= places)
                continue; // not a line's first text, or a grown line
            QStringList row;
            bool any = false;
            for (const double left : lefts) {
                QString cell;
                for (qsizetype j = i; j < texts.size() && SameLine(texts.at(j), texts.at(i)); ++j)
                    if (left >= 0 && qAbs(texts.at(j).item->rect.left() - left) <= 0.5) {
                        cell = Grown(texts, j);
                        any = true;
                    }
                row << cell;
            }
            if (any)
                take(i, row);
        }
    }
}

// Every line of a table, page by page: under each of `headings`, what the line prints there
// (grown lines and all; empty where it prints nothing). A line of the table fills more than half
// the places of the heading line. Where other tables follow, the text the table's total line opens
// with (`end`) closes its lines.
inline QVector<QStringList> RowsUnder(const QVector<Placed>& texts, const QStringList& headings,
                                      const QString& end = QString())
{
    QVector<QStringList> rows;
    EachRowUnder(texts, headings, end, [&rows](qsizetype, const QStringList& row) { rows << row; });
    return rows;
}

// A line of a table with the group headings it stands under: the innermost, and each by its level
// (empty before any).
struct GroupedRow
{
    QStringList cells;
    QString group;
    QStringList levels;
    bool standsForGroup = false; // a summary's line, keyed by its group (see WindowPrint::groupLines)
};

// The lines of a table as RowsUnder reads them, each with the report's group headings printed above
// it on its page or an earlier one, the headings matched to the report's group marks in order.
inline QVector<GroupedRow> GroupedRowsUnder(const reports::ReportDocument& document, const QVector<Placed>& texts,
                                            const QStringList& headings, const QString& end = QString())
{
    // The group headings in force at each text. The marks are the whole report's: those of the
    // bodies before these texts' (a subreport's) are passed over.
    const QVector<reports::ReportDocument::GroupMark>& marks = document.GroupMarks();
    QVector<QStringList> levelsAt(texts.size());
    QStringList levels;
    qsizetype next = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        qsizetype mark = next;
        while (mark < marks.size() && texts.at(i).item->text != marks.at(mark).label)
            ++mark;
        if (mark < marks.size() && texts.at(i).item->rect.width() > 300) {
            const int level = marks.at(mark).level;
            while (levels.size() <= level)
                levels << QString();
            levels[level] = marks.at(mark).label;
            levels = levels.mid(0, level + 1);
            next = mark + 1;
        }
        levelsAt[i] = levels;
    }
    QVector<GroupedRow> rows;
    EachRowUnder(texts, headings, end, [&rows, &levelsAt](qsizetype i, const QStringList& row) {
        rows.push_back({row, levelsAt.at(i).isEmpty() ? QString() : levelsAt.at(i).last(), levelsAt.at(i), false});
    });
    return rows;
}

// The same over the whole report.
inline QVector<QStringList> RowsUnder(const reports::ReportDocument& document, const QStringList& headings,
                                      const QString& end = QString())
{
    return RowsUnder(TextsInOrder(document), headings, end);
}

// The visits of a table, by what its column `keyHeading` reads on each line.
inline QStringList KeysOf(const reports::ReportDocument& document, const QString& keyHeading)
{
    const QVector<Placed> texts = TextsInOrder(document);
    QStringList keys;
    for (const Placed& t : texts) {
        for (const Placed& h : texts) {
            if (h.page == t.page && h.item->text == keyHeading && &h != &t &&
                qAbs(h.item->rect.left() - t.item->rect.left()) <= 0.5 &&
                qAbs(h.item->rect.width() - t.item->rect.width()) <= 0.5 && t.item->rect.top() > h.item->rect.top()) {
                keys << t.item->text.trimmed();
                break;
            }
        }
    }
    keys.removeAll(QString());
    return keys;
}

// The group heading a table's line stands under: the last of the report's group headings printed
// above the line whose `keyHeading` column reads `key`.
inline QString GroupOf(const reports::ReportDocument& document, const QString& keyHeading, const QString& key)
{
    QStringList labels;
    for (const reports::ReportDocument::GroupMark& mark : document.GroupMarks())
        labels << mark.label;
    const QVector<Placed> texts = TextsInOrder(document);
    QString group;
    for (const Placed& t : texts) {
        if (labels.contains(t.item->text) && t.item->rect.width() > 300)
            group = t.item->text;
        if (t.item->text.trimmed() == key && CellOf(document, keyHeading, key, keyHeading))
            return group;
    }
    return {};
}

} // namespace printed
