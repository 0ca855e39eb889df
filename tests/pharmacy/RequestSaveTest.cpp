// Save of the request windows: the checks before anything is written, the doctor and the
// sign-in, one transaction of request lines with their frequencies and notes, the form.
#include "PharmacyFixture.h"

#include "db/Connection.h"
#include "pharmacy/RequestSave.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "support/Unrecorded.h"

namespace {

using pharmacy::frmPHEntry;

// The tests save through the entry window with typed keys and a click, or call the save functions
// directly, then read the tables back. The defaults of both query helpers, PH and 240001B, match
// what Open uses when a test names no visit, so a test on another visit or department has to pass
// its own values.
class RequestSave : public PharmacyFixture
{
protected:
    // Counts by visit and department only, whatever the item or status of the row. A result of 0
    // therefore shows that nothing at all was stored for that visit and department.
    int Lines(const QString& dept = QStringLiteral("PH"), const QString& idNum = QStringLiteral("240001B"))
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? AND RevenueID = ?"),
                     {idNum, dept});
    }
    // The visit is fixed in the SQL text, so this helper reads back saves for 240001B and no other
    // visit.
    db::Recordset Line(const QString& item, const QString& dept = QStringLiteral("PH"))
    {
        return db.Own().open(QStringLiteral("SELECT * FROM STATION..tbNurseCommunicationFile WHERE IDNum = '240001B' "
                                             "AND RevenueID = ? AND ItemID = ?"),
                              {dept, item});
    }
    // A medicine line typed in the plain window: code, dosage code, quantity.
    static void Medicine(frmPHEntry& form, const QString& code, const QString& dosage, const QString& qty)
    {
        // Starts on the last grid row, column 1, so a second call adds a line below the first.
        // Just the starting cell is set: the dosage and the quantity land in their columns because
        // the window itself moves on after each entry.
        form.Entry().MoveTo(form.mshflexEntry->Rows() - 1, 1);
        Key(form, code);
        Key(form, dosage);
        Key(form, qty);
    }
};

TEST_F(RequestSave, SavedLinesAreRequestsOfTheVisitWithOneDateAndTheForm)
{
    // The test expects a printed form after the save, so the print setting is switched on before
    // the window opens.
    Nursing(QStringLiteral("PrintPHCSRequest"), 1);
    foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
    QStringList formLines;
    // The hook still adds the caption to printed, which a later check reads, and also renders the
    // report to collect the item codes that would appear on paper.
    shell::SetShowReportHook([&](const shell::ShownReport& shown) {
        printed << shown.caption;
        const auto document = shell::RenderReport(*shown.report);
        const reports::BodyData& body = document->Data().main;
        // The column is found by name, so the order of the report's fields does not matter. If
        // ItemID were absent, indexOf would give -1 and row.value(-1) an empty value, and the
        // comparison of the codes would fail instead of the test crashing.
        const int field = static_cast<int>(body.fields.indexOf(QStringLiteral("ItemID")));
        for (const QVariantList& row : body.rows)
            formLines << row.value(field).toString();
    });
    auto form = Open(Variant::Plain);
    EXPECT_EQ(form->cmdMedOption_0->text(), "Save/&Print");
    Medicine(*form, QStringLiteral("M001"), QStringLiteral("Q8H"), QStringLiteral("3"));
    Medicine(*form, QStringLiteral("M006"), QStringLiteral("OD"), QStringLiteral("2"));
    // Forgets the windows opened during entry, so that the next check sees those opened by the
    // save alone.
    asked.clear();
    form->cmdMedOption_0->click();
    // The list is compared in order: the requesting doctor is asked for first, the sign-in second.
    EXPECT_EQ(asked, (QStringList{"frmRequestingDoctor", "frmTransaction_UserValidation"}));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Lines(), 2);
    const db::Recordset a = Line(QStringLiteral("M001"));
    EXPECT_EQ(a.Text(QStringLiteral("Quantity")), "3");
    // Amount is the total of the line and not the unit price: quantity 3 of an item at 5 gives 15.
    EXPECT_EQ(a.Text(QStringLiteral("Amount")), "15");
    EXPECT_EQ(a.Text(QStringLiteral("DosageID")), "Q8H");
    EXPECT_EQ(a.Text(QStringLiteral("UserID")), "N1001");
    EXPECT_EQ(a.Text(QStringLiteral("RequestDocID")), "D0101");
    EXPECT_EQ(a.Text(QStringLiteral("RequestDocName")), "SALVADOR, ERNESTO");
    // Nobody marked the line STAT: it goes to the pharmacy as routine.
    EXPECT_EQ(a.Text(QStringLiteral("Stat")), "N");
    // An item name with an apostrophe is saved as it is.
    EXPECT_EQ(Line(QStringLiteral("M006")).Text(QStringLiteral("Description")), "MOTHER'S BEST ORS SACHET");
    // Both lines must carry the same Requestdate. COUNT(DISTINCT) skips nulls, so a result of 1
    // also shows that a date was really stored.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT Requestdate) FROM STATION..tbNurseCommunicationFile "
                                   "WHERE IDNum = '240001B' AND RevenueID = 'PH'")),
              1);
    EXPECT_EQ(printed, QStringList{"PHARMACY REQUEST FORM"});
    // The form lists this save's lines.
    EXPECT_EQ(formLines, (QStringList{"M001", "M006"}));
    // The chart lists them as pending: the same item is now refused as pending.
    auto again = Open(Variant::Plain);
    // The code alone is enough here, because the refusal comes at entry, before any save.
    Key(*again, QStringLiteral("M001"));
    // The message goes on after these words, so just its fixed beginning is compared.
    EXPECT_TRUE(box.Texts().value(0).startsWith("The same exam had been requested at "));
    // The program folder is global state, so it is set back to empty for the tests that run
    // afterwards.
    foundation::SetProgramFolder(QString());
}

