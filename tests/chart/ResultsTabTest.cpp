/*
 * Drives the results tab through its widgets and checks which lists load, when they load, and
 * which report files View opens. Each test stores its rows, opens the chart, enters a page, clicks
 * a row and presses View; the reports land in shown and messages in box. Loading is governed by
 * the stale flags in the current patient's details: entering a page reads its list while the flag
 * is set, and a successful read clears it. Refresh reads regardless. Site code, print settings and
 * the row's form type together choose the report, which the large table test covers case by case.
 */
#include "ResultsFixture.h"

#include "chart/results/HeartResults.h"
#include "chart/results/LabResults.h"
#include "chart/results/OtherResults.h"
#include "chart/results/RadiologyResults.h"
#include "foundation/CurrentPatient.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest/QTest>

namespace {

using chart::frmFinal;
using chart::ResultsTab;

// Names the suite; all the helpers come from the fixture.
class ResultsTabTest : public ResultsFixture
{
};

// One row of the table: the site and setting, the page and the row chosen, what the page's
// View then shows.
struct ViewCase
{
    // Shown when a case fails, but also compared in the loop: "heart form with a blank" gets its
    // row changed before the page loads, so renaming that case alters the test.
    const char* name;
    const char* site;
    // Written to the nurse setup as EnablePulmoResultPrint before the chart opens.
    bool pulmoPrint;
    int page;
    const char* rowKey; // the text of the row's first column
    // In the order opened; an empty list means that View opens nothing and gives no message.
    QStringList files;
    // Only the leading values are given; whatever a report carries beyond them is not compared.
    QList<QVariantList> values; // of each report shown, when given
    QStringList captions;
    // Whether View can be pressed again without another row click, which differs between pages and
    // sites.
    bool viewEnabledAfter;
};

TEST_F(ResultsTabTest, SiteSettingPageAndRowChooseTheReport)
{
    // The address expected from the reports' own heading values. The patient's address is a
    // different one and stands in the table as {paddr}.
    const QString addr = QStringLiteral("12 Mabini St., Dagupan City");
    // Words in braces are filled in at the comparison, because the age, for one, is known only
    // from the chart once it is open. The cases share the rows stored below the table.
    const QList<ViewCase> cases{
        {"xray", "", false, ResultsTab::Xray, "XR1", {"RadioResult.Rpt"},
         {{"X-RAY SECTION", "RS0001", addr, "N1001", "R91001B"}}, {"Xray Result"}, false},
        {"ultrasound", "", false, ResultsTab::Ultrasound, "US1", {"RadioResult.Rpt"},
         {{"ULTRASOUND SECTION", "RS0001", addr, "N1001", "R91001B"}}, {"ULTRASOUND Result"}, true},
        {"ct", "", false, ResultsTab::CT, "CT1", {"RadioResult.Rpt"},
         {{"C.T. SCAN SECTION", "RS0001", addr, "N1001", "R91001B"}}, {"CTSCAN Result"}, false},
        {"xray mammography", "QARV", false, ResultsTab::Xray, "XR1", {"RadioResult.Rpt"},
         {{"MAMMOGRAPHY SECTION", "{company}", addr, "N1001", "File No.", "TR01", "VR01",
           "Radiologist", "", "MAMMOGRAPHY REPORT"}},
         {""}, true},
        {"ct qarv", "QARV", false, ResultsTab::CT, "CT1", {"RadioResult.Rpt"},
         {{"CT-SCAN SECTION", "{company}", addr, "N1001", "File No.", "TR01", "VR01", "Radiologist",
           "", "INTERPRETATION"}},
         {""}, true},
        {"pulmonary plain", "", false, ResultsTab::Pulmonary, "PU1", {"Pulmo_PrintResult.RPT"},
         {{"PU1", "RS0001", addr}}, {"Pulmonary Result"}, false},
        {"pulmonary abg", "", true, ResultsTab::Pulmonary, "PU1", {"ABGResult.Rpt"}, {{"PU1", "RS0001", addr}},
         {"ABG RESULT"}, true},
        {"pulmonary other form", "", true, ResultsTab::Pulmonary, "PU2", {}, {}, {}, true},
        {"pulmonary qarv", "QARV", true, ResultsTab::Pulmonary, "PU2", {"PulmoResult_ABG_WithNValues.rpt"},
         {{"", addr, "", "ACACIA, NINA SANTOS", "{age}", "F", "RS0001", "ER/OPD", "", "PU2", "REYES, ANA"}}, {"Pulmo Result"},
         true},
        {"neurology eeg", "QARV", false, ResultsTab::Neurology, "E1", {"EEGReport.Rpt"}, {{"EEG-1"}},
         {"Neurology Results Viewing"}, true},
        {"heart ecg", "", false, ResultsTab::Heart, "HS1", {"ResultECG.rpt"}, {{"HS1"}}, {"ECG Examination"}, false},
        {"heart carotid", "", false, ResultsTab::Heart, "HS2", {"Carotid.rpt", "Carotid2.rpt"}, {{"HS2"}, {"HS2"}},
         {"Carotid Examination", "Carotid Examination"}, false},
        {"heart form with a blank", "", false, ResultsTab::Heart, "HS3", {}, {}, {}, false},
        {"heart renal at telq", "TELQ", false, ResultsTab::Heart, "HS4", {"RenalArtery1.rpt"}, {{"HS4"}},
         {"Renal Artery Duplex Scan"}, false},
        {"heart package", "", false, ResultsTab::Heart, "HS9",
         {"Exam_2DEcho_Adult.rpt", "ArterialLower.rpt", "ArterialLower2.rpt", "VenousUpper.rpt"},
         {{"HS91", "ACACIA, NINA SANTOS", "{paddr}", "{age}", "F", "ER/OPD", "DR. ATTN", "", "", "DR. CARDIO", "HS91"},
          {"HS92"}, {"HS92"}, {"HS93"}},
         {"Echocardiographic Report", "Arterial Lower Evaluation", "Arterial Duplex Scan", "Venous Upper Examination"},
         false},
        {"heart 2d echo", "", false, ResultsTab::Heart, "HS5", {"Exam_2DEcho_Adult.rpt"},
         {{addr, "HS5", "ACACIA, NINA SANTOS", "{paddr}", "{age}", "F", "DR. ATTN", "", "", "", "", "ER/OPD", "", "",
           "HS5"}},
         {"Echocardiographic Report"}, false},
        {"heart at qarv", "QARV", false, ResultsTab::Heart, "HS3", {"ResultECHO.rpt"}, {{"HS3"}}, {"ECHOCARDIOGRAM"},
         false},
    };
    // The last argument gives this exam section Q. At QARV that turns the report's heading into
    // MAMMOGRAPHY SECTION, while with a blank site the same row prints as X-RAY SECTION.
    Radiology(QStringLiteral("XR"), QStringLiteral("XR1"), QStringLiteral("R91001B"), QStringLiteral("CHEST PA"),
              QStringLiteral("Clear lungs."), QStringLiteral("RAD01"), QStringLiteral("X001"), QStringLiteral("Q"));
    Radiology(QStringLiteral("US"), QStringLiteral("US1"), QStringLiteral("R91001B"), QStringLiteral("WHOLE ABDOMEN"),
              QStringLiteral("Normal."));
    Radiology(QStringLiteral("CT"), QStringLiteral("CT1"), QStringLiteral("R91001B"), QStringLiteral("HEAD"),
              QStringLiteral("Normal."));
    Ancillary(QStringLiteral("PU"), QStringLiteral("PU1"), QStringLiteral("R91001B"), QStringLiteral("A"));
    // PU1 and PU2 differ only in the case of the form type. With printing on and no site, "A"
    // opens the ABG report and "a" opens nothing; at QARV "a" does open one.
    Ancillary(QStringLiteral("PU"), QStringLiteral("PU2"), QStringLiteral("R91001B"), QStringLiteral("a"));
    // The blanks around the section must not matter: this row still has to open the EEG report.
    Ancillary(QStringLiteral("NE"), QStringLiteral("N1"), QStringLiteral("R91001B"), {}, QStringLiteral(" A "),
              QStringLiteral("EEG-1"));
    // The neurology case finds its row by this exam code, not by the request number N1.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseAncillaryResults SET ExamCode = 'E1' WHERE RequestNum = 'N1'"));
    Heart(QStringLiteral("HS1"), QStringLiteral("R91001B"), QStringLiteral("I"));
    Heart(QStringLiteral("HS2"), QStringLiteral("R91001B"), QStringLiteral("C"));
    Heart(QStringLiteral("HS3"), QStringLiteral("R91001B"), QStringLiteral("A "));
    db.Exec(QStringLiteral("UPDATE Cardio..tbHrtLogBook SET FormType = 'A' WHERE RequestNum = 'HS3'"));
    Heart(QStringLiteral("HS4"), QStringLiteral("R91001B"), QStringLiteral("G"));
    Heart(QStringLiteral("HS5"), QStringLiteral("R91001B"), QStringLiteral("A"));
    // HS9 has no form of its own. It is the package that the three rows after it name as theirs,
    // and viewing it opens the reports of each member in turn: one for HS91, two for HS92, one for
    // HS93.
    Heart(QStringLiteral("HS9"), QStringLiteral("R91001B"), QString());
    Heart(QStringLiteral("HS91"), QStringLiteral("R91001B"), QStringLiteral("A"), QStringLiteral("HS9"));
    Heart(QStringLiteral("HS92"), QStringLiteral("R91001B"), QStringLiteral("D"), QStringLiteral("HS9"));
    // Inside a package the trailing blank is ignored and the report opens. A single result stored
    // as "A " opens nothing, as the case for HS3 shows.
    Heart(QStringLiteral("HS93"), QStringLiteral("R91001B"), QStringLiteral("K "), QStringLiteral("HS9"));
    NursePrint(true);

    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        Site(QString::fromLatin1(c.site));
        // The value left by the case before is removed first, so that the one written next is the
        // one that counts.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'EnablePulmoResultPrint'"));
        Setting(QStringLiteral("EnablePulmoResultPrint"), c.pulmoPrint ? QStringLiteral("1") : QStringLiteral("0"));
        shown.clear();
        box.Clear();
        // A new chart for each case: a list is read once per patient, and one kept open would not
        // show what the new site makes of the rows.
        frmFinal* chart = OpenFirst();
        ASSERT_NE(chart, nullptr);
        // The heart list shows the single results as stored; the row with the trailing blank
        // is the one of HS3 before QARV's log book decides.
        if (QString::fromLatin1(c.name) == u"heart form with a blank")
            db.Exec(QStringLiteral("UPDATE Cardio..tbHrtLogBook SET FormType = 'A ' WHERE RequestNum = 'HS3'"));
        else
            db.Exec(QStringLiteral("UPDATE Cardio..tbHrtLogBook SET FormType = 'A' WHERE RequestNum = 'HS3'"));
        Choose(*chart, c.page);
        ResultsTab& tab = Results(*chart);
        // The pages have different classes, so the switch takes from each the two widgets that the
        // steps below need.
        ui::FlexGrid* list = nullptr;
        QPushButton* view = nullptr;
        switch (c.page) {
        case ResultsTab::Xray:
        case ResultsTab::Ultrasound:
        case ResultsTab::CT:
            list = tab.Radiology(c.page)->List();
            view = tab.Radiology(c.page)->ViewButton();
            break;
        case ResultsTab::Pulmonary:
            list = tab.PulmoPage()->List();
            view = tab.PulmoPage()->ViewButton();
            break;
        case ResultsTab::Neurology:
            list = tab.NeuroPage()->List();
            view = tab.NeuroPage()->ViewButton();
            break;
        case ResultsTab::Heart:
            // Refresh picks up the form type written after the page loaded.
            tab.HeartPage()->RefreshButton()->click();
            list = tab.HeartPage()->List();
            view = tab.HeartPage()->ViewButton();
            break;
        default:
            // FAIL leaves the whole test, not just this case; the open chart is then deleted in
            // TearDown.
            FAIL();
        }
        // A hidden page could still be chosen from code, so this makes sure a user at the site can
        // reach it.
        ASSERT_TRUE(chart->tabSSTab2->isTabVisible(c.page));
        const int row = RowHolding(*list, QString::fromLatin1(c.rowKey));
        // Row 0 is the heading, so a data row must be above 0.
        ASSERT_GT(row, 0);
        ClickRow(*list, row);
        EXPECT_TRUE(view->isEnabled());
        view->click();
        EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(ShownFiles(), c.files);
        // Bounded by both lists, so a missing report is reported by the file comparison above and
        // does not cause a read past the end.
        for (int i = 0; i < c.values.size() && i < shown.size(); ++i) {
            // Cut to as many values as the case lists. The pulmonary case gives three, so only the
            // first three are compared.
            const QVariantList got = Values(shown.at(i)).mid(0, c.values.at(i).size());
            QStringList texts;
            for (const QVariant& v : got)
                texts << v.toString();
            QStringList want;
            // Both sides are compared as text, so a number and its printed form count as equal.
            for (const QVariant& v : c.values.at(i))
                want << v.toString()
                            .replace(QStringLiteral("{company}"), foundation::G().HospitalCompanyName)
                            .replace(QStringLiteral("{age}"), chart->txtAge->text())
                            .replace(QStringLiteral("{paddr}"), kAddress);
            EXPECT_EQ(texts, want) << i;
        }
        for (int i = 0; i < c.captions.size() && i < shown.size(); ++i)
            EXPECT_EQ(shown.at(i).caption, c.captions.at(i));
        EXPECT_EQ(view->isEnabled(), c.viewEnabledAfter);
        // Closed here so that the next case builds its own chart under its own site.
        delete chart;
    }
}

