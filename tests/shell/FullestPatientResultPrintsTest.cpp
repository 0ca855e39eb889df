// The result prints of the demo's fullest patient, VILLANUEVA, read on their pages as they come
// out: each names the patient's address as the master record holds it and prints each
// interpretation as the text the chart's box shows, never as rich-text codes.
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "chart/frmFinal.h"
#include "chart/results/HeartResults.h"
#include "chart/results/RadiologyResults.h"
#include "chart/results/ResultsTab.h"
#include "chart/results/VerifiedResultsWindow.h"
#include "foundation/clsParameters.h"
#include "registration/PatientListState.h"
#include "registration/frmSearch.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/ReportTestSupport.h"
#include "shell/reports/WindowPrintValues.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"

#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using chart::ResultsTab;

constexpr auto kVisit = "240002B";

class FullestPatientResultPrints : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        suite::LoadDemoData(db.Conn());
        CopyShippedReports(db.Folder());
        AnswerFirstLogIn();
    }

    void TearDown() override
    {
        shell::SetShowReportHook({});
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        registration::ListState().ChartWindow = nullptr;
        ProgramFixture::TearDown();
    }

    // The chart as the nurse opens it: the patient list in the main window, the visit reached with
    // the arrow keys, Enter.
    chart::frmFinal* OpenChart(shell::mdiERMenu& main)
    {
        main.resize(1366, 698);
        main.show();
        main.activateWindow();
        main.Polls().Timer1_Timer(); // the start-up tick: the splash, then the list
        auto* list = qobject_cast<registration::frmSearch*>(main.PatientList());
        if (!list)
            return nullptr;
        ui::FlexGrid& grid = *Find<ui::FlexGrid>(*list, QStringLiteral("mshflexList"));
        grid.setFocus();
        grid.SetRow(1);
        for (int i = 0; i < grid.Rows() && grid.TextMatrix(grid.Row(), 2) != QLatin1String(kVisit); ++i)
            QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Return);
        auto* chart = qobject_cast<chart::frmFinal*>(registration::ListState().ChartWindow.data());
        if (chart && chart->Timer1->isActive())
            chart->Timer1_Timer();
        return chart;
    }

    // A result row clicked, then the button pressed with the space bar.
    static void ChooseAndPress(ui::FlexGrid& list, const QString& key, QPushButton& button)
    {
        list.setFocus();
        list.SetRow(RowHolding(list, key));
        emit list.Click();
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Space);
    }

    // The text printed after a caption ("Address:") up to the next caption, its lines joined.
    static QString After(const QStringList& page, const QString& caption)
    {
        return PrintedValue(page, caption).value_or(QString());
    }

    QList<shell::ShownReport> shown;
};

TEST_F(FullestPatientResultPrints, RadiologyAndHeartPrintsCarryTheAddressAndTheInterpretationAsText)
{
    // The master record's address, whole, as the patient list and the admission's chart give it.
    const QString address = QStringLiteral("45 QUEZON AVE., BONUAN, DAGUPAN CITY, PANGASINAN");
    const db::Recordset master = db.Own().open(
        QStringLiteral("SELECT HouseStreet, Barangay FROM PATIENT_DATA..tbMaster WHERE HospNum = '10002'"));
    ASSERT_TRUE(address.startsWith(master.Text(QStringLiteral("HouseStreet")) + QStringLiteral(", ") +
                                   master.Text(QStringLiteral("Barangay")) + QStringLiteral(", ")));

    shell::mdiERMenu main;
    ASSERT_EQ(main.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    QPointer<chart::frmFinal> chart = OpenChart(main);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->IdNum(), QLatin1String(kVisit));
    shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
    ResultsTab& results = *chart->results();

    struct Case
    {
        const char* name;
        int page;
        const char* request;
        const char* section; // the heading the page prints
    };
    const Case cases[] = {
        {"X-ray", ResultsTab::Xray, "XR00201", "X-RAY SECTION"},
        {"ultrasound", ResultsTab::Ultrasound, "US00201", "ULTRASOUND SECTION"},
        {"CT", ResultsTab::CT, "CT00201", "C.T. SCAN SECTION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        box.Clear();
        chart->tabSSTab2->setCurrentIndex(c.page);
        chart::RadiologyPage& page = *results.Radiology(c.page);
        ChooseAndPress(*page.List(), QString::fromLatin1(c.request), *page.ViewButton());
        ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
        const QStringList printed = PrintedLines(*shown.at(0).document);
        const QString words = PrintedWords(*shown.at(0).document);
        SCOPED_TRACE(printed.join(u'|').toStdString());
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.section)));
        EXPECT_EQ(After(printed, QStringLiteral("Patient:")), chart->txtPatient->text());
        EXPECT_EQ(After(printed, QStringLiteral("Address:")), address);
        // The interpretation as the box shows it, and nothing of its codes.
        const QString onScreen = page.Interpretation()->toPlainText().simplified();
        ASSERT_FALSE(onScreen.isEmpty());
        EXPECT_TRUE(words.contains(onScreen)) << onScreen.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("rtf")));
        EXPECT_FALSE(words.contains(QStringLiteral("fonttbl")));
    }

    // The 2D echo's form is given the same address for the page it prints.
    shown.clear();
    chart->tabSSTab2->setCurrentIndex(ResultsTab::Heart);
    chart::HeartResultPage& heart = *results.HeartPage();
    ChooseAndPress(*heart.List(), QStringLiteral("HS202"), *heart.ViewButton());
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(shown.at(0).report->Main().ParameterValue(3).value_or(QVariant()).toString(), address);
}

