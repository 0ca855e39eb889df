/*
 * Edits the record of one emergency visit and saves it after a chain of checks. SetPatient names
 * the visit, the first show loads it, and Load takes a snapshot of the entries that closing the
 * window or switching visits compares with. The option buttons steer the rest of the form: a
 * patient category can select a classification, and either can open or close the referral boxes
 * and the death tab. Saving passes the entry rules, the code checks, the sign-in, the pending
 * requests and the admission checks in that order, and a refusal at any of them ends it before
 * SaveERRecord.
 */
#include "discharge/frmUpdateERRecord.h"

#include "chart/DepartmentGates.h"
#include "components/CodeSearch.h"
#include "components/NurseRequests.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "discharge/frmPastConsultation.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/SignIn.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/BirthDate.h"
#include "registration/PatientListQuery.h"
#include "registration/PatientRefresh.h"
#include "registration/clsSearcher.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/EntryValues.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/ScreenFit.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace discharge {

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

// Qt does not let the checked button of an exclusive group be unchecked, so the exclusivity is
// lifted for the change and then put back as it was.
void Unselect(QAbstractButton* option)
{
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

components::CodeSearchComponent& Codes()
{
    return components::CodeSearch();
}

// Throws when the component is absent or of another type, so callers need a handler around it. The
// reference it returns is never null.
components::ICDCodeSearch& ICDSearch()
{
    auto* search = dynamic_cast<components::ICDCodeSearch*>(shell::Siblings().ICDSearch.get());
    if (!search)
        throw std::runtime_error("The ICD-10 search is not available.");
    return *search;
}

// Whether the visit still has pending ancillary requests; Unknown when the list cannot be read.
chart::PendingAnswer PendingRequests(const QString& idNum)
{
    try {
        auto* lists = dynamic_cast<components::NurseRequestLists*>(shell::Siblings().NurseRequests.get());
        // An absent component is treated as a failed read and ends as Unknown, not as a visit
        // without requests.
        if (!lists)
            throw std::runtime_error("The nurse-activity component is not available.");
        const db::Recordset rs =
            lists->GetRequests(foundation::Db(), idNum, components::NurseRequestLists::Pending);
        return rs.IsEmpty() ? chart::PendingAnswer::None : chart::PendingAnswer::Some;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return chart::PendingAnswer::Unknown;
    }
}

} // namespace

// Starts with the patient currently held by foundation::Patient(); a later SetPatient replaces
// that.
frmUpdateERRecord::frmUpdateERRecord(QWidget* parent)
    : QDialog(parent)
    , m_settings(ERRecordSettings::Current())
    , m_hospNum(foundation::Patient().HospNum().trimmed())
    , m_idNum(foundation::Patient().IdNum().trimmed())
    , m_patientName(foundation::Patient().Name())
{
    setObjectName(QStringLiteral("frmUpdateERRecord"));
    // The widgets have to exist before Resets and Connect, which use them directly.
    BuildLayout();
    ApplyLayout();
    Resets();
    Connect();
    ui::InstallKeyFilter(this);
    foundation::DiscardApostrophes(this);
    ui::FitToScreen(this);
}

// Before the first show this only stores the visit, and showEvent does the loading. Once the
// window has loaded, the new visit is read at once over whatever is on the form.
void frmUpdateERRecord::SetPatient(const shell::PatientRef& patient)
{
    m_hospNum = patient.hospNum.trimmed();
    m_idNum = patient.idNum.trimmed();
    m_patientName = patient.name;
    ShowTitle();
    cmdPastConsultations->setEnabled(!m_hospNum.isEmpty());
    if (m_loaded)
        Load();
}

// Searches for the name only when it is blank and a hospital number is known. The name found is
// kept in m_patientName, so later calls need no search.
void frmUpdateERRecord::ShowTitle()
{
    // The title names the patient from the first opening: a visit chosen without its name (by the
    // arrow keys in the list) takes the name from the patient's record.
    if (text::TrimBlanks(m_patientName).isEmpty() && !m_hospNum.isEmpty() && components::HasPatientSearch()) {
        try {
            components::clsPatientSearch& search = components::PatientSearch();
            if (search.ValidatePatient(m_hospNum)) {
                const components::PatientMasterRecord& p = search.PatientMaster();
                m_patientName = registration::PatientNameText(p.LastName, p.FirstName, p.MiddleName);
            }
        } catch (const std::exception&) {
            // The title goes without the name; the load reads the record again and says why.
        }
    }
    setWindowTitle(LayoutFor(m_settings).caption + QStringLiteral(" - ") + m_patientName);
}

