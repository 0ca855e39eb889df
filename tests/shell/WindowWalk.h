#pragma once

// The rules every window walked at the keyboard is held to: how it is closed by keys, where its
// keys are as it opens, which buttons the keys reach, and what Enter in its boxes presses.
#include "KeyWalk.h"
#include "support/Awaited.h"
#include "ui/EnterKeys.h"
#include "ui/EntryGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>

namespace close_walk {

using namespace keywalk;

// The window manager gives the front back to `below` once a window over it has closed. To the main
// window it gives it as the hospital's screens were seen to after a close question: the keys on its
// work area, not on a control of the child in front.
inline void GiveFrontBack(QWidget& below)
{
    if (auto* area = below.findChild<QMdiArea*>(); area && qobject_cast<QMainWindow*>(&below))
        area->setFocus(Qt::ActiveWindowFocusReason);
    below.activateWindow();
    QApplication::processEvents();
}

// The codes a nurse types into the program's boxes: a doctor, then a medicine.
inline const QStringList kKnownCodes{QStringLiteral("D0101"), QStringLiteral("M001")};

// The buttons their windows make the default, which Enter presses from any field (the log-ins' OK
// and Set Access Code's Save from their last field, the code search's OK on the row its box
// offers, a notice's OK; the request form's OK, which only closes the notice that the form is
// printing: REPRINT prints again and is never the default).
inline const QStringList kMadeDefault{QStringLiteral("frmMessage.cmdEdit"),
                                      QStringLiteral("frmPrintRequestForm.cmdOption_0"),
                                      QStringLiteral("frmRegConfirm.cmdContinue"),
                                      QStringLiteral("frmLogin.cmdOK"),
                                      QStringLiteral("frmFirstAdministrator.cmdOK"),
                                      QStringLiteral("frmSetAccessCode.cmdSave"),
                                      QStringLiteral("frmCodeSearch.cmdOK"),
                                      QStringLiteral("frmIssuedMedicines.cmdOK"),
                                      QStringLiteral("frmCustomMessage.Command1")};

// What the walk saw in one window.
struct Seen
{
    QStringList pressed; // buttons Enter in a box pressed: "box > button"
    QStringList opened;  // windows Enter in a box opened: "box > window"
};

// Esc where the keys are, else Ctrl+F4, else the window's close box: the way out of every window.
inline void CloseByKeys(QWidget& window)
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

// The boxes of `window` a nurse can type into, as they stand now.
inline QList<QLineEdit*> Boxes(QWidget& window)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        QWidget* parent = field->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
            continue; // the editor of a list or a date answers for its control
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly() && (field->focusPolicy() & Qt::TabFocus))
            boxes << field;
    }
    return boxes;
}

