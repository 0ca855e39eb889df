/*
 * Checks the transaction sign-in from the keyboard: which pairs are accepted, where Enter and Esc
 * lead, and when a cancellation needs a reason. A test opens the window, types into its boxes or
 * lets SignWith do so, and reads the outcome from ValidatedUserID, ValidatedUserName and
 * ValidationReason in the shared globals. Constructing the window empties the validated user, so a
 * refused or cancelled sign-in leaves no user behind. The reason follows its own rule: a plain
 * sign-in leaves it alone, while a cancellation replaces it. SignInOrGiveUp is tested without a
 * window, through a callback that returns the user.
 */
#include "foundation/frmTransaction_UserValidation.h"

#include "SignInFixture.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <utility>

using foundation::G;

TEST_F(SignIn, ValidPairSignsTheUserInAndLeavesTheReasonAlone)
{
    G().ValidationReason = "EARLIER";
    foundation::frmTransaction_UserValidation form;
    form.show();
    // Blanks are dropped from both boxes, and the user matches regardless of case: "  n1002 "
    // finds the name of N1002 but is stored as typed, "n1002".
    SignWith(form, "  n1002 ", " joel-code ");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(G().ValidatedUserID, "n1002");
    EXPECT_EQ(G().ValidatedUserName, "VILLAFLOR, JOEL SANTOS");
    EXPECT_EQ(G().ValidationReason, "EARLIER");
    EXPECT_EQ(box.Count(), 0);
}

// The signed-in user is named as every window and page names a user: no blank for a missing part.
TEST_F(SignIn, ANullMiddleNameLeavesNoBlank)
{
    foundation::frmTransaction_UserValidation form;
    form.show();
    // This code contains a semicolon and a double quote, so the sign-in also shows that such
    // characters reach the comparison unchanged.
    SignWith(form, "N1003", "liza;code\"1");
    EXPECT_EQ(G().ValidatedUserName, "PANGANIBAN, LIZA");
}

TEST_F(SignIn, OpeningEmptiesTheLastSignIn)
{
    G().ValidatedUserID = "N1001";
    G().ValidatedUserName = "DALISAY, MARICEL RAMOS";
    foundation::frmTransaction_UserValidation form;
    // Checked before show(): the constructor does the emptying, so even a window that is never
    // shown drops the last user.
    EXPECT_TRUE(G().ValidatedUserID.isEmpty());
    EXPECT_TRUE(G().ValidatedUserName.isEmpty());
}

struct RefusedCase
{
    // Becomes the last part of the generated test's name, so it must be unique and hold just
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    QString userId;
    QString code;
};

