// Every report file's layout against the values its callers give it: each value a caller hands
// to a parameter lands somewhere on the page (or selects the rows), and each date a layout takes
// from its data prints as the program writes dates. A layout that drops a value prints a page
// that looks whole and is not: these checks read the files themselves, so that no layout does it
// again unnoticed.
#include "reports/ReportTestSupport.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// The {Name} references of a text, in lower case, without a ".Month" or ".Year" part.
void CollectPlaceholders(const QString& text, QSet<QString>& names)
{
    static const QRegularExpression ref(QStringLiteral("\\{([^{}]*)\\}"));
    for (const QRegularExpressionMatch& m : ref.globalMatch(text))
        names << m.captured(1).trimmed().section(u'.', 0, 0).toLower();
}

// The names a body refers to: in its texts, fields, conditions, choices and data source; or,
// printed only, in its texts and fields and not in what selects its rows and sections.
enum class Reading
{
    Everything,
    PrintedOnly
};

void CollectNames(const QJsonValue& value, const QString& key, QSet<QString>& names, Reading reading)
{
    if (value.isString()) {
        if (key == u"parameter")
            names << value.toString().trimmed().toLower();
        else
            CollectPlaceholders(value.toString(), names);
    } else if (value.isArray()) {
        for (const QJsonValue& v : value.toArray()) {
            if (key == u"arguments" && v.isString())
                names << v.toString().trimmed().toLower();
            else
                CollectNames(v, key, names, reading);
        }
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == u"parameters" || it.key() == u"subreports")
                continue;
            if (reading == Reading::PrintedOnly && (it.key() == u"source" || it.key() == u"when"))
                continue;
            CollectNames(it.value(), it.key(), names, reading);
        }
    }
}

// The parameters of one body (the report or a subreport) that nothing prints or reads, each as
// "where: name". A parameter may say it is left off the page on purpose ("unprinted", with the
// reason). A report laid out as a table names the user who prints, "PrintedBy", on the line at
// the foot of every page; a form prints it in a field of its own.
QStringList DroppedParameters(const QJsonObject& body, const QString& where, bool isMain)
{
    QSet<QString> used;
    CollectNames(body, QString(), used, Reading::Everything);
    QStringList dropped;
    for (const QJsonValue& p : body.value(QStringLiteral("parameters")).toArray()) {
        const QJsonObject po = p.toObject();
        const QString name = po.value(QStringLiteral("name")).toString().trimmed();
        if (used.contains(name.toLower()))
            continue;
        const bool footLine = isMain && !body.contains(QStringLiteral("sections"));
        if (footLine && name.compare(QStringLiteral("PrintedBy"), Qt::CaseInsensitive) == 0)
            continue;
        if (!po.value(QStringLiteral("unprinted")).toString().trimmed().isEmpty())
            continue;
        dropped << where + QStringLiteral(": ") + name;
    }
    return dropped;
}

// The data columns of one body named for a date or a time that a field or a column shows as they
// come, so that the page reads the stored "2026-12-16 09:29:05". A column so named that holds a
// text says so ("format": "text").
QStringList DatesPrintedAsText(const QJsonObject& body, const QString& where)
{
    static const QRegularExpression dateName(QStringLiteral("date|time"), QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    const auto check = [&](const QJsonObject& o) {
        const QString field = o.value(QStringLiteral("field")).toString();
        if (!field.isEmpty() && !o.contains(QStringLiteral("format")) && dateName.match(field).hasMatch())
            found << where + QStringLiteral(": ") + field;
    };
    for (const QJsonValue& c : body.value(QStringLiteral("columns")).toArray())
        check(c.toObject());
    for (const QJsonValue& s : body.value(QStringLiteral("sections")).toArray())
        for (const QJsonValue& f : s.toObject().value(QStringLiteral("fields")).toArray())
            check(f.toObject());
    return found;
}

struct LayoutFaults
{
    QStringList dropped;
    QStringList datesAsText;
};

LayoutFaults FaultsOf(const QJsonObject& root, const QString& file)
{
    LayoutFaults faults;
    faults.dropped = DroppedParameters(root, file, true);
    faults.datesAsText = DatesPrintedAsText(root, file);
    const QJsonObject subs = root.value(QStringLiteral("subreports")).toObject();
    for (auto it = subs.begin(); it != subs.end(); ++it) {
        const QString where = file + QStringLiteral(" / ") + it.key();
        faults.dropped << DroppedParameters(it.value().toObject(), where, false);
        faults.datesAsText << DatesPrintedAsText(it.value().toObject(), where);
    }
    return faults;
}

// One call of the program that opens a report with a list of values written out in place.
struct Staging
{
    QString source; // the program file
    QString report; // the report file's name, in lower case
    int values = 0;
};

// The text from `open` (just past an opening bracket) to its closing bracket, strings skipped.
QString Bracketed(const QString& text, qsizetype open, QChar closing)
{
    const QChar opening = closing == u')' ? u'(' : u'{';
    int depth = 1;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            for (++i; i < text.size() && text.at(i) != c; ++i)
                if (text.at(i) == u'\\')
                    ++i;
        } else if (c == opening) {
            ++depth;
        } else if (c == closing && --depth == 0) {
            return text.mid(open, i - open);
        }
    }
    return {};
}

