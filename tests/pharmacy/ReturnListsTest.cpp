// The lists beside the return window: pending return requests and their revoke, the posted items
// with their totals and the credit-memo reprint, and the request-form reprint.
#include "ReturnFixture.h"

#include "pharmacy/frmListPosted.h"
#include "pharmacy/frmPendingReturnedItems.h"
#include "pharmacy/frmRequestReprint.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "suite/db/procs/ReturnProcedures.h"
#include "support/Awaited.h"
#include "support/Unrecorded.h"

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

using pharmacy::frmListPosted;
using pharmacy::frmPendingReturnedItems;
using pharmacy::frmRequestReprint;

// Opens the pending list for a patient and finds its rows by credit memo, so the tests don't
// depend on the order of the list.
class ReturnLists : public ReturnFixture
{
protected:
    // The default number has stray blanks on purpose: the first test expects IdNum() to give
    // "240001B" from " 240001 B".
    std::unique_ptr<frmPendingReturnedItems> Pending(const QString& idNum = QStringLiteral(" 240001 B"))
    {
        auto form = std::make_unique<frmPendingReturnedItems>();
        form->SetIdNum(idNum);
        form->SetPName(QStringLiteral(" DELA PAZ"));
        // The number and name are set first, since loading reads the list for that patient.
        form->Form_Load();
        form->show();
        box.Clear();
        return form;
    }
    // Row 0 is the heading, so the search starts at 1 and -1 means the memo isn't listed. Column 8
    // holds the memo and column 7 its state.
    static int RowOf(frmPendingReturnedItems& form, const QString& memo)
    {
        for (int r = 1; r < form.grdPending->Rows(); ++r) {
            if (form.grdPending->TextMatrix(r, 8) == memo)
                return r;
        }
        return -1;
    }
};

// Walks one list through its three states, then tries the revoke on a posted request and on a
// pending one. The reason is set first because the sign-in hook copies it when the dialog plays.
TEST_F(ReturnLists, PendingRequestsShowTheirStateAndOnlyAPendingOneIsRevoked)
{
    reason = QStringLiteral("NURSE'S ERROR");
    auto form = Pending();
    EXPECT_EQ(form->IdNum(), "240001B");
    EXPECT_EQ(form->windowTitle(), "Pending Requests for Returned Items");
    const int pending = RowOf(*form, QStringLiteral("CM001000"));
    const int posted = RowOf(*form, QStringLiteral("CM000999"));
    const int revoked = RowOf(*form, QStringLiteral("CM000997"));
    ASSERT_GT(pending, 0);
    EXPECT_EQ(form->grdPending->TextMatrix(pending, 7), "PENDING");
    EXPECT_EQ(form->grdPending->TextMatrix(posted, 7), "POSTED");
    EXPECT_EQ(form->grdPending->TextMatrix(revoked, 7), "REVOKED");
    // Colour tells the states apart as well: column 4 of a posted request is red, that of a
    // pending one stays black.
    EXPECT_EQ(form->grdPending->CellForeColor(posted, 4), QColor(255, 0, 0));
    EXPECT_EQ(form->grdPending->CellForeColor(pending, 4), QColor(Qt::black));
    EXPECT_EQ(RowOf(*form, QStringLiteral("CM000998")), -1); // a direct return is no request

    // The posted row goes first, so `asked` still has no sign-in: the state is checked before the
    // nurse is asked who she is.
    form->grdPending->setCurrentCell(posted, 2);
    form->cmdRevoke->click();
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you can't revoke this item. It's no longer pending."});
    EXPECT_FALSE(asked.contains(QStringLiteral("frmTransaction_UserValidation")));

    box.Clear();
    form->grdPending->setCurrentCell(pending, 2);
    form->cmdRevoke->click();
    EXPECT_EQ(box.Texts(), QStringList{"You have successfully revoked PARACETAMOL 500MG TAB."});
    // The row is looked up again because the list may have been filled anew after the revoke.
    EXPECT_EQ(form->grdPending->TextMatrix(RowOf(*form, QStringLiteral("CM001000")), 7), "REVOKED");
    // The log remark joins slip, item, memo and reason with colons. It is bound as a parameter
    // because the reason holds an apostrophe, which would end a quoted SQL literal.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '240001B' AND Remarks = ? "
                                   "AND UserID = 'N1001' AND StationID = 'ER'"),
                    {QStringLiteral("REVOKED POST RETURN REQUEST:C0997T:M001:CM001000:NURSE'S ERROR")}),
              1);
}

