/*
 * Runs the yes/no patient checks against a small seeded database and compares each answer with
 * what the rows imply. The PatientChecks constructor stores the patients, visits and code tables
 * that most tests share, so changing one row can shift the expected answers of several tests. The
 * account-closed tests work differently: they install a fake patient-search component through a
 * global pointer and read billing dates from its maps instead of from the tables. A final table of
 * cases calls the checks on failing connections and verifies whether they raise, show a box or
 * stay silent.
 */
#include "foundation/PatientChecks.h"

#include "LookupTestSupport.h"
#include "components/PatientSearch.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "support/Rows.h"

#include <QDateTime>
#include <QMap>

using namespace foundation;

namespace {

// A patient-search component that holds one admission and one out-patient visit at a time, read
// from the billing dates stored for each visit.
class FakeMaster : public components::PatientMasterRecord
{
public:
    bool LoadPatient(const QString&) override { return false; }
    void Refresh() override {}
    void Update() override {}
};

using BillingDates = QMap<QString, QDateTime>;

// Holds one visit at a time in the inherited IdNumber and BillingDate, while stored plays the part
// of the database. A date changed in stored stays unseen until the visit is loaded or refreshed
// again.
class FakeAdmission : public components::AdmissionRecord
{
public:
    components::PatientMasterRecord& Patient() override { return m_patient; }
    void Refresh() override
    {
        // Counted so that a test can tell a refresh of the visit already held from a fresh load,
        // which leaves the counter alone.
        ++refreshed;
        // QMap::value gives a null QDateTime for an unknown number, so refreshing a visit that is
        // not stored makes it look unbilled.
        BillingDate = stored.value(IdNumber);
    }
    bool DischargePatient(const QString&,
                          const QString&,
                          const QString&,
                          const QString&,
                          const QString&,
                          const QString&,
                          const QString&) override
    {
        return false;
    }
    // Maps a visit number to its billing date. A null date is a visit that is still open; a
    // missing key is a visit that does not exist.
    BillingDates stored;
    int refreshed = 0;

private:
    FakeMaster m_patient;
};

class FakeOutPatient : public components::OutPatientRecord
{
public:
    components::PatientMasterRecord& Patient() override { return m_patient; }
    bool OpenOutPatient(const QString& idNum, const QString&) override
    {
        // Tests for the key and not for the date, because an open visit is stored with a null date
        // and must still open. On a miss the visit held before stays in place.
        if (!stored.contains(idNum))
            return false;
        IdNumber = idNum;
        BillingDate = stored.value(idNum);
        return true;
    }
    void Refresh() override
    {
        ++refreshed;
        BillingDate = stored.value(IdNumber);
    }
    BillingDates stored;
    int refreshed = 0;

private:
    FakeMaster m_patient;
};

// Serves as both the search component and its PatientClassRecords, so PatientClass() can return
// the object itself. Admission() and clsAdmission() hand out the same record, which means a visit
// loaded by ValidateAdmission is seen through either of them.
class FakePatientSearch : public components::clsPatientSearch, public components::PatientClassRecords
{
public:
    bool InitConnection(db::Connection&, const QString&) override { return true; }
    bool ValidatePatient(const QString&) override { return false; }
    bool ValidatePatient(const QString&, const QString&, const QString&) override { return false; }
    // Loads the visit into the shared admission record without touching its refresh counter. An
    // unknown number returns false and leaves the earlier visit loaded.
    bool ValidateAdmission(const QString& idNum) override
    {
        if (!admission.stored.contains(idNum))
            return false;
        admission.IdNumber = idNum;
        admission.BillingDate = admission.stored.value(idNum);
        return true;
    }
    bool ValidateRoom(const QString&) override { return false; }
    components::PatientMasterRecord& PatientMaster() override { return master; }
    components::AdmissionRecord& Admission() override { return admission; }
    components::PatientClassRecords& PatientClass() override { return *this; }
    components::RoomInfo& Room() override { return room; }
    components::OutPatientRecord& clsOutPatient() override { return outPatient; }
    components::AdmissionRecord& clsAdmission() override { return admission; }

