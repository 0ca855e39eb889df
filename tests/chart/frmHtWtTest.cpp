/*
 * Checks how height and weight are validated, which keys may be typed, and how the entry dialog
 * saves them. The rules are tested first as plain functions, then through the dialog, which starts
 * from the chart's boxes and writes the visit's history row and a log row. A save validates, then
 * asks for a sign-in, then writes, and only after that are the chart's boxes updated. Refused,
 * cancelled and failed saves are checked at each of these places for values left as they were.
 */
#include "chart/clinical/frmHtWt.h"

#include "NursingSheetFixture.h"
#include "support/Awaited.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using chart::CheckHeightWeight;
using chart::frmHtWt;

const QString kZero = QStringLiteral("Height or Weight cannot be zero(0).");
const QString kWeightNotNumber = QStringLiteral("Please enter the weight as a number of kg.");

struct CheckCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the suite.
    const char* name;
    QString height;
    QString weight;
    QString unit;
    // Empty means the values are accepted.
    QString expected;
};

using CheckHeightWeightTest = ::testing::TestWithParam<CheckCase>;

TEST_P(CheckHeightWeightTest, RefusesWithItsMessage)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(CheckHeightWeight(c.height, c.weight, c.unit), c.expected);
}

// Zero is judged by value, so 0.0 is refused like 0. With both boxes empty the weight's message
// comes back, which fixes the order of the checks. The unit is trimmed before it enters the
// message: " ft. " ends up as "ft.".
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CheckHeightWeightTest,
    ::testing::Values(
        CheckCase{"numbers", "170", "65", "cm.", ""},
        CheckCase{"blanksAround", " 170.5 ", " 65 ", "cm.", ""},
        CheckCase{"weightZero", "170", "0", "cm.", kZero},
        CheckCase{"weightZeroPointZero", "170", "0.0", "cm.", kZero},
        CheckCase{"heightZero", "0", "65", "cm.", kZero},
        CheckCase{"emptyWeight", "170", "", "cm.", kWeightNotNumber},
        CheckCase{"emptyHeight", "", "65", "cm.", "Please enter the height as a number of cm."},
        CheckCase{"weightReadFirst", "", "", "cm.", kWeightNotNumber},
        CheckCase{"slashIsNoNumber", "170/2", "65", "cm.", "Please enter the height as a number of cm."},
        CheckCase{"feetAndInchesNamesTheUnit", "5'6", "65", " ft. ", "Please enter the height as a number of ft."},
        CheckCase{"feetAsNumber", "5.5", "65", "ft.", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(HeightWeightKeys, CentimetresTakeDigitsPointAndSlashOnly)
{
    // Case and surrounding blanks do not matter, but the point does: "cm" alone is not taken as
    // centimetres.
    EXPECT_TRUE(chart::IsCentimetres(QStringLiteral(" Cm. ")));
    EXPECT_FALSE(chart::IsCentimetres(QStringLiteral("cm")));
    EXPECT_FALSE(chart::IsCentimetres(QStringLiteral("ft.")));
    // Besides the characters, the codes 8 and 0 must get through in centimetres.
    for (int key : std::initializer_list<int>{'0', '5', '9', '.', '/', 8, 0})
        EXPECT_TRUE(chart::HeightWeightKeyAllowed(key, true)) << key;
    for (int key : std::initializer_list<int>{'A', 'a', ' ', '-', '\'', ','})
        EXPECT_FALSE(chart::HeightWeightKeyAllowed(key, true)) << key;
    // The same characters that centimetres refuse are allowed for other units, so that a height
    // such as 5'6 can be typed.
    for (int key : std::initializer_list<int>{'A', ' ', '-', '\''})
        EXPECT_TRUE(chart::HeightWeightKeyAllowed(key, false)) << key;
}

// The stored row and the chart's boxes both start at 170 and 65, so a save that must not happen is
// recognised by either of them changing.
class HeightWeight : public NursingSheetFixture
{
protected:
    void SetUp() override
    {
        NursingSheetFixture::SetUp();
        db.Exec(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Height, Weight) VALUES (?, ?, ?)"),
            {QString::fromLatin1(kVisit), QStringLiteral("170"), QStringLiteral("65")});
        txtHt->setText(QStringLiteral("170"));
        txtWt->setText(QStringLiteral("65"));
    }

    // Column and table names cannot be bound as SQL parameters, so they are joined into the text
    // and must be literals from the tests; the visit number is bound.
    QString Stored(const QString& column,
                   const QString& table = QStringLiteral("tbOutPatientHistory"),
                   const QString& idNum = QString::fromLatin1(kVisit))
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM PATIENT_DATA..") + table +
                         QStringLiteral(" WHERE IDNum = ?"),
                     {idNum});
    }

    // Box 1 is the height and box 0 the weight. Real key clicks are sent because setText would
    // bypass the filter on typed characters.
    static void Type(frmHtWt& form, int box, const QString& text)
    {
        form.txtHeight[box]->clear();
        QTest::keyClicks(form.txtHeight[box], text);
    }
};

