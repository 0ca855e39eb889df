// The stand-ins the registration save calls: the visit and ER numbers, the ER visit record in
// its two forms, the charge line and the revoke.
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestDb.h"
#include "support/Unrecorded.h"

#include <gtest/gtest.h>

namespace {

// Exercises the procedures that draw visit and ER numbers, write an ER visit and revoke one, then
// reads the tables back with plain queries. Each test gets its own demo database as a fixture
// member, so the numbers expected here don't depend on which tests ran before. The visit test
// sends the same visit twice, first in the short form of 37 arguments and then in the long form of
// 44, to tell creating from rewriting.
class RegistrationProcedures : public ::testing::Test
{
protected:
    // The drawn number comes back through the command's parameter, not as a row, so it can be read
    // only after Execute.
    QString Draw(const char* proc, const char* param)
    {
        db::Command cmd(m_db.Conn(), QString::fromLatin1(proc));
        cmd.AddParameter(QString::fromLatin1(param), db::adVarChar, 10, QString(), true);
        cmd.Execute();
        return cmd.Parameter(QString::fromLatin1(param)).toString();
    }
    // Arguments go by position, and those not set here stay empty strings. The count must be at
    // least 34, because index 33 is written.
    QVariantList Record(int count, const QString& idNum)
    {
        QVariantList args;
        for (int i = 0; i < count; ++i)
            args << QString();
        args[0] = QStringLiteral("10001");
        args[1] = idNum;
        args[2] = QStringLiteral("ER009999");
        args[3] = QDateTime(QDate(2024, 5, 10), QTime(9, 30));
        args[16] = QStringLiteral("FEVER");
        args[32] = 1;
        args[33] = 0;
        return args;
    }
    QString Text(const QString& sql) { return m_db.Own().open(sql).Value(0).toString(); }

    TestDb m_db{TestDb::Content::Demo};
};

TEST_F(RegistrationProcedures, NumbersAreDrawnInsideATransactionAndSkipTakenOnes)
{
    EXPECT_THROW(Draw("PATIENT_DATA..ER_NewIDNum", "@ERIDNum"), db::DbError) << "outside a transaction";
    // The stored visit ends in B while drawn numbers don't, yet 300001 must count as taken, so the
    // first draw gives 300002.
    m_db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum) VALUES ('300001B', '10001')"));
    db::TransactionGuard tx(m_db.Conn());
    EXPECT_EQ(Draw("PATIENT_DATA..ER_NewIDNum", "@ERIDNum"), QStringLiteral("300002"));
    // No visit was saved under 300002, so the draw itself must move the series on.
    EXPECT_EQ(Draw("PATIENT_DATA..ER_NewIDNum", "@ERIDNum"), QStringLiteral("300003"));
    EXPECT_EQ(Draw("PATIENT_DATA..ER_NewERNum", "@ERNum"), QStringLiteral("ER001001"));
}

TEST_F(RegistrationProcedures, VisitRecordCreatesThenRewritesTheThreeRows)
{
    m_db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateMaster"), Record(37, QStringLiteral("555555B")));
    EXPECT_EQ(Text(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '555555B'")),
              QStringLiteral("2024-05-10 09:30:00"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Quarlow FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '555555B'")),
              QStringLiteral("1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ERNum FROM PATIENT_DATA..tbERMaster WHERE IDNum = '555555B'")),
              QStringLiteral("ER009999"));

    // A later column of the visit survives the rewrite.
    m_db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET OxygenSaturation = '98' WHERE IDNum = '555555B'"));
    // The same visit number as before makes this call a rewrite.
    QVariantList longForm = Record(44, QStringLiteral("555555B"));
    longForm[16] = QStringLiteral("FEVER, COUGH");
    // Index 37 is the first position beyond the short form; it gets the text NULL, not a null
    // value.
    longForm[37] = QStringLiteral("NULL");
    longForm[43] = QStringLiteral("1");
    m_db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateMaster"), longForm);
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '555555B'")), "1");
    // Joining both columns shows in one read that the complaint was replaced and the 98 was kept.
    EXPECT_EQ(Text(QStringLiteral("SELECT ChiefComplaints || '|' || OxygenSaturation FROM PATIENT_DATA..tbOutPatientHistory "
                                  "WHERE IDNum = '555555B'")),
              QStringLiteral("FEVER, COUGH|98"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CAPSepsis FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '555555B'")),
              QStringLiteral("1"));

    // The object has a name so that it lives until the end of the test; an unnamed temporary would
    // be gone before the call below.
    const Unrecorded noCallOfTheProgram;
    // With 36 arguments the call is one short of the short form and must be refused, not filled
    // up.
    EXPECT_THROW(m_db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateMaster"), Record(36, "1B")), db::DbError);
}

TEST_F(RegistrationProcedures, RevokeCancelsAnOpenVisitOnce)
{
    m_db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_ER_RevokePatient"), {QStringLiteral("10001"), QStringLiteral("240001B")});
    EXPECT_EQ(Text(QStringLiteral("SELECT RecordStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240001B'")),
              QStringLiteral("R"));
    // The first call left the visit at R, so the same call must now throw.
    EXPECT_THROW(m_db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_ER_RevokePatient"),
                                      {QStringLiteral("10001"), QStringLiteral("240001B")}),
                 db::DbError);
}

} // namespace
