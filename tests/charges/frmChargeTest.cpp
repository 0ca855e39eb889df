/*
 * Drives the charge entry window through its single text box and checks the grid cells, the cursor
 * position and the messages that result. A test opens the window for a visit, then types a
 * department code, an item code and a quantity, each ended by Return. Answers for the yes/no boxes
 * and handlers for the dialogs, keyed by dialog name, are laid down before the key that brings
 * them up. Settings kept in the database are stored before the window opens, while the global
 * flags are set after it. The last test runs the entry core alone, on a bare grid and editor, to
 * try its policy fields one by one.
 */
#include "ChargeFixture.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace charges;

namespace {

using ChargeWindow = ChargeFixture;

// An empty entry is treated like an unknown code: one message, nothing stored, and the cursor
// stays on the department.
TEST_F(ChargeWindow, DepartmentCodeTakesOnlyListedCodesAndTypedTextSurvivesRefusedMoves)
{
    Open();
    Enter(QString());
    EXPECT_EQ(box.Texts(),
              QStringList{"Department code does not exist. Please refer to the list of department codes."});
    EXPECT_EQ(Cell(1, ChargeCol::Dept), "");
    EXPECT_EQ(Col(), ChargeCol::Dept);

    // Typed in lower case, taken upper case; the line moves on to its item code.
    window->txtEntry->clear();
    QTest::keyClicks(window->txtEntry, QStringLiteral("er"));
    EXPECT_EQ(window->txtEntry->text(), "ER");
    QTest::keyClick(window->txtEntry, Qt::Key_Return);
    EXPECT_EQ(Cell(1, ChargeCol::Dept), "ER");
    EXPECT_EQ(Col(), ChargeCol::Code);

    // Up on the first row, Down past the last and Left keep what was typed.
    QTest::keyClicks(window->txtEntry, QStringLiteral("59"));
    // Home is held to the same rule as the three arrow keys. After all four the cursor must still
    // be on the item code of row 1, with the 59 neither stored nor lost.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Home})
        QTest::keyClick(window->txtEntry, key);
    EXPECT_EQ(window->txtEntry->text(), "59");
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(Col(), ChargeCol::Code);
}

TEST_F(ChargeWindow, ChangingTheDepartmentOfALookedUpLineAsksAndClearsIt)
{
    Open();
    Line("ER", "5920");
    ASSERT_EQ(Cell(1, ChargeCol::Description), "SUTURING, MINOR");
    window->Entry().MoveTo(1, ChargeCol::Dept);
    // The answer is laid down before Enter, because Enter returns only after the question has been
    // asked and answered.
    box.Answer(ui::vbNo);
    Enter("HS");
    EXPECT_EQ(box.Texts().last(), "This will remove SUTURING, MINOR.\r\n\r\nAre you sure you want to continue?");
    EXPECT_EQ(Cell(1, ChargeCol::Dept), "ER");
    // Answering No also puts the entry box away, which is why the second try begins with another
    // MoveTo.
    EXPECT_FALSE(window->txtEntry->isVisible());

    window->Entry().MoveTo(1, ChargeCol::Dept);
    box.Answer(ui::vbYes);
    Enter("HS");
    EXPECT_EQ(Cell(1, ChargeCol::Dept), "HS");
    // The loop starts after the department, which now holds HS. Each later column must be empty,
    // the hidden ones too, or a price or flag of the old item would be charged under the new
    // department.
    for (int c = ChargeCol::Code; c < ChargeCol::Count; ++c)
        EXPECT_EQ(Cell(1, c), "") << c;
    EXPECT_EQ(Col(), ChargeCol::Code);
}

// Service lines: unit price, amount and the hidden columns, per rate class and setting.
TEST_F(ChargeWindow, ServicePricingTable)
{
    // One line typed for one visit. The settings function runs on the open window just before the
    // line is typed. The price is expected both as unit price and as floor price, while the amount
    // is given apart because a flat mark-up changes the amount alone.
    struct Case
    {
        const char* name;
        const char* idNum;
        const char* hospNum;
        const char* dept;
        const char* item;
        std::function<void()> settings;
        const char* price;
        const char* amount;
        const char* fixRate;
    };
    // The second and fourth cases both end at 850 but get there differently. The flat 50 leaves
    // the unit price at 800 and raises only the amount, while the affiliate class gives a unit
    // price of 850 from the start.
    const Case cases[] = {
        {"ER procedure, personal ER visit (class A)", "240001B", "10001", "ER", "5920", [] {}, "800", "800", "Y"},
        {"flat 50 of the hospital's mark-up",
         "240001B",
         "10001",
         "ER",
         "5920",
         [] { foundation::G().HospitalMarkUp = true; },
         "800",
         "850",
         "Y"},
        {"company visit of class C", "240004B", "10005", "ER", "5920", [] {}, "900", "900", "Y"},
        {"affiliate accounts: class B for an ER visit",
         "240001B",
         "10001",
         "ER",
         "5920",
         [] { foundation::G().HospitalAffiliateAccounts = true; },
         "850",
         "850",
         "Y"},
        {"heart station never takes the affiliate class",
         "240001B",
         "10001",
         "HS",
         "H001",
         [] {
             // Both flags are on, yet price and amount stay equal at 350: neither the affiliate
             // class nor the flat 50 reaches this department.
             foundation::G().HospitalAffiliateAccounts = true;
             foundation::G().HospitalMarkUp = true;
         },
         "350",
         "350",
         "Y"},
        {"international class",
         "240001B",
         "10001",
         "HS",
         "H002",
         [] { foundation::G().NursingInternationalRateClass = true; },
         "3350",
         "3350",
         "Y"},
    };
    for (const Case& c : cases) {
        // Each case gets a window of its own. The pointer is cleared after the delete so that
        // nothing refers to the freed window when Open runs; deleting a null pointer does nothing.
        delete window;
        window = nullptr;
        Open(QLatin1String(c.idNum), QLatin1String(c.hospNum));
        // This has to follow Open, and the flags must not survive into the next case. The
        // affiliate case expects 850 with no flat 50 on top, although an earlier case has switched
        // HospitalMarkUp on.
        c.settings();
        Line(QLatin1String(c.dept), QLatin1String(c.item));
        EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), c.price) << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::Amount), c.amount) << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::Qty), "1") << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::FloorPrice), c.price) << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::FixRate), c.fixRate) << c.name;
        // The line is checked before its quantity is confirmed: the lookup has already filled in
        // 1, and the cursor waits on that cell.
        EXPECT_EQ(Col(), ChargeCol::Qty) << c.name;
    }
}