TEST_F(ResultsTabTest, PagesAndViewButtonsBySiteAndSetting)
{
    struct Case
    {
        const char* site;
        bool nursePrint;
        bool qarvPages;
    };
    // The middle case turns on printing without the site, which shows that the print flag brings
    // the View buttons but not the extra pages.
    for (const Case& c : {Case{"", false, false}, Case{"", true, false}, Case{"QARV", true, true}}) {
        SCOPED_TRACE(c.site);
        Site(QString::fromLatin1(c.site));
        NursePrint(c.nursePrint);
        frmFinal* chart = OpenFirst();
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->tabSSTab2->isEnabled());
        for (int page = 0; page < ResultsTab::PageCount; ++page) {
            const bool qarvOnly = page == 5 || page == 6 || page == 8;
            // Pages 5, 6 and 8 must match qarvPages; the others have to be visible in each case.
            EXPECT_EQ(chart->tabSSTab2->isTabVisible(page), !qarvOnly || c.qarvPages) << page;
        }
        for (QPushButton* view : {chart->cmdResultX[2], chart->cmdResultU[2], chart->cmdCTExit[2]}) {
            // isHidden tells whether the button itself was hidden. isVisible would also be false
            // for a button on a page that is not in front, and two of these three pages are not.
            EXPECT_EQ(!view->isHidden(), c.nursePrint);
            // Even where it is shown, View stays off until a row is clicked.
            EXPECT_FALSE(view->isEnabled());
        }
        delete chart;
    }
}

