/*
 * Checks the text look-ups for patients, visits and admissions against exact strings, with
 * attention to nulls, blanks, letter case and missing rows. The fixture constructor stores a
 * linked set of rows that the tests read, and a few tests add rows or drop a table for their own
 * case. The chart tests pass an in-memory view to LoadChartPatientTags and SaveOtherInfo and watch
 * two results: the title of the view and the transplant and dialysis values in the shared
 * LookupValues(). A closing table of cases fixes how the procedures react to a failing database.
 */
#include "foundation/PatientLookups.h"

#include "LookupTestSupport.h"
#include "foundation/LookupGlobals.h"
#include "support/Rows.h"

#include <QDateTime>

using namespace foundation;

namespace {

// Stands in for a chart window: the visit number is fixed at construction, while the title can be
// read back after the procedure has changed it.
class ChartView : public IChartPatientView
{
public:
    explicit ChartView(QString visit, QString title = QStringLiteral("Patient Chart"))
        : m_visit(std::move(visit))
        , m_title(std::move(title))
    {}
    QString ChartVisitNumber() const override { return m_visit; }
    QString ChartTitle() const override { return m_title; }
    // Replaces the whole title, so code that wants to append a tag has to read ChartTitle() first
    // and pass the combined text.
    void SetChartTitle(const QString& title) override { m_title = title; }

private:
    QString m_visit;
    QString m_title;
};

class PatientLookups : public LookupTest
{
protected:
    PatientLookups()
    {
        const QVariant none;
        struct Person
        {
            const char* hosp;
            const char* last;
            const char* first;
            QVariant middle;
            QVariant sex;
            QDate birth;
        };
        // H1 is complete and old enough for the senior-citizen tag, being 74 in March 2024. H2
        // lacks the middle name and the sex, to show how nulls appear in the answers.
        for (const Person& p :
             {Person{"H1", "DELA CRUZ", "JUAN", QStringLiteral("SANTOS"), QStringLiteral("M"), QDate(1950, 1, 1)},
              Person{"H2", "REYES", "ANA", none, none, QDate(1990, 5, 5)},
              Person{"H3", "O'NEIL", "PAT", QStringLiteral("X"), QStringLiteral("F"), QDate(1980, 1, 1)}})
            rows::Patient(QString::fromLatin1(p.hosp), QString::fromLatin1(p.last), QString::fromLatin1(p.first))
                .Set(QStringLiteral("MiddleName"), p.middle)
                .Set(QStringLiteral("SEX"), p.sex)
                .Set(QStringLiteral("BirthDate"), p.birth)
                .Insert(db.Conn());
        const auto at = [](int month, int day, int hour) { return QDateTime(QDate(2024, month, day), QTime(hour, 0)); };
        struct OutVisit
        {
            const char* id;
            const char* hosp;
            QDateTime admitted;
            QDateTime discharged;
            QVariant status;
            QVariant package;
        };
        // Only 100B counts as an open visit. The others each fail for one reason: 101B is
        // discharged, 102B has status 'R', and 103B has a null status.
        for (const OutVisit& v :
             {OutVisit{"100B", "H1", at(3, 1, 8), {}, QStringLiteral(""), QStringLiteral("AP02")},
              OutVisit{"101B", "H2", at(3, 1, 8), at(3, 1, 12), QStringLiteral(""), none},
              OutVisit{"102B", "H2", at(3, 2, 8), {}, QStringLiteral("R"), none},
              OutVisit{"103B", "H3", at(3, 2, 8), {}, none, none}})
            rows::Visit(QString::fromLatin1(v.id), QString::fromLatin1(v.hosp))
                .Set(QStringLiteral("AccountNum"), QString::fromLatin1(v.hosp))
                .Set(QStringLiteral("AdmDate"), v.admitted)
                .Set(QStringLiteral("DcrDate"), v.discharged)
                .Set(QStringLiteral("RecordStatus"), v.status)
                .Set(QStringLiteral("PackageID"), v.package)
                .Insert(db.Conn());
        // The lower-case 'c' tests that the code is read without regard to case, and 'X' is a code
        // that has no text.
        Exec("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Precautions, HowAdm) VALUES "
             "('100B', 'FALL PRECAUTION', 'c'), ('101B', NULL, 'X')");
        Exec("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, PatientClassification) VALUES "
             "('100B', 'H1', 'P'), ('101B', 'H2', 'S'), ('103B', 'H3', 'W')");
        struct Stay
        {
            const char* id;
            const char* hosp;
            QVariant opdVisit;
            const char* account;
            QVariant account2;
            QDateTime admitted;
            QDateTime discharged;
        };
        // 5001 is tied to the ER visit 100B through OPDIDNum. The other three vary the two
        // accounts: company then personal, personal then company, and personal with a second
        // account of blanks only.
        for (const Stay& a :
             {Stay{"5001", "H1", QStringLiteral("100B"), "H1", none, at(3, 1, 12), {}},
              Stay{"5002", "H2", none, "C1", QStringLiteral("H2"), at(1, 1, 12), at(1, 5, 10)},
              Stay{"5003", "H3", none, "H3", QStringLiteral("C1"), at(1, 1, 12), {}},
              Stay{"5004", "H3", none, "H3", QStringLiteral("  "), at(1, 1, 12), {}}})
            rows::Admission(QString::fromLatin1(a.id), QString::fromLatin1(a.hosp))
                .Set(QStringLiteral("OPDIDNum"), a.opdVisit)
                .Set(QStringLiteral("AccountNum"), QString::fromLatin1(a.account))
                .Set(QStringLiteral("AccountNumII"), a.account2)
                .Set(QStringLiteral("AdmDate"), a.admitted)
                .Set(QStringLiteral("DcrDate"), a.discharged)
                .Insert(db.Conn());
        // Gives 5001 a package, service class and VIP mark for the chart tests, while 5002 has a
        // row whose package is null.
        Exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageId, PatientClass, VIP) VALUES "
             "('5001', 'AP01', 'S', 1), ('5002', NULL, 'P', 0)");
        Exec("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Precautions) VALUES ('5001', 'CONTACT PRECAUTION')");
        Exec("INSERT INTO BUILD_FILE..tbCoADmPackage (PackageID, Package) VALUES ('AP01', 'PNEUMONIA PACKAGE'), "
             "('AP02', 'DENGUE PACKAGE')");
        // The description is stored with blanks around it so that the chart test can show they are
        // trimmed.
        Exec("INSERT INTO BUILD_FILE..tbExecPackageCode (PackageID, Description) VALUES ('EX1', ' GOLD ')");
        Exec("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('C1', 'ACME CORP')");
        Exec("INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES ('CC01', 'CHEST "
             "PAIN')");
        Exec("INSERT INTO BUILD_FILE..tbcoservice (ServiceID, Service) VALUES ('MED', 'MEDICINE')");
        Exec("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'CRUZ', 'JOSE')");
        Exec("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID) VALUES ('301', '3F')");
        Exec("INSERT INTO BUILD_FILE..tbPatientProblem (PPCODE, DESCRIPTION) VALUES ('PP1', 'HYPERTENSION')");
        Exec("INSERT INTO STATION..tbPatientProblem (idnum, PPCODE) VALUES ('100B', 'PP1')");
    }
};

