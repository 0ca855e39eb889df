// From the main window's patient list to the operating room with the keyboard alone: the tag and
// the untag through the list's pop-up menu, a new operation recorded through the look-ups and
// the staff picker, and a schedule request with its clearance details, the day plan and the list
// of requests.
#include "ORFixture.h"

#include "chart/orders/frmScheduleRequestStatus.h"
#include "foundation/LoadHospitalSettings.h"
#include "operating_room/DayPlan.h"
#include "operating_room/OperatingRoomWindows.h"
#include "operating_room/frmChart.h"
#include "operating_room/frmORTag.h"
#include "operating_room/frmOthers.h"
#include "operating_room/frmPatientIndexOR.h"
#include "operating_room/frmScheduler.h"
#include "operating_room/frmStaff.h"
#include "registration/RegisterWindows.h"
#include "registration/frmSearch.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(to, key, modifiers);
}

// Types `text` into the box that has the focus and presses Enter there.
void TypeAndEnter(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
    Key(box, Qt::Key_Return);
}

void Active(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, awaited::kBoundMs));
}

class ORFromMainWindow : public orfixture::ORTest
{
protected:
    void SetUp() override
    {
        ORTest::SetUp();
        registration::RegisterWindows();
        operating_room::RegisterWindows();
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isORTechPrint = 1"));
        foundation::LoadHospitalSettings();
        Setting(QStringLiteral("ClinicalOperationWithNoPostCharge")); // as the demo hospital records them
    }

    // The list's row of a visit, reached with the arrow keys; then the menu key on it, and the
    // pop-up menu's entry `name` chosen with the arrow keys and Enter.
    void MenuKeyOn(shell::mdiERMenu& window, ui::FlexGrid& grid, const QString& idNum, const QString& name)
    {
        grid.setFocus();
        for (int i = 0; i < grid.Rows() && grid.TextMatrix(grid.Row(), 2) != idNum; ++i)
            Key(&grid, Qt::Key_Down);
        ASSERT_EQ(grid.TextMatrix(grid.Row(), 2), idNum);
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), grid.mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(&grid, &menuKey);
        QMenu* menu = window.InquiryMenu();
        ASSERT_TRUE(menu->isVisible());
        QAction* wanted = window.MenuEntry(name);
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != wanted; ++i)
            Key(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), wanted);
        Key(menu, Qt::Key_Return);
    }
    int Tags() { return Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERForOR WHERE IDNum = '240002B'")); }
};