    // These are public so that a test can fill the stored dates and inspect the loaded number and
    // the counters directly.
    FakeMaster master;
    FakeAdmission admission;
    FakeOutPatient outPatient;
    components::RoomInfo room;
};

class PatientChecks : public LookupTest
{
protected:
    PatientChecks()
    {
        const QVariant none;
        struct Person
        {
            const char* hosp;
            const char* last;
            QDate birth;
            QVariant status;
            QVariant seniorId;
        };
        // H1 and H3 reach the senior-citizen answer by different routes. H1 was born on 1 June
        // 1950 and is 73 on 1 March 2024, since the birthday that year is still to come; H3 is
        // only 33 but has a card number. H2 has neither and carries status 'B' for the blacklist
        // check.
        for (const Person& p : {Person{"H1", "OLD", QDate(1950, 6, 1), QStringLiteral(""), none},
                                Person{"H2", "YOUNG", QDate(1990, 6, 1), QStringLiteral("B"), none},
                                Person{"H3", "CARD", QDate(1990, 6, 1), none, QStringLiteral("SC-1")}})
            rows::Patient(QString::fromLatin1(p.hosp), QString::fromLatin1(p.last), QString())
                .Set(QStringLiteral("BirthDate"), p.birth)
                .Set(QStringLiteral("PatientStatus"), p.status)
                .Set(QStringLiteral("SeniorCitizenID"), p.seniorId)
                .Insert(db.Conn());
        const QDateTime march1(QDate(2024, 3, 1), QTime(8, 0));
        const QDateTime march5(QDate(2024, 3, 5), QTime(8, 0));
        const QDateTime march6(QDate(2024, 3, 6), QTime(8, 0));
        struct OutVisit
        {
            const char* id;
            const char* hosp;
            QVariant account;
            QDateTime admitted;
            const char* medicare;
            const char* loa;
            const char* approval;
            QDateTime billed;
            QVariant invoice;
        };
        // An account equal to the hospital number is personal, C1 is a company, and 202B has no
        // account. 200B and 201B are both billed on 6 March and differ in the approval and invoice
        // numbers, so each of those checks can be seen to depend on its own column.
        const OutVisit visits[] = {
            {"100B", "H1", QStringLiteral("H1"), march1, "NS", "", "", {}, none},
            {"200B", "H2", QStringLiteral("C1"), march5, "", "LOA1", "", march6, none},
            {"201B", "H2", QStringLiteral("C1"), march5, "NN", "LOA1", "APP1", march6, QStringLiteral("INV9")},
            {"202B", "H2", none, march5, "", "", "", {}, none},
            {"300B", "H3", QStringLiteral("H3"), march5, "NE", "", "", {}, none},
        };
        for (const OutVisit& v : visits)
            rows::Visit(QString::fromLatin1(v.id), QString::fromLatin1(v.hosp))
                .Set(QStringLiteral("AccountNum"), v.account)
                .Set(QStringLiteral("AdmDate"), v.admitted)
                .Set(QStringLiteral("MedicareType"), QString::fromLatin1(v.medicare))
                .Set(QStringLiteral("LOANum"), QString::fromLatin1(v.loa))
                .Set(QStringLiteral("HMOApprovalNum"), QString::fromLatin1(v.approval))
                .Set(QStringLiteral("BillingDate"), v.billed)
                .Set(QStringLiteral("InvoiceNum"), v.invoice)
                .Insert(db.Conn());
        // Admitted one hour before 2024 begins and given the same MedicareType as 100B, so that a
        // later CF4 start date is what rules this admission out.
        rows::Admission(QStringLiteral("5001"), QStringLiteral("H1"))
            .Set(QStringLiteral("AdmDate"), QDateTime(QDate(2023, 12, 31), QTime(23, 0)))
            .Set(QStringLiteral("MedicareType"), QStringLiteral("NS"))
            .Insert(db.Conn());
        // 5002 has a row with no usable values, so its false answers come from the columns and not
        // from a missing row.
        Exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageId, PatientsMed) VALUES ('5001', 'AP1', 1), "
             "('5002', '', NULL)");
        Exec("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum) VALUES ('100B', 'H1')");
        // The tests count 'F' and 'P' as a discharge notice but not 'S'.
        Exec("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS) VALUES ('100B', 'F'), ('200B', 'S'), "
             "('201B', 'P')");
        Exec("INSERT INTO PATIENT_DATA..tbERForOR (IDNum) VALUES ('100B')");
        // One row per outcome: 100B is pending, 200B is revoked by 'R', and 201B has an OR number,
        // which marks it as paid.
        Exec("INSERT INTO BILLING..tbCashAssessment (idnum, StationID, RecordStatus, ORNumber) VALUES "
             "('100B', 'ER', NULL, ''), ('200B', 'ER', 'R', ''), ('201B', 'ER', '', 'OR-123')");
        Exec("INSERT INTO capd..tbcapdware_Invent (TransType, ItemID) VALUES ('ZPACKAGE AND CASERATE', 'M4')");
        Exec("INSERT INTO capd..tbCapdZFirstPackage (HospNum, IDNum, LastPDTransaction) VALUES ('H1', '', '03/01/2024 "
             "PD #12')");
        // The null status leaves H1 pending, while 'A' means that H2 has been admitted already.
        Exec("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RecordStatus) VALUES "
             "('H1', '100B', NULL), ('H2', '200B', 'A')");
        // P1 allows a separate claim and P2 does not. Visit 100B has both problems and still
        // passes, so one allowing problem is enough; 200B has only P2 and fails.
        Exec("INSERT INTO BUILD_FILE..tbPatientProblem (PPCODE, AllowSeparateClaim) VALUES ('P1', '1'), ('P2', '0')");
        Exec("INSERT INTO STATION..tbPatientProblem (idnum, PPCODE) VALUES ('100B', 'P2'), ('100B', 'P1'), ('200B', "
             "'P2')");
        Exec("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, Class) VALUES ('C1', 'ACME', ''), ('C9', "
             "'MEDS', 'S')");
        // D1 lies well before the fixed clock and D2 well after it. D3 has no date, which the
        // check treats as not expired.
        Exec("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, PRCExpireDate) VALUES ('D1', '2020-01-01'), ('D2', "
             "'2099-01-01'), "
             "('D3', NULL)");
        // Pins today to 10 March 2024, so that answers relative to the current date do not change
        // with the day the tests run.
        db::SetFixedClock(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
    }
};

