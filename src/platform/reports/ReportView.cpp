/*
 * Shows a report's pages in a Qt print preview with a toolbar and a tree of groups, and prints
 * them. SetDocument stores the report, hands its page layout to m_printer and refreshes the
 * preview, which calls back into PaintPreview to draw the pages. Page moves go through GoToPage,
 * which also brings the page box up to date. SetZoom ends the automatic fit to the view's width
 * that SetOpeningZoom starts and FitOpeningZoom repeats on each resize. Exceptions from painting
 * or from the print button come out as the failed signal.
 */
#include "reports/ReportView.h"

#include "db/DbError.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrint.h"
#include "ui/EnterKeys.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// A small printer: the style has no print icon, and its floppy disk means "Save".
QIcon PrinterIcon()
{
    QPixmap pixmap(16, 16);
    // A new pixmap's pixels are undefined, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5); // paper going in
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(1, 6, 13, 6); // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 5); // paper coming out
    p.setPen(QColor(0, 160, 0));
    p.drawPoint(12, 8);
    return QIcon(pixmap);
}

// The tool bar owns the action it makes here, so the view keeps a plain pointer.
QAction* NamedAction(QToolBar* bar, const char* name, const QIcon& icon, const QString& text)
{
    QAction* a = bar->addAction(icon, text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// Members are set up in the order the class declares them, so m_printer exists by the time
// prvReport is given its pointer.
ReportView::ReportView(QWidget* parent)
    : QWidget(parent)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , tlbViewer(ui::named<QToolBar>(this, QStringLiteral("tlbViewer")))
    , spnPage(ui::named<QSpinBox>(this, QStringLiteral("spnPage")))
    , splViewer(ui::named<QSplitter>(this, QStringLiteral("splViewer"), Qt::Horizontal))
    , tvwGroupTree(ui::named<QTreeWidget>(this, QStringLiteral("tvwGroupTree")))
    , prvReport(ui::named<QPrintPreviewWidget>(this, QStringLiteral("prvReport"), m_printer.get()))
{
    QStyle* st = style();
    actPrint = NamedAction(
        tlbViewer, "actPrint", QIcon::fromTheme(QStringLiteral("document-print"), PrinterIcon()), QStringLiteral("Print"));
    tlbViewer->addSeparator();
    actFirst = NamedAction(
        tlbViewer, "actFirst", st->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("First Page"));
    actPrevious = NamedAction(
        tlbViewer, "actPrevious", st->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Previous Page"));
    actNext =
        NamedAction(tlbViewer, "actNext", st->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Next Page"));
    actLast =
        NamedAction(tlbViewer, "actLast", st->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Last Page"));
    // A widget placed in a tool bar is shown and hidden through the action returned here, not
    // through the widget itself.
    m_pageBoxAction = tlbViewer->addWidget(spnPage);
    tlbViewer->addSeparator();
    actZoomOut = NamedAction(tlbViewer,
                             "actZoomOut",
                             QIcon::fromTheme(QStringLiteral("zoom-out"), st->standardIcon(QStyle::SP_ArrowDown)),
                             QStringLiteral("Zoom Out"));
    actZoomIn = NamedAction(tlbViewer,
                            "actZoomIn",
                            QIcon::fromTheme(QStringLiteral("zoom-in"), st->standardIcon(QStyle::SP_ArrowUp)),
                            QStringLiteral("Zoom In"));
    actGroupTree = NamedAction(
        tlbViewer, "actGroupTree", st->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Group Tree"));
    actGroupTree->setCheckable(true);
    actClose =
        NamedAction(tlbViewer, "actClose", st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close"));
    // The keyboard does what the mouse does: Ctrl+P prints, and Tab reaches every button of the
    // bar (a tool bar's buttons take no focus of their own).
    actPrint->setShortcut(QKeySequence::Print);
    ui::ToolbarOnTab(*tlbViewer);
    // These three stay hidden until a host asks for them through SetOption.
    actGroupTree->setVisible(false);
    actClose->setVisible(false);
    m_pageBoxAction->setVisible(false);
    spnPage->setMinimum(1);

    tvwGroupTree->setHeaderHidden(true);
    splViewer->addWidget(tvwGroupTree);
    splViewer->addWidget(prvReport);
    // Index 1 is the preview: it takes the extra width when the window grows.
    splViewer->setStretchFactor(1, 1);
    splViewer->setSizes({160, 740});
    tvwGroupTree->setVisible(false);
    tvwGroupTree->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tlbViewer);
    layout->addWidget(splViewer, 1);

    // In the preview's fitting modes a resize would replace the zoom factor; in this mode the
    // factor set by the code holds.
    prvReport->setZoomMode(QPrintPreviewWidget::CustomZoom);
    connect(prvReport, &QPrintPreviewWidget::paintRequested, this, &ReportView::PaintPreview);
    connect(prvReport, &QPrintPreviewWidget::previewChanged, this, &ReportView::UpdatePageBox);
    connect(actPrint, &QAction::triggered, this, &ReportView::actPrint_Triggered);
    connect(actFirst, &QAction::triggered, this, [this] { GoToPage(1); });
    // GoToPage clamps its argument, so on page 1 this asks for page 0 and stays on page 1.
    connect(actPrevious, &QAction::triggered, this, [this] { GoToPage(CurrentPage() - 1); });
    connect(actNext, &QAction::triggered, this, [this] { GoToPage(CurrentPage() + 1); });
    connect(actLast, &QAction::triggered, this, [this] { GoToPage(PageCount()); });
    // The preview keeps its pages in an inner graphics view; filtering that view's events tells
    // FitOpeningZoom when the room for the pages changes.
    if (auto* view = prvReport->findChild<QGraphicsView*>()) {
        view->installEventFilter(this);
        // The keys given to the viewer go to its pages: the arrows and Page Up and Down move them.
        setFocusProxy(view);
    }
    connect(actZoomIn, &QAction::triggered, this, [this] { SetZoom(Zoom() + 25); });
    // From 40 percent a step down gives max(25, 15) = 25, so the zoom cannot reach zero.
    connect(actZoomOut, &QAction::triggered, this, [this] { SetZoom(std::max(25, Zoom() - 25)); });
    connect(actGroupTree, &QAction::toggled, this, [this](bool on) { tvwGroupTree->setVisible(on && m_treeAllowed); });
    connect(actClose, &QAction::triggered, this, &ReportView::closeRequested);
    // editingFinished comes on Enter or loss of focus, so typing 12 does not jump to page 1 on the
    // way.
    connect(spnPage, &QSpinBox::editingFinished, this, [this] { GoToPage(spnPage->value()); });
    connect(tvwGroupTree, &QTreeWidget::itemClicked, this, &ReportView::tvwGroupTree_ItemClicked);
}

// Members are destroyed before QWidget deletes its children, so the preview is deleted by hand; a
// deleted child leaves its parent's list and is not deleted twice.
ReportView::~ReportView()
{
    // The preview paints on m_printer: it must go before the printer does.
    delete prvReport;
}

// A null document empties the view: the tree is cleared, PaintPreview draws nothing and PageCount
// is 0.
void ReportView::SetDocument(std::shared_ptr<const ReportDocument> document)
{
    m_document = std::move(document);
    if (m_document) {
        m_printer->setFullPage(true);
        m_printer->setPageLayout(m_document->PageLayout());
    }
    FillGroupTree();
    prvReport->updatePreview();
    UpdatePageBox();
    // Comes last because it measures the scene that updatePreview has just rebuilt.
    FitOpeningZoom();
}

bool ReportView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        FitOpeningZoom();
    // The event is passed on, so the view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Runs as a slot inside the preview's refresh, so exceptions stop here instead of passing through
// Qt's signal code.
void ReportView::PaintPreview(QPrinter* printer)
{
    if (!m_document)
        return;
    try {
        m_document->PaintPages(*printer);
    } catch (const std::exception& e) {
        emit failed(db::DescriptionOf(e));
    }
}

void ReportView::FillGroupTree()
{
    tvwGroupTree->clear();
    if (!m_document)
        return;
    // The chain of open groups: parents[i] is the latest item of level i.
    QVector<QTreeWidgetItem*> parents;
    for (const ReportDocument::GroupMark& mark : m_document->GroupMarks()) {
        // Cuts the chain to the levels above this mark. For levels 0, 1, 1 the second 1 leaves
        // only the level 0 item, which becomes its parent. A skipped level is filled with null,
        // and the item then goes to the top of the tree.
        parents.resize(mark.level);
        QTreeWidgetItem* item = parents.isEmpty() || !parents.last() ? new QTreeWidgetItem(tvwGroupTree)
                                                                     : new QTreeWidgetItem(parents.last());
        item->setText(0, mark.label);
        // Marks count pages from 0 and GoToPage from 1.
        item->setData(0, Qt::UserRole, mark.page + 1);
        parents.push_back(item);
    }
}

void ReportView::tvwGroupTree_ItemClicked(QTreeWidgetItem* item)
{
    GoToPage(item->data(0, Qt::UserRole).toInt());
}

void ReportView::SetZoom(int percent)
{
    // Zero ends the automatic fit, so a later resize leaves the chosen zoom alone.
    m_openingZoom = 0;
    prvReport->setZoomMode(QPrintPreviewWidget::CustomZoom);
    prvReport->setZoomFactor(percent / 100.0);
}

void ReportView::SetOpeningZoom(int percent)
{
    SetZoom(percent);
    // Set after SetZoom, which has just cleared it.
    m_openingZoom = percent;
    FitOpeningZoom();
}

// The opening zoom, or the largest whole percent below it at which the pages' width fits the
// view beside its vertical scroll bar: no column of a wide page lies off the view's right edge.
void ReportView::FitOpeningZoom()
{
    // The zoom factor is a divisor below. Scene width times the view's scale is the width at the
    // present zoom, and dividing by that zoom gives the width at 100 percent: 500 pixels at 0.5
    // make 1000.
    if (m_openingZoom <= 0 || prvReport->zoomFactor() <= 0)
        return;
    const auto* view = prvReport->findChild<QGraphicsView*>();
    if (!view || !view->scene() || view->scene()->sceneRect().isEmpty())
        return;
    // The pages' width on the screen at 100 percent.
    const double widthAt100 = view->scene()->sceneRect().width() * view->transform().m11() / prvReport->zoomFactor();
    // Room for the scroll bar is taken off even when the bar is not showing, so its appearance
    // does not cover the pages' edge.
    const int room = view->width() - 2 * view->frameWidth() -
                     view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    if (widthAt100 <= 0 || room <= 0)
        return;
    // Rounded down so the pages still fit: 833 pixels of room for a width of 1000 give 83 percent.
    const int fits = static_cast<int>(std::floor(100.0 * room / widthAt100));
    // An opening zoom of 100 with 83 fitting gives 83; with 12 fitting it gives 25, and the pages
    // then run wider than the view.
    const int zoom = std::max(25, std::min(m_openingZoom, fits));
    if (zoom == Zoom())
        return;
    // Sets the factor directly, since SetZoom would clear m_openingZoom and stop the fit at the
    // next resize.
    prvReport->setZoomFactor(zoom / 100.0);
    // A new zoom keeps the view's middle where it was, which leaves the head of the first page
    // (the hospital, the title, whose page it is) above the view: it opens on that head.
    if (CurrentPage() <= 1)
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

int ReportView::Zoom() const
{
    // Rounded because the factor is a binary fraction: 0.29 * 100 falls just below 29 and would be
    // cut to 28.
    return qRound(prvReport->zoomFactor() * 100);
}

void ReportView::SetGroupTreeVisible(bool visible)
{
    // Set before setChecked, whose toggled handler reads it.
    m_treeAllowed = visible;
    tvwGroupTree->setEnabled(visible);
    // Done directly as well, because toggled is not emitted when the button already has the wanted
    // state.
    tvwGroupTree->setVisible(visible);
    actGroupTree->setEnabled(visible);
    actGroupTree->setChecked(visible);
}

bool ReportView::IsGroupTreeVisible() const
{
    // isHidden tells whether the tree itself was hidden; isVisible would also be false while the
    // window is not yet shown.
    return m_treeAllowed && !tvwGroupTree->isHidden();
}

void ReportView::SetOption(int option, bool on)
{
    switch (option) {
    case CloseButton:
        actClose->setVisible(on);
        break;
    case GroupTreeButton:
        actGroupTree->setVisible(on);
        break;
    case PageBox:
        m_pageBoxAction->setVisible(on);
        break;
    default:
        break;
    }
}

// An action's visibility is its own flag, so the answer does not depend on the window being on
// screen.
bool ReportView::HasOption(int option) const
{
    switch (option) {
    case CloseButton:
        return actClose->isVisible();
    case GroupTreeButton:
        return actGroupTree->isVisible();
    case PageBox:
        return m_pageBoxAction->isVisible();
    default:
        return false;
    }
}

int ReportView::PageCount() const
{
    return m_document ? m_document->PageCount() : 0;
}

int ReportView::CurrentPage() const
{
    return prvReport->currentPage();
}

void ReportView::GoToPage(int page)
{
    if (PageCount() == 0)
        return;
    // std::clamp needs its lower bound not above the upper, hence the return on zero pages. With 5
    // pages, 9 becomes 5 and 0 becomes 1.
    prvReport->setCurrentPage(std::clamp(page, 1, PageCount()));
    UpdatePageBox();
}

void ReportView::UpdatePageBox()
{
    // The maximum goes first, since setValue cuts its value to the range in force. Setting the
    // value does not emit editingFinished, so this does not lead back into GoToPage.
    spnPage->setMaximum(std::max(1, PageCount()));
    spnPage->setValue(std::max(1, CurrentPage()));
}

void ReportView::AddToolbarWidget(QWidget* widget)
{
    tlbViewer->addSeparator();
    tlbViewer->addWidget(widget);
}

void ReportView::PrintWithDialog()
{
    if (!m_document)
        return;
    if (PrintsToPdf()) {
        const QString path = PrintDirect(*m_document, m_pdfFolder);
        ui::MsgBox(QStringLiteral("No printer is installed: the report was written to ") +
                       QDir::toNativeSeparators(path) + u'.',
                   ui::vbInformation,
                   QStringLiteral("Print"));
        return;
    }
    // A printer apart from m_printer, so choices made in the dialog do not alter the preview.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_document->PageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    if (ui::ShowModal(&dialog) != QDialog::Accepted)
        return;
    m_document->Print(printer);
}

// Only the button's route turns exceptions into the failed signal; a host that calls
// PrintWithDialog itself receives them.
void ReportView::actPrint_Triggered()
{
    try {
        PrintWithDialog();
    } catch (const std::exception& e) {
        emit failed(db::DescriptionOf(e));
    }
}

} // namespace reports
