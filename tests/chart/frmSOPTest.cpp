/*
 * Checks the procedure list and its details box, and that the chart's button opens the list.
 * SopList fills a bare schema with four procedures and installs a modal hook that copies each
 * details box into shown and closes it again. Tests then type in the search box, which reloads the
 * grid on each key, and choose rows by button, Enter or double click. ViewSop uses the chart's
 * fixture instead, because it needs the request status tab and the demo procedures.
 */
#include "chart/frmSOP.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include "RequestStatusFixture.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using chart::frmSOP;
using chart::frmSOPDetails;

namespace {

// The four boxes of the details box as it was shown.
struct Shown
{
    QString code, number, title, description;
    // Starts as true while the tests expect false, so a value that was never read from the button
    // can't pass.
    bool printable = true;
};

// Procedures of the fixture's own, and the details boxes the list opens (closed with Back).
struct SopList : ::testing::Test
{
    // The rows cover the awkward cases: a line break inside a description, a procedure with nulls
    // in three columns, and an apostrophe in a title.
    SopList()
    {
        db.Exec(QStringLiteral(
            "INSERT INTO STATION..tbSOP (SOPCode, SOPTitle, QPNumber, SOPDescription, Department) VALUES "
            "('T-01', 'TRIAGE', 'QP-1', 'First line' || char(10) || 'second line', 'ER'), "
            "('T-02', 'TRANSFUSION', 'QP-2', 'Check the unit', 'ER'), "
            "('W-01', 'WOUND CARE', NULL, NULL, NULL), "
            "('O-01', 'O''BRIEN MANOEUVRE', 'QP-9', 'Named after a surgeon', 'OR')"));
        // The boxes are read before Back is clicked, while the dialog still holds the chosen row.
        // Any other dialog is rejected and leaves no entry in shown.
        ui::SetModalHook([this](QDialog* dialog) {
            auto* details = qobject_cast<frmSOPDetails*>(dialog);
            if (!details)
                return int(QDialog::Rejected);
            shown << Shown{details->txtSOPCode->text(), details->txtSOPNo->text(), details->txtTitle->text(),
                           details->txtDescription->toPlainText(), details->cmdPrint->isEnabled()};
            details->cmdBack->click();
            return details->result();
        });
    }

    // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
    ~SopList() override { ui::SetModalHook({}); }

    // Starts at row 1 to skip the heading. A blank row counts as one empty title, so an empty list
    // gives {""} and not {}.
    static QStringList Titles(const frmSOP& sop)
    {
        QStringList titles;
        for (int r = 1; r < sop.grid1->Rows(); ++r)
            titles << sop.grid1->TextMatrix(r, frmSOP::ColTitle);
        return titles;
    }

