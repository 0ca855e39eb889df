/*
 * Checks the registration window before a save and reports at most one refusal per attempt.
 * ValidateRegistration builds one RegistrationChecks over the window and runs its groups in a
 * fixed order; the first group to answer false ends the run. A group reads the boxes, the
 * hospital's code and the parameter settings, and passes its first failure to Refusal, which shows
 * the message and moves the keyboard. The order carries data as well: the name and birth date
 * group rewrites the age and the senior-citizen answer, which later groups read. The date helpers
 * and the duplicate look-up stand outside the anonymous namespace, so other code can call them
 * too.
 */
#include "registration/RegistrationValidation.h"

#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "registration/BirthDate.h"
#include "registration/RegistrationDetails.h"
#include "registration/clsSearcher.h"
#include "registration/frmRegister.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <exception>

namespace registration {

namespace {

const QString Notification = QStringLiteral("Notification");
// Ends with a space because the messages are appended to it directly.
const QString Incomplete = QStringLiteral("Can't save incomplete data. ");
// A page number no tab has: Refusal leaves the current page as it is when it gets this.
constexpr int Unchanged = -1;
// Adds nothing when Refusal combines it with vbOKOnly, so the message box appears without an icon.
constexpr int NoIcon = 0;

// A null box counts as blank, so a required field with no box is refused rather than dereferenced;
// text of spaces alone is blank too.
bool Blank(const QLineEdit* box)
{
    return !box || box->text().trimmed().isEmpty();
}

bool Blank(const QPlainTextEdit* box)
{
    return !box || box->toPlainText().trimmed().isEmpty();
}

// Looks at the first `count` options, and never past the end of the array. Null entries are
// skipped, so a group without any buttons answers true, the same as a group where nothing is
// chosen.
template <size_t N>
bool NoneSelected(const std::array<QRadioButton*, N>& options, size_t count = N)
{
    for (size_t i = 0; i < count && i < N; ++i) {
        if (options[i] && options[i]->isChecked())
            return false;
    }
    return true;
}

bool Selected(const QRadioButton* option)
{
    return option && option->isChecked();
}

// Holds a reference to the window, so it must not outlive it. Its fixed false result lets a check
// show the message and fail in one return statement.
struct Refusal
{
    frmRegister& w;

