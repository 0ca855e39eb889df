// The demo shift's charges at the keyboard alone, at 1366x768: every slip comes up in front of
// the window that printed it, with the keys, and Esc gives them back to that window's grid; Enter
// presses the button that has the focus; the cash assessment's buttons keep their places and its
// list shows the status of every line; a walk-in starts in the name.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "charges/ChargeFrame.h"
#include "charges/ChargeGrid.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "chart/frmFinal.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientListState.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/components/CodeSearchWindow.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "support/CloseWays.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace charges_by_keys {

using namespace keywalk;

class DemoChargesByKeys : public shelltest::DemoShift
{
protected:
    // The program as it starts: the log-in, the main window at 1366x768 with its patient list;
    // from then on the dialogs are answered as a nurse answers them.
    void Start(shell::mdiERMenu& window)
    {
        AnswerFirstLogIn();
        ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        window.resize(1366, 738);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PatientList() != nullptr; }, awaited::kBoundMs));
        QApplication::processEvents();
        ui::SetModalHook(
            [this](QDialog* d) { return PlayModal(d, [this](QDialog* dialog) { return Answer(dialog); }); });
        box.Clear();
    }

    // The window a chart button opened, in front with the keys.
    template <typename Window>
    QPointer<Window> Opened(shell::mdiERMenu& window)
    {
        QPointer<Window> shown = window.findChild<Window*>();
        if (!shown)
            return shown;
        EXPECT_TRUE(awaited::TakesTheFront(*shown));
        return shown;
    }

    int Answer(QDialog* d)
    {
        opened << d->objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            foundation::G().ValidationReason = QStringLiteral("WRONG ITEM");
            return QDialog::Accepted;
        }
        d->show();
        QApplication::setActiveWindow(d);
        if (auto* search = qobject_cast<suite::frmCodeSearch*>(d)) {
            return FirstFoundByKeys(*search);
        }
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(d))
            return DoctorByKeys(*doctor);
        return QDialog::Rejected;
    }

    // The slip viewer that is in front with the keys; none when the keys are elsewhere.
    static shell::frmReportViewer* ViewerInFront()
    {
        (void)QTest::qWaitFor([] { return qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow()); },
                              awaited::kBoundMs);
        auto* viewer = qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow());
        QWidget* focus = QApplication::focusWidget();
        return viewer && focus && (focus == viewer || viewer->isAncestorOf(focus)) ? viewer : nullptr;
    }

    // Esc on the slip in front: it closes, and the keys are back in `grid` of the window that printed it.
    static ::testing::AssertionResult EscBackTo(QWidget* grid)
    {
        Key(Qt::Key_Escape);
        (void)QTest::qWaitFor([grid] { return QApplication::focusWidget() == grid; }, awaited::kBoundMs);
        QWidget* focus = QApplication::focusWidget();
        if (focus != grid || QApplication::activeWindow() != grid->window())
            return ::testing::AssertionFailure() << "keys in " << FocusName();
        return ::testing::AssertionSuccess();
    }

    static std::string FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return "none";
        return focus->objectName().toStdString() + "/" + focus->metaObject()->className() + " in " +
               focus->window()->objectName().toStdString();
    }

    // The buttons' places in their window; an empty place for a button not shown.
    static QList<QRect> Places(const QList<QPushButton*>& buttons)
    {
        QList<QRect> places;
        for (QPushButton* b : buttons)
            places << (b->isVisible() ? QRect(b->mapTo(b->window(), QPoint()), b->size()) : QRect());
        return places;
    }

    QStringList opened;
};

