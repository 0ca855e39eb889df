// The reprint staging and the pathology request under stress: two programs reprinting under one
// user id from two workstations, a pathology save killed before its commit, and two programs
// numbering requests at once. The children are this test program run again with a filter.
#include "chart/orders/LabFormReprints.h"
#include "chart/orders/PathologyRequest.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Opens the parent's database as the program would and makes it the shared connection.
std::unique_ptr<db::Connection> OpenChildDatabase(const QByteArray& folder)
{
    // Runs before the database is opened, so the child process is set up by the harness first.
    killharness::PrepareChild();
    auto conn = suite::OpenEmbeddedDatabase(QString::fromLocal8Bit(folder), false);
    foundation::SetSharedConnection(conn.get());
    foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
    return conn;
}

// The child's side of the reprint: ER_REPRINT_COUNT reprints of the charge slip of visit
// ER_REPRINT_VISIT under user N1001 at workstation ER_REPRINT_WS; every printed form must hold
// that visit's exams and nothing else.
TEST(LabFormsReliabilityChild, Reprint)
{
    // The variable is set by Child() alone, so an ordinary run of the whole test program finds it
    // empty and skips this test.
    const QByteArray folder = qgetenv("ER_REPRINT_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    auto conn = OpenChildDatabase(folder);
    QStringList printed;
    // Renders each report shown and collects its RequestNum column, so the comparison is with what
    // the form would print, not with the staging table. Were the field missing, indexOf would give
    // -1 and row.value(-1) an empty string, which fails the comparison below instead of reading
    // out of range.
    shell::SetShowReportHook([&printed](const shell::ShownReport& shown) {
        const auto document = shell::RenderReport(*shown.report);
        const reports::BodyData& body = document->Data().main;
        const int field = static_cast<int>(body.fields.indexOf(QStringLiteral("RequestNum")));
        for (const QVariantList& row : body.rows)
            printed << row.value(field).toString();
    });
    chart::ChartHeaderValues header;
    header.idNum = qEnvironmentVariable("ER_REPRINT_VISIT");
    header.hospNum = qEnvironmentVariable("ER_REPRINT_HOSP");
    const QString ws = qEnvironmentVariable("ER_REPRINT_WS");
    // The two request numbers that SetUp stored for the visit: for O5331B they are O5331B-1 and
    // O5331B-2.
    const QStringList mine{header.idNum + QStringLiteral("-1"), header.idNum + QStringLiteral("-2")};
    for (int i = 0; i < qEnvironmentVariableIntValue("ER_REPRINT_COUNT"); ++i) {
        // The hook appends, so the list is emptied before each round; otherwise the second round
        // would compare four numbers with two.
        printed.clear();
        try {
            // The slip number is built the way SetUp built ReferenceNum: visit O5331B has
            // CS-O5331B.
            const auto form = chart::StagePostedForm(
                *conn, header, QStringLiteral("CS-") + header.idNum, QStringLiteral("N1001"), ws);
            ASSERT_TRUE(form.has_value());
            chart::PrintLabRequestForms(*conn, form->ctx, form->rows, QStringLiteral("REPRINT"));
        } catch (const std::exception& e) {
            // An exception becomes a test failure with its text, which the parent prints from the
            // child's output when the exit code is not 0.
            FAIL() << e.what();
        }
        // Compares the whole list in order. A row of the other workstation's visit, a missing row
        // or a repeated one would fail the round in which it was printed.
        ASSERT_EQ(printed, mine);
    }
    // The hook holds a reference to the local list and the shared connection points at conn, so
    // both are cleared before those two go out of scope.
    shell::SetShowReportHook({});
    foundation::SetSharedConnection(nullptr);
}

// The child's side of the pathology request: ER_PATHOLOGY_COUNT cytology requests saved from one
// window, or the process stops in the first, at the kill harness's point.
TEST(LabFormsReliabilityChild, Pathology)
{
    // Guards against an ordinary run in the same way as the reprint child does, with a variable of
    // its own.
    const QByteArray folder = qgetenv("ER_PATHOLOGY_DB");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the reliability tests only";
    auto conn = OpenChildDatabase(folder);
    // Reports shown during the saves end in this empty hook, so no window waits for a user in the
    // child process.
    shell::SetShowReportHook([](const shell::ShownReport&) {});
    // Armed after the database is open and before the window exists, so the saves below run with
    // the kill point in place.
    killharness::ArmPointKill();
    {
        // The window lives in a block of its own so that it is destroyed while the shared
        // connection is still set.
        chart::frmCytology w;
        w.SetVisit(QStringLiteral("O5330B"));
        w.txtRemarks->setPlainText(QStringLiteral("FOR CELL BLOCK"));
        // The same window is saved again and again without being refilled; the visit and the
        // remarks are entered once, before the loop.
        for (int i = 0; i < qEnvironmentVariableIntValue("ER_PATHOLOGY_COUNT"); ++i)
            w.cmdSave->click();
    }
    db::SetSaveProbe({});
    shell::SetShowReportHook({});
    foundation::SetSharedConnection(nullptr);
}

// Stores the visits that the child processes work on and starts those children on the same
// database folder. The tests then judge a child by its exit code and by the rows left in the
// tables.
class LabFormsReliability : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives each workstation a visit of its own with two requests on one slip. For n = 1 the
        // patient is OS0301, the visit O5331B, the requests O5331B-1 and O5331B-2, and the slip
        // CS-O5331B.
        for (const char* n : {"1", "2"}) {
            const QString hosp = QStringLiteral("OS030") + QString::fromLatin1(n);
            const QString visit = QStringLiteral("O533") + QString::fromLatin1(n) + QStringLiteral("B");
            rows::Patient(hosp, QStringLiteral("NARRA"), QStringLiteral("TEST")).Insert(m_db.Conn());
            rows::Visit(visit, hosp).Insert(m_db.Conn());
            for (const char* line : {"-1", "-2"})
                m_db.Exec(
                    QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, "
                                   "RevenueID, ItemID, SectionID, Requestdate, UserID, StationID, Stat, "
                                   "TransplantID, DialysisID, ReferenceNum) VALUES (?, ?, ?, 'LB', 'L001', 'HEM', "
                                   "'2026-12-14 08:00:00', 'N1009', 'ER', 'N', '0', '0', ?)"),
                    {visit + QString::fromLatin1(line), hosp, visit, QStringLiteral("CS-") + visit});
        }
        // The pathology child saves for this visit, whose number is also written in that test, so
        // the two must agree.
        rows::Patient(QStringLiteral("OS0330"), QStringLiteral("NARRA"), QStringLiteral("CYTO")).Insert(m_db.Conn());
        rows::Visit(QStringLiteral("O5330B"), QStringLiteral("OS0330")).Insert(m_db.Conn());
    }
    // Reads the first column of the first row, so the query has to return a single number.
    int Count(const QString& sql) { return m_db.Own().open(sql).Value(0).toInt(); }
    std::unique_ptr<QProcess> Child(const char* test, const QMap<QString, QString>& env)
    {
        // Both folder variables are set for either child, because the test filter alone decides
        // which one runs. They are inserted last and so win over the same names in env.
        QMap<QString, QString> all = env;
        all.insert(QStringLiteral("ER_REPRINT_DB"), m_db.Folder());
        all.insert(QStringLiteral("ER_PATHOLOGY_DB"), m_db.Folder());
        return killharness::StartSelf(QStringLiteral("LabFormsReliabilityChild.") + QString::fromLatin1(test), all);
    }

    // A member of the fixture, so it outlives the process handles, which are locals of the test
    // bodies.
    TestDb m_db;
};

