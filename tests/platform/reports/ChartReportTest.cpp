#include "ReportFixture.h"
#include "db/ProcedureCatalogue.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportPainting.h"
#include "support/Unrecorded.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Values by date, out of date order, one of them not a number.
db::Recordset TrendRows(db::Connection&, db::ProcCall&)
{
    return db::Recordset({QStringLiteral("Resultdate"), QStringLiteral("ResultValue")},
                         {{QDateTime(QDate(2026, 12, 12), QTime(8, 0)), 2.0},
                          {QDateTime(QDate(2026, 12, 10), QTime(8, 0)), 1.0},
                          {QDateTime(QDate(2026, 12, 11), QTime(8, 0)), QStringLiteral("POSITIVE")},
                          {QDateTime(QDate(2026, 12, 11), QTime(8, 0)), 3.0}});
}

const char* ChartJson()
{
    // The chart sits in the report footer, after the detail rows, and its 2880 twips fit within
    // the section's 3000.
    return R"({
    "title": "TREND",
    "source": {"procedure": "STATION..sp_Test_Trend", "arguments": []},
    "sections": [
        {"kind": "reportFooter", "height": 3000,
         "charts": [{"x": "Resultdate", "y": "ResultValue", "left": 0, "top": 0, "width": 7200, "height": 2880}]},
        {"kind": "detail", "height": 200, "fields": [{"field": "ResultValue", "left": 0, "top": 0, "width": 2000, "height": 200}]}
    ]})";
}

class Recorder : public PageVisitor
{
public:
    void Text(const QRectF&, int, const QString& text, int) override { texts << text; }
    void Rule(const QRectF&) override {}
    void Picture(const QRectF&, const QImage&) override {}
    // Segments are kept in the order drawn; the test relies on that to tell which end point
    // belongs to which date.
    void Line(const QPointF& from, const QPointF& to) override { lines.push_back({from, to}); }
    QStringList texts;
    QVector<std::pair<QPointF, QPointF>> lines;
};

TEST(ChartReport, ValuesAreJoinedInDateOrderBetweenTheirLowestAndHighest)
{
    const Unrecorded unrecorded; // the test's own procedure
    TestDb db;
    db::RegisterProcedure(QStringLiteral("STATION..sp_Test_Trend"), TrendRows, 0);
    const QString path = WriteFile(db.Folder(), QStringLiteral("Reports/Trend.rpt"), ChartJson());
    const auto report = Report::Open(path);
    // The document's data points into the report's definition, so `report` is declared first and
    // outlives `doc`.
    const ReportDocument doc(FetchReport(*report, db.Conn()));
    Recorder seen;
    for (int p = 0; p < doc.PageCount(); ++p)
        doc.VisitPage(p, seen);
    // Three numbers, two segments: 1 (12/10), 3 (12/11), 2 (12/12).
    ASSERT_EQ(seen.lines.size(), 2);
    const auto& [a, b] = seen.lines.at(0);
    const auto& [b2, c] = seen.lines.at(1);
    // The first segment ends where the second starts: the line is unbroken across the row that
    // holds "POSITIVE".
    EXPECT_EQ(b, b2);
    EXPECT_LT(a.x(), b.x());
    EXPECT_LT(b.x(), c.x());
    // Page y grows downwards, so the value 1 at `a` has a greater y than the 2 at `c`, and the 3
    // at `b` has the smallest.
    EXPECT_GT(a.y(), c.y()); // the lowest value stands lowest
    EXPECT_LT(b.y(), c.y()); // the highest highest
    EXPECT_NEAR(b.x() - a.x(), c.x() - b.x(), 1e-6); // a day apart each
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("3.00")));
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("1.00")));
}

TEST(ChartReport, AChartNeedsItsColumnsAndASize)
{
    // Here "y" is left out while the size is valid.
    EXPECT_THROW(ParseDefinition(R"({"title": "T", "sections": [{"kind": "detail", "height": 100,
                                     "charts": [{"x": "A", "left": 0, "top": 0, "width": 10, "height": 10}]}]})",
                                 QStringLiteral("T.rpt")),
                 ReportError);
    // Both columns are named this time, so the zero width is what must be refused.
    EXPECT_THROW(ParseDefinition(R"({"title": "T", "sections": [{"kind": "detail", "height": 100,
                                     "charts": [{"x": "A", "y": "B", "left": 0, "top": 0, "width": 0, "height": 10}]}]})",
                                 QStringLiteral("T.rpt")),
                 ReportError);
}

} // namespace
