/*
 * Runs the report commands by their menu names and checks what would reach the viewer: the report
 * file, its parameter values, the caption and the text of the first page. In the fixture tests a
 * modal hook answers the period dialog and a second hook collects the finished report in a list,
 * so no viewer opens unless a test empties that hook. The tests on the demo hospital go round the
 * commands: they take the command rows themselves, load each report into the one shared report
 * application and lay it out. The period, the logged-in employee, the site code, the clock and
 * that report application are global to the process, so whatever a test sets has to be reset
 * before the next one starts.
 */
#include "shell/ReportCommands.h"

#include "ShellTestSupport.h"
#include "db/Connection.h"
#include "db/DataFiles.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "reports/PdfWriter.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportTestSupport.h"
#include "shell/CommandAvailability.h"
#include "shell/MainCommands.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/frmReportDate.h"
#include "shell/reports/frmReportViewer.h"
#include "support/Awaited.h"
#include "support/Find.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

using namespace shell;

namespace {

// The day that the periods are built around. The fixture's clock stands one day later, so a
// command that passes today's date instead of the chosen one is noticed.
const QDate kDay(2026, 3, 15);

// Reads the first count parameters of the main report in their order. A parameter without a value
// comes back as an invalid QVariant, which fails the comparison and keeps the others in position.
// The callers pass the number of expected values, so a further parameter of the report is not
// compared.
QVariantList Parameters(const ShownReport& s, int count)
{
    QVariantList values;
    for (int i = 0; i < count; ++i)
        values << s.report->Main().ParameterValue(i).value_or(QVariant());
    return values;
}

// The text of the first page as a reader sees it: rendered to PDF and read back.
QString FirstPageText(const ShownReport& s, const QString& folder)
{
    const QString pdf = QDir(folder).filePath(QStringLiteral("first-page.pdf"));
    // An empty answer makes the caller's text checks fail, unless it expects no text.
    if (!reports::WritePdfFile(*s.document, pdf))
        return {};
    QProcess tool;
    // The options -f 1 and -l 1 limit the output to page one, and the closing dash sends it to
    // standard output, where it is read below.
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"),
                QStringLiteral("1"),
                QStringLiteral("-l"),
                QStringLiteral("1"),
                pdf,
                QStringLiteral("-")});
    tool.waitForFinished(20000);
    // Runs of blanks and line breaks become single blanks, so a row of columns can be expected as
    // one string, such as "Totals (3 days) 5 1 4".
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

