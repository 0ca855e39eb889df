// The registration save on the embedded database: a new patient, a returning patient, the edit
// of an open visit, the fee under its savepoint, and the faults that must roll everything back.
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/PricingLookups.h"
#include "registration/ErFee.h"
#include "registration/RegistrationSave.h"
#include "registration/VisitNumbers.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using registration::RegistrationValues;
using registration::SaveContext;

// Calls SaveRegistration directly on the demo database and compares what it returns with the rows
// it wrote. SetUp fixes the clock, loads the parameters and installs a patient search as the
// global one; TearDown takes the clock and the search away again. The tests start from
// NewPatient(), change some entries or ctx, save, and read the tables back. Faults are raised by
// SQLite triggers, and Footprint() shows whether a failed save left anything behind. The
// VisitRecord test only builds argument lists and saves nothing.
class RegistrationSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::SetFixedClock(QDateTime(QDate(2024, 5, 10), QTime(14, 0, 0)));
        foundation::ResetGlobals();
        foundation::Parameters().LoadParameters();
        m_search = suite::CreatePatientSearchComponent();
        // The factory hands back the general component type, while InitConnection and
        // SetPatientSearch are called on the concrete class. The ASSERT ends SetUp before a failed
        // cast could be used as a pointer.
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        ASSERT_NE(search, nullptr);
        search->InitConnection(m_db.Conn(), QString());
        components::SetPatientSearch(search);
        ctx.userId = QStringLiteral("N2002");
        ctx.autoRoomCharge = true;
    }
    void TearDown() override
    {
        // The global holds a plain pointer and m_search owns the object. It is cleared here
        // because m_search is destroyed with the fixture, after TearDown.
        components::SetPatientSearch(nullptr);
        // An invalid QDateTime replaces the fixed time, so 14:00 on 10 May 2024 does not carry
        // over into later tests.
        db::SetFixedClock(QDateTime());
    }

    static RegistrationValues NewPatient()
    {
        RegistrationValues v;
        v.registered = QDateTime(QDate(2024, 5, 10), QTime(13, 45, 0));
        v.name = {QStringLiteral("SANTOS"), QStringLiteral("MARIA"), QStringLiteral("LUNA")};
        // The index of the chosen option, not a code. 1 corresponds to F: the returning patient
        // test sets oldSex to F beside this value and gets no audit row for the sex.
        v.sex = 1;
        // A leap day birth. The fortieth birthday, 29 February 2024, is already past on the fixed
        // date, so the age of 40 below agrees with it.
        v.birthDateText = QStringLiteral("02/29/1984");
        v.age = QStringLiteral("40");
        v.civil = QStringLiteral("S");
        v.nationality = QStringLiteral("FIL");
        v.religion = QStringLiteral("RC");
        v.town = QStringLiteral("2400");
        v.street = QStringLiteral("12 RIZAL ST");
        v.bp = {QStringLiteral("120"), QStringLiteral("80")};
        v.temperature = QStringLiteral("37.2");
        v.weight = QStringLiteral("55");
        v.height = QStringLiteral("160");
        v.chief = QStringLiteral("ABDOMINAL PAIN");
        // Both options count from zero but are stored differently: howAdm 3 is read back as the
        // letter D, broughtBy 1 as the number 2.
        v.howAdm = 3;
        v.broughtBy = 1;
        v.doctors[0] = QStringLiteral("D001");
        v.services[0] = QStringLiteral("MED");
        v.lvlUrgency = QStringLiteral("3");
        v.dependents = {RegistrationValues::DependentRow{QStringLiteral("SANTOS, JOSE"), QStringLiteral("01/15/2010")}};
        return v;
    }

    db::Recordset Rows(const QString& sql, const db::Params& params = {}) { return m_db.Own().open(sql, params); }
    int Count(const QString& sql, const db::Params& params = {}) { return Rows(sql, params).Value(0).toInt(); }
    // A NULL column also reads as an empty string here, so where the difference matters a test
    // must ask isNull() on the value itself.
    QString Text(const QString& sql, const db::Params& params = {}) { return Rows(sql, params).Value(0).toString(); }

    // Everything a registration writes, as counts: the same before and after a rolled-back save.
    QList<int> Footprint()
    {
        // The order is fixed, since the edit test reads by position: 1 is tbOutPatient, 6 is
        // tbBillOPDailyOut and 8 is LastIDNum. Add new entries at the end.
        QList<int> counts;
        for (const char* table : {"PATIENT_DATA..tbMaster", "PATIENT_DATA..tbOutPatient", "PATIENT_DATA..tbOutPatientHistory",
                                  "PATIENT_DATA..tbERMaster", "PATIENT_DATA..tbMasterDependent", "STATION..tbStationLogs",
                                  "BILLING..tbBillOPDailyOut"})
            counts << Count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
        // These three are the counters' own values, not row counts. A number that was drawn and
        // not given back shows here even when no row was left.
        counts << Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip"))
               << Count(QStringLiteral("SELECT LastIDNum FROM PATIENT_DATA..tbERNumberCounter"))
               << Count(QStringLiteral("SELECT NextHospNum FROM PATIENT_DATA..tbMasterCounter"));
        return counts;
    }

    // Members are destroyed in reverse order, so m_search, which was given this database's
    // connection, goes before the database does.
    TestDb m_db{TestDb::Content::Demo};
    std::unique_ptr<components::SiblingComponent> m_search;
    ScriptedMsgBox m_box; // fails the test if anything is shown while the transaction is open
    // GoogleTest builds a new fixture for each test, so flags set here do not reach the next test,
    // but they do stay set for a second save within the same one.
    SaveContext ctx;
};