// Each case prepares a window, clicks save and expects one message, with no doctor or sign-in
// window opened and no row written.
TEST_F(RequestSave, RefusalsKeepTheWindowAndWriteNothing)
{
    struct RefusalCase
    {
        const char* name;
        // May be left empty for a case that needs no line typed; the loop checks for that before
        // calling it.
        std::function<void(RequestSave&, frmPHEntry&)> lines;
        QString idNum;
        QString message;
    };
    // The last case enters no line, yet expects the clearance message and not the one about
    // missing medicines, so the clearance check has to run before the check for lines.
    const RefusalCase cases[] = {
        {"no line", {}, "240001B", "Please enter medicines to request."},
        {"no dosage",
         [](RequestSave&, frmPHEntry& f) {
             Key(f, QStringLiteral("M001"));
             // Entering the code alone gives a line that can be saved, as the sign-in test shows,
             // so the dosage has to be blanked by hand. Writing to the grid directly goes round
             // the editor and leaves the refusal to the save.
             f.mshflexEntry->SetTextMatrix(1, 3, QString());
         },
         "240001B", "Please provide dosage for PARACETAMOL 500MG TAB."},
        {"no quantity",
         [](RequestSave&, frmPHEntry& f) {
             Key(f, QStringLiteral("M001"));
             // Column 4 is the quantity in the plain window. The dosage is left as the entry
             // filled it, so the quantity is the one value missing.
             f.mshflexEntry->SetTextMatrix(1, 4, QString());
         },
         "240001B", "Please enter quantity to request for PARACETAMOL 500MG TAB."},
        {"a free line cannot be sent",
         [](RequestSave&, frmPHEntry& f) {
             // Code 00 starts a line whose name is typed freely. Dosage and quantity are then
             // filled in, so that neither of those checks can answer before the one for the
             // missing item code.
             Key(f, QStringLiteral("00"));
             Key(f, QStringLiteral("OWN INSULIN"));
             f.mshflexEntry->SetTextMatrix(1, 3, QStringLiteral("OD"));
             f.mshflexEntry->SetTextMatrix(1, 4, QStringLiteral("1"));
         },
         "240001B",
         "Please enter the item code of OWN INSULIN or delete the line. It cannot be sent without its code and amount."},
        {"cleared by the pharmacy", {}, "240006B",
         "Patient is already cleared by (Pharmacy Department). If you have requests to make, notify the Billing "
         "staff immediately for further instructions."},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = Open(Variant::Plain, c.idNum);
        // An empty std::function throws when it is called, hence the test before the call.
        if (c.lines)
            c.lines(*this, *form);
        // Drops the messages and windows of the entry, so that the checks below see what the save
        // itself produced.
        box.Clear();
        asked.clear();
        form->cmdMedOption_0->click();
        // value(0) gives an empty string when no message was shown, so a missing refusal fails the
        // comparison without reading past the end of the list.
        EXPECT_EQ(box.Texts().value(0), c.message);
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        EXPECT_TRUE(form->isVisible());
        // Counts the whole log book and not one visit, so a row written under a wrong visit would
        // be noticed too. It relies on the log book being empty when the test starts.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook")), 0);
    }
}

