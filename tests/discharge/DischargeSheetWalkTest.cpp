// From the main window with the keyboard alone: the discharge instruction sheet from the alert
// button (instructions, follow-up, diet and medicines, saved and printed) and from the chart (the
// home care plan from a template, saved and printed).
#include "DischargeSheetFixture.h"
#include "chart/ChartFromListSupport.h"
#include "chart/ChartWindows.h"
#include "chart/frmFinal.h"
#include "discharge/DischargeMedications.h"
#include "discharge/DischargeWindows.h"
#include "discharge/HomeCarePlanPage.h"
#include "discharge/HomeCarePlanTemplates.h"
#include "reports/ReportDocument.h"
#include "registration/PatientListState.h"
#include "registration/RegisterWindows.h"
#include "registration/frmSearch.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/AlertPolls.h"
#include "shell/ctrToolBar01.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportTestSupport.h"
#include "support/Awaited.h"
#include "support/CloseWays.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest/QTest>

namespace {

using discharge::frmDCRInstructionMedicationSheetNew;

// The window the nurse works in; the keys go to its focused field.
QWidget* g_window = nullptr;

// While a window is set, its own focus widget is used, which Qt remembers even when that window is
// not the active one. QApplication::focusWidget() knows only the active window's, so it serves
// just as the fallback for null.
QWidget* Focused()
{
    return g_window ? g_window->focusWidget() : QApplication::focusWidget();
}

// The ASSERT ends this helper only, not the test that called it: without a focused widget the
// failure is recorded, no key is sent and the caller carries on.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = Focused();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// The widget is looked up once, so the whole text goes to the field focused at the start, even if
// a character moves the focus on.
void Type(const QString& text)
{
    QWidget* focus = Focused();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
}

// Presses Tab until `target` has the focus.
void TabTo(QWidget* target)
{
    // The bound ends the walk when the target is not in the tab order, since Tab cycles round for
    // good. A target that already has the focus gets no key at all.
    for (int i = 0; i < 300 && Focused() != target; ++i)
        Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), target) << target->objectName().toStdString()
                                 << " focus: " << (Focused() ? Focused()->objectName().toStdString() : "none");
}

// Shows the window in front with the focus on its first field; answers the window worked in
// before.
QWidget* Active(QWidget* w)
{
    // Handlers of nested dialogs keep this value and put it back before they return, so the keys
    // go to the owner again once the inner dialog is done.
    QWidget* before = g_window;
    w->show();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w, awaited::kBoundMs); // the window may share its owner's activation
    g_window = w;
    // A window that has not given the focus to a field yet gets it on the next widget in its focus
    // chain, with the reason a Tab would give.
    if (!w->focusWidget())
        w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    return before;
}

// Adds the registered windows and the settings to the sheet fixture, and holds the steps that more
// than one walk shares. The walks steer through g_window, so each one sets it back to null at its
// end.
class DischargeSheetWalk : public sheetfixture::SheetTest
{
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        registration::ResetListState();
        registration::RegisterWindows();
        chart::RegisterWindows();
        discharge::RegisterWindows();
        Setting(QStringLiteral("EREnableDischargeMedication"));
        Setting(QStringLiteral("AllowPrintHCPDraftER"));
    }
    void TearDown() override
    {
        // The chart is found through the list state, so it has to be deleted before that state is
        // reset, and while the base fixture is still up.
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        registration::ResetListState();
        SheetTest::TearDown();
    }

    // The sheet's "Home Care Plan" tab, by the keys.
    static void ToHomeCarePlan(frmDCRInstructionMedicationSheetNew& sheet)
    {
        // Right on the tab bar goes one selectable tab forward, so landing on index 2 also depends
        // on the tab the sheet opened at. The check is non-fatal: a wrong tab shows up again in
        // the plan's fields.
        TabTo(sheet.tabDcr->tabBar());
        Key(Qt::Key_Right);
        EXPECT_EQ(sheet.tabDcr->currentIndex(), 2);
    }
    // "Save && Print" of the plan by its key, signing in as N1001.
    void SaveAndPrintPlan(frmDCRInstructionMedicationSheetNew& sheet)
    {
        // The sign-in is queued after the tabbing and right before Space, because the key press
        // itself runs the save that uses it up.
        TabTo(sheet.HomeCarePlan->lblHomeCare[1]);
        signIns = {QStringLiteral("N1001")};
        Key(Qt::Key_Space);
    }
};

