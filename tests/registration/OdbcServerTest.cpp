// The ODBC path as a SQL Server meets it: statements on forward-only cursors, the visit and ER
// numbers drawn without the driver's output binding, results read past the row counts before
// them. The trace tests watch the calls reach the SQLite ODBC driver; the server tests run only
// against the SQL Server named by ER_SQLSERVER.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/ServerDialect.h"
#include "db/StatementObserver.h"
#include "registration/VisitNumbers.h"
#include "support/Unrecorded.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const char* const kTraceDatabase = "ER_ODBC_TRACE_DATABASE";
const char* const kSentStatements = "ER_ODBC_SENT_STATEMENTS";

// The section of the machine's odbcinst.ini that names the SQLite ODBC driver, "" when none does.
QString SqliteDriverSection()
{
    QFile ini(
        QDir(qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"))).filePath(QStringLiteral("odbcinst.ini")));
    if (!ini.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(ini.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("[SQLite3]"));
    if (start < 0)
        return {};
    const qsizetype next = text.indexOf(QStringLiteral("\n["), start);
    return text.mid(start, next < 0 ? -1 : next - start + 1);
}

// One call of the trace: the function's file name ("SQLSetStmtAttr.c") and its entry's lines.
struct TracedCall
{
    QString function;
    QMap<QString, QString> entry; // "Attribute" -> "SQL_ATTR_CURSOR_TYPE", ...
};

QList<TracedCall> ReadTrace(const QString& text)
{
    static const QRegularExpression header(QStringLiteral(R"(^\[ODBC\]\[[^\]]*\]\[[^\]]*\]\[([^\]]+)\]\[)"));
    static const QRegularExpression field(QStringLiteral(R"(^\s+([A-Za-z ]+?)\s+=\s+(.*)$)"));
    QList<TracedCall> calls;
    bool inEntry = false;
    for (const QString& line : text.split(u'\n')) {
        if (const QRegularExpressionMatch m = header.match(line); m.hasMatch()) {
            calls.push_back({m.captured(1), {}});
            inEntry = false;
        } else if (line.trimmed() == u"Entry:") {
            inEntry = true;
        } else if (line.trimmed().startsWith(u"Exit:")) {
            inEntry = false;
        } else if (const QRegularExpressionMatch f = field.match(line); inEntry && f.hasMatch() && !calls.isEmpty()) {
            calls.back().entry.insert(f.captured(1), f.captured(2).trimmed());
        }
    }
    return calls;
}

} // namespace

// Run by the test below in a process of its own, under the trace it set up: an open, a procedure
// call and the visit-number draw. The last two fail on SQLite after the driver has seen them.
// Each statement handed to the driver is written whole, one JSON text each, to the file named
// by kSentStatements: the trace shows a long one's first 128 characters only.
TEST(OdbcTrace, ChildRunsTheCalls)
{
    const QString file = qEnvironmentVariable(kTraceDatabase);
    if (file.isEmpty())
        GTEST_SKIP() << "run by OdbcTrace.StatementsAreForwardOnlyAndNoOutputTextIsBoundShort";
    QJsonArray sent;
    db::SetStatementObserver([&](const QString& sql, const QVariantList&) { sent.append(sql); });
    const auto record = qScopeGuard([&] {
        db::SetStatementObserver(nullptr);
        QFile out(qEnvironmentVariable(kSentStatements));
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(sent).toJson()) < 0)
            ADD_FAILURE() << "cannot write " << out.fileName().toStdString();
    });
    auto conn = db::Connection::OpenOdbc(QStringLiteral("DRIVER={SQLite3};Database=") + file, true);
    {
        const Unrecorded ownTable;
        {
            const db::EmbeddedOnly own; // the test's own table, on SQLite's driver
            conn->execute(QStringLiteral("CREATE TABLE t (A TEXT)"));
        }
        EXPECT_TRUE(conn->open(QStringLiteral("SELECT A FROM t WHERE A = ?"), {QStringLiteral("x")}).IsEmpty());
    }
    {
        const Unrecorded noCallOfTheProgram;
        EXPECT_THROW(conn->callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateMaster"), {QStringLiteral("x")}),
                     db::DbError);
    }
    db::TransactionGuard tx(*conn);
    EXPECT_THROW(registration::GetNewIDNum(*conn), db::DbError);
}

