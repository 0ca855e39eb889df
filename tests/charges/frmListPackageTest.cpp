/*
 * Tests the dialog that picks a package and copies its items into a charge grid. The picker is
 * built on two grids owned by the test: clicking a package loads its items, and Accept writes the
 * used ones to the first grid and the un-used ones to the second. Both grids start with a heading
 * and one empty row, so a refusal shows as a row count still at 2 and an empty or unchanged row 1.
 * Settings have to be stored before the picker is built. The last test checks the number text
 * written to the grid.
 */
#include "charges/frmListPackage.h"

#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using charges::frmListPackage;

// Holds the two grids as members, so they outlive each picker, which is a local of the test and
// keeps working on them until it is destroyed.
class PackagePicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('P1', 'SUTURE'), ('P2', 'NEBULIZATION')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, LocationID) VALUES ('PH', '20'), ('ER', '')"));
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName) VALUES ('M1', 'PARACETAMOL'), ('M2', 'SALBUTAMOL')"));
        // Two on hand of each: just enough for P1, which wants 2 of M1, and one short for P2,
        // which wants 3 of M2.
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', 'M1', 2), ('20', 'M2', 2)"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue) VALUES ('ER', 'S1', 'SUTURING')"));
        // The amount is that of the whole quantity, not of one unit: 3 of S1 cost 100 together.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, ItemID, Quantity, Amount, LocationID) VALUES "
                               "('P1', 'ER', 'S1', 3, 100, ''), ('P1', 'PH', 'M1', 2, 0.5, '20'), "
                               "('P2', 'PH', 'M2', 3, 90, '20')"));
        // Wide enough for the highest columns the tests read. Row 1 is the empty line that the
        // first copied item fills before any row is added.
        source.SetCols(19);
        source.SetRows(2);
        source.SetFixedRows(1);
        packages.SetCols(11);
        packages.SetRows(2);
        packages.SetFixedRows(1);
    }
    // Puts back what outlives a single test, the global flag and the loaded parameters. The
    // refusal test also calls it between its cases, so it must stand being run more than once.
    void TearDown() override
    {
        foundation::G().ZeroStockCheck = false;
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        foundation::Parameters().LoadParameters();
    }
    void Setting(const char* key)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"),
                {QString::fromLatin1(key)});
        // The parameters are held in memory, so a row added to the table counts only after they
        // are read again.
        foundation::Parameters().LoadParameters();
    }
    void Pick(frmListPackage& w, int row)
    {
        // The handler is called directly, without a mouse position, so the current row has to be
        // set first.
        w.mshflexPackage->SetRow(row);
        w.mshflexPackage_Click();
    }
    QStringList Line(int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << source.TextMatrix(row, c);
        return out;
    }

    TestDb db;
    ScriptedMsgBox box;
    ui::FlexGrid source;
    ui::FlexGrid packages;
};

TEST_F(PackagePicker, AcceptCopiesTheIncludedItemsTaggedWithThePackage)
{
    frmListPackage w(&source, &packages);
    EXPECT_EQ(w.mshflexPackage->TextMatrix(1, 1), QStringLiteral("P1"));
    Pick(w, 1);
    EXPECT_EQ(w.lblInfo_1->text(), QStringLiteral("SUTURE"));
    // The total of the package's amounts, 100 + 0.5.
    EXPECT_EQ(w.lblInfo_2->text(), QStringLiteral("Gross: 100.5"));
    w.cmdOption_1->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(source.Rows(), 3);
    // The unit price is worked out from the amount, 100 / 3, and stands in columns 5 and 10. For
    // the second item 0.5 / 2 gives .25, written without a leading zero, while its amount in
    // column 6 reads 0.5. Column 15 carries the package on both rows.
    EXPECT_EQ(Line(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 17}),
              (QStringList{" 1", "ER", "S1", "SUTURING", "3", "33.3333333333333", "100", "", "", "33.3333333333333", "P1", ""}));
    EXPECT_EQ(Line(2, {0, 1, 2, 3, 4, 5, 6, 7, 15}), (QStringList{" 2", "PH", "M1", "PARACETAMOL", "2", ".25", "0.5", "20", "P1"}));
    EXPECT_EQ(box.Count(), 0);
}

// Shown at its own size, the item list shows every column whole: the amounts are not cut.
TEST_F(PackagePicker, TheItemListShowsTheAmountsWhole)
{
    frmListPackage w(&source, &packages);
    w.show();
    Pick(w, 1);
    QCoreApplication::processEvents();
    ui::FlexGrid& items = *w.mshflexPackageItems;
    const int amount = charges::PackageItemCol::Amount;
    // A hidden column of width 0 would pass the next check without showing anything, so the width
    // is tested first.
    ASSERT_GT(items.columnWidth(amount), 0);
    EXPECT_LE(items.columnViewportPosition(amount) + items.columnWidth(amount), items.viewport()->width());
}

