/*
 * Reads the connection settings, opens the program's database and takes the user through the
 * log-in. ShowMain drives the sequence: it clears the previous state, opens the connection, asks
 * for a first administrator when no access code exists yet, and then shows the log-in. The account
 * and the connected flag are set after the log-in is accepted, and other code then gets the
 * connection through SQLConnection. A connection supplied from outside takes the place of the one
 * named in the settings.
 */
#include "suite/components/CurrentUser.h"

#include "components/AccessCodeSettings.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "suite/components/frmLogin.h"
#include "suite/db/EmbeddedDatabase.h"
#include "suite/db/procs/AccessProcedures.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

namespace suite {

namespace {

// The wait for another workstation that is opening the data folder, on the screen: the box goes
// away by itself once the folder is free, and Cancel stops waiting.
bool ShowStartWait(QWidget* parent, const QString& text, const std::function<bool()>& take)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Connection"), text, QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("StartWait"));
    bool taken = false;
    // Declared after the box, so it is destroyed first and leaves the box's list of children; in
    // the other order the box would try to delete an object on the stack.
    QTimer poll(&box);
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (take()) {
            taken = true;
            poll.stop();
            box.done(QDialog::Accepted);
        }
    });
    poll.start(250);
    ui::ShowModal(&box);
    return taken;
}

// Blank text gives the fallback, but text outside the four accepted words is false even when the
// fallback is true: DemoData=enabled turns the demo rows off.
bool Truthy(const QString& text, bool fallback)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return fallback;
    return t == u"1" || t == u"true" || t == u"yes" || t == u"on";
}

// The absolute, cleaned path with every symbolic link along it followed; the parts that do not
// exist yet (a data folder made on first start) are kept as written. Empty when a link points
// nowhere: a folder made through it would land wherever it points.
QString ResolvedPath(const QString& path)
{
    // Walks up to the nearest existing folder, resolves that, and puts the missing names back in
    // order. With only /app present, /app/data/er collects "er", then "data" in front of it, and
    // ends as the real path of /app plus data/er.
    QString existing = path;
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        // A link whose target is missing also counts as not existing, so it has to be caught here
        // before it is taken for a folder still to be made.
        if (info.isSymLink())
            return {};
        // The top of the path is its own parent; without this stop the loop would not end.
        const QString parent = info.path();
        if (parent == existing)
            return {};
        missing.prepend(info.fileName());
        existing = parent;
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        return {};
    for (const QString& part : std::as_const(missing))
        resolved = QDir(resolved).filePath(part);
    return resolved;
}

} // namespace

ConnectionSettings ReadConnectionSettings(const QString& programFolder)
{
    const QSettings ini(components::CurrentUserSettingsFile(programFolder), QSettings::IniFormat);
    ConnectionSettings settings;
    // A missing or unknown type means the embedded database.
    settings.odbc = ini.value(QStringLiteral("Connection/Type"))
                        .toString()
                        .trimmed()
                        .compare(QStringLiteral("ODBC"), Qt::CaseInsensitive) == 0;
    settings.demoData = Truthy(ini.value(QStringLiteral("Connection/DemoData")).toString(), true);
    settings.connectionString = ini.value(QStringLiteral("Connection/ConnectionString")).toString().trimmed();
    settings.hospNumFormat = ini.value(QStringLiteral("HospInfo/HospNumFormat")).toString();
    if (settings.odbc && settings.connectionString.isEmpty())
        throw db::DbError(QStringLiteral("The settings file names an ODBC connection but gives no connection string."));
    QString folder = ini.value(QStringLiteral("Connection/DataFolder")).toString().trimmed();
    if (folder.isEmpty())
        folder = QStringLiteral("data");
    const QDir program(programFolder);
    // Compared with every link followed: a link inside the program's folder may point anywhere.
    const QString absolute = ResolvedPath(QDir::cleanPath(program.absoluteFilePath(folder)));
    const QString root = ResolvedPath(QDir::cleanPath(program.absolutePath()));
    // The closing slash keeps a sibling with a longer name out: /app2/data starts with /app but
    // not with /app/. A root that already ends in a slash gets no second one.
    const QString rootPrefix = root.endsWith(u'/') ? root : root + u'/';
    if (absolute.isEmpty() || root.isEmpty() || (absolute != root && !absolute.startsWith(rootPrefix)))
        throw db::DbError(QStringLiteral("The data folder must lie inside the program's folder."));
    settings.dataFolder = absolute;
    return settings;
}

// The callables capture this and read the members when called, so they see the account and the
// settings of the latest ShowMain, not the empty values present during construction.
CurrentUser::CurrentUser(QString programFolder)
    : m_programFolder(std::move(programFolder))
    , m_classes(CorvantaContext{[this]() -> db::Connection& { return SQLConnection(); },
                                [this] { return m_account.employeeId; },
                                [this] { return m_hospNumFormat; }})
{}

CurrentUser::~CurrentUser() = default;

db::Connection* CurrentUser::Conn() const
{
    return m_external ? m_external : m_conn.get();
}

