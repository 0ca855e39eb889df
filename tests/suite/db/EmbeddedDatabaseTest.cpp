#include "suite/db/EmbeddedDatabase.h"

#include "db/DbError.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

TEST(EmbeddedDatabase, SchemaAppliesOnceAndTextComparesAsOnTheServer)
{
    TestDb db;
    EXPECT_NO_THROW(suite::ApplySchema(db.Conn())); // a second run applies nothing
    db.Exec("insert into STATION..tbStationLogs (Idnum, Remarks) values (?, ?)", {"ER-1", "x"});
    EXPECT_EQ(db.Conn().open("select * from STATION..tbStationLogs where Idnum = ?", {"er-1  "}).RecordCount(), 1);
}

TEST(EmbeddedDatabase, ScriptErrorsNameTheScript)
{
    TestDb db;
    try {
        suite::RunScript(db.Conn(), "CREATE TABLE STATION..tbBroken (a TEXT;\n", "999_broken.sql");
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().startsWith("999_broken.sql: ")) << e.Description().toStdString();
    }
}
