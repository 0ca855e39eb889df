// The already-registered dialog, the registration toolbar with its text log, and the manual
// hospital number.
#include "LookupFixture.h"
#include "foundation/Globals.h"
#include "registration/frmMessage.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

using registration::frmMessage;

// Starts from a patient whose visit is still open, so that each test adds just the one thing that
// should stop the revoke, or nothing.
class AlreadyRegistered : public LookupFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: the rows below need its database.
        LookupFixture::SetUp();
        // An open visit with nothing against its revoke.
        db.Exec(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RecordStatus, VisitType) "
                           "VALUES ('777100B', '10007', datetime('now'), '', 'E')"));
        // The chosen numbers carry stray blanks that the stored visit does not have, so the checks
        // have to match in spite of them.
        foundation::Patient().Choose(QStringLiteral(" 10007 "), QStringLiteral("777100B "));
    }
};

// One obstacle to revoking a visit and the message it must raise.
struct RevokeCase
{
    const char* name;
    QString fixture; // makes the check fail
    QString message;
    // Empty stands for ui::DefaultTitle().
    QString title;
};

// The fixture already derives from the test base, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second base.
class RevokeChecks : public AlreadyRegistered, public ::testing::WithParamInterface<RevokeCase>
{
};

// Each obstacle is put in the database before the dialog is built. The refusal must show one
// message, turn Revoke off and leave the dialog open with the earlier choice untouched.
TEST_P(RevokeChecks, RefusalDisablesRevokeAndKeepsTheDialogOpen)
{
    const RevokeCase& c = GetParam();
    db.Exec(c.fixture);
    // A known earlier answer, so that a refused revoke which wrote its own would be noticed.
    shell::SG().MessageChoice = QStringLiteral("E");
    frmMessage dialog;
    dialog.show();
    dialog.cmdRevoke->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().first().prompt, c.message);
    EXPECT_EQ(box.All().first().title, c.title.isEmpty() ? ui::DefaultTitle() : c.title);
    // Masked, because the style may carry other flags beside the icon.
    EXPECT_EQ(box.All().first().style & ui::vbInformation, ui::vbInformation);
    EXPECT_FALSE(dialog.cmdRevoke->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(shell::SG().MessageChoice, QStringLiteral("E"));
    dialog.cmdCancel->click(); // Exit still works
    // Exit replaces the E set above with C, which shows that a refusal does not block the other
    // answers.
    EXPECT_EQ(shell::SG().MessageChoice, QStringLiteral("C"));
    // A new showing offers Revoke again.
    EXPECT_TRUE(frmMessage().cmdRevoke->isEnabled());
}

// A balance of 0.01 is enough to refuse, and a discharge date that is not even a date still counts
// as discharged. The request and assessment rows store the visit number with a trailing blank,
// which must match as well. Messages are compared whole, so their line breaks and trailing blanks
// matter.
INSTANTIATE_TEST_SUITE_P(
    Visit,
    RevokeChecks,
    ::testing::Values(
        RevokeCase{"ChargesPosted",
                   "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, Amount, DrCr, StationID, RecordStatus) "
                   "VALUES ('10007', '777100B', 0.01, 'D', 'ER', '')",
                   "Unable to revoke registration. ER charges were already posted.",
                   {}},
        RevokeCase{"Discharged",
                   "UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = 'x' WHERE IDNum = '777100B'",
                   "Unable to revoke registration. Patient is already discharged.",
                   {}},
        RevokeCase{
            "PendingRequests",
            "INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RecordStatus) "
            "VALUES ('R777', '10007', '777100B ', '')",
            "Unable to revoke registration due to pending requests. \r\n\r\nPlease verify or cancel those requests.",
            "Notification"},
        RevokeCase{"CashAssessment",
                   "INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, Amount, RecordStatus) "
                   "VALUES ('10007', '777100B ', 100, '')",
                   "There are cash assessments entered for this patient.\r\n\r\nPlease cancel them first before "
                   "revoking the registration record. ",
                   "Notification"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AlreadyRegistered, ChargesReversedOrNoneLetRevokeThrough)
{
    // Debit and credit of 300 cancel out to 0. Lines being present is not an obstacle; a balance
    // left over is, as the 0.01 case above shows.
    db.Exec(
        QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, Amount, DrCr, StationID, RecordStatus) "
                       "VALUES ('10007', '777100B', 300, 'D', 'ER', ''), ('10007', '777100B', 300, 'C', 'ER', '')"));
    frmMessage dialog;
    dialog.show();
    dialog.cmdRevoke->click();
    EXPECT_EQ(box.Count(), 0);
    // R is the answer that stands for revoke, and it goes with the dialog closing.
    EXPECT_EQ(shell::SG().MessageChoice, QStringLiteral("R"));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AlreadyRegistered, FailedCheckShowsTheErrorAndNeverAnswersRevoke)
{
    // The visit itself has no obstacle; the check fails because one of its tables cannot be read.
    db.Exec(QStringLiteral("DROP TABLE BILLING..tbCashAssessment"));
    frmMessage dialog;
    dialog.show();
    dialog.cmdRevoke->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_TRUE(dialog.isVisible());
    // Still empty: a check that could not be completed must not pass for a permission to revoke.
    EXPECT_EQ(shell::SG().MessageChoice, QString());
}

