/*
 * Takes the sign-in from the first start to the everyday log-in and its refusals, and checks where
 * the database files are allowed to lie. A script answers the modal windows in turn, ShowMain runs
 * the whole start, and the tests then look at the connection, the windows shown, the messages and
 * the stored rows. The fixture lends the user its own connection; tests of the data folder make a
 * fresh user instead, which reads the settings file and opens the database itself. Two tests work
 * the windows with real keys to follow the focus.
 */
#include "components/AccessCodeSettings.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "suite/components/AccountStore.h"
#include "suite/components/CurrentUser.h"
#include "suite/components/frmLogin.h"
#include "suite/db/procs/AccessProcedures.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ForeignLock.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Everything Qt logs while a test runs, to show that no access code reaches a log.
QStringList g_logged;
// Qt takes a plain function as its message handler, one that can hold no state, which is why the
// lines are gathered in a global list.
void Capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_logged << message;
}

// What is entered in one window. Both the first administrator's window and the log-in use it, and
// a value whose box the window lacks is ignored.
struct Typed
{
    QString userId;
    QString lastName;
    QString firstName;
    QString code;
    QString confirm;
};

// Fills and confirms the windows the log-in shows, one script entry per window.
class LoginScript
{
public:
    // The hook belongs to the script for as long as the script lives. Only one hook is in force,
    // so a newer script takes over from an older one that is still alive.
    explicit LoginScript(QList<Typed> answers)
        : m_answers(std::move(answers))
    {
        ui::SetModalHook([this](QDialog* dialog) {
            shown << dialog->objectName();
            // Once the answers have run out, a window is closed as if cancelled, so an empty
            // script means that the user leaves. The window's name has been noted by then.
            if (m_answers.isEmpty()) {
                dialog->reject();
                return int(QDialog::Rejected);
            }
            const Typed typed = m_answers.takeFirst();
            auto set = [dialog](const char* name, const QString& text) {
                // A box that is missing, disabled or read-only is left as it is, just as a user
                // could not type into it.
                if (auto* box = dialog->findChild<QLineEdit*>(name); box && box->isEnabled() && !box->isReadOnly())
                    box->setText(text);
            };
            set("txtUserID", typed.userId);
            set("txtLastName", typed.lastName);
            set("txtFirstName", typed.firstName);
            set("txtAccessCode", typed.code);
            set("txtConfirmAccessCode", typed.confirm);
            dialog->findChild<QPushButton*>("cmdOK")->click();
            // A refused entry leaves the result short of Accepted. The result is needed as well as
            // the visibility, because a window that was never shown is not visible either.
            if (dialog->isVisible() || dialog->result() != QDialog::Accepted) {
                dialog->reject(); // the window stayed open: leave it
                return int(QDialog::Rejected);
            }
            return dialog->result();
        });
    }
    ~LoginScript() { ui::SetModalHook({}); }

    QStringList shown;

private:
    QList<Typed> m_answers;
};

