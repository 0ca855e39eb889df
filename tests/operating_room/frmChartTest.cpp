/*
 * Drives the operation record's window by keys, clicks and scripted answers, then checks its
 * boxes, its messages and the stored rows. A case first chooses the patient and the operation
 * number in program-wide state, 0 standing for a new record, and sets the site and its settings;
 * Opened() then builds the window on them. Dialogs are answered from the answers map, message
 * boxes through box and sign-ins from signIns, so these must be filled before the key or call that
 * needs them. After a save the row is read by the number in CurrentOperatingNum().
 */
#include "ORFixture.h"

#include "components/SiblingComponents.h"
#include "operating_room/frmChart.h"
#include "operating_room/frmStaff.h"
#include "reports/Report.h"
#include "shell/reports/ReportLoader.h"
#include "shell/ShellGlobals.h"
#include "suite/components/SiblingComponents.h"
#include "support/Awaited.h"
#include "support/CloseWays.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/BoxText.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <functional>

#include <gtest/gtest.h>

using operating_room::CurrentOperatingNum;
using operating_room::frmChart;

namespace {

// Answers the suite's pick list by taking the row whose first cell is `code`.
int PickCode(QDialog* dialog, const QString& code)
{
    auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("lvwList"));
    // The test on list stands in the loop condition, so a dialog without such a list ends as
    // rejected instead of reading a null pointer. A code that is not listed ends the same way.
    for (int r = 0; list && r < list->rowCount(); ++r) {
        if (list->item(r, 0) && list->item(r, 0)->text() == code) {
            // The row has to be current before OK is clicked, since that is how the choice reaches
            // the dialog.
            list->setCurrentCell(r, 0);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            return dialog->result();
        }
    }
    return int(QDialog::Rejected);
}

// Answers the staff picker: it loads as it would when shown, then Enter on the row of `code`.
int PickStaff(QDialog* dialog, const QString& code)
{
    dialog->show();
    auto* grid = dialog->findChild<ui::FlexGrid*>(QStringLiteral("MSHFlexGrid1"));
    // An empty code asks for row 0, and a code that is not found falls back to row 0 as well. A
    // wrong code therefore picks another person instead of failing here; the case sees it in the
    // box afterwards.
    const int row = code.isEmpty() ? 0 : RowHolding(*grid, code);
    grid->SetRow(row < 0 ? 0 : row);
    QTest::keyClick(grid, Qt::Key_Return);
    dialog->hide();
    return dialog->result();
}

// Reads the mark from the widget's "required" property, not from its colour. A widget that was
// never marked has no such property and counts as not required.
bool Red(const QWidget* w)
{
    return w->property("required").toBool();
}

// Holds the steps the cases share. NewOperation() or StoredOperation() comes first, because they
// set the patient and number that the window built by Opened() works on; FillValid() and
// Activate() then need that open window.
class ChartWindow : public orfixture::ORTest
{
protected:
    // DELA PAZ's ER visit, no operation yet.
    void NewOperation()
    {
        foundation::Patient().Choose(QStringLiteral("10001"), QStringLiteral("240001B"));
        CurrentOperatingNum() = QStringLiteral("0");
    }
    // The debridement recorded for VILLANUEVA's ER visit.
    QString StoredOperation()
    {
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        // The number is looked up by the reference, since operation numbers are given out by the
        // database and not fixed in the cases.
        CurrentOperatingNum() = Text(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile "
                                                    "WHERE REFNUM = 'OR-1001'"));
        return CurrentOperatingNum();
    }
    // Hands the window its procedure before Open(). Without a procedure id the reference stays
    // empty too; with one it is OR-1001, whichever procedure was named. A failed opening is
    // reported but the window is still returned, so the case goes on.
    std::unique_ptr<frmChart> Opened(const QString& procedureId = {}, const QString& procedureName = {})
    {
        auto chart = std::make_unique<frmChart>();
        chart->SetProcedureID(procedureId);
        chart->SetProcedureName(procedureName);
        chart->SetRefNum(procedureId.isEmpty() ? QString() : QStringLiteral("OR-1001"));
        EXPECT_TRUE(chart->Open()) << box.Texts().join(u'|').toStdString();
        return chart;
    }
    // Fills what the checks ask for, for DELA PAZ's new operation.
    void FillValid(frmChart& c)
    {
        c.txtPhicCode->setText(QStringLiteral("12001"));
        c.txtSurgeon[0]->setText(QStringLiteral("D0102"));
        c.txtAnesthesiologist->setText(QStringLiteral("D0101"));
        c.txtAnesthesia->setText(QStringLiteral("GENERAL ANESTHESIA"));
        c.txtOPerformed->setText(QStringLiteral("OR02"));
        c.txtCNurse[0]->setText(QStringLiteral("OR104"));
        c.txtSNurse[0]->setText(QStringLiteral("OR103"));
        c.cboORRoom->setEditText(QStringLiteral("OR 2"));
        // The five times rise strictly, 09:00, 09:10, 09:20, 09:50 and 10:05, because equal
        // moments are refused as well. The days stay as the window opened them, so a case can
        // break the chain by moving one picker.
        c.dtpTimeIn->setTime(QTime(9, 0));
        c.dtpAnesTime->setTime(QTime(9, 10));
        c.dtpCuttingTime->setTime(QTime(9, 20));
        c.dtpClosingTime->setTime(QTime(9, 50));
        c.dtpTimeOut->setTime(QTime(10, 5));
    }
    int Operations() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile")); }
    void Rights(const QString& user, const QString& rights)
    {
        // The old rights are removed first, so the user holds exactly the ones given and nothing
        // left from the starting data.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {user});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                {user, rights});
    }
    // Shown and active, so that the focus can be asked.
    void Activate(QWidget& w)
    {
        w.show();
        w.activateWindow();
        // ASSERT leaves only this helper, not the case that called it. If the window does not
        // become active, the failure is recorded and the case runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
    }
};

// A site and the settings switched on for it, with the checks on the window that results. An empty
// site stands for one without special rules.
struct LayoutCase
{
    const char* name;
    QString site;
    QStringList settings;
    std::function<void(frmChart&)> expect;
};

class ChartLayouts : public ChartWindow, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ChartLayouts, FollowSiteAndSettings)
{
    // Site and settings come before Opened(), as the layout is decided when the window opens.
    Site(GetParam().site);
    // Turned off for all layouts, so the operation record's print button starts from the same
    // state whatever the site.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isORTechPrint = 0"));
    for (const QString& key : GetParam().settings)
        Setting(key);
    NewOperation();
    auto chart = Opened();
    GetParam().expect(*chart);
}

