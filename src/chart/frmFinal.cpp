#include "chart/frmFinal.h"

#include <QLineEdit>
#include <QTabWidget>

namespace chart {

frmFinal::frmFinal(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    BuildLayout();
}

frmFinal::~frmFinal() = default;

QString frmFinal::HospNum() const
{
    return txtPno->text();
}

QString frmFinal::IdNum() const
{
    return txtID->text();
}

void frmFinal::ShowPatient(const QString& hospNum, const QString& idNum)
{
    txtPno->setText(hospNum);
    txtID->setText(idNum);
}

void frmFinal::ShowTab(int tab)
{
    if (tab >= 0 && tab < TabCount)
        tabSSTab1->setCurrentIndex(tab);
}

void frmFinal::SetProblem(const QString& problem)
{
    txtProblem->setText(problem);
}

QString frmFinal::PatientIdNum() const
{
    return txtID->text();
}

} // namespace chart