// The user id is the same in both children and the workstation differs, so rows kept apart by user
// alone would mix the two forms.
TEST_F(LabFormsReliability, OneUserOnTwoWorkstationsReprintsEachItsOwnForm)
{
    std::unique_ptr<QProcess> a = Child("Reprint",
                                        {{QStringLiteral("ER_REPRINT_VISIT"), QStringLiteral("O5331B")},
                                         {QStringLiteral("ER_REPRINT_HOSP"), QStringLiteral("OS0301")},
                                         {QStringLiteral("ER_REPRINT_WS"), QStringLiteral("WS-A")},
                                         {QStringLiteral("ER_REPRINT_COUNT"), QStringLiteral("40")}});
    // Started before the first child is waited for, so that the two runs of 40 reprints can
    // overlap.
    std::unique_ptr<QProcess> b = Child("Reprint",
                                        {{QStringLiteral("ER_REPRINT_VISIT"), QStringLiteral("O5332B")},
                                         {QStringLiteral("ER_REPRINT_HOSP"), QStringLiteral("OS0302")},
                                         {QStringLiteral("ER_REPRINT_WS"), QStringLiteral("WS-B")},
                                         {QStringLiteral("ER_REPRINT_COUNT"), QStringLiteral("40")}});
    // A failed check in a child gives a non-zero exit code, and its output is then shown with the
    // parent's failure. The wait is limited to ten minutes, so a deadlock between the two ends as
    // a failure.
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // Forty reprints leave two rows, not eighty: what one round staged does not pile up on the
    // rounds before it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE Workstation = 'WS-A' "
                                   "AND RequestNum LIKE 'O5331B-%'")),
              2);
    // Two workstations with two rows each make 4, which leaves no room for rows staged under
    // another visit or workstation.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm")), 4);
}

