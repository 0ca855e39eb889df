// File > Charge Slip Setting on the demo hospital: the transaction sign-in, right 26 of the user
// who signs in, then the next charge-slip number.
#include "ProgramFixture.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/RegisteredWindows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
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

    // A user of every station, the one the program is logged in with.
    void EveryStationUser()
    {
        db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDepartment (DepartmentCode, Description, StationID) "
                               "VALUES ('00', 'ALL STATIONS', 'ALL')"));
        db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, "
                               "originaldepartment) VALUES ('ADMIN1', 'SANTOS', 'ROSA', '00')"));
    }

    // The main window loaded, with its start-up tick taken at once (the splash, then the patient
    // list): left to its timer, it comes a second after the start, on a slow run within a dialog
    // of the test, whose answer is written for that dialog alone.
    static bool Started(shell::mdiERMenu& window)
    {
        if (window.Load() != shell::mdiERMenu::LoadResult::Running)
            return false;
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        window.Polls().Timer1_Timer();
        return true;
    }

    // The dialogs before the charge-slip one: the sign-in by the charge nurse, and the nursing
    // stations, where the nurse takes 3F. False for any other dialog.
    static bool AnswerBefore(QDialog* dialog, int& result)
    {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            result = QDialog::Accepted;
            return true;
        }
        dialog->show();
        if (dialog->objectName() != u"frmCodeSearch")
            return false;
        auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("3F"));
        QTest::keyClick(search, Qt::Key_Return);
        result = dialog->result();
        return true;
    }
};

TEST_F(ChargeSlipSetting, TheSignedInUserNeedsRight26ToSeeTheNextNumber)
{
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_TRUE(Started(window)) << box.Texts().join(u'\n').toStdString();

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
    EveryStationUser();
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_TRUE(Started(window)) << box.Texts().join(u'\n').toStdString();

    QStringList station;
    QString shown;
    bool stationListOpen = false;
    ui::SetModalHook([&](QDialog* dialog) -> int {
        if (int result = 0; AnswerBefore(dialog, result))
            return result;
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

// The dialog as a nurse of every station meets it, in front with the keys: a key that types no
// character moves in the box and writes nothing; each time the dialog is active again it shows
// the counter as another workstation left it, and this station again after a station was picked.
TEST_F(ChargeSlipSetting, KeysThatTypeNothingWriteNothingAndEachActivationReadsAgain)
{
    EveryStationUser();
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_TRUE(Started(window)) << box.Texts().join(u'\n').toStdString();
    window.show();
    const auto counter = [this] {
        return db.Own().open(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")).Value(0).toString();
    };
    QStringList seen; // what the dialog showed at each step
    QStringList keysWrote;
    ui::SetModalHook([&](QDialog* dialog) -> int {
        if (int result = 0; AnswerBefore(dialog, result))
            return result;
        auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("txtChargeSlip"));
        auto* station = dialog->findChild<QLabel*>(QStringLiteral("lblStation_0"));
        const auto activate = [](QWidget* w) {
            w->activateWindow();
            return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, awaited::kBoundMs);
        };
        // The nurse looks at the main window and comes back to the dialog.
        const auto lookAwayAndBack = [&] {
            if (!activate(&window) || !activate(dialog))
                seen << QStringLiteral("not active");
            seen << number->text() + u' ' + station->text();
        };
        if (!activate(dialog))
            return QDialog::Rejected;
        seen << number->text() + u' ' + station->text();
        // Another workstation sets the counter.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERChargeSlip SET ChargeSlip = 1500"));
        lookAwayAndBack();
        number->setFocus();
        box.Clear();
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_F2,
                                  Qt::Key_End, Qt::Key_Delete}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            if (box.Count() != 0 || counter() != u"1500")
                keysWrote << QStringLiteral("%1: %2 %3").arg(int(key)).arg(counter(), box.Texts().join(u'|'));
            box.Clear();
        }
        seen << number->text() + u' ' + station->text();
        // A station picked, then the nurse looks away and back: this station again.
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("imgSearch")), Qt::LeftButton);
        seen << number->text() + u' ' + station->text();
        lookAwayAndBack();
        // Enter applies the number shown.
        box.Clear();
        QTest::keyClick(number, Qt::Key_Return);
        return QDialog::Rejected;
    });
    window.MenuEntry(QStringLiteral("mnuChargeSlip"))->trigger();
    ASSERT_FALSE(seen.isEmpty());
    const QString first = seen.first();
    EXPECT_EQ(seen.mid(1), (QStringList{"1500 ER", "1500 ER", "1500 3F", "1500 ER"})) << first.toStdString();
    EXPECT_TRUE(keysWrote.isEmpty()) << keysWrote.join(u'\n').toStdString();
    EXPECT_EQ(box.Texts(), QStringList{"Available Charge Slip Number : 1500"});
    EXPECT_EQ(counter(), QStringLiteral("1500"));
    window.close();
}

// The dialog shows 1002; meanwhile another workstation sets the counter to 1500. A key that leaves
// a box the nurse did not change writes nothing back (Esc closes the dialog, Tab moves on, a letter
// types nothing); a number she typed is set by the same keys, as Enter sets it.
TEST_F(ChargeSlipSetting, AKeyLeavingABoxTheNurseDidNotChangeWritesNothing)
{
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_TRUE(Started(window)) << box.Texts().join(u'\n').toStdString();
    window.show();
    const auto counter = [this] {
        return db.Own().open(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")).Value(0).toString();
    };
    struct KeyCase
    {
        const char* name;
        const char* typed; // typed over the number first; "" leaves the box as it was read
        Qt::Key key;
        const char* counter;
        bool closed;
        QStringList told;
    };
    const KeyCase cases[] = {
        {"Esc", "", Qt::Key_Escape, "1500", true, {}},
        {"Tab", "", Qt::Key_Tab, "1500", false, {}},
        {"a letter", "", Qt::Key_A, "1500", false, {}},
        {"Esc after a typed number", "1600", Qt::Key_Escape, "1600", false, {"Available Charge Slip Number : 1600"}},
        {"Tab after a typed number", "1600", Qt::Key_Tab, "1600", false, {"Available Charge Slip Number : 1600"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERChargeSlip SET ChargeSlip = 1002"));
        QString shown;
        bool closed = false;
        QString typedInto;
        ui::SetModalHook([&](QDialog* dialog) -> int {
            if (int result = 0; AnswerBefore(dialog, result))
                return result;
            auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("txtChargeSlip"));
            if (!awaited::TakesTheFront(*dialog))
                return QDialog::Rejected;
            number->setFocus();
            shown = number->text();
            db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERChargeSlip SET ChargeSlip = 1500"));
            box.Clear();
            if (c.typed[0]) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
            }
            QTest::keyClick(QApplication::focusWidget(), c.key);
            closed = !dialog->isVisible();
            typedInto = number->text();
            return QDialog::Rejected;
        });
        window.MenuEntry(QStringLiteral("mnuChargeSlip"))->trigger();
        EXPECT_EQ(shown, QStringLiteral("1002"));
        EXPECT_EQ(counter(), QString::fromLatin1(c.counter));
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(box.Texts(), c.told);
        EXPECT_FALSE(typedInto.contains(u'A')) << typedInto.toStdString();
    }
    window.close();
}

} // namespace
