// The result lists and the laboratory result viewer over the demo results.
#include "suite/components/ResultComponents.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using components::clsResults;

// Moves ownership from the base pointer into one of type T. The cast yields null for a component
// of another kind, so each caller asserts on the result before using it.
template <typename T>
std::unique_ptr<T> Make(std::unique_ptr<components::SiblingComponent> made)
{
    return std::unique_ptr<T>(dynamic_cast<T*>(made.release()));
}

TEST(ResultComponents, EachKindListsItsDepartmentsResultsOfTheVisit)
{
    TestDb db(TestDb::Content::Demo);
    auto results = Make<clsResults>(suite::CreateNurseResultsComponent());
    ASSERT_NE(results, nullptr);
    const struct
    {
        QString kind;
        QString firstField;
        QString first;
        int rows;
    } cases[] = {
        {clsResults::Xray, QStringLiteral("TRANS. NO"), QStringLiteral("XR00101"), 1},
        {clsResults::Ultrasound, QStringLiteral("TRANS. NO"), QStringLiteral("US00101"), 1},
        {clsResults::CT, QStringLiteral("TRANS. NO"), QStringLiteral("CT00101"), 1},
        {clsResults::Laboratory, QStringLiteral("RequestNum"), QString(), 15 + 1},
        {QStringLiteral("9"), QString(), QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        db::Recordset rs = results->GetResults(db.Conn(), QStringLiteral("240001B"), c.kind);
        EXPECT_EQ(rs.RecordCount(), c.rows);
        // Only the kinds with an expected first number have their rows read. The laboratory list
        // and kind "9", which must come back empty, are checked by row count alone.
        if (!c.first.isEmpty()) {
            rs.MoveFirst();
            EXPECT_EQ(rs.Text(c.firstField), c.first);
            // The interpretation is read from its rich text.
            EXPECT_FALSE(rs.Text(QStringLiteral("Interpretation")).contains(u'\\'));
            EXPECT_FALSE(rs.Text(QStringLiteral("Interpretation")).isEmpty());
        }
    }
    results->Class_Terminate();
    // The same visit and kind gave one row in the loop above, so it is the termination, not the
    // arguments, that makes this call throw.
    EXPECT_THROW(results->GetResults(db.Conn(), QStringLiteral("240001B"), clsResults::Xray), std::exception);
}

TEST(ResultComponents, ViewerPrintsItsReportAndMarksAPanicValueOpened)
{
    TestDb db(TestDb::Content::Demo);
    auto viewer = Make<components::Labresultviewer>(suite::CreateLabResultViewer());
    ASSERT_NE(viewer, nullptr);
    viewer->RequestNum = QStringLiteral("R0000101");
    EXPECT_THROW(viewer->Show_Results(), std::exception); // no connection given yet

    QStringList printed;
    bool direct = false;
    // The handler takes the place of the report output and writes to this test's locals by
    // reference. The third entry of the values is compared with the request number below.
    components::SetLabReportOutput([&](const QString& file, const QVariantList& values, const QString&, bool d) {
        printed << file << values.at(2).toString();
        direct = d;
    });
    viewer->SQLConnection = &db.Conn();
    viewer->AutoPrint = true;
    viewer->UserID = QStringLiteral("N1001");
    viewer->ERPanicValuePrint = true;
    viewer->Show_Results();
    // The list must hold exactly these two strings, so a second printing would fail here too.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("LabResultViewer.rpt"), QStringLiteral("R0000101")}));
    EXPECT_TRUE(direct);
    // The row is read back from the table, since the mark must be stored and carry the viewer's
    // UserID.
    const db::Recordset rs = db.Own().open(QStringLiteral(
        "SELECT ERPanicPrintBy FROM LABORATORY..tbLabResults WHERE RequestNum = 'R0000101' AND IsPanic = 1"));
    EXPECT_EQ(rs.Text(QStringLiteral("ERPanicPrintBy")), QStringLiteral("N1001"));
    // An empty function takes the handler out before the locals it refers to go out of scope.
    components::SetLabReportOutput({});
}

} // namespace