TEST_F(PatientChecks, OneQueryChecks)
{
    EXPECT_TRUE(IsERRegistered("100B", "H1"));
    EXPECT_FALSE(IsERRegistered("100B", "H2")); // the visit of another hospital number
    // The blanks on both sides must be trimmed before the number is compared.
    EXPECT_TRUE(HasDischargeNotice(" 100B "));
    EXPECT_FALSE(HasDischargeNotice("200B")); // only saved
    EXPECT_TRUE(HasDischargeNotice("201B"));
    EXPECT_TRUE(IsTaggedForOR("100B"));
    EXPECT_FALSE(IsTaggedForOR("200B"));
    EXPECT_TRUE(HasPendingCashAssessment("100B"));
    EXPECT_FALSE(HasPendingCashAssessment("200B")); // revoked
    EXPECT_TRUE(HasAdmissionPackage(" 5001 "));
    EXPECT_FALSE(HasAdmissionPackage("5002"));
    EXPECT_TRUE(IsZPackageItem("M4"));
    EXPECT_FALSE(IsZPackageItem("M5"));
    // The hospital number comes first here, whereas IsERRegistered takes the visit number first.
    // Both are strings, so swapped arguments compile and simply find no row.
    EXPECT_TRUE(HasPendingERAdmitting("H1", "100B"));
    EXPECT_FALSE(HasPendingERAdmitting("H2", "200B")); // already admitted
    EXPECT_TRUE(IsBlacklisted(" H2 "));
    EXPECT_FALSE(IsBlacklisted("H1"));
    EXPECT_TRUE(AllowsSeparateClaim("100B"));
    EXPECT_FALSE(AllowsSeparateClaim("200B"));
    EXPECT_TRUE(IsEmployeeMedAccount(" C9 "));
    EXPECT_FALSE(IsEmployeeMedAccount("C1"));
    EXPECT_TRUE(Check_PatientsMed("5001"));
    EXPECT_FALSE(Check_PatientsMed("5002"));
    // 100B has no row in tbPatient2 at all, unlike 5002, whose PatientsMed is null; both count as
    // no.
    EXPECT_FALSE(Check_PatientsMed("100B"));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PatientChecks, ProcedureChecks)
{
    EXPECT_TRUE(IsSeniorCitizen("100B")); // 73 at the visit
    EXPECT_FALSE(IsSeniorCitizen("200B"));
    EXPECT_TRUE(IsSeniorCitizen("300B")); // senior-citizen card on file
    EXPECT_FALSE(IsSeniorCitizen("NONE"));
    EXPECT_TRUE(IsValidPHICPatient("100B"));
    // 201B has MedicareType "NN", while the valid 100B has "NS".
    EXPECT_FALSE(IsValidPHICPatient("201B")); // non-member
    EXPECT_FALSE(IsValidPHICPatient("200B"));
    EXPECT_TRUE(IsDoctorPRCExpired("D1"));
    EXPECT_FALSE(IsDoctorPRCExpired("D2"));
    EXPECT_FALSE(IsDoctorPRCExpired("D3"));
    EXPECT_FALSE(IsDoctorPRCExpired("D9")); // no row
    EXPECT_TRUE(HasUnpaidAssessments("100B", "ER"));
    // The station is part of the match: the unpaid row of 100B belongs to ER, so station 3F finds
    // nothing.
    EXPECT_FALSE(HasUnpaidAssessments("100B", "3F"));
    EXPECT_FALSE(HasUnpaidAssessments("201B", "ER")); // paid
    EXPECT_TRUE(IsForReceivableUpdate(" 200B "));     // billed, not invoiced
    EXPECT_FALSE(IsForReceivableUpdate("201B"));      // invoiced
    EXPECT_FALSE(IsForReceivableUpdate("100B"));      // not billed
    EXPECT_FALSE(IsForReceivableUpdate("NONE"));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PatientChecks, ZFirstPackageClearsTheLastTransactionFirst)
{
    // This call has to come first. It fills the shared ZPackageLastPDTransaction, so that the
    // blank value after the H2 call proves the check clears old text even when it finds no
    // package.
    EXPECT_TRUE(Check_ZFirstPackage("H1"));
    EXPECT_EQ(LookupValues().ZPackageLastPDTransaction, "03/01/2024 PD #12");
    EXPECT_FALSE(Check_ZFirstPackage("H2"));
    EXPECT_EQ(LookupValues().ZPackageLastPDTransaction, "");
}