TEST_F(RegistrationSave, NewPatientGetsNumbersVisitRowsAuditAndFee)
{
    RegistrationValues v = NewPatient();
    const auto out = registration::SaveRegistration(m_db.Conn(), v, ctx);

    EXPECT_FALSE(out.hospNum.isEmpty());
    // The demo counter stands at 300000, so the first number drawn is 300001, with B added.
    EXPECT_EQ(out.idNum, QStringLiteral("300001B"));
    EXPECT_EQ(out.erNum, QStringLiteral("ER001001"));
    EXPECT_TRUE(out.feeError.isEmpty()) << out.feeError.toStdString();
    // The save also writes the drawn numbers back into the caller's values. The edit test depends
    // on this when it saves the same v twice.
    EXPECT_EQ(v.hospNum, out.hospNum);
    EXPECT_EQ(v.account, out.hospNum) << "a personal account is the hospital number";

    const db::Recordset visit = Rows(QStringLiteral("SELECT HospNum, AccountNum, AdmDate, VisitType, OpdType, HospPlan, "
                                                    "DoctorID1, ServiceID1, UserID FROM PATIENT_DATA..tbOutPatient "
                                                    "WHERE IDNum = ?"),
                                     {out.idNum});
    ASSERT_FALSE(visit.IsEmpty());
    EXPECT_EQ(visit.Text(QStringLiteral("HospNum")), out.hospNum);
    // The visit takes the entered registration time of 13:45, not the fixed clock's 14:00.
    EXPECT_EQ(visit.Text(QStringLiteral("AdmDate")), QStringLiteral("2024-05-10 13:45:00")) << "a date value, not regional text";
    EXPECT_EQ(visit.Text(QStringLiteral("VisitType")), QStringLiteral("E"));
    // N marks a patient new to the hospital; the returning patient below gets O.
    EXPECT_EQ(visit.Text(QStringLiteral("OpdType")), QStringLiteral("N"));
    EXPECT_EQ(visit.Text(QStringLiteral("HospPlan")), QStringLiteral("P"));
    EXPECT_EQ(visit.Text(QStringLiteral("DoctorID1")), QStringLiteral("D001"));
    EXPECT_EQ(visit.Text(QStringLiteral("UserID")), QStringLiteral("N2002"));
    const db::Recordset history = Rows(QStringLiteral("SELECT BloodPressure, HowAdm, BroughtBy, ChiefComplaints "
                                                      "FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
                                       {out.idNum});
    EXPECT_EQ(history.Text(QStringLiteral("BloodPressure")), QStringLiteral("120/80"));
    EXPECT_EQ(history.Text(QStringLiteral("HowAdm")), QStringLiteral("D"));
    EXPECT_EQ(history.Text(QStringLiteral("BroughtBy")), QStringLiteral("2"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ERNum FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"), {out.idNum}), out.erNum);
    EXPECT_EQ(Text(QStringLiteral("SELECT EmergencyLevel FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"), {out.idNum}),
              QStringLiteral("3"));
    EXPECT_EQ(Text(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {out.hospNum}),
              QStringLiteral("SANTOS"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterDependent WHERE SeqNum = ?"), {out.hospNum}), 1);

    // One audit row per filled identity field, under the visit and the signed-in user.
    const db::Recordset audit = Rows(QStringLiteral("SELECT Remarks, UserID FROM STATION..tbStationLogs WHERE Idnum = ? "
                                                    "ORDER BY rowid"),
                                     {out.idNum});
    ASSERT_GE(audit.RecordCount(), 1);
    // Ordering by rowid puts the last name first. The two spaces after "from" surround the old
    // value, which is empty for a new patient.
    EXPECT_EQ(audit.Text(QStringLiteral("Remarks")), QStringLiteral("Updated LASTNAME from  to SANTOS"));
    EXPECT_EQ(audit.Text(QStringLiteral("UserID")), QStringLiteral("N2002"));

    // The fee: slip C1001T from the demo counter, which now holds 1002.
    const db::Recordset fee = Rows(QStringLiteral("SELECT ItemID, Amount, Refnum, Description FROM BILLING..tbBillOPDailyOut "
                                                  "WHERE IdNum = ?"),
                                   {out.idNum});
    ASSERT_EQ(fee.RecordCount(), 1);
    EXPECT_EQ(fee.Text(QStringLiteral("ItemID")), QStringLiteral("5914"));
    EXPECT_EQ(fee.Text(QStringLiteral("Refnum")), QStringLiteral("C1001T"));
    EXPECT_DOUBLE_EQ(fee.Value(QStringLiteral("Amount")).toDouble(), 300.0);
    // The counter holds the next slip to use: it stood at 1001, the fee took C1001T, and the save
    // moved it on by one.
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 1002);
    EXPECT_EQ(m_box.Count(), 0);
}

TEST_F(RegistrationSave, ReturningPatientAuditsOnlyWhatChanged)
{
    RegistrationValues v = NewPatient();
    v.hospNum = QStringLiteral("10001");
    v.oldPatient = true;
    v.name = {QStringLiteral("DELA PAZ"), QStringLiteral("ROSARIO"), QStringLiteral("MENDEZ")};
    // The old values are what the save compares the entries with. All of them match except the
    // middle name, MENDOZA against MENDEZ, so exactly one audit row is due.
    v.oldLastName = QStringLiteral("DELA PAZ");
    v.oldFirstName = QStringLiteral("ROSARIO");
    v.oldMiddleName = QStringLiteral("MENDOZA");
    v.oldSex = QStringLiteral("F");
    v.oldBirthDate = v.birthDateText;
    v.oldCivilStatus = v.civil;
    v.oldNationality = v.nationality;
    v.oldReligion = v.religion;
    v.oldZipCode = v.town;
    v.oldBarangay = v.barangay;
    v.oldStreet = v.street;
    v.dependentsLoaded = false; // the stored list could not be read: it stays as it is
    // v still carries the dependent from NewPatient(), so an unchanged count shows that the entry
    // was skipped and the stored rows were not replaced.
    const int dependentsBefore =
        Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterDependent WHERE SeqNum = '10001'"));

    const auto out = registration::SaveRegistration(m_db.Conn(), v, ctx);
    EXPECT_EQ(out.hospNum, QStringLiteral("10001"));
    EXPECT_TRUE(out.idNum.endsWith(u'B'));
    // The filter keeps only the rows about changed fields, so any other log entry of the visit
    // cannot upset the count of one.
    const db::Recordset audit =
        Rows(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks LIKE 'Updated%'"),
             {out.idNum});
    ASSERT_EQ(audit.RecordCount(), 1);
    EXPECT_EQ(audit.Text(0), QStringLiteral("Updated MIDDLENAME from MENDOZA to MENDEZ"));
    EXPECT_EQ(Text(QStringLiteral("SELECT OpdType FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {out.idNum}),
              QStringLiteral("O"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterDependent WHERE SeqNum = '10001'")),
              dependentsBefore);
}

TEST_F(RegistrationSave, EditOfOpenVisitKeepsNumbersRewritesRecordAndPostsNoFee)
{
    RegistrationValues v = NewPatient();
    const auto first = registration::SaveRegistration(m_db.Conn(), v, ctx);
    // Taken after the first save, so it already includes that visit, its fee and its drawn
    // numbers. Only the effect of the edit is measured.
    const QList<int> before = Footprint();

    v.chief = QStringLiteral("ABDOMINAL PAIN, VOMITING");
    // Set only now, because the first save has to be an ordinary registration. v already holds the
    // numbers which that save wrote back.
    ctx.editOfOpenVisit = true;
    const auto second = registration::SaveRegistration(m_db.Conn(), v, ctx);
    EXPECT_EQ(second.idNum, first.idNum);
    EXPECT_EQ(second.erNum, first.erNum);
    EXPECT_EQ(Text(QStringLiteral("SELECT ChiefComplaints FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
                   {first.idNum}),
              QStringLiteral("ABDOMINAL PAIN, VOMITING"));
    const QList<int> after = Footprint();
    EXPECT_EQ(after[1], before[1]) << "no second visit row";
    EXPECT_EQ(after[6], before[6]) << "no second fee";
    EXPECT_EQ(after[8], before[8]) << "no number drawn";
}

TEST_F(RegistrationSave, AdmissionNumberFilledDrawsOnlyTheErNumber)
{
    RegistrationValues v = NewPatient();
    // With the admission number already filled, its counter must stay at 300000, while the ER
    // number is still drawn as usual.
    v.idNum = QStringLiteral("777777B");
    const auto out = registration::SaveRegistration(m_db.Conn(), v, ctx);
    EXPECT_EQ(out.idNum, QStringLiteral("777777B"));
    EXPECT_EQ(out.erNum, QStringLiteral("ER001001"));
    EXPECT_EQ(Count(QStringLiteral("SELECT LastIDNum FROM PATIENT_DATA..tbERNumberCounter")), 300000);
}

// A failure anywhere in the save leaves nothing of it, and the caller's entries as they were.
TEST_F(RegistrationSave, AFailingStepRollsTheWholeSaveBack)
{
    // Each fault stops the save at a different write, from the visit record to the discharge of
    // the OPD visit, so the rollback is tried with different amounts of work already done.
    const struct
    {
        const char* what;
        // All the triggers share the name fail. BEFORE UPDATE OF limits a trigger to updates that
        // set the named column, so other updates of the same table still pass.
        const char* trigger;
    } faults[] = {
        {"visit record", "CREATE TRIGGER PATIENT_DATA.fail BEFORE INSERT ON tbERMaster BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"detail update", "CREATE TRIGGER PATIENT_DATA.fail BEFORE UPDATE OF OxygenSaturation ON tbOutPatientHistory "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"dependents", "CREATE TRIGGER PATIENT_DATA.fail BEFORE INSERT ON tbMasterDependent BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"OPD discharge", "CREATE TRIGGER PATIENT_DATA.fail BEFORE UPDATE OF DcrDate ON tbOutPatient BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        m_db.Exec(QString::fromLatin1(fault.trigger));
        RegistrationValues v = NewPatient();
        // Together with autoDischargeOPD this makes the save update DcrDate of another visit.
        // Without the pair the last trigger would never fire and EXPECT_THROW would fail.
        v.opdVisitToDischarge = QStringLiteral("240001B");
        ctx.autoDischargeOPD = true;
        const QList<int> before = Footprint();
        EXPECT_THROW(registration::SaveRegistration(m_db.Conn(), v, ctx), db::DbError);
        // The connection is used again in the next round, so the failed save must have ended its
        // own transaction.
        EXPECT_FALSE(m_db.Conn().InTransaction());
        EXPECT_EQ(Footprint(), before);
        // Footprint() counts rows and reads counters, so it cannot see an update of an existing
        // row. The discharge date is therefore checked by itself.
        EXPECT_TRUE(Rows(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240001B'"))
                        .Value(0)
                        .isNull())
            << "the OPD visit is open again";
        // Numbers drawn before the failure must not stay in v, or a second attempt would start
        // with numbers that were rolled back.
        EXPECT_TRUE(v.hospNum.isEmpty());
        EXPECT_TRUE(v.idNum.isEmpty());
        // The next round creates a trigger of the same name, which SQLite refuses while this one
        // exists.
        m_db.Exec(QStringLiteral("DROP TRIGGER PATIENT_DATA.fail"));
    }
}

TEST_F(RegistrationSave, FailedFeeLeavesNoChargeAndNoUsedSlipButTheRegistrationStands)
{
    // Only the charge row is refused. The savepoint around the fee limits the rollback to the slip
    // and the charge, and the trigger's text comes back in feeError where a registration fault
    // would throw.
    m_db.Exec(QStringLiteral("CREATE TRIGGER BILLING.fail BEFORE INSERT ON tbBillOPDailyOut "
                             "BEGIN SELECT RAISE(ABORT, 'charge refused'); END"));
    RegistrationValues v = NewPatient();
    const auto out = registration::SaveRegistration(m_db.Conn(), v, ctx);
    EXPECT_EQ(out.feeError, QStringLiteral("charge refused"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {out.idNum}), 1);
    // A fee that goes through leaves 1002 here, so 1001 shows that the increment was undone.
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 1001) << "slip given back";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = ?"), {out.idNum}), 0);
}

TEST_F(RegistrationSave, NoSlipCounterMeansNoFee)
{
    // With no counter row there is no slip to draw. The save reports this through feeError and
    // still commits the visit.
    m_db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbERChargeSlip"));
    RegistrationValues v = NewPatient();
    const auto out = registration::SaveRegistration(m_db.Conn(), v, ctx);
    EXPECT_FALSE(out.feeError.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = ?"), {out.idNum}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"), {out.idNum}), 1);
}

TEST_F(RegistrationSave, FeeRateIsZeroWithoutARateRow)
{
    m_db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = '5914'"));
    // 5914 is the item under which the ER fee is posted. A missing rate row gives 0.0 and no
    // exception.
    EXPECT_DOUBLE_EQ(foundation::GetOtherRevenueRate(m_db.Conn(), QStringLiteral("5914"), QStringLiteral("ER")), 0.0);
}

TEST_F(RegistrationSave, SupervisorApprovalTransferAndSeniorCardAreRecorded)
{
    // The transfer row starts without ERIDNum. The save finds it by the OPD visit number 240050B
    // and fills in the new visit and the status.
    m_db.Exec(QStringLiteral("INSERT INTO STATION..tbTransferfromOPDtoER (HospNum, OPDIDNum, TransferDate) "
                             "VALUES ('10001', '240050B', '2024-05-10 13:00:00')"));
    RegistrationValues v = NewPatient();
    v.hospNum = QStringLiteral("10001");
    // Index 0 is the "yes" option for the senior citizen and for the card, so zero here is a
    // choice made and not a missing value.
    v.senior = 0;
    v.seniorCard = 0;
    // The spaces around the number are deliberate: SC-7788 is expected to be stored without them.
    v.seniorCardNumber = QStringLiteral(" SC-7788 ");
    ctx.supervisorId = QStringLiteral("S3003");
    ctx.fromOPDTransfer = true;
    ctx.opdTransferIdNum = QStringLiteral("240050B");
    const auto out = registration::SaveRegistration(m_db.Conn(), v, ctx);
    EXPECT_EQ(Text(QStringLiteral("SELECT SupervisorID FROM STATION..tbSupervisorTransaction WHERE IDNum = ?"), {out.idNum}),
              QStringLiteral("S3003"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Status FROM STATION..tbTransferfromOPDtoER WHERE OPDIDNum = '240050B'")),
              QStringLiteral("0"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ERIDNum FROM STATION..tbTransferfromOPDtoER WHERE OPDIDNum = '240050B'")),
              out.idNum);
    EXPECT_EQ(Text(QStringLiteral("SELECT SeniorCitizenID FROM PATIENT_DATA..tbMaster WHERE HospNum = '10001'")),
              QStringLiteral("SC-7788"));
}

// The arguments are recognised by position alone, so adding or moving one shifts the indexes
// below. The long form is the 37 values of the short one followed by seven more.
TEST(VisitRecord, ShortAndLongFormsCarryTheirArguments)
{
    RegistrationValues v;
    v.quarlow = 1;
    v.houseCase = 0;
    // A blank second half counts as missing, so "120" with " " gives an empty text and not "120/".
    v.bp = {QStringLiteral("120"), QStringLiteral(" ")};
    const QVariantList shortForm = registration::ErVisitRecordArgs(v, QStringLiteral("C"), QStringLiteral("U1"), false);
    ASSERT_EQ(shortForm.size(), 37);
    EXPECT_EQ(shortForm[13].toString(), QString()) << "half a blood pressure is none";
    EXPECT_EQ(shortForm[17].toString(), QString()) << "no how-admitted option";
    EXPECT_EQ(shortForm[18].toString(), QString()) << "no brought-by option";
    EXPECT_EQ(shortForm[32].toInt(), 1);
    EXPECT_EQ(shortForm[33].toInt(), 0);
    v.cap = {1, 0, 0, 1, 0, 1};
    const QVariantList longForm = registration::ErVisitRecordArgs(v, QStringLiteral("C"), QStringLiteral("U1"), true);
    ASSERT_EQ(longForm.size(), 44);
    // The four letters NULL as a string, not a null value.
    EXPECT_EQ(longForm[37].toString(), QStringLiteral("NULL"));
    // The six cap flags follow in order from position 38: cap[0] = 1 is found at 38 and cap[5] = 1
    // at 43.
    EXPECT_EQ(longForm[38].toString(), QStringLiteral("1"));
    EXPECT_EQ(longForm[43].toString(), QStringLiteral("1"));
}

} // namespace
