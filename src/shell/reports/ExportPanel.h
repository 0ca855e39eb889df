#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace reports {
class ReportDocument;
class ReportView;
}

namespace shell {

// Fills a viewer window with its report view: failures show the error box, and the view's close
// button runs `close`.
void LayOutViewer(QWidget* window, reports::ReportView* viewer, const std::function<void()>& close);
// The group tree and page box buttons, which site QARV has on its viewers.
void ShowSiteViewerButtons(reports::ReportView* viewer);

// The "Export" button on a viewer window's toolbar and the panel it drops down over the report,
// with the spreadsheet and rich-text exports (picture or text clicked). Both viewer windows have
// one; each exports the report it shows.
class ExportPanel : public QObject
{
    Q_OBJECT

public:
    enum class Kind
    {
        Spreadsheet,
        RichText
    };

    ExportPanel(QWidget* host, reports::ReportView* viewer);
    void SetDocument(std::shared_ptr<const reports::ReportDocument> document);
    // Asks for the file and writes it; a failure shows the error box, a cancelled dialog nothing.
    void Export(Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdExport_Click();

    QWidget* m_host;
    QPushButton* cmdExport;
    QFrame* pctMore;
    QToolButton* imgExcel;
    QLabel* lblExcel;
    QToolButton* imgRTF;
    QLabel* lblRTF;
    std::shared_ptr<const reports::ReportDocument> m_document;
};

} // namespace shell
