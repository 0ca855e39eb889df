// The census, admission, discharge, death, income, audit and monthly census report commands,
// run as the menu runs them, on the demo hospital with a few rows of a family of our own.
#include "ShellTestSupport.h"
#include "db/Connection.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/Globals.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrint.h"
#include "reports/ReportTestSupport.h"
#include "shell/ReportCommands.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDateEdit>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Runs the emergency room's census, discharge, death, income and audit report commands and checks
// what comes out, in two layers. The first layer sends a menu entry name through RunReportCommand,
// lets a modal hook answer the dialog and a show hook collect the finished report, then compares
// its parameters, caption, rows and PDF words with a table of cases. The second layer calls the
// stored procedures directly on rows with fixed March 2026 dates, so each counting rule can be
// checked by hand. The hooks and the shell and report globals are shared state: SetUp installs
// them before a command runs and TearDown clears them again.
const QString Hospital = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
const QString Address = QStringLiteral("12 Mabini St., Quezon City");
// The same constant is logged in by SetUp and looked for in the last report parameter and the
// "Printed by" line, so the setup and the expectations cannot drift apart.
const QString User = QStringLiteral("DELA CRUZ, JUAN");

// The demo rows count back from the database's today; so do ours.
QDate Today()
{
    return QDate::currentDate();
}

// Builds a moment of the current day, because the family's rows must fall inside the day, month,
// year and 40-day periods that the dialogs are answered with.
QDateTime TodayAt(int hour, int minute)
{
    return QDateTime(Today(), QTime(hour, minute));
}

// How the period dialog is answered.
enum class Answer
{
    None,  // the command asks for nothing
    Range, // frmReport: the last 40 days
    Day,   // frmReportDate: today
    Month, // frmReportMonth: this month
    Year,  // frmReportYear: this year
    Shift, // frmReportRange: today, first shift
};

// One answer to a period dialog. For a shift only `from` is set, and for a command without a
// dialog both dates stay invalid, which print as empty text when compared.
struct Period
{
    QDate from;
    QDate to;
};

// Turns an answer into dates, used both to fill the dialog and to work out the expected
// parameters. On 15 March 2026, Range gives 3 February to 15 March, Month gives 1 to 31 March, and
// Year gives 1 January to 31 December. The Month and Year ends may therefore lie after today.
Period PeriodOf(Answer a)
{
    const QDate t = Today();
    switch (a) {
    case Answer::Range:
        return {t.addDays(-40), t};
    case Answer::Month:
        return {QDate(t.year(), t.month(), 1), QDate(t.year(), t.month(), t.daysInMonth())};
    case Answer::Year:
        return {QDate(t.year(), 1, 1), QDate(t.year(), 12, 31)};
    case Answer::Day:
        return {t, t};
    case Answer::Shift:
        return {t, {}};
    case Answer::None:
        break;
    }
    return {};
}

// Presses the push buttons with this object name. When the dialog has none, nothing happens and no
// failure is raised here, so a wrong name shows up only later, in the dialog's result or in the
// reports collected.
void Click(QWidget& w, const QString& name)
{
    for (auto* b : w.findChildren<QPushButton*>(name))
        b->click();
}

// The words of the report's pages (the first only, or all), from `pdftotext`.
QString PdfText(const reports::ReportDocument& document, bool firstPageOnly)
{
    // The directory and the PDF in it are deleted when this object goes out of scope, so it has to
    // outlive the pdftotext run below.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    reports::WritePdf(document, pdf);
    QStringList arguments;
    if (firstPageOnly)
        arguments << QStringLiteral("-f") << QStringLiteral("1") << QStringLiteral("-l") << QStringLiteral("1");
    // The dash as output name makes pdftotext write the words to standard output, where the
    // process object can read them, instead of to a text file beside the PDF.
    arguments << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments);
    // Blocks until the tool ends or 30 seconds have passed; the output is read only after that. If
    // pdftotext cannot be started the text is empty, so a test that looks for the absence of a
    // word must also look for one that is present.
    p.waitForFinished(30000);
    // Runs of spaces and line breaks become single spaces, so a phrase the page wraps over two
    // lines is still found by a plain contains().
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Fixture for the commands. It puts a logged-in user, a hospital and a database with the shipped
// report files in place, and replaces the two points where a command would wait for a person:
// dialogs go to the modal hook and finished reports to `shown`. Message boxes are read back from
// `box`.
class CensusReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Globals outlive a single test, so they are put back to their starting state before this
        // test writes its own values into them.
        ResetReportGlobals();
        ResetShellGlobals();
        shelltest::Script() = shelltest::LogInScript();
        foundation::G().HospitalCompanyName = Hospital;
        foundation::G().HospitalAddress = Address;
        // The income commands hand this flag on as a parameter; the SHOW token in the case table
        // expects it as "true".
        foundation::G().HospitalShowAmount = true;
        // Report files are opened from the test's own folder, which lets one test delete a file
        // without touching the shipped set.
        CopyShippedReports(db.Folder());
        // The user object is given the address of this fixture's connection but is owned by a
        // global, so TearDown has to drop it while `db` still exists.
        Siblings().CurrentUser = std::make_unique<shelltest::FakeCurrentUser>(&db.Conn());
        Siblings().CurrentUser->ShowMain();
        foundation::SetLoggedInEmployee(QStringLiteral("1001"), User);
        // Right 18 is the one the detailed income commands need: with only 21 left they refuse,
        // while the income summaries still print. A test that wants a refusal calls Rights again
        // with a shorter list.
        Rights(QStringLiteral("|18|21|"));
        // Asked from SetUp and not from a constructor, because only then does the call reach the
        // override in a derived fixture.
        if (WithFamily())
            AddFamily();
        // Collects each report where it would have been shown. The hook captures `this`, so it
        // must be removed before the fixture goes away.
        SetShowReportHook([this](const ShownReport& s) { shown.push_back(s); });
    }
    void TearDown() override
    {
        // Both hooks go first, since they point into this fixture. Windows are closed next, then
        // the user object is dropped, and the globals are reset last, once nothing set up here
        // still stands on them.
        SetShowReportHook({});
        ui::SetModalHook({});
        CloseAllWindows();
        Siblings().CurrentUser.reset();
        ResetShellGlobals();
        ResetReportGlobals();
    }

    // Lets a derived fixture keep to the demo hospital's rows; SetUp adds the family only when
    // this returns true.
    virtual bool WithFamily() const { return true; }

    // Replaces the user's rights rather than adding to them: the old row is deleted first, so a
    // second call in the same test leaves exactly one row with the new list.
    void Rights(const QString& rights)
    {
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = '1001'"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                               "('1001', ?)"),
                {rights});
    }

    // The Zamoras: a man brought in dead on an HMO account this morning (medico-legal, with an
    // LOA, equipment and medicines charged, a discharge notice and a death record), his wife
    // admitted to the wards, his daughter seen as a walk-in, his brother a doctor whose licence
    // has lapsed.
    void AddFamily()
    {
        rows::Patient(QStringLiteral("Z001"), QStringLiteral("ZAMORA"), QStringLiteral("TEODORO"))
            .Set(QStringLiteral("SEX"), QStringLiteral("M"))
            .Set(QStringLiteral("BirthDate"), QStringLiteral("1960-05-01"))
            .Insert(db.Conn());
        rows::Patient(QStringLiteral("Z002"), QStringLiteral("ZAMORA"), QStringLiteral("LUCIA")).Insert(db.Conn());
        // The visit lasts from 8:30 to 10:00, an hour and a half, which is the 1.5 the
        // length-of-stay case looks for. 8:30 also lies in the first shift, the one the shift
        // dialogs are answered with.
        rows::Visit(QStringLiteral("26Z001B"), QStringLiteral("Z001"))
            .Set(QStringLiteral("AccountNum"), QStringLiteral("C005"))
            .Set(QStringLiteral("HospPlan"), QStringLiteral("H"))
            .Set(QStringLiteral("AdmDate"), TodayAt(8, 30))
            .Set(QStringLiteral("DcrDate"), TodayAt(10, 0))
            .Set(QStringLiteral("OPDStatus"), QStringLiteral("D"))
            .Set(QStringLiteral("LOANum"), QStringLiteral("LOA-Z1"))
            .Set(QStringLiteral("ServiceID1"), QStringLiteral("MED"))
            .Set(QStringLiteral("AdmType"), QStringLiteral("EMR"))
            .Insert(db.Conn());
        // This visit starts at 0:20, before the day's first shift opens at 6:00, so it counts for
        // today's date but not for today's first shift.
        rows::Visit(QStringLiteral("26Z002B"), QStringLiteral("Z002"))
            .Set(QStringLiteral("AdmDate"), TodayAt(0, 20))
            .Set(QStringLiteral("DcrDate"), TodayAt(1, 30))
            .Set(QStringLiteral("OPDStatus"), QStringLiteral("A"))
            .Set(QStringLiteral("ServiceID1"), QStringLiteral("SUR"))
            .Insert(db.Conn());
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum) VALUES "
                               "('26Z001B', 'Z001', 'ERZ-1'), ('26Z002B', 'Z002', 'ERZ-2')"));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, ChiefComplaints, AdmDiagnosis, "
                               "hasMedicoLegal) VALUES ('26Z001B', 'GUNSHOT WOUND', 'GUNSHOT WOUND, CHEST', 1)"));
        // OPDIDNum ties the admission to the emergency visit it came from, and its time, 1:30, is
        // the moment that visit ended. Room 305 is what the in-patient monthly census case looks
        // for.
        rows::Admission(QStringLiteral("26Z002"), QStringLiteral("Z002"))
            .Set(QStringLiteral("OPDIDNum"), QStringLiteral("26Z002B"))
            .Set(QStringLiteral("AdmDate"), TodayAt(1, 30))
            .Set(QStringLiteral("RoomID"), QStringLiteral("305"))
            .Insert(db.Conn());
        // Type N is expected on the page as "Natural Death", and the parlor's name supplies the
        // word MEMORIAL.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbERDeathMaster (HospNum, DeathType, DateTimeExpired, "
                               "FuneralParlor) VALUES ('Z001', 'N', ?, 'ZAMORA MEMORIAL CHAPEL')"),
                {TodayAt(8, 40)});
        // Posts one charge to the first visit at 8:50, inside the first shift. The two calls below
        // add 900 and 150, the 1,050.00 expected from the daily transaction report.
        const auto charge = [this](const char* revenue, const char* item, const char* description, double amount) {
            db.Exec(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, RevenueID, ItemID, "
                                   "Description, Quantity, Amount, TransDate, StationID, Refnum) VALUES "
                                   "('Z001', '26Z001B', ?, ?, ?, 1, ?, ?, 'ER', 'CSZ1')"),
                    {QString::fromLatin1(revenue),
                     QString::fromLatin1(item),
                     QString::fromLatin1(description),
                     amount,
                     TodayAt(8, 50)});
        };
        charge("EQ", "EQZ", "ZAMORA DEFIBRILLATOR USE", 900);
        charge("PH", "MZ1", "ZAMORA EPINEPHRINE AMPULE", 150);
        // A walk-in has no patient or visit row of her own: both numbers hold the word CASH and
        // the name stands in the assessment itself.
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, "
                               "AssessNum, AssessType, RevenueID, ItemID, Description, Quantity, Amount, StationID, "
                               "RecordStatus) VALUES ('CASH', 'CASH', 'ZAMORA, PILAR', ?, 'WZ1', 'W', 'LB', 'L001', "
                               "'CBC', 1, 250, 'ER', '')"),
                {TodayAt(9, 0)});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                               "StationID) VALUES ('26Z001B', ?, 'ZAMORA RECORD OPENED', '1001', 'ER-PC9', 'ER')"),
                {TodayAt(9, 5)});
        // Status F is what the discharge notice report is expected to print as SENT TO BILLING.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS, "
                               "Noticedate) VALUES ('26Z001B', 'Z001', 'F', ?)"),
                {TodayAt(9, 30)});
        // The licence ended in January 2020, so on any later day the inactive list must include
        // this doctor. The row carries no other mark of inactivity.
        db.Exec(
            QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, PRCExpireDate) VALUES "
                           "('DZ01', 'ZAMORA', 'FELIX', '2020-01-31 00:00:00')"));
    }

    // Answers the dialog of the command: the period of `a` and View, or Close / Cancel.
    void AnswerWith(Answer a, bool view = true)
    {
        // The hook takes the place of the dialog's own waiting loop: it works the controls, and
        // its return value is the dialog's answer. `a` and `view` are captured by value because
        // the hook runs after AnswerWith has returned.
        ui::SetModalHook([this, a, view](QDialog* d) {
            // Recorded before anything is pressed, so a dialog that is cancelled still counts as
            // shown.
            titles << d->windowTitle();
            if (!view) {
                Click(*d, QStringLiteral("cmdOption_1"));
                return d->result();
            }
            const Period p = PeriodOf(a);
            const QList<QDateEdit*> edits = d->findChildren<QDateEdit*>();
            // The number of date editors tells the dialogs apart. Two make a period, filled by
            // name so that from and to cannot be swapped; one is a day, month or year dialog and
            // takes the start date, for example 1 January for a year.
            if (edits.size() == 2) {
                d->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(p.from);
                d->findChild<QDateEdit*>(QStringLiteral("dtpTo"))->setDate(p.to);
            } else if (edits.size() == 1) {
                edits.first()->setDate(p.from);
            }
            // Picks the first shift where the dialog offers shifts; the other dialogs have no such
            // button and are left alone. Without a choice the shift dialog refuses to go on.
            if (auto* first = d->findChild<QRadioButton*>(QStringLiteral("Option1_0")))
                first->setChecked(true);
            Click(*d, QStringLiteral("cmdOption_0"));
            return d->result();
        });
    }

    // Declared ahead of the other members, so it is destroyed after them.
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    // A test that runs several commands clears this list or counts the total, since SetUp is the
    // only other place it starts empty.
    QList<ShownReport> shown;
    QStringList titles;
};

