/*
 * Checks the professional fee grids first in memory and then against a test database. The
 * in-memory tests fill the three lists of a FeeGrids by hand and check the duplicate rule, the
 * totals and the amount format. The database tests load fees for one visit: saved fees come first,
 * otherwise the doctors of the admission or ER visit are offered as defaults. A reset deletes the
 * saved fees and logs this, after which a new load brings the defaults back. Row 0 of a grid is
 * its heading, so doctors start at row 1.
 */
#include "discharge/ProfessionalFees.h"

#include "db/DbError.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

using discharge::FeeGrid;
using discharge::FeeGrids;

// Writes a row directly, growing the grid with blank rows until the index exists. Row 0 can be
// written too, which the total test uses to put an amount in the heading.
void Put(FeeGrids& g, FeeGrid grid, int row, const QString& code, const QString& amount = {})
{
    auto& rows = g.Rows(grid);
    while (static_cast<int>(rows.size()) <= row)
        rows.emplace_back();
    rows[static_cast<std::size_t>(row)].code = code;
    rows[static_cast<std::size_t>(row)].amount = amount;
}

// The rule takes the code, the row being edited and its grid. The edited row is left out, so
// confirming a doctor in place is not refused. A doctor may stand in both case rates, but not in a
// case rate and among the others.
TEST(FeeGrids, DuplicateRuleAcrossTheThreeGrids)
{
    FeeGrids g;
    Put(g, FeeGrid::Other, 1, QStringLiteral("D1"));
    Put(g, FeeGrid::Case1, 1, QStringLiteral("D2"));
    Put(g, FeeGrid::Case2, 1, QStringLiteral("D3"));
    // Code 0 marks a doctor whose name is typed by hand. Several such doctors can share it, so it
    // must not count as listed even though this row holds it.
    Put(g, FeeGrid::Other, 2, QStringLiteral("0"));
    struct Case
    {
        const char* code;
        int row;
        FeeGrid kind;
        bool listed;
    };
    const Case cases[] = {
        {"d1", 5, FeeGrid::Other, true},  // same grid, case ignored
        {"D1", 1, FeeGrid::Other, false}, // its own row
        {"D1", 1, FeeGrid::Case1, true},  // other doctor may not be a case-rate doctor
        {"D2", 5, FeeGrid::Other, true},  // and the reverse
        {"D2", 5, FeeGrid::Case2, false}, // both case rates are allowed
        {"D3", 5, FeeGrid::Case1, false},
        {"D3", 5, FeeGrid::Case2, true},
        {"0", 5, FeeGrid::Other, false},  // typed-in doctors are never duplicates
        {"", 5, FeeGrid::Other, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.IsDoctorListed(QString::fromLatin1(c.code), c.row, c.kind), c.listed)
            << c.code << " kind " << static_cast<int>(c.kind);
}

// Amounts are stored as text with thousands separators, so the total must read "1,500" as 1500 and
// not stop at the comma.
TEST(FeeGrids, TotalSkipsHeadingAndReadsFormattedAmounts)
{
    FeeGrids g;
    // Row 0 is the heading. If it were added, the total would be 13,499 and not 3,500.
    Put(g, FeeGrid::Case1, 0, QString(), QStringLiteral("9,999"));
    Put(g, FeeGrid::Case1, 1, QStringLiteral("D1"), QStringLiteral("1,500"));
    Put(g, FeeGrid::Case1, 2, QStringLiteral("D2"), QStringLiteral("2,000"));
    // A blank amount and one that is not a number add nothing: 1,500 + 2,000 + 0 + 0 = 3,500.
    Put(g, FeeGrid::Case1, 3, QStringLiteral("D3"), QString());
    Put(g, FeeGrid::Case1, 4, QStringLiteral("D4"), QStringLiteral("abc"));
    EXPECT_EQ(g.ComputeTotalPF(FeeGrid::Case1), 3500);
    EXPECT_EQ(g.ComputeTotalPF(FeeGrid::Case2), 0);
}

TEST(FeeGrids, AmountFormat)
{
    EXPECT_EQ(discharge::FormatFeeEntry(QStringLiteral("1500")), QStringLiteral("1,500"));
    EXPECT_EQ(discharge::FormatFeeEntry(QStringLiteral("1234567")), QStringLiteral("1,234,567"));
    // Zero stays visible as "0" while an empty entry stays empty, so a fee of nothing can be told
    // from a fee not yet entered.
    EXPECT_EQ(discharge::FormatFeeEntry(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(discharge::FormatFeeEntry(QString()), QString());
}

// Sets up the doctor file and the load options for visit V1. The visit and its fees are left to
// the tests, because which of them exist decides where the doctors come from.
class ProfessionalFeesDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CRUZ is stored with blanks around it; the loaded name "CRUZ, ANA B" shows that they are
        // trimmed. No doctor XX is added, which a later test uses for an unknown code.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                               "('A1', ' CRUZ ', 'ANA', 'B'), ('A2', 'REYES', 'JOSE', ''), ('A5', 'LIM', 'TOM', 'C'), "
                               "('AD', 'GO', 'EVA', 'D'), ('RF', 'TAN', 'LEO', 'E')"));
        options.idNum = QStringLiteral("V1");
        // A2 is the attending doctor by the options, although A1 fills slot 1 of the admission
        // below. The attending mark must therefore follow this code and not the slot.
        options.attendingCode = QStringLiteral("A2");
    }
    TestDb db;
    discharge::FeeLoadOptions options;
};

