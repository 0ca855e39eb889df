// The report and inquiry menu commands on the demo hospital: each command's dialog, report file,
// parameter list and first page; the patient commands' refusals; the preparing procedures.
#include "ShellTestSupport.h"
#include "components/StatementOfAccount.h"
#include "db/DbError.h"
#include "reports/PdfWriter.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "reports/ReportTestSupport.h"
#include "reports/ReportView.h"
#include "shell/CommandAvailability.h"
#include "shell/ReportCommands.h"
#include "shell/ReportMenuCommands.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/WindowPrintValues.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/components/StatementOfAccount.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QDateEdit>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>
#include <string_view>

using namespace shell;

namespace {

// These four values go into the fixture's globals and login, but the rows of the table below spell
// them out again as literals ("1001", "SAN ROQUE GENERAL HOSPITAL" and so on), so a change here
// has to be made there too.
const QString kUser = QStringLiteral("1001");
const QString kUserName = QStringLiteral("DELA CRUZ, JUAN");
const QString kHospital = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
const QString kAddress = QStringLiteral("12 Mabini St., Dagupan City");

// The values come back in the report's own parameter order, and a parameter without a value
// becomes an invalid QVariant rather than being left out. That keeps the positions right for tests
// that read a fixed index, such as at(8) for the ledger's visit number.
QVariantList Parameters(const ShownReport& shown)
{
    QVariantList values;
    for (int i = 0; i < shown.report->ParameterCount(); ++i)
        values << shown.report->Main().ParameterValue(i).value_or(QVariant());
    return values;
}

// Only the name is kept, since the folder differs with each database folder. Its letter case stays
// as loaded, so "Transferred.RPT" and "Transferred.rpt" would not compare equal.
QString FileName(const ShownReport& shown)
{
    return QFileInfo(shown.report->File()).fileName();
}

// The first page as printed: the PDF read back when poppler's pdftotext is there, else the
// page's text items.
QString FirstPage(const reports::ReportDocument& doc, const QString& folder)
{
    // A document without pages yields an empty text, so a caller's check for some text on the page
    // fails normally and PageAt(0) is not reached.
    if (doc.PageCount() == 0)
        return {};
    // Both routes end in simplified(), which turns every run of blanks and line breaks into one
    // space. Expected texts must therefore be written with single spaces, whatever the columns
    // look like on paper.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString pdf = QDir(folder).filePath(QStringLiteral("page.pdf"));
        // When the PDF cannot be written, control falls through to the page's text items below, so
        // the caller still gets a page to check.
        if (reports::WritePdfFile(doc, pdf)) {
            QProcess tool;
            // The options -f 1 and -l 1 limit the output to the first page, and the closing "-"
            // sends it to standard output, so there is no text file to read back. With -layout the
            // words of one printed line stay together, which checks such as "Relatives PEDRO
            // BAUTISTA" need.
            tool.start(QStringLiteral("pdftotext"),
                       {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                        QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            // The output is read only after the tool has ended or 30000 ms have passed, so a
            // hanging tool cannot block the test run.
            tool.waitForFinished(30000);
            return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
        }
    }
    // Here the words follow the order of the document's items, not their place on the paper, so a
    // text made of several items is found only if those items follow one another.
    QStringList texts;
    for (const auto& item : doc.PageAt(0).items)
        texts << item.text;
    return texts.join(u' ').simplified();
}

// The demo visits the rows print (suite/db/demo/132_reports_menu.sql).
const PatientListEntry kAbdominalPain{QStringLiteral("8810201"), QStringLiteral("880201B"),
                                      QStringLiteral("Bautista, Lorna Diaz"), QString()};
const PatientListEntry kChestPain{QStringLiteral("8810202"), QStringLiteral("880202B"),
                                  QStringLiteral("Corpuz, Alfredo Manuel"), QString()};

// Fixture that runs menu commands without a user. A fake patient list stands in for frmSearch and
// supplies the row under the cursor, the modal hook answers every dialog through Answer(), and the
// report hook collects what would have been shown. A test sets cursor, day, from and cancel, calls
// Run(), then looks at shown, dialogs and the message box texts.
class MenuReports : public shelltest::ShellFixture
{
protected:
    // The base fixture goes first because it provides the database that the demo data, the report
    // files and the fake user are built on.
    void SetUp() override
    {
        ShellFixture::SetUp();
        suite::LoadDemoData(db.Conn());
        // The commands work on copies in the database's folder, so a test may delete a report file
        // there, as the rooming-in test does, without touching the shipped one.
        CopyShippedReports(db.Folder());
        // Report state is global to the program. It is reset here and again in TearDown, so that
        // no period or parameter of another test is picked up.
        ResetReportGlobals();
        auto& g = foundation::G();
        g.HospitalCompanyName = kHospital;
        g.HospitalAddress = kAddress;
        // An empty client code means no particular site. Tests of site-dependent commands set
        // their own code before running the command.
        g.HospitalClientCode.clear();
        g.HospitalShowAmount = true;
        Siblings().CurrentUser = std::make_unique<shelltest::FakeCurrentUser>(&db.Conn());
        Siblings().CurrentUser->ShowMain();
        foundation::SetLoggedInEmployee(kUser, kUserName);
        // Reports are appended in the order shown and never removed by the fixture. A test that
        // runs several commands therefore counts from the earlier size or reads last().
        SetShowReportHook([this](const ShownReport& s) { shown.push_back(s); });
        m_windows << QStringLiteral("frmSearch");
        // The lambda reads the fixture's cursor when the list window is made, not when it is
        // registered here. A test must set cursor before its first Run(); afterwards the change
        // has to go to the list itself, as DataSheetOfAnAdmissionIsPreparedFirst does.
        ui::RegisterWindow(QStringLiteral("frmSearch"), [this](QWidget* parent) -> QWidget* {
            auto* list = new shelltest::FakePatientList(parent);
            list->cursor = cursor;
            list->current = cursor;
            return list;
        });
        // Dialogs are handed to Answer() instead of waiting for a user, and its return value is
        // what the command sees as the dialog's result.
        ui::SetModalHook([this](QDialog* d) { return Answer(d); });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is taken out before the fixture goes away. The
        // client code below is global as well and would otherwise carry a site's behaviour into
        // the next test.
        SetShowReportHook({});
        ResetReportGlobals();
        foundation::G().HospitalClientCode.clear();
        ShellFixture::TearDown();
    }

    // The day of a demo visit (or of a charge, by its reference): the dialogs are answered with it.
    QDate VisitDay(const QString& id)
    {
        // The id is bound twice because each half of the union has its own placeholder. "880201B"
        // is found as a visit and gives its AdmDate, "PH2105" as a charge reference and gives its
        // TransDate.
        db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT AdmDate AS At FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? "
                           "UNION ALL SELECT TransDate AS At FROM BILLING..tbBillOPDailyOut WHERE Refnum = ?"),
            {id, id});
        // Only the date part is kept, as the dialogs take whole days. Looking the day up keeps the
        // tests independent of the dates the demo data was loaded with.
        return rs.DateTime(QStringLiteral("At")).date();
    }

