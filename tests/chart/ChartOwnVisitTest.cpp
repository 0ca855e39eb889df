// A chart opened from the patient list checks the visit it was opened for: clicking another row
// of the list while the chart is open changes nothing of what the chart checks.
#include "registration/PatientListFixture.h"

#include "ChartFromListSupport.h"

#include "chart/ChartWindows.h"
#include "chart/orders/frmRTfile.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "registration/frmSearch.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

using registration::ListState;

// Only the start of each message; Told compares with startsWith, so whatever follows in the box
// does not matter.
const QString kClosedAccount = QStringLiteral("The patient's account has already been closed. ");
const QString kCashBasis = QStringLiteral("The patient's account has been placed under cash basis ");

// Logs in a nurse with rights, offers one CT exam and answers dialogs by itself. The tests open a
// chart for one visit, move the list to another row and then act in the chart, so any check that
// asked the list instead of the chart would give the wrong message.
class ChartOwnVisit : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        chart::RegisterWindows();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                               "('N1001', '|1|10|11')"));
        db.Exec(QStringLiteral("INSERT INTO STATION..OtherExams (RevenueID, ItemName) VALUES ('CT', 'CT-SCAN')"));
        Patient(QStringLiteral("LC0001"), QStringLiteral("ALMACIGA"), QStringLiteral("TERESA"));
        Patient(QStringLiteral("LC0002"), QStringLiteral("BALETE"), QStringLiteral("RAMON"));
        // The hook takes the place of running a dialog, which would otherwise wait for a user. A
        // picker is noted by its object name and left through its exit button; any other dialog is
        // simply answered as rejected.
        ui::SetModalHook([this](QDialog* dialog) {
            if (auto* picker = qobject_cast<chart::ExamPicker*>(dialog)) {
                pickersShown << picker->objectName();
                picker->ExitButton()->click();
            }
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        ui::SetModalHook({});
        if (QWidget* open = ListState().ChartWindow)
            delete open;
        ui::UnregisterWindow(QStringLiteral("frmFinal"));
        foundation::ResetLookupValues();
        PatientListFixture::TearDown();
    }

    static ui::FlexGrid& Grid(registration::frmSearch& list) { return *Find<ui::FlexGrid>(list, "mshflexList"); }

    // A single click on the visit's row, as the mouse gives it.
    static void Click(registration::frmSearch& list, const QString& idNum)
    {
        ui::FlexGrid& grid = Grid(list);
        const int row = RowHolding(grid, idNum);
        // A failed ASSERT leaves only this helper, not the test that called it; the row is then
        // not changed.
        ASSERT_GT(row, 0) << idNum.toStdString();
        grid.SetRow(row);
        // The signal is sent by hand, so the click needs no mouse position and works for a row
        // scrolled out of view.
        emit grid.Click();
    }

    chart::frmFinal* Open(registration::frmSearch& list, const QString& idNum)
    {
        chart::frmFinal* chart = EnterOnVisit(list, idNum);
        // Messages shown while opening are dropped, so that Told sees only what the test does
        // next.
        box.Clear();
        return chart;
    }

    static void TickOther(chart::frmFinal& chart, const QString& code)
    {
        for (int i = 0; i < chart.lstListOthers->count(); ++i) {
            QListWidgetItem* item = chart.lstListOthers->item(i);
            // An item's text ends with its exam code, so "CT" finds the CT-SCAN row stored in
            // SetUp.
            if (item->text().endsWith(code)) {
                chart.lstListOthers->setCurrentItem(item);
                item->setCheckState(Qt::Checked);
                // Lets work queued by the tick run before the test looks at the messages and
                // pickers.
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no item " << code.toStdString();
    }

    bool Told(const QString& start) const
    {
        for (const QString& text : box.Texts()) {
            if (text.startsWith(start))
                return true;
        }
        return false;
    }

    // Names in the order shown, gathered over the whole test and not cleared between charts.
    QStringList pickersShown;
};

TEST_F(ChartOwnVisit, TheAccountCheckedIsTheChartsWhicheverRowIsClicked)
{
    // The first visit's account is open, the second's closed.
    Visit(QStringLiteral("C93001B"), QStringLiteral("LC0001"), Now().addSecs(-3600));
    // The last argument closes this account ten minutes ago; the first visit has none and stays
    // open.
    Visit(QStringLiteral("C93002B"), QStringLiteral("LC0002"), Now().addSecs(-1800), {}, Now().addSecs(-600));
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);

    chart::frmFinal* chart = Open(*list, QStringLiteral("C93001B"));
    ASSERT_NE(chart, nullptr);
    Click(*list, QStringLiteral("C93002B"));
    box.Clear();
    chart->cmdSave->click();
    EXPECT_FALSE(Told(kClosedAccount)) << box.Texts().join(u'|').toStdString();
    // Proves that the save passed the account check and went on. The missing closed-account
    // message alone would also fit a click that did nothing.
    EXPECT_TRUE(Told(QStringLiteral("No data to save.")));

    // And the other way round: the closed account stays closed for its chart.
    chart = Open(*list, QStringLiteral("C93002B"));
    ASSERT_NE(chart, nullptr);
    Click(*list, QStringLiteral("C93001B"));
    box.Clear();
    chart->cmdSave->click();
    EXPECT_TRUE(Told(kClosedAccount)) << box.Texts().join(u'|').toStdString();
}

TEST_F(ChartOwnVisit, TheCashBasisOfTheChartsAdmissionHoldsWhicheverRowIsClicked)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID, RoomRate) VALUES "
                           "('301', 'ER', 'B', 1500)"));
    Admission(QStringLiteral("A93001"), QStringLiteral("LC0001"), Now().addDays(-1), QStringLiteral("301"));
    Admission(QStringLiteral("A93002"), QStringLiteral("LC0002"), Now().addDays(-1), QStringLiteral("301"));
    // The first admission's CT-scan charges are on cash basis.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET OkeyCT = 0 WHERE IDNum = 'A93001'"));
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    // The list is switched to the other patient type and searched again, so that the admissions
    // are among its rows before Enter is pressed on one.
    Find<QRadioButton>(*list, "optPatientType_0")->click();
    list->cmdSearch_Click();

    chart::frmFinal* chart = Open(*list, QStringLiteral("A93001"));
    ASSERT_NE(chart, nullptr);
    Click(*list, QStringLiteral("A93002"));
    box.Clear();
    TickOther(*chart, QStringLiteral("CT"));
    EXPECT_TRUE(Told(kCashBasis)) << box.Texts().join(u'|').toStdString();
    // On cash basis the tick must stop at the message, before any picker opens.
    EXPECT_TRUE(pickersShown.isEmpty());

    // The other admission's chart opens its picker, whatever row was clicked last.
    chart = Open(*list, QStringLiteral("A93002"));
    ASSERT_NE(chart, nullptr);
    Click(*list, QStringLiteral("A93001"));
    box.Clear();
    TickOther(*chart, QStringLiteral("CT"));
    EXPECT_FALSE(Told(kCashBasis)) << box.Texts().join(u'|').toStdString();
    // Exactly one name for the whole test: the second chart opened its picker once and the first
    // chart none.
    EXPECT_EQ(pickersShown, QStringList{QStringLiteral("frmCTfile")});
}

} // namespace
