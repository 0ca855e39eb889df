/*
 * Exercises the radiology pages of the chart, where a click on a row fills the page's values and
 * interpretation, and View stages that result in tbRadioResult and shows a report of it. Results
 * are stored before the chart is opened, because its lists are loaded from them. Outcomes are read
 * in three places: the staging table, the reports collected in `shown` and the messages counted by
 * `box`. One test skips the pages and calls the print function directly, to use two connections.
 */
#include "ResultsFixture.h"

#include "chart/results/RadiologyResults.h"
#include "db/Connection.h"
#include "foundation/Globals.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

using chart::frmFinal;
using chart::RadiologyPage;
using chart::ResultsTab;

class RadiologyResultsTest : public ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        NursePrint(true);
    }

    // Reads the whole table, for every user and visit, in the order of staging. A count of one
    // therefore also proves that no other row was left behind.
    db::Recordset Staged()
    {
        return db.Own().open(QStringLiteral("SELECT * FROM RADIOLOGY..tbRadioResult ORDER BY StageID"));
    }

    // Makes the page current before handing it out. The reference stays usable after another page
    // is chosen, which the first test relies on when it looks at the ultrasound page again.
    RadiologyPage& Page(frmFinal& c, int page)
    {
        Choose(c, page);
        return *Results(c).Radiology(page);
    }
};

