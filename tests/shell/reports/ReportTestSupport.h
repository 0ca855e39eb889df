/*
 * Sets up what the report tests work on: report files in a program folder, fixed rows in a test
 * database, and a clean desktop of windows. A test copies the source tree's report files or writes
 * its own JSON into the Reports subfolder, then seeds patients, visits, charges and stock. The
 * charge lines carry the visit and hospital numbers that the visit rows insert, so a report
 * joining the two needs both calls. The remaining helpers look at the outcome: texts the layout
 * cut short, and windows still open.
 */
#pragma once

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "reports/ReportDocument.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

// The source tree: from ER_SOURCE_DIR when the test runner sets it, else from where this file is.
inline QString SourceDir()
{
    const QString fromEnvironment = qEnvironmentVariable("ER_SOURCE_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QDir dir = QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir(); // tests/shell/reports
    // Three levels up from tests/shell/reports is the root, so moving this header to another depth
    // means changing this path.
    dir.cd(QStringLiteral("../../.."));
    return dir.absolutePath();
}

// The hospital's report files, copied beside the test's program folder as they ship.
inline void CopyShippedReports(const QString& programFolder)
{
    const QDir source(QDir(SourceDir()).filePath(QStringLiteral("Reports")));
    // A failed ASSERT returns from this function only, which is why it returns void. The calling
    // test runs on unless it checks for a fatal failure itself.
    ASSERT_TRUE(source.exists()) << "no Reports/ in " << SourceDir().toStdString();
    QDir(programFolder).mkpath(QStringLiteral("Reports"));
    // QFile::copy does not overwrite, so a report already in the folder under the same name stays.
    // To replace a shipped report, call WriteReport after this.
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), QDir(programFolder).filePath(QStringLiteral("Reports/") + name));
}

// What the report's layout cut that a reader cannot do without: a date, a time, a column's
// caption or a form's fixed text. Each as "the text -> what was shown".
inline QStringList CutsThatMatter(const reports::ReportDocument& document)
{
    using Cut = reports::ReportDocument::Cut;
    // Unanchored, so a date or time anywhere in the text counts: "3/15/26" and "8:10" match, while
    // a bare "2026-03-15" does not.
    static const QRegularExpression dateOrTime(QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{2,4}|\\d{1,2}:\\d{2}"));
    QStringList found;
    for (const Cut& cut : document.Cuts()) {
        // A text whose name holds "{" is filled from data, so its cut counts only when the lost
        // text has a date or time in it. A caption's cut counts whatever it says.
        const bool heading = cut.kind == Cut::Caption || (cut.kind == Cut::Text && !cut.name.contains(u'{'));
        if (heading || dateOrTime.match(cut.text).hasMatch())
            found << document.Name() + QStringLiteral(": ") + cut.text + QStringLiteral(" -> ") + cut.shown;
    }
    return found;
}

// Creates the folder if needed and replaces a file of that name. The file is closed when `f` goes
// out of scope, so its content is on hand for a reader once this returns.
inline void WriteReport(const QString& programFolder, const QString& name, const QByteArray& json)
{
    QDir(programFolder).mkpath(QStringLiteral("Reports"));
    QFile f(QDir(programFolder).filePath(QStringLiteral("Reports/") + name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(json);
}

// Visible top-level windows of one kind, oldest first.
template <typename T>
QList<T*> OpenWindows()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The cast also accepts classes derived from T, and hidden windows are passed over.
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            found << t;
    }
    return found;
}

inline void CloseAllWindows()
{
    // A window that closes may take others with it (its own dialogs): each is closed only while it
    // still stands.
    QList<QPointer<QWidget>> open;
    // QPointer turns null when its widget is destroyed, which is what lets the loop below skip
    // windows already gone.
    for (QWidget* w : QApplication::topLevelWidgets())
        open << w;
    for (const QPointer<QWidget>& w : open) {
        if (w)
            w->close();
    }
    // A window set to delete itself on close only posts that deletion. Delivering it here destroys
    // the window now, without waiting for an event loop, so it does not linger into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ER visits of 15 March 2026 (and around it) for the census and summary reports.
inline void AddVisits(TestDb& db)
{
    struct Person
    {
        const char* hosp;
        const char* last;
        const char* first;
        const char* middle;
        const char* sex;
    };
    const Person people[] = {{"H001", "DELA CRUZ", "JUAN", "SANTOS", "M"},
                             {"H002", "REYES", "ANA", "LOPEZ", "F"},
                             {"H003", "MAGSAYSAY", "PEDRO", "", "M"}};
    for (const Person& p : people)
        rows::Patient(QString::fromLatin1(p.hosp), QString::fromLatin1(p.last), QString::fromLatin1(p.first))
            .Set(QStringLiteral("MiddleName"), QString::fromLatin1(p.middle))
            .Set(QStringLiteral("SEX"), QString::fromLatin1(p.sex))
            .Insert(db.Conn());
    db.Exec(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('C100', 'BAYANIHAN HMO')"));
    const auto at = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute));
    };
    struct Visit
    {
        const char* id;
        const char* hosp;
        // The patient's own hospital number, or a company's account: V002B is on C100, the company
        // inserted above.
        const char* account;
        QDateTime adm;
        // Left as an invalid date and time for a visit with no discharge.
        QDateTime dcr;
        const char* status;
        bool er;
    };
    // The times sit around the edges of the day: V005B comes at 06:30 on the 16th, and V006B is
    // admitted on the 14th but discharged on the 15th. V004B's status has a small letter and a
    // trailing blank, so a query must trim and ignore case to match "R".
    const Visit visits[] = {
        {"V001B", "H001", "H001", at(3, 15, 8, 10), at(3, 15, 11, 0), "", true},
        {"V002B", "H002", "C100", at(3, 15, 16, 20), {}, "", true},
        {"V003B", "H003", "H003", at(3, 15, 23, 40), {}, nullptr, true},
        {"V004B", "H002", "H002", at(3, 15, 9, 0), {}, "r ", true}, // revoked, as stored by hand
        {"V005B", "H001", "H001", at(3, 16, 6, 30), {}, "", true},  // third shift of the 15th
        {"V006B", "H003", "H003", at(3, 14, 10, 0), at(3, 15, 9, 30), "", true},
        {"V007B", "H003", "H003", at(3, 15, 10, 0), {}, "", false}, // out-patient, not ER
    };
    // Counts ER visits alone, so the numbers run from E-0001 for V001B to E-0006 for V006B.
    int n = 0;
    for (const Visit& v : visits) {
        rows::Visit(QString::fromLatin1(v.id), QString::fromLatin1(v.hosp))
            .Set(QStringLiteral("AccountNum"), QString::fromLatin1(v.account))
            .Set(QStringLiteral("AdmDate"), v.adm)
            .Set(QStringLiteral("DcrDate"), v.dcr)
            .Set(QStringLiteral("RecordStatus"), v.status ? QVariant(QString::fromLatin1(v.status)) : QVariant())
            .Insert(db.Conn());
        // V007B gets no tbERMaster row, so a report that joins that table leaves it out.
        if (v.er)
            db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(v.id),
                     QString::fromLatin1(v.hosp),
                     QStringLiteral("E-%1").arg(++n, 4, 10, QChar(u'0'))});
    }
}

