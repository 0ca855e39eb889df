// A credit memo's slip as it comes out when the return is posted and again from the list of posted
// items: both pages say what the stock card and the adjustment keep for the memo, the returned
// amount as a sum given back and the nurse who encoded it by name.
#include "ReturnFixture.h"

#include "db/Recordset.h"
#include "pharmacy/frmListPosted.h"
#include "shell/reports/PrintedPage.h"

#include <QLabel>

namespace {

class CreditMemoPages : public ReturnFixture
{
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        // The sign-in of this fixture names its user CRUZ, JUANA: the employee file says the same.
        db.Exec(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET LastName = 'CRUZ', FirstName = 'JUANA', "
                               "MiddleName = NULL WHERE EmployeeID = 'N1001'"));
        shell::SetShowReportHook([this](const shell::ShownReport& shown) {
            pages << PrintedLines(*shown.document);
            documents << shown.document;
        });
    }

    QList<QStringList> pages;
    QList<std::shared_ptr<const reports::ReportDocument>> documents;
};

TEST_F(CreditMemoPages, TheReprintReadsAsTheSlipPrintedWhenTheReturnWasPosted)
{
    reason = QStringLiteral("UNUSED, PATIENT DISCHARGED");
    auto form = OpenReturn();
    Line(*form, 1, QStringLiteral("M003"), QStringLiteral("C0997T"), QStringLiteral("1"));
    form->cmdPrintSave->setFocus();
    QTest::keyClick(form->cmdPrintSave, Qt::Key_Space);
    ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();

    // What the memo keeps: its line on the stock card, the encoder's name, the reason.
    const db::Recordset card = db.Own().open(
        QStringLiteral("SELECT S.CreditMemoNum, S.Amount, S.UserID, P.LastName || ', ' || P.FirstName, S.RefNum, "
                       "S.Quantity, I.GenericName, I.Description, I.DrugName FROM INVENTORY..tbInvStockCard S "
                       "JOIN INVENTORY..tbInvMaster I ON I.ItemID = S.ItemID JOIN PASSWORD..tbPasswordMain P ON P.EmployeeID = S.UserID "
                       "WHERE S.IDNum = '240001B' AND S.CreditMemoNum = 'CM001001'"));
    ASSERT_EQ(card.RecordCount(), 1);
    const QString memo = card.Text(0);
    const double returned = card.Value(1).toDouble();
    ASSERT_LT(returned, 0); // the card takes the sum back
    const QString amount = QString::number(-returned, 'f', 2);
    // The item as the slips name a medicine with a generic name: generic, description, (brand).
    ASSERT_FALSE(card.Text(6).isEmpty());
    const QString item = card.Text(6) + u' ' + card.Text(7) + QStringLiteral(" (") + card.Text(8) + u')';
    // The patient as the window's header shows him.
    const auto header = [&form](int label) { return form->lblPatInfo[label]->text().trimmed(); };
    const std::vector<ExpectedLine> table{
        {QStringLiteral("Patient:"), header(2)},
        {QStringLiteral("Hospital No.:"), header(0)},
        {QStringLiteral("Room:"), header(4)},
        {QStringLiteral("Credit Memo No.:"), memo},
        {QStringLiteral("Visit No.:"), QStringLiteral("240001B")},
        {QStringLiteral("Encoded by:"), card.Text(3) + QStringLiteral(" (") + card.Text(2) + u')'},
        {QStringLiteral("Reason:"),
         db.Own().open(QStringLiteral("SELECT Remarks FROM BILLING..tbBillAdjustInfo WHERE Refnum = ?"), {memo}).Text(0)},
    };

    // The same memo chosen with the arrows in the list of posted items, "&Reprint CM" by its key.
    pharmacy::frmListPosted list;
    list.SetIdNum(QStringLiteral("240001B"));
    list.Form_Load();
    list.show();
    list.flexMSHList->setFocus();
    list.flexMSHList->setCurrentCell(1, 1);
    for (int i = 0; i < list.flexMSHList->Rows() && list.flexMSHList->TextMatrix(list.flexMSHList->Row(), 1) != memo; ++i)
        QTest::keyClick(list.flexMSHList, Qt::Key_Down);
    ASSERT_EQ(list.flexMSHList->TextMatrix(list.flexMSHList->Row(), 1), memo);
    emit list.flexMSHList->Click();
    list.cmdPrint->setFocus();
    QTest::keyClick(list.cmdPrint, Qt::Key_Space);
    ASSERT_EQ(pages.size(), 2) << box.Texts().join(u'|').toStdString();

    const char* names[] = {"posted", "reprinted"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const QStringList& page = pages.at(i);
        EXPECT_EQ(MisprintedLines(page, table).toStdString(), "") << page.join(u'|').toStdString();
        EXPECT_TRUE(page.contains(amount)) << page.join(u'|').toStdString();
        // The returned line: its charge slip, the item's name, the quantity and the sum given back.
        EXPECT_EQ(printed::RowsUnder(*documents.at(i), {QStringLiteral("Charge Slip"), QStringLiteral("Item"),
                                                         QStringLiteral("Qty"), QStringLiteral("Amount")}),
                  (QVector<QStringList>{{card.Text(4), item, QString::number(-card.Value(5).toDouble(), 'f', 2),
                                         amount}}))
            << page.join(u'|').toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("-") + amount)) << page.join(u'|').toStdString();
    }
}

} // namespace
