// A charge slip as the posting prints it and as "Reprint" prints it again from the list of
// charges entered: both pages name the slip, the patient and the nurse who posted it as the
// charge line and the employee file keep them.
#include "ChargeCommandsFixture.h"
#include "shell/reports/PrintedPage.h"

namespace {

using chargecommands::ChargeCommands;

class ChargeSlipPages : public ChargeCommands
{
};

TEST_F(ChargeSlipPages, TheReprintNamesThePostingNurseAsTheSlipDid)
{
    signers = {QStringLiteral("N1001"), QStringLiteral("N1002")};
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    TwoLines();
    window->Command1[0]->setFocus();
    QTest::keyClick(window->Command1[0], Qt::Key_Space);
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();

    // The reprint, asked for by another nurse, from the line the list shows.
    ClickList(ListRow("5920"), 3);
    window->cmdOption[0]->setFocus();
    QTest::keyClick(window->cmdOption[0], Qt::Key_Space);
    ASSERT_EQ(reports.size(), 2) << box.Texts().join(u'|').toStdString();

    // The charge line as stored, and its poster as the employee file names him.
    const db::Recordset line = db.Own().open(
        QStringLiteral("SELECT b.Refnum, b.UserID, p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName FROM "
                       "BILLING..tbBillOPDailyOut b JOIN PASSWORD..tbPasswordMain p ON p.EmployeeID = b.UserID "
                       "WHERE b.IdNum = '240002B' AND b.ItemID = '5920'"));
    ASSERT_EQ(line.RecordCount(), 1);
    const std::vector<ExpectedLine> table{
        {QStringLiteral("Charge Slip No.:"), line.Text(0)},
        {QStringLiteral("Visit No.:"), QStringLiteral("240002B")},
        {QStringLiteral("Posted by:"), u'(' + line.Text(1) + QStringLiteral(") ") + line.Text(2)},
    };
    const char* names[] = {"posted", "reprinted"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const QStringList page = PrintedLines(*reports[i].document);
        EXPECT_EQ(MisprintedLines(page, table).toStdString(), "") << page.join(u'|').toStdString();
    }
}

} // namespace
