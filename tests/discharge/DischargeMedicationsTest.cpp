// The discharge medication grid (keys, rules, dosage check, medicine search, load) and the sheet's
// one-transaction save with its update procedure.
#include "chart/TestCodeSearch.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "discharge/DischargeMedications.h"
#include "foundation/Globals.h"
#include "shell/ShellGlobals.h"
#include "suite/components/SiblingComponents.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "support/Unrecorded.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using discharge::DischargeMedicationGrid;
using discharge::DischargeMedicationLine;
using discharge::DischargeSheetUpdate;

// The visit both fixtures work on: the grid tests write medication lines for it, and the sheet
// tests also put the visit itself on file.
const QString kMedVisit = QStringLiteral("8101B");

// The grid on a shown window, with the suite's code search, drug list and drug look-up; a pick
// list takes `pick` (nothing when empty: the list is cancelled).
class DischargeMedications : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the site code first, since some tests set it to "QOT" and the grid's columns and
        // completeness rule depend on it.
        foundation::ResetGlobals();
        codeSearch.emplace(db.Conn());
        suite::RegisterSiblingComponents();
        auto make = [this](const char* progId) {
            std::unique_ptr<components::SiblingComponent> made =
                components::CreateSiblingObject(QString::fromLatin1(progId));
            // Only a component that offers ConnectionHandOver gets the test's connection; for
            // others the cast gives null and they are returned as made.
            if (auto* handed = dynamic_cast<components::ConnectionHandOver*>(made.get()))
                handed->InitConnection(db.Conn());
            return made;
        };
        shell::Siblings().DrugLookup = make(components::DrugProgId);
        shell::Siblings().DrugList = make(components::ListDrugsProgId);
        // Stands in for the user at a modal list. It notes the title, then double-clicks the row
        // whose first cell equals `pick`; with an empty `pick`, no table or no matching row, the
        // dialog counts as cancelled.
        ui::SetModalHook([this](QDialog* dialog) {
            lists << dialog->windowTitle();
            auto* list = dialog->findChild<QTableWidget*>();
            for (int r = 0; list && !pick.isEmpty() && r < list->rowCount(); ++r) {
                if (list->item(r, 0) && list->item(r, 0)->text() == pick) {
                    list->setCurrentCell(r, 0);
                    emit list->cellDoubleClicked(r, 0);
                    // Read after the double click, so that it tells what the dialog made of the
                    // pick.
                    return dialog->result();
                }
            }
            return int(QDialog::Rejected);
        });
        // The only frequencies these tests add: an entry such as ZZZ begins none of them, while B
        // begins BID.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Frequency) VALUES ('TID', 'THREE TIMES A "
                               "DAY'), ('BID', 'TWICE A DAY'), ('OD', 'ONCE A DAY')"));
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, Status) VALUES "
                               "('P001', 'PARACETAMOL', '500MG TAB', 'A'), ('C002', 'CO-AMOXICLAV', '625MG TAB', 'A')"));
        // Both items get stock at location 20, to go with their master rows.
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES "
                               "('20', 'P001', 100), ('20', 'C002', 50)"));
        window.resize(900, 400);
        // The window is the parent and deletes the grid, so the raw pointer needs no delete.
        grid = new DischargeMedicationGrid(&window);
        grid->resize(900, 400);
        // Shown before any test runs, because isVisible() is false for a child whose window is not
        // shown.
        window.show();
    }
    void TearDown() override
    {
        // The hook holds `this` and goes first; the look-ups and the code search follow while the
        // connection they were given still exists.
        ui::SetModalHook({});
        shell::Siblings().DrugLookup.reset();
        shell::Siblings().DrugList.reset();
        codeSearch.reset();
        foundation::ResetGlobals();
    }

    // Cells come in the order drug, dose, frequency, duration, the three times, remarks.
    // QStringList::value gives an empty text for a cell left out. Call it before Start, which is
    // when the grid reads the table.
    void Line(const QString& idNum, const QStringList& cells)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeMedications (IDNum, Drug, Dose, Frequency, Duration, "
                               "TimeA, TimeB, TimeC, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {idNum, cells.value(0), cells.value(1), cells.value(2), cells.value(3), cells.value(4), cells.value(5),
                 cells.value(6), cells.value(7)});
    }
    // Lines and the site code must be in place before this call, because the load fills the grid
    // from them. Entry then begins on the loaded grid.
    void Start(const QString& idNum = kMedVisit)
    {
        grid->SetEntryLengths();
        grid->LoadMedications(idNum);
        grid->StartEntry();
    }
    ui::FlexGrid& G() { return *grid->grdDrugs; }
    // Types the text into the entry box (replacing what it shows) and presses Enter.
    void Enter(const QString& text)
    {
        // The explicit delete matters for an empty text: keyClicks then sends nothing, and the old
        // content would otherwise be stored again by Return.
        grid->txtEntry->selectAll();
        grid->txtEntry->del();
        QTest::keyClicks(grid->txtEntry, text);
        QTest::keyClick(grid->txtEntry, Qt::Key_Return);
    }
    void Key(Qt::Key key) { QTest::keyClick(grid->txtEntry, key); }
    // Row and column as a pair. Row 0 is the heading; columns 1 to 7 are drug, dose, frequency,
    // duration and the times A, P and N, and column 8, where there is one, holds the remarks.
    std::pair<int, int> Cell() { return {G().Row(), G().Col()}; }
    QStringList RowTexts(int row)
    {
        QStringList cells;
        for (int c = 0; c < G().Cols(); ++c)
            cells << G().TextMatrix(row, c);
        return cells;
    }

    // Declared first and so destroyed last, after the members that work on its connection.
    TestDb db;
    ScriptedMsgBox box;
    // Optional, so that it can be built in SetUp after the globals are reset and dropped in
    // TearDown before the database goes.
    std::optional<TestCodeSearch> codeSearch;
    QString pick;
    QStringList lists;
    QWidget window;
    DischargeMedicationGrid* grid = nullptr;
};

