#include "registration/VitalSigns.h"

#include "registration/RegistrationEntry.h"

namespace registration {

bool SystolicCriterion(const QString& systolic)
{
    return LeadingNumber(systolic) < 90.0;
}

bool DiastolicCriterion(const QString& diastolic)
{
    return LeadingNumber(diastolic) <= 60.0;
}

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

} // namespace registration