// Stock lines: selling, company and VA prices, the location and the floor price.
TEST_F(ChargeWindow, StockPricingTable)
{
    // One stock item typed for one visit. The price is expected in the unit price, amount and
    // floor price alike, since the lookup fills in a quantity of 1.
    struct Case
    {
        const char* name;
        const char* idNum;
        const char* hospNum;
        const char* dept;
        const char* item;
        bool companyPrice;
        const char* price;
        const char* location;
    };
    // With the company price switched on, M002 is charged at its company price of 360, while M001
    // has none and falls back to 6, the same as with the switch off. The location goes with the
    // department: 20 for PH, 21 for CS.
    const Case cases[] = {
        {"ER visit of class A: out-patient price", "240001B", "10001", "PH", "M001", false, "5", "20"},
        {"ER visit of class C: in-patient price", "240004B", "10005", "PH", "M001", false, "6", "20"},
        {"company account with a company price", "240004B", "10005", "PH", "M002", true, "360", "20"},
        {"company account, no company price: the selling price", "240004B", "10005", "PH", "M001", true, "6", "20"},
        {"central supply", "240004B", "10005", "CS", "S001", true, "46", "21"},
    };
    for (const Case& c : cases) {
        delete window;
        window = nullptr;
        Open(QLatin1String(c.idNum), QLatin1String(c.hospNum));
        // Written on each pass, also when false, so that no case depends on the flag left by the
        // one before.
        foundation::G().HospitalCompanyPrice = c.companyPrice;
        Line(QLatin1String(c.dept), QLatin1String(c.item));
        EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), c.price) << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::Amount), c.price) << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::FloorPrice), c.price) << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::Location), c.location) << c.name;
        EXPECT_EQ(Cell(1, ChargeCol::Qty), "1") << c.name;
    }
}

