// Discharge notices and their clearance, the ER's requests for admission and the revoke of an
// ER discharge.
#include "ERRecordFixture.h"
#include "db/Connection.h"
#include "discharge/DischargeNotices.h"
#include "discharge/DischargeWindows.h"
#include "discharge/ERRevokes.h"
#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/KillHarness.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace {

using discharge::frmClearPatient;
using discharge::frmDischargeNotice;
using discharge::frmListERAdmission;
using discharge::frmRevokeDischarge;

// Every expected time below is this clock value or an offset from it: 600 seconds back reads
// 02:20:15 PM, 3600 seconds back reads 01:30:15 PM. A change here means changing those strings
// too.
const QDateTime kSupportNow(QDate(2026, 5, 6), QTime(14, 30, 15));

// The helpers write rows straight into the tables instead of going through the windows, so a test
// can set up a state and then check what a window reads from it or changes in it.
class DischargeSupport : public erfixture::ERRecordTest
{
protected:
    // The base set-up has to run first, as the inserts go through its database. It leaves two
    // undischarged ER visits, 100B of H1 begun at 09:30:15 and 200B of H2 at 10:30:15, with no
    // notices or requests.
    void SetUp() override
    {
        ERRecordTest::SetUp();
        // With the clock fixed, the stored ClearDate and TransDate can be compared to the second.
        db::SetFixedClock(kSupportNow);
        rows::Patient(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("MARIA")).Insert(db.Conn());
        rows::Patient(QStringLiteral("H2"), QStringLiteral("CRUZ"), QStringLiteral("JUAN")).Insert(db.Conn());
        erfixture::ERVisit(db.Conn(), QStringLiteral("H1"), QStringLiteral("100B"), kSupportNow.addSecs(-5 * 3600));
        erfixture::ERVisit(db.Conn(), QStringLiteral("H2"), QStringLiteral("200B"), kSupportNow.addSecs(-4 * 3600));
    }
    void TearDown() override
    {
        ERRecordTest::TearDown();
    }
    // Adds one nurse's notice. The visit number comes first and the hospital number second, the
    // reverse of Request, and the compiler cannot catch a swap. Without a clear date the clearing
    // user and remarks stay null too, so a row is either wholly open or wholly cleared.
    // OrderedDate is null in both cases.
    void Notice(const QString& idNum, const QString& hospNum, const QString& name, const QVariant& noticeDate,
                const QVariant& clearDate = {})
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS, OrderedDate, "
                               "Noticedate, PatientName, Remarks, DischargeNurse, ClearDate, ClearUserID, ClearRemarks) "
                               "VALUES (?, ?, 'F', NULL, ?, ?, 'MAY GO HOME', 'N1002', ?, ?, ?)"),
                {idNum, hospNum, noticeDate, name, clearDate, clearDate.isNull() ? QVariant() : QVariant(QStringLiteral("N9")),
                 clearDate.isNull() ? QVariant() : QVariant(QStringLiteral("DONE"))});
    }
    // Marks the visit as discharged at 13:30:15 in both tables that carry DcrDate. The tests of
    // the two revokes look for that date to be gone again.
    void Discharged(const QString& idNum)
    {
        const QDateTime when = kSupportNow.addSecs(-3600);
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = ? WHERE IDNum = ?"), {when, idNum});
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DcrDate = ? WHERE IDNum = ?"), {when, idNum});
    }
    // Adds a request made at 14:00:15. The status is stored as given: the list shows an empty one
    // as Pending, while the tests below use 'A' for a request already admitted and 'S' for one
    // that is closed.
    void Request(const QString& hospNum, const QString& idNum, const QString& status)
    {
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestDate, "
                               "RequestedBy, RecordStatus) VALUES (?, ?, ?, 'D0101', ?)"),
                {hospNum, idNum, kSupportNow.addSecs(-1800), status});
    }
    // Joins user, remarks and time into one string, so a single comparison covers the whole audit
    // row. A null in one of the three makes the joined value null and fails the comparison as
    // well.
    QString Audit() { return One(QStringLiteral("SELECT UserID || '/' || Remarks || '/' || TransDate FROM PATIENT_DATA..tbERRecordUpdate")); }
};

