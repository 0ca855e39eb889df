#include "registration/PatientRefresh.h"

#include "foundation/PatientWindows.h"
#include "registration/PatientListState.h"
#include "registration/frmSearch.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"

namespace registration {

void RefreshPatientWindows(const QString& keepVisit)
{
    foundation::ClosePatientWindows();
    if (auto* list = qobject_cast<frmSearch*>(ListState().PatientListWindow.data())) {
        list->cmdSearch_Click();
        if (!keepVisit.trimmed().isEmpty())
            list->ChooseVisit(keepVisit);
    }
    // The toolbar's count of patients in the ER goes with the list, not a poll later.
    if (auto* main = shell::mdiERMenu::Instance())
        main->Polls().CensusChanged();
}

} // namespace registration