namespace {

// What OdbcTrace.ChildRunsTheCalls left: the driver manager's trace, and the statements it
// handed the driver, whole.
struct ChildRun
{
    QString trace;
    QStringList sent;
};

// The run of OdbcTrace.ChildRunsTheCalls, once, in a process of its own through the SQLite ODBC
// driver; an empty trace, with the reason added as a failure, when it could not be made.
const ChildRun& RunOfTheChild()
{
    static const ChildRun run = []() -> ChildRun {
        const QString driver = SqliteDriverSection();
        if (driver.isEmpty()) {
            ADD_FAILURE() << "SQLite ODBC driver (installed by scripts/install-deps) not in odbcinst.ini";
            return {};
        }
        static QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("trace.log"));
        QFile ini(QDir(dir.path()).filePath(QStringLiteral("odbcinst.ini")));
        if (!ini.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << ini.fileName().toStdString();
            return {};
        }
        ini.write((QStringLiteral("[ODBC]\nTrace=Yes\nTraceFile=") + file + QStringLiteral("\n\n") + driver).toUtf8());
        ini.close();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ODBCSYSINI"), dir.path());
        env.insert(QString::fromLatin1(kTraceDatabase), QDir(dir.path()).filePath(QStringLiteral("t.db")));
        const QString sentFile = QDir(dir.path()).filePath(QStringLiteral("sent.json"));
        env.insert(QString::fromLatin1(kSentStatements), sentFile);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=OdbcTrace.ChildRunsTheCalls")});
        if (!child.waitForFinished(60000)) {
            ADD_FAILURE() << "the traced child did not finish";
            return {};
        }
        const QString output = QString::fromUtf8(child.readAll());
        if (child.exitCode() != 0 || !output.contains(QStringLiteral("[       OK ] OdbcTrace.ChildRunsTheCalls"))) {
            ADD_FAILURE() << output.toStdString();
            return {};
        }
        QFile log(file);
        QFile sent(sentFile);
        if (!log.open(QIODevice::ReadOnly) || !sent.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no trace written";
            return {};
        }
        ChildRun done{QString::fromUtf8(log.readAll()), {}};
        for (const QJsonValue& sql : QJsonDocument::fromJson(sent.readAll()).array())
            done.sent << sql.toString();
        return done;
    }();
    return run;
}

QString TraceOfTheChild()
{
    return RunOfTheChild().trace;
}

// A statement as the trace shows it: unixODBC writes the first 128 characters of a longer one.
struct TracedStatement
{
    QString text;
    int length = 0; // of the whole statement
    bool cut = false;
};

