/*
 * Runs the clinical assessment dialog: charges are typed into an entry grid, stored as one
 * numbered slip, and the visit's stored lines are listed below for revoking or reprinting. The
 * chart's hand-over supplies the visit, and its id in txtID drives the list and the revoke. Save
 * turns the grid into an AssessmentSlip, stores it, empties the grid, prints if the hospital
 * setting asks for it and reloads the list. Revoke and Reprint work from the chosen list line and
 * copy its texts before any question is shown. Much of the shared work is done by ChargeFrame.
 */
#include "charges/frmAssessmentClinical.h"

#include "charges/AssessmentSlips.h"
#include "charges/ChargeEntry.h"
#include "charges/ChargeGrid.h"
#include "charges/frmCdfViewing.h"
#include "charges/modCDF.h"
#include "chart/ChartHeader.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/TextWidth.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace charges {

using foundation::G;
using foundation::Parameters;

namespace {

const QString kClinNote = QStringLiteral("Notification");
const QString kClinConfirm = QStringLiteral("Confirmation");

} // namespace

// QDialog is the first base, so it is already constructed when ChargeFrame receives a reference to
// it. The body's order matters too: the layout creates the grids and boxes, StartEntry sets up the
// charge entry with the clinical policy, and Form_Load then resets that entry and disables the
// list.
frmAssessmentClinical::frmAssessmentClinical(QWidget* parent)
    : QDialog(parent)
    , ChargeFrame(static_cast<QDialog&>(*this))
{
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Departments"));
    SetLeaveQuestion(QStringLiteral("Are you sure you want to leave Clinical Assessment?"));
    BuildLayout();
    StartEntry(ClinicalAssessmentPolicy());
    Form_Load();
}

frmAssessmentClinical::~frmAssessmentClinical() = default;

ChargeEntryPolicy ClinicalAssessmentPolicy()
{
    // Starts from the plain assessment slip's policy and overrides just what differs, so a change
    // to AssessmentSlipPolicy also reaches this window unless the field is set again below.
    ChargeEntryPolicy p = AssessmentSlipPolicy();
    p.heartStationLines = false; // a heart-station exam is one of the ancillary exams
    p.siteMarkUp = false;
    p.erMarkUpChooser = false;
    p.texts.zeroAmount = QStringLiteral("Records indicate that the amount of the item is zero(0)! \r\nPlease contact "
                                        "EDP for further assistance.");
    p.texts.deleteLine = QStringLiteral("Are you sure to delete this item?");
    p.pricing = ChargePricingRule::ClinicalAssessment;
    p.stockOrder = ChargeStockOrder::DuplicateFirst;
    p.lineKinds = ChargeLineKinds::ClinicalAssessment;
    // Adds two columns behind the shared charge columns. ClinicalCol counts Specimen and Remarks
    // from ChargeCol::Count, so this number and those constants must change together.
    p.extraColumns = ClinicalCol::Count;
    p.fixRateHidden = true;
    p.completeByText = true;
    p.lastColumnByShowAmount = false;
    p.zeroAmountClearsFrom = ChargeCol::Dept;
    p.stockZeroAmountCheck = true;
    p.siteMarkUpOnStock = false;
    p.labMaxQuantity = true;
    p.quantityRefusalReopens = false;
    p.oxygenByComputationType = false;
    p.plainOxygenMarkUp = false;
    p.priceFloor = false;
    return p;
}

void frmAssessmentClinical::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    BuildHeader(*layout, AssessmentHeader(), "frame3");
    // A second name for the header box that BuildHeader made, not a second widget.
    frame3 = fraHeader;
    BuildEntryArea(*layout, {.deptFrame = "Frame1"});

    // The position of a caption is the index its handler receives: "Re&print" is option 0 and
    // "Re&voke" option 1, which is why the code below reaches the revoke button as cmdOption[1].
    QHBoxLayout& buttons = AddCommandRow(
        *layout,
        kAssessmentCommands,
        Command1,
        [this](int i) { Command1_Click(i); },
        {"Re&print", "Re&voke"},
        [this](int i) { cmdOption_Click(i); });
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->hide();
    cmdCDF->setEnabled(false);
    connect(cmdCDF, &QPushButton::clicked, this, [this] {
        foundation::Handled([this] {
            frmCdfViewing cdf(CdfFigures{}, this);
            ui::ShowModal(&cdf);
        });
    });
    buttons.addWidget(cmdCDF);

    // The list has to be built before the tab order and AttachSlipList below, since both need
    // mshflexList.
    BuildList(*layout,
              {"List of Assessments Entered",
               "No Assessment Entered",
               "Note: To revoke item, use arrow keys to select it then press Enter key or double-click on item."});
    resize(1000, 720);
    // The list is the next stop after the entry box, the buttons (each with its access key) after it.
    setTabOrder(txtEntry, mshflexList);
    AttachSlipList({[this] { ListLineChosen(); }, [this] { Reprint(); }, [this] { Revoke(); }});
}

