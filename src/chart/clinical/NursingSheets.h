#pragma once

#include <QPointer>
#include <QString>

class QLineEdit;
class QWidget;

// What the chart's nursing sheets share: the chart header boxes they work on, the transaction
// sign-in they ask for before writing, and their registration with the window registry.
namespace chart {

// The chart header boxes a sheet reads its patient from when it opens and writes its changes
// back to after a save. A box that is missing (a sheet opened without a chart, or a chart that
// closed meanwhile) reads as empty and takes no writes.
struct ChartHeaderBoxes
{
    QPointer<QLineEdit> txtID;
    QPointer<QLineEdit> txtPno;
    QPointer<QLineEdit> txtHt;
    QPointer<QLineEdit> txtWt;
    QPointer<QLineEdit> txtAdiet;

    static QString Text(const QPointer<QLineEdit>& box);
    static void SetText(const QPointer<QLineEdit>& box, const QString& text);
};

// The header boxes of the chart that opens a sheet; all missing when the opener is not a chart.
ChartHeaderBoxes HeaderBoxesOf(QWidget* opener);

// Shows the transaction sign-in for the command that asks for it (nobody is signed in for it
// before) and answers the signed-in user id; empty when it was cancelled or refused.
QString SignInForSheet(QWidget* parent);

// Registers "frmHtWt", "frmPrecautions", "frmPostDiet" and "frmFluid".
void RegisterNursingSheets();

} // namespace chart
