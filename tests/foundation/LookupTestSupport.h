#pragma once

#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/clsParameters.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "text/Convert.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// How a look-up answers a database error.
enum class ErrorStyle
{
    Raise,  // left to the caller's handler
    Box,    // error box, then the fallback answer
    Silent, // the fallback answer without a message
};

// One procedure called on a broken connection.
struct ErrorCase
{
    const char* name;
    ErrorStyle style;
    std::function<QString()> call;
    QString fallback;
};

inline void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

inline QString Answer(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString Answer(double d)
{
    return text::NumberText(d);
}

inline QString Answer(const QString& s)
{
    return s;
}

// A save under way on a database without tables: the shared connection is open and inside a
// transaction, and every statement fails. Rolled back and uninstalled at the end of its life.
class FailingSave
{
public:
    FailingSave()
        : m_conn(db::Connection::OpenEmbedded(m_dir.path()))
    {
        foundation::SetSharedConnection(m_conn.get());
        m_conn->BeginTrans();
    }
    ~FailingSave()
    {
        m_conn->RollbackTrans();
        foundation::SetSharedConnection(nullptr);
    }
    FailingSave(const FailingSave&) = delete;
    FailingSave& operator=(const FailingSave&) = delete;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_conn;
};

// Inside a save every procedure raises, whatever it does with the error outside one, and shows
// no box (the scripted box also fails the test for a box shown inside a transaction).
inline void ExpectRaiseInsideSave(const ErrorCase& c)
{
    FailingSave save;
    ScriptedMsgBox box;
    EXPECT_THROW(c.call(), std::exception);
    EXPECT_EQ(box.Count(), 0);
}

// Calls the procedure with no shared connection (every statement fails) and checks its error
// style outside a save; then inside one, where it raises.
inline void ExpectErrorStyle(const ErrorCase& c)
{
    ExpectRaiseInsideSave(c);
    foundation::SetSharedConnection(nullptr);
    ScriptedMsgBox box;
    switch (c.style) {
    case ErrorStyle::Raise:
        EXPECT_THROW(c.call(), std::exception);
        EXPECT_EQ(box.Count(), 0);
        break;
    case ErrorStyle::Box:
        EXPECT_EQ(c.call(), c.fallback);
        ASSERT_EQ(box.Count(), 1);
        EXPECT_EQ(box.All().front().title, "Notification");
        EXPECT_TRUE(box.All().front().prompt.endsWith(QStringLiteral("\r\n\r\nPlease notify your IT department.")));
        break;
    case ErrorStyle::Silent:
        EXPECT_EQ(c.call(), c.fallback);
        EXPECT_EQ(box.Count(), 0);
        break;
    }
}

inline std::string CaseName(const char* name)
{
    return std::string(name);
}

// A fresh database and message box per test, the look-up globals reset.
class LookupTest : public ::testing::Test
{
protected:
    LookupTest() { foundation::ResetLookupValues(); }
    ~LookupTest() override
    {
        foundation::ResetLookupValues();
        if (m_settingsChanged) {
            // Back to the defaults for the tests that follow.
            TestDb clean;
            ScriptedMsgBox quiet;
            foundation::Parameters().LoadParameters();
        }
    }

    void Exec(const QString& sql, const db::Params& params = {}) { db.Exec(sql, params); }

    // One row of the settings table, loaded into Parameters().
    void SetSetting(const QString& key, const QString& value)
    {
        Exec("DELETE FROM STATION..tbNurseSetup WHERE Field = ?", {key});
        Exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')", {key, value});
        foundation::Parameters().LoadParameters();
        m_settingsChanged = true;
    }

    TestDb db;
    ScriptedMsgBox box;

private:
    bool m_settingsChanged = false;
};
