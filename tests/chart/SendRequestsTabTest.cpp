// The chart's send tab on a real chart opened from the patient list: the set-up of the order
// grid and the lists, adding common exams with their checks, details and price, removing
// orders with their ticks given back, the department list and the exam search buttons.
#include "chart/orders/SendRequestsTab.h"

#include "ChartFixture.h"
#include "TestCodeSearch.h"
#include "chart/ChartWindows.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRTfile.h"
#include "chart/orders/frmRemarks.h"
#include "chart/orders/frmRequest.h"
#include "foundation/LookupGlobals.h"
#include "registration/ChartHandOver.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <optional>

namespace {

using chart::ExamPicker;
using chart::frmFinal;
using chart::frmRemarks;
using chart::frmRequest;
namespace OrderCol = chart::OrderCol;

const QString kHosp = QStringLiteral("ST0001");
// Every row that belongs to this visit has to carry this number: the charge rate set in SetUp, the
// earlier requests of RequestLine and the department clearance. A row under another number would
// not bear on the chart these tests open.
const QString kVisit = QStringLiteral("S91001B");

// Seeds the exam tables and plays the user in every modal dialog. The chart itself is opened by
// the first call of Chart(), not by SetUp, so a test can still fix the clock or add rows before
// the lists are loaded. Most tests tick list items and then read three things: the order grid, the
// ticks, and the messages collected in box.
class SendTab : public ChartFixture
{
protected:
    // The base set-up runs first because everything after it works on db. The request and lookup
    // values are shared outside the fixture, so they are reset here as well as in TearDown, and no
    // test starts from the orders of another.
    void SetUp() override
    {
        ChartFixture::SetUp();
        chart::RegisterWindows();
        chart::ResetRequests();
        foundation::ResetLookupValues();
        // Held in an optional so that its life can begin here, once the connection is there, and
        // end in TearDown before the base class takes the connection down.
        codeSearch.emplace(db.Conn());
        Patient(kHosp, QStringLiteral("SALVADOR"), QStringLiteral("NENA"));
        ErVisit(kVisit, kHosp);
        // A charge visit: the chart offers its request lists and buttons.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'C', IsSpecial = 0 "
                               "WHERE IDNum = ?"),
                {kVisit});
        Exams();
        // The hook stands in for the user: a modal dialog is handed to Play, which works it and
        // returns its result. The lambda holds this, so it must not outlive the fixture.
        ui::SetModalHook([this](QDialog* dialog) { return Play(dialog); });
    }

    // Undoes SetUp in reverse. The hook goes first because it points at this fixture, then the
    // chart window while the database and the shared values still stand, then the code search, and
    // the base class last.
    void TearDown() override
    {
        ui::SetModalHook({});
        // The window is found through the shared list state, not through m_chart, so a chart is
        // also deleted when the cast in Chart() gave null. A test that never opened one has
        // nothing to delete.
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        codeSearch.reset();
        chart::ResetRequests();
        foundation::ResetLookupValues();
        ChartFixture::TearDown();
    }

    // An exam takes two rows: the STATION one puts it in a list, the BUILD_FILE one gives its name
    // and RateA, the price that ends up in the Amount column. The exams that must stay off the
    // lists are seeded here too, so a filter that lets them through shows up in the set-up test.
    void Exams()
    {
        struct Lab
        {
            const char* code;
            const char* name;
            const char* section;
            const char* status;
            const char* common;
            double rateA;
        };
        // Four of the six belong in the laboratory list. L020 is active but not common, and L030
        // is common but has status I, so each of the two conditions is tested by an exam that
        // fails only that one.
        const Lab labs[] = {{"L001", "COMPLETE BLOOD COUNT", "HEM", "A", "Y", 250},
                            {"L004", "SODIUM", "CHE", "A", "Y", 200},
                            {"L005", "POTASSIUM", "CHE", "A", "Y", 210},
                            {"L010", "SERUM ELECTROLYTES PROFILE", "CHE", "A", "Y", 550},
                            {"L020", "BLOOD TYPING", "BB", "A", "N", 150},
                            {"L030", "BLEEDING TIME", "HEM", "I", "Y", 90}};
        for (const Lab& lab : labs) {
            rows::Row(QStringLiteral("STATION..LaboratoryExams"))
                .Set(QStringLiteral("Code"), QString::fromLatin1(lab.code))
                .Set(QStringLiteral("Description"), QString::fromLatin1(lab.name))
                .Set(QStringLiteral("sectioncode"), QString::fromLatin1(lab.section))
                .Set(QStringLiteral("Status"), QString::fromLatin1(lab.status))
                .Set(QStringLiteral("Common"), QString::fromLatin1(lab.common))
                .Insert(db.Conn());
            // The price row is active for L030 too, so only the Status of its STATION row can keep
            // that exam off the list.
            rows::Row(QStringLiteral("BUILD_FILE..tbCoLabExam"))
                .Set(QStringLiteral("LabexamID"), QString::fromLatin1(lab.code))
                .Set(QStringLiteral("LabExam"), QString::fromLatin1(lab.name))
                .Set(QStringLiteral("LabSectionID"), QString::fromLatin1(lab.section))
                .Set(QStringLiteral("RateA"), lab.rateA)
                .Set(QStringLiteral("Status"), QStringLiteral("A"))
                .Insert(db.Conn());
        }
        // Makes L010 a profile of L004 and L005. All three are common exams, so a test can tick
        // the members and the profile in either order.
        for (const char* member : {"L004", "L005"})
            rows::Row(QStringLiteral("BUILD_FILE..tbCoLabProfile"))
                .Set(QStringLiteral("ProfileID"), QStringLiteral("L010"))
                .Set(QStringLiteral("ExamID"), QString::fromLatin1(member))
                .Insert(db.Conn());
        // The two codes differ in length on purpose: X02 is padded on the left inside its item
        // text, X001 is not.
        Simple("STATION..XrayExams", "X001", "CHEST PA", "Y");
        Simple("STATION..XrayExams", "X02", "SKULL APL", "Y");
        Price("BUILD_FILE..tbCoXrayExam", "XrayexamID", "XrayExam", "X001", "CHEST PA", 400);
        Price("BUILD_FILE..tbCoXrayExam", "XrayexamID", "XrayExam", "X02", "SKULL APL", 550);
        Simple("STATION..UltraExams", "U001", "WHOLE ABDOMEN ULTRASOUND", "Y");
        Price("BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam", "U001", "WHOLE ABDOMEN ULTRASOUND", 1800);
        // Written out rather than through Simple because no Common value is set here. The
        // respiratory picker lists the exam all the same.
        rows::Row(QStringLiteral("STATION..RTSExams"))
            .Set(QStringLiteral("Code"), QStringLiteral("R001"))
            .Set(QStringLiteral("Description"), QStringLiteral("SPIROMETRY"))
            .Set(QStringLiteral("Status"), QStringLiteral("A"))
            .Insert(db.Conn());
        Price("BUILD_FILE..tbCoRTSExam", "RTSExamID", "RTSExam", "R001", "SPIROMETRY", 150);
        // Inserted out of alphabetical order, so the list can only start with DENTAL CLINIC if it
        // is sorted on loading.
        for (const auto& [code, name] : {std::pair{"PA", "PULMONARY"},
                                         std::pair{"MR", "MRI"},
                                         std::pair{"DE", "DENTAL CLINIC"},
                                         std::pair{"NE", "NEUROLOGY"}})
            rows::Row(QStringLiteral("STATION..OtherExams"))
                .Set(QStringLiteral("RevenueID"), QString::fromLatin1(code))
                .Set(QStringLiteral("ItemName"), QString::fromLatin1(name))
                .Insert(db.Conn());
        // A department with a null name. It must not become an item, which is why the tests count
        // four departments and not five.
        rows::Row(QStringLiteral("STATION..OtherExams"))
            .Set(QStringLiteral("RevenueID"), QStringLiteral("ZZ"))
            .Set(QStringLiteral("ItemName"), QVariant())
            .Insert(db.Conn());
    }

    // Adds an active exam to one of the STATION tables. It writes no price, so an exam whose
    // amount is tested needs a matching call of Price.
    void Simple(const char* table, const char* code, const char* name, const char* common)
    {
        rows::Row(QString::fromLatin1(table))
            .Set(QStringLiteral("Code"), QString::fromLatin1(code))
            .Set(QStringLiteral("Description"), QString::fromLatin1(name))
            .Set(QStringLiteral("Status"), QStringLiteral("A"))
            .Set(QStringLiteral("Common"), QString::fromLatin1(common))
            .Insert(db.Conn());
    }

    // The price tables name their code and name columns differently, so the caller passes both
    // column names along with the values.
    void
    Price(const char* table, const char* key, const char* nameColumn, const char* code, const char* name, double rateA)
    {
        rows::Row(QString::fromLatin1(table))
            .Set(QString::fromLatin1(key), QString::fromLatin1(code))
            .Set(QString::fromLatin1(nameColumn), QString::fromLatin1(name))
            .Set(QStringLiteral("RateA"), rateA)
            .Set(QStringLiteral("Status"), QStringLiteral("A"))
            .Insert(db.Conn());
    }

    // Adds an earlier request of the visit. The last two arguments choose the check it meets: null
    // for both makes it pending, while status X with a process date of today makes it processed
    // today. The request date is a fixed day in 2024, so it cannot be what counts as today.
    void RequestLine(const QString& dept, const QString& code, const QVariant& status, const QVariant& processed)
    {
        // The number goes up before it is used, so the first request of a test is RQ1 and no two
        // in one test share a number.
        rows::Row(QStringLiteral("STATION..tbNurseCommunicationFile"))
            .Set(QStringLiteral("RequestNum"), QStringLiteral("RQ%1").arg(++m_requests))
            .Set(QStringLiteral("IDNum"), kVisit)
            .Set(QStringLiteral("RevenueID"), dept)
            .Set(QStringLiteral("ItemID"), code)
            .Set(QStringLiteral("Description"), code)
            .Set(QStringLiteral("Quantity"), QStringLiteral("1"))
            .Set(QStringLiteral("StationID"), QStringLiteral("ER"))
            .Set(QStringLiteral("Requestdate"), QDateTime(QDate(2024, 5, 10), QTime(14, 0, 0)))
            .Set(QStringLiteral("RecordStatus"), status)
            .Set(QStringLiteral("ProcessDate"), processed)
            .Insert(db.Conn());
    }

    // Tells the dialogs apart by type, notes each one shown and works it as the test asked. The
    // notes let a test prove that a dialog did not open, as after a refusal. A dialog of another
    // type is left untouched and counts as rejected.
    int Play(QDialog* dialog)
    {
        if (auto* details = qobject_cast<frmRemarks*>(dialog)) {
            detailsShown << details->DeptID;
            if (escDetails) {
                QTest::keyClick(details, Qt::Key_Escape);
                return details->result();
            }
            // The same text is given for every exam and is expected back in the Remarks column of
            // its order row.
            details->txtRemarks->setPlainText(QStringLiteral("FASTING"));
            details->Command1->click();
            return details->result();
        }
        if (auto* picker = qobject_cast<ExamPicker*>(dialog)) {
            // Gives the picker and the department it was opened for, such as frmRTfile:PA; the
            // code is the last two letters of the department box.
            pickersShown << picker->objectName() + u':' + picker->DepartmentBox()->text().right(2);
            // The script runs while the picker is open and Exit follows. Rejected is returned
            // whatever was ticked, yet the tests find the picked exam in the order grid, so an
            // order must not depend on the picker's result.
            if (pickerScript)
                pickerScript(*picker);
            picker->ExitButton()->click();
            return int(QDialog::Rejected);
        }
        if (auto* request = qobject_cast<frmRequest*>(dialog)) {
            requestsShown << request->windowTitle() + u':' + request->txtDept->text();
            // The script has to press the form's own button, since nothing is pressed here.
            // Without a script the form's result is returned as it stands.
            if (requestScript)
                requestScript(*request);
            return request->result();
        }
        return int(QDialog::Rejected);
    }

    // Opens the chart on the send tab at the first call and returns the same window afterwards.
    // Rows added before that call are there when the lists load; rows added later are seen only by
    // checks that read the database at the tick.
    frmFinal& Chart()
    {
        if (!m_chart) {
            registration::ChartRequest request{kHosp, kVisit, frmFinal::SendRequests, std::nullopt};
            m_chart = qobject_cast<frmFinal*>(registration::OpenChart(nullptr, request));
            EXPECT_NE(m_chart, nullptr);
            // Calls the timer's handler at once if the timer is waiting, so the work it puts off
            // is done before the test touches the lists.
            if (m_chart->Timer1->isActive())
                m_chart->Timer1_Timer();
            // Messages shown while the chart opened are dropped, so the counts in the tests cover
            // only what the test itself caused.
            box.Clear();
        }
        return *m_chart;
    }

    // Finds an item by the code at the end of its text and returns the first match, so the code
    // should be given whole: 001 would match L001 as well as X001. When nothing matches, the
    // failure is recorded and the first item returned, so the test runs on and its later checks
    // may fail as a consequence.
    static QListWidgetItem* Item(QListWidget* list, const QString& code)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().trimmed().endsWith(code))
                return list->item(i);
        }
        ADD_FAILURE() << "no item " << code.toStdString() << " in " << list->objectName().toStdString();
        return list->item(0);
    }

    // A tick (or untick) by mouse or Space, handled once the list has taken it.
    static void Tick(QListWidget* list, const QString& code, bool on = true)
    {
        QListWidgetItem* item = Item(list, code);
        list->setCurrentItem(item);
        // Setting the state an item already has changes nothing and sets off no handling. A test
        // can tick the same exam again after a refusal only because the refusal took the tick off.
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        // The tab reacts after the change, not within it. Without settling, the test would read
        // the grid and the ticks before the exam was checked, added or refused.
        Settle();
    }

    static bool Ticked(QListWidget* list, const QString& code) { return Item(list, code)->checkState() == Qt::Checked; }

    ui::FlexGrid& Orders() { return *Chart().mshflexOrders; }
    // Starts at row 1 because row 0 holds the headings. The grid keeps one blank row when there
    // are no orders, so an empty order list reads as a single empty string and not as an empty
    // list.
    QStringList Codes()
    {
        QStringList codes;
        for (int r = 1; r < Orders().Rows(); ++r)
            codes << Orders().TextMatrix(r, OrderCol::Code);
        return codes;
    }

    std::optional<TestCodeSearch> codeSearch;
    QStringList detailsShown;
    QStringList pickersShown;
    QStringList requestsShown;
    // Must be set before the tick, because the details dialog opens while the tick is being
    // handled.
    bool escDetails = false;
    std::function<void(ExamPicker&)> pickerScript;
    std::function<void(frmRequest&)> requestScript;

