/*
 * Renders a fixture report and checks the PDF written from it on two levels: the bytes themselves,
 * parsed here without any PDF library, and what the poppler tools read or paint from the file. A
 * test sets texts or adds a picture on the report first and then calls Render(), which fetches the
 * rows and lays out the pages from the report as it stands at that moment. WritePdfFile tells by
 * its result whether it wrote the document itself, while WritePdf has to leave a readable file or
 * throw. The checks that need poppler are skipped when its tools are not installed.
 */
#include "reports/PdfWriter.h"

#include "ReportFixture.h"
#include "ZipRead.h"
#include "db/DbError.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportPrint.h"
#include "support/Unrecorded.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A file that cannot be opened reads as empty bytes, which StructureFaults then reports as a
// missing header, end and startxref instead of stopping the test.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What is wrong with the file's structure: header, cross-reference table, trailer, stream lengths.
QStringList StructureFaults(const QByteArray& pdf)
{
    // Faults are gathered, not returned at the first one, so that one failed comparison with an
    // empty list shows all that was found.
    QStringList faults;
    if (!pdf.startsWith("%PDF-1.4\n"))
        faults << QStringLiteral("header");
    if (!pdf.endsWith("%%EOF\n"))
        faults << QStringLiteral("end");
    // The last "startxref" is the one that counts in a PDF. Its keyword and line end are 10 bytes,
    // so the number begins at startxref + 10; with no keyword, xref becomes -1 and is refused
    // below.
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    const qsizetype xref = startxref < 0 ? -1 : pdf.mid(startxref + 10).split('\n').value(0).toLongLong();
    if (xref <= 0 || !pdf.mid(xref).startsWith("xref\n0 ")) {
        // Everything after this is measured from the table's offset, so without a table there is
        // nothing more to check.
        faults << QStringLiteral("startxref");
        return faults;
    }
    // The first 40 bytes are enough for the two head lines, "xref" and "0 N", where N counts the
    // entries with the free entry 0 among them.
    const QList<QByteArray> head = pdf.mid(xref, 40).split('\n');
    const int count = head.value(1).split(' ').value(1).toInt();
    // The 2 stands for the two line ends, which split() took away. With "0 12" as the second line
    // the entries begin at xref + 4 + 4 + 2, that is xref + 10.
    const qsizetype entries = xref + head.value(0).size() + head.value(1).size() + 2;
    if (pdf.mid(entries, 20) != "0000000000 65535 f \n")
        faults << QStringLiteral("free entry");
    // Entry 0 is the free one checked above, so the objects run from 1 to count - 1.
    for (int i = 1; i < count; ++i) {
        // An entry is exactly 20 bytes: ten digits of offset, a blank, five digits of generation,
        // a blank, "n", a blank and a line end. This fixed size is what lets entry i be found at
        // entries + 20 * i.
        const QByteArray entry = pdf.mid(entries + 20 * i, 20);
        const qsizetype offset = entry.left(10).toLongLong();
        if (!entry.endsWith(" 00000 n \n") || !pdf.mid(offset).startsWith(QByteArray::number(i) + " 0 obj\n"))
            faults << QStringLiteral("object %1 not at its offset").arg(i);
    }
    // The trailer has to follow the last entry directly, so a wrong count in the table's head
    // shows here too.
    const qsizetype trailer = entries + 20 * count;
    if (!pdf.mid(trailer).startsWith("trailer\n<< /Size " + QByteArray::number(count) + " /Root 1 0 R "))
        faults << QStringLiteral("trailer");
    if (pdf.mid(trailer).indexOf("startxref") < 0)
        faults << QStringLiteral("startxref after the trailer");
    // The trailer names object 1 as the root, so object 1 has to be the catalog, and the catalog
    // points to the page tree in object 2.
    if (!pdf.contains("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>"))
        faults << QStringLiteral("catalog");
    // Latin-1 turns each byte into one character, so the positions of a match in the string are
    // also byte positions in the file. With UTF-8 the compressed or binary parts would shift them.
    static const QRegularExpression stream(QStringLiteral("/Length (\\d+) >>\\nstream\\n"));
    for (auto m = stream.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
        const auto found = m.next();
        // Skipping the stated length from the end of "stream\n" must land exactly on the 11 bytes
        // of "\nendstream\n"; a length that is off by one fails.
        if (pdf.mid(found.capturedEnd() + found.captured(1).toLongLong(), 11) != "\nendstream\n")
            faults << QStringLiteral("stream length at %1").arg(found.capturedStart());
    }
    return faults;
}