// The grid still says PENDING when Revoke is clicked, so the refusal can't come from the text on
// screen; the state in the database has to decide.
TEST_F(ReturnLists, ARequestThePharmacyPostedAfterTheListWasReadIsNotRevoked)
{
    auto form = Pending();
    const int pending = RowOf(*form, QStringLiteral("CM001000"));
    // The pharmacy posts it while the nurse looks at the list (its statements, not the program's).
    const Unrecorded pharmacy;
    EXPECT_EQ(suite::PostReturnRequest(db.Conn(), QStringLiteral("240001B"), QStringLiteral("C0997T"), QStringLiteral("M001"),
                                       QStringLiteral("CM001000"), QStringLiteral("P2001")),
              1);
    form->grdPending->setCurrentCell(pending, 2);
    form->cmdRevoke->click();
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you can't revoke this item. It's no longer pending."});
    // After the refusal the grid shows POSTED, so the nurse sees the present state and not the one
    // first read.
    EXPECT_EQ(form->grdPending->TextMatrix(RowOf(*form, QStringLiteral("CM001000")), 7), "POSTED");
    // Neither the revoked mark nor a log line may be left by a refused revoke.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCommunication WHERE CreditMemo = 'CM001000' "
                                   "AND RecordStatus = 'R'")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'REVOKED POST RETURN%'")), 0);
    // An empty list has nothing to revoke.
    auto empty = Pending(QStringLiteral("240004B"));
    // Pending() has cleared the box, so the one message expected below comes from this click.
    empty->cmdRevoke->click();
    EXPECT_EQ(box.Texts(), QStringList{"Please select item to revoke."});
}

// Checks the four totals, when Reprint CM is enabled, and what a reprint sends and stages.
TEST_F(ReturnLists, PostedItemsAddUpAndAReturnedLineReprintsItsCreditMemo)
{
    // Another nurse than the one who made the return signs on here, so the slip and the staged
    // line must carry N1002, the user who reprints.
    foundation::SetLoggedInEmployee(QStringLiteral("N1002"), QStringLiteral("REYES, ANA"));
    frmListPosted list;
    list.SetIdNum(QStringLiteral("240001B"));
    list.Form_Load();
    list.show();
    EXPECT_EQ(list.windowTitle(), "List of Posted Medicines");
    EXPECT_EQ(list.lblPatInfo[7]->text(), " 240001B");
    // Issued 50 + 120 + 30 + 700; returned 30 + 350.
    EXPECT_EQ(list.lblTotalPosted->text(), "900.00");
    EXPECT_EQ(list.lblTotalReturn->text(), "380.00");
    EXPECT_EQ(list.lblAdjusted->text(), "0.00");
    // The net total is posted less returned less adjusted: 900 - 380 - 0 = 520.
    EXPECT_EQ(list.lblTotal->text(), "520.00");
    // Starts at -1 so that a missing memo stops the test at the assertion below instead of
    // selecting a wrong row.
    int returned = -1;
    for (int r = 1; r < list.flexMSHList->Rows(); ++r) {
        if (list.flexMSHList->TextMatrix(r, 1) == u"CM000998")
            returned = r;
    }
    ASSERT_GT(returned, 0);
    EXPECT_EQ(list.flexMSHList->TextMatrix(returned, 5), "Returned");
    // Moving the current cell is what switches the button: off on row 1, on at the returned line.
    list.flexMSHList->setCurrentCell(1, 0);
    EXPECT_FALSE(list.cmdPrint->isEnabled());
    list.flexMSHList->setCurrentCell(returned, 0);
    EXPECT_TRUE(list.cmdPrint->isEnabled());
    list.cmdPrint->click();
    ASSERT_EQ(printed, QStringList{"Reprint Credit Memo Slip"});
    // Parameters go by position: 6 is the user, 7 the memo and 10 the reason stored with the
    // return.
    EXPECT_EQ(printedValues.value(0).value(6).toString(), "N1002");
    EXPECT_EQ(printedValues.value(0).value(7).toString(), "CM000998");
    EXPECT_EQ(printedValues.value(0).value(10).toString(), "UNUSED");
    // The reprint also stages its line under the user and the memo, with the generic name first
    // and the item's own name in brackets.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbPharmaCMPrint WHERE UserID = 'N1002' AND RefNum = 'CM000998' "
                                   "AND Description = 'SALBUTAMOL SALBUTAMOL 2.5MG/2.5ML NEBULE (SALBUTAMOL NEBULE 2.5MG)'")),
              1);

    frmListPosted supplies;
    // The mode is set before loading because it decides both the title and which items are listed.
    supplies.SetIsCSRMode(true);
    supplies.SetIdNum(QStringLiteral("240001B"));
    supplies.Form_Load();
    EXPECT_EQ(supplies.windowTitle(), "List of Posted Supplies");
    // Medicines are left out of this sum: 56 + 135 = 191, against 900 in the other window for the
    // same patient.
    EXPECT_EQ(supplies.lblTotalPosted->text(), "191.00"); // gloves 56 and cannulas 135
}

