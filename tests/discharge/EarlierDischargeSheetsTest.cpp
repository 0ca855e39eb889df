// The two earlier discharge sheets: the medications as one text, the "on/in" text, their checks,
// questions and messages, the four-value report and the site sheet's page of medications.
#include "DischargeSheetFixture.h"
#include "discharge/DischargeWindows.h"
#include "discharge/HomeCarePlanPage.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/reports/WindowPrintValues.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest/QTest>

namespace {

using discharge::frmDCRInstructionMedicationSheetNew;
using discharge::SheetVariant;
using Sheet = std::unique_ptr<frmDCRInstructionMedicationSheetNew>;

// Shown when the sign-in of a save is cancelled. The base sheet names both texts and the site
// sheet only the instructions. Messages are compared whole, so the space before the line break and
// the "\r\n" belong to the expected text.
const QString kBaseQuestion = QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you sure you want to "
                                             "save Discharge Instructions and Medications?");
const QString kSiteQuestion = QStringLiteral(
    "Selected transaction(s) will not be saved. \r\nAre you sure you want to save Discharge Instructions?");

// The tests open a sheet through the fixture's FromChart or FromList, script its sign-ins in
// signIns and its answers in box, and then read the outcome from the database, the message texts
// and the reports caught in printed.
class EarlierSheets : public sheetfixture::SheetTest
{
protected:
    // Picks a patient by number. The double-click handler takes no argument, so the row has to be
    // made current before it is called. Row 0 is the header and is passed over. A number that is
    // not listed counts as a failure but does not stop the test, which then runs on with no
    // patient chosen.
    static void Choose(frmDCRInstructionMedicationSheetNew& sheet, const QString& idNum)
    {
        ui::FlexGrid& grid = *sheet.mshFlexDcrList;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, discharge::kDcrListIdNum) == idNum) {
                grid.SetRow(r);
                sheet.mshFlexDcrList_DblClick();
                return;
            }
        }
        ADD_FAILURE() << idNum.toStdString() << " not listed";
    }
    // Joins five columns with bars so that one comparison checks them all. COALESCE is needed
    // because a single NULL would make the whole || chain NULL. Diet alone turns into "no diet",
    // which tells a NULL from an empty text. A row with nothing but instructions and medications
    // reads "Low salt diet.|FUROSEMIDE 40MG OD|||no diet"; with no row the tests expect an empty
    // text.
    QString Stored(const QString& idNum)
    {
        return Text(
            QStringLiteral("SELECT COALESCE(Instructions, '') || '|' || COALESCE(Medications, '') || '|' || "
                           "COALESCE(CheckUpTo, '') || '|' || COALESCE(CheckUpInOn, '') || '|' || "
                           "COALESCE(Diet, 'no diet') FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?"),
            {idNum});
    }
    // An admission with a saved sheet and a home care plan whose doctor is another than the sheet's.
    void AdmissionWithSheet()
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, Instructions, Medications, "
                               "CheckUpTo, CheckUpInOn) VALUES ('2400201', 'Low salt diet.', 'FUROSEMIDE 40MG OD', "
                               "'SALVADOR, ERNESTO', 'AFTER 2 WEEKS')"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseHomeCarePlan (IDNum, PatientName, ActivityLevel, DocName) "
                               "VALUES ('2400201', 'SALAZAR, DOMINGO RIVERA', 'Walk a little every day.', "
                               "'MONTEMAYOR, CECILIA')"));
    }
};

