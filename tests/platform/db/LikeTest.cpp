/*
 * Checks prefix searches at three levels: the escaped pattern for LIKE, the condition that narrows
 * it to an index range, and the bounds of that range. The fixture fills a table in an embedded
 * database, and its tests either compare the ids that two conditions return, with the plain LIKE
 * as reference, or read the query plan.
 */
#include "db/Connection.h"
#include "db/Like.h"
#include "db/ServerDialect.h"

#include "support/Find.h"
#include "support/Unrecorded.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Names chosen around the edges of the range: case, trailing blanks, pattern characters,
// the letters at both ends of the alphabet, the characters next to them, and non-ASCII text.
const QStringList kNames{"SANTOS",   "santos  ", "Santos Jr", "SANTO",   "SANTOSA", "SANTP",    "SAN_TOS",
                         "SAN%TOS",  "SANXTOS",  "SAN\\TOS", "SAN!TOS", "ZUNIGA",  "zz",       "Z{",
                         "[BRACKET", "@HOME",    "AHOME",    "DE LEON", "DE  LEON", "DELEON",  "DE",
                         "~TILDE",   "MUÑOZ",    "MUNOZ",    "ÑORA",    "ÁLVAREZ", "ALVAREZ",  "",
                         "O'BRIEN",  "Y",        "`TICK"};

struct LikeFixture : ::testing::Test
{
    const Unrecorded unrecorded; // the test's own tables and procedures: no statement of the program's
    QTemporaryDir dir;
    // Opened in dir, so it must be declared after it: members are destroyed in reverse order, and
    // the connection goes before its folder is removed.
    std::unique_ptr<db::Connection> conn = db::Connection::OpenEmbedded(dir.path());

    void SetUp() override
    {
        {
            const db::EmbeddedOnly own; // the test's own table
            conn->execute("CREATE TABLE PATIENT_DATA..tbNames (Id INTEGER PRIMARY KEY, LastName TEXT COLLATE SQLTEXT)");
            // The index inherits the column's SQLTEXT collation, so a range compared in that order
            // can use it.
            conn->execute("CREATE INDEX PATIENT_DATA..ix_tbNames ON tbNames (LastName)");
        }
        int id = 0;
        for (const QString& name : kNames)
            conn->execute("INSERT INTO PATIENT_DATA..tbNames VALUES (?, ?)", {++id, name});
        // Ids follow the list from 1, so SANTOS is 1 and this NULL row, after 31 names, is 32.
        conn->execute("INSERT INTO PATIENT_DATA..tbNames VALUES (?, NULL)", {++id});
    }

    QList<qlonglong> Ids(const QString& where, const db::Params& params)
    {
        // Sorting by Id lets two results be compared as lists, whatever order the plan visits rows
        // in.
        const db::Recordset rows =
            conn->open("SELECT Id FROM PATIENT_DATA..tbNames WHERE " + where + " ORDER BY Id", params);
        QList<qlonglong> ids;
        for (const QVariantList& row : rows.Rows())
            ids << row.at(0).toLongLong();
        return ids;
    }
};

} // namespace

TEST(BeginsWith, TakesPatternCharactersLiterally)
{
    EXPECT_EQ(db::BeginsWith("SAN"), "SAN%");
    // The backslash is the escape character, so it is escaped too, while the exclamation mark
    // passes unchanged.
    EXPECT_EQ(db::BeginsWith("5%_\\!"), "5\\%\\_\\\\!%");
    EXPECT_EQ(db::BeginsWith(""), "%");
    EXPECT_EQ(db::BeginsWith(" A "), " A %"); // trimming is the caller's choice
    // "[" opens a set of characters on the server.
    EXPECT_EQ(db::BeginsWith("["), "\\[%");
    EXPECT_EQ(db::BeginsWith("[A"), "\\[A%");
    EXPECT_EQ(db::BeginsWith("A]"), "A]%");
}

TEST_F(LikeFixture, RangeFindsExactlyWhatTheLikeAloneFinds)
{
    for (const QString& prefix : QStringList{"SANTOS", "santos", "SANTO", "SAN_", "SAN%", "SAN\\", "SAN!", "Z", "z", "ZZ",
                                  "Y", "[", "@", "A", "DE ", "DE  ", "DE L", "~", "MU", "MUÑ", "Ñ", "Á", "O'",
                                  "`", "S", "Q", "NOBODY"}) {
        db::Params params;
        // Fills params along with the text, so it must run before Ids uses either.
        const QString where = db::BeginsWithCondition(*conn, "LastName", prefix, params);
        EXPECT_EQ(Ids(where, params), Ids("LastName" + QLatin1String(db::kLikeEscaped), {db::BeginsWith(prefix)}))
            << prefix.toStdString();
    }
}

TEST_F(LikeFixture, SearchSeeksTheIndex)
{
    db::Params params;
    const QString where = db::BeginsWithCondition(*conn, "LastName", "SANTOS", params);
    const db::EmbeddedOnly own; // SQLite's own account of its plan
    const db::Recordset plan =
        conn->open("EXPLAIN QUERY PLAN SELECT Id FROM PATIENT_DATA..tbNames WHERE " + where, params);
    QString details;
    // The last column of a plan row is its readable detail; both bounds must appear there.
    for (const QVariantList& row : plan.Rows())
        details += row.last().toString();
    EXPECT_TRUE(details.contains("ix_tbNames (LastName>? AND LastName<?)")) << details.toStdString();
}

TEST(PrefixRange, StopsAtTheFirstCharacterTheOrderDoesNotFold)
{
    EXPECT_EQ(db::PrefixRangeOf("SAN")->low, "SAN");
    EXPECT_EQ(db::PrefixRangeOf("SAN")->high, "SAo"); // folded to lower case, then raised
    // Ñ ends the usable part at MU; U folds to u and is raised to v, giving Mv. The range is wider
    // than the prefix.
    EXPECT_EQ(db::PrefixRangeOf("MUÑOZ")->low, "MU");
    EXPECT_EQ(db::PrefixRangeOf("MUÑOZ")->high, "Mv");
    EXPECT_FALSE(db::PrefixRangeOf("ÑORA").has_value());
    EXPECT_FALSE(db::PrefixRangeOf("").has_value());
}
