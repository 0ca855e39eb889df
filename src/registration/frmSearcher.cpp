/*
 * A modal-style picker that runs one look-up query, lists the rows in a grid and hands back the
 * one the user takes. The query kind is fixed at construction, while the search text comes from
 * the caller through RunSearch or from the box through SearchAgain. Entering a chosen row copies
 * its description into the box, and taking it stores code and description, sets m_valid and
 * accepts the dialog. Keyboard control runs through eventFilter, which sees the keys of the box,
 * grid and buttons before they do.
 */
#include "registration/frmSearcher.h"

#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "registration/RegistrationEntry.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace registration {

namespace {

// The keypad's Enter carries KeypadModifier, so that flag is masked out; Enter with Shift, Ctrl or
// Alt does not count.
bool IsEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// Puts the criteria in the box but does not query: the list stays unfilled until RunSearch is
// called or Enter is pressed in the box.
frmSearcher::frmSearcher(SearcherQuery query, const QString& criteria, QWidget* parent)
    : QDialog(parent)
    , m_query(query)
{
    setObjectName(QStringLiteral("frmSearcher"));
    const QString caption = CaptionOf(query);
    setWindowTitle(caption);
    lblTitle = ui::named<QLabel>(this, QStringLiteral("lblTitle"), caption);
    lblSTitle = ui::named<QLabel>(this, QStringLiteral("lblSTitle"), caption);
    lblHospital = ui::named<QLabel>(this, QStringLiteral("lblHospital"), foundation::Patient().HospNum());
    txtSearchStr = ui::named<QLineEdit>(this, QStringLiteral("txtSearchStr"), criteria);
    // setValidator takes no ownership, so the box is also made the validator's parent. The rule
    // limits typing only; setText bypasses it.
    txtSearchStr->setValidator(new TextRuleValidator(TextRule::Searcher, txtSearchStr));
    auto* fraDispWinFrame = ui::named<QGroupBox>(this, QStringLiteral("fraDispWinFrame"), QStringLiteral("Records List"));
    grdDispWindow = ui::named<ui::FlexGrid>(fraDispWinFrame, QStringLiteral("grdDispWindow"));
    grdDispWindow->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    cmdSelect = ui::named<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("SELECT"));
    cmdCancel = ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));
    cmdSelect->setEnabled(false);

    auto* titles = new QHBoxLayout;
    titles->addWidget(lblTitle);
    titles->addStretch();
    titles->addWidget(lblHospital);
    auto* frame = new QVBoxLayout(fraDispWinFrame);
    frame->addWidget(grdDispWindow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titles);
    layout->addWidget(lblSTitle);
    layout->addWidget(txtSearchStr);
    layout->addWidget(fraDispWinFrame);
    layout->addLayout(buttons);
    resize(470, 420);
    setTabOrder(txtSearchStr, grdDispWindow);
    setTabOrder(grdDispWindow, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);

    connect(cmdSelect, &QPushButton::clicked, this, &frmSearcher::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdDispWindow, &ui::FlexGrid::EnterCell, this, &frmSearcher::grdDispWindow_EnterCell);
    // A double-click does not pass through the button, so its enabled state has to be tested here.
    connect(grdDispWindow, &ui::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    for (QWidget* w : {static_cast<QWidget*>(txtSearchStr), static_cast<QWidget*>(grdDispWindow),
                       static_cast<QWidget*>(cmdSelect), static_cast<QWidget*>(cmdCancel)})
        w->installEventFilter(this);
}

