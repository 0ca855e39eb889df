// Every statement the program and the report files send must read on SQL Server: the embedded
// database reads SQLite, so a word of SQLite's own dialect, or any form outside the grammar of the
// T-SQL the program writes, passes every other test. Nor may one leave a session setting changed
// for the statements after it on the shared connection. The scan reads the statements where they
// are written: the string literals of the sources (adjacent ones joined, as the compiler joins
// them, each read from the clause it starts in) and the statements of the report files.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ServerDialect.h"
#include "db/ProcedureCatalogue.h"
#include "db/Savepoint.h"
#include "db/SqlTokens.h"
#include "support/ProgramStatements.h"
#include "support/Unrecorded.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct Allowed
{
    const char* file;      // relative to the source tree
    const char* statement; // the literal, as written (blanks run together)
    const char* reason;
};

// Texts that are meant for the embedded database alone, that name the words themselves, or that
// are no statements (a caption or message whose key words read as a statement is named here,
// one line each).
const Allowed kAllowed[] = {
    {"src/platform/db/SqliteConnection.cpp", "ATTACH DATABASE ? AS ", "the embedded back end attaches the hospital's database files"},
    {"src/platform/db/SqliteConnection.cpp", "PRAGMA foreign_keys=ON", "the embedded back end sets up its own SQLite files"},
    {"src/platform/db/SqliteConnection.cpp", "PRAGMA ", "the embedded back end sets up its own SQLite files"},
    {"src/platform/db/Connection.cpp", "BEGIN IMMEDIATE", "the embedded back end's own transaction"},
    {"src/platform/db/SqliteConnection.cpp", "BEGIN IMMEDIATE", "the embedded back end asks which file another program holds"},
    {"src/platform/db/SqliteConnection.cpp", "BEGIN EXCLUSIVE", "the embedded back end asks which file another program holds"},
    {"src/platform/db/Savepoint.h", "SAVEPOINT ", "the embedded back end's own savepoint"},
    {"src/platform/db/Savepoint.h", "RELEASE SAVEPOINT ", "the embedded back end's own savepoint"},
    {"src/platform/db/Savepoint.h", "ROLLBACK TO SAVEPOINT ", "the embedded back end's own savepoint"},
    {"src/platform/db/Dialect.cpp", " LIMIT ", "the rewriter writes SQLite's form of TOP"},
    {"src/platform/db/ServerDialect.h", db::kSqliteWords, "the list of SQLite's words"},
    {"src/platform/db/ServerDialect.h", db::kSqlitePairs, "the list of SQLite's pairs of words"},
    {"src/platform/db/ServerDialect.h", db::kConditionTests, "the words that make a condition of a value"},
    {"src/platform/db/ServerDialect.h", db::kNoFunctionBefore, "the words before a parenthesis of no function"},
    {"src/platform/db/ServerDialect.cpp", "OFFSET", "the rule's own word"},
    {"src/platform/db/ServerDialect.cpp", "TOP ?", "the rule's own words"},
    {"src/foundation/ProfileGrids.cpp", " in the ORDER LIST is included in this Profile(", "a message to the nurse"},
    {"src/platform/reports/ReportDefinition.cpp", "ATTACH", "ChangesData: the words a report's statement may not hold"},
    {"src/platform/reports/ReportDefinition.cpp", "PRAGMA", "ChangesData: the words a report's statement may not hold"},
    {"src/platform/db/Dialect.cpp", "ISNULL", "the rewriter's own word"},
    {"src/platform/db/ServerDialect.cpp", "ISNULL", "the rule's own word"},
    {"src/platform/db/ServerDialect.cpp", "NATURAL JOIN", "the rule's own words"},
    {"src/platform/db/ServerDialect.h", db::kOperandEndingWords, "the key words after which NOT NULL is no postfix test"},
    {"src/platform/db/TsqlGrammar.cpp", "ISNULL", "the grammar's own function"},
    {"src/platform/db/SqliteConnection.cpp", "BEGIN; SELECT COUNT(*) FROM sqlite_master",
     "the embedded back end asks which file another program holds"},
    // The key words the rules look for, and their messages and patterns.
    {"src/platform/db/QueryGrouping.cpp",
     "UNION EXCEPT INTERSECT SELECT INSERT UPDATE DELETE EXEC EXECUTE DECLARE SET IF BEGIN END RETURN WHILE PRINT",
     "the words that end a query"},
    {"src/platform/db/ServerDialect.cpp",
     "GROUP ORDER HAVING UNION EXCEPT INTERSECT WHERE JOIN INNER LEFT RIGHT FULL CROSS OUTER SELECT INSERT UPDATE "
     "DELETE SET EXEC EXECUTE BEGIN END RETURN DECLARE IF ELSE WHILE OPTION FOR THEN WHEN FROM INTO VALUES",
     "the words that end a condition"},
    {"src/platform/db/ServerDialect.cpp", "FROM INTO WHERE GROUP ORDER HAVING UNION EXCEPT INTERSECT FOR OPTION",
     "the words that end a select list"},
    {"src/platform/db/ServerDialect.cpp", "SELECT INSERT UPDATE DELETE SET DECLARE IF WHILE BEGIN RETURN",
     "the words that start a statement"},
    {"src/platform/db/Dialect.cpp", "SELECT TOP needs a whole number on the embedded database.", "an error's text"},
    {"src/platform/db/Dialect.cpp", "SELECT TOP ... PERCENT cannot be run on the embedded database.", "an error's text"},
    {"src/platform/db/Dialect.cpp", "SELECT TOP ... WITH TIES cannot be run on the embedded database.", "an error's text"},
    {"src/platform/db/Dialect.cpp", "SELECT TOP in a UNION cannot be run on the embedded database.", "an error's text"},
    {"src/platform/db/Dialect.cpp", R"(^\s*\[?(\w+)\]?\s*\.\s*(?:\[?dbo\]?)?\s*\.\s*\[?(\w+)\]?\s*$)", "a pattern"},
    {"src/platform/db/SqliteConnection.cpp", "^\\s*(SELECT|WITH)\\b", "a pattern"},
    {"src/registration/CardReader.cpp", "^(?:com)?(\\d{1,3})$", "a pattern"},
    // Captions, messages and log remarks that read as statements by their key words.
    {"src/charges/AssessmentSlips.cpp",
     "The slip-number counter (PATIENT_DATA..tbERChargeSlip) has no row: no slip number can be drawn.", "a message"},
    {"src/charges/CashCreditMemo.cpp",
     "The advice counter (BILLING..tbAssessmentNum) has no row: no advice number can be drawn.", "a message"},
    {"src/charges/frmCashCM.cpp", "OR Number:", "a caption"},
    {"src/chart/clinical/frmLevelCare.cpp", "UPDATE LEVEL OF CARE:", "a log remark"},
    {"src/chart/clinical/frmLevelCare.cpp", "DELETE LOC: DATE -", "a log remark"},
    {"src/chart/frmSOP.cpp", "&SELECT", "a caption"},
    {"src/chart/orders/ScheduleRequest.cpp", "ON CALL AM", "a schedule's kind"},
    {"src/chart/orders/ScheduleRequest.cpp", "ON CALL PM", "a schedule's kind"},
    {"src/chart/orders/ScheduleRequestTab.cpp", "List of OR Schedule Requests", "a caption"},
    {"src/chart/orders/StationReports.cpp", "AS OF", "a printed caption"},
    {"src/chart/orders/frmRemarks.cpp", "Remarks (PLS. CONFIRM TO NURSE ON DUTY)", "a caption"},
    {"src/chart/orders/frmScheduleRequestStatus.cpp", "List of OR Schedule Requests", "a caption"},
    {"src/chart/orders/frmScheduleRequestStatus.cpp", "OR Schedule request successfully revoked.", "a message"},
    {"src/foundation/StationLogRemarks.h", "UPDATE PRECAUTIONS:", "a log remark"},
    {"src/foundation/StationLogRemarks.h", "RESET OR CHART:", "a log remark"},
    {"src/foundation/StationLogRemarks.h", "SET ACCESS CODE:", "a log remark"},
    {"src/foundation/StationLogRemarks.h", "UPDATE VITAL SIGNS:", "a log remark"},
    {"src/foundation/StationLogRemarks.h", "DELETE VITAL SIGNS:", "a log remark"},
    {"src/operating_room/frmChartLayout.cpp", "OR Rm#. :", "a caption"},
    {"src/operating_room/frmChartLayout.cpp", "OR #:", "a caption"},
    {"src/operating_room/frmScheduler.cpp", "OR Schedule Request Entry", "a caption"},
    {"src/operating_room/frmSchedulerLayout.cpp", "List of OR Schedule Requests", "a caption"},
    {"src/operating_room/frmStaff.cpp", " |^CODE #|OR STAFF ", "a grid's headings"},
    {"src/shell/MainMenu.cpp", "OR Schedule Request Entry", "a menu's caption"},
    {"src/shell/MainMenu.cpp", "Tag for OR", "a menu's caption"},
};