// The drug component with one credit memo's kind written in capitals, as a server may give it.
class RecasedKinds final : public components::clsDrug
{
public:
    // Takes over the real component and passes calls on to it. The cast is to a reference, so a
    // component that isn't a clsDrug throws std::bad_cast here rather than failing at a later
    // call.
    RecasedKinds(std::unique_ptr<components::SiblingComponent> real, QString memo)
        : m_owned(std::move(real))
        , m_real(dynamic_cast<components::clsDrug&>(*m_owned))
        , m_memo(std::move(memo))
    {
    }
    bool InitConnection(db::Connection& c) override { return m_real.InitConnection(c); }
    bool SearchDrug(const QString& code, const QString& location, const QString& idNum) override
    {
        return m_real.SearchDrug(code, location, idNum);
    }
    const components::DrugItem& Drug() const override { return m_real.Drug(); }
    bool SearchGeneric(const QString& code) override { return m_real.SearchGeneric(code); }
    const components::DrugGeneric& Generic() const override { return m_real.Generic(); }
    void AppendStockCard(const components::StockCardEntry& e) override { m_real.AppendStockCard(e); }
    double QuantityIssued(const QString& idNum, const QString& code) override { return m_real.QuantityIssued(idNum, code); }
    db::Recordset ListPostedDrugs(const QString& idNum, int mode) override
    {
        // The real query runs first and just its result is changed, so amounts, order and the
        // other lines stay as the database gave them.
        const db::Recordset rs = m_real.ListPostedDrugs(idNum, mode);
        QVector<QVariantList> rows = rs.Rows();
        for (QVariantList& r : rows) {
            // Column 1 is the reference and column 5 the kind: for the chosen memo "Returned"
            // becomes "RETURNED", other rows pass unchanged.
            if (r.value(1).toString() == m_memo)
                r[5] = r.value(5).toString().toUpper();
        }
        // The field names are carried over, so callers can still read columns by name as well as
        // by position.
        return db::Recordset(rs.FieldNames(), rows);
    }
    // Supplies are passed through as they are; the recasing touches the drug list alone.
    db::Recordset ListPostedCSR(const QString& idNum, int mode) override { return m_real.ListPostedCSR(idNum, mode); }
    QString CurrentCreditMemo() override { return m_real.CurrentCreditMemo(); }
    QString CurrentAdjustmentSlip() override { return m_real.CurrentAdjustmentSlip(); }
    QString UpdateCreditMemo() override { return m_real.UpdateCreditMemo(); }
    QString UpdateAdjustmentSlip() override { return m_real.UpdateAdjustmentSlip(); }

private:
    // Must stay declared before `m_real`: members are initialised in the order of declaration, and
    // the reference is taken from the object this pointer owns.
    std::unique_ptr<components::SiblingComponent> m_owned;
    components::clsDrug& m_real;
    QString m_memo;
};

