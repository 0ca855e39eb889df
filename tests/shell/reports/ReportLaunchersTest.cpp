/*
 * Drives the report launcher forms against a test database and checks what each one hands over to
 * be shown. A click makes the launcher ask for its period where the report needs one, fill the
 * report's parameters and show it; a show-report hook catches the result as a ShownReport instead
 * of opening a viewer, and a modal hook plays the user in the dialog. Both hooks are global, so
 * they must be set before the click and cleared before the objects they refer to go away. Two
 * tests stand outside the fixture: one reads the shipped report files themselves, the other runs
 * them over the demo data.
 */
#include "ReportTestSupport.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportView.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/frmCensusbyShift.h"
#include "shell/reports/frmOtherReports.h"
#include "shell/reports/frmReportMedicationsheet.h"
#include "shell/reports/frmStockMonitoring.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "ui/MsgBox.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Reads one column of the main body as text, in row order, so a comparison checks sorting as well
// as content. The field name must be spelt as the report spells it ("IdNum" in one, "IDNum" in
// another), because indexOf gives -1 for an unknown name and row.at needs a valid index.
QStringList Values(const ShownReport& shown, const QString& field)
{
    const reports::BodyData& body = shown.document->Data().main;
    const int f = static_cast<int>(body.fields.indexOf(field));
    QStringList values;
    for (const QVariantList& row : body.rows)
        values << row.at(f).toString();
    return values;
}

// A parameter without a value becomes an invalid QVariant rather than being skipped, so each
// position in the list still matches the report's parameter order.
QVariantList Parameters(const ShownReport& shown)
{
    QVariantList values;
    for (int i = 0; i < shown.report->ParameterCount(); ++i)
        values << shown.report->Main().ParameterValue(i).value_or(QVariant());
    return values;
}

// Drops the folder, which belongs to the test database and would otherwise get into the
// comparison.
QString FileName(const ShownReport& shown)
{
    return QFileInfo(shown.report->File()).fileName();
}

// If no button has that name, nothing is clicked here and the test goes on, so the expectations
// after the click have to notice that nothing happened.
void Click(QWidget& w, const QString& name)
{
    if (auto* b = Find<QPushButton>(w, name))
        b->click();
}

// The members are built before SetUp runs, so the database already exists when the report files
// and rows are added to it. Each test gets a new fixture object and so starts with empty capture
// lists.
class Launchers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetReportGlobals();
        // Tests rely on this exact moment: the rows they expect belong to 15 March 2026, and the
        // census form's date picker must start at 10:15:02.
        db::SetFixedClock(QDateTime(QDate(2026, 3, 15), QTime(10, 15, 2)));
        foundation::G().HospitalCompanyName = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
        foundation::G().HospitalAddress = QStringLiteral("12 Mabini St., Quezon City");
        CopyShippedReports(db.Folder());
        AddVisits(db);
        AddCharges(db);
        AddStock(db);
        // The hook holds this fixture's address and is called for each report shown, so TearDown
        // has to remove it.
        SetShowReportHook([this](const ShownReport& s) { shown.push_back(s); });
    }
    void TearDown() override
    {
        // The hooks go first, so that nothing done while windows close can still call into the
        // fixture.
        SetShowReportHook({});
        ui::SetModalHook({});
        CloseAllWindows();
        ResetReportGlobals();
    }

    // The period dialog answers with these dates (and times), or is closed when `view` is false.
    void AnswerPeriod(bool view, QDate from = {}, QDate to = {}, QTime fromTime = {}, QTime toTime = {})
    {
        // The dates are captured by copy because the dialog runs later, at the click, when this
        // method has already returned.
        ui::SetModalHook([=, this](QDialog* d) {
            dialogTitles << d->windowTitle();
            if (!view) {
                Click(*d, QStringLiteral("cmdOption_1"));
                // The clicked button has set the dialog's result by now, so passing it on gives
                // the launcher the same answer as a real user's click.
                return d->result();
            }
            Find<QDateEdit>(*d, QStringLiteral("dtpFrom"))->setDate(from);
            Find<QDateEdit>(*d, QStringLiteral("dtpTo"))->setDate(to);
            // A default QTime is invalid, so dialogs that ask for dates only are never searched
            // for time fields. Midnight, QTime(0, 0), is valid and counts as a given time.
            if (fromTime.isValid()) {
                Find<QTimeEdit>(*d, QStringLiteral("dtpFromTime"))->setTime(fromTime);
                Find<QTimeEdit>(*d, QStringLiteral("dtpToTime"))->setTime(toTime);
            }
            Click(*d, QStringLiteral("cmdOption_0"));
            return d->result();
        });
    }

    TestDb db;
    ScriptedMsgBox box;
    QList<ShownReport> shown;
    QStringList dialogTitles;
};

