#include "suite/db/EmbeddedDatabase.h"

#include "db/DbError.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(EmbeddedDatabase, SchemaAppliesOnceAndTextComparesAsOnTheServer)
{
    TestDb db;
    EXPECT_NO_THROW(suite::ApplySchema(db.Conn())); // a second run applies nothing
    db.Exec("insert into STATION..tbStationLogs (Idnum, Remarks) values (?, ?)", {"ER-1", "x"});
    EXPECT_EQ(db.Conn().open("select * from STATION..tbStationLogs where Idnum = ?", {"er-1  "}).RecordCount(), 1);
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
    static QString OpenError(const QString& folder, const QString& record = {})
    {
        try {
            suite::OpenEmbeddedDatabase(folder, false, record).reset();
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
