// The buttons of the charge window on the demo hospital: Save through the confirmation, the
// sign-in (typed into the real dialog), the requesting doctor and the approval number; Reprint and
// Revoke of the posted charges with the signer's rights and the hospital's settings; Close,
// Delete, Ignore All, Refresh and View ER Package.
#include "ChargeCommandsFixture.h"
#include "ChargeFixture.h"
#include "charges/frmListPackage.h"
#include "chart/orders/frmConfirmLOAandApprovalNo.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "components/PatientSearch.h"
#include "db/StatementObserver.h"
#include "foundation/CurrentPatient.h"
#include "foundation/frmSupervisorAccessCode.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/procs/AccessProcedures.h"
#include "support/Awaited.h"
#include "support/CloseWays.h"
#include "ui/TickMarks.h"

#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <deque>

using namespace charges;
using foundation::G;

namespace {

using chargecommands::ChargeCommands;
using chargecommands::kCodes;

// Save -----------------------------------------------------------------------------------------

TEST_F(ChargeCommands, SavePostsEveryLineUnderOneSlipAndPrintsIt)
{
    // The typed lines are one of each kind: item 5920 goes to the billing table and item M001 to
    // the stock card. The checks below therefore look in two tables for a single slip number.
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    TwoLines();
    // Typing the lines may already have recorded messages and dialogs. Both records are emptied
    // here so that the comparisons below see only what the Save itself raised, in order.
    box.Clear();
    shown.clear();
    window->Command1[0]->click();
    // The texts are compared whole and in order, so this also pins that the confirmation comes
    // first and the paper question last, after the sign-in and the doctor.
    EXPECT_EQ(box.Texts(),
              (QStringList{"Please verify that the item(s) entered are true and correct. Especially the Department "
                           "Code and the Item Code of the Procedure/Item.\n\rDo you want to proceed in saving these "
                           "charges?",
                           "Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"}));
    EXPECT_EQ(shown, (QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor"}));
    // One() answers a row as a single text with its columns joined by a bar, so the expected value
    // lists slip, signer, requesting doctor and amount in the order of the SELECT.
    EXPECT_EQ(One(QStringLiteral("SELECT Refnum, UserID, RequestDocID, Amount FROM BILLING..tbBillOPDailyOut "
                                 "WHERE IdNum = '240002B' AND ItemID = '5920'")),
              "C1001T|N1001|D0101|870"); // the HMO visit's rate type H: RateH
    // The stock line carries the same slip number as the billing line, although it is posted to
    // another database with its own column names.
    EXPECT_EQ(One(QStringLiteral("SELECT RefNum, Quantity, UserID FROM INVENTORY..tbInvStockCard "
                                 "WHERE IDNum = '240002B' AND ItemID = 'M001'")),
              "C1001T|2|N1001");
    // The counter stood at 1001. The slip takes that value between its letters, C1001T, and the
    // counter moves on to 1002. A Save that posts nothing leaves it at 1001, which SaveGates
    // checks.
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 1002);

    // The grid starts over, the posted lines are listed, Save is usable again.
    EXPECT_EQ(Grid().Rows(), 2);
    // Two rows are the header and one empty line, which is what a grid looks like with nothing
    // typed. Row 1 is therefore the first line a nurse can fill.
    EXPECT_EQ(Cell(1, ChargeCol::Code), "");
    EXPECT_TRUE(window->Command1[0]->isEnabled());
    // ListRow answers -1 for an item that is not in the list, so these two checks show that the
    // list was loaded again after the posting, with lines from both tables.
    EXPECT_NE(ListRow("5920"), -1);
    EXPECT_NE(ListRow("M001"), -1);
    // Column 6 of the posted list holds the slip number. It is trimmed before the comparison, so
    // padding in the cell does not matter.
    EXPECT_EQ(window->mshflexList->TextMatrix(ListRow("5920"), 6).trimmed(), "C1001T");

    // The slip: the pre-printed form with this slip's two lines.
    ASSERT_EQ(reports.size(), 1);
    // The reference points into the recorded report and is used only after the size check above,
    // because an empty list would have no first element.
    const reports::Report& slip = *reports[0].report;
    EXPECT_TRUE(slip.File().endsWith("Charge_Slip_New.RPT")) << slip.File().toStdString();
    EXPECT_EQ(reports[0].caption, "Print ChargeSlip");
    EXPECT_EQ(reports[0].zoom, 125);
    EXPECT_EQ(slip.Main().ParameterValue(0)->toString(), "C1001T");
    EXPECT_EQ(slip.Main().ParameterValue(13)->toString(), "(N1001) DALISAY, MARICEL RAMOS");
    EXPECT_EQ(slip.Main().ParameterValue(15)->toString(), "ORIGINAL COPY");
    // One row for each posted line: the slip's data brings the billing line and the stock line
    // together under their common number.
    EXPECT_EQ(reports[0].document->Data().main.rows.size(), 2);
    // Its amounts with two decimals, and the slip's total.
    QStringList texts;
    // Gathers the text of every item on every page, so the checks below do not depend on where the
    // layout puts an amount or on how many pages there are.
    for (int p = 0; p < reports[0].document->PageCount(); ++p)
        for (const reports::ReportDocument::Item& item : reports[0].document->PageAt(p).items)
            texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("870.00"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Total:"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(reports[0].document->Cuts().isEmpty());
}

// What stops a Save before anything is written, and what the settings change in it.
struct SaveCase
{
    // Shown with each failed check, and turned into the test's name by the generator at the end of
    // the table. Two cases must therefore still differ once their punctuation and blanks have
    // become underscores.
    const char* name;
    std::function<void(ChargeCommands&)> before; // settings and answers; the window is then opened
    bool typeLines;                               // the two lines are typed
    QStringList messages;                         // every message of the Save, in order
    QStringList dialogs;                          // the dialogs the Save showed
    const char* slip;                             // "" when nothing was posted
};

// Joins the fixture to the table of cases. Googletest builds a new fixture for each case, so
// settings and queued answers of one case do not reach the next through its members.
class SaveGates : public ChargeCommands, public ::testing::WithParamInterface<SaveCase>
{
};

// Compared character by character, line breaks included. The break here is \n\r while the one in
// kNotSaved is \r\n, so making the two alike in one place breaks the comparison.
const QString kConfirm = QStringLiteral(
    "Please verify that the item(s) entered are true and correct. Especially the Department Code and the Item Code "
    "of the Procedure/Item.\n\rDo you want to proceed in saving these charges?");
const QString kPrintForm = QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper");
const QString kNotSaved =
    QStringLiteral("Selected charges will not be saved. \r\nAre you sure you want to save these charges?");

TEST_P(SaveGates, MessagesDialogsAndTheSlip)
{
    const SaveCase& c = GetParam();
    // Runs ahead of Open so that the window already finds the settings when it opens. The answers
    // queued here must last until the Save, so opening the window and typing the lines may not use
    // any of them up.
    c.before(*this);
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    if (c.typeLines)
        TwoLines();
    // Drops the recorded messages only. The answers queued by the case are still needed after this
    // line: in "not confirmed", the No must still be waiting when the confirmation appears.
    box.Clear();
    shown.clear();
    // Taken after the lines are typed and before the click, so a case that posts nothing is
    // measured against what the visit already had.
    const int chargesBefore = Charges(QStringLiteral("240002B"));
    window->Command1[0]->click();
    EXPECT_EQ(box.Texts(), c.messages) << c.name;
    EXPECT_EQ(shown, c.dialogs) << c.name;
    // Checked for every outcome, posted or refused: a Save that ended with its button disabled
    // would leave the nurse no way to try again.
    EXPECT_TRUE(window->Command1[0]->isEnabled()) << c.name;
    const QString slip = QLatin1String(c.slip);
    // An empty slip means the Save was stopped. Then three things must hold: no new charge, a slip
    // counter still at 1001 so that no number is lost, and the typed lines still in the grid.
    if (slip.isEmpty()) {
        EXPECT_EQ(Charges(QStringLiteral("240002B")), chargesBefore) << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 1001) << c.name;
        // The blank-grid case types nothing, so it has no first line that could have been kept.
        if (c.typeLines) {
            EXPECT_EQ(Cell(1, ChargeCol::Code), "5920") << c.name; // the lines stay for another try
        }
    } else {
        // Exactly one billing row and one stock row must carry the slip, matching the two typed
        // lines. Zero would mean a lost line and two a double posting.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE Refnum = ?"), {slip}), 1)
            << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"), {slip}), 1)
            << c.name;
    }
}

// The cases follow the Save through its gates: blank grid, confirmation, sign-in, requesting
// doctor, approval number, then the form of the slip number and the paper. Where a case stops can
// be read from its lists, since a later gate's message or dialog is missing from them.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SaveGates,
    ::testing::Values(
        SaveCase{"blank grid", [](ChargeCommands&) {}, false,
                 QStringList{"Can't save a blank data. Please enter charges first."}, {}, ""},
        SaveCase{"not confirmed", [](ChargeCommands& f) { f.box.Answer(ui::vbNo); }, true, QStringList{kConfirm}, {},
                 ""},
        SaveCase{"sign-in left, then not saved",
                 [](ChargeCommands& f) {
                     // An empty signer stands for a sign-in that is left without signing. The Save
                     // then does not end at once but asks with kNotSaved whether to go on, and the
                     // No queued below ends it.
                     f.signers = {QString()};
                     f.box.Answer(ui::vbYes); // the confirmation
                     f.box.Answer(ui::vbNo);
                 },
                 true, QStringList{kConfirm, kNotSaved}, QStringList{"frmTransaction_UserValidation"}, ""},
        SaveCase{"a wrong code, signed in on the second try",
                 [](ChargeCommands& f) {
                     // The signers are taken in turn, one for each time the dialog appears, which
                     // is why the dialog is listed twice in the expected dialogs.
                     f.signers = {QStringLiteral("N1002X"), QStringLiteral("N1002")};
                     f.box.Answer(ui::vbYes);
                     // A plain notice takes an answer from the queue as a question does. Without
                     // this entry the Yes meant for signing in again would be used up by the
                     // notice, and the answers after it would shift by one.
                     f.box.Answer(ui::vbYes); // the unauthorized notice
                     f.box.Answer(ui::vbYes); // sign in again
                 },
                 true,
                 QStringList{kConfirm, "Unauthorized user for this department(ER-Emergency Room)", kNotSaved,
                             kPrintForm},
                 QStringList{"frmTransaction_UserValidation", "frmTransaction_UserValidation", "frmRequestingDoctor"},
                 "C1001T"},
        SaveCase{"requesting doctor closed without OK", [](ChargeCommands& f) { f.doctor.clear(); }, true,
                 QStringList{kConfirm, kPrintForm}, QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor"},
                 "C1001T"},
        SaveCase{"QARV asks no requesting doctor",
                 [](ChargeCommands& f) { f.Hospital("ClientName", QStringLiteral("QARV")); }, true,
                 QStringList{kConfirm, kPrintForm}, QStringList{"frmTransaction_UserValidation"}, "C1001T"},
        SaveCase{"approval number left empty",
                 [](ChargeCommands& f) {
                     // With this setting alone the number is asked for in an input box. The box is
                     // recorded with an empty text, which explains the "" among the messages. It
                     // comes after the doctor's dialog, and leaving it empty stops the Save with
                     // nothing posted.
                     f.SetSetting(QStringLiteral("ShowApprovalNo"));
                     f.box.AnswerInput(QString());
                 },
                 true,
                 QStringList{kConfirm, "", "Please enter 'Approval Number' and click ok for verification."},
                 QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor"}, ""},
        SaveCase{"LOA dialog left without numbers",
                 [](ChargeCommands& f) {
                     // Both settings together replace the input box by the dialog for the LOA and
                     // the approval number. Left without numbers it stops the Save, and no message
                     // follows the confirmation.
                     f.SetSetting(QStringLiteral("ShowApprovalNo"));
                     f.SetSetting(QStringLiteral("ERCheckLOAandApprovalNumber"));
                 },
                 true, QStringList{kConfirm},
                 QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor", "frmConfirmLOAandApprovalNo"}, ""},
        SaveCase{"BIR slip form of an ER visit",
                 [](ChargeCommands& f) {
                     // With these three settings the slip is numbered ER1007001 instead of C1001T.
                     // The next case leaves out CSlipFormat and gets C1001T again, so the other
                     // two are not enough by themselves.
                     f.SetSetting(QStringLiteral("CSlipFormat"), QStringLiteral("000000"));
                     f.SetSetting(QStringLiteral("FifteenCSlipFormat"));
                     f.SetSetting(QStringLiteral("BirCSlipFormat"), QStringLiteral("000000"));
                 },
                 true, QStringList{kConfirm, kPrintForm},
                 QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor"}, "ER1007001"},
        SaveCase{"fifteen-character form without the new format",
                 [](ChargeCommands& f) {
                     // Same settings as the case above but without CSlipFormat: the Save goes
                     // through and the number keeps its usual form.
                     f.SetSetting(QStringLiteral("FifteenCSlipFormat"));
                     f.SetSetting(QStringLiteral("BirCSlipFormat"), QStringLiteral("000000"));
                 },
                 true, QStringList{kConfirm, kPrintForm},
                 QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor"}, "C1001T"},
        SaveCase{"plain paper without asking", [](ChargeCommands& f) { f.Nursing("HideERPreprinted", 1); }, true,
                 QStringList{kConfirm}, QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor"},
                 "C1001T"},
        SaveCase{"no slip printed", [](ChargeCommands& f) { f.Hospital("IsPrintChargeSlip", 0); }, true,
                 QStringList{kConfirm}, QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor"},
                 "C1001T"}),
    [](const auto& param) {
        // Googletest accepts only letters, digits and underscores in a test name, so every other
        // character is replaced: "sign-in left, then not saved" becomes
        // "sign_in_left__then_not_saved". The cast matters because isalnum is undefined for a
        // negative char.
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST_F(ChargeCommands, ApprovalNumberAskedPrefilledAndWrittenWithThePosting)
{
    // The setting must be in place before the window is opened, and so must the number already on
    // the visit. Starting from APP-1 makes the later APP-2 proof that the Save replaced it.
    SetSetting(QStringLiteral("ShowApprovalNo"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HMOApprovalNum = 'APP-1' WHERE IDNum = '240002B'"));
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    TwoLines();
    // Queued after the lines are typed, so it is the next input box, the one the Save raises, that
    // receives it.
    box.AnswerInput(QStringLiteral("APP-2"));
    window->Command1[0]->click();
    // Guards the index below: entry 0 is the confirmation and entry 1 the input box. The box is
    // recognised by its title because its text is empty.
    ASSERT_GE(box.All().size(), 2);
    EXPECT_EQ(box.All()[1].title, "Approval Number");
    EXPECT_EQ(One(QStringLiteral("SELECT HMOApprovalNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240002B'")),
              "APP-2");
    // The change of the number leaves its own trace in the station log, with the new value
    // appended to the remark. One row is expected, so a Save that logged the change twice would
    // fail here.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = "
                                   "'Update HMO ApprovalNum:APP-2'")),
              1);
    // Counts the billing line only; the stock line is not in this table. It shows that the posting
    // went on after the number was taken.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240002B'")), 1);
}

TEST_F(ChargeCommands, LOADialogStoresBothNumbersAndThePostingGoesOn)
{
    SetSetting(QStringLiteral("ShowApprovalNo"));
    SetSetting(QStringLiteral("ERCheckLOAandApprovalNumber"));
    // Runs while the Save waits in the dialog, so the keys typed here decide how the Save goes on.
    // The key of the map must fit the class in the cast, since static_cast checks nothing at run
    // time.
    dialogs["frmConfirmLOAandApprovalNo"] = [](QDialog* d) {
        auto& confirm = static_cast<chart::frmConfirmLOAandApprovalNo&>(*d);
        // The LOA number is already filled in when the dialog opens and is not touched here. The
        // check after the Save expects the same LOA-5521 next to the typed APP-9.
        EXPECT_EQ(confirm.txtLOANum->text(), "LOA-5521");
        confirm.txtApprovalNum->setFocus();
        QTest::keyClicks(confirm.txtApprovalNum, QStringLiteral("APP-9"));
        // Space on a button presses it, so the dialog is confirmed through the keyboard and not by
        // calling its slot.
        QTest::keyClick(confirm.cmdClick_1, Qt::Key_Space);
    };
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    TwoLines();
    window->Command1[0]->click();
    // Needed besides the checks inside the handler: if the dialog never appeared, those would
    // simply not run and could not fail.
    EXPECT_TRUE(shown.contains("frmConfirmLOAandApprovalNo"));
    EXPECT_EQ(One(QStringLiteral("SELECT LOANum, HMOApprovalNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = "
                                 "'240002B'")),
              "LOA-5521|APP-9");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240002B'")), 1);
}

// Reprint and revoke -----------------------------------------------------------------------------

// The slip C0993T of the chest-pain patient's visit: a suture (ER) and gloves (central supply).
struct ChargeRevokeCase
{
    // Becomes part of the test's name, so it must stay distinct from the others after the
    // replacement of its punctuation.
    const char* name;
    std::function<void(ChargeCommands&)> before; // settings, rights and sign-ins
    const char* item;                             // the line revoked
    QStringList messages;                         // after the confirmation question
    int reversals;                                // rows written with a negative quantity
};

// Keeps the revoke cases in a suite of their own, with a parameter type separate from that of
// SaveGates.
class RevokeGates : public ChargeCommands, public ::testing::WithParamInterface<ChargeRevokeCase>
{
};

TEST_P(RevokeGates, SignerRightsSettingsAndRecords)
{
    const ChargeRevokeCase& c = GetParam();
    // Settings, rights and package marks are written before Open, so the list is loaded with them
    // already in the database.
    c.before(*this);
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    // Row 0 is the header and -1 means not found, so only a row above zero is a line that can be
    // revoked.
    const int row = ListRow(QLatin1String(c.item));
    ASSERT_GT(row, 0) << c.name;
    // Choosing the line is what makes Revoke available, as the next check shows. Column 3 is the
    // description.
    ClickList(row, 3);
    EXPECT_TRUE(window->cmdOption[1]->isEnabled()) << c.name;
    box.Clear();
    // A revoke does not delete the posted line but adds one with a negative quantity. It lands in
    // the table the line came from: 5920 in billing, S002 on the stock card. Adding both counts
    // lets one check serve either kind.
    const QString negative = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240001B' AND "
                                            "Quantity < 0");
    const QString stockNegative = QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = "
                                                 "'240001B' AND Quantity < 0");
    // Only the difference counts, so reversals that the visit may already have do not disturb the
    // result.
    const int reversalsBefore = Count(negative) + Count(stockNegative);
    window->cmdOption[1]->click();
    // Read after the click with the row number found before it. This relies on the line keeping
    // its place when the list is loaded again with the reversal in it.
    const QString description = window->mshflexList->TextMatrix(row, 3);
    QStringList messages = box.Texts();
    // The confirmation is taken off the front so that each case lists only what follows it. A
    // refusal that comes without the question is left untouched and compared as it stands.
    if (!messages.isEmpty() && messages.front() == QStringLiteral("Are you sure you want to revoke ") + description +
                                                       QStringLiteral("?"))
        messages.removeFirst();
    EXPECT_EQ(messages, c.messages) << c.name;
    EXPECT_EQ(Count(negative) + Count(stockNegative) - reversalsBefore, c.reversals) << c.name;
}

// Declared ahead of the table because one of its cases calls it; the body follows the table.
void Rights(ChargeCommands& f, const char* id, const char* rights);

// A case that sets nothing signs in as the fixture's usual signer and confirms, which ends in one
// reversal. Each of the others changes the signer, the hospital, a setting or an answer, so a case
// that fails points to a single rule.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RevokeGates,
    ::testing::Values(
        ChargeRevokeCase{"signer holds right 22", [](ChargeCommands&) {}, "5920", QStringList{"Item successfully revoked."},
                   1},
        ChargeRevokeCase{"a stock line is reversed on the stock card", [](ChargeCommands&) {}, "S002",
                   QStringList{"Item successfully revoked."}, 1},
        ChargeRevokeCase{"signer without right 22, though the logged-in nurse holds it",
                   [](ChargeCommands& f) { f.signers = {QStringLiteral("N1002")}; }, "5920",
                   QStringList{"Sorry, you don't have access right to revoke charges."}, 0},
        ChargeRevokeCase{"sign-in left ends quietly", [](ChargeCommands& f) { f.signers = {QString()}; }, "5920",
                   QStringList{}, 0},
        ChargeRevokeCase{"not confirmed",
                   [](ChargeCommands& f) { f.box.Answer(ui::vbNo); }, "5920", QStringList{}, 0},
        ChargeRevokeCase{"FORVY: the signer needs right 38",
                   [](ChargeCommands& f) { f.Hospital("ClientName", QStringLiteral("FORVY")); }, "5920",
                   QStringList{"Sorry, you are not allowed to revoke packages."}, 0},
        ChargeRevokeCase{"FORVY: a signer holding right 38",
                   [](ChargeCommands& f) {
                       // At this hospital the revoke also looks for right 38. The case before this
                       // one shows the usual signer refused for want of it, with a message about
                       // packages and not about charges.
                       f.Hospital("ClientName", QStringLiteral("FORVY"));
                       // Gives N1002 right 22 as well as 38, because this nurse lacks 22 in the
                       // demo data, as the case of the signer without that right shows.
                       Rights(f, "N1002", "|22|38");
                       f.signers = {QStringLiteral("N1002")};
                   },
                   "5920", QStringList{"Item successfully revoked."}, 1},
        ChargeRevokeCase{"supervisor holding right 29 approves",
                   [](ChargeCommands& f) {
                       // Adds a supervisor's approval to the revoke. The supervisors have a queue
                       // of their own, separate from the signers.
                       f.Hospital("IsAllowSupervisorCodeForCancellationOfCharges", 1);
                       f.supervisors = {QStringLiteral("N1001")};
                   },
                   "5920", QStringList{"Item successfully revoked."}, 1},
        ChargeRevokeCase{"a supervisor without right 29 approves nothing",
                   [](ChargeCommands& f) {
                       // Three boxes appear in this case: the confirmation, the refusal and the
                       // question whether to try again. Each takes one queued answer, while the
                       // expected messages hold two because the confirmation is taken off before
                       // the comparison.
                       f.Hospital("IsAllowSupervisorCodeForCancellationOfCharges", 1);
                       f.supervisors = {QStringLiteral("N1002")};
                       f.box.Answer(ui::vbYes); // the confirmation
                       f.box.Answer(ui::vbOK);  // the refusal
                       f.box.Answer(ui::vbNo);
                   },
                   "5920",
                   QStringList{"Sorry, you don't have supervisory rights.",
                               "Selected charge was not revoked. \r\nAre you sure you want to revoke this charge?"},
                   0},
        ChargeRevokeCase{"supervisor sign-in left, not retried",
                   [](ChargeCommands& f) {
                       // Leaving the supervisor's dialog brings no refusal, so there are only two
                       // answers here: Yes to the confirmation and No to trying again.
                       f.Hospital("IsAllowSupervisorCodeForCancellationOfCharges", 1);
                       f.supervisors = {QString()};
                       f.box.Answer(ui::vbYes); // the confirmation
                       f.box.Answer(ui::vbNo);
                   },
                   "5920",
                   QStringList{"Selected charge was not revoked. \r\nAre you sure you want to revoke this charge?"}, 0},
        ChargeRevokeCase{"a package line where package items stay",
                   [](ChargeCommands& f) {
                       // Both parts are needed for the refusal: the setting that keeps package
                       // items in place, and a package mark on the posted line, which the demo
                       // slip gets from the UPDATE below.
                       f.SetSetting(QStringLiteral("NoPackageItemExclude"));
                       f.db.Exec(QStringLiteral("UPDATE BILLING..tbBillOPDailyOut SET PackageID = 'ERP1' WHERE "
                                                "Refnum = 'C0993T'"));
                   },
                   "5920", QStringList{"Sorry, you are not allowed to revoke package items."}, 0}),
    [](const auto& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

void Rights(ChargeCommands& f, const char* id, const char* rights)
{
    // Replaces the whole list of rights and does not add to it: "|1|22" leaves the nurse without
    // any other. An id with no row in the table changes nothing and raises no error, so a mistyped
    // id shows only in the check that follows.
    f.db.Exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"),
              {QLatin1String(rights), QLatin1String(id)});
}

TEST_F(ChargeCommands, ARevokedLineCannotBeRevokedAgainAndShowsRed)
{
    // The first revoke must succeed before anything else is looked at, hence the ASSERT on its
    // last message.
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    ClickList(ListRow("5920"), 3);
    window->cmdOption[1]->click();
    ASSERT_EQ(box.Texts().last(), "Item successfully revoked.");
    ui::FlexGrid& list = *window->mshflexList;
    // The list now has two lines for 5920, the posting and its reversal. The loop picks the one
    // whose quantity in column 4 starts with a minus, and -1 remains if there is none.
    int revoking = -1;
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 2).trimmed() == u"5920" && list.TextMatrix(r, 4).startsWith(u'-'))
            revoking = r;
    ASSERT_GT(revoking, 0);
    // Only the reversing line is tested for red, in its description cell.
    EXPECT_EQ(list.CellForeColor(revoking, 3), QColor(Qt::red));

    box.Clear();
    shown.clear();
    // The second attempt is stopped by the amounts: posting and reversal add up to zero. It ends
    // before the sign-in, so no nurse signs for a revoke that cannot happen.
    ClickList(ListRow("5920"), 3);
    window->cmdOption[1]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Can't revoke SUTURING, MINOR. The total amount is already zero(0)."});
    EXPECT_FALSE(shown.contains("frmTransaction_UserValidation"));
}

// VILLANUEVA's posted procedure: a standing amount answered Null lets the revoke go on; a call
// that fails refuses it with the error box before anything is asked or written.
TEST_F(ChargeCommands, ANullStandingAmountGoesOnAndAFailedReadRefuses)
{
    // The test posts its own procedure first, so the revoke below meets exactly one standing line
    // for 5920 on this visit.
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    TwoLines();
    window->Command1[0]->click();
    ASSERT_NE(ListRow("5920"), -1) << box.Texts().join(u'|').toStdString();
    const QString reversals = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240002B' "
                                             "AND ItemID = '5920' AND Quantity < 0");
    const auto revoke = [&](bool fails) {
        // Works for as long as the object lives. It must be a named local: an unnamed temporary
        // would be gone before the click. At the end of the lambda it is destroyed, so the counts
        // outside are read without it.
        const StandingAmountAnswer answer(fails);
        box.Clear();
        shown.clear();
        // Set on every call, because a refused revoke may leave the signer unused while a
        // completed one takes it from the queue.
        signers = {QStringLiteral("N1001")};
        ClickList(ListRow("5920"), 3);
        window->cmdOption[1]->click();
    };
    // The failing read comes first on purpose of order: it must leave the line standing, so the
    // second call can still revoke it. The count goes 0, then 1.
    revoke(true);
    // One message in all means that the error box came instead of the confirmation, not after it.
    // The ASSERT also guards the index in the next line.
    ASSERT_EQ(box.Count(), 1);
    // Only the beginning of the error text is compared, so whatever the message adds after it is
    // left open.
    EXPECT_TRUE(box.Texts()[0].startsWith(QStringLiteral("Timeout expired"))) << box.Texts()[0].toStdString();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(Count(reversals), 0);
    revoke(false);
    // With a Null amount the revoke takes its normal course, question first and success last, and
    // writes one reversal.
    EXPECT_EQ(box.Texts(), (QStringList{"Are you sure you want to revoke SUTURING, MINOR?", "Item successfully revoked."}));
    EXPECT_EQ(Count(reversals), 1);
}

// VILLANUEVA's posted medicine revoked, the sign-in walked by Tab as a nurse does: user, password,
// then the reason (its blanks typed there, never on OK), its look-up, then OK. The revoke records the reason
// she typed.
TEST_F(ChargeCommands, TheRevokeSignInTakesTheReasonBeforeOk)
{
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    TwoLines();
    window->Command1[0]->click();
    ASSERT_NE(ListRow("M001"), -1) << box.Texts().join(u'|').toStdString();
    // Collects the name of the widget holding the focus at each stop. It is filled inside the
    // handler and compared after the click has returned.
    QStringList walked;
    dialogs["frmTransaction_UserValidation"] = [&walked](QDialog* d) {
        // If the dialog cannot come to the front, key presses would go elsewhere, so the handler
        // leaves. The list of stops is then empty and the comparison below fails.
        if (!awaited::TakesTheFront(*d))
            return;
        const auto type = [](const QString& text) {
            // The focus is asked for again at every character, as a real keyboard would behave: if
            // typing moved the focus, the rest of the text would go to the new widget and the
            // mistake would show.
            for (const QChar ch : text)
                QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        };
        const auto at = [&walked] {
            // A missing focus is written down as "none" instead of being dereferenced, so it
            // appears in the failure text.
            walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                   : QStringLiteral("none"));
        };
        // Three texts with a Tab after each give the stops user, password, reason and look-up.
        // Together with the last Tab below that makes the five names expected after the click.
        at();
        for (const QString& text :
             {QStringLiteral("N1001"), kCodes.at(QStringLiteral("N1001")), QStringLiteral("WRONG ENTRY")}) {
            type(text);
            // The blank in WRONG ENTRY would press a button if the focus stood on one. Should that
            // close the dialog, "closed" is noted and the typing stops, because the focus widget
            // is no longer the dialog's.
            if (!d->isVisible()) {
                walked << QStringLiteral("closed");
                return;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            at();
        }
        // Past the reason's look-up, beside it, to OK under it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        at();
        // Pressed on whatever holds the focus, not on the OK button directly, so the sign-in
        // succeeds only if the Tabs really led there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    };
    box.Clear();
    ClickList(ListRow("M001"), 3);
    window->cmdOption[1]->click();
    EXPECT_EQ(walked, (QStringList{"txtUserID", "txtAccessCode", "txtRemarks", "cmdSearchRemarks", "cmdOK"}));
    EXPECT_EQ(box.Texts().last(), "Item successfully revoked.");
    // For a stock item the typed reason is kept in this adjustment table. A charge line keeps it
    // elsewhere, as the cases of ReprintStanding show.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE IdNum = '240002B' AND "
                                   "ItemID = 'M001' AND Remarks = 'WRONG ENTRY'")),
              1);
}

