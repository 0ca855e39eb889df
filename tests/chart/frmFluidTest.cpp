/*
 * Drives the fluid intake and output form through its own boxes and buttons, then checks the
 * stored rows, the messages and the report it shows. Tests usually store rows first and open the
 * form afterwards, because the boxes are filled once the patient is set, and again when the date
 * changes. A save goes through a sign-in taken from a prepared list, so a row's nurse tells who
 * wrote it last. Printed reports reach the tests through a hook that is set and removed around
 * each test.
 */
#include "chart/clinical/frmFluid.h"

#include "NursingSheetFixture.h"
#include "chart/ChartWindows.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/ReportTestSupport.h"
#include "support/Awaited.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>

namespace {

using chart::FluidShift;
using chart::frmFluid;

// The opening day and the expected Transdate both have to match this date, so it must agree with
// the time the fixture gives the form.
const QDate kToday(2026, 3, 5);
// Compared character for character, including the space before the line break.
const QString kInvalidUser =
    QStringLiteral("Invalid user information. \r\nDo you really want to save this transaction?");

class FluidSheet : public NursingSheetFixture
{
protected:
    // The hook gathers each shown report in the fixture, where a test can inspect it after the
    // click.
    void SetUp() override
    {
        NursingSheetFixture::SetUp();
        shell::SetShowReportHook([this](const shell::ShownReport& shown) { reports.push_back(shown); });
    }

    void TearDown() override
    {
        // The hook keeps a pointer to this fixture. Left in place, it would write into a destroyed
        // vector when a later report is shown.
        shell::SetShowReportHook({});
        NursingSheetFixture::TearDown();
    }

    // Urine is made from oral, so 250 gives U250 and a mix-up of the two columns shows at once.
    // The default nurse N1002 differs from the N1001 that a normal save leaves, which tells
    // untouched rows from rewritten ones.
    void Stored(const QDate& day, int shift, const QString& oral, const QString& nurse = QStringLiteral("N1002"))
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseFluid (IDNum, DateEntered, Shift, Oral, Urine, NurseID) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(kVisit), day, QString::number(shift), oral, QStringLiteral("U") + oral, nurse});
    }

    // "shift:oral:urine:nurse" of the visit's rows of the day, by shift.
    QStringList Rows(const QDate& day)
    {
        db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT Shift, Oral, Urine, NurseID FROM STATION..tbNurseFluid WHERE IDNum = ? AND "
                           "DateEntered = ? ORDER BY Shift"),
            {QString::fromLatin1(kVisit), day});
        QStringList rows;
        // An empty result ends the loop at once and gives an empty list, which tests use to show
        // that nothing was stored.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rows << rs.Text(0) + u':' + rs.Text(1) + u':' + rs.Text(2) + u':' + rs.Text(3);
        return rows;
    }

    // The form is not shown here; tests that need focus or visibility call show themselves.
    std::unique_ptr<frmFluid> Open()
    {
        auto form = std::make_unique<frmFluid>();
        form->SetPatient({QString::fromLatin1(kHosp), QString::fromLatin1(kVisit), QStringLiteral("ACACIA, NINA")});
        return form;
    }

    // Intake boxes come first, then output: oral is at index 0 and urine at index 3, the only two
    // that Stored fills.
    static QStringList Column(const frmFluid& form, int i)
    {
        return {form.txtOral[i]->text(),
                form.txtParenteral[i]->text(),
                form.txtInputTotal[i]->text(),
                form.txtUrine[i]->text(),
                form.txtDrainage[i]->text(),
                form.txtOthers[i]->text(),
                form.txtOutputTotal[i]->text()};
    }

    std::vector<shell::ShownReport> reports;
};