// A save killed after its number was drawn, or after the request was written, leaves no request
// and the counter where it was.
TEST_F(LabFormsReliability, AKilledPathologySaveLeavesNothingAndGivesItsNumberBack)
{
    // Starts from one save and lays the harness's own variables over it, so a name given by the
    // harness replaces the default.
    const auto start = [this](const QMap<QString, QString>& env) {
        QMap<QString, QString> all{{QStringLiteral("ER_PATHOLOGY_COUNT"), QStringLiteral("1")}};
        all.insert(env);
        return Child("Pathology", all);
    };
    // The start and the check are run for the two named points, before and after the request is
    // written. Both lie ahead of the commit, so the same two zeros are expected each time.
    killharness::KillAtPoints(
        m_db.Conn(),
        {QStringLiteral("pathology number drawn"), QStringLiteral("pathology request saved")},
        start,
        [this](const QString&) {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabCytologyRequest")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT LastControlNum FROM LABORATORY..tbLabPathologyCounter "
                                           "WHERE FormKind = '0'")),
                      0);
        });
    // The next save takes the first number.
    std::unique_ptr<QProcess> one = Child("Pathology", {{QStringLiteral("ER_PATHOLOGY_COUNT"), QStringLiteral("1")}});
    ASSERT_TRUE(one->waitForFinished(120000));
    EXPECT_EQ(one->exitCode(), 0) << one->readAll().toStdString();
    // The counter was left at 0, so the next number is 1, printed as CY and six digits. A number
    // lost to one of the killed saves would show here as CY000002 or higher.
    EXPECT_EQ(m_db.Own().open(QStringLiteral("SELECT ControlNum FROM LABORATORY..tbLabCytologyRequest")).Text(0),
              QStringLiteral("CY000001"));
}

// Drawing a number and writing the request must hold together across processes, not just within
// one program, so two children save 100 requests each at the same time.
TEST_F(LabFormsReliability, TwoProgramsNumberTwoHundredRequestsApart)
{
    std::unique_ptr<QProcess> a = Child("Pathology", {{QStringLiteral("ER_PATHOLOGY_COUNT"), QStringLiteral("100")}});
    std::unique_ptr<QProcess> b = Child("Pathology", {{QStringLiteral("ER_PATHOLOGY_COUNT"), QStringLiteral("100")}});
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // The three counts work together. Two requests sharing a number would still give 200 rows but
    // fewer distinct numbers, and a number drawn without a request would push the counter past
    // 200.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabCytologyRequest")), 200);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ControlNum) FROM LABORATORY..tbLabCytologyRequest")), 200);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT LastControlNum FROM LABORATORY..tbLabPathologyCounter WHERE FormKind = '0'")),
        200);
}

} // namespace