// A value of the parameter list (values are separated by commas): the period's ends, the user,
// the station, the hospital, the shift and the amounts flag by name; "=X" the text X; "#n" the
// integer n.
QString Expected(const QString& token, Answer a)
{
    // Worked out again from the same answer that filled the dialog. For "FROM,TO,#1" with a Range
    // on 15 March 2026 the three calls give 2026-02-03, 2026-03-15 and 1.
    const Period p = PeriodOf(a);
    if (token == u"FROM")
        return p.from.toString(Qt::ISODate);
    if (token == u"TO")
        return p.to.toString(Qt::ISODate);
    if (token == u"EMP")
        return QStringLiteral("1001");
    if (token == u"STATION")
        return QStringLiteral("ER");
    if (token == u"NAME")
        return Hospital;
    if (token == u"ADDR")
        return Address;
    if (token == u"SHIFT")
        return QStringLiteral("1");
    if (token == u"SHOW")
        return QStringLiteral("true");
    // Drops the leading sign, so "=EQ" gives EQ, "#1" gives 1 and a bare "=" gives empty text, the
    // way the table writes an empty parameter.
    return token.mid(1);
}

// Brings a parameter value to text for comparison with Expected. Dates become ISO and a double
// loses needless decimals, so 1.0 reads as 1. An unset parameter becomes empty text, which equals
// what "=" expects.
QString Actual(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble());
    return v.toString();
}

// One row of the table: which menu entry to run, how to answer it, and what must come out. Adding
// a command to the tests means adding a row.
struct Case
{
    const char* entry;
    Answer answer;
    // With nullptr the title is not compared at all.
    const char* dialogTitle; // nullptr: the dialog's own
    const char* file;
    const char* values; // tokens, see Expected
    const char* caption;
    // Phrases are separated by a bar, not a comma, because names such as "ZAMORA, TEODORO" contain
    // one. They are searched for on all pages.
    const char* firstPage; // words the report shows (a group of today's can start a second page)
    // Only a row that expects another zoom has to write it, as the discharge notice status row
    // does with 100.
    int zoom = 125;
};

// Joins the fixture with the parameter interface, so each row of the table runs as its own test
// with a fresh SetUp and TearDown.
class CensusCommand : public CensusReports, public ::testing::WithParamInterface<Case>
{
};