TEST_F(ChargeCommands, ADoubleClickRevokesTheLine)
{
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    ui::FlexGrid& list = *window->mshflexList;
    const int row = ListRow("5920");
    // The event goes to the viewport because that is the widget that receives mouse events in a
    // scrolling view. The centre of the description cell is used, so the position is well inside
    // the line.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.CellRect(row, 3).center());
    // The first message is the same question as after the Revoke button, so the double click goes
    // through the confirmation and does not revoke on its own.
    EXPECT_EQ(box.Texts().first(), "Are you sure you want to revoke SUTURING, MINOR?");
    EXPECT_EQ(box.Texts().last(), "Item successfully revoked.");
}

// Several lines ticked in the list and revoked at once.
TEST_F(ChargeCommands, TickedLinesAreRevokedInOneGo)
{
    // Set before Open, since the list is expected to have its tick column from the start. The
    // following checks look at column 0 of the freshly opened list.
    SetSetting(QStringLiteral("ERMultiCancelChargeAssess"));
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    ui::FlexGrid& list = *window->mshflexList;
    EXPECT_EQ(list.TextMatrix(1, 0), ui::UntickedBox);
    EXPECT_NE(list.CellForeColor(1, 0), QColor(Qt::white)); // never white on the fixed column's grey
    EXPECT_NE(list.itemDelegateForColumn(0), nullptr);      // the marks drawn as boxes
    EXPECT_GT(list.ColWidth(0), 0);

    // No line has been chosen yet, so the button is enabled by hand. This reaches the case of a
    // click with nothing ticked, which must end with the message and without a sign-in.
    window->cmdOption[1]->setEnabled(true);
    window->cmdOption[1]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Please select items to revoke."});
    EXPECT_TRUE(shown.isEmpty());

    // A click outside the tick column ticks nothing; in it, it ticks and unticks.
    ClickList(ListRow("5920"), 3);
    // Outside the tick column a click only chooses the line, even in this mode.
    EXPECT_EQ(list.TextMatrix(ListRow("5920"), 0), ui::UntickedBox);
    ClickList(ListRow("5920"), 0);
    EXPECT_EQ(list.TextMatrix(ListRow("5920"), 0), ui::TickedBox);
    // Each click in column 0 turns the mark over. S002 is clicked three times in all: ticked,
    // unticked, ticked. It therefore goes into the revoke together with 5920.
    ClickList(ListRow("S002"), 0);
    ClickList(ListRow("S002"), 0);
    EXPECT_EQ(list.TextMatrix(ListRow("S002"), 0), ui::UntickedBox);
    ClickList(ListRow("S002"), 0);

    box.Clear();
    // Counted separately here, unlike in RevokeGates: one reversal must land in each table, and a
    // sum of two would also accept both in the same one.
    const QString billNegative = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240001B' AND "
                                                "Quantity < 0");
    const QString stockNegative = QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = '240001B' AND "
                                                 "Quantity < 0");
    const int billBefore = Count(billNegative);
    const int stockBefore = Count(stockNegative);
    window->cmdOption[1]->click();
    // An empty record means that there was no confirmation question either. The sign-in is the
    // only thing between the click and the reversals.
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString(); // no closing message
    EXPECT_EQ(Count(billNegative) - billBefore, 1);
    EXPECT_EQ(Count(stockNegative) - stockBefore, 1);
    // The list is loaded again: every box empty, and a line with nothing standing cannot be ticked.
    for (int r = 1; r < list.Rows(); ++r)
        EXPECT_EQ(list.TextMatrix(r, 0), ui::UntickedBox) << r;
    // The posting and its reversal now cancel out, so the tick itself is refused with a message
    // and the box stays empty.
    ClickList(ListRow("5920"), 0);
    EXPECT_EQ(box.Texts(), QStringList{"Can't revoke this charge. The Total Amount is already zero(0)."});
    EXPECT_EQ(list.TextMatrix(ListRow("5920"), 0), ui::UntickedBox);
}

