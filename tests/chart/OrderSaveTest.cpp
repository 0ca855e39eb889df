// The order list's transaction and the laboratory request form, below the chart: what one save
// writes, what it leaves for the form, and what a failing save leaves behind.
#include "chart/ChartHeader.h"
#include "chart/orders/LabRequestForm.h"
#include "chart/orders/OrderSave.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using chart::LabFormContext;

// The source tree (set for every test program), whose Reports/ folder stands for the program's.
QString SourceTree()
{
    // An unset variable gives an empty string here, not an error, so tests that render a report
    // depend on the environment being prepared before the program starts.
    return qEnvironmentVariable("ER_SOURCE_DIR");
}
using chart::OrderLine;
using chart::OrderSaveContext;

// Builds one row of an order list. The defaults describe a routine row without a section, priced
// 250; tests override only what they examine. Fields not assigned here, such as toInclude,
// portable, remarks and reason, keep the struct's own defaults, and
// RequestLineHasTheSitesValueCount relies on that for its "0" checks.
OrderLine Line(const QString& dept, const QString& code, const QString& section = QString(),
               const QString& stat = QStringLiteral("N"), const QString& amount = QStringLiteral("250"))
{
    OrderLine l;
    l.dept = dept;
    l.code = code;
    l.description = dept + QStringLiteral(" EXAM ") + code;
    l.qty = QStringLiteral("1");
    l.amount = amount;
    l.section = section;
    l.stat = stat;
    // Laboratory rows carry a specimen code; rows of other departments carry "0" in its place.
    l.specimen = dept == u"LB" ? QStringLiteral("S01") : QStringLiteral("0");
    l.amPickUp = QStringLiteral("0");
    return l;
}

// Fixture with one patient, OS0001, one ER visit, O53001B, and a save context for user N1001 at
// WS-A. Saves go through db.Conn() and the counting helpers read through db.Own(). The direct
// charging switches are left alone here, so a test that expects charges turns them on itself.
class OrderSaveCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Globals and the laboratory charge numbers outlive a single test, since both belong to
        // the process. Without these two resets, a reference number left by an earlier test could
        // satisfy or break the checks on LabCharge().
        foundation::ResetGlobals();
        chart::LabCharge() = chart::LabChargeNumbers();
        rows::Patient(QStringLiteral("OS0001"), QStringLiteral("MOLAVE"), QStringLiteral("ROSA")).Insert(db.Conn());
        rows::Visit(QStringLiteral("O53001B"), QStringLiteral("OS0001")).Set(QStringLiteral("VisitType"), QStringLiteral("E")).Insert(db.Conn());
        ctx.hospNum = QStringLiteral("OS0001");
        ctx.idNum = QStringLiteral("O53001B");
        ctx.patientKind = QStringLiteral("O");
        ctx.userId = QStringLiteral("N1001");
        ctx.workstation = QStringLiteral("WS-A");
        ctx.stationId = QStringLiteral("ER");
        ctx.doctorCode = QStringLiteral("D0101");
        ctx.doctorName = QStringLiteral("SALVADOR, ERNESTO");
        ctx.transplantCode = QStringLiteral("0");
        ctx.dialysisCode = QStringLiteral("0");
    }

    // Reads the first column of the first row as an integer, so the statement has to return a row;
    // a COUNT(*) does so even when nothing matches.
    int Count(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toInt();
    }
    // Limited to the fixture's visit, so lines saved for a second patient do not disturb it.
    int Lines() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = 'O53001B'")); }
    // Staging belongs to a user and a workstation together, not to a visit. Counting by both lets
    // a test tell WS-A's rows from those WS-B leaves under the same user id.
    int Staged(const QString& workstation = QStringLiteral("WS-A"))
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest WHERE UserID = 'N1001' AND Workstation = ?"),
                     {workstation});
    }
    // Direct charges of the visit for one department; RevenueID holds the same code as the order
    // line's dept.
    int Charges(const QString& dept)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = 'O53001B' AND RevenueID = ?"),
                     {dept});
    }
    // Counts the bypass notes, the adjustment rows that a save writes when the context names a
    // supervisor.
    int Notes() { return Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE IdNum = 'O53001B'")); }

    TestDb db;
    OrderSaveContext ctx;
};

