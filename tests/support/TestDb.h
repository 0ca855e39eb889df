#pragma once

#include "db/Connection.h"
#include "db/Dialect.h"

#include <QTemporaryDir>

#include <memory>

// The test's own statements: the rows it sets up and reads back, written for the embedded
// database. They never reach a server, so the check of what the program sends passes them over
// (SQLite's words are allowed in them).
class OwnStatements
{
public:
    explicit OwnStatements(db::Connection& conn)
        : m_conn(conn)
    {
    }
    db::Recordset open(const QString& sql, const db::Params& params = {}) const
    {
        const db::EmbeddedOnly own;
        return m_conn.open(sql, params);
    }
    QVariant openValue(const QString& sql, const db::Params& params = {}) const
    {
        const db::EmbeddedOnly own;
        return m_conn.openValue(sql, params);
    }
    int execute(const QString& sql, const db::Params& params = {}) const
    {
        const db::EmbeddedOnly own;
        return m_conn.execute(sql, params);
    }

private:
    db::Connection& m_conn;
};

// A fresh embedded hospital database in a temporary folder, with the full schema (and, when
// asked, the demo rows), installed as the program's shared connection for the test's life.
class TestDb
{
public:
    enum class Content
    {
        SchemaOnly,
        Demo
    };
    explicit TestDb(Content content = Content::SchemaOnly);
    ~TestDb();

    db::Connection& Conn() { return *m_conn; }
    // The connection for the test's own statements (above).
    OwnStatements Own() { return OwnStatements(*m_conn); }
    QString Folder() const { return m_dir.path(); }
    // Runs one statement (fixture rows) of the test's own: it may use SQLite's words, as it never
    // reaches a server. Raises DbError on failure.
    void Exec(const QString& sql, const db::Params& params = {});
    // Drops the shared connection so that callers see "no connection".
    void Disconnect();
    // When the demo's fullest patient (240002B) came in: two hours before the demo rows were
    // written. Its day is the one whose lists hold the demo's current visits, whatever the hour
    // the tests run at (past midnight it is yesterday).
    QDateTime DemoArrival();
    QDate DemoDay() { return DemoArrival().date(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_conn;
};
