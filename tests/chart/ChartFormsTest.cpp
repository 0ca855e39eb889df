// The consent and minor-procedure printouts, and every report file of the chart on the demo
// database.
#include "ChartReportFixture.h"
#include "TestCodeSearch.h"
#include "chart/ChartStatement.h"
#include "chart/ChartWindows.h"
#include "chart/ConsentTreatmentWindow.h"
#include "chart/frmOPDMinorProc.h"
#include "shell/reports/DemoReports.h"
#include "support/Find.h"
#include "ui/WindowRegistry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

namespace {

// Adds procedures for two sections, one patient with an ER visit, and a hook that answers modal
// dialogs through Pick, so that a look-up never waits for a user.
class ChartForms : public ChartReportFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the steps below need its database and patient
        // helpers.
        ChartReportFixture::SetUp();
        m_codeSearch.emplace(db.Conn());
        // One procedure belongs to OR and two to ER, so a look-up that ignored its section would
        // list too many codes and fail the checks on listed.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                               "Status) VALUES ('OR', 'P001', 'APPENDECTOMY', 'A'), ('ER', 'M001', 'SUTURING', 'A'), "
                               "('ER', 'M002', 'INCISION AND DRAINAGE', 'A')"));
        Patient(QStringLiteral("CF0001"), QStringLiteral("NARRA"), QStringLiteral("LUZ"));
        ErVisit(QStringLiteral("CF901B"), QStringLiteral("CF0001"));
        ui::SetModalHook([this](QDialog* d) { return Pick(d); });
    }
    void TearDown() override
    {
        // Released before the base tear-down, the reverse of the order in SetUp.
        m_codeSearch.reset();
        ChartReportFixture::TearDown();
    }

    // Plays the user in a look-up: records the codes on offer, then selects the row whose code
    // equals pick and presses OK. A dialog without the list, or a list without that code, is
    // cancelled.
    int Pick(QDialog* d)
    {
        auto* list = d->findChild<QTableWidget*>(QStringLiteral("lvwList"));
        if (!list)
            return int(QDialog::Rejected);
        // Filled before the choice is made, so a test can check what was offered even when the
        // look-up is cancelled.
        listed.clear();
        for (int r = 0; r < list->rowCount(); ++r)
            listed << list->item(r, 0)->text();
        // indexOf gives -1 when the code is absent, which is also how an empty pick ends up
        // cancelling.
        const int row = static_cast<int>(listed.indexOf(pick));
        if (row < 0)
            return int(QDialog::Rejected);
        list->setCurrentCell(row, 0);
        Find<QPushButton>(*d, QStringLiteral("cmdOK"))->click();
        // The click on OK has already set the dialog's result, so that is passed back instead of a
        // fixed Accepted.
        return d->result();
    }

    // The code to choose in the next look-up; it stays in force until a test changes it.
    QString pick;
    QStringList listed;

private:
    // Optional, because it can only be built once the base set-up has run, and must go before the
    // base tear-down.
    std::optional<TestCodeSearch> m_codeSearch;
};