// The fake starts with A2 loaded and a patient kind that contradicts the number asked for.
// Check_AccountClosed has to load the visit it was given and choose admission or out-patient by
// the number, because trusting the loaded record or the kind would report on the wrong visit.
TEST_F(PatientChecks, AccountClosedOfTheVisitAsked)
{
    FakePatientSearch search;
    components::SetPatientSearch(&search);
    const QDateTime billed(QDate(2024, 3, 1), QTime(8, 0));
    // A1 and 1B are open, A2 and 2B are billed, so each record type has one visit for either
    // answer.
    search.admission.stored = {{QStringLiteral("A1"), QDateTime()}, {QStringLiteral("A2"), billed}};
    search.outPatient.stored = {{QStringLiteral("1B"), QDateTime()}, {QStringLiteral("2B"), billed}};
    // The patient list loaded another admission and calls every patient an out-patient.
    ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("A2")));
    // With kind "O" an admission number must still go to the admission record. Further down the
    // kind becomes "I" while numbers ending in B are asked for, which tests the opposite mismatch.
    foundation::Patient().SetKind(QStringLiteral("O"));
    EXPECT_FALSE(Check_AccountClosed(QStringLiteral("A1"), true));
    // Shows that A1 replaced the preloaded A2. Without this check, the false answer alone would
    // not tell which visit was read.
    EXPECT_EQ(search.admission.IdNumber, QStringLiteral("A1"));
    EXPECT_FALSE(Check_AccountClosed(QStringLiteral(" A1 "), true));
    // The first call loads A1 through ValidateAdmission, which leaves the counter at 0. The second
    // trims " A1 " to the number already held and refreshes it, which makes 1.
    EXPECT_EQ(search.admission.refreshed, 1); // the visit held already is read again

    // Changes only the stored date. The record still holds the old null date, so the next answer
    // is true only if the check refreshes it.
    search.admission.stored[QStringLiteral("A1")] = billed;
    // The second argument decides whether a closed account is announced: false answers without a
    // box, true shows the warning checked below.
    EXPECT_TRUE(Check_AccountClosed(QStringLiteral("A1"), false));
    EXPECT_EQ(box.Count(), 0);
    EXPECT_TRUE(Check_AccountClosed(QStringLiteral("A1"), true));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().front().prompt,
              "The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify "
              "the Billing staff immediately for further instructions.");
    EXPECT_EQ(box.All().front().style, ui::vbExclamation);
    EXPECT_EQ(box.All().front().title, "Notification");

    foundation::Patient().SetKind(QStringLiteral("I"));
    EXPECT_TRUE(Check_AccountClosed(QStringLiteral("2B"), false));
    EXPECT_FALSE(Check_AccountClosed(QStringLiteral("1B"), true));
    EXPECT_FALSE(Check_AccountClosed(QStringLiteral("NONE"), true)); // no such visit
    // Still the single box from A1: the closed 2B was asked about quietly, and neither the open 1B
    // nor the unknown number gives a warning.
    EXPECT_EQ(box.Count(), 1);
    // The global pointer refers to a local object, so it is cleared before search goes out of
    // scope.
    components::SetPatientSearch(nullptr);
}

