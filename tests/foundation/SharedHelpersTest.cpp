/*
 * Exercises the small helpers that forms share: text and quantity rules, the server date, schema
 * probes, and work on widgets. The text helpers run from tables of cases, one struct per helper,
 * whose first member becomes the test's name. Tests that need the server create a TestDb first,
 * and those that depend on a switch then load it through Settings, because the switches live in
 * the process-wide Parameters() and must be put back. A disconnected database is used both to
 * provoke failures and to prove that a helper asked the server nothing.
 */
#include "foundation/SharedHelpers.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/SchemaProbes.h"
#include "foundation/clsParameters.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// Rows of the settings table for one test, loaded into Parameters(); the defaults come back
// when it goes.
class Settings
{
public:
    // Each key gets a row with value and status '1'. An empty list still reloads the parameters,
    // so the test starts from what the table holds at that moment.
    explicit Settings(TestDb& db, const QStringList& keysOn)
        : m_db(db)
    {
        for (const QString& key : keysOn)
            m_db.Exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')", {key});
        Parameters().LoadParameters();
    }
    // The test may have disconnected the shared connection, so it is set again first; without it
    // the delete and the reload would have nothing to run on.
    ~Settings()
    {
        SetSharedConnection(&m_db.Conn());
        m_db.Exec("DELETE FROM STATION..tbNurseSetup");
        Parameters().LoadParameters();
    }

private:
    // Used again in the destructor, so the TestDb must be declared before the Settings object and
    // outlive it.
    TestDb& m_db;
};