TEST_F(PatientLookups, NameAndSex)
{
    EXPECT_EQ(GetPatientName("H1"), "DELA CRUZ, JUAN SANTOS");
    EXPECT_EQ(GetPatientName("H2"), "REYES, ANA ");              // no middle name: one trailing blank
    EXPECT_EQ(GetPatientName("h1  "), "DELA CRUZ, JUAN SANTOS"); // keys compare as on the server
    EXPECT_EQ(GetPatientName("NOPE"), "");
    EXPECT_EQ(GetPatientName(""), "");
    EXPECT_EQ(GetPatientSex("H1"), "M");
    // The sex of H2 is null and reads as an empty string, so a caller cannot tell it from an
    // unknown patient.
    EXPECT_EQ(GetPatientSex("H2"), "");
    EXPECT_EQ(GetPatientSex("NOPE"), "");
}

TEST_F(PatientLookups, AdmissionPackageByKind)
{
    // The kind chooses where the package code is read: "I" takes AP01 from the admission's
    // tbPatient2 row, "O" takes AP02 from the visit itself. Both codes are then named through
    // tbCoADmPackage. The blanks around the kind here, and around the number in the next call,
    // have to be trimmed.
    EXPECT_EQ(GetAdmissionPackage("5001", " I "), "PNEUMONIA PACKAGE");
    EXPECT_EQ(GetAdmissionPackage(" 100B ", "O"), "DENGUE PACKAGE");
    EXPECT_EQ(GetAdmissionPackage("100B", "I"), ""); // an ER visit has no admission row here
    EXPECT_EQ(GetAdmissionPackage("5002", "I"), "");
    EXPECT_EQ(GetAdmissionPackage("", "I"), "");
}

