/*
 * Follows a charge slip from check to posting to revoke. The check cases hand lines to
 * CheckChargeLines and compare the text of the refusal, with no database involved. The posting
 * tests fill a test database with a visit, some stock and a slip counter, adjust the shared
 * posting context where they need to, call PostChargeLines and read the tables back. The revoke
 * test takes the slip number from a posting and feeds it to RevokeCharges and StandingAmount, so
 * there the order of calls matters.
 */
#include "charges/ChargePosting.h"

#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "suite/components/SiblingComponents.h"
#include "support/Rows.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace charges;

// The row number is left unset; the check test fills it in from the position in the list.
ChargeLine Line(const char* dept, const char* code, const char* description, const char* qty, const char* price,
                const char* amount, const char* location = "")
{
    ChargeLine l;
    l.dept = QString::fromLatin1(dept);
    l.itemCode = QString::fromLatin1(code);
    l.description = QString::fromLatin1(description);
    l.quantity = QString::fromLatin1(qty);
    l.unitPrice = QString::fromLatin1(price);
    l.amount = QString::fromLatin1(amount);
    l.location = QString::fromLatin1(location);
    return l;
}

struct CheckCase
{
    const char* name;
    std::vector<ChargeLine> lines;
    bool showDosage;
    QString message; // empty: may be posted
};

class ChargeChecks : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(ChargeChecks, RefuseBeforeAnythingIsWritten)
{
    ChargeCheckContext ctx;
    ctx.showDosage = GetParam().showDosage;
    ctx.isPharmacyRevenue = [](const QString& dept) { return dept == u"PH"; };
    std::vector<ChargeLine> lines = GetParam().lines;
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i].row = int(i) + 1;
    const auto refused = CheckChargeLines(lines, ctx);
    // No refusal is turned into an empty text, which is what a case that may be posted carries as
    // its message.
    EXPECT_EQ(refused ? refused->text : QString(), GetParam().message);
}

// Shared by the check cases and the posting tests. Amounts are written out, not computed: 1 x 800
// here, 2 x 5 = 10 for the drug, whose quantity of 2 the stock figures below rest on.
const ChargeLine kService = Line("ER", "5920", "SUTURING, MINOR", "1", "800", "800");
const ChargeLine kDrug = Line("PH", "M001", "PARACETAMOL", "2", "5", "10", "20");

