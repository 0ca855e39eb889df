/*
 * Edits the medication lines of a discharge sheet in a grid and writes them to the database along
 * with the sheet. LoadMedications lays the grid out for the site and fills it from a stored
 * procedure; typing then passes through one floating entry box run by ui::EntryGrid, whose
 * callbacks write the cells and append lines. LinesToSave turns the cells back into
 * DischargeMedicationLine values, which SaveDischargeSheet stores with the sheet in one
 * transaction. The column constants tie layout, loading, the completeness check and saving
 * together, so they must change as one. The site flag in Impl is false until the first load sets
 * it.
 */
#include "discharge/DischargeMedications.h"

#include "components/CodeSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/EntryGrid.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace discharge {

namespace {

const QString kUpdateSheetProc = QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet");
const QString kLoadLinesProc = QStringLiteral("STATION..LoadNurseMedications");
// The pharmacy, whose items the medicine search offers.
const QString kPharmacy = QStringLiteral("20");

// Columns of the grid.
constexpr int kDrugCol = 1;
constexpr int kDoseCol = 2;
constexpr int kFrequencyCol = 3;
constexpr int kDurationCol = 4;
constexpr int kTimeACol = 5;
constexpr int kTimeCCol = 7;
constexpr int kRemarksCol = 8;
constexpr int kPlainCols = 8; // elsewhere: "#" and the seven columns of a line
constexpr int kQotCols = 9;   // at "QOT" also "Remarks"
constexpr int kRemarksTwips = 4000;

// Entry limits of the columns 0 to 8 (0: none).
constexpr std::array<int, kQotCols> kEntryMaxLength{0, 200, 200, 50, 50, 20, 20, 20, 0};

// A caption longer than `width` comes back uncut; a shorter one is filled with blanks, so "Drugs"
// at 66 is 5 letters and 61 blanks.
QString Padded(const char* caption, int width)
{
    return QString::fromLatin1(caption).leftJustified(width, u' ');
}

// The header; the padding sets the widths of the columns.
QString HeaderFormat(bool withRemarks)
{
    // The cells stand in the order of the column constants: eight of them match kPlainCols, and
    // "Remarks" as the ninth matches kQotCols.
    QStringList cells{QStringLiteral("#"),      Padded("Drugs", 66), Padded("Dose", 9), Padded("Frequency", 14),
                      Padded("Duration", 13), Padded("A", 9),      Padded("P", 9),    Padded("N", 9)};
    if (withRemarks)
        cells << QStringLiteral("Remarks");
    return cells.join(u'|');
}

bool IsQot()
{
    return foundation::G().HospitalClientCode == u"QOT";
}

void Notify(const QString& text, const QString& title = QStringLiteral("Notification"))
{
    ui::MsgBox(text, ui::vbInformation, title);
}

// Both public writers go through here. A refused visit throws before the procedure is called, so
// neither of them can update a sheet for a visit that is not on file.
void CallSheetUpdate(db::Connection& conn, const DischargeSheetUpdate& sheet)
{
    if (const QString refusal = SheetVisitRefusal(conn, sheet.idNum); !refusal.isEmpty())
        throw db::DbError(refusal);
    // The values are matched by position, so their order must stay that of the procedure's
    // parameters. The user id is sent twice, which makes nine values; the diet, when sent, has to
    // be the tenth.
    db::Params args{sheet.idNum.trimmed(),
                    sheet.instructions.trimmed(),
                    sheet.medications,
                    sheet.userId.trimmed(),
                    sheet.userId.trimmed(),
                    sheet.checkUpTo.trimmed(),
                    sheet.checkUpInOn.trimmed(),
                    sheet.changed,
                    sheet.transNum};
    if (sheet.withDiet)
        args << sheet.diet;
    conn.callProc(kUpdateSheetProc, args);
}

} // namespace

