// What Enter does in the receivable grid's columns (department, item with its price, quantity,
// oxygen by tank readings, unit price, amount), and the window's buttons: Save, View ER Packages,
// Close, Search Patient, Delete, Refresh, Reprint and Revoke.

#include "charges/ChargeEntry.h"
#include "charges/ChargePostingCommands.h"
#include "charges/ChargePricing.h"
#include "charges/ReceivablePosting.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmListPackage.h"
#include "charges/frmMarkUp.h"
#include "charges/frmPSIReading.h"
#include "charges/frmRecievable.h"
#include "charges/frmSearchRecievable.h"
#include "chart/RequestEntry.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/PricingLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace charges {

using foundation::G;
using foundation::Parameters;
using Commit = ui::EntryGrid::Commit;

namespace {

const QString kRecvNotification = QStringLiteral("Notification");

void RecvTell(const QString& text, int icon)
{
    ui::MsgBox(text, icon | ui::vbOKOnly, kRecvNotification);
}

bool RecvAsk(const QString& text, int style, const QString& title)
{
    return ui::MsgBox(text, style | ui::vbYesNo, title) == ui::vbYes;
}

} // namespace

bool frmRecievable::PatientLoaded()
{
    if (!text::TrimBlanks(txtID->text()).isEmpty())
        return true;
    RecvTell(QStringLiteral("Please select patient first."), ui::vbInformation);
    return false;
}

// Department --------------------------------------------------------------------------------------

Commit frmRecievable::DeptEntered(int row, const QString& text)
{
    const QString old = mshflexEntry->TextMatrix(row, ChargeCol::Dept);
    SetCell(row, ChargeCol::Dept, text);
    if (!Check_DepartmentCode(text.trimmed())) {
        RecvTell(QStringLiteral("Department code does not exist."), ui::vbInformation);
        return Commit::Stop;
    }
    const QString description = mshflexEntry->TextMatrix(row, ChargeCol::Description).trimmed();
    if (text != old && !old.isEmpty() && !description.isEmpty()) {
        if (!RecvAsk(QStringLiteral("This will remove ") + description + QStringLiteral(".\r\n\r\n") +
                         QStringLiteral("Are you sure you want to continue?"),
                     ui::vbQuestion, QStringLiteral("Confirmation"))) {
            SetCell(row, ChargeCol::Dept, old);
            txtEntry->hide();
            return Commit::Stop;
        }
        for (int c = ChargeCol::Code; c < ChargeCol::Count; ++c)
            SetCell(row, c, QString());
    }
    m_entry->SetExemptSlot(1, ChargeCol::Description);
    m_entry->SetExemptSlot(2, ChargeCol::UnitPrice);
    if (!G().HospitalAllowEditAmount) {
        m_entry->SetExemptSlot(2, ChargeCol::Amount);
        m_entry->SetExemptSlot(3, text.trimmed() == u"MD" ? 0 : ChargeCol::UnitPrice);
    }
    return Commit::Continue;
}

// Item --------------------------------------------------------------------------------------------

Commit frmRecievable::ItemEntered(int row, const QString& text)
{
    const QString dept = mshflexEntry->TextMatrix(row, ChargeCol::Dept);
    if (!Check_DepartmentCode(dept))
        return Commit::Continue;
    if (Check_LocationID(dept.trimmed()))
        return StockItemEntered(row, text);
    if (dept == u"MD")
        return DoctorFeeEntered(row, text);
    return OtherRevenueEntered(row, dept, text);
}

