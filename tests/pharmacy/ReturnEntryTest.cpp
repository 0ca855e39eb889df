// The return window's entry side: opening from the menu, the pick per charge slip, the editors of
// each column, the refusals of a line as one table, delete and close.
#include "ReturnFixture.h"

#include "pharmacy/PharmacyWindows.h"
#include "text/Convert.h"

#include <QApplication>
#include <QLabel>

namespace {

using pharmacy::frmReturn;

// Tests work on the window through the fixture's Line, which picks an item and, if a quantity is
// given, types it. With an empty quantity the editor is left standing on the quantity cell, which
// several tests use to type there themselves.
class ReturnEntry : public ReturnFixture
{
};

TEST_F(ReturnEntry, TheMenuOpensTheWindowForItsDepartmentWithTheNextCreditMemo)
{
    // Comes before the menu is used, because these tests reach the return window through the
    // menu's button. Tests that call OpenReturn do without it.
    pharmacy::RegisterWindows();
    for (const char* revenue : {"PH", "CS"}) {
        QString title, memo, listButton;
        bool gridEnabled = false;
        // Runs in place of the dialog's own modal loop. What is to be checked is copied into
        // locals while the window exists, since it may be gone once click() returns. The cast
        // leaves other dialogs alone.
        modal = [&](QDialog* dialog) {
            if (auto* form = qobject_cast<frmReturn*>(dialog)) {
                title = form->windowTitle();
                memo = form->lblPatInfo[5]->text();
                listButton = form->cmdPosted->text();
                gridEnabled = form->flexMSEntry->isEnabled();
            }
            return int(QDialog::Rejected);
        };
        pharmacy::frmPharmacyRequest menu;
        chart::ChartHandOver h = HandOver(QStringLiteral("240001B"), QStringLiteral("10001"));
        // The revenue code handed to the menu decides between the medicine and the supplies
        // wording of the title and the list button.
        h.revenueCode = QString::fromLatin1(revenue);
        menu.TakeChartHandOver(h);
        menu.show();
        // A click on a disabled button does nothing in Qt, so without this check a failure would
        // show up merely as an empty title.
        ASSERT_TRUE(menu.cmdRequest_3->isEnabled());
        menu.cmdRequest_3->click();
        const bool supplies = QString::fromLatin1(revenue) == u"CS";
        EXPECT_EQ(title, supplies ? "Post Returned Supplies" : "Post Returned Medicines");
        EXPECT_EQ(listButton, supplies ? "List of Posted Supplies" : "List of Posted Medicines");
        // The same number is expected in both rounds, although the window was opened and left in
        // between. The keyboard test below sees it move on once a return is posted.
        EXPECT_EQ(memo, " CM001001");
        EXPECT_TRUE(gridEnabled);
    }
}

TEST_F(ReturnEntry, WithTheKeyboardAloneTheMenuLeadsToAPostedReturn)
{
    pharmacy::RegisterWindows();
    // Names the item that the list of issued medicines will choose when Enter opens it.
    pickCode = QStringLiteral("M003");
    QString memo;
    modal = [&](QDialog* dialog) {
        auto* form = qobject_cast<frmReturn*>(dialog);
        if (!form)
            return int(QDialog::Rejected);
        // The hook stands in for the modal loop, so it has to show the window itself before keys
        // can be sent and visibility checked.
        form->show();
        // The editor stands on Code of line 1 and keeps the keys from there on.
        EXPECT_TRUE(form->txtEntry->isVisible());
        QTest::keyClick(form->txtEntry, Qt::Key_Return); // the list
        // The same text box now stands on the quantity: after the pick the editor has moved there
        // from the code, with no click in between.
        QTest::keyClicks(form->txtEntry, QStringLiteral("1"));
        QTest::keyClick(form->txtEntry, Qt::Key_Return);
        EXPECT_TRUE(form->cmdPrintSave->isEnabled());
        form->cmdPrintSave->setFocus(); // Tab leads there
        QTest::keyClick(form->cmdPrintSave, Qt::Key_Space);
        // Read after posting, so it holds the number for the next return, CM001002, while the
        // stock card has CM001001.
        memo = form->lblPatInfo[5]->text();
        return int(QDialog::Accepted);
    };
    pharmacy::frmPharmacyRequest menu;
    chart::ChartHandOver h = HandOver(QStringLiteral("240001B"), QStringLiteral("10001"));
    h.revenueCode = QStringLiteral("PH");
    menu.TakeChartHandOver(h);
    menu.show();
    menu.cmdRequest_3->setFocus();
    QTest::keyClick(menu.cmdRequest_3, Qt::Key_Space);
    // A return is stored on the stock card with a minus sign: 1 piece given back becomes a
    // Quantity of -1.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = 'CM001001' AND "
                                   "ItemID = 'M003' AND Quantity = -1")),
              1)
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(memo, " CM001002");
    EXPECT_EQ(printed, QStringList{"Reprint Credit Memo Slip"});
}

