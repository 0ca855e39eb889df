// The hemodialysis notification: its checks as a table, the values it sends, the patient box by
// visit kind, the dialyzer and doctor look-ups, the send (pending, sign-in, failure) and the
// station list with its revoke.
#include "ChartFixture.h"
#include "db/Saves.h"
#include "TestCodeSearch.h"
#include "chart/ChartWindows.h"
#include "chart/orders/frmNotificationforHemodialysis.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimeEdit>

#include <functional>
#include <optional>

using chart::frmNotificationforHemodialysis;
using chart::HemoRequest;

namespace {

// Fixed time for the whole file. The window's default date and time, the saved Transdate and the
// expected texts all follow from it.
const QDateTime kNow(QDate(2026, 3, 2), QTime(10, 20, 30));

// A request with nothing missing, from which each test changes only what it is about. The doctor
// codes and others stay empty because they are optional.
HemoRequest Complete()
{
    HemoRequest r;
    r.hospNum = QStringLiteral("HM0001");
    r.idNum = QStringLiteral("H90001B");
    r.ward = QStringLiteral("ER");
    r.room = QStringLiteral("ER/OPD");
    r.classification = QStringLiteral("P-ay Patient");
    r.treatmentDate = QDate(2026, 3, 3);
    r.treatmentTime = QTime(14, 5, 0);
    r.duration = QStringLiteral("4");
    r.accessType = QStringLiteral("AV FISTULA");
    r.dialyzerName = QStringLiteral("FX 60");
    r.dialyzerCode = QStringLiteral("DZ1");
    r.diagnosis = QStringLiteral("AKI");
    r.dialyzate = QStringLiteral("Bicarb");
    r.heparin = QStringLiteral("Regular/dose");
    r.protamine = QStringLiteral("10 MG");
    // The three choices are button indexes. 0 is a real choice, as the priority below shows, and
    // -1 stands for none, so a check must not treat 0 as missing.
    r.transaction = 1;
    r.treatment = 2;
    r.priority = 0;
    r.bfr = QStringLiteral("300");
    r.dfr = QStringLiteral("500");
    return r;
}

// One row of the table: a change made to a complete request and the whole message expected for it,
// where an empty text means that nothing is missing.
struct MissingCase
{
    const char* name;
    std::function<void(HemoRequest&)> change;
    QString expected;
};

// The messages for a request with no field filled, in their fixed order. That order is not the
// order of the fields in the window: dialyzer and heparin come last.
const QString kAllMissing = QStringLiteral(
    "Please enter Transaction Type.\r\nPlease enter Duration.\r\nPlease enter Type of Access.\r\n"
    "Please enter Diagnosis.\r\nPlease enter Dialyzate.\r\nPlease enter Protamine Sulfate.\r\n"
    "Please enter Blood Flow Rate/BFR.\r\nPlease enter Dialysis Flow Rate/DFR.\r\nPlease enter Priority Level.\r\n"
    "Please enter Type of Treatment.\r\nPlease choose Dialyzer.\r\nPlease enter Heparin.");

// Each message except the transaction one carries its own line break in front. A text without the
// transaction message therefore starts with a break: a missing duration and heparin give
// "\r\nPlease enter Duration.\r\nPlease enter Heparin."
TEST(HemoMissingItems, MessagesInTableOrder)
{
    const MissingCase cases[] = {
        {"complete", [](HemoRequest&) {}, QString()},
        {"transaction only", [](HemoRequest& r) { r.transaction = -1; }, "Please enter Transaction Type."},
        {"duration and heparin",
         [](HemoRequest& r) {
             r.duration.clear();
             r.heparin.clear();
         },
         "\r\nPlease enter Duration.\r\nPlease enter Heparin."},
        {"blanks are missing",
         [](HemoRequest& r) { r.diagnosis = QStringLiteral("   "); },
         "\r\nPlease enter Diagnosis."},
        {"dialyzer name without its code",
         [](HemoRequest& r) { r.dialyzerCode.clear(); },
         "\r\nPlease choose Dialyzer."},
        {"dialyzer code without its name",
         [](HemoRequest& r) { r.dialyzerName.clear(); },
         "\r\nPlease choose Dialyzer."},
        {"doctors and others may stay empty",
         [](HemoRequest& r) {
             // These fields are empty in Complete() already; clearing them here keeps the case
             // valid if Complete() ever fills them.
             r.consultantCode.clear();
             r.residentCode.clear();
             r.others.clear();
         },
         QString()},
        {"nothing chosen", [](HemoRequest& r) { r = HemoRequest(); }, kAllMissing},
    };
    for (const MissingCase& c : cases) {
        // A new copy for each case, so that no change carries over into the next one.
        HemoRequest r = Complete();
        c.change(r);
        EXPECT_EQ(chart::HemoMissingItems(r), c.expected) << c.name;
    }
}

// The save takes its values by position, so a value added or moved here must be moved in the same
// way where the list is used. The dates stay date values and are not turned into text.
TEST(HemoSaveValues, TwentyFourValuesInOrderWithDatesAsDates)
{
    HemoRequest r = Complete();
    r.consultantCode = QStringLiteral("D0101");
    r.others = QStringLiteral("O2");
    const QVariantList v = chart::HemoSaveValues(r, kNow, QStringLiteral("N2001"));
    ASSERT_EQ(v.size(), 24);
    EXPECT_EQ(v[2].toDateTime(), kNow);
    // Only the first letter of the classification shown in the window is saved: "P-ay Patient"
    // gives P.
    EXPECT_EQ(v[5].toString(), QStringLiteral("P"));
    // The treatment date and time are two fields in the request but one value in the save.
    EXPECT_EQ(v[6].toDateTime(), QDateTime(QDate(2026, 3, 3), QTime(14, 5, 0)));
    // Entry n of this list is value n + 7. The empty fifth entry is v[11], the resident left out,
    // which keeps its place so that the later values do not shift.
    const QStringList texts{v[7].toString(),
                            v[8].toString(),
                            v[9].toString(),
                            v[10].toString(),
                            v[11].toString(),
                            v[12].toString(),
                            v[13].toString(),
                            v[14].toString(),
                            v[15].toString(),
                            v[16].toString(),
                            v[17].toString(),
                            v[18].toString(),
                            v[19].toString(),
                            v[20].toString(),
                            v[21].toString(),
                            v[22].toString(),
                            v[23].toString()};
    EXPECT_EQ(texts,
              (QStringList{"4",
                           "AV FISTULA",
                           "DZ1",
                           "D0101",
                           "",
                           "AKI",
                           "Bicarb",
                           "Regular/dose",
                           "O2",
                           "10 MG",
                           "1",
                           "O",
                           "2",
                           "0",
                           "300",
                           "500",
                           "N2001"}));

    // Cash, an admission, no classification.
    r.transaction = 0;
    r.idNum = QStringLiteral("2490001");
    r.classification.clear();
    const QVariantList w = chart::HemoSaveValues(r, kNow, QStringLiteral("N2001"));
    EXPECT_EQ(w[5].toString(), QString());
    EXPECT_EQ(w[17].toString(), QStringLiteral("0"));
    EXPECT_EQ(w[18].toString(), QStringLiteral("I"));
}

// Base of the window tests: a fixed clock, a code search, build-file rows and one ER patient.
// Sign-in dialogs are answered from signInAs, so no test waits for a user.
class Hemo : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Set before any window exists, because a window takes its default date and time from the
        // clock when it opens.
        db::SetFixedClock(kNow);
        m_codeSearch.emplace(db.Conn());
        // Takes the place of running a dialog. A sign-in is counted and gets signInAs as the
        // validated user, where an empty name means cancelled; any other dialog is rejected at
        // once.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                ++signIns;
                foundation::G().ValidatedUserID = signInAs;
                return int(signInAs.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        // The IDs are picked to show the sort order: as text '10' would come before '2', as
        // numbers it comes last. The rows with status 0 and with no status must both stay out of
        // the box.
        db.Exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemoAccess (AccessID, Description, STATUS) VALUES "
                               "('10', 'PERMCATH', 1), ('2', 'AV GRAFT', 1), ('1', 'AV FISTULA', 1), "
                               "('3', 'OLD CATHETER', 0), ('4', 'UNSET', NULL)"));
        // The retired dialyzer has a name that would sort first, so it would show up at once if
        // the status were ignored.
        db.Exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemoDialyzer (DialyzerID, Description, Status) VALUES "
                               "('DZ2', 'REXEED 15L', 1), ('DZ1', 'FX 60', 1), ('DZ9', 'AAA RETIRED', 0)"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                               "('D0101', 'SALVADOR', 'ERNESTO')"));
        Patient(QStringLiteral("HM0001"), QStringLiteral("MALABANAN"), QStringLiteral("TERESA"));
        ErVisit(QStringLiteral("H90001B"), QStringLiteral("HM0001"));
    }

    // Undoes SetUp in reverse. The hook goes first because it captures this fixture, and the base
    // fixture with the database goes last, after the code search that was built on its connection.
    void TearDown() override
    {
        ui::SetModalHook({});
        m_codeSearch.reset();
        db::SetFixedClock({});
        ChartFixture::TearDown();
    }

    // Both numbers are set before the window is shown. The caller owns the window, so it is gone
    // at the end of the test body, before TearDown removes the hook and the clock.
    std::unique_ptr<frmNotificationforHemodialysis> Open(const QString& idNum = QStringLiteral("H90001B"),
                                                         const QString& hospNum = QStringLiteral("HM0001"))
    {
        auto w = std::make_unique<frmNotificationforHemodialysis>();
        w->SetIdNum(idNum);
        w->SetHospNum(hospNum);
        w->show();
        return w;
    }

    // The indexes as the tests below read them: 0 to 2 the names, 3 the birth date, 5 the sex, 6
    // the station, 7 the room and 8 the classification.
    static QString Label(const frmNotificationforHemodialysis& w, int i) { return w.lblData[i]->text(); }

    // Everything the send needs, typed as a nurse would (apostrophes included).
    static void Fill(frmNotificationforHemodialysis& w)
    {
        w.cboDuration->setCurrentText(QStringLiteral("4"));
        w.cboAccessType->setCurrentText(QStringLiteral("AV GRAFT"));
        // Set directly, since the name field accepts no typed letters. Name and code are both
        // needed: either one alone counts as no dialyzer.
        w.txtDialyzer[0]->setText(QStringLiteral("FX 60"));
        w.txtDialyzer[1]->setText(QStringLiteral("DZ1"));
        w.txtDiagnosis->setText(QStringLiteral("PATIENT'S AKI"));
        w.cboDialyzate->setCurrentText(QStringLiteral("Low Calcium"));
        w.cboHeparin->setCurrentText(QStringLiteral("LMWH/dose"));
        w.txtPS->setText(QStringLiteral("10 MG O'CLOCK"));
        w.txtOthers->setPlainText(QStringLiteral("ON VENTILATOR; 'HOLD' FEEDS"));
        // The index of the clicked button is what gets saved: 1, 3 and 2 for transaction,
        // treatment and level.
        w.optTransaction[1]->click();
        w.optTreatment[3]->click();
        w.optLevel[2]->click();
        w.cboDFR->setCurrentText(QStringLiteral("700"));
        w.cboBFR->setCurrentText(QStringLiteral("400"));
        w.dtpHemo_0->setDate(QDate(2026, 3, 4));
        w.dtpHemo_1->setTime(QTime(15, 30, 0));
    }

    // The click returns only after the whole send is over, sign-in and message boxes included, so
    // a test can check the result on the next line.
    void Send(frmNotificationforHemodialysis& w) { QTest::mouseClick(w.cmdOption[0], Qt::LeftButton); }

    // Counts revoked requests too unless the condition leaves them out.
    int Requests(const QString& where = QStringLiteral("1 = 1"))
    {
        return db.Conn()
            .open(QStringLiteral("SELECT COUNT(*) FROM HEMODIALYSIS..tbHemo_Communication WHERE ") + where)
            .Value(0)
            .toInt();
    }

    // Leaves recordstatus unset, which makes the request pending. The time 08:15 comes back in the
    // message about an earlier notification, and the station decides whose list shows the request.
    void PendingRequest(const QString& idNum, const QString& hospNum, const QString& station = QStringLiteral("ER"))
    {
        db.Exec(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemo_Communication (HospNum, idnum, Transdate, StationID, "
                               "TreatmentDate, AccessType, Duration, PriorityLevel, TreatmentType, UserID) "
                               "VALUES (?, ?, '2026-03-02 08:15:00', ?, '2026-03-03 09:00:00', 'AV FISTULA', '4', "
                               "'1', '0', 'N1001')"),
                {hospNum, idNum, station});
    }

    // Optional because it needs the database connection, which is ready only in SetUp, and has to
    // go before the database does.
    std::optional<TestCodeSearch> m_codeSearch;
    // Read by the hook at each sign-in, so a test can change it while a window is open.
    QString signInAs = QStringLiteral("N2001");
    int signIns = 0;
};

