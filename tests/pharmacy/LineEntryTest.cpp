// The line entry of the request windows: each check of a typed code as one table of (settings,
// visit, line, key: message, line state), then pricing, the dosage and quantity steps and the
// STAT mark.
#include "PharmacyFixture.h"

#include "db/Connection.h"
#include "ui/FlexGrid.h"

namespace {

using pharmacy::frmPHEntry;

// Adds two data helpers to the pharmacy fixture. They are public because the setUp functions in
// the table of checks reach them from outside, through a LineEntry reference.
class LineEntry : public PharmacyFixture
{
public:
    // An admission charged to a company account, in a ward of class B.
    void CompanyAdmission()
    {
        // The visit number has no B at the end, unlike the ER visits used here. Account C003 is
        // what the company price cases rely on, and room 301 the room-class case.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum, AdmDate, RoomID) "
                               "VALUES ('2400170', '10005', 'C003', datetime('now', 'localtime', '-1 days'), '301')"));
    }
    // Plays the pharmacy: the visit's request of the item was processed a while ago today.
    void ProcessedToday(const QString& idNum, const QString& item)
    {
        // ProcessDate is the current moment, so the request counts as processed today even just
        // after midnight, when Requestdate still falls on the day before. The fixed number
        // R0009901 lets the loop over the checks delete this row again before the next case.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, "
                               "RevenueID, ItemID, Description, Amount, Quantity, Requestdate, RecordStatus, ProcessDate) "
                               "VALUES ('R0009901', '10001', ?, 'O', 'PH', ?, 'PROCESSED', '5', '1', "
                               "datetime('now', 'localtime', '-1 minutes'), 'X', datetime('now', 'localtime'))"),
                {idNum, item});
    }
};

// One row of the table of checks: how to prepare the data, what to type, and what the message box
// and the line must show afterwards.
struct CheckCase
{
    const char* name;
    // Runs after the fixture is set up anew and before the window opens. Empty when the case needs
    // no preparation, so it is tested before the call: calling an empty std::function throws.
    std::function<void(LineEntry&)> setUp;
    QString idNum;
    QStringList before; // codes entered on the lines before, each accepted
    QString typed;
    int answer;            // the answer to a question; 0: none asked
    QString message;       // the start of the message shown; empty: none
    QString codeAfter;     // the Code cell of the line afterwards
    QString descriptionAfter;
    // Counts the heading row too. A refused first code leaves 2, the heading and the still empty
    // line; an accepted one gives 3, as a new empty line is added. The duplicate cases also end at
    // 3: heading, accepted M001, refused line.
    int rowsAfter;
};

