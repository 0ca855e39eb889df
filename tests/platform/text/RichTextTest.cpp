/*
 * Checks how stored text, plain or RTF, is turned into plain text and HTML. One table of inputs
 * goes through both ReadRichText and RichTextPlain, which must agree on the plain text, damaged
 * input included; a separate test pins the HTML.
 */
#include "text/RichText.h"

#include <gtest/gtest.h>

namespace {

TEST(RichText, ReadsWhatStoredInterpretationsUse)
{
    const struct
    {
        const char* name;
        QString stored;
        QString plain;
    } cases[] = {
        {"plain text stays", QStringLiteral("No rich text's here.\r\nSecond line."),
         QStringLiteral("No rich text's here.\nSecond line.")},
        {"paragraphs and tabs", QStringLiteral("{\\rtf1\\ansi First\\par Second\\line Third\\tab end\\par}"),
         QStringLiteral("First\nSecond\nThird\tend")},
        {"tables skipped",
         QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                        "{\\*\\generator Riched20;}\\f0\\fs20 Text}"),
         QStringLiteral("Text")},
        {"escapes and hex", QStringLiteral("{\\rtf1 a\\{b\\}c\\\\d caf\\'e9 \\'93q\\'94}"),
         QStringLiteral("a{b}c\\d caf\u00e9 \u201cq\u201d")},
        {"unicode with its stand-in", QStringLiteral("{\\rtf1\\uc1 x\\u8364?y}"), QStringLiteral("x\u20acy")},
        {"quotes by name", QStringLiteral("{\\rtf1 Patient\\rquote s film}"), QStringLiteral("Patient's film")},
        {"damaged: unclosed groups", QStringLiteral("{\\rtf1 {\\b open text"), QStringLiteral("open text")},
        {"damaged: never leaves its table", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;} lost words"),
         QStringLiteral("Arial; lost words")},
        {"damaged: cut escape", QStringLiteral("{\\rtf1 end\\'"), QStringLiteral("end")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::ReadRichText(c.stored).plain, c.plain) << c.name;
        // A list's plain text without the html reads the same.
        EXPECT_EQ(text::RichTextPlain(c.stored), c.plain) << c.name;
    }
}

TEST(RichText, KeepsBoldItalicAndUnderlineNested)
{
    // The first blank after \b0 ends the control word; only the second is text, hence " italic".
    const QString html =
        text::ReadRichText(QStringLiteral("{\\rtf1 \\b bold \\i both\\b0  italic\\i0  \\ul under\\ulnone  <x>}")).html;
    // Bold ends while italic is still on, so </i> comes before </b> and <i> is opened again to
    // keep the tags nested.
    EXPECT_EQ(html, QStringLiteral("<b>bold <i>both</i></b><i> italic</i> <u>under</u> &lt;x&gt;"));
}

} // namespace
