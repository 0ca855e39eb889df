#include "suite/db/procs/ProcAreas.h"

#include "db/ProcedureCatalogue.h"

namespace suite {

void RegisterLogsProcedures()
{
}

} // namespace suite
