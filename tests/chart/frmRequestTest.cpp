/*
 * Types exam codes into the request form as a user would and checks the form's grid, the messages
 * and what reaches the chart. Open builds a form on the fixture's chart, and Line types a value
 * and presses Enter, which moves the editor on. Dialogs opened on the way end in PlayModal,
 * steered by escDetails, detailsRemarks and request. Lines reach the chart's order grid only
 * through cmdOption_0; cmdOption_1 leaves without handing over and cmdOption_2 deletes a line.
 */
#include "chart/orders/frmRemarks.h"
#include "chart/orders/frmRTfile.h"
#include "chart/orders/frmRequest.h"

#include "RequestFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace chart;

namespace {

class frmRequestTest : public RequestFixture
{
protected:
    void SetUp() override
    {
        RequestFixture::SetUp();
        // The request details are continued as they open, unless a test says otherwise.
        modal = [this](QDialog* dialog) { return PlayModal(dialog); };
    }

    // Stands in for running a dialog. Request details are handled first, so a handler in request
    // never gets them; other dialogs go to that handler, or count as rejected when none is set.
    int PlayModal(QDialog* dialog)
    {
        if (auto* details = qobject_cast<frmRemarks*>(dialog)) {
            ++detailsShown;
            if (escDetails) {
                details->reject();
                return details->result();
            }
            details->txtRemarks->setPlainText(detailsRemarks);
            details->Command1->click();
            return details->result();
        }
        if (request)
            return request(dialog);
        return int(QDialog::Rejected);
    }

    // Names the department in the text box and through SetDepartment before showing the form. The
    // form works on the fixture's chart, which outlives it because the test body holds the form.
    std::unique_ptr<frmRequest> Open(const QString& dept)
    {
        auto form = std::make_unique<frmRequest>(chart);
        form->txtDept->setText(dept);
        form->SetDepartment(dept);
        form->show();
        return form;
    }

    // Selects the old text first so that typing replaces it: after a refused quantity, for
    // instance, the editor still holds "2". Key clicks are used so that the form's key handling
    // takes part.
    static void Type(frmRequest& form, const QString& text)
    {
        form.txtEntry->selectAll();
        QTest::keyClicks(form.txtEntry, text);
    }
    static void Enter(frmRequest& form) { QTest::keyClick(form.txtEntry, Qt::Key_Return); }
    static void Line(frmRequest& form, const QString& code)
    {
        Type(form, code);
        Enter(form);
    }
    static QString Cell(frmRequest& form, int row, int col) { return form.mshflexEntry->TextMatrix(row, col); }

    // An account priced as an out-patient: L001 costs 250 here and 275 on the in-patient chart
    // used further down.
    ChartOnVisit chart{QStringLiteral("240001B"), QString()};
    // Set by tests that open other dialogs. Handlers may capture locals by reference, as they run
    // while the opening call is still in progress.
    std::function<int(QDialog*)> request;
    bool escDetails = false;
    QString detailsRemarks;
    int detailsShown = 0;
};

TEST_F(frmRequestTest, LaboratoryLineTypedWithTheKeyboardReachesTheChartOnAccept)
{
    auto form = Open("LB");
    detailsRemarks = "FASTING\nSINCE 6AM";
    // Typed in small letters; the grid must hold the code in capitals.
    Line(*form, "l001");
    EXPECT_EQ(detailsShown, 1);
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColCode), "L001");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColDescription), "COMPLETE BLOOD COUNT");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColQty), "1");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColAmount), "250");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColSection), "HEM");
    // The line break in the details' remarks becomes a space, as the grid holds them on one line.
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColRemarks), "FASTING SINCE 6AM");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColSpecimen), "S01");
    // Heading, the line just taken and a new blank line below it.
    EXPECT_EQ(form->mshflexEntry->Rows(), 3);
    // Maximum quantity 1: the editor skips QTY and goes to STAT.
    EXPECT_EQ(form->mshflexEntry->Col(), frmRequest::ColStat);
    Line(*form, "y");
    Line(*form, "RUSH");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColStat), "Y");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColRemarks), "RUSH");
    EXPECT_EQ(form->mshflexEntry->Row(), 2);
    EXPECT_EQ(form->mshflexEntry->Col(), frmRequest::ColCode);
    Line(*form, "X001"); // an X-ray code is not a laboratory exam: nothing is picked
    EXPECT_TRUE(Cell(*form, 2, frmRequest::ColCode).isEmpty());

    form->cmdOption_0->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const ui::FlexGrid& orders = chart.OrderGrid();
    // Heading plus one order: the blank last line of the form is not handed over.
    EXPECT_EQ(orders.Rows(), 2);
    EXPECT_EQ(orders.TextMatrix(1, OrderCol::Dept), "LB");
    EXPECT_EQ(orders.TextMatrix(1, OrderCol::Code), "L001");
    EXPECT_EQ(orders.TextMatrix(1, OrderCol::Amount), "250");
    EXPECT_EQ(orders.TextMatrix(1, OrderCol::Stat), "Y");
    EXPECT_EQ(orders.TextMatrix(1, OrderCol::Remarks), "RUSH");
    EXPECT_EQ(orders.TextMatrix(1, OrderCol::Specimen), "S01");
    EXPECT_EQ(orders.TextMatrix(1, OrderCol::AMPickUp), "0");
    EXPECT_TRUE(orders.TextMatrix(1, OrderCol::SourceList).isEmpty());
}