    // Answers each period dialog with `day` (a range from `from`), shift 1; closes it when `cancel`.
    int Answer(QDialog* d)
    {
        // Recorded before any answer, so cancelled dialogs are listed too. The form
        // "objectName|title" is the one RowCase::dialog is written in.
        dialogs << d->objectName() + u'|' + d->windowTitle();
        const QString name = d->objectName();
        // The diagram window is accepted at once without pressing a button; the code below would
        // look for cmdOption buttons in it.
        if (name == u"frmAnatomicalDiagram")
            return int(QDialog::Accepted);
        // cancel is read anew at each dialog, so a test can answer the first one and cancel the
        // rest. The real button is clicked and the dialog's own result returned, which exercises
        // the dialog's cancel handling as well.
        if (cancel) {
            Find<QPushButton>(*d, QStringLiteral("cmdOption_1"))->click();
            return d->result();
        }
        // Each dialog has its own date fields, so the object name decides which are filled. Only
        // frmReport takes a range and uses from; the others get day alone, and the command works
        // out the month or year from it.
        if (name == u"frmReport") {
            Find<QDateEdit>(*d, QStringLiteral("dtpFrom"))->setDate(from);
            Find<QDateEdit>(*d, QStringLiteral("dtpTo"))->setDate(day);
        } else if (name == u"frmReportDate" || name == u"frmReportRange") {
            Find<QDateEdit>(*d, QStringLiteral("dtpDate"))->setDate(day);
            // findChild may return null here because not every dialog of this branch has shift
            // buttons. Where they exist, the first is chosen, which is the "1" expected as last
            // parameter in the AdmissionByShift row.
            if (auto* shift = d->findChild<QRadioButton*>(QStringLiteral("Option1_0")))
                shift->setChecked(true);
        } else if (name == u"frmReportMonth") {
            Find<QDateEdit>(*d, QStringLiteral("dtpMonth"))->setDate(day);
        } else if (name == u"frmReportYear") {
            Find<QDateEdit>(*d, QStringLiteral("dtpYear"))->setDate(day);
        }
        // The result is read only after the click, because the dialog's own handler for this
        // button sets it.
        Find<QPushButton>(*d, QStringLiteral("cmdOption_0"))->click();
        return d->result();
    }

    // The patient list is opened before the command, because several commands take their patient
    // from the row under its cursor. Without it they would have no row to read.
    void Run(mdiERMenu& window, const QString& entry)
    {
        window.ShowPatientList();
        window.RunCommand(entry);
    }

    // In the order they were shown. Copies of ShownReport also give access to the laid-out
    // document, from which FirstPage() reads.
    QList<ShownReport> shown;
    QStringList dialogs;
    // The row under the fake list's cursor, taken over when the list window is made. It is
    // optional so that a list without a current row can be expressed as well.
    std::optional<PatientListEntry> cursor = kAbdominalPain;
    // The answers for the period dialogs. Both are invalid dates until a test sets them, which it
    // must do before Run(), since Answer() reads them while the command is running.
    QDate day;
    QDate from;
    bool cancel = false;
};

// --- One row per command and variant: dialog, file, parameters, first page --------------------

struct RowCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // letters and digits only.
    const char* name;
    const char* entry;
    // Value for HospitalClientCode, empty for no particular site. The same entry can lead to
    // different reports: mnuSummary prints ERSummaryByService.RPT at "NIVOST" and
    // ERCensusPerService.RPT at "KUD".
    const char* site;
    const char* visitForDay; // the demo visit whose day answers the dialog
    // With 3, a visit on 10 May makes the range 7 May to 10 May. Dialogs asking for a single day,
    // month or year ignore it, so those rows carry 0.
    int rangeDays;           // a range dialog starts this many days before
    const char* dialog;      // objectName|title of the dialog shown, "" for none
    const char* file;
    // The parameters, with the answered day and range start put in for "{day}", "{from}",
    // "{first}" / "{last}" (of the month) and "{jan1}" / "{dec31}" (of the year).
    std::vector<const char*> parameters;
    // Must match the viewer's caption character for character, while firstPageText only has to
    // occur somewhere on the page.
    const char* caption;
    const char* firstPageText;
    // Defaulted so that only the rows whose viewer shows the group tree need to name it.
    bool groupTree = false;
};

// Joins the menu fixture with gtest's parameter interface. This way a TEST_P body has both
// GetParam() and the fixture's hooks and database.
class MenuReportRowsTable : public MenuReports, public ::testing::WithParamInterface<RowCase>
{
};

// Turns one parameter text of a row into the value the report should have received. The date
// placeholders give real dates and not text, so a command that passed its period as a string would
// not match.
QVariant Expected(const char* text, QDate day, QDate from)
{
    const QString t = QString::fromUtf8(text);
    if (t == u"{day}")
        return day;
    if (t == u"{from}")
        return from;
    // The bounds come from the answered day: 10 February 2024 gives 1 February, and daysInMonth()
    // makes "{last}" 29 February in that leap year.
    if (t == u"{first}")
        return QDate(day.year(), day.month(), 1);
    if (t == u"{last}")
        return QDate(day.year(), day.month(), day.daysInMonth());
    // For the year dialogs: any day in 2024 gives 1 January 2024 here and 31 December 2024 for
    // "{dec31}".
    if (t == u"{jan1}")
        return QDate(day.year(), 1, 1);
    if (t == u"{dec31}")
        return QDate(day.year(), 12, 31);
    if (t == u"{null}")
        return QVariant();
    // A boolean value, needed for the income summary's fourth parameter, which is a flag and not
    // the word "true".
    if (t == u"{true}")
        return true;
    // Any other text is expected as it stands. An empty one stays an empty string, which is not
    // the same as a parameter without a value.
    return t;
}

