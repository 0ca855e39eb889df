// Identifiers that would break a pasted statement reach the database only as values.
#include "LookupTestSupport.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/PricingLookups.h"
#include "support/Rows.h"

#include <QDateTime>

using namespace foundation;

namespace {

// The apostrophe would end a quoted SQL literal early, so this key can match its row only when it
// is bound as a parameter.
const QString kQuoteKey = QStringLiteral("O'BRIEN-1");
const QString kLongKey = QString(50, u'K');

class LookupBadInput : public LookupTest
{
protected:
    LookupBadInput()
    {
        // The third key is stored in lower case and later looked up as "ABC1", so finding it
        // depends on a comparison that ignores case. These three patients are also the number that
        // TablesIntact() expects.
        for (const QString& key : {kQuoteKey, kLongKey, QStringLiteral("abc1")}) {
            rows::Patient(key, QStringLiteral("LAST"), QStringLiteral("FIRST"))
                .Set(QStringLiteral("MiddleName"), QStringLiteral("M"))
                .Set(QStringLiteral("SEX"), QStringLiteral("F"))
                .Set(QStringLiteral("PatientStatus"), QStringLiteral("B"))
                .Insert(db.Conn());
            // The visit number is the key plus "B", for example "O'BRIEN-1B". AccountNum equals
            // the hospital number, which makes the account a personal one and lets
            // Check_LOAApproval pass without a company's LOA.
            rows::Visit(key + "B", key)
                .Set(QStringLiteral("AccountNum"), key)
                .Set(QStringLiteral("AdmDate"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)))
                .Set(QStringLiteral("LOANum"), QStringLiteral(""))
                .Set(QStringLiteral("HMOApprovalNum"), QStringLiteral(""))
                .Insert(db.Conn());
            // Classification 'P' is what GetPatientClassText turns into "PAY PATIENT" in the test
            // below.
            Exec("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, PatientClassification) VALUES (?, ?, 'P')",
                 {key + "B", key});
            Exec("INSERT INTO BILLING..tbBillOPDailyOut (IdNum, ItemID, Refnum) VALUES (?, 'I1', ?)", {key + "B", key});
        }
    }

    // Counts the patients against the three seeded by the constructor. A dropped table makes the
    // query itself fail, and added or deleted rows change the count, so a new key in the
    // constructor needs a new number here.
    bool TablesIntact() { return db.Own().open("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbMaster").Integer("n") == 3; }
};