Commit frmRecievable::StockItemEntered(int row, const QString& text)
{
    const QString dept = mshflexEntry->TextMatrix(row, ChargeCol::Dept);
    const QString location = foundation::LookupValues().CurrentLocationID;
    QString code = text;
    if (!(text::Val(text) > 0)) {
        code = shell::DrugListPlain().ShowList(text, false, location);
        txtEntry->setText(code);
    }
    components::clsDrug& drugs = shell::DrugLookup();
    if (code.trimmed().isEmpty() ||
        !drugs.SearchDrug(code, location, Parameters().InventoryRoomClassRate() ? txtID->text() : QString())) {
        RecvTell(QStringLiteral("Code does not exist."), ui::vbInformation);
        return Commit::Stop;
    }
    const components::DrugItem item = drugs.Drug();
    m_stockOnHand = item.Invent.StockOnHand;
    if (item.Status) {
        RecvTell(QStringLiteral("Record is inactive. Please check build file of items."), ui::vbExclamation);
        return Commit::Stop;
    }
    if (G().ZeroStockCheck && item.Invent.StockOnHand <= 0) {
        RecvTell(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                 ui::vbCritical);
        mshflexEntry->viewport()->update();
        return Commit::Stop;
    }
    txtEntry->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        RecvTell(QStringLiteral("Can't charge the same Medicine/Supply."), ui::vbInformation);
        SetCell(row, ChargeCol::Description, QString());
        return Commit::Stop;
    }
    if (Parameters().CheckPNF() && !item.DrugCode.isEmpty() && foundation::GetInventoryType(location) != u"C" &&
        !foundation::IsPNFDrug(item.DrugCode) && foundation::IsCF4Required(txtID->text())) {
        if (Parameters().NoPNFByPass()) {
            RecvTell(QStringLiteral("Item is not under PNF list."), ui::vbInformation);
            return Commit::Stop;
        }
        if (!RecvAsk(QStringLiteral("Item is not under PNF list. Would you like to continue?"), ui::vbQuestion,
                     QStringLiteral("Confirmation")))
            return Commit::Stop;
    }
    SetCell(row, ChargeCol::Code, item.DrugCode);
    SetCell(row,
            ChargeCol::Description,
            G().NursingAppendDrugName ? item.DrugName + u' ' + item.Description : item.DrugName);
    StockPriceFacts facts = ReadStockPriceFacts(item, ChargePatient(txtID->text(), txtRoom->text(), m_vaAccount), location);
    facts.companyPrice.reset(); // late charges take the selling price
    SetNumber(row, ChargeCol::UnitPrice, StockUnitPrice(facts));
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::Location, location);
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("3")));
    SetCell(row, ChargeCol::FloorPrice, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));

    if (Parameters().ShowDosagePostMedicines() && foundation::IsPharmacyRevenue(dept)) {
        components::CodeSearchComponent& search = components::CodeSearch();
        if (search.SearchListing(QString(), components::CodeSearchDosage)) {
            SetCell(row, ChargeCol::DosageID, search.DosageRecord().ResultCode);
            SetCell(row, ChargeCol::Qty, search.DosageRecord().Frequency);
            if (Check_LocationID(dept.trimmed()) && G().ZeroStockCheck &&
                item.Invent.StockOnHand < Cell(row, ChargeCol::Qty)) {
                RecvTell(QStringLiteral("There is no stock left for ") + item.DrugName +
                             QStringLiteral(". The system can't process the specified item."),
                         ui::vbCritical);
                for (int c = ChargeCol::Code; c < ChargeCol::Count; ++c)
                    SetCell(row, c, QString());
                txtEntry->clear();
                m_entry->MoveTo(row, ChargeCol::Code);
                return Commit::Stop;
            }
            // The amount follows the quantity the dosage gave.
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        } else if (mshflexEntry->TextMatrix(row, ChargeCol::DosageID).isEmpty()) {
            RecvTell(QStringLiteral("DOSAGE ID for ") + item.DrugName +
                         QStringLiteral(" is empty. The system can't process the specified item."),
                     ui::vbCritical);
            m_entry->MoveTo(row, ChargeCol::Code);
            return Commit::Stop;
        }
    }
    return ZeroPriceRule(row);
}

Commit frmRecievable::DoctorFeeEntered(int row, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text, components::CodeSearchDoctor))
        return Commit::Stop;
    const components::CodeSearchDoctorRecord doctor = search.DoctorRecord();
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, ChargeCol::Code, doctor.ResultCode);
    SetCell(row, ChargeCol::Description, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    const QString code = mshflexEntry->TextMatrix(row, ChargeCol::Code);
    double fee = 0;
    if (!foundation::HasDoctorBillRate(code.trimmed()) && G().HospitalShowAmount) {
        fee = foundation::GetDoctorRate(code, DoctorFeeClass(ChargePatient(txtID->text(), txtRoom->text(), m_vaAccount)));
    } else {
        frmDoctorsFee fees(this);
        fees.DoctorCode = txtEntry->text();
        fees.DoctorName = mshflexEntry->TextMatrix(row, ChargeCol::Description);
        if (!fees.SearchRecord()) {
            RecvTell(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further "
                                    "assistance."),
                     ui::vbCritical);
            EmptyRowToDeptColumn(row);
            return Commit::Stop;
        }
        ui::ShowModal(&fees);
        fee = fees.SelectedDoctorFee;
    }
    SetNumber(row, ChargeCol::UnitPrice, fee);
    SetCell(row, ChargeCol::Amount, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::FloorPrice, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));
    return ZeroPriceRule(row);
}

