#pragma once

// The keys as a nurse presses them, where the focus is: Tab to a control, Enter after typing, an
// access key, the arrows in a list.
#include "reports/ReportDocument.h"
#include "reports/ReportView.h"
#include "shell/reports/frmReportViewer.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace keywalk {

// The focus moves with Tab (Shift+Tab backwards) until `target` has it; false when it never does.
inline bool TabTo(QWidget* target, bool backwards = false)
{
    for (int i = 0; i < 60; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        QWidget* from = QApplication::focusWidget();
        if (!from)
            return false;
        QTest::keyClick(
            from, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return QApplication::focusWidget() == target;
}

// Where Tab goes from the control that has the keys, round `window` until it comes back: the
// controls it reaches, and the one it never leaves (after 30 presses) while other controls of the
// window take Tab.
struct TabRound
{
    QSet<QWidget*> reached;
    QList<QWidget*> order; // the controls reached, in the order Tab reached them
    QString stuckIn;
};

inline TabRound RoundByTab(QWidget& window)
{
    TabRound round;
    QWidget* start = QApplication::focusWidget();
    bool left = false;
    int same = 0;
    for (int i = 0; i < 300; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at || !window.isAncestorOf(at))
            break;
        if (!round.reached.contains(at))
            round.order << at;
        round.reached.insert(at);
        QTest::keyClick(at, Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        same = now == at ? same + 1 : 0;
        if (same > 30) {
            const QList<QWidget*> controls = window.findChildren<QWidget*>();
            const bool others = std::any_of(controls.cbegin(), controls.cend(), [at](QWidget* w) {
                return w != at && !at->isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
                       (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
            });
            if (others)
                round.stuckIn = at->objectName() + u'/' + QString::fromLatin1(at->metaObject()->className());
            break;
        }
        if (now != start)
            left = true;
        else if (left)
            break;
    }
    return round;
}

// A button pressed from the keyboard: Tab to it, then the space bar.
inline void Press(QAbstractButton* button)
{
    ASSERT_TRUE(TabTo(button)) << button->text().toStdString();
    QTest::keyClick(button, Qt::Key_Space);
}

// An access key (Alt and the letter) where the focus is. A button answers it with a short
// animated press: the key returns once the press is over, and whatever the button opens runs
// within it.
inline void AltKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    awaited::PressOver();
}

// The keys typed where the focus is, then Enter.
inline void TypeEnter(const QString& text)
{
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    QTest::keyClicks(at, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The arrow keys walk the list to the first row whose `col` reads `text`.
inline bool ArrowTo(ui::FlexGrid& list, int col, const QString& text)
{
    // On the line, chosen: a line the list only stands on, unlit, is none the nurse chose.
    const auto on = [&list, col, &text] {
        return ui::RowChosen(list) && list.TextMatrix(list.CurrentRow(), col).trimmed() == text;
    };
    for (int i = 0; i < list.Rows() * 2; ++i) {
        if (on())
            return true;
        QTest::keyClick(&list, i < list.Rows() ? Qt::Key_Down : Qt::Key_Up);
    }
    return on();
}

// The arrow keys down an open menu to the entry reading `caption` (the pointer may stand on
// another one as it opens); false when they never reach it.
inline bool ArrowToEntry(QMenu& menu, const QString& caption)
{
    const auto on = [&menu, &caption] { return menu.activeAction() && menu.activeAction()->text() == caption; };
    for (int i = 0; i < menu.actions().size() && !on(); ++i)
        QTest::keyClick(&menu, Qt::Key_Down);
    return on();
}

// Tab to the list, then the arrow keys to the line whose `col` reads `text`, reached by a move of
// its own (away and back when the list stands on it already), as a nurse chooses it.
inline ::testing::AssertionResult ChooseLine(ui::FlexGrid& list, int col, const QString& text)
{
    if (!TabTo(&list))
        return ::testing::AssertionFailure() << "Tab never reaches the list";
    if (!ArrowTo(list, col, text))
        return ::testing::AssertionFailure() << "no line " << text.toStdString();
    const bool up = list.Row() > 1;
    QTest::keyClick(&list, up ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(&list, up ? Qt::Key_Down : Qt::Key_Up);
    if (list.TextMatrix(list.Row(), col).trimmed() != text)
        return ::testing::AssertionFailure() << "the arrows left " << text.toStdString();
    return ::testing::AssertionSuccess();
}

// Alt pressed and released alone where the focus is, the arrows along the menu bar to the entry
// reading `caption`, Enter: the entry's command as a nurse reaches it without its access key.
inline ::testing::AssertionResult MenuBarEntry(QMenuBar& bar, const QString& caption)
{
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    if (QApplication::focusWidget() != &bar)
        return ::testing::AssertionFailure() << "Alt alone left the menu bar without the keys";
    const auto on = [&bar, &caption] { return bar.activeAction() && bar.activeAction()->text() == caption; };
    for (int i = 0; i < bar.actions().size() && !on(); ++i)
        QTest::keyClick(&bar, Qt::Key_Right);
    if (!on())
        return ::testing::AssertionFailure() << "the arrows never reach " << caption.toStdString();
    QTest::keyClick(&bar, Qt::Key_Return);
    return ::testing::AssertionSuccess();
}

// A dialog answered by `answer`, then closed as a modal one closes: hidden, the window under it
// active again.
template <typename Answer>
int PlayModal(QDialog* dialog, Answer answer)
{
    QWidget* under = QApplication::activeWindow();
    const int result = answer(dialog);
    dialog->hide();
    if (under && under->isVisible() && QApplication::activeWindow() != under) {
        under->activateWindow();
        QApplication::processEvents();
    }
    return result;
}

// Every text of the viewer's report, page after page.
inline QString ViewerText(const shell::frmReportViewer& viewer)
{
    QStringList texts;
    const auto* view = viewer.findChild<reports::ReportView*>();
    const auto document = view ? view->Document() : nullptr;
    for (int p = 0; document && p < document->PageCount(); ++p)
        for (const auto& item : document->PageAt(p).items)
            texts << item.text;
    return texts.join(u'\n');
}

// A code search answered as the nurse answers it: Tab to the list as the typed text found it and
// Enter on its current (first) row. The dialog's result; Rejected when the list holds nothing or the
// keys never reach it.
inline int FirstFoundByKeys(QDialog& search)
{
    auto* list = search.findChild<QTableWidget*>();
    if (!list || !TabTo(list) || list->rowCount() == 0 || list->currentRow() < 0)
        return QDialog::Rejected;
    QTest::keyClick(list, Qt::Key_Return);
    return search.result();
}

} // namespace keywalk
