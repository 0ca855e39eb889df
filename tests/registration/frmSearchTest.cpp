/*
 * Drives the patient list window: its loading and painting by visit state, the choice of a patient
 * by mouse or keys, the searches, and the hand-over to a chart window. The fixture stores
 * out-patient visits in different states and one admission; a test then builds the window, acts on
 * the grid or boxes, and checks the global patient, ListState and the window's signals. FakeChart
 * stands in for the chart and reaches the list through the window registry, so a test that wants a
 * chart registers it before opening one. Settings must be stored before the window is built. The
 * demo tests use no fixture and prepare the database, message box and list state themselves.
 */
#include "registration/frmSearch.h"

#include "registration/ChartHandOver.h"

#include "db/Connection.h"
#include "db/StatementObserver.h"
#include "db/Recordset.h"
#include "text/Convert.h"

#include "PatientListFixture.h"
#include "support/Find.h"
#include "foundation/GridFont.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using registration::ListState;
using registration::frmSearch;

namespace {

// A stand-in for the chart window: its header boxes and tabs show what the list handed it.
class FakeChart : public QWidget, public registration::IChartWindow
{
public:
    // Qt::Window makes the chart a window of its own even when it has a parent. The object names
    // set below are what the tests search for.
    explicit FakeChart(QWidget* parent)
        : QWidget(parent, Qt::Window)
        , txtPno(new QLineEdit(this))
        , txtID(new QLineEdit(this))
        , Label2_1(new QLabel(this))
        , tabSSTab1(new QTabWidget(this))
    {
        setObjectName(QStringLiteral("frmFinal"));
        // Closing deletes the chart through a deferred delete, so a guarded pointer to it becomes
        // null only once that event is delivered.
        setAttribute(Qt::WA_DeleteOnClose);
        txtPno->setObjectName(QStringLiteral("txtPno"));
        txtID->setObjectName(QStringLiteral("txtID"));
        Label2_1->setObjectName(QStringLiteral("Label2_1"));
        tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtPno);
        layout->addWidget(txtID);
        // Seven tabs, because the third link turns the chart to index 6 and a QTabWidget ignores
        // an index it doesn't have.
        for (int i = 0; i < 7; ++i)
            tabSSTab1->addTab(new QWidget(tabSSTab1), QString::number(i));
        layout->addWidget(tabSSTab1);
    }
    void ShowPatient(const QString& hospNum, const QString& idNum) override
    {
        txtPno->setText(hospNum);
        txtID->setText(idNum);
    }
    void ShowTab(int tab) override { tabSSTab1->setCurrentIndex(tab); }
    void SetProblem(const QString& problem) override { Label2_1->setText(problem); }
    // Reads the visit back from the box ShowPatient fills, so the answer follows the latest
    // hand-over and is empty before the first.
    QString PatientIdNum() const override { return txtID->text(); }

private:
    // Children of this widget, which deletes them; these pointers own nothing.
    QLineEdit* txtPno;
    QLineEdit* txtID;
    QLabel* Label2_1;
    QTabWidget* tabSSTab1;
};

// The factory given to the window registry. It makes a new chart at each call; a chart that is
// never closed has to be deleted by the test.
QWidget* NewChart(QWidget* parent)
{
    return new FakeChart(parent);
}

// The row counts the heading as 0, and the point is in viewport coordinates. Column 1, the
// hospital number, is used because it is shown, while column 0 can be only 1 wide.
QPoint CellCentre(ui::FlexGrid& grid, int row)
{
    return grid.visualRect(grid.model()->index(row, 1)).center();
}

} // namespace

class frmSearchTest : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        Patient(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
        Patient(QStringLiteral("H2"), QStringLiteral("BAUTISTA"), QStringLiteral("JOSE"), QStringLiteral("RIZAL"));
        Patient(QStringLiteral("H3"), QStringLiteral("CRUZ"), QStringLiteral("MARIA"), QStringLiteral("LIM"));
        Patient(QStringLiteral("H4"), QStringLiteral("DIAZ"), QStringLiteral("PEDRO"), QStringLiteral("SY"));
        // The default arguments leave this visit open and without a company account; with its
        // cash-basis remark below it becomes the red row.
        Visit(QStringLiteral("V1B"), QStringLiteral("H1"), Now().addSecs(-3600));
        // Admitted yesterday, discharged an hour ago and billed ten minutes ago. It is still
        // listed with the out-patients, and the bill makes it the blue row.
        Visit(
            QStringLiteral("V2B"), QStringLiteral("H2"), Now().addDays(-1), Now().addSecs(-3600), Now().addSecs(-600));
        Visit(QStringLiteral("V3B"), QStringLiteral("H3"), Now().addSecs(-7200), {}, {}, QStringLiteral("C002"));
        // H4 has an admission and no out-patient visit, so it appears in the in-patient view
        // alone.
        Admission(QStringLiteral("A1"), QStringLiteral("H4"), Now().addDays(-2), QStringLiteral("301"));
        db.Exec(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate) VALUES ('301', 'B', 1500)"));
        db.Exec(
            QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('C002', 'ACME HMO')"));
        CashBasis(QStringLiteral("V1B"), QStringLiteral("NO DEPOSIT;"));
        // V2B has a remark as well as a bill, which lets the paint test show that billed blue goes
        // before cash-basis red.
        CashBasis(QStringLiteral("V2B"), QStringLiteral("OLD BALANCE;"));
        // Cleared and with a pending request, V3B covers the green bold text, the "+" marker and
        // the marker's background in one row.
        Cleared(QStringLiteral("V3B"));
        PendingRequest(QStringLiteral("V3B"), QStringLiteral("R1"));
    }

    void TearDown() override
    {
        // The registry outlives a test. Removing the factory here, even where none was registered,
        // keeps a chart from opening in a later test that expects none.
        ui::UnregisterWindow(QStringLiteral("frmFinal"));
        PatientListFixture::TearDown();
    }

    static ui::FlexGrid& Grid(frmSearch& form) { return *Find<ui::FlexGrid>(form, "mshflexList"); }

    static void ClickRow(frmSearch& form, int row)
    {
        QTest::mouseClick(Grid(form).viewport(), Qt::LeftButton, {}, CellCentre(Grid(form), row));
    }

    // A double-click reaches the grid as a click and then the double-click.
    static void DoubleClickRow(frmSearch& form, int row)
    {
        // The click runs first, so the row is already the chosen one when the double-click opens
        // the chart.
        ClickRow(form, row);
        QTest::mouseDClick(Grid(form).viewport(), Qt::LeftButton, {}, CellCentre(Grid(form), row));
    }
};