TEST_F(LineEntry, EachCheckOfACodeStopsOrPassesTheLine)
{
    // Where a question is asked, the same code appears with both answers: No leaves the line
    // empty, Yes fills it. M004 likewise appears with and without ERShowZeroOnHand, so the stock
    // message is tied to that flag. The last case types "m001" and expects the code cell in
    // capitals.
    const CheckCase cases[] = {
        {"unknown code", {}, "240001B", {}, "12345", 0, "Code does not exist.", "", "", 2},
        {"inactive item", {}, "240001B", {}, "M007", 0, "Item is inactive. Please check build file of items.", "", "", 2},
        {"duplicate", {}, "240001B", {"M001"}, "M001", 0,
         "Can't request the same medicine. Please check previous requests.", "", "", 3},
        {"duplicate, generic-list hospital", [](LineEntry& t) { t.Hospital("Bygeneric", 1); }, "240001B", {"M001"},
         "M001", 0, "Can't request the same medicine! Please check previous requests.", "", "", 3},
        {"pending request", {}, "240003B", {}, "M003", 0, "The same exam had been requested at ", "", "", 2},
        {"processed today, not repeated", [](LineEntry& t) { t.ProcessedToday("240001B", "M002"); }, "240001B", {},
         "M002", ui::vbNo, "This request has been PROCESSED TODAY AT ", "", "", 2},
        {"processed today, repeated", [](LineEntry& t) { t.ProcessedToday("240001B", "M002"); }, "240001B", {},
         "M002", ui::vbYes, "This request has been PROCESSED TODAY AT ", "M002", "CEFTRIAXONE 1G VIAL", 3},
        {"Z-package notice only informs",
         [](LineEntry& t) {
             // The setting turns the notice on and the row supplies the last transaction quoted in
             // its text. The line is still filled, since this message asks nothing.
             t.Setting("NurseCheckZPDFirstPackage", "1");
             t.db.Exec(QStringLiteral("INSERT INTO capd..tbCapdZFirstPackage (HospNum, IDNum, LastPDTransaction) "
                                      "VALUES ('10001', '', '12/01/2026 PD EXCHANGE')"));
         },
         "240001B", {}, "M004", 0,
         "This patient is under PD First Package Z-Package and receives 3x bags per day from Philhealth.\r\nNote: "
         "Patient Last Transaction: 12/01/2026 PD EXCHANGE",
         "M004", "PERITONEAL DIALYSIS SOLUTION 2L", 3},
        {"outside the formulary, no bypass",
         [](LineEntry& t) {
             // With both settings on, the item is refused outright. CheckPNF alone turns the
             // refusal into a question, as the two cases after this one show.
             t.Setting("CheckPNF", "1");
             t.Setting("NoPNFByPass", "1");
         },
         "240001B", {}, "M006", 0, "Item is not under PNF list.", "", "", 2},
        {"outside the formulary, bypass refused", [](LineEntry& t) { t.Setting("CheckPNF", "1"); }, "240001B", {},
         "M006", ui::vbNo, "Item is not under PNF list. Would you like to continue?", "", "", 2},
        {"outside the formulary, bypass taken", [](LineEntry& t) { t.Setting("CheckPNF", "1"); }, "240001B", {},
         "M006", ui::vbYes, "Item is not under PNF list. Would you like to continue?", "M006",
         "MOTHER'S BEST ORS SACHET", 3},
        {"no stock", [](LineEntry& t) { t.Nursing("ERShowZeroOnHand", 1); }, "240001B", {}, "M004", 0,
         "There is no stock left for PERITONEAL DIALYSIS SOLUTION 2L. The system can't process the specified item.",
         "", "", 2},
        {"no stock test without the flag", {}, "240001B", {}, "M004", 0, "", "M004", "PERITONEAL DIALYSIS SOLUTION 2L",
         3},
        {"a clean line", {}, "240001B", {}, "m001", 0, "", "M001", "PARACETAMOL 500MG TAB", 3},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before this body, so each round first takes
        // that state down, clears the data and sets up again. The SetUp of the last round is
        // matched by the framework's own TearDown.
        TearDown();
        db.Exec(QStringLiteral("DELETE FROM capd..tbCapdZFirstPackage"));
        // Settings written by an earlier case would otherwise change the later ones: a CheckPNF
        // left at 1, for instance, would add the formulary check to every case after it.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field IN ('CheckPNF', 'NoPNFByPass', "
                               "'NurseCheckZPDFirstPackage')"));
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE RequestNum = 'R0009901'"));
        // Both flags go back to 0 here, and a case that needs one turns it on in its own setUp.
        Hospital(QStringLiteral("Bygeneric"), 0);
        Nursing(QStringLiteral("ERShowZeroOnHand"), 0);
        SetUp();
        if (c.setUp)
            c.setUp(*this);
        // The window opens last, once the settings and rows of the case are in place.
        auto form = Open(Variant::Plain, c.idNum);
        // An accepted code adds an empty line, so moving to the last row changes the row: from 1
        // to 2 after M001. A refused code adds none, the move ends on the same row, and the
        // assertion stops the test before the real check would be judged on a wrong start.
        for (const QString& code : c.before) {
            Key(*form, code);
            const int row = form->mshflexEntry->Row();
            form->Entry().MoveTo(form->mshflexEntry->Rows() - 1, 1);
            ASSERT_NE(row, form->mshflexEntry->Row()) << "the line before was not accepted";
        }
        // Drops messages from the lines before, so that the first text read below belongs to the
        // code under test.
        box.Clear();
        if (c.answer)
            box.Answer(c.answer);
        // Taken before the key: once the code is accepted, the last row is the new empty line and
        // no longer the one being checked.
        const int row = form->mshflexEntry->Rows() - 1;
        Key(*form, c.typed);
        // Without an expected message not even a harmless box may appear. Otherwise only the start
        // of the first text is compared, because some messages go on with a time that changes from
        // run to run.
        if (c.message.isEmpty())
            EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
        else
            EXPECT_TRUE(box.Count() > 0 && box.Texts().constFirst().startsWith(c.message))
                << box.Texts().join(u'|').toStdString() << " / " << asked.join(u'|').toStdString() << " / "
                << form->txtEntry->text().toStdString();
        EXPECT_EQ(Cell(*form, row, 1), c.codeAfter);
        EXPECT_EQ(Cell(*form, row, 2), c.descriptionAfter);
        EXPECT_EQ(form->mshflexEntry->Rows(), c.rowsAfter);
    }
}

