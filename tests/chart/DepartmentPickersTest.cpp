/*
 * Runs the exam pickers of five departments through the same tests, with one table holding what
 * differs between them. Ticking an exam first checks for an earlier request, then asks for the
 * request details, then writes a row into the chart's order grid; unticking takes the row away,
 * and closing unticks the department in the chart's list. The grid, that list and the recorded
 * prompts belong to the fixture and are shared by the passes over the departments, so a pass
 * removes its rows before the next begins. The last test replaces the scripted details with the
 * real dialog.
 */
#include "chart/orders/DepartmentPickers.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRemarks.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/clsParameters.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using chart::ExamPicker;
using chart::PickedExamDetails;

namespace {

const QString kVisit = QStringLiteral("254105B");   // no demo visit uses it
const QString kSpecial = QStringLiteral("254106B"); // a special patient: rate class F

// What each department's picker has of its own, and an exam of its list with its prices.
struct Department
{
    const char* code;
    // A factory and not a window, so each test gets a new picker without ticks from an earlier
    // one.
    std::function<std::unique_ptr<ExamPicker>()> make;
    const char* window;
    const char* caption;
    // Object name of the list widget. The picker also writes it into the order row, where
    // TickWritesThePricedRowAndUntickRemovesIt expects it.
    const char* list;
    const char* box;
    const char* exit;
    // The order is that of the sorted texts and not of the codes: CT lists C002 before C001.
    QStringList listed; // codes of the active exams, in list order
    const char* exam;
    const char* name;
    const char* price;  // room class A; "" without prices
    const char* rateF;  // special patient
    const char* otherItem; // the chart's other-departments item that opens the picker
};

// The returned function converts each new window to its base pointer, so the table can hold
// different picker classes in one member type.
template <typename T>
std::function<std::unique_ptr<ExamPicker>()> Make()
{
    return [] { return std::make_unique<T>(); };
}

// Stands between a department's name and its code in the item text. "CT SCAN" becomes 7 + 100 + 2
// = 109 characters, and since OtherState matches the whole text, both places that build it must
// use the same padding.
const QString kPad(100, u' ');

// Built on the first call and then shared. Some tests pick departments by position, 0 for CT, 3
// for physical therapy and 4 for audiometry, so new entries belong at the end.
const std::vector<Department>& Departments()
{
    static const std::vector<Department> all{
        {"CT", Make<chart::frmCTfile>(), "frmCTfile", "CT Scan Examinations", "lstListCT", "txtCtdept", "cmdCTExit",
         {"C002", "C001", "C003"}, "C002", "Ct scan, chest (with contrast)", "8500", "7000", "CT SCAN"},
        {"HS", Make<chart::frmHeart>(), "frmHeart", "Heart Station Examinations", "lstListHS", "txtHSDept",
         "cmdHSexit", {"H002", "H001"}, "H002", "2d echo", "3000", "2500", "HEART STATION"},
        {"NU", Make<chart::frmNuclear>(), "frmNuclear", "Nuclear Medicine Examinations", "lstListNuclear",
         "txtNUDept", "cmdNUexit", {"N002", "N001"}, "N002", "Bone scan (whole body)", "6500", "5500",
         "NUCLEAR MEDICINE"},
        {"PT", Make<chart::frmPTFile>(), "frmPTFile", "PTExaminations", "lstListPT", "txtPtDept", "cmdPTExit",
         {"P001", "P002"}, "P002", "Ultrasound therapy", "450", "380", "PHYSICAL THERAPY"},
        {"AU", Make<chart::frmAudio>(), "frmAudio", "Audiometry Examinations", "lstListAudio", "txtAUDept",
         "cmdAUexit", {"A001", "A003", "A002"}, "A002", "Tympanometry", "", "", "AUDIOMETRY"},
    };
    return all;
}

// The chart's side of a picker: its order grid (21 columns, one empty order row) and its list of
// other departments with every department ticked, as the chart leaves the one it opens.
struct DepartmentPickers : ::testing::Test
{
    // The members, the demo database among them, already exist when this body runs. The globals
    // are cleared before the parameters are loaded, since the other order would wipe what was just
    // read.
    DepartmentPickers()
    {
        foundation::ResetGlobals();
        foundation::ResetLookupValues();
        chart::ResetRequests();
        foundation::Parameters().LoadParameters();
        foundation::G().ServerDateTime = QDateTime::currentDateTime();
        // Sorting puts the items in an order other than that of Departments(), so tests find them
        // by text and not by index.
        others.setSortingEnabled(true);
        for (const Department& d : Departments()) {
            auto* item = new QListWidgetItem(QString::fromLatin1(d.otherItem) + kPad + QString::fromLatin1(d.code));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            others.addItem(item);
        }
        rows::Patient(QStringLiteral("54105")).Insert();
        rows::Visit(kVisit, QStringLiteral("54105")).Set(QStringLiteral("IsSpecial"), 0).Insert();
        rows::Visit(kSpecial, QStringLiteral("54105")).Set(QStringLiteral("IsSpecial"), 1).Insert();
        // Row 0 is the heading and row 1 the empty order row, the state that ExpectNoOrder looks
        // for.
        orders.SetCols(chart::OrderCol::Count);
        orders.SetRows(2);
    }

