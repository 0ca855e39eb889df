#include "chart/clinical/NursingSheets.h"

#include "chart/frmFinal.h"
#include "chart/clinical/frmFluid.h"
#include "chart/clinical/frmHtWt.h"
#include "chart/clinical/frmPostDiet.h"
#include "chart/clinical/frmPrecautions.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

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

ChartHeaderBoxes HeaderBoxesOf(QWidget* opener)
{
    auto* chart = qobject_cast<frmFinal*>(opener);
    if (!chart)
        return {};
    return {chart->txtID, chart->txtPno, chart->txtHt, chart->txtWt, chart->txtAdiet};
}

QString SignInForSheet(QWidget* parent)
{
    return foundation::SignInForCommand(parent);
}

void RegisterNursingSheets()
{
    ui::RegisterWindow(QStringLiteral("frmHtWt"),
                       [](QWidget* parent) -> QWidget* { return new frmHtWt(HeaderBoxesOf(parent), parent); });
    ui::RegisterWindow(QStringLiteral("frmPrecautions"),
                       [](QWidget* parent) -> QWidget* { return new frmPrecautions(HeaderBoxesOf(parent), parent); });
    ui::RegisterWindow(QStringLiteral("frmPostDiet"),
                       [](QWidget* parent) -> QWidget* { return new frmPostDiet(HeaderBoxesOf(parent), parent); });
    ui::RegisterWindow(QStringLiteral("frmFluid"), [](QWidget* parent) -> QWidget* { return new frmFluid(parent); });
}

} // namespace chart
