#pragma once

// Private to the database layer: the embedded connection's prepared statements.

#include "db/Connection.h"
#include "db/ConnectionPaths.h"
#include "db/DbError.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <sqlite3.h>
#include <unordered_map>

namespace db {

// Prepared statements of one embedded connection, by statement text as the caller wrote it:
// polls, look-ups and saves send the same few texts over and over. A statement is looked up once
// per run: the lease it hands out carries its entry to the read of its names and its release.
class StatementCache
{
    struct Entry
    {
        sqlite3_stmt* statement;
        bool busy;
        QStringList names;   // read at the first read that returned its columns
        int reprepared = -1; // SQLite's count of its own re-preparations when the names were read
    };

public:
    // A statement in use. `entry` is null for a statement that is not kept (its kept copy is
    // busy: a procedure stand-in runs the same text while it is being read), finalized at release.
    struct Lease
    {
        sqlite3_stmt* statement = nullptr;
        Entry* entry = nullptr;
    };

    explicit StatementCache(sqlite3* handle)
        : m_handle(handle)
    {}
    ~StatementCache() { Clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement ready to bind; a null statement for a text with nothing to run (blank or a
    // comment).
    Lease Get(const QString& sql, const Connection& conn)
    {
        if (const auto it = m_statements.find(sql); it != m_statements.end()) {
            Entry& e = *it->second;
            if (!e.busy) {
                e.busy = true;
                return {e.statement, &e};
            }
            return {Prepare(conn.Translate(sql), conn), nullptr};
        }
        sqlite3_stmt* statement = Prepare(conn.Translate(sql), conn);
        if (!statement)
            return {};
        if (m_statements.size() >= kLimit)
            ClearIdle();
        auto entry = std::make_unique<Entry>(Entry{statement, true, {}});
        Entry* kept = entry.get();
        m_statements.emplace(sql, std::move(entry));
        return {statement, kept};
    }

    // Done with a statement: reset (ends its read, releases its locks) and unbound.
    static void Release(const Lease& lease)
    {
        if (!lease.statement)
            return;
        if (!lease.entry) {
            sqlite3_finalize(lease.statement);
            return;
        }
        sqlite3_reset(lease.statement);
        sqlite3_clear_bindings(lease.statement);
        lease.entry->busy = false;
    }

    // The column names of a kept statement, read from SQLite once: every read of the same text
    // hands its record set the same shared list. A statement SQLite prepared again (a table
    // changed under a `SELECT *`) gets its names read anew.
    static QStringList Names(const Lease& lease)
    {
        const int columns = sqlite3_column_count(lease.statement);
        if (!lease.entry)
            return ReadNames(lease.statement, columns);
        Entry& e = *lease.entry;
        const int reprepared = sqlite3_stmt_status(lease.statement, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (e.reprepared != reprepared || e.names.size() != columns) {
            e.names = ReadNames(lease.statement, columns);
            e.reprepared = reprepared;
        }
        return e.names;
    }

    void Clear()
    {
        for (const auto& [sql, e] : m_statements)
            sqlite3_finalize(e->statement);
        m_statements.clear();
    }

private:
    static constexpr size_t kLimit = 512;

    static QStringList ReadNames(sqlite3_stmt* statement, int columns)
    {
        QStringList names;
        names.reserve(columns);
        for (int c = 0; c < columns; ++c)
            names << QString::fromUtf8(sqlite3_column_name(statement, c));
        return names;
    }

    sqlite3_stmt* Prepare(const QString& translated, const Connection& conn)
    {
        const QByteArray text = translated.toUtf8();
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK)
            throw DbError(SqliteFailure(m_handle, conn));
        if (tail && !QByteArray(tail).trimmed().isEmpty()) {
            sqlite3_finalize(statement);
            throw DbError(QStringLiteral("Unable to execute multiple statements at a time"));
        }
        return statement;
    }

    // Entries in use stay: their leases point at them.
    void ClearIdle()
    {
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if (it->second->busy) {
                ++it;
            } else {
                sqlite3_finalize(it->second->statement);
                it = m_statements.erase(it);
            }
        }
    }

    sqlite3* m_handle;
    // Entries live on the heap: a lease keeps its entry while other texts are added.
    std::unordered_map<QString, std::unique_ptr<Entry>> m_statements;
};

} // namespace db