TEST_F(DischargeMedications, AVisitWithoutLinesShowsOneEmptyLineAndEntryStartsOnItsDrug)
{
    Start();
    // The heading and one empty line; the eight columns are the line number and the seven cells.
    EXPECT_EQ(G().Rows(), 2);
    EXPECT_EQ(G().Cols(), 8);
    EXPECT_EQ(G().TextMatrix(0, 1).trimmed(), "Drugs");
    EXPECT_EQ(G().TextMatrix(0, 7).trimmed(), "N");
    EXPECT_EQ(G().TextMatrix(1, 0), "");
    EXPECT_EQ(Cell(), std::make_pair(1, 1));
    EXPECT_TRUE(grid->txtEntry->isVisible());
    // The search button belongs to the drug column; it is gone once the entry reaches the
    // frequency below.
    EXPECT_TRUE(grid->cmdFind->isVisible());
    EXPECT_FALSE(grid->WithRemarks());
    // The entry lengths of the columns.
    EXPECT_EQ(grid->txtEntry->maxLength(), 200);
    Enter(QStringLiteral("ASPIRIN"));
    Enter(QStringLiteral("1 TAB"));
    EXPECT_EQ(Cell(), std::make_pair(1, 3));
    EXPECT_FALSE(grid->cmdFind->isVisible());
    // Must be a known dosage code, or the entry would stay in column 3 and the length read next
    // would be the wrong column's.
    Enter(QStringLiteral("TID"));
    EXPECT_EQ(grid->txtEntry->maxLength(), 50);
    Enter(QStringLiteral("7 DAYS"));
    // The entry is now in column 5, the first of the times.
    EXPECT_EQ(grid->txtEntry->maxLength(), 20);
}

TEST_F(DischargeMedications, EnterWalksTheLineAndTheLastColumnOfACompleteLineAppendsANumberedLine)
{
    Start();
    // Typed as typed: lower case and apostrophes stay.
    for (const QString& text : {QStringLiteral("Mom's syrup"), QStringLiteral("5 ml"), QStringLiteral("TID"),
                                QStringLiteral("5 days"), QString(), QString(), QStringLiteral("9PM")})
        Enter(text);
    // The number in column 0 was empty until the append wrote it; the blank times are no
    // hindrance, as one time is enough.
    EXPECT_EQ(RowTexts(1), (QStringList{"1", "Mom's syrup", "5 ml", "TID", "5 days", "", "", "9PM"}));
    EXPECT_EQ(G().Rows(), 3);
    EXPECT_EQ(G().TextMatrix(2, 0), "2");
    EXPECT_EQ(Cell(), std::make_pair(2, 1));

    // An incomplete line: Enter in its last column goes back to its drug cell, nothing appended.
    for (const QString& text : {QStringLiteral("ORS"), QString(), QStringLiteral("OD"), QString(), QString(),
                                QString(), QString()})
        Enter(text);
    // The second line has only its drug and frequency. Enter let the empty dose and duration pass
    // on the way, and the check comes only in the last column.
    EXPECT_EQ(G().Rows(), 3);
    EXPECT_EQ(Cell(), std::make_pair(2, 1));
    EXPECT_FALSE(grid->IsLineComplete(2));
}