TEST_F(ReturnEntry, APickFillsTheLineFromItsChargeSlipAndMovesToTheQuantity)
{
    auto form = OpenReturn();
    EXPECT_EQ(form->lblPatInfo[9]->text(), " 240001B");
    // Nine characters are compared, the label's leading blank included; whatever follows in the
    // name is left open.
    EXPECT_EQ(form->lblPatInfo[2]->text().left(9), " DELA PAZ");
    EXPECT_TRUE(form->cmdEntry->isVisible()); // the Code cell has the "..." button
    // The last argument is empty, so the line is picked but its quantity is still open. The next
    // checks look at this halfway state.
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QString());
    EXPECT_EQ(asked.value(0), "frmIssuedMedicines");
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColChargeSlip), "C0997T");
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColCode), "M001");
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColDescription), "PARACETAMOL 500MG TAB PARACETAMOL 500MG TABLET");
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColIssued), "10");
    // Before a quantity is entered the amounts show no decimals: 5 appears as "5." and zero as a
    // lone ".". After the entry the amount has two places, as in "15.00".
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColUnitAmount), "5.");
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColAmount), ".");
    EXPECT_EQ(form->flexMSEntry->Col(), int(frmReturn::ColReturned));
    EXPECT_TRUE(form->UpDown->isVisible());
    EXPECT_FALSE(form->cmdEntry->isVisible());
    // A picked item is not enough to post: the button stays disabled until a line also has its
    // quantity.
    EXPECT_FALSE(form->cmdPrintSave->isEnabled());
    TypeQuantity(*form, QStringLiteral("3"));
    // 3 returned at 5 each give 15.00, and the total of the window follows at once.
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColAmount), "15.00");
    EXPECT_EQ(form->lblPatInfo[6]->text(), " 15.00");
    EXPECT_EQ(form->flexMSEntry->Row(), 2);
    EXPECT_EQ(form->flexMSEntry->Col(), int(frmReturn::ColCode));
    EXPECT_TRUE(form->cmdPrintSave->isEnabled());

    // On a line that has a charge slip, the list shows that slip's items only.
    form->flexMSEntry->SetTextMatrix(2, frmReturn::ColChargeSlip, QStringLiteral("C0996T"));
    Line(*form, 2, QStringLiteral("M002"), QString(), QStringLiteral("1"));
    EXPECT_EQ(Cell(*form, 2, frmReturn::ColIssued), "1"); // 2 issued, 1 returned through the pharmacy
    EXPECT_EQ(Cell(*form, 2, frmReturn::ColAmount), "350.00");
    EXPECT_EQ(form->lblPatInfo[6]->text(), " 365.00");
    // The same item under another slip is another line; under the same slip it is refused.
    Line(*form, 3, QStringLiteral("M001"), QStringLiteral("C0996T"), QStringLiteral("1"));
    EXPECT_EQ(Cell(*form, 3, frmReturn::ColCode), "M001");
    box.Clear();
    Line(*form, 4, QStringLiteral("M001"), QStringLiteral("C0997T"), QString());
    // A duplicate is the same code together with the same slip, and the message names the line
    // that already has it.
    EXPECT_EQ(box.Texts(), QStringList{"Drug code is already in line 1."});
    // The refused pick leaves nothing behind: code and slip are both blank, so the line can be
    // used for another item.
    EXPECT_EQ(Cell(*form, 4, frmReturn::ColCode), "");
    EXPECT_EQ(Cell(*form, 4, frmReturn::ColChargeSlip), "");
}

