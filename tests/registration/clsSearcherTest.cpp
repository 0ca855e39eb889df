/*
 * Checks how typed text becomes a code and description, first through clsSearcher and then on the
 * frmSearcher picker itself. In the clsSearcher tests a handler stored in the fixture's modal
 * member stands in for the user: it records what the picker lists, then chooses a row or presses
 * Esc. One matching row is taken without the picker, several open it, and a search that ends
 * without a choice must leave the earlier code and description alone. The frmSearcher tests build
 * the dialog directly, call RunSearch and then drive it by keys and clicks.
 */
#include "registration/clsSearcher.h"
#include "registration/frmSearcher.h"

#include "SearcherFixture.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using registration::clsSearcher;
using registration::frmSearcher;

namespace {

// The grid's rows below the header as "description|code".
QStringList Listed(frmSearcher& picker)
{
    // Row 0 is the header, so a grid holding nothing else gives an empty list. Rows come in grid
    // order, which means that comparing the result with a fixed list also checks the sorting.
    auto* grid = Find<ui::FlexGrid>(picker, "grdDispWindow");
    QStringList rows;
    for (int r = 1; r < grid->Rows(); ++r)
        rows << grid->TextMatrix(r, 1) + u'|' + grid->TextMatrix(r, 2);
    return rows;
}

} // namespace

// Holds one searcher for the whole test, so a choice made by one search is still there to be
// compared after the next. The caption and listed rows are those of the picker opened last.
class clsSearcherTest : public SearcherFixture
{
protected:
    // Plays the picker: records what it lists and its caption, then chooses row `row` with
    // SELECT (0: closes it with Esc).
    void PickRow(int row)
    {
        // The handler runs after PickRow has returned, during a later search, so row is captured
        // by value. Calling PickRow again replaces it, which lets one test choose a row first and
        // press Esc afterwards.
        modal = [this, row](QDialog* dialog) {
            auto* picker = qobject_cast<frmSearcher*>(dialog);
            EXPECT_NE(picker, nullptr);
            ++pickersShown;
            caption = picker->windowTitle();
            // Caption and rows are copied while the dialog is still open; the tests compare them
            // after the search has returned.
            listed = Listed(*picker);
            picker->show();
            if (row == 0) {
                QTest::keyClick(picker, Qt::Key_Escape);
            } else {
                // SELECT takes the grid's current row, so the row is set before the click. As the
                // header is row 0, PickRow(1) means the first entry listed.
                Find<ui::FlexGrid>(*picker, "grdDispWindow")->SetRow(row);
                QTest::mouseClick(Find<QPushButton>(*picker, "cmdSelect"), Qt::LeftButton);
            }
            // Hands back the result that the click or Esc left in the dialog, in place of what a
            // real modal run would return.
            return picker->result();
        };
    }

    clsSearcher searcher;
    QString caption;
    QStringList listed;
};

TEST_F(clsSearcherTest, OneMatchingRowIsTakenWithoutThePicker)
{
    // No picker is expected here. The handler is set so that one opening by mistake would be
    // counted in pickersShown.
    PickRow(1);
    // The last letter decides: "MV SANTA" fits both CLARA and ELVIRA STAR, while "MV SANTA E"
    // leaves V01 alone.
    EXPECT_TRUE(searcher.SearchVessel(QStringLiteral("MV SANTA E")));
    EXPECT_EQ(searcher.Code(), QStringLiteral("V01"));
    EXPECT_EQ(searcher.Description(), QStringLiteral("MV SANTA ELVIRA STAR"));
    EXPECT_TRUE(searcher.SearchHospital(QStringLiteral("ST. LUKE")));
    EXPECT_EQ(searcher.Code(), QStringLiteral("H01"));
    // Here the text is the code itself; the description found for G begins with E.
    EXPECT_TRUE(searcher.SearchMembership(QStringLiteral("G")));
    EXPECT_EQ(searcher.Code(), QStringLiteral("G"));
    EXPECT_EQ(searcher.Description(), QStringLiteral("EMPLOYED - GOVERNMENT"));
    EXPECT_TRUE(searcher.SearchPatientClass(QStringLiteral("S")));
    EXPECT_EQ(searcher.Code(), QStringLiteral("S"));
    EXPECT_EQ(searcher.Description(), QStringLiteral("SERVICE"));
    EXPECT_EQ(pickersShown, 0);
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(clsSearcherTest, SeveralRowsOpenThePickerOrderedByNameAndTheChosenRowIsTaken)
{
    // Ordered by name, CLARA (V02) stands before ELVIRA STAR (V01), so the second row must give
    // V01. A list sorted by code would fail both the comparison of the rows and that of the chosen
    // code.
    PickRow(2);
    EXPECT_TRUE(searcher.SearchVessel(QStringLiteral("MV SANTA")));
    EXPECT_EQ(caption, QStringLiteral("Vessels"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("MV SANTA CLARA|V02"), QStringLiteral("MV SANTA ELVIRA STAR|V01")}));
    EXPECT_EQ(searcher.Code(), QStringLiteral("V01"));
    EXPECT_EQ(searcher.Description(), QStringLiteral("MV SANTA ELVIRA STAR"));
}

