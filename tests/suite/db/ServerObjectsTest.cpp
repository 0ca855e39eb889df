// The README's list of what a hospital's server must hold beyond its own databases, read against
// the tables the schema scripts make and the procedures the embedded database stands in for, and
// against what the program sends: a table, a column, a procedure or an argument that is neither
// the hospital's (HospitalObjects.txt) nor in the list fails here, where it is written, and a
// column or a number of arguments the tests' run sent fails here, named with the statement sent.
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/ProcedureCatalogue.h"
#include "db/SqlTokens.h"
#include "support/ProgramStatements.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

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
    const db::Recordset rows = db.Own().open(QStringLiteral("PRAGMA %1.table_info(%2)").arg(db::SchemaOf(database), table));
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

// A table or procedure of the list, or of the hospital's: the columns it has (upper-case), or the
// numbers of arguments it takes.
struct Objects
{
    QHash<QString, QSet<QString>> tables;     // "DB..NAME" -> columns
    QHash<QString, QSet<QString>> added;      // hospital tables the list gives columns beyond the hospital's
    QHash<QString, QSet<int>> procedures;     // "DB..NAME" -> arguments sent
    QHash<QString, int> hospitalArguments;    // the list's procedures in another shape: the hospital's count
    int tableLines = 0;

    bool HasTable(const QString& key) const { return tables.contains(key) || added.contains(key); }
};

const QRegularExpression& TableLine()
{
    static const QRegularExpression line(QStringLiteral(R"(^- `(\w+)\.\.(\w+)`([^(]*)\(([^)]*)\))"));
    return line;
}

// The README's list.
Objects Listed(const QStringList& lines)
{
    static const QRegularExpression procedureLine(QStringLiteral(R"(^- Procedures of (\w+)[^:]*: (.*)$)"));
    static const QRegularExpression procedure(
        QStringLiteral(R"(`(\w+)` \((\d+)(?: or (\d+))?(?: for (\d+))?[^)]*\))"));
    Objects listed;
    for (const QString& line : lines) {
        if (const auto t = TableLine().match(line); t.hasMatch()) {
            ++listed.tableLines;
            const QString key = db::NormalizeProcName(t.captured(1) + QStringLiteral("..") + t.captured(2));
            QSet<QString> columns;
            for (const QString& c : t.captured(4).split(u','))
                columns << c.trimmed().toUpper();
            (t.captured(3).contains(QStringLiteral("beyond")) ? listed.added : listed.tables).insert(key, columns);
        } else if (const auto p = procedureLine.match(line); p.hasMatch()) {
            for (const QRegularExpressionMatch& m : procedure.globalMatch(p.captured(2))) {
                const QString key = db::NormalizeProcName(p.captured(1) + QStringLiteral("..") + m.captured(1));
                QSet<int>& counts = listed.procedures[key];
                counts << m.captured(2).toInt();
                if (!m.captured(3).isEmpty())
                    counts << m.captured(3).toInt();
                if (!m.captured(4).isEmpty())
                    listed.hospitalArguments.insert(key, m.captured(4).toInt());
            }
        }
    }
    return listed;
}

