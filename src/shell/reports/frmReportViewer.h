#pragma once

#include <QWidget>

#include <memory>

namespace reports {
class Report;
class ReportDocument;
class ReportView;
} // namespace reports

namespace shell {

class ExportPanel;

// The modeless report viewer: shows the open report at the chosen zoom and exports it. A new
// one opens for each report, as a maximised child of the main window; closing any of them lets
// go of the open report.
class frmReportViewer : public QWidget
{
    Q_OBJECT

public:
    explicit frmReportViewer(QWidget* parent = nullptr);

    void SetZoom(int percent) { m_zoom = percent; } // 0 means 125
    void SetShowGroupTree(bool show) { m_showGroupTree = show; }
    // The window's load: takes the open report and shows it. Errors reach the caller.
    void OpenReport();

    const std::shared_ptr<reports::Report>& Report() const { return m_report; }
    reports::ReportView* Viewer() const { return CRViewer1; }
    ExportPanel* Export() const { return m_export; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    reports::ReportView* CRViewer1;
    ExportPanel* m_export;
    std::shared_ptr<reports::Report> m_report;
    int m_zoom = 0;
    bool m_showGroupTree = false;
};

} // namespace shell