TEST_F(frmSearchTest, OpensOnTheOutPatientsWithTheFirstRowCurrent)
{
    frmSearch form;
    ui::FlexGrid& grid = Grid(form);
    EXPECT_TRUE(Find<QRadioButton>(form, "optPatientType_1")->isChecked());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Patient List"));
    // The heading and three out-patient visits, the discharged V2B among them.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 13);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Hospital #"));
    EXPECT_EQ((QStringList{grid.TextMatrix(1, 2), grid.TextMatrix(2, 2), grid.TextMatrix(3, 2)}),
              (QStringList{"V2B", "V3B", "V1B"}));
    // Opening alone puts the first row's numbers and kind into the global patient, with no click.
    EXPECT_EQ(foundation::Patient().HospNum(), QStringLiteral("H2"));
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V2B"));
    EXPECT_EQ(foundation::Patient().Kind(), QStringLiteral("O"));
    EXPECT_EQ(ListState().CurrentPatientRow, 1);
    EXPECT_EQ(Find<QLabel>(form, "lblRecNum")->text(), QStringLiteral("1  out of  3"));
    // Having a current row is not enough for the links; they come on when a row is clicked.
    EXPECT_FALSE(Find<QLabel>(form, "lblProcedures_0")->isEnabled());
    // Column 0 is for the pending marker and is almost closed here; with both settings of the next
    // test on it is 250.
    EXPECT_EQ(grid.ColWidth(0), 1);
    EXPECT_EQ(grid.ColWidth(10), 0);
}

TEST_F(frmSearchTest, PaintsTheRowsByState)
{
    // Stored before the window is built, since the first load already paints by these settings.
    Setting(QStringLiteral("ERShowWithClearance"), QStringLiteral("1"));
    Setting(QStringLiteral("ERPendingLegend"), QStringLiteral("1"));
    frmSearch form;
    ui::FlexGrid& grid = Grid(form);
    // Billed: blue, and the cash-basis flag reads "0".
    EXPECT_EQ(grid.CellForeColor(1, 3), QColor(0, 0, 255));
    EXPECT_EQ(grid.TextMatrix(1, 7), QStringLiteral("0"));
    // Cleared: green and bold, with the pending marker.
    EXPECT_EQ(grid.CellForeColor(2, 3), QColor(0, 128, 0));
    EXPECT_TRUE(grid.CellFontBold(2, 3));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("+"));
    EXPECT_EQ(grid.CellBackColor(2, 3), QColor(197, 226, 254));
    // Cash basis: red, and its remark shows when the row is entered.
    EXPECT_EQ(grid.CellForeColor(3, 3), QColor(255, 0, 0));
    EXPECT_EQ(grid.TextMatrix(3, 0), QString());
    EXPECT_EQ(grid.ColWidth(0), 250);
    // The current row is V2B, which has a remark of its own, yet none shows for a billed visit.
    EXPECT_FALSE(Find<QLabel>(form, "lblLegend_1")->isVisibleTo(&form));
    grid.SetRow(3);
    EXPECT_TRUE(Find<QLabel>(form, "lblLegend_1")->isVisibleTo(&form));
    // The stored remark is "NO DEPOSIT;" and the label drops the closing semicolon.
    EXPECT_EQ(Find<QLabel>(form, "lblLegend_1")->text(), QStringLiteral("NO DEPOSIT"));
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V1B"));
    EXPECT_EQ(Find<QLabel>(form, "lblRecNum")->text(), QStringLiteral("3  out of  3"));
    EXPECT_TRUE(Find<QLabel>(form, "Label1_3")->isVisibleTo(&form));
    EXPECT_FALSE(Find<QLabel>(form, "Label1_5")->isVisibleTo(&form));
}