bool HavePdfToText()
{
    // Asked before the text checks, which are skipped on a machine without the tool. The checks on
    // file, values and caption come earlier in those tests and run either way.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// How the test answers the period dialog.
enum class Answer
{
    None,   // the command shows no dialog
    View,   // set the dates and press the first button
    Cancel, // press the second button
};

// ER visits of the fixture (see AddVisits) with the details the reports group by: ages,
// addresses, a company plan, a package, doctors, an admission from the ER, the activity log.
void AddReportDetails(TestDb& db)
{
    // The visits come first because the updates below change rows that have to exist already; an
    // UPDATE that finds no row raises no error.
    AddVisits(db);
    // The two birth dates fall into different age groups on 15 March 2026. The patient born on
    // 1950-01-20 is 76, in "60 YEARS AND ABOVE". The one born on 2020-05-01 has not had the
    // birthday of that year and is 5, in "5 - 14 YEARS".
    db.Exec(QStringLiteral(
        "UPDATE PATIENT_DATA..tbMaster SET BirthDate = '1950-01-20', ZipCode = '2420' WHERE HospNum = 'H001'"));
    db.Exec(QStringLiteral(
        "UPDATE PATIENT_DATA..tbMaster SET BirthDate = '2020-05-01', ZipCode = '2401' WHERE HospNum = 'H002'"));
    // Gives every visit the same plan and type; the next statement then makes V002B the exception.
    // In the other order this one would overwrite the company plan, and the company census would
    // lose its one patient.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET VisitType = 'E', HospPlan = 'P', OpdType = 'O'"));
    db.Exec(
        QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HospPlan = 'C', OpdType = 'N' WHERE IDNum = 'V002B'"));
    // V001B is the one visit with a package and with two doctors. The package census therefore
    // counts 1, and the doctors' census lists both SALVADOR and MONTEMAYOR.
    db.Exec(QStringLiteral(
        "UPDATE PATIENT_DATA..tbOutPatient SET PackageID = 'AP01', ServiceID1 = 'MED', DoctorID1 = 'D0101', "
        "DoctorID2 = 'D0102' WHERE IDNum = 'V001B'"));
    db.Exec(QStringLiteral(
        "INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('AP01', 'PNEUMONIA CARE PACKAGE')"));
    db.Exec(
        QStringLiteral("INSERT INTO BUILD_FILE..tbcoservice (ServiceID, Service) VALUES ('MED', 'INTERNAL MEDICINE')"));
    // Covers the two zip codes given above. H003 is given none here, which accounts for the
    // "ADDRESS NOT RECORDED" line in the demography report.
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES "
                           "('2420', 'DAGUPAN CITY', 'PANGASINAN'), ('2401', 'LINGAYEN', 'PANGASINAN')"));
    // The third licence ran out in 2022, before the fixture's clock of March 2026, so the list of
    // active doctors counts 2 of these 3.
    db.Exec(QStringLiteral(
        "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, PRCExpireDate) VALUES "
        "('D0101', 'SALVADOR', 'ERNESTO', 'GUZMAN', '2031-06-30 00:00:00'), "
        "('D0102', 'MONTEMAYOR', 'CECILIA', 'REYES', '2030-09-15 00:00:00'), "
        "('D0103', 'ILAGAN', 'RAFAEL', 'CUENCO', '2022-01-31 00:00:00')"));
    // Ties the room of the admission below to station 3F, the heading under which the confined
    // patient is expected.
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID) VALUES ('301', '3F')"));
    // An admission that came from ER visit V003B, in the last minute of the day. A period that
    // ends on kDay must therefore take in the whole day; an end at midnight would lose this
    // patient.
    rows::Admission(QStringLiteral("A001"), QStringLiteral("H003"))
        .Set(QStringLiteral("OPDIDNum"), QStringLiteral("V003B"))
        .Set(QStringLiteral("AdmDate"), QDateTime(kDay, QTime(23, 59)))
        .Set(QStringLiteral("RoomID"), QStringLiteral("301"))
        .Set(QStringLiteral("AdmittingDr"), QStringLiteral("D0101"))
        .Insert(db.Conn());
    // The third entry belongs to station 3F and not to the ER, so both audit reports are expected
    // to count 2 actions.
    db.Exec(QStringLiteral(
        "INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) VALUES "
        "('V001B', '2026-03-15 08:15:00', 'Registered ER patient V001B.', '1001', 'ER-PC01', 'ER'), "
        "('V002B', '2026-03-15 16:25:00', 'Edited ER patient V002B.', '1001', 'ER-PC01', 'ER'), "
        "('V002B', '2026-03-15 16:30:00', 'Ward transfer.', '1001', 'W-PC01', '3F')"));
    // The log entries carry only the user number 1001; this row supplies the name that the audit
    // heading shows next to it.
    rows::Employee(QStringLiteral("1001"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN")).Insert(db.Conn());
}

// Sets up the hospital, the user, the clock and the report files for a command, and collects what
// the command produces: finished reports in shown, the dialogs it opened, and the date format of
// the one-date dialog.
class ReportCommands : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The report globals outlive a test, so they are reset here as well as in TearDown; a
        // period left by other tests in the program would otherwise reach the first command.
        ResetReportGlobals();
        // Fixes "now" at 10:15 on the day after kDay. Commands without a dialog take their date
        // from here, for example "Census as of 03/16/2026".
        db::SetFixedClock(QDateTime(kDay.addDays(1), QTime(10, 15)));
        auto& g = foundation::G();
        g.HospitalCompanyName = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
        g.HospitalAddress = QStringLiteral("12 Mabini St., Quezon City");
        g.HospitalClientCode = QString();
        // The reports are copied to the test's own folder, so a test can delete one without
        // touching the shipped file.
        CopyShippedReports(db.Folder());
        AddReportDetails(db);
        Siblings().CurrentUser = std::make_unique<shelltest::FakeCurrentUser>(&db.Conn());
        Siblings().CurrentUser->ShowMain();
        // The number and the name are both expected later: "1001" as a parameter of the 24-hour
        // census, and the name in "Printed by DELA CRUZ, JUAN".
        foundation::SetLoggedInEmployee(QStringLiteral("1001"), QStringLiteral("DELA CRUZ, JUAN"));
        // From here on a finished report lands in shown. The hook holds a pointer to this fixture,
        // so it must be emptied before the fixture is gone.
        SetShowReportHook([this](const ShownReport& s) { shown.push_back(s); });
    }
    void TearDown() override
    {
        // Emptied first, so that nothing can call back into a fixture that is being taken down.
        SetShowReportHook({});
        CloseAllWindows();
        ResetReportGlobals();
        foundation::Patient().Clear();
        // An empty time lets the clock run again for the tests that follow, among them those that
        // use the real date.
        db::SetFixedClock({});
        ShellFixture::TearDown();
    }

    // Answers every period dialog: sets whichever date pickers it has and presses a button.
    void AnswerWith(Answer answer, QDate from = kDay, QDate to = kDay)
    {
        // The answer and the dates are captured by value because the dialog opens long after
        // AnswerWith has returned. The hook stays in force for later dialogs until another one
        // replaces it.
        ui::SetModalHook([=, this](QDialog* d) {
            dialogs << d->objectName() + u':' + d->windowTitle();
            // Read before a date is set, so it shows the format the dialog opened with.
            if (auto* day = d->findChild<QDateEdit*>(QStringLiteral("dtpDate")))
                dayFormats << day->displayFormat();
            // Answer::None takes this branch too. If a command that should show no dialog opens
            // one, it is cancelled rather than left waiting, and the entry in dialogs gives it
            // away.
            if (answer != Answer::View) {
                if (auto* b = Find<QPushButton>(*d, QStringLiteral("cmdOption_1")))
                    b->click();
                return d->result();
            }
            // The period dialogs differ in their pickers, so whichever of these exist are set to
            // from. The month and year dialogs get a plain day as well: 15 March 2026 is expected
            // to become 1 to 31 March, or 1 January to 31 December.
            for (const char* name : {"dtpFrom", "dtpDate", "dtpMonth", "dtpYear"})
                if (auto* e = d->findChild<QDateEdit*>(QString::fromLatin1(name)))
                    e->setDate(from);
            if (auto* e = d->findChild<QDateEdit*>(QStringLiteral("dtpTo")))
                e->setDate(to);
            if (auto* b = Find<QPushButton>(*d, QStringLiteral("cmdOption_0")))
                b->click();
            return d->result();
        });
    }

    // One entry for each finished report, in the order the commands ran. It stays empty in tests
    // that empty the hook and let real viewers open.
    QList<ShownReport> shown;
    // One "object:title" entry for each dialog that opened, recorded before the dialog is
    // answered.
    QStringList dialogs;
    QStringList dayFormats;
};

// One row of the command table: which entry runs, at which site, how its dialog is answered, and
// what must come out.
struct CommandCase
{
    const char* name;
    const char* entry;
    // The site code in force while the command runs; it can decide which file an entry prints.
    const char* site;
    Answer answer;
    QDate from;
    QDate to;
    const char* dialog; // "object:title", or nullptr for none
    const char* file;
    // The expected parameters from the first one on. Their number also decides how many are read
    // back from the report.
    QVariantList values;
    const char* caption;
    QStringList firstPage; // texts expected on the first page
};

const QString kName = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
const QString kAddress = QStringLiteral("12 Mabini St., Quezon City");
// The day of the fixture's fixed clock, and so the date that commands without a dialog are
// expected to pass.
const QDate kNextDay = kDay.addDays(1);

// A separate class, so that the single tests on ReportCommands run once and not once for each
// table row.
class CommandTable : public ReportCommands, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(CommandTable, PrintsItsReportWithItsValues)
{
    const CommandCase& c = GetParam();
    // Set before the command runs, because the same entry may print another file elsewhere:
    // mnuAudit gives Audit_report.RPT at WUG and CardioAuditReport.RPT at KUD.
    foundation::G().HospitalClientCode = QString::fromLatin1(c.site);
    AnswerWith(c.answer, c.from, c.to);
    ASSERT_TRUE(RunReportCommand(QString::fromLatin1(c.entry)));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
    // A row without a dialog expects an empty list, so an unexpected dialog fails here even though
    // the hook has closed it.
    EXPECT_EQ(dialogs, c.dialog ? QStringList{QString::fromLatin1(c.dialog)} : QStringList());
    // Has to be an assertion, since the next line takes the first element, which an empty list
    // does not have.
    ASSERT_EQ(shown.size(), 1);
    const ShownReport& s = shown.first();
    EXPECT_EQ(QFileInfo(s.report->File()).fileName(), QString::fromLatin1(c.file));
    // The comparison covers the type as well as the value: a date that was passed as text does not
    // equal the expected QDate.
    EXPECT_EQ(Parameters(s, static_cast<int>(c.values.size())), c.values);
    EXPECT_EQ(s.caption, QString::fromLatin1(c.caption));
    EXPECT_FALSE(s.showGroupTree);
    EXPECT_FALSE(s.directPrint);
    EXPECT_FALSE(s.medicationSheet);
    EXPECT_EQ(s.zoom, 125);
    // A skip ends the test here, but the checks above have already run and their failures still
    // count.
    if (!HavePdfToText())
        GTEST_SKIP() << "poppler-utils (pdftotext) not installed";
    const QString page = FirstPageText(s, db.Folder());
    for (const QString& text : c.firstPage)
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n in: " << page.toStdString();
}