    ~DepartmentPickers() override
    {
        // A hook can hold references to a test's local variables, which are gone by now, so it is
        // removed before another dialog could call it.
        ui::SetModalHook({});
        chart::ResetRequests();
        foundation::ResetLookupValues();
        foundation::ResetGlobals();
    }

    // A picker of the department on this chart, its list filled, for the patient.
    std::unique_ptr<ExamPicker> Picker(const Department& d, const QString& idNum = kVisit)
    {
        std::unique_ptr<ExamPicker> picker = d.make();
        picker->SetOrderGrid(&orders);
        picker->SetOtherDepartments(&others);
        picker->SetPatient({idNum, QStringLiteral("ER"), QStringLiteral("O"), QStringLiteral("A"), false});
        picker->DepartmentBox()->setText(OtherItem(d));
        // Takes the place of the details dialog: it notes the department that asked and returns
        // the fixture's details, so a test can change the answer or reset it to play a cancel. It
        // captures the fixture, which therefore has to outlive the picker.
        picker->SetRequestDetailsPrompt([this](const QString& department) -> std::optional<PickedExamDetails> {
            asked << department;
            return details;
        });
        picker->LoadList();
        return picker;
    }

    static QString OtherItem(const Department& d)
    {
        return QString::fromLatin1(d.otherItem) + kPad + QString::fromLatin1(d.code);
    }

    // Finds an exam by the code at the end of its text. A missing code throws, so the test fails
    // with a message instead of following a null pointer.
    static QListWidgetItem* Item(ExamPicker& picker, const QString& code)
    {
        for (int i = 0; i < picker.List()->count(); ++i) {
            if (picker.List()->item(i)->text().endsWith(code))
                return picker.List()->item(i);
        }
        throw std::out_of_range("no such exam");
    }

    // QListWidget reports a changed check state during this call, so the picker has done its work
    // by the time it returns and the tests can look at the grid at once. Setting the state an item
    // already has reports nothing.
    static void Tick(ExamPicker& picker, const QString& code, bool on = true)
    {
        Item(picker, code)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    // Stands in for "not found" with a state that no test expects: if the item is missing or
    // doubled, the result is PartiallyChecked and the comparison fails.
    Qt::CheckState OtherState(const Department& d) const
    {
        const QList<QListWidgetItem*> found = others.findItems(OtherItem(d), Qt::MatchExactly);
        return found.size() == 1 ? found.front()->checkState() : Qt::PartiallyChecked;
    }

    // Stores a request made two hours ago. Unprocessed, it has neither a status nor a process
    // date; processed, it has status X and a date one minute back, which leads to the "processed
    // today" question.
    void Pending(const Department& d, const QString& code, const QString& requestNum, bool processed)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RevenueID, "
                               "ItemID, Requestdate, RecordStatus, ProcessDate) VALUES (?, '54105', ?, ?, ?, "
                               "datetime('now', 'localtime', '-2 hours'), ?, ?)"),
                {requestNum, kVisit, QString::fromLatin1(d.code), code,
                 processed ? QVariant(QStringLiteral("X")) : QVariant(),
                 processed ? QVariant(QDateTime::currentDateTime().addSecs(-60)) : QVariant()});
    }

    void ExpectNoOrder() const
    {
        EXPECT_EQ(orders.Rows(), 2);
        EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Dept), "");
    }

    // Declared first so that it is destroyed last, after the message capture and the widgets.
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox boxes;
    ui::FlexGrid orders;
    QListWidget others;
    // The apostrophes check that the remark reaches the grid unchanged, and the three different
    // digits would show up swapped columns.
    std::optional<PickedExamDetails> details = PickedExamDetails{
        QStringLiteral("Y"), QStringLiteral("AFTER O'NEIL'S CONSULT"), QStringLiteral("CHEST PAIN"), QStringLiteral("0"),
        QStringLiteral("1"), QStringLiteral("2"), true};
    QStringList asked;
};

