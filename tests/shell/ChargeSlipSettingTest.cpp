// File > Charge Slip Setting on the demo hospital: the transaction sign-in, right 26 of the user
// who signs in, then the next charge-slip number.
#include "ProgramFixture.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "ui/RegisteredWindows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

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
    bool stationListOpen = true;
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
            if (auto* search = dialog->findChild<QLabel*>(QStringLiteral("imgSearch")))
                stationListOpen = search->isEnabled();
            return QDialog::Rejected;
        });
        box.Clear();
        entry->trigger();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(box.Texts(), c.messages);
        EXPECT_EQ(shown, c.shown);
    }
    // The administrator logged in serves the ER alone: the station list stays shut.
    EXPECT_FALSE(stationListOpen);
    window.close();
}

// A user of every station may pick another station; the pick sets the counter at once.
TEST_F(ChargeSlipSetting, AUserOfEveryStationPicksAStationAndTheCounterIsSet)
{
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (DepartmentCode, Description, StationID) "
                           "VALUES ('00', 'ALL STATIONS', 'ALL')"));
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, originaldepartment) "
                           "VALUES ('ADMIN1', 'SANTOS', 'ROSA', '00')"));
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();

    QStringList station;
    QString shown;
    bool stationListOpen = false;
    ui::SetModalHook([&](QDialog* dialog) -> int {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            return QDialog::Accepted;
        }
        dialog->show();
        if (dialog->objectName() == u"frmCodeSearch") { // the nursing stations: the nurse takes 3F
            auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            search->clear();
            QTest::keyClicks(search, QStringLiteral("3F"));
            QTest::keyClick(search, Qt::Key_Return);
            return dialog->result();
        }
        auto* search = dialog->findChild<QLabel*>(QStringLiteral("imgSearch"));
        stationListOpen = search && search->isEnabled();
        if (stationListOpen)
            QTest::mouseClick(search, Qt::LeftButton);
        station << dialog->findChild<QLabel*>(QStringLiteral("lblStation_0"))->text()
                << dialog->findChild<QLabel*>(QStringLiteral("lblStation_1"))->text();
        shown = dialog->findChild<QLineEdit*>(QStringLiteral("txtChargeSlip"))->text();
        return QDialog::Rejected;
    });
    box.Clear();
    window.MenuEntry(QStringLiteral("mnuChargeSlip"))->trigger();
    EXPECT_TRUE(stationListOpen);
    EXPECT_EQ(station, (QStringList{"3F", "3RD FLOOR NURSING STATION"}));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Available Charge Slip Number : ") + shown});
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")).Value(0).toString(),
              shown);
    window.close();
}

} // namespace
