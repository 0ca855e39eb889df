/*
 * Drives two modal flows to their end with no one at the screen: the confirmation of a patient's
 * name and the choice of one member among several of the same name. ModalPlayer hooks the opening
 * of modal windows, shows the dialog, plays a scripted act on it and hands its result back to the
 * code that opened it. The player must therefore exist before the call under test. Message boxes
 * go to the scripted box instead, so its count and the player's count together tell which path was
 * taken.
 */
#include "registration/PhicCandidates.h"
#include "registration/frmRegConfirm.h"

#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace registration;

namespace {

// Plays the next modal window with `act`; restores the real one afterwards.
class ModalPlayer
{
public:
    // The hook captures this and whatever the act refers to, so the player and those locals must
    // outlive every window opened under it.
    explicit ModalPlayer(std::function<void(QDialog*)> act)
    {
        ui::SetModalHook([act = std::move(act), this](QDialog* dialog) {
            // Counted before the act runs, so a test with an empty act can still prove that no
            // window opened.
            ++shown;
            dialog->show();
            act(dialog);
            // Read after the act: a dialog that was left alone still has its initial result,
            // QDialog::Rejected.
            return dialog->result();
        });
    }
    // Without this the next modal window would call a hook holding a dead player and dead test
    // locals.
    ~ModalPlayer() { ui::SetModalHook({}); }
    int shown = 0;
};

} // namespace