    // Without demo data, so the four rows above are the whole list and exact comparisons hold.
    TestDb db{TestDb::Content::SchemaOnly};
    ScriptedMsgBox boxes;
    QList<Shown> shown;
};

TEST_F(SopList, OpensWithEveryProcedureAndTheLastOneCurrent)
{
    frmSOP sop;
    EXPECT_EQ(sop.windowTitle(), "");
    EXPECT_EQ(sop.txtSearch->text(), "");
    ASSERT_EQ(sop.grid1->Cols(), 6);
    EXPECT_EQ(sop.grid1->TextMatrix(0, 1), "SOP Title ");
    EXPECT_EQ(sop.grid1->TextMatrix(0, 2), "SOP Code ");
    const int widths[] = {0, 6000, 1800, 0, 0, 0};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(sop.grid1->ColWidth(c), widths[c]) << c;
    // Ordered by title, neither by code nor in the order of insertion: T-01 comes third, behind
    // T-02.
    EXPECT_EQ(Titles(sop), (QStringList{"O'BRIEN MANOEUVRE", "TRANSFUSION", "TRIAGE", "WOUND CARE"}));
    EXPECT_EQ(sop.grid1->TextMatrix(3, frmSOP::ColCode), "T-01");
    EXPECT_EQ(sop.grid1->TextMatrix(3, frmSOP::ColNumber), "QP-1");
    EXPECT_EQ(sop.grid1->TextMatrix(3, frmSOP::ColDepartment), "ER"); // loaded, never shown
    EXPECT_EQ(sop.grid1->TextMatrix(4, frmSOP::ColNumber), "");       // nulls read as empty
    // The last row is current after a load, so Select without any move opens that one.
    EXPECT_EQ(sop.grid1->Row(), 4);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SopList, TypingSearchesAndASearchWithoutRowsEmptiesTheList)
{
    frmSOP sop;
    sop.show();
    sop.txtSearch->setFocus();
    // Found in TRANSFUSION and TRIAGE only; after each search the current row is again the last
    // one, here row 2.
    QTest::keyClicks(sop.txtSearch, "tr");
    EXPECT_EQ(sop.txtSearch->text(), "TR"); // typed letters arrive in capitals
    EXPECT_EQ(Titles(sop), (QStringList{"TRANSFUSION", "TRIAGE"}));
    EXPECT_EQ(sop.grid1->Row(), 2);

    QTest::keyClicks(sop.txtSearch, "x");
    EXPECT_EQ(sop.grid1->Rows(), 2); // nothing found: one blank row, not the last search's rows
    EXPECT_EQ(Titles(sop), QStringList{""});
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(sop.grid1->TextMatrix(1, c), "") << c;
    sop.cmdSelect->click(); // a blank row shows four empty boxes
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].code + shown[0].number + shown[0].title + shown[0].description, "");

    // Shortens the search from TRX back to TR, so deleting a letter has to search again just as
    // typing does.
    QTest::keyClick(sop.txtSearch, Qt::Key_Backspace);
    EXPECT_EQ(Titles(sop), (QStringList{"TRANSFUSION", "TRIAGE"}));

    sop.txtSearch->clear();
    QTest::keyClicks(sop.txtSearch, "o'");
    EXPECT_EQ(Titles(sop), QStringList{"O'BRIEN MANOEUVRE"}); // the apostrophe is searched for
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SopList, SelectOpensTheCurrentProcedureAndTheListStaysAsItWas)
{
    frmSOP sop;
    sop.show();
    QTest::keyClicks(sop.txtSearch, "R"); // in every title
    // Row 4 is current, which is WOUND CARE, the procedure whose number is null.
    sop.cmdSelect->click(); // straight after typing: the last procedure
    // Down in the search box moves the focus to the grid and starts at row 1, not one below the
    // current row.
    QTest::keyClick(sop.txtSearch, Qt::Key_Down);
    EXPECT_EQ(sop.grid1->Row(), 1);
    EXPECT_EQ(sop.focusWidget(), sop.grid1);
    QTest::keyClick(sop.grid1, Qt::Key_Return); // Down and Enter: the first
    sop.grid1->SetRow(2);
    // The signal is emitted directly, so the test needs no mouse position; the row has to be set
    // first because it decides which procedure opens.
    emit sop.grid1->DblClick();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].title, "WOUND CARE");
    EXPECT_EQ(shown[0].number, "");
    EXPECT_EQ(shown[1].code, "O-01");
    EXPECT_EQ(shown[1].title, "O'BRIEN MANOEUVRE");
    EXPECT_EQ(shown[2].code, "T-02");
    EXPECT_EQ(shown[2].number, "QP-2");
    EXPECT_EQ(shown[2].description, "Check the unit");
    EXPECT_FALSE(shown[2].printable);
    // Three details boxes later, the search text, the rows and the current row must all be
    // unchanged.
    EXPECT_EQ(sop.txtSearch->text(), "R");
    EXPECT_EQ(Titles(sop).size(), 4);
    EXPECT_EQ(sop.grid1->Row(), 2);
    EXPECT_TRUE(sop.isVisible());
}

TEST_F(SopList, TheDetailsBoxClosesWithEitherButton)
{
    frmSOPDetails details;
    EXPECT_EQ(details.windowTitle(), "Details");
    EXPECT_TRUE(details.txtDescription->isReadOnly());
    // The same box is shown again for the second button, so closing must leave it usable.
    for (QPushButton* button : {details.cmdBack, details.cmdClose}) {
        details.show();
        button->click();
        EXPECT_FALSE(details.isVisible()) << button->objectName().toStdString();
    }
}

TEST_F(SopList, AFailedLoadShowsTheErrorBoxAndTheListGoesOn)
{
    frmSOP sop;
    sop.show();
    // Dropped after the form has loaded once, so it is the search below that fails and not the
    // opening.
    db.Exec(QStringLiteral("DROP TABLE STATION..tbSOP"));
    QTest::keyClicks(sop.txtSearch, "T");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().front().contains("Please notify your IT department."));
    // The rows of the earlier load must not stay: a failed search leaves one blank row, like a
    // search without matches.
    EXPECT_EQ(Titles(sop), QStringList{""});
    EXPECT_TRUE(sop.isVisible());
    sop.cmdClose->click();
    EXPECT_FALSE(sop.isVisible());
}

class ViewSop : public RequestStatusFixture
{
};

TEST_F(ViewSop, TheChartsButtonOpensTheListOnceItIsRegistered)
{
    // As the chart registers it at start-up.
    ui::RegisterWindow(QStringLiteral("frmSOP"), [](QWidget* parent) { return new frmSOP(parent); });
    int opened = 0;
    ui::SetModalHook([&opened](QDialog* dialog) {
        if (auto* sop = qobject_cast<frmSOP*>(dialog)) {
            ++opened;
            // More than a heading and one blank row, so the list really has loaded.
            EXPECT_GT(sop->grid1->Rows(), 2); // the demo procedures
        }
        return int(QDialog::Rejected);
    });
    // Set before the tab is loaded, since the button is expected to be visible right after that.
    foundation::G().HospitalShowSOP = true;
    chart::RequestStatusTab& tab = Loaded();
    auto* button = Find<QPushButton>(tab, "cmdViewSOP");
    EXPECT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // The registration is global, so it is taken back to keep it out of later tests.
    ui::UnregisterWindow(QStringLiteral("frmSOP"));
}

} // namespace
