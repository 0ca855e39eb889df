#include "ui/EntryGrid.h"

#include "support/Awaited.h"
#include "support/ScriptedMsgBox.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using ui::EntryGrid;
using ui::FlexGrid;

namespace {

// Columns of the fixture: 1 CODE, 2 DESCRIPTION, 3 QTY (numeric), 4 AMOUNT, 5 SECTION, 6 STAT,
// 7 REMARKS, 8 hidden. Exempt: 2, 4, 5, 8 (and 0, from the slots never set).
struct EntryWindow
{
    EntryWindow()
    {
        window.resize(900, 400);
        grid = new FlexGrid(&window);
        grid->setGeometry(10, 10, 860, 300);
        grid->SetCols(9);
        grid->SetRows(2);
        const QStringList headers{"", "CODE", "DESCRIPTION", "QTY", "AMOUNT", "SECTION", "STAT", "REMARKS", ""};
        for (int c = 0; c < headers.size(); ++c)
            grid->SetTextMatrix(0, c, headers[c]);
        grid->SetColWidth(0, 15);
        grid->SetColWidth(8, 0);
        editor = new QLineEdit(&window);
        editor->hide();
        other = new QLineEdit(&window);
        other->setGeometry(10, 320, 100, 20);
        prompt = new QLabel(&window);
        prompt->setGeometry(10, 350, 500, 20);

        entry = std::make_unique<EntryGrid>(&window, grid, editor, prompt);
        entry->SetMaxLength(1, 10);
        entry->SetMaxLength(3, 2);
        entry->SetMaxLength(6, 1);
        entry->SetMaxLength(7, 100);
        entry->SetNumericCol(3);
        entry->SetExemptSlot(0, 2);
        entry->SetExemptSlot(1, 4);
        entry->SetExemptSlot(2, 5);
        entry->SetExemptSlot(3, 8);
        entry->SetPrompt(1, "Type the code.");
        entry->SetPrompt(6, "Type Y or N.");
        entry->SetPrompt(7, "Type remarks.");
        entry->SetCommit(1, [this](int row, int, const QString& text) {
            const QString code = text.trimmed();
            if (code.isEmpty() || code == "BAD")
                return EntryGrid::Commit::Stop;
            grid->SetTextMatrix(row, 1, code);
            grid->SetTextMatrix(row, 2, "EXAM " + code);
            grid->SetTextMatrix(row, 3, "1");
            grid->SetTextMatrix(row, 4, "100");
            return EntryGrid::Commit::Continue;
        });
        entry->SetCommit(3, [this](int row, int, const QString& text) {
            const int qty = text.toInt();
            if (qty <= 0)
                return EntryGrid::Commit::Stop;
            grid->SetTextMatrix(row, 3, QString::number(qty));
            grid->SetTextMatrix(row, 4, QString::number(qty * 100));
            return EntryGrid::Commit::Continue;
        });
        const auto copy = [this](int row, int col, const QString& text) {
            grid->SetTextMatrix(row, col, text);
            return EntryGrid::Commit::Continue;
        };
        entry->SetCommit(6, copy);
        entry->SetCommit(7, copy);
        window.show();
        window.activateWindow();
        entry->Start();
    }

    void Type(const QString& text) { QTest::keyClicks(editor, text); }
    void Key(Qt::Key key) { QTest::keyClick(editor, key); }

    // Two complete lines typed with the keyboard and the cursor on the third, open, line.
    void TypeTwoLines()
    {
        for (const char* code : {"A1", "A2"}) {
            Type(code);
            Key(Qt::Key_Return); // code: to QTY
            Type("2");
            Key(Qt::Key_Return); // quantity: to STAT
            Type("n");
            Key(Qt::Key_Return); // to REMARKS
            Key(Qt::Key_Return); // to the code of the next line
        }
    }

