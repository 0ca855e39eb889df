/*
 * Drives the code search through its public calls against the demo tables, in both its interactive
 * and its silent mode. A search either takes an exact code at once, offers a pick list or reports
 * that nothing was found, and the picked row is then read from the record of its kind. The pick
 * list is modal, so a hook answers it: by default it cancels, and a test that wants to work in the
 * list installs its own action before it searches. A counter of the lists shown tells a code taken
 * directly from one taken by way of the list.
 */
#include "suite/components/CodeSearchComponent.h"

#include "db/DbError.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace components;

// The component and the counter are new for each test, while the database is shared, so a test may
// change the search's switches but must not write to the tables. CodeSearchKinds inherits the
// suite set-up as well and gets a demo database of its own from it.
class CodeSearchComponentTest : public ::testing::Test
{
protected:
    // The code tables are only read: one demo database serves the whole suite.
    static void SetUpTestSuite() { s_db = std::make_unique<TestDb>(TestDb::Content::Demo); }
    // Released here, while the test program is still running, and not left to the destruction of
    // statics at exit.
    static void TearDownTestSuite() { s_db.reset(); }

    // Needs SetUpTestSuite to have run, since db is bound to *s_db. The component starts
    // interactive and connected; a test that wants silence or a section sets that itself.
    CodeSearchComponentTest()
        : db(*s_db)
    {
        made = suite::CreateCodeSearchComponent();
        // The factory returns the general component type; search is a second view of the same
        // object. made keeps the ownership, so search is valid for as long as made is.
        search = dynamic_cast<CodeSearchComponent*>(made.get());
        search->SetMTS_Server(QString());
        search->SetSearchMode(true);
        search->Initialize_Classes();
        search->SetConnection(db.Conn());
        search->SetCompanyName("LIWAYWAY GENERAL HOSPITAL");
        // By default a pick list that appears is cancelled and counted.
        ui::SetModalHook([this](QDialog*) {
            // The window is not shown and no event loop runs: the search gets its cancel at once,
            // and a test that opens a list by mistake fails on the count instead of hanging.
            ++listsShown;
            return int(QDialog::Rejected);
        });
    }
    // The hook holds this, so it has to go before the fixture does.
    ~CodeSearchComponentTest() override { ui::SetModalHook({}); }

    // The pick list shows; `act` works on it and its result is the answer.
    void OnPickList(std::function<void(QDialog*)> act)
    {
        // Replaces the constructor's hook and stays until the next call, so later searches in the
        // same test run act again. What act captures by reference must outlive those searches.
        ui::SetModalHook([this, act](QDialog* window) {
            ++listsShown;
            // Shown but not executed: the widgets can take focus and keys, yet no event loop waits
            // for the user. Whatever act wants done must be finished when it returns.
            window->show();
            act(window);
            // An act that neither accepts nor rejects leaves the dialog's initial result, 0, which
            // is Rejected, so it counts as a cancel.
            return window->result();
        });
    }

    static QStringList Codes(QDialog* window)
    {
        QStringList codes;
        // Without the list widget the loop does not run and the answer is empty, so a caller's
        // comparison fails and the test does not crash. Column 0 holds the code.
        auto* list = Find<QTableWidget>(*window, "lvwList");
        for (int r = 0; list && r < list->rowCount(); ++r)
            codes << list->item(r, 0)->text();
        return codes;
    }

    // Static because gtest makes a new fixture object for every test; only the suite's set-up and
    // tear-down replace it.
    static inline std::unique_ptr<TestDb> s_db;
    TestDb& db;
    ScriptedMsgBox box;
    std::unique_ptr<SiblingComponent> made;
    CodeSearchComponent* search = nullptr;
    int listsShown = 0;
};

// Blanks around the code and its case do not matter: " d0101 " is an exact match for D0101, and
// the record carries the code as D0101, not as it was typed.
TEST_F(CodeSearchComponentTest, AKnownCodeIsTakenWithoutAList)
{
    ASSERT_TRUE(search->SearchListing(" d0101 ", CodeSearchDoctor));
    EXPECT_EQ(search->DoctorRecord().ResultCode, "D0101");
    EXPECT_EQ(search->DoctorRecord().LastName, "SALVADOR");
    EXPECT_EQ(search->DoctorRecord().FirstName, "ERNESTO");
    EXPECT_EQ(listsShown, 0);
}

