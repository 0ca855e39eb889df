#pragma once

#include "ShellTestSupport.h"
#include "app/ProgramParts.h"
#include "suite/components/CurrentUser.h"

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
};

} // namespace shelltest