QString SheetVisitRefusal(db::Connection& conn, const QString& idNum)
{
    const QString visit = text::TrimBlanks(idNum);
    if (visit.isEmpty())
        return QStringLiteral("Please select patient first.");
    // The form of the visit number decides which table is asked, so an admission is not found by
    // looking among the out-patients. Only the presence of a row counts, hence the constant in the
    // select.
    const QString read = foundation::IsOutPatientVisit(visit)
                             ? QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?")
                             : QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbPatient WHERE IDNum = ?");
    if (conn.open(read, {visit}).IsEmpty())
        return QStringLiteral("Admission No. ") + visit + QStringLiteral(" is not on file. Nothing was saved.");
    return {};
}

void UpdateDischargeSheet(db::Connection& conn, const DischargeSheetUpdate& sheet)
{
    CallSheetUpdate(conn, sheet);
}

// The transaction is opened before the sheet's update, and Commit comes after the last insert. An
// exception from the visit check or any statement leaves the function before Commit is reached.
void SaveDischargeSheet(db::Connection& conn, const DischargeSheetUpdate& sheet,
                        const QVector<DischargeMedicationLine>& lines, bool withRemarks)
{
    const QString idNum = sheet.idNum.trimmed();
    db::TransactionGuard tx(conn);
    CallSheetUpdate(conn, sheet);
    db::ReachSaveProbe("sheet");
    // The visit's lines are replaced as a whole, not matched one by one, so an empty `lines`
    // leaves the visit with no medications.
    conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeMedications WHERE IDNum = ?"), {idNum});
    db::ReachSaveProbe("lines deleted");
    // The server's clock supplies Transdate, so it has no bound value. Seven cell texts, the user
    // and the visit fill the nine marks; Remarks stands last in the column list so that its value
    // can simply be appended as the tenth.
    const QString insert =
        withRemarks ? QStringLiteral("INSERT INTO STATION..tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, "
                                     "TimeA, TimeB, TimeC, Transdate, UserID, IDNum, Remarks) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?, ?, ?)")
                    : QStringLiteral("INSERT INTO STATION..tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, "
                                     "TimeA, TimeB, TimeC, Transdate, UserID, IDNum) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?, ?)");
    for (const DischargeMedicationLine& line : lines) {
        db::Params values{line.drug,  line.dose,  line.frequency, line.duration, line.timeA,
                          line.timeB, line.timeC, sheet.userId,   idNum};
        if (withRemarks)
            values << line.remarks;
        conn.execute(insert, values);
        db::ReachSaveProbe("medication line");
    }
    tx.Commit();
}

struct DischargeMedicationGrid::Impl
{
    ui::EntryGrid* entry = nullptr;
    // Taken from the site code at each load and kept, so that entry, the completeness check and
    // saving follow the layout on screen.
    bool qot = false;
    std::array<int, kQotCols> entryMaxLength{};
};

