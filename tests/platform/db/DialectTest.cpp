#include "db/Dialect.h"

#include "support/Find.h"

#include <gtest/gtest.h>

struct DialectCase
{
    const char* name;
    QString input;
    QString expected;
};

using ToSqliteDialectTest = ::testing::TestWithParam<DialectCase>;

TEST_P(ToSqliteDialectTest, RewritesAsSqliteExpects)
{
    EXPECT_EQ(db::ToSqliteDialect(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ToSqliteDialectTest,
    ::testing::Values(
        DialectCase{"two_dots", "select * from PATIENT_DATA..tbMaster", "select * from PATIENT_DATA.tbMaster"},
        DialectCase{"dbo", "select * from Patient_Data.dbo.tbMaster", "select * from PATIENT_DATA.tbMaster"},
        DialectCase{"station_is_main", "select * from STATION..tbNurseSetup", "select * from main.tbNurseSetup"},
        DialectCase{"cardio_in_main", "select * from Cardio..tbHrtLogBook", "select * from main.tbHrtLogBook"},
        DialectCase{"unknown_db_kept", "select a..b from t", "select a..b from t"},
        DialectCase{"alias_column_kept", "select m.HospNum from PATIENT_DATA..tbMaster m",
                    "select m.HospNum from PATIENT_DATA.tbMaster m"},
        DialectCase{"quoted_kept", "select 'STATION..x' from STATION..t", "select 'STATION..x' from main.t"},
        DialectCase{"top", "SELECT TOP 5 * FROM BILLING..x ORDER BY a", "SELECT * FROM BILLING.x ORDER BY a LIMIT 5"},
        DialectCase{"top_distinct", "select distinct top 1 a from t;", "select distinct a from t LIMIT 1;"},
        DialectCase{"left_function", "select LEFT(a, 2) from t left join u on 1", "select ER_LEFT(a, 2) from t left join u on 1"},
        DialectCase{"top_in_subquery", "select a from t where b = (select top 1 c from u order by d) and e = 1",
                    "select a from t where b = (select c from u order by d LIMIT 1) and e = 1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NormalizeProcName, FoldsSpellingsToOneKey)
{
    EXPECT_EQ(db::NormalizeProcName("Patient_Data..sp_ER_X"), "PATIENT_DATA..SP_ER_X");
    EXPECT_EQ(db::NormalizeProcName("PATIENT_DATA.dbo.sp_ER_X"), "PATIENT_DATA..SP_ER_X");
    EXPECT_EQ(db::NormalizeProcName(" sp_plain "), "SP_PLAIN");
}