TEST_F(frmRequestTest, RefusedCodesLeaveTheLineEmpty)
{
    // The chart already orders L002; L003 is pending for the visit.
    chart.OrderGrid().SetTextMatrix(1, OrderCol::Dept, "LB");
    chart.OrderGrid().SetTextMatrix(1, OrderCol::Code, "L002");
    auto form = Open("LB");
    Line(*form, "L001");
    form->Entry().MoveTo(2, frmRequest::ColCode);

    // Three refusals, each with its own message: a code already in this form, one already on the
    // chart, and one pending for the visit.
    Line(*form, "L001");
    EXPECT_EQ(box.Texts(), QStringList{"Can't request the same examination."});
    Line(*form, "L002");
    EXPECT_EQ(box.Texts().last(), "Examination is already in the Orders List.");
    Line(*form, "L003");
    // The message carries a time in the middle, so only its start and end are compared.
    EXPECT_TRUE(box.Texts().last().startsWith("The same exam had been requested at "));
    EXPECT_TRUE(box.Texts().last().endsWith("   and it is Pending."));
    for (int c = frmRequest::ColCode; c <= frmRequest::ColAMPickUp; ++c)
        EXPECT_TRUE(Cell(*form, 2, c).isEmpty()) << c;
    EXPECT_TRUE(form->txtEntry->text().isEmpty());
    // Only the first L001 opened the details; a refusal has to come before they are asked.
    EXPECT_EQ(detailsShown, 1);
    EXPECT_EQ(form->mshflexEntry->Rows(), 3);
}

TEST_F(frmRequestTest, QuantityIsCheckedAndAlwaysPricedFromTheUnitPrice)
{
    auto form = Open("LB");
    Line(*form, "L031"); // up to 6, 80 each
    EXPECT_EQ(form->mshflexEntry->Col(), frmRequest::ColQty);
    // 3 x 80 = 240.
    Line(*form, "3");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColAmount), "240");
    form->Entry().MoveTo(1, frmRequest::ColQty);
    // 2 x 80 = 160. Multiplying the amount already in the cell would give 2 x 240 = 480, so the
    // unit price must survive the first entry.
    Line(*form, "2");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColQty), "2");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColAmount), "160");
    form->Entry().MoveTo(1, frmRequest::ColQty);
    Line(*form, "9");
    EXPECT_EQ(box.Texts(), QStringList{"Quantity should be > 0 and <=  6."});
    // A refused quantity puts the last accepted one back in the editor and leaves the amount
    // alone.
    EXPECT_EQ(form->txtEntry->text(), "2");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColAmount), "160");
    // The lower bound is refused as well, which makes the second box.
    Line(*form, "0");
    EXPECT_EQ(box.Count(), 2);
}

TEST_F(frmRequestTest, EscInTheDetailsAbandonsTheLine)
{
    auto form = Open("XR");
    escDetails = true;
    Line(*form, "X001");
    EXPECT_EQ(detailsShown, 1);
    // Checks every column from the code onwards, so nothing filled in before the details opened
    // may stay behind.
    for (int c = frmRequest::ColCode; c < frmRequest::ColCount; ++c)
        EXPECT_TRUE(Cell(*form, 1, c).isEmpty()) << c;
    // Heading and the one blank line: an abandoned line adds no new one, and the same code can be
    // entered again.
    EXPECT_EQ(form->mshflexEntry->Rows(), 2);
    EXPECT_EQ(form->mshflexEntry->Col(), frmRequest::ColCode);
    escDetails = false;
    Line(*form, "X001");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColAmount), "400");
}

