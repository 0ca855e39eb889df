#pragma once

#include <QString>

#include <functional>

class QDialog;
class QPushButton;
class QWidget;

namespace shell {

// The one-value report dialogs (a date, a month, a year): the caption and its picker above OK
// and Cancel, whose clicks come to `click` with their index (0 OK, 1 Cancel).
void LayOutPickerDialog(QDialog* dialog,
                        const QString& labelName,
                        const QString& caption,
                        QWidget* picker,
                        QPushButton* ok,
                        QPushButton* cancel,
                        const std::function<void(int)>& click);

// No period chosen: the dates and times of the period dialogs empty.
void EmptyPeriod();

} // namespace shell