// Read where a statement is sent, whole, not in the literals: a piece without GROUP BY may be
// joined to one that has it; a condition a piece's end cuts short may go on in the next piece.
const char* const kWholeOnly = "column beside an aggregate";
bool WholeOnly(const db::DialectFault& f)
{
    return f.word == QLatin1String(kWholeOnly) || f.cutShort;
}

// The statements of `written` that SQL Server does not read, each as "file:line: "word" in:
// statement", but for those the allow-list names; `used` gets the entries that matched.
QStringList FaultsOf(const std::vector<Written>& written, QSet<const Allowed*>& used)
{
    QStringList faults;
    for (const Written& w : written) {
        const QList<db::DialectFault> found = db::ServerDialectFaults(w.text, db::StatementText::Written);
        if (found.isEmpty())
            continue;
        const QString statement = w.text.simplified();
        const auto allowed = std::find_if(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& a) {
            return w.file == QLatin1String(a.file) && statement == QString::fromUtf8(a.statement).simplified();
        });
        if (allowed != std::end(kAllowed)) {
            used << allowed;
            continue;
        }
        for (const db::DialectFault& f : found) {
            if (!WholeOnly(f))
                faults << w.file + u':' + QString::number(w.LineAt(f.at)) + QStringLiteral(": \"") + f.word +
                              QStringLiteral("\" in: ") + statement;
        }
    }
    return faults;
}

} // namespace