// The two halves depend on each other: the sheet opened from the chart has to show the
// instructions and the medicine that the alert's sheet stored before it.
TEST_F(DischargeSheetWalk, ANurseWritesPrintsAndPlansTheSheetByTheKeyboard)
{
    shell::mdiERMenu window;
    Active(&window);
    // With no window set, Focused() asks the application. The sheet's handler saves this null as
    // the window before and restores it, so the main window is driven the same way afterwards.
    g_window = nullptr;
    // Calling the timer's slot directly saves waiting for the interval; the alert button is
    // expected to show as soon as it returns.
    window.Polls().tmrDCRInstructions_Timer(); // the alert's check, as start-up runs it
    QPushButton* alert = Find<QPushButton>(window.ToolbarControl(), "cmdDcrInstructions");
    ASSERT_FALSE(alert->isHidden());
    EXPECT_TRUE(alert->isEnabled());

    // From the alert: the patient chosen in the list, the follow-up doctor looked up by code, the
    // diet, the instructions and one medicine; saved and printed.
    bool written = false;
    // Handlers are kept under the window's name. This one runs while the Space on the alert is
    // still being handled, so it can capture locals by reference and `written` can be checked
    // right after the key.
    answers[QStringLiteral("frmDCRInstructionMedicationSheetNew")] = [&](QDialog* d) {
        auto* sheet = static_cast<frmDCRInstructionMedicationSheetNew*>(d);
        QWidget* before = Active(sheet);
        // This flag tells the two ways in apart: false here from the alert, true in the second
        // half where the chart opens the same sheet.
        EXPECT_FALSE(shell::SG().DischargeSheetFromChart);
        ui::FlexGrid* list = sheet->mshFlexDcrList;
        EXPECT_EQ(Focused(), list) << "the keys start in the list";
        TabTo(list);
        // Column 1 holds the visit number. The walk stops on the matching row; if no row matches
        // it gives up after Rows() steps, and the check of txtIDnum after Return fails.
        for (int i = 0; i < list->Rows() && list->TextMatrix(list->Row(), 1) != u"240461B"; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        EXPECT_EQ(sheet->txtIDnum->text(), "240461B");
        // Whose sheet it is: her particulars, not only her number and name.
        for (QLineEdit* particular : {sheet->txtAge, sheet->txtSex, sheet->txtCS})
            EXPECT_FALSE(particular->text().trimmed().isEmpty()) << particular->objectName().toStdString();
        // The code is only the way to look the doctor up: Return replaces D0101 by the name, and
        // it is the name that is stored in CheckUpTo and printed.
        TabTo(sheet->txtCheckUp);
        Type(QStringLiteral("D0101"));
        Key(Qt::Key_Return); // picked: the name, and on to the follow-up date
        EXPECT_EQ(sheet->txtCheckUp->text(), "SALVADOR, ERNESTO");
        TabTo(sheet->txtDiet);
        Type(QStringLiteral("Soft diet"));
        TabTo(sheet->txtDCRInstructions);
        Type(QStringLiteral("Drink oral rehydration solution after each loose stool."));
        // TabTo only walks forward, so the tab bar just before the instructions is reached with
        // one Shift+Tab. Right then turns the page and the focus has to land in the grid's entry
        // field.
        Key(Qt::Key_Tab, Qt::ShiftModifier); // back to the inner pages
        Key(Qt::Key_Right);                  // "DISCHARGE MEDICATIONS"
        EXPECT_EQ(Focused(), sheet->grdMedications->txtEntry);
        // Return accepts a cell and moves the entry to the next, so seven texts fill one row
        // without a Tab. The first four come back below as Drug, Dose, Frequency and Duration.
        for (const char* cell : {"ORS SACHET", "1 SACHET", "TID", "3 DAYS", "/", "/", "/"}) {
            Type(QLatin1String(cell));
            Key(Qt::Key_Return);
        }
        TabTo(sheet->lblExit[1]); // "Save && Print"
        signIns = {QStringLiteral("N1001")};
        Key(Qt::Key_Space);
        written = true;
        g_window = before;
        // The result is whatever the keys made of the dialog, not one chosen by the test.
        return d->result();
    };
    alert->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    // Fatal on purpose: if the sheet did not open, its handler did not run and the checks below
    // would have nothing to look at.
    ASSERT_TRUE(written);
    EXPECT_EQ(box.Texts(), QStringList{"Discharge Instructions and Medications successfully saved."});
    // One comparison covers four columns: a NULL in one of them makes the whole joined value NULL.
    // EncodedBy is the N1001 who signed in, not something typed on the sheet.
    EXPECT_EQ(Text(QStringLiteral("SELECT Instructions || '|' || CheckUpTo || '|' || Diet || '|' || EncodedBy FROM "
                                  "STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'")),
              "Drink oral rehydration solution after each loose stool.|SALVADOR, ERNESTO|Soft diet|N1001");
    EXPECT_EQ(Text(QStringLiteral("SELECT Drug || '|' || Dose || '|' || Frequency || '|' || Duration FROM "
                                  "STATION..tbNurseDischargeMedications WHERE IDNum = '240461B'")),
              "ORS SACHET|1 SACHET|TID|3 DAYS");
    // Has to be fatal, as printed[0] is read from here on.
    ASSERT_EQ(printed.size(), 1u);
    // The duration prints as typed, with its unit.
    bool duration = false;
    // contains() compares whole cells, so a row holding just "3" would not count as "3 DAYS".
    for (const QVariantList& row : printed[0].document->Data().main.rows)
        duration = duration || row.contains(QVariant(QStringLiteral("3 DAYS")));
    EXPECT_TRUE(duration);
    // The report takes the visit number first and the hospital number second; 10461 is also the
    // key by which the master record is read for the expected lines.
    EXPECT_EQ(printed[0].report->Main().ParameterValue(0)->toString(), "240461B");
    EXPECT_EQ(printed[0].report->Main().ParameterValue(1)->toString(), "10461");
    // The page: the patient as her master record names her, the sheet and its medicine as stored.
    const std::vector<ExpectedLine> sheetTable{
        {QStringLiteral("Patient Name:"), Text(QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || MiddleName "
                                                              "FROM PATIENT_DATA..tbMaster WHERE HospNum = '10461'"))},
        {QStringLiteral("Hospital No.:"), QStringLiteral("10461")},
        {QStringLiteral("Sex:"), Text(QStringLiteral("SELECT SEX FROM PATIENT_DATA..tbMaster WHERE HospNum = '10461'"))},
        {QStringLiteral("Follow-up/Check-up with:"),
         Text(QStringLiteral("SELECT CheckUpTo FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'"))},
        {QStringLiteral("Diet:"),
         Text(QStringLiteral("SELECT Diet FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'"))},
    };
    const reports::ReportDocument& sheetPage = *printed[0].document;
    // value(0) gives an empty string when the caption is not on the page, so a missing line fails
    // the comparison instead of reading past the list.
    for (const ExpectedLine& line : sheetTable)
        EXPECT_EQ(printed::ValuesAfter(sheetPage, line.caption).value(0), line.value)
            << line.caption.toStdString() << " " << PrintedLines(sheetPage).join(u'|').toStdString();
    // The stored row is joined with bars and split again into four cells, and the page must hold
    // exactly this one row: a second medicine line would fail too.
    EXPECT_EQ(printed::RowsUnder(sheetPage, {QStringLiteral("Drug"), QStringLiteral("Dose"), QStringLiteral("Frequency"),
                                             QStringLiteral("Duration")}),
              (QVector<QStringList>{Text(QStringLiteral("SELECT Drug || '|' || Dose || '|' || Frequency || '|' || Duration "
                                                         "FROM STATION..tbNurseDischargeMedications WHERE IDNum = '240461B'"))
                                        .split(u'|')}))
        << PrintedLines(sheetPage).join(u'|').toStdString();
    EXPECT_FALSE(alert->isHidden()); // the alert looked again: others are still due

    // From her chart: the home care plan from a template, saved and printed.
    box.Clear();
    // Messages and prints of the first half are dropped, so that the single print expected later
    // can only be the plan.
    printed.clear();
    window.ShowPatientList();
    auto* list = qobject_cast<registration::frmSearch*>(window.PatientList());
    ASSERT_NE(list, nullptr);
    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("240461B"));
    ASSERT_NE(chart, nullptr);
    Active(chart);
    ASSERT_FALSE(chart->cmdDischargeMedication->isHidden());
    ASSERT_TRUE(chart->cmdDischargeMedication->isEnabled());
    // Set before the sheet is opened, because the search window comes up inside the sheet's own
    // handler. The windows nest as chart, sheet, search, and each handler puts back the one before
    // it.
    answers[QStringLiteral("frmSearchHCP")] = [](QDialog* d) {
        auto* search = static_cast<discharge::frmSearchHCP*>(d);
        QWidget* before = Active(search);
        // The text was typed as "ankle"; the search window receives it in capitals.
        EXPECT_EQ(search->txtSearchStr->text(), "ANKLE");
        search->grdDispWindow->setFocus(); // the list has the focus as it opens
        Key(Qt::Key_Return);
        g_window = before;
        return d->result();
    };
    bool planned = false;
    // Takes the place of the alert's handler under the same name, so the sheet opened from the
    // chart is answered by this one.
    answers[QStringLiteral("frmDCRInstructionMedicationSheetNew")] = [&](QDialog* d) {
        auto* sheet = static_cast<frmDCRInstructionMedicationSheetNew*>(d);
        QWidget* before = Active(sheet);
        EXPECT_TRUE(shell::SG().DischargeSheetFromChart);
        EXPECT_EQ(sheet->txtIDnum->text(), "240461B");
        // Nothing was typed in this sheet yet: the instructions and the medicine in row 1 are read
        // back from what the first half saved.
        EXPECT_EQ(sheet->txtDCRInstructions->toPlainText(), "Drink oral rehydration solution after each loose stool.");
        EXPECT_EQ(sheet->grdMedications->grdDrugs->TextMatrix(1, 1), "ORS SACHET");
        ToHomeCarePlan(*sheet);
        TabTo(sheet->HomeCarePlan->txtSearch);
        Type(QStringLiteral("ankle"));
        Key(Qt::Key_Return);
        // The search window has opened, been answered and closed before Key() returns, so the
        // template's text can be checked at once.
        EXPECT_EQ(sheet->HomeCarePlan->txtActivityLevel->toPlainText(), "Keep the foot raised; no sports for 2 weeks.");
        SaveAndPrintPlan(*sheet);
        planned = true;
        g_window = before;
        return d->result();
    };
    TabTo(chart->cmdDischargeMedication);
    Key(Qt::Key_Space);
    ASSERT_TRUE(planned);
    EXPECT_EQ(Text(QStringLiteral("SELECT ActivityLevel FROM STATION..tbNurseHomeCarePlan WHERE IDNum = '240461B'")),
              "Keep the foot raised; no sports for 2 weeks.");
    // Looks for the message among all that were shown, so other messages do not matter here.
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Home care plan successfully saved.")))
        << box.Texts().join(u'|').toStdString();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].report->File().endsWith(QStringLiteral("NurseHomeCarePlan.RPT"), Qt::CaseInsensitive));
    // The plan's page: whose plan it is and what it says, as the plan is stored.
    const reports::ReportDocument& planPage = *printed[0].document;
    const QStringList plan = PrintedLines(planPage);
    // The expected values are read from the stored plan and not written out here, so the page is
    // held against the table: "Age:" against the column Age, for example.
    for (const auto& [caption, column] : std::vector<std::pair<QString, QString>>{{QStringLiteral("Patient Name:"), QStringLiteral("PatientName")},
                                                                                  {QStringLiteral("Admission No.:"), QStringLiteral("IDNum")},
                                                                                  {QStringLiteral("Age:"), QStringLiteral("Age")}})
        EXPECT_EQ(printed::ValuesAfter(planPage, caption).value(0),
                  Text(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM STATION..tbNurseHomeCarePlan WHERE IDNum = '240461B'")))
            << caption.toStdString() << " " << plan.join(u'|').toStdString();
    // Each section prints its text on the line below its heading, hence indexOf + 1. A heading
    // that is not found gives -1 + 1 = 0, and the page's first line is compared instead.
    for (const auto& [heading, column] : std::vector<std::pair<QString, QString>>{{QStringLiteral("ACTIVITY LEVEL"), QStringLiteral("ActivityLevel")},
                                                                                  {QStringLiteral("DIET INSTRUCTIONS"), QStringLiteral("DietInstruction")},
                                                                                  {QStringLiteral("WHAT TO OBSERVE"), QStringLiteral("WhatToObserve")},
                                                                                  {QStringLiteral("OTHER CONSIDERATIONS"), QStringLiteral("Consideration")},
                                                                                  {QStringLiteral("TREATMENTS"), QStringLiteral("Treatment")}})
        EXPECT_EQ(plan.value(plan.indexOf(heading) + 1),
                  Text(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM STATION..tbNurseHomeCarePlan WHERE IDNum = '240461B'")))
            << heading.toStdString() << " " << plan.join(u'|').toStdString();
    // Active(chart) left the pointer on the chart, which TearDown deletes. The global outlives the
    // test, so it must not keep that address.
    g_window = nullptr;
}

// A hospital's report file edited in SQLite's dialect is refused as it opens, by the word the
// server would not read; the plan is saved all the same. Unedited, the plan prints.
TEST_F(DischargeSheetWalk, AHomeCarePlanFileInSqlitesDialectIsRefusedByItsWord)
{
    // The reports are copied to a folder that goes away with the test, so the editing below does
    // not touch the shipped files.
    QTemporaryDir programFolder;
    CopyShippedReports(programFolder.path());
    const QString file = QDir(programFolder.path()).filePath(QStringLiteral("Reports/NurseHomeCarePlan.RPT"));
    QFile report(file);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray shipped = report.readAll();
    report.close();
    QByteArray edited = shipped;
    // The closing quote in the search text finds the place where the parameter ends the statement.
    // The insertion point leaves the quote out: 17 characters on, right after the question mark,
    // giving `WHERE P.IDNum = ? LIMIT 1"`.
    const qsizetype end = edited.indexOf("WHERE P.IDNum = ?\"");
    // indexOf answers -1 when the statement is worded differently; stopping here keeps the test
    // from running with a file that was not edited where it should be.
    ASSERT_GT(end, 0);
    edited.insert(end + qsizetype(qstrlen("WHERE P.IDNum = ?")), " LIMIT 1");
    foundation::SetProgramFolder(programFolder.path());

    shell::mdiERMenu window;
    Active(&window);
    g_window = nullptr;
    window.ShowPatientList();
    auto* list = qobject_cast<registration::frmSearch*>(window.PatientList());
    ASSERT_NE(list, nullptr);
    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("240463B"));
    ASSERT_NE(chart, nullptr);
    // The edited file goes first and the shipped one second, with the same main window and chart.
    // The second pass can print only if the file is read again for each print.
    for (const bool sqliteWords : {true, false}) {
        SCOPED_TRACE(sqliteWords);
        // The edited text is 8 bytes longer than the shipped one, so the file is truncated to keep
        // its tail out of the second pass. Closing it puts the bytes on disk before the report is
        // opened.
        ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Truncate));
        report.write(sqliteWords ? edited : shipped);
        report.close();
        box.Clear();
        printed.clear();
        Active(chart);
        bool planned = false;
        // Set anew in each pass because it captures `planned` by reference, and that variable
        // lives for one pass only.
        answers[QStringLiteral("frmDCRInstructionMedicationSheetNew")] = [&](QDialog* d) {
            auto* sheet = static_cast<frmDCRInstructionMedicationSheetNew*>(d);
            QWidget* before = Active(sheet);
            EXPECT_EQ(sheet->txtIDnum->text(), "240463B");
            ToHomeCarePlan(*sheet);
            // Holds in both passes: the plan is saved without being changed, so the second pass
            // reads the same text back.
            EXPECT_EQ(sheet->HomeCarePlan->txtActivityLevel->toPlainText(), "Light activities; rest when tired.");
            SaveAndPrintPlan(*sheet);
            planned = true;
            g_window = before;
            return d->result();
        };
        TabTo(chart->cmdDischargeMedication);
        Key(Qt::Key_Space);
        ASSERT_TRUE(planned);
        // The queued sign-in was used up, so the save did ask who signs, also in the pass where
        // the print is refused.
        EXPECT_TRUE(signIns.empty()); // signed in
        EXPECT_TRUE(box.Texts().contains(QStringLiteral("Home care plan successfully saved.")))
            << box.Texts().join(u'|').toStdString();
        // The refusal concerns the print alone: nothing is printed and exactly one message names
        // the word, while the save message checked above is there as well.
        if (sqliteWords) {
            EXPECT_TRUE(printed.empty());
            EXPECT_EQ(box.Texts()
                          .filter(QStringLiteral("Report file NurseHomeCarePlan.RPT: the statement uses \"LIMIT\", "
                                                 "which SQL Server does not read."))
                          .size(),
                      1)
                << box.Texts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(printed.size(), 1u) << box.Texts().join(u'|').toStdString();
            ASSERT_TRUE(printed[0].document);
            const auto& data = printed[0].document->Data().main;
            ASSERT_EQ(data.rows.size(), 1);
            // The cell is found by the field's name, so the order of the columns in the report's
            // statement does not matter.
            EXPECT_EQ(data.rows.at(0).at(data.fields.indexOf(QStringLiteral("LastName"))).toString(), "DIZON");
        }
    }
    g_window = nullptr;
}

