/*
 * Has a second person approve a command for the logged-in user, and checks that the approval
 * depends on that person holding right 29. Each test signs in through the window itself and then
 * reads the outcome from the shared globals, SupervisorUserID for the approver and
 * ValidationReason for the reason, and from the scripted message box. Constructing the window
 * empties SupervisorUserID, so a test that plants an old approval does so before the window
 * exists. The last test calls the function that wraps the window, with a modal hook acting as the
 * user.
 */
#include "foundation/frmSupervisorAccessCode.h"
#include "foundation/frmTransaction_UserValidation.h"

#include "SignInFixture.h"
#include "db/Connection.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using foundation::G;

class SupervisorSignIn : public SignIn
{
};

TEST_F(SupervisorSignIn, SupervisorMustHoldRight29Themselves)
{
    // The logged-in user (N1002) lacks 29; the supervisor N1001 holds it: approved.
    foundation::SetLoggedInEmployee("N1002", "VILLAFLOR, JOEL SANTOS");
    // With no reason given beforehand, the approval itself fills one in, which the check for
    // "Allowed " below relies on.
    G().ValidationReason.clear();
    foundation::frmSupervisorAccessCode form;
    form.show();
    // The blanks around the user are dropped: " N1001 " is stored as "N1001".
    SignWith(form, " N1001 ", "sup3rvise");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(G().SupervisorUserID, "N1001");
    EXPECT_EQ(G().ValidationReason, "Allowed ");
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(SupervisorSignIn, SupervisorWithoutRight29IsRefusedEvenWhenTheLoggedInUserHoldsIt)
{
    foundation::SetLoggedInEmployee("N1001", "DALISAY, MARICEL RAMOS"); // holds 29
    G().SupervisorUserID = "STALE";
    foundation::frmSupervisorAccessCode form;
    EXPECT_TRUE(G().SupervisorUserID.isEmpty());
    form.show();
    // The text expected below is about rights and not about an unknown pair, so the code is
    // accepted first and right 29 checked afterwards, against N1002.
    SignWith(form, "N1002", "joel-code");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(G().SupervisorUserID.isEmpty());
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have supervisory rights."});
    EXPECT_EQ(box.All().front().title, "Notification");
}

TEST_F(SupervisorSignIn, SupervisorKeepsTheCancellationReasonTheUserTyped)
{
    G().ValidationReason = "WRONG ENTRY";
    {
        foundation::frmSupervisorAccessCode refused;
        refused.show();
        SignWith(refused, "N1001", "bad");
        EXPECT_EQ(G().ValidationReason, "WRONG ENTRY");
    }
    {
        foundation::frmSupervisorAccessCode closed;
        closed.show();
        QTest::mouseClick(Find<QPushButton>(closed, "cmdClose"), Qt::LeftButton);
        EXPECT_FALSE(closed.isVisible());
        EXPECT_EQ(G().ValidationReason, "WRONG ENTRY");
        EXPECT_TRUE(G().SupervisorUserID.isEmpty());
    }
    foundation::frmSupervisorAccessCode approved;
    approved.show();
    SignWith(approved, "N1001", "sup3rvise");
    EXPECT_EQ(G().SupervisorUserID, "N1001");
    EXPECT_EQ(G().ValidationReason, "WRONG ENTRY");
}

TEST_F(SupervisorSignIn, SupervisorRefusedForAnUnknownPairWithTheSameText)
{
    foundation::frmSupervisorAccessCode form;
    form.SubTitle()->setText("Please sign-in to revoke discharge record.");
    form.show();
    // A known user with an empty code gets the same text as an unknown one, so the message does
    // not tell which half was wrong.
    SignWith(form, "N1001", "");
    EXPECT_EQ(box.Texts(), QStringList{Unauthorized});
    EXPECT_TRUE(G().SupervisorUserID.isEmpty());
    EXPECT_EQ(Find<QLabel>(form, "lblSubTitle")->text(), "Please sign-in to revoke discharge record.");
}

// The one supervisor sign-in of the commands: an approval left by an earlier sign-in never
// answers, the subtitle is the command's, and the answer is the supervisor who signed in.
TEST_F(SupervisorSignIn, SignInFunctionAnswersOnlyForItsOwnShowing)
{
    G().ValidationReason = "WRONG ENTRY";
    for (const bool approve : {true, false}) {
        SCOPED_TRACE(approve);
        G().SupervisorUserID = "STALE";
        QString subTitle;
        // The hook runs in place of the modal loop, while SupervisorSignIn waits for its window,
        // so the subtitle has to be read here, before the window is gone.
        ui::SetModalHook([&](QDialog* dialog) {
            subTitle = Find<QLabel>(*dialog, "lblSubTitle")->text();
            if (approve)
                SignWith(*dialog, " N1001 ", "sup3rvise");
            else
                dialog->reject();
            return dialog->result();
        });
        const QString supervisor = foundation::SupervisorSignIn(nullptr, "Please sign-in to revoke charges.");
        EXPECT_EQ(subTitle, "Please sign-in to revoke charges.");
        // In the second round nobody signs in, and "STALE" would come back here if the function
        // returned the global without emptying it first.
        EXPECT_EQ(supervisor, approve ? "N1001" : "");
        EXPECT_EQ(G().ValidationReason, "WRONG ENTRY");
    }
}