TEST_F(EarlierSheets, TheyAreRegisteredByNameAndBuiltWithoutTheLiveSheetsControls)
{
    // Windows are created by name below, so their names have to be registered first.
    discharge::RegisterWindows();
    struct Case
    {
        const char* name;
        SheetVariant variant;
        int pages;
    };
    // All three names give the same class and differ in variant. The site sheet has a fourth page,
    // at index 3.
    for (const Case& c : {Case{"frmDCRInstructionMedicationSheetNew", SheetVariant::Live, 3},
                          Case{"frmDCRInstructionMedicationSheet", SheetVariant::Base, 3},
                          Case{"frmDCRInstructionMedicationSheetZIN", SheetVariant::Site, 4}}) {
        std::unique_ptr<QWidget> window(ui::CreateWindow(QLatin1String(c.name), nullptr));
        // The cast gives null for a missing window as well as for one of another class, and the
        // assertion ends the test before the pointer is used.
        auto* sheet = qobject_cast<frmDCRInstructionMedicationSheetNew*>(window.get());
        ASSERT_NE(sheet, nullptr) << c.name;
        EXPECT_EQ(sheet->objectName(), QLatin1String(c.name));
        EXPECT_EQ(sheet->Variant(), c.variant);
        EXPECT_EQ(sheet->tabDcr->count(), c.pages);
        const bool live = c.variant == SheetVariant::Live;
        // A control that a variant does not have stays a null pointer, so code shared by the
        // variants must test it before use. The live sheet has the diet, the follow-up date and
        // the medication grid; the earlier two have the "on/in" text and a single medication box
        // instead.
        EXPECT_EQ(sheet->txtDiet != nullptr, live) << c.name;
        EXPECT_EQ(sheet->dtpFollowUp != nullptr, live) << c.name;
        EXPECT_EQ(sheet->grdMedications != nullptr, live) << c.name;
        EXPECT_EQ(sheet->txtCheckInOn != nullptr, !live) << c.name;
        EXPECT_EQ(sheet->txtDCRMedications != nullptr, !live) << c.name;
    }
    std::unique_ptr<QWidget> site(ui::CreateWindow(QStringLiteral("frmDCRInstructionMedicationSheetZIN"), nullptr));
    // This cast is unchecked. It relies on the loop above, which would have ended the test if this
    // name had given another class.
    auto& zin = static_cast<frmDCRInstructionMedicationSheetNew&>(*site);
    EXPECT_EQ(zin.lblExit[0]->text(), "Exit");
    EXPECT_EQ(zin.tabDcr->tabText(3), "Medications Sheet Entry");
    EXPECT_EQ(zin.tabDcr->tabText(1), "Discharge Instructions");
}

TEST_F(EarlierSheets, FromTheChartTheyKnowOnlyAdmissions)
{
    AdmissionWithSheet();
    for (SheetVariant variant : {SheetVariant::Base, SheetVariant::Site}) {
        // Other tests choose 240461B from the list, so the empty sheet here comes from opening it
        // through the chart and not from an unknown visit.
        Sheet visit = FromChart(QStringLiteral("240461B"), QStringLiteral("10461"), variant);
        EXPECT_EQ(visit->txtIDnum->text(), "");
        EXPECT_EQ(visit->txtDCRInstructions->toPlainText(), "");

        Sheet admission = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"), variant);
        EXPECT_EQ(admission->txtIDnum->text(), "2400201");
        EXPECT_EQ(admission->txtDCRInstructions->toPlainText(), "Low salt diet.");
        EXPECT_EQ(admission->txtDCRMedications->toPlainText(), "FUROSEMIDE 40MG OD");
        EXPECT_EQ(admission->LoadedMedications(), "FUROSEMIDE 40MG OD");
        EXPECT_EQ(admission->txtCheckUp->text(), "SALVADOR, ERNESTO");
        EXPECT_EQ(admission->txtCheckInOn->text(), "AFTER 2 WEEKS");
        EXPECT_EQ(admission->HomeCarePlan->txtActivityLevel->toPlainText(), "Walk a little every day.");
        // The base sheet's follow-up doctor of the plan is the plan's; the site sheet's the sheet's.
        EXPECT_EQ(admission->HomeCarePlan->txtDoc->text(),
                  variant == SheetVariant::Base ? "MONTEMAYOR, CECILIA" : "SALVADOR, ERNESTO");
        EXPECT_FALSE(admission->ChangedFlag());
        // Outer spaces are no change: two on either side of the medications and one after the
        // "on/in" text leave the flag false. Another dose, 20MG for 40MG, sets it.
        admission->txtDCRMedications->setPlainText(QStringLiteral("  FUROSEMIDE 40MG OD  "));
        admission->txtCheckInOn->setText(QStringLiteral("AFTER 2 WEEKS "));
        EXPECT_FALSE(admission->ChangedFlag());
        admission->txtDCRMedications->setPlainText(QStringLiteral("FUROSEMIDE 20MG OD"));
        EXPECT_TRUE(admission->ChangedFlag());
        // Page 0 is the patient list, so the loop starts at 1. It ends at page 2 on the base sheet
        // and at page 3 on the site sheet.
        for (int page = 1; page < admission->tabDcr->count(); ++page)
            EXPECT_TRUE(admission->tabDcr->isTabEnabled(page)) << page;
    }
}

