// The program started on a data file put back from a backup made before the patient list's names
// had their index: the list shows the ER's patients, whichever file came back.
#include "DemoShift.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "shell/ctrToolBar01.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CurrentUser.h"
#include "ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

struct RestoredFile
{
    const char* name;
    const char* database; // the file put back from the backup
};

class RestoredFiles : public shelltest::DemoShift, public ::testing::WithParamInterface<RestoredFile>
{
protected:
    // The files of `from` copied into the folder `to`, made when missing.
    static void CopyFiles(const QString& from, const QString& to)
    {
        ASSERT_TRUE(QDir().mkpath(to));
        for (const QString& file : QDir(from).entryList({QStringLiteral("*.db")}, QDir::Files)) {
            QFile::remove(QDir(to).filePath(file));
            ASSERT_TRUE(QFile::copy(QDir(from).filePath(file), QDir(to).filePath(file))) << file.toStdString();
        }
    }

    // The demo's files as a database made before the names' index had them: no index, and no
    // record of the script that makes it.
    static void MakeOlder(const QString& folder)
    {
        auto conn = db::Connection::OpenEmbedded(folder);
        const OwnStatements own(*conn);
        own.execute(QStringLiteral("DROP INDEX PATIENT_DATA.ix_tbMaster_ListName"));
        ASSERT_EQ(own.execute(QStringLiteral("DELETE FROM main.tbSchemaScripts WHERE Name = ?"),
                              {QStringLiteral("schema/189_patient_list_names.sql")}),
                  1);
    }
};

TEST_P(RestoredFiles, TheProgramStartsAndTheListShowsThePatientsTheToolbarCounts)
{
    // The program's data folder beside it, as a first start makes it; a backup of it made before
    // the index; one file of the backup put back.
    const QString data = QDir(db.Folder()).filePath(QStringLiteral("data"));
    const QString backup = QDir(db.Folder()).filePath(QStringLiteral("backup"));
    CopyFiles(db.Folder(), data);
    CopyFiles(db.Folder(), backup);
    MakeOlder(backup);
    const QString file = QString::fromLatin1(GetParam().database) + QStringLiteral(".db");
    ASSERT_TRUE(QFile::remove(QDir(data).filePath(file)));
    ASSERT_TRUE(QFile::copy(QDir(backup).filePath(file), QDir(data).filePath(file)));

    // The suite's current user opens the data folder itself, as the program's start does.
    const QString program = db.Folder();
    components::RegisterSibling(QStringLiteral("Pyrrhane.clsCurrentuser"),
                                [program] { return std::make_unique<suite::CurrentUser>(program); });
    shell::mdiERMenu window;
    Start(window);
    ASSERT_NE(&foundation::Db(), &db.Conn()); // the restored files, not the test's own
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();

    const int listed = ListedPatients(window);
    EXPECT_GT(listed, 0);
    EXPECT_EQ(window.ToolbarControl().findChild<QLabel*>(QStringLiteral("lblCS_1"))->text(), QString::number(listed));
    const OwnStatements own(foundation::Db());
    EXPECT_EQ(own.openValue(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.sqlite_master WHERE name = ?"),
                            {QStringLiteral("ix_tbMaster_ListName")})
                  .toInt(),
              1);
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Backups,
                         RestoredFiles,
                         ::testing::Values(RestoredFile{"PatientDataWithoutTheIndex", "PATIENT_DATA"},
                                           RestoredFile{"StationAlone", "STATION"}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