TEST_F(ReturnEntry, OnlyCodeQuantityAndRemarksTakeTheEditorEachWithItsButton)
{
    auto form = OpenReturn();
    // For each column: whether the text box opens, and whether the "..." button or the up-down
    // control stands beside it. No column has both, and Remarks has the text box alone.
    const struct
    {
        int col;
        bool editor;
        bool ellipsis;
        bool upDown;
    } cases[] = {{frmReturn::ColChargeSlip, false, false, false}, {frmReturn::ColCode, true, true, false},
                 {frmReturn::ColDescription, false, false, false}, {frmReturn::ColIssued, false, false, false},
                 {frmReturn::ColReturned, true, false, true},      {frmReturn::ColStock, false, false, false},
                 {frmReturn::ColAmount, false, false, false},      {frmReturn::ColRemarks, true, false, false}};
    for (const auto& c : cases) {
        form->Entry().MoveTo(5, c.col);
        form->Entry().EnterCurrentCell();
        EXPECT_EQ(form->txtEntry->isVisible(), c.editor) << c.col;
        EXPECT_EQ(form->cmdEntry->isVisible(), c.ellipsis) << c.col;
        EXPECT_EQ(form->UpDown->isVisible(), c.upDown) << c.col;
    }
    // Remarks take every character, apostrophes too, upper-cased.
    form->Entry().MoveTo(5, frmReturn::ColRemarks);
    QTest::keyClicks(form->txtEntry, QStringLiteral("o'neil's"));
    QTest::keyClick(form->txtEntry, Qt::Key_Return);
    EXPECT_EQ(Cell(*form, 5, frmReturn::ColRemarks), "O'NEIL'S");
    // Nothing is typed into a code.
    form->Entry().MoveTo(6, frmReturn::ColCode);
    // A code can come from the list and not from the keyboard, so the keys leave the box empty.
    QTest::keyClicks(form->txtEntry, QStringLiteral("M001"));
    EXPECT_EQ(form->txtEntry->text(), "");
}

TEST_F(ReturnEntry, TheUpDownControlStepsTheEditorWithinWhatTheColumnHolds)
{
    auto form = OpenReturn();
    form->Entry().MoveTo(1, frmReturn::ColReturned);
    form->Entry().EnterCurrentCell();
    // An empty box counts as 0, so up gives 1. Down stops at 0 and up stops at 99999. From 2.5 the
    // step goes to the whole number 3, not to 3.5.
    const struct
    {
        const char* before;
        bool up;
        const char* after;
    } cases[] = {{"", true, "1"}, {"1", false, "0"}, {"0", false, "0"}, {"2.5", true, "3"}, {"99999", true, "99999"}};
    for (const auto& c : cases) {
        // The text is set directly so that each step starts from a known value, whatever the step
        // before left in the box.
        form->txtEntry->setText(QString::fromLatin1(c.before));
        QTest::mouseClick(c.up ? form->UpDown->UpButton() : form->UpDown->DownButton(), Qt::LeftButton);
        EXPECT_EQ(form->txtEntry->text(), QString::fromLatin1(c.after)) << c.before;
    }
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColReturned), ""); // the cell takes it on commit only
}

