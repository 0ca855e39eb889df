#pragma once

#include <QDialog>

#include <memory>

namespace reports {
class Report;
class ReportView;
} // namespace reports

namespace shell {

class ExportPanel;

// The modal report viewer, the twin of frmReportViewer: always at 100 percent, with a close
// button on its toolbar. The code that showed it waits until it is closed.
class frmReportMedicationsheet : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportMedicationsheet(QWidget* parent = nullptr);

    void SetShowGroupTree(bool show) { m_showGroupTree = show; }
    // The window's load: takes the open report and shows it. Errors reach the caller.
    void OpenReport();

    const std::shared_ptr<reports::Report>& Report() const { return m_report; }
    reports::ReportView* Viewer() const { return CRViewer1; }
    ExportPanel* Export() const { return m_export; }

    void done(int result) override;

private:
    reports::ReportView* CRViewer1;
    ExportPanel* m_export;
    std::shared_ptr<reports::Report> m_report;
    bool m_showGroupTree = false;
};

} // namespace shell
