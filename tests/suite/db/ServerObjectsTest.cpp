// The README's list of what a hospital's server must hold beyond its own databases, read against
// the tables the schema scripts make and the procedures the embedded database stands in for: a
// column or procedure renamed, added or dropped on one side and not the other fails here.
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/ProcedureCatalogue.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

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

QSet<QString> Upper(const QStringList& names)
{
    QSet<QString> upper;
    for (const QString& name : names)
        upper << name.trimmed().toUpper();
    return upper;
}

std::string Sorted(const QSet<QString>& names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(QStringLiteral(", ")).toStdString();
}

TEST(ServerObjects, TheReadmesListMatchesTheSchemaAndTheStandIns)
{
    const QStringList lines = ServerSection();
    ASSERT_FALSE(lines.isEmpty()) << "no section on the server in the README";
    TestDb db; // makes every table and registers every stand-in
    static const QRegularExpression tableLine(QStringLiteral(R"(^- `(\w+)\.\.(\w+)`([^(]*)\(([^)]*)\))"));
    static const QRegularExpression procedureLine(QStringLiteral(R"(^- Procedures of (\w+): (.*)$)"));
    static const QRegularExpression procedure(QStringLiteral(R"(`(\w+)` \((\d+)\))"));
    int tables = 0;
    int procedures = 0;
    for (const QString& line : lines) {
        if (const auto t = tableLine.match(line); t.hasMatch()) {
            ++tables;
            const QString name = t.captured(1) + QStringLiteral("..") + t.captured(2);
            ASSERT_FALSE(db::SchemaOf(t.captured(1)).isEmpty()) << name.toStdString();
            const QSet<QString> actual = ColumnsOf(db, t.captured(1), t.captured(2));
            const QSet<QString> listed = Upper(t.captured(4).split(u','));
            ASSERT_FALSE(actual.isEmpty()) << "no table " << name.toStdString();
            // "beyond the columns the hospital keeps": the columns it adds to the hospital's table.
            if (t.captured(3).contains(QStringLiteral("beyond")))
                EXPECT_TRUE(actual.contains(listed)) << name.toStdString() << " has " << Sorted(actual);
            else
                EXPECT_EQ(Sorted(listed), Sorted(actual)) << name.toStdString();
        } else if (const auto p = procedureLine.match(line); p.hasMatch()) {
            for (const QRegularExpressionMatch& m : procedure.globalMatch(p.captured(2))) {
                ++procedures;
                const QString name = p.captured(1) + QStringLiteral("..") + m.captured(1);
                EXPECT_NE(db::FindProcedure(name), nullptr) << "no stand-in for " << name.toStdString();
                EXPECT_EQ(db::ProcedureParamCount(name), m.captured(2).toInt()) << name.toStdString();
            }
        }
    }
    // The list is read at all: the sign-in's three tables and the report procedures among them.
    EXPECT_GE(tables, 3);
    EXPECT_GE(procedures, 1);
}

} // namespace
