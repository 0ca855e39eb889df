// Where the keys go, and what is stored, as the nurse meets the program by keys on the demo shift at
// 1366x768: File > Exit over open windows, a picker's list reached by Down, the oxygen reading left
// by Tab and Esc, a sign-in walked by Tab, the OPD transfers, the keys after a reload or a reprint.
#include "DemoShiftPages.h"
#include "KeyWalk.h"
#include "charges/ChargeGrid.h"
#include "charges/frmCharge.h"
#include "chart/frmFinal.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmRegister.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace keys_kept {

using namespace keywalk;

class KeysKept : public shelltest::DemoShiftPages
{
protected:
    // The program started; every window it shows modal runs modal, in front, where `inModal`
    // works it by keys (a sign-in is N1001's). Unworked, a window is closed with nothing chosen.
    void Start(shell::mdiERMenu& window)
    {
        DemoShiftPages::Start(window);
        ui::SetModalHook([this](QDialog* d) { return RunModal(*d); });
    }

    int RunModal(QDialog& d)
    {
        shown << d.objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(&d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            return QDialog::Accepted;
        }
        QTimer::singleShot(0, &d, [this, &d] {
            (void)awaited::TakesTheFront(d);
            if (inModal)
                inModal(d);
            if (d.isVisible())
                d.done(QDialog::Rejected);
        });
        QPointer<QWidget> under = QApplication::activeWindow();
        const int result = d.exec();
        // The window manager's part: the window the dialog was over takes the front again.
        if (under && under->isVisible())
            (void)awaited::TakesTheFront(*under);
        return result;
    }

    static QString Focused()
    {
        const QWidget* at = QApplication::focusWidget();
        return at ? at->objectName() : QStringLiteral("nothing");
    }

    // The registration as Ctrl+R opens it from the list, in front with the keys on the last name.
    static QPointer<registration::frmRegister> RegistrationByKeys(shell::mdiERMenu& window)
    {
        Key(Qt::Key_R, Qt::ControlModifier);
        QPointer<registration::frmRegister> form = window.findChild<registration::frmRegister*>();
        if (!form || !awaited::TakesTheFront(*form) || QApplication::focusWidget() != form->txtName[0])
            return nullptr;
        return form;
    }

    std::function<void(QDialog&)> inModal;
    QStringList shown;
};

// VILLANUEVA's chart, and a registration with a name typed, its close answered No: File >
// Exit by the menu bar's keys (Alt, F, x) closes the program at once, with no question and no
// error, and stores nothing of the registration.
TEST_F(KeysKept, FileExitClosesAtOnceOverARegistrationWithTypedEntries)
{
    const QString visits = QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient");
    const int before = db.Own().open(visits).Value(0).toInt();
    auto* window = new shell::mdiERMenu;
    QPointer<shell::mdiERMenu> alive(window);
    Start(*window);
    QPointer<chart::frmFinal> chart = ChartByKeys(*window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    QPointer<registration::frmRegister> form = RegistrationByKeys(*window);
    ASSERT_TRUE(form) << box.Texts().join(u'|').toStdString();
    TypeEnter(QStringLiteral("ZAMORA"));
    box.Answer(ui::vbNo);
    Key(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(box.Texts(), QStringList{QStringLiteral("Unsaved data will be lost. Are you sure to ignore changes?")});
    ASSERT_TRUE(form && form->isVisible());
    box.Clear();

    // The main window brought in front (the desktop's part), the keys on its patient list.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, awaited::kBoundMs));
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), window->menuBar()) << Focused().toStdString();
    QTest::keyClick(window->menuBar(), Qt::Key_F);
    QMenu* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(file, nullptr);
    // Any question asked now would be answered No.
    for (int i = 0; i < 4; ++i)
        box.Answer(ui::vbNo);
    QTest::keyClick(file, Qt::Key_X);
    QApplication::processEvents();
    EXPECT_EQ(box.Texts(), QStringList());
    EXPECT_TRUE(!form || !form->isVisible()) << "the registration stayed";
    EXPECT_TRUE(!chart || !chart->isVisible()) << "the chart stayed";
    EXPECT_TRUE(!alive || !alive->isVisible()) << "the main window stayed";
    EXPECT_EQ(db.Own().open(visits).Value(0).toInt(), before);
    delete alive.data();
}