// The notice list

TEST_F(DischargeSupport, NoticeListShowsEachNoticeWithItsIconAndHandsBackTheChosenOne)
{
    Notice(QStringLiteral("100B"), QStringLiteral("H1"), QStringLiteral("SANTOS, MARIA"), kSupportNow.addSecs(-600));
    // This one is the opposite of the first: no notice time but already cleared, so sorting and
    // icon are both put to the test by two rows.
    Notice(QStringLiteral("200B"), QStringLiteral("H2"), QStringLiteral("CRUZ, JUAN"), QVariant(),
           kSupportNow.addSecs(-300));
    frmDischargeNotice w;
    w.show();
    // An assertion that stops the test, because the lines below use the items without checking for
    // null.
    ASSERT_EQ(w.lvwRequest->topLevelItemCount(), 2);
    // A null notice time sorts first and shows empty.
    EXPECT_EQ(w.lvwRequest->topLevelItem(0)->text(2), QStringLiteral("200B"));
    EXPECT_EQ(w.lvwRequest->topLevelItem(0)->text(4), QString());
    EXPECT_TRUE(w.RowShowsCleared(0));
    // 14:30:15 less 600 seconds, shown on the 12-hour clock.
    EXPECT_EQ(w.lvwRequest->topLevelItem(1)->text(4), QStringLiteral("05/06/2026 02:20:15 PM"));
    EXPECT_EQ(w.lvwRequest->topLevelItem(1)->text(3), QStringLiteral("N1002"));
    EXPECT_FALSE(w.RowShowsCleared(1));
    // Every column in view, the notice time whole without scrolling.
    QApplication::processEvents();
    // The events are processed first because the viewport has its final width only after the show
    // and layout events have run.
    EXPECT_LE(w.lvwRequest->header()->length(), w.lvwRequest->viewport()->width());

    w.cmdSelect->click(); // nothing selected
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Valid());

    // Row 1 is the open notice of 100B, so the number handed back also proves that the row chosen
    // is the one returned, not simply the first.
    w.lvwRequest->setCurrentItem(w.lvwRequest->topLevelItem(1));
    w.cmdSelect->click();
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.IdNum(), QStringLiteral("100B"));

    // With the keyboard alone: the arrow keys choose a row, Enter takes it.
    frmDischargeNotice keyed;
    keyed.show();
    keyed.lvwRequest->setFocus();
    // Two presses end on the second and last row whether or not taking the focus has already made
    // the first row current, since Down does not wrap around.
    QTest::keyClick(keyed.lvwRequest, Qt::Key_Down);
    QTest::keyClick(keyed.lvwRequest, Qt::Key_Down);
    QTest::keyClick(keyed.lvwRequest, Qt::Key_Return);
    EXPECT_TRUE(keyed.Valid());
    EXPECT_EQ(keyed.IdNum(), QStringLiteral("100B"));

    frmDischargeNotice closed;
    closed.show();
    // A row is current when the window is closed, yet closing is not choosing: the result must
    // stay invalid and the number empty.
    closed.lvwRequest->setCurrentItem(closed.lvwRequest->topLevelItem(0));
    closed.close();
    EXPECT_FALSE(closed.Valid());
    EXPECT_EQ(closed.IdNum(), QString());
}

