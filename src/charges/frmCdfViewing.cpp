/*
 * Shows five CDF figures in a read-only form with a Close button. Nothing is calculated here:
 * balance and net bill appear as the caller supplied them, so they agree with the other figures
 * only if the caller made them agree.
 */
#include "charges/frmCdfViewing.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

frmCdfViewing::frmCdfViewing(const CdfFigures& figures, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    auto* layout = new QVBoxLayout(this);
    fraDetails = new QGroupBox(QStringLiteral("CDF Details"), this);
    auto* form = new QFormLayout(fraDetails);
    // Builds one captioned row and returns its edit for the matching member. The value becomes
    // text here, once, so later changes to the caller's figures don't reach an open dialog.
    auto box = [this, form](const QString& caption, const QString& name, double value) {
        auto* edit = new QLineEdit(CdfText(value), fraDetails);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        form->addRow(caption, edit);
        return edit;
    };
    txtHospBill = box(QStringLiteral("Hospital Bill :"), QStringLiteral("txtHospBill"), figures.HospBill);
    txtTotalCDF = box(QStringLiteral("Total CDF :"), QStringLiteral("txtTotalCDF"), figures.TotalCDF);
    // The caption says utilized, but the figure shown is PaidCDF.
    txtPaidCDF = box(QStringLiteral("Utilized CDF :"), QStringLiteral("txtPaidCDF"), figures.PaidCDF);
    txtCDFBalance = box(QStringLiteral("CDF Balance :"), QStringLiteral("txtCDFBalance"), figures.CDFBalance);
    txtNetHospBill =
        box(QStringLiteral("Net Hospital Bill After CDF :"), QStringLiteral("txtNetHospBill"), figures.NetHospBill);
    layout->addWidget(fraDetails);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace charges
