#include "charges/frmAssessmentEntry.h"

#include "charges/AssessmentSlips.h"
#include "charges/ChargeEntry.h"
#include "charges/ChargeGrid.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PricingLookups.h"
#include "foundation/ProfileGrids.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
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
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace charges {

using foundation::G;
using foundation::Parameters;

namespace {

const QString kWalkNote = QStringLiteral("Notification");
const QString kWalkConfirm = QStringLiteral("Confirmation");
const QString kWalkIn = QStringLiteral("CASH");

void WalkTell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kWalkNote);
}

} // namespace

frmAssessmentEntry::frmAssessmentEntry(QWidget* parent)
    : QDialog(parent)
    , ChargeFrame(static_cast<QDialog&>(*this))
{
    setObjectName(QStringLiteral("frmAssessmentEntry"));
    setWindowTitle(QStringLiteral("Assessment Entry"));
    BuildLayout();
    // The grid's key rules hold inside the charges frame: the name box keeps what is typed.
    StartEntry(WalkInPolicy(), fraCharges);
    // After the name the focus goes to the entry box of the grid, then to the list (the buttons,
    // each with its access key, after it).
    setTabOrder(txtName, txtEntry);
    setTabOrder(txtEntry, mshflexList);
    foundation::Handled([this] {
        txtName->clear();
        m_charges->Start(WalkInHandOver({}, QString())); // the departments come from the opener
        mshflexList->setEnabled(false);
        LoadAssessmentList();
    });
}

frmAssessmentEntry::~frmAssessmentEntry() = default;

void frmAssessmentEntry::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    lblInfo = new QLabel(QStringLiteral("PATIENT NAME :"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->installEventFilter(this);
    // Letters are typed in capitals.
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const int caret = txtName->cursorPosition();
        txtName->setText(typed.toUpper());
        txtName->setCursorPosition(caret);
    });
    nameRow->addWidget(lblInfo);
    nameRow->addWidget(txtName, 1);
    layout->addLayout(nameRow);

    BuildEntryArea(*layout, {.gridFrame = "fraCharges"});
    fraCharges = static_cast<QGroupBox*>(mshflexEntry->parentWidget());

    const char* const commands[] = {"&Save", "&Ignore", "E&xit", "&Refresh", "&Delete"};
    QHBoxLayout& buttons = AddCommandRow(
        *layout,
        commands,
        Command1,
        [this](int i) { Command1_Click(i); },
        {"Reprint ", "Revoke"},
        [this](int i) { cmdOption_Click(i); });
    // The designed "CDF" button has no action in this window: it stays hidden.
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->hide();
    cmdCDF->setEnabled(false);
    buttons.addWidget(cmdCDF);

    BuildList(*layout,
              {"List of Cash Assessment Entered",
               "No Assessment Entered",
               "Note: To cancel assessment, click on the List of Cash Assessment Entered.Use the Arrow Keys to choose "
               "and then press the Enter Key or Double Click the Assessment."});
    resize(1250, 700); // every column of a line in sight
    // A walk-in's slip is reprinted whatever the hospital's charge-slip setting: it always prints.
    AttachSlipList({[this] { ListLineChosen(false); }, [this] { Reprint(); }, [this] { Revoke(); }});
}

void frmAssessmentEntry::Form_Load()
{
    txtName->clear();
    m_charges->Reset();
    mshflexList->setEnabled(false);
    LoadAssessmentList();
}

chart::ChartHandOver frmAssessmentEntry::WalkInHandOver(const QList<shell::ChargingDepartment>& departments,
                                                        const QString& deptCode) const
{
    chart::ChartHandOver h;
    h.header.idNum = kWalkIn;
    h.header.hospNum = kWalkIn;
    h.header.room = QStringLiteral("ER/OPD");
    h.departments = departments;
    h.stationCode = deptCode;
    return h;
}

