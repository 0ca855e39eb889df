#include "charges/ChargeWindows.h"
#include "charges/frmCharge.h"
#include "chart/ChartFromListSupport.h"
#include "chart/ChartWindows.h"
#include "chart/TestCodeSearch.h"
#include "registration/PatientListFixture.h"
#include "registration/RegisterWindows.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// From the ER patient list to the charge window, by the keyboard: Enter on the visit opens the
// chart, "Post Charges" opens the charge window for that visit, a line is typed and priced.
class ChargesFromChart : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        chart::RegisterWindows();
        charges::RegisterWindows();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) "
                               "VALUES ('N1001', '|3')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID) VALUES "
                               "('ER', 'EMERGENCY ROOM', ''), ('PH', 'PHARMACY', '20')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbERDepartmentLists (ListName, RevenueID, SortOrder) VALUES "
                               "('CHARGING', 'ER', 1), ('CHARGING', 'PH', 2)"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                               "OtherRevenue, SectionID, RateA, RateB, RateC, FixRate, Status) VALUES "
                               "('ER', '5920', 'SUTURING, MINOR', 'PRC', 800, 850, 900, 'N', 'A')"));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (IsShowAmount) VALUES (1)"));
        Patient(QStringLiteral("LC0001"), QStringLiteral("ALMACIGA"), QStringLiteral("TERESA"));
        Visit(QStringLiteral("C93001B"), QStringLiteral("LC0001"), Now().addSecs(-3600));
        Patient(QStringLiteral("LC0002"), QStringLiteral("BALETE"), QStringLiteral("RAMON"));
        Visit(QStringLiteral("C93002B"), QStringLiteral("LC0002"), Now().addSecs(-1800));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'B'"));
    }
    void TearDown() override
    {
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        for (const char* name : {"frmFinal", "frmCharge"})
            ui::UnregisterWindow(QLatin1String(name));
        foundation::SetLoggedInEmployee(QString(), QString());
        PatientListFixture::TearDown();
    }

    static charges::frmCharge* OpenChargeWindow(chart::frmFinal& chart)
    {
        QPushButton* postCharges = chart.cmdNextPatient[5];
        postCharges->setFocus();
        QTest::keyClick(postCharges, Qt::Key_Space);
        const auto open = chart.findChildren<charges::frmCharge*>();
        return open.isEmpty() ? nullptr : open.front();
    }

    TestCodeSearch codeSearch{db.Conn()};
};

TEST_F(ChargesFromChart, PostChargesOpensTheChargeWindowOfTheChartsVisit)
{
    FakeMainWindow main;
    auto* list = qobject_cast<registration::frmSearch*>(ui::CreateWindow(QStringLiteral("frmSearch"), &main));
    ASSERT_NE(list, nullptr);
    main.show();
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("C93001B"));
    ASSERT_TRUE(chart);
    ASSERT_TRUE(chart->cmdNextPatient[5]->isEnabled()) << chart->cmdNextPatient[5]->toolTip().toStdString();

    QPointer<charges::frmCharge> charge = OpenChargeWindow(*chart);
    ASSERT_TRUE(charge);
    EXPECT_TRUE(charge->isVisible());
    EXPECT_EQ(charge->windowTitle(), "POST CHARGES");
    EXPECT_EQ(charge->txtID->text(), "C93001B");
    EXPECT_EQ(charge->txtPno->text(), "LC0001");
    EXPECT_EQ(charge->lblDeptCode->text(), "ER");
    ASSERT_EQ(charge->lvwDepartments->topLevelItemCount(), 2);
    EXPECT_EQ(charge->lvwDepartments->topLevelItem(0)->text(0), "ER");

    // The nurse types a line: department, item code, quantity.
    for (const char* typed : {"er", "5920", "2"}) {
        QTest::keyClicks(charge->txtEntry, QLatin1String(typed));
        QTest::keyClick(charge->txtEntry, Qt::Key_Return);
    }
    ui::FlexGrid& grid = *charge->mshflexEntry;
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::Description), "SUTURING, MINOR");
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::UnitPrice), "850"); // OPD class B
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::Amount), "1700");
    // The fixed-rate flag is "Y": the unit price is not typed, the quantity ends the line.
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), charges::ChargeCol::Dept);

    // Close leaves the chart as it was.
    QPushButton* close = charge->Command1[2];
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(charge.isNull() || !charge->isVisible());
    EXPECT_TRUE(chart);
}

} // namespace