void frmUpdateERRecord::Resets()
{
    for (QLabel* label : {lblAdmissionNo, lblBirthDate[0], lblBirthDate[1], lblERNo, lblHospitalNo, lblPatientName[0],
                          lblPatientName[1], lblPatientName[2]})
        label->clear();
    for (int i = 0; i < 5; ++i) {
        txtDoctor[static_cast<size_t>(i)]->clear();
        txtDoctor[static_cast<size_t>(i)]->setEnabled(true);
    }
    txtFindings->clear();
    txtMedications->clear();
    for (QRadioButton* option : {optSex[0], optSex[1], optType[0], optType[1]})
        Unselect(option);
    for (int i = 1; i <= 4; ++i)
        Unselect(optPatient[static_cast<size_t>(i)]);
    // Either no category is chosen, which makes the user pick one, or category 0 is selected
    // through SelectPatient, so that its click handler also brings the dependent controls into
    // line.
    if (m_settings.noDefaultPatientCategory)
        Unselect(optPatient[0]);
    else
        SelectPatient(0);
}

void frmUpdateERRecord::FillPrecautionOptions()
{
    // One id for each of the ten buttons, with the same index; an empty id marks a button without
    // a precaution.
    m_precautionIds = QStringList(10, QString());
    for (QRadioButton* option : optPrecaution)
        option->setVisible(false);
    try {
        const db::Recordset rs = foundation::Db().open(QStringLiteral(
            "SELECT PrecautionID, Precaution, Color FROM Build_File..tbCoPrecautions WHERE Status = 'A' "
            "ORDER BY PrecautionID"));
        int n = 0;
        for (const QVariantList& row : rs.Rows()) {
            // The slot follows the position in the list, and rows with a blank id count too. If
            // the second row has no id, button 1 stays hidden and the third row goes to button 2.
            // Rows after the tenth are not shown.
            const int i = n++;
            if (i >= 10)
                break;
            const QString id = row.value(0).toString().trimmed();
            if (id.isEmpty())
                continue;
            QRadioButton* option = optPrecaution[static_cast<size_t>(i)];
            m_precautionIds[i] = id;
            option->setText(row.value(1).toString());
            option->setVisible(true);
            // The value 65535 gives red 255, green 255 and blue 0, which is yellow. A text that is
            // not a number leaves ok false, and the button takes its ordinary colour.
            bool ok = false;
            const qlonglong colour = row.value(2).toString().trimmed().toLongLong(&ok);
            QPalette palette = option->palette();
            // A stored colour is a Windows colour value: blue, green, red from the high byte down.
            palette.setColor(QPalette::Window,
                             ok ? QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF))
                                : palette.color(QPalette::Button));
            option->setPalette(palette);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The options are connected to clicked, which Qt emits for the user's clicks but not for
// setChecked. Code that selects an option therefore has to call the handler itself, as
// SelectPatient and SelectERClass do. The lambdas copy the index, since the loop variable is gone
// by the time they run.
void frmUpdateERRecord::Connect()
{
    for (int i = 0; i < 6; ++i)
        connect(optPatient[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optPatient_Click(i); });
    for (int i = 0; i < 14; ++i)
        connect(optERClass[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optERClass_Click(i); });
    for (int i = 0; i < 10; ++i)
        connect(optPrecaution[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { optPrecaution_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(cmdChiefIDSearch[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { txtChiefID_Enter(i); });
    for (int i = 0; i < 5; ++i) {
        connect(cmdSearch[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { txtDoctor_Enter(i); });
        connect(cmdService[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { txtService_Enter(i); });
        connect(cmdICD[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { txtICDCode_Enter(i); });
    }
    connect(cmdSearchDiet, &QToolButton::clicked, this, &frmUpdateERRecord::cmdSearchDiet_Click);
    connect(cmdSearchReferral, &QToolButton::clicked, this, &frmUpdateERRecord::cmdSearchReferral_Click);
    connect(mskDcrDate, &QLineEdit::textChanged, this, [this] {
        // Checks the date as soon as all ten characters, such as 12/31/2024, are in and fit the
        // mask. A half-typed date is not refused while it is being entered.
        if (mskDcrDate->displayText().trimmed().size() >= 10 && mskDcrDate->hasAcceptableInput())
            ValidateDischargeDate();
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmUpdateERRecord::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPastConsultations, &QPushButton::clicked, this, &frmUpdateERRecord::cmdPastConsultations_Click);
}

void frmUpdateERRecord::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    // Set before loading, so a further show event does not load the record again over what the
    // user has typed.
    m_loaded = true;
    Load();
}

void frmUpdateERRecord::Load()
{
    LoadERRecord();
    // Taken after the record is on the form. Taken earlier, the loaded values themselves would
    // count as typed entries and closing would ask for no reason.
    m_loadedEntries = ui::EntryValues(*this);
}

bool frmUpdateERRecord::EntriesTyped() const
{
    return ui::EntryValues(*this) != m_loadedEntries;
}

// The Exit button, the Escape key and the close box all end up here, so the question about typed
// entries covers each of them. A successful save leaves through accept and is not asked.
void frmUpdateERRecord::reject()
{
    if (!ui::MayClose(EntriesTyped(), QStringLiteral("Are you sure to close this window?")))
        return;
    QDialog::reject();
}

void frmUpdateERRecord::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_settings.showConditionDischarge)
        fraCondition->setVisible(true);
}

// Option clicks.

void frmUpdateERRecord::SelectPatient(int index)
{
    // An option that is already checked is left alone and its handler does not run again.
    // Otherwise setChecked alone would not run it, so it is called by hand.
    QRadioButton* option = optPatient[static_cast<size_t>(index)];
    if (option->isChecked())
        return;
    option->setChecked(true);
    optPatient_Click(index);
}

void frmUpdateERRecord::SelectERClass(int index)
{
    // Works as SelectPatient does. A class that is already selected keeps the referral texts and
    // dates as they are, because the handler is not run.
    QRadioButton* option = optERClass[static_cast<size_t>(index)];
    if (option->isChecked())
        return;
    option->setChecked(true);
    optERClass_Click(index);
}

void frmUpdateERRecord::SetReferralEnabled(bool on)
{
    fraReason->setEnabled(on);
    fraReferredTo->setEnabled(on);
}

// Applies a patient category to the rest of the form. Index 2, for admission, asks for
// confirmation unless the category is only being loaded from the record. The other categories give
// classes 7 and 8 back and decide on the death tab.
void frmUpdateERRecord::optPatient_Click(int index)
{
    const QString& site = m_settings.site;
    if (index == 2 && !m_loadingDisposition) {
        const int answer =
            ui::Ask(ui::YesDoes::GoesOn,
                    QStringLiteral("Are you sure that this patient is for admission? \r\n\r\n"
                                   "This will prompt the Admitting department to admit this patient.\r\n"
                                   "Please verify correctly that the discharge date is the same as current date."),
                    ui::vbYesNo | ui::vbQuestion,
                    kConfirmation);
        if (answer == ui::vbYes) {
            // Classes 7 and 8 cannot go with an admission, so they are cleared and locked, and
            // class 0 is selected in their place. Choosing another category later unlocks them.
            for (int i : {7, 8}) {
                Unselect(optERClass[static_cast<size_t>(i)]);
                optERClass[static_cast<size_t>(i)]->setEnabled(false);
            }
            SelectERClass(0);
        } else {
            optERClass[7]->setEnabled(true);
            optERClass[8]->setEnabled(true);
            // A refusal leaves no category chosen; the one selected before is not brought back.
            Unselect(optPatient[2]);
        }
    } else {
        optERClass[7]->setEnabled(true);
        optERClass[8]->setEnabled(true);
        // Outside this one site, category 1 brings up the death tab if the settings show it, and
        // the death record is read in either case.
        if (site != SiteQZ && index == 1) {
            tabERRecord->setTabVisible(DeathTab, m_settings.showDeathInfo);
            LoadDeathRecord(lblHospitalNo->text());
        } else {
            tabERRecord->setTabVisible(DeathTab, false);
        }
    }
    // The flag covers a single call, so the user's next click on the admission category is asked
    // about again.
    m_loadingDisposition = false;
    if (site == SiteQZ) {
        if (index == 5) {
            SetReferralEnabled(true);
            fraReason->setTitle(QStringLiteral("Reason of Referral"));
            fraReferredTo->setTitle(QStringLiteral("Referred To"));
        } else {
            // Category 1 passes through here as well: its referral texts are cleared first, and
            // then the boxes are opened again below under the transfer titles.
            SetReferralEnabled(false);
            txtReasonofReferral->clear();
            txtReferredTo->clear();
        }
        if (index == 1) {
            SetReferralEnabled(true);
            fraReason->setTitle(QStringLiteral("Reason of Transfer"));
            fraReferredTo->setTitle(QStringLiteral("Transferred To"));
        }
    }
    if (m_settings.erAdmDcrDisposition) {
        // Class 0 is the starting point, and the table then replaces it where it has an entry.
        // Category 1 ends on class 2, category 3 on class 4 at one site and 8 elsewhere, and
        // category 2, with -1, stays on class 0.
        SelectERClass(0);
        const int zoebMinorOr = site == SiteZOEB ? 4 : 8;
        const int classFor[] = {8, 2, -1, zoebMinorOr, 0, 7};
        if (index >= 0 && index < 6 && classFor[index] >= 0)
            SelectERClass(classFor[index]);
    }
}

// Class 7 opens the referral boxes, and another class closes and empties them. Because
// SelectERClass runs this too, a class chosen through a patient category can also wipe the
// referral texts.
void frmUpdateERRecord::optERClass_Click(int index)
{
    const QString& site = m_settings.site;
    if (index == 7) {
        SetReferralEnabled(true);
        if (site == SiteQZ) {
            fraReason->setTitle(QStringLiteral("Reason of Referral"));
            fraReferredTo->setTitle(QStringLiteral("Referred To"));
        }
    } else {
        SetReferralEnabled(false);
        txtReasonofReferral->clear();
        txtReferredTo->clear();
    }
    // Has to come after the branch above, which has just closed and emptied the boxes for this
    // class.
    if (site == SiteQZ && index == 9) {
        SetReferralEnabled(true);
        fraReason->setTitle(QStringLiteral("Reason of Transfer"));
        fraReferredTo->setTitle(QStringLiteral("Transferred To"));
    }
    if (m_settings.Qarv()) {
        // With this setting the classification, too, decides on the death tab, so a click here can
        // override what the patient category had set.
        if (index == 1 || index == 5) {
            tabERRecord->setTabVisible(DeathTab, m_settings.showDeathInfo);
            LoadDeathRecord(lblHospitalNo->text());
        } else {
            tabERRecord->setTabVisible(DeathTab, false);
        }
    }
    if (m_settings.erNoDcrDateForAdm) {
        const bool shown = index != 2;
        for (QWidget* w : std::initializer_list<QWidget*>{lblDcrDate, mskDcrDate, lblDcrTime, dtpDcrTime})
            w->setVisible(shown);
        if (!shown) {
            // The box is emptied as well as hidden, so no old discharge date stays behind in a box
            // the user cannot see.
            mskDcrDate->setText(QString());
        } else if (m_storedDischarge.isValid()) {
            // Coming back from class 2 restores the date and time kept in m_storedDischarge. With
            // no valid stored discharge the box keeps what it has.
            mskDcrDate->setText(m_storedDischarge.toString(kDateForm));
            dtpDcrTime->setTime(m_storedDischarge.time());
        }
    }
}

void frmUpdateERRecord::optPrecaution_Click(int index)
{
    for (int i = 0; i < 10; ++i) {
        QFont font = optPrecaution[static_cast<size_t>(i)]->font();
        font.setBold(i == index);
        optPrecaution[static_cast<size_t>(i)]->setFont(font);
    }
}

// Returns true when the date is accepted or the selected classification needs none. A refused date
// is reported and removed, and the focus goes back to the box. The comparison uses the admission
// date and the server time held in foundation::G(), not the clock of the workstation.
bool frmUpdateERRecord::ValidateDischargeDate()
{
    if (m_checkingDate || SkipsDischargeDate(m_settings, SelectedERClass()))
        return true;
    if (DischargeDateAccepted(mskDcrDate->displayText(), dtpAdmDate->date(), foundation::G().ServerDateTime))
        return true;
    // While the message is open and the box is being emptied, a nested call returns true at once,
    // so one bad date gives one message.
    m_checkingDate = true;
    ui::MsgBox(QStringLiteral("Invalid discharge date."), ui::vbInformation, kNotification);
    mskDcrDate->setText(QString());
    m_checkingDate = false;
    ui::FocusRefusedField(mskDcrDate);
    return false;
}

bool frmUpdateERRecord::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == mskDcrDate && isVisible()) {
        // Leaving the box for another control of the window checks it, an emptied box too; the
        // window losing the focus to another window does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ValidateDischargeDate();
        // The event is passed on, not swallowed, because the line edit needs it to finish losing
        // the focus.
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int ascii = ui::KeyAsciiOf(*key);
    // An exception must not escape from a Qt event handler, so errors of the searches started here
    // are shown and the key counts as handled.
    try {
        for (int i = 0; i < 3; ++i) {
            if (watched != txtChiefID[static_cast<size_t>(i)])
                continue;
            // Backspace empties the whole code together with its description, so the label cannot
            // describe a code that has been partly erased.
            if (ascii == 8) {
                txtChiefID[static_cast<size_t>(i)]->clear();
                lblChiefID[static_cast<size_t>(i)]->clear();
                return true;
            }
            if (ascii == 13) {
                txtChiefID_Enter(i);
                return true;
            }
        }
        // Enter starts the search that belongs to the box. Only the first five boxes of each array
        // take codes; the ones five places further on hold the matching names.
        if (ascii == 13) {
            for (int i = 0; i < 5; ++i) {
                if (watched == txtDoctor[static_cast<size_t>(i)]) {
                    txtDoctor_Enter(i);
                    return true;
                }
                if (watched == txtService[static_cast<size_t>(i)]) {
                    txtService_Enter(i);
                    return true;
                }
                if (watched == txtICDCode[static_cast<size_t>(i)]) {
                    txtICDCode_Enter(i);
                    return true;
                }
            }
            if (watched == txtDietID) {
                cmdSearchDiet_Click();
                return true;
            }
            if (watched == txtReferredTo) {
                foundation::MoveToNextField(txtReferredTo);
                return true;
            }
        } else if (watched == txtReferredTo && m_settings.searchReferred && ascii != 8 && ascii != 0 && ascii != 9) {
            // Codes 8 (Backspace), 9 (Tab) and 0 are let through by the condition above; other
            // characters stop here.
            return true; // filled by the search; only shortened by hand
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Code fields.

void frmUpdateERRecord::txtChiefID_Enter(int index)
{
    const auto n = static_cast<size_t>(index);
    try {
        // Set before the search so that it runs on section AA. CheckCodes passes the same section
        // when it tests the codes at saving, and the two must stay alike.
        Codes().SetOtherSectionID(QStringLiteral("AA"));
        if (!Codes().SearchListing(txtChiefID[n]->text().trimmed(), components::CodeSearchOtherRevenue)) {
            ui::MsgBox(QStringLiteral("Chief complaint code does not exist."), ui::vbInformation, kNotification);
            return;
        }
        // The box takes the code of the record found, which can differ from what was typed. On a
        // miss the method has already returned, so the typed text stays for correction.
        txtChiefID[n]->setText(Codes().OtherRevenueRecord().ResultCode);
        lblChiefID[n]->setText(u' ' + Codes().OtherRevenueRecord().OtherRevenue);
        foundation::MoveToNextField(txtChiefID[n]);
    } catch (const std::exception& e) {
        ui::MsgBox(foundation::HandlerErrorText(e, QStringLiteral("txtChiefID_KeyPress")), ui::vbCritical,
                   QStringLiteral("Warning"));
    }
}

void frmUpdateERRecord::txtDoctor_Enter(int index)
{
    const auto n = static_cast<size_t>(index);
    try {
        if (!Codes().SearchListing(txtDoctor[n]->text(), components::CodeSearchDoctor)) {
            ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::vbInformation, kNotification);
            return;
        }
        const auto& doctor = Codes().DoctorRecord();
        txtDoctor[n]->setText(doctor.ResultCode);
        // The name goes five places after its code: the doctor in box 2 has the name in box 7,
        // written as "Cruz, Ana".
        txtDoctor[n + 5]->setText(doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
        foundation::MoveToNextField(txtDoctor[n]);
    } catch (const std::exception& e) {
        ui::MsgBox(foundation::HandlerErrorText(e, QStringLiteral("txtDoctor_KeyPress")));
    }
}

void frmUpdateERRecord::txtService_Enter(int index)
{
    const auto n = static_cast<size_t>(index);
    try {
        if (!Codes().SearchListing(txtService[n]->text(), components::CodeSearchService)) {
            ui::MsgBox(QStringLiteral("Service code does not exist."), ui::vbInformation, kNotification);
            return;
        }
        txtService[n]->setText(Codes().ServiceRecord().ResultCode);
        // Uses the same offset of five as the doctors, so the service code in box 0 is described
        // in box 5.
        txtService[n + 5]->setText(Codes().ServiceRecord().Service);
        foundation::MoveToNextField(txtService[n]);
    } catch (const std::exception& e) {
        ui::MsgBox(foundation::HandlerErrorText(e, QStringLiteral("txtService_KeyPress")));
    }
}

// A search without a result gives no message here, and the focus moves on either way. A wrong code
// is stopped by CheckICDCodes when the record is saved.
void frmUpdateERRecord::txtICDCode_Enter(int index)
{
    const auto n = static_cast<size_t>(index);
    try {
        components::ICDCodeSearch& search = ICDSearch();
        if (search.SearchICD(txtICDCode[n]->text(), false, false)) {
            txtICDCode[n]->setText(search.clsICD.ICDCode);
            txtICDCode[n + 5]->setText(search.clsICD.Description);
        }
        foundation::MoveToNextField(txtICDCode[n]);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmUpdateERRecord::cmdSearchDiet_Click()
{
    try {
        if (Codes().SearchListing(txtDietID->text(), components::CodeSearchDiet)) {
            txtDietName->setText(Codes().DietRecord().Diet);
            txtDietID->setText(Codes().DietRecord().ResultCode);
        }
        // Runs whether or not the search picked something, so the remark follows the code now in
        // the box. A code with no row leaves the remark as it was.
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT Remark FROM BUILD_FILE..tbcoDiet WHERE DietID = ?"), {txtDietID->text().trimmed()});
        if (!rs.IsEmpty())
            txtDietRemarks->setText(rs.Text(QStringLiteral("Remark")));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmUpdateERRecord::cmdSearchReferral_Click()
{
    registration::clsSearcher& searcher = registration::Searcher();
    if (searcher.SearchHospital(txtReferredTo->text())) {
        txtReferredTo->setText(searcher.Description());
        // The name and the code are set together, and only when a hospital was found, so both come
        // from the same pick.
        m_referralHospitalCode = searcher.Code();
    }
}

void frmUpdateERRecord::cmdPastConsultations_Click()
{
    // The open visit is passed along, and choosing it again comes back as no choice, which leaves
    // the form untouched.
    const std::optional<QString> chosen = ChoosePastConsultation(this, lblHospitalNo->text().trimmed(), m_idNum);
    if (!chosen)
        return;
    // The other visit loads over what was typed here only when the nurse says so.
    if (EntriesTyped() &&
        !ui::AskDropEntries(QStringLiteral("Unsaved data will be lost. Are you sure to ignore changes?"),
                            ui::vbQuestion,
                            kConfirmation))
        return;
    // The numbers change only after the user has agreed to drop the typed entries. Load then fills
    // the form and takes a new snapshot for the next comparison.
    m_hospNum = lblHospitalNo->text().trimmed();
    m_idNum = *chosen;
    Load();
}

void frmUpdateERRecord::Stop(const GuardStop& stop)
{
    if (stop.dateCheck) {
        // An empty masked box still shows its separators, which trim to this text. The refusal is
        // given here directly, while a filled box goes through ValidateDischargeDate, which shows
        // its own message.
        if (mskDcrDate->displayText().trimmed() == u"/  /") {
            ui::MsgBox(QStringLiteral("Invalid discharge date."), ui::vbInformation, kNotification);
            mskDcrDate->setText(QString());
            ui::FocusRefusedField(mskDcrDate);
        } else {
            ValidateDischargeDate();
        }
        return;
    }
    ui::MsgBox(stop.message, stop.icon, kNotification);
    // The field the refusal names takes the keys, on its page; a refusal of no field shows its page.
    const std::pair<EntryField, QWidget*> fields[] = {{EntryField::ReasonOfReferral, txtReasonofReferral},
                                                      {EntryField::ReferredTo, txtReferredTo},
                                                      {EntryField::Findings, txtFindings},
                                                      {EntryField::ChiefComplaints, txtChiefComplaints},
                                                      {EntryField::PatientCategory, fraPatientType},
                                                      {EntryField::ERClassification, fraERClassification},
                                                      {EntryField::DischargeDate, mskDcrDate},
                                                      {EntryField::Condition, fraCondition},
                                                      {EntryField::Precaution, optPrecaution[0]->parentWidget()},
                                                      {EntryField::DeathType, optDeathType[0]->parentWidget()}};
    // The first match takes the focus and ends the method, so the tab below matters only for a
    // refusal whose field is not in this list.
    for (const auto& [field, widget] : fields) {
        if (field == stop.focus) {
            ui::FocusRefusedField(widget);
            return;
        }
    }
    // A negative tab means the refusal belongs to no page, and the current one stays in front.
    if (stop.tab >= 0)
        tabERRecord->setCurrentIndex(stop.tab);
}

bool frmUpdateERRecord::CheckICDCodes(db::Connection& conn)
{
    for (size_t i = 0; i < 5; ++i) {
        QLineEdit* box = txtICDCode[i];
        const QString code = box->text().trimmed();
        if (code.isEmpty())
            continue;
        // The database is asked only for a code that IsStoredCode does not accept. Blank boxes
        // were skipped above, so gaps between the codes are allowed.
        if (!components::IsStoredCode(*box, code) && !IsValidICD(conn, code)) {
            ui::MsgBox(code + QStringLiteral(" is an invalid ICD. Please double-check the code."),
                       ui::vbInformation,
                       kNotification);
            ui::FocusRefusedField(box);
            box->selectAll();
            return false;
        }
        // A code typed and left without a pick gets its description.
        if (txtICDCode[i + 5]->text().trimmed().isEmpty()) {
            // The ICD list is tried first and the case rate list only when it gives nothing. A
            // description that is already filled in is not replaced.
            QString description = GetICDDescription(conn, code);
            if (description.isEmpty())
                description = GetICDCaseRateDescription(conn, code);
            txtICDCode[i + 5]->setText(description);
        }
    }
    return true;
}

bool frmUpdateERRecord::CheckCodes(const ERRecordEntry& entry)
{
    // True means the code was refused: the message has been shown, and the box has the focus with
    // its text selected, ready to be overtyped. Each caller stops at the first refusal, so the
    // user sees one message at a time.
    const auto refused = [](QLineEdit* box, int kind, const QString& section, const QString& message) {
        if (components::StorableCode(*box, box->text(), kind, section))
            return false;
        ui::MsgBox(message, ui::vbInformation, kNotification);
        ui::FocusRefusedField(box);
        box->selectAll();
        return true;
    };
    for (size_t i = 0; i < 5; ++i) {
        if (refused(txtService[i], components::CodeSearchService, {}, QStringLiteral("Service code does not exist.")))
            return false;
    }
    for (size_t i = 0; i < 5; ++i) {
        if (refused(txtDoctor[i], components::CodeSearchDoctor, {}, QStringLiteral("Doctor code does not exist.")))
            return false;
    }
    for (QLineEdit* box : txtChiefID) {
        if (refused(box,
                    components::CodeSearchOtherRevenue,
                    QStringLiteral("AA"),
                    QStringLiteral("Chief complaint code does not exist.")))
            return false;
    }
    // The diet is stored only with the request for admission.
    return !SendsAdmissionRequest(
               m_settings, entry.letter, entry.dischargeMask, foundation::G().ServerDateTime.date()) ||
           !refused(txtDietID, components::CodeSearchDiet, {}, QStringLiteral("Code does not exist."));
}

void frmUpdateERRecord::cmdSave_Click()
{
    try {
        const QString idNum = lblAdmissionNo->text().trimmed();
        const QString hospNum = lblHospitalNo->text().trimmed();
        db::Connection& conn = foundation::Db();
        // A guard whose look-up cannot be read refuses: the error box says why and nothing is saved.
        struct Unread
        {
        };
        // Wraps a look-up so that a database error is shown once and then leaves as Unread. That
        // type is not a std::exception, so handlers for ordinary errors do not take it, and the
        // catch around CheckEntry ends the save.
        const auto read = [](const std::function<bool()>& lookup) {
            try {
                return lookup();
            } catch (const std::exception& e) {
                foundation::ShowErrorBox(e);
                throw Unread{};
            }
        };
        // These are only stored here; nothing is read or asked until CheckEntry calls one of them.
        ERRecordLookups lookups;
        lookups.pendingReturns = [&] { return read([&] { return HasPendingReturns(conn, idNum); }); };
        lookups.accountClosed = [&] { return read([&] { return foundation::Check_AccountClosed(idNum, false); }); };
        lookups.unpaidAssessments = [&] {
            return read([&] {
                return !conn.callProc(QStringLiteral("STATION..Check_UnpaidAssessments"), {idNum, QStringLiteral("ER")})
                            .IsEmpty();
            });
        };
        lookups.admissionRequestedToday = [&] {
            return read([&] {
                // Brings the server date up to date first, because the look-up below compares the
                // request with today.
                foundation::GetServerDate();
                return AdmissionRequestedToday(conn, hospNum, foundation::G().ServerDateTime.date());
            });
        };
        // Asks the user and reads no data, so it needs no wrapper: a No is an answer, not a
        // failure.
        lookups.confirmNotForAdmission = [] {
            return ui::Ask(
                       ui::YesDoes::Stores,
                       QStringLiteral("You tagged patient for discharge. Are you sure patient is not for admission?"),
                       ui::vbYesNo | ui::vbQuestion,
                       kConfirmation) == ui::vbYes;
        };
        const ERRecordEntry entry = Entry();
        std::optional<GuardStop> stop;
        try {
            stop = CheckEntry(entry, m_settings, lookups);
        } catch (const Unread&) {
            return;
        }
        if (stop) {
            Stop(*stop);
            return;
        }
        // The codes are tested before the sign-in, so the user is not asked to identify himself
        // for an entry that would still be refused.
        if (!CheckCodes(entry) || !CheckICDCodes(conn))
            return;
        QString userId;
        // Repeats until someone has signed in or the user gives up. An empty id leads to the
        // question: Yes offers the sign-in again, anything else leaves the record unsaved and the
        // window open.
        for (;;) {
            userId = foundation::SignInForCommand(this);
            if (!userId.isEmpty())
                break;
            if (ui::Ask(ui::YesDoes::SignsInAgain,
                        QStringLiteral("Transaction was not saved. \r\nAre you sure you want to continue?"),
                        ui::vbYesNo | ui::vbQuestion,
                        kConfirmation) != ui::vbYes)
                return;
        }
        // Pending requests block the save except for an admission under the setting that gives
        // admissions no discharge date.
        if (!(m_settings.erNoDcrDateForAdm && entry.letter == u"A")) {
            const chart::PendingAnswer pending = PendingRequests(idNum);
            if (pending == chart::PendingAnswer::Unknown)
                return; // the error box has said why; an unread list is not "none"
            if (pending == chart::PendingAnswer::Some) {
                ui::MsgBox(QStringLiteral("Records indicate that this patient has pending requests. \r\n"
                                          "You can`t discharge this patient."),
                           ui::vbCritical, kNotification);
                return;
            }
        }
        if (entry.letter != u"A") {
            // Saving anything but an admission revokes a request that is still waiting, so the
            // user must agree first. Without such a request no question is asked.
            if (foundation::HasPendingERAdmitting(hospNum, idNum) &&
                !ui::AskDeleteStored(
                    QStringLiteral("Patient has a pending admission request and will be revoked.\r\n\r\n"
                                   "Would you like to continue?"),
                    ui::vbQuestion,
                    kConfirmation))
                return;
            if (m_settings.dcrOrderValidateCF4) {
                components::CF4Form& cf4 = shell::CurrentUser().CorvantaClasses().clsCF4();
                // The visit and the employee are set before the validation, which is called
                // without arguments. A negative result ends the save without a further message
                // from here.
                cf4.IdNum = idNum;
                cf4.EmployeeCode = userId;
                if (!cf4.ValidateRequirements())
                    return;
            }
        }
        SaveERRecord(conn, RecordToSave(userId));
        ui::MsgBox(QStringLiteral("ER record successfully updated."), ui::vbExclamation, kNotification);
        // Comes after the save, so other windows showing this patient can pick up the stored
        // record.
        registration::RefreshPatientWindows(idNum);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace discharge