TEST_F(frmSearchTest, WithCashDisabledNoRowIsRedAndNoRemarkShows)
{
    // Set before the window is built, because the rows get their colours during the first load.
    foundation::G().NursingDisableCash = true;
    frmSearch form;
    Grid(form).SetRow(3);
    // An invalid QColor means that the cell was given no colour of its own. V1B, red in the test
    // above, is now drawn like plain text.
    EXPECT_FALSE(Grid(form).CellForeColor(3, 3).isValid());
    EXPECT_FALSE(Find<QLabel>(form, "lblLegend_1")->isVisibleTo(&form));
    EXPECT_FALSE(Find<QLabel>(form, "Label1_1")->isVisibleTo(&form));
}

TEST_F(frmSearchTest, ClickOnAnOutPatientMakesItTheCurrentPatient)
{
    frmSearch form;
    form.show();
    // The spies are attached after the window is open, so signals sent while it was loading are
    // not in the counts.
    QSignalSpy result(&form, &frmSearch::ResultEntryAvailable);
    QSignalSpy menus(&form, &frmSearch::PatientMenusEnabled);
    ClickRow(form, 3);
    // A reference into the global patient and not a copy: after the second click below, the same
    // name reads the details of the other visit.
    const auto& current = foundation::Patient().Details();
    EXPECT_EQ(foundation::Patient().HospNum(), QStringLiteral("H1"));
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V1B"));
    EXPECT_EQ(foundation::Patient().Kind(), QStringLiteral("O"));
    EXPECT_EQ(ListState().CurrentPatientListRow, 3);
    // The name is built as last, comma, first, space, middle, so an empty middle name leaves the
    // space at the end.
    EXPECT_EQ(current.Name, QStringLiteral("SANTOS, ANA ")); // no middle name
    // An out-patient has no room; the list gives it "OPD" and class "A", with the rate left empty.
    EXPECT_EQ(current.RoomID, QStringLiteral("OPD"));
    EXPECT_EQ(current.RoomClass, QStringLiteral("A"));
    EXPECT_EQ(current.RoomRate, QString());
    EXPECT_EQ(current.DischargeDate, QString());
    EXPECT_FALSE(current.AdmissionDate.isEmpty());
    // V1B was stored without a company account, so the account is the hospital number, billed as
    // "PERSONAL". V3B below shows the other case, with the company's name looked up from C002.
    EXPECT_EQ(current.AccountNumber, QStringLiteral("H1"));
    EXPECT_EQ(current.AccountCompany, QStringLiteral("PERSONAL"));
    EXPECT_TRUE(Find<QLabel>(form, "lblProcedures_0")->isEnabled());
    ASSERT_EQ(result.count(), 1);
    EXPECT_TRUE(result.at(0).at(0).toBool());
    ASSERT_EQ(menus.count(), 1);
    EXPECT_TRUE(menus.at(0).at(0).toBool());

    ClickRow(form, 2);
    EXPECT_EQ(current.AccountNumber, QStringLiteral("C002"));
    EXPECT_EQ(current.AccountCompany, QStringLiteral("ACME HMO"));
    EXPECT_TRUE(box.Texts().isEmpty());
}

// By the keys: a row the arrows reach is chosen as a click chooses it (the patient loaded, Result
// Entry and the patient's menus on); the space bar chooses the row it stands on.
TEST_F(frmSearchTest, TheArrowsChooseTheRowTheyReachAsTheClickDoes)
{
    frmSearch form;
    form.show();
    QSignalSpy result(&form, &frmSearch::ResultEntryAvailable);
    QSignalSpy menus(&form, &frmSearch::PatientMenusEnabled);
    ui::FlexGrid& grid = Grid(form);
    grid.setFocus();
    grid.SetRow(1);
    // From row 1 two presses reach row 3. One signal for each press gives the count of 2 checked
    // below.
    while (grid.Row() < 3)
        QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V1B"));
    EXPECT_EQ(foundation::Patient().Kind(), QStringLiteral("O"));
    EXPECT_FALSE(foundation::Patient().Details().AdmissionDate.isEmpty());
    ASSERT_EQ(result.count(), 2); // rows 2 and 3, each as a click
    EXPECT_TRUE(result.last().at(0).toBool());
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_TRUE(menus.last().at(0).toBool());
    // The space bar moves nowhere, so the third signal comes from choosing row 3 again.
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(result.count(), 3);
}

TEST_F(frmSearchTest, InPatientsReloadTheListAndLoadTheAdmission)
{
    frmSearch form;
    form.show();
    QSignalSpy result(&form, &frmSearch::ResultEntryAvailable);
    QSignalSpy visitMenus(&form, &frmSearch::VisitMenusEnabled);
    QSignalSpy tagOR(&form, &frmSearch::TagForORVisible);
    // No patient has H9. It is typed before the switch so that the reload finds nothing, which
    // shows that the boxes are emptied after the reload and not before it.
    Find<QLineEdit>(form, "txtSearch_1")->setText(QStringLiteral("H9"));
    Find<QRadioButton>(form, "optPatientType_0")->click();
    // The reload uses the boxes as they were; then entering the last-name box empties the others.
    EXPECT_EQ(Grid(form).TextMatrix(1, 1), QString());
    EXPECT_EQ(Find<QLineEdit>(form, "txtSearch_1")->text(), QString());
    EXPECT_EQ(foundation::Patient().Kind(), QStringLiteral("I"));
    // Switching to in-patients sends this signal once, with false, to turn the entry off.
    ASSERT_EQ(result.count(), 1);
    EXPECT_FALSE(result.at(0).at(0).toBool());
    EXPECT_FALSE(visitMenus.last().at(0).toBool());
    EXPECT_FALSE(tagOR.last().at(0).toBool());

    // The boxes are empty by now, so this search lists the admission that the reload missed.
    form.cmdSearch_Click();
    ASSERT_EQ(Grid(form).TextMatrix(1, 2), QStringLiteral("A1"));
    EXPECT_EQ(Grid(form).ColWidth(9), 960);
    ClickRow(form, 1);
    EXPECT_EQ(foundation::Patient().Kind(), QStringLiteral("I"));
    EXPECT_EQ(foundation::Patient().Details().RoomID, QStringLiteral("301"));
    // Class and rate come from the record of room 301, where an out-patient gets fixed values.
    EXPECT_EQ(foundation::Patient().Details().RoomClass, QStringLiteral("B"));
    EXPECT_EQ(foundation::Patient().Details().RoomRate, QStringLiteral("1500"));
    // Still the one signal from the switch; the click on the admission added none.
    EXPECT_EQ(result.count(), 1); // no "Result Entry" for an in-patient
}

