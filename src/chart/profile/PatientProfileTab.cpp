/*
 * Runs the patient profile page: it wires the boxes, locks and unlocks them, starts the load and
 * saves the edited profile. ApplyLayout settles m_seafarer, which most later methods branch on.
 * The normal cycle is Get_PatientProfile, which sets m_loaded once each load step has succeeded,
 * then Update, which unlocks the page, then Save, which packs the ticks into m_codes, asks for a
 * sign-in, gathers the texts, writes them and locks the page again. Some of the boxes belong to
 * the surrounding chart and are reached through c.
 */
#include "chart/profile/PatientProfileTab.h"

#include "chart/profile/QZControls.h"
#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <stdexcept>

namespace chart {

namespace {

using foundation::G;

void Notify(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Notification"));
}

// Position i of the list is box i of the group. Save relies on that, since the codes it stores are
// worked out from positions.
template <typename Boxes>
QList<bool> Ticked(const Boxes& boxes)
{
    QList<bool> ticked;
    for (const QCheckBox* box : boxes)
        ticked << box->isChecked();
    return ticked;
}

} // namespace

PatientProfileTab::PatientProfileTab(IProfileChart& chart, const ProfileChartControls& controls, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
    , c(controls)
{
    setObjectName(QStringLiteral("PatientProfileTab"));
    // The pages and buttons come first because the connections below need their widgets to exist.
    BuildPages();
    BuildButtons();

    connect(c.cmdUpdate, &QPushButton::clicked, this, &PatientProfileTab::cmdUpdate_Click);
    connect(c.cmdSaveprofile, &QPushButton::clicked, this, &PatientProfileTab::cmdSaveprofile_Click);
    connect(cmdProfileRefresh, &QPushButton::clicked, this, &PatientProfileTab::Get_PatientProfile);
    connect(cmdPhysicalExam, &QPushButton::clicked, this, &PatientProfileTab::cmdPhysicalExam_Click);
    connect(cmdViewSummary, &QPushButton::clicked, this, [this] { m_chart.PrintCurrentAdmissionSummary(); });

    // The limits match what the load and save expect: four past and four family codes are stored.
    // Each call copies the group into a list that its handlers keep.
    ConnectLimit({chkAllergy.begin(), chkAllergy.end()}, 5, QStringLiteral("You may only choose five(5) allergies."));
    ConnectLimit({chkFH.begin(), chkFH.end()}, 4, QStringLiteral("You may only choose four(4) items."));
    ConnectLimit({chkPH.begin(), chkPH.end()}, 4, QStringLiteral("You may only choose four(4) items."));
    ConnectFindings(chkSkin, txtSkin);
    ConnectFindings(chkHeadNeck, txtHeadNeck);
    ConnectFindings(chkThorax, txtThorax);
    ConnectFindings(chkAbdomen, txtAbdomen);
    ConnectFindings(chkExtremities, txtExtremeties);

    // The chief-complaint codes are typed and looked up in their own boxes.
    c.txtChief->setReadOnly(false);
    for (int i = 0; i < 3; ++i) {
        // The event filter is what makes Enter and Backspace work in these boxes; see eventFilter.
        // The search button goes through the same lookup by passing Return as its key.
        c.txtChiefID[i]->setReadOnly(false);
        c.txtChiefID[i]->installEventFilter(this);
        connect(c.cmdChiefIDSearch[i], &QPushButton::clicked, this, [this, i] { ChiefIdKey(i, Qt::Key_Return); });
    }
    // The page starts read-only; cmdUpdate_Click is what opens it for editing.
    LockProfile(true);
}

// Settles the layout from the hospital's settings. It has to run before the first load, because
// the load steps and Save test m_seafarer to decide which controls to fill and read.
void PatientProfileTab::ApplyLayout()
{
    const auto& g = G();
    m_seafarer = IsSeafarerLayout(g.HospitalClientCode, g.HospitalSeafarerMode);
    SetPastHistoryMode();
    c.fraChiefComplaints->setEnabled(false);
    if (m_seafarer) {
        for (QWidget* w : std::initializer_list<QWidget*>{QZPersonalSocialHistory_, QZPastMedicalHistory_,
                                                          QZFamilyMedicalHistory_, QZPhysicalExam_})
            w->show();
        QZPhysicalExam_->SetLabels();
        // The seafarer entries are visible but closed until Update enables them, in step with the
        // plain boxes.
        QZPhysicalExam_->EnableEntries(false);
    }
}

// Past history is kept either as free text or as check boxes, and this shows one and hides the
// other.
void PatientProfileTab::SetPastHistoryMode()
{
    const bool freeText = G().HospitalPastHistoryFreeText;
    txtPastHistory->setVisible(freeText);
    for (QCheckBox* box : chkPH)
        box->setVisible(!freeText);
    // In check box mode the frame stays off until Update turns it on. In free text mode it can
    // stay on, since the text box is guarded by its read-only state.
    c.fraPastMedical->setEnabled(freeText);
}

// Caps how many boxes of a group may be ticked by undoing the tick that goes over the limit.
void PatientProfileTab::ConnectLimit(const QList<QCheckBox*>& boxes, int limit, const QString& message)
{
    for (QCheckBox* box : boxes) {
        // The list, limit and message are captured by value because the handler outlives this call
        // and its arguments.
        connect(box, &QCheckBox::toggled, this, [boxes, box, limit, message] {
            int ticked = 0;
            for (const QCheckBox* b : boxes)
                ticked += b->isChecked() ? 1 : 0;
            if (ticked <= limit)
                return;
            Notify(message);
            // Unticking emits toggled again and re-enters this handler. With a limit of 5, the
            // sixth tick counts 6 and is undone; the nested call counts 5 and returns, so the
            // message shows once.
            box->setChecked(false);
        });
    }
}

// Links a row of finding boxes to one text box: ticking or unticking a box rewrites the text
// through ToggleFindingText.
void PatientProfileTab::ConnectFindings(const std::vector<QCheckBox*>& boxes, QPlainTextEdit* findings)
{
    for (QCheckBox* box : boxes) {
        connect(box, &QCheckBox::toggled, this, [box, findings](bool ticked) {
            // These boxes are not disabled by LockProfile, so the lock is enforced here: a tick on
            // a read-only page is taken back and the text stays as it was. The nested signal finds
            // the box already unticked and goes no further.
            if (findings->isReadOnly()) {
                box->setChecked(false);
                return;
            }
            findings->setPlainText(ToggleFindingText(findings->toPlainText(), box->text(), ticked));
        });
    }
}

// Text boxes are made read-only instead of disabled, so long texts can still be scrolled and
// copied. Check boxes have no read-only state, which is why the allergies are disabled.
void PatientProfileTab::LockProfile(bool locked)
{
    for (QPlainTextEdit* box : {txtBriefHistory, txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties,
                                txtLympNodes, txtGenitalia, txtRectal, txtNeurological, txtPastHistory, txtCourseWard,
                                txtGrowthDevHistory, txtImmunizationStatus, txtAllergyOthers, txtFeeding,
                                txtCurrentMedications, txtOtherPE, txtFMOthers, txtPSH})
        box->setReadOnly(locked);
    c.txtImpression->setReadOnly(locked);
    c.txtAdmDiagnosis->setReadOnly(locked);
    c.txtChiefComplaints->setReadOnly(locked);
    for (QCheckBox* box : chkAllergy)
        box->setEnabled(!locked);
}

void PatientProfileTab::Clear()
{
    // From here Save refuses to write until a load has run to its end.
    m_loaded = false;
    // If the page was being edited, unticking these rewrites the finding texts through
    // ConnectFindings. ResetValues further down empties those texts, so it has to come later.
    for (auto* boxes : {&chkSkin, &chkHeadNeck, &chkThorax, &chkAbdomen, &chkExtremities})
        for (QCheckBox* box : *boxes)
            box->setChecked(false);
    LockProfile(true);
    c.txtMannerOfAdmission->setReadOnly(true);
    ResetValues();
    // ResetValues leaves these four boxes and the vital signs alone, so they are emptied here.
    for (QPlainTextEdit* box : {txtPSH, txtCourseWard, txtGrowthDevHistory, txtImmunizationStatus})
        box->clear();
    for (QLineEdit* box : {txtHeight, txtWeight, txtBP, txtTemp, txtPR, txtRR})
        box->clear();
    lvwPrevAdmissionList->clear();
    c.fraChiefComplaints->setEnabled(false);
    // Puts the past medical frame back to its locked state, as Update may have enabled it.
    SetPastHistoryMode();
    if (m_seafarer) {
        QZPersonalSocialHistory_->EnableFrame(false);
        QZPastMedicalHistory_->EnableFrame(false);
        QZFamilyMedicalHistory_->EnableFrame(false);
        QZPhysicalExam_->EnableEntries(false);
    }
    // LoadNursingProfile shows these two again when the next patient's profile calls for them.
    fraFeedingHistory->hide();
    fraCurrentMedications->hide();
}

// Step 2 of the load, with the seafarer controls emptied too.
void PatientProfileTab::ResetValues()
{
    for (QCheckBox* box : chkAllergy)
        box->setChecked(false);
    for (QCheckBox* box : chkPH)
        box->setChecked(false);
    for (QCheckBox* box : chkFH)
        box->setChecked(false);
    for (QCheckBox* box : chkPSH)
        box->setChecked(false);
    m_codes.PastHistoryCodes.fill(QStringLiteral("0"));
    m_codes.FamilyHistoryCodes.fill(QStringLiteral("0"));
    m_codes.SocialHistoryCodes.fill(QStringLiteral("0"));
    // These boxes are emptied even though they may be read-only, as that state only stops typing.
    for (QPlainTextEdit* box : {txtBriefHistory, txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties,
                                txtLympNodes, txtGenitalia, txtRectal, txtNeurological, txtAllergyOthers, txtFMOthers,
                                txtOtherPE, txtPastHistory, txtFeeding, txtCurrentMedications})
        EmptyBox(box);
    c.txtImpression->clear();
    for (int i = 0; i < 5; ++i)
        m_codes.AllergyCodes[i].clear();
    // There is no test of m_seafarer here, so these four controls have to exist in either layout.
    QZPersonalSocialHistory_->Reset();
    QZPastMedicalHistory_->Reset();
    QZFamilyMedicalHistory_->Reset();
    QZPhysicalExam_->Reset();
}

// Loads the profile and records whether it got through. The flag drops before the first step and
// rises only after the last, so a failure in between leaves the page partly filled but not
// savable.
void PatientProfileTab::Get_PatientProfile()
{
    m_loaded = false;
    try {
        LoadSteps();
        m_loaded = true;
    } catch (const std::exception& e) {
        // Get_PreviousAdmissions may have raised with its wait cursor still set. When no override
        // cursor is active, Qt ignores the call, so it does no harm after a failure in another
        // step.
        QApplication::restoreOverrideCursor();
        foundation::ShowErrorBox(e);
    }
}

void PatientProfileTab::cmdUpdate_Click()
{
    try {
        LockProfile(false);
        // Only an out-patient visit edits the chief complaint and its codes in this frame; Save
        // reads them under the same condition.
        if (foundation::IsOutPatientVisit(m_chart.ChartIdNum()))
            c.fraChiefComplaints->setEnabled(true);
        // Save turns this button off again once the profile is written, so a further save needs
        // another press of Update.
        c.cmdSaveprofile->setEnabled(true);
        // Needed in check box mode, where SetPastHistoryMode left the frame disabled.
        c.fraPastMedical->setEnabled(true);
        if (m_seafarer) {
            QZPersonalSocialHistory_->EnableFrame(true);
            QZPastMedicalHistory_->EnableFrame(true);
            QZFamilyMedicalHistory_->EnableFrame(true);
            QZPhysicalExam_->EnableEntries(true);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Gathers the values for the nursing profile, each placed at the index of its ProfileSource. The
// history codes come from m_codes and not from the boxes, so Save must pack them before calling
// this.
ProfileEntries PatientProfileTab::CaptureEntries(const QString& transDate, const QString& userId) const
{
    using S = ProfileSource;
    ProfileEntries e;
    auto put = [&e](S source, const QString& value) { e[static_cast<int>(source)] = value; };
    put(S::HospNum, m_chart.ChartHospNum());
    put(S::IdNum, m_chart.ChartIdNum());
    put(S::BriefHistory, txtBriefHistory->toPlainText());
    put(S::Skin, txtSkin->toPlainText());
    put(S::HeadNeck, txtHeadNeck->toPlainText());
    put(S::Thorax, txtThorax->toPlainText());
    put(S::Abdomen, txtAbdomen->toPlainText());
    put(S::Extremeties, txtExtremeties->toPlainText());
    put(S::LympNodes, txtLympNodes->toPlainText());
    put(S::Genitalia, txtGenitalia->toPlainText());
    put(S::Rectal, txtRectal->toPlainText());
    put(S::Neurological, txtNeurological->toPlainText());
    const S past[] = {S::PH1, S::PH2, S::PH3, S::PH4};
    const S family[] = {S::FH1, S::FH2, S::FH3, S::FH4};
    const S social[] = {S::PSH1, S::PSH2, S::PSH3};
    for (int i = 0; i < 4; ++i) {
        put(past[i], m_codes.PastHistoryCodes[i]);
        put(family[i], m_codes.FamilyHistoryCodes[i]);
    }
    for (int i = 0; i < 3; ++i)
        put(social[i], m_codes.SocialHistoryCodes[i]);
    put(S::TransDate, transDate);
    put(S::UserID, userId);
    put(S::FamilyOthers, txtFMOthers->toPlainText());
    put(S::OtherPE, txtOtherPE->toPlainText());
    put(S::PastHistory, txtPastHistory->toPlainText());
    put(S::PshOthers, txtPSH->toPlainText());
    put(S::Feeding, txtFeeding->toPlainText());
    put(S::CurrentMedications, txtCurrentMedications->toPlainText());
    put(S::CourseWard, txtCourseWard->toPlainText());
    put(S::Impression, c.txtImpression->text());
    put(S::GrowthDev, txtGrowthDevHistory->toPlainText());
    put(S::Immunization, txtImmunizationStatus->toPlainText());
    // In the other layout the seafarer entries keep their initial value, and NurseProfileArguments
    // is told which layout applies.
    if (m_seafarer) {
        using E = QZPhysicalExam;
        const QZPhysicalExam& x = *QZPhysicalExam_;
        put(S::QZSkin, x.GetEntry(E::Skin));
        put(S::QZAbdomen, x.GetEntry(E::Abdomen));
        put(S::QZExtremities, x.GetEntry(E::Extremities));
        put(S::QZRectal, x.GetEntry(E::Rectal));
        put(S::QZNeuro, x.GetEntry(E::NeuroExam));
        put(S::QZOther, x.GetEntry(E::Other));
        // Items 1 to 4 of this control are the codes that Save copies into m_codes; the fifth goes
        // into its own entry here.
        put(S::QZPastOthers, QZPastMedicalHistory_->GetPastHistory(5));
        put(S::Smoker, QString::number(QZPersonalSocialHistory_->GetSmoker()));
        put(S::Alcohol, QString::number(QZPersonalSocialHistory_->GetAlcohol()));
        put(S::Drug, QString::number(QZPersonalSocialHistory_->GetDrug()));
        put(S::PackYears, QZPersonalSocialHistory_->GetPackYears());
        put(S::General, x.GetEntry(E::General));
        put(S::Chest, x.GetEntry(E::Chest));
        put(S::Heart, x.GetEntry(E::Heart));
        put(S::Internal, x.GetEntry(E::Internal));
        put(S::Speculum, x.GetEntry(E::Speculum));
        put(S::HEENT, x.GetEntry(E::HEENT));
    }
    return e;
}

// Saves the profile in stages: checks, codes, sign-in, date, values, write, relock. Each early
// return comes before the write, so giving up at a check or at the sign-in leaves the stored
// profile untouched.
void PatientProfileTab::cmdSaveprofile_Click()
{
    try {
        // A load that stopped part-way would write its gaps over the stored profile.
        if (!m_loaded) {
            Notify(QStringLiteral("The patient profile has not been loaded completely. Please press Refresh and "
                                  "try again."));
            return;
        }
        // An ER visit's complaint codes are stored as typed: one left by Tab that names no
        // complaint is mended where it was typed.
        if (foundation::IsOutPatientVisit(m_chart.ChartIdNum())) {
            for (QLineEdit* code : c.txtChiefID) {
                if (!components::StorableCode(
                        *code, code->text(), components::CodeSearchOtherRevenue, QStringLiteral("AA"))) {
                    Notify(QStringLiteral("Chief complaint code does not exist."));
                    ui::FocusRefusedField(code);
                    // Stops at the first refused code with the focus on its box; a second bad code
                    // is reported on the next press of Save.
                    return;
                }
            }
        }
        // 1. The code lists from the boxes.
        m_codes.AllergyCodes = PackTicked<12>(Ticked(chkAllergy), &AllergyCode);
        m_codes.PastHistoryCodes = PackTicked<4>(Ticked(chkPH), &IndexCode);
        m_codes.FamilyHistoryCodes = PackTicked<4>(Ticked(chkFH), &IndexCode);
        m_codes.SocialHistoryCodes = PackTicked<3>(Ticked(chkPSH), &IndexCode);
        // In the seafarer layout the controls replace the past and family codes just packed, so
        // this must come second. The controls count from 1, hence n + 1. The social codes still
        // come from the boxes.
        if (m_seafarer) {
            for (int n = 0; n < 4; ++n) {
                m_codes.PastHistoryCodes[n] = QZPastMedicalHistory_->GetPastHistory(n + 1);
                m_codes.FamilyHistoryCodes[n] = QZFamilyMedicalHistory_->GetPastHistory(n + 1);
            }
        }
        // 2. Sign-in
        QString userId;
        // An empty user means that the sign-in did not succeed. Yes brings the sign-in up again,
        // and any other answer abandons the save with the page still open for editing.
        while ((userId = foundation::SignInForCommand(this)).isEmpty()) {
            if (ui::Ask(ui::YesDoes::SignsInAgain,
                        QStringLiteral("Unable to continue this transaction. \r\nAre you sure you want to update the "
                                       "Patient Profile?"),
                        ui::vbYesNo | ui::vbInformation,
                        QStringLiteral("Confirmation")) != ui::vbYes)
                return;
        }
        // 3
        foundation::GetServerDate();
        // Read after GetServerDate, so the stamp uses the server's clock. With AP in the format
        // the hours run to 12: 14:05:09 is written as 02:05:09 PM.
        const QString transDate = G().ServerDateTime.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));

        const QString idNum = m_chart.ChartIdNum();
        ProfileSaveData save;
        save.HospNum = m_chart.ChartHospNum();
        save.IdNum = idNum;
        save.ErVisit = foundation::IsOutPatientVisit(idNum);
        save.AllergyArguments = AllergyArguments(save.HospNum, m_codes.AllergyCodes, txtAllergyOthers->toPlainText());
        save.ProfileArguments = NurseProfileArguments(CaptureEntries(transDate, userId), m_seafarer);
        // Vital signs are written back only for a seafarer ER visit, the one case where the load
        // puts them in the seafarer control.
        if (m_seafarer && save.ErVisit) {
            const QZPhysicalExam& x = *QZPhysicalExam_;
            auto t = [](const QString& s) { return text::TrimBlanks(s); };
            // The values are matched by position, so their order must follow the fields of
            // VisitVitalSigns.
            save.VitalSigns = VisitVitalSigns{t(x.GetBP()),  t(x.GetHR()), t(x.GetRR()), t(x.GetTemp()),
                                              t(x.GetO2()),  t(x.GetWt()), t(x.GetHt()), QString::number(x.GetPain()),
                                              QString::number(x.GetPainScale()), t(x.GetGCS())};
        }
        // A reference into save, so filling h fills what SaveProfile receives.
        VisitHistoryValues& h = save.History;
        h.AdmDiagnosis = text::TrimBlanks(c.txtAdmDiagnosis->text());
        // An ER visit takes its complaint and three codes from their own boxes exactly as typed,
        // the codes having been checked above. An admission has a single complaint text, which is
        // trimmed, and no codes.
        if (save.ErVisit) {
            h.ChiefComplaint = c.txtChief->text();
            for (int i = 0; i < 3; ++i)
                h.ChiefComplaintIDs[i] = c.txtChiefID[i]->text();
        } else {
            h.ChiefComplaint = text::TrimBlanks(c.txtChiefComplaints->text());
        }
        h.BriefHistory = text::TrimBlanks(txtBriefHistory->toPlainText());
        h.PhysicalExamination = text::TrimBlanks(txtOtherPE->toPlainText());
        h.CourseWard = text::TrimBlanks(txtCourseWard->toPlainText());
        h.ImmunizationStatus = text::TrimBlanks(txtImmunizationStatus->toPlainText());
        h.GrowthDevHistory = text::TrimBlanks(txtGrowthDevHistory->toPlainText());
        h.AdmImpression = text::TrimBlanks(c.txtImpression->text());

        // 4-11; Save turns itself off once the profile is written.
        try {
            // A failure is shown and the method returns here, so neither the success message nor
            // the relocking below takes place and the typed entries stay open.
            SaveProfile(foundation::Db(), save, [this] { c.cmdSaveprofile->setEnabled(false); });
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
            return;
        }
        // 12-16
        Notify(QStringLiteral("Patient Profile Successfully Updated."));
        LockProfile(true);
        c.txtMannerOfAdmission->setReadOnly(true);
        // Returns the frame to the state SetPastHistoryMode gives it: on for free text, off for
        // check boxes.
        c.fraPastMedical->setEnabled(G().HospitalPastHistoryFreeText);
        c.fraChiefComplaints->setEnabled(false);
        if (m_seafarer) {
            QZPersonalSocialHistory_->EnableFrame(false);
            QZPastMedicalHistory_->EnableFrame(false);
            QZFamilyMedicalHistory_->EnableFrame(false);
            QZPhysicalExam_->EnableEntries(false);
        }
        // 17
        m_chart.ReloadChartHeader();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Opens the physical examination report. It is given only the visit number and the hospital's
// address; what is typed on the page is not passed to it.
void PatientProfileTab::cmdPhysicalExam_Click()
{
    try {
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Physical_Exam.RPT"),
                          {text::TrimBlanks(m_chart.ChartIdNum()), G().HospitalAddress});
        shell::ShowReport(false, QStringLiteral("Physical Examination Summary"), false, false, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Handles a key in chief complaint box index: Return or Enter looks the code up, Backspace empties
// the box. Other keys do nothing here.
void PatientProfileTab::ChiefIdKey(int index, int key)
{
    QLineEdit* code = c.txtChiefID[index];
    QLabel* label = c.lblChiefID[index];
    try {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto& search = components::CodeSearch();
            // The section must be set before the search. It is the same "AA" that Save checks the
            // codes against.
            search.SetOtherSectionID(QStringLiteral("AA"));
            if (!search.SearchListing(text::TrimBlanks(code->text()), components::CodeSearchOtherRevenue)) {
                Notify(QStringLiteral("Chief complaint code does not exist."));
                return;
            }
            // The typed text is replaced by the code of the record found, and its name goes into
            // the label. When nothing is found, the method returns earlier and the typed text
            // stays for correction.
            code->setText(search.OtherRevenueRecord().ResultCode);
            label->setText(u' ' + search.OtherRevenueRecord().OtherRevenue);
            foundation::MoveToNextField(code);
        } else if (key == Qt::Key_Backspace) {
            // Backspace removes the whole code, not one character, so the label cannot go on
            // naming a complaint whose code has been partly deleted.
            label->clear();
            code->clear();
        }
    } catch (const std::exception& e) {
        ui::MsgBox(foundation::HandlerErrorText(e, QStringLiteral("txtChiefID_KeyPress")), ui::vbCritical,
                   QStringLiteral("Warning"));
    }
}

// Watches the three code boxes that the constructor registered and passes their keys to ChiefIdKey
// before the boxes see them.
bool PatientProfileTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < 3; ++i) {
            if (watched != c.txtChiefID[i])
                continue;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ChiefIdKey(i, key);
                // Returning true keeps Enter from the box and from whatever else would react to
                // it, as the lookup has already moved the focus or shown its message.
                return true; // swallowed
            }
            // Backspace is not swallowed: the box still receives it, but finds itself already
            // empty.
            if (key == Qt::Key_Backspace)
                ChiefIdKey(i, key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace chart