TEST_F(ORFromMainWindow, ANurseTagsRecordsAndRequestsTheOperationWithTheKeyboard)
{
    shell::mdiERMenu window;
    window.SetEntryVisible(QStringLiteral("mnuTagOR"), foundation::G().NursingTagForOR); // as start-up does
    Active(&window);
    window.ShowPatientList();
    auto* list = qobject_cast<registration::frmSearch*>(window.PatientList());
    ASSERT_NE(list, nullptr);
    ui::FlexGrid& grid = *Find<ui::FlexGrid>(*list, QStringLiteral("mshflexList"));
    if (grid.Rows() < 3)
        list->cmdSearch_Click();

    // VILLANUEVA is tagged: the pop-up offers the untag, which asks for the sign-in only.
    signIns = {QStringLiteral("N1001")};
    MenuKeyOn(window, grid, QStringLiteral("240002B"), QStringLiteral("mnuTagOR"));
    EXPECT_EQ(Tags(), 0);
    EXPECT_EQ(box.Texts().value(0), QStringLiteral("Patient was successfully untagged for operation."));

    // Tagged again through the tag window.
    answers[QStringLiteral("frmORTag")] = [](QDialog* d) {
        auto* tag = static_cast<operating_room::frmORTag*>(d);
        Active(tag);
        tag->txtRemarks->setFocus();
        QTest::keyClicks(tag->txtRemarks, QStringLiteral("FOR APPENDECTOMY"));
        Key(tag->txtRemarks, Qt::Key_Tab);
        Key(tag->focusWidget(), Qt::Key_Space); // "Save"
        return d->result();
    };
    signIns = {QStringLiteral("N1001")};
    MenuKeyOn(window, grid, QStringLiteral("240002B"), QStringLiteral("mnuTagOR"));
    EXPECT_EQ(Tags(), 1) << box.Texts().join(u'|').toStdString() << shown.join(u',').toStdString();
    EXPECT_EQ(window.MenuEntry(QStringLiteral("mnuTagOR"))->text(), QStringLiteral("Tag for Operation"));

    // "&Clinical Operation": a new procedure of the visit chosen in the list.
    answers[QStringLiteral("frmStaff")] = [](QDialog* d) {
        auto* staff = static_cast<operating_room::frmStaff*>(d);
        Active(staff);
        Key(staff->Text1, Qt::Key_Down);
        Key(staff->MSHFlexGrid1, Qt::Key_Return);
        return d->result();
    };
    QString saved;
    QString listAfterEnter;
    answers[QStringLiteral("frmChart")] = [&](QDialog* d) {
        auto* chart = static_cast<operating_room::frmChart*>(d);
        Active(chart);
        TypeAndEnter(chart->txtOPerformed, QStringLiteral("OR01"));
        TypeAndEnter(chart->txtSurgeon[0], QStringLiteral("D0102"));
        TypeAndEnter(chart->txtAnesthesiologist, QStringLiteral("D0101"));
        // Enter in the empty 2nd assistant's box opens the doctors with none chosen: a second
        // Enter stores nobody, and Esc leaves the box empty.
        answers[QStringLiteral("frmCodeSearch")] = [&listAfterEnter](QDialog* doctors) {
            Active(doctors);
            Key(QApplication::focusWidget(), Qt::Key_Return);
            listAfterEnter = doctors->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
            Key(QApplication::focusWidget(), Qt::Key_Escape);
            return doctors->result();
        };
        TypeAndEnter(chart->txtSurgeon[2], QString());
        answers.erase(QStringLiteral("frmCodeSearch"));
        EXPECT_EQ(chart->txtSurgeon[2]->text(), QString());
        TypeAndEnter(chart->txtAnesthesia, QStringLiteral("EA01"));
        TypeAndEnter(chart->txtSNurse[0], QStringLiteral("QUI"));
        TypeAndEnter(chart->txtCNurse[0], QStringLiteral("TORRALBA"));
        chart->cboORRoom->setFocus();
        QTest::keyClicks(chart->cboORRoom, QStringLiteral("OR 1"));
        chart->dtpTimeIn->setFocus();
        chart->dtpTimeIn->setTime(QTime(8, 0));
        chart->dtpAnesTime->setTime(QTime(8, 10));
        chart->dtpCuttingTime->setTime(QTime(8, 20));
        chart->dtpClosingTime->setTime(QTime(9, 0));
        chart->dtpTimeOut->setTime(QTime(9, 15));
        Key(chart->SSTab2, Qt::Key_Tab, Qt::ControlModifier); // to "Others"
        TypeAndEnter(chart->txtPhicCode, QStringLiteral("12001"));
        chart->cmdOption[0]->setFocus();
        Key(chart->cmdOption[0], Qt::Key_Space);
        saved = operating_room::CurrentOperatingNum();
        chart->cmdOption[1]->setFocus();
        Key(chart->cmdOption[1], Qt::Key_Space); // "Are you sure to close this window?" Yes
        return d->result();
    };
    answers[QStringLiteral("frmPatientIndexOR")] = [](QDialog* d) {
        auto* index = static_cast<operating_room::frmPatientIndexOR*>(d);
        Active(index);
        index->cmdNew->setFocus();
        Key(index->cmdNew, Qt::Key_Space);
        index->grdAdmissionList->setFocus();
        Key(index->grdAdmissionList, Qt::Key_Escape);
        return d->result();
    };
    signIns = {QStringLiteral("N1001")};
    box.Clear();
    window.RunCommand(QStringLiteral("mnuClinOperation"));
    EXPECT_TRUE(shown.contains(QStringLiteral("frmChart"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Details of operation saved."))) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT SnurseID1 || '|' || CnurseID1 || '|' || Anesthesia || '|' || REFNUM FROM "
                                  "STATION..tbORMasterFile WHERE OperatingNum = ?"),
                   {saved}),
              QStringLiteral("OR103|OR104|GENERAL ANESTHESIA|"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ProcedureID || '|' || IDNUM FROM STATION..tbORMasterFile WHERE OperatingNum = ?"),
                   {saved}),
              QStringLiteral("OR01|240002B"));
    EXPECT_EQ(listAfterEnter, QStringLiteral("open"));
    EXPECT_EQ(Text(QStringLiteral("SELECT SurgeonID3 FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {saved}).trimmed(),
              QString());
    EXPECT_EQ(foundation::Patient().IdNum(), QString()); // the index empties the current patient

    // "OR Schedule Request Entry" from the pop-up menu: a request with clearance details.
    answers[QStringLiteral("frmOthers")] = [](QDialog* d) {
        auto* others = static_cast<operating_room::frmOthers*>(d);
        Active(others);
        QTest::keyClicks(others->txtBlood, QStringLiteral("2 UNITS"));
        others->opt1[0]->setFocus();
        Key(others->opt1[0], Qt::Key_Space);
        others->cmdExit->setFocus();
        Key(others->cmdExit, Qt::Key_Space);
        return d->result();
    };
    signIns = {QStringLiteral("N1001")};
    MenuKeyOn(window, grid, QStringLiteral("240002B"), QStringLiteral("mnuORSchedule"));
    QWidget* opened = nullptr;
    for (QWidget* w : window.findChildren<operating_room::frmScheduler*>())
        opened = w;
    auto* scheduler = qobject_cast<operating_room::frmScheduler*>(opened);
    ASSERT_NE(scheduler, nullptr);
    auto* schedulerFrame = qobject_cast<QMdiSubWindow*>(scheduler->parentWidget());
    ASSERT_NE(schedulerFrame, nullptr);
    EXPECT_TRUE(schedulerFrame->isMaximized()); // a child window of the main window, maximized
    EXPECT_EQ(scheduler->txtPatient->text(), QStringLiteral("VILLANUEVA, MARCO SANTOS"));
    TypeAndEnter(scheduler->txtOperation[1], QStringLiteral("OR01"));
    TypeAndEnter(scheduler->txtSurgeon[1], QStringLiteral("D0102"));
    scheduler->cboStartTime->setFocus();
    scheduler->cboStartTime->lineEdit()->selectAll();
    QTest::keyClicks(scheduler->cboStartTime, QStringLiteral("Emergency"));
    scheduler->chkClearance->setFocus();
    Key(scheduler->chkClearance, Qt::Key_Space);
    // The day plan: the arrow keys and Enter show a booking.
    scheduler->Schedule1->setFocus();
    Key(scheduler->Schedule1, Qt::Key_Right);
    Key(scheduler->Schedule1, Qt::Key_Return);
    EXPECT_FALSE(scheduler->pictSchedule->isHidden());
    scheduler->cmdSave->setFocus();
    Key(scheduler->cmdSave, Qt::Key_Space);
    EXPECT_EQ(Text(QStringLiteral("SELECT ProcedureCode || '|' || UntimedStart || '|' || ClearanceCON || '|' || "
                                  "BloodRemarks FROM SCHEDULE..tbORScheduleRequest ORDER BY RequestNum DESC LIMIT 1")),
              QStringLiteral("OR01|Emergency|1|2 UNITS"));

    // The list of requests: the pending one of the demo revoked.
    answers[QStringLiteral("frmScheduleRequestStatus")] = [](QDialog* d) {
        auto* requests = static_cast<chart::frmScheduleRequestStatus*>(d);
        Active(requests);
        auto* rows = requests->findChild<ui::FlexGrid*>(QStringLiteral("mshflexPending"));
        rows->setFocus();
        for (int i = 0; i < rows->Rows() && rows->TextMatrix(rows->Row(), 7) != u"ORR000001"; ++i)
            Key(rows, Qt::Key_Down);
        Key(rows, Qt::Key_Space); // selects the row
        auto* revoke = requests->findChild<QPushButton*>(QStringLiteral("cmdPending_1"));
        revoke->setFocus();
        Key(revoke, Qt::Key_Space);
        return int(QDialog::Accepted);
    };
    signIns = {QStringLiteral("N1001")};
    scheduler->cmdList->setFocus();
    Key(scheduler->cmdList, Qt::Key_Space);
    EXPECT_EQ(Text(QStringLiteral("SELECT Status FROM SCHEDULE..tbORScheduleRequest WHERE RequestCode = 'ORR000001'")),
              QStringLiteral("Revoked"))
        << box.Texts().join(u'|').toStdString() << shown.join(u',').toStdString();
    scheduler->close();
}

} // namespace