// The hospital's objects as the program uses them.
Objects Hospitals()
{
    Objects hospital;
    QFile file(QDir(SourceFolder()).filePath(QStringLiteral("tests/suite/db/HospitalObjects.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return hospital;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2 || line.startsWith(u'#'))
            continue;
        const QString key = db::NormalizeProcName(words.at(1));
        if (words.first() == u"table") {
            hospital.tables.insert(key, QSet<QString>(words.begin() + 2, words.end()));
        } else if (words.first() == u"procedure") {
            QSet<int>& counts = hospital.procedures[key];
            for (qsizetype i = 2; i < words.size(); ++i)
                counts << (words.at(i) == u"?" ? -1 : words.at(i).toInt());
        }
    }
    return hospital;
}

std::string Counts(const QSet<int>& counts)
{
    QList<int> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (const int n : sorted)
        texts << (n < 0 ? QStringLiteral("any") : QString::number(n));
    return texts.join(QStringLiteral(" or ")).toStdString();
}

TEST(ServerObjects, TheReadmesListMatchesTheSchemaAndTheStandIns)
{
    const QStringList lines = ServerSection();
    ASSERT_FALSE(lines.isEmpty()) << "no section on the server in the README";
    TestDb db; // makes every table and registers every stand-in
    const Objects listed = Listed(lines);
    for (const auto& [key, columnsListed] : listed.tables.asKeyValueRange()) {
        const QString database = key.section(QStringLiteral(".."), 0, 0);
        ASSERT_FALSE(db::SchemaOf(database).isEmpty()) << key.toStdString();
        const QSet<QString> actual = ColumnsOf(db, database, key.section(QStringLiteral(".."), 1));
        ASSERT_FALSE(actual.isEmpty()) << "no table " << key.toStdString();
        EXPECT_EQ(Sorted(columnsListed), Sorted(actual)) << key.toStdString();
    }
    // "beyond the hospital's columns": the columns it adds to the hospital's table.
    for (const auto& [key, columnsAdded] : listed.added.asKeyValueRange()) {
        const QSet<QString> actual =
            ColumnsOf(db, key.section(QStringLiteral(".."), 0, 0), key.section(QStringLiteral(".."), 1));
        EXPECT_TRUE(actual.contains(columnsAdded)) << key.toStdString() << " has " << Sorted(actual);
    }
    // Each procedure's stand-in takes the most arguments the list gives.
    for (const auto& [key, counts] : listed.procedures.asKeyValueRange()) {
        EXPECT_NE(db::FindProcedure(key), nullptr) << "no stand-in for " << key.toStdString();
        EXPECT_EQ(db::ProcedureParamCount(key), *std::max_element(counts.begin(), counts.end())) << key.toStdString();
    }
    // The list is read at all: the sign-in's three tables and the report procedures among them.
    EXPECT_GE(listed.tableLines, 3);
    EXPECT_GE(listed.procedures.size(), 1);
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

// What a statement names of the hospital's databases (DB..t, DB.dbo.t): its tables; the columns
// it names of them: each alias.column (or table.column) by the table the alias stands for, the
// columns an INSERT lists and an UPDATE sets, and where it names one table alone (no join, union
// or subquery), its bare columns in the select list, in SET and in the WHERE's comparisons; and
// each procedure it runs (EXEC DB..p a, b) or function it calls (DB..fn(a, b)), with the number
// of arguments sent.
struct Named
{
    QStringList tables;
    QList<NamedColumn> columns;
    QList<std::pair<QString, int>> calls; // "DB..NAME", arguments
};

Named NamedIn(const QString& sql)
{
    const QList<db::SqlToken> tokens = db::TokenizeSql(sql);
    QList<const db::SqlToken*> code;
    for (const db::SqlToken& t : tokens) {
        if (t.IsCode())
            code.push_back(&t);
    }
    const auto isSymbol = [&](qsizetype k, char16_t c) {
        return k >= 0 && k < code.size() && code.at(k)->kind == db::SqlTokenKind::Symbol && sql.at(code.at(k)->start) == c;
    };
    const auto isWord = [&](qsizetype k, QStringView w) { return k >= 0 && k < code.size() && db::IsWord(sql, *code.at(k), w); };
    const auto isName = [&](qsizetype k) {
        return k >= 0 && k < code.size() &&
               (code.at(k)->kind == db::SqlTokenKind::Word || code.at(k)->kind == db::SqlTokenKind::QuotedName);
    };
    const auto name = [&](qsizetype k) { return db::UnquotedName(sql, *code.at(k)).toUpper(); };
    static const QStringList notAliases = QStringLiteral(
        "WHERE ON JOIN INNER LEFT RIGHT FULL OUTER CROSS SET ORDER GROUP HAVING UNION EXCEPT INTERSECT WITH VALUES "
        "SELECT FROM INTO DEFAULT OUTPUT WHEN THEN ELSE END AND OR NOT OPTION FOR").split(u' ');
    const auto isAlias = [&](qsizetype k) {
        return isName(k) && !(code.at(k)->kind == db::SqlTokenKind::Word &&
                              notAliases.contains(db::TokenText(sql, *code.at(k)).toString(), Qt::CaseInsensitive));
    };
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
    QHash<QString, QStringList> aliases; // alias or table name -> tables
    qsizetype insertInto = -1;           // the table token of INSERT INTO t (...)
    QString insertTable;
    for (qsizetype k = 0; k < code.size(); ++k) {
        // EXEC p a, b and EXEC @result = p a, b, of a procedure without a database's name too.
        qsizetype exec = isWord(k - 1, u"EXEC") || isWord(k - 1, u"EXECUTE") ? k - 1 : -1;
        if (isSymbol(k - 1, u'=') && (isWord(k - 3, u"EXEC") || isWord(k - 3, u"EXECUTE")))
            exec = k - 3;
        if (!isName(k) || isSymbol(k - 1, u'.'))
            continue;
        const bool database = isSymbol(k + 1, u'.') && db::HospitalDatabases().contains(name(k), Qt::CaseInsensitive);
        const qsizetype table =
            !database ? k : isSymbol(k + 2, u'.') ? k + 3 : (isWord(k + 2, u"dbo") && isSymbol(k + 3, u'.') ? k + 4 : -1);
        if (table < 0 || !isName(table))
            continue;
        if (exec >= 0 && !db::TokenText(sql, *code.at(k)).startsWith(u'@')) {
            const QString key = db::NormalizeProcName(database ? name(k) + QStringLiteral("..") + name(table) : name(k));
            named.calls.push_back({key, argumentsFrom(table + 1, false)});
            continue;
        }
        if (!database)
            continue;
        const QString key = db::NormalizeProcName(name(k) + QStringLiteral("..") + name(table));
        const bool inserted = isWord(k - 1, u"INTO") || isWord(k - 1, u"INSERT");
        if (isSymbol(table + 1, u'(') && !inserted) {
            named.calls.push_back({key, argumentsFrom(table + 1, true)});
            continue;
        }
        if (!named.tables.contains(key))
            named.tables << key;
        aliases[name(table)] << key;
        qsizetype alias = isWord(table + 1, u"AS") ? table + 2 : table + 1;
        if (isAlias(alias) && !isSymbol(alias + 1, u'.') && !isSymbol(alias + 1, u'('))
            aliases[name(alias)] << key;
        if (inserted) {
            insertInto = table;
            insertTable = key;
        }
        k = table;
    }
    // alias.column, table.column
    for (qsizetype k = 0; k + 2 < code.size(); ++k) {
        if (!isName(k) || isSymbol(k - 1, u'.') || !isSymbol(k + 1, u'.') || !isName(k + 2) || isSymbol(k + 3, u'.') ||
            isSymbol(k + 3, u'(') || !aliases.contains(name(k)))
            continue;
        QStringList tables = aliases.value(name(k));
        tables.removeDuplicates();
        named.columns.push_back({tables, name(k + 2)});
    }
    // INSERT INTO t (a, b)
    if (insertInto >= 0 && isSymbol(insertInto + 1, u'(')) {
        for (qsizetype j = insertInto + 2; j < code.size() && !isSymbol(j, u')'); ++j) {
            if (isName(j))
                named.columns.push_back({{insertTable}, name(j)});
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
            if ((isWord(j - 1, u"SET") || isSymbol(j - 1, u',')) && isName(j) && isSymbol(j + 1, u'='))
                named.columns.push_back({tables, name(j)});
        }
    }
    // One table alone: no join, union or subquery, whose columns could be another table's.
    const auto count = [&](QStringView word) {
        return std::count_if(code.begin(), code.end(), [&](const db::SqlToken* t) { return db::IsWord(sql, *t, word); });
    };
    if (named.tables.size() != 1 || count(u"SELECT") > 1 || count(u"JOIN") > 0 || count(u"UNION") > 0)
        return named;
    const QStringList one{named.tables.first()};
    static const QStringList comparisons{QStringLiteral("LIKE"), QStringLiteral("IN"), QStringLiteral("IS"),
                                         QStringLiteral("BETWEEN"), QStringLiteral("NOT")};
    static const QStringList keyWords = QStringLiteral(
        "IS NOT NULL AND OR IN LIKE BETWEEN EXISTS DISTINCT TOP CURRENT_TIMESTAMP SELECT WHERE FROM SET ORDER GROUP BY "
        "INTO INSERT UPDATE DELETE VALUES AS ASC DESC CASE WHEN THEN ELSE END").split(u' ');
    bool where = false;
    bool selecting = false;
    for (qsizetype k = 0; k < code.size(); ++k) {
        if (isWord(k, u"SELECT")) {
            selecting = true;
            where = false;
        } else if (isWord(k, u"WHERE")) {
            where = true;
            selecting = false;
        } else if (isWord(k, u"FROM") || isWord(k, u"INTO") || isWord(k, u"ORDER") || isWord(k, u"GROUP") ||
                   isWord(k, u"SET") || isSymbol(k, u';')) {
            where = selecting = false;
        }
        if (!isName(k) || (code.at(k)->kind == db::SqlTokenKind::Word &&
                           keyWords.contains(db::TokenText(sql, *code.at(k)).toString(), Qt::CaseInsensitive)))
            continue;
        if (db::TokenText(sql, *code.at(k)).startsWith(u'@') || isSymbol(k + 1, u'(') || isSymbol(k + 1, u'.') ||
            isSymbol(k - 1, u'.'))
            continue;
        const qsizetype after = k + 1;
        if (selecting) {
            // An item of the select list that is a column alone: SELECT a, b AS c FROM
            const bool item = isWord(k - 1, u"SELECT") || isWord(k - 1, u"DISTINCT") || isSymbol(k - 1, u',') ||
                              (k > 0 && code.at(k - 1)->kind == db::SqlTokenKind::Number && isWord(k - 2, u"TOP"));
            if (item && (isSymbol(after, u',') || isWord(after, u"FROM") || isWord(after, u"AS") || after == code.size()))
                named.columns.push_back({one, name(k)});
            continue;
        }
        const bool compared = (after < code.size() && code.at(after)->kind == db::SqlTokenKind::Symbol &&
                               QStringView(u"=<>!").contains(sql.at(code.at(after)->start))) ||
                              std::any_of(comparisons.begin(), comparisons.end(), [&](const QString& w) {
                                  return isWord(after, w);
                              });
        if (where && compared)
            named.columns.push_back({one, name(k)});
    }
    return named;
}

// What may be sent beyond the hospital's objects, and the hospital's own as recorded.
struct Allowed
{
    Objects listed;   // the README's list
    Objects hospital; // HospitalObjects.txt
    QSet<QString> embeddedOnly;
};

Allowed AllowedObjects()
{
    Allowed allowed{Listed(ServerSection()), Hospitals(), {}};
    for (const char* name : kEmbeddedOnlyProcedures)
        allowed.embeddedOnly << db::NormalizeProcName(QString::fromLatin1(name));
    return allowed;
}

// Whether `key` names a procedure or function rather than a table.
bool IsProcedure(const Allowed& a, const QString& key)
{
    return a.listed.procedures.contains(key) || a.hospital.procedures.contains(key) || db::FindProcedure(key);
}

// What is wrong with a call of `key` with `sent` arguments (-1: not known), else empty.
QString CallFault(const Allowed& a, const QString& key, int sent)
{
    if (a.embeddedOnly.contains(key))
        return {};
    if (a.listed.procedures.contains(key)) {
        if (sent >= 0 && !a.listed.procedures.value(key).contains(sent))
            return QStringLiteral("sends %1 arguments; the README's list gives %2")
                .arg(sent)
                .arg(QString::fromStdString(Counts(a.listed.procedures.value(key))));
        return {};
    }
    if (a.hospital.procedures.contains(key)) {
        const QSet<int> takes = a.hospital.procedures.value(key);
        if (sent >= 0 && !takes.contains(sent) && !takes.contains(-1))
            return QStringLiteral("sends %1 arguments, the hospital's takes %2: the README's list must name it")
                .arg(sent)
                .arg(QString::fromStdString(Counts(takes)));
        return {};
    }
    return QStringLiteral("is neither the hospital's nor in the README's list");
}

// What is wrong with the tables and columns of `named`, each as "what: why".
QStringList TableFaults(const Allowed& a, const Named& named)
{
    QStringList faults;
    for (const QString& table : named.tables) {
        if (!IsProcedure(a, table) && !a.listed.HasTable(table) && !a.hospital.HasTable(table))
            faults << QStringLiteral("the table ") + table + QStringLiteral(" is neither the hospital's nor in the README's list");
    }
    const auto columnsOf = [&a](const QString& table) {
        return a.hospital.tables.value(table) + a.listed.tables.value(table) + a.listed.added.value(table);
    };
    for (const NamedColumn& c : named.columns) {
        const bool known = std::any_of(c.tables.begin(), c.tables.end(), [&](const QString& t) {
            return IsProcedure(a, t) || (!a.listed.HasTable(t) && !a.hospital.HasTable(t)) || columnsOf(t).contains(c.column);
        });
        if (!known)
            faults << c.tables.join(QStringLiteral(" or ")) + u'.' + c.column +
                          QStringLiteral(" is neither the hospital's column nor in the README's list");
    }
    return faults;
}

// The faults of the statements a run sent, each naming the statement: a column of a table, or a
// number of arguments of a procedure, that is the hospital's or in the README's list and the
// record or the list does not give. A table or procedure that is neither is the embedded
// database's own (read by a test through the program's connection) or a test's; the program's are
// read where they are written (above).
QStringList FaultsOfSent(const Allowed& a, const QStringList& statements)
{
    QStringList faults;
    for (const QString& sql : statements) {
        Named named = NamedIn(sql);
        named.tables.clear();
        QStringList found = TableFaults(a, named);
        for (const auto& [key, sent] : named.calls) {
            if (!a.listed.procedures.contains(key) && !a.hospital.procedures.contains(key))
                continue;
            if (const QString fault = CallFault(a, key, sent); !fault.isEmpty())
                found << key + u' ' + fault;
        }
        found.removeDuplicates();
        for (const QString& f : found)
            faults << f + QStringLiteral(", in the statement sent: ") + sql.simplified();
    }
    return faults;
}

// The distinct statements recorded in `folder` (ER_RECORD_STATEMENTS: one file per test process,
// a JSON array of one statement a line).
QStringList RecordedIn(const QString& folder)
{
    QSet<QString> statements;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.jsonl")}, QDir::Files)) {
        QFile f(QDir(folder).filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonArray array = QJsonDocument::fromJson(line).array();
            if (!array.isEmpty()) // the line a test process was writing when it was killed reads as none
                statements << array.first().toString();
        }
    }
    QStringList sorted(statements.begin(), statements.end());
    sorted.sort();
    return sorted;
}

// What the program sends, where it is written, beyond the hospital's objects: each table, column,
// procedure and number of arguments is the hospital's or in the README's list.
TEST(ServerObjects, WhatTheProgramSendsIsTheHospitalsOrInTheList)
{
    const Allowed allowed = AllowedObjects();
    ASSERT_GT(allowed.hospital.tables.size(), 50) << "HospitalObjects.txt not read";
    ASSERT_GT(allowed.hospital.procedures.size(), 50) << "HospitalObjects.txt not read";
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
        if (const QString fault = CallFault(allowed, db::NormalizeProcName(call.name), call.arguments); !fault.isEmpty())
            faults << call.file + u':' + QString::number(call.line) + QStringLiteral(": ") + call.name + u' ' + fault;
    }
    for (const Written& w : statements) {
        for (const QString& fault : TableFaults(allowed, NamedIn(w.text)))
            faults << w.file + u':' + QString::number(w.LineAt(0)) + QStringLiteral(": ") + fault + QStringLiteral(": ") +
                          w.text.simplified();
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// What the tests sent, as they recorded it (ER_RECORD_STATEMENTS), read once the whole run is
// over: scripts/test runs this with ER_SENT_STATEMENTS naming the folder after every test has
// run. Every column a statement names (alias.column, a join's, an INSERT's, an UPDATE's) and every
// procedure with each number of arguments it was sent is the hospital's as recorded, or in the
// README's list.
TEST(ServerObjects, WhatTheRunSentIsTheHospitalsOrInTheList)
{
    const QString folder = qEnvironmentVariable("ER_SENT_STATEMENTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "read after the whole run: scripts/test runs it with ER_SENT_STATEMENTS";
    const QStringList statements = RecordedIn(folder);
    ASSERT_FALSE(statements.isEmpty()) << "no statement recorded in " << folder.toStdString();
    TestDb db; // registers every stand-in
    const QStringList faults = FaultsOfSent(AllowedObjects(), statements);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " of " << statements.size() << " statements:\n"
                                  << faults.join(u'\n').toStdString();
}

// The reading of what a run sent, on a run of a few statements: a column the hospital's table
// lacks (by an alias, in a select list or a join, an UPDATE's or an INSERT's) and a number of
// arguments neither the hospital's procedure nor the README's list takes are each named with the
// statement; the hospital's own forms pass, and so do the tables and procedures of no one's
// (the embedded database's own, a test's).
TEST(ServerObjects, TheReadingOfARunNamesEachStatementBeyondTheRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* sql;
        const char* fault; // the start of the fault named, "" for none
    } cases[] = {
        {"SELECT A.TransDate, B.Lastname, C.MiddleName FROM PATIENT_DATA..tbERRecordUpdate A LEFT OUTER JOIN "
         "PASSWORD..tbPasswordMaster B ON A.UserID = B.EmployeeID LEFT OUTER JOIN PASSWORD..tbPasswordMain C ON "
         "C.EmployeeID = B.EmployeeID WHERE A.HospNum = ?",
         ""},
        {"SELECT A.TransDate, B.MiddleName FROM PATIENT_DATA..tbERRecordUpdate A LEFT OUTER JOIN "
         "PASSWORD..tbPasswordMaster B ON A.UserID = B.EmployeeID WHERE A.HospNum = ?",
         "PASSWORD..TBPASSWORDMASTER.MIDDLENAME is neither"},
        {"SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
         "AND m.Nickname = ?",
         "PATIENT_DATA..TBMASTER.NICKNAME is neither"},
        {"UPDATE x SET Notes = ?, Mood = ? FROM STATION..tbNurseNotes x WHERE x.IDNum = ?",
         "STATION..TBNURSENOTES.MOOD is neither"},
        {"INSERT INTO STATION..tbStationLogs (IDNum, Remarks, Colour) VALUES (?, ?, ?)",
         "STATION..TBSTATIONLOGS.COLOUR is neither"},
        {"SELECT x.A FROM STATION..tbNoSuchTable x", ""},
        {"EXEC PATIENT_DATA..sp_ER_UpdateMaster ?, ?", "PATIENT_DATA..SP_ER_UPDATEMASTER sends 2 arguments"},
        {"EXEC PATIENT_DATA..sp_ER_RevokeDischarge ?, ?", ""},
        {"EXEC PATIENT_DATA..sp_ER_RevokeDischarge ?, ?, ?", ""},
        {"EXEC STATION..sp_Nurse_SaveStatRequest ?, ?, ?, ?, ?, ?, ?", "STATION..SP_NURSE_SAVESTATREQUEST sends 7"},
        {"EXEC STATION..sp_Nurse_SaveStatRequest ?, ?, ?, ?, ?, ?, ?, ?, ?, ?", ""},
        {"EXEC STATION..spNoSuchProcedure ?", ""},
        {"SELECT x.A, y.Lastname FROM STATION..tbNoSuchTable x JOIN PASSWORD..tbPasswordMaster y ON y.EmployeeID = "
         "x.B WHERE y.Initial = ?",
         "PASSWORD..TBPASSWORDMASTER.INITIAL is neither"},
        {"SELECT PATIENT_DATA..fn_GetPatientName(?, ?) AS PatientName", "PATIENT_DATA..FN_GETPATIENTNAME sends 2"},
    };
    QFile file(QDir(dir.path()).filePath(QStringLiteral("1.jsonl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const auto& c : cases)
        file.write(QJsonDocument(QJsonArray{QString::fromUtf8(c.sql)}).toJson(QJsonDocument::Compact) + '\n');
    file.write("[\"SELECT x.A FROM STATION..tbNurse"); // a line a killed process left unfinished
    file.close();
    const QStringList statements = RecordedIn(dir.path());
    ASSERT_EQ(statements.size(), qsizetype(std::size(cases)));
    TestDb db;
    const QStringList faults = FaultsOfSent(AllowedObjects(), statements);
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql).simplified();
        QStringList of;
        for (const QString& f : faults) {
            if (f.endsWith(QStringLiteral("in the statement sent: ") + sql))
                of << f;
        }
        if (*c.fault == '\0') {
            EXPECT_TRUE(of.isEmpty()) << c.sql << "\n" << of.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(of.size(), 1) << c.sql << "\n" << of.join(u'\n').toStdString();
            EXPECT_TRUE(of.first().startsWith(QString::fromUtf8(c.fault))) << of.first().toStdString();
        }
    }
}

} // namespace