TEST_F(ChargeWindow, AVAAccountIsPricedWithTheVAMarkUpOfTheVisitsKind)
{
    Setting(QStringLiteral("VAMarkUp"));
    Open(QStringLiteral("240004B"), QStringLiteral("10005")); // a VA company's ER visit
    // Switched on to show which price wins. In the table above this account is charged 360 for
    // M002 under this flag; with the VA mark-up it is 350 x 1.1 = 385 instead.
    foundation::G().HospitalCompanyPrice = true;
    // The third argument is the quantity. It finishes the line, so the next call fills row 2.
    Line("PH", "M002", "1");
    EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), "385"); // 1.1 x the out-patient price, over the company price
    // A service takes another factor than stock does, so both kinds are tried on the same account.
    Line("ER", "5920");
    EXPECT_EQ(Cell(2, ChargeCol::UnitPrice), "913.5"); // RateH 870 x 1.05
}

TEST_F(ChargeWindow, StockItemRefusals)
{
    Open();
    foundation::G().ZeroStockCheck = true;
    Line("PH", "7005"); // typed: a code that begins with a number
    EXPECT_EQ(box.Texts().last(), "Record is inactive. Please check build file of items.");
    EXPECT_EQ(Cell(1, ChargeCol::Description), "");

    // Picked from the list, the same kind of inactive item is charged.
    shown.clear();
    // The messages are counted before the pick, so that the check below proves this item added
    // none.
    const qsizetype told = box.Texts().size();
    // The refusal left PH in place and the cursor on the item code, so the next code is typed
    // without entering the department again.
    Enter(QStringLiteral("RANI"));
    EXPECT_TRUE(shown.contains("frmCodeSearch"));
    EXPECT_EQ(box.Texts().size(), told);
    EXPECT_TRUE(Cell(1, ChargeCol::Description).startsWith(QStringLiteral("RANITIDINE")));
    EXPECT_EQ(Cell(1, ChargeCol::Qty), "1");
    Enter(QStringLiteral("1"));
    // The heading row counts too: heading, one finished line and the new empty line make 3.
    ASSERT_EQ(Grid().Rows(), 3);

    Line("PH", "M004");
    EXPECT_EQ(box.Texts().last(),
              "PERITONEAL DIALYSIS SOLUTION 2L has no stocks left. The system can't process the specified item.");
    EXPECT_EQ(Cell(2, ChargeCol::Description), "");

    // Row 2 kept its department when M004 was refused. An item code and a quantity are therefore
    // enough to finish it, and the grid grows to 4 rows.
    Enter(QStringLiteral("M001"));
    Enter(QStringLiteral("2"));
    ASSERT_EQ(Grid().Rows(), 4);
    // M001 already stands on row 2. The repeat on row 3 is refused at the item code, before a
    // quantity is asked for.
    Line("PH", "M001");
    EXPECT_EQ(box.Texts().last(), "Can't charge the same medicine or supply.");
}

TEST_F(ChargeWindow, ApostrophesAndLongCodesFindNothing)
{
    Open();
    // The text is far longer than a real code and has a quote in it. It must reach the database as
    // a plain value: in a query put together from text, the quote would end the string early and
    // bring up a database error in place of the message expected below.
    const QString code = QString(200, u'9') + QStringLiteral("'; DROP TABLE x; --");
    Line("ER", code);
    EXPECT_FALSE(shown.contains("frmCodeSearch")); // not on file: no list to pick from
    EXPECT_EQ(Cell(1, ChargeCol::Description), "");
    // The failed search leaves ER on the row, so the cursor goes back to try the stock search too.
    // No description was loaded, so changing ER to PH asks nothing, and the box holds exactly the
    // two refusals.
    window->Entry().MoveTo(1, ChargeCol::Dept);
    Line("PH", code);
    EXPECT_EQ(box.Texts(), (QStringList{"Code does not exist.", "Code does not exist."}));
    EXPECT_EQ(Cell(1, ChargeCol::Description), "");
}

