/*
 * Shared pieces of the report dialogs: a grid layout that sends both buttons through one callback,
 * and the emptying of the period held in RG().
 */
#include "shell/reports/ReportDialogLayout.h"

#include "shell/reports/ReportGlobals.h"
#include "ui/Named.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace shell {

void LayOutPickerDialog(QDialog* dialog,
                        const QString& labelName,
                        const QString& caption,
                        QWidget* picker,
                        QPushButton* ok,
                        QPushButton* cancel,
                        const std::function<void(int)>& click)
{
    auto* grid = new QGridLayout(dialog);
    grid->addWidget(ui::named<QLabel>(dialog, labelName, caption), 0, 0);
    grid->addWidget(picker, 0, 1, 1, 2);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    // `click` is copied into both connections, so the caller's function object may go out of
    // scope; with the dialog as context, the connections end with it.
    QObject::connect(ok, &QPushButton::clicked, dialog, [click] { click(0); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [click] { click(1); });
}

void EmptyPeriod()
{
    RG().ClearPeriod();
}

} // namespace shell
