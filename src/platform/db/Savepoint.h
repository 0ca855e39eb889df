#pragma once

#include "db/Connection.h"

#include <QString>

namespace db {

// A savepoint inside the open transaction, in the server's own words: a step of a save that
// may fail on its own (an extra charge) rolls back to it and the save goes on. The name is the
// code's own, never input.
class Savepoint
{
public:
    Savepoint(Connection& conn, const char* name)
        : m_conn(conn)
        , m_name(QString::fromLatin1(name))
        , m_embedded(conn.GetKind() == Connection::Kind::Embedded)
    {
        m_conn.execute((m_embedded ? QStringLiteral("SAVEPOINT ") : QStringLiteral("SAVE TRANSACTION ")) + m_name);
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void Release()
    {
        if (m_embedded)
            m_conn.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    }
    void RollBack()
    {
        if (m_embedded) {
            m_conn.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
            m_conn.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
        } else {
            m_conn.execute(QStringLiteral("ROLLBACK TRANSACTION ") + m_name);
        }
    }

private:
    Connection& m_conn;
    QString m_name;
    bool m_embedded;
};

} // namespace db