private:
    // Not owned: TearDown deletes the window through the shared list state.
    frmFinal* m_chart = nullptr;
    int m_requests = 0;
};

// ---- item texts and the order grid ------------------------------------------------------------

TEST(SendTabItems, ItemTextsKeepTheirFieldsInPlace)
{
    // An item text is a row of fixed fields. The name takes 50 places, then comes LB, a section of
    // three and a code of four for the laboratory, or the department, a blank and a code of four
    // for the others. COMPLETE BLOOD COUNT has 20 letters, so 30 blanks follow before LBHEML001. A
    // department item differs: its name is followed by 100 blanks whatever its length, so the code
    // can only be found from the end.
    struct Case
    {
        QString text;
        QString expected;
    };
    // Five letters more than a name may have. The cut at 45 leaves the last five places of the
    // field blank, so even the longest name stays apart from the department code.
    const QString long50 = QString(50, 'A');
    const Case cases[] = {
        {chart::LabItemText("COMPLETE BLOOD COUNT", "HEM", "L001"),
         "Complete blood count" + QString(30, ' ') + "LBHEML001"},
        // A one-letter section is padded to three, an empty one is three blanks, a short code
        // is right-aligned.
        {chart::LabItemText("urinalysis", "C", "L2"), "Urinalysis" + QString(40, ' ') + "LBC    L2"},
        {chart::LabItemText("x", "", "L003"), "X" + QString(49, ' ') + "LB   L003"},
        {chart::ExamItemText("CHEST PA", "XR", "X01"), "Chest pa" + QString(42, ' ') + "XR  X01"},
        // A name of 45 letters fills its field; a longer one is cut there.
        {chart::ExamItemText(QString(45, 'B'), "US", "U001"), "B" + QString(44, 'b') + QString(5, ' ') + "US U001"},
        {chart::ExamItemText(long50, "US", "U001"), "A" + QString(44, 'a') + QString(5, ' ') + "US U001"},
        {chart::OtherDepartmentItemText(" MRI ", " MR"), "MRI" + QString(100, ' ') + "MR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);

    // The way back has to strip the padding: the section is stored as CM and a blank, the code as
    // two blanks and L2, and both come out bare.
    const chart::ExamItem lab = chart::ParseLabItem(chart::LabItemText("URINALYSIS", "CM", "L2"));
    EXPECT_EQ(lab.name, "Urinalysis");
    EXPECT_EQ(lab.department, "LB");
    EXPECT_EQ(lab.section, "CM");
    EXPECT_EQ(lab.code, "L2");
    // A five-letter code makes the item one longer and is read whole.
    const chart::ExamItem xray = chart::ParseExamItem(chart::ExamItemText("SKULL", "XR", "X0012"));
    EXPECT_EQ(xray.department, "XR");
    EXPECT_EQ(xray.code, "X0012");
}

TEST(SendTabItems, OrderGridColumnsAreSizedFromTheGridWidth)
{
    ui::FlexGrid grid;
    chart::SetUpChartOrderGrid(grid, 5115, false);
    EXPECT_EQ(chart::OrderColumnUnit(5115), 893);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 21);
    // The widths follow from the unit: column 8 gets 893 + 2500 = 3393 here, and Remarks in the
    // wider grid below gets 1500 + 2500 = 4000.
    const std::pair<int, int> widths[] = {{0, 1},
                                          {1, 893},
                                          {2, 893},
                                          {3, 4001},
                                          {4, 893},
                                          {5, 893},
                                          {6, 893},
                                          {7, 893},
                                          {8, 3393},
                                          {9, 0},
                                          {12, 0},
                                          {17, 0},
                                          {20, 1000}};
    for (const auto& [col, width] : widths)
        EXPECT_EQ(grid.ColWidth(col), width) << col;
    EXPECT_EQ(grid.TextMatrix(0, OrderCol::Description).trimmed(), "DESCRIPTION");
    EXPECT_EQ(grid.TextMatrix(0, OrderCol::Dialysis), "DIALYSIS");
    EXPECT_TRUE(grid.TextMatrix(1, OrderCol::Dept).isEmpty());

    // Hidden amounts keep their column, at no width; a wider grid widens the units.
    chart::SetUpChartOrderGrid(grid, 13000, true);
    // Only the width changes. The column numbers stay as they are, so code that reads cells by
    // OrderCol works whether or not the amounts are shown.
    EXPECT_EQ(grid.ColWidth(OrderCol::Amount), 0);
    EXPECT_EQ(grid.ColWidth(OrderCol::Dept), 1500);
    EXPECT_EQ(grid.ColWidth(OrderCol::Remarks), 4000);
}

// ---- set-up ----------------------------------------------------------------------------------

TEST_F(SendTab, SetUpFillsTheListsWithActiveCommonExamsSorted)
{
    frmFinal& chart = Chart();
    auto texts = [](QListWidget* list) {
        QStringList all;
        // The first 45 places hold the name alone, so the comparison leaves the section and code
        // out.
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text().left(45).trimmed();
        return all;
    };
    // L020 and L030 are missing, the one for not being common and the other for not being active.
    EXPECT_EQ(texts(chart.lstListLaboratory),
              (QStringList{"Complete blood count", "Potassium", "Serum electrolytes profile", "Sodium"}));
    EXPECT_EQ(texts(chart.lstListXray), (QStringList{"Chest pa", "Skull apl"}));
    EXPECT_EQ(texts(chart.lstListUltra), QStringList{"Whole abdomen ultrasound"});
    // A department without a name is not listed; the code is the item's last two letters.
    ASSERT_EQ(chart.lstListOthers->count(), 4);
    EXPECT_EQ(chart.lstListOthers->item(0)->text(), "DENTAL CLINIC" + QString(100, ' ') + "DE");
    for (QListWidget* list : {chart.lstListLaboratory, chart.lstListXray, chart.lstListUltra, chart.lstListOthers})
        EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    // The pickers are loaded hidden with their lists.
    ExamPicker* rts = chart.sendRequests()->Picker("PA");
    ASSERT_NE(rts, nullptr);
    EXPECT_FALSE(rts->isVisible());
    EXPECT_EQ(rts->List()->count(), 1);
    EXPECT_EQ(chart.ProfileGrid().Cols(), 5);
    EXPECT_EQ(foundation::LookupValues().RequestSpecimenCode, "0");
}

TEST_F(SendTab, AnotherPatientStartsFromAnEmptyOrderList)
{
    frmFinal& chart = Chart();
    Tick(chart.lstListXray, "X001");
    ASSERT_EQ(Codes(), QStringList{"X001"});
    // The second patient and visit must be in the database before ShowPatient asks for them. The
    // window stays the same one, so the first patient's order and its tick have to be cleared by
    // the switch itself.
    Patient("ST0002", "OCAMPO", "LITO");
    ErVisit("S91002B", "ST0002");
    chart.ShowPatient("ST0002", "S91002B");
    EXPECT_EQ(Codes(), QStringList{""});
    EXPECT_FALSE(Ticked(chart.lstListXray, "X001"));
}

// ---- adding common exams ---------------------------------------------------------------------

TEST_F(SendTab, TickedExamsBecomeOrderRowsWithTheirDetailsAndPrices)
{
    // A weekday morning: after 5 PM and on Sundays a laboratory exam without its own flag is STAT.
    db::SetFixedClock(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // Opened only now, after the clock was fixed, so nothing in the chart has seen the real time.
    frmFinal& chart = Chart();
    Tick(chart.lstListLaboratory, "L001");
    Tick(chart.lstListXray, "X02");
    Tick(chart.lstListUltra, "U001");
    EXPECT_EQ(detailsShown, (QStringList{"LB", "XR", "US"}));
    EXPECT_EQ(Codes(), (QStringList{"L001", "X02", "U001"}));
    struct Cell
    {
        int row;
        int col;
        QString value;
    };
    const QString labItem = chart::LabItemText("COMPLETE BLOOD COUNT", "HEM", "L001");
    // The three source columns record where an order came from: the list, the full item text and
    // the position in it. Deleting the row uses them to take the tick off again. X02 has index 1
    // because Skull apl sorts after Chest pa. Portable is filled for X-ray and blank for the
    // laboratory; ToInclude is the other way round.
    const Cell cells[] = {
        {1, OrderCol::Dept, "LB"},
        {1, OrderCol::Description, "Complete blood count"},
        {1, OrderCol::Qty, "1"},
        {1, OrderCol::Amount, "250"},
        {1, OrderCol::Section, "HEM"},
        {1, OrderCol::Stat, "N"},
        {1, OrderCol::Remarks, "FASTING"},
        {1, OrderCol::SourceList, "lstListLaboratory"},
        {1, OrderCol::SourceItem, labItem},
        {1, OrderCol::SourceIndex, "0"},
        {1, OrderCol::Specimen, "0"},
        {1, OrderCol::AMPickUp, "0"},
        {1, OrderCol::Portable, ""},
        {1, OrderCol::ToInclude, "0"},
        {2, OrderCol::Dept, "XR"},
        {2, OrderCol::Amount, "550"},
        {2, OrderCol::Section, ""},
        {2, OrderCol::SourceList, "lstListXray"},
        {2, OrderCol::SourceIndex, "1"},
        {2, OrderCol::Portable, "0"},
        {2, OrderCol::ToInclude, ""},
        {3, OrderCol::Dept, "US"},
        {3, OrderCol::Amount, "1800"},
        {3, OrderCol::SourceList, "lstListUltra"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(Orders().TextMatrix(c.row, c.col), c.value) << c.row << "," << c.col;
    EXPECT_TRUE(Ticked(chart.lstListLaboratory, "L001"));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join('|').toStdString();

    // Unticking takes the exam off again; the last order blanks row 1.
    Tick(chart.lstListXray, "X02", false);
    // The row left over is the last one added. Each untick has to find its order by the exam,
    // since the rows below move up when X02 leaves the middle.
    Tick(chart.lstListLaboratory, "L001", false);
    EXPECT_EQ(Codes(), QStringList{"U001"});
    Tick(chart.lstListUltra, "U001", false);
    // The heading and one blank row: the grid does not shrink below that.
    EXPECT_EQ(Orders().Rows(), 2);
    EXPECT_TRUE(Orders().TextMatrix(1, OrderCol::Dept).isEmpty());
}

TEST_F(SendTab, PendingRepeatAndDuplicateChecksComeInThatOrder)
{
    frmFinal& chart = Chart();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd") + " 08:00:00";
    // Both rows come after the chart was opened, so the checks have to read the earlier requests
    // at the tick and not when the lists load.
    RequestLine("XR", "X001", QVariant(), QVariant());
    RequestLine("LB", "L001", "X", today);

    // Pending: told, unticked, nothing asked.
    Tick(chart.lstListXray, "X001");
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All()[0].prompt.startsWith("The same exam had been requested at "));
    EXPECT_FALSE(Ticked(chart.lstListXray, "X001"));
    EXPECT_TRUE(detailsShown.isEmpty());

    // Processed today: No keeps it off the list.
    box.Clear();
    // Queues No for the next question. Where a test queues nothing, the question counts as
    // accepted, which the later steps here and the delete tests rely on.
    box.Answer(ui::vbNo);
    Tick(chart.lstListLaboratory, "L001");
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All()[0].prompt.startsWith("This request has been PROCESSED TODAY AT "));
    EXPECT_FALSE(Ticked(chart.lstListLaboratory, "L001"));
    EXPECT_EQ(Codes(), QStringList{""});

    // An exam the request window already put on the list meets the question first, then the
    // duplicate refusal.
    box.Clear();
    // Written straight into the grid, without source columns or a tick, so the list still offers
    // the exam although it is already ordered.
    Orders().SetTextMatrix(1, OrderCol::Dept, "LB");
    Orders().SetTextMatrix(1, OrderCol::Code, "L001");
    Tick(chart.lstListLaboratory, "L001");
    ASSERT_EQ(box.Count(), 2);
    EXPECT_TRUE(box.All()[0].prompt.startsWith("This request has been PROCESSED TODAY AT "));
    EXPECT_EQ(box.All()[1].prompt, "Examination is already in the Orders List.");
    // The mask keeps the icon part of the message style and leaves out the buttons, which sit in
    // the lowest four bits.
    EXPECT_EQ(box.All()[1].style & 0xF0, ui::vbExclamation);
    EXPECT_FALSE(Ticked(chart.lstListLaboratory, "L001"));
    EXPECT_EQ(Codes(), QStringList{"L001"});

    // Yes repeats an exam that is not on the list yet.
    Orders().SetTextMatrix(1, OrderCol::Dept, QString());
    Orders().SetTextMatrix(1, OrderCol::Code, QString());
    box.Clear();
    Tick(chart.lstListLaboratory, "L001");
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(Codes(), QStringList{"L001"});
    EXPECT_TRUE(Ticked(chart.lstListLaboratory, "L001"));
}

TEST_F(SendTab, CancelledDetailsOrderNothingAndLeaveNoTick)
{
    frmFinal& chart = Chart();
    escDetails = true;
    Tick(chart.lstListLaboratory, "L010");
    EXPECT_EQ(detailsShown, QStringList{"LB"});
    EXPECT_EQ(Codes(), QStringList{""});
    EXPECT_FALSE(Ticked(chart.lstListLaboratory, "L010"));
    // The flag has to be taken back once it was acted on; left standing, it would still say
    // cancelled when the next exam is ticked.
    EXPECT_FALSE(chart::Requests().RequestDetailsCancelled);
    // The profile's members loaded for it went with it.
    EXPECT_TRUE(chart.ProfileGrid().TextMatrix(1, 1).isEmpty());
}

TEST_F(SendTab, AProfileTakesItsMembersOffTheListAndRefusesThemAfterwards)
{
    frmFinal& chart = Chart();
    Tick(chart.lstListLaboratory, "L004");
    Tick(chart.lstListLaboratory, "L005");
    ASSERT_EQ(Codes(), (QStringList{"L004", "L005"}));
    // Both members are on the list by now. One warning covers them, but both rows and both ticks
    // must go, including the one the message does not name.
    Tick(chart.lstListLaboratory, "L010");
    // One warning, naming the first member found.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All()[0].prompt.startsWith("The Exam SODIUM in the ORDER LIST is included in this Profile("));
    EXPECT_EQ(Codes(), QStringList{"L010"});
    EXPECT_FALSE(Ticked(chart.lstListLaboratory, "L004"));
    EXPECT_FALSE(Ticked(chart.lstListLaboratory, "L005"));
    EXPECT_TRUE(Ticked(chart.lstListLaboratory, "L010"));

    box.Clear();
    Tick(chart.lstListLaboratory, "L004");
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All()[0].prompt.startsWith("This Exam "));
    EXPECT_FALSE(Ticked(chart.lstListLaboratory, "L004"));

    // Unticking the profile drops its members: the member can be ordered again.
    Tick(chart.lstListLaboratory, "L010", false);
    // Cleared after the untick, so the count below speaks only for ordering the member again.
    box.Clear();
    Tick(chart.lstListLaboratory, "L004");
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(Codes(), QStringList{"L004"});
}

TEST_F(SendTab, RefusalsOfTheGateUntickAndWithoutTheRightNothingIsAsked)
{
    frmFinal& chart = Chart();
    // The right that matters is entry 1: this list holds only 10 and 11 and is refused, while the
    // one with 1 in front is let through. The entries have to be compared whole, since a search
    // for |1 would also be met by |10.
    Rights("N1001", "|10|11");
    Tick(chart.lstListXray, "X001");
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right to Request Xray Exams."});
    EXPECT_FALSE(Ticked(chart.lstListXray, "X001"));
    EXPECT_TRUE(detailsShown.isEmpty());

    // A refusal never strands an order: unticking an ordered exam always takes its row off.
    Rights("N1001", "|1|10|11");
    Tick(chart.lstListXray, "X001");
    Rights("N1001", "|10|11");
    box.Clear();
    Tick(chart.lstListXray, "X001", false);
    EXPECT_EQ(Codes(), QStringList{""});
    EXPECT_EQ(box.Count(), 0);

    box.Clear();
    // The search button passes the same gate as the list: the message is the same and the request
    // window does not open.
    chart.cmdXrayMore->click();
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right to Request Xray Exams."});
    EXPECT_TRUE(requestsShown.isEmpty());
}

// ---- removing orders -------------------------------------------------------------------------

TEST_F(SendTab, DeleteAsksAndGivesTheItemBackUnticked)
{
    frmFinal& chart = Chart();
    Tick(chart.lstListXray, "X001");
    Tick(chart.lstListLaboratory, "L001");
    // The blank row of no order asks nothing.
    Orders().SetRow(2);
    box.Answer(ui::vbNo);
    chart.cmdDelete->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All()[0].prompt,
              "This transaction will remove COMPLETE BLOOD COUNT from the list. \r\n\r\n"
              "Are you sure you want to continue?");
    EXPECT_EQ(box.All()[0].title, "Confirmation");
    EXPECT_EQ(Codes(), (QStringList{"X001", "L001"}));

    // No answer is queued this time, so the question is accepted and the same row goes.
    chart.cmdDelete->click();
    EXPECT_EQ(Codes(), QStringList{"X001"});
    EXPECT_FALSE(Ticked(chart.lstListLaboratory, "L001"));
    EXPECT_TRUE(Ticked(chart.lstListXray, "X001"));

    // The only order blanks row 1; then there is nothing to remove.
    Orders().SetRow(1);
    chart.cmdDelete->click();
    EXPECT_EQ(Orders().Rows(), 2);
    EXPECT_TRUE(Orders().TextMatrix(1, OrderCol::Code).isEmpty());
    EXPECT_FALSE(Ticked(chart.lstListXray, "X001"));
    box.Clear();
    chart.cmdDelete->click();
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(SendTab, DeletingARowOfTheRequestWindowTouchesNoListButDropsItsProfile)
{
    frmFinal& chart = Chart();
    // Orders a profile through the request window. The text is selected first so that the typed
    // code replaces whatever stands in the entry field.
    requestScript = [](frmRequest& form) {
        form.show();
        form.txtEntry->selectAll();
        QTest::keyClicks(form.txtEntry, "L010");
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
        form.cmdOption_0->click();
    };
    chart.cmdLabMore->click();
    EXPECT_EQ(requestsShown, QStringList{"Laboratory Request Entry:LB"});
    ASSERT_EQ(Codes(), QStringList{"L010"});
    // The profile's members are loaded for an order from this window too, with the profile code in
    // column 3, and have to go when its row is deleted.
    EXPECT_EQ(chart.ProfileGrid().TextMatrix(1, 3), "L010");
    Orders().SetRow(1);
    chart.cmdDelete->click();
    EXPECT_EQ(Codes(), QStringList{""});
    EXPECT_TRUE(chart.ProfileGrid().TextMatrix(1, 3).isEmpty());
    // L010 is also an item of this list but was not ordered from it. No item may end up ticked,
    // neither by the order nor by its removal.
    for (int i = 0; i < chart.lstListLaboratory->count(); ++i)
        EXPECT_EQ(chart.lstListLaboratory->item(i)->checkState(), Qt::Unchecked);
}

TEST_F(SendTab, ARemovedItemThatMovedIsFoundByItsTextAndAMissingOneStopsNothing)
{
    frmFinal& chart = Chart();
    Tick(chart.lstListXray, "X02");
    // X02 really stands at 1; index 0 is Chest pa. Going by the index alone would untick the wrong
    // exam and leave X02 ticked.
    Orders().SetTextMatrix(1, OrderCol::SourceIndex, "0"); // another item stands there now
    Orders().SetRow(1);
    chart.cmdDelete->click();
    EXPECT_FALSE(Ticked(chart.lstListXray, "X02"));
    EXPECT_EQ(chart.lstListXray->count(), 2);

    Tick(chart.lstListXray, "X02");
    // Neither the text nor the index leads anywhere now, as the list has two items and the index
    // is 9. The order row must still be removed.
    Orders().SetTextMatrix(1, OrderCol::SourceItem, "NO SUCH ITEM");
    Orders().SetTextMatrix(1, OrderCol::SourceIndex, "9");
    chart.cmdDelete->click();
    EXPECT_EQ(Codes(), QStringList{""});
    EXPECT_EQ(chart.lstListXray->count(), 2);
}

// ---- other departments and search buttons ----------------------------------------------------

TEST_F(SendTab, OtherDepartmentsOpenTheirPickerOrTheRequestWindowAndComeBackUnticked)
{
    frmFinal& chart = Chart();
    // Item 0 is SPIROMETRY, the picker's only exam, which arrives in the order grid as R001.
    pickerScript = [](ExamPicker& picker) { picker.List()->item(0)->setCheckState(Qt::Checked); };
    Tick(chart.lstListOthers, "PA");
    EXPECT_EQ(pickersShown, QStringList{"frmRTfile:PA"});
    EXPECT_EQ(Codes(), QStringList{"R001"});
    EXPECT_EQ(Orders().TextMatrix(1, OrderCol::Amount), "150");
    // The tick on a department only serves to open its window. It is taken off afterwards so that
    // the next tick opens the window again.
    EXPECT_FALSE(Ticked(chart.lstListOthers, "PA"));

    // These two departments open the request window and not a picker; the department code in its
    // field tells them apart.
    Tick(chart.lstListOthers, "MR");
    Tick(chart.lstListOthers, "DE");
    EXPECT_EQ(requestsShown, (QStringList{"MRI Request Entry:MR", "DENTAL CLINIC:DE"}));
    EXPECT_FALSE(Ticked(chart.lstListOthers, "MR"));
    EXPECT_FALSE(Ticked(chart.lstListOthers, "DE"));

    // Deleting the picker's order gives its exam back to the picker unticked.
    ExamPicker* rts = chart.sendRequests()->Picker("PA");
    // The picker has been closed but lives on with its ticks, which is why a deleted order has
    // something to give back there.
    ASSERT_EQ(rts->List()->item(0)->checkState(), Qt::Checked);
    Orders().SetRow(1);
    chart.cmdDelete->click();
    EXPECT_EQ(rts->List()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(box.Count(), 1); // the confirmation
}

TEST_F(SendTab, ClearedDepartmentOfTheOtherListRefusesAndUnticks)
{
    frmFinal& chart = Chart();
    // Added after the chart was opened, so the clearance has to be looked up when the department
    // is ticked. The refusal must come before the picker opens.
    rows::Row(QStringLiteral("STATION..tbNurseDepartmentClearance"))
        .Set(QStringLiteral("IDNum"), kVisit)
        .Set(QStringLiteral("RevenueID"), QStringLiteral("PA"))
        .Set(QStringLiteral("ClearDate"), QDateTime(QDate(2024, 5, 10), QTime(15, 0, 0)))
        .Insert(db.Conn());
    Tick(chart.lstListOthers, "PA");
    EXPECT_TRUE(pickersShown.isEmpty());
    EXPECT_FALSE(Ticked(chart.lstListOthers, "PA"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All()[0].prompt.startsWith("Patient is already cleared by (Pulmonary Department). "));
}

TEST_F(SendTab, SearchButtonsOpenTheRequestWindowOfTheirDepartment)
{
    frmFinal& chart = Chart();
    // The element type is spelled out because the widgets are of different classes and a plain
    // braced list would have no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{chart.lstListLaboratory,
                                                      chart.lstListOthers,
                                                      chart.cmdLabMore,
                                                      chart.cmdXrayMore,
                                                      chart.cmdUltraMore,
                                                      chart.mshflexOrders})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    chart.cmdLabMore->click();
    chart.cmdXrayMore->click();
    chart.cmdUltraMore->click();
    EXPECT_EQ(requestsShown,
              (QStringList{"Laboratory Request Entry:LB", "Xray Request Entry:XR", "Ultrasound Request Entry:US"}));
    EXPECT_EQ(box.Count(), 0);
}

// ---- the whole path from the keyboard --------------------------------------------------------

TEST_F(SendTab, KeyboardOnlyOrdersFromTheListsAPickerAndTheRequestWindowThenDeletesOne)
{
    frmFinal& chart = Chart();
    // The other tests work on the chart unshown; here it is shown because the keyboard focus only
    // takes effect in a visible window.
    chart.show();
    // Space does both jobs: on a list it turns the tick of the current item, on a button it
    // presses it.
    auto space = [](QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
        Settle();
    };
    auto down = [](QWidget* w, int n) {
        for (int i = 0; i < n; ++i)
            QTest::keyClick(w, Qt::Key_Down);
    };

    // Laboratory: the first exam; X-ray: the second.
    chart.lstListLaboratory->setFocus();
    // Home makes the first item current. Space acts on the current item, so without this step the
    // result would hang on whatever was current before.
    QTest::keyClick(chart.lstListLaboratory, Qt::Key_Home);
    space(chart.lstListLaboratory);
    chart.lstListXray->setFocus();
    QTest::keyClick(chart.lstListXray, Qt::Key_Home);
    down(chart.lstListXray, 1);
    space(chart.lstListXray);

    // The pulmonary picker from the department list: Space ticks its exam, Esc closes it.
    pickerScript = [](ExamPicker& picker) {
        // The script only ticks; Play closes the picker with its Exit button afterwards.
        picker.show();
        picker.List()->setFocus();
        QTest::keyClick(picker.List(), Qt::Key_Home);
        QTest::keyClick(picker.List(), Qt::Key_Space);
    };
    chart.lstListOthers->setFocus();
    QTest::keyClick(chart.lstListOthers, Qt::Key_Home);
    down(chart.lstListOthers, 3); // DENTAL, MRI, NEUROLOGY, PULMONARY
    space(chart.lstListOthers);
    EXPECT_EQ(pickersShown, QStringList{"frmRTfile:PA"});

    // The ultrasound search: the code typed, Enter, then Accept.
    requestScript = [](frmRequest& form) {
        form.show();
        form.txtEntry->setFocus();
        QTest::keyClicks(form.txtEntry, "U001");
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
        form.cmdOption_0->setFocus();
        QTest::keyClick(form.cmdOption_0, Qt::Key_Space);
    };
    space(chart.cmdUltraMore);
    // The rows stand in the order they were added. The picker's exam comes third because it was
    // taken while the department's tick was being handled, before the ultrasound search was
    // opened.
    EXPECT_EQ(Codes(), (QStringList{"L001", "X02", "R001", "U001"}));

    // The X-ray order goes: the grid's row chosen with the arrows, then Delete and Yes.
    chart.mshflexOrders->setFocus();
    // Starting from row 1, one Down reaches row 2, the X-ray order, and the delete below acts on
    // that row.
    chart.mshflexOrders->SetRow(1);
    chart.mshflexOrders->SetCol(OrderCol::Code);
    QTest::keyClick(chart.mshflexOrders, Qt::Key_Down);
    EXPECT_EQ(chart.mshflexOrders->Row(), 2);
    // The confirmation finds no queued answer and so counts as Yes.
    space(chart.cmdDelete);
    EXPECT_EQ(Codes(), (QStringList{"L001", "R001", "U001"}));
    EXPECT_FALSE(Ticked(chart.lstListXray, "X02"));
    EXPECT_TRUE(Ticked(chart.lstListLaboratory, "L001"));
}

} // namespace
