// Two workstations of one user staging and printing radiology results of two visits at the same
// time: each report shows its own visit's result. The workstations are this test program run
// twice more, each with the database folder and its visit in the environment.
#include "ResultsFixture.h"

#include "chart/results/RadiologyResults.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"

#include <QProcess>

namespace {

// The child's side: ER_RAD_COUNT prints of the request ER_RAD_REQUEST of visit ER_RAD_VISIT, each
// report rendered and checked to hold that visit's one exam.
TEST(RadiologyStagingChild, Print)
{
    const QByteArray folder = qgetenv("ER_RAD_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the two-workstation test only";
    auto conn = suite::OpenEmbeddedDatabase(QString::fromLocal8Bit(folder), false);
    foundation::SetSharedConnection(conn.get());
    foundation::SetProgramFolder(QString::fromLocal8Bit(folder));
    foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
    const QString exam = qEnvironmentVariable("ER_RAD_EXAM");
    int wrong = 0;
    shell::SetShowReportHook([&](const shell::ShownReport& shown) {
        const auto document = shell::RenderReport(*shown.report);
        const auto& main = document->Data().main;
        const int field = static_cast<int>(main.fields.indexOf(QStringLiteral("ExamName")));
        if (main.rows.size() != 1 || main.rows.at(0).value(field).toString() != exam)
            ++wrong;
    });
    chart::RadiologyPrintJob job;
    job.kind = 1;
    job.requestNum = qEnvironmentVariable("ER_RAD_REQUEST");
    job.admission = qEnvironmentVariable("ER_RAD_VISIT");
    job.examName = exam;
    job.sectionCaption = QStringLiteral("X-RAY SECTION");
    const int count = qEnvironmentVariableIntValue("ER_RAD_COUNT");
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(chart::PrintRadiologyResult(job)) << i;
    shell::SetShowReportHook({});
    foundation::SetSharedConnection(nullptr);
    EXPECT_EQ(wrong, 0) << "reports showing another visit's result";
}

class RadiologyStagingProcesses : public ResultsFixture
{
protected:
    std::unique_ptr<QProcess> Workstation(const QString& request, const QString& visit, const QString& exam)
    {
        return killharness::StartSelf(QStringLiteral("RadiologyStagingChild.Print"),
                                      {{QStringLiteral("ER_RAD_DB"), db.Folder()},
                                       {QStringLiteral("ER_RAD_REQUEST"), request},
                                       {QStringLiteral("ER_RAD_VISIT"), visit},
                                       {QStringLiteral("ER_RAD_EXAM"), exam},
                                       {QStringLiteral("ER_RAD_COUNT"), QStringLiteral("60")}});
    }
};

TEST_F(RadiologyStagingProcesses, TwoWorkstationsOfOneUserEachPrintTheirOwnVisitsResult)
{
    Radiology(QStringLiteral("XR"), QStringLiteral("XRA"), QStringLiteral("R91001B"), QStringLiteral("CHEST A"),
              QStringLiteral("A."));
    Radiology(QStringLiteral("XR"), QStringLiteral("XRB"), QStringLiteral("R91002B"), QStringLiteral("CHEST B"),
              QStringLiteral("B."));
    std::unique_ptr<QProcess> a = Workstation(QStringLiteral("XRA"), QStringLiteral("R91001B"), QStringLiteral("CHEST A"));
    std::unique_ptr<QProcess> b = Workstation(QStringLiteral("XRB"), QStringLiteral("R91002B"), QStringLiteral("CHEST B"));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QByteArray out = p->readAll();
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
    // Each workstation leaves its own staged row.
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE UserID = 'N1001'"))
                  .Value(0)
                  .toInt(),
              2);
}

} // namespace