TEST_F(LineEntry, ABrandLineIsFilledAndTheCursorGoesToItsDosage)
{
    // Turns the STAT mark of a new line to Y, read from column 9 below.
    Nursing(QStringLiteral("ERClinicalDFSTAT"), 1);
    Nursing(QStringLiteral("ERAutoRemarks"), QStringLiteral("GIVE NOW"));
    auto form = Open(Variant::Plain);
    Key(*form, QStringLiteral("M001"));
    EXPECT_EQ(Cell(*form, 1, 3), "PRN");
    EXPECT_EQ(Cell(*form, 1, 4), "1");
    EXPECT_EQ(Cell(*form, 1, 5), "5"); // the out-patient price of an ER visit
    EXPECT_EQ(Cell(*form, 1, 6), "GIVE NOW");
    // Equal to the amount in column 5 as long as the quantity is 1.
    EXPECT_EQ(Cell(*form, 1, 8), "5");
    EXPECT_EQ(Cell(*form, 1, 9), "Y");
    // The code has already put PRN in Dosage, yet the cursor stops there so that another dosage
    // can be typed over it.
    EXPECT_EQ(form->mshflexEntry->Col(), 3);
    // Complete at once: one empty line waits below.
    EXPECT_EQ(form->mshflexEntry->Rows(), 3);
    EXPECT_EQ(Cell(*form, 2, 0), "2");
}

TEST_F(LineEntry, PricesFollowTheVisitTheCompanyAndTheVAAccount)
{
    // Added once before the loop, since all the cases for visit 2400170 share it.
    CompanyAdmission();
    struct PriceCase
    {
        const char* name;
        QString idNum;
        bool va;
        bool companyPrice;
        bool sellingPriceIn;
        bool roomClass;
        QString code;
        QString amount;
    };
    // M002 has a different price on each path, so the figure alone tells which one was taken: 350
    // out-patient, 380 in-patient, 360 company, 400 room class. The VA account adds a tenth to the
    // out-patient price: 350 + 35 = 385. M001 has no company price and falls back to its
    // in-patient price of 6.
    const PriceCase cases[] = {
        {"ER visit: out-patient price", "240001B", false, false, false, false, "M002", "350"},
        {"ER visit with the in-patient price flag", "240001B", false, false, true, false, "M002", "380"},
        {"admission: in-patient price", "2400170", false, false, false, false, "M002", "380"},
        {"company account", "2400170", false, true, false, false, "M002", "360"},
        {"company account, no company price: own selling price", "2400170", false, true, false, false, "M001", "6"},
        {"VA account: marked up", "240001B", true, false, false, false, "M002", "385"},
        {"room-class price of the admission", "2400170", false, false, false, true, "M002", "400"},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three switches are written for each case, off as well as on, so that none keeps the
        // value of the case before.
        Hospital(QStringLiteral("isCompanyPrice"), c.companyPrice ? 1 : 0);
        Nursing(QStringLiteral("ERSuppliesSellingPriceIn"), c.sellingPriceIn ? 1 : 0);
        Setting(QStringLiteral("InventoryRoomClassRate"), c.roomClass ? QStringLiteral("1") : QStringLiteral("0"));
        auto form = Open(Variant::Plain, c.idNum, QStringLiteral("10005"), c.va);
        // A company price read for an earlier line is never carried to this one.
        if (c.companyPrice && c.code == u"M001") {
            Key(*form, QStringLiteral("M002"));
            form->Entry().MoveTo(2, 1);
        }
        // Row 2 when M002 was entered first, otherwise row 1.
        const int row = form->mshflexEntry->Row();
        Key(*form, c.code);
        EXPECT_EQ(Cell(*form, row, 5), c.amount);
        EXPECT_EQ(Cell(*form, row, 8), c.amount);
    }
}