// VILLANUEVA's charges: a medicine saved, its slip in front with the keys, Esc back to the grid;
// one Tab from the grid to the posted charges, the line by the arrows, Tab to Reprint and Enter:
// the reprint in front, Esc back to Reprint.
TEST_F(DemoChargesByKeys, AChargeSlipAndItsReprintComeUpInFrontAndEscGivesTheKeysBack)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart) << FocusName();
    Press(chart->cmdNextPatient[5]); // "Post Charges"
    QPointer<charges::frmCharge> charge = Opened<charges::frmCharge>(window);
    ASSERT_TRUE(charge) << box.Texts().join(u'|').toStdString();
    ASSERT_EQ(QApplication::focusWidget(), charge->txtEntry) << FocusName();
    for (const char* typed : {"PH", "PARA", "1"})
        TypeEnter(QString::fromLatin1(typed));
    ASSERT_EQ(charge->mshflexEntry->TextMatrix(1, charges::ChargeCol::Code), QStringLiteral("M001"));

    AltKey(Qt::Key_S);
    shell::frmReportViewer* slip = ViewerInFront();
    ASSERT_NE(slip, nullptr) << FocusName() << " " << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(slip->windowTitle(), QStringLiteral("Print ChargeSlip"));
    EXPECT_TRUE(ViewerText(*slip).contains(QStringLiteral("PARACETAMOL"))) << ViewerText(*slip).toStdString();
    ASSERT_TRUE(EscBackTo(charge->txtEntry));
    EXPECT_TRUE(window.findChildren<shell::frmReportViewer*>().isEmpty());

    // The posted charges are the next stop after the grid.
    ui::FlexGrid& list = *charge->mshflexList;
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &list) << FocusName();
    ASSERT_TRUE(ArrowTo(list, 2, QStringLiteral("M001")));
    ASSERT_TRUE(charge->cmdOption[0]->isEnabled());
    ASSERT_TRUE(TabTo(charge->cmdOption[0]));
    box.Clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{"Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"});
    slip = ViewerInFront();
    ASSERT_NE(slip, nullptr) << FocusName();
    EXPECT_EQ(slip->windowTitle(), QStringLiteral("Reprint ChargeSlip"));
    ASSERT_TRUE(EscBackTo(charge->cmdOption[0]));

    // Closed with its slip still open, the window leaves the slip to the nurse.
    ASSERT_TRUE(TabTo(&list));
    ASSERT_TRUE(ArrowTo(list, 2, QStringLiteral("M001")));
    ASSERT_TRUE(TabTo(charge->cmdOption[0]));
    Key(Qt::Key_Return);
    ASSERT_NE(ViewerInFront(), nullptr);
    QPointer<shell::frmReportViewer> kept = ViewerInFront();
    charge->close();
    EXPECT_TRUE(QTest::qWaitFor([&charge] { return !charge; }, awaited::kBoundMs)) << "the window stayed";
    EXPECT_TRUE(kept && kept->isVisible());
    window.close();
}