// Esc in a medication cell cancels what was typed there; the sheet with entries asks before it
// closes, by Esc, its close button or Ctrl+F4; an empty sheet closes at once.
TEST_F(DischargeSheetWalk, EscCancelsTheCellAndTheSheetAsksBeforeLosingEntries)
{
    shell::mdiERMenu window;
    Active(&window);
    g_window = nullptr;
    window.Polls().tmrDCRInstructions_Timer();
    QPushButton* alert = Find<QPushButton>(window.ToolbarControl(), "cmdDcrInstructions");
    ASSERT_FALSE(alert->isHidden());
    // Filled inside the handler and compared after the dialog is gone, so one list shows every
    // closing in its order.
    QStringList closings;
    answers[QStringLiteral("frmDCRInstructionMedicationSheetNew")] = [&](QDialog* d) {
        auto* sheet = static_cast<frmDCRInstructionMedicationSheetNew*>(d);
        QWidget* before = Active(sheet);
        // Nothing typed: Esc, the close button and Ctrl+F4 close it at once.
        for (const CloseWay way : kCloseWays) {
            // Each way closes the sheet, so it has to be shown again for the next. Esc comes first
            // and finds it still open from above. The results of these Active() calls are dropped,
            // since `before` must stay the window from outside.
            if (way != CloseWay::Esc)
                Active(sheet);
            CloseAs(*sheet, way);
            closings << QString::fromLatin1(NameOf(way)) + (sheet->isVisible() ? " open" : " closed");
        }
        // Closing only hid the sheet; the same object is shown again and filled in.
        Active(sheet);
        ui::FlexGrid* list = sheet->mshFlexDcrList;
        TabTo(list);
        for (int i = 0; i < list->Rows() && list->TextMatrix(list->Row(), 1) != u"240461B"; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        TabTo(sheet->txtDiet);
        Type(QStringLiteral("Soft diet"));
        TabTo(sheet->txtDCRInstructions);
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        Key(Qt::Key_Right); // "DISCHARGE MEDICATIONS"
        EXPECT_EQ(Focused(), sheet->grdMedications->txtEntry);
        Type(QStringLiteral("ORS SACHET"));
        Key(Qt::Key_Return);
        Type(QStringLiteral("1 SACHET"));
        // The entry field takes this Esc for itself. Only the text not yet accepted is lost: the
        // drug, accepted with Return, stays in row 1, and no question is asked.
        Key(Qt::Key_Escape); // the dose typed is cancelled, the sheet stays
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->grdMedications->txtEntry->text(), QString());
        EXPECT_EQ(sheet->grdMedications->grdDrugs->TextMatrix(1, 1), "ORS SACHET");
        EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
        // Nothing left to cancel: Esc, the close button and Ctrl+F4 ask, and No keeps the sheet.
        for (const CloseWay way : kCloseWays) {
            SCOPED_TRACE(NameOf(way));
            // Cleared for each way, so that the list of messages must be exactly the one question
            // this way raised.
            box.Clear();
            box.Answer(ui::vbNo);
            CloseAs(*sheet, way);
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_EQ(box.Texts(), QStringList{"Are you sure to close the window? Unsaved data will be lost."});
        }
        // Three refusals later the accepted entry is still there: answering No leaves the content
        // alone, not just the window.
        EXPECT_EQ(sheet->grdMedications->grdDrugs->TextMatrix(1, 1), "ORS SACHET");
        box.Clear();
        box.Answer(ui::vbYes);
        CloseAs(*sheet, CloseWay::CtrlF4);
        // Added without the name of a way, which sets this confirmed closing apart from the three
        // of the empty sheet.
        closings << (sheet->isVisible() ? "open" : "closed");
        EXPECT_EQ(box.Count(), 1);
        g_window = before;
        return d->result();
    };
    alert->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    EXPECT_EQ(closings, (QStringList{"Esc closed", "close button closed", "Ctrl+F4 closed", "closed"}));
    // Yes really discards: the drug was accepted in the grid, but closing stores none of it.
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeMedications WHERE IDNum = '240461B'")),
              "0");
    g_window = nullptr;
}

} // namespace
