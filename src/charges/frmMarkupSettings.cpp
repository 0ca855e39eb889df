/*
 * Maintains the table of ER mark-ups from which frmMarkUp offers the active entries. The dialog
 * moves between two states: browsing, where the list is live and the fields are locked, and entry,
 * where Add or Edit has unlocked the fields and locked the list. Clicking a row or pressing Edit
 * reads the entry afresh from the database into the fields. Save asks, checks, stores, and then
 * clears the fields, returns to browsing and reloads the list. Database errors end in an error box
 * inside the handlers.
 */
#include "charges/frmMarkupSettings.h"

#include "db/Connection.h"
#include "db/Like.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SignIn.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace charges {

namespace {

// The list shows every column of the table, the code first, each under its own name.
const QString kListColumns = QStringLiteral("SELECT * FROM Station..tbERMarkUp");

// Puts the records in the grid and names the columns after the fields. Column 0 is the fixed one,
// so field c is headed in column c + 1: the first field, the code, lands in column 1, where
// LoadCurrentEntry looks for it. The loop stops at whichever runs out first, fields or columns.
void ShowEntries(ui::FlexGrid& grid, const db::Recordset& rs)
{
    foundation::BindRecordset(grid, rs);
    for (int c = 0; c < rs.FieldCount() && c + 1 < grid.Cols(); ++c)
        grid.SetTextMatrix(0, c + 1, rs.FieldName(c));
}

} // namespace

// The whole text must read as a number once outer blanks are gone: " 0.25 " and "0" pass, while an
// empty text, "10%", "1,5" and "-1" fail.
bool IsValidMarkup(const QString& text)
{
    bool ok = false;
    const double value = text::TrimBlanks(text).toDouble(&ok);
    return ok && value >= 0;
}

