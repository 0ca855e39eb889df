#include "TestDb.h"

#include "db/DbError.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"

TestDb::TestDb(Content content)
{
    if (!m_dir.isValid())
        throw db::DbError(QStringLiteral("Cannot create a temporary folder."));
    db::Connection::SetEmbeddedDurability(false); // a test's database dies with the test
    m_conn = suite::OpenEmbeddedDatabase(m_dir.path(), content == Content::Demo);
    foundation::ResetGlobals();
    foundation::SetSharedConnection(m_conn.get());
    foundation::SetProgramFolder(m_dir.path());
}

TestDb::~TestDb()
{
    foundation::SetSharedConnection(nullptr);
    foundation::SetProgramFolder(QString());
    db::SetFixedClock({});
}

void TestDb::Exec(const QString& sql, const db::Params& params)
{
    m_conn->execute(sql, params);
}

void TestDb::Disconnect()
{
    foundation::SetSharedConnection(nullptr);
}
