/*
 * These tests drive two exam picker windows, pulmonary and neurology, against an order grid and a
 * department list owned by the fixture. The fixture gives each picker these two widgets, a patient
 * and two callbacks, then loads its list. Ticking an item then runs the path of request check,
 * details prompt and price to a grid row, and unticking takes the row out again. The tests read
 * the result from the grid, the tick, the recorded callback calls and the scripted message boxes.
 * Tests that need a box answer or an existing request set it up before the tick, because the whole
 * path runs inside it.
 */
#include "chart/orders/frmNeuRoExams.h"
#include "chart/orders/frmRTfile.h"
#include "ui/FlexGrid.h"

#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using chart::ExamPicker;
using chart::frmNeuRoExams;
using chart::frmRTfile;
using chart::PickedExamDetails;

namespace {

const QString kVisit = QStringLiteral("249151B"); // no demo visit uses it

// The chart's side: its order grid (21 columns, one empty order row) and its list of other
// departments, with the pulmonary and neurology items ticked as the chart ticks them.
struct PickerFixture : ::testing::Test
{
    PickerFixture()
    {
        orders.SetCols(21);
        orders.SetRows(2);
        // Sorting is on before the items go in, so the rows are NE 0, PA 1 and PT 2 whatever the
        // order of adding.
        others.setSortingEnabled(true);
        for (const char* dept : {"NE", "PA", "PT"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(dept));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            others.addItem(item);
        }
        Prepare(rts, "PA");
        Prepare(neuro, "NE");
    }

    // Both callbacks capture the fixture and read details and price when they are called, not when
    // they are set, so a test can change either between two ticks.
    void Prepare(ExamPicker& picker, const char* dept)
    {
        picker.SetOrderGrid(&orders);
        picker.SetOtherDepartments(&others);
        picker.SetPatient({kVisit, QStringLiteral("ER"), QStringLiteral("O"), QStringLiteral("A"), false});
        picker.DepartmentBox()->setText(QString::fromLatin1(dept)); // the chart copies its item text
        // The department is recorded before the reply, so a cancelled prompt (details without a
        // value) still counts in asked.
        picker.SetRequestDetailsPrompt([this](const QString& department) -> std::optional<PickedExamDetails> {
            asked << department;
            return details;
        });
        picker.SetPricer([this](const chart::ExamPatient&, const QString& department, const QString& code) {
            priced << department + "/" + code;
            return price;
        });
        picker.LoadList();
    }

    // The code stands at the end of the item text, so the match is on the ending. A missing exam
    // throws, which fails the test at once instead of passing a null item on.
    QListWidgetItem* Item(ExamPicker& picker, const QString& code)
    {
        for (int i = 0; i < picker.List()->count(); ++i) {
            if (picker.List()->item(i)->text().endsWith(code))
                return picker.List()->item(i);
        }
        throw std::out_of_range("no such exam");
    }