TEST_F(PatientLookups, PrecautionsTableByTheExactLastCharacter)
{
    EXPECT_EQ(GetPrecautions("100B"), "FALL PRECAUTION");
    EXPECT_EQ(GetPrecautions("5001"), "CONTACT PRECAUTION");
    // Key comparison ignores case elsewhere in these tests, so the blank answer comes from the
    // choice of table: only a capital B at the end selects the out-patient history that holds this
    // row.
    EXPECT_EQ(GetPrecautions("100b"), ""); // lower-case b reads the admission history
    EXPECT_EQ(GetPrecautions("101B"), ""); // null
    EXPECT_EQ(GetPrecautions(""), "");
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PatientLookups, ChiefComplaintSkipsABlankCodeWithoutQuerying)
{
    EXPECT_EQ(GetChiefComplaint("CC01"), "CHEST PAIN");
    EXPECT_EQ(GetChiefComplaint("cc01 "), "CHEST PAIN");
    EXPECT_EQ(GetChiefComplaint("XX"), "");
    // From here on any query fails, and GetChiefComplaint would report that with a box. The
    // look-ups that need data therefore have to stand above this line.
    db.Disconnect();
    EXPECT_EQ(GetChiefComplaint("   "), "");
    EXPECT_EQ(box.Count(), 0); // no query, so no error box
}

TEST_F(PatientLookups, PatientClassText)
{
    EXPECT_EQ(GetPatientClassText("100B"), "PAY PATIENT");
    // Differs from GetPrecautions, where a lower-case b selects the other table.
    EXPECT_EQ(GetPatientClassText("101b"), "SERVICE PATIENT"); // upper-cased: still an ER visit
    EXPECT_EQ(GetPatientClassText("101B "), "SERVICE PATIENT");
    EXPECT_EQ(GetPatientClassText(" 101B"), ""); // the key goes in untrimmed
    // Admissions take their class from tbPatient2, whereas the ER visits above take it from
    // tbERMaster.
    EXPECT_EQ(GetPatientClassText("5001"), "SERVICE PATIENT");
    EXPECT_EQ(GetPatientClassText("5002"), "PAY PATIENT");
    EXPECT_EQ(GetPatientClassText("103B"), ""); // another class code
    EXPECT_EQ(GetPatientClassText("999B"), "");
}

TEST_F(PatientLookups, HowAdmitted)
{
    // The fixture covers only the codes 'c' and 'X', so the remaining ones are added here. The
    // lower-case 'b' again tests that case is ignored.
    Exec("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, HowAdm) VALUES ('A', 'A'), ('B', 'b'), ('D', 'D')");
    EXPECT_EQ(GetHowAdmitted("A"), "Ambulatory");
    EXPECT_EQ(GetHowAdmitted("B"), "Armborne");
    EXPECT_EQ(GetHowAdmitted("100B"), "Wheelchair"); // lower-case c
    EXPECT_EQ(GetHowAdmitted("D"), "Stretcher");
    EXPECT_EQ(GetHowAdmitted("101B"), "");
    EXPECT_EQ(GetHowAdmitted("NONE"), "");
}