TEST_F(DepartmentPickers, EachWindowListsItsActiveExamsSorted)
{
    for (const Department& d : Departments()) {
        SCOPED_TRACE(d.code);
        const std::unique_ptr<ExamPicker> picker = Picker(d);
        EXPECT_EQ(picker->objectName(), d.window);
        EXPECT_EQ(picker->windowTitle(), d.caption);
        EXPECT_EQ(picker->List()->objectName(), d.list);
        EXPECT_EQ(picker->DepartmentBox()->objectName(), d.box);
        EXPECT_EQ(picker->ExitButton()->objectName(), d.exit);
        EXPECT_EQ(picker->ExitButton()->text(), "&Close");
        EXPECT_EQ(picker->Department(), d.code);
        // Without a close button in the frame, the window is left through Close or Esc, the two
        // ways that give the department back.
        EXPECT_FALSE(picker->windowFlags() & Qt::WindowCloseButtonHint);
        QStringList codes; // the inactive exam of each list is not offered
        for (int i = 0; i < picker->List()->count(); ++i) {
            const QString text = picker->List()->item(i)->text();
            // The exam name fills the first 50 characters, the department code and a blank follow,
            // and the exam code is the last four.
            EXPECT_EQ(text.mid(50, 3), QString::fromLatin1(d.code) + " ");
            EXPECT_EQ(picker->List()->item(i)->checkState(), Qt::Unchecked);
            codes << text.right(4);
        }
        EXPECT_EQ(codes, d.listed);
    }
}

// Follows one picker through the life of the grid: a first row that reuses the empty one, a second
// appended, one removed, and the last blanked instead of removed, so that the grid never drops
// below two rows.
TEST_F(DepartmentPickers, TickWritesThePricedRowAndUntickRemovesIt)
{
    for (const Department& d : Departments()) {
        SCOPED_TRACE(d.code);
        asked.clear();
        const std::unique_ptr<ExamPicker> picker = Picker(d);
        const QString exam = QString::fromLatin1(d.exam);
        Tick(*picker, exam);
        EXPECT_EQ(asked, QStringList{d.code});
        ASSERT_EQ(orders.Rows(), 2); // the first exam goes into the empty row 1
        // An empty price string marks a department without prices; of the five this is audiometry,
        // which also leaves STAT empty although the details say Y.
        const bool priced = *d.price != '\0';
        const QString text = Item(*picker, exam)->text();
        const QStringList want{"",
                               d.code,
                               exam,
                               d.name,
                               "1",
                               d.price,
                               "",
                               priced ? "Y" : "", // audiometry writes no STAT
                               "AFTER O'NEIL'S CONSULT",
                               d.list,
                               text,
                               QString::number(picker->List()->row(Item(*picker, exam))),
                               "0",
                               "1",
                               "2",
                               "1",
                               "",
                               "CHEST PAIN",
                               "",
                               "",
                               ""};
        // Column 0 is left out, and want has an empty entry there so that its positions match the
        // column numbers.
        for (int c = 1; c < chart::OrderCol::Count; ++c)
            EXPECT_EQ(orders.TextMatrix(1, c), want[c]) << c;
        EXPECT_EQ(chart::Requests().SelectedExamPrice, priced ? QString::fromLatin1(d.price) : QString());

        // Picks a second exam from either end of the list. For CT the exam C002 is also the first,
        // so the last, C003, is taken; for audiometry A002 is not the first, so A001 is.
        const QString other = d.listed.front() == exam ? d.listed.back() : d.listed.front();
        Tick(*picker, other);
        ASSERT_EQ(orders.Rows(), 3); // later exams are appended
        EXPECT_EQ(orders.TextMatrix(2, chart::OrderCol::Code), other);

        Tick(*picker, exam, false); // one of several: its row goes
        ASSERT_EQ(orders.Rows(), 2);
        EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Code), other);
        Tick(*picker, other, false); // the only one: every cell of row 1 is blanked
        ASSERT_EQ(orders.Rows(), 2);
        for (int c = 1; c < orders.Cols(); ++c)
            EXPECT_EQ(orders.TextMatrix(1, c), "") << c;
        // This price is global. Audiometry comes last and expects it empty, so the price of the
        // department before it must not stay behind.
        chart::Requests().SelectedExamPrice.clear();
    }
}

