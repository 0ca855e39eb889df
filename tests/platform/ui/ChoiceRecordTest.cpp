// What the platform tells the record of a run, and the keys of a question that comes up while the
// nurse types on.
#include "ui/ChoiceRecord.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include "support/Awaited.h"
#include "support/ScriptedMsgBox.h"
#include "support/Unrecorded.h"

#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <vector>

namespace {

// The choices the platform tells while one lives, the run's own watch put back after.
class Watched
{
public:
    Watched()
        : m_before(ui::WatchChoices([this](const ui::Choice& c) { all.push_back(c); }))
    {}
    ~Watched() { ui::WatchChoices(std::move(m_before)); }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

    std::vector<ui::Choice> all;

private:
    ui::ChoiceWatch m_before;
};

// A window of three boxes in a row: Enter moves on, and Enter in the first asks whether its entry
// is correct (No keeps the keys on it, as a refusal).
class ThreeBoxes : public QDialog
{
public:
    ThreeBoxes()
    {
        setObjectName(QStringLiteral("frmThreeBoxes"));
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit*& box : boxes) {
            box = new QLineEdit(this);
            layout->addWidget(box);
        }
        boxes[0]->setObjectName(QStringLiteral("txtTemperature"));
        boxes[0]->setProperty("enterHandled", true);
        boxes[0]->installEventFilter(this);
        ui::InstallKeyFilter(this);
    }

    QLineEdit* boxes[3] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != boxes[0] || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Return)
            return false;
        if (ui::Ask(ui::YesDoes::GoesOn,
                    QStringLiteral("Is this entry correct?"),
                    ui::vbYesNo | ui::vbQuestion,
                    QStringLiteral("Confirmation")) == ui::vbYes)
            ui::FocusNextField(boxes[0]);
        else
            ui::FocusRefusedField(boxes[0]);
        return true;
    }
};

} // namespace

