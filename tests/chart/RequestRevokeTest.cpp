// Revoke (ticked rows, Revoke button) and cancel (one row, double-click or Enter) of pending
// requests: every gate as (setting or state, action, messages), the actor who signs in, one
// transaction per request.
#include "RequestStatusFixture.h"

#include "chart/orders/PendingRequests.h"
#include "chart/orders/RequestRevoke.h"
#include "db/ProcedureCatalogue.h"
#include "db/DbError.h"
#include "suite/db/Procedures.h"

#include <QPushButton>
#include <algorithm>
#include <QTest>

namespace {

// Expected word for word from both ways of revoking, the ticked rows and the single row.
const QString LabDisabled = QStringLiteral(
    "Sorry, cancellation of laboratory requests was disabled by your administrator.\r\n\r\n"
    "Please notify the laboratory department to do the cancellation instead.");
// Asked once for all ticked rows, whereas the cancel question names the one exam.
const QString RevokeQuestion = QStringLiteral("Are you sure you want to revoke the selected items?");

// Adds the user's actions to the status fixture. Tick, Revoke and Cancel find their row by request
// number, or act on the button, so the tests do not depend on the order of the list.
class RequestRevoke : public RequestStatusFixture
{
protected:
    void Tick(const QString& requestNumber)
    {
        const int r = RowOf(requestNumber);
        // Row 0 is the header and -1 means not listed, so both fail here. The assertion leaves
        // only this helper; the calling test goes on.
        ASSERT_GT(r, 0) << requestNumber.toStdString();
        Pending().SetTextMatrix(r, 0, chart::TickedMark);
    }
    // Goes through the real button, so the reload that follows a revoke is part of what is tested.
    void Revoke() { QTest::mouseClick(Find<QPushButton>(Tab(), "cmdRevoke"), Qt::LeftButton); }
    // The keyboard's double-click: Enter on the row.
    void Cancel(const QString& requestNumber)
    {
        const int r = RowOf(requestNumber);
        ASSERT_GT(r, 0) << requestNumber.toStdString();
        // Enter acts on the grid's current row, so the row has to be set before the key is sent.
        Pending().SetRow(r);
        QTest::keyClick(&Pending(), Qt::Key_Return);
    }
    // Joins signer and reason so that one comparison covers both: "N1002/WRONG PATIENT", or
    // "N1002/" when the reason is empty.
    QString RevokedBy(const QString& requestNumber)
    {
        const db::Recordset rs = m_db.Own().open(
            QStringLiteral("SELECT RevokeBy, RevokeReason FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
            {requestNumber});
        return rs.Text(0) + QStringLiteral("/") + rs.Text(1);
    }
};

struct Gate
{
    const char* name;
    // Also chooses the action: true ticks the request and presses Revoke, false cancels it with
    // Enter.
    bool multiRevoke;
    bool labDisabled;
    const char* request; // ticked or cancelled; "" ticks nothing
    int answer;          // to the question
    const char* signIn;  // "" cancels the sign-in
    // Every box in order, the question included, so an extra or missing box fails the row.
    QStringList messages;
    bool revoked;
    // Whether the tab loaded again afterwards. This does not follow from revoked: a cancel
    // answered No reloads without changing anything.
    bool reloaded;
};

class RevokeGates : public RequestRevoke, public ::testing::WithParamInterface<Gate>
{
};

TEST_P(RevokeGates, MessagesAndEffect)
{
    const Gate& g = GetParam();
    // Settings are written before the tab loads. Loaded then zeroes the progress count and clears
    // the boxes, so everything counted below comes from the action itself.
    Setting("ERMultiRevokePending", g.multiRevoke);
    Setting("DisableLBCancellation", g.labDisabled);
    Loaded();
    m_box.Answer(g.answer);
    m_signIn = QString::fromLatin1(g.signIn);
    const QString request = QString::fromLatin1(g.request);
    if (g.multiRevoke) {
        if (!request.isEmpty())
            Tick(request);
        Revoke();
    } else {
        Cancel(request);
    }
    EXPECT_EQ(m_box.Texts(), g.messages);
    if (!request.isEmpty()) {
        // Status turns a NULL into an empty text, so a request still open compares equal to an
        // empty QString.
        EXPECT_EQ(Status(request), g.revoked ? QStringLiteral("R") : QString());
    }
    EXPECT_EQ(m_progress > 0, g.reloaded);
    if (g.revoked) {
        EXPECT_EQ(RevokedBy(request), QStringLiteral("N1002/WRONG PATIENT"));
        // Holds because each row of the table that revokes also reloads, which takes the request
        // off the pending list.
        EXPECT_EQ(RowOf(request), -1);
    }
    // Works out from the expected messages whether the question was put at all. CancelOtherStation
    // has Yes as its answer but is refused before the question, so no sign-in may open.
    const bool asked = std::any_of(g.messages.begin(), g.messages.end(),
                                   [](const QString& m) { return m.startsWith("Are you sure"); });
    const bool askedToSignIn = m_signIns > 0;
    EXPECT_EQ(askedToSignIn, asked && g.answer == ui::vbYes);
    if (askedToSignIn) {
        // One sign-in covers the whole action, and the dialog must have been opened with
        // PostOrCancel set to 1.
        EXPECT_EQ(m_signIns, 1);
        EXPECT_EQ(m_postOrCancel, 1);
    }
}

const QString NoRevokeRight = QStringLiteral("Sorry, you don't have access right to revoke requests.");
const QString NoCancelRight = QStringLiteral("Sorry, you don't have access right to cancel requests.");
const QString CancelXray = QStringLiteral("Are you sure you want to cancel ABDOMEN UPRIGHT AND SUPINE?");

// Most situations appear twice, as a revoke and as a cancel, because the two differ. For R0001414
// the revoke asks, takes the sign-in and then refuses; the cancel refuses straight away. Each name
// becomes part of a test name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    RequestRevoke, RevokeGates,
    ::testing::Values(
        Gate{"NothingTicked", true, false, "", ui::vbYes, "N1002", {"Please select items to revoke."}, false, false},
        Gate{"LabTickedWhileLabCancelDisabled", true, true, "R0000101", ui::vbYes, "N1002", {LabDisabled}, false, false},
        Gate{"LabCancelDisabledOtherDepartment", true, true, "R0001411", ui::vbYes, "N1002", {RevokeQuestion}, true, true},
        Gate{"AnsweredNo", true, false, "R0001411", ui::vbNo, "N1002", {RevokeQuestion}, false, false},
        Gate{"SignInCancelled", true, false, "R0001411", ui::vbYes, "", {RevokeQuestion}, false, false},
        Gate{"SignerWithoutRight", true, false, "R0001411", ui::vbYes, "N1003", {RevokeQuestion, NoRevokeRight}, false, false},
        Gate{"SignerWithRight", true, false, "R0001411", ui::vbYes, "N1002", {RevokeQuestion}, true, true},
        Gate{"OtherStation", true, false, "R0001414", ui::vbYes, "N1002",
             {RevokeQuestion, "You can't revoke URINALYSIS requested from station: 3F"}, false, true},
        Gate{"CancelLabWhileLabCancelDisabled", false, true, "R0000101", ui::vbYes, "N1002", {LabDisabled}, false, false},
        Gate{"CancelAnsweredNo", false, false, "R0001411", ui::vbNo, "N1002", {CancelXray}, false, true},
        Gate{"CancelSignInCancelled", false, false, "R0001411", ui::vbYes, "", {CancelXray}, false, true},
        Gate{"CancelSignerWithoutRight", false, false, "R0001411", ui::vbYes, "N1003", {CancelXray, NoCancelRight}, false, false},
        Gate{"CancelSignerWithRight", false, false, "R0001411", ui::vbYes, "N1002", {CancelXray}, true, true},
        Gate{"CancelOtherStation", false, false, "R0001414", ui::vbYes, "N1002",
             {"You can't revoke item(s)/exam(s) requested from station: 3F"}, false, true}),
    [](const ::testing::TestParamInfo<Gate>& gate) { return std::string(gate.param.name); });

TEST_F(RequestRevoke, TickedRowsEachInTheirOwnTransactionAndARefusedOneLosesItsTick)
{
    Setting("ERMultiRevokePending", true);
    // Lets R0001414, requested from station 3F, be revoked. Without it that row would be refused,
    // as in the OtherStation gate.
    foundation::G().HospitalRevokeOtherStation = true;
    Loaded();
    Tick("R0000101");
    Tick("R0001411");
    Tick("R0001414");
    // Has to come after Loaded, so that the grid still lists a request which the database already
    // holds as processed.
    Process("R0001411"); // processed by its department since the tab was loaded
    // Called without the button, whose reload would clear the ticks the loop leaves.
    m_signIn = "N1002";
    m_reason = QString();
    chart::RevokeOutcome outcome = chart::RevokeTickedRequests(nullptr, Pending());
    EXPECT_EQ(outcome, chart::RevokeOutcome::Revoked);
    // The question comes first and the refusal second, which is why the refusal is read at index
    // 1.
    ASSERT_EQ(m_box.Count(), 2);
    EXPECT_TRUE(m_box.Texts().at(1).startsWith("ABDOMEN UPRIGHT AND SUPINE has been processed by: XR01 at 03/01/2026 09:15:00 AM"))
        << m_box.Texts().at(1).toStdString();
    // The row can still be found because the grid was not reloaded.
    EXPECT_EQ(Pending().TextMatrix(RowOf("R0001411"), 0), chart::UntickedMark);
    EXPECT_EQ(Status("R0000101"), "R");
    EXPECT_EQ(Status("R0001411"), "X");
    EXPECT_EQ(Status("R0001414"), "R");
    EXPECT_EQ(RevokedBy("R0001414"), "N1002/"); // no reason typed: an empty one

    // Reads the requests afresh. Two are revoked and one is processed, so nothing is pending, and
    // the processed X-ray now shows in the other grid.
    Tab().Get_CanPenProc();
    EXPECT_EQ(Tab().Pending(), chart::PendingState::None);
    EXPECT_EQ(Column(Grid(0), 1), (QStringList{"PROTHROMBIN TIME", "ABDOMEN UPRIGHT AND SUPINE"}));
}

TEST_F(RequestRevoke, AFailedRevokeKeepsTheRowsBeforeItAndStops)
{
    Setting("ERMultiRevokePending", true);
    foundation::G().HospitalRevokeOtherStation = true;
    Loaded();
    Tick("R0000101");
    Tick("R0001411");
    Tick("R0001414");
    // Replaces the procedure by one that updates the row first and throws afterwards for R0001411.
    // That order matters: only a row already changed can show that its transaction was rolled
    // back.
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), [](db::Connection& conn, db::ProcCall& call) {
        conn.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' WHERE RequestNum = ?"),
                     {call.Text(0)});
        if (call.Text(0) == u"R0001411")
            throw db::DbError(QStringLiteral("Lock request time out period exceeded."));
        return db::Recordset();
    });
    m_signIn = "N1002";
    Revoke();
    // Puts the real procedures back for later tests. It stands before the checks because a failing
    // ASSERT would leave the test early.
    suite::RegisterProcedures();
    EXPECT_EQ(Status("R0000101"), "R");
    EXPECT_EQ(Status("R0001411"), QString()); // rolled back
    EXPECT_EQ(Status("R0001414"), QString()); // never reached
    ASSERT_EQ(m_box.Count(), 2);
    EXPECT_TRUE(m_box.Texts().at(1).startsWith("Lock request time out period exceeded."));
    EXPECT_EQ(m_progress, 0); // not reloaded: the ticks stay
    EXPECT_EQ(Pending().TextMatrix(RowOf("R0001414"), 0), chart::TickedMark);
}