TEST_F(frmSearchTest, OutPatientTypeShowsTagForORByTheNursingFlag)
{
    foundation::G().NursingTagForOR = true;
    frmSearch form;
    // The window opens on out-patients, so it has to leave that type first for the click below to
    // be a change. The spies come after this, and count the way back alone.
    Find<QRadioButton>(form, "optPatientType_0")->click();
    QSignalSpy tagOR(&form, &frmSearch::TagForORVisible);
    QSignalSpy visitMenus(&form, &frmSearch::VisitMenusEnabled);
    Find<QRadioButton>(form, "optPatientType_1")->click();
    ASSERT_EQ(tagOR.count(), 1);
    EXPECT_TRUE(tagOR.at(0).at(0).toBool());
    EXPECT_TRUE(visitMenus.last().at(0).toBool());
}

TEST_F(frmSearchTest, AnEmptyListKeepsOneEmptyRowAndOpensNothing)
{
    // A chart is registered here on purpose: if none opens, the empty row prevented it and not a
    // lack of chart.
    ui::RegisterWindow(QStringLiteral("frmFinal"), NewChart);
    frmSearch form;
    form.show();
    auto* last = Find<QLineEdit>(form, "txtSearch_0");
    last->setText(QStringLiteral("NOBODY"));
    QTest::keyClick(last, Qt::Key_Return);
    ui::FlexGrid& grid = Grid(form);
    EXPECT_EQ(grid.Rows(), 2);
    // A search that finds nothing leaves the grid enabled. A load that fails disables it, as a
    // later test shows.
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_FALSE(Find<QLabel>(form, "lblRecNum")->isVisibleTo(&form));
    EXPECT_FALSE(Find<QLabel>(form, "lblProcedures_0")->isEnabled());
    QSignalSpy menus(&form, &frmSearch::PatientMenusEnabled);
    DoubleClickRow(form, 1);
    // V2B was current when the window opened; its numbers must not remain once the list is empty.
    EXPECT_TRUE(foundation::Patient().HospNum().isEmpty());
    EXPECT_TRUE(foundation::Patient().IdNum().isEmpty());
    EXPECT_TRUE(foundation::Patient().Kind().isEmpty());
    EXPECT_EQ(menus.count(), 0);
    EXPECT_TRUE(ListState().ChartWindow.isNull());
    EXPECT_TRUE(box.Texts().isEmpty());
}

TEST_F(frmSearchTest, AVisitGoneSinceTheLoadSaysNoRecordsFound)
{
    frmSearch form;
    form.show();
    // Removed after the load, so the grid still shows V3B in row 2 while the database no longer
    // has it.
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatient WHERE IDNum = 'V3B'"));
    ClickRow(form, 2);
    EXPECT_EQ(box.Texts(), QStringList{"No records found."});
    EXPECT_EQ(box.All().at(0).title, QStringLiteral("Notification"));
    // The visit number comes from the row, so it is set although the read failed. The kind, "O"
    // since the window opened, is empty again.
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V3B"));
    EXPECT_TRUE(foundation::Patient().Kind().isEmpty());
}

TEST_F(frmSearchTest, DoubleClickHandsTheRowToTheChart)
{
    ui::RegisterWindow(QStringLiteral("frmFinal"), NewChart);
    frmSearch form;
    form.show();
    DoubleClickRow(form, 2);
    // A guarded pointer: it becomes null when the chart is deleted, which is how the end of the
    // first chart is seen below.
    QPointer<QWidget> chart = ListState().ChartWindow;
    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(Find<QLineEdit>(*chart, "txtPno")->text(), QStringLiteral("H3"));
    EXPECT_EQ(Find<QLineEdit>(*chart, "txtID")->text(), QStringLiteral("V3B"));
    EXPECT_EQ(Find<QTabWidget>(*chart, "tabSSTab1")->currentIndex(), 0);
    // A new patient marks the results held for the earlier one as stale.
    EXPECT_TRUE(foundation::Patient().Details().LabResultsStale);
    EXPECT_TRUE(foundation::Patient().Details().VitalSignsStale);

    // A link on the same visit only turns the open chart to its tab.
    QTest::mouseClick(Find<QLabel>(form, "lblProcedures_2"), Qt::LeftButton);
    EXPECT_EQ(ListState().ChartWindow.data(), chart.data());
    EXPECT_EQ(Find<QTabWidget>(*chart, "tabSSTab1")->currentIndex(), 6);

    // Another patient: the open chart closes and a new one shows that patient.
    DoubleClickRow(form, 3);
    // The close has only queued the deletion, and no event loop runs here, so the queued event is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chart.isNull());
    ASSERT_FALSE(ListState().ChartWindow.isNull());
    EXPECT_EQ(Find<QLineEdit>(*ListState().ChartWindow, "txtID")->text(), QStringLiteral("V1B"));
    // This test never closes the second chart, so it deletes it, and it does not stay behind for
    // the next test.
    delete ListState().ChartWindow.data();
}

