#include "registration/VisitLoad.h"

#include "registration/frmRegister.h"

namespace registration {

void LoadOpenVisit(frmRegister& form)
{
    (void)form;
}

} // namespace registration
