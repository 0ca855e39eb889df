/*
 * Checks that each registered program name creates a component of the right kind, and that those
 * components keep the promises their callers rely on. The fixture registers the components before
 * each test and removes them by name afterwards, with one table of names and kind checks serving
 * both the removal and the kind test. Components are asked for by interface, and a null answer
 * means that the component does not offer it. The drug list tests answer the modal dialog through
 * a hook, which has to be set before the list is shown and cleared before the test's locals go.
 * The key filter is tested apart, over a table of key codes.
 */
#include "suite/components/SiblingComponents.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace components;

using KindCheck = bool (*)(SiblingComponent*);

// Each T gives a function of its own, so the address of Is<T> can stand for a kind in the table
// and be compared with another.
template <typename T>
bool Is(SiblingComponent* component)
{
    return dynamic_cast<T*>(component) != nullptr;
}

// The plain drug list: the list by generic name is a drug list too, but of its own kind.
bool IsPlainDrugList(SiblingComponent* component)
{
    return Is<clsListDrugs>(component) && !Is<clsListGeneric>(component);
}

// Pairs a program name with the check that only a component of that name may pass.
struct KindCase
{
    const char* progId;
    KindCheck kind;
};

// Built on first use and then shared by TearDown and the kind test. A newly registered component
// needs a row here, or its name stays registered after each test and its kind goes unchecked. Each
// row needs a check function of its own, because the kind test tells rows apart by it.
const std::vector<KindCase>& AllKinds()
{
    static const std::vector<KindCase> kinds{
        {ListGenericProgId, &Is<clsListGeneric>},
        {ListDrugsProgId, &IsPlainDrugList},
        {InformantProgId, &Is<Informant>},
        {DrugProgId, &Is<clsDrug>},
        {LabResultViewerProgId, &Is<Labresultviewer>},
        {KeyPressProgId, &Is<KeyPressFilter>},
        {ICDCodeSearchProgId, &Is<ICDCodeSearch>},
        {NurseRequestProgId, &Is<clsRequest>},
        {NurseResultsProgId, &Is<clsResults>},
        {NurseConfinementResultsProgId, &Is<clsConfinementResults>},
        {NurseConfinementProgId, &Is<clsConfinement>},
        {ChargeSlipProgId, &Is<clsChargeSlip>},
        {IssuedMedicinesProgId, &Is<clsIssuedMedicines>},
        {PatientRecordProgId, &Is<Patient>},
        {RVSProgId, &Is<RVS>},
        {HistopathRequestProgId, &Is<clsHistopathRequest>},
    };
    return kinds;
}

class SiblingComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override { suite::RegisterSiblingComponents(); }
    void TearDown() override
    {
        for (const KindCase& kind : AllKinds())
            UnregisterSibling(QString::fromLatin1(kind.progId));
    }

    // Gives null when the component does not offer T. The hand-over tests ask for an interface in
    // this way and read the answer from the pointer.
    template <typename T>
    static std::unique_ptr<T> Make(const char* progId)
    {
        return CreateSibling<T>(QString::fromLatin1(progId));
    }
};

// Tries each component against the checks of all rows, so a name wired to the wrong class fails
// twice: its own check says no and another says yes.
TEST_F(SiblingComponentsTest, EveryNameCreatesAComponentOfItsOwnKindOnly)
{
    for (const KindCase& expected : AllKinds()) {
        SCOPED_TRACE(expected.progId);
        std::unique_ptr<SiblingComponent> made = CreateSiblingObject(QString::fromLatin1(expected.progId));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(expected.kind(made.get()));
        for (const KindCase& other : AllKinds()) {
            // Skips the component's own row by comparing function addresses. The generic list
            // passes here although it derives from the plain drug list, because IsPlainDrugList
            // turns it away.
            if (other.kind != expected.kind) {
                EXPECT_FALSE(other.kind(made.get())) << "also a " << other.progId;
            }
        }
    }
}

// Uses three connections: a closed one, an open one over an empty folder, and the test database.
// The second shows that being open is not enough for a component to accept a connection.
TEST_F(SiblingComponentsTest, HandOverAnswersTrueOnlyWhenItsTablesAreReachable)
{
    TestDb db;
    QTemporaryDir emptyFolder;
    // Each folder is declared before its connection, so the connection is destroyed first and the
    // folder is removed after it.
    std::unique_ptr<db::Connection> noTables = db::Connection::OpenEmbedded(emptyFolder.path());
    QTemporaryDir closedFolder;
    std::unique_ptr<db::Connection> closed = db::Connection::OpenEmbedded(closedFolder.path());
    closed->Close();
    // Without these two checks, a refusal below could come from a connection that is not in the
    // state the test means to try.
    ASSERT_TRUE(noTables->IsOpen());
    ASSERT_FALSE(closed->IsOpen());

    for (const char* progId : {ListGenericProgId,
                               ListDrugsProgId,
                               DrugProgId,
                               ChargeSlipProgId,
                               IssuedMedicinesProgId,
                               PatientRecordProgId,
                               RVSProgId}) {
        SCOPED_TRACE(progId);
        std::unique_ptr<ConnectionHandOver> taker = Make<ConnectionHandOver>(progId);
        ASSERT_NE(taker, nullptr);
        // One instance gets all three connections in turn, so a refused hand-over must not keep it
        // from accepting a good one later.
        EXPECT_FALSE(taker->InitConnection(*closed));
        EXPECT_FALSE(taker->InitConnection(*noTables));
        EXPECT_TRUE(taker->InitConnection(db.Conn()));
    }
}