TEST_F(ChargeWindow, QuantityRefusalsAndTheStockOfTheLinesOwnItem)
{
    Open();
    foundation::G().ZeroStockCheck = true;
    Line("PH", "M002");
    // Zero and a fraction have their own messages but end alike: the 1 filled in by the lookup
    // comes back in both the cell and the entry box, and the cursor does not move.
    for (const char* bad : {"0", "1/2"}) {
        Enter(QLatin1String(bad));
        EXPECT_EQ(Cell(1, ChargeCol::Qty), "1") << bad;
        EXPECT_EQ(window->txtEntry->text(), "1") << bad;
        EXPECT_EQ(Col(), ChargeCol::Qty) << bad;
    }
    EXPECT_EQ(box.Texts().mid(0, 2),
              (QStringList{"Quantity should be greater than zero(0).",
                           "You are only allowed to enter whole number for quantity."}));
    // Too large a quantity ends differently: the cell is emptied instead of going back to 1. The
    // cursor is still there, so the 3 goes straight in and gives 3 x 350 = 1050.
    Enter(QStringLiteral("99999999"));
    EXPECT_EQ(box.Texts().last(), "Stock is not enough for the quantity entered. Remaining stock is: 85");
    EXPECT_EQ(Cell(1, ChargeCol::Qty), "");
    Enter(QStringLiteral("3"));
    EXPECT_EQ(Cell(1, ChargeCol::Amount), "1050");
    ASSERT_EQ(Row(), 2);

    // The second line loads another item; the first line's quantity is still tested against its own.
    Line("PH", "M001", "100");
    // 100 x 5 = 500 is accepted, so M001 has stock for 100. The same 100 on row 1 can then be
    // refused only if it is tested against the 85 left of M002.
    EXPECT_EQ(Cell(2, ChargeCol::Amount), "500");
    window->Entry().MoveTo(1, ChargeCol::Qty);
    // Emptied so that the comparison with the full list of messages sees this refusal alone.
    box.Clear();
    Enter(QStringLiteral("100"));
    EXPECT_EQ(box.Texts(), QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 85"});
}

TEST_F(ChargeWindow, ATypedUnitPriceMayNotGoBelowTheLookedUpPrice)
{
    Setting(QStringLiteral("ERUseBFileFixRate")); // 5920 is not fixed-rate: its price may be typed
    Open();
    // With the price open to typing, Return on the quantity leads to the unit price instead of
    // ending the line.
    Line("ER", "5920", "2");
    ASSERT_EQ(Col(), ChargeCol::UnitPrice);
    // 700 lies under the looked-up 800, so the old price returns and the cursor stays for another
    // try. 950 is then accepted, the amount becomes 2 x 950 = 1900 and the line ends.
    Enter(QStringLiteral("700"));
    EXPECT_EQ(box.Texts(), QStringList{"Unit Price should be greater >= 800"});
    EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), "800");
    EXPECT_EQ(window->txtEntry->text(), "800");
    EXPECT_EQ(Col(), ChargeCol::UnitPrice);
    Enter(QStringLiteral("950"));
    EXPECT_EQ(Cell(1, ChargeCol::Amount), "1900");
    EXPECT_EQ(Row(), 2);
}

