/*
 * Exercises the operation request window from its header and day plan through the checks of a save
 * to the stored row, and then the clearance dialog on its own. Tests open the window on a visit,
 * fill it through the lookup buttons, queue replies for sign-ins, message boxes and dialogs, and
 * click save; these replies must be in place before the click, since the dialogs run inside it.
 * The window also sets the global current patient, which the header tests read back. Results are
 * checked in the message record and in tbORScheduleRequest.
 */
#include "ORFixture.h"

#include "chart/ChartHeader.h"
#include "operating_room/DayPlan.h"
#include "operating_room/frmOthers.h"
#include "operating_room/frmScheduler.h"
#include "ui/TextWidth.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using operating_room::DayPlan;
using operating_room::frmOthers;
using operating_room::frmScheduler;

namespace {

class Scheduler : public orfixture::ORTest
{
protected:
    // Opened from the patient list on VILLANUEVA's ER visit.
    std::unique_ptr<frmScheduler> Opened(const QString& hospNum = QStringLiteral("10002"),
                                         const QString& idNum = QStringLiteral("240002B"))
    {
        // The name is passed empty, so the one in the header has to come from the visit's data.
        // The caller owns the window, which goes away at the end of the test.
        auto window = std::make_unique<frmScheduler>();
        window->SetPatient({hospNum, idNum, QString()});
        window->show();
        return window;
    }
    // A whole request: the procedure and surgeon looked up, the start two hours from the clock.
    void Fill(frmScheduler& w)
    {
        // The code is typed into box 1, the name box. The lookup moves it to box 0 and puts the
        // name in its place: OR01 becomes OR01 and APPENDECTOMY. Text that was not looked up
        // leaves no code behind.
        w.txtOperation[1]->setText(QStringLiteral("OR01"));
        QTest::mouseClick(w.cmdProcedure, Qt::LeftButton);
        w.txtSurgeon[1]->setText(QStringLiteral("D0102"));
        QTest::mouseClick(w.cmdSurgeon[0], Qt::LeftButton);
        w.cboStartTime->setEditText(QStringLiteral("12:00:00 PM"));
    }
    int Requests() { return Count(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleRequest")); }
    // Returns the newest row as one text, with the columns joined by the caller. After a failed
    // save this is still an earlier request, so the expected text has to tell the two apart. In
    // SQLite a NULL joined with || makes the whole text NULL, so a missing value shows as a
    // mismatch.
    QString LastRequest(const QString& columns)
    {
        return Text(QStringLiteral("SELECT ") + columns +
                    QStringLiteral(" FROM SCHEDULE..tbORScheduleRequest ORDER BY RequestNum DESC LIMIT 1"));
    }
};

TEST_F(Scheduler, TheHeaderShowsTheVisitAndMakesItTheCurrentPatient)
{
    auto w = Opened();
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("VILLANUEVA, MARCO SANTOS"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("ER/OPD"));
    EXPECT_EQ(w->txtSex->text(), QStringLiteral("M"));
    EXPECT_FALSE(w->txtDateAdmitted->text().isEmpty());
    EXPECT_TRUE(w->lblPhilhealth[1]->text().startsWith(u' '));
    // Opening the window changes the global patient as well as its own boxes; other windows read
    // the visit from there.
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("240002B"));
    EXPECT_EQ(foundation::Patient().Details().RoomID, QStringLiteral("OPD"));
    EXPECT_EQ(chart::CurrentVisit().Station, QStringLiteral("ER/OP Department"));
    EXPECT_EQ(w->cboStartTime->currentText(), QStringLiteral("10:00:00 AM"));
    EXPECT_EQ(w->dtpSchedule0->minimumDate(), QDate::currentDate());
    // Today plus 6 leaves seven days to choose from, today included.
    EXPECT_EQ(w->dtpSchedule0->maximumDate(), QDate::currentDate().addDays(6));
    EXPECT_EQ(w->cboStartTime->count(), 26);
}

// In the main window's 1340 x 650 work area the header tells whom the request is for: the whole
// name, the admission date with its time, and every box from the start of its text, all within
// the window.
TEST_F(Scheduler, TheHeaderShowsTheWholeNameAndEachBoxFromItsStart)
{
    auto w = Opened();
    w->resize(1340, 650);
    // Lets the pending resize and layout run; widths read before this could still be those of the
    // old size.
    QApplication::processEvents();
    ASSERT_EQ(w->txtPatient->text(), QStringLiteral("VILLANUEVA, MARCO SANTOS"));
    // A date such as 07/02/1988 has 10 characters and a time such as 08:00:00 AM has 11, which
    // with the blank between them makes 22. A date alone would fail here.
    ASSERT_EQ(w->txtDateAdmitted->text().size(), 22) << w->txtDateAdmitted->text().toStdString(); // with its time
    for (QLineEdit* whole : {w->txtPatient, w->txtDateAdmitted}) {
        ASSERT_FALSE(whole->text().isEmpty()) << whole->objectName().toStdString();
        // The text area of a line edit is its width less its frame and margins (about 8 px).
        EXPECT_GE(whole->width() - 8, ui::TextWidth(whole->font(), whole->text()))
            << whole->objectName().toStdString() << " " << whole->text().toStdString();
        // Maps the right edge of the box into window coordinates, since its own position is
        // relative to its parent.
        EXPECT_LE(whole->mapTo(w.get(), QPoint(whole->width(), 0)).x(), w->width()) << whole->objectName().toStdString();
    }
    EXPECT_LE(w->txtRoom->mapTo(w.get(), QPoint(w->txtRoom->width(), 0)).x(), w->width());
    // A line edit scrolls to keep its cursor in view, and setText leaves the cursor at the end, so
    // a long text would show its tail. Position 0 means the box was put back to the start.
    for (QLineEdit* header : w->findChildren<QLineEdit*>()) {
        if (header->isReadOnly() && !header->text().isEmpty()) {
            EXPECT_EQ(header->cursorPosition(), 0) << header->objectName().toStdString();
        }
    }
}

TEST_F(Scheduler, TheDayPlanShowsTheRoomsAndTodaysBookingsAndAClickShowsItsDetails)
{
    auto w = Opened();
    DayPlan& plan = *w->Schedule1;
    EXPECT_EQ(plan.Rooms(), (QStringList{"OR 1", "OR 2", "OR 3 (MINOR)", "OR 4", "DELIVERY ROOM"}));
    EXPECT_EQ(plan.DayStart(), QTime(7, 0));
    EXPECT_EQ(plan.DayLength(), 12);
    EXPECT_EQ(plan.Increment(), 30);
    ASSERT_EQ(plan.Bookings().size(), 5);
    // An empty part of the plan: nothing shown.
    QTest::mouseClick(&plan, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w->pictSchedule->isHidden());
    // The cholecystectomy in OR 1 at 8:00: a point inside its block.
    int found = -1;
    // The position of a block depends on the size of the plan, so the test searches for it in
    // steps of 10 pixels. Setting found ends both loops, which keeps it to one click. A block
    // smaller than the step in either direction could be missed.
    for (int x = 0; x < plan.width() && found < 0; x += 10) {
        for (int y = 0; y < plan.height() && found < 0; y += 10) {
            const int i = plan.BookingAt(QPoint(x, y));
            if (i >= 0 && plan.Bookings().at(i).text.startsWith(u"CHOLECYSTECTOMY")) {
                QTest::mouseClick(&plan, Qt::LeftButton, {}, QPoint(x, y));
                found = i;
            }
        }
    }
    // Without a hit no click was made, and the checks below would tell nothing about the booking.
    ASSERT_GE(found, 0);
    EXPECT_FALSE(w->pictSchedule->isHidden());
    EXPECT_EQ(w->txtScheduleRoom->text(), QStringLiteral("OR 1"));
    EXPECT_EQ(w->txtLength->text(), QStringLiteral("120"));
    EXPECT_TRUE(w->txtStartTime->text().endsWith(QStringLiteral("08:00:00 AM")));
    QTest::mouseClick(w->cmdCloseDetails, Qt::LeftButton);
    EXPECT_TRUE(w->pictSchedule->isHidden());
    // The keyboard reaches the bookings too.
    plan.setFocus();
    // The details were closed just above, so they can be visible again only through these two
    // keys: the arrow picks a booking and Return opens it.
    QTest::keyClick(&plan, Qt::Key_Right);
    QTest::keyClick(&plan, Qt::Key_Return);
    EXPECT_FALSE(w->pictSchedule->isHidden());
}

TEST_F(Scheduler, TheChecksComeInOrderAndTheStartMustLieAfterTheServerClock)
{
    auto w = Opened();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // value(0) gives an empty string when no message came, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(box.Texts().value(0), QStringLiteral("Please enter operation procedure."));
    w->txtOperation[1]->setText(QStringLiteral("OR01"));
    QTest::mouseClick(w->cmdProcedure, Qt::LeftButton);
    EXPECT_EQ(w->txtOperation[0]->text(), QStringLiteral("OR01"));
    EXPECT_EQ(w->txtOperation[1]->text(), QStringLiteral("APPENDECTOMY"));
    box.Clear();
    w->txtSurgeon[1]->setText(QStringLiteral("MONTEMAYOR")); // typed, not looked up
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(box.Texts().value(0), QStringLiteral("Please enter surgeon."));
    // The same box now takes a code and the lookup is pressed, which fills box 0; the name typed
    // above was refused for want of that.
    w->txtSurgeon[1]->setText(QStringLiteral("D0102"));
    QTest::mouseClick(w->cmdSurgeon[0], Qt::LeftButton);
    EXPECT_EQ(w->txtSurgeon[0]->text(), QStringLiteral("D0102"));
    // The current hour (10:00 at 10:00) is not after the clock.
    box.Clear();
    // The start box still holds its opening value of 10:00:00 AM, and equal to the clock is not
    // enough.
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(box.Texts().value(0), QStringLiteral("You have entered an invalid Starting Time for the operation."));
    // The fixture's data holds three requests, so 3 means that none of the refused saves wrote a
    // row.
    EXPECT_EQ(Requests(), 3);
    // Untimed starts are never compared with the clock.
    box.Clear();
    w->cboStartTime->setEditText(QStringLiteral("on call am"));
    signIns = {QStringLiteral("N1001")};
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Request for schedule of operation saved."});
    // SQLite counts characters from 1, so substr from 12 skips the date and the blank: 2026-01-01
    // 10:00:00 would give 10:00:00. An untimed start keeps its wording in its own column and is
    // stored with midnight as its time.
    EXPECT_EQ(LastRequest(QStringLiteral("UntimedStart || '|' || substr(ScheduleStart, 12)")),
              QStringLiteral("on call am|00:00:00"));
}

TEST_F(Scheduler, ASavedRequestCarriesItsClearanceAndStartsTheNextOneEmpty)
{
    auto w = Opened();
    Fill(*w);
    w->txtScheduleRemarks->setPlainText(QStringLiteral("NPO SINCE MIDNIGHT; PATIENT'S CONSENT SIGNED"));
    // Runs while the clearance dialog is open, which happens inside the click on the check box
    // further down, so it has to be registered first. The cast relies on the key: the dialog found
    // under this name is a frmOthers.
    answers[QStringLiteral("frmOthers")] = [](QDialog* d) {
        auto* others = static_cast<frmOthers*>(d);
        others->opt1[0]->setChecked(true);
        others->opt3[1]->click();
        others->txtBlood->setText(QStringLiteral("2 UNITS O+ ON HOLD"));
        QTest::mouseClick(others->cmdExit, Qt::LeftButton);
        return d->result();
    };
    QTest::mouseClick(w->chkClearance, Qt::LeftButton);
    EXPECT_TRUE(w->chkClearance->isChecked());
    // A choice is stored as the index of its button plus one: opt1[0] gives 1 and opt3[1] gives 2,
    // while 0 means that nothing was chosen.
    EXPECT_EQ(w->Clearance().intOp1, 1);
    EXPECT_EQ(w->Clearance().intOp3, 2);
    // A cancelled sign-in and "Yes" asks again; the second sign-in saves.
    signIns = {QString(), QStringLiteral("N1001")};
    // Queued ahead of the click, because the question follows the cancelled sign-in within the
    // same save.
    box.Answer(ui::vbYes);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // Text 0 is the question asked after the cancelled sign-in, so the success message comes
    // second.
    EXPECT_EQ(box.Texts().value(1), QStringLiteral("Request for schedule of operation saved."));
    // The four clearances are joined without a separator in the order CON, BO, Blood, CPP, so 1020
    // reads as 1, 0, 2, 0: the two choices made above and two left open. The apostrophe in the
    // remarks has to survive the insert.
    EXPECT_EQ(LastRequest(QStringLiteral("IDNum || '|' || UserID || '|' || ProcedureCode || '|' || SurgeonCode || "
                                         "'|' || ClearanceCON || ClearanceBO || ClearanceBlood || ClearanceCPP || '|' || "
                                         "BloodRemarks || '|' || Remarks")),
              QStringLiteral("240002B|N1001|OR01|D0102|1020|2 UNITS O+ ON HOLD|NPO SINCE MIDNIGHT; PATIENT'S CONSENT "
                             "SIGNED"));
    // The next request starts empty, without the clearance of the one saved.
    EXPECT_EQ(w->txtOperation[1]->text(), QString());
    EXPECT_FALSE(w->chkClearance->isChecked());
    EXPECT_EQ(w->Clearance().intOp1, 0);
    Fill(*w);
    signIns = {QStringLiteral("N1001")};
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // A second save shows that the reset reaches the database and not just the screen: four zeros
    // and no blood remark, where the first request had 1020 and a text.
    EXPECT_EQ(LastRequest(QStringLiteral("ClearanceCON || ClearanceBO || ClearanceBlood || ClearanceCPP || '|' || "
                                         "BloodRemarks")),
              QStringLiteral("0000|"));
}

// Typed freely, the procedure is stored as the nurse typed it.
TEST_F(Scheduler, AFreelyTypedProcedureIsStoredAsTyped)
{
    // Stored before the window is created, so it is in force from the window's first moment.
    Setting(QStringLiteral("ORScheduleProcedureFreeTyping"));
    auto w = Opened();
    w->txtSurgeon[1]->setText(QStringLiteral("D0102"));
    QTest::mouseClick(w->cmdSurgeon[0], Qt::LeftButton);
    w->cboStartTime->setEditText(QStringLiteral("12:00:00 PM"));
    w->txtOperation[1]->setFocus();
    // Sent key by key, so that a change made while typing, such as a turn to capitals, would show.
    // The lookup button is left alone, and the save has to accept the procedure without it.
    QTest::keyClicks(w->txtOperation[1], QStringLiteral("Excision of lipoma, R arm"));
    EXPECT_EQ(w->txtOperation[1]->text(), QStringLiteral("Excision of lipoma, R arm"));
    signIns = {QStringLiteral("N1001")};
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Request for schedule of operation saved."});
    EXPECT_EQ(LastRequest(QStringLiteral("ProcedureName")), QStringLiteral("Excision of lipoma, R arm"));
}

TEST_F(Scheduler, NoAtTheSignInQuestionSavesNothingAndKeepsTheEntries)
{
    auto w = Opened();
    Fill(*w);
    signIns = {QString()};
    box.Answer(ui::vbNo);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Selected charge(s) will not be saved! \r\nAre you sure you want to request "
                                       "schedule?"});
    // Still the three requests of the fixture. The code in box 0 stays too, so the user can save
    // again without another lookup.
    EXPECT_EQ(Requests(), 3);
    EXPECT_EQ(w->txtOperation[0]->text(), QStringLiteral("OR01"));
}

