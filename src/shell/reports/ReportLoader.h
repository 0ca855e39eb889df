#pragma once

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QWidget;

namespace reports {
class Report;
class ReportDocument;
} // namespace reports

// Every printed output of the module goes through these three: LoadReport, then any
// LoadSubreport, then ShowReport. None of them traps errors: the calling command shows the
// error box.
namespace shell {

// The report that LoadReport opened last. Reading it while it is empty puts a blank report
// object in its place, as the report engine did.
std::shared_ptr<reports::Report> ReportApplication();
bool HasReportApplication();
void ClearReportApplication();

// Opens `path` (the program folder followed by "\Reports\" and the file name), gives it the
// hospital's name and address, puts in the trauma picture when TraumaPictureFlag is set, and
// gives value i to the report's parameter field i. Extra values are ignored; fields without a
// value keep the file's default.
void LoadReport(const QString& path, const QVariantList& values);
// The same for a named subreport of the open report.
void LoadSubreport(const QString& name, const QVariantList& values);
// Direct print: straight to the default printer (a PDF in the program folder when the machine
// has none), then the open report is let go. Otherwise the modal viewer (medication sheet) or
// a new modeless viewer.
// `keysBack` is the control of the window that prints, where the keys go again once the viewer
// closes; none named, the control that has the keys now (outside a modal window). Printed from a window of its own (not a child of the main window), the modeless viewer
// is a window of its own too, in front of the one that printed and with the keys.
void ShowReport(bool showGroupTree,
                const QString& caption,
                bool directPrint,
                bool medicationSheet,
                int zoom,
                QWidget* keysBack = nullptr);

// The trauma picture (RG().TraumaPicture), shrunk to 400/1000 of its size in hundredths of a
// millimetre, placed at left 500, top 0 of section 2, which grows to fit.
struct TraumaPictureBox
{
    int width = 0;
    int height = 0;
    int left = 500;
    int top = 0;
    int sectionHeight = 0;
};
TraumaPictureBox TraumaPictureSize(int himetricWidth, int himetricHeight);

// The PDF that the last direct print wrote, when there was no printer; empty otherwise.
QString LastPrintedFile();

// What ShowReport would show or print. Tests install a hook to see it instead.
struct ShownReport
{
    std::shared_ptr<reports::Report> report;
    std::shared_ptr<const reports::ReportDocument> document;
    bool showGroupTree = false;
    QString caption;
    bool directPrint = false;
    bool medicationSheet = false;
    int zoom = 0;
};
using ShowReportHook = std::function<void(const ShownReport&)>;
void SetShowReportHook(ShowReportHook hook); // empty = show for real

// Reads the report's data through the shared connection and lays it out.
std::shared_ptr<const reports::ReportDocument> RenderReport(const reports::Report& report);

} // namespace shell