TEST_F(ChartForms, ConsentPrintsTheVisitItWasOpenedForWithTheProcedure)
{
    chart::frmConsentSpecialTreatment form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Consent to Special Treatment Procedure"));
    EXPECT_EQ(form.Frame1->title(), QStringLiteral("Name of Treatment or Procedure"));
    EXPECT_TRUE(form.txtAdmNum->isHidden());
    // The visit number has spaces around it on purpose; the reports below are expected to carry
    // CF901B without them.
    form.SetPatient({QStringLiteral("CF0001"), QStringLiteral(" CF901B "), QString()});

    // Ok with no description prints it empty; the look-up lists the operating room's procedures.
    form.cmdBut[0]->click();
    form.cmdBut[2]->click(); // cancelled: the description stays
    EXPECT_EQ(listed, QStringList{"P001"});
    EXPECT_TRUE(form.txtDesc->text().isEmpty());
    pick = QStringLiteral("P001");
    form.cmdBut[2]->click();
    EXPECT_EQ(form.txtDesc->text(), QStringLiteral("APPENDECTOMY"));
    form.cmdBut[0]->click();
    // A description typed by hand prints as typed, trimmed; the form stays open for the next.
    form.txtDesc->setText(QStringLiteral("  REMOVAL OF FOREIGN BODY  "));
    form.cmdBut[0]->click();

    // Stops the test here if a report is missing, since the loop indexes three entries; any
    // message box texts are added to the failure to show why.
    ASSERT_EQ(shown.size(), 3) << box.Texts().join(u'|').toStdString();
    // One entry per press of cmdBut[0], in order: before any choice, after picking P001, and after
    // typing by hand. The two look-ups print nothing.
    const QStringList expected[] = {{"CF901B", ""}, {"CF901B", "APPENDECTOMY"}, {"CF901B", "REMOVAL OF FOREIGN BODY"}};
    for (int i = 0; i < 3; ++i) {
        const shell::ShownReport& s = shown.at(i);
        EXPECT_EQ(FileName(s), QStringLiteral("ConsentToSpecialTreatmentProcedure.rpt"));
        EXPECT_EQ(s.caption, QStringLiteral("Authorization Form"));
        EXPECT_FALSE(s.showGroupTree);
        EXPECT_EQ(s.zoom, 125);
        const QVariantList values = Values(s);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ((QStringList{values.at(0).toString(), values.at(1).toString()}), expected[i]);
    }
    EXPECT_EQ(shown.last().document->Data().main.rows.size(), 1);
    EXPECT_EQ(box.Count(), 0);

    // A patient changed in the list meanwhile does not reach the open form.
    foundation::Patient().Choose(QStringLiteral("XX0001"), QStringLiteral("XX901B"));
    // The form keeps the visit given to SetPatient, so choosing XX901B globally must still print
    // CF901B.
    form.cmdBut[0]->click();
    EXPECT_EQ(Values(shown.last()).first().toString(), QStringLiteral("CF901B"));
}

// Covers both ways of having no patient: the consent form was never given one, and the minor
// procedure form asks a callback that returns an empty visit. Each shows the same message and
// prints nothing.
TEST_F(ChartForms, FormsForNoPatientAreRefused)
{
    chart::frmConsentSpecialTreatment consent;
    consent.cmdBut[0]->click();
    chart::frmOPDMinorProc minor;
    minor.SelectedVisit = [] { return QString(); };
    minor.cmdButton[0]->click();
    EXPECT_EQ(box.Texts(), (QStringList{"Please select patient.", "Please select patient."}));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ChartForms, MinorProcedureSheetPrintsTheListsSelectedVisitOnly)
{
    chart::frmOPDMinorProc form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("OPD Minor Procedure Form"));
    QString selected = QStringLiteral("CF901B");
    // Captured by reference, so changing selected later changes what the open form sees at its
    // next print.
    form.SelectedVisit = [&selected] { return selected; };
    // INC matches INCISION AND DRAINAGE but not SUTURING, so of the two ER procedures only M002
    // should be listed.
    form.txtCode->setText(QStringLiteral("INC"));
    pick = QStringLiteral("M002");
    form.cmdButton[2]->click();
    EXPECT_EQ(listed, QStringList{"M002"}); // the ER's procedures, narrowed by the text
    EXPECT_EQ(form.txtCode->text(), QStringLiteral("INCISION AND DRAINAGE"));
    form.cmdButton[0]->click();
    // The same form prints again after the selection moves, which shows that the visit is asked
    // for at each print and not remembered from the first.
    selected = QStringLiteral("CF902B");
    form.cmdButton[0]->click();
    ASSERT_EQ(shown.size(), 2) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(FileName(shown.first()), QStringLiteral("MinorProcedureDataSheet.rpt"));
    EXPECT_EQ(shown.first().caption, QStringLiteral("OPD Minor Procedure Sheet"));
    // Comparing the whole list also proves that the visit is the only value passed.
    EXPECT_EQ(Values(shown.first()), QVariantList{QStringLiteral("CF901B")}); // the procedure is not passed
    EXPECT_EQ(Values(shown.last()), QVariantList{QStringLiteral("CF902B")});
    EXPECT_EQ(shown.first().document->Data().main.rows.size(), 1);
}

