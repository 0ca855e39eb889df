/*
 * Turns clicks, typed codes and menu choices in the diagnosis grid into changes of the shared
 * DiagnosisRows, then redraws the grid from them. A click puts the entry box over a cell, each key
 * released there may clear what the cell held, and Enter looks the code up and fills the row's
 * description, package and fees. The grid's current row and column decide what an entry applies
 * to, so they must be set before the key handlers run. QARV orders follow the same path but use
 * other columns for the descriptions and skip the package and fee steps.
 */
#include "discharge/CaseRateEntry.h"

#include "components/CodeSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "discharge/FinalDescriptionDialogs.h"
#include "discharge/frmPHICRVS.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace discharge {

// The rows and the canceled flag are bound by reference: they must outlive this object, and a
// change made here is seen by their owner at once.
CaseRateDiagnosisEntry::CaseRateDiagnosisEntry(QWidget* dialogParent,
                                               ICaseRateOrderWindow& window,
                                               ui::FlexGrid* grid,
                                               QLineEdit* entryBox,
                                               QMenu* rowMenu,
                                               QLineEdit* otherFeeBox,
                                               QLineEdit* case1FeeBox,
                                               QLineEdit* case2FeeBox,
                                               DiagnosisRows& rows,
                                               bool& canceled)
    : m_dialogParent(dialogParent)
    , m_window(window)
    , mshflxICD(grid)
    , txtDiagEntry(entryBox)
    , mnuPop(rowMenu)
    , txtEntry(otherFeeBox)
    , txtCase1Dr(case1FeeBox)
    , txtCase2Dr(case2FeeBox)
    , m_rows(rows)
    , blnCanceled(canceled)
{
}

void CaseRateDiagnosisEntry::Tell(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Notification"));
}

// The cast yields null both for a component that was not created and for one of another type, so
// one test covers both. The exception ends up in the error box of txtDiagEntry_KeyDown.
components::ICDCodeSearch& CaseRateDiagnosisEntry::ICDSearch()
{
    auto* search = dynamic_cast<components::ICDCodeSearch*>(shell::Siblings().ICDSearch.get());
    if (!search)
        throw std::runtime_error("Object variable or With block variable not set");
    return *search;
}

