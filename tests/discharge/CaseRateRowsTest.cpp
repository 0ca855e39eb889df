#include "discharge/CaseRateRows.h"

#include "CaseRateFixture.h"

using namespace discharge;
using casefixture::CaseRateTest;

namespace {

// The doctor grids as the tags change them.
struct Doctors : ICaseRateDoctors
{
    // Captions and the enabled state are kept as the last value set, while the clearing calls are
    // logged in order, so a test can check which grid was emptied first and whether all rows or
    // just the first were meant.
    void SetCase1Caption(const QString& caption) override { case1Caption = caption; }
    void SetCase2Enabled(bool enabled) override { case2Enabled = enabled; }
    void ClearCase1Amounts(bool allRows) override { calls << (allRows ? "clear1 all" : "clear1 first"); }
    void ClearCase2Amounts(bool allRows) override { calls << (allRows ? "clear2 all" : "clear2 first"); }
    void ClearCase2FirstDoctor() override { calls << "clear2 doctor"; }
    QString case1Caption = QStringLiteral("Case Rate 1 Doctor:");
    bool case2Enabled = false;
    QStringList calls;
};

// A row with an ICD code and its first-case-rate fees.
void Coded(db::Connection& conn, DiagnosisRows& rows, int r, const QString& code, CaseTag tag = CaseTag::None)
{
    // Row 0 is the heading, so row r needs r + 1 rows.
    if (r >= rows.Rows())
        rows.SetRows(r + 1);
    rows.SetCell(r, kDxIcd, code);
    rows.SetCell(r, kDxDescription, code + QStringLiteral(" DESCRIPTION"));
    rows.SetCell(r, kDxPackage, QStringLiteral("PACKAGE"));
    // Comes after the code is in its cell, since the fees depend on the row's code; the package
    // text "PACKAGE" is a dummy. A second-case-rate row gets the fees of order 2, any other row
    // those of order 1.
    WriteRowFees(conn, rows, r, tag == CaseTag::Second ? 2 : 1);
    // Sets the tag directly, without telling the doctor grids, so Doctors still holds its starting
    // state afterwards.
    rows.SetTag(r, tag);
}

// The hospital fee, then the professional fee, as the formatted text of the cells.
QStringList Fees(const DiagnosisRows& rows, int r)
{
    return {rows.Cell(r, kDxHospFee), rows.Cell(r, kDxProfFee)};
}

class CaseRateRowsTest : public CaseRateTest
{
protected:
    // A diagnosis is spread over two tables: its place in the order in one, its operation and case
    // type in the other. Case type "1" is the first case rate, "2" the second and empty none. The
    // descriptions are stored empty, so the load takes the catalogue's unless a test fills them
    // in.
    void StoredDiagnosis(const QString& code, int order, const QString& rvs, const QString& caseType)
    {
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                               "PRIMARYDIAGNOSIS) VALUES ('7001B', ?, ?, 'N')"),
                {code, order});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, RVSDescription, "
                               "CASETYPE) VALUES ('7001B', ?, ?, '', '', ?)"),
                {code, rvs, caseType});
    }
    void PostedOperation(const QString& rvs)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbORMasterFile (IDNUM, PHICCODE, OperationDate, RVSPoints) "
                               "VALUES ('7001B', ?, '2026-12-14 08:00:00', 4)"),
                {rvs});
    }
    // The order matters: the posted operations decide which stored RVS codes are kept, and the
    // last step adds those that no row shows yet. With qarv set that last step is left out.
    void Load(bool qarv = false)
    {
        posted = ReadPostedProcedures(db.Conn(), "7001B");
        if (posted.empty())
            posted.assign(1, PostedProcedure{}); // the operation grid's empty row
        LoadStoredDiagnoses(db.Conn(), "7001B", qarv, posted, rows, doctors);
        if (!qarv)
            AddPostedProcedures(db.Conn(), "7001B", posted, rows, doctors);
    }

    DiagnosisRows rows;
    Doctors doctors;
    std::vector<PostedProcedure> posted;
};

} // namespace

TEST_F(CaseRateRowsTest, NoStoredDiagnosesNineEmptyRowsAndTheAttendingCaption)
{
    Load();
    EXPECT_EQ(rows.Rows(), 10);
    EXPECT_EQ(doctors.case1Caption, "Attending Doctor:");
    // Row 0 is the heading and can't carry a tag, so 0 means that no row has it.
    EXPECT_EQ(rows.TaggedRow(CaseTag::First), 0);
    EXPECT_EQ(ComputeCaseRateTotals(rows).caseRate1PF, 0);
}

