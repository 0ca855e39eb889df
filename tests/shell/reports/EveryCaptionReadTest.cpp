// Every value every layout prints is read by a row of the print tables against the stored value it
// stands for, or is named in their exceptions with the reason. The layouts are read from the Reports
// folder, where every file the program opens lies; a caption, column, group heading or total that
// no row reads fails here, named by its file and caption.
#include "LayoutCaptions.h"
#include "shell/reports/ReportTestSupport.h"
#include "shell/reports/WindowPrintValues.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace every_caption_read {

using layout_captions::Kind;
using layout_captions::PrintedValue;
using namespace window_prints;

QString KindText(Kind kind)
{
    switch (kind) {
    case Kind::Column:
        return QStringLiteral("column");
    case Kind::Caption:
        return QStringLiteral("caption");
    case Kind::Group:
        return QStringLiteral("group heading");
    case Kind::Total:
        return QStringLiteral("total");
    }
    return {};
}

// The value as the check names it: "file / subreport: kind \"caption\" (reads A, B)".
QString Named(const QString& file, const PrintedValue& v)
{
    return file + (v.body.isEmpty() ? QString() : QStringLiteral(" / ") + v.body) + QStringLiteral(": ") +
           KindText(v.kind) + QStringLiteral(" \"") + v.caption + QStringLiteral("\" (prints ") +
           v.reads.join(QStringLiteral(", ")) + u')';
}

// The values of the layouts that no row reads and no exception names, one line each.
QStringList UnreadOf(const QString& file, const QVector<PrintedValue>& values)
{
    QStringList unread;
    for (const PrintedValue& v : values)
        if (!ReadsValue(file, v) && UnreadReason(file, v).isEmpty())
            unread << Named(file, v);
    unread.removeDuplicates();
    return unread;
}

TEST(EveryCaptionRead, EveryValueOfEveryLayoutIsReadByAPrintTableOrExcepted)
{
    QStringList unread;
    int files = 0;
    int values = 0;
    QDirIterator reports(QDir(SourceDir()).filePath(QStringLiteral("Reports")), QDir::Files);
    while (reports.hasNext()) {
        const QString path = reports.next();
        const QVector<PrintedValue> printed = layout_captions::ValuesOfLayoutFile(path);
        ASSERT_FALSE(printed.isEmpty()) << path.toStdString();
        unread << UnreadOf(QFileInfo(path).fileName(), printed);
        values += static_cast<int>(printed.size());
        ++files;
    }
    EXPECT_GT(files, 150);
    EXPECT_GT(values, 2000);
    unread.sort(Qt::CaseInsensitive);
    EXPECT_TRUE(unread.isEmpty()) << unread.size() << " values read by no row:\n" << unread.join(u'\n').toStdString();
}

// Each exception names a value a layout prints: one left behind by a changed layout fails.
TEST(EveryCaptionRead, EveryExceptionNamesAPrintedValue)
{
    QStringList stale;
    for (const Unread& u : UnreadValues()) {
        const QString file = QString::fromLatin1(u.file);
        if (file == u"*")
            continue;
        const QVector<PrintedValue> printed =
            layout_captions::ValuesOfLayoutFile(QDir(SourceDir()).filePath(QStringLiteral("Reports/") + file));
        // A whole file's exception names a file the folder holds.
        if (std::none_of(printed.begin(), printed.end(), [&u](const PrintedValue& v) {
                return QLatin1String(u.caption) == u"*" || v.caption == QString::fromUtf8(u.caption);
            }))
            stale << file + QStringLiteral(": ") + QString::fromUtf8(u.caption);
    }
    EXPECT_TRUE(stale.isEmpty()) << stale.join(u'\n').toStdString();
}

// The check on small layouts: the values a table and a form print, each by its caption; a value a row
// reads passes, one no row reads is named. A form's group is headed by what its header section
// prints: the visit under its caption, the section alone.
TEST(EveryCaptionRead, TheLayoutsValuesAreNamedByTheirCaptions)
{
    const QJsonObject form = QJsonDocument::fromJson(R"({
        "parameters": [{"name": "IdNum"}, {"name": "DateFrom"}],
        "reportHeader": [{"text": "{Text1}"}, {"text": "From {DateFrom}"}],
        "columns": [{"field": "HospNum", "caption": "Hospital #"}, {"field": "Flag"}],
        "totals": {"label": "Total:", "sum": ["Amount"]},
        "sections": [{"kind": "reportHeader", "fields": [
            {"text": "Patient: {Name}   Room: {Room}   {Accommodation}", "left": 0, "top": 0, "width": 5000, "height": 240},
            {"text": "Age/Sex: {Age} / {Sex}", "left": 0, "top": 300, "width": 3000, "height": 240},
            {"text": "Doctor:", "left": 0, "top": 600, "width": 1000, "height": 240},
            {"text": "DR. {DrFirst} {DrLast}", "left": 1000, "top": 600, "width": 3000, "height": 240},
            {"text": "FINDINGS", "left": 0, "top": 900, "width": 3000, "height": 240},
            {"field": "Findings", "left": 0, "top": 1160, "width": 9000, "height": 240},
            {"text": "{Sex} / {Age} yrs", "left": 0, "top": 1500, "width": 3000, "height": 240}]},
          {"kind": "pageHeader", "fields": [
            {"text": "Code", "left": 0, "top": 0, "width": 900, "height": 240},
            {"text": "Item", "left": 900, "top": 0, "width": 3000, "height": 240}]},
          {"kind": "groupHeader", "group": "Visit", "fields": [
            {"text": "Visit No.: {Visit}", "left": 0, "top": 0, "width": 9000, "height": 240}]},
          {"kind": "groupHeader", "group": "Section", "fields": [
            {"field": "Section", "left": 0, "top": 0, "width": 9000, "height": 240}]},
          {"kind": "detail", "fields": [
            {"field": "ItemID", "left": 0, "top": 0, "width": 900, "height": 240},
            {"field": "Description", "left": 900, "top": 0, "width": 3000, "height": 240},
            {"field": "Remarks", "left": 5000, "top": 0, "width": 3000, "height": 240}]}],
        "groups": [{"field": "Visit"}, {"field": "Section"}]
    })").object();
    QStringList named;
    for (const PrintedValue& v : layout_captions::ValuesOfLayout(form))
        named << KindText(v.kind) + u' ' + v.caption + u'=' + v.reads.join(u',') + (v.given ? QStringLiteral(" given") : QString());
    EXPECT_EQ(named, (QStringList{"caption {Text1}=Text1 given",
                                  "caption From {DateFrom}=DateFrom given",
                                  "column Hospital #=HospNum",
                                  "column (Flag)=Flag",
                                  "total Total: / Amount=Amount",
                                  "caption Patient:=Name",
                                  "caption Room:=Room",
                                  "caption {Accommodation}=Accommodation",
                                  "caption Age/Sex:=Age,Sex",
                                  "caption Doctor:=DrFirst,DrLast",
                                  "caption FINDINGS=Findings",
                                  "caption {Sex} / {Age} yrs=Sex,Age",
                                  "caption Visit No.:=Visit",
                                  "group heading [group Section]=Section",
                                  "column Code=ItemID",
                                  "column Item=Description",
                                  "caption {Remarks}=Remarks"}))
        << named.join(u'\n').toStdString();
}

} // namespace every_caption_read