// A QVariant that has a type, text, but no value. It is null yet valid, unlike QVariant(), which
// has no type at all; several helpers treat the two differently.
QVariant Null()
{
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

// ---- Text helpers -------------------------------------------------------------------------

struct NullToBlankCase
{
    // Becomes the last part of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within its table. The same goes for the tables below.
    const char* name;
    QVariant in;
    QString expected;
};
using NullToBlankTest = ::testing::TestWithParam<NullToBlankCase>;
TEST_P(NullToBlankTest, AnswersAndWritesBack)
{
    // A copy, because parameters are const and NullToBlank changes the variant it is given.
    QVariant value = GetParam().in;
    EXPECT_EQ(NullToBlank(value), GetParam().expected);
    // The variant now holds the returned text too, so even the integer 12 has turned into the
    // string "12".
    EXPECT_EQ(value, QVariant(GetParam().expected));
}
// A null value gives one blank, while a variant without a type gives no text at all. A whole
// double loses its fraction, 12.0 reading "12", and blanks around real text stay.
INSTANTIATE_TEST_SUITE_P(Cases,
                         NullToBlankTest,
                         ::testing::Values(NullToBlankCase{"null", Null(), " "},
                                           NullToBlankCase{"empty", QVariant(), ""},
                                           NullToBlankCase{"integer", QVariant(12), "12"},
                                           NullToBlankCase{"double", QVariant(12.0), "12"},
                                           NullToBlankCase{"text", QVariant(QStringLiteral(" A ")), " A "}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(NullToBlank, NullFieldOfARecordsetGivesOneBlank)
{
    TestDb db;
    const db::Recordset rs = db.Own().open("SELECT NULL AS x");
    // Value() has to deliver a null that is still recognisable as one; an untyped variant would
    // give "" here instead of the blank.
    QVariant value = rs.Value("x");
    EXPECT_EQ(NullToBlank(value), " ");
}

struct PadCase
{
    const char* name;
    QString text;
    int width;
    // Only mode 1 pads; the table's last row shows mode 0 answering empty text.
    int mode;
    QString expected;
};
using PadLeftToWidthTest = ::testing::TestWithParam<PadCase>;
TEST_P(PadLeftToWidthTest, Pads)
{
    EXPECT_EQ(PadLeftToWidth(GetParam().text, GetParam().width, GetParam().mode), GetParam().expected);
}
// Blanks are added after the text: " ANA " trims to 3 characters and gets 7 more. The trimmed
// length decides whether padding is needed, but text that needs none comes back untrimmed: "
// ABCDEFGHIJ " trims to exactly 10 and keeps its 12 characters.
INSTANTIATE_TEST_SUITE_P(Cases,
                         PadLeftToWidthTest,
                         ::testing::Values(PadCase{"trimmedThenPadded", " ANA ", 10, 1, "ANA       "},
                                           PadCase{"longerUnchanged", "ABCDEFGHIJKL", 10, 1, "ABCDEFGHIJKL"},
                                           PadCase{"trimmedAsLongKeepsBlanks", " ABCDEFGHIJ ", 10, 1, " ABCDEFGHIJ "},
                                           PadCase{"otherModeEmpty", "ANA", 10, 0, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SplitCase
{
    const char* name;
    QString text;
    QString part1, part2, part3;
};
using SplitNamePartsTest = ::testing::TestWithParam<SplitCase>;
TEST_P(SplitNamePartsTest, Splits)
{
    const NameParts parts = SplitNameParts(GetParam().text);
    EXPECT_EQ(parts.part1, GetParam().part1);
    EXPECT_EQ(parts.part2, GetParam().part2);
    EXPECT_EQ(parts.part3, GetParam().part3);
}
// Only the first two commas separate. Whatever follows the second goes to the third part with its
// own commas, and each part is trimmed at its ends but not inside, so "DELA CRUZ" keeps its blank.
// Missing parts are empty.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SplitNamePartsTest,
    ::testing::Values(SplitCase{"lastAndFirst", " DELA CRUZ ,  JUAN ", "DELA CRUZ", "JUAN", ""},
                      SplitCase{
                          "furtherCommasStayInThird", "SANTOS, MARIA, LUZ, REYES", "SANTOS", "MARIA", "LUZ, REYES"},
                      SplitCase{"noComma", "  0001234 ", "0001234", "", ""},
                      SplitCase{"emptyParts", ",,", "", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

struct BirthKeyCase
{
    const char* name;
    QString year, month, day;
    QString expected;
};
using BuildBirthDateKeyTest = ::testing::TestWithParam<BirthKeyCase>;
TEST_P(BuildBirthDateKeyTest, Builds)
{
    EXPECT_EQ(BuildBirthDateKey(GetParam().year, GetParam().month, GetParam().day), GetParam().expected);
}
// The key is cut at the first unusable part: a bad month leaves the year alone and drops a good
// day with it, a bad day leaves year and month. One-digit parts are padded to two. The month is
// rounded before its range is checked, so 11.6 counts as 12.
INSTANTIATE_TEST_SUITE_P(Cases,
                         BuildBirthDateKeyTest,
                         ::testing::Values(BirthKeyCase{"full", " 1980 ", "3", "7", "1980.03.07"},
                                           BirthKeyCase{"twoDigitTyped", "1980", "03", " 07", "1980.03.07"},
                                           BirthKeyCase{"monthAboveTwelve", "1980", "13", "7", "1980"},
                                           BirthKeyCase{"monthNotANumber", "1980", "MAR", "7", "1980"},
                                           BirthKeyCase{"dayZero", "1980", "12", "0", "1980.12"},
                                           BirthKeyCase{"dayAboveThirtyOne", "1980", "12", "32", "1980.12"},
                                           BirthKeyCase{"roundedMonth", "1980", "11.6", "31", "1980.12.31"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TextHelpers, TrimmedLengthAndBlank)
{
    EXPECT_EQ(GetTrimmedLength("  AB C  "), 4);
    EXPECT_EQ(GetTrimmedLength(""), 0);

    EXPECT_TRUE(IsBlank(QVariant(QStringLiteral("   "))));
    // A variant without a type counts as blank, but the typed null at the end of this test raises
    // instead. Callers reading a nullable field must deal with null before asking.
    EXPECT_TRUE(IsBlank(QVariant()));
    EXPECT_FALSE(IsBlank(QVariant(QStringLiteral(" A "))));
    // The number is judged by its text, "0", and not by being zero.
    EXPECT_FALSE(IsBlank(QVariant(0)));
    EXPECT_THROW(IsBlank(Null()), std::invalid_argument);
}

TEST(IsValidQuantity, DigitsOnlyUnlessDecimalsAllowed)
{
    TestDb db;
    {
        // The inner block puts the defaults back before the second Settings object loads its
        // switch.
        Settings off(db, {});
        EXPECT_TRUE(IsValidQuantity("12"));
        // Empty text passes here but is refused once decimals are allowed, as the last list shows.
        EXPECT_TRUE(IsValidQuantity(""));
        EXPECT_FALSE(IsValidQuantity("1.5"));
        EXPECT_FALSE(IsValidQuantity("-1"));
        EXPECT_FALSE(IsValidQuantity(" 1"));
    }
    Settings on(db, {"ERAllowDecimalQty"});
    // A point may lead or trail as long as there is at least one digit; "." alone is refused
    // below.
    for (const char* number : {"1.5", ".5", "2.", "12"})
        EXPECT_TRUE(IsValidQuantity(QLatin1String(number))) << number;
    // What would read as another number, or none, at the save.
    for (const char* text : {"1/2", "1.5.1", "-1", "1e2", " 1", ".", ""})
        EXPECT_FALSE(IsValidQuantity(QLatin1String(text))) << text;
}

// ---- Server date ---------------------------------------------------------------------------

TEST(GetServerDate, ReadsTheServerClockAndKeepsTheOldValueOnFailure)
{
    TestDb db;
    const QDateTime noon(QDate(2024, 7, 11), QTime(12, 0, 0));
    db::SetFixedClock(noon);
    GetServerDate();
    EXPECT_EQ(G().ServerDateTime, noon);

    // The clock moves on a day before the connection goes, so a stored date still at noon of the
    // first day proves that the failed read changed nothing.
    db::SetFixedClock(noon.addDays(1));
    db.Disconnect();
    EXPECT_THROW(GetServerDate(), db::DbError);
    EXPECT_EQ(G().ServerDateTime, noon);
}

// ---- Schema probes -------------------------------------------------------------------------

TEST(Check_ColumnExists, OffAnswersZeroWithoutAskingTheServer)
{
    TestDb db;
    ScriptedMsgBox box;
    Settings off(db, {});
    // With no connection a query would fail and show a box. An answer of 0 and no box mean that
    // the switch was checked first.
    db.Disconnect();
    EXPECT_EQ(Check_ColumnExists("tbStationLogs", "Remarks"), 0);
    EXPECT_EQ(box.Count(), 0);
}

TEST(Check_ColumnExists, OnAnswersOneOrTwo)
{
    TestDb db;
    ScriptedMsgBox box;
    // With checking on, 1 means the column exists and 2 that it does not, an unknown table
    // included. 0 is left for "not checked".
    Settings on(db, {"EREnableColumnChecking"});
    EXPECT_EQ(Check_ColumnExists("tbStationLogs", "Remarks"), 1);
    // Case and trailing blanks in the names do not matter.
    EXPECT_EQ(Check_ColumnExists("TBSTATIONLOGS", "remarks "), 1);
    EXPECT_EQ(Check_ColumnExists("tbERMaster", "EmergencyLevel"), 1); // a table of PATIENT_DATA
    EXPECT_EQ(Check_ColumnExists("tbStationLogs", "EmergencyLevel"), 2);
    EXPECT_EQ(Check_ColumnExists("tbNoSuchTable", "Remarks"), 2);
    // The quote is taken as part of a table name that does not exist, so the answer is a plain 2
    // and no error.
    EXPECT_EQ(Check_ColumnExists("tbStationLogs', 'x') --", "Remarks"), 2);
    EXPECT_EQ(box.Count(), 0);

    db.Disconnect();
    // A failed check also answers 0, the same as checking switched off; only the box tells them
    // apart.
    EXPECT_EQ(Check_ColumnExists("tbStationLogs", "Remarks"), 0);
    EXPECT_EQ(
        box.Texts(),
        QStringList{"Operation is not allowed when the object is closed.\r\n\r\nPlease notify your IT department."});
}

TEST(GetSPParamCount, AnswersFromTheProcedureCatalogue)
{
    TestDb db;
    ScriptedMsgBox box;
    // The handler does nothing, since only the count registered beside it, 13, is asked for.
    db::RegisterProcedure(
        "STATION..sp_Test_ThirteenParams", [](db::Connection&, db::ProcCall&) { return db::Recordset(); }, 13);

    EXPECT_EQ(GetSPParamCount("STATION", "sp_Test_ThirteenParams"), 13);
    // The database name matches whatever its case.
    EXPECT_EQ(GetSPParamCount("Patient_Data", "Get_if_ColumnExists"), 2);
    // An unknown procedure gives 0 without a box. The two failures below give the same 0 with one.
    EXPECT_EQ(GetSPParamCount("STATION", "sp_NoSuchProcedure"), 0);
    EXPECT_EQ(box.Count(), 0);

    // Text that is not a plain database name is an error and not an unknown database, hence the
    // box.
    EXPECT_EQ(GetSPParamCount("master; DROP TABLE x", "sp_Test_ThirteenParams"), 0);
    EXPECT_EQ(box.Count(), 1);

    db.Disconnect();
    EXPECT_EQ(GetSPParamCount("STATION", "sp_Test_ThirteenParams"), 0);
    EXPECT_EQ(box.Count(), 2);
}

// ---- Form helpers --------------------------------------------------------------------------

TEST(InitProgressBar, SetsTheRangeUnlessLastIsZero)
{
    QProgressBar bar;
    // A range that neither call below would set, so an untouched bar can be told from a reset one.
    bar.setRange(5, 7);
    InitProgressBar(&bar, 1, 0);
    EXPECT_EQ(bar.minimum(), 5);
    EXPECT_EQ(bar.maximum(), 7);

    InitProgressBar(&bar, 1, 250);
    // The 1 passed in does not become the minimum; the range starts at 0.
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 250);
}

TEST(ReplaceApostrophes, ChangesEveryTxtBoxIncludingTheFirst)
{
    QWidget window;
    auto* first = new QLineEdit("O'NEIL", &window);
    first->setObjectName("txtLastName");
    auto* panel = new QWidget(&window);
    // Placed in a nested panel: the search has to reach all descendants and not just the window's
    // direct children.
    auto* notes = new QTextEdit(panel);
    notes->setObjectName("txtRemarks");
    notes->setPlainText("APPLE'S\nJUICE'");
    auto* plain = new QPlainTextEdit(panel);
    // The leading blank is deliberate; the name is trimmed before its prefix is compared.
    plain->setObjectName(" txtAddress");
    plain->setPlainText("ST. JUDE'S");
    auto* other = new QLineEdit("D'ANGELO", &window);
    other->setObjectName("edtOther");
    auto* upper = new QLineEdit("D'ANGELO", &window);
    // The prefix is case-sensitive, so this box keeps its apostrophe.
    upper->setObjectName("TXTUpper");

    ReplaceApostrophes(&window);

    EXPECT_EQ(first->text(), "O`NEIL");
    EXPECT_EQ(notes->toPlainText(), "APPLE`S\nJUICE`");
    EXPECT_EQ(plain->toPlainText(), "ST. JUDE`S");
    EXPECT_EQ(other->text(), "D'ANGELO");
    EXPECT_EQ(upper->text(), "D'ANGELO");
}

TEST(UnloadAllForms, ClosesEveryWindowButTheMainOne)
{
    QWidget main;
    // The window of this name is the one spared when UnloadAllForms gets no argument.
    main.setObjectName("mdiERMenu");
    main.show();
    auto* chart = new QWidget;
    chart->setAttribute(Qt::WA_DeleteOnClose);
    chart->show();
    // Becomes null when the window is destroyed, so the test can ask about it without touching a
    // dead object.
    QPointer<QWidget> chartAlive(chart);
    QDialog dialog(&main);
    dialog.show();

    UnloadAllForms();
    // Closing a window with WA_DeleteOnClose only schedules its deletion. No event loop runs here,
    // so the deletion has to be delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(chartAlive.isNull());

    // The dialog was closed but not destroyed, so it can be shown again. Passing it makes it the
    // window to spare, and the main one loses its exemption.
    dialog.show();
    UnloadAllForms(&dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(main.isVisible());
}

TEST(AppendClinicalText, WritesARunInTheGivenFormat)
{
    QTextEdit box;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Bold is the box's current format before anything is written. The helper has no argument for
    // weight, so bold must show through in the new text.
    box.setCurrentCharFormat(bold);

    AppendClinicalText(&box, "VITAL SIGNS\r\n", 10, "Courier New", QColor(Qt::red), true, false);
    AppendClinicalText(&box, "BP 120/80", 9, "Arial", QColor(Qt::blue), false, false);
    // Each "\r\n" becomes one paragraph break and leaves no stray carriage return.
    EXPECT_EQ(box.toPlainText(), "VITAL SIGNS\nBP 120/80");

    QTextCursor at(box.document());
    // charFormat() describes the character before the position, so 1 asks about the first letter
    // and the end position about the last.
    at.setPosition(1);
    EXPECT_EQ(at.charFormat().fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_EQ(at.charFormat().fontPointSize(), 10);
    EXPECT_TRUE(at.charFormat().fontItalic());
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold); // bold left as it was
    at.setPosition(box.toPlainText().size());
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::blue));
    EXPECT_FALSE(at.charFormat().fontItalic());

    // A selection: put before keeps the selected text after the new one.
    QTextCursor select = box.textCursor();
    // "VITAL SIGNS" takes positions 0 to 10 and the break is 11, so the second line starts at 12.
    select.setPosition(12);
    select.setPosition(14, QTextCursor::KeepAnchor); // "BP"
    box.setTextCursor(select);
    // The final argument, true, puts the new text before the selection and keeps the selected
    // "BP".
    AppendClinicalText(&box, "SITTING ", 9, "Arial", QColor(Qt::black), false, true);
    EXPECT_EQ(box.toPlainText(), "VITAL SIGNS\nSITTING BP 120/80");
}

// Many runs written through one cursor in one edit (as a long document is) give the box the
// document and caret that writing them one by one into the box gives.
TEST(AppendClinicalText, RunsThroughOneCursorMakeTheSameDocument)
{
    struct Run
    {
        const char* text;
        int size;
        const char* font;
        QColor colour;
        bool italic;
    };
    // The runs cover the awkward joins: one that is only a line break, one that stops in the
    // middle of a date continued by the next, and a last one with no break.
    const Run runs[] = {
        {"\r\n", 14, "Arial", QColor(Qt::blue), false},
        {"Medications :\r\n", 10, "Arial", QColor(Qt::blue), true},
        {"01/02/2024 08:00:00 AM   PARACETAMOL\r\n02/02/2024", 8, "Courier New", QColor(Qt::black), false},
        {" 09:00:00 AM\r\n", 8, "Courier New", QColor(Qt::black), false},
        {"Xray Examinations :", 10, "Arial", QColor(Qt::blue), true}};
    QTextEdit oneByOne;
    QTextEdit oneEdit;
    for (QTextEdit* box : {&oneByOne, &oneEdit})
        AppendClinicalText(box, "Clinical Summary\r\n", 14, "Monotype Corsiva", QColor(Qt::blue), false, false);
    for (const Run& run : runs)
        AppendClinicalText(&oneByOne, run.text, run.size, run.font, run.colour, run.italic, false);
    // textCursor() returns a copy. Writing through it changes the document but not the box's own
    // caret, which is why it is handed back after the edit block.
    QTextCursor cursor = oneEdit.textCursor();
    cursor.beginEditBlock();
    for (const Run& run : runs)
        AppendClinicalText(cursor, run.text, run.size, run.font, run.colour, run.italic, false);
    cursor.endEditBlock();
    oneEdit.setTextCursor(cursor);

    // The HTML holds text, paragraphs and character formats, so one comparison covers them all.
    EXPECT_EQ(oneEdit.toHtml(), oneByOne.toHtml());
    EXPECT_EQ(oneEdit.textCursor().position(), oneByOne.textCursor().position());
    EXPECT_EQ(oneEdit.textCursor().position(), oneEdit.toPlainText().size());
}

TEST(MoveToNextField, GoesToTheNextControlThatCanTakeTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Widgets join the window in the order they are added, and that is also their Tab order, so
    // the sequence of the calls below is the path being tested.
    auto add = [&](QWidget* w, const char* name) {
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    };
    QWidget* txtA = add(new QLineEdit, "txtA");
    QWidget* txtB = add(new QLineEdit, "txtB");
    add(new QLabel("Age"), "lblAge");
    QWidget* txtHidden = add(new QLineEdit, "txtHidden");
    QWidget* spnAge = add(new QSpinBox, "spnAge");
    QWidget* txtLast = add(new QLineEdit, "txtLast");
    window.show();
    // Focus can only be given within an active window, so it is activated before the first
    // setFocus().
    QApplication::setActiveWindow(&window);
    txtB->setEnabled(false);
    txtHidden->hide();

    txtA->setFocus();
    MoveToNextField(txtA);
    // Three controls are passed over: the disabled txtB, the label, which takes no focus, and the
    // hidden box.
    EXPECT_EQ(window.focusWidget(), spnAge);
    MoveToNextField(spnAge);
    EXPECT_EQ(window.focusWidget(), txtLast); // not into the spin box's own edit
    MoveToNextField(txtLast);
    EXPECT_EQ(window.focusWidget(), txtA); // round to the first, as Tab does
}

TEST(ShowRVSList, ShowsTheErrorBoxWhenTheListFails)
{
    ScriptedMsgBox box;
    bool listed = false;
    // The list opens through the function passed in, so the helper can be tested without any real
    // form.
    ShowRVSList([&] { listed = true; });
    EXPECT_TRUE(listed);
    EXPECT_EQ(box.Count(), 0);

    ShowRVSList([] { throw std::runtime_error("RVS list unavailable"); });
    // An empty function counts as a failure too: it shows the second box instead of letting an
    // exception out.
    ShowRVSList({});
    ASSERT_EQ(box.Count(), 2);
    EXPECT_EQ(box.All().at(0).prompt, "RVS list unavailable\r\n\r\nPlease notify your IT department.");
    EXPECT_EQ(box.All().at(0).title, "Notification");
}