TEST_F(PatientChecks, AccountClosedWithoutTheComponentRaises)
{
    // Without a component the check cannot know the billing date, and it must raise instead of
    // reporting the account as open.
    components::SetPatientSearch(nullptr);
    EXPECT_THROW(Check_AccountClosed(QStringLiteral("A1"), true), std::exception);
}

TEST_F(PatientChecks, CF4RequiredByStartDateAndPhilHealth)
{
    EXPECT_TRUE(IsCF4Required("100B")); // no start date: the PhilHealth check alone
    EXPECT_FALSE(IsCF4Required("200B"));
    // SetSetting replaces the row and reloads the parameters at once, so the calls that follow use
    // the new start date. 100B was admitted at 08:00 on that very day and counts as in time.
    SetSetting("CF4RequireStart", "2024-03-01");
    EXPECT_TRUE(IsCF4Required("100B"));  // admitted on the start date
    EXPECT_FALSE(IsCF4Required("5001")); // admitted before it
    SetSetting("CF4RequireStart", "2024-03-02");
    EXPECT_FALSE(IsCF4Required("100B"));
    // 300B was admitted on 5 March, after the start date, and its MedicareType "NE" passes the
    // PhilHealth check just as "NS" does.
    EXPECT_TRUE(IsCF4Required("300B"));
}

TEST_F(PatientChecks, CF4StartLaterThanTheVisitSkipsThePhilHealthCheck)
{
    SetSetting("CF4RequireStart", "2025-01-01");
    // Rebuilds the visit table with only the two columns that the date comparison needs. Any
    // statement that asks for MedicareType now fails.
    Exec("DROP TABLE PATIENT_DATA.tbOutPatient");
    Exec("CREATE TABLE PATIENT_DATA.tbOutPatient (IDNum TEXT, AdmDate TEXT)");
    Exec("INSERT INTO PATIENT_DATA.tbOutPatient VALUES ('100B', '2024-03-01 08:00:00')");
    EXPECT_FALSE(IsCF4Required("100B")); // the PhilHealth procedure, which reads more columns, never runs
    // This is the assertion that proves the order of the steps. IsCF4Required answers false after
    // a database error too, but it then shows a box, so false together with no box means the
    // second check was skipped.
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PatientChecks, LOAAndApproval)
{
    // AccountNum equals the hospital number, so no company is involved and the missing LOA does
    // not matter.
    EXPECT_TRUE(Check_LOAApproval("H1", "100B"));  // personal account
    EXPECT_TRUE(Check_LOAApproval("h1 ", "100B")); // the same hospital number as the server compares it
    EXPECT_FALSE(Check_LOAApproval("H2", "200B")); // company: LOA without approval number
    EXPECT_TRUE(Check_LOAApproval("H2", "201B"));  // both numbers
    EXPECT_TRUE(Check_LOAApproval("H2", "202B"));  // no account at all
    // Visit 200B belongs to H2. The hospital number and the visit number must match the same row,
    // otherwise the answer is false.
    EXPECT_FALSE(Check_LOAApproval("H1", "200B")); // not this patient's visit
}

