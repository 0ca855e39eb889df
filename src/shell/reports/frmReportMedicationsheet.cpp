/*
 * Shows the open report in a modal window: the constructor lays out the viewer and its export
 * panel, OpenReport renders the report once for both, and done lets go of it.
 */
#include "shell/reports/frmReportMedicationsheet.h"

#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "reports/ReportView.h"
#include "shell/reports/ExportPanel.h"
#include "shell/reports/ReportLoader.h"
#include "ui/Named.h"

namespace shell {

frmReportMedicationsheet::frmReportMedicationsheet(QWidget* parent)
    : QDialog(parent)
    , CRViewer1(ui::named<reports::ReportView>(this, QStringLiteral("CRViewer1")))
    , m_export(new ExportPanel(this, CRViewer1))
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    LayOutViewer(this, CRViewer1, [this] { reject(); });
}

void frmReportMedicationsheet::OpenReport()
{
    ShowSiteViewerButtons(CRViewer1);
    m_report = ReportApplication();
    const std::shared_ptr<const reports::ReportDocument> document = RenderReport(*m_report);
    // The viewer and the export panel share one rendered document, so an export works from what is
    // on screen.
    CRViewer1->SetDocument(document);
    m_export->SetDocument(document);
    CRViewer1->SetGroupTreeVisible(m_showGroupTree);
    CRViewer1->SetOption(reports::ReportView::CloseButton, true);
    CRViewer1->SetZoom(100);
}

// QDialog ends both accept() and reject() here, so the release needs no other place.
void frmReportMedicationsheet::done(int result)
{
    ClearReportApplication();
    QDialog::done(result);
}

} // namespace shell