// BAUTISTA's cash assessment (the demo's lines in every state): its list shows every status at
// 1366x768, revoked lines greyed; a line chosen by the arrows and revoked by Enter on Revoke, a
// slip reprinted by Enter on Reprint, and no button moves on the way, message boxes and reloads
// included.
TEST_F(DemoChargesByKeys, TheCashAssessmentRevokesAndReprintsByKeysWithItsButtonsInPlace)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240003B"));
    ASSERT_TRUE(chart) << FocusName();
    Press(chart->cmdNextPatient[7]); // "CASH Assessment Entry"
    QPointer<charges::frmCashAssessment> cash = Opened<charges::frmCashAssessment>(window);
    ASSERT_TRUE(cash) << box.Texts().join(u'|').toStdString();
    ui::FlexGrid& list = *cash->mshflexList;
    ASSERT_GE(list.Rows(), 5) << "the demo's four lines";
    const QList<QPushButton*> buttons{cash->Command1[0],
                                      cash->Command1[1],
                                      cash->Command1[2],
                                      cash->Command1[3],
                                      cash->Command1[4],
                                      cash->cmdOption[0],
                                      cash->cmdOption[1],
                                      cash->cmdCashCM};
    const QList<QRect> places = Places(buttons);
    for (int b = 0; b < buttons.size(); ++b)
        EXPECT_FALSE(places[b].isEmpty()) << buttons[b]->objectName().toStdString() << " not shown";

    // Every column up to the status inside the list as it opens, the list inside the screen.
    const QRect screen = cash->screen()->geometry();
    EXPECT_TRUE(screen.contains(QRect(list.mapToGlobal(QPoint()), list.size())))
        << list.mapToGlobal(QPoint()).x() << "+" << list.width() << " on " << screen.width();
    for (int r = 1; r < list.Rows(); ++r) {
        const QRect status = list.CellRect(r, charges::CashListCol::Status);
        const QRect shown = list.viewport()->geometry();
        EXPECT_TRUE(status.left() >= shown.left() && status.right() <= shown.right())
            << "status of line " << r << " at " << status.x() << "+" << status.width() << ", the list shows "
            << list.viewport()->width();
        const bool revoked = list.TextMatrix(r, charges::CashListCol::Status).trimmed() == u"REVOKED";
        EXPECT_EQ(list.CellForeColor(r, charges::CashListCol::LineText) ==
                      cash->palette().color(QPalette::Disabled, QPalette::Text),
                  revoked)
            << list.TextMatrix(r, charges::CashListCol::LineText).toStdString();
    }

    // The list is the next stop after the entry box; the paid line: its credit memo offered, in
    // its own place.
    ASSERT_EQ(QApplication::focusWidget(), cash->txtEntry) << FocusName();
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &list) << FocusName();
    ASSERT_TRUE(ChooseLine(list, charges::CashListCol::Status, QStringLiteral("OR-778812")));
    EXPECT_TRUE(cash->cmdCashCM->isEnabled());
    EXPECT_EQ(Places(buttons), places);

    // The unpaid X-ray line by the arrows; Tab to Revoke, Enter. The message box takes the front
    // and gives it back, which reloads the list: the buttons stay where they were.
    ASSERT_TRUE(ChooseLine(list, charges::CashListCol::Status, QStringLiteral("UNPAID")));
    const QString line = list.TextMatrix(list.Row(), charges::CashListCol::LineText);
    const int lineRow = list.Row();
    ASSERT_GT(lineRow, 1) << "the demo's unpaid line is not the first";
    ASSERT_TRUE(TabTo(cash->cmdOption[1]));
    box.Clear();
    box.WhileNextShown([&window] { window.activateWindow(); });
    Key(Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{line + QStringLiteral(" successfully revoked.")});
    cash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(cash, awaited::kBoundMs));
    QApplication::processEvents();
    EXPECT_EQ(Places(buttons), places);
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = '240003B' AND "
                                       "RecordStatus = 'R'"))
                  .Value(0)
                  .toInt(),
              2);
    int greyed = 0;
    for (int r = 1; r < list.Rows(); ++r)
        greyed += list.CellForeColor(r, 1) == cash->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(greyed, 2);

    // The list still stands on the line revoked, now marked so: Enter on the list acts on that
    // line (refused, revoked already), not on the first one.
    EXPECT_EQ(list.Row(), lineRow);
    EXPECT_EQ(list.TextMatrix(list.Row(), charges::CashListCol::LineText), line);
    ASSERT_TRUE(TabTo(&list));
    box.Clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(box.Texts(),
              QStringList{QStringLiteral("Can't revoke ") + line + QStringLiteral(". It was previously REVOKED.")});
    EXPECT_EQ(list.Row(), lineRow);

    // The receipt's slip by the arrows, Tab to Reprint, Enter: in front, Esc back to Reprint, where
    // the reprint was asked (not to the entry box).
    ASSERT_TRUE(ChooseLine(list, charges::CashListCol::Status, QStringLiteral("OR-778812")));
    ASSERT_TRUE(TabTo(cash->cmdOption[0]));
    Key(Qt::Key_Return);
    shell::frmReportViewer* slip = ViewerInFront();
    ASSERT_NE(slip, nullptr) << FocusName() << " " << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(slip->windowTitle(), QStringLiteral("Reprint Assessment Slip"));
    EXPECT_TRUE(ViewerText(*slip).contains(QStringLiteral("REPRINTED COPY"))) << ViewerText(*slip).toStdString();
    ASSERT_TRUE(EscBackTo(cash->cmdOption[0]));
    EXPECT_EQ(Places(buttons), places);
    window.close();
}

// A walk-in from the main window: Alt+A, the keys in the empty name; the name, Enter, a line,
// Alt+S: the slip in front, Esc: the keys in the name again for the next walk-in.
TEST_F(DemoChargesByKeys, AWalkInStartsInTheNameAndReturnsThereAfterItsSlip)
{
    shell::mdiERMenu window;
    Start(window);
    Key(Qt::Key_A, Qt::AltModifier);
    QPointer<charges::frmAssessmentEntry> walkIn = Opened<charges::frmAssessmentEntry>(window);
    ASSERT_TRUE(walkIn) << opened.join(u'|').toStdString() << box.Texts().join(u'|').toStdString();
    ASSERT_EQ(QApplication::focusWidget(), walkIn->txtName) << FocusName();
    TypeEnter(QStringLiteral("CRUZ, JUAN"));
    ASSERT_EQ(QApplication::focusWidget(), walkIn->txtEntry) << FocusName();
    for (const char* typed : {"ER", "5914", "1"})
        TypeEnter(QString::fromLatin1(typed));
    AltKey(Qt::Key_S);
    shell::frmReportViewer* slip = ViewerInFront();
    ASSERT_NE(slip, nullptr) << FocusName() << " " << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(slip->windowTitle(), QStringLiteral("Print Assessment Slip"));
    EXPECT_TRUE(ViewerText(*slip).contains(QStringLiteral("CRUZ, JUAN"))) << ViewerText(*slip).toStdString();
    ASSERT_TRUE(EscBackTo(walkIn->txtName));
    EXPECT_TRUE(walkIn->txtName->text().isEmpty());
    window.close();
}

