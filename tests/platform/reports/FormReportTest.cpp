#include "ReportFixture.h"
#include "ZipRead.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "reports/PdfWriter.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportExport.h"
#include "reports/ReportPainting.h"
#include "reports/ReportPrint.h"
#include "support/Unrecorded.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace reports;

namespace {

constexpr double kMargin = 28.35; // the page margin, points
// The sexes repeat every four rows with two women in each four, so 24 rows give 12 women and 12
// men. The counts of 12 and the name "PATIENT 24" in the tests below depend on this number.
constexpr int kRows = 24;

// A slip per patient: a boxed detail with fields placed in twips, a line only for women, one for
// a note when the program gives one, and a page header and footer of the form's own.
const char* FormJson()
{
    // Places and sizes are in twips, 20 to a point, so a left of 1440 is 72 points. The tests
    // replace pieces of this text byte for byte, and a replacement that finds no match changes
    // nothing and reports nothing. Keep blanks and key order when editing, or change the tests'
    // search strings too.
    return R"({
    "title": "PATIENT SLIPS",
    "parameters": [{"name": "Ward", "type": "text"}, {"name": "Note", "type": "text", "default": ""}],
    "source": {"procedure": "STATION..sp_Test_FormPatients", "arguments": ["Ward"]},
    "groups": [{"field": "Ward", "header": "Ward {value}"}],
    "sections": [
        {"kind": "reportHeader", "height": 720,
         "fields": [{"text": "{Text1}", "left": 0, "top": 0, "width": 7200, "height": 360, "size": 14, "bold": true, "align": "center"}]},
        {"kind": "pageHeader", "height": 360,
         "fields": [{"text": "SLIPS OF WARD {Ward}", "left": 0, "top": 0, "width": 5000, "height": 300, "bold": true}],
         "boxes": [{"shape": "line", "left": 0, "top": 340, "width": 10000, "height": 0}]},
        {"kind": "groupHeader", "group": "Ward", "height": 300,
         "fields": [{"field": "Ward", "left": 0, "top": 0, "width": 1440, "height": 240}]},
        {"kind": "detail", "height": 1440,
         "fields": [
            {"field": "Amount", "format": "money", "left": 5000, "top": 0, "width": 1440, "height": 240},
            {"field": "Name", "left": 1440, "top": 720, "width": 2880, "height": 240, "size": 10, "bold": true},
            {"text": "Remarks: {Remarks}", "left": 0, "top": 1000, "width": 2880, "height": 240, "canGrow": true}
         ],
         "boxes": [{"left": 0, "top": 0, "width": 7200, "height": 1440, "thickness": 20}]},
        {"kind": "detail", "height": 300, "when": {"field": "Sex", "equals": "F"},
         "fields": [{"text": "FEMALE PATIENT", "left": 0, "top": 0, "width": 2880, "height": 240}]},
        {"kind": "detail", "height": 300, "when": {"parameter": "Note", "empty": false},
         "fields": [{"parameter": "Note", "left": 0, "top": 0, "width": 2880, "height": 240}]},
        {"kind": "pageFooter", "height": 300,
         "fields": [{"text": "Page {Page} of {Pages}", "left": 0, "top": 0, "width": 3000, "height": 240, "align": "right"}]}
    ]
})";
}

// At 10 or so words to wrap in a box 2880 twips (144 points) wide, this takes several lines.
const QString kLongRemarks =
    QStringLiteral("ALLERGIC TO PENICILLIN AND SULFA DRUGS; WATCH FOR RASH AND BREATHING TROUBLE AFTER EACH DOSE");
const QString kLongName = QStringLiteral("PATIENT 07 WITH A NAME FAR TOO LONG FOR ITS BOX OF TWO INCHES");

// The procedure stand-in the form reads: the ward's patients, built here. Women are "F" or "f "
// (the server ignores case and trailing blanks); patient 3 has long remarks, every fifth blank ones.
QStringList g_procArgs;

