#pragma once

#include "reports/ReportDocument.h"

#include <QStringList>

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