TEST_F(frmRequestTest, ProfilesTakeOverTheirMembers)
{
    auto form = Open("LB");
    Line(*form, "L004");
    form->Entry().MoveTo(2, frmRequest::ColCode);
    Line(*form, "L010");
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.Texts().first(),
              "The Exam SODIUM in the ORDER LIST is included in this Profile(SERUM ELECTROLYTES PROFILE)");
    // The member's line is gone; the profile keeps its line.
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColCode), "L010");
    // Heading plus the profile's three members.
    EXPECT_EQ(form->mshflexProfileList->Rows(), 4);
    // Enter again on the profile's line takes it with its details, its members listed once.
    EXPECT_EQ(form->txtEntry->text(), "L010");
    Enter(*form);
    // One for L004 and one for this Enter; the take-over itself opened no details. The member list
    // must not grow to 7 rows when the profile is entered a second time.
    EXPECT_EQ(detailsShown, 2);
    EXPECT_EQ(form->mshflexProfileList->Rows(), 4);
    // Heading, the profile and one blank line.
    EXPECT_EQ(form->mshflexEntry->Rows(), 3);

    // A member of a profile ordered here is refused.
    form->Entry().MoveTo(form->mshflexEntry->Rows() - 1, frmRequest::ColCode);
    Line(*form, "L005");
    EXPECT_EQ(box.Texts().last(), "This Exam POTASSIUM is included in this Profile(SERUM ELECTROLYTES PROFILE)");

    form->cmdOption_0->click();
    // Accept hands over the member list along with the orders, while only the profile itself
    // becomes an order line.
    EXPECT_EQ(chart.ProfileGrid().Rows(), 4);
    EXPECT_EQ(chart.ProfileGrid().TextMatrix(3, 1), "L006");
    EXPECT_EQ(chart.OrderGrid().TextMatrix(1, OrderCol::Code), "L010");
}

TEST_F(frmRequestTest, DeleteAsksThenRemovesAndRenumbers)
{
    auto form = Open("XR");
    form->cmdOption_2->click();
    EXPECT_EQ(box.Texts(), QStringList{"Row cannot be deleted because there are no entries yet."});
    Line(*form, "X001");
    form->Entry().MoveTo(2, frmRequest::ColCode);
    Line(*form, "X002");
    form->Entry().MoveTo(3, frmRequest::ColCode);
    Line(*form, "X003");
    // Heading, three lines and a blank one.
    ASSERT_EQ(form->mshflexEntry->Rows(), 5);

    box.Clear();
    // Covers the next question only; the second delete gets the unscripted answer, which counts as
    // Yes.
    box.Answer(ui::vbNo);
    form->Entry().MoveTo(1, frmRequest::ColCode);
    form->cmdOption_2->click();
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure to delete the request?"});
    EXPECT_EQ(form->mshflexEntry->Rows(), 5);

    form->Entry().MoveTo(1, frmRequest::ColCode);
    form->cmdOption_2->click(); // Yes
    EXPECT_EQ(form->mshflexEntry->Rows(), 4);
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColCode), "X002");
    EXPECT_EQ(Cell(*form, 2, frmRequest::ColCode), "X003");
    for (int r = 1; r < form->mshflexEntry->Rows(); ++r)
        EXPECT_EQ(Cell(*form, r, frmRequest::ColLine), QString::number(r));
    // Has to follow the renumbering: two orders and the blank line make 3, and the next line is
    // counted on from there.
    EXPECT_EQ(form->Entry().LineCounter(), 3);

    form->cmdOption_0->click();
    // Heading plus the two orders left.
    EXPECT_EQ(chart.OrderGrid().Rows(), 3);
    EXPECT_EQ(chart.OrderGrid().TextMatrix(2, OrderCol::Code), "X003");
}

TEST_F(frmRequestTest, ExitHandsNothingOver)
{
    auto form = Open("US");
    Line(*form, "U001");
    form->cmdOption_1->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // The chart's first order line must still be blank, although the form held a complete line.
    EXPECT_TRUE(chart.OrderGrid().TextMatrix(1, OrderCol::Dept).isEmpty());
}

TEST_F(frmRequestTest, OtherDepartmentsLookUpTheirServicesAndKeepQuantityOne)
{
    auto form = Open("MR");
    Line(*form, "MR01");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColDescription), "MRI, BRAIN (PLAIN)");
    EXPECT_EQ(Cell(*form, 1, frmRequest::ColAmount), "12000");
    // From the code straight to STAT: the quantity column is exempt in this department, so the
    // editor never stops there.
    EXPECT_EQ(form->mshflexEntry->Col(), frmRequest::ColStat);
    EXPECT_TRUE(form->Entry().ExcemptCol(frmRequest::ColQty));
    Line(*form, "n");
    EXPECT_EQ(form->mshflexEntry->Col(), frmRequest::ColRemarks);
}