// Up and Down past the visible edge scroll the grid, and the editor opens on the current line.
TEST_F(ReturnEntry, UpAndDownAtTheVisibleEdgeScrollAndOpenTheEditorOnTheLine)
{
    auto form = OpenReturn();
    ui::FlexGrid& g = *form->flexMSEntry;
    // visualRect is measured from the viewport's corner, so the result can be compared with the
    // viewport's own rectangle to see whether a line is on screen.
    const auto cellRect = [&g](int row) {
        return g.visualRect(g.model()->index(row, frmReturn::ColCode));
    };
    // If all lines fitted in the window nothing would scroll, and the test would pass without
    // having tried the edge.
    ASSERT_FALSE(g.viewport()->rect().contains(cellRect(frmReturn::Lines))) << "all lines fit: no edge to pass";
    form->Entry().MoveTo(1, frmReturn::ColCode);
    form->Entry().EnterCurrentCell();
    // Checks the current row, that its cell is fully visible and that the editor lies over it. The
    // ASSERTs leave this lambda and not the whole test, so the loops go on after a failure.
    const auto expectOnLine = [&](int row) {
        ASSERT_EQ(g.Row(), row);
        const QRect cell = cellRect(row);
        EXPECT_TRUE(g.viewport()->rect().contains(cell)) << row;
        ASSERT_TRUE(form->txtEntry->isVisible()) << row;
        // Editor and cell are both turned into screen coordinates before they are compared,
        // because each is measured from its own widget.
        const QPoint editor = form->txtEntry->mapToGlobal(form->txtEntry->rect().center());
        const QRect cellOnScreen(g.viewport()->mapToGlobal(cell.topLeft()), cell.size());
        EXPECT_TRUE(cellOnScreen.contains(editor)) << row;
    };
    // One key press for each line from the top to the last, so the visible edge is crossed on the
    // way; the second loop does the same going up.
    for (int row = 2; row <= frmReturn::Lines; ++row) {
        QTest::keyClick(form->txtEntry, Qt::Key_Down);
        expectOnLine(row);
    }
    QTest::keyClick(form->txtEntry, Qt::Key_Down); // the last line stays
    expectOnLine(frmReturn::Lines);
    for (int row = frmReturn::Lines - 1; row >= 1; --row) {
        QTest::keyClick(form->txtEntry, Qt::Key_Up);
        expectOnLine(row);
    }
    // Passing through empty lines is allowed and must not bring up a message.
    EXPECT_EQ(box.Count(), 0);
}

// A quantity that is not a plain number, or more than the column holds, is refused with a message
// and the editor keeps it.
TEST_F(ReturnEntry, AMalformedQuantityIsRefusedWithAMessage)
{
    auto form = OpenReturn();
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QString());
    // An ordinary number conversion would read "1e2" as 100 and "+5" as 5, so the entry needs a
    // stricter rule than "can be converted".
    for (const char* typed : {"1.2.3", "1e2", "+5"}) {
        box.Clear();
        // Set directly because the box filters typed keys: the table below shows a typed minus or
        // slash being dropped.
        form->txtEntry->setText(QString::fromLatin1(typed));
        QTest::keyClick(form->txtEntry, Qt::Key_Return);
        EXPECT_EQ(box.Texts(),
                  QStringList{"Please enter the quantity returned as a number from 0 to 99999, without signs or letters."})
            << typed;
        // The wrong text stays in the editor for correction, while the cell in the grid remains
        // empty.
        EXPECT_EQ(form->txtEntry->text(), QString::fromLatin1(typed));
        EXPECT_EQ(Cell(*form, 1, frmReturn::ColReturned), "");
    }
}

// One table of refusals: settings, quantity issued (10 for M001 under C0997T), what is typed and
// the path it takes, the message and the line's state afterwards.
struct RefusalCase
{
    const char* name;
    bool returnRequests; // NoDirectReturnSupplies
    // Sent as key presses, so the key filter of the box applies: what is committed can differ from
    // this text.
    const char* typed;
    // Ways to leave the quantity cell: the Enter key, a scroll of the grid or Page Down. With
    // "pending" the line is already refused at the pick, so nothing is typed.
    const char* path; // "enter", "scroll", "page", "pending"
    const char* message;
    const char* returned; // the Qty. Returned cell afterwards
    // A refused quantity leaves ".", the form an amount has before any quantity is entered. A
    // committed 0 shows ".00".
    const char* amount;
};

