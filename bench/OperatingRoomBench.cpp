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
#include <QPainter>

#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kIterations = 30;
// An upper limit: the history gets one operation for each discharged out-patient visit found, so a
// hospital with fewer of them gets a shorter history.
constexpr int kHistory = 20000; // operations of earlier visits
constexpr int kRooms = 6;
// Dealt out to the rooms in turn, so 300 / 6 gives 50 bookings a room. BM_DrawDayPlan checks both
// counts against what the plan loaded.
constexpr int kBookings = 300;

// The state the benchmarks share, built once by TheWorld. The constructor connects the search
// components to the hospital's database, then fills the tables. Members are destroyed in reverse
// order, so both components go before the hospital whose connection they were given.
struct World
{
    World()
    {
        bench::UseHospital(hospital);
        ui::SetMsgBoxHandler(&boxes);
        // The sign-in accepts the charge nurse; any other window is closed.
        ui::SetModalHook([](QDialog* dialog) {
            // N1001 is also the employee signed in further down and the one whose rights
            // OperatingRoomTables writes. Change the three together.
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                foundation::G().ValidatedUserID = QStringLiteral("N1001");
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        patientSearch = suite::CreatePatientSearchComponent();
        // The factory's result is held as a SiblingComponent, so the cast is what reaches
        // InitConnection. The unique_ptr member stays the owner and SetPatientSearch gets the bare
        // pointer, so the member has to outlive every use of the search.
        auto* s = dynamic_cast<components::clsPatientSearch*>(patientSearch.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        codeSearch = suite::CreateCodeSearchComponent();
        auto* c = dynamic_cast<components::CodeSearchComponent*>(codeSearch.get());
        c->SetConnection(hospital.Conn());
        components::SetCodeSearch(c);
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        // Leaves idNum, hospNum and operatingNum set, which OpenChart needs to find the stored
        // operation.
        OperatingRoomTables();
    }

    // Doctors, procedures, rooms, the operation history, one stored operation of an ER patient on
    // the census and the day's 300 bookings (once per hospital, except the bookings' day).
    void OperatingRoomTables()
    {
        db::Connection& conn = hospital.Conn();
        // The order by IDNum makes a later run on the same hospital pick the same patient. The
        // operation is stored on the first run only, and operatingNum is looked up below by this
        // IDNum.
        const db::Recordset open =
            conn.open(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                     "WHERE DcrDate IS NULL AND VisitType = 'E' ORDER BY IDNum"));
        if (open.Eof())
            throw std::runtime_error("no ER patient on the census");
        idNum = open.Text(QStringLiteral("IDNum"));
        hospNum = open.Text(QStringLiteral("HospNum"));
        // One transaction spans everything up to Commit, so BOR1 is never stored without the rows
        // that belong with it, which the check below relies on. It also spares SQLite a commit for
        // each of the thousands of inserts.
        db::TransactionGuard tx(conn);
        // This runs on each start, so the old row is deleted first and N1001 ends with one row of
        // rights instead of one more per run.
        conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N1001'"));
        conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                                    "('N1001', '|25|36|37')"));
        // Doctor BOR1 is the marker for this whole block. A row added to the block later will not
        // reach a hospital that already has BOR1; such a hospital has to be built anew.
        if (conn.open(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = 'BOR1'")).IsEmpty()) {
            conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                                        "('BOR1', 'SURGEON', 'BENCH'), ('BOR2', 'ANESTHESIOLOGIST', 'BENCH')"));
            // A circulating and a scrub nurse of the operating room's department, which the save checks
            // every nurse box against.
            conn.execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, "
                                        "originaldepartment) VALUES ('BORC1', 'CIRCULATING', 'BENCH', '29'), "
                                        "('BORS1', 'SCRUB', 'BENCH', '29')"));
            conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                                        "OtherRevenue, SectionID) VALUES ('OR', 'BOR01', 'BENCH PROCEDURE', 'PRC')"));
            conn.execute(QStringLiteral("INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit) VALUES "
                                        "('B1001', 'BENCH RVS', 12)"));
            // Gives B0 to B5, named BENCH OR 1 to BENCH OR 6. The bookings are tied to the ids,
            // the history and the stored operation to the first name, and the closing of the other
            // rooms to the leading B.
            for (int r = 0; r < kRooms; ++r)
                conn.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, STATUS, SORTORDER) "
                                            "VALUES (?, ?, 'Y', ?)"),
                             {QStringLiteral("B%1").arg(r), QStringLiteral("BENCH OR %1").arg(r + 1), r});
            // A day from 07:00, 12 hours long in steps of 30 minutes, makes 12 * 60 / 30 = 24 rows
            // in the plan.
            conn.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORApplication (StartTime, DayLength, "
                                        "ScheduleIncrement) VALUES ('07:00:00', 12, 30)"));
            // Only discharged visits are taken, so the history does not touch the open visit whose
            // operation the benchmarks load.
            const db::Recordset visits = conn.open(
                QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient WHERE DcrDate IS NOT NULL "
                               "ORDER BY IDNum LIMIT ?"),
                {kHistory});
            int n = 0;
            for (const QVariantList& row : visits.Rows()) {
                // The dates go round in 1500 days, beginning with yesterday: n = 0 and n = 1500
                // fall on yesterday, n = 1499 on the day 1500 days ago. With 20000 operations a
                // day holds 13 or 14, and today holds none.
                conn.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (IDNUM, HospNum, USERID, REFNUM, "
                                            "PHICCODE, TransDate, OperationDate, SurgeonID1, AnestheID, ProcedureID, "
                                            "ORNumber, Category) VALUES (?, ?, 'N1001', ?, 'B1001', ?, ?, 'BOR1', "
                                            "'BOR2', 'BOR01', 'BENCH OR 1', '2')"),
                             {row.value(0),
                              row.value(1),
                              QStringLiteral("H%1").arg(n),
                              QDateTime::currentDateTime().addDays(-1 - n % 1500),
                              QDate::currentDate().addDays(-1 - n % 1500)});
                ++n;
            }
            // The record goes through the program's own SaveOperation instead of a plain INSERT,
            // so the window later opens what the program itself stores. Its doctor, nurse,
            // procedure, room and PHIC codes are those of the rows inserted above.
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
            e.circulatingNurses[0] = QStringLiteral("BORC1");
            e.scrubNurses[0] = QStringLiteral("BORS1");
            e.orRoom = QStringLiteral("BENCH OR 1");
            e.phicCode = QStringLiteral("B1001");
            const QDate day = QDate::currentDate().addDays(-1);
            // Six moments in rising order, all on yesterday's date, from 9:00 to 10:05.
            e.chain = {{day, QTime(9, 0)},
                       {day, QTime(9, 10)},
                       {day, QTime(9, 20)},
                       {day, QTime(9, 50)},
                       {day, QTime(9, 55)},
                       {day, QTime(10, 5)}};
            e.notes[0] = QString(500, u'x');
            operating_room::SaveOperation(conn, e, 0);
        }
        // Read back by query because SaveOperation runs only when the block above does; on later
        // runs the number must come from the table. MAX settles on one row if the visit has
        // several operations.
        operatingNum =
            conn.open(QStringLiteral("SELECT MAX(OperatingNum) FROM STATION..tbORMasterFile WHERE IDNUM = ?"), {idNum})
                .Text(0);
        // Today's bookings, in the bench's rooms only: the hospital's own rooms are closed and
        // their bookings gone, so that the plan is the six rooms and 300 bookings it is said to be.
        conn.execute(QStringLiteral("UPDATE SCHEDULE..tbORRoom SET STATUS = 'N' WHERE RoomID NOT LIKE 'B%'"));
        // Bookings are written anew on each run because the plan is loaded for the current date,
        // and yesterday's bookings would not show. Clearing the table also keeps a second run on
        // the same day from doubling them.
        conn.execute(QStringLiteral("DELETE FROM SCHEDULE..tbORSchedule"));
        // The remainder picks the room and the quotient the place within it, each place two
        // minutes after the last. Booking 299 goes to room B5 at place 49, so it starts 98 minutes
        // after 07:00, at 08:38. As each lasts 30 minutes, the bookings of a room overlap heavily.
        for (int b = 0; b < kBookings; ++b)
            conn.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORSchedule (RoomID, StartTime, Length, Description, "
                                        "CategoryName) VALUES (?, ?, 30, ?, 'Minor')"),
                         {QStringLiteral("B%1").arg(b % kRooms),
                          QDateTime(QDate::currentDate(), QTime(7, 0)).addSecs(60 * 2 * (b / kRooms)),
                          QStringLiteral("BOOKING %1").arg(b)});
        tx.Commit();
    }

    // Declared first so that it is built before, and destroyed after, everything that works on its
    // database.
    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> patientSearch;
    std::unique_ptr<components::SiblingComponent> codeSearch;
    QString idNum;
    QString hospNum;
    QString operatingNum;
};

