#pragma once

#include <QObject>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace reports {
class ReportDocument;
}

namespace shell {

// The "Export" button laid over a viewer window's report and the panel it opens, with the
// spreadsheet and rich-text exports. Both viewer windows have one; each exports the report it
// shows.
class ExportPanel : public QObject
{
    Q_OBJECT

public:
    enum class Kind
    {
        Spreadsheet,
        RichText
    };

    explicit ExportPanel(QWidget* host);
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