// The verified-results window prints the CT through the same report: its page says what the
// chart's print says.
TEST_F(FullestPatientResultPrints, VerifiedResultsWindowPrintsTheCtAsTheChartDoes)
{
    shell::mdiERMenu main;
    ASSERT_EQ(main.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    QPointer<chart::frmFinal> chart = OpenChart(main);
    ASSERT_TRUE(chart);
    shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
    chart->tabSSTab2->setCurrentIndex(ResultsTab::CT);
    chart::RadiologyPage& page = *chart->results()->Radiology(ResultsTab::CT);
    ChooseAndPress(*page.List(), QStringLiteral("CT00201"), *page.ViewButton());
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
    const QStringList fromChart = PrintedLines(*shown.at(0).document);

    shown.clear();
    chart::frmAutoPrint window;
    window.show();
    window.tabViewResults->setCurrentIndex(2);
    ChooseAndPress(*window.mshflexRadiology[1], QStringLiteral("CT00201"), *window.printTaggedButtons[2]);
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
    const QStringList fromWindow = PrintedLines(*shown.at(0).document);
    SCOPED_TRACE(fromWindow.join(u'|').toStdString());
    for (const char* caption : {"Patient:", "Hospital No.:", "Civil status:", "Address:"})
        EXPECT_EQ(After(fromWindow, QLatin1String(caption)), After(fromChart, QLatin1String(caption))) << caption;
    const QString onScreen = page.Interpretation()->toPlainText().simplified();
    EXPECT_TRUE(PrintedWords(*shown.at(0).document).contains(onScreen)) << onScreen.toStdString();
    EXPECT_FALSE(fromWindow.join(u' ').contains(QStringLiteral("rtf")));
}

// At QARV the X-ray result names who transcribed it and who verified it as the employee file names
// them (a code the file does not know, by itself).
TEST_F(FullestPatientResultPrints, AtQarvTheXrayResultNamesItsTranscriberAndVerifierByName)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QARV'"));
    const QString employee = QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || MiddleName FROM "
                                            "PASSWORD..tbPasswordMain WHERE EmployeeID = ?");
    const QString n1002 = db.Own().open(employee, {QStringLiteral("N1002")}).Text(0);
    const QString n1001 = db.Own().open(employee, {QStringLiteral("N1001")}).Text(0);
    ASSERT_FALSE(n1002.isEmpty());
    ASSERT_FALSE(n1001.isEmpty());
    shell::mdiERMenu main;
    ASSERT_EQ(main.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    QPointer<chart::frmFinal> chart = OpenChart(main);
    ASSERT_TRUE(chart);
    shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
    chart->tabSSTab2->setCurrentIndex(ResultsTab::Xray);
    chart::RadiologyPage& page = *chart->results()->Radiology(ResultsTab::Xray);
    const struct
    {
        const char* transcriber;
        const char* verifier;
        QString transcribed;
        QString verified;
    } cases[] = {{"N1002", "N1001", n1002, n1001}, {"TR09", "N1001", QStringLiteral("TR09"), n1001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transcriber);
        db.Exec(QStringLiteral("UPDATE RADIOLOGY..tbRadioResultMaster SET TranscribedBy = ?, VerifiedBy = ? WHERE "
                               "RequestNum = 'XR00201'"),
                {QString::fromLatin1(c.transcriber), QString::fromLatin1(c.verifier)});
        shown.clear();
        ChooseAndPress(*page.List(), QStringLiteral("XR00201"), *page.ViewButton());
        ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
        const reports::ReportDocument& printed = *shown.at(0).document;
        SCOPED_TRACE(PrintedLines(printed).join(u'|').toStdString());
        EXPECT_EQ(printed::ValuesAfter(printed, QStringLiteral("Transcribed by:")), QStringList{c.transcribed});
        EXPECT_EQ(printed::ValuesAfter(printed, QStringLiteral("Verified by:")), QStringList{c.verified});
    }
}

