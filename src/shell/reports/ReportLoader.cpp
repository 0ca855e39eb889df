#include "shell/reports/ReportLoader.h"

#include "foundation/Globals.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPath.h"
#include "reports/ReportPrint.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/frmReportMedicationsheet.h"
#include "shell/reports/frmReportViewer.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtGlobal>

namespace shell {

namespace {

std::shared_ptr<reports::Report> g_reportApplication;
ShowReportHook g_showHook;
QString g_lastPrinted;

// A picture's size in hundredths of a millimetre, as the standard picture loader gives it: by
// the resolution the file states in whole dots per inch, else the screen's 96.
int Himetric(int pixels, int dotsPerMeter)
{
    const int dpi = dotsPerMeter > 0 ? qRound(dotsPerMeter * 0.0254) : 96;
    return static_cast<int>(text::RoundHalfEven(pixels * 2540.0 / std::max(dpi, 1)));
}

void InsertTraumaPicture(reports::Report& report)
{
    reports::PictureObject& picture = report.AddPicture(2, RG().TraumaPicture, 0, 0);
    const TraumaPictureBox box = TraumaPictureSize(Himetric(picture.image.width(), picture.image.dotsPerMeterX()),
                                                   Himetric(picture.image.height(), picture.image.dotsPerMeterY()));
    picture.height = box.height;
    picture.width = box.width;
    picture.left = box.left;
    picture.top = box.top;
    report.SetSectionHeight(2, box.sectionHeight);
}

// While a modal window runs, the control that had the keys in the window it was opened over;
// none when that window is a modal one too.
QWidget* OpenerOfTheModalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* below = modal && modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
    if (!below || !below->isVisible() || below->isModal())
        return nullptr;
    return below->focusWidget();
}

// The keys go back to `control` after a viewer closed: its window in front (its frame, inside
// the main window), the keys in the control where it can take them, else where they were in that
// window.
void KeysBackTo(const QPointer<QWidget>& control)
{
    if (!control || !control->window()->isVisible())
        return;
    QWidget* window = control->window();
    for (QWidget* w = control; w && w != window; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
            if (QMdiArea* area = frame->mdiArea())
                area->setActiveSubWindow(frame);
            break;
        }
    }
    window->raise();
    window->activateWindow();
    QWidget* target = control->isVisible() && control->isEnabled() ? control.data() : window->focusWidget();
    (target ? target : window)->setFocus(Qt::OtherFocusReason);
}

} // namespace

std::shared_ptr<reports::Report> ReportApplication()
{
    if (!g_reportApplication)
        g_reportApplication = reports::Report::Blank();
    return g_reportApplication;
}

bool HasReportApplication()
{
    return g_reportApplication != nullptr;
}

void ClearReportApplication()
{
    g_reportApplication.reset();
}

TraumaPictureBox TraumaPictureSize(int himetricWidth, int himetricHeight)
{
    TraumaPictureBox box;
    const qint32 h = himetricHeight * 400;
    const qint32 w = himetricWidth * 400;
    box.height = static_cast<int>(text::RoundHalfEven(h / 1000.0));
    box.width = static_cast<int>(text::RoundHalfEven(w / 1000.0));
    box.sectionHeight = box.height + 500;
    return box;
}

QString LastPrintedFile()
{
    return g_lastPrinted;
}

void SetShowReportHook(ShowReportHook hook)
{
    g_showHook = std::move(hook);
}

std::shared_ptr<const reports::ReportDocument> RenderReport(const reports::Report& report)
{
    return std::make_shared<const reports::ReportDocument>(reports::FetchReport(report, foundation::Db()));
}