TEST_F(ChargeCommands, TickedLinesNeedRightTwentyNineOfTheSignerWhereTheHospitalAsks)
{
    // The first setting turns on the ticking, the second asks for the supervisor's right. N1003 is
    // given 22 but not 29, so the refusal can only come from the missing 29, although its text is
    // the one also used for a missing 22.
    SetSetting(QStringLiteral("ERMultiCancelChargeAssess"));
    SetSetting(QStringLiteral("MultiCancelChargeSuperVisor"));
    Rights(*this, "N1003", "|1|22");
    signers = {QStringLiteral("N1003")};
    Open(QStringLiteral("240001B"), QStringLiteral("10001")); // the logged-in N1001 holds right 29
    ClickList(ListRow("5920"), 0);
    // Makes sure the line is really ticked; otherwise the click would end at the message about
    // selecting items and never reach the rights.
    ASSERT_EQ(window->mshflexList->TextMatrix(ListRow("5920"), 0), ui::TickedBox);
    window->cmdOption[1]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right to revoke charges."});
    // Counts over all visits, which works because the demo data has no billing row with a negative
    // quantity before this test.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE Quantity < 0")), 0);
}

TEST_F(ChargeCommands, ThePackageRulesHoldForTickedLinesToo)
{
    // Same setting and package mark as the single-line case of RevokeGates, plus the ticking.
    SetSetting(QStringLiteral("ERMultiCancelChargeAssess"));
    SetSetting(QStringLiteral("NoPackageItemExclude"));
    db.Exec(QStringLiteral("UPDATE BILLING..tbBillOPDailyOut SET PackageID = 'ERP1' WHERE Refnum = 'C0993T'"));
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    ClickList(ListRow("5920"), 0);
    window->cmdOption[1]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you are not allowed to revoke package items."});
    // The package rule is applied ahead of the sign-in: the refusal is the only message and nobody
    // was asked to sign.
    EXPECT_FALSE(shown.contains("frmTransaction_UserValidation"));
}