// The items of a list at its own level: commas inside brackets, braces or strings do not count.
int TopLevelItems(const QString& list)
{
    if (list.trimmed().isEmpty())
        return 0;
    int items = 1;
    int depth = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c == u'"' || c == u'\'') {
            for (++i; i < list.size() && list.at(i) != c; ++i)
                if (list.at(i) == u'\\')
                    ++i;
        } else if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            --depth;
        } else if (c == u',' && depth == 0) {
            ++items;
        }
    }
    return items;
}

// The calls of the program's sources that open a named report with a list written in place:
// "LoadReport(folder + \"\\Reports\\X.rpt\", {a, b, c})" and the result pages' helpers.
QList<Staging> StagingsIn(const QString& source, const QString& text)
{
    static const QRegularExpression call(QStringLiteral("\\b(LoadReport|ShowResultReport|LoadResultReport)\\("));
    static const QRegularExpression file(QStringLiteral("\"([^\"]*\\.[rR][pP][tT])\""));
    QList<Staging> found;
    for (const QRegularExpressionMatch& m : call.globalMatch(text)) {
        const QString args = Bracketed(text, m.capturedEnd(), u')');
        const QRegularExpressionMatch name = file.match(args);
        const qsizetype brace = args.indexOf(u'{');
        if (!name.hasMatch() || brace < 0)
            continue;
        QString report = name.captured(1);
        report = report.mid(std::max(report.lastIndexOf(u'\\'), report.lastIndexOf(u'/')) + 1).toLower();
        found.push_back({source, report, TopLevelItems(Bracketed(args, brace + 1, u'}'))});
    }
    return found;
}