// Texts expected on the first page of every command in the table: the hospital's name from the
// globals, and the logged-in employee.
const QStringList kTop{QStringLiteral("SAN ROQUE GENERAL HOSPITAL"), QStringLiteral("Printed by DELA CRUZ, JUAN")};

// Puts a row's own texts after the common ones. It works on a copy, so kTop stays the same for the
// next row.
QStringList Top(std::initializer_list<const char*> more)
{
    QStringList all = kTop;
    for (const char* m : more)
        all << QString::fromUtf8(m);
    return all;
}

// The rows check each other through the fixture's visits. Age Of Patient.RPT counts 3 patients for
// kDay, 4 when the day before is added, and 5 for the month and for the year, so a period taken
// too narrow or too wide shows in the total. ConfinedPX.RPT is shared by two entries that differ
// in their last parameter, "0" for the current patients and "1" for a period. The closing lambda
// names each test after its row, so the names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    CommandTable,
    ::testing::Values(
        CommandCase{"DayCensus",
                    "mnu24HourCensus",
                    "",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReportDate:Report Date",
                    "24HrCensus.RPT",
                    {kDay, QStringLiteral("1001")},
                    "ER 24-Hour Census Report",
                    Top({"ER 24-HOUR CENSUS REPORT",
                         "Census date: 03/15/2026",
                         "Total ER patients in 24 hours: 3",
                         "1st Shift",
                         "STILL IN THE ER"})},
        CommandCase{"AgeByDay",
                    "mnuAOPDay",
                    "QARV",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReportDate:Report Date",
                    "Age Of Patient.RPT",
                    {kDay, kDay, kName, kAddress},
                    "Age Of Patient Report",
                    Top({"AGE OF PATIENT REPORT",
                         "Age group: 60 YEARS AND ABOVE",
                         "Age group: 5 - 14 YEARS",
                         "Total ER patients: 3"})},
        CommandCase{"AgeByMonth",
                    "mnuAOPMonth",
                    "QARV",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReportMonth:Enter Report Month",
                    "Age Of Patient.RPT",
                    {QDate(2026, 3, 1), QDate(2026, 3, 31), kName, kAddress},
                    "Age Of Patient Report",
                    Top({"Period: 03/01/2026 to 03/31/2026", "Total ER patients: 5"})},
        CommandCase{"AgeByYear",
                    "mnuAOPYear",
                    "QARV",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReportYear:ENTER Report Year",
                    "Age Of Patient.RPT",
                    {QDate(2026, 1, 1), QDate(2026, 12, 31), kName, kAddress},
                    "Age Of Patient Report",
                    Top({"Total ER patients: 5"})},
        CommandCase{"AgeByPeriod",
                    "mnuAOPPeriod",
                    "QARV",
                    Answer::View,
                    kDay.addDays(-1),
                    kDay,
                    "frmReport:ENTER Report Date",
                    "Age Of Patient.RPT",
                    {kDay.addDays(-1), kDay, kName, kAddress},
                    "Age Of Patient Report",
                    Top({"Total ER patients: 4"})},
        CommandCase{"AgeUnderCensus",
                    "mnuAge",
                    "",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for Age Of Patient Report",
                    "Age Of Patient.RPT",
                    {kDay, kDay, kName, kAddress},
                    "Age Of Patient Report",
                    Top({"Total ER patients: 3"})},
        CommandCase{"Audit",
                    "mnuAudit",
                    "WUG",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for Audit Report",
                    "Audit_report.RPT",
                    {kDay, kDay, kName, kAddress, QStringLiteral("ER AUDIT REPORT")},
                    "Audit Report",
                    Top({"ER AUDIT REPORT",
                         "User: 1001 - DELA CRUZ, JUAN",
                         "Edited ER patient V002B.",
                         "Total actions: 2"})},
        CommandCase{"AuditAtKud",
                    "mnuAudit",
                    "KUD",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for Audit Report",
                    "CardioAuditReport.RPT",
                    {kDay, kDay},
                    "Audit Report",
                    Top({"AUDIT REPORT", "Registered ER patient V001B.", "Total actions: 2"})},
        CommandCase{"AdmissionCensus",
                    "mnuAdmCensus",
                    "WUG",
                    Answer::None,
                    {},
                    {},
                    nullptr,
                    "CensusAllPatient_WUG.RPT",
                    {kNextDay, QString()},
                    "Census Report - All Patients ",
                    Top({"Census as of 03/16/2026", "BAYANIHAN HMO", "Total patients on the census: 4"})},
        CommandCase{"CensusStatistics",
                    "mnuCensusStat",
                    "KAFTU",
                    Answer::View,
                    kDay.addDays(-1),
                    kNextDay,
                    "frmReport:Enter Report Date for Census Report",
                    "ER_Census_Stat.RPT",
                    {kDay.addDays(-1), kNextDay},
                    "Census Report",
                    Top({"ER CENSUS STATISTICS", "Totals (3 days) 5 1 4"})},
        CommandCase{"MonthlyCensusByService",
                    "mnuCensusBySpecialization",
                    "KAFTU",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for Census Report",
                    "MonthlyERCensus_BySpecialization.rpt",
                    {kDay, kDay, QStringLiteral("DELA CRUZ, JUAN")},
                    "Monthly Census Report By Specialization",
                    Top({"INTERNAL MEDICINE",
                         "NO SERVICE GIVEN",
                         "Prepared by: DELA CRUZ, JUAN",
                         "SUMMARY BY SPECIALIZATION"})},
        CommandCase{"CensusOfCompanyPatients",
                    "mnuCompany",
                    "KAFTU",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for Census Report (Company Patients)",
                    "ER_Census_By_PatientType.RPT",
                    {kDay, kDay, QStringLiteral("C")},
                    "Census Report - Company Patients",
                    Top({"BAYANIHAN HMO", "REYES, ANA LOPEZ", "Total patients: 1"})},
        CommandCase{"DailyCensus",
                    "mnuCensusQARV",
                    "QARV",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReportDate:Report Date",
                    "ER_GrandCensus_Report_New_Tindel.RPT",
                    {QStringLiteral("DELA CRUZ, JUAN"), kDay},
                    "Daily Census Report",
                    Top({"DAILY CENSUS REPORT", "DISCHARGED", "Grand total ER patients: 3"})},
        CommandCase{"ComparativeByMonth",
                    "mnuComparativeMonth",
                    "QARV",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReportMonth:Enter Report Month",
                    "ER Comparative Annual Report_Month.rpt",
                    {QDate(2026, 3, 1)},
                    "Comparative Annual Report",
                    Top({"(MONTHLY)", "Month starting 03/01/2026", "Same Period Last Year"})},
        CommandCase{"ComparativeByYear",
                    "mnuComparativeYear",
                    "QARV",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReportYear:ENTER Report Year",
                    "ER Comparative Annual Report.rpt",
                    {QDate(2026, 1, 1)},
                    "Comparative Annual Report",
                    Top({"(ANNUAL)", "Year starting 01/01/2026", "Company accounts"})},
        CommandCase{"CurrentlyConfined",
                    "mnuCurrentlyConfined",
                    "QARV",
                    Answer::None,
                    {},
                    {},
                    nullptr,
                    "ConfinedPX.RPT",
                    {kNextDay, kNextDay, QStringLiteral("0")},
                    "Currently Confined Patients",
                    Top({"CONFINED PATIENTS", "Station: 3F", "MAGSAYSAY, PEDRO", "Total confined patients: 1"})},
        CommandCase{"ConfinedByDate",
                    "mnuConfinementDate",
                    "QARV",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date",
                    "ConfinedPX.RPT",
                    {kDay, kDay, QStringLiteral("1")},
                    "Confined Patients",
                    Top({"DR. SALVADOR, ERNESTO GUZMAN", "03/15/2026 11:59", "Total confined patients: 1"})},
        CommandCase{"PackagesDetailed",
                    "mnuPackage_0",
                    "",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for ER Packages Census Report (Detailed)",
                    "PackageReport_Detailed.RPT",
                    {kDay, kDay, QStringLiteral("E")},
                    "ER Packages Census Report (Detailed)",
                    Top({"PNEUMONIA CARE PACKAGE", "DELA CRUZ, JUAN SANTOS", "Total patients on packages: 1"})},
        CommandCase{"PackagesSummary",
                    "mnuPackage_1",
                    "",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for ER Packages Census Report (Summary)",
                    "PackageReport_Summary.RPT",
                    {kDay, kDay, QStringLiteral("E")},
                    "ER Packages Census Report (Summary)",
                    Top({"PNEUMONIA CARE PACKAGE 1 0", "Total (1 packages)"})},
        CommandCase{"DoctorCensus",
                    "mnuDoctorCensusperPatient",
                    "",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for ER Doctor's Census per Patient Report",
                    "ReportDoctor.RPT",
                    {kDay, kDay},
                    "ER Doctor's Census per Patient Report",
                    Top({"DR. SALVADOR, ERNESTO GUZMAN", "DR. MONTEMAYOR, CECILIA REYES", "CO-MANAGING"})},
        CommandCase{"ActiveDoctors",
                    "mnuActiveDR",
                    "KUD",
                    Answer::None,
                    {},
                    {},
                    nullptr,
                    "ListDoctors.RPT",
                    {QStringLiteral("A")},
                    "List of Active Doctors",
                    Top({"SALVADOR, ERNESTO", "Doctors listed: 2"})},
        CommandCase{"Demography",
                    "mnuDemography",
                    "",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for ER Summary Of Demography Report",
                    "SummaryOfDemography.RPT",
                    {kDay, kDay},
                    "ER Summary Of Demography Report",
                    Top({"DAGUPAN CITY", "LINGAYEN", "ADDRESS NOT RECORDED", "Grand total 2 1 3"})},
        CommandCase{"AgeOfAdmissions",
                    "mnuAgeAdm",
                    "",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReport:Enter Report Date for Age Of In Patient Report",
                    "AgeOfInPatient.RPT",
                    {kDay, kDay, kName, kAddress},
                    "Age Of In Patient Report",
                    Top({"AGE NOT RECORDED", "A001", "Total admissions from the ER: 1"})},
        CommandCase{"DailyAdmissions",
                    "mnuDailyAdm",
                    "",
                    Answer::View,
                    kDay,
                    kDay,
                    "frmReportDate:Report Date",
                    "SummaryERAdmission.RPT",
                    {kDay, QStringLiteral("1001"), QStringLiteral("D"), QString()},
                    "Daily Summary of ER Admission",
                    Top({"SUMMARY OF ER ADMISSION", "INTERNAL MEDICINE", "All: 3 1 0 1 0 0"})}),
    [](const auto& row) { return std::string(row.param.name); });