// What the target line must have depends on the column: nothing for the drug column, a drug for
// the dose, and a frequency for the columns after it that are tried here.
TEST_F(DischargeMedications, UpAndDownMoveOnlyWhereTheLineAboveOrBelowHasItsDrugAndFrequency)
{
    Line(kMedVisit, {"AMOXICILLIN", "500MG", "TID", "7 DAYS", "8AM", "", "", ""});
    Line(kMedVisit, {"ORS", "", "", "", "", "", "", ""});
    Line(kMedVisit, {"", "", "", "", "", "", "", ""});
    Start();
    // The heading and the three lines; the rows in the cases below count on this.
    ASSERT_EQ(G().Rows(), 4);
    struct Case
    {
        int row, col;
        Qt::Key key;
        int toRow;
    };
    for (const Case& c : {Case{1, 1, Qt::Key_Up, 1},   // line 1: nothing above
                          Case{3, 1, Qt::Key_Down, 3}, // the last line: nothing below
                          Case{1, 2, Qt::Key_Down, 2}, // line 2 has its drug
                          Case{1, 4, Qt::Key_Down, 1}, // ... but no frequency
                          Case{2, 2, Qt::Key_Down, 2}, // line 3 has no drug
                          Case{2, 1, Qt::Key_Down, 3}, // from the drug column a line without a drug is reached
                          Case{3, 5, Qt::Key_Up, 3},   // line 2 has no frequency
                          Case{2, 5, Qt::Key_Up, 1}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << c.key);
        // Puts the entry box on the starting cell, so that each case is independent of where the
        // one before ended.
        G().setCurrentCell(c.row, c.col);
        QTest::keyClicks(grid->txtEntry, QStringLiteral("typed"));
        Key(c.key);
        EXPECT_EQ(Cell(), std::make_pair(c.toRow, c.col));
        // Only the last five characters are compared, the length of "typed", as the box may still
        // hold the cell's own text in front of them.
        if (c.toRow == c.row)
            EXPECT_EQ(grid->txtEntry->text().right(5), "typed"); // nothing moved, the text stays
        else
            EXPECT_EQ(grid->txtEntry->text(), G().TextMatrix(c.toRow, c.col)); // left: the typing is lost
    }
    // Neither the moves nor the refused moves wrote the typed text into a cell, though it was
    // typed over both of these.
    EXPECT_EQ(G().TextMatrix(1, 1), "AMOXICILLIN");
    EXPECT_EQ(G().TextMatrix(2, 2), "");
}

// The box writes to its cell on Enter, not when it is left. After the move it shows the dose, and
// the drug cell is as loaded.
TEST_F(DischargeMedications, TextTypedAndLeftByAClickIsLost)
{
    Line(kMedVisit, {"AMOXICILLIN", "500MG", "TID", "7 DAYS", "8AM", "", "", ""});
    Start();
    QTest::keyClicks(grid->txtEntry, QStringLiteral("CHANGED"));
    G().setCurrentCell(1, 2); // as a click on the dose
    EXPECT_EQ(G().TextMatrix(1, 1), "AMOXICILLIN");
    EXPECT_EQ(grid->txtEntry->text(), "500MG");
}