// The value list has 27 entries at its base. The qarv setting adds five, at indexes 27 to 31, and
// the schedule date adds one at the very end, so both together give 27 + 5 + 1 = 33. The date is
// therefore at index 27 without qarv and at 32 with it, which is why the test reads it with
// last().
TEST(OrderSaveValues, RequestLineHasTheSitesValueCount)
{
    struct Case
    {
        bool qarv;
        bool schedule;
        int count;
    } cases[] = {{false, false, 27}, {false, true, 28}, {true, false, 32}, {true, true, 33}};
    OrderLine l = Line(QStringLiteral("LB"), QStringLiteral("L001"));
    const QDateTime at(QDate(2026, 12, 14), QTime(9, 5, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        OrderSaveContext ctx;
        ctx.qarv = c.qarv;
        ctx.withScheduleDate = c.schedule;
        const QVariantList v = chart::RequestLineValues(l, ctx, at);
        // A fatal check, because the indexed reads below would run past the end of a shorter list.
        ASSERT_EQ(v.size(), c.count);
        EXPECT_EQ(v[8].toDateTime(), at);
        // A row without a portable-machine value sends 0; one without a to-include flag "0".
        EXPECT_EQ(v[23], QVariant(0));
        if (c.qarv) {
            EXPECT_EQ(v[31].toString(), QStringLiteral("0"));
        }
        if (c.schedule) {
            EXPECT_EQ(v.last().toString(), QString()); // no date chosen: an empty text
        }
    }
    // The second half sets the row's own flags: each must replace the default checked above.
    // To-include is compared as text at index 31, while portable and the morning pick-up are
    // compared with the number 1 at indexes 23 and 21.
    OrderSaveContext qarv;
    qarv.qarv = true;
    l.toInclude = QStringLiteral("1");
    l.portable = QStringLiteral("1");
    l.amPickUp = QStringLiteral("1");
    const QVariantList v = chart::RequestLineValues(l, qarv, at);
    EXPECT_EQ(v[31].toString(), QStringLiteral("1"));
    EXPECT_EQ(v[23], QVariant(1));
    EXPECT_EQ(v[21], QVariant(1));
}

TEST(OrderSaveValues, AmountOfTheBypassNoteIsItsLeadingNumber)
{
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number, so "1,500.00" gives 1 and "-3.25x" gives -3.25. Text with no leading number, the
    // empty text included, gives 0. The result is written in plain form: "12.50" becomes "12.5"
    // and ".5" becomes "0.5".
    const std::pair<const char*, const char*> cases[] = {
        {"250", "250"}, {"", "0"}, {"  12.50", "12.5"}, {"1,500.00", "1"}, {"abc", "0"}, {"-3.25x", "-3.25"}, {".5", "0.5"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(chart::AmountAsNumber(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// Follows a mixed list through everything a save writes: request lines, log book, staging, charges
// and the shared charge numbers. A second save by the same user and workstation then shows what is
// replaced and what accumulates.
TEST_F(OrderSaveCore, TwoLabsAnXrayAndACtWithDirectCharging)
{
    ctx.labDirectCharging = ctx.xrayDirectCharging = ctx.ctDirectCharging = true;
    ctx.ultrasoundDirectCharging = true; // no ultrasound row: nothing charged for it
    const std::vector<OrderLine> lines{Line(QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM")),
                                       Line(QStringLiteral("LB"), QStringLiteral("L003"), QStringLiteral("CHE"), QStringLiteral("Y")),
                                       Line(QStringLiteral("XR"), QStringLiteral("X001")),
                                       Line(QStringLiteral("CT"), QStringLiteral("C001"))};
    const chart::OrderSaveResult r = chart::SaveOrderList(db.Conn(), lines, ctx);

    ASSERT_EQ(r.requestNumbers.size(), 4);
    // A set drops duplicates, so a size of 4 proves that the four request numbers differ.
    EXPECT_EQ(QSet<QString>(r.requestNumbers.begin(), r.requestNumbers.end()).size(), 4);
    // Each number is the line of its own row, active and in the log book.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ? "
                                       "AND ItemID = ? AND RevenueID = ? AND RecordStatus IS NULL"),
                        {r.requestNumbers[i], lines[i].code, lines[i].dept}),
                  1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE RequestNum = ?"), {r.requestNumbers[i]}), 1);
    }
    // Only the two laboratory rows are staged for the form; the X-ray and CT rows are not.
    EXPECT_EQ(Staged(), 2);
    EXPECT_TRUE(r.labStaged);
    EXPECT_TRUE(r.labCharged);
    // The charge's request number is that of the second laboratory line, at index 1 of the list.
    EXPECT_EQ(r.labChargeRequestNum, r.requestNumbers[1]);
    EXPECT_FALSE(r.labChargeReferenceNum.isEmpty());
    // The reference number is handed over twice, in the result and in the process-wide
    // LabCharge(), and the two have to agree.
    EXPECT_EQ(chart::LabCharge().LabChargeReferenceNum, r.labChargeReferenceNum);
    EXPECT_EQ(Charges(QStringLiteral("LB")), 2);
    EXPECT_EQ(Charges(QStringLiteral("XR")), 1);
    EXPECT_EQ(Charges(QStringLiteral("CT")), 1);
    EXPECT_EQ(Charges(QStringLiteral("US")), 0);
    EXPECT_EQ(Notes(), 0);
    EXPECT_FALSE(db.Conn().InTransaction());

    // The next save charges its own lines only, and its staging replaces this one's.
    chart::SaveOrderList(db.Conn(), {Line(QStringLiteral("XR"), QStringLiteral("X002"))}, ctx);
    // One X-ray charge from each save makes 2. Charging the first save's lines again would make
    // this 3 and would raise the laboratory count below from 2 to 4.
    EXPECT_EQ(Charges(QStringLiteral("XR")), 2);
    EXPECT_EQ(Charges(QStringLiteral("LB")), 2);
    // The second list has no laboratory row, yet it still clears the two rows staged by the first.
    // Otherwise a form produced now would print the earlier order.
    EXPECT_EQ(Staged(), 0);
    // A save without laboratory charging leaves no reference number of an earlier one.
    EXPECT_TRUE(chart::LabCharge().LabChargeReferenceNum.isEmpty());
}

// Shows that dontPrintToInclude affects the laboratory rows alone: they are neither staged nor
// charged to the laboratory while it is on, and the other departments are charged either way.
TEST_F(OrderSaveCore, ToIncludeLabRowsAreLeftOffTheFormWhenTheSettingSaysSo)
{
    ctx.labDirectCharging = ctx.xrayDirectCharging = ctx.ctDirectCharging = true;
    // The to-include flag travels in the part of the request line that qarv adds, at index 31 of
    // RequestLineValues.
    ctx.qarv = true;
    OrderLine a = Line(QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"));
    OrderLine b = Line(QStringLiteral("LB"), QStringLiteral("L003"), QStringLiteral("CHE"));
    a.toInclude = b.toInclude = QStringLiteral("1");
    const std::vector<OrderLine> lines{a, b, Line(QStringLiteral("XR"), QStringLiteral("X001")),
                                       Line(QStringLiteral("CT"), QStringLiteral("C001"))};
    // The same list is saved twice on one database. Staging is replaced by each save, so it reads
    // 0 and then 2, while charges add up, which is why the X-ray and CT counts after the loop are
    // 2 and not 1.
    for (bool dontPrint : {true, false}) {
        SCOPED_TRACE(dontPrint);
        ctx.dontPrintToInclude = dontPrint;
        const chart::OrderSaveResult r = chart::SaveOrderList(db.Conn(), lines, ctx);
        EXPECT_EQ(Staged(), dontPrint ? 0 : 2);
        EXPECT_EQ(r.labStaged, !dontPrint);
        EXPECT_EQ(r.labCharged, !dontPrint);
    }
    // The X-ray and CT charging ran both times.
    EXPECT_EQ(Charges(QStringLiteral("XR")), 2);
    EXPECT_EQ(Charges(QStringLiteral("CT")), 2);
}

// A supervisor in the context makes the save write one adjustment row per order line, whatever its
// department. The blanks around the id are trimmed before it is stored, and the reason typed is
// put in front of the fixed note text.
TEST_F(OrderSaveCore, ASupervisorOfThisListGetsABypassNoteOnEveryRow)
{
    ctx.supervisorId = QStringLiteral(" S2001 ");
    ctx.supervisorReason = QStringLiteral("ER STAT");
    const chart::OrderSaveResult r =
        chart::SaveOrderList(db.Conn(), {Line(QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"), QStringLiteral("N"), QStringLiteral("250")),
                                         Line(QStringLiteral("XR"), QStringLiteral("X001"), QString(), QStringLiteral("N"), QString())},
                             ctx);
    // Ordering by AdjustID returns the notes in the order they were written, so the first belongs
    // to the laboratory line and the second to the X-ray.
    const db::Recordset notes = db.Own().open(QStringLiteral("SELECT RevenueID, Amount, SupervisorID, Quantity, Refnum, Remarks "
                                                              "FROM BILLING..tbBillAdjustInfo ORDER BY AdjustID"));
    ASSERT_EQ(notes.RecordCount(), 2);
    // Moving between rows changes the recordset's position, which the const one does not allow, so
    // a copy is walked.
    db::Recordset rs = notes;
    rs.MoveFirst();
    EXPECT_EQ(rs.Number(QStringLiteral("Amount")), 250);
    EXPECT_EQ(rs.Text(QStringLiteral("SupervisorID")), QStringLiteral("S2001"));
    // Each note points back to its order line through the request number.
    EXPECT_EQ(rs.Text(QStringLiteral("Refnum")), r.requestNumbers[0]);
    EXPECT_EQ(rs.Text(QStringLiteral("Remarks")), QStringLiteral("ER STAT Note: By pass Cash Basis Condition For STAT Request."));
    rs.MoveNext();
    EXPECT_EQ(rs.Text(QStringLiteral("RevenueID")), QStringLiteral("XR"));
    // The X-ray line was given an empty amount, which is stored as 0, in keeping with
    // AmountAsNumber on an empty text.
    EXPECT_EQ(rs.Number(QStringLiteral("Amount")), 0);

    // Without a supervisor no note is written.
    ctx.supervisorId.clear();
    chart::SaveOrderList(db.Conn(), {Line(QStringLiteral("LB"), QStringLiteral("L002"))}, ctx);
    // Still the two notes of the first save; the supervisor of one list does not carry over to the
    // next.
    EXPECT_EQ(Notes(), 2);
}

// Covers both ways of mishandling an apostrophe: one that ended the SQL text would make the save
// fail, and one stored doubled would make the comparisons with the typed values fail.
TEST_F(OrderSaveCore, ValuesWithApostrophesAreSentAsTyped)
{
    OrderLine l = Line(QStringLiteral("XR"), QStringLiteral("X001"));
    l.remarks = QStringLiteral("PATIENT'S LEFT ARM");
    l.reason = QStringLiteral("R/O FX' DISTAL");
    ctx.doctorName = QStringLiteral("O'BRIEN, JOHN");
    chart::SaveOrderList(db.Conn(), {l}, ctx);
    const db::Recordset rs = db.Own().open(QStringLiteral("SELECT Remarks, ReasonOfProcedure, RequestDocName "
                                                           "FROM STATION..tbNurseCommunicationFile WHERE IDNum = 'O53001B'"));
    EXPECT_EQ(rs.Text(QStringLiteral("Remarks")), l.remarks);
    EXPECT_EQ(rs.Text(QStringLiteral("ReasonOfProcedure")), l.reason);
    EXPECT_EQ(rs.Text(QStringLiteral("RequestDocName")), ctx.doctorName);
}

// The save is one transaction: a line refused late takes the lines accepted before it along. A
// good save comes first, so the test can tell "nothing added" from "everything removed".
TEST_F(OrderSaveCore, AFailingLineUndoesTheWholeSave)
{
    ctx.labDirectCharging = ctx.xrayDirectCharging = true;
    chart::SaveOrderList(db.Conn(), {Line(QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"))}, ctx);
    const int linesBefore = Lines();
    const QString reference = chart::LabCharge().LabChargeReferenceNum;
    // Without a reference number here, the later check that it has been cleared would pass without
    // proving anything.
    ASSERT_FALSE(reference.isEmpty());
    // The department refuses the third line of the next save.
    db.Exec(QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON tbNurseCommunicationFile "
                           "WHEN NEW.ItemID = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused by the department'); END"));
    // The refused line stands last on purpose: the first two are accepted before the trigger
    // raises its error, so there is real work to undo.
    const std::vector<OrderLine> lines{Line(QStringLiteral("LB"), QStringLiteral("L003"), QStringLiteral("CHE")),
                                       Line(QStringLiteral("XR"), QStringLiteral("X001")), Line(QStringLiteral("XR"), QStringLiteral("BAD"))};
    EXPECT_THROW(chart::SaveOrderList(db.Conn(), lines, ctx), std::exception);
    EXPECT_FALSE(db.Conn().InTransaction());
    EXPECT_EQ(Lines(), linesBefore);
    // The log book is counted as a whole, so this equality rests on one log row per request line
    // and on no rows from other visits.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook")), linesBefore);
    // The earlier save's staging is untouched; its reference number no longer keys a form.
    EXPECT_EQ(Staged(), 1);
    EXPECT_TRUE(chart::LabCharge().LabChargeReferenceNum.isEmpty());
    // The first save had no X-ray line, so any X-ray charge found here would have come from the
    // undone save.
    EXPECT_EQ(Charges(QStringLiteral("XR")), 0);
}

// The second save runs under the same user id, so clearing the staging by user alone would wipe
// out WS-A's row. With the workstation in the key, WS-A keeps its one row and WS-B has its two.
TEST_F(OrderSaveCore, OneUserAtTwoWorkstationsKeepsTwoStagings)
{
    rows::Patient(QStringLiteral("OS0002"), QStringLiteral("NARRA"), QStringLiteral("PIO")).Insert(db.Conn());
    rows::Visit(QStringLiteral("O53002B"), QStringLiteral("OS0002")).Insert(db.Conn());
    OrderSaveContext other = ctx;
    other.workstation = QStringLiteral("WS-B");
    other.hospNum = QStringLiteral("OS0002");
    other.idNum = QStringLiteral("O53002B");
    chart::SaveOrderList(db.Conn(), {Line(QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"))}, ctx);
    chart::SaveOrderList(db.Conn(), {Line(QStringLiteral("LB"), QStringLiteral("L003"), QStringLiteral("CHE")),
                                     Line(QStringLiteral("LB"), QStringLiteral("L004"), QStringLiteral("CHE"))},
                         other);
    EXPECT_EQ(Staged(QStringLiteral("WS-A")), 1);
    EXPECT_EQ(Staged(QStringLiteral("WS-B")), 2);

    LabFormContext form;
    form.userId = QStringLiteral("N1001");
    form.workstation = QStringLiteral("WS-A");
    form.idNum = QStringLiteral("O53001B");
    // Reading back for WS-A must return its own exam and neither of the two staged at WS-B.
    const auto rowsA = chart::ReadStagedLabRows(db.Conn(), form);
    ASSERT_EQ(rowsA.size(), 1u);
    EXPECT_EQ(rowsA[0].exam, QStringLiteral("L001"));
}

// ---- Laboratory request form ----

TEST(LabRequestFormForms, OneFormPerSectionStatWhenAnyRowIs)
{
    using chart::StagedLabRow;
    // The row is filled by position, so a field added to StagedLabRow before the last one shifts
    // these values. Only the section and the STAT flag vary between the cases.
    auto row = [](const char* section, const char* stat) {
        return StagedLabRow{QString::fromLatin1(section),
                            QString::fromLatin1(stat),
                            QStringLiteral("E"),
                            QString(),
                            QString(),
                            QString(),
                            QDateTime()};
    };
    struct Case
    {
        const char* name;
        std::vector<StagedLabRow> rows;
        // The cases fix the grouping rules: sections and flags are compared without surrounding
        // blanks, so " HEM" joins HEM and " Y " counts as STAT. One STAT row marks its own
        // section's form only, whatever its position. Forms come in the order in which sections
        // first appear, hence HEM before CHE.
        QStringList forms; // section + "!" when STAT
    } cases[] = {
        {"stat then routine stays stat", {row("HEM", "Y"), row("HEM", "N")}, {"HEM!"}},
        {"routine then stat", {row("HEM", "N"), row("HEM", " Y ")}, {"HEM!"}},
        {"all routine", {row("HEM", "N"), row("HEM", "")}, {"HEM"}},
        {"two sections", {row("HEM", "N"), row("CHE", "Y"), row(" HEM", "N")}, {"HEM", "CHE!"}},
        {"nothing staged", {}, {}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const chart::LabForm& f : chart::LabForms(c.rows))
            got << f.section + (f.stat ? QStringLiteral("!") : QString());
        EXPECT_EQ(got, c.forms) << c.name;
    }
}

// A code without a text of its own returns the value already held in LookupValues(), here "KEPT".
// Codes are trimmed first, and 2 has a dialysis text but no transplant text. Because "KEPT" still
// comes back after codes 0 and 1, those calls did not overwrite the stored value.
TEST(LabRequestFormForms, StatusTextsOfTheCodes)
{
    foundation::ResetLookupValues();
    foundation::LookupValues().TransplantStatus = QStringLiteral("KEPT");
    foundation::LookupValues().DialysisStatus = QStringLiteral("KEPT");
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"0", "Non_Transplant", "None"}, {"1", "Transplant", "Pre-Dialysis"}, {" 2 ", "KEPT", "Post-Dialysis"}, {"9", "KEPT", "KEPT"}};
    for (const auto& [code, transplant, dialysis] : cases) {
        EXPECT_EQ(chart::TransplantStatusText(QString::fromLatin1(code)), QString::fromLatin1(transplant)) << code;
        EXPECT_EQ(chart::DialysisStatusText(QString::fromLatin1(code)), QString::fromLatin1(dialysis)) << code;
    }
}

// Adds the form's context to the order save fixture and records each report that the form code
// shows. Tests that print first call SaveLabs, which fills in the two form fields known only after
// a save.
class LabRequestFormTest : public OrderSaveCore
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it resets the globals, and would erase the hospital
        // address and phone number assigned next.
        OrderSaveCore::SetUp();
        foundation::G().HospitalAddress = QStringLiteral("1 MAIN ST");
        foundation::G().HospitalPhoneNumber = QStringLiteral("555-0100");
        form.hospNum = QStringLiteral("OS0001");
        form.idNum = QStringLiteral("O53001B");
        form.patientName = QStringLiteral("MOLAVE, ROSA");
        form.age = QStringLiteral("40");
        form.sex = QStringLiteral("F");
        form.room = QStringLiteral("ER/OPD");
        form.accountNumber = QStringLiteral("OS0001");
        form.userId = QStringLiteral("N1001");
        form.workstation = QStringLiteral("WS-A");
        form.doctorCode = QStringLiteral("D0101");
        form.doctorName = QStringLiteral("SALVADOR, ERNESTO");
        form.transplantCode = QStringLiteral("1");
        form.dialysisCode = QStringLiteral("2");
        // Stands in for the report window. The report is rendered inside the hook and the document
        // is kept, so its rows can be examined after ProduceLabRequestForm has returned. The three
        // lists grow together: the same index means the same printout.
        shell::SetShowReportHook([this](const shell::ShownReport& shown) {
            captions << shown.caption;
            directPrints << shown.directPrint;
            const auto document = shell::RenderReport(*shown.report);
            rendered << document;
        });
    }
    // The hook holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed; a report shown by a later test would otherwise write into freed memory.
    void TearDown() override { shell::SetShowReportHook({}); }

    // Saves three laboratory lines and an X-ray. HEM appears twice with other lines between, so
    // the form code has to gather L001 and L004 by section. The save's time and reference number
    // are copied into the form, which ties the form to this very save.
    chart::OrderSaveResult SaveLabs()
    {
        const chart::OrderSaveResult r = chart::SaveOrderList(
            db.Conn(),
            {Line(QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"), QStringLiteral("Y")),
             Line(QStringLiteral("LB"), QStringLiteral("L003"), QStringLiteral("CHE")),
             Line(QStringLiteral("XR"), QStringLiteral("X001")),
             Line(QStringLiteral("LB"), QStringLiteral("L004"), QStringLiteral("HEM"))},
            ctx);
        form.savedAt = r.savedAt;
        form.referenceNum = r.labChargeReferenceNum;
        return r;
    }

    LabFormContext form;
    QStringList captions;
    QList<bool> directPrints;
    QList<std::shared_ptr<const reports::ReportDocument>> rendered;
};

// The report receives its values by position, so the count must stay 24 with either setting. With
// the approval setting on, the HMO approval and LOA numbers take indexes 16 and 17 and push user
// and section to 18 and 19. With it off, user and section are at 16 and 17 and blanks fill the
// gap, so indexes 21 to 23 never move.
TEST_F(LabRequestFormTest, ParametersByPosition)
{
    for (bool withLoa : {false, true}) {
        SCOPED_TRACE(withLoa);
        // Both numbers are stored in both passes, so their absence from the second list of
        // expected values is due to the setting and not to missing data.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET LOANum = 'LOA-7', HMOApprovalNum = 'AP-9' WHERE IDNum = 'O53001B'"));
        form.withLoaApproval = withLoa;
        const QVariantList v = chart::LabFormParameters(db.Conn(), form, chart::LabForm{QStringLiteral("HEM"), true});
        ASSERT_EQ(v.size(), 24);
        EXPECT_EQ(v[0].toString(), QStringLiteral("1 MAIN ST"));
        EXPECT_EQ(v[3].toString(), QStringLiteral("O53001B"));
        // An ER visit is an out-patient whatever list the patient was picked from, and has no
        // admission whose room has an accommodation.
        EXPECT_EQ(v[8].toString(), QString());
        EXPECT_EQ(v[11].toString(), QStringLiteral("STAT"));
        EXPECT_EQ(v[12].toString(), QStringLiteral("Transplant"));
        EXPECT_EQ(v[13].toString(), QStringLiteral("Post-Dialysis"));
        EXPECT_EQ(v[14].toString(), QStringLiteral("SALVADOR, ERNESTO"));
        EXPECT_EQ(v[15].toString(), QStringLiteral("Out-Patient"));
        const QStringList tail{v[16].toString(), v[17].toString(), v[18].toString(), v[19].toString(), v[20].toString()};
        const QStringList expected = withLoa ? QStringList{"AP-9", "LOA-7", "N1001", "HEM", ""}
                                             : QStringList{"N1001", "HEM", "", "", ""};
        EXPECT_EQ(tail, expected);
        EXPECT_EQ(v[21].toString(), QStringLiteral("N1001"));
        EXPECT_EQ(v[22].toString(), QStringLiteral("WS-A"));
        EXPECT_EQ(v[23].toString(), QStringLiteral("HEM"));
    }
}

// The counterpart of the ER visit in ParametersByPosition: the accommodation is found through the
// admission's RoomID in the room table, and the kind of patient turns to In-Patient. The form is
// not STAT here, which gives the other text at index 11.
TEST_F(LabRequestFormTest, AnAdmissionPrintsItsRoomsAccommodation)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, Accomodation) VALUES ('301', '3F', 'PRIVATE')"));
    rows::Admission(QStringLiteral("530010"), QStringLiteral("OS0001")).Set(QStringLiteral("RoomID"), QStringLiteral("301")).Insert(db.Conn());
    form.idNum = QStringLiteral("530010");
    const QVariantList v = chart::LabFormParameters(db.Conn(), form, chart::LabForm{QStringLiteral("HEM"), false});
    EXPECT_EQ(v[8].toString(), QStringLiteral("PRIVATE"));
    EXPECT_EQ(v[11].toString(), QStringLiteral("ROUTINE"));
    EXPECT_EQ(v[15].toString(), QStringLiteral("In-Patient"));
}

TEST_F(LabRequestFormTest, TheFormTellsTheKindTheChartGivesTheVisit)
{
    // The ids include surrounding blanks and a lower-case suffix. The expected text is derived
    // from chart::VisitKind and not written out, so the test demands that the form and the chart
    // agree on each id. No admission is inserted for 530010, so the kind cannot depend on finding
    // its row.
    for (const char* idNum : {"O53001B", " O53001B ", "530010", "530010b"}) {
        SCOPED_TRACE(idNum);
        form.idNum = QString::fromLatin1(idNum);
        const QVariantList v = chart::LabFormParameters(db.Conn(), form, chart::LabForm{QStringLiteral("HEM"), false});
        EXPECT_EQ(v[15].toString(), chart::VisitKind(form.idNum) == u"I" ? QStringLiteral("In-Patient")
                                                                         : QStringLiteral("Out-Patient"));
    }
}

// Takes a save all the way to paper: the staged rows are copied to the laboratory's form table,
// then one report is shown per section.
TEST_F(LabRequestFormTest, StagesAndPrintsOneFormPerSection)
{
    // Has to be set before the form is produced, because the report is looked up under the program
    // folder.
    foundation::SetProgramFolder(SourceTree());
    const chart::OrderSaveResult r = SaveLabs();
    form.autoPrint = true;
    ASSERT_TRUE(chart::ProduceLabRequestForm(db.Conn(), form));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE StagingUser = 'N1001' "
                                   "AND Workstation = 'WS-A'")),
              3);
    EXPECT_EQ(captions, (QStringList{"LABORATORY REQUEST FORM", "LABORATORY REQUEST FORM"}));
    // The form's autoPrint setting reaches each of the two reports as a direct print.
    EXPECT_EQ(directPrints, (QList<bool>{true, true}));
    ASSERT_EQ(rendered.size(), 2);
    // The HEM form holds its two exams with their request numbers, the CHE form its one.
    EXPECT_EQ(rendered[0]->Data().main.rows.size(), 2);
    // HEM is first because its line comes first in the saved list, so the rows divide as 2 and 1.
    EXPECT_EQ(rendered[1]->Data().main.rows.size(), 1);
    // No print group without the setting.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE PrintGroup IS NOT NULL")), 0);
    Q_UNUSED(r);
}

TEST_F(LabRequestFormTest, PrintGroupIsOneTextForThePrintout)
{
    foundation::SetProgramFolder(SourceTree());
    const chart::OrderSaveResult r = SaveLabs();
    form.showReprintLab = true;
    ASSERT_TRUE(chart::ProduceLabRequestForm(db.Conn(), form));
    const db::Recordset groups = db.Own().open(QStringLiteral("SELECT DISTINCT PrintGroup FROM STATION..tbNurseCommunicationFile "
                                                               "WHERE RevenueID = 'LB' AND IDNum = 'O53001B'"));
    // DISTINCT treats NULL as a value of its own, so a single row proves two things: the three
    // laboratory lines share one text, and none of them was left unmarked.
    ASSERT_EQ(groups.RecordCount(), 1);
    // The text begins with the visit id followed directly by the user id, O53001B and N1001; what
    // comes after is left open.
    EXPECT_TRUE(groups.Text(QStringLiteral("PrintGroup")).startsWith(QStringLiteral("O53001BN1001")));
    // The X-ray line is no laboratory request.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE RevenueID = 'XR' AND PrintGroup IS NOT NULL")), 0);
    Q_UNUSED(r);
}

// An X-ray alone stages nothing, so producing the form reports false and shows no report; the
// empty captions list proves that the hook was not called.
TEST_F(LabRequestFormTest, NothingStagedNothingPrinted)
{
    chart::SaveOrderList(db.Conn(), {Line(QStringLiteral("XR"), QStringLiteral("X001"))}, ctx);
    EXPECT_FALSE(chart::ProduceLabRequestForm(db.Conn(), form));
    EXPECT_TRUE(captions.isEmpty());
}

} // namespace