INSTANTIATE_TEST_SUITE_P(
    Sites,
    ChartLayouts,
    ::testing::Values(
        LayoutCase{"plainSite", "", {}, [](frmChart& c) {
                       EXPECT_TRUE(c.SSTab1->isTabVisible(2));
                       EXPECT_TRUE(c.SSTab1->isTabVisible(6));
                       EXPECT_FALSE(c.SSTab1->isTabVisible(9));
                       EXPECT_FALSE(c.SSTab2->isTabVisible(2));
                       EXPECT_FALSE(c.SSTab2->isTabVisible(3));
                       EXPECT_TRUE(c.cmdOption[3]->isHidden());
                       EXPECT_TRUE(c.cmdOption[2]->isHidden()); // no OR-tech print at the demo hospital
                       EXPECT_FALSE(c.fraAROD->isHidden());
                       EXPECT_EQ(c.optSponge[0]->text(), QStringLiteral("Yes"));
                       // Without settings the nurses, the frame and the first label are marked as
                       // required while the category is not. The "settings" case below turns these
                       // marks round.
                       EXPECT_TRUE(Red(c.fraScrub) && Red(c.fraCirculating) && Red(c.Frame6) && Red(c.Label1[0]));
                       EXPECT_FALSE(Red(c.lblCategory));
                       EXPECT_EQ(c.cboCategory->count(), 4);
                       EXPECT_TRUE(c.dtpAnesDone->isHidden());
                   }},
        LayoutCase{"xev", "XEV", {}, [](frmChart& c) {
                       // This site loses three of the tabs the plain site shows and gains tab 9.
                       // It also words the sponge choice as Complete and Incomplete, where the
                       // plain site has Yes.
                       EXPECT_FALSE(c.SSTab1->isTabVisible(2));
                       EXPECT_FALSE(c.SSTab1->isTabVisible(3));
                       EXPECT_FALSE(c.SSTab1->isTabVisible(6));
                       EXPECT_TRUE(c.SSTab1->isTabVisible(9));
                       EXPECT_TRUE(c.fraAROD->isHidden());
                       EXPECT_EQ(c.optSponge[0]->text(), QStringLiteral("Complete"));
                       EXPECT_EQ(c.optSponge[1]->text(), QStringLiteral("Incomplete"));
                   }},
        LayoutCase{"qarv", "QARV", {}, [](frmChart& c) {
                       EXPECT_FALSE(c.SSTab1->isTabVisible(2));
                       EXPECT_FALSE(c.SSTab1->isTabVisible(9));
                       EXPECT_TRUE(c.SSTab2->isTabVisible(3));
                       EXPECT_FALSE(c.cmdOption[3]->isHidden());
                       // At this site the nurses, the anesthesiologists and the type of anesthesia
                       // may stay empty. The plain site marks both nurse frames.
                       EXPECT_FALSE(Red(c.fraCirculating) || Red(c.fraAnesthesiologists) || Red(c.fraScrub) ||
                                    Red(c.lblAnesthesia));
                       EXPECT_TRUE(Red(c.Frame1));
                       // The fixture's clock stands at ten, and a new record takes its starting
                       // time from it.
                       EXPECT_EQ(c.dtpTimeStart->time(), QTime(10, 0));
                   }},
        LayoutCase{"wug", "WUG", {}, [](frmChart& c) {
                       EXPECT_FALSE(c.SSTab1->isTabVisible(9));
                       EXPECT_TRUE(Red(c.Frame6));
                   }},
        LayoutCase{"wuntal", "WUNTAL", {}, [](frmChart& c) { EXPECT_FALSE(Red(c.Frame6)); }},
        LayoutCase{"settings",
                   "",
                   {"ORShowCompleteInc", "ORShowAnesthesiaDone", "ORDontRequirePHICCode", "ORRequireChartCategory",
                    "ORDontRequireAnes", "ORDontRequireScrub", "ORDontRequireCirc", "ORHideOpenHeartCategory",
                    "ORHideMediumCategory"},
                   [](frmChart& c) {
                       // Every setting of this case at once: ORShowCompleteInc brings tab 2 and
                       // takes away the sponge choice, ORShowAnesthesiaDone brings the done
                       // pickers, and the "DontRequire" settings take off the marks.
                       EXPECT_TRUE(c.SSTab2->isTabVisible(2));
                       EXPECT_TRUE(c.optSponge[0]->isHidden());
                       EXPECT_TRUE(c.lblSponge->isHidden());
                       EXPECT_FALSE(c.dtpAnesDone->isHidden());
                       EXPECT_FALSE(c.dtpAnesDoneDate->isHidden());
                       EXPECT_FALSE(Red(c.Label1[0]) || Red(c.Label1[1]) || Red(c.Label1[2]));
                       EXPECT_TRUE(Red(c.lblCategory));
                       EXPECT_FALSE(Red(c.fraAnesthesiologists) || Red(c.lblAnesthesia) || Red(c.fraScrub) ||
                                    Red(c.fraCirculating));
                       QStringList items;
                       for (int i = 0; i < c.cboCategory->count(); ++i)
                           items << c.cboCategory->itemText(i);
                       // With both hide settings on, two of the four categories remain. The next
                       // case hides Medium alone and so keeps Open Heart, which shows that the two
                       // settings work separately.
                       EXPECT_EQ(items, (QStringList{"Major", "Minor"}));
                   }},
        LayoutCase{"onlyMediumHidden", "", {"ORHideMediumCategory"}, [](frmChart& c) {
                       QStringList items;
                       for (int i = 0; i < c.cboCategory->count(); ++i)
                           items << c.cboCategory->itemText(i);
                       EXPECT_EQ(items, (QStringList{"Major", "Minor", "Open Heart"}));
                   }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ChartWindow, ANewProcedureStartsFromTheServerClockAndCannotPrintOrReset)
{
    // Both print buttons have to be on the window to be clicked: this flag brings the operation
    // record's, and the site QARV the anesthesia record's.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isORTechPrint = 1"));
    Site(QStringLiteral("QARV"));
    NewOperation();
    auto chart = Opened();
    EXPECT_EQ(chart->txtPatient->text(), QStringLiteral("DELA PAZ, ROSARIO MENDOZA"));
    EXPECT_EQ(chart->txtRoom->text(), QStringLiteral("OPD"));
    EXPECT_EQ(chart->txtDiagnosis->text(), QString());
    for (QTimeEdit* t : {chart->dtpTimeIn, chart->dtpAnesTime, chart->dtpCuttingTime, chart->dtpClosingTime,
                         chart->dtpTimeOut})
        EXPECT_EQ(t->time(), QTime(10, 0)) << t->objectName().toStdString();
    EXPECT_EQ(chart->dtpOp->date(), QDate::currentDate());
    EXPECT_TRUE(chart->optSponge[0]->isChecked());
    EXPECT_EQ(chart->cboCategory->currentText(), QString());
    EXPECT_EQ(chart->txtPhicCode->text(), QString());
    // There is nothing to reset while the record has no number, so the button is hidden; the print
    // buttons stay and refuse with a message instead.
    EXPECT_TRUE(chart->cmdReset->isHidden());
    QTest::mouseClick(chart->cmdOption[2], Qt::LeftButton);
    QTest::mouseClick(chart->cmdOption[3], Qt::LeftButton);
    EXPECT_EQ(box.Texts(),
              (QStringList{"Sorry, no clinical operation record.", "Sorry, no anesthesia record to print."}));
}

TEST_F(ChartWindow, AStoredOperationLoadsItsTeamCodesAndRVS)
{
    StoredOperation();
    auto chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
    EXPECT_EQ(chart->txtSurgeon[0]->text(), QStringLiteral("D0102"));
    EXPECT_EQ(chart->lblInfo[0]->text(), QStringLiteral("MONTEMAYOR, CECILIA"));
    EXPECT_EQ(chart->lblInfo[3]->text(), QStringLiteral("QUIAMBAO, ROWENA LIM"));
    EXPECT_EQ(chart->lblInfo[9]->text(), QStringLiteral("WOUND DEBRIDEMENT"));
    EXPECT_EQ(chart->cboCategory->currentText(), QStringLiteral("Minor")); // stored "2"
    EXPECT_EQ(chart->txtPhicCode->text(), QStringLiteral("12001"));
    EXPECT_FALSE(chart->txtRVSDescription->text().isEmpty());
    // The RVS unit that belongs to the stored code 12001. Entering the same code by hand in a
    // later case gives the same 4.
    EXPECT_EQ(chart->lblInfo[15]->text(), QStringLiteral("4"));
    // The demo's debridement was done in the hour and a half before it was loaded.
    const QTime in = QTime::fromString(Text(QStringLiteral("SELECT PatientIn FROM STATION..tbORMasterFile "
                                                           "WHERE REFNUM = 'OR-1001'"))
                                           .trimmed(),
                                       QStringLiteral("hh:mm:ss AP"));
    // Checked first, because an invalid time formats as an empty text, and a comparison of two
    // empty texts would pass.
    ASSERT_TRUE(in.isValid());
    // Compared to the minute only, so a difference in the seconds does not matter here.
    EXPECT_EQ(chart->dtpTimeIn->time().toString(QStringLiteral("hh:mm")), in.toString(QStringLiteral("hh:mm")));
    EXPECT_EQ(chart->cboORRoom->currentText(), QStringLiteral("OR 2"));
    EXPECT_FALSE(chart->cmdReset->isHidden());
    // The active rooms in their order.
    EXPECT_EQ(chart->cboORRoom->count(), 5);
    EXPECT_EQ(chart->cboORRoom->itemText(0), QStringLiteral("OR 1"));
}

TEST_F(ChartWindow, CategoryComesFromTheRVSUnitWhenAutomaticAndSitesWugXevShowTheProcedureAsCode)
{
    // Turned on before the window opens; the category box is then locked, as its value is worked
    // out from the unit and not chosen.
    db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ORCategoryAuto = 1"));
    Site(QStringLiteral("XEV"));
    StoredOperation();
    auto chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
    EXPECT_FALSE(chart->cboCategory->isEnabled());
    // At this site the code box holds the procedure's own code, OR02, where the plain site shows
    // the RVS code 12001 for the same operation.
    EXPECT_EQ(chart->txtPhicCode->text(), QStringLiteral("OR02"));
    EXPECT_EQ(chart->txtRVSDescription->text(), QStringLiteral("WOUND DEBRIDEMENT"));
    // The unit of the stored RVS code (4) decides, not the stored category.
    db.Exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET Category = '3'"));
    EXPECT_EQ(chart->cboCategory->currentText(), QStringLiteral("Minor"));
}

TEST_F(ChartWindow, AVisitThePatientSearchCannotFindFailsTheOpening)
{
    // The patient exists but the visit does not. Open() has to return false with a single message,
    // so that the caller does not show an empty record.
    foundation::Patient().Choose(QStringLiteral("10001"), QStringLiteral("999999B"));
    frmChart chart;
    EXPECT_FALSE(chart.Open());
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().title, QStringLiteral("Notification"));
}

TEST_F(ChartWindow, LookUpsFillCodesAndNamesAndMoveOn)
{
    NewOperation();
    auto chart = Opened();
    Activate(*chart);
    // A doctor's code taken at once; the label shows "Last, First".
    chart->txtSurgeon[1]->setFocus();
    // setText only places the code; the look-up runs on Enter, which also fills the label and
    // moves the focus on.
    chart->txtSurgeon[1]->setText(QStringLiteral("D0102"));
    QTest::keyClick(chart->txtSurgeon[1], Qt::Key_Return);
    EXPECT_EQ(chart->lblInfo[1]->text(), QStringLiteral("MONTEMAYOR, CECILIA"));
    EXPECT_FALSE(chart->txtSurgeon[1]->hasFocus());
    // The staff picker, with the box's text as its key.
    answers[QStringLiteral("frmStaff")] = [](QDialog* d) { return PickStaff(d, QStringLiteral("OR104")); };
    // The picker's answer, OR104, replaces the typed "TOR" in the box, and the label beside it
    // takes the name.
    chart->txtCNurse[1]->setText(QStringLiteral("TOR"));
    chart->txtCNurse[1]->setFocus();
    QTest::keyClick(chart->txtCNurse[1], Qt::Key_Return);
    EXPECT_EQ(chart->txtCNurse[1]->text(), QStringLiteral("OR104"));
    EXPECT_EQ(chart->lblInfo[6]->text(), QStringLiteral("TORRALBA, FELIX "));
    // Closed without a pick, the box and its label empty.
    answers[QStringLiteral("frmStaff")] = [](QDialog*) { return int(QDialog::Rejected); };
    // The box still holds OR104 from the pick before. Closing the staff picker without a choice
    // empties box and label, unlike the doctors' list further down, which leaves the typed text
    // alone.
    chart->txtCNurse[1]->setFocus();
    QTest::keyClick(chart->txtCNurse[1], Qt::Key_Return);
    EXPECT_EQ(chart->txtCNurse[1]->text(), QString());
    EXPECT_EQ(chart->lblInfo[6]->text(), QString());
    // The anaesthesia type keeps the description, not the code.
    chart->txtAnesthesia->setText(QStringLiteral("EA02"));
    chart->txtAnesthesia->setFocus();
    QTest::keyClick(chart->txtAnesthesia, Qt::Key_Return);
    EXPECT_EQ(chart->txtAnesthesia->text(), QStringLiteral("SPINAL ANESTHESIA"));
    // The AROD button offers the whole list; its label starts with a blank.
    answers[QStringLiteral("frmCodeSearch")] = [](QDialog* d) { return PickCode(d, QStringLiteral("D0101")); };
    QTest::mouseClick(chart->cmdAROD, Qt::LeftButton);
    EXPECT_EQ(chart->txtAROD->text(), QStringLiteral("D0101"));
    EXPECT_EQ(chart->lblInfo[8]->text(), QStringLiteral(" SALVADOR, ERNESTO"));
    // Nothing picked: the box keeps its text and the focus.
    answers.erase(QStringLiteral("frmCodeSearch"));
    // With the answer erased, nobody chooses from the list that opens for this unknown code. Text
    // and focus stay, so the entry can be corrected.
    chart->txtAnesthesiologist->setText(QStringLiteral("NOBODY"));
    chart->txtAnesthesiologist->setFocus();
    QTest::keyClick(chart->txtAnesthesiologist, Qt::Key_Return);
    EXPECT_EQ(chart->txtAnesthesiologist->text(), QStringLiteral("NOBODY"));
    EXPECT_TRUE(chart->txtAnesthesiologist->hasFocus());
    // An empty optional box opens the whole list; left with nothing chosen, it hands the keys to
    // the next field, so that Enter walks on, and nothing is stored in the box.
    for (QLineEdit* optional : {chart->txtAnesthesiologist, chart->txtSurgeon[2], chart->txtAnesthesia}) {
        SCOPED_TRACE(optional->objectName().toStdString());
        int lists = 0;
        // Counts how often the list opens, so that the check below catches both an empty box that
        // skips its list and one that opens it twice.
        answers[QStringLiteral("frmCodeSearch")] = [&lists](QDialog*) {
            ++lists;
            return int(QDialog::Rejected);
        };
        optional->clear();
        optional->setFocus();
        QTest::keyClick(optional, Qt::Key_Return);
        EXPECT_EQ(lists, 1);
        EXPECT_EQ(optional->text(), QString());
        EXPECT_FALSE(optional->hasFocus()) << "the keys stayed in the box";
    }
    // The last answer holds a reference to a counter that ended with its loop turn, so it must not
    // stay in the map.
    answers.erase(QStringLiteral("frmCodeSearch"));
}

TEST_F(ChartWindow, ProcedureBoxLooksUpOnlyWhenOperationsAreRecordedWithoutCharges)
{
    NewOperation();
    {
        // The first window lives in its own block and is gone before the setting changes. The
        // second one opens under the new setting, since the box is made read-only or not when the
        // window opens.
        auto chart = Opened();
        EXPECT_TRUE(chart->txtOPerformed->isReadOnly());
    }
    Setting(QStringLiteral("ClinicalOperationWithNoPostCharge"));
    auto chart = Opened();
    chart->show();
    EXPECT_FALSE(chart->txtOPerformed->isReadOnly());
    chart->txtOPerformed->setText(QStringLiteral("OR01"));
    chart->txtOPerformed->setFocus();
    QTest::keyClick(chart->txtOPerformed, Qt::Key_Return);
    EXPECT_EQ(chart->lblInfo[9]->text(), QStringLiteral("APPENDECTOMY"));
}

TEST_F(ChartWindow, RVSCodeKnownFillsAtOnceUnknownOpensTheSearchAndTypingClearsThePoints)
{
    NewOperation();
    auto chart = Opened();
    Activate(*chart);
    chart->txtPhicCode->setFocus();
    QTest::keyClicks(chart->txtPhicCode, QStringLiteral("12001"));
    // A known code is filled in without the search dialog and keeps the focus in the box.
    QTest::keyClick(chart->txtPhicCode, Qt::Key_Return);
    EXPECT_EQ(chart->lblInfo[15]->text(), QStringLiteral("4"));
    EXPECT_FALSE(shown.contains(QStringLiteral("frmPHICRVS")));
    EXPECT_TRUE(chart->txtPhicCode->hasFocus());
    // One character less makes 1200, which the old points and description no longer fit, so both
    // are cleared at once and not at the next Enter.
    QTest::keyClick(chart->txtPhicCode, Qt::Key_Backspace);
    EXPECT_EQ(chart->lblInfo[15]->text(), QString());
    EXPECT_EQ(chart->txtRVSDescription->text(), QString());
    // An unknown code opens the search. As no answer is set for it, nothing is chosen, and the
    // code is removed rather than kept without points.
    chart->txtPhicCode->setText(QStringLiteral("99999"));
    QTest::keyClick(chart->txtPhicCode, Qt::Key_Return);
    EXPECT_TRUE(shown.contains(QStringLiteral("frmPHICRVS")));
    EXPECT_EQ(chart->txtPhicCode->text(), QString()); // closed without a choice
}

TEST_F(ChartWindow, RVSCodeUsesTheRelativeValueScaleListWhereTheSiteAsks)
{
    suite::RegisterSiblingComponents();
    // The look-up object is created by its name, which needs the registration on the line before.
    // It then gets the database connection through its real type, before a window asks it for
    // codes.
    shell::Siblings().RVSLookup = components::CreateSiblingObject(QString::fromLatin1(components::RVSProgId));
    auto* rvs = dynamic_cast<components::RVS*>(shell::Siblings().RVSLookup.get());
    ASSERT_NE(rvs, nullptr);
    ASSERT_TRUE(rvs->InitConnection(db.Conn()));
    Setting(QStringLiteral("ORUseNonPHICDescription"));
    NewOperation();
    auto chart = Opened();
    answers[QStringLiteral("frmCodeSearch")] = [](QDialog* d) { return PickCode(d, QStringLiteral("10060")); };
    // The typed 12001 is a known code, yet under this setting Enter opens the list, and the row
    // picked there decides: 10060 with 3 points.
    chart->txtPhicCode->setText(QStringLiteral("12001"));
    QTest::keyClick(chart->txtPhicCode, Qt::Key_Return);
    EXPECT_EQ(chart->txtPhicCode->text(), QStringLiteral("10060"));
    EXPECT_EQ(chart->lblInfo[15]->text(), QStringLiteral("3"));
    // The object sits in program-wide state and was given this case's connection, so it is dropped
    // before that connection goes.
    shell::Siblings().RVSLookup.reset();
}

TEST_F(ChartWindow, TypedApostrophesBecomeBackquotesAndLinkedPickersFollow)
{
    Site(QStringLiteral("QARV"));
    Setting(QStringLiteral("ORShowAnesthesiaDone"));
    NewOperation();
    auto chart = Opened();
    chart->show();
    chart->txtRemarks->setFocus();
    // Typed key by key, since the apostrophe is replaced as it is entered; both the multi-line and
    // the single-line box do this.
    QTest::keyClicks(chart->txtRemarks, QStringLiteral("O'BRIEN"));
    EXPECT_EQ(chart->txtRemarks->toPlainText(), QStringLiteral("O`BRIEN"));
    chart->txtOtherSurgeons->setFocus();
    QTest::keyClicks(chart->txtOtherSurgeons, QStringLiteral("D'ANGELO"));
    EXPECT_EQ(chart->txtOtherSurgeons->text(), QStringLiteral("D`ANGELO"));

    // The end time and the anesthesia-done time are one moment shown twice, so each follows the
    // other: 11:00 goes across one way and 11:30 comes back.
    chart->dtpTimeEnd->setTime(QTime(11, 0));
    EXPECT_EQ(chart->dtpAnesDone->time(), QTime(11, 0));
    chart->dtpAnesDone->setTime(QTime(11, 30));
    EXPECT_EQ(chart->dtpTimeEnd->time(), QTime(11, 30));
    chart->dtpTimeStart->setTime(QTime(9, 15));
    EXPECT_EQ(chart->dtpAnesTime->time(), QTime(9, 15));
    // The start is linked in one direction only. Setting it to 09:15 moves the anesthesia time,
    // but moving that to 09:20 leaves the start at 09:15.
    chart->dtpAnesTime->setTime(QTime(9, 20));
    EXPECT_EQ(chart->dtpTimeStart->time(), QTime(9, 15));
}

// VILLANUEVA's debridement with a name typed among the other surgeons: Esc, the title bar's close
// button, Ctrl+F4 and "&Close" each ask first; No keeps the window with what was typed, Yes closes.
TEST_F(ChartWindow, EveryWayOfClosingAsksBeforeTheEntriesAreDropped)
{
    const QString question = QStringLiteral("Are you sure to close this window?");
    // Builds a fresh window with typed text for each way of closing, since the one before it has
    // been closed by then.
    const auto typed = [&] {
        StoredOperation();
        auto chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
        Activate(*chart);
        chart->txtOtherSurgeons->setFocus();
        QTest::keyClicks(chart->txtOtherSurgeons, QStringLiteral("Dr. Lim"));
        return chart;
    };
    for (const CloseWay way : kCloseWays) {
        SCOPED_TRACE(NameOf(way));
        auto chart = typed();
        ExpectClosingAsks(*chart, way, true, box, question, [&chart] {
            EXPECT_EQ(chart->txtOtherSurgeons->text(), QStringLiteral("Dr. Lim"));
        });
        // No is the default: Enter pressed after the key keeps the record.
        ASSERT_FALSE(box.All().isEmpty());
        // The default-button bit in the message style puts Enter on the second button, which is
        // No, so a key pressed too quickly does not drop the entries.
        EXPECT_TRUE(box.All()[0].style & ui::vbDefaultButton2);
    }
    auto chart = typed();
    box.Clear();
    // The answer is set before the key, as the question is asked and answered while the key is
    // handled. After No the window and its text must still be there; the second press, answered
    // Yes, closes it.
    box.Answer(ui::vbNo);
    chart->cmdOption[1]->setFocus();
    QTest::keyClick(chart->cmdOption[1], Qt::Key_Space);
    EXPECT_EQ(box.Texts(), QStringList{question});
    ASSERT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->txtOtherSurgeons->text(), QStringLiteral("Dr. Lim"));
    box.Answer(ui::vbYes);
    QTest::keyClick(chart->cmdOption[1], Qt::Key_Space);
    EXPECT_FALSE(chart->isVisible());
}