TEST_P(CensusCommand, PrintsItsReportWithItsValues)
{
    const Case& c = GetParam();
    AnswerWith(c.answer);
    ASSERT_TRUE(RunReportCommand(QString::fromLatin1(c.entry)));

    // Checked before the report itself, so that when a command stops with a message, the text of
    // that message appears in the failure.
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    // An assertion that ends the test, because the lines below take the first element of the list.
    ASSERT_EQ(shown.size(), 1);
    const ShownReport& s = shown.first();
    EXPECT_EQ(QFileInfo(s.report->File()).fileName(), QString::fromLatin1(c.file));
    EXPECT_EQ(s.caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(s.zoom, c.zoom);
    EXPECT_FALSE(s.showGroupTree);
    EXPECT_FALSE(s.directPrint);
    if (c.dialogTitle) {
        EXPECT_EQ(titles, QStringList{QString::fromLatin1(c.dialogTitle)});
    }

    // Parameters have no names here: the token's place in the list is the parameter's index, so
    // the order of tokens in a row matters as much as their values.
    const QStringList tokens = QString::fromLatin1(c.values).split(u',');
    QStringList expected;
    QStringList actual;
    for (int i = 0; i < tokens.size(); ++i) {
        expected << Expected(tokens.at(i), c.answer);
        actual << Actual(s.report->Main().ParameterValue(i).value_or(QVariant()));
    }
    // Comparing whole lists shows all wrong positions in one failure instead of the first alone.
    EXPECT_EQ(actual, expected);
    // The user who printed closes the list.
    ASSERT_EQ(s.report->ParameterCount(), tokens.size() + 1);
    EXPECT_EQ(Actual(s.report->Main().ParameterValue(static_cast<int>(tokens.size())).value_or(QVariant())), User);

    // Without this, an empty report could still pass on its headings, since several rows look only
    // for a title such as ER DISCHARGES.
    ASSERT_FALSE(s.document->Data().main.rows.isEmpty()) << "no rows on the demo database";
    const QString page = PdfText(*s.document, true);
    // The hospital's name has to stand on the first page, while the printing user and the expected
    // phrases may be on any page.
    EXPECT_TRUE(page.contains(Hospital)) << page.toStdString();
    EXPECT_TRUE(PdfText(*s.document, false).contains(QStringLiteral("by ") + User)) << "who printed it";
    const QString pages = PdfText(*s.document, false);
    for (const QString& word : QString::fromLatin1(c.firstPage).split(u'|'))
        EXPECT_TRUE(pages.contains(word)) << word.toStdString() << " not in: " << pages.toStdString();
}

// clang-format off
const Case kCases[] = {
    {"mnuDailyAdmission", Answer::Range, "Enter Report Date for Census Report", "ER_Daily_Admission_Census.RPT",
     "FROM,TO,#1", "Daily Census Report", "ER DAILY CENSUS|FOR ADMISSION"},
    {"mnuDailyConsultation", Answer::Range, "Enter Report Date for Census Report", "ER_Daily_Admission_Census.RPT",
     "FROM,TO,#2", "Daily Census Report", "ER DAILY CENSUS|Patients this day"},
    {"mnuDailyWalkin", Answer::Range, "Enter Report Date for Census Report", "ER_Daily_WalkIn_Census.RPT",
     "FROM,TO,#3", "Daily Census Report", "WALK-IN|Total walk-in patients"},
    {"mnuERLOATxn", Answer::Day, "Report Date", "DailyMonitorERLOATransaction.RPT", "FROM,EMP",
     "Daily Monitoring of ER/LOA Transactions", "ZAMORA, TEODORO|LOA-Z1|BAYANIHAN"},
    {"mnuDOA", Answer::Day, "Report Date", "DeadonArrival.RPT", "FROM,EMP", "Dean on Arrival Census Report",
     "DEAD ON ARRIVAL|ZAMORA, TEODORO"},
    {"mnuDOADay", Answer::Day, nullptr, "DOA_Repor.rpt", "FROM,FROM", "Dead-on-Arrial Report", "ZAMORA, TEODORO"},
    {"mnuDOAMonth", Answer::Month, nullptr, "DOA_Repor.rpt", "FROM,TO", "Dead-on-Arrival Report", "ZAMORA, TEODORO"},
    {"mnuDOAYear", Answer::Year, nullptr, "DOA_Repor.rpt", "FROM,TO", "Dead-on-Arrival Report", "DEAD-ON-ARRIVAL"},
    {"mnuDOAPeriod", Answer::Range, "ENTER Report Date", "DOA_Repor.rpt", "FROM,TO", "Dead-on-Arrival Report",
     "ZAMORA, TEODORO"},
    {"mnuEquipment", Answer::Range, "Enter Report Date for Income Report", "EquipmentPostCharge.RPT", "FROM,TO,=,=EQ",
     "Equipment Charges (EQ)", "EQUIPMENT CHARGES"},
    {"mnuERAdmDay", Answer::Day, nullptr, "ER_Census_Report_New.RPT", "FROM,FROM", "Daily Census Report",
     "ZAMORA, TEODORO|ZAMORA, LUCIA"},
    {"mnuERAdmMonth", Answer::Month, nullptr, "ER_Census_Report_New.RPT", "FROM,TO", "Daily Census Report",
     "ER ADMISSIONS"},
    {"mnuERAdmYear", Answer::Year, nullptr, "ER_Census_Report_New.RPT", "FROM,TO", "Daily Census Report",
     "ER ADMISSIONS"},
    {"mnuERAdmPeriod", Answer::Range, "ENTER Report Date", "ER_Census_Report_New.RPT", "FROM,TO",
     "Daily Census Report", "ER ADMISSIONS"},
    {"mnuERAdmissionRec", Answer::Shift, "Enter Report Date for ER Admission Record", "ERAdmissionRecord.RPT",
     "FROM,EMP,=S,SHIFT", "ER Admission Record", "ZAMORA, TEODORO|GUNSHOT WOUND|1st Shift (6:00 AM - 2:00 PM)"},
    {"mnuERAdmType", Answer::Day, nullptr, "ERCensusPerType.RPT", "FROM,EMP", "ER Daily Census Per Service",
     "ER DAILY CENSUS PER ADMISSION TYPE|EMERGENCY"},
    {"mnuERByHMO", Answer::Day, nullptr, "ERCensusPerHMO.RPT", "FROM,EMP", "ER Daily Census by HMO/Company.",
     "BAYANIHAN HEALTH PLAN INC."},
    {"mnuERDaily", Answer::Shift, "Enter Report Date for ER Daily Transaction", "DailyERTransaction.RPT",
     "FROM,=,SHIFT", "ER Daily Transaction", "ZAMORA, TEODORO|1,050.00"},
    {"mnuERDischargesDay", Answer::Day, nullptr, "ER_Discharges_Report_New.RPT", "FROM,FROM", "Discharges Report",
     "ZAMORA, TEODORO|D.O.A. / DEATH"},
    {"mnuERDischargesMonth", Answer::Month, nullptr, "ER_Discharges_Report_New.RPT", "FROM,TO", "Discharges Report",
     "ER DISCHARGES"},
    {"mnuERDischargesYear", Answer::Year, nullptr, "ER_Discharges_Report_New.RPT", "FROM,TO", "Discharges Report",
     "ER DISCHARGES"},
    {"mnuERDischargesPeriod", Answer::Range, "ENTER Report Date", "ER_Discharges_Report_New.RPT", "FROM,TO",
     "Discharges Report", "ER DISCHARGES"},
    {"mnuDischargereport", Answer::Range, "Enter Report Date for Daily Discharge Report", "ERDischargeReport.RPT",
     "FROM,TO", "ER Discharge Report", "ER DISCHARGE REPORT|Discharged ABSCONDED"},
    {"mnuDOHMonthly", Answer::Day, nullptr, "DOHMonthlySummary.RPT", "FROM,EMP", "ER DOH Monthly Census",
     "TOTAL ER PATIENTS|MEDICO-LEGAL CASES"},
    {"mnuEROPDLogbook", Answer::Range, "Enter Report Date for Admission LogBook", "DailyOPDLogbook.RPT", "FROM,TO",
     "ER OPD LogBook)", "ER-OPD LOGBOOK"},
    {"mnuERByService", Answer::Range, "Enter Report Date for ER Census By Service(Detailed)",
     "ERLogbookDetailedByService.RPT", "FROM,TO", "ER Census By Service", "ER CENSUS BY SERVICE"},
    {"mnuDetailed", Answer::Range, "Enter Report Date for Income Report", "Nurse_Station_Income_Detailed.RPT",
     "FROM,TO,STATION,SHOW", "Income Report (Detailed)", "INCOME REPORT (DETAILED)|Station ER"},
    {"mnuEROPDDaily", Answer::Day, nullptr, "SummaryEROPDPatients.RPT", "FROM,EMP,=O,=D",
     "Daily Summary of ER OPD Patients", "D.O.A. / DEATH"},
    {"mnuEROPDMonthly", Answer::Day, nullptr, "SummaryEROPDPatients.RPT", "FROM,EMP,=O,=M",
     "Monthly Summary of ER OPD Patients", "SUMMARY OF ER OPD PATIENTS"},
    {"mnuEROPDYearly", Answer::Day, nullptr, "SummaryEROPDPatients.RPT", "FROM,EMP,=O,=Y",
     "Yearly Summary of ER OPD Patients", "SUMMARY OF ER OPD PATIENTS"},
    {"mnuERDiagnosisDaily", Answer::Day, nullptr, "SummaryERDiagnosis.RPT", "FROM,EMP,=D,=",
     "Daily Summary of ER Patient's Diagnosis", "GUNSHOT WOUND, CHEST"},
    {"mnuERDiagnosisMonthly", Answer::Day, nullptr, "SummaryERDiagnosis.RPT", "FROM,EMP,=M,=",
     "Monthly Summary of ER Patient's Diagnosis", "GUNSHOT WOUND, CHEST"},
    {"mnuERDiagnosisYearly", Answer::Day, nullptr, "SummaryERDiagnosis.RPT", "FROM,EMP,=Y,=",
     "Yearly Summary of ER Patient's Diagnosis", "GUNSHOT WOUND, CHEST"},
    {"mnuDischargeNoticeStatus", Answer::None, nullptr, "PatientDischargeNoticeStatus.RPT", "=",
     "Patient Discharge Notice Status", "ZAMORA, TEODORO|SENT TO BILLING", 100},

    {"mnuExpiredDay", Answer::Day, nullptr, "Expired Patient.RPT", "FROM,FROM", "Report On Expired Patient",
     "ZAMORA, TEODORO|Natural Death|MEMORIAL"},
    {"mnuExpiredMonth", Answer::Month, nullptr, "Expired Patient.RPT", "FROM,TO", "Report On Expired Patient",
     "ZAMORA, TEODORO"},
    {"mnuExpiredYear", Answer::Year, nullptr, "Expired Patient.RPT", "FROM,TO", "Report On Expired Patient",
     "EXPIRED PATIENTS"},
    {"mnuExpiredPeriod", Answer::Range, "ENTER Report Date", "Expired Patient.RPT", "FROM,TO",
     "Report On Expired Patient", "EXPIRED PATIENTS"},
    {"mnuHMO", Answer::Range, "Enter Report Date for Census Report (HMO Patient)", "ER_Census_By_PatientType.RPT",
     "FROM,TO,=H", "Census Report - HMO Patient", "BAYANIHAN HEALTH PLAN INC."},
    {"mnuHMOARDetailed", Answer::Range, "Enter Report Date for Census Report (HMO Patients) for AR",
     "MonthlyCensus.RPT", "ADDR,NAME,=D,=H,FROM,TO", "Census Report", "BAYANIHAN HEALTH PLAN INC.|Visit No."},
    {"mnuHMOARSummary", Answer::Range, "Enter Report Date for Census Report (HMO Patients) for AR",
     "MonthlyCensus.RPT", "ADDR,NAME,=S,=H,FROM,TO", "Census Report", "BAYANIHAN HEALTH PLAN INC.|Total patients"},
    {"mnuInactiveDR", Answer::None, nullptr, "ListDoctors.RPT", "=I", "List of Inactive Doctors", "ZAMORA, FELIX"},
    {"mnuIncomeDay", Answer::Day, nullptr, "Cssr ConsumptionReport.rpt", "FROM,FROM,NAME,ADDR",
     "CSSR Consumption Report", "ZAMORA EPINEPHRINE AMPULE"},
    {"mnuIncomeMonth", Answer::Month, nullptr, "Cssr ConsumptionReport.rpt", "FROM,TO,NAME,ADDR",
     "CSSR Consumption Report", "PHARMACY"},
    {"mnuIncomeYear", Answer::Year, nullptr, "Cssr ConsumptionReport.rpt", "FROM,TO,NAME,ADDR",
     "CSSR Consumption Report", "CENTRAL SUPPLY"},
    {"mnuIncomePeriod", Answer::Range, "ENTER Report Date", "Cssr ConsumptionReport.rpt", "FROM,TO,NAME,ADDR",
     "CSSR Consumption Report", "CSSR CONSUMPTION REPORT"},
    {"mnuIPDMonthly", Answer::Day, nullptr, "ERIPDMonthlyCensus.RPT", "FROM,EMP,=I,=M", "ER Monthly Census (IPD)",
     "ZAMORA, LUCIA|305"},
    {"mnuMedicolegal", Answer::Day, nullptr, "MedicoLegalCensus.RPT", "FROM,EMP", "Medico-Legal Cases",
     "ZAMORA, TEODORO|GUNSHOT WOUND"},
    {"mnuMonthlyAdm", Answer::Day, nullptr, "SummaryERAdmission.RPT", "FROM,EMP,=M,=",
     "Monthly Summary of ER Admission", "SUMMARY OF ER ADMISSION|PEDIATRICS"},
    {"mnuNewIncomeDetailed", Answer::Range, "Enter Report Date for Income Report", "ProcedureCountTRUZ.rpt",
     "FROM,TO,STATION", "Income Report (Detailed)", "PROCEDURE COUNT"},
    {"mnuOldIncomeDetailed", Answer::Range, "Enter Report Date for Income Report",
     "Nurse_Station_Income_Detailed.RPT", "FROM,TO,STATION,SHOW", "Income Report (Detailed)", "CENTRAL SUPPLY"},
    {"mnuNewIncomeSummary", Answer::Range, "Enter Report Date for Income Report", "IncomeReportTRUZ.rpt",
     "FROM,TO,STATION", "Income Report (Summary)", "EQUIPMENT|Total income"},
    {"mnuOldIncomeSummary", Answer::Range, "Enter Report Date for Income Report", "Nurse_Station_Income_Summary.RPT",
     "FROM,TO,STATION,SHOW", "Income Report (Summary)", "EQUIPMENT|Total income"},
    {"mnuQARVAuditDetailedDay", Answer::Day, nullptr, "Audit_report.RPT", "FROM,FROM,NAME,ADDR,=ER AUDIT REPORT",
     "Audit Report", "ZAMORA RECORD OPENED"},
    {"mnuQARVAuditDetailedMonth", Answer::Month, nullptr, "Audit_report.RPT", "FROM,TO,NAME,ADDR,=ER AUDIT REPORT",
     "Audit Report", "ER AUDIT REPORT"},
    {"mnuQARVAuditDetailedYear", Answer::Year, nullptr, "Audit_report.RPT", "FROM,TO,NAME,ADDR,=ER AUDIT REPORT",
     "Audit Report", "ER AUDIT REPORT"},
    {"mnuQARVAuditDetailedPeriod", Answer::Range, "ENTER Report Date", "Audit_report.RPT",
     "FROM,TO,NAME,ADDR,=ER AUDIT REPORT", "Audit Report", "ER AUDIT REPORT"},
    {"mnuQARVAuditSummaryDay", Answer::Day, nullptr, "Monthly_Report.RPT", "NAME,ADDR,=MONTHLY ER REPORT,FROM,FROM",
     "Monthly Report", "MONTHLY ER REPORT|TOTAL ER PATIENTS"},
    {"mnuQARVAuditSummaryMonth", Answer::Month, nullptr, "Monthly_Report.RPT", "NAME,ADDR,=MONTHLY ER REPORT,FROM,TO",
     "Monthly Report", "MONTHLY ER REPORT"},
    {"mnuQARVAuditSummaryYear", Answer::Year, nullptr, "Monthly_Report.RPT", "NAME,ADDR,=MONTHLY ER REPORT,FROM,TO",
     "Monthly Report", "MONTHLY ER REPORT"},
    {"mnuQARVAuditSummaryPeriod", Answer::Range, "ENTER Report Date", "Monthly_Report.RPT",
     "NAME,ADDR,=MONTHLY ER REPORT,FROM,TO", "Monthly Report", "MONTHLY ER REPORT"},
    {"mnuQARVTotalStayDays", Answer::Day, nullptr, "LengthOfStayDays.rpt", "FROM,FROM,NAME,ADDR",
     "Total Length of Stay (Days) at ER Report", "ZAMORA, TEODORO|1.5"},
};
// clang-format on

std::string EntryName(const ::testing::TestParamInfo<Case>& row)
{
    // Makes the menu entry part of the test's name, so one command can be run by a filter.
    // GoogleTest wants these names unique and free of spaces and punctuation, so an entry may
    // stand in the table only once.
    return row.param.entry;
}

INSTANTIATE_TEST_SUITE_P(Rows, CensusCommand, ::testing::ValuesIn(kCases), EntryName);

TEST_F(CensusReports, IncomeReportsAskForTheirRightBeforeAnyDialog)
{
    // Takes away right 18 and keeps 21. A dialog answer is installed all the same, so a command
    // that asked for dates first would be caught by `titles` and not hang the test.
    Rights(QStringLiteral("|21|"));
    AnswerWith(Answer::Range);
    for (const char* entry : {"mnuNewIncomeDetailed", "mnuOldIncomeDetailed", "mnuDetailed"})
        RunReportCommand(QString::fromLatin1(entry));
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
    // The wording is compared exactly: the first command's message has a comma after "Sorry" and
    // the other two do not.
    EXPECT_EQ(box.Texts(),
              (QStringList{QStringLiteral("Sorry, you don't have access right to view Detailed Income Report."),
                           QStringLiteral("Sorry you don't have access right to view Detailed Income Report."),
                           QStringLiteral("Sorry you don't have access right to view Detailed Income Report.")}));
    ASSERT_EQ(box.Count(), 3);
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));

    // The summaries run under the same reduced rights and must print without a word, which shows
    // that the right guards the detailed reports and not income as a whole.
    box.Clear();
    RunReportCommand(QStringLiteral("mnuNewIncomeSummary"));
    RunReportCommand(QStringLiteral("mnuOldIncomeSummary"));
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(CensusReports, ClosingAnyDialogPrintsNothingAndSaysNothing)
{
    // The second argument makes the hook press the closing button, so the period passed here is
    // never entered.
    AnswerWith(Answer::Range, false);
    for (const char* entry : {"mnuDailyAdmission",
                              "mnuERLOATxn",
                              "mnuDOAMonth",
                              "mnuExpiredYear",
                              "mnuERAdmissionRec",
                              "mnuERDaily",
                              "mnuOldIncomeSummary"})
        RunReportCommand(QString::fromLatin1(entry));
    // Seven commands, seven dialogs. This proves that the empty result comes from the closed
    // dialogs and not from commands that never got as far as asking.
    EXPECT_EQ(titles.size(), 7);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(CensusReports, TheShiftDialogKeepsAskingUntilAShiftIsChosen)
{
    int views = 0;
    // Works one dialog through both tries inside a single hook call: View without a shift, the
    // message, the third button, View again.
    ui::SetModalHook([&](QDialog* d) {
        Click(*d, QStringLiteral("cmdOption_0")); // no shift chosen
        ++views;
        // Checked between the two presses, so the refusal is shown to come from the first one and
        // to appear just once.
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select shift for the report.")});
        d->findChild<QRadioButton*>(QStringLiteral("Option1_2"))->setChecked(true);
        Click(*d, QStringLiteral("cmdOption_0"));
        return d->result();
    });
    RunReportCommand(QStringLiteral("mnuERDaily"));
    // One hook call means the dialog stayed open after the refusal; a command that closed it and
    // opened another would count two.
    EXPECT_EQ(views, 1);
    ASSERT_EQ(shown.size(), 1);
    // Shift is the third token of the mnuERDaily row, hence index 2. Buttons count from 0 and
    // shifts from 1, so Option1_2 must arrive as "3".
    EXPECT_EQ(shown.first().report->Main().ParameterValue(2).value_or(QVariant()).toString(), QStringLiteral("3"));
}

// The dialog keeps the date after refusing a missing shift; closing it then is still a cancel.
TEST_F(CensusReports, ClosingTheShiftDialogAfterItsRefusalPrintsNothing)
{
    for (const char* entry : {"mnuERDaily", "mnuERAdmissionRec", "mnuShiftERAdm"}) {
        SCOPED_TRACE(entry);
        // Each command must give exactly one message, so those of the previous command are dropped
        // first.
        box.Clear();
        ui::SetModalHook([&](QDialog* d) {
            Click(*d, QStringLiteral("cmdOption_0")); // no shift chosen: refused, the date kept
            EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select shift for the report.")});
            d->reject(); // Esc or the close box
            // The hook's return value is the dialog's answer. The command must go by this and not
            // by the date that the refused try left behind.
            return int(QDialog::Rejected);
        });
        RunReportCommand(QString::fromLatin1(entry));
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(box.Count(), 1);
    }
}

// A day's group heading is the date as every page writes dates, month first.
TEST_F(CensusReports, DayGroupsPrintTheirDatesMonthFirst)
{
    AnswerWith(Answer::Range);
    RunReportCommand(QStringLiteral("mnuDailyAdmission"));
    ASSERT_EQ(shown.size(), 1);
    const QString text = PdfText(*shown.first().document, false);
    // The positive check comes first and guards the next one: an empty text would hold no ISO date
    // either and would pass it.
    EXPECT_TRUE(text.contains(TodayAt(0, 0).date().toString(QStringLiteral("MM/dd/yyyy")))) << text.toStdString();
    // Looks for four digits, two and two joined by hyphens as whole words, such as 2026-03-15,
    // anywhere in the document.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}\\b"))))
        << text.toStdString();
}

TEST_F(CensusReports, AMissingReportFileEndsOnlyThatCommand)
{
    // Removes only this test's copy, placed by CopyShippedReports. Both commands used here ask for
    // nothing, so no dialog answer is needed.
    QFile::remove(QDir(db.Folder()).filePath(QStringLiteral("Reports/ListDoctors.RPT")));
    RunReportCommand(QStringLiteral("mnuInactiveDR"));
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("ListDoctors.RPT"))) << box.Texts().first().toStdString();
    EXPECT_TRUE(box.Texts().first().endsWith(QStringLiteral("Please notify your IT department.")));

    // A second command after the failure must still print, and its report is the only one in the
    // list.
    RunReportCommand(QStringLiteral("mnuDischargeNoticeStatus"));
    EXPECT_EQ(shown.size(), 1);
}