// ReturnFixture already brings in the test base class, so only the parameter interface is added
// here; TestWithParam would bring in that base a second time.
class ReturnRefusals : public ReturnFixture, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(ReturnRefusals, GiveTheirMessageAndLeaveTheLineAsStated)
{
    const RefusalCase& c = GetParam();
    // Set before the window is opened. With 1, the pick looks for a pending return request of the
    // same item and slip.
    Setting(QStringLiteral("NoDirectReturnSupplies"), c.returnRequests ? QStringLiteral("1") : QStringLiteral("0"));
    auto form = OpenReturn();
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QString());
    // The refusal has emptied the line, so there is no quantity left to type and the case ends
    // here.
    if (QString::fromLatin1(c.path) == u"pending") {
        EXPECT_EQ(box.Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(Cell(*form, 1, frmReturn::ColCode), "");
        EXPECT_EQ(Cell(*form, 1, frmReturn::ColDescription), "");
        return;
    }
    box.Clear();
    // Selects and deletes what the box holds, so the typed keys are not added to an earlier text.
    form->txtEntry->selectAll();
    QTest::keyClick(form->txtEntry, Qt::Key_Backspace);
    QTest::keyClicks(form->txtEntry, QString::fromLatin1(c.typed));
    const QString path = QString::fromLatin1(c.path);
    if (path == u"enter")
        QTest::keyClick(form->txtEntry, Qt::Key_Return);
    else if (path == u"page")
        QTest::keyClick(form->txtEntry, Qt::Key_PageDown);
    else
        emit form->flexMSEntry->Scroll();
    // An empty message in the table means that no message box may appear at all.
    EXPECT_EQ(box.Texts(), QString::fromLatin1(c.message).isEmpty() ? QStringList{} : QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColReturned), QString::fromLatin1(c.returned));
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColAmount), QString::fromLatin1(c.amount));
    // A line is complete only with a quantity above 0. The "zero" case is accepted without a
    // message, yet its line still does not count as complete.
    EXPECT_EQ(form->IsLineComplete(1), text::Val(QString::fromLatin1(c.returned)) > 0);
}

const char* const kTooMany = "Quantity returned is greater than quantity issued.";

// All cases use 10 issued at 5 each. Exactly 10 is accepted and 11 refused. A typed "-1" loses its
// minus and is taken as 1, giving 5.00; "1/2" loses its slash and becomes 12, which is over 10.
// The case names become part of the test names, so they use letters and underscores without
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ReturnRefusals,
    ::testing::Values(RefusalCase{"within", false, "5", "enter", "", "5", "25.00"},
                      RefusalCase{"all", false, "10", "enter", "", "10", "50.00"},
                      RefusalCase{"above", false, "11", "enter", kTooMany, "", "."},
                      RefusalCase{"zero", false, "0", "enter", "", "0", ".00"},
                      RefusalCase{"minus_not_typed", false, "-1", "enter", "", "1", "5.00"},
                      RefusalCase{"fraction_not_typed", false, "1/2", "enter", kTooMany, "", "."},
                      RefusalCase{"half", false, "0.5", "enter", "", "0.5", "2.50"},
                      RefusalCase{"five_digits", false, "99999", "enter", kTooMany, "", "."},
                      RefusalCase{"six_digits_cut", false, "999999", "enter", kTooMany, "", "."},
                      RefusalCase{"scroll_above", false, "11", "scroll", kTooMany, "", "."},
                      RefusalCase{"scroll_within", false, "4", "scroll", "", "4", "20.00"},
                      RefusalCase{"page_above", false, "11", "page", kTooMany, "", "."},
                      RefusalCase{"request_pending", true, "", "pending",
                                  "Pending return request was detected for this item with the same chargeslip.", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ReturnEntry, ANewPickOnALineChecksTheQuantityItKeeps)
{
    auto form = OpenReturn();
    // 8 is within the 10 issued for M001, so this first entry is accepted.
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QStringLiteral("8"));
    // The line gets M003 (4 issued) through the "..." button: the 8 kept is too many for it.
    form->flexMSEntry->SetTextMatrix(1, frmReturn::ColCode, QString());
    form->Entry().MoveTo(1, frmReturn::ColCode);
    form->Entry().EnterCurrentCell();
    pickCode = QStringLiteral("M003");
    box.Clear();
    form->cmdEntry->click();
    EXPECT_EQ(box.Texts(), QStringList{"Quantity returned is greater than quantity issued."});
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColCode), "M003");
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColIssued), "3"); // 4 issued, 1 returned before
    // 8 kept against 3 left for M003: the quantity is cleared but the new item stays, so the user
    // just has to enter a new number.
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColReturned), "");
    EXPECT_FALSE(form->IsLineComplete(1));
}