// The names typed in the "Others" boxes are stored as typed; a code box still takes capitals.
TEST_F(ChartWindow, OtherNamesAreStoredAsTypedAndCodesInCapitals)
{
    NewOperation();
    auto chart = Opened();
    Activate(*chart);
    FillValid(*chart);
    const std::pair<QLineEdit*, QString> others[] = {{chart->txtOtherSurgeons, QStringLiteral("Dr. de la Cruz")},
                                                     {chart->txtSOthers, QStringLiteral("Ms. Reyes")},
                                                     {chart->txtCOthers, QStringLiteral("Mr. McBride")}};
    for (const auto& [other, name] : others) {
        other->setFocus();
        QTest::keyClicks(other, name);
        EXPECT_EQ(other->text(), name);
    }
    chart->txtSurgeon[1]->setFocus();
    // Typed in small letters to show the contrast: a code box turns d0101 into D0101, while the
    // name boxes above kept their small letters.
    QTest::keyClicks(chart->txtSurgeon[1], QStringLiteral("d0101"));
    EXPECT_EQ(chart->txtSurgeon[1]->text(), QStringLiteral("D0101"));
    // The sign-in the coming save will use. The save asks who is signing, so it needs an entry
    // here.
    signIns = {QStringLiteral("N1001")};
    ASSERT_TRUE(chart->SaveOperationRecord()) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT OtherSurgeons || '|' || SNOthers || '|' || CNOthers FROM "
                                  "STATION..tbORMasterFile WHERE OperatingNum = ?"),
                   {CurrentOperatingNum()}),
              QStringLiteral("Dr. de la Cruz|Ms. Reyes|Mr. McBride"));
}

