// The request lists of the nurse-activity component over the demo requests of one ER visit.
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/SiblingComponents.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using components::NurseRequestLists;

// gtest builds a new fixture for each test, so releasing the component in one test leaves the
// others untouched. m_db is declared first and therefore outlives m_component.
class NurseRequestComponent : public ::testing::Test
{
protected:
    // Column 11 is the last of the twelve fields, RequestNum, so this helper relies on the field
    // order checked further down. Rows are taken in recordset order, which lets the callers check
    // sorting too, and a list without rows gives an empty QStringList.
    QStringList Numbers(const QString& idNum, const QString& status)
    {
        db::Recordset rs = Lists().GetRequests(m_db.Conn(), idNum, status);
        QStringList numbers;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            numbers << rs.Text(11);
        return numbers;
    }
    components::clsRequest& Lists() { return *m_component; }

    TestDb m_db{TestDb::Content::Demo};
    // A component of another type makes the cast yield null, and Lists() dereferences without a
    // check, so the first test asserts the pointer before using it.
    std::unique_ptr<components::clsRequest> m_component{
        dynamic_cast<components::clsRequest*>(suite::CreateNurseRequestComponent().release())};
};

TEST_F(NurseRequestComponent, EachStatusListsItsOwnLinesInRequestOrder)
{
    ASSERT_NE(m_component, nullptr);
    // Open lines, one of them sent from another station; the revoked line is in no list.
    EXPECT_EQ(Numbers("240001B", NurseRequestLists::Pending),
              (QStringList{"R0000101", "R0001411", "R0001414"}));
    EXPECT_EQ(Numbers("240001B", NurseRequestLists::Processed), QStringList{"R0001412"});
    EXPECT_EQ(Numbers("240001B", NurseRequestLists::WithResults), QStringList{"R0000102"});
    // A status outside the three named ones and an unknown visit both give an empty list, not an
    // error.
    EXPECT_TRUE(Numbers("240001B", QStringLiteral("4")).isEmpty());
    EXPECT_TRUE(Numbers("NOSUCHB", NurseRequestLists::Pending).isEmpty());
}

TEST_F(NurseRequestComponent, TwelveFieldsInTheOrderTheGridsTakeThem)
{
    const db::Recordset rs = Lists().GetRequests(m_db.Conn(), "240001B", NurseRequestLists::WithResults);
    EXPECT_EQ(rs.FieldNames(), (QStringList{"ITEM DESCRIPTION", "QTY", "DEPT", "Request Date/Time", "Code",
                                            "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME",
                                            "RESULT BY", "Remarks", "RequestNum"}));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text("ITEM DESCRIPTION"), "ELECTROCARDIOGRAM (12 LEADS)");
    EXPECT_EQ(rs.Text("DEPT"), "HS");
    EXPECT_EQ(rs.Text("PROCESSED BY"), "HS01");
    EXPECT_EQ(rs.Text("RESULT BY"), "HS02");
    // Dates as the grids show them.
    EXPECT_TRUE(QDateTime::fromString(rs.Text("RESULT DATE/TIME"), "MM/dd/yyyy hh:mm:ss AP").isValid())
        << rs.Text("RESULT DATE/TIME").toStdString();
    // A result without rows still carries its columns, so the field count stays at twelve.
    const db::Recordset empty = Lists().GetRequests(m_db.Conn(), "NOSUCHB", NurseRequestLists::Pending);
    EXPECT_EQ(empty.FieldCount(), 12);
}

TEST_F(NurseRequestComponent, ReleasedComponentDoesNoMoreWork)
{
    // Terminating is not destroying: the object stays alive, can still report its state, and must
    // refuse further requests by throwing.
    Lists().Class_Terminate();
    EXPECT_TRUE(Lists().Terminated());
    EXPECT_ANY_THROW(Lists().GetRequests(m_db.Conn(), "240001B", NurseRequestLists::Pending));
}

TEST_F(NurseRequestComponent, RegisteredUnderItsName)
{
    // Registration has to come first, because CreateSibling finds the component by its registered
    // name.
    suite::RegisterSiblingComponents();
    auto made = components::CreateSibling<components::clsRequest>(components::NurseRequestProgId);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRequests(m_db.Conn(), "240003B", NurseRequestLists::WithResults).RecordCount(), 1);
}

} // namespace