QJsonObject Parse(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(ReportLayouts, EveryValueGivenToAReportLandsOnItsPage)
{
    QStringList dropped;
    QStringList datesAsText;
    int files = 0;
    QDirIterator reports(QDir(SourceDir()).filePath(QStringLiteral("Reports")), QDir::Files);
    while (reports.hasNext()) {
        QFile report(reports.next());
        ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << report.fileName().toStdString();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(report.readAll(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << report.fileName().toStdString();
        const LayoutFaults faults = FaultsOf(doc.object(), QFileInfo(report.fileName()).fileName());
        dropped << faults.dropped;
        datesAsText << faults.datesAsText;
        ++files;
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(dropped.isEmpty()) << "values given and printed nowhere:\n" << dropped.join(u'\n').toStdString();
    EXPECT_TRUE(datesAsText.isEmpty()) << "dates printed in their stored form:\n"
                                       << datesAsText.join(u'\n').toStdString();
}

// The program's side: no call hands a report more values than it has parameters (the loader
// lets the rest go unseen), and no parameter a layout prints is beyond what every caller gives
// while having no default of its own.
TEST(ReportLayouts, EveryCallersValuesHaveTheirPlaceInTheReport)
{
    QHash<QString, QJsonObject> layouts;
    QDirIterator reports(QDir(SourceDir()).filePath(QStringLiteral("Reports")), QDir::Files);
    while (reports.hasNext()) {
        QFile report(reports.next());
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        layouts.insert(QFileInfo(report.fileName()).fileName().toLower(), QJsonDocument::fromJson(report.readAll()).object());
    }
    QList<Staging> stagings;
    QDirIterator sources(QDir(SourceDir()).filePath(QStringLiteral("src")), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile source(sources.next());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        stagings << StagingsIn(QFileInfo(source.fileName()).fileName(), QString::fromUtf8(source.readAll()));
    }
    EXPECT_GT(stagings.size(), 20);
    QStringList faults;
    QHash<QString, int> mostGiven;
    for (const Staging& s : stagings) {
        ASSERT_TRUE(layouts.contains(s.report)) << s.source.toStdString() << ": " << s.report.toStdString();
        const int declared = static_cast<int>(layouts.value(s.report).value(QStringLiteral("parameters")).toArray().size());
        if (s.values > declared)
            faults << s.source + QStringLiteral(": ") + s.report + QStringLiteral(" gets %1 values for %2 parameters")
                                                                 .arg(s.values)
                                                                 .arg(declared);
        mostGiven[s.report] = std::max(mostGiven.value(s.report), s.values);
    }
    for (auto it = mostGiven.begin(); it != mostGiven.end(); ++it) {
        const QJsonObject layout = layouts.value(it.key());
        QSet<QString> printed;
        CollectNames(layout, QString(), printed, Reading::PrintedOnly);
        const QJsonArray parameters = layout.value(QStringLiteral("parameters")).toArray();
        for (int i = it.value(); i < parameters.size(); ++i) {
            const QJsonObject p = parameters.at(i).toObject();
            const QString name = p.value(QStringLiteral("name")).toString();
            if (printed.contains(name.toLower()) && p.value(QStringLiteral("default")).toVariant().toString().isEmpty())
                faults << it.key() + QStringLiteral(": ") + name + QStringLiteral(" is printed and no caller gives it");
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The check itself, on small layouts: a value that only a condition, a choice or the data source
// reads is used; one that nothing reads is found, in the report and in its subreports alike. The
// user who prints is on the foot line of a table, not of its subreports.
TEST(ReportLayouts, TheCheckFindsAValueLeftOffThePage)
{
    const QJsonObject whole = Parse(R"({
        "parameters": [{"name": "IdNum"}, {"name": "Name"}, {"name": "Kind"}, {"name": "Sex"},
                       {"name": "From", "type": "date"},
                       {"name": "Filler", "unprinted": "the callers give an empty text"}],
        "choices": [{"name": "KindText", "parameter": "Kind", "texts": {"A": "ADULT"}}],
        "source": {"statement": "SELECT X FROM T WHERE A = ? AND B >= ?", "arguments": ["IdNum", {"parameter": "From"}]},
        "sections": [{"kind": "detail", "when": {"parameter": "Sex", "equals": "F"},
                      "fields": [{"text": "{Name} {KindText}"}, {"field": "AdmDate", "format": "dateTime"},
                                 {"field": "TimeA", "format": "text"}]}]
    })");
    EXPECT_TRUE(FaultsOf(whole, QStringLiteral("whole.rpt")).dropped.isEmpty());
    EXPECT_TRUE(FaultsOf(whole, QStringLiteral("whole.rpt")).datesAsText.isEmpty());

    const QJsonObject dropping = Parse(R"({
        "parameters": [{"name": "IdNum"}, {"name": "Room"}, {"name": "Filler", "unprinted": " "}, {"name": "PrintedBy"}],
        "source": {"statement": "SELECT X FROM T WHERE A = ?", "arguments": ["IdNum"]},
        "reportHeader": [{"text": "Visit {IdNum}"}],
        "columns": [{"field": "TransDate"}],
        "subreports": {"Sub": {"parameters": [{"name": "IdNum"}, {"name": "PrintedBy"}],
                               "reportHeader": [{"text": "{IdNum}"}],
                               "sections": [{"kind": "detail", "fields": [{"field": "ResultTime"}]}]}}
    })");
    const LayoutFaults faults = FaultsOf(dropping, QStringLiteral("dropping.rpt"));
    EXPECT_EQ(faults.dropped,
              QStringList({QStringLiteral("dropping.rpt: Room"), QStringLiteral("dropping.rpt: Filler"),
                           QStringLiteral("dropping.rpt / Sub: PrintedBy")}));
    EXPECT_EQ(faults.datesAsText,
              QStringList({QStringLiteral("dropping.rpt: TransDate"), QStringLiteral("dropping.rpt / Sub: ResultTime")}));
}

// The scan of the program's calls reads the list written in place, brackets and strings and all.
TEST(ReportLayouts, TheCallScanCountsTheValuesWrittenInPlace)
{
    const QList<Staging> calls = StagingsIn(QStringLiteral("x.cpp"), QStringLiteral(R"(
        shell::LoadReport(folder + QStringLiteral("\\Reports\\CMSlip.rpt"), values);
        shell::LoadReport(folder + QStringLiteral("/Reports/DataSheet.RPT"), {idNum.trimmed()});
        ShowResultReport(QStringLiteral("ABGResult.Rpt"), {f(a, b), QString(), QStringLiteral("x, {y}"), {1, 2}},
                         QStringLiteral("ABG"));
        shell::LoadReport(Path("\\Reports\\RoomingInGuideLines.rpt"), {});)"));
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(0).report, QStringLiteral("datasheet.rpt"));
    EXPECT_EQ(calls.at(0).values, 1);
    EXPECT_EQ(calls.at(1).report, QStringLiteral("abgresult.rpt"));
    EXPECT_EQ(calls.at(1).values, 4);
    EXPECT_EQ(calls.at(2).values, 0);
}

} // namespace

// The prints of the demo's patients read as text, page by page: each value handed to a layout
// prints whole, every date in the program's one form, nothing cut.
namespace layouts {

struct Print
{
    const char* file;
    QVariantList values;
    // The texts the page must show, beside every value given: the stored rows' own.
    QStringList shows;
    // Values the page shows in a form of its own (a marker printed as its meaning).
    QList<int> quiet = {};
    // Subreports the caller opens, with their values.
    QList<std::pair<const char*, QVariantList>> subreports = {};
};

// Every text of every page as it is read, blanks and line breaks made one blank, then each
// column's texts from top to bottom: a text wrapped onto the lines of its box reads as one.
QString PageText(const reports::ReportDocument& document)
{
    QStringList texts;
    for (int p = 0; p < document.PageCount(); ++p) {
        std::map<int, std::vector<std::pair<double, QString>>> columns;
        for (const reports::ReportDocument::Item& item : document.PageAt(p).items) {
            if (item.kind != reports::ReportDocument::Item::Text)
                continue;
            texts << item.text;
            columns[qRound(item.rect.left())].push_back({item.rect.top(), item.text});
        }
        for (auto& [left, lines] : columns) {
            std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            texts << QStringLiteral("|");
            for (const auto& line : lines)
                texts << line.second;
        }
    }
    return texts.join(u' ').simplified();
}

class FullestPatientPrints : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CopyShippedReports(db.Folder());
        foundation::SetProgramFolder(db.Folder());
        shell::ResetReportGlobals();
        auto& g = foundation::G();
        g.HospitalCompanyName = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
        g.HospitalAddress = QStringLiteral("12 Mabini St., Dagupan City");
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown.push_back(s); });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        shell::ResetReportGlobals();
        foundation::ResetGlobals();
    }

    // A stored date-time of the demo as the program writes it.
    QString StoredWhen(const QString& sql, const QString& key)
    {
        return text::FormatDateTime(text::ParseDateTime(db.Own().openValue(sql, {key}).toString()));
    }
    QString Stored(const QString& sql, const QString& key) { return db.Own().openValue(sql, {key}).toString().trimmed(); }

    // Prints `print` as its caller does and checks the page.
    void Check(const Print& print)
    {
        SCOPED_TRACE(print.file);
        shown.clear();
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + QString::fromLatin1(print.file),
                          print.values);
        for (const auto& [name, values] : print.subreports)
            shell::LoadSubreport(QString::fromLatin1(name), values);
        shell::ShowReport(false, QStringLiteral("Print"), false, false, 125);
        ASSERT_EQ(shown.size(), 1);
        const reports::ReportDocument& document = *shown.first().document;
        const QString page = PageText(document);
        for (int i = 0; i < print.values.size(); ++i) {
            const QString value = print.values.at(i).toString().simplified();
            if (!value.isEmpty() && !print.quiet.contains(i)) {
                EXPECT_TRUE(page.contains(value)) << "value " << i << " \"" << value.toStdString() << "\" not on\n"
                                                  << page.toStdString();
            }
        }
        for (const QString& text : print.shows)
            EXPECT_TRUE(page.contains(text.simplified())) << "\"" << text.toStdString() << "\" not on\n"
                                                          << page.toStdString();
        static const QRegularExpression storedDate(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}\\b"));
        EXPECT_FALSE(storedDate.match(page).hasMatch()) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("( to )"))) << page.toStdString();
        QStringList cuts;
        for (const reports::ReportDocument::Cut& cut : document.Cuts())
            cuts << cut.text + QStringLiteral(" -> ") + cut.shown;
        EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    }

    TestDb db{TestDb::Content::Demo};
    QList<shell::ShownReport> shown;
};