TEST_F(frmSearchTest, WithoutAChartWindowTheHandOverStopsAfterTheGlobals)
{
    frmSearch form;
    form.show();
    ui::FlexGrid& grid = Grid(form);
    grid.setFocus();
    grid.SetRow(3);
    // No chart is registered in this test. Enter still fills the globals and marks the results
    // stale before it finds that there is no window to open.
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V1B"));
    EXPECT_EQ(foundation::Patient().Details().Name, QStringLiteral("SANTOS, ANA "));
    EXPECT_TRUE(foundation::Patient().Details().XrayResultsStale);
    EXPECT_TRUE(ListState().ChartWindow.isNull());
    // Enter, a double-click and each link say why no chart opens.
    const QStringList notAvailable{"Not available in this version"};
    EXPECT_EQ(box.Texts(), notAvailable);
    // A click and a double-click reach the grid, yet only one more box may appear.
    DoubleClickRow(form, 2);
    EXPECT_EQ(box.Texts().mid(1), notAvailable);
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(Find<QLabel>(form, QStringLiteral("lblProcedures_%1").arg(i)), Qt::LeftButton);
        // Two boxes came before the loop, and each link adds one. For i = 1, mid(3) skips those
        // two and the first link's, leaving the one box of this click.
        EXPECT_EQ(box.Texts().mid(2 + i), notAvailable) << i;
    }
    EXPECT_TRUE(ListState().ChartWindow.isNull());
}

TEST_F(frmSearchTest, AnEmptyRowSaysNothingOfTheChart)
{
    frmSearch form;
    form.show();
    Find<QLineEdit>(form, "txtSearch_0")->setText(QStringLiteral("NOBODY"));
    form.cmdSearch_Click();
    // With no chart registered, trying to open one would show the "Not available" box, so silence
    // proves that the empty row stopped it earlier.
    DoubleClickRow(form, 1);
    EXPECT_TRUE(box.Texts().isEmpty());
}

TEST_F(frmSearchTest, EnterOpensTheChartEvenAfterNoRecordsFound)
{
    ui::RegisterWindow(QStringLiteral("frmFinal"), NewChart);
    frmSearch form;
    form.show();
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatient WHERE IDNum = 'V1B'"));
    ui::FlexGrid& grid = Grid(form);
    // Entering the row and pressing Enter together may show the message once, not once each.
    grid.SetRow(3);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{"No records found."});
    ASSERT_FALSE(ListState().ChartWindow.isNull());
    // The chart takes the visit from the row, so it opens on V1B even though the record is gone.
    EXPECT_EQ(Find<QLineEdit>(*ListState().ChartWindow, "txtID")->text(), QStringLiteral("V1B"));
    delete ListState().ChartWindow.data();
}

TEST_F(frmSearchTest, RightClickChoosesTheRowUnderThePointerAndPopsUpTheInquiryMenu)
{
    // This row marks V1B as tagged for operation, so its menu entry must offer to untag it; V3B
    // has none and gets the other caption.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERForOR (IDNum) VALUES ('V1B')"));
    // Declared before the window that has it as parent, so that window is destroyed first and the
    // parent does not try to delete an object on the stack.
    FakeMainWindow main;
    QMenu& inquiry = *main.inquiry;
    QAction* tagOR = main.Named("mnuTagOR");
    tagOR->setVisible(true);
    // Differs from both captions the list can set, so a change, or the lack of one, can be seen.
    tagOR->setText(QStringLiteral("Tag for OR"));
    frmSearch form(&main);
    form.show();
    ui::FlexGrid& grid = Grid(form);

    // A press without a release: the menu is already up when this call returns, and the call does
    // not wait for it to close.
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, CellCentre(grid, 3));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V1B"));
    EXPECT_EQ(foundation::Patient().Details().Name, QStringLiteral("SANTOS, ANA "));
    EXPECT_TRUE(inquiry.isVisible());
    EXPECT_EQ(tagOR->text(), QStringLiteral("Untag as for Operation"));
    inquiry.hide();

    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, CellCentre(grid, 2));
    EXPECT_EQ(tagOR->text(), QStringLiteral("Tag for Operation"));
    inquiry.hide();

    // A hidden entry keeps its caption; an empty list pops up nothing.
    tagOR->setVisible(false);
    tagOR->setText(QStringLiteral("Tag for OR"));
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, CellCentre(grid, 3));
    EXPECT_EQ(tagOR->text(), QStringLiteral("Tag for OR"));
    // Must be closed here, or the last check would see the menu of this press and not the effect
    // of the empty list.
    inquiry.hide();
    Find<QLineEdit>(form, "txtSearch_2")->setText(QStringLiteral("NONE"));
    form.cmdSearch_Click();
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, CellCentre(grid, 1));
    EXPECT_FALSE(inquiry.isVisible());
}