// Enter in each box of `window` (each `take` takes, where given), empty and then with each of
// `codes`: the buttons it pressed are
// written down in `seen`, and so is a default button no window made so on purpose. While Enter is
// pressed, `at` names the box and what was typed (a modal hook reads it to write down a window
// Enter opened). A window that closes on the way ends the walk.
inline void EnterInEveryBox(QWidget& window,
                            Seen& seen,
                            QString& at,
                            const QStringList& codes = kKnownCodes,
                            const std::function<bool(QLineEdit*)>& take = {})
{
    QPointer<QWidget> alive(&window);
    // The button a window presses on Enter in its last field does so by its own rule.
    QObject* pressOnLast = window.property("pressOnLastField").value<QObject*>();
    QList<QMetaObject::Connection> watched;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button == pressOnLast || kMadeDefault.contains(window.objectName() + u'.' + button->objectName()))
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
    for (QLineEdit* field : Boxes(window)) {
        if (take && !take(field))
            continue;
        QPointer<QLineEdit> kept(field);
        for (const QString& typed : QStringList{QString()} + codes) {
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
    for (const auto& c : std::as_const(watched))
        QObject::disconnect(c);
}

// The windows whose keys at opening are on a button, each with why.
inline const std::map<QString, const char*> kOpensOnAButton{
    {QStringLiteral("frmCustomMessage"), "a notice: its text box hands the keys to OK"},
};

// The dialogs whose Tab order is not the order their controls are shown in, each with why.
inline const std::map<QString, const char*> kTabOrderKept{
    {QStringLiteral("frmCSFDoctors"),
     "the hospital's order: Doctor 1's look-up, name and code, then Doctor 2's code, name and look-up"},
    {QStringLiteral("frmOthers"), "the hospital's order: the two remarks, Accept, then the clearances' options"},
    {QStringLiteral("frmAssessmentEntry"),
     "the slip list is one Tab from the entry box, as in every assessment, the buttons (each with its access key) "
     "after it"},
    {QStringLiteral("frmCashAssessment"),
     "the slip list is one Tab from the entry box, as in every assessment, the buttons (each with its access key) "
     "after it"},
};

// The buttons no key reaches, each with the key that does their work.
inline const std::map<QString, const char*> kButtonsWithoutAKey{
    {QStringLiteral("imgLegend_1"), "the banner's X closes the sheet, as Esc does"},
    {QStringLiteral("cmdICDSearch"), "Enter in the row's ICD cell opens the same search"},
    {QStringLiteral("cmdDialyzer"), "Enter in the dialyzer box opens the same list"},
    // The main window's tool bar takes no focus; its menu bar does each button's work.
    {QStringLiteral("Patient List"), "File > Patient List"},
    {QStringLiteral("Result Entry"), "the menu bar's Result Entry"},
    {QStringLiteral("View Reports"), "the menu bar's Reports (Alt+E)"},
    {QStringLiteral("Exit Application"), "File > Exit"},
    {QStringLiteral("ER Com."), "none: the button has no command"},
};

// Where the keys are when a window opens, and each button no key reaches.
struct OpeningKeys
{
    QString focus;      // the control with the keys: "name/Class"
    bool onButton = false;
    QStringList unreached; // buttons Tab never reaches from the opening field, with no access key or shortcut
    QString stuckIn;       // the control Tab never leaves
    QStringList tabBack;   // Tab's steps against the order the controls are shown in: "from > to"
};

// Tab's steps round `window` (the controls of `order` in the order Tab reached them, and back to
// the first) that go against the order they are shown in, read as a page is read: up the window to
// a control not in a column to the right, or left along a row. One such step is Tab's way from the
// last control back to the first; where there are more, each is "from > to".
inline QStringList TabAgainstTheShownOrder(QWidget& window, const QList<QWidget*>& order)
{
    const auto rect = [&window](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    // Where a control stands as seen beside `other`: a control in a scrolled page not holding
    // `other` stands where the page is shown.
    const auto placeBeside = [&window, &rect](QWidget* w, QWidget* other) {
        QWidget* at = w;
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (qobject_cast<QScrollArea*>(p) && !p->isAncestorOf(other))
                at = p;
        return rect(at);
    };
    const auto name = [](QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    // A control that stands on a list of the round (an entry grid's editor over its grid) is read
    // as a part of it.
    QList<QWidget*> stops;
    for (QWidget* w : order) {
        const bool onAnother = std::any_of(order.cbegin(), order.cend(), [&](QWidget* other) {
            return other != w && qobject_cast<QAbstractItemView*>(other) && rect(other).contains(rect(w));
        });
        if (!onAnother)
            stops << w;
    }
    QStringList back;
    for (qsizetype i = 0; stops.size() > 2 && i < stops.size(); ++i) {
        QWidget* from = stops.at(i);
        QWidget* to = stops.at((i + 1) % stops.size());
        const QRect a = placeBeside(from, to);
        const QRect b = placeBeside(to, from);
        const bool up = b.bottom() < a.top() && b.left() < a.right();
        const bool sameRow = b.top() <= a.bottom() && a.top() <= b.bottom();
        const bool leftAlongTheRow = sameRow && b.right() < a.left();
        if (up || leftAlongTheRow)
            back << name(from) + QStringLiteral(" > ") + name(to);
    }
    return back.size() > 1 ? back : QStringList();
}

inline OpeningKeys KeysAtOpening(QWidget& window)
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
        // (A window that offers an answer may give its OK the keys on purpose: Enter takes it.)
        seen.onButton =
            ((button && !button->isDefault() && !ui::OpensOnButtonOnPurpose(*button)) || toolBarButton) && fields;
    }
    // Tab from the opening field, round the window.
    const TabRound round = RoundByTab(window);
    seen.stuckIn = round.stuckIn;
    // (A dialog's: a window of the work area keeps the order its rows of boxes were built in.)
    if (round.stuckIn.isEmpty() && qobject_cast<QDialog*>(&window))
        seen.tabBack = TabAgainstTheShownOrder(window, round.order);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // (A table's corner button is Qt's part of the list: Ctrl+A in the list does its work.)
        if (!button->isVisible() || !button->isEnabled() || qobject_cast<QRadioButton*>(button) ||
            qobject_cast<QCheckBox*>(button) || qobject_cast<QAbstractItemView*>(button->parentWidget()))
            continue;
        const bool tab = round.reached.contains(button);
        const bool accessKey = QKeySequence::mnemonic(button->text()) != QKeySequence();
        // (An entry grid's "..." is pressed by its keys in the cell's editor.)
        const bool shortcut = !button->shortcut().isEmpty() ||
                              (qobject_cast<QToolButton*>(button) && static_cast<QToolButton*>(button)->defaultAction() &&
                               !static_cast<QToolButton*>(button)->defaultAction()->shortcut().isEmpty()) ||
                              !ui::EntryGrid::KeysPressing(*button).isEmpty();
        const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
        if (!tab && !accessKey && !shortcut && !kButtonsWithoutAKey.count(name.section(u'_', 0, 0)) &&
            !kButtonsWithoutAKey.count(name))
            seen.unreached << name;
    }
    return seen;
}

} // namespace close_walk