Commit frmRecievable::OtherRevenueEntered(int row, const QString& dept, const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    search.SetOtherSectionID(dept.trimmed());
    if (!search.SearchListing(text.trimmed(), components::CodeSearchOtherRevenue))
        return Commit::Stop;
    const components::OtherRevenueRecordData record = search.OtherRevenueRecord();
    txtEntry->setText(record.ResultCode);
    if (Check_Code(record.ResultCode)) {
        RecvTell(QStringLiteral("Can't charge the same Service."), ui::vbInformation);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::Code, record.ResultCode);
    SetCell(row, ChargeCol::Description, record.OtherRevenue);
    if (components::HasPatientSearch()) {
        components::clsPatientSearch& patients = components::PatientSearch();
        if (foundation::IsOutPatientVisit(txtID->text()))
            patients.PatientClass().clsOutPatient().Refresh();
        else
            patients.Admission().Refresh();
    }
    const ExamPatient patient = ChargePatient(txtID->text(), txtRoom->text(), m_vaAccount);
    const QString rateClass = ServiceRateClass(ReadServiceRateFacts(patient, true));
    SetNumber(row, ChargeCol::UnitPrice, ServiceUnitPrice(record, rateClass, patient, dept, record.ResultCode));
    SetCell(row, ChargeCol::ARCode, foundation::GetARCode(dept.trimmed(), QStringLiteral("ERM"), QStringLiteral("3")));
    SetCell(row, ChargeCol::Qty, QStringLiteral("1"));
    SetCell(row, ChargeCol::FloorPrice, mshflexEntry->TextMatrix(row, ChargeCol::UnitPrice));
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
    if (Parameters().UseNewERMarkUp() && dept == u"ER") {
        frmMarkUp chooser(this);
        ui::ShowModal(&chooser);
        if (chooser.MarkUpValue > 0) {
            const ChosenMarkUp markUp =
                ApplyChosenMarkUp(Cell(row, ChargeCol::UnitPrice), chooser.MarkUpValue, chooser.MarkUpOperation);
            if (markUp.applied) {
                SetNumber(row, ChargeCol::UnitPrice, markUp.unitPrice);
                SetCell(row, ChargeCol::MarkUp, chooser.MarkUpOperation == 1 ? u' ' + markUp.text : markUp.text);
            }
            SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::Qty) * Cell(row, ChargeCol::UnitPrice));
        }
    }
    return ZeroPriceRule(row);
}

Commit frmRecievable::ZeroPriceRule(int row)
{
    if (Cell(row, ChargeCol::UnitPrice) > 0 || G().HospitalShowAmount)
        return Commit::Continue;
    RecvTell(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for "
                            "further assistance."),
             ui::vbCritical);
    EmptyRowToDeptColumn(row);
    return Commit::Stop;
}

void frmRecievable::EmptyRowToDeptColumn(int row)
{
    for (int c = 0; c < mshflexEntry->Cols(); ++c)
        SetCell(row, c, QString());
    txtEntry->clear();
    m_entry->MoveTo(row, ChargeCol::Dept);
    m_entry->EnterCurrentCell();
}

// Quantity, unit price, amount ---------------------------------------------------------------------

