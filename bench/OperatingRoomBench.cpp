// The operating room on a hospital of 100 000 patients with an operation history: opening the
// operation record window on a stored operation, saving it, and filling and drawing the day plan
// of six rooms with 300 bookings, each against the raw SQLite work of the statements it ran.

#include "BenchSupport.h"
#include "HospitalProgram.h"
#include "LargeHospital.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "operating_room/DayPlan.h"
#include "operating_room/OperationRecord.h"
#include "operating_room/frmChart.h"
#include "suite/components/CodeSearchComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/Procedures.h"
#include "text/Convert.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kIterations = 30;
constexpr int kHistory = 20000;   // operations of earlier visits
constexpr int kRooms = 6;
constexpr int kBookings = 300;

struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        // The sign-in accepts the charge nurse; any other window is closed.
        ui::SetModalHook([](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                foundation::G().ValidatedUserID = QStringLiteral("N1001");
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        patientSearch = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(patientSearch.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        codeSearch = suite::CreateCodeSearchComponent();
        auto* c = dynamic_cast<components::CodeSearchComponent*>(codeSearch.get());
        c->SetConnection(hospital.Conn());
        components::SetCodeSearch(c);
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        OperatingRoomTables();
    }

    // Doctors, procedures, rooms, the operation history, one stored operation of an ER patient on
    // the census and the day's 300 bookings (once per hospital, except the bookings' day).
    void OperatingRoomTables()
    {
        db::Connection& conn = hospital.Conn();
        const db::Recordset open =
            conn.open(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                     "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        idNum = open.Text(QStringLiteral("IDNum"));
        hospNum = open.Text(QStringLiteral("HospNum"));
        db::TransactionGuard tx(conn);
        conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N1001'"));
        conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                                    "('N1001', '|25|36|37')"));
        if (conn.open(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = 'BOR1'")).IsEmpty()) {
            conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                                        "('BOR1', 'SURGEON', 'BENCH'), ('BOR2', 'ANESTHESIOLOGIST', 'BENCH')"));
            conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                                        "OtherRevenue, SectionID) VALUES ('OR', 'BOR01', 'BENCH PROCEDURE', 'PRC')"));
            conn.execute(QStringLiteral("INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit) VALUES "
                                        "('B1001', 'BENCH RVS', 12)"));
            for (int r = 0; r < kRooms; ++r)
                conn.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, STATUS, SORTORDER) "
                                            "VALUES (?, ?, 'Y', ?)"),
                             {QStringLiteral("B%1").arg(r), QStringLiteral("BENCH OR %1").arg(r + 1), r});
            conn.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORApplication (StartTime, DayLength, "
                                        "ScheduleIncrement) VALUES ('07:00:00', 12, 30)"));
            const db::Recordset visits = conn.open(
                QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NOT NULL "
                               "ORDER BY IDNum LIMIT ?"),
                {kHistory});
            int n = 0;
            for (const QVariantList& row : visits.Rows()) {
                conn.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (IDNUM, HospNum, USERID, REFNUM, "
                                            "PHICCODE, TransDate, OperationDate, SurgeonID1, AnestheID, ProcedureID, "
                                            "ORNumber, Category) VALUES (?, ?, 'N1001', ?, 'B1001', ?, ?, 'BOR1', "
                                            "'BOR2', 'BOR01', 'BENCH OR 1', '2')"),
                             {row.value(0), row.value(1), QStringLiteral("H%1").arg(n),
                              QDateTime::currentDateTime().addDays(-1 - n % 1500),
                              QDate::currentDate().addDays(-1 - n % 1500)});
                ++n;
            }
            operating_room::OperationEntries e;
            e.hospNum = hospNum;
            e.idNum = idNum;
            e.userId = QStringLiteral("N1001");
            e.patientKind = QStringLiteral("O");
            e.stationId = QStringLiteral("ER");
            e.refNum = QStringLiteral("BENCH");
            e.entered = QDateTime::currentDateTime();
            e.surgeons[0] = QStringLiteral("BOR1");
            e.anesthesiologist = QStringLiteral("BOR2");
            e.anesthesia = QStringLiteral("GENERAL");
            e.procedure = QStringLiteral("BOR01");
            e.circulatingNurses[0] = QStringLiteral("C1");
            e.scrubNurses[0] = QStringLiteral("S1");
            e.orRoom = QStringLiteral("BENCH OR 1");
            e.phicCode = QStringLiteral("B1001");
            const QDate day = QDate::currentDate().addDays(-1);
            e.chain = {{day, QTime(9, 0)}, {day, QTime(9, 10)}, {day, QTime(9, 20)},
                       {day, QTime(9, 50)}, {day, QTime(9, 55)}, {day, QTime(10, 5)}};
            e.notes[0] = QString(500, u'x');
            operating_room::SaveOperation(conn, e, 0);
        }
        operatingNum = conn.open(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbORMasterFile WHERE IDNUM = ?"),
                                 {idNum})
                           .Text(0);
        // Today's bookings, in the bench's rooms only: the hospital's own rooms are closed and
        // their bookings gone, so that the plan is the six rooms and 300 bookings it is said to be.
        conn.execute(QStringLiteral("UPDATE SCHEDULE..tbORRoom SET STATUS = 'N' WHERE RoomID NOT LIKE 'B%'"));
        conn.execute(QStringLiteral("DELETE FROM SCHEDULE..tbORSchedule"));
        for (int b = 0; b < kBookings; ++b)
            conn.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORSchedule (RoomID, StartTime, Length, Description, "
                                        "CategoryName) VALUES (?, ?, 30, ?, 'Minor')"),
                         {QStringLiteral("B%1").arg(b % kRooms),
                          QDateTime(QDate::currentDate(), QTime(7, 0)).addSecs(60 * 2 * (b / kRooms)),
                          QStringLiteral("BOOKING %1").arg(b)});
        tx.Commit();
    }

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> patientSearch;
    std::unique_ptr<components::SiblingComponent> codeSearch;
    QString idNum;
    QString hospNum;
    QString operatingNum;
};