// The world is built on the first call, from inside a benchmark, so the QApplication of main
// already exists. Each benchmark calls this ahead of its measuring, which keeps the set-up out of
// the times.
World& TheWorld()
{
    static World world;
    return world;
}

// Opens the window on the stored operation. The patient and the operating number are handed over
// through program-wide state, so both are set before the window is built, and set again on each
// call. A failed Open throws, so a window without its record is never timed.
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

// The two callbacks split opening from closing: the first builds and opens the window, the second
// destroys it, so each opening starts from a new window.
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
    // Builds and destroys the window without Open, for comparison: what the full opening takes
    // beyond this is spent on loading the record. SecondsPerCall answers in seconds, hence the
    // factor 1000.
    state.counters["window_only_ms"] =
        1000 * bench::SecondsPerCall(10, [] { std::make_unique<operating_room::frmChart>().reset(); });
    // The box counter is shared by the benchmarks and never reset here, so only the difference
    // belongs to this one.
    state.counters["error_boxes"] = world.boxes.count - boxesBefore;
}
BENCHMARK(BM_OpenChart)->Unit(benchmark::kMillisecond)->Iterations(bench::Runs(kIterations));

// Saves one open window over and over, so the opening is not part of the time. The captured
// statements of a first save are then replayed on raw SQLite as the other half of each pair.
void BM_SaveChart(benchmark::State& state)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases(), true);
    std::unique_ptr<operating_room::frmChart> chart = OpenChart(world);
    // Clearing the last message first keeps the success text of an earlier save from passing for
    // this one. A save counts only if it returns true and also shows that text.
    const auto save = [&] {
        world.boxes.last.clear();
        if (!chart->SaveOperationRecord() || world.boxes.last != u"Details of operation saved.")
            throw std::runtime_error("the save did not go through: " + world.boxes.last.toStdString());
    };
    // Taken after OpenChart, so boxes from the opening stay out. Besides the timed saves there is
    // one save in CaptureStatements and one in CheckRepeats, which is where the 2 subtracted below
    // comes from: 30 iterations should show 32 boxes and leave 0.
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

