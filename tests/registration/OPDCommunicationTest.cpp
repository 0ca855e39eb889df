// The OPD-to-ER transfer list: accepting a transfer into the registration window, refusing it.
#include "VisitLoadFixture.h"
#include "db/ProcedureCatalogue.h"
#include "registration/RegisterWindows.h"
#include "registration/frmOPDCommunication.h"
#include "shell/mdiERMenu.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/WindowRegistry.h"

#include <QPushButton>

namespace {

using registration::frmOPDCommunication;

const char* const kRefusal = "STATION..sp_Nurse_SaveTo_tbTransferfromOPDtoER";

// Records the arguments of the refusal procedure while it lives; the procedure still runs.
class ProcedureSpy
{
public:
    // The procedure has to be registered before a spy is built: the lookup's result is
    // dereferenced at once, and m_real keeps the original before the body replaces it under the
    // same name.
    explicit ProcedureSpy(std::shared_ptr<QVariantList> received)
        : m_real(*db::FindProcedure(QString::fromLatin1(kRefusal)))
    {
        // The wrapper captures its own copies of the shared pointer and of the original function,
        // not the spy itself. A second call overwrites the arguments of the first.
        db::RegisterProcedure(
            QString::fromLatin1(kRefusal),
            [received, real = m_real](db::Connection& conn, db::ProcCall& call) {
                *received = call.args;
                // The arguments are stored before the original runs, so they are there to check
                // even when it throws.
                return real(conn, call);
            },
            4);
    }
    ~ProcedureSpy() { db::RegisterProcedure(QString::fromLatin1(kRefusal), m_real, 4); }
    // A copy would put the original back when it is destroyed, ending the recording while the
    // first spy still lives.
    ProcedureSpy(const ProcedureSpy&) = delete;
    ProcedureSpy& operator=(const ProcedureSpy&) = delete;

private:
    db::ProcFn m_real;
};

// The tests count on two waiting transfers: row 1 is patient 10007 with visit 240160B, row 2 is
// patient 10003 with visit 240171B, who is already in the ER. The list is open when a test body
// starts.
class OPDCommunication : public VisitLoadFixture
{
protected:
    void SetUp() override
    {
        VisitLoadFixture::SetUp();
        form.reset(); // the list opens its own registration window
        registration::RegisterWindows();
        list = std::make_unique<frmOPDCommunication>();
        list->show();
    }
    void TearDown() override
    {
        list.reset();
        // Registration windows opened by Accept are not owned by the fixture, so they are found by
        // object name and deleted here; otherwise RegistrationWindow() in a later test could
        // return a stale one. The loop runs over a returned list, which deleting a widget does not
        // change.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"frmRegister")
                delete top;
        }
        for (const char* name : {"frmSearch", "frmRegisteredERPatient", "frmRegister", "frmOPDCommunication"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        VisitLoadFixture::TearDown();
    }

    // Gives the first top-level registration window, or null when none is open, which is how the
    // tests show that nothing was opened.
    registration::frmRegister* RegistrationWindow() const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<registration::frmRegister*>(top))
                return window;
        }
        return nullptr;
    }
    // Installs the handler for a modal dialog and shows nothing itself. The user is set while the
    // dialog runs, not before, because an ID validated earlier does not count for a revoke.
    void SignIn(const QString& user)
    {
        modal = [user](QDialog*) {
            foundation::G().ValidatedUserID = user;
            return int(QDialog::Accepted);
        };
    }
    // A NULL status reads as "waiting", so that word stands for a transfer not yet decided and is
    // not a stored value.
    QString Status(const char* opdVisit)
    {
        return Text(QStringLiteral("SELECT COALESCE(Status, 'waiting') FROM STATION..tbTransferfromOPDtoER "
                                   "WHERE OPDIDNum = ?"),
                    {QString::fromLatin1(opdVisit)});
    }
    void ChooseRow(int row) { list->flxOPDPxList->SetRow(row); }

    std::unique_ptr<frmOPDCommunication> list;
};