// The item list's headings stay as the list gives them after a package's items are loaded: the mark
// column has none.
TEST_F(PackagePicker, TheItemListKeepsItsHeadingsAndTheMarkColumnHasNone)
{
    frmListPackage w(&source, &packages);
    w.show();
    Pick(w, 1);
    const ui::FlexGrid& items = *w.mshflexPackageItems;
    // Makes sure that the items are loaded, since the headings are to be compared after the load
    // and not before it.
    ASSERT_EQ(items.TextMatrix(1, charges::PackageItemCol::Code).trimmed(), QStringLiteral("S1"));
    QStringList headings;
    for (int c = 0; c < items.Cols(); ++c)
        headings << items.TextMatrix(0, c);
    // Ten bars stand for 11 columns. The first two and the last three have no heading.
    EXPECT_EQ(headings.join(u'|').toStdString(), "||Code|Revenue|Description|Qty|Amt|Location|||");
}

TEST_F(PackagePicker, RefusalsLeaveTheChargeGridAsItWas)
{
    // The row1 fields are what already stands on the charge grid when P1 is accepted; the setting
    // may be null.
    struct Case
    {
        const char* name;
        const char* setting;
        QString row1Dept;
        QString row1Package;
        QString message;
    };
    // DontMixPackages refuses both a plain line and another package. The same package twice is
    // refused with or without it, and with it the message about the earlier package still comes
    // first.
    for (const Case& c : {Case{"mixing a plain line", "DontMixPackages", "LB", "", "Please don't mix non-package and package items."},
                          Case{"package present", nullptr, "PH", "P1", "Package was previously added to the list of charges."},
                          Case{"present, not mixing", "DontMixPackages", "PH", "P1", "Package was previously added to the list of charges."},
                          Case{"second package", "DontMixPackages", "PH", "P9", "Please don't mix two or more packages in a single chargeslip."}}) {
        SCOPED_TRACE(c.name);
        box.Clear();
        if (c.setting)
            Setting(c.setting);
        source.SetTextMatrix(1, 1, c.row1Dept);
        source.SetTextMatrix(1, 15, c.row1Package);
        frmListPackage w(&source, &packages);
        Pick(w, 1);
        w.cmdOption_1->click();
        EXPECT_EQ(box.Texts(), QStringList{c.message});
        EXPECT_EQ(source.Rows(), 2);
        // Takes the setting off between cases, because the second one is meant to run without it.
        TearDown();
    }
}

TEST_F(PackagePicker, ShortStockMarksTheItemUnusedAndAllUnusedIsRefused)
{
    foundation::G().ZeroStockCheck = true;
    frmListPackage w(&source, &packages);
    Pick(w, 2); // 3 wanted, 2 on hand
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("There is no stock left for SALBUTAMOL. The item will not be included in the request.")});
    // Column 8 holds the state of the item: 2 is un-used, the same mark that a click sets further
    // down, and 1 is used.
    EXPECT_EQ(w.mshflexPackageItems->TextMatrix(1, 8), QStringLiteral("2"));
    box.Clear();
    // The short item is the only one in P2, so nothing is left to copy and the picker refuses.
    w.cmdOption_1->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select package items.")});
    box.Clear();
    // Wanting exactly what is on hand is enough, and an item without a location is not tested for
    // stock.
    Pick(w, 1); // 2 wanted, 2 on hand; the service has no location
    EXPECT_EQ(box.Count(), 0);
}

// Exclusion: a click marks an item un-used; the save finds it in the package-items grid.
TEST_F(PackagePicker, AnUnusedItemGoesToThePackageItemsGrid)
{
    frmListPackage w(&source, &packages);
    Pick(w, 1);
    // The mark column is visible while exclusion is allowed; the next test finds it at width 0.
    EXPECT_EQ(w.mshflexPackageItems->ColWidth(1) > 0, true);
    w.mshflexPackageItems->SetRow(2);
    w.mshflexPackageItems_Click();
    EXPECT_EQ(w.mshflexPackageItems->TextMatrix(2, 8), QStringLiteral("2"));
    w.cmdOption_1->click();
    // The used item fills the empty row 1 and the un-used one adds no row, so the count stays at 2
    // although something was copied.
    EXPECT_EQ(source.Rows(), 2);
    EXPECT_EQ(source.TextMatrix(1, 2), QStringLiteral("S1"));
    EXPECT_EQ(packages.TextMatrix(1, 2), QStringLiteral("M1"));
    EXPECT_EQ(packages.TextMatrix(1, 7), QStringLiteral("20"));
}