World& TheWorld()
{
    static World world;
    return world;
}

std::unique_ptr<operating_room::frmChart> OpenChart(World& world)
{
    foundation::Patient().Choose(world.hospNum, world.idNum);
    operating_room::CurrentOperatingNum() = world.operatingNum;
    auto chart = std::make_unique<operating_room::frmChart>();
    chart->SetProcedureID(QStringLiteral("BOR01"));
    chart->SetProcedureName(QStringLiteral("BENCH PROCEDURE"));
    chart->SetRefNum(QStringLiteral("BENCH"));
    if (!chart->Open())
        throw std::runtime_error("the operation record did not open");
    return chart;
}

void BM_OpenChart(benchmark::State& state)
{
    World& world = TheWorld();
    const int boxesBefore = world.boxes.count;
    std::unique_ptr<operating_room::frmChart> chart;
    bench::MeasureOpening(
        state,
        QStringLiteral("operation record opening on a stored operation"),
        0.100,
        [&] { chart = OpenChart(world); },
        [&chart] { chart.reset(); });
    state.counters["window_only_ms"] =
        1000 * bench::SecondsPerCall(10, [] { std::make_unique<operating_room::frmChart>().reset(); });
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
}
BENCHMARK(BM_OpenChart)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

void BM_SaveChart(benchmark::State& state)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    std::unique_ptr<operating_room::frmChart> chart = OpenChart(world);
    const auto save = [&] {
        world.boxes.last.clear();
        if (!chart->SaveOperationRecord() || world.boxes.last != u"Details of operation saved.")
            throw std::runtime_error("the save did not go through: " + world.boxes.last.toStdString());
    };
    const int boxesBefore = world.boxes.count;
    const std::vector<bench::Statement> statements = bench::CaptureStatements(save);
    const bench::Paired times = bench::RunPaired(state, save, [&] { raw.Run(statements); });
    bench::CheckRepeats(QStringLiteral("operation record save"), save, statements);
    state.counters["statements"] = static_cast<double>(statements.size());
    // One box a save: its success message.
    state.counters["other_boxes"] = world.boxes.count - boxesBefore - static_cast<int>(state.iterations()) - 2;
    bench::Results().Set(
        bench::PairedLine(bench::Kind::Save,
                          QStringLiteral("operation record save (%1 statements)").arg(statements.size()),
                          times,
                          0.030));
}
BENCHMARK(BM_SaveChart)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

// The plan as the scheduler fills it: rooms, day settings and the day's bookings, then drawn.
void FillAndDraw(operating_room::DayPlan& plan, QImage& image)
{
    db::Connection& conn = foundation::Db();
    plan.ClearRooms();
    const db::Recordset rooms = conn.callProc(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
    for (const QVariantList& row : rooms.Rows())
        plan.AddRoom(row.value(0).toString());
    const db::Recordset day =
        conn.open(QStringLiteral("Select StartTime,DayLength,ScheduleIncrement from SCHEDULE..tbORApplication"));
    if (!day.IsEmpty())
        plan.SetDaySettings(QTime::fromString(day.Text(0), QStringLiteral("HH:mm:ss")), day.Value(1).toInt(), day.Value(2).toInt());
    plan.ClearBookings();
    db::Recordset rs = conn.callProc(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), {QDate::currentDate()});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        operating_room::Booking b;
        b.date = QDate::currentDate();
        b.room = rs.Text(QStringLiteral("RoomName"));
        b.start = rs.DateTime(QStringLiteral("StartTime"));
        b.length = rs.Integer(QStringLiteral("Length"));
        b.text = rs.Text(QStringLiteral("Description"));
        b.category = rs.Text(QStringLiteral("CategoryName"));
        plan.AddBooking(b);
    }
    plan.resize(plan.sizeHint());
    if (image.size() != plan.size())
        image = QImage(plan.size(), QImage::Format_ARGB32_Premultiplied);
    plan.render(&image);
}

void BM_DrawDayPlan(benchmark::State& state)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    operating_room::DayPlan plan;
    QImage image;
    const std::vector<bench::Statement> statements = bench::CaptureStatements([&] { FillAndDraw(plan, image); });
    const bench::Paired times = bench::RunPaired(state, [&] { FillAndDraw(plan, image); }, [&] { raw.Run(statements); });
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["bookings"] = static_cast<double>(plan.Bookings().size());
    state.counters["rooms"] = static_cast<double>(plan.Rooms().size());
    bench::CheckSize(QStringLiteral("day plan, rooms"), static_cast<long long>(plan.Rooms().size()), kRooms);
    bench::CheckSize(QStringLiteral("day plan, bookings"), static_cast<long long>(plan.Bookings().size()), kBookings);
    bench::CheckRepeats(
        QStringLiteral("day plan"), [&] { FillAndDraw(plan, image); }, statements);
    bench::Results().Set(bench::PairedLine(bench::Kind::DataLoad,
                                           QStringLiteral("day plan of %1 rooms and %2 bookings, filled and drawn")
                                               .arg(plan.Rooms().size())
                                               .arg(plan.Bookings().size()),
                                           times,
                                           0.100));
}
BENCHMARK(BM_DrawDayPlan)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
