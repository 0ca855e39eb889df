/*
 * Proves that a save is all or nothing by ending child processes in the middle of it and comparing
 * digests of the tables before and after. Run first lets one child finish, to learn the changed
 * tables and the length of the commit, then starts others that each die at a chosen operation;
 * KillAtPoints ends them at named points instead. Parent and child share only the data files,
 * environment variables, the exit code and one printed line. The parent's connection stays open
 * throughout and reads what each child left.
 */
#include "support/KillHarness.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace killharness {

namespace {

constexpr char kOpsLine[] = "ER_COMMIT_OPS=";
constexpr char kHarnessed[] = "ER_KILL_HARNESS";

} // namespace

QMap<QString, QByteArray> TableDigests(db::Connection& conn)
{
    QMap<QString, QByteArray> tables;
    for (const QString& schema : QStringList{QStringLiteral("main")} + db::AttachedDatabases()) {
        const db::Recordset names = conn.open(QStringLiteral("SELECT name FROM ") + schema +
                                              QStringLiteral(".sqlite_master WHERE type = 'table' ORDER BY name"));
        for (const QVariantList& row : names.Rows()) {
            const QString table = schema + u'.' + row.value(0).toString();
            const db::Recordset rows = conn.open(QStringLiteral("SELECT * FROM ") + table);
            QCryptographicHash hash(QCryptographicHash::Sha1);
            for (const QVariantList& r : rows.Rows()) {
                for (const QVariant& v : r) {
                    // The marks keep different rows from hashing alike: null differs from an empty
                    // text, and the cells "ab", "c" differ from "a", "bc" because \x02 ends each
                    // cell and \x03 each row.
                    hash.addData(v.isNull() ? QByteArrayView("\x01null") : QByteArrayView(v.toString().toUtf8()));
                    hash.addData(QByteArrayView("\x02"));
                }
                hash.addData(QByteArrayView("\x03"));
            }
            tables.insert(table, hash.result());
        }
    }
    return tables;
}

QStringList ChangedTables(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList changed;
    for (auto it = after.begin(); it != after.end(); ++it) {
        // A table found only in `after` is compared with an empty digest and so counts as changed.
        if (before.value(it.key()) != it.value())
            changed << it.key();
    }
    return changed;
}

namespace {

void CheckIntegrity(db::Connection& conn)
{
    const db::EmbeddedOnly own; // SQLite's own check of its files
    for (const QString& schema : QStringList{QStringLiteral("main")} + db::AttachedDatabases()) {
        const db::Recordset check = conn.open(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".integrity_check"));
        EXPECT_EQ(check.Value(0).toString(), QStringLiteral("ok")) << schema.toStdString();
    }
}

} // namespace

void PrepareChild()
{
    // Run sets this variable for its children. KillAtPoints passes only the point, so unless
    // `start` adds the variable its children take this early return.
    if (!qEnvironmentVariableIsSet(kHarnessed)) {
        db::Connection::SetEmbeddedDurability(false); // a test's database dies with the test
        return;
    }
    sqlitefaults::Install();
    db::Connection::SetEmbeddedDurability(true);
}

void RunSave(const std::function<void()>& save)
{
    if (!qEnvironmentVariableIsSet(kHarnessed)) {
        save();
        return;
    }
    // Run leaves ER_KILL_AT_OP out for the learning child; it then reads as 0 and nothing is
    // killed.
    sqlitefaults::ArmKill(qEnvironmentVariableIntValue("ER_KILL_AT_OP"));
    save();
    const int ops = sqlitefaults::Disarm();
    // Run searches the child's output for this line. A child killed inside `save` never gets here.
    std::printf("%s%d\n", kOpsLine, ops);
    std::fflush(stdout);
}

std::unique_ptr<QProcess> StartSelf(const QString& testName, const QMap<QString, QString>& env)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    child->setProcessEnvironment(e);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    return child;
}

void ArmPointKill()
{
    const QByteArray point = qgetenv("ER_KILL_AT_POINT");
    // Without a point no probe is set, so the save runs through.
    if (point.isEmpty())
        return;
    // The probe outlives this function and therefore holds its own copy of the point. _exit runs
    // no destructors and no exit handlers, so nothing gets to roll back or close the database.
    db::SetSaveProbe([point](const char* reached) {
        if (point == reached)
            ::_exit(sqlitefaults::kKilledExitCode);
    });
}

std::unique_ptr<db::Connection> OpenChildDatabase(const char* folderVariable)
{
    const QString folder = qEnvironmentVariable(folderVariable);
    if (folder.isEmpty())
        return nullptr;
    // The order matters: durability and the fault layer are chosen before the files are opened,
    // and the point is armed only afterwards, so that opening the database cannot set it off. The
    // shared connection is a plain pointer; the caller's unique_ptr must outlive its use.
    PrepareChild();
    std::unique_ptr<db::Connection> conn = suite::OpenEmbeddedDatabase(folder, false);
    foundation::SetSharedConnection(conn.get());
    ArmPointKill();
    return conn;
}