// VILLANUEVA's visit has MONTEMAYOR first and SALVADOR second. With the hospital making the first
// doctor the attending one and without, the chart's header names the attending doctor by the
// setting, and its prints name him so: the X-ray result's requesting doctor and the statement's
// attending doctor, each read against the stored rows.
class ChartAttendingPrints : public FullestPatientResultPrints
{
protected:
    void TearDown() override
    {
        // The demo's own setting again, for the tests that follow without a start of their own.
        db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '0' WHERE Field = 'ERDoc1AttendingDR'"));
        foundation::Parameters().LoadParameters();
        FullestPatientResultPrints::TearDown();
    }

    void PrintsNameTheAttendingDoctor(bool firstAttends)
    {
        const QString doctor = QStringLiteral("SELECT d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName FROM "
                                              "PATIENT_DATA..tbOutPatient o JOIN BUILD_FILE..tbCoDoctor d ON "
                                              "d.DoctorID = o.%1 WHERE o.IDNum = '240002B'");
        const QString first = db.Own().open(doctor.arg(QStringLiteral("DoctorID1"))).Text(0);
        const QString second = db.Own().open(doctor.arg(QStringLiteral("DoctorID2"))).Text(0);
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
        ASSERT_NE(first, second);
        db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = 'ERDoc1AttendingDR'"),
                {firstAttends ? QStringLiteral("1") : QStringLiteral("0")});
        shell::mdiERMenu main;
        ASSERT_EQ(main.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        QPointer<chart::frmFinal> chart = OpenChart(main);
        ASSERT_TRUE(chart);
        const QString attending = firstAttends ? first : second;
        EXPECT_EQ(chart->txtDoctor2->text(), attending);
        EXPECT_EQ(chart->txtDoctor1->text(), firstAttends ? QString() : first);
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
        chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
        chart->tabSSTab2->setCurrentIndex(ResultsTab::Xray);
        chart::RadiologyPage& xray = *chart->results()->Radiology(ResultsTab::Xray);
        ChooseAndPress(*xray.List(), QStringLiteral("XR00201"), *xray.ViewButton());
        chart->setFocus();
        QTest::keyClick(chart.data(), Qt::Key_F11);
        ASSERT_EQ(shown.size(), 2) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(printed::ValuesAfter(*shown.at(0).document, QStringLiteral("Requested by:")).value(0), attending);
        EXPECT_EQ(printed::ValuesAfter(*shown.at(1).document, QStringLiteral("Attending:")).value(0),
                  QStringLiteral("DR. ") + attending);
        for (const shell::ShownReport& page : shown)
            EXPECT_EQ(window_prints::MisreadValues(*page.document, db.Conn()).toStdString(), "")
                << PrintedLines(*page.document).join(u'|').toStdString();
    }
};

TEST_F(ChartAttendingPrints, TheSecondDoctorWhereTheHospitalDoesNotMakeTheFirstTheAttending)
{
    PrintsNameTheAttendingDoctor(false);
}

TEST_F(ChartAttendingPrints, TheFirstDoctorWhereTheHospitalMakesHimTheAttending)
{
    PrintsNameTheAttendingDoctor(true);
}

} // namespace
