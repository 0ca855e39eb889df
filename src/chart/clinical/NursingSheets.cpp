/*
 * Reaches the chart header boxes through QPointer, which turns null when Qt destroys the widget,
 * so one null test covers a box never set and one already gone.
 */
#include "chart/clinical/NursingSheets.h"

#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "ui/MsgBox.h"

#include <QLineEdit>

namespace chart {

QString ChartHeaderBoxes::Text(const QPointer<QLineEdit>& box)
{
    return box ? box->text() : QString();
}

void ChartHeaderBoxes::SetText(const QPointer<QLineEdit>& box, const QString& text)
{
    if (box)
        box->setText(text);
}

QString SignInForSheet(QWidget* parent)
{
    return foundation::SignInForCommand(parent);
}

} // namespace chart