Commit frmRecievable::QuantityEntered(int row, const QString& q)
{
    if (mshflexEntry->TextMatrix(row, ChargeCol::Dept).trimmed() == u"OX")
        return OxygenQuantityEntered(row, q);
    if (RefusedQuantity(q))
        return Commit::Stop;
    const double typed = text::Val(q);
    const QString dept = mshflexEntry->TextMatrix(row, ChargeCol::Dept).trimmed();
    if (Check_LocationID(dept) && G().ZeroStockCheck) {
        // The stock of this line's own item at its own location.
        const qint32 onHand = foundation::GetDrugOnHand(mshflexEntry->TextMatrix(row, ChargeCol::Location),
                                                        mshflexEntry->TextMatrix(row, ChargeCol::Code));
        if (typed > onHand) {
            RecvTell(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                         QString::number(onHand),
                     ui::vbInformation);
            SetCell(row, ChargeCol::Qty, QString());
            txtEntry->clear();
            m_entry->MoveTo(row, ChargeCol::Qty);
            m_entry->EnterCurrentCell();
            return Commit::Stop;
        }
    }
    SetNumber(row, ChargeCol::Amount, typed * Cell(row, ChargeCol::UnitPrice));
    SetCell(row, ChargeCol::Qty, q);
    return Commit::Continue;
}

bool frmRecievable::RefusedQuantity(const QString& q)
{
    const std::optional<QString> refused = QuantityRefusal(q);
    if (!refused)
        return false;
    RecvTell(*refused, ui::vbInformation);
    txtEntry->hide();
    return true;
}

Commit frmRecievable::OxygenQuantityEntered(int row, const QString& q)
{
    const auto plainLine = [this, row] {
        SetCell(row, ChargeCol::PSIFlag, QStringLiteral("0"));
        for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
            SetCell(row, c, QString());
    };
    if (!RecvAsk(QStringLiteral("Is this a PSI Oxygen?"), ui::vbQuestion | ui::vbDefaultButton2,
                 QStringLiteral("Confirmation"))) {
        // A plain oxygen line is tested as any other quantity.
        if (RefusedQuantity(q))
            return Commit::Stop;
        plainLine();
        m_psiOxygenLine = false;
        SetNumber(row, ChargeCol::Amount, text::Val(q) * Cell(row, ChargeCol::UnitPrice));
        SetCell(row, ChargeCol::Qty, q);
        return Commit::Continue;
    }
    m_psiOxygenLine = true;
    SetCell(row, ChargeCol::PSIFlag, QStringLiteral("1"));
    for (int c : {ChargeCol::PSIInitial, ChargeCol::PSILast, ChargeCol::PSITank})
        SetCell(row, c, QString());
    frmPSIReading reading(this);
    reading.Code = mshflexEntry->TextMatrix(row, ChargeCol::Code);
    reading.Description = mshflexEntry->TextMatrix(row, ChargeCol::Description);
    reading.Grid = mshflexEntry;
    reading.SelectedRow = row;
    reading.PSIQtyConsumed = 0;
    ui::ShowModal(&reading);
    const int consumed = reading.PSIQtyConsumed;
    const OxygenLine line =
        OxygenByReading(consumed, Cell(row, ChargeCol::UnitPrice), G().HospitalOxygenComputationType);
    SetCell(row, ChargeCol::Qty, line.quantity.trimmed());
    if (line.plain)
        plainLine();
    SetNumber(row, ChargeCol::Amount, line.amount);
    return Commit::Continue;
}

Commit frmRecievable::PriceEntered(int row, const QString& p)
{
    if (mshflexEntry->TextMatrix(row, ChargeCol::Dept).trimmed() == u"OX")
        return Commit::Continue; // an oxygen line keeps its price
    const QString floor = mshflexEntry->TextMatrix(row, ChargeCol::FloorPrice);
    if (text::Val(floor) > text::Val(p)) {
        RecvTell(QStringLiteral("Unit Price should be greater or equal to ") + floor, ui::vbInformation);
        SetCell(row, ChargeCol::UnitPrice, floor);
        txtEntry->setText(floor);
        return Commit::Stop;
    }
    SetCell(row, ChargeCol::UnitPrice, p);
    SetNumber(row, ChargeCol::Amount, Cell(row, ChargeCol::UnitPrice) * Cell(row, ChargeCol::Qty));
    return Commit::Continue;
}