struct ReprintCase
{
    // Used in the failure texts and, after replacement of its punctuation, in the name of the
    // test.
    const char* name;
    std::function<void(ChargeCommands&)> before;
    QStringList messages;
    const char* report;  // "" when nothing is printed
    int values;          // report values (the workstation's after them)
    // Whether the sign-in dialog appears, not whether it succeeds: it is true as well for the case
    // in which the nurse leaves it.
    bool signIn;
};

// A third suite with its own parameter, since a reprint is judged by its report form and not by
// rows written.
class ReprintGates : public ChargeCommands, public ::testing::WithParamInterface<ReprintCase>
{
};

TEST_P(ReprintGates, FormAndSignIn)
{
    const ReprintCase& c = GetParam();
    c.before(*this);
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    ClickList(ListRow("5920"), 3);
    // Choosing a line enables Reprint only where the hospital prints charge slips. The expected
    // value is read from the same global setting the window works with, so it holds for every
    // case.
    EXPECT_EQ(window->cmdOption[0]->isEnabled(), G().HospitalPrintChargeSlip) << c.name;
    window->cmdOption[0]->setEnabled(true); // the click does nothing when the slip is not printed
    box.Clear();
    window->cmdOption[0]->click();
    EXPECT_EQ(box.Texts(), c.messages) << c.name;
    EXPECT_EQ(shown.contains("frmTransaction_UserValidation"), c.signIn) << c.name;
    // Without a report there is nothing more to look at, and the return keeps the checks below
    // from indexing an empty list.
    if (QLatin1String(c.report).isEmpty()) {
        EXPECT_TRUE(reports.isEmpty()) << c.name;
        return;
    }
    ASSERT_EQ(reports.size(), 1) << c.name;
    const reports::Report& slip = *reports[0].report;
    EXPECT_TRUE(slip.File().endsWith(QLatin1String(c.report))) << c.name;
    EXPECT_EQ(reports[0].caption, "Reprint ChargeSlip") << c.name;
    EXPECT_EQ(slip.Main().ParameterValue(0)->toString(), "C0993T") << c.name;
    EXPECT_EQ(slip.Main().ParameterValue(15)->toString(), "REPRINTED COPY") << c.name;
    // The workstation adds one value to those of the form: 16 + 1 = 17 for the pre-printed form
    // and 19 + 1 = 20 for blank paper.
    EXPECT_EQ(slip.ParameterCount(), c.values + 1) << c.name;
    // Only the suture was chosen, yet both lines are printed: the reprint works on the whole slip
    // the chosen line belongs to.
    EXPECT_EQ(reports[0].document->Data().main.rows.size(), 2) << c.name; // the slip's two lines
}

