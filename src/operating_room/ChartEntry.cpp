// The entry side of the operation record window: the look-ups behind its code boxes, and the
// checked save.
#include "components/CodeSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "discharge/frmPHICRVS.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "operating_room/frmChart.h"
#include "operating_room/frmStaff.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

#include <utility>

namespace operating_room {

namespace {

// Shared title of the message boxes in this save, so its refusals, the sign-in question and the
// success message read as one series.
const QString kEntryNotification = QStringLiteral("Notification");

// Both parts are trimmed before they are joined, so "Cruz  " and " Ana" give "Cruz, Ana". The
// comma is added whatever the parts hold: a record with both names blank gives just ", ".
QString DoctorNameOf(const components::CodeSearchDoctorRecord& doctor)
{
    return text::TrimBlanks(doctor.LastName) + QStringLiteral(", ") + text::TrimBlanks(doctor.FirstName);
}

// The code search in its interactive or silent mode, asked for one kind.
bool AskCodeSearch(const QString& text, int kind, bool interactive, const QString& section = QString())
{
    // The mode set here stays on the search component after the call, and on success the callers
    // read the pick from that same component. A later search in between would therefore replace
    // what they are about to read.
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!section.isEmpty())
        search.SetOtherSectionID(section);
    // The mode has to be in place before SearchListing runs. The look-ups pass true so the user
    // can pick; HasValidORProcedure passes false so a check during the save opens no list.
    search.SetSearchMode(interactive);
    return search.SearchListing(text, kind);
}

// The save leaves the code search interactive however it ends.
struct InteractiveAgain
{
    // Runs on every way out of SaveOperationRecord: a refusal, a cancelled sign-in, an exception
    // or success. Without it the silent mode set by HasValidORProcedure would still be on at the
    // next search that does not set the mode itself.
    ~InteractiveAgain()
    {
        // A save refused before it needed the search may find no component, and this test keeps
        // the destructor from asking for one. An exception leaving a destructor ends the program,
        // so the work here is kept this small.
        if (components::HasCodeSearch())
            components::CodeSearch().SetSearchMode(true);
    }
};

// Gives null both when no look-up component is present and when the one present is not an RVS,
// because dynamic_cast yields null in either case. Callers must test the result before using it.
components::RVS* RVSComponent()
{
    return dynamic_cast<components::RVS*>(shell::Siblings().RVSLookup.get());
}

} // namespace