// Elsewhere a line needs drug, dose, frequency, duration and at least one of the three times; at
// "QOT" drug and frequency are enough.
TEST_F(DischargeMedications, LineCompletenessElsewhereAndAtQOT)
{
    struct Case
    {
        const char* site;
        QStringList cells; // drug, dose, frequency, duration, A, P, N
        bool complete;
    };
    const Case cases[] = {
        {"", {"D", "1", "TID", "5", "", "", "X"}, true},
        {"", {"D", "1", "TID", "5", "X", "", ""}, true},
        {"", {"D", "1", "TID", "5", "", "", ""}, false}, // no time
        {"", {"D", "", "TID", "5", "X", "", ""}, false},
        {"", {"", "1", "TID", "5", "X", "X", "X"}, false},
        {"", {" ", " ", " ", " ", " ", "", ""}, true}, // blanks are content
        {"QOT", {"D", "", "TID", "", "", "", ""}, true},
        {"QOT", {"D", "", "", "", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.join(u'|').toStdString() + " at " + c.site);
        foundation::G().HospitalClientCode = QString::fromLatin1(c.site);
        // Reloaded after the site code is set, so each case starts from the single empty line of a
        // visit without lines.
        grid->LoadMedications(kMedVisit);
        // Grid columns start at 1 after the line number, the case's cells at 0.
        for (int col = 1; col <= 7; ++col)
            G().SetTextMatrix(1, col, c.cells.at(col - 1));
        // The cells are set directly, past the entry box, so codes and lengths play no part in the
        // result.
        EXPECT_EQ(grid->IsLineComplete(1), c.complete);
    }
}

TEST_F(DischargeMedications, AppendLineNeedsTheLastLineAndTheLineCompleteAndNumbersEveryLine)
{
    Line(kMedVisit, {"A", "1", "TID", "5", "X", "", "", ""});
    Line(kMedVisit, {"B", "", "", "", "", "", "", ""});
    Start();
    ASSERT_EQ(G().Rows(), 3);
    EXPECT_EQ(G().TextMatrix(1, 0), ""); // loaded lines carry no number
    grid->AppendLine(1);                 // the last line is incomplete
    EXPECT_EQ(G().Rows(), 3);
    for (int col = 2; col <= 7; ++col)
        G().SetTextMatrix(2, col, QStringLiteral("x"));
    grid->AppendLine(2);
    EXPECT_EQ(G().Rows(), 4);
    EXPECT_EQ((QStringList{G().TextMatrix(1, 0), G().TextMatrix(2, 0), G().TextMatrix(3, 0)}),
              (QStringList{"1", "2", "3"}));
    grid->AppendLine(2); // at most one empty line trails the list
    EXPECT_EQ(G().Rows(), 4);
}

TEST_F(DischargeMedications, AFrequencyThatIsNoDosageCodeIsRefusedAndAPickedOneIsTaken)
{
    Start();
    Enter(QStringLiteral("ASPIRIN"));
    Enter(QStringLiteral("1 TAB"));
    // Set behind the entry box, so that a refused entry can be told from one that clears the cell:
    // OD must survive ZZZ.
    G().SetTextMatrix(1, 3, QStringLiteral("OD"));
    Enter(QStringLiteral("ZZZ")); // no dosage begins with it: no list to pick from
    EXPECT_EQ(box.Texts(), QStringList{"Dosage code does not exist."});
    EXPECT_EQ(box.All().value(0).title, "Notification");
    // No list was opened for the refused text, so the hook noted no title.
    EXPECT_EQ(lists, QStringList());
    EXPECT_EQ(G().TextMatrix(1, 3), "OD");
    EXPECT_EQ(Cell(), std::make_pair(1, 3));
    // The refused text stays in the box for correction.
    EXPECT_EQ(grid->txtEntry->text(), "ZZZ");

    pick = QStringLiteral("BID");
    // B is no code itself but begins BID, so the list opens and the hook picks by `pick`; the cell
    // gets the whole code and entry moves on to the duration.
    Enter(QStringLiteral("B")); // picked in the list
    EXPECT_EQ(G().TextMatrix(1, 3), "BID");
    EXPECT_EQ(Cell(), std::make_pair(1, 4));
    Key(Qt::Key_Left);
    Key(Qt::Key_Up); // nothing above; the other keys do nothing either
    EXPECT_EQ(Cell(), std::make_pair(1, 4));
}

TEST_F(DischargeMedications, TheMedicineSearchPutsTheFoundItemOnTheLineOrSaysItIsNotInTheInventory)
{
    Start();
    // Typed but not entered: the search takes its text from the box.
    QTest::keyClicks(grid->txtEntry, QStringLiteral("PARA"));
    // Picks are matched on the first column of the list, here the item's ID and not its name.
    pick = QStringLiteral("P001");
    grid->cmdFind->click();
    EXPECT_EQ(lists, QStringList{"Items"});
    // The cell gets the drug name and the description with a blank between.
    EXPECT_EQ(G().TextMatrix(1, 1), "PARACETAMOL 500MG TAB");
    // A found item counts as an entry, so the cursor goes on to the dose.
    EXPECT_EQ(Cell(), std::make_pair(1, 2));
    EXPECT_TRUE(box.Texts().isEmpty());

    // A drug already on the line is replaced.
    G().setCurrentCell(1, 1);
    QTest::keyClicks(grid->txtEntry, QStringLiteral("CO"));
    pick = QStringLiteral("C002");
    grid->cmdFind->click();
    EXPECT_EQ(G().TextMatrix(1, 1), "CO-AMOXICLAV 625MG TAB");

    G().setCurrentCell(1, 1);
    QTest::keyClicks(grid->txtEntry, QStringLiteral("HERBAL TEA"));
    // With no pick the hook cancels the list, which leads to the message.
    pick.clear(); // nothing in the inventory is picked
    grid->cmdFind->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().at(0).prompt, "Medicine not found in the inventory.\n\nYou may however type the name of "
                                      "medicine manually.");
    EXPECT_EQ(box.All().at(0).title, "Notifcation");
    EXPECT_EQ(box.All().at(0).style, ui::vbInformation);
    // The typed HERBAL TEA was not stored by the search; the earlier drug stays, and so does the
    // cursor.
    EXPECT_EQ(G().TextMatrix(1, 1), "CO-AMOXICLAV 625MG TAB");
    EXPECT_EQ(Cell(), std::make_pair(1, 1));
}