TEST_F(ProfessionalFeesDb, NewOrderListsTheAdmissionDoctorsOnceInSlotOrder)
{
    // Slots 3 and 4 are not read without the 3rd/4th diagnosis fields; the admitting doctor
    // repeats attending doctor 1.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, AttendingDr1, AttendingDr2, AttendingDr3, "
                           "AttendingDr5, AdmittingDr, ReferringDr) VALUES ('V1', 'A1', 'A2', 'XX', 'A5', 'A1', 'RF')"));
    FeeGrids g;
    discharge::LoadProfessionalFees(db.Conn(), options, g);
    // The heading and one row: the doctor of slot 1 goes to the first case rate and the rest go to
    // the other grid.
    ASSERT_EQ(g.Rows(FeeGrid::Case1).size(), 2u);
    EXPECT_EQ(g.Rows(FeeGrid::Case1)[1].code, QStringLiteral("A1"));
    EXPECT_EQ(g.Rows(FeeGrid::Case1)[1].name, QStringLiteral("CRUZ, ANA B"));
    const auto& other = g.Rows(FeeGrid::Other);
    QStringList codes;
    for (std::size_t i = 1; i < other.size(); ++i)
        codes << other[i].code;
    // A1 is also the admitting doctor but is already in the first case rate, so it is left out
    // here. XX from slot 3 is missing because that slot is not read yet.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("A2"), QStringLiteral("A5"), QStringLiteral("RF")}));
    EXPECT_TRUE(other[1].attending);
    EXPECT_EQ(other[1].role, QStringLiteral("PHYSICIAN"));
    EXPECT_FALSE(other[2].attending);

    // With the 3rd/4th fields the third slot is AttendingDr3.
    options.has3rd4thDxFields = true;
    FeeGrids g2;
    discharge::LoadProfessionalFees(db.Conn(), options, g2);
    // XX moves in at row 2, between A2 and A5. It is not in the doctor file, so the code is kept
    // and the name stays empty.
    EXPECT_EQ(g2.Rows(FeeGrid::Other)[2].code, QStringLiteral("XX"));
    EXPECT_EQ(g2.Rows(FeeGrid::Other)[2].name, QString());
}