TEST_F(AlreadyRegistered, AnswersAndTheCloseBox)
{
    {
        frmMessage dialog;
        EXPECT_EQ(dialog.lblMessage->text(), QStringLiteral("Patient is already registered. Do you want to ?"));
        dialog.show();
        dialog.cmdEdit->click();
        EXPECT_EQ(shell::SG().MessageChoice, QStringLiteral("E"));
    }
    frmMessage dialog;
    dialog.show();
    // The choice is still E from the dialog before, so the C below must have been written by
    // closing.
    dialog.close(); // the close box leaves the visit
    EXPECT_EQ(shell::SG().MessageChoice, QStringLiteral("C"));

    // Set before the next dialog is built.
    Setting(QStringLiteral("ERDisableRevokeAdm"), QStringLiteral("1"));
    frmMessage noRevoke;
    // A child of a hidden window reports itself as not visible, so without this the check on
    // Revoke would pass for the wrong reason.
    noRevoke.show();
    EXPECT_FALSE(noRevoke.cmdRevoke->isVisible());
    EXPECT_TRUE(noRevoke.cmdEdit->isVisible());
}

// The registration toolbar: each click goes to the text log, then runs its command.
class RegistrationToolbar : public LookupFixture
{
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // Sends the log into a temporary folder of this test's own, so an earlier run cannot leave
        // lines in it.
        foundation::SetProgramFolder(folder.path());
    }
    void TearDown() override
    {
        // The program folder is shared state and must not go on pointing at a folder that is
        // deleted along with this fixture.
        foundation::SetProgramFolder(QString());
        LookupFixture::TearDown();
    }
    // The number is the index into the toolbar's actions: 1 is Search, 3 is Ignore and 4 is the
    // manual entry.
    void Click(int button) { form->Toolbar1Buttons[static_cast<size_t>(button)]->trigger(); }
    // Reads the first file in the temp folder. No file gives an empty string, which the tests take
    // as nothing logged.
    QString Log() const
    {
        const QStringList files = QDir(folder.filePath(QStringLiteral("temp"))).entryList(QDir::Files);
        if (files.isEmpty())
            return QString();
        QFile file(QDir(folder.filePath(QStringLiteral("temp"))).filePath(files.first()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir folder;
};

TEST_F(RegistrationToolbar, ClicksAreLoggedOnlyWithTheSetting)
{
    form->txtName[0]->setText(QStringLiteral("ZZYZX"));
    Click(1);
    // The click before this one ran with the setting off, so no log file may exist yet.
    EXPECT_EQ(Log(), QString());
    EXPECT_TRUE(form->optType[1]->isChecked()); // the search ran

    Setting(QStringLiteral("ERActivateWriteToLog"), QStringLiteral("1"));
    Click(1);
    // Queued before the click, because the question is asked and answered inside it.
    box.Answer(ui::vbNo);
    Click(3); // Ignore, answered No
    EXPECT_TRUE(Log().startsWith(QStringLiteral("Clicked Search;(")));
    // The lines stand in click order with CR LF between them.
    EXPECT_TRUE(Log().contains(QStringLiteral("\r\nClicked Ignore;(")));
    EXPECT_EQ(QApplication::focusWidget(), form->txtName[0]);
    EXPECT_TRUE(form->SearchOnEnter);
}

// A log that cannot be written must cost the user one message, not the command that was clicked.
TEST_F(RegistrationToolbar, UnwritableLogShowsItsErrorOnceAndTheCommandRuns)
{
    Setting(QStringLiteral("ERActivateWriteToLog"), QStringLiteral("1"));
    // A file where the log folder should be: nothing can be written under it.
    QFile blocker(folder.filePath(QStringLiteral("temp")));
    // Opening for writing creates the file, which must exist before the click.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    form->txtName[0]->setText(QStringLiteral("GALVEZ"));
    Click(1);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("log file")));
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10007")); // the search ran all the same
}