// Follows one notice from open to cleared: a save without a sign-in writes nothing, a save with
// one stores user, remarks and time, and a new window then shows the stored clearance without
// letting it be edited. The table holds a single notice, so the queries need no WHERE.
TEST_F(DischargeSupport, ClearanceAfterTheSignInIsStoredAndTheNoticeOpensReadOnlyAfterwards)
{
    Notice(QStringLiteral("100B"), QStringLiteral("H1"), QStringLiteral("SANTOS, MARIA"), kSupportNow.addSecs(-600));
    frmClearPatient w;
    // Just the visit number is handed over; the surname checked below has to come from the
    // database.
    w.SetPatient({QString(), QStringLiteral("100B"), QString()});
    w.show();
    EXPECT_EQ(w.txtSname->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(w.txtAdmNo->text(), QStringLiteral("100B"));
    EXPECT_EQ(w.txtOrderDate->text(), QString());
    EXPECT_EQ(w.txtClearDate->text(), QStringLiteral("For clearing"));
    EXPECT_EQ(w.txtClearedBy->text(), QStringLiteral("NURSE, ONE")); // by name, as every page names a user
    EXPECT_TRUE(w.cmdSave->isEnabled());
    // Typed apostrophes are dropped; pasted ones are stored as backquotes; 30 characters at most.
    w.txtClearRemarks->setFocus();
    QTest::keyClicks(w.txtClearRemarks, QStringLiteral("it's"));
    EXPECT_EQ(w.txtClearRemarks->toPlainText(), QStringLiteral("its"));
    // Setting the text bypasses the key handling, so it stands for a paste. "O'Brien's meds" has
    // 14 characters and the 40 x's make 54; cut to 30, 16 x's are left, which is the count
    // expected in the stored remarks.
    w.txtClearRemarks->setPlainText(QStringLiteral("O'Brien's meds") + QString(40, u'x'));
    EXPECT_EQ(w.txtClearRemarks->toPlainText().size(), 30);

    // SignInAs has not been called yet, so the sign-in this click opens ends without a user.
    w.cmdSave->click(); // sign-in cancelled
    EXPECT_TRUE(w.isVisible());
    // COALESCE turns a null date into a visible word, so an open notice cannot be mistaken for an
    // empty result.
    EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(ClearDate, 'open') FROM STATION..tbNurseDischargeNotice")),
              QStringLiteral("open"));

    // The answer has to be prepared before the click, because the sign-in runs inside it.
    SignInAs(QStringLiteral("N1001"));
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Patient has been cleared for discharge.")});
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The stored user is the one who signed in for the save, and the date is the fixed clock's
    // time.
    EXPECT_EQ(One(QStringLiteral("SELECT ClearUserID || '/' || ClearRemarks || '/' || ClearDate "
                                 "FROM STATION..tbNurseDischargeNotice")),
              QStringLiteral("N1001/O`Brien`s meds") + QString(16, u'x') + QStringLiteral("/2026-05-06 14:30:15"));

    // Cleared, the notice names the user who cleared it as it named the one to clear it: by name, a
    // part of the name the employee file leaves empty leaving no blank.
    db.Exec(QStringLiteral("DELETE FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'N1001'"));
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) "
                           "VALUES ('N1001', 'DALISAY', NULL, 'RAMOS')"));
    frmClearPatient again;
    again.SetPatient({QString(), QStringLiteral("100B"), QString()});
    // The missing first name leaves one blank between the comma and RAMOS, not two.
    EXPECT_EQ(again.txtClearedBy->text(), QStringLiteral("DALISAY, RAMOS"));
    EXPECT_EQ(again.txtClearDate->text(), QStringLiteral("05/06/2026 02:30:15 PM"));
    EXPECT_TRUE(again.txtClearRemarks->isReadOnly());
    EXPECT_FALSE(again.cmdSave->isEnabled());
    frmDischargeNotice list;
    EXPECT_TRUE(list.RowShowsCleared(0));
}