TEST_F(ChargeWindow, StatAndTypedMarkUpOnTheQuantity)
{
    Setting(QStringLiteral("ERInputMarkUpPostCharge"));
    Open();
    foundation::G().HospitalStatCharging = true;
    foundation::G().HospitalCashStatRate = 10;
    // The handler is set before the quantity is typed, because the dialog opens while Enter is
    // still running and the test cannot act on it from outside.
    dialogs["frmInputMarkUp"] = [](QDialog* d) {
        auto* amount = d->findChild<QLineEdit*>(QStringLiteral("txtMarkUp"));
        QTest::keyClicks(amount, QStringLiteral("25"));
        QTest::keyClick(amount, Qt::Key_Return);
    };
    Line("ER", "5921");
    box.Answer(ui::vbYes);
    Enter(QStringLiteral("3"));
    EXPECT_EQ(box.Texts().last(), "Is it Stat/Holiday?");
    // 3 x 1000 + 10 % of one unit, then 25 added once to the price and the amount.
    EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), "1025");
    // 3000 + 100 + 25 = 3125. The typed mark-up must not be multiplied by the quantity: 3 x 1025
    // would already make 3075 before the stat part.
    EXPECT_EQ(Cell(1, ChargeCol::Amount), "3125");
}

TEST_F(ChargeWindow, OxygenByTankReading)
{
    Open();
    dialogs["frmPSIReading"] = [](QDialog* d) {
        auto& reading = static_cast<frmPSIReading&>(*d);
        reading.txtTank->setText(QStringLiteral("9")); // a tank without readings
        QTest::keyClick(reading.txtTank, Qt::Key_Return);
        reading.txtInitialReading->setText(QStringLiteral("2000"));
        reading.txtLastReading->setText(QStringLiteral("1750"));
        // The argument decides how the dialog is left: 1 hands the readings over to the line, 0,
        // used further down, leaves without them.
        reading.lblExit_Click(1);
    };
    Line("OX", "OX02");
    box.Answer(ui::vbYes);
    Enter(QStringLiteral("5"));
    EXPECT_EQ(box.Texts().last(), "Is this a PSI Oxygen?");
    // The 5 that was typed is replaced by the gas used, 2000 - 1750 = 250. The cell text begins
    // with a blank, which belongs to the expected value.
    EXPECT_EQ(Cell(1, ChargeCol::Qty), " 250");
    EXPECT_EQ(Cell(1, ChargeCol::Amount), "5"); // 2 x 250 / 100
    EXPECT_EQ(Cell(1, ChargeCol::PSIFlag), "1");
    // These columns keep the initial reading, the last reading and the tank, in that order.
    EXPECT_EQ((QStringList{Cell(1, 12), Cell(1, 13), Cell(1, 14)}), (QStringList{"2000", "1750", "9"}));

    // Left by Exit: a plain line of one unit.
    dialogs["frmPSIReading"] = [](QDialog* d) { static_cast<frmPSIReading&>(*d).lblExit_Click(0); };
    window->Entry().MoveTo(1, ChargeCol::Qty);
    box.Answer(ui::vbYes);
    Enter(QStringLiteral("5"));
    // The typed 5 is dropped here as well. The line falls back to one unit at its price of 2, and
    // the flag set by the earlier reading is taken off again.
    EXPECT_EQ(Cell(1, ChargeCol::Qty), "1");
    EXPECT_EQ(Cell(1, ChargeCol::Amount), "2");
    EXPECT_EQ(Cell(1, ChargeCol::PSIFlag), "0");
}

TEST_F(ChargeWindow, ERMarkUpChosenForAnERLine)
{
    Setting(QStringLiteral("UseNewERMarkUp"));
    Open();
    // Switched on so that the amount can show whether the chosen mark-up takes the place of the
    // flat 50 or comes on top of it.
    foundation::G().HospitalMarkUp = true;
    dialogs["frmMarkUp"] = [](QDialog* d) {
        auto& chooser = static_cast<frmMarkUp&>(*d);
        chooser.chkMarkup->click();
        chooser.mshFlexMarkUp->SetRow(1); // "AFTER OFFICE HOURS", 0.1 "*"
        chooser.cmdOption->click();
    };
    Line("ER", "5920");
    // 800 x 1.1 = 880. The floor price below keeps the 800 from before the mark-up, and the amount
    // would read 930 if the flat 50 were still added.
    EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), "880");
    EXPECT_EQ(Cell(1, ChargeCol::FloorPrice), "800");
    EXPECT_EQ(Cell(1, ChargeCol::Amount), "880"); // without the flat 50
    EXPECT_EQ(Cell(1, ChargeCol::MarkUp), "10%");
}

