// Every report file's layout against the values its callers give it: each value a caller hands
// to a parameter lands somewhere on the page (or selects the rows), and each date a layout takes
// from its data prints as the program writes dates. A layout that drops a value prints a page
// that looks whole and is not: these checks read the files themselves, so that no layout does it
// again unnoticed.
#include "reports/ReportTestSupport.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The {Name} references of a text, in lower case, without a ".Month" or ".Year" part.
void CollectPlaceholders(const QString& text, QSet<QString>& names)
{
    static const QRegularExpression ref(QStringLiteral("\\{([^{}]*)\\}"));
    for (const QRegularExpressionMatch& m : ref.globalMatch(text))
        names << m.captured(1).trimmed().section(u'.', 0, 0).toLower();
}

// Every name a body's texts, conditions, choices and data source refer to.
void CollectReferences(const QJsonValue& value, const QString& key, QSet<QString>& names)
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
                CollectReferences(v, key, names);
        }
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() != u"parameters" && it.key() != u"subreports")
                CollectReferences(it.value(), it.key(), names);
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
    CollectReferences(body, QString(), used);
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

// The check itself, on small layouts: a value that only a condition, a choice or the data source
// reads is used; one that nothing reads is found, in the report and in its subreports alike.
TEST(ReportLayouts, TheCheckFindsAValueLeftOffThePage)
{
    const QJsonObject whole = Parse(R"({
        "parameters": [{"name": "IdNum"}, {"name": "Name"}, {"name": "Kind"}, {"name": "Sex"},
                       {"name": "From", "type": "date"}, {"name": "PrintedBy"},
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
        "parameters": [{"name": "IdNum"}, {"name": "Room"}, {"name": "Filler", "unprinted": " "}],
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

} // namespace