// The notice names the visit's attending doctor: an admission's own first attending doctor; an ER
// visit's the first or the second doctor, as the hospital's setting has it.
TEST_F(DischargeSupport, TheNoticeNamesTheVisitsAttendingDoctor)
{
    // DB has no middle name, so his expected text ends after ANDRES, while DA shows all three
    // parts.
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                           "('DA', 'RIZAL', 'JOSE', 'PROTACIO'), ('DB', 'BONIFACIO', 'ANDRES', NULL)"));
    // An admission, kept in tbPatient with its own attending doctor. It has no ER visit row, so
    // the name can only come from AttendingDr1.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AttendingDr1) "
                           "VALUES ('2600301', 'H2', ?, '301', 'DB')"),
            {kSupportNow.addDays(-2)});
    db.Exec(QStringLiteral(
        "UPDATE PATIENT_DATA..tbOutPatient SET DoctorID1 = 'DA', DoctorID2 = 'DB' WHERE IDNum = '100B'"));
    Notice(QStringLiteral("100B"), QStringLiteral("H1"), QStringLiteral("SANTOS, MARIA"), kSupportNow.addSecs(-600));
    Notice(QStringLiteral("2600301"), QStringLiteral("H2"), QStringLiteral("CRUZ, JUAN"), kSupportNow.addSecs(-300));
    // The setting picks the doctor of an ER visit: "1" takes DoctorID1, which is DA, and "0" takes
    // DoctorID2, which is DB. The admission runs under "1" and still expects its own doctor DB.
    const struct
    {
        const char* visit;
        const char* firstAttends;
        const char* doctor;
    } cases[] = {{"2600301", "1", "DR. BONIFACIO, ANDRES"},
                 {"100B", "0", "DR. BONIFACIO, ANDRES"},
                 {"100B", "1", "DR. RIZAL, JOSE PROTACIO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.visit) + " " + c.firstAttends);
        // Removes the row of the previous case, so that one value of the setting is in force at a
        // time.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ERDoc1AttendingDR'"));
        db.Exec(QStringLiteral(
                    "INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('ERDoc1AttendingDR', ?, '1')"),
                {QString::fromLatin1(c.firstAttends)});
        // A new window for each case, as the setting has changed in the table since the last one
        // was filled.
        frmClearPatient w;
        w.SetPatient({QString(), QString::fromLatin1(c.visit), QString()});
        EXPECT_EQ(w.txtDoctor->text(), QLatin1String(c.doctor));
    }
}

// No notice is stored for 999B, so the fields stay empty and Save is disabled. A sign-in is
// prepared all the same: if the click did get through, the sign-in window would appear in the list
// of shown windows and fail the test.
TEST_F(DischargeSupport, ClearanceWithoutANoticeOffersNoSave)
{
    frmClearPatient w;
    w.SetPatient({QString(), QStringLiteral("999B"), QString()});
    w.show();
    EXPECT_EQ(w.txtAdmNo->text(), QString());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    SignInAs(QStringLiteral("N1001"));
    w.cmdSave->click();
    EXPECT_FALSE(shown.contains(QStringLiteral("frmTransaction_UserValidation")));
}

// Both windows load the notice while it is open, so the second still offers Save after the first
// has cleared it. Its save must therefore be settled by what the table holds at that moment, and
// the first user's clearance must survive.
TEST_F(DischargeSupport, TwoWorkstationsClearingOneNoticeMakeOneClearance)
{
    Notice(QStringLiteral("100B"), QStringLiteral("H1"), QStringLiteral("SANTOS, MARIA"), kSupportNow.addSecs(-600));
    frmClearPatient first;
    frmClearPatient second;
    first.SetPatient({QString(), QStringLiteral("100B"), QString()});
    second.SetPatient({QString(), QStringLiteral("100B"), QString()});
    SignInAs(QStringLiteral("N1001"));
    first.cmdSave->click();
    SignInAs(QStringLiteral("N1002"));
    second.cmdSave->click();
    EXPECT_EQ(box.Count(), 2); // the success, then the error box
    EXPECT_NE(box.All().at(1).prompt, QStringLiteral("Patient has been cleared for discharge."));
    EXPECT_NE(second.result(), QDialog::Accepted);
    EXPECT_EQ(One(QStringLiteral("SELECT ClearUserID FROM STATION..tbNurseDischargeNotice")), QStringLiteral("N1001"));
}

// The requests for admission

