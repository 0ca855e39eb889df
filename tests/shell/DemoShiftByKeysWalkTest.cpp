// Every window the program opens, walked at the keyboard from the patient list of the demo shift
// with the fullest patient chosen, at 1366x768: Enter in each box, empty and with a code the demo
// knows, presses no button; and when the window closes, with its close question or without one,
// the keys are back in the patient list, on the same row.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "WindowWalk.h"
#include "chart/ChartActionHost.h"
#include "chart/clinical/frmLevelCare.h"
#include "chart/frmFinal.h"
#include "chart/orders/frmConfirmLOAandApprovalNo.h"
#include "chart/orders/frmRemarks.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "charges/frmCashCM.h"
#include "discharge/FinalDescriptionDialogs.h"
#include "discharge/frmDCRInstructionMedicationSheetNew.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/frmProperties.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "foundation/frmUserRights.h"
#include "foundation/frmSetAccessCode.h"
#include "shell/reports/frmReport.h"
#include "shell/reports/frmReportRange.h"
#include "shell/reports/frmReportwithTime.h"
#include "shell/reports/frmStockMonitoring.h"
#include "foundation/CurrentPatient.h"
#include "operating_room/frmPatientIndexOR.h"
#include "shell/ShellGlobals.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CodeSearchWindow.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/RegisteredWindows.h"
#include "ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QMainWindow>
#include <QTableWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace close_walk {

using namespace keywalk;

struct RefusalCase;

class WalkEveryWindow : public shelltest::DemoShift
{
protected:
    void SetUp() override
    {
        DemoShift::SetUp();
        m_windows << ui::RegisteredWindowNames();
    }

    // The main window started, the fullest patient's row of its list chosen as a click chooses it.
    ui::FlexGrid* ListOnTheFullestPatient(shell::mdiERMenu& main)
    {
        Start(main);
        auto* list = main.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        if (!list || !ChooseLine(*list, 2, QStringLiteral("240002B")))
            return nullptr;
        QTest::keyClick(list, Qt::Key_Space);
        return list;
    }

    // Enter in each box of `window`, empty and then with each known code; what it pressed and
    // opened is written down. A window that closes on the way ends the walk.
    void WalkBoxes(QWidget& window, Seen& seen)
    {
        QString at;
        m_opening = &seen.opened;
        m_at = &at;
        EnterInEveryBox(window, seen, at);
        m_opening = nullptr;
        m_at = nullptr;
    }

    // While a window is walked, a dialog it opens is written down and closed unanswered; the
    // window walked itself runs as the program runs it, modal, its close question over it as a
    // message box of its own.
    int Answer(QDialog* d)
    {
        if (m_opening) {
            *m_opening << (m_at && !m_at->isEmpty() ? *m_at : QStringLiteral("?")) + QStringLiteral(" > ") +
                              d->objectName();
            return QDialog::Rejected;
        }
        QTimer::singleShot(0, d, [this, d] {
            m_walk(*d);
            if (d->isVisible()) {
                ADD_FAILURE() << d->objectName().toStdString() << " stayed open";
                d->done(QDialog::Rejected);
            }
        });
        QWidget* under = QApplication::activeWindow();
        const int result = d->exec();
        // The window manager's part, which the headless screen leaves out: the window under a
        // modal one closed is active again.
        if (under && under->isVisible() && QApplication::activeWindow() != under)
            GiveFrontBack(*under);
        return result;
    }

    // The close question answered Yes over a box of its own, which takes the front: the window
    // closes while the box is still the active window, as the window manager gives the front back
    // only after the program has gone on (BoxGone).
    void AnswerCloseQuestionOverABox()
    {
        box.Answer(ui::vbYes);
        box.WhileNextShown([this] {
            m_standIn = new QWidget(nullptr, Qt::Dialog);
            m_standIn->setObjectName(QStringLiteral("standInBox"));
            m_standIn->show();
            m_standIn->activateWindow();
            QApplication::processEvents();
        });
    }

    // The box gone, and the window manager's front given to the window below.
    void BoxGone(QWidget& below)
    {
        if (!m_standIn)
            return;
        delete m_standIn.data();
        GiveFrontBack(below);
    }

    // Opens `name` from the main window as its commands do (a dialog modal, any other window in
    // front), runs `walk` on it and checks the keys are back in the list on `row` afterwards. A
    // window of no registered name comes from `create`.
    void OpenWalkClose(shell::mdiERMenu& main,
                       ui::FlexGrid& list,
                       int row,
                       const QString& name,
                       const std::function<void(QWidget&)>& walk,
                       const std::function<QWidget*(QWidget*)>& create = {})
    {
        SCOPED_TRACE(name.toStdString());
        m_walk = walk;
        ui::SetModalHook([this](QDialog* d) { return Answer(d); });
        QPointer<QWidget> window = create ? create(&main) : ui::CreateWindow(name, &main);
        if (!window)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
            ui::ShowModal(dialog);
            delete window.data();
        } else {
            main.ShowChild(window);
            QApplication::processEvents();
            if (window && window->isVisible())
                walk(*window);
            QApplication::processEvents();
            if (window && window->isVisible()) {
                ADD_FAILURE() << name.toStdString() << " stayed open";
                delete window.data();
            }
            // A window of its own closed: the window manager makes the main window active again.
            if (!QApplication::activeWindow())
                GiveFrontBack(main);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        // The keys are in the list, on the nurse's row, and the arrows move it.
        if (!QTest::qWaitFor([&list] { return QApplication::focusWidget() == &list; }, awaited::kBoundMs))
            ADD_FAILURE() << "the keys are in " << FocusName() << ", not the patient list";
        EXPECT_EQ(list.Row(), row);
        if (QApplication::focusWidget() == &list) {
            QTest::keyClick(&list, Qt::Key_Down);
            QTest::keyClick(&list, Qt::Key_Up);
            EXPECT_EQ(list.Row(), row);
        }
        list.SetRow(row); // the next window starts where the nurse was
        list.setFocus();
    }

    static std::string FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus
                   ? (focus->objectName() + u'/' + QString::fromLatin1(focus->metaObject()->className())).toStdString()
                   : std::string("none");
    }

    // Walked: Enter in every box; then closed, its question (where it asks one) answered Yes over a
    // box of its own. What Enter pressed and opened is written down under `name`.
    void WalkAndClose(const QString& name, QWidget& window, QWidget& below)
    {
        QPointer<QWidget> alive(&window); // a window of its own is deleted as it closes
        Seen seen;
        WalkBoxes(window, seen);
        for (const QString& p : std::as_const(seen.pressed))
            m_pressed << name + QStringLiteral(": ") + p;
        for (const QString& o : std::as_const(seen.opened))
            m_opened << name + QStringLiteral(": ") + o;
        if (!alive || !alive->isVisible())
            return;
        AnswerCloseQuestionOverABox();
        const int shownBefore = box.Count();
        CloseByKeys(*alive);
        box.WhileNextShown({});
        if (m_standIn) {
            m_asked << name;
            // The close question drops what was typed: Enter on it answers No.
            for (qsizetype i = shownBefore; i < box.All().size(); ++i) {
                const ScriptedMsgBox::Shown& question = box.All().at(i);
                if ((question.style & 7) != ui::vbYesNo)
                    continue;
                if (!(question.style & ui::vbDefaultButton2))
                    m_yesOnEnter << name + QStringLiteral(": ") + question.prompt;
                break;
            }
        }
        BoxGone(alive && alive->isVisible() ? *alive : below);
    }

    // What Enter pressed nothing, no close question answers Yes on Enter, and Enter opened only the
    // look-up list of the box's codes: the code search, or the staff picker of the operation
    // record's nurses.
    void ExpectEnterPressedNothing() const
    {
        EXPECT_EQ(m_pressed, QStringList()) << m_pressed.join(u'\n').toStdString();
        EXPECT_EQ(m_yesOnEnter, QStringList()) << m_yesOnEnter.join(u'\n').toStdString();
        for (const QString& o : std::as_const(m_opened))
            EXPECT_TRUE(o.endsWith(u"> frmCodeSearch") || o.endsWith(u"> frmStaff")) << o.toStdString();
    }

    // The refusal provoked in `window`: its message shown, the keys on its field, in sight; what
    // is wrong is written down in `wrong`.
    void ProvokeAndCheck(QWidget& window, const RefusalCase& refusal, QStringList& wrong);
    // Each refusal of `refusals` provoked in its window, opened from the list on `row` for the
    // fullest patient; a refusal left unprovoked says why.
    void ProvokeEach(shell::mdiERMenu& main,
                     ui::FlexGrid& list,
                     int row,
                     const std::vector<RefusalCase>& refusals,
                     QStringList& wrong);
    // Every refusal of `tables` provoked as above, from the list on the fullest patient; none wrong.
    void ExpectEachInItsField(std::initializer_list<const std::vector<RefusalCase>*> tables);

    std::function<void(QWidget&)> m_walk;
    QStringList m_pressed;
    QStringList m_opened;
    QStringList m_asked; // the windows that asked before they closed
    QStringList m_yesOnEnter; // close questions that Enter would answer Yes
    QPointer<QWidget> m_standIn;
    QStringList* m_opening = nullptr;
    QString* m_at = nullptr;
};

TEST_F(WalkEveryWindow, EnterPressesNoButtonAndEveryCloseGivesTheListItsKeysBack)
{
    shell::mdiERMenu main;
    ui::FlexGrid* list = ListOnTheFullestPatient(main);
    ASSERT_NE(list, nullptr);
    const int row = list->Row();
    ASSERT_GT(row, 1) << "VILLANUEVA is not the list's first row";

    for (const QString& name : ui::RegisteredWindowNames()) {
        if (name.compare(u"frmSearch", Qt::CaseInsensitive) == 0)
            continue; // the list itself
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        // Closed as it opens: no entries, no question.
        OpenWalkClose(main, *list, row, name, [](QWidget& window) { CloseByKeys(window); });
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        OpenWalkClose(
            main, *list, row, name, [this, &main, &name](QWidget& window) { WalkAndClose(name, window, main); });
        box.Clear();
    }
    ExpectEnterPressedNothing();
    // The close questions were asked, and answered over a box of their own. (The charge windows,
    // opened here before the chart hands them a visit, take no line: their question is walked from
    // the chart with the charges.)
    for (const char* asks : {"frmchart", "frmregister", "frmupdateerrecord"})
        EXPECT_TRUE(m_asked.contains(QString::fromLatin1(asks)))
            << asks << " asked nothing: " << m_asked.join(u' ').toStdString();
    main.close();
}