// Ctrl+R, DOMINGO and Enter: the patient search offers ARTEMIO on its first row and TERESITA on its
// second, the keys in its name box. Down puts them in the list on ARTEMIO, Down again on TERESITA,
// and Enter takes her: the registration holds her hospital number as stored.
TEST_F(KeysKept, DownFromThePatientSearchsNameBoxMovesIntoItsList)
{
    const QString teresita =
        db.Own()
            .open(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE LastName = 'DOMINGO' AND "
                                 "FirstName = 'TERESITA'"))
            .Text(0);
    ASSERT_FALSE(teresita.isEmpty());
    shell::mdiERMenu window;
    Start(window);
    QPointer<registration::frmRegister> form = RegistrationByKeys(window);
    ASSERT_TRUE(form) << box.Texts().join(u'|').toStdString();
    QStringList offered;
    QStringList keys;
    inModal = [&](QDialog& d) {
        auto* list = d.findChild<QTableWidget*>(QStringLiteral("grdPatients"));
        if (d.objectName() != u"frmPatientSearch" || !list)
            return;
        for (int r = 0; r < list->rowCount(); ++r)
            offered << list->item(r, 2)->text();
        keys << Focused();
        for (int down = 0; down < 2; ++down) {
            Key(Qt::Key_Down);
            keys << Focused() + u' ' + list->item(std::max(0, list->currentRow()), 2)->text();
        }
        Key(Qt::Key_Return);
    };
    TypeEnter(QStringLiteral("DOMINGO"));
    inModal = nullptr;
    ASSERT_TRUE(shown.contains(QStringLiteral("frmPatientSearch"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(offered.mid(0, 2), (QStringList{QStringLiteral("ARTEMIO"), QStringLiteral("TERESITA")}));
    EXPECT_EQ(keys,
              (QStringList{QStringLiteral("txtLastName"),
                           QStringLiteral("grdPatients ARTEMIO"),
                           QStringLiteral("grdPatients TERESITA")}));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->txtHospital[0]->text().trimmed(), teresita) << box.Texts().join(u'|').toStdString();
    form->EntriesTyped = false;
    form->close();
}

// VILLANUEVA's Post Charges: OX, OX02 and 1 typed, Yes to "Is this a PSI Oxygen?". In PSI READING a
// new tank typed with Enter, and Enter on the empty initial reading refused; Tab then leaves it for
// the last reading, Shift+Tab comes back, and Esc closes the dialog, which writes nothing: the line
// is a plain oxygen line of 1. Saved, the charge stands at 1 and no tank reading is stored.
TEST_F(KeysKept, TabAndEscLeaveTheOxygenReadingAfterARefusal)
{
    const QString oxygen = QStringLiteral("SELECT Quantity, Amount FROM BILLING..tbBillOPDailyOut WHERE IdNum = "
                                          "'240002B' AND ItemID = 'OX02'");
    const QString readings = QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbCSROxygen WHERE IDNum = '240002B'");
    ASSERT_TRUE(db.Own().open(oxygen).IsEmpty());
    const int readingsBefore = db.Own().open(readings).Value(0).toInt();
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    Press(chart->cmdNextPatient[5]); // "Post Charges"
    QPointer<charges::frmCharge> charge = window.findChild<charges::frmCharge*>();
    ASSERT_TRUE(charge) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&charge] { return QApplication::focusWidget() == charge->txtEntry; },
                                awaited::kBoundMs))
        << Focused().toStdString();
    QStringList keys;
    QStringList refusals;
    bool closedByEsc = false;
    inModal = [&](QDialog& d) {
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(&d)) {
            DoctorByKeys(*doctor);
            return;
        }
        if (d.objectName() != u"frmPSIReading")
            return;
        TypeEnter(QStringLiteral("T-77"));
        box.Clear();
        Key(Qt::Key_Return); // the empty initial reading
        refusals = box.Texts();
        keys << Focused();
        Key(Qt::Key_Tab);
        keys << Focused();
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        keys << Focused();
        Key(Qt::Key_Escape);
        closedByEsc = !d.isVisible();
    };
    box.Answer(ui::vbYes);
    for (const char* typed : {"OX", "OX02", "1"})
        TypeEnter(QString::fromLatin1(typed));
    ASSERT_TRUE(shown.contains(QStringLiteral("frmPSIReading"))) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(refusals, QStringList{QStringLiteral("INVALID Initial Reading! It should be > 0")});
    EXPECT_EQ(keys,
              (QStringList{QStringLiteral("txtInitialReading"),
                           QStringLiteral("txtLastReading"),
                           QStringLiteral("txtInitialReading")}));
    EXPECT_TRUE(closedByEsc) << "Esc left PSI READING open";
    ui::FlexGrid& grid = *charge->mshflexEntry;
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::Qty), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::PSIFlag), QStringLiteral("0"));
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::PSITank), QString());

    box.Clear();
    AltKey(Qt::Key_S);
    const db::Recordset stored = db.Own().open(oxygen);
    ASSERT_FALSE(stored.IsEmpty()) << box.Texts().join(u'|').toStdString() << shown.join(u'|').toStdString();
    EXPECT_EQ(stored.Number(QStringLiteral("Quantity")), 1.0);
    EXPECT_EQ(stored.Number(QStringLiteral("Amount")), 2.0);
    EXPECT_EQ(db.Own().open(readings).Value(0).toInt(), readingsBefore);
    inModal = nullptr;
    window.close();
}

} // namespace keys_kept