TEST_F(RequestRevoke, ALeftOverSignInNeverCounts)
{
    Setting("ERMultiRevokePending", true);
    Loaded();
    Tick("R0001411");
    foundation::G().ValidatedUserID = "N1001"; // from an earlier command
    // An empty signer makes the modal hook return Rejected, so this sign-in brings nobody who
    // could revoke.
    m_signIn = QString();
    Revoke();
    EXPECT_EQ(Status("R0001411"), QString());
}

TEST_F(RequestRevoke, DoubleClicksFollowTheSetting)
{
    // With ticks on, a double-click (or Enter) does nothing at all.
    Setting("ERMultiRevokePending", true);
    Loaded();
    Cancel("R0001411");
    EXPECT_EQ(m_box.Count(), 0);
    EXPECT_EQ(m_progress, 0);

    // Without them, a double-click on the processed grid reloads the tab.
    Setting("ERMultiRevokePending", false);
    // Loading again also resets the progress count, so the progress checked below can only come
    // from the double-click.
    Loaded();
    ui::FlexGrid& processed = Grid(0);
    // The click goes to the viewport, the widget that receives mouse events in a scrolling view,
    // at the middle of the first data row.
    QTest::mouseDClick(processed.viewport(), Qt::LeftButton, {}, processed.CellRect(1, 1).center());
    EXPECT_GT(m_progress, 0);
    EXPECT_EQ(m_box.Count(), 0);
}