Commit frmRecievable::AmountEntered(int row, const QString& a)
{
    if (mshflexEntry->TextMatrix(row, ChargeCol::Dept).trimmed() == u"OX")
        return Commit::Continue; // an oxygen line keeps its amount
    const double quantity = Cell(row, ChargeCol::Qty);
    // The unit price follows the amount: a line without a quantity has none to divide by.
    if (!(text::Val(a) > 0) || !(quantity > 0)) {
        RecvTell(QStringLiteral("Amount should be greater than zero(0)."), ui::vbInformation);
        return Commit::Stop;
    }
    const auto twoPlaces = [](double x) { return text::RoundHalfEven(x * 100) / 100; };
    const double typed = twoPlaces(text::Val(a));
    const double price = Cell(row, ChargeCol::UnitPrice);
    const double minimum = price == 0 ? typed : twoPlaces(price * quantity);
    if (typed > 0 && typed >= minimum) {
        SetNumber(row, ChargeCol::Amount, text::Val(a));
        SetNumber(row, ChargeCol::UnitPrice, Cell(row, ChargeCol::Amount) / quantity);
        return Commit::Continue;
    }
    RecvTell(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price."), ui::vbInformation);
    SetNumber(row, ChargeCol::Amount, quantity * price);
    txtEntry->setText(mshflexEntry->TextMatrix(row, ChargeCol::Amount));
    return Commit::Stop;
}

// Buttons -----------------------------------------------------------------------------------------

void frmRecievable::Command1_Click(int index)
{
    try {
        switch (index) {
        case 0:
            Save();
            break;
        case 1:
            ViewPackages();
            break;
        case 2:
            if (RecvAsk(QStringLiteral("Are you sure you want to leave Receivable Entry?"), ui::vbQuestion,
                        QStringLiteral("Confirmation")))
                close();
            break;
        case 3:
            SearchPatient();
            break;
        case 4:
            DeleteLine();
            break;
        case 5:
            if (PatientLoaded())
                Get_Charges();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRecievable::cmdOption_Click(int index)
{
    try {
        if (index == 0)
            Reprint();
        else
            RevokeSelectedCharge();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRecievable::SearchPatient()
{
    if (!m_search)
        m_search = new frmSearchRecievable(m_account, m_entries, this);
    const QString shownId = text::TrimBlanks(txtID->text());
    ui::ShowModal(m_search.data());
    m_vaAccount = false;
    if (m_account.Picked()) {
        const bool another = text::TrimBlanks(m_account.IdNum) != shownId;
        LoadReceivableHeader();
        Command1[0]->setEnabled(true);
        if (Parameters().EnableVAMarkUp() && foundation::Check_VAAccount(m_account.IdNum))
            m_vaAccount = true;
        // Another account starts with an empty grid and its own list.
        if (another) {
            const ReceivableAccount kept = m_account;
            Form_Load();
            m_account = kept;
        }
        Get_Charges();
    }
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

void frmRecievable::ViewPackages()
{
    if (!PatientLoaded())
        return;
    {
        frmListPackage picker(mshflexEntry, mshflexPackageItems, this);
        ui::ShowModal(&picker);
    }
    m_entry->Start();
    mshflexEntry->setCurrentCell(mshflexEntry->Rows() - 1, ChargeCol::Dept);
    m_entry->EnterCurrentCell();
}

void frmRecievable::DeleteLine()
{
    ui::FlexGrid& g = *mshflexEntry;
    const int row = g.Row();
    if (!QualifiedRow(row)) {
        RecvTell(QStringLiteral("Row cannot be deleted because there are no entries yet."), ui::vbInformation);
        return;
    }
    if (!RecvAsk(QStringLiteral("Are you sure to delete the request?"), ui::vbQuestion, kRecvNotification))
        return;
    const QString package = g.TextMatrix(row, ChargeCol::PackageID).trimmed();
    if (g.Rows() < 3) {
        txtEntry->clear();
        for (int c = 1; c < g.Cols(); ++c)
            g.SetTextMatrix(row, c, QString());
    } else {
        m_entry->DeleteRow(row);
    }
    txtEntry->hide();
    for (int r = 1; r < g.Rows(); ++r)
        g.SetTextMatrix(r, ChargeCol::Line, QString::number(r));
    if (!package.isEmpty())
        DropUnusedPackageItems(*mshflexPackageItems, g, package);
}

void frmRecievable::Save()
{
    if (!PatientLoaded())
        return;
    ui::FlexGrid& grid = *mshflexEntry;
    const std::vector<ChargeLine> lines = ReadChargeLines(grid);
    const ChargeCheckContext check = ReceivableCheckContext();
    if (const std::optional<ChargeRefusal> refused = CheckReceivableLines(lines, check)) {
        RecvTell(refused->text, refused->style);
        if (refused->hideEntry) {
            txtEntry->hide();
            txtEntry->clear();
        }
        grid.setFocus();
        return;
    }
    if (!RecvAsk(QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                "Department Code and the Item Code of the Procedure/Item.") +
                     QStringLiteral("\n\r") + QStringLiteral("Do you want to proceed in saving this charge(s)?"),
                 ui::vbInformation, QStringLiteral("Important Message")))
        return;
    QString userId;
    for (;;) {
        userId = text::TrimBlanks(foundation::SignInForCommand(this));
        if (!userId.isEmpty())
            break;
        if (!RecvAsk(QStringLiteral("Selected charge(s) will not be saved. ") + QStringLiteral("\r\n") +
                         QStringLiteral("Are you sure you want to save this Charge(s)?"),
                     ui::vbInformation, QStringLiteral("Confirmation")))
            return;
    }
    ReceivableVisit visit{txtPno->text(), txtID->text(), txtRoom->text(), userId, db::HostName()};
    PostingContext ctx = ReceivablePostingContext(visit);
    ctx.unusedPackageItems = ReadUnusedPackageItems(*mshflexPackageItems);
    PostingResult posted;
    try {
        posted = PostChargeLines(foundation::Db(), shell::DrugLookup(), lines, ctx, check);
    } catch (const std::exception& e) {
        // Nothing was written: the lines stay for another try.
        foundation::ShowErrorBox(e);
        return;
    }
    G().ServerDateTime = posted.postedAt;
    const ReceivableAccount kept = m_account;
    Form_Load();
    m_account.Membership = kept.Membership;
    m_account.Company = kept.Company;
    m_account.AdmissionType = kept.AdmissionType;
    if (txtEntry->isVisible())
        txtEntry->setFocus();
    if (G().HospitalPrintChargeSlip && !posted.slip.isEmpty()) {
        try {
            SlipHeader h;
            h.slip = posted.slip;
            h.patient = txtPatient->text();
            h.hospNum = txtPno->text();
            h.age = txtAge->text();
            h.sex = txtSex->text();
            h.room = txtRoom->text();
            h.idNum = txtID->text();
            h.doctor = txtDoctor2->text();
            h.membership = m_account.Membership;
            h.accountCompany = m_account.Company;
            h.admissionType = m_account.AdmissionType;
            h.userId = G().ValidatedUserID;
            h.userName = G().ValidatedUserName;
            h.printedAt = posted.postedAt;
            h.workstation = db::HostName();
            // No doctor is asked here: the plain paper, like the form, names the header's doctor.
            bool plain = G().NursingPlainSlipPrint;
            if (!plain)
                plain = !RecvAsk(QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"),
                                 ui::vbInformation, kRecvNotification);
            if (plain) {
                h.patientClass = foundation::GetPatientClassText(h.idNum);
                h.oldHospNum = foundation::GetOldHospNum(h.hospNum);
            }
            shell::LoadReport(foundation::ProgramFolder() + (plain ? QStringLiteral("/Reports/Charge_Slip_BlankForm.RPT")
                                                                   : QStringLiteral("/Reports/Charge_Slip_New.RPT")),
                              ChargeSlipValues(h, plain, false));
            shell::ShowReport(false, QStringLiteral("Print ChargeSlip"), false, false, 125);
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    }
    Get_Charges();
    foundation::ShowNextChargeSlip();
    ReturnFromViewer(this, txtEntry);
}

void frmRecievable::Reprint()
{
    if (!G().HospitalPrintChargeSlip)
        return;
    ui::FlexGrid& list = *mshflexList;
    const int row = list.Row();
    if (!list.isEnabled() || row < 1 || text::TrimBlanks(list.TextMatrix(row, 6)).isEmpty())
        return;
    if (!Parameters().NoValidationReprinting()) {
        foundation::SignInForCommand(this);
    } else {
        G().ValidatedUserName = foundation::EmployeeName();
        G().ValidatedUserID = foundation::EmployeeCode();
    }
    if (text::TrimBlanks(G().ValidatedUserID).isEmpty())
        return;
    const QString slip = text::TrimBlanks(list.TextMatrix(row, 6));
    PrepareSlipReprint(foundation::Db(), slip, db::HostName());
    const bool plain =
        G().NursingPlainSlipPrint || !RecvAsk(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"),
                                              ui::vbInformation, QStringLiteral("Confirmation"));
    SlipHeader h;
    h.slip = slip;
    h.patient = txtPatient->text();
    h.hospNum = txtPno->text();
    h.age = txtAge->text();
    h.sex = txtSex->text();
    h.room = txtRoom->text();
    h.idNum = txtID->text();
    h.doctor = txtDoctor2->text();
    h.membership = m_account.Membership;
    h.accountCompany = m_account.Company;
    h.admissionType = m_account.AdmissionType;
    h.printedAt = text::ParseDateTime(text::TrimBlanks(list.TextMatrix(row, 7)));
    h.userName = foundation::EmployeeName(); // the logged-in user, whoever signed in
    h.userId = text::TrimBlanks(list.TextMatrix(row, 8));
    h.workstation = db::HostName();
    if (plain) {
        h.patientClass = foundation::GetPatientClassText(h.idNum);
        h.oldHospNum = foundation::GetOldHospNum(h.hospNum);
    }
    shell::LoadReport(foundation::ProgramFolder() + (plain ? QStringLiteral("/Reports/Charge_Slip_BlankForm.RPT")
                                                           : QStringLiteral("/Reports/Charge_Slip_New.RPT")),
                      ChargeSlipValues(h, plain, true));
    shell::ShowReport(false, QStringLiteral("Reprint ChargeSlip"), false, false, 125);
    ReturnFromViewer(this, txtEntry);
}

void frmRecievable::RevokeSelectedCharge()
{
    ui::FlexGrid& list = *mshflexList;
    const int row = list.Row();
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(true);
    // Only a row of the list of the account in the header.
    if (!list.isEnabled() || row < 1 || text::TrimBlanks(list.TextMatrix(row, 2)).isEmpty())
        return;
    const PostedCharge line = ReadPostedCharge(list, row);
    const std::optional<double> standing = StandingAmount(foundation::Db(), txtID->text(), line);
    if (standing && *standing <= 0) {
        RecvTell(QStringLiteral("Can't revoke this charge. The total amount is already zero."), ui::vbCritical);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke this charge?"), ui::vbYesNo | ui::vbQuestion) !=
        ui::vbYes)
        return;
    QString signer;
    for (;;) {
        signer = text::TrimBlanks(foundation::SignInForCommand(this, true));
        if (!signer.isEmpty())
            break;
        if (!RecvAsk(QStringLiteral("Selected item was not be revoked. ") + QStringLiteral("\r\n") +
                         QStringLiteral("Are you sure you want to revoke this charge?"),
                     ui::vbInformation, kRecvNotification))
            return;
    }
    if (!foundation::CheckUserRight(QStringLiteral("22"), signer)) {
        RecvTell(QStringLiteral("Sorry, you don't have access right to revoke charges."), ui::vbInformation);
        return;
    }
    QString supervisor;
    if (G().HospitalSupervisorCodeForCancellation) {
        for (;;) {
            supervisor = foundation::SupervisorSignIn(this);
            if (!supervisor.isEmpty())
                break;
            if (!RecvAsk(QStringLiteral("Selected charge was not revoked. ") + QStringLiteral("\r\n") +
                             QStringLiteral("Are you sure you want to revoke this charge?"),
                         ui::vbInformation, kRecvNotification))
                return;
        }
    }
    const ReceivableVisit visit{txtPno->text(), txtID->text(), txtRoom->text(), signer, db::HostName()};
    try {
        RevokeCharges(foundation::Db(), shell::DrugLookup(), {line}, ReceivableRevokeContext(visit, supervisor, G().ValidationReason));
    } catch (const RevokeRefused& refused) {
        RecvTell(refused.Text(), ui::vbCritical);
        Get_Charges();
        return;
    }
    RecvTell(QStringLiteral("Item successfully revoked."), ui::vbInformation);
    Get_Charges();
}

} // namespace charges
