// The discharge instruction sheet: its list of patients, the chart's visit, the saved sheet, the
// save with its sign-in, and the printed sheet.
#include "DischargeSheetFixture.h"
#include "db/ProcedureCatalogue.h"
#include "discharge/DischargeMedications.h"
#include "discharge/HomeCarePlanPage.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/Hover.h"
#include "ui/ButtonPicture.h"
#include "ui/FlexGrid.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QDateTimeEdit>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest/QTest>

namespace {

using discharge::frmDCRInstructionMedicationSheetNew;
using discharge::kDcrListDischarge;
using discharge::kDcrListIdNum;
using Sheet = std::unique_ptr<frmDCRInstructionMedicationSheetNew>;

// Adds helpers that work the sheet mostly through its own widgets. Choosing a patient goes through
// real key events, while Save calls SaveSheet directly, so it tests the save itself and not which
// button is visible.
class DischargeSheet : public sheetfixture::SheetTest
{
protected:
    // The list's row of a visit; -1 when it is not listed.
    static int RowOf(const ui::FlexGrid& grid, const QString& idNum)
    {
        // Row 0 holds the headings, so the search starts at 1. A visit that is found therefore has
        // a row above 0, which is what the callers assert.
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, kDcrListIdNum) == idNum)
                return r;
        }
        return -1;
    }
    // Chooses a visit of the list with the arrow keys and Enter.
    static void ChooseByKeyboard(frmDCRInstructionMedicationSheetNew& sheet, const QString& idNum)
    {
        // The list is on page 0, and a widget on a hidden page cannot take the keyboard focus, so
        // the page is brought up first.
        sheet.tabDcr->setCurrentIndex(0);
        ui::FlexGrid& grid = *sheet.mshFlexDcrList;
        grid.setFocus();
        const int wanted = RowOf(grid, idNum);
        // Stops here for a visit that is not listed: with -1 as the goal, the Up loop below could
        // go on pressing for ever. The ASSERT leaves only this helper, so the calling test carries
        // on and must check the page it ended on.
        ASSERT_GT(wanted, 0) << idNum.toStdString();
        // At most one of the two loops does anything. From row 1 to row 4 the first is skipped and
        // the second presses Down three times; from row 4 to row 1 the first presses Up three
        // times.
        while (grid.Row() > wanted)
            QTest::keyClick(&grid, Qt::Key_Up);
        while (grid.Row() < wanted)
            QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Return);
    }
    static void Type(QTextEdit* box, const QString& text)
    {
        // Replaces the whole text in one step, without key events, so earlier text in the box does
        // not mix with the new.
        box->setFocus();
        box->setPlainText(text);
    }
    static void Save(frmDCRInstructionMedicationSheetNew& sheet, bool print) { sheet.SaveSheet(print); }
    static QStringList ReportTexts(const shell::ShownReport& shownReport)
    {
        // Flattens the items of all pages, in page order, into one list. Callers join it with line
        // breaks, so a phrase they look for must lie within one text item of the report.
        QStringList texts;
        const reports::ReportDocument& doc = *shownReport.document;
        for (int p = 0; p < doc.PageCount(); ++p) {
            for (const auto& item : doc.PageAt(p).items)
                texts << item.text;
        }
        return texts;
    }
};

// The same fixture over tables that hold no patients, for the list's behaviour when there is
// nothing to show.
class EmptyDischargeList : public sheetfixture::SheetTest
{
protected:
    EmptyDischargeList()
        : SheetTest(TestDb::Content::SchemaOnly)
    {}
};

// The two rows are the headings and one blank row. The grid is disabled, so neither a key nor a
// click can choose the blank row as a patient without a number.
TEST_F(EmptyDischargeList, ListHasOneEmptyDisabledRowAndThePatientPagesStayDisabled)
{
    Sheet sheet = FromList();
    EXPECT_EQ(sheet->mshFlexDcrList->Rows(), 2);
    EXPECT_EQ(sheet->mshFlexDcrList->TextMatrix(1, kDcrListIdNum), "");
    EXPECT_FALSE(sheet->mshFlexDcrList->isEnabled());
    EXPECT_EQ(sheet->tabDcr->currentIndex(), 0);
    EXPECT_FALSE(sheet->tabDcr->isTabEnabled(1));
    EXPECT_FALSE(sheet->tabDcr->isTabEnabled(2));
    // The joined texts are printed when the check fails, so the log shows which message came up.
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
}