// Raises instead of returning null, so callers can use the reference directly. ServerName and
// Database go through Conn() because they must answer with empty text when there is no connection.
db::Connection& CurrentUser::SQLConnection()
{
    db::Connection* conn = Conn();
    if (!conn || !conn->IsOpen())
        throw db::DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    return *conn;
}

// The settings are read even when an outside connection is in use, since the hospital number mask
// comes from them; unusable settings therefore raise in that case too.
void CurrentUser::OpenConnection()
{
    const ConnectionSettings settings = ReadConnectionSettings(m_programFolder);
    m_hospNumFormat = settings.hospNumFormat;
    m_databaseUser.clear();
    if (m_external)
        return;
    if (settings.odbc) {
        m_conn = db::Connection::OpenOdbc(settings.connectionString);
        // Finds the database user for UserID(): "DSN=er;UID=ward" gives "ward". The value is
        // everything after the first equals sign, and a later entry replaces an earlier one.
        for (const QString& part : settings.connectionString.split(u';', Qt::SkipEmptyParts)) {
            const QString key = part.section(u'=', 0, 0).trimmed().toLower();
            if (key == u"uid" || key == u"user id")
                m_databaseUser = part.section(u'=', 1).trimmed();
        }
    } else {
        // The record of the folders that had a database lies beside the program, outside them.
        StartScreen screen;
        screen.wait = [this](const QString& text, const std::function<bool()>& take) {
            return ShowStartWait(m_parent, text, take);
        };
        screen.tell = [](const QString& text) { ui::MsgBox(text, ui::vbExclamation, QStringLiteral("Connection")); };
        m_conn = OpenEmbeddedDatabase(settings.dataFolder,
                                      settings.demoData,
                                      QDir(m_programFolder).filePath(QStringLiteral("ER.datafolders")),
                                      screen);
        // The embedded employee database unscrambles with the key the program uses.
        SetAccessCheckKey(components::ReadAccessCodeSettings(m_programFolder).key);
    }
}

// Tells its outcome through two flags. Connected() is true after an accepted log-in; FailureTold()
// is true when an error was shown or the user stopped the wait. Both are false when the user
// closed one of the log-in dialogs, which is no error.
void CurrentUser::ShowMain()
{
    m_connected = false;
    m_failureTold = false;
    // Cleared before anything can fail, so an unsuccessful second log-in does not leave the
    // earlier employee in place.
    m_account = Account();
    try {
        OpenConnection();
    } catch (const StartCancelled&) {
        m_conn.reset();
        m_failureTold = true; // the user stopped waiting: nothing more to say
        return;
    } catch (const std::exception& e) {
        m_conn.reset();
        ui::MsgBox(db::DescriptionOf(e), ui::vbCritical, QStringLiteral("Connection"));
        m_failureTold = true;
        return;
    }
    try {
        db::Connection& conn = SQLConnection();
        if (NoAccessCodeYet(conn)) {
            frmFirstAdministrator first(conn, m_deptCode, m_parent);
            // Declining to set up the first administrator ends the start, because the log-in would
            // have no access code to check against.
            if (ui::ShowModal(&first) != QDialog::Accepted) {
                m_conn.reset();
                return;
            }
        }
        frmLogin login(conn, m_deptCode, m_parent);
        if (ui::ShowModal(&login) != QDialog::Accepted || !login.Accepted()) {
            m_conn.reset();
            return;
        }
        m_account = *login.Accepted();
        m_connected = true;
        // Runs after m_account is filled, since the library's context reads the employee code from
        // it.
        if (m_classes.UseClasses())
            m_classes.initwithdb();
    } catch (const std::exception& e) {
        m_conn.reset();
        ShowComponentError(e);
        m_failureTold = true;
    }
}

// Asks the logged-in administrator to log in again. The right is checked twice: on the account in
// m_account before the dialog opens, and on the account this new log-in returns.
bool CurrentUser::CheckUserSettings()
{
    if (!m_connected || !m_account.administrator)
        return false;
    frmLogin confirm(SQLConnection(), m_deptCode, m_parent);
    confirm.setWindowTitle(QStringLiteral("User Settings"));
    confirm.FixUserId(m_account.employeeId);
    return ui::ShowModal(&confirm) == QDialog::Accepted && confirm.Accepted() && confirm.Accepted()->administrator;
}

QString CurrentUser::ServerName() const
{
    const db::Connection* conn = Conn();
    return conn ? conn->ServerName() : QString();
}

QString CurrentUser::Database() const
{
    const db::Connection* conn = Conn();
    return conn ? conn->DatabaseName() : QString();
}

// The database log-in from the ODBC connection string, not the employee; empty for an embedded or
// outside connection.
QString CurrentUser::UserID() const
{
    return m_databaseUser;
}

void RegisterSuiteComponents()
{
    components::RegisterSibling(QString::fromLatin1(components::CurrentUserProgId),
                                [] { return std::make_unique<CurrentUser>(QCoreApplication::applicationDirPath()); });
}

} // namespace suite