TEST_F(DischargeSupport, AdmissionListRevokesOnlyTheChosenPendingRequestWithItsAuditRow)
{
    Request(QStringLiteral("H1"), QStringLiteral("100B"), QString());
    Request(QStringLiteral("H2"), QStringLiteral("200B"), QString());
    Discharged(QStringLiteral("100B"));
    frmListERAdmission w;
    w.show();
    // The header row plus two requests. Column 3 holds the visit number and column 12 the status.
    ASSERT_EQ(w.mshflexList->Rows(), 3);
    EXPECT_EQ(w.mshflexList->TextMatrix(0, 12), QStringLiteral("Status"));
    EXPECT_EQ(w.mshflexList->TextMatrix(1, 3), QStringLiteral("100B"));
    EXPECT_EQ(w.mshflexList->TextMatrix(1, 12), QStringLiteral("Pending"));
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());

    // SetRow moves the current row from code; the Click signal is sent by hand so that the window
    // reacts as it does to the user's click and enables Revoke.
    w.mshflexList->SetRow(1);
    emit w.mshflexList->Click();
    ASSERT_TRUE(w.cmdOption[0]->isEnabled());
    // Answers the confirmation, so that the run gets as far as the sign-in, which is then
    // cancelled.
    box.Answer(ui::vbYes);
    w.cmdOption[0]->click(); // sign-in cancelled: nothing written, the list stays as it was
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
    EXPECT_TRUE(w.cmdOption[0]->isEnabled());

    SignInAs(QStringLiteral("N1001"));
    // Drops the messages of the cancelled attempt, so the list compared below belongs to this
    // attempt alone.
    box.Clear();
    box.Answer(ui::vbYes);
    w.cmdOption[0]->click();
    EXPECT_EQ(box.Texts(), (QStringList{QStringLiteral("Are you sure you want to revoke this ER Admission record?"),
                                        QStringLiteral("Admission request successfully revoked.")}));
    EXPECT_EQ(Audit(), QStringLiteral("N1001/Revoke for admission/2026-05-06 14:30:15"));
    // Revoking the request also reopens the visit that Discharged closed above.
    EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(DcrDate, 'open') FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '100B'")),
              QStringLiteral("open"));
    // The list reads again: the other request is left, and Revoke waits for a row to be chosen.
    ASSERT_EQ(w.mshflexList->Rows(), 2);
    EXPECT_EQ(w.mshflexList->TextMatrix(1, 3), QStringLiteral("200B"));
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    box.Clear();
    // A click on a disabled button does nothing, so no confirmation may appear.
    w.cmdOption[0]->click();
    EXPECT_EQ(box.Count(), 0);
}