TEST(ServerDialect, StatementsOfTheProgramAndTheReportFilesReadOnTheServer)
{
    std::vector<Written> statements;
    QStringList embeddedOnly; // sources outside the embedded back end that pass statements by the gate
    for (const auto& [file, text] : ProgramSources()) {
        if (!file.startsWith(QLatin1String("src/platform/db/")) && text.contains(QLatin1String("EmbeddedOnly")))
            embeddedOnly << file;
        for (Written& w : StatementsIn(file, text))
            statements.push_back(std::move(w));
    }
    EXPECT_TRUE(embeddedOnly.isEmpty()) << "statements of the program are checked as the server reads them: "
                                        << embeddedOnly.join(QStringLiteral(", ")).toStdString();
    int walked = 0;
    size_t fromSources = statements.size();
    const auto reports = ReportFiles();
    ASSERT_FALSE(reports.empty()) << "no report files";
    for (const auto& [file, json] : reports) {
        for (Written& w : StatementsOf(file, json, walked))
            statements.push_back(std::move(w));
    }
    EXPECT_EQ(statements.size() - fromSources, static_cast<size_t>(walked)) << "a report statement was not read";
    EXPECT_GT(fromSources, 500U);

    QSet<const Allowed*> used;
    QStringList faults = FaultsOf(statements, used);
    // The program's one connection keeps a session setting past the batch that set it.
    for (const Written& w : statements) {
        for (const QString& setting : db::SessionSettingsLeftChanged(w.text))
            faults << w.file + u':' + QString::number(w.LineAt(0)) + QStringLiteral(": leaves ") + setting +
                          QStringLiteral(" changed: ") + w.text.simplified();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const Allowed& a : kAllowed)
        EXPECT_TRUE(used.contains(&a)) << "the allow-list names " << a.file << " \"" << a.statement
                                       << "\", found no more";
}

