#include "suite/db/procs/ProcAreas.h"

#include "db/ProcedureCatalogue.h"

namespace suite {

void RegisterAccessProcedures()
{
}

} // namespace suite