// "sal" is no code but begins the last name SALVADOR. Even a single match goes through the list,
// and as its row is already chosen, OK takes it without a click on the row.
TEST_F(CodeSearchComponentTest, InteractiveSearchOffersTheListFilteredByTheText)
{
    QStringList offered;
    OnPickList([&offered](QDialog* window) {
        offered = Codes(window);
        QTest::mouseClick(Find<QPushButton>(*window, "cmdOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(search->SearchListing("sal", CodeSearchDoctor));
    EXPECT_EQ(offered, QStringList{"D0101"});
    EXPECT_EQ(search->DoctorRecord().ResultCode, "D0101");

    // An empty text offers the whole list, with no row chosen: OK takes nothing.
    EXPECT_FALSE(search->SearchListing("", CodeSearchDoctor));
    // The hook is still in place, so offered now holds the list of the second search. The codes
    // are looked for one by one, which leaves room for other doctors in the demo table.
    for (const char* code : {"D0101", "D0102", "D0103", "D0104", "D0105"})
        EXPECT_TRUE(offered.contains(QLatin1String(code)));
}

// Opened from an empty box the list chooses no row: Enter, in the search box or in the list, takes
// nothing and the list stays open, until the nurse moves onto a row. A typed text offers the first
// row it finds.
TEST_F(CodeSearchComponentTest, OpenedFromAnEmptyBoxEnterTakesNothingUntilTheNurseMovesOntoARow)
{
    QStringList stillOpen;
    QString first;
    OnPickList([&](QDialog* window) {
        auto* text = Find<QLineEdit>(*window, "txtSearch");
        auto* list = Find<QTableWidget>(*window, "lvwList");
        first = list->item(0, 0)->text();
        // QApplication reports a focus widget only for the active window, so the window is made
        // active before focus and keys are checked.
        QApplication::setActiveWindow(window);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Return);
        // An entry is added either way, an empty one if the window has closed, so a failure shows
        // which of the two Enters closed it.
        stillOpen << (window->isVisible() ? "after Enter in the box" : "");
        QTest::keyClick(text, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Return);
        stillOpen << (window->isVisible() ? "after Enter in the list" : "");
        // With no row chosen, the first Down must land on row 0 and not skip to row 1; Enter then
        // accepts it.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    ASSERT_TRUE(search->SearchListing("", CodeSearchDoctor));
    EXPECT_EQ(stillOpen, (QStringList{"after Enter in the box", "after Enter in the list"}));
    EXPECT_EQ(search->DoctorRecord().ResultCode, first); // the first Down is the first row

    // The counterpart: with a typed text the first match is already chosen, so a single Enter in
    // the search box takes it.
    OnPickList([](QDialog* window) { QTest::keyClick(Find<QLineEdit>(*window, "txtSearch"), Qt::Key_Return); });
    ASSERT_TRUE(search->SearchListing("SAL", CodeSearchDoctor));
    EXPECT_EQ(search->DoctorRecord().ResultCode, "D0101");
}

// The search starts from "D01", which D0101 and D0102 both match. Replacing the text with "MON"
// must leave D0102 alone, so the pick depends on the text in the window, not on the one the search
// was called with.
TEST_F(CodeSearchComponentTest, TypingInTheListFiltersItAgain)
{
    OnPickList([](QDialog* window) {
        auto* text = Find<QLineEdit>(*window, "txtSearch");
        text->clear();
        QTest::keyClicks(text, "MON");
        // Read straight after the last key, with no wait: the list has to follow each change of
        // the text at once.
        EXPECT_EQ(Codes(window), QStringList{"D0102"});
        QTest::keyClick(text, Qt::Key_Return);
    });
    ASSERT_TRUE(search->SearchListing("D01", CodeSearchDoctor));
    EXPECT_EQ(search->DoctorRecord().ResultCode, "D0102");
}

// From the search box: the arrows walk the list and Enter takes the row they reached; each name
// shows whole on one line.
TEST_F(CodeSearchComponentTest, TheArrowsInTheSearchBoxWalkTheListAndNamesShowWhole)
{
    QStringList offered;
    OnPickList([&offered](QDialog* window) {
        offered = Codes(window);
        auto* list = Find<QTableWidget>(*window, "lvwList");
        for (int r = 0; r < list->rowCount(); ++r) {
            // The bound stops one short of the column count, so the width of the last column is
            // not checked.
            for (int c = 0; c + 1 < list->columnCount(); ++c) {
                const QString text = list->item(r, c)->text();
                EXPECT_GE(list->columnWidth(c), list->fontMetrics().horizontalAdvance(text)) << text.toStdString();
            }
        }
        auto* text = Find<QLineEdit>(*window, "txtSearch");
        // From no row, Down, Down, Up, Down reaches rows 0, 1, 0 and 1, so Enter in the search box
        // takes the second code offered.
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_Up);
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_Return);
    });
    ASSERT_TRUE(search->SearchListing("", CodeSearchDoctor));
    // With three rows, offered[1] exists and a walk that goes one step too far ends on another
    // code, not on the last row by chance.
    ASSERT_GE(offered.size(), 3);
    EXPECT_EQ(search->DoctorRecord().ResultCode, offered[1]); // no row was chosen before the first Down
}

// The first search fills the record so that the second has something to clear: after a cancel the
// caller must not find the earlier doctor there. "D01" is the beginning of several codes and equal
// to none, so it opens the list.
TEST_F(CodeSearchComponentTest, NothingPickedIsFalseAndLeavesNoPick)
{
    ASSERT_TRUE(search->SearchListing("D0101", CodeSearchDoctor));
    EXPECT_FALSE(search->SearchListing("D01", CodeSearchDoctor)); // the list is cancelled
    EXPECT_EQ(listsShown, 1);
    // A cancel is not the same as finding nothing. Both return false, and this flag is how the
    // caller tells them apart.
    EXPECT_FALSE(search->NothingFound());
    EXPECT_EQ(search->DoctorRecord().ResultCode, "");
}

// A text that nothing begins with opens no list to pick from: the caller hears "not found".
TEST_F(CodeSearchComponentTest, NothingFoundOpensNoList)
{
    search->SetOtherSectionID("LB");
    EXPECT_FALSE(search->SearchListing("ZZZ", CodeSearchOtherRevenue));
    EXPECT_TRUE(search->NothingFound());
    // An exact hit also clears the flag that the failed search before it has set.
    ASSERT_TRUE(search->SearchListing("LSV01", CodeSearchOtherRevenue));
    EXPECT_FALSE(search->NothingFound());
    EXPECT_EQ(listsShown, 0);
}

// With the search mode off an exact code is the only success. "SAL", which offers a doctor in
// interactive mode, and an empty text are simply false, and no window opens.
TEST_F(CodeSearchComponentTest, SilentModeOnlyChecksTheCode)
{
    search->SetSearchMode(false);
    EXPECT_FALSE(search->SearchMode());
    EXPECT_TRUE(search->SearchListing("D0104", CodeSearchDoctor));
    EXPECT_FALSE(search->SearchListing("SAL", CodeSearchDoctor));
    EXPECT_FALSE(search->SearchListing("", CodeSearchDoctor));
    // Taken as plain text this equals no code. Were it spliced into the query, its OR would hold
    // for every row and the answer would be true.
    EXPECT_FALSE(search->SearchListing("X' OR '1'='1", CodeSearchDoctor));
    EXPECT_EQ(listsShown, 0);
}

// The section narrows the search: CC01 is found under AA but not under OR, though it is still in
// the table. The section set last applies to each search until it is changed.
TEST_F(CodeSearchComponentTest, OtherRevenuesOfTheSectionSet)
{
    search->SetSearchMode(false);
    search->SetOtherSectionID("AA");
    ASSERT_TRUE(search->SearchListing("CC01", CodeSearchOtherRevenue));
    EXPECT_EQ(search->OtherRevenueRecord().OtherRevenue, "CHEST PAIN");
    search->SetOtherSectionID("OR");
    EXPECT_FALSE(search->SearchListing("CC01", CodeSearchOtherRevenue));
    ASSERT_TRUE(search->SearchListing("OR01", CodeSearchOtherRevenue));
    EXPECT_EQ(search->OtherSectionID(), "OR"); // kept until set again
    EXPECT_EQ(search->OtherRevenueRecord().ratea, 15000);
    EXPECT_EQ(search->OtherRevenueRecord().Fixrate, "N");

    search->SetSearchMode(true);
    QStringList offered;
    // This act only reads the list and closes nothing, so the search returns false while offered
    // still shows what the section holds.
    OnPickList([&offered](QDialog* window) { offered = Codes(window); });
    search->SetOtherSectionID("EA");
    EXPECT_FALSE(search->SearchListing("", CodeSearchOtherRevenue));
    EXPECT_EQ(offered, (QStringList{"EA01", "EA02"}));
}

// D0104 is refused only while the switch is on. Finding it again at the end shows that the switch
// was the reason and that it can be taken back.
TEST_F(CodeSearchComponentTest, AffiliatedDoctorsOnly)
{
    search->SetSearchMode(false);
    search->SetAffiliatedOnly(true);
    EXPECT_FALSE(search->SearchListing("D0104", CodeSearchDoctor));
    EXPECT_TRUE(search->SearchListing("D0105", CodeSearchDoctor));
    search->SetAffiliatedOnly(false);
    EXPECT_TRUE(search->SearchListing("D0104", CodeSearchDoctor));
}

// One exact code for a kind and the fields its record must then hold. read turns those fields into
// strings, so one test body can compare records of different types.
struct KindCase
{
    const char* name;
    CodeSearchKind kind;
    const char* code;
    std::function<QStringList(const CodeSearchComponent&)> read;
    QStringList expected;
};

// gtest finds this by the argument's type, so it must stay in the namespace of KindCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class CodeSearchKinds : public CodeSearchComponentTest, public ::testing::WithParamInterface<KindCase>
{
};

// The section is needed by the other-revenue row, whose code 5914 is looked up within it. No list
// may open, so every code in the table has to be an exact one.
TEST_P(CodeSearchKinds, FillTheRecordOfTheKind)
{
    search->SetOtherSectionID("ER");
    ASSERT_TRUE(search->SearchListing(GetParam().code, GetParam().kind));
    EXPECT_EQ(GetParam().read(*search), GetParam().expected);
    EXPECT_EQ(listsShown, 0);
}

// The default format keeps six significant digits: 3800 gives "3800", but 1000000 would give
// "1e+06", so expected values must stay below that.
QString N(double d)
{
    return QString::number(d);
}

// The name of a row becomes part of the test's name. The religion is asked for as "inc" and
// expected back as "INC", which checks the case rule for a kind other than doctors.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CodeSearchKinds,
    ::testing::Values(
        KindCase{
            "Address",
            CodeSearchAddress,
            "2420",
            [](const CodeSearchComponent& s) {
                return QStringList{s.AddressRecord().ResultCode, s.AddressRecord().Town, s.AddressRecord().Province};
            },
            {"2420", "DAGUPAN CITY", "PANGASINAN"}},
        KindCase{"Religion",
                 CodeSearchReligion,
                 "inc",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.ReligionRecord().ResultCode, s.ReligionRecord().religion};
                 },
                 {"INC", "IGLESIA NI CRISTO"}},
        KindCase{"Company",
                 CodeSearchCompany,
                 "C002",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.CompanyRecord().AccountNumber, s.CompanyRecord().CompanyName};
                 },
                 {"C002", "MAHARLIKA HEALTH CARE INC."}},
        KindCase{"Diet",
                 CodeSearchDiet,
                 "DT02",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.DietRecord().ResultCode, s.DietRecord().Diet, s.DietRecord().Remarks};
                 },
                 {"DT02", "LOW SALT, LOW FAT DIET", "NO ADDED SALT"}},
        KindCase{"Nationality",
                 CodeSearchNationality,
                 "USA",
                 [](const CodeSearchComponent& s) { return QStringList{s.NationalityRecord().Nationality}; },
                 {"AMERICAN"}},
        KindCase{"Service",
                 CodeSearchService,
                 "SUR",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.ServiceRecord().ResultCode, s.ServiceRecord().Service};
                 },
                 {"SUR", "SURGERY"}},
        KindCase{"Station",
                 CodeSearchStation,
                 "ICU",
                 [](const CodeSearchComponent& s) { return QStringList{s.StationRecord().Station}; },
                 {"INTENSIVE CARE UNIT"}},
        KindCase{"CivilStatus",
                 CodeSearchCivilStatus,
                 "M",
                 [](const CodeSearchComponent& s) { return QStringList{s.CivilStatusRecord().CivilStatus}; },
                 {"MARRIED"}},
        KindCase{"CTExam",
                 CodeSearchCTExam,
                 "C001",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.CTExamRecord().CTExam, N(s.CTExamRecord().RateF), s.CTExamRecord().Fixrate};
                 },
                 {"CT SCAN, HEAD (PLAIN)", "3800", "Y"}},
        KindCase{"Dosage",
                 CodeSearchDosage,
                 "TID",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.DosageRecord().ResultCode, s.DosageRecord().Frequency};
                 },
                 {"TID", "3"}},
        KindCase{"HSExam",
                 CodeSearchHSExam,
                 "H002",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.HSExamRecord().HSExam, s.HSExamRecord().Fixrate};
                 },
                 {"2D ECHO", "Y"}},
        KindCase{
            "LabExam",
            CodeSearchLabExam,
            "L003",
            [](const CodeSearchComponent& s) {
                // Rates can be read as a field or by letter. "b" in lower case gives 1600, while
                // "V" gives 0 and no error.
                const auto& r = s.LABExamRecord();
                return QStringList{r.LabExam, r.LabSectionID, N(r.ratea), N(r.Rate("b")), N(r.RateI), N(r.Rate("V"))};
            },
            {"TROPONIN I", "CHE", "1500", "1600", "1750", "0"}},
        KindCase{"NuclearExam",
                 CodeSearchNuclearExam,
                 "N001",
                 [](const CodeSearchComponent& s) { return QStringList{s.NuclearExamRecord().NuclearExam}; },
                 {"THYROID SCAN"}},
        KindCase{"OtherRevenue",
                 CodeSearchOtherRevenue,
                 "5914",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.OtherRevenueRecord().OtherRevenue, N(s.OtherRevenueRecord().RateI)};
                 },
                 {"EMERGENCY ROOM FEE", "330"}},
        KindCase{"PTExam",
                 CodeSearchPTExam,
                 "P001",
                 [](const CodeSearchComponent& s) { return QStringList{s.PTExamRecord().PTExam}; },
                 {"CHEST PHYSIOTHERAPY"}},
        KindCase{"RTSExam",
                 CodeSearchRTSExam,
                 "R002",
                 [](const CodeSearchComponent& s) { return QStringList{s.RTSExamRecord().RTSExam}; },
                 {"SPIROMETRY"}},
        KindCase{"UltraExam",
                 CodeSearchUltraExam,
                 "U002",
                 [](const CodeSearchComponent& s) { return QStringList{s.UltraSoundRecord().UltraExam}; },
                 {"PELVIC ULTRASOUND"}},
        KindCase{"XrayExam",
                 CodeSearchXrayExam,
                 "X001",
                 [](const CodeSearchComponent& s) {
                     return QStringList{s.XRayExamRecord().ResultCode, s.XRayExamRecord().XrayExam};
                 },
                 {"X001", "CHEST PA"}}),
    [](const auto& p) { return std::string(p.param.name); });

// A kind outside the list is a plain false even in interactive mode and with a code that exists
// among the doctors: no exception and no window.
TEST_F(CodeSearchComponentTest, UnknownKindIsFalse)
{
    EXPECT_FALSE(search->SearchListing("D0101", 99));
    EXPECT_EQ(listsShown, 0);
}

// The fixture's component is already connected, so this needs a fresh one. A missing connection
// raises, so that it cannot be mistaken for a code that does not exist.
TEST_F(CodeSearchComponentTest, WithoutAConnectionItRaises)
{
    auto fresh = suite::CreateCodeSearchComponent();
    auto* other = dynamic_cast<CodeSearchComponent*>(fresh.get());
    EXPECT_THROW(other->SearchListing("D0101", CodeSearchDoctor), db::DbError);
}

} // namespace