// --- What every command shares ---------------------------------------------------------------

// A closed dialog prints nothing and says nothing, even when an earlier report left a period:
// the month and year dialogs keep the period on Cancel, so the command empties it first.
TEST_F(ReportCommands, ClosingTheDialogPrintsNothing)
{
    for (const char* entry : {"mnuAOPMonth",
                              "mnuAOPYear",
                              "mnuComparativeMonth",
                              "mnuComparativeYear",
                              "mnuAOPDay",
                              "mnuAOPPeriod",
                              "mnu24HourCensus"}) {
        // Puts a usable period back on each pass. Without it the test could not tell a command
        // that empties the period from one that had none to print.
        RG().SetDays(kDay, kDay);
        AnswerWith(Answer::Cancel);
        ASSERT_TRUE(RunReportCommand(QString::fromLatin1(entry)));
        EXPECT_TRUE(shown.isEmpty()) << entry;
    }
    // One dialog for each of the seven entries. This shows that nothing was printed because the
    // dialog was cancelled, not because a command failed to start.
    EXPECT_EQ(dialogs.size(), 7);
    EXPECT_TRUE(box.Texts().isEmpty());
}

// A by-day command shows days, whatever mode the last command left in the one-date dialog.
TEST_F(ReportCommands, ByDayCommandsShowDays)
{
    for (const char* entry : {"mnuAOPDay", "mnuCensusQARV", "mnu24HourCensus", "mnuDailyAdm"}) {
        // The mode is static and outlives the dialog, so each pass starts from a mode other than
        // days.
        frmReportDate::SetMode(2);
        AnswerWith(Answer::View);
        ASSERT_TRUE(RunReportCommand(QString::fromLatin1(entry)));
    }
    // Four dialogs and four times the day format. An entry that kept the old mode would show up as
    // a different format at its place in the list.
    EXPECT_EQ(dayFormats, QStringList(4, QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(shown.size(), 4);
}

// The date reaches the report as a date whatever the workstation's short-date form.
TEST_F(ReportCommands, DatesReachTheReportAsDates)
{
    const QLocale before;
    // Qt's default locale is shared by the whole process. With a German one, a date turned into
    // text and read back as month/day/year would go wrong: 15.03.26 has no month 15.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // dd.MM.yy
    AnswerWith(Answer::View);
    RunReportCommand(QStringLiteral("mnuDailyAdm"));
    // Restored before the first assertion, because a failed ASSERT leaves the test at once and
    // later tests would then run with the German locale.
    QLocale::setDefault(before);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().report->Main().ParameterValue(0).value_or(QVariant()), QVariant(kDay));
    // The report also found rows for that day, so the date worked in its query and was not merely
    // stored as a parameter.
    EXPECT_FALSE(shown.first().document->Data().main.rows.empty());
}

TEST_F(ReportCommands, AMissingReportFileEndsOnlyTheCommand)
{
    // Deletes the copy in the test's folder, where the command looks for the file.
    QFile::remove(QDir(db.Folder()).filePath(QStringLiteral("Reports/ListDoctors.RPT")));
    // The command still answers true: the entry was recognised and dealt with, and the missing
    // file is reported through the message box.
    ASSERT_TRUE(RunReportCommand(QStringLiteral("mnuActiveDR")));
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(box.Texts().size(), 1);
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("ListDoctors.RPT"))) << box.Texts().first().toStdString();
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("Please notify your IT department.")));

    // The next command runs as usual.
    RunReportCommand(QStringLiteral("mnuCurrentlyConfined"));
    // The count is 1 because the failed command added nothing to shown.
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(ReportCommands, ARefusedRightShowsItsTextAndEnds)
{
    // A row made by hand and run directly, without a menu entry behind it. Its file is one that
    // exists, so the refused right is what keeps the report from being shown.
    ReportRow row;
    row.entry = "mnuTestRight";
    row.file = "ListDoctors.RPT";
    row.values = {rv::Text("A")};
    row.rightCode = "99";
    row.refusal = "Sorry, you don't have access right to print this report.";
    RunReportRow(row);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Sorry, you don't have access right to print this report.")});
}