TEST_F(FullestPatientPrints, EveryValueAndStoredTextPrintsWhole)
{
    const QString address = foundation::G().HospitalAddress;
    // VILLANUEVA's chart boxes: name, address of his master record, age, sex, room, doctor.
    const QString name = QStringLiteral("VILLANUEVA, MARCO SANTOS");
    const QString home = QStringLiteral("45 QUEZON AVE., BONUAN");
    const QString age = QStringLiteral("38 Y");
    const QString sex = QStringLiteral("M");
    const QString room = QStringLiteral("ER-BED 2");
    const QString attending = QStringLiteral("DR. RAMON AQUINO");
    const QString cardiologist = QStringLiteral("DR. CELIA MORALES");
    const auto heart = [&](const char* request) {
        const QString r = QString::fromLatin1(request);
        const QString row = QStringLiteral("SELECT %1 FROM Cardio..tbHrtLogBook WHERE RequestNum = ?");
        return QStringList{Stored(row.arg(QStringLiteral("ExamName")), r),
                           StoredWhen(row.arg(QStringLiteral("TransDate")), r),
                           StoredWhen(row.arg(QStringLiteral("ResultDate")), r)};
    };
    const QString pulmo = QStringLiteral("SELECT %1 FROM STATION..tbNurseAncillaryResults WHERE RequestNum = ?");
    const QStringList pulmoRow{Stored(pulmo.arg(QStringLiteral("ExamName")), QStringLiteral("PU201")),
                               StoredWhen(pulmo.arg(QStringLiteral("TransDate")), QStringLiteral("PU201")),
                               StoredWhen(pulmo.arg(QStringLiteral("ResultDate")), QStringLiteral("PU201")),
                               Stored(pulmo.arg(QStringLiteral("Interpretation")), QStringLiteral("PU201"))};
    const QString visit = QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?");
    const QString admitted = StoredWhen(visit.arg(QStringLiteral("AdmDate")), QStringLiteral("240002B"));

    // The certificate prints the findings and medications its window has just saved.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Findings = 'SUTURED 3 CM WOUND', "
                           "Medications = 'CEFALEXIN 500 MG CAP, 1 CAP EVERY 6 HOURS FOR 7 DAYS' WHERE IDNum = '240002B'"));

    const QList<Print> prints{
        // Heart station: the 2D echo of a single result and of a package member.
        {"Exam_2DEcho_Adult.rpt",
         {address, QStringLiteral("HS202"), name, home, age, sex, attending, QString(), QString(), QString(), QString(),
          room, QString(), QString(), QStringLiteral("HS202")},
         heart("HS202") + QStringList{QStringLiteral("NORMAL LEFT VENTRICULAR FUNCTION")}},
        {"Exam_2DEcho_Adult.rpt",
         {QStringLiteral("HS211"), name, home, age, sex, room, attending, QString(), QString(), cardiologist,
          QStringLiteral("HS211")},
         heart("HS211")},
        // The other forms of a package, with its longest exam names.
        {"VenousUpper.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"ArterialLower.rpt", {QStringLiteral("HS212")}, heart("HS212")},
        {"ArterialLower2.rpt", {QStringLiteral("HS212")}, heart("HS212")},
        {"AbdominalAorta2.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"Carotid.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"Carotid2.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"ArterialUpper.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"ArterialUpper2.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"RenalArtery.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"RenalArtery1.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"Transcranial.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"ResultECG.rpt", {QStringLiteral("HS201")}, heart("HS201")},
        {"VenousLower.rpt", {QStringLiteral("HS213")}, heart("HS213")},
        {"Exam_Hemodynamic.rpt", {QStringLiteral("HS201"), name, attending, cardiologist}, heart("HS201")},
        // Pulmonary: the site's own layout with the chart's boxes, and the two others.
        {"PulmoResult_ABG_WithNValues.rpt",
         {QString(), address, QString(), name, age, sex, QStringLiteral("10002"), room, attending,
          QStringLiteral("PU201"), QStringLiteral("REYES, ANA")},
         pulmoRow},
        {"Pulmo_PrintResult.RPT", {QStringLiteral("PU201"), QStringLiteral("10002"), address}, pulmoRow},
        {"ABGResult.Rpt", {QStringLiteral("PU201"), QStringLiteral("10002"), address}, pulmoRow},
        // The laboratory's tabular print, without and with the historical period.
        {"LabResultPrinting-Tabular.rpt",
         {QStringLiteral("8810201"), QStringLiteral("BAUTISTA, LORNA DIAZ"), QStringLiteral("F"), QStringLiteral("46 Y"),
          attending, QString(), QString(), QString(), QStringLiteral("O+")},
         {QStringLiteral("NO GROWTH AFTER 48 HOURS"), QStringLiteral("ABNORMAL")}},
        {"LabResultPrinting-Tabular.rpt",
         {QStringLiteral("8810201"), QStringLiteral("BAUTISTA, LORNA DIAZ"), QStringLiteral("F"), QStringLiteral("46 Y"),
          attending, QString(), QString(), QString(), QStringLiteral("O+")},
         {QStringLiteral("NO GROWTH AFTER 48 HOURS"), QStringLiteral("(01/01/2020 to 12/31/2099)")},
         {},
         {{"Historical1.rpt", {QStringLiteral("8810201"), QStringLiteral("01/01/2020"), QStringLiteral("12/31/2099")}},
          {"Historical2.rpt", {QStringLiteral("8810201"), QStringLiteral("01/01/2020"), QStringLiteral("12/31/2099")}}}},
        // The minor-procedure sheet of the visit.
        {"MinorProcedureDataSheet.rpt", {QStringLiteral("240002B")}, {admitted}},
        // The pharmacy's credit memo of a direct return.
        {"CMSlip.rpt",
         {QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("240001B"), QStringLiteral("ER-BED 1"),
          QStringLiteral("10001"), QStringLiteral("INITIAL"), QStringLiteral("REYES, ANA"), QStringLiteral("N1001"),
          QStringLiteral("CM000998"), foundation::G().HospitalCompanyName, address, QStringLiteral("WRONG ITEM")},
         {QStringLiteral("SALBUTAMOL SALBUTAMOL 2.5MG/2.5ML NEBULE (SALBUTAMOL NEBULE 2.5MG)"),
          QStringLiteral("ORIGINAL COPY")},
         {4}},
        // The clinical assessment slip: who prepared and who posted it.
        {"Assessment_Slip_BlankForm.rpt",
         {QStringLiteral("AS0001"), name, QStringLiteral("10002"), age + QStringLiteral(" / ") + sex,
          QStringLiteral("NON-MEMBER"), QStringLiteral("BAYANIHAN HMO"), room, QStringLiteral("240002B"),
          QStringLiteral("12/16/2026 09:29:05 AM"), QStringLiteral("12/16/2026 09:29:05 AM"), attending,
          QStringLiteral("EMERGENCY"), QStringLiteral("REYES, ANA"), QStringLiteral("(N1001) REYES, ANA"),
          QStringLiteral("REYES, ANA"), QStringLiteral("ORIGINAL COPY"), QString()},
         {QStringLiteral("Prepared by: (N1001) REYES, ANA")}},
        // The medical certificate of the visit and its clinical summary.
        {"CertificateOutPatient.rpt",
         {QStringLiteral("240002B")},
         {QStringLiteral("Diagnosis: OPEN WOUND OF WRIST AND HAND, UNSPECIFIED (S61.9)"),
          QStringLiteral("SUTURED 3 CM WOUND"), QStringLiteral("CEFALEXIN 500 MG CAP, 1 CAP EVERY 6 HOURS FOR 7 DAYS"),
          admitted}},
        {"Clinical_Summary.RPT",
         {QStringLiteral("240002B"), address},
         {QStringLiteral("OPEN WOUND OF WRIST AND HAND, UNSPECIFIED"), QStringLiteral("SUTURED 3 CM WOUND")}},
    };
    for (const Print& print : prints)
        Check(print);
}

} // namespace layouts
