#include "discharge/frmPHICRVS.h"

#include "CaseRateFixture.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace discharge;
using casefixture::CaseRateTest;

namespace {

QStringList Listed(const frmPHICRVS& picker)
{
    QStringList rows;
    for (int r = 1; r < picker.mshflexEntry->Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 5; ++c)
            cells << picker.mshflexEntry->TextMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

TEST_F(CaseRateTest, RVSPickerListsActiveProceduresWithTheirFees)
{
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_Procedures (RVSCODE, Description, PackageID, Status) VALUES "
                           "('20001', 'Removal of O''Brien splint', NULL, '1')"));
    frmPHICRVS picker;
    picker.SetKey(QStringLiteral("re"));
    // Status '1' only; no package: fees 0; no scale row: no unit; descriptions in capitals.
    EXPECT_EQ(Listed(picker),
              (QStringList{"12001|SIMPLE REPAIR|4|7000|3000", "20001|REMOVAL OF O'BRIEN SPLINT||0|0", "||||"}));
    EXPECT_TRUE(box.Texts().isEmpty());

    // A second search replaces the list; the key's apostrophe is a character like any other.
    picker.txtKey->setText(QStringLiteral("O'BRIEN"));
    picker.cmdSearch->click();
    EXPECT_EQ(Listed(picker), (QStringList{"20001|REMOVAL OF O'BRIEN SPLINT||0|0", "||||"}));
    picker.mshflexEntry->SetRow(1);
    picker.cmdSelect->click();
    EXPECT_EQ(picker.PHICCode(), "20001");
    EXPECT_EQ(picker.PHICDescription(), "REMOVAL OF O'BRIEN SPLINT");
    EXPECT_EQ(picker.Unit(), "");

    // An empty key lists every active procedure.
    picker.txtKey->setText(QStringLiteral("  "));
    picker.cmdSearch->click();
    EXPECT_EQ(Listed(picker).size(), 4);
}

// A % or _ typed in the key stands for any characters, as the search's LIKE reads it; a [ is
// itself, on the server as on the embedded database.
TEST_F(CaseRateTest, RVSPickerKeyTakesWildcardsAndABracketAsItself)
{
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_Procedures (RVSCODE, Description, PackageID, Status) VALUES "
                           "('20002', 'Excision [left] of cyst', NULL, '1'), ('20003', 'Excision of lipoma', NULL, '1')"));
    frmPHICRVS picker;
    picker.show();
    const struct
    {
        const char* typed;
        QStringList listed;
    } cases[] = {
        {"SIMPLE%PAIR", {"12001|SIMPLE REPAIR|4|7000|3000", "||||"}},
        {"SIMPL_ R", {"12001|SIMPLE REPAIR|4|7000|3000", "||||"}},
        {"EXCISION%CYST", {"20002|EXCISION [LEFT] OF CYST||0|0", "||||"}},
        {"[LEFT]", {"20002|EXCISION [LEFT] OF CYST||0|0", "||||"}},
        {"[E]", {"||||"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box.Clear();
        picker.txtKey->clear();
        QTest::keyClicks(picker.txtKey, QString::fromLatin1(c.typed));
        QTest::keyClick(picker.txtKey, Qt::Key_Return);
        EXPECT_EQ(Listed(picker), c.listed);
    }
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, no match for code or description was found."});
}

TEST_F(CaseRateTest, RVSPickerWithoutMatchSaysSoBeforeItShows)
{
    answers["frmPHICRVS"] = [this](QDialog* d) {
        shownWithMessages = box.Count();
        auto* picker = static_cast<frmPHICRVS*>(d);
        picker->mshflexEntry->SetRow(1);
        picker->cmdSelect->click(); // the empty row: nothing
        return int(QDialog::Accepted);
    };
    const RVSPick pick = PickRVS(QStringLiteral("NOTHING LIKE THIS"));
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, no match for code or description was found."});
    EXPECT_EQ(shownWithMessages, 1);
    EXPECT_TRUE(pick.code.isEmpty());

    answers["frmPHICRVS"] = [](QDialog* d) {
        static_cast<frmPHICRVS*>(d)->cmdClose->click();
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(PickRVS(QStringLiteral("12001")).code.isEmpty());

    // A key of 500 characters with wildcards and quotes is a key like any other.
    box.Clear();
    EXPECT_TRUE(PickRVS(QString(498, u'\'') + QStringLiteral("%_")).code.isEmpty());
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, no match for code or description was found."});
}

} // namespace