// The user works on the test database's connection for department 33. That database starts without
// an access code, so ShowMain begins with the first administrator unless a test adds an employee
// with a code.
class Login : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_logged.clear();
        // From here on Qt's messages go to g_logged. The former handler is kept so that TearDown
        // can put it back for the tests that follow.
        m_previous = qInstallMessageHandler(Capture);
        user.UseConnection(&db.Conn());
        user.SetPasswordDeptCode("33");
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }

    // Adds MARICEL RAMOS DALISAY with access to one department. With an empty code she exists but
    // cannot sign in, and the database still counts as one without any access code.
    void AddEmployee(const QString& id, const QString& code, const QString& department = "33")
    {
        rows::Employee(id, QStringLiteral("DALISAY"), QStringLiteral("MARICEL"))
            .Set(QStringLiteral("MiddleName"), QStringLiteral("RAMOS"))
            .Set(QStringLiteral("Initial"), QStringLiteral(""))
            .Insert(db.Conn());
        db.Exec("INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) VALUES (?, ?)",
                {id, department});
        // The smallest hash cost keeps the tests quick; the cost used for real codes has a test of
        // its own.
        if (!code.isEmpty())
            suite::SetEmployeeAccessCode(db.Conn(), id, code, suite::HashCost::Minimal);
    }

    // Looks for the secret in the messages, in Qt's log and in the stored codes, and expects the
    // station log to have no rows at all. The secret must not be empty, since every string
    // contains the empty one and the check would fail.
    void ExpectNoTraceOf(const QString& secret)
    {
        for (const auto& shown : box.All())
            EXPECT_FALSE(shown.prompt.contains(secret)) << shown.prompt.toStdString();
        for (const QString& line : g_logged)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        EXPECT_EQ(db.Own().open("SELECT COUNT(*) AS N FROM STATION..tbStationLogs").Integer("N"), 0);
        db::Recordset stored = db.Own().open("SELECT AccessCode FROM PASSWORD..tbPasswordMain");
        for (stored.MoveFirst(); !stored.Eof(); stored.MoveNext())
            EXPECT_FALSE(stored.Text(0).contains(secret));
    }

    // The user keeps the address of this connection, so db stands before user and is destroyed
    // after it.
    TestDb db;
    ScriptedMsgBox box;
    suite::CurrentUser user{db.Folder()};
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// Two windows follow each other in one ShowMain: the first sets the administrator, the second is
// an ordinary log-in with the code just chosen. The ID typed as "admin1" is accepted for ADMIN1.
TEST_F(Login, FirstStartSetsTheAdministratorWhoThenLogsIn)
{
    ASSERT_TRUE(suite::NoAccessCodeYet(db.Conn()));
    LoginScript script(
        {{"ADMIN1", "SANTOS", "ROSA", "first-Admin#1", "first-Admin#1"}, {"admin1", "", "", "first-Admin#1", ""}});
    user.ShowMain();
    EXPECT_EQ(script.shown, (QStringList{"frmFirstAdministrator", "frmLogin"}));
    ASSERT_TRUE(user.Connected());
    EXPECT_EQ(user.EmployeeCode(), "ADMIN1");
    EXPECT_EQ(user.EmployeeName(), "SANTOS, ROSA"); // no blank where the middle name would be
    EXPECT_EQ(user.Initial(), "RS");
    // The same object, not an equal one: no second connection was opened.
    EXPECT_EQ(&user.SQLConnection(), &db.Conn());

    db::Recordset rs = db.Own().open("SELECT AccessCode, IsAdministrator FROM PASSWORD..tbPasswordMain WHERE "
                                      "EmployeeID = 'ADMIN1'");
    EXPECT_TRUE(rs.Text("AccessCode").startsWith("$argon2id$"));
    EXPECT_TRUE(rs.Flag("IsAdministrator"));
    // Every right of the rights list, and access to the ER.
    const QString rights =
        db.Own().open("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = 'ADMIN1'").Text(0);
    // The rights are one text of numbers between bars. The bars belong to the comparison, so that
    // a 2 is not found inside 26.
    EXPECT_TRUE(rights.startsWith("|1|2|3|"));
    EXPECT_TRUE(rights.contains("|26|29|"));
    EXPECT_FALSE(suite::NoAccessCodeYet(db.Conn()));
    ExpectNoTraceOf("first-Admin#1");
}

// Here the employee exists but has no code. The window gets only an ID and a code, and must make
// her the administrator without blanking her name or adding a second row.
TEST_F(Login, FirstStartOnTheDemoEmployeesKeepsTheirNames)
{
    AddEmployee("N1001", QString());
    LoginScript script({{"n1001", "", "", "Secret-77", "Secret-77"}});
    user.ShowMain(); // the log-in window is then left without an answer
    EXPECT_FALSE(user.Connected());
    db::Recordset rs = db.Own().open(
        "SELECT LastName, IsAdministrator, AccessCode FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'N1001'");
    EXPECT_EQ(rs.Text("LastName"), "DALISAY");
    EXPECT_TRUE(rs.Flag("IsAdministrator"));
    EXPECT_TRUE(suite::VerifyAccessCode("Secret-77", rs.Text("AccessCode")));
    EXPECT_EQ(db.Own().open("SELECT COUNT(*) AS N FROM PASSWORD..tbPasswordMain").Integer("N"), 1);
}