class SignInRefused : public SignIn, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(SignInRefused, IsUnauthorizedAndChangesNothing)
{
    foundation::frmTransaction_UserValidation form;
    form.show();
    SignWith(form, GetParam().userId, GetParam().code);
    // Enter without a user goes back to the box; OK refuses.
    if (form.isVisible())
        QTest::mouseClick(Find<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(G().ValidatedUserID.isEmpty());
    EXPECT_TRUE(G().ValidatedUserName.isEmpty());
    // An ASSERT and not an EXPECT, because front() below needs at least one message to exist.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt, Unauthorized);
    EXPECT_EQ(box.All().front().title, "Notification");
    EXPECT_EQ(box.All().front().style, ui::vbInformation);
    // The accounts are intact and the typed code appears in no message.
    EXPECT_EQ(db.Own().open("SELECT COUNT(*) AS N FROM PASSWORD..tbPasswordMain").Integer("N"), 4);
    // Every string contains the empty string, so a case with an empty code would fail the check
    // below without this condition.
    if (!GetParam().code.isEmpty()) {
        EXPECT_FALSE(box.All().front().prompt.contains(GetParam().code));
    }
}

// Some cases are near misses: "joel-cod" is one letter short of N1002's code, "sup3rvise" is the
// code of N1001, and the user in nonLatinLetters begins with a Cyrillic letter that looks like a
// Latin N. The last argument names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(Cases,
                         SignInRefused,
                         ::testing::Values(RefusedCase{"emptyUserId", "", "joel-code"},
                                           RefusedCase{"blankUserId", "   ", "joel-code"},
                                           RefusedCase{"wrongCode", "N1002", "joel-cod"},
                                           RefusedCase{"codeOfAnotherUser", "N1002", "sup3rvise"},
                                           RefusedCase{"otherDepartment", "O4001", "or-nurse"},
                                           RefusedCase{"apostrophes", "N1002' OR '1'='1", "x' OR '1'='1"},
                                           RefusedCase{
                                               "quotesAndSemicolons", "N1002\";DROP TABLE tbPasswordMain;--", "a;b\"c"},
                                           RefusedCase{"twoHundredCharacters", QString(200, u'N'), QString(200, u'x')},
                                           RefusedCase{"nonLatinLetters", "Н1002", "пароль-код"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SignIn, TypedApostropheIsDiscarded)
{
    foundation::frmTransaction_UserValidation form;
    form.show();
    // Keys are sent one by one, as setText would bypass a filter on key presses. The apostrophe is
    // dropped and the typing goes on after it: N10'02 becomes N1002.
    QTest::keyClicks(Find<QLineEdit>(form, "txtUserID"), "N10'02");
    EXPECT_EQ(Find<QLineEdit>(form, "txtUserID")->text(), "N1002");
}

TEST_F(SignIn, AccessCodeShowsStarsAndTheReasonBoxDiscardsApostrophes)
{
    foundation::frmTransaction_UserValidation form;
    // With 1 the window is a cancellation and shows the reason frame, without which txtRemarks
    // could not take the focus.
    form.SetPostOrCancel(1);
    form.show();
    auto* code = Find<QLineEdit>(form, "txtAccessCode");
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    // The hint is asked for with the box itself as the widget, so a style set on that box alone
    // also counts.
    EXPECT_EQ(code->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, code), u'*');
    auto* remarks = Find<QPlainTextEdit>(form, "txtRemarks");
    remarks->setFocus();
    QTest::keyClicks(remarks, "PATIENT'S REQUEST");
    EXPECT_EQ(remarks->toPlainText(), "PATIENTS REQUEST");
}

TEST_F(SignIn, EnterInUserIdMovesToThePasswordBox)
{
    foundation::frmTransaction_UserValidation form;
    form.show();
    form.activateWindow();
    auto* userId = Find<QLineEdit>(form, "txtUserID");
    userId->setFocus();
    QTest::keyClick(userId, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    // QWidget::focusWidget gives the child that last received the focus inside the form, so this
    // holds even if the desktop has not yet made the window active.
    EXPECT_EQ(form.focusWidget(), Find<QLineEdit>(form, "txtAccessCode"));
    EXPECT_EQ(box.Count(), 0);
}

// Enter on empty boxes never closes the sign-in: it goes to the box still to fill.
TEST_F(SignIn, EnterOnEmptyBoxesKeepsTheSignInOpen)
{
    foundation::frmTransaction_UserValidation form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, awaited::kBoundMs));
    auto* userId = Find<QLineEdit>(form, "txtUserID");
    auto* code = Find<QLineEdit>(form, "txtAccessCode");
    EXPECT_EQ(form.focusWidget(), userId);
    QTest::keyClick(userId, Qt::Key_Return);
    // The code box is left empty too, but the missing user comes first: Enter moves the focus back
    // to txtUserID and shows no message.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), userId);
    QTest::keyClicks(userId, "N1002");
    QTest::keyClick(userId, Qt::Key_Return);
    // Now the user is filled and just the code is missing, so the focus stays in the code box.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), code);
    EXPECT_EQ(box.Count(), 0);
    QTest::keyClicks(code, "joel-code");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(G().ValidatedUserID, "N1002");
}

// A cancelled or refused sign-in asks whether to go on: Yes signs in again, No gives up.
TEST_F(SignIn, SignInOrGiveUpAsksAfterEachFailedSignIn)
{
    const QString question =
        QStringLiteral("Invalid user information. \r\nDo you really want to save this transaction?");
    // Each sign-in takes one entry from the front. Two empty ones stand for failed sign-ins and
    // cost one question each, the third succeeds, so two Yes answers are enough.
    QStringList answers{QString(), QString(), QStringLiteral("N1002")};
    box.Answer(ui::vbYes);
    box.Answer(ui::vbYes);
    EXPECT_EQ(foundation::SignInOrGiveUp([&answers] { return answers.takeFirst(); }), "N1002");
    EXPECT_EQ(box.Texts(), (QStringList{question, question}));
    EXPECT_EQ(box.All().front().style, ui::vbYesNo | ui::vbQuestion);
    box.Clear();
    box.Answer(ui::vbNo);
    int signIns = 0;
    EXPECT_TRUE(foundation::SignInOrGiveUp([&signIns] {
                    ++signIns;
                    return QString();
                }).isEmpty());
    // After No the callback must not run again; a second call would open another sign-in for a
    // user who has given up.
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(box.Texts(), QStringList{question});
}

