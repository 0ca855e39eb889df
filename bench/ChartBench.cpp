// Opening the chart of an ER patient with 200 requests on a hospital of 100 000 patients: from
// the patient list's double-click to the header and the request-status tab on screen, against
// the raw SQLite work of the statements that opening ran.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"

#include "chart/ChartWindows.h"
#include "chart/frmFinal.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "registration/ChartHandOver.h"
#include "registration/PatientListState.h"
#include "shell/ShellGlobals.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/Procedures.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kRequests = 200;
constexpr int kIterations = 30;
constexpr double kTargetSeconds = 0.150;

struct Visit
{
    QString idNum;
    QString hospNum;
};

struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        ui::SetModalHook([](QDialog*) { return int(QDialog::Accepted); });
        search = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        // The request lists of the request-status tab, as the program creates them at start-up.
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        chart::RegisterWindows();
        visit = PatientWithRequests();
    }

    // The first ER patient on the census, given 200 requests in every state (once per hospital).
    Visit PatientWithRequests()
    {
        db::Connection& conn = hospital.Conn();
        const db::Recordset open = conn.open(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                                            "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        Visit v{open.Text(QStringLiteral("IDNum")), open.Text(QStringLiteral("HospNum"))};
        const int have = conn.open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseCommunicationFile "
                                                  "WHERE IDNum = ?"),
                                   {v.idNum})
                             .Value(0)
                             .toInt();
        const QDateTime at = QDateTime::currentDateTime().addSecs(-3600);
        for (int i = have; i < kRequests; ++i) {
            const int state = i % 4; // pending, processed, revoked, from another station
            conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, "
                                        "PatientKind, RevenueID, ItemID, Description, Requestdate, UserID, StationID, "
                                        "RecordStatus, ProcessDate) VALUES (?, ?, ?, 'O', 'LB', 'CBC', "
                                        "'COMPLETE BLOOD COUNT', ?, 'N1001', ?, ?, ?)"),
                         {QStringLiteral("CB%1").arg(i, 7, 10, QChar(u'0')), v.hospNum, v.idNum, at.addSecs(i),
                          state == 3 ? QStringLiteral("3F") : QStringLiteral("ER"),
                          state == 1 ? QVariant(QStringLiteral("X")) : state == 2 ? QVariant(QStringLiteral("R")) : QVariant(),
                          state == 1 ? QVariant(at.addSecs(i + 600)) : QVariant()});
        }
        return v;
    }

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    Visit visit;
};

World& TheWorld()
{
    static World world;
    return world;
}

// What the double-click does, up to the header and the request-status tab on screen.
void OpenChart(const Visit& v)
{
    foundation::Patient().Choose(v.hospNum, v.idNum);
    registration::ChartRequest request{v.hospNum, v.idNum, chart::frmFinal::RequestStatus, std::nullopt};
    auto* chart = qobject_cast<chart::frmFinal*>(registration::OpenChart(nullptr, request));
    if (!chart)
        throw std::runtime_error("the chart did not open");
    chart->Timer1_Timer();
    QCoreApplication::processEvents();
    chart->repaint(); // the tab it opens on painted
}

void CloseChart()
{
    if (QWidget* open = registration::ListState().ChartWindow)
        delete open;
    registration::ListState().ChartWindow = nullptr;
    foundation::Patient().Clear();
}

// An opening is timed alone, from construction to the tab painted; the close after it is not.
// Construction and paint have no raw counterpart, so the line has a time goal only.
void BM_OpenChart(benchmark::State& state)
{
    World& world = TheWorld();
    const int boxesBefore = world.boxes.count;
    CloseChart();
    // The visit's own requests, no more (another run's rows would be others').
    bench::CheckSize(QStringLiteral("chart opening, requests of the visit"),
                     world.hospital.Conn()
                         .open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"),
                               {world.visit.idNum})
                         .Value(0)
                         .toInt(),
                     kRequests);
    bench::MeasureOpening(
        state,
        QStringLiteral("chart opening, %1 requests").arg(kRequests),
        kTargetSeconds,
        [&] { OpenChart(world.visit); },
        CloseChart);
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
}
BENCHMARK(BM_OpenChart)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
