/*
 * Runs the commands behind the registration window's buttons. ConnectCommandButtons finds each
 * button by object name and ties its click to a function taking the hooks, through which that
 * function reaches the form, optional callbacks and flags shared with the rest of the window.
 * Callbacks and flag pointers are tested before use, while the form pointer is dereferenced
 * without a test and must be set. Commands that find nothing or are declined return early, and an
 * exception from a command surfaces as an error box in the click handler.
 */
#include "registration/RegistrationCommands.h"

#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "registration/PhicCandidates.h"
#include "registration/RegistrationCodes.h"
#include "registration/RegistrationWidgets.h"
#include "registration/clsSearcher.h"
#include "registration/frmRegisteredERPatient.h"
#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTreeWidget>

namespace registration {

namespace w = widgets;

namespace {

const QString kNotification = QStringLiteral("Notification");

void HideAccredited(const QWidget& f)
{
    w::SetVisible(f, QStringLiteral("frAccredited"), false);
}

// The panel's list may be a list widget or a tree, so both are handled. Either is emptied first,
// since the panel is reused and names from an earlier account would otherwise stay above the new
// ones.
void FillAccredited(const QWidget& f, const QStringList& doctors)
{
    QWidget& list = w::Need(f, QStringLiteral("lstAccredited"));
    if (auto* plain = qobject_cast<QListWidget*>(&list)) {
        plain->clear();
        plain->addItems(doctors);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&list)) {
        tree->clear();
        for (const QString& doctor : doctors)
            tree->addTopLevelItem(new QTreeWidgetItem(tree, QStringList{doctor}));
    }
}

} // namespace

// Answering No returns false before anything is touched, which RegisteredPatient relies on to stop
// before it opens its picker.
bool IgnoreEntries(const RegisterHooks& hooks)
{
    if (!ui::AskDropEntries(QStringLiteral("Unsaved data will be lost. Are you sure to ignore changes?"),
                            ui::vbQuestion,
                            QStringLiteral("Confirmation")))
        return false;
    if (hooks.ResetAndLayout)
        hooks.ResetAndLayout();
    // Set after the reset, so it ends true whatever the callback does with it.
    if (hooks.SearchOnEnter)
        *hooks.SearchOnEnter = true;
    return true;
}

void RegisteredPatient(const RegisterHooks& hooks)
{
    const QWidget& f = *hooks.form;
    // A visit picked below loads over what the window holds: a patient, or entries typed for one.
    if (!w::Trimmed(f, QStringLiteral("txtHospital_0")).isEmpty() || (hooks.EntriesTyped && *hooks.EntriesTyped)) {
        if (!ui::AskDropEntries(QStringLiteral("Searching new patient will clear the information of the current "
                                               "patient.\r\n\r\nDo you want to proceed?"),
                                ui::vbQuestion,
                                QStringLiteral("Confirmation")))
            return;
        // No to the second question keeps the entries, and so picks no visit to load over them.
        if (!IgnoreEntries(hooks))
            return;
        w::Focus(f, QStringLiteral("txtName_0"));
        if (hooks.SearchOnEnter)
            *hooks.SearchOnEnter = true;
    }
    // The shared patient is cleared before the picker opens. Otherwise closing the picker without
    // a choice would leave the earlier patient's numbers in place, and the test below would take
    // them for a new pick.
    foundation::Patient().Clear();
    {
        frmRegisteredERPatient picker(hooks.form);
        ui::ShowModal(&picker);
    }
    // Left with nobody chosen, the picker hands the keys back where they were (its button): the
    // check of the visit would only move them on to the birthplace.
    if (foundation::Patient().HospNum().isEmpty() || foundation::Patient().IdNum().isEmpty())
        return;
    if (hooks.CheckOPDExist)
        hooks.CheckOPDExist();
}

// Both early exits hide the panel as well as giving the message, so a list shown for an earlier
// account does not stay up beside a blank or different one.
void ShowAccreditedDoctors(const RegisterHooks& hooks)
{
    const QWidget& f = *hooks.form;
    const QString account = w::Trimmed(f, QStringLiteral("txtAccount"));
    if (account.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide HMO company of patient."), ui::vbInformation, kNotification);
        HideAccredited(f);
        return;
    }
    db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("BUILD_FILE..Bui_GetDoctors_UnderInsurance"), {account});
    if (rs.IsEmpty()) {
        ui::MsgBox(QStringLiteral("No accredited doctors."), ui::vbInformation, kNotification);
        HideAccredited(f);
        return;
    }
    QStringList doctors;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        doctors << rs.Text(QStringLiteral("Doctor Name"));
    FillAccredited(f, doctors);
    w::SetVisible(f, QStringLiteral("frAccredited"), true);
    // Showing the panel does not change its place in the stacking order, so it is raised above
    // sibling widgets that may overlap it.
    w::Need(f, QStringLiteral("frAccredited")).raise();
}