TEST_F(EarlierSheets, ButtonsFollowTheBaseSheetsSettingAndTheSiteSheetsModeAlone)
{
    // This setting has to be tried alone. Once AllowPrintHCPDraft is set too, the print button
    // shows anyway and the test could not tell which setting caused it.
    Setting(QStringLiteral("AllowPrintHCPDraftER"));
    Sheet base = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"), SheetVariant::Base);
    EXPECT_TRUE(base->lblExit[1]->isHidden()); // the live sheet's setting is not its own
    Setting(QStringLiteral("AllowPrintHCPDraft"));
    for (SheetVariant variant : {SheetVariant::Base, SheetVariant::Site}) {
        Sheet sheet = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"), variant);
        const bool print = variant == SheetVariant::Base;
        // isHidden reads the button's own state and does not depend on the window around it being
        // shown. From the chart, the base sheet shows button 1 for printing and hides button 2;
        // the site sheet does the reverse although the setting is on.
        EXPECT_EQ(sheet->lblExit[1]->isHidden(), !print);
        EXPECT_EQ(sheet->lblExit[2]->isHidden(), print);
        EXPECT_EQ(sheet->HomeCarePlan->lblHomeCare[1]->isHidden(), !print);
    }
    // Opened from the list, the same site sheet offers printing. Its medication page stays off
    // because no patient has been chosen yet.
    Sheet list = FromList(SheetVariant::Site);
    EXPECT_FALSE(list->lblExit[1]->isHidden());
    EXPECT_TRUE(list->lblExit[2]->isHidden());
    EXPECT_FALSE(list->tabDcr->isTabEnabled(3));
}

TEST_F(EarlierSheets, BaseSheetNeedsInstructionsAndMedications)
{
    Sheet sheet = FromList(SheetVariant::Base);
    Choose(*sheet, QStringLiteral("240461B"));
    sheet->txtDCRInstructions->setPlainText(QStringLiteral("Rest."));
    // Instructions alone are refused before the sign-in: one message appears, no dialog is
    // recorded in shown and no row is written.
    sheet->SaveSheet(true);
    EXPECT_EQ(box.Texts(), QStringList{"Please enter discharge instructions and discharge medications."});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("240461B")), "");
}