TEST_F(Scheduler, AnotherVisitChosenWhileOpenShowsItsOwnHeaderAndANewRequest)
{
    auto w = Opened();
    Fill(*w);
    // The window holds a filled request for another visit at this point. Procedure and surgeon
    // must go with it, or they could be saved for the wrong patient; box 0 is checked because it
    // holds the looked-up code.
    w->SetPatient({QStringLiteral("10001"), QStringLiteral("240001B"), QString()});
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("DELA PAZ, ROSARIO MENDOZA"));
    EXPECT_EQ(w->txtOperation[0]->text(), QString());
    EXPECT_EQ(w->txtSurgeon[0]->text(), QString());
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("240001B"));
}

// The header counts CurrentPatientDays in calendar days from the visit date to the server date
// last read: a visit of yesterday 23:59 is 1 day at 00:01. A visit it does not find counts none.
TEST_F(Scheduler, TheHeaderCountsThePatientDaysOfItsVisit)
{
    const QDate today = QDate::currentDate();
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ? WHERE IDNum = '240002B'"),
            {QDateTime(today.addDays(-1), QTime(23, 59))});
    foundation::G().ServerDateTime = QDateTime(today, QTime(0, 1));
    // Empties what an earlier step may have left, so that the count of 1 below can come only from
    // opening the window.
    foundation::Patient().Clear();
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 0);
    auto w = Opened();
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 1);
    // The unknown number still becomes the current visit, but the count falls back to 0 rather
    // than keeping the 1 of the visit before.
    w->SetPatient({QStringLiteral("10002"), QStringLiteral("999999B"), QString()});
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("999999B"));
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 0);
}