TEST_F(PatientLookups, ProblemAccountAndOpenVisit)
{
    EXPECT_EQ(GetPatientProblem("100B"), "HYPERTENSION");
    EXPECT_EQ(GetPatientProblem("101B"), "");
    EXPECT_EQ(GetInPatientAccount("100B"), "5001");
    // 101B belongs to H2, who also has admission 5002, but that admission names no ER visit. The
    // link goes through OPDIDNum and not through the patient.
    EXPECT_EQ(GetInPatientAccount("101B"), "");
    EXPECT_EQ(GetOpenAdmissionHospNum("100B"), "H1");
    EXPECT_EQ(GetOpenAdmissionHospNum("100B  "), "H1");
    EXPECT_EQ(GetOpenAdmissionHospNum("101B"), ""); // discharged
    EXPECT_EQ(GetOpenAdmissionHospNum("102B"), ""); // revoked
    EXPECT_EQ(GetOpenAdmissionHospNum("103B"), ""); // a null status never passes "<> 'R'"
    // The same procedure handles admissions: 5001 has no discharge date, while 5002 was discharged
    // on 5 January.
    EXPECT_EQ(GetOpenAdmissionHospNum("5001"), "H1");
    EXPECT_EQ(GetOpenAdmissionHospNum("5002"), "");
    EXPECT_EQ(GetRoomStation(" 301 "), "3F");
    EXPECT_EQ(GetRoomStation("999"), "");
}

TEST_F(PatientLookups, AccountCompanies)
{
    EXPECT_EQ(GetAccountCompanies("5001"), "PERSONAL"); // second account null
    // Account C1 gives "ACME CORP" from the company table. The second account, H2, equals the
    // patient's own hospital number and gives "PERSONAL"; a "/" joins the two in account order.
    EXPECT_EQ(GetAccountCompanies("5002"), "ACME CORP/PERSONAL");
    EXPECT_EQ(GetAccountCompanies("5003"), "PERSONAL/ACME CORP");
    EXPECT_EQ(GetAccountCompanies("5004"), "PERSONAL"); // second account blank: no "/"
    EXPECT_EQ(GetAccountCompanies("100B"), "");         // ER visits have no admission row
    // Done last because the answers above need this table. It also costs 5002 the "PERSONAL" part
    // that its second account gave before.
    Exec("DROP TABLE BUILD_FILE.tbCoCompany");
    EXPECT_EQ(GetAccountCompanies("5002"), ""); // each failed step is skipped, nothing is reported
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PatientLookups, CodeExistence)
{
    // Needs both trimming and a comparison that ignores case, since the stored code is "D1".
    EXPECT_TRUE(IsValidDoctor(" d1 "));
    EXPECT_FALSE(IsValidDoctor("D2"));
    EXPECT_FALSE(IsValidDoctor(""));
    EXPECT_TRUE(IsValidService("MED "));
    EXPECT_FALSE(IsValidService("SUR"));
    EXPECT_TRUE(IsValidChiefComplaint(" CC01"));
    EXPECT_FALSE(IsValidChiefComplaint("CC02"));
}

TEST_F(PatientLookups, ChartTagsOfAVipSeniorAdmissionWithAPackage)
{
    // An old value is planted so that "Non_Transplant" below can only come from the call and not
    // from an earlier state.
    LookupValues().TransplantStatus = "old";
    ChartView chart("5001", "Patient Chart");
    LoadChartPatientTags(chart);
    // The pieces are appended in a fixed order: ten blanks, the VIP tag, the senior tag and the
    // package. The senior tag applies because H1, born in 1950, is 74 at the admission of 1 March
    // 2024. AP01 is found among the admission packages, so its name is added after the existing
    // title.
    EXPECT_EQ(chart.ChartTitle(),
              "Patient Chart" + QString(10, u' ') + "( Patient is tagged As VIP PATIENT )" +
                  " ( Patient is Senior Citizen )" + "Executive Package Type : PNEUMONIA PACKAGE");
    // The insert for 5001 names neither transplantID nor dialysisID, and both codes then read as
    // "0".
    EXPECT_EQ(LookupValues().TransplantCode, "0");
    EXPECT_EQ(LookupValues().DialysisCode, "0");
    EXPECT_EQ(LookupValues().TransplantStatus, "Non_Transplant");
    EXPECT_EQ(LookupValues().DialysisStatus, "None");

    // A second call appends the tags again.
    LoadChartPatientTags(chart);
    // The tags are not recognised when they are already there, so a caller that reloads a chart
    // has to start from the plain title.
    EXPECT_EQ(chart.ChartTitle().count("VIP PATIENT"), 2);
}