// Most lists start with the good service line, so the refusal has to come from the line after it.
// The name in the "complete the entry" message falls back from description to code to line number.
// The two dosage cases hold the same lines and differ in the flag alone.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ChargeChecks,
    ::testing::Values(
        CheckCase{"blank", {ChargeLine{}}, false, "Can't save a blank data. Please enter charges first."},
        CheckCase{"no quantity",
                  {kService, Line("LB", "L1", "CBC", "", "", "")},
                  false,
                  "Please enter quantity to request for CBC."},
        CheckCase{"duplicate", {kService, kService}, false, "Please double-check list for duplicate items."},
        // A key inside a longer key is another line.
        CheckCase{"key inside another",
                  {Line("LB", "12", "CBC", "1", "100", "100"), Line("LB", "12", "CBC COUNT", "1", "100", "100")},
                  false,
                  ""},
        // A line priced 0 is named instead of vanishing from the posting.
        CheckCase{"incomplete", {kService, Line("ER", "5921", "I AND D", "1", "0", "0")}, false,
                  "Please complete the entry of I AND D."},
        // A line whose item was refused keeps only its department: it is named by its number.
        CheckCase{"incomplete without a name", {kService, Line("PH", "", "", "", "", "")}, false,
                  "Please complete the entry of line 2."},
        CheckCase{"incomplete without a description", {kService, Line("PH", "M001", "", "", "", "")}, false,
                  "Please complete the entry of M001."},
        CheckCase{"dosage asked", {kService, kDrug}, true,
                  "DOSAGE ID for PARACETAMOL is empty. The system can't process the specified item."},
        CheckCase{"dosage not asked", {kService, kDrug}, false, ""}),
    [](const auto& param) {
        // GoogleTest wants letters, digits and underscores in a parameter name, so "no quantity"
        // becomes "no_quantity". Names must still differ after the replacement. The cast is needed
        // because isalnum is undefined for a negative char.
        std::string n = param.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

class ChargePosting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        suite::RegisterSiblingComponents();
        auto made = components::CreateSiblingObject(QString::fromLatin1(components::DrugProgId));
        drug.reset(dynamic_cast<components::clsDrug*>(made.release()));
        ASSERT_NE(drug, nullptr);
        ASSERT_TRUE(drug->InitConnection(db.Conn()));
        rows::Patient(QStringLiteral("H1")).Insert();
        rows::Visit(QStringLiteral("700B"), QStringLiteral("H1")).Insert();
        // The counter says 50 is next, but C50T is already a reference of another visit, entered
        // in the last insert below. A posting has to step over it to C51T.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, AssessNum) "
                               "VALUES (50, 1, 1, 1)"));
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, InventoryType) VALUES ('20', 'P'), ('21', 'C')"));
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName) VALUES ('M001', 'PARACETAMOL'), ('S001', 'CANNULA')"));
        db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES ('20', 'M001', 100), "
                               "('21', 'S001', 10)"));
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (IdNum, ItemID, Refnum) VALUES ('9B', 'X', 'C50T')"));
        ctx.hospNum = QStringLiteral("H1");
        ctx.idNum = QStringLiteral("700B");
        ctx.room = QStringLiteral("ER-1");
        ctx.stationId = QStringLiteral("ER");
        ctx.patientKind = QStringLiteral("O");
        ctx.userId = QStringLiteral("N1001");
        ctx.workstation = QStringLiteral("WS-A");
        ctx.requestingDoctorCode = QStringLiteral("D0101");
        ctx.requestingDoctorName = QStringLiteral("SALVADOR, ERNESTO");
        ctx.heartStationRecords = true;
        // Item 5930, the bedside ECG in Slip(), is the single one that counts as a procedure, so a
        // slip should leave one heart-station record.
        ctx.isProcedure = [](const QString& item) { return item == u"5930"; };
    }
    int Count(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toInt();
    }
    // Joins the columns of the first row with '|' and ignores later rows, so a query matching
    // several needs an ORDER BY. A NULL and an empty text both come out as nothing between the
    // bars.
    QString One(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        QStringList cells;
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells << rs.Value(c).toString();
        return cells.join(u'|');
    }
    // One line of each kind: a service, a drug from stock, a packaged supply from stock, oxygen
    // with its readings and a procedure. The blank row at the end is passed over by a posting, so
    // five lines are counted, not six.
    std::vector<ChargeLine> Slip()
    {
        // The readings set below fit the quantity: 2000 - 1850 = 150, and 150 x 2 = 300.
        ChargeLine oxygen = Line("OX", "OX02", "OXYGEN TANK", "150", "2", "300");
        oxygen.psiFlag = QStringLiteral("1");
        oxygen.psiInitial = QStringLiteral("2000");
        oxygen.psiLast = QStringLiteral("1850");
        oxygen.tankNumber = QStringLiteral("1/0"); // written unquoted it would end the posting half-way
        ChargeLine packaged = Line("CS", "S001", "CANNULA", "1", "45", "45", "21");
        packaged.packageId = QStringLiteral("ERP1");
        ChargeLine service = kService;
        service.markUp = QStringLiteral("12.5");
        // The blanks around the code are expected to be trimmed: billing should hold AR-ER.
        service.arCode = QStringLiteral(" AR-ER ");
        return {service, kDrug, packaged, oxygen, Line("ER", "5930", "ECG AT BEDSIDE", "1", "250", "250"),
                ChargeLine{}};
    }

    TestDb db;
    // Declared after db so that it is destroyed before the database whose connection it was given.
    std::unique_ptr<components::clsDrug> drug;
    PostingContext ctx;
    ChargeCheckContext check;
};

TEST_F(ChargePosting, EveryRecordOfEveryLineUnderOneSlip)
{
    const PostingResult r = PostChargeLines(db.Conn(), *drug, Slip(), ctx, check);
    EXPECT_EQ(r.slip, QStringLiteral("C51T")); // C50T is a reference already
    EXPECT_EQ(r.lines, 5);
    // Number 50 was stepped over and 51 used, so 52 is the next to give out.
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 52);
    EXPECT_EQ(One(QStringLiteral("SELECT HospNum, ItemID, Amount, Quantity, RevenueID, Status, UserID, PatientKind, DrCr, "
                                 "RoomID, StationID, RequestDocID, ARCode, RequestDocName, PackageID, MarkUp "
                                 "FROM BILLING..tbBillOPDailyOut WHERE Refnum = 'C51T' AND ItemID = '5920'")),
              QStringLiteral("H1|5920|800|1|ER|X|N1001|O|D|ER-1|ER|D0101|AR-ER|SALVADOR, ERNESTO||12.5"));
    // The service, the oxygen and the ECG go to billing. The drug and the cannula go to the stock
    // card, which makes up the five.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE Refnum = 'C51T'")), 3);
    // Stock lines on the stock card, the package's entry tagged, the stock taken.
    EXPECT_EQ(One(QStringLiteral("SELECT ItemID, Quantity, Amount, RevenueID, COALESCE(PackageID, '') FROM "
                                 "INVENTORY..tbInvStockCard WHERE RefNum = 'C51T' ORDER BY SequenceNumber DESC")),
              QStringLiteral("S001|1|45|CS|ERP1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C51T'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance WHERE ItemID = 'M001'")), 98);
    // Every line staged for this slip at this workstation.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargePrint WHERE ChargeSlip = 'C51T' "
                                   "AND Workstation = 'WS-A'")),
              5);
    EXPECT_EQ(One(QStringLiteral("SELECT TankNum, InitialReading, LastReading, Quantity FROM STATION..tbOxygenMonitoring")),
              QStringLiteral("1/0|2000|1850|150"));
    EXPECT_EQ(One(QStringLiteral("SELECT ItemID, ChargeSlip, PatientKind FROM STATION..tbERCardioMaster")),
              QStringLiteral("5930|C51T|O"));
}