// Every question reaches the record with where it was asked and what its Yes does; a kind whose
// Yes costs answers No on Enter whatever buttons the asker gave, the others keep theirs.
TEST(ChoiceRecord, EachQuestionIsToldWithWhatItsYesDoesAndNoTheDefaultWhereYesCosts)
{
    ScriptedMsgBox box;
    ThreeBoxes window;
    window.show();
    window.activateWindow();
    window.boxes[1]->setFocus();
    ASSERT_TRUE(
        QTest::qWaitFor([&window] { return QApplication::focusWidget() == window.boxes[1]; }, awaited::kBoundMs));
    Watched watched;
    const struct
    {
        ui::YesDoes yes;
        int given;
        int shown;
    } cases[] = {
        {ui::YesDoes::AddsCharge,
         ui::vbYesNo | ui::vbInformation,
         ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2},
        {ui::YesDoes::DropsEntries, ui::vbYesNoCancel, ui::vbYesNoCancel | ui::vbDefaultButton2},
        {ui::YesDoes::DeletesStored, ui::vbOKCancel | ui::vbDefaultButton3, ui::vbOKCancel | ui::vbDefaultButton2},
        {ui::YesDoes::GoesOn, ui::vbYesNo | ui::vbQuestion, ui::vbYesNo | ui::vbQuestion},
        {ui::YesDoes::Prints, ui::vbYesNo | ui::vbDefaultButton2, ui::vbYesNo | ui::vbDefaultButton2},
    };
    for (const auto& c : cases) {
        box.Clear();
        ui::Ask(c.yes, QStringLiteral("Go on?"), c.given, QStringLiteral("Confirmation"));
        ASSERT_EQ(box.Count(), 1);
        EXPECT_EQ(box.All().front().style, c.shown) << ui::YesDoesName(c.yes).toStdString();
    }
    EXPECT_TRUE(ui::AskAddCharge(QStringLiteral("Use Portable Machine?")));
    EXPECT_EQ(box.All().back().style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    ui::MsgBox(QStringLiteral("Saved."), ui::vbInformation); // a message, no question
    ui::MsgBox(QStringLiteral("Clear?"), 36);

    ASSERT_EQ(watched.all.size(), std::size(cases) + 2);
    const ui::Choice& charge = watched.all.at(std::size(cases));
    EXPECT_EQ(charge.kind, ui::Choice::Kind::Question);
    EXPECT_EQ(charge.window, "frmThreeBoxes");
    EXPECT_EQ(charge.control, window.boxes[1]->objectName());
    EXPECT_EQ(charge.prompt, "Use Portable Machine?");
    EXPECT_EQ(charge.title, "ER");
    EXPECT_EQ(charge.yes, "adds a charge");
    EXPECT_EQ(charge.style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_NE(std::string(charge.where.function_name()).find("TestBody"), std::string::npos)
        << charge.where.function_name();
    const ui::Choice& plain = watched.all.back();
    EXPECT_EQ(plain.prompt, "Clear?");
    EXPECT_EQ(plain.yes, "") << "asked through MsgBox, nothing says what its Yes does";
    EXPECT_EQ(plain.style, 36);
}

// A take takes the row chosen and nothing when none is, from a grid as from a plain list, and
// each take is told; a read of Row() where nobody chose a row is told as such, with its list.
TEST(ChoiceRecord, ATakeTakesOnlyTheRowChosenAndARowNobodyChoseIsTold)
{
    QDialog window;
    window.setObjectName(QStringLiteral("frmPicker"));
    auto* grid = new ui::FlexGrid(&window);
    grid->setObjectName(QStringLiteral("grdList"));
    grid->SetRows(4);
    auto* table = new QTableWidget(3, 2, &window);
    table->setObjectName(QStringLiteral("lvwList"));
    Watched watched;

    EXPECT_EQ(ui::TakenRow(*grid), -1);
    EXPECT_EQ(ui::TakenRow(*table), -1);
    EXPECT_EQ(grid->CurrentRow(), -1);
    ASSERT_EQ(watched.all.size(), 2U);
    EXPECT_EQ(watched.all.at(0).kind, ui::Choice::Kind::Take);
    EXPECT_FALSE(watched.all.at(0).chosen);
    EXPECT_EQ(watched.all.at(0).window, "frmPicker");
    EXPECT_EQ(watched.all.at(1).control, "lvwList");

    EXPECT_EQ(grid->Row(), 1); // the original grid's row, and a row nobody chose
    ASSERT_EQ(watched.all.size(), 3U);
    EXPECT_EQ(watched.all.back().kind, ui::Choice::Kind::RowNobodyChose);
    EXPECT_EQ(watched.all.back().control, "grdList");
    EXPECT_EQ(watched.all.back().window, "frmPicker");

    // The row the view makes current, unlit, as the keys come into the list: nobody chose it.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(3, 1), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(ui::TakenRow(*grid), -1);
    EXPECT_EQ(grid->Row(), 3);
    ASSERT_EQ(watched.all.size(), 5U);
    EXPECT_EQ(watched.all.back().kind, ui::Choice::Kind::RowNobodyChose);

    grid->SetRow(2);
    table->setCurrentCell(1, 0);
    EXPECT_EQ(ui::TakenRow(*grid), 2);
    EXPECT_EQ(ui::TakenRow(*table), 1);
    EXPECT_EQ(grid->Row(), 2);
    ASSERT_EQ(watched.all.size(), 7U);
    EXPECT_TRUE(watched.all.at(5).chosen);
    EXPECT_TRUE(watched.all.at(6).chosen);
}

namespace {

// The window typed on as a nurse types: "36" and Enter in the first box, and while the question is
// up, `onTheQuestion` (the pulse and the rate she typed on, and her answer).
void TypedOn(ThreeBoxes& window, std::function<void(QMessageBox&)> onTheQuestion)
{
    window.show();
    window.activateWindow();
    window.boxes[0]->setFocus();
    ASSERT_TRUE(
        QTest::qWaitFor([&window] { return QApplication::focusWidget() == window.boxes[0]; }, awaited::kBoundMs));
    QTest::keyClicks(window.boxes[0], QStringLiteral("36"));
    awaited::Waiting question = awaited::WhenBoxInFront(std::move(onTheQuestion));
    QTest::keyClick(window.boxes[0], Qt::Key_Return);
    question.Drop();
}

// Once the events posted until now, and those they post in turn a few times over, have run.
void AfterPending()
{
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] {
        QTimer::singleShot(0, qApp, [&ran] { QTimer::singleShot(0, qApp, [&ran] { ran = true; }); });
    });
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, awaited::kBoundMs));
}