TEST_F(SiblingComponentsTest, ComponentsWithoutAHandOverDoNotClaimOne)
{
    for (const char* progId : {InformantProgId,
                               LabResultViewerProgId,
                               KeyPressProgId,
                               ICDCodeSearchProgId,
                               NurseRequestProgId,
                               HistopathRequestProgId}) {
        SCOPED_TRACE(progId);
        // Null means that the cast to the hand-over interface failed, so a caller can tell from
        // the pointer that there is nothing to call.
        EXPECT_EQ(Make<ConnectionHandOver>(progId), nullptr);
    }
}

TEST_F(SiblingComponentsTest, DrugListKeepsItsDrugsOrSuppliesSwitchPerInstance)
{
    std::unique_ptr<clsListDrugs> drugs = Make<clsListDrugs>(ListDrugsProgId);
    // A second instance of the same name shows that the switch is not shared: turning it off here
    // must leave the first one on.
    std::unique_ptr<clsListDrugs> plain = Make<clsListDrugs>(ListDrugsProgId);
    ASSERT_NE(drugs, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(drugs->DrugsORCSR());
    plain->SetDrugsORCSR(false);
    EXPECT_FALSE(plain->DrugsORCSR());
    EXPECT_TRUE(drugs->DrugsORCSR());
    plain->SetDrugsORCSR(true);
    EXPECT_TRUE(plain->DrugsORCSR());
}

TEST_F(SiblingComponentsTest, BothDrugListsPickThroughTheOneDrugListInterface)
{
    TestDb db;
    // The syringe has an empty generic name, yet the list by generic name has to offer it as well.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, GenericName) VALUES "
                           "('P001', 'BIOGESIC', 'PARACETAMOL'), ('S001', 'SYRINGE 3CC', '')"));
    // Each item has stock at one location only, so the code that is picked also shows which
    // location was searched.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES "
                           "('20', 'P001', 10), ('21', 'S001', 10)"));
    QStringList shown;
    // Stands in for the user. It notes the window title and the first row's code, then
    // double-clicks that row and returns the result the dialog has set for itself.
    ui::SetModalHook([&shown](QDialog* dialog) {
        auto* list = dialog->findChild<QTableWidget*>();
        shown << dialog->windowTitle() + u':' + (list && list->rowCount() ? list->item(0, 0)->text() : QString());
        // With no table or no rows there is no cell to read or click, so the dialog is turned down
        // and the title is noted with nothing after the colon.
        if (!list || list->rowCount() == 0)
            return int(QDialog::Rejected);
        list->setCurrentCell(0, 0);
        emit list->cellDoubleClicked(0, 0);
        return dialog->result();
    });
    for (const char* progId : {ListGenericProgId, ListDrugsProgId}) {
        SCOPED_TRACE(progId);
        std::unique_ptr<clsListDrugs> list = Make<clsListDrugs>(progId);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->InitConnection(db.Conn()));
        // "P" reaches the same item by two ways: the generic list finds PARACETAMOL, while the
        // plain list finds the code P001, as BIOGESIC has no P in it.
        EXPECT_EQ(list->ShowList(QStringLiteral("P"), false, QStringLiteral("20")), "P001");
        EXPECT_EQ(list->ShowList(QString(), false, QStringLiteral("21")), "S001"); // the location given
    }
    ui::SetModalHook({});
    // Two searches for each of two lists make four entries in the order of the loops. The titles
    // prove that each name opened its own window although both were called through clsListDrugs.
    EXPECT_EQ(shown, (QStringList{"Medicines by Generic Name:P001", "Medicines by Generic Name:S001", "Items:P001",
                                  "Items:S001"}));
}