// Shared by the doctor boxes: the typed text is the search key, and the picked doctor's code goes
// into the box and the name into its label. Both are written together, so the label keeps naming
// the code beside it. Focus moves on only after a pick, and an error is shown here rather than
// passed to the caller.
void frmChart::DoctorLookup(QLineEdit* box, QLabel* name)
{
    try {
        if (!AskCodeSearch(box->text(), components::CodeSearchDoctor, true)) {
            ui::AfterNothingChosen(box); // the box and its label stay
            return;
        }
        const auto& doctor = components::CodeSearch().DoctorRecord();
        box->setText(doctor.ResultCode);
        name->setText(DoctorNameOf(doctor));
        foundation::MoveToNextField(box);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Nurses are picked from the frmStaff dialog instead of the code search. The key and heading must
// be set before the dialog is shown, and the selection is read after ShowModal returns, while the
// local dialog object still exists.
void frmChart::StaffLookup(QLineEdit* box, QLabel* name)
{
    try {
        frmStaff staff(this);
        staff.SetSearchKey(box->text());
        staff.SetHeading(foundation::G().HospitalCompanyName);
        ui::ShowModal(&staff);
        // Closed without a pick, the box and its label become empty.
        box->setText(staff.SelectedStaffCode());
        name->setText(staff.SelectedStaffName());
        foundation::MoveToNextField(box);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Searches the other-revenue items with section "EA". The box receives the item's OtherRevenue
// text rather than its ResultCode, unlike ProcedureLookup, so there is no label to fill and
// HasAnesthesiaType needs to test only for blank text.
void frmChart::AnesthesiaLookup()
{
    try {
        if (!AskCodeSearch(txtAnesthesia->text(), components::CodeSearchOtherRevenue, true, QStringLiteral("EA"))) {
            ui::AfterNothingChosen(txtAnesthesia);
            return;
        }
        txtAnesthesia->setText(components::CodeSearch().OtherRevenueRecord().OtherRevenue);
        foundation::MoveToNextField(txtAnesthesia);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Searches the other-revenue items with section "OR", the same kind and section
// HasValidORProcedure uses at the save. The code goes into the box and the description into
// lblInfo[9], which LoadStoredOperation fills from the stored record.
void frmChart::ProcedureLookup()
{
    // A locked box (procedures come from posted charges) looks nothing up.
    if (!foundation::Parameters().ClinicalOperationWithNoPostCharge())
        return;
    try {
        if (!AskCodeSearch(txtOPerformed->text(), components::CodeSearchOtherRevenue, true, QStringLiteral("OR"))) {
            ui::AfterNothingChosen(txtOPerformed);
            return;
        }
        const auto& item = components::CodeSearch().OtherRevenueRecord();
        txtOPerformed->setText(item.ResultCode);
        lblInfo[9]->setText(item.OtherRevenue);
        foundation::MoveToNextField(txtOPerformed);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Starts from an empty search text, so what the box already holds does not narrow the search. When
// nothing is chosen, the box and its label keep their content and focus is not moved.
void frmChart::cmdAROD_Click()
{
    try {
        if (!AskCodeSearch(QString(), components::CodeSearchDoctor, true))
            return;
        const auto& doctor = components::CodeSearch().DoctorRecord();
        txtAROD->setText(doctor.ResultCode);
        // The label text starts with a blank, as in " Cruz, Ana"; the names set by DoctorLookup
        // have none.
        lblInfo[8]->setText(u' ' + DoctorNameOf(doctor));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Fills the code, its description and its points together. The description and points are cleared
// first, so a look-up that fails or throws cannot leave the previous code's points beside a new
// code; ReadEntries stores the points straight from lblInfo[15].
void frmChart::PhicCodeEnter()
{
    txtRVSDescription->clear();
    lblInfo[15]->clear();
    try {
        const QString site = foundation::G().HospitalClientCode;
        // These two sites, and any site with the parameter on, take the code from the RVS
        // component's own list. All others look the typed code up in the database first.
        if (site == u"XEV" || site == u"WUG" || foundation::Parameters().UseNonPHICDescription()) {
            components::RVS* rvs = RVSComponent();
            // With no component, ShowRVSList is handed an empty function instead of one that would
            // call through a null pointer. The method then returns with the typed code kept and
            // its description and points blank.
            foundation::ShowRVSList(rvs ? std::function<void()>([rvs] { rvs->List(); }) : std::function<void()>());
            if (!rvs)
                return;
            txtPhicCode->setText(rvs->RVSCode());
            txtRVSDescription->setText(rvs->RVSDescription());
            lblInfo[15]->setText(rvs->RVSPoints());
            return;
        }
        db::Connection& conn = foundation::Db();
        const QString code = txtPhicCode->text();
        txtRVSDescription->setText(discharge::GetRVSDescription(conn, code));
        lblInfo[15]->setText(discharge::GetRVSUnit(conn, code));
        // The description decides whether the typed code was found. If it is blank, the pick
        // window opens with the typed code, and code, description and unit are all taken from that
        // one pick so they stay in step.
        if (!text::TrimBlanks(txtRVSDescription->text()).isEmpty())
            return;
        const discharge::RVSPick pick = discharge::PickRVS(code, this);
        txtPhicCode->setText(pick.code);
        txtRVSDescription->setText(pick.description);
        lblInfo[15]->setText(pick.unit);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// One usable surgeon in any of the three boxes is enough, and blank boxes are skipped. With boxes
// "", "D12" and "X", a storable "D12" ends the loop with true and "X" is not looked at here;
// DoctorBoxNamingNobody covers the remaining boxes.
bool frmChart::HasValidSurgeon()
{
    for (QLineEdit* box : txtSurgeon) {
        if (text::TrimBlanks(box->text()).isEmpty())
            continue;
        if (components::StorableCode(*box, box->text(), components::CodeSearchDoctor))
            return true;
    }
    return false;
}

// The blank test comes first because a blank box has to count as missing here, whatever
// StorableCode makes of blank text.
bool frmChart::HasValidAnesthesiologist()
{
    if (text::TrimBlanks(txtAnesthesiologist->text()).isEmpty())
        return false;
    return components::StorableCode(*txtAnesthesiologist, txtAnesthesiologist->text(), components::CodeSearchDoctor);
}

// Goes through the doctor boxes in a fixed order and returns the first whose code cannot be
// stored, or null when all pass. CheckEntries puts the focus on the returned box, so the order
// decides which of several bad codes the user mends first.
QLineEdit* frmChart::DoctorBoxNamingNobody()
{
    for (QLineEdit* box :
         {txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtAnesthesiologist, txtAnesth[0], txtAnesth[1], txtAROD}) {
        if (!components::StorableCode(*box, box->text(), components::CodeSearchDoctor))
            return box;
    }
    return nullptr;
}

// Returns the first nurse box that must be mended, or null. The tests run from cheap to costly: a
// blank box passes, a code still equal to the stored one passes even if that person is no longer
// on the staff, and only a code left over from both goes to the database.
QLineEdit* frmChart::StaffBoxNamingNobody() const
{
    for (QLineEdit* box : {txtSNurse[0], txtSNurse[1], txtSNurse[2], txtCNurse[0], txtCNurse[1]}) {
        if (!text::TrimBlanks(box->text()).isEmpty() && !components::IsStoredCode(*box, box->text()) &&
            !IsValidORStaff(foundation::Db(), box->text()))
            return box;
    }
    return nullptr;
}

// Accepts a typed code and, where needed, completes its description and points. It must run before
// ReadEntries, which copies the points from lblInfo[15]. A false result means the code is not
// known and leaves the boxes unchanged.
bool frmChart::TakeTypedRVSCode()
{
    db::Connection& conn = foundation::Db();
    const QString code = txtPhicCode->text();
    // A code unchanged since it was loaded is accepted without a query; LoadStoredOperation has
    // already looked up its points.
    if (components::IsStoredCode(*txtPhicCode, code))
        return true;
    if (!discharge::IsValidRVSCode(conn, code))
        return false;
    // A description already present means an earlier look-up or pick filled the boxes, and that
    // text is kept. Only a blank one is filled, together with its unit.
    if (text::TrimBlanks(txtRVSDescription->text()).isEmpty()) {
        txtRVSDescription->setText(discharge::GetRVSDescription(conn, code));
        lblInfo[15]->setText(discharge::GetRVSUnit(conn, code));
    }
    return true;
}

bool frmChart::HasAnesthesiaType() const
{
    return !text::TrimBlanks(txtAnesthesia->text()).isEmpty();
}

// A silent search, so nothing is shown and nothing is written back to the box; only found or not
// found counts. It leaves the search silent, which InteractiveAgain undoes at the end of the save.
bool frmChart::HasValidORProcedure()
{
    if (text::TrimBlanks(txtOPerformed->text()).isEmpty())
        return false;
    return AskCodeSearch(txtOPerformed->text(), components::CodeSearchOtherRevenue, false, QStringLiteral("OR"));
}

// The pairs follow the order of the chain's members: patient in, anesthesia, cutting, closing,
// anesthesia done, patient out. They are filled by position, so two swapped rows would still
// compile and mix up the moments. Each time carries its own date, which lets an operation run past
// midnight, such as in at 23:30 on the 1st and out at 00:45 on the 2nd.
TimeChain frmChart::ReadTimeChain() const
{
    return {{dtpOp->date(), dtpTimeIn->time()},
            {dtpAnesDate->date(), dtpAnesTime->time()},
            {dtpCutDate->date(), dtpCuttingTime->time()},
            {dtpCloseDate->date(), dtpClosingTime->time()},
            {dtpAnesDoneDate->date(), dtpAnesDone->time()},
            {dtpOut->date(), dtpTimeOut->time()}};
}

// The first failing check of the save (its message, the tab to show, the box to focus and the
// icon), or empty when all pass.
QString frmChart::CheckEntries(int& tab, QWidget*& focus, int& icon)
{
    // The order of the checks is the order in which the user meets the problems, since the first
    // failure returns at once. The defaults set below (first tab, no field, critical icon) hold
    // for each refusal that does not change them.
    const auto& p = foundation::Parameters();
    const auto blank = [](const QLineEdit* box) { return text::TrimBlanks(box->text()).isEmpty(); };
    tab = 0;
    focus = nullptr;
    icon = ui::vbCritical;
    if (p.ClinicalOperationWithNoPostCharge() && !HasValidORProcedure()) {
        focus = txtOPerformed;
        return QStringLiteral("Please provide operation procedure.");
    }
    if (!p.DontRequirePHICCOde() && blank(txtPhicCode)) {
        tab = 1;
        focus = txtPhicCode;
        return QStringLiteral("Can't save blank PHIC Code and RVS. Please enter RVS.");
    }
    // The RVS code is stored with its points: one typed and left by Tab is looked up here.
    if (!blank(txtPhicCode) && !TakeTypedRVSCode()) {
        tab = 1;
        focus = txtPhicCode;
        return QStringLiteral("Code does not exist.");
    }
    if (!HasValidSurgeon()) {
        focus = txtSurgeon[0];
        return QStringLiteral("Please provide the surgeons.");
    }
    if (!p.DontRequireAnes() && !HasValidAnesthesiologist()) {
        focus = txtAnesthesiologist;
        return QStringLiteral("Please provide the anesthesiologists.");
    }
    // Every doctor box is stored as a doctor's code: one that names nobody is mended, not stored.
    if (QLineEdit* box = DoctorBoxNamingNobody()) {
        focus = box;
        return QStringLiteral("Doctor code does not exist.");
    }
    if (!p.DontRequireAnesthesia() && !HasAnesthesiaType()) {
        focus = txtAnesthesia;
        return QStringLiteral("Please provide anesthesia type.");
    }
    if (!p.ValidateIfORProcedure() && !HasValidORProcedure()) {
        focus = txtOPerformed;
        return QStringLiteral("Please provide operation procedure.");
    }
    // Either nurse box or the free text for others satisfies the rule, so a nurse without a staff
    // code can be named in txtCOthers. The refusal needs all three blank; the scrub check below
    // follows the same pattern with its own boxes.
    if (!p.DontRequireCirc() && blank(txtCNurse[0]) && blank(txtCNurse[1]) && blank(txtCOthers)) {
        focus = txtCNurse[0];
        return QStringLiteral("Please provide circulating nurses.");
    }
    if (!p.DontRequireScrub() && blank(txtSNurse[0]) && blank(txtSNurse[1]) && blank(txtSOthers)) {
        focus = txtSNurse[0];
        return QStringLiteral("Please provide scrub nurses.");
    }
    // A nurse box is stored as an employee's code: one typed and left by Tab that names none of
    // the staff is mended, not stored.
    if (QLineEdit* box = StaffBoxNamingNobody()) {
        focus = box;
        return QStringLiteral("Code does not exist.");
    }
    if (text::TrimBlanks(cboORRoom->currentText()).isEmpty()) {
        focus = cboORRoom;
        return QStringLiteral("Please provide OR room.");
    }
    // One site is exempt from the time order checks. For the rest, the icon is information rather
    // than critical from here on.
    if (foundation::G().HospitalClientCode != u"WUNTAL") {
        icon = ui::vbInformation;
        // TimeChainProblem reports the offending moment as a pointer, and the table below finds
        // its box by comparing addresses. The chain must therefore stay this one local object
        // until the loop is done; comparing with a copy would match nothing and leave the focus
        // unset.
        const TimeChain chain = ReadTimeChain();
        const Moment* named = nullptr;
        const QString problem = TimeChainProblem(chain, p.ShowAnesthesiaDone(), &named);
        if (!problem.isEmpty()) {
            // The box of the moment the message names: its time, or the date in for the dates.
            const std::pair<const Moment*, QWidget*> boxes[] = {{&chain.patientIn, dtpOp},
                                                                {&chain.anesthesia, dtpAnesTime},
                                                                {&chain.cutting, dtpCuttingTime},
                                                                {&chain.closing, dtpClosingTime},
                                                                {&chain.anesthesiaDone, dtpAnesDone},
                                                                {&chain.patientOut, dtpTimeOut}};
            for (const auto& [moment, box] : boxes) {
                if (moment == named)
                    focus = box;
            }
            return problem;
        }
    }
    // The test is on the code that belongs to the category text, so a text without a code counts
    // as no choice, just like a blank one.
    if (p.RequireChartCategory() && CategoryCode(cboCategory->currentText()).isEmpty()) {
        icon = ui::vbInformation;
        focus = cboCategory;
        return QStringLiteral("Please select category of procedure.");
    }
    return {};
}

// Repeats until someone signs in or the user gives up. An empty id means no sign-in took place;
// Yes to the question then starts another round and any other answer returns false. On true,
// userId holds the id that SaveOperationRecord checks for the right and ReadEntries stores.
bool frmChart::SignInLoop(QString& userId)
{
    for (;;) {
        userId = foundation::SignInForCommand(this);
        if (!userId.isEmpty())
            return true;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Entered operating procedure details  will not be saved! \n"
                                   "Are you sure you want to save this operating procedure details?"),
                    ui::vbYesNo | ui::vbInformation,
                    kEntryNotification) != ui::vbYes)
            return false;
    }
}

// Copies the window into a plain record without checking anything, so CheckEntries has to pass
// first. The caller also refreshes the server date beforehand, because the entry time is taken
// from the globals and not from the clock of this machine.
OperationEntries frmChart::ReadEntries(const QString& userId) const
{
    const auto& p = foundation::Parameters();
    const auto& g = foundation::G();
    // Turns a pair of options into "Y", "N" or an empty string when neither is ticked. The empty
    // value keeps "not answered" apart from "N", and LoadStoredOperation shows it again as a pair
    // without a tick.
    const auto code = [](const std::array<QRadioButton*, 2>& options) {
        if (options[0]->isChecked())
            return QStringLiteral("Y");
        if (options[1]->isChecked())
            return QStringLiteral("N");
        return QString();
    };
    OperationEntries e;
    e.hospNum = txtPno->text();
    e.idNum = txtID->text();
    e.userId = userId;
    e.patientKind = m_patientKind;
    e.stationId = g.StationID;
    e.refNum = m_refNum;
    e.entered = g.ServerDateTime;
    for (int i = 0; i < 3; ++i) {
        e.surgeons[static_cast<std::size_t>(i)] = txtSurgeon[static_cast<std::size_t>(i)]->text();
        e.scrubNurses[static_cast<std::size_t>(i)] = txtSNurse[static_cast<std::size_t>(i)]->text();
    }
    e.circulatingNurses = {txtCNurse[0]->text(), txtCNurse[1]->text()};
    e.anesthesiologist = txtAnesthesiologist->text();
    e.anesthesiologistAssistants = {txtAnesth[0]->text(), txtAnesth[1]->text()};
    e.anesthesia = txtAnesthesia->text();
    e.chain = ReadTimeChain();
    e.hiddenTime = dtpOperation3->time();
    e.procedure = txtOPerformed->text();
    e.category = CategoryCode(cboCategory->currentText());
    e.completeIncomplete = p.ShowCompleteInc();
    if (e.completeIncomplete) {
        e.sponge = code(optSpongeCount);
        e.sutures = code(optSutures);
        e.instrument = code(optInstruments);
    } else {
        // Without the complete/incomplete counts there is just one sponge pair and no third state:
        // anything but the first option ticked is stored as "N".
        e.sponge = optSponge[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    }
    for (int i = 0; i < 10; ++i)
        e.notes[static_cast<std::size_t>(i)] = txtEntry[static_cast<std::size_t>(i)]->toPlainText();
    e.arod = txtAROD->text();
    e.remarks = txtRemarks->toPlainText();
    e.phicCode = txtPhicCode->text();
    e.orRoom = cboORRoom->currentText();
    e.otherCirculating = txtCOthers->text();
    e.otherScrub = txtSOthers->text();
    e.rvsPoints = lblInfo[15]->text();
    e.otherSurgeons = txtOtherSurgeons->text();
    e.prophylaxis = txtProphylaxis->text();
    e.anesthesiaDone = p.ShowAnesthesiaDone();
    // Visibility of the tab decides whether the anesthesia record is read, the same test
    // LoadStoredOperation uses before loading it. With the tab hidden the record keeps its initial
    // values, and the flag tells SaveOperation so.
    e.anesthesiaRecordShown = SSTab2->isTabVisible(3);
    if (e.anesthesiaRecordShown) {
        AnesthesiaRecord& r = e.anesthesiaRecord;
        r.proposed = txtProposed->text();
        r.foodIntake = txtFoodIntake->text();
        r.orNo = txtORNo->text();
        r.fluids = txtFluids->text();
        r.bloodLoss = txtBloodLoss->text();
        r.bloodProducts = txtBloodProd->text();
        for (int i = 0; i < 8; ++i)
            r.vitals[static_cast<std::size_t>(i)] = txtPreop[static_cast<std::size_t>(i)]->text();
        r.status = txtStatus->text();
        // The stored number is the index of the ticked option, so the second option gives 1, and
        // LoadAnesthesiaRecord turns it back the same way. With none ticked, postOpTo keeps its
        // initial value.
        for (int i = 0; i < 3; ++i) {
            if (optTO[static_cast<std::size_t>(i)]->isChecked())
                r.postOpTo = i;
        }
        r.systemReview = txtSystemReview->toPlainText();
        r.premedication = txtPremedication->toPlainText();
        r.inductions = txtInductions->toPlainText();
        r.maintenance = txtMaintenance->toPlainText();
    }
    return e;
}

// Runs the save in a fixed order: entries checked, user signed in, right checked, server date
// taken, record written. It returns true only after the write; each refusal returns false with the
// entries still in the window.
bool frmChart::SaveOperationRecord()
{
    // Declared outside the try block so that it outlives both the normal path and the error box,
    // and restores the search last.
    InteractiveAgain interactive;
    try {
        int tab = 0;
        QWidget* focus = nullptr;
        int icon = ui::vbCritical;
        const QString problem = CheckEntries(tab, focus, icon);
        if (!problem.isEmpty()) {
            ui::MsgBox(problem, icon, kEntryNotification);
            // The field's own page comes up with it; a refusal of no field shows its page.
            if (focus)
                ui::FocusRefusedField(focus);
            else
                SSTab2->setCurrentIndex(tab);
            return false;
        }
        QString user;
        if (!SignInLoop(user))
            return false;
        // The right is asked of the person who has just signed in for this save, so the sign-in
        // must come first.
        if (!foundation::CheckUserRight(QStringLiteral("36"), user)) {
            ui::MsgBox(QStringLiteral("Sorry, you don't have access to save clinical operation."),
                       ui::vbInformation,
                       kEntryNotification);
            return false;
        }
        foundation::GetServerDate();
        // A blank or non-numeric current number converts to 0. The number SaveOperation returns is
        // kept as the current one, so a second save from the same window passes that number rather
        // than 0 again.
        const qlonglong number =
            SaveOperation(foundation::Db(), ReadEntries(user), CurrentOperatingNum().trimmed().toLongLong());
        CurrentOperatingNum() = QString::number(number);
        ui::MsgBox(QStringLiteral("Details of operation saved."), ui::vbInformation, kEntryNotification);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // rolled back; the entries stay
        return false;
    }
}

} // namespace operating_room
