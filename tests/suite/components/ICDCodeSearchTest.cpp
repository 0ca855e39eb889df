/*
 * Checks the search for diagnosis codes at three levels: the listing function, the component that
 * validates a code or opens the list, and the sound code of a single word. Two tables feed the
 * listing, the catalogue of diagnoses and the case rates, and the rows are chosen so that they
 * overlap only in part. The component takes an exact code directly and falls back to the modal
 * list, which a hook answers here.
 */
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "suite/components/ICDCodeSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class ICDCodeSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // J18.9 and K29.1 are in both tables, A09 has only a case rate, and J15.9, J18.0 and R50.9
        // are only in the catalogue. The expected orders below rest on this split.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES "
                               "('J18.9', 'PNEUMONIA, UNSPECIFIED'), ('J15.9', 'BACTERIAL PNEUMONIA'), "
                               "('R50.9', 'FEVER, UNSPECIFIED'), ('J18.0', 'BRONCHOPNEUMONIA'), "
                               "('K29.1', 'OTHER ACUTE GASTRITIS')"));
        db.Exec(
            QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageID, Description) VALUES "
                           "('J18.9', 'P1', 'Pneumonia'), ('K29.1', 'P2', 'Gastritis'), ('A09', 'P3', 'Diarrhoea')"));
    }

    // Keeps the code of each row in the order listed, so the tests check the sorting too. value(0)
    // gives an empty string for an empty row.
    QStringList Codes(const QString& key, bool philHealth, bool noSound)
    {
        QStringList codes;
        for (const QStringList& row : suite::ListICDCodes(db.Conn(), key, philHealth, noSound))
            codes << row.value(0);
        return codes;
    }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(ICDCodeSearchTest, ListsByCodeOrDescriptionCaseRatesFirst)
{
    // The key may stand anywhere in the description and in either case, so "pneumonia" also finds
    // BRONCHOPNEUMONIA. The result is sorted by code.
    EXPECT_EQ(Codes("pneumonia", false, true), (QStringList{"J15.9", "J18.0", "J18.9"}));
    EXPECT_EQ(Codes("J18", false, true), (QStringList{"J18.0", "J18.9"}));
    // With the case-rate switch every code is listed, those with a case rate first.
    EXPECT_EQ(Codes("pneumonia", true, true), (QStringList{"J18.9", "J15.9", "J18.0"}));
    // A case-rate code missing from the catalogue keeps the case rate's description.
    EXPECT_EQ(Codes("diarrhoea", true, true), QStringList{"A09"});
    // An empty key lists everything: first the three case rates by code, A09, J18.9 and K29.1,
    // then the rest by code.
    EXPECT_EQ(Codes("", true, true), (QStringList{"A09", "J18.9", "K29.1", "J15.9", "J18.0", "R50.9"}));
    EXPECT_EQ(Codes("R50.9", true, true), QStringList{"R50.9"});
    // Wildcards in the key are taken as they are.
    EXPECT_TRUE(Codes("%", false, true).isEmpty());
}

TEST_F(ICDCodeSearchTest, SimilarSoundsOnlyWhenAsked)
{
    EXPECT_TRUE(Codes("fevr", false, true).isEmpty());
    // FEVR and FEVER share the Soundex code F160, so the misspelt key finds the fever row once
    // sounds are allowed.
    EXPECT_EQ(Codes("fevr", false, false), QStringList{"R50.9"});
    EXPECT_EQ(Codes("acute gastritis", true, false), QStringList{"K29.1"});
}

TEST_F(ICDCodeSearchTest, ExactCodeIsTakenWithoutTheList)
{
    // The component is made by name, so the registration has to come first.
    suite::RegisterSiblingComponents();
    auto made = components::CreateSiblingObject(QString::fromLatin1(components::ICDCodeSearchProgId));
    auto* search = dynamic_cast<components::ICDCodeSearch*>(made.get());
    ASSERT_NE(search, nullptr);
    // Without a connection the search raises and does not answer false.
    EXPECT_THROW(search->ValidateICDCode(QStringLiteral("J18.9"), QStringLiteral("Diagnosis")), std::exception);
    search->SetActiveConnection(db.Conn());
    int lists = 0;
    // The hook marks the first row and still rejects: a row that is merely highlighted must not be
    // taken as the pick when the list is closed.
    ui::SetModalHook([&lists](QDialog* d) {
        ++lists;
        auto* grid = d->findChild<QTableWidget*>();
        if (grid && grid->rowCount() > 0)
            grid->setCurrentCell(0, 0);
        return int(QDialog::Rejected);
    });
    search->clsICD.isphilhealth = true;
    EXPECT_TRUE(search->ValidateICDCode(QStringLiteral(" j18.9 "), QStringLiteral("Diagnosis")));
    EXPECT_EQ(search->clsICD.ICDCode, "J18.9");
    // J18.9 is in both tables, and the catalogue's text wins over the case rate's "Pneumonia".
    EXPECT_EQ(search->clsICD.Description, "PNEUMONIA, UNSPECIFIED");
    EXPECT_EQ(lists, 0);
    // A code without a case rate is taken too.
    EXPECT_TRUE(search->ValidateICDCode(QStringLiteral("R50.9"), QStringLiteral("Diagnosis")));
    EXPECT_EQ(search->clsICD.Description, "FEVER, UNSPECIFIED");
    EXPECT_EQ(lists, 0);
    // An unknown code: the list opens, and closing it picks nothing.
    EXPECT_FALSE(search->ValidateICDCode(QStringLiteral("Z99.9"), QStringLiteral("Diagnosis")));
    EXPECT_EQ(lists, 1);
    // Each search states its switches: after a case-rate one, a search that allows sounds lists
    // the code that sounds like the key.
    QStringList listed;
    ui::SetModalHook([&listed](QDialog* d) {
        if (auto* grid = d->findChild<QTableWidget*>())
            for (int r = 0; r < grid->rowCount(); ++r)
                listed << grid->item(r, 0)->text();
        return int(QDialog::Rejected);
    });
    // isphilhealth is still true from above. The two arguments overwrite the switches, so nothing
    // of the earlier search narrows or reorders this one.
    EXPECT_FALSE(search->SearchICD(QStringLiteral("fevr"), false, false));
    EXPECT_FALSE(search->clsICD.isphilhealth);
    EXPECT_FALSE(search->clsICD.SetNoSimilarSound);
    EXPECT_EQ(listed, QStringList{"R50.9"});
    // The hook refers to a local list, so it must be removed before the test returns.
    ui::SetModalHook({});
}

// The first letter is kept and the consonants after it become digits: ROBERT gives R, then B 1, R
// 6, T 3. P shares the digit of B, so RUPERT sounds the same. In PNEUMONIA vowels keep N, M and N
// apart, so the 5 appears three times, and "A" is filled up with zeros to four places.
TEST(SoundCode, CodesAWordByItsSounds)
{
    EXPECT_EQ(suite::SoundCode("ROBERT"), "R163");
    EXPECT_EQ(suite::SoundCode("RUPERT"), "R163");
    EXPECT_EQ(suite::SoundCode("PNEUMONIA"), "P555");
    EXPECT_EQ(suite::SoundCode("A"), "A000");
}

} // namespace