namespace {

// SQLite's own forms, and forms outside the program's T-SQL, as the code would write them: a
// statement put together from two pieces, the form whole in one of them, and `word` the rule's
// name for it.
struct Probe
{
    const char* head;
    const char* tail;
    const char* word;
};

const Probe kProbes[] = {
    {"select a from t where b = ?", " limit 1", "LIMIT"},
    {"select a from t", " where b = \"NPO\"", "\"text\""},
    {"select a from t", " where max(b, c) > ?", "MAX(a, b)"},
    {"select a from t", " where min(b, ?) < 2", "MIN(a, b)"},
    {"replace into t (a, b)", " values (?, ?)", "REPLACE INTO"},
    {"select a from t", " where b is ?", "IS ?"},
    {"select a from t", " where b is not 1", "IS value"},
    {"select a from t", " where b < current_date", "CURRENT_DATE"},
    {"select a from t", " where b < current_time", "CURRENT_TIME"},
    {"select a from t", " order by a collate nocase", "COLLATE NOCASE"},
    {"select a from t", " order by a nulls first", "NULLS FIRST"},
    {"select a from t", " order by a nulls last", "NULLS LAST"},
    {"create table if not exists t", " (a int)", "IF NOT EXISTS"},
    {"create table t", " (a integer primary key autoincrement)", "AUTOINCREMENT"},
    {"savepoint ", "s1", "SAVEPOINT"},
    {"release savepoint ", "s1", "RELEASE"},
    {"rollback to ", "s1", "ROLLBACK TO"},
    {"begin immediate", " transaction", "BEGIN IMMEDIATE"},
    {"select top 1 distinct a", " from t", "TOP n DISTINCT"},
    {"select a from t", " order by rowid", "rowid"},
    {"select a from t", " not indexed where b = ?", "NOT INDEXED"},
    {"select a from t", " where substring(a, 2) = ?", "SUBSTRING(a, b)"},
    {"select a from t", " where json_extract(b, '$.c') = ?", "json_extract"},
    {"select a from t", " where b ->> '$.c' = ?", "->"},
    {"select a, b, count(*) from t group by a", " order by a", "ungrouped column"},
    {"update or ignore t set a = ?", " where b = ?", "UPDATE OR"},
    {"select a from t", " where `b` = ?", "`name`"},
    {"select a from t", " where b = x'1f'", "x'..'"},
    {"select a from t", " where b notnull and c = ?", "NOTNULL"},
    {"select a from t", " where b isnull and c = ?", "ISNULL"},
    {"select a from t", " where b not null and c = ?", "NOT NULL"},
    {"select a from t", " join u using (a) where c = ?", "USING ("},
    {"select a from t", " natural join u where c = ?", "NATURAL JOIN"},
    {"with recursive c(n) as (select 1 where 1 = ?)", " select n from c", "WITH RECURSIVE"},
    {"select cast(a as blob) from t where c = ?", " order by a", "AS BLOB"},
    {"select a from t", " where b in () and c = ?", "IN ()"},
    {"select a > 1 as b from t where c = ?", " order by a", "comparison as a value"},
    {"select a from t", " where coalesce(b, \"\") = ?", "\"text\""},
    {"select \"none\" as b from t where c = ?", " order by b", "\"text\""},
    {"select a from t where b = @b and c = ?", " order by a", "@name"},
    {"select 'ward ' + 1 as b from t where c = ?", " order by b", "'text' + number"},
    {"select cast(a as double) as b from t where c = ?", " order by b", "DOUBLE"},
    {"select a from t", " where b = ? and operatingnum order by a", "value as a condition"},
    {"select a from t where b", " order by a", "value as a condition"},
    {"select a from t join u on u.a = t.a and", " u.b where c = ?", "value as a condition"},
    {"select case when b then 1 end as x from t where c = ?", " order by x", "value as a condition"},
    // Forms no list of words names, outside the grammar of the T-SQL the program writes.
    {"select 'OR-' + OperatingNum as Num from STATION..tbORMasterFile", " where IDNum = ?", "text + number"},
    {"select a from STATION..tbORMasterFile", " where OperatingNum = 'OR-1'", "number = text"},
    {"update STATION..tbORMasterFile set OperatingNum = 'x'", " where IDNum = ?", "text into a number column"},
    {"select a from t", " where \"NPO\" = b", "\"text\""},
    {"select case \"A\" when b then 1 end as x from t where c = ?", " order by x", "\"text\""},
    {"select cast(a as boolean) as b from t where c = ?", " order by b", "BOOLEAN"},
    {"select cast(a as varchar) as b from t where c = ?", " order by b", "VARCHAR without its length"},
    {"select a ilike ? as b from t where c = ?", " order by b", "ILIKE"},
    {"select a::int as b from t where c = ?", " order by b", "::"},
    {"select row_number() over (order by a) as n from t where c = ?", " order by n", "ROW_NUMBER"},
    {"select a from t right join u on u.a = t.a", " where c = ?", "RIGHT"},
    {"select a from t where b = ?", " except select a from u where c = ?", "EXCEPT"},
    // Read where the statement is sent, whole: a GROUP BY may come in another piece.
    {"select max(a), b from t where c = ?", " order by b", "column beside an aggregate"},
};

// `sql` in capitals, in small letters, and with each word's first letter a capital.
QStringList Cases(const QString& sql)
{
    QString mixed = sql.toLower();
    for (qsizetype i = 0; i < mixed.size(); ++i) {
        if (mixed.at(i).isLetter() && (i == 0 || !IsIdentifierChar(mixed.at(i - 1))))
            mixed[i] = mixed.at(i).toUpper();
    }
    return {sql.toUpper(), sql.toLower(), mixed};
}

// A probe's text as it stands between a C++ literal's quotes.
QString Escaped(const QString& sql)
{
    return QString(sql).replace(u'"', QStringLiteral("\\\""));
}

} // namespace