TEST_F(FluidSheet, OpensOnTheServerDayWithItsStoredShifts)
{
    Stored(kToday, 1, QStringLiteral("250"));
    // Yesterday's row uses another shift than today's, so a value carried over from the wrong day
    // would appear in a column expected to be empty.
    Stored(kToday.addDays(-1), 0, QStringLiteral("400"));
    const auto form = Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Fluid Intake and Output Entry"));
    EXPECT_EQ(form->lblID->text(), QString::fromLatin1(kVisit));
    EXPECT_EQ(form->lblPatient->text(), QStringLiteral("ACACIA, NINA"));
    EXPECT_EQ(form->dtpDate->date(), kToday);
    EXPECT_EQ(Column(*form, 1), (QStringList{"250", "", "", "U250", "", "", ""}));
    // QStringList(7) holds seven null strings, which compare equal to the empty text of a box.
    for (int i : {0, 2, 3})
        EXPECT_EQ(Column(*form, i), QStringList(7)) << i;

    // Another day shows that day's values only; a day without rows shows empty boxes.
    form->dtpDate->setDate(kToday.addDays(-1));
    EXPECT_EQ(Column(*form, 0).front(), QStringLiteral("400"));
    EXPECT_EQ(Column(*form, 1), QStringList(7));
    form->dtpDate->setDate(kToday.addDays(-2));
    for (int i = 0; i < chart::kFluidShifts; ++i)
        EXPECT_EQ(Column(*form, i), QStringList(7)) << i;
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(FluidSheet, SavingAColumnReplacesOnlyThatShift)
{
    // Shifts 0 to 3 get 100, 200, 300 and 400, so each row can be told apart after the save.
    for (int shift = 0; shift < 4; ++shift)
        Stored(kToday, shift, QString::number(100 * (shift + 1)));
    const auto form = Open();
    // The apostrophe has to reach the table unchanged, which would fail if the text were pasted
    // unescaped into the SQL.
    form->txtOral[2]->setText(QStringLiteral("PT'S OWN 150"));
    form->txtUrine[2]->clear();
    form->txtOthers[2]->setText(QStringLiteral("emesis 50"));
    // Typed in shift 1 while shift 2 is saved: the row must still read 200.
    form->txtOral[1]->setText(QStringLiteral("not saved"));
    form->cmdSave[2]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Record updated."});
    EXPECT_EQ(Rows(kToday),
              (QStringList{"0:100:U100:N1002", "1:200:U200:N1002", "2:PT'S OWN 150::N1001", "3:400:U400:N1002"}));
    EXPECT_EQ(Value(QStringLiteral("SELECT Others || '/' || Transdate FROM STATION..tbNurseFluid WHERE Shift = '2'")),
              QStringLiteral("emesis 50/2026-03-05 14:05:09"));
    // The day is stored as a date, the same text whatever the workstation's date format.
    EXPECT_EQ(Value(QStringLiteral("SELECT DateEntered FROM STATION..tbNurseFluid WHERE Shift = '2'")),
              QStringLiteral("2026-03-05"));
}

TEST_F(FluidSheet, AnEmptyColumnIsSavedAsEmptyValues)
{
    Stored(kToday, 3, QStringLiteral("900"));
    const auto form = Open();
    // Only the two boxes filled from the stored row need clearing; the others are already empty.
    for (auto* boxes : {&form->txtOral, &form->txtUrine})
        (*boxes)[3]->clear();
    form->cmdSave[3]->click();
    // The row stays, with nothing between the colons for oral and urine, and now carries the nurse
    // who signed in.
    EXPECT_EQ(Rows(kToday), QStringList{"3:::N1001"});
}

TEST_F(FluidSheet, AFailedSignInAsksWhetherToTryAgain)
{
    const auto form = Open();
    form->txtOral[0]->setText(QStringLiteral("300"));

    // An empty entry is a failed sign-in. Yes after the first asks again, No after the second
    // gives up, hence two messages and two sign-ins.
    signIns = {QString(), QString()};
    box.Answer(ui::vbYes);
    box.Answer(ui::vbNo);
    form->cmdSave[0]->click();
    EXPECT_EQ(box.Texts(), (QStringList{kInvalidUser, kInvalidUser}));
    EXPECT_EQ(box.All().front().style, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(box.All().front().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(signInsShown, 2);
    EXPECT_TRUE(Rows(kToday).isEmpty());

    box.Clear();
    // The 300 typed earlier is still in the box, so one retry is enough to store it under N1002.
    signIns = {QString(), QStringLiteral("N1002")};
    box.Answer(ui::vbYes);
    form->cmdSave[0]->click();
    EXPECT_EQ(box.Texts(), (QStringList{kInvalidUser, "Record updated."}));
    EXPECT_EQ(Rows(kToday), QStringList{"0:300::N1002"});
}

TEST_F(FluidSheet, AFailedInsertKeepsTheStoredRowAndTheEntries)
{
    Stored(kToday, 1, QStringLiteral("250"));
    // Must follow Stored, which inserts into the same table and would be refused as well.
    FailOn(QStringLiteral("main"), QStringLiteral("INSERT"), QStringLiteral("tbNurseFluid"));
    const auto form = Open();
    form->txtOral[1]->setText(QStringLiteral("275"));
    form->cmdSave[1]->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().front().contains(QStringLiteral("write refused")));
    // A save replaces the shift's row, so finding the old one intact shows that a failed insert
    // leaves no half-done replacement.
    EXPECT_EQ(Rows(kToday), QStringList{"1:250:U250:N1002"});
    EXPECT_EQ(form->txtOral[1]->text(), QStringLiteral("275"));
    EXPECT_FALSE(db.Conn().InTransaction());
}

TEST_F(FluidSheet, WithoutAPatientNothingCanBeSavedOrPrinted)
{
    frmFluid form;
    form.SetPatient({});
    for (QPushButton* button : form.cmdSave)
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(form.Command1[1]->isEnabled());
    EXPECT_FALSE(form.Command1[2]->isEnabled());
    EXPECT_TRUE(form.Command1[0]->isEnabled());
}

TEST_F(FluidSheet, PrintShowsTheStoredDayOrAllDays)
{
    // The reports are copied into the same folder that is set as the program folder, so both calls
    // must name the same place.
    foundation::SetProgramFolder(db.Folder());
    CopyShippedReports(db.Folder());
    rows::HospitalInfo().Insert(db.Conn());
    Stored(kToday, 0, QStringLiteral("300"));
    Stored(kToday, 3, QStringLiteral("1300"));
    Stored(kToday.addDays(-1), 0, QStringLiteral("400"));
    struct Case
    {
        int button;
        QString day;
        // Two rows belong to today and one to yesterday: the day's button must give 2 and the
        // button for all days 3.
        int rows;
    } cases[] = {{1, QStringLiteral("03/05/2026"), 2}, {2, QStringLiteral("ALL"), 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toStdString());
        // Both cases share the hook's vector; without this the second would find two reports.
        reports.clear();
        const auto form = Open();
        form->show();
        // Text in shift 1, which has no row: the count stays at 2 or 3 only if the report reads
        // the table and not the boxes.
        form->txtOral[1]->setText(QStringLiteral("unsaved"));
        form->Command1[c.button]->click();
        EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
        // Stops here when nothing was shown, since front() of an empty vector is undefined.
        ASSERT_EQ(reports.size(), 1u);
        const shell::ShownReport& shown = reports.front();
        EXPECT_EQ(shown.caption, QStringLiteral("Fluid Intake and Output Sheet"));
        EXPECT_EQ(shown.zoom, 125);
        EXPECT_FALSE(shown.directPrint);
        EXPECT_FALSE(shown.showGroupTree);
        // A parameter without a value becomes empty text, so it fails the comparison instead of
        // being read from an empty optional.
        EXPECT_EQ(shown.report->Main().ParameterValue(0).value_or(QVariant()).toString(), QString::fromLatin1(kVisit));
        EXPECT_EQ(shown.report->Main().ParameterValue(1).value_or(QVariant()).toString(), c.day);
        EXPECT_EQ(shown.report->Main().ParameterValue(2).value_or(QVariant()).toString(),
                  QStringLiteral("ACACIA, NINA"));
        ASSERT_TRUE(shown.document);
        EXPECT_EQ(shown.document->Data().main.rows.size(), c.rows);
        EXPECT_GE(shown.document->PageCount(), 1);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(FluidSheet, TheMenusWindowTakesThePatientHandedToIt)
{
    chart::RegisterWindows();
    std::unique_ptr<QWidget> window(ui::CreateWindow(QStringLiteral("frmFluid")));
    ASSERT_NE(window, nullptr);
    // The pointer only looks at the window, which the unique_ptr still owns.
    auto* input = dynamic_cast<shell::IPatientWindowInput*>(window.get());
    ASSERT_NE(input, nullptr);
    // Stored after the window exists but before it gets its patient, so the value can only come
    // from the load that follows SetPatient.
    Stored(kToday, 2, QStringLiteral("120"));
    input->SetPatient({QString::fromLatin1(kHosp), QString::fromLatin1(kVisit), QStringLiteral("ACACIA, NINA")});
    EXPECT_EQ(Find<QLineEdit>(*window, QStringLiteral("txtOral_2"))->text(), QStringLiteral("120"));
    EXPECT_EQ(Find<QLabel>(*window, QStringLiteral("lblID"))->text(), QString::fromLatin1(kVisit));
}

} // namespace

namespace {

// Enter goes down a shift's column to its Save, then to the next shift's first box.
TEST_F(FluidSheet, EnterGoesDownTheShiftsColumn)
{
    const auto form = Open();
    form->show();
    form->activateWindow();
    // Keyboard focus follows the active window; without the wait focusWidget() could be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), awaited::kBoundMs));
    form->txtOral[1]->setFocus();
    const std::array<QLineEdit*, 7> column{form->txtOral[1],
                                           form->txtParenteral[1],
                                           form->txtInputTotal[1],
                                           form->txtUrine[1],
                                           form->txtDrainage[1],
                                           form->txtOthers[1],
                                           form->txtOutputTotal[1]};
    // Six presses lead from oral to the output total; the bound keeps column[r + 1] inside the
    // array.
    for (size_t r = 0; r + 1 < column.size(); ++r) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), column[r + 1]) << r;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->cmdSave[1]);
    // The step from Save to the next shift is made with Tab, whereas Enter made the steps before
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->txtOral[2]);
}

} // namespace
