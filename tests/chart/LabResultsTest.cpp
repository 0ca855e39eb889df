/*
 * Drives the laboratory page of the patient chart by button, row click and key, and checks its
 * list, its tabular layout and the reports it sends out. A test first stores results with Lab(),
 * then opens the chart with OpenFirst() and reaches the page through Page(), so the page loads
 * what is already in the database. What the page does is read back from its two grids, from the
 * scripted message box and from the list of shown reports. The box and that list gather entries
 * across the steps of a test, so a later step either clears them or counts the earlier ones in.
 */
#include "ResultsFixture.h"

#include "chart/results/LabResults.h"
#include "components/SiblingComponents.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/frmReport.h"

#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace {

using chart::frmFinal;
using chart::LabResultPage;
using chart::ResultsTab;

// Adds to the shared results fixture what the laboratory page needs: its report output and the
// section table from which the section names come.
class LabResultsTest : public ResultsFixture
{
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called here, ahead of the steps
        // that build on it.
        ResultsFixture::SetUp();
        chart::InstallLabReportOutput();
        Sections();
    }

    // Chooses the Laboratory tab before asking for the page, as a user would. The reference
    // belongs to the chart and is good only as long as the chart is.
    LabResultPage& Page(frmFinal& c)
    {
        Choose(c, ResultsTab::Laboratory);
        return *Results(c).Lab();
    }

    // The tabular layout of the visit, as text rows (columns of width 0 left out).
    static QStringList Layout(const ui::FlexGrid& grid)
    {
        QStringList rows;
        for (int r = 0; r < grid.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c) {
                if (grid.ColWidth(c) > 0)
                    cells << grid.TextMatrix(r, c);
            }
            // An empty cell leaves nothing between its bars, so a caption row over five visible
            // columns reads "BLOOD CHEMISTRY||||".
            rows << cells.join(u'|');
        }
        return rows;
    }
};

// Four sections have a colour of their own; LOW and the unknown XXX stand for the rows that stay
// uncoloured.
TEST_F(LabResultsTest, RowsAreColouredBySectionName)
{
    const struct
    {
        const char* section;
        QColor colour; // invalid: none
    } cases[] = {{"CHE", QColor(255, 192, 192)}, {"HEM", QColor(255, 128, 128)}, {"SER", QColor(255, 128, 0)},
                 {"MIC", QColor(128, 255, 128)}, {"LOW", QColor()},               {"XXX", QColor()}};
    int n = 0;
    // The case number goes into the ids and into the minute, so case 1 is L1 at 08:01 and case 6
    // is L6 at 08:06. The times rise with the cases, and the checks below expect case i in row i +
    // 1. The minute pattern has room for one digit, which limits the table to nine cases.
    for (const auto& c : cases) {
        ++n;
        Lab(QStringLiteral("L%1").arg(n), QStringLiteral("CS1"), QStringLiteral("R91001B"), QString::fromLatin1(c.section),
            QStringLiteral("E%1").arg(n), QStringLiteral("EXAM %1").arg(n), QStringLiteral("5"),
            QStringLiteral("2026-12-14 08:0%1:00").arg(n));
    }
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    ui::FlexGrid& list = *Page(*chart).List();
    // The heading row and one row for each of the six results.
    ASSERT_EQ(list.Rows(), 7);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].section);
        // Starts at column 1, since the colour does not reach column 0. An invalid colour is
        // replaced by a plain QColor(), so that "no colour" compares equal whatever the invalid
        // value holds.
        for (int c = 1; c < list.Cols(); ++c)
            EXPECT_EQ(list.CellBackColor(i + 1, c).isValid() ? list.CellBackColor(i + 1, c) : QColor(), cases[i].colour);
        // The second condition is for the uncoloured sections: there both colours are invalid and
        // may be equal, which is no failure.
        EXPECT_FALSE(list.CellBackColor(i + 1, 0) == cases[i].colour && cases[i].colour.isValid());
    }
    // The list shows the section's name, not the stored code CHE.
    EXPECT_EQ(list.TextMatrix(1, 5), QStringLiteral("BLOOD CHEMISTRY"));
}