bool frmAssessmentClinical::CompleteRow(int row) const
{
    return m_charges->Keys().CompleteRow(row);
}

bool frmAssessmentClinical::Check_DuplicateItems() const
{
    const ui::FlexGrid& g = *mshflexEntry;
    // Two rows are duplicates when department, code and description, each trimmed and then joined,
    // give the same text. Quantity, specimen and remarks don't count, so the same exam entered
    // twice with different remarks is still a duplicate.
    const auto key = [&g](int r) {
        return g.TextMatrix(r, ChargeCol::Dept).trimmed() + g.TextMatrix(r, ChargeCol::Code).trimmed() +
               g.TextMatrix(r, ChargeCol::Description).trimmed();
    };
    for (int i = 1; i < g.Rows(); ++i) {
        // Unfilled rows have an empty key and are skipped; otherwise two blank rows would match
        // each other and block the save.
        if (key(i).isEmpty())
            continue;
        // Starting behind row i compares each pair once and keeps a row from matching itself.
        for (int j = i + 1; j < g.Rows(); ++j) {
            if (key(i) == key(j))
                return true;
        }
    }
    return false;
}

// Besides the first opening, Save calls this after storing a slip to clear the entry grid. The
// list stays disabled until later code enables it.
void frmAssessmentClinical::Form_Load()
{
    m_charges->Reset();
    mshflexList->setEnabled(false);
    m_loaded = true;
}

void frmAssessmentClinical::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    // When the hand-over isn't taken, the list and its options are disabled, yet the list is still
    // loaded below from whatever id txtID holds.
    if (!TakeHandOver(handOver)) {
        mshflexList->setEnabled(false);
        DisableOptions();
    }
    foundation::Handled([this] { LoadAssessmentList(); });
}

void frmAssessmentClinical::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Coming back to the window reloads the list, so lines changed elsewhere in the meantime show
    // their new status. Without a visit id there is nothing to ask for.
    if (ActivatedAfterLoad(*event) && !txtID->text().isEmpty())
        foundation::Handled([this] { LoadAssessmentList(); });
}

// Slip list ---------------------------------------------------------------------------------------

void frmAssessmentClinical::LoadAssessmentList()
{
    ui::FlexGrid& g = *mshflexList;
    g.Clear();
    g.SetRows(2);
    g.SetCols(ClinListCol::Count);
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                                                       {txtID->text(), QStringLiteral("ER")});
    // The columns' widths first: the dates widen theirs where it is too narrow for them.
    const int widths[] = {1,    1000, 2500, 1000, 1000, G().HospitalShowAmount ? 3000 : 0,
                          1000, 1000, 2500, 1000, 1000, 1000,
                          4000};
    // The widths stand in column order, one for each of the 13 list columns, so a new column in
    // ClinListCol needs an entry here. The sixth is 0 wide, and so hidden, unless the hospital
    // setting shows amounts.
    for (int c = 0; c < ClinListCol::Count && c < g.Cols(); ++c)
        g.SetColWidth(c, widths[c]);
    ShowList(rs.IsEmpty());
    if (!rs.IsEmpty()) {
        foundation::BindRecordset(g, rs);
        foundation::ShowDateColumn(g, QStringLiteral("TransDate"));
        cmdOption[1]->show();
        // Blocks the grid's signals until the end of this block, so putting the cursor on the
        // first line doesn't run the handlers connected to a line being chosen.
        const QSignalBlocker block(&g);
        g.setCurrentCell(1, 1);
    }
}

