#pragma once

#include "components/CodeSearch.h"
#include "foundation/clsParameters.h"
#include "registration/frmRegister.h"
#include "suite/components/CodeSearchComponent.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// The registration window on the demo database, shown, with its entry enabled as after a
// search, the code-search component of the suite and a hook that plays its modal windows
// (closed unless a test says otherwise).
class RegisterEntryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        codeSearch = suite::CreateCodeSearchComponent();
        auto* search = dynamic_cast<components::CodeSearchComponent*>(codeSearch.get());
        search->SetConnection(db.Conn());
        search->SetSearchMode(true);
        components::SetCodeSearch(search);
        ui::SetModalHook([this](QDialog* dialog) {
            ++modalsShown;
            if (modal)
                return modal(dialog);
            return int(QDialog::Rejected);
        });
        foundation::Parameters().LoadParameters();
        form = std::make_unique<registration::frmRegister>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), awaited::kBoundMs));
        form->EnableRegistrationEntry(true);
        box.Clear();
    }
    void TearDown() override
    {
        form.reset();
        components::SetCodeSearch(nullptr);
        ui::SetModalHook({});
    }

    void Setting(const QString& key, const QString& value)
    {
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }

    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(*form, QString::fromLatin1(name)); }
    QWidget* Widget(const char* name) { return Find<QWidget>(*form, QString::fromLatin1(name)); }
    // Types into a box as the user does: focus first, then the keys.
    void Type(const char* name, const QString& keys)
    {
        QWidget* target = Widget(name);
        target->setFocus();
        QTest::keyClicks(target, keys);
    }
    // Types any text, letters outside ASCII included (the test keyboard only knows ASCII keys).
    static void TypeText(QWidget* target, const QString& text)
    {
        for (const QChar ch : text) {
            if (ch.unicode() < 128)
                QTest::keyClick(target, static_cast<char>(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    void Enter(const char* name)
    {
        QWidget* target = Widget(name);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
    }
    QString Focused() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    std::unique_ptr<components::SiblingComponent> codeSearch;
    std::function<int(QDialog*)> modal;
    int modalsShown = 0;
    std::unique_ptr<registration::frmRegister> form;
};