TEST_F(Scheduler, AVisitClearedByTheOperatingRoomGetsTheNoticeForEveryButton)
{
    // The clearance is in the table before the window opens on the visit.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate, ClearedBy) "
                           "VALUES ('240002B', 'OR', '2026-01-01 10:00:00', 'N1')"));
    auto w = Opened();
    Fill(*w);
    for (QPushButton* button : {w->cmdSave, w->cmdList, w->cmdCloseDetails})
        QTest::mouseClick(button, Qt::LeftButton);
    // One notice for each of the three clicks; the list window did not open and no request was
    // added to the three of the fixture.
    EXPECT_EQ(box.Count(), 3);
    EXPECT_TRUE(box.Texts().front().startsWith(QStringLiteral("Patient was already cleared by (Operating Room "
                                                                "Department). ")));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(Requests(), 3);
}

TEST_F(Scheduler, TheListOfRequestsOpensFromItsButton)
{
    auto w = Opened();
    QTest::mouseClick(w->cmdList, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"frmScheduleRequestStatus"});
}

// One row of the table below: the name becomes part of the test's name, choose works on the open
// dialog, and expected is what the caller's values hold after it is accepted.
struct ClearanceCase
{
    const char* name;
    std::function<void(frmOthers&)> choose;
    chart::ClearanceDetails expected;
};

