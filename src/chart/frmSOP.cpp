/*
 * Shows a searchable list of standard operating procedures and a details box for one of them. Each
 * change of the search text runs the stored procedure again and refills the grid, whose zero-width
 * columns carry the fields that the list does not show. Selecting a row copies its cells into a
 * modal frmSOPDetails, so opening the details needs no second query. The grid has to be formatted
 * before the first load, because the loader writes into columns that the formatting creates. A
 * failed load blanks the list and passes the error on to the caller, which shows it.
 */
#include "chart/frmSOP.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/CommandAvailability.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace chart {

namespace {

// The unused column 0 plus the five fields from ColTitle to ColDepartment: 1 + 5 = 6. A new field
// needs a change here, in Col, in the widths and in the loader's field list.
constexpr int kCols = 6;

QLabel* BoxLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// Frame1 is the parent of txtDescription. Members are initialised in the order of their
// declaration, so Frame1 must stay declared before it in the header.
frmSOPDetails::frmSOPDetails(QWidget* parent)
    : QDialog(parent)
    , Label1(ui::named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("STANDARD OPERATING PROCEDURE DETAILS")))
    , txtSOPCode(ui::named<QLineEdit>(this, QStringLiteral("txtSOPCode")))
    , txtSOPNo(ui::named<QLineEdit>(this, QStringLiteral("txtSOPNo")))
    , txtTitle(ui::named<QLineEdit>(this, QStringLiteral("txtTitle")))
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1")))
    , txtDescription(ui::named<QPlainTextEdit>(Frame1, QStringLiteral("txtDescription")))
    , cmdBack(ui::named<QPushButton>(this, QStringLiteral("cmdBack"), QStringLiteral("&Back ")))
    , cmdPrint(ui::named<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print && Close")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmSOPDetails"));
    setWindowTitle(QStringLiteral("Details"));
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    txtDescription->setReadOnly(true);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setMinimumSize(520, 220);
    // There is no SOP report to print.
    cmdPrint->setEnabled(false);
    cmdPrint->setToolTip(QString::fromLatin1(shell::NotAvailableText));

    auto* boxes = new QGridLayout;
    boxes->addWidget(BoxLabel(this, QStringLiteral("  SOP Code:")), 0, 0);
    boxes->addWidget(txtSOPCode, 0, 1);
    boxes->addWidget(BoxLabel(this, QStringLiteral("  SOP Number:")), 1, 0);
    boxes->addWidget(txtSOPNo, 1, 1);
    boxes->addWidget(BoxLabel(this, QStringLiteral("  Title:")), 2, 0);
    boxes->addWidget(txtTitle, 2, 1);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(new QLabel(QStringLiteral("  Description:"), Frame1));
    frame->addWidget(txtDescription);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(boxes);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    // Both buttons end the dialog with the same result, and the opener does not read it.
    connect(cmdBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    ui::InstallKeyFilter(this);
}

