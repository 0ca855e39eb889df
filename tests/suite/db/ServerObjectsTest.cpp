// The README's list of what a hospital's server must hold beyond its own databases, read against
// the tables the schema scripts make and the procedures the embedded database stands in for, and
// against what the program sends: a table, a column, a procedure or an argument that is neither
// the hospital's (HospitalObjects.txt) nor in the list fails here, where it is written, and a
// column or a number of arguments the tests' run sent fails here, named with the statement sent.
#include "ServerRecord.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/ProcedureCatalogue.h"
#include "db/SqlTokens.h"
#include "support/KillHarness.h"
#include "support/ProgramStatements.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

QString SourceFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("ER_SOURCE_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QDir dir = QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir(); // tests/suite/db
    dir.cd(QStringLiteral("../../.."));
    return dir.absolutePath();
}

// The lines of the README's section on the server.
QStringList ServerSection()
{
    QFile readme(QDir(SourceFolder()).filePath(QStringLiteral("README.md")));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## What the server must hold\n"));
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    return text.mid(start, end < 0 ? -1 : end - start).split(u'\n');
}

// The columns the schema scripts give a table, in capitals; empty when there is no such table.
QSet<QString> ColumnsOf(TestDb& db, const QString& database, const QString& table)
{
    QSet<QString> columns;
    const db::Recordset rows =
        db.Own().open(QStringLiteral("PRAGMA %1.table_info(%2)").arg(db::SchemaOf(database), table));
    for (const QVariantList& row : rows.Rows())
        columns << row.at(1).toString().toUpper();
    return columns;
}

std::string Sorted(const QSet<QString>& names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(QStringLiteral(", ")).toStdString();
}

