#include "registration/PatientRefresh.h"

#include "foundation/PatientWindows.h"
#include "registration/PatientListState.h"
#include "registration/frmSearch.h"

namespace registration {

void RefreshPatientWindows(const QString& keepVisit)
{
    foundation::ClosePatientWindows();
    if (auto* list = qobject_cast<frmSearch*>(ListState().PatientListWindow.data())) {
        list->cmdSearch_Click();
        if (!keepVisit.trimmed().isEmpty())
            list->ChooseVisit(keepVisit);
    }
}

} // namespace registration