TEST_F(HeightWeight, SaveStoresBothLogsTheChangeAndUpdatesTheChart)
{
    frmHtWt form(Boxes());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Height and Weight Entry"));
    // The run of blanks is part of the expected caption, with the unit at its end.
    EXPECT_EQ(form.Label1[0]->text(), QStringLiteral("Height                    cm."));
    EXPECT_EQ(form.txtHeight[1]->text(), QStringLiteral("170"));
    EXPECT_EQ(form.txtHeight[0]->text(), QStringLiteral("65"));
    Type(form, 1, QStringLiteral("171"));
    Type(form, 0, QStringLiteral("66"));
    form.cmdOption[0]->click();

    EXPECT_EQ(signInsShown, 1);
    EXPECT_EQ(Stored(QStringLiteral("Height")), QStringLiteral("171"));
    EXPECT_EQ(Stored(QStringLiteral("Weight")), QStringLiteral("66"));
    // The old values are those the dialog opened with and the new ones those typed, under the
    // nurse who signed in.
    EXPECT_EQ(LogRows(QString::fromLatin1(kVisit)), QStringList{"N1001|ER|OLDH:170 OLDW:65 NEWH:171 NEWW:66"});
    EXPECT_EQ(box.Texts(), QStringList{"Height and Weight was succesfully updated."});
    EXPECT_EQ(txtHt->text(), QStringLiteral("171"));
    EXPECT_EQ(txtWt->text(), QStringLiteral("66"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Enter in the height moves to the weight and saves nothing; Enter in the weight saves.
TEST_F(HeightWeight, EnterMovesToTheWeightAndSavesFromThere)
{
    frmHtWt form(Boxes());
    form.show();
    form.activateWindow();
    // The focus checks below need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, awaited::kBoundMs));
    form.txtHeight[1]->setFocus();
    Type(form, 1, QStringLiteral("172"));
    QTest::keyClick(form.txtHeight[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.txtHeight[0]);
    // Enter could also press a dialog's default button; no sign-in shows that the save was not
    // started from the height.
    EXPECT_EQ(signInsShown, 0);
    EXPECT_EQ(Stored(QStringLiteral("Height")), QStringLiteral("170"));
    Type(form, 0, QStringLiteral("67"));
    QTest::keyClick(form.txtHeight[0], Qt::Key_Return);
    EXPECT_EQ(signInsShown, 1);
    EXPECT_EQ(Stored(QStringLiteral("Height")), QStringLiteral("172"));
    EXPECT_EQ(Stored(QStringLiteral("Weight")), QStringLiteral("67"));
}

TEST_F(HeightWeight, BlankOldValuesAndAnAdmissionGoToThePatientHistory)
{
    // This number leads to tbPatientHistory, while the fixture's usual visit is kept in
    // tbOutPatientHistory.
    txtID->setText(QStringLiteral("2645001"));
    txtHt->clear();
    txtWt->clear();
    frmHtWt form(Boxes());
    Type(form, 1, QStringLiteral("158.5"));
    Type(form, 0, QStringLiteral("49"));
    form.cmdOption[0]->click();
    // The admission had no history row: it gets one rather than a save that stores nothing.
    EXPECT_EQ(Stored(QStringLiteral("Height"), QStringLiteral("tbPatientHistory"), QStringLiteral("2645001")),
              QStringLiteral("158.5"));
    // The cleared chart boxes leave nothing after OLDH: and OLDW:, and the labels themselves stay
    // in the text.
    EXPECT_EQ(LogRows(QStringLiteral("2645001")), QStringList{"N1001|ER|OLDH: OLDW: NEWH:158.5 NEWW:49"});
}

TEST_F(HeightWeight, RefusedOrCancelledSavesWriteNothingAndStayOpen)
{
    struct Case
    {
        const char* what;
        QString height;
        QString weight;
        QString signIn;
        QStringList messages;
        // Bad values are refused before anyone is asked to sign in, so those cases expect 0; the
        // cancelled sign-in expects 1 and no message.
        int signIns;
    } cases[] = {
        {"zero weight", "171", "0", "N1001", {kZero}, 0},
        {"empty weight", "171", "", "N1001", {kWeightNotNumber}, 0},
        {"cancelled sign-in", "171", "66", "", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.Clear();
        // The counter and the message list belong to the fixture and would otherwise carry over
        // from the previous case.
        signInsShown = 0;
        signIns = {c.signIn};
        frmHtWt form(Boxes());
        form.show();
        Type(form, 1, c.height);
        Type(form, 0, c.weight);
        form.cmdOption[0]->click();
        EXPECT_EQ(box.Texts(), c.messages);
        // The cancelled case shows no box, so there is no first message to look at.
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(box.All().front().style, ui::vbCritical);
        }
        EXPECT_EQ(signInsShown, c.signIns);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtHeight[1]->text(), c.height);
        EXPECT_EQ(Stored(QStringLiteral("Height")), QStringLiteral("170"));
        EXPECT_TRUE(LogRows(QString::fromLatin1(kVisit)).isEmpty());
        EXPECT_EQ(txtHt->text(), QStringLiteral("170"));
    }
}

TEST_F(HeightWeight, FailedLogRowUndoesTheHeightAndWeight)
{
    // Only the log insert is refused. Height and weight must then be back at 170 and 65, which
    // holds only if they are saved in one transaction with the log row.
    FailOn(QStringLiteral("main"), QStringLiteral("INSERT"), QStringLiteral("tbStationLogs"));
    frmHtWt form(Boxes());
    form.show();
    Type(form, 1, QStringLiteral("171"));
    Type(form, 0, QStringLiteral("66"));
    form.cmdOption[0]->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().front().contains(QStringLiteral("write refused")));
    EXPECT_TRUE(box.Texts().front().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(Stored(QStringLiteral("Height")), QStringLiteral("170"));
    EXPECT_EQ(Stored(QStringLiteral("Weight")), QStringLiteral("65"));
    EXPECT_TRUE(form.isVisible());
    // The dialog keeps the typed 171 for another try while the chart behind it still shows 170.
    EXPECT_EQ(form.txtHeight[1]->text(), QStringLiteral("171"));
    EXPECT_EQ(txtHt->text(), QStringLiteral("170"));
    EXPECT_FALSE(db.Conn().InTransaction());
}

TEST_F(HeightWeight, TypingFollowsTheUnit)
{
    {
        frmHtWt form(Boxes());
        // The letter, the blank, the minus and the apostrophe are dropped, leaving 170./ in the
        // box. The key filter looks at single characters; whether the whole is a number is decided
        // on saving.
        Type(form, 1, QStringLiteral("1a7 -0'./"));
        EXPECT_EQ(form.txtHeight[1]->text(), QStringLiteral("170./"));
    }
    // Changed before the second dialog is built, whose caption and key filter then follow the new
    // unit.
    Setting(QStringLiteral("ERHeightUnit"), QStringLiteral("ft."));
    frmHtWt form(Boxes());
    EXPECT_EQ(form.Label1[0]->text(), QStringLiteral("Height                    ft."));
    Type(form, 1, QStringLiteral("5'6"));
    EXPECT_EQ(form.txtHeight[1]->text(), QStringLiteral("5'6"));
    // Six characters at most.
    Type(form, 0, QStringLiteral("1234567"));
    EXPECT_EQ(form.txtHeight[0]->text(), QStringLiteral("123456"));
}

} // namespace