TEST_F(DischargeSheet, ListShowsThePatientsDueInTheirColoursWithDatesRewritten)
{
    Sheet sheet = FromList();
    const ui::FlexGrid& grid = *sheet->mshFlexDcrList;
    ASSERT_TRUE(grid.isEnabled());
    EXPECT_EQ(grid.TextMatrix(0, kDcrListIdNum), "IDNum");
    // The demo data has one visit for each case: 240461B without a discharge date, 240462B with
    // one, and 240463B, which is left out because a sheet exists for it.
    const int stillIn = RowOf(grid, QStringLiteral("240461B"));
    const int sentHome = RowOf(grid, QStringLiteral("240462B"));
    ASSERT_GT(stillIn, 0);
    ASSERT_GT(sentHome, 0);
    EXPECT_EQ(RowOf(grid, QStringLiteral("240463B")), -1); // her sheet is written
    // The text colour tells the two cases apart: green for the patient still in, dark orange for
    // the one sent home.
    EXPECT_EQ(grid.CellForeColor(stillIn, 3), QColor(0, 128, 0));
    EXPECT_EQ(grid.CellForeColor(sentHome, 3), QColor(192, 64, 0));
    // Rows alternate from the first patient: row 1 is white, row 2 light blue, row 3 white again.
    // The row number decides the background, not the patient's state.
    for (int r = 1; r < grid.Rows(); ++r)
        EXPECT_EQ(grid.CellBackColor(r, 2), r % 2 == 1 ? QColor(255, 255, 255) : QColor(197, 226, 254)) << r;
    // Month, day, four-digit year, then a twelve-hour clock with seconds and AM or PM. The anchors
    // at both ends make any other text in the cell fail the match.
    const QRegularExpression dateForm(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (AM|PM)$"));
    EXPECT_TRUE(dateForm.match(grid.TextMatrix(sentHome, kDcrListDischarge)).hasMatch())
        << grid.TextMatrix(sentHome, kDcrListDischarge).toStdString();
    EXPECT_TRUE(dateForm.match(grid.TextMatrix(stillIn, discharge::kDcrListAdmission)).hasMatch())
        << grid.TextMatrix(stillIn, discharge::kDcrListAdmission).toStdString();
    EXPECT_EQ(grid.TextMatrix(stillIn, kDcrListDischarge), "");
    // A width of 0 hides a column while its text can still be read through TextMatrix.
    EXPECT_EQ(grid.ColWidth(0), 0);
    EXPECT_EQ(grid.ColWidth(3), 3000);
    EXPECT_EQ(grid.ColWidth(6), 0);
    // The discharge and notice moments show whole in the grid's font.
    for (int c : {kDcrListDischarge, discharge::kDcrListNotice}) {
        // Column widths are in twips and text widths in pixels, so the width is divided before
        // comparing: with 15 twips to a pixel, a column of 3000 would hold 200 pixels. Row 0 is
        // included so that the headings fit as well.
        for (int r = 0; r < grid.Rows(); ++r)
            EXPECT_GE(grid.ColWidth(c) / ui::TwipsPerPixel, ui::TextWidth(grid.font(), grid.TextMatrix(r, c)))
                << c << ' ' << grid.TextMatrix(r, c).toStdString();
    }
    // No patient chosen: the sheet's pages wait; the list prints.
    EXPECT_FALSE(sheet->tabDcr->isTabEnabled(1));
    EXPECT_FALSE(sheet->tabDcr->isTabEnabled(2));
    // Button 1 saves and prints, button 2 saves a draft. Opened from the list the sheet offers the
    // first and hides the second; opened from the chart it is the other way round by default.
    EXPECT_FALSE(sheet->lblExit[1]->isHidden());
    EXPECT_TRUE(sheet->lblExit[2]->isHidden());
    EXPECT_TRUE(sheet->lblPatient->isHidden());
}

// Page 1's caption shows one "&" and no access key, in the live and the base sheet.
// The mouse over "Close" or "Save & Print" lights that button's picture and leaves the other at
// rest; over the third button, or off them, every picture rests.
TEST_F(DischargeSheet, TheMouseOverAButtonLightsItsOwnPicture)
{
    Sheet sheet = FromList();
    const auto& pictures = sheet->imgOption;
    // The first button's picture at rest is the yardstick for all three, so the check also demands
    // that their resting pictures are alike. The null check matters because two missing pictures
    // would compare equal.
    const QImage resting = PictureOf(pictures[0]);
    ASSERT_FALSE(resting.isNull());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MouseOver(sheet->lblExit[i]);
        for (int k = 0; k < 3; ++k) {
            // With the mouse over button 1, picture 1 must differ from the resting one while 0 and
            // 2 match it. With the mouse over button 2 no picture may differ.
            if (k == i && i < 2)
                EXPECT_NE(PictureOf(pictures[k]), resting) << k;
            else
                EXPECT_EQ(PictureOf(pictures[k]), resting) << k;
        }
        // Leaving the button restores its picture, so the next round starts with all of them at
        // rest.
        MouseOff(sheet->lblExit[i]);
        EXPECT_EQ(PictureOf(pictures[i]), resting);
    }
}

TEST_F(DischargeSheet, ThePageCaptionShowsItsAmpersand)
{
    for (discharge::SheetVariant variant : {discharge::SheetVariant::Live, discharge::SheetVariant::Base}) {
        Sheet sheet = FromList(variant);
        const QString caption = sheet->tabDcr->tabText(1);
        // In a Qt tab caption a single "&" marks an access key and is not drawn, while "&&" draws
        // one ampersand. mnemonic() returns an empty sequence when no access key is marked, and
        // the replacement below turns the caption into what the user reads.
        EXPECT_TRUE(QKeySequence::mnemonic(caption).isEmpty()) << caption.toStdString();
        EXPECT_EQ(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")),
                  QStringLiteral("Discharge Instructions & Medications Sheet Entry"));
    }
}