// Runs one row from end to end: set the site, the right and the current patient, work out the
// dates, run the command, then compare the dialog, the file, the parameters, the viewer settings
// and the first page.
TEST_P(MenuReportRowsTable, PrintsItsReportWithItsParameters)
{
    const RowCase& c = GetParam();
    foundation::G().HospitalClientCode = QString::fromLatin1(c.site);
    // Given to every row although only some commands ask for it. The income summary needs right 21
    // and would otherwise end in a message box with no report.
    Right(kUser, QStringLiteral("|21"));
    // The current patient is deliberately another one than the list's row, 880205B against
    // 880201B. The expected parameters then show which source a command reads: the LabChemistry
    // row expects 880201B, the RequestStatus row 880205B.
    foundation::Patient().Choose(QStringLiteral("8810205"), QStringLiteral("880205B"));
    // Both dates must be set before Run(), because the dialog is answered from them during the
    // call.
    day = VisitDay(QString::fromLatin1(c.visitForDay));
    from = day.addDays(-c.rangeDays);
    mdiERMenu window;
    Run(window, QString::fromLatin1(c.entry));

    // Checked first, with the texts printed, because a message box usually explains why the checks
    // that follow fail.
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
    // Joining all recorded dialogs checks their number too: "" passes only if none appeared, and a
    // second dialog would add a comma and its name.
    EXPECT_EQ(dialogs.join(u','), QString::fromUtf8(c.dialog));
    // Stops the test here when nothing was shown, since first() on an empty list is not allowed.
    ASSERT_EQ(shown.size(), 1);
    const ShownReport& s = shown.first();
    EXPECT_EQ(FileName(s), QString::fromUtf8(c.file));
    QVariantList expected;
    for (const char* p : c.parameters)
        expected << Expected(p, day, from);
    // Only as many leading parameters are compared as the row lists. A row may leave out the later
    // ones, and a row with {} checks none, as TaggedForOperation does.
    const QVariantList got = Parameters(s).mid(0, expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(s.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(s.showGroupTree, c.groupTree);
    // Every row expects the same requested zoom. What the real viewer makes of it on a small
    // screen is tested at the end.
    EXPECT_EQ(s.zoom, 125);
    const QString page = FirstPage(*s.document, db.Folder());
    EXPECT_TRUE(page.contains(kHospital)) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8(c.firstPageText))) << page.toStdString();
}

// One row reads like this: RegistryByYear looks up the day of visit 880204B, answers the year
// dialog with it, and expects 1 January and 31 December of that year as the report's two
// parameters. The function at the end names each test after its row, so a single command can be
// run by a filter. A new row needs a demo visit or charge whose day can be looked up, even when
// its command opens no dialog.
INSTANTIATE_TEST_SUITE_P(
    Table,
    MenuReportRowsTable,
    ::testing::Values(
        RowCase{"LabChemistry", "mnuLabChemistry", "HOPRA", "880201B", 0, "", "LabChemistry.rpt", {"880201B"},
                "LABORATORY RESULT CHEMISTRY", "AMYLASE"},
        RowCase{"LabMicroscopic", "mnuLabMicroscopic", "HOPRA", "880201B", 0, "", "LabMicroscopic.rpt", {"880201B"},
                "LABORATORY RESULT MICROSCOPIC", "URINALYSIS"},
        RowCase{"MedicalCertificate", "mnuMedCert", "", "880201B", 0, "", "CertificateOutPatient.rpt", {"880201B"},
                "MEDICAL CERTIFICATE", "OTHER ACUTE GASTRITIS"},
        RowCase{"ErDeathMonth", "mnuERDeath", "", "880206B", 0, "frmReportDate|Report Date",
                "ERDeath_24hrConfinedPatient.RPT", {"{day}", "1001"}, "ER Death and 24hrs Stay", "HERRERA"},
        RowCase{"AbscondedByMonth", "mnuSubAbsconded_1", "QARV", "880203B", 0, "frmReportMonth|Enter Report Month",
                "ER Absconded.rpt", {"{first}", "{last}"}, "Absconded Report", "DOMINGO"},
        RowCase{"EmployeesByPeriod", "mnuSubEmployee_3", "QARV", "880201B", 2, "frmReport|ENTER Report Date",
                "ER_Employees_Report.rpt", {"{from}", "{day}"}, "Report On Employees", "BAUTISTA"},
        RowCase{"RegistryByYear", "mnuPxRegYear", "QARV", "880204B", 0, "frmReportYear|ENTER Report Year",
                "ER_Registry_Report_Tindel.rpt", {"{jan1}", "{dec31}"}, "Patient Registry Report", "ER PATIENT REGISTRY"},
        RowCase{"RegionalByDay", "mnuRegionalDay", "QARV", "880204B", 0, "frmReportDate|Report Date",
                "Consultation Report.RPT", {"{day}", "{day}", "SAN ROQUE GENERAL HOSPITAL", "12 Mabini St., Dagupan City"},
                "Consultation Report", "URDANETA CITY"},
        RowCase{"SummaryByServiceByPeriod", "mnuSumServicePeriod", "QARV", "880206B", 3, "frmReport|ENTER Report Date",
                "ERSummaryByService.RPT", {"SAN ROQUE GENERAL HOSPITAL", "12 Mabini St., Dagupan City"},
                "Summary By Service Report", "INTERNAL MEDICINE"},
        RowCase{"LengthOfStayByPeriod", "mnuTotalLengthPeriod", "QARV", "880202B", 1, "frmReport|ENTER Report Date",
                "Length Of Stay.RPT", {"{from}", "{day}", "SAN ROQUE GENERAL HOSPITAL", "12 Mabini St., Dagupan City"},
                "Total Length of Stay at ER Report", "CORPUZ"},
        RowCase{"Replenishment", "mnuReplenishReport", "", "PH2105", 0, "frmReportDate|Report Date",
                "ReplenishmentReport.RPT", {"{day}", "1001"}, "Replenishment Report (Medicines & Supplies)",
                "PARACETAMOL"},
        RowCase{"Transferred", "mnuTransferred", "", "880204B", 0, "frmReportDate|Report Date", "Transferred.RPT",
                {"{day}", "1001"}, "Transferred Patients Census Report", "SAN MARCELO"},
        RowCase{"AdmissionByShift", "mnuShiftERAdm", "", "880203B", 0,
                "frmReportRange|Enter Report Date for ER Daily Transaction", "SummaryERAdmission.RPT",
                {"{day}", "1001", "S", "1"}, "Summary of ER Admission by Shift", "SUMMARY OF ER ADMISSION"},
        RowCase{"YearlyAdmission", "mnuYearlyAdm", "", "880202B", 0, "frmReportDate|Report Date",
                "SummaryERAdmission.RPT", {"{day}", "1001", "Y", ""}, "Yearly Summary of ER Admission", "INTERNAL MEDICINE"},
        RowCase{"PendingAllStations", "mnuPendingAll", "", "880201B", 0, "",
                "List_Of_All_PendingRequest_ByAll_Station.Rpt", {""}, "List of All Pending Requests By All Station",
                "3RD FLOOR NURSING STATION"},
        RowCase{"PendingThisStation", "mnuPendingStation", "", "880201B", 0, "",
                "List_Of_All_PendingRequest_ByAll_Station.Rpt", {"ER"}, "List of All Pending Requests By Station",
                "CHEST PA"},
        RowCase{"ProceduresAndPharmacy", "mnuProcMeds", "ZINTO", "880201B", 0, "", "ListProceduresMeds.RPT",
                {"SAN ROQUE GENERAL HOSPITAL", "12 Mabini St., Dagupan City"},
                "List of Clinical Procedures and Pharmacy", "PHARMACY", true},
        RowCase{"TaggedForOperation", "mnuRepTagOR", "", "880201B", 0, "", "ERForOperation.RPT", {},
                "ER Discharge Report", "CRANIOTOMY"},
        RowCase{"CensusInpatient", "mnuInpatient", "KAFTU", "880202B", 1,
                "frmReport|Enter Report Date for Census Report (Inpatient)", "ER_Census_By_PatientType.RPT",
                {"{from}", "{day}", "I"}, "Census Report - Inpatient", "CORPUZ"},
        RowCase{"CensusWalkIn", "mnuWalkin", "KAFTU", "880203B", 1,
                "frmReport|Enter Report Date for Census Report (Walk-in Patient)", "ER_Census_By_PatientType.RPT",
                {"{from}", "{day}", "W"}, "Census Report - Walk-in Patient", "DOMINGO"},
        RowCase{"Logbook", "mnuLogbook", "", "880205B", 1, "frmReport|Enter Report Date for Admission LogBook",
                "DailyERLogbook.RPT", {"{from}", "{day}", "DELA CRUZ, JUAN"}, "ER Admission LogBook)", "LAGMAN"},
        RowCase{"MonthlyReport", "mnuMonthly", "WUG", "880205B", 1, "frmReport|Enter Report Date for Monthly Report",
                "MonthlyReport.RPT", {"{from}", "{day}"}, "Monthly Report", "LAGMAN"},
        RowCase{"PerAdmissionType", "mnuPerType", "", "880203B", 1,
                "frmReport|Enter Report Date for ER Monthly Census For ER Admission Type",
                "AdmissionType_Monthly_Report.RPT", {"{from}", "{day}"}, "ER Monthly Census For ER Admission Type",
                "ELECTIVE"},
        RowCase{"IncomeSummary", "mnuSummaryI", "", "880205B", 1, "frmReport|Enter Report Date for Income Report",
                "Nurse_Station_Income_Summary.RPT", {"{from}", "{day}", "ER", "{true}"}, "Income Report (Summary)",
                "EMERGENCY ROOM"},
        RowCase{"TopTenCauses", "mnuTop10", "", "880205B", 4, "frmReport|Enter Report Date for Leading Causes",
                "ER_Top10_LeadingCauses.rpt", {"{from}", "{day}"}, "Top 10 Leading Causes of ER Cases",
                "PNEUMONIA, UNSPECIFIED"},
        RowCase{"WaitingTime", "mnuWaitingTime", "", "880205B", 1,
                "frmReport|Enter Report Date for Patient Waiting Time", "PxWaitingTime.RPT",
                {"{from}", "{day}", "SAN ROQUE GENERAL HOSPITAL", "12 Mabini St., Dagupan City"},
                "ER Patient Waiting Time)", "LAGMAN"},
        RowCase{"ByServiceEverySite", "mnuSummary", "NIVOST", "880206B", 3,
                "frmReport|Enter Report Date for Summary By Service Report", "ERSummaryByService.RPT",
                {"SAN ROQUE GENERAL HOSPITAL", "12 Mabini St., Dagupan City", "{from}", "{day}"},
                "Summary By Service Report", "INTERNAL MEDICINE"},
        RowCase{"ByServiceAtKud", "mnuSummary", "KUD", "880206B", 0, "frmReportDate|Report Date",
                "ERCensusPerService.RPT", {"{day}", "1001"}, "ER Daily Census Per Service", "HERRERA"},
        RowCase{"RequestStatus", "mnuRS", "", "880205B", 0, "", "List_of_RequestOrders.Rpt",
                {"880205B", "Bautista, Lorna Diaz"}, "", "CHEST PA", true}),
    [](const ::testing::TestParamInfo<RowCase>& p) { return std::string(p.param.name); });