// Picker() passes the same room class for both visits, so the lower price comes from the visit's
// IsSpecial flag: the CT exam costs 7000 here and 8500 otherwise. Audiometry has no price in
// either case.
TEST_F(DepartmentPickers, ASpecialPatientPaysTheRateFPriceOfTheDepartment)
{
    for (const Department& d : Departments()) {
        SCOPED_TRACE(d.code);
        const std::unique_ptr<ExamPicker> picker = Picker(d, kSpecial);
        Tick(*picker, QString::fromLatin1(d.exam));
        EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Amount), d.rateF);
        Tick(*picker, QString::fromLatin1(d.exam), false);
    }
}

// Two pickers write to the same row in turn. CT leaves row 1 blanked after a price of 4500, and
// audiometry, which sets no amount, must not bring that price back.
TEST_F(DepartmentPickers, AudiometryAfterABlankedRowLeavesTheAmountEmpty)
{
    const std::unique_ptr<ExamPicker> ct = Picker(Departments()[0]);
    const std::unique_ptr<ExamPicker> audio = Picker(Departments()[4]);
    Tick(*ct, "C001");
    EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Amount), "4500");
    Tick(*ct, "C001", false);
    Tick(*audio, "A001");
    EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Dept), "AU");
    EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Amount), "");
    EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Stat), "");
}

TEST_F(DepartmentPickers, PendingAndProcessedTodayExamsAreRefused)
{
    // Keeps the request numbers apart: two for each of five departments, from R954100 to R954109.
    int n = 0;
    for (const Department& d : Departments()) {
        SCOPED_TRACE(d.code);
        asked.clear();
        boxes.Clear();
        const std::unique_ptr<ExamPicker> picker = Picker(d);
        const QString pending = d.listed.at(0);
        const QString processed = d.listed.at(1);
        // The requests are stored after the picker has filled its list, so they are found only if
        // the picker looks them up when the exam is ticked.
        Pending(d, pending, QStringLiteral("R95410%1").arg(n++), false);
        Pending(d, processed, QStringLiteral("R95410%1").arg(n++), true);

        Tick(*picker, pending);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().front().startsWith("The same exam had been requested at "));
        EXPECT_TRUE(boxes.Texts().front().endsWith("   and it is Pending."));
        EXPECT_EQ(Item(*picker, pending)->checkState(), Qt::Unchecked);
        ExpectNoOrder();

        // The answer is scripted before the tick because the question comes up during it. The
        // pending exam before it needed none: it is refused outright.
        boxes.Answer(ui::vbNo);
        Tick(*picker, processed);
        ASSERT_EQ(boxes.Count(), 2);
        EXPECT_TRUE(boxes.Texts().back().startsWith("This request has been PROCESSED TODAY AT "));
        EXPECT_EQ(Item(*picker, processed)->checkState(), Qt::Unchecked);
        ExpectNoOrder();
        // Neither refused tick got as far as the details prompt, so the check for an earlier
        // request comes first.
        EXPECT_TRUE(asked.isEmpty());

        boxes.Answer(ui::vbYes); // repeating it goes on to the details and the row
        Tick(*picker, processed);
        EXPECT_EQ(asked, QStringList{d.code});
        EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Code), processed);
        Tick(*picker, processed, false);
    }
}

TEST_F(DepartmentPickers, CloseAndEscGiveTheDepartmentBackUnticked)
{
    for (const Department& d : Departments()) {
        SCOPED_TRACE(d.code);
        const std::unique_ptr<ExamPicker> picker = Picker(d);
        picker->show();
        Tick(*picker, QString::fromLatin1(d.exam));
        QTest::mouseClick(picker->ExitButton(), Qt::LeftButton);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(OtherState(d), Qt::Unchecked);
        // The department is unticked where it stands; an unchanged count shows that it was neither
        // removed nor added a second time.
        EXPECT_EQ(others.count(), int(Departments().size()));
        // The picker keeps its ticks and the chart its row for the next opening.
        picker->show();
        EXPECT_EQ(Item(*picker, QString::fromLatin1(d.exam))->checkState(), Qt::Checked);
        EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Code), d.exam);

        // Ticks the department again as the chart would on opening it. Without this it would still
        // be unticked from the first close, and the check after Esc would prove nothing.
        others.findItems(OtherItem(d), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
        // The key goes to the list and not to the window, so Esc has to work from the widget where
        // the user ticks exams.
        QTest::keyClick(picker->List(), Qt::Key_Escape);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(OtherState(d), Qt::Unchecked);
        Tick(*picker, QString::fromLatin1(d.exam), false);
    }
    for (const Department& d : Departments()) // each picker gave back only its own department
        EXPECT_EQ(OtherState(d), Qt::Unchecked) << d.code;
}