TEST_F(Hemo, OpeningAnErVisitFillsThePatientBoxDatesAndAccessTypes)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, PatientClassification) "
                           "VALUES ('H90001B', 'HM0001', 'P')"));
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Notification for Hemodialysis"));
    const QStringList labels{
        Label(*w, 0), Label(*w, 1), Label(*w, 2), Label(*w, 3), Label(*w, 5), Label(*w, 6), Label(*w, 7), Label(*w, 8)};
    EXPECT_EQ(labels,
              (QStringList{"MALABANAN", "TERESA", "SANTOS", "03/04/1980", "FEMALE", "ER", "ER/OPD", "P-ay Patient"}));
    EXPECT_FALSE(Label(*w, 4).isEmpty());
    EXPECT_TRUE(w->txtDiagnosis->text().isEmpty());
    EXPECT_EQ(w->dtpHemo_0->date(), kNow.date());
    EXPECT_EQ(w->dtpHemo_0->minimumDate(), kNow.date()); // no earlier day
    // The default time is one hour after the clock: 10:20:30 becomes 11:20:30.
    EXPECT_EQ(w->dtpHemo_1->time(), QTime(11, 20, 30));
    QStringList access;
    for (int i = 0; i < w->cboAccessType->count(); ++i)
        access << w->cboAccessType->itemText(i);
    EXPECT_EQ(access, (QStringList{"AV FISTULA", "AV GRAFT", "PERMCATH"})); // numeric order, usable only
    // Nothing is preselected, so an access type that the nurse never chose cannot be sent by
    // accident.
    EXPECT_EQ(w->cboAccessType->currentIndex(), -1);
    EXPECT_FALSE(w->fraList->isVisible());
    EXPECT_EQ(box.Count(), 0);
}