TEST_F(PatientLookups, ChartTagsExecutivePackageReplacesTheTitle)
{
    // EX1 exists only in tbExecPackageCode. A package found there replaces the title, unlike AP01
    // above, which is appended. The codes '1' and '2' also cover the transplant and post-dialysis
    // texts.
    Exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageId, transplantID, dialysisID, VIP) VALUES "
         "('6001', 'EX1', '1', '2', 0)");
    ChartView chart("6001", "Patient Chart");
    LoadChartPatientTags(chart);
    EXPECT_EQ(chart.ChartTitle(), "Executive Package Type : GOLD");
    EXPECT_EQ(LookupValues().TransplantStatus, "Transplant");
    EXPECT_EQ(LookupValues().DialysisStatus, "Post-Dialysis");
}

TEST_F(PatientLookups, ChartTagsWithoutARowChangeNothing)
{
    // 100B has no row in tbPatient2. The code planted here and the trailing blank in the title
    // would show any reset or trimming done in spite of that.
    LookupValues().TransplantCode = "1";
    ChartView chart("100B", "Patient Chart ");
    LoadChartPatientTags(chart);
    EXPECT_EQ(chart.ChartTitle(), "Patient Chart ");
    EXPECT_EQ(LookupValues().TransplantCode, "1");
}

TEST_F(PatientLookups, UnknownTransplantCodeKeepsTheStatus)
{
    Exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, transplantID, dialysisID) VALUES ('6002', '2', '7')");
    // Both texts are set beforehand because codes '2' and '7' have none of their own. The code is
    // still stored while the old text stays, so code and status can disagree after the call.
    LookupValues().TransplantStatus = "Transplant";
    LookupValues().DialysisStatus = "Pre-Dialysis";
    ChartView chart("6002");
    LoadChartPatientTags(chart);
    EXPECT_EQ(LookupValues().TransplantCode, "2");
    EXPECT_EQ(LookupValues().TransplantStatus, "Transplant");
    EXPECT_EQ(LookupValues().DialysisStatus, "Pre-Dialysis");
}

TEST_F(PatientLookups, SaveOtherInfoIsReadBackByTheChartTags)
{
    // SaveOtherInfo takes both codes from the shared values and only the visit number from the
    // view, so they have to be set before it is called.
    LookupValues().TransplantCode = "1";
    LookupValues().DialysisCode = "1";
    SaveOtherInfo(ChartView("5001"));
    // Emptied so that the transplant code has to come back from the database and not from what
    // this test left in memory.
    LookupValues().TransplantCode.clear();
    ChartView chart("5001");
    LoadChartPatientTags(chart);
    EXPECT_EQ(LookupValues().TransplantStatus, "Transplant");
    EXPECT_EQ(LookupValues().DialysisStatus, "Pre-Dialysis");

    // An ER visit gets its own row, which is not on cash basis.
    SaveOtherInfo(ChartView("100B"));
    const db::Recordset row =
        db.Own().open("SELECT transplantID, OkeyER FROM PATIENT_DATA.tbPatient2 WHERE IDNum = '100B'");
    ASSERT_FALSE(row.IsEmpty());
    // The code was cleared earlier in this test, so this "1" is the value that
    // LoadChartPatientTags restored from 5001 before the second save.
    EXPECT_EQ(row.Text("transplantID"), "1");
    EXPECT_EQ(row.Integer("OkeyER"), 1);
}

