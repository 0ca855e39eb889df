// The discharge and room transfer window of the chart's in-patient.
#include "ERRecordFixture.h"
#include "discharge/frmDischargeMenu.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest/QTest>

namespace {

using discharge::frmDischargeMenu;

// This stands three days after the admission seeded in SetUp, on the other side of the year's end,
// so the tests have one later day (January 3) and one earlier day (January 1) to try on the
// picker.
const QDateTime kMenuNow(QDate(2026, 1, 2), QTime(10, 0, 0));

class DischargeMenu : public erfixture::ERRecordTest
{
protected:
    void SetUp() override
    {
        ERRecordTest::SetUp();
        db::SetFixedClock(kMenuNow);
        rows::Patient(QStringLiteral("H5"), QStringLiteral("LIM"), QStringLiteral("ROSA")).Insert(db.Conn());
        // Admitted in December, discharged in January.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) "
                               "VALUES ('2400500', 'H5', '2025-12-30 21:15:00', '301')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('3F', 'THIRD FLOOR')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomRate) VALUES ('302', '3F', 1500)"));
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // admission.
        ASSERT_TRUE(components::PatientSearch().ValidateAdmission(QStringLiteral("2400500")));
    }
    // Adds a notice with the given RECORDSTATUS. The refusal test calls it while the window is
    // already open, so the window has to read the status at the click and not when it is built.
    void Order(const QString& status)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS) "
                               "VALUES ('2400500', 'H5', ?)"),
                {status});
    }
    // The room is the one the seeded admission holds, so the window's old room and the database
    // agree at the start.
    discharge::DischargeMenuPatient Chart() const
    {
        return {QStringLiteral("2400500"), QStringLiteral("301"), QStringLiteral("D0101")};
    }
    // Joins the four discharge columns into one text so that a single comparison covers them. In
    // SQL a NULL makes a whole || chain NULL, hence the COALESCE on each column; a patient still
    // in the room reads "open///". The query names no visit and relies on the seeded one being the
    // row it gets.
    QString Discharge() { return One(QStringLiteral("SELECT COALESCE(DcrDate, 'open') || '/' || COALESCE(ResultCode, '') || '/' || "
                                                    "COALESCE(DispositionCode, '') || '/' || COALESCE(DischargedBy, '') "
                                                    "FROM PATIENT_DATA..tbPatient")); }
};

TEST_F(DischargeMenu, DischargeIsRefusedUntilBillingPrintedTheSheetAndWhileRequestsArePending)
{
    frmDischargeMenu w(Chart());
    EXPECT_EQ(w.txtAdmDate->text(), QStringLiteral("12/30/2025"));
    EXPECT_EQ(w.txtAdmTime->text(), QStringLiteral("09:15:00 PM"));
    EXPECT_EQ(w.txtOldRoom->text(), QStringLiteral("301"));
    EXPECT_EQ(w.dtpDCRDate[0]->date(), QDate(2026, 1, 2));
    // The picker keeps the date between the admission and the server's date.
    w.dtpDCRDate[0]->setDate(QDate(2026, 1, 3));
    EXPECT_EQ(w.dtpDCRDate[0]->date(), QDate(2026, 1, 2));

    // The same window is pressed three times while the rows change beneath it: with no notice,
    // with "F", then with "P" plus a request whose status is NULL. Each press gets one check
    // further, which fixes the order of the three texts compared below.
    w.cmdOptions[0]->click();
    Order(QStringLiteral("F"));
    w.cmdOptions[0]->click();
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RECORDSTATUS = 'P'"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RecordStatus) "
                           "VALUES ('R1', 'H5', '2400500', NULL)"));
    w.cmdOptions[0]->click();
    EXPECT_EQ(box.Texts(),
              (QStringList{QStringLiteral("You are not allowed to discharge this patient. Please process/send first the "
                                          "Discharge Order to Billing Dept."),
                           QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print "
                                          "the Processing Sheet."),
                           QStringLiteral("Patient has pending request(s)! Can't discharge this patient.")}));
    EXPECT_EQ(Discharge(), QStringLiteral("open///"));
}