// The launcher is created with new because it deletes itself after the report is shown; the
// QPointer turns null when that happens and can be tested without touching a dead object.
TEST_F(Launchers, EcgIncomeAsksForThePeriodAndClosesOnceShown)
{
    QPointer<frmOtherReports> launcher = new frmOtherReports;
    launcher->show();
    AnswerPeriod(true, QDate(2026, 3, 15), QDate(2026, 3, 15));
    Click(*launcher, QStringLiteral("cmdOtherReports_2"));

    EXPECT_EQ(dialogTitles, QStringList{QStringLiteral("Enter Report Date forECG Income Report")});
    ASSERT_EQ(shown.size(), 1);
    const ShownReport& s = shown.first();
    EXPECT_EQ(FileName(s), QStringLiteral("ECGIncomeCensus.RPT"));
    EXPECT_EQ(s.caption, QStringLiteral("ECG Income Report"));
    EXPECT_FALSE(s.medicationSheet);
    EXPECT_FALSE(s.directPrint);
    EXPECT_FALSE(s.showGroupTree);
    EXPECT_EQ(s.zoom, 125);
    // Both ends of the period are the same day, so the report has to treat the end date as
    // included to find any rows.
    EXPECT_EQ(Parameters(s), (QVariantList{QDate(2026, 3, 15), QDate(2026, 3, 15)}));
    // The two ECGs of the day; the echo and the laboratory line are not ECG income.
    EXPECT_EQ(Values(s, QStringLiteral("IdNum")), (QStringList{QStringLiteral("V001B"), QStringLiteral("V002B")}));
    EXPECT_EQ(shown.first().document->Data().main.values.value(QStringLiteral("text1")),
              QStringLiteral("SAN ROQUE GENERAL HOSPITAL"));

    // The test runs no event loop, so a deletion requested with deleteLater would stay queued;
    // this delivers it at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(launcher.isNull());
}

