#pragma once

#include "db/Connection.h"
#include "db/Dialect.h"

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
        if (m_embedded) {
            const EmbeddedOnly own;
            m_conn.execute(QStringLiteral("SAVEPOINT ") + m_name);
        } else {
            m_conn.execute(QStringLiteral("SAVE TRANSACTION ") + m_name);
        }
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void Release()
    {
        if (m_embedded) {
            const EmbeddedOnly own;
            m_conn.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
        }
    }
    // Undoes the work since the savepoint; the save goes on. False when that cannot be done: the
    // server has already ended the whole transaction (a disk error does so) or the rollback
    // failed. The whole save is then lost, and the caller lets the error that brought it here go
    // on (`throw;`), never the rollback's own, which would hide the cause.
    [[nodiscard]] bool RollBack() noexcept
    {
        try {
            if (m_embedded) {
                const EmbeddedOnly own;
                m_conn.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
                m_conn.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
            } else {
                m_conn.execute(QStringLiteral("ROLLBACK TRANSACTION ") + m_name);
            }
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    Connection& m_conn;
    QString m_name;
    bool m_embedded;
};

} // namespace db