TEST_F(DischargeSheet, EnterOnTheListChoosesThePatientAndAnotherPatientStartsFromNothing)
{
    // TOLENTINO, sent home this morning, has a home care plan and no sheet yet.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = ? WHERE IDNum = '240103B'"),
            {QDateTime(QDate::currentDate(), QTime(8, 0))});
    // Opened after the update, so that the list is filled with his discharge already in the table.
    Sheet sheet = FromList();
    ChooseByKeyboard(*sheet, QStringLiteral("240103B"));
    ASSERT_EQ(sheet->tabDcr->currentIndex(), 1);
    EXPECT_TRUE(sheet->tabDcr->isTabEnabled(1));
    EXPECT_TRUE(sheet->tabDcr->isTabEnabled(2));
    EXPECT_EQ(sheet->txtIDnum->text(), "240103B");
    EXPECT_EQ(sheet->HomeCarePlan->txtAdmNum->text(), "240103B");
    EXPECT_EQ(sheet->lblPatient->text(), "TOLENTINO, RAFAEL GARCIA");
    EXPECT_FALSE(sheet->lblPatient->isHidden());
    EXPECT_FALSE(sheet->txtDcrDate->text().isEmpty());
    EXPECT_EQ(sheet->HomeCarePlan->txtReceivedBy->text(), "RAFAEL TOLENTINO"); // his plan
    EXPECT_FALSE(sheet->HomeCarePlan->txtActivityLevel->toPlainText().isEmpty());
    // A number of 0 means no sheet is stored for the visit. His plan does not change that: plan
    // and sheet are separate records.
    EXPECT_EQ(sheet->SheetTransNum(), 0);
    // The nurse types, then goes back to the list and chooses another patient.
    sheet->txtCheckUp->setText(QStringLiteral("SALVADOR, ERNESTO"));
    sheet->txtDiet->setText(QStringLiteral("SOFT DIET"));
    Type(sheet->txtDCRInstructions, QStringLiteral("Rest the ankle."));
    sheet->dtpFollowUp->setDateTime(QDateTime(QDate::currentDate().addDays(3), QTime(8, 0)));
    // Kept for a comparison further down, since his boxes are overwritten by the next choice.
    const QString hisAge = sheet->txtAge->text();
    EXPECT_EQ(sheet->txtSex->text(), "M"); // his particulars show as the chart's sheet shows them
    // The same window is used again, so choosing her has to clear what he left in it: the texts
    // typed for him, the boxes his stored plan filled, and the follow-up date moved three days
    // ahead.
    ChooseByKeyboard(*sheet, QStringLiteral("240461B"));
    EXPECT_EQ(sheet->tabDcr->currentIndex(), 1);
    EXPECT_EQ(sheet->txtIDnum->text(), "240461B");
    EXPECT_EQ(sheet->lblPatient->text(), "SAMONTE, LORNA ABRIL");
    EXPECT_EQ(sheet->txtDcrDate->text(), "");
    for (QLineEdit* field :
         {sheet->txtCheckUp, sheet->txtDiet, sheet->HomeCarePlan->txtDoc, sheet->HomeCarePlan->txtReceivedBy})
        EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
    // Her own particulars, none of his.
    EXPECT_EQ(sheet->txtSex->text(), "F");
    EXPECT_EQ(sheet->txtCS->text(), "MARRIED");
    EXPECT_FALSE(sheet->txtAge->text().isEmpty());
    // The two ages differ in the demo data, so an age left over from him would show here; a check
    // for a filled box alone would miss it.
    EXPECT_NE(sheet->txtAge->text(), hisAge);
    EXPECT_EQ(sheet->HomeCarePlan->txtAge2->text(), sheet->txtAge->text());
    EXPECT_EQ(sheet->txtDCRInstructions->toPlainText(), "");
    EXPECT_EQ(sheet->HomeCarePlan->txtActivityLevel->toPlainText(), "");
    // With no stored follow-up date the box goes back to the current moment, which the set clock
    // puts at 10:00 today.
    EXPECT_EQ(sheet->dtpFollowUp->dateTime(), QDateTime(QDate::currentDate(), QTime(10, 0)));
    // Saved for her: the previous patient's entries are not hers.
    Type(sheet->txtDCRInstructions, QStringLiteral("Small frequent meals."));
    signIns = {QStringLiteral("N1001")};
    Save(*sheet, false);
    // COALESCE turns NULL into an empty text, so NULL and '' both count as nothing saved and the
    // result is a lone "|". His leftovers would give "SALVADOR, ERNESTO|SOFT DIET".
    EXPECT_EQ(Text(QStringLiteral("SELECT COALESCE(CheckUpTo, '') || '|' || COALESCE(Diet, '') FROM "
                                  "STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'")),
              "|");
}