db::Recordset FormPatients(db::Connection&, db::ProcCall& call)
{
    // Holds the arguments of the latest call alone, so a test can see what its own fetch passed
    // in.
    g_procArgs.clear();
    for (const QVariant& a : call.args)
        g_procArgs << a.toString();
    const QStringList sexes{QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("f "), QStringLiteral("M")};
    QVector<QVariantList> rows;
    for (int i = 1; i <= kRows; ++i) {
        // Row 3 has the long text, rows 5, 10, 15 and 20 have blanks, and the others have null, so
        // conditions on emptiness meet both kinds.
        const QVariant remarks = i == 3       ? QVariant(kLongRemarks)
                                 : i % 5 == 0 ? QVariant(QStringLiteral("   "))
                                              : QVariant();
        // The ward column repeats the argument, which puts all rows into one group. Amounts are
        // the row number times 10.5, so each is different and can identify its slip: 10.50 for
        // patient 1, 73.50 for patient 7.
        rows.push_back({call.Text(0),
                        i == 7 ? kLongName : QStringLiteral("PATIENT %1").arg(i, 2, 10, QChar(u'0')),
                        sexes.at((i - 1) % 4),
                        i * 10.5,
                        remarks});
    }
    return db::Recordset({QStringLiteral("Ward"),
                          QStringLiteral("Name"),
                          QStringLiteral("Sex"),
                          QStringLiteral("Amount"),
                          QStringLiteral("Remarks")},
                         std::move(rows));
}

// The texts a page hands to its painters, page numbers filled in.
class TextRecorder : public PageVisitor
{
public:
    void Text(const QRectF&, int, const QString& text, int) override { texts << text; }
    void Rule(const QRectF&) override {}
    void Picture(const QRectF&, const QImage&) override {}
    QStringList texts;
};

// Sets up the procedure and turns a definition into a laid-out document. The fixture keeps the
// opened report in `report` because the document reads from it; another Render replaces that
// report, so finish with one document before making the next.
class FormReport : public ::testing::Test
{
protected:
    const Unrecorded unrecorded; // the report files and tables of the tests' own: no statement of the program's
    void SetUp() override
    {
        // Registered before any test body runs, since fetching the report looks the procedure up
        // by this name.
        db::RegisterProcedure(QStringLiteral("STATION..sp_Test_FormPatients"), FormPatients, 1);
        file = WriteFile(db.Folder(), QStringLiteral("Reports/Slips.RPT"), FormJson());
    }

    std::unique_ptr<ReportDocument> Render(const QByteArray& json = FormJson(), const QString& note = QString())
    {
        const QString path = WriteFile(db.Folder(), QStringLiteral("Reports/Slips.RPT"), json);
        report = Report::Open(path); // the document's data points into its definition
        // Fills the {Text1} of the report header.
        report->SetText(1, QStringLiteral("SAN ROQUE GENERAL HOSPITAL"));
        // Parameters go by their position in the definition: 0 is Ward, 1 is Note.
        report->SetParameterValue(0, QStringLiteral("B"));
        // A null note leaves the parameter at its default of ""; a test passes text to make the
        // note's section appear.
        if (!note.isNull())
            report->SetParameterValue(1, note);
        return std::make_unique<ReportDocument>(FetchReport(*report, db.Conn()));
    }

    // Finds text items on all pages whose whole text matches, so a wrapped or cut text is not
    // found under its full wording. The pointers lead into `doc` and are good only as long as it
    // lives.
    static QVector<const ReportDocument::Item*> Items(const ReportDocument& doc, const QString& text)
    {
        QVector<const ReportDocument::Item*> found;
        for (int p = 0; p < doc.PageCount(); ++p) {
            for (const ReportDocument::Item& item : doc.PageAt(p).items) {
                if (item.kind == ReportDocument::Item::Text && item.text == text)
                    found.push_back(&item);
            }
        }
        return found;
    }

    TestDb db;
    QString file;
    std::shared_ptr<Report> report;
};