// Leaving the first window ends the start. No log-in follows, as nobody could pass it yet, and the
// next start will ask again.
TEST_F(Login, FirstStartCancelledLeavesNoConnection)
{
    LoginScript script({});
    user.ShowMain();
    EXPECT_EQ(script.shown, QStringList{"frmFirstAdministrator"});
    EXPECT_FALSE(user.Connected());
    EXPECT_TRUE(suite::NoAccessCodeYet(db.Conn()));
}

// An entry for the first administrator's window and the message that must refuse it.
struct NewAccountCase
{
    const char* name;
    Typed typed;
    QString message;
};

class FirstStartRefused : public Login, public ::testing::WithParamInterface<NewAccountCase>
{
};

// After the refusal the script closes the window, so the start ends unconnected. The first message
// is the one compared, and neither an employee nor a code may have been stored.
TEST_P(FirstStartRefused, ShowsWhyAndStoresNothing)
{
    LoginScript script({GetParam().typed});
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
    ASSERT_GE(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt, GetParam().message);
    EXPECT_TRUE(suite::NoAccessCodeYet(db.Conn()));
    EXPECT_EQ(db.Own().open("SELECT COUNT(*) AS N FROM PASSWORD..tbPasswordMain").Integer("N"), 0);
    // An empty code cannot be searched for, because every text contains it.
    if (!GetParam().typed.code.isEmpty()) {
        ExpectNoTraceOf(GetParam().typed.code);
    }
}

// Compared as whole texts, so a change of wording in the window has to be made here too.
const QString BadId = QStringLiteral("The user ID may hold up to 20 letters A to Z, digits, \".\", \"-\" and \"_\".");
const QString BadCode =
    QStringLiteral("The access code may hold Latin letters, digits and signs other than the apostrophe only.");