TEST_F(PackagePicker, WithExclusionSwitchedOffAClickChangesNothing)
{
    Setting("NurseAllowExcludePackageItems");
    frmListPackage w(&source, &packages);
    Pick(w, 1);
    // Hiding the column is not enough: the handler is called directly below, so it has to ignore
    // the click by itself and leave column 8 at 1.
    EXPECT_EQ(w.mshflexPackageItems->ColWidth(1), 0);
    w.mshflexPackageItems->SetRow(2);
    w.mshflexPackageItems_Click();
    EXPECT_EQ(w.mshflexPackageItems->TextMatrix(2, 8), QStringLiteral("1"));
}

TEST_F(PackagePicker, AnItemWithoutAQuantityShowsTheErrorBoxAndCopiesNothing)
{
    // A unit price is the amount divided by the quantity, which cannot be done with 0. M1 is the
    // second item of the package, so the test also shows that the first is not left behind in the
    // charge grid.
    db.Exec(QStringLiteral("UPDATE BUILD_FILE..tbCoPackageItems SET Quantity = 0 WHERE ItemID = 'M1'"));
    frmListPackage w(&source, &packages);
    Pick(w, 1);
    w.cmdOption_1->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All().front().prompt.startsWith(QStringLiteral("The quantity of PARACETAMOL")));
    EXPECT_EQ(source.Rows(), 2);
    EXPECT_EQ(source.TextMatrix(1, 1), QString());
    EXPECT_NE(w.result(), QDialog::Accepted);
}

// A click on any picture of the legend closes the picker as Exit does: nothing is copied.
TEST_F(PackagePicker, ALegendPictureClosesThePickerWithoutCopying)
{
    for (const char* name : {"imgLegend_0", "imgLegend_1", "imgLegend_2"}) {
        SCOPED_TRACE(name);
        frmListPackage w(&source, &packages);
        // Shown first, so that isVisible() turning false is the work of the click.
        w.show();
        Pick(w, 1);
        auto* picture = w.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(picture, nullptr);
        QTest::mouseClick(picture, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(source.Rows(), 2);
        EXPECT_EQ(source.TextMatrix(1, 1), QString());
    }
}

// A package whose items were taken off the file after the list was read leaves Accept off, unless
// short items alone keep it off: then Accept closes the picker and copies nothing.
TEST_F(PackagePicker, APackageWithoutItemsIsAcceptedWithNothingCopied)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('P3', 'EMPTY KIT')"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, ItemID, Quantity, Amount, "
                           "LocationID) VALUES ('P3', 'ER', 'S1', 1, 50, '')"));
    // The items are missing only while the package is picked. They are put back at once, so that
    // the second picker finds P3 on file as the first one did.
    const auto emptied = [this](frmListPackage& w) {
        db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoPackageItems WHERE PackageID = 'P3'"));
        Pick(w, 3);
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, ItemID, Quantity, "
                               "Amount, LocationID) VALUES ('P3', 'ER', 'S1', 1, 50, '')"));
    };
    {
        frmListPackage w(&source, &packages);
        emptied(w);
        EXPECT_EQ(w.lblInfo_1->text(), QStringLiteral("EMPTY KIT"));
        EXPECT_FALSE(w.cmdOption_1->isEnabled());
    }
    // Stored after the first picker is gone and before the second is built, so each of them works
    // under one state of the setting.
    Setting("ERDontAllowINCPackage");
    frmListPackage w(&source, &packages);
    emptied(w);
    ASSERT_TRUE(w.cmdOption_1->isEnabled());
    w.cmdOption_1->click();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(source.Rows(), 2);
    EXPECT_EQ(source.TextMatrix(1, 1), QString());
    EXPECT_EQ(packages.TextMatrix(1, 2), QString());
}

TEST(GridNumberText, WritesThePlainDecimal)
{
    // 15 significant digits are kept, here 2 before the point and 13 after it. A whole number gets
    // no point, and a value between -1 and 1 loses its leading zero but keeps its sign.
    EXPECT_EQ(charges::GridNumberText(100.0 / 3), QStringLiteral("33.3333333333333"));
    EXPECT_EQ(charges::GridNumberText(150), QStringLiteral("150"));
    EXPECT_EQ(charges::GridNumberText(0.25), QStringLiteral(".25"));
    EXPECT_EQ(charges::GridNumberText(-0.25), QStringLiteral("-.25"));
}

} // namespace
