/*
 * Checks the functions that work on SQL as text, without opening a database: the rewrite of the
 * server's dialect into SQLite's, the tokenizer, and the readers that name what the server would
 * not take as SQLite does, or which session settings a batch leaves changed. Several tests run a
 * table of statements beside the exact answer expected, where an empty answer means that nothing
 * may be named. TokensOf and FaultWords turn tokens and faults into strings that compare easily.
 * One test instead feeds the rewriter random statements and compares quoted texts and comments
 * before and after.
 */
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/ServerDialect.h"
#include "db/SqlTokens.h"

#include "support/Find.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

// One statement and its rewrite. The name becomes the last part of the test's own name, so it must
// be unique in the table and hold only letters, digits and underscores.
struct DialectCase
{
    const char* name;
    QString input;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DialectCase; without it a failing case would be shown as raw bytes.
void PrintTo(const DialectCase& c, std::ostream* os)
{
    *os << c.name;
}

using ToSqliteDialectTest = ::testing::TestWithParam<DialectCase>;

TEST_P(ToSqliteDialectTest, RewritesAsSqliteExpects)
{
    // The comparison is exact, blanks and letter case included: taking TOP 5 out of "SELECT TOP 5
    // * FROM" must leave one blank, not two, and words that are not rewritten keep their case.
    EXPECT_EQ(db::ToSqliteDialect(GetParam().input), GetParam().expected);
}

// A database prefix is rewritten only when the name is known: STATION and Cardio become main,
// PATIENT_DATA and BILLING keep their name with one dot, and a..b stays as it is. TOP n moves to
// the end of its own SELECT as LIMIT n, before a closing parenthesis, a semicolon or a trailing
// comment; written after "-- note" it would be part of that comment and limit nothing. LEFT
// becomes ER_LEFT only as a function call, so left join and x.left(1) stay. Words inside quoted
// texts and comments are left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ToSqliteDialectTest,
    ::testing::Values(
        DialectCase{"two_dots", "select * from PATIENT_DATA..tbMaster", "select * from PATIENT_DATA.tbMaster"},
        DialectCase{"dbo", "select * from Patient_Data.dbo.tbMaster", "select * from PATIENT_DATA.tbMaster"},
        DialectCase{"station_is_main", "select * from STATION..tbNurseSetup", "select * from main.tbNurseSetup"},
        DialectCase{"cardio_in_main", "select * from Cardio..tbHrtLogBook", "select * from main.tbHrtLogBook"},
        DialectCase{"unknown_db_kept", "select a..b from t", "select a..b from t"},
        DialectCase{"alias_column_kept", "select m.HospNum from PATIENT_DATA..tbMaster m",
                    "select m.HospNum from PATIENT_DATA.tbMaster m"},
        DialectCase{"quoted_kept", "select 'STATION..x' from STATION..t", "select 'STATION..x' from main.t"},
        DialectCase{"top", "SELECT TOP 5 * FROM BILLING..x ORDER BY a", "SELECT * FROM BILLING.x ORDER BY a LIMIT 5"},
        DialectCase{"top_distinct", "select distinct top 1 a from t;", "select distinct a from t LIMIT 1;"},
        DialectCase{"left_function", "select LEFT(a, 2) from t left join u on 1", "select ER_LEFT(a, 2) from t left join u on 1"},
        DialectCase{"top_in_subquery", "select a from t where b = (select top 1 c from u order by d) and e = 1",
                    "select a from t where b = (select c from u order by d LIMIT 1) and e = 1"},
        DialectCase{"top_in_parens", "select top (3) a from t", "select a from t LIMIT 3"},
        DialectCase{"literal_kept", "select 'select top 5 x', 'LEFT(a) ISNULL( STATION..t' from t",
                    "select 'select top 5 x', 'LEFT(a) ISNULL( STATION..t' from t"},
        DialectCase{"limit_before_line_comment", "SELECT TOP 5 a FROM t -- note", "SELECT a FROM t LIMIT 5 -- note"},
        DialectCase{"limit_before_block_comment", "SELECT TOP 5 a FROM t /* one */;\n",
                    "SELECT a FROM t LIMIT 5 /* one */;\n"},
        DialectCase{"top_in_comment_kept", "select a from t -- select top 5\n", "select a from t -- select top 5\n"},
        DialectCase{"apostrophe_in_comment", "select /* it's */ LEFT(a, 1) from STATION..t",
                    "select /* it's */ ER_LEFT(a, 1) from main.t"},
        DialectCase{"apostrophe_in_name", "select [O'Brien], ISNULL(a, 0) from STATION..t",
                    "select [O'Brien], IFNULL(a, 0) from main.t"},
        DialectCase{"bracketed_table", "select * from STATION..[tb Nurse] n", "select * from main.[tb Nurse] n"},
        DialectCase{"dbo_bracketed", "select * from BILLING.[dbo].tbX", "select * from BILLING.tbX"},
        DialectCase{"date_parts", "select DATEDIFF(day, a, b), DATEADD(MONTH, 1, c) from t",
                    "select DATEDIFF('day', a, b), DATEADD('MONTH', 1, c) from t"},
        DialectCase{"method_call_kept", "select x.left(1) from t", "select x.left(1) from t"},
        DialectCase{"top_word_elsewhere_kept", "select [top] from t", "select [top] from t"},
        // A key word as a column name is bracketed, never double-quoted (that reads on the server
        // only under QUOTED_IDENTIFIER ON).
        DialectCase{"bracketed_key_word_column",
                    "SELECT SubDesc FROM STATION..TBPHICSUBDESC WHERE CODE = ? ORDER BY [Order]",
                    "SELECT SubDesc FROM main.TBPHICSUBDESC WHERE CODE = ? ORDER BY [Order]"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NormalizeProcName, FoldsSpellingsToOneKey)
{
    // The key is upper case, with outer blanks trimmed and the dbo owner dropped, so the two-dot
    // and the .dbo. spellings meet in one form. A name without a database gets none added.
    EXPECT_EQ(db::NormalizeProcName("Patient_Data..sp_ER_X"), "PATIENT_DATA..SP_ER_X");
    EXPECT_EQ(db::NormalizeProcName("PATIENT_DATA.dbo.sp_ER_X"), "PATIENT_DATA..SP_ER_X");
    EXPECT_EQ(db::NormalizeProcName(" sp_plain "), "SP_PLAIN");
}

TEST(ToSqliteDialect, RefusesTopFormsSqliteCannotKeep)
{
    // PERCENT and WITH TIES have no counterpart in LIMIT, and a ? moved to the end of a query
    // could change places with other positional parameters. In the union, a LIMIT at the end would
    // cut the joined result to one row, where TOP 1 cuts only the first SELECT.
    for (const char* sql : {"select top 10 percent a from t",
                            "select top (10) PERCENT a from t",
                            "select top 3 with ties a from t order by a",
                            "select top (?) a from t",
                            "select top 1 a from t union select b from u"}) {
        EXPECT_THROW(db::ToSqliteDialect(sql), db::DbError) << sql;
    }
    // Here the LIMIT stays inside the parentheses of the subquery and the outer union is not cut,
    // so the same two words together are accepted.
    EXPECT_NO_THROW(db::ToSqliteDialect("select a from t union select b from (select top 1 b from u) x"));
}

namespace {

// Returns the tokens of the wanted kinds as they are written, quotes and comment marks included,
// in the order they stand in the statement. Several kinds go in one call when their order among
// each other matters.
QStringList TokensOf(const QString& sql, std::initializer_list<db::SqlTokenKind> kinds)
{
    QStringList texts;
    for (const db::SqlToken& t : db::TokenizeSql(sql)) {
        if (std::find(kinds.begin(), kinds.end(), t.kind) != kinds.end())
            texts << db::TokenText(sql, t).toString();
    }
    return texts;
}

} // namespace

TEST(SqlTokens, CutsQuotesNamesAndComments)
{
    // Each quoting style carries its own closing mark doubled inside it, and both comments hold a
    // lone apostrophe. A tokenizer that stopped at the first closing mark, or opened a text inside
    // a comment, would cut this statement differently.
    const QString sql = "select 'it''s' as [a]]b], \"q\"\"x\" -- c'\n/* d' */ x";
    EXPECT_EQ(TokensOf(sql, {db::SqlTokenKind::Text}), QStringList{"'it''s'"});
    EXPECT_EQ(TokensOf(sql, {db::SqlTokenKind::QuotedName}), (QStringList{"[a]]b]", "\"q\"\"x\""}));
    EXPECT_EQ(TokensOf(sql, {db::SqlTokenKind::LineComment, db::SqlTokenKind::BlockComment}),
              (QStringList{"-- c'", "/* d' */"}));
    // The last x stands after both comments, so finding it as a word shows that neither apostrophe
    // swallowed the rest.
    EXPECT_EQ(TokensOf(sql, {db::SqlTokenKind::Word}), (QStringList{"select", "as", "x"}));
    const auto tokens = db::TokenizeSql(sql);
    // Blanks are tokens too, which makes the bracketed name number 6: select, blank, text, blank,
    // as, blank, [a]]b]. Unquoting removes the outer brackets and turns ]] into a single ].
    EXPECT_EQ(db::UnquotedName(sql, tokens.at(6)), "a]b");

    // A text that is never closed runs to the end of the statement and is marked as not closed.
    // Its end is 14, the length of the whole string: 7 characters for "select " and 7 for the open
    // text.
    const auto open = db::TokenizeSql(QStringLiteral("select 'no end"));
    EXPECT_FALSE(open.back().closed);
    EXPECT_EQ(open.back().end(), 14);
}

// Statements made of random pieces, hostile ones among them: whatever the rewriter does, every
// quoted text, quoted name and comment comes out as it went in, in the same order.
TEST(ToSqliteDialect, QuotedTextsAndCommentsNeverChange)
{
    // None of these pieces holds a quote, a bracket or a comment mark, so whatever is quoted or
    // commented in a statement comes from the two lists below. A piece added here must keep to
    // that, or the expected lists no longer match.
    const QStringList code{"SELECT ", "select top 5 ", "SELECT DISTINCT TOP (2) ", "a", ", ", " FROM ",
                           "STATION..tbX ", "PATIENT_DATA.dbo.tbMaster m ", "LEFT(", "RIGHT (", "ISNULL(",
                           "DATEDIFF(day, ", "DATEADD(mi,", ")", "(", " WHERE ", " = ", "?", "1", " ORDER BY ",
                           "\n", " ", ".", "..", ";"};
    // Each piece is complete in itself, though its content looks like code, a comment or an open
    // bracket. None is a text of letters alone, such as 'abc': the filter on date parts below
    // would drop it from the output while it stayed in the expected list.
    const QStringList quoted{"'select top 5 x'", "'STATION..t'", "'it''s'", "''", "'-- not a comment'",
                             "'/* nor this'", "'[x'", "'LEFT(ISNULL(DATEDIFF(day,'", "[O'Brien]",
                             "[top 5]", "\"a 'b\"", "[STATION..x]"};
    // The line comments bring their own newline; without it the pieces added after them would
    // become part of the comment.
    const QStringList comments{"-- select top 5 'x\n", "/* it's */", "/* STATION..t */", "--\n",
                               "/* TOP 5 */"};
    // The seed is fixed and the numbers are reduced with %, not with a standard distribution,
    // whose results differ between libraries. The sequence is therefore the same on each run, and
    // a failing statement can be produced again.
    std::mt19937 random(20261213);
    int rewritten = 0;
    for (int round = 0; round < 4000; ++round) {
        QString sql;
        QStringList expectedQuoted;
        QStringList expectedComments;
        const int pieces = 1 + static_cast<int>(random() % 24);
        for (int p = 0; p < pieces; ++p) {
            // Of the four outcomes 0 gives a quoted piece, 1 a comment, and 2 and 3 both fall to
            // code, so about half of the pieces are code that the rewriter may change.
            switch (random() % 4) {
            case 0: {
                const QString q = quoted.at(static_cast<int>(random() % quoted.size()));
                expectedQuoted << q;
                sql += q + ' '; // two texts side by side would be one
                break;
            }
            case 1: {
                const QString c = comments.at(static_cast<int>(random() % comments.size()));
                // The newline that ends a line comment is not part of its token, so it is cut from
                // the expected text; block comments are expected whole.
                expectedComments << (c.endsWith('\n') ? c.chopped(1) : c);
                sql += c;
                break;
            }
            default:
                sql += code.at(static_cast<int>(random() % code.size()));
            }
            // One time in three a blank follows, so pieces meet both directly and apart, as in
            // LEFT( straight after a comment.
            if (random() % 3 == 0)
                sql += ' ';
        }
        QString out;
        try {
            out = db::ToSqliteDialect(sql);
        } catch (const db::DbError&) {
            // A refused statement has no output to compare, and it does not count towards the
            // rewritten ones either.
            continue; // a TOP it cannot keep: refused, nothing run
        }
        if (out != sql)
            ++rewritten;
        // The date part of DATEDIFF and DATEADD becomes a text of its own; no generated text is a bare word.
        static const QRegularExpression datePart(QStringLiteral("^'[A-Za-z]+'$"));
        // Texts and quoted names are taken together, in one list, so that a swap between the two
        // kinds would show as well.
        QStringList outQuoted = TokensOf(out, {db::SqlTokenKind::Text, db::SqlTokenKind::QuotedName});
        // For example, DATEDIFF(day, comes out with 'day', a text that was not in the input.
        // Dropping such texts leaves only those that went in.
        outQuoted.removeIf([](const QString& q) { return datePart.match(q).hasMatch(); });
        ASSERT_EQ(outQuoted, expectedQuoted)
            << sql.toStdString() << "\n -> " << out.toStdString();
        ASSERT_EQ(TokensOf(out, {db::SqlTokenKind::LineComment, db::SqlTokenKind::BlockComment}), expectedComments)
            << sql.toStdString() << "\n -> " << out.toStdString();
    }
    // Without this floor the test would also pass if the rewriter refused or returned unchanged
    // nearly everything it was given.
    EXPECT_GT(rewritten, 1000); // the pieces do reach the rewrites
}

namespace {

// The words the first reading (SQLite's words and signs) names in `sql`, joined by ",".
QString FaultWords(const QString& sql)
{
    // The words keep the order in which the faults are returned, so the expected lists below check
    // the order too. No faults give an empty string.
    QStringList words;
    for (const db::DialectFault& f : db::SqliteDialectFaults(sql))
        words << f.word;
    return words.join(u',');
}

} // namespace

// Compares the words named for each statement with the list beside it. The statements with an
// empty list are as important as the others: they hold the server's own forms and close
// look-alikes, such as x.substring(1), [rowid] or LIMIT inside a text, which must pass. A new rule
// needs cases of both kinds, since a rule that names too much shows up only in the empty ones.
TEST(ServerDialect, NamesEachSqliteOnlyWordOrSign)
{
    // Context decides as much as the word. In "WHERE B AND C = 1 OR NOT D OR (E OR F = 1) OR
    // COALESCE(G, 0)" four values stand alone as conditions, B, D, E and the COALESCE call, and
    // are named; C = 1 and F = 1 are comparisons and pass. SUBSTRING(A, 2) is named for having two
    // arguments, while substring(B, LEN(C), 1) passes with three. @B is named where nothing
    // declares it, and @N passes after its DECLARE.
    const struct
    {
        const char* sql;
        // The words are fixed labels, whatever the statement's letter case: limit is named LIMIT,
        // DATE(A) date and x.RowID rowid. One phrase can give two of them, as INSERT OR REPLACE
        // INTO does. They follow the order of the text: in the printf case the column A, which
        // stands inside printf and outside GROUP_CONCAT, is listed between those two functions.
        const char* faults;
    } cases[] = {
        {"SELECT A FROM t ORDER BY A LIMIT 1", "LIMIT"},
        {"SELECT A FROM t ORDER BY A limit 5 OFFSET 10", "LIMIT,OFFSET"},
        {"SELECT A FROM t ORDER BY A OFFSET 5 ROWS", "OFFSET"},
        {"SELECT A || ', ' || B FROM t", "||,||"},
        {"SELECT A FROM t WHERE A == 1", "=="},
        {"SELECT A FROM t WHERE Flag = TRUE OR Other = false", "TRUE,FALSE"},
        {"INSERT OR REPLACE INTO t VALUES (1)", "INSERT OR,REPLACE INTO"},
        {"insert or ignore into t values (1)", "INSERT OR"},
        {"INSERT INTO t VALUES (1) ON CONFLICT (A) DO NOTHING", "ON CONFLICT"},
        {"DELETE FROM t RETURNING A", "RETURNING"},
        {"SELECT A FROM t WHERE A GLOB 'x*' OR A REGEXP '^x'", "GLOB,REGEXP"},
        {"PRAGMA foreign_keys", "PRAGMA"},
        {"ATTACH DATABASE 'x.db' AS X", "ATTACH"},
        {"SELECT A FROM t WHERE CAST(Code AS TEXT) = ?", "AS TEXT"},
        {"SELECT TOP ? A FROM t", "TOP ?"},
        {"SELECT TOP 1 DISTINCT A FROM t; select top (5) distinct B from u", "TOP n DISTINCT,TOP n DISTINCT"},
        {"SELECT A FROM t WHERE rowid = ? ORDER BY x.RowID, _rowid_", "rowid,rowid,rowid"},
        {"SELECT A FROM t NOT INDEXED JOIN u INDEXED BY ix_u ON 1 = 1", "NOT INDEXED,INDEXED BY"},
        {"SELECT SUBSTRING(A, 2), substring(B, LEN(C), 1), Substring(D, (1), (2)) FROM t", "SUBSTRING(a, b)"},
        {"SELECT IFNULL(A, ''), SUBSTR(A, 1, 2), INSTR(A, 'x'), LENGTH(A), TRIM(A) FROM t",
         "IFNULL,SUBSTR,INSTR,LENGTH,TRIM"},
        {"SELECT datetime('now'), DATE(A), strftime('%Y', A), julianday(A), typeof(A) FROM t",
         "datetime,date,strftime,julianday,typeof"},
        {"SELECT printf('%d', A), GROUP_CONCAT(A), last_insert_rowid(), changes() FROM t",
         "printf,column beside an aggregate,group_concat,last_insert_rowid,changes"},
        // SQLite's JSON, math, date, aggregate and window functions the server lacks or reads otherwise.
        {"SELECT json_extract(A, '$.b'), JSON_OBJECT('a', A), jsonb(A), json_group_array(A) FROM t",
         "json_extract,json_object,jsonb,json_group_array"},
        {"SELECT A ->> '$.b', A->'$.c' FROM t", "->,->"},
        {"SELECT log(A), LN(A), pow(A, 2), mod(A, 3), trunc(A), ceil(A), atan2(A, B) FROM t",
         "log,ln,pow,mod,trunc,ceil,atan2"},
        {"SELECT time(A), unixepoch(A), total(A), nth_value(A, 2) OVER (ORDER BY A), random(), hex(A), format('%d', A) FROM t",
         "time,unixepoch,total,nth_value,random,hex,format"},
        {"SELECT ROUND(A), CHAR(65, 66), LTRIM(A, 'x'), rtrim(A, ' ') FROM t", "ROUND(a),CHAR(a, b),LTRIM(a, b),RTRIM(a, b)"},
        {"SELECT A FROM t WHERE Diet = \"NPO\" OR Diet IN ('A', \"B\") OR Diet LIKE \"N%\"", "\"text\",\"text\",\"text\""},
        {"UPDATE t SET A = \"x\"; INSERT INTO t (A) VALUES (\"y\")", "\"text\",\"text\""},
        {"SELECT max(A, B), MIN(A, ?), Max(A, (SELECT MAX(C) FROM u)) FROM t", "MAX(a, b),MIN(a, b),MAX(a, b)"},
        {"replace into t values (1)", "REPLACE INTO"},
        {"SELECT A FROM t WHERE A IS ? OR B is not 1 OR C Is 'x'", "IS ?,IS value,IS value"},
        {"SELECT current_date, Current_Time FROM t", "CURRENT_DATE,CURRENT_TIME"},
        {"SELECT A FROM t ORDER BY A collate nocase, B nulls first, C NULLS LAST", "COLLATE NOCASE,NULLS FIRST,NULLS LAST"},
        {"create table if not exists t (A integer primary key autoincrement)", "IF NOT EXISTS,AUTOINCREMENT"},
        {"CREATE INDEX IF NOT EXISTS i ON t (A)", "IF NOT EXISTS"},
        {"savepoint s; release s; rollback to s; Release Savepoint s; begin immediate; BEGIN EXCLUSIVE",
         "SAVEPOINT,RELEASE,ROLLBACK TO,RELEASE,SAVEPOINT,BEGIN IMMEDIATE,BEGIN EXCLUSIVE"},
        // Forms SQLite runs and answers otherwise than the server, or that the server refuses.
        {"UPDATE OR IGNORE t SET A = 1; update or replace t set A = 2", "UPDATE OR,UPDATE OR"},
        {"SELECT `A` FROM `t`", "`name`,`name`"},
        {"SELECT A FROM t WHERE B = x'1F' OR C = X'00'", "x'..',x'..'"},
        {"SELECT A FROM t WHERE B = 1 + \"x\" OR CASE A WHEN \"y\" THEN 1 END = 1", "\"text\",\"text\""},
        {"SELECT A FROM t WHERE B NOTNULL OR C ISNULL OR D NOT NULL OR (E + 1) not null", "NOTNULL,ISNULL,NOT NULL,NOT NULL"},
        {"SELECT A FROM t JOIN u USING (A)", "USING ("},
        {"SELECT A FROM t NATURAL JOIN u NATURAL LEFT JOIN v", "NATURAL JOIN,NATURAL JOIN"},
        {"WITH RECURSIVE c(n) AS (SELECT 1) SELECT n FROM c", "WITH RECURSIVE"},
        {"SELECT CAST(A AS BLOB) FROM t", "AS BLOB"},
        {"SELECT A FROM t WHERE B IN () OR C NOT IN ( )", "IN (),IN ()"},
        // A double-quoted text as an item of a select list or a function's argument: the server
        // reads a column's name there (its quoted names are [bracketed] in the program).
        {"SELECT COALESCE(PHICCODE, \"\"), \"x\", LEFT(A, \"1\") FROM t", "\"text\",\"text\",\"text\""},
        // SQLite's named parameters: the program binds ?, and the server knows only declared variables.
        {"SELECT A FROM t WHERE B = @B AND C = @@ROWCOUNT", "@name"},
        // A text added to a number: the server turns the text into a number.
        {"SELECT 'Ward ' + 1, 2 + 'x', 'a' + 'b', A + 1 FROM t", "'text' + number,'text' + number"},
        {"SELECT CAST(A AS DOUBLE), CONVERT(double, B), CAST(C AS DOUBLE PRECISION), CAST(D AS FLOAT) FROM t",
         "DOUBLE,DOUBLE"},
        // A value alone as a condition: SQLite takes it for true when it is not zero.
        {"SELECT A FROM t WHERE B AND C = 1 OR NOT D OR (E OR F = 1) OR COALESCE(G, 0)",
         "value as a condition,value as a condition,value as a condition,value as a condition"},
        {"SELECT A FROM t JOIN u ON u.A AND u.B = t.B WHERE 1", "value as a condition,value as a condition"},
        {"SELECT CASE WHEN A THEN 1 WHEN B = 1 THEN 2 END, CASE A WHEN 1 THEN 2 END FROM t", "value as a condition"},
        // The server's own forms of the same.
        {"SELECT A FROM t WHERE B IS NOT NULL AND NOT C IS NULL AND ISNULL(D, 0) = 0 AND E NOT IN (1)", ""},
        {"CREATE TABLE #x (A int NOT NULL, B varchar(10) NOT NULL); DECLARE @t TABLE (C int NOT NULL)", ""},
        {"MERGE t USING (SELECT 1 AS A) s ON t.A = s.A WHEN MATCHED THEN UPDATE SET B = 1;", ""},
        {"WITH c(n) AS (SELECT 1) SELECT n, N'x', 0x1F FROM c WHERE n IN (SELECT 1)", ""},
        // The same words inside texts, quoted names and comments are no code.
        {"SELECT 'LIMIT 1 || == TRUE' AS [LIMIT], [||] AS B /* LIMIT ATTACH */ FROM t ORDER BY \"||\" -- IFNULL(x)\n", ""},
        {"SELECT [TRIM](A), 'date(x)' FROM t", ""},
        // The server's own forms.
        {"SELECT TOP 1 A FROM t ORDER BY A DESC", ""},
        {"SELECT TOP (?) A FROM t", ""},
        {"SELECT DISTINCT TOP 1 A FROM t; SELECT TOP 1 A, [rowid], 'NOT INDEXED' FROM t WHERE A NOT IN (1)", ""},
        {"SELECT SUBSTRING(A, 2, 3), x.substring(1) FROM t", ""},
        {"SELECT A FROM t ORDER BY A OFFSET 5 ROWS FETCH NEXT 5 ROWS ONLY", ""},
        {"SELECT CAST(x AS varchar(12)) FROM t", ""},
        {"SELECT CAST(A AS time(0)), CONVERT(time(0), A), ROUND(A, 2), CHAR(65), LOG10(A), POWER(A, 2), CEILING(A), "
         "CONCAT(A, B), IIF(A > 1, A, B), ROW_NUMBER() OVER (ORDER BY A), A - B FROM t; SELECT STRING_AGG(A, ',') FROM t",
         ""},
        {"SELECT LTRIM(RTRIM(x)), A | B, ISNULL(A, ''), A + B FROM t WHERE A >= 1 AND B <> 2", ""},
        {"SELECT DATEDIFF(day, A, GETDATE()) AS Days, Length AS Size FROM t WHERE dbo.date(A) = 1", ""},
        {"SELECT MAX(A), min(B), [Order] FROM t WHERE A IS NULL AND B is not null GROUP BY \"Order\" ORDER BY \"Order\"", ""},
        {"SELECT A AS \"Name\", \"Code\" = B FROM t", ""},
        {"DECLARE @N int, @M varchar(10); SELECT @N = A, @M = B FROM t; EXEC P @Code = @N", ""},
        {"SELECT A FROM t WHERE B BETWEEN 1 AND 2 AND (C = 1 OR D LIKE 'x%') AND NOT EXISTS (SELECT 1 FROM u WHERE "
         "u.A = t.A) AND CASE WHEN A = 1 THEN 1 ELSE 0 END = 1 AND (SELECT COUNT(*) FROM u) > 0 AND LEFT(A, 1) = 'x'",
         ""},
        {"IF @@ROWCOUNT = 0 SELECT 1; IF OBJECT_ID('t') IS NULL SELECT 2", ""},
        {"IF NOT EXISTS (SELECT 1 FROM t WHERE A = ?) INSERT INTO t (A) VALUES (?)", ""},
        {"SELECT A COLLATE SQL_Latin1_General_CP1_CI_AS, CURRENT_TIMESTAMP, Release FROM t WHERE A IN (SELECT [B] FROM u)", ""},
        {"SAVE TRANSACTION s; ROLLBACK TRANSACTION s; BEGIN TRANSACTION; BEGIN TRY SELECT 1 END TRY BEGIN CATCH END CATCH", ""},
    };
    // A mismatch does not end the loop, so one run reports all the failing statements, each
    // printed with its SQL.
    for (const auto& c : cases)
        EXPECT_EQ(FaultWords(QString::fromUtf8(c.sql)), QString::fromUtf8(c.faults)) << c.sql;
}

// A grouped query whose select list names a column that is neither grouped nor aggregated: the
// server refuses it, SQLite answers with one record's value for the group. Each column is named
// where it stands; what the server takes passes.
TEST(ServerDialect, NamesEachColumnOfAGroupedQueryThatIsNotGrouped)
{
    // A selected expression passes as a whole when the same expression is grouped: with GROUP BY A
    // + B, (A + B) * 2 is accepted, but with GROUP BY A the B in A + B is named. A qualifier may
    // be left out on either side, so t.A and A match, yet x.HospNum does not cover y.HospNum. Each
    // SELECT is judged by its own grouping, whether it is a subquery, a part of a union or a later
    // statement. Aliases, constants, parameters and declared variables are not columns and pass.
    const struct
    {
        const char* sql;
        const char* ungrouped; // the columns named, as written
    } cases[] = {
        {"SELECT A, B, COUNT(*) FROM t GROUP BY A", "B"},
        {"SELECT t.A, u.B, SUM(u.C) AS Total FROM t JOIN u ON u.A = t.A GROUP BY t.A", "u.B"},
        {"SELECT x.HospNum, y.HospNum FROM t x JOIN t y ON 1 = 1 GROUP BY x.HospNum", "y.HospNum"},
        {"SELECT A + B AS S, MAX(C) FROM t GROUP BY A", "B"},
        {"SELECT Hosp = A, Name = B FROM t GROUP BY A", "B"},
        {"SELECT A Code, B Name FROM t GROUP BY A", "B"},
        {"SELECT CASE WHEN A = 1 THEN B ELSE C END AS K FROM t GROUP BY A, B", "C"},
        {"SELECT TOP 5 A, [B] FROM t GROUP BY A ORDER BY A", "[B]"},
        {"SELECT A, (SELECT D FROM u GROUP BY E) AS M FROM t GROUP BY A", "D"},
        {"SELECT A FROM (SELECT A, B FROM t GROUP BY B) s", "A"},
        {"SELECT A FROM t GROUP BY B UNION SELECT A FROM u GROUP BY A", "A"},
        // An aggregate and no GROUP BY: the whole result is one group.
        {"SELECT MAX(OperatingNum), HospNum FROM STATION..tbNurseOR WHERE IDNum = ?", "HospNum"},
        {"SELECT A, ISNULL(SUM(B), 0) AS S FROM t", "A"},
        {"DECLARE @v int; SELECT COUNT(*) AS N, MAX(A), 'x', ?, @v, ISNULL(MIN(B), 0) FROM t", ""},
        {"SELECT A, COUNT(*) OVER (PARTITION BY A), (SELECT MAX(B) FROM u) FROM t", ""},
        {"SELECT A, B FROM t GROUP BY A; SELECT A, B FROM t GROUP BY A, B", "B"},
        // What the server takes.
        {"SELECT S.RefNum, S.ItemID, M.DrugName, SUM(S.Quantity) AS Issued FROM INVENTORY..tbInvStockCard S LEFT JOIN "
         "INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID WHERE S.IDNum = ? GROUP BY S.RefNum, S.ItemID, M.DrugName "
         "HAVING SUM(S.Quantity) > 0 ORDER BY S.RefNum, M.DrugName, S.ItemID",
         ""},
        {"SELECT A, t.B, COUNT(DISTINCT C), MAX(D) AS M, 'x' AS K, N'y' Z, 1, NULL, ? FROM t GROUP BY t.A, B", ""},
        {"SELECT LEFT(A, 3) AS P, COUNT(*) FROM t GROUP BY LEFT(A, 3)", ""},
        {"SELECT (A + B) * 2, A + B AS S, UPPER(A) + '-' + B FROM t GROUP BY A + B, A, B", ""},
        {"SELECT (A + B) * 2, A + B AS S FROM t GROUP BY A + B", ""},
        {"SELECT CONVERT(varchar(10), A, 101) AS D, DATEDIFF(day, A, GETDATE()), CAST(SUM(B) AS decimal(10, 2)) "
         "FROM t GROUP BY A",
         ""},
        {"SELECT A COLLATE Latin1_General_CI_AS, CASE WHEN COUNT(*) > 1 THEN 'Y' ELSE 'N' END Many FROM t GROUP BY A", ""},
        {"SELECT A, (SELECT MAX(B) FROM u WHERE u.A = t.A) AS M, ROW_NUMBER() OVER (ORDER BY C) FROM t GROUP BY A", ""},
        {"DECLARE @v int; SELECT A, STRING_AGG(B, ',') WITHIN GROUP (ORDER BY B), dbo.f(A), @v FROM t GROUP BY A", ""},
        {"SELECT [Order], MAX(A) FROM t GROUP BY \"Order\"", ""},
        {"SELECT A, B, C FROM t GROUP BY ROLLUP (A)", ""},
        {"SELECT A, B FROM t", ""},
        {"SELECT COUNT(*) FROM (SELECT AdviseNum FROM t GROUP BY AdviseNum HAVING COUNT(*) > 1) s", ""},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        QStringList named;
        for (const db::DialectFault& f : db::SqliteDialectFaults(sql)) {
            // These two words say what is wrong but not which column, so the column is read back
            // from the statement at the fault's position.
            if (f.word == u"ungrouped column" || f.word == u"column beside an aggregate") {
                const QList<db::SqlToken> tokens = db::TokenizeSql(sql);
                // Starting with an empty range means that a position where no name stands yields
                // an empty text, which cannot match an expected column.
                qsizetype end = f.at;
                for (const db::SqlToken& t : tokens) {
                    if (t.start < f.at)
                        continue;
                    // The run goes on over names and dots and stops at anything else, a blank
                    // included. For "SELECT t.A, u.B, SUM(" the fault is at 12; u, the dot and B
                    // are taken, the comma stops the run at 15, and the text is u.B. In "B Name"
                    // the blank keeps the alias out.
                    if (t.kind != db::SqlTokenKind::Word && t.kind != db::SqlTokenKind::QuotedName &&
                        !(t.kind == db::SqlTokenKind::Symbol && sql.at(t.start) == u'.'))
                        break;
                    end = t.end();
                }
                named << sql.mid(f.at, end - f.at);
            } else {
                // Any other fault joins the list under its own word, so a statement that breaks a
                // different rule fails here and is not passed over.
                named << f.word;
            }
        }
        EXPECT_EQ(named.join(u','), QString::fromUtf8(c.ungrouped)) << c.sql;
    }
}

// A comparison selected as a value: SQLite gives 1 or 0, the server has no such value. Each is
// named where it stands; the conditions of CASE, IIF, EXISTS and subqueries, and T-SQL's
// "alias = expression", pass.
TEST(ServerDialect, NamesEachComparisonSelectedAsAValue)
{
    // The place of the sign decides. In IIF(A > 1, B = C, 0) the first argument is a condition and
    // passes, while B = C is a result and is named. "A = B + 1" at the start of an item reads as
    // an alias and "@N = D" as an assignment, but in parentheses, as in (A = B), the same sign is
    // a comparison. In "B = (SELECT C <> 1 FROM u)" only the inner sign is selected as a value.
    const struct
    {
        const char* sql;
        const char* compared; // the signs named, as written
    } cases[] = {
        {"SELECT A > 1 AS Big FROM t", ">"},
        {"SELECT (A = B) AS Same, LEN(C) >= 2 FROM t", "=,>="},
        {"SELECT A FROM t WHERE B = (SELECT C <> 1 FROM u)", "<>"},
        {"SELECT IIF(A > 1, B = C, 0) FROM t", "="},
        {"SELECT 1 = 1", "="},
        {"SELECT CASE WHEN A > 1 THEN 'Y' ELSE 'N' END AS K, IIF(A <> B, 1, 0) FROM t WHERE A >= 1", ""},
        {"DECLARE @N int; SELECT A = B + 1, Total = SUM(C) OVER (), @N = D FROM t", ""},
        {"SELECT A, (SELECT MAX(B) FROM u WHERE u.A = t.A) FROM t WHERE EXISTS (SELECT 1 FROM v WHERE v.A = t.A)", ""},
        {"SELECT 1 WHERE 1 = 1", ""},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        QStringList named;
        for (const db::DialectFault& f : db::SqliteDialectFaults(sql)) {
            // The fault points at the first character of the sign. The range starts with that one
            // and grows while more of <, > or = follow, so >= is read as two characters and >
            // before a blank as one. The size check stops the walk at the end of the statement.
            qsizetype end = f.at + 1;
            while (end < sql.size() && QStringView(u"<>=").contains(sql.at(end)))
                ++end;
            named << (f.word == u"comparison as a value" ? sql.mid(f.at, end - f.at) : f.word);
        }
        EXPECT_EQ(named.join(u','), QString::fromUtf8(c.compared)) << c.sql;
    }
}

TEST(ServerDialect, PointsAtTheWord)
{
    // The position counts characters from the start of the whole statement, not of its line: the
    // first line takes 15 and the newline one, then "ORDER BY A " takes 11, which puts LIMIT at
    // 27.
    const QString sql = QStringLiteral("SELECT A FROM t\nORDER BY A LIMIT 1");
    const QList<db::DialectFault> faults = db::SqliteDialectFaults(sql);
    // This must stop the test when it fails, since the next line reads the first fault.
    ASSERT_EQ(faults.size(), 1);
    EXPECT_EQ(sql.mid(faults.at(0).at, 5), QStringLiteral("LIMIT"));
}

// A SET of the session lasts past its batch on the program's one shared connection: a NOCOUNT
// left on makes every later update count -1 rows.
TEST(SessionSettings, NamesWhatABatchLeavesChanged)
{
    // What counts is the value each setting has at the end of the batch, not whether a SET
    // occurred. NOCOUNT must end OFF, QUOTED_IDENTIFIER ON, ROWCOUNT 0, LOCK_TIMEOUT -1 and the
    // isolation level READ COMMITTED; a batch that returns to these leaves nothing to name. A lone
    // SET NOCOUNT OFF is therefore no change.
    const struct
    {
        const char* sql;
        // A SET that lists several settings gives one name for each, with a shared first word
        // repeated: "STATISTICS IO, TIME" becomes STATISTICS IO and STATISTICS TIME. For
        // IDENTITY_INSERT the table, in upper case, is part of the name.
        const char* left;
    } cases[] = {
        {"SET NOCOUNT ON; DECLARE @N varchar(10); EXEC P @N OUTPUT; SELECT @N AS N", "NOCOUNT"},
        {"SET NOCOUNT ON; DECLARE @N varchar(10); EXEC P @N OUTPUT; SET NOCOUNT OFF; SELECT @N AS N", ""},
        {"set nocount on", "NOCOUNT"},
        {"SET NOCOUNT OFF", ""},
        {"SET XACT_ABORT ON; UPDATE t SET A = 1", "XACT_ABORT"},
        {"SET ANSI_NULLS, QUOTED_IDENTIFIER OFF; SELECT 1", "ANSI_NULLS,QUOTED_IDENTIFIER"},
        {"SET QUOTED_IDENTIFIER OFF; SELECT 1; SET QUOTED_IDENTIFIER ON", ""},
        {"SET ROWCOUNT 10; DELETE FROM t", "ROWCOUNT"},
        {"SET ROWCOUNT 10; DELETE FROM t; SET ROWCOUNT 0", ""},
        {"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED; SELECT A FROM t", "TRANSACTION ISOLATION LEVEL"},
        {"SET TRANSACTION ISOLATION LEVEL SNAPSHOT; SELECT 1; SET TRANSACTION ISOLATION LEVEL READ COMMITTED", ""},
        {"SET LOCK_TIMEOUT 500; SELECT 1; SET LOCK_TIMEOUT -1", ""},
        {"SET DATEFORMAT dmy; SELECT 1", "DATEFORMAT"},
        {"SET LANGUAGE us_english", "LANGUAGE"},
        {"SET TEXTSIZE 0", "TEXTSIZE"},
        {"SET STATISTICS IO, TIME ON", "STATISTICS IO,STATISTICS TIME"},
        {"SET IDENTITY_INSERT STATION..tbX ON; INSERT INTO STATION..tbX (ID) VALUES (1)", "IDENTITY_INSERT STATION..TBX"},
        {"SET IDENTITY_INSERT tbX ON; INSERT INTO tbX (ID) VALUES (1); SET IDENTITY_INSERT tbX OFF", ""},
        // Variables, an update's columns named like settings, texts and comments set no session.
        {"DECLARE @N int; SET @N = 1; UPDATE t SET Language = ?, NoCount = 1, DateFormat = 'x'", ""},
        {"SELECT 'SET NOCOUNT ON' AS A -- SET XACT_ABORT ON\n /* SET ROWCOUNT 1 */", ""},
    };
    // The names are compared in the order they are returned, and a batch that leaves nothing
    // changed joins to an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(db::SessionSettingsLeftChanged(QString::fromUtf8(c.sql)).join(u','), QString::fromUtf8(c.left))
            << c.sql;
}