// Output of a poppler tool; null when the tool is not installed.
QString RunTool(const QString& tool, const QStringList& arguments)
{
    // Looking the tool up first keeps "not installed", a null string, apart from "ran and printed
    // nothing", which comes back as a blank.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess p;
    // The arguments go to the program as a list without a shell, so paths with blanks need no
    // quotes. The wait ends after 30 seconds, and only standard output is returned.
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()) + QStringLiteral(" "); // not null even if empty
}

// The words of each non-blank line of a page of `pdftotext -layout`.
QList<QStringList> LayoutWords(const QString& pdf, int page)
{
    // Pages count from 1 here, as poppler counts them; the same number as first and last page
    // limits the output to it, and "-" sends the text to standard output.
    const QString text = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"),
                                  QStringLiteral("-f"),
                                  QString::number(page),
                                  QStringLiteral("-l"),
                                  QString::number(page),
                                  pdf,
                                  QStringLiteral("-")});
    QList<QStringList> lines;
    for (const QString& line : text.split(u'\n')) {
        // simplified() closes up the runs of blanks with which -layout imitates the columns, and
        // takes off the form feed that ends a page. Only the words and their order are left to
        // compare.
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty())
            lines << words;
    }
    return lines;
}

// One word as pdftotext -bbox reports it: the box is in points and measured from the page's top
// left corner, so yMax is the lower edge.
struct Word
{
    QString text;
    double xMin, yMin, xMax, yMax;
};

// Every word of the file with its box, from `pdftotext -bbox`.
QList<Word> Words(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The groups are the four edges and then the text, while Word starts with its text; that is
    // why captured(5) comes first below.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        words << Word{w.captured(5),
                      w.captured(1).toDouble(),
                      w.captured(2).toDouble(),
                      w.captured(3).toDouble(),
                      w.captured(4).toDouble()};
    }
    return words;
}

// All three tools are asked for at once, so a machine with only some of them skips the tests
// instead of failing halfway.
bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The fixture report over 60 rows (two pages and the subreport's), a red picture in every page header.
class PdfWriterTest : public ::testing::Test
{
protected:
    // Declared before db, so it is constructed first and destroyed last and is in place for all
    // that db does.
    const Unrecorded unrecorded; // the report files and tables of the tests' own: no statement of the program's
    void SetUp() override
    {
        // Patient n is seen on day n of 2026 with amount n, and every third one is in ward A. The
        // date 1 January below therefore takes in all 60 rows.
        FillFixtureTable(db, 60);
        report = Report::Open(WriteFile(db.Folder(), QStringLiteral("Reports/Fixture.RPT"), FixtureReportJson()));
        report->SetText(1, QStringLiteral("SAN ROQUE GENERAL HOSPITAL"));
        // The braces belong to the address. They name no parameter, and the text has to come out
        // as written.
        report->SetText(2, QStringLiteral("12 Mabini St. {Quezon City}"));
        report->SetParameterValue(0, QDate(2026, 1, 1));
        report->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("C"));
    }

    // To be called before Render(). An ASSERT that fails in here leaves only this helper, not the
    // test that called it.
    void AddPicture()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        // One plain colour, so a pixel taken anywhere inside the picture has a known value.
        image.fill(Qt::red);
        const QString pic = QDir(db.Folder()).filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(image.save(pic));
        PictureObject& obj = report->AddPicture(2, pic, 0, 0);
        obj.left = 6000; // 300 points from the margin, clear of the page number
        obj.width = 1000;
        obj.height = 400; // 50 x 20 points
    }

    std::unique_ptr<ReportDocument> Render()
    {
        // Each call fetches the rows again and lays out a new document, so a SetText() made in
        // between shows in the next one.
        return std::make_unique<ReportDocument>(FetchReport(*report, db.Conn()));
    }

    QString PathOf(const char* name) const { return QDir(db.Folder()).filePath(QString::fromLatin1(name)); }

    TestDb db;
    std::shared_ptr<Report> report;
};

