/*
 * Drives the dialog that picks a registered ER visit and checks what it hands back: the dialog
 * result and the global patient. SetUp stores two open visits and one long discharged, and plants
 * an old choice in the global patient before a dialog is built. The tests then find the child
 * widgets by object name, send them key and mouse events, and read the grid, the counter label and
 * the globals. The dialog loads its list while it is being constructed, so data, and the broken
 * connection of the last test, must be in place first.
 */
#include "registration/frmRegisteredERPatient.h"

#include "PatientListFixture.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using registration::frmRegisteredERPatient;

class frmRegisteredERPatientTest : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        Patient(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
        Patient(QStringLiteral("H2"), QStringLiteral("BAUTISTA"), QStringLiteral("JOSE"), QStringLiteral("RIZAL"));
        Visit(QStringLiteral("V1B"), QStringLiteral("H1"), Now().addSecs(-3600));
        Visit(QStringLiteral("V2B"), QStringLiteral("H2"), Now().addSecs(-7200));
        // Discharged two hours after it began, 40 days ago: it stays out of the current view and
        // is the one visit the tests expect under previous registrations.
        Visit(QStringLiteral("V0B"), QStringLiteral("H1"), Now().addDays(-40), Now().addDays(-40).addSecs(7200));
        // Whatever was chosen before is not carried into the picker.
        foundation::Patient().Choose(QStringLiteral("OLD"), QStringLiteral("OLDB"));
    }

    // Rows of this grid count the heading as row 0, so the first visit is row 1 and two visits
    // make Rows() 3.
    static ui::FlexGrid& Grid(frmRegisteredERPatient& form) { return *Find<ui::FlexGrid>(form, "mshflexList"); }
};

TEST_F(frmRegisteredERPatientTest, OpensOnTheCurrentRegistrationsWithBothGlobalsEmpty)
{
    frmRegisteredERPatient form;
    ui::FlexGrid& grid = Grid(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("List of Registered ER Patients"));
    EXPECT_TRUE(Find<QRadioButton>(form, "optView_0")->isChecked());
    EXPECT_FALSE(Find<QPushButton>(form, "Command1")->isEnabled());
    // An assertion, not an expectation, because the checks below read rows 1 and 2.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 7);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("V1B"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("BAUTISTA, JOSE RIZAL"));
    EXPECT_TRUE(grid.TextMatrix(1, 5).isEmpty()); // not discharged
    EXPECT_EQ(grid.ColWidth(4), 1750);
    // Opened with its boxes empty, it chooses nobody.
    EXPECT_FALSE(ui::RowChosen(grid));
    // The label counts visits without the heading, and its position stays 0 while no row is
    // chosen.
    EXPECT_EQ(Find<QLabel>(form, "lblRecNum")->text(), QStringLiteral("0  out of  2"));
    EXPECT_TRUE(foundation::Patient().HospNum().isEmpty());
    EXPECT_TRUE(foundation::Patient().IdNum().isEmpty());
    EXPECT_EQ(registration::ListState().CurrentPatientRow, 0);
}

