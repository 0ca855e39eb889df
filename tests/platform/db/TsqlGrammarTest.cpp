#include "db/TsqlGrammar.h"

#include "support/ProgramStatements.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Two small tables: tbA.Mixed is a text, tbB.Mixed a number; Code is a text in both.
const QStringList kScripts{
    QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbA (\n"
                   "    Num INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                   "    Code TEXT COLLATE SQLTEXT, -- the code, as typed\n"
                   "    Price REAL,\n"
                   "    Mixed TEXT,\n"
                   "    UNIQUE (Code, Price)\n"
                   ");\n"
                   "CREATE INDEX IF NOT EXISTS STATION..ix_tbA_Code ON tbA (Code);"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS BILLING..tbB (Mixed INTEGER, Code TEXT, Amount NUMERIC(10, 2));\n"
                   "ALTER TABLE STATION..tbA ADD COLUMN Added INTEGER;"),
};

// The faults the grammar names in `sql`, each as its word, "(cut)" after one the text's end cuts short.
QString Named(const QString& sql, db::StatementText text)
{
    QStringList words;
    for (const db::DialectFault& f : db::GrammarFaults(sql, text))
        words << f.word + (f.cutShort ? QStringLiteral("(cut)") : QString());
    return words.join(u',');
}

} // namespace

TEST(TsqlGrammar, ReadsEachColumnsKindFromTheSchemaScripts)
{
    const db::ColumnKinds kinds = db::ColumnKindsOf(kScripts);
    EXPECT_EQ(kinds.tables, QSet<QString>({QStringLiteral("TBA"), QStringLiteral("TBB")}));
    const struct
    {
        const char* column;
        db::ValueKind kind;
    } columns[] = {{"TBA.NUM", db::ValueKind::Number},
                   {"TBA.CODE", db::ValueKind::Text},
                   {"TBA.PRICE", db::ValueKind::Number},
                   {"TBA.ADDED", db::ValueKind::Number},
                   {"TBB.AMOUNT", db::ValueKind::Number},
                   {"TBB.MIXED", db::ValueKind::Number}};
    for (const auto& c : columns)
        EXPECT_EQ(kinds.ofTableColumn.value(QString::fromLatin1(c.column), db::ValueKind::Unknown), c.kind) << c.column;
    EXPECT_FALSE(kinds.ofTableColumn.contains(QStringLiteral("TBA.UNIQUE")));
    EXPECT_EQ(kinds.ofColumn.value(QStringLiteral("CODE")), db::ValueKind::Text);
    EXPECT_EQ(kinds.ofColumn.value(QStringLiteral("MIXED")), db::ValueKind::Unknown); // the tables disagree
}

