#include "ui/ErrorBox.h"

#include "db/Saves.h"
#include "ui/MsgBox.h"

namespace ui {

namespace {

int g_quiet = 0;

} // namespace

void QuietErrorBoxes(int change)
{
    g_quiet += change;
}

void ShowErrorBox(const QString& description)
{
    if (g_quiet > 0)
        return;
    // One instruction per message: one that already tells the user what to do gets no second.
    MsgBox(db::TellsWhatToDo(description) ? description
                                          : description + QStringLiteral("\r\n\r\nPlease notify your IT department."),
           vbOKOnly | vbInformation,
           QStringLiteral("Notification"));
}

} // namespace ui