TEST_F(ReportCommands, TwoCommandsOpenTwoViewersAndTheSecondIsTheOpenReport)
{
    // Without the hook the commands open real viewers, which is what this test counts.
    SetShowReportHook({});
    RunReportCommand(QStringLiteral("mnuActiveDR"));
    RunReportCommand(QStringLiteral("mnuCurrentlyConfined"));
    EXPECT_EQ(OpenWindows<frmReportViewer>().size(), 2);
    // There is a single current report for the whole program. After two commands it is the one
    // loaded last, although the first viewer is still open.
    EXPECT_EQ(QFileInfo(ReportApplication()->File()).fileName(), QStringLiteral("ConfinedPX.RPT"));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
}

// The viewers shown: inside the main window when there is one, else on their own.
QList<frmReportViewer*> ShownViewers(QWidget* main)
{
    // Without a main window the viewers are top-level windows; inside one they are its descendants
    // and have to be looked for there.
    if (!main)
        return OpenWindows<frmReportViewer>();
    QList<frmReportViewer*> shown;
    for (frmReportViewer* viewer : main->findChildren<frmReportViewer*>())
        if (viewer->isVisible())
            shown << viewer;
    return shown;
}

// Esc and Ctrl+F4 close the viewer, inside the main window as on its own; inside the main window
// also when they reach its frame (on X11 the frame holds the focus after a window over the main
// window closed).
TEST_F(ReportCommands, EscAndCtrlF4CloseTheViewer)
{
    SetShowReportHook({});
    // The order matters: the viewer on its own has to be tried before a main window exists,
    // because once made the main window stays for the other two cases.
    enum Where { OnItsOwn, InMainWindow, AtItsFrame };
    std::unique_ptr<mdiERMenu> main;
    for (const Where where : {OnItsOwn, InMainWindow, AtItsFrame}) {
        if (where != OnItsOwn && !main) {
            main = std::make_unique<mdiERMenu>();
            main->show();
        }
        // Each key gets a viewer of its own, since the one before has been closed by the previous
        // key.
        for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL | Qt::Key_F4)}) {
            SCOPED_TRACE(QKeySequence(keys).toString().toStdString() + " where " + std::to_string(where));
            ASSERT_TRUE(RunReportCommand(QStringLiteral("mnuActiveDR")));
            QList<frmReportViewer*> viewers = ShownViewers(main.get());
            ASSERT_EQ(viewers.size(), 1);
            frmReportViewer* viewer = viewers.first();
            // The window to activate is the viewer itself when it stands alone and the main window
            // when it sits inside. Keyboard focus is dependable only once that window is active,
            // hence the wait.
            viewer->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(viewer->window(), awaited::kBoundMs));
            viewer->setFocus();
            // The focus may sit on a part inside the viewer, and a real key press would arrive
            // there. The viewer itself is used when nothing has the focus.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : viewer;
            // Inside the main window the viewer's parent is its frame; sending the key there
            // checks that the frame passes it on or acts on it.
            QTest::keyClick(where == AtItsFrame ? viewer->parentWidget() : focus, keys.key(), keys.keyboardModifiers());
            // Objects handed to deleteLater go away only when their delete event is handled. It is
            // handled here, so a closed viewer is gone before the count and before the next one
            // opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(ShownViewers(main.get()).isEmpty());
        }
    }
}

// Enter in the date of "Report Date" runs the report, as its OK does.
TEST_F(ReportCommands, EnterInTheReportDateRunsTheReport)
{
    // Shown without a modal loop, so the test can send the key itself. The result is still set
    // when the dialog is accepted, and it can be read afterwards.
    frmReportDate dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, awaited::kBoundMs));
    auto* date = Find<QDateEdit>(dialog, QStringLiteral("dtpDate"));
    date->setFocus();
    // Sent to whichever widget really holds the focus, as a typed key would be, rather than to the
    // dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

// The values a command hands its report on the demo hospital for the last two months: a demo
// visit and patient for the patient's commands, and for a day report and the comparative ones a
// day with demo rows.
QVariantList DemoValues(const ReportRow& row)
{
    // The real date is used and not a fixed one, since the demo rows are expected to lie within
    // the last two months. The days and the shift go into the globals first, because values worked
    // out further down are read from there.
    const QDate today = QDate::currentDate();
    RG().SetDays(today.addDays(-60), today);
    RG().ReportShift = QStringLiteral("1");
    QVariantList values;
    for (const ReportValue& v : row.values) {
        switch (v.kind) {
        case ReportValue::Kind::CurrentIdNum:
        case ReportValue::Kind::ListVisitNumber:
            // Visit 240006B and hospital number 10006 below belong together, so a form that takes
            // both finds one patient.
            values << QStringLiteral("240006B");
            break;
        case ReportValue::Kind::CurrentHospNum:
            values << QStringLiteral("10006");
            break;
        case ReportValue::Kind::EmployeeCode:
        case ReportValue::Kind::EmployeeName:
            values << QStringLiteral("N1001");
            break;
        default:
            // Any other kind is worked out as the program does it, one value at a time; value(0)
            // gives an invalid QVariant if nothing comes back.
            values << ReportValues({v}).value(0);
        }
    }
    const QString file = QString::fromLatin1(row.file);
    // The reports for one day or shift and the comparative ones get the day three days back in
    // place of each date. Only QDate values are replaced, so texts such as a shift or a patient
    // type stay as they are. A period report keeps its sixty days.
    if (row.dialog == ReportDialog::Date || row.dialog == ReportDialog::Shift || file.startsWith(u"ER Comparative")) {
        for (QVariant& v : values)
            if (v.typeId() == QMetaType::QDate)
                v = today.addDays(-3);
    }
    return values;
}

