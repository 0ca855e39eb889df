// Start-up with our own sibling components in place of the recording stand-ins (the current
// user and the patient and code searches stay stand-ins).
#include "ShellTestSupport.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "shell/mdiERMenu.h"
#include "suite/components/SiblingComponents.h"
#include "support/Rows.h"
#include "ui/MsgBox.h"

#include <QDialog>

namespace {

using shell::mdiERMenu;
using shell::Siblings;
using Result = mdiERMenu::LoadResult;

// The base set-up runs first and the program's own components are registered after it, so that
// theirs is the later registration.
class StartupSiblings : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        suite::RegisterSiblingComponents();
    }

    // Gives null when the reference is empty or holds another class, so the tests assert on the
    // plain list before they reach through it.
    static components::clsListDrugs* Drugs(const shell::SiblingReferences::Ref& ref)
    {
        return dynamic_cast<components::clsListDrugs*>(ref.get());
    }
};

TEST_F(StartupSiblings, EveryComponentStartUpCreatesIsOneOfOurs)
{
    const QStringList others{QString::fromLatin1(components::PatientSearchProgId),
                             QString::fromLatin1(components::CodeSearchProgId)};
    for (const bool byGeneric : {false, true}) {
        // True asks for the histopathology entry as well, so the longer list is walked under both
        // drug list settings.
        for (const shell::SiblingToCreate& sibling : shell::SiblingCreationOrder(byGeneric, true)) {
            if (others.contains(sibling.progId))
                continue;
            SCOPED_TRACE(sibling.progId.toStdString());
            std::unique_ptr<components::SiblingComponent> made = components::CreateSiblingObject(sibling.progId);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(dynamic_cast<shelltest::FakeSibling*>(made.get()), nullptr);
        }
    }
}

TEST_F(StartupSiblings, HandOverChainRunsToItsEndWithOurComponents)
{
    for (const bool byGeneric : {false, true}) {
        SCOPED_TRACE(byGeneric ? "by generic" : "by brand");
        shelltest::Events().clear();
        // Both passes use one database. The row of the first pass has to go before the next is
        // inserted, or two values of Bygeneric would stand side by side.
        db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
        rows::HospitalInfo(QString()).Set(QStringLiteral("Bygeneric"), byGeneric ? 1 : 0).Insert(db.Conn());
        mdiERMenu window;
        ASSERT_EQ(window.Load(), Result::Running) << box.Texts().join(u'\n').toStdString();

        EXPECT_EQ(dynamic_cast<components::clsListGeneric*>(Siblings().DrugList.get()) != nullptr, byGeneric);
        ASSERT_NE(Drugs(Siblings().DrugListPlain), nullptr);
        // The last step of the chain runs only when every hand-over before it answered true.
        EXPECT_FALSE(Drugs(Siblings().DrugListPlain)->DrugsORCSR());
        // By brand the first list is a clsListDrugs too. Its flag is still true, which shows that
        // the last step turned it off on the plain list alone.
        if (!byGeneric) {
            EXPECT_TRUE(Drugs(Siblings().DrugList)->DrugsORCSR());
        }
        auto* icd = dynamic_cast<components::ICDCodeSearch*>(Siblings().ICDSearch.get());
        ASSERT_NE(icd, nullptr);
        EXPECT_EQ(icd->ActiveConnection(), &db.Conn());
        EXPECT_TRUE(box.Texts().isEmpty());

        // The plain list is the charge windows' pick list: a typed name opens it in both settings.
        QString listed;
        // Answers in the user's place: the hook notes the title and returns Rejected, so the test
        // waits for no click. It refers to listed, a local of this pass, and therefore has to be
        // taken away before the pass ends.
        ui::SetModalHook([&listed](QDialog* list) {
            listed = list->windowTitle();
            return int(QDialog::Rejected);
        });
        EXPECT_NO_THROW(Drugs(Siblings().DrugListPlain)->ShowList(QStringLiteral("PARA"), false, QStringLiteral("1")));
        ui::SetModalHook({});
        EXPECT_FALSE(listed.isEmpty());
        window.close();
    }
}

TEST_F(StartupSiblings, AComponentWithoutItsTablesStopsTheChainButNotTheStartUp)
{
    // The drug look-up (third in the chain) reads the stock card.
    db.Exec(QStringLiteral("DROP TABLE INVENTORY..tbInvStockCard"));
    mdiERMenu window;
    ASSERT_EQ(window.Load(), Result::Running);
    ASSERT_NE(Drugs(Siblings().DrugListPlain), nullptr);
    // A flag that is still true means the last step was not reached; after a full chain the test
    // above finds it false.
    EXPECT_TRUE(Drugs(Siblings().DrugListPlain)->DrugsORCSR());
    EXPECT_TRUE(box.Texts().isEmpty());
    window.close();
}

} // namespace