TEST_F(ChartForms, BothWindowsAreInTheProgram)
{
    // Registration has to come first, as the windows are then created by name.
    chart::RegisterWindows();
    for (const char* name : {"frmConsentSpecialTreatment", "frmOPDMinorProc"}) {
        // Created without a parent, so the unique_ptr is the sole owner and deletes the window at
        // the end of each pass.
        std::unique_ptr<QWidget> window(ui::CreateWindow(QString::fromLatin1(name), nullptr));
        ASSERT_TRUE(window) << name;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(name));
    }
}

// Every report file the chart prints opens and shows rows on the demo database.
class ChartReportsOnDemo : public DemoReports
{
protected:
    void SetUp() override
    {
        DemoReports::SetUp();
        // Set after the base set-up, so nothing done there can overwrite it.
        foundation::G().HospitalCompanyName = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
    }
};

TEST_F(ChartReportsOnDemo, EveryFileShowsDemoRows)
{
    const QDate today = QDate::currentDate();
    // Both procedures run before the loop, ahead of the census and discharge reports that are
    // opened in it.
    db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {today, QStringLiteral("ER")});
    db.Conn().callProc(QStringLiteral("STATION..Nurse_dischargeList"), {QStringLiteral("ER"), today.addDays(-1)});
    const QString visit = QStringLiteral("240006B"); // charges of every kind
    // The range moves with the clock: the last 30 days up to today. Reports that take it need demo
    // rows dated within it to pass.
    const QVariant from = today.addDays(-30);
    const QVariant to = today;
    const struct
    {
        // Each file is paired with its values in the order they are handed to LoadReport, so
        // position matters as well as type. Visits differ between entries, since each report must
        // find rows for the one it is given.
        const char* file;
        QVariantList values;
    } files[] = {
        {"Diet_List.Rpt", {QStringLiteral("ER"), QString(), QString(), QStringLiteral("Emergency Room - Diet List")}},
        {"CensusByStation_WUG.rpt", {today}},
        {"NurseDischargeReport.rpt", {QStringLiteral("Emergency Room")}},
        {"List_Of_Proccess_Request_AllPatient.rpt", {from, to, QStringLiteral("ER"), QStringLiteral("Emergency Room")}},
        {"Posted Medicines.rpt", {visit, true}},
        {"Posted Supplies.rpt", {QStringLiteral("260001B"), true}},
        {"List_Of_Proccess_Request_New.rpt", {QStringLiteral("240001B"), QStringLiteral("ER")}},
        {"List_Of_Proccess_Request.rpt", {from, to, QStringLiteral("ER"), QString(), QString()}},
        {"PatientDischargeNoticeStatus.RPT", {QStringLiteral("ER")}},
        {"StatementOfAccountPatientsLedgerByDepartment.RPT", {visit}},
        {"ConsentToSpecialTreatmentProcedure.rpt", {visit, QStringLiteral("APPENDECTOMY")}},
        {"MinorProcedureDataSheet.rpt", {visit}},
    };
    for (const auto& f : files) {
        // Names the file in any failure below, which the shared checks could not tell apart
        // otherwise.
        SCOPED_TRACE(f.file);
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + QString::fromLatin1(f.file),
                          f.values);
        // Only the statement of account matches; its two subreports get their visit after the main
        // report is loaded and before it is shown.
        if (QString::fromLatin1(f.file).startsWith(QStringLiteral("StatementOfAccount"))) {
            shell::LoadSubreport(QStringLiteral("HospitalBill"), {visit});
            shell::LoadSubreport(QStringLiteral("MedicalFee"), {visit});
        }
        shell::ShowReport(false, QString::fromLatin1(f.file), false, false, 125);
        // Guards the calls to last() below; a failure here ends the test, while the EXPECT checks
        // let the remaining files run.
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_GT(shown.last().document->Data().main.rows.size(), 0);
        // Runs zero times for a report without subreports, so those are judged by their main rows
        // and page count.
        for (const auto& sub : shown.last().document->Data().subreports)
            EXPECT_GT(sub.rows.size(), 0);
        EXPECT_GT(shown.last().document->PageCount(), 0);
        // Emptied after each file, so a report that fails to open cannot pass on the one shown
        // before it.
        shown.clear();
    }
}

} // namespace
