// File > Charge Slip Setting on the demo hospital: the transaction sign-in, right 26 of the user
// who signs in, then the next charge-slip number.
#include "ProgramFixture.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "ui/RegisteredWindows.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

class ChargeSlipSetting : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_windows << ui::RegisteredWindowNames();
        suite::LoadDemoData(db.Conn());
    }
};

TEST_F(ChargeSlipSetting, TheSignedInUserNeedsRight26ToSeeTheNextNumber)
{
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();

    // Under File, right after "Mark Up Settings".
    QAction* entry = window.MenuEntry(QStringLiteral("mnuChargeSlip"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Charge Slip Setting"));
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isEnabled());
    const QList<QAction*> file = window.MenuEntry(QStringLiteral("mnuOpen"))->menu()->actions();
    EXPECT_EQ(file.indexOf(entry), file.indexOf(window.MenuEntry(QStringLiteral("mnuMarkUp"))) + 1);

    struct SignInCase
    {
        const char* user; // "" cancels the sign-in
        QStringList opened;
        QStringList messages;
        QString shown; // the number the dialog shows
    };
    const SignInCase cases[] = {
        {"N1001", {"frmTransaction_UserValidation", "frmChargeSlipVerification"}, {}, "1001"},
        {"N1002",
         {"frmTransaction_UserValidation"},
         {"Sorry, you don't have access right for Charge Slip Setting."},
         ""},
        {"", {"frmTransaction_UserValidation"}, {}, ""},
    };
    for (const SignInCase& c : cases) {
        SCOPED_TRACE(c.user);
        QStringList opened;
        QString shown;
        ui::SetModalHook([&](QDialog* dialog) -> int {
            opened << dialog->objectName();
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                foundation::G().ValidatedUserID = QString::fromLatin1(c.user);
                return c.user[0] ? QDialog::Accepted : QDialog::Rejected;
            }
            dialog->show();
            if (auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("txtChargeSlip")))
                shown = number->text();
            return QDialog::Rejected;
        });
        box.Clear();
        entry->trigger();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(box.Texts(), c.messages);
        EXPECT_EQ(shown, c.shown);
    }
    window.close();
}

} // namespace