TEST_F(clsSearcherTest, AnEmptyHospitalTextListsEveryHospital)
{
    PickRow(1);
    // Empty text sets no filter: all three hospitals are listed, instead of the "No record found."
    // that an unmatched text such as ZZ brings.
    EXPECT_TRUE(searcher.SearchHospital(QString()));
    EXPECT_EQ(caption, QStringLiteral("Hospitals"));
    EXPECT_EQ(listed.size(), 3);
    EXPECT_EQ(searcher.Code(), QStringLiteral("H02")); // PHILIPPINE GENERAL comes first by name
}

TEST_F(clsSearcherTest, AMembershipCodeNotFoundOpensThePickerOnTheDescriptions)
{
    PickRow(2);
    // EMPLOYED is no membership code, so the text is tried on the descriptions and fits two of
    // them. The missed code is not reported: the message box count at the end stays 0.
    EXPECT_TRUE(searcher.SearchMembership(QStringLiteral("EMPLOYED")));
    EXPECT_EQ(caption, QStringLiteral("PHIC Membership"));
    // Inactive kinds are not offered.
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("EMPLOYED - GOVERNMENT|G"), QStringLiteral("EMPLOYED - PRIVATE|E")}));
    EXPECT_EQ(searcher.Code(), QStringLiteral("E"));
    EXPECT_EQ(box.Count(), 0);
}

// One search that finds nothing, with the message it must show. The wording differs by kind, as
// the hospital search has a text of its own.
struct NoRowCase
{
    const char* name;
    // Takes the searcher as an argument because the cases are created before a test object, and so
    // its searcher, exists.
    std::function<bool(clsSearcher&)> search;
    QString message;
};

class SearcherNoRowTest : public clsSearcherTest, public ::testing::WithParamInterface<NoRowCase>
{
};