// Differs from kPrintForm in its first word only, which is how the tests tell the reprint's
// question from that of the Save.
const QString kReprintForm = QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper");

// The order of the steps can be read from the empty lists. A left sign-in has no message, so the
// paper question comes after it; where slips are not printed, the click ends before the sign-in.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ReprintGates,
    ::testing::Values(
        ReprintCase{"pre-printed form", [](ChargeCommands&) {}, QStringList{kReprintForm}, "Charge_Slip_New.RPT", 16,
                    true},
        ReprintCase{"blank paper chosen", [](ChargeCommands& f) { f.box.Answer(ui::vbNo); }, QStringList{kReprintForm},
                    "Charge_Slip_BlankForm.RPT", 19, true},
        ReprintCase{"plain paper without asking", [](ChargeCommands& f) { f.Nursing("HideERPreprinted", 1); },
                    QStringList{}, "Charge_Slip_BlankForm.RPT", 19, true},
        ReprintCase{"no sign-in where the hospital reprints without one",
                    [](ChargeCommands& f) { f.SetSetting(QStringLiteral("ERNoValidationReprinting")); },
                    QStringList{kReprintForm}, "Charge_Slip_New.RPT", 16, false},
        ReprintCase{"sign-in left", [](ChargeCommands& f) { f.signers = {QString()}; }, QStringList{}, "", 0, true},
        ReprintCase{"slips not printed here", [](ChargeCommands& f) { f.Hospital("IsPrintChargeSlip", 0); },
                    QStringList{}, "", 0, false}),
    [](const auto& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// A line revoked after posting stands at nothing: the reprint of its slip leaves it out and totals
// what stands, its quantities printed as the posting printed them. The hospital asks no reason (the
// demo's setting), yet the reason the nurse typed at the revoke's sign-in is the one recorded.
struct StandingCase
{
    // Names the line that is revoked, so each case reads as the state of the slip before the
    // reprint.
    const char* name;
    const char* revoked;   // the line revoked of the slip C0993T
    const char* kept;      // the line that stands
    const char* quantity;  // its quantity as printed
    const char* total;     // the slip's total
    // The two kinds of line keep the reason in different places: a stock line in the adjustment
    // table, a charge line in the RequestDocName of its reversing row. Each case therefore brings
    // its own query.
    const char* reasonSql; // where the revoke recorded its reason
};

class ReprintStanding : public ChargeCommands, public ::testing::WithParamInterface<StandingCase>
{
};

TEST_P(ReprintStanding, TotalsWhatStandsAndRecordsTheTypedReason)
{
    const StandingCase& c = GetParam();
    // A precondition of the whole test: if the hospital demanded a reason, its being recorded
    // would not show that an optional one is kept.
    ASSERT_FALSE(G().HospitalReasonForCancellation);
    // Two sign-ins take place, so two signers are needed, in this order. With one, the reprint
    // would find the queue empty.
    signers = {QStringLiteral("N1001"), QStringLiteral("N1001")}; // the revoke's, the reprint's
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    ClickList(ListRow(QLatin1String(c.revoked)), 3);
    window->cmdOption[1]->click();
    ASSERT_EQ(box.Texts().last(), "Item successfully revoked.") << c.name;
    EXPECT_EQ(One(QLatin1String(c.reasonSql)), "WRONG ENTRY") << c.name;

    // Any line of the slip would lead to the same slip number; the standing one is chosen because
    // it is the one expected on paper.
    ClickList(ListRow(QLatin1String(c.kept)), 3);
    window->cmdOption[0]->click();
    ASSERT_EQ(reports.size(), 1) << c.name;
    const QVector<QVariantList>& rows = reports[0].document->Data().main.rows;
    // The slip had two lines, and the revoked one is left out altogether: neither the posting nor
    // its reversal is printed.
    ASSERT_EQ(rows.size(), 1) << c.name;
    QStringList texts;
    for (int p = 0; p < reports[0].document->PageCount(); ++p)
        for (const reports::ReportDocument::Item& item : reports[0].document->PageAt(p).items)
            texts << item.text;
    // The printed texts joined by bars, so a failed check shows the whole slip at once.
    const std::string printed = texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QLatin1String(c.kept))) << printed;
    EXPECT_FALSE(texts.contains(QLatin1String(c.revoked))) << printed;
    EXPECT_TRUE(texts.contains(QLatin1String(c.quantity))) << printed;
    // With one line left, its amount equals the total, so the same figure stands on the slip
    // twice. Had the revoked line still been added in, the total would be 800.00 + 56.00 = 856.00
    // and the figure would be found only once.
    EXPECT_EQ(texts.count(QLatin1String(c.total)), 2) << printed; // the line and the total
    for (const QString& t : texts)
        EXPECT_FALSE(t.endsWith(QStringLiteral(".0"))) << printed;
}

