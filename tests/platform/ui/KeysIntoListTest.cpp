// Down from a picker's search box into its list: the row offered or chosen is kept, else the first
// row in sight is chosen; a list with nothing in it keeps the keys out.
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A picker's two halves: the search box with the keys, and its list of `rows` names.
struct Picker
{
    explicit Picker(QAbstractItemView* view)
        : list(view)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(list);
        window.show();
        box->setFocus();
    }
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QAbstractItemView* list;
};

ui::FlexGrid* Grid(QWidget* parent, const QStringList& names)
{
    auto* grid = new ui::FlexGrid(parent);
    grid->SetRows(static_cast<int>(names.size()) + 1);
    grid->SetCols(2);
    for (int r = 0; r < names.size(); ++r)
        grid->SetTextMatrix(r + 1, 1, names.at(r));
    return grid;
}

TEST(KeysIntoList, ChoosesTheFirstRowInSightOnlyWhereNoneIsChosen)
{
    struct Row
    {
        const char* name;
        QStringList rows;
        int scrolledTo; // the grid's top row; 0: as it opens
        bool offered;   // its first row offered for typed text
        int chosenBefore;
        bool moves;
        int rowAfter;
    };
    const QStringList many{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P"};
    const Row cases[] = {
        {"nothing chosen: the first row", {"ARTEMIO", "TERESITA"}, 0, false, -1, true, 1},
        {"the row offered stays", {"ARTEMIO", "TERESITA"}, 0, true, -1, true, 1},
        {"the row chosen stays", {"ARTEMIO", "TERESITA"}, 0, false, 2, true, 2},
        {"scrolled: the first row in sight", many, 10, false, -1, true, 10},
        {"only its blank row: the keys stay", {""}, 0, false, -1, false, -1},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget holder;
        Picker picker(Grid(&holder, c.rows));
        auto* grid = static_cast<ui::FlexGrid*>(picker.list);
        grid->resize(200, 120);
        ui::OfferFirstRow(*grid, c.offered ? QStringLiteral("A") : QString());
        if (c.chosenBefore > 0)
            grid->SetRow(c.chosenBefore);
        if (c.scrolledTo > 0)
            grid->SetTopRow(c.scrolledTo);
        EXPECT_EQ(ui::KeysIntoList(*grid), c.moves);
        EXPECT_EQ(picker.window.focusWidget() == grid, c.moves);
        if (c.moves) {
            EXPECT_TRUE(ui::RowChosen(*grid));
            EXPECT_EQ(grid->Row(), c.rowAfter);
        } else {
            EXPECT_FALSE(ui::RowChosen(*grid));
        }
    }
}

TEST(KeysIntoList, APlainTableChoosesItsFirstRow)
{
    auto* table = new QTableWidget(2, 1);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("ARTEMIO")));
    table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("TERESITA")));
    Picker picker(table);
    ui::OfferFirstRow(*table, QString());
    ASSERT_FALSE(ui::RowChosen(*table));
    EXPECT_TRUE(ui::KeysIntoList(*table));
    EXPECT_TRUE(ui::RowChosen(*table));
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_EQ(picker.window.focusWidget(), table);
}

} // namespace
