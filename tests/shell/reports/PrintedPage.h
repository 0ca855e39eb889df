#pragma once

#include "reports/ReportDocument.h"

#include <QRegularExpression>
#include <QStringList>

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
