#pragma once

// Private to the database layer: the embedded connection's prepared statements.

#include "db/Connection.h"
#include "db/ConnectionPaths.h"
#include "db/DbError.h"

#include <QHash>
#include <QString>

#include <sqlite3.h>

namespace db {

// Prepared statements of one embedded connection, by statement text as the caller wrote it:
// polls, look-ups and saves send the same few texts over and over.
class StatementCache
{
public:
    explicit StatementCache(sqlite3* handle)
        : m_handle(handle)
    {}
    ~StatementCache() { Clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement ready to bind; null for a text with nothing to run (blank or a comment).
    // `owned` is set when the statement is not kept (its cached copy is busy) and the caller
    // must finalize it.
    sqlite3_stmt* Get(const QString& sql, const Connection& conn, bool& owned)
    {
        owned = false;
        if (const auto it = m_statements.find(sql); it != m_statements.end()) {
            if (!it->busy) {
                it->busy = true;
                return it->statement;
            }
            owned = true; // a procedure stand-in runs the same text while it is being read
            return Prepare(conn.Translate(sql), conn);
        }
        sqlite3_stmt* statement = Prepare(conn.Translate(sql), conn);
        if (!statement)
            return nullptr;
        if (m_statements.size() >= kLimit)
            ClearIdle();
        m_statements.insert(sql, Entry{statement, true, {}});
        return statement;
    }

    // Done with a statement: reset (ends its read, releases its locks) and unbound.
    void Release(const QString& sql, sqlite3_stmt* statement, bool owned)
    {
        if (!statement)
            return;
        if (owned) {
            sqlite3_finalize(statement);
            return;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (const auto it = m_statements.find(sql); it != m_statements.end() && it->statement == statement)
            it->busy = false;
    }

    // The column names of a kept statement, read from SQLite once: every read of the same text
    // hands its record set the same shared list. A statement SQLite prepared again with other
    // columns (a table changed under a `SELECT *`) gets its names read anew.
    QStringList Names(const QString& sql, sqlite3_stmt* statement)
    {
        const int columns = sqlite3_column_count(statement);
        const auto it = m_statements.find(sql);
        if (it == m_statements.end() || it->statement != statement)
            return ReadNames(statement, columns);
        if (!SameNames(it->names, statement, columns))
            it->names = ReadNames(statement, columns);
        return it->names;
    }

    void Clear()
    {
        for (const Entry& e : std::as_const(m_statements))
            sqlite3_finalize(e.statement);
        m_statements.clear();
    }

private:
    static constexpr qsizetype kLimit = 512;

    struct Entry
    {
        sqlite3_stmt* statement;
        bool busy;
        QStringList names; // read at the first read that returned its columns
    };

    static QStringList ReadNames(sqlite3_stmt* statement, int columns)
    {
        QStringList names;
        names.reserve(columns);
        for (int c = 0; c < columns; ++c)
            names << QString::fromUtf8(sqlite3_column_name(statement, c));
        return names;
    }

    // Compared letter by letter with SQLite's UTF-8 names: a name outside ASCII reads anew.
    static bool SameNames(const QStringList& names, sqlite3_stmt* statement, int columns)
    {
        if (names.size() != columns)
            return false;
        for (int c = 0; c < columns; ++c) {
            const char* utf8 = sqlite3_column_name(statement, c);
            const QString& name = names.at(c);
            qsizetype i = 0;
            for (; utf8[i] != '\0'; ++i) {
                const auto byte = static_cast<unsigned char>(utf8[i]);
                if (byte >= 0x80 || i >= name.size() || name.at(i).unicode() != byte)
                    return false;
            }
            if (i != name.size())
                return false;
        }
        return true;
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

    void ClearIdle()
    {
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if (it->busy) {
                ++it;
            } else {
                sqlite3_finalize(it->statement);
                it = m_statements.erase(it);
            }
        }
    }

    sqlite3* m_handle;
    QHash<QString, Entry> m_statements;
};

} // namespace db