TEST_F(DischargeSheet, ChartModeForAnERVisitShowsTheVisitWithItsAttendingDoctor)
{
    // The visit's second doctor in the sheet's box; its attending doctor, as the chart's header
    // names him, in the home care plan's.
    struct Case
    {
        const char* rule;
        QString physician;
    };
    // Runs the same visit under both values of the setting. The plan's physician changes from one
    // doctor to the other, while the doctor on the sheet itself stays the same under both.
    for (const Case& c :
         {Case{"0", QStringLiteral("ESCALANTE, PAOLO DIZON")}, Case{"1", QStringLiteral("SALVADOR, ERNESTO GUZMAN")}}) {
        // Set before the sheet is opened, so that the new value is loaded when the doctors are
        // looked up.
        Setting(QStringLiteral("ERDoc1AttendingDR"), QLatin1String(c.rule));
        Sheet sheet = FromChart(QStringLiteral("240461B"), QStringLiteral("10461"));
        EXPECT_EQ(sheet->tabDcr->currentIndex(), 1);
        // From the chart the visit is already decided, so the list's page is closed and the nurse
        // cannot switch to another patient.
        EXPECT_FALSE(sheet->tabDcr->isTabEnabled(0));
        EXPECT_TRUE(sheet->tabDcr->isTabEnabled(2));
        EXPECT_EQ(sheet->txtIDnum->text(), "240461B");
        EXPECT_EQ(sheet->HomeCarePlan->txtAdmNum->text(), "240461B");
        EXPECT_EQ(sheet->HomeCarePlan->txtName->text(), "SAMONTE, LORNA ABRIL");
        // With no sheet stored, the box holds the visit's diagnosis as a code. Once a sheet exists
        // its own wording takes this place, as the test of the saved sheet shows.
        EXPECT_EQ(sheet->txtFinalDiagnosis->toPlainText(), "A09");
        EXPECT_EQ(sheet->txtSex->text(), "F");
        EXPECT_FALSE(sheet->txtAge->text().isEmpty());
        EXPECT_EQ(sheet->HomeCarePlan->txtAge2->text(), sheet->txtAge->text());
        EXPECT_EQ(sheet->txtDcrDate->text(), "");
        // Date and time are in two boxes; joined with a blank they must parse as one moment. This
        // checks the form of both without tying the test to a certain admission time.
        EXPECT_EQ(QDateTime::fromString(sheet->txtADMDate->text() + u' ' + sheet->txtADMTime->text(),
                                        QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                      .isValid(),
                  true);
        EXPECT_EQ(sheet->txtDoctors->text(), "ESCALANTE, PAOLO DIZON") << c.rule;
        EXPECT_EQ(sheet->HomeCarePlan->txtPhysician->text(), c.physician) << c.rule;
        EXPECT_EQ(sheet->dtpFollowUp->dateTime(), QDateTime(QDate::currentDate(), QTime(10, 0)));
        EXPECT_TRUE(sheet->lblPatient->isHidden());
        // From the chart the sheet is saved as a draft.
        EXPECT_TRUE(sheet->lblExit[1]->isHidden());
        EXPECT_FALSE(sheet->lblExit[2]->isHidden());
        // The home care plan has its own buttons with the same numbering, and they must follow the
        // sheet's: save and print hidden, draft shown.
        EXPECT_TRUE(sheet->HomeCarePlan->lblHomeCare[1]->isHidden());
        EXPECT_FALSE(sheet->HomeCarePlan->lblHomeCare[2]->isHidden());
    }
}

TEST_F(DischargeSheet, ChartModeForAnAdmissionAndForAnUnknownVisit)
{
    // An admission takes its diagnosis from this history row, so it is added before the sheet is
    // opened.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis) VALUES "
                           "('2400201', 'CONGESTIVE HEART FAILURE')"));
    Sheet sheet = FromChart(QStringLiteral("2400201"), QStringLiteral("10106"));
    EXPECT_EQ(sheet->txtIDnum->text(), "2400201");
    EXPECT_EQ(sheet->HomeCarePlan->txtName->text(), "SALAZAR, DOMINGO RIVERA");
    EXPECT_EQ(sheet->txtFinalDiagnosis->toPlainText(), "CONGESTIVE HEART FAILURE");
    EXPECT_EQ(sheet->txtDoctors->text(), "SALVADOR, ERNESTO GUZMAN");
    EXPECT_EQ(sheet->HomeCarePlan->txtPhysician->text(), "SALVADOR, ERNESTO GUZMAN");
    EXPECT_FALSE(sheet->txtAge->text().isEmpty());
    EXPECT_EQ(sheet->HomeCarePlan->txtAge2->text(), ""); // only a saved sheet fills it

    // A visit that is not found brings no message: the window opens with empty boxes and every
    // page disabled.
    Sheet unknown = FromChart(QStringLiteral("999999B"), QStringLiteral("99999"));
    EXPECT_EQ(unknown->txtIDnum->text(), "");
    EXPECT_EQ(unknown->HomeCarePlan->txtName->text(), "");
    EXPECT_FALSE(unknown->tabDcr->isTabEnabled(0));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
    // No visit: the pages stay disabled, and neither their draft save nor the plan's saves.
    EXPECT_FALSE(unknown->tabDcr->isTabEnabled(1));
    EXPECT_FALSE(unknown->tabDcr->isTabEnabled(2));
    // The instructions are filled in so that the check for empty instructions cannot be what holds
    // the save back.
    unknown->txtDCRInstructions->setPlainText(QStringLiteral("Rest at home"));
    QTest::mouseClick(unknown->lblExit[2], Qt::LeftButton);
    // A button can be set off by the mouse and by the space bar, so both are tried. No sign-in is
    // queued: a save that got as far as the sign-in would be cancelled there and leave its
    // question in box, which has to stay empty.
    QTest::keyClick(unknown->lblExit[2], Qt::Key_Space);
    for (QPushButton* save : {unknown->HomeCarePlan->lblHomeCare[1], unknown->HomeCarePlan->lblHomeCare[2]}) {
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::keyClick(save, Qt::Key_Space);
    }
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
    // Looks for both '' and NULL, because a sheet without a visit could have been stored under
    // either.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions WHERE "
                                            "IDNum = '' OR IDNum IS NULL")).Value(0).toInt(),
              0);
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseHomeCarePlan WHERE "
                                            "IDNum = '' OR IDNum IS NULL")).Value(0).toInt(),
              0);
}

