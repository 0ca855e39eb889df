/*
 * Keeps the dependent boxes of the registration form in step with its option buttons. A static
 * table pairs the object name of an option with a rule; ConnectOptionRules looks each option up on
 * the form and runs its rule when the button becomes checked. The rules hold no state of their
 * own: they read and write the form's widgets by name, so a renamed widget loses its link to them.
 * Paired answers such as Yes and No have separate entries, and the No entry disables what the Yes
 * entry enabled. The "same patient" box stands outside the table because it also acts when
 * unticked.
 */
#include "registration/RegistrationOptions.h"

#include "components/PatientSearch.h"
#include "foundation/ErrorBox.h"
#include "foundation/clsParameters.h"
#include "registration/RegisterHooks.h"
#include "registration/RegistrationWidgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTabWidget>

#include <functional>

namespace registration {

namespace w = widgets;

QString InformantName(const QString& lastName, const QString& firstName, const QString& middleName)
{
    return lastName + QStringLiteral(", ") + firstName + u' ' + middleName;
}

QString InformantAddress(const QString& street, const QString& barangay, const QString& town)
{
    // Without a street and a barangay the town stands alone, with no comma before it. With a
    // barangay but no street the trim below removes the leading blank: "Barangay 5" and "Manila"
    // give "Barangay 5, Manila".
    if (street.isEmpty() && barangay.isEmpty())
        return town;
    return (street + u' ' + barangay + QStringLiteral(", ") + town).trimmed();
}

namespace {

using Rule = std::function<void(const RegisterHooks&)>;

void EnableAll(const QWidget& f, std::initializer_list<const char*> names, bool enabled)
{
    for (const char* name : names)
        w::SetEnabled(f, QString::fromLatin1(name), enabled);
}

void ClearAll(const QWidget& f, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        w::SetText(f, QString::fromLatin1(name), QString());
}

void DeselectAll(const QWidget& f, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        w::Deselect(f, QString::fromLatin1(name));
}

void Company(const RegisterHooks& h)
{
    const QWidget& f = *h.form;
    EnableAll(f, {"txtAccount", "lblAccount", "txtApprovalNo", "txtLOANum"}, true);
    // Drops what the box held, which after Personal is the patient's own hospital number, before a
    // company account is looked for.
    w::SetText(f, QStringLiteral("txtAccount"), QString());
    if (h.PatientFound && h.PatientFound()) {
        // The loaded visit's company, unless the visit was charged to the patient himself. The
        // search is shared: a visit it loaded for another patient is not this patient's.
        const components::OutPatientRecord& visit = components::PatientSearch().PatientClass().clsOutPatient();
        const components::AccountInfo account = visit.Account;
        const QString hospNum = w::Trimmed(f, QStringLiteral("txtHospital_0"));
        // An account number equal to the hospital number marks a self-paying visit, as Personal
        // fills the box that way. For hospital number 1001 a visit with account 1001 leaves both
        // boxes empty, while account C20 is taken over with its company name.
        if (visit.HospitalNumber.trimmed() == hospNum && account.AccountNumber.trimmed() != hospNum) {
            w::SetText(f, QStringLiteral("txtAccount"), account.AccountNumber);
            w::SetText(f, QStringLiteral("lblAccount"), account.Company);
        } else {
            ClearAll(f, {"txtAccount", "lblAccount"});
        }
    }
    // Qt ignores setChecked(false) on the checked button of an exclusive group, hence the separate
    // Deselect helper. The class options are set whether or not an account was found.
    w::Deselect(f, QStringLiteral("optClass_0"));
    w::SetEnabled(f, QStringLiteral("optClass_0"), false);
    w::SetChecked(f, QStringLiteral("optClass_2"), true);
    w::SetEnabled(f, QStringLiteral("optClass_2"), true);
    w::SetVisible(f, QStringLiteral("cmdAccredited"), true);
}

void Personal(const RegisterHooks& h)
{
    const QWidget& f = *h.form;
    // The patient's own hospital number serves as the account. Company relies on this equality to
    // recognise a self-paying visit, and SaveRegistration sets the same value when no company is
    // chosen.
    w::SetText(f, QStringLiteral("txtAccount"), w::Text(f, QStringLiteral("txtHospital_0")));
    w::SetEnabled(f, QStringLiteral("txtAccount"), false);
    ClearAll(f, {"txtLOANum", "lblAccount", "txtApprovalNo"});
    EnableAll(f, {"txtLOANum", "lblAccount", "txtApprovalNo"}, false);
    w::Deselect(f, QStringLiteral("optClass_2"));
    w::SetEnabled(f, QStringLiteral("optClass_2"), true);
    w::SetChecked(f, QStringLiteral("optClass_0"), true);
    w::SetEnabled(f, QStringLiteral("optClass_0"), true);
    w::SetVisible(f, QStringLiteral("frAccredited"), false);
    w::SetVisible(f, QStringLiteral("cmdAccredited"), false);
}

void Relatives(const RegisterHooks& h)
{
    if (!foundation::Parameters().EREnableBroughtByInfo())
        return;
    const QWidget& f = *h.form;
    w::SetVisible(f, QStringLiteral("fraBroughtByInfo"), true);
    // The tab comes forward before the focus moves, so the user sees where the cursor goes. A form
    // without this tab widget is accepted, whereas the name box below is fetched with Need and
    // used without a test.
    if (auto* tabs = w::Find<QTabWidget>(f, QStringLiteral("tabRegistration")))
        tabs->setCurrentIndex(0);
    QWidget& name = w::Need(f, QStringLiteral("txtBroughtByName"));
    name.setFocus(Qt::OtherFocusReason);
    // Only the Base colour of a copy is changed, which tints the box light red and keeps its other
    // colours.
    QPalette palette = name.palette();
    palette.setColor(QPalette::Base, QColor(255, 192, 192));
    name.setPalette(palette);
}

void PhilHealth(const RegisterHooks& h, bool yes)
{
    const QWidget& f = *h.form;
    if (!yes) {
        // The claimant's number stays: the options go before the patient's number is emptied.
        DeselectAll(f, {"optCareOff_0", "optCareOff_1"});
        ClearAll(f, {"txtPHIC", "txtMembership", "lblMembership"});
    }
    // Runs for both answers: Yes unlocks the boxes and leaves their text as it is, No locks them
    // after the emptying above.
    EnableAll(f,
              {"txtPHIC", "optCareOff_0", "optCareOff_1", "txtCareOffPHIC", "txtMembership", "cmdMembership", "cmdGetPHIC"},
              yes);
}

void Employed(const RegisterHooks& h, bool yes)
{
    const QWidget& f = *h.form;
    EnableAll(f, {"fraLocation", "fraEmployeeType", "fraEmployer"}, yes);
    w::SetReadOnly(f, QStringLiteral("txtPosition"), !yes);
    if (yes)
        return;
    ClearAll(f, {"txtPosition", "txtEmployer", "txtEmployerAddress", "txtEmployerTelNo", "txtEmployerFax", "txtEmployerEmail"});
    DeselectAll(f, {"optEmployeeType_0", "optEmployeeType_1", "optEmployeeType_2", "optLocation_0", "optLocation_1"});
}

// Enables `box` on Yes; No disables it and, when `clear`, empties it.
Rule YesEnables(const char* box, bool yes, bool clear)
{
    // The rule keeps the bare pointer, so box must be a string literal or other text that lives as
    // long as the rule table. The clear flag has an effect only together with a No.
    return [box, yes, clear](const RegisterHooks& h) {
        w::SetEnabled(*h.form, QString::fromLatin1(box), yes);
        if (!yes && clear)
            w::SetText(*h.form, QString::fromLatin1(box), QString());
    };
}

void SamePatient(const RegisterHooks& h, bool ticked)
{
    const QWidget& f = *h.form;
    for (const char* box : {"txtInformantName", "txtInformantAddress", "txtInformantContact", "txtInformantRelation"})
        w::SetReadOnly(f, QString::fromLatin1(box), ticked);
    if (!ticked) {
        // Unticking empties the four boxes; text typed before the tick is not brought back.
        ClearAll(f, {"txtInformantName", "txtInformantAddress", "txtInformantContact", "txtInformantRelation"});
        return;
    }
    // The values are copied at the moment of the tick; this rule does not follow later edits of
    // the name or address.
    w::SetText(f,
               QStringLiteral("txtInformantName"),
               InformantName(w::Text(f, QStringLiteral("txtName_0")),
                             w::Text(f, QStringLiteral("txtName_1")),
                             w::Text(f, QStringLiteral("txtName_2"))));
    w::SetText(f,
               QStringLiteral("txtInformantAddress"),
               InformantAddress(w::Text(f, QStringLiteral("txtStreet")),
                                w::Text(f, QStringLiteral("txtBarangay")),
                                w::Text(f, QStringLiteral("lblTown"))));
    w::SetText(f, QStringLiteral("txtInformantContact"), w::Text(f, QStringLiteral("txtTelNo")));
    w::SetText(f, QStringLiteral("txtInformantRelation"), QStringLiteral("Informant is Patient"));
}

void Sex(const RegisterHooks& h)
{
    if (auto* birth = w::Find<QWidget>(*h.form, QStringLiteral("mskBirthDate")); birth && birth->isEnabled())
        birth->setFocus(Qt::OtherFocusReason);
}

struct OptionRule
{
    const char* option;
    Rule rule;
};

const std::vector<OptionRule>& OptionRules()
{
    static const std::vector<OptionRule> rules{
        {"optAccountType_0", Company},
        {"optAccountType_1", Personal},
        {"optBrought_1", Relatives},
        {"optCareOff_0",
         [](const RegisterHooks& h) {
             w::SetText(*h.form, QStringLiteral("txtCareOffPHIC"), w::Text(*h.form, QStringLiteral("txtPHIC")));
         }},
        {"optCase_0", YesEnables("txtLvlUrgency", true, false)},
        {"optCase_1", YesEnables("txtLvlUrgency", false, false)},
        {"optEmployed_0", [](const RegisterHooks& h) { Employed(h, true); }},
        {"optEmployed_1", [](const RegisterHooks& h) { Employed(h, false); }},
        {"optHMO_0", YesEnables("txtHMOInsurance", true, true)},
        {"optHMO_1", YesEnables("txtHMOInsurance", false, true)},
        {"optPhilhealth_0", [](const RegisterHooks& h) { PhilHealth(h, true); }},
        {"optPhilhealth_1", [](const RegisterHooks& h) { PhilHealth(h, false); }},
        {"optPWD_0", YesEnables("fraPWDCard", true, false)},
        {"optPWD_1",
         [](const RegisterHooks& h) {
             // Written out because YesEnables empties one text box, while a No here must also
             // reset the two card options.
             w::SetEnabled(*h.form, QStringLiteral("fraPWDCard"), false);
             DeselectAll(*h.form, {"optPWDCard_0", "optPWDCard_1"});
             w::SetText(*h.form, QStringLiteral("txtPWDCard"), QString());
         }},
        {"optPWDCard_0", YesEnables("txtPWDCard", true, true)},
        {"optPWDCard_1", YesEnables("txtPWDCard", false, true)},
        {"optSenior_0", YesEnables("fraSCcard", true, false)},
        {"optSenior_1", YesEnables("fraSCcard", false, false)},
        {"optSCcard_0", YesEnables("txtSCcard", true, true)},
        {"optSCcard_1", YesEnables("txtSCcard", false, true)},
        {"optSex_0", Sex},
        {"optSex_1", Sex},
    };
    return rules;
}

} // namespace

void ConnectOptionRules(const RegisterHooks& hooks)
{
    QWidget& form = *hooks.form;
    for (const OptionRule& entry : OptionRules()) {
        // An option the form lacks is skipped, so one table can serve forms with fewer options.
        auto* option = w::Find<QAbstractButton>(form, QString::fromLatin1(entry.option));
        if (!option)
            continue;
        // The toggled signal also fires for the button that loses the choice, hence the test of
        // checked. The hooks and the rule are copied into the handler, and the form as context
        // ends the connection when it is destroyed. Calling ConnectOptionRules twice on a form
        // would run each rule twice.
        QObject::connect(option, &QAbstractButton::toggled, &form, [hooks, rule = entry.rule](bool checked) {
            if (checked)
                foundation::Handled([&] { rule(hooks); });
        });
    }
    if (auto* same = w::Find<QAbstractButton>(form, QStringLiteral("chkSamePatient"))) {
        QObject::connect(same, &QAbstractButton::toggled, &form, [hooks](bool ticked) {
            foundation::Handled([&] { SamePatient(hooks, ticked); });
        });
    }
}

} // namespace registration