TEST_F(LineEntry, GenericSearchFillsTheGenericLineAndSkipsTheItemChecks)
{
    Hospital(QStringLiteral("Bygeneric"), 1);
    auto form = Open(Variant::Plain);
    // The lookup is held behind a shared interface; the cast gives access to SearchGeneric and
    // Generic, so the search can be checked directly before it is used through the window.
    components::clsDrug* drugs = dynamic_cast<components::clsDrug*>(shell::Siblings().DrugLookup.get());
    ASSERT_TRUE(drugs->SearchGeneric(QStringLiteral("G02")));
    EXPECT_EQ(drugs->Generic().GenericName, "CEFTRIAXONE");
    EXPECT_EQ(drugs->Generic().ClassificationName, "ANTIBIOTIC");
    // A generic code that is a number goes straight to the generic search.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationID) "
                           "VALUES ('501', 'AMOXICILLIN', 'ANTIB')"));
    Key(*form, QStringLiteral("501"));
    EXPECT_EQ(Cell(*form, 1, 1), "501");
    // Built from the generic name and the name of its classification, looked up from the stored
    // code ANTIB.
    EXPECT_EQ(Cell(*form, 1, 2), "AMOXICILLIN(ANTIBIOTIC)");
    // Unlike a brand line, a generic one starts without PRN and without a quantity, and its price
    // is 0.
    EXPECT_EQ(Cell(*form, 1, 3), "");
    EXPECT_EQ(Cell(*form, 1, 4), "");
    EXPECT_EQ(Cell(*form, 1, 5), "0");
    // Column 7 marks the line as generic.
    EXPECT_EQ(Cell(*form, 1, 7), "1");
    EXPECT_EQ(Cell(*form, 1, 8), "0");
    // The same generic code is taken again on another line: a generic line names no item.
    Key(*form, QStringLiteral("Q8H"));
    // Every eight hours is 24 / 8 = 3 doses a day.
    EXPECT_EQ(Cell(*form, 1, 4), "3");
    form->Entry().MoveTo(2, 1);
    Key(*form, QStringLiteral("501"));
    EXPECT_EQ(Cell(*form, 2, 1), "501");
    // For a brand code the second entry would have brought up the duplicate message.
    EXPECT_EQ(box.Count(), 0);
}

// With the stock check on, a generic line names no stock item: its dosage and quantity pass
// without a stock test.
TEST_F(LineEntry, AGenericLineSkipsTheStockTests)
{
    Hospital(QStringLiteral("Bygeneric"), 1);
    // The flag under which a brand item without stock is refused, so the silence below comes from
    // the line being generic.
    Nursing(QStringLiteral("ERShowZeroOnHand"), 1);
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationID) "
                           "VALUES ('501', 'AMOXICILLIN', 'ANTIB')"));
    auto form = Open(Variant::Plain);
    Key(*form, QStringLiteral("501")); // a number goes straight to the generic search
    // Must hold before the rest means anything: on an ordinary line the stock test would apply.
    ASSERT_EQ(Cell(*form, 1, 7), "1");
    Key(*form, QStringLiteral("Q8H"));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Cell(*form, 1, 3), "Q8H");
    EXPECT_EQ(Cell(*form, 1, 4), "3");
    // The dosage has filled in 3. Going back to Quantity takes the other path to a stock test, a
    // number typed by hand.
    form->Entry().MoveTo(1, 4);
    Key(*form, QStringLiteral("2"));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Cell(*form, 1, 4), "2");
}