// The same slip from both sides: once the gloves are revoked and the suture stands with 800.00,
// once the suture is revoked and the two gloves stand with 56.00.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ReprintStanding,
    ::testing::Values(StandingCase{"stock line revoked", "S002", "5920", "1", "800.00",
                                   "SELECT Remarks FROM BILLING..tbBillAdjustInfo WHERE IdNum = '240001B' AND ItemID = "
                                   "'S002'"},
                      StandingCase{"charge line revoked", "5920", "S002", "2", "56.00",
                                   "SELECT LTRIM(RTRIM(RequestDocName)) FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240001B' "
                                   "AND ItemID = '5920' AND DrCr = 'C'"}),
    [](const auto& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The other buttons -------------------------------------------------------------------------------

TEST_F(ChargeCommands, CloseAsksFirst)
{
    // Nothing is typed here, and the Close button still asks. Esc, the close button of the frame
    // and Ctrl+F4 behave differently on an empty window, as a later test shows.
    Open();
    box.Answer(ui::vbNo);
    window->Command1[2]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure you want to leave Post Charges?"});
    EXPECT_TRUE(window->isVisible());
    // No answer is queued for this second click, so the message box gives its usual one, which
    // lets the window close.
    window->Command1[2]->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ChargeCommands, DeleteIgnoreAllAndRefresh)
{
    // One window serves for all three buttons, so each part starts from the rows the part before
    // it left.
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    // Delete on the empty line: nothing to delete.
    window->Command1[4]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Row cannot be deleted because there are no entries yet."});
    TwoLines();
    Line("CS", "S001", "1");
    // Five rows are the header, three typed lines and the empty line after them.
    ASSERT_EQ(Grid().Rows(), 5);
    // Delete works on the line of the current cell, here the second one. The first try is answered
    // No and must leave all five rows.
    Grid().setCurrentCell(2, ChargeCol::Dept);
    box.Clear();
    box.Answer(ui::vbNo);
    window->Command1[4]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure to delete the request?"});
    EXPECT_EQ(Grid().Rows(), 5);
    // The current cell is set again so that the second try aims at the same line whatever the
    // refused one did to it.
    Grid().setCurrentCell(2, ChargeCol::Dept);
    window->Command1[4]->click();
    EXPECT_EQ(Grid().Rows(), 4);
    // S001 was the third line and has moved up to the second, which shows that the right line was
    // removed.
    EXPECT_EQ(Cell(2, ChargeCol::Code), "S001");
    // The lines are numbered again.
    EXPECT_EQ((QStringList{Cell(1, 0), Cell(2, 0), Cell(3, 0)}), (QStringList{"1", "2", "3"}));
    // After the delete the cell editor is hidden, so it does not float over a line that has moved.
    EXPECT_FALSE(window->txtEntry->isVisible());

    // Refresh lists what another workstation posted meanwhile.
    db.Exec(QStringLiteral(
        "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, "
        "TransDate, UserID, StationID, Refnum) VALUES ('10002', '240002B', '5914', 'EMERGENCY ROOM FEE', 'ER', 1, "
        "300, datetime('now', 'localtime'), 'N1002', 'ER', 'C0999T')"));
    // The row inserted above went straight into the database and the window could not know of it.
    // Only reading the list again can bring it in.
    window->Command1[3]->click();
    EXPECT_NE(ListRow("5914"), -1);

    // Ignore All: asked, then the grid starts over.
    box.Clear();
    box.Answer(ui::vbNo);
    window->Command1[5]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Entered data will be cleared. Do you want to continue?"});
    // Four rows, as the delete left them: answering No must keep the typed lines, and Refresh did
    // not touch them either.
    EXPECT_EQ(Grid().Rows(), 4);
    window->Command1[5]->click();
    // Yes leaves the header and one empty line, numbered from 1 again.
    EXPECT_EQ(Grid().Rows(), 2);
    EXPECT_EQ(Cell(1, ChargeCol::Dept), "");
    EXPECT_EQ(Cell(1, ChargeCol::Line), " 1");
}

TEST_F(ChargeCommands, ViewERPackageFillsColouredPackageLinesThatSaveTogether)
{
    // Hides prices by colour: the cells still hold them, but their text gets the colour of their
    // background.
    SetSetting(QStringLiteral("HidePackageItemPrice"));
    // The empty text tells PickPackage to leave no item out, so the whole package joins the grid.
    dialogs["frmListPackage"] = [](QDialog* d) { PickPackage(d, QString()); };
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    window->Command1[1]->click();
    ASSERT_TRUE(shown.contains("frmListPackage"));
    // A package puts no empty line after its own: with one item left, a later test finds two rows.
    // Three rows therefore mean the header and at least two package lines.
    ASSERT_GE(Grid().Rows(), 3) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Cell(1, ChargeCol::PackageID), "ERP2");
    const QColor package(0xFF, 0xC0, 0xC0);
    // Starts at 1 because column 0 is the grid's fixed column with the line numbers, which is not
    // coloured with the package.
    for (int c = 1; c < ChargeCol::Count; ++c)
        EXPECT_EQ(Grid().CellBackColor(1, c), package) << c;
    EXPECT_EQ(Grid().CellForeColor(1, ChargeCol::UnitPrice), package); // the price cannot be read
    EXPECT_EQ(Grid().CellForeColor(1, ChargeCol::Amount), package);
    // The counter-check to the two above: only unit price and amount disappear, while the
    // description must stay readable.
    EXPECT_NE(Grid().CellForeColor(1, ChargeCol::Description), package);
    EXPECT_FALSE(window->txtEntry->isVisible());
}

// After the picker the keys stay in the entry grid: an Enter typed next never reaches the posted
// list (where it revokes a charge), and Down goes on to a new line with the editor on it.
TEST_F(ChargeCommands, AfterThePackageTheKeysStayInTheEntryGrid)
{
    dialogs["frmListPackage"] = [](QDialog* d) { PickPackage(d, QString()); };
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    // Keyboard focus exists only in an active window. Without the wait, focusWidget could be null
    // and the key presses below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, awaited::kBoundMs));
    ASSERT_GT(window->mshflexList->Rows(), 1); // a posted charge an Enter could revoke
    // The focus starts in the cell editor. The package hides that editor, so the focus has to be
    // moved somewhere, and the next check pins that it goes to the entry grid.
    window->txtEntry->setFocus();
    window->Command1[1]->click();
    ASSERT_GE(Grid().Rows(), 2) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    box.Clear();
    // Sent to the widget that holds the focus, not to the grid by name, so a focus that had
    // slipped to the posted list would be caught here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
    // Down on the last package line opened a new line: the current row is the last one and its
    // code is empty.
    EXPECT_EQ(Row(), Grid().Rows() - 1);
    EXPECT_EQ(Cell(Row(), ChargeCol::Code), "");
    for (int r = 1; r < Grid().Rows(); ++r)
        EXPECT_EQ(Cell(r, ChargeCol::Line).trimmed(), QString::number(r)); // numbered on after the package
    ASSERT_TRUE(window->txtEntry->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->txtEntry);
}

// Whose charges these are reads whole: every header box of the demo's fullest patient shows its
// text without cutting it, at the size the window opens.
TEST_F(ChargeCommands, TheHeaderShowsThePatientWhole)
{
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, awaited::kBoundMs));
    // Keeps the loop from passing on an empty header: boxes without text are skipped, so at least
    // the patient's name has to be there.
    ASSERT_FALSE(window->txtPatient->text().isEmpty());
    for (const QLineEdit* header : window->fraHeader->findChildren<QLineEdit*>()) {
        if (!header->isVisible() || header->text().isEmpty())
            continue;
        // The width of the text plus 8 pixels, an allowance for the frame and margins of the box,
        // must fit its width. A text of 200 pixels needs a box of at least 208.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(header->text()) + 8, header->width())
            << header->objectName().toStdString() << ": " << header->text().toStdString();
    }
}

// The package gate reads the window's own visit, not the patient last chosen elsewhere: an ER
// visit opens the picker though an admission is the program's current patient.
TEST_F(ChargeCommands, ThePackageGateReadsTheWindowsOwnVisit)
{
    SetSetting(QStringLiteral("DisablePackageIfNotTagged"));
    // The picker is closed at once without a choice, because the test asks only whether it opens.
    dialogs["frmListPackage"] = [](QDialog* d) { d->reject(); };
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    // Done after Open, so the window already has its own visit when the program's current patient
    // changes to another one, marked with kind I.
    foundation::Patient().Choose(QStringLiteral("10005"), QStringLiteral("2400202"));
    foundation::Patient().SetKind(QStringLiteral("I"));
    box.Clear();
    window->Command1[1]->click();
    // The current patient is shared by the whole program and outlives this test. It is cleared
    // before the checks, so that later tests do not inherit it.
    foundation::Patient().Clear();
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(shown.contains("frmListPackage"));
}

} // namespace