std::shared_ptr<const reports::ReportDocument> LayOutDemoRow(const ReportRow& row)
{
    // DemoValues is an argument and is therefore worked out before the report is loaded. It also
    // sets the period that the subreport's values below are read from.
    LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + QString::fromLatin1(row.file),
               DemoValues(row));
    // The subreport belongs to the report just loaded, so it has to come after LoadReport and
    // before the layout.
    if (row.subreport)
        LoadSubreport(QString::fromLatin1(row.subreport), ReportValues(row.subreportValues));
    return RenderReport(*ReportApplication());
}

// Lays out every report the commands open, once a file, and hands each document to `check`;
// answers how many files it laid out.
int LayOutEveryFileOfTheCommands(TestDb& demo,
                                 const std::function<void(const QString&, const reports::ReportDocument&)>& check)
{
    CopyShippedReports(demo.Folder());
    QSet<QString> seen;
    for (const ReportRow& row : ReportRowsMain()) {
        // Rows marked odd are left out. When several commands share a file, the first row that
        // names it stands for the others, so the variants of one file are not covered here.
        if (row.odd || seen.contains(QString::fromLatin1(row.file)))
            continue;
        seen << QString::fromLatin1(row.file);
        // The document lives only for the length of this call, so check must copy what it wants to
        // keep and not hold on to the reference.
        check(QString::fromLatin1(row.file), *LayOutDemoRow(row));
    }
    // The last report and the period set by DemoValues would otherwise stay behind for the next
    // test, which has no fixture to reset them.
    ClearReportApplication();
    ResetReportGlobals();
    return static_cast<int>(seen.size());
}

// The first page of a report says which report and which period or variant it is, for the
// commands that share a file.
TEST(ReportFiles, FirstPagesNameTheirReportAndPeriodOrVariant)
{
    TestDb demo(TestDb::Content::Demo);
    CopyShippedReports(demo.Folder());
    // Must be the same day that DemoValues puts into day reports, three days back, because the
    // expected headings are built from it.
    const QDate day = QDate::currentDate().addDays(-3);
    // The C locale gives English month names whatever the machine's language.
    const QString month = QLocale::c().toString(day, QStringLiteral("MMMM yyyy"));
    const QString date = day.toString(QStringLiteral("MM/dd/yyyy"));
    // Entries that share a file can be told apart only by this heading. The six patient types, for
    // instance, must each name their own, and the two HMO account reports must say whether they
    // are detailed or a summary.
    const struct
    {
        const char* entry;
        QString heading;
    } cases[] = {
        {"mnuDailyAdm", QStringLiteral("For ") + date},
        {"mnuMonthlyAdm", QStringLiteral("For the month of ") + month},
        {"mnuYearlyAdm", QStringLiteral("For the year %1").arg(day.year())},
        {"mnuShiftERAdm", QStringLiteral("Shift 1 of ") + date + QStringLiteral(" (6:00 AM - 2:00 PM)")},
        {"mnuERDeath", QStringLiteral("For the month of ") + month},
        {"mnuInpatient", QStringLiteral("PATIENT TYPE: INPATIENTS")},
        {"mnuOutpatient", QStringLiteral("PATIENT TYPE: OUTPATIENTS")},
        {"mnuWalkin", QStringLiteral("PATIENT TYPE: WALK-IN PATIENTS")},
        {"mnuPrivate", QStringLiteral("PATIENT TYPE: PRIVATE PATIENTS")},
        {"mnuCompany", QStringLiteral("PATIENT TYPE: COMPANY PATIENTS")},
        {"mnuHMO", QStringLiteral("PATIENT TYPE: HMO PATIENTS")},
        {"mnuHMOARDetailed", QStringLiteral(": HMO PATIENTS (DETAILED)")},
        {"mnuHMOARSummary", QStringLiteral(": HMO PATIENTS (SUMMARY)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The start and the end come from separate calls, so this depends on AllReportRows handing
        // out the same container each time. The entry is compared as text, because comparing the
        // two char pointers would only compare addresses.
        const auto row = std::find_if(AllReportRows().begin(), AllReportRows().end(), [&c](const ReportRow& r) {
            return std::string_view(r.entry) == c.entry;
        });
        ASSERT_NE(row, AllReportRows().end());
        const auto doc = LayOutDemoRow(*row);
        QStringList texts;
        // Reads the laid-out items directly, so this test needs no PDF tool. A heading has to lie
        // within a single item to be found.
        for (const reports::ReportDocument::Item& item : doc->PageAt(0).items)
            texts << item.text;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&c](const QString& t) { return t.contains(c.heading); }))
            << c.heading.toStdString() << "\n in: " << texts.join(u'|').toStdString();
    }
    ClearReportApplication();
    ResetReportGlobals();
}

// Every report these commands open reads its rows without fault and shows some on the demo
// hospital for the last two months, and holds no data while it is laid out.
TEST(ReportFiles, EveryFileOfTheCommandsShowsRowsOnTheDemoHospital)
{
    TestDb demo(TestDb::Content::Demo);
    // There is no fixture here to restore the logged-in employee, so the old name and number are
    // kept and put back at the end.
    const QString user = foundation::EmployeeName();
    const QString code = foundation::EmployeeCode();
    foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("DELA CRUZ, JUAN"));
    // Ends before the date and time of printing, which change with each run; the checks below
    // therefore compare only the beginning of the line.
    const QString printedBy = QStringLiteral("Printed by DELA CRUZ, JUAN on ");
    // Another workstation saving into every data file while each report is laid out and shown:
    // the report has read its rows and let go of the data, so the save never waits for it.
    shelltest::OtherWorkstation other(demo.Folder());
    QStringList cuts;
    const int laidOut = LayOutEveryFileOfTheCommands(demo, [&](const QString& file, const reports::ReportDocument& doc) {
        // Runs while the document is alive. A report that still held a data file open for reading
        // would make the other workstation wait.
        other.SavesAtOnce(file);
        EXPECT_FALSE(doc.Data().main.rows.isEmpty()) << file.toStdString();
        EXPECT_GE(doc.PageCount(), 1) << file.toStdString();
        cuts << CutsThatMatter(doc);
        // One printed line at the foot of every page names the user: the engine's for a table,
        // the form's own footer for a form.
        if (!doc.Data().main.def->IsForm()) {
            // A table's printed line belongs to the document as a whole, so one check is enough
            // and the page loop below is left to the forms.
            EXPECT_TRUE(doc.Data().printedLine.startsWith(printedBy)) << file.toStdString();
            return;
        }
        for (int p = 0; p < doc.PageCount(); ++p) {
            const auto& items = doc.PageAt(p).items;
            // Exactly one item on each page: none means that the footer is missing, and two mean
            // that the form and the engine both printed the line.
            EXPECT_EQ(std::count_if(items.begin(),
                                    items.end(),
                                    [&](const reports::ReportDocument::Item& i) { return i.text.startsWith(printedBy); }),
                      1)
                << file.toStdString() << " page " << p;
        }
    });
    foundation::SetLoggedInEmployee(code, user);
    // A lower bound on the files, so the checks inside the callback cannot pass merely because the
    // loop skipped nearly all rows.
    EXPECT_GE(laidOut, 28);
    // No date, time or heading is cut to fit its column or box.
    EXPECT_EQ(cuts.join(u'\n'), QString());
}