TEST_F(RadiologyResultsTest, RowClickShowsTheRowAndItsInterpretation)
{
    Radiology(QStringLiteral("XR"), QStringLiteral("XR1"), QStringLiteral("R91001B"), QStringLiteral("CHEST PA"),
              QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\b Impression\\b0 : clear.\\par Heart normal.}"));
    Radiology(QStringLiteral("XR"), QStringLiteral("XR2"), QStringLiteral("R91001B"), QStringLiteral("SKULL"), {});
    // An ultrasound whose item has no ultrasound exam record shows no interpretation.
    Radiology(QStringLiteral("US"), QStringLiteral("US1"), QStringLiteral("R91001B"), QStringLiteral("PELVIC"),
              QStringLiteral("Hidden."), QStringLiteral("RAD01"), QStringLiteral("NOEXAM"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    RadiologyPage& xray = Page(*chart, ResultsTab::Xray);
    ClickRow(*xray.List(), 1);
    EXPECT_EQ(xray.Value(6)->text(), QStringLiteral("XR1"));
    EXPECT_EQ(xray.Value(9)->text(), QStringLiteral("CHEST PA"));
    // The page shows a blank before the comma in the doctor's name; the staged row further down
    // has none. Both forms are expected as they stand.
    EXPECT_EQ(xray.Value(11)->text(), QStringLiteral("MANALO , GRACE "));
    // The rich text is shown without its font table and bold marks, and \par becomes a line break.
    EXPECT_EQ(xray.Interpretation()->toPlainText(), QStringLiteral("Impression: clear.\nHeart normal."));
    EXPECT_TRUE(xray.ViewButton()->isEnabled());
    // No interpretation: labels filled, box empty, View enabled all the same.
    xray.ViewButton()->setEnabled(false);
    // The button was disabled by hand just above, so it can only be this click that enables it
    // again.
    ClickRow(*xray.List(), 2);
    EXPECT_EQ(xray.Value(6)->text(), QStringLiteral("XR2"));
    EXPECT_TRUE(xray.Interpretation()->toPlainText().isEmpty());
    EXPECT_TRUE(xray.ViewButton()->isEnabled());

    RadiologyPage& ultra = Page(*chart, ResultsTab::Ultrasound);
    ClickRow(*ultra.List(), 1);
    // The value positions differ by page: the request number is at 17 here but at 6 on the X-ray
    // page.
    EXPECT_EQ(ultra.Value(17)->text(), QStringLiteral("US1"));
    EXPECT_TRUE(ultra.Interpretation()->toPlainText().isEmpty());
    // Loading the X-ray list empties the other pages' values, not their lists.
    chart->cmdResultX[0]->click();
    EXPECT_TRUE(ultra.Value(17)->text().isEmpty());
    EXPECT_EQ(ultra.List()->TextMatrix(1, 1), QStringLiteral("US1"));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

TEST_F(RadiologyResultsTest, DamagedLongOrQuotedInterpretationsShowAsText)
{
    const QString longText = QStringLiteral("{\\rtf1\\ansi ") + QString(20000, u'x') + u'}';
    // In order: an apostrophe within rich text, a text of 20000 characters, a rich text with an
    // unclosed group and a cut-off escape at its end, and plain text that is not rich at all.
    const QStringList stored{QStringLiteral("{\\rtf1\\ansi Patient's film \\b0 O'Brien}"), longText,
                             QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;} unclosed \\'e9t\\'"),
                             QStringLiteral("Plain text, it's not rich.")};
    for (int i = 0; i < stored.size(); ++i)
        Radiology(QStringLiteral("XR"), QStringLiteral("XR%1").arg(i), QStringLiteral("R91001B"),
                  QStringLiteral("EXAM'S %1").arg(i), stored.at(i));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    RadiologyPage& xray = Page(*chart, ResultsTab::Xray);
    // The third entry is only a placeholder. The damaged text is checked by a part it must
    // contain, since its exact rendering is not fixed here.
    const QStringList expected{QStringLiteral("Patient's film O'Brien"), QString(20000, u'x'), QString(),
                               QStringLiteral("Plain text, it's not rich.")};
    for (int i = 0; i < stored.size(); ++i) {
        // The row is found by its request number, so the test does not depend on the order in
        // which the list shows the results.
        ClickRow(*xray.List(), RowHolding(*xray.List(), QStringLiteral("XR%1").arg(i)));
        if (i == 2)
            EXPECT_TRUE(xray.Interpretation()->toPlainText().contains(QStringLiteral("unclosed \u00e9t")))
                << xray.Interpretation()->toPlainText().toStdString();
        else
            EXPECT_EQ(xray.Interpretation()->toPlainText(), expected.at(i)) << i;
    }
    // Staged as stored, apostrophes and all.
    ClickRow(*xray.List(), RowHolding(*xray.List(), QStringLiteral("XR0")));
    xray.ViewButton()->click();
    const db::Recordset rs = Staged();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("ExamName")), QStringLiteral("EXAM'S 0"));
    // The stored rich text is staged unchanged, although the box shows it as plain text. Site
    // QARV, tested below, stages the text of the box instead.
    EXPECT_EQ(rs.Text(QStringLiteral("Interpretation")), stored.at(0));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

TEST_F(RadiologyResultsTest, ViewStagesOneRowPerUserAndVisitWithTheChartsPatient)
{
    Radiology(QStringLiteral("XR"), QStringLiteral("XR1"), QStringLiteral("R91001B"), QStringLiteral("CHEST PA"),
              QStringLiteral("First."));
    Radiology(QStringLiteral("XR"), QStringLiteral("XR2"), QStringLiteral("R91001B"), QStringLiteral("SKULL"),
              QStringLiteral("Second."));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    // The patient list has since moved to another patient: the print keeps the chart's.
    foundation::Patient().Choose(QStringLiteral("RS0002"), QStringLiteral("R91002B"));
    RadiologyPage& xray = Page(*chart, ResultsTab::Xray);
    // The second print replaces the row of the first, because user and visit are the same; only
    // SKULL is left at the end.
    for (int row : {1, 2}) {
        ClickRow(*xray.List(), row);
        xray.ViewButton()->click();
        // View turns itself off after printing, and the click on the next row turns it on again.
        EXPECT_FALSE(xray.ViewButton()->isEnabled());
    }
    const db::Recordset rs = Staged();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("ExamName")), QStringLiteral("SKULL"));
    // The staged patient and visit are those the chart was opened with, not RS0002 and R91002B,
    // which the shared patient state holds by now.
    EXPECT_EQ(rs.Text(QStringLiteral("HospNum")), QStringLiteral("RS0001"));
    EXPECT_EQ(rs.Text(QStringLiteral("UserID")), QStringLiteral("N1001"));
    EXPECT_EQ(rs.Text(QStringLiteral("AdmNum")), QStringLiteral("R91001B"));
    EXPECT_EQ(rs.Text(QStringLiteral("ReadingDoctor")), QStringLiteral("MANALO, GRACE "));
    EXPECT_EQ(rs.Text(QStringLiteral("Address")), kAddress);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(Values(shown.at(1)).at(1).toString(), QStringLiteral("RS0001"));
    // The report prints the staged row of this job.
    const auto& rows = shown.at(1).document->Data().main.rows;
    ASSERT_EQ(rows.size(), 1);
}