TEST_F(DischargeSheet, PrintSettingGivesTheChartSaveAndPrintOnBothPages)
{
    // Turns round the chart's default on both pages: save and print is shown and the draft button
    // hidden. The setting must be in place before the sheet opens.
    Setting(QStringLiteral("AllowPrintHCPDraftER"));
    Sheet sheet = FromChart(QStringLiteral("240461B"), QStringLiteral("10461"));
    EXPECT_FALSE(sheet->lblExit[1]->isHidden());
    EXPECT_TRUE(sheet->lblExit[2]->isHidden());
    EXPECT_FALSE(sheet->HomeCarePlan->lblHomeCare[1]->isHidden());
    EXPECT_TRUE(sheet->HomeCarePlan->lblHomeCare[2]->isHidden());
}

TEST_F(DischargeSheet, SavedSheetLoadsWithItsPlanAndMedicines)
{
    Sheet sheet = FromChart(QStringLiteral("240463B"), QStringLiteral("10463"));
    EXPECT_GT(sheet->SheetTransNum(), 0);
    EXPECT_TRUE(sheet->txtDCRInstructions->toPlainText().startsWith(QStringLiteral("Drink 8 to 10 glasses")));
    // The text as loaded is kept beside the box, so that what the nurse types can be told from
    // what was stored.
    EXPECT_EQ(sheet->LoadedInstructions(), sheet->txtDCRInstructions->toPlainText());
    EXPECT_EQ(sheet->txtCheckUp->text(), "SALVADOR, ERNESTO");
    // The plan's doctor box shows the same name as the sheet's follow-up box, so a stored sheet
    // fills both pages.
    EXPECT_EQ(sheet->HomeCarePlan->txtDoc->text(), "SALVADOR, ERNESTO");
    EXPECT_EQ(sheet->dtpFollowUp->dateTime(), QDateTime(QDate::currentDate().addDays(7), QTime(9, 0)));
    EXPECT_EQ(sheet->txtDiet->text(), "Regular diet; avoid coffee and soft drinks");
    EXPECT_EQ(sheet->txtFinalDiagnosis->toPlainText(), "URINARY TRACT INFECTION"); // the sheet's, not the code
    EXPECT_EQ(sheet->txtDoctors->text(), "SALVADOR, ERNESTO GUZMAN");
    EXPECT_EQ(sheet->HomeCarePlan->txtActivityLevel->toPlainText(), "Light activities; rest when tired.");
    // Row 0 of the medicine grid is the heading, so the stored lines begin at row 1, in the order
    // they are expected here.
    EXPECT_EQ(sheet->grdMedications->grdDrugs->TextMatrix(1, 1), "CEFUROXIME 500MG TAB");
    EXPECT_EQ(sheet->grdMedications->grdDrugs->TextMatrix(2, 1), "PARACETAMOL 500MG TAB");
    // Loaded and not changed.
    EXPECT_FALSE(sheet->ChangedFlag());
    // Blanks around a text do not count as a change: the name with two in front and one behind is
    // still the stored name. Moving the follow-up by one day does count.
    sheet->txtCheckUp->setText(QStringLiteral("  SALVADOR, ERNESTO "));
    EXPECT_FALSE(sheet->ChangedFlag());
    sheet->dtpFollowUp->setDateTime(sheet->dtpFollowUp->dateTime().addDays(1));
    EXPECT_TRUE(sheet->ChangedFlag());
}

TEST_F(DischargeSheet, AnInvalidFollowUpDateOrAMissingDietColumnLeavesTheBoxes)
{
    // CheckUpInOn is stored as text, so it can hold words that are no date. The two columns are
    // spoilt in one go to check each box's own fallback.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseDischargeInstructions SET CheckUpInOn = 'NEXT WEEK', Diet = NULL "
                           "WHERE IDNum = '240463B'"));
    Sheet sheet = FromChart(QStringLiteral("240463B"), QStringLiteral("10463"));
    EXPECT_EQ(sheet->dtpFollowUp->dateTime(), QDateTime(QDate::currentDate(), QTime(10, 0)));
    // The stored words are kept as they were read, although the date box cannot show them and
    // stays at the current moment.
    EXPECT_EQ(sheet->LoadedCheckUpInOn(), "NEXT WEEK");
    EXPECT_EQ(sheet->txtDiet->text(), ""); // NULL gives an empty box
    // The date box and the stored words disagree, so the sheet counts as changed before anything
    // is typed.
    EXPECT_TRUE(sheet->ChangedFlag());

    // A database whose procedure has no Diet column: the diet box keeps what it held.
    const QString name = QStringLiteral("STATION..sp_ER_Get_DischargeInstructions_MedicationsSheet");
    // A copy of the procedure is taken before the name is registered anew. The replacement calls
    // this copy; looking the name up again inside it would find the replacement itself.
    const db::ProcFn real = *db::FindProcedure(name);
    db::RegisterProcedure(
        name,
        [real](db::Connection& conn, db::ProcCall& call) {
            db::Recordset rs = real(conn, call);
            QStringList fields = rs.FieldNames();
            // The column's name and its value in each row are removed at the same position, which
            // keeps the other columns lined up with their names.
            const int diet = rs.FieldIndex(QStringLiteral("Diet"));
            QVector<QVariantList> rows = rs.TakeRows();
            fields.removeAt(diet);
            for (QVariantList& row : rows)
                row.removeAt(diet);
            return db::Recordset(fields, rows);
        },
        1);
    // The mark is put in first to tell two cases apart: a NULL diet empties the box, as above,
    // while a missing column must leave it untouched.
    sheet->txtDiet->setText(QStringLiteral("KEPT"));
    sheet->LoadSheet();
    // Put back straight after the load, before the checks, so that a failing check cannot leave
    // the replacement in the catalogue.
    db::RegisterProcedure(name, real, 1);
    EXPECT_EQ(sheet->txtDiet->text(), "KEPT");
    EXPECT_EQ(sheet->LoadedCheckUpInOn(), "NEXT WEEK");
}