// Cancelling is no error: no report, no message box, and the launcher stays open for another
// choice.
TEST_F(Launchers, ClosingThePeriodDialogPrintsNothing)
{
    QPointer<frmOtherReports> launcher = new frmOtherReports;
    launcher->show();
    AnswerPeriod(false);
    Click(*launcher, QStringLiteral("cmdOtherReports_0"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(box.Count(), 0);
    ASSERT_FALSE(launcher.isNull());
    EXPECT_TRUE(launcher->isVisible());
    // Nothing was shown, so the launcher did not delete itself and the test has to.
    delete launcher;
}

// Unlike the date-only reports, this one gets QDateTime parameters, and the end time keeps its
// seconds (23:59:59) so that the last minute of the day is covered.
TEST_F(Launchers, DoctorServicesTakeDatesWithTimes)
{
    QPointer<frmOtherReports> launcher = new frmOtherReports;
    AnswerPeriod(true, QDate(2026, 3, 15), QDate(2026, 3, 15), QTime(0, 0), QTime(23, 59, 59));
    Click(*launcher, QStringLiteral("cmdOtherReports_1"));
    EXPECT_EQ(dialogTitles, QStringList{QStringLiteral("Enter Report Date forDoctor Services Income Report")});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(FileName(shown.first()), QStringLiteral("DoctorServicesIncomeCensus.RPT"));
    EXPECT_EQ(shown.first().caption, QStringLiteral("Doctor Consultation Census Report"));
    EXPECT_EQ(
        Parameters(shown.first()),
        (QVariantList{QDateTime(QDate(2026, 3, 15), QTime(0, 0)), QDateTime(QDate(2026, 3, 15), QTime(23, 59, 59))}));
    // The ER's doctor lines of the day (a revoked fee nets to nothing), grouped by doctor: with no
    // doctor file, each under the name its lines carry.
    QStringList groups;
    for (const auto& mark : shown.first().document->GroupMarks())
        groups << mark.label;
    EXPECT_EQ(groups, (QStringList{QStringLiteral("AQUINO, LORNA"), QStringLiteral("SANTOS, MARIO")}));
    EXPECT_EQ(shown.first().document->Data().main.rows.size(), 4);
    QStringList texts;
    // Totals are printed text and not body fields, so they are looked for among the items of all
    // pages, in the form the reader sees: "800.00" with its decimals.
    for (int p = 0; p < shown.first().document->PageCount(); ++p) {
        for (const auto& item : shown.first().document->PageAt(p).items)
            texts << item.text;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("800.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Total consultations: 4")));
    // If the launcher had already gone, the QPointer would be null and the delete would do
    // nothing; if its deletion is only queued, deleting it now also drops the queued event.
    delete launcher;
}

TEST_F(Launchers, SummaryOfAdmissionAndDischargeListsBoth)
{
    QPointer<frmOtherReports> launcher = new frmOtherReports;
    AnswerPeriod(true, QDate(2026, 3, 15), QDate(2026, 3, 15));
    Click(*launcher, QStringLiteral("cmdOtherReports_0"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(FileName(shown.first()), QStringLiteral("SummaryOfAdmAndDcr.RPT"));
    EXPECT_EQ(shown.first().caption, QStringLiteral("ER Summary Of Admission and Discharge Report"));
    // The two lists match by position: V001B, V002B and V003B were admitted, V006B and V001B
    // discharged. V001B appears twice because it did both within the period.
    EXPECT_EQ(Values(shown.first(), QStringLiteral("Movement")),
              (QStringList{QStringLiteral("ADMISSIONS"),
                           QStringLiteral("ADMISSIONS"),
                           QStringLiteral("ADMISSIONS"),
                           QStringLiteral("DISCHARGES"),
                           QStringLiteral("DISCHARGES")}));
    EXPECT_EQ(Values(shown.first(), QStringLiteral("IDNum")),
              (QStringList{QStringLiteral("V001B"),
                           QStringLiteral("V002B"),
                           QStringLiteral("V003B"),
                           QStringLiteral("V006B"),
                           QStringLiteral("V001B")}));
    delete launcher;
}

// A rule that has a home in a procedure (not revoked) is never restated in a report file, and
// every shipped file reads without fault.
TEST(ShippedReports, OpenAndLeaveTheRevokedRuleToProcedures)
{
    // Reads the source folder, not the copies that the fixture makes, so a newly added report file
    // is checked without being listed here.
    const QDir folder(QDir(SourceDir()).filePath(QStringLiteral("Reports")));
    const QStringList names = folder.entryList(QDir::Files);
    // With an empty folder the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        EXPECT_NO_THROW(reports::Report::Open(folder.filePath(name))) << name.toStdString();
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A plain search through the bytes of the file, so the word counts wherever it stands,
        // even in a caption.
        EXPECT_FALSE(f.readAll().contains("RecordStatus")) << name.toStdString();
    }
}

TEST_F(Launchers, MissingReportFileShowsTheErrorAndKeepsTheLauncher)
{
    // SetUp has already copied the shipped files, so exactly this one is missing while the others
    // stay available.
    QFile::remove(QDir(db.Folder()).filePath(QStringLiteral("Reports/ECGIncomeCensus.RPT")));
    QPointer<frmOtherReports> launcher = new frmOtherReports;
    launcher->show();
    AnswerPeriod(true, QDate(2026, 3, 15), QDate(2026, 3, 15));
    Click(*launcher, QStringLiteral("cmdOtherReports_2"));
    // The failure comes up as a single message box and not as an exception out of the click, and
    // the launcher remains usable.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("ECGIncomeCensus.RPT does not exist.")));
    EXPECT_TRUE(box.Texts().first().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_FALSE(launcher.isNull());
    EXPECT_TRUE(launcher->isVisible());
    delete launcher;
}

// One choice on the census form and the visits it must list, in report order. The option is the
// number at the end of the radio button's name.
struct CensusCase
{
    const char* name;
    int option; // -1: none chosen
    QStringList visits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CensusCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const CensusCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture's database and hooks with a parameter, so each case runs on fresh data.
class CensusByShift : public Launchers, public ::testing::WithParamInterface<CensusCase>
{
};

TEST_P(CensusByShift, PrintsTheShiftsPatients)
{
    frmCensusbyShift launcher;
    auto* picker = Find<QDateTimeEdit>(launcher, QStringLiteral("dtpDate"));
    EXPECT_EQ(picker->dateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 15, 2)));
    if (GetParam().option >= 0)
        Find<QRadioButton>(launcher, QStringLiteral("Option1_") + QString::number(GetParam().option))->setChecked(true);
    Click(launcher, QStringLiteral("Command1_0"));
    ASSERT_EQ(shown.size(), 1);
    const ShownReport& s = shown.first();
    EXPECT_EQ(FileName(s), QStringLiteral("ReportERCensus.RPT"));
    EXPECT_EQ(s.caption, QStringLiteral("ER Census Report"));
    EXPECT_TRUE(s.medicationSheet);
    // The report's code is the option number plus one: option 0 gives "1", option 7 gives "8".
    // With nothing chosen the code is empty, which lists the same visits as option 3.
    const QString code = GetParam().option < 0 ? QString() : QString::number(GetParam().option + 1);
    // The picker holds a date and a time, but the report gets the bare date, once as start and
    // once as end.
    EXPECT_EQ(Parameters(s),
              (QVariantList{QDate(2026, 3, 15),
                            QDate(2026, 3, 15),
                            QStringLiteral("SAN ROQUE GENERAL HOSPITAL"),
                            QStringLiteral("12 Mabini St., Quezon City"),
                            code}));
    EXPECT_EQ(Values(s, QStringLiteral("IDNum")), GetParam().visits);
    // The census form is not accepted by printing, so further shifts can be printed from the same
    // form.
    EXPECT_NE(launcher.result(), QDialog::Accepted);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores. V002B is the only visit in the company cases, which is why the first
// shift's company list is empty.
INSTANTIATE_TEST_SUITE_P(
    Shifts,
    CensusByShift,
    ::testing::Values(
        CensusCase{"First", 0, {QStringLiteral("V001B")}},
        CensusCase{"Second", 1, {QStringLiteral("V002B")}},
        CensusCase{"Third", 2, {QStringLiteral("V003B"), QStringLiteral("V005B")}},
        CensusCase{
            "All",
            3,
            {QStringLiteral("V001B"), QStringLiteral("V002B"), QStringLiteral("V003B"), QStringLiteral("V005B")}},
        CensusCase{"FirstCompany", 4, {}},
        CensusCase{"SecondCompany", 5, {QStringLiteral("V002B")}},
        CensusCase{"AllCompany", 7, {QStringLiteral("V002B")}},
        CensusCase{
            "NoneChosen",
            -1,
            {QStringLiteral("V001B"), QStringLiteral("V002B"), QStringLiteral("V003B"), QStringLiteral("V005B")}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Launchers, CensusShowsTheModalViewerEachTime)
{
    // Removes the capture set in SetUp; otherwise the report would stop at the hook and the real
    // viewer dialog would never open.
    SetShowReportHook({});
    QStringList seen;
    ui::SetModalHook([&seen](QDialog* d) {
        auto* sheet = qobject_cast<frmReportMedicationsheet*>(d);
        EXPECT_NE(sheet, nullptr);
        // The lambda returns a value, so ASSERT_NE cannot be used in it; the check is followed by
        // an explicit return instead.
        if (!sheet)
            return 0;
        // The rows have to be read here, while the dialog is open and holds its document.
        const reports::BodyData& body = sheet->Viewer()->Document()->Data().main;
        seen << sheet->windowTitle() + QStringLiteral(": ") + QString::number(body.rows.size());
        sheet->reject();
        return 0;
    });
    frmCensusbyShift launcher;
    Find<QRadioButton>(launcher, QStringLiteral("Option1_0"))->setChecked(true);
    Click(launcher, QStringLiteral("Command1_0"));
    Find<QRadioButton>(launcher, QStringLiteral("Option1_2"))->setChecked(true);
    Click(launcher, QStringLiteral("Command1_0"));
    // The counts prove that the second click loaded anew: the first shift has one visit, the third
    // has two.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ER Census Report: 1"), QStringLiteral("ER Census Report: 2")}));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(Launchers, StockMonitoringNeedsARevenue)
{
    frmStockMonitoring launcher;
    // No location is chosen before the click, so the form must ask for one and stay open.
    Click(launcher, QStringLiteral("cmdBtn_0"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select revenue to view stock monitoring.")});
    EXPECT_EQ(box.All().first().style, ui::vbInformation);
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_NE(launcher.result(), QDialog::Accepted);
}

TEST_F(Launchers, StockMonitoringShowsTheLocationsStock)
{
    // The option picks the location code passed as the only parameter. The items are compared in
    // printed order, which is not by number: M002 comes before M001.
    for (const auto& [option, location, items] :
         {std::tuple{QStringLiteral("optLocations_0"),
                     QStringLiteral("EM"),
                     QStringList{QStringLiteral("M002"), QStringLiteral("M001")}},
          std::tuple{QStringLiteral("optLocations_1"), QStringLiteral("RS"), QStringList{QStringLiteral("S001")}}}) {
        // Both passes share one fixture, so the first report must go before the size is checked
        // again.
        shown.clear();
        frmStockMonitoring launcher;
        Find<QRadioButton>(launcher, option)->setChecked(true);
        Click(launcher, QStringLiteral("cmdBtn_0"));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(FileName(shown.first()), QStringLiteral("StockMonitoring.RPT"));
        EXPECT_EQ(shown.first().caption, QStringLiteral("Stocks Monitoring"));
        EXPECT_TRUE(shown.first().medicationSheet);
        EXPECT_EQ(Parameters(shown.first()), QVariantList{location});
        EXPECT_EQ(Values(shown.first(), QStringLiteral("ItemID")), items);
        // This form is accepted once its report is shown, unlike the census form, so each pass
        // builds a new one.
        EXPECT_EQ(launcher.result(), QDialog::Accepted);
    }
}

} // namespace

namespace {

// The demo hospital has rows in each report the menus offer, over its own days (the last two):
// a new user trying the reports sees what they print. The demo dates its rows by the real clock.
TEST(DemoReports, EveryEnabledReportShowsRows)
{
    TestDb db(TestDb::Content::Demo);
    CopyShippedReports(db.Folder());
    ResetReportGlobals();
    QList<ShownReport> shown;
    // The hook refers to the local list, so it is cleared at the end of the test.
    SetShowReportHook([&shown](const ShownReport& s) { shown.push_back(s); });

    const QDateTime now = db::EmbeddedNow();
    // The census day of the demo's latest ER visit (40 minutes ago): census days begin at 7 AM.
    const QDateTime lastVisit = now.addSecs(-40 * 60 - 7 * 3600);
    const QDateTime from(now.date().addDays(-2), QTime(0, 0));
    const QDateTime today(now.date(), QTime(0, 0));
    const QDateTime todayEnd(now.date(), QTime(23, 59, 59));
    // The values stand in the order of each report's parameters. The doctor report takes times, so
    // its period ends at 23:59:59; the others that take a period end on today's date.
    const struct
    {
        const char* file;
        QVariantList values;
    } reportsRun[] = {
        {"ReportERCensus.RPT", {lastVisit, lastVisit, QStringLiteral("H"), QStringLiteral("A"), QString()}},
        {"StockMonitoring.RPT", {QStringLiteral("EM")}},
        {"StockMonitoring.RPT", {QStringLiteral("RS")}},
        {"SummaryOfAdmAndDcr.RPT", {from, today}},
        {"DoctorServicesIncomeCensus.RPT", {from, todayEnd}},
        {"ECGIncomeCensus.RPT", {from, today}},
    };
    for (const auto& run : reportsRun) {
        shown.clear();
        // Loading opens the report and sets its values; ShowReport then shows whichever report is
        // open, so the two calls belong together in this order.
        LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + QString::fromLatin1(run.file),
                   run.values);
        ShowReport(false, QString::fromLatin1(run.file), false, false, 125);
        ASSERT_EQ(shown.size(), 1) << run.file;
        EXPECT_FALSE(shown.first().document->Data().main.rows.isEmpty()) << run.file << " " << run.values.first().toString().toStdString();
    }
    SetShowReportHook({});
    ResetReportGlobals();
}

} // namespace