// Every window, as it opens from the list for the fullest patient: the keys are on a field of
// entry, never on a command (save, send, post, revoke, print), and every button it shows is
// reached by Tab from that field (no control keeps Tab), an access key or a shortcut. The windows
// that must differ are listed with why.
TEST_F(WalkEveryWindow, EveryWindowOpensOnAFieldAndEveryButtonIsReachedByKeys)
{
    shell::mdiERMenu main;
    ui::FlexGrid* list = ListOnTheFullestPatient(main);
    ASSERT_NE(list, nullptr);
    const int row = list->Row();
    QStringList onButton;
    QStringList unreached;
    for (const QString& name : ui::RegisteredWindowNames()) {
        if (name.compare(u"frmSearch", Qt::CaseInsensitive) == 0)
            continue; // the list itself
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        OpenWalkClose(
            main, *list, row, name, [&](QWidget& window) {
            const OpeningKeys seen = KeysAtOpening(window);
            if (seen.onButton && !kOpensOnAButton.count(window.objectName()))
                onButton << name + QStringLiteral(": ") + seen.focus;
            for (const QString& b : seen.unreached)
                unreached << name + QStringLiteral(": ") + b;
            if (!seen.stuckIn.isEmpty())
                unreached << name + QStringLiteral(": Tab never leaves ") + seen.stuckIn;
            CloseByKeys(window);
        });
        box.Clear();
    }
    EXPECT_EQ(onButton, QStringList()) << onButton.join(u'\n').toStdString();
    EXPECT_EQ(unreached, QStringList()) << unreached.join(u'\n').toStdString();
    main.close();
}

// The operation record as the nurse reaches it: Clinical Operation from the menu for the chosen
// row, the stored operation by Enter in the index, the record's Esc (asked, Yes over a box of its
// own), the index's Esc: the keys are back in the list on VILLANUEVA's row.
TEST_F(WalkEveryWindow, TheOperationRecordGivesTheListItsKeysBackOnItsRow)
{
    shell::mdiERMenu main;
    ui::FlexGrid* list = ListOnTheFullestPatient(main);
    ASSERT_NE(list, nullptr);
    const int row = list->Row();
    ASSERT_GT(row, 1);
    QStringList shown;
    const auto runModal = [this, &shown](QDialog* d, const std::function<void(QDialog&)>& keys) {
        shown << d->objectName();
        QTimer::singleShot(0, d, [d, keys] {
            keys(*d);
            if (d->isVisible())
                d->done(QDialog::Rejected);
        });
        QWidget* under = QApplication::activeWindow();
        const int result = d->exec();
        if (under && under->isVisible() && QApplication::activeWindow() != under)
            GiveFrontBack(*under);
        return result;
    };
    ui::SetModalHook([this, &runModal](QDialog* d) {
        if (auto* index = qobject_cast<operating_room::frmPatientIndexOR*>(d)) {
            return runModal(d, [this, index](QDialog&) {
                GiveFrontBack(*index);
                const auto chosen = ChooseLine(*index->grdAdmissionList, 2, QStringLiteral("OR-1001"));
                EXPECT_TRUE(chosen) << index->grdAdmissionList->Rows() << " rows, " << FocusName() << " "
                                    << index->grdAdmissionList->TextMatrix(1, 2).toStdString();
                if (chosen)
                    QTest::keyClick(index->grdAdmissionList, Qt::Key_Return);
                CloseByKeys(*index);
            });
        }
        if (d->objectName() == u"frmChart") {
            return runModal(d, [this](QDialog& record) {
                AnswerCloseQuestionOverABox();
                CloseByKeys(record);
                box.WhileNextShown({});
                BoxGone(record.isVisible() ? static_cast<QWidget&>(record) : *record.parentWidget()->window());
            });
        }
        return int(QDialog::Rejected);
    });
    main.RunCommand(QStringLiteral("mnuClinOperation"));
    QApplication::processEvents();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmPatientIndexOR"), QStringLiteral("frmChart")}))
        << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, awaited::kBoundMs))
        << FocusName();
    EXPECT_EQ(list->Row(), row);
    main.close();
}

} // namespace close_walk

namespace close_walk {

// The windows the chart's buttons open, walked from the fullest patient's chart as the walk above
// walks those of the list: Enter in each box presses no button; each close, with its question and
// without, gives the keys back to the chart's button that opened the window. One case a button,
// run side by side.
// A chart button, and the demo's visit whose chart has it on.
struct ChartButton
{
    int index;
    const char* visit;
};

class WalkFromTheChart : public WalkEveryWindow, public ::testing::WithParamInterface<ChartButton>
{
protected:
    // The windows shown now: each of its own, and each child of the main window.
    static QList<QWidget*> Shown(shell::mdiERMenu& main)
    {
        QList<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << w;
        for (QMdiSubWindow* sub : main.findChildren<QMdiSubWindow*>())
            if (sub->isVisible() && sub->widget())
                shown << sub->widget();
        return shown;
    }
};

TEST_P(WalkFromTheChart, EnterPressesNoButtonAndEveryCloseGivesTheChartItsKeysBack)
{
    shell::mdiERMenu main;
    Start(main);
    QPointer<chart::frmFinal> chart = ChartByKeys(main, QString::fromLatin1(GetParam().visit));
    ASSERT_TRUE(chart);
    QPushButton* button = chart->cmdNextPatient.at(static_cast<size_t>(GetParam().index));
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
    const QString name = button->text();
    for (const bool walked : {false, true}) {
        SCOPED_TRACE(name.toStdString() + (walked ? ", walked" : ", closed as it opens"));
        QWidget& below = *chart->window();
        int windows = 0;
        m_walk = [this, walked, &name, &below, &windows](QWidget& window) {
            ++windows;
            if (walked)
                WalkAndClose(name, window, below);
            else
                CloseByKeys(window);
        };
        ui::SetModalHook([this](QDialog* d) { return Answer(d); });
        ASSERT_TRUE(TabTo(button)) << FocusName();
        const QList<QWidget*> before = Shown(main);
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
        // A window not run modal is walked where it stands.
        QList<QPointer<QWidget>> opened;
        for (QWidget* w : Shown(main))
            if (!before.contains(w))
                opened << w;
        for (const QPointer<QWidget>& window : std::as_const(opened)) {
            if (!window)
                continue; // closed with a window opened before it
            if (window)
                (void)awaited::TakesTheFront(*window->window());
            if (window && window->isVisible())
                m_walk(*window);
            if (window && window->isVisible()) {
                ADD_FAILURE() << window->objectName().toStdString() << " stayed open";
                delete window.data();
            }
            if (!QApplication::activeWindow())
                GiveFrontBack(below);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        EXPECT_GE(windows, 1) << "the button opened no window: " << box.Texts().join(u'|').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([button] { return QApplication::focusWidget() == button; }, awaited::kBoundMs))
            << "the keys are in " << FocusName() << ", not on " << name.toStdString();
        box.Clear();
    }
    ExpectEnterPressedNothing();
}

// The chart's buttons that open a window: on the fullest patient's chart, the cash assessment on
// BAUTISTA's, whose visit pays cash (the others are hidden, or off for these visits).
INSTANTIATE_TEST_SUITE_P(Buttons,
                         WalkFromTheChart,
                         ::testing::Values(ChartButton{1, "240002B"},
                                           ChartButton{2, "240002B"},
                                           ChartButton{5, "240002B"},
                                           ChartButton{7, "240003B"},
                                           ChartButton{10, "240002B"}),
                         [](const ::testing::TestParamInfo<ChartButton>& button) {
                             return "cmdNextPatient_" + std::to_string(button.param.index);
                         });

} // namespace close_walk

namespace close_walk {

// The chart's own boxes, page by page of each of its tab strips: Enter in each, empty and with a
// code the demo knows, presses none of the chart's buttons.
TEST_F(WalkEveryWindow, EnterInTheChartsBoxesPressesNoButton)
{
    shell::mdiERMenu main;
    Start(main);
    QPointer<chart::frmFinal> chart = ChartByKeys(main, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    for (QTabWidget* tabs : {chart->tabSSTab1, chart->tabSSTab2, chart->tabPatientProfile}) {
        for (int page = 0; chart && page < tabs->count(); ++page) {
            if (!tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                continue;
            // The strip's own page comes up on the strips it sits in.
            for (QWidget* w = tabs; w && w != chart; w = w->parentWidget()) {
                auto* outer =
                    w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr;
                if (outer && outer->indexOf(w) >= 0)
                    outer->setCurrentIndex(outer->indexOf(w));
            }
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            Seen seen;
            WalkBoxes(*chart, seen);
            const QString name = tabs->objectName() + u'/' + tabs->tabText(page);
            for (const QString& p : std::as_const(seen.pressed))
                m_pressed << name + QStringLiteral(": ") + p;
            for (const QString& o : std::as_const(seen.opened))
                m_opened << name + QStringLiteral(": ") + o;
        }
    }
    ASSERT_TRUE(chart) << "the chart closed under Enter";
    ExpectEnterPressedNothing();
}

} // namespace close_walk

namespace close_walk {

// A refusal of a save, as a nurse meets it in a window opened from the list for the fullest
// patient: the keys that provoke it, its message, and the field that must then have the keys, in
// sight. Where a refusal names no field, or its field is no control, `why` says so in one line.
struct RefusalCase
{
    const char* window;
    std::function<void(QWidget&, ScriptedMsgBox&)> provoke;
    const char* message;
    const char* field; // objectName of the control (or the frame of options) that takes the keys
    const char* why = nullptr;
    // A dialog a window's command opens (no window of the registry): made as that command makes it.
    std::function<QWidget*(QWidget*)> create = {};
    // A window only the chart opens: the keys on the fullest patient's chart that open it.
    std::function<void(QWidget&)> fromTheChart = {};
    // The pick lists the keys open on the way, in turn: each takes the line that holds its text.
    std::vector<const char*> picks = {};
    // A menu the chart opens on the way, and its command that opens the window.
    const char* via = nullptr;
    const char* viaCommand = nullptr;
    // On a grid, the heading of the column whose cell the keys are on: the grid is the field, or
    // the one whose cell the field's box is typing.
    const char* column = nullptr;
};

// The button of `window` whose caption (its access key's mark left out) reads `caption`, or the
// tool bar button of an action so captioned, or the button so named.
QAbstractButton* Captioned(QWidget& window, const QString& caption)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        QString text = button->text();
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction())
            text = tool->defaultAction()->text();
        if (button->isVisible() && button->isEnabled() &&
            (text.remove(u'&') == caption || button->objectName() == caption))
            return button;
    }
    return nullptr;
}

// The command captioned `caption` pressed from the keyboard: Tab to it and the space bar, so that
// the keys leave the field they were in; its access key where Tab does not reach it.
void PressCommand(QWidget& window, const char* caption)
{
    QAbstractButton* button = Captioned(window, QString::fromLatin1(caption));
    QStringList shown;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible())
            shown << b->text() + u'/' + QString::number(b->isEnabled());
    ASSERT_NE(button, nullptr) << "no command " << caption << " among " << shown.join(u',').toStdString();
    QWidget* at = QApplication::focusWidget();
    ASSERT_TRUE(at && window.isAncestorOf(at))
        << "the keys are not in the window but on " << (at ? at->objectName().toStdString() : std::string("nothing"));
    const QKeySequence accessKey = QKeySequence::mnemonic(button->text());
    if (accessKey.isEmpty() || ((button->focusPolicy() & Qt::TabFocus) && TabTo(button))) {
        Press(button);
        return;
    }
    QTest::keyClick(QApplication::focusWidget(), accessKey[0].key(), accessKey[0].keyboardModifiers());
    awaited::PressOver();
}