// A demo dosage fills the quantity with its doses a day, and the cursor stands in Quantity with
// that number selected: what the nurse types replaces it.
TEST_F(LineEntry, ADemoDosageFillsTheQuantityThatTypingReplaces)
{
    auto form = Open(Variant::Plain);
    Key(*form, QStringLiteral("M001"));
    ASSERT_EQ(form->mshflexEntry->Col(), 3);
    // Typed key by key and not set as a whole, since the point is what typing does to the selected
    // text.
    QTest::keyClicks(form->txtEntry, QStringLiteral("TID"));
    Enter(*form);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Cell(*form, 1, 3), "TID");
    EXPECT_EQ(Cell(*form, 1, 4), "3");
    ASSERT_EQ(form->mshflexEntry->Col(), 4);
    EXPECT_EQ(form->txtEntry->text(), "3");
    EXPECT_EQ(form->txtEntry->selectedText(), "3");
    // Replaces the selected 3. Without the selection the digit would join it and give 32 or 23.
    QTest::keyClicks(form->txtEntry, QStringLiteral("2"));
    Enter(*form);
    EXPECT_EQ(Cell(*form, 1, 4), "2");
}

TEST_F(LineEntry, DosageAndQuantityStepsTestTheLinesOwnItem)
{
    Nursing(QStringLiteral("ERShowZeroOnHand"), 1);
    auto form = Open(Variant::Plain);
    Key(*form, QStringLiteral("M006")); // two sachets on hand
    // Refused because 3 doses exceed the 2 on hand. Dosage and Quantity are both left empty, and
    // the cursor stays in Dosage for another try.
    Key(*form, QStringLiteral("Q8H"));  // three doses: more than the stock
    EXPECT_EQ(box.Texts().value(0),
              "There is no enough stock left for MOTHER'S BEST ORS SACHET. Remaining stock is 2. The system can't "
              "process the specified item.");
    EXPECT_EQ(Cell(*form, 1, 3), "");
    EXPECT_EQ(Cell(*form, 1, 4), "");
    EXPECT_EQ(form->mshflexEntry->Col(), 3);
    box.Clear();
    Key(*form, QStringLiteral("XYZ"));
    EXPECT_EQ(box.Texts(), QStringList{"Dosage code does not exist."});
    box.Clear();
    // Once a day needs one sachet, which the stock of two covers, so the cursor moves on to
    // Quantity.
    Key(*form, QStringLiteral("OD"));
    EXPECT_EQ(form->mshflexEntry->Col(), 4);
    // A second line loads a well-stocked item; the first line's quantity still meets its own stock.
    form->Entry().MoveTo(2, 1);
    Key(*form, QStringLiteral("M001"));
    form->Entry().MoveTo(1, 4);
    box.Clear();
    // Checked against the 2 of M006, although M001 was the last item loaded. A stock figure kept
    // from the latest lookup would let this quantity pass.
    Key(*form, QStringLiteral("3"));
    EXPECT_EQ(box.Texts(), QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 2"});
    EXPECT_EQ(Cell(*form, 1, 4), "");
    box.Clear();
    Key(*form, QStringLiteral("2"));
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(Cell(*form, 1, 5), "30"); // two at the out-patient price of 15
}

TEST_F(LineEntry, QuantitiesAreWholeOrWellFormedDecimals)
{
    struct QtyCase
    {
        QString typed;
        bool decimals;
        QString message;
        QString amount; // of the line afterwards (unit price 5)
    };
    // A refused entry leaves the quantity at 1 and the amount at 5. Accepted ones are multiplied
    // by the unit price: 999 x 5 = 4995, 2.5 x 5 = 12.5, .5 x 5 = 2.5. A fraction with a slash or
    // a number with two points is refused even when decimals are allowed.
    const QtyCase cases[] = {
        {"0", false, "Quantity should be greater than zero(0).", "5"},
        {"2.5", false, "You are only allowed to enter whole number for quantity.", "5"},
        {"1/2", false, "You are only allowed to enter whole number for quantity.", "5"},
        {"999", false, "", "4995"},
        {"2.5", true, "", "12.5"},
        {"1/2", true, "You are only allowed to enter whole number for quantity.", "5"},
        {"1..5", true, "You are only allowed to enter whole number for quantity.", "5"},
        {".5", true, "", "2.5"},
    };
    for (const QtyCase& c : cases) {
        SCOPED_TRACE((c.typed + (c.decimals ? " with decimals" : "")).toStdString());
        // Written before the window opens, as each case opens a window of its own.
        Setting(QStringLiteral("ERAllowDecimalQty"), c.decimals ? QStringLiteral("1") : QStringLiteral("0"));
        auto form = Open(Variant::Plain);
        Key(*form, QStringLiteral("M001"));
        form->Entry().MoveTo(1, 4);
        box.Clear();
        Key(*form, c.typed);
        // Compares the joined texts whole, so a second message would fail the case too.
        EXPECT_EQ(box.Texts().join(u'|'), c.message);
        EXPECT_EQ(Cell(*form, 1, 5), c.amount);
        // After a refusal the cursor must wait in Quantity, where the number can be typed again.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(form->mshflexEntry->Col(), 4);
        }
    }
}

