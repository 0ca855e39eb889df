/*
 * Shows the pick list of a code search: a search box above a table that is refilled through the
 * caller's lister as the user types. The window knows nothing of the database; it shows the
 * lister's rows and keeps the first cell of the row taken as the code. OK, Enter and a double
 * click end in the same handler, which stores the row before it closes the window, so the caller
 * reads the selection after an accepted result.
 */
#include "suite/components/CodeSearchWindow.h"

#include "suite/components/frmLogin.h"
#include "db/DbError.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace suite {

// Builds the window and fills the list at once, so the rows for the starting text are there when
// it opens.
frmCodeSearch::frmCodeSearch(
    const QString& caption, const QStringList& headers, Lister lister, const QString& text, QWidget* parent)
    : QDialog(parent)
    , txtSearch(ui::named<QLineEdit>(this, QStringLiteral("txtSearch")))
    , lvwList(ui::named<QTableWidget>(this, QStringLiteral("lvwList")))
    , cmdOK(ui::named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("&OK")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")))
    , m_lister(std::move(lister))
{
    setObjectName(QStringLiteral("frmCodeSearch"));
    setWindowTitle(caption);
    lvwList->setColumnCount(static_cast<int>(headers.size()));
    lvwList->setHorizontalHeaderLabels(headers);
    // Whole rows, one at a time and read only: a click on any cell marks the row that will be
    // taken.
    lvwList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwList->verticalHeader()->setVisible(false);
    lvwList->horizontalHeader()->setStretchLastSection(true);
    // A name on one line, its column as wide as the longest: a drug's strength or form is at its end.
    lvwList->setWordWrap(false);
    lvwList->setTextElideMode(Qt::ElideNone);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(txtSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(lvwList);
    layout->addLayout(buttons);
    resize(560, 400);

    cmdOK->setDefault(true);
    // Setting the text in code does not emit textEdited, which reports only the user's own edits;
    // hence the direct call to Fill at the end.
    txtSearch->setText(text);
    txtSearch->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textEdited, this, &frmCodeSearch::Fill);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmCodeSearch::cmdOK_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCodeSearch::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvwList, &QTableWidget::cellDoubleClicked, this, [this](int, int) { cmdOK_Click(); });
    Fill();
}

void frmCodeSearch::Fill()
{
    try {
        // The lister is asked before the table is touched, so when it throws, the message is shown
        // and the rows of the last good search stay.
        const QVector<QStringList> rows = m_lister(txtSearch->text());
        lvwList->clearContents();
        lvwList->setRowCount(static_cast<int>(rows.size()));
        // Cells beyond the headers are dropped, and a row that is too short leaves places without
        // an item, which cmdOK_Click allows for.
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows.at(r).size() && c < lvwList->columnCount(); ++c)
                lvwList->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
        }
        lvwList->resizeColumnsToContents();
        ui::OfferFirstRow(*lvwList, txtSearch->text());
    } catch (const std::exception& e) {
        ShowComponentError(e);
    }
}

// The arrows and the page keys in the search box go to the list: the user types the start of a
// name, walks down to the row and takes it with Enter, without leaving the box.
bool frmCodeSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list moves its current row while the focus stays in the box. Returning true ends
            // the event there, so the box does not act on the key as well.
            QApplication::sendEvent(lvwList, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCodeSearch::cmdOK_Click()
{
    // With no row to take, or a row without a code cell, the window stays open and the earlier
    // selection is untouched.
    const int row = ui::TakenRow(*lvwList);
    if (row < 0 || !lvwList->item(row, 0))
        return;
    m_selected = lvwList->item(row, 0)->text();
    // One entry for each column, "" where a cell is missing, so an index into SelectedRow is also
    // a column number.
    m_selectedRow.clear();
    for (int c = 0; c < lvwList->columnCount(); ++c)
        m_selectedRow << (lvwList->item(row, c) ? lvwList->item(row, c)->text() : QString());
    // Comes last, after the code and the row are stored.
    accept();
}

} // namespace suite