TEST_F(OPDCommunication, ListsTheWaitingTransfersWithNumbersInColumnsTwoAndThree)
{
    ui::FlexGrid& grid = *list->flxOPDPxList;
    EXPECT_EQ(list->windowTitle(), QStringLiteral("OPD Communication"));
    EXPECT_EQ(list->txtLabelTop->text(), QStringLiteral("PATIENT/S FROM OPD"));
    // Row 0 is the header, so two transfers make three rows and the first transfer is row 1.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("10007"));
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("240160B"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("10003"));
    // Zero width hides column 1 from the user while the grid still has it, so the visible numbers
    // start at column 2.
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.ColWidth(2), 1000);
    EXPECT_EQ(grid.ColWidth(4), 2150);
    // Accept and Revoke act on the current row: the first transfer, chosen as the list opens.
    EXPECT_TRUE(ui::RowChosen(grid));
    EXPECT_EQ(grid.Row(), 1);
}

// Accept as the list opens takes its first transfer: the registration window opens in transfer
// mode.
TEST_F(OPDCommunication, AcceptOpensTheRegistrationOfTheTransferredPatient)
{
    list->cmdAccept->click();
    registration::frmRegister* registration = RegistrationWindow();
    ASSERT_NE(registration, nullptr) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(registration->isVisible());
    EXPECT_EQ(registration->txtHospital[0]->text(), QStringLiteral("10007"));
    EXPECT_EQ(registration->property("OPDCommunicationIdNum").toString(), QStringLiteral("240160B"));
    EXPECT_TRUE(shell::SG().RegisterFromOPDCommunication);
    EXPECT_EQ(foundation::G().SearchDialogHospNum, QStringLiteral("10007"));
    EXPECT_FALSE(list->isVisible());
    // Opening the registration does not settle the transfer: its row stays undecided after Accept.
    EXPECT_EQ(Status("240160B"), QStringLiteral("waiting"));
}

// A patient already in the ER: the warning, nothing opened, the list closed.
TEST_F(OPDCommunication, AcceptOfAPatientAlreadyInTheErOpensNothing)
{
    ChooseRow(2);
    // The double-click is emitted as a signal and has to take the same path as Accept.
    emit list->flxOPDPxList->DblClick();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Patient is already registered.")});
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));
    EXPECT_EQ(RegistrationWindow(), nullptr);
    // A refused accept must leave the shared state untouched, with neither transfer mode nor a
    // hospital number set.
    EXPECT_FALSE(shell::SG().RegisterFromOPDCommunication);
    EXPECT_TRUE(foundation::G().SearchDialogHospNum.isEmpty());
    EXPECT_FALSE(list->isVisible());
}

TEST_F(OPDCommunication, RevokeRecordsTheRefusalAfterSignInAndQuestion)
{
    // The call as the procedure receives it.
    auto received = std::make_shared<QVariantList>();
    // The spy needs a name: a temporary would be destroyed at the end of this statement, putting
    // the original back before the click.
    const ProcedureSpy spy(received);

    ChooseRow(2);
    SignIn(QStringLiteral("N1001"));
    // The answer is set before the click, because the click runs through sign-in, question and
    // message before it returns.
    box.Answer(ui::vbYes);
    list->cmdRevoke->click();

    // In order: hospital number, visit number, an empty text and the new status. The "2" is what
    // the Status check below reads back from the table.
    EXPECT_EQ(*received,
              (QVariantList{QStringLiteral("10003"), QStringLiteral("240171B"), QString(), QStringLiteral("2")}));
    EXPECT_EQ(Status("240171B"), QStringLiteral("2"));
    // The other transfer must stay as it was, which shows that the update is limited to the chosen
    // visit.
    EXPECT_EQ(Status("240160B"), QStringLiteral("waiting"));
    ASSERT_EQ(box.Count(), 2);
    EXPECT_EQ(box.All().at(0).prompt,
              QStringLiteral("Registration for this patient will be revoked. \r\nAre you sure you want to proceed?"));
    EXPECT_EQ(box.All().at(0).title, QStringLiteral("Confirmation"));
    EXPECT_EQ(box.All().at(1).prompt, QStringLiteral("Successfully revoked."));
    EXPECT_EQ(box.All().at(1).title, QStringLiteral("Notification"));
    EXPECT_FALSE(list->isVisible());
}