TEST_F(frmSearchTest, SearchBoxesTypeOneCriterionAsPlainUpperCaseText)
{
    frmSearch form;
    form.show();
    auto* last = Find<QLineEdit>(form, "txtSearch_0");
    auto* hosp = Find<QLineEdit>(form, "txtSearch_1");
    // The last-name box drops quotes and digits, while the hospital-number box drops the quote but
    // keeps the digit: "h'1" becomes "H1".
    QTest::keyClicks(last, QStringLiteral("cr'u2z"));
    EXPECT_EQ(last->text(), QStringLiteral("CRUZ"));
    QTest::keyClicks(hosp, QStringLiteral("h'1"));
    EXPECT_EQ(hosp->text(), QStringLiteral("H1"));

    // Typing alone does not enter a box: both criteria go to the search, and nobody has both.
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(Grid(form).Rows(), 2);
    EXPECT_TRUE(Grid(form).TextMatrix(1, 2).isEmpty());

    // Entering the hospital-number box empties the last-name box and keeps its own text, so the
    // next search has H1 as its one criterion.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(hosp, &focusIn);
    EXPECT_TRUE(last->text().isEmpty());
    EXPECT_EQ(hosp->text(), QStringLiteral("H1"));
    QTest::keyClick(hosp, Qt::Key_Return);
    EXPECT_EQ(Grid(form).TextMatrix(1, 2), QStringLiteral("V1B"));

    // Text with quotes and 200 characters is only data.
    hosp->setText(QStringLiteral("' OR 1=1 --") + QString(189, u'X'));
    QTest::keyClick(hosp, Qt::Key_Return);
    EXPECT_TRUE(Grid(form).TextMatrix(1, 1).isEmpty());
    EXPECT_TRUE(box.Texts().isEmpty());
}

TEST_F(frmSearchTest, AdmissionDateRangeStaysUntilCancelled)
{
    Setting(QStringLiteral("EREnablePxSearchbyAdmDate"), QStringLiteral("1"));
    // The date boxes start from the server's time kept in the globals, so it is set to the
    // fixture's clock before the window is built.
    foundation::G().ServerDateTime = Now();
    frmSearch form;
    form.show();
    auto* withDates = Find<QPushButton>(form, "cmdDates");
    ASSERT_TRUE(withDates->isVisible());
    withDates->click();
    auto* start = Find<QDateEdit>(form, "dtpStartDate");
    EXPECT_EQ(start->date(), Now().date());
    EXPECT_TRUE(Find<QWidget>(form, "frmDateEntry")->isVisible());
    Find<QPushButton>(form, "cmdOKClose_0")->click();
    EXPECT_TRUE(form.SearchByAdmissionDate());
    EXPECT_FALSE(Find<QWidget>(form, "frmDateEntry")->isVisible());
    EXPECT_EQ(Grid(form).Rows(), 3); // V2B came yesterday

    // An ordinary search from a box keeps the date range, so V2B stays out.
    QTest::keyClick(Find<QLineEdit>(form, "txtSearch_0"), Qt::Key_Return);
    EXPECT_EQ(Grid(form).Rows(), 3);

    withDates->click();
    // Cancel switches the range off but leaves the list as it was; V2B comes back only with the
    // next search.
    Find<QPushButton>(form, "cmdOKClose_1")->click();
    EXPECT_FALSE(form.SearchByAdmissionDate());
    EXPECT_EQ(Grid(form).Rows(), 3); // not reloaded
    form.cmdSearch_Click();
    EXPECT_EQ(Grid(form).Rows(), 4);
}

TEST_F(frmSearchTest, ClosingTurnsThePatientEntriesOff)
{
    frmSearch form;
    form.show();
    // Attached after the window is shown, so the one signal expected of each kind is the one sent
    // by closing.
    QSignalSpy result(&form, &frmSearch::ResultEntryAvailable);
    QSignalSpy menus(&form, &frmSearch::PatientMenusEnabled);
    form.close();
    ASSERT_EQ(result.count(), 1);
    EXPECT_FALSE(result.at(0).at(0).toBool());
    ASSERT_EQ(menus.count(), 1);
    EXPECT_FALSE(menus.at(0).at(0).toBool());
}

TEST_F(frmSearchTest, AFailedLoadLeavesAnEmptyDisabledListWithoutAMessage)
{
    frmSearch form;
    // Cut after the window has opened, so the first load succeeded and it is the new search that
    // fails.
    db.Disconnect();
    form.cmdSearch_Click();
    // The heading and one blank row remain, the same shape as an empty result; the disabled grid
    // is what tells the two apart.
    EXPECT_EQ(Grid(form).Rows(), 2);
    EXPECT_FALSE(Grid(form).isEnabled());
    EXPECT_TRUE(Find<QLabel>(form, "lblRecNum")->text().isEmpty());
    EXPECT_TRUE(box.Texts().isEmpty());
}

