#include "ui/ErrorBox.h"

#include "ui/MsgBox.h"

namespace ui {

void ShowErrorBox(const QString& description)
{
    MsgBox(description + QStringLiteral("\r\n\r\nPlease notify your IT department."),
           vbOKOnly | vbInformation,
           QStringLiteral("Notification"));
}

} // namespace ui