// The date dialog keeps its mode from one showing to the next; a by-day command sets its own.
TEST_F(CensusReports, ByDayCommandsAskForADayAfterAMonthModeCommand)
{
    QStringList formats;
    // Notes the editor's display format, which shows whether a day, month or year is being asked
    // for, and accepts the date the dialog came up with.
    ui::SetModalHook([&formats](QDialog* d) {
        formats << d->findChild<QDateEdit*>()->displayFormat();
        Click(*d, QStringLiteral("cmdOption_0"));
        return d->result();
    });
    // The order is the point of the test: a month command, a day command, a year command and a day
    // command again. Each by-day command follows one that leaves another mode behind, so a mode
    // carried over would show as MM/yyyy or yyyy in the second or fourth place.
    RunReportCommand(QStringLiteral("mnuDOA"));
    RunReportCommand(QStringLiteral("mnuExpiredDay"));
    RunReportCommand(QStringLiteral("mnuEROPDYearly"));
    RunReportCommand(QStringLiteral("mnuQARVTotalStayDays"));
    EXPECT_EQ(formats,
              (QStringList{QStringLiteral("MM/yyyy"),
                           QStringLiteral("MM/dd/yyyy"),
                           QStringLiteral("yyyy"),
                           QStringLiteral("MM/dd/yyyy")}));
    EXPECT_EQ(shown.size(), 4);
}