// With no details the prompt returns nothing, as after a cancel. The exam stays ticked although it
// has no order row, so a tick alone does not prove an order.
TEST_F(DepartmentPickers, CancelledDetailsKeepTheTickWithoutARow)
{
    details.reset();
    for (const Department& d : Departments()) {
        SCOPED_TRACE(d.code);
        const std::unique_ptr<ExamPicker> picker = Picker(d);
        Tick(*picker, QString::fromLatin1(d.exam));
        EXPECT_EQ(Item(*picker, QString::fromLatin1(d.exam))->checkState(), Qt::Checked);
        ExpectNoOrder();
    }
}

// The chart as the request details dialog sees it.
class SmallChart : public chart::IOrderChart
{
public:
    // Holds the fixture's grid by reference, so rows written through the chart are the ones the
    // test reads; the grid must outlive this object.
    explicit SmallChart(ui::FlexGrid& orders)
        : m_orders(orders)
    {
    }
    QString ChartVisitNumber() const override { return kVisit; }
    QString ChartTitle() const override { return m_title; }
    void SetChartTitle(const QString& title) override { m_title = title; }
    QString ChartRoom() const override { return QStringLiteral("ER"); }
    bool ChartVAPatient() const override { return false; }
    ui::FlexGrid& OrderGrid() override { return m_orders; }
    ui::FlexGrid& ProfileGrid() override { return m_profile; }
    foundation::ILabExamList* LabExamList() override { return nullptr; }

private:
    ui::FlexGrid& m_orders;
    ui::FlexGrid m_profile;
    QString m_title;
};

// Uses the real details dialog, so it checks both what the dialog offers to each department and
// that its answer reaches the grid.
TEST_F(DepartmentPickers, TheRequestDetailsDialogAsksPerDepartment)
{
    SmallChart chartWindow(orders);
    struct Seen
    {
        bool physiatrist = false;
        bool specimen = false;
        bool specimenButton = false;
    };
    QList<Seen> seen;
    // Takes over when a modal dialog would run, so the test does not wait for a user. A dialog of
    // another type is rejected and leaves no entry in seen.
    ui::SetModalHook([&seen](QDialog* dialog) {
        auto* remarks = qobject_cast<chart::frmRemarks*>(dialog);
        if (!remarks)
            return int(QDialog::Rejected);
        // isVisibleTo asks whether a frame would show if the dialog did, which gives an answer
        // even while the dialog itself is not on screen.
        seen << Seen{remarks->fraPT->isVisibleTo(remarks), remarks->fraSpecimen->isVisibleTo(remarks),
                     remarks->cmdSpecimen->isEnabled()};
        remarks->Option1_1->setChecked(true); // STAT
        // The button is clicked before the hook returns, so the dialog takes over the chosen
        // options itself; the STAT choice later appears as "Y" in the grid.
        remarks->Command1->click();
        return int(QDialog::Accepted);
    });
    const std::unique_ptr<ExamPicker> pt = Picker(Departments()[3]);
    const std::unique_ptr<ExamPicker> ct = Picker(Departments()[0]);
    // Attached after Picker() has set the scripted prompt. From here on the details come from the
    // dialog, as the two entries in seen confirm.
    pt->AttachChart(chartWindow);
    ct->AttachChart(chartWindow);

    Tick(*ct, "C003");
    Tick(*pt, "P001");
    // Ends the test if a dialog did not appear, since the lines below index both entries. Entry 0
    // is CT because it was ticked first, although its picker was made second.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_FALSE(seen[0].physiatrist); // CT: the specimen frame, its button greyed
    EXPECT_TRUE(seen[0].specimen);
    EXPECT_FALSE(seen[0].specimenButton);
    EXPECT_TRUE(seen[1].physiatrist); // physical therapy: the physiatrist frame instead
    EXPECT_FALSE(seen[1].specimen);
    // The heading and one row from each picker: orders of different departments collect in the
    // same grid in the order they were ticked.
    ASSERT_EQ(orders.Rows(), 3);
    EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Code), "C003");
    EXPECT_EQ(orders.TextMatrix(1, chart::OrderCol::Stat), "Y");
    EXPECT_EQ(orders.TextMatrix(2, chart::OrderCol::Code), "P001");
}

} // namespace