    // Shows the message, turns the page and gives the keys to the field refused, on its own page
    // and scrolled into sight, so that what the nurse types or chooses next answers the refusal.
    // Answers false for the caller.
    bool operator()(const QString& message,
                    QWidget* focus,
                    int tab,
                    int icon = ui::vbInformation,
                    const QString& title = Notification) const
    {
        ui::MsgBox(message, ui::vbOKOnly | icon, title);
        // A null or disabled field cannot take the keys. In that case only the page is turned, and
        // not even that when the tab is Unchanged.
        if (focus && focus->isEnabled())
            ui::FocusRefusedField(focus);
        else if (tab != Unchanged)
            w.tabRegistration->setCurrentIndex(tab);
        return false;
    }
};

// A code box whose look-up is the code search of `kind`: its code is one the look-up offers, or the
// one the box was loaded with. An error shows the error box and answers false.
bool Storable(const QLineEdit* box, int kind, const QString& section = QString())
{
    try {
        // The box is passed along with its text because the box carries the code it was loaded
        // with. Callers test for blank first, so an empty optional code never gets here.
        return components::StorableCode(*box, box->text(), kind, section);
    } catch (const std::exception& e) {
        // An error blocks the save like a bad code does: the error box comes first, then the
        // caller shows its own refusal on the false answer.
        foundation::ShowErrorBox(e);
        return false;
    }
}

// The PhilHealth membership: one the membership look-up offers, or the one the box was loaded with.
bool StorableMembership(const QLineEdit* box)
{
    try {
        // The loaded value is tested first, so an unchanged membership passes without asking the
        // look-up whether it still offers it.
        return components::IsStoredCode(*box, box->text()) || Searcher().OffersMembership(box->text().trimmed());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Needs the age in txtBirth to be current, which holds because NameSexAndBirth recomputes it
// earlier in the same run. At QOT weight and height are optional, while blood pressure,
// temperature, pulse and respiratory rate are still required.
bool ValidateVitalSigns(frmRegister& w, const Refusal& refuse, const QString& site)
{
    // The vital-sign refusals share page 1 and a message box without an icon, so both are fixed
    // here once.
    const auto vital = [&](const QString& message, QWidget* focus) {
        return refuse(message, focus, 1, NoIcon);
    };
    const bool qot = site == u"QOT";
    if (!qot && Blank(w.txtWeight))
        return vital(Incomplete + QStringLiteral("Please provide patient's weight."), w.txtWeight);
    // With HeightWaistReq on, height is asked only of minors: age 17 without a height is refused,
    // age 18 passes. With it off, the next test asks for height at any age.
    if (!qot && foundation::Parameters().HeightWaistReq() && w.txtBirth->text().trimmed().toInt() < 18 &&
        Blank(w.txtHeight))
        return vital(QStringLiteral("Height is required if patient is under 18 years old. Can't save data"), w.txtHeight);
    if (!qot && !foundation::Parameters().HeightWaistReq() && Blank(w.txtHeight))
        return vital(Incomplete + QStringLiteral("Please provide patient's height."), w.txtHeight);
    // Either half missing is refused, and the keys go to the first pressure box even when only the
    // second is blank.
    if (Blank(w.txtBP[0]) || Blank(w.txtBP[1]))
        return vital(Incomplete + QStringLiteral("Please provide patient's blood pressure."), w.txtBP[0]);
    if (Blank(w.txtTemperature))
        return vital(Incomplete + QStringLiteral("Please provide patient's temperature."), w.txtTemperature);
    if (Blank(w.txtPulse))
        return vital(Incomplete + QStringLiteral("Please provide patient's pulse rate."), w.txtPulse);
    if (Blank(w.txtRespiratory))
        return vital(Incomplete + QStringLiteral("Please provide patient's respiratory rate."), w.txtRespiratory);
    return true;
}

// The calendar age, as at entry and load, and the senior-citizen answer that follows from it.
void RecomputeAge(frmRegister& w, const QDate& birth)
{
    // Without a computable age the value falls back to 0. The caller has already accepted the
    // birth date against the same server date.
    const int age = AgeInYears(birth, foundation::G().ServerDateTime.date()).value_or(0);
    w.txtBirth->setText(QString::number(age));
    // The age is derived from the birth date, so the box is locked against typing that could make
    // the two disagree.
    w.txtBirth->setEnabled(false);
    w.txtBirth->setReadOnly(true);
    // The options are disabled, so a click would change nothing; a change of the answer runs its
    // rule through toggled.
    w.optSenior[IsSeniorAge(age) ? 0 : 1]->setChecked(true);
}

} // namespace

// Expects month first: "02/30/2024" splits into three numbers but fails because QDate knows no
// February 30. An unfilled part does not convert to a number, so a half-typed mask answers false
// instead of raising.
bool IsDateText(const QString& text)
{
    // Month, day and year, split at the separator of either date mask.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[/-]")));
    if (parts.size() != 3)
        return false;
    bool okYear = false, okMonth = false, okDay = false;
    const int year = parts[2].trimmed().toInt(&okYear);
    const int month = parts[0].trimmed().toInt(&okMonth);
    const int day = parts[1].trimmed().toInt(&okDay);
    return okYear && okMonth && okDay && QDate(year, month, day).isValid();
}

// Both an input and an output: once the text reads as a date it is rewritten as yyyy/MM/dd, even
// when the range test then answers false. Text that is no date is left untouched.
bool IsValidBirthDate(QString& text, const QDate& today)
{
    if (!IsDateText(text))
        return false;
    const QDate date = MaskDate(text).toDate();
    text = date.toString(QStringLiteral("yyyy/MM/dd"));
    // A birth today is accepted and one tomorrow is not. The year must be above 1800, so 1801 is
    // the first year that passes.
    return date <= today && date.year() > 1800;
}

// Answers whether the master table already holds this last, first and middle name with this birth
// date. Without a valid birth date it answers false and runs no query. Database errors are not
// caught here, so the caller has to be ready for them.
bool IsDuplicatePatient(const frmRegister& w)
{
    const QDate birth = MaskDate(w.mskBirthDate->text()).toDate();
    if (!birth.isValid())
        return false;
    // The birth date is compared as a date: stored with or without a time, in any form.
    return !foundation::Db()
                .open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbMaster WHERE LastName = ? AND FirstName = ? "
                                     "AND MiddleName = ? AND BirthDate >= ? AND BirthDate < ?"),
                      {w.txtName[0]->text().trimmed(), w.txtName[1]->text().trimmed(), w.txtName[2]->text().trimmed(),
                       birth, birth.addDays(1)})
                .IsEmpty();
}

namespace {

// The checks of a registration before it is saved, one group at a time in the order the clerk
// meets them. Each group shows its refusal (message, page and box) and answers false.
class RegistrationChecks
{
public:
    // Reads the hospital code once for the whole run. Members are initialised in the order they
    // are declared, and hopra calls at(), which reads site; site must therefore stay declared
    // above hopra.
    explicit RegistrationChecks(frmRegister& form)
        : w(form)
        , refuse{form}
        , p(foundation::Parameters())
        , site(foundation::G().HospitalClientCode)
        , hopra(at("HOPRA"))
    {
    }