TEST_F(DischargeSheet, SaveChecksTheInstructionsAndAsksUntilSignedIn)
{
    Sheet sheet = FromChart(QStringLiteral("240461B"), QStringLiteral("10461"));
    // Five blanks count as no instructions. The check comes before the sign-in, so no window has
    // been shown when the message appears.
    Type(sheet->txtDCRInstructions, QStringLiteral("     "));
    Save(*sheet, false);
    EXPECT_EQ(box.Texts(), QStringList{"Please enter discharge instructions."});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(sheet->isVisible());

    // Cancelled, No: nothing saved, the entries stay.
    box.Clear();
    Type(sheet->txtDCRInstructions, QStringLiteral("Return if the vomiting comes back."));
    signIns = {QString()};
    // A cancelled sign-in leads to a question, and No ends the save there: no row is written, and
    // the window stays open with its text.
    box.Answer(ui::vbNo);
    Save(*sheet, false);
    const QString question =
        QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you sure you want to save "
                       "Discharge Instructions and Medications?");
    EXPECT_EQ(box.Texts(), QStringList{question});
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'")), 0);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->txtDCRInstructions->toPlainText(), "Return if the vomiting comes back.");

    // Cancelled twice, Yes each time, then signed in: a draft is saved and never printed.
    box.Clear();
    // Each cancelled sign-in is followed by the question, and Yes asks for the sign-in again. Two
    // cancels therefore need two Yes answers, and the third sign-in goes through to the save.
    signIns = {QString(), QString(), QStringLiteral("N1001")};
    box.Answer(ui::vbYes);
    box.Answer(ui::vbYes);
    Save(*sheet, false);
    EXPECT_EQ(box.Texts(),
              (QStringList{
                  question, question, QStringLiteral("Discharge Instructions and Medications successfully saved.")}));
    // The list of shown windows is not cleared between the saves: one sign-in from the save given
    // up above and three from this one make four.
    EXPECT_EQ(shown.count(QStringLiteral("frmTransaction_UserValidation")), 4);
    EXPECT_EQ(
        Text(QStringLiteral("SELECT Instructions FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'")),
        "Return if the vomiting comes back.");
    // A successful save closes the window. Since it was called without print, no report may have
    // been shown.
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(printed.empty());
}

TEST_F(DischargeSheet, SaveSendsTheChangedFlagAndTheLoadedSheetNumber)
{
    // Never saved: number 0, changed; a new sheet is written.
    Sheet first = FromChart(QStringLiteral("240461B"), QStringLiteral("10461"));
    EXPECT_EQ(first->SheetTransNum(), 0);
    // A visit without a stored sheet counts as changed even with nothing typed, so its first save
    // has something to write.
    EXPECT_TRUE(first->ChangedFlag());
    Type(first->txtDCRInstructions, QStringLiteral("Rest."));
    signIns = {QStringLiteral("N1001")};
    Save(*first, false);
    ASSERT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'")), 1);
    // Reads the number given to the new sheet, to compare it with the one the reopened window
    // loads.
    const int number =
        Count(QStringLiteral("SELECT TransNum FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'"));

    // Opened again: the same sheet is updated under its number.
    Sheet again = FromChart(QStringLiteral("240461B"), QStringLiteral("10461"));
    EXPECT_EQ(again->SheetTransNum(), number);
    EXPECT_EQ(again->txtDCRInstructions->toPlainText(), "Rest.");
    EXPECT_FALSE(again->ChangedFlag());
    // One changed word is enough to raise the flag. The save then goes out under the loaded
    // number, so the count below stays at 1 and the text is replaced instead of a second sheet
    // being added.
    Type(again->txtDCRInstructions, QStringLiteral("Rest for two days."));
    EXPECT_TRUE(again->ChangedFlag());
    signIns = {QStringLiteral("N1001")};
    Save(*again, false);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'")), 1);
    EXPECT_EQ(
        Text(QStringLiteral("SELECT Instructions FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240461B'")),
        "Rest for two days.");
}

TEST_F(DischargeSheet, TextsWithApostrophesAndFiveThousandCharactersAreStoredAsTyped)
{
    Sheet sheet = FromChart(QStringLiteral("240461B"), QStringLiteral("10461"));
    // The first sentence has 43 characters and each repeat adds 26, so the loop stops after 191
    // repeats at 5009. The cut at 5000 ends in "O'Brien's s", so trimming takes nothing away and
    // the full length is stored.
    QString instructions = QStringLiteral("Don't skip meals; it's the patient's diet. ");
    while (instructions.size() < 5000)
        instructions += QStringLiteral("Drink O'Brien's solution. ");
    instructions = instructions.left(5000).trimmed();
    Type(sheet->txtDCRInstructions, instructions);
    // The other two texts carry quotes as well, since each text goes into the table as a value of
    // its own and one that was not quoted properly would break the statement or be changed.
    sheet->txtCheckUp->setText(QStringLiteral("D'ANGELO, MARIA"));
    sheet->txtDiet->setText(QStringLiteral("No 'junk' food"));
    signIns = {QStringLiteral("N1001")};
    Save(*sheet, false);
    const db::Recordset rs = db.Own().open(QStringLiteral("SELECT Instructions, CheckUpTo, Diet FROM "
                                                           "STATION..tbNurseDischargeInstructions WHERE IDNum = ?"),
                                            {QStringLiteral("240461B")});
    ASSERT_FALSE(rs.IsEmpty()) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(rs.Text(0), instructions);
    EXPECT_EQ(rs.Text(1), "D'ANGELO, MARIA");
    EXPECT_EQ(rs.Text(2), "No 'junk' food");
}