TEST_F(ResultsTabTest, ListsLoadOncePerPatientAndRefreshReloads)
{
    // The null interpretation writes no result row, and the exam has to be listed all the same.
    Radiology(QStringLiteral("XR"), QStringLiteral("XR1"), QStringLiteral("R91001B"), QStringLiteral("CHEST PA"), {});
    Heart(QStringLiteral("HS1"), QStringLiteral("R91001B"), QStringLiteral("I"));
    // Opened on another main tab, so that entering the results tab can be watched as a separate
    // step.
    frmFinal* chart = OpenChart(QStringLiteral("RS0001"), QStringLiteral("R91001B"), frmFinal::SendRequests);
    ASSERT_NE(chart, nullptr);
    ResultsTab& tab = Results(*chart);
    ui::FlexGrid& xray = *tab.Radiology(ResultsTab::Xray)->List();
    ui::FlexGrid& heart = *tab.HeartPage()->List();

    // Nothing loads before the results tab is entered; the X-ray tab itself loads nothing.
    Choose(*chart, ResultsTab::Ultrasound);
    Choose(*chart, ResultsTab::Xray);
    EXPECT_EQ(xray.TextMatrix(1, 1), QString());
    // Entering the main tab is what reads the X-ray list, its first page; the other lists wait
    // until their own page is chosen.
    chart->tabSSTab1->setCurrentIndex(frmFinal::ViewResults);
    EXPECT_EQ(xray.TextMatrix(1, 1), QStringLiteral("XR1"));
    EXPECT_FALSE(foundation::Patient().Details().XrayResultsStale);

    Choose(*chart, ResultsTab::Heart);
    EXPECT_EQ(heart.TextMatrix(1, 1), QStringLiteral("HS1"));
    EXPECT_FALSE(foundation::Patient().Details().HeartResultsStale);
    // A second visit of the tab loads nothing; Refresh does at once.
    Heart(QStringLiteral("HS2"), QStringLiteral("R91001B"), QStringLiteral("I"));
    Choose(*chart, ResultsTab::Xray);
    Choose(*chart, ResultsTab::Heart);
    // Still the heading and HS1, although HS2 is stored by now: the flag was cleared by the first
    // load, so coming back reads nothing.
    EXPECT_EQ(heart.Rows(), 2);
    tab.HeartPage()->RefreshButton()->click();
    EXPECT_EQ(heart.Rows(), 3);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    // Pages of another site never load.
    Ancillary(QStringLiteral("NE"), QStringLiteral("N1"), QStringLiteral("R91001B"));
    Choose(*chart, ResultsTab::Neurology);
    // The site is blank here, so the neurology page does not belong to it. The stored row stays
    // unread and the flag stays set.
    EXPECT_EQ(tab.NeuroPage()->List()->TextMatrix(1, 5), QString());
    EXPECT_TRUE(foundation::Patient().Details().NeuroResultsStale);
}