// A text meets a number where the server turns one into the other (or joins two texts SQLite adds):
// each operand typed by what the statement says of it, its column found in the table it names.
TEST(TsqlGrammar, NamesATextThatMeetsANumberWhereTheStatementTellsTheirKinds)
{
    db::SetColumnKinds(db::ColumnKindsOf(kScripts));
    const auto restore = qScopeGuard([] { db::SetColumnKinds(db::ColumnKindsOf(SchemaScripts())); });
    const struct
    {
        const char* sql;
        const char* faults;
    } cases[] = {
        {"SELECT 'OR-' + Num FROM STATION..tbA", "text + number"},
        {"SELECT 'OR-' + a.Num AS N FROM STATION..tbA a", "text + number"},
        {"SELECT 'OR-' + x.N FROM (SELECT Num AS N FROM STATION..tbA) x", "text + number"},
        {"SELECT Code FROM STATION..tbA a WHERE EXISTS (SELECT 1 FROM BILLING..tbB b WHERE b.Code = 'x' + a.Num)",
         "text + number"},
        {"SELECT 'A' + Mixed, 1 - Mixed FROM STATION..tbA", "text + text,number - text"},
        {"SELECT 1 + Mixed, 'A' + Code FROM BILLING..tbB", "text + text"},
        {"SELECT 1 + b.Mixed, 1 + a.Mixed FROM STATION..tbA a JOIN BILLING..tbB b ON b.Code = a.Code", "number + text"},
        {"SELECT 'A' + ? FROM t", "text + value"},
        {"SELECT GETDATE() + 1, -Code FROM STATION..tbA", "date + number,-text"},
        {"DECLARE @c varchar(10); SELECT @c + 1", "text + number"},
        {"SELECT Num FROM STATION..tbA WHERE Num = 'A1' OR Num = N'x' OR Price BETWEEN 'a' AND 2 OR Num IN (1, 'b')",
         "number = text,number = text,number BETWEEN text,number IN text"},
        {"SELECT CASE Num WHEN 'A' THEN 1 END AS K FROM STATION..tbA", "number WHEN text"},
        {"UPDATE STATION..tbA SET Num = Code WHERE Code = ?", "text into a number column"},
        {"INSERT INTO STATION..tbA (Code, Num) VALUES (1, 'x')", "text into a number column"},
        // What the server reads as SQLite does: a text that reads as a number, a number stored in a text.
        {"SELECT Num FROM STATION..tbA WHERE Code = 12", "text = number"}, // SQLite compares texts: '012' <> 12
        {"SELECT Num FROM STATION..tbA WHERE Num = '12' AND Price > ?; INSERT INTO STATION..tbA (Code) VALUES (12)",
         ""},
        {"SELECT COALESCE(Num, 0) + 1, LEN(Code) * 2, DATEADD(day, 1, GETDATE()), Num + ? FROM STATION..tbA", ""},
        // Where the kind is not told: a column of two tables, a table the schema does not make.
        {"SELECT 1 + Code FROM STATION..tbA a JOIN BILLING..tbB b ON b.Code = a.Code", ""},
        {"SELECT 1 + Code FROM t", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Named(QString::fromUtf8(c.sql), db::StatementText::Sent), QString::fromUtf8(c.faults)) << c.sql;
    // A piece names no table: a column is of the kind every table of that name gives it.
    EXPECT_EQ(Named(QStringLiteral(" AND 'OR-' + Num = ? AND 1 + Mixed = ?"), db::StatementText::Written),
              QStringLiteral("text + number"));
}

// A statement sent is read whole from its first word; a text written in a source may be a piece
// of one, read from the clause it starts in, its end elsewhere and %1 standing for what the code
// puts in. A form outside the grammar is refused in either.
TEST(TsqlGrammar, ReadsAStatementSentWholeAndAPieceFromWhereItStarts)
{
    const auto sent = db::StatementText::Sent;
    const auto written = db::StatementText::Written;
    const struct
    {
        const char* sql;
        db::StatementText text;
        const char* faults;
    } cases[] = {
        {"SELECT a FROM t WHERE b IN (", sent, "end of the statement"},
        {"SELECT a FROM t WHERE b IN (", written, "end of the statement(cut)"},
        {"ORDER BY a", sent, "ORDER"},
        {") ORDER BY CASE WHEN M.DrugName LIKE ? THEN 0 ELSE 1 END", written, ""},
        {"B ON A.%1 = B.AdmissionTypeID", written, ""},
        {"SELECT ISNULL(A.%1, '') AS T FROM PATIENT_DATA..tbOutPatient A LEFT OUTER JOIN %3 WHERE A.HospNum = ?",
         written,
         ""},
        {"SET NOCOUNT ON; DECLARE %1 varchar(10); EXEC %2 %1 OUTPUT; SET NOCOUNT OFF; SELECT %1 AS %3", written, ""},
        {"(IDNum, Precautions) VALUES (?, ?)", written, ""},
        {"WHERE (A = ? OR (B + 1) * 2 > ?) AND NOT C IS NULL AND D NOT LIKE ? ESCAPE '\\'", written, ""},
        {" AND Name ILIKE ?", written, "ILIKE"},
        {"SELECT LEN(A, B), COUNT(*) FROM t", sent, "LEN of 2 arguments"},
        {"SELECT DATEADD(fortnight, 1, A) FROM t", sent, "FORTNIGHT"},
        {"SELECT SUM(*) FROM t", sent, "*"},
        {"SELECT @@IDENTITY", sent, "@@IDENTITY"},
        {"SELECT a FROM t WHERE b != ?", sent, "!="},
        {"SELECT TOP 5 PERCENT a FROM t", sent, "PERCENT"},
        {"SELECT CAST(a AS VARCHAR(MAX)), CAST(b AS nvarchar(40)) FROM t; EXEC STATION..sp_X ?, @Code = ?", sent, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Named(QString::fromUtf8(c.sql), c.text), QString::fromUtf8(c.faults)) << c.sql;
}