TEST_F(RadiologyResultsTest, AResultThatCannotBeStagedLeavesTheEarlierRows)
{
    Radiology(QStringLiteral("CT"), QStringLiteral("CT1"), QStringLiteral("R91001B"), QStringLiteral("HEAD"),
              QStringLiteral("Good."));
    // The null stands where another test passes the code RAD01. It makes the staging of this
    // result fail, while the row can still be listed and clicked.
    Radiology(QStringLiteral("CT"), QStringLiteral("CT2"), QStringLiteral("R91001B"), QStringLiteral("CHEST"),
              QStringLiteral("No code."), QVariant());
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    RadiologyPage& ct = Page(*chart, ResultsTab::CT);
    ClickRow(*ct.List(), 1);
    ct.ViewButton()->click();
    ASSERT_EQ(Staged().RecordCount(), 1);
    ClickRow(*ct.List(), 2);
    ct.ViewButton()->click();
    // The failure gives one message and no second report. The HEAD row staged before is still
    // there, so clearing the old row and adding the new one succeed or fail together.
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(shown.size(), 1);
    const db::Recordset rs = Staged();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("ExamName")), QStringLiteral("HEAD"));
}

TEST_F(RadiologyResultsTest, NoResultFoundStagesAndShowsNothing)
{
    Radiology(QStringLiteral("US"), QStringLiteral("US1"), QStringLiteral("R91001B"), QStringLiteral("PELVIC"),
              QStringLiteral("Fine."));
    Radiology(QStringLiteral("XR"), QStringLiteral("XR1"), QStringLiteral("R91001B"), QStringLiteral("CHEST"), {});
    // A row from an earlier print, which must survive when there is nothing new to stage.
    db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum, ExamName) VALUES "
                           "('N1001', 'R91001B', 'EARLIER')"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    // Choosing the page here loads the lists while the results still have their date; the update
    // that follows then leaves rows on screen without a result behind them.
    Page(*chart, ResultsTab::Ultrasound);
    // The result is withdrawn after the lists loaded.
    db.Exec(QStringLiteral("UPDATE RADIOLOGY..tbRadioResultMaster SET ResultDate = NULL"));
    for (int page : {ResultsTab::Xray, ResultsTab::Ultrasound}) {
        // Taken directly and not through Page(), so the page is not chosen again and the rows
        // loaded earlier are the ones clicked.
        RadiologyPage& p = *Results(*chart).Radiology(page);
        ClickRow(*p.List(), 1);
        p.ViewButton()->click();
        // The pages differ when no result is found: the X-ray page leaves View disabled, the
        // ultrasound page leaves it enabled.
        EXPECT_EQ(p.ViewButton()->isEnabled(), page == ResultsTab::Ultrasound);
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(Staged().RecordCount(), 1);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

TEST_F(RadiologyResultsTest, SiteQarvClearsThisUsersRowsOfTheVisitAndStagesTheBoxText)
{
    Site(QStringLiteral("QARV"));
    Radiology(QStringLiteral("US"), QStringLiteral("US1"), QStringLiteral("R91001B"), QStringLiteral("PELVIC"),
              QStringLiteral("{\\rtf1 \\b Normal\\b0  uterus.}"));
    // Only the first of these rows matches both the user and the visit being printed. The other
    // two differ in one of them and must remain.
    db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum, ExamName) VALUES "
                           "('N1001', 'R91001B', 'EARLIER'), ('N1001', 'R91002B', 'OTHER VISIT'), "
                           "('N2002', 'R91001B', 'OTHER USER')"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    RadiologyPage& ultra = Page(*chart, ResultsTab::Ultrasound);
    ClickRow(*ultra.List(), 1);
    ultra.ViewButton()->click();
    // Sorted by exam name, so that PELVIC, the newly staged row, is at index 2 for the check of
    // its text.
    const db::Recordset rs = db.Own().open(
        QStringLiteral("SELECT ExamName, Interpretation FROM RADIOLOGY..tbRadioResult ORDER BY ExamName"));
    QStringList exams;
    for (const QVariantList& row : rs.Rows())
        exams << row.at(0).toString();
    EXPECT_EQ(exams, (QStringList{QStringLiteral("OTHER USER"), QStringLiteral("OTHER VISIT"), QStringLiteral("PELVIC")}));
    // Staged as plain text. Of the two blanks after \b0 the first only ends the control word, so a
    // single blank remains between the words.
    EXPECT_EQ(rs.Rows().at(2).at(1).toString(), QStringLiteral("Normal uterus."));
    ASSERT_EQ(shown.size(), 1);
    // The table holds three rows at this point, yet the report takes only the one staged for this
    // print.
    EXPECT_EQ(shown.at(0).document->Data().main.rows.size(), 1);
    EXPECT_EQ(Values(shown.at(0)).at(7).toString(), QStringLiteral("Ultrasonologist"));
}

