#include "shell/reports/frmReportDate.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/reports/ReportGlobals.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace shell {

void frmReportDate::SetMode(int mode)
{
    RG().ReportDateMode = mode;
}

frmReportDate::frmReportDate(QWidget* parent)
    : QDialog(parent)
    , dtpDate(ui::NewDatePicker(this, QStringLiteral("dtpDate")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("OK")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmReportDate"));
    setWindowTitle(QStringLiteral("Report Date"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::named<QLabel>(this, QStringLiteral("lblDate"), QStringLiteral("Report Date")), 0, 0);
    grid->addWidget(dtpDate, 0, 1, 1, 2);
    grid->addWidget(cmdOption_0, 1, 1);
    grid->addWidget(cmdOption_1, 1, 2);
    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });

    RG().ReportDateFrom.clear();
    RG().ReportDateTo.clear();
    foundation::GetServerDate();
    switch (RG().ReportDateMode) {
    case 1:
        dtpDate->setDisplayFormat(QStringLiteral("MM/yyyy"));
        break;
    case 2:
        dtpDate->setDisplayFormat(QStringLiteral("yyyy"));
        break;
    default:
        dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        break;
    }
    dtpDate->setDate(foundation::G().ServerDateTime.date());
}

void frmReportDate::cmdOption_Click(int index)
{
    try {
        RG().ReportDateFrom.clear();
        RG().ReportDateTo.clear();
        if (index == 0) {
            // The whole picked date, whatever part of it the picker shows.
            RG().ReportDateFrom = text::FormatDate(dtpDate->date());
            RG().ReportDateTo = RG().ReportDateFrom;
            accept();
        } else {
            reject();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