DischargeMedicationGrid::DischargeMedicationGrid(QWidget* parent)
    : QWidget(parent)
    , d(new Impl)
{
    setObjectName(QStringLiteral("DischargeMedicationGrid"));
    grdDrugs = ui::named<ui::FlexGrid>(this, QStringLiteral("grdDrugs"));
    grdDrugs->SetFixedRows(1);
    grdDrugs->SetFixedCols(1);
    grdDrugs->SetFormatString(HeaderFormat(false));
    // The entry box takes its height from the cell in row 1 at the end of this constructor, so
    // that row has to exist.
    grdDrugs->EnsureOneDataRow();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdDrugs);
    lblTimes = ui::named<QLabel>(this, QStringLiteral("lblTimes"));
    lblTimes->setText(QStringLiteral("Times to take the medicine: A = AM, P = PM, N = Night"));
    layout->addWidget(lblTimes);

    // The entry box and the "..." button float over the grid, outside the layout.
    txtEntry = ui::named<QLineEdit>(this, QStringLiteral("txtEntry"));
    txtEntry->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    txtEntry->hide();
    cmdFind = ui::named<QPushButton>(this, QStringLiteral("cmdFind"), QStringLiteral("..."));
    // The button takes no focus, so a click on it does not pull the focus out of the entry box
    // whose text starts the search.
    cmdFind->setFocusPolicy(Qt::NoFocus);
    cmdFind->setFixedWidth(24);
    cmdFind->hide();

    d->entry = new ui::EntryGrid(this, grdDrugs, txtEntry, nullptr, this);
    ui::EntryGrid& entry = *d->entry;
    entry.SetActiveKeys(ui::EntryGrid::KeyEnter | ui::EntryGrid::KeyUpDown);
    entry.SetUpperKey([](int key) { return key; }); // typed as typed
    entry.SetApostropheTyped(true);
    entry.SetF3Action([] {}); // lines are never deleted: an emptied drug is not saved
    entry.SetClickEntersCell(true);
    // Esc in a cell drops its typing and leaves the cell, never the sheet; Enter on the grid
    // takes the cell up again.
    entry.SetEscapeLeavesCell(true);
    connect(grdDrugs, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii != 13)
            return;
        keyAscii = 0;
        d->entry->EnterCurrentCell();
    });
    entry.SetKeyCol(kDrugCol);
    entry.SetLastEntryCol(kTimeCCol);
    // Lines are appended by the rules of this grid alone.
    entry.SetAppendBelow(0, 0);
    entry.SetOpenLineRule([](int, int) { return false; });
    entry.SetCompleteRowRule([this](int row) { return IsLineComplete(row); });
    // A cell may be entered in another row only when the cells it depends on are filled there.
    // With a drug but no frequency in the target row, a move in column 2 is allowed and one in
    // column 4 is refused.
    entry.SetMayMoveToRow([this](int, int to, int col) {
        if (col > kDrugCol && grdDrugs->TextMatrix(to, kDrugCol).isEmpty())
            return false;
        return !(col > kFrequencyCol && grdDrugs->TextMatrix(to, kFrequencyCol).isEmpty());
    });
    // Column 0 is renumbered from 1 over the whole grid. LinesToSave does not read that column, so
    // the numbers are for display and are not stored.
    entry.SetRowAdded([this](int row) {
        grdDrugs->SetTopRow(row);
        for (int r = 1; r < grdDrugs->Rows(); ++r)
            grdDrugs->SetTextMatrix(r, 0, QString::number(r));
        grdDrugs->viewport()->update();
    });
    entry.SetEditorButtons(cmdFind, nullptr);
    entry.SetEditorButton(kDrugCol, ui::EntryGrid::EditorButton::Ellipsis);

    for (int col = kDrugCol; col <= kRemarksCol; ++col) {
        // `col` is captured by value, because the handler runs long after the loop variable is
        // gone.
        entry.SetCommit(col, [this, col](int row, int, const QString& text) {
            // The frequency is typed as a dosage code, and the cell receives the ResultCode of the
            // match, which may differ from the typing. An unknown code returns Stop before the
            // cell is written.
            if (col == kFrequencyCol) {
                components::CodeSearchComponent& search = components::CodeSearch();
                if (!search.SearchListing(text, components::CodeSearchDosage)) {
                    Notify(QStringLiteral("Dosage code does not exist."));
                    return ui::EntryGrid::Commit::Stop;
                }
                grdDrugs->SetTextMatrix(row, col, search.DosageRecord().ResultCode);
            } else {
                grdDrugs->SetTextMatrix(row, col, text);
            }
            // This check has to follow the write above, as IsLineComplete reads the grid and not
            // `text`. The last entry column is asked for at this moment because it is 7 or 8
            // depending on the site.
            if (col == d->entry->LastEntryCol() && IsLineComplete(row))
                AppendLine(row);
            return ui::EntryGrid::Commit::Continue;
        });
    }
    // Leaving the grid's last column appends a line where the one left is complete (after the
    // entry grid has hidden and emptied the entry box).
    connect(grdDrugs, &ui::FlexGrid::LeaveCell, this, [this] {
        // The column count is used in place of a constant, since the last column differs by site
        // and a load can widen the grid.
        if (grdDrugs->Col() == grdDrugs->Cols() - 1)
            AppendLine(grdDrugs->Row());
    });

    connect(cmdFind, &QPushButton::clicked, this, [this] {
        try {
            const QString code = shell::DrugList().ShowList(txtEntry->text(), false, kPharmacy);
            components::clsDrug& lookup = shell::DrugLookup();
            // The code from the list is looked up in the same pharmacy. When it is not found, the
            // cell and the typing stay as they were.
            if (!lookup.SearchDrug(code, kPharmacy)) {
                Notify(QStringLiteral("Medicine not found in the inventory.\n\nYou may however type the name of "
                                      "medicine manually."),
                       QStringLiteral("Notifcation"));
                return;
            }
            const int row = grdDrugs->Row();
            grdDrugs->SetColAlignment(kDrugCol, Qt::AlignLeft);
            // Only the text goes into the cell and the code is dropped, so a medicine picked here
            // is stored in the same way as one typed by hand.
            grdDrugs->SetTextMatrix(row, kDrugCol, lookup.Drug().DrugName + u' ' + lookup.Drug().Description);
            // On to the line's next entry column (the dose; at "QOT", whose dose is hidden, the
            // frequency).
            d->entry->MoveTo(row, d->qot ? kFrequencyCol : kDoseCol);
        } catch (const std::exception& e) {
            // Caught here because Qt does not support exceptions that leave a slot.
            foundation::ShowErrorBox(e);
        }
    });
    SetEntryLengths();
    txtEntry->setFixedHeight(grdDrugs->CellRect(1, kDrugCol).height());
}