void LoadReport(const QString& path, const QVariantList& values)
{
    const QString file = reports::ResolveReportPath(foundation::ProgramFolder(), path);
    std::shared_ptr<reports::Report> report = reports::Report::Open(file);
    g_reportApplication = report;

    report->SetText(1, foundation::G().HospitalCompanyName);
    report->SetText(2, foundation::G().HospitalAddress);
    report->SetPrintedBy(foundation::EmployeeName());

    // The flag stays set when the picture cannot be put in: the next report tries again.
    if (RG().TraumaPictureFlag) {
        InsertTraumaPicture(*report);
        RG().TraumaPictureFlag = false;
        RG().TraumaPicture = QImage();
    }

    report->LogOnTables();
    const int n = std::min(static_cast<int>(values.size()), report->ParameterCount());
    for (int i = 0; i < n; ++i)
        report->SetParameterValue(i, values.at(i));
}

void LoadSubreport(const QString& name, const QVariantList& values)
{
    std::shared_ptr<reports::Report> report = ReportApplication();
    reports::ReportBody& sub = report->OpenSubreport(name);
    report->LogOnTables();
    const int n = std::min(static_cast<int>(values.size()), sub.ParameterCount());
    for (int i = 0; i < n; ++i)
        sub.SetParameterValue(i, values.at(i));
}

void ShowReport(bool showGroupTree,
                const QString& caption,
                bool directPrint,
                bool medicationSheet,
                int zoom,
                QWidget* keysBack)
{
    if (g_showHook) {
        const std::shared_ptr<reports::Report> report = ReportApplication();
        g_showHook({report, RenderReport(*report), showGroupTree, caption, directPrint, medicationSheet, zoom});
        if (directPrint)
            ClearReportApplication();
        return;
    }

    if (directPrint) {
        const std::shared_ptr<const reports::ReportDocument> document = RenderReport(*ReportApplication());
        g_lastPrinted = reports::PrintDirect(*document, foundation::ProgramFolder());
        if (!g_lastPrinted.isEmpty())
            qInfo("No printer is installed: the report was written to %s", qUtf8Printable(g_lastPrinted));
        ClearReportApplication();
        return;
    }

    // Where the caller names no control, the keys go back to the one that had them as the report
    // was asked for (a chart's print button, the list on its row, the print button of a window of
    // its own). Not from a modal window: the viewer must not stand in front of one it cannot take
    // the keys from.
    if (!keysBack && !QApplication::activeModalWidget())
        keysBack = QApplication::focusWidget();
    QPointer<QWidget> back(keysBack);
    if (medicationSheet) {
        {
            frmReportMedicationsheet viewer;
            viewer.SetShowGroupTree(showGroupTree);
            viewer.setWindowTitle(caption);
            viewer.OpenReport();
            ui::ShowModal(&viewer);
        }
        KeysBackTo(back);
        return;
    }

    // A viewer printed from a modal window stands in the window that one was opened over (it must
    // not stand in front of a modal window it cannot take the keys from): read, it gives the keys
    // back to the control that opened the modal window there.
    if (!back)
        back = OpenerOfTheModalWindow();
    auto viewer = std::make_unique<frmReportViewer>();
    viewer->SetZoom(zoom);
    viewer->SetShowGroupTree(showGroupTree);
    viewer->setWindowTitle(caption);
    viewer->OpenReport();
    frmReportViewer* shown = viewer.release();
    if (back)
        QObject::connect(shown, &QObject::destroyed, back, [back] { KeysBackTo(back); });
    // Inside the main window, maximised, when the command ran there; a window of its own in front
    // of a window of its own that printed, or where there is no main window.
    mdiERMenu* main = mdiERMenu::Instance();
    if (main && (!back || back->window() == main)) {
        main->AddChildWindow(shown);
        main->ShowChild(shown);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget()))
            sub->showMaximized();
        return;
    }
    // The main window keeps it: the slip stays open when the window that printed it closes.
    if (main)
        shown->setParent(main, Qt::Window);
    shown->showMaximized();
    shown->raise();
    shown->activateWindow();
    shown->setFocus(Qt::OtherFocusReason);
}

} // namespace shell
