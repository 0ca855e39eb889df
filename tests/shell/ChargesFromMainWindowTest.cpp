// The receivable update and the walk-in assessment from the main window, with the keyboard alone:
// each opened by its menu key, lines typed through the floating entry box, the slip saved and shown
// in the program's own viewer, then a posted line reprinted and revoked from the list.
#include "KeyWalk.h"
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/frmListPackage.h"
#include "charges/frmRecievable.h"
#include "charges/frmSearchRecievable.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/RegisteredWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

using foundation::G;
using namespace keywalk;

class ChargesFromMainWindow : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_windows << ui::RegisteredWindowNames();
        suite::LoadDemoData(db.Conn());
        CopyShippedReports(db.Folder());
    }

    // The main window after the log-in, active, its dialogs played by `Play`.
    void Start(shell::mdiERMenu& window)
    {
        AnswerFirstLogIn();
        ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([this](QDialog* d) { return Play(d); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
        // The start-up's tick shows the patient list a second after the log-in.
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PatientList() != nullptr; }, awaited::kBoundMs));
    }

    // A dialog closes as a modal one does: hidden, the window under it active again.
    int Play(QDialog* d)
    {
        return PlayModal(d, [this](QDialog* dialog) { return Answer(dialog); });
    }

    // The dialogs as a nurse answers them at the keyboard.
    int Answer(QDialog* d)
    {
        opened << d->objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            G().ValidatedUserID = QStringLiteral("N1001");
            G().ValidatedUserName = QStringLiteral("REYES, ANA");
            G().ValidationReason = QStringLiteral("WRONG ITEM");
            return QDialog::Accepted;
        }
        d->show();
        QApplication::setActiveWindow(d);
        if (auto* search = qobject_cast<charges::frmSearchRecievable*>(d)) {
            // The admission number, Enter to search, the list, Enter on the account.
            if (!TabTo(search->txtSearch[2]))
                return QDialog::Rejected;
            TypeEnter(QStringLiteral("2400202"));
            if (!TabTo(search->mshflexList))
                return QDialog::Rejected;
            QTest::keyClick(search->mshflexList, Qt::Key_Return);
            return d->result();
        }
        if (auto* picker = qobject_cast<charges::frmListPackage*>(d)) {
            // ERP2 chosen by the arrows, S001 left out with Space, Accept.
            if (!TabTo(picker->mshflexPackage) || !ArrowTo(*picker->mshflexPackage, 1, QStringLiteral("ERP2")))
                return QDialog::Rejected;
            QTest::keyClick(picker->mshflexPackage, Qt::Key_Space);
            if (!TabTo(picker->mshflexPackageItems) ||
                !ArrowTo(*picker->mshflexPackageItems, charges::PackageItemCol::Code, QStringLiteral("S001")))
                return QDialog::Rejected;
            QTest::keyClick(picker->mshflexPackageItems, Qt::Key_Space);
            if (!TabTo(picker->cmdOption_1))
                return QDialog::Rejected;
            QTest::keyClick(picker->cmdOption_1, Qt::Key_Space);
            return d->result();
        }
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(d)) {
            doctor->txtRequestingDoctor_1->setText(QStringLiteral("D0101"));
            doctor->txtRequestingDoctor_0->setText(QStringLiteral("SALVADOR, ERNESTO"));
            if (TabTo(doctor->cmdOk))
                QTest::keyClick(doctor->cmdOk, Qt::Key_Space);
            return d->result();
        }
        return QDialog::Rejected;
    }

    // The captions of the report viewers open in the main window.
    static QStringList Viewers(shell::mdiERMenu& window)
    {
        QStringList captions;
        for (auto* viewer : window.findChildren<shell::frmReportViewer*>())
            captions << viewer->windowTitle();
        return captions;
    }

    // The window is the active one of the program, the keys in `editor`, within the bound.
    static ::testing::AssertionResult KeysIn(QWidget* w, QWidget* editor)
    {
        (void)QTest::qWaitFor(
            [w, editor] { return QApplication::focusWidget() == editor && w->isAncestorOf(editor); },
            awaited::kBoundMs);
        QWidget* focus = QApplication::focusWidget();
        if (focus == editor && w->isAncestorOf(focus))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "focus "
               << (focus ? focus->objectName().toStdString() + "/" + focus->metaObject()->className() : "none")
               << " in " << (focus && focus->window() ? focus->window()->objectName().toStdString() : "") << " active "
               << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
               << " editor shown " << editor->isVisible();
    }

    // A slip viewer is the active window, the keys inside it.
    static bool ViewerHasKeys()
    {
        (void)QTest::qWaitFor([] { return qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow()); },
                              awaited::kBoundMs);
        auto* viewer = qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow());
        QWidget* focus = QApplication::focusWidget();
        return viewer && focus && (focus == viewer || viewer->isAncestorOf(focus));
    }

    // Esc on the viewer in front; the window that printed has the front again.
    static void CloseViewer()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return !qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow()); }, awaited::kBoundMs))
            << "Esc left the viewer in front";
        // The window that printed has the front and the keys again.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QApplication::activeWindow() && QApplication::focusWidget(); }, awaited::kBoundMs));
        EXPECT_TRUE(awaited::Drained());
    }

    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }

    QStringList opened;
};

