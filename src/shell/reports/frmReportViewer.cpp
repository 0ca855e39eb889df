#include "shell/reports/frmReportViewer.h"

#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "reports/ReportView.h"
#include "shell/reports/ExportPanel.h"
#include "shell/reports/ReportLoader.h"
#include "ui/Named.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QShortcut>

namespace shell {

frmReportViewer::frmReportViewer(QWidget* parent)
    : QWidget(parent)
    , CRViewer1(ui::named<reports::ReportView>(this, QStringLiteral("CRViewer1")))
    , m_export(new ExportPanel(this, CRViewer1))
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    LayOutViewer(this, CRViewer1, [this] { close(); });
    // Esc and Ctrl+F4 close the viewer, with the frame it sits in inside the main window.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_F4)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
                frame->close();
            else
                close();
        });
    }
}

void frmReportViewer::OpenReport()
{
    const int zoom = m_zoom == 0 ? 125 : m_zoom;
    ShowSiteViewerButtons(CRViewer1);
    m_report = ReportApplication();
    const std::shared_ptr<const reports::ReportDocument> document = RenderReport(*m_report);
    CRViewer1->SetDocument(document);
    m_export->SetDocument(document);
    CRViewer1->SetGroupTreeVisible(m_showGroupTree);
    CRViewer1->SetZoom(zoom);
}

void frmReportViewer::closeEvent(QCloseEvent* event)
{
    ClearReportApplication();
    QWidget::closeEvent(event);
}

} // namespace shell