TEST_F(EarlierSheets, BaseSheetSaveAndPrintPrintsTheChosenPatientAndStaysOnTheReloadedList)
{
    Sheet sheet = FromList(SheetVariant::Base);
    Choose(*sheet, QStringLiteral("240461B"));
    // The apostrophes here and in the doctor's name would end an SQL text early if the values were
    // written into the statement. The stored row must give them back unchanged.
    sheet->txtDCRInstructions->setPlainText(QStringLiteral("Don't eat spicy food."));
    sheet->txtDCRMedications->setPlainText(QStringLiteral("ORS, 1 sachet after each loose stool"));
    sheet->txtCheckUp->setText(QStringLiteral("D'ANGELO, MARIA"));
    sheet->txtCheckInOn->setText(QStringLiteral("in 1 week"));
    signIns = {QStringLiteral("N1001")};
    sheet->SaveSheet(true);
    EXPECT_EQ(box.Texts(), QStringList{"Discharge Instructions and Medications successfully saved."});
    EXPECT_EQ(Stored(QStringLiteral("240461B")),
              "Don't eat spicy food.|ORS, 1 sachet after each loose stool|D'ANGELO, MARIA|in 1 week|no diet");
    // An assertion and not an expectation, because front() on an empty container is undefined.
    ASSERT_EQ(printed.size(), 1u);
    const reports::Report& report = *printed.front().report;
    EXPECT_TRUE(report.File().endsWith(QStringLiteral("DischargeInstructions_MedicationSheet.rpt")));
    // The report takes its four values by position, so their order matters. The first is the visit
    // number and the second the number that goes with this visit when it is opened from the chart.
    EXPECT_EQ(report.Main().ParameterValue(0)->toString(), "240461B");
    EXPECT_EQ(report.Main().ParameterValue(1)->toString(), "10461");
    EXPECT_EQ(report.Main().ParameterValue(2)->toString(), "12 PEREZ BLVD., DAGUPAN");
    EXPECT_EQ(report.Main().ParameterValue(3)->toString(), "SAMONTE, LORNA ABRIL");
    EXPECT_EQ(printed.front().zoom, 125);
    // Its page carries the sheet and the visit as stored under their captions.
    {
        // Both checks return what they found as text, so comparing with an empty text puts the
        // finding itself into the failure message.
        const auto page = shell::RenderReport(report);
        EXPECT_EQ(window_prints::MisreadValues(*page, db.Conn()).toStdString(), "");
        EXPECT_EQ(window_prints::UntoldSwaps(*page, db.Conn()).toStdString(), "");
        EXPECT_TRUE(page->Cuts().isEmpty()) << page->Cuts().value(0).text.toStdString(); // no caption cut short
    }
    // The sheet prints the visit's newest instructions, an older row beside them.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeInstructions (TransNum, IDNum, Instructions) "
                           "VALUES (0, '240461B', 'Older.')"));
    // The same report is rendered again now that the visit has a second row. One body row shows
    // that the older row, TransNum 0, neither replaces the saved one nor doubles the page.
    const auto document = shell::RenderReport(report);
    const reports::BodyData& body = document->Data().main;
    ASSERT_EQ(body.rows.size(), 1);
    EXPECT_EQ(body.rows[0].value(body.fields.indexOf(QStringLiteral("Instructions"))).toString(),
              QStringLiteral("Don't eat spicy food."));
    // Still open, on the list loaded again (she has her sheet now).
    EXPECT_TRUE(sheet->isVisible());
    // The reload drops the choice: the list is the current page and the instructions cannot be
    // entered until a patient is chosen again.
    EXPECT_EQ(sheet->tabDcr->currentIndex(), 0);
    EXPECT_FALSE(sheet->tabDcr->isTabEnabled(1));
    for (int r = 1; r < sheet->mshFlexDcrList->Rows(); ++r)
        EXPECT_NE(sheet->mshFlexDcrList->TextMatrix(r, discharge::kDcrListIdNum), "240461B");
}

TEST_F(EarlierSheets, ADraftAfterARepeatedSignInClosesWithoutAReport)
{
    for (SheetVariant variant : {SheetVariant::Base, SheetVariant::Site}) {
        // Both passes use the same admission. Without the delete, the site sheet would open with
        // the row that the base sheet has just stored.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '2400201'"));
        box.Clear();
        Sheet sheet = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"), variant);
        sheet->txtDCRInstructions->setPlainText(QStringLiteral("Low salt diet."));
        sheet->txtDCRMedications->setPlainText(QStringLiteral("FUROSEMIDE 40MG OD"));
        // An empty entry stands for a cancelled sign-in. The answer Yes leads back to the sign-in,
        // which then takes the second entry.
        signIns = {QString(), QStringLiteral("N1001")};
        box.Answer(ui::vbYes);
        sheet->SaveSheet(false);
        const QString question = variant == SheetVariant::Base ? kBaseQuestion : kSiteQuestion;
        const QString done = variant == SheetVariant::Base
                                 ? QStringLiteral("Discharge Instructions and Medications successfully saved.")
                                 : QStringLiteral("Discharge Instructions successfully saved.");
        // The order counts: the question belongs to the cancelled sign-in and the success message
        // to the one that followed. The wording differs by variant, while both store the
        // medications.
        EXPECT_EQ(box.Texts(), (QStringList{question, done}));
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_TRUE(printed.empty());
        EXPECT_EQ(Stored(QStringLiteral("2400201")), "Low salt diet.|FUROSEMIDE 40MG OD|||no diet");
    }
}