TEST_F(ProfessionalFeesDb, SavedFeesWinOverTheAdmissionAndResetBringsThemBack)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, AttendingDr1, AttendingDr2) VALUES ('V1', 'A1', 'A5')"));
    // Saved out of order: the row with order number 2 is inserted before the one with 1, and the
    // grid must follow the number. A case type of NULL or an empty string means the other grid,
    // "2" the second case rate. The V2 row must not be loaded for V1.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, CaseType) "
                           "VALUES ('V1', 'A2', 'REYES, JOSE', 1500, 2, NULL), ('V1', '0', 'DR. WALK IN', 0, 1, ''), "
                           "('V1', 'A1', 'CRUZ, ANA B', 12500, 1, '2'), ('V2', 'A5', 'LIM', 10, 1, '')"));
    FeeGrids g;
    discharge::LoadProfessionalFees(db.Conn(), options, g);
    const auto& other = g.Rows(FeeGrid::Other);
    ASSERT_EQ(other.size(), 3u);
    EXPECT_EQ(other[1].name, QStringLiteral("DR. WALK IN"));
    EXPECT_EQ(other[1].amount, QStringLiteral("0"));
    EXPECT_EQ(other[2].amount, QStringLiteral("1,500"));
    // REYES is marked although the saved row has no such flag: the mark comes from comparing A2
    // with the attending code in the options.
    EXPECT_TRUE(other[2].attending);
    EXPECT_EQ(g.Rows(FeeGrid::Case1).size(), 2u); // nothing saved: empty layout
    // The admission offers A1 for this grid, but once any fee is saved for the visit the defaults
    // are not mixed in.
    EXPECT_EQ(g.Rows(FeeGrid::Case1)[1].code, QString());
    EXPECT_EQ(g.Rows(FeeGrid::Case2)[1].amount, QStringLiteral("12,500"));

    discharge::ResetProfessionalFees(db.Conn(), QStringLiteral("V1"), QStringLiteral("N1"), QStringLiteral("ER"));
    // The reset is limited to one visit: the fees of V1 are gone and those of V2 remain.
    EXPECT_TRUE(db.Own().open(QStringLiteral("SELECT 1 FROM STATION..tbNurseProfFees WHERE IDNum = 'V1'")).IsEmpty());
    EXPECT_FALSE(db.Own().open(QStringLiteral("SELECT 1 FROM STATION..tbNurseProfFees WHERE IDNum = 'V2'")).IsEmpty());
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = 'V1' AND "
                                       "Remarks = 'Reset doctors' AND UserID = 'N1'"))
                  .Text(0),
              QStringLiteral("1"));
    // Loaded into a fresh set of grids. With the saved fees gone, A1 and A5 come from the
    // admission again.
    FeeGrids after;
    discharge::LoadProfessionalFees(db.Conn(), options, after);
    EXPECT_EQ(after.Rows(FeeGrid::Case1)[1].code, QStringLiteral("A1"));
    EXPECT_EQ(after.Rows(FeeGrid::Other)[1].code, QStringLiteral("A5"));
}

// Deleting the fees and writing the log belong together; if the log cannot be written, the
// deletion must not stay.
TEST_F(ProfessionalFeesDb, ResetThatCannotLogDeletesNothing)
{
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, PF, OrderNumber) VALUES ('V1', 'A2', 10, 1)"));
    // Without the log table the reset must throw, so the caller learns of the failure, and the fee
    // row must still be there afterwards.
    db.Exec(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
    EXPECT_THROW(discharge::ResetProfessionalFees(db.Conn(), QStringLiteral("V1"), QStringLiteral("N1"), QStringLiteral("ER")),
                 db::DbError);
    EXPECT_FALSE(db.Own().open(QStringLiteral("SELECT 1 FROM STATION..tbNurseProfFees WHERE IDNum = 'V1'")).IsEmpty());
}

} // namespace

namespace {

// An ER visit has no admission row: its own doctors come first, the attending one in the first
// case rate, then the additional doctors after the last row; one already listed is left out.
TEST_F(ProfessionalFeesDb, AnERVisitListsItsOwnDoctorsThenTheAdditionalOnes)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, DoctorID1, DoctorID2) "
                           "VALUES ('V2B', 'H1', 'A1', 'A5')"));
    // A5 is also DoctorID2 of the visit and must be listed once, in its place among the visit's
    // own doctors.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbPatientAdditionalDoctors (IDNum, DoctorID) VALUES "
                           "('V2B', 'AD'), ('V2B', 'A5'), ('V2B', 'RF')"));
    options.idNum = QStringLiteral("V2B");
    FeeGrids g;
    discharge::LoadProfessionalFees(db.Conn(), options, g);
    EXPECT_EQ(g.Rows(FeeGrid::Case1)[1].code, QStringLiteral("A1"));
    QStringList other;
    // Joins code and name so that a single comparison checks order, duplicates and the name
    // look-up.
    for (std::size_t i = 1; i < g.Rows(FeeGrid::Other).size(); ++i)
        other << g.Rows(FeeGrid::Other)[i].code + u':' + g.Rows(FeeGrid::Other)[i].name;
    EXPECT_EQ(other, (QStringList{"A5:LIM, TOM C", "AD:GO, EVA D", "RF:TAN, LEO E"}));

    // Site QARV lists no additional doctors.
    options.qarv = true;
    FeeGrids q;
    discharge::LoadProfessionalFees(db.Conn(), options, q);
    // The heading and A5: the visit's own second doctor stays, and AD and RF are not added.
    EXPECT_EQ(q.Rows(FeeGrid::Other).size(), 2u);
}

} // namespace
