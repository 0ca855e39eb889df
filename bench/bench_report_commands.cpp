// Every report command of the main window's table, run as a click runs it (dialog answered,
// values built, report opened, its rows fetched and laid out) for last month on the generated
// hospital: each command's time, the slowest, and any read of a large table that uses no index.

#include "BenchSupport.h"
#include "LargeHospital.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "reports/ReportDocument.h"
#include "shell/ReportCommands.h"
#include "shell/WindowContracts.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

using bench::Clock;
using bench::Seconds;

constexpr double kGoalSeconds = 1.0;

// The patient list's current row, for the forms of the pop-up menu.
class ListOfOne : public QWidget, public shell::IPatientList
{
public:
    explicit ListOfOne(QWidget* parent, shell::PatientListEntry row)
        : QWidget(parent)
        , m_row(std::move(row))
    {
        setObjectName(QStringLiteral("frmSearch"));
    }
    std::optional<shell::PatientListEntry> Entry(shell::PatientListRow) const override { return m_row; }
    bool ShowsInPatients() const override { return false; }

private:
    shell::PatientListEntry m_row;
};

// The statement's reads of large tables that no index serves, from SQLite's own plan.
QStringList UnindexedReads(sqlite3* db, const QByteArray& sql)
{
    static const QStringList large{QStringLiteral("tbOutPatient"),
                                   QStringLiteral("tbPatient"),
                                   QStringLiteral("tbMaster"),
                                   QStringLiteral("tbERMaster"),
                                   QStringLiteral("tbOutPatientHistory"),
                                   QStringLiteral("tbPatientHistory"),
                                   QStringLiteral("tbStationLogs"),
                                   QStringLiteral("tbBillOPDailyOut")};
    // Alias -> table, as the statement names them.
    QHash<QString, QString> tables;
    static const QRegularExpression named(QStringLiteral(R"(\b(tb\w+)\b(?:\s+(?:AS\s+)?([A-Za-z]\w*))?)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(sql);
    for (auto it = named.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        tables.insert(m.captured(1).toLower(), m.captured(1));
        if (!m.captured(2).isEmpty())
            tables.insert(m.captured(2).toLower(), m.captured(1));
    }
    QStringList found;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray explain = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, explain.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return {QStringLiteral("(no plan: ") + QString::fromUtf8(sqlite3_errmsg(db)) + u')'};
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        if (!detail.startsWith(QStringLiteral("SCAN ")))
            continue;
        const QString name = detail.mid(5).section(u' ', 0, 0).toLower();
        const QString table = tables.value(name, name);
        for (const QString& big : large)
            if (table.compare(big, Qt::CaseInsensitive) == 0)
                found << detail;
    }
    sqlite3_finalize(stmt);
    return found;
}

struct Outcome
{
    QString entry;
    QString file;
    double seconds = 0;
    int rows = 0;
    int pages = 0;
    QStringList unindexed;
    bool shown = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::LargeHospital hospital{bench::SizeFromEnvironment()};
    foundation::SetProgramFolder(hospital.ProgramFolder());
    foundation::SetSharedConnection(&hospital.Conn());
    foundation::LoadHospitalSettings();
    foundation::Parameters().LoadParameters();
    foundation::SetLoggedInEmployee(QString::fromLatin1(bench::kLogInUser), QStringLiteral("BENCH, NURSE"));
    QDir(hospital.ProgramFolder()).mkpath(QStringLiteral("Reports"));
    for (const QString& name : QDir(QStringLiteral(ER_SOURCE_DIR "/Reports")).entryList(QDir::Files)) {
        const QString target = QDir(hospital.ProgramFolder()).filePath(QStringLiteral("Reports/") + name);
        QFile::remove(target);
        QFile::copy(QStringLiteral(ER_SOURCE_DIR "/Reports/") + name, target);
    }
    bench::CountingMsgBox boxes;
    ui::SetMsgBoxHandler(&boxes);

    // Last month, whole; day reports take its fifteenth.
    const QDate today = db::EmbeddedNow().date();
    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate to = from.addMonths(1).addDays(-1);
    const QDate day = from.addDays(14);
    ui::SetModalHook([&](QDialog* d) {
        for (const char* name : {"dtpMonth", "dtpYear", "dtpFrom"})
            if (auto* e = d->findChild<QDateEdit*>(QString::fromLatin1(name)))
                e->setDate(from);
        if (auto* e = d->findChild<QDateEdit*>(QStringLiteral("dtpTo")))
            e->setDate(to);
        if (auto* e = d->findChild<QDateEdit*>(QStringLiteral("dtpDate")))
            e->setDate(day);
        if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("cmdOption_0")))
            ok->click();
        return d->result();
    });

    // The patient of the forms: an ER visit of that month.
    const db::Recordset visit =
        hospital.Conn().open(QStringLiteral("SELECT o.IDNum, o.HospNum FROM PATIENT_DATA..tbOutPatient o "
                                            "INNER JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                            "WHERE o.AdmDate >= ? AND o.AdmDate < ? ORDER BY o.AdmDate LIMIT 1"),
                             {day, day.addDays(1)});
    const QString idNum = visit.Text(QStringLiteral("IDNum"));
    const QString hospNum = visit.Text(QStringLiteral("HospNum"));
    foundation::Patient().Choose(hospNum, idNum);
    ui::RegisterWindow(QStringLiteral("frmSearch"), [&](QWidget* parent) -> QWidget* {
        return new ListOfOne(parent, shell::PatientListEntry{hospNum, idNum, QString(), QString()});
    });
    shell::mdiERMenu window;
    window.ShowPatientList();

    Outcome* current = nullptr;
    shell::SetShowReportHook([&current](const shell::ShownReport& s) {
        if (!current)
            return;
        current->shown = true;
        current->rows = static_cast<int>(s.document->Data().main.rows.size());
        current->pages = s.document->PageCount();
    });

    bench::RawSqlite raw(hospital.DataFolder(), db::AttachedDatabases());
    std::vector<Outcome> outcomes;
    for (const QString& entry : shell::ReportEntries()) {
        // Every variant of the entry: the site that picks it, and the one for everywhere else.
        for (const shell::ReportRow& row : shell::AllReportRows()) {
            if (entry != QLatin1String(row.entry))
                continue;
            Outcome o;
            o.entry = entry + (row.site ? QStringLiteral(" (") + QString::fromLatin1(row.site) + u')' : QString());
            o.file = QString::fromLatin1(row.file);
            current = &o;
            const int boxesBefore = boxes.count;
            std::vector<bench::Statement> statements;
            // Untimed once (caches as a second click finds them), then timed.
            shell::RunReportRow(row);
            statements = bench::CaptureStatements([&] { shell::RunReportRow(row); });
            const auto start = Clock::now();
            shell::RunReportRow(row);
            o.seconds = Seconds(start, Clock::now());
            shell::ClearReportApplication();
            for (const bench::Statement& st : statements)
                o.unindexed << UnindexedReads(raw.Handle(), st.sql);
            o.unindexed.removeDuplicates();
            if (boxes.count != boxesBefore)
                o.unindexed << QStringLiteral("box: ") + boxes.last;
            current = nullptr;
            outcomes.push_back(o);
        }
    }

    std::printf("\nReport commands for %s to %s (day reports %s), %d patients\n",
                qPrintable(from.toString(QStringLiteral("MM/dd/yyyy"))),
                qPrintable(to.toString(QStringLiteral("MM/dd/yyyy"))),
                qPrintable(day.toString(QStringLiteral("MM/dd/yyyy"))),
                hospital.Size().patients);
    std::printf(
        "%-34s %-40s %10s %7s %6s  %s\n", "command", "report", "time", "rows", "pages", "large tables read unindexed");
    const Outcome* slowest = nullptr;
    bool allMet = true;
    for (const Outcome& o : outcomes) {
        std::printf("%-34s %-40s %10s %7d %6d  %s\n",
                    qPrintable(o.entry),
                    qPrintable(o.file),
                    qPrintable(bench::Millis(o.seconds)),
                    o.rows,
                    o.pages,
                    o.unindexed.isEmpty() ? "-" : qPrintable(o.unindexed.join(QStringLiteral("; "))));
        if (!slowest || o.seconds > slowest->seconds)
            slowest = &o;
        allMet = allMet && o.shown && o.seconds < kGoalSeconds && o.unindexed.isEmpty();
    }
    if (slowest)
        std::printf("\nslowest: %s, %s (goal under 1 s each)\n",
                    qPrintable(slowest->entry),
                    qPrintable(bench::Millis(slowest->seconds)));
    std::printf("%s\n", allMet ? "every command met its goal" : "SOME COMMANDS MISSED THEIR GOAL");
    ui::SetModalHook({});
    shell::SetShowReportHook({});
    return allMet ? 0 : 1;
}
