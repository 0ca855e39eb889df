/*
 * Supplies the shell tests with fake windows, a scripted log-in component and fake sibling
 * components, all on a fresh database per test. ShellFixture registers the component fakes in
 * SetUp; they are built when their registered factories run, and they append what happens to them
 * to the shared Events() list, while the fake windows keep what they are handed in their own
 * fields. Script() and RefusingHandOver() steer the components' answers, so a test changes them
 * before the call that reads them. These three lists and scripts are function statics that outlive
 * a test, which is why SetUp resets them. OtherWorkstation opens a second connection to the same
 * data files to time a competing save.
 */
#pragma once

#include "components/SiblingRegistry.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "db/DataFiles.h"
#include "db/ServerDialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "shell/SiblingInterfaces.h"
#include "shell/StartupRules.h"
#include "shell/WindowContracts.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "support/Unrecorded.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace shelltest {

// A window of a later folder offering the contracts the main window's commands hand their
// values through; it records what it was handed.
class FakePatientWindow : public QDialog,
                          public shell::IPatientIndexWindow,
                          public shell::IRegistrationWindow,
                          public shell::IAnatomicalDiagramWindow,
                          public shell::ICSFDoctorsWindow,
                          public shell::IAssessmentEntryWindow
{
public:
    FakePatientWindow(const QString& name, QWidget* parent)
        : QDialog(parent)
    {
        setObjectName(name);
    }
    void SetPatient(const shell::PatientRef& patient) override { handed = patient; }
    // Only a call with true is recorded. The hospital number is the one handed over at that
    // moment, so a validation that comes before SetPatient leaves an empty string in validated,
    // while no such call at all leaves it without a value.
    void txtHospNum_Validate(bool cancel) override
    {
        if (cancel)
            validated = handed ? handed->hospNum : QString();
    }
    // These two calls go to the window's own list and not to Events(), so their order against the
    // component events is not kept.
    void Search_Patient() override { calls << QStringLiteral("Search_Patient"); }
    void Check_OPDExist() override { calls << QStringLiteral("Check_OPDExist"); }
    void ShowDiagramOf(const shell::PatientRef& patient, const QString& patientSex) override
    {
        handed = patient;
        sex = patientSex;
    }
    void SetMode(int value) override { mode = value; }
    void ShowDepartments(const QList<shell::ChargingDepartment>& list, const QString& code) override
    {
        departments = list;
        deptCode = code;
    }

    // The optionals tell "never handed" from "handed an empty value": an empty sex passed to
    // ShowDiagramOf still gives sex a value.
    std::optional<shell::PatientRef> handed;
    std::optional<QString> validated;
    std::optional<QString> sex;
    int mode = 0;
    QList<shell::ChargingDepartment> departments;
    QString deptCode;
    QStringList calls;
};

// The discharge-notice list: answers what the test set.
class FakeDischargeNoticeList : public QDialog, public shell::IDischargeNoticeList
{
public:
    explicit FakeDischargeNoticeList(QWidget* parent)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmDischargeNotice"));
    }
    bool Valid() const override { return valid; }
    QString IdNum() const override { return idNum; }

    // Until the test sets these, the list answers as one with no valid choice and an empty number.
    bool valid = false;
    QString idNum;
};

// The patient list: answers the rows the test set.
class FakePatientList : public QWidget, public shell::IPatientList
{
public:
    explicit FakePatientList(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("frmSearch"));
    }
    std::optional<shell::PatientListEntry> Entry(shell::PatientListRow which) const override
    {
        switch (which) {
        case shell::PatientListRow::Cursor:
            return cursor;
        case shell::PatientListRow::Chosen:
            return chosen;
        case shell::PatientListRow::Current:
            return current;
        }
        // Reached only for a value outside the three enumerators. A row the test left unset also
        // answers nullopt, through its own field.
        return std::nullopt;
    }
    bool ShowsInPatients() const override { return inPatients; }

    std::optional<shell::PatientListEntry> cursor;
    std::optional<shell::PatientListEntry> chosen;
    std::optional<shell::PatientListEntry> current;
    bool inPatients = false;
};

