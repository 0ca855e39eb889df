// Every report file a command opens is in the shipped report folder under the name the command
// gives it: the hospital's report folder holds those files, so a name that differs is a report
// that does not open.
#include "reports/ReportPath.h"
#include "reports/ReportTestSupport.h"
#include "shell/ReportCommands.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <exception>

namespace {

// Whether the report folder of the source tree holds the file, found as the program finds it.
bool Shipped(const QString& file)
{
    // A report's subreport is named as its designer named it, ".rpt" and all; it is no file.
    static const QSet<QString> subreports = [] {
        QSet<QString> names;
        QDirIterator reports(QDir(SourceDir()).filePath(QStringLiteral("Reports")), QDir::Files);
        while (reports.hasNext()) {
            QFile report(reports.next());
            if (!report.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject subs = QJsonDocument::fromJson(report.readAll()).object().value(QStringLiteral("subreports")).toObject();
            for (auto it = subs.begin(); it != subs.end(); ++it)
                names << it.key();
        }
        return names;
    }();
    if (subreports.contains(file))
        return true;
    try {
        reports::ResolveReportPath(SourceDir(), QStringLiteral("\\Reports\\") + file);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TEST(ReportFiles, EveryRowOfTheReportCommandsOpensAShippedFile)
{
    int checked = 0;
    for (const shell::ReportRow& row : shell::AllReportRows()) {
        const QString file = QString::fromLatin1(row.file);
        if (file.isEmpty())
            continue;
        ++checked;
        EXPECT_TRUE(Shipped(file)) << row.entry << ": " << file.toStdString();
    }
    EXPECT_GT(checked, 0);
}

TEST(ReportFiles, EveryReportNamedInTheProgramIsShipped)
{
    // The report files the windows and commands load by name ("\\Reports\\DataSheet.RPT",
    // "ConsentToSpecialTreatmentProcedure.rpt", ...).
    static const QRegularExpression literal(QStringLiteral("\"([^\"]*\\.[rR][pP][tT])\""));
    QSet<QString> named;
    QDirIterator sources(QDir(SourceDir()).filePath(QStringLiteral("src")), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile source(sources.next());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
        const QString text = QString::fromUtf8(source.readAll());
        for (const QRegularExpressionMatch& m : literal.globalMatch(text)) {
            QString file = m.captured(1);
            file = file.mid(std::max(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/')) + 1);
            named << file;
            EXPECT_TRUE(Shipped(file)) << QFileInfo(source.fileName()).fileName().toStdString() << ": "
                                       << file.toStdString();
        }
    }
    EXPECT_TRUE(named.contains(QStringLiteral("ConsentToSpecialTreatmentProcedure.rpt")));
    EXPECT_TRUE(named.contains(QStringLiteral("MonthlyERCensus_BySpecialization.rpt")));
}

} // namespace
