#include "suite/db/EmbeddedDatabase.h"

#include "db/DataFiles.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Saves.h"
#include "support/ForeignLock.h"
#include "support/KillHarness.h"
#include "support/PermissionsHold.h"
#include "support/SqliteFaults.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A data folder that is a disk of its own: a rename between it and any other folder is refused
// as the system refuses one across devices. Empty: no such folder.
QString g_mountPoint;
// The first-start child ends at this rename (0: never), as a kill while the files are moved in.
int g_killAtRename = 0;
int g_renames = 0;

bool OnMountPoint(const char* path)
{
    const QString cleaned = QDir::cleanPath(QFile::decodeName(path));
    return cleaned == g_mountPoint || cleaned.startsWith(g_mountPoint + u'/');
}

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (g_killAtRename > 0 && ++g_renames >= g_killAtRename)
        ::_exit(sqlitefaults::kKilledExitCode);
    if (!g_mountPoint.isEmpty() && OnMountPoint(from) != OnMountPoint(to)) {
        errno = EXDEV;
        return -1;
    }
    return real(from, to);
}

TEST(EmbeddedDatabase, SchemaAppliesOnceAndTextComparesAsOnTheServer)
{
    TestDb db;
    EXPECT_NO_THROW(suite::ApplySchema(db.Conn())); // a second run applies nothing
    db.Exec("insert into STATION..tbStationLogs (Idnum, Remarks) values (?, ?)", {"ER-1", "x"});
    EXPECT_EQ(db.Own().open("select * from STATION..tbStationLogs where Idnum = ?", {"er-1  "}).RecordCount(), 1);
}

TEST(EmbeddedDatabase, ScriptErrorsNameTheScript)
{
    TestDb db;
    try {
        suite::RunScript(db.Conn(), "CREATE TABLE STATION..tbBroken (a TEXT;\n", "999_broken.sql");
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().startsWith("999_broken.sql: ")) << e.Description().toStdString();
    }
}

namespace {

// What the schema left in every file: each table, index and view with its statement, and the
// rows of each table (counted), a line each.
std::string SchemaAndRows(db::Connection& conn)
{
    const OwnStatements own(conn);
    QStringList out;
    for (const QString& schema : QStringList{"main"} + db::AttachedDatabases()) {
        const db::Recordset objects =
            own.open("SELECT type, name, sql FROM " + schema + ".sqlite_master ORDER BY type, name");
        for (const QVariantList& row : objects.Rows()) {
            QString line = schema + ' ' + row.at(0).toString() + ' ' + row.at(1).toString() + ": " + row.at(2).toString();
            if (row.at(0).toString() == "table")
                line += " rows " + own.openValue("SELECT COUNT(*) FROM " + schema + ".\"" + row.at(1).toString() + '"').toString();
            out << line;
        }
    }
    return out.join(u'\n').toStdString();
}

QStringList SchemaScripts()
{
    QStringList names = QDir(":/suite/db/schema").entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (QString& name : names)
        name = ":/suite/db/schema/" + name;
    return names;
}

} // namespace

// A file put back from an older backup makes the next start run the scripts after it again, on
// files that have had them: every script runs twice as it runs once, and changes nothing the
// second time (no table, index or seeded row twice).
TEST(EmbeddedDatabase, EveryScriptRunsASecondTimeChangingNothing)
{
    TestDb db;
    const std::string before = SchemaAndRows(db.Conn());
    ASSERT_GT(std::count(before.begin(), before.end(), '\n'), 300);
    for (const QString& path : SchemaScripts()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        try {
            suite::RunScript(db.Conn(), QString::fromUtf8(file.readAll()), path);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.Description().toStdString();
        }
    }
    EXPECT_EQ(SchemaAndRows(db.Conn()), before);
}

// A statement that names the index it reads fails without it: every index so named is one the
// schema makes (and so one every start makes sure of, below).
TEST(EmbeddedDatabase, EveryIndexAStatementNamesIsMadeByTheSchema)
{
    static const QRegularExpression indexedBy("INDEXED\\s+BY\\s+(\\w+)", QRegularExpression::CaseInsensitiveOption);
    QStringList made;
    for (const QString& path : SchemaScripts()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        static const QRegularExpression index("CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+IF\\s+NOT\\s+EXISTS\\s+\\w+\\.\\.(\\w+)");
        for (auto it = index.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
            made << it.next().captured(1);
    }
    int named = 0;
    const QDir root(qEnvironmentVariable("ER_SOURCE_DIR"));
    for (const char* folder : {"src", "suite", "Reports"}) {
        QDirIterator it(root.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (QFileInfo(file).baseName() == QLatin1String("Dialect") || QFileInfo(file).baseName() == QLatin1String("ServerDialect"))
                continue; // the dialect check describes the construct it refuses
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            for (auto m = indexedBy.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext(); ++named) {
                const QString name = m.next().captured(1);
                EXPECT_TRUE(made.contains(name, Qt::CaseInsensitive))
                    << root.relativeFilePath(file.fileName()).toStdString() << " names " << name.toStdString();
            }
        }
    }
    EXPECT_GT(named, 0);
}

// --- The data files: made for the owner only, checked at start-up and while running ---------

namespace {

// A database made once for these tests, copied into a fresh folder per case.
class DataFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_made = std::make_unique<QTemporaryDir>();
        suite::OpenEmbeddedDatabase(Made(), false).reset(); // closing folds the journal in
    }
    static void TearDownTestSuite() { s_made.reset(); }
    static QString Made() { return QDir(s_made->path()).filePath("data"); }

    // A copy of the made database; the folder is returned.
    QString Copy() const
    {
        const QString folder = QDir(m_dir.path()).filePath("data");
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString& file : QDir(Made()).entryList({"*.db"}, QDir::Files))
            EXPECT_TRUE(QFile::copy(QDir(Made()).filePath(file), QDir(folder).filePath(file)));
        return folder;
    }
    static QString FileOf(const QString& folder, const char* database)
    {
        return QDir(folder).filePath(QString::fromLatin1(database) + ".db");
    }
    // The message the open raises ("" when it opens).
    static QString OpenError(const QString& folder, const QString& record = {}, bool withDemo = false)
    {
        try {
            suite::OpenEmbeddedDatabase(folder, withDemo, record).reset();
        } catch (const db::DbError& e) {
            return e.Description();
        }
        return {};
    }
    QString Record() const { return QDir(m_dir.path()).filePath("ER.datafolders"); }

    QTemporaryDir m_dir;
    static std::unique_ptr<QTemporaryDir> s_made;
};

std::unique_ptr<QTemporaryDir> DataFiles::s_made;

} // namespace

TEST_F(DataFiles, ANewFolderAndItsFilesAreTheOwnersOnly)
{
    const QString folder = QDir(m_dir.path()).filePath("fresh");
    auto conn = suite::OpenEmbeddedDatabase(folder, false);
    conn->execute("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('ER-1', 'x')");
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(folder).permissions() & others, QFile::Permissions());
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_GE(files.size(), 11); // the files, their journals among them
    for (const QString& file : files)
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(file)).permissions() & others, QFile::Permissions())
            << file.toStdString();
}