// Starts the grid and the rows afresh, so diagnoses entered earlier are dropped. Widths and
// headers are matched by position and need one entry for each of the kDxCols columns.
void CaseRateDiagnosisEntry::SetUpDiagnosisGrid()
{
    const bool qarv = m_window.IsQARV();
    const bool searchRvs = foundation::Parameters().HBPSSearchRVS();
    mshflxICD->SetFixedCols(0);
    mshflxICD->SetCols(kDxCols);
    mshflxICD->SetRows(3);
    m_rows = DiagnosisRows();
    const int widths[] = {0, 1000, 1000, 4300, 1000, 4000, 1000, 1000, 2000};
    const char* const headers[] = {"",
                                   "ICD",
                                   "RVS Code",
                                   "Description/Diagnosis",
                                   "RUV Pts.",
                                   "Case Rate/Subgroup",
                                   "Hosp. Fee",
                                   "Prof. Fee",
                                   "Operation Date"};
    for (int c = 0; c < kDxCols; ++c) {
        mshflxICD->SetColWidth(c, widths[c]);
        mshflxICD->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    // QARV shows no package, fee or date columns; a width of 0 hides them while their cells stay
    // usable. The kDxRuv column then holds the RVS description instead of points, which is why it
    // is widened and, with the RVS search on, renamed.
    if (qarv) {
        for (int c = kDxPackage; c < kDxCols; ++c)
            mshflxICD->SetColWidth(c, 0);
        mshflxICD->SetColWidth(kDxDescription, 5750);
        mshflxICD->SetColWidth(kDxRuv, 5750);
        if (searchRvs) {
            mshflxICD->SetTextMatrix(0, kDxDescription, QStringLiteral("ICD Description"));
            mshflxICD->SetTextMatrix(0, kDxRuv, QStringLiteral("RVS Description"));
        } else {
            mshflxICD->SetColWidth(kDxRvs, 0);
        }
    }
}

// Copies m_rows into the grid, so code that changes a row only has to call this afterwards. Row 0
// is the header and is left alone. The current row is put back at the end if it still exists,
// because the entry methods read it from the grid.
void CaseRateDiagnosisEntry::PaintDiagnoses()
{
    const int current = mshflxICD->Row();
    mshflxICD->SetRedraw(false);
    mshflxICD->SetRows(m_rows.Rows());
    for (int r = 1; r < m_rows.Rows(); ++r) {
        for (int c = 0; c < kDxCols; ++c)
            mshflxICD->SetTextMatrix(r, c, m_rows.Cell(r, c));
        const CaseTag tag = m_rows.Tag(r);
        mshflxICD->SetRowColors(r,
                                0,
                                kBlack,
                                tag == CaseTag::First    ? kFirstCaseRate
                                : tag == CaseTag::Second ? kSecondCaseRate
                                                         : kUntagged);
        const QString package = m_rows.Cell(r, kDxPackage);
        // A row without a package and one marked kNoCaseRate count alike and are painted red;
        // ShowRowMenu uses the same test to offer the tags.
        const bool named = !package.isEmpty() && package.compare(kNoCaseRate, Qt::CaseInsensitive) != 0;
        mshflxICD->SetCellForeColor(r, kDxPackage, named ? kPackageBlue : kRed);
    }
    mshflxICD->SetRedraw(true);
    if (current >= 1 && current < mshflxICD->Rows())
        mshflxICD->SetRow(current);
}

// The index counts the visible lines from the top, not the rows: with row 4 at the top, index 2
// means row 6. An index past the last row does nothing.
void CaseRateDiagnosisEntry::cmdICDSearch_Click(int index)
{
    if (!m_window.OrderOpen()) {
        Tell(kNoLongerAllowed);
        return;
    }
    mshflxICD->SetCol(kDxIcd);
    const int row = mshflxICD->TopRow() + index;
    if (row >= mshflxICD->Rows())
        return;
    mshflxICD->SetRow(row);
    // The emptied box makes the Enter below an open search without a keyword. The row and column
    // have to be set by now, since the key handler takes them from the grid.
    txtDiagEntry->clear();
    txtDiagEntry->setVisible(false);
    txtDiagEntry_KeyDown(13);
    mshflxICD->SetCol(kDxDescription);
}

void CaseRateDiagnosisEntry::mshflxICD_Click()
{
    if (!m_window.OrderOpen()) {
        Tell(kNoLongerAllowed);
        return;
    }
    const int row = mshflxICD->Row();
    const int col = mshflxICD->Col();
    // The ICD cell can be typed into on any order still open, the RVS cell only where the RVS
    // search is switched on. A click elsewhere closes the box.
    const bool editable = col == kDxIcd || (col == kDxRvs && foundation::Parameters().HBPSSearchRVS());
    if (row >= 1 && editable) {
        PlaceDiagnosisEntryBox(col, row);
        txtDiagEntry->setFocus();
        txtDiagEntry->end(false);
    } else {
        HideDiagnosisEntry();
    }
}

void CaseRateDiagnosisEntry::PlaceDiagnosisEntryBox(int col, int row)
{
    QRect cell = mshflxICD->CellRect(row, col);
    // The box lies inside the grid widget, so the cell's rectangle is moved by the frame's width
    // to cover the cell exactly.
    cell.translate(mshflxICD->frameWidth(), mshflxICD->frameWidth());
    cell.setWidth(std::max(cell.width(), Px(1000)));
    txtDiagEntry->setGeometry(cell);
    txtDiagEntry->setVisible(true);
    txtDiagEntry->raise();
    // The box starts with the stored text, so txtDiagEntry_KeyUp sees no edit until a key really
    // changes it.
    txtDiagEntry->setText(m_rows.Cell(row, col));
}

void CaseRateDiagnosisEntry::HideDiagnosisEntry()
{
    txtDiagEntry->setVisible(false);
}

// Compares the box with the stored cell, so arrow keys and other keys that leave the text alone
// change nothing. Once the text differs, what belonged to the old code is cleared, and the totals
// follow except at QARV.
void CaseRateDiagnosisEntry::txtDiagEntry_KeyUp()
{
    try {
        const int row = mshflxICD->Row();
        const int col = mshflxICD->Col();
        if (row < 1 || row >= m_rows.Rows() || (col != kDxIcd && col != kDxRvs))
            return;
        if (m_rows.Cell(row, col) == txtDiagEntry->text())
            return;
        const bool qarv = m_window.IsQARV();
        ClearEditedDiagnosisCell(foundation::Db(), m_rows, row, col, qarv, m_window);
        if (!qarv)
            m_window.UpdateCaseRateTotals();
        PaintDiagnoses();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Works as one closed step: the flag turns away a second call made while a dialog opened from here
// is still running its own event loop. Keys other than Enter look nothing up but still repaint.
void CaseRateDiagnosisEntry::txtDiagEntry_KeyDown(int keyCode)
{
    if (m_inKeyDown)
        return;
    m_inKeyDown = true;
    // No second edit can start from the grid while this one runs. Disabling the grid takes the
    // focus from the box in it; the keys come back to the box, or to the grid once it is hidden.
    const bool typing = txtDiagEntry->window()->focusWidget() == txtDiagEntry;
    mshflxICD->setEnabled(false);
    try {
        if (keyCode == 13) {
            const QString key = txtDiagEntry->text();
            const int row = mshflxICD->Row();
            // An empty keyword is let through for the search button; one or two characters are
            // refused. So "J1" is stopped, while "J18" and an empty box go on.
            if (!key.isEmpty() && key.size() < 3)
                ShowCustomMessage(QStringLiteral("Please enter at least three characters for the search keyword."));
            else if (mshflxICD->Col() == kDxIcd)
                EnterICDCode(row);
            else if (mshflxICD->Col() == kDxRvs && foundation::Parameters().HBPSSearchRVS())
                EnterRVSCode(row);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Painting also follows an error, so the grid shows whatever the rows hold after a partly
    // finished entry.
    PaintDiagnoses();
    mshflxICD->setEnabled(true);
    if (typing)
        (txtDiagEntry->isVisible() ? static_cast<QWidget*>(txtDiagEntry) : mshflxICD)->setFocus();
    m_inKeyDown = false;
}

// Searches for the code, refuses one already in another row, then settles the description, the
// package with its fees, and last the code itself. Each early return therefore leaves the ICD cell
// as it was.
void CaseRateDiagnosisEntry::EnterICDCode(int row)
{
    db::Connection& conn = foundation::Db();
    const bool qarv = m_window.IsQARV();
    components::ICDCodeSearch& search = ICDSearch();
    if (!search.SearchICD(txtDiagEntry->text(), true, true))
        return;
    const QString code = text::TrimBlanks(search.clsICD.ICDCode);
    if (m_rows.CodeInOtherRow(kDxIcd, code, row)) {
        ShowCustomMessage(code.toUpper() + QStringLiteral(" is already selected. Please double-check the code."));
        return;
    }
    // The flag is shared and may still be set from an earlier dialog; without this reset the check
    // further down would reject a good entry.
    blnCanceled = false;
    const QString caseRateText = text::TrimBlanks(GetICDCaseRateDescription(conn, code));
    const QString package = GetICDPackageID(conn, code);
    const bool withOperation = !m_rows.Cell(row, kDxRvs).isEmpty();
    // In a row that also has an RVS code, the description column belongs to the operation, so
    // outside QARV the diagnosis text goes to kDxIcdText instead.
    const int descriptionCol = withOperation && !qarv ? kDxIcdText : kDxDescription;
    if (!package.isEmpty()) {
        // A package whose text offers a choice needs the user to settle the final diagnosis in the
        // dialog. A package without a choice supplies its text directly, and a code without a
        // package gets its plain ICD description.
        if (FillPossibleDescriptions(conn, caseRateText, code).choice) {
            frmSpecificDiagnosis dialog(m_dialogParent);
            dialog.txtICD->setText(code);
            dialog.SplitDiagnosis(caseRateText, code);
            ui::ShowModal(&dialog);
            if (dialog.Accepted()) {
                if (!withOperation || qarv)
                    m_rows.SetCell(row, kDxDescription, dialog.Final());
                m_rows.SetCell(row, kDxIcdText, dialog.Final());
            }
            if (dialog.Canceled())
                blnCanceled = true;
        } else {
            m_rows.SetCell(row, descriptionCol, caseRateText);
        }
    } else {
        m_rows.SetCell(row, descriptionCol, text::TrimBlanks(GetICDDescription(conn, code)));
    }
    if (blnCanceled)
        return;
    // Only a row without an operation takes its package and fees from the ICD code. Its tag is
    // dropped first, as it was given for the previous code's package.
    if (!qarv && !withOperation) {
        DropTag(m_rows, row, m_window);
        if (!package.isEmpty()) {
            if (m_rows.Cell(row, kDxDescription).isEmpty())
                return; // no description chosen: the code is not taken
            m_rows.SetCell(row, kDxPackage, GetCaseRatePackageName(conn, package));
            m_rows.SetCell(row, kDxHospFee, FormatFee(GetCaseRateHospitalFee(conn, package, 1)));
            m_rows.SetCell(row, kDxProfFee, FormatFee(GetCaseRateProfFee(conn, package, 1)));
        } else {
            m_rows.SetCell(row, kDxPackage, kNoCaseRate);
            m_rows.SetCell(row, kDxHospFee, QString());
            m_rows.SetCell(row, kDxProfFee, QString());
        }
    }
    m_rows.SetCell(row, kDxIcd, code);
    GrowAfterEntry(row);
    HideDiagnosisEntry();
    // With the column on the description, txtDiagEntry_KeyUp returns early and cannot treat the
    // finished entry as a new edit.
    mshflxICD->SetCol(kDxDescription);
    if (!qarv)
        m_window.UpdateCaseRateTotals();
}

// A typed code with a known description is taken as it stands; otherwise PickRVS lets the user
// choose. If the pick comes back without a code, both cells are emptied and the entry box stays
// open for another try.
void CaseRateDiagnosisEntry::EnterRVSCode(int row)
{
    db::Connection& conn = foundation::Db();
    const QString typed = txtDiagEntry->text();
    if (!GetRVSDescription(conn, typed).isEmpty()) {
        m_rows.SetCell(row, kDxRvs, typed);
        m_rows.SetCell(row, kDxRuv, GetRVSDescription(conn, typed));
        if (!m_rows.Cell(row, kDxRuv).isEmpty()) {
            HideDiagnosisEntry();
            mshflxICD->SetCol(kDxDescription);
        }
    } else {
        const RVSPick pick = PickRVS(typed, m_dialogParent);
        m_rows.SetCell(row, kDxRvs, pick.code);
        m_rows.SetCell(row, kDxRuv, pick.description);
        if (!pick.code.isEmpty()) {
            HideDiagnosisEntry();
            mshflxICD->SetCol(kDxDescription);
        }
    }
    const QString code = m_rows.Cell(row, kDxRvs);
    // The code is already in the row by now, so a duplicate has to be taken out again together
    // with its description.
    if (m_rows.CodeInOtherRow(kDxRvs, code, row)) {
        ShowCustomMessage(code.toUpper() + QStringLiteral(" already exists. Please double-check the code."));
        m_rows.SetCell(row, kDxRvs, QString());
        m_rows.SetCell(row, kDxRuv, QString());
        return;
    }
    if (row == m_rows.Rows() - 1)
        GrowAfterEntry(row);
}

// Keeps a blank row at the end for the next diagnosis by adding one when the last row was filled.
// Entries made higher up add nothing.
void CaseRateDiagnosisEntry::GrowAfterEntry(int row)
{
    // The row just filled stays where it is, whatever the grid's length.
    if (row != m_rows.Rows() - 1)
        return;
    m_rows.AddRow();
    PaintDiagnoses();
    // Painting has already given the grid its new row, so it can be scrolled to. Growing from 10
    // to 11 rows, header included, puts row 3 at the top.
    if (m_rows.Rows() > 10)
        mshflxICD->SetTopRow(m_rows.Rows() - 8);
}

// Offers only the actions that suit the row, then carries out the one picked. A given choose
// function receives the prepared menu and stands in for showing it. Rows without a description get
// no menu.
void CaseRateDiagnosisEntry::ShowRowMenu(int row, const std::function<QAction*(QMenu*)>& choose)
{
    try {
        HideDiagnosisEntry();
        mshflxICD->setFocus();
        if (row < 1 || row >= m_rows.Rows())
            return;
        mshflxICD->SetRow(row);
        const bool qarv = m_window.IsQARV();
        const bool described =
            !m_rows.Cell(row, kDxDescription).isEmpty() || (qarv && !m_rows.Cell(row, kDxRuv).isEmpty());
        if (!described)
            return;
        const QString package = m_rows.Cell(row, kDxPackage);
        const bool tagging = !foundation::Parameters().HideCaseRateOptions() && !package.isEmpty() &&
                             package.compare(kNoCaseRate, Qt::CaseInsensitive) != 0;
        // Actions are found by object name and used directly, so the menu must contain all five
        // under exactly these names.
        const auto action = [this](const char* name) { return mnuPop->findChild<QAction*>(QString::fromLatin1(name)); };
        action("mnuCase1")->setVisible(tagging);
        action("mnuCase2")->setVisible(tagging);
        action("mnuEdit")->setVisible(!m_rows.Cell(row, kDxIcd).isEmpty());
        action("mnuEditRVS")->setVisible(!m_rows.Cell(row, kDxRvs).isEmpty());
        action("mnuUntag")->setVisible(m_rows.Tag(row) != CaseTag::None);
        QAction* chosen = nullptr;
        if (choose) {
            chosen = choose(mnuPop);
        } else {
            const QRect cell = mshflxICD->CellRect(row, kDxDescription);
            chosen = mnuPop->exec(mshflxICD->viewport()->mapToGlobal(cell.center()));
        }
        for (QLineEdit* box : {txtEntry, txtCase1Dr, txtCase2Dr})
            box->setVisible(false);
        db::Connection& conn = foundation::Db();
        // No choice, or an action hidden for this row, becomes an empty name that matches no
        // branch below.
        const QString name = chosen && chosen->isVisible() ? chosen->objectName() : QString();
        if (name == u"mnuCase1") {
            TagFirst(conn, m_rows, row, m_window);
        } else if (name == u"mnuCase2") {
            const QString refusal = TagSecond(conn, m_rows, row, m_window);
            if (!refusal.isEmpty())
                ShowCustomMessage(refusal);
        } else if (name == u"mnuUntag") {
            Untag(conn, m_rows, row, m_window);
        } else if (name == u"mnuEdit") {
            EditICDDescription(row);
        } else if (name == u"mnuEditRVS") {
            EditRVSDescription(row);
        }
        // An edited RVS description leaves column and totals alone, and an edited ICD description
        // moves only the column, since neither touches tags or fees. The other outcomes, even a
        // dismissed menu, also refresh the totals.
        if (name != u"mnuEditRVS") {
            mshflxICD->SetCol(kDxIcd);
            if (name != u"mnuEdit")
                m_window.UpdateCaseRateTotals();
        }
        PaintDiagnoses();
        mshflxICD->setVisible(true);
    } catch (const std::exception& e) {
        PaintDiagnoses();
        foundation::ShowErrorBox(e);
    }
}

// Opens the dialog on the text now in use, read from the same column EnterICDCode would have
// written. An accepted text always goes to kDxIcdText, and to the description column too unless an
// operation holds it.
void CaseRateDiagnosisEntry::EditICDDescription(int row)
{
    db::Connection& conn = foundation::Db();
    const bool qarv = m_window.IsQARV();
    const bool withOperation = !m_rows.Cell(row, kDxRvs).isEmpty();
    const QString code = text::TrimBlanks(m_rows.Cell(row, kDxIcd));
    frmSpecificDiagnosis dialog(m_dialogParent);
    dialog.txtICD->setText(code);
    dialog.txtFinal->setText(text::TrimBlanks(m_rows.Cell(row, withOperation && !qarv ? kDxIcdText : kDxDescription)));
    if (!GetICDPackageID(conn, code).isEmpty())
        dialog.SplitDiagnosis(text::TrimBlanks(GetICDCaseRateDescription(conn, code)), code);
    else
        dialog.SetDiagnosis(text::TrimBlanks(GetICDDescription(conn, code)));
    ui::ShowModal(&dialog);
    if (dialog.Accepted()) {
        if (!withOperation || qarv)
            m_rows.SetCell(row, kDxDescription, dialog.Final());
        m_rows.SetCell(row, kDxIcdText, dialog.Final());
    }
    if (dialog.Canceled())
        blnCanceled = true;
}

void CaseRateDiagnosisEntry::EditRVSDescription(int row)
{
    const bool qarv = m_window.IsQARV();
    const QString code = text::TrimBlanks(m_rows.Cell(row, kDxRvs));
    // The procedure's text sits beside the diagnosis at QARV, but takes over the description
    // column elsewhere.
    const int column = qarv ? kDxRuv : kDxDescription;
    frmSpecificProcedure dialog(m_dialogParent);
    dialog.txtRVS->setText(code);
    dialog.txtOriginalProcedure->setText(GetRVSDescription(foundation::Db(), code));
    dialog.txtProcedure->setText(text::TrimBlanks(m_rows.Cell(row, column)));
    dialog.txtProcedure->end(false);
    ui::ShowModal(&dialog);
    if (dialog.Accepted())
        m_rows.SetCell(row, column, dialog.Final());
    if (dialog.Canceled())
        blnCanceled = true;
}

} // namespace discharge