TEST_F(PdfWriterTest, FileIsWellFormedWithEveryPage)
{
    AddPicture();
    const auto document = Render();
    // With a single page, the check below that the picture is stored once for all pages would
    // prove nothing.
    ASSERT_GE(document->PageCount(), 2);
    const QString pdf = PathOf("out.pdf");
    ASSERT_TRUE(WritePdfFile(*document, pdf));
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_EQ(StructureFaults(bytes), QStringList());
    EXPECT_EQ(PdfPageCount(pdf), document->PageCount());
    // The closing " >>" belongs to the search: without it "/Count 2" would also be found in
    // "/Count 21".
    EXPECT_TRUE(bytes.contains("/Count " + QByteArray::number(document->PageCount()) + " >>"));
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595 842]")); // A4 portrait, in points
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1) << "the header's picture is stored once for all pages";

    // Written again over the old file: a whole new file, not the old one's tail.
    ASSERT_TRUE(WritePdfFile(*document, pdf));
    EXPECT_EQ(ReadAll(pdf).size(), bytes.size());
}

TEST_F(PdfWriterTest, TextSitsWhereThePrinterPathPutsIt)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts) not installed";
    const auto document = Render();
    const QString ours = PathOf("ours.pdf");
    ASSERT_TRUE(WritePdfFile(*document, ours));
    // The same document goes through Qt's own PDF printer and serves as the measure for the words
    // and their places.
    const QString painted = PathOf("painted.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(painted);
    document->Print(printer);

    const QList<QStringList> first = LayoutWords(ours, 1);
    // Guards the fixed positions read below, at(0), at(1) and last().
    ASSERT_GT(first.size(), 10);
    EXPECT_EQ(first.at(0), QStringLiteral("SAN ROQUE GENERAL HOSPITAL").split(u' '));
    EXPECT_EQ(first.at(1), QStringLiteral("12 Mabini St. {Quezon City}").split(u' '));
    EXPECT_TRUE(first.contains(QStringLiteral("PATIENT 0003 01/03/2026 3.00").split(u' ')));
    // Ward A holds patients 3, 6, ..., 60: 20 of them, and 3 x (1 + ... + 20) = 3 x 210 = 630.
    EXPECT_TRUE(first.contains(QStringLiteral("20 in ward A 630.00").split(u' ')));
    // Only the last four words are compared ("Page", "1", "of" and the total), since other text
    // may share the line to the left of the page number.
    EXPECT_EQ(first.last().mid(first.last().size() - 4),
              (QStringLiteral("Page 1 of ") + QString::number(document->PageCount())).split(u' '));
    for (int page = 1; page <= document->PageCount(); ++page)
        EXPECT_EQ(LayoutWords(ours, page), LayoutWords(painted, page)) << "page " << page;

    // Same left edge for left text, same right edge for right-aligned numbers, same baseline.
    const QList<Word> ourWords = Words(ours);
    const QList<Word> paintedWords = Words(painted);
    // The words are paired by position, so a differing count or text has to stop the test: one
    // word too many would shift all the pairs after it.
    ASSERT_EQ(ourWords.size(), paintedWords.size());
    for (int i = 0; i < ourWords.size(); ++i) {
        const Word& a = ourWords.at(i);
        const Word& b = paintedWords.at(i);
        ASSERT_EQ(a.text, b.text);
        EXPECT_NEAR(a.xMin, b.xMin, 0.1) << a.text.toStdString();
        EXPECT_NEAR(a.xMax, b.xMax, 0.1) << a.text.toStdString();
        EXPECT_NEAR(a.yMax, b.yMax, 0.1) << a.text.toStdString();
    }

    // Both faces the report uses, embedded as TrueType subsets.
    const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {ours}).split(u'\n').mid(2);
    int embedded = 0;
    for (const QString& line : fonts) {
        if (line.trimmed().isEmpty())
            continue;
        // The three "yes" stand in the columns emb, sub and uni: the font is embedded, it is a
        // subset, and it has a map back to Unicode, which reading the text out relies on.
        EXPECT_TRUE(line.contains(QStringLiteral("CID TrueType")) && line.contains(QStringLiteral("Identity-H")) &&
                    line.contains(QStringLiteral(" yes yes yes ")))
            << line.toStdString();
        ++embedded;
    }
    EXPECT_EQ(embedded, 2);
}