TEST_F(LineEntry, StatMarkIsYOrNAndTheLineEndsThere)
{
    auto form = Open(Variant::Plain);
    Key(*form, QStringLiteral("M001"));
    form->Entry().MoveTo(1, 9);
    // A wrong mark is not kept: the cell falls back to N, and the cursor remains in the column, so
    // the Y that follows lands in the same cell.
    Key(*form, QStringLiteral("X"));
    EXPECT_EQ(box.Texts(), QStringList{"Invalid entry. Please enter <Y> STAT and <N> Non STAT."});
    EXPECT_EQ(Cell(*form, 1, 9), "N");
    Key(*form, QStringLiteral("Y"));
    EXPECT_EQ(Cell(*form, 1, 9), "Y");
    // STAT is the last column, so a valid mark takes the cursor to the Code cell of the next line.
    EXPECT_EQ(form->mshflexEntry->Row(), 2);
    EXPECT_EQ(form->mshflexEntry->Col(), 1);
}

TEST_F(LineEntry, EnterInAHiddenStatColumnEndsTheLine)
{
    // Hiding the column must not trap the cursor: an entry made at column 9 still ends the line as
    // it does when the column is visible.
    Setting(QStringLiteral("ERHidePHCSSTATCol"), QStringLiteral("1"));
    auto form = Open(Variant::Plain);
    Key(*form, QStringLiteral("M001"));
    form->Entry().MoveTo(1, 9);
    Key(*form, QStringLiteral("N"));
    EXPECT_EQ(form->mshflexEntry->Row(), 2);
    EXPECT_EQ(form->mshflexEntry->Col(), 1);
}

TEST_F(LineEntry, FreeLineWithCode00TakesADescription)
{
    auto form = Open(Variant::Plain);
    // Code 00 stands for no item: the cursor goes to Description, which other codes fill by
    // themselves, and the Code cell is left empty.
    Key(*form, QStringLiteral("00"));
    EXPECT_EQ(form->mshflexEntry->Col(), 2);
    Key(*form, QStringLiteral("HOME MEDICINE"));
    EXPECT_EQ(Cell(*form, 1, 2), "HOME MEDICINE");
    EXPECT_EQ(Cell(*form, 1, 1), "");
}

TEST_F(LineEntry, DeleteAsksAndRenumbers)
{
    auto form = Open(Variant::Plain);
    // With nothing entered yet, the delete button only informs and asks no question.
    form->cmdMedOption_2->click();
    EXPECT_EQ(box.Texts(), QStringList{"Row cannot be deleted because there are no entries yet."});
    Key(*form, QStringLiteral("M001"));
    form->Entry().MoveTo(2, 1);
    Key(*form, QStringLiteral("M002"));
    // F3 deletes the line the cursor is on, so the cursor has to return to the first one.
    form->Entry().MoveTo(1, 1);
    box.Clear();
    box.Answer(ui::vbYes);
    QTest::keyClick(form->txtEntry, Qt::Key_F3);
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure to delete PARACETAMOL 500MG TAB?"});
    EXPECT_EQ(Cell(*form, 1, 1), "M002");
    EXPECT_EQ(Cell(*form, 1, 0), "1");
    EXPECT_EQ(Cell(*form, 2, 0), "2");
}