TEST_F(DischargeSheet, SaveAndPrintFromTheListPrintsTheChosenPatientsSheet)
{
    // Another patient is the program's current one.
    foundation::Patient().Choose(QStringLiteral("10001"), QStringLiteral("240001B"));
    Sheet sheet = FromList();
    ChooseByKeyboard(*sheet, QStringLiteral("240461B"));
    Type(sheet->txtDCRInstructions, QStringLiteral("Oral rehydration solution after each loose stool."));
    signIns = {QStringLiteral("N1001")};
    Save(*sheet, true);
    EXPECT_EQ(box.Texts(), QStringList{"Discharge Instructions and Medications successfully saved."});
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_EQ(printed.size(), 1u);
    const shell::ShownReport& report = printed.front();
    EXPECT_TRUE(report.report->File().endsWith(QStringLiteral("DischargeInstructions_MedicationSheetNew.rpt")));
    // The report's parameters go by position: visit number, hospital number, then the hospital's
    // address from the globals set in SetUp.
    EXPECT_EQ(report.report->Main().ParameterValue(0)->toString(), "240461B");
    EXPECT_EQ(report.report->Main().ParameterValue(1)->toString(), "10461");
    EXPECT_EQ(report.report->Main().ParameterValue(2)->toString(), "12 PEREZ BLVD., DAGUPAN");
    // The report opens in the viewer at 125 percent, without going straight to the printer, and
    // the medication sheet's flag stays off.
    EXPECT_EQ(report.zoom, 125);
    EXPECT_FALSE(report.directPrint);
    EXPECT_FALSE(report.medicationSheet);
    EXPECT_FALSE(report.showGroupTree);
    EXPECT_EQ(report.caption, "");
    // Reads the finished pages, which shows that the report found the row just saved and not
    // merely that it was opened with the right parameters.
    const QString texts = ReportTexts(report).join(u'\n');
    EXPECT_TRUE(texts.contains(QStringLiteral("Oral rehydration solution after each loose stool.")))
        << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("SAMONTE"))) << texts.toStdString();
}