// The record of the hospital's objects and of the program's own, as the tests read it.
QStringList RecordLines()
{
    QFile file(QDir(SourceFolder()).filePath(QStringLiteral("tests/suite/db/HospitalObjects.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    lines.removeAll(QString());
    return lines;
}

// The folder of the database notes: ER_NOTES_DIR, else the project's notes beside the checkout
// (shared/notes); empty when neither holds them.
QString NotesFolder()
{
    QString folder = qEnvironmentVariable("ER_NOTES_DIR");
    if (folder.isEmpty())
        folder = QDir(SourceFolder()).absoluteFilePath(QStringLiteral("../shared/notes"));
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("db-tables.md"))) ? QDir::cleanPath(folder)
                                                                                    : QString();
}

std::string Difference(const QStringList& expected, const QStringList& actual)
{
    const QSet<QString> want(expected.begin(), expected.end());
    const QSet<QString> have(actual.begin(), actual.end());
    QStringList lines;
    for (const QString& l : expected)
        if (!have.contains(l))
            lines << QStringLiteral("missing: ") + l;
    for (const QString& l : actual)
        if (!want.contains(l))
            lines << QStringLiteral("not given: ") + l;
    return lines.join(u'\n').toStdString();
}

// The record is made from the database notes and the README's list, and of nothing else: its
// lines marked "own" are the README's list, the others are the notes' (read from the notes where
// they are at hand, else held to the seal the record was made with). With
// ER_WRITE_HOSPITAL_OBJECTS=1 the record is made again first.
TEST(ServerObjects, TheRecordIsTheNotesAndTheReadmesList)
{
    const QStringList section = ServerSection();
    ASSERT_FALSE(section.isEmpty()) << "no section on the server in the README";
    const QStringList readme = server_record::ReadmeLines(section);
    ASSERT_GT(readme.size(), 50);
    QStringList record = RecordLines();
    ASSERT_FALSE(record.isEmpty()) << "no HospitalObjects.txt";
    const auto notesPart = [](const QStringList& lines) {
        QStringList part;
        for (const QString& l : lines)
            if (!l.startsWith(u'#') && !l.startsWith(QStringLiteral("own ")))
                part << l;
        return part;
    };
    const QString folder = NotesFolder();
    QStringList fromNotes;
    if (!folder.isEmpty()) {
        QStringList problems;
        fromNotes = server_record::NotesLines(folder, problems);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        ASSERT_GT(fromNotes.size(), 300);
    }
    if (qEnvironmentVariableIntValue("ER_WRITE_HOSPITAL_OBJECTS") == 1) {
        QFile file(QDir(SourceFolder()).filePath(QStringLiteral("tests/suite/db/HospitalObjects.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(server_record::RecordText(folder.isEmpty() ? notesPart(record) : fromNotes, readme).toUtf8());
        file.close();
        record = RecordLines();
    }
    QStringList own;
    for (const QString& l : record)
        if (l.startsWith(QStringLiteral("own ")))
            own << l;
    EXPECT_EQ(own, readme) << "HospitalObjects.txt and the README's list differ:\n" << Difference(readme, own);
    const QStringList notes = notesPart(record);
    const QString seal = QStringLiteral("# seal of the lines from the notes: ") + server_record::SealOf(notes);
    EXPECT_TRUE(record.contains(seal)) << "the lines from the notes were changed by hand: make the record again";
    if (folder.isEmpty()) {
        std::cout << "The database notes are not at hand (ER_NOTES_DIR): the record is held to its seal.\n";
    } else {
        EXPECT_EQ(notes, fromNotes) << "HospitalObjects.txt and the notes in " << folder.toStdString() << " differ:\n"
                                    << Difference(fromNotes, notes);
    }
}

// The README's list against the embedded database: each table it gives is made by the schema
// scripts with exactly its columns, each column it adds to a table of the hospital's is made, and
// each procedure has a stand-in that takes the most arguments the list gives.
TEST(ServerObjects, TheReadmesListMatchesTheSchemaAndTheStandIns)
{
    const QStringList section = ServerSection();
    ASSERT_FALSE(section.isEmpty()) << "no section on the server in the README";
    TestDb db; // makes every table and registers every stand-in
    const server_record::Objects listed = server_record::Read(server_record::ReadmeLines(section));
    for (const auto& [key, columnsListed] : listed.ownTables.asKeyValueRange()) {
        const QString database = key.section(QStringLiteral(".."), 0, 0);
        ASSERT_FALSE(db::SchemaOf(database).isEmpty()) << key.toStdString();
        const QSet<QString> actual = ColumnsOf(db, database, key.section(QStringLiteral(".."), 1));
        ASSERT_FALSE(actual.isEmpty()) << "no table " << key.toStdString();
        EXPECT_EQ(Sorted(columnsListed), Sorted(actual)) << key.toStdString();
    }
    for (const auto& [key, columnsAdded] : listed.ownColumns.asKeyValueRange()) {
        const QSet<QString> actual =
            ColumnsOf(db, key.section(QStringLiteral(".."), 0, 0), key.section(QStringLiteral(".."), 1));
        EXPECT_TRUE(actual.contains(columnsAdded)) << key.toStdString() << " has " << Sorted(actual);
    }
    for (const auto& [key, forms] : listed.ownProcedures.asKeyValueRange()) {
        EXPECT_NE(db::FindProcedure(key), nullptr) << "no stand-in for " << key.toStdString();
        int most = 0;
        for (const server_record::Form& f : forms)
            most = std::max(most, f.arguments);
        EXPECT_EQ(db::ProcedureParamCount(key), most) << key.toStdString();
    }
    // The list is read at all: the sign-in's three tables and the report procedures among them.
    EXPECT_GE(listed.ownTables.size() + listed.ownColumns.size(), 3);
    EXPECT_GE(listed.ownProcedures.size(), 1);
}

// Procedures the program calls on the embedded database alone, never over ODBC.
const char* const kEmbeddedOnlyProcedures[] = {
    "PASSWORD..spSetEmployeeAccessCode", // the access codes of others are set on the embedded database only
};

// A column a statement names, with the tables it may be of: an alias bound to a table in more than
// one part of a statement may name a column of any of them.
struct NamedColumn
{
    QStringList tables; // "DB..NAME"
    QString column;     // upper-case
};

// What a statement names of the hospital's databases: its tables (DB..t, DB.dbo.t, and a table
// named bare after FROM, JOIN, INTO or UPDATE, which is the connection's database's, STATION); the
// columns it names of them: each alias.column (or table.column) by the table the alias stands for,
// the columns an INSERT lists and an UPDATE sets by their table, and every other name that is no
// key word, function, alias, type or date part by any table of the statement; and each procedure
// it runs (EXEC DB..p a, b) or function it calls (DB..fn(a, b)), with the number of arguments sent.
struct Named
{
    QStringList tables;
    QList<NamedColumn> columns;
    QList<std::pair<QString, int>> calls; // "DB..NAME", arguments
};

// The words of T-SQL the program's statements use that are neither names nor functions (a
// function is a word before "(").
const QSet<QString>& KeyWords()
{
    static const QSet<QString> words = [] {
        const QStringList list =
            QStringLiteral("ADD ALL ALTER AND ANY APPLY AS ASC BEGIN BETWEEN BREAK BY CASCADE CASE CATCH CHECK CLOSE "
                           "COLLATE COLUMN COMMIT CONSTRAINT CONTINUE CREATE CROSS CURRENT CURRENT_DATE CURRENT_TIME "
                           "CURRENT_TIMESTAMP CURRENT_USER CURSOR DEALLOCATE DECLARE DEFAULT DELETE DELETED DESC "
                           "DISTINCT DROP ELSE END ESCAPE EXCEPT EXEC EXECUTE EXISTS FETCH FIRST FOR FOREIGN FROM FULL "
                           "GO GOTO GROUP HAVING HOLDLOCK IDENTITY IDENTITY_INSERT IF IN INDEX INNER INSERT INSERTED "
                           "INTERSECT INTO IS JOIN KEY LAST LEFT LIKE MAXDOP MERGE NEXT NOCOUNT NOLOCK NOT NOWAIT NULL "
                           "OF OFF OFFSET ON ONLY OPEN OPTION OR ORDER OUTER OUTPUT OVER PARTITION PERCENT PRIMARY "
                           "PRINT PROC PROCEDURE RAISERROR READPAST RECOMPILE REFERENCES RETURN RIGHT ROLLBACK ROW "
                           "ROWCOUNT ROWLOCK ROWS SAVE SELECT SESSION_USER SET SOME SYSTEM_USER TABLE TABLOCK TABLOCKX "
                           "THEN THROW TIES TO TOP TRAN TRANSACTION TRIGGER TRY UNION UNIQUE UPDATE UPDLOCK USE USER "
                           "USING VALUES VIEW WHEN WHERE WHILE WITH XLOCK XACT_ABORT ANSI_NULLS QUOTED_IDENTIFIER "
                           "DATEFORMAT LANGUAGE ISOLATION LEVEL READ COMMITTED UNCOMMITTED REPEATABLE SERIALIZABLE "
                           "SNAPSHOT MDY DMY YMD")
                .split(u' ');
        return QSet<QString>(list.begin(), list.end());
    }();
    return words;
}

// `whole`: the text is a whole statement, as sent; else a piece of one as written (a text may
// also be a message that names a table), whose tables named bare are not read, and whose bare
// names are read only where it names one table alone (no join, union or subquery).
Named NamedIn(const QString& sql, bool whole = true)
{
    const QList<db::SqlToken> tokens = db::TokenizeSql(sql);
    QList<const db::SqlToken*> code;
    for (const db::SqlToken& t : tokens) {
        if (t.IsCode())
            code.push_back(&t);
    }
    const auto isSymbol = [&](qsizetype k, char16_t c) {
        return k >= 0 && k < code.size() && code.at(k)->kind == db::SqlTokenKind::Symbol &&
               sql.at(code.at(k)->start) == c;
    };
    const auto isWord = [&](qsizetype k, QStringView w) {
        return k >= 0 && k < code.size() && db::IsWord(sql, *code.at(k), w);
    };
    const auto isName = [&](qsizetype k) {
        return k >= 0 && k < code.size() &&
               (code.at(k)->kind == db::SqlTokenKind::Word || code.at(k)->kind == db::SqlTokenKind::QuotedName);
    };
    const auto name = [&](qsizetype k) { return db::UnquotedName(sql, *code.at(k)).toUpper(); };
    const auto isKeyWord = [&](qsizetype k) {
        return k >= 0 && k < code.size() && code.at(k)->kind == db::SqlTokenKind::Word && KeyWords().contains(name(k));
    };
    // A name of the statement's own: a variable, a temporary table.
    const auto isOwn = [&](qsizetype k) {
        const QStringView text = db::TokenText(sql, *code.at(k));
        return text.startsWith(u'@') || text.startsWith(u'#');
    };
    const auto isAlias = [&](qsizetype k) { return isName(k) && !isKeyWord(k) && !isOwn(k); };
    // The number of arguments from the token at k to the statement's end (EXEC p a, b), or inside
    // the parentheses that open at k (fn(a, b)).
    const auto argumentsFrom = [&](qsizetype k, bool parenthesised) {
        int depth = parenthesised ? -1 : 0;
        int arguments = 0;
        bool any = false;
        for (qsizetype j = k; j < code.size(); ++j) {
            if (isSymbol(j, u'(')) {
                if (++depth == 0)
                    continue;
            } else if (isSymbol(j, u')')) {
                if (depth-- == 0)
                    break;
            } else if (depth == 0 && (isSymbol(j, u';') || (!parenthesised && isWord(j, u"EXEC")))) {
                break;
            } else if (depth == 0 && isSymbol(j, u',')) {
                ++arguments;
                continue;
            }
            any = true;
        }
        return any ? arguments + 1 : 0;
    };

    Named named;
    QSet<qsizetype> read;                // the tokens read as a database, table, alias or procedure
    QHash<QString, QStringList> aliases; // alias or table name -> tables
    qsizetype insertInto = -1;           // the table token of INSERT INTO t (...)
    QString insertTable;
    const auto addTable = [&](const QString& key, qsizetype table) {
        if (!named.tables.contains(key))
            named.tables << key;
        aliases[name(table)] << key;
        const qsizetype alias = isWord(table + 1, u"AS") ? table + 2 : table + 1;
        if (isAlias(alias) && !isSymbol(alias + 1, u'.') && !isSymbol(alias + 1, u'(')) {
            aliases[name(alias)] << key;
            read << alias;
        }
        if (isWord(table - 1, u"INTO") || isWord(table - 1, u"INSERT")) {
            insertInto = table;
            insertTable = key;
        }
    };
    // The names of the statement's common table expressions (WITH x AS (...)).
    QSet<QString> expressions;
    for (qsizetype k = 1; k + 1 < code.size(); ++k) {
        if (isName(k) && (isWord(k - 1, u"WITH") || isSymbol(k - 1, u',')) &&
            (isWord(k + 1, u"AS") || isSymbol(k + 1, u'(')) && isSymbol(k + (isWord(k + 1, u"AS") ? 2 : 1), u'('))
            expressions << name(k);
    }
    for (qsizetype k = 0; k < code.size(); ++k) {
        // EXEC p a, b and EXEC @result = p a, b, of a procedure without a database's name too.
        qsizetype exec = isWord(k - 1, u"EXEC") || isWord(k - 1, u"EXECUTE") ? k - 1 : -1;
        if (isSymbol(k - 1, u'=') && (isWord(k - 3, u"EXEC") || isWord(k - 3, u"EXECUTE")))
            exec = k - 3;
        if (!isName(k) || isSymbol(k - 1, u'.'))
            continue;
        const bool database = isSymbol(k + 1, u'.') && db::HospitalDatabases().contains(name(k), Qt::CaseInsensitive);
        const qsizetype table = !database               ? k
                                : isSymbol(k + 2, u'.') ? k + 3
                                                        : (isWord(k + 2, u"dbo") && isSymbol(k + 3, u'.') ? k + 4 : -1);
        if (table < 0 || !isName(table))
            continue;
        if (exec >= 0 && !isOwn(k)) {
            const QString key =
                db::NormalizeProcName(database ? name(k) + QStringLiteral("..") + name(table) : name(k));
            named.calls.push_back({key, argumentsFrom(table + 1, false)});
            for (qsizetype j = k; j <= table; ++j)
                read << j;
            continue;
        }
        if (!database)
            continue;
        for (qsizetype j = k; j <= table; ++j)
            read << j;
        const QString key = db::NormalizeProcName(name(k) + QStringLiteral("..") + name(table));
        const bool inserted = isWord(k - 1, u"INTO") || isWord(k - 1, u"INSERT");
        if (isSymbol(table + 1, u'(') && !inserted) {
            named.calls.push_back({key, argumentsFrom(table + 1, true)});
            continue;
        }
        addTable(key, table);
        k = table;
    }
    // A table named bare after FROM, JOIN, INTO or UPDATE: the connection's database's (not an
    // alias, a common table expression, a variable or a temporary table).
    for (qsizetype k = 1; whole && k < code.size(); ++k) {
        if (read.contains(k) || !isAlias(k) || isSymbol(k + 1, u'.') || isSymbol(k + 1, u'(') || isSymbol(k - 1, u'.'))
            continue;
        const bool place = isWord(k - 1, u"FROM") || isWord(k - 1, u"JOIN") || isWord(k - 1, u"INTO") ||
                           isWord(k - 1, u"UPDATE") || (isWord(k - 1, u"DELETE") && !isWord(k, u"FROM"));
        if (!place || aliases.contains(name(k)) || expressions.contains(name(k)))
            continue;
        read << k;
        addTable(db::NormalizeProcName(QStringLiteral("STATION..") + name(k)), k);
    }
    // alias.column, table.column
    for (qsizetype k = 0; k + 2 < code.size(); ++k) {
        if (!isName(k) || isSymbol(k - 1, u'.') || !isSymbol(k + 1, u'.') || !isName(k + 2) || isSymbol(k + 3, u'.') ||
            isSymbol(k + 3, u'('))
            continue;
        read << k << k + 2;
        if (!aliases.contains(name(k)))
            continue;
        QStringList tables = aliases.value(name(k));
        tables.removeDuplicates();
        named.columns.push_back({tables, name(k + 2)});
    }
    // INSERT INTO t (a, b)
    if (insertInto >= 0 && isSymbol(insertInto + 1, u'(')) {
        for (qsizetype j = insertInto + 2; j < code.size() && !isSymbol(j, u')'); ++j) {
            if (isName(j)) {
                named.columns.push_back({{insertTable}, name(j)});
                read << j;
            }
        }
    }
    // UPDATE t SET a = ..., b = ...; UPDATE x SET ... FROM DB..t x
    for (qsizetype k = 0; k < code.size(); ++k) {
        if (!isWord(k, u"UPDATE"))
            continue;
        qsizetype target = k + 1;
        while (isSymbol(target + 1, u'.'))
            target += isSymbol(target + 2, u'.') ? 3 : 2;
        if (!isName(target) || !aliases.contains(name(target)))
            continue;
        read << target;
        QStringList tables = aliases.value(name(target));
        tables.removeDuplicates();
        int depth = 0;
        for (qsizetype j = target + 1; j < code.size(); ++j) {
            if (isSymbol(j, u'('))
                ++depth;
            else if (isSymbol(j, u')'))
                --depth;
            if (depth != 0)
                continue;
            if (isWord(j, u"FROM") || isWord(j, u"WHERE") || isWord(j, u"OUTPUT") || isSymbol(j, u';'))
                break;
            if ((isWord(j - 1, u"SET") || isSymbol(j - 1, u',')) && isName(j) && isSymbol(j + 1, u'=')) {
                named.columns.push_back({tables, name(j)});
                read << j;
            }
        }
    }
    // Every other name: a column of one of the statement's tables, unless it is a key word, a
    // function, a variable, an alias of a column or of a table expression (a name after AS, or
    // after an expression), a type (CAST(x AS t), CONVERT(t, x)), a date part (DATEADD(d, ...)),
    // a collation, or an alias of the select list that ORDER BY names.
    const auto count = [&](QStringView word) {
        return std::count_if(
            code.begin(), code.end(), [&](const db::SqlToken* t) { return db::IsWord(sql, *t, word); });
    };
    const bool clauses = count(u"SELECT") + count(u"WHERE") + count(u"SET") + count(u"FROM") > 0; // not a message
    if (named.tables.isEmpty() || (!whole && (!clauses || named.tables.size() > 1 || count(u"SELECT") > 1 ||
                                              count(u"JOIN") > 0 || count(u"UNION") > 0)))
        return named;
    const auto endsExpression = [&](qsizetype k) {
        if (k < 0)
            return false;
        if (isSymbol(k, u')')) {
            // TOP (n) x: the parentheses of TOP end no expression of the select list.
            int depth = 0;
            for (qsizetype j = k; j >= 0; --j) {
                if (isSymbol(j, u')'))
                    ++depth;
                else if (isSymbol(j, u'(') && --depth == 0)
                    return !isWord(j - 1, u"TOP");
            }
            return true;
        }
        const db::SqlTokenKind kind = code.at(k)->kind;
        if (kind == db::SqlTokenKind::Number)
            return !isWord(k - 1, u"TOP");
        if (kind == db::SqlTokenKind::Text || kind == db::SqlTokenKind::QuotedName)
            return true;
        if (kind == db::SqlTokenKind::Symbol)
            return isSymbol(k, u'?') || isSymbol(k, u'*');
        return !isKeyWord(k) || isWord(k, u"END") || isWord(k, u"NULL");
    };
    static const QStringList dateFunctions{QStringLiteral("DATEADD"),
                                           QStringLiteral("DATEDIFF"),
                                           QStringLiteral("DATEDIFF_BIG"),
                                           QStringLiteral("DATEPART"),
                                           QStringLiteral("DATENAME"),
                                           QStringLiteral("CONVERT"),
                                           QStringLiteral("TRY_CONVERT")};
    QSet<QString> columnAliases;
    QList<qsizetype> bare;
    bool ordering = false;
    for (qsizetype k = 0; k < code.size(); ++k) {
        if (isWord(k, u"ORDER"))
            ordering = true;
        else if (isWord(k, u"SELECT") || isWord(k, u"UNION") || isSymbol(k, u';'))
            ordering = false;
        if (read.contains(k) || !isName(k) || isKeyWord(k) || isOwn(k) || isSymbol(k + 1, u'(') ||
            isSymbol(k + 1, u'.') || isSymbol(k - 1, u'.'))
            continue;
        if (isWord(k - 1, u"AS") || isWord(k - 1, u"COLLATE") || endsExpression(k - 1)) {
            columnAliases << name(k);
            continue;
        }
        if (isSymbol(k - 1, u'(') && isName(k - 2) && dateFunctions.contains(name(k - 2)))
            continue;
        if (ordering && columnAliases.contains(name(k)))
            continue;
        bare << k;
    }
    for (const qsizetype k : bare)
        named.columns.push_back({named.tables, name(k)});
    return named;
}

// What may be sent: the record's objects, and the procedures of the embedded database alone.
struct Allowed
{
    server_record::Objects record;
    QSet<QString> embeddedOnly;
};

Allowed AllowedObjects()
{
    Allowed allowed{server_record::Read(RecordLines()), {}};
    for (const char* name : kEmbeddedOnlyProcedures)
        allowed.embeddedOnly << db::NormalizeProcName(QString::fromLatin1(name));
    return allowed;
}

// What is wrong with a call of `key` with `sent` arguments (-1: not known) and the values
// recorded, else empty.
QString CallFault(const Allowed& a, const QString& key, int sent, const QJsonArray& values = {})
{
    return a.embeddedOnly.contains(key) ? QString() : server_record::CallFault(a.record, key, sent, values);
}

// What is wrong with the tables and columns of `named`, each as "what: why": a table that is
// neither the hospital's nor the program's own, and a column that a table of either does not have
// (of a table of no one's, the table is named).
QStringList TableFaults(const Allowed& a, const Named& named)
{
    const auto procedure = [&a](const QString& key) {
        return a.record.HasProcedure(key) || a.embeddedOnly.contains(key);
    };
    QStringList faults;
    for (const QString& table : named.tables) {
        if (!procedure(table) && !a.record.HasTable(table))
            faults << QStringLiteral("the table ") + table +
                          QStringLiteral(" is neither the hospital's nor in the README's list");
    }
    for (const NamedColumn& c : named.columns) {
        const bool known = std::any_of(c.tables.begin(), c.tables.end(), [&](const QString& t) {
            return procedure(t) || !a.record.HasTable(t) || a.record.ColumnsOf(t).contains(c.column);
        });
        if (!known)
            faults << c.tables.join(QStringLiteral(" or ")) + u'.' + c.column +
                          QStringLiteral(" is neither the hospital's column nor in the README's list");
    }
    return faults;
}

// One statement a run sent, with the values of each call of it that was recorded with them, and
// the test that sent it first.
struct Sent
{
    QString sql;
    QList<QJsonArray> values;
    QString test;
};

// The faults of the statements a run sent, each naming the statement: a table, a column, a
// procedure or a form of a call (its number of arguments, and where the hospital's procedure has
// several forms, the values sent) that is neither the hospital's nor in the README's list.
QStringList FaultsOfSent(const Allowed& a, const QList<Sent>& statements)
{
    QStringList faults;
    for (const Sent& s : statements) {
        const Named named = NamedIn(s.sql);
        QStringList found = TableFaults(a, named);
        for (const auto& [key, sent] : named.calls) {
            if (const QString fault = CallFault(a, key, sent); !fault.isEmpty())
                found << key + u' ' + fault;
            for (const QJsonArray& values : s.values) {
                if (named.calls.size() != 1)
                    break;
                if (const QString fault = CallFault(a, key, sent, values); !fault.isEmpty())
                    found << key + u' ' + fault;
            }
        }
        found.removeDuplicates();
        const QString by = s.test.isEmpty() ? QString() : QStringLiteral(" (first by ") + s.test + u')';
        for (const QString& f : found)
            faults << f + QStringLiteral(", in the statement sent") + by + QStringLiteral(": ") + s.sql.simplified();
    }
    return faults;
}

// The distinct statements recorded in `folder` (ER_RECORD_STATEMENTS: one file per test process,
// a JSON array a line: the statement, the test that sent it, and of a call the values it sent), in
// order.
QList<Sent> RecordedIn(const QString& folder)
{
    QMap<QString, Sent> statements;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.jsonl")}, QDir::Files)) {
        QFile f(QDir(folder).filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonArray array = QJsonDocument::fromJson(line).array();
            if (array.isEmpty()) // the line a test process was writing when it was killed reads as none
                continue;
            Sent& s = statements[array.first().toString()];
            s.sql = array.first().toString();
            if (s.test.isEmpty() || array.at(1).toString() < s.test)
                s.test = array.at(1).toString();
            if (array.size() > 2 && !s.values.contains(array.at(2).toArray()))
                s.values << array.at(2).toArray();
        }
    }
    return statements.values();
}

// Whether a text as written is a whole statement: it begins as one, its parentheses close, and
// it holds no colon (a message or a log remark that begins with SELECT or DELETE does).
bool IsWholeStatement(const QString& text)
{
    static const QRegularExpression start(QStringLiteral(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|WITH|EXEC|EXECUTE)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!start.match(text).hasMatch())
        return false;
    int depth = 0;
    for (const db::SqlToken& t : db::TokenizeSql(text)) {
        if (t.kind != db::SqlTokenKind::Symbol)
            continue;
        const QChar c = text.at(t.start);
        if (c == u':' || (c == u')' && --depth < 0))
            return false;
        if (c == u'(')
            ++depth;
    }
    return depth == 0;
}

// What the program sends, where it is written, beyond the hospital's objects: each table, column,
// procedure and number of arguments is the hospital's or in the README's list.
TEST(ServerObjects, WhatTheProgramSendsIsTheHospitalsOrInTheList)
{
    const Allowed allowed = AllowedObjects();
    ASSERT_GT(allowed.record.tables.size(), 50) << "HospitalObjects.txt not read";
    ASSERT_GT(allowed.record.procedures.size(), 50) << "HospitalObjects.txt not read";
    TestDb db; // registers every stand-in

    std::vector<ProcedureCall> calls;
    std::vector<Written> statements;
    for (const auto& [file, text] : ProgramSources()) {
        for (ProcedureCall& c : ProcedureCallsIn(file, text))
            calls.push_back(std::move(c));
        for (Written& w : StatementsIn(file, text))
            statements.push_back(std::move(w));
    }
    for (const auto& [file, json] : ReportFiles()) {
        for (ProcedureCall& c : ProcedureCallsOf(file, json))
            calls.push_back(std::move(c));
        int walked = 0;
        for (Written& w : StatementsOf(file, json, walked))
            statements.push_back(std::move(w));
    }
    ASSERT_GT(calls.size(), 200U);

    QStringList faults;
    for (const ProcedureCall& call : calls) {
        // A call whose arguments the code builds is read where it is sent (below).
        if (const QString fault = CallFault(allowed, db::NormalizeProcName(call.name), call.arguments);
            !fault.isEmpty())
            faults << call.file + u':' + QString::number(call.line) + QStringLiteral(": ") + call.name + u' ' + fault;
    }
    for (const Written& w : statements) {
        for (const QString& fault : TableFaults(allowed, NamedIn(w.text, IsWholeStatement(w.text))))
            faults << w.file + u':' + QString::number(w.LineAt(0)) + QStringLiteral(": ") + fault +
                          QStringLiteral(": ") + w.text.simplified();
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// What the tests sent, as they recorded it (ER_RECORD_STATEMENTS), read once the whole run is
// over: scripts/test runs this with ER_SENT_STATEMENTS naming the folder after every test has
// run. Every table and column a statement names (alias.column, a join's, an INSERT's, an
// UPDATE's) and every procedure with each form it was sent is the hospital's as recorded, or in
// the README's list.
TEST(ServerObjects, WhatTheRunSentIsTheHospitalsOrInTheList)
{
    const QString folder = qEnvironmentVariable("ER_SENT_STATEMENTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "read after the whole run: scripts/test runs it with ER_SENT_STATEMENTS";
    const QList<Sent> statements = RecordedIn(folder);
    ASSERT_FALSE(statements.isEmpty()) << "no statement recorded in " << folder.toStdString();
    const QStringList faults = FaultsOfSent(AllowedObjects(), statements);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " of " << statements.size() << " statements:\n"
                                  << faults.join(u'\n').toStdString();
}

// The reading of what a run sent, on a run of a few statements: a table, a column or a procedure
// that is neither the hospital's nor the program's own, a number of arguments neither takes, and
// a call one argument short of a procedure's long form, whose count a short form of other
// arguments takes, are each named with the statement; the hospital's forms and the program's
// own pass.
TEST(ServerObjects, TheReadingOfARunNamesEachStatementBeyondTheRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString logBook =
        QStringLiteral("EXEC STATION..Nurse_AppendNurseLogBook ?") + QStringLiteral(", ?").repeated(31);
    // The order save's line at a site of the long form: its 32 arguments, then the schedule.
    QJsonArray line;
    for (int i = 1; i <= 33; ++i)
        line.append(i == 22 || i == 24 || i == 29 || i == 30 ? QJsonValue(0) : QJsonValue(QStringLiteral("q")));
    QJsonArray shortOfLong = line; // the long form with its AM pick-up (22) left out
    shortOfLong.removeAt(21);
    line.removeLast();
    const struct
    {
        QString sql;
        QJsonArray values;  // of a call, as recorded; empty: none recorded
        QStringList faults; // the start of each fault named
    } cases[] = {
        {QStringLiteral("SELECT A.TransDate, B.Lastname, C.MiddleName FROM PATIENT_DATA..tbERRecordUpdate A LEFT OUTER "
                        "JOIN PASSWORD..tbPasswordMaster B ON A.UserID = B.EmployeeID LEFT OUTER JOIN "
                        "PASSWORD..tbPasswordMain C ON C.EmployeeID = B.EmployeeID WHERE A.HospNum = ?"),
         {},
         {}},
        {QStringLiteral("SELECT A.TransDate, B.MiddleName FROM PATIENT_DATA..tbERRecordUpdate A LEFT OUTER JOIN "
                        "PASSWORD..tbPasswordMaster B ON A.UserID = B.EmployeeID WHERE A.HospNum = ?"),
         {},
         {QStringLiteral("PASSWORD..TBPASSWORDMASTER.MIDDLENAME is neither")}},
        {QStringLiteral("SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = "
                        "o.HospNum AND m.Nickname = ?"),
         {},
         {QStringLiteral("PATIENT_DATA..TBMASTER.NICKNAME is neither")}},
        {QStringLiteral("UPDATE x SET Notes = ?, Mood = ? FROM STATION..tbNurseNotes x WHERE x.TransNum = ?"),
         {},
         {QStringLiteral("STATION..TBNURSENOTES.MOOD is neither")}},
        {QStringLiteral("INSERT INTO STATION..tbStationLogs (IDNum, Remarks, Colour) VALUES (?, ?, ?)"),
         {},
         {QStringLiteral("STATION..TBSTATIONLOGS.COLOUR is neither")}},
        // The program's own table, and a column it lacks.
        {QStringLiteral("SELECT SectionID, SectionName FROM LABORATORY..tbLabSection WHERE SectionID = ?"), {}, {}},
        {QStringLiteral("SELECT s.Colour FROM LABORATORY..tbLabSection s"),
         {},
         {QStringLiteral("LABORATORY..TBLABSECTION.COLOUR is neither")}},
        // A table, a procedure and a function of no one's.
        {QStringLiteral("SELECT x.A FROM STATION..tbNoSuchTable x"),
         {},
         {QStringLiteral("the table STATION..TBNOSUCHTABLE is neither")}},
        {QStringLiteral("SELECT x.A, y.Lastname FROM STATION..tbNoSuchTable x JOIN PASSWORD..tbPasswordMaster y ON "
                        "y.EmployeeID = x.B WHERE y.Initial = ?"),
         {},
         {QStringLiteral("the table STATION..TBNOSUCHTABLE is neither"),
          QStringLiteral("PASSWORD..TBPASSWORDMASTER.INITIAL is neither")}},
        {QStringLiteral("EXEC STATION..spNoSuchProcedure ?"),
         {},
         {QStringLiteral("STATION..SPNOSUCHPROCEDURE is neither")}},
        {QStringLiteral("SELECT PATIENT_DATA..fn_GetPatientName(?, ?) AS PatientName"),
         {},
         {QStringLiteral("PATIENT_DATA..FN_GETPATIENTNAME sends 2")}},
        // Numbers of arguments: the hospital's forms, the program's own in place of the hospital's.
        {QStringLiteral("EXEC PATIENT_DATA..sp_ER_UpdateMaster ?, ?"),
         {},
         {QStringLiteral("PATIENT_DATA..SP_ER_UPDATEMASTER sends 2 arguments")}},
        {QStringLiteral("EXEC PATIENT_DATA..sp_ER_RevokeDischarge ?, ?"), {}, {}},
        {QStringLiteral("EXEC PATIENT_DATA..sp_ER_RevokeDischarge ?, ?, ?"), {}, {}},
        {QStringLiteral("EXEC STATION..sp_Nurse_SaveStatRequest ?, ?, ?, ?, ?, ?, ?"),
         {},
         {QStringLiteral("STATION..SP_NURSE_SAVESTATREQUEST sends 7")}},
        {QStringLiteral("EXEC STATION..sp_Nurse_SaveStatRequest ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"), {}, {}},
        // Forms told apart by their arguments: the transactions of a department (1), the lines of
        // one (0 and the transaction); the transactions' call with the lines' 0 is neither.
        {QStringLiteral("EXEC STATION..GetRequestByRevenueID ?, ?, ?"),
         {QStringLiteral("q"), QStringLiteral("q"), 1},
         {}},
        {QStringLiteral("EXEC STATION..GetRequestByRevenueID ?, ?, ?, ?"),
         {QStringLiteral("q"), QStringLiteral("q"), 0, QStringLiteral("q")},
         {}},
        {QStringLiteral("EXEC STATION..GetRequestByRevenueID ?, ?, ?"),
         {QStringLiteral("q"), QStringLiteral("q"), 0},
         {QStringLiteral("STATION..GETREQUESTBYREVENUEID sends (q q 0), which no form of 3 arguments takes")}},
        {logBook, line, {}},
        {logBook, shortOfLong, {QStringLiteral("STATION..NURSE_APPENDNURSELOGBOOK sends (")}},
    };
    QFile file(QDir(dir.path()).filePath(QStringLiteral("1.jsonl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const auto& c : cases) {
        const QJsonArray recorded = c.values.isEmpty() ? QJsonArray{c.sql, QStringLiteral("Plant.Case")}
                                                       : QJsonArray{c.sql, QStringLiteral("Plant.Case"), c.values};
        file.write(QJsonDocument(recorded).toJson(QJsonDocument::Compact) + '\n');
    }
    file.write("[\"SELECT x.A FROM STATION..tbNurse"); // a line a killed process left unfinished
    file.close();
    const QList<Sent> statements = RecordedIn(dir.path());
    ASSERT_EQ(statements.size(), 19); // each text once, with the values of each of its calls
    const Allowed allowed = AllowedObjects();
    for (const auto& c : cases) {
        // Each case read alone, so that the faults named are its own.
        const QStringList faults =
            FaultsOfSent(allowed,
                         {{c.sql,
                           c.values.isEmpty() ? QList<QJsonArray>{} : QList<QJsonArray>{c.values},
                           QStringLiteral("Plant.Case")}});
        QStringList of;
        for (const QString& f : faults) {
            EXPECT_TRUE(
                f.endsWith(QStringLiteral(", in the statement sent (first by Plant.Case): ") + c.sql.simplified()))
                << f.toStdString();
            of << f;
        }
        ASSERT_EQ(of.size(), c.faults.size()) << c.sql.toStdString() << "\n" << of.join(u'\n').toStdString();
        for (qsizetype i = 0; i < of.size(); ++i)
            EXPECT_TRUE(of.at(i).startsWith(c.faults.at(i))) << of.at(i).toStdString();
    }
    // The reading of the recorded folder: each fault above, and no other.
    qsizetype expected = 0;
    for (const auto& c : cases)
        expected += c.faults.size();
    EXPECT_EQ(FaultsOfSent(allowed, statements).size(), expected);
}

// The child's side of the recording's own test: with ER_RECORD_STATEMENTS naming a folder, it
// sends as the program sends a statement that names a column no note names and a procedure's
// transactions and lines of one transaction, and the transactions' call once with the lines' 0.
TEST(ServerObjectsRecordChild, Send)
{
    if (qEnvironmentVariable("ER_RECORD_CHILD").isEmpty())
        GTEST_SKIP() << "run by ServerObjects.ARunsRecordHoldsEachStatementAndEachCallWithItsValues";
    TestDb db;
    db.Conn().open(QStringLiteral("SELECT VisitType FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
                   {QStringLiteral("000001B")});
    for (const db::Params& values :
         {db::Params{QStringLiteral("XR"), QStringLiteral("000001B"), 1},
          db::Params{QStringLiteral("XR"), QStringLiteral("000001B"), 0, QStringLiteral("1")},
          db::Params{QStringLiteral("XR"), QStringLiteral("000001B"), 0}}) {
        try {
            db.Conn().callProc(QStringLiteral("STATION..GetRequestByRevenueID"), values);
        } catch (const std::exception&) {
            // what the stand-in answers is not the point; what was sent is
        }
    }
}

// What a test sends is recorded as sent, each call with its values and the test that sent it, and
// the run's reading names what no note and no entry of the README's list takes: the column, and
// the call that sends the lines' 0 in the transactions' form.
TEST(ServerObjects, ARunsRecordHoldsEachStatementAndEachCallWithItsValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<QProcess> child =
        killharness::StartSelf(QStringLiteral("ServerObjectsRecordChild.Send"),
                               {{QStringLiteral("ER_RECORD_STATEMENTS"), dir.path()},
                                {QStringLiteral("ER_RECORD_CHILD"), QStringLiteral("1")}});
    ASSERT_TRUE(child->waitForFinished(-1));
    ASSERT_EQ(child->exitCode(), 0) << child->readAll().toStdString();

    QHash<QString, Sent> sent;
    for (const Sent& s : RecordedIn(dir.path()))
        sent.insert(s.sql, s);
    const QString call = QStringLiteral("EXEC STATION..GetRequestByRevenueID ?, ?, ?");
    ASSERT_TRUE(sent.contains(call));
    EXPECT_EQ(sent.value(call).test, QStringLiteral("ServerObjectsRecordChild.Send"));
    EXPECT_TRUE(sent.value(call).values.contains(QJsonArray({QStringLiteral("q"), QStringLiteral("q"), 1})));
    EXPECT_TRUE(sent.value(call).values.contains(QJsonArray({QStringLiteral("q"), QStringLiteral("q"), 0})));

    QStringList faults = FaultsOfSent(AllowedObjects(), sent.values());
    faults.sort();
    ASSERT_EQ(faults.size(), 2) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults.at(0).startsWith(QStringLiteral("PATIENT_DATA..TBOUTPATIENT.VISITTYPE is neither")) &&
                faults.at(0).endsWith(QStringLiteral("(first by ServerObjectsRecordChild.Send): SELECT VisitType FROM "
                                                     "PATIENT_DATA..tbOutPatient WHERE IDNum = ?")))
        << faults.at(0).toStdString();
    EXPECT_TRUE(faults.at(1).startsWith(QStringLiteral("STATION..GETREQUESTBYREVENUEID sends (q q 0)")) &&
                faults.at(1).endsWith(call))
        << faults.at(1).toStdString();
}

} // namespace
