// The editor's buttons: the "..." button and the up-down control stand at the editor's right edge
// on the columns that have them, take its height and narrow it; leaving the cell hides them.
#include "ui/EntryGrid.h"
#include "ui/FlexGrid.h"
#include "ui/UpDown.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Visits columns 1, 2, 3 and then 1 again, so each button must also be hidden once its column is
// left, and the "..." must come back after that.
TEST(EntryGridButtons, StandBesideTheEditorOnTheirColumnsOnly)
{
    QWidget window;
    window.resize(900, 400);
    auto* grid = new ui::FlexGrid(&window);
    grid->setGeometry(10, 10, 860, 300);
    grid->SetCols(5);
    grid->SetRows(4);
    for (int c = 1; c < 5; ++c)
        grid->SetColWidth(c, 1500);
    auto* editor = new QLineEdit(&window);
    auto* ellipsis = new QToolButton(&window);
    ellipsis->setFixedWidth(20);
    auto* upDown = new ui::UpDown(&window);
    ui::EntryGrid entry(&window, grid, editor, nullptr);
    entry.SetEditorButtons(ellipsis, upDown);
    entry.SetEditorButton(1, ui::EntryGrid::EditorButton::Ellipsis);
    entry.SetEditorButton(2, ui::EntryGrid::EditorButton::UpDown);
    // No cell counts as open here. The rows are blank, and an open line takes the editor in its
    // code column only, so columns 2 and 3 would otherwise show no editor to measure.
    entry.SetOpenLineRule([](int, int) { return false; });
    window.show();
    // Showing a window also shows its child widgets unless they were hidden explicitly, so both
    // buttons must have been hidden before this point.
    EXPECT_FALSE(ellipsis->isVisible());
    EXPECT_FALSE(upDown->isVisible());

    const struct
    {
        int col;
        QWidget* shown;
    } cases[] = {{1, ellipsis}, {2, upDown}, {3, nullptr}, {1, ellipsis}};
    for (const auto& c : cases) {
        entry.MoveTo(1, c.col);
        entry.EnterCurrentCell();
        const QRect cell = grid->CellRect(1, c.col);
        // With no button expected, shown is null and equals neither widget, so both must be
        // hidden.
        for (QWidget* w : {static_cast<QWidget*>(ellipsis), static_cast<QWidget*>(upDown)})
            EXPECT_EQ(w->isVisible(), w == c.shown) << c.col;
        if (c.shown) {
            // x plus width is the first pixel past the editor: the button touches it with no gap
            // or overlap.
            EXPECT_EQ(c.shown->x(), editor->x() + editor->width()) << c.col;
            EXPECT_EQ(c.shown->y(), editor->y());
            EXPECT_EQ(c.shown->height(), editor->height());
            // Editor and button together fit in the cell: with a cell of 100 and a button of 20,
            // the editor may be 80 wide at most.
            EXPECT_LT(editor->width(), cell.width() - c.shown->width() + 1);
        } else {
            // The 20 is the fixed width of the "...": the editor must not keep the narrowing from
            // an earlier column.
            EXPECT_GT(editor->width(), cell.width() - 20);
        }
    }
    // The last case left the "..." showing, so this sees it go together with the editor.
    entry.HideEditor();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(ellipsis->isVisible());
}

TEST(EntryGridButtons, ApostrophesAreTypedWhenTheWindowSaysSo)
{
    QWidget window;
    auto* grid = new ui::FlexGrid(&window);
    grid->SetCols(3);
    grid->SetRows(2);
    auto* editor = new QLineEdit(&window);
    ui::EntryGrid entry(&window, grid, editor, nullptr);
    entry.SetOpenLineRule([](int, int) { return false; });
    window.show();
    entry.Start();
    QTest::keyClicks(editor, QStringLiteral("o'k"));
    EXPECT_EQ(editor->text(), "OK");
    editor->clear();
    // Takes effect at once, in the cell the editor already stands on.
    entry.SetApostropheTyped(true);
    QTest::keyClicks(editor, QStringLiteral("o'k"));
    EXPECT_EQ(editor->text(), "O'K");
}

// The keys that press the "..." (F4, Alt+Down in the editor) press it where it stands beside the
// cell, and nothing in a cell without it; a button no grid made its "..." has no such keys.
TEST(EntryGridButtons, TheKeysOfTheEllipsisPressItBesideItsCellsOnly)
{
    QWidget window;
    window.resize(900, 400);
    auto* grid = new ui::FlexGrid(&window);
    grid->setGeometry(10, 10, 860, 300);
    grid->SetCols(4);
    grid->SetRows(3);
    auto* editor = new QLineEdit(&window);
    auto* ellipsis = new QToolButton(&window);
    // Declared after the window, so it is destroyed first and the parent never deletes it.
    QToolButton other(&window);
    ui::EntryGrid entry(&window, grid, editor, nullptr);
    entry.SetEditorButtons(ellipsis, nullptr);
    entry.SetEditorButton(1, ui::EntryGrid::EditorButton::Ellipsis);
    entry.SetOpenLineRule([](int, int) { return false; });
    int pressed = 0;
    QObject::connect(ellipsis, &QToolButton::clicked, [&pressed] { ++pressed; });
    window.show();

    EXPECT_TRUE(ui::EntryGrid::KeysPressing(other).isEmpty());
    const QList<QKeySequence> keys = ui::EntryGrid::KeysPressing(*ellipsis);
    EXPECT_EQ(keys, (QList<QKeySequence>{QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)}));
    for (const int col : {1, 2}) {
        for (const QKeySequence& key : keys) {
            // Enters the cell afresh for each key, so nothing the previous key did carries over.
            entry.MoveTo(1, col);
            entry.EnterCurrentCell();
            pressed = 0;
            // Splits the shortcut's single chord: Alt+Down becomes Key_Down with the Alt modifier.
            QTest::keyClick(editor, key[0].key(), key[0].keyboardModifiers());
            EXPECT_EQ(pressed, col == 1 ? 1 : 0) << key.toString().toStdString() << " in column " << col;
        }
    }
}

} // namespace