// One hour after 23:30 is 00:30 of the next day, so the date has to move along with the time. The
// earliest date allowed remains today, and the nurse can still go back to it.
TEST_F(Hemo, AnOpeningAfterElevenAtNightDefaultsToTomorrow)
{
    // Replaces the clock from SetUp and must come before Open, which reads it.
    db::SetFixedClock(QDateTime(kNow.date(), QTime(23, 30, 0)));
    auto w = Open();
    EXPECT_EQ(w->dtpHemo_0->date(), kNow.date().addDays(1));
    EXPECT_EQ(w->dtpHemo_1->time(), QTime(0, 30, 0));
    EXPECT_EQ(w->dtpHemo_0->minimumDate(), kNow.date());
}

// Stored W and C both become "S-ervice Patient" and are sent as S, so the saved letter can differ
// from the stored one. A visit without a row shows and sends an empty classification.
TEST_F(Hemo, ClassificationByVisitRow)
{
    struct Case
    {
        const char* stored; // nullptr: no classification row
        const char* shown;
        const char* sent;
    };
    const Case cases[] = {
        {"P", "P-ay Patient", "P"}, {"W", "S-ervice Patient", "S"}, {"C", "S-ervice Patient", "S"}, {nullptr, "", ""}};
    for (const Case& c : cases) {
        // Removes the row of the case before, so the visit has at most one and the last case has
        // none.
        db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbERMaster"));
        if (c.stored)
            db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, PatientClassification) "
                                   "VALUES ('H90001B', 'HM0001', ?)"),
                    {QString::fromLatin1(c.stored)});
        auto w = Open();
        EXPECT_EQ(Label(*w, 8), QString::fromLatin1(c.shown)) << c.shown;
        // The label goes through HemoSaveValues, which ties the text shown to the letter sent: a
        // change to the wording of the label can change what is saved.
        HemoRequest r = Complete();
        r.classification = Label(*w, 8);
        EXPECT_EQ(chart::HemoSaveValues(r, kNow, {})[5].toString(), QString::fromLatin1(c.sent));
    }
}