TEST_F(DischargeMedications, AtQOTTheLineIsDrugFrequencyAndRemarks)
{
    // Set before Start, since the load lays out the columns by the site.
    foundation::G().HospitalClientCode = QStringLiteral("QOT");
    // The dose is stored although this site hides its column, to show below that a save does not
    // lose it.
    Line(kMedVisit, {"OLD", "HIDDEN DOSE", "OD", "", "", "", "", "SAVED"});
    Start();
    EXPECT_EQ(G().Cols(), 9);
    EXPECT_TRUE(grid->WithRemarks());
    // What remains in view is the drug, the frequency and the remarks, columns 1, 3 and 8.
    for (int col : {2, 4, 5, 6, 7})
        EXPECT_TRUE(G().ColHidden(col)) << col;
    EXPECT_EQ(G().ColWidth(8), 4000);
    // Down has no line to go to here; the cell is then set explicitly for the walk that follows.
    Key(Qt::Key_Down); // the last line
    G().setCurrentCell(1, 1);
    Enter(QStringLiteral("OLD"));
    // Enter passes over the hidden dose column and lands on the frequency.
    EXPECT_EQ(Cell(), std::make_pair(1, 3));
    Enter(QStringLiteral("TID"));
    // From the frequency the next shown column is the remarks, past the hidden 4 to 7.
    EXPECT_EQ(Cell(), std::make_pair(1, 8));
    // 32767 is the length a QLineEdit has by default.
    EXPECT_EQ(grid->txtEntry->maxLength(), 32767); // remarks: no limit
    Enter(QStringLiteral("after meals"));
    EXPECT_EQ(G().Rows(), 3); // drug and frequency make the line complete
    EXPECT_EQ(Cell(), std::make_pair(2, 1));
    // The picked medicine moves on to the frequency, the first shown column after it.
    pick = QStringLiteral("P001");
    grid->cmdFind->click();
    EXPECT_EQ(Cell(), std::make_pair(2, 3));

    // The second line is included with only its drug: saving asks for a drug, not for a complete
    // line. The hidden dose of the first comes along unchanged.
    const QVector<DischargeMedicationLine> lines = grid->LinesToSave();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).dose, "HIDDEN DOSE");
    EXPECT_EQ(lines.at(0).frequency, "TID");
    EXPECT_EQ(lines.at(0).remarks, "after meals");
    EXPECT_EQ(lines.at(1).drug, "PARACETAMOL 500MG TAB");
}

TEST_F(DischargeMedications, ElsewhereALoadedRemarksColumnStaysHidden)
{
    // A stored remark, though the site code is empty, gives the grid its ninth column, which must
    // then be hidden.
    Line(kMedVisit, {"A", "1", "TID", "5", "X", "", "", "QOT REMARK"});
    Start();
    EXPECT_EQ(G().Cols(), 9);
    EXPECT_TRUE(G().ColHidden(8));
    EXPECT_EQ(G().TextMatrix(0, 1), "Drugs"); // the result's names head the grid
    // Enters each shown cell's own text again, seven times for columns 1 to 7. The line is
    // complete, so the seventh Enter appends a line instead of stepping into the hidden remarks.
    for (int i = 0; i < 7; ++i)
        Enter(G().TextMatrix(G().Row(), G().Col()));
    EXPECT_EQ(Cell(), std::make_pair(2, 1)); // the last column is N
}