// An adjusted line and amounts above a thousand count as numbers; a kind that is "Returned" in
// other letters counts as returned but does not enable Reprint CM.
// The current cell of the posted list is seen in the tooltip colour over the selected row; the
// cell left goes back to the window colour, the rest of the row shows the selection.
TEST_F(ReturnLists, ThePostedListsCurrentCellShowsInTheTooltipColourOverTheRow)
{
    frmListPosted list;
    list.SetIdNum(QStringLiteral("240001B"));
    list.Form_Load();
    // Wide enough that the cells sampled below lie inside the grabbed picture.
    list.resize(1366, 700);
    list.show();
    list.activateWindow();
    // Keys need an active window, and the selection colour of a palette can differ between an
    // active and an inactive one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list, awaited::kBoundMs));
    ui::FlexGrid& g = *list.flexMSHList;
    // The heading and two lines at least, since the Down key has to reach row 2.
    ASSERT_GE(g.Rows(), 3);
    g.setFocus();
    // From row 1, column 0 the keys go to (1,1) and then (2,1), which leaves two cells behind
    // whose colour must be restored.
    QTest::keyClick(&g, Qt::Key_Right);
    QTest::keyClick(&g, Qt::Key_Down);
    ASSERT_EQ(std::pair(g.Row(), g.Col()), std::pair(2, 1));
    // The colour that fills most of a cell (its text is a few pixels).
    const QImage shot = g.grab().toImage();
    // Counts the colours inside the cell and returns the commonest. The two pixels cut from each
    // side keep grid lines and a focus frame out of the count, and forcing the alpha bits to full
    // makes equal colours count as one.
    const auto fill = [&](int r, int c) {
        const QRect cell = g.CellRect(r, c).adjusted(2, 2, -2, -2);
        std::map<QRgb, int> seen;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ++seen[shot.pixel(x, y) | 0xff000000u];
        return QColor(std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first);
    };
    const QPalette& p = g.palette();
    // Cell (2,1) is current and (2,3) shares its row, so the two differ even though both are
    // selected. Cells (1,1) and (1,0) were current before and must be back to the plain base
    // colour.
    EXPECT_EQ(fill(2, 1), p.color(QPalette::ToolTipBase));
    EXPECT_EQ(fill(2, 3), p.color(QPalette::Highlight));
    EXPECT_EQ(fill(1, 1), p.color(QPalette::Base));
    EXPECT_EQ(fill(1, 0), p.color(QPalette::Base));
}