TEST_F(PdfWriterTest, PicturesAndRulesLandOnThePaper)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm) not installed";
    AddPicture();
    const auto document = Render();
    const QString pdf = PathOf("out.pdf");
    ASSERT_TRUE(WritePdfFile(*document, pdf));
    QRectF picture;
    QRectF rule;
    // PageAt counts from 0, pdftoppm from 1, so PageAt(1) and page 2 below are the same page.
    for (const ReportDocument::Item& item : document->PageAt(1).items) {
        if (item.kind == ReportDocument::Item::Picture)
            picture = item.rect;
        // Only the first rule is kept; later ones are passed over once rule is set.
        if (item.kind == ReportDocument::Item::Rule && rule.isNull())
            rule = item.rect;
    }
    ASSERT_FALSE(picture.isNull());
    ASSERT_FALSE(rule.isNull());
    // 288 dots per inch: 4 pixels a point.
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"),
             QStringLiteral("288"),
             QStringLiteral("-f"),
             QStringLiteral("2"),
             QStringLiteral("-l"),
             QStringLiteral("2"),
             QStringLiteral("-png"),
             pdf,
             PathOf("page")});
    // pdftoppm adds the page number to the name it is given, padded to the digits of the page
    // count, so this is "page-2" for a report of fewer than ten pages.
    const QImage page(PathOf("page-2.png"));
    ASSERT_FALSE(page.isNull());
    // Takes points from the page's top left corner, as the items' rectangles are, and gives the
    // pixel there: 288 / 72 = 4 pixels a point.
    const auto at = [&](double x, double y) { return page.pixelColor(qRound(x * 4), qRound(y * 4)); };
    EXPECT_EQ(at(picture.center().x(), picture.center().y()), QColor(Qt::red));
    EXPECT_EQ(at(picture.left() + 1, picture.top() + 1), QColor(Qt::red));
    EXPECT_EQ(at(picture.right() - 1, picture.bottom() - 1), QColor(Qt::red));
    // The samples just outside the picture show that it is not drawn too large. Those inside its
    // corners, one point or 4 pixels from the edge, show that it fills its box and stay clear of
    // blended edge pixels.
    EXPECT_EQ(at(picture.left() - 2, picture.center().y()), QColor(Qt::white));
    EXPECT_EQ(at(picture.center().x(), picture.bottom() + 2), QColor(Qt::white));
    // A thin line can be blended with the white around it, so the rule only has to be dark, while
    // two points above it the paper has to be pure white.
    EXPECT_LT(at(rule.center().x(), rule.center().y()).lightness(), 100);
    EXPECT_EQ(at(rule.center().x(), rule.center().y() - 2).lightness(), 255);
}