TEST_F(FormReport, FieldsAndBoxesSitAtTheirTwips)
{
    const auto doc = Render();
    ASSERT_EQ(g_procArgs, QStringList{QStringLiteral("B")}); // the parameter reached the procedure

    // Each slip's box: its top rule is 7200 twips (360 points) wide and 20 twips high.
    QVector<double> boxTops;
    // The width, height and left edge together pick out the horizontal rules of the slip boxes:
    // 7200 / 20 = 360 and 20 / 20 = 1. The page header's line is 500 points wide and drops out.
    for (const ReportDocument::Item& item : doc->PageAt(0).items) {
        if (item.kind == ReportDocument::Item::Rule && qFuzzyCompare(item.rect.width(), 360.0) &&
            qFuzzyCompare(item.rect.height(), 1.0) && qFuzzyCompare(item.rect.left(), kMargin))
            boxTops.push_back(item.rect.top());
    }
    ASSERT_GE(boxTops.size(), 4); // top and bottom rules of two slips at least

    const auto name = Items(*doc, QStringLiteral("PATIENT 01"));
    ASSERT_EQ(name.size(), 1);
    EXPECT_NEAR(name.first()->rect.left(), kMargin + 1440 / 20.0, 1e-9);
    // The field's top counts from its section's top, where the box also starts, so the name lies
    // 36 points below the first rule.
    EXPECT_NEAR(name.first()->rect.top(), boxTops.first() + 720 / 20.0, 1e-9);
    EXPECT_NEAR(name.first()->rect.width(), 2880 / 20.0, 1e-9);
    // An item stores an index into the document's list of fonts, not a font.
    const QFont& font = doc->Fonts().at(name.first()->font);
    EXPECT_EQ(font.pointSizeF(), 10);
    EXPECT_TRUE(font.bold());
    // Patient 1's amount, 1 * 10.5, in the money format with two decimals.
    const auto amount = Items(*doc, QStringLiteral("10.50"));
    ASSERT_EQ(amount.size(), 1);
    EXPECT_NEAR(amount.first()->rect.left(), kMargin + 5000 / 20.0, 1e-9);
    EXPECT_EQ(amount.first()->align & Qt::AlignRight, Qt::AlignRight); // money aligns right
}

TEST_F(FormReport, LongTextIsCutOrGrowsTheSection)
{
    const auto doc = Render();
    // The name has no room to grow: cut at its box, without dots.
    EXPECT_TRUE(Items(*doc, kLongName).isEmpty());
    int cut = 0;
    for (int p = 0; p < doc->PageCount(); ++p) {
        for (const ReportDocument::Item& item : doc->PageAt(p).items) {
            // The second condition requires the printed text to be an unchanged beginning of the
            // name.
            if (item.text.startsWith(QStringLiteral("PATIENT 07 WITH")) && kLongName.startsWith(item.text)) {
                ++cut;
                // U+2026 is the single-character ellipsis.
                EXPECT_FALSE(item.text.endsWith(QChar(0x2026)));
            }
        }
    }
    EXPECT_EQ(cut, 1);

    // The remarks wrap onto lines one below the other...
    const QString full = QStringLiteral("Remarks: ") + kLongRemarks;
    QStringList lines;
    double lastTop = -1;
    const QVector<ReportDocument::Item>& items = doc->PageAt(0).items;
    for (const ReportDocument::Item& item : items) {
        // Skips ahead to patient 3, the one slip whose remarks start with this word.
        if (lines.isEmpty() && !item.text.startsWith(QStringLiteral("Remarks: ALLERGIC")))
            continue;
        // The first line carries the "Remarks: " label and is not part of kLongRemarks, so it is
        // let in by the empty list. After it, the first item that is no text or no piece of the
        // remarks ends the run.
        if (!lines.isEmpty() && (item.kind != ReportDocument::Item::Text || !kLongRemarks.contains(item.text)))
            break;
        EXPECT_GT(item.rect.top(), lastTop);
        lastTop = item.rect.top();
        lines << item.text;
    }
    ASSERT_GE(lines.size(), 3);
    // Wrapping drops the blank at each break, so joining with one blank must give the text back
    // with no word lost or doubled.
    EXPECT_EQ(lines.join(u' '), full);

    // ...and their slip grows: patient 4 starts further below patient 3 than 2 below 1.
    const auto top = [&](const char* name) {
        for (const ReportDocument::Item& item : items) {
            if (item.text == QLatin1String(name))
                return item.rect.top();
        }
        // Patient not on the first page; the assertion on patient 4 below catches this before the
        // distances are compared.
        return -1.0;
    };
    ASSERT_GT(top("PATIENT 04"), 0) << "the first four slips are on the first page";
    // Patients 1 and 3 are both women, so both distances include the extra FEMALE PATIENT line.
    // What remains is the growth of the remarks, which must exceed 5 points.
    EXPECT_GT(top("PATIENT 04") - top("PATIENT 03"), top("PATIENT 02") - top("PATIENT 01") + 5);
}