// The amounts are chosen to pass a thousand, where the grid text gains a comma, and one line of
// each kind is added to the patient's earlier ones.
TEST_F(ReturnLists, PostedTotalsCountAdjustedThousandsAndRecasedReturns)
{
    // The issue is 5 x 250.1 = 1,250.50. The adjustment has type D and -200. The return has type C
    // like the issue, but revenue PC, a memo number and a negative amount, -4 x 275 = -1,100.
    db.Exec(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, CreditMemoNum, PackageID, LocationID, "
        "RevenueID, TransType, Quantity, UnitPrice, Amount, TransDate, UserID) VALUES "
        "('240001B', '10001', 'M002', 'C0990T', NULL, '', '20', 'PH', 'C', 5, 250.1, 1250.5, '2026-12-14 08:00:00', 'N1001'), "
        "('240001B', '10001', 'M002', 'C0990T', NULL, '', '20', 'PH', 'D', -1, 200, -200, '2026-12-14 08:30:00', 'N1001'), "
        "('240001B', '10001', 'M002', 'C0990T', 'CM009001', '', '20', 'PC', 'C', -4, 275, -1100, '2026-12-14 09:00:00', "
        "'N1001')"));
    auto& drug = shell::Siblings().DrugLookup;
    // The wrapper takes the present component before the pointer is given its new value, so the
    // real one lives on inside it. This must happen before the list loads, or the kinds arrive in
    // their usual letters.
    drug = std::make_unique<RecasedKinds>(std::move(drug), QStringLiteral("CM009001"));
    frmListPosted list;
    list.SetIdNum(QStringLiteral("240001B"));
    list.Form_Load();
    list.show();
    // Both reference and kind are compared because C0990T has an issued line and an adjusted one.
    const auto rowOf = [&list](const QString& ref, const QString& kind) {
        for (int r = 1; r < list.flexMSHList->Rows(); ++r) {
            if (list.flexMSHList->TextMatrix(r, 1) == ref && list.flexMSHList->TextMatrix(r, 5) == kind)
                return r;
        }
        return -1;
    };
    const int big = rowOf(QStringLiteral("C0990T"), QStringLiteral("Issued"));
    const int adjusted = rowOf(QStringLiteral("C0990T"), QStringLiteral("Adjusted"));
    const int recased = rowOf(QStringLiteral("CM009001"), QStringLiteral("RETURNED"));
    ASSERT_GT(big, 0);
    ASSERT_GT(adjusted, 0);
    ASSERT_GT(recased, 0);
    // A sum that read this text only up to the comma would add 1 instead of 1,250.50; the totals
    // below would show it.
    EXPECT_EQ(list.flexMSHList->TextMatrix(big, 7), "1,250.50");
    // The stored -1,100 is shown without its sign; the kind alone says that it is taken off.
    EXPECT_EQ(list.flexMSHList->TextMatrix(recased, 7), "1,100.00");
    // Issued 900 + 1,250.50; adjusted 200; returned 380 + 1,100.
    EXPECT_EQ(list.lblTotalPosted->text(), "2,150.50");
    EXPECT_EQ(list.lblAdjusted->text(), "200.00");
    EXPECT_EQ(list.lblTotalReturn->text(), "1,480.00");
    // 2,150.50 - 1,480.00 - 200.00 = 470.50, so an adjustment lowers the net total just as a
    // return does.
    EXPECT_EQ(list.lblTotal->text(), "470.50");
    // The recased line is counted among the returns but still can't be reprinted: the sum ignores
    // letter case, the button doesn't.
    for (const int r : {adjusted, recased, big}) {
        list.flexMSHList->setCurrentCell(r, 0);
        EXPECT_FALSE(list.cmdPrint->isEnabled()) << r;
    }
    // Moving over the lines and adding them up must not raise a message.
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// Goes through the reprint in three tries: nothing chosen, a choice with a cancelled sign-in, and
// a choice with a completed one.
TEST_F(ReturnLists, ARequestFormIsReprintedAsADuplicateOfTheTransactionChosen)
{
    frmRequestReprint reprint;
    chart::ChartHandOver h = HandOver(QStringLiteral("240003B"), QStringLiteral("10003"));
    h.revenueCode = QStringLiteral("PH");
    reprint.TakeChartHandOver(h);
    reprint.show();
    EXPECT_EQ(reprint.windowTitle(), "REQUEST FORM REPRINTING");
    // Clicked before a transaction is chosen, which must end in the message and not in a sign-in
    // or a print.
    reprint.cmdPrint->click();
    EXPECT_EQ(box.Texts(), QStringList{"Please select request transaction to reprint."});
    // The heading and one request, so the patient has a single transaction to choose.
    ASSERT_EQ(reprint.mshPerTransaction->Rows(), 2);
    EXPECT_EQ(reprint.mshPerTransaction->TextMatrix(1, 3), "1");
    reprint.mshPerTransaction->setCurrentCell(1, 1);
    // Setting the current cell isn't a click, so the signal is sent by hand; it fills the detail
    // grid with the items of the transaction.
    emit reprint.mshPerTransaction->Click();
    EXPECT_EQ(reprint.mshDetailed->TextMatrix(1, 1), "M003");
    // A cancelled sign-in prints nothing.
    signIns = {QString()};
    reprint.cmdPrint->click();
    EXPECT_TRUE(printed.isEmpty());
    QStringList items;
    // Replaces the hook from SetUp for the last print, because the test needs the rendered rows
    // and not only the parameter values. It holds `items` by reference, so the list has to be
    // declared before it.
    shell::SetShowReportHook([&](const shell::ShownReport& shown) {
        printed << shown.caption;
        // Parameter 0 carries the words printed on the copy and parameter 11 is true for this
        // reprint.
        EXPECT_EQ(shown.report->Main().ParameterValue(0).value_or(QVariant()).toString(), "DUPLICATE COPY");
        EXPECT_TRUE(shown.report->Main().ParameterValue(11).value_or(QVariant()).toBool());
        // The report is rendered so that its rows are fetched; the parameters alone wouldn't show
        // which items reach the paper.
        const auto document = shell::RenderReport(*shown.report);
        const reports::BodyData& body = document->Data().main;
        // The column is found by name, so a change in the order of the report's fields doesn't
        // break the check.
        const int field = static_cast<int>(body.fields.indexOf(QStringLiteral("ItemID")));
        for (const QVariantList& row : body.rows)
            items << row.value(field).toString();
    });
    reprint.cmdPrint->click();
    EXPECT_EQ(printed, QStringList{"PHARMACY REQUEST FORM"});
    EXPECT_EQ(items, QStringList{"M003"});
}

} // namespace