    // An exact, case-sensitive comparison with the hospital's client code.
    bool at(const char* code) const { return site == QLatin1String(code); }

    // The name, the sex and a valid birth date; the age follows from it.
    bool NameSexAndBirth() const;
    // Birthplace, civil status, nationality, religion and town: each code in its table.
    bool PersonalCodes() const;
    // The contact details one hospital requires.
    bool BeloqContacts() const;
    // The vital signs, where the hospital requires them at registration.
    bool VitalSigns() const;
    // The services: one at least where required, each a valid code.
    bool Services() const;
    // The attending doctors: one at least where required, each a valid code.
    bool Doctors() const;
    // Who brought the patient and how the patient was admitted.
    bool Arrival() const;
    // A company account: its code exists and is not the employees' medicine account.
    bool Account() const;
    // The chief complaints: typed or coded where required, each code valid.
    bool ChiefComplaints() const;
    // One hospital's last checks: the weight and the blood pressure.
    bool NivostMeasures() const;
    // The telephone, admission type, class and type some hospitals require.
    bool SiteFields() const;
    // The street and the barangay.
    bool Address() const;
    // PhilHealth, HMO and senior citizen card.
    bool Benefits() const;
    // One hospital's classification, chief complaint and admitting diagnosis.
    bool Classification() const;
    // PWD card, working diagnosis, medico-legal and vehicular tags.
    bool AdditionalInfo() const;
    // Both pressures or none, and the mobile number.
    bool BloodPressureAndMobile() const;

private:
    // A reference, so the const checks can still write to the window: the age, the account number
    // and the account name are changed during validation.
    frmRegister& w;
    const Refusal refuse;
    const foundation::clsParameters& p;
    const QString site;
    const bool hopra;
};

// Has to run before the other groups: RecomputeAge at its end sets the age that the height rule
// reads and the senior answer that Benefits reads.
bool RegistrationChecks::NameSexAndBirth() const
{
    if (Blank(w.txtName[0]) || Blank(w.txtName[1]))
        return refuse(Incomplete + QStringLiteral("Please check patient's name."), w.txtName[0], Unchanged);
    if (NoneSelected(w.optSex))
        return refuse(Incomplete + QStringLiteral("Please select gender of patient."), w.optSex[0], Unchanged);
    if (IsMaskEmpty(w.mskBirthDate->text()) || Blank(w.txtBirth))
        return refuse(Incomplete + QStringLiteral("Please enter the BirthDate/Age of the patient."), w.mskBirthDate,
                      Unchanged);
    // Comes before ServerDateTime is read, since that date is both the upper limit for the birth
    // date and the day the age is counted to.
    foundation::GetServerDate();
    // A copy, because IsValidBirthDate rewrites its argument as year first. The mask itself must
    // stay month first, and it is read again below for the age.
    QString birthText = w.mskBirthDate->text().trimmed();
    if (!IsValidBirthDate(birthText, foundation::G().ServerDateTime.date()))
        return refuse(QStringLiteral("Invalid birthdate."), w.mskBirthDate, Unchanged, ui::vbCritical,
                      QStringLiteral("Message"));
    RecomputeAge(w, MaskDate(w.mskBirthDate->text()).toDate());
    return true;
}

// Tests each code for blank before validity, so the clerk learns whether it is missing or wrong.
// Civil status is required at any hospital; HOPRA skips nationality, religion and town, and QARV
// skips religion only.
bool RegistrationChecks::PersonalCodes() const
{
    if (at("BELOQ") && Blank(w.txtBirthPlace))
        return refuse(Incomplete + QStringLiteral("Please fill up Birthplace."), w.txtBirthPlace, Unchanged, NoIcon);
    if (Blank(w.txtCivil))
        return refuse(Incomplete + QStringLiteral("Please check civil status of patient."), w.txtCivil, 0);
    if (!Storable(w.txtCivil, components::CodeSearchCivilStatus))
        return refuse(QStringLiteral("Invalid Civil Status Code. Please check civil status of patient."), w.txtCivil, 0);
    if (!hopra) {
        if (Blank(w.txtNationality))
            return refuse(Incomplete + QStringLiteral("Please check nationality of patient."), w.txtNationality, 0);
        if (!Storable(w.txtNationality, components::CodeSearchNationality))
            return refuse(QStringLiteral("Invalid Nationality Code. Please check nationality of patient."),
                          w.txtNationality, 0);
    }
    if (!hopra && !at("QARV")) {
        if (Blank(w.txtReligion))
            return refuse(Incomplete + QStringLiteral("Please check religion of patient."), w.txtReligion, 0);
        if (!Storable(w.txtReligion, components::CodeSearchReligion))
            return refuse(QStringLiteral("Invalid Religion Code. Please check religion of patient."), w.txtReligion, 0);
    }
    if (!hopra) {
        if (Blank(w.txtTown))
            return refuse(Incomplete + QStringLiteral("Please check Town/Province of patient."), w.txtTown, 0);
        if (!Storable(w.txtTown, components::CodeSearchAddress))
            return refuse(QStringLiteral("Invalid Zip Code for Town/Province. Please check Town/Province of patient."),
                          w.txtTown, 0);
    }
    return true;
}

bool RegistrationChecks::BeloqContacts() const
{
    if (at("BELOQ")) {
        // The order of the rows is the order in which the clerk is asked: the first blank box is
        // refused and the rest wait for the next attempt.
        const struct
        {
            QLineEdit* box;
            const char* text;
        } beloq[] = {
            {w.txtMobile, "Please fill up Mobile No."},
            {w.txtOccupation, "Please fill up Occupation."},
            {w.txtEducAttainment, "Please fill up Educational Attainment."},
            {w.txtEmergencyName, "Please fill up name of emergency contact person."},
            {w.txtEmergencyAddress, "Please fill up address of emergency contact person."},
            {w.txtEmergencyTelNo, "Please fill up telephone no. of emergency contact person."},
            {w.txtMother, "Please fill up mother's maiden name."},
        };
        for (const auto& rule : beloq) {
            if (Blank(rule.box))
                return refuse(Incomplete + QLatin1String(rule.text), rule.box, 0, NoIcon);
        }
    }
    return true;
}

bool RegistrationChecks::VitalSigns() const
{
    if (foundation::G().NursingRequireVitalSigns && !ValidateVitalSigns(w, refuse, site))
        return false;
    return true;
}

// Two separate rules: the setting decides whether at least one service is needed, but a code that
// was typed is checked even when services are optional.
bool RegistrationChecks::Services() const
{
    bool anyService = false;
    for (QLineEdit* box : w.txtService)
        anyService = anyService || !Blank(box);
    if (p.RequireServices() && !anyService)
        return refuse(Incomplete + QStringLiteral("Please check service for the patient."), w.txtService[0], 1);
    for (QLineEdit* box : w.txtService) {
        if (!Blank(box) && !Storable(box, components::CodeSearchService))
            return refuse(QStringLiteral("Service code ") + box->text().trimmed() +
                              QStringLiteral(" is not a valid service code."),
                          box, 1);
    }
    return true;
}

// Works on the first five doctor boxes only. As with services, a typed code must be valid even
// where no doctor is required.
bool RegistrationChecks::Doctors() const
{
    bool anyDoctor = false;
    for (size_t i = 0; i < 5; ++i)
        anyDoctor = anyDoctor || !Blank(w.txtDoctor[i]);
    if (p.RequireDoctors() && !anyDoctor)
        return refuse(Incomplete + QStringLiteral("Please check attending doctor."), w.txtDoctor[0], 1);
    for (size_t i = 0; i < 5; ++i) {
        QLineEdit* box = w.txtDoctor[i];
        if (!Blank(box) && !Storable(box, components::CodeSearchDoctor))
            return refuse(QStringLiteral("Doctor code ") + box->text().trimmed() +
                              QStringLiteral(" is not a valid doctor code."),
                          box, 1);
    }
    return true;
}

bool RegistrationChecks::Arrival() const
{
    // The sixth option counts only at QARV. Elsewhere the first five are examined, so a mark on
    // the sixth alone is still refused.
    if (p.RequireBroughtBy() && !hopra && NoneSelected(w.optBrought, at("QARV") ? 6 : 5))
        return refuse(
            Incomplete + QStringLiteral("Please select who brought patient to the hospital."), w.optBrought[0], 1);
    if (p.RequireHowAdmitted() && !hopra && NoneSelected(w.optHowADM))
        return refuse(Incomplete + QStringLiteral("Please select how patient was admitted."), w.optHowADM[0], 1);
    return true;
}

// Applies only when the first account type is chosen; otherwise the account box is not looked at.
// On success the box and its label are overwritten with the number and name from the company
// record found.
bool RegistrationChecks::Account() const
{
    if (Selected(w.optAccountType[0])) {
        if (w.txtAccount->text().isEmpty())
            return refuse(Incomplete + QStringLiteral("Please check account type of patient."), w.txtAccount, 1);
        auto& search = components::CodeSearch();
        // Has to come before CompanyRecord() is read: the employee test and the two texts below
        // use the record of this search.
        if (!search.SearchListing(w.txtAccount->text(), components::CodeSearchCompany)) {
            // Refusal gives the keys only to an enabled field, so the box is enabled first. A
            // hidden box is left alone and null is passed instead, which just turns to page 1.
            if (!w.txtAccount->isHidden())
                w.txtAccount->setEnabled(true);
            return refuse(QStringLiteral("Account code does not exist."), w.txtAccount->isHidden() ? nullptr : w.txtAccount,
                          1);
        }
        if (foundation::IsEmployeeMedAccount(search.CompanyRecord().AccountNumber)) {
            if (!w.txtAccount->isHidden())
                w.txtAccount->setEnabled(true);
            refuse(QStringLiteral("Records indicate that this account is under EMPLOYEE'S MEDICINE."),
                   w.txtAccount->isHidden() ? nullptr : w.txtAccount, 1);
            // Cleared after the message has been closed, so the refused number is still in the box
            // while the clerk reads why.
            w.txtAccount->clear();
            return false;
        }
        w.txtAccount->setText(search.CompanyRecord().AccountNumber);
        w.lblAccount->setText(search.CompanyRecord().CompanyName);
    }
    return true;
}

// The free text or any one code satisfies the requirement. Codes are looked up within section "AA"
// of the revenue search and are checked even when no complaint is required. KAFTU skips the whole
// group.
bool RegistrationChecks::ChiefComplaints() const
{
    if (!at("KAFTU")) {
        bool anyChief = false;
        for (QLineEdit* box : w.txtChiefID)
            anyChief = anyChief || !Blank(box);
        if (p.RequireChiefComplaint() && Blank(w.txtChief) && !anyChief)
            return refuse(Incomplete + QStringLiteral("Please check chief complaints of patient."), w.txtChief, 1);
        for (QLineEdit* box : w.txtChiefID) {
            if (!Blank(box) && !Storable(box, components::CodeSearchOtherRevenue, QStringLiteral("AA")))
                return refuse(QStringLiteral("Chief complaint code ") + box->text().trimmed() +
                                  QStringLiteral(" is invalid."),
                              box, 1);
        }
    }
    return true;
}

// The two half-filled cases come before the empty one, so a clerk who typed only one pressure is
// sent to the box that is missing.
bool RegistrationChecks::NivostMeasures() const
{
    if (Blank(w.txtWeight))
        return refuse(Incomplete + QStringLiteral("Please provide patient's weight."), w.txtWeight, 1);
    if (!Blank(w.txtBP[0]) && Blank(w.txtBP[1]))
        return refuse(Incomplete + QStringLiteral("Please provide diastolic pressure."), w.txtBP[1], 1);
    if (Blank(w.txtBP[0]) && !Blank(w.txtBP[1]))
        return refuse(Incomplete + QStringLiteral("Please provide systolic pressure."), w.txtBP[0], 1);
    if (Blank(w.txtBP[0]) && Blank(w.txtBP[1]))
        return refuse(Incomplete + QStringLiteral("Please provide patient's blood pressure."), w.txtBP[0], 1);
    return true;
}

bool RegistrationChecks::SiteFields() const
{
    if (at("KUD") && Blank(w.txtTelNo))
        return refuse(Incomplete + QStringLiteral("Please provide patient's telephone number."), w.txtTelNo, 0);
    if (at("KUD") && Blank(w.txtAdmissionType[0]))
        return refuse(Incomplete + QStringLiteral("Please  fill up the Admission Type."), w.txtAdmissionType[0], 1);
    // The class and type refusals leave the page as it is, unlike the KUD ones above, which name
    // the page of their field.
    if (at("QZ") && w.cboClass->currentText().trimmed().isEmpty())
        return refuse(Incomplete + QStringLiteral("Please fill up patient class."), w.cboClass, Unchanged);
    if (at("QZ") && w.cboType->currentText().trimmed().isEmpty())
        return refuse(Incomplete + QStringLiteral("Please fill up patient type."), w.cboType, Unchanged);
    return true;
}

// HOPRA requires both fields whatever the settings say; other hospitals follow the two settings
// separately.
bool RegistrationChecks::Address() const
{
    if ((p.RequireHouseStreet() || hopra) && Blank(w.txtStreet))
        return refuse(Incomplete + QStringLiteral("Please fill up St./House #."), w.txtStreet, 0);
    if ((p.RequireBrgy() || hopra) && Blank(w.txtBarangay))
        return refuse(Incomplete + QStringLiteral("Please fill up Barangay."), w.txtBarangay, 0);
    return true;
}

bool RegistrationChecks::Benefits() const
{
    if (p.RequirePHIC()) {
        if (NoneSelected(w.optPhilhealth))
            return refuse(Incomplete + QStringLiteral("Please provide Philhealth information."), w.optPhilhealth[0], 2);
        // The details are asked only when the first option is chosen; any other answer satisfies
        // the requirement by itself.
        if (Selected(w.optPhilhealth[0])) {
            if (Blank(w.txtPHIC))
                return refuse(Incomplete + QStringLiteral("Please provide Patient's PIN."), w.txtPHIC, 2);
            if (Blank(w.txtMembership))
                return refuse(Incomplete + QStringLiteral("Please provide PhilHealth membership."), w.txtMembership, 2);
            if (Blank(w.txtCareOffPHIC))
                return refuse(Incomplete + QStringLiteral("Please provide c/o PHIC No."), w.txtCareOffPHIC, 2);
        }
    }
    // A membership typed and left without its look-up is stored only when it names one.
    if (Selected(w.optPhilhealth[0]) && !Blank(w.txtMembership) && !StorableMembership(w.txtMembership))
        return refuse(QStringLiteral("Code does not exist."), w.txtMembership, 2);
    if (p.RequireHMO()) {
        if (NoneSelected(w.optHMO))
            return refuse(Incomplete + QStringLiteral("Please provide HMO information."), w.optHMO[0], 2);
        if (Selected(w.optHMO[0]) && Blank(w.txtHMOInsurance))
            return refuse(Incomplete + QStringLiteral("Please provide name of HMO."), w.txtHMOInsurance, 2);
    }
    // The senior answer was set from the birth date by RecomputeAge in this same run, so the card
    // is asked for by actual age and not by an earlier click.
    if (p.RequireSC() && Selected(w.optSenior[0])) {
        if (NoneSelected(w.optSCcard))
            return refuse(
                Incomplete + QStringLiteral("Please provide senior citizen card information."), w.optSCcard[0], 2);
        if (Selected(w.optSCcard[0]) && Blank(w.txtSCcard))
            return refuse(Incomplete + QStringLiteral("Please provide senior citizen card number."), w.txtSCcard, 2);
    }
    return true;
}

bool RegistrationChecks::Classification() const
{
    if (at("QARV")) {
        // Only the fourth and fifth options satisfy this; a mark on any other class is refused as
        // if none were chosen.
        if (!Selected(w.optClass[3]) && !Selected(w.optClass[4]))
            return refuse(Incomplete + QStringLiteral("Please provide Patient Classification."), w.optClass[3], 1,
                          ui::vbInformation, QStringLiteral("Message"));
        // ChiefComplaints accepts a code alone, but the code described as "others" says nothing by
        // itself, so the free text is needed as well. Trimming and upper-casing make "Others "
        // match too.
        if (w.lblChiefID[0] && w.lblChiefID[0]->text().trimmed().toUpper() == u"OTHERS" && Blank(w.txtChief))
            return refuse(QStringLiteral("Please manually enter patient's chief complaints."), w.txtChief, 1,
                          ui::vbInformation, Notification);
        // isHidden() is true only when the frame itself was hidden. isVisible() would also be
        // false whenever another tab page is in front, and the requirement would then be skipped.
        if (!w.frAdmDiagnosis->isHidden() && p.RequiredAdmDiagnosisRegistration() && Blank(w.txtAdmDiagnosis))
            return refuse(QStringLiteral("Please provide admitting diagnosis."), w.txtAdmDiagnosis, 1,
                          ui::vbInformation, Notification);
    }
    return true;
}

// The PWD questions count only when the additional information is shown, while the working
// diagnosis, medico-legal and vehicular rules each follow their own setting.
bool RegistrationChecks::AdditionalInfo() const
{
    if (p.ShowAddlInfo() && Selected(w.optPWD[0])) {
        if (NoneSelected(w.optPWDCard))
            return refuse(Incomplete + QStringLiteral("Please provide PWD card information."), w.optPWDCard[0], 4);
        if (Selected(w.optPWDCard[0]) && Blank(w.txtPWDCard))
            return refuse(Incomplete + QStringLiteral("Please provide PWD card number."), w.txtPWDCard, 4);
    }
    if (p.WorkingDiagnosis() && Blank(w.txtWorkingDiagnosis))
        return refuse(QStringLiteral("Please provide working diagnosis."), w.txtWorkingDiagnosis, 1, ui::vbInformation,
                      Notification);
    if (p.RequireMedicoLegal() && NoneSelected(w.optAddMedLegal))
        return refuse(QStringLiteral("Please tag if medico legal case."), w.optAddMedLegal[0], 4);
    if (p.RequireVehicular() && NoneSelected(w.optVehicular))
        return refuse(QStringLiteral("Please tag if vehicular accident case."), w.optVehicular[0], 4);
    return true;
}

// No pressure at all passes here; only a single half is refused. Where vital signs are required,
// ValidateVitalSigns has already asked for both.
bool RegistrationChecks::BloodPressureAndMobile() const
{
    if (!Blank(w.txtBP[0]) && Blank(w.txtBP[1]))
        return refuse(Incomplete + QStringLiteral("Please provide diastolic pressure."), w.txtBP[1], 1);
    if (Blank(w.txtBP[0]) && !Blank(w.txtBP[1]))
        return refuse(Incomplete + QStringLiteral("Please provide systolic pressure."), w.txtBP[0], 1);
    if (p.RequireMobileNo() && w.txtMobile->text().isEmpty())
        return refuse(Incomplete + QStringLiteral("Please provide mobile number."), w.txtMobile, 0);
    return true;
}

} // namespace

// Answers true only when all groups that apply have passed. The window may have changed even when
// the answer is false, since the age and account fields are written along the way.
bool ValidateRegistration(frmRegister& w)
{
    const RegistrationChecks checks(w);
    // The || chain stops at the first group that answers false, so later groups neither show
    // messages nor touch the window.
    if (!checks.NameSexAndBirth() || !checks.PersonalCodes() || !checks.BeloqContacts() || !checks.VitalSigns() ||
        !checks.Services() || !checks.Doctors() || !checks.Arrival() || !checks.Account() ||
        !checks.ChiefComplaints())
        return false;
    // NIVOST ends with its own measures: the address, benefit, classification and additional
    // information groups below are not run for it.
    if (checks.at("NIVOST"))
        return checks.NivostMeasures();
    return checks.SiteFields() && checks.Address() && checks.Benefits() && checks.Classification() &&
           checks.AdditionalInfo() && checks.BloodPressureAndMobile();
}

} // namespace registration