// What the fake components did, in order ("create X", "init X", "terminate X", "release X", ...).
inline QStringList& Events()
{
    // A static inside an inline function is one object for the whole test program, so fakes built
    // from any source file write to the same list.
    static QStringList events;
    return events;
}

// The ProgIDs of every sibling component start-up may create, current user first.
inline QStringList AllProgIds()
{
    // These two come first whatever the creation order says; the loop then adds the rest in that
    // order and skips an id already listed, so each ProgID is registered once. SetUp and TearDown
    // both walk this list, so what one registers the other removes.
    QStringList ids{QStringLiteral("Pyrrhane.clsCurrentuser"), QStringLiteral("Ostervane.clsListGeneric")};
    for (const auto& sibling : shell::SiblingCreationOrder(false, true))
        if (!ids.contains(sibling.progId))
            ids << sibling.progId;
    return ids;
}

class FakeCF4 : public components::CF4Form
{
public:
    // Title is read when the form is shown, so the event holds the title set before this call.
    void ShowEntry() override { Events() << QStringLiteral("CF4 ShowEntry ") + Title; }
    bool ValidateRequirements() override { return true; }
};

class FakeClasses : public components::CorvantaLibrary
{
public:
    void SetUseClasses(bool use) override
    {
        m_use = use;
        Events() << QStringLiteral("UseClasses ") + (use ? QStringLiteral("True") : QStringLiteral("False"));
    }
    bool UseClasses() const override { return m_use; }
    void initwithdb() override { Events() << QStringLiteral("initwithdb"); }
    components::CF4Form& clsCF4() override { return m_cf4; }
    // The return type is a reference and the fake has no such object to refer to, so a code path
    // that asks for it ends in an exception instead of a made-up answer.
    const components::HospInfo& clsHospInfo() override { throw std::runtime_error("no hospital information"); }
    void SetPatient(const QString& hospNum, const QString& idNum, const QString& text, bool flag) override
    {
        // All four values are filled in one pass, so a "%2" inside one of them stays as text.
        // Hospital number 12, id 34, text x and true give "SetPatient 12|34|x|True".
        Events() << QStringLiteral("SetPatient %1|%2|%3|%4").arg(hospNum, idNum, text, flag ? u"True" : u"False");
    }
    void patientproblems() override { Events() << QStringLiteral("patientproblems"); }

    FakeCF4 m_cf4;

private:
    bool m_use = false;
};

// The current-user component with a scripted log-in on the test's database.
struct LogInScript
{
    // Read only in ShowMain: changing it after the log-in has been shown has no effect until
    // ShowMain runs again.
    bool connects = true;
    QString employee = QStringLiteral("1001");
    QString name = QStringLiteral("DELA CRUZ, JUAN");
    QString initial = QStringLiteral("JDC");
    QString server = QStringLiteral("10.0.0.5");
    QString station = QStringLiteral("ER");
    bool userSettings = true;
};

// The component reads this object at each call and keeps no copy, so a test may change the
// employee or station even after the component was created.
inline LogInScript& Script()
{
    static LogInScript script;
    return script;
}

// Borrows the fixture's connection and never closes it. The employee's code, name and station stay
// empty until ShowMain has connected, whereas the initial, the server name and the connection
// itself are answered at any time.
class FakeCurrentUser : public components::clsCurrentuser
{
public:
    explicit FakeCurrentUser(db::Connection* conn)
        : m_conn(conn)
    {
        Events() << QStringLiteral("create Pyrrhane.clsCurrentuser");
    }
    ~FakeCurrentUser() override { Events() << QStringLiteral("release Pyrrhane.clsCurrentuser"); }