// Opened again, the window keeps the name and the lines being typed.
void frmAssessmentEntry::ShowDepartments(const QList<shell::ChargingDepartment>& departments, const QString& deptCode)
{
    m_charges->Start(WalkInHandOver(departments, deptCode));
    // A slip is for someone: with no name yet, the keys start in the name.
    if (txtName->text().isEmpty())
        txtName->setFocus();
}

// Shown with no name yet, the keys are in the name (the grid's entry box would take them).
void frmAssessmentEntry::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (txtName->text().isEmpty())
        txtName->setFocus();
}

// Where the keys go back after a slip shown from here: the name while there is none, else the grid.
QWidget* frmAssessmentEntry::KeysBack() const
{
    return txtName->text().isEmpty() ? static_cast<QWidget*>(txtName) : KeysBackToGrid(txtEntry, mshflexEntry);
}

bool frmAssessmentEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtName && enter) {
            // Enter after a name moves on; an empty name keeps the focus.
            if (!txtName->text().isEmpty())
                foundation::MoveToNextField(txtName);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Slip list ---------------------------------------------------------------------------------------

void frmAssessmentEntry::LoadAssessmentList()
{
    ui::FlexGrid& g = *mshflexList;
    // Every walk-in line is listed: the view hears of them once, when the list is filled and its
    // dates are shown, not cell by cell.
    g.SetRedraw(false);
    const auto redraw = qScopeGuard([&g] { g.SetRedraw(true); });
    g.Clear();
    g.SetRows(2);
    g.SetCols(WalkListCol::Count);
    db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_ER_AssessmentStatus"), {kWalkIn});
    // The columns' widths first: the dates widen theirs where it is too narrow for them.
    const int widths[] = {0, 1000, 2500, 1000, 1000, 3000, 1000, 1000, 2500, 1000, 1000, 1000};
    for (int c = 0; c < WalkListCol::Count && c < g.Cols(); ++c)
        g.SetColWidth(c, widths[c]);
    const bool empty = rs.IsEmpty();
    ShowList(empty);
    if (!empty) {
        // Every line is in the list; the texts are written for the lines in sight.
        foundation::BindRecordsetAsShown(g, std::move(rs), {QStringLiteral("TransDate")});
        cmdOption[1]->show();
        const QSignalBlocker block(&g);
        g.setCurrentCell(1, 1);
    }
}

void frmAssessmentEntry::Revoke()
{
    const int row = ui::TakenRow(*mshflexList);
    if (row < 1)
        return;
    const QString status = mshflexList->TextMatrix(row, WalkListCol::Status);
    const QString key = mshflexList->TextMatrix(row, WalkListCol::LineKey);
    // Revoked, given or paid under a receipt: the cashier's lines stay.
    switch (ClassifyAssessmentStatus(status)) {
    case AssessmentState::Revoked:
        WalkTell(QStringLiteral("Can't revoke this assessment. It is already been REVOKED."), ui::vbExclamation);
        return;
    case AssessmentState::Paid:
        WalkTell(QStringLiteral("Can't revoke this assessment. It is already been PROCESSED BY the CASHIER."),
                 ui::vbExclamation);
        return;
    case AssessmentState::Unpaid:
        break;
    }
    const QString user = foundation::SignInForCommand(this, true);
    if (user.isEmpty())
        return;
    const int changed = RevokeWalkInLines(foundation::Db(), {key}, user, G().ValidationReason);
    cmdOption[1]->setEnabled(false);
    if (changed == 1)
        WalkTell(QStringLiteral("Assessment was successfully revoked."), ui::vbInformation);
    else
        WalkTell(QStringLiteral("Can't revoke this assessment. It was revoked or processed by the cashier meanwhile."),
                 ui::vbExclamation);
    LoadAssessmentList();
}

void frmAssessmentEntry::Reprint()
{
    const QPointer<QWidget> askedFrom = ReprintAskedFrom();
    const int row = ui::TakenRow(*mshflexList);
    if (row < 1)
        return;
    if (ClassifyAssessmentStatus(mshflexList->TextMatrix(row, WalkListCol::Status)) == AssessmentState::Revoked) {
        WalkTell(QStringLiteral("Can't reprint this asssessment. It is already been REVOKED."), ui::vbExclamation);
        return;
    }
    const QString slip = mshflexList->TextMatrix(row, WalkListCol::SlipNumber).trimmed();
    const QString name = mshflexList->TextMatrix(row, WalkListCol::Name).trimmed();
    PrepareSlipPrint(foundation::Db(), slip);
    // The date and time of the reprint itself.
    foundation::GetServerDate();
    const QDateTime now = G().ServerDateTime;
    // No chart patient's account or station: a walk-in has none; the station is the window's own.
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Assessment_Slip.RPT"),
                      {slip, text::FormatDate(now.date()), name, kWalkIn, kWalkIn, QStringLiteral("ER/OPD"),
                       now.time().toString(QStringLiteral("hh:mm:ss AP")), QString(), lblDeptCode->text()});
    shell::ShowReport(
        false, QStringLiteral("Reprint Assessment Slip"), false, false, 125, askedFrom ? askedFrom.data() : KeysBack());
}