TEST_F(EarlierSheets, SiteSheetSavesWithoutMedicationsAndItsMedicationPageWithoutInstructions)
{
    // Page 1: empty medications are sent as they are.
    Sheet sheet = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"), SheetVariant::Site);
    // Instructions without medications, which the base sheet refuses, are stored here without any
    // question.
    sheet->txtDCRInstructions->setPlainText(QStringLiteral("Low salt diet."));
    signIns = {QStringLiteral("N1001")};
    sheet->SaveSheet(false);
    EXPECT_EQ(Stored(QStringLiteral("2400201")), "Low salt diet.||||no diet");

    // Page 3 from the chart: instructions empty or not, saved; closed without a report.
    box.Clear();
    Sheet again = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"), SheetVariant::Site);
    // The first save left "Low salt diet." in the row. Clearing the box shows that the medication
    // save writes the empty text over it: the row goes from "Low salt diet.||||no diet" to
    // "|FUROSEMIDE 40MG OD|||no diet".
    again->txtDCRInstructions->clear();
    again->cmdSaveMedication_Click();
    EXPECT_EQ(box.Texts(), QStringList{"Please enter medications."});
    box.Clear();
    again->txtDCRMedications->setPlainText(QStringLiteral("FUROSEMIDE 40MG OD"));
    // A cancelled sign-in followed by No ends the save but keeps the sheet and its text, so the
    // next call can save without anything being typed again.
    signIns = {QString()};
    box.Answer(ui::vbNo);
    again->cmdSaveMedication_Click();
    EXPECT_EQ(box.Texts(),
              QStringList{"Selected transaction(s) will not be saved. \r\nAre you sure you want to save "
                          "medication sheet?"});
    box.Clear();
    signIns = {QStringLiteral("N1001")};
    again->cmdSaveMedication_Click();
    EXPECT_EQ(box.Texts(), QStringList{"Medication sheet successfully saved."});
    EXPECT_EQ(Stored(QStringLiteral("2400201")), "|FUROSEMIDE 40MG OD|||no diet");
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(printed.empty());

    // From the list: printed, and the window stays on the list.
    Sheet list = FromList(SheetVariant::Site);
    Choose(*list, QStringLiteral("240461B"));
    // Choosing a patient turns the medication page on, and the reload after the save turns it off
    // again.
    EXPECT_TRUE(list->tabDcr->isTabEnabled(3));
    list->txtDCRMedications->setPlainText(QStringLiteral("ORS"));
    signIns = {QStringLiteral("N1001")};
    list->cmdSaveMedication_Click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.front().report->Main().ParameterValue(0)->toString(), "240461B");
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->tabDcr->isTabEnabled(3));
}

TEST_F(EarlierSheets, SiteSheetsCloseAsksAndItsExitDoesNot)
{
    Sheet sheet = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"), SheetVariant::Site);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still being handled.
    box.Answer(ui::vbNo);
    QTest::mouseClick(sheet->cmdClose, Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure to close the window? Unsaved data will be lost."});
    EXPECT_TRUE(sheet->isVisible());
    box.Answer(ui::vbYes);
    sheet->cmdClose_Click();
    EXPECT_FALSE(sheet->isVisible());

    box.Clear();
    Sheet other = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"), SheetVariant::Site);
    // The exit label leaves at once. The box was cleared before this sheet was opened, so an empty
    // list proves that no question was asked.
    QTest::mouseClick(other->lblExit[0], Qt::LeftButton);
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(box.Texts().isEmpty());
}

} // namespace