TEST_F(CaseRateRowsTest, StoredRowsTakeTheirPackageDescriptionAndTag)
{
    StoredDiagnosis("J18.9", 1, "", "1");
    StoredDiagnosis("R50.9", 2, "", "");
    db.Exec(QStringLiteral("UPDATE STATION..tbPxICDRVS SET ICDDescription = 'cap, moderate risk' WHERE ICD = 'J18.9'"));
    Load();
    EXPECT_EQ(rows.Cell(1, kDxIcd), "J18.9");
    EXPECT_EQ(rows.Cell(1, kDxDescription), "CAP, MODERATE RISK"); // the one saved with the visit
    EXPECT_EQ(rows.Cell(1, kDxIcdText), "CAP, MODERATE RISK");
    EXPECT_EQ(rows.Cell(1, kDxPackage), "PNEUMONIA II");
    EXPECT_EQ(Fees(rows, 1), (QStringList{"10,500", "4,500"}));
    EXPECT_EQ(rows.Tag(1), CaseTag::First);
    // No package: the catalogue's description and "No case rate.".
    EXPECT_EQ(rows.Cell(2, kDxDescription), "FEVER, UNSPECIFIED");
    EXPECT_EQ(rows.Cell(2, kDxPackage), "No case rate.");
    EXPECT_EQ(Fees(rows, 2), (QStringList{"", ""}));
    EXPECT_EQ(rows.Tag(2), CaseTag::None);
    // The untagged row after the tagged one leaves the caption of the first case rate.
    EXPECT_EQ(doctors.case1Caption, "Case Rate 1 Doctor:");
    // The totals count the tagged row: 10,500 and 4,500 from row 1, nothing from row 2.
    const CaseRateTotals totals = ComputeCaseRateTotals(rows);
    EXPECT_EQ(totals.hospitalFee, 10500);
    EXPECT_EQ(totals.caseRate1PF, 4500);
}

TEST_F(CaseRateRowsTest, StoredSecondCaseRateTakesTheFeesOfOrderTwo)
{
    StoredDiagnosis("S61.9", 1, "", "2"); // package at 50 %: 70 % and 30 % of 10,000
    StoredDiagnosis("J18.9", 2, "", "2"); // a full package keeps its first split
    Load();
    // For this package the second-case-rate percentages give the same amounts as the first split,
    // so the tag below is what shows that the stored case type was read.
    EXPECT_EQ(Fees(rows, 1), (QStringList{"7,000", "3,000"}));
    EXPECT_EQ(rows.Tag(1), CaseTag::Second);
    EXPECT_EQ(Fees(rows, 2), (QStringList{"10,500", "4,500"}));
    EXPECT_TRUE(doctors.case2Enabled);
    EXPECT_EQ(doctors.case1Caption, "Attending Doctor:");
}

// While its operation is posted, the row takes description, package and fees from the procedure:
// 7,000 and 3,000 of WOUND REPAIR, not the 10,500 and 4,500 of J18.9. The diagnosis text is kept
// in its own column. Without the posting the RVS code is dropped, the row falls back to the
// package of its ICD code, and the stored case type is not taken over.
TEST_F(CaseRateRowsTest, StoredOperationPairsWithItsDiagnosisOnlyWhilePosted)
{
    StoredDiagnosis("J18.9", 1, "12001", "1");
    StoredDiagnosis("K29.1", 2, "10060", "1"); // its operation is no longer posted
    PostedOperation("12001");
    Load();
    EXPECT_EQ(rows.Cell(1, kDxRvs), "12001");
    EXPECT_EQ(rows.Cell(1, kDxDescription), "SIMPLE REPAIR");
    EXPECT_EQ(rows.Cell(1, kDxIcdText), "PNEUMONIA, UNSPECIFIED; COMMUNITY-ACQUIRED PNEUMONIA");
    EXPECT_EQ(rows.Cell(1, kDxRuv), "4");
    EXPECT_EQ(rows.Cell(1, kDxPackage), "WOUND REPAIR");
    EXPECT_EQ(Fees(rows, 1), (QStringList{"7,000", "3,000"}));
    EXPECT_EQ(rows.Tag(1), CaseTag::First);
    EXPECT_EQ(rows.Cell(2, kDxRvs), "");
    EXPECT_EQ(rows.Cell(2, kDxPackage), "ACUTE GASTRITIS");
    EXPECT_EQ(rows.Tag(2), CaseTag::None);
    // The posted operation is in row 1 already: not copied again.
    int listed = 0;
    for (int r = 1; r < rows.Rows(); ++r)
        listed += rows.Cell(r, kDxRvs) == u"12001";
    EXPECT_EQ(listed, 1);
}