QList<TracedStatement> TracedStatements(const QString& trace)
{
    static const QRegularExpression sql(QStringLiteral(R"(\n\s+SQL = \[(.*?)\]\[length = (\d+))"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QList<TracedStatement> statements;
    for (const QRegularExpressionMatch& m : sql.globalMatch(trace)) {
        TracedStatement s{m.captured(1), m.captured(2).toInt(), false};
        if (s.text.endsWith(QStringLiteral("...")) && s.text.size() - 3 < m.captured(2).toInt()) {
            s.text.chop(3);
            s.cut = true;
        }
        statements << s;
    }
    return statements;
}

} // namespace

TEST(OdbcTrace, StatementsAreForwardOnlyAndNoOutputTextIsBoundShort)
{
    const QString text = TraceOfTheChild();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("sp_ER_UpdateMaster"))) << "the call did not reach the driver";
    EXPECT_TRUE(text.contains(QStringLiteral("ER_NewIDNum"))) << "the draw did not reach the driver";
    int cursors = 0;
    for (const TracedCall& call : ReadTrace(text)) {
        if ((call.function == u"SQLSetStmtAttr.c" || call.function == u"SQLSetStmtAttrW.c") &&
            call.entry.value(QStringLiteral("Attribute")) == u"SQL_ATTR_CURSOR_TYPE") {
            ++cursors;
            // The value is traced as a pointer: "(nil)" for 0 (forward-only), "0x3" for a static cursor.
            const QString value = call.entry.value(QStringLiteral("Value"));
            EXPECT_TRUE(value == u"(nil)" || (value.toULongLong(nullptr, 0) == 0 && value.startsWith(u"0")))
                << "cursor type " << value.toStdString() << ", not forward-only";
        }
        if (call.function == u"SQLBindParameter.c") {
            // 2 input and output, 4 output; a text's buffer holds its 10 characters and the end.
            const int kind = call.entry.value(QStringLiteral("Param Type")).section(u' ', 0, 0).toInt();
            const QString cType = call.entry.value(QStringLiteral("C Type"));
            if ((kind == 2 || kind == 4) && cType.contains(QStringLiteral("CHAR"))) {
                const int unit = cType.contains(QStringLiteral("WCHAR")) ? 2 : 1;
                EXPECT_GE(call.entry.value(QStringLiteral("Value Max")).toInt(), 11 * unit)
                    << "an output text bound with a buffer below its size";
            }
        }
    }
    EXPECT_GE(cursors, 3) << "the statements were not traced";
}

// The program's one connection keeps a session setting (NOCOUNT, XACT_ABORT, ...) past the batch
// that set it: a NOCOUNT left on makes every later update count -1 rows, and the saves that
// update, else insert, would insert nothing. Every batch the driver was handed turns back what it
// set, read whole: the trace shows a long one's first characters, the child's record all of it.
TEST(OdbcTrace, NoBatchLeavesASessionSettingChanged)
{
    const ChildRun& run = RunOfTheChild();
    ASSERT_FALSE(run.trace.isEmpty());
    const QList<TracedStatement> traced = TracedStatements(run.trace);
    ASSERT_GE(run.sent.size(), 4);
    bool draw = false;
    for (const QString& sent : run.sent) {
        // The record is what the driver got: the trace shows the same statement, or its start
        // and its whole length (Qt hands the driver the text's closing zero too).
        EXPECT_TRUE(std::any_of(traced.begin(), traced.end(), [&](const TracedStatement& s) {
            return s.cut ? sent.startsWith(s.text) && (s.length == sent.size() || s.length == sent.size() + 1)
                         : sent == s.text;
        })) << "not in the driver's trace: " << sent.toStdString();
        draw = draw || sent.contains(QStringLiteral("ER_NewIDNum"));
        const QStringList left = db::SessionSettingsLeftChanged(sent);
        EXPECT_TRUE(left.isEmpty()) << "leaves " << left.join(QStringLiteral(", ")).toStdString()
                                    << " changed on the session: " << sent.toStdString();
    }
    EXPECT_TRUE(draw) << "the number draw was not handed to the driver";
}