// A growing field pushes down the fields below it and stretches the box around it; a field beside
// it stays where it is.
TEST_F(FormReport, AGrowingFieldPushesDownWhatLiesBelowIt)
{
    QByteArray json = FormJson();
    // Lets the name grow. This ending occurs just once in the definition, on the Name field.
    json.replace(R"("size": 10, "bold": true})", R"("size": 10, "bold": true, "canGrow": true})");
    const auto doc = Render(json);
    // The measured places of one slip; -1 marks a part that was not found.
    struct Slip
    {
        double boxTop = -1;
        double boxBottom = -1;
        double amount = -1;
        double name = -1;
        double nameEnd = -1;
        double remarks = -1;
        QStringList nameLines;
    };
    // Slip `n`: its box's top and bottom rules, its amount, its name's lines and its remarks.
    const auto slip = [&](int n) {
        Slip s;
        for (int p = 0; p < doc->PageCount(); ++p) {
            const QVector<ReportDocument::Item>& items = doc->PageAt(p).items;
            for (int i = 0; i < items.size(); ++i) {
                // The amount identifies the slip because the name may be split over lines: 63.00
                // is patient 6, 73.50 patient 7.
                if (items.at(i).text != FormatValue(QVariant(n * 10.5), CellFormat::Money, 2))
                    continue;
                QVector<double> rules;
                // The box's rules come right before the slip's texts in the item list, so walking
                // back to the first other item finds them. The width leaves out the box's sides,
                // and prepending restores the order, top before bottom.
                for (int b = i - 1; b >= 0 && items.at(b).kind == ReportDocument::Item::Rule; --b)
                    if (qFuzzyCompare(items.at(b).rect.width(), 360.0))
                        rules.prepend(items.at(b).rect.top());
                if (rules.size() == 2) {
                    s.boxTop = rules.first();
                    s.boxBottom = rules.last();
                }
                s.amount = items.at(i).rect.top();
                // The texts after the amount are the name's lines up to the remarks, in the order
                // of the fields in the definition.
                for (int t = i + 1; t < items.size() && items.at(t).kind == ReportDocument::Item::Text; ++t) {
                    if (items.at(t).text.startsWith(u"Remarks")) {
                        s.remarks = items.at(t).rect.top();
                        break;
                    }
                    // The top is taken from the first line and the bottom from the last, so
                    // together they span the whole name.
                    if (s.name < 0)
                        s.name = items.at(t).rect.top();
                    s.nameEnd = items.at(t).rect.bottom();
                    s.nameLines << items.at(t).text;
                }
                return s;
            }
        }
        return s;
    };
    // Patients 6 and 7 both have null remarks and differ inside the box mainly in the length of
    // the name, so patient 6 serves as the measure.
    const Slip plain = slip(6);
    const Slip grown = slip(7);
    ASSERT_GE(grown.nameLines.size(), 2);
    EXPECT_EQ(grown.nameLines.join(u' '), kLongName);
    EXPECT_EQ(plain.nameLines.size(), 1);
    // The amount beside the name's top stays; the remarks below move down by the extra lines.
    EXPECT_NEAR(grown.amount - grown.boxTop, plain.amount - plain.boxTop, 0.01);
    EXPECT_NEAR(grown.name - grown.boxTop, plain.name - plain.boxTop, 0.01);
    // Remarks must begin below the last name line, with no overlap.
    EXPECT_GE(grown.remarks, grown.nameEnd);
    EXPECT_GT(grown.remarks - grown.boxTop, plain.remarks - plain.boxTop + 5);
    // The box holds it all and is as much taller.
    EXPECT_GT(grown.boxBottom, grown.remarks);
    // Both sides measure extra height, once at the box's bottom and once at the remarks: the box
    // grows by as much as the remarks move.
    EXPECT_NEAR((grown.boxBottom - grown.boxTop) - (plain.boxBottom - plain.boxTop),
                (grown.remarks - grown.boxTop) - (plain.remarks - plain.boxTop),
                0.01);
}