    void SetPasswordDeptCode(const QString& code) override { m_dept = code; }
    QString PasswordDeptCode() const override { return m_dept; }
    void SethwndParentForm(QWidget* parent) override { m_parent = parent; }
    // The department code is written into the event, so SetPasswordDeptCode must come first for it
    // to show: after code "ER" the event is "ShowMain ER". A script with connects false still
    // records the event but leaves the user logged out.
    void ShowMain() override
    {
        Events() << QStringLiteral("ShowMain ") + m_dept;
        m_connected = Script().connects;
    }
    bool Connected() const override { return m_connected; }
    db::Connection& SQLConnection() override { return *m_conn; }
    QString EmployeeCode() const override { return m_connected ? Script().employee : QString(); }
    QString EmployeeName() const override { return m_connected ? Script().name : QString(); }
    QString Initial() const override { return Script().initial; }
    QString Station() const override { return m_connected ? Script().station : QString(); }
    bool CheckUserSettings() override { return Script().userSettings; }
    QString ServerName() const override { return Script().server; }
    QString Database() const override { return QStringLiteral("STATION"); }
    QString UserID() const override { return QString(); }
    components::CorvantaLibrary& CorvantaClasses() override { return m_classes; }

    QWidget* m_parent = nullptr;
    // Held by value, so a reference got from CorvantaClasses() is good only while this component
    // lives.
    FakeClasses m_classes;

private:
    db::Connection* m_conn;
    QString m_dept;
    bool m_connected = false;
};

// Any other sibling component: takes the connection (answering as scripted) and records it all.
inline QStringList& RefusingHandOver()
{
    static QStringList ids; // ProgIDs whose InitConnection answers false
    return ids;
}

// One class offers all four hand-over interfaces beside the component itself, so whichever of them
// the shell asks a sibling for, the call lands in Events() with the sibling's ProgID.
class FakeSibling : public components::SiblingComponent,
                    public shell::ConnectionHandOver,
                    public shell::DrugListSwitches,
                    public shell::ActiveConnectionUser,
                    public shell::NurseActivityComponent
{
public:
    explicit FakeSibling(QString progId)
        : m_id(std::move(progId))
    {
        // Uses m_id because progId has already been moved from.
        Events() << QStringLiteral("create ") + m_id;
    }
    ~FakeSibling() override { Events() << QStringLiteral("release ") + m_id; }

    // The event is recorded before the answer, so a refusing component shows "init X" as well. The
    // connection is not kept.
    bool InitConnection(db::Connection&) override
    {
        Events() << QStringLiteral("init ") + m_id;
        return !RefusingHandOver().contains(m_id);
    }
    void SetDrugsORCSR(bool drugs) override
    {
        Events() << QStringLiteral("DrugsORCSR ") + m_id + (drugs ? QStringLiteral(" True") : QStringLiteral(" False"));
    }
    void SetActiveConnection(db::Connection&) override { Events() << QStringLiteral("ActiveConnection ") + m_id; }
    // Recorded apart from the destructor's "release", so a test can check that a component was
    // told to end before it was destroyed.
    void Class_Terminate() override { Events() << QStringLiteral("terminate ") + m_id; }

private:
    QString m_id;
};

// A fresh database and program folder (with the character file), scripted boxes, and every
// component registered as a fake.
class ShellFixture : public ::testing::Test
{
protected:
    // Clears what an earlier test left in the statics and globals before anything new is recorded.
    // Registering creates no component: the factories run later, so "create" events appear only
    // once the tested code asks for a component.
    void SetUp() override
    {
        Events().clear();
        Script() = LogInScript();
        RefusingHandOver().clear();
        shell::ResetShellGlobals();
        foundation::Patient().Clear();
        CopyCharacterFile(db.Folder());
        db::Connection* conn = &db.Conn();
        for (const QString& id : AllProgIds()) {
            // The current user needs its own fake because it carries the log-in. The lambdas
            // capture by value since they outlive this loop; the pointer stays good as db lives as
            // long as the fixture.
            if (id == u"Pyrrhane.clsCurrentuser")
                components::RegisterSibling(id, [conn] { return std::make_unique<FakeCurrentUser>(conn); });
            else
                components::RegisterSibling(id, [id] { return std::make_unique<FakeSibling>(id); });
        }
        foundation::Parameters().LoadParameters();
    }