TEST_F(frmRegisteredERPatientTest, DoubleClickHandsTheVisitBackAndCloses)
{
    frmRegisteredERPatient form;
    form.show();
    ui::FlexGrid& grid = Grid(form);
    // visualRect answers in viewport coordinates, so the mouse events below go to the viewport and
    // not to the grid itself.
    const QPoint row2 = grid.visualRect(grid.model()->index(2, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, row2);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(foundation::Patient().HospNum(), QStringLiteral("H2"));
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V2B"));
}

// Enter takes nobody until the nurse moves onto a visit; then it takes that one. Searched by a typed
// box, the first visit found is offered and Enter takes it. Esc chooses nothing.
TEST_F(frmRegisteredERPatientTest, EnterInTheListTakesTheVisitChosenAndEscapeChoosesNothing)
{
    {
        frmRegisteredERPatient form;
        form.show();
        ui::FlexGrid& grid = Grid(form);
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(foundation::Patient().IdNum().isEmpty());
        // The first Down goes from no choice to row 1, the visit V1B.
        QTest::keyClick(&grid, Qt::Key_Down);
        EXPECT_EQ(Find<QLabel>(form, "lblRecNum")->text(), QStringLiteral("1  out of  2"));
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V1B"));
    }
    {
        frmRegisteredERPatient form;
        form.show();
        QLineEdit* lastName = Find<QLineEdit>(form, "txtSearch_0");
        lastName->setFocus();
        QTest::keyClicks(lastName, QStringLiteral("BAU"));
        QTest::keyClick(lastName, Qt::Key_Return);
        // Checked before Enter is pressed, since Enter on a list with no chosen row takes nobody
        // and the next check would fail without saying why.
        ASSERT_TRUE(ui::RowChosen(Grid(form)));
        QTest::keyClick(&Grid(form), Qt::Key_Return);
        EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("V2B"));
    }
    frmRegisteredERPatient form;
    form.show();
    // The block above left V2B in the globals; they must be empty again once this dialog is
    // cancelled.
    QTest::keyClick(&Grid(form), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(foundation::Patient().HospNum().isEmpty());
    EXPECT_TRUE(foundation::Patient().IdNum().isEmpty());
}

TEST_F(frmRegisteredERPatientTest, SearchBoxesAndViewOptionsReload)
{
    frmRegisteredERPatient form;
    form.show();
    auto* last = Find<QLineEdit>(form, "txtSearch_0");
    auto* hosp = Find<QLineEdit>(form, "txtSearch_1");
    auto* search = Find<QPushButton>(form, "Command1");
    // The last-name box drops the quote and the digit and raises the rest, so "san'9" becomes
    // "SAN".
    QTest::keyClicks(last, QStringLiteral("san'9"));
    EXPECT_EQ(last->text(), QStringLiteral("SAN"));
    EXPECT_TRUE(search->isEnabled());
    search->click();
    // The heading plus one visit. V0B belongs to SANTOS too, but is discharged and so not in this
    // view.
    EXPECT_EQ(Grid(form).Rows(), 2);
    EXPECT_EQ(Grid(form).TextMatrix(1, 2), QStringLiteral("V1B"));
    // A search with a criterion offers its first hit, where opening with empty boxes left this at
    // 0.
    EXPECT_EQ(registration::ListState().CurrentPatientRow, 1);

    // Previous registrations at once, with the boxes as they are.
    Find<QRadioButton>(form, "optView_1")->click();
    EXPECT_EQ(Grid(form).TextMatrix(1, 2), QStringLiteral("V0B"));
    EXPECT_FALSE(Grid(form).TextMatrix(1, 5).isEmpty());

    // Entering another box empties the last-name box, which turns "&Search" off; Enter still searches.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(hosp, &focusIn);
    EXPECT_TRUE(last->text().isEmpty());
    EXPECT_FALSE(search->isEnabled());
    // Filling and then clearing the box takes it through a text change back to empty, which must
    // leave the button off.
    hosp->setText(QStringLiteral("H2"));
    hosp->clear();
    QTest::keyClick(hosp, Qt::Key_Return);
    EXPECT_FALSE(search->isEnabled());
    EXPECT_EQ(Grid(form).TextMatrix(1, 2), QStringLiteral("V0B"));

    // Nothing found: one empty, disabled row.
    hosp->setText(QStringLiteral("H'9\" OR 1=1"));
    QTest::keyClick(hosp, Qt::Key_Return);
    EXPECT_EQ(Grid(form).Rows(), 2);
    EXPECT_FALSE(Grid(form).isEnabled());
    EXPECT_TRUE(Grid(form).TextMatrix(1, 1).isEmpty());
    EXPECT_TRUE(box.Texts().isEmpty());
}

TEST_F(frmRegisteredERPatientTest, ADatabaseErrorShowsTheErrorBoxAndAnEmptyList)
{
    // Cut before the dialog is built, so the load in its constructor fails and the box is already
    // counted when the constructor returns.
    db.Disconnect();
    frmRegisteredERPatient form;
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().at(0).title, QStringLiteral("Notification"));
    EXPECT_FALSE(Grid(form).isEnabled());
    EXPECT_EQ(Grid(form).Rows(), 2);
}