TEST_P(SearcherNoRowTest, SaysSoAndKeepsTheEarlierChoice)
{
    PickRow(1);
    // MT OCEAN fits one vessel and sets V03 as the earlier choice. The failing search that follows
    // must not clear or overwrite it.
    ASSERT_TRUE(searcher.SearchVessel(QStringLiteral("MT OCEAN")));
    EXPECT_FALSE(GetParam().search(searcher));
    EXPECT_EQ(pickersShown, 0);
    // Asserted, not just expected, because the following lines read element 0 of the recorded
    // messages.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().at(0).prompt, GetParam().message);
    EXPECT_EQ(box.All().at(0).style, ui::vbCritical);
    EXPECT_EQ(box.All().at(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(searcher.Code(), QStringLiteral("V03"));
    EXPECT_EQ(searcher.Description(), QStringLiteral("MT OCEAN PRIDE"));
}

// Membership has no case here: text that is not one of its codes opens the picker instead of
// showing a message.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SearcherNoRowTest,
    ::testing::Values(
        NoRowCase{"vessel", [](clsSearcher& s) { return s.SearchVessel(QStringLiteral("ZZ")); }, "Invalid code."},
        NoRowCase{"hospital", [](clsSearcher& s) { return s.SearchHospital(QStringLiteral("ZZ")); }, "No record found."},
        NoRowCase{"patientClass",
                  [](clsSearcher& s) { return s.SearchPatientClass(QStringLiteral("ZZ")); },
                  "Invalid code."},
        NoRowCase{"admissionType",
                  [](clsSearcher& s) { return s.SearchAdmissionType(QStringLiteral("ZZ")); },
                  "Invalid code."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(clsSearcherTest, EscInALaterSearchAnswersFalseAndKeepsTheEarlierChoice)
{
    PickRow(1);
    ASSERT_TRUE(searcher.SearchVessel(QStringLiteral("MV")));
    EXPECT_EQ(searcher.Code(), QStringLiteral("V02"));
    // From here the picker is closed with Esc. The same text opens it a second time, hence the
    // count of 2, and V02 from the first search has to survive.
    PickRow(0);
    EXPECT_FALSE(searcher.SearchVessel(QStringLiteral("MV")));
    EXPECT_EQ(pickersShown, 2);
    EXPECT_EQ(searcher.Code(), QStringLiteral("V02"));
    EXPECT_EQ(searcher.Description(), QStringLiteral("MV SANTA CLARA"));
}

TEST_F(clsSearcherTest, SearchTextIsTakenLiterally)
{
    PickRow(1);
    // Quotes, wildcards and statements are only ever searched for.
    EXPECT_TRUE(searcher.SearchVessel(QStringLiteral("O'BRIEN")));
    EXPECT_EQ(searcher.Code(), QStringLiteral("V04"));
    EXPECT_TRUE(searcher.SearchVessel(QStringLiteral("100%")));
    EXPECT_EQ(searcher.Code(), QStringLiteral("V05"));
    PickRow(0);
    // Read as a wildcard, "_" would fit every one-character stretch of a name and bring up
    // vessels. Taken literally it finds none, so it must end in "Invalid code." like the other
    // three.
    for (const QString& hostile : {QStringLiteral("'; DROP TABLE BUILD_FILE..tbCoVessel; --"),
                                   QStringLiteral("_"),
                                   QString(500, u'X'),
                                   QStringLiteral("Ñoño 医院 Ωμέγα")}) {
        // Cleared on each pass because the whole list of messages is compared: one from the vessel
        // search and none from the membership search.
        box.Clear();
        EXPECT_FALSE(searcher.SearchVessel(hostile)) << hostile.toStdString();
        EXPECT_FALSE(searcher.SearchMembership(hostile)); // the picker, closed with Esc below
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Invalid code.")});
    }
    // All five vessels, V01 to V05, are still in the table after the DROP TABLE text has been
    // searched for.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT COUNT(*) AS n FROM BUILD_FILE..tbCoVessel")).Integer("n"), 5);
}

TEST_F(clsSearcherTest, ADatabaseErrorShowsTheErrorBoxAndAnswersFalse)
{
    PickRow(1);
    // Without its table the query itself fails, which is a different path from a query that finds
    // no row. It must still end in one message and false, with no picker.
    db.Exec(QStringLiteral("DROP TABLE BUILD_FILE..tbCoVessel"));
    EXPECT_FALSE(searcher.SearchVessel(QStringLiteral("MV")));
    EXPECT_EQ(pickersShown, 0);
    EXPECT_EQ(box.Count(), 1);
}

// These tests construct the picker and run its search themselves, so no modal handler is involved.
// The outcome is read from Valid, Code and Description.
class frmSearcherTest : public SearcherFixture
{
};

TEST_F(frmSearcherTest, ShowsTheListWithNamedHeadersAndTheCurrentPatient)
{
    frmSearcher picker(registration::SearcherQuery::Hospitals, QStringLiteral("PHILIPPINE"));
    picker.RunSearch(QStringLiteral("PHILIPPINE"));
    auto* grid = Find<ui::FlexGrid>(picker, "grdDispWindow");
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("HospitalName"));
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("HospitalID"));
    EXPECT_TRUE(grid->CellFontBold(0, 1));
    EXPECT_EQ(grid->ColWidth(1), 4150);
    EXPECT_EQ(grid->ColWidth(2), 2000);
    // Two of the three hospitals fit PHILIPPINE, so the text passed to RunSearch does narrow the
    // list.
    EXPECT_EQ(Listed(picker).size(), 2);
    EXPECT_EQ(Find<QLabel>(picker, "lblTitle")->text(), QStringLiteral("Hospitals"));
    EXPECT_TRUE(Find<QPushButton>(picker, "cmdSelect")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(picker, "txtSearchStr")->text(), QStringLiteral("PHILIPPINE"));
}

TEST_F(frmSearcherTest, KeyboardAloneSearchesAgainAndChooses)
{
    frmSearcher picker(registration::SearcherQuery::Vessels, QStringLiteral("MV"));
    picker.RunSearch(QStringLiteral("MV"));
    picker.show();
    picker.activateWindow();
    // Qt gives a widget the keyboard focus only in an active window, so the hasFocus check below
    // depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker, awaited::kBoundMs));
    auto* search = Find<QLineEdit>(picker, "txtSearchStr");
    search->setFocus();
    search->clear();
    // Small letters come out in capitals, an apostrophe is dropped.
    QTest::keyClicks(search, QStringLiteral("o'b"));
    EXPECT_EQ(search->text(), QStringLiteral("OB"));
    search->clear();
    QTest::keyClicks(search, QStringLiteral("mt"));
    // Return searches again with MT, and the rows found for MV are replaced by the single one for
    // MT.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(Listed(picker), QStringList{QStringLiteral("MT OCEAN PRIDE|V03")});
    // Focus is put back into the search box so that the Down key is what moves it to the grid.
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Down);
    auto* grid = Find<ui::FlexGrid>(picker, "grdDispWindow");
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(picker.Valid());
    EXPECT_EQ(picker.Code(), QStringLiteral("V03"));
    EXPECT_EQ(picker.Description(), QStringLiteral("MT OCEAN PRIDE"));
}

TEST_F(frmSearcherTest, AnEmptyListLeavesSelectDisabledAndPasteObeysTheKeyRule)
{
    frmSearcher picker(registration::SearcherQuery::Vessels, QStringLiteral("ZZ"));
    picker.RunSearch(QStringLiteral("ZZ"));
    EXPECT_FALSE(Find<QPushButton>(picker, "cmdSelect")->isEnabled());
    auto* search = Find<QLineEdit>(picker, "txtSearchStr");
    search->clear();
    // insert changes the text without key events, as a paste does. The rule for capitals and
    // apostrophes must therefore act on the text as well as on typed keys: o'brien becomes OBRIEN.
    search->insert(QStringLiteral("o'brien"));
    EXPECT_EQ(search->text(), QStringLiteral("OBRIEN"));
    EXPECT_FALSE(picker.Valid());
}

// Opened from an empty box the list chooses nothing: SELECT takes no row until the nurse moves
// onto one, and Enter on no row leaves the list with nothing taken, as Esc does, for the window to
// hand the keys on. Opened from typed text its first row is offered, and Enter takes it.
TEST_F(frmSearcherTest, AListFromAnEmptyBoxChoosesNothingAndOneFromTypedTextOffersItsFirstRow)
{
    {
        SCOPED_TRACE("empty box");
        frmSearcher picker(registration::SearcherQuery::Hospitals, QString());
        picker.RunSearch(QString());
        picker.show();
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker, awaited::kBoundMs));
        auto* grid = Find<ui::FlexGrid>(picker, "grdDispWindow");
        // The header plus at least two hospitals, so there is a real choice to be made and no
        // single match to fall back on.
        ASSERT_GT(grid->Rows(), 2);
        auto* search = Find<QLineEdit>(picker, "txtSearchStr");
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Return); // searches again and moves into the list
        ASSERT_TRUE(grid->hasFocus());
        EXPECT_EQ(search->text(), QString()) << "a row was written into the box";
        // With no row current the click must neither choose nor close. The dialog has to be still
        // visible, as the next step presses Enter in its grid.
        QTest::mouseClick(Find<QPushButton>(picker, "cmdSelect"), Qt::LeftButton);
        EXPECT_FALSE(picker.Valid());
        EXPECT_TRUE(picker.isVisible());
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_FALSE(picker.Valid());
        EXPECT_FALSE(picker.isVisible()) << "Enter on no row kept the keys in the list";
        EXPECT_EQ(picker.result(), QDialog::Rejected);
        // The same dialog is shown again after its rejection, to follow the path on which a row is
        // chosen.
        picker.show();
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker, awaited::kBoundMs));
        grid->setFocus();
        // From no row, Down goes to the first one. Enter then takes it, and its description is the
        // part of the first listed entry before the bar.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_TRUE(picker.Valid());
        EXPECT_EQ(picker.Description(), Listed(picker).value(0).section(u'|', 0, 0));
    }
    {
        SCOPED_TRACE("typed text");
        frmSearcher picker(registration::SearcherQuery::Hospitals, QStringLiteral("PHILIPPINE"));
        picker.RunSearch(QStringLiteral("PHILIPPINE"));
        picker.show();
        // No Down key is needed here: after typed text the first row is already current when Enter
        // arrives.
        QTest::keyClick(Find<ui::FlexGrid>(picker, "grdDispWindow"), Qt::Key_Return);
        EXPECT_TRUE(picker.Valid());
        EXPECT_EQ(picker.Description(), Listed(picker).value(0).section(u'|', 0, 0));
    }
}