// A workstation whose short dates read day first still asks for the month it means.
TEST_F(CensusReports, DatesReachTheReportAsDatesWhateverTheWorkstationsDateForm)
{
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    AnswerWith(Answer::Day);
    RunReportCommand(QStringLiteral("mnuDOA"));
    // Restored before the first assertion, because a failing ASSERT leaves the function at once
    // and would pass the German locale on to the tests that follow.
    QLocale::setDefault(before);
    ASSERT_EQ(shown.size(), 1);
    const QVariant date = shown.first().report->Main().ParameterValue(0).value_or(QVariant());
    // The type is checked as well as the value: a date sent as text would depend on the
    // workstation's date form, where 03/04 can mean two different days.
    EXPECT_EQ(date.typeId(), QMetaType::QDate);
    EXPECT_EQ(date.toDate(), Today());
}

// Every report file of these commands opens and shows rows of the demo hospital alone: the
// last 40 days, or the day, month or year of a day two weeks ago, its first shift.
class CensusDemoReports : public CensusReports
{
protected:
    // Turns the family off, so the rows found below can only be the demo hospital's own.
    bool WithFamily() const override { return false; }
};

TEST_F(CensusDemoReports, EveryReportFileShowsDemoRows)
{
    // Differs from AnswerWith in its dates: a single-date dialog gets the day two weeks ago, not
    // today, while the period dialogs get the same 40 days.
    ui::SetModalHook([](QDialog* d) {
        const QList<QDateEdit*> edits = d->findChildren<QDateEdit*>();
        if (edits.size() == 2) {
            d->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(Today().addDays(-40));
            d->findChild<QDateEdit*>(QStringLiteral("dtpTo"))->setDate(Today());
        } else if (edits.size() == 1) {
            edits.first()->setDate(Today().addDays(-14));
        }
        if (auto* first = d->findChild<QRadioButton*>(QStringLiteral("Option1_0")))
            first->setChecked(true);
        Click(*d, QStringLiteral("cmdOption_0"));
        return d->result();
    });
    // One command per file, the one with the widest period.
    QMap<QString, const Case*> byFile;
    // Ranks the answers by how much time they cover; a day, a shift and no dialog at all share the
    // lowest rank.
    const auto width = [](Answer a) {
        return a == Answer::Range ? 3 : a == Answer::Year ? 2 : a == Answer::Month ? 1 : 0;
    };
    for (const Case& c : kCases) {
        // Looking a file up creates an empty entry on first sight, and the reference lets the
        // choice be written back in place. Only a wider period replaces an earlier row, so among
        // equals the first in the table stays. For DOA_Repor.rpt the rank goes 0, 1, 2, 3 and
        // mnuDOAPeriod is the one run.
        const Case*& best = byFile[QString::fromLatin1(c.file)];
        if (!best || width(c.answer) > width(best->answer))
            best = &c;
    }
    const QStringList files = byFile.keys();
    QStringList cuts;
    for (const Case* c : byFile) {
        SCOPED_TRACE(c->entry);
        // Emptied on each pass, so that the count of one and first() below speak of this command
        // only.
        shown.clear();
        RunReportCommand(QString::fromLatin1(c->entry));
        ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
        EXPECT_FALSE(shown.first().document->Data().main.rows.isEmpty());
        // Collected over all the files and checked after the loop, so one failure lists each cut
        // text at once.
        cuts << CutsThatMatter(*shown.first().document);
        // Every page ends with one printed line that names the user.
        EXPECT_TRUE(shown.first().document->Data().printedLine.startsWith(QStringLiteral("Printed by ") + User +
                                                                          QStringLiteral(" on ")))
            << shown.first().document->Data().printedLine.toStdString();
    }
    // The number of different file names in the table. It catches a name mistyped into a new one,
    // and it has to change when a row brings in a new report file.
    EXPECT_EQ(files.size(), 34);
    // No date, time or heading is cut to fit its column or box.
    EXPECT_EQ(cuts.join(u'\n'), QString());
}

// --- the rules of the data sources, on rows of our own only

class CensusSources : public ::testing::Test
{
protected:
    // Runs a procedure on the test's connection with no command, dialog or report file between, so
    // a failure here lies in the data source. Arguments go by position.
    db::Recordset Call(const char* procedure, const db::Params& args)
    {
        return db.Conn().callProc(QString::fromLatin1(procedure), args);
    }

    // Adds one patient with one emergency visit. By default the visit is still open, has no
    // status, is charged to the patient's own number and stands, which leaves a test to name only
    // what it is about.
    void Visit(const char* id,
               const QDateTime& adm,
               const QDateTime& dcr = {},
               const char* status = "",
               const char* account = nullptr,
               const char* revoked = "")
    {
        // The hospital number comes from the first three characters: visit A01B belongs to HA01
        // and gets emergency number EA01B. Each call inserts a new patient, so two visits in one
        // test must differ in those characters.
        const QString hosp = QStringLiteral("H") + QString::fromLatin1(id).left(3);
        rows::Patient(hosp, QStringLiteral("PATIENT"), QString::fromLatin1(id)).Insert(db.Conn());
        rows::Visit(QString::fromLatin1(id), hosp)
            .Set(QStringLiteral("AdmDate"), adm)
            .Set(QStringLiteral("DcrDate"), dcr)
            .Set(QStringLiteral("OPDStatus"), QString::fromLatin1(status))
            .Set(QStringLiteral("AccountNum"), account ? QString::fromLatin1(account) : hosp)
            .Set(QStringLiteral("RecordStatus"), QString::fromLatin1(revoked))
            .Insert(db.Conn());
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum) VALUES (?, ?, ?)"),
                {QString::fromLatin1(id), hosp, QStringLiteral("E") + QString::fromLatin1(id)});
    }

    // Reads one column in row order, so comparing the result also checks the procedure's sorting.
    // Tests that do not care about order sort the list first. A null becomes empty text.
    static QStringList Column(const db::Recordset& rs, const char* field)
    {
        QStringList values;
        const int f = rs.FieldIndex(QString::fromLatin1(field));
        for (const QVariantList& row : rs.Rows())
            values << row.at(f).toString();
        return values;
    }

    // Adds the column up as numbers; a null or empty value counts as 0, so hidden amounts cannot
    // be told from zero here.
    static double Sum(const db::Recordset& rs, const char* field)
    {
        double total = 0;
        for (const QString& v : Column(rs, field))
            total += v.toDouble();
        return total;
    }

    // A moment in March 2026. Fixed dates keep the edges of shifts, months and years in the same
    // place whatever day the tests run.
    static QDateTime At(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
    }

    TestDb db;
};

