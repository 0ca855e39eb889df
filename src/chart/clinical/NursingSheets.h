#pragma once

#include <QPointer>
#include <QString>

class QLineEdit;
class QWidget;

// What the chart's nursing sheets share: the chart header boxes they work on, the transaction
// sign-in they ask for before writing. The chart's windows register them (ChartWindows.cpp).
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

// Shows the transaction sign-in for the command that asks for it (nobody is signed in for it
// before) and answers the signed-in user id; empty when it was cancelled or refused.
QString SignInForSheet(QWidget* parent);

} // namespace chart