TEST_F(PatientLookups, ChartTagsFailureKeepsWhatWasWritten)
{
    // Dropping the table makes the procedure fail halfway. By then the codes are set and the VIP
    // tag is in the title, and both remain: nothing is undone, and the single box is the only sign
    // that the rest is missing.
    Exec("DROP TABLE PATIENT_DATA.tbOutPatient"); // the senior-citizen check reads it
    ChartView chart("100B");
    Exec("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, transplantID, VIP) VALUES ('100B', '1', 1)");
    LoadChartPatientTags(chart);
    EXPECT_EQ(LookupValues().TransplantCode, "1");
    EXPECT_TRUE(chart.ChartTitle().endsWith("( Patient is tagged As VIP PATIENT )"));
    EXPECT_EQ(box.Count(), 1);
}

// Mostly string look-ups, so the lambdas return the answer directly and the bool checks go through
// Answer(). For Box and Silent the last column is the value expected after the failure; for Raise
// it is not compared.
const ErrorCase kPatientLookupErrors[] = {
    {"GetPatientName", ErrorStyle::Raise, [] { return GetPatientName("H1"); }, ""},
    {"GetPatientSex", ErrorStyle::Raise, [] { return GetPatientSex("H1"); }, ""},
    {"GetAdmissionPackage", ErrorStyle::Raise, [] { return GetAdmissionPackage("5001", "I"); }, ""},
    {"GetPrecautions", ErrorStyle::Box, [] { return GetPrecautions("100B"); }, ""},
    {"GetChiefComplaint", ErrorStyle::Box, [] { return GetChiefComplaint("CC01"); }, ""},
    {"GetPatientClassText", ErrorStyle::Silent, [] { return GetPatientClassText("100B"); }, ""},
    {"GetHowAdmitted", ErrorStyle::Box, [] { return GetHowAdmitted("100B"); }, ""},
    {"GetPatientProblem", ErrorStyle::Raise, [] { return GetPatientProblem("100B"); }, ""},
    {"GetInPatientAccount", ErrorStyle::Box, [] { return GetInPatientAccount("100B"); }, ""},
    {"GetOpenAdmissionHospNum", ErrorStyle::Raise, [] { return GetOpenAdmissionHospNum("100B"); }, ""},
    {"GetRoomStation", ErrorStyle::Raise, [] { return GetRoomStation("301"); }, ""},
    {"GetAccountCompanies", ErrorStyle::Silent, [] { return GetAccountCompanies("5001"); }, ""},
    {"IsValidDoctor", ErrorStyle::Raise, [] { return Answer(IsValidDoctor("D1")); }, ""},
    {"IsValidService", ErrorStyle::Raise, [] { return Answer(IsValidService("MED")); }, ""},
    {"IsValidChiefComplaint", ErrorStyle::Silent, [] { return Answer(IsValidChiefComplaint("CC01")); }, "false"},
    {"LoadChartPatientTags",
     ErrorStyle::Box,
     [] {
         // A new view is made on each call, because the case runs once inside a save and once
         // outside. The title "T" must come back unchanged when the first statement fails.
         ChartView chart("5001", "T");
         LoadChartPatientTags(chart);
         return chart.ChartTitle();
     },
     "T"},
    {"SaveOtherInfo",
     ErrorStyle::Box,
     [] {
         // There is no result to compare, so what counts in this case is the exception inside a
         // save and the one box outside it.
         SaveOtherInfo(ChartView("5001"));
         return QString();
     },
     ""},
};

// Carries only the case parameter; the rows of the PatientLookups fixture are not needed when
// every statement is meant to fail.
class PatientLookupErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(PatientLookupErrors, FollowTheirErrorStyle)
{
    // Runs the call inside a save first, where raising is required whatever the style, and only
    // then checks the style given in the table.
    ExpectErrorStyle(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, PatientLookupErrors, ::testing::ValuesIn(kPatientLookupErrors), [](const auto& p) {
    return CaseName(p.param.name);
});

} // namespace