// One way of leaving the confirmation dialog and the answer it must give.
struct ConfirmCase
{
    const char* name;
    std::function<void(QDialog*)> act;
    bool confirmed;
};
using ConfirmTest = ::testing::TestWithParam<ConfirmCase>;
TEST_P(ConfirmTest, OnlyContinueConfirms)
{
    // Declared ahead of the player so that it outlives the hook, which writes to it by reference.
    QString shownName;
    ModalPlayer player([&shownName](QDialog* dialog) {
        shownName = Find<QLabel>(*dialog, "lblName")->text();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Confirm Registration"));
        GetParam().act(dialog);
    });
    // The act runs inside this call, so shownName is already filled when it returns.
    EXPECT_EQ(ConfirmRegistration(QStringLiteral("DELA CRUZ, JUAN SANTOS")), GetParam().confirmed);
    EXPECT_EQ(shownName, QStringLiteral("DELA CRUZ, JUAN SANTOS"));
}
// Two rows confirm and three refuse. Enter and Esc are sent to the dialog itself, not to a button,
// which checks its default and reject handling. The row names become parts of test names, so they
// must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers,
    ConfirmTest,
    ::testing::Values(
        ConfirmCase{"continue",
                    [](QDialog* d) { QTest::mouseClick(Find<QPushButton>(*d, "cmdContinue"), Qt::LeftButton); },
                    true},
        ConfirmCase{"enterPressesContinue", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, true},
        ConfirmCase{"cancel",
                    [](QDialog* d) { QTest::mouseClick(Find<QPushButton>(*d, "cmdIgnore"), Qt::LeftButton); },
                    false},
        ConfirmCase{"esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        ConfirmCase{"closeBox", [](QDialog* d) { d->close(); }, false}),
    [](const auto& row) { return std::string(row.param.name); });

class PhicCandidatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two rows share the full name and differ in birth date; the third differs in the middle
        // name alone, so a looser match would show up as an extra row.
        db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMedMember (MemberNumber, LastName, FirstName, MiddleName, BirthDate) "
                               "VALUES ('01-111', 'SANTOS', 'MARIA', 'REYES', '1980-05-01'), "
                               "('01-222', 'SANTOS', 'MARIA', 'REYES', '1962-11-30'), "
                               "('01-333', 'SANTOS', 'MARIA', 'REYNA', '1970-01-15')"));
    }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(PhicCandidatesTest, MembersOfTheSameNameAreShownWithBirthDatesToChooseFrom)
{
    QStringList listed;
    // Both flags start at the failing value, so the test cannot pass if the act is not played.
    bool litAsItOpens = true;
    bool openWithNothingChosen = false;
    ModalPlayer player([&](QDialog* dialog) {
        auto* grid = Find<ui::FlexGrid>(*dialog, "grdMembers");
        // Row 0 is the header. Column 1 holds the member number and column 5 the birth date as
        // month/day/year.
        for (int r = 1; r < grid->Rows(); ++r)
            listed << grid->TextMatrix(r, 1) + u' ' + grid->TextMatrix(r, 5);
        // Nobody is picked for her: Enter on the list and Select, as it opens, take no member.
        litAsItOpens = ui::RowChosen(*grid);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(Find<QPushButton>(*dialog, "cmdSelect"), Qt::Key_Space);
        openWithNothingChosen = dialog->isVisible() && dialog->result() == QDialog::Rejected;
        // The arrows onto the second member, born 1980, and Enter.
        grid->setFocus();
        // With no row chosen, the first Down lands on row 1 (01-222) and the second on row 2
        // (01-111).
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    const auto number = PickPhicMemberNumber(QStringLiteral("SANTOS"), QStringLiteral("MARIA"), QStringLiteral("REYES"));
    // The older member comes first although 01-111 was inserted first and has the lower number, so
    // neither insertion nor number order would pass.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("01-222 11/30/1962"), QStringLiteral("01-111 05/01/1980")}));
    EXPECT_FALSE(litAsItOpens);
    EXPECT_TRUE(openWithNothingChosen);
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(*number, QStringLiteral("01-111"));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PhicCandidatesTest, ClosingThePickerTakesNothing)
{
    ModalPlayer player([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // REYNA matches a single member, and the picker still opens once: a lone match is not taken
    // without being chosen.
    EXPECT_FALSE(PickPhicMemberNumber(QStringLiteral("SANTOS"), QStringLiteral("MARIA"), QStringLiteral("REYNA")));
    EXPECT_EQ(player.shown, 1);
}

TEST_F(PhicCandidatesTest, NoMemberOfThatExactNameSaysSo)
{
    ModalPlayer player([](QDialog*) {});
    // A near miss, text with a quote and SQL in it, a 500-letter name and a Cyrillic one must all
    // end as an ordinary search without a match.
    for (const QString& middle : {QStringLiteral("REYEZ"), QStringLiteral("'; DROP TABLE MEDICARE..tbMedMember; --"),
                                  QString(500, u'R'), QStringLiteral("Рейес")}) {
        // Cleared per name so that the count below belongs to this search alone.
        box.Clear();
        EXPECT_FALSE(PickPhicMemberNumber(QStringLiteral("SANTOS"), QStringLiteral("MARIA"), middle));
        ASSERT_EQ(box.Count(), 1);
        EXPECT_EQ(box.All().at(0).prompt, QStringLiteral("No record found."));
        EXPECT_EQ(box.All().at(0).style, ui::vbInformation);
        EXPECT_EQ(box.All().at(0).title, QStringLiteral("Notification"));
    }
    EXPECT_EQ(player.shown, 0);
    // Finding both REYES rows shows that the table and its data came through the searches above.
    EXPECT_EQ(FindPhicMembers(db.Conn(), QStringLiteral("SANTOS"), QStringLiteral("MARIA"), QStringLiteral("REYES")).size(),
              2u);
}

TEST_F(PhicCandidatesTest, AFailedReadIsReportedNotHidden)
{
    ModalPlayer player([](QDialog*) {});
    db.Exec(QStringLiteral("DROP TABLE MEDICARE..tbMedMember"));
    EXPECT_FALSE(PickPhicMemberNumber(QStringLiteral("SANTOS"), QStringLiteral("MARIA"), QStringLiteral("REYES")));
    ASSERT_EQ(box.Count(), 1);
    // A failed read must not look like an empty result, or a member could be taken for
    // unregistered.
    EXPECT_NE(box.All().at(0).prompt, QStringLiteral("No record found."));
    EXPECT_EQ(player.shown, 0);
}