TEST_F(CensusSources, ShiftsRunFromSixToTwoToTenToSix)
{
    // One visit on either side of each shift edge. A shift includes its first minute and leaves
    // out the first minute of the next, so 13:59 is first shift and 14:00 is second.
    Visit("A01B", At(15, 5, 59));                      // the 14th's third shift
    Visit("A02B", At(15, 6, 0));                       // first
    Visit("A03B", At(15, 13, 59));                     // first
    Visit("A04B", At(15, 14, 0));                      // second
    Visit("A05B", At(15, 22, 0));                      // third
    Visit("A06B", At(16, 5, 59));                      // third, the next morning
    Visit("A07B", At(16, 6, 0));                       // the 16th
    Visit("A08B", At(15, 9, 0), {}, "", nullptr, "R"); // revoked

    const QDate day(2026, 3, 15);
    const auto shift = [&](const char* s) {
        return Column(Call("STATION..sp_ER_RptAdmissionRecord",
                           {day, QStringLiteral("1001"), QStringLiteral("S"), QString::fromLatin1(s)}),
                      "IDNum");
    };
    EXPECT_EQ(shift("1"), (QStringList{QStringLiteral("A02B"), QStringLiteral("A03B")}));
    EXPECT_EQ(shift("2"), QStringList{QStringLiteral("A04B")});
    // The third shift runs past midnight: 22:00 on the 15th and 5:59 on the 16th both belong to
    // the 15th.
    EXPECT_EQ(shift("3"), (QStringList{QStringLiteral("A05B"), QStringLiteral("A06B")}));
    // An empty shift means the whole working day, from 6:00 to 6:00 the next morning. Of the eight
    // visits five remain; those at 5:59 on the 15th and 6:00 on the 16th and the revoked one are
    // out.
    EXPECT_EQ(shift(""),
              (QStringList{QStringLiteral("A02B"),
                           QStringLiteral("A03B"),
                           QStringLiteral("A04B"),
                           QStringLiteral("A05B"),
                           QStringLiteral("A06B")}));
}

// Every report a shift is asked for reads the shift the dialog offers ("6am - 2pm" for "1"), and
// every report that prints a shift names it and its disposition the same way.
TEST_F(CensusSources, EveryReportCountsAndNamesTheShiftsTheDialogOffers)
{
    Visit("G01B", At(15, 6, 30), At(15, 8), "E"); // first shift by the dialog, third before 7 AM
    Visit("G02B", At(15, 14, 30));                 // second by the dialog, first before 3 PM
    const QDate day(2026, 3, 15);
    // The summary gives counts per row and not visits, so they are added up to compare with the
    // number of visits in the admission record.
    const auto patients = [&](const char* shift) {
        int n = 0;
        for (const QString& v : Column(Call("PATIENT_DATA..sp_ER_SummaryAdmission",
                                            {day, QStringLiteral("S"), QString::fromLatin1(shift)}),
                                       "Patients"))
            n += v.toInt();
        return n;
    };
    const auto recorded = [&](const char* shift) {
        return Column(Call("STATION..sp_ER_RptAdmissionRecord",
                           {day, QStringLiteral("1001"), QStringLiteral("S"), QString::fromLatin1(shift)}),
                      "IDNum")
            .size();
    };
    // The two procedures must agree for each shift, including the third, where both find nobody.
    for (const char* shift : {"1", "2", "3"}) {
        SCOPED_TRACE(shift);
        EXPECT_EQ(patients(shift), recorded(shift));
    }
    // Gives the comparison above a fixed point: two procedures that both returned nothing for each
    // shift would also agree.
    EXPECT_EQ(patients("1"), 1);

    // In the order of the visits: 6:30 in the first shift, 14:30 in the second.
    const QStringList first{QStringLiteral("1st Shift (6:00 AM - 2:00 PM)"),
                            QStringLiteral("2nd Shift (2:00 PM - 10:00 PM)")};
    EXPECT_EQ(Column(Call("PATIENT_DATA..sp_ER_Rpt_DayCensus", {day}), "Shift"), first);
    EXPECT_EQ(Column(Call("STATION..sp_ER_RptDailyTransaction", {day, QStringLiteral("1001"), QString()}), "Shift"),
              first);
    const QString sentHome = QStringLiteral("DISCHARGED / SENT HOME");
    EXPECT_EQ(Column(Call("STATION..sp_ER_RptDailyTransaction", {day, QStringLiteral("1001"), QStringLiteral("1")}),
                     "Disposition"),
              QStringList{sentHome});
    // The second visit has neither status nor discharge time, so it must read as still in the
    // emergency room; the first has status E and a discharge at 8:00.
    EXPECT_EQ(Column(Call("PATIENT_DATA..sp_ER_ReportVisits", {day, day, QString(), QString(), QString()}),
                     "Disposition"),
              (QStringList{sentHome, QStringLiteral("STILL IN THE ER")}));
}

// The registry reports spell a patient's sex alike: the age report as the visit registry.
TEST_F(CensusSources, RegistryReportsSpellSexAlike)
{
    Visit("S01B", At(15, 9));
    Visit("S02B", At(15, 10));
    // Sets the sex of both patients in one statement: HS01 becomes M, and HS02, the only other
    // patient, becomes F.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET SEX = CASE HospNum WHEN 'HS01' THEN 'M' ELSE 'F' END"));
    const QDate day(2026, 3, 15);
    const QStringList registry =
        Column(Call("PATIENT_DATA..sp_ER_ReportVisits", {day, day, QString(), QString(), QString()}), "Sex");
    EXPECT_EQ(registry, (QStringList{QStringLiteral("M"), QStringLiteral("F")}));
    QStringList ages = Column(Call("PATIENT_DATA..sp_ER_Rpt_AgeOfPatient", {day, day}), "Sex");
    // Sorted because only the spelling is compared here, not the order in which the age report
    // lists patients.
    ages.sort();
    EXPECT_EQ(ages, (QStringList{QStringLiteral("F"), QStringLiteral("M")}));
}

// Age groups print youngest first, not in the order of their printed texts.
TEST_F(CensusSources, AgeGroupsComeOutYoungestFirst)
{
    // The report file itself is opened below, so the shipped files have to be in the test's
    // folder; this fixture does not copy them in a SetUp.
    CopyShippedReports(db.Folder());
    const struct
    {
        const char* id;
        // One age for each group expected below, inserted out of order so that the insertion order
        // cannot pass for the right one.
        int years;
    } visits[] = {{"K01B", 30}, {"K02B", 3}, {"K03B", 10}, {"K04B", 50}, {"K05B", 70}, {"K06B", 20}};
    for (const auto& v : visits) {
        Visit(v.id, At(15, 9));
        // Born on 1 January, each patient has already had this year's birthday by 15 March, so the
        // age equals `years` exactly.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = ? WHERE HospNum = ?"),
                {QDate(2026 - v.years, 1, 1), QStringLiteral("H") + QString::fromLatin1(v.id).left(3)});
    }
    auto report = reports::Report::Open(QDir(db.Folder()).filePath(QStringLiteral("Reports/Age Of Patient.RPT")));
    const QDate day(2026, 3, 15);
    // The four parameters are the two ends of the period, then the hospital's name and address;
    // they are set by index, without a command to fill them.
    report->SetParameterValue(0, day);
    report->SetParameterValue(1, day);
    report->SetParameterValue(2, Hospital);
    report->SetParameterValue(3, Address);
    const reports::ReportData data = reports::FetchReport(*report, db.Conn());
    const int f = data.main.fields.indexOf(QStringLiteral("AgeGroup"));
    QStringList groups;
    // Keeps a group only when it differs from the one before. Rows of one group that did not stand
    // together would therefore list it twice and fail the comparison.
    for (const QVariantList& row : data.main.rows)
        if (groups.isEmpty() || groups.last() != row.at(f).toString())
            groups << row.at(f).toString();
    // Sorted as text, "15 - 24 YEARS" would come before "5 - 14 YEARS", because the character 1
    // sorts before 5.
    EXPECT_EQ(groups,
              (QStringList{QStringLiteral("1 - 4 YEARS"),
                           QStringLiteral("5 - 14 YEARS"),
                           QStringLiteral("15 - 24 YEARS"),
                           QStringLiteral("25 - 44 YEARS"),
                           QStringLiteral("45 - 59 YEARS"),
                           QStringLiteral("60 YEARS AND ABOVE")}));
}