// A patient's name of 120 letters and a long diagnosis print whole wherever a report shows them:
// their fields wrap onto more lines instead of being cut.
TEST(ReportFiles, LongNamesAndDiagnosesPrintWhole)
{
    TestDb demo(TestDb::Content::Demo);
    // This name has 57 letters. With ", ", the added blank and the first 45 letters behind the
    // first name, a blank and a middle name of 17, the whole comes to 123 plus the length of the
    // original first name, so even the shortest first name gives more than 120.
    const QString name = QStringLiteral("MACARAEG-QUINTANILLA BUENAVENTURA DE LOS SANTOS VILLAREAL");
    const QString diagnosis =
        QStringLiteral("WITH ACUTE EXACERBATION AND SECONDARY BACTERIAL INFECTION OF THE LOWER RESPIRATORY TRACT");
    // Last name, first name and middle name together make 120 letters and more.
    demo.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ?, FirstName = FirstName || ' ' || ?, "
                             "MiddleName = 'DELA PAZ-ESGUERRA'"),
              {name, name.left(45)});
    demo.Exec(QStringLiteral("UPDATE BUILD_FILE..tbicddiagmain SET Description = Description || ' ' || ?"), {diagnosis});
    demo.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET AdmDiagnosis = AdmDiagnosis || ' ' || ?"),
              {diagnosis});
    // Checks the premise on the data: the shortest full name is measured, so if it reaches 120,
    // the longer ones do too.
    const db::Recordset longest = demo.Own().open(
        QStringLiteral("SELECT MIN(LENGTH(LastName || ', ' || FirstName || ' ' || MiddleName)) AS Shortest FROM "
                       "PATIENT_DATA..tbMaster"));
    ASSERT_GE(longest.Rows().first().first().toInt(), 120);
    QStringList cuts;
    int names = 0;
    LayOutEveryFileOfTheCommands(demo, [&](const QString& file, const reports::ReportDocument& doc) {
        for (const reports::ReportDocument::Cut& cut : doc.Cuts()) {
            // Only cuts in the lengthened texts count here. The first 20 letters identify them:
            // "MACARAEG-QUINTANILLA" for the name and "WITH ACUTE EXACERBAT" for the diagnosis.
            if (cut.text.contains(name.left(20)) || cut.text.contains(diagnosis.left(20)))
                cuts << file + QStringLiteral(": ") + cut.text + QStringLiteral(" -> ") + cut.shown;
        }
        // Counts the items that show a part of the long name. Without such a count the test would
        // also pass if the reports printed no names at all.
        for (int p = 0; p < doc.PageCount(); ++p)
            for (const reports::ReportDocument::Item& item : doc.PageAt(p).items)
                names += item.text.contains(QStringLiteral("BUENAVENTURA")) ? 1 : 0;
    });
    EXPECT_GT(names, 20); // the names are there to be cut
    EXPECT_EQ(cuts.join(u'\n'), QString());
}

// --- Patient forms of the pop-up menu ---------------------------------------------------------

struct FormCase
{
    const char* name;
    const char* entry;
    const char* site;
    const char* file;
    QVariantList values;
    const char* caption;
    QStringList firstPage;
};

// Adds a patient list and a chosen patient to the report fixture, since the forms are printed for
// a visit.
class PatientForms : public ReportCommands, public ::testing::WithParamInterface<FormCase>
{
protected:
    void SetUp() override
    {
        ReportCommands::SetUp();
        m_windows << QStringLiteral("frmSearch");
        ui::RegisterWindow(QStringLiteral("frmSearch"), [this](QWidget* parent) -> QWidget* {
            auto* list = new shelltest::FakePatientList(parent);
            // Read when the list is made and not when it is registered, so a test can still change
            // withRow before it shows the list.
            if (withRow)
                list->cursor = PatientListEntry{QStringLiteral("H003"), QStringLiteral("V003B"), QString(), QString()};
            return list;
        });
        // The chosen patient and the row under the list's cursor are the same visit, so both lead
        // to the same form.
        foundation::Patient().Choose(QStringLiteral("H003"), QStringLiteral("V003B"));
        // Expected on the wristband as 02/11/1990, which tells the month from the day.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = '1990-02-11' WHERE HospNum = 'H003'"));
        // These texts come back on the forms: the weight as "62 kg" on the burn chart, the
        // diagnosis on the clinical history, and the complaint on the consultation sheet.
        db.Exec(QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, ChiefComplaints, AdmDiagnosis, Weight) "
            "VALUES ('V003B', 'BURN, BOTH LEGS', 'SECOND DEGREE BURN', '62')"));
    }

    bool withRow = true;
};