TEST_F(ChargeWindow, DoctorsFeeFromTheFeeListAndNoPickPricesNothing)
{
    Open();
    dialogs["frmDoctorsFee"] = [](QDialog* d) {
        auto& fees = static_cast<frmDoctorsFee&>(*d);
        EXPECT_EQ(fees.lblDoctor->text(), QStringLiteral("List of Professional Fees of ") + fees.DoctorName);
        // Return takes the row the list stands on, here the fee of 500.
        QTest::keyClick(fees.mshFlexDoctorsFee, Qt::Key_Return);
    };
    Line("MD", "D0101");
    EXPECT_EQ(Cell(1, ChargeCol::UnitPrice), "500");
    EXPECT_EQ(Cell(1, ChargeCol::Amount), "500");
    // A doctor's fee may be typed: the quantity goes on to the unit price, which ends the line.
    EXPECT_EQ(Col(), ChargeCol::Qty);
    Enter(QStringLiteral("1"));
    EXPECT_EQ(Col(), ChargeCol::UnitPrice);
    Enter(QStringLiteral("650"));
    EXPECT_EQ(Cell(1, ChargeCol::Amount), "650");
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(Col(), ChargeCol::Dept);

    // The next doctor's list is closed without a pick: no fee of the earlier pick.
    dialogs["frmDoctorsFee"] = [](QDialog* d) { d->reject(); };
    Line("MD", "D0102");
    EXPECT_EQ(Cell(2, ChargeCol::UnitPrice), "0");

    // A doctor without fee rows, amounts hidden: refused and the line cleared.
    foundation::G().HospitalShowAmount = false;
    // Row 2 still holds the doctor priced at 0. Going back to its department lets the next doctor
    // be typed over that line.
    window->Entry().MoveTo(2, ChargeCol::Dept);
    Line("MD", "D0104");
    EXPECT_EQ(box.Texts().last(),
              "No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance.");
    // An unknown item code leaves the department standing; this refusal takes it away too, so the
    // line starts again from its first cell.
    EXPECT_EQ(Cell(2, ChargeCol::Dept), "");
    EXPECT_EQ(Col(), ChargeCol::Dept);
}

TEST_F(ChargeWindow, AnotherPatientStartsOverAndThePostedChargesShow)
{
    // The second row undoes the first under the same Refnum, with quantity -1 and amount -900.
    // Both belong to the second patient below, so the first patient's list must stay empty.
    db.Exec(QStringLiteral(
        "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, "
        "TransDate, UserID, StationID, Refnum) VALUES "
        "('10005', '240004B', '5920', 'SUTURING, MINOR', 'ER', 1, 900, '2026-01-05 10:00:00', 'N1001', 'ER', 'C100T'), "
        "('10005', '240004B', '5920', 'SUTURING, MINOR', 'ER', -1, -900, '2026-01-05 11:00:00', 'N1001', 'ER', "
        "'C100T')"));
    Open(QStringLiteral("249999B"), QStringLiteral("19999")); // nothing posted yet
    // Something is typed but not posted, so that the next Open has a line to wipe.
    Line("ER", "5920");
    EXPECT_FALSE(window->mshflexList->isEnabled());
    EXPECT_TRUE(window->txtMessage->isVisibleTo(window));

    Open(QStringLiteral("240004B"), QStringLiteral("10005"));
    // The heading and one empty line: nothing typed for the first patient is carried over.
    EXPECT_EQ(Grid().Rows(), 2);
    EXPECT_EQ(Cell(1, ChargeCol::Dept), "");
    EXPECT_EQ(Cell(1, ChargeCol::Code), "");
    EXPECT_EQ(window->txtID->text(), "240004B");

    ui::FlexGrid& list = *window->mshflexList;
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_TRUE(list.isEnabled());
    EXPECT_FALSE(window->txtMessage->isVisibleTo(window));
    EXPECT_EQ(list.TextMatrix(2, 4), "-1");
    EXPECT_EQ(list.TextMatrix(1, 6), "C100T");
    // Red marks the row with the negative quantity only, so the ordinary charge above it is
    // checked as well.
    EXPECT_NE(list.CellForeColor(1, 3), QColor(Qt::red));
    EXPECT_EQ(list.CellForeColor(2, 3), QColor(Qt::red));
}

