/*
 * Shows, edits, saves and prints the home care plan of one visit, as a page inside a host window.
 * The host fills the patient boxes and the opening dates, then calls LoadPlan(), which lays a
 * stored plan over them; a template search can replace the plan texts. A save checks the visit,
 * asks for a sign-in and calls one stored procedure with what the widgets hold. The widgets are
 * thus the page's working copy of the plan, apart from the hospital number kept for printing. The
 * page does not close itself but emits closeRequested(), and its options decide whether a draft
 * closes and whether printing comes before closing.
 */
#include "discharge/HomeCarePlanPage.h"

#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "discharge/DischargeMedications.h"
#include "discharge/HomeCarePlanTemplates.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "ui/ButtonPicture.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace discharge {

namespace {

// Shows the date alone on all three pickers. The two follow-up pickers are date-time editors, so
// their values also carry a time of day that the user does not see.
const QString kPlanDateFormat = QStringLiteral("MM/dd/yyyy");
const QString kPlanNotification = QStringLiteral("Notification");

QPlainTextEdit* PlanTextBox(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QPlainTextEdit>(parent, name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// A plan text in its frame.
QGroupBox* PlanTextFrame(QWidget* parent, const QString& caption, QPlainTextEdit* box)
{
    // The box was created as a child of the page; here it moves into the frame, which then owns it
    // and lays it out. The frame itself is placed by the caller.
    auto* frame = new QGroupBox(caption, parent);
    box->setParent(frame);
    (new QVBoxLayout(frame))->addWidget(box);
    return frame;
}

// A stored date as the pickers take it: the date alone, at midnight.
QDateTime PlanDateOf(const QVariant& v)
{
    // A null or unreadable value gives an invalid QDateTime, which LoadPlan() tests for before it
    // touches a picker. A stored 5 March 14:30 becomes 5 March 00:00.
    if (v.isNull())
        return {};
    const QDateTime when = v.toDateTime();
    return when.isValid() ? QDateTime(when.date(), QTime(0, 0)) : QDateTime();
}

// The printed plan of the visit saved last: the patient's hospital number, the hospital's address
// and the visit. Shown in the report viewer.
void PrintHomeCarePlan(const QString& hospNum, const QString& idNum)
{
    // Errors end here in a message box. The plan is already saved when this runs, so a report that
    // fails to load takes nothing back. It works from its arguments and not from the page, which
    // may already be closed by then. The report receives its three values by position.
    try {
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/NurseHomeCarePlan.RPT"),
                          {hospNum.trimmed(), foundation::G().HospitalAddress.trimmed(), idNum});
        shell::ShowReport(false, QStringLiteral("Home Care Plan"), false, false, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace

// The widgets are first created as children of the page and then moved into their group boxes
// below, so each one is named and reachable as a member before the layout is built.
HomeCarePlanPage::HomeCarePlanPage(QWidget* parent, HomeCarePlanPageOptions options)
    : QWidget(parent)
    , txtName(ui::named<QLineEdit>(this, QStringLiteral("txtName")))
    , txtPhysician(ui::named<QLineEdit>(this, QStringLiteral("txtPhysician")))
    , txtAge2(ui::named<QLineEdit>(this, QStringLiteral("txtAge2")))
    , txtAdmNum(ui::named<QLineEdit>(this, QStringLiteral("txtAdmNum")))
    , dtpOrder(ui::named<QDateEdit>(this, QStringLiteral("dtpOrder")))
    , txtSearch(ui::named<QLineEdit>(this, QStringLiteral("txtSearch")))
    , txtDescID(ui::named<QLineEdit>(this, QStringLiteral("txtDescID")))
    , SSTab1(ui::named<QTabWidget>(this, QStringLiteral("SSTab1")))
    , txtActivityLevel(PlanTextBox(this, QStringLiteral("txtActivityLevel")))
    , txtDietInstructions(PlanTextBox(this, QStringLiteral("txtDietInstructions")))
    , txtTreatments(PlanTextBox(this, QStringLiteral("txtTreatments")))
    , txtObserve(PlanTextBox(this, QStringLiteral("txtObserve")))
    , txtConsideration(PlanTextBox(this, QStringLiteral("txtConsideration")))
    , txtDoc(ui::named<QLineEdit>(this, QStringLiteral("txtDoc")))
    , cmdShowdoctor(ui::named<QPushButton>(this, QStringLiteral("cmdShowdoctor"), QStringLiteral("...")))
    , dtDocDate(ui::named<QDateTimeEdit>(this, QStringLiteral("dtDocDate")))
    , txtReceivedBy(ui::named<QLineEdit>(this, QStringLiteral("txtReceivedBy")))
    , dtReceivedDate(ui::named<QDateTimeEdit>(this, QStringLiteral("dtReceivedDate")))
    , txtGuardian(ui::named<QLineEdit>(this, QStringLiteral("txtGuardian")))
    , txtDiscNurse(ui::named<QLineEdit>(this, QStringLiteral("txtDiscNurse")))
    , m_options(options)
{
    setObjectName(QStringLiteral("HomeCarePlanPage"));
    auto* top = new QVBoxLayout(this);

    // Patient information.
    auto* patient = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* patientGrid = new QGridLayout(patient);
    // These four identify the visit and are filled by the host, not typed. The admission number
    // among them is the key for loading, saving and printing.
    for (QLineEdit* box : {txtName, txtPhysician, txtAge2, txtAdmNum}) {
        box->setParent(patient);
        box->setReadOnly(true);
    }
    dtpOrder->setParent(patient);
    dtpOrder->setDisplayFormat(kPlanDateFormat);
    dtpOrder->setCalendarPopup(true);
    patientGrid->addWidget(new QLabel(QStringLiteral("Patient Name"), patient), 0, 0);
    patientGrid->addWidget(txtName, 0, 1, 1, 3);
    patientGrid->addWidget(new QLabel(QStringLiteral("Attending Physician(s)"), patient), 1, 0);
    patientGrid->addWidget(txtPhysician, 1, 1, 1, 3);
    patientGrid->addWidget(new QLabel(QStringLiteral("Age"), patient), 2, 0);
    patientGrid->addWidget(txtAge2, 2, 1);
    patientGrid->addWidget(new QLabel(QStringLiteral("Admission No."), patient), 2, 2);
    patientGrid->addWidget(txtAdmNum, 2, 3);
    patientGrid->addWidget(new QLabel(QStringLiteral("Date"), patient), 3, 2);
    patientGrid->addWidget(dtpOrder, 3, 3);
    top->addWidget(patient);

    // The plan: the template search and its two pages.
    auto* plan = new QGroupBox(QStringLiteral("Home Care Plan"), this);
    auto* planLayout = new QVBoxLayout(plan);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search Home Care Plan"), plan));
    txtSearch->setParent(plan);
    txtSearch->setProperty("enterHandled", true); // Enter opens the template search
    searchRow->addWidget(txtSearch, 1);
    txtDescID->setParent(plan);
    txtDescID->setReadOnly(true);
    // Hidden, but part of the record: it carries the code of the chosen template from the search
    // or the stored plan to the save. Typing in the search box does not change it; choosing a
    // template does.
    txtDescID->hide();
    searchRow->addWidget(txtDescID);
    planLayout->addLayout(searchRow);
    SSTab1->setParent(plan);
    planLayout->addWidget(SSTab1, 1);

    auto* instructions = new QWidget(SSTab1);
    auto* instructionsGrid = new QGridLayout(instructions);
    instructionsGrid->addWidget(PlanTextFrame(instructions, QStringLiteral("Activity Level"), txtActivityLevel), 0, 0);
    instructionsGrid->addWidget(
        PlanTextFrame(instructions, QStringLiteral("Diet Instructions"), txtDietInstructions), 0, 1);
    instructionsGrid->addWidget(PlanTextFrame(instructions, QStringLiteral("What To Observe"), txtObserve), 1, 0);
    instructionsGrid->addWidget(
        PlanTextFrame(instructions, QStringLiteral("Other Considerations"), txtConsideration), 1, 1);
    SSTab1->addTab(instructions, QStringLiteral("Instructions"));

    auto* others = new QWidget(SSTab1);
    auto* othersLayout = new QVBoxLayout(others);
    auto* followUp = new QGroupBox(QStringLiteral("Follow-Up Information"), others);
    auto* followGrid = new QGridLayout(followUp);
    // The list type is spelled out because the widgets are of different classes, and a plain
    // braced list could not settle on one pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtDoc, cmdShowdoctor, dtDocDate, txtReceivedBy, dtReceivedDate, txtGuardian, txtDiscNurse})
        w->setParent(followUp);
    // The doctor is not typed here; the name arrives by setText(), from the doctor list or from
    // the stored plan, which still works on a disabled box.
    txtDoc->setEnabled(false);
    // Names are kept as typed; only the template search is upper-cased.
    for (QLineEdit* box : {txtReceivedBy, txtGuardian, txtDiscNurse})
        box->setProperty("noUpperCase", true);
    cmdShowdoctor->setToolTip(QStringLiteral("Show All Doctors"));
    for (QDateTimeEdit* picker : {dtDocDate, dtReceivedDate}) {
        picker->setDisplayFormat(kPlanDateFormat);
        picker->setCalendarPopup(true);
    }
    followGrid->addWidget(new QLabel(QStringLiteral("Follow-up/Check-up With"), followUp), 0, 0);
    followGrid->addWidget(txtDoc, 0, 1);
    followGrid->addWidget(cmdShowdoctor, 0, 2);
    followGrid->addWidget(new QLabel(QStringLiteral("On/In"), followUp), 1, 0);
    followGrid->addWidget(dtDocDate, 1, 1);
    followGrid->addWidget(new QLabel(QStringLiteral("Received By:"), followUp), 2, 0);
    followGrid->addWidget(txtReceivedBy, 2, 1);
    followGrid->addWidget(new QLabel(QStringLiteral("Date"), followUp), 3, 0);
    followGrid->addWidget(dtReceivedDate, 3, 1);
    followGrid->addWidget(new QLabel(QStringLiteral("Parent/Guardian:"), followUp), 4, 0);
    followGrid->addWidget(txtGuardian, 4, 1);
    followGrid->addWidget(new QLabel(QStringLiteral("Discharge Nurse"), followUp), 5, 0);
    followGrid->addWidget(txtDiscNurse, 5, 1);
    othersLayout->addWidget(followUp);
    othersLayout->addWidget(PlanTextFrame(others, QStringLiteral("Treatments"), txtTreatments), 1);
    SSTab1->addTab(others, QStringLiteral("Others"));
    top->addWidget(plan, 1);

    // Buttons, each with its picture.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The position in these arrays is the index that lblHomeCare_Click() acts on: 0 closes, 1
    // saves and prints, 2 saves a draft. Reordering one array means changing the other, the
    // picture numbers and that method too. The doubled ampersand shows as a single one, since Qt
    // takes a lone one as a shortcut mark.
    const std::array<QString, 3> captions{
        QStringLiteral("Close"), QStringLiteral("Save && Print"), QStringLiteral("Save As Draft")};
    const std::array<QStyle::StandardPixmap, 3> pictures{
        QStyle::SP_DialogCloseButton, QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogSaveButton};
    for (int i = 0; i < 3; ++i) {
        lblHomeCare[i] = ui::named<QPushButton>(this, QStringLiteral("lblHomeCare_%1").arg(i), captions[i]);
        lblHomeCare[i]->setIcon(style()->standardIcon(pictures[i]));
        buttons->addWidget(lblHomeCare[i]);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(lblHomeCare[i], &QPushButton::clicked, this, [this, i] { lblHomeCare_Click(i); });
        // The sheet's pictures 3, 2 and 5 stand beside these buttons.
        static constexpr int kPictureOf[] = {3, 2, 5};
        // The names follow the picture numbers and not the button index: button 0 gets
        // imgOption_3, button 1 imgOption_2 and button 2 imgOption_5.
        imgOption[i] = new ui::ButtonPicture(*buttons, lblHomeCare[i], QStringLiteral("imgOption_%1").arg(kPictureOf[i]), false);
    }
    top->addLayout(buttons);

    // The keyboard walk: the search box, the plan's pages in order, then the buttons.
    const std::array<QWidget*, 15> walk{txtSearch,
                                        txtActivityLevel,
                                        txtDietInstructions,
                                        txtObserve,
                                        txtConsideration,
                                        cmdShowdoctor,
                                        dtDocDate,
                                        txtReceivedBy,
                                        dtReceivedDate,
                                        txtGuardian,
                                        txtDiscNurse,
                                        txtTreatments,
                                        lblHomeCare[0],
                                        lblHomeCare[1],
                                        lblHomeCare[2]};
    // Links each widget to the one before it, so 15 widgets take 14 calls. It has to run after the
    // button loop, which fills lblHomeCare. The disabled doctor box and the patient boxes are left
    // out of the walk.
    for (std::size_t i = 1; i < walk.size(); ++i)
        setTabOrder(walk[i - 1], walk[i]);

    ui::InstallKeyFilter(this);
    connect(txtSearch, &QLineEdit::returnPressed, this, &HomeCarePlanPage::txtSearch_Enter);
    connect(cmdShowdoctor, &QPushButton::clicked, this, &HomeCarePlanPage::cmdShowdoctor_Click);
    // The page opens offering a draft; a host that wants printing calls ShowPrintButtons()
    // afterwards.
    ShowDraftButtons();
}

// Empties the five plan texts and nothing else: the template code, the search text, the doctor,
// the names and the dates stay as they are.
void HomeCarePlanPage::ClearTexts()
{
    for (QPlainTextEdit* box : {txtActivityLevel, txtDietInstructions, txtObserve, txtTreatments, txtConsideration})
        box->clear();
}

// Call this before LoadPlan(). The stored dates then replace these defaults where the plan has
// them; in the other order the server's date would overwrite the stored ones.
void HomeCarePlanPage::SetOpeningDates(const QDateTime& serverNow)
{
    dtpOrder->setDate(serverNow.date());
    dtDocDate->setDateTime(serverNow);
    dtReceivedDate->setDateTime(serverNow);
}

// Kept for the printed report alone; loading and saving go by the admission number.
void HomeCarePlanPage::SetHospitalNumber(const QString& hospNum)
{
    m_hospNum = hospNum;
}

// Needs txtAdmNum filled first, as the plan is looked up by it. A visit without a plan leaves the
// page as the host set it up. An error is shown in a box and not passed on, and fields set before
// it keep their new values.
void HomeCarePlanPage::LoadPlan()
{
    try {
        const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve"),
                                                           {txtAdmNum->text().trimmed()});
        if (rs.IsEmpty())
            return;
        txtActivityLevel->setPlainText(rs.Text(QStringLiteral("Activitylevel")));
        txtDietInstructions->setPlainText(rs.Text(QStringLiteral("dietinstruction")));
        txtConsideration->setPlainText(rs.Text(QStringLiteral("consideration")));
        txtObserve->setPlainText(rs.Text(QStringLiteral("whattoobserve")));
        txtTreatments->setPlainText(rs.Text(QStringLiteral("treatment")));
        txtReceivedBy->setText(rs.Text(QStringLiteral("receivedby")));
        txtGuardian->setText(rs.Text(QStringLiteral("guardianname")));
        txtDiscNurse->setText(rs.Text(QStringLiteral("DischargeNurse")));
        // A plan saved without a date keeps the picker's.
        if (const QDateTime docDate = PlanDateOf(rs.Value(QStringLiteral("docdate"))); docDate.isValid())
            dtDocDate->setDateTime(docDate);
        if (const QDateTime received = PlanDateOf(rs.Value(QStringLiteral("receiveddate"))); received.isValid())
            dtReceivedDate->setDateTime(received);
        txtDescID->setText(rs.Text(QStringLiteral("descriptionid")));
        txtSearch->setText(rs.Text(QStringLiteral("Description")));
        // Without this option the doctor box keeps what it held before, and the plan's doctor is
        // not shown.
        if (m_options.doctorFromPlan)
            txtDoc->setText(rs.Text(QStringLiteral("DocName")));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Answers true both when the visit is refused and when the check itself fails, so a database error
// stops the save as well. In either case the user has already seen a message, and callers need not
// show another. An empty refusal text means the visit may be used.
bool HomeCarePlanPage::VisitRefused()
{
    try {
        const QString refusal = SheetVisitRefusal(foundation::Db(), txtAdmNum->text());
        if (refusal.isEmpty())
            return false;
        ui::MsgBox(refusal, ui::vbInformation, kPlanNotification);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    return true;
}

// Checks the visit again because time passes while the user signs in, and the visit can change
// meanwhile. Returns true only when the procedure call came back without an exception; a failure
// has been shown by then.
bool HomeCarePlanPage::SaveHomeCarePlan()
{
    if (VisitRefused())
        return false;
    try {
        // The values go by position, so their order must match the procedure's parameters. The
        // observation text is trimmed and the other plan texts go as typed. The last value is the
        // user taken from the global ValidatedUserID, not from a box on the page.
        foundation::Db().callProc(QStringLiteral("STATION..Save_Nurse_HomeCarePlan"),
                                  {txtAdmNum->text(),
                                   txtName->text(),
                                   txtAge2->text(),
                                   dtpOrder->date(),
                                   txtActivityLevel->toPlainText(),
                                   txtDietInstructions->toPlainText(),
                                   txtTreatments->toPlainText(),
                                   txtObserve->toPlainText().trimmed(),
                                   txtConsideration->toPlainText(),
                                   txtDescID->text(),
                                   txtDoc->text(),
                                   dtDocDate->dateTime(),
                                   txtReceivedBy->text(),
                                   dtReceivedDate->dateTime(),
                                   txtGuardian->text(),
                                   txtDiscNurse->text(),
                                   foundation::G().ValidatedUserID.trimmed()});
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Together with ShowDraftButtons() this keeps exactly one of the two save buttons on view; Close
// is not touched by either.
void HomeCarePlanPage::ShowPrintButtons()
{
    lblHomeCare[1]->show();
    lblHomeCare[2]->hide();
}

void HomeCarePlanPage::ShowDraftButtons()
{
    lblHomeCare[1]->hide();
    lblHomeCare[2]->show();
}

// Repeats until a sign-in gives a user or the user gives up. An empty result brings the question:
// Yes opens the sign-in again, any other answer returns false and nothing is saved. For example, a
// cancelled sign-in, then Yes, then a valid one returns true after two rounds.
bool HomeCarePlanPage::SignInToSave()
{
    while (foundation::SignInForCommand(this).trimmed().isEmpty()) {
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                   "Are you sure you want to save Home Care Plan record?"),
                    ui::vbQuestion | ui::vbYesNo,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return false;
    }
    return true;
}

// Runs the three steps left to right and stops at the first that fails: a refused visit does not
// ask for a sign-in, and a failed sign-in does not reach the save. Each step tells the user about
// its own failure, so the return below stays silent.
void HomeCarePlanPage::lblHomeCare_Click(int index)
{
    if (index == 0) {
        emit closeRequested();
        return;
    }
    // A plan belongs to a visit on file: refused before the sign-in, and again by the save.
    if (VisitRefused() || !SignInToSave() || !SaveHomeCarePlan())
        return; // nothing saved: the sheet stays open with the entries
    ui::MsgBox(QStringLiteral("Home care plan successfully saved."), ui::vbInformation, kPlanNotification);
    // A draft is saved through the same procedure call as a printed plan; the difference lies in
    // what follows. It is not printed, and the page stays open unless the option closes it.
    if (index == 2) {
        if (m_options.draftCloses)
            emit closeRequested();
        return;
    }
    // Read before the sheet closes: the page goes with it.
    const QString hospNum = m_hospNum;
    const QString idNum = txtAdmNum->text().trimmed();
    // Both orders print the same plan. In the second one nothing of the page may be used after the
    // signal, since the host can destroy the page in answer to it; that branch works from the two
    // local copies.
    if (m_options.reportBeforeClose) {
        PrintHomeCarePlan(hospNum, idNum);
        emit closeRequested();
    } else {
        emit closeRequested();
        PrintHomeCarePlan(hospNum, idNum);
    }
}

// What was typed in the search box is handed to the search dialog. Leaving without a choice
// changes nothing on the page.
void HomeCarePlanPage::txtSearch_Enter()
{
    frmSearchHCP search(txtSearch->text(), this);
    if (ui::ShowModal(&search) != QDialog::Accepted || !search.Chosen())
        return;
    // A reference into the dialog, valid because the dialog lives until this method ends. All five
    // plan texts are replaced, including ones already typed, and a template's empty text empties
    // its box. Nothing is stored until the user saves.
    const HomeCarePlanTemplate& chosen = *search.Chosen();
    txtDescID->setText(chosen.code);
    txtSearch->setText(chosen.title);
    txtActivityLevel->setPlainText(chosen.texts.activityLevel);
    txtDietInstructions->setPlainText(chosen.texts.dietInstruction);
    txtTreatments->setPlainText(chosen.texts.treatment);
    txtObserve->setPlainText(chosen.texts.whatToObserve);
    txtConsideration->setPlainText(chosen.texts.consideration);
}

// Leaving the list without a doctor keeps the current name. Errors from the search end in a
// message box.
void HomeCarePlanPage::cmdShowdoctor_Click()
{
    try {
        auto& search = components::CodeSearch();
        // The name on the page narrows the list unless the option asks for all doctors; an empty
        // text is passed in that case.
        const QString typed = m_options.unfilteredDoctorList ? QString() : txtDoc->text().trimmed();
        if (!search.SearchListing(typed, components::CodeSearchDoctor))
            return;
        const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
        // Each part is trimmed before joining, so stored values padded with blanks, "Last  " and
        // "First ", give "Last, First". This text is what the save sends as the doctor; no doctor
        // code is kept.
        txtDoc->setText(doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
        ui::FocusNextField(cmdShowdoctor);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace discharge