TEST_F(RequestRevoke, AMouseClickInTheTickColumnTicksAndUnticks)
{
    Setting("ERMultiRevokePending", true);
    Loaded();
    ui::FlexGrid& pending = Pending();
    // The tick cell of the second data row; the same point is clicked twice, once to tick and once
    // to untick.
    const QPoint box = pending.CellRect(2, 0).center();
    QTest::mouseClick(pending.viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(Column(pending, 0), (QStringList{"q", chart::TickedMark, "q"}));
    EXPECT_FALSE(chart::NoPendingRequestTicked(pending));
    QTest::mouseClick(pending.viewport(), Qt::LeftButton, {}, pending.CellRect(2, 1).center());
    EXPECT_EQ(pending.TextMatrix(2, 0), chart::TickedMark); // another column changes nothing
    QTest::mouseClick(pending.viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(chart::NoPendingRequestTicked(pending));
    // Leaves the cell with neither mark. The first Space must then give the empty box and only the
    // second one the tick.
    pending.SetTextMatrix(3, 0, QString());
    pending.SetRow(3);
    QTest::keyClick(&pending, Qt::Key_Space); // the keyboard's tick
    EXPECT_EQ(pending.TextMatrix(3, 0), chart::UntickedMark); // an empty cell becomes an empty box
    QTest::keyClick(&pending, Qt::Key_Space);
    EXPECT_EQ(pending.TextMatrix(3, 0), chart::TickedMark);
}

} // namespace