// --- Patient commands ---------------------------------------------------------------------

TEST_F(MenuReports, PatientCommandsRefuseAnEmptyVisitNumber)
{
    // The row has a hospital number but no visit number, so the refusal is shown to depend on the
    // visit number. The current patient is cleared as well, because some of the commands below
    // read that one instead of the list.
    cursor = PatientListEntry{QStringLiteral("8810201"), QString(), QString(), QString()};
    foundation::Patient().Clear();
    mdiERMenu window;
    for (const char* entry : {"mnuLabHematology", "mnuMedCert", "mnuReprintDsheet", "mnuPatientLedger", "mnuLedger",
                              "mnuRS", "mnuAuthorityRoomingIn", "mnuSOA"}) {
        // Emptied for each entry, so that the comparison demands exactly one message from each
        // command and not the sum of the earlier ones.
        box.Clear();
        Run(window, QString::fromLatin1(entry));
        EXPECT_EQ(box.Texts(), QStringList{QString::fromLatin1(NoPatientText)}) << entry;
    }
    EXPECT_TRUE(shown.isEmpty());
}

// The summary by service names its period as every page writes dates, not in the stored form.
TEST_F(MenuReports, SummaryByServiceNamesItsPeriodAsPagesWriteDates)
{
    foundation::G().HospitalClientCode = QStringLiteral("QARV");
    // The day of a known visit, so that the period holds data. If that day were 05/10/2024, the
    // page would have to read "Period 05/07/2024 to 05/10/2024".
    day = VisitDay(QStringLiteral("880206B"));
    from = day.addDays(-3);
    mdiERMenu window;
    Run(window, QStringLiteral("mnuSumServicePeriod"));
    ASSERT_EQ(shown.size(), 1);
    const QString page = FirstPage(*shown.first().document, db.Folder());
    EXPECT_TRUE(page.contains(QStringLiteral("Period ") + from.toString(QStringLiteral("MM/dd/yyyy")) +
                              QStringLiteral(" to ") + day.toString(QStringLiteral("MM/dd/yyyy"))))
        << page.toStdString();
    // Also looks for the ISO form, as the page could show the period correctly in one place and in
    // the stored form in another.
    EXPECT_FALSE(page.contains(from.toString(Qt::ISODate))) << page.toStdString();
}