    QWidget window;
    FlexGrid* grid = nullptr;
    QLineEdit* editor = nullptr;
    QLineEdit* other = nullptr;
    QLabel* prompt = nullptr;
    std::unique_ptr<EntryGrid> entry;
};

TEST(EntryGrid, StartsOnTheCodeOfTheOnlyLine)
{
    EntryWindow w;
    EXPECT_EQ(w.grid->Rows(), 2);
    EXPECT_EQ(w.grid->Row(), 1);
    EXPECT_EQ(w.grid->Col(), 1);
    EXPECT_EQ(w.entry->LineCounter(), 1);
    EXPECT_TRUE(w.editor->isVisible());
    EXPECT_EQ(w.editor->maxLength(), 10);
    EXPECT_EQ(w.prompt->text(), "Type the code.");
    EXPECT_EQ(w.grid->TextMatrix(1, 0), ""); // the first line gets no number
}

TEST(EntryGrid, KeyboardEntryOfTwoLinesLeavesOneOpenLine)
{
    EntryWindow w;
    w.TypeTwoLines();
    ASSERT_EQ(w.grid->Rows(), 4);
    EXPECT_EQ(w.entry->LineCounter(), 3);
    EXPECT_EQ(w.grid->TextMatrix(2, 0), "2");
    EXPECT_EQ(w.grid->TextMatrix(3, 0), "3");
    EXPECT_EQ(w.grid->TextMatrix(1, 1), "A1");
    EXPECT_EQ(w.grid->TextMatrix(1, 3), "2");
    EXPECT_EQ(w.grid->TextMatrix(1, 4), "200");
    EXPECT_EQ(w.grid->TextMatrix(1, 6), "N"); // typed in small letters
    EXPECT_EQ(w.grid->TextMatrix(2, 1), "A2");
    EXPECT_EQ(w.grid->Row(), 3);
    EXPECT_EQ(w.grid->Col(), 1);
    EXPECT_TRUE(w.editor->isVisible());
    EXPECT_EQ(w.editor->text(), "");
}

// Each key in each column state, on the three-row fixture (two complete lines, an open third).
struct KeyCase
{
    const char* name;
    int row;
    int col;
    const char* typed; // typed into the editor before the key
    Qt::Key key;
    int wantRow;
    int wantCol;
    bool editorVisible;
    const char* editorText; // what the editor holds afterwards
    int wantRows;
};

class EntryGridKeys : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(EntryGridKeys, MovesTheEditorAsTheRulesSay)
{
    const KeyCase& k = GetParam();
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(k.row, k.col);
    ASSERT_EQ(w.grid->Row(), k.row);
    ASSERT_EQ(w.grid->Col(), k.col);
    if (*k.typed)
        w.Type(k.typed);
    w.Key(k.key);
    EXPECT_EQ(w.grid->Row(), k.wantRow);
    EXPECT_EQ(w.grid->Col(), k.wantCol);
    EXPECT_EQ(w.editor->isVisible(), k.editorVisible);
    EXPECT_EQ(w.editor->text(), k.editorText);
    EXPECT_EQ(w.grid->Rows(), k.wantRows);
}

const KeyCase kKeyCases[] = {
    // Enter
    {"EnterOnCodeOfOpenLineTakesItAndAppends", 3, 1, "b7", Qt::Key_Return, 3, 3, true, "1", 5},
    {"EnterOnRefusedCodeStays", 3, 1, "BAD", Qt::Key_Return, 3, 1, true, "BAD", 4},
    {"EnterOnEmptyCodeStays", 3, 1, "", Qt::Key_Return, 3, 1, true, "", 4},
    {"EnterOnCodeOfCompleteLineGoesToQty", 1, 1, "", Qt::Key_Return, 1, 3, true, "1", 4},
    {"EnterOnNumericQtyGoesToStat", 1, 3, "", Qt::Key_Return, 1, 6, true, "N", 4},
    {"EnterOnRefusedQtyStays", 1, 3, "0", Qt::Key_Return, 1, 3, true, "0", 4},
    {"EnterOnStatGoesToRemarks", 2, 6, "", Qt::Key_Return, 2, 7, true, "", 4},
    {"EnterOnRemarksGoesToCodeOfNextLine", 1, 7, "x", Qt::Key_Return, 2, 1, true, "A2", 4},
    // Home
    {"HomeOnCodeStays", 2, 1, "", Qt::Key_Home, 2, 1, true, "A2", 4},
    {"HomeOnQtySkipsNothingToCode", 2, 3, "", Qt::Key_Home, 2, 1, true, "A2", 4},
    {"HomeOnStatSkipsExemptColumns", 2, 6, "", Qt::Key_Home, 2, 3, true, "2", 4},
    {"HomeOnRemarksGoesToStat", 1, 7, "", Qt::Key_Home, 1, 6, true, "N", 4},
    // End
    {"EndOnCodeSkipsTheDescription", 1, 1, "", Qt::Key_End, 1, 3, true, "2", 4},
    {"EndOnQtySkipsExemptColumns", 1, 3, "", Qt::Key_End, 1, 6, true, "N", 4},
    {"EndOnRemarksStays", 1, 7, "", Qt::Key_End, 1, 7, true, "", 4},
    {"EndOnOpenLineLeavesTheEditorHidden", 3, 1, "", Qt::Key_End, 3, 3, false, "", 4},
    // Up and Down
    {"UpOnFirstRowStaysAndReloads", 1, 3, "9", Qt::Key_Up, 1, 3, true, "2", 4},
    {"UpMovesOneRowInTheSameColumn", 2, 6, "", Qt::Key_Up, 1, 6, true, "N", 4},
    {"DownOnLastRowStaysAndReloads", 3, 1, "Q", Qt::Key_Down, 3, 1, true, "", 4},
    {"DownMovesOneRow", 1, 1, "", Qt::Key_Down, 2, 1, true, "A2", 4},
    {"DownToOpenLineInQtyHidesTheEditor", 2, 3, "", Qt::Key_Down, 3, 3, false, "", 4},
    // Left and Right keep the cell and drop what was not committed
    {"LeftOnCodeDropsTyping", 1, 1, "ZZ", Qt::Key_Left, 1, 1, true, "A1", 4},
    {"RightOnQtyDropsTyping", 2, 3, "5", Qt::Key_Right, 2, 3, true, "2", 4},
    {"RightOnRemarksStays", 1, 7, "AB", Qt::Key_Right, 1, 7, true, "", 4},
};

INSTANTIATE_TEST_SUITE_P(All, EntryGridKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EntryGrid, AnOpenLineTakesTheEditorOnlyInItsCodeColumn)
{
    EntryWindow w;
    w.TypeTwoLines();
    for (const int col : {3, 6, 7}) {
        w.entry->MoveTo(3, col);
        EXPECT_FALSE(w.editor->isVisible()) << col;
    }
    w.entry->MoveTo(3, 1);
    EXPECT_TRUE(w.editor->isVisible());
    EXPECT_EQ(w.prompt->text(), "Type the code.");
}

TEST(EntryGrid, ExemptColumnHidesTheEditorButTakesTheCellText)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 2);
    EXPECT_FALSE(w.editor->isVisible());
    EXPECT_EQ(w.editor->text(), "EXAM A1");
    EXPECT_TRUE(w.entry->ExcemptCol(0)); // never-set slots hold 0
    EXPECT_TRUE(w.entry->ExcemptCol(8));
    EXPECT_FALSE(w.entry->ExcemptCol(6));
    w.entry->SetExemptSlot(6, 6); // slots 6 and 7 do not count
    EXPECT_FALSE(w.entry->ExcemptCol(6));
}

