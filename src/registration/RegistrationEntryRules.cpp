/*
 * Applies the entry rules to the registration window's boxes and handles their keys. EntryBoxes is
 * the table that gives each box a family, which decides what Enter and other keys do, and a
 * character rule. ConnectEntryRules creates one EntryRules object on the form; its Attach step
 * records the boxes it finds and installs the object as their event filter. From then on key
 * presses go to Enter or OtherKey, and focus loss goes to FocusOut. Command flags such as
 * SearchOnEnter are reached through pointers in the hooks, so changes made elsewhere in the window
 * are seen here.
 */
#include "registration/RegistrationEntry.h"

#include "foundation/ErrorBox.h"
#include "foundation/clsParameters.h"
#include "registration/RegisterHooks.h"
#include "registration/RegistrationCodes.h"
#include "registration/RegistrationWidgets.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>

#include <unordered_map>

namespace registration {

namespace w = widgets;

// Family and rule are set separately: txtMembership is a look-up box yet upper-cased, unlike most
// look-up boxes. A name with no widget on the form is skipped by Attach, and the maximum length
// takes effect on line edits only. The table is built on first use and stays for the life of the
// program, so the returned reference remains valid.
const std::vector<EntryBox>& EntryBoxes()
{
    static const std::vector<EntryBox> boxes{
    {u"txtTitle", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtBirthPlace", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtStreet", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtBarangay", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtOccupation", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtEducAttainment", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtBedNumber", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtEmergencyName", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtEmergencyAddress", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtEmergencyReltoPx", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtSpousename", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtSpouseAddress", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtSpouseEmployer", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtSpouseEmployerAddress", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtFather", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtFatherAddress", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtMother", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtMotherAddress", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtInformantName", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtInformantAddress", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtInformantRelation", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtBroughtByName", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtBroughtByRelation", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtBroughtByTel", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtEmployer", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtEmployerAddress", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtDependent", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtChief", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtTrauma_0", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtTrauma_1", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtTrauma_2", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtTrauma_3", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtSeafarer", EntryFamily::UpperCase, TextRule::Upper, 0},
    {u"txtWeight", EntryFamily::UpperCase, TextRule::Upper, 5},
    {u"txtTelNo", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtMobile", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtEmail", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtEmergencyTelNo", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtSpouseTelNo", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtSpouseEmail", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtSpouseEmployerTelNo", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtSpouseEmployerFax", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtFatherTelNo", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtMotherTelNo", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtEmployerTelNo", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtEmployerFax", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtEmployerEmail", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtLOANum", EntryFamily::Plain, TextRule::AsTyped, 0},
    {u"txtHeight", EntryFamily::Plain, TextRule::AsTyped, 5},
    {u"txtWaist", EntryFamily::Plain, TextRule::AsTyped, 5},
    {u"txtOxygenSat", EntryFamily::Plain, TextRule::AsTyped, 7},
    {u"txtHousehold", EntryFamily::Numeric, TextRule::Numeric, 0},
    {u"txtPulse", EntryFamily::Numeric, TextRule::Numeric, 7},
    {u"txtRespiratory", EntryFamily::Numeric, TextRule::Numeric, 7},
    {u"txtBP_0", EntryFamily::Numeric, TextRule::Numeric, 3},
    {u"txtBP_1", EntryFamily::Numeric, TextRule::Numeric, 3},
    {u"txtTemperature", EntryFamily::Numeric, TextRule::Numeric, 5},
    {u"txtActionSlipNo", EntryFamily::NumericNoEnter, TextRule::Numeric, 0},
    {u"txtName_0", EntryFamily::Name, TextRule::Upper, 0},
    {u"txtName_1", EntryFamily::Name, TextRule::Upper, 0},
    {u"txtName_2", EntryFamily::Name, TextRule::Upper, 0},
    {u"txtReferred", EntryFamily::Referral, TextRule::Upper, 0},
    {u"txtAccount", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtAdmissionType_0", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtAdmissionType_1", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtChiefID_0", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtChiefID_1", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtChiefID_2", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtCivil", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtDoctor_0", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtDoctor_1", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtDoctor_2", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtDoctor_3", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtDoctor_4", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtMembership", EntryFamily::LookUp, TextRule::Upper, 0},
    {u"txtNationality", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtReligion", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtService_0", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtService_1", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtService_2", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtService_3", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtService_4", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtTown", EntryFamily::LookUp, TextRule::AsTyped, 0},
    {u"txtVesselName", EntryFamily::LookUp, TextRule::Upper, 0},
    {u"cboClass", EntryFamily::SelectionOnly, TextRule::AsTyped, 0},
    {u"cboType", EntryFamily::SelectionOnly, TextRule::AsTyped, 0},
    {u"txtHospital_0", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtHospital_2", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtHospital_3", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtBirth", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtDoctor_5", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtDoctor_6", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtDoctor_7", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtDoctor_8", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtDoctor_9", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtPHIC", EntryFamily::NoRule, TextRule::AsTyped, 50},
    {u"txtCareOffPHIC", EntryFamily::NoRule, TextRule::AsTyped, 50},
    {u"txtApprovalNo", EntryFamily::NoRule, TextRule::AsTyped, 100},
    {u"txtHMOInsurance", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtPWDCard", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtSCcard", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtLvlUrgency", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtInformantContact", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtPosition", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtVesselCode", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtManningAgency", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtAdmDiagnosis", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtWorkingDiagnosis", EntryFamily::NoRule, TextRule::AsTyped, 0},
    {u"txtERRegMeds", EntryFamily::NoRule, TextRule::AsTyped, 0},
    };
    return boxes;
}

namespace {

bool IsEnter(const QKeyEvent& key)
{
    // The keypad's Enter arrives with the keypad modifier set, so that one is ignored. Enter with
    // Shift, Ctrl or Alt does not count and is handled as any other key.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A multi-line box keeps its text under the rule after every change (typing or paste).
template <typename Edit>
void KeepTextUnderRule(Edit* edit, TextRule rule)
{
    // textChanged also fires for text set by code, so a multi-line box has its whole content
    // ruled, whereas KeepEditsUnderRule touches only what the user inserts.
    QObject::connect(edit, &Edit::textChanged, edit, [edit, rule] {
        const QString text = edit->toPlainText();
        const QString ruled = ApplyTextRule(rule, text, true);
        // Leaving early when nothing differs keeps the cursor and undo history intact during
        // ordinary typing, as setPlainText resets both.
        if (ruled == text)
            return;
        QTextCursor cursor = edit->textCursor();
        // The new cursor position is the ruled length of the text before the old one. With the
        // cursor at 3 in "a", tab, "b", the tab is dropped and the position becomes 2.
        const int pos = static_cast<int>(ApplyTextRule(rule, text.left(cursor.position()), true).size());
        // Without the blocker, setPlainText would emit textChanged and run this handler again from
        // inside itself.
        const QSignalBlocker quiet(edit);
        edit->setPlainText(ruled);
        cursor = edit->textCursor();
        cursor.setPosition(pos);
        edit->setTextCursor(cursor);
    });
}

// Event filter for the window's boxes, owned by the form as its child. It keeps its own copy of
// the hooks, since the caller's may be gone when events arrive.
class EntryRules : public QObject
{
public:
    explicit EntryRules(const RegisterHooks& hooks)
        : QObject(hooks.form)
        , m_hooks(hooks)
    {
    }

    // Works in two passes, and the order matters: the table's boxes are recorded first, so the
    // second pass can tell which line edits already have a rule and not give them another keeper.
    void Attach()
    {
        QWidget& form = *m_hooks.form;
        for (const EntryBox& entry : EntryBoxes()) {
            const QString name = QString::fromUtf16(entry.name);
            QWidget* box = w::Find<QWidget>(form, name);
            if (!box)
                continue;
            m_family.emplace(box, entry.family);
            box->installEventFilter(this);
            // The window's shared key handling leaves these boxes to the rules here.
            box->setProperty("noUpperCase", true);
            box->setProperty("enterHandled", true);
            if (auto* edit = qobject_cast<QLineEdit*>(box)) {
                KeepEditsUnderRule(edit, entry.rule);
                // Filled for line edits alone. OtherKey reads it with at(), which throws on an
                // absent key, and does so only after checking that the box is a line edit.
                m_rule.emplace(box, entry.rule);
                if (entry.maxLength > 0)
                    edit->setMaxLength(entry.maxLength);
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
                KeepTextUnderRule(plain, entry.rule);
            } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
                KeepTextUnderRule(rich, entry.rule);
            }
        }
        // Every other text box of the window still takes no apostrophe.
        for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
            // A validator or input mask already governs what such a box takes, so it is left out.
            if (m_family.count(edit) || edit->validator() || !edit->inputMask().isEmpty())
                continue;
            // The text field inside a combo box or spin box is itself a QLineEdit child and would
            // be found here, but it belongs to that control.
            QWidget* parent = edit->parentWidget();
            if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
                continue;
            KeepEditsUnderRule(edit, TextRule::AsTyped);
        }
        if (auto* pin = w::Find<QLineEdit>(form, QStringLiteral("txtPHIC"))) {
            // Copies on each change of the number while the first care-of option is checked.
            // Checking the option does not by itself trigger this handler.
            connect(pin, &QLineEdit::textChanged, this, [this](const QString& text) {
                if (w::IsChecked(*m_hooks.form, QStringLiteral("optCareOff_0")))
                    w::SetText(*m_hooks.form, QStringLiteral("txtCareOffPHIC"), text);
            });
        }
    }

protected:
    // Returning true consumes the event, so the box does not see it; false lets the box handle it
    // as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto found = m_family.find(watched);
        if (found == m_family.end())
            return false;
        auto* box = static_cast<QWidget*>(watched);
        // The check on leaving runs beside the box's own handling, so false is returned and the
        // box still processes its loss of focus.
        if (event->type() == QEvent::FocusOut) {
            FocusOut(box, static_cast<QFocusEvent*>(event)->reason());
            return false;
        }
        // The context menu and drag and drop can change text without a key press, so they are
        // stopped here. Keys for a locked referral box are sorted out in OtherKey.
        if (ReferralLocked(found->second) &&
            (event->type() == QEvent::ContextMenu || event->type() == QEvent::Drop || event->type() == QEvent::DragEnter))
            return true; // nothing reaches the box but what the list puts there
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // An exception must not escape into Qt's event dispatch. After the error box the key
        // counts as handled, so the box does not act on it as well.
        try {
            if (IsEnter(*key))
                return Enter(box, found->second);
            return OtherKey(box, found->second, *key);
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
            return true;
        }
    }

private:
    // Returns true when the key is used up. A refused entry returns true without moving on, which
    // is what keeps the focus in the box.
    bool Enter(QWidget* box, EntryFamily family)
    {
        const QString name = box->objectName();
        const QWidget& form = *m_hooks.form;
        switch (family) {
        case EntryFamily::UpperCase:
        case EntryFamily::Plain:
        case EntryFamily::Referral:
            w::MoveOn(form, name);
            return true;
        case EntryFamily::Numeric:
            // Enter in either pressure box checks the pair. Typing 120 first, with the second box
            // blank, passes because the blank reads as 0.
            if ((name == u"txtBP_0" || name == u"txtBP_1") && !BloodPressureAccepted())
                return true;
            if (name == u"txtTemperature" && !TemperatureAccepted())
                return true;
            w::MoveOn(form, name);
            return true;
        case EntryFamily::NumericNoEnter:
        case EntryFamily::SelectionOnly:
            return true;
        case EntryFamily::Name:
            // Of the three name boxes, the first alone can start a search; the other two go
            // straight to moving on.
            if (name == u"txtName_0" &&
                NameEnterStartsSearch(w::Text(form, QStringLiteral("txtHospital_0")),
                                      m_hooks.SearchOnEnter && *m_hooks.SearchOnEnter,
                                      m_hooks.CardDataLoaded && *m_hooks.CardDataLoaded)) {
                if (m_hooks.Search)
                    m_hooks.Search();
                // Cleared once the search returns, so loaded card data forces one search and not
                // every later Enter. If the search throws, this line is skipped and the flag stays
                // set.
                if (m_hooks.CardDataLoaded)
                    *m_hooks.CardDataLoaded = false;
                return true;
            }
            w::MoveOn(form, name);
            return true;
        case EntryFamily::LookUp: {
            // The second to fifth doctors and services and the second and third chief complaints
            // are optional: Enter in an empty box moves on; their buttons still open the list. So
            // is the first complaint code once the complaint is written out, which the save takes
            // in its place: Enter goes on to the brought-by and how-admitted choices below.
            const bool complaintWritten =
                name == u"txtChiefID_0" && !w::Trimmed(form, QStringLiteral("txtChief")).isEmpty();
            // With txtChief filled in and txtChiefID_0 blank, Enter moves on; once a code is typed
            // in txtChiefID_0, it is looked up instead.
            if ((IsOptionalCodeBox(name) || complaintWritten) && w::Trimmed(form, name).isEmpty()) {
                w::MoveOn(form, name);
                return true;
            }
            // Enter is used up even when the name is not a known look-up box, so nothing happens
            // in that case.
            if (IsLookUpBox(name))
                LookUpCode(m_hooks, name);
            return true;
        }
        case EntryFamily::NoRule:
            // A multi-line box takes its line break; a single-line box does nothing.
            return qobject_cast<QLineEdit*>(box) != nullptr;
        }
        return false;
    }

    static bool ReferralLocked(EntryFamily family)
    {
        // The parameter is asked for on every call, not stored at attach time, so the lock follows
        // its present value.
        return family == EntryFamily::Referral && foundation::Parameters().SearchReferred();
    }

    bool OtherKey(QWidget* box, EntryFamily family, const QKeyEvent& key)
    {
        const QString name = box->objectName();
        // Keys that produce text are swallowed, while arrows and function keys carry none and
        // pass, so the selection can still be moved. Tab does carry text and is let through by
        // name so the user can leave the box.
        if (family == EntryFamily::SelectionOnly)
            return !key.text().isEmpty() && key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab;
        if (ReferralLocked(family)) {
            // Only Backspace, which shortens what the hospital list put there.
            if (key.key() == Qt::Key_Backspace)
                return false;
            // Paste is tested separately because a shortcut such as Shift+Insert carries no text
            // and would otherwise pass.
            return !key.text().isEmpty() || key.matches(QKeySequence::Paste);
        }
        // The order shows in txtBP_0, which holds 3 characters: pasting "a120" raw would be cut to
        // "a12" and then ruled to "12", while ruling first gives "120". Paste into a read-only box
        // is used up without effect.
        if (auto* edit = qobject_cast<QLineEdit*>(box); edit && key.matches(QKeySequence::Paste)) {
            // Pasted text is taken under the rule before the box's length limit, as typing is.
            if (!edit->isReadOnly())
                edit->insert(ApplyTextRule(m_rule.at(box), QGuiApplication::clipboard()->text()));
            return true;
        }
        if (key.key() == Qt::Key_Backspace && name.startsWith(u"txtChiefID_")) {
            // Backspace takes the whole complaint code and its description at once.
            w::SetText(*m_hooks.form, name, QString());
            // The prefix "txtChiefID_" is 11 characters long, so mid(11) is the index:
            // txtChiefID_2 clears lblChiefID_2. The key then goes on to the box, which is already
            // empty.
            w::SetText(*m_hooks.form, QStringLiteral("lblChiefID_") + name.mid(11), QString());
        }
        return false;
    }

    void FocusOut(QWidget* box, Qt::FocusReason reason)
    {
        const QString name = box->objectName();
        if (name == u"txtBroughtByName") {
            // Leaving the box puts its background back to the application's own colour, so a
            // colour given to it earlier does not outlast the visit.
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
            box->setPalette(palette);
            return;
        }
        // Only what the user typed is checked: a box the program filled (a loaded visit) and
        // left as the focus moves on as controls are switched off is not.
        auto* typed = qobject_cast<QLineEdit*>(box);
        // m_validating keeps a focus change during the check, for instance through a message box,
        // from starting a second check inside the first.
        if (!name.startsWith(u"txtAdmissionType_") || m_validating || !box->isVisible() || !typed ||
            !typed->isModified())
            return;
        // Only a move made by the user is checked (not a dialog taking the focus).
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason)
            return;
        m_validating = true;
        // Starts as true so that a check that throws shows its error without also holding the user
        // in the box.
        bool accepted = true;
        try {
            accepted = ValidateAdmissionType(m_hooks);
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        m_validating = false;
        if (!accepted) {
            // The focus is still on its way to another widget when this event arrives, so taking
            // it back has to wait for the next turn of the event loop. The guarded pointer covers
            // a box deleted in the meantime.
            QPointer<QWidget> stay(box);
            QTimer::singleShot(0, box, [stay] {
                if (stay)
                    ui::FocusRefusedField(stay);
            });
        }
    }

    bool BloodPressureAccepted()
    {
        const QWidget& form = *m_hooks.form;
        if (!DiastolicAboveSystolic(w::Text(form, QStringLiteral("txtBP_0")), w::Text(form, QStringLiteral("txtBP_1"))))
            return true;
        ui::MsgBox(QStringLiteral("Please verify blood pressure. Systolic must always be higher than diastolic."),
                   ui::vbCritical,
                   QStringLiteral("Notification"));
        // A refusal clears both values, whichever box Enter was pressed in, and starts again at
        // the first. With 80 and 120 entered, both boxes end up blank.
        w::SetText(form, QStringLiteral("txtBP_0"), QString());
        w::SetText(form, QStringLiteral("txtBP_1"), QString());
        ui::FocusRefusedField(&w::Need(form, QStringLiteral("txtBP_0")));
        return false;
    }

    bool TemperatureAccepted()
    {
        const QWidget& form = *m_hooks.form;
        if (!TemperatureNeedsConfirmation(w::Text(form, QStringLiteral("txtTemperature"))))
            return true;
        // Unlike the pressure check, No keeps the text and just returns to the box. Yes is not
        // remembered, so a later Enter on the same value asks again.
        if (ui::Ask(ui::YesDoes::GoesOn,
                    QStringLiteral("Is this entry correct?"),
                    ui::vbYesNo | ui::vbQuestion,
                    QStringLiteral("Confirmation")) == ui::vbYes)
            return true;
        ui::FocusRefusedField(&w::Need(form, QStringLiteral("txtTemperature")));
        return false;
    }

    // A copy, but the flag pointers in it still lead to the window's own flags, which the command
    // buttons change too.
    RegisterHooks m_hooks;
    // Keyed by address and not updated when a widget is destroyed, so the boxes are expected to
    // live as long as the form.
    std::unordered_map<QObject*, EntryFamily> m_family;
    std::unordered_map<QObject*, TextRule> m_rule;
    bool m_validating = false;
};

} // namespace

void ConnectEntryRules(const RegisterHooks& hooks)
{
    // The form owns the object, so nothing is deleted here. Call this once per form and after its
    // boxes exist: widgets added later are not picked up, and a second call would attach a second
    // filter and second keepers.
    auto* rules = new EntryRules(hooks);
    rules->Attach();
}

} // namespace registration
