// The log-in's refusals: an id that does not exist, or has no access code yet, against a known
// id with a wrong code. The three should take the same time, so that the time of a refusal
// does not tell which ids exist.

#include "BenchSupport.h"
#include "db/Connection.h"
#include "suite/components/AccountStore.h"
#include "suite/db/EmbeddedDatabase.h"
#include "suite/db/procs/AccessProcedures.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

const QString kDepartment = QStringLiteral("33");

struct Accounts
{
    Accounts()
    {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        conn = suite::OpenEmbeddedDatabase(dir.path(), false);
        for (const QString& id : {QStringLiteral("BENCH1"), QStringLiteral("BENCH2")}) {
            conn->execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, "
                                         "MiddleName, Position, originaldepartment, IsAdministrator) "
                                         "VALUES (?, 'BENCH', 'NURSE', '', 'NURSE', ?, 0)"),
                          {id, kDepartment});
            conn->execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) "
                                         "VALUES (?, ?)"),
                          {id, kDepartment});
        }
        // As every stored code is hashed; BENCH2 has no code yet.
        suite::SetEmployeeAccessCode(*conn, QStringLiteral("BENCH1"), QStringLiteral("Right-Code-1"));
    }
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
};

Accounts& Data()
{
    static Accounts accounts;
    return accounts;
}

void Refusal(benchmark::State& state, const QString& userId, const char* name)
{
    db::Connection& conn = *Data().conn;
    const auto refuse = [&conn](const QString& id) {
        if (suite::VerifyLogin(conn, id, QStringLiteral("Wrong-Code-9"), kDepartment))
            throw std::runtime_error("a wrong code was accepted");
    };
    const std::vector<bench::Statement> statements = bench::CaptureStatements([&] { refuse(userId); });
    const bench::Paired paired = bench::RunPaired(
        state, [&] { refuse(userId); }, [&] { refuse(QStringLiteral("BENCH1")); });
    bench::CheckRepeats(
        QString::fromLatin1(name), [&] { refuse(userId); }, statements);
    // Within a fifth of the known id's time either way.
    bench::Results().Set({bench::Kind::Named,
                          QString::fromLatin1(name),
                          bench::MillisWithSpread(paired.seconds, paired.spread),
                          bench::Ratio(paired.Ratio()),
                          QString(),
                          false,
                          QStringLiteral("0.8 to 1.25 x a known id's"),
                          paired.Ratio() >= 0.8 && paired.Ratio() <= 1.25});
}

void BM_RefusalOfAnUnknownId(benchmark::State& state)
{
    Refusal(state, QStringLiteral("NOBODY"), "log-in refusal, unknown id");
}
BENCHMARK(BM_RefusalOfAnUnknownId)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(40));

void BM_RefusalOfAnIdWithoutCode(benchmark::State& state)
{
    Refusal(state, QStringLiteral("BENCH2"), "log-in refusal, id with no code");
}
BENCHMARK(BM_RefusalOfAnIdWithoutCode)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(40));

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its drivers through the application object
    bench::SyncAsTheProgram();
    return bench::RunAll(argc, argv);
}