void frmAssessmentClinical::Revoke()
{
    // The line chosen when the revoke began, whatever reload happens meanwhile.
    const int row = ui::TakenRow(*mshflexList);
    if (row < 1)
        return;
    // The key identifies the line to the database and the text names it in the messages. Both are
    // copied now because the list may be reloaded while the questions below are open.
    const QString status = mshflexList->TextMatrix(row, ClinListCol::Status);
    const QString key = mshflexList->TextMatrix(row, ClinListCol::LineKey);
    const QString lineText = mshflexList->TextMatrix(row, ClinListCol::LineText);
    // Tests the status the list was loaded with, which refuses paid or revoked lines before the
    // user is asked to confirm and sign in.
    if (ClassifyAssessmentStatus(status) != AssessmentState::Unpaid) {
        ui::MsgBox(status.trimmed() == u"REVOKED"
                       ? QStringLiteral("Can't revoke this asssessment. It is already been REVOKED.")
                       : QStringLiteral("Can't revoke this assessment. It is already been PROCESSED BY the CASHIER."),
                   ui::vbExclamation, kClinNote);
        return;
    }
    if (!ui::AskDeleteStored(
            QStringLiteral("Are you sure you want to revoke ") + lineText + u'?', ui::vbQuestion, kClinConfirm)) {
        // Declining reloads the list, while giving up the sign-in or lacking the right returns
        // without a reload.
        LoadAssessmentList();
        return;
    }
    const QString user =
        SignInOrGiveUp(this,
                       true,
                       QStringLiteral("Selected assessment was not revoked! \r\nAre you sure you want to revoke this "
                                      "assessment?"));
    if (user.isEmpty())
        return;
    // The right is checked for the person who just signed in, who need not be the one logged on to
    // the program.
    if (!foundation::CheckUserRight(QStringLiteral("22"), user)) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right to revoke assessments."), ui::vbInformation,
                   kClinNote);
        return;
    }
    // The count returned decides the message, since the line may have been paid or revoked after
    // the list was loaded. One changed line is a success; any other count is reported as not
    // revoked.
    const int changed = RevokeAssessmentLines(foundation::Db(), txtID->text(), {key}, user, G().ValidationReason);
    if (changed == 1)
        ui::MsgBox(QStringLiteral("Assessment successfully revoked."), ui::vbInformation, kClinNote);
    else
        ui::MsgBox(QStringLiteral("Can't revoke ") + lineText +
                       QStringLiteral(". It was revoked or processed by the cashier meanwhile."),
                   ui::vbExclamation, kClinNote);
    cmdOption[1]->setEnabled(false);
    LoadAssessmentList();
}