TEST_F(CaseRateRowsTest, PostedOperationsFillTheFreeRowsAndTheGridGrows)
{
    // Eight diagnoses leave row 9 as the one free row of the nine.
    for (int i = 1; i <= 8; ++i)
        StoredDiagnosis(QStringLiteral("R%1").arg(i), i, "", "");
    PostedOperation("12001");
    PostedOperation("10060");
    // An operation without a diagnosis keeps its case type in a row with an empty ICD code; this
    // is where the tag of row 10 comes from.
    db.Exec(QStringLiteral(
        "INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, CASETYPE) VALUES ('7001B', '', '10060', '2')"));
    Load();
    // Row 9 was the last free row: both are copied and one empty row stays below.
    EXPECT_EQ(rows.Cell(9, kDxRvs), "12001");
    EXPECT_EQ(rows.Cell(9, kDxDescription), "SIMPLE REPAIR");
    EXPECT_EQ(rows.Cell(9, kDxPackage), "WOUND REPAIR");
    EXPECT_EQ(Fees(rows, 9), (QStringList{"7,000", "3,000"})); // the posting's own fees
    EXPECT_EQ(rows.Cell(10, kDxRvs), "10060");
    EXPECT_EQ(rows.Tag(10), CaseTag::Second);
    EXPECT_EQ(Fees(rows, 10), (QStringList{"4,200", "1,800"})); // order 2 of a full package
    // The heading, eight diagnoses, two operations and the empty row: 1 + 8 + 2 + 1 = 12.
    EXPECT_EQ(rows.Rows(), 12);
    EXPECT_EQ(rows.Cell(11, kDxRvs), "");
}

// At most one row is the first case rate, so tagging row 3 takes the tag from row 1. The first
// doctor grid is emptied because its amounts belonged to the earlier row; the second grid is left
// alone while row 2 keeps its tag.
TEST_F(CaseRateRowsTest, TaggingFirstMovesTheTagAndLeavesTheSecond)
{
    db::Connection& conn = db.Conn();
    Coded(conn, rows, 1, "J18.9", CaseTag::First);
    Coded(conn, rows, 2, "S61.9", CaseTag::Second);
    Coded(conn, rows, 3, "K29.1");
    TagFirst(conn, rows, 3, doctors);
    EXPECT_EQ(rows.Tag(1), CaseTag::None);
    EXPECT_EQ(Fees(rows, 1), (QStringList{"10,500", "4,500"}));
    EXPECT_EQ(rows.Tag(2), CaseTag::Second);
    EXPECT_EQ(Fees(rows, 2), (QStringList{"7,000", "3,000"}));
    EXPECT_EQ(rows.Tag(3), CaseTag::First);
    EXPECT_EQ(doctors.case1Caption, "Case Rate1 Doctor:");
    EXPECT_EQ(doctors.calls, QStringList{"clear1 all"});

    // The second-case-rate row tagged first: the second grid is off and emptied.
    doctors.calls.clear();
    // Coded did not enable the second grid, so it is switched on here; otherwise the check that
    // TagFirst turns it off would prove nothing.
    doctors.case2Enabled = true;
    TagFirst(conn, rows, 2, doctors);
    EXPECT_EQ(rows.Tag(2), CaseTag::First);
    EXPECT_EQ(rows.Tag(3), CaseTag::None);
    EXPECT_EQ(Fees(rows, 2), (QStringList{"7,000", "3,000"}));
    EXPECT_FALSE(doctors.case2Enabled);
    EXPECT_EQ(doctors.calls, (QStringList{"clear1 all", "clear2 all"}));
}

TEST_F(CaseRateRowsTest, TaggingSecondMovesTheFirstAndTakesOrderTwoFees)
{
    db::Connection& conn = db.Conn();
    Coded(conn, rows, 1, "S61.9", CaseTag::First);
    // An empty string means the tag was set; a refusal returns the message to show.
    EXPECT_EQ(TagSecond(conn, rows, 1, doctors), "");
    EXPECT_EQ(rows.Tag(1), CaseTag::Second);
    EXPECT_EQ(Fees(rows, 1), (QStringList{"7,000", "3,000"}));
    EXPECT_EQ(doctors.case1Caption, "Attending Doctor:");
    EXPECT_TRUE(doctors.case2Enabled);
    // Both grids are emptied: the second for its new case rate, the first because no row is the
    // first case rate any more.
    EXPECT_EQ(doctors.calls, (QStringList{"clear2 all", "clear1 all"}));
    EXPECT_EQ(ComputeCaseRateTotals(rows).caseRate2PF, 3000);
    EXPECT_EQ(ComputeCaseRateTotals(rows).caseRate1PF, 0);

    // Untagged: back to the amount less the professional fee, and the professional fee.
    doctors.calls.clear();
    Untag(conn, rows, 1, doctors);
    EXPECT_EQ(rows.Tag(1), CaseTag::None);
    EXPECT_EQ(Fees(rows, 1), (QStringList{"7,000", "3,000"}));
    EXPECT_FALSE(doctors.case2Enabled);
    EXPECT_EQ(doctors.calls, QStringList{"clear2 first"});
    // The row still shows its fees, but an untagged row adds nothing to the totals.
    EXPECT_EQ(ComputeCaseRateTotals(rows).hospitalFee, 0);
}

