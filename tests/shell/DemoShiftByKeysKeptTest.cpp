// Where the keys go, and what is stored, as the nurse meets the program by keys on the demo shift at
// 1366x768: File > Exit over open windows, a picker's list reached by Down, the oxygen reading left
// by Tab and Esc, a sign-in walked by Tab, the OPD transfers, the keys after a reload or a reprint.
#include "ModalByKeys.h"
#include "KeyWalk.h"
#include "charges/ChargeGrid.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/frmCharge.h"
#include "chart/frmFinal.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmMessage.h"
#include "registration/frmRegister.h"
#include "shell/ctrToolBar01.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/frmReportViewer.h"
#include "support/Awaited.h"
#include "ui/ListOffer.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace keys_kept {

using namespace keywalk;

class KeysKept : public shelltest::ModalByKeys
{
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

// Revoke Discharge by the menu bar: the supervisor's sign-in. Tab goes as it reads, from the user
// to the password, the reason and its look-up, then Ok and Close; a reason typed after Tab lands in
// its box, and its blanks sign nobody in: the window stays, nobody approved, no revoke window.
TEST_F(KeysKept, TheRevokesSignInTakesTabInTheOrderShownAndAReasonInItsBox)
{
    shell::mdiERMenu window;
    Start(window);
    QStringList tabbed;
    QString reason;
    bool stayed = false;
    inModal = [&](QDialog& d) {
        if (d.objectName() != u"frmSupervisorAccessCode")
            return;
        ASSERT_EQ(Focused(), QStringLiteral("txtUserID"));
        for (int i = 0; i < 6; ++i) {
            Key(Qt::Key_Tab);
            tabbed << Focused();
        }
        ASSERT_TRUE(TabTo(d.findChild<QLineEdit*>(QStringLiteral("txtUserID"))));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("N1001"));
        Key(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret"));
        Key(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("WRONG DATE OF DISCHARGE"));
        reason = d.findChild<QPlainTextEdit*>(QStringLiteral("txtRemarks"))->toPlainText();
        stayed = d.isVisible();
        Key(Qt::Key_Escape);
    };
    ASSERT_TRUE(MenuBarEntry(*window.menuBar(), QStringLiteral("Revoke &Discharge")));
    QApplication::processEvents();
    inModal = nullptr;
    ASSERT_TRUE(shown.contains(QStringLiteral("frmSupervisorAccessCode"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(tabbed,
              (QStringList{QStringLiteral("txtAccessCode"),
                           QStringLiteral("txtRemarks"),
                           QStringLiteral("cmdSearchRemarks"),
                           QStringLiteral("cmdOk"),
                           QStringLiteral("cmdClose"),
                           QStringLiteral("txtUserID")}));
    EXPECT_EQ(reason, QStringLiteral("WRONG DATE OF DISCHARGE"));
    EXPECT_TRUE(stayed) << "a blank of the reason signed in";
    EXPECT_TRUE(foundation::G().SupervisorUserID.isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("frmRevokeDischarge")));
    window.close();
}

// The OPD alert by Ctrl+O: the transfer list opens on its first transfer (240160B), chosen and in
// sight, the keys on it. Revoke reached by Tab and the space bar, the sign-in as N1001, Yes: that
// transfer is refused, the other one still waits.
TEST_F(KeysKept, TheOPDTransfersOpenOnTheFirstAndRevokeActsOnIt)
{
    const auto status = [this](const char* visit) {
        return db.Own()
            .open(QStringLiteral("SELECT COALESCE(Status, 'waiting') FROM STATION..tbTransferfromOPDtoER WHERE "
                                 "OPDIDNum = ?"),
                  {QString::fromLatin1(visit)})
            .Text(0);
    };
    ASSERT_EQ(status("240160B"), QStringLiteral("waiting"));
    shell::mdiERMenu window;
    Start(window);
    // The alert's poll, as its timer runs it: the transfers waiting show the OPD button.
    window.findChild<shell::ctrToolBar01*>()->tmrCheck_OPDCom_Timer();
    Key(Qt::Key_O, Qt::ControlModifier);
    awaited::PressOver(); // the button's short animated press
    QPointer<QWidget> transfers = window.findChild<QWidget*>(QStringLiteral("frmOPDCommunication"));
    ASSERT_TRUE(transfers && awaited::TakesTheFront(*transfers->window())) << box.Texts().join(u'|').toStdString();
    auto* list = transfers->findChild<ui::FlexGrid*>(QStringLiteral("flxOPDPxList"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, awaited::kBoundMs))
        << Focused().toStdString();
    const QString opening =
        Focused() + u' ' + (ui::RowChosen(*list) ? list->TextMatrix(list->Row(), 3) : QStringLiteral("none"));
    const bool inSight = list->viewport()->rect().intersects(list->visualRect(list->model()->index(list->Row(), 3)));
    box.Answer(ui::vbYes);
    Press(transfers->findChild<QPushButton*>(QStringLiteral("cmdRevoke")));
    EXPECT_EQ(opening, QStringLiteral("flxOPDPxList 240160B"));
    EXPECT_TRUE(inSight);
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Successfully revoked."))) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(status("240160B"), QStringLiteral("2"));
    EXPECT_EQ(status("240171B"), QStringLiteral("waiting"));
    window.close();
}

// VILLANUEVA chosen on the list by the arrows; Revoke Discharge by the menu bar, a supervisor's
// approval, 240005B looked up and revoked: the visit is in the ER again and the reloaded list has
// it among its rows, and the keys are back on VILLANUEVA's row, still the patient chosen.
TEST_F(KeysKept, AfterARevokeTheReloadedListKeepsTheKeysOnHerPatient)
{
    const QString discharged =
        QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster WHERE IDNum = '240005B' AND DcrDate IS NOT NULL");
    ASSERT_EQ(db.Own().open(discharged).Value(0).toInt(), 1);
    shell::mdiERMenu window;
    Start(window);
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_TRUE(list && ChooseLine(*list, 2, QStringLiteral("240002B")));
    Key(Qt::Key_Space);
    const int rowsBefore = list->Rows();
    inModal = [&](QDialog& d) {
        if (d.objectName() == u"frmSupervisorAccessCode") {
            foundation::G().SupervisorUserID = QStringLiteral("N1001");
            d.done(QDialog::Accepted);
            return;
        }
        if (d.objectName() != u"frmRevokeDischarge")
            return;
        TypeEnter(QStringLiteral("240005B"));
        box.Answer(ui::vbYes);
        Press(d.findChild<QPushButton*>(QStringLiteral("cmdRevoke_0")));
    };
    ASSERT_TRUE(MenuBarEntry(*window.menuBar(), QStringLiteral("Revoke &Discharge")));
    QApplication::processEvents();
    inModal = nullptr;
    ASSERT_TRUE(shown.contains(QStringLiteral("frmRevokeDischarge"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("ER discharge record successfully revoked.")))
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(db.Own().open(discharged).Value(0).toInt(), 0);
    ASSERT_TRUE(list);
    EXPECT_GT(list->Rows(), rowsBefore) << "the revoked visit is not on the reloaded list";
    ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, awaited::kBoundMs))
        << Focused().toStdString();
    EXPECT_EQ(list->TextMatrix(list->Row(), 2), QStringLiteral("240002B"));
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("240002B"));
    window.close();
}

// The patient on the list's ninth row chosen by the arrows; Shift+F10, the arrows to "Edit/Revoke
// Registration", Enter; Edit Record by Tab and the space bar, her visit loaded, Ctrl+S: saved, and
// the reloaded list has the keys on her row, her still chosen.
TEST_F(KeysKept, AfterAnEditedRegistrationTheKeysAreBackOnHerRow)
{
    shell::mdiERMenu window;
    Start(window);
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_TRUE(list && TabTo(list));
    const int row = std::min(9, list->Rows() - 2);
    ASSERT_GE(row, 2) << "the demo's list is too short to leave its first row";
    while (list->Row() < row)
        QTest::keyClick(list, Qt::Key_Down);
    const QString edited = list->TextMatrix(row, 2).trimmed();
    ASSERT_EQ(foundation::Patient().IdNum(), edited);
    inModal = [&](QDialog& d) {
        if (auto* visit = qobject_cast<registration::frmMessage*>(&d))
            Press(visit->cmdEdit);
    };
    awaited::WhenMenuOpen([](QMenu& menu) {
        const bool reached = ArrowToEntry(menu, QStringLiteral("Edit/Revoke Registration"));
        EXPECT_TRUE(reached) << "the arrows never reach Edit/Revoke Registration";
        QTest::keyClick(&menu, reached ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    inModal = nullptr;
    ASSERT_TRUE(shown.contains(QStringLiteral("frmMessage"))) << shown.join(u'|').toStdString();
    QPointer<registration::frmRegister> form = window.findChild<registration::frmRegister*>();
    ASSERT_TRUE(form && awaited::TakesTheFront(*form));
    ASSERT_EQ(form->txtHospital[2]->text().trimmed(), edited);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(std::any_of(box.All().begin(), box.All().end(),
                            [](const auto& shownBox) { return shownBox.title == u"Saved Successfully"; }))
        << box.Texts().join(u'|').toStdString() << " / " << shown.join(u'|').toStdString();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, awaited::kBoundMs))
        << Focused().toStdString();
    EXPECT_EQ(list->Row(), row);
    EXPECT_EQ(list->TextMatrix(row, 2).trimmed(), edited);
    EXPECT_EQ(foundation::Patient().IdNum(), edited);
    window.close();
}

// The patient on the list's ninth row chosen by the arrows; Shift+F10, the arrows to "Edit/Revoke
// Registration", Enter; Revoke by Tab and the space bar, the sign-in, Yes: her visit is revoked and
// leaves the reloaded list, and the keys are on the list's ninth row again, not on its first.
TEST_F(KeysKept, AfterARevokedRegistrationTheKeysStayOnHerRowWithNobodyChosen)
{
    shell::mdiERMenu window;
    Start(window);
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_TRUE(list && TabTo(list));
    const int row = std::min(9, list->Rows() - 2);
    ASSERT_GE(row, 2) << "the demo's list is too short to leave its first row";
    while (list->Row() < row)
        QTest::keyClick(list, Qt::Key_Down);
    const QString revoked = list->TextMatrix(row, 2).trimmed();
    const QString next = list->TextMatrix(row + 1, 2).trimmed();
    ASSERT_EQ(foundation::Patient().IdNum(), revoked);
    inModal = [&](QDialog& d) {
        if (auto* visit = qobject_cast<registration::frmMessage*>(&d)) {
            box.Answer(ui::vbYes);
            Press(visit->cmdRevoke);
        }
    };
    awaited::WhenMenuOpen([](QMenu& menu) {
        const bool reached = ArrowToEntry(menu, QStringLiteral("Edit/Revoke Registration"));
        EXPECT_TRUE(reached) << "the arrows never reach Edit/Revoke Registration";
        QTest::keyClick(&menu, reached ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    inModal = nullptr;
    ASSERT_TRUE(shown.contains(QStringLiteral("frmMessage"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Patient's registration successfully revoked.")))
        << box.Texts().join(u'|').toStdString() << " / " << shown.join(u'|').toStdString();
    EXPECT_EQ(db.Own()
                  .open(QStringLiteral("SELECT RecordStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {revoked})
                  .Text(QStringLiteral("RecordStatus")),
              QStringLiteral("R"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, awaited::kBoundMs))
        << Focused().toStdString();
    EXPECT_EQ(list->Row(), row);
    EXPECT_EQ(list->TextMatrix(row, 2).trimmed(), next);
    for (int r = 1; r < list->Rows(); ++r)
        EXPECT_NE(list->TextMatrix(r, 2).trimmed(), revoked) << "row " << r;
    EXPECT_NE(foundation::Patient().IdNum(), revoked);
    window.close();
}

// Reprint from a slip list, by Tab and Enter on its Reprint: the slip read and closed by Esc, the
// keys are back on Reprint, in Post Charges (VILLANUEVA's posted nebule) as in the walk-in
// assessment (a walk-in's slip saved first); the slips printed are the ones on the list's line.
TEST_F(KeysKept, AReprintGivesTheKeysBackToReprint)
{
    shell::SetShowReportHook({}); // the slips come up in their viewer
    shell::mdiERMenu window;
    Start(window);
    QStringList backOn;
    QStringList titles;
    const auto escBack = [&backOn, &titles] {
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow()) != nullptr; },
            awaited::kBoundMs))
            << Focused().toStdString();
        titles << QApplication::activeWindow()->windowTitle();
        Key(Qt::Key_Escape);
        QTest::qWait(0);
        QApplication::processEvents();
        backOn << Focused();
    };
    // Post Charges: the posted nebule's line, one Tab from the grid; Tab to Reprint, Enter.
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    Press(chart->cmdNextPatient[5]); // "Post Charges"
    QPointer<charges::frmCharge> charge = window.findChild<charges::frmCharge*>();
    ASSERT_TRUE(charge && QTest::qWaitFor([&charge] { return QApplication::focusWidget() == charge->txtEntry; },
                                          awaited::kBoundMs));
    ASSERT_TRUE(ChooseLine(*charge->mshflexList, 6, QStringLiteral("C0995T")));
    ASSERT_TRUE(TabTo(charge->cmdOption[0]));
    box.Answer(ui::vbNo); // blank paper
    Key(Qt::Key_Return);
    escBack();
    Press(charge->Command1[2]); // Close
    ASSERT_TRUE(QTest::qWaitFor([&charge] { return !charge; }, awaited::kBoundMs));
    ASSERT_TRUE(window.PatientList());

    // The walk-in: a name and a line saved, its slip read; then the list's line and Reprint.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, awaited::kBoundMs));
    Key(Qt::Key_A, Qt::AltModifier);
    QPointer<charges::frmAssessmentEntry> walkIn = window.findChild<charges::frmAssessmentEntry*>();
    ASSERT_TRUE(walkIn && QTest::qWaitFor([&walkIn] { return QApplication::focusWidget() == walkIn->txtName; },
                                          awaited::kBoundMs))
        << Focused().toStdString();
    TypeEnter(QStringLiteral("CRUZ, JUAN"));
    for (const char* typed : {"ER", "5914", "1"})
        TypeEnter(QString::fromLatin1(typed));
    AltKey(Qt::Key_S);
    escBack();
    ASSERT_TRUE(TabTo(walkIn->mshflexList));
    ASSERT_TRUE(ArrowTo(*walkIn->mshflexList, 2, QStringLiteral("CRUZ, JUAN")) ||
                ArrowTo(*walkIn->mshflexList, 1, QStringLiteral("CRUZ, JUAN")));
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    ASSERT_TRUE(TabTo(walkIn->cmdOption[0]));
    Key(Qt::Key_Return);
    escBack();
    EXPECT_EQ(backOn,
              (QStringList{QStringLiteral("cmdOption_0"), QStringLiteral("txtName"), QStringLiteral("cmdOption_0")}));
    EXPECT_EQ(titles.filter(QStringLiteral("Reprint")),
              (QStringList{QStringLiteral("Reprint ChargeSlip"), QStringLiteral("Reprint Assessment Slip")}));
    window.close();
}

// A new registration by Ctrl+R: Shift+Tab to "Registered ER Patient" and Enter; the list of
// registered patients left by Esc with nobody chosen gives the keys back to that button, and the
// window loads nobody.
TEST_F(KeysKept, EscFromTheRegisteredPatientsGivesTheKeysBackToItsButton)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<registration::frmRegister> form = RegistrationByKeys(window);
    ASSERT_TRUE(form) << box.Texts().join(u'|').toStdString();
    QWidget* registered = form->Toolbar1->widgetForAction(form->Toolbar1Buttons[0]);
    ASSERT_TRUE(TabTo(registered, true)) << Focused().toStdString();
    inModal = [](QDialog& d) {
        if (d.objectName() == u"frmRegisteredERPatient")
            Key(Qt::Key_Escape);
    };
    Key(Qt::Key_Return);
    inModal = nullptr;
    ASSERT_TRUE(shown.contains(QStringLiteral("frmRegisteredERPatient"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([registered] { return QApplication::focusWidget() == registered; }, awaited::kBoundMs))
        << Focused().toStdString();
    EXPECT_TRUE(form->txtHospital[0]->text().isEmpty());
    form->EntriesTyped = false;
    form->close();
    window.close();
}

// VILLANUEVA's chart: a laboratory exam a few rows down the common list ticked by the arrows and
// the space bar, sent by Alt+S (the requesting doctor typed, the printing notice's OK by Enter).
// The list reloads for the next request with the keys on her exam's row, its tick gone; the exam
// is stored against her visit.
TEST_F(KeysKept, AfterSendingARequestTheKeysStayOnHerExam)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    QListWidget* exams = chart->lstListLaboratory;
    ASSERT_TRUE(TabTo(exams)) << Focused().toStdString();
    Key(Qt::Key_Home);
    // The first exam from the third row on that takes a tick (one not pending for her).
    QString ticked;
    for (int row = 0; row < exams->count(); ++row, Key(Qt::Key_Down)) {
        if (row < 2 || exams->currentRow() != row)
            continue;
        Key(Qt::Key_Space);
        QApplication::processEvents();
        if (exams->item(row)->checkState() != Qt::Checked)
            continue;
        ticked = exams->item(row)->text();
        break;
    }
    ASSERT_FALSE(ticked.isEmpty()) << box.Texts().join(u'|').toStdString();
    const int row = exams->currentRow();
    inModal = [](QDialog& d) {
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(&d))
            DoctorByKeys(*doctor);
        else if (d.objectName() == u"frmPrintRequestForm")
            Key(Qt::Key_Return);
    };
    AltKey(Qt::Key_S);
    inModal = nullptr;
    QApplication::processEvents();
    EXPECT_TRUE(shown.contains(QStringLiteral("frmRequestingDoctor"))) << shown.join(u'|').toStdString();
    const QString code = ticked.mid(55).trimmed();
    EXPECT_EQ(db.Own()
                  .open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IDNum = '240002B' AND "
                                       "ItemID = ?"),
                        {code})
                  .Value(0)
                  .toInt(),
              1)
        << code.toStdString() << " " << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Focused(), exams->objectName());
    ASSERT_NE(exams->currentItem(), nullptr);
    EXPECT_EQ(exams->currentRow(), row);
    EXPECT_EQ(exams->currentItem()->text(), ticked);
    EXPECT_EQ(exams->currentItem()->checkState(), Qt::Unchecked);
    window.close();
}

} // namespace keys_kept