// An admission reads other tables than an ER visit: the station comes from the room's own record
// (H401 gives 4F), the diagnosis from the history and the class from tbPatient2.
TEST_F(Hemo, OpeningAnAdmissionTakesRoomStationDiagnosisAndClass)
{
    Patient(QStringLiteral("HM0002"), QStringLiteral("ROSALES"), QStringLiteral("PEDRO"));
    db.Exec(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID) VALUES ('H401', '4F', 'B')"));
    rows::Admission(QStringLiteral("2490001"), QStringLiteral("HM0002"))
        .Set(QStringLiteral("RoomID"), QStringLiteral("H401"))
        .Set(QStringLiteral("AdmDate"), QDateTime(QDate(2026, 3, 1), QTime(9, 0)))
        .Insert(db.Conn());
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis) "
                           "VALUES ('2490001', 'CKD STAGE 5')"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PatientClass) VALUES ('2490001', 'S')"));
    auto w = Open(QStringLiteral("2490001"), QStringLiteral("HM0002"));
    EXPECT_EQ(Label(*w, 0), QStringLiteral("ROSALES"));
    EXPECT_EQ(Label(*w, 6), QStringLiteral("4F"));
    EXPECT_EQ(Label(*w, 7), QStringLiteral("H401"));
    EXPECT_EQ(Label(*w, 8), QStringLiteral("S-ervice Patient"));
    EXPECT_EQ(Label(*w, 4), QStringLiteral("45"));
    EXPECT_EQ(w->txtDiagnosis->text(), QStringLiteral("CKD STAGE 5"));
}