TEST_F(FormReport, PageHeaderAndFooterOnEveryPageWithNumbers)
{
    const auto doc = Render();
    // At least three pages give a first, a middle and a last one to check.
    ASSERT_GE(doc->PageCount(), 3);
    const QString pages = QString::number(doc->PageCount());
    const auto title = Items(*doc, QStringLiteral("SAN ROQUE GENERAL HOSPITAL"));
    ASSERT_EQ(title.size(), 1); // report header: first page only

    const QSizeF paper = doc->PageLayout().fullRectPoints().size();
    for (int p = 0; p < doc->PageCount(); ++p) {
        double headerTop = -1;
        double footerTop = -1;
        for (const ReportDocument::Item& item : doc->PageAt(p).items) {
            if (item.text == QStringLiteral("SLIPS OF WARD B"))
                headerTop = item.rect.top();
            // The laid-out item still holds the placeholders; `pageNumbers` marks it, and the
            // numbers are filled in when the page is visited.
            if (item.text == QStringLiteral("Page {Page} of {Pages}")) {
                footerTop = item.rect.top();
                EXPECT_TRUE(item.pageNumbers);
            }
        }
        EXPECT_GE(headerTop, kMargin) << "page " << p;
        // The footer section is 300 twips or 15 points high and ends at the bottom margin.
        EXPECT_NEAR(footerTop, paper.height() - kMargin - 15, 1e-6) << "page " << p;
        if (p == 0) // the report header stands above the page header on the first page
            EXPECT_LT(title.first()->rect.top(), headerTop);
        else
            EXPECT_NEAR(headerTop, kMargin, 1e-9);

        TextRecorder recorder;
        doc->VisitPage(p, recorder);
        // Pages count from 0 in the code and from 1 in print.
        const QString footer = QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages);
        EXPECT_EQ(recorder.texts.count(footer), 1) << "the form's footer replaces the engine's own";
        EXPECT_FALSE(recorder.texts.contains(doc->Data().main.values.value(QStringLiteral("printdate"))));
    }
    // All rows carry ward B, so there is one group and one mark for it.
    ASSERT_EQ(doc->GroupMarks().size(), 1);
    EXPECT_EQ(doc->GroupMarks().first().label, QStringLiteral("Ward B"));
}

// One condition to try in place of the form's own. `name` becomes part of the test's name, so it
// may hold only letters and digits.
struct ConditionCase
{
    const char* name;
    const char* when;
    int shown; // slips that show the conditional line
};

// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes;
// it must stay in the namespace of ConditionCase.
void PrintTo(const ConditionCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormCondition : public FormReport, public ::testing::WithParamInterface<ConditionCase>
{
};

TEST_P(FormCondition, ShowsTheSectionOnlyWhereItHolds)
{
    QByteArray json = FormJson();
    // The section keeps its text "FEMALE PATIENT" under every condition, so counting that text
    // counts the slips where the condition held.
    json.replace(R"({"field": "Sex", "equals": "F"})", GetParam().when);
    const auto doc = Render(json);
    EXPECT_EQ(Items(*doc, QStringLiteral("FEMALE PATIENT")).size(), GetParam().shown);
}

// The expected counts follow from the 24 rows. Remarks count as empty for null and for blanks
// alike, which leaves out patient 3 only: 24 - 1 = 23. Comparisons ignore case in values ("b"
// matches ward B) and in column names ("sex" finds Sex).
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FormCondition,
    ::testing::Values(ConditionCase{"FieldEqualsIgnoringCaseAndBlanks", R"({"field": "Sex", "equals": "F"})", 12},
                      ConditionCase{"FieldNotEquals", R"({"field": "sex", "notEquals": "f"})", 12},
                      ConditionCase{"FieldEmptyCountsBlanks", R"({"field": "Remarks", "empty": true})", kRows - 1},
                      ConditionCase{"FieldNotEmpty", R"({"field": "Remarks", "empty": false})", 1},
                      ConditionCase{"ParameterEquals", R"({"parameter": "Ward", "equals": "b"})", kRows},
                      ConditionCase{"ParameterNotEquals", R"({"parameter": "Ward", "notEquals": "B"})", 0},
                      ConditionCase{"ParameterDefaultIsEmpty", R"({"parameter": "Note", "empty": true})", kRows}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormReport, ParameterGivenShowsItsSection)
{
    // Without a note the parameter stays "", so the condition fails on each slip.
    EXPECT_TRUE(Items(*Render(), QStringLiteral("CHECK ID")).isEmpty());
    // A condition on a parameter does not depend on the row, so the note appears once for each of
    // the 24 patients.
    EXPECT_EQ(Items(*Render(FormJson(), QStringLiteral("CHECK ID")), QStringLiteral("CHECK ID")).size(), kRows);
}

TEST_F(FormReport, FaultsNameTheFile)
{
    struct Case
    {
        QByteArray from;
        QByteArray to;
        QString fault;
    };
    // Each case spoils one name in the definition: a field's column, a placeholder, a condition's
    // column, the procedure. For the last one just the start of the message is compared.
    const Case cases[] = {
        {R"("field": "Name", "left")", R"("field": "Nmae", "left")", QStringLiteral("column \"Nmae\" does not exist")},
        {"Remarks: {Remarks}", "Remarks: {Remraks}", QStringLiteral("{Remraks} is no column, parameter or value")},
        {R"("field": "Sex", "equals")",
         R"("field": "Gender", "equals")",
         QStringLiteral("condition's column \"Gender\"")},
        {"sp_Test_FormPatients", "sp_Test_NoSuchProcedure", QStringLiteral("the data source failed: ")},
    };
    for (const Case& c : cases) {
        QByteArray json = FormJson();
        json.replace(c.from, c.to);
        QString message;
        // If Render does not throw, `message` stays empty and both checks below fail.
        try {
            Render(json);
        } catch (const ReportError& e) {
            message = db::DescriptionOf(e);
        }
        // The message names the file without its folder.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Report file Slips.RPT: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.fault)) << message.toStdString();
    }
}

TEST_F(FormReport, ExportsShowWhatThePagesShow)
{
    // The note is given so that its conditional section also reaches the exports.
    const auto doc = Render(FormJson(), QStringLiteral("CHECK ID"));

    const QString xlsx = QDir(db.Folder()).filePath(QStringLiteral("slips.xlsx"));
    // The spreadsheet and the RTF are made from the report's data and not from the laid-out pages,
    // so the page header and footer are expected with the numbers "Page 1 of 1".
    ExportXlsx(doc->Data(), xlsx);
    // An xlsx file is a zip archive, and its cell texts are looked for in the shared strings
    // entry.
    const QByteArray strings = ReadZipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"SAN ROQUE GENERAL HOSPITAL",
                             "SLIPS OF WARD B",
                             "PATIENT 24",
                             "FEMALE PATIENT",
                             "CHECK ID",
                             "Page 1 of 1",
                             "10.50"})
        EXPECT_TRUE(strings.contains(text)) << text;
    // The search minds case, so the page header's "SLIPS OF WARD B" does not match; only the
    // group's label "Ward {value}" would.
    EXPECT_FALSE(strings.contains("Ward B")); // a form's groups show only in its own sections

    const QString rtf = QDir(db.Folder()).filePath(QStringLiteral("slips.rtf"));
    ExportRtf(doc->Data(), rtf);
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // RTF gives cell edges in twips and font sizes in half points: the name's box ends at 1440 +
    // 2880 = 4320, and 10 points become \fs20.
    EXPECT_TRUE(text.startsWith("{\\rtf1"));
    // The name's line: a blank cell to its left edge, then the name's own cell, bold at 10 points.
    EXPECT_TRUE(
        text.contains("\\cellx1440\\cellx4320\n\\pard\\intbl\\cell \\pard\\intbl\\ql\\fs20\\b PATIENT 01\\b0\\cell"));
    EXPECT_EQ(text.count("FEMALE PATIENT"), 12);
    EXPECT_TRUE(text.contains("Page 1 of 1"));

    const QString pdf = QDir(db.Folder()).filePath(QStringLiteral("slips.pdf"));
    // The PDF is written from the document itself, so its page count must equal the laid-out one.
    WritePdf(*doc, pdf);
    EXPECT_EQ(PdfPageCount(pdf), doc->PageCount());
}

TEST_F(FormReport, FormWithoutSourceShowsItsDetailOnce)
{
    const QByteArray json = R"({
        "parameters": [{"name": "Name", "type": "text"}],
        "sections": [{"kind": "detail", "height": 720,
                      "fields": [{"text": "CERTIFICATE FOR {Name}", "left": 0, "top": 0, "width": 7200, "height": 300}]}]
    })";
    // This form has its own file name, so the slips' definition stays untouched.
    const QString path = WriteFile(db.Folder(), QStringLiteral("Reports/Certificate.RPT"), json);
    report = Report::Open(path);
    report->SetParameterValue(0, QStringLiteral("DELA CRUZ, JUAN"));
    const ReportDocument doc(FetchReport(*report, db.Conn()));
    // With no source there are no rows, yet the detail is printed a single time with the parameter
    // filled in.
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(Items(doc, QStringLiteral("CERTIFICATE FOR DELA CRUZ, JUAN")).size(), 1);
}