TEST_F(DischargeMenu, DischargeRecordsTheLoggedInUserWithTheChosenResultAndDisposition)
{
    Order(QStringLiteral("P"));
    frmDischargeMenu w(Chart());
    w.dtpDCRDate[0]->setDate(QDate(2026, 1, 1));
    // Date and time come from two controls and must end up in one value: January 1 and 08:05 are
    // stored as "2026-01-01 08:05:00".
    w.dtpDCRTime->setTime(QTime(8, 5, 0));
    // "Died" goes with "Autopsied" alone.
    w.optDisposition[3]->click();
    EXPECT_TRUE(w.optResults[3]->isChecked());
    w.optResults[0]->click();
    EXPECT_TRUE(w.optResults[3]->isChecked());
    w.optDisposition[0]->click();
    EXPECT_FALSE(w.optResults[3]->isChecked());
    w.optResults[1]->click();

    // The answer is queued before the click because the question is asked and answered inside
    // click().
    box.Answer(ui::vbNo);
    w.cmdOptions[0]->click();
    EXPECT_EQ(Discharge(), QStringLiteral("open///"));

    // The window tests no right: Yes discharges under the logged-in user, with no sign-in.
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    box.Answer(ui::vbYes);
    w.cmdOptions[0]->click();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Patient successfully discharged."));
    // The stored codes are one above the button indexes: optResults[1] gives result 2 and
    // optDisposition[0] gives disposition 1. The last part is N1 and not the N1001 set up for a
    // sign-in.
    EXPECT_EQ(Discharge(), QStringLiteral("2026-01-01 08:05:00/2/1/N1"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(DischargeMenu, RoomTransferTakesOnlyAKnownRoomAndRecordsItsRate)
{
    frmDischargeMenu w(Chart());
    // The spy is connected before the first click, so the count of one at the end also proves that
    // the two refused transfers sent no signal.
    QSignalSpy moved(&w, &frmDischargeMenu::RoomTransferred);
    w.show();
    w.cmdTransfer[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't Save a Blank New Room")});

    box.Clear();
    // No Return is pressed here, unlike the typed room further down, so the refusal has to hold
    // for a room that merely stands in the box. It is silent: neither a question nor a message
    // appears.
    w.txtNewRoom->setText(QStringLiteral("999"));
    w.cmdTransfer[0]->click(); // an unknown room is never moved to
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(One(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient")), QStringLiteral("301"));

    // keyClicks adds to what the box holds, so without the clear the room would read "999302".
    w.txtNewRoom->clear();
    w.txtNewRoom->setFocus();
    QTest::keyClicks(w.txtNewRoom, QStringLiteral("302"));
    QTest::keyClick(w.txtNewRoom, Qt::Key_Return);
    EXPECT_EQ(w.txtNewStation->text(), QStringLiteral("THIRD FLOOR"));
    w.dtpTimeTransfer->setTime(QTime(9, 45, 0));
    SignInAs(QStringLiteral("N1002")); // never asked: the transfer is the logged-in user's
    box.Answer(ui::vbYes);
    w.cmdTransfer[0]->click();
    EXPECT_EQ(box.Texts(), (QStringList{QStringLiteral("Are you sure you want to Transfer this patient  to Room 302"),
                                        QStringLiteral("Patient Successfully Transfered to 302")}));
    EXPECT_EQ(One(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient")), QStringLiteral("302"));
    // One history row ties the transfer together: the old and new room, the 1500 seeded for room
    // 302 (a real number, hence "1500.0"), the fixed day with the time set above, and the
    // logged-in N1.
    EXPECT_EQ(One(QStringLiteral("SELECT OldRoomID || '/' || NewRoomID || '/' || RoomRate || '/' || TransferDate || '/' || "
                                 "UserID FROM PATIENT_DATA..tbPatientRoomHistory")),
              QStringLiteral("301/302/1500.0/2026-01-02 09:45:00/N1"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
    // This is fatal on failure because the next line takes the first signal by its index.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toString(), QStringLiteral("302"));
}

} // namespace