    // The pickers react to the list's itemChanged signal. Qt emits it only when the state really
    // changes, so ticking a ticked item does nothing.
    void Tick(ExamPicker& picker, const QString& code, bool on = true)
    {
        Item(picker, code)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    // Row 0 is the header, so counting starts at 1; column 2 holds the exam code.
    int OrderRowsWith(const QString& code) const
    {
        int n = 0;
        for (int r = 1; r < orders.Rows(); ++r)
            n += orders.TextMatrix(r, 2) == code ? 1 : 0;
        return n;
    }

    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox boxes;
    ui::FlexGrid orders;
    QListWidget others;
    // Declared after orders and others, whose addresses they are given, so the pickers are
    // destroyed before those two widgets.
    frmRTfile rts;
    frmNeuRoExams neuro;
    // The first three values come back in columns 7, 8 and 17 of the order row. The apostrophe
    // shows that free text gets there unchanged.
    std::optional<PickedExamDetails> details = PickedExamDetails{
        QStringLiteral("Y"), QStringLiteral("O'BRIEN SAYS NOW"), QStringLiteral("DYSPNEA"), QString(),
        QStringLiteral("0"), QStringLiteral("1"), true};
    std::optional<double> price = 160.5;
    QStringList asked;
    QStringList priced;
};

// The text is 57 characters: 45 for the name, 5 blanks, the department and a blank from position
// 50, and the code right-aligned in the last 4. A longer name is cut, here right after the blank
// behind "goes", so the later parts never move.
TEST(PickListItem, NameDepartmentAndCodeStandAtTheirPlaces)
{
    const QString item = chart::PickListItemText("NEBULIZATION WITH a very long name that goes past forty-five", "PA", "R1");
    ASSERT_EQ(item.size(), 57);
    EXPECT_EQ(item.left(45), "Nebulization with a very long name that goes ");
    EXPECT_EQ(item.mid(45, 5), "     ");
    EXPECT_EQ(item.mid(50, 3), "PA ");
    EXPECT_EQ(item.right(4), "  R1");
    EXPECT_EQ(chart::PickListItemText("EEG", "NE", "E001"), QString("Eeg").leftJustified(50) + "NE E001");
}

TEST_F(PickerFixture, ListsTheActiveExamsSortedWithTheirWindows)
{
    EXPECT_EQ(rts.windowTitle(), "Pulmonary Examinations");
    EXPECT_EQ(rts.List()->objectName(), "lstListRTS");
    EXPECT_EQ(rts.ExitButton()->text(), "&Close");
    EXPECT_EQ(neuro.windowTitle(), "Neurology Examinations");
    EXPECT_EQ(neuro.List()->objectName(), "lstListNeuro");
    EXPECT_EQ(neuro.ExitButton()->objectName(), "cmdNEexit");
    ASSERT_EQ(rts.List()->count(), 3); // the inactive exam is not offered
    EXPECT_TRUE(rts.List()->item(0)->text().startsWith("Nebulization"));
    EXPECT_TRUE(rts.List()->item(1)->text().endsWith("PA R003")); // sorted by name
    EXPECT_TRUE(rts.List()->item(2)->text().endsWith("PA R002"));
    ASSERT_EQ(neuro.List()->count(), 2);
    EXPECT_TRUE(neuro.List()->item(0)->text().endsWith("NE E001"));
}

TEST_F(PickerFixture, TickingWritesTheOrderRowAndUntickingRemovesIt)
{
    Tick(rts, "R002");
    EXPECT_EQ(asked, QStringList{"PA"});
    EXPECT_EQ(priced, QStringList{"PA/R002"});
    ASSERT_EQ(orders.Rows(), 2); // the first exam goes into the empty row 1
    const QString text = Item(rts, "R002")->text();
    // The empty first entry makes the index equal the grid column. Column 9 names the list, column
    // 10 keeps the full item text and column 11 the exam's row in the list: 2 for R002, and 0 for
    // R001 below.
    const QStringList want{"", "PA", "R002", "Spirometry", "1", "160.5", "", "Y", "O'BRIEN SAYS NOW", "lstListRTS", text,
                           "2", "", "0", "1", "1", "", "DYSPNEA"};
    for (int c = 1; c < want.size(); ++c)
        EXPECT_EQ(orders.TextMatrix(1, c), want[c]) << c;

    Tick(rts, "R001");
    ASSERT_EQ(orders.Rows(), 3); // later exams are appended
    EXPECT_EQ(orders.TextMatrix(2, 2), "R001");
    EXPECT_EQ(orders.TextMatrix(2, 11), "0");

    Tick(rts, "R002", false); // one of several: its row goes
    ASSERT_EQ(orders.Rows(), 2);
    // R001 has moved up from row 2, so a row number remembered from the time of ticking is no
    // guide to where an exam stands now.
    EXPECT_EQ(orders.TextMatrix(1, 2), "R001");
    Tick(rts, "R001", false); // the only one: row 1 is blanked
    ASSERT_EQ(orders.Rows(), 2);
    for (int c = 1; c < orders.Cols(); ++c)
        EXPECT_EQ(orders.TextMatrix(1, c), "") << c;
}

TEST_F(PickerFixture, APendingRequestLeavesTheExamUntickedWithoutARow)
{
    // RecordStatus and ProcessDate stay unset, which is what makes this half-hour-old request a
    // pending one.
    db.Exec("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RevenueID, ItemID, Requestdate) "
            "VALUES ('R9151001', '19151', ?, 'PA', 'R001', datetime('now', 'localtime', '-30 minutes'))",
            {kVisit});
    Tick(rts, "R001");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().front().contains("and it is Pending."));
    EXPECT_EQ(Item(rts, "R001")->checkState(), Qt::Unchecked);
    EXPECT_EQ(orders.TextMatrix(1, 1), "");
    EXPECT_TRUE(asked.isEmpty());
}

// Unlike a pending request, one processed today can be overridden: No takes the tick back and
// writes nothing, Yes goes on to the details.
TEST_F(PickerFixture, ProcessedTodayAsksToRepeat)
{
    db.Exec("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RevenueID, ItemID, Requestdate, "
            "RecordStatus, ProcessDate) VALUES ('R9151002', '19151', ?, 'NE', 'E002', "
            "datetime('now', 'localtime', '-2 hours'), 'X', datetime('now', 'localtime', '-1 minutes'))",
            {kVisit});
    boxes.Answer(ui::vbNo);
    Tick(neuro, "E002");
    EXPECT_EQ(Item(neuro, "E002")->checkState(), Qt::Unchecked);
    EXPECT_EQ(orders.TextMatrix(1, 1), "");
    boxes.Answer(ui::vbYes);
    Tick(neuro, "E002");
    // One entry after two ticks: the refused attempt never got as far as the details prompt.
    EXPECT_EQ(asked, QStringList{"NE"});
    EXPECT_EQ(orders.TextMatrix(1, 9), "lstListNeuro");
}

TEST_F(PickerFixture, CancelledDetailsKeepTheTickAndWriteNoRow)
{
    details.reset();
    Tick(rts, "R001");
    EXPECT_EQ(Item(rts, "R001")->checkState(), Qt::Checked);
    EXPECT_EQ(orders.TextMatrix(1, 1), "");
    Tick(rts, "R001", false); // removes nothing
    EXPECT_EQ(orders.Rows(), 2);
    // A value with default fields is still an answer; only an empty optional means cancelled.
    details = PickedExamDetails{};
    Tick(rts, "R001"); // asks again
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(OrderRowsWith("R001"), 1);
}

// What counts is whether a price exists, not its size: an empty optional is refused although the
// message speaks of zero, while a real 0 is written to column 5.
TEST_F(PickerFixture, AnExamWithoutAPriceIsRefused)
{
    price.reset();
    Tick(rts, "R002");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.All().front().prompt, "Cannot charge examination with Zero(0) amount.");
    EXPECT_EQ(boxes.All().front().title, "Notification");
    EXPECT_EQ(Item(rts, "R002")->checkState(), Qt::Unchecked);
    EXPECT_EQ(orders.TextMatrix(1, 1), "");
    price = 0; // a price of 0 is a price
    Tick(rts, "R002");
    EXPECT_EQ(orders.TextMatrix(1, 5), "0");
}