// The questions that would drop a typed line, in the medicine and the supply windows, close by Esc
// and delete by F3, answer No on Enter (their default): the window stays with its line.
TEST_F(LineEntry, EveryQuestionThatDropsTypedLinesKeepsThemOnEnter)
{
    for (const auto& [variant, code] : {std::pair{Variant::Plain, QStringLiteral("M001")},
                                        std::pair{Variant::Supplies, QStringLiteral("S001")}}) {
        SCOPED_TRACE(code.toStdString());
        auto form = Open(variant);
        Key(*form, code);
        const QString line = Cell(*form, 1, 2);
        ASSERT_FALSE(line.isEmpty());
        // Both keys are tried in the same window, which works only because the answer No to the
        // first question leaves the window and its line in place.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F3}) {
            box.Clear();
            box.Answer(ui::vbNo); // what Enter answers on a box whose default is No
            form->Entry().MoveTo(1, 1);
            QTest::keyClick(form->txtEntry, key);
            ASSERT_EQ(box.Count(), 1) << key;
            // The answer given above is fixed in advance and can't show which button Enter would
            // press. The style flag does: it makes the second button the default, which is No in a
            // Yes/No box.
            EXPECT_TRUE(box.All().constFirst().style & ui::vbDefaultButton2)
                << box.Texts().constFirst().toStdString() << " answers Yes on Enter";
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(Cell(*form, 1, 2), line);
        }
    }
}

TEST_F(LineEntry, SupplyLineIsCompleteAtOnceWithItsStatMark)
{
    auto form = Open(Variant::Supplies);
    Key(*form, QStringLiteral("S001"));
    EXPECT_EQ(Cell(*form, 1, 2), "IV CANNULA G20");
    EXPECT_EQ(Cell(*form, 1, 4), "1");
    EXPECT_EQ(Cell(*form, 1, 5), "45");
    // In this window the STAT mark stands in column 8, one to the left of where the medicine
    // window has it.
    EXPECT_EQ(Cell(*form, 1, 8), "N");
    EXPECT_EQ(form->mshflexEntry->Rows(), 3);
    // Dosage is passed over: the cursor goes from Code straight to Quantity.
    EXPECT_EQ(form->mshflexEntry->Col(), 4);
    Key(*form, QStringLiteral("3"));
    // 3 x 45, the price shown at quantity 1.
    EXPECT_EQ(Cell(*form, 1, 5), "135");
    form->Entry().MoveTo(2, 1);
    Key(*form, QStringLiteral("S001"));
    // The supply window refuses duplicates too, with its own wording, and leaves the second Code
    // cell empty.
    EXPECT_EQ(box.Texts(), QStringList{"Can't request the same supply."});
    EXPECT_EQ(Cell(*form, 2, 1), "");
}