TEST_F(ReturnEntry, AListClosedWithoutAChoiceEndsThePick)
{
    auto form = OpenReturn();
    // NONE matches no issued item, so the list closes without a choice. That must bring no message
    // and leave the current cell on Code.
    Line(*form, 1, QStringLiteral("NONE"), QString(), QString());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Cell(*form, 1, frmReturn::ColCode), "");
    EXPECT_EQ(form->flexMSEntry->Col(), int(frmReturn::ColCode));
}

// Closed without a choice, the list gives the keys back where they were as it opened: on "...",
// which Tab reaches from the code box, or in the box, where Enter opened it.
TEST_F(ReturnEntry, AListClosedWithoutAChoiceGivesTheKeysBackWhereTheyWere)
{
    auto form = OpenReturn();
    form->activateWindow();
    // Qt reports no focus widget while the application has no active window, so the checks below
    // need this wait first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Entry().MoveTo(1, frmReturn::ColCode);
    form->Entry().EnterCurrentCell();
    pickCode = QStringLiteral("NONE");
    form->txtEntry->setFocus();
    QTest::keyClick(form->txtEntry, Qt::Key_Tab);
    // Asserted, because the rest of the test means nothing unless Tab has really reached the "..."
    // button.
    ASSERT_EQ(QApplication::focusWidget(), form->cmdEntry);
    QTest::keyClick(form->cmdEntry, Qt::Key_Space);
    EXPECT_EQ(asked, QStringList{"frmIssuedMedicines"});
    EXPECT_EQ(QApplication::focusWidget(), form->cmdEntry);
    form->txtEntry->setFocus();
    QTest::keyClick(form->txtEntry, Qt::Key_Return);
    // The second opening of the list, this time by Enter in the text box, so the focus is expected
    // back in the box.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), form->txtEntry);
}

TEST_F(ReturnEntry, DeleteBlanksTheLineInPlaceAndCloseAsksAsTheLinesCallFor)
{
    auto form = OpenReturn();
    Line(*form, 1, QStringLiteral("M001"), QStringLiteral("C0997T"), QStringLiteral("2"));
    Line(*form, 2, QStringLiteral("M003"), QStringLiteral("C0997T"), QStringLiteral("1"));
    // 2 of M001 at 5 make 10.00, and 1 of M003 makes 30.00.
    EXPECT_EQ(form->lblPatInfo[6]->text(), " 40.00");
    form->Entry().MoveTo(1, frmReturn::ColCode);
    EXPECT_TRUE(form->cmdClearRow->isEnabled());
    box.Clear();
    form->cmdClearRow->click();
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure to delete the item?"});
    EXPECT_TRUE(form->IsEmptyLine(1));
    EXPECT_EQ(Cell(*form, 2, frmReturn::ColCode), "M003");
    EXPECT_EQ(form->lblPatInfo[6]->text(), " 30.00");
    EXPECT_EQ(form->mshflexReturnDrugs->TextMatrix(1, 1), "M003");

    // A complete line: Close asks twice; No to the second keeps the window.
    box.Clear();
    // Answers are used in the order the questions come: Yes to leaving the window, No to giving up
    // the unsaved entry.
    box.Answer(ui::vbYes);
    box.Answer(ui::vbNo);
    form->cmdClose->click();
    EXPECT_EQ(box.Texts(), (QStringList{"Are you sure to leave this window?", "You have unsaved entry.  Do you wish to exit?"}));
    EXPECT_TRUE(form->isVisible());
    // The close box asks only the second question.
    box.Clear();
    box.Answer(ui::vbYes);
    // Closes the window without going through the Close button, so that button's own question does
    // not come up.
    form->close();
    EXPECT_EQ(box.Texts(), QStringList{"You have unsaved entry.  Do you wish to exit?"});
    EXPECT_FALSE(form->isVisible());
}

} // namespace
