#include "charges/frmAssessmentEntry.h"

#include "charges/AssessmentSlips.h"
#include "charges/ChargeEntry.h"
#include "charges/ChargeGrid.h"
#include "charges/ChargePricing.h"
#include "charges/frmMarkUp.h"
#include "chart/RequestEntry.h"
#include "chart/frmRequestingDoctor.h"
#include "components/CodeSearch.h"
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
#include "ui/MsgBox.h"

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
using ui::EntryGrid;
using Commit = ui::EntryGrid::Commit;

namespace {

const QString kWalkNote = QStringLiteral("Notification");
const QString kWalkConfirm = QStringLiteral("Confirmation");
const QString kWalkIn = QStringLiteral("CASH");

void WalkTell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kWalkNote);
}

double WalkStrict(const QString& textValue)
{
    bool ok = false;
    const double n = textValue.trimmed().toDouble(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("Type mismatch"));
    return n;
}

// The rate class of a walk-in's packages: a walk-in has no room of its own.
const QString kWalkInRoomClass = QStringLiteral("A");

} // namespace

frmAssessmentEntry::frmAssessmentEntry(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAssessmentEntry"));
    setWindowTitle(QStringLiteral("Assessment Entry"));
    BuildLayout();
    // The grid's key rules hold inside the charges frame: the name box keeps what is typed.
    m_entry = new EntryGrid(fraCharges, mshflexEntry, txtEntry, lblMessage, this);
    ConfigureEntry();
    // After the name the focus goes to the entry box of the grid.
    setTabOrder(txtName, txtEntry);
    foundation::Handled([this] { Form_Load(); });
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

    auto* middle = new QHBoxLayout;
    auto* entrySide = new QVBoxLayout;
    fraCharges = new QGroupBox(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    auto* chargesLayout = new QVBoxLayout(fraCharges);
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumHeight(180);
    chargesLayout->addWidget(mshflexEntry);
    txtEntry = new QLineEdit(fraCharges);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
    entrySide->addWidget(fraCharges, 1);
    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* messageLayout = new QVBoxLayout(fraMessage);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    messageLayout->addWidget(lblMessage);
    entrySide->addWidget(fraMessage);
    middle->addLayout(entrySide, 3);
    fraDept = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDept->setObjectName(QStringLiteral("fraDept"));
    auto* deptLayout = new QVBoxLayout(fraDept);
    lvwDepartments = new QTreeWidget(fraDept);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setColumnCount(2);
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    deptLayout->addWidget(lvwDepartments);
    lblDeptCode = new QLabel(fraDept);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    deptLayout->addWidget(lblDeptCode);
    middle->addWidget(fraDept, 1);
    layout->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    const char* const commands[] = {"&Save", "&Ignore", "E&xit", "&Refresh", "&Delete"};
    for (int b = 0; b < 5; ++b) {
        Command1[size_t(b)] = new QPushButton(QLatin1String(commands[b]), this);
        Command1[size_t(b)]->setObjectName(QStringLiteral("Command1_") + QString::number(b));
        Command1[size_t(b)]->setAutoDefault(false);
        buttons->addWidget(Command1[size_t(b)]);
        connect(Command1[size_t(b)], &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    const char* const options[] = {"Reprint ", "Revoke"};
    for (int b = 0; b < 2; ++b) {
        cmdOption[size_t(b)] = new QPushButton(QLatin1String(options[b]), this);
        cmdOption[size_t(b)]->setObjectName(QStringLiteral("cmdOption_") + QString::number(b));
        cmdOption[size_t(b)]->setAutoDefault(false);
        cmdOption[size_t(b)]->setEnabled(false);
        buttons->addWidget(cmdOption[size_t(b)]);
        connect(cmdOption[size_t(b)], &QPushButton::clicked, this, [this, b] { cmdOption_Click(b); });
    }
    // The designed "CDF" button has no action in this window: it stays hidden.
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->hide();
    cmdCDF->setEnabled(false);
    buttons->addWidget(cmdCDF);
    layout->addLayout(buttons);

    fraList = new QGroupBox(QStringLiteral("List of Cash Assessment Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setMinimumHeight(140);
    listLayout->addWidget(mshflexList, 0, 0);
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFocusPolicy(Qt::NoFocus);
    listLayout->addWidget(txtMessage, 0, 0, Qt::AlignCenter);
    layout->addWidget(fraList, 1);
    lblNote = new QLabel(QStringLiteral("Note: To cancel assessment, click on the List of Cash Assessment Entered.Use the "
                                        "Arrow Keys to choose and then press the Enter Key or Double Click the "
                                        "Assessment."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    layout->addWidget(lblNote);
    resize(1000, 700);

    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] {
        foundation::Handled([this] { lvwDepartments_DblClick(); });
    });
    connect(mshflexList, &ui::FlexGrid::cellClicked, this, [this] { foundation::Handled([this] { mshflexList_Click(); }); });
    connect(mshflexList, &ui::FlexGrid::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });
    AttachPostedListKeys(*mshflexList, {[this] { mshflexList_Click(); }, [this] { mshflexList_DblClick(); }, {}, {}});
}

void frmAssessmentEntry::ConfigureEntry()
{
    EntryGrid& e = *m_entry;
    e.SetMaxLength(WalkCol::Dept, 3);
    e.SetMaxLength(WalkCol::Code, 8);
    e.SetMaxLength(WalkCol::Description, 35);
    e.SetNumericCol(WalkCol::Qty);
    e.SetPrompt(WalkCol::Dept, QStringLiteral("Type the Department Code.(See Department Codes for the list)"));
    e.SetPrompt(WalkCol::Code,
                QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key."));
    e.SetPrompt(WalkCol::Qty, QStringLiteral("Type quantity to charge."));
    e.SetPrompt(WalkCol::Amount, QStringLiteral("Type the total amount to charge."));
    e.SetKeepPromptOtherwise(true);
    e.SetKeyCol(WalkCol::Dept);
    e.SetLastEntryCol(WalkCol::Amount);
    e.SetLastEntryColRule([](int) {
        return G().HospitalShowAmount && G().HospitalAllowEditAmount ? WalkCol::Amount : WalkCol::Qty;
    });
    e.SetAppendBelow(8, 8);
    e.SetMayAppend([this] { return MayAppend(); });
    e.SetActiveKeys(EntryGrid::AllKeys);
    e.SetClickEntersCell(true);
    e.SetLineNumberText([](int n) { return text::Str(n); });
    e.SetOpenLineRule([this](int col, int row) {
        return (col > WalkCol::Dept && Text(row, WalkCol::Dept).isEmpty()) ||
               (col > WalkCol::Description && Text(row, WalkCol::Description).isEmpty());
    });
    e.SetCompleteRowRule([this](int row) {
        for (int c : {WalkCol::Dept, WalkCol::Code, WalkCol::Qty, WalkCol::UnitPrice, WalkCol::Amount})
            if (Text(row, c).isEmpty())
                return false;
        return true;
    });
    e.SetBeforeEnterCell([this] { return BeforeEnterCell(); });
    e.SetRowAdded([this](int row) { mshflexEntry->SetTopRow(row); });
    e.SetCommit(WalkCol::Dept, [this](int row, int, const QString& t) { return DeptEntered(row, t); });
    e.SetCommit(WalkCol::Code, [this](int row, int, const QString& t) { return ItemEntered(row, t); });
    e.SetCommit(WalkCol::Qty, [this](int row, int, const QString& t) { return QuantityEntered(row, t); });
    e.SetCommit(WalkCol::UnitPrice, [this](int row, int, const QString& t) { return PriceEntered(row, t); });
    e.SetCommit(WalkCol::Amount, [this](int row, int, const QString& t) { return AmountEntered(row, t); });
}

bool frmAssessmentEntry::BeforeEnterCell()
{
    // The columns a line may edit follow its own department, rebuilt for every line: a doctor's
    // fee keeps its price open whatever lines came before it.
    const QString dept = Text(mshflexEntry->Row(), WalkCol::Dept).trimmed();
    m_entry->SetExemptSlot(1, WalkCol::Description);
    if (G().HospitalAllowEditAmount) {
        m_entry->SetExemptSlot(2, WalkCol::UnitPrice);
        m_entry->SetExemptSlot(3, 0);
    } else if (dept == u"MD") {
        m_entry->SetExemptSlot(2, WalkCol::Amount);
        m_entry->SetExemptSlot(3, 0);
    } else {
        m_entry->SetExemptSlot(2, WalkCol::Amount);
        m_entry->SetExemptSlot(3, WalkCol::UnitPrice);
    }
    return true;
}

bool frmAssessmentEntry::MayAppend() const
{
    const int limit = G().NursingAssessmentMaxItems;
    return limit == 0 || mshflexEntry->Rows() <= limit;
}

bool frmAssessmentEntry::CompleteRow(int row) const
{
    return m_entry->CompleteRow(row);
}

bool frmAssessmentEntry::Check_DeptCode(const QString& code) const
{
    return DepartmentListed(*lvwDepartments, code);
}

bool frmAssessmentEntry::Check_Code(const QString& itemCode) const
{
    return ItemOnAnotherLine(*mshflexEntry, itemCode);
}

void frmAssessmentEntry::InitEntryGrid()
{
    ui::FlexGrid& g = *mshflexEntry;
    {
        const QSignalBlocker block(&g);
        SetUpAssessmentGrid(g, WalkCol::Count);
        for (int c = WalkCol::Location; c <= WalkCol::FloorPrice; ++c)
            g.SetColWidth(c, 1);
        g.setCurrentCell(1, WalkCol::Dept);
    }
    m_entry->ClearExemptSlots();
    m_entry->SetExemptSlot(1, WalkCol::Description);
    m_entry->Start();
}

void frmAssessmentEntry::Form_Load()
{
    txtName->clear();
    foundation::LoadHospitalSettings();
    InitEntryGrid();
    mshflexList->setEnabled(false);
    LoadAssessmentList();
}

void frmAssessmentEntry::ShowDepartments(const QList<shell::ChargingDepartment>& departments, const QString& deptCode)
{
    lvwDepartments->clear();
    for (const shell::ChargingDepartment& d : departments)
        lvwDepartments->addTopLevelItem(new QTreeWidgetItem(QStringList{d.revenueId, d.itemName}));
    lblDeptCode->setText(deptCode);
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

void frmAssessmentEntry::lvwDepartments_DblClick()
{
    if (mshflexEntry->Col() != WalkCol::Dept)
        return;
    if (QTreeWidgetItem* item = lvwDepartments->currentItem())
        txtEntry->setText(item->text(0));
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

QString frmAssessmentEntry::Text(int row, int col) const
{
    return mshflexEntry->TextMatrix(row, col);
}

double frmAssessmentEntry::Cell(int row, int col) const
{
    return text::Val(mshflexEntry->TextMatrix(row, col));
}

void frmAssessmentEntry::SetCell(int row, int col, const QString& value)
{
    mshflexEntry->SetTextMatrix(row, col, value);
}

void frmAssessmentEntry::SetNumber(int row, int col, double value)
{
    mshflexEntry->SetTextMatrix(row, col, text::NumberText(value));
}

// Line entry --------------------------------------------------------------------------------------

Commit frmAssessmentEntry::DeptEntered(int row, const QString& text)
{
    if (!Check_DeptCode(text.trimmed())) {
        WalkTell(QStringLiteral("Department code does not exist."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, WalkCol::Dept, text);
    BeforeEnterCell();
    return Commit::Continue;
}

Commit frmAssessmentEntry::ItemEntered(int row, const QString& text)
{
    const QString dept = Text(row, WalkCol::Dept);
    if (!Check_DeptCode(dept))
        return Commit::Continue;
    if (foundation::Check_RevenueLocation(dept.trimmed()))
        return StockItemEntered(row, text);
    if (dept == u"MD")
        return DoctorFeeEntered(row, text);
    return OtherRevenueEntered(row, dept, text);
}

Commit frmAssessmentEntry::StockItemEntered(int row, const QString& text)
{
    const QString dept = Text(row, WalkCol::Dept);
    const QString location = foundation::LookupValues().CurrentLocationID;
    QString code = text;
    if (text::Val(text) <= 0) {
        code = shell::DrugListPlain().ShowList(text, false, location);
        txtEntry->setText(code);
    }
    components::clsDrug& drugs = shell::DrugLookup();
    if (code.trimmed().isEmpty() || !drugs.SearchDrug(code, location)) {
        WalkTell(QStringLiteral("Code does not exist."), ui::vbInformation);
        return Commit::Stop;
    }
    const components::DrugItem item = drugs.Drug();
    if (item.Status) {
        WalkTell(QStringLiteral("Record is inactive. Please check build file of items."), ui::vbExclamation);
        return Commit::Stop;
    }
    txtEntry->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        WalkTell(QStringLiteral("Can't charge the same Medicine/Supply."), ui::vbInformation);
        SetCell(row, WalkCol::Description, QString());
        return Commit::Stop;
    }
    SetCell(row, WalkCol::Code, item.DrugCode);
    SetCell(row, WalkCol::Description,
            G().NursingAppendDrugName ? item.DrugName + u' ' + item.Description : item.DrugName);
    if (Text(row, WalkCol::Code).trimmed().endsWith(u'P'))
        SetCell(row, WalkCol::UnitPrice, foundation::GetPackageRate(Text(row, WalkCol::Code), kWalkInRoomClass));
    else
        SetNumber(row, WalkCol::UnitPrice, item.Invent.SellingPriceOut);
    SetCell(row, WalkCol::Qty, QStringLiteral("1"));
    SetNumber(row, WalkCol::Amount, Cell(row, WalkCol::Qty) * Cell(row, WalkCol::UnitPrice));
    SetCell(row, WalkCol::Location, location);
    SetCell(row, WalkCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    SetCell(row, WalkCol::FloorPrice, Text(row, WalkCol::UnitPrice));
    return Commit::Continue;
}

Commit frmAssessmentEntry::DoctorFeeEntered(int row, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text, components::CodeSearchDoctor))
        return Commit::Stop;
    const components::CodeSearchDoctorRecord doctor = search.DoctorRecord();
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, WalkCol::Code, doctor.ResultCode);
    SetCell(row, WalkCol::Description, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    SetCell(row, WalkCol::Qty, QStringLiteral("1"));
    SetCell(row, WalkCol::UnitPrice, QStringLiteral("0"));
    SetCell(row, WalkCol::Amount, QStringLiteral("0"));
    SetCell(row, WalkCol::FloorPrice, Text(row, WalkCol::UnitPrice));
    return Commit::Continue;
}

Commit frmAssessmentEntry::OtherRevenueEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    search.SetOtherSectionID(dept.trimmed());
    if (!search.SearchListing(text.trimmed(), components::CodeSearchOtherRevenue))
        return Commit::Stop;
    const components::OtherRevenueRecordData record = search.OtherRevenueRecord();
    txtEntry->setText(record.ResultCode);
    if (Check_Code(record.ResultCode)) {
        WalkTell(QStringLiteral("Can't charge the same service."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, WalkCol::Code, record.ResultCode);
    SetCell(row, WalkCol::Description, record.OtherRevenue);
    SetNumber(row, WalkCol::UnitPrice, G().NursingInternationalRateClass ? record.RateI : record.ratea);
    SetCell(row, WalkCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    SetCell(row, WalkCol::Qty, QStringLiteral("1"));
    SetCell(row, WalkCol::FloorPrice, Text(row, WalkCol::UnitPrice));
    if (Parameters().UseNewERMarkUp() && dept == u"ER") {
        frmMarkUp chooser(this);
        ui::ShowModal(&chooser);
        if (chooser.MarkUpValue > 0) {
            const ChosenMarkUp markUp =
                ApplyChosenMarkUp(Cell(row, WalkCol::UnitPrice), chooser.MarkUpValue, chooser.MarkUpOperation);
            if (markUp.applied)
                SetNumber(row, WalkCol::UnitPrice, markUp.unitPrice);
            SetNumber(row, WalkCol::Amount, Cell(row, WalkCol::Qty) * Cell(row, WalkCol::UnitPrice));
        }
    }
    return Commit::Continue;
}

Commit frmAssessmentEntry::QuantityEntered(int row, const QString& q)
{
    const double typed = text::Val(q);
    const auto refuse = [this](const QString& message) {
        WalkTell(message, ui::vbInformation);
        txtEntry->hide();
        return Commit::Stop;
    };
    if (const std::optional<QString> refused = QuantityRefusal(q))
        return refuse(*refused);
    SetNumber(row, WalkCol::Amount, typed * WalkStrict(Text(row, WalkCol::UnitPrice)));
    SetCell(row, WalkCol::Qty, q);
    return Commit::Continue;
}

Commit frmAssessmentEntry::PriceEntered(int row, const QString& p)
{
    const QString floor = Text(row, WalkCol::FloorPrice);
    if (WalkStrict(floor) > text::Val(p)) {
        WalkTell(QStringLiteral("Unit Price should be greater or equal to ") + floor, ui::vbInformation);
        SetCell(row, WalkCol::UnitPrice, floor);
        SetNumber(row, WalkCol::Amount, Cell(row, WalkCol::Qty) * Cell(row, WalkCol::UnitPrice));
        txtEntry->setText(floor);
        return Commit::Stop;
    }
    SetCell(row, WalkCol::UnitPrice, p);
    SetNumber(row, WalkCol::Amount, Cell(row, WalkCol::Qty) * Cell(row, WalkCol::UnitPrice));
    return Commit::Continue;
}

Commit frmAssessmentEntry::AmountEntered(int row, const QString& a)
{
    const double typed = text::Val(a);
    if (typed <= 0) {
        WalkTell(QStringLiteral("Amount should be greater than zero(0)."), ui::vbInformation);
        return Commit::Stop;
    }
    const double least = Cell(row, WalkCol::UnitPrice) * Cell(row, WalkCol::Qty);
    if (least > typed) {
        ui::MsgBox(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price."), ui::vbOKOnly);
        txtEntry->setText(text::NumberText(least));
        SetNumber(row, WalkCol::Amount, least);
        return Commit::Stop;
    }
    SetNumber(row, WalkCol::Amount, typed);
    return Commit::Continue;
}

// Slip list ---------------------------------------------------------------------------------------

void frmAssessmentEntry::LoadAssessmentList()
{
    ui::FlexGrid& g = *mshflexList;
    g.Clear();
    g.SetRows(2);
    g.SetCols(WalkListCol::Count);
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_ER_AssessmentStatus"), {kWalkIn});
    if (rs.IsEmpty()) {
        txtMessage->show();
        g.setEnabled(false);
    } else {
        foundation::BindRecordset(g, rs);
        txtMessage->hide();
        g.setEnabled(true);
        cmdOption[1]->show();
        const QSignalBlocker block(&g);
        g.setCurrentCell(1, 1);
    }
    const int widths[] = {0, 1000, 2500, 1000, 1000, 3000, 1000, 1000, 2500, 1000, 1000, 1000};
    for (int c = 0; c < WalkListCol::Count && c < g.Cols(); ++c)
        g.SetColWidth(c, widths[c]);
}

void frmAssessmentEntry::mshflexList_Click()
{
    if (!mshflexList->isEnabled())
        return;
    cmdOption[0]->setEnabled(true);
    cmdOption[1]->setEnabled(true);
}

void frmAssessmentEntry::mshflexList_DblClick()
{
    foundation::Handled([this] {
        if (mshflexList->isEnabled() && mshflexList->Row() >= 1)
            Revoke();
    });
}

void frmAssessmentEntry::cmdOption_Click(int index)
{
    foundation::Handled([this, index] {
        if (!mshflexList->isEnabled() || mshflexList->Row() < 1)
            return;
        if (index == 0)
            Reprint();
        else if (index == 1)
            Revoke();
    });
}

void frmAssessmentEntry::Revoke()
{
    const int row = mshflexList->Row();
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
    const int row = mshflexList->Row();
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
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Assessment_Slip.RPT"),
                      {slip, text::FormatDate(now.date()), name, kWalkIn, kWalkIn, QStringLiteral("ER/OPD"),
                       now.time().toString(QStringLiteral("hh:mm:ss AP")), QString(), QString()});
    shell::ShowReport(false, QStringLiteral("Reprint Assessment Slip"), false, false, 125);
    ReturnFromViewer(this, txtEntry);
}

// Buttons -----------------------------------------------------------------------------------------

void frmAssessmentEntry::Command1_Click(int index)
{
    foundation::Handled([this, index] {
        switch (index) {
        case 0:
            Save();
            break;
        case 1:
            IgnoreAll();
            break;
        case 2:
            close();
            break;
        case 3:
            LoadAssessmentList();
            break;
        case 4:
            DeleteLine();
            break;
        default:
            break;
        }
    });
}

// The grid is set up and its lines are read where every assessment grid keeps them
// (SetUpAssessmentGrid, GridLine).
static_assert(WalkCol::Line == 0 && WalkCol::Dept == 1 && WalkCol::Code == 2 && WalkCol::Description == 3 &&
              WalkCol::Qty == 4 && WalkCol::UnitPrice == 5 && WalkCol::Amount == 6 &&
              WalkCol::Count <= 14);

AssessmentSlip frmAssessmentEntry::SlipOfGrid() const
{
    AssessmentSlip slip;
    slip.hospNum = kWalkIn;
    slip.idNum = kWalkIn;
    slip.patientName = txtName->text();
    slip.when = G().ServerDateTime;
    slip.userId = G().ValidatedUserID;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!CompleteRow(r))
            continue;
        slip.lines.append(GridLine(*mshflexEntry, r));
    }
    return slip;
}

void frmAssessmentEntry::Save()
{
    if (txtName->text().trimmed().isEmpty()) {
        WalkTell(QStringLiteral("Please enter the patient`s name."), ui::vbExclamation);
        txtName->setFocus();
        return;
    }
    bool anyComplete = false;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        anyComplete = anyComplete || CompleteRow(r);
    // One complete line is enough for a slip; none: nothing to save and no number drawn.
    if (!anyComplete) {
        WalkTell(QStringLiteral("Can't save a blank charge! Please enter charges first."), ui::vbExclamation);
        if (txtEntry->isVisible())
            txtEntry->setFocus();
        return;
    }
    QString user;
    for (;;) {
        user = foundation::SignInForCommand(this);
        if (!user.isEmpty())
            break;
        if (ui::MsgBox(QStringLiteral("You have entered invalid user informtion. Entered items were not saved! \r\nAre "
                                      "you sure you want to save this assessment?"),
                       ui::vbInformation | ui::vbYesNo, kWalkConfirm) != ui::vbYes)
            return;
    }
    chart::RequestingDoctor doctor;
    if (foundation::NeedsRequestingDoctor(*mshflexEntry)) {
        const std::optional<chart::RequestingDoctor> asked = chart::AskRequestingDoctor(this, QString());
        if (!asked)
            return;
        doctor = *asked;
    }
    foundation::GetServerDate();
    AssessmentSlip slip = SlipOfGrid();
    slip.userId = user;
    slip.doctorCode = doctor.code;
    slip.doctorName = doctor.name;
    SlipNumbering numbering;
    numbering.source = SlipNumbering::Source::ChargeSlip; // "C" + number + "T", beside the charge slips
    const QString number = SaveAssessmentSlip(foundation::Db(), slip, numbering);
    Form_Load();
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Assessment_Slip.RPT"),
                      {number, text::FormatDate(slip.when.date()), slip.patientName, kWalkIn, kWalkIn,
                       QStringLiteral("ER/OPD"), slip.when.time().toString(QStringLiteral("hh:mm:ss AP")), QString(),
                       QString()});
    shell::ShowReport(false, QStringLiteral("Print Assessment Slip"), false, false, 125);
    ReturnFromViewer(this, txtEntry);
}

void frmAssessmentEntry::IgnoreAll()
{
    for (int r = mshflexEntry->Rows() - 1; r >= 1; --r)
        m_entry->DeleteRow(r);
    SetCell(1, WalkCol::Line, QString());
}

void frmAssessmentEntry::DeleteLine()
{
    ui::FlexGrid& g = *mshflexEntry;
    const int row = g.Row();
    if (!m_entry->QualifiedRow(row)) {
        WalkTell(QStringLiteral("Row cannot be deleted because there are no entries yet."), ui::vbInformation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the request?"), ui::vbQuestion | ui::vbYesNo, kWalkConfirm) !=
        ui::vbYes)
        return;
    if (g.Rows() < 3) {
        txtEntry->clear();
        for (int c = 1; c < g.Cols(); ++c)
            SetCell(row, c, QString());
    } else {
        m_entry->DeleteRow(row);
    }
    txtEntry->hide();
    for (int r = 1; r < g.Rows(); ++r)
        SetCell(r, WalkCol::Line, QString::number(r));
}

} // namespace charges