// Buttons -----------------------------------------------------------------------------------------

void frmAssessmentEntry::Command1_Click(int index)
{
    RunCommand(index,
               {[this] { Save(); },
                [this] { IgnoreAll(); },
                [this] { close(); },
                [this] { LoadAssessmentList(); },
                [this] { m_charges->DeleteLine(); }});
}

AssessmentSlip frmAssessmentEntry::SlipOfGrid() const
{
    return GridSlip(kWalkIn, kWalkIn, txtName->text());
}

void frmAssessmentEntry::Save()
{
    if (txtName->text().trimmed().isEmpty()) {
        WalkTell(QStringLiteral("Please enter the patient`s name."), ui::vbExclamation);
        ui::FocusRefusedField(txtName);
        return;
    }
    bool anyComplete = false;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        anyComplete = anyComplete || m_charges->Keys().CompleteRow(r);
    // One complete line is enough for a slip; none: nothing to save and no number drawn.
    if (!anyComplete) {
        WalkTell(QStringLiteral("Can't save a blank charge! Please enter charges first."), ui::vbExclamation);
        // The charges themselves: the cell being typed, else the list.
        ui::FocusRefusedField(txtEntry->isVisible() ? static_cast<QWidget*>(txtEntry) : mshflexEntry);
        return;
    }
    const QString user =
        SignInOrGiveUp(this,
                       false,
                       QStringLiteral("You have entered invalid user informtion. Entered items were not saved! \r\nAre "
                                      "you sure you want to save this assessment?"),
                       ui::vbInformation,
                       kWalkConfirm);
    if (user.isEmpty())
        return;
    chart::RequestingDoctor doctor;
    if (foundation::NeedsRequestingDoctor(*mshflexEntry)) {
        doctor = chart::AskRequestingDoctor(this, QString());
    }
    AssessmentSlip slip = SlipToSave([this] { return SlipOfGrid(); }, user, doctor);
    SlipNumbering numbering;
    numbering.source = SlipNumbering::Source::ChargeSlip; // "C" + number + "T", beside the charge slips
    const QString number = SaveAssessmentSlip(foundation::Db(), slip, numbering);
    Form_Load();
    txtName->setFocus(); // the next walk-in's name
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Assessment_Slip.RPT"),
                      {number, text::FormatDate(slip.when.date()), slip.patientName, kWalkIn, kWalkIn,
                       QStringLiteral("ER/OPD"), slip.when.time().toString(QStringLiteral("hh:mm:ss AP")), QString(),
                       lblDeptCode->text()});
    shell::ShowReport(false, QStringLiteral("Print Assessment Slip"), false, false, 125, KeysBack());
}

void frmAssessmentEntry::IgnoreAll()
{
    if (!m_charges->MayDropAllLines(false))
        return;
    ui::EntryGrid& e = m_charges->Keys();
    for (int r = mshflexEntry->Rows() - 1; r >= 1; --r)
        e.DeleteRow(r);
    mshflexEntry->SetTextMatrix(1, ChargeCol::Line, QString());
}

} // namespace charges