// The request changes in the table after the grid has been read, as when another workstation
// handles it. Revoke must go by the table: 'A' brings the refusal and 'S' brings no message, and
// neither writes an audit row.
TEST_F(DischargeSupport, AdmissionListRefusesARequestAdmittedMeanwhileAndLeavesClosedOnesAlone)
{
    Request(QStringLiteral("H1"), QStringLiteral("100B"), QString());
    frmListERAdmission w;
    w.show();
    w.mshflexList->SetRow(1);
    emit w.mshflexList->Click();
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbER_Admitting_Communication SET RecordStatus = 'A'"));
    w.cmdOption[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't revoke this record. Patient is already been admitted.")});

    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbER_Admitting_Communication SET RecordStatus = ''"));
    // Reads the request again as pending, so that the second half starts from a row that can be
    // chosen.
    w.LoadList();
    w.mshflexList->SetRow(1);
    emit w.mshflexList->Click();
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbER_Admitting_Communication SET RecordStatus = 'S'"));
    box.Clear();
    w.cmdOption[0]->click();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
    // With nothing to list the grid shows one empty row and cannot be used.
    EXPECT_EQ(w.mshflexList->Rows(), 2);
    // One request would also give two rows, header included, so it is the disabled grid that tells
    // an empty list apart. The test does not reload here: the click on the closed request has done
    // it.
    EXPECT_FALSE(w.mshflexList->isEnabled());
}

// The revoke of an ER discharge

TEST_F(DischargeSupport, RevokeOfADischargeLooksUpTheVisitAndWritesTheSupervisorsAuditRow)
{
    Discharged(QStringLiteral("100B"));
    // Gives the visit a disposition, so the end of the test can show that the revoke removes it
    // along with the date.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'E' WHERE IDNum = '100B'"));
    // The audit row is written under this global user; this test prepares no sign-in.
    foundation::G().SupervisorUserID = QStringLiteral("SUP1");
    frmRevokeDischarge w;
    w.show();
    EXPECT_EQ(w.lblHeading[7]->text(), QStringLiteral(" "));
    w.txtIDNum->setFocus();
    QTest::keyClick(w.txtIDNum, Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please enter admission number to revoke discharge record.")});

    // Not discharged, or no ER visit: not found, and the box is cleared.
    for (const QString& number : {QStringLiteral("200B"), QStringLiteral("2400123"), QStringLiteral("1'00B")}) {
        // 200B exists but is not discharged, 2400123 has no ER visit, and 1'00B holds a quote that
        // must be taken as part of the number and end in the same answer, not in an SQL error.
        box.Clear();
        w.txtIDNum->setText(number);
        QTest::keyClick(w.txtIDNum, Qt::Key_Return);
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("No records found.")}) << number.toStdString();
        EXPECT_EQ(w.txtIDNum->text(), QString());
        EXPECT_FALSE(w.cmdRevoke[0]->isEnabled());
    }

    box.Clear();
    // Typed in lower case and still found as 100B.
    QTest::keyClicks(w.txtIDNum, QStringLiteral("100b"));
    QTest::keyClick(w.txtIDNum, Qt::Key_Return);
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(w.lblHeading[6]->text(), QStringLiteral(" H1"));
    // The headings put a blank before their value, and the time is the discharge at 13:30:15.
    EXPECT_EQ(w.lblHeading[9]->text(), QStringLiteral(" 05/06/2026 01:30:15 PM"));
    ASSERT_TRUE(w.cmdRevoke[0]->isEnabled());
    // Editing the number takes Revoke away until the next look-up.
    QTest::keyClicks(w.txtIDNum, QStringLiteral("1"));
    EXPECT_FALSE(w.cmdRevoke[0]->isEnabled());
    // The number is as it was, but Revoke comes back only through the new look-up that Return
    // starts.
    QTest::keyClick(w.txtIDNum, Qt::Key_Backspace);
    QTest::keyClick(w.txtIDNum, Qt::Key_Return);

    // Answering No leaves the window open with the visit still loaded, so Revoke can be pressed
    // again without another look-up.
    box.Answer(ui::vbNo);
    w.cmdRevoke[0]->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.cmdRevoke[0]->isEnabled());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);

    box.Clear();
    box.Answer(ui::vbYes);
    w.cmdRevoke[0]->click();
    // The confirmation comes before it, so just the last message is compared.
    EXPECT_EQ(box.Texts().last(), QStringLiteral("ER discharge record successfully revoked."));
    EXPECT_EQ(Audit(), QStringLiteral("SUP1/Revoke Discharge/2026-05-06 14:30:15"));
    EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(DcrDate, 'open') FROM PATIENT_DATA..tbERMaster WHERE IDNum = '100B'")),
              QStringLiteral("open"));
    // The visit is open again without the disposition it was discharged with.
    EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(DcrDate, 'open') || '/' || COALESCE(OPDStatus, 'none') FROM "
                                 "PATIENT_DATA..tbOutPatient WHERE IDNum = '100B'")),
              QStringLiteral("open/none"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(DischargeSupport, RevokeOfADischargeIsRefusedForAnAdmittedVisitOnlyWhenTheSettingAsks)
{
    Discharged(QStringLiteral("100B"));
    // The admission points back to the ER visit through OPDIDNum, which is what makes 100B count
    // as admitted.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, OPDIDNum) VALUES ('2400900', 'H1', '100B')"));
    // The order matters: the refused pass leaves the discharge in place for the second pass to
    // find. The other way round, the first pass would already have reopened the visit.
    for (const bool validate : {true, false}) {
        if (validate)
            Setting(QStringLiteral("ERValidAdmRevokeAdm"));
        else {
            db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ERValidAdmRevokeAdm'"));
            // Deleting the row is not enough, as the parameters are held in memory until they are
            // loaded again.
            foundation::Parameters().LoadParameters();
        }
        box.Clear();
        frmRevokeDischarge w;
        w.show();
        w.txtIDNum->setText(QStringLiteral("100B"));
        QTest::keyClick(w.txtIDNum, Qt::Key_Return);
        box.Answer(ui::vbYes);
        w.cmdRevoke[0]->click();
        if (validate) {
            EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Patient is already admitted.\r\n\r\n"
                                                              "Please revoke patient admission first.")});
            // The refusal also closes the window, unlike the No answer in the test above.
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
        } else {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 1);
        }
    }
}