// The package is checked before anything changes, so a refusal moves no tag and clears no doctor
// amounts, even though rows 1 and 3 already carry tags.
TEST_F(CaseRateRowsTest, RefusedSecondCaseRateLeavesTheTagsAsTheyWere)
{
    db::Connection& conn = db.Conn();
    Coded(conn, rows, 1, "J18.9", CaseTag::Second);
    Coded(conn, rows, 2, "K29.1"); // a package without a second case rate
    rows.SetCell(2, kDxPackage, "Acute gastritis");
    Coded(conn, rows, 3, "S61.9", CaseTag::First);
    EXPECT_EQ(TagSecond(conn, rows, 2, doctors), "Case rate ACUTE GASTRITIS is not allowed for PHIC Second Case Rate.");
    EXPECT_EQ(rows.Tag(1), CaseTag::Second);
    EXPECT_EQ(rows.Tag(2), CaseTag::None);
    EXPECT_EQ(rows.Tag(3), CaseTag::First);
    EXPECT_TRUE(doctors.calls.isEmpty());
}

TEST_F(CaseRateRowsTest, TypingOverATaggedCodeClearsTheRow)
{
    db::Connection& conn = db.Conn();
    Coded(conn, rows, 1, "S61.9", CaseTag::Second);
    ClearEditedDiagnosisCell(conn, rows, 1, kDxIcd, false, doctors);
    EXPECT_EQ(rows.Tag(1), CaseTag::None);
    // Away from QARV, every column is emptied, including the fees and the package, so nothing of
    // the old code stays beside the new one.
    for (int c = 0; c < kDxCols; ++c)
        EXPECT_EQ(rows.Cell(1, c), "") << c;
    // No row left whose package allows a second case rate: its doctor goes too.
    EXPECT_EQ(doctors.calls, (QStringList{"clear2 first", "clear2 doctor"}));

    // At site QARV the RVS code and its description stay.
    rows.SetCell(2, kDxIcd, "J18.9");
    rows.SetCell(2, kDxDescription, "PNEUMONIA");
    rows.SetCell(2, kDxRvs, "12001");
    rows.SetCell(2, kDxRuv, "SIMPLE REPAIR");
    // With the QARV flag the two codes of a row are edited apart: clearing the ICD code takes its
    // description along, and clearing the RVS code takes the kDxRuv cell, which holds the
    // procedure's text here.
    ClearEditedDiagnosisCell(conn, rows, 2, kDxIcd, true, doctors);
    EXPECT_EQ(rows.Cell(2, kDxIcd), "");
    EXPECT_EQ(rows.Cell(2, kDxDescription), "");
    EXPECT_EQ(rows.Cell(2, kDxRvs), "12001");
    EXPECT_EQ(rows.Cell(2, kDxRuv), "SIMPLE REPAIR");
    ClearEditedDiagnosisCell(conn, rows, 2, kDxRvs, true, doctors);
    EXPECT_EQ(rows.Cell(2, kDxRvs), "");
    EXPECT_EQ(rows.Cell(2, kDxRuv), "");
}

// The last argument is the row being edited and is left out of the search, so typing a row's own
// code again is no duplicate. An empty code never counts as one, though rows 2 and 3 are both
// empty.
TEST_F(CaseRateRowsTest, DuplicateCodesIgnoreLetterCaseButNotEmptyCells)
{
    rows.SetRows(4);
    rows.SetCell(1, kDxIcd, "J18.9");
    EXPECT_TRUE(rows.CodeInOtherRow(kDxIcd, "j18.9", 2));
    EXPECT_FALSE(rows.CodeInOtherRow(kDxIcd, "J18.9", 1));
    EXPECT_FALSE(rows.CodeInOtherRow(kDxIcd, "", 2));
}