// Patient and visit are looked up separately. A missing visit leaves the names filled and the
// station empty, gives one message and keeps the window open.
TEST_F(Hemo, UnknownVisitSaysNoRecordsFound)
{
    auto w = Open(QStringLiteral("H99999B"), QStringLiteral("HM0001"));
    EXPECT_EQ(box.Texts(), QStringList{"No records found."});
    EXPECT_EQ(Label(*w, 0), QStringLiteral("MALABANAN")); // the master record was found
    EXPECT_TRUE(Label(*w, 6).isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Hemo, SendSavesEveryValueAsTypedAndCloses)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, PatientClassification) "
                           "VALUES ('H90001B', 'HM0001', 'P')"));
    auto w = Open();
    Fill(*w);
    QTest::keyClicks(w->txtConsultant[0], QStringLiteral("D0101"));
    QTest::keyClick(w->txtConsultant[0], Qt::Key_Return);
    // Enter replaces the typed code with the doctor's name, yet ConsultantID below is saved as
    // D0101, so the window has to keep the code apart from the text it shows.
    EXPECT_EQ(w->txtConsultant[0]->text(), QStringLiteral("SALVADOR ,ERNESTO"));
    Send(*w);
    EXPECT_EQ(box.Texts(), QStringList{"Notification for Hemodialysis saved."});
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_FALSE(w->isVisible());
    const db::Recordset rs = db.Own().open(QStringLiteral("SELECT * FROM HEMODIALYSIS..tbHemo_Communication"));
    ASSERT_EQ(rs.RecordCount(), 1);
    const auto t = [&rs](const char* f) { return rs.Text(QLatin1String(f)); };
    EXPECT_EQ(t("HospNum") + u'|' + t("idnum") + u'|' + t("WardID") + u'|' + t("RoomID") + u'|' + t("PatientClass"),
              QStringLiteral("HM0001|H90001B|ER|ER/OPD|P"));
    EXPECT_EQ(rs.DateTime(QStringLiteral("Transdate")), kNow);
    // The two editors, date and time, end up in one column.
    EXPECT_EQ(rs.DateTime(QStringLiteral("TreatmentDate")), QDateTime(QDate(2026, 3, 4), QTime(15, 30, 0)));
    // Apostrophes and the semicolon must arrive as typed, which holds only while the values are
    // passed as parameters and not pasted into the SQL text.
    EXPECT_EQ(t("Diagnosis"), QStringLiteral("PATIENT'S AKI"));
    EXPECT_EQ(t("ProtamineSulfate"), QStringLiteral("10 MG O'CLOCK"));
    EXPECT_EQ(t("Others"), QStringLiteral("ON VENTILATOR; 'HOLD' FEEDS"));
    EXPECT_EQ(t("ConsultantID"), QStringLiteral("D0101"));
    const QStringList rest{t("Duration"),
                           t("AccessType"),
                           t("DialyzerID"),
                           t("Dialyzate"),
                           t("Heparin"),
                           t("TransactionType"),
                           t("PatientType"),
                           t("TreatmentType"),
                           t("PriorityLevel"),
                           t("BFR"),
                           t("DFR"),
                           t("UserID")};
    EXPECT_EQ(
        rest,
        (QStringList{"4", "AV GRAFT", "DZ1", "Low Calcium", "LMWH/dose", "1", "O", "3", "2", "400", "700", "N2001"}));
    // A fresh request has no status, and that is how the pending check and the station list
    // recognise it.
    EXPECT_TRUE(rs.IsNull(QStringLiteral("recordstatus")));
}