// The censuses by patient type read what the registration's visit record writes: its
// classification (walk-in/cash, private or company) and, later, whether the visit was admitted.
TEST_F(CensusSources, PatientTypeCensusesReadWhatTheRegistrationWrites)
{
    // Writes the visit through the same procedure the registration uses instead of inserting a
    // row, so the census is tested against what that procedure stores.
    const auto registered = [&](const char* id, const char* classification) {
        rows::Patient(QStringLiteral("H") + QString::fromLatin1(id).left(3), QStringLiteral("PATIENT"),
                      QString::fromLatin1(id))
            .Insert(db.Conn());
        // The procedure takes 37 arguments by position. All start as empty text and only those the
        // test needs are overwritten; the classification under test is the one at index 19.
        db::Params args(37, QString());
        args[0] = QStringLiteral("H") + QString::fromLatin1(id).left(3);
        args[1] = QString::fromLatin1(id);
        args[2] = QStringLiteral("E") + QString::fromLatin1(id);
        args[3] = At(15, 9);
        args[4] = args[0];
        args[5] = QStringLiteral("E");
        args[6] = QStringLiteral("N");
        args[7] = QStringLiteral("P");
        args[19] = QString::fromLatin1(classification);
        args[20] = QStringLiteral("N1001");
        args[32] = 0;
        args[33] = 0;
        db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateMaster"), args);
    };
    registered("L01B", "W");
    registered("L02B", "P");
    registered("L03B", "C");
    registered("L04B", "W");
    rows::Admission(QStringLiteral("L04"), QStringLiteral("HL04"))
        .Set(QStringLiteral("OPDIDNum"), QStringLiteral("L04B"))
        .Insert(db.Conn());
    const QDate day(2026, 3, 15);
    const auto census = [&](const char* type) {
        return Column(Call("PATIENT_DATA..sp_ER_Rpt_CensusByPatientType", {day, day, QString::fromLatin1(type)}),
                      "IDNum");
    };
    EXPECT_EQ(census("W"), QStringList{QStringLiteral("L01B")});
    EXPECT_EQ(census("P"), QStringList{QStringLiteral("L02B")});
    // The letters differ between the two sides: a visit registered with C is asked for with O.
    EXPECT_EQ(census("O"), QStringList{QStringLiteral("L03B")});
    EXPECT_EQ(census("I"), QStringList{QStringLiteral("L04B")});
}

TEST_F(CensusSources, DailyCensusTellsAdmissionsFromConsultations)
{
    // An admitted visit, one that only consulted, one that began the night before, and a revoked
    // one. Only the first gets an admission row, linked to it by OPDIDNum.
    Visit("B01B", At(15, 8), At(15, 10), "A");
    Visit("B02B", At(15, 9), At(15, 11), "E");
    Visit("B03B", At(14, 23), At(15, 1), "E");               // registered the day before, discharged that day
    Visit("B04B", At(15, 9), At(15, 12), "E", nullptr, "R"); // revoked
    rows::Admission(QStringLiteral("B01"), QStringLiteral("HB01"))
        .Set(QStringLiteral("OPDIDNum"), QStringLiteral("B01B"))
        .Insert(db.Conn());
    const QDate day(2026, 3, 15);
    EXPECT_EQ(Column(Call("STATION..sp_ER_RptDailyCensus", {day, day, 1}), "IDNum"),
              QStringList{QStringLiteral("B01B")});
    // B03B was registered at 23:00 on the 14th and discharged at 1:00 on the 15th, and it belongs
    // to the 15th. So the discharge day decides here, not the arrival. B04B was discharged that
    // day too but is revoked.
    EXPECT_EQ(Column(Call("STATION..sp_ER_RptDailyCensus", {day, day, 2}), "IDNum"),
              (QStringList{QStringLiteral("B03B"), QStringLiteral("B02B")}));
}

TEST_F(CensusSources, SummariesCountTheDayMonthOrYearAroundTheDate)
{
    Visit("C01B", At(15, 8), At(15, 9), "E");
    Visit("C02B", At(2, 8), At(2, 9), "E");
    // Lies after the date asked for but in the same calendar year, so a year count must include
    // it; a count that stopped at the date given would miss it.
    Visit("C03B", QDateTime(QDate(2026, 11, 2), QTime(8, 0)), {}, "");
    Visit("C04B", QDateTime(QDate(2025, 12, 31), QTime(23, 0)), {}, ""); // the year before
    const auto patients = [&](const char* letter) {
        const db::Recordset rs =
            Call("STATION..sp_ER_RptSummaryOPD",
                 {QDate(2026, 3, 15), QStringLiteral("1001"), QStringLiteral("O"), QString::fromLatin1(letter)});
        int n = 0;
        // The count is the second column of each row, and the rows are added up so that the way
        // the procedure groups them does not matter.
        for (const QVariantList& row : rs.Rows())
            n += row.at(1).toInt();
        return n;
    };
    EXPECT_EQ(patients("D"), 1);
    EXPECT_EQ(patients("M"), 2);
    // Of the four visits, the day holds C01B, the month adds C02B and the year adds C03B. C04B,
    // one hour before the new year, stays out of all three.
    EXPECT_EQ(patients("Y"), 3);
}

TEST_F(CensusSources, IncomeHidesAmountsWhereTheHospitalDoesNot)
{
    const auto line = [&](const char* table, const char* station, double amount) {
        // The table's name is joined into the statement because a placeholder can stand only for a
        // value; amount, time and station are bound.
        db.Exec(QStringLiteral("INSERT INTO BILLING..") + QString::fromLatin1(table) +
                    QStringLiteral(" (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, Amount, TransDate, "
                                   "StationID) VALUES ('H1', 'V1', 'LB', 'L1', 'CBC', 1, ?, ?, ?)"),
                {amount, At(15, 10), QString::fromLatin1(station)});
    };
    line("tbBillOPDailyOut", "ER", 250);
    line("tbBillDailyBill", "ER", 300); // an in-patient the ER charged
    // Charged by another station, so its 999 must not appear in the emergency room's income.
    line("tbBillOPDailyOut", "OPD", 999);
    const QDate day(2026, 3, 15);
    const db::Recordset shown = Call("STATION..sp_ER_RptIncomeDetailed", {day, day, QStringLiteral("ER"), true});
    QStringList amounts = Column(shown, "Amount");
    amounts.sort();
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("250"), QStringLiteral("300")}));
    const db::Recordset hidden = Call("STATION..sp_ER_RptIncomeDetailed", {day, day, QStringLiteral("ER"), false});
    // Hiding amounts keeps both lines and empties only their amounts, so the list has two entries
    // and not none.
    EXPECT_EQ(Column(hidden, "Amount"), (QStringList{QString(), QString()}));
    const db::Recordset summary = Call("STATION..sp_ER_RptIncomeSummary", {day, day, QStringLiteral("ER"), false});
    ASSERT_EQ(summary.RecordCount(), 1);
    EXPECT_EQ(summary.Rows().first().at(summary.FieldIndex(QStringLiteral("Lines"))).toInt(), 2);
    // Read straight from the row, because Sum would turn a null into 0, and a hidden amount must
    // be null rather than a total of zero.
    EXPECT_TRUE(summary.Rows().first().at(summary.FieldIndex(QStringLiteral("Amount"))).isNull());
}