// One manual entry: the state of the box, what is typed, and what must be shown and left behind.
struct ManualCase
{
    const char* name;
    QString inBox;                // the hospital-number box before the click
    std::optional<QString> typed; // nullopt: the entry is cancelled or never asked
    // In the order shown, the input prompt included. It must not be empty, since the test reads
    // the first one.
    QStringList messages;
    QString boxAfter;
};

class ManualHospNum : public RegistrationToolbar, public ::testing::WithParamInterface<ManualCase>
{
};

TEST_P(ManualHospNum, ChecksTheNumber)
{
    const ManualCase& c = GetParam();
    Setting(QStringLiteral("ERActivateWriteToLog"), QStringLiteral("1"));
    form->txtHospital[0]->setText(c.inBox);
    // The reply has to be queued before the click, as the prompt opens inside it. In the case that
    // is refused at once, the queued cancel is simply not used.
    if (c.typed)
        box.AnswerInput(*c.typed);
    else
        box.CancelInput();
    Click(4);
    EXPECT_EQ(box.Texts(), c.messages);
    EXPECT_EQ(form->txtHospital[0]->text(), c.boxAfter);
    // Logged only when the entry was allowed.
    EXPECT_EQ(Log().contains(QStringLiteral("Clicked Manual Entry;")),
              c.messages.first() != u"Not Allowed! Cannot Edit Hospital Number.");
}

// 10001 is in use, so the change is refused before a prompt appears. OLD-1 may be changed, but the
// typed 10002 is taken, and the box ends up empty instead of going back to OLD-1. A free number is
// kept exactly as typed, blanks and quotes included.
INSTANTIATE_TEST_SUITE_P(
    Entry,
    ManualHospNum,
    ::testing::Values(
        ManualCase{"NumberInUseNotEditable", "10001", {}, {"Not Allowed! Cannot Edit Hospital Number."}, "10001"},
        ManualCase{"Cancelled",
                   "",
                   std::nullopt,
                   {"Enter Old Hospital Number.", "Please enter 'Old Hospital Number' and click ok for verification."},
                   ""},
        ManualCase{"FreeNumberKeptWithItsBlanks",
                   "",
                   QStringLiteral(" 55555 "),
                   {"Enter Old Hospital Number.", "Hospital Number Available."},
                   " 55555 "},
        ManualCase{"UsedNumberEmptiesTheBox",
                   "OLD-1",
                   QStringLiteral("10002"),
                   {"Enter Old Hospital Number.", "Hospital Number Not Available. Hospital Number already in Use!"},
                   ""},
        ManualCase{"QuotesArePlainData",
                   "",
                   QStringLiteral("1' OR '1'='1"),
                   {"Enter Old Hospital Number.", "Hospital Number Available."},
                   "1' OR '1'='1"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RegistrationToolbar, ManualEntryRefusedWhenTheCheckFails)
{
    // With the table renamed, the check whether the number may be edited cannot be read.
    db.Exec(QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster RENAME TO tbMasterGone"));
    Click(4);
    // First the read error, then the refusal: a check that fails counts as not allowed, and no
    // number is asked for.
    ASSERT_EQ(box.Count(), 2);
    EXPECT_TRUE(box.Texts().first().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Not Allowed! Cannot Edit Hospital Number."));
    EXPECT_EQ(box.All().last().title, QStringLiteral("Error"));
}

} // namespace