// Each row fixes how one check behaves when its statement fails outside a save. The last column is
// compared only for Box and Silent, so it is left blank for Raise. Answer() turns the bool into
// text because all cases share one call type that returns QString. The lambdas delay the call
// until ExpectErrorStyle has prepared the failing connection, and each one runs twice, first
// inside a save and then outside.
const ErrorCase kPatientCheckErrors[] = {
    {"IsERRegistered", ErrorStyle::Raise, [] { return Answer(IsERRegistered("100B", "H1")); }, ""},
    {"HasDischargeNotice", ErrorStyle::Raise, [] { return Answer(HasDischargeNotice("100B")); }, ""},
    {"IsTaggedForOR", ErrorStyle::Box, [] { return Answer(IsTaggedForOR("100B")); }, "false"},
    {"HasPendingCashAssessment", ErrorStyle::Raise, [] { return Answer(HasPendingCashAssessment("100B")); }, ""},
    {"HasAdmissionPackage", ErrorStyle::Silent, [] { return Answer(HasAdmissionPackage("5001")); }, "false"},
    {"IsZPackageItem", ErrorStyle::Box, [] { return Answer(IsZPackageItem("M4")); }, "false"},
    {"HasPendingERAdmitting", ErrorStyle::Box, [] { return Answer(HasPendingERAdmitting("H1", "100B")); }, "false"},
    {"IsBlacklisted", ErrorStyle::Box, [] { return Answer(IsBlacklisted("H2")); }, "false"},
    {"AllowsSeparateClaim", ErrorStyle::Box, [] { return Answer(AllowsSeparateClaim("100B")); }, "false"},
    {"IsEmployeeMedAccount", ErrorStyle::Raise, [] { return Answer(IsEmployeeMedAccount("C9")); }, ""},
    {"IsSeniorCitizen", ErrorStyle::Raise, [] { return Answer(IsSeniorCitizen("100B")); }, ""},
    {"IsValidPHICPatient", ErrorStyle::Box, [] { return Answer(IsValidPHICPatient("100B")); }, "false"},
    {"IsDoctorPRCExpired", ErrorStyle::Box, [] { return Answer(IsDoctorPRCExpired("D1")); }, "false"},
    {"HasUnpaidAssessments", ErrorStyle::Box, [] { return Answer(HasUnpaidAssessments("100B", "ER")); }, "false"},
    {"IsForReceivableUpdate", ErrorStyle::Raise, [] { return Answer(IsForReceivableUpdate("200B")); }, ""},
    {"Check_ZFirstPackage", ErrorStyle::Box, [] { return Answer(Check_ZFirstPackage("H1")); }, "false"},
    {"Check_PatientsMed", ErrorStyle::Raise, [] { return Answer(Check_PatientsMed("5001")); }, ""},
    {"IsCF4Required", ErrorStyle::Box, [] { return Answer(IsCF4Required("100B")); }, "false"},
    {"Check_LOAApproval", ErrorStyle::Raise, [] { return Answer(Check_LOAApproval("H1", "100B")); }, ""},
};

// Derives from the plain GoogleTest class and not from LookupTest, since these cases need no
// seeded rows: ExpectErrorStyle sets up its own failing connections and message boxes.
class PatientCheckErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(PatientCheckErrors, FollowTheirErrorStyle)
{
    ExpectErrorStyle(GetParam());
}

// The case name becomes the suffix of the test name, so it has to be unique within the table.
INSTANTIATE_TEST_SUITE_P(Cases, PatientCheckErrors, ::testing::ValuesIn(kPatientCheckErrors), [](const auto& p) {
    return CaseName(p.param.name);
});

} // namespace