DischargeMedicationGrid::~DischargeMedicationGrid()
{
    delete d;
}

void DischargeMedicationGrid::SetEntryLengths()
{
    d->entryMaxLength = kEntryMaxLength;
    // Limits are set for all nine columns even while the grid shows eight, so switching to the
    // layout with remarks needs no second call.
    for (int col = 0; col < kQotCols; ++col)
        d->entry->SetMaxLength(col, d->entryMaxLength[static_cast<size_t>(col)]);
}

bool DischargeMedicationGrid::EditorHoldsTyping() const
{
    return d->entry->EditorHoldsTyping();
}

// The layout is rebuilt before the query runs, so a failed read leaves one empty line and not the
// medications of the visit shown before.
void DischargeMedicationGrid::LoadMedications(const QString& idNum)
{
    ui::FlexGrid& g = *grdDrugs;
    // Typing left over from the previous visit is dropped before the cells under it change.
    d->entry->HideEditor();
    txtEntry->clear();
    try {
        d->qot = IsQot();
        {
            // Without the blocker, rebuilding and moving the current cell could raise LeaveCell,
            // whose handler may append a line.
            const QSignalBlocker block(grdDrugs);
            g.Clear();
            g.SetRows(2);
            g.SetFormatString(HeaderFormat(d->qot));
            // Columns hidden by an earlier load are shown again before this site's own choice is
            // applied.
            for (int col = 0; col < g.Cols(); ++col)
                g.SetColHidden(col, false);
            if (d->qot) {
                // The columns are hidden and not removed, so the column constants hold at both
                // kinds of site.
                for (int col : {kDoseCol, kDurationCol, kTimeACol, kTimeACol + 1, kTimeCCol}) {
                    g.SetColWidth(col, 0);
                    g.SetColHidden(col, true);
                }
                g.SetColWidth(kRemarksCol, kRemarksTwips);
            }
            d->entry->SetLastEntryCol(d->qot ? kRemarksCol : kTimeCCol);
            lblTimes->setVisible(!d->qot);
            g.setCurrentCell(1, kDrugCol);
        }
        // The entry box is as high as a line.
        txtEntry->setFixedHeight(g.CellRect(1, kDrugCol).height());

        const db::Recordset rs = foundation::Db().callProc(kLoadLinesProc, {idNum});
        if (!rs.IsEmpty()) {
            const QSignalBlocker block(grdDrugs);
            const QStringList fields = rs.FieldNames();
            // Fields land one column to the right because column 0 is "#": eight fields need nine
            // columns, so a grid of eight grows by one.
            if (g.Cols() < fields.size() + 1)
                g.SetCols(static_cast<int>(fields.size()) + 1);
            g.SetRows(rs.RecordCount() + 1);
            // Field order is column order: the first field goes to the drug column, so the
            // procedure must return its fields in the order of the grid.
            for (int c = 0; c < fields.size(); ++c)
                g.SetTextMatrix(0, c + 1, fields.at(c));
            const QVector<QVariantList>& rows = rs.Rows();
            for (int r = 0; r < rows.size(); ++r) {
                for (int c = 0; c < fields.size(); ++c)
                    g.SetTextMatrix(r + 1, c + 1, rows.at(r).value(c).toString());
            }
            g.setCurrentCell(1, kDrugCol);
        }
        // A remarks column brought by the result stays hidden where the site keeps none.
        if (g.Cols() > kPlainCols && !d->qot) {
            g.SetColWidth(kRemarksCol, 0);
            g.SetColHidden(kRemarksCol, true);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

QVector<DischargeMedicationLine> DischargeMedicationGrid::LinesToSave() const
{
    const ui::FlexGrid& g = *grdDrugs;
    // A grid of eight columns has no remarks cell; this gives an empty text there and does not
    // read past the last column.
    auto cell = [&g](int row, int col) { return col < g.Cols() ? g.TextMatrix(row, col) : QString(); };
    QVector<DischargeMedicationLine> lines;
    for (int row = 1; row < g.Rows(); ++row) {
        // Trimming serves this test alone; the cell is passed on as typed. A line lacking its dose
        // or times is still saved, since the drug is the single requirement.
        if (cell(row, kDrugCol).trimmed().isEmpty())
            continue;
        lines.append({cell(row, kDrugCol), cell(row, kDoseCol), cell(row, kFrequencyCol), cell(row, kDurationCol),
                      cell(row, kTimeACol), cell(row, kTimeACol + 1), cell(row, kTimeCCol), cell(row, kRemarksCol)});
    }
    return lines;
}

bool DischargeMedicationGrid::WithRemarks() const
{
    return d->qot;
}

void DischargeMedicationGrid::StartEntry()
{
    {
        const QSignalBlocker block(grdDrugs);
        grdDrugs->EnsureOneDataRow();
        grdDrugs->setCurrentCell(1, kDrugCol);
    }
    d->entry->EnterCurrentCell();
}

bool DischargeMedicationGrid::IsLineComplete(int row) const
{
    const ui::FlexGrid& g = *grdDrugs;
    // Row 0 is the header, and callers may pass a row the grid does not have; both count as
    // incomplete.
    if (row < 1 || row >= g.Rows())
        return false;
    auto filled = [&g, row](int col) { return col < g.Cols() && !g.TextMatrix(row, col).isEmpty(); };
    if (!filled(kDrugCol))
        return false;
    if (d->qot)
        return filled(kFrequencyCol);
    // One time is enough: a line with drug, dose, frequency, duration and only the N cell filled
    // is complete, and without any time it is not.
    return filled(kDoseCol) && filled(kFrequencyCol) && filled(kDurationCol) &&
           (filled(kTimeACol) || filled(kTimeACol + 1) || filled(kTimeCCol));
}

void DischargeMedicationGrid::AppendLine(int row)
{
    d->entry->AddRow(row);
}

} // namespace discharge
