#pragma once

#include <QString>

class QDateEdit;
class QWidget;

namespace ui {

// A date picker as the windows show dates: "mm/dd/yyyy", with a calendar drop-down.
QDateEdit* NewDatePicker(QWidget* parent, const QString& objectName);
// The same look for a date edit made elsewhere.
void SetUpDatePicker(QDateEdit* edit);

} // namespace ui