TEST_F(ChargesFromMainWindow, ReceivableLinesAPackageAReprintAndARevokeByKeys)
{
    Setting("ERMultiCancelChargeAssess"); // revoked one line at a time here all the same
    shell::mdiERMenu window;
    Start(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    auto* w = window.findChild<charges::frmRecievable*>();
    ASSERT_NE(w, nullptr) << opened.join(u'|').toStdString() << box.Texts().join(u'|').toStdString();
    QApplication::processEvents();

    // Alt+H ("Searc&h Patient") finds the account; the keys go to the grid's entry box.
    ASSERT_TRUE(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
    AltKey(Qt::Key_H);
    ASSERT_EQ(w->txtID->text(), QStringLiteral("2400202")) << opened.join(u'|').toStdString();
    ASSERT_TRUE(KeysIn(w, w->txtEntry));
    TypeEnter(QStringLiteral("ER"));
    TypeEnter(QStringLiteral("5920"));
    TypeEnter(QStringLiteral("1"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, charges::ChargeCol::Code), QStringLiteral("5920"));

    // Alt+E ("View &ER Packages"): ERP2 with S001 left out joins the grid whole.
    AltKey(Qt::Key_E);
    QStringList lines;
    for (int r = 1; r < w->mshflexEntry->Rows(); ++r)
        lines << w->mshflexEntry->TextMatrix(r, charges::ChargeCol::Code) + u'/' +
                     w->mshflexEntry->TextMatrix(r, charges::ChargeCol::PackageID);
    EXPECT_TRUE(lines.contains(QStringLiteral("M003/ERP2")))
        << lines.join(u'|').toStdString() << " " << box.Texts().join(u'|').toStdString() << " "
        << opened.join(u'|').toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("S001/ERP2"))) << lines.join(u'|').toStdString();

    // Alt+S saves one slip, shown in the viewer in front; Esc closes it and the window has the
    // keys again.
    box.Clear();
    AltKey(Qt::Key_S);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = 'C1001T' AND "
                                   "IdNum = '2400202' AND ItemID = '5920'")),
              1)
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbPackageItemsUnused WHERE IDNum = '2400202' AND "
                                   "ItemID = 'S001'")),
              1);
    EXPECT_TRUE(Viewers(window).contains(QStringLiteral("Print ChargeSlip")))
        << Viewers(window).join(u'|').toStdString();
    EXPECT_TRUE(ViewerHasKeys());
    CloseViewer();
    EXPECT_TRUE(KeysIn(w, w->txtEntry));

    // Tab leaves the grid for the list. Space chooses a line and ticks nothing (the receivable
    // revokes one line at a time); Enter revokes it.
    ui::FlexGrid& list = *w->mshflexList;
    ASSERT_TRUE(ChooseLine(list, 2, QStringLiteral("5920")));
    const QString before = list.TextMatrix(list.Row(), 0);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(list.TextMatrix(list.Row(), 0), before);
    box.Clear();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Item successfully revoked.")))
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IdNum = '2400202' AND "
                                   "ItemID = '5920' AND Quantity < 0")),
              1);

    // The package's line chosen by the arrows, Alt+P prints its slip again.
    ASSERT_TRUE(KeysIn(w, QApplication::focusWidget()));
    ASSERT_TRUE(ChooseLine(list, 2, QStringLiteral("M003")));
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());
    AltKey(Qt::Key_P);
    EXPECT_TRUE(Viewers(window).contains(QStringLiteral("Reprint ChargeSlip")))
        << Viewers(window).join(u'|').toStdString();
    // The viewer in front; once it is closed the keys are back where the reprint was asked: the
    // receivable's list, on the package's line.
    EXPECT_TRUE(ViewerHasKeys());
    CloseViewer();
    EXPECT_TRUE(KeysIn(w, &list));
    EXPECT_EQ(list.TextMatrix(list.Row(), 2).trimmed(), QStringLiteral("M003"));
    window.close();
}