TEST_F(DataFiles, AnEmptyDamagedForeignOrMissingFileStopsTheStartNamingIt)
{
    struct Case
    {
        const char* what;
        const char* database;
        std::function<void(const QString& file, const QString& folder)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"truncated", "PATIENT_DATA", [](const QString& f, const QString&) { QFile(f).resize(0); }, "is empty"},
        {"main file truncated", "STATION", [](const QString& f, const QString&) { QFile(f).resize(0); }, "is empty"},
        {"overwritten",
         "BILLING",
         [](const QString& f, const QString&) {
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write(QByteArray(4096, 'x'));
         },
         "file is not a database"},
        {"another database's file",
         "PATIENT_DATA",
         [](const QString& f, const QString& folder) {
             ASSERT_TRUE(QFile::remove(f));
             ASSERT_TRUE(QFile::copy(FileOf(folder, "BILLING"), f));
         },
         "is not the PATIENT_DATA database"},
        {"removed", "SCHEDULE", [](const QString& f, const QString&) { ASSERT_TRUE(QFile::remove(f)); }, "missing"},
        {"truncated in a database made before its files named themselves",
         "BUILD_FILE",
         [](const QString& f, const QString& folder) {
             db::Connection::OpenEmbedded(folder)->execute("DELETE FROM STATION..tbSchemaScripts WHERE Name = ?",
                                                           {"schema/096_data_files.sql"});
             QFile(f).resize(0);
         },
         "is empty"},
    };
    for (const Case& c : cases) {
        const QString folder = Copy();
        const QString file = FileOf(folder, c.database);
        c.damage(file, folder);
        const QString error = OpenError(folder);
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(file))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << c.what << ": " << error.toStdString();
        QDir(folder).removeRecursively();
    }
    EXPECT_EQ(OpenError(Copy()), QString()); // an undamaged copy opens
}

// A file damaged inside (its table pages overwritten) is still told as damaged: only a failing
// disk is told as the disk's error.
// A STATION file put back alone from a backup made before the demo's scripts: the next start runs
// them again over files that hold their rows. It starts, every demo row is there once, and
// STATION gets its own rows back; hours later, so the demo's times differ from the first load's.
class DemoRestored : public DataFiles
{
protected:
    void SetUp() override { db::SetFixedClock(kLoaded); }
    void TearDown() override { db::SetFixedClock(QDateTime()); }

    // The demo made at kLoaded, then visits registered since; what it holds is returned. Its
    // STATION is then put back from a backup that has had the schema and none of the demo.
    std::string MakeDemoAndPutBackStation(const std::function<void(db::Connection&)>& older = {})
    {
        suite::OpenEmbeddedDatabase(Folder(), true).reset();
        std::string whole;
        {
            auto conn = db::Connection::OpenEmbedded(Folder());
            conn->execute("UPDATE PATIENT_DATA..tbERNumberCounter SET LastIDNum = LastIDNum + 25");
            whole = SchemaAndRows(*conn);
            if (older)
                older(*conn);
        }
        EXPECT_TRUE(QFile::remove(FileOf(Folder(), "STATION")));
        EXPECT_TRUE(QFile::copy(FileOf(Made(), "STATION"), FileOf(Folder(), "STATION")));
        db::SetFixedClock(kLoaded.addSecs(5 * 3600));
        return whole;
    }
    QString Folder() const { return QDir(m_dir.path()).filePath("demo"); }
    static int Count(db::Connection& conn, const char* sql) { return conn.open(sql).Value(0).toInt(); }

    static inline const QDateTime kLoaded{QDate(2026, 3, 9), QTime(9, 30)};
};

TEST_F(DemoRestored, AStationFromBeforeTheDemoStartsWithEveryDemoRowOnce)
{
    const std::string whole = MakeDemoAndPutBackStation();
    EXPECT_EQ(OpenError(Folder(), {}, true), QString());
    auto conn = db::Connection::OpenEmbedded(Folder());
    EXPECT_EQ(SchemaAndRows(*conn), whole);
    // The demo's own setting of the visit counter does not come back.
    EXPECT_EQ(Count(*conn, "SELECT LastIDNum FROM PATIENT_DATA..tbERNumberCounter"), 300025);
}

// Files made before each kept the demo scripts it has had: the demo runs again over all of them,
// and a row whose key a file holds does not go in twice.
TEST_F(DemoRestored, FilesWithoutTheirRecordTakeNoKeyTwice)
{
    int patients = 0;
    MakeDemoAndPutBackStation([&patients](db::Connection& conn) {
        patients = Count(conn, "SELECT COUNT(*) FROM PATIENT_DATA..tbMaster");
        for (const QString& schema : db::AttachedDatabases())
            conn.execute("DELETE FROM " + schema + "..tbDemoScripts");
    });
    {
        auto station = db::Connection::OpenEmbedded(Folder());
        station->execute("DELETE FROM STATION..tbSchemaScripts WHERE Name = 'schema/190_demo_records.sql'");
    }
    EXPECT_EQ(OpenError(Folder(), {}, true), QString());
    auto conn = db::Connection::OpenEmbedded(Folder());
    EXPECT_GT(patients, 0);
    EXPECT_EQ(Count(*conn, "SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"), patients);
}

TEST_F(DataFiles, AFileDamagedInsideIsToldAsDamaged)
{
    const QString folder = Copy();
    {
        QFile file(FileOf(folder, "BILLING"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        // The header and the schema's page stay; every table's pages are garbage.
        const qint64 from = qMax<qint64>(65536, size / 2);
        ASSERT_TRUE(file.seek(from));
        file.write(QByteArray(size - from, char(0x5A)));
    }
    try {
        auto conn = db::Connection::OpenEmbedded(folder);
        conn->open("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut");
        conn->open("PRAGMA BILLING.integrity_check");
        ADD_FAILURE() << "read a damaged file";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("database disk image is malformed"))) << e.Description().toStdString();
    }
}

