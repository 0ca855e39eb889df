/*
 * Builds and runs two modal dialogs that settle the final wording of a coded diagnosis or
 * procedure. The opener fills the public boxes, and for a diagnosis the list through
 * SplitDiagnosis() or SetDiagnosis(), before showing the dialog. A diagnosis picked from the list
 * is copied into the final box, where it can be edited; a procedure's final text is typed beside
 * the code's own description. OK refuses a blank text, otherwise stores it with the accepted flag
 * and closes. The opener then reads Accepted(), Canceled() and Final() from the dialog object.
 */
#include "discharge/FinalDescriptionDialogs.h"

#include "discharge/CaseRateLookups.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

namespace {

void Tell(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Notification"));
}

// The final boxes keep the letters as typed when the hospital stores PhilHealth texts as they are.
void UpperCaseUnlessStored(QLineEdit* box)
{
    // The choice travels as a property on the box, so it is taken once, when the dialog is built;
    // a later change of the parameter reaches the next dialog, not this one.
    box->setProperty("noUpperCase", foundation::Parameters().DisableAutoUCaseHBPS());
}

} // namespace

// The list is reset before the opener sees it, so the grid already has its heading and a blank row
// even when neither SplitDiagnosis() nor SetDiagnosis() is called.
frmSpecificDiagnosis::frmSpecificDiagnosis(QWidget* parent)
    : QDialog(parent)
    , txtICD(ui::named<QLineEdit>(this, QStringLiteral("txtICD")))
    , flxDiagnoses(ui::named<ui::FlexGrid>(this, QStringLiteral("flxDiagnoses")))
    , txtFinal(ui::named<QLineEdit>(this, QStringLiteral("txtFinal")))
    , cmdOk(ui::named<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("OK")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmSpecificDiagnosis"));
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    txtICD->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    auto* code = new QHBoxLayout;
    code->addWidget(new QLabel(QStringLiteral("ICD CODE : "), this));
    code->addWidget(txtICD, 1);
    layout->addLayout(code);
    layout->addWidget(new QLabel(QStringLiteral("LIST OF POSSIBLE DESCRIPTIONS FOR FINAL DIAGNOSIS:"), this));
    layout->addWidget(flxDiagnoses, 1);
    layout->addWidget(new QLabel(QStringLiteral("Double-click the selected item."), this));
    layout->addWidget(new QLabel(QStringLiteral("FINAL DIAGNOSIS:"), this));
    layout->addWidget(txtFinal);
    layout->addWidget(new QLabel(QStringLiteral("Note: You may edit description using the text box below."), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(560, 360);
    UpperCaseUnlessStored(txtFinal);
    ui::InstallKeyFilter(this);
    ResetList();
    connect(flxDiagnoses, &ui::FlexGrid::DblClick, this, &frmSpecificDiagnosis::flxDiagnoses_DblClick);
    // Enter on a description takes it, as a double-click does.
    connect(flxDiagnoses, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 13)
            flxDiagnoses_DblClick();
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmSpecificDiagnosis::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpecificDiagnosis::cmdCancel_Click);
}

// Leaves one column and two rows: row 0 is the heading, row 1 a blank line. FillList() starts from
// this state, so descriptions of an earlier fill do not linger.
void frmSpecificDiagnosis::ResetList()
{
    flxDiagnoses->Clear();
    flxDiagnoses->SetFixedCols(0);
    flxDiagnoses->SetCols(1);
    flxDiagnoses->SetRows(2);
    flxDiagnoses->SetColWidth(0, 8000);
    flxDiagnoses->SetTextMatrix(0, 0, QStringLiteral("Description"));
    flxDiagnoses->SetTextMatrix(1, 0, QString());
    // Nothing is lit: the first arrow key moves onto the first row.
    ui::OfferFirstRow(*flxDiagnoses, QString());
}

void frmSpecificDiagnosis::FillList(const QStringList& items)
{
    ResetList();
    if (items.isEmpty())
        return; // the empty row stays
    // One row more than the items, for the heading: three descriptions make four rows, with item 0
    // in row 1 and item 2 in row 3.
    flxDiagnoses->SetRows(static_cast<int>(items.size()) + 1);
    for (int i = 0; i < items.size(); ++i)
        flxDiagnoses->SetTextMatrix(i + 1, 0, items.at(i));
    // Nothing is lit: the first arrow key moves onto the first description.
    ui::OfferFirstRow(*flxDiagnoses, QString());
}

// Reads through the shared connection and catches nothing, so a database exception passes on to
// the opener.
void frmSpecificDiagnosis::SplitDiagnosis(const QString& text, const QString& code)
{
    FillList(FillPossibleDescriptions(foundation::Db(), text, code).items);
}

void frmSpecificDiagnosis::SetDiagnosis(const QString& text)
{
    FillList({text::TrimBlanks(text)});
}

// Starts at row 1 to leave out the heading. A list without descriptions still has its blank row,
// so the result is then one empty string and not an empty list.
QStringList frmSpecificDiagnosis::Descriptions() const
{
    QStringList list;
    for (int r = 1; r < flxDiagnoses->Rows(); ++r)
        list << flxDiagnoses->TextMatrix(r, 0);
    return list;
}

// Sets the background by hand along with the enabled state: white when the text can be edited,
// grey when it cannot.
void frmSpecificDiagnosis::EnableFinal(bool enabled)
{
    txtFinal->setEnabled(enabled);
    QPalette palette = txtFinal->palette();
    palette.setColor(QPalette::Base, enabled ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
    txtFinal->setPalette(palette);
}

// Decides from the text present at the moment of showing, so the opener has to set txtFinal before
// that. Focus starts on the list in both cases.
void frmSpecificDiagnosis::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without a description the user picks one from the list first.
    EnableFinal(!txtFinal->text().isEmpty());
    flxDiagnoses->setFocus();
}

void frmSpecificDiagnosis::flxDiagnoses_DblClick()
{
    // Only a description the nurse moved onto is taken: Enter on the list as it opens takes none.
    const int r = ui::TakenRow(*flxDiagnoses);
    // Row 0 is the heading and a lower number is no row at all; both are ignored, as is a row past
    // the end.
    if (r < 1 || r >= flxDiagnoses->Rows())
        return;
    txtFinal->setText(flxDiagnoses->TextMatrix(r, 0));
    EnableFinal(true);
    txtFinal->setFocus();
}

// Blanks are trimmed for the test alone: a text of three spaces is refused, while one with a
// trailing space is kept with it. The result and the flag are set before accept(), because the
// opener may read them as soon as the dialog ends.
void frmSpecificDiagnosis::cmdOk_Click()
{
    if (text::TrimBlanks(txtFinal->text()).isEmpty()) {
        Tell(QStringLiteral("Please provide description of final diagnosis."));
        // The description is typed once one is picked from the list: the list, until then.
        ui::FocusRefusedField(txtFinal->isEnabled() ? static_cast<QWidget*>(txtFinal) : flxDiagnoses);
        return;
    }
    m_final = txtFinal->text();
    m_accepted = true;
    accept();
}

// The flag is set in this slot alone; a dialog closed without OK or Cancel reports neither
// accepted nor cancelled.
void frmSpecificDiagnosis::cmdCancel_Click()
{
    m_canceled = true;
    reject();
}

// The code and its original description are read-only and come from the opener. Unlike the
// diagnosis dialog there is no list to pick from, so the final box can be typed in from the start.
frmSpecificProcedure::frmSpecificProcedure(QWidget* parent)
    : QDialog(parent)
    , txtRVS(ui::named<QLineEdit>(this, QStringLiteral("txtRVS")))
    , txtOriginalProcedure(ui::named<QLineEdit>(this, QStringLiteral("txtOriginalProcedure")))
    , txtProcedure(ui::named<QLineEdit>(this, QStringLiteral("txtProcedure")))
    , cmdOk(ui::named<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("OK")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmSpecificProcedure"));
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    txtRVS->setReadOnly(true);
    txtOriginalProcedure->setReadOnly(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("RVS CODE : "), this), 0, 0);
    grid->addWidget(txtRVS, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("ORIGINAL RVS DESCRIPTION:"), this), 1, 0);
    grid->addWidget(txtOriginalProcedure, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("FINAL RVS DESCRIPTION:"), this), 2, 0);
    grid->addWidget(txtProcedure, 2, 1);
    grid->addWidget(
        new QLabel(
            QStringLiteral("NOTE: Please use description above as your reference for the Final RVS Description."),
            this),
        3,
        0,
        1,
        2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    resize(600, 180);
    UpperCaseUnlessStored(txtProcedure);
    ui::InstallKeyFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, &frmSpecificProcedure::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_canceled = true;
        reject();
    });
}

// Follows the same rule as the diagnosis dialog: a blank text keeps the dialog open with the focus
// back on the box, and an accepted one is stored untrimmed.
void frmSpecificProcedure::cmdOk_Click()
{
    if (text::TrimBlanks(txtProcedure->text()).isEmpty()) {
        Tell(QStringLiteral("Please enter the Final RVS Description."));
        ui::FocusRefusedField(txtProcedure);
        return;
    }
    m_final = txtProcedure->text();
    m_accepted = true;
    accept();
}

} // namespace discharge
