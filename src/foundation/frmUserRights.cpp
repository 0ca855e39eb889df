/*
 * Edits which rights an employee holds, as a list of check boxes. The list is filled once with the
 * active rights, and picking an employee in the search panel ticks those stored for that person
 * and enables the editing controls. Typing in the id box afterwards drops the pick and disables
 * them again, so ticks loaded for one employee can't be saved under a half-typed id. Saving joins
 * the ticked codes into one text and hands it to a stored procedure.
 */
#include "foundation/frmUserRights.h"

#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SignIn.h"
#include "foundation/UserSearchPanel.h"
#include "foundation/frmSetAccessCode.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace foundation {

namespace {
constexpr int CodeRole = Qt::UserRole; // the right code of a list entry
}

frmUserRights::frmUserRights(QWidget* parent)
    : QDialog(parent)
    , fraSearch(ui::named<QGroupBox>(this, QStringLiteral("fraSearch"), QStringLiteral("1. Search User")))
    , ucSearch(ui::named<UserSearchPanel>(fraSearch, QStringLiteral("ucSearch")))
    , fraRights(ui::named<QGroupBox>(this, QStringLiteral("fraRights"), QStringLiteral("2. Select User Rights")))
    , lstRights(ui::named<QListWidget>(fraRights, QStringLiteral("lstRights")))
    , chkSelectAll(ui::named<QCheckBox>(fraRights, QStringLiteral("chkSelectAll"), QStringLiteral("Select &All")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , cmdAccessCode(
          ui::named<QPushButton>(this, QStringLiteral("cmdAccessCode"), QStringLiteral("Set Access &Code...")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("Add/Edit User Rights "));
    ucSearch->SetEditorKeys(true);
    // On a hospital's server the access codes belong to its employee database.
    cmdAccessCode->setVisible(CanSetAccessCodes());

    auto* search = new QVBoxLayout(fraSearch);
    search->addWidget(ucSearch);
    auto* rights = new QVBoxLayout(fraRights);
    rights->addWidget(lstRights);
    rights->addWidget(chkSelectAll);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAccessCode);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addWidget(fraRights, 1);
    layout->addLayout(buttons);
    resize(520, 560);

    ui::InstallKeyFilter(this);
    DiscardApostrophes(this);

    connect(ucSearch, &UserSearchPanel::Picked, this, [this] {
        try {
            // Loading comes before the focus: it enables the frame around the list, and a disabled
            // widget can't take the focus. If loading throws, the focus isn't moved.
            LoadEmployeeRights();
            // The keys on the rights just loaded, not on the command the closed list handed them to.
            lstRights->setFocus(Qt::OtherFocusReason);
        } catch (const std::exception& e) {
            ShowErrorBox(e);
        }
    });
    // textEdited fires for typing only, not when code sets the text, so filling the id box from
    // code doesn't undo the pick.
    connect(ucSearch->txtEmployeeID, &QLineEdit::textEdited, this, &frmUserRights::ForgetPick);
    connect(lstRights, &QListWidget::itemChanged, this, &frmUserRights::ShowSelectAllState);
    // This listens to clicked, not toggled. ShowSelectAllState sets the box from code, which emits
    // toggled but not clicked, so updating the box can't tick or untick the whole list in turn.
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
    connect(cmdAccessCode, &QPushButton::clicked, this, &frmUserRights::cmdAccessCode_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Nothing can be edited or saved until an employee is picked; LoadEmployeeRights turns these
    // on.
    fraRights->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAccessCode->setEnabled(false);
    try {
        LoadRightsList();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

void frmUserRights::LoadRightsList()
{
    lstRights->clear();
    db::Recordset rs = Db().open(QStringLiteral("Select Description,ItemID From  STATION..tbNurseUserSettings "
                                                "Where Status = 'A'"));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Passing the list as parent appends the item and gives the list its ownership.
        auto* item = new QListWidgetItem(rs.Text(QStringLiteral("Description")), lstRights);
        item->setData(CodeRole, text::TrimBlanks(rs.Text(QStringLiteral("ItemID"))));
        // Entries can be ticked but not selected. The explicit check state below is also needed,
        // as Qt draws no box for an item without one.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmUserRights::LoadEmployeeRights()
{
    // The ticks of the employee shown before are removed first, because the loop below only adds
    // ticks.
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(Qt::Unchecked);
    // Ticked as the rights check reads them, so the editor shows what the program grants.
    const QString stored = StoredRights(text::TrimBlanks(ucSearch->EmployeeID()));
    for (int i = 0; i < lstRights->count(); ++i) {
        if (RightsValueHolds(stored, lstRights->item(i)->data(CodeRole).toString()))
            lstRights->item(i)->setCheckState(Qt::Checked);
    }
    // Reached only after the stored rights have been read and ticked; an exception on the way
    // skips these lines.
    fraRights->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdAccessCode->setEnabled(true);
}

void frmUserRights::ForgetPick()
{
    // With Save disabled and no name shown there is no pick to forget, so further keystrokes
    // return here without going through the list.
    if (!cmdSave->isEnabled() && ucSearch->txtEmployee->text().isEmpty())
        return;
    ucSearch->txtEmployee->clear();
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(Qt::Unchecked);
    fraRights->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAccessCode->setEnabled(false);
}

// Keeps "Select All" in step with the list after each change of an item. The loop stops at the
// first unticked entry, and an empty list counts as not all selected.
void frmUserRights::ShowSelectAllState()
{
    bool all = lstRights->count() > 0;
    for (int i = 0; i < lstRights->count() && all; ++i)
        all = lstRights->item(i)->checkState() == Qt::Checked;
    chkSelectAll->setChecked(all);
}

void frmUserRights::cmdAccessCode_Click()
{
    try {
        frmSetAccessCode dialog(text::TrimBlanks(ucSearch->EmployeeID()), ucSearch->EmployeeName(), this);
        ui::ShowModal(&dialog);
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

// Each ticked code is preceded by a bar, the first one too: ticking 29 and 31 gives "|29|31". With
// nothing ticked the text is empty.
QString frmUserRights::RightsText() const
{
    QString rights;
    for (int i = 0; i < lstRights->count(); ++i) {
        if (lstRights->item(i)->checkState() == Qt::Checked)
            rights += u'|' + lstRights->item(i)->data(CodeRole).toString();
    }
    return rights;
}

// Each item that changes calls ShowSelectAllState, so while a long list is being ticked the box is
// unticked until the last entry is done. The loop is unaffected, since it works from its own copy
// of the state.
void frmUserRights::chkSelectAll_Click(bool checked)
{
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Sends the full set of ticked rights, not the changes since loading. The window closes only after
// the call succeeds; on an error it stays open with the ticks as they were, and Save can be
// pressed again.
void frmUserRights::cmdSave_Click()
{
    try {
        Db().callProc(QStringLiteral("STATION..spNurse_SaveUserRights"),
                      {text::TrimBlanks(ucSearch->EmployeeID()), RightsText(), EmployeeCode()});
        ui::MsgBox(QStringLiteral("User rights updated"), ui::vbInformation, QStringLiteral("Notification"));
        accept();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

} // namespace foundation