    // The database is still open here, as members are destroyed after TearDown. The shared
    // connection is pointed back to it before the parameters are loaded again, whatever the test
    // left there.
    void TearDown() override
    {
        ui::SetModalHook({});
        for (const QString& id : AllProgIds())
            components::UnregisterSibling(id);
        for (const QString& name : m_windows)
            ui::UnregisterWindow(name);
        shell::ReleaseSiblings();
        shell::ResetShellGlobals();
        foundation::SetSharedConnection(&db.Conn());
        foundation::Parameters().LoadParameters();
    }

    static void CopyCharacterFile(const QString& folder)
    {
        // The source tree is found through ER_SOURCE_DIR, which the test run must set. QFile::copy
        // does not overwrite, so a file already in the folder stays as it is.
        const QString source = qEnvironmentVariable("ER_SOURCE_DIR") + QStringLiteral("/src/app/merlin.acs");
        QFile::copy(source, QDir(folder).filePath(QStringLiteral("merlin.acs")));
    }

    // Only inserts the row: it replaces no earlier row of the same key and does not reload the
    // parameters that SetUp loaded.
    void Setting(const char* key, const QString& value = QStringLiteral("1"))
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {QString::fromLatin1(key), value});
    }

    void Right(const QString& employee, const QString& rights)
    {
        // Deleting first makes a repeated call replace the employee's rights instead of adding a
        // second row.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                {employee, rights});
    }

    int LogRows()
    {
        // COUNT(*) gives one row even for an empty table, so the answer is then 0.
        db::Recordset rs = db.Own().open(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbStationLogs"));
        return rs.Integer(QStringLiteral("n"));
    }

    // A window of a later folder: a dialog offering the contracts of FakePatientWindow.
    void RegisterDialog(const QString& name)
    {
        // Remembered so that TearDown unregisters the window; otherwise its factory would stay
        // registered for later tests.
        m_windows << name;
        ui::RegisterWindow(name, [name](QWidget* parent) -> QWidget* { return new FakePatientWindow(name, parent); });
    }

    // Declared first and so destroyed last, after the message box script.
    TestDb db;
    ScriptedMsgBox box;
    QStringList m_windows;
};

// Another workstation on the same data files: its save into every file goes through at once
// while the program stands on what it has just opened (a read still held would make it wait
// for seconds).
class OtherWorkstation
{
public:
    // Creates its probe table in each data file without an existence test, so a folder can take
    // one such object only: a second would meet the tables already there.
    explicit OtherWorkstation(const QString& folder)
        : m_conn(db::Connection::OpenEmbedded(folder))
    {
        // The base name serves as the database name in the statements: a path ending in STATION.db
        // gives "STATION", and so STATION..LockProbe.
        for (const QString& path : db::EmbeddedFiles(folder))
            m_files << QFileInfo(path).completeBaseName();
        const Unrecorded probe; // the other workstation's own table
        const db::EmbeddedOnly own; // its own table in each file
        for (const QString& name : m_files)
            m_conn->execute(QStringLiteral("CREATE TABLE ") + name + QStringLiteral("..LockProbe (N INTEGER)"));
    }

    // Saves one row into every file; fails the test when the save waited a second or more.
    void SavesAtOnce(const QString& after)
    {
        QElapsedTimer waited;
        waited.start();
        const Unrecorded probe;
        // One transaction spans the files, so the save needs the write lock of each of them. The
        // timer already runs, so a wait at the start, at an insert or at the commit counts.
        m_conn->BeginTrans();
        for (const QString& name : m_files)
            m_conn->execute(QStringLiteral("INSERT INTO ") + name + QStringLiteral("..LockProbe (N) VALUES (1)"));
        m_conn->CommitTrans();
        // 999 ms passes and 1000 ms fails. The failure does not stop the test, and its message
        // names the step given in after.
        EXPECT_LT(waited.elapsed(), 1000) << after.toStdString();
    }

private:
    std::unique_ptr<db::Connection> m_conn;
    QStringList m_files;
};

} // namespace shelltest