void frmAssessmentClinical::Reprint()
{
    // Taken first, before the sign-in can move the focus. The QPointer turns null if that widget
    // is destroyed while the dialogs are open.
    const QPointer<QWidget> askedFrom = ReprintAskedFrom();
    const int row = ui::TakenRow(*mshflexList);
    if (row < 1)
        return;
    ui::FlexGrid& list = *mshflexList;
    // Every value of the reprint comes from the line chosen when it began.
    QStringList slipRows;
    const QString status = list.TextMatrix(row, ClinListCol::Status);
    const QString slip = list.TextMatrix(row, ClinListCol::SlipNumber).trimmed();
    const QString whenText = list.TextMatrix(row, ClinListCol::When).trimmed();
    const QString user = list.TextMatrix(row, ClinListCol::User).trimmed();
    QString remarks;
    for (int r = 1; r < list.Rows(); ++r) {
        if (list.TextMatrix(r, ClinListCol::SlipNumber).trimmed() != slip)
            continue;
        // Gathers the remarks of every line on the chosen slip, not just the chosen one. Lines
        // "LAB" with "fasting" and "XRAY" with "portable" give "FOR LAB: fasting, FOR XRAY:
        // portable".
        remarks += (remarks.trimmed().isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ")) +
                   list.TextMatrix(r, ClinListCol::Dept) + QStringLiteral(": ") + list.TextMatrix(r, ClinListCol::Remarks);
    }
    if (status.trimmed() == u"REVOKED") {
        ui::MsgBox(QStringLiteral("Can't reprint this asssessment. It is already been REVOKED."), ui::vbExclamation,
                   kClinNote);
        return;
    }
    // The sign-in is tested first, so it is asked for even where slip printing is switched off and
    // nothing will be shown.
    if (!SignedInToReprint() || !G().HospitalPrintChargeSlip)
        return;
    if (Parameters().AssessmentRemarksPerColumn())
        remarks.clear();
    PrepareSlipPrint(foundation::Db(), slip);
    // Parsing the listed date and formatting it again gives the reprint the same date form as the
    // first print, which formats slip.when with the same function.
    const QString when = text::FormatDateTime(text::ParseDateTime(whenText));
    ShowSlipForm(SlipFormValues(slip, when, txtDoctor2->text(), user, remarks),
                 QStringLiteral("Reprint Assessment Slip"),
                 true,
                 askedFrom);
}

// Buttons -----------------------------------------------------------------------------------------

void frmAssessmentClinical::reject()
{
    // Esc and the close button end up here; without a yes from MayReject the dialog stays open
    // with its lines.
    if (MayReject())
        QDialog::reject();
}

void frmAssessmentClinical::Command1_Click(int index)
{
    // Hands over the two actions that belong to this window, saving and reloading the list; the
    // index is interpreted by the shared command code.
    RunAssessmentCommand(
        index, [this] { Save(); }, [this] { LoadAssessmentList(); });
}

AssessmentSlip frmAssessmentClinical::SlipOfGrid() const
{
    // GridSlip builds the slip and calls this for a line with its grid row, to add what the shared
    // code doesn't know: the clinical mark and the two extra columns.
    return GridSlip(txtPno->text(), txtID->text(), txtPatient->text(), [this](AssessmentLine& line, int row) {
        line.clinical = true;
        line.remarks = mshflexEntry->TextMatrix(row, ClinicalCol::Remarks);
        line.specimen = mshflexEntry->TextMatrix(row, ClinicalCol::Specimen);
    });
}

void frmAssessmentClinical::Save()
{
    const QString blankData = QStringLiteral("Can't save a blank data! Please enter charges first.");
    if (!SlipReadyToSave(
            {QStringLiteral("Can't save a blank data. Please enter charges first."), blankData, blankData}))
        return;
    // Runs ahead of the doctor and sign-in dialogs, so the user isn't asked for either when the
    // grid has to be corrected first.
    if (Check_DuplicateItems()) {
        ui::MsgBox(QStringLiteral("Please double-check list for duplicate items."), ui::vbInformation, kClinNote);
        return;
    }
    chart::RequestingDoctor doctor;
    // With this parameter off, no dialog appears and the slip is made with a default
    // RequestingDoctor.
    if (Parameters().ClinAssessRequireDx()) {
        doctor = chart::AskRequestingDoctor(this, m_handOver.attendingDoctorCode);
    }
    const QString user = SignInOrGiveUp(
        this,
        false,
        QStringLiteral("You have entered invalid user informtion. Entered charges were not saved! \r\nAre "
                       "you sure you want to save these charges?"),
        ui::vbInformation,
        QStringLiteral("Confirmation"));
    // Nothing has been stored or cleared yet, so giving up the sign-in leaves the typed lines in
    // the grid.
    if (user.isEmpty())
        return;
    // The slip is a copy of the grid's contents. The remarks and the print date below are read
    // from it, because Form_Load empties the grid before the slip form is shown.
    AssessmentSlip slip = SlipToSave([this] { return SlipOfGrid(); }, user, doctor);
    QString remarks;
    for (const AssessmentLine& line : slip.lines)
        remarks += (remarks.isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ")) + line.dept +
                   QStringLiteral(": ") + line.remarks;
    SlipNumbering numbering;
    numbering.mask = Parameters().NewCSlipFormat();
    const QString number = SaveAssessmentSlip(foundation::Db(), slip, numbering);
    // Clears the grid after the slip is stored. An error raised by the save skips this step, and
    // the entered lines remain for another try.
    Form_Load();
    if (G().HospitalPrintChargeSlip) {
        const QString when = text::FormatDateTime(slip.when);
        ShowSlipForm(SlipFormValues(number, when, txtDoctor2->text(), std::nullopt, remarks),
                     QStringLiteral("Print Assessment Slip"),
                     true,
                     KeysBackToGrid(txtEntry, mshflexEntry));
    }
    // A hidden entry box can't take the focus, so it is moved there just when the box is showing.
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    // Comes last so that the list includes the slip just stored.
    LoadAssessmentList();
}

} // namespace charges
