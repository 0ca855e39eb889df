#include "app/ProgramParts.h"
#include "db/Saves.h"
#include "shell/mdiERMenu.h"
#include "ui/DatabaseWait.h"
#include "ui/KeyFilter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Without TZ the C library looks at the zone file again for every local time it works out,
    // and the patient list works out thousands of them.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ER"));
    // A save or poll that waits for another workstation's save shows the wait.
    db::SetBusyWaitObserver(ui::ShowDatabaseWait);
    ui::InstallProgramKeys();

    // What the rest of the hospital system provides, and the windows of the later folders.
    app::RegisterProgramParts(QCoreApplication::applicationDirPath());

    shell::mdiERMenu window;
    switch (window.Load()) {
    case shell::mdiERMenu::LoadResult::Running:
        break;
    case shell::mdiERMenu::LoadResult::Unloaded:
        return 0;
    case shell::mdiERMenu::LoadResult::EndedAtOnce:
        return 1;
    }
    window.ShowOnScreen();
    return QApplication::exec();
}