TEST(EntryGrid, PromptsFollowTheColumn)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 6);
    EXPECT_EQ(w.prompt->text(), "Type Y or N.");
    w.entry->MoveTo(1, 3);
    EXPECT_EQ(w.prompt->text(), "");
    w.entry->SetKeepPromptOtherwise(true);
    w.entry->MoveTo(1, 7);
    w.entry->MoveTo(1, 3);
    EXPECT_EQ(w.prompt->text(), "Type remarks.");
}

TEST(EntryGrid, TheEditorLimitsTheLengthByColumn)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 6);
    EXPECT_EQ(w.editor->maxLength(), 1);
    w.Type("YES");
    EXPECT_EQ(w.editor->text(), "Y");
    w.entry->MoveTo(1, 3);
    w.Type("123");
    EXPECT_EQ(w.editor->text(), "12");
}

// The code's commit fills the quantity with 1 and the editor comes to it with the 1 selected. A
// list picked from a window of its own (or any window over this one) gives the editor the keys back
// when it closes: the 1 is still selected, and the quantity typed replaces it.
TEST(EntryGrid, APrefilledCellStaysSelectedWhenTheWindowHasTheKeysAgain)
{
    EntryWindow w;
    w.Type("A1");
    w.Key(Qt::Key_Return);
    ASSERT_EQ(w.grid->Col(), 3);
    ASSERT_EQ(w.editor->selectedText(), "1");
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        QFocusEvent focusIn(QEvent::FocusIn, reason);
        QApplication::sendEvent(w.editor, &focusIn);
        EXPECT_EQ(w.editor->selectedText(), "1");
    }
    w.Type("2");
    EXPECT_EQ(w.editor->text(), "2");
    w.Key(Qt::Key_Return);
    EXPECT_EQ(w.grid->TextMatrix(1, 4), "200");
}