// The two ledger entries print the same report for different patients. The list row and the
// current patient are set to different visits here, so a mix-up shows in the parameters.
TEST_F(MenuReports, LedgerTakesTheListRowOrTheCurrentPatient)
{
    // The blanks around the numbers are intended, here and in the cursor row below: the parameters
    // are expected trimmed from either source.
    foundation::Patient().Choose(QStringLiteral("8810202 "), QStringLiteral(" 880202B"));
    foundation::Patient().Edit([](foundation::PatientDetails& d) {
        d.Name = QStringLiteral("CORPUZ, ALFREDO MANUEL");
        d.AccountNumber = QStringLiteral("C001");
    });
    cursor = PatientListEntry{QStringLiteral(" 8810201"), QStringLiteral("880201B "), QString(), QString()};
    mdiERMenu window;
    // The order matters for the checks: shown.at(0) is the ledger of the list's row, shown.at(1)
    // that of the current patient.
    Run(window, QStringLiteral("mnuPatientLedger"));
    Run(window, QStringLiteral("mnuLedger"));
    ASSERT_EQ(shown.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QVariantList p = Parameters(shown.at(i));
        // An assertion, because the checks below go up to index 15.
        ASSERT_EQ(p.size(), 16);
        EXPECT_EQ(p.at(2), QString());
        EXPECT_EQ(p.at(3), QStringLiteral("PATIENT'S ER LEDGER"));
        EXPECT_EQ(p.at(15), QStringLiteral("ER"));
        // The report takes two values twice: the visit number at 8 and 14, the hospital number at
        // 9 and 13. Each pair has to agree, whichever patient the ledger is for.
        EXPECT_EQ(p.at(8), p.at(14));
        EXPECT_EQ(p.at(9), p.at(13));
        EXPECT_EQ(shown.at(i).caption, QStringLiteral("Patient Ledger"));
    }
    // The pop-up menu's ledger is the right-clicked row's; the Reports menu's the current patient's.
    EXPECT_EQ(Parameters(shown.at(0)).at(8), QStringLiteral("880201B"));
    EXPECT_EQ(Parameters(shown.at(0)).at(9), QStringLiteral("8810201"));
    EXPECT_EQ(Parameters(shown.at(1)).at(8), QStringLiteral("880202B"));
    // Index 4 is the patient's name, here the one put into the current patient's details above.
    EXPECT_EQ(Parameters(shown.at(1)).at(4), QStringLiteral("CORPUZ, ALFREDO MANUEL"));
    const QString page = FirstPage(*shown.at(0).document, db.Folder());
    EXPECT_TRUE(page.contains(QStringLiteral("OMEPRAZOLE"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("IV CANNULA"))) << page.toStdString();
}

// The list's cursor stays on 880201B while the current patient is 880205B, so the check shows both
// that the blanks are removed and that the current patient is used.
TEST_F(MenuReports, RequestStatusPassesTheVisitNumberTrimmed)
{
    foundation::Patient().Choose(QStringLiteral("8810205"), QStringLiteral(" 880205B  "));
    mdiERMenu window;
    Run(window, QStringLiteral("mnuRS"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(Parameters(shown.first()).at(0), QStringLiteral("880205B"));
}

// The pending-requests page names the station it lists, or all of them.
TEST_F(MenuReports, PendingRequestsNameTheirStationOrAllStations)
{
    mdiERMenu window;
    // Each entry is paired with the line its page must show. One window serves both, so the second
    // run also shows that the first one's station does not linger.
    for (const auto& [entry, line] : {std::pair{"mnuPendingAll", "Station: all stations"},
                                      std::pair{"mnuPendingStation", "Station: ER"}}) {
        SCOPED_TRACE(entry);
        // Reports pile up in shown across the loop, so each run is measured against the count
        // before it.
        const qsizetype before = shown.size();
        Run(window, QString::fromLatin1(entry));
        ASSERT_EQ(shown.size(), before + 1);
        const QString page = FirstPage(*shown.last().document, db.Folder());
        EXPECT_TRUE(page.contains(QString::fromLatin1(line))) << page.toStdString();
        // Guards the wording: the page has to put its station in words the reader knows, and the
        // word "empty" must not turn up in its place.
        EXPECT_FALSE(page.contains(QStringLiteral("empty"))) << page.toStdString();
    }
}

// One entry, two files: the ER visit prints DataSheet.RPT, the admission DataSheetInPatient.RPT.
// The same window is used for both, with the list's row changed in between.
TEST_F(MenuReports, DataSheetOfAnAdmissionIsPreparedFirst)
{
    mdiERMenu window;
    Run(window, QStringLiteral("mnuReprintDsheet")); // an ER visit: no preparing
    shelltest::FakePatientList* list = nullptr;
    // Looks for the list among all widgets of that object name and keeps the first that really is
    // the fake. The cast yields null for any other widget, so those are passed over.
    for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("frmSearch")))
        list = list ? list : dynamic_cast<shelltest::FakePatientList*>(w);
    ASSERT_NE(list, nullptr);
    // The list window exists already, so its own cursor is set; the fixture's member would no
    // longer reach it.
    list->cursor = PatientListEntry{QStringLiteral("8810202"), QStringLiteral("8800291"), QString(), QString()};
    Run(window, QStringLiteral("mnuReprintDsheet"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(FileName(shown.at(0)), QStringLiteral("DataSheet.RPT"));
    EXPECT_EQ(FileName(shown.at(1)), QStringLiteral("DataSheetInPatient.RPT"));
    for (const ShownReport& s : shown) {
        EXPECT_TRUE(s.medicationSheet);
        EXPECT_EQ(s.caption, QStringLiteral("ER DATA SHEET"));
    }
    // The admission's sheet has the admission number as its only parameter; comparing the whole
    // list would reveal a second one.
    EXPECT_EQ(Parameters(shown.at(1)), QVariantList{QStringLiteral("8800291")});
    EXPECT_TRUE(FirstPage(*shown.at(0).document, db.Folder()).contains(QStringLiteral("ER88-00291")));
    const QString admission = FirstPage(*shown.at(1).document, db.Folder());
    // Case is ignored because the page may print the name in capitals while the demo data has it
    // in mixed case.
    EXPECT_TRUE(admission.contains(QStringLiteral("Corpuz, Alfredo Manuel"), Qt::CaseInsensitive))
        << admission.toStdString();
    EXPECT_TRUE(admission.contains(QStringLiteral("302"))) << admission.toStdString();
    // Each caption against the admission's stored rows; the foot line's user against the employee file.
    db.Exec(QStringLiteral("INSERT OR IGNORE INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName) VALUES "
                           "('1001', 'DELA CRUZ', 'JUAN')"));
    // Both checks return their findings as text, so comparing with an empty text makes a failure
    // print what was found.
    EXPECT_EQ(window_prints::MisreadValues(*shown.at(1).document, db.Conn()).toStdString(), "");
    EXPECT_EQ(window_prints::UntoldSwaps(*shown.at(1).document, db.Conn()).toStdString(), "");
}

// At HOPRA the entry prints its report and is offered while the diagram window is not in the
// program; elsewhere it opens that window and waits for it.
TEST_F(MenuReports, TraumaEntryIsOfferedAtHopraAndWaitsForTheDiagramWindowElsewhere)
{
    // The rest of the test depends on this window not being registered. If another test left it
    // registered, the entry would be available at every site.
    ASSERT_FALSE(ui::IsWindowRegistered(QStringLiteral("frmAnatomicalDiagram")));
    // Three cases: the site with its own report, a site with another code, and no site code at
    // all.
    for (const char* site : {"HOPRA", "QZ", ""}) {
        SCOPED_TRACE(site);
        // Set before the menu window is made, so that the window is built for this site.
        foundation::G().HospitalClientCode = QString::fromLatin1(site);
        mdiERMenu window;
        window.SetEntryVisible(QStringLiteral("mnuTrauma"), true); // as the start-up's tailoring does
        window.SetEntryEnabled(QStringLiteral("mnuTrauma"), true); // as choosing a patient does
        // Asked in two places, the availability rule and the menu entry itself. Although
        // SetEntryEnabled was given true just before, the entry must stay disabled where the
        // command is not available.
        EXPECT_EQ(IsCommandAvailable(QStringLiteral("mnuTrauma")), std::string_view(site) == "HOPRA");
        EXPECT_EQ(window.Entry(QStringLiteral("mnuTrauma"))->isEnabled(), std::string_view(site) == "HOPRA");
    }
}

TEST_F(MenuReports, TraumaSheetPrintsAtHopraAndAsksForTheSexElsewhere)
{
    foundation::G().HospitalClientCode = QStringLiteral("HOPRA");
    mdiERMenu window;
    Run(window, QStringLiteral("mnuTrauma"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(FileName(shown.first()), QStringLiteral("AnatomicalDiagram.RPT"));
    EXPECT_EQ(shown.first().caption, QStringLiteral("Anatomical Diagram"));
    // At HOPRA the report comes straight away, without the diagram window being opened first.
    EXPECT_TRUE(dialogs.isEmpty());

    // The window stays open while the site changes: the command reads the code each time it runs.
    foundation::G().HospitalClientCode = QStringLiteral("QZ");
    // Clears the sex of the patient in the list's row, which is what the other sites ask for
    // before they go on.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET SEX = NULL WHERE HospNum = '8810201'"));
    Run(window, QStringLiteral("mnuTrauma"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please set patient's sex.")});
    // Still the one report from HOPRA, so the refused command printed nothing.
    EXPECT_EQ(shown.size(), 1);
}

// One entry shows two reports, the guidelines first and then the patient's form. The second half
// takes the second file away to see how far the command gets.
TEST_F(MenuReports, RoomingInLeavesBothFormsOpenAndAMissingSecondFileEndsInTheErrorBox)
{
    foundation::Patient().Choose(QStringLiteral("8810201"), QStringLiteral("880201B"));
    mdiERMenu window;
    Run(window, QStringLiteral("mnuAuthorityRoomingIn"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(FileName(shown.at(0)), QStringLiteral("RoomingInGuideLines.rpt"));
    EXPECT_EQ(FileName(shown.at(1)), QStringLiteral("AuthorityToRoomingIn.rpt"));
    EXPECT_EQ(Parameters(shown.at(1)), QVariantList{QStringLiteral("880201B")});
    EXPECT_TRUE(FirstPage(*shown.at(1).document, db.Folder()).contains(QStringLiteral("BAUTISTA")));

    // Only the second report's copy goes, so the command can still show its first one before it
    // fails.
    QFile::remove(QDir(db.Folder()).filePath(QStringLiteral("Reports/AuthorityToRoomingIn.rpt")));
    Run(window, QStringLiteral("mnuAuthorityRoomingIn"));
    // Two from the first run and one from the second: 2 + 1 = 3.
    EXPECT_EQ(shown.size(), 3); // the guidelines still shown
    ASSERT_EQ(box.Texts().size(), 1);
    // The message has to name the file that could not be opened; its case is ignored, as the text
    // may give the path in another spelling.
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("AuthorityToRoomingIn"), Qt::CaseInsensitive));
}

// --- Dialogs, rights, procedures ----------------------------------------------------------------

TEST_F(MenuReports, CancelledDialogsPrintNothingAndReuseNoEarlierPeriod)
{
    foundation::G().HospitalClientCode = QStringLiteral("QARV");
    day = VisitDay(QStringLiteral("880203B"));
    from = day;
    mdiERMenu window;
    // This run is answered, so a period is left over from it. The cancelled commands after it
    // would print if they fell back on that period.
    Run(window, QStringLiteral("mnuSubAbsconded_3"));
    ASSERT_EQ(shown.size(), 1);
    cancel = true;
    // The entries cover day, month, range and shift dialogs, since each kind has its own way of
    // passing its period on.
    for (const char* entry : {"mnuSubAbsconded_1", "mnuSubEmployee_2", "mnuPxRegDay", "mnuTop10", "mnuShiftERAdm",
                              "mnuERDeath", "mnuSumServiceMonth"})
        Run(window, QString::fromLatin1(entry));
    EXPECT_EQ(shown.size(), 1);
    // Cancelling is an ordinary choice, so no message may appear either.
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
}

TEST_F(MenuReports, IncomeSummaryRefusesWithoutRight21BeforeAnyDialog)
{
    // The user has a right, only not the one needed, so the check is shown to look for 21 and not
    // merely for any right at all.
    Right(kUser, QStringLiteral("|20"));
    mdiERMenu window;
    Run(window, QStringLiteral("mnuSummaryI"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Sorry, you don't have access right to view Summary Income Report.")});
    // The right is checked first; a user without it should not be asked for a period.
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(MenuReports, SummaryServiceReplacesThePreparedTableInOneGo)
{
    const QDate d = VisitDay(QStringLiteral("880206B"));
    // Reads the column called n, so every statement passed in has to name its result that way.
    auto count = [this](const char* sql) {
        return db.Own().open(QString::fromLatin1(sql)).Integer(QStringLiteral("n"));
    };
    // The range reaches three days to either side of the visit, so the visit is inside it whatever
    // its time of day.
    db.Conn().callProc(QStringLiteral("PATIENT_DATA..ER_SummaryService"), {d.addDays(-3), d.addDays(3)});
    // Kept for the last count, which must arrive at the same number after the table has been
    // emptied in between.
    const int services = count("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbERSummaryService");
    EXPECT_GE(services, 3);
    EXPECT_GE(count("SELECT SUM(Expired) AS n FROM PATIENT_DATA..tbERSummaryService"), 1);
    // A period with no visits leaves an empty table, not the last period's rows.
    db.Conn().callProc(QStringLiteral("PATIENT_DATA..ER_SummaryService"), {QDate(2001, 1, 1), QDate(2001, 1, 31)});
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbERSummaryService"), 0);
    // A revoked visit counts nowhere; dates given as text in the fixed form read the same.
    db.Conn().callProc(QStringLiteral("PATIENT_DATA..ER_SummaryService"),
                       {d.addDays(-3).toString(QStringLiteral("MM/dd/yyyy")), d.addDays(3).toString(QStringLiteral("MM/dd/yyyy"))});
    // The table was empty before this call, so an equal count means that the text dates were read
    // as the same period and the rows built again.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbERSummaryService"), services);
    // An empty text is not a date. The procedure has to report it as an error instead of treating
    // it as a period of its own.
    EXPECT_THROW(db.Conn().callProc(QStringLiteral("PATIENT_DATA..ER_SummaryService"), {QString(), QString()}),
                 db::DbError);
}

// --- Statement of account --------------------------------------------------------------------

class StatementOfAccount : public MenuReports
{
protected:
    // Adds the statement's components to the menu fixture and chooses the same visit as the list's
    // default row, so both sources of a patient agree here.
    void SetUp() override
    {
        MenuReports::SetUp();
        suite::RegisterStatementOfAccountComponents();
        foundation::Patient().Choose(QStringLiteral("8810201"), QStringLiteral("880201B"));
        foundation::G().HospitalClientCode = QStringLiteral("QARV");
    }
    void TearDown() override
    {
        // Components are registered for the whole program and have to be taken out again. This
        // also runs after a test that has already unregistered one of them.
        components::UnregisterSibling(QString::fromLatin1(components::SOAConnectionProgId));
        components::UnregisterSibling(QString::fromLatin1(components::SOAStatementProgId));
        MenuReports::TearDown();
    }
};

// Running the command twice shows that the second statement starts from nothing. If components
// were kept, the charges could be added to those of the first run.
TEST_F(StatementOfAccount, ShowsTheVisitsChargesTwiceWithFreshComponents)
{
    QStringList balances;
    // Takes the place of the fixture's hook: the statement is a dialog, and its balance label must
    // be read while it is open. Answer() is not called here, so nothing is added to dialogs.
    ui::SetModalHook([&balances](QDialog* d) {
        balances << Find<QLabel>(*d, QStringLiteral("lblBalance"))->text();
        return int(QDialog::Accepted);
    });
    mdiERMenu window;
    Run(window, QStringLiteral("mnuSOA"));
    Run(window, QStringLiteral("mnuSOA"));
    EXPECT_EQ(balances, (QStringList{QStringLiteral("Balance: 950.00"), QStringLiteral("Balance: 950.00")}));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();

    // Medicines and supplies posted on the stock card under a slip count too, a revoked one not.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, LocationID, RevenueID, "
                           "Quantity, Amount, TransDate, UserID) VALUES "
                           "('880201B', '8810201', 'S002', 'C7001T', '21', 'CS', 2, 56, '2024-05-10 10:00:00', 'N1001'), "
                           "('880201B', '8810201', 'M001', 'C7001T', '20', 'PH', 3, 15, '2024-05-10 10:00:00', 'N1001'), "
                           "('880201B', '8810201', 'M001', 'C7001T', '20', 'PH', -3, -15, '2024-05-10 11:00:00', 'N1001')"));
    // Only the balance after the new postings is of interest, so the two earlier ones are dropped.
    balances.clear();
    Run(window, QStringLiteral("mnuSOA"));
    // 950.00 + 56 for the supply + 15 for the medicine - 15 for its reversal = 1006.00.
    EXPECT_EQ(balances, QStringList{QStringLiteral("Balance: 1006.00")});
}

// Two failures in a row, each of which must end in a message box while the main window stays open.
TEST_F(StatementOfAccount, AFailedComponentEndsTheCommandOnly)
{
    mdiERMenu window;
    window.show();
    // No connection to tie the statement to.
    db.Disconnect();
    Run(window, QStringLiteral("mnuSOA"));
    // Restored before the second failure, so that the missing component is the only thing left to
    // go wrong.
    foundation::SetSharedConnection(&db.Conn());
    // A component that cannot be made.
    components::UnregisterSibling(QString::fromLatin1(components::SOAStatementProgId));
    Run(window, QStringLiteral("mnuSOA"));
    ASSERT_EQ(box.Texts().size(), 2);
    // The second message must name the component that could not be made.
    EXPECT_TRUE(box.Texts().at(1).contains(QString::fromLatin1(components::SOAStatementProgId)));
    EXPECT_TRUE(window.isVisible()); // the program goes on
}

// --- Every report file on the demo database ----------------------------------------------------

TEST_F(MenuReports, EveryReportFileOpensAndShowsRowsForTheDemoPeriod)
{
    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(-10);
    // The reports are loaded directly here and not through their menu commands, so the preparing
    // procedures have to be called by hand. ERSummaryByService.RPT and DataSheetInPatient.RPT
    // would otherwise find no prepared rows.
    db.Conn().callProc(QStringLiteral("PATIENT_DATA..ER_SummaryService"), {first, today});
    db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_Adm_PatientData"), {QStringLiteral("8800291")});
    const QString hosp = kHospital;
    struct FileCase
    {
        const char* file;
        // Assigned by position. The list may stop early: Patient_Ledger.RPT gets nine values,
        // ending with the visit number at index 8, although the menu command passes sixteen.
        QVariantList values;
    };
    const QVariant f = first, t = today;
    // The day of the visit that the death and per-service rows of the table above use as well.
    // These reports cover that day or the period around it, so today's date might give them no
    // rows.
    const QVariant death = VisitDay(QStringLiteral("880206B"));
    const std::vector<FileCase> files = {
        {"LabChemistry.rpt", {QStringLiteral("880201B")}},
        {"LabHematology.rpt", {QStringLiteral("880201B")}},
        {"LabImmunoSerology.rpt", {QStringLiteral("880201B")}},
        {"LabMicrobiology.rpt", {QStringLiteral("880201B")}},
        {"LabMicroscopic.rpt", {QStringLiteral("880201B")}},
        {"CertificateOutPatient.rpt", {QStringLiteral("880201B")}},
        {"ERDeath_24hrConfinedPatient.RPT", {death, kUser}},
        {"RoomingInGuideLines.rpt", {}},
        {"AuthorityToRoomingIn.rpt", {QStringLiteral("880203B")}},
        {"ER Absconded.rpt", {f, t}},
        {"ER_Employees_Report.rpt", {f, t}},
        {"ER_Registry_Report_Tindel.rpt", {f, t}},
        {"ER_ProfServices_Report_Tindel.rpt", {f, t}},
        {"Consultation Report.RPT", {f, t, hosp, kAddress}},
        {"ERSummaryByService.RPT", {hosp, kAddress}},
        {"Length Of Stay.RPT", {f, t, hosp, kAddress}},
        {"ReplenishmentReport.RPT", {VisitDay(QStringLiteral("880205B")), kUser}},
        {"Transferred.RPT", {VisitDay(QStringLiteral("880204B")), kUser}},
        {"EROPDDiagnosisPerService.RPT", {death, kUser, QStringLiteral("O"), QStringLiteral("M"), QStringLiteral("MED")}},
        {"SummaryERAdmission.RPT", {death, kUser, QStringLiteral("Y"), QString()}},
        {"List_Of_All_PendingRequest_ByAll_Station.Rpt", {QString()}},
        {"ListProcedures.RPT", {QStringLiteral("ER")}},
        {"ListProceduresMeds.RPT", {hosp, kAddress}},
        {"ERForOperation.RPT", {}},
        {"Patient_Ledger.RPT", {hosp, kAddress, QString(), QStringLiteral("PATIENT'S ER LEDGER"), QString(), QString(),
                                QString(), QString(), QStringLiteral("880201B")}},
        {"DataSheet.RPT", {QStringLiteral("880201B")}},
        {"DataSheetInPatient.RPT", {QStringLiteral("8800291")}},
        {"AnatomicalDiagram.RPT", {QStringLiteral("880201B")}},
        {"ER_Census_By_PatientType.RPT", {f, t, QStringLiteral("O")}},
        {"DailyERLogbook.RPT", {f, t, kUserName}},
        {"MonthlyReport.RPT", {f, t}},
        {"AdmissionType_Monthly_Report.RPT", {f, t}},
        {"Nurse_Station_Income_Summary.RPT", {f, t, QStringLiteral("ER"), true}},
        {"ER_Top10_LeadingCauses.rpt", {f, t}},
        {"PxWaitingTime.RPT", {f, t, hosp, kAddress}},
        {"ERCensusPerService.RPT", {death, kUser}},
        {"List_of_RequestOrders.Rpt", {QStringLiteral("880205B"), QStringLiteral("LAGMAN")}},
    };
    QStringList cuts;
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.file);
        // Two steps that belong together: LoadReport opens the file with its values, and
        // ShowReport then shows the report loaded last. The hook receives it and puts it at the
        // end of shown.
        LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + QString::fromLatin1(c.file), c.values);
        ShowReport(false, QString::fromLatin1(c.file), false, false, 125);
        ASSERT_FALSE(shown.isEmpty());
        const ShownReport& s = shown.last();
        // The guidelines are a fixed text without data, so this file alone is exempt from the
        // check for rows. Its first page is still checked like the others.
        const bool staticForm = QString::fromLatin1(c.file) == u"RoomingInGuideLines.rpt";
        if (!staticForm) {
            EXPECT_GT(s.document->Data().main.rows.size(), 0);
        }
        EXPECT_TRUE(FirstPage(*s.document, db.Folder()).contains(kHospital));
        // Collected over all files and compared once after the loop, so a single run lists the
        // cuts of every report.
        cuts << CutsThatMatter(*s.document);
    }
    // No date, time or heading is cut to fit its column or box.
    EXPECT_EQ(cuts.join(u'\n'), QString());
}

} // namespace

namespace {

// The data sheet prints what the registration saved: who brought the patient, the diagnosis typed
// at registration, the whole address and dates as month/day/year.
TEST_F(MenuReports, DataSheetPrintsWhatTheRegistrationSaved)
{
    // Both tables are cleared for this visit first. The diagnosis on the page can then come only
    // from the text typed at registration, which is inserted below.
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = '880201B'"));
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '880201B'"));
    db.Exec(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, BroughtBy, BroughtbyName, AdmDiagnosis) "
                       "VALUES ('880201B', '2', 'PEDRO BAUTISTA', 'ACUTE GASTRITIS')"));
    mdiERMenu window;
    Run(window, QStringLiteral("mnuReprintDsheet"));
    ASSERT_EQ(shown.size(), 1);
    const QString page = FirstPage(*shown.at(0).document, db.Folder());
    // The stored code '2' has to appear as the word "Relatives", followed by the name of the
    // person.
    EXPECT_TRUE(page.contains(QStringLiteral("Relatives PEDRO BAUTISTA"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Diagnosis: ACUTE GASTRITIS"))) << page.toStdString();
    // Empty brackets would mean that the page printed a frame around a value that is not there.
    EXPECT_FALSE(page.contains(QStringLiteral("()"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("05/11/1980"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("1980-05-11"))) << page.toStdString();
    // The town is read from the address table and not written out here, so the check follows
    // whatever that table calls it.
    const db::Recordset town =
        db.Own().open(QStringLiteral("SELECT Town, Province FROM BUILD_FILE..tbCoAddress WHERE ZipCode = '2401'"));
    ASSERT_FALSE(town.IsEmpty());
    EXPECT_TRUE(page.contains(town.Text(QStringLiteral("Town")).trimmed() + QStringLiteral(", ") +
                              town.Text(QStringLiteral("Province")).trimmed()))
        << page.toStdString();
}

} // namespace

namespace {

// The report viewer as the nurse meets it: maximised in the main window on a 1366 x 768 screen.
// At its opening zoom the page's whole width shows: the last column of the widest reports (the
// Top 10's Cases, the 24-hour census's Discharged) is not off the viewer's right edge, and the
// page's head is not above its top edge.
TEST_F(MenuReports, AtItsOpeningZoomThePageFitsTheMaximisedViewer)
{
    // A precondition on the test's platform: the primary screen must have this size, or the
    // measurements below say nothing about the screen they are meant for.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    // With the hook removed, the command opens the real viewer, which this test needs to measure.
    SetShowReportHook({});
    day = QDate::currentDate();
    // Sixty days back from today, for the entry that asks for a range; the other dialogs use day
    // only.
    from = day.addDays(-60);
    mdiERMenu window;
    window.resize(1366, 698);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, awaited::kBoundMs));
    for (const char* entry : {"mnuTop10", "mnu24HourCensus"}) {
        SCOPED_TRACE(entry);
        Run(window, QString::fromLatin1(entry));
        auto* viewer = window.findChild<frmReportViewer*>();
        ASSERT_NE(viewer, nullptr) << dialogs.join(u'\n').toStdString();
        // The viewer sits inside an MDI sub-window, and it is that sub-window which is maximised,
        // resized and finally deleted.
        auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
        ASSERT_TRUE(sub && sub->isMaximized());
        // Lets the pending layout and resize events run, so that the zoom and the positions
        // measured next are the final ones.
        QCoreApplication::processEvents();
        auto* view = viewer->findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        // The scene may hold several items, so their rectangles are joined. Each is converted to
        // the view's pixels first; scene coordinates would not show the effect of zoom and
        // scrolling.
        const QList<QGraphicsItem*> pages = view->scene()->items(Qt::AscendingOrder);
        ASSERT_FALSE(pages.isEmpty());
        QRect page;
        for (QGraphicsItem* item : pages)
            page |= view->mapFromScene(item->sceneBoundingRect()).boundingRect();
        EXPECT_GE(page.left(), 0);
        EXPECT_LE(page.right(), view->viewport()->width());
        // It opens on the head of its first page: the hospital, the title and whose page it is.
        EXPECT_GE(page.top(), 0) << "the first page's top lies " << -page.top() << " px above the view";
        // A visible scroll bar would mean that the page is wider than the view, even if the edges
        // measured above seem to fit.
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        // 125 is the zoom the commands ask for and therefore the upper limit. The viewer may go
        // lower to fit the width, but not below 100, where the text would become hard to read.
        const int opening = viewer->Viewer()->Zoom();
        EXPECT_LE(opening, 125);
        EXPECT_GE(opening, 100);

        // The user's own zoom holds, however the viewer is sized after.
        Find<QAction>(*viewer, QStringLiteral("actZoomIn"))->trigger();
        // Two size changes after the user's zoom step. If the viewer fitted the page again on
        // every resize, the step would be lost.
        sub->showNormal();
        sub->showMaximized();
        QCoreApplication::processEvents();
        // One step is 25: an opening zoom of 110 has to be 135 here.
        EXPECT_EQ(viewer->Viewer()->Zoom(), opening + 25);
        // Removes the viewer along with its sub-window. Otherwise findChild in the next round
        // could return this one instead of the viewer just opened.
        delete sub;
    }
}

} // namespace
