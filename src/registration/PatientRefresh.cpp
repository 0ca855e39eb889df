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
        // Unless told which visit to stand on, the list stands again on the patient she was on; when
        // that visit has left the list (a revoked registration), on the row she was on, nobody chosen.
        QString visit = keepVisit.trimmed();
        const int row = ListState().CurrentPatientListRow;
        if (visit.isEmpty()) {
            if (const std::optional<shell::PatientListEntry> chosen = list->Entry(shell::PatientListRow::Chosen))
                visit = chosen->idNum.trimmed();
        }
        list->cmdSearch_Click();
        if (visit.isEmpty() || !list->ChooseVisit(visit))
            list->StandOnRow(row);
    }
    // The toolbar's count of patients in the ER goes with the list, not a poll later.
    if (auto* main = shell::mdiERMenu::Instance())
        main->Polls().CensusChanged();
}

} // namespace registration
