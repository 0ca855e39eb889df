// Home care plan templates: their search and their maintenance.
#include "ERRecordFixture.h"
#include "discharge/HomeCarePlanTemplates.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using discharge::frmHCPTemplate;
using discharge::frmSearchHCP;

// Shares one table, tbHCPInterpretation, between the search window and the maintenance window.
// Tests seed it through Template before they build a window, because the windows are checked right
// after opening without a separate load call.
class HomeCarePlanTemplates : public erfixture::ERRecordTest
{
protected:
    // Gives the five text columns five different words, so a text that lands in the wrong box or
    // column shows up in a comparison. No Code is supplied here; tests that need it read it back
    // from column 1 of the grid.
    void Template(const QString& title, int status, const QString& station = QStringLiteral("ER"))
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbHCPInterpretation (Description, Status, ActivityLevel, "
                               "DietInstruction, Treatment, WhatToObserve, Consideration, StationID) "
                               "VALUES (?, ?, 'act', 'diet', 'treat', 'observe', 'consider', ?)"),
                {title, status, station});
    }
    // Reads from row 1 because row 0 holds the headings. A search without hits yields one empty
    // string, not an empty list, since the grid keeps one blank row below the headings; the ZZZ
    // case relies on this.
    QStringList Titles(const ui::FlexGrid& grid)
    {
        QStringList titles;
        for (int r = 1; r < grid.Rows(); ++r)
            titles << grid.TextMatrix(r, 2);
        return titles;
    }
};