TEST_F(RequestSave, DischargeOrderStopsTheSaveWhenTheFlagSaysSo)
{
    Nursing(QStringLiteral("NoRequestingAfterFinalNotice"), 1);
    // Visit 240006B is also cleared by the pharmacy, as the refusal table shows, and that message
    // would come first. Removing the clearance rows lets the save get as far as the discharge
    // order.
    db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseDepartmentClearance"));
    auto form = Open(Variant::Plain, QStringLiteral("240006B"), QStringLiteral("10006"));
    Key(*form, QStringLiteral("M001"));
    box.Clear();
    form->cmdMedOption_0->click();
    EXPECT_EQ(box.Texts().value(0), "Final discharge order was already sent for PATIENT 10006.\r\n\r\nYou have to "
                                    "revoke the discharge order to send additional requests.");
    EXPECT_EQ(Lines(QStringLiteral("PH"), QStringLiteral("240006B")), 0);
}

TEST_F(RequestSave, SignInRefusedThenNoKeepsTheLinesAndYesAsksAgain)
{
    auto form = Open(Variant::Plain);
    Key(*form, QStringLiteral("M001"));
    // An empty entry stands for a sign-in that was refused. Entries are used up in order, and once
    // they run out the sign-in succeeds.
    signIns = {QString()};
    box.Answer(ui::vbNo);
    form->cmdMedOption_0->click();
    EXPECT_EQ(box.Texts(),
              QStringList{"Entered request(s) will not be saved. \r\nDo you want to save and send the request(s)?"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Lines(), 0);
    // The typed line must still be in the grid after No, because the same window is used for the
    // second attempt.
    EXPECT_EQ(Cell(*form, 1, 1), "M001");
    signIns = {QString()};
    box.Clear();
    box.Answer(ui::vbYes);
    asked.clear();
    form->cmdMedOption_0->click();
    // One refused sign-in, then Yes to the question, then a second sign-in that succeeds: two
    // sign-in windows for one saved line.
    EXPECT_EQ(asked.count("frmTransaction_UserValidation"), 2);
    EXPECT_EQ(Lines(), 1);
}

TEST_F(RequestSave, AFailingLineRollsTheWholeSaveBack)
{
    // The trigger refuses M006 and lets other items pass. In SQLite, RAISE(ABORT) undoes the
    // failing statement but leaves the transaction open, so rows written earlier disappear only if
    // the save itself rolls back.
    db.Exec(QStringLiteral("CREATE TRIGGER main.fail_ors BEFORE INSERT ON tbNurseLogBook WHEN NEW.ItemID = 'M006' "
                           "BEGIN SELECT RAISE(ABORT, 'log book is full'); END"));
    auto form = Open(Variant::Plain);
    // M001 comes first, so it can be written before M006 fails; the count of 0 below then covers a
    // line that had gone through.
    Medicine(*form, QStringLiteral("M001"), QStringLiteral("OD"), QStringLiteral("1"));
    Medicine(*form, QStringLiteral("M006"), QStringLiteral("OD"), QStringLiteral("1"));
    form->cmdMedOption_0->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().value(0).startsWith("Error While Saving Pharmacy Requests  "));
    EXPECT_TRUE(box.Texts().value(0).contains("log book is full"));
    EXPECT_EQ(Lines(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Cell(*form, 2, 1), "M006");
}

TEST_F(RequestSave, ASupervisorLeftByAnotherWindowWritesNoNote)
{
    // These globals hold an approval given elsewhere. The save of this window must not take them
    // for an approval of its own request, so the line is stored and no adjustment note appears.
    foundation::G().SupervisorUserID = QStringLiteral("S0001");
    foundation::G().ValidationReason = QStringLiteral("Allowed ");
    auto form = Open(Variant::Plain);
    Key(*form, QStringLiteral("M001"));
    form->cmdMedOption_0->click();
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE RevenueID = 'PH'")), 0);
}

TEST_F(RequestSave, AnApprovalGivenForTheRequestNotesEachLineOnItsOwnRequest)
{
    // An older active request of the same item, which a read-back of the first active row could take.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                           "Requestdate, RecordStatus) VALUES ('A0000001', '240001B', 'PH', 'M001', "
                           "datetime('now', 'localtime', '-1 days'), NULL)"));
    // Here the approval travels in the context handed to the save, unlike in the test before,
    // where it lay in the globals. No window is involved.
    pharmacy::RequestSaveContext ctx;
    ctx.department = QStringLiteral("PH");
    ctx.hospNum = QStringLiteral("10001");
    ctx.idNum = QStringLiteral("240001B");
    ctx.patientKind = QStringLiteral("O");
    ctx.userId = QStringLiteral("N1001");
    ctx.stationId = QStringLiteral("ER");
    ctx.supervisorId = QStringLiteral("S0001");
    ctx.supervisorReason = QStringLiteral("Allowed ");
    std::vector<pharmacy::RequestLine> lines(2);
    // The fifth value reaches the note unchanged: 12.50 with quantity 2 is noted as Amount 12.5,
    // not 25.
    lines[0] = {QStringLiteral("M001"), QStringLiteral("PARACETAMOL 500MG TAB"), QStringLiteral("OD"),
                QStringLiteral("2"), QStringLiteral("12.50"), QString(), QString(), QStringLiteral("N"), QString()};
    lines[1] = {QStringLiteral("M002"), QStringLiteral("CEFTRIAXONE 1G VIAL"), QStringLiteral("OD"),
                QStringLiteral("1"), QStringLiteral("350"), QString(), QString(), QStringLiteral("N"), QString()};
    const pharmacy::RequestSaveResult result = pharmacy::SaveRequestLines(db.Conn(), lines, ctx);
    ASSERT_EQ(result.requestNumbers.size(), 2);
    // Sorted by item, so the first row belongs to M001 and can be compared with requestNumbers[0].
    const db::Recordset notes = db.Own().open(
        QStringLiteral("SELECT ItemID, Refnum, Amount, Quantity, Remarks FROM BILLING..tbBillAdjustInfo "
                       "WHERE RevenueID = 'PH' ORDER BY ItemID"));
    ASSERT_EQ(notes.RecordCount(), 2);
    // The note must point to the request just written. A0000001, the older request of the same
    // item, would fail here.
    EXPECT_EQ(notes.Text(QStringLiteral("Refnum")), result.requestNumbers[0]);
    EXPECT_DOUBLE_EQ(notes.Number(QStringLiteral("Amount")), 12.5);
    EXPECT_DOUBLE_EQ(notes.Number(QStringLiteral("Quantity")), 2);
    EXPECT_EQ(notes.Text(QStringLiteral("Remarks")), "Allowed Note: By pass Cash Basis Condition For STAT Request.");
    // Supplies need the reason too.
    ctx.department = QStringLiteral("CS");
    // The supervisor is still set and just the reason is gone. The count stays at the 2 notes of
    // the first save, so no note was added for CS.
    ctx.supervisorReason.clear();
    pharmacy::SaveRequestLines(db.Conn(), {lines[0]}, ctx);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE RevenueID IN ('PH', 'CS')")), 2);
}