// The box named `name` emptied by the keys: Tab to it, Ctrl+A, Delete.
void EmptyByKeys(QWidget& window, const char* name)
{
    auto* box = window.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    ASSERT_TRUE(TabTo(box)) << "Tab never reaches " << name;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
}

// The date box named `name` one month back by the arrow key (Tab puts it on the month).
void ShiftDateBack(QWidget& window, const char* name)
{
    auto* date = window.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(date, nullptr) << name;
    ASSERT_TRUE(TabTo(date)) << "Tab never reaches " << name;
    QTest::keyClick(date, Qt::Key_Down);
}

const auto kSave = [](QWidget& window, ScriptedMsgBox&) { PressCommand(window, "Save"); };
// The first date moved past the last by the arrow on the last, then View.
const auto kDatesCrossed = [](QWidget& window, ScriptedMsgBox&) {
    ShiftDateBack(window, "dtpTo");
    PressCommand(window, "View");
};
const auto kOk = [](QWidget& window, ScriptedMsgBox&) { PressCommand(window, "OK"); };
const auto kView = [](QWidget& window, ScriptedMsgBox&) { PressCommand(window, "View"); };
// Ctrl+Tab to the window's next page, then its Save.
const auto kSaveFromTheNextPage = [](QWidget& window, ScriptedMsgBox&) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    PressCommand(window, "Save");
};
// The demo's pharmacy and supply requests print as they are saved. Their list opens with its first
// line's code being typed: that box, over the list, is the field a refusal of an empty list names.
const auto kSavePrint = [](QWidget& window, ScriptedMsgBox&) { PressCommand(window, "Save/Print"); };

// The box named `name` of `window` reached by Tab, what it held selected and `typed` typed over it.
void TypeInto(QWidget& window, const char* name, const QString& typed)
{
    auto* box = window.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    ASSERT_TRUE(TabTo(box)) << "Tab never reaches " << name;
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
}

// The line of a pick list that holds `line` in one of its cells, by the keys: Tab to the list, the
// arrows to the line (the first Down onto the first line where none is chosen), Enter.
void PickByKeys(QWidget& list, const QString& line)
{
    ASSERT_TRUE(awaited::TakesTheFront(list)) << list.objectName().toStdString();
    auto* rows = list.findChild<QTableWidget*>();
    ASSERT_NE(rows, nullptr) << list.objectName().toStdString();
    ASSERT_TRUE(TabTo(rows)) << "Tab never reaches the lines of " << list.objectName().toStdString();
    if (rows->currentRow() < 0)
        QTest::keyClick(rows, Qt::Key_Down);
    const auto on = [rows, &line] {
        for (int col = 0; col < rows->columnCount(); ++col)
            if (const QTableWidgetItem* cell = rows->item(rows->currentRow(), col); cell && cell->text() == line)
                return true;
        return false;
    };
    for (int i = 0; i < rows->rowCount() && !on(); ++i)
        QTest::keyClick(rows, Qt::Key_Down);
    ASSERT_TRUE(on()) << "no line " << line.toStdString() << " in " << list.objectName().toStdString();
    QTest::keyClick(rows, Qt::Key_Return);
}

// The list or the frame of options named `name` reached by Tab, its first entry taken by the keys:
// the arrow down in a list, the space bar on an option.
void ChooseFirst(QWidget& window, const char* name)
{
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    if (qobject_cast<QComboBox*>(control)) {
        ASSERT_TRUE(TabTo(control)) << "Tab never reaches " << name;
        QTest::keyClick(control, Qt::Key_Down);
        return;
    }
    QAbstractButton* first = nullptr;
    for (QAbstractButton* option : control->findChildren<QAbstractButton*>())
        if (!first && option->isCheckable() && option->isVisible() && option->isEnabled())
            first = option;
    ASSERT_NE(first, nullptr) << name;
    ASSERT_TRUE(TabTo(first)) << "Tab never reaches " << name;
    QTest::keyClick(first, Qt::Key_Space);
}

// The chart's tab strip on its vital signs by their access key, then on by Ctrl+Tab to its page
// captioned `caption`.
void ChartPage(QWidget& chart, const QString& caption)
{
    auto* tabs = chart.findChild<QTabWidget*>(QStringLiteral("tabSSTab1"));
    ASSERT_NE(tabs, nullptr);
    AltKey(Qt::Key_L);
    for (int i = 0; i < tabs->count() && tabs->tabText(tabs->currentIndex()) != caption; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), caption);
}

// The requesting doctor a save asks for, and the HMO's LOA and approval an order asks for, for the
// fullest patient.
QWidget* RequestingDoctor(QWidget* parent)
{
    return new chart::frmRequestingDoctor(QString(), parent);
}

QWidget* LoaAndApproval(QWidget* parent)
{
    return new chart::frmConfirmLOAandApprovalNo(QStringLiteral("10002"), QStringLiteral("240002B"), parent);
}

const std::vector<RefusalCase> kRefusals{
    {"frmAssessmentEntry", kSave, "Please enter the patient`s name.", "txtName"},
    {"frmAssessmentClinical", kSave, "Can't save a blank data. Please enter charges first.", "mshflexEntry"},
    {"frmCashAssessment", kSave, "Can't save a blank charge. Please enter a charge first.", "mshflexEntry"},
    {"frmMarkupSettings",
     [](QWidget& window, ScriptedMsgBox& box) {
         PressCommand(window, "Add");
         box.Answer(ui::vbYes); // "Are you sure you want to save this entry?"
         PressCommand(window, "Save");
     },
     "Can't save blank description.",
     "txtDesc"},
    {"frmHCPTemplate",
     [](QWidget& window, ScriptedMsgBox&) {
         PressCommand(window, "New");
         PressCommand(window, "Save");
     },
     "Please provide template title.",
     "txtHCP_0"},
    {"frmORTag", kSave, "Please provide remarks for the operation.", "txtRemarks"},
    {"frmScheduler", kSave, "Please enter operation procedure.", "txtOperation_1"},
    {"frmHtWt",
     [](QWidget& window, ScriptedMsgBox&) {
         EmptyByKeys(window, "txtHeight_0");
         PressCommand(window, "Save");
     },
     "Please enter the weight as a number of kg.",
     "txtHeight_0"},
    {"frmLevelCare", kSave, "Please choose level of care.", "optLevel_0"},
    {"frmPHEntry", kSavePrint, "Please enter medicines to request.", "txtEntry"},
    {"frmPHEntrywithDosage", kSavePrint, "Please enter medicines to request.", "txtEntry"},
    {"frmPHEntrywithRouting", kSavePrint, "Please enter medicines to request.", "txtEntry"},
    {"frmCSREntry", kSavePrint, "Please enter supplies to request.", "txtEntry"},
    {"frmNotificationforHemodialysis",
     [](QWidget& window, ScriptedMsgBox&) { PressCommand(window, "Send Notification to Hemo"); },
     "Please enter Transaction Type.",
     "optTransaction_0"},
    // Saved from the window's second page: the class is on its first.
    {"frmUpdateERRecord",
     kSaveFromTheNextPage,
     "Please indicate ER Classification.",
     "fraERClassification"},
    // Tab from the name the window opens on, then the tool bar's Save by the mouse: its keys are the
    // tool bar's own.
    {"frmRegister",
     [](QWidget& window, ScriptedMsgBox&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         QAbstractButton* save = Captioned(window, QStringLiteral("Save"));
         ASSERT_NE(save, nullptr);
         QTest::mouseClick(save, Qt::LeftButton);
     },
     "Please check patient's name.",
     "txtName_0"},
    {"frmRequestingDoctor",
     kOk,
     "Please provide requesting doctor.",
     "txtRequestingDoctor_1",
     nullptr,
     RequestingDoctor},
    {"frmConfirmLOAandApprovalNo",
     kOk,
     "Please complete HMO LOA and Approval number.",
     "txtApprovalNum",
     nullptr,
     LoaAndApproval},
    {"frmReportRange",
     kView,
     "Please select shift for the report.",
     "Option1_0",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new shell::frmReportRange(parent); }},
    {"frmStockMonitoring",
     kView,
     "Please select revenue to view stock monitoring.",
     "optLocations_0",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new shell::frmStockMonitoring(parent); }},
    {"frmSetAccessCode",
     [](QWidget& window, ScriptedMsgBox&) {
         for (const auto& [name, typed] : {std::pair{"txtAccessCode", "4321"}, std::pair{"txtConfirm", "4320"}}) {
             auto* code = window.findChild<QLineEdit*>(QString::fromLatin1(name));
             ASSERT_NE(code, nullptr) << name;
             ASSERT_TRUE(TabTo(code)) << name;
             QTest::keyClicks(code, QString::fromLatin1(typed));
         }
         PressCommand(window, "Save");
     },
     "The two access codes do not match.",
     "txtConfirm",
     nullptr,
     [](QWidget* parent) -> QWidget* {
         return new foundation::frmSetAccessCode(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"), parent);
     }},
    {"frmReport",
     kDatesCrossed,
     "Invalid dates.",
     "dtpFrom",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new shell::frmReport(parent); }},
    {"frmReportwithTime",
     kDatesCrossed,
     "Invalid dates.",
     "dtpFrom",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new shell::frmReportwithTime(parent); }},
    {"frmProperties",
     [](QWidget& window, ScriptedMsgBox&) {
         EmptyByKeys(window, "txtPower");
         PressCommand(window, "OK");
     },
     "Please enter value from 30 - 300 for Power Antenna.",
     "txtPower",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new foundation::frmProperties(parent); }},
    // Nothing picked from the list: the description is typed only once one is, so the list.
    {"frmSpecificDiagnosis",
     kOk,
     "Please provide description of final diagnosis.",
     "flxDiagnoses",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new discharge::frmSpecificDiagnosis(parent); }},
    {"frmSpecificProcedure",
     kOk,
     "Please enter the Final RVS Description.",
     "txtProcedure",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new discharge::frmSpecificProcedure(parent); }},
    // The room page raised by Ctrl+Tab, its Save with no room typed.
    {"frmDischargeMenu",
     [](QWidget& window, ScriptedMsgBox&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
         PressCommand(window, "cmdTransfer_0");
     },
     "Can't Save a Blank New Room",
     "txtNewRoom",
     nullptr,
     [](QWidget* parent) -> QWidget* {
         return new discharge::frmDischargeMenu({QStringLiteral("240002B"), QString(), QStringLiteral("D0101")}, parent);
     }},
    {"frmCashCM",
     [](QWidget& window, ScriptedMsgBox&) { PressCommand(window, "Save/Print"); },
     "Please select item(s) to Process Cash Credit Memo.",
     "mshFlexCashCM",
     nullptr,
     [](QWidget* parent) -> QWidget* {
         return new charges::frmCashCM(QStringLiteral("240002B"), QStringLiteral("VILLANUEVA, JOSE"), QString(), parent);
     }},
    {"frmCashCM", {}, "is not a number greater than zero(0). The item can't be processed for Cash CM.", nullptr,
     "an item's quantity is its stored cash charge's, which the window does not edit; the demo's are all above 0"},
    // "0" for a doctor with no name: leaving the code asks for the name.
    {"frmCSFDoctors",
     [](QWidget& window, ScriptedMsgBox&) {
         EmptyByKeys(window, "txtRequestingDoctorCode_0");
         TypeEnter(QStringLiteral("0"));
     },
     "Please provide the name of the requesting doctor.",
     "txtRequestingDoctor_0"},
    // Saved from the record's second page: the procedure is on another.
    {"frmChart",
     kSaveFromTheNextPage,
     "Please provide operation procedure.",
     "txtOPerformed"},
    {"frmChargeSlipVerification",
     [](QWidget& window, ScriptedMsgBox&) {
         auto* slip = window.findChild<QLineEdit*>(QStringLiteral("txtChargeSlip"));
         ASSERT_NE(slip, nullptr);
         ASSERT_TRUE(TabTo(slip));
         QTest::keyClick(slip, Qt::Key_A, Qt::ControlModifier);
         TypeEnter(QStringLiteral("12/3"));
     },
     "Please enter a valid charge slip number.",
     "txtChargeSlip"},
    // Refusals that name no control of their window.
    {"frmFinal", {}, "Can't save request with blank admitting diagnosis.", nullptr,
     "the diagnosis is the registration's, no box of the chart"},
    {"frmFinal", {}, "Please enter 'Nurse's Notes Problem' to continue.", nullptr,
     "the answer to the input box the save itself asked, which is gone"},
    {"frmAnatomicalDiagram", {}, "Please make some changes before hitting 'Save & Button'.", nullptr,
     "names no field: the drawing as a whole is unchanged"},
    {"frmHBPSCaseRate", {}, "Professional fees must be entered before sending discharge order.", nullptr,
     "names no one of the three fee lists"},
    {"frmClinicalAssessmentRemarks", {}, "Please select specimen.", nullptr,
     "opens the specimen list itself, which takes the keys"},
    {"frmPipe", {}, "Total Consumed is Zero(0), You are not Allow to Save this Amount", nullptr,
     "the total is a caption the readings make, no box"},
};