TEST(frmSearchDemoTest, TheDemoHospitalListsItsERPatientsInTheirColours)
{
    // The database comes first because the parameters and the window read from it. The window is
    // declared last, so it is destroyed before the database and the message box.
    TestDb db(TestDb::Content::Demo);
    ScriptedMsgBox box;
    registration::ResetListState();
    foundation::Parameters().LoadParameters();
    frmSearch form;
    ui::FlexGrid& grid = *Find<ui::FlexGrid>(form, "mshflexList");
    // Keyed by visit number, so the test does not depend on the order in which the demo visits are
    // listed.
    QMap<QString, int> rowOf;
    for (int r = 1; r < grid.Rows(); ++r)
        rowOf.insert(grid.TextMatrix(r, 2), r);
    for (const char* open : {"240101B", "240102B", "240103B", "240104B"})
        EXPECT_TRUE(rowOf.contains(QLatin1String(open))) << open;
    EXPECT_FALSE(rowOf.contains(QStringLiteral("240106B"))); // discharged a month ago
    // value() gives 0 for a visit that is not listed, so a missing one is compared against the
    // heading row and does not add a key to the map.
    EXPECT_EQ(grid.CellForeColor(rowOf.value("240101B"), 3), QColor(255, 0, 0));
    EXPECT_EQ(grid.CellForeColor(rowOf.value("240102B"), 3), QColor(0, 0, 255));
    EXPECT_EQ(grid.CellForeColor(rowOf.value("240103B"), 3), QColor(0, 128, 0));
    EXPECT_EQ(grid.TextMatrix(rowOf.value("240104B"), 0), QStringLiteral("+"));

    Find<QRadioButton>(form, "optPatientType_0")->click();
    // Inserting replaces equal keys only, so without this the visits of the out-patient view would
    // remain with row numbers that no longer apply.
    rowOf.clear();
    for (int r = 1; r < grid.Rows(); ++r)
        rowOf.insert(grid.TextMatrix(r, 2), r);
    EXPECT_TRUE(rowOf.contains(QStringLiteral("2400201")));
    EXPECT_EQ(grid.CellForeColor(rowOf.value("2400201"), 3), QColor(255, 0, 0));
    EXPECT_EQ(grid.CellForeColor(rowOf.value("2400202"), 3), QColor(0, 0, 255));
    EXPECT_EQ(grid.CellForeColor(rowOf.value("2400203"), 3), QColor(0, 128, 0));
    EXPECT_TRUE(box.Texts().isEmpty());
}

// Every cell and heading of the list shows whole at the widths the columns have, bold cells
// (patients with clearance) included, in both views.
TEST(frmSearchDemoTest, EveryTextShowsWholeInItsColumn)
{
    TestDb db(TestDb::Content::Demo);
    // These settings must be stored before LoadParameters runs.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                           "('ERShowWithClearance', '1', '1'), ('ShowERNoDays', '1', '1'), "
                           "('ShowRegisteredBy', '1', '1')"));
    ScriptedMsgBox box;
    registration::ResetListState();
    foundation::Parameters().LoadParameters();
    frmSearch form;
    form.show();
    ui::FlexGrid& grid = *Find<ui::FlexGrid>(form, "mshflexList");
    const int padding = foundation::GridCellPadding(grid);
    for (const char* view : {"optPatientType_1", "optPatientType_0"}) {
        Find<QRadioButton>(form, view)->click();
        // At least two visits in each view, so that the check below does not pass on an almost
        // empty list.
        ASSERT_GT(grid.Rows(), 2) << view;
        bool someBold = false;
        // Column 0 holds only the pending mark, in its own size.
        for (int c = 1; c < grid.Cols(); ++c) {
            // A width of 0 or 1 is how the list hides a column, so no text has to fit there.
            if (grid.columnWidth(c) <= 1)
                continue;
            for (int r = 0; r < grid.Rows(); ++r) {
                QFont font = grid.font();
                // Bold text is wider, so each cell is measured in the weight it is drawn in.
                font.setBold(grid.CellFontBold(r, c));
                someBold = someBold || font.bold();
                const QString text = grid.TextMatrix(r, c);
                EXPECT_LE(QFontMetrics(font).horizontalAdvance(text) + padding, grid.columnWidth(c))
                    << view << " row " << r << " column " << c << ": " << text.toStdString();
            }
        }
        // Without a bold cell the wider case would never have been measured, and the test would
        // pass all the same.
        EXPECT_TRUE(someBold) << view;
    }
}

