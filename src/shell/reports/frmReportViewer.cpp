#include "shell/reports/frmReportViewer.h"

#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "reports/ReportView.h"
#include "shell/reports/ExportPanel.h"
#include "shell/reports/ReportLoader.h"
#include "ui/Named.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace shell {

frmReportViewer::frmReportViewer(QWidget* parent)
    : QWidget(parent)
    , CRViewer1(ui::named<reports::ReportView>(this, QStringLiteral("CRViewer1")))
    , m_export(new ExportPanel(this, CRViewer1))
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    LayOutViewer(this, CRViewer1, [this] { close(); });
    setFocusProxy(CRViewer1); // opened, the keys are on the pages
    // Esc and Ctrl+F4 close the viewer, with the frame it sits in inside the main window. The
    // keys are taken before any shortcut: the frame's own Ctrl+F4 would make the key ambiguous.
    qApp->installEventFilter(this);
}

bool frmReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The keys reach the viewer, or its frame where the frame itself holds the focus (as after a
    // window over the main window closes).
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!widget || (widget != this && !isAncestorOf(widget) && (!frame || widget != frame)))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool closes = (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) ||
                        (key->key() == Qt::Key_F4 && modifiers == Qt::ControlModifier);
    if (!closes)
        return QWidget::eventFilter(watched, event);
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        if (frame)
            frame->close();
        else
            close();
    }
    return true;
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
    CRViewer1->SetOpeningZoom(zoom);
}

void frmReportViewer::closeEvent(QCloseEvent* event)
{
    ClearReportApplication();
    QWidget::closeEvent(event);
}

} // namespace shell
