/*
 * Keeps the pneumonia criteria check boxes in step with the vital signs typed in the window. A
 * table pairs each input box with its check box and its rule, and one text-change handler per box
 * found looks up the rule, applies it to the current text and sets the tick. The rules are plain
 * functions of the text, so they can be called without the window.
 */
#include "registration/VitalSigns.h"

#include "foundation/ErrorBox.h"
#include "foundation/clsParameters.h"
#include "registration/RegisterHooks.h"
#include "registration/RegistrationEntry.h"
#include "registration/RegistrationWidgets.h"

#include <QLineEdit>

namespace registration {

bool SystolicCriterion(const QString& systolic)
{
    return LeadingNumber(systolic) < 90.0;
}

bool DiastolicCriterion(const QString& diastolic)
{
    return LeadingNumber(diastolic) <= 60.0;
}

// Two-sided, with the ends treated differently: 36.0 ticks and 36.1 does not, while 40.0 does not
// tick and 40.1 does.
bool TemperatureCriterion(const QString& temperature)
{
    const double value = LeadingNumber(temperature);
    return value > 40.0 || value <= 36.0;
}

bool PulseCriterion(const QString& pulse)
{
    return LeadingNumber(pulse) > 125.0;
}

bool RespiratoryCriterion(const QString& respiratory)
{
    return LeadingNumber(respiratory) > 30.0;
}

namespace {

struct Criterion
{
    const char* box;
    const char* check;
    bool (*rule)(const QString&);
};

// The two pressure rows must stay first, since the change handler reaches them by index 0 and 1.
const Criterion kCriteria[] = {
    {"txtBP_0", "chkSBP", SystolicCriterion},
    {"txtBP_1", "chkDBP", DiastolicCriterion},
    {"txtTemperature", "chkTemp", TemperatureCriterion},
    {"txtPulse", "chkPR", PulseCriterion},
    {"txtRespiratory", "chkRR", RespiratoryCriterion},
};

void Recompute(const QWidget& form, const Criterion& criterion)
{
    const bool ticked = criterion.rule(widgets::Text(form, QString::fromLatin1(criterion.box)));
    widgets::SetChecked(form, QString::fromLatin1(criterion.check), ticked);
}

} // namespace

void ConnectVitalSigns(const RegisterHooks& hooks)
{
    QWidget* form = hooks.form;
    for (const Criterion& criterion : kCriteria) {
        auto* box = widgets::Find<QLineEdit>(*form, QString::fromLatin1(criterion.box));
        if (!box)
            continue;
        // Worked out once at connection time and captured by value with the criterion, so the
        // handler holds no reference to the loop's variables.
        const bool pressure = QString::fromLatin1(criterion.box).startsWith(u"txtBP_");
        QObject::connect(box, &QLineEdit::textChanged, form, [form, criterion, pressure] {
            if (!foundation::Parameters().EnableCAPMonitoring())
                return;
            // An exception must not leave a slot and pass through Qt's event handling, so it ends
            // here in the error box.
            try {
                // Either pressure box recomputes both pressure criteria.
                if (pressure) {
                    Recompute(*form, kCriteria[0]);
                    Recompute(*form, kCriteria[1]);
                } else {
                    Recompute(*form, criterion);
                }
            } catch (const std::exception& e) {
                foundation::ShowErrorBox(e);
            }
        });
    }
}

} // namespace registration