// A name is found by any part of it, as the ICD search finds a description ("ORS" in "MOTHER'S
// BEST ORS SACHET"), names beginning with the text first; a code by its start; the typed text
// is taken literally.
TEST_F(SiblingComponentsTest, BothDrugListsFindANameByAnyPartOfIt)
{
    TestDb db;
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, GenericName) VALUES "
                           "('M006', 'MOTHER''S BEST ORS SACHET', 'ORAL REHYDRATION SALTS'), "
                           "('M007', 'ORSOL SACHET', 'ORAL REHYDRATION SALTS'), "
                           "('P001', 'BIOGESIC', 'PARACETAMOL'), ('P002', '100% ALCOHOL', '')"));
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES "
                           "('20', 'M006', 10), ('20', 'M007', 10), ('20', 'P001', 10), ('20', 'P002', 10)"));
    QStringList rows;
    ui::SetModalHook([&rows](QDialog* dialog) {
        auto* list = dialog->findChild<QTableWidget*>();
        QStringList codes;
        for (int r = 0; list && r < list->rowCount(); ++r)
            codes << list->item(r, 0)->text();
        // A search that finds nothing adds an empty string, so there is one entry for each typed
        // text and the positions below stay aligned.
        rows << codes.join(u',');
        return int(QDialog::Rejected);
    });
    for (const char* progId : {ListDrugsProgId, ListGenericProgId}) {
        SCOPED_TRACE(progId);
        rows.clear();
        std::unique_ptr<clsListDrugs> list = Make<clsListDrugs>(progId);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->InitConnection(db.Conn()));
        // "ORS" starts ORSOL and lies inside MOTHER'S BEST ORS, hence M007 before M006. "GESIC" is
        // found inside BIOGESIC by both lists, so the generic list searches the drug name too.
        for (const char* typed : {"ORS", "GESIC", "0%", "P00"})
            list->ShowList(QString::fromLatin1(typed), false, QStringLiteral("20"));
        // Wrapping the name in a QByteArray compares the characters, where two plain pointers
        // would be compared by address.
        const bool plain = QByteArray(progId) == ListDrugsProgId;
        // "P00" occurs in no name, only at the start of two codes. The plain list finds both, with
        // 100% ALCOHOL ahead of BIOGESIC, and the generic list finds none.
        EXPECT_EQ(rows, (QStringList{"M007,M006", "P001", "P002", plain ? "P002,P001" : ""}));
    }
    ui::SetModalHook({});
}

TEST_F(SiblingComponentsTest, IcdSearchReadsThroughTheConnectionItIsGiven)
{
    TestDb db;
    std::unique_ptr<ICDCodeSearch> icd = Make<ICDCodeSearch>(ICDCodeSearchProgId);
    ASSERT_NE(icd, nullptr);
    EXPECT_EQ(icd->ActiveConnection(), nullptr);
    icd->SetActiveConnection(db.Conn());
    // Compares addresses: the search must hold the very connection it was given, not another one
    // opened on the same data.
    EXPECT_EQ(icd->ActiveConnection(), &db.Conn());
}

TEST_F(SiblingComponentsTest, NurseActivityEndsAtClassTerminate)
{
    for (const char* progId :
         {NurseRequestProgId, NurseResultsProgId, NurseConfinementResultsProgId, NurseConfinementProgId}) {
        SCOPED_TRACE(progId);
        std::unique_ptr<NurseActivity> nurse = Make<NurseActivity>(progId);
        ASSERT_NE(nurse, nullptr);
        EXPECT_FALSE(nurse->Terminated());
        nurse->Class_Terminate();
        EXPECT_TRUE(nurse->Terminated());
        nurse->Class_Terminate(); // shut-down may end a component twice
        EXPECT_TRUE(nurse->Terminated());
    }
}

// One row of the key table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores; upper is the key code expected back.
struct KeyCase
{
    const char* name;
    int key;
    bool isNumber;
    int upper;
};

class KeyPressTable : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyPressTable, TellsDigitsAndCapitals)
{
    // Registered here because this fixture has no SetUp of its own.
    suite::RegisterSiblingComponents();
    std::unique_ptr<KeyPressFilter> filter = CreateSibling<KeyPressFilter>(QString::fromLatin1(KeyPressProgId));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->IsNumber(GetParam().key), GetParam().isNumber);
    // AllUppers answers a key code, not yes or no: 'a' (97) comes back as 'A' (65), and a key
    // without a capital comes back unchanged.
    EXPECT_EQ(filter->AllUppers(GetParam().key), GetParam().upper);
    // Callers without the component apply the same rule.
    EXPECT_EQ(KeyPressFilter::DigitKey(GetParam().key), GetParam().isNumber);
    EXPECT_EQ(KeyPressFilter::UpperKey(GetParam().key), GetParam().upper);
}

// The slash (47) and the colon (58) sit directly outside the digits 48 to 57, so a range that is
// off by one fails. 0xF1 and 0xD1 are the small and capital N with tilde in Latin-1, which a rule
// for a to z alone would miss. Control keys and 0 must pass through untouched.
INSTANTIATE_TEST_SUITE_P(Keys,
                         KeyPressTable,
                         ::testing::Values(KeyCase{"zero", '0', true, '0'},
                                           KeyCase{"nine", '9', true, '9'},
                                           KeyCase{"slash_before_zero", '/', false, '/'},
                                           KeyCase{"colon_after_nine", ':', false, ':'},
                                           KeyCase{"lower_a", 'a', false, 'A'},
                                           KeyCase{"lower_z", 'z', false, 'Z'},
                                           KeyCase{"upper_m", 'M', false, 'M'},
                                           KeyCase{"lower_enye", 0xF1, false, 0xD1},
                                           KeyCase{"comma", ',', false, ','},
                                           KeyCase{"blank", ' ', false, ' '},
                                           KeyCase{"backspace", 8, false, 8},
                                           KeyCase{"enter", 13, false, 13},
                                           KeyCase{"escape", 27, false, 27},
                                           KeyCase{"nothing", 0, false, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