// A file put back from a backup made before some index was made (the list's names, the searches'
// keys) gets it at the next start: nothing the schema makes is missing once the program runs.
TEST_F(DataFiles, AStartMakesEveryIndexAFileLacks)
{
    const std::string whole = [] {
        auto conn = db::Connection::OpenEmbedded(Made());
        return SchemaAndRows(*conn);
    }();
    const QString folder = Copy();
    {
        auto conn = db::Connection::OpenEmbedded(folder);
        const OwnStatements own(*conn);
        int dropped = 0;
        for (const QString& schema : QStringList{"main"} + db::AttachedDatabases()) {
            const db::Recordset indexes =
                own.open("SELECT name FROM " + schema + ".sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
            for (const QVariantList& row : indexes.Rows()) {
                own.execute("DROP INDEX " + schema + '.' + row.at(0).toString());
                ++dropped;
            }
        }
        ASSERT_GT(dropped, 100);
    }
    auto conn = suite::OpenEmbeddedDatabase(folder, false);
    EXPECT_EQ(SchemaAndRows(*conn), whole);
}

TEST_F(DataFiles, AFolderThatHadADatabaseIsNotStartedAfreshWhenItsFilesAreGone)
{
    const QString folder = QDir(m_dir.path()).filePath("data");
    EXPECT_EQ(OpenError(folder, Record()), QString()); // made anew: never had one
    EXPECT_EQ(OpenError(folder, Record()), QString()); // and opened again

    for (const QString& file : QDir(folder).entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath(file)));
    const QString error = OpenError(folder, Record());
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(folder))) << error.toStdString();
    EXPECT_TRUE(error.contains("missing")) << error.toStdString();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()); // nothing made in their place

    // Another folder the program never had a database in is made as before.
    EXPECT_EQ(OpenError(QDir(m_dir.path()).filePath("other"), Record()), QString());
}

TEST_F(DataFiles, AFileRemovedOrReplacedUnderTheConnectionStopsEveryWrite)
{
    struct Case
    {
        const char* what;
        std::function<void(const QString& folder)> change;
        const char* says;
    };
    const Case cases[] = {
        {"removed",
         [](const QString& folder) {
             for (const QString& file : QDir(folder).entryList(QDir::Files))
                 QFile::remove(QDir(folder).filePath(file));
         },
         "has been removed"},
        {"replaced",
         [](const QString& folder) {
             const QString file = FileOf(folder, "BUILD_FILE");
             ASSERT_TRUE(QFile::copy(file, file + ".copy"));
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(file + ".copy", file));
         },
         "has been replaced"},
    };
    const QString insert = "INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)";
    for (const Case& c : cases) {
        const QString folder = Copy();
        auto conn = suite::OpenEmbeddedDatabase(folder, false);
        conn->execute(insert, {"ER-1", "before"});
        c.change(folder);

        const auto failure = [&](const std::function<void()>& step) {
            try {
                step();
            } catch (const db::DbError& e) {
                return e.Description();
            }
            return QString();
        };
        const QString atSave = failure([&] { db::TransactionGuard tx(*conn); });
        EXPECT_TRUE(atSave.contains(c.says)) << c.what << ": " << atSave.toStdString();
        EXPECT_TRUE(atSave.contains(".db")) << atSave.toStdString(); // the file is named
        // A write of its own, and every later statement, meets the same error: nothing more is written.
        EXPECT_EQ(failure([&] { conn->execute(insert, {"ER-2", "after"}); }), atSave) << c.what;
        EXPECT_EQ(failure([&] { conn->open("SELECT COUNT(*) FROM STATION..tbStationLogs"); }), atSave) << c.what;
        conn.reset();
        QDir(folder).removeRecursively();
    }
}

// A start with scripts to run that cannot write them (here the demo rows of a database made
// without them) names the file that refused and what failed; it speaks of no entries on a
// screen, for there are none yet. Once the file can be written, the start goes on.
TEST_F(DataFiles, AStartThatCannotWriteNamesTheFileAndWhatFailed)
{
    sqlitefaults::Install();
    const QString folder = Copy();
    const auto startError = [&] {
        try {
            suite::OpenEmbeddedDatabase(folder, true).reset();
        } catch (const db::DbError& e) {
            return e.Description();
        }
        return QString();
    };
    const auto expectNamed = [&](const QString& error, const char* database, const char* failure) {
        const QString file = QDir::toNativeSeparators(FileOf(folder, database));
        EXPECT_TRUE(error.startsWith(QStringLiteral("The data file ") + file + QStringLiteral(" cannot be written (")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(failure))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral("). The program cannot start. Please notify your IT department.")))
            << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("entries"))) << error.toStdString();
    };
    sqlitefaults::ReadOnlyFile(QStringLiteral("BILLING.db"));
    const QString readOnly = startError();
    sqlitefaults::ReadOnlyFile(QString());
    expectNamed(readOnly, "BILLING", "attempt to write a readonly database");
    // A disk that fails the writes of the file when the start commits.
    sqlitefaults::FailFile(QStringLiteral("PATIENT_DATA.db"), true);
    const QString failingDisk = startError();
    sqlitefaults::FailFile(QString(), true);
    expectNamed(failingDisk, "PATIENT_DATA", "disk I/O error");

    EXPECT_EQ(startError().toStdString(), std::string());
    auto conn = suite::OpenEmbeddedDatabase(folder, true);
    EXPECT_GT(conn->open("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster").Value(0).toInt(), 0); // the demo rows are in
}

// A start that meets another program's lock on a data file past the wait names that file and
// says the program cannot start until it is free; once it is free, the start goes on.
TEST_F(DataFiles, AStartMeetingAFileAnotherProgramHoldsNamesTheFile)
{
    const ShortBusyWait shortWait;
    struct Case
    {
        const char* what;
        const char* database;
        ForeignLock::Hold hold;
    };
    const Case cases[] = {
        {"held whole: the files cannot be opened together", "STATION", ForeignLock::Hold::Committing},
        {"written: the demo rows cannot begin", "PATIENT_DATA", ForeignLock::Hold::Writing},
        {"read: the demo rows cannot be committed", "LABORATORY", ForeignLock::Hold::Reading},
    };
    for (const Case& c : cases) {
        const QString folder = Copy();
        const QString file = FileOf(folder, c.database);
        const QString error =
            DbErrorWhileHeld(file, c.hold, [&] { suite::OpenEmbeddedDatabase(folder, true).reset(); });
        EXPECT_EQ(error.toStdString(),
                  ("Another workstation is holding the data file " + QDir::toNativeSeparators(file) +
                   ". The program cannot start until the file is free.")
                      .toStdString())
            << c.what;
        auto conn = suite::OpenEmbeddedDatabase(folder, true);
        EXPECT_GT(conn->open("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster").Value(0).toInt(), 0) << c.what;
        conn.reset();
        QDir(folder).removeRecursively();
    }
}

// A first start on a full disk names the data folder it was asked to make the database in, and
// leaves no data file there; with space again, the next start makes it.
TEST_F(DataFiles, AFirstStartOnAFullDiskNamesTheDataFolder)
{
    sqlitefaults::Install();
    const QString folder = QDir(m_dir.path()).filePath("data");
    sqlitefaults::DiskFull(true);
    const QString error = OpenError(folder, Record());
    sqlitefaults::DiskFull(false);
    EXPECT_EQ(error.toStdString(),
              ("The new database cannot be made in the data folder " + QDir::toNativeSeparators(folder) +
               " (database or disk is full). The program cannot start. Please notify your IT department.")
                  .toStdString());
    for (const QString& file : db::EmbeddedFiles(folder))
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(OpenError(folder, Record()), QString());
}

