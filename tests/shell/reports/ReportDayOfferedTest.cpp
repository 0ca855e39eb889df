// The day each dialog of the Reports menu offers in the night: a report counted from the morning
// (its reads bound to a whole morning hour of the day it prints) is offered the report day in
// progress, one counted by the calendar the server's date. The dialogs are found by running every
// entry of the menu, at every site that has a row of its own, and keeping those that show one day;
// what a report counts by is read from the statements its run sends.
#include "../DemoShift.h"
#include "PrintedPage.h"
#include "db/StatementObserver.h"
#include "shell/ReportCommands.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/PrintRules.h"

#include <QDateTimeEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>

#include <set>

using namespace shelltest;

namespace report_day_offered {

// Every entry under a menu, its submenus walked.
void EntriesOf(const QMenu& menu, QStringList& entries)
{
    for (QAction* action : menu.actions()) {
        if (action->menu())
            EntriesOf(*action->menu(), entries);
        else if (!action->objectName().isEmpty() && !action->isSeparator())
            entries << action->objectName();
    }
}

// What one run of an entry showed: the day its dialog offered, and the moments on that day its
// reads were bound to.
struct EntryRun
{
    QString entry;
    QString site;
    QDate offered;
    QStringList bound; // the bound values on the offered day, as SQLite received them
    bool fromAMorningHour = false;
    QStringList printedVisits;
};

class ReportDayOffered : public DemoShift
{
protected:
    void TearDown() override
    {
        db::SetStatementObserver({});
        shell::SetShowReportHook({});
        DemoShift::TearDown();
    }

    // The entry run at the site: its dialog, when it offers one day, answered as offered (the
    // first shift where it asks for one); nothing when it shows no such dialog.
    std::optional<EntryRun> RunEntry(shell::mdiERMenu& window, const QString& entry, const QString& site)
    {
        EntryRun run;
        run.entry = entry;
        run.site = site;
        bool asked = false;
        ui::SetModalHook([&](QDialog* d) {
            auto* day = d->findChild<QDateTimeEdit*>(QStringLiteral("dtpDate"));
            if (!day || !day->displayFormat().contains(QStringLiteral("dd")) ||
                d->findChild<QDateTimeEdit*>(QStringLiteral("dtpTo")))
                return int(QDialog::Rejected);
            asked = true;
            run.offered = day->date();
            if (auto* shift = d->findChild<QRadioButton*>(QStringLiteral("Option1_0")))
                shift->setChecked(true);
            for (const char* view : {"cmdOption_0", "Command1_0"})
                if (auto* button = d->findChild<QPushButton*>(QString::fromLatin1(view))) {
                    button->click();
                    break;
                }
            return d->result();
        });
        QList<shell::ShownReport> shown;
        shell::SetShowReportHook([&shown](const shell::ShownReport& s) { shown << s; });
        static const QRegularExpression moment(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?: (\\d{2}:\\d{2}:\\d{2}))?"));
        QList<std::pair<QString, QString>> reads; // (day, time) of every value a read was bound to
        db::SetStatementObserver([&reads](const QString& sql, const QVariantList& values) {
            if (!sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
                return;
            for (const QVariant& v : values)
                if (const QRegularExpressionMatch m = moment.match(v.toString()); m.hasMatch())
                    reads.push_back({m.captured(1), m.captured(2)});
        });
        foundation::G().HospitalClientCode = site;
        window.RunCommand(entry);
        db::SetStatementObserver({});
        shell::SetShowReportHook({});
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        foundation::G().HospitalClientCode = demoSite;
        if (!asked)
            return std::nullopt;
        for (const auto& [day, time] : reads) {
            if (day != run.offered.toString(Qt::ISODate))
                continue;
            run.bound << (day + u' ' + time).trimmed();
            // A day counted from the morning starts at a whole hour of it (six, or seven for the
            // census by shift); one of the calendar at midnight.
            const QTime at = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
            run.fromAMorningHour = run.fromAMorningHour || (at.isValid() && at.minute() == 0 && at.second() == 0 &&
                                                            at.hour() >= 1 && at.hour() < 12);
        }
        EXPECT_EQ(shown.size(), 1) << entry.toStdString() << " at " << site.toStdString() << ": "
                                   << box.Texts().join(u'|').toStdString();
        box.Clear();
        if (!shown.isEmpty())
            run.printedVisits = printed::KeysOf(*shown.last().document, QStringLiteral("Visit No."));
        return run;
    }

    QString demoSite;
};

TEST_F(ReportDayOffered, EveryDayDialogOffersTheDayItsReportCountsAndTheNightsCensusPrintsTheNight)
{
    // A quarter past three in the night; two of the demo's ER visits came in after midnight.
    const QDate today = QDate::currentDate();
    const QDateTime now(today, QTime(3, 15));
    db::SetFixedClock(now);
    const db::Recordset night = db.Own().open(QStringLiteral(
        "SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
        "WHERE o.VisitType = 'E' AND (o.RecordStatus IS NULL OR o.RecordStatus <> 'R') ORDER BY o.IDNum LIMIT 2"));
    ASSERT_EQ(night.RecordCount(), 2);
    const QTime arrivals[] = {QTime(1, 10), QTime(2, 40)};
    for (int i = 0; i < 2; ++i)
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ?, DcrDate = NULL WHERE IDNum = ?"),
                {QDateTime(today, arrivals[i]), night.Rows().at(i).at(0)});

