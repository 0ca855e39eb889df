/*
 * Drives the user-log window through its real widgets against a seeded test database, after a
 * table of cases for the transaction letters. SetUp fixes the clock and stores one patient, one
 * visit and four log rows; a test then opens a form, clicks a search label and reads the grid, the
 * record count and the recorded message boxes. The expected counts and row orders follow from
 * those four rows, so a change to them reaches several tests.
 */
#include "AccessFixture.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/UserSearchPanel.h"
#include "foundation/frmUserLogs.h"
#include "support/Find.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// The name becomes the end of the test's name, so GoogleTest wants it unique and made of letters
// and digits. An empty letter means the text belongs to no kind.
struct KindCase
{
    const char* name;
    QString text;
    QString letter;
};

using KindLetterTest = ::testing::TestWithParam<KindCase>;

TEST_P(KindLetterTest, ComesFromTheUpperCasedText)
{
    EXPECT_EQ(foundation::TransactionKindLetter(GetParam().text), GetParam().letter);
}

// Revoke Registration also contains the word Registration but must give E, not A, so the longer
// text has to win over the shorter one. The admission row is in lower case and still gives G,
// which covers the upper-casing.
INSTANTIATE_TEST_SUITE_P(Cases,
                         KindLetterTest,
                         ::testing::Values(KindCase{"registration", "Registration", "A"},
                                           KindCase{"resultEntry", "Result Entry", "B"},
                                           KindCase{"sendRequestIsD", "Send Request", "D"},
                                           KindCase{"cancelRequestIsC", "Cancel Request", "C"},
                                           KindCase{"revokeRegistration", "Revoke Registration", "E"},
                                           KindCase{"revokeDischarge", "Revoke Discharge", "F"},
                                           KindCase{"revokeForAdmission", "revoke for admission", "G"},
                                           KindCase{"editProfile", "Edit Patient Profile", "H"},
                                           KindCase{"unknown", "Something Else", ""}),
                         [](const auto& tc) { return std::string(tc.param.name); });

namespace {

class UserLogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::SetFixedClock(QDateTime(QDate(2024, 7, 11), QTime(9, 0)));
        rows::Patient(QStringLiteral("000123"), QStringLiteral("REYES"), QStringLiteral("ANA"))
            .Set(QStringLiteral("MiddleName"), QStringLiteral("CRUZ"))
            .Insert(db.Conn());
        rows::Visit(QStringLiteral("0000456B"), QStringLiteral("000123")).Insert(db.Conn());
        // Two registration rows on neighbouring days let the day filter tell them apart: both
        // without it, one with it. The later day is stored first, so a grid sorted by date differs
        // from one in insertion order.
        AddLog("0000456B", "2024-07-11 08:10:00", "Save Registration Info", "N1001");
        AddLog("0000456B", "2024-07-10 16:00:00", "Save Registration Info", "N1002");
        AddLog("0000456B", "2024-07-11 08:30:00", "Updated LASTNAME from REIES to REYES", "N1001");
        // Idnum holds an employee id here instead of a visit number, so the row leads to no
        // patient. With the other two rows of N1001 it makes three for the search by user.
        AddLog("N1001", "2024-07-11 07:00:00", "Log In: Version: 8.1.176", "N1001");
    }
    void AddLog(const QString& idNum, const QString& when, const QString& remarks, const QString& user)
    {
        db.Exec("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                "VALUES (?, ?, ?, ?, 'WS-ER-01', 'ER')",
                {idNum, when, remarks, user});
    }
    static void ClickSearch(foundation::frmUserLogs& form, const char* label)
    {
        QTest::mouseClick(Find<QLabel>(form, label), Qt::LeftButton);
    }

    TestDb db;
    AccessFixture people{db};
    ScriptedMsgBox box;
};

} // namespace

TEST_F(UserLogs, OpensOnTheTransactionFrameWithTheServerDay)
{
    foundation::frmUserLogs form;
    form.show();
    EXPECT_TRUE(Find<QGroupBox>(form, "fraTransaction")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(form, "fraUser")->isVisible());
    EXPECT_EQ(Find<QDateEdit>(form, "dtpDateTrans")->date(), QDate(2024, 7, 11));
    EXPECT_EQ(Find<QDateEdit>(form, "dtpDateUser")->date(), QDate(2024, 7, 11));
    EXPECT_EQ(Find<QComboBox>(form, "cboTransactions")->currentText(), "");
    QTest::mouseClick(Find<QRadioButton>(form, "optUser"), Qt::LeftButton);
    EXPECT_TRUE(Find<QGroupBox>(form, "fraUser")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(form, "fraTransaction")->isVisible());
}