// Each form, in each case, whole in one literal and in pieces: the scan names the file and line
// of the literal that holds it.
TEST(ServerDialect, TheScanRefusesEachOfSqlitesFormsInAnyCase)
{
    QString source;
    int line = 1;
    struct Expected
    {
        QString fault;
        QString word;
    };
    std::vector<Expected> expected;
    for (const Probe& p : kProbes) {
        if (QLatin1String(p.word) == QLatin1String(kWholeOnly))
            continue;
        const QStringList heads = Cases(QString::fromUtf8(p.head));
        const QStringList tails = Cases(QString::fromUtf8(p.tail));
        for (int c = 0; c < heads.size(); ++c) {
            const QString& head = heads.at(c);
            const QString& tail = tails.at(c);
            source += QStringLiteral("const QString head = QStringLiteral(\"%1\");\n").arg(Escaped(head));
            source += QStringLiteral("conn.open(head + QStringLiteral(\"%1\"));\n").arg(Escaped(tail));
            source += QStringLiteral("conn.open(QStringLiteral(\"%1\"));\n").arg(Escaped(head + tail));
            // The piece that holds the form whole, if one does (a condition cut short by a piece's
            // end is named in the statement whole only).
            const auto holds = [&](const QString& piece) {
                const QList<db::DialectFault> found = db::ServerDialectFaults(piece, db::StatementText::Written);
                return std::any_of(found.begin(), found.end(), [&](const db::DialectFault& f) {
                    return f.word == QString::fromUtf8(p.word) && !f.cutShort;
                });
            };
            const bool inHead = holds(head);
            const auto fault = [&](int at, const QString& statement) {
                return QStringLiteral("probe.cpp:%1: \"%2\" in: %3")
                    .arg(at)
                    .arg(QString::fromUtf8(p.word), statement.simplified());
            };
            if (inHead || holds(tail))
                expected.push_back({fault(inHead ? line : line + 1, inHead ? head : tail), QString::fromUtf8(p.word)});
            expected.push_back({fault(line + 2, head + tail), QString::fromUtf8(p.word)});
            line += 3;
        }
    }
    QSet<const Allowed*> used;
    const QStringList faults = FaultsOf(StatementsIn(QStringLiteral("probe.cpp"), source), used);
    for (const Expected& e : expected)
        EXPECT_TRUE(faults.contains(e.fault)) << "not refused: " << e.fault.toStdString();
}