TEST_P(PatientForms, PrintsTheFormOfThePatientOfTheRightClick)
{
    const FormCase& c = GetParam();
    // Set before the main window is built, so the window and the command both see the site of this
    // row.
    foundation::G().HospitalClientCode = QString::fromLatin1(c.site);
    mdiERMenu window;
    // The list has to be there before the command runs, since its cursor names the patient of the
    // right click.
    window.ShowPatientList();
    // Goes through the main window's own command route, unlike the table above, which calls
    // RunReportCommand directly.
    window.RunCommand(QString::fromLatin1(c.entry));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
    ASSERT_EQ(shown.size(), 1);
    const ShownReport& s = shown.first();
    EXPECT_EQ(QFileInfo(s.report->File()).fileName(), QString::fromLatin1(c.file));
    EXPECT_EQ(Parameters(s, static_cast<int>(c.values.size())), c.values);
    EXPECT_EQ(s.caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(s.zoom, 125);
    if (!HavePdfToText())
        GTEST_SKIP() << "poppler-utils (pdftotext) not installed";
    const QString page = FirstPageText(s, db.Folder());
    for (const QString& text : c.firstPage)
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n in: " << page.toStdString();
}

// The visit chosen in SetUp and the expected first parameter of the forms, except for the
// wristband, which takes the hospital number before it.
const QString kVisit = QStringLiteral("V003B");

// Two entries print the same AuthorizationForm.rpt and must also give it the same caption. The
// PhilHealth form has a second parameter that is expected to be an empty text, not a missing
// value.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    PatientForms,
    ::testing::Values(
        FormCase{"Acknowledgement",
                 "mnuAcknowledgement",
                 "ZOEB",
                 "AcknowledgementForm.rpt",
                 {kVisit},
                 "Acknowledgement Form",
                 {QStringLiteral("ACKNOWLEDGEMENT FORM"), QStringLiteral("MAGSAYSAY, PEDRO")}},
        FormCase{"Authorization",
                 "mnuAuthorizationForm",
                 "QZ",
                 "AuthorizationForm.rpt",
                 {kVisit},
                 "Authorization Form",
                 {QStringLiteral("AUTHORIZATION FOR TREATMENT"), QStringLiteral("V003B")}},
        FormCase{"AuthorizationSurgical",
                 "mnuAuthorizationSurgicalForm",
                 "QZ",
                 "AuthorizationForm.rpt",
                 {kVisit},
                 "Authorization Form",
                 {QStringLiteral("AUTHORIZATION FOR TREATMENT")}},
        FormCase{"BurnAdult",
                 "mnuBurnAdult",
                 "HOPRA",
                 "BurnAssessmentAdult.rpt",
                 {kVisit},
                 "Burn Assessment - Adult",
                 {QStringLiteral("BURN ASSESSMENT - ADULT"), QStringLiteral("Perineum")}},
        FormCase{"BurnPedia",
                 "mnuBurnPedia",
                 "HOPRA",
                 "BurnAssessmentPedia.rpt",
                 {kVisit},
                 "Burn Assessment - Pedia",
                 {QStringLiteral("BURN ASSESSMENT - PEDIA"), QStringLiteral("nines for children")}},
        FormCase{"BurnChart",
                 "mnuBurnChart",
                 "RUF",
                 "BurnChart.rpt",
                 {kVisit},
                 "Burn Chart",
                 {QStringLiteral("BURN CHART"), QStringLiteral("Weight: 62 kg")}},
        FormCase{"ClinicalHistory",
                 "mnuClinicalHistory",
                 "HOPRA",
                 "ClinicalHistory.RPT",
                 {kVisit},
                 "Clinical History",
                 {QStringLiteral("CLINICAL HISTORY"), QStringLiteral("SECOND DEGREE BURN")}},
        FormCase{"ConsultationSheet",
                 "mnuConsultationSheet",
                 "HOPRA",
                 "ConsultationSheet.rpt",
                 {kVisit},
                 "ER Consultation Sheet",
                 {QStringLiteral("ER CONSULTATION SHEET"), QStringLiteral("BURN, BOTH LEGS")}},
        FormCase{"PhilHealthCsf",
                 "mnuCSF",
                 "",
                 "CSFComplete.rpt",
                 {kVisit, QString()},
                 "PhilHealth CSF",
                 {QStringLiteral("PHILHEALTH CLAIM SIGNATURE FORM"), QStringLiteral("MAGSAYSAY")}},
        FormCase{"Wristband",
                 "mnuWristBand",
                 "",
                 "WristbandER.RPT",
                 {QStringLiteral("H003"), kVisit},
                 "Print Wrist Band",
                 {QStringLiteral("MAGSAYSAY, PEDRO"), QStringLiteral("Hosp. No.: H003"), QStringLiteral("02/11/1990")}},
        FormCase{"RulesAndRegulations",
                 "mnuRulesandRegulations",
                 "QZ",
                 "RulesAndRegulations.rpt",
                 {kVisit},
                 "Rules and Regulations",
                 {QStringLiteral("RULES AND REGULATIONS"), QStringLiteral("watcher")}}),
    [](const auto& row) { return std::string(row.param.name); });

// A form needs a visit: with none chosen the command says so and prints nothing.
TEST_F(PatientForms, AFormWithoutAVisitNumberIsRefused)
{
    // Both sources of a visit are emptied, the list's cursor here and the chosen patient on the
    // next line, so that neither can fill in for the other.
    withRow = false;
    foundation::Patient().Clear();
    mdiERMenu window;
    window.ShowPatientList();
    for (const char* entry : {"mnuWristBand", "mnuBurnAdult", "mnuCSF", "mnuAcknowledgement"})
        window.RunCommand(QString::fromLatin1(entry));
    EXPECT_TRUE(shown.isEmpty());
    // One message for each of the four entries, which shows that a refusal does not stop the
    // commands after it.
    EXPECT_EQ(box.Texts(), QStringList(4, QStringLiteral("Please select patient.")));
}

// --- Wiring -------------------------------------------------------------------------------------

TEST_F(ReportCommands, EveryRowIsWiredAndNoLongerGreyed)
{
    mdiERMenu window;
    // Walks the program's own list of report entries, so a newly added report is checked here
    // without changing the test.
    for (const QString& entry : ReportEntries()) {
        EXPECT_TRUE(IsCommandAvailable(entry)) << entry.toStdString();
        QAction* action = window.MenuEntry(entry);
        // Has to stop the test, because the next line uses the pointer.
        ASSERT_NE(action, nullptr) << entry.toStdString();
        EXPECT_NE(action->toolTip(), QString::fromLatin1(NotAvailableText)) << entry.toStdString();
        EXPECT_FALSE(UnavailableCommands().contains(entry)) << entry.toStdString();
    }
    // A click on the entry runs its command.
    QAction* doctors = window.MenuEntry(QStringLiteral("mnuActiveDR"));
    // A disabled action ignores trigger, and nothing here has set the right state for this entry,
    // so it is enabled by hand.
    doctors->setEnabled(true);
    doctors->trigger();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(QFileInfo(shown.first().report->File()).fileName(), QStringLiteral("ListDoctors.RPT"));
}

TEST_F(ReportCommands, TheToolbarAuditItemRunsTheAuditCommand)
{
    // At this site the audit has a file of its own, so finding CardioAuditReport.RPT below shows
    // that the toolbar follows the site as the menu entry does.
    foundation::G().HospitalClientCode = QStringLiteral("KUD");
    AnswerWith(Answer::View);
    mdiERMenu window;
    // Calls the handler with the item's name, as a click on the toolbar's drop-down item would, so
    // no toolbar has to be shown.
    window.Commands().Toolbar1_ButtonMenuClick(QStringLiteral("Audit"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(QFileInfo(shown.first().report->File()).fileName(), QStringLiteral("CardioAuditReport.RPT"));
}

} // namespace
