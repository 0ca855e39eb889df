#pragma once

#include <QString>

namespace foundation {

// Values loaded from the hospital-information and nursing-settings rows.
struct HospitalSettingsGlobals
{
    QString HospitalCompanyName;
    QString HospitalAddress;
    QString HospitalClientCode;
};

} // namespace foundation