TEST_F(DischargeMedications, LinesToSaveSkipsLinesWithoutADrugAndKeepsCellsAsTyped)
{
    Start();
    // The heading and four lines to fill.
    G().SetRows(5);
    const QStringList cells[] = {{" ASPIRIN ", " 1 ", "", "", "", "", ""},
                                 {"   ", "1", "TID", "5", "X", "", ""},
                                 {"ORS", "", "", "", "", "", ""},
                                 {"", "", "", "", "", "", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c)
            G().SetTextMatrix(r + 1, c + 1, cells[r].at(c));
    const QVector<DischargeMedicationLine> lines = grid->LinesToSave();
    // The second line drops out because its drug is only blanks, even with its other cells filled,
    // and the fourth because it is empty. ASPIRIN and ORS remain.
    ASSERT_EQ(lines.size(), 2);
    // The blanks are ignored for deciding whether there is a drug, but the text itself is handed
    // on untrimmed.
    EXPECT_EQ(lines.at(0).drug, " ASPIRIN ");
    EXPECT_EQ(lines.at(0).dose, " 1 ");
    EXPECT_EQ(lines.at(1).drug, "ORS");
    // The grid has no remarks column here, so the field comes out empty.
    EXPECT_EQ(lines.at(1).remarks, "");
}

TEST_F(DischargeMedications, ALoadErrorShowsTheErrorBox)
{
    // Cut off before the load, so that its query fails.
    db.Disconnect();
    grid->LoadMedications(kMedVisit);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().at(0).contains(QStringLiteral("Please notify your IT department.")));
    // After the failed load the grid still has its heading and one line.
    EXPECT_EQ(G().Rows(), 2);
}

// The sheet's save ------------------------------------------------------------------------------

DischargeSheetUpdate MedSheet(const QString& instructions, qint32 transNum = 0, bool changed = true)
{
    // A transNum of 0 stands for a sheet whose number is not known: the save inserts one if the
    // visit has none, and otherwise updates the visit's own.
    DischargeSheetUpdate s;
    s.idNum = kMedVisit;
    s.instructions = instructions;
    s.userId = QStringLiteral("N1001");
    // The apostrophe shows that the name reaches the row whole.
    s.checkUpTo = QStringLiteral("DR. O'NEIL");
    s.checkUpInOn = QStringLiteral("05/20/2024 09:00:00");
    s.changed = changed;
    s.transNum = transNum;
    s.diet = QStringLiteral("SOFT");
    return s;
}