TEST_F(RequestSave, DosageWindowWritesTheTypedDosageAsEachRequestsFrequency)
{
    Setting(QStringLiteral("NurseShowDosage"), QStringLiteral("1"));
    auto form = Open(Variant::Dosage);
    Key(*form, QStringLiteral("M001"));
    Key(*form, QStringLiteral("Q6H"));
    // The text has 21 characters and the column is expected to keep the first 20, "1 tab q6 for
    // pain 12".
    const QString dosage = QStringLiteral("1 tab q6 for pain 12'");
    Key(*form, dosage);
    form->cmdMedOption_0->click();
    ASSERT_EQ(Lines(), 1) << box.Texts().join(u'|').toStdString();
    const db::Recordset line = Line(QStringLiteral("M001"));
    EXPECT_EQ(line.Text(QStringLiteral("DosageID")), "Q6H");
    // No quantity was typed in this window: choosing Q6H gave the 4, which matches four doses a
    // day.
    EXPECT_EQ(line.Text(QStringLiteral("Quantity")), "4");
    const QString stored = dosage.left(20).replace(u'\'', u'`');
    EXPECT_EQ(line.Text(QStringLiteral("Frequency")), stored);
    // The same frequency must be in the log book too, found through the request number that both
    // tables share.
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT Frequency FROM STATION..tbNurseLogBook WHERE RequestNum = ?"),
                        {line.Text(QStringLiteral("RequestNum"))})
                  .Text(QStringLiteral("Frequency")),
              stored);
}

