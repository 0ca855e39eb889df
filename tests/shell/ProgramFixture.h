#pragma once

#include "ShellTestSupport.h"
#include "app/ProgramParts.h"
#include "suite/components/CurrentUser.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace shelltest {

// The program's own parts on the test's database, with the suite's current user (its log-in
// answered by the test's script) in place of the fake one.
class ProgramFixture : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        db::Connection* conn = &db.Conn();
        const QString folder = db.Folder();
        app::RegisterProgramParts(folder);
        components::RegisterSibling(QStringLiteral("Pyrrhane.clsCurrentuser"), [conn, folder] {
            auto user = std::make_unique<suite::CurrentUser>(folder);
            user->UseConnection(conn);
            return user;
        });
    }

    // The access code the demo hospital's first administrator (ADMIN1) chooses at the first start.
    inline static const QString kFirstAdminCode = QStringLiteral("first-Admin#1");

    // The first start's log-in on the demo hospital: its administrator makes the first account.
    // `seen`, where given, learns each window the start-up opens before it is answered.
    static void AnswerFirstLogIn(const std::function<void(QDialog&)>& seen = {})
    {
        ui::SetModalHook([seen](QDialog* dialog) {
            if (seen)
                seen(*dialog);
            auto set = [dialog](const char* name, const QString& text) {
                if (auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name)); edit && !edit->isReadOnly())
                    edit->setText(text);
            };
            set("txtUserID", QStringLiteral("ADMIN1"));
            set("txtLastName", QStringLiteral("SANTOS"));
            set("txtFirstName", QStringLiteral("ROSA"));
            set("txtAccessCode", kFirstAdminCode);
            set("txtConfirmAccessCode", kFirstAdminCode);
            if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")))
                ok->click();
            return dialog->result();
        });
    }
};

} // namespace shelltest