// Climbs through the checks one at a time: each step fills just the field the last message named,
// so the next message has to be the next check in order. Only the first message of a save is
// looked at, and the row count at the end shows that no refused save wrote anything.
TEST_F(ChartWindow, TheChecksComeInTheirOrderAndStopTheSave)
{
    NewOperation();
    auto chart = Opened();
    Activate(*chart);
    const int before = Operations();
    // Each refusal from the other page, the keys on the save's own command; then the keys go to
    // the box the refusal names, on its page.
    const auto save = [&] {
        box.Clear();
        // Turns to another page and puts the focus on the save button, so a focus found on the
        // named box afterwards was moved there by the refusal and not left from the step before.
        chart->SSTab2->setCurrentIndex(chart->SSTab2->currentIndex() == 0 ? 1 : 0);
        chart->cmdOption[0]->setFocus();
        EXPECT_FALSE(chart->SaveOperationRecord());
        return box.Texts().value(0);
    };
    const auto keysOn = [](QWidget* field) {
        return QApplication::focusWidget() == field && field->isVisible();
    };
    EXPECT_EQ(save(), QStringLiteral("Can't save blank PHIC Code and RVS. Please enter RVS."));
    EXPECT_TRUE(keysOn(chart->txtPhicCode));
    EXPECT_EQ(chart->SSTab2->currentIndex(), 1);
    chart->txtPhicCode->setText(QStringLiteral("12001"));
    EXPECT_EQ(save(), QStringLiteral("Please provide the surgeons."));
    EXPECT_TRUE(keysOn(chart->txtSurgeon[0]));
    EXPECT_EQ(chart->SSTab2->currentIndex(), 0);
    chart->txtSurgeon[2]->setText(QStringLiteral("D0102")); // the second assistant alone is enough
    EXPECT_EQ(save(), QStringLiteral("Please provide the anesthesiologists."));
    EXPECT_TRUE(keysOn(chart->txtAnesthesiologist));
    chart->txtAnesthesiologist->setText(QStringLiteral("D0101"));
    EXPECT_EQ(save(), QStringLiteral("Please provide anesthesia type."));
    EXPECT_TRUE(keysOn(chart->txtAnesthesia));
    // Free text is enough for the type of anesthesia; this check asks only that the box is not
    // empty.
    chart->txtAnesthesia->setText(QStringLiteral("GENERAL"));
    EXPECT_EQ(save(), QStringLiteral("Please provide operation procedure."));
    EXPECT_TRUE(keysOn(chart->txtOPerformed));
    chart->txtOPerformed->setText(QStringLiteral("OR02"));
    EXPECT_EQ(save(), QStringLiteral("Please provide circulating nurses."));
    EXPECT_TRUE(keysOn(chart->txtCNurse[0]));
    chart->txtCOthers->setText(QStringLiteral("MS. RAMOS")); // "Others" alone passes
    EXPECT_EQ(save(), QStringLiteral("Please provide scrub nurses."));
    EXPECT_TRUE(keysOn(chart->txtSNurse[0]));
    chart->txtSNurse[1]->setText(QStringLiteral("OR103"));
    EXPECT_EQ(save(), QStringLiteral("Please provide OR room."));
    EXPECT_TRUE(keysOn(chart->cboORRoom));
    // With the room given, the required fields are complete and the time chain comes last. The
    // pickers still hold the opening time of ten, so anesthesia equals patient in and the first
    // link is refused.
    chart->cboORRoom->setEditText(QStringLiteral("OR 1"));
    EXPECT_EQ(save(), QStringLiteral("Anesthesia time must not be the same or earlier than Patient Time In."));
    // The mask keeps just the icon part of the style; buttons and default button are left out of
    // the comparison.
    EXPECT_EQ(box.All().front().style & 0x70, ui::vbInformation);
    EXPECT_EQ(Operations(), before);
    // The save always leaves the code search interactive.
    EXPECT_TRUE(components::CodeSearch().SearchMode());
}