class ClearanceDialog : public orfixture::ORTest, public ::testing::WithParamInterface<ClearanceCase>
{
};

TEST_P(ClearanceDialog, AcceptKeepsWhatIsNotChosenAndTakesBothRemarks)
{
    // The dialog writes its result back into this variable, which is why it is declared first and
    // outlives the dialog. None of the fields starts at 0 or empty, so a kept value can be told
    // from one that was reset.
    chart::ClearanceDetails values{2, 1, 1, 2, QStringLiteral("OLD BLOOD"), QStringLiteral("OLD BO")};
    frmOthers dialog(values);
    // The stored choices are not shown on opening, so a group without a checked button means that
    // the old choice stays, not that it is withdrawn.
    for (QRadioButton* o : {dialog.opt1[0], dialog.opt1[1], dialog.opt2[0], dialog.opt3[0], dialog.opt4[0]})
        EXPECT_FALSE(o->isChecked()); // opens with nothing chosen
    GetParam().choose(dialog);
    QTest::mouseClick(dialog.cmdExit, Qt::LeftButton);
    const chart::ClearanceDetails& e = GetParam().expected;
    EXPECT_EQ(values.intOp1, e.intOp1);
    EXPECT_EQ(values.intOp2, e.intOp2);
    EXPECT_EQ(values.intOp3, e.intOp3);
    EXPECT_EQ(values.intOp4, e.intOp4);
    EXPECT_EQ(values.strBlood, e.strBlood);
    EXPECT_EQ(values.strBO, e.strBO);
}