TEST_F(ChargesFromMainWindow, AWalkInSlipSavedReprintedAndRevokedByKeys)
{
    shell::mdiERMenu window;
    Start(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    auto* w = window.findChild<charges::frmAssessmentEntry*>();
    ASSERT_NE(w, nullptr) << opened.join(u'|').toStdString() << box.Texts().join(u'|').toStdString();
    QApplication::processEvents();

    // The name, Enter to the grid, ER 5914 x 1.
    ASSERT_TRUE(TabTo(w->txtName));
    TypeEnter(QStringLiteral("CRUZ, JUAN"));
    ASSERT_TRUE(KeysIn(w, w->txtEntry));
    TypeEnter(QStringLiteral("ER"));
    TypeEnter(QStringLiteral("5914"));
    TypeEnter(QStringLiteral("1"));
    ASSERT_FALSE(w->mshflexEntry->TextMatrix(1, charges::ChargeCol::Amount).isEmpty())
        << box.Texts().join(u'|').toStdString();

    // Alt+S: sign-in, the requesting doctor, the slip in the program's viewer, in front; once it
    // is closed the walk-in window has the keys again, in the name for the next walk-in.
    AltKey(Qt::Key_S);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE AssessNum = 'C1001T' AND "
                                   "PatientName = 'CRUZ, JUAN' AND ItemID = '5914'")),
              1)
        << box.Texts().join(u'|').toStdString() << opened.join(u'|').toStdString();
    EXPECT_TRUE(Viewers(window).contains(QStringLiteral("Print Assessment Slip")))
        << Viewers(window).join(u'|').toStdString();
    EXPECT_TRUE(ViewerHasKeys());
    CloseViewer();
    EXPECT_TRUE(KeysIn(w, w->txtName));

    // Tab leaves the grid for the list: the slip's line by the arrows, Reprint, then Enter revokes.
    ui::FlexGrid& list = *w->mshflexList;
    ASSERT_TRUE(ChooseLine(list, charges::WalkListCol::Name, QStringLiteral("CRUZ, JUAN")));
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());
    Press(w->cmdOption[0]);
    EXPECT_TRUE(Viewers(window).contains(QStringLiteral("Reprint Assessment Slip")))
        << Viewers(window).join(u'|').toStdString();
    EXPECT_TRUE(ViewerHasKeys());
    CloseViewer();
    ASSERT_TRUE(TabTo(&list));
    ASSERT_TRUE(ArrowTo(list, charges::WalkListCol::Name, QStringLiteral("CRUZ, JUAN")));
    box.Clear();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Assessment was successfully revoked.")))
        << box.Texts().join(u'|').toStdString();
    window.close();
}

} // namespace
