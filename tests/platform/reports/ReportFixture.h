/*
 * Supplies a report definition, a way to put files on disk and a table of predictable rows for
 * tests of the report engine. The JSON queries the same table and columns that the fill function
 * creates, so a renamed column must change in both. The table has to be filled before either
 * statement in the JSON can run.
 */
#pragma once

#include "db/Connection.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QString>

// A report file of the tests' own, over a table of the tests' own, so that the engine is tested
// apart from the hospital's report files.
inline const char* FixtureReportJson()
{
    // The names in "arguments" stand in the order of the ? marks: SeenFrom, then MinAmount. The
    // raw string ends at the first parenthesis followed by a quote, so the JSON must not contain
    // that pair.
    return R"({
    "title": "FIXTURE REPORT",
    "parameters": [
        {"name": "SeenFrom", "type": "date"},
        {"name": "MinAmount", "type": "number", "default": 0}
    ],
    "source": {
        "statement": "SELECT Ward, Name, Amount, Seen FROM STATION..tbReportFixture WHERE Seen >= ? AND Amount >= ? ORDER BY Name",
        "arguments": ["SeenFrom", "MinAmount"]
    },
    "reportHeader": [
        {"text": "{Text1}", "style": "title"},
        "{Text2}",
        {"text": "{Title}", "style": "heading"},
        "Seen since {SeenFrom}"
    ],
    "pageHeader": [{"text": "Page {Page} of {Pages}", "style": "small", "align": "right"}],
    "columns": [
        {"field": "Name", "caption": "Patient {Name}", "width": 3},
        {"field": "Seen", "caption": "Seen", "format": "date"},
        {"field": "Amount", "caption": "Amount", "format": "money"}
    ],
    "groups": [
        {"field": "Ward", "header": "Ward {value}", "footer": {"label": "{count} in ward {value}", "sum": ["Amount"]}}
    ],
    "totals": {"label": "{count} patients", "sum": ["Amount"]},
    "reportFooter": ["End of report"],
    "subreports": {
        "Sub": {
            "title": "WARD LIST",
            "parameters": [{"name": "Ward", "type": "text"}],
            "source": {"statement": "SELECT Name FROM STATION..tbReportFixture WHERE Ward = ? ORDER BY Name", "arguments": ["Ward"]},
            "reportHeader": ["Ward {Ward} list"],
            "columns": [{"field": "Name", "caption": "Name"}]
        }
    }
})";
}

inline QString WriteFile(const QString& folder, const QString& name, const QByteArray& content)
{
    // The name may include subfolders, since QFile does not create missing parents itself.
    QDir().mkpath(QFileInfo(QDir(folder).filePath(name)).path());
    QFile f(QDir(folder).filePath(name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
    // The QFile destructor flushes and closes the file on return, so callers can read it at once.
    return f.fileName();
}

// `rows` patients in wards A, B and C; patient i has amount i and was seen on day i of 2026.
inline void FillFixtureTable(TestDb& db, int rows)
{
    db.Exec(QStringLiteral("CREATE TABLE STATION..tbReportFixture (Ward TEXT, Name TEXT, Amount REAL, Seen TEXT)"));
    db::TransactionGuard tx(db.Conn());
    for (int i = 1; i <= rows; ++i) {
        // Patient 1 lands in ward B, 2 in C, 3 in A, so name order interleaves the wards. Zero
        // padding keeps text order equal to numeric order up to 9999. Patient 32 is seen on 1
        // February at 09:30.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbReportFixture (Ward, Name, Amount, Seen) VALUES (?, ?, ?, ?)"),
                {QString(QChar(u'A' + i % 3)),
                 QStringLiteral("PATIENT %1").arg(i, 4, 10, QChar(u'0')),
                 double(i),
                 QDateTime(QDate(2026, 1, 1).addDays(i - 1), QTime(9, 30))});
    }
    tx.Commit();
}