// Keys with an apostrophe, 50 characters or another case, with trailing blanks, are found.
TEST_F(LookupBadInput, OddKeysAreFoundAsOnTheServer)
{
    for (const QString& key : {kQuoteKey, kLongKey, QStringLiteral("ABC1")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(GetPatientName(key + "  "), "LAST, FIRST M");
        EXPECT_EQ(GetPatientSex(key), "F");
        // The answer is true because the fixture stores PatientStatus 'B' for these patients; the
        // blank added to the key must not spoil the match.
        EXPECT_TRUE(IsBlacklisted(key + " "));
        EXPECT_TRUE(IsERRegistered(key + "B", key));
        EXPECT_EQ(GetPatientClassText(key + "B  "), "PAY PATIENT");
        EXPECT_TRUE(Check_LOAApproval(key, key + "B")); // personal account
        EXPECT_TRUE(Check_RefNumUsed(key + " "));
        EXPECT_TRUE(Check_RefNumItemUsed(key, "I1"));
    }
    // Some look-ups answer a database error with a box and a fallback value, so an empty box count
    // shows that no such error was hidden on the way.
    EXPECT_EQ(box.Count(), 0);
}

struct BadInput
{
    // Becomes part of the test name through CaseName, and GoogleTest accepts only letters, digits
    // and underscores there, so the odd characters belong in value alone.
    const char* name;
    QString value;
};

void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

// Inherits the seeded rows on purpose: with patients in the tables, a condition widened by the
// input could return one of them instead of the empty answer.
class LookupHostileInput : public LookupBadInput, public ::testing::WithParamInterface<BadInput>
{
};

// Every look-up answers its "no row" answer; nothing reaches the statement text.
TEST_P(LookupHostileInput, AnswersTheNoRowAnswer)
{
    // The same value goes into nearly every argument, so look-ups with several keys are tried with
    // the bad input in all those positions at once.
    const QString v = GetParam().value;
    EXPECT_EQ(GetPatientName(v), "");
    EXPECT_EQ(GetPatientSex(v), "");
    EXPECT_EQ(GetAdmissionPackage(v, v), "");
    EXPECT_EQ(GetPrecautions(v), "");
    EXPECT_EQ(GetChiefComplaint(v), "");
    EXPECT_EQ(GetPatientClassText(v), "");
    EXPECT_EQ(GetHowAdmitted(v), "");
    EXPECT_EQ(GetPatientProblem(v), "");
    EXPECT_EQ(GetInPatientAccount(v), "");
    EXPECT_EQ(GetOpenAdmissionHospNum(v), "");
    EXPECT_EQ(GetRoomStation(v), "");
    EXPECT_EQ(GetAccountCompanies(v), "");
    EXPECT_FALSE(IsValidDoctor(v));
    EXPECT_FALSE(IsValidService(v));
    EXPECT_FALSE(IsValidChiefComplaint(v));

    EXPECT_FALSE(IsERRegistered(v, v));
    EXPECT_FALSE(HasDischargeNotice(v));
    EXPECT_FALSE(IsTaggedForOR(v));
    EXPECT_FALSE(HasPendingCashAssessment(v));
    EXPECT_FALSE(HasAdmissionPackage(v));
    EXPECT_FALSE(IsZPackageItem(v));
    EXPECT_FALSE(HasPendingERAdmitting(v, v));
    EXPECT_FALSE(IsBlacklisted(v));
    EXPECT_FALSE(AllowsSeparateClaim(v));
    EXPECT_FALSE(IsEmployeeMedAccount(v));
    EXPECT_FALSE(IsSeniorCitizen(v));
    EXPECT_FALSE(IsValidPHICPatient(v));
    EXPECT_FALSE(IsDoctorPRCExpired(v));
    EXPECT_FALSE(HasUnpaidAssessments(v, v));
    EXPECT_FALSE(IsForReceivableUpdate(v));
    EXPECT_FALSE(Check_ZFirstPackage(v));
    EXPECT_FALSE(Check_PatientsMed(v));
    EXPECT_FALSE(IsCF4Required(v));
    // False here means that no visit was found. A visit that exists but has no account answers
    // true, as PatientChecksTest.cpp shows for 202B.
    EXPECT_FALSE(Check_LOAApproval(v, v));

    EXPECT_FALSE(Check_ClearedDepartment(v, v));
    EXPECT_FALSE(HasNotAdministeredMeds(v, v, 2));
    EXPECT_FALSE(HasPendingRequests(v));
    EXPECT_FALSE(IsRequestToInclude(v));
    // The answer without a row is 1 here, not 0 as for the rates and the stock on hand.
    EXPECT_EQ(GetLabMaxQty(v), 1);
    EXPECT_FALSE(Check_PendingExamRequest(v, v, v));
    EXPECT_FALSE(Check_ProcessedToday(v, v, v));
    EXPECT_FALSE(Check_ERCashBasis(v));
    // v is const, so the second argument is a separate modifiable copy that starts with the same
    // bad text.
    QString description = v;
    EXPECT_FALSE(Check_RequestRevoke(v, description));

    EXPECT_EQ(GetARCode(v, v, v), "");
    EXPECT_EQ(GetRoomClass(v), "");
    EXPECT_EQ(GetPackageRate(v, "A"), "");
    EXPECT_EQ(GetInventoryType(v), "");
    EXPECT_EQ(GetOPDRateType(v), "");
    EXPECT_EQ(GetDoctorRate(v, v), 0);
    EXPECT_FALSE(HasDoctorBillRate(v));
    EXPECT_FALSE(Check_RevenueLocation(v));
    EXPECT_FALSE(IsPharmacyRevenue(v));
    EXPECT_FALSE(IsORProcedureItem(v));
    EXPECT_FALSE(IsHMOPatient(v));
    EXPECT_FALSE(IsInternationalPatient(v));
    EXPECT_FALSE(Check_VAAccount(v));
    EXPECT_EQ(GetVAMarkUp(v, v, v), 0);
    EXPECT_FALSE(IsPNFDrug(v));
    EXPECT_EQ(GetOldHospNum(v), "");
    // "A" is the class given when nothing is found, so this look-up never shows a missing patient
    // by an empty string here.
    EXPECT_EQ(GetPatientRateClass(v, v, v), "A");
    EXPECT_EQ(GetRateByClass(v, v, v, v), 0);

    EXPECT_FALSE(Check_RefNumUsed(v));
    EXPECT_FALSE(Check_RefNumItemUsed(v, v));
    EXPECT_FALSE(IsCreditMemoPosted(v));
    EXPECT_EQ(GetDrugOnHand(v, v), 0);

    // For look-ups that show a box on errors, the fallback can equal the "no row" answer. The box
    // count tells the two apart: a statement broken by the input would leave a box behind.
    EXPECT_EQ(box.Count(), 0);
    // Comes last so that the input has passed through all the calls above before the table is
    // counted.
    EXPECT_TRUE(TablesIntact());
}

// The fifty Q's are as long as the stored key of fifty K's but match no row, so length alone must
// neither raise an error nor find a patient. "zz9b  " ends in a lower-case b followed by blanks,
// which also exercises the look-ups that pick a table by the last character.
INSTANTIATE_TEST_SUITE_P(Cases,
                         LookupHostileInput,
                         ::testing::Values(BadInput{"Empty", ""},
                                           BadInput{"Blanks", "   "},
                                           BadInput{"QuoteOr", "X' OR '1'='1"},
                                           BadInput{"QuoteDrop", "Z'; DROP TABLE tbMaster; --"},
                                           BadInput{"LowerCaseWithBlanks", "zz9b  "},
                                           BadInput{"FiftyCharacters", QString(50, u'Q')}),
                         [](const auto& p) { return CaseName(p.param.name); });

} // namespace