// frameHeader is passed as parent to Label1 and txtSearch, so its declaration has to stay ahead of
// theirs.
frmSOP::frmSOP(QWidget* parent)
    : QDialog(parent)
    , frameHeader(ui::named<QFrame>(this, QStringLiteral("frameHeader")))
    , Label1(ui::named<QLabel>(frameHeader, QStringLiteral("Label1"), QStringLiteral("STANDARD OPERATING PROCEDURE")))
    , txtSearch(ui::named<QLineEdit>(frameHeader, QStringLiteral("txtSearch")))
    , grid1(ui::named<ui::FlexGrid>(this, QStringLiteral("grid1")))
    , cmdSelect(ui::named<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&SELECT")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&CLOSE")))
{
    setObjectName(QStringLiteral("frmSOP"));
    setWindowTitle(QString());
    frameHeader->setFrameShape(QFrame::StyledPanel);
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    Label1->setFont(heading);
    grid1->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    grid1->setMinimumSize(560, 320);

    auto* header = new QVBoxLayout(frameHeader);
    header->addWidget(Label1);
    header->addWidget(txtSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameHeader);
    layout->addWidget(grid1);
    layout->addLayout(buttons);
    setTabOrder(txtSearch, grid1);
    setTabOrder(grid1, cmdSelect);
    setTabOrder(cmdSelect, cmdClose);

    // The filter lets the dialog see key presses before the search box handles them; eventFilter
    // uses this for the Down key.
    txtSearch->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmSOP::txtSearch_Change);
    connect(grid1, &ui::FlexGrid::DblClick, this, &frmSOP::cmdSelect_Click);
    // The key code arrives by reference, so setting it to 0 is visible to the grid that raised the
    // event. Code 13 is the Enter key.
    connect(grid1, &ui::FlexGrid::KeyDown, this, [this](int& keyCode, int) {
        if (keyCode == 13) {
            keyCode = 0;
            cmdSelect_Click();
        }
    });
    connect(cmdSelect, &QPushButton::clicked, this, &frmSOP::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    ui::InstallKeyFilter(this);

    // Load: the list of an empty search.
    Format_SOPGrid();
    // The error is handled here so that the constructor completes and the window still opens, with
    // a blank list, when the first load fails. An exception leaving the constructor would mean no
    // dialog at all.
    try {
        Load_SOPList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    txtSearch->setFocus();
}

// The format string names three columns, the first of them blank. SetCols comes after it and
// brings the grid to six, which gives the loader room for number, description and department.
void frmSOP::Format_SOPGrid()
{
    grid1->Clear();
    grid1->SetFormatString(QStringLiteral(" |^SOP Title |^SOP Code "));
    grid1->SetCols(kCols);
    grid1->SetColAlignment(ColTitle, Qt::AlignLeft | Qt::AlignVCenter);
    grid1->SetColAlignment(ColCode, Qt::AlignLeft | Qt::AlignBottom);
    // Indexed by Col: 6000 for the title, 1800 for the code. The columns of width 0 are out of
    // sight, but their text can still be read with TextMatrix, which the details box depends on.
    const int widths[kCols] = {0, 6000, 1800, 0, 0, 0};
    for (int c = 0; c < kCols; ++c)
        grid1->SetColWidth(c, widths[c]);
}

// Row 0 holds the headings, so two rows leave a single body row. Its cells are blanked one by one
// because it may still hold a procedure of the previous search.
void frmSOP::ClearList()
{
    grid1->SetRows(2);
    for (int c = 0; c < grid1->Cols(); ++c)
        grid1->SetTextMatrix(1, c, QString());
    grid1->SetRow(1);
}

// Replaces the list with the result for the current search text. Errors are thrown on after the
// list is cleared, so each caller needs its own handler.
void frmSOP::Load_SOPList()
{
    // Stored before the call, so it names the latest attempted search even when that one fails.
    m_searchText = txtSearch->text();
    db::Recordset rows;
    try {
        // The text goes to the procedure as typed (apostrophes included), as a bound value.
        rows = foundation::Db().callProc(QStringLiteral("station..sp_LoadSOP"), {m_searchText});
    } catch (...) {
        ClearList(); // no rows of an older search stay under this one
        throw;
    }
    if (rows.IsEmpty()) {
        // Nothing found: the list says so instead of keeping the last search's procedures.
        ClearList();
        return;
    }
    // The order must match Col, since field f goes to column ColTitle + f: "QPNumber" at f = 2
    // lands in column 3, ColNumber.
    static const char* const fields[] = {"SOPTitle", "SOPCode", "QPNumber", "SOPDescription", "Department"};
    grid1->SetRedraw(false);
    // One row more than the records, for the headings: 3 records give 4 rows, filled from row 1 to
    // row 3.
    grid1->SetRows(rows.RecordCount() + 1);
    int r = 1;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext(), ++r) {
        for (int f = 0; f < 5; ++f)
            grid1->SetTextMatrix(r, ColTitle + f, rows.Text(QString::fromLatin1(fields[f])));
        // The current row moves along with the filling, so it stands on the last procedure when
        // the loop ends.
        grid1->SetRow(r);
    }
    grid1->SetRedraw(true);
}

// Runs for each change of the text, so typing a five-letter word queries the database five times,
// and the call is not deferred until typing stops.
void frmSOP::txtSearch_Change()
{
    try {
        Load_SOPList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSOP::cmdSelect_Click()
{
    try {
        const int r = ui::TakenRow(*grid1);
        // Row 0 is the headings, so a result below 1 means that there is no procedure to open.
        if (r < 1)
            return;
        // Lives on the stack and must outlast ShowModal, which runs it. The boxes receive copies
        // of the cells, so edits in them do not reach the list.
        frmSOPDetails details(this);
        details.txtSOPCode->setText(grid1->TextMatrix(r, ColCode));
        details.txtSOPNo->setText(grid1->TextMatrix(r, ColNumber));
        details.txtTitle->setText(grid1->TextMatrix(r, ColTitle));
        // Set as plain text, so characters such as < or & in a description are shown as they are
        // and not read as markup.
        details.txtDescription->setPlainText(grid1->TextMatrix(r, ColDescription));
        ui::ShowModal(&details);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Down in the search box moves the focus to the first body row of the list. Returning true keeps
// the key from the search box; other events go on to the base class.
bool frmSOP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        grid1->setFocus();
        // Guards against a grid that holds nothing but its headings, where row 1 would not exist.
        if (grid1->Rows() > 1)
            grid1->SetRow(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace chart