// Texts stored as rich text by the departments' editors: a result in a growing field, the same
// in a field's pattern, in a table's column and in a parameter, each printed as its text.
db::Recordset RichResults(db::Connection&, db::ProcCall&)
{
    // One blank after a control word belongs to the word. The second blank after \i0 is therefore
    // text, and the line reads "Impression: Normal chest."
    const QString rich = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b CHEST PA\\b0\\par "
                                        "Both lung fields are clear.\\par \\i Impression:\\i0  Normal chest.\\par}");
    // The second row begins with a brace but is not rich text and must print unchanged. The third
    // has leading blanks and no closing brace, and its \'e9 stands for the letter é.
    return db::Recordset({QStringLiteral("Exam"), QStringLiteral("Interpretation")},
                         {{QStringLiteral("XR1"), rich},
                          {QStringLiteral("XR2"), QStringLiteral("{braces} kept: not rich text")},
                          {QStringLiteral("XR3"), QStringLiteral("  {\\rtf1\\ansi Damaged \\'e9t")}});
}

TEST_F(FormReport, RichTextPrintsAsItsText)
{
    db::RegisterProcedure(QStringLiteral("STATION..sp_Test_RichResults"), RichResults, 0);
    const QByteArray form = R"({
        "parameters": [{"name": "Remarks", "type": "text"}],
        "source": {"procedure": "STATION..sp_Test_RichResults"},
        "sections": [
            {"kind": "reportHeader", "height": 300,
             "fields": [{"text": "Remarks: {Remarks}", "left": 0, "top": 0, "width": 9000, "height": 240}]},
            {"kind": "detail", "height": 600,
             "fields": [{"field": "Interpretation", "left": 0, "top": 0, "width": 9000, "height": 240, "canGrow": true},
                        {"text": "{Exam}: {Interpretation}", "left": 0, "top": 300, "width": 9000, "height": 240,
                         "canGrow": true}]}]
    })";
    const QByteArray table = R"({
        "source": {"procedure": "STATION..sp_Test_RichResults"},
        "columns": [{"field": "Exam", "caption": "Exam", "width": 1},
                    {"field": "Interpretation", "caption": "Interpretation", "width": 6, "canGrow": true}]
    })";
    // Each \par ends a paragraph, and each paragraph is expected as a line of its own.
    const QStringList result{QStringLiteral("CHEST PA"), QStringLiteral("Both lung fields are clear."),
                             QStringLiteral("Impression: Normal chest.")};
    // The same rows go through a form and through a table of columns, and both must give the same
    // plain lines.
    for (const QByteArray& json : {form, table}) {
        const QString path = WriteFile(db.Folder(), QStringLiteral("Reports/Rich.RPT"), json);
        // The document of the previous round is already gone here, so replacing the report it read
        // from is harmless.
        report = Report::Open(path);
        // The table has no parameters, so there is none to set.
        if (report->Main().ParameterCount() > 0) {
            report->SetParameterValue(0, QStringLiteral("{\\rtf1\\ansi Seen by \\b DR. MANALO\\b0 .}"));
        }
        const ReportDocument doc(FetchReport(*report, db.Conn()));
        QStringList texts;
        for (int p = 0; p < doc.PageCount(); ++p)
            for (const ReportDocument::Item& item : doc.PageAt(p).items)
                texts << item.text;
        const QString printed = texts.join(u'\n');
        // Adds the whole printed text to the message of any check that fails below.
        SCOPED_TRACE(printed.toStdString());
        EXPECT_FALSE(printed.contains(QStringLiteral("rtf"))) << "rich-text codes printed";
        EXPECT_FALSE(printed.contains(QStringLiteral("fonttbl")));
        // In the form's pattern the first line follows the exam's name, as in "XR1: CHEST PA";
        // either wording is accepted.
        for (const QString& line : result)
            EXPECT_TRUE(texts.contains(line) || texts.contains(QStringLiteral("XR1: ") + line)) << line.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("{braces} kept: not rich text")));
        EXPECT_TRUE(printed.contains(QStringLiteral("Damaged \u00e9t")));
        // Only the form prints the parameter, in its report header.
        if (json == form) {
            EXPECT_TRUE(texts.contains(QStringLiteral("Remarks: Seen by DR. MANALO.")));
        }
    }
}

} // namespace