TEST_F(PickerFixture, ATickFoundWithItsRowAnywhereAddsNoSecondRow)
{
    Tick(rts, "R001");
    Tick(rts, "R002");
    // The chart's grid holds R001 in row 1; a further click that finds it ticked writes nothing.
    Item(rts, "R001")->setCheckState(Qt::Checked);
    // R001 is already ticked, so the line above emits nothing; the signal is sent by hand to make
    // the picker look at the item again.
    emit rts.List()->itemChanged(Item(rts, "R001"));
    EXPECT_EQ(OrderRowsWith("R001"), 1);
    EXPECT_EQ(orders.Rows(), 3);
}

TEST_F(PickerFixture, EveryWayOutGivesTheDepartmentBackUnticked)
{
    others.setCurrentRow(1); // the keys on PA, whose tick opened the picker
    rts.show();
    QTest::mouseClick(rts.ExitButton(), Qt::LeftButton);
    EXPECT_FALSE(rts.isVisible());
    // Finds the item by its text on each call, so the check holds even if leaving the picker puts
    // a new item in the list.
    const auto state = [this](const QString& dept) {
        return others.findItems(dept, Qt::MatchExactly).front()->checkState();
    };
    EXPECT_EQ(state("PA"), Qt::Unchecked);
    EXPECT_EQ(state("NE"), Qt::Checked);
    EXPECT_EQ(others.count(), 3);
    EXPECT_EQ(others.item(1)->text(), "PA"); // in its sorted place
    EXPECT_EQ(others.currentRow(), 1) << "the keys left PA's row";

    neuro.show();
    neuro.close(); // the close box
    EXPECT_FALSE(neuro.isVisible());
    EXPECT_EQ(state("NE"), Qt::Unchecked);

    // The first way out has unticked PA. Without a new tick the Escape check would pass even if
    // Escape gave nothing back.
    others.findItems("PA", Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    rts.show();
    QTest::keyClick(rts.List(), Qt::Key_Escape);
    EXPECT_FALSE(rts.isVisible());
    EXPECT_EQ(state("PA"), Qt::Unchecked);
}

TEST_F(PickerFixture, TheTicksStayForTheNextOpening)
{
    rts.show();
    Tick(rts, "R001");
    rts.ExitButton()->click();
    rts.show();
    EXPECT_EQ(Item(rts, "R001")->checkState(), Qt::Checked);
    EXPECT_EQ(OrderRowsWith("R001"), 1);
}

TEST_F(PickerFixture, TheChartsRowDeletionUnticksTheExam)
{
    Tick(rts, "R001");
    // Read before the blanking, which clears column 10 as well; GiveBack finds the exam by this
    // text.
    const QString text = orders.TextMatrix(1, 10);
    for (int c = 1; c < orders.Cols(); ++c)
        orders.SetTextMatrix(1, c, ""); // the chart blanks its only order row
    rts.GiveBack(text);
    EXPECT_EQ(Item(rts, "R001")->checkState(), Qt::Unchecked);
    EXPECT_EQ(asked.size(), 1); // no click of its own
    // A new tick asks for details again, so GiveBack released the exam completely and did not just
    // change its look.
    Tick(rts, "R001");
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(PickerFixture, TheSpaceBarTicksTheCurrentExam)
{
    rts.show();
    // Row 2 of the sorted list is R002. The key goes through the list's own handling instead of
    // setting the state directly.
    rts.List()->setCurrentRow(2);
    QTest::keyClick(rts.List(), Qt::Key_Space);
    EXPECT_EQ(OrderRowsWith("R002"), 1);
}

} // namespace