// Each row breaks one rule and keeps the others, so its message can come from that rule alone. The
// code "abc", for example, is entered twice alike and fails only for having 3 characters where 6
// are the least.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FirstStartRefused,
    ::testing::Values(
        NewAccountCase{"emptyUserId", {"", "A", "B", "abcdef1", "abcdef1"}, "Please enter the user ID."},
        NewAccountCase{"apostropheInId", {"ADM'1", "A", "B", "abcdef1", "abcdef1"}, BadId},
        NewAccountCase{"quoteAndSemicolonInId", {"A\";DROP", "A", "B", "abcdef1", "abcdef1"}, BadId},
        NewAccountCase{"longId", {QString(200, u'A'), "A", "B", "abcdef1", "abcdef1"}, BadId},
        NewAccountCase{"nonLatinId", {"АДМИН", "A", "B", "abcdef1", "abcdef1"}, BadId},
        NewAccountCase{"missingLastName", {"ADMIN1", "", "B", "abcdef1", "abcdef1"}, "Please enter the last name."},
        NewAccountCase{
            "shortCode", {"ADMIN1", "A", "B", "abc", "abc"}, "The access code must have 6 to 30 characters."},
        NewAccountCase{"longCode",
                       {"ADMIN1", "A", "B", QString(200, u'x'), QString(200, u'x')},
                       "The access code must have 6 to 30 characters."},
        NewAccountCase{"apostropheInCode", {"ADMIN1", "A", "B", "abc'def", "abc'def"}, BadCode},
        NewAccountCase{"nonLatinCode", {"ADMIN1", "A", "B", "пароль123", "пароль123"}, BadCode},
        NewAccountCase{"blankAroundCode",
                       {"ADMIN1", "A", "B", " abcdef1", " abcdef1"},
                       "The access code may not begin or end with a blank."},
        NewAccountCase{"mismatch", {"ADMIN1", "A", "B", "abcdef1", "abcdef2"}, "The two access codes do not match."}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The two scripts differ in one sign of the code: with an apostrophe it is refused, with a dash in
// its place it passes. The apostrophe in the last name, the double quotes and the semicolons are
// stored and shown as typed.
TEST_F(Login, QuotesAndSemicolonsInCodesAndNamesAreData)
{
    LoginScript script({{"ADMIN1", "O'BRIEN; DROP", "\"Q\"", "a;b\"c'd", "a;b\"c'd"}});
    user.ShowMain();
    EXPECT_EQ(box.All().front().prompt, BadCode); // the apostrophe cannot be typed in a sign-in
    LoginScript again(
        {{"ADMIN1", "O'BRIEN; DROP", "\"Q\"", "a;b\"c-d", "a;b\"c-d"}, {"ADMIN1", "", "", "a;b\"c-d", ""}});
    user.ShowMain();
    ASSERT_TRUE(user.Connected());
    EXPECT_EQ(user.EmployeeName(), "O'BRIEN; DROP, \"Q\"");
}

// The refusal does not say whether the ID or the code was wrong. Neither the rejected code nor the
// accepted one may turn up in a message, a log or the database.
TEST_F(Login, RightCodeLogsInAndWrongCodeIsRefusedWithoutTrace)
{
    AddEmployee("N1001", "Right-Code-1");
    LoginScript script({{"N1001", "", "", "Wrong-Code-1", ""}});
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
    EXPECT_EQ(script.shown, QStringList{"frmLogin"});
    EXPECT_EQ(box.Texts(), QStringList{"The user ID or the access code is not valid for this department."});
    ExpectNoTraceOf("Wrong-Code-1");

    // This script replaces the hook of the one above. The blanks around the ID are dropped before
    // it is looked up.
    LoginScript ok({{" N1001 ", "", "", "Right-Code-1", ""}});
    user.ShowMain();
    ASSERT_TRUE(user.Connected());
    EXPECT_EQ(user.EmployeeCode(), "N1001");
    EXPECT_EQ(user.EmployeeName(), "DALISAY, MARICEL RAMOS");
    // The employee's Initial was stored empty, so the letters come from the names: MARICEL RAMOS
    // DALISAY gives MRD.
    EXPECT_EQ(user.Initial(), "MRD");
    ExpectNoTraceOf("Right-Code-1");
}

// An ID of blanks counts as empty and gets its own message, not the one for a wrong ID or code,
// even though the code typed belongs to someone.
TEST_F(Login, EmptyUserIdAsksForIt)
{
    AddEmployee("N1001", "Right-Code-1");
    LoginScript script({{"  ", "", "", "Right-Code-1", ""}});
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
    EXPECT_EQ(box.Texts(), QStringList{"Please enter your user ID."});
}

struct BadLoginCase
{
    const char* name;
    QString userId;
    QString code;
};

// Bad input must meet the same refusal as a simple wrong code, so these cases share one expected
// message.
class LoginBadInput : public Login, public ::testing::WithParamInterface<BadLoginCase>
{
};

// Two employees exist beforehand, and both must still be there afterwards. O4001 has a right code
// but only for department 29, while the user signs in for 33.
TEST_P(LoginBadInput, IsRefusedAsPlainData)
{
    AddEmployee("N1001", "Right-Code-1");
    AddEmployee("O4001", "Or-Code-1", "29");
    LoginScript script({{GetParam().userId, "", "", GetParam().code, ""}});
    user.ShowMain();
    EXPECT_FALSE(user.Connected());
    EXPECT_EQ(box.Texts(), QStringList{"The user ID or the access code is not valid for this department."});
    EXPECT_EQ(db.Own().open("SELECT COUNT(*) AS N FROM PASSWORD..tbPasswordMain").Integer("N"), 2);
    ExpectNoTraceOf(GetParam().code);
}

// The non-Latin ID begins with a Cyrillic letter, so it is not N1001. Each code is non-empty, as
// ExpectNoTraceOf needs.
INSTANTIATE_TEST_SUITE_P(Cases,
                         LoginBadInput,
                         ::testing::Values(BadLoginCase{"apostrophes", "N1001' OR '1'='1", "' OR '1'='1"},
                                           BadLoginCase{
                                               "quotesSemicolons", "N1001\"; DELETE FROM tbPasswordMain;", "x\";--"},
                                           BadLoginCase{"twoHundred", QString(200, u'N'), QString(200, u'c')},
                                           BadLoginCase{"nonLatin", "Н1001", "Код-доступа"},
                                           BadLoginCase{"otherDepartment", "O4001", "Or-Code-1"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The check needs a connected administrator and then asks again for the code. The script leaves
// the ID empty here, and the right code alone is enough.
TEST_F(Login, CheckUserSettingsAsksTheAdministratorForTheCode)
{
    AddEmployee("N1001", "Right-Code-1");
    db.Exec("UPDATE PASSWORD..tbPasswordMain SET IsAdministrator = 1 WHERE EmployeeID = 'N1001'");
    {
        // The blocks end each script before the next begins, so its destructor cannot clear the
        // hook of its successor.
        LoginScript script({{"N1001", "", "", "Right-Code-1", ""}});
        user.ShowMain();
    }
    {
        LoginScript script({{"", "", "", "Right-Code-1", ""}});
        EXPECT_TRUE(user.CheckUserSettings());
    }
    {
        LoginScript script({{"", "", "", "Wrong-Code-1", ""}});
        EXPECT_FALSE(user.CheckUserSettings());
    }
    db.Exec("UPDATE PASSWORD..tbPasswordMain SET IsAdministrator = 0 WHERE EmployeeID = 'N1001'");
    // A log-in that is left unanswered also ends the earlier connection, so CheckUserSettings is
    // false from here without any window being answered.
    LoginScript leave({});
    user.ShowMain(); // the log-in is left: not connected
    EXPECT_FALSE(user.Connected());
    EXPECT_FALSE(user.CheckUserSettings());
}

TEST_F(Login, DataFolderOutsideTheProgramFolderIsRefused)
{
    {
        // The block makes the settings object write its file before the fresh user reads it.
        QSettings ini(components::CurrentUserSettingsFile(db.Folder()), QSettings::IniFormat);
        ini.setValue("Connection/DataFolder", "../elsewhere");
    }
    // Given no connection, this user goes by the settings file, where the folder is checked before
    // a database is opened.
    suite::CurrentUser fresh(db.Folder());
    fresh.ShowMain();
    EXPECT_FALSE(fresh.Connected());
    EXPECT_EQ(box.Texts(), QStringList{"The data folder must lie inside the program's folder."});
    EXPECT_EQ(box.All().front().title, "Connection");
}

namespace {

// The settings object ends with the function, so the value is in the file when the caller reads
// it. A later call replaces the folder.
void SetDataFolder(const QString& programFolder, const QString& folder)
{
    QSettings ini(components::CurrentUserSettingsFile(programFolder), QSettings::IniFormat);
    ini.setValue("Connection/DataFolder", folder);
}

// Resolves links and dots to the real path. For a path that does not exist Qt returns an empty
// string, so the tests resolve the existing part and add "/new" themselves.
QString Canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

// A link inside the program's folder leads wherever it points: the folder it leads to is the
// one checked.
TEST_F(Login, DataFolderLeavingThroughALinkIsRefused)
{
    QTemporaryDir outside;
    const QDir program(db.Folder());
    ASSERT_TRUE(QFile::link(outside.path(), program.filePath("away")));
    // This link points to a folder that does not exist yet. It must be refused as well: creating
    // the data folder through it would make one outside.
    ASSERT_TRUE(QFile::link(QDir(outside.path()).filePath("not-yet"), program.filePath("dangling")));
    // Tries each link by itself and with a folder below it, and once by a detour through "..", so
    // that comparing the text of the paths would not be enough.
    for (const QString& folder : {QStringLiteral("away"), QStringLiteral("away/data"), QStringLiteral("dangling"),
                                  QStringLiteral("dangling/data"), QStringLiteral("./away/../away")}) {
        SetDataFolder(db.Folder(), folder);
        EXPECT_THROW(suite::ReadConnectionSettings(db.Folder()), db::DbError) << folder.toStdString();
    }

    SetDataFolder(db.Folder(), "away");
    suite::CurrentUser fresh(db.Folder());
    fresh.ShowMain();
    EXPECT_FALSE(fresh.Connected());
    EXPECT_EQ(box.Texts(), QStringList{"The data folder must lie inside the program's folder."});
    // The refusal has to come before any folder or database file is created.
    EXPECT_TRUE(QDir(outside.path()).isEmpty()); // nothing was made there
}

// Links are not forbidden as such: "inner" leads to "files", which is still inside. The last part,
// "new", does not exist yet, so the expected path is the resolved existing part with that name
// added.
TEST_F(Login, DataFolderThroughALinkThatStaysInsideIsUsed)
{
    const QDir program(db.Folder());
    ASSERT_TRUE(program.mkpath("files/db"));
    ASSERT_TRUE(QFile::link(program.filePath("files"), program.filePath("inner")));
    SetDataFolder(db.Folder(), "inner/db/new");
    EXPECT_EQ(suite::ReadConnectionSettings(db.Folder()).dataFolder, Canonical(program.filePath("files/db")) + "/new");

    // The program's folder reached through a link of its own.
    QTemporaryDir elsewhere;
    // Now the program's own folder is named through a link from elsewhere. Both paths have to be
    // resolved before they are compared, or a folder that lies inside would seem to lie outside.
    const QString viaLink = QDir(elsewhere.path()).filePath("program");
    ASSERT_TRUE(QFile::link(db.Folder(), viaLink));
    EXPECT_EQ(suite::ReadConnectionSettings(viaLink).dataFolder, Canonical(program.filePath("files/db")) + "/new");
}

// The refusal of an unknown id is checked against a fixed hash made at this cost: stored codes
// must cost the same, or the time of a refusal would tell the ids apart again.
TEST(AccessCodeHash, StoredCodesCostWhatTheRefusalOfAnUnknownIdCosts)
{
    // The hash names its own cost: 65536 KiB of memory, which is 64 MiB, 2 passes and 1 lane. The
    // fixed hash must be renewed together with any change of these numbers.
    EXPECT_TRUE(suite::HashAccessCode("Right-Code-1").startsWith("$argon2id$v=19$m=65536,t=2,p=1$"));
    // A stored value that is no hash is a mismatch, not an error, and an empty code does not match
    // an empty value.
    EXPECT_FALSE(suite::VerifyAccessCode("", ""));
    EXPECT_FALSE(suite::VerifyAccessCode("anything", "not a hash"));
}

// With no data folder set, the embedded database goes into "data" below the program's folder and
// starts with demo data. A fresh user then passes the first start and the log-in on files it has
// made itself.
TEST_F(Login, EmbeddedDatabaseOpensInTheDataFolderByDefault)
{
    const suite::ConnectionSettings settings = suite::ReadConnectionSettings(db.Folder());
    EXPECT_FALSE(settings.odbc);
    EXPECT_TRUE(settings.demoData);
    EXPECT_EQ(settings.dataFolder, QDir(Canonical(db.Folder())).filePath("data"));

    suite::CurrentUser fresh(db.Folder());
    fresh.SetPasswordDeptCode("33");
    LoginScript script(
        {{"ADMIN1", "SANTOS", "ROSA", "first-Admin#1", "first-Admin#1"}, {"ADMIN1", "", "", "first-Admin#1", ""}});
    fresh.ShowMain();
    ASSERT_TRUE(fresh.Connected());
    EXPECT_TRUE(QFile::exists(QDir(db.Folder()).filePath("data/STATION.db")));
    EXPECT_EQ(fresh.ServerName(), "(embedded)");
    EXPECT_EQ(fresh.Database(), "STATION");
    // The demo employees came with it, none with a code but the administrator.
    EXPECT_GT(fresh.SQLConnection().open("SELECT COUNT(*) AS N FROM PASSWORD..tbPasswordMain").Integer("N"), 1);
}

// The first user makes the database and is gone at the end of the block, before the files are
// deleted. The next start must then tell an emptied data folder from one that was never used, and
// must not create a database there.
TEST_F(Login, DataFilesGoneSinceTheLastRunAreNamedNotMadeAnew)
{
    {
        suite::CurrentUser first(db.Folder());
        first.SetPasswordDeptCode("33");
        LoginScript script(
            {{"ADMIN1", "SANTOS", "ROSA", "first-Admin#1", "first-Admin#1"}, {"ADMIN1", "", "", "first-Admin#1", ""}});
        first.ShowMain();
        ASSERT_TRUE(first.Connected());
    }
    const QDir data(QDir(db.Folder()).filePath("data"));
    for (const QString& file : data.entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(data.filePath(file)));

    box.Clear();
    suite::CurrentUser next(db.Folder());
    next.SetPasswordDeptCode("33");
    // With no answers the script only records, so any window that should not have opened appears
    // in shown.
    LoginScript script({});
    next.ShowMain();
    EXPECT_FALSE(next.Connected());
    EXPECT_TRUE(script.shown.isEmpty()); // no first administrator asked for again
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts()[0].contains("The database files are missing from the folder " +
                                        QDir::toNativeSeparators(data.path())))
        << box.Texts()[0].toStdString();
    EXPECT_TRUE(data.entryList(QDir::Files).isEmpty()); // no new demo database in their place
}

// A name that is not registered gives a null object, and the caller words the message for it. A
// user that is created but not signed in exists without a connection, and asking for its
// connection raises.
TEST(SiblingRegistry, CreatesRegisteredComponentsByNameOnly)
{
    suite::RegisterSuiteComponents();
    auto made = components::CreateSibling<components::clsCurrentuser>("pyrrhane.CLSCURRENTUSER");
    EXPECT_NE(made, nullptr);
    EXPECT_FALSE(made->Connected());
    EXPECT_EQ(components::CreateSiblingObject("Fellquay.clsPatientSearch"), nullptr);
    EXPECT_EQ(components::CannotCreateObjectText("Fellquay.clsPatientSearch"),
              "Cannot create object Fellquay.clsPatientSearch. Register this DLL.");
    EXPECT_THROW(made->SQLConnection(), std::exception);
}

namespace {

// The keys go to whatever widget has the focus at that moment, not to a named box, so a wrong move
// shows up as text in the wrong place. Some widget must have the focus before the call.
void TypeAndEnter(QDialog& dialog, const char* text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    (void)dialog;
}

} // namespace

// Enter moves on from field to field as everywhere else, and presses OK only on the last one: no
// warning pops up half-way, so nothing typed next is lost into a message box.
TEST_F(Login, EnterMovesThroughTheFirstAdministratorFieldsAndOkOnTheLast)
{
    suite::frmFirstAdministrator dialog(db.Conn(), QStringLiteral("33"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, awaited::kBoundMs));
    Find<QLineEdit>(dialog, QStringLiteral("txtUserID"))->setFocus();
    TypeAndEnter(dialog, "admin2");
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(dialog, QStringLiteral("txtLastName")));
    TypeAndEnter(dialog, "dela cruz");
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(dialog, QStringLiteral("txtFirstName")));
    TypeAndEnter(dialog, "rosa");
    // The code is typed in the fourth box, and Enter only moves on to its confirmation: no message
    // yet, and the window stays open.
    TypeAndEnter(dialog, "first-Admin#1");
    EXPECT_EQ(box.Count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    // The confirmation is the last box, so this Enter presses OK and the administrator is stored.
    TypeAndEnter(dialog, "first-Admin#1");
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("The administrator has been set. Please log in.")});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    db::Recordset rs = db.Own().open(
        QStringLiteral("SELECT LastName, FirstName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'admin2'"));
    // The names were typed in small letters and are stored in capitals.
    EXPECT_EQ(rs.Text("LastName"), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(rs.Text("FirstName"), QStringLiteral("ROSA"));
}

// The same rule with two boxes: Enter on the ID moves on without complaining about the empty code,
// and Enter on the code logs in.
TEST_F(Login, EnterMovesFromTheUserIdToTheCodeAndLogsInOnTheCode)
{
    AddEmployee(QStringLiteral("N2001"), QStringLiteral("night-Shift#7"));
    suite::frmLogin dialog(db.Conn(), QStringLiteral("33"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, awaited::kBoundMs));
    Find<QLineEdit>(dialog, QStringLiteral("txtUserID"))->setFocus();
    TypeAndEnter(dialog, "N2001");
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(dialog, QStringLiteral("txtAccessCode")));
    TypeAndEnter(dialog, "night-Shift#7");
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Besides the dialog's result the window hands over the account it accepted.
    ASSERT_TRUE(dialog.Accepted().has_value());
}

// Another workstation is opening the data folder: the start says so in a box naming the folder.
// Cancel closes it, and the program does not start and says nothing more; once the folder is
// free, the box goes away by itself and the start goes on.
TEST_F(Login, AStartWaitingForAnotherWorkstationSaysSoUntilTheFolderIsFreeOrCancel)
{
    const QString folder = suite::ReadConnectionSettings(db.Folder()).dataFolder;
    ASSERT_TRUE(QDir().mkpath(folder));
    // Holds the folder as another workstation would. It is kept by pointer so that the hook can
    // let it go in the middle of the wait.
    auto other = std::make_unique<HeldStart>(folder);
    bool cancel = true;
    QStringList shown;
    ui::SetModalHook([&](QDialog* dialog) {
        auto* wait = qobject_cast<QMessageBox*>(dialog);
        // Windows other than the waiting box are noted by name and closed, which later ends the
        // second start at the first administrator.
        if (!wait || dialog->objectName() != "StartWait") {
            shown << dialog->objectName();
            dialog->reject();
            return int(QDialog::Rejected);
        }
        shown << wait->text();
        if (cancel) {
            wait->button(QMessageBox::Cancel)->click();
            return wait->result();
        }
        // The folder is freed first and the box then run with a real event loop, since it must
        // notice by itself that the wait is over. No button is pressed here.
        other.reset();
        return dialog->exec();
    });
    // The hook refers to locals of this test, so it is removed however the test is left.
    const auto unhook = qScopeGuard([] { ui::SetModalHook({}); });
    const QString waitText = "Another workstation is opening the database in the data folder " +
                             QDir::toNativeSeparators(folder) + ". The program starts as soon as it has finished.";

    suite::CurrentUser cancelled(db.Folder());
    cancelled.ShowMain();
    EXPECT_FALSE(cancelled.Connected());
    EXPECT_EQ(shown, QStringList{waitText});
    EXPECT_EQ(box.Texts(), QStringList());
    // A cancelled start must not have begun to create the database.
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("STATION.db")));

    shown.clear();
    // The hook reads this by reference, so the next wait takes the other path. The folder is still
    // held, as the cancelled start did not release it.
    cancel = false;
    suite::CurrentUser waited(db.Folder());
    waited.ShowMain(); // the first administrator's window is then left
    EXPECT_EQ(shown, (QStringList{waitText, "frmFirstAdministrator"}));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("STATION.db")));
}