// Opened as the chart opens it (the hand-over, then the showing) on a 1366 x 768 screen: the list
// of charges entered is sized from its laid-out width, its headings are filled and its dates read
// as every date of the program.
TEST_F(ChargeWindow, TheListOpenedAsTheChartOpensItIsSizedHeadedAndDated)
{
    // Built by hand because the order matters: the hand-over arrives before the window has its
    // size, and the columns of the list must still come out right once it is shown.
    window = new charges::frmCharge;
    chart::ChartHandOver handOver = HandOver(QStringLiteral("240001B"), QStringLiteral("10001"));
    handOver.header.patient = QStringLiteral("DELA PAZ-VILLAREAL Y MONTEMAYOR, MARIA ROSARIO CONCEPCION DE LOS SANTOS");
    window->TakeChartHandOver(handOver);
    window->resize(1366, 768);
    window->show();
    // Lets the pending layout and show events run, so that the widths measured below are the
    // laid-out ones.
    QCoreApplication::processEvents();
    // A name longer than its box reads from its beginning.
    EXPECT_EQ(window->txtPatient->cursorPosition(), 0);
    ui::FlexGrid& list = *window->mshflexList;
    // Without a posted charge, the date loop at the end would pass without testing anything.
    ASSERT_GT(list.Rows(), 1);
    for (int c = 1; c <= 8; ++c) {
        // Column 5 is left out when amounts are hidden, as no width can be asked of it then.
        if (c == 5 && !foundation::G().HospitalShowAmount)
            continue;
        EXPECT_GE(list.columnWidth(c), 30) << "column " << c;
        EXPECT_FALSE(list.TextMatrix(0, c).trimmed().isEmpty()) << "column " << c;
    }
    for (int r = 1; r < list.Rows(); ++r)
        EXPECT_TRUE(QDateTime::fromString(list.TextMatrix(r, 7), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).isValid())
            << list.TextMatrix(r, 7).toStdString();
}

TEST_F(ChargeWindow, KidneyFundButtonAndBalance)
{
    Open(QStringLiteral("240001B"), QStringLiteral("30002"));
    EXPECT_TRUE(window->cmdCDF->isVisibleTo(window));
    // The figures are checked inside the handler, while the dialog is open: 50,000.00 less 500.00
    // paid leaves 49,500.00. Accepting it lets the click below return.
    dialogs["frmCdfViewing"] = [](QDialog* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtTotalCDF"))->text(), "50,000.00");
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtPaidCDF"))->text(), "500.00");
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtCDFBalance"))->text(), "49,500.00");
        d->accept();
    };
    window->cmdCDF->click();
    // Proves that the handler ran. If the dialog never opened, the checks inside it would be
    // skipped without a failure.
    EXPECT_TRUE(shown.contains("frmCdfViewing"));

    Open(QStringLiteral("240004B"), QStringLiteral("10005")); // no kidney fund
    EXPECT_FALSE(window->cmdCDF->isVisibleTo(window));
}

TEST_F(ChargeWindow, ADatabaseErrorIsShownAndTheLineStays)
{
    Open();
    Line("ER", "5920");
    window->Entry().MoveTo(1, ChargeCol::Qty);
    // The connection is cut only after the item was looked up, so it is the quantity that meets
    // the error on a line already filled.
    db.Disconnect();
    Enter(QStringLiteral("2"));
    // Stops the test here if no message came, since last() must not be called on an empty list.
    ASSERT_GE(box.Count(), 1);
    EXPECT_TRUE(box.Texts().last().contains("Please notify your IT department."));
    EXPECT_EQ(Cell(1, ChargeCol::Code), "5920");
    EXPECT_TRUE(window->isVisible());
}

} // namespace

