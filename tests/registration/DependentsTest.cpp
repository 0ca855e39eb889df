/*
 * Exercises the list of dependents on the registration form: adding, refusing, clearing and
 * loading stored rows. The clock and the server time are pinned to one moment before a form is
 * built, because the form takes its default and latest birth date from today. Entries go through
 * the form's own boxes and button, so what the grid shows has passed the click handler, and
 * refusals are read from the scripted message box.
 */
#include "registration/Dependents.h"

#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/frmRegister.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Today is 10 May 2024 here, so 05/09/2024 is the latest birth date that Add accepts.
const QDateTime kNow(QDate(2024, 5, 10), QTime(9, 0, 0));

class DependentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::SetFixedClock(kNow);
        foundation::ResetGlobals();
        // Set after the reset so that the reset cannot undo it, and before a test builds its form.
        foundation::G().ServerDateTime = kNow;
        foundation::Parameters().LoadParameters();
    }

    // The globals outlive a single test, so they are reset here for the next one.
    void TearDown() override { foundation::ResetGlobals(); }

    // Enters one dependent the way a user would. Callers first show the form and enable the entry,
    // since a click on a disabled button does nothing.
    void Add(registration::frmRegister& form, const QString& name, const QDate& birth)
    {
        form.txtDependent->setText(name);
        form.dtpBirthDependent->setDate(birth);
        QTest::mouseClick(form.cmdAddDependents, Qt::LeftButton);
    }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(DependentsTest, AnEmptyListShowsTheHeaderAndOneEmptyRow)
{
    registration::frmRegister form;
    const ui::FlexGrid& grid = *form.mshflexDependents;
    // An empty list still has two rows, as does a list of one dependent; the name cell of row 1
    // tells them apart.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("NAME"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("BIRTH DATE"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
    EXPECT_EQ(form.dtpBirthDependent->date(), kNow.date());
    // The date box lets today be picked, although Add then refuses it.
    EXPECT_EQ(form.dtpBirthDependent->maximumDate(), kNow.date());
}

TEST_F(DependentsTest, FirstAddFillsRowOneThenRowsAreAppendedDuplicatesIncluded)
{
    registration::frmRegister form;
    form.show();
    form.EnableRegistrationEntry(true);
    Add(form, QStringLiteral("CRUZ, ANA"), QDate(2020, 1, 2));
    Add(form, QStringLiteral("CRUZ, ANA"), QDate(2020, 1, 2));
    const ui::FlexGrid& grid = *form.mshflexDependents;
    // Header plus two dependents: the first add reuses the blank row, the second appends one.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("CRUZ, ANA"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("01/02/2020"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("CRUZ, ANA"));
    // A successful add clears the name and puts the date back to today, ready for the next
    // dependent.
    EXPECT_TRUE(form.txtDependent->text().isEmpty());
    EXPECT_EQ(form.dtpBirthDependent->date(), kNow.date());
    EXPECT_EQ(registration::GridDependents(grid).size(), 2);
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(DependentsTest, AddRefusesNoNameAndABirthDateOfToday)
{
    registration::frmRegister form;
    form.show();
    form.EnableRegistrationEntry(true);
    // Blanks alone count as no name. The date is a valid one, so the name check is what refuses.
    Add(form, QStringLiteral("   "), QDate(2020, 1, 2));
    Add(form, QStringLiteral("CRUZ, ANA"), kNow.date());
    EXPECT_EQ(box.Texts(),
              (QStringList{"Please provide dependent's name.", "Please provide a valid birth date."}));
    EXPECT_EQ(form.mshflexDependents->TextMatrix(1, 1), QString());
    EXPECT_EQ(form.txtDependent->text(), QStringLiteral("CRUZ, ANA")); // kept for correction
    // Yesterday is accepted and lands in row 1, which shows that neither refusal used up a row.
    Add(form, QStringLiteral("CRUZ, ANA"), kNow.date().addDays(-1));
    EXPECT_EQ(form.mshflexDependents->TextMatrix(1, 2), QStringLiteral("05/09/2024"));
}

TEST_F(DependentsTest, DeleteAllEmptiesTheGrid)
{
    registration::frmRegister form;
    form.show();
    form.EnableRegistrationEntry(true);
    Add(form, QStringLiteral("CRUZ, ANA"), QDate(2020, 1, 2));
    QTest::mouseClick(form.cmdDeleteDep, Qt::LeftButton);
    EXPECT_EQ(form.mshflexDependents->Rows(), 2);
    // The blank row that remains is not counted as a dependent.
    EXPECT_TRUE(registration::GridDependents(*form.mshflexDependents).isEmpty());
}

TEST_F(DependentsTest, StoredDependentsAreLoadedForTheHospitalNumber)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterDependent (SeqNum, DependentName, BirthDate) "
                           "VALUES ('H1', 'REYES, JO', ?), ('H2', 'OTHER', ?)"),
            {QStringLiteral("2015-03-04 00:00:00"), QStringLiteral("2016-01-01 00:00:00")});
    registration::frmRegister form;
    // The blanks around H1 must not keep the stored row from being found.
    form.txtHospital[0]->setText(QStringLiteral(" H1 "));
    form.Load_Dependents();
    const ui::FlexGrid& grid = *form.mshflexDependents;
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("REYES, JO"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("03/04/2015"));
    form.txtHospital[0]->setText(QStringLiteral("H9"));
    // Loading replaces the earlier rows: H9 has no dependents, so the grid falls back to its blank
    // row and REYES, JO is gone.
    form.Load_Dependents();
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
}

// The comparison is strict: the day before passes, while the same day and the day after fail.
TEST(DependentBirthDate, MustBeBeforeToday)
{
    EXPECT_TRUE(registration::IsValidDependentBirthDate(QDate(2024, 5, 9), QDate(2024, 5, 10)));
    EXPECT_FALSE(registration::IsValidDependentBirthDate(QDate(2024, 5, 10), QDate(2024, 5, 10)));
    EXPECT_FALSE(registration::IsValidDependentBirthDate(QDate(2024, 5, 11), QDate(2024, 5, 10)));
}

} // namespace