// The pending check runs before the check for missing entries: with nothing filled in, the only
// message is the one about the earlier request. Once that one is revoked, the same click reaches
// the missing entries.
TEST_F(Hemo, PendingRequestStopsTheSendBeforeAnyOtherMessage)
{
    PendingRequest(QStringLiteral("H90001B"), QStringLiteral("HM0001"));
    auto w = Open();
    Send(*w); // nothing chosen at all
    ASSERT_EQ(box.Count(), 1);
    // The two blanks after AM belong to the expected text.
    EXPECT_EQ(box.All()[0].prompt,
              QStringLiteral("A notification was previously sent to HEMODIALYSIS at 03/02/2026 08:15:00 AM  and it is "
                             "Pending."));
    EXPECT_EQ(box.All()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(box.All()[0].style, ui::vbQuestion | ui::vbOKOnly);
    EXPECT_EQ(signIns, 0);
    EXPECT_EQ(Requests(), 1);

    // A revoked request no longer counts.
    db.Exec(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET recordstatus = 'R'"));
    box.Clear();
    Send(*w);
    EXPECT_EQ(box.Texts(), QStringList{kAllMissing});
}

// A pending check that cannot be read must not count as "nothing pending", or a second request
// could go out. The form is complete, so only the failed query can stop this send.
TEST_F(Hemo, UnreadablePendingCheckStopsTheSend)
{
    auto w = Open();
    Fill(*w);
    w->txtDialyzer[1]->setText(QStringLiteral("DZ1"));
    // With the table renamed, the query of the pending check fails.
    db.Exec(QStringLiteral("ALTER TABLE HEMODIALYSIS.tbHemo_Communication RENAME TO tbHemoGone"));
    Send(*w);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All()[0].prompt.endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(signIns, 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Hemo, CancelledSignInOrFailedSaveKeepsTheEntries)
{
    auto w = Open();
    Fill(*w);
    // An empty name makes the hook reject the sign-in. The send then ends without any message,
    // since the user cancelled it knowingly.
    signInAs.clear();
    Send(*w);
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(Requests(), 0);
    EXPECT_TRUE(w->isVisible());

    // The unit's table refuses the row: nothing is saved, no success, the window keeps everything.
    signInAs = QStringLiteral("N2001");
    // Written in SQLite's own schema.name form. RAISE(ABORT) undoes the insert and hands its text
    // over as the error, which the message box has to show.
    db.Exec(QStringLiteral("CREATE TRIGGER HEMODIALYSIS.refuse BEFORE INSERT ON tbHemo_Communication "
                           "BEGIN SELECT RAISE(ABORT, 'unit offline'); END"));
    Send(*w);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All()[0].prompt.startsWith(db::NotSavedText(QStringLiteral("unit offline"))));
    EXPECT_EQ(Requests(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtDiagnosis->text(), QStringLiteral("PATIENT'S AKI"));
    EXPECT_EQ(w->txtDialyzer[1]->text(), QStringLiteral("DZ1"));
    EXPECT_EQ(w->cboHeparin->currentText(), QStringLiteral("LMWH/dose"));

    db.Exec(QStringLiteral("DROP TRIGGER HEMODIALYSIS.refuse"));
    box.Clear();
    // Sends again without filling the form, so it succeeds only if the entries really survived the
    // cancelled sign-in and the failed save.
    Send(*w);
    EXPECT_EQ(box.Texts(), QStringList{"Notification for Hemodialysis saved."});
    EXPECT_EQ(Requests(), 1);
}

// The name field takes only Enter and deletions from the keyboard. Enter opens a list in which the
// current text is a filter, and the picked row sets name and code together so that they match.
TEST_F(Hemo, DialyzerIsPickedNeverTyped)
{
    auto w = Open();
    QLineEdit* name = w->txtDialyzer[0];
    QTest::keyClicks(name, QStringLiteral("abc"));
    EXPECT_TRUE(name->text().isEmpty());

    // Enter lists every usable dialyzer by description; Enter on a row picks it.
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(w->Picture6->isVisible());
    ui::FlexGrid& grid = *w->mshflexDialyzer;
    // The header and the two usable dialyzers; the retired one is left out.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1) + u'|' + grid.TextMatrix(0, 2), QStringLiteral("Code  |Description"));
    EXPECT_EQ(grid.TextMatrix(1, 2) + u'|' + grid.TextMatrix(2, 2), QStringLiteral("FX 60|REXEED 15L"));
    grid.SetRow(2);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_FALSE(w->Picture6->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("REXEED 15L"));
    EXPECT_EQ(w->txtDialyzer[1]->text(), QStringLiteral("DZ2"));

    // Typing changes nothing; Backspace deletes.
    QTest::keyClicks(name, QStringLiteral("X"));
    EXPECT_EQ(name->text(), QStringLiteral("REXEED 15L"));
    // Puts the cursor at the end so that Backspace removes the final L, which leaves "REXEED 15"
    // as the filter for the next search.
    name->end(false);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QStringLiteral("REXEED 15"));

    // The description then narrows the list to its beginning; the button closes the open list.
    QTest::keyClick(name, Qt::Key_Return);
    // The header and one match: only DZ2 begins with "REXEED 15".
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("DZ2"));
    // The same button opens and closes the list; here it is open, so the click only closes it and
    // runs no search.
    w->cmdDialyzer->click();
    EXPECT_FALSE(w->Picture6->isVisible());

    // No usable dialyzer at all.
    db.Exec(QStringLiteral("UPDATE HEMODIALYSIS..tbHemoDialyzer SET Status = 0"));
    // With no usable dialyzer a message takes the place of an empty list.
    w->cmdDialyzer->click();
    EXPECT_EQ(box.Texts(), QStringList{"Please check build file of dialyzers."});
    EXPECT_FALSE(w->Picture6->isVisible());
}

// Adds a second ER patient, so that the station list can hold requests of someone other than the
// patient whose window is open.
class HemoList : public Hemo
{
protected:
    void SetUp() override
    {
        Hemo::SetUp();
        Patient(QStringLiteral("HM0003"), QStringLiteral("DIZON"), QStringLiteral("CARLO"));
        ErVisit(QStringLiteral("H90003B"), QStringLiteral("HM0003"));
    }
    // Looks the visit up in column 1 below the header, because a row number is no longer valid
    // once the list has been reloaded. Gives -1 if the visit is not listed.
    static int RowOfVisit(const ui::FlexGrid& grid, const QString& idNum)
    {
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, 1) == idNum)
                return r;
        }
        return -1;
    }
    // Selects the row and presses Enter on it, which is how the user starts a revoke. The question
    // and the sign-in are over when this returns.
    void Revoke(frmNotificationforHemodialysis& w, int row)
    {
        w.mshflexLsitHemodialysis->SetRow(row);
        QTest::keyClick(w.mshflexLsitHemodialysis, Qt::Key_Return);
    }
    // Joins each log row with bars in the order of writing, so one comparison covers the number of
    // rows, their contents and their sequence.
    QStringList LogRows()
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT Idnum, Remarks, UserID, StationID FROM STATION..tbStationLogs ORDER BY LogID"));
        QStringList rows;
        for (const QVariantList& r : rs.Rows())
            rows << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString() + u'|' + r[3].toString();
        return rows;
    }
};

