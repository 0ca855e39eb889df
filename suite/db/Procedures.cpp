#include "suite/db/Procedures.h"

#include "db/ProcedureCatalogue.h"

namespace suite {

void RegisterProcedures()
{
}

} // namespace suite