// The two view buttons draw on different state: the exam comes from the current row, while the
// slip is remembered from the last click. The test makes the two disagree to show which value goes
// where.
TEST_F(LabResultsTest, ViewersGetTheRowsRequestAndTheLastClickedSlip)
{
    Lab(QStringLiteral("LA"), QStringLiteral("CS1"), QStringLiteral("R91001B"), QStringLiteral("CHE"), QStringLiteral("E1"),
        QStringLiteral("FBS"), QStringLiteral("98"), QStringLiteral("2026-12-13 08:00:00"));
    Lab(QStringLiteral("LB"), QStringLiteral("CS2"), QStringLiteral("R91001B"), QStringLiteral("HEM"), QStringLiteral("E2"),
        QStringLiteral("HGB"), QStringLiteral("130"), QStringLiteral("2026-12-14 08:00:00"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    LabResultPage& page = Page(*chart);
    // Nothing has been clicked yet, so there is no slip to view and the button is off.
    EXPECT_FALSE(page.ViewButton(0)->isEnabled());
    ClickRow(*page.List(), 1);
    EXPECT_EQ(page.SelectedLabReference(), QStringLiteral("CS1"));
    // The current row moves without a click: the exam follows it, the slip stays the clicked one.
    page.List()->SetRow(2);
    page.ViewButton(0)->click();
    page.ViewButton(1)->click();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(FileName(shown.at(0)), QStringLiteral("LabResultViewer.rpt"));
    EXPECT_TRUE(shown.at(0).directPrint);
    // The visit, the clicked slip CS1, the request LB of the current row and the patient's number,
    // in the order in which the report takes them.
    const QVariantList exam = Values(shown.at(0));
    EXPECT_EQ(exam.mid(0, 4), (QVariantList{QStringLiteral("R91001B"), QStringLiteral("CS1"), QStringLiteral("LB"),
                                            QStringLiteral("RS0001")}));
    EXPECT_EQ(shown.at(0).document->Data().main.rows.size(), 0); // LB is not on slip CS1
    EXPECT_FALSE(shown.at(1).directPrint);
    // The second button leaves the request empty, so the report is not narrowed to one exam. It
    // shows what is on slip CS1, which is the single result LA.
    EXPECT_EQ(Values(shown.at(1)).at(2).toString(), QString());
    EXPECT_EQ(shown.at(1).document->Data().main.rows.size(), 1);
    // The cast reaches the fields of the concrete viewer, which still hold what the page set
    // before showing the reports.
    auto* viewer = dynamic_cast<components::Labresultviewer*>(shell::Siblings().LabResultViewer.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->StationID, QStringLiteral("ER"));
    EXPECT_EQ(viewer->UserID, QStringLiteral("N1001"));
    EXPECT_FALSE(viewer->ERPanicValuePrint);
    EXPECT_EQ(viewer->ViewMode, 0);
}

// Follows one open page through its modes in order: tabular view, graph, back to the list, the two
// kinds of print, then the keyboard. Later steps depend on the mode and on the message count left
// by earlier ones.
TEST_F(LabResultsTest, TabularToggleGraphAndPrint)
{
    // The same exam E1 on two days, so it takes one row in the tabular view and gives the graph
    // two points.
    Lab(QStringLiteral("LA"), QStringLiteral("CS1"), QStringLiteral("R91001B"), QStringLiteral("CHE"), QStringLiteral("E1"),
        QStringLiteral("FBS"), QStringLiteral("98"), QStringLiteral("2026-12-13 08:00:00"), QStringLiteral("70 - 110"));
    Lab(QStringLiteral("LB"), QStringLiteral("CS1"), QStringLiteral("R91001B"), QStringLiteral("CHE"), QStringLiteral("E1"),
        QStringLiteral("FBS"), QStringLiteral("105"), QStringLiteral("2026-12-14 08:00:00"), QStringLiteral("70 - 110"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    LabResultPage& page = Page(*chart);
    ASSERT_TRUE(page.TabularButton()->isEnabled());
    page.TabularButton()->click();
    EXPECT_TRUE(page.List()->isHidden());
    EXPECT_FALSE(page.Tabular()->isHidden());
    EXPECT_EQ(page.TabularButton()->text(), QStringLiteral("View Complete List"));
    // The view buttons work on the list, so they are off while the tabular view covers it.
    EXPECT_FALSE(page.ViewButton(0)->isEnabled());

    // The caption row offers nothing; an exam row offers the graph.
    ClickRow(*page.Tabular(), 1);
    EXPECT_EQ(box.Count(), 0);
    // The answer has to be set before the click, because the question is asked and answered inside
    // it.
    box.Answer(ui::vbNo);
    ClickRow(*page.Tabular(), 2);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("View Graph?")});
    EXPECT_TRUE(shown.isEmpty());
    box.Answer(ui::vbYes);
    ClickRow(*page.Tabular(), 2);
    // The No above showed nothing, so the Yes gives the first report.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(FileName(shown.at(0)), QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"));
    // The visit and the exam id; the graph covers this exam alone, whichever day's cell was
    // clicked.
    EXPECT_EQ(Values(shown.at(0)).mid(0, 2), (QVariantList{QStringLiteral("R91001B"), QStringLiteral("E1")}));
    // The page and the viewer name the patient.
    const QString patient = chart->txtPatient->text().trimmed();
    EXPECT_EQ(Values(shown.at(0)).value(3).toString(), patient);
    EXPECT_EQ(shown.at(0).caption, QStringLiteral("LABORATORY RESULT TREND - ") + patient);
    EXPECT_EQ(shown.at(0).document->Data().main.rows.size(), 2);
    // Counts the line items over the pages of the report; the comparison adds 1 for a line and 0
    // for anything else.
    int lines = 0;
    for (int p = 0; p < shown.at(0).document->PageCount(); ++p) {
        for (const auto& item : shown.at(0).document->PageAt(p).items)
            lines += item.kind == reports::ReportDocument::Item::Line;
    }
    EXPECT_EQ(lines, 1); // the trend of the two results

    // The same button leads back to the list, and both view buttons are on again.
    page.TabularButton()->click();
    EXPECT_TRUE(page.ViewButton(0)->isEnabled());
    EXPECT_TRUE(page.ViewButton(1)->isEnabled());

    // Printing: the current tabular report, or the historical one over a period.
    shown.clear();
    page.PrintButton()->click();
    // The two messages are the graph questions asked above, the one answered No and the one
    // answered Yes. Printing adds none.
    EXPECT_EQ(box.Count(), 2) << box.Texts().join(u'|').toStdString();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).caption, QStringLiteral("LABORATORY Result"));
    EXPECT_EQ(Values(shown.at(0)).mid(0, 9),
              (QVariantList{QStringLiteral("RS0001"), QStringLiteral("ACACIA, NINA SANTOS"), QStringLiteral("F"),
                            chart->txtAge->text().trimmed(), chart->txtDoctor2->text().trimmed(), QString(), QString(),
                            QString(), chart->txtBloodType->text().trimmed()}));
    EXPECT_EQ(shown.at(0).document->Data().main.rows.size(), 2);

    // The page stays open while the setting changes, so the print button has to read it at the
    // click and not when the page is built.
    Setting(QStringLiteral("HistoricalUseLabFormat"), QStringLiteral("1"));
    shown.clear();
    // Plays the user who cancels the date window: the comma expression rejects the dialog and then
    // gives 0 as its result, and no report may follow.
    ui::SetModalHook([](QDialog* d) { return d->reject(), 0; });
    page.PrintButton()->click();
    EXPECT_TRUE(shown.isEmpty());
    // Plays the user who accepts. The days go into the shared report globals, where the page picks
    // them up, and 1 stands for acceptance.
    ui::SetModalHook([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Enter Report Date for Historical Laboratory Result"));
        shell::RG().SetDays(QDate(2026, 12, 14), QDate(2026, 12, 14));
        return 1;
    });
    page.PrintButton()->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).caption, QStringLiteral("LABORATORY Tabular Result"));
    // The period has to reach both subreports by itself. Either would print another range if only
    // the main report were given the days.
    for (const char* name : {"Historical1.rpt", "Historical2.rpt"}) {
        const reports::ReportBody* sub = shown.at(0).report->Subreport(QString::fromLatin1(name));
        ASSERT_NE(sub, nullptr) << name;
        EXPECT_EQ(Values(*sub).mid(0, 3), (QVariantList{QStringLiteral("RS0001"), QStringLiteral("12/14/2026"),
                                                        QStringLiteral("12/14/2026")}));
    }
    ASSERT_EQ(shown.at(0).document->Data().subreports.size(), 2);
    // The period is 12/14 alone, so the result of 12/14 is in and the one of 12/13 is out.
    EXPECT_EQ(shown.at(0).document->Data().subreports.at(0).rows.size(), 1);
    EXPECT_EQ(box.Count(), 2) << box.Texts().join(u'|').toStdString();

    // By the keys: the arrow keys reach the exam row and Enter offers the graph as the click does.
    page.TabularButton()->click();
    ASSERT_FALSE(page.Tabular()->isHidden());
    shown.clear();
    // Drops the two earlier questions, so the text check below sees just the one asked by Enter.
    box.Clear();
    box.Answer(ui::vbYes);
    page.Tabular()->setFocus();
    // Starts on the section caption in row 1, so that one press of Down lands on the exam in row
    // 2.
    page.Tabular()->setCurrentCell(1, 0);
    QTest::keyClick(page.Tabular(), Qt::Key_Down);
    ASSERT_EQ(page.Tabular()->Row(), 2);
    QTest::keyClick(page.Tabular(), Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("View Graph?")});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(FileName(shown.at(0)), QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"));
}

