#pragma once

// The program's globals set on the generated hospital, as start-up sets them on the real one.

#include "LargeHospital.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "suite/db/Procedures.h"

namespace bench {

// The program's folder, the shared connection, the hospital's settings and parameters, and the
// stored procedures of the embedded database.
inline void UseHospital(LargeHospital& hospital)
{
    foundation::SetProgramFolder(hospital.ProgramFolder());
    foundation::SetSharedConnection(&hospital.Conn());
    foundation::LoadHospitalSettings();
    foundation::Parameters().LoadParameters();
    suite::RegisterProcedures();
}

} // namespace bench