// The two ways out differ: answering No closes the list, while a failed sign-in warns before any
// question is asked and leaves the list open for another try.
TEST_F(OPDCommunication, RevokeDeclinedOrRefusedWritesNothing)
{
    ChooseRow(1);
    SignIn(QStringLiteral("N1001"));
    box.Answer(ui::vbNo);
    list->cmdRevoke->click();
    EXPECT_EQ(Status("240160B"), QStringLiteral("waiting"));
    EXPECT_EQ(box.Count(), 1); // the question only
    EXPECT_FALSE(list->isVisible());

    // The declined revoke closed the first list, so the next case starts with a new one.
    list = std::make_unique<frmOPDCommunication>();
    list->show();
    ChooseRow(1);
    box.Clear();
    modal = {}; // the sign-in is cancelled
    list->cmdRevoke->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Invalid user information.")});
    EXPECT_EQ(box.All().first().title, QStringLiteral("Warning"));
    EXPECT_EQ(Status("240160B"), QStringLiteral("waiting"));
    EXPECT_TRUE(list->isVisible());

    // A user signed in for another window earlier does not count for this one.
    foundation::G().ValidatedUserID = QStringLiteral("N1001");
    // The modal handler is still empty, so the sign-in is cancelled again, this time with a valid
    // ID left in the shared state. The ID must not let the revoke through.
    box.Clear();
    list->cmdRevoke->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Invalid user information.")});
}

// A failing statement: rolled back, the error box and no success message, the list stays open.
TEST_F(OPDCommunication, FailedRevokeRollsBackAndSaysNoSuccess)
{
    // The trigger makes the update itself fail, so the error comes after sign-in and the Yes. That
    // gives two boxes: the question, then the error carrying the trigger's text.
    db.Exec(QStringLiteral("CREATE TRIGGER main.refusefail BEFORE UPDATE ON tbTransferfromOPDtoER "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ChooseRow(1);
    SignIn(QStringLiteral("N1001"));
    box.Answer(ui::vbYes);
    list->cmdRevoke->click();
    EXPECT_EQ(Status("240160B"), QStringLiteral("waiting"));
    ASSERT_EQ(box.Count(), 2);
    EXPECT_TRUE(box.All().at(1).prompt.contains(QStringLiteral("disk full")));
    EXPECT_FALSE(box.Texts().contains(QStringLiteral("Successfully revoked.")));
    EXPECT_TRUE(list->isVisible());
    // A transaction left open here would take in later statements on the same connection.
    EXPECT_FALSE(db.Conn().InTransaction());
}

// As the nurse reaches it: the toolbar's OPD button opens the list in the main window, and
// Accept opens the main window's registration window.
TEST_F(OPDCommunication, OpdButtonOpensTheListAndAcceptTheMainWindowsRegistration)
{
    // Drops the fixture's own list, so the one under test is the list the main window opens. The
    // main window is local and is destroyed before TearDown unregisters the window names.
    list.reset();
    shell::mdiERMenu main;
    Find<QPushButton>(main, "cmdOPDCom")->click();
    auto* shown = main.findChild<frmOPDCommunication*>(QStringLiteral("frmOPDCommunication"));
    ASSERT_NE(shown, nullptr) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(shown->isVisible());
    shown->flxOPDPxList->SetRow(1);
    shown->cmdAccept->click();
    auto* registration = main.findChild<registration::frmRegister*>(QStringLiteral("frmRegister"));
    ASSERT_NE(registration, nullptr) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(registration->isVisible());
    EXPECT_EQ(registration->txtHospital[0]->text(), QStringLiteral("10007"));
    EXPECT_TRUE(shell::SG().RegisterFromOPDCommunication);
}

TEST_F(OPDCommunication, EmptyListAcceptsAndRevokesNothing)
{
    db.Exec(QStringLiteral("UPDATE STATION..tbTransferfromOPDtoER SET Status = '0'"));
    // The list from SetUp was opened while transfers were waiting, so a new one is built after the
    // update has given all of them a status.
    list = std::make_unique<frmOPDCommunication>();
    list->show();
    list->cmdAccept->click();
    list->cmdRevoke->click();
    EXPECT_EQ(RegistrationWindow(), nullptr);
    // Revoke without a row must stop before the sign-in, so no dialog is counted and no message
    // appears.
    EXPECT_EQ(modalsShown, 0);
    EXPECT_TRUE(box.Texts().isEmpty());
}

} // namespace