// Days without a result get no column, results of one exam on one day share a cell, and an exam
// name repeated in another section gets a row of its own.
TEST_F(LabResultsTest, TabularLayoutGroupsExamsUnderSectionsByDay)
{
    // Day 1 is 12/10, day 3 is 12/12, day 2 has no result; day 4 (12/13) holds two results of Y.
    Lab(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("R91001B"), QStringLiteral("CHE"), QStringLiteral("EX"),
        QStringLiteral("X"), QStringLiteral("1.0"), QStringLiteral("2026-12-10 08:00:00"));
    Lab(QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("R91001B"), QStringLiteral("CHE"), QStringLiteral("EX"),
        QStringLiteral("X"), QStringLiteral("3.0"), QStringLiteral("2026-12-12 08:00:00"));
    Lab(QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("R91001B"), QStringLiteral("CHE"), QStringLiteral("EY"),
        QStringLiteral("Y"), QStringLiteral("5"), QStringLiteral("2026-12-13 07:00:00"));
    Lab(QStringLiteral("4"), QStringLiteral("C"), QStringLiteral("R91001B"), QStringLiteral("CHE"), QStringLiteral("EY"),
        QStringLiteral("Y"), QStringLiteral("6"), QStringLiteral("2026-12-13 09:00:00"));
    // The next section starts with an exam of the same name as the last one before it.
    Lab(QStringLiteral("5"), QStringLiteral("C"), QStringLiteral("R91001B"), QStringLiteral("HEM"), QStringLiteral("EY2"),
        QStringLiteral("Y"), QStringLiteral("7"), QStringLiteral("2026-12-10 08:00:00"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    LabResultPage& page = Page(*chart);
    const ui::FlexGrid& grid = *page.Tabular();
    // There is no column for 12/11, on which nothing was done. The 07:00 and 09:00 results of Y
    // share the cell "5, 6" in order of time, and the Y of HEMATOLOGY has its own row with 7 under
    // 12/10.
    EXPECT_EQ(Layout(grid), (QStringList{
                                QStringLiteral("             EXAMINATION|NORMAL VALUES|12/10/26|12/12/26|12/13/26"),
                                QStringLiteral("BLOOD CHEMISTRY||||"),
                                QStringLiteral(" X|1 - 9|1.0|3.0|"),
                                QStringLiteral(" Y|1 - 9|||5, 6"),
                                QStringLiteral("HEMATOLOGY||||"),
                                QStringLiteral(" Y|1 - 9|7||"),
                            }));
    // The last column has width 0 and carries the exam id. Layout() leaves it out, so it is
    // checked by itself; in row 5 it tells the second Y (EY2) from the first (EY).
    EXPECT_EQ(grid.ColWidth(grid.Cols() - 1), 0);
    EXPECT_EQ(grid.TextMatrix(5, grid.Cols() - 1), QStringLiteral("EY2"));
    // The caption colour is on the caption rows.
    EXPECT_EQ(grid.CellBackColor(4, 0), QColor(255, 192, 192));
    // Row 3 is an exam under the same section, and it must not take over the caption's colour.
    EXPECT_NE(grid.CellBackColor(3, 2), QColor(255, 192, 192));
    EXPECT_TRUE(page.TabularButton()->isEnabled());
}

// A visit without results keeps a small blank grid, offers no switch to the tabular view and
// raises no message.
TEST_F(LabResultsTest, NoResultsGiveThreeBlankRowsAndNoTabularButton)
{
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    LabResultPage& page = Page(*chart);
    EXPECT_EQ(page.Tabular()->Rows(), 3);
    EXPECT_EQ(page.Tabular()->Cols(), 3);
    EXPECT_FALSE(page.TabularButton()->isEnabled());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

} // namespace