// Two workstations of one user print results of two visits at once: each report shows its
// own visit's result.
TEST_F(RadiologyResultsTest, TwoConnectionsStagingTwoVisitsOfOneUserEachPrintTheirOwn)
{
    Radiology(QStringLiteral("XR"), QStringLiteral("XRA"), QStringLiteral("R91001B"), QStringLiteral("CHEST A"),
              QStringLiteral("A."));
    Radiology(QStringLiteral("XR"), QStringLiteral("XRB"), QStringLiteral("R91002B"), QStringLiteral("CHEST B"),
              QStringLiteral("B."));
    // A second connection to the same database folder plays the other workstation.
    std::unique_ptr<db::Connection> other = db::Connection::OpenEmbedded(db.Folder());
    auto job = [](const QString& request, const QString& visit, const QString& exam) {
        chart::RadiologyPrintJob j;
        j.kind = 1;
        j.requestNum = request;
        j.admission = visit;
        j.examName = exam;
        j.sectionCaption = QStringLiteral("X-RAY SECTION");
        return j;
    };
    // Staged one after the other on two connections, printed after both staged.
    ASSERT_TRUE(chart::PrintRadiologyResult(job(QStringLiteral("XRA"), QStringLiteral("R91001B"), QStringLiteral("CHEST A"))));
    // The print function is given only the job, so the shared connection is switched to send the
    // second job through the other one.
    foundation::SetSharedConnection(other.get());
    ASSERT_TRUE(chart::PrintRadiologyResult(job(QStringLiteral("XRB"), QStringLiteral("R91002B"), QStringLiteral("CHEST B"))));
    ASSERT_EQ(shown.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Rendered afresh once both results are staged. A report that chose its row by user alone
        // would find two rows here, or the wrong one.
        const auto document = shell::RenderReport(*shown.at(i).report);
        const auto& main = document->Data().main;
        ASSERT_EQ(main.rows.size(), 1) << i;
        const int exam = static_cast<int>(main.fields.indexOf(QStringLiteral("ExamName")));
        EXPECT_EQ(main.rows.at(0).at(exam).toString(), i == 0 ? QStringLiteral("CHEST A") : QStringLiteral("CHEST B"));
    }
    // The fixture's connection is put back before `other` is destroyed at the end of the test, so
    // the shared pointer does not outlive what it points to.
    foundation::SetSharedConnection(&db.Conn());
}

} // namespace

namespace {

TEST_F(RadiologyResultsTest, AStagingThatFailsGivesBackTheRowsItCleared)
{
    Radiology(QStringLiteral("XR"), QStringLiteral("XR1"), QStringLiteral("R91001B"), QStringLiteral("CHEST PA"),
              QStringLiteral("Fine."));
    // Inserted before the trigger exists, since the trigger refuses every insert into this table,
    // including this one.
    db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum, ExamName) VALUES "
                           "('N1001', 'R91001B', 'EARLIER')"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    // The staging procedure fails after the clear ran.
    db.Exec(QStringLiteral("CREATE TRIGGER RADIOLOGY.trStageFails BEFORE INSERT ON tbRadioResult "
                           "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    RadiologyPage& xray = Page(*chart, ResultsTab::Xray);
    ClickRow(*xray.List(), 1);
    xray.ViewButton()->click();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_TRUE(shown.isEmpty());
    const db::Recordset rs = Staged();
    ASSERT_EQ(rs.RecordCount(), 1);
    // Staging clears the earlier row before it inserts. With the insert refused, the row can only
    // be here because the clearing was undone as well.
    EXPECT_EQ(rs.Text(QStringLiteral("ExamName")), QStringLiteral("EARLIER"));
}

} // namespace