// A nurse who has since left the operating room stays on the operation she worked: its save with
// her box as it loaded stores her again; typed anew into another box she is refused there.
TEST_F(ChartWindow, ANurseWhoHasLeftTheOperatingRoomIsKeptOnTheOperationSheWorked)
{
    const QString number = StoredOperation();
    // Changed before the window opens, so she is already outside the operating room when the
    // record loads, and her code must still appear in her old box.
    db.Exec(QStringLiteral("UPDATE PASSWORD..tbpasswordmain SET originaldepartment = '31' WHERE employeeid = 'OR103'"));
    auto chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
    Activate(*chart);
    ASSERT_EQ(chart->txtSNurse[0]->text(), QStringLiteral("OR103"));
    ASSERT_TRUE(chart->txtSNurse[2]->text().isEmpty());
    const auto stored = [&] {
        return Text(QStringLiteral("SELECT SnurseID1 || '|' || COALESCE(Nurse3, '') FROM STATION..tbORMasterFile "
                                   "WHERE OperatingNum = ?"),
                    {number});
    };
    ASSERT_EQ(stored(), QStringLiteral("OR103|"));
    // The same code that stands accepted in the first box is refused in the third, because there
    // it is a new entry and not one that was loaded.
    chart->txtSNurse[2]->setText(QStringLiteral("OR103"));
    signIns = {QStringLiteral("N1001")};
    EXPECT_FALSE(chart->SaveOperationRecord());
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Code does not exist.")});
    EXPECT_EQ(QApplication::focusWidget(), chart->txtSNurse[2]);
    EXPECT_EQ(stored(), QStringLiteral("OR103|"));

    chart->txtSNurse[2]->clear();
    // Changes something harmless, so the check of Category for "1" proves that this save really
    // wrote the row and did not just leave the nurse untouched.
    chart->cboCategory->setCurrentIndex(chart->cboCategory->findText(QStringLiteral("Medium")));
    box.Clear();
    signIns = {QStringLiteral("N1001")};
    EXPECT_TRUE(chart->SaveOperationRecord()) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("OR103|"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Category FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {number}),
              QStringLiteral("1"));
}