// The keys at the question in front.
void Type(QMessageBox& box, const QString& keys)
{
    for (const QChar c : keys) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at && box.isAncestorOf(at) ? at : &box,
                        c == u'\n' ? Qt::Key_Return : Qt::Key(c.toUpper().unicode()),
                        Qt::NoModifier);
    }
}

} // namespace

// The question comes up as the nurse types on: the pulse and the rate she typed neither answer it
// (Enter answers nothing after a key it has no use for) nor vanish: Yes by its letter, and they go
// into the boxes they were meant for. No keeps the keys on the box the question was about, which
// takes none of them. Enter alone still answers the default.
TEST(ChoiceRecord, KeysMeantForTheNextBoxesNeitherAnswerAQuestionNorVanish)
{
    {
        SCOPED_TRACE("Y after the keys typed on");
        ThreeBoxes window;
        bool upAfterEnter = false;
        TypedOn(window, [&upAfterEnter](QMessageBox& box) {
            Type(box, QStringLiteral("80\n20\n"));
            upAfterEnter = box.isVisible();
            Type(box, QStringLiteral("Y"));
        });
        EXPECT_TRUE(upAfterEnter) << "Enter after the pulse answered the question";
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.boxes[2]->text() == u"20"; }, awaited::kBoundMs));
        EXPECT_EQ(window.boxes[0]->text(), "36");
        EXPECT_EQ(window.boxes[1]->text(), "80");
        EXPECT_EQ(window.boxes[2]->text(), "20");
    }
    {
        SCOPED_TRACE("N after the keys typed on");
        ThreeBoxes window;
        TypedOn(window, [](QMessageBox& box) { Type(box, QStringLiteral("80\nN")); });
        AfterPending();
        EXPECT_EQ(window.boxes[0]->text(), "36");
        EXPECT_EQ(window.boxes[1]->text(), "");
        EXPECT_EQ(window.focusWidget(), window.boxes[0]);
    }
    {
        SCOPED_TRACE("Enter alone");
        ThreeBoxes window;
        TypedOn(window, [](QMessageBox& box) { Type(box, QStringLiteral("\n")); });
        AfterPending();
        EXPECT_EQ(window.focusWidget(), window.boxes[1]);
        EXPECT_EQ(window.boxes[1]->text(), "");
    }
}

// A question built by hand, outside the message box, fails the test that shows it and closes; the
// message box's own does not.
TEST(ChoiceRecord, AQuestionShownOutsideTheMessageBoxFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            const Unrecorded quiet; // the test's own box, none of the program's
            QMessageBox box(QMessageBox::Question,
                            QStringLiteral("Confirmation"),
                            QStringLiteral("Delete it?"),
                            QMessageBox::Yes | QMessageBox::No);
            box.exec();
        },
        "a question shown outside ui::MsgBox");
    awaited::Waiting no = awaited::WhenBoxInFront([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    EXPECT_EQ(ui::Ask(ui::YesDoes::DeletesStored, QStringLiteral("Delete it?"), ui::vbYesNo), ui::vbNo);
    no.Drop();
}