// A data folder that is a disk of its own (a rename into it from elsewhere is refused across
// devices): the first start makes the database there and opens it again, and a whole build an
// earlier version left beside the folder, unable to move it in, is put in place by copying.
TEST_F(DataFiles, AFirstStartOnADataFolderThatIsADiskOfItsOwnMakesTheDatabaseThere)
{
    const auto mounted = [](const QString& folder) {
        EXPECT_TRUE(QDir().mkpath(folder));
        g_mountPoint = QDir::cleanPath(folder);
    };
    const auto unmount = qScopeGuard([] { g_mountPoint.clear(); });
    const auto leftovers = [](const QString& folder) {
        QStringList found;
        for (const QString& path : {folder + ".building", folder + ".building.whole", folder + "/.building",
                                    folder + "/.building.whole"}) {
            if (QFileInfo::exists(path))
                found << path;
        }
        return found.join(", ").toStdString();
    };

    const QString folder = QDir(m_dir.path()).filePath("disk");
    mounted(folder);
    EXPECT_EQ(OpenError(folder, Record()).toStdString(), std::string());
    for (const QString& file : db::EmbeddedFiles(folder))
        EXPECT_TRUE(QFileInfo(file).size() > 0) << file.toStdString();
    EXPECT_EQ(leftovers(folder), std::string());
    EXPECT_EQ(OpenError(folder, Record()).toStdString(), std::string());

    const QString earlier = QDir(m_dir.path()).filePath("share");
    const QString built = earlier + ".building";
    ASSERT_TRUE(QDir().mkpath(built));
    for (const QString& file : db::EmbeddedFiles(Made()))
        ASSERT_TRUE(QFile::copy(file, QDir(built).filePath(QFileInfo(file).fileName())));
    db::Connection::OpenEmbedded(built)->execute(
        "INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('ER-1', 'built by an earlier start')");
    QFile(earlier + ".building.whole").open(QIODevice::WriteOnly);
    mounted(earlier);
    auto conn = suite::OpenEmbeddedDatabase(earlier, false, Record());
    EXPECT_EQ(conn->open("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'ER-1'").Value(0).toInt(), 1);
    EXPECT_EQ(leftovers(earlier), std::string());
}

// --- The files commit together; a first start killed on the way leaves nothing or a whole ---

TEST_F(DataFiles, AFolderLeftInWriteAheadLogModeChangesToTheRollbackJournalAtOpen)
{
    const QString folder = Copy();
    {
        auto conn = db::Connection::OpenEmbedded(folder);
        const db::EmbeddedOnly own; // an earlier version's files, made here
        for (const QString& schema : QStringList{"main"} + db::AttachedDatabases())
            conn->open("PRAGMA " + schema + ".journal_mode=WAL");
        conn->execute("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('ER-1', 'in the log')");
    }
    auto conn = suite::OpenEmbeddedDatabase(folder, false);
    for (const QString& schema : QStringList{"main"} + db::AttachedDatabases()) {
        const db::EmbeddedOnly own; // SQLite's own account of its files
        EXPECT_EQ(conn->open("PRAGMA " + schema + ".journal_mode").Value(0).toString(), "delete") << schema.toStdString();
    }
    EXPECT_EQ(conn->open("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'ER-1'").Value(0).toInt(), 1);
    EXPECT_TRUE(QDir(folder).entryList({"*-wal", "*-shm"}, QDir::Files).isEmpty());
}

namespace {

constexpr char kOpsLine[] = "ER_FIRST_START_OPS=";

} // namespace