TEST_F(ResultsTabTest, AFailedLoadKeepsItsFlagAndLoadsOnTheNextClick)
{
    Heart(QStringLiteral("HS1"), QStringLiteral("R91001B"), QStringLiteral("I"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    // Renaming the table makes the read fail while the chart is open, and renaming it back
    // restores the rows.
    db.Exec(QStringLiteral("ALTER TABLE Cardio..tbHrtLogBook RENAME TO tbHrtLogBookAway"));
    Choose(*chart, ResultsTab::Heart);
    EXPECT_EQ(box.Count(), 1);
    // The flag may be cleared only after a good read. If it were cleared on the attempt, the list
    // would stay empty until someone pressed Refresh.
    EXPECT_TRUE(foundation::Patient().Details().HeartResultsStale);
    db.Exec(QStringLiteral("ALTER TABLE Cardio..tbHrtLogBookAway RENAME TO tbHrtLogBook"));
    // Through another page and back, since the heart page is still current and choosing it again
    // would signal nothing.
    Choose(*chart, ResultsTab::Xray);
    Choose(*chart, ResultsTab::Heart);
    EXPECT_EQ(Results(*chart).HeartPage()->List()->TextMatrix(1, 1), QStringLiteral("HS1"));
    EXPECT_FALSE(foundation::Patient().Details().HeartResultsStale);
    // A refresh whose read fails leaves the list empty: none of the rows shown before stay.
    Heart(QStringLiteral("HS2"), QStringLiteral("R91001B"), QStringLiteral("I"));
    Results(*chart).HeartPage()->RefreshButton()->click();
    ASSERT_EQ(Results(*chart).HeartPage()->List()->Rows(), 3);
    db.Exec(QStringLiteral("ALTER TABLE Cardio..tbHrtLogBook RENAME TO tbHrtLogBookAway"));
    Results(*chart).HeartPage()->RefreshButton()->click();
    // The count includes the box of the first failure, so this refresh added one.
    EXPECT_EQ(box.Count(), 2);
    // From three rows back to the heading and a blank one: old rows left standing would pass for a
    // fresh result.
    EXPECT_EQ(Results(*chart).HeartPage()->List()->Rows(), 2);
    EXPECT_EQ(Results(*chart).HeartPage()->List()->TextMatrix(1, 1), QString());
}

TEST_F(ResultsTabTest, EmptyListsAndTheirButtons)
{
    // At this site all the pages are visible, so each of the lists gets loaded.
    Site(QStringLiteral("QARV"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    ResultsTab& tab = Results(*chart);
    // Starts at 1 because page 0 is the one the chart opens on and has loaded already.
    for (int page = 1; page < ResultsTab::PageCount; ++page)
        Choose(*chart, page);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    // The radiology lists remain enabled when they are empty, unlike the six checked after them.
    // Their blank row can therefore be clicked, which is tried below.
    for (int page : {0, 1, 2}) {
        EXPECT_EQ(tab.Radiology(page)->List()->Rows(), 2);
        EXPECT_TRUE(tab.Radiology(page)->List()->isEnabled());
    }
    for (ui::FlexGrid* list : {tab.Lab()->List(), tab.HeartPage()->List(), tab.PTPage()->List(),
                               tab.NuclearPage()->List(), tab.PulmoPage()->List(), tab.NeuroPage()->List()}) {
        EXPECT_EQ(list->Rows(), 2) << list->objectName().toStdString();
        EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
    }
    EXPECT_FALSE(tab.NeuroPage()->ViewButton()->isEnabled());
    EXPECT_FALSE(tab.Lab()->TabularButton()->isEnabled());
    // The blank row of an empty radiology list leaves the page empty and View off.
    chart::RadiologyPage& xray = *tab.Radiology(ResultsTab::Xray);
    // Switched on by hand, so that finding it off afterwards proves that the click on the blank
    // row did it.
    xray.ViewButton()->setEnabled(true);
    ClickRow(*xray.List(), 1);
    EXPECT_FALSE(xray.ViewButton()->isEnabled());
    EXPECT_TRUE(xray.Value(6)->text().isEmpty());
}

TEST_F(ResultsTabTest, AResultWithAnEmptyFirstFieldKeepsItsOwnRow)
{
    // The empty request number leaves the first field of the first record blank, just like the
    // placeholder row. The second record must still go to a row of its own.
    Ancillary(QStringLiteral("NU"), QString(), QStringLiteral("R91001B"));
    Ancillary(QStringLiteral("NU"), QStringLiteral("NU2"), QStringLiteral("R91001B"));
    Site(QStringLiteral("QARV"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    Choose(*chart, ResultsTab::Nuclear);
    ui::FlexGrid& list = *Results(*chart).NuclearPage()->List();
    ASSERT_EQ(list.Rows(), 3);
    // The name ends in a blank because the helper appends the request number, which is empty here.
    EXPECT_EQ(list.TextMatrix(1, 2), QStringLiteral("NU EXAM "));
    EXPECT_EQ(list.TextMatrix(2, 1), QStringLiteral("NU2"));
}

TEST_F(ResultsTabTest, ReopenedForAnotherPatientShowsThatPatientsResults)
{
    Radiology(QStringLiteral("XR"), QStringLiteral("XRA"), QStringLiteral("R91001B"), QStringLiteral("CHEST A"), {});
    Radiology(QStringLiteral("XR"), QStringLiteral("XRB"), QStringLiteral("R91002B"), QStringLiteral("CHEST B"), {});
    Heart(QStringLiteral("HSA"), QStringLiteral("R91001B"), QStringLiteral("I"));
    Heart(QStringLiteral("HSB"), QStringLiteral("R91002B"), QStringLiteral("I"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    ResultsTab& tab = Results(*chart);
    Choose(*chart, ResultsTab::Heart);
    ASSERT_EQ(tab.HeartPage()->List()->TextMatrix(1, 1), QStringLiteral("HSA"));
    // Fills the detail fields from the first patient's row, so that the check below can show they
    // were emptied.
    ClickRow(*tab.HeartPage()->List(), 1);

    // The list hands the open chart another visit, on the results tab it already shows.
    chart->ShowPatient(QStringLiteral("RS0002"), QStringLiteral("R91002B"));
    chart->ShowTab(frmFinal::ViewResults);
    // The change of patient puts its loading off to the timer, as opening does, and the test runs
    // it by hand.
    chart->Timer1_Timer();
    EXPECT_EQ(tab.Radiology(ResultsTab::Xray)->List()->TextMatrix(1, 1), QStringLiteral("XRB"));
    // The details must be cleared at once, before the heart page is loaded again; otherwise the
    // first patient's values would stand under the second one's name.
    EXPECT_TRUE(tab.HeartPage()->Value(6)->text().isEmpty());
    // Going by way of the X-ray page makes sure that choosing the heart page is a real change and
    // so reads the list.
    Choose(*chart, ResultsTab::Xray);
    Choose(*chart, ResultsTab::Heart);
    EXPECT_EQ(tab.HeartPage()->List()->TextMatrix(1, 1), QStringLiteral("HSB"));
}

TEST_F(ResultsTabTest, KeyboardOpensARowAndItsView)
{
    NursePrint(true);
    // Stored as RTF, where one blank after a control word ends that word and is not text. Of the
    // two blanks after \b0 one remains, which gives "Clear lungs." as plain text.
    Radiology(QStringLiteral("XR"), QStringLiteral("XR1"), QStringLiteral("R91001B"), QStringLiteral("CHEST PA"),
              QStringLiteral("{\\rtf1\\ansi \\b Clear\\b0  lungs.\\par}"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    chart::RadiologyPage& page = *Results(*chart).Radiology(ResultsTab::Xray);
    page.List()->setFocus();
    page.List()->SetRow(1);
    // Return on the list has to do what a click on the current row does: fill the interpretation
    // and enable View.
    QTest::keyClick(page.List(), Qt::Key_Return);
    EXPECT_EQ(page.Interpretation()->toPlainText(), QStringLiteral("Clear lungs."));
    ASSERT_TRUE(page.ViewButton()->isEnabled());
    QTest::keyClick(page.ViewButton(), Qt::Key_Space);
    EXPECT_EQ(ShownFiles(), QStringList{QStringLiteral("RadioResult.Rpt")});
}

} // namespace

namespace {

TEST_F(ResultsTabTest, NeurologyOtherSectionsPrintTheStudyWithBothDataSubreports)
{
    Site(QStringLiteral("QARV"));
    // The section is left empty. A section of A opens the EEG report; this row has to take the
    // other branch.
    Ancillary(QStringLiteral("NE"), QStringLiteral("N2"), QStringLiteral("R91001B"), {}, QString(),
              QStringLiteral("EMG-2"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    Choose(*chart, ResultsTab::Neurology);
    chart::NeuroResultPage& page = *Results(*chart).NeuroPage();
    EXPECT_FALSE(page.ViewButton()->isEnabled());
    ClickRow(*page.List(), 1);
    page.ViewButton()->click();
    // An ASSERT, since the checks below read the first shown report.
    ASSERT_EQ(ShownFiles(), QStringList{QStringLiteral("EMG-NCVReport.Rpt")});
    EXPECT_EQ(Values(shown.at(0)).at(0).toString(), QStringLiteral("EMG-2"));
    // A subreport has its own parameters, so the file number and the patient number must be handed
    // to each of the two as well as to the main report.
    for (const char* name : {"NCVDataReport", "EMGDataReport"}) {
        const reports::ReportBody* sub = shown.at(0).report->Subreport(QString::fromLatin1(name));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(Values(*sub).mid(0, 2), (QVariantList{QStringLiteral("EMG-2"), QStringLiteral("RS0001")}));
    }
    // One row in the main part, so the study is printed once.
    EXPECT_EQ(shown.at(0).document->Data().main.rows.size(), 1);
}

TEST_F(ResultsTabTest, HeartViewerChoosesByFormAndTreadmillType)
{
    const struct
    {
        const char* form;
        // A variant, so that a type that is not set can be told from 0. For form E, 3 and 1 open a
        // report, while 0, 5 and null open nothing; for G and D the report opens with no type
        // given.
        QVariant treadmill;
        const char* file; // empty: nothing opens
    } cases[] = {
        {"E", 3, "ResultTreadMill_LowPerf.rpt"}, {"E", 1, "ResultTreadMill_Bruce.rpt"}, {"E", 0, ""}, {"E", 5, ""},
        {"E", QVariant(), ""}, {"G", QVariant(), "ResultHOLTER.rpt"}, {"D", QVariant(), "ResultECG.rpt"},
        {"B", QVariant(), ""}, {"a", QVariant(), ""}, {"A ", QVariant(), ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Each case has a request number of its own, HV1 to HV10, so the rows stored by earlier
        // cases cannot answer for it.
        const QString request = QStringLiteral("HV%1").arg(++n);
        Heart(request, QStringLiteral("R91001B"), QString::fromLatin1(c.form), QString(), c.treadmill);
        shown.clear();
        // Called directly, without the page, and its letters do not mean the same everywhere: D
        // opens the ECG report here but the arterial ones inside a package.
        chart::HeartViewer().ViewHeartResult(request);
        // No report gives an empty joined text, which equals the empty file name of the cases
        // where nothing opens.
        EXPECT_EQ(ShownFiles().join(u','), QString::fromLatin1(c.file));
    }
    shown.clear();
    // A request that does not exist opens nothing and stays silent, like a form without a report.
    chart::HeartViewer().ViewHeartResult(QStringLiteral("NO SUCH"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

TEST_F(ResultsTabTest, HeartViewNeedsARowClickAfterEachViewAndRefresh)
{
    // Form N has no report here, so View opens nothing, yet it is switched off afterwards just as
    // if it had.
    Heart(QStringLiteral("HS1"), QStringLiteral("R91001B"), QStringLiteral("N"));
    frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    Choose(*chart, ResultsTab::Heart);
    chart::HeartResultPage& page = *Results(*chart).HeartPage();
    ClickRow(*page.List(), 1);
    // Fields 6, 10 and 11 show the request number and the two doctors that Heart() stores.
    EXPECT_EQ(page.Value(6)->text(), QStringLiteral("HS1"));
    EXPECT_EQ(page.Value(10)->text(), QStringLiteral("DR. ATTN"));
    EXPECT_EQ(page.Value(11)->text(), QStringLiteral("DR. CARDIO"));
    page.ViewButton()->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(page.ViewButton()->isEnabled());
    // Clicked again to fill the fields once more, so that finding them empty afterwards is the
    // work of Refresh.
    ClickRow(*page.List(), 1);
    page.RefreshButton()->click();
    EXPECT_FALSE(page.ViewButton()->isEnabled());
    EXPECT_TRUE(page.Value(6)->text().isEmpty());
}

} // namespace