TEST_F(DischargeSupport, MenusOpenTheWindowsByTheirNames)
{
    discharge::RegisterWindows();
    for (const char* name : {"frmDischargeNotice", "frmClearPatient", "frmListERAdmission", "frmRevokeDischarge"}) {
        EXPECT_TRUE(ui::IsWindowRegistered(QString::fromLatin1(name))) << name;
        // The registry outlives the test, so the names are taken out again.
        ui::UnregisterWindow(QString::fromLatin1(name));
    }
}

// A revoke killed between its two writes: both or neither.

TEST(DischargeSupportChild, Revoke)
{
    // This test is the body of the child process that the reliability test starts. In an ordinary
    // run there is no database to open, the pointer is null and the test is skipped.
    std::unique_ptr<db::Connection> conn = killharness::OpenChildDatabase("ER_DSUP_DB");
    if (!conn)
        GTEST_SKIP() << "run by the reliability tests only";
    try {
        discharge::RevokeERDischarge(*conn, QStringLiteral("KH1"), QStringLiteral("700B"), QStringLiteral("SUP1"));
    } catch (const std::exception& e) {
        // The text goes to the child's output, which the parent prints when the exit code is not
        // zero.
        FAIL() << e.what();
    }
    db::SetSaveProbe({});
    // conn is destroyed when this test ends, so the shared pointer must be cleared before that or
    // it would point to a dead connection.
    foundation::SetSharedConnection(nullptr);
}

// Starts this same program as a child and kills it at named points during the revoke. After each
// kill the discharge must stand and no audit row may exist; a last run left alone must then
// complete both writes on the same database.
TEST(DischargeSupportReliability, AKilledRevokeLeavesTheDischargeAndNoAuditRow)
{
    TestDb kdb;
    rows::Patient(QStringLiteral("KH1")).Insert(kdb.Conn());
    // The hospital and visit numbers must match the ones written into the child test.
    erfixture::ERVisit(kdb.Conn(), QStringLiteral("KH1"), QStringLiteral("700B"), QDateTime(QDate(2026, 3, 4), QTime(8, 0)));
    kdb.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DcrDate = '2026-03-04 12:00:00'"));
    auto one = [&kdb](const QString& sql) { return kdb.Own().open(sql).Text(0); };
    // Builds the child's environment: the database folder plus whatever the caller adds, which
    // wins where a key is the same.
    auto child = [&kdb](const QMap<QString, QString>& extra) {
        QMap<QString, QString> env{{QStringLiteral("ER_DSUP_DB"), kdb.Folder()}};
        env.insert(extra);
        return killharness::StartSelf(QStringLiteral("DischargeSupportChild.Revoke"), env);
    };
    // The expectations are the same at both points, since even at "commit" nothing may have become
    // permanent yet.
    killharness::KillAtPoints(kdb.Conn(), {QStringLiteral("revoke"), QStringLiteral("commit")}, child,
                              [&one](const QString&) {
                                  EXPECT_EQ(one(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbERMaster")),
                                            QStringLiteral("2026-03-04 12:00:00"));
                                  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")),
                                            QStringLiteral("0"));
                              });
    // No extra variables this time, so the child runs to its end.
    auto whole = child({});
    // Waits up to two minutes, and stops the test on a timeout because the exit code means nothing
    // until the child has finished.
    ASSERT_TRUE(whole->waitForFinished(120000));
    EXPECT_EQ(whole->exitCode(), 0) << whole->readAll().toStdString();
    // A skipped child also exits with 0, so these two checks are what prove that the revoke really
    // ran.
    EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(DcrDate, 'open') FROM PATIENT_DATA..tbERMaster")), QStringLiteral("open"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), QStringLiteral("1"));
}

} // namespace
