// The cash credit memo advice as it prints when the clerk saves it and again from its pending
// item: the advice and receipt numbers and each item as the advice's stored lines and the paid
// cash lines keep them.
#include "AssessmentWindowFixture.h"
#include "shell/reports/PrintedPage.h"

#include "charges/frmCashCM.h"
#include "ui/FlexGrid.h"

#include <QLocale>

namespace {

using charges::frmCashCM;
namespace CashCMCol = charges::CashCMCol;

class CashCMAdvicePage : public AssessmentWindowFixture
{
};

TEST_F(CashCMAdvicePage, TheAdviceAndItsReprintReadAsTheStoredAdvice)
{
    // BAUTISTA's receipt in the demo: a fee and a medicine, both chosen by the keys.
    frmCashCM cm(QStringLiteral("240003B"), QStringLiteral("BAUTISTA, LIGAYA"), QStringLiteral("OR-778812"));
    cm.show();
    ui::FlexGrid& items = *cm.mshFlexCashCM;
    items.setFocus();
    for (int r = 1; r < items.Rows(); ++r) {
        items.setCurrentCell(r, 1);
        QTest::keyClick(&items, Qt::Key_Space);
    }
    cm.lblExit_Click(1); // "Save/Print"
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();
    const QString advice = items.TextMatrix(1, CashCMCol::Advice).trimmed();
    ASSERT_FALSE(advice.isEmpty());
    items.setCurrentCell(1, 1);
    cm.mnuReprintCM_Click(); // "Re-print CM"
    ASSERT_EQ(reports.size(), 2);

    // The advice as stored, each item with the description its paid cash line keeps.
    const db::Recordset stored = db.Own().open(
        QStringLiteral("SELECT m.ItemID, a.Description, m.Quantity, m.UnitPrice, m.Amount, m.ORNumber FROM "
                       "BILLING..tbCashCMAdvise m JOIN BILLING..tbCashAssessment a ON a.AssessID = m.AssessID "
                       "WHERE m.AdviseNum = ? ORDER BY m.AdviseID"),
        {advice});
    ASSERT_EQ(stored.RecordCount(), 2);
    QVector<QStringList> lines;
    const QLocale english(QLocale::English);
    for (const QVariantList& r : stored.Rows())
        lines << QStringList{r[0].toString(), r[1].toString(), QString::number(r[2].toDouble()),
                             english.toString(r[3].toDouble(), 'f', 2), english.toString(r[4].toDouble(), 'f', 2)};
    const std::vector<ExpectedLine> table{
        {QStringLiteral("CASH CREDIT MEMO ADVICE No."), advice},
        {QStringLiteral("Official Receipt:"), stored.Text(5)},
    };
    const char* names[] = {"saved", "reprinted"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const reports::ReportDocument& page = *reports[i].document;
        const QStringList printed = PrintedLines(page);
        EXPECT_EQ(MisprintedLines(printed, table).toStdString(), "") << printed.join(u'|').toStdString();
        EXPECT_EQ(printed::RowsUnder(page, {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Qty"),
                                            QStringLiteral("Unit Price"), QStringLiteral("Amount")}),
                  lines)
            << printed.join(u'|').toStdString();
    }
}

} // namespace