// Its surgeon and anesthesiologist since gone from the doctors' list: the operation saves again as
// stored, them kept.
TEST_F(ChartWindow, ADoctorWhoHasLeftTheListIsKeptOnTheOperationHeWorked)
{
    const QString number = StoredOperation();
    auto chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
    Activate(*chart);
    const QString surgeon = chart->txtSurgeon[0]->text();
    const QString anesthesiologist = chart->txtAnesthesiologist->text();
    ASSERT_FALSE(surgeon.isEmpty());
    ASSERT_FALSE(anesthesiologist.isEmpty());
    // Deleted after the record was loaded, so the codes in the boxes can no longer be found when
    // the save checks them. They pass because they are unchanged since the load.
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoDoctor WHERE DoctorID IN (?, ?)"), {surgeon, anesthesiologist});
    chart->cboCategory->setCurrentIndex(chart->cboCategory->findText(QStringLiteral("Medium")));
    signIns = {QStringLiteral("N1001")};
    EXPECT_TRUE(chart->SaveOperationRecord()) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT SurgeonID1 || '|' || AnestheID || '|' || Category "
                                  "FROM STATION..tbORMasterFile WHERE OperatingNum = ?"),
                   {number}),
              surgeon + u'|' + anesthesiologist + QStringLiteral("|1"));
}

TEST_F(ChartWindow, TheSaveAsksTheSignInUntilSomeoneSignsInOrTheNurseGivesUp)
{
    NewOperation();
    auto chart = Opened();
    FillValid(*chart);
    const int before = Operations();
    // Cancelled, then "No": nothing saved, the window keeps its entries.
    signIns = {QString()};
    box.Answer(ui::vbNo);
    EXPECT_FALSE(chart->SaveOperationRecord());
    EXPECT_EQ(Operations(), before);
    EXPECT_EQ(box.Texts().value(0),
              QStringLiteral("Entered operating procedure details  will not be saved! \n"
                             "Are you sure you want to save this operating procedure details?"));
    // Cancelled, "Yes", then a user without right 36.
    box.Clear();
    Rights(QStringLiteral("N1002"), QStringLiteral("|1|25"));
    // Two sign-ins for one save: the first is cancelled, Yes brings the sign-in up again, and
    // N1002 then signs but lacks right 36. The refusal is therefore the second text, after the
    // question.
    signIns = {QString(), QStringLiteral("N1002")};
    box.Answer(ui::vbYes);
    EXPECT_FALSE(chart->SaveOperationRecord());
    EXPECT_EQ(box.Texts().value(1), QStringLiteral("Sorry, you don't have access to save clinical operation."));
    EXPECT_EQ(Operations(), before);
    // The charge nurse saves; the number comes back and a second save updates the same row.
    box.Clear();
    signIns = {QStringLiteral("N1001")};
    EXPECT_TRUE(chart->SaveOperationRecord());
    EXPECT_EQ(box.Texts(), QStringList{"Details of operation saved."});
    EXPECT_EQ(Operations(), before + 1);
    // The save has put the new number into the shared state. That is what makes the second save
    // below change this row instead of adding another.
    const QString number = CurrentOperatingNum();
    EXPECT_NE(number, QStringLiteral("0"));
    // The text ends with a bar because no category was chosen, and the Y is the sponge choice a
    // new record starts with.
    EXPECT_EQ(Text(QStringLiteral("SELECT USERID || '|' || IDNUM || '|' || SC || '|' || Category FROM "
                                  "STATION..tbORMasterFile WHERE OperatingNum = ?"),
                   {number}),
              QStringLiteral("N1001|240001B|Y|"));
    // The entry of the first save does not serve the second: each save asks for its own sign-in.
    signIns = {QStringLiteral("N1001")};
    chart->cboCategory->setCurrentIndex(chart->cboCategory->findText(QStringLiteral("Medium")));
    EXPECT_TRUE(chart->SaveOperationRecord());
    EXPECT_EQ(CurrentOperatingNum(), number);
    EXPECT_EQ(Operations(), before + 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT Category FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {number}),
              QStringLiteral("1"));
}