namespace {

// The chart hands the visit over and shows the window: the posted charges are read once; a later
// activation reads them again.
TEST_F(ChargeCommands, OpeningReadsThePostedChargesOnce)
{
    // Counts the statements that load the posted list. The observer is set before the window
    // exists, so a read during its construction or the hand-over is counted as well.
    int reads = 0;
    db::SetStatementObserver([&reads](const QString& sql, const db::Params&) {
        // The alias AS Spare is what tells the list's query from the others. If the query loses
        // it, the count stays at zero and the test fails.
        if (sql.contains(QStringLiteral("AS Spare"))) // the posted-charges list
            ++reads;
    });
    // Built step by step and not through Open, because the order of the chart matters here:
    // hand-over, then show, then activation. Both the hand-over and the activation could load the
    // list.
    window = new frmCharge;
    window->TakeChartHandOver(HandOver(QStringLiteral("240001B"), QStringLiteral("10001")));
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
    // Taken once the events of opening are handled, so it holds all reads of the opening and none
    // of the later activation.
    const int atOpening = reads;
    // Separates the later activation in time from the opening, so the two cannot count as one.
    QTest::qWait(1100); // a moment later
    // A window that is already active gets no new activation. The second one takes the activation
    // away first, so that coming back is a real change.
    auto* other = new QDialog;
    other->show();
    other->activateWindow();
    QCoreApplication::processEvents();
    window->activateWindow();
    QCoreApplication::processEvents();
    delete other;
    // Must happen before the test ends: the observer holds a reference to the local counter, which
    // would be dangling for the next statement run.
    db::SetStatementObserver(nullptr);
    EXPECT_EQ(atOpening, 1);
    // A total, not an increase: one read at the opening and one at the return.
    EXPECT_EQ(reads, 2);
}

} // namespace

namespace {

// The keyboard's way through the list of charges entered: the arrows choose a line as a click
// does, Enter revokes it, Space ticks it where several lines are revoked at once, Tab leaves.
TEST_F(ChargeCommands, TheListOfChargesIsWorkedByKeys)
{
    // The order matters: the setting is switched on in the second round and not taken back, so the
    // single-line round has to come first.
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "several lines at once" : "one line");
        if (multi)
            SetSetting(QStringLiteral("ERMultiCancelChargeAssess"));
        Open(QStringLiteral("240001B"), QStringLiteral("10001"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, awaited::kBoundMs));
        ui::FlexGrid& list = *window->mshflexList;
        list.setFocus();
        const int target = ListRow("5920");
        ASSERT_GT(target, 0);
        {
            // Placing the current cell would choose that line as a click does. With the list's
            // signals blocked, only the arrow key below can have enabled the buttons.
            const QSignalBlocker block(&list);
            // Starts on a neighbour of the target: from the line above with Down, or, when the
            // target is row 1 and has only the header above it, from row 2 with Up.
            list.setCurrentCell(target == 1 ? 2 : target - 1, 1);
        }
        window->cmdOption[0]->setEnabled(false);
        window->cmdOption[1]->setEnabled(false);
        // Remembered because the arrows may choose a line but not tick it. In the single-line
        // round the column has no marks to change, and the comparison holds all the same.
        const QString mark = list.TextMatrix(target, 0);
        QTest::keyClick(&list, target == 1 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(list.Row(), target);
        EXPECT_TRUE(window->cmdOption[0]->isEnabled());
        EXPECT_TRUE(window->cmdOption[1]->isEnabled());
        EXPECT_EQ(list.TextMatrix(target, 0), mark); // chosen, not ticked

        box.Clear();
        if (multi) {
            // Three presses in all: ticked, unticked, ticked. The last one leaves the line ticked,
            // so that Enter has something to revoke.
            QTest::keyClick(&list, Qt::Key_Space);
            EXPECT_EQ(list.TextMatrix(target, 0), ui::TickedBox);
            QTest::keyClick(&list, Qt::Key_Space);
            EXPECT_EQ(list.TextMatrix(target, 0), ui::UntickedBox);
            QTest::keyClick(&list, Qt::Key_Space);
            box.Answer(ui::vbNo); // the sign-in cancelled: nothing revoked
            // Enter is meant to reach the sign-in and stop there, which proves the way without
            // reversing a charge.
            signers = {QString()};
            QTest::keyClick(&list, Qt::Key_Return);
            EXPECT_TRUE(shown.contains("frmTransaction_UserValidation"));
        } else {
            box.Answer(ui::vbNo);
            QTest::keyClick(&list, Qt::Key_Return);
            EXPECT_EQ(box.Texts(), QStringList{"Are you sure you want to revoke SUTURING, MINOR?"});
        }
        // Holds for both rounds: one ended with No at the question, the other at the sign-in that
        // was left.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE Quantity < 0")), 0);
        list.setFocus();
        // Tab must leave the list and not walk from cell to cell, which a table view does by
        // default and which would trap a keyboard user.
        QTest::keyClick(&list, Qt::Key_Tab);
        EXPECT_FALSE(list.hasFocus());
        // Each round needs a window opened under its own setting. The pointer is set to null so
        // that nobody uses the deleted window, and the dialogs are emptied so that the next round
        // cannot pass on an old entry.
        delete window;
        window = nullptr;
        shown.clear();
    }
}

// Opened as the chart opens it (the hand-over, then shown), the editor stands on the first cell
// and takes what is typed.
TEST_F(ChargeCommands, OpenedFromTheChartTheEditorTakesTheFirstKeys)
{
    window = new frmCharge;
    window->TakeChartHandOver(HandOver(QStringLiteral("240002B"), QStringLiteral("10002")));
    // A fixed size makes the positions compared below independent of the screen.
    window->resize(1366, 700);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, awaited::kBoundMs));
    // The cell's corner is translated from the grid to the window. The editor's x and y are
    // relative to its parent, so the comparison holds as long as that parent shares the window's
    // origin. Four pixels are allowed for frames.
    const QRect cell = Grid().CellRect(1, ChargeCol::Dept);
    const QPoint cellAt = Grid().mapTo(window, cell.topLeft());
    EXPECT_LE(std::abs(window->txtEntry->x() - cellAt.x()), 4);
    EXPECT_LE(std::abs(window->txtEntry->y() - cellAt.y()), 4);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Typed into whatever has the focus. The text arriving in the cell editor then proves that the
    // window put the focus there by itself.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PH"));
    EXPECT_EQ(window->txtEntry->text(), "PH");
}

// A plain oxygen line's quantity is tested as any other; with decimal quantities allowed, only a
// number is taken.
TEST_F(ChargeCommands, AQuantityTheSaveCannotTakeIsRefusedAtTheCell)
{
    // Local to the test: one row of the table below, with the setting, the line typed and the
    // refusal expected.
    struct Case
    {
        const char* name;
        bool decimal;
        const char* dept;
        const char* item;
        const char* quantity;
        const char* refusal; // "" taken
    };
    const char* const whole = "You are only allowed to enter whole number for quantity.";
    const char* const number = "Please enter a number for quantity.";
    // The same "1/2" gets two different refusals: with decimals off a whole number is asked for,
    // with decimals on any number. "1.5" is refused in the first mode and taken in the second, for
    // oxygen and service alike.
    for (const Case& c : {Case{"oxygen 1/2", false, "OX", "OX02", "1/2", whole},
                          Case{"oxygen 0", false, "OX", "OX02", "0", "Quantity should be greater than zero(0)."},
                          Case{"oxygen 3", false, "OX", "OX02", "3", ""},
                          Case{"oxygen 1/2, decimals on", true, "OX", "OX02", "1/2", number},
                          Case{"oxygen 1.5, decimals on", true, "OX", "OX02", "1.5", ""},
                          Case{"service 1/2, decimals on", true, "ER", "5914", "1/2", number},
                          Case{"service 1.5, decimals off", false, "ER", "5914", "1.5", whole},
                          Case{"service 1.5, decimals on", true, "ER", "5914", "1.5", ""}}) {
        SCOPED_TRACE(c.name);
        // Written in both directions on every pass, because the setting of the pass before is
        // still in the database.
        SetSetting(QStringLiteral("ERAllowDecimalQty"), c.decimal ? QStringLiteral("1") : QStringLiteral("0"));
        Open(QStringLiteral("240002B"), QStringLiteral("10002"));
        Line(QLatin1String(c.dept), QLatin1String(c.item));
        // The line is entered without a quantity, so the cursor must be waiting in that column.
        // Otherwise the text typed below would land in another cell.
        ASSERT_EQ(Col(), ChargeCol::Qty) << box.Texts().join(u'|').toStdString();
        box.Clear();
        if (QLatin1String(c.dept) == u"OX")
            box.Answer(ui::vbNo); // not a PSI oxygen
        Enter(QLatin1String(c.quantity));
        QStringList messages = box.Texts();
        // Oxygen raises this question besides a possible refusal. It is taken out wherever it
        // stands, so one comparison serves oxygen and service lines.
        messages.removeAll(QStringLiteral("Is this a PSI Oxygen?"));
        if (*c.refusal) {
            // Refused at the cell: the line keeps the quantity of its look-up.
            EXPECT_EQ(messages, QStringList{QLatin1String(c.refusal)});
            EXPECT_EQ(Row(), 1);
            EXPECT_EQ(Col(), ChargeCol::Qty);
            // The look-up of the item filled in 1, and the refused text does not replace it.
            EXPECT_EQ(Cell(1, ChargeCol::Qty), "1");
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
            EXPECT_EQ(Cell(1, ChargeCol::Qty), QLatin1String(c.quantity));
            // Header, the accepted line and a new empty one: taking the quantity finishes the line
            // and opens the next.
            EXPECT_EQ(Grid().Rows(), 3);
        }
        delete window;
        window = nullptr;
    }
}

