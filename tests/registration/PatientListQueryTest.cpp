#include "registration/PatientListQuery.h"

#include "PatientListFixture.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/Convert.h"

#include <QStringList>

using registration::PatientListFilter;
using registration::QueryPatientList;
using registration::QueryRegisteredPatients;
using registration::RegisteredPatientFilter;

namespace {

QStringList Column(const db::Recordset& rs, int index)
{
    QStringList out;
    for (const QVariantList& row : rs.Rows())
        out << row.value(index).toString();
    return out;
}

} // namespace

class PatientListQueryTest : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        Patient(QStringLiteral("H1"), QStringLiteral("O'BRIEN"), QStringLiteral("ANNA"), QStringLiteral("CRUZ"));
        Patient(QStringLiteral("H2"), QStringLiteral("BAUTISTA"), QStringLiteral("JOSE"));
        Patient(QStringLiteral("H3"), QStringLiteral("REYES"), QStringLiteral("MARIA"), QStringLiteral("LIM"));
        Patient(QStringLiteral("H4"), QStringLiteral("100%_SAFE"), QStringLiteral("TEST"));
        // Open, discharged an hour ago (still on the census), discharged two days ago (gone),
        // revoked (gone), and one admitted yesterday.
        Visit(QStringLiteral("V1B"), QStringLiteral("H1"), Now().addSecs(-3 * 3600));
        Visit(
            QStringLiteral("V2B"), QStringLiteral("H2"), Now().addDays(-2), Now().addSecs(-3600), Now().addSecs(-1800));
        Visit(QStringLiteral("V3B"), QStringLiteral("H3"), Now().addDays(-3), Now().addDays(-2));
        Visit(QStringLiteral("V4B"), QStringLiteral("H4"), Now().addDays(-1));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RecordStatus = 'R' WHERE IDNum = 'V3B'"));
        Visit(QStringLiteral("V5B"), QStringLiteral("H3"), Now().addDays(-1));
        Admission(QStringLiteral("A1"), QStringLiteral("H2"), Now().addDays(-4), QStringLiteral("301"));
        Admission(
            QStringLiteral("A2"), QStringLiteral("H1"), Now().addDays(-9), QStringLiteral("302"), Now().addDays(-3));
    }

    db::Recordset Run(const PatientListFilter& filter) { return QueryPatientList(db.Conn(), filter); }
};

TEST_F(PatientListQueryTest, OutPatientsAreTheOpenAndRecentlyDischargedVisitsByName)
{
    const db::Recordset rs = Run({});
    ASSERT_EQ(rs.FieldCount(), 12);
    EXPECT_EQ(Column(rs, 1), (QStringList{"V4B", "V2B", "V1B", "V5B"}));
    EXPECT_EQ(Column(rs, 2).at(2), QStringLiteral("O'BRIEN, ANNA CRUZ"));
}

TEST_F(PatientListQueryTest, InPatientsAreTheConfinedAdmissionsWithTheirRoom)
{
    PatientListFilter filter;
    filter.inPatients = true;
    const db::Recordset rs = Run(filter);
    EXPECT_EQ(Column(rs, 1), QStringList{"A1"});
    EXPECT_EQ(Column(rs, 8), QStringList{"301"});
}

TEST_F(PatientListQueryTest, StateFieldsFollowTheVisit)
{
    CashBasis(QStringLiteral("V1B"), QStringLiteral("NO DEPOSIT;"));
    Cleared(QStringLiteral("V5B"));
    PendingRequest(QStringLiteral("V4B"), QStringLiteral("R1"));
    const db::Recordset rs = Run({});
    QMap<QString, QVariantList> byVisit;
    for (const QVariantList& row : rs.Rows())
        byVisit.insert(row.at(1).toString(), row);

    EXPECT_EQ(byVisit["V1B"].at(6).toInt(), 1);
    EXPECT_EQ(byVisit["V1B"].at(7).toString(), QStringLiteral("NO DEPOSIT;"));
    EXPECT_EQ(byVisit["V2B"].at(6).toInt(), 0);
    EXPECT_FALSE(registration::ListDateText(byVisit["V2B"].at(5)).isEmpty()); // billed
    EXPECT_EQ(byVisit["V5B"].at(9).toString(), QStringLiteral("YES"));
    EXPECT_EQ(byVisit["V1B"].at(9).toString(), QStringLiteral("NO"));
    EXPECT_EQ(byVisit["V4B"].at(11).toString(), QStringLiteral("Y"));
    EXPECT_EQ(byVisit["V1B"].at(11).toString(), QStringLiteral("N"));
    EXPECT_EQ(byVisit["V2B"].at(8).toInt(), 2); // days in the ER up to the discharge
    EXPECT_EQ(byVisit["V1B"].at(8).toInt(), 0);
}

