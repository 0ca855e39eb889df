// The README's list of what a hospital's server must hold beyond its own databases, read against
// the tables the schema scripts make and the procedures the embedded database stands in for, and
// against what the program sends: a table, a column, a procedure or an argument that is neither
// the hospital's (HospitalObjects.txt) nor in the list fails here, where it is written.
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

// The tables a statement names (DB..t, DB.dbo.t), with the columns it names of each where it
// names one table alone: an INSERT's column list, an UPDATE's SET, the WHERE's comparisons.
struct Named
{
    QStringList tables; // "DB..NAME"
    QStringList columns;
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
    Named named;
    for (qsizetype k = 0; k < code.size(); ++k) {
        if (!isName(k) || !isSymbol(k + 1, u'.') || isSymbol(k - 1, u'.') ||
            !db::HospitalDatabases().contains(name(k), Qt::CaseInsensitive))
            continue;
        qsizetype table = isSymbol(k + 2, u'.') ? k + 3 : (isWord(k + 2, u"dbo") && isSymbol(k + 3, u'.') ? k + 4 : -1);
        if (table < 0 || !isName(table) || isSymbol(table + 1, u'(') || isWord(k - 1, u"EXEC") || isWord(k - 1, u"EXECUTE"))
            continue;
        const QString key = db::NormalizeProcName(name(k) + QStringLiteral("..") + name(table));
        if (!named.tables.contains(key))
            named.tables << key;
    }
    // One table alone: no join, union or subquery, whose columns could be another table's.
    const auto count = [&](QStringView word) {
        return std::count_if(code.begin(), code.end(), [&](const db::SqlToken* t) { return db::IsWord(sql, *t, word); });
    };
    if (named.tables.size() != 1 || count(u"SELECT") > 1 || count(u"JOIN") > 0 || count(u"UNION") > 0)
        return named;
    static const QStringList comparisons{QStringLiteral("LIKE"), QStringLiteral("IN"), QStringLiteral("IS"),
                                         QStringLiteral("BETWEEN"), QStringLiteral("NOT")};
    bool where = false;
    bool set = false;
    for (qsizetype k = 0; k < code.size(); ++k) {
        if (isWord(k, u"INSERT") && isWord(k + 1, u"INTO")) {
            qsizetype open = k + 2;
            while (open < code.size() && !isSymbol(open, u'(') && !isWord(open, u"VALUES") && !isWord(open, u"SELECT"))
                ++open;
            if (!isSymbol(open, u'('))
                continue;
            for (qsizetype j = open + 1; j < code.size() && !isSymbol(j, u')'); ++j) {
                if (isName(j))
                    named.columns << name(j);
            }
            continue;
        }
        if (isWord(k, u"SET")) {
            set = true;
            where = false;
        } else if (isWord(k, u"WHERE")) {
            where = true;
            set = false;
        } else if (isWord(k, u"ORDER") || isWord(k, u"GROUP") || isSymbol(k, u';')) {
            where = set = false;
        }
        static const QStringList keyWords{QStringLiteral("IS"),  QStringLiteral("NOT"),     QStringLiteral("NULL"),
                                          QStringLiteral("AND"), QStringLiteral("OR"),      QStringLiteral("IN"),
                                          QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("EXISTS")};
        if (code.at(k)->kind == db::SqlTokenKind::Word &&
            keyWords.contains(db::TokenText(sql, *code.at(k)).toString(), Qt::CaseInsensitive))
            continue;
        if (!isName(k) || db::TokenText(sql, *code.at(k)).startsWith(u'@') || isSymbol(k + 1, u'(') ||
            (isSymbol(k + 1, u'.') && !isName(k + 2)))
            continue;
        // alias.column
        qsizetype column = k;
        if (isSymbol(k + 1, u'.')) {
            if (isSymbol(k + 2, u'.'))
                continue; // DB..t
            column = k + 2;
        }
        const qsizetype after = column + 1;
        const bool compared = (after < code.size() && code.at(after)->kind == db::SqlTokenKind::Symbol &&
                               QStringView(u"=<>!").contains(sql.at(code.at(after)->start))) ||
                              std::any_of(comparisons.begin(), comparisons.end(), [&](const QString& w) {
                                  return isWord(after, w);
                              });
        const bool assigned = isSymbol(after, u'=') && (isSymbol(k - 1, u',') || isWord(k - 1, u"SET"));
        if ((where && compared && !isSymbol(k - 1, u'.')) || (set && assigned))
            named.columns << name(column);
        k = column;
    }
    return named;
}

// What the program sends, where it is written, beyond the hospital's objects: each table, column,
// procedure and number of arguments is the hospital's or in the README's list.
TEST(ServerObjects, WhatTheProgramSendsIsTheHospitalsOrInTheList)
{
    const Objects listed = Listed(ServerSection());
    const Objects hospital = Hospitals();
    ASSERT_GT(hospital.tables.size(), 50) << "HospitalObjects.txt not read";
    ASSERT_GT(hospital.procedures.size(), 50) << "HospitalObjects.txt not read";
    TestDb db; // registers every stand-in
    QSet<QString> embeddedOnly;
    for (const char* name : kEmbeddedOnlyProcedures)
        embeddedOnly << db::NormalizeProcName(QString::fromLatin1(name));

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
    QSet<QString> procedures;
    for (const ProcedureCall& call : calls) {
        const QString key = db::NormalizeProcName(call.name);
        procedures << key;
        const QString where = call.file + u':' + QString::number(call.line) + QStringLiteral(": ") + call.name;
        // A call whose arguments the code builds sends what its stand-in takes.
        const int sent = call.arguments >= 0 ? call.arguments : db::ProcedureParamCount(key);
        if (embeddedOnly.contains(key))
            continue;
        if (listed.procedures.contains(key)) {
            if (sent >= 0 && !listed.procedures.value(key).contains(sent))
                faults << where + QStringLiteral(" sends %1 arguments; the README's list gives %2")
                                      .arg(sent)
                                      .arg(QString::fromStdString(Counts(listed.procedures.value(key))));
        } else if (hospital.procedures.contains(key)) {
            const QSet<int> takes = hospital.procedures.value(key);
            if (sent >= 0 && !takes.contains(sent) && !takes.contains(-1))
                faults << where + QStringLiteral(" sends %1 arguments, the hospital's takes %2: the README's list "
                                                 "must name it")
                                      .arg(sent)
                                      .arg(QString::fromStdString(Counts(takes)));
        } else {
            faults << where + QStringLiteral(" is neither the hospital's nor in the README's list");
        }
    }
    for (const Written& w : statements) {
        const Named named = NamedIn(w.text);
        for (const QString& table : named.tables) {
            if (procedures.contains(table) || listed.procedures.contains(table) || hospital.procedures.contains(table) ||
                db::FindProcedure(table))
                continue; // a procedure's name
            if (!listed.HasTable(table) && !hospital.HasTable(table)) {
                faults << w.file + u':' + QString::number(w.LineAt(0)) + QStringLiteral(": the table ") + table +
                              QStringLiteral(" is neither the hospital's nor in the README's list");
                continue;
            }
            if (named.tables.size() != 1)
                continue;
            const QSet<QString> columns =
                hospital.tables.value(table) + listed.tables.value(table) + listed.added.value(table);
            for (const QString& column : named.columns) {
                if (!columns.contains(column))
                    faults << w.file + u':' + QString::number(w.LineAt(0)) + QStringLiteral(": ") + table + u'.' +
                                  column + QStringLiteral(" is neither the hospital's column nor in the README's list: ") +
                                  w.text.simplified();
            }
        }
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
