#pragma once

#include "db/Connection.h"

#include <QTemporaryDir>

#include <memory>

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
    QString Folder() const { return m_dir.path(); }
    // Runs one statement (fixture rows); raises DbError on failure.
    void Exec(const QString& sql, const db::Params& params = {});
    // Drops the shared connection so that callers see "no connection".
    void Disconnect();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_conn;
};
