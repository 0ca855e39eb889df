/*
 * Checks the optional text log, one file per server day in the "temp" folder under the program
 * folder. With the switch off, a call does nothing at all. With it on, the server date is read
 * first and gives both the file name and the time stamp, then the line is appended. Failures are
 * raised to the caller without a box, as DbError for the date and as a runtime error naming the
 * file for the disk.
 */
#include "foundation/TextLog.h"

#include "db/DbError.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

using foundation::WriteTextLog;

namespace {

class TextLogTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Back to the defaults for whatever runs next in this process.
        foundation::SetSharedConnection(&db.Conn());
        // The parameters are cached, so emptying the table is not enough; the reload is what turns
        // the log off again.
        db.Exec("DELETE FROM STATION..tbNurseSetup");
        foundation::Parameters().LoadParameters();
    }

    void SwitchLogOn()
    {
        db.Exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('ERActivateWriteToLog', '1', '1')");
        foundation::Parameters().LoadParameters();
        // Confirms that the switch took effect; otherwise a test could go on with a log that is
        // off.
        ASSERT_TRUE(foundation::Parameters().ActivateWriteToLog());
    }

    QString TempFolder() const { return QDir(foundation::ProgramFolder()).filePath("temp"); }

    QByteArray ReadLog(const QString& name) const
    {
        QFile f(QDir(TempFolder()).filePath(name));
        // The marker tells a file that cannot be opened from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The message of the file error WriteTextLog raises ("" when it raises none).
    static std::string FileError(const QString& text)
    {
        try {
            // DbError is caught first, so a failed date read cannot pass for the file error a test
            // expects.
            WriteTextLog(text);
        } catch (const db::DbError& e) {
            return std::string("unexpected DbError: ") + e.what();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

    TestDb db;
    ScriptedMsgBox box;
};

} // namespace

TEST_F(TextLogTest, OffTouchesNeitherServerNorDisk)
{
    // No row was inserted, so this load leaves the log switched off.
    foundation::Parameters().LoadParameters();
    db.Disconnect(); // any query would now raise
    EXPECT_NO_THROW(WriteTextLog("Clicked Save;"));
    EXPECT_FALSE(QFileInfo::exists(TempFolder()));
}

TEST_F(TextLogTest, OnCreatesTheFolderAndAppendsLinesToTheDaysFile)
{
    SwitchLogOn();
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(9, 5, 0)));
    WriteTextLog("Clicked Save;");
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(21, 15, 30)));
    WriteTextLog("Saved;");

    // The second line follows the first in the same file, each ended by CR LF. Hours are on a
    // 12-hour clock: 21:15:30 reads 09:15:30 PM.
    EXPECT_EQ(ReadLog("ERLogs 07.11.2024.txt"),
              "Clicked Save;(07/11/2024 09:05:00 AM)\r\nSaved;(07/11/2024 09:15:30 PM)\r\n");
    // Writing also refreshes the shared server date, here to the time of the second line.
    EXPECT_EQ(foundation::G().ServerDateTime, QDateTime(QDate(2024, 7, 11), QTime(21, 15, 30)));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(TextLogTest, ServerMidnightStartsANewFile)
{
    SwitchLogOn();
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(23, 59, 59)));
    WriteTextLog("Before;");
    // Only two seconds later, but a new date: the name changes to 07.12.2024, and the hour 0 is
    // written as 12 AM.
    db::SetFixedClock(QDateTime(QDate(2024, 7, 12), QTime(0, 0, 1)));
    WriteTextLog("After;");

    EXPECT_EQ(ReadLog("ERLogs 07.11.2024.txt"), "Before;(07/11/2024 11:59:59 PM)\r\n");
    EXPECT_EQ(ReadLog("ERLogs 07.12.2024.txt"), "After;(07/12/2024 12:00:01 AM)\r\n");
}

TEST_F(TextLogTest, FailuresReachTheCaller)
{
    SwitchLogOn();
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(9, 5, 0)));

    // "temp" is a file: the folder cannot be made, so the log file cannot be opened.
    {
        // The inner block closes the file, so an ordinary file named "temp" is on disk before the
        // log is written.
        QFile blocker(TempFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_THAT(FileError("Clicked Save;"), ::testing::HasSubstr("ERLogs 07.11.2024.txt"));
    // Clears the first obstacle so that the folder can be made for the next one.
    ASSERT_TRUE(QFile::remove(TempFolder()));

    // The day's file name is taken by a folder: the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(QDir(TempFolder()).filePath("ERLogs 07.11.2024.txt")));
    EXPECT_THAT(FileError("Clicked Save;"), ::testing::HasSubstr("ERLogs 07.11.2024.txt"));

    // The server date cannot be read.
    db.Disconnect();
    // The type matters: the date is read before any file is touched, so this is a database error
    // although the log file is still blocked.
    EXPECT_THROW(WriteTextLog("Clicked Save;"), db::DbError);
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(TextLogTest, AFullDiskGivesTheSystemsReason)
{
    SwitchLogOn();
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(9, 5, 0)));
    // Made by hand, because the link standing in for the day's file needs a folder to live in.
    ASSERT_TRUE(QDir().mkpath(TempFolder()));
    // Every write to this device fails as on a full disk.
    ASSERT_TRUE(QFile::link("/dev/full", QDir(TempFolder()).filePath("ERLogs 07.11.2024.txt")));
    const std::string error = FileError("Clicked Save;");
    EXPECT_THAT(error, ::testing::HasSubstr("ERLogs 07.11.2024.txt"));
    // The reason must be the system's own text for a full disk, so the error code has to survive
    // until the message is built.
    EXPECT_THAT(error, ::testing::HasSubstr(std::strerror(ENOSPC)));
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("Unknown error")));
}

TEST_F(TextLogTest, ALineCutShortIsTakenBackWhole)
{
    SwitchLogOn();
    db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(9, 5, 0)));
    WriteTextLog("Clicked Save;");
    const QByteArray before = ReadLog("ERLogs 07.11.2024.txt");

    // The disk fills ten bytes into the next line: the process may not grow a file further.
    rlimit saved = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the size limit. Ignored, the
    // write fails with EFBIG instead, which the helper can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The first line is 39 bytes, so the file may grow to 49 and the next line breaks off part
    // way. Only the soft limit is lowered, which lets the process raise it again afterwards.
    limited.rlim_cur = rlim_t(before.size() + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string error = FileError("Saved the patient's visit;");
    // Restored before any expectation runs, since the limit applies to every file this process
    // writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_THAT(error, ::testing::HasSubstr(std::strerror(EFBIG)));
    EXPECT_EQ(ReadLog("ERLogs 07.11.2024.txt"), before); // no torn line
    WriteTextLog("Saved;");
    // The next line starts right where the last whole one ended, so the log stays usable after the
    // failure.
    EXPECT_EQ(ReadLog("ERLogs 07.11.2024.txt"), before + "Saved;(07/11/2024 09:05:00 AM)\r\n");
}