TEST(EntryGrid, NumericColumnSwallowsAllButDigitsDotAndSlash)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 3);
    w.entry->SetMaxLength(3, 0);
    w.entry->MoveTo(1, 1);
    w.entry->MoveTo(1, 3);
    w.editor->clear();
    w.Type("a-,1.2/3Z");
    EXPECT_EQ(w.editor->text(), "1.2/3");
    w.Key(Qt::Key_Backspace);
    EXPECT_EQ(w.editor->text(), "1.2/");
}

TEST(EntryGrid, TextColumnsUpperCaseAndTheApostropheIsNeverTyped)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 7);
    w.editor->clear();
    w.Type("o'neil (ok) #5% & $2");
    EXPECT_EQ(w.editor->text(), "ONEIL (OK) #5% & $2"); // signs whose key numbers match the arrows stay signs
    EXPECT_EQ(w.grid->Col(), 7);
    // Anywhere in the window.
    w.other->setFocus();
    QTest::keyClicks(w.other, "a'b");
    EXPECT_EQ(w.other->text(), "ab");
}

TEST(EntryGrid, ApostropheSwallowedInANumericColumnToo)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 3);
    w.editor->clear();
    w.Type("1'");
    EXPECT_EQ(w.editor->text(), "1");
}

TEST(EntryGrid, CompletingALineHigherUpWhileTheLastIsOpenAppendsNothing)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 3);
    w.editor->clear();
    w.Type("3");
    w.Key(Qt::Key_Return);
    EXPECT_EQ(w.grid->TextMatrix(1, 4), "300");
    EXPECT_EQ(w.grid->Rows(), 4);
    EXPECT_EQ(w.entry->LineCounter(), 3);
}

TEST(EntryGrid, LeavingACompletedLastLineAppendsExactlyOneLine)
{
    EntryWindow w;
    w.TypeTwoLines();
    // The window's code look-up may fill a line without Enter moving on (a refused step after it).
    w.grid->SetTextMatrix(3, 1, "C3");
    w.grid->SetTextMatrix(3, 2, "EXAM C3");
    w.grid->SetTextMatrix(3, 3, "1");
    w.grid->SetTextMatrix(3, 4, "100");
    w.entry->MoveTo(3, 6); // leaves column 1 of a complete last line
    EXPECT_EQ(w.grid->Rows(), 5);
    EXPECT_EQ(w.grid->TextMatrix(4, 0), "4");
    w.entry->MoveTo(3, 7); // leaving column 6 again: the last line is open now
    EXPECT_EQ(w.grid->Rows(), 5);
    // Leaving column 7 never appends.
    w.entry->MoveTo(3, 1);
    EXPECT_EQ(w.grid->Rows(), 5);
}

TEST(EntryGrid, EnterOnRemarksOfTheLastCompleteLineGoesToTheNewLine)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.Type("C3");
    w.Key(Qt::Key_Return); // appends line 4
    w.Key(Qt::Key_End);    // STAT
    w.Key(Qt::Key_End);    // REMARKS
    ASSERT_EQ(w.grid->Col(), 7);
    w.Type("done");
    w.Key(Qt::Key_Return);
    EXPECT_EQ(w.grid->TextMatrix(3, 7), "DONE");
    EXPECT_EQ(w.grid->Row(), 4);
    EXPECT_EQ(w.grid->Col(), 1);
    EXPECT_EQ(w.grid->Rows(), 5);
    EXPECT_TRUE(w.editor->isVisible());
}