TEST_F(HemoList, EmptyStationListIsOneDisabledRow)
{
    auto w = Open();
    w->cmdList->click();
    EXPECT_TRUE(w->Expanded());
    EXPECT_TRUE(w->fraList->isVisible());
    ui::FlexGrid& grid = *w->mshflexLsitHemodialysis;
    // An empty list keeps one blank row under the header. The grid is disabled so that this row
    // cannot be taken for a request: Enter on it brings neither question nor sign-in.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 11);
    EXPECT_FALSE(grid.isEnabled());
    Revoke(*w, 1);
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(signIns, 0);

    w->cmdList->click();
    EXPECT_FALSE(w->Expanded());
    EXPECT_FALSE(w->fraList->isVisible());
}

// The list holds the whole station's requests; any of them can be revoked from any patient's window.
TEST_F(HemoList, AnyRequestOfTheStationCanBeRevokedAndIsLoggedUnderItsVisitNumber)
{
    PendingRequest(QStringLiteral("H90001B"), QStringLiteral("HM0001"));
    PendingRequest(QStringLiteral("H90003B"), QStringLiteral("HM0003"));
    PendingRequest(QStringLiteral("H90004B"), QStringLiteral("HM0003"), QStringLiteral("3F")); // another station
    auto w = Open(); // the window of H90001B
    w->cmdList->click();
    ui::FlexGrid& grid = *w->mshflexLsitHemodialysis;
    ASSERT_EQ(grid.Rows(), 3); // the station's requests, every patient's
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Request No."));
    // Found by visit number, so the test does not depend on the order in which the list shows the
    // requests.
    const int other = RowOfVisit(grid, QStringLiteral("H90003B"));
    ASSERT_GT(other, 0);
    EXPECT_EQ(grid.TextMatrix(other, 3), QStringLiteral("DIZON, CARLO"));

    // No to the question: nothing happens.
    box.Answer(ui::vbNo);
    Revoke(*w, other);
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure you want to revoke this request?"});
    EXPECT_EQ(signIns, 0);

    // Yes and a sign-in: another patient's request is revoked, logged under its visit number, list
    // reloaded.
    box.Clear();
    // No answer is queued this time, and the unanswered question counts as Yes. The row is looked
    // up again instead of reusing the number from before.
    Revoke(*w, RowOfVisit(grid, QStringLiteral("H90003B")));
    EXPECT_EQ(box.Texts(),
              (QStringList{"Are you sure you want to revoke this request?", "Request Successfully Revoked."}));
    ASSERT_EQ(box.Count(), 2);
    EXPECT_EQ(box.All()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(Requests(QStringLiteral("idnum = 'H90003B' AND recordstatus = 'R'")), 1);
    // Still open are the request of H90001B and the one of station 3F, so the revoke touched a
    // single row.
    EXPECT_EQ(Requests(QStringLiteral("COALESCE(recordstatus, '') = ''")), 2);
    EXPECT_EQ(LogRows(), QStringList{"H90003B|Revoked Hemo Notification|N2001|ER"});
    // The reloaded list has the header and H90001B, the one open request left at this station.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(RowOfVisit(grid, QStringLiteral("H90003B")), -1);
}

// The revoke and its log entry stand or fall together: if the log refuses its row, the request
// must stay pending, so both writes have to be undone as one.
TEST_F(HemoList, CancelledSignInOrFailedLogRevokesNothing)
{
    PendingRequest(QStringLiteral("H90001B"), QStringLiteral("HM0001"));
    auto w = Open();
    w->cmdList->click();
    signInAs.clear();
    Revoke(*w, 1);
    EXPECT_EQ(Requests(QStringLiteral("COALESCE(recordstatus, '') = ''")), 1);

    signInAs = QStringLiteral("N2001");
    box.Clear();
    // The log table sits in SQLite's main schema here. The trigger refuses only the log row, so an
    // update of the request by itself would still go through.
    db.Exec(QStringLiteral("CREATE TRIGGER main.refuse BEFORE INSERT ON tbStationLogs "
                           "BEGIN SELECT RAISE(ABORT, 'log full'); END"));
    Revoke(*w, 1);
    ASSERT_EQ(box.Count(), 2); // the question, then the error box: no success message
    EXPECT_TRUE(box.All()[1].prompt.startsWith(db::NotSavedText(QStringLiteral("log full"))));
    EXPECT_EQ(Requests(QStringLiteral("COALESCE(recordstatus, '') = ''")), 1);
    EXPECT_TRUE(LogRows().isEmpty());
    EXPECT_TRUE(w->isVisible());
}

// The chart's button opens the window on the chart's visit once the window is in the program.
TEST_F(Hemo, ChartButtonOpensTheWindowForTheChartPatient)
{
    Setting(QStringLiteral("EnableHemoNotification"), QStringLiteral("1"));
    chart::RegisterWindows();
    QString shownFor;
    // Replaces the hook from SetUp. It shows the window itself, since no dialog is really run, and
    // notes which visit it was opened for before rejecting it.
    ui::SetModalHook([&shownFor](QDialog* dialog) {
        if (auto* w = qobject_cast<frmNotificationforHemodialysis*>(dialog)) {
            w->show();
            shownFor = w->IdNum() + u'/' + w->HospNum() + u'/' + w->lblData[0]->text();
        }
        return int(QDialog::Rejected);
    });
    chart::frmFinal chart;
    chart.ShowPatient(QStringLiteral("HM0001"), QStringLiteral("H90001B"));
    // Called directly so that the test does not have to wait for the chart's timer.
    chart.Timer1_Timer();
    chart.show();
    QPushButton* button = chart.cmdNextPatient[8];
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(shownFor, QStringLiteral("H90001B/HM0001/MALABANAN"));
    // The window registry is shared by the whole program, so entries left behind would still be
    // there for later tests.
    ui::UnregisterWindow(QStringLiteral("frmNotificationforHemodialysis"));
    ui::UnregisterWindow(QStringLiteral("frmLevelCare"));
}

} // namespace

namespace {

// The list grows the window downwards within the screen: its title bar never leaves the top.
TEST_F(HemoList, TheExpandedWindowStaysOnTheScreen)
{
    auto w = Open();
    const QRect free = w->screen()->availableGeometry();
    w->cmdList->click();
    ASSERT_TRUE(w->Expanded());
    // geometry() leaves out the window frame, so the top edge has to stay 24 pixels below the free
    // area for the title bar to fit above it.
    EXPECT_GE(w->geometry().top(), free.top() + 24); // room for the title bar
    EXPECT_LE(w->geometry().bottom(), free.bottom());
    // Folding the list away resizes the window again, so both limits are checked a second time.
    w->cmdList->click();
    EXPECT_GE(w->geometry().top(), free.top() + 24);
    EXPECT_LE(w->geometry().bottom(), free.bottom());
}

} // namespace
