// A report's own lines (its headers and footer) and a form's boxes stay inside the page: a line
// longer than the page is wide goes on over the lines below it, and a box drawn past the right
// margin keeps its text inside it.
#include "ReportFixture.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "support/PaintedText.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

const QString kLong = QStringLiteral("DELA CRUZ-VILLAREAL, MARIA CONCEPCION BUENAVENTURA");

QStringList Texts(const ReportDocument& doc)
{
    QStringList texts;
    for (int p = 0; p < doc.PageCount(); ++p)
        for (const PaintedText& t : PaintedTexts(doc, p))
            texts << t.text;
    return texts;
}

std::unique_ptr<ReportDocument> Render(TestDb& db, const QByteArray& json, std::shared_ptr<Report>& report)
{
    report = Report::Open(WriteFile(db.Folder(), QStringLiteral("Reports/Wide.RPT"), json));
    report->SetParameterValue(0, kLong);
    return std::make_unique<ReportDocument>(FetchReport(*report, db.Conn()));
}

TEST(PageWidth, ALineLongerThanThePageGoesOnBelowAndAShortOneStaysAsWritten)
{
    TestDb db;
    std::shared_ptr<Report> report;
    const auto doc = Render(db,
                            R"({"parameters": [{"name": "Who", "type": "text"}],
 "source": {"statement": "SELECT 'ONE' AS N"},
 "reportHeader": [{"text": "Requested by: {Who}   Seen by: {Who}   Checked by: {Who}", "style": "heading"},
                  "Short   line"],
 "columns": [{"field": "N", "caption": "N"}],
 "reportFooter": [{"text": "Prepared by: {Who}   Posted by: {Who}   Printed by: {Who}", "style": "normal"}]})",
                            report);
    EXPECT_EQ(PastTheMargins(*doc), QStringList());
    // Each line breaks only where its three blanks part a value from the next caption, and keeps
    // them where it does not break: its pieces read back with those blanks give it whole.
    const QStringList texts = Texts(*doc);
    const QString read = texts.join(QStringLiteral("   "));
    for (const QString& line : {QStringLiteral("Requested by: %1   Seen by: %1   Checked by: %1"),
                                QStringLiteral("Prepared by: %1   Posted by: %1   Printed by: %1")})
        EXPECT_TRUE(read.contains(line.arg(kLong))) << line.toStdString() << "\n" << texts.join(u'\n').toStdString();
    EXPECT_GT(texts.size(), 5) << "the long lines wrap";
    EXPECT_TRUE(texts.contains(QStringLiteral("Short   line"))); // its blanks as written
    EXPECT_TRUE(doc->Cuts().isEmpty());
}

TEST(PageWidth, AFormBoxPastTheRightMarginKeepsItsTextInsideThePage)
{
    TestDb db;
    std::shared_ptr<Report> report;
    // A4 paper is 11906 twips wide; its margins leave 10772. The boxes start at 8000.
    const auto doc = Render(db,
                            R"({"parameters": [{"name": "Who", "type": "text"}],
 "source": {"statement": "SELECT 'ONE' AS N"},
 "sections": [{"kind": "detail", "height": 720, "fields": [
     {"text": "Grows: {Who}", "left": 8000, "top": 0, "width": 5000, "height": 240, "canGrow": true},
     {"text": "Fixed: {Who}", "left": 8000, "top": 480, "width": 5000, "height": 240}]}]})",
                            report);
    EXPECT_EQ(PastTheMargins(*doc), QStringList());
    // The growing box wraps its text whole, at its blanks; the fixed one is cut, and the cut is
    // told.
    EXPECT_TRUE(Texts(*doc).join(u' ').contains(QStringLiteral("Grows: ") + kLong)) << Texts(*doc).join(u'\n').toStdString();
    ASSERT_EQ(doc->Cuts().size(), 1);
    EXPECT_EQ(doc->Cuts().first().text, QStringLiteral("Fixed: ") + kLong);
}

} // namespace