// The child's side: the first start in ER_FIRST_START_DB, ended at its ER_KILL_AT_OP-th write,
// sync or deletion of a file (none: it prints how many it had).
TEST(FirstStartChild, Start)
{
    const QString folder = qEnvironmentVariable("ER_FIRST_START_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the first-start tests only";
    sqlitefaults::Install();
    db::Connection::SetEmbeddedDurability(true);
    if (qEnvironmentVariableIsSet("ER_FIRST_START_MOUNTED"))
        g_mountPoint = QDir::cleanPath(folder);
    g_killAtRename = qEnvironmentVariableIntValue("ER_KILL_AT_RENAME");
    sqlitefaults::ArmKill(qEnvironmentVariableIntValue("ER_KILL_AT_OP"), false);
    suite::OpenEmbeddedDatabase(folder, true).reset();
    std::printf("%s%d\n", kOpsLine, sqlitefaults::Disarm());
}

class FirstStart : public ::testing::Test
{
protected:
    // A first start in `folder` (on a disk of its own when `mounted`), ended at its `killAt`-th
    // file operation or its `killAtRename`-th rename (0: none).
    std::unique_ptr<QProcess> Start(const QString& folder, int killAt, bool mounted = false, int killAtRename = 0)
    {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ER_FIRST_START_DB", folder);
        env.insert("ER_KILL_AT_OP", QString::number(killAt));
        env.insert("ER_KILL_AT_RENAME", QString::number(killAtRename));
        if (mounted) {
            EXPECT_TRUE(QDir().mkpath(folder));
            env.insert("ER_FIRST_START_MOUNTED", "1");
        }
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FirstStartChild.Start"});
        return child;
    }

    // What a start killed in `folder` left: no database, or a whole one (every file in the folder,
    // or a whole build marked so with the files not yet moved in). The next start opens a whole
    // database with every script, and nothing of the build is left.
    void ExpectNothingOrWhole(const QString& folder, int scripts)
    {
        const auto count = [](const QString& in) {
            int present = 0;
            for (const QString& file : db::EmbeddedFiles(in))
                present += QFileInfo::exists(file) ? 1 : 0;
            return present;
        };
        const int present = count(folder);
        if (QFileInfo::exists(folder + "/.building.whole"))
            EXPECT_EQ(present + count(folder + "/.building"), 11) << present << " of the 11 files moved in";
        else
            EXPECT_TRUE(present == 0 || present == 11) << present << " of the 11 files";
        EXPECT_EQ(OpenError(folder), QString());
        auto conn = suite::OpenEmbeddedDatabase(folder, true);
        EXPECT_EQ(conn->open("SELECT COUNT(*) FROM main.tbSchemaScripts").Value(0).toInt(), scripts);
        for (const QString& schema : QStringList{"main"} + db::AttachedDatabases()) {
            const db::EmbeddedOnly own; // SQLite's own check of its files
            EXPECT_EQ(conn->open("PRAGMA " + schema + ".integrity_check").Value(0).toString(), "ok");
        }
        for (const QString& left : {folder + ".building", folder + "/.building", folder + "/.building.whole"})
            EXPECT_FALSE(QFileInfo::exists(left)) << left.toStdString();
    }

    // Kills `trials` first starts at operations spread over the whole start, and with `mounted`
    // (the data folder a disk of its own) also while the files are moved in: each leaves no
    // database or a whole one.
    void KillFirstStarts(int trials, bool mounted = false)
    {
        const QString learn = QDir(m_dir.path()).filePath("learn");
        auto child = Start(learn, 0, mounted);
        ASSERT_TRUE(child->waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child->readAll());
        ASSERT_EQ(child->exitCode(), 0) << output.toStdString();
        const int ops = QRegularExpression(QString::fromLatin1(kOpsLine) + "(\\d+)").match(output).captured(1).toInt();
        ASSERT_GT(ops, 0);
        const int scripts = suite::OpenEmbeddedDatabase(learn, false)->open("SELECT COUNT(*) FROM main.tbSchemaScripts").Value(0).toInt();
        int kills = 0;
        for (int trial = 0; trial < trials; ++trial) {
            const int killAt = 1 + int((qint64(trial) * ops / trials + trial / ops) % ops);
            SCOPED_TRACE(QString("kill at operation %1 of %2").arg(killAt).arg(ops).toStdString());
            const QString folder = QDir(m_dir.path()).filePath(QString("data%1").arg(trial));
            auto killed = Start(folder, killAt, mounted);
            ASSERT_TRUE(killed->waitForFinished(120000));
            if (killed->exitCode() == sqlitefaults::kKilledExitCode)
                ++kills;
            else
                EXPECT_EQ(killed->exitCode(), 0) << killed->readAll().toStdString();
            ExpectNothingOrWhole(folder, scripts);
        }
        EXPECT_GT(kills, 0);
        std::printf("first start: %d kills over %d operations\n", kills, ops);
        if (!mounted)
            return;
        for (const int rename : {1, 6, 11}) {
            SCOPED_TRACE(QString("kill at rename %1").arg(rename).toStdString());
            const QString folder = QDir(m_dir.path()).filePath(QString("moved%1").arg(rename));
            auto killed = Start(folder, 0, mounted, rename);
            ASSERT_TRUE(killed->waitForFinished(120000));
            EXPECT_EQ(killed->exitCode(), sqlitefaults::kKilledExitCode) << killed->readAll().toStdString();
            ExpectNothingOrWhole(folder, scripts);
        }
    }

    static QString OpenError(const QString& folder)
    {
        try {
            suite::OpenEmbeddedDatabase(folder, true).reset();
        } catch (const db::DbError& e) {
            return e.Description();
        }
        return {};
    }

    QTemporaryDir m_dir;
};

TEST_F(FirstStart, AKilledFirstStartLeavesNothingOrAWholeDatabase)
{
    KillFirstStarts(5);
}

TEST_F(FirstStart, AKilledFirstStartOnADiskOfItsOwnLeavesNothingOrAWholeDatabase)
{
    KillFirstStarts(3, true);
}

// The long run, outside the ordinary tests: ER_LONG_RUNS=1.
TEST_F(FirstStart, LongRunKillsFirstStarts)
{
    if (!qEnvironmentVariableIsSet("ER_LONG_RUNS"))
        GTEST_SKIP() << "long run: set ER_LONG_RUNS=1";
    KillFirstStarts(60);
}

// --- One start at a time: a start waits for another's and says so; a dead one holds nothing ---

// The child's side: opens the database in ER_START_DB, ended at the save probe's point
// ER_KILL_AT_POINT when one is named.
TEST(StartChild, Open)
{
    const QString folder = qEnvironmentVariable("ER_START_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the start tests only";
    killharness::ArmPointKill();
    suite::OpenEmbeddedDatabase(folder, false).reset();
}

namespace {

// A start of `folder` in a program of its own, ended at `point` when one is named. Its exit code,
// or -1 when it has not ended within a minute (it is ended then); `output` gets what it printed.
int StartInChild(const QString& folder, const QString& point = {}, QString* output = nullptr)
{
    QMap<QString, QString> env{{"ER_START_DB", folder}};
    if (!point.isEmpty())
        env.insert("ER_KILL_AT_POINT", point);
    auto child = killharness::StartSelf("StartChild.Open", env);
    const bool ended = child->waitForFinished(60000);
    if (!ended) {
        child->kill();
        child->waitForFinished();
    }
    if (output)
        *output = QString::fromLocal8Bit(child->readAll());
    return ended ? child->exitCode() : -1;
}

QString LockFileOf(const QString& folder)
{
    return QDir(folder).filePath(".building.lock");
}

} // namespace

// A lock's file that no running program holds stops no start, whatever it holds: the one a start
// killed just after taking the folder left (a first start and one on working files), one made
// empty by hand, and one whose program, named in it, is gone.
TEST_F(DataFiles, ALockFileThatNoRunningProgramHoldsStopsNoStart)
{
    struct Case
    {
        const char* what;
        bool fresh;
        std::function<void(const QString& folder)> leave;
    };
    const auto killedStart = [](const QString& folder) {
        QString output;
        EXPECT_EQ(StartInChild(folder, "start taken", &output), sqlitefaults::kKilledExitCode) << output.toStdString();
    };
    const auto written = [](const QByteArray& content) {
        return [content](const QString& folder) {
            QFile lock(LockFileOf(folder));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(content);
        };
    };
    const Case cases[] = {
        {"a start killed holding the folder", false, killedStart},
        {"a first start killed holding the folder", true, killedStart},
        {"empty, left by hand", false, written({})},
        {"naming a program that is gone", false, written("999999\nER\nlocalhost\n")},
    };
    for (const Case& c : cases) {
        const QString folder = c.fresh ? QDir(m_dir.path()).filePath("fresh") : Copy();
        c.leave(folder);
        ASSERT_TRUE(QFileInfo::exists(LockFileOf(folder))) << c.what;
        QString output;
        EXPECT_EQ(StartInChild(folder, {}, &output), 0) << c.what << ": " << output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(LockFileOf(folder))) << c.what; // the start's own is gone with it
        QDir(folder).removeRecursively();
    }
}

// A start that meets another program's start waits a moment quietly, then says so naming the
// data folder, until the folder is free or the user stops waiting. Without a screen it gives up as
// a save gives up, naming the folder.
TEST_F(DataFiles, AStartThatWaitsForAnotherProgramsStartSaysSoNamingTheFolder)
{
    const QString folder = Copy();
    const QString named = QDir::toNativeSeparators(folder);
    HeldStart other(folder);

    QStringList shown;
    suite::StartScreen stop;
    stop.wait = [&shown](const QString& text, const std::function<bool()>& take) {
        shown << text;
        EXPECT_FALSE(take());
        return false;
    };
    EXPECT_THROW(suite::OpenEmbeddedDatabase(folder, false, {}, stop), suite::StartCancelled);
    EXPECT_EQ(shown, QStringList{"Another workstation is opening the database in the data folder " + named +
                                 ". The program starts as soon as it has finished."});
    {
        const ShortBusyWait shortWait;
        EXPECT_EQ(OpenError(folder).toStdString(),
                  ("Another workstation is opening the database in the data folder " + named +
                   ". The program cannot start until it has finished.")
                      .toStdString());
    }

    // The other start ends while the wait is shown: the start goes on.
    suite::StartScreen wait;
    wait.wait = [&other](const QString&, const std::function<bool()>& take) {
        other.Release();
        return take();
    };
    auto conn = suite::OpenEmbeddedDatabase(folder, false, {}, wait);
    EXPECT_EQ(conn->open("SELECT COUNT(*) FROM STATION..tbDataFile").Value(0).toInt(), 1);
}

// --- A whole build left for the folder: beside it (an earlier version's) or inside it ------------

namespace {

// A whole build a start may place: an earlier version's beside the folder, or one inside it (a
// first start stopped after its marker, or the previous version's files put there by hand).
struct LeftBuild
{
    const char* what;
    const char* madeBy;
    QString (*path)(const QString& folder);
};

const LeftBuild kLeftBuilds[] = {
    {"beside the folder", "an earlier version of the program", [](const QString& folder) { return folder + ".building"; }},
    {"inside the folder", "an earlier start of the program", [](const QString& folder) { return folder + "/.building"; }},
};

} // namespace

// A whole build goes in only where it replaces no file that holds data: into a folder it was being
// moved into when its start stopped (its files there are the build's own), never over a database
// in use, which keeps every row; that build stays where it is and is named once.
TEST_F(DataFiles, AWholeBuildLeftForAFolderInUseIsNamedOnceAndReplacesNothing)
{
    const QString logged = "SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?";
    for (const LeftBuild& b : kLeftBuilds) {
        SCOPED_TRACE(b.what);
        const auto leaveBuild = [&b](const QString& folder) {
            const QString built = b.path(folder);
            EXPECT_TRUE(QDir().mkpath(built));
            for (const QString& file : db::EmbeddedFiles(Made()))
                EXPECT_TRUE(QFile::copy(file, QDir(built).filePath(QFileInfo(file).fileName())));
            db::Connection::OpenEmbedded(built)->execute(
                "INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('ER-B', 'built by an earlier start')");
            QFile(built + ".whole").open(QIODevice::WriteOnly);
            return built;
        };

        // In use: a day's saves of its own.
        const QString folder = Copy();
        {
            auto conn = db::Connection::OpenEmbedded(folder);
            conn->execute("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('ER-1', 'saved today')");
            conn->execute("INSERT INTO PATIENT_DATA..tbDemoScripts (Name) VALUES ('saved today')");
        }
        const std::string before = SchemaAndRows(*db::Connection::OpenEmbedded(folder));
        const QString built = leaveBuild(folder);
        QStringList told;
        suite::StartScreen screen;
        screen.tell = [&told](const QString& text) { told << text; };
        for (int start = 0; start < 2; ++start) {
            auto conn = suite::OpenEmbeddedDatabase(folder, false, {}, screen);
            EXPECT_EQ(SchemaAndRows(*conn), before) << "start " << start;
            EXPECT_EQ(conn->open(logged, {"ER-1"}).Value(0).toInt(), 1) << "start " << start;
        }
        EXPECT_EQ(told, QStringList{"A database built by " + QString::fromLatin1(b.madeBy) + " was left at " +
                                    QDir::toNativeSeparators(built) + ". It was not put in the data folder " +
                                    QDir::toNativeSeparators(folder) +
                                    ", which holds a database of its own, and is left where it is. Please notify "
                                    "your IT department."});
        for (const QString& file : db::EmbeddedFiles(built))
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        QDir(folder).removeRecursively();
        QDir(folder + ".building").removeRecursively();
        QFile::remove(folder + ".building.whole");

        // Stopped on the way in: some files moved, one copied in and not yet removed from the build.
        const QString moving = QDir(m_dir.path()).filePath("moving");
        ASSERT_TRUE(QDir().mkpath(moving));
        const QString movingBuild = leaveBuild(moving);
        const QStringList files = db::EmbeddedFiles(movingBuild);
        for (qsizetype i = 0; i < 4; ++i)
            ASSERT_TRUE(QFile::rename(files.at(i), QDir(moving).filePath(QFileInfo(files.at(i)).fileName())));
        ASSERT_TRUE(QFile::copy(files.at(4), QDir(moving).filePath(QFileInfo(files.at(4)).fileName())));
        auto conn = suite::OpenEmbeddedDatabase(moving, false, {}, screen);
        EXPECT_EQ(conn->open(logged, {"ER-B"}).Value(0).toInt(), 1);
        EXPECT_FALSE(QFileInfo::exists(movingBuild));
        EXPECT_FALSE(QFileInfo::exists(movingBuild + ".whole"));
        EXPECT_EQ(told.size(), 1);
        conn.reset();
        QDir(moving).removeRecursively();
    }
}

// --- Journals whose data files are gone -----------------------------------------------------------

// A folder whose data files were taken away and whose journals were left (a copy or a clean-up that
// took only the files): SQLite would play an old journal into the new file of its name. The start
// is refused, naming the journals, before it makes or places any file; so is one that would put a
// whole build beside the journal of a file the folder has lost.
TEST_F(DataFiles, JournalsWithoutTheirDataFilesStopTheStartNamingThem)
{
    // A save over two files killed inside its commit: its journals, and its super-journal.
    const QString killed = Copy();
    {
        auto learn = killharness::StartSelf("SuperJournalChild.Save", {{"ER_SAVE_DB", killed}, {"ER_KILL_AT_OP", "0"}});
        ASSERT_TRUE(learn->waitForFinished(60000));
        const int ops = QRegularExpression("ER_COMMIT_OPS=(\\d+)").match(QString::fromLocal8Bit(learn->readAll())).captured(1).toInt();
        ASSERT_GT(ops, 4);
        QDir(killed).removeRecursively();
        Copy();
        // Past the writing of the super-journal, before it is deleted: every journal still names it.
        auto child = killharness::StartSelf(
            "SuperJournalChild.Save", {{"ER_SAVE_DB", killed}, {"ER_KILL_AT_OP", QString::number(ops - 3)}});
        ASSERT_TRUE(child->waitForFinished(60000));
        ASSERT_EQ(child->exitCode(), sqlitefaults::kKilledExitCode) << child->readAll().toStdString();
    }
    const QStringList leftByTheKill = QDir(killed).entryList({"*-journal", "*-mj*"}, QDir::Files | QDir::Hidden);
    ASSERT_FALSE(leftByTheKill.isEmpty());
    const QString kept = m_dir.path() + "/kept";
    ASSERT_TRUE(QDir().rename(killed, kept));

    struct Case
    {
        const char* what;
        std::function<QStringList(const QString& folder)> leave; // the journals left, by name
        bool buildBeside = false;
    };
    const auto planted = [](const QStringList& names) {
        return [names](const QString& folder) {
            EXPECT_TRUE(QDir().mkpath(folder));
            for (const QString& name : names) {
                QFile file(QDir(folder).filePath(name));
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(2048, 'j'));
            }
            return names;
        };
    };
    const Case cases[] = {
        {"a killed save's journals, the files taken",
         [&](const QString& folder) {
             EXPECT_TRUE(QDir().mkpath(folder));
             for (const QString& name : leftByTheKill)
                 EXPECT_TRUE(QFile::copy(QDir(kept).filePath(name), QDir(folder).filePath(name)));
             return leftByTheKill;
         }},
        {"a write-ahead log and a super-journal", planted({"PATIENT_DATA.db-wal", "STATION.db-mj01234567"})},
        {"a journal beside empty ones, which stop nothing and are left with it",
         [&](const QString& folder) {
             const QStringList named = planted({"BILLING.db-journal"})(folder);
             for (const char* name : {"STATION.db-journal", "PATIENT_DATA.db-wal"})
                 EXPECT_TRUE(QFile(QDir(folder).filePath(name)).open(QIODevice::WriteOnly));
             return named;
         }},
        {"a lost file's journal, a whole build to place",
         [](const QString& folder) {
             for (const QString& file : db::EmbeddedFiles(Made())) {
                 if (!file.endsWith("BILLING.db")) {
                     EXPECT_TRUE(QFile::copy(file, QDir(folder).filePath(QFileInfo(file).fileName())));
                 }
             }
             QFile journal(QDir(folder).filePath("BILLING.db-journal"));
             EXPECT_TRUE(journal.open(QIODevice::WriteOnly));
             journal.write(QByteArray(2048, 'j'));
             return QStringList{"BILLING.db-journal"};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QDir(m_dir.path()).filePath("data");
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList journals = c.leave(folder);
        if (c.buildBeside) {
            const QString built = folder + ".building";
            ASSERT_TRUE(QDir().mkpath(built));
            for (const QString& file : db::EmbeddedFiles(Made()))
                ASSERT_TRUE(QFile::copy(file, QDir(built).filePath(QFileInfo(file).fileName())));
            QFile(folder + ".building.whole").open(QIODevice::WriteOnly);
        }
        QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const QString error = OpenError(folder, Record());
        journals.sort();
        QStringList named;
        for (const QString& name : journals)
            named << QDir::toNativeSeparators(QDir(folder).filePath(name));
        EXPECT_EQ(error.toStdString(),
                  ("The data folder " + QDir::toNativeSeparators(folder) +
                   " holds journals of data files that are not there: " + named.join(", ") +
                   ". A database made or put in beside them would be damaged by them. The program cannot start. "
                   "Please notify your IT department.")
                      .toStdString());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before); // nothing made or placed
        QDir(folder).removeRecursively();
        QDir(folder + ".building").removeRecursively();
        QFile::remove(folder + ".building.whole");
    }
}

// An empty journal, write-ahead log or super-journal without its data file (a commit stopped as it
// made it) holds nothing SQLite plays back: the start removes them and makes its database.
TEST_F(DataFiles, EmptyJournalsWithoutTheirDataFilesAreRemovedAndTheStartGoesOn)
{
    const QString folder = QDir(m_dir.path()).filePath("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList journals{"STATION.db-journal", "PATIENT_DATA.db-wal", "STATION.db-mj0123ABCD", "BILLING.db-shm"};
    for (const QString& name : journals)
        ASSERT_TRUE(QFile(QDir(folder).filePath(name)).open(QIODevice::WriteOnly));
    // A write-ahead log's index holds nothing to play back, whatever its size.
    QFile index(QDir(folder).filePath("LABORATORY.db-shm"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(QByteArray(32768, 'i'));
    index.close();
    EXPECT_EQ(OpenError(folder).toStdString(), "");
    EXPECT_FALSE(index.exists());
    for (const QString& name : journals)
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(name))) << name.toStdString();
    for (const QString& file : db::EmbeddedFiles(folder))
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
}

// A folder or a pipe where a data file belongs is named as not a file, before SQLite meets it, and
// nothing is made in its place.
TEST_F(DataFiles, SomethingOtherThanAFileInADataFilesPlaceIsNamed)
{
    const struct
    {
        const char* what;
        std::function<bool(const QString& path)> make;
    } cases[] = {
        {"a folder", [](const QString& path) { return QDir().mkpath(path); }},
        {"a pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool alone : {true, false}) { // in a new folder, and beside the other files
            SCOPED_TRACE(alone ? "alone" : "beside the other files");
            const QString folder = alone ? QDir(m_dir.path()).filePath("data") : Copy();
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString station = QDir(folder).filePath("STATION.db");
            QFile::remove(station);
            ASSERT_TRUE(c.make(station));
            const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
            EXPECT_EQ(OpenError(folder).toStdString(),
                      ("The data file " + QDir::toNativeSeparators(station) +
                       " is not a file. The program cannot start. Please notify your IT department.")
                          .toStdString());
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
            QDir(folder).removeRecursively();
        }
    }
}

// A data folder the program may only read, new or holding its database: the start names the
// folder, says it cannot be written and what it needs, and stops before it makes or opens a file.
TEST_F(DataFiles, AFolderTheProgramMayOnlyReadIsNamedWithWhatItNeeds)
{
    const struct
    {
        const char* what;
        std::function<QString()> make;
    } cases[] = {
        {"a new folder",
         [this] {
             const QString folder = QDir(m_dir.path()).filePath("data");
             EXPECT_TRUE(QDir().mkpath(folder));
             return folder;
         }},
        {"a folder with its database", [this] { return Copy(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = c.make();
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QString error;
        {
            const PermissionsHold asAnyUser;
            error = OpenError(folder);
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(error.toStdString(),
                  ("The data folder " + QDir::toNativeSeparators(folder) + " cannot be written (" +
                   QString::fromLocal8Bit(std::strerror(EACCES)) +
                   "). The program keeps its database there: the user who runs the program needs the right to write "
                   "in that folder. The program cannot start. Please notify your IT department.")
                      .toStdString());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
        QDir(folder).removeRecursively();
    }
}

// --- A file from before the record of demo scripts -----------------------------------------------

// PATIENT_DATA put back from a backup made before each file recorded its demo scripts, and a
// demo script the database has not had yet (the last one, its record taken out, stands in for it):
// the start finishes, and the script runs once in every file: the visit it sends home goes home,
// and each file records it. The next start changes nothing.
TEST_F(DemoRestored, AFileFromBeforeTheDemoRecordTakesTheNextDemoScript)
{
    const QString script = "demo/199_disposition_letters.sql";
    suite::OpenEmbeddedDatabase(Folder(), true).reset();
    QString visit;
    {
        auto conn = db::Connection::OpenEmbedded(Folder());
        const OwnStatements own(*conn);
        visit = own.openValue("SELECT IDNum FROM PATIENT_DATA.tbOutPatient WHERE VisitType = 'E' ORDER BY IDNum").toString();
        ASSERT_FALSE(visit.isEmpty());
        own.execute("UPDATE PATIENT_DATA.tbOutPatient SET OPDStatus = 'I' WHERE IDNum = ?", {visit});
        own.execute("DROP TABLE PATIENT_DATA.tbDemoScripts");
        own.execute("DELETE FROM main.tbSchemaScripts WHERE Name = ?", {script});
        for (const QString& schema : db::AttachedDatabases()) {
            if (schema != "PATIENT_DATA")
                own.execute("DELETE FROM " + schema + ".tbDemoScripts WHERE Name = ?", {script});
        }
    }
    EXPECT_EQ(OpenError(Folder(), {}, true).toStdString(), std::string());
    auto conn = db::Connection::OpenEmbedded(Folder());
    const OwnStatements own(*conn);
    EXPECT_EQ(own.openValue("SELECT OPDStatus FROM PATIENT_DATA.tbOutPatient WHERE IDNum = ?", {visit}).toString(), "E");
    for (const QString& schema : db::AttachedDatabases())
        EXPECT_EQ(own.openValue("SELECT COUNT(*) FROM " + schema + ".tbDemoScripts WHERE Name = ?", {script}).toInt(), 1)
            << schema.toStdString();
    // The record made takes what STATION knows, as the record's own script did.
    EXPECT_GT(own.openValue("SELECT COUNT(*) FROM PATIENT_DATA.tbDemoScripts").toInt(), 1);
    const std::string after = SchemaAndRows(*conn);
    conn.reset();
    EXPECT_EQ(OpenError(Folder(), {}, true).toStdString(), std::string());
    EXPECT_EQ(SchemaAndRows(*db::Connection::OpenEmbedded(Folder())), after);
}

// --- Super-journals no journal names ----------------------------------------------------------

namespace {

constexpr char kCommitOpsLine[] = "ER_COMMIT_OPS=";

QStringList SuperJournals(const QString& folder)
{
    return QDir(folder).entryList({"STATION.db-mj*"}, QDir::Files | QDir::Hidden);
}

} // namespace

// The child's side: a save over two files of the database in ER_SAVE_DB, ended at the
// ER_KILL_AT_OP-th write, sync or deletion of its commit (none: it prints how many it had).
TEST(SuperJournalChild, Save)
{
    const QString folder = qEnvironmentVariable("ER_SAVE_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the super-journal tests only";
    sqlitefaults::Install();
    db::Connection::SetEmbeddedDurability(true);
    auto conn = suite::OpenEmbeddedDatabase(folder, false);
    sqlitefaults::ArmKill(qEnvironmentVariableIntValue("ER_KILL_AT_OP"));
    db::TransactionGuard tx(*conn);
    conn->execute("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('ER-1', 'saved')");
    conn->execute("INSERT INTO PATIENT_DATA..tbDemoScripts (Name) VALUES ('saved')");
    tx.Commit();
    std::printf("%s%d\n", kCommitOpsLine, sqlitefaults::Disarm());
}

// A save killed inside its commit over several files can leave the commit's super-journal with no
// journal naming it, or named only by journals SQLite never plays back; nothing reads it again, and
// the next start removes it, at every operation of the commit. The save is then wholly in or
// wholly out.
TEST_F(DataFiles, ASuperJournalThatAKillLeftIsGoneAfterTheNextStart)
{
    const auto save = [](const QString& folder, int killAt, QString* output) {
        auto child = killharness::StartSelf(
            "SuperJournalChild.Save", {{"ER_SAVE_DB", folder}, {"ER_KILL_AT_OP", QString::number(killAt)}});
        EXPECT_TRUE(child->waitForFinished(60000));
        *output = QString::fromLocal8Bit(child->readAll());
        return child->exitCode();
    };
    QString output;
    const QString learn = Copy();
    ASSERT_EQ(save(learn, 0, &output), 0) << output.toStdString();
    const int ops =
        QRegularExpression(QString::fromLatin1(kCommitOpsLine) + "(\\d+)").match(output).captured(1).toInt();
    ASSERT_GT(ops, 0);
    QDir(learn).removeRecursively();

    int strays = 0;
    for (int killAt = 1; killAt <= ops; ++killAt) {
        SCOPED_TRACE(QString("kill at operation %1 of %2").arg(killAt).arg(ops).toStdString());
        const QString folder = Copy();
        ASSERT_EQ(save(folder, killAt, &output), sqlitefaults::kKilledExitCode) << output.toStdString();
        strays += SuperJournals(folder).isEmpty() ? 0 : 1;
        {
            auto conn = suite::OpenEmbeddedDatabase(folder, false);
            const int logs = conn->open("SELECT COUNT(*) FROM STATION..tbStationLogs").Value(0).toInt();
            EXPECT_EQ(conn->open("SELECT COUNT(*) FROM PATIENT_DATA..tbDemoScripts WHERE Name = 'saved'").Value(0).toInt(),
                      logs);
        }
        EXPECT_EQ(SuperJournals(folder).join(", ").toStdString(), std::string());
        QDir(folder).removeRecursively();
    }
    EXPECT_GT(strays, 0);
}

// The start removes only a super-journal that no journal it lists names in a form SQLite plays
// back: one whose listed journal (of a file outside the database, which the start does not touch)
// still names it stays; one named only by a journal whose header was never written (a commit
// stopped before the journal was whole, which SQLite never plays back) goes.
TEST_F(DataFiles, ASuperJournalThatAJournalStillNamesStays)
{
    const QString folder = Copy();
    const QString journal = QDir(folder).filePath("ARCHIVE.db-journal");
    const QString unwritten = QDir(folder).filePath("ORDERS.db-journal");
    const auto superJournal = [&folder](const char* name, const QStringList& journals) {
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& listed : journals)
            file.write(QFile::encodeName(listed) + '\0');
        return path;
    };
    // A journal's end names its super-journal: the name, its length, a checksum, the magic. Its
    // header begins with the magic once the journal is whole; with zeros before.
    const auto naming = [](const QString& path, const QString& superJournalPath, bool whole) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray name = QFile::encodeName(superJournalPath);
        const auto bigEndian = [](quint32 n) {
            QByteArray bytes(4, '\0');
            qToBigEndian(n, bytes.data());
            return bytes;
        };
        const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
        const QByteArray header = whole ? magic + bigEndian(0) : QByteArray(12, '\0');
        file.write(header + QByteArray(500, '\0') + bigEndian(0) + name + bigEndian(quint32(name.size())) +
                   bigEndian(0) + magic);
    };
    const QString named = superJournal("STATION.db-mj1234569AB", {journal});
    superJournal("STATION.db-mj0000009CD", {QDir(folder).filePath("BILLING.db-journal")}); // its journal is gone
    superJournal("STATION.db-mjABCDEF9EF", {journal}); // its journal names another
    const QString namedByUnwritten = superJournal("STATION.db-mj5555559AA", {unwritten});
    naming(journal, named, true);
    naming(unwritten, namedByUnwritten, false);
    suite::OpenEmbeddedDatabase(folder, false).reset();
    EXPECT_EQ(SuperJournals(folder), QStringList{QFileInfo(named).fileName()});
    EXPECT_TRUE(QFileInfo::exists(journal));
    EXPECT_TRUE(QFileInfo::exists(unwritten)); // not the start's to remove
}
