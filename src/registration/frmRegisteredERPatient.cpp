/*
 * Turns the search boxes and the two view buttons into one filter, queries the registered visits
 * with it and shows them in a grid to pick from. The constructor builds the widgets, sets the
 * starting view before any signal is connected, and then runs the first load itself. A load clears
 * the current patient before it queries, so one is left behind when ChooseCurrentRow takes a row
 * and accepts. While a load runs, m_loading keeps the grid's own cell-entry signal from writing
 * the record counter.
 */
#include "registration/frmRegisteredERPatient.h"

#include "db/Recordset.h"
#include "foundation/BoundGrid.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "registration/PatientListQuery.h"
#include "registration/PatientListState.h"
#include "registration/SearchBoxKeys.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registration {

namespace {

// Column 0 holds no field and is kept at width 1. The two tables differ in the three date columns:
// 2160 before the first load, 1750 once a load has reset the grid.
const int kLoadWidths[] = {1, 960, 960, 3840, 2160, 2160, 2160};
const int kListWidths[] = {1, 960, 960, 3840, 1750, 1750, 1750};
// The order here is the grid's column order: the name at index i fills column i + 1, so "Patient
// Name" at index 2 lands in column 3. The names are also looked up in the recordset, so they have
// to match the query's column names.
const QStringList kFields{QStringLiteral("Hospital #"),
                          QStringLiteral("Admission #"),
                          QStringLiteral("Patient Name"),
                          QStringLiteral("Admission Date"),
                          QStringLiteral("Discharged Date"),
                          QStringLiteral("Billing Date")};

// Leaves the header and one empty row. The column count is set after the header text, so the width
// loop has its seven columns whatever the header made; the array reference stops a table of
// another length from compiling.
void ResetGrid(ui::FlexGrid& grid, const int (&widths)[7])
{
    grid.SetRows(2);
    grid.Clear();
    grid.SetFormatString(RegisteredPatientHeader());
    grid.SetCols(7);
    for (int c = 0; c < 7; ++c)
        grid.SetColWidth(c, widths[c]);
}

} // namespace

frmRegisteredERPatient::frmRegisteredERPatient(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRegisteredERPatient"));
    setWindowTitle(QStringLiteral("List of Registered ER Patients"));
    auto* Frame1 = ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Patient Searching"));
    for (int i = 0; i < 3; ++i)
        txtSearch[i] = ui::named<QLineEdit>(Frame1, QStringLiteral("txtSearch_%1").arg(i));
    Command1 = ui::named<QPushButton>(Frame1, QStringLiteral("Command1"), QStringLiteral("&Search"));
    auto* lbl1_0 = ui::named<QLabel>(this, QStringLiteral("lbl1_0"), QStringLiteral("Rec. No."));
    lblRecNum = ui::named<QLabel>(this, QStringLiteral("lblRecNum"));
    auto* Frame2 = ui::named<QFrame>(this, QStringLiteral("Frame2"));
    auto* lbl1_1 = ui::named<QLabel>(Frame2, QStringLiteral("lbl1_1"), QStringLiteral("View By"));
    optView = {ui::named<QRadioButton>(Frame2, QStringLiteral("optView_0"), QStringLiteral("Current Registration")),
               ui::named<QRadioButton>(Frame2, QStringLiteral("optView_1"), QStringLiteral("Previous Registration"))};
    mshflexList = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexList"));
    mshflexList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);

    auto* search = new QGridLayout(Frame1);
    search->addWidget(new QLabel(QStringLiteral("Search Category"), Frame1), 0, 0, 1, 3);
    const QStringList captions{QStringLiteral("Enter Lastname "),
                               QStringLiteral("Enter Hospital Number "),
                               QStringLiteral("Enter Admission Number")};
    for (int i = 0; i < 3; ++i) {
        search->addWidget(new QLabel(captions.at(i), Frame1), 1, i);
        search->addWidget(txtSearch[i], 2, i);
    }
    search->addWidget(Command1, 2, 3);
    auto* view = new QHBoxLayout(Frame2);
    view->addWidget(lbl1_1);
    view->addWidget(optView[0]);
    view->addWidget(optView[1]);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbl1_0);
    bottom->addWidget(lblRecNum);
    bottom->addStretch();
    bottom->addWidget(Frame2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(mshflexList, 1);
    layout->addLayout(bottom);
    resize(860, 480);
    // Tab goes as the window reads: the search, the list, then the view below it.
    setTabOrder(Command1, mshflexList);
    setTabOrder(mshflexList, optView[0]);
    setTabOrder(optView[0], optView[1]);

    // Checked before toggled is connected, so this does not start a load of its own; the
    // constructor's last line does that.
    optView[0]->setChecked(true);
    Command1->setEnabled(false);
    ui::InstallKeyFilter(this);
    new SearchBoxKeys(this, txtSearch, [this] { Command1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    for (int i = 0; i < 2; ++i) {
        // A switch of view toggles both buttons, one off and one on. Acting on the one that goes
        // on gives one load per switch.
        connect(optView[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Command1_Click();
        });
    }
    for (int i = 0; i < 3; ++i)
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this, i] { txtSearch_Change(i); });
    connect(mshflexList, &ui::FlexGrid::EnterCell, this, [this] { mshflexList_EnterCell(); });
    connect(mshflexList, &ui::FlexGrid::DblClick, this, [this] { ChooseCurrentRow(); });
    connect(mshflexList, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        // 13 is the carriage return, the Enter key.
        if (keyAscii == 13)
            ChooseCurrentRow();
    });

    // Form_Load.
    ListState().CurrentPatientRow = 0;
    ResetGrid(*mshflexList, kLoadWidths);
    mshflexList->setEnabled(false);
    // Called directly and not through Command1_Click, so CurrentPatientRow is still 0 when the
    // window opens.
    LoadRegisteredPatients();
}