void frmSearcher::RunSearch(const QString& text)
{
    // The query comes before any change to the grid, so if it throws, the previous rows are still
    // listed.
    const db::Recordset rs = RunSearcherQuery(foundation::Db(), m_query, text);
    const SearcherColumns columns = ColumnsOf(m_query);
    // A negative index means the result lacks that field: the heading then falls back to the
    // configured column name and the cells stay blank.
    const int description = rs.FieldIndex(columns.description);
    const int code = rs.FieldIndex(columns.code);
    grdDispWindow->SetRows(2);
    grdDispWindow->Clear();
    grdDispWindow->SetCols(3);
    // Row 0 holds the headings, so 5 records need 6 rows and an empty result leaves 1.
    grdDispWindow->SetRows(rs.RecordCount() + 1);
    grdDispWindow->SetTextMatrix(0, 1, description >= 0 ? rs.FieldName(description) : columns.description);
    grdDispWindow->SetTextMatrix(0, 2, code >= 0 ? rs.FieldName(code) : columns.code);
    for (int c = 1; c < 3; ++c)
        grdDispWindow->SetCellFontBold(0, c, true);
    int r = 1;
    for (const QVariantList& row : rs.Rows()) {
        grdDispWindow->SetTextMatrix(r, 1, description >= 0 ? row.value(description).toString() : QString());
        grdDispWindow->SetTextMatrix(r, 2, code >= 0 ? row.value(code).toString() : QString());
        ++r;
    }
    grdDispWindow->SetColWidth(0, 200);
    grdDispWindow->SetColWidth(1, 4150);
    grdDispWindow->SetColWidth(2, 2000);
    const bool any = grdDispWindow->Rows() > 1;
    ui::OfferFirstRow(*grdDispWindow, text);
    cmdSelect->setEnabled(any);
}

void frmSearcher::SearchAgain()
{
    try {
        RunSearch(txtSearchStr->text());
    } catch (const std::exception& e) {
        // The picker stays open with an empty list; the user may search again or cancel.
        grdDispWindow->SetRows(1);
        // RunSearch sets the button only at its end, so after a throw it would still be as the
        // previous search left it.
        cmdSelect->setEnabled(false);
        foundation::ShowErrorBox(e);
    }
}

void frmSearcher::cmdSelect_Click()
{
    // Row 0 is the heading; with no valid row the dialog stays open and the earlier result is
    // untouched.
    const int r = ui::TakenRow(*grdDispWindow);
    if (r < 1 || r >= grdDispWindow->Rows())
        return;
    m_code = grdDispWindow->TextMatrix(r, 2);
    m_description = grdDispWindow->TextMatrix(r, 1);
    m_valid = true;
    accept();
}

// Only the text changes here, no search runs; Enter in the box afterwards searches for that
// description.
void frmSearcher::grdDispWindow_EnterCell()
{
    // The focus coming into the grid makes a current cell of no row the user chose.
    const int r = ui::ChosenRow(*grdDispWindow);
    if (r >= 1 && r < grdDispWindow->Rows())
        txtSearchStr->setText(grdDispWindow->TextMatrix(r, 1));
}

void frmSearcher::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drops the result of an earlier showing. Code and description keep their old values, so
    // callers must check Valid() first.
    m_valid = false;
    txtSearchStr->setFocus();
    txtSearchStr->selectAll();
}

bool frmSearcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == txtSearchStr) {
        txtSearchStr->selectAll();
        // Returning false lets the box still do its own focus handling.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == grdDispWindow) {
        if (IsEnter(*key)) {
            // Enter on no row leaves the list with nothing chosen, as Esc does: the window it was
            // opened from hands the keys on.
            if (!ui::RowChosen(*grdDispWindow))
                reject();
            else if (cmdSelect->isEnabled())
                cmdSelect_Click();
            // Consumed even when SELECT is disabled, so that QDialog does not press its default
            // button.
            return true;
        }
        return false;
    }
    // In the box, Enter searches and then moves the focus on, even after a failed search, since
    // SearchAgain catches the error. On SELECT or CANCEL it only moves the focus and does not
    // press the button.
    if (IsEnter(*key)) {
        if (watched == txtSearchStr)
            SearchAgain();
        ui::FocusNextField(static_cast<QWidget*>(watched));
        return true;
    }
    if (watched == txtSearchStr && key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
        ui::KeysIntoList(*grdDispWindow);
        return true;
    }
    return false;
}

} // namespace registration
