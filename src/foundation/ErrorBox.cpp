#include "foundation/ErrorBox.h"

#include "db/DbError.h"
#include "ui/MsgBox.h"

namespace foundation {

void ShowErrorBox(const QString& description)
{
    ui::MsgBox(description + QStringLiteral("\r\n\r\nPlease notify your IT department."),
               ui::vbOKOnly | ui::vbInformation,
               QStringLiteral("Notification"));
}

void ShowErrorBox(const std::exception& e)
{
    ShowErrorBox(db::DescriptionOf(e));
}

} // namespace foundation
