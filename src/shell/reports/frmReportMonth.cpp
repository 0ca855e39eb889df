#include "shell/reports/frmReportMonth.h"

#include "foundation/ErrorBox.h"
#include "shell/reports/ReportGlobals.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace shell {

frmReportMonth::frmReportMonth(QWidget* parent)
    : QDialog(parent)
    , dtpMonth(ui::NewDatePicker(this, QStringLiteral("dtpMonth")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("OK")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmReportMonth"));
    setWindowTitle(QStringLiteral("Enter Report Month"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::named<QLabel>(this, QStringLiteral("lblMonth"), QStringLiteral("Report Month")), 0, 0);
    grid->addWidget(dtpMonth, 0, 1, 1, 2);
    grid->addWidget(cmdOption_0, 1, 1);
    grid->addWidget(cmdOption_1, 1, 2);
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });

    const QDate today = LastServerDate();
    dtpMonth->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dtpMonth->setMaximumDate(today);
    dtpMonth->setDate(QDate(today.year(), today.month(), 1));
}

void frmReportMonth::cmdOption_Click(int index)
{
    try {
        if (index == 0) {
            const QString s = text::FormatDate(dtpMonth->date());
            RG().ReportDateFrom = s.left(3) + QStringLiteral("01/") + s.mid(6, 4);
            const QDate first = text::ParseDate(RG().ReportDateFrom);
            RG().ReportDateTo = text::FormatDate(first.addMonths(1).addDays(-first.day()));
            accept();
        } else {
            reject();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
