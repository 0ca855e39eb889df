#pragma once

#include "AccessFixture.h"
#include "foundation/Globals.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

inline const QString Unauthorized = QStringLiteral("Unauthorized user for this department(ER-Emergency Room)");

// Four employees of department 33 with codes; the logged-in user is N1003 (no right 29).
class SignIn : public ::testing::Test
{
protected:
    void SetUp() override { foundation::SetLoggedInEmployee("N1003", "PANGANIBAN, LIZA "); }
    void TearDown() override
    {
        foundation::SetLoggedInEmployee(QString(), QString());
        ui::SetModalHook({});
    }

    // Types the pair and presses Enter in the password box.
    static void SignWith(QDialog& form, const QString& userId, const QString& code)
    {
        Find<QLineEdit>(form, "txtUserID")->setText(userId);
        auto* password = Find<QLineEdit>(form, "txtAccessCode");
        password->setText(code);
        QTest::keyClick(password, Qt::Key_Return);
    }

    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
};