TEST(EntryGrid, F3OnTheOnlyLineBlanksItAndKeepsTheCounter)
{
    EntryWindow w;
    w.Type("A1");
    w.Key(Qt::Key_Return);
    // A complete only line: the code appended a second one; remove that first.
    ASSERT_EQ(w.grid->Rows(), 3);
    w.entry->MoveTo(2, 1);
    w.Key(Qt::Key_F3);
    ASSERT_EQ(w.grid->Rows(), 2);
    EXPECT_EQ(w.entry->LineCounter(), 1);
    ASSERT_EQ(w.grid->Row(), 1); // the editor went to the code of the last line
    w.Key(Qt::Key_F3);
    EXPECT_EQ(w.grid->Rows(), 2);
    for (int c = 1; c < w.grid->Cols(); ++c)
        EXPECT_EQ(w.grid->TextMatrix(1, c), "") << c;
    EXPECT_EQ(w.entry->LineCounter(), 1);
    EXPECT_EQ(w.grid->Row(), 1);
    EXPECT_EQ(w.grid->Col(), 1);
    EXPECT_TRUE(w.editor->isVisible());
    EXPECT_FALSE(w.entry->QualifiedRow(1));
}

TEST(EntryGrid, F3OnRowOneOfSeveralBlanksIt)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 6);
    w.Key(Qt::Key_F3);
    EXPECT_EQ(w.grid->Rows(), 4);
    EXPECT_EQ(w.grid->TextMatrix(1, 1), "");
    EXPECT_EQ(w.grid->TextMatrix(2, 1), "A2");
    EXPECT_EQ(w.entry->LineCounter(), 3);
    // The editor goes to the code of the last line.
    EXPECT_EQ(w.grid->Row(), 3);
    EXPECT_EQ(w.grid->Col(), 1);
}

TEST(EntryGrid, F3RemovesALineWithoutRenumbering)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.Type("C3");
    w.Key(Qt::Key_Return); // four lines, the fourth open
    ASSERT_EQ(w.grid->Rows(), 5);
    ASSERT_EQ(w.entry->LineCounter(), 4);
    w.entry->MoveTo(3, 3);
    w.Key(Qt::Key_F3);
    ASSERT_EQ(w.grid->Rows(), 4);
    EXPECT_EQ(w.entry->LineCounter(), 3);
    EXPECT_EQ(w.grid->TextMatrix(3, 0), "4"); // keeps its old number
    EXPECT_EQ(w.grid->TextMatrix(2, 1), "A2");
    EXPECT_EQ(w.grid->Row(), 3);
    EXPECT_EQ(w.grid->Col(), 1);
    // The next line appended takes the counter's new value: two lines numbered 4.
    w.Type("D4");
    w.Key(Qt::Key_Return);
    ASSERT_EQ(w.grid->Rows(), 5);
    EXPECT_EQ(w.grid->TextMatrix(4, 0), "4");
}

TEST(EntryGrid, F3WorksFromAnyControlOfTheWindow)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(2, 1);
    w.other->setFocus();
    QTest::keyClick(w.other, Qt::Key_F3);
    EXPECT_EQ(w.grid->Rows(), 3);
    EXPECT_EQ(w.grid->TextMatrix(2, 1), "");
}

TEST(EntryGrid, QualifiedRowIgnoresBlanks)
{
    EntryWindow w;
    w.grid->SetTextMatrix(1, 7, "   ");
    EXPECT_FALSE(w.entry->QualifiedRow(1));
    w.grid->SetTextMatrix(1, 8, "x");
    EXPECT_TRUE(w.entry->QualifiedRow(1));
}

TEST(EntryGrid, ConfiguredRulesReplaceTheDefaults)
{
    EntryWindow w;
    // A grid whose code comes in two steps and whose line numbers carry a leading blank.
    w.entry->SetOpenLineRule([&w](int col, int row) {
        return (col > 1 && w.grid->TextMatrix(row, 1).isEmpty()) || (col > 3 && w.grid->TextMatrix(row, 3).isEmpty());
    });
    w.entry->SetLineNumberText([](int n) { return " " + QString::number(n); });
    int added = -1;
    w.entry->SetRowAdded([&added](int row) { added = row; });
    w.Type("A1");
    w.Key(Qt::Key_Return);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(w.grid->TextMatrix(2, 0), " 2");
    w.grid->SetTextMatrix(2, 1, "X");
    w.entry->MoveTo(2, 3);
    EXPECT_TRUE(w.editor->isVisible());
    w.entry->MoveTo(2, 6);
    EXPECT_FALSE(w.editor->isVisible());
}