void KillAtPoints(db::Connection& conn,
                  const QStringList& points,
                  const StartChild& start,
                  const std::function<void(const QString& point)>& check)
{
    for (const QString& point : points) {
        SCOPED_TRACE(point.toStdString());
        std::unique_ptr<QProcess> child = start({{QStringLiteral("ER_KILL_AT_POINT"), point}});
        EXPECT_TRUE(child->waitForFinished(120000));
        // A child that finished its save without reaching the point exits with another code and
        // fails here.
        EXPECT_EQ(child->exitCode(), sqlitefaults::kKilledExitCode) << child->readAll().toStdString();
        CheckIntegrity(conn);
        if (check)
            check(point);
    }
}

int Trials(int normal)
{
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("ER_KILL_TRIALS", &ok);
    // Zero, a negative number or text that is no number falls back to `normal`.
    return ok && set > 0 ? set : normal;
}

int ShortOrLongTrials(int normal)
{
    // Only whether ER_LONG_RUNS is set counts, not its value; Trials still lets ER_KILL_TRIALS
    // win.
    return Trials(qEnvironmentVariableIsSet("ER_LONG_RUNS") ? 200 : normal);
}

Outcome Run(db::Connection& conn, int trials, const StartChild& start, const std::function<QString()>& check)
{
    Outcome outcome;
    // The whole save: what it changes and how many operations its commit has.
    QMap<QString, QByteArray> before = TableDigests(conn);
    const auto child = [&start](int killAt) {
        QMap<QString, QString> env{{QString::fromLatin1(kHarnessed), QStringLiteral("1")}};
        if (killAt > 0)
            env.insert(QStringLiteral("ER_KILL_AT_OP"), QString::number(killAt));
        return start(env);
    };
    std::unique_ptr<QProcess> learn = child(0);
    EXPECT_TRUE(learn->waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(learn->readAll());
    EXPECT_EQ(learn->exitCode(), 0) << output.toStdString();
    const QRegularExpressionMatch ops =
        QRegularExpression(QString::fromLatin1(kOpsLine) + QStringLiteral("(\\d+)")).match(output);
    EXPECT_TRUE(ops.hasMatch()) << output.toStdString();
    const int commitOps = ops.captured(1).toInt();
    EXPECT_GT(commitOps, 0);
    QMap<QString, QByteArray> after = TableDigests(conn);
    const QStringList whole = ChangedTables(before, after);
    EXPECT_FALSE(whole.isEmpty());
    // Without operations there is nothing to spread the kills over, and the trial loop would
    // divide by zero.
    if (commitOps <= 0 || whole.isEmpty())
        return outcome;
    // The learning child's save stays in the files, so the trials start from its result.
    before = after;
    for (int trial = 0; trial < trials; ++trial) {
        // Spread over the commit, first operation to last, every one of them in a long run.
        const int killAt = 1 + int((qint64(trial) * commitOps / trials + trial / commitOps) % commitOps);
        SCOPED_TRACE(QStringLiteral("kill at operation %1 of %2").arg(killAt).arg(commitOps).toStdString());
        std::unique_ptr<QProcess> killed = child(killAt);
        EXPECT_TRUE(killed->waitForFinished(120000));
        const int code = killed->exitCode();
        if (code == sqlitefaults::kKilledExitCode)
            ++outcome.kills;
        else if (code == 0)
            ++outcome.whole;
        else
            ADD_FAILURE() << "child failed: " << killed->readAll().toStdString();
        after = TableDigests(conn);
        const QStringList changed = ChangedTables(before, after);
        // All or nothing across the files. A file commits whole on its own, but a table the save
        // writes with the value it already holds (a flag cleared by an earlier trial) shows no
        // change: the files changed are compared, and no table outside the save may change.
        const auto files = [](const QStringList& tables) {
            QSet<QString> names;
            // Keeps the part before the first dot, the schema, which stands for one file.
            for (const QString& t : tables)
                names.insert(t.section(u'.', 0, 0));
            return names;
        };
        const bool inSave = std::all_of(changed.begin(), changed.end(), [&whole](const QString& t) {
            return whole.contains(t);
        });
        // When a whole save changes tables in two files, a change in only one of them is a torn
        // save, as is a change to a table the whole save left alone.
        EXPECT_TRUE(changed.isEmpty() || (inSave && files(changed) == files(whole)))
            << "torn save; changed: " << changed.join(u',').toStdString()
            << "; a whole save changes: " << whole.join(u',').toStdString();
        CheckIntegrity(conn);
        if (check) {
            const QString fault = check();
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
        // A child may have finished its save, so each trial is compared with the state the last
        // one left.
        before = after;
        // Stops at the first failure, so that later trials do not build on a database already
        // found wrong.
        if (::testing::Test::HasFailure())
            break;
    }
    return outcome;
}

} // namespace killharness