// The option named `name` chosen as a nurse chooses one in a frame where none is: Tab into the
// frame, the arrows over to it, the space bar.
void ChooseByKeys(QWidget& window, const char* name)
{
    auto* option = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(option, nullptr) << name;
    QWidget* frame = option->parentWidget();
    const auto inFrame = [frame] {
        QWidget* at = QApplication::focusWidget();
        return at && at->parentWidget() == frame && qobject_cast<QAbstractButton*>(at);
    };
    for (int i = 0; i < 60 && !inFrame() && QApplication::focusWidget(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(inFrame()) << "Tab never reaches the frame of " << name;
    for (int i = 0; i < 30 && QApplication::focusWidget() != option; ++i) {
        const QPoint at = QApplication::focusWidget()->geometry().center();
        const QPoint to = option->geometry().center();
        const Qt::Key key = to.y() > at.y() + 4 ? Qt::Key_Down
                            : to.y() < at.y() - 4 ? Qt::Key_Up
                            : to.x() > at.x()     ? Qt::Key_Right
                                                  : Qt::Key_Left;
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    ASSERT_EQ(QApplication::focusWidget(), option) << "the arrows never reach " << name;
    QTest::keyClick(option, Qt::Key_Space);
    ASSERT_TRUE(option->isChecked()) << name;
}

// The discharge sheet as the chart's command opens it, on the fullest patient's visit; the earlier
// sheets, which are kept for admissions, on CASTRO's admission.
QWidget* SheetFromTheChart(const char* name, QWidget* parent)
{
    shell::SG().DischargeSheetFromChart = true;
    QWidget* window = ui::CreateWindow(QString::fromLatin1(name), parent);
    if (auto* sheet = qobject_cast<discharge::frmDCRInstructionMedicationSheetNew*>(window)) {
        const bool live = QLatin1String(name) == QLatin1String("frmDCRInstructionMedicationSheetNew");
        chart::ChartHandOver handOver;
        handOver.header.idNum = live ? QStringLiteral("240002B") : QStringLiteral("2400203");
        handOver.header.hospNum = live ? QStringLiteral("10002") : QStringLiteral("10108");
        sheet->TakeChartHandOver(handOver);
    }
    return window;
}

// Ctrl+Tab to the next page of the tab strip the keys are in; Ctrl+Shift+Tab to the one before.
void TurnPage(bool back = false)
{
    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
}

// Result Entry sent home with its findings as `typed`: the findings on the second page, Save from
// the first.
void SendHomeWithFindings(QWidget& window, const char* typed)
{
    ChooseByKeys(window, "optERClass_8");
    TurnPage();
    EmptyByKeys(window, "txtFindings");
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
    TurnPage(true);
    PressCommand(window, "Save");
}

// The access codes typed in the two boxes, then Save.
void SetAccessCodes(QWidget& window, const char* code, const char* confirm)
{
    TypeInto(window, "txtAccessCode", QString::fromLatin1(code));
    TypeInto(window, "txtConfirm", QString::fromLatin1(confirm));
    PressCommand(window, "Save");
}

QWidget* AccessCodeOfReyes(QWidget* parent)
{
    return new foundation::frmSetAccessCode(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"), parent);
}

// The other refusals of the discharge, operating-room, report and settings windows.
const std::vector<RefusalCase> kBackRefusals{
    // The sheets as the chart's command opens them. The sheet saved as a draft with its special
    // instructions emptied, from the medicines' page.
    {"frmDCRInstructionMedicationSheetNew",
     [](QWidget& window, ScriptedMsgBox&) {
         EmptyByKeys(window, "txtDCRInstructions");
         TurnPage();
         PressCommand(window, "Save as Draft");
     },
     "Please enter discharge instructions.",
     "txtDCRInstructions",
     nullptr,
     [](QWidget* parent) { return SheetFromTheChart("frmDCRInstructionMedicationSheetNew", parent); }},
    {"frmDCRInstructionMedicationSheet",
     [](QWidget& window, ScriptedMsgBox&) {
         EmptyByKeys(window, "txtDCRInstructions");
         PressCommand(window, "Save as Draft");
     },
     "Please enter discharge instructions and discharge medications.",
     "txtDCRInstructions",
     nullptr,
     [](QWidget* parent) { return SheetFromTheChart("frmDCRInstructionMedicationSheet", parent); }},
    {"frmDCRInstructionMedicationSheet",
     [](QWidget& window, ScriptedMsgBox&) {
         TypeInto(window, "txtDCRInstructions", QString::fromLatin1("REST AT HOME."));
         EmptyByKeys(window, "txtDCRMedications");
         PressCommand(window, "Save as Draft");
     },
     "Please enter discharge instructions and discharge medications.",
     "txtDCRMedications",
     nullptr,
     [](QWidget* parent) { return SheetFromTheChart("frmDCRInstructionMedicationSheet", parent); }},
    // The site's medication sheet, its last page reached by Ctrl+Shift+Tab from the first.
    {"frmDCRInstructionMedicationSheetZIN",
     [](QWidget& window, ScriptedMsgBox&) {
         TurnPage(true);
         EmptyByKeys(window, "txtDCRMedications");
         PressCommand(window, "Save");
     },
     "Please enter medications.",
     "txtDCRMedications",
     nullptr,
     [](QWidget* parent) { return SheetFromTheChart("frmDCRInstructionMedicationSheetZIN", parent); }},
    {"frmDCRInstructionMedicationSheetNew", {}, "Please select patient first.", nullptr,
     "the visit is the one chosen in the patient list, no box of the sheet"},
    {"frmDCRInstructionMedicationSheetNew", {}, "is not on file. Nothing was saved.", nullptr,
     "the visit is the one chosen in the patient list, no box of the sheet"},
    // The case-rate order's checks the demo's settings leave off; the send checks' own table
    // provokes each and finds the keys on the list or the box it names.
    {"frmHBPSCaseRate", {}, "is an invalid ICD. Please double-check the code.", nullptr,
     "the demo codes no final diagnosis on the order"},
    {"frmHBPSCaseRate", {}, "Patient's final diagnosis must be entered before sending discharge order.", nullptr,
     "the demo requires no final diagnosis before the send"},
    {"frmHBPSCaseRate", {}, "Please tag PHIC First Case Rate.", nullptr, "the demo requires no case rate tag"},
    {"frmHBPSCaseRate", {}, "must not be less than", nullptr, "the demo requires no professional fees before the send"},
    {"frmHBPSCaseRate", {}, "Please provide professional fees for all doctors.", nullptr,
     "the demo's hospital is not the one site that asks for them"},
    {"frmHBPSCaseRate", {}, "You can't send discharge order at this time.", nullptr,
     "names no field: the pending requests are the chart's"},
    {"frmHBPSCaseRate", {}, "Please complete discharge instructions for the patient before sending discharge order.",
     nullptr, "the instructions are the discharge sheet's, another window"},
    // Result Entry: the referred class chosen, Save from the second page.
    {"frmUpdateERRecord",
     [](QWidget& window, ScriptedMsgBox&) {
         ChooseByKeys(window, "optERClass_7");
         TurnPage();
         PressCommand(window, "Save");
     },
     "Please indicate reason of referral.",
     "txtReasonofReferral"},
    {"frmUpdateERRecord",
     [](QWidget& window, ScriptedMsgBox&) {
         ChooseByKeys(window, "optERClass_7");
         TypeInto(window, "txtReasonofReferral", QString::fromLatin1("NO ICU BED"));
         TurnPage();
         PressCommand(window, "Save");
     },
     "Please indicate where the patient was referred to.",
     "txtReferredTo"},
    {"frmUpdateERRecord",
     [](QWidget& window, ScriptedMsgBox&) { SendHomeWithFindings(window, ""); },
     "Please provide diagnosis/findings for the patient.",
     "txtFindings"},
    {"frmUpdateERRecord",
     [](QWidget& window, ScriptedMsgBox&) { SendHomeWithFindings(window, "AB"); },
     "Description of Diagnosis/findings is too short.",
     "txtFindings"},
    // The complaints and their codes emptied (Backspace clears a code), Save from the first page.
    {"frmUpdateERRecord",
     [](QWidget& window, ScriptedMsgBox&) {
         ChooseByKeys(window, "optERClass_8");
         TurnPage();
         EmptyByKeys(window, "txtChiefComplaints");
         for (const char* code : {"txtChiefID_0", "txtChiefID_1", "txtChiefID_2"}) {
             auto* box = window.findChild<QWidget*>(QString::fromLatin1(code));
             ASSERT_NE(box, nullptr) << code;
             ASSERT_TRUE(TabTo(box)) << code;
             QTest::keyClick(box, Qt::Key_Backspace);
         }
         TurnPage(true);
         PressCommand(window, "Save");
     },
     "Please provide chief complaints of the patient.",
     "txtChiefComplaints"},
    // A code the ICD file does not hold, typed and left by Tab.
    {"frmUpdateERRecord",
     [](QWidget& window, ScriptedMsgBox&) {
         ChooseByKeys(window, "optERClass_8");
         TurnPage();
         TypeInto(window, "txtICDCode_0", QString::fromLatin1("Q99.99"));
         TurnPage(true);
         PressCommand(window, "Save");
     },
     "Q99.99 is an invalid ICD. Please double-check the code.",
     "txtICDCode_0"},
    // The discharge date emptied: the box refuses it as Tab leaves it.
    {"frmUpdateERRecord",
     [](QWidget& window, ScriptedMsgBox&) {
         EmptyByKeys(window, "mskDcrDate");
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
     },
     "Invalid discharge date.",
     "mskDcrDate"},
    {"frmUpdateERRecord", {}, "Please indicate Patient Category.", nullptr,
     "every demo visit has its category, and no key takes a chosen option back"},
    {"frmUpdateERRecord", {}, "Please provide discharge date.", nullptr,
     "the date box refuses an empty date as the keys leave it, before any save"},
    {"frmUpdateERRecord", {}, "Please provide condition on discharge.", nullptr,
     "the demo shows no condition on discharge"},
    {"frmUpdateERRecord", {}, "Please provide infection control for patient.", nullptr,
     "the demo requires no infection control"},
    {"frmUpdateERRecord", {}, "Please select type of death.", nullptr, "the demo shows no death page"},
    {"frmUpdateERRecord", {}, "If patient is for admission, please tag it as 'For Admission'.", nullptr,
     "the demo asks no question about admission"},
    {"frmUpdateERRecord", {}, "Can't save incomplete data. Please select patient.", nullptr,
     "names no field: the patient is the list's"},
    // The discharge of an admitted patient.
    {"frmDischargeMenu", {}, "Invalid discharge date.", nullptr,
     "the date box takes no date before the admission or after today"},
    {"frmDischargeMenu", {}, "You are not allowed to discharge this patient.", nullptr,
     "names no field: the order is the billing's"},
    // The first doctor by his code and Enter, the second's code "0" and Enter: her name is asked for.
    {"frmCSFDoctors",
     [](QWidget& window, ScriptedMsgBox&) {
         TypeInto(window, "txtRequestingDoctorCode_0", QString::fromLatin1("D0101"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         TypeEnter(QStringLiteral("0"));
     },
     "Please provide the name of the requesting doctor.",
     "txtRequestingDoctor_1"},
    // The description picked from the list by Enter, then emptied.
    {"frmSpecificDiagnosis",
     [](QWidget& window, ScriptedMsgBox&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         EmptyByKeys(window, "txtFinal");
         PressCommand(window, "OK");
     },
     "Please provide description of final diagnosis.",
     "txtFinal",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new discharge::frmSpecificDiagnosis(parent); }},
    // The operation record's checks after its first: the fullest patient's procedure is none of
    // the OR's list, and only that list fills it; the record's own test walks each in its order.
    {"frmChart", {}, "Can't save blank PHIC Code and RVS. Please enter RVS.", nullptr,
     "comes after the procedure's check, which the fullest patient's procedure fails"},
    {"frmChart", {}, "Please provide the surgeons.", nullptr,
     "comes after the procedure's check, which the fullest patient's procedure fails"},
    {"frmChart", {}, "Please provide the anesthesiologists.", nullptr,
     "comes after the procedure's check, which the fullest patient's procedure fails"},
    {"frmChart", {}, "Please provide anesthesia type.", nullptr,
     "comes after the procedure's check, which the fullest patient's procedure fails"},
    {"frmChart", {}, "Please provide circulating nurses.", nullptr,
     "comes after the procedure's check, which the fullest patient's procedure fails"},
    {"frmChart", {}, "Please provide scrub nurses.", nullptr,
     "comes after the procedure's check, which the fullest patient's procedure fails"},
    {"frmChart", {}, "Please provide OR room.", nullptr,
     "comes after the procedure's check, which the fullest patient's procedure fails"},
    {"frmChart", {}, "must not be the same or earlier than", nullptr,
     "comes after the procedure's check, which the fullest patient's procedure fails"},
    {"frmChart", {}, "Please select category of procedure.", nullptr, "the demo requires no category"},
    {"frmScheduler", {}, "Please enter surgeon.", nullptr,
     "comes after the procedure, which only the OR's code list fills"},
    {"frmScheduler", {}, "You have entered an invalid Starting Time for the operation.", nullptr,
     "comes after the procedure, which only the OR's code list fills"},
    {"frmProperties",
     [](QWidget& window, ScriptedMsgBox&) {
         TypeInto(window, "txtPower", QString::fromLatin1("100"));
         EmptyByKeys(window, "cboBeep");
         PressCommand(window, "OK");
     },
     "Please select Beeper Level.",
     "cboBeep",
     nullptr,
     [](QWidget* parent) -> QWidget* { return new foundation::frmProperties(parent); }},
    // The access code's own rules, told by the employee file.
    {"frmSetAccessCode",
     [](QWidget& window, ScriptedMsgBox&) { SetAccessCodes(window, "", ""); },
     "Please enter the access code.",
     "txtAccessCode",
     nullptr,
     AccessCodeOfReyes},
    {"frmSetAccessCode",
     [](QWidget& window, ScriptedMsgBox&) { SetAccessCodes(window, "4321", "4321"); },
     "The access code must have 6 to 30 characters.",
     "txtAccessCode",
     nullptr,
     AccessCodeOfReyes},
};

// The sign-in a cancellation asks for, as its commands make it.
QWidget* CancellationSignIn(QWidget* parent)
{
    auto* signIn = new foundation::frmTransaction_UserValidation(parent);
    signIn->SetPostOrCancel(1);
    return signIn;
}

// "Other Request Details" for an exam of the department `dept`, as the request of one makes it.
QWidget* RequestDetails(QWidget* parent, const char* dept)
{
    auto* details = new chart::frmRemarks(nullptr, parent);
    details->DeptID = QString::fromLatin1(dept);
    details->Prepare();
    return details;
}

// The first of the dialyzers the window lists: Enter in the dialyzer's box, the arrow down onto the
// list's first line, Enter; the keys go on to a field.
void FirstDialyzer(QWidget& window)
{
    auto* dialyzer = window.findChild<QWidget*>(QStringLiteral("txtDialyzer_0"));
    ASSERT_NE(dialyzer, nullptr);
    ASSERT_TRUE(TabTo(dialyzer)) << "Tab never reaches the dialyzer";
    QTest::keyClick(dialyzer, Qt::Key_Return);
    auto* list = window.findChild<ui::FlexGrid*>(QStringLiteral("mshflexDialyzer"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TabTo(list)) << "Tab never reaches the dialyzers";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // The pick hands the keys on to a field, not to a command the next Enter would press.
    ASSERT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget()))
        << "the dialyzer's pick left the keys on " << QApplication::focusWidget()->objectName().toStdString();
}

// The entries of a hemodialysis notification after its transaction type, in the order its send
// checks them: each refusal's row fills those before it by the keys and sends.
struct HemoEntry
{
    const char* message;
    const char* field;
    std::function<void(QWidget&)> fill;
};

const std::vector<HemoEntry> kHemoEntries{
    {"Please enter Duration.", "cboDuration", [](QWidget& w) { ChooseFirst(w, "cboDuration"); }},
    {"Please enter Type of Access.", "cboAccessType", [](QWidget& w) { ChooseFirst(w, "cboAccessType"); }},
    {"Please enter Diagnosis.", "txtDiagnosis", [](QWidget& w) { TypeInto(w, "txtDiagnosis", QStringLiteral("CKD")); }},
    {"Please enter Dialyzate.", "cboDialyzate", [](QWidget& w) { ChooseFirst(w, "cboDialyzate"); }},
    {"Please enter Protamine Sulfate.", "txtPS", [](QWidget& w) { TypeInto(w, "txtPS", QStringLiteral("10")); }},
    {"Please enter Blood Flow Rate/BFR.", "cboBFR", [](QWidget& w) { ChooseFirst(w, "cboBFR"); }},
    {"Please enter Dialysis Flow Rate/DFR.", "cboDFR", [](QWidget& w) { ChooseFirst(w, "cboDFR"); }},
    {"Please enter Priority Level.", "optLevel_0", [](QWidget& w) { ChooseFirst(w, "Picture4"); }},
    {"Please enter Type of Treatment.", "optTreatment_0", [](QWidget& w) { ChooseFirst(w, "Picture3"); }},
    {"Please choose Dialyzer.", "txtDialyzer_0", FirstDialyzer},
    {"Please enter Heparin.", "cboHeparin", [](QWidget& w) { ChooseFirst(w, "cboHeparin"); }},
};

// The refusals of a hemodialysis notification after its first: the entries before each filled, the
// one it names emptied (the diagnosis comes filled from the admission).
std::vector<RefusalCase> HemoRefusals()
{
    std::vector<RefusalCase> rows;
    for (size_t i = 0; i < kHemoEntries.size(); ++i) {
        rows.push_back({"frmNotificationforHemodialysis",
                        [i](QWidget& window, ScriptedMsgBox&) {
                            ChooseFirst(window, "Picture1");
                            for (size_t before = 0; before < i; ++before)
                                kHemoEntries[before].fill(window);
                            if (qobject_cast<QLineEdit*>(window.findChild<QWidget*>(
                                    QString::fromLatin1(kHemoEntries[i].field))))
                                EmptyByKeys(window, kHemoEntries[i].field);
                            PressCommand(window, "Send Notification to Hemo");
                        },
                        kHemoEntries[i].message,
                        kHemoEntries[i].field});
    }
    return rows;
}

// The schedule of an operation on the chart's page for it, the procedure and the surgeon each
// typed and taken by its button as `upTo` asks, then Save.
void SaveSchedule(QWidget& chart, int upTo)
{
    ChartPage(chart, QStringLiteral("Schedule Operation"));
    if (upTo >= 1) {
        TypeInto(chart, "txtOperation_1", QStringLiteral("OR02"));
        PressCommand(chart, "cmdProcedure");
    }
    if (upTo >= 2) {
        TypeInto(chart, "txtSurgeon_1", QStringLiteral("D0101"));
        PressCommand(chart, "Command1");
    }
    PressCommand(chart, "cmdSaveSchedule_0");
}

// The readings typed into the chart's vital signs from box to box, each left with Enter, which
// checks it, but the one at `tabbed` left by Tab, which checks nothing; on the page raised from the
// nurses' notes by its access key.
void TypeReadings(std::initializer_list<const char*> typed, std::size_t tabbed = std::size_t(-1))
{
    AltKey(Qt::Key_N);
    AltKey(Qt::Key_L);
    std::size_t at = 0;
    for (const char* value : typed) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(value));
        QTest::keyClick(QApplication::focusWidget(), at++ == tabbed ? Qt::Key_Tab : Qt::Key_Return);
    }
}

// The readings typed, the box `emptied` emptied again, Save by Tab.
void SaveReadingsWithout(QWidget& chart, const char* emptied)
{
    TypeReadings({"120", "80", "36.5", "20", "88", "98"});
    EmptyByKeys(chart, emptied);
    PressCommand(chart, "cmdSaveVitalSign");
}

// The refusals of the front desk, the charge windows, the pharmacy and the chart's windows, beyond
// the first of each above; a window of the chart ("frmFinal") is provoked on the chart itself.
const std::vector<RefusalCase> kFrontRefusals = [] {
    std::vector<RefusalCase> rows{
        // The demo's administrator signs in; the reason, which this hospital asks for, is left empty.
        {"frmTransaction_UserValidation",
         [](QWidget& window, ScriptedMsgBox&) {
             TypeInto(window, "txtUserID", QStringLiteral("ADMIN1"));
             TypeInto(window, "txtAccessCode", QStringLiteral("first-Admin#1"));
             PressCommand(window, "OK");
         },
         "Please provide reason or remarks.",
         "txtRemarks",
         nullptr,
         CancellationSignIn},
        {"frmTransaction_UserValidation", {}, "Unauthorized user for this department", nullptr,
         "the sign-in closes on it: its command asks again or gives up"},
        // This hospital asks a reason for a radiology exam and its date and time.
        {"frmRemarks",
         [](QWidget& window, ScriptedMsgBox&) { PressCommand(window, "Continue"); },
         "Please enter reason of procedure.",
         "txtReason",
         nullptr,
         [](QWidget* parent) { return RequestDetails(parent, "XR"); }},
        {"frmRemarks",
         [](QWidget& window, ScriptedMsgBox&) {
             TypeInto(window, "txtReason", QStringLiteral("FALL"));
             ShiftDateBack(window, "dtpDateSched");
             PressCommand(window, "Continue");
         },
         "Invalid date or time. Must not be earlier than the current date or time.",
         "dtpDateSched",
         nullptr,
         [](QWidget* parent) { return RequestDetails(parent, "XR"); }},
        {"frmRemarks", {}, "Please select specimen.", nullptr,
         "opens the specimen list itself, which takes the keys"},
        // The missing information the chart's header asks for, by its button beside the diet.
        {"frmCheckData",
         [](QWidget& window, ScriptedMsgBox&) {
             EmptyByKeys(window, "txtDiet_0");
             PressCommand(window, "Save");
         },
         "Can't save a blank diet.",
         "txtDiet_0",
         nullptr,
         {},
         [](QWidget& chart) { PressCommand(chart, "cmdMissingInfo"); }},
        // The chart's operation schedule, which this hospital shows.
        {"frmFinal",
         [](QWidget& chart, ScriptedMsgBox&) { SaveSchedule(chart, 0); },
         "Please enter operation procedure.",
         "txtOperation_1"},
        {"frmFinal",
         [](QWidget& chart, ScriptedMsgBox&) { SaveSchedule(chart, 1); },
         "Please enter surgeon.",
         "txtSurgeon_1"},
        {"frmFinal",
         [](QWidget& chart, ScriptedMsgBox&) { SaveSchedule(chart, 2); },
         "You have entered an invalid Starting Time for the operation.",
         "cboStartTime"},
        {"frmFinal",
         [](QWidget& chart, ScriptedMsgBox&) { SaveReadingsWithout(chart, "txtTemperature"); },
         "Please enter body temperature.",
         "txtTemperature"},
        {"frmFinal",
         [](QWidget& chart, ScriptedMsgBox&) { SaveReadingsWithout(chart, "txtRespiratoryrate"); },
         "Please enter respiratory rate.",
         "txtRespiratoryrate"},
        // A pressure past the hospital's bounds (300 and, here, 40), its box left by Tab.
        {"frmFinal",
         [](QWidget& chart, ScriptedMsgBox&) {
             TypeReadings({"301", "80", "36.5", "20", "88", "98"}, 0);
             PressCommand(chart, "cmdSaveVitalSign");
         },
         "Please verify the Systolic. It must be equal or lesser than 300.",
         "txtBloodPressure_0"},
        {"frmFinal",
         [](QWidget& chart, ScriptedMsgBox&) {
             TypeReadings({"120", "30", "36.5", "20", "88", "98"}, 1);
             PressCommand(chart, "cmdSaveVitalSign");
         },
         "Please verify the Diastolic. It must be equal or greater than 40.",
         "txtBloodPressure_1"},
        {"frmHtWt",
         [](QWidget& window, ScriptedMsgBox&) {
             TypeInto(window, "txtHeight_0", QStringLiteral("60"));
             EmptyByKeys(window, "txtHeight_1");
             PressCommand(window, "Save");
         },
         "Please enter the height as a number of",
         "txtHeight_1"},
        {"frmHtWt",
         [](QWidget& window, ScriptedMsgBox&) {
             TypeInto(window, "txtHeight_0", QStringLiteral("60"));
             TypeInto(window, "txtHeight_1", QStringLiteral("0"));
             PressCommand(window, "Save");
         },
         "Height or Weight cannot be zero(0).",
         "txtHeight_1"},
        {"frmMarkupSettings",
         [](QWidget& window, ScriptedMsgBox& box) {
             PressCommand(window, "Add");
             TypeInto(window, "txtDesc", QStringLiteral("CASH"));
             EmptyByKeys(window, "txtMarkup");
             box.Answer(ui::vbYes); // "Are you sure you want to save this entry?"
             PressCommand(window, "Save");
         },
         "Please enter a mark up of 0 or more.",
         "txtMarkup"},
        {"frmRequestingDoctor",
         [](QWidget& window, ScriptedMsgBox&) {
             TypeInto(window, "txtRequestingDoctor_1", QStringLiteral("D9999"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         "Doctor code does not exist.",
         "txtRequestingDoctor_1",
         nullptr,
         RequestingDoctor},
        // "0" for a doctor with no code: the name is asked for, and OK without it refused.
        {"frmRequestingDoctor",
         [](QWidget& window, ScriptedMsgBox&) {
             TypeInto(window, "txtRequestingDoctor_1", QStringLiteral("0"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             PressCommand(window, "OK");
         },
         "Please provide the name of the requesting doctor.",
         "txtRequestingDoctor_0",
         nullptr,
         RequestingDoctor},
        {"frmConfirmLOAandApprovalNo",
         [](QWidget& window, ScriptedMsgBox&) {
             EmptyByKeys(window, "txtLOANum");
             PressCommand(window, "OK");
         },
         "Please complete HMO LOA and Approval number.",
         "txtLOANum",
         nullptr,
         LoaAndApproval},
        // The inpatient whose level of care this shift is entered already: the same date and shift.
        {"frmLevelCare",
         [](QWidget& window, ScriptedMsgBox&) {
             ChooseFirst(window, "frmNewEntry");
             PressCommand(window, "Save");
         },
         "Level of care for this date and shift was previously entered.",
         "dtpTransdate",
         nullptr,
         [](QWidget* parent) -> QWidget* {
             auto* level = new chart::frmLevelCare(parent);
             level->SetID(QStringLiteral("2400123"));
             level->SetRoomID(QStringLiteral("301"));
             return level;
         }},
        {"frmPHEntry", {}, "or delete the line. It cannot be sent without its code and amount.", nullptr,
         "a line's description comes only with its code, from the pick"},
        {"frmAssessmentEntry",
         [](QWidget& window, ScriptedMsgBox& box) {
             TypeEnter(QStringLiteral("CRUZ, JUAN"));
             kSave(window, box);
         },
         "Can't save a blank charge! Please enter charges first.",
         "txtEntry"},
        // The fullest patient's charges, by the chart's "Post Charges".
        {"frmCharge",
         kSave,
         "Can't save a blank data. Please enter charges first.",
         "mshflexEntry",
         nullptr,
         {},
         [](QWidget& chart) { PressCommand(chart, "cmdNextPatient_5"); }},
    };
    for (RefusalCase& hemo : HemoRefusals())
        rows.push_back(std::move(hemo));
    return rows;
}();

// The chart's own refusals, on the chart Enter opens from the list.
const std::vector<RefusalCase> kChartRefusals{
    // The readings typed from box to box, the systolic emptied again, Save by Tab.
    {"frmFinal",
     [](QWidget& window, ScriptedMsgBox&) { SaveReadingsWithout(window, "txtBloodPressure_0"); },
     "Please enter blood pressure.",
     "txtBloodPressure_0"},
};

// The lines of the pharmacy and supply requests, of the charges and of a return, as the nurse types
// them, on a hospital that tests a line against the stock on hand and gives a medicine no dosage of
// its own.
const std::vector<RefusalCase> kRequestRefusals{
    // Paracetamol picked by name, then Save/Print by its key while the dosage's cell is being
    // typed: the keys stay in that cell's box.
    {.window = "frmPHEntry",
     .provoke = [](QWidget&, ScriptedMsgBox&) {
         TypeEnter(QStringLiteral("PARA"));
         AltKey(Qt::Key_P);
     },
     .message = "Please provide dosage for PARACETAMOL",
     .field = "txtEntry",
     .picks = {"M001"},
     .column = "Dosage"},
    // The same, Save/Print reached by Tab.
    {.window = "frmPHEntry",
     .provoke = [](QWidget& window, ScriptedMsgBox& box) {
         TypeEnter(QStringLiteral("PARA"));
         kSavePrint(window, box);
     },
     .message = "Please provide dosage for PARACETAMOL",
     .field = "txtEntry",
     .picks = {"M001"},
     .column = "Dosage"},
    // Surgical gloves picked by name and more of them than the stock holds: refused, the quantity
    // emptied; Save/Print then names the quantity.
    {.window = "frmCSREntry",
     .provoke = [](QWidget& window, ScriptedMsgBox& box) {
         TypeEnter(QStringLiteral("SURG"));
         TypeEnter(QStringLiteral("999"));
         kSavePrint(window, box);
     },
     .message = "Please enter quantity to request for SURGICAL GLOVES",
     .field = "mshflexEntry",
     .picks = {"S002"},
     .column = "Quantity"},
    // Surgical gloves charged from the chart's Post Charges, more of them than the stock holds:
    // refused, the quantity emptied; Save then names the quantity.
    {.window = "frmCharge",
     .provoke = [](QWidget& window, ScriptedMsgBox& box) {
         for (const char* typed : {"CS", "SURG", "999"})
             TypeEnter(QString::fromLatin1(typed));
         kSave(window, box);
     },
     .message = "Please enter quantity to request for SURGICAL GLOVES",
     .field = "mshflexEntry",
     .fromTheChart = [](QWidget& chart) { PressCommand(chart, "cmdNextPatient_5"); },
     .picks = {"S002"},
     .column = "Quantity"},
    {"frmAssessmentClinical", {}, "Please enter quantity to request for", nullptr,
     "takes no pharmacy or supply line, the only ones with stock: a typed quantity is refused in its cell"},
    // Post Returned Medicines from the chart's pharmacy menu, the visit issued two medicines: the
    // first picked from the list Enter opens in the empty code, one returned; the second picked;
    // Post by its key with nothing returned of it, and Yes to enter it now.
    {.window = "frmReturn",
     .provoke = [](QWidget&, ScriptedMsgBox& box) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         TypeEnter(QStringLiteral("1"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         box.Answer(ui::vbYes);
         AltKey(Qt::Key_P);
     },
     .message = "Row 2 can't be saved. Please enter the quantity to be returned.",
     .field = "flexMSEntry",
     .fromTheChart = [](QWidget&) { AltKey(Qt::Key_P); },
     .picks = {"M003", "M002"},
     .via = "frmPharmacyRequest",
     .viaCommand = "Post Returned Medicines",
     .column = "Qty. Returned"},
};

// A new patient started at the registration as the nurse starts one: a last, first and middle name
// no patient has, each with Enter, then Male by the space bar, which puts the keys on the birth
// date.
void NewPatient()
{
    for (const char* name : {"MADRIGAL", "ROSA", "LUNA"})
        TypeEnter(QString::fromLatin1(name));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

// A new patient started, then the registration's consultation page raised by Ctrl+Tab.
void ConsultationPage(QWidget& window)
{
    NewPatient();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabRegistration"));
    ASSERT_NE(tabs, nullptr);
    TurnPage();
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Consultation Information"));
}

// The box named `name` reached by Tab, `typed` typed over what it held, and left by `key`.
void TypeAndLeave(QWidget& window, const char* name, const char* typed, Qt::Key key = Qt::Key_Return)
{
    TypeInto(window, name, QString::fromLatin1(typed));
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The refusals of what the nurse types, given as a box is left by Enter or Tab, not at a save: the
// keys go back to the box refused (or the one the refusal names), in sight.
const std::vector<RefusalCase> kTypedRefusals{
    // A new patient's dependents: Add with no name, on the page that holds it.
    {"frmRegister",
     [](QWidget& window, ScriptedMsgBox&) {
         NewPatient();
         auto* add = window.findChild<QWidget*>(QStringLiteral("cmdAddDependents"));
         ASSERT_NE(add, nullptr);
         for (int page = 0; page < 6 && !add->isVisible(); ++page)
             TurnPage();
         PressCommand(window, "cmdAddDependents");
     },
     "Please provide dependent's name.",
     "txtDependent"},
    // The readings on the fullest patient's chart, opened by Enter from the list.
    {"frmFinal",
     [](QWidget&, ScriptedMsgBox&) { TypeReadings({"400"}); },
     "Please validate systolic.",
     "txtBloodPressure_0"},
    {"frmFinal",
     [](QWidget&, ScriptedMsgBox&) { TypeReadings({"120", "400"}); },
     "Please validate diastolic.",
     "txtBloodPressure_0"},
    {"frmFinal",
     [](QWidget&, ScriptedMsgBox&) { TypeReadings({"80", "120"}); },
     "Please verify blood pressure. Systolic must always be higher than diastolic.",
     "txtBloodPressure_0"},
    {"frmFinal",
     [](QWidget&, ScriptedMsgBox&) { TypeReadings({"120", "80", "36.5", "20", "88", "10"}); },
     "Please enter valid Oxygen Saturation Value Range 0 - 100.",
     "txtO2Sat"},
    // A physical therapy's details: the physiatrist's code typed, not looked up.
    {"frmRemarks",
     [](QWidget& window, ScriptedMsgBox&) { TypeAndLeave(window, "txtPhysiatrist", "D9999"); },
     "Doctor code does not exist.",
     "txtPhysiatrist",
     nullptr,
     [](QWidget* parent) { return RequestDetails(parent, "PT"); }},
    {"frmRequestingDoctor", {}, "Doctor code does not exist.", nullptr,
     "refuses, as it opens, an attending doctor not on file; every demo visit's doctor is on file"},
    {"frmRegister",
     [](QWidget& window, ScriptedMsgBox&) {
         NewPatient();
         TypeAndLeave(window, "mskBirthDate", "02302000");
     },
     "You have entered an invalid birthdate.",
     "mskBirthDate"},
    {"frmRegister",
     [](QWidget& window, ScriptedMsgBox&) {
         ConsultationPage(window);
         TypeAndLeave(window, "txtBP_0", "80");
         TypeEnter(QStringLiteral("120"));
     },
     "Please verify blood pressure. Systolic must always be higher than diastolic.",
     "txtBP_0"},
    // The demo's company C004 is an employees' medicine fund.
    {"frmRegister",
     [](QWidget& window, ScriptedMsgBox&) {
         ConsultationPage(window);
         ChooseByKeys(window, "optAccountType_0");
         TypeAndLeave(window, "txtAccount", "C004");
     },
     "Records indicate that this account is under EMPLOYEE'S MEDICINE.",
     "txtAccount"},
    // A type of admission no list holds, left by Tab.
    {"frmRegister",
     [](QWidget& window, ScriptedMsgBox&) {
         ConsultationPage(window);
         TypeAndLeave(window, "txtAdmissionType_0", "ZZ", Qt::Key_Tab);
     },
     "Invalid code.",
     "txtAdmissionType_0"},
    // A year of birth still to come, left by Tab.
    {"frmMasterSearch",
     [](QWidget& window, ScriptedMsgBox&) { TypeAndLeave(window, "txtBirthYear", "2999", Qt::Key_Tab); },
     "Invalid year of birth.",
     "txtBirthYear"},
    // A return's line as it is typed, from the chart's pharmacy menu: the nebule picked again on a
    // second line; more than was issued.
    {.window = "frmReturn",
     .provoke = [](QWidget&, ScriptedMsgBox&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         TypeEnter(QStringLiteral("1"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
     },
     .message = "Drug code is already in line 1.",
     .field = "txtEntry",
     .fromTheChart = [](QWidget&) { AltKey(Qt::Key_P); },
     .picks = {"M003", "M003"},
     .via = "frmPharmacyRequest",
     .viaCommand = "Post Returned Medicines",
     .column = "Code"},
    {"frmReturn", {}, "Please enter the quantity returned as a number", nullptr,
     "the quantity's box takes digits alone, typed or pasted"},
    {.window = "frmReturn",
     .provoke = [](QWidget&, ScriptedMsgBox&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         TypeEnter(QStringLiteral("9"));
     },
     .message = "Quantity returned is greater than quantity issued.",
     .field = "txtEntry",
     .fromTheChart = [](QWidget&) { AltKey(Qt::Key_P); },
     .picks = {"M003"},
     .via = "frmPharmacyRequest",
     .viaCommand = "Post Returned Medicines",
     .column = "Qty. Returned"},
};

void WalkEveryWindow::ProvokeAndCheck(QWidget& window, const RefusalCase& refusal, QStringList& wrong)
{
    const QString name = QString::fromLatin1(refusal.window);
    (void)awaited::TakesTheFront(*window.window());
    box.Clear();
    refusal.provoke(window, box);
    QApplication::processEvents();
    const QString message = QString::fromLatin1(refusal.message);
    const QStringList texts = box.Texts();
    const bool shown =
        std::any_of(texts.cbegin(), texts.cend(), [&message](const QString& text) { return text.contains(message); });
    auto* field = window.findChild<QWidget*>(QString::fromLatin1(refusal.field));
    QWidget* at = QApplication::focusWidget();
    const bool onIt = field && at && (at == field || field->isAncestorOf(at));
    const bool inSight = onIt && at->isVisible() && !at->visibleRegion().isEmpty();
    QString column;
    if (refusal.column) {
        auto* grid = qobject_cast<ui::FlexGrid*>(field);
        for (ui::FlexGrid* typed : window.findChildren<ui::FlexGrid*>())
            if (!grid && typed->isVisible())
                grid = typed;
        column = grid ? grid->TextMatrix(0, grid->Col()).trimmed() : QStringLiteral("no grid");
    }
    if (!shown)
        wrong << name + QStringLiteral(": no \"") + message + QStringLiteral("\" but ") + texts.join(u'|');
    else if (refusal.column && column != QLatin1String(refusal.column))
        wrong << name + QStringLiteral(": \"") + message + QStringLiteral("\" left the keys in the column ") + column +
                     QStringLiteral(", not ") + QString::fromLatin1(refusal.column);
    else if (!onIt || !inSight)
        wrong << name + QStringLiteral(": \"") + message + QStringLiteral("\" left the keys on ") +
                     QString::fromStdString(FocusName()) + (onIt ? QStringLiteral(" out of sight") : QString()) +
                     QStringLiteral(", not on ") + QString::fromLatin1(refusal.field);
    box.Clear();
}

void WalkEveryWindow::ProvokeEach(shell::mdiERMenu& main,
                                  ui::FlexGrid& list,
                                  int row,
                                  const std::vector<RefusalCase>& refusals,
                                  QStringList& wrong)
{
    for (const RefusalCase& refusal : refusals) {
        const QString name = QString::fromLatin1(refusal.window);
        SCOPED_TRACE(name.toStdString() + ": " + refusal.message);
        if (!refusal.provoke) {
            EXPECT_TRUE(refusal.why && !refusal.field) << "a refusal left unprovoked says why";
            continue;
        }
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        bool provoked = false;
        std::size_t picked = 0;
        // The window provoked; a sign-in its command asks for on the way accepts the demo's nurse,
        // a dialog the keys open over the window is wrong, any other is closed by its keys.
        const auto walk = [&](QWidget& window) {
            const bool named = window.objectName().compare(name, Qt::CaseInsensitive) == 0;
            if (!named && qobject_cast<foundation::frmTransaction_UserValidation*>(&window)) {
                (void)SignedInOrInFront(static_cast<QDialog*>(&window));
                static_cast<QDialog&>(window).accept();
                return;
            }
            if (!provoked && refusal.via && window.objectName() == QLatin1String(refusal.via)) {
                (void)awaited::TakesTheFront(window);
                PressCommand(window, refusal.viaCommand);
                CloseByKeys(window);
                return;
            }
            if (provoked && picked < refusal.picks.size() && qobject_cast<suite::frmCodeSearch*>(&window)) {
                PickByKeys(window, QString::fromLatin1(refusal.picks[picked++]));
                return;
            }
            if (provoked) {
                wrong << name + QStringLiteral(": the keys opened ") + window.objectName();
            } else if (named) {
                provoked = true;
                ProvokeAndCheck(window, refusal, wrong);
            }
            CloseByKeys(window);
        };
        if (name == u"frmFinal" || refusal.fromTheChart) {
            QPointer<chart::frmFinal> chart = ChartByKeys(main, QStringLiteral("240002B"));
            ASSERT_TRUE(chart);
            if (refusal.fromTheChart) {
                m_walk = walk;
                ui::SetModalHook([this](QDialog* d) { return Answer(d); });
                refusal.fromTheChart(*chart);
                // A window the chart shows without waiting for it is walked where it stands.
                for (QWidget* shown : QApplication::topLevelWidgets() + main.findChildren<QWidget*>(name))
                    if (!provoked && shown->objectName() == name && shown->isVisible())
                        walk(*shown);
                ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
            } else {
                provoked = true;
                ProvokeAndCheck(*chart, refusal, wrong);
            }
            delete chart.data();
            if (!QApplication::activeWindow())
                GiveFrontBack(main);
            list.SetRow(row);
            list.setFocus();
        } else {
            OpenWalkClose(main, list, row, name, walk, refusal.create);
        }
        if (!provoked)
            wrong << name + QStringLiteral(": the window did not open for the fullest patient");
        box.Clear();
    }
}

void WalkEveryWindow::ExpectEachInItsField(std::initializer_list<const std::vector<RefusalCase>*> tables)
{
    shell::mdiERMenu main;
    ui::FlexGrid* list = ListOnTheFullestPatient(main);
    ASSERT_NE(list, nullptr);
    const int row = list->Row();
    QStringList wrong;
    for (const std::vector<RefusalCase>* refusals : tables)
        ProvokeEach(main, *list, row, *refusals, wrong);
    EXPECT_EQ(wrong, QStringList()) << wrong.join(u'\n').toStdString();
    main.close();
}

// Every refusal of every window's save, provoked by keys on the fullest patient: its message shows
// and the keys are on the field it names, that field in sight (its page up, scrolled to).
TEST_F(WalkEveryWindow, EveryRefusalPutsTheKeysOnTheFieldItNamesInSight)
{
    ExpectEachInItsField({&kRefusals, &kChartRefusals});
}

// The other refusals of the discharge, operating-room, report and settings windows, as above.
TEST_F(WalkEveryWindow, EveryOtherRefusalOfTheDischargeAndOperatingRoomWindowsPutsTheKeysOnItsField)
{
    ExpectEachInItsField({&kBackRefusals});
}

// The same for the refusals of the front desk, the charge windows, the pharmacy and the chart's
// windows, on a hospital that also shows the operation schedule on the chart and asks a reason for
// a cancellation and for a radiology exam, and the date and time of an exam, and bounds a diastolic
// pressure at 40.
TEST_F(WalkEveryWindow, EveryRefusalOfTheFrontAndTheChartPutsTheKeysOnItsFieldInSight)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowSOP = 1, "
                           "IsAllowEntryOfReasonForCancellation = 1, blnRequireRadioReason = 1"));
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1' "
                           "WHERE Field IN ('ShowSchedExamReq', 'ERRequireRadioReason')"));
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '40' WHERE Field = 'DiastolicMin'"));
    ExpectEachInItsField({&kFrontRefusals});
}

// The refusals of the lines of a request, a charge and a return, as above, where the stock on hand
// is tested and a medicine picked comes with no dosage; the fullest patient was also issued a vial.
TEST_F(WalkEveryWindow, EveryRefusalOfARequestLinePutsTheKeysOnItsFieldInSight)
{
    db.Exec(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, PackageID, LocationID, RevenueID, "
        "TransType, Quantity, UnitPrice, Amount, TransDate, UserID) VALUES ('240002B', '10002', 'M002', 'C0995T', '', "
        "'20', 'PH', 'C', 1, 350, 350, datetime('now', 'localtime', '-90 minutes'), 'N1001')"));
    db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ERShowZeroOnHand = 1"));
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '' WHERE Field = 'DefaultDosage'"));
    ExpectEachInItsField({&kRequestRefusals});
}

// A look-up list opened from an empty box (or by the search button beside one): the window, the box
// Enter opens it from (or the button the space bar presses), the list that comes up (its dialog, or
// the window's own grid that takes the keys) and the box a pick fills.
struct EmptyBoxList
{
    const char* window;
    const char* from;
    const char* list;
    const char* filled;
    std::function<QWidget*(QWidget*)> create = {};
    std::function<void(QWidget&)> before = {}; // what the nurse types first for the box to be open
    const char* okAfterPick = nullptr; // the command a pick hands the keys to, where the box is all there is
    const char* nextField = nullptr;   // where the keys go on to when the list is left with nothing taken
};

const std::vector<EmptyBoxList> kEmptyBoxLists{
    // A new patient: a last name found nowhere, then the consultation's page.
    {"frmRegister",
     "txtAdmissionType_0",
     "frmSearcher",
     "txtAdmissionType_0",
     {},
     [](QWidget&) { TypeEnter(QStringLiteral("ZAMORA")); },
     nullptr,
     "txtDoctor_0"}, // past the type's description, whose Enter opens the same list
    {"frmChart", "txtSNurse_0", "frmStaff", "txtSNurse_0"},
    {"frmChart", "txtAnesth_0", "frmCodeSearch", "txtAnesth_0"},
    // The prompt's one box: a doctor picked, as one typed, puts the keys on its OK.
    {"frmRequestingDoctor",
     "txtRequestingDoctor_1",
     "frmCodeSearch",
     "txtRequestingDoctor_1",
     RequestingDoctor,
     {},
     "cmdOk"},
    {"frmUserRights",
     "txtEmployeeID",
     "grdUsers",
     "txtEmployeeID",
     [](QWidget* parent) -> QWidget* { return new foundation::frmUserRights(parent); }},
    {"frmTransaction_UserValidation", "cmdSearchRemarks", "frmCMRemarks", "txtRemarks", CancellationSignIn},
    {"frmNotificationforHemodialysis", "txtDialyzer_0", "mshflexDialyzer", "txtDialyzer_0"},
};

// What a box holds, whichever kind of box it is.
QString TextOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        return text->toPlainText();
    return QStringLiteral("?");
}

// Every look-up list opened from an empty box comes up with rows and none of them chosen, and Enter
// there takes nothing: the box stays empty. The arrow down onto its first row and Enter take that
// row. Either way the keys are left on a field, never on a command the next Enter would press. (A
// list opened from typed text offers its first row.)
TEST_F(WalkEveryWindow, AListOpenedFromAnEmptyBoxChoosesNoRowAndEnterTakesNothing)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowEntryOfReasonForCancellation = 1"));
    shell::mdiERMenu main;
    ui::FlexGrid* list = ListOnTheFullestPatient(main);
    ASSERT_NE(list, nullptr);
    QStringList wrong;
    for (const bool choose : {false, true}) {
        for (const EmptyBoxList& c : kEmptyBoxLists) {
            const QString name = QString::fromLatin1(c.window);
            const QString where =
                name + u'/' + QString::fromLatin1(c.from) + (choose ? QStringLiteral(", a row chosen") : QString());
            SCOPED_TRACE(where.toStdString());
            foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
            bool listed = false;
            // The list as it comes up: rows, none chosen; the arrow down onto the first where the
            // nurse chooses; Enter; closed by Esc if still open.
            const auto check = [&](QAbstractItemView& view) {
                listed = true;
                const auto* grid = qobject_cast<ui::FlexGrid*>(&view);
                const int rows = view.model() ? view.model()->rowCount() - (grid ? grid->FixedRows() : 0) : 0;
                if (rows < 1)
                    wrong << where + QStringLiteral(": the list came up empty");
                if (ui::RowChosen(view))
                    wrong << where + QStringLiteral(": the list came up with row ") +
                                 QString::number(view.currentIndex().row()) + QStringLiteral(" chosen");
                if (choose && TabTo(&view))
                    QTest::keyClick(&view, Qt::Key_Down);
                if (QWidget* at = QApplication::focusWidget())
                    QTest::keyClick(at, Qt::Key_Return);
            };
            const auto walk = [&](QWidget& window) {
                (void)awaited::TakesTheFront(*window.window());
                if (window.objectName() == QLatin1String(c.list)) {
                    if (auto* view = window.findChild<QAbstractItemView*>())
                        check(*view);
                    else
                        wrong << where + QStringLiteral(": ") + window.objectName() + QStringLiteral(" shows no list");
                    CloseByKeys(window);
                    return;
                }
                if (window.objectName() != name) {
                    wrong << where + QStringLiteral(": the keys opened ") + window.objectName();
                    CloseByKeys(window);
                    return;
                }
                if (c.before)
                    c.before(window);
                auto* from = window.findChild<QWidget*>(QString::fromLatin1(c.from));
                auto* filled = window.findChild<QWidget*>(QString::fromLatin1(c.filled));
                // A box on another page of the window: Ctrl+Tab to its page.
                for (int page = 0; from && !from->isVisible() && page < 6; ++page)
                    TurnPage();
                if (!from || !filled || !TabTo(from)) {
                    wrong << where + QStringLiteral(": Tab never reaches it");
                    CloseByKeys(window);
                    return;
                }
                if (qobject_cast<QAbstractButton*>(from)) {
                    QTest::keyClick(from, Qt::Key_Space);
                } else {
                    QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(from, Qt::Key_Delete);
                    QTest::keyClick(from, Qt::Key_Return);
                }
                if (auto* grid = window.findChild<QAbstractItemView*>(QString::fromLatin1(c.list)))
                    check(*grid);
                QWidget* at = QApplication::focusWidget();
                if (!listed)
                    wrong << where + QStringLiteral(": no list came up");
                else if (TextOf(filled).isEmpty() == choose)
                    wrong << where + (choose ? QStringLiteral(": the row chosen was not taken")
                                             : QStringLiteral(": Enter took ") + TextOf(filled));
                else if (!at || !window.isAncestorOf(at) ||
                         (at != from && qobject_cast<QPushButton*>(at) &&
                          !(choose && c.okAfterPick && at->objectName() == QLatin1String(c.okAfterPick))))
                    wrong << where + QStringLiteral(": the list left the keys on ") +
                                 QString::fromStdString(FocusName());
                else if (!choose && c.nextField && at->objectName() != QLatin1String(c.nextField))
                    wrong << where + QStringLiteral(": left with nothing, the list put the keys on ") +
                                 at->objectName() + QStringLiteral(", not on ") + QLatin1String(c.nextField);
                box.Clear();
                CloseByKeys(window);
            };
            OpenWalkClose(main, *list, list->Row(), name, walk, c.create);
            box.Clear();
        }
    }
    EXPECT_EQ(wrong, QStringList()) << wrong.join(u'\n').toStdString();
    main.close();
}

// The same for the refusals of what is typed, given as a box is left, in the chart, the request
// details, the registration and its search.
TEST_F(WalkEveryWindow, EveryRefusalOfWhatIsTypedPutsTheKeysOnItsFieldInSight)
{
    ExpectEachInItsField({&kTypedRefusals});
}

} // namespace close_walk
