// The table of what every window's print carries covers every report file a window prints: a
// new print, named in a source, fails here until its captions and their stored values are in the
// table. The pages themselves are read against it as the window prints come out (the window
// prints of the demo shift, EveryReportPrintedTest.cpp).
#include "shell/reports/ReportTestSupport.h"
#include "shell/reports/WindowPrintValues.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace window_prints;

TEST(WindowPrintValues, EveryReportFileAWindowPrintsIsInTheTable)
{
    QSet<QString> known;
    for (const WindowPrint& p : WindowPrints())
        known.insert(p.file.toLower());
    for (const NotYetRead& n : NotYetReadFiles())
        known.insert(QString::fromLatin1(n.file).toLower());
    const QStringList printed = WindowPrintedFiles(SourceDir());
    ASSERT_GT(printed.size(), 30) << printed.join(u'\n').toStdString();
    QStringList missing;
    for (const QString& file : printed)
        if (!known.contains(file.section(QStringLiteral(" ("), 0, 0).toLower()))
            missing << file;
    EXPECT_EQ(missing.join(u'\n').toStdString(), "");
}

// The table names each file once; the files it reads are shipped, with the captions it reads.
TEST(WindowPrintValues, TheTableNamesShippedFilesOnce)
{
    const QDir shipped(QDir(SourceDir()).filePath(QStringLiteral("Reports")));
    QSet<QString> seen;
    const auto once = [&](const QString& file) {
        EXPECT_FALSE(seen.contains(file.toLower())) << file.toStdString();
        seen.insert(file.toLower());
    };
    for (const WindowPrint& p : WindowPrints()) {
        once(p.file);
        EXPECT_EQ(WindowPrintOf(QFileInfo(p.file).completeBaseName()), &p) << p.file.toStdString();
        // A subreport is shipped inside the report it prints into.
        const QString file = p.printedInto.isEmpty() ? p.file : p.printedInto;
        EXPECT_TRUE(QFileInfo::exists(shipped.filePath(file))) << file.toStdString();
        QFile layout(shipped.filePath(file));
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromUtf8(layout.readAll());
        if (!p.printedInto.isEmpty()) {
            EXPECT_TRUE(text.contains(u'"' + p.file + QStringLiteral("\": {"))) << p.file.toStdString();
        }
        // A caption is a text of the layout, or a field it prints alone ("{PatientName}").
        for (const StoredCaption& c : p.captions)
            EXPECT_TRUE(text.contains(c.caption) || text.contains(QStringLiteral("\"field\": \"") +
                                                                  QString(c.caption).remove(u'{').remove(u'}') + u'"'))
                << p.file.toStdString() << ": " << c.caption.toStdString();
    }
    for (const NotYetRead& n : NotYetReadFiles())
        once(QString::fromLatin1(n.file));
}

} // namespace