void GetPHICNumber(const RegisterHooks& hooks)
{
    const QWidget& f = *hooks.form;
    const std::optional<QString> number = PickPhicMemberNumber(w::Text(f, QStringLiteral("txtName_0")),
                                                               w::Text(f, QStringLiteral("txtName_1")),
                                                               w::Text(f, QStringLiteral("txtName_2")),
                                                               hooks.form);
    // An empty optional means no number was picked, and the box then keeps what it had.
    if (number)
        w::SetText(f, QStringLiteral("txtPHIC"), *number);
}

// The box's present text is the search term. Name and code are both read from the same searcher
// after a successful search, so they belong to one hospital; an unsuccessful one changes neither.
void SearchReferral(const RegisterHooks& hooks)
{
    const QWidget& f = *hooks.form;
    if (!Searcher().SearchHospital(w::Text(f, QStringLiteral("txtReferred"))))
        return;
    w::SetText(f, QStringLiteral("txtReferred"), Searcher().Description());
    if (hooks.ReferralHospitalCode)
        *hooks.ReferralHospitalCode = Searcher().Code();
}

void ConnectCommandButtons(const RegisterHooks& hooks)
{
    QWidget& form = *hooks.form;
    // The hooks are captured by value because the clicks come long after this function has
    // returned. The form is the connection's context object, so the handlers are dropped when it
    // is destroyed. A name with no matching button is skipped.
    auto on = [&form, hooks](const QString& name, std::function<void()> action) {
        auto* button = w::Find<QAbstractButton>(form, name);
        if (!button)
            return;
        QObject::connect(button, &QAbstractButton::clicked, &form, [action = std::move(action)] {
            // Qt does not support exceptions leaving a slot, so each command's failure has to be
            // caught here.
            try {
                action();
            } catch (const std::exception& e) {
                foundation::ShowErrorBox(e);
            }
        });
    };
    on(QStringLiteral("cmdIgnore"), [hooks] { IgnoreEntries(hooks); });
    on(QStringLiteral("cmdRegistered"), [hooks] { RegisteredPatient(hooks); });
    on(QStringLiteral("cmdOptions"), [hooks] { hooks.form->close(); });
    on(QStringLiteral("cmdSearchReferral"), [hooks] { SearchReferral(hooks); });
    on(QStringLiteral("cmdMembership"), [hooks] { SearchMembershipCode(hooks); });
    on(QStringLiteral("cmdSearchAdmissionType"), [hooks] { SearchAdmissionTypeCode(hooks); });
    on(QStringLiteral("cmdVessel"), [hooks] {
        // The flag must be set before the call, as the look-up runs at once. The doctor, service
        // and complaint buttons below leave it alone.
        ForceCodeSearch() = true;
        LookUpCode(hooks, QStringLiteral("txtVesselName"));
    });
    // The index pairs a button with its box: cmdSearchDoctor_3 looks up txtDoctor_3. It is
    // captured by value since the loop variable is gone by the time of a click.
    for (int i = 0; i < 5; ++i) {
        on(QStringLiteral("cmdSearchDoctor_%1").arg(i), [hooks, i] { LookUpCode(hooks, QStringLiteral("txtDoctor_%1").arg(i)); });
        on(QStringLiteral("cmdSearchService_%1").arg(i),
           [hooks, i] { LookUpCode(hooks, QStringLiteral("txtService_%1").arg(i)); });
    }
    for (int i = 0; i < 3; ++i) {
        on(QStringLiteral("cmdChiefIDSearch_%1").arg(i),
           [hooks, i] { LookUpCode(hooks, QStringLiteral("txtChiefID_%1").arg(i)); });
    }
    on(QStringLiteral("cmdAccredited"), [hooks] { ShowAccreditedDoctors(hooks); });
    // Hides the doctors panel, whereas cmdOptions above closes the whole window.
    on(QStringLiteral("cmdClose"), [hooks] { HideAccredited(*hooks.form); });
    on(QStringLiteral("cmdGetPHIC"), [hooks] { GetPHICNumber(hooks); });
}

} // namespace registration