    shell::mdiERMenu window;
    Start(window);
    demoSite = foundation::G().HospitalClientCode;
    ASSERT_NE(window.ReportsMenu(), nullptr);
    QStringList entries;
    EntriesOf(*window.ReportsMenu(), entries);
    ASSERT_GT(entries.size(), 100);

    std::vector<EntryRun> runs;
    for (const QString& entry : entries) {
        // The demo's site, and each site that has a row of the entry's own.
        std::set<QString> sites{demoSite};
        for (const shell::ReportRow& row : shell::AllReportRows())
            if (entry == QLatin1String(row.entry) && row.site && row.site[0] != '!')
                sites.insert(QString::fromLatin1(row.site));
        for (const QString& site : sites)
            if (std::optional<EntryRun> run = RunEntry(window, entry, site))
                runs.push_back(*run);
    }

    const QDate reportDay = text::ReportDayOf(now);
    ASSERT_EQ(reportDay, today.addDays(-1));
    std::map<QString, QDate> offeredBy;
    int fromTheMorning = 0;
    for (const EntryRun& run : runs) {
        SCOPED_TRACE(run.entry.toStdString() + " at " + run.site.toStdString() + ", reads bound to " +
                     run.bound.join(QStringLiteral(", ")).toStdString());
        offeredBy[run.entry] = run.offered;
        fromTheMorning += run.fromAMorningHour ? 1 : 0;
        EXPECT_EQ(run.offered.toString(Qt::ISODate), (run.fromAMorningHour ? reportDay : today).toString(Qt::ISODate))
            << (run.fromAMorningHour ? "counted from the morning" : "counted by the calendar");
    }
    // The shift reports, the 24-hour census and the census by shift are among them.
    EXPECT_GE(fromTheMorning, 5);
    ASSERT_TRUE(offeredBy.count(QStringLiteral("mnu24HourCensus")));
    ASSERT_TRUE(offeredBy.count(QStringLiteral("mnuCensusByShift")));
    EXPECT_EQ(offeredBy.at(QStringLiteral("mnuCensusByShift")).toString(Qt::ISODate),
              offeredBy.at(QStringLiteral("mnu24HourCensus")).toString(Qt::ISODate));

    // The 24-hour census and the QARV census, printed as offered, hold the night's visits: every
    // ER visit stored from six the morning before to six this morning.
    const db::Recordset stored = db.Own().open(
        QStringLiteral("SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = "
                       "o.IDNum WHERE o.AdmDate >= ? AND o.AdmDate < ? AND (o.RecordStatus IS NULL OR "
                       "o.RecordStatus <> 'R') ORDER BY o.IDNum"),
        {QDateTime(reportDay, QTime(6, 0)), QDateTime(today, QTime(6, 0))});
    QStringList expected;
    for (const QVariantList& row : stored.Rows())
        expected << row.at(0).toString().trimmed();
    for (const QVariantList& row : night.Rows())
        ASSERT_TRUE(expected.contains(row.at(0).toString().trimmed()));
    int censuses = 0;
    for (const EntryRun& run : runs) {
        if (run.entry != u"mnu24HourCensus" && run.entry != u"mnuCensusQARV")
            continue;
        QStringList printedVisits = run.printedVisits;
        printedVisits.sort();
        EXPECT_EQ(printedVisits, expected) << run.entry.toStdString() << " at " << run.site.toStdString();
        ++censuses;
    }
    EXPECT_EQ(censuses, 2);
}

} // namespace report_day_offered