TEST_F(HomeCarePlanTemplates, SearchOffersActiveTemplatesWhoseTitleBeginsWithTheTextTakenLiterally)
{
    Template(QStringLiteral("FEVER"), 1);
    Template(QStringLiteral("FEVER (OLD)"), 0);
    Template(QStringLiteral("HIGH FEVER"), 1);
    // The same title at station 4F. The FEV case expects a single FEVER, so a search that ignored
    // the station would return two and fail.
    Template(QStringLiteral("FEVER"), 1, QStringLiteral("4F"));
    // This title and the next separate a literal percent sign from a LIKE wildcard: taken as a
    // wildcard, "100%" would also match 1000 STEPS.
    Template(QStringLiteral("100% REST"), 1);
    Template(QStringLiteral("1000 STEPS"), 1);
    // The underscore works the same way: as a wildcard, "A_" would match both A_B and AXB, while
    // the expected result is A_B alone.
    Template(QStringLiteral("A_B"), 1);
    Template(QStringLiteral("AXB"), 1);
    struct Case
    {
        QString text;
        QStringList titles;
    };
    // An empty text lists the six active ER titles, leaving out the inactive one and the one from
    // 4F. The last case uses an empty title to mean no hit.
    for (const Case& c : {Case{QStringLiteral("FEV"), {QStringLiteral("FEVER")}},
                          Case{QStringLiteral("100%"), {QStringLiteral("100% REST")}},
                          Case{QStringLiteral("A_"), {QStringLiteral("A_B")}},
                          Case{QString(), {QStringLiteral("1000 STEPS"), QStringLiteral("100% REST"), QStringLiteral("A_B"),
                                           QStringLiteral("AXB"), QStringLiteral("FEVER"), QStringLiteral("HIGH FEVER")}},
                          Case{QStringLiteral("ZZZ"), {QString()}}}) {
        frmSearchHCP w(c.text);
        QStringList titles = Titles(*w.grdDispWindow);
        // Both lists are sorted before comparison, so this test does not fix the order in which
        // the window shows its rows.
        titles.sort();
        QStringList expected = c.titles;
        expected.sort();
        EXPECT_EQ(titles, expected) << c.text.toStdString();
        // The grid is expected to be disabled when its single row is the blank one, so there is
        // nothing to double-click.
        EXPECT_EQ(w.grdDispWindow->isEnabled(), !c.titles.first().isEmpty());
    }

    frmSearchHCP w(QStringLiteral("FEVER"));
    // The signal carries no row, so the current row must be set before it is emitted.
    w.grdDispWindow->SetRow(1);
    emit w.grdDispWindow->DblClick();
    ASSERT_TRUE(w.Chosen().has_value());
    EXPECT_EQ(w.Chosen()->title, QStringLiteral("FEVER"));
    EXPECT_EQ(w.Chosen()->texts.whatToObserve, QStringLiteral("observe"));
    EXPECT_EQ(w.Chosen()->texts.consideration, QStringLiteral("consider"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(HomeCarePlanTemplates, MaintenanceAddsAndEditsTemplatesAfterTheSignInKeepingEachTextInItsBox)
{
    Template(QStringLiteral("OLD PLAN"), 0);
    frmHCPTemplate w;
    w.show();
    // Two rows are the heading and OLD PLAN. Unlike the search, maintenance lists inactive
    // templates too.
    ASSERT_EQ(w.MSHFlexBuild->Rows(), 2);
    EXPECT_EQ(w.MSHFlexBuild->TextMatrix(1, 3), QStringLiteral("INACTIVE"));
    EXPECT_FALSE(w.btnEdit->isEnabled());
    EXPECT_FALSE(w.txtTitle->isEnabled());

    w.btnAdd->click();
    EXPECT_EQ(w.btnExit->text(), QStringLiteral("Cancel"));
    w.btnSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please provide template title.")});
    w.txtTitle->setFocus();
    // Sent as key presses because the conversion happens while typing: letters become capitals and
    // the apostrophe becomes a backquote.
    QTest::keyClicks(w.txtTitle, QStringLiteral("mother's care"));
    EXPECT_EQ(w.txtTitle->text(), QStringLiteral("MOTHER`S CARE"));
    // 5,015 characters with three apostrophes, set without key presses so that they stay. The text
    // must come back from the database uncut and with its quotes intact.
    const QString longText = QString(5000, u'a') + QStringLiteral(" it's O'Brien's");
    w.txtHCPText[0]->setPlainText(longText);
    w.txtHCPText[2]->setPlainText(QStringLiteral("considerations"));
    w.txtHCPText[3]->setPlainText(QStringLiteral("what to observe"));
    w.txtHCPText[4]->setPlainText(QStringLiteral("treatments"));
    w.chkStatus->setChecked(true);

    // Sign-in cancelled, then declined.
    box.Clear();
    // Answers the question that follows the cancelled sign-in. No leaves the table at one row, and
    // Save stays enabled so the same entry can be saved below without retyping.
    box.Answer(ui::vbNo);
    w.btnSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Template was not saved. \r\nDo you want to save the template?")});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbHCPInterpretation")), 1);
    EXPECT_TRUE(w.btnSave->isEnabled());

    SignInAs(QStringLiteral("N1001"));
    w.btnSave->click();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbHCPInterpretation")), 2);
    EXPECT_EQ(One(QStringLiteral("SELECT ActivityLevel FROM STATION..tbHCPInterpretation WHERE Description = 'MOTHER`S CARE'")),
              longText);
    EXPECT_EQ(w.MSHFlexBuild->Rows(), 3);
    // The check box was ticked before the save, so finding it clear shows that the entry was
    // reset. The exit button still reads Cancel, which is why two clicks are needed to close at
    // the end.
    EXPECT_FALSE(w.chkStatus->isChecked());
    EXPECT_EQ(w.btnExit->text(), QStringLiteral("Cancel"));

    // Shown and edited, the template keeps its code and each text its box.
    const int row = w.MSHFlexBuild->TextMatrix(1, 2) == QStringLiteral("MOTHER`S CARE") ? 1 : 2;
    const QString code = w.MSHFlexBuild->TextMatrix(row, 1);
    w.MSHFlexBuild->SetRow(row);
    emit w.MSHFlexBuild->Click();
    EXPECT_TRUE(w.chkStatus->isChecked());
    EXPECT_EQ(w.txtHCPText[2]->toPlainText(), QStringLiteral("considerations"));
    EXPECT_EQ(w.txtHCPText[3]->toPlainText(), QStringLiteral("what to observe"));
    ASSERT_TRUE(w.btnEdit->isEnabled());
    w.btnEdit->click();
    w.txtHCPText[1]->setPlainText(QStringLiteral("soft diet"));
    w.btnSave->click();
    // Joins the columns into one string to check them together. Boxes 1 to 4 hold diet,
    // considerations, what to observe and treatments, so a swap of two boxes changes the string.
    // The code at the front shows that the edit kept its row.
    EXPECT_EQ(One(QStringLiteral("SELECT Code || '/' || DietInstruction || '/' || Consideration || '/' || WhatToObserve || '/' "
                                 "|| Treatment FROM STATION..tbHCPInterpretation WHERE Code = ?"),
                  {code}),
              code + QStringLiteral("/soft diet/considerations/what to observe/treatments"));
    // Still two rows: the edit updated the template and did not insert another.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbHCPInterpretation")), 2);

    // The first click of "Cancel" resets the window, the second closes it.
    w.btnExit->click();
    EXPECT_EQ(w.btnExit->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(w.isVisible());
    w.btnExit->click();
    EXPECT_FALSE(w.isVisible());
}

// By keys alone: the arrows only move, Enter shows the row's template and enables Edit; Edit, a
// change and Save by the space bar store it. Moving in the list keeps what is being edited.
TEST_F(HomeCarePlanTemplates, TemplatesAreShownEditedAndSavedByKeyboard)
{
    Template(QStringLiteral("ASTHMA"), 1);
    Template(QStringLiteral("BURNS"), 1);
    frmHCPTemplate w;
    w.show();
    w.activateWindow();
    // Key presses depend on focus, and focus needs an active window; without this wait the test
    // could fail for reasons outside the code under test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
    ui::FlexGrid& list = *w.MSHFlexBuild;
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(w.txtTitle->text(), QString());
    EXPECT_FALSE(w.btnEdit->isEnabled());

    // The row is read from the grid, so the test does not depend on where Down and Up end. The
    // code is kept because the list moves again before the save.
    const int row = list.Row();
    ASSERT_GE(row, 1);
    const QString title = list.TextMatrix(row, 2);
    const QString code = list.TextMatrix(row, 1);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(w.txtTitle->text(), title);
    EXPECT_EQ(w.txtHCPText[1]->toPlainText(), QStringLiteral("diet"));
    ASSERT_TRUE(w.btnEdit->isEnabled());

    w.btnEdit->setFocus();
    QTest::keyClick(w.btnEdit, Qt::Key_Space);
    ASSERT_TRUE(w.txtHCPText[1]->isEnabled());
    w.txtHCPText[1]->setFocus();
    // Ctrl+End puts the cursor behind "diet"; the typed text then gives "diet soft" and not "
    // softdiet".
    QTest::keyClick(w.txtHCPText[1], Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.txtHCPText[1], QStringLiteral(" soft"));
    list.setFocus();
    // Moves the list while the edit is open. Loading the other row here would replace the text
    // about to be saved.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(w.txtHCPText[1]->toPlainText(), QStringLiteral("diet soft"));
    SignInAs(QStringLiteral("N1001"));
    w.btnSave->setFocus();
    QTest::keyClick(w.btnSave, Qt::Key_Space);
    // Queried by the code taken before the list moved, so a save that followed the list's current
    // row would fail here.
    EXPECT_EQ(One(QStringLiteral("SELECT DietInstruction FROM STATION..tbHCPInterpretation WHERE Code = ?"), {code}),
              QStringLiteral("diet soft"));
    EXPECT_FALSE(w.btnSave->isEnabled());
}

} // namespace