// The plan as the scheduler fills it (rooms, day settings and the day's bookings), then drawn.
void FillAndDraw(operating_room::DayPlan& plan, QImage& image)
{
    // The order of these loads is also the order of the captured statements, and RawFillAndDraw
    // picks them by position: 0 for rooms, 1 for day settings, 2 for bookings. The size hint is
    // asked for after loading, when rooms and day length are known.
    operating_room::LoadRooms(plan, foundation::Db());
    operating_room::LoadBookings(plan, foundation::Db(), QDate::currentDate());
    plan.resize(plan.sizeHint());
    if (image.size() != plan.size())
        image = QImage(plan.size(), QImage::Format_ARGB32_Premultiplied);
    plan.render(&image);
}

// Turns a text column into a QString using SQLite's own byte count, so no search for the
// terminator is needed. A NULL column gives a null pointer and length 0, which becomes a null
// QString.
QString Column(sqlite3_stmt* statement, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                             sqlite3_column_bytes(statement, i));
}

// The least the plan costs on screen: its three statements (rooms, day settings, bookings)
// straight on SQLite, and what they read drawn plainly into an image of the plan's size as the
// plan shows it: a line and a time for every row, a line and a name for every room, and every
// booking a framed block from its start for its length with its text wrapped in it. Answers
// the bookings drawn.
int RawFillAndDraw(bench::RawSqlite& raw, const std::vector<bench::Statement>& statements, QImage& image)
{
    // The row height has to agree with the plan's own: BM_DrawDayPlan compares the image heights,
    // here 24 * (24 + 1) = 600 for the bench's day. The widths are not compared.
    constexpr int kTimeColumn = 80;
    constexpr int kRoomColumn = 150;
    constexpr int kRowHeight = 24;
    QStringList rooms;
    // A room's place in this list decides its column. Bookings are matched by their own column 0,
    // so both statements must give the same room value there.
    raw.Run({statements.at(0)}, [&rooms](sqlite3_stmt* s) { rooms << Column(s, 0); });
    // These values stand if the settings statement yields no row. They equal the row the bench
    // inserts.
    QTime start(7, 0);
    int hours = 12;
    int increment = 30;
    raw.Run({statements.at(1)}, [&](sqlite3_stmt* s) {
        start = QTime::fromString(Column(s, 0), QStringLiteral("HH:mm:ss"));
        hours = sqlite3_column_int(s, 1);
        increment = sqlite3_column_int(s, 2);
    });
    struct Block
    {
        QRect rect;
        QString text;
    };
    // The blocks are collected first and drawn after the grid, because the image's size is not
    // known until the statements are read. Texts are copied, since SQLite's pointers hold only
    // until the next step.
    std::vector<Block> blocks;
    raw.Run({statements.at(2)}, [&](sqlite3_stmt* s) {
        // The start as stored, "yyyy-MM-dd HH:mm:ss": its hour and minute.
        const char* when = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The digits are read in place instead of parsing a QDateTime, to keep the raw side
        // minimal. For 08:38 this gives 8 * 60 + 38 = 518.
        const int minutes = ((when[11] - '0') * 10 + (when[12] - '0')) * 60 + (when[14] - '0') * 10 + (when[15] - '0');
        // Below the heading row, in proportion to the minutes since the day's start: 518 - 420 =
        // 98, and 98 * 24 / 30 = 78, so top is 102. Multiplying before the integer division
        // matters; dividing first would snap each start to a whole row.
        const int top = kRowHeight + (minutes - start.msecsSinceStartOfDay() / 60000) * kRowHeight / increment;
        // A 30-minute booking is 24 pixels high. The floor of 6 keeps those under 8 minutes
        // visible.
        const int height = std::max(sqlite3_column_int(s, 2) * kRowHeight / increment, 6);
        const int left = kTimeColumn + static_cast<int>(rooms.indexOf(Column(s, 0))) * kRoomColumn + 2;
        blocks.push_back({QRect(left, top, kRoomColumn - 4, height), Column(s, 3)});
    });
    const int rows = hours * 60 / increment;
    // The extra row holds the room names.
    const QSize size(kTimeColumn + kRoomColumn * static_cast<int>(rooms.size()), kRowHeight * (rows + 1));
    if (image.size() != size)
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // The image is kept from pass to pass, so the previous drawing has to be wiped.
    image.fill(Qt::white);
    QPainter p(&image);
    for (int r = 0; r <= rows; ++r) {
        const int y = kRowHeight * (r + 1);
        p.setPen(Qt::gray);
        p.drawLine(0, y, size.width(), y);
        p.setPen(Qt::black);
        p.drawText(QRect(2, y, kTimeColumn - 4, kRowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   start.addSecs(r * increment * 60).toString(QStringLiteral("h:mm AP")));
    }
    for (int c = 0; c < rooms.size(); ++c) {
        const int x = kTimeColumn + c * kRoomColumn;
        p.setPen(Qt::gray);
        p.drawLine(x, 0, x, size.height());
        p.setPen(Qt::black);
        p.drawText(QRect(x, 0, kRoomColumn, kRowHeight), Qt::AlignCenter, rooms.at(c));
    }
    // Drawn last, so the blocks cover the grid lines. The frames and texts use the black pen the
    // loops above leave set.
    for (const Block& b : blocks) {
        p.fillRect(b.rect, QColor(0xcf, 0xe2, 0xf3));
        // QPainter's outline reaches one pixel beyond the rectangle's width and height, so it is
        // shrunk by one to stay within the filled area.
        p.drawRect(b.rect.adjusted(0, 0, -1, -1));
        p.drawText(b.rect.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, b.text);
    }
    return static_cast<int>(blocks.size());
}

void BM_DrawDayPlan(benchmark::State& state)
{
    World& world = TheWorld();
    bench::RawSqlite raw(world.hospital.DataFolder(), db::AttachedDatabases());
    operating_room::DayPlan plan;
    QImage image;
    QImage rawImage;
    // This first run also loads the plan and creates its image, so the timed runs find both at
    // their final size. The check for 3 statements comes before the raw side, which takes them by
    // position.
    const std::vector<bench::Statement> statements = bench::CaptureStatements([&] { FillAndDraw(plan, image); });
    bench::CheckSize(QStringLiteral("day plan, statements"), static_cast<long long>(statements.size()), 3);
    int drawn = 0;
    const bench::Paired times = bench::RunPaired(
        state, [&] { FillAndDraw(plan, image); }, [&] { drawn = RawFillAndDraw(raw, statements, rawImage); });
    state.counters["statements"] = static_cast<double>(statements.size());
    state.counters["bookings"] = static_cast<double>(plan.Bookings().size());
    state.counters["rooms"] = static_cast<double>(plan.Rooms().size());
    // These checks show that both sides did the same work: the rooms and bookings set up, the same
    // number of blocks drawn, and images of equal height. Without them an empty plan would look
    // like a fast one.
    bench::CheckSize(QStringLiteral("day plan, rooms"), static_cast<long long>(plan.Rooms().size()), kRooms);
    bench::CheckSize(QStringLiteral("day plan, bookings"), static_cast<long long>(plan.Bookings().size()), kBookings);
    bench::CheckSize(QStringLiteral("day plan, bookings drawn raw"), drawn, kBookings);
    bench::CheckSize(QStringLiteral("day plan, raw image against the plan's"), rawImage.height(), image.height());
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

// The application object has to exist before any widget, and the windows are only made once RunAll
// runs the benchmarks.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