// Against a SQL Server, in a scratch database of its own: set ER_SQLSERVER to an ODBC connection
// string of a login that may create and drop databases.
class OdbcServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString connection = qEnvironmentVariable("ER_SQLSERVER");
        if (connection.isEmpty())
            GTEST_SKIP() << "ER_SQLSERVER holds no ODBC connection string of a SQL Server";
        // The test's own scratch database, made and dropped around the program's statements: the
        // gate passes it over as it does the embedded database's own.
        const db::EmbeddedOnly own;
        server = db::Connection::OpenOdbc(connection);
        scratch = QStringLiteral("ER_TEST_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        server->execute(QStringLiteral("CREATE DATABASE ") + scratch);
        // The first DATABASE of a connection string is the one taken.
        conn = db::Connection::OpenOdbc(QStringLiteral("DATABASE=") + scratch + u';' + connection);
        conn->execute(QStringLiteral("CREATE TABLE tbCounter (Next int NOT NULL)"));
        conn->execute(QStringLiteral("INSERT INTO tbCounter (Next) VALUES (41)"));
        // A row count goes out before the output value is set.
        conn->execute(QStringLiteral("CREATE PROCEDURE ER_TestNewNum @Num varchar(10) OUTPUT AS "
                                     "UPDATE tbCounter SET Next = Next + 1; "
                                     "SELECT @Num = CAST(Next AS varchar(10)) FROM tbCounter"));
        // Two statements, the second returns rows.
        conn->execute(QStringLiteral("CREATE PROCEDURE ER_TestTwoResults AS "
                                     "UPDATE tbCounter SET Next = Next; SELECT Next FROM tbCounter"));
    }
    void TearDown() override
    {
        conn.reset();
        if (!server)
            return;
        const db::EmbeddedOnly own; // the test's own scratch database
        try {
            server->execute(QStringLiteral("ALTER DATABASE ") + scratch +
                            QStringLiteral(" SET SINGLE_USER WITH ROLLBACK IMMEDIATE"));
            server->execute(QStringLiteral("DROP DATABASE ") + scratch);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << "scratch database " << scratch.toStdString() << " left: " << e.Description().toStdString();
        }
    }

    std::unique_ptr<db::Connection> server; // in the login's own database
    std::unique_ptr<db::Connection> conn;   // in the scratch database
    QString scratch;
};

TEST_F(OdbcServer, NumbersAreDrawnPastTheProcedureRowCountInsideTheTransaction)
{
    const QString proc = scratch + QStringLiteral("..ER_TestNewNum");
    {
        db::TransactionGuard tx(*conn);
        EXPECT_EQ(registration::DrawNumber(*conn, proc, QStringLiteral("@Num")), QStringLiteral("42"));
        EXPECT_EQ(registration::DrawNumber(*conn, proc, QStringLiteral("@Num")), QStringLiteral("43"));
    } // rolled back
    db::TransactionGuard tx(*conn);
    EXPECT_EQ(registration::DrawNumber(*conn, proc, QStringLiteral("@Num")), QStringLiteral("42"));
    tx.Commit();
}

// NOCOUNT set by the draw's batch lasts for the session unless the batch turns it off: the saves
// that update, else insert, read the update's count on the same connection.
TEST_F(OdbcServer, AnUpdateAfterADrawCountsItsRow)
{
    const QString proc = scratch + QStringLiteral("..ER_TestNewNum");
    {
        db::TransactionGuard tx(*conn);
        EXPECT_EQ(registration::DrawNumber(*conn, proc, QStringLiteral("@Num")), QStringLiteral("42"));
        EXPECT_EQ(conn->execute(QStringLiteral("UPDATE tbCounter SET Next = Next WHERE Next = ?"), {42}), 1);
        tx.Commit();
    }
    EXPECT_EQ(conn->execute(QStringLiteral("UPDATE tbCounter SET Next = Next")), 1);
    // A draw whose procedure ends the batch with an error (a conversion fails) gives the setting
    // back too.
    conn->execute(QStringLiteral("CREATE PROCEDURE ER_TestFailingNum @Num varchar(10) OUTPUT AS "
                                 "UPDATE tbCounter SET Next = Next + 1; "
                                 "SELECT @Num = CAST(CAST('X' AS int) AS varchar(10))"));
    {
        db::TransactionGuard tx(*conn);
        EXPECT_THROW(registration::DrawNumber(*conn, scratch + QStringLiteral("..ER_TestFailingNum"),
                                              QStringLiteral("@Num")),
                     db::DbError);
    }
    EXPECT_EQ(conn->execute(QStringLiteral("UPDATE tbCounter SET Next = Next")), 1);
}

TEST_F(OdbcServer, AProcedureCallReadsTheRowsAfterARowCount)
{
    const db::Recordset rs = conn->callProc(scratch + QStringLiteral("..ER_TestTwoResults"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Integer(QStringLiteral("Next")), 41);
}
