#pragma once

#include <QString>

// Stored interpretations are rich text (RTF) as the departments' editors save them. This reads
// what they use: paragraphs and line breaks, tabs, bold, italic and underline, escaped and
// hexadecimal (code page 1252) characters and \u characters; font, colour and style tables and
// other destinations are skipped. Text that is not rich text is taken as plain text, and damaged
// rich text gives what could be read: nothing here raises.
namespace text {

struct RichTextContent
{
    QString plain; // the text without its formatting, paragraphs as "\n"
    QString html;  // the same with bold, italic and underline, for a rich-text box
};

RichTextContent ReadRichText(const QString& stored);
// Its plain text alone, as ReadRichText gives it, without the html (a list of many rows).
QString RichTextPlain(const QString& stored);

// True when the text starts as rich text does ("{\rtf").
bool IsRichText(const QString& stored);

} // namespace text