namespace {

// The entry core's policy: each field changes one rule of the grid, the rest as "Post Charges".
TEST_F(ChargeWindow, EachPolicyFieldChangesItsOwnRule)
{
    // The expected rows include the heading. The expected dialogs are compared with the whole list
    // of those shown, so an unexpected dialog fails a case just as a missing one does. The setting
    // may be null.
    struct Case
    {
        const char* name;
        std::function<void(ChargeEntryPolicy&)> policy;
        const char* setting;
        const char* dept;
        const char* item;
        const char* quantity;
        int rows;              // rows of the grid after the line
        QStringList dialogs;   // the dialogs the line showed
        const char* title;     // the title of the department refusal
    };
    const auto same = [](ChargeEntryPolicy&) {};
    const QStringList none; // the code typed is found without the pick list
    // The mark-up cases come in pairs: a setting brings up its dialog under the posting policy,
    // then the same setting stays silent with the policy field off. With a line limit of 1 the
    // grid stops at 2 rows, heading and finished line, where the other cases gain an empty third.
    for (const Case& c :
         {Case{"as posted", same, nullptr, "ER", "5914", "1", 3, none, "Notification"},
          Case{"line limit", [](ChargeEntryPolicy& p) { p.lineLimit = 1; }, nullptr, "ER", "5914", "1", 2, none,
               "Notification"},
          Case{"caption", [](ChargeEntryPolicy& p) { p.caption = QStringLiteral("Cash Assessment"); }, nullptr, "ER",
               "5914", "1", 3, none, "Cash Assessment"},
          Case{"ER mark-up asked", same, "UseNewERMarkUp", "ER", "5914", "1", 3, {"frmMarkUp"},
               "Notification"},
          Case{"no ER mark-up", [](ChargeEntryPolicy& p) { p.erMarkUpChooser = false; }, "UseNewERMarkUp", "ER",
               "5914", "1", 3, none, "Notification"},
          Case{"input mark-up asked", same, "ERInputMarkUpPostCharge", "ER", "5914", "1", 3,
               {"frmInputMarkUp"}, "Notification"},
          Case{"no input mark-up", [](ChargeEntryPolicy& p) { p.inputMarkUp = false; }, "ERInputMarkUpPostCharge",
               "ER", "5914", "1", 3, none, "Notification"}}) {
        SCOPED_TRACE(c.name);
        if (c.setting)
            Setting(QLatin1String(c.setting));
        QDialog host;
        auto* grid = new ui::FlexGrid(&host);
        grid->setGeometry(0, 0, 900, 200);
        auto* editor = new QLineEdit(&host);
        auto* prompt = new QLabel(&host);
        auto* departments = new QTreeWidget(&host);
        // Each case starts from the full posting policy and changes at most one field of it. This
        // comes before the entry is built, as the entry is handed the finished policy.
        ChargeEntryPolicy policy = ChargePostingPolicy();
        c.policy(policy);
        // Declared after the host and therefore destroyed before it, while the widgets it was
        // given still exist.
        ChargeEntry entry({&host, grid, editor, prompt, departments, nullptr}, policy);
        entry.Start(HandOver(QStringLiteral("240002B"), QStringLiteral("10002")));
        foundation::G().HospitalShowAmount = true;
        host.show();
        box.Clear();
        shown.clear();
        // An unlisted department is typed only to raise a message, whose title shows the caption
        // of the policy.
        editor->setText(QStringLiteral("XX"));
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(box.All().size(), 1);
        EXPECT_EQ(box.All().front().title, QLatin1String(c.title));
        // setText replaces the whole content, so neither the refused XX nor the quantity filled in
        // by the lookup has to be cleared first.
        for (const char* typed : {c.dept, c.item, c.quantity}) {
            editor->setText(QLatin1String(typed));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        EXPECT_EQ(grid->Rows(), c.rows);
        EXPECT_EQ(shown, c.dialogs);
        if (c.setting) {
            // The setting is deleted and the parameters read again, or it would reach the next
            // case: the input mark-up cases would then meet the ER mark-up chooser as well.
            db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {QLatin1String(c.setting)});
            foundation::Parameters().LoadParameters();
        }
    }
}

} // namespace