TEST(EntryGrid, AFailingCommitIsShownAndTheGridStaysUsable)
{
    EntryWindow w;
    w.entry->SetCommit(1, [](int, int, const QString&) -> EntryGrid::Commit { throw std::runtime_error("boom"); });
    ScriptedMsgBox boxes;
    w.Type("A1");
    w.Key(Qt::Key_Return);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().front().startsWith("boom"));
    EXPECT_EQ(w.grid->Row(), 1);
    EXPECT_EQ(w.grid->Col(), 1);
    EXPECT_EQ(w.grid->TextMatrix(1, 1), "");
}

// A grid that acts on Enter, Up and Down only, refuses moves by its own rule and ends each row at
// a column of its own.
TEST(EntryGrid, KeySwitchRowRuleAndLastColumnPerRow)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->SetActiveKeys(EntryGrid::KeyEnter | EntryGrid::KeyUpDown);
    QList<std::pair<int, int>> asked;
    bool allow = false;
    w.entry->SetMayMoveToRow([&](int from, int to, int) {
        asked.append({from, to});
        return allow;
    });
    // Left and Home reach the editor: the typed text stays and the caret moves.
    w.Type("A3");
    w.Key(Qt::Key_Left);
    w.Key(Qt::Key_Home);
    EXPECT_EQ(w.editor->text(), "A3");
    EXPECT_EQ(w.editor->cursorPosition(), 0);
    EXPECT_EQ(w.grid->Col(), 1);
    // Refused by the rule: nothing moves and the typed text stays.
    w.Key(Qt::Key_Up);
    EXPECT_EQ(w.grid->Row(), 3);
    EXPECT_EQ(w.editor->text(), "A3");
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{3, 2}}));
    // Past the last row the rule is not even asked.
    w.Key(Qt::Key_Down);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(w.editor->text(), "A3");
    allow = true;
    w.Key(Qt::Key_Up);
    EXPECT_EQ(w.grid->Row(), 2);
    EXPECT_EQ(w.editor->text(), "A2");

    // Row 2 ends at its quantity: Enter there goes to the code of the next row.
    w.entry->SetLastEntryColRule([](int row) { return row == 2 ? 3 : 7; });
    w.entry->MoveTo(2, 3);
    w.Key(Qt::Key_Return);
    EXPECT_EQ(w.grid->Row(), 3);
    EXPECT_EQ(w.grid->Col(), 1);
}

TEST(EntryGrid, AClickOnTheCurrentCellRunsTheEnterCellRoutine)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 6);
    w.editor->setText("typed");
    w.entry->SetClickEntersCell(true);
    emit w.grid->Click();
    EXPECT_EQ(w.editor->text(), w.grid->TextMatrix(1, 6));
    EXPECT_TRUE(w.editor->isVisible());
}

// The editor goes with the cell it stood on, but a move to a cell that takes it again keeps it
// shown and focused throughout; a cell that does not take it (refused by the window, or no cell
// at all) leaves it hidden.
TEST(EntryGrid, TheEditorStaysOnlyWhereTheCellEnteredTakesItAgain)
{
    EntryWindow w;
    w.TypeTwoLines();
    w.entry->MoveTo(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window, awaited::kBoundMs));
    w.editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.editor);
    int focusMoves = 0;
    const auto counter = QObject::connect(qApp, &QApplication::focusChanged, [&focusMoves] { ++focusMoves; });
    w.Key(Qt::Key_Return); // the code of a complete line: to its quantity
    QObject::disconnect(counter);
    EXPECT_EQ(w.grid->Col(), 3);
    EXPECT_TRUE(w.editor->isVisible());
    EXPECT_EQ(focusMoves, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.editor);

    bool refuse = true;
    w.entry->SetBeforeEnterCell([&refuse] { return !refuse; });
    w.entry->MoveTo(1, 6);
    EXPECT_FALSE(w.editor->isVisible());
    refuse = false;
    w.entry->MoveTo(1, 7);
    EXPECT_TRUE(w.editor->isVisible());

    w.grid->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(w.editor->isVisible());
    EXPECT_EQ(w.editor->text(), "");
}

} // namespace
