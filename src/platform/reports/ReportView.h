#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

class ReportDocument;

// The viewer control: the pages of one report on a print preview, a toolbar (print, pages, zoom)
// and the group tree beside it. It keeps the report it shows alive.
class ReportView : public QWidget
{
    Q_OBJECT

public:
    // Options a host may switch on: a close button, a button that shows or hides the group
    // tree, and a box to type a page number.
    enum Option
    {
        CloseButton = 256,
        GroupTreeButton = 264,
        PageBox = 367
    };

    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    void SetDocument(std::shared_ptr<const ReportDocument> document);
    const std::shared_ptr<const ReportDocument>& Document() const { return m_document; }

    void SetZoom(int percent);
    // The zoom a report opens at: `percent`, or less where the width of the pages would not fit
    // the view. The view keeps fitting them as it is resized until the user zooms.
    void SetOpeningZoom(int percent);
    int Zoom() const; // percent
    // Shows the group tree and lets it be used, or hides and disables it.
    void SetGroupTreeVisible(bool visible);
    bool IsGroupTreeVisible() const;
    void SetOption(int option, bool on);
    bool HasOption(int option) const;

    int PageCount() const;
    int CurrentPage() const; // from 1
    void GoToPage(int page);

    // Asks for a printer and prints; raises ReportError when printing cannot start. Where no
    // printer is installed (or tests asked for files), the pages go to a new PDF file in the PDF
    // folder without asking, and a box says where.
    void PrintWithDialog();
    void SetPdfFolder(const QString& folder) { m_pdfFolder = folder; }

    // A host's own control at the right end of the toolbar.
    void AddToolbarWidget(QWidget* widget);

signals:
    void closeRequested();
    // A toolbar command failed; the host shows the error.
    void failed(const QString& description);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitOpeningZoom();
    void PaintPreview(QPrinter* printer);
    void FillGroupTree();
    void tvwGroupTree_ItemClicked(QTreeWidgetItem* item);
    void actPrint_Triggered();
    void UpdatePageBox();

    std::shared_ptr<const ReportDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    QToolBar* tlbViewer;
    QAction* actPrint;
    QAction* actFirst;
    QAction* actPrevious;
    QAction* actNext;
    QAction* actLast;
    QAction* actZoomIn;
    QAction* actZoomOut;
    QAction* actGroupTree;
    QAction* actClose;
    QSpinBox* spnPage;
    QAction* m_pageBoxAction;
    QSplitter* splViewer;
    QTreeWidget* tvwGroupTree;
    QPrintPreviewWidget* prvReport;
    QString m_pdfFolder;
    bool m_treeAllowed = false;
    int m_openingZoom = 0; // 0: the zoom set last holds
};

} // namespace reports
