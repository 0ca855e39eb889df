#include "ui/DatePicker.h"

#include "ui/Named.h"

#include <QDateEdit>

namespace ui {

QDateEdit* NewDatePicker(QWidget* parent, const QString& objectName)
{
    auto* edit = named<QDateEdit>(parent, objectName);
    SetUpDatePicker(edit);
    return edit;
}

void SetUpDatePicker(QDateEdit* edit)
{
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->setCalendarPopup(true);
}

} // namespace ui
