#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingRegistry.h"
#include "registration/CurrentPatient.h"
#include "registration/RegisterWindows.h"
#include "shell/ShellGlobals.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CodeSearchComponent.h"
#include "suite/components/CurrentUser.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/Procedures.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Without TZ the C library looks at the zone file again for every local time it works out,
    // and the patient list works out thousands of them.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ER"));

    // What the rest of the hospital system provides, and the windows of the later folders.
    suite::RegisterProcedures();
    suite::RegisterSuiteComponents();
    components::RegisterSibling(QString::fromLatin1(components::PatientSearchProgId),
                                suite::CreatePatientSearchComponent);
    components::RegisterSibling(QString::fromLatin1(components::CodeSearchProgId), suite::CreateCodeSearchComponent);
    suite::RegisterSiblingComponents();
    registration::RegisterWindows();
    shell::SetChosenPatientReader([] {
        const registration::CurrentPatientGlobals& chosen = registration::CurrentPatient();
        return shell::ChosenPatient{chosen.CurrentPatientName, chosen.CurrentPatientRow, chosen.CurrentPatientListRow};
    });

    shell::mdiERMenu window;
    switch (window.Load()) {
    case shell::mdiERMenu::LoadResult::Running:
        break;
    case shell::mdiERMenu::LoadResult::Unloaded:
        return 0;
    case shell::mdiERMenu::LoadResult::EndedAtOnce:
        return 1;
    }
    window.show();
    return QApplication::exec();
}