// A cancelled line is no income, and a credit takes its amount away, in every report that adds
// up the ledgers: the detailed and summary income, the counts, the consumption, the ER charges
// of a visit and the unpaid accounts of the balance check.
TEST_F(CensusSources, OnlyChargesThatStandAreCountedAndCreditsTakeAway)
{
    Visit("F01B", At(15, 9), {}, "", "C9");
    // The LOA transaction report is asked for this visit's charges further down, so the visit is
    // given an LOA number.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET LOANum = 'L1' WHERE IDNum = 'F01B'"));
    // Each line has quantity 2, so a charge and a credit also cancel out in the count of items.
    // DrCr tells the two apart and RecordStatus marks a cancelled line.
    const auto line = [&](const char* table, double amount, const char* drCr, const char* status) {
        db.Exec(QStringLiteral("INSERT INTO BILLING..") + QString::fromLatin1(table) +
                    QStringLiteral(" (HospNum, IdNum, RevenueID, ItemID, Description, Quantity, Amount, TransDate, "
                                   "StationID, DrCr, RecordStatus) VALUES ('HF01', 'F01B', 'PH', 'M1', 'PARACETAMOL', "
                                   "2, ?, ?, 'ER', ?, ?)"),
                {amount, At(15, 10), QString::fromLatin1(drCr), QString::fromLatin1(status)});
    };
    line("tbBillOPDailyOut", 500, "D", "");
    line("tbBillOPDailyOut", 120, "D", "R"); // cancelled
    line("tbBillOPDailyOut", 100, "C", "");  // a return
    line("tbBillDailyBill", 40, "D", "r");   // cancelled, the status as the server compares it
    const QDate day(2026, 3, 15);
    const db::Recordset detailed = Call("STATION..sp_ER_RptIncomeDetailed", {day, day, QStringLiteral("ER"), true});
    // Two of the four lines stand, 500 and the credit of 100, which gives 400. The lowercase r
    // cancels like the capital one; if it did not, there would be three lines and 440.
    EXPECT_EQ(detailed.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(Sum(detailed, "Amount"), 400);
    EXPECT_DOUBLE_EQ(Sum(Call("STATION..sp_ER_RptIncomeSummary", {day, day, QStringLiteral("ER"), true}), "Amount"),
                     400);
    const db::Recordset count = Call("STATION..sp_ER_RptProcedureCount", {day, day, QStringLiteral("ER")});
    EXPECT_DOUBLE_EQ(Sum(count, "Quantity"), 0); // two charged, two returned
    // From here on the same 400 is asked of the other reports, so one that reads the ledgers by
    // another rule stands out.
    EXPECT_DOUBLE_EQ(Sum(Call("STATION..sp_ER_RptConsumption", {day, day}), "Amount"), 400);
    EXPECT_DOUBLE_EQ(Sum(Call("STATION..sp_ER_RptLOATransactions", {day, day}), "ERCharges"), 400);
    EXPECT_DOUBLE_EQ(
        Sum(Call("STATION..sp_ER_RptDailyTransaction", {day, QStringLiteral("1001"), QString()}), "ERCharges"), 400);
    EXPECT_DOUBLE_EQ(Sum(Call("BILLING..sp_ER_VisitCharges", {QStringLiteral("F01B")}), "Amount"), 400);
    EXPECT_DOUBLE_EQ(Sum(Call("BILLING..sp_ER_StationCharges", {day, day, QStringLiteral("ER"), true, QString()}),
                         "Amount"),
                     400);
    // The unpaid accounts of the balance check: the open visit owes what stands of its charges.
    const db::Recordset unpaid = Call("PATIENT_DATA..sp_Adm_PatientUnpaidAccounts",
                                      {QStringLiteral("HF01"), QStringLiteral("true"), QString()});
    EXPECT_EQ(Column(unpaid, "IDNum"), QStringList{QStringLiteral("F01B")});
    EXPECT_DOUBLE_EQ(Sum(unpaid, "Balance"), 400);
}

// Every statement of a visit reads one source of its charges: services on the bill, medicines
// and supplies on the stock card under their slips, a reversal of either netted.
TEST_F(CensusSources, StatementsTotalServicesAndStockLinesThatStand)
{
    Visit("S01B", At(15, 9));
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName) VALUES ('M001', 'PARACETAMOL'), "
                           "('S002', 'SURGICAL GLOVES')"));
    // Adds a service to the visit's bill under slip C1001T, the slip that some of the stock lines
    // below also carry.
    const auto bill = [&](const char* item, double amount, const char* drCr, const char* revenue) {
        db.Exec(
            QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, RevenueID, ItemID, Description, "
                           "Quantity, Amount, TransDate, StationID, DrCr, RecordStatus, Refnum) VALUES ('HS01', "
                           "'S01B', ?, ?, 'SERVICE', 1, ?, ?, 'ER', ?, '', 'C1001T')"),
            {QString::fromLatin1(revenue), QString::fromLatin1(item), amount, At(15, 10), QString::fromLatin1(drCr)});
    };
    // Adds a medicine or supply to the stock card; a negative quantity and amount take back an
    // earlier line of the same slip.
    const auto stock = [&](const char* item, const char* slip, double quantity, double amount, const char* revenue) {
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, LocationID, "
                               "RevenueID, Quantity, Amount, TransDate, UserID) VALUES ('S01B', 'HS01', ?, ?, '20', ?, "
                               "?, ?, ?, 'N1001')"),
                {QString::fromLatin1(item),
                 QString::fromLatin1(slip),
                 QString::fromLatin1(revenue),
                 quantity,
                 amount,
                 At(15, 11)});
    };
    bill("5920", 800, "D", "ER");
    bill("X001", 300, "D", "XR");
    // Here the credit is already negative, while the ledger test above writes its credit as a
    // positive 100. Both must lower the total: negating this one again would add 300 instead of
    // taking it away.
    bill("X001", -300, "C", "XR"); // its reversal, written negative as a credit
    bill("D0101", 500, "D", "MD");
    stock("S002", "C1001T", 2, 56, "CS");
    stock("M001", "C1001T", 3, 15, "PH");
    stock("M001", "C1002T", 1, 5, "PH");
    stock("M001", "C1002T", -1, -5, "PH"); // a revoked stock line
    stock("M001", "", 9, 45, "PH");        // a movement under no slip is no charge
    const QString id = QStringLiteral("S01B");
    const db::Recordset ledger = Call("BILLING..sp_ER_SOALedger", {id});
    EXPECT_DOUBLE_EQ(Sum(ledger, "Amount"), 1371);
    EXPECT_TRUE(Column(ledger, "Description").contains(QStringLiteral("SURGICAL GLOVES")));
    // The hospital bill and the medical fee split the ledger between them: 871 and 500 make up the
    // 1371, so the MD line must be in one of them and not in both.
    EXPECT_DOUBLE_EQ(Sum(Call("BILLING..sp_ER_SOAHospitalBill", {id}), "Amount"), 871);
    EXPECT_DOUBLE_EQ(Sum(Call("BILLING..sp_ER_SOAMedicalFee", {id}), "Amount"), 500);
    EXPECT_DOUBLE_EQ(Sum(Call("BILLING..sp_ER_VisitCharges", {id}), "Amount"), 1371);
    // Medicines come to 15 + 5 - 5 = 15, since the second slip's line and its reversal cancel out;
    // the gloves are counted apart, as 2 supplies.
    EXPECT_DOUBLE_EQ(Sum(Call("BILLING..sp_ER_RptPostedMedicines", {id, 1}), "Amount"), 15);
    EXPECT_DOUBLE_EQ(Sum(Call("BILLING..sp_ER_RptPostedSupplies", {id, 1}), "Quantity"), 2);
}

TEST_F(CensusSources, AccountsReceivableCensusListsOrCountsOnePlan)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, IsHMO) VALUES "
                           "('C1', 'ALPHA HMO', 1), ('C2', 'BETA CORP', 0)"));
    Visit("D01B", At(15, 8), {}, "", "C1");
    Visit("D02B", At(15, 9), {}, "", "C1");
    Visit("D03B", At(15, 9), {}, "", "C2");
    Visit("D04B", At(15, 9));
    // Sets the plan afterwards, because Visit has no argument for it.
    const auto plan = [this](const char* visit, const char* letter) {
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HospPlan = ? WHERE IDNum = ?"),
                {QString::fromLatin1(letter), QString::fromLatin1(visit)});
    };
    plan("D01B", "H");
    plan("D02B", "H");
    plan("D03B", "C");
    plan("D04B", "P");
    const QDate day(2026, 3, 15);
    // The first two arguments are the address and name printed in the heading. The layout letter
    // chooses the list, D, or the summary, S, and the type letter the plan.
    const auto census = [&](const char* layout, const char* type) {
        return Call("STATION..sp_ER_RptMonthlyCensus",
                    {QStringLiteral("ADDR"),
                     QStringLiteral("NAME"),
                     QString::fromLatin1(layout),
                     QString::fromLatin1(type),
                     day,
                     day});
    };
    EXPECT_EQ(Column(census("D", "H"), "IDNum"), (QStringList{QStringLiteral("D01B"), QStringLiteral("D02B")}));
    const db::Recordset summary = census("S", "H");
    EXPECT_EQ(Column(summary, "Account"), QStringList{QStringLiteral("ALPHA HMO")});
    // Both HMO visits belong to account C1, so the summary has one row with a count of 2. The
    // visits under the other two plans must not add to it.
    EXPECT_EQ(Column(summary, "Patients"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Column(census("D", "C"), "IDNum"), QStringList{QStringLiteral("D03B")});
    EXPECT_EQ(Column(census("D", "P"), "IDNum"), QStringList{QStringLiteral("D04B")});
}

TEST_F(CensusSources, AnExpiredPatientIsShownWithTheVisitHeDiedIn)
{
    Visit("E01B", At(1, 8), At(1, 9), "E");
    // Inserted directly, because Visit would make a new patient for each number, and these two
    // visits must belong to HE01, like E01B.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RecordStatus) VALUES "
                           "('E02B', 'HE01', ?, ''), ('E03B', 'HE01', ?, 'R')"),
            {At(15, 8), At(15, 8, 30)});
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum) VALUES ('E02B', 'HE01', "
                           "'EE02'), ('E03B', 'HE01', 'EE03')"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbERDeathMaster (HospNum, DeathType, DateTimeExpired) VALUES "
                           "('HE01', 'D', ?)"),
            {At(15, 9)});
    const db::Recordset rs = Call("STATION..sp_ER_RptExpired", {QDate(2026, 3, 15), QDate(2026, 3, 15)});
    // Death came at 9:00 on the 15th. E01B ended two weeks before, and E03B, though closest in
    // time at 8:30, is revoked, so E02B is the visit to show. A single row also means the patient
    // is not repeated for each visit.
    EXPECT_EQ(Column(rs, "IDNum"), QStringList{QStringLiteral("E02B")});
    EXPECT_EQ(Column(rs, "DeathType"), QStringList{QStringLiteral("Dead on Arrival (DOA)")});
    // A period that starts the day after the death finds nobody, which shows that the date of
    // death is what the period is compared with at its lower end.
    EXPECT_TRUE(Call("STATION..sp_ER_RptExpired", {QDate(2026, 3, 16), QDate(2026, 3, 31)}).IsEmpty());
}

} // namespace