// The supply window's widths: the quantity an eleventh of the grid's 11400 twips, the line number a
// third of the dosage heading's width plus 50, the rest from these two.
TEST_F(LineEntry, SupplyColumnsAreSizedFromTheGridAndTheDosageHeading)
{
    // A grid that is never shown, given the headings only to measure them. The width of the Dosage
    // heading is read from it and not written as a number, so the expectation follows whatever the
    // grid works out for that text.
    ui::FlexGrid heading;
    heading.SetFormatString(QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks ||<STAT"));
    const int number = heading.ColWidth(3) / 3 + 50;
    // The first case shows everything; the second hides the amounts by a setting, the third by the
    // hospital flag, with the STAT column hidden as well. A hidden amount is 0 wide, a hidden STAT
    // column 1.
    const struct
    {
        const char* name;
        bool showAmount;
        const char* hideAmount;
        const char* hideStat;
        int amount;
        int stat;
    } cases[] = {
        {"amounts shown", true, "0", "0", 1036, 600},
        {"amounts hidden by the setting", true, "1", "0", 0, 600},
        {"amounts hidden by the hospital", false, "0", "1", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hospital(QStringLiteral("IsShowAmount"), c.showAmount ? 1 : 0);
        Setting(QStringLiteral("HideCSPHRequestAmt"), QLatin1String(c.hideAmount));
        Setting(QStringLiteral("ERHidePHCSSTATCol"), QLatin1String(c.hideStat));
        auto form = Open(Variant::Supplies);
        const ui::FlexGrid& g = *form->mshflexEntry;
        QList<int> widths;
        for (int col = 0; col < g.Cols(); ++col)
            widths << g.ColWidth(col);
        // Quantity is 11400 / 11 = 1036 with the fraction cut off. For a Dosage heading 600 wide
        // the first three columns would be 250, 750 and 3000. Remarks stays at 3944 in all three
        // cases, so the width of a hidden column is not handed on to it.
        EXPECT_EQ(widths, (QList<int>{number, number + 500, (number + 500) * 4, 1, 1036, c.amount, 3944, 1, c.stat}));
    }
}

TEST_F(LineEntry, EndInTheSupplyWindowStopsAtRemarksAndHomeGoesBackToQuantity)
{
    auto form = Open(Variant::Supplies);
    Key(*form, QStringLiteral("S001"));
    ASSERT_EQ(form->mshflexEntry->Col(), 4);
    QTest::keyClick(form->txtEntry, Qt::Key_End);
    EXPECT_EQ(form->mshflexEntry->Col(), 6); // Remarks: the amount is skipped
    QTest::keyClick(form->txtEntry, Qt::Key_End);
    EXPECT_EQ(form->mshflexEntry->Col(), 6); // never on to STAT
    // Placed there directly, because End alone doesn't reach STAT.
    form->Entry().MoveTo(1, 8);
    QTest::keyClick(form->txtEntry, Qt::Key_End);
    EXPECT_EQ(form->mshflexEntry->Col(), 8); // from STAT it stays
    QTest::keyClick(form->txtEntry, Qt::Key_Home);
    // Home goes back by the same stops: from STAT to Remarks, then past the amount to Quantity.
    EXPECT_EQ(form->mshflexEntry->Col(), 6);
    QTest::keyClick(form->txtEntry, Qt::Key_Home);
    EXPECT_EQ(form->mshflexEntry->Col(), 4);
}

TEST_F(LineEntry, ApostropheIsABackquoteInTheDosageWindowAndDroppedInThePlainOne)
{
    {
        auto form = Open(Variant::Plain);
        Key(*form, QStringLiteral("00"));
        Key(*form, QStringLiteral("MOM'S"));
        EXPECT_EQ(Cell(*form, 1, 2), "MOMS");
    }
    auto form = Open(Variant::Dosage);
    Key(*form, QStringLiteral("M001"));
    EXPECT_EQ(form->mshflexEntry->Col(), 3);
    Key(*form, QStringLiteral("Q6H"));
    EXPECT_EQ(form->mshflexEntry->Col(), 4);
    // Here the quantity is in column 5, since column 4 holds free text. Every six hours is 24 / 6
    // = 4 doses a day.
    EXPECT_EQ(Cell(*form, 1, 5), "4");
    Key(*form, QStringLiteral("1 tab q6'"));
    EXPECT_EQ(Cell(*form, 1, 4), "1 tab q6`"); // letters as typed
}

TEST_F(LineEntry, RouteWindowShowsTheItemsRouteAsStored)
{
    auto form = Open(Variant::Routing);
    Key(*form, QStringLiteral("M006"));
    // Keeps its small letters: the stored route is shown without being turned into capitals.
    EXPECT_EQ(Cell(*form, 1, 4), "Oral");
    Key(*form, QStringLiteral("OD"));
    EXPECT_EQ(form->mshflexEntry->Col(), 4);
    // What is typed in the route column is not taken: the cell keeps the item's own route, and
    // Enter only moves the cursor on to column 5.
    Key(*form, QStringLiteral("IV"));
    EXPECT_EQ(Cell(*form, 1, 4), "Oral");
    EXPECT_EQ(form->mshflexEntry->Col(), 5);
}

} // namespace