// Which texts the writer draws itself and which it leaves to the painter, whose font fallback
// finds a font for a character the report's font lacks.
TEST_F(PdfWriterTest, TextTheFontCannotShowGoesThroughThePainter)
{
    struct Case
    {
        QString text;
        // What WritePdfFile has to return: true when it can draw the text itself, false when the
        // page needs the painter.
        bool ownWriter;
    };
    const Case cases[] = {
        {QStringLiteral("Ma\u00f1alac, Jos\u00e9 \u00c1ngel"), true},
        {QStringLiteral("Tab\tstop"), true}, // a space the font has no glyph for shows as nothing
        {QStringLiteral("Smile \U0001F600"), true},
        {QStringLiteral("Ward \u4e2d"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        report->SetText(2, c.text);
        const auto document = Render();
        const QString pdf = PathOf("case.pdf");
        EXPECT_EQ(WritePdfFile(*document, pdf), c.ownWriter);
        // WritePdf has to leave a file with all its pages in both cases, whichever of the two ways
        // draws it.
        WritePdf(*document, pdf);
        EXPECT_EQ(PdfPageCount(pdf), document->PageCount());
        if (c.ownWriter && HavePoppler()) {
            // The text is split at each blank or tab, so "Tab\tstop" is looked for as the two
            // words "Tab" and "stop" on one line.
            EXPECT_TRUE(LayoutWords(pdf, 1).contains(c.text.split(QRegularExpression(QStringLiteral("\\s")))));
        }
    }
}

// Glyph numbers go into the page as two bytes each; bytes that are a string's brackets, its
// escape or a line end must still read back as the letters they stand for.
TEST_F(PdfWriterTest, EveryLatinLetterReadsBack)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext) not installed";
    QString letters;
    // Left out are the control characters from 0x7F to 0x9F, the no-break space 0xA0 and the soft
    // hyphen 0xAD, which do not read back as visible letters. 94 + 94 = 188 characters remain.
    for (char16_t c = 0x21; c <= 0xFF; ++c) {
        if (c < 0x7F || (c > 0xA0 && c != 0xAD))
            letters += QChar(c);
    }
    // The second header line is in the normal font: the test is only as strong as its numbering.
    const QRawFont raw = QRawFont::fromFont(Render()->Fonts().at(2));
    int escaped = 0;
    for (const quint32 glyph : raw.glyphIndexesForString(letters)) {
        // A glyph number is split as the page holds it, high byte first. Glyph 40, for one, gives
        // the bytes 0 and 40, and 40 is "(".
        for (const quint32 byte : {glyph >> 8, glyph & 0xFF})
            escaped += byte == '(' || byte == ')' || byte == '\\' || byte == '\r' || byte == '\n';
    }
    // If no glyph number of this font held such a byte, the test would pass without an escape
    // having been written.
    EXPECT_GT(escaped, 0);

    // 188 characters make four pieces of 40 and one of 28, each short enough for one header line.
    for (qsizetype at = 0; at < letters.size(); at += 40) {
        const QString chunk = letters.mid(at, 40);
        SCOPED_TRACE(chunk.toStdString());
        report->SetText(2, chunk);
        const auto document = Render();
        const QString pdf = PathOf("letters.pdf");
        ASSERT_TRUE(WritePdfFile(*document, pdf));
        // An escape makes a stream longer, so this also shows that the stated lengths count the
        // bytes as written.
        EXPECT_EQ(StructureFaults(ReadAll(pdf)), QStringList());
        const QString text = RunTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(chunk)) << text.left(300).toStdString();
    }
}

TEST_F(PdfWriterTest, WriteFailureIsReported)
{
    const auto document = Render();
    // Gives the message of what WritePdf throws. The fixed text for no error makes a failure that
    // went unreported show up as a readable difference.
    const auto error = [&](const QString& path) {
        try {
            WritePdf(*document, path);
        } catch (const std::exception& e) {
            return db::DescriptionOf(e);
        }
        return QStringLiteral("(no error)");
    };
    EXPECT_EQ(error(QStringLiteral("/nonexistent/folder/x.pdf")),
              QStringLiteral("The report could not be written to /nonexistent/folder/x.pdf."));
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) { // every write fails: disk full
        EXPECT_EQ(error(QStringLiteral("/dev/full")), QStringLiteral("The report could not be written to /dev/full."));
        // The failed write must not have removed its target, which here is a device and no
        // half-written file.
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/dev/full")));
    }
}

} // namespace