void frmRegisteredERPatient::LoadRegisteredPatients()
{
    // False during construction, so the first load does not pull the focus to the list; a later
    // search on the open window does.
    const bool wasVisible = isVisible();
    m_loading = true;
    // Cleared before the query, so an empty or failed search cannot leave a patient from the
    // previous list as the current one.
    foundation::Patient().Clear();
    lblRecNum->clear();
    mshflexList->setEnabled(true);
    mshflexList->SetRedraw(false);
    ResetGrid(*mshflexList, kListWidths);
    try {
        RegisteredPatientFilter filter;
        filter.previous = optView[1]->isChecked();
        filter.lastName = txtSearch[0]->text();
        filter.hospNum = txtSearch[1]->text();
        filter.idNum = txtSearch[2]->text();
        const db::Recordset rows = QueryRegisteredPatients(foundation::Db(), filter);
        if (rows.IsEmpty()) {
            mshflexList->setEnabled(false);
        } else {
            // One row more than the records, for the header: 3 records make 4 rows, filled from
            // row 1 to row 3.
            mshflexList->SetRows(rows.RecordCount() + 1);
            int r = 1;
            for (const QVariantList& row : rows.Rows()) {
                for (int c = 1; c <= kFields.size(); ++c) {
                    // QVariantList::value gives an invalid QVariant for an index outside the row
                    // instead of failing, and a value without a text form leaves the cell empty.
                    const QVariant value = row.value(rows.FieldIndex(kFields.at(c - 1)));
                    mshflexList->SetTextMatrix(r, c, text::ToText(value).value_or(QString()));
                }
                ++r;
            }
            // Searched by a typed box, the first visit is offered; opened with the boxes empty,
            // none is chosen until the nurse moves onto one.
            ui::OfferFirstRow(*mshflexList, filter.lastName + filter.hospNum + filter.idNum);
            if (wasVisible)
                mshflexList->setFocus();
            // Called by hand because mshflexList_EnterCell returns early while m_loading is set.
            // An empty result skips this and leaves the counter blank.
            ShowRecordCounter();
        }
    } catch (const std::exception& e) {
        // An empty, disabled list; the picker stays usable.
        foundation::ResetToOneEmptyRow(*mshflexList);
        mshflexList->setEnabled(false);
        foundation::ShowErrorBox(e);
    }
    // Reached after a caught error too, so a failed query does not leave the cell-entry handler
    // switched off or the grid undrawn.
    m_loading = false;
    mshflexList->SetRedraw(true);
}

void frmRegisteredERPatient::Command1_Click()
{
    LoadRegisteredPatients();
    // A search leaves 1 here whether or not it found rows.
    ListState().CurrentPatientRow = 1;
}

void frmRegisteredERPatient::txtSearch_Change(int index)
{
    Command1->setEnabled(!txtSearch[index]->text().isEmpty());
}

void frmRegisteredERPatient::mshflexList_EnterCell()
{
    if (m_loading)
        return;
    ShowRecordCounter();
}

// The header is taken off the total: with 5 grid rows and row 2 chosen, the counter text is made
// from 2 and 4.
void frmRegisteredERPatient::ShowRecordCounter()
{
    // No visit chosen counts as row 0.
    lblRecNum->setText(
        RecordCounterText(ui::RowChosen(*mshflexList) ? mshflexList->Row() : 0, mshflexList->Rows() - 1));
}

void frmRegisteredERPatient::ChooseCurrentRow()
{
    // Enter or a double-click takes the visit the nurse is on, never one nobody chose.
    const int row = ui::TakenRow(*mshflexList);
    // The list is disabled after an empty or failed load, when its one row holds no visit; a row
    // below 1 is the header or no row.
    if (!mshflexList->isEnabled() || row < 1)
        return;
    // The patient is set before accept() closes the dialog, so the caller finds it in place as
    // soon as the dialog returns.
    foundation::Patient().Choose(mshflexList->TextMatrix(row, PatientListColumn::HospNum),
                                 mshflexList->TextMatrix(row, PatientListColumn::IdNum));
    accept();
}

} // namespace registration
