// The laboratory request form's header read on its page, for the form of an order save and for a
// reprint, with and without the LOA and approval numbers: every value after the requesting doctor
// stands under a caption of its own.
#include "chart/orders/LabRequestForm.h"
#include "foundation/Globals.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/ReportTestSupport.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

class LabRequestFormPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        CopyShippedReports(db.Folder());
        foundation::SetProgramFolder(db.Folder());
        shell::ResetReportGlobals();
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown.push_back(s); });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        shell::ResetReportGlobals();
        foundation::ResetGlobals();
    }

    TestDb db{TestDb::Content::Demo};
    QList<shell::ShownReport> shown;
};

TEST_F(LabRequestFormPage, EveryValueAfterTheDoctorHasItsCaption)
{
    // VILLANUEVA's ER visit, the HMO numbers his visit keeps.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET LOANum = 'LOA-5501', HMOApprovalNum = 'APP-7702' "
                           "WHERE IDNum = '240002B'"));
    struct Case
    {
        const char* name;
        bool withLoaApproval;
        const char* mark;
        std::vector<ExpectedLine> table;
        const char* notPrinted; // a caption the form leaves out
    };
    const Case cases[] = {
        {"order save",
         false,
         "",
         {{QStringLiteral("Requesting doctor:"), QStringLiteral("SALVADOR, ERNESTO")},
          {QStringLiteral("Encoded by:"), QStringLiteral("N1001")},
          {QStringLiteral("Section:"), QStringLiteral("HEMATOLOGY")}},
         "Approval No.:"},
        {"order save with the HMO numbers",
         true,
         "",
         {{QStringLiteral("Requesting doctor:"), QStringLiteral("SALVADOR, ERNESTO")},
          {QStringLiteral("Approval No.:"), QStringLiteral("APP-7702")},
          {QStringLiteral("LOA No.:"), QStringLiteral("LOA-5501")},
          {QStringLiteral("Encoded by:"), QStringLiteral("N1001")},
          {QStringLiteral("Section:"), QStringLiteral("HEMATOLOGY")}},
         "REPRINTED COPY"},
        {"reprint",
         false,
         "D",
         {{QStringLiteral("Requesting doctor:"), QStringLiteral("SALVADOR, ERNESTO")},
          {QStringLiteral("Encoded by:"), QStringLiteral("N1001   REPRINTED COPY")},
          {QStringLiteral("Section:"), QStringLiteral("HEMATOLOGY")}},
         "LOA No.:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart::LabFormContext ctx;
        ctx.hospNum = QStringLiteral("10002");
        ctx.idNum = QStringLiteral("240002B");
        ctx.patientName = QStringLiteral("VILLANUEVA, MARCO SANTOS");
        ctx.age = QStringLiteral("38");
        ctx.sex = QStringLiteral("M");
        ctx.room = QStringLiteral("ER/OPD");
        ctx.userId = QStringLiteral("N1001");
        ctx.workstation = QStringLiteral("WS1");
        ctx.doctorName = QStringLiteral("SALVADOR, ERNESTO");
        ctx.withLoaApproval = c.withLoaApproval;
        ctx.formMark = QString::fromLatin1(c.mark);
        shown.clear();
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\LabRequestForm.RPT"),
                          chart::LabFormParameters(db.Conn(), ctx, {QStringLiteral("HEMATOLOGY"), false}));
        shell::ShowReport(false, QStringLiteral("LABORATORY REQUEST FORM"), false, false, 125);
        ASSERT_EQ(shown.size(), 1);
        const QStringList page = PrintedLines(*shown.first().document);
        EXPECT_EQ(MisprintedLines(page, c.table).toStdString(), "") << page.join(u'|').toStdString();
        EXPECT_FALSE(page.join(u' ').contains(QLatin1String(c.notPrinted))) << page.join(u'|').toStdString();
    }
}

} // namespace