TEST_F(PatientListQueryTest, AdmissionDateRangeCountsWholeDays)
{
    PatientListFilter filter;
    filter.byAdmissionDate = true;
    filter.startDate = Now().date().addDays(-1);
    filter.endDate = Now().date().addDays(-1);
    EXPECT_EQ(Column(Run(filter), 1), (QStringList{"V4B", "V5B"}));
    filter.endDate = Now().date();
    EXPECT_EQ(Column(Run(filter), 1), (QStringList{"V4B", "V1B", "V5B"}));
}

TEST_F(PatientListQueryTest, SearchBoxesAreTakenAsPlainData)
{
    struct Case
    {
        const char* name;
        QString last;
        QString hosp;
        QString idNum;
        QStringList expected;
    };
    const QString longText(200, u'X');
    const Case cases[] = {
        {"prefix", "BAU", "", "", {"V2B"}},
        {"lower_case", "reyes", "", "", {"V5B"}},
        {"apostrophe", "O'BRIEN", "", "", {"V1B"}},
        {"quote_injection", "' OR '1'='1", "", "", {}},
        {"percent_is_a_letter", "100%", "", "", {"V4B"}},
        {"percent_alone", "%", "", "", {}},
        {"underscore_is_a_letter", "_", "", "", {}},
        {"two_hundred_characters", longText, "", "", {}},
        {"hospital_number", "", "H3", "", {"V5B"}},
        {"hospital_number_with_quote", "", "H3'--", "", {}},
        {"admission_number", "", "", "V1B", {"V1B"}},
        {"long_admission_number", "", "", longText, {}},
    };
    for (const Case& c : cases) {
        PatientListFilter filter;
        filter.lastName = c.last;
        filter.hospNum = c.hosp;
        filter.idNum = c.idNum;
        EXPECT_EQ(Column(Run(filter), 1), c.expected) << c.name;
    }
    // Nothing was changed by what was typed.
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT COUNT(*) AS N FROM PATIENT_DATA..tbOutPatient"))
                  .Integer(QStringLiteral("N")),
              5);
}

TEST_F(PatientListQueryTest, ABadDateTextIsADatabaseError)
{
    db::Params args{
        QStringLiteral("O"), QString(), QString(), QString(), QStringLiteral("13/45/2024"), QStringLiteral("")};
    EXPECT_THROW(db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New_by_AdmDate"), args),
                 db::DbError);
}

TEST_F(PatientListQueryTest, RegisteredPatientsAreOpenOrEarlierERVisits)
{
    RegisteredPatientFilter filter;
    db::Recordset rs = QueryRegisteredPatients(db.Conn(), filter);
    EXPECT_EQ(rs.FieldNames(),
              (QStringList{
                  "Hospital #", "Admission #", "Patient Name", "Admission Date", "Discharged Date", "Billing Date"}));
    EXPECT_EQ(Column(rs, 1), (QStringList{"V1B", "V4B", "V5B"}));
    filter.previous = true;
    EXPECT_EQ(Column(QueryRegisteredPatients(db.Conn(), filter), 1), QStringList{"V2B"});
    filter.previous = false;
    filter.lastName = QStringLiteral("O'B");
    EXPECT_EQ(Column(QueryRegisteredPatients(db.Conn(), filter), 1), QStringList{"V1B"});
}

// The list rearranges stored date texts itself; each must read as the date's own format does.
TEST(PatientListDateText, StoredTextsReadAsTheFormattedDate)
{
    struct Case
    {
        QVariant value;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("2026-03-15 13:05:09"), QStringLiteral("03/15/2026 01:05:09 PM")},
        {QStringLiteral("2026-03-15 00:00:00"), QStringLiteral("03/15/2026 12:00:00 AM")},
        {QStringLiteral("2026-12-31 12:59:59"), QStringLiteral("12/31/2026 12:59:59 PM")},
        {QStringLiteral("1999-01-02 11:30:00.250"), QStringLiteral("01/02/1999 11:30:00 AM")},
        {QStringLiteral("2024-02-29"), QStringLiteral("02/29/2024 12:00:00 AM")},
        {QStringLiteral("2026-02-30 10:00:00"), QString()}, // no such day
        {QStringLiteral("not a date"), QString()},
        {QVariant(QMetaType::fromType<QString>()), QString()},
        {QDateTime(QDate(2026, 3, 15), QTime(23, 0, 1)), QStringLiteral("03/15/2026 11:00:01 PM")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registration::ListDateText(c.value), c.expected) << c.value.toString().toStdString();
    // Every hour of a day reads as the general format reads it.
    for (int h = 0; h < 24; ++h) {
        const QDateTime at(QDate(2026, 7, 4), QTime(h, 7, 8));
        EXPECT_EQ(registration::ListDateText(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                  text::FormatDateTime(at))
            << h;
    }
}