TEST_F(UserLogs, SearchByKindWithAndWithoutTheDayFilter)
{
    foundation::frmUserLogs form;
    form.show();
    auto* grid = Find<ui::FlexGrid>(form, "mshTransactions");
    Find<QComboBox>(form, "cboTransactions")->setCurrentText("Registration");
    ClickSearch(form, "lblSearchTrans");
    EXPECT_EQ(Find<QLabel>(form, "lblRecordsTrans")->text(), "No. of Records: 2");
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 4), "Employee");
    EXPECT_EQ(grid->TextMatrix(1, 1), "REYES, ANA CRUZ");
    EXPECT_EQ(grid->TextMatrix(1, 2), "0000456B");
    EXPECT_EQ(grid->TextMatrix(1, 3), "Save Registration Info");
    EXPECT_EQ(grid->TextMatrix(1, 4), "VILLAFLOR, JOEL SANTOS");
    // The afternoon row of the day before comes first although it was stored second: rows run from
    // oldest to newest, and 16:00 shows as 04:00 PM.
    EXPECT_EQ(grid->TextMatrix(1, 5), "07/10/2024 04:00:00 PM");
    EXPECT_EQ(grid->TextMatrix(1, 6), "WS-ER-01");

    // Ticking the filter searches again, for the day in the date box only.
    Find<QCheckBox>(form, "chkDateTrans")->setChecked(true);
    EXPECT_EQ(Find<QLabel>(form, "lblRecordsTrans")->text(), "No. of Records: 1");
    // With the filter ticked, a new date alone starts the search again; no click follows.
    Find<QDateEdit>(form, "dtpDateTrans")->setDate(QDate(2024, 7, 9));
    EXPECT_EQ(Find<QLabel>(form, "lblRecordsTrans")->text(), "No. of Records: 0");
    // A grid without hits keeps its heading and one blank row, so it has 2 rows, not 1.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), "");
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(UserLogs, WithoutATypeTheSearchAsksAndTheFilterDoesNothing)
{
    foundation::frmUserLogs form;
    form.show();
    Find<QCheckBox>(form, "chkDateTrans")->setChecked(true);
    // Without a type the tick stays silent; just the click on the label asks for one.
    EXPECT_EQ(box.Count(), 0);
    ClickSearch(form, "lblSearchTrans");
    EXPECT_EQ(box.Texts(), QStringList{"Please select transaction type."});
    EXPECT_EQ(box.All().front().title, "Notification");
}

TEST_F(UserLogs, SearchByUserNeedsAUser)
{
    foundation::frmUserLogs form;
    form.show();
    QTest::mouseClick(Find<QRadioButton>(form, "optUser"), Qt::LeftButton);
    Find<QLineEdit>(form, "txtEmployeeID")->setText("   ");
    ClickSearch(form, "lblSearchUser");
    EXPECT_EQ(box.Texts(), QStringList{"Please select user to filter search."});
}

TEST_F(UserLogs, SearchByUserListsTheirEntries)
{
    foundation::frmUserLogs form;
    form.show();
    QTest::mouseClick(Find<QRadioButton>(form, "optUser"), Qt::LeftButton);
    Find<QLineEdit>(form, "txtEmployeeID")->setText(" N1001 ");
    ClickSearch(form, "lblSearchUser");
    auto* grid = Find<ui::FlexGrid>(form, "mshUsers");
    EXPECT_EQ(Find<QLabel>(form, "lblRecordsUser")->text(), "No. of Records: 3");
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(0, 4), "Transaction Date");
    // The 07:00 log-in was stored last but is the earliest of the three, so it heads the list, and
    // the 08:30 update ends it in row 3.
    EXPECT_EQ(grid->TextMatrix(1, 3), "Log In: Version: 8.1.176");
    EXPECT_EQ(grid->TextMatrix(1, 1), ""); // the log-in row names no patient
    EXPECT_EQ(grid->TextMatrix(3, 4), "07/11/2024 08:30:00 AM");
}

TEST_F(UserLogs, DatabaseErrorIsShownUnderItsTitleAndTheGridStaysReset)
{
    foundation::frmUserLogs form;
    form.show();
    // The table goes after the form has opened, so the error arises in the search itself.
    db.Exec("DROP TABLE STATION..tbStationLogs");
    Find<QComboBox>(form, "cboTransactions")->setCurrentText("Send Request");
    ClickSearch(form, "lblSearchTrans");
    // ASSERT, not EXPECT: front() on an empty list is undefined.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().title, "LoadByTransaction");
    EXPECT_EQ(box.All().front().style, ui::vbCritical);
    EXPECT_EQ(Find<QLabel>(form, "lblRecordsTrans")->text(), "No. of Records: 0");
}

TEST_F(UserLogs, SearchLabelShowsItIsPressed)
{
    foundation::frmUserLogs form;
    form.show();
    auto* shape = Find<QFrame>(form, "shpSearchTrans");
    auto* label = Find<QLabel>(form, "lblSearchTrans");
    // Press and release are sent apart, because a full click would be over before the pressed
    // colour could be read.
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_EQ(shape->palette().color(QPalette::Window), QColor(0, 0, 255));
    QTest::mouseRelease(label, Qt::LeftButton);
    EXPECT_EQ(shape->palette().color(QPalette::Window), QColor(0, 0, 192));
}
