/*
 * Loads the demo database at several times of day and checks that its stored dates make sense. One
 * pass reads all tables of all databases and keeps each value that can be read as a date, with its
 * column and the row's visit number. The first test compares these with the clock after the load,
 * the second with the admission and discharge of the visit they belong to. Columns that hold plans
 * are exempt from both, and some columns are exempt from the second alone. Offending values are
 * gathered into one text, so a failure shows them all at once.
 */
#include "db/Connection.h"
#include "db/Dialect.h"
#include "support/TestDb.h"
#include "support/Unrecorded.h"

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <optional>

namespace {

// Columns that hold a plan, not an event: they may lie ahead.
const QStringList kPlans{
    QStringLiteral("SCHEDULE.tbORSchedule.StartTime"),
    QStringLiteral("SCHEDULE.tbORScheduleRequest.ScheduleStart"),
    QStringLiteral("SCHEDULE.tbORScheduleRequest.ScheduleEnd"),
    QStringLiteral("HEMODIALYSIS.tbHemo_Communication.TreatmentDate"),
    QStringLiteral("STATION.tbNurseDischargeInstructions.CheckUpInOn"),
    QStringLiteral("STATION.tbNurseHomeCarePlan.DocDate"),
    QStringLiteral("BUILD_FILE.tbCoDoctor.PRCExpireDate"),
    QStringLiteral("STATION.tbSchemaScripts.AppliedOn"), // the database's own record, not the demo's
};

// Reads a time from a date value or from text in ISO or month-first form, and gives nothing for
// other values. A date alone becomes midnight, which the visit test later takes as the whole day.
// The patterns are tied only to the start, so text that begins with a date counts as one.
std::optional<QDateTime> TimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(?:[ T](\d{2}:\d{2}(?::\d{2})?))?)"));
    static const QRegularExpression us(
        QStringLiteral(R"(^(\d{2}/\d{2}/\d{4})(?:\s+(\d{1,2}:\d{2}(?::\d{2})?\s*[AP]M))?)"));
    const QString s = v.toString().trimmed();
    if (const auto m = iso.match(s); m.hasMatch()) {
        const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
        const QTime t = m.captured(2).isEmpty() ? QTime(0, 0) : QTime::fromString(m.captured(2), Qt::ISODate);
        // A value may fit the pattern and still be no date, such as month 13; it then falls
        // through and is left out.
        if (d.isValid() && t.isValid())
            return QDateTime(d, t);
    }
    if (const auto m = us.match(s); m.hasMatch()) {
        const QDate d = QDate::fromString(m.captured(1), QStringLiteral("MM/dd/yyyy"));
        QTime t(0, 0);
        if (!m.captured(2).isEmpty()) {
            // Seconds are tried first: "1:05 PM" fails here and is read as 13:05 by the shorter
            // format below.
            t = QTime::fromString(m.captured(2), QStringLiteral("h:mm:ss AP"));
            if (!t.isValid())
                t = QTime::fromString(m.captured(2), QStringLiteral("h:mm AP"));
        }
        if (d.isValid() && t.isValid())
            return QDateTime(d, t);
    }
    return std::nullopt;
}

struct Stored
{
    QString where; // database.table.column
    QString visit; // the row's IDNum, when it has one
    QDateTime when;
};

// Every date and time stored in any table of the database.
QList<Stored> EveryTime(db::Connection& conn)
{
    const Unrecorded unrecorded; // every table the embedded database holds, its own among them
    QList<Stored> all;
    // STATION is the main database of the connection and not an attached one, so it is added by
    // hand. SQLite knows it as "main" in the table query below.
    const QStringList databases = QStringList{QStringLiteral("STATION")} + db::AttachedDatabases();
    for (const QString& database : databases) {
        const auto tables = conn.open(QStringLiteral("SELECT name FROM ") +
                                      (database == u"STATION" ? QStringLiteral("main") : database) +
                                      QStringLiteral(".sqlite_master WHERE type = 'table'"));
        for (const QVariantList& t : tables.Rows()) {
            const QString table = t.at(0).toString();
            const auto rs = conn.open(QStringLiteral("SELECT * FROM ") + database + QStringLiteral("..") + table);
            // Stays -1 for a table without an IDNum column; its rows are then stored with an empty
            // visit.
            int visitField = -1;
            for (int f = 0; f < rs.FieldCount(); ++f) {
                if (rs.FieldName(f).compare(QStringLiteral("IDNum"), Qt::CaseInsensitive) == 0)
                    visitField = f;
            }
            for (const QVariantList& row : rs.Rows()) {
                for (int f = 0; f < rs.FieldCount(); ++f) {
                    if (const auto when = TimeOf(row.at(f)))
                        all.append({database + u'.' + table + u'.' + rs.FieldName(f),
                                    visitField >= 0 ? row.at(visitField).toString() : QString(),
                                    *when});
                }
            }
        }
    }
    return all;
}