// Tests the save itself, handing it sheets and lines made in code and reading the tables back; a
// grid appears only to show that saved lines load again.
class DischargeSheetSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        // Fixed so that the stored Transdate can be compared exactly.
        db::SetFixedClock(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
        // The sheets are saved for visits on file.
        rows::Visit(kMedVisit, QStringLiteral("H8101")).Insert(db.Conn());
        // A second visit, so that a test can show its sheet is left alone when the first one's is
        // saved.
        rows::Visit(QStringLiteral("8102B"), QStringLiteral("H8102")).Insert(db.Conn());
    }
    // Taken back so that later tests run on the normal clock.
    void TearDown() override { db::SetFixedClock({}); }
    // The tests read the result by position: 0 TransNum, 1 Instructions, 2 Medications, 3
    // CheckUpTo, 4 CheckUpInOn, 5 Diet, 6 EncodedBy, 7 EncodedDate, 8 UpdatedBy, 9 UpdatedDate, 10
    // IsChanged. A visit without a sheet gives an empty list.
    QVariantList SheetRow(const QString& idNum = kMedVisit)
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT TransNum, Instructions, Medications, CheckUpTo, CheckUpInOn, Diet, EncodedBy, "
                           "EncodedDate, UpdatedBy, UpdatedDate, IsChanged FROM STATION..tbNurseDischargeInstructions "
                           "WHERE IDNum = ?"),
            {idNum});
        return rs.IsEmpty() ? QVariantList() : rs.Rows().at(0);
    }
    // Counts the sheets of all visits, so an insert where an update was due shows at once.
    int Sheets() { return db.Own().open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions")).Value(0).toInt(); }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(DischargeSheetSave, TheUpdateInsertsANewSheetAndUpdatesItByNumberOrByVisit)
{
    // Number 0 and no sheet on file yet: this is the insert.
    discharge::UpdateDischargeSheet(db.Conn(), MedSheet(QStringLiteral("  REST  ")));
    QVariantList row = SheetRow();
    ASSERT_FALSE(row.isEmpty());
    const int transNum = row.at(0).toInt();
    EXPECT_GT(transNum, 0);
    EXPECT_EQ(row.at(1).toString(), "REST"); // trimmed
    EXPECT_EQ(row.at(3).toString(), "DR. O'NEIL");
    EXPECT_EQ(row.at(5).toString(), "SOFT");
    EXPECT_EQ(row.at(6).toString(), "N1001");
    EXPECT_FALSE(row.at(7).isNull());
    // A new sheet has its encoder but no updater; that field is filled by the first update.
    EXPECT_TRUE(row.at(8).isNull());
    EXPECT_EQ(row.at(10).toInt(), 1);

    // Unchanged, by its number.
    DischargeSheetUpdate again = MedSheet(QStringLiteral("REST"), transNum, false);
    again.userId = QStringLiteral("N2002");
    again.diet = QStringLiteral("LOW SALT");
    discharge::UpdateDischargeSheet(db.Conn(), again);
    row = SheetRow();
    EXPECT_EQ(Sheets(), 1);
    EXPECT_EQ(row.at(6).toString(), "N1001"); // who encoded it stays
    EXPECT_EQ(row.at(8).toString(), "N2002");
    EXPECT_FALSE(row.at(9).isNull());
    EXPECT_EQ(row.at(10).toInt(), 0);
    EXPECT_EQ(row.at(5).toString(), "LOW SALT");

    // Nine values (the earlier sheets): the diet stays; number 0 finds the visit's sheet.
    DischargeSheetUpdate nine = MedSheet(QStringLiteral("BED REST"));
    nine.withDiet = false;
    nine.medications = QStringLiteral("PARACETAMOL");
    discharge::UpdateDischargeSheet(db.Conn(), nine);
    row = SheetRow();
    EXPECT_EQ(Sheets(), 1);
    EXPECT_EQ(row.at(1).toString(), "BED REST");
    EXPECT_EQ(row.at(2).toString(), "PARACETAMOL");
    EXPECT_EQ(row.at(5).toString(), "LOW SALT");
    EXPECT_EQ(row.at(10).toInt(), 1);

    // The flag as the statement's word: the stand-in's own reading, no call the program makes.
    {
        const Unrecorded asWords;
        db.Conn().callProc(QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
                           {kMedVisit, QStringLiteral("BED REST"), QString(), QStringLiteral("N1001"),
                            QStringLiteral("N1001"), QString(), QString(), QStringLiteral("False"), QStringLiteral("0"),
                            QStringLiteral("SOFT")});
    }
    EXPECT_EQ(SheetRow().at(10).toInt(), 0);
    EXPECT_EQ(Sheets(), 1);

    // A number that names no sheet of the visit updates the visit's sheet, and leaves another
    // visit's sheet alone.
    DischargeSheetUpdate other = MedSheet(QStringLiteral("OTHER VISIT"));
    other.idNum = QStringLiteral("8102B");
    discharge::UpdateDischargeSheet(db.Conn(), other);
    const int otherNum = SheetRow(QStringLiteral("8102B")).at(0).toInt();
    // Neither number fits the visit: the first names no sheet at all, the second the sheet of
    // 8102B. Both saves must land on the sheet of 8101B, so it ends with Y and the count stays at
    // two.
    discharge::UpdateDischargeSheet(db.Conn(), MedSheet(QStringLiteral("X"), transNum + 99));
    discharge::UpdateDischargeSheet(db.Conn(), MedSheet(QStringLiteral("Y"), otherNum));
    EXPECT_EQ(Sheets(), 2);
    EXPECT_EQ(SheetRow().at(1).toString(), "Y");
    EXPECT_EQ(SheetRow(QStringLiteral("8102B")).at(1).toString(), "OTHER VISIT");
}

TEST_F(DischargeSheetSave, ASheetWithLongTextsAndApostrophesComesBackAsTyped)
{
    // The phrase is 26 characters, so 200 of them make 5200, cut to 5000. The cut falls 8
    // characters into a phrase, after "Don't li", so the text does not end in a blank that the
    // trimming of instructions would take off.
    const QString instructions = QString(QStringLiteral("Don't lift; it's 'heavy'. ")).repeated(200).left(5000);
    ASSERT_EQ(instructions.size(), 5000);
    // Ten characters 500 times, 5000 in all and ending in a blank; the comparison below shows that
    // a drug, unlike the instructions, is stored untrimmed.
    const QString longDrug = QString(QStringLiteral("O'Brien's ")).repeated(500);
    QVector<DischargeMedicationLine> lines{
        {longDrug, QStringLiteral("1 tab"), QStringLiteral("TID"), QStringLiteral("5 days"), QStringLiteral("8AM"),
         QString(), QString(), QStringLiteral("ignored elsewhere")},
        {QStringLiteral(" Mom's syrup "), QString(), QString(), QString(), QString(), QString(), QString(), QString()}};
    // The last argument says whether remarks are written; with false the column stays null
    // although the first line has one.
    discharge::SaveDischargeSheet(db.Conn(), MedSheet(instructions), lines, false);
    EXPECT_EQ(SheetRow().at(1).toString(), instructions);

    // Ordered by LineID, so that the rows can be matched with the lines by position.
    const db::Recordset stored = db.Own().open(
        QStringLiteral("SELECT Drug, Remarks, UserID, Transdate FROM STATION..tbNurseDischargeMedications "
                       "WHERE IDNum = ? ORDER BY LineID"),
        {kMedVisit});
    ASSERT_EQ(stored.RecordCount(), 2);
    EXPECT_EQ(stored.Rows().at(0).at(0).toString(), longDrug);
    EXPECT_TRUE(stored.Rows().at(0).at(1).isNull()); // no remarks written elsewhere
    EXPECT_EQ(stored.Rows().at(0).at(2).toString(), "N1001");
    EXPECT_EQ(stored.Rows().at(0).at(3).toString(), "2024-05-10 10:00:00"); // the server's clock
    EXPECT_EQ(stored.Rows().at(1).at(0).toString(), " Mom's syrup ");

    // Shown by the grid as saved.
    QWidget window;
    DischargeMedicationGrid grid(&window);
    grid.LoadMedications(kMedVisit);
    // The heading and the two saved lines, with no empty line after them.
    EXPECT_EQ(grid.grdDrugs->Rows(), 3);
    EXPECT_EQ(grid.grdDrugs->TextMatrix(1, 1), longDrug);
    EXPECT_EQ(grid.grdDrugs->TextMatrix(2, 1), " Mom's syrup ");
    EXPECT_EQ(grid.LinesToSave().at(0).frequency, "TID");

    // A second save replaces every line; at "QOT" the remarks go too.
    lines.removeLast();
    // The sheet's number is read back first, so this updates the same sheet. With one line left in
    // the list, the stored lines go from two to one.
    discharge::SaveDischargeSheet(db.Conn(), MedSheet(QStringLiteral("REST"), SheetRow().at(0).toInt()), lines, true);
    const db::Recordset replaced = db.Own().open(
        QStringLiteral("SELECT Remarks FROM STATION..tbNurseDischargeMedications WHERE IDNum = ?"), {kMedVisit});
    ASSERT_EQ(replaced.RecordCount(), 1);
    EXPECT_EQ(replaced.Text(0), "ignored elsewhere");
    EXPECT_EQ(Sheets(), 1);
}

TEST_F(DischargeSheetSave, AFailingLineUndoesTheWholeSave)
{
    const QVector<DischargeMedicationLine> old{
        {QStringLiteral("OLD"), QString(), QString(), QString(), QString(), QString(), QString(), QString()}};
    // A finished save to fall back on: its sheet and its line are what must be found afterwards.
    discharge::SaveDischargeSheet(db.Conn(), MedSheet(QStringLiteral("OLD SHEET")), old, false);
    const QVector<DischargeMedicationLine> fresh(3, {QStringLiteral("NEW"), QString(), QString(), QString(), QString(),
                                                     QString(), QString(), QString()});
    int reached = 0;
    // The save calls the probe at named points, and only the medication lines are counted.
    // Throwing at the second of three breaks the save off in the middle of its lines.
    db::SetSaveProbe([&reached](const char* point) {
        if (QLatin1String(point) == u"medication line" && ++reached == 2)
            throw db::DbError(QStringLiteral("disk full"));
    });
    EXPECT_THROW(discharge::SaveDischargeSheet(db.Conn(), MedSheet(QStringLiteral("NEW SHEET"), SheetRow().at(0).toInt()),
                                               fresh, false),
                 db::DbError);
    // The probe refers to the local counter, so it is removed before the test ends.
    db::SetSaveProbe({});
    // The error must not leave the transaction open on the shared connection.
    EXPECT_FALSE(db.Conn().InTransaction());
    // Sheet and lines are undone together: the old instructions are back, and so is the one old
    // line, with no NEW beside it.
    EXPECT_EQ(SheetRow().at(1).toString(), "OLD SHEET");
    const db::Recordset lines =
        db.Own().open(QStringLiteral("SELECT Drug FROM STATION..tbNurseDischargeMedications WHERE IDNum = ?"), {kMedVisit});
    ASSERT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.Text(0), "OLD");
}

} // namespace