TEST_F(DischargeSheet, PrintedSheetShowsTheMedicines)
{
    // Gives the chart its save and print button, which is the setting under which a chart user
    // would reach this print.
    Setting(QStringLiteral("AllowPrintHCPDraftER"));
    Sheet sheet = FromChart(QStringLiteral("240463B"), QStringLiteral("10463"));
    signIns = {QStringLiteral("N1001")};
    // Nothing was typed, so the sheet goes into the save unchanged; it must still be printed, with
    // its stored medicines.
    Save(*sheet, true);
    ASSERT_EQ(printed.size(), 1u) << box.Texts().join(u'|').toStdString();
    const QString texts = ReportTexts(printed.front()).join(u'\n');
    EXPECT_TRUE(texts.contains(QStringLiteral("CEFUROXIME 500MG TAB"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("DIZON, TERESA"))) << texts.toStdString();
}

TEST_F(DischargeSheet, AFailingSaveShowsTheErrorAndKeepsTheWindowAndItsEntries)
{
    // The trigger lets the save begin and breaks it at the first medication line, after the
    // sheet's own row has been dealt with. An error at that point shows whether the earlier steps
    // are undone too.
    db.Exec(QStringLiteral("CREATE TRIGGER main.fail_sheet_lines BEFORE INSERT ON tbNurseDischargeMedications "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    Sheet sheet = FromChart(QStringLiteral("240463B"), QStringLiteral("10463"));
    // The text as loaded is kept, to be compared with the table once the save has failed.
    const QString before = sheet->txtDCRInstructions->toPlainText();
    Type(sheet->txtDCRInstructions, QStringLiteral("New instructions."));
    signIns = {QStringLiteral("N1001")};
    Save(*sheet, true);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->txtDCRInstructions->toPlainText(), "New instructions.");
    // Printing was asked for, but it may only follow a save that succeeded.
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(box.Texts().contains(QStringLiteral("Discharge Instructions and Medications successfully saved.")));
    // One message in all: the error, with neither a success text nor a second question beside it.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().front().contains(QStringLiteral("Please notify your IT department.")));
    // The old sheet with its lines stands.
    EXPECT_EQ(
        Text(QStringLiteral("SELECT Instructions FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '240463B'")),
        before);
    // Both old lines must still be there. Had the old lines been removed for good before the new
    // ones failed, the count would be 0.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeMedications WHERE IDNum = '240463B'")), 2);
}

TEST_F(DischargeSheet, EnterInTheFollowUpBoxLooksTheDoctorUp)
{
    Sheet sheet = FromChart(QStringLiteral("240461B"), QStringLiteral("10461"));
    sheet->activateWindow();
    // QApplication::focusWidget() gives a widget only while a window of the program is active, so
    // the focus checks below need this wait. It is bounded, so a desktop that never activates the
    // window fails the test instead of hanging it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get(), awaited::kBoundMs));
    // No doctor picked: the text stays, the focus moves on.
    sheet->txtCheckUp->setFocus();
    // The search has no entry in answers, so a list that opens for this name is closed without a
    // choice.
    QTest::keyClicks(sheet->txtCheckUp, QStringLiteral("Dr. Nobody"));
    QTest::keyClick(sheet->txtCheckUp, Qt::Key_Return);
    EXPECT_EQ(sheet->txtCheckUp->text(), "Dr. Nobody");
    EXPECT_EQ(QApplication::focusWidget(), sheet->dtpFollowUp);
    // A doctor's code is taken at once: last name, a comma and a blank, first name; the focus
    // moves on, so the diet typed next is the diet's alone.
    sheet->txtCheckUp->setFocus();
    sheet->txtCheckUp->setText(QStringLiteral("D0102"));
    // An exact code needs no choice from a list: the box changes from D0102 to the doctor's name
    // within the same key press.
    QTest::keyClick(sheet->txtCheckUp, Qt::Key_Return);
    EXPECT_EQ(sheet->txtCheckUp->text(), "MONTEMAYOR, CECILIA");
    EXPECT_EQ(QApplication::focusWidget(), sheet->dtpFollowUp);
    // Enter back on the name picked moves on, with no second look-up.
    const QStringList listsBefore = shown;
    sheet->txtCheckUp->setFocus();
    QTest::keyClick(sheet->txtCheckUp, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), sheet->dtpFollowUp);
    EXPECT_EQ(shown, listsBefore);
    EXPECT_EQ(sheet->txtCheckUp->text(), "MONTEMAYOR, CECILIA");
    QTest::keyClick(sheet->dtpFollowUp, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), sheet->txtDiet);
    // Typed as real keys to whichever box the focus chain has reached, so a wrong stop would leave
    // letters in the doctor's box, which is checked as well.
    QTest::keyClicks(sheet->txtDiet, QStringLiteral("Soft diet"));
    EXPECT_EQ(sheet->txtDiet->text(), "Soft diet");
    EXPECT_EQ(sheet->txtCheckUp->text(), "MONTEMAYOR, CECILIA");
    // A name typed over the pick is looked up again.
    sheet->txtCheckUp->setFocus();
    // Replacing the name ends the pick: Enter has to search again and must not pass over the new
    // text as already settled.
    sheet->txtCheckUp->setText(QStringLiteral("D0104"));
    QTest::keyClick(sheet->txtCheckUp, Qt::Key_Return);
    EXPECT_EQ(sheet->txtCheckUp->text(), "ESCALANTE, PAOLO");
    EXPECT_EQ(QApplication::focusWidget(), sheet->dtpFollowUp);
    // The doctor button: a doctor picked fills the box and the focus moves on; none picked
    // changes nothing.
    sheet->txtCheckUp->setText(QStringLiteral("D0104"));
    sheet->cmdSearchDoctor->click();
    EXPECT_EQ(sheet->txtCheckUp->text(), "ESCALANTE, PAOLO");
    EXPECT_EQ(QApplication::focusWidget(), sheet->dtpFollowUp);
    sheet->txtCheckUp->setText(QStringLiteral("Dr. Nobody"));
    // The button is given the focus first, so that the last check can tell "focus left alone" from
    // "focus moved on to the date".
    sheet->cmdSearchDoctor->setFocus();
    sheet->cmdSearchDoctor->click();
    EXPECT_EQ(sheet->txtCheckUp->text(), "Dr. Nobody");
    EXPECT_EQ(QApplication::focusWidget(), sheet->cmdSearchDoctor);
}

// The medicines page says what its time columns stand for, as the printed sheet does; where the
// hospital hides those columns, the words go with them.
TEST_F(DischargeSheet, TheTimeColumnsAreExplainedOnTheMedicinesPage)
{
    // The site code decides whether the time columns are shown. It is set before the sheet is
    // built: the empty code keeps the explanation visible, the other one hides it.
    for (const char* site : {"", "QOT"}) {
        SCOPED_TRACE(site);
        foundation::G().HospitalClientCode = QString::fromLatin1(site);
        Sheet sheet = FromChart(QStringLiteral("240463B"), QStringLiteral("10463"));
        // isVisible() is false for a widget on a page that is not current, so the medicines page
        // is brought up before the label is checked.
        sheet->SSTab2->setCurrentIndex(1);
        QLabel* times = sheet->grdMedications->lblTimes;
        // The words are set for both sites; only their visibility depends on the code.
        EXPECT_EQ(times->text(), "Times to take the medicine: A = AM, P = PM, N = Night");
        EXPECT_EQ(times->isVisible(), std::string_view(site).empty());
        if (times->isVisible()) {
            // Moves the label's rectangle into the sheet's own coordinates, because its position
            // is relative to its parent. The whole rectangle must fit, so a label cut off at the
            // window's edge fails although isVisible() is true for it.
            const QRect inSheet(times->mapTo(sheet.get(), QPoint(0, 0)), times->size());
            EXPECT_TRUE(sheet->rect().contains(inSheet));
        }
    }
    foundation::G().HospitalClientCode.clear();
}

} // namespace
