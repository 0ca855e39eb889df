/*
 * Adds an "Export" button to a report viewer's toolbar, with a small drop-down that saves the
 * report as a spreadsheet or as rich text. The button opens and closes the drop-down, and a click
 * on a picture or its text runs Export, which asks for a file and writes the data of the document
 * last given to SetDocument. Two free functions prepare the window around such a viewer: its
 * layout and error box, and extra buttons for one client.
 */
#include "shell/reports/ExportPanel.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportExport.h"
#include "reports/ReportView.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

// Expects a window without a layout, since Qt does not replace an existing one. Both connections
// have the window as context and end with it, so `close` is not called after the window is gone.
void LayOutViewer(QWidget* window, reports::ReportView* viewer, const std::function<void()>& close)
{
    window->resize(900, 700);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewer);
    // Print without a printer writes its PDF where direct printing does: the program's folder.
    viewer->SetPdfFolder(foundation::ProgramFolder());
    QObject::connect(viewer, &reports::ReportView::failed, window, [](const QString& text) {
        foundation::ShowErrorBox(text);
    });
    QObject::connect(viewer, &reports::ReportView::closeRequested, window, close);
}

void ShowSiteViewerButtons(reports::ReportView* viewer)
{
    // Options are turned on for this client code and otherwise left as they were; nothing here
    // turns them off.
    if (foundation::G().HospitalClientCode == QStringLiteral("QARV")) {
        viewer->SetOption(reports::ReportView::GroupTreeButton, true);
        viewer->SetOption(reports::ReportView::PageBox, true);
    }
}

// The host is the QObject parent and deletes the panel with itself. The pictures and texts are
// built inside pctMore, and members are initialised in the order the class declares them, so
// pctMore has to be declared before those four.
ExportPanel::ExportPanel(QWidget* host, reports::ReportView* viewer)
    : QObject(host)
    , m_host(host)
    , cmdExport(ui::named<QPushButton>(host, QStringLiteral("cmdExport"), QStringLiteral("Export")))
    , pctMore(ui::named<QFrame>(host, QStringLiteral("pctMore")))
    , imgExcel(ui::named<QToolButton>(pctMore, QStringLiteral("imgExcel")))
    , lblExcel(ui::named<QLabel>(
          pctMore, QStringLiteral("lblExcel"), QStringLiteral("Export Report to Microsoft Excel Document")))
    , imgRTF(ui::named<QToolButton>(pctMore, QStringLiteral("imgRTF")))
    , lblRTF(ui::named<QLabel>(pctMore, QStringLiteral("lblRTF"), QStringLiteral("Export Report to Rich Text Format")))
{
    // On the viewer's own toolbar, so that it never covers the report.
    viewer->AddToolbarWidget(cmdExport);
    pctMore->setFrameShape(QFrame::Box);
    // The drop-down lies over the report, which would show through without a background of its
    // own.
    pctMore->setAutoFillBackground(true);
    imgExcel->setIcon(host->style()->standardIcon(QStyle::SP_FileIcon));
    imgRTF->setIcon(host->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Pictures and texts take no focus, so clicking them leaves it on "Export" and the panel open.
    for (QWidget* choice : {static_cast<QWidget*>(imgExcel),
                            static_cast<QWidget*>(imgRTF),
                            static_cast<QWidget*>(lblExcel),
                            static_cast<QWidget*>(lblRTF)}) {
        choice->setFocusPolicy(Qt::NoFocus);
        choice->setCursor(Qt::PointingHandCursor);
    }
    imgExcel->setAutoRaise(true);
    imgRTF->setAutoRaise(true);
    // A text is clicked as its picture is.
    lblExcel->installEventFilter(this);
    lblRTF->installEventFilter(this);
    auto* grid = new QGridLayout(pctMore);
    grid->addWidget(imgExcel, 0, 0);
    grid->addWidget(lblExcel, 0, 1);
    grid->addWidget(imgRTF, 1, 0);
    grid->addWidget(lblRTF, 1, 1);
    // Hidden explicitly, because cmdExport_Click tests isHidden() and the first click has to open
    // the panel.
    pctMore->hide();

    // Watches for the button losing focus, which closes the drop-down when the user turns to
    // something else.
    cmdExport->installEventFilter(this);
    connect(cmdExport, &QPushButton::clicked, this, &ExportPanel::cmdExport_Click);
    connect(imgExcel, &QToolButton::clicked, this, [this] { Export(Kind::Spreadsheet); });
    connect(imgRTF, &QToolButton::clicked, this, [this] { Export(Kind::RichText); });
}

// Replaces the document to export. Export looks at it after the file dialog has closed, so the one
// held at that moment is written; null leads to the "No report is open" error.
void ExportPanel::SetDocument(std::shared_ptr<const reports::ReportDocument> document)
{
    m_document = std::move(document);
}

bool ExportPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed: it goes on to the base class, so the button still handles its own
    // loss of focus.
    if (watched == cmdExport && event->type() == QEvent::FocusOut)
        pctMore->hide();
    // A QLabel has no clicked signal, so releasing the left button on a text stands for the click.
    // It is consumed here once the export has run.
    if ((watched == lblExcel || watched == lblRTF) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Export(watched == lblExcel ? Kind::Spreadsheet : Kind::RichText);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ExportPanel::cmdExport_Click()
{
    if (!pctMore->isHidden()) {
        pctMore->hide();
        return;
    }
    // Drops down just below the button, over the report.
    pctMore->adjustSize();
    // mapTo needs the host to be an ancestor of the button, so the viewer has to sit inside the
    // host. A button 24 pixels high whose top is at y = 6 in the host puts the panel at y = 30.
    const QPoint below = cmdExport->mapTo(m_host, QPoint(0, cmdExport->height()));
    pctMore->move(below);
    pctMore->show();
    // Without this the viewer, or another widget of the host stacked higher, could cover the
    // panel.
    pctMore->raise();
}

// Runs from signal handlers and the event filter, so a std::exception is shown in the error box
// here instead of escaping into Qt's event loop.
void ExportPanel::Export(Kind kind)
{
    try {
        pctMore->hide();
        const bool sheet = kind == Kind::Spreadsheet;
        QFileDialog dlgOpen1(m_host);
        dlgOpen1.setObjectName(QStringLiteral("dlgOpen1"));
        dlgOpen1.setAcceptMode(QFileDialog::AcceptSave);
        dlgOpen1.setFileMode(QFileDialog::AnyFile);
        dlgOpen1.setOption(QFileDialog::DontUseNativeDialog);
        dlgOpen1.setNameFilter(sheet ? QStringLiteral("Microsof Excel (*.xlsx)")
                                     : QStringLiteral("Rich Text Format (*.rtf)"));
        // Completes a name typed without an extension: "ward" becomes "ward.xlsx" for a
        // spreadsheet and "ward.rtf" for rich text.
        dlgOpen1.setDefaultSuffix(sheet ? QStringLiteral("xlsx") : QStringLiteral("rtf"));
        if (ui::ShowModal(&dlgOpen1) != QDialog::Accepted)
            return;
        const QStringList files = dlgOpen1.selectedFiles();
        if (files.isEmpty() || files.first().trimmed().isEmpty())
            return;
        if (!m_document)
            throw reports::ReportError(QStringLiteral("No report is open to export."));
        if (sheet)
            reports::ExportXlsx(m_document->Data(), files.first());
        else
            reports::ExportRtf(m_document->Data(), files.first());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