frmMarkupSettings::frmMarkupSettings(QWidget* parent)
    : QDialog(parent)
    , txtSearch(ui::named<QLineEdit>(this, QStringLiteral("txtSearch")))
    , tlbbtnSearch(ui::named<QToolButton>(this, QStringLiteral("tlbbtnSearch")))
    , grdListing(ui::named<ui::FlexGrid>(this, QStringLiteral("grdListing")))
    , txtCode(ui::named<QLineEdit>(this, QStringLiteral("txtCode")))
    , txtDesc(ui::named<QLineEdit>(this, QStringLiteral("txtDesc")))
    , txtMarkup(ui::named<QLineEdit>(this, QStringLiteral("txtMarkup")))
    , optMarkup_0(ui::named<QRadioButton>(this, QStringLiteral("optMarkup_0"), QStringLiteral("*")))
    , optMarkup_1(ui::named<QRadioButton>(this, QStringLiteral("optMarkup_1"), QStringLiteral("+")))
    , chkActive(ui::named<QCheckBox>(this, QStringLiteral("chkActive"), QStringLiteral("Active")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , cmdAdd(ui::named<QPushButton>(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add")))
    , cmdEdit(ui::named<QPushButton>(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit")))
    , cmdExit(ui::named<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmMarkupSettings"));
    setWindowTitle(QStringLiteral("Mark Up Settings"));
    tlbbtnSearch->setText(QStringLiteral("Search"));
    txtCode->setReadOnly(true);
    txtMarkup->setProperty("noUpperCase", true);
    // Neither option is chosen until an entry says which.
    auto* operations = new QButtonGroup(this);
    // An exclusive group would refuse to uncheck its last chosen button, and cmdSave_Click needs
    // to clear both. The two toggled handlers below keep the options from being on together
    // instead.
    operations->setExclusive(false);
    operations->addButton(optMarkup_0);
    operations->addButton(optMarkup_1);
    // Unchecking the other button fires its own toggled with false, which does nothing, so the two
    // handlers cannot call each other endlessly.
    connect(optMarkup_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optMarkup_1->setChecked(false);
    });
    connect(optMarkup_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optMarkup_0->setChecked(false);
    });
    txtSearch->setProperty("enterHandled", true);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(txtSearch, 1);
    search->addWidget(tlbbtnSearch);
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Code"), this), 0, 0);
    entry->addWidget(txtCode, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Description"), this), 1, 0);
    entry->addWidget(txtDesc, 1, 1, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("Mark up"), this), 2, 0);
    entry->addWidget(txtMarkup, 2, 1);
    entry->addWidget(optMarkup_0, 2, 2);
    entry->addWidget(optMarkup_1, 2, 3);
    entry->addWidget(chkActive, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdAdd, cmdEdit, cmdExit})
        buttons->addWidget(b);
    auto* layout = new QGridLayout(this);
    layout->addLayout(search, 0, 0);
    layout->addWidget(grdListing, 1, 0);
    layout->addLayout(entry, 2, 0);
    layout->addLayout(buttons, 3, 0);
    resize(560, 480);

    connect(tlbbtnSearch, &QToolButton::clicked, this, &frmMarkupSettings::Search);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmMarkupSettings::Search);
    connect(grdListing, &ui::FlexGrid::Click, this, &frmMarkupSettings::grdListing_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMarkupSettings::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMarkupSettings::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMarkupSettings::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    foundation::DiscardApostrophes(this);
    ui::InstallKeyFilter(this);

    // The grid is laid out before the load because an empty table leaves it untouched, and these
    // headings with one blank row are then what shows.
    SetUpGrid();
    SetEntryState(false);
    load_Normalvalues();
}

void frmMarkupSettings::SetUpGrid()
{
    grdListing->SetCols(4);
    grdListing->SetRows(2);
    grdListing->SetFixedRows(1);
    grdListing->SetFixedCols(1);
    const int widths[] = {200, 800, 1000, 3000};
    for (int c = 0; c < 4; ++c)
        grdListing->SetColWidth(c, widths[c]);
    grdListing->SetTextMatrix(0, 1, QStringLiteral("Code"));
    grdListing->SetTextMatrix(0, 2, QStringLiteral("MarkUp"));
    grdListing->SetTextMatrix(0, 3, QStringLiteral("Description"));
    grdListing->SetColAlignment(1, Qt::AlignCenter);
    foundation::ResetToOneEmptyRow(*grdListing);
}

void frmMarkupSettings::load_Normalvalues()
{
    try {
        const db::Recordset rs = foundation::Db().open(kListColumns + QStringLiteral(" ORDER BY MarkupID"));
        if (!rs.IsEmpty())
            ShowEntries(*grdListing, rs);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Finds descriptions that begin with the typed text, since a "%" is added at the end: "ER"
// searches for "ER%", and an empty box for "%". When nothing matches, the list keeps the rows it
// had.
void frmMarkupSettings::Search()
{
    try {
        db::Connection& conn = foundation::Db();
        // What was typed is a pattern: its % and _ are wild cards.
        const db::Recordset rs = conn.open(kListColumns + QStringLiteral(" WHERE Description") + db::kLikeEscaped +
                                               QStringLiteral(" ORDER BY MarkupID"),
                                           {db::WildcardsKept(txtSearch->text()) + u'%'});
        if (!rs.IsEmpty())
            ShowEntries(*grdListing, rs);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Fills the fields from the database by the code in the row, not from the grid's own cells, which
// may be older. Returns false, with the fields untouched, when no row is taken or the entry is not
// found. Exceptions pass to the caller, so a new caller needs its own catch.
bool frmMarkupSettings::LoadCurrentEntry()
{
    const int row = ui::TakenRow(*grdListing);
    if (row < 1)
        return false;
    const db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("Station..SearchERMarkup"), {grdListing->TextMatrix(row, 1)});
    if (rs.IsEmpty()) {
        ui::MsgBox(QStringLiteral("No data found."), ui::vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    txtCode->setText(rs.Text(QStringLiteral("MarkupID")));
    txtMarkup->setText(rs.Text(QStringLiteral("Markup")));
    txtDesc->setText(rs.Text(QStringLiteral("Description")));
    chkActive->setChecked(rs.Text(QStringLiteral("Status")) == u"A");
    const QString operation = rs.Text(QStringLiteral("Operation"));
    // Checking one option clears the other through the toggled handlers, so only the matching one
    // is set here.
    if (operation == u"*")
        optMarkup_0->setChecked(true);
    else if (operation == u"+")
        optMarkup_1->setChecked(true);
    return true;
}

// Shows the entry with the fields still locked, so the result of the load does not matter here.
// The catch keeps exceptions from leaving a slot, which Qt does not support.
void frmMarkupSettings::grdListing_Click()
{
    try {
        LoadCurrentEntry();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// True opens the fields for typing, false returns to browsing. The list is locked during entry
// because a click on it would load another entry over the typed text. txtCode is left out since it
// is read-only in both states.
void frmMarkupSettings::SetEntryState(bool entry)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtDesc, txtMarkup, chkActive, optMarkup_0, optMarkup_1})
        w->setEnabled(entry);
    cmdAdd->setEnabled(!entry);
    cmdEdit->setEnabled(!entry);
    grdListing->setEnabled(!entry);
}

void frmMarkupSettings::cmdAdd_Click()
{
    // cmdSave_Click passes this text on as the code, where an edited entry passes its own
    // MarkupID.
    txtCode->setText(QStringLiteral("NEW"));
    txtDesc->clear();
    SetEntryState(true);
    // Focus comes after SetEntryState because a disabled field cannot take it.
    txtMarkup->setFocus();
}

void frmMarkupSettings::cmdEdit_Click()
{
    try {
        const int row = ui::ChosenRow(*grdListing);
        // The second test catches the blank row that SetUpGrid leaves when there are no entries.
        if (row < 1 || grdListing->TextMatrix(row, 1).isEmpty()) {
            ui::MsgBox(QStringLiteral("Sorry, no code to edit."), ui::vbCritical, QStringLiteral("Notification"));
            return;
        }
        // The fields unlock only after a successful load, so an entry that is no longer found
        // cannot be opened for editing.
        if (!LoadCurrentEntry())
            return;
        SetEntryState(true);
        txtMarkup->setFocus();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The order matters: nothing is stored before the question and both checks have passed, and
// nothing is cleared before the store has succeeded. If the procedure throws, the typed text and
// the unlocked fields remain for another try.
void frmMarkupSettings::cmdSave_Click()
{
    try {
        if (ui::Ask(ui::YesDoes::Stores,
                    QStringLiteral("Are you sure you want to save this entry?"),
                    ui::vbYesNo | ui::vbQuestion,
                    QStringLiteral("Notification")) != ui::vbYes) {
            // Answering no refreshes the list only; the fields keep their text and their state.
            load_Normalvalues();
            return;
        }
        if (txtDesc->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Can't save blank description."), ui::vbExclamation, QStringLiteral("Notification"));
            ui::FocusRefusedField(txtDesc);
            return;
        }
        // The chooser multiplies or adds the value: a text or a negative one would price a line
        // wrongly or not at all.
        if (!IsValidMarkup(txtMarkup->text())) {
            ui::MsgBox(QStringLiteral("Please enter a mark up of 0 or more."), ui::vbExclamation,
                       QStringLiteral("Notification"));
            ui::FocusRefusedField(txtMarkup);
            return;
        }
        // frmMarkUp lists only status "A", so an entry saved as "I" stays in this table but is no
        // longer offered there.
        const QString status = chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
        // These are the signs frmMarkUp compares against. With a value of 0.2, "*" turns a price
        // of 100 into 120, and "+" turns it into 100.2.
        const QString operation = optMarkup_0->isChecked() ? QStringLiteral("*") : QStringLiteral("+");
        foundation::Db().callProc(QStringLiteral("Station..SaveERMarkupValues"),
                                  {txtCode->text(), txtMarkup->text(), txtDesc->text(), status, operation});
        ui::MsgBox(QStringLiteral("Mark up successfully saved."), ui::vbInformation, QStringLiteral("Notification"));
        txtCode->clear();
        txtDesc->clear();
        txtMarkup->clear();
        optMarkup_0->setChecked(false);
        optMarkup_1->setChecked(false);
        SetEntryState(false);
        // Reloads the full list in code order, so an earlier search no longer narrows it.
        load_Normalvalues();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace charges