// ER charge lines: doctors' fees, heart-station exams and others.
inline void AddCharges(TestDb& db)
{
    struct Line
    {
        const char* visit;
        const char* hosp;
        const char* revenue;
        const char* item;
        const char* description;
        double amount;
        const char* when;
        const char* station;
    };
    // For station ER on 15 March the lines add up to 4,250: SANTOS 800 (500 + 300), AQUINO 0 (700
    // - 700), CBC 250, and heart station 3,200 (350 + 350 + 2,500). Changing a line here changes
    // these sums.
    const Line lines[] = {
        {"V001B", "H001", "MD", "D0101", "SANTOS, MARIO", 500, "2026-03-15 09:00:00", "ER"},
        {"V002B", "H002", "SN", "D0101", "SANTOS, MARIO", 300, "2026-03-15 17:00:00", "ER"},
        {"V003B", "H003", "MD", "D0102", "AQUINO, LORNA", 700, "2026-03-15 23:50:00", "ER"},
        {"V003B", "H003", "MD", "D0102", "AQUINO, LORNA", -700, "2026-03-15 23:55:00", "ER"}, // revoked
        {"V002B", "H002", "MD", "D0102", "AQUINO, LORNA", 650, "2026-03-14 12:00:00", "ER"},  // day before
        {"V001B", "H001", "MD", "D0103", "LIM, ROSA", 400, "2026-03-15 10:00:00", "OPD"},     // another station
        {"V001B", "H001", "LB", "L0001", "CBC", 250, "2026-03-15 09:10:00", "ER"},
        {"V001B", "H001", "HS", "H0001", "ECG 12 LEADS", 350, "2026-03-15 09:20:00", "ER"},
        {"V002B", "H002", "HS", "H0001", "ECG 12 LEADS", 350, "2026-03-15 18:00:00", "ER"},
        {"V002B", "H002", "HS", "H0005", "2D ECHO", 2500, "2026-03-15 18:30:00", "ER"},
    };
    // The quantity takes the sign of the amount, so a revoked charge cancels in both: 1 and -1,
    // 700 and -700.
    for (const Line& l : lines) {
        db.Exec(QStringLiteral(
                    "INSERT INTO BILLING..tbBillOPDailyOut (IdNum, HospNum, RevenueID, ItemID, Description, Quantity, "
                    "Amount, TransDate, StationID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(l.visit),
                 QString::fromLatin1(l.hosp),
                 QString::fromLatin1(l.revenue),
                 QString::fromLatin1(l.item),
                 QString::fromLatin1(l.description),
                 l.amount < 0 ? -1 : 1,
                 l.amount,
                 QString::fromLatin1(l.when),
                 QString::fromLatin1(l.station)});
    }
}

inline void AddStock(TestDb& db)
{
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, Location) VALUES ('EM', 'ER MEDICINES'), "
                           "('RS', 'ER SUPPLIES')"));
    db.Exec(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, Unit) VALUES "
        "('M001', 'PARACETAMOL', '500 MG TABLET', 'TAB'), ('M002', 'AMOXICILLIN', '500 MG CAPSULE', 'CAP'), "
        "('S001', 'GAUZE PAD', '4 X 4 STERILE', 'PC')"));
    // These rows reuse the location and item codes inserted above, so joins on them find their
    // names. EM holds 155 in all (120 + 35) and RS 400.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES "
                           "('EM', 'M001', 120), ('EM', 'M002', 35), ('RS', 'S001', 400)"));
}
