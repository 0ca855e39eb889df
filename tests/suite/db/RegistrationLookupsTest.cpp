// The registration window's code look-ups: the class and admission-type procedures, and the
// demo code tables every look-up of the window finds rows in.
#include "db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

QStringList Column(const db::Recordset& rs, int column)
{
    QStringList values;
    for (const QVariantList& row : rs.Rows())
        values << row.at(column).toString();
    return values;
}

class RegistrationLookups : public ::testing::Test
{
protected:
    db::Recordset Call(const QString& name, const QString& text) { return m_db.Conn().callProc(name, {text}); }

    TestDb m_db{TestDb::Content::Demo};
};

TEST_F(RegistrationLookups, ACodeGivesItsOneRowByNameAndByPosition)
{
    for (const QString& proc : {QStringLiteral("Patient_Data..sp_Adm_PatientClass"),
                                QStringLiteral("PATIENT_DATA..sp_Adm_SearchAdmissionType")}) {
        SCOPED_TRACE(proc.toStdString());
        const QString code = proc.contains(QStringLiteral("Class")) ? QStringLiteral("s") : QStringLiteral("emr ");
        const db::Recordset rs = Call(proc, code);
        ASSERT_EQ(rs.RecordCount(), 1);
        // The first read takes the columns by name, the picker the description first.
        EXPECT_EQ(rs.FieldName(0), QStringLiteral("Description"));
        EXPECT_EQ(rs.FieldName(1), QStringLiteral("Code"));
        EXPECT_EQ(rs.Text(QStringLiteral("Code")), code.trimmed().toUpper());
    }
}

TEST_F(RegistrationLookups, NameBeginningListsActiveRowsOnlyInNameOrder)
{
    // "P" is no class code but begins PAY; "D" begins only the inactive DEPENDENT class.
    EXPECT_EQ(Column(Call("Patient_Data..sp_Adm_PatientClass", "PA"), 0), QStringList{"PAY"});
    EXPECT_TRUE(Call("Patient_Data..sp_Adm_PatientClass", "DEP").IsEmpty());
    EXPECT_TRUE(Call("Patient_Data..sp_Adm_PatientClass", "X").IsEmpty()); // inactive code
    EXPECT_TRUE(Call("Patient_Data..sp_Adm_SearchAdmissionType", "REF").IsEmpty());
    EXPECT_TRUE(Call("Patient_Data..sp_Adm_SearchAdmissionType", "REFERRAL").IsEmpty());

    const db::Recordset all = Call("Patient_Data..sp_Adm_SearchAdmissionType", "");
    QStringList names = Column(all, 0);
    EXPECT_EQ(names.size(), 4);
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    EXPECT_FALSE(names.contains(QStringLiteral("REFERRAL (OLD CODE)")));
}

TEST_F(RegistrationLookups, SearchTextIsTakenLiterally)
{
    for (const QString& text :
         {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("' OR 1=1 --"), QStringLiteral("E'MPLOYEE")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(Call("Patient_Data..sp_Adm_PatientClass", text).IsEmpty());
    }
}

TEST_F(RegistrationLookups, DemoCodeTablesHoldWhatTheWindowLooksUp)
{
    auto& conn = m_db.Conn();
    const auto count = [&conn](const QString& sql) { return conn.open(sql).Value(0).toInt(); };
    // Every chief complaint that can be picked (other revenues "AA") is a valid chief complaint.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BUILD_FILE..tbCoOtherRevenue o WHERE o.OtherSectionID = 'AA' AND NOT EXISTS "
                    "(SELECT 1 FROM BUILD_FILE..tbCoChiefComplaint c WHERE c.ChiefComplaintID = o.OtherRevenueID "
                    "AND c.ChiefComplaint = o.OtherRevenue)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BUILD_FILE..tbCoChiefComplaint c WHERE NOT EXISTS (SELECT 1 FROM "
                    "BUILD_FILE..tbCoOtherRevenue o WHERE o.OtherSectionID = 'AA' AND o.OtherRevenueID = "
                    "c.ChiefComplaintID)"),
              0);
    // The patient-category lists hold at most 21 entries.
    EXPECT_LE(count("SELECT COUNT(*) FROM BUILD_FILE..tbcoPatientClass WHERE STATUS = 1"), 21);
    EXPECT_LE(count("SELECT COUNT(*) FROM BUILD_FILE..tbCoAdmissionType WHERE Status = '1'"), 21);
    // Membership: an active code is found at once, the visit's membership has a description.
    const db::Recordset member = conn.open("SELECT PHICDescription, PHICCode FROM MEDICARE..tbAdmPHICTable "
                                           "WHERE Status = 1 and PHICCode = ?",
                                           {QStringLiteral("NS")});
    ASSERT_FALSE(member.IsEmpty());
    EXPECT_EQ(member.Text(QStringLiteral("PHICDescription")), QStringLiteral("NHIP SPONSORED"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient o LEFT JOIN MEDICARE..tbAdmPHICTable p ON "
                    "p.PHICCode = o.MedicareType WHERE ISNULL(o.MedicareType, '') <> '' AND p.PHICCode IS NULL"),
              0);
    // Member numbers are found by the exact names of a registered patient.
    EXPECT_EQ(conn.open("SELECT MemberNumber FROM Medicare..tbMedMember WHERE LastName = ? and FirstName = ? and "
                        "MiddleName = ?",
                        {QStringLiteral("DELA PAZ"), QStringLiteral("ROSARIO"), QStringLiteral("MENDOZA")})
                  .Text(0),
              QStringLiteral("01-234567890-1"));
    // Codes kept on the demo patients exist in their tables.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster m WHERE "
              "NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoCivilStatus c WHERE c.CivilStatusID = m.CivilStatusID) OR "
              "NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoNationality n WHERE n.NationalityID = m.NationalityID) OR "
              "NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoReligion r WHERE r.ReligionID = m.ReligionID) OR "
              "NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoAddress a WHERE a.ZipCode = m.ZipCode)"),
        0);
}

} // namespace