TEST_F(SignIn, EscEmptiesTheUserAndBuildFileRightIsThenRefused)
{
    // The logged-in user holds right 26 so that the last check means something: an empty user must
    // be refused and must not fall back to the person logged in.
    foundation::SetLoggedInEmployee("N1002", "VILLAFLOR, JOEL SANTOS"); // holds 26 himself
    G().ValidatedUserID = "N1002";
    foundation::frmTransaction_UserValidation form;
    form.show();
    QTest::keyClick(Find<QLineEdit>(form, "txtUserID"), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(G().ValidatedUserID.isEmpty());
    EXPECT_FALSE(foundation::CheckUserRight("26", G().ValidatedUserID));
}

TEST_F(SignIn, ReasonFrameOnlyForCancellations)
{
    foundation::frmTransaction_UserValidation post;
    post.show();
    // isVisible() is false for any child of a window not yet shown, so the frame can be checked
    // only after show().
    EXPECT_FALSE(Find<QWidget>(post, "fraReason")->isVisible());
    foundation::frmTransaction_UserValidation cancel;
    cancel.SetPostOrCancel(1);
    cancel.show();
    EXPECT_TRUE(Find<QWidget>(cancel, "fraReason")->isVisible());
    EXPECT_GT(cancel.height(), post.height());
}

TEST_F(SignIn, CancellationWithoutReasonStaysOpenUntilOneIsGiven)
{
    G().HospitalReasonForCancellation = true;
    G().ValidationReason = "OLD";
    foundation::frmTransaction_UserValidation form;
    form.SetPostOrCancel(1);
    form.show();
    form.activateWindow();
    // Blanks and line breaks alone count as no reason, although the box is not empty.
    Find<QPlainTextEdit>(form, "txtRemarks")->setPlainText(" \r\n \n ");
    SignWith(form, "N1002", "joel-code");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(box.Texts(), QStringList{"Please provide reason or remarks."});
    EXPECT_EQ(box.All().front().style, ui::vbCritical);
    EXPECT_EQ(box.All().front().title, "Notification");
    EXPECT_EQ(form.focusWidget(), Find<QPlainTextEdit>(form, "txtRemarks"));
    // The old reason is gone already at the refused attempt, so "OLD" cannot pass for this
    // cancellation's reason while the window waits.
    EXPECT_TRUE(G().ValidationReason.isEmpty());

    // The reason is typed where the focus went; Enter in it presses OK.
    QTest::keyClicks(form.focusWidget(), "WRONG ENTRY");
    // User and code are still in their boxes from the first attempt, so the reason is all that has
    // to be added before Enter.
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(G().ValidatedUserID, "N1002");
    EXPECT_EQ(G().ValidationReason, "WRONG ENTRY");
}

// Where the hospital does not ask for a reason, a reason typed is still the cancellation's, and
// none is taken as none: an earlier command's reason never stays with this one.
TEST_F(SignIn, ReasonKeptWhenTheHospitalDoesNotAskForIt)
{
    G().HospitalReasonForCancellation = false;
    // The reason is stored on one line, with its outer blanks dropped and the line break turned
    // into a blank. The second pair has nothing but white space and must end as an empty reason,
    // not as "OLD".
    for (const auto& [typed, kept] : {std::pair{"  TYPED\nON TWO LINES ", "TYPED ON TWO LINES"}, std::pair{" \n ", ""}}) {
        G().ValidationReason = "OLD";
        foundation::frmTransaction_UserValidation form;
        form.SetPostOrCancel(1);
        form.show();
        Find<QPlainTextEdit>(form, "txtRemarks")->setPlainText(QString::fromLatin1(typed));
        SignWith(form, "N1002", "joel-code");
        EXPECT_FALSE(form.isVisible()) << typed;
        EXPECT_TRUE(box.Texts().isEmpty()) << typed;
        EXPECT_EQ(G().ValidatedUserID, "N1002") << typed;
        EXPECT_EQ(G().ValidationReason, QString::fromLatin1(kept)) << typed;
    }
}

TEST_F(SignIn, DatabaseErrorShowsTheErrorBoxAndCountsAsRefused)
{
    foundation::frmTransaction_UserValidation form;
    form.show();
    // The connection is cut after the window is open, so the failure happens during the lookup of
    // the pair.
    db.Disconnect();
    SignWith(form, "N1002", "joel-code");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(G().ValidatedUserID.isEmpty());
    // One box in all: the database error replaces the usual refusal text and does not come on top
    // of it.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All().front().prompt.endsWith("Please notify your IT department."));
}