// The record's boxes follow the program's one text rule: what is pasted is stored without control
// characters or direction overrides (a multi-line box keeping its line breaks and tabs), and no
// longer than the box takes.
TEST_F(ChartWindow, PastedControlCharactersOverridesAndExcessAreNotStored)
{
    NewOperation();
    auto chart = Opened();
    FillValid(*chart);
    // Mixes characters that may stay in some boxes, a tab and a line break, with control
    // characters and two direction marks that may stay in none. Inserting the text instead of
    // typing it takes the way of a paste.
    const QString bad = QStringLiteral("A\tB\r\nC") + QChar(0x1B) + QChar(0x7F) + QChar(0x01) + QChar(0) + QChar(0x202E) +
                        QStringLiteral("D") + QChar(0x2068) + QStringLiteral("E");
    chart->txtRemarks->clear();
    chart->txtRemarks->insertPlainText(bad);
    chart->txtEntry[0]->clear();
    chart->txtEntry[0]->insertPlainText(QString(100003, u'p'));
    chart->txtOtherSurgeons->clear();
    chart->txtOtherSurgeons->insert(bad);
    signIns = {QStringLiteral("N1001")};
    ASSERT_TRUE(chart->SaveOperationRecord()) << box.Texts().join(u'|').toStdString();
    const QString number = CurrentOperatingNum();
    const auto column = [&](const char* name) {
        return Text(QStringLiteral("SELECT ") + QLatin1String(name) +
                        QStringLiteral(" FROM STATION..tbORMasterFile WHERE OperatingNum = ?"),
                    {number});
    };
    // The multi-line box keeps the tab, turns the CR and LF into one line feed and drops the rest,
    // so C, D and E close up.
    EXPECT_EQ(column("Remarks"), QStringLiteral("A\tB\nCDE"));
    // Of the 100003 letters inserted, only as many as the box's limit reach the column; the rest
    // is cut off without a message.
    EXPECT_EQ(column("prod"), QString(ui::kMultiLineMaxLength, u'p'));
    // A single-line box cannot hold breaks, so the tab and the CR and LF each become one blank,
    // and the other marks are dropped as above.
    EXPECT_EQ(column("OtherSurgeons"), QStringLiteral("A B CDE"));
}

// A break of the time chain names the moment that comes too early: the keys go to its box, on
// its page, whatever page and box the save was pressed from.
TEST_F(ChartWindow, ATimeChainRefusalPutsTheKeysOnTheTimeItNames)
{
    // The box set too early, and the time it is set to.
    struct Break
    {
        const char* message;
        // A pointer to a member lets the table name a box before any window exists; it is turned
        // into the real box once the turn's own window is open.
        QTimeEdit* frmChart::*box;
        QTime at;
    };
    // Each time breaks a single link of the chain from FillValid(). Anesthesia at 09:00 equals
    // patient in and closing at 09:20 equals cutting, while cutting at 09:05 and patient out at
    // 09:45 come before their neighbours, so both equal and earlier moments are covered.
    const Break breaks[] = {
        {"Anesthesia time must not be the same or earlier than Patient Time In.", &frmChart::dtpAnesTime, QTime(9, 0)},
        {"Cutting time must not be the same or earlier than Anesthesia Time.", &frmChart::dtpCuttingTime, QTime(9, 5)},
        {"Closing time must not be the same or earlier than Cutting Time.", &frmChart::dtpClosingTime, QTime(9, 20)},
        {"Patient Time Out must not be the same or earlier than Closing Time.", &frmChart::dtpTimeOut, QTime(9, 45)},
    };
    for (const Break& b : breaks) {
        SCOPED_TRACE(b.message);
        NewOperation();
        auto chart = Opened();
        Activate(*chart);
        FillValid(*chart);
        QTimeEdit* named = (*chart).*b.box;
        named->setTime(b.at);
        // Starts the save from the other page with the focus on another box, so the refusal has to
        // change both before the keys stand on the named time.
        chart->SSTab2->setCurrentIndex(1);
        chart->txtPhicCode->setFocus();
        box.Clear();
        EXPECT_FALSE(chart->SaveOperationRecord());
        EXPECT_EQ(box.Texts().value(0), QString::fromLatin1(b.message));
        EXPECT_EQ(QApplication::focusWidget(), named)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_TRUE(named->isVisible());
    }
}

TEST_F(ChartWindow, AtWuntalTheTimeChainIsNotChecked)
{
    Site(QStringLiteral("WUNTAL"));
    NewOperation();
    auto chart = Opened();
    FillValid(*chart);
    // Patient out a day before patient in would break the chain elsewhere. The save must succeed
    // here, so at this site the chain is not looked at.
    chart->dtpOut->setDate(chart->dtpOp->date().addDays(-1));
    chart->dtpTimeOut->setTime(QTime(8, 0));
    signIns = {QStringLiteral("N1001")};
    EXPECT_TRUE(chart->SaveOperationRecord());
}

TEST_F(ChartWindow, ResetNeedsRight37OfTheSignerAndClosesTheWindow)
{
    const QString number = StoredOperation();
    auto chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
    // This user may save operations, right 36, but has no right 37, so saving rights alone must
    // not be enough to reset. The check goes by whoever signs.
    Rights(QStringLiteral("N1002"), QStringLiteral("|1|36"));
    signIns = {QStringLiteral("N1002")};
    QTest::mouseClick(chart->cmdReset, Qt::LeftButton);
    // The message looked at is the second, as another one comes before the sign-in; the row must
    // still be there afterwards.
    EXPECT_EQ(box.Texts().value(1), QStringLiteral("Sorry, you don't have access to reset clinical operations."));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {number}), 1);
    box.Clear();
    signIns = {QStringLiteral("N1001")};
    // The reason is asked for during the reset and ends up in the log text, so it is set before
    // the click.
    reason = QStringLiteral("ENTERED TWICE");
    QTest::mouseClick(chart->cmdReset, Qt::LeftButton);
    EXPECT_EQ(box.Texts().value(1), QStringLiteral("Information successfully reset."));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {number}), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks || '|' || StationID FROM STATION..tbStationLogs WHERE "
                                  "Idnum = '240002B' ORDER BY rowid DESC LIMIT 1")),
              QStringLiteral("RESET OR CHART: ENTERED TWICE|OR"));
    EXPECT_EQ(chart->result(), int(QDialog::Accepted));
}

TEST_F(ChartWindow, PrintsTheStoredRecordAndTheAnesthesiaRecordAndLogsThePrint)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isORTechPrint = 1"));
    Site(QStringLiteral("QARV"));
    // The report files are looked for under the program folder, so it points at the source tree
    // for this case and is cleared again below.
    foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
    QList<shell::ShownReport> printed;
    // Catches each report instead of showing it. The hook refers to the local list printed, so it
    // must be removed before the case ends.
    shell::SetShowReportHook([&printed](const shell::ShownReport& r) { printed << r; });
    const QString number = StoredOperation();
    auto chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
    QTest::mouseClick(chart->cmdOption[2], Qt::LeftButton);
    QTest::mouseClick(chart->cmdOption[3], Qt::LeftButton);
    // Hook and folder are reset before the first ASSERT, which could otherwise leave the case with
    // both still set.
    shell::SetShowReportHook({});
    foundation::SetProgramFolder(QString());
    ASSERT_EQ(printed.size(), 2) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(QFileInfo(printed[0].report->File()).fileName(), QStringLiteral("OperationProcedure.RPT"));
    EXPECT_EQ(QFileInfo(printed[1].report->File()).fileName(), QStringLiteral("AnesthesiaRecord.RPT"));
    EXPECT_TRUE(printed[0].medicationSheet);
    EXPECT_EQ(printed[0].zoom, 125);
    // The report's parameter 1 carries the operation number, which shows that the chosen record
    // was printed.
    EXPECT_EQ(printed[0].report->Main().ParameterValue(1).value_or(QVariant()).toString(), number);
    EXPECT_EQ(box.Count(), 0);
    // Only the operation record's print is logged, under the operating room.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '240002B' AND "
                                   "Remarks = 'PRINT CLINICAL OPERATION' AND StationID = 'OR' AND UserID = 'N1001'")),
              1);
}

