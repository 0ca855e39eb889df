// Every window the program opens, walked at the keyboard from the patient list of the demo shift
// with the fullest patient chosen, at 1366x768: Enter in each box, empty and with a code the demo
// knows, presses no button; and when the window closes, with its close question or without one,
// the keys are back in the patient list, on the same row.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "chart/frmFinal.h"
#include "foundation/CurrentPatient.h"
#include "operating_room/frmPatientIndexOR.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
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
#include <QMainWindow>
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

#include <map>

namespace close_walk {

using namespace keywalk;

// The window manager gives the front back to `below` once a window over it has closed. To the main
// window it gives it as the hospital's screens were seen to after a close question: the keys on its
// work area, not on a control of the child in front.
void GiveFrontBack(QWidget& below)
{
    if (auto* area = below.findChild<QMdiArea*>(); area && qobject_cast<QMainWindow*>(&below))
        area->setFocus(Qt::ActiveWindowFocusReason);
    below.activateWindow();
    QApplication::processEvents();
}

// The codes a nurse types into the program's boxes: a doctor, then a medicine.
const QStringList kKnownCodes{QStringLiteral("D0101"), QStringLiteral("M001")};

// The buttons their windows make the default, which Enter presses from any field.
const QStringList kMadeDefault{QStringLiteral("frmMessage.cmdEdit"), QStringLiteral("frmRegConfirm.cmdContinue")};

// What the walk saw in one window.
struct Seen
{
    QStringList pressed; // buttons Enter in a box pressed: "box > button"
    QStringList opened;  // windows Enter in a box opened: "box > window"
};

// Esc where the keys are, else Ctrl+F4, else the window's close box: the way out of every window.
void CloseByKeys(QWidget& window)
{
    QPointer<QWidget> alive(&window);
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_F4)}) {
        if (!alive || !alive->isVisible())
            return;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && alive->isAncestorOf(focus) ? focus : alive.data(), key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }
    if (alive && alive->isVisible()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(alive->parentWidget()))
            frame->close();
        else
            alive->close();
    }
    QApplication::processEvents();
}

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

    // The boxes of `window` a nurse can type into, as they stand now.
    static QList<QLineEdit*> Boxes(QWidget& window)
    {
        QList<QLineEdit*> boxes;
        for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
            QWidget* parent = field->parentWidget();
            if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
                continue; // the editor of a list or a date answers for its control
            if (field->isVisible() && field->isEnabled() && !field->isReadOnly() &&
                (field->focusPolicy() & Qt::TabFocus))
                boxes << field;
        }
        return boxes;
    }

    // Enter in each box of `window`, empty and then with each known code; what it pressed and
    // opened is written down. A window that closes on the way ends the walk.
    void WalkBoxes(QWidget& window, Seen& seen)
    {
        QPointer<QWidget> alive(&window);
        // The button a window presses on Enter in its last field does so by its own rule.
        QObject* pressOnLast = window.property("pressOnLastField").value<QObject*>();
        QString at;
        QList<QMetaObject::Connection> watched;
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button == pressOnLast)
                continue;
            watched << QObject::connect(button, &QAbstractButton::clicked, &window, [&seen, &at, button] {
                if (!at.isEmpty())
                    seen.pressed << at + QStringLiteral(" > ") + button->objectName();
            });
        }
        // Enter pressed elsewhere in a dialog presses its default button: only the buttons their
        // windows make the default are.
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->isDefault() && !kMadeDefault.contains(window.objectName() + u'.' + button->objectName()))
                seen.pressed << QStringLiteral("(the default) > ") + button->objectName();
        }
        m_opening = &seen.opened;
        m_at = &at;
        for (QLineEdit* field : Boxes(window)) {
            QPointer<QLineEdit> kept(field);
            for (const QString& typed : QStringList{QString()} + kKnownCodes) {
                if (!alive || !kept || !kept->isVisible() || !kept->isEnabled())
                    break;
                kept->setFocus(Qt::TabFocusReason);
                kept->clear();
                QTest::keyClicks(kept, typed);
                at = kept->objectName() + (typed.isEmpty() ? QStringLiteral(" (empty)") : u' ' + typed);
                QTest::keyClick(kept, Qt::Key_Return);
                QApplication::processEvents();
                at.clear();
            }
        }
        m_opening = nullptr;
        m_at = nullptr;
        for (const auto& c : std::as_const(watched))
            QObject::disconnect(c);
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
    // front), runs `walk` on it and checks the keys are back in the list on `row` afterwards.
    void OpenWalkClose(shell::mdiERMenu& main,
                       ui::FlexGrid& list,
                       int row,
                       const QString& name,
                       const std::function<void(QWidget&)>& walk)
    {
        SCOPED_TRACE(name.toStdString());
        m_walk = walk;
        ui::SetModalHook([this](QDialog* d) { return Answer(d); });
        QPointer<QWidget> window = ui::CreateWindow(name, &main);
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

// The windows whose keys at opening are on a button, each with why.
const std::map<QString, const char*> kOpensOnAButton{
    {QStringLiteral("frmCustomMessage"), "a notice: its text box hands the keys to OK"},
};

// The buttons no key reaches, each with the key that does their work.
const std::map<QString, const char*> kButtonsWithoutAKey{
    {QStringLiteral("imgLegend_1"), "the banner's X closes the sheet, as Esc does"},
    {QStringLiteral("cmdICDSearch"), "Enter in the row's ICD cell opens the same search"},
    {QStringLiteral("cmdDialyzer"), "Enter in the dialyzer box opens the same list"},
};

// Where the keys are when a window opens, and each button no key reaches.
struct OpeningKeys
{
    QString focus;      // the control with the keys: "name/Class"
    bool onButton = false;
    QStringList unreached; // buttons with no Tab stop, access key or shortcut
};

OpeningKeys KeysAtOpening(QWidget& window)
{
    OpeningKeys seen;
    (void)awaited::TakesTheFront(*window.window());
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    if (focus && window.isAncestorOf(focus)) {
        seen.focus = focus->objectName() + u'/' + QString::fromLatin1(focus->metaObject()->className());
        auto* button = qobject_cast<QPushButton*>(focus);
        // A tool bar's button is a command as a push button is.
        const bool toolBarButton = qobject_cast<QToolButton*>(focus) && qobject_cast<QToolBar*>(focus->parentWidget());
        // A window of commands alone (a menu of buttons) has no field to open on.
        bool fields = false;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                !w->focusProxy() && !qobject_cast<QPushButton*>(w) && !qobject_cast<QToolButton*>(w) &&
                !qobject_cast<QTabBar*>(w) && !(qobject_cast<QLineEdit*>(w) && static_cast<QLineEdit*>(w)->isReadOnly()))
                fields = true;
        }
        seen.onButton = ((button && !button->isDefault()) || toolBarButton) && fields;
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || qobject_cast<QRadioButton*>(button) ||
            qobject_cast<QCheckBox*>(button))
            continue;
        const bool tab = (button->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        const bool accessKey = QKeySequence::mnemonic(button->text()) != QKeySequence();
        const bool shortcut = !button->shortcut().isEmpty() ||
                              (qobject_cast<QToolButton*>(button) && static_cast<QToolButton*>(button)->defaultAction() &&
                               !static_cast<QToolButton*>(button)->defaultAction()->shortcut().isEmpty());
        const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
        if (!tab && !accessKey && !shortcut && !kButtonsWithoutAKey.count(name.section(u'_', 0, 0)) &&
            !kButtonsWithoutAKey.count(name))
            seen.unreached << name;
    }
    return seen;
}

// Every window, as it opens from the list for the fullest patient: the keys are on a field of
// entry, never on a command (save, send, post, revoke, print), and every button it shows is
// reached by Tab, an access key or a shortcut. The windows that must differ are listed with why.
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
        OpenWalkClose(main, *list, row, name, [&](QWidget& window) {
            const OpeningKeys seen = KeysAtOpening(window);
            if (seen.onButton && !kOpensOnAButton.count(window.objectName()))
                onButton << name + QStringLiteral(": ") + seen.focus;
            for (const QString& b : seen.unreached)
                unreached << name + QStringLiteral(": ") + b;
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