// The demo is loaded at `now`: through the day, at midnight's edges and with the real clock.
class DemoTimes : public ::testing::TestWithParam<QTime>
{
protected:
    // An invalid hour leaves the real clock in place. Any other hour is set on the day three days
    // back, so even 23:55 lies in the past.
    static QDateTime LoadAt(const QTime& hour)
    {
        if (hour.isValid())
            db::SetFixedClock(QDateTime(QDate::currentDate().addDays(-3), hour));
        return db::EmbeddedNow();
    }

    // Members are initialised in the order they are declared: the clock is set first, the demo is
    // loaded by it next, and the time is read last. Moving this below the database would load the
    // demo before the hour is set.
    QDateTime loadAt = LoadAt(GetParam());
    TestDb db{TestDb::Content::Demo};
    QDateTime now = db::EmbeddedNow(); // the real clock has moved on during the load
};

TEST_P(DemoTimes, NothingStoredLiesAheadOfTheLoad)
{
    QStringList ahead;
    for (const Stored& s : EveryTime(db.Conn())) {
        // The column must be spelled exactly as in kPlans, because this lookup minds the case.
        if (s.when > now && !kPlans.contains(s.where))
            ahead << s.where + QStringLiteral(" ") + s.visit + QStringLiteral(" ") + s.when.toString(Qt::ISODate);
    }
    ahead.removeDuplicates();
    EXPECT_EQ(ahead.join(u'\n').toStdString(), "");
}

// What a visit's own staff record lies within the visit; these are recorded by others, or later.
bool OutsideTheVisitsEvents(const QString& where)
{
    static const QStringList columns{
        QStringLiteral("ResultDate"),
        QStringLiteral("VerifiedDate"),
        QStringLiteral("BillingDate"),
        QStringLiteral("PaidDate"),
        QStringLiteral("ClearDate"),
        QStringLiteral("TimeArrived"),
    };
    // The laboratory's trend slip of the ER patients holds their results of the two days before.
    if (where.startsWith(QStringLiteral("LABORATORY.tbLabResults.")))
        return true;
    // The leading dot makes the whole column name match, so a longer name that merely ends in
    // "PaidDate" is not let off. Case is ignored here.
    for (const QString& c : columns) {
        if (where.endsWith(u'.' + c, Qt::CaseInsensitive))
            return true;
    }
    return kPlans.contains(where);
}

TEST_P(DemoTimes, AVisitsEventsLieWithinIt)
{
    QMap<QString, std::pair<QDateTime, QDateTime>> visits;
    // Both tables fill one map from visit number to admission and discharge; a missing date is
    // kept as an invalid one.
    for (const char* table : {"PATIENT_DATA..tbOutPatient", "PATIENT_DATA..tbPatient"}) {
        const auto rs =
            db.Own().open(QStringLiteral("SELECT IDNum, AdmDate, DcrDate FROM ") + QString::fromLatin1(table));
        for (const QVariantList& row : rs.Rows())
            visits[row.at(0).toString()] = {TimeOf(row.at(1)).value_or(QDateTime()),
                                            TimeOf(row.at(2)).value_or(QDateTime())};
    }
    QStringList outside;
    for (const Stored& s : EveryTime(db.Conn())) {
        // Rows without a visit number, or with one found in neither table, have no span to be
        // measured against.
        if (!visits.contains(s.visit) || OutsideTheVisitsEvents(s.where))
            continue;
        const auto& [adm, dcr] = visits.value(s.visit);
        // A date without a time stands for its whole day.
        const bool day = s.when.time() == QTime(0, 0);
        // For a visit admitted at 10:30, a bare date of the same day reads as 00:00 and would seem
        // too early as a moment, so only the dates are compared.
        const bool before = day ? s.when.date() < adm.date() : s.when < adm;
        // A visit without a discharge has no upper limit here; the test above still catches times
        // ahead of the load.
        const bool after = dcr.isValid() && (day ? s.when.date() > dcr.date() : s.when > dcr);
        if (before || after)
            outside << s.where + QStringLiteral(" ") + s.visit + QStringLiteral(" ") + s.when.toString(Qt::ISODate) +
                           QStringLiteral(" (") + adm.toString(Qt::ISODate) + QStringLiteral(" - ") +
                           dcr.toString(Qt::ISODate) + u')';
    }
    outside.removeDuplicates();
    EXPECT_EQ(outside.join(u'\n').toStdString(), "");
}

// The invalid QTime stands for the real clock. At 00:05 even an event ten minutes back falls on
// the day before, and at 23:55 one ten minutes ahead falls on the next.
INSTANTIATE_TEST_SUITE_P(
    AtAnyHour,
    DemoTimes,
    ::testing::Values(QTime(), QTime(0, 5), QTime(4, 39), QTime(9, 30), QTime(16, 0), QTime(23, 55)),
    [](const auto& testInfo) {
        // Builds names such as "At0005", without a colon, since test names may hold only letters,
        // digits and underscores.
        return testInfo.param.isValid() ? "At" + testInfo.param.toString("HHmm").toStdString() : std::string("Now");
    });

} // namespace