// Without the anaesthesia-done pickers on the window (the setting off) nobody enters that date:
// VILLANUEVA's stored debridement, saved again by the Save key, keeps the date it holds, and a new
// operation of his visit stores none.
struct AnesDoneCase
{
    const char* name;
    bool stored; // the debridement on file; else a new operation
    const char* expected;
};

// Lets the test framework print a case by its name; without this it would show the bytes of the
// structure.
void PrintTo(const AnesDoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnesDoneDateKept : public ChartWindow, public ::testing::WithParamInterface<AnesDoneCase>
{
};

TEST_P(AnesDoneDateKept, WhenThePickersAreHidden)
{
    const AnesDoneCase& c = GetParam();
    Setting(QStringLiteral("ORShowAnesthesiaDone"), QStringLiteral("0"));
    std::unique_ptr<frmChart> chart;
    if (c.stored) {
        // Written before the window opens. With the pickers hidden nobody can see or change this
        // date, so the save has to carry it through unchanged.
        db.Exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET AnesDoneDate = '12/14/2026' WHERE REFNUM = "
                               "'OR-1001'"));
        StoredOperation();
        chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
    } else {
        // The same visit already has a stored operation. The number 0 set next is what makes this
        // a new record, which must not take over the other's date.
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        CurrentOperatingNum() = QStringLiteral("0");
        chart = Opened(QStringLiteral("OR01"), QStringLiteral("APPENDECTOMY"));
        // Needed for the new record only; the stored one loads entries that already pass the
        // checks.
        FillValid(*chart);
    }
    ASSERT_TRUE(chart->dtpAnesDoneDate->isHidden());
    Activate(*chart);
    signIns = {QStringLiteral("N1001")};
    chart->cmdOption[0]->setFocus();
    QTest::keyClick(chart->cmdOption[0], Qt::Key_Space);
    ASSERT_EQ(box.Texts(), QStringList{"Details of operation saved."});
    EXPECT_EQ(Text(QStringLiteral("SELECT COALESCE(AnesDoneDate, '') FROM STATION..tbORMasterFile WHERE "
                                  "OperatingNum = ?"),
                   {CurrentOperatingNum()}),
              QString::fromLatin1(c.expected));
    chart->hide();
}

INSTANTIATE_TEST_SUITE_P(Records,
                         AnesDoneDateKept,
                         ::testing::Values(AnesDoneCase{"StoredRecordSavedAgain", true, "12/14/2026"},
                                           AnesDoneCase{"NewRecord", false, ""}),
                         [](const auto& record) { return std::string(record.param.name); });

// "S. Nurse 2" of VILLANUEVA's debridement, the stored one replaced: her code selected (Ctrl+A), Q
// typed over it and Enter open the staff picker; Down into its list,
// Esc: the picker stays, with the keys back in its search box and the typed Q kept. The nurse then
// goes on as the case says; the record saved by its key stores the nurse she picked.
struct StaffEscCase
{
    const char* name;
    const char* retyped; // typed in the search box after Esc, in place of Q; none keeps Q
    const char* code;
};

void PrintTo(const StaffEscCase& c, std::ostream* os)
{
    *os << c.name;
}

class StaffPickerEsc : public ChartWindow, public ::testing::WithParamInterface<StaffEscCase>
{
};

// The Enter pressed in the nurse's box opens the picker, and the function put into answers plays
// the nurse inside it before that key press returns. What it saw is left in afterEsc and checked
// once the picker is gone, then the record is saved to see the picked code in its row.
TEST_P(StaffPickerEsc, GoesBackToTheSearchBoxWithItsText)
{
    const StaffEscCase& c = GetParam();
    StoredOperation();
    auto chart = Opened(QStringLiteral("OR02"), QStringLiteral("WOUND DEBRIDEMENT"));
    Activate(*chart);
    QString afterEsc;
    answers[QStringLiteral("frmStaff")] = [&](QDialog* d) {
        auto& staff = *static_cast<operating_room::frmStaff*>(d);
        Activate(staff);
        // The picker keeps the front once what the window under it queued has run, as a modal
        // one does.
        if (!awaited::TakesTheFront(staff))
            return int(QDialog::Rejected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // If Down did not reach the list, the Esc that follows would test something else. The text
        // left in afterEsc then shows, in the failed comparison below, where the keys were.
        if (QApplication::focusWidget() != staff.MSHFlexGrid1) {
            afterEsc = QStringLiteral("Down left the keys in ") +
                       (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            return int(QDialog::Rejected);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Joins three facts into one text, whether the picker is open, which box has the keys and
        // what it holds, so a single comparison with "open Text1 Q" covers them all.
        afterEsc = QStringLiteral("%1 %2 %3")
                       .arg(staff.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"),
                            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                            staff.Text1->text());
        if (!staff.isVisible())
            return d->result();
        if (c.retyped) {
            // One Backspace is enough, as the box holds just the Q; the new name is then typed
            // into an empty box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.retyped));
        }
        // Down goes into the list again and Enter takes the row found for the text: Q leads to
        // OR103, TORR to OR104.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        staff.hide();
        return d->result();
    };
    chart->txtSNurse[1]->setFocus();
    ASSERT_EQ(chart->txtSNurse[1]->text(),
              Text(QStringLiteral("SELECT SnurseID2 FROM STATION..tbORMasterFile WHERE OperatingNum = ?"),
                   {CurrentOperatingNum()}));
    // Selects the stored code first, so the Q replaces it. Added to the code instead, it would
    // give the picker a key that finds nobody.
    QTest::keyClick(chart->txtSNurse[1], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(chart->txtSNurse[1], Qt::Key_Q);
    QTest::keyClick(chart->txtSNurse[1], Qt::Key_Return);
    EXPECT_EQ(afterEsc, QStringLiteral("open Text1 Q"));
    EXPECT_EQ(chart->txtSNurse[1]->text(), QString::fromLatin1(c.code));
    signIns = {QStringLiteral("N1001")};
    chart->cmdOption[0]->setFocus();
    QTest::keyClick(chart->cmdOption[0], Qt::Key_Space);
    ASSERT_EQ(box.Texts(), QStringList{"Details of operation saved."});
    EXPECT_EQ(Text(QStringLiteral("SELECT SnurseID2 FROM STATION..tbORMasterFile WHERE OperatingNum = ?"),
                   {CurrentOperatingNum()}),
              QString::fromLatin1(c.code));
    chart->hide();
}

INSTANTIATE_TEST_SUITE_P(Afterwards,
                         StaffPickerEsc,
                         ::testing::Values(StaffEscCase{"DownAndEnterPickTheFirstFound", nullptr, "OR103"},
                                           StaffEscCase{"AnotherNameTyped", "TORR", "OR104"}),
                         [](const auto& way) { return std::string(way.param.name); });

} // namespace