// The list's "registered by" names each visit's registering user as every page names a user, from
// the stored visit and the employee file: a user the file names without a first name reads
// "LAST, MIDDLE", never blank.
TEST(frmSearchDemoTest, RegisteredByNamesEachVisitsUserByTheEmployeeFile)
{
    TestDb db(TestDb::Content::Demo);
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('ShowRegisteredBy', '1', '1')"));
    // Takes the first name from the lowest user ID among the open ER visits, so at least one visit
    // in the list has a user with a partial name.
    db.Exec(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET FirstName = NULL WHERE EmployeeID = "
                           "(SELECT MIN(UserID) FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NULL AND VisitType = 'E')"));
    ScriptedMsgBox box;
    registration::ResetListState();
    foundation::Parameters().LoadParameters();
    frmSearch form;
    form.show();
    ui::FlexGrid& grid = *Find<ui::FlexGrid>(form, "mshflexList");
    Find<QRadioButton>(form, "optPatientType_1")->click();
    ASSERT_GT(grid.Rows(), 2);
    int partial = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString visit = grid.TextMatrix(r, 2);
        // The left join returns a row even when the user is not in the employee file; EmployeeID
        // is then null and the bare user ID is the expected text.
        const db::Recordset stored = db.Own().open(
            QStringLiteral("SELECT o.UserID, u.EmployeeID, u.LastName, u.FirstName, u.MiddleName FROM PATIENT_DATA..tbOutPatient o "
                           "LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = o.UserID WHERE o.IDNum = ?"),
            {visit});
        ASSERT_FALSE(stored.IsEmpty()) << visit.toStdString();
        QString expected = stored.Text(0);
        if (!stored.IsNull(QStringLiteral("EmployeeID"))) {
            // Blank parts are left out before joining, so no stray space appears: with no first
            // name and the middle name REYES, "SANTOS" gives "SANTOS, REYES".
            QStringList given;
            for (const char* part : {"FirstName", "MiddleName"})
                if (!stored.Text(QLatin1String(part)).trimmed().isEmpty())
                    given << stored.Text(QLatin1String(part)).trimmed();
            expected = stored.Text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") + given.join(u' ');
            // Counts the visits that really tested a missing first name; the check after the loop
            // fails if there were none.
            partial += stored.IsNull(QStringLiteral("FirstName")) ? 1 : 0;
        }
        EXPECT_EQ(grid.TextMatrix(r, 11).toStdString(), expected.toStdString()) << visit.toStdString();
    }
    EXPECT_GT(partial, 0) << "a visit of the list was registered by the user without a first name";
}

// Adds patient problems to the visits of frmSearchTest. Two tables share one name: the one in
// BUILD_FILE says which problem codes allow a separate claim, and the one in STATION ties a visit
// to a code.
class frmSearchSeparateClaimTest : public frmSearchTest
{
protected:
    void SetUp() override
    {
        frmSearchTest::SetUp();
        Setting(QStringLiteral("NURSEShowCovidPatients"), QStringLiteral("1"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbPatientProblem (PPCODE, DESCRIPTION, AllowSeparateClaim) "
                               "VALUES ('COVID', 'COVID-19', '1'), ('HPN', 'HYPERTENSION', '0')"));
        // The discharged visit (row 1) allows a separate claim; the open one of row 3 does not.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbPatientProblem (idnum, PPCODE) VALUES ('V2B', 'COVID'), "
                               "('V1B', 'HPN')"));
    }
};

TEST_F(frmSearchSeparateClaimTest, OneLookUpForTheWholeListPaintsItsVisits)
{
    frmSearch form;
    QStringList statements;
    // Set after the window has opened, so only the statements of the new search are recorded.
    db::SetStatementObserver(
        [&statements](const QString& sql, const db::Params&) { statements << sql; });
    form.cmdSearch_Click();
    // The observer holds a reference to the local list, so it must be removed before the test
    // ends.
    db::SetStatementObserver(nullptr);

    // One statement for three visits: the problems are read for the whole list and not row by row.
    EXPECT_EQ(statements.filter(QStringLiteral("tbpatientProblem"), Qt::CaseInsensitive).size(), 1);
    ui::FlexGrid& grid = Grid(form);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("V2B"));
    // V2B is billed, but the separate claim's colour takes the place of the blue.
    EXPECT_EQ(grid.CellForeColor(1, 3), QColor(64, 0, 0));
    EXPECT_NE(grid.CellForeColor(2, 3), QColor(64, 0, 0));
    EXPECT_EQ(grid.CellForeColor(3, 3), QColor(255, 0, 0)); // cash basis, no separate claim
    EXPECT_TRUE(box.Texts().isEmpty());
}

TEST_F(frmSearchSeparateClaimTest, AFailedLookUpShowsOneBoxAndKeepsTheList)
{
    // Dropped before the window is built, so the look-up of the first load fails.
    db.Exec(QStringLiteral("DROP TABLE BUILD_FILE..tbPatientProblem"));
    frmSearch form;
    // One box for the load as a whole, not one for each of the three visits.
    EXPECT_EQ(box.Texts().size(), 1);
    ui::FlexGrid& grid = Grid(form);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_NE(grid.CellForeColor(1, 3), QColor(64, 0, 0));
    // The look-up only adds a colour; the rows and the cash-basis red do not depend on it.
    EXPECT_EQ(grid.CellForeColor(3, 3), QColor(255, 0, 0));
}

TEST_F(frmSearchTest, DatesShowAsTheirStoredValuesFormatted)
{
    frmSearch form;
    const db::Recordset stored = db.Own().open(
        QStringLiteral("SELECT AdmDate, DcrDate, BillingDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = 'V2B'"));
    ui::FlexGrid& grid = Grid(form);
    ASSERT_EQ(grid.TextMatrix(1, 2), QStringLiteral("V2B"));
    for (int i = 0; i < 3; ++i) {
        // Columns 4 to 6 follow the order of the SELECT, so i = 1 compares column 5 with DcrDate.
        // The expected text is made from the stored value, not from the fixture's clock.
        EXPECT_EQ(grid.TextMatrix(1, 4 + i), text::FormatDateTime(text::ParseDateTime(stored.Value(i).toString())))
            << i;
        // Keeps two empty texts from passing as a match; V2B was stored with all three dates.
        EXPECT_FALSE(grid.TextMatrix(1, 4 + i).isEmpty()) << i;
    }
    EXPECT_TRUE(grid.TextMatrix(3, 5).isEmpty()); // still in: no discharge date
}