// The same exam is entered for two rooms. Room 301 gives 275; room 302 yields no price, so the
// code is refused instead of being charged at zero.
TEST_F(frmRequestTest, InPatientsArePricedByRoomClassAndAClassWithoutPriceIsRefused)
{
    {
        ChartOnVisit semiPrivate(QStringLiteral("2400123"), QStringLiteral("301"));
        frmRequest form(semiPrivate);
        form.txtDept->setText("LB");
        form.SetDepartment("LB");
        form.show();
        Line(form, "L001");
        EXPECT_EQ(Cell(form, 1, frmRequest::ColAmount), "275");
    }
    // A ward bed's class has no exam price.
    detailsShown = 0;
    ChartOnVisit ward(QStringLiteral("2400201"), QStringLiteral("302"));
    frmRequest form(ward);
    form.txtDept->setText("LB");
    form.SetDepartment("LB");
    form.show();
    Line(form, "L001");
    EXPECT_EQ(box.Texts(), QStringList{"Cannot charge examination with Zero(0) amount."});
    // Starts at ColLine, unlike the checks above: the line number has to be cleared as well.
    for (int c = frmRequest::ColLine; c < frmRequest::ColCount; ++c)
        EXPECT_TRUE(Cell(form, 1, c).isEmpty()) << c;
    // The price is checked before the details are asked, so the user is not made to fill them in
    // for a refused exam.
    EXPECT_EQ(detailsShown, 0);
}

TEST_F(frmRequestTest, TheOpenerTakesTheVaFlagOfTheChart)
{
    // Runs where the opener would wait for the user: it enters one exam, accepts, and returns the
    // form's result, on which the opener depends.
    request = [this](QDialog* dialog) {
        auto* form = qobject_cast<frmRequest*>(dialog);
        EXPECT_NE(form, nullptr);
        form->show();
        EXPECT_EQ(form->windowTitle(), "Xray Request Entry");
        Line(*form, "X001");
        form->cmdOption_0->click();
        return form->result();
    };
    // A VA account: the chart marks it up only when its header load said so (EnableVAMarkUp).
    for (const bool va : {false, true}) {
        SCOPED_TRACE(va);
        ChartOnVisit vaChart(QStringLiteral("240004B"), QString());
        // Set before the request is opened, since the price is worked out while the code is
        // entered inside that call.
        vaChart.VAPatient = va;
        OpenExamRequest(&vaChart, vaChart, "XR", RequestCaption("XR"));
        // RateH 430 with the 5 % mark-up of procedures; the class price without it.
        EXPECT_EQ(vaChart.OrderGrid().TextMatrix(1, OrderCol::Amount), va ? "451.5" : "400");
    }
}

} // namespace

namespace {

// The pulmonary and neurology pickers of the order grid: a ticked exam asks its details through
// the request details dialog and comes onto the order grid with its price.
TEST_F(frmRequestTest, PickersAskTheDetailsAndWriteThePricedOrder)
{
    struct Case
    {
        const char* department;
        const char* code;
        const char* amount;
    };
    // Holds an apostrophe and double quotes, which must reach the order grid unchanged.
    detailsRemarks = QStringLiteral("O'BRIEN SAYS \"NOW\"");
    // Counts order rows and details dialogs alike, as each pass adds one of both: the second exam
    // lands on row 2 with two dialogs shown so far.
    int row = 1;
    for (const Case& c : {Case{"PA", "R001", "150"}, Case{"NE", "E001", "2500"}}) {
        request = [&c](QDialog* dialog) {
            auto* picker = qobject_cast<ExamPicker*>(dialog);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return int(QDialog::Rejected);
            // Finds the exam by the end of the item's text, where the code stands.
            for (int i = 0; i < picker->List()->count(); ++i) {
                if (picker->List()->item(i)->text().endsWith(QString::fromLatin1(c.code)))
                    picker->List()->item(i)->setCheckState(Qt::Checked);
            }
            // Leaving through the Exit button is enough: the order is expected on the grid even
            // though the handler returns Rejected.
            picker->ExitButton()->click();
            return int(QDialog::Rejected);
        };
        chart.OpenPicker(QString::fromLatin1(c.department));
        EXPECT_EQ(detailsShown, row);
        EXPECT_EQ(chart.OrderGrid().TextMatrix(row, OrderCol::Code), QString::fromLatin1(c.code));
        EXPECT_EQ(chart.OrderGrid().TextMatrix(row, OrderCol::Amount), QString::fromLatin1(c.amount));
        EXPECT_EQ(chart.OrderGrid().TextMatrix(row, OrderCol::Remarks), detailsRemarks);
        ++row;
    }
    // Prints the texts on failure, so an unexpected message can be read from the test output.
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
}

} // namespace
