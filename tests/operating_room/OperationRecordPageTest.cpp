// The operation record of VILLANUEVA's wound repair, printed from its window by keys and read on
// its page: the team by the names the window shows beside their codes, each time with its day as
// the window's pickers hold them, and no caption over what the record leaves empty.
#include "ORFixture.h"
#include "operating_room/frmChart.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportLoader.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using operating_room::frmChart;

class OperationRecordPage : public orfixture::ORTest
{
protected:
    void SetUp() override
    {
        ORTest::SetUp();
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        shell::SetShowReportHook([this](const shell::ShownReport& r) { printed << r; });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        foundation::SetProgramFolder(QString());
        ORTest::TearDown();
    }

    // The day and time two pickers hold, as the record stores them.
    static QString When(const QDateEdit& day, const QTimeEdit& time)
    {
        return day.date().toString(QStringLiteral("MM/dd/yyyy")) + u' ' + time.time().toString(QStringLiteral("hh:mm:ss AP"));
    }

    // VILLANUEVA's wound repair (OR-1001) opened in its window, and one of its print buttons pressed
    // with the space bar; the page printed, as its reader reads it.
    ::testing::AssertionResult PrintedByKeys(frmChart& chart, int button, QStringList& page)
    {
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        operating_room::CurrentOperatingNum() =
            Text(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile WHERE REFNUM = 'OR-1001'"));
        chart.SetProcedureID(QStringLiteral("OR02"));
        chart.SetProcedureName(QStringLiteral("WOUND DEBRIDEMENT"));
        chart.SetRefNum(QStringLiteral("OR-1001"));
        if (!chart.Open())
            return ::testing::AssertionFailure() << "not opened: " << box.Texts().join(u'|').toStdString();
        chart.show();
        QPushButton* print = chart.cmdOption[static_cast<size_t>(button)];
        if (!print->isVisible())
            return ::testing::AssertionFailure() << "print button " << button << " not shown";
        print->setFocus();
        QTest::keyClick(print, Qt::Key_Space);
        if (printed.size() != 1)
            return ::testing::AssertionFailure() << printed.size() << " reports: " << box.Texts().join(u'|').toStdString();
        page = PrintedLines(*printed.first().document);
        return ::testing::AssertionSuccess();
    }

    QList<shell::ShownReport> printed;
};

TEST_F(OperationRecordPage, TheTeamPrintsByNameAndEveryTimeWithItsDay)
{
    frmChart chart;
    QStringList page;
    ASSERT_TRUE(PrintedByKeys(chart, 2, page));

    // The names the window shows beside the codes it loaded, and the names the codes stand for.
    const QString surgeon = Text(QStringLiteral("SELECT LastName || ', ' || FirstName FROM BUILD_FILE..tbCoDoctor "
                                                "WHERE DoctorID = 'D0102'"));
    const QString scrub = Text(QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || COALESCE(MiddleName, '') "
                                              "FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'OR103'"));
    ASSERT_EQ(chart.txtSurgeon[0]->text(), QStringLiteral("D0102"));
    ASSERT_EQ(chart.lblInfo[0]->text().simplified(), surgeon);
    ASSERT_EQ(chart.txtSNurse[0]->text(), QStringLiteral("OR103"));
    ASSERT_EQ(chart.lblInfo[3]->text().simplified(), scrub.simplified());
    const std::vector<ExpectedLine> table{
        {QStringLiteral("Patient:"), QStringLiteral("VILLANUEVA, MARCO SANTOS")},
        {QStringLiteral("Visit No.:"), QStringLiteral("240002B")},
        {QStringLiteral("Surgeon:"), chart.lblInfo[0]->text()},
        {QStringLiteral("1st Asst.:"), chart.lblInfo[1]->text()},
        {QStringLiteral("Anesthesiologist:"), chart.lblInfo[7]->text()},
        {QStringLiteral("S. Nurse 1:"), chart.lblInfo[3]->text()},
        {QStringLiteral("S. Nurse 2:"), chart.lblInfo[4]->text()},
        {QStringLiteral("C. Nurse 1:"), chart.lblInfo[5]->text()},
        {QStringLiteral("C. Nurse 2:"), chart.lblInfo[6]->text()},
        {QStringLiteral("Patient in:"), When(*chart.dtpOp, *chart.dtpTimeIn)},
        {QStringLiteral("Anesthesia time:"), When(*chart.dtpAnesDate, *chart.dtpAnesTime)},
        {QStringLiteral("Time started:"), When(*chart.dtpCutDate, *chart.dtpCuttingTime)},
        {QStringLiteral("Time ended:"), When(*chart.dtpCloseDate, *chart.dtpClosingTime)},
        {QStringLiteral("Patient out:"), When(*chart.dtpOut, *chart.dtpTimeOut)},
        {QStringLiteral("Pre-op diagnosis:"), QStringLiteral("LACERATED WOUND, LEFT HAND")},
        {QStringLiteral("Post-op diagnosis:"), QStringLiteral("LACERATED WOUND, LEFT HAND, REPAIRED")},
        {QStringLiteral("Remarks:"), QStringLiteral("Tolerated the procedure well")},
    };
    EXPECT_EQ(MisprintedLines(page, table).toStdString(), "") << page.join(u'|').toStdString();
    // What the record leaves empty has no caption: no second assistant, no findings.
    for (const char* caption : {"2nd Asst.:", "Findings:"})
        EXPECT_FALSE(PrintedValue(page, QString::fromLatin1(caption))) << caption;
    for (const char* code : {"D0102", "D0104", "OR103", "OR101", "OR104", "OR102"})
        EXPECT_FALSE(page.join(u' ').contains(QString::fromLatin1(code))) << code;
}


// The anaesthesia record of the same repair, at the site that keeps one: each entry the record
// holds under its caption, and no caption over one it leaves empty ("Inductions: ." read as a
// value).
TEST_F(OperationRecordPage, TheAnesthesiaRecordPrintsWhatTheRecordHoldsUnderItsCaptions)
{
    Site(QStringLiteral("QARV"));
    db.Exec(QStringLiteral("UPDATE STATION..tbORMasterFile SET Premedication = 'DIAZEPAM 5MG IV', Inductions = '', "
                           "Maintenance = 'SEVOFLURANE 2%', SystemReview = NULL, PreOPBP = '120/80', PreOPTemp = '' "
                           "WHERE REFNUM = 'OR-1001'"));
    frmChart chart;
    QStringList page;
    ASSERT_TRUE(PrintedByKeys(chart, 3, page));
    const auto stored = [this](const char* column) {
        return Text(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                    QStringLiteral(" FROM STATION..tbORMasterFile WHERE REFNUM = 'OR-1001'"));
    };
    const std::vector<ExpectedLine> table{
        {QStringLiteral("Visit No.:"), QStringLiteral("240002B")},
        {QStringLiteral("Patient:"), QStringLiteral("VILLANUEVA, MARCO SANTOS")},
        {QStringLiteral("Pre-op BP:"), stored("PreOPBP")},
        {QStringLiteral("Premedication:"), stored("Premedication")},
        {QStringLiteral("Maintenance:"), stored("Maintenance")},
    };
    EXPECT_EQ(MisprintedLines(page, table).toStdString(), "") << page.join(u'|').toStdString();
    for (const char* caption : {"Inductions:", "System review:", "Pre-op temperature:"})
        EXPECT_FALSE(PrintedValue(page, QString::fromLatin1(caption))) << caption;
}

} // namespace
