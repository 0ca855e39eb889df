/*
 * Lets the user pick one active ER mark-up and leaves it as a value and an operation code for the
 * opener to read after closing. A showing first resets the result to none, refills the list and
 * keeps it switched off until the box is ticked. OK then turns the hidden columns of the taken row
 * into the result, while Cancel sets the operation back to none.
 */
#include "charges/frmMarkUp.h"

#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

frmMarkUp::frmMarkUp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMarkUp"));
    auto* layout = new QVBoxLayout(this);
    lblHeading = new QLabel(QStringLiteral("Mark-Up Entry"), this);
    layout->addWidget(lblHeading);
    chkMarkup = new QCheckBox(QStringLiteral("With Additional Mark-Up?"), this);
    chkMarkup->setObjectName(QStringLiteral("chkMarkup"));
    layout->addWidget(chkMarkup);
    lblType = new QLabel(QStringLiteral(" Mark-up Type"), this);
    layout->addWidget(lblType);
    mshFlexMarkUp = new ui::FlexGrid(this);
    mshFlexMarkUp->setObjectName(QStringLiteral("mshFlexMarkUp"));
    layout->addWidget(mshFlexMarkUp);
    auto* buttons = new QHBoxLayout;
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOption);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(360, 300);
    connect(chkMarkup, &QCheckBox::clicked, this, [this] { chkMarkup_Click(); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmMarkUp::reject);
}

void frmMarkUp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        Form_Load();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmMarkUp::Form_Load()
{
    MarkUpOperation = 0;
    MarkUpValue = 0;
    ui::FlexGrid& grid = *mshFlexMarkUp;
    grid.Clear();
    grid.SetCols(4);
    grid.SetRows(2);
    grid.SetTextMatrix(0, 1, QStringLiteral("Mark-Up Type"));
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 3800);
    // Columns 2 and 3 carry the entry's value and sign. Zero width hides them from the user, but
    // cmdOption_Click reads them back by position, so the field order of the query below matters.
    grid.SetColWidth(2, 0);
    grid.SetColWidth(3, 0);
    if (foundation::Parameters().UseNewERMarkUp()) {
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("Select Description As [Mark-Up Type], MarkUp, Operation From StaTion..tbERMarkUp "
                           "Where Status = 'A'"));
        // With no active entry the grid keeps its single empty row. cmdOption_Click passes over it
        // because its description is empty, and the result stays at 0 and 0.
        if (!rs.IsEmpty())
            foundation::BindRecordset(grid, rs);
        grid.SetTextMatrix(0, 1, QStringLiteral("Mark-Up Type"));
    }
    chkMarkup->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand to switch the list and OK
    // off.
    chkMarkup_Click();
}

void frmMarkUp::chkMarkup_Click()
{
    const bool on = chkMarkup->isChecked();
    mshFlexMarkUp->setEnabled(on);
    cmdOption->setEnabled(on);
}

void frmMarkUp::cmdOption_Click()
{
    const int row = ui::TakenRow(*mshFlexMarkUp);
    if (chkMarkup->isChecked()) {
        if (row > 0 && !mshFlexMarkUp->TextMatrix(row, 1).isEmpty()) {
            MarkUpValue = text::Val(mshFlexMarkUp->TextMatrix(row, 2));
            // Blanks are dropped first so that a padded "* " still matches. An entry of 0.1 with
            // "*" gives value 0.1 and operation 1; a sign other than "*" or "+" gives no mark-up.
            const QString operation = mshFlexMarkUp->TextMatrix(row, 3).remove(u' ');
            if (operation == u"*") {
                MarkUpOperation = 1;
            } else if (operation == u"+") {
                MarkUpOperation = 2;
            } else {
                MarkUpOperation = 0;
                MarkUpValue = 0;
            }
        }
    } else {
        MarkUpValue = 0;
    }
    accept();
}

void frmMarkUp::reject()
{
    // Cancel: no mark-up (the value is still 0 from the opening).
    MarkUpOperation = 0;
    QDialog::reject();
}

} // namespace charges