TEST_F(ChargePosting, PackageSlipAndApprovalNumber)
{
    ctx.onlyShowPackageCSlip = true;
    // With this off, the ECG line leaves no heart-station record, though isProcedure still names
    // its item.
    ctx.heartStationRecords = false;
    ctx.writeApprovalNumber = true;
    ctx.approvalNumber = QStringLiteral("AP-7");
    const PostingResult r = PostChargeLines(db.Conn(), *drug, Slip(), ctx, check);
    // The slip prepared whole from what was posted; no heart-station record.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargePrint WHERE ChargeSlip = ?"), {r.slip}), 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERCardioMaster")), 0);
    EXPECT_EQ(One(QStringLiteral("SELECT HMOApprovalNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '700B'")),
              QStringLiteral("AP-7"));
    // One log entry for the whole posting, not one for each of its five lines.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = 'Update HMO ApprovalNum:AP-7'")), 1);
}

// A line that fails half-way undoes the posting: no line, no stock taken, the number given back.
TEST_F(ChargePosting, AFailingLineLeavesNothing)
{
    std::vector<ChargeLine> lines = Slip();
    // Inserted at index 3, so the service, the drug and the cannula come before it and there is
    // something to undo. Its amount has a thousands comma, unlike the other lines. The error
    // expected is the database's own, not a refusal by the check.
    lines.insert(lines.begin() + 3, Line("ER", "5921", "I AND D", "1", "1000", "1,000"));
    EXPECT_THROW(PostChargeLines(db.Conn(), *drug, lines, ctx, check), db::DbError);
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 50);
    // The one row left is the C50T entry from SetUp.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance WHERE ItemID = 'M001'")), 100);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERChargePrint")), 0);
}

TEST_F(ChargePosting, ARevokeReversesOnceAndRefusesWhatNoLongerStands)
{
    const PostingResult r = PostChargeLines(db.Conn(), *drug, {kService, kDrug}, ctx, check);
    RevokeContext rc;
    rc.hospNum = QStringLiteral("H1");
    rc.idNum = QStringLiteral("700B");
    rc.room = QStringLiteral("ER/OPD");
    rc.patientKind = QStringLiteral("O");
    rc.userId = QStringLiteral("N1002");
    rc.supervisorId = QStringLiteral("N1001");
    rc.reason = QStringLiteral("WRONG ENTRY");
    // r.slip ties this line and the next to the posting just made. The stock line also gives
    // location 20, where its units were taken from; the service has no location.
    PostedCharge service{QStringLiteral("ER"), QStringLiteral("5920"), QStringLiteral("SUTURING, MINOR"), QStringLiteral("1"),
                         QStringLiteral("800"), r.slip, QString(), QString(), QString(), QString()};
    PostedCharge stock{QStringLiteral("PH"), QStringLiteral("M001"), QStringLiteral("PARACETAMOL"), QStringLiteral("2"),
                       QStringLiteral("10"), r.slip, QStringLiteral("20"), QString(), QString(), QString()};
    RevokeCharges(db.Conn(), *drug, {service, stock}, rc);
    EXPECT_EQ(One(QStringLiteral("SELECT Quantity, Amount, DrCr FROM BILLING..tbBillOPDailyOut WHERE ItemID = '5920' "
                                 "AND Quantity < 0")),
              QStringLiteral("-1|-800|C"));
    EXPECT_EQ(Count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance WHERE ItemID = 'M001'")), 100);
    EXPECT_EQ(One(QStringLiteral("SELECT RevenueID, Amount, Quantity, SupervisorID, Remarks FROM BILLING..tbBillAdjustInfo")),
              QStringLiteral("PH|-10|-2|N1001|WRONG ENTRY"));
    // 800 - 800 = 0. A line that is fully reversed stands at 0.0, while one under a slip that was
    // never posted gives no value at all, as the last check shows.
    EXPECT_EQ(StandingAmount(db.Conn(), QStringLiteral("700B"), service), 0.0);
    // Again: nothing stands, nothing of the batch is written.
    EXPECT_THROW(RevokeCharges(db.Conn(), *drug, {stock}, rc), RevokeRefused);
    // One card entry from the posting and one from the reversal. A third would mean the refused
    // revoke had written something.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), 2);
    // A line never posted stands as nothing known: its reversal goes as the list shows it.
    PostedCharge unknown = service;
    unknown.slip = QStringLiteral("C999T");
    EXPECT_EQ(StandingAmount(db.Conn(), QStringLiteral("700B"), unknown), std::nullopt);
}

} // namespace