// An item left out of a package: the package joins whole, the save records the item under its
// slip, and nothing of it stays for the next save or patient.
TEST_F(ChargeCommands, AnItemLeftOutOfAPackageIsRecordedOnceUnderItsSlip)
{
    bool leaveOut = true;
    // The handler holds a reference to the flag, so changing leaveOut later in the test changes
    // what the next picker leaves out without installing a new handler.
    dialogs["frmListPackage"] = [&leaveOut](QDialog* d) {
        PickPackage(d, leaveOut ? QStringLiteral("S001") : QString());
    };
    const auto unused = [this](const char* idNum) {
        // Answers the number of recorded items and the greatest item code in one text. For none it
        // gives "0|", because MAX over no rows is Null and shows as nothing after the bar.
        return One(QStringLiteral("SELECT COUNT(*), MAX(ItemID) FROM STATION..tbPackageItemsUnused WHERE IDNum = ?"),
                   {QLatin1String(idNum)});
    };
    Open(QStringLiteral("240002B"), QStringLiteral("10002"));
    window->Command1[1]->click();
    ASSERT_EQ(Grid().Rows(), 2) << box.Texts().join(u'|').toStdString(); // M003 alone
    // With S001 left out, the package brings M003 as its only line, and that line still carries
    // the package's code.
    EXPECT_EQ(Cell(1, ChargeCol::Code), "M003");
    EXPECT_EQ(Cell(1, ChargeCol::PackageID), "ERP2");
    // The item left out is kept in memory until the Save writes it, so right after the picker it
    // exists here and not yet in the table.
    EXPECT_EQ(window->Charges().UnusedItems().size(), 1u);
    box.Clear();
    window->Command1[0]->click();
    ASSERT_EQ(unused("240002B"), "1|S001") << box.Texts().join(u'|').toStdString();
    // Emptied by the Save; if it stayed, the next Save would record the same item a second time.
    EXPECT_TRUE(window->Charges().UnusedItems().empty());

    // Left out for one patient, then the chart hands over another: nothing of it stays.
    db.Exec(QStringLiteral("DELETE FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240002B'"));
    db.Exec(QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE IDNum = '240002B'"));
    window->Command1[1]->click();
    EXPECT_EQ(window->Charges().UnusedItems().size(), 1u);
    // Opened for another patient while an item left out is still pending. The pending item belongs
    // to the first visit and must go with it.
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    EXPECT_TRUE(window->Charges().UnusedItems().empty());
    // This time the package is taken whole, so any item recorded for the second visit could only
    // have come from the first one.
    leaveOut = false;
    window->Command1[1]->click();
    signers = {QStringLiteral("N1001")};
    window->Command1[0]->click();
    EXPECT_EQ(unused("240001B"), "0|");

    // Ignore All and the deleted last line of the package empty them too.
    leaveOut = true;
    window->Command1[1]->click();
    // Checked before each of the two ways of emptying, so that neither can pass because there was
    // nothing to empty.
    ASSERT_EQ(window->Charges().UnusedItems().size(), 1u);
    window->Command1[5]->click();
    EXPECT_TRUE(window->Charges().UnusedItems().empty());
    window->Command1[1]->click();
    ASSERT_EQ(window->Charges().UnusedItems().size(), 1u);
    // The package has a single line here, so deleting row 1 removes its last one and with it the
    // reason to keep the item left out.
    Grid().setCurrentCell(1, ChargeCol::Dept);
    window->Command1[4]->click();
    EXPECT_TRUE(window->Charges().UnusedItems().empty());
}

} // namespace

namespace {

// Esc, the close button and Ctrl+F4 close an empty Post Charges at once; with a line typed each
// asks first, and No keeps the window with its line.
TEST_F(ChargeCommands, EveryWayOfClosingAsksExactlyWhenALineIsTyped)
{
    // Every way of closing is tried on an empty window and on one with a typed line, each time
    // with a window of its own.
    for (const CloseWay way : kCloseWays) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(NameOf(way)) + (typed ? ", a line typed" : ", empty"));
            Open();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window, awaited::kBoundMs));
            if (typed) {
                // Department and item are enough to count as a typed line; the quantity is not
                // confirmed.
                Enter(QStringLiteral("ER"));
                Enter(QStringLiteral("5914"));
                ASSERT_EQ(Cell(1, ChargeCol::Code), "5914") << box.Texts().join(u'|').toStdString();
                // In the cell editor Esc would cancel the cell and not close the window, as the
                // next test shows. From the grid it reaches the window.
                Grid().setFocus(); // the cell's editor has nothing to cancel
            }
            // Gets the flag as the expectation: asked with a line typed, closed at once without.
            // The function at the end is the check that the line is still there when the window
            // was kept.
            ExpectClosingAsks(
                *window, way, typed, box, QStringLiteral("Are you sure you want to leave Post Charges?"), [this] {
                    EXPECT_EQ(Cell(1, ChargeCol::Code), "5914");
                });
            delete window;
            window = nullptr;
        }
    }
}

// Esc in a cell being typed cancels the cell: the window stays, and nothing is asked.
TEST_F(ChargeCommands, EscInACellCancelsTheCellAndKeepsTheWindow)
{
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, awaited::kBoundMs));
    // Accepts the department and moves on, so the editor now stands on the item code of the same
    // line.
    Enter(QStringLiteral("ER"));
    ASSERT_TRUE(window->txtEntry->isVisible());
    window->txtEntry->setFocus();
    // A code begun but not entered. Esc must throw away these two characters only and not the
    // department accepted before them.
    QTest::keyClicks(window->txtEntry, QStringLiteral("59"));
    QTest::keyClick(window->txtEntry, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    // The accepted cell stays and the begun one is empty, which tells cancelling a cell from
    // clearing a line.
    EXPECT_EQ(Cell(1, ChargeCol::Dept), "ER");
    EXPECT_EQ(Cell(1, ChargeCol::Code), "");
}

} // namespace

namespace {

// Tabbed into, the list of charges shows the line it stands on, so the first Down goes to the
// line after the one the nurse sees.
TEST_F(ChargeCommands, TabIntoTheListOfChargesHighlightsItsCurrentLine)
{
    Open(QStringLiteral("240001B"), QStringLiteral("10001"));
    window->resize(1366, 700);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, awaited::kBoundMs));
    ui::FlexGrid& list = *window->mshflexList;
    // Two posted lines at least, so that there is a line for Down to go to.
    ASSERT_GT(list.Rows(), 2);
    window->txtEntry->setFocus();
    // Limited to 15 steps, so a list that Tab cannot reach fails at the check below and does not
    // loop for ever.
    for (int tabs = 0; tabs < 15 && QApplication::focusWidget() != &list; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &list);
    // Where the list stands is taken as found and not assumed to be row 1; it only must not be the
    // header.
    const int seen = list.Row();
    ASSERT_GE(seen, 1);
    // In Qt the current cell and the selected cells are separate things: a cell can be current
    // without being highlighted. The check asks for both, since only the highlight is plainly
    // seen.
    EXPECT_TRUE(list.selectionModel()->isSelected(list.currentIndex()));
    QTest::keyClick(&list, Qt::Key_Down);
    // One step from the highlighted line. If the key were spent on merely showing the line, the
    // row would still be the same here.
    EXPECT_EQ(list.Row(), seen + 1);
}

} // namespace