namespace {

// The test failures that `send` brings about, kept from the running test.
QStringList FailuresOf(const std::function<void()>& send)
{
    const Unrecorded probes; // the probes are the test's own statements
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        send();
    }
    QStringList failures;
    for (int i = 0; i < results.size(); ++i)
        failures << QString::fromStdString(results.GetTestPartResult(i).message());
    return failures;
}

// Sends `sql`; the database has none of the probes' tables, so most fail after the check.
void Send(db::Connection& conn, const QString& sql)
{
    try {
        conn.open(sql);
    } catch (const db::DbError&) {
        // no such table: the gate has spoken before
    }
}

} // namespace

// The same forms put together at run time and sent through a connection: the test that sends
// one fails, naming the word and the statement, each time it is sent.
TEST(ServerDialect, TheConnectionRefusesEachOfSqlitesFormsInAnyCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<db::Connection> conn = db::Connection::OpenEmbedded(dir.path());
    QStringList sent;
    QStringList words;
    for (const Probe& p : kProbes) {
        const QStringList heads = Cases(QString::fromUtf8(p.head));
        const QStringList tails = Cases(QString::fromUtf8(p.tail));
        for (int c = 0; c < heads.size(); ++c) {
            sent << heads.at(c) + tails.at(c);
            words << QString::fromUtf8(p.word);
        }
    }
    sent << sent.first();
    words << words.first();
    const QStringList failures = FailuresOf([&] {
        for (const QString& sql : sent)
            Send(*conn, sql);
    });
    ASSERT_EQ(failures.size(), sent.size()) << failures.join(u'\n').toStdString();
    for (int i = 0; i < sent.size(); ++i) {
        EXPECT_TRUE(failures.at(i).contains(QStringLiteral("statement sent: ") + sent.at(i).simplified()) &&
                    failures.at(i).contains(words.at(i)))
            << failures.at(i).toStdString();
    }
}

// What the embedded database runs for itself never reaches a server: its set-up, its savepoints
// and the stand-ins of the server's procedures pass the check, and the program's statements
// after them are checked again.
TEST(ServerDialect, TheEmbeddedDatabasesOwnStatementsPassTheConnection)
{
    db::RegisterProcedure(QStringLiteral("STATION..spServerDialectProbe"), [](db::Connection& c, db::ProcCall&) {
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS main.tbProbe (A INTEGER PRIMARY KEY AUTOINCREMENT)"));
        return c.open(QStringLiteral("SELECT A FROM main.tbProbe LIMIT 1"));
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::unique_ptr<db::Connection> conn;
    EXPECT_TRUE(FailuresOf([&] {
                    conn = db::Connection::OpenEmbedded(dir.path());
                    conn->callProc(QStringLiteral("STATION..spServerDialectProbe"));
                    db::TransactionGuard save(*conn);
                    db::Savepoint step(*conn, "step");
                    EXPECT_TRUE(step.RollBack());
                    db::Savepoint next(*conn, "next");
                    next.Release();
                    save.Commit();
                }).isEmpty());
    const QStringList failures =
        FailuresOf([&] { Send(*conn, QStringLiteral("SELECT A FROM main.tbProbe ORDER BY A LIMIT 1")); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("LIMIT"))) << failures.first().toStdString();
}