TEST_F(RequestSave, DosageWindowRefusesALineWithoutDosageAndAFailedFrequencyRollsBack)
{
    auto form = Open(Variant::Dosage);
    Key(*form, QStringLiteral("M001"));
    Key(*form, QStringLiteral("OD"));
    // Enter on the empty dosage cell gives the message of the entry; the click further down gives
    // the save's own, differently worded one. Both checks are needed, since the button can be
    // reached without finishing the cell.
    Enter(*form);
    EXPECT_EQ(box.Texts(), QStringList{"Dosage is required."});
    box.Clear();
    form->cmdMedOption_0->click();
    EXPECT_EQ(box.Texts(), QStringList{"Dosage cannot be empty!"});
    EXPECT_EQ(Lines(), 0);

    // Column 4 holds the dosage text in this window, while in the plain window it is the quantity.
    // With it filled, the save passes its own check and goes on to write.
    form->mshflexEntry->SetTextMatrix(1, 4, QStringLiteral("1 TAB"));
    // Fires on an update of Frequency and not on an insert, so the failure comes after the request
    // has been inserted. Finding no line afterwards shows that requests and frequencies share one
    // transaction.
    db.Exec(QStringLiteral("CREATE TRIGGER main.fail_frequency BEFORE UPDATE OF Frequency ON tbNurseLogBook "
                           "BEGIN SELECT RAISE(ABORT, 'frequency refused'); END"));
    box.Clear();
    form->cmdMedOption_0->click();
    EXPECT_TRUE(box.Texts().value(0).contains("frequency refused"));
    EXPECT_EQ(Lines(), 0);
}

TEST_F(RequestSave, SuppliesCarryTheirStatMarkAndPrintTheSuppliesForm)
{
    Nursing(QStringLiteral("PrintPHCSRequest"), 1);
    foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
    auto form = Open(Variant::Supplies);
    // The supplies window takes code, quantity, remarks and STAT mark in this order, with no
    // dosage in between.
    Key(*form, QStringLiteral("S002"));
    Key(*form, QStringLiteral("2"));
    Key(*form, QStringLiteral("FOR SUTURING"));
    Key(*form, QStringLiteral("Y"));
    form->cmdMedOption_0->click();
    ASSERT_EQ(Lines(QStringLiteral("CS")), 1) << box.Texts().join(u'|').toStdString();
    const db::Recordset line = Line(QStringLiteral("S002"), QStringLiteral("CS"));
    EXPECT_EQ(line.Text(QStringLiteral("Stat")), "Y");
    EXPECT_EQ(line.Text(QStringLiteral("Quantity")), "2");
    // Two pieces at 28 make 56, and the dosage column stays empty for supplies.
    EXPECT_EQ(line.Text(QStringLiteral("Amount")), "56");
    EXPECT_EQ(line.Text(QStringLiteral("Remarks")), "FOR SUTURING");
    EXPECT_EQ(line.Text(QStringLiteral("DosageID")), "");
    EXPECT_EQ(printed, QStringList{"CSSR REQUEST FORM"});
    foundation::SetProgramFolder(QString());
}

TEST_F(RequestSave, TheRequestProcedureTakesTheTwentyThreeValueForm)
{
    pharmacy::RequestSaveContext ctx;
    ctx.department = QStringLiteral("PH");
    ctx.idNum = QStringLiteral("240001B");
    pharmacy::RequestLine line;
    line.code = QStringLiteral("M001");
    // The mark is given with blanks on both sides to show that it is trimmed: position 17 must
    // hold "1".
    line.genericMark = QStringLiteral(" 1 ");
    line.stat = QStringLiteral("N");
    const QVariantList values = pharmacy::RequestLineValues(line, ctx, QDateTime::currentDateTime());
    // The values go to the procedure by position. The size is asserted first because the checks
    // below index into the list.
    ASSERT_EQ(values.size(), 23);
    EXPECT_EQ(values[16].toString(), "N");
    EXPECT_EQ(values[17].toString(), "1");
    EXPECT_EQ(values[21].toInt(), 0);
    // The first 22 of the 23 values: a call that is one short must throw and not run with a value
    // missing.
    QVariantList wrong = values.mid(0, 22);
    // Declared ahead of the call so that it is still in force while the deliberately wrong call
    // runs.
    const Unrecorded noCallOfTheProgram;
    EXPECT_THROW(db.Conn().callProc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), wrong), std::exception);
}

} // namespace