// Every window that enters charges, as the registry makes it and before any visit is handed over
// (the walk over every window opens it so), in front with the keys and closed each way: no box
// shows, neither as its grid takes the keys nor as it closes.
TEST_F(DemoChargesByKeys, EveryChargeWindowOpenedBeforeItsVisitClosesByKeysWithoutABox)
{
    shell::mdiERMenu window;
    Start(window);
    for (const char* name :
         {"frmCharge", "frmCashAssessment", "frmAssessmentClinical", "frmAssessmentEntry", "frmRecievable"}) {
        for (const CloseWay way : kCloseWays) {
            SCOPED_TRACE(std::string(name) + ", " + NameOf(way));
            QPointer<QWidget> shown = ui::CreateWindow(QString::fromLatin1(name), &window);
            ASSERT_TRUE(shown);
            shown->setAttribute(Qt::WA_DeleteOnClose);
            shown->setWindowFlag(Qt::Window);
            box.Clear();
            shown->show();
            ASSERT_TRUE(awaited::TakesTheFront(*shown)) << FocusName();
            CloseAs(*shown, way);
            EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown; }, awaited::kBoundMs)) << "the window stayed";
            EXPECT_EQ(box.Texts(), QStringList()) << box.Texts().join(u'|').toStdString();
            delete shown.data();
        }
    }
    window.close();
}

// The charges of the fullest patient and the cash assessment of the patient the demo keeps for it,
// each from the chart, a line typed, closed each way and by the window's own Close: its leave
// question alone shows, No its default; No keeps the window and the line, Yes closes it.
TEST_F(DemoChargesByKeys, AChargeWindowWithALineAsksOnlyItsLeaveQuestionAtClose)
{
    struct Case
    {
        const char* idNum;
        int button; // the chart's button that opens it
        const char* name;
        const char* question;
    };
    const Case cases[] = {{"240002B", 5, "frmCharge", "Are you sure you want to leave Post Charges?"},
                          {"240003B", 7, "frmCashAssessment", "Are you sure you want to leave Cash Assessment?"}};
    shell::mdiERMenu window;
    Start(window);
    for (const Case& c : cases) {
        QPointer<chart::frmFinal> chart = ChartByKeys(window, QString::fromLatin1(c.idNum));
        ASSERT_TRUE(chart) << FocusName();
        // The close ways, and the window's Close button pressed from the keys.
        for (int way = 0; way <= int(std::size(kCloseWays)); ++way) {
            const bool closeButton = way == int(std::size(kCloseWays));
            SCOPED_TRACE(std::string(c.name) + ", " + (closeButton ? "Close" : NameOf(kCloseWays[way])));
            ASSERT_TRUE(KeysIn(chart.data())) << FocusName();
            box.Clear();
            Press(chart->cmdNextPatient[c.button]);
            QPointer<QDialog> shown = window.findChild<QDialog*>(QString::fromLatin1(c.name));
            auto* frame = dynamic_cast<charges::ChargeFrame*>(shown.data());
            ASSERT_TRUE(frame) << box.Texts().join(u'|').toStdString();
            ASSERT_TRUE(awaited::TakesTheFront(*shown)) << FocusName();
            ASSERT_EQ(QApplication::focusWidget(), frame->txtEntry) << FocusName();
            TypeEnter(QStringLiteral("PH"));
            ASSERT_EQ(box.Texts(), QStringList());
            const auto kept = [frame] {
                EXPECT_EQ(frame->mshflexEntry->TextMatrix(1, charges::ChargeCol::Dept), QStringLiteral("PH"));
            };
            if (!closeButton) {
                ExpectClosingAsks(*shown, kCloseWays[way], true, box, QString::fromLatin1(c.question), kept);
            } else {
                auto* close = shown->findChild<QPushButton*>(QStringLiteral("Command1_2"));
                ASSERT_NE(close, nullptr);
                box.Answer(ui::vbNo);
                Press(close);
                EXPECT_EQ(box.Texts(), QStringList{QString::fromLatin1(c.question)});
                ASSERT_TRUE(shown && shown->isVisible());
                kept();
                box.Clear();
                box.Answer(ui::vbYes);
                Press(close);
                EXPECT_EQ(box.Texts(), QStringList{QString::fromLatin1(c.question)});
            }
            EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown || !shown->isVisible(); }, awaited::kBoundMs));
            // The question drops the typed line: Enter on it answers No.
            ASSERT_EQ(box.Count(), 1);
            EXPECT_EQ(box.All().front().style & 7, ui::vbYesNo);
            EXPECT_TRUE(box.All().front().style & ui::vbDefaultButton2);
        }
        // The chart closed: the keys back in the patient list for the next patient.
        CloseAs(*chart, CloseWay::CtrlF4);
        ASSERT_TRUE(KeysIn(window.PatientList())) << FocusName();
    }
    window.close();
}

} // namespace charges_by_keys