// Choices and remarks follow different rules. With nothing chosen the numbers stay 2, 1, 1, 2, but
// both remarks come back empty, because the text boxes are taken as they stand. The last argument
// names the tests; googletest needs these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Choices,
    ClearanceDialog,
    ::testing::Values(ClearanceCase{"nothingChosen", [](frmOthers&) {}, {2, 1, 1, 2, "", ""}},
                      ClearanceCase{"conPlusBloodMinus",
                                    [](frmOthers& d) {
                                        // Turns the first choice from 2 to 1 and, with the next
                                        // line, the third from 1 to 2; the second and fourth stay
                                        // as they were, which gives 1, 1, 2, 2.
                                        d.opt1[0]->setChecked(true);
                                        d.opt3[1]->setChecked(true);
                                        d.txtBlood->setText(QStringLiteral("TYPED"));
                                    },
                                    {1, 1, 2, 2, "TYPED", ""}},
                      ClearanceCase{"boRemarkWithApostrophe",
                                    [](frmOthers& d) {
                                        // Covers the other two groups: the second goes from 1 to 2
                                        // and the fourth from 2 to 1, which gives 2, 2, 1, 1. The
                                        // old blood remark is dropped, as its box was left empty.
                                        d.opt2[1]->setChecked(true);
                                        d.opt4[0]->setChecked(true);
                                        d.txtBO->setText(QStringLiteral("DR. O'NEIL"));
                                    },
                                    {2, 2, 1, 1, "", "DR. O'NEIL"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
