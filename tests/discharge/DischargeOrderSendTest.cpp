// Saving, sending and revoking the case-rate discharge order from its window: the send's checks
// in their order, what a save writes and how it reads back, the additional ER fee, an order sent
// meanwhile elsewhere, the billing checklist and the revoke.
#include "discharge/frmHBPSCaseRate.h"

#include "CaseRateFixture.h"
#include "chart/ChartActions.h"
#include "discharge/DischargeOrderSave.h"
#include "discharge/DoctorRoles.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace discharge;
using casefixture::CaseRateTest;

namespace {

// The chart as the order sees it: only its answer about pending requests.
struct PendingChart : chart::IChartActionHost
{
    // The members other than ReloadRequests give empty replies, there to satisfy the interface.
    QWidget* Window() override { return nullptr; }
    chart::GateVisit Visit() const override { return {}; }
    bool IsVAPatient() const override { return false; }
    chart::ChartHeaderValues Header() const override { return {}; }
    chart::PendingAnswer ReloadRequests() override { return answer; }
    void RestartStartUp() override {}
    void CheckPrecautions() override {}
    void SetDiet(const QString&) override {}
    // None lets a send past its first check; a test that wants the refusal sets another answer.
    chart::PendingAnswer answer = chart::PendingAnswer::None;
};

class DischargeSendTest : public CaseRateTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the options below are the ones that stand when the window
        // opens. They turn on the requirements that the SendChecks cases break one by one.
        CaseRateTest::SetUp();
        foundation::Globals& g = foundation::G();
        g.HospitalICDDischarge = true;
        g.NursingCaseRateDischargeOrder = true;
        g.HospitalRequireFinalDiagnosis = true;
        g.HospitalRequireCaseRateTag = true;
        g.HospitalRequireProfessionalFees = true;
        g.NursingPhilHealthOneDay = true;
        g.HospitalBillingChecklistEntry = true;
        g.StationID = QStringLiteral("ER");
        rows::Patient("H1").Insert();
        // Two days in the hospital satisfy the 24 hour rule that NursingPhilHealthOneDay turns on.
        rows::Visit("7001B", "H1").Set("AdmDate", db::EmbeddedNow().addDays(-2)).Insert();
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                               "('D1', 'SANTOS', 'ANA', 'M'), ('D2', 'REYES', 'JOSE', 'P')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                               "RateA) VALUES ('ER', '5915', 'ADDITIONAL ER FEE', 150)"));
        // The item numbers have gaps on purpose: rows 1, 2 and 3 of the list are items 1, 4 and 7,
        // so a mix-up of row and item number shows.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurse_BillingCheckListItems (ItemNo, Description, Status) VALUES "
                               "(1, 'MDR', '1'), (4, 'CONTRIBUTION', '1'), (7, 'DEPOSIT RECEIPT', '1')"));
        // The pneumonia is the first case rate (professional fee 4,500), its doctor bills it.
        StoredDiagnosis(QStringLiteral("J18.9"), 1, QStringLiteral("1"));
        // The fee is exactly the case rate's 4,500, the lowest amount that passes; the SendChecks
        // case with 4499 is refused.
        Fee(QStringLiteral("D1"), QStringLiteral("SANTOS, ANA M"), 4500, 1, QStringLiteral("1"));
        // These handlers stand in for the user. The fixture picks one by the dialog's name, and
        // the returned code is the dialog's result.
        answers["frmCustomMessage"] = [this](QDialog* d) {
            messages << d->findChild<QPlainTextEdit*>("txtMessage")->toPlainText();
            return int(QDialog::Accepted);
        };
        // Leaves in the globals what a completed sign-in would: the user, the name and the reason
        // that a revoke records. The dialog is accepted even when signIn is empty, which is how a
        // sign-in without a user is played.
        answers["frmTransaction_UserValidation"] = [this](QDialog*) {
            ++signIns;
            foundation::G().ValidatedUserID = signIn;
            foundation::G().ValidatedUserName = QStringLiteral("NURSE, ONE");
            foundation::G().ValidationReason = QStringLiteral("WRONG PATIENT");
            return int(QDialog::Accepted);
        };
    }
    void TearDown() override
    {
        // The window goes first, while the database and the chart it was given still exist.
        window.reset();
        CaseRateTest::TearDown();
    }

    void StoredDiagnosis(const QString& code, int order, const QString& caseType)
    {
        // One diagnosis is a row in each of two tables, joined by its code. PRIMARYDIAGNOSIS is
        // "N" even for the first one, so a test can see the save turn it into "Y".
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                               "PRIMARYDIAGNOSIS) VALUES ('7001B', ?, ?, 'N')"),
                {code, order});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, CASETYPE) VALUES ('7001B', ?, '', ?)"),
                {code, caseType});
    }
    void Fee(const QString& doctor, const QString& name, double pf, int order, const QString& caseType)
    {
        // The case type decides the grid the fee is read into: "1" is the first case rate and an
        // empty text is the other doctors.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, "
                               "CaseType) VALUES ('7001B', ?, ?, ?, ?, ?)"),
                {doctor, name, pf, order, caseType});
    }
    void Notice(const QString& status)
    {
        // Adds a row and replaces none. The statuses the tests use are "S" saved, "F" sent, "R"
        // reopened by billing and "P" processed.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS, Noticedate) "
                               "VALUES ('7001B', ?, ?)"),
                {status, db::EmbeddedNow()});
    }

    // Opens the order for visit 7001B as the chart does. What the window reads while opening has
    // to be in the database and the globals before this call.
    frmHBPSCaseRate& Open()
    {
        // The assignment destroys the window of an earlier call, so a reference from that call is
        // dead from here on. Copy what must outlast it.
        window = std::make_unique<frmHBPSCaseRate>();
        chart::ChartHandOver handOver;
        handOver.header.idNum = QStringLiteral("7001B");
        handOver.header.patient = QStringLiteral("DELA CRUZ, JUAN");
        handOver.chart = &chartHost;
        window->TakeChartHandOver(handOver);
        window->show();
        // This is EXPECT because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), awaited::kBoundMs));
        return *window;
    }
    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }
    QString Text(const QString& sql) { return db.Own().open(sql).Text(0); }
    // Every message in the order shown, message boxes and the custom message alike.
    QStringList Shown() const { return messages + box.Texts(); }

    // It is declared before window because the window keeps a pointer to it, and members are
    // destroyed in reverse order.
    PendingChart chartHost;
    std::unique_ptr<frmHBPSCaseRate> window;
    QStringList messages;
    QString signIn = QStringLiteral("N1");
    int signIns = 0;
};

// ---- The send's checks, in their order -----------------------------------------------------

struct SendCheck
{
    const char* name;
    // It receives the fixture's parts as arguments because the cases are built before a fixture
    // exists.
    std::function<void(TestDb&, PendingChart&, ScriptedMsgBox&)> breakIt;
    // The first text the send must show; an empty one would mean that nothing may be shown.
    const char* message;
    const char* field = nullptr; // the control a refusal that names one leaves the keys on
};

// WithParamInterface adds the parameter to a fixture that already derives from the test class.
class SendChecks : public DischargeSendTest, public ::testing::WithParamInterface<SendCheck>
{
};

const char* const kPending = "You can't send discharge order at this time. There are still pending requests.\r\n"
                             "Please cancel pending requests first or notify concerned cost centers to process "
                             "requests for this patient.";
const char* const kNoFees = "Professional fees must be entered before sending discharge order.";

TEST_P(SendChecks, StopsAtItsCheckWithNothingWritten)
{
    // The damage is done before the window opens, since the window loads its grids and options at
    // that time.
    GetParam().breakIt(db, chartHost, box);
    frmHBPSCaseRate& form = Open();
    // Counted after the damage, because some cases delete the fees themselves: for those the count
    // has to stay at 0, for the others at 1.
    const int fees = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees"));
    form.Command1[1]->setFocus(); // the keys on the command, as it is pressed
    form.Command1_Click(1);
    const QStringList all = Shown();
    if (*GetParam().message) {
        ASSERT_FALSE(all.isEmpty());
        // The first text alone is compared, so a case shows which check stops the send and not
        // what might follow.
        EXPECT_EQ(all.first(), QString::fromUtf8(GetParam().message));
    } else {
        EXPECT_TRUE(all.isEmpty()) << all.join(u'|').toStdString();
    }
    // The sign-in comes after the last check, the confirmation included.
    EXPECT_EQ(signIns, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees")), fees);
    EXPECT_TRUE(form.isVisible());
    if (GetParam().field) {
        // focusWidget gives the child that last took the focus within this window, so the test
        // does not depend on the window being the active one. As the keys were put on the command
        // before, a match proves that the refusal moved them.
        QWidget* at = form.focusWidget();
        EXPECT_EQ(at ? at->objectName() : QString(), QString::fromLatin1(GetParam().field));
        EXPECT_TRUE(at && at->isVisibleTo(&form));
    }
}

// A case breaks what its name says and leaves the rest of SetUp in order, so no other check can
// answer first. The names become parts of the test names, so keep them to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ordered,
    SendChecks,
    ::testing::Values(
        SendCheck{"PendingRequests",
                  [](TestDb&, PendingChart& c, ScriptedMsgBox&) { c.answer = chart::PendingAnswer::Some; },
                  kPending},
        SendCheck{"PendingUnreadable",
                  [](TestDb&, PendingChart& c, ScriptedMsgBox&) { c.answer = chart::PendingAnswer::Unknown; },
                  "You can't send discharge order at this time. The pending requests of the patient could not be "
                  "read."},
        SendCheck{"PendingBeforeFees",
                  [](TestDb& rowsDb, PendingChart& c, ScriptedMsgBox&) {
                      // Two things are broken at once. The text about requests must win over the
                      // one about missing fees, which pins their order.
                      c.answer = chart::PendingAnswer::Some;
                      rowsDb.Exec(QStringLiteral("DELETE FROM STATION..tbNurseProfFees"));
                  },
                  kPending},
        SendCheck{"NoInstructions",
                  [](TestDb& rowsDb, PendingChart&, ScriptedMsgBox&) {
                      // The update serves a settings row that exists and the insert after it a
                      // table that has none, so the requirement is on in either case.
                      rowsDb.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET "
                                               "RequireDcrInstructionsBeforeClearance = 1"));
                      rowsDb.Exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings "
                                               "(RequireDcrInstructionsBeforeClearance) SELECT 1 WHERE NOT EXISTS "
                                               "(SELECT 1 FROM STATION..tbNursing_Settings)"));
                  },
                  "Please complete discharge instructions for the patient before sending discharge order."},
        SendCheck{"InstructionsWithoutMedicines",
                  [](TestDb& rowsDb, PendingChart&, ScriptedMsgBox&) {
                      rowsDb.Exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings "
                                               "(RequireDcrInstructionsBeforeClearance) VALUES (1)"));
                      // Instructions alone do not complete the entry: with "REST" written but the
                      // medicines empty, the send still stops.
                      rowsDb.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeInstructions (IDNum, "
                                               "Instructions, Medications) VALUES ('7001B', 'REST', '')"));
                  },
                  "Please complete discharge instructions for the patient before sending discharge order."},
        SendCheck{"InvalidSecondCode",
                  [](TestDb& rowsDb, PendingChart&, ScriptedMsgBox&) {
                      // The code goes into both diagnosis tables as a second row, behind the valid
                      // J18.9, so the check has to look beyond the first row.
                      rowsDb.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER) "
                                            "VALUES ('7001B', 'X99.9', 2)"));
                      rowsDb.Exec(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, CASETYPE) VALUES "
                                            "('7001B', 'X99.9', '', '')"));
                  },
                  "X99.9 is an invalid ICD. Please double-check the code.",
                  "mshflxICD"},
        SendCheck{"NoFinalDiagnosis",
                  [](TestDb& rowsDb, PendingChart&, ScriptedMsgBox&) {
                      // The fees go as well, and yet the diagnosis text is expected, so that check
                      // has to come before the one for fees.
                      rowsDb.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis"));
                      rowsDb.Exec(QStringLiteral("DELETE FROM STATION..tbPxICDRVS"));
                      rowsDb.Exec(QStringLiteral("DELETE FROM STATION..tbNurseProfFees"));
                  },
                  "Patient's final diagnosis must be entered before sending discharge order.",
                  "mshflxICD"},
        // Where diagnoses are not coded, the written one is required.
        SendCheck{"NoWrittenDiagnosis",
                  [](TestDb&, PendingChart&, ScriptedMsgBox&) { foundation::G().HospitalICDDischarge = false; },
                  "Patient's final diagnosis must be entered before sending discharge order.",
                  "txtMedDiagnosis"},
        SendCheck{"CaseRateNotTagged",
                  [](TestDb& rowsDb, PendingChart&, ScriptedMsgBox&) {
                      // The diagnosis stays and just its tag is removed, which gets the send past
                      // the diagnosis check and stops it at the tag.
                      rowsDb.Exec(QStringLiteral("UPDATE STATION..tbPxICDRVS SET CASETYPE = ''"));
                  },
                  "Please tag PHIC First Case Rate.",
                  "mshflxICD"},
        SendCheck{"NoFees",
                  [](TestDb& rowsDb, PendingChart&, ScriptedMsgBox&) {
                      rowsDb.Exec(QStringLiteral("DELETE FROM STATION..tbNurseProfFees"));
                  },
                  kNoFees},
        SendCheck{"CaseRate1BelowItsFee",
                  [](TestDb& rowsDb, PendingChart&, ScriptedMsgBox&) {
                      // One below the 4,500 of the case rate, the nearest whole amount that must
                      // be refused.
                      rowsDb.Exec(QStringLiteral("UPDATE STATION..tbNurseProfFees SET PF = 4499"));
                  },
                  "The total amount for 'Case Rate 1 Doctor' must not be less than 4,500.",
                  "flxCaseRate1Dr"},
        SendCheck{"ShorterThanADay",
                  [](TestDb& rowsDb, PendingChart&, ScriptedMsgBox&) {
                      // 3600 seconds back makes a stay of one hour. No field is named in this
                      // case, since no entry in the window could mend it.
                      rowsDb.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ?"),
                                {db::EmbeddedNow().addSecs(-3600)});
                  },
                  "PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired."},
        SendCheck{"ConfirmationDeclined",
                  [](TestDb&, PendingChart&, ScriptedMsgBox& box) { box.Answer(ui::vbNo); },
                  "Are you sure you want to send final discharge order to the Billing department?"}),
    [](const ::testing::TestParamInfo<SendCheck>& check) { return std::string(check.param.name); });

// ---- What the save and the send write ------------------------------------------------------

TEST_F(DischargeSendTest, ASavedOrderReadsBackUnchangedAndMaySendLater)
{
    // The data is picked to trip a careless save: a second diagnosis without a tag, a doctor with
    // code 0 and an apostrophe in the name, a zero fee, and an order number that skips 2.
    StoredDiagnosis(QStringLiteral("R50.9"), 2, QString());
    Fee(QStringLiteral("0"), QStringLiteral("DR. O'BRIEN"), 12500, 1, QString());
    Fee(QStringLiteral("D2"), QStringLiteral("REYES, JOSE P"), 0, 3, QString()); // read back as row 2
    foundation::G().NursingDischargeOrderSaveButton = true;
    frmHBPSCaseRate& form = Open();
    form.txtRemarks->setPlainText(QStringLiteral("FOR HOME; PT'S OWN CAR"));
    // The grids are copied and not referenced, because the second Open below destroys this window.
    const FeeGrids fees = form.Fees();
    const DiagnosisRows dx = form.Diagnoses();
    // Index 0 of Command1 saves, 1 sends and 2 closes.
    form.Command1_Click(0);
    // This is fatal on failure because the next line reads the first message by index.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Discharge order information successfully updated."));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..tbNurseDischargeNotice")), "S");
    // J18.9 was stored with "N" and comes back as "Y": the save rewrites the rows, with the first
    // case rate as the primary diagnosis.
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(DIAGNOSISID || ':' || ORDERNUMBER || ':' || "
                                  "PRIMARYDIAGNOSIS, ' ') FROM PATIENT_DATA..tbPatientDiagnosis")),
              "J18.9:1:Y R50.9:2:N");
    // The empty case type sorts first, so the other doctors come before the case rate's. REYES
    // moves from order number 3 to 2, and the zero fee is stored as 0 and not as NULL.
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(DoctorID || ':' || COALESCE(PF, '-') || ':' || OrderNumber || ':' "
                                  "|| CaseType, ' ') FROM (SELECT * FROM STATION..tbNurseProfFees ORDER BY CaseType, "
                                  "OrderNumber)")),
              "0:12500.0:1: D2:0.0:2: D1:4500.0:1:1");
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM STATION..tbNurseDischargeNotice")), "FOR HOME; PT'S OWN CAR");
    // The written summary has its own order: the case rate doctor first, then the other doctors by
    // row, with one line for each and the amounts with commas.
    EXPECT_EQ(Text(QStringLiteral("SELECT MedicalFees FROM STATION..tbNurseDischargeNotice")),
              "SANTOS, ANA M               4,500\r\nDR. O'BRIEN               12,500\r\nREYES, JOSE P               0");

    // Opened again: the same grids, and the order may still be sent.
    messages.clear();
    frmHBPSCaseRate& again = Open();
    for (FeeGrid g : {FeeGrid::Other, FeeGrid::Case1, FeeGrid::Case2}) {
        // The sizes are compared first, and fatally, so that the loop below cannot run past the
        // end of the new grid. It starts at 1 because row 0 is the heading.
        ASSERT_EQ(again.Fees().Rows(g).size(), fees.Rows(g).size());
        for (std::size_t r = 1; r < fees.Rows(g).size(); ++r) {
            EXPECT_EQ(again.Fees().Rows(g)[r].code, fees.Rows(g)[r].code);
            EXPECT_EQ(again.Fees().Rows(g)[r].name, fees.Rows(g)[r].name);
            EXPECT_EQ(again.Fees().Rows(g)[r].amount, fees.Rows(g)[r].amount);
        }
    }
    for (int r = 1; r < dx.Rows(); ++r) {
        EXPECT_EQ(again.Diagnoses().Cell(r, kDxIcd), dx.Cell(r, kDxIcd));
        EXPECT_EQ(again.Diagnoses().Tag(r), dx.Tag(r));
    }
    EXPECT_EQ(again.txtRemarks->toPlainText(), "FOR HOME; PT'S OWN CAR");
    // A saved order ("S") can still be sent, unlike one with status "F".
    EXPECT_TRUE(again.Command1[1]->isEnabled());
}

TEST_F(DischargeSendTest, TheSendStoresTheOrderTheChecklistAndTheFeeOnce)
{
    Setting(QStringLiteral("ERFeeOnDCRNotice"));
    frmHBPSCaseRate& form = Open();
    // Item 1 pending then done, item 4 pending, item 7 done: the done ones are stored.
    for (int row : {1, 1, 2, 3, 3})
        form.mshFlexCheckList->SetRow(row), form.mshFlexCheckList_Click();
    // An item's text stays in the remarks while it is pending and leaves them once it is done, so
    // only item 4 remains.
    EXPECT_EQ(form.txtRemarks->toPlainText(), "CONTRIBUTION");
    // No answer is queued for the confirmation; the scripted box's own reply lets the send go on.
    form.Command1_Click(1);
    // The question is the one box: a send that succeeds, its fee included, reports nothing in a
    // message box.
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure you want to send final discharge order to the Billing department?"});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS || ':' || UserID || ':' || Remarks FROM "
                                  "STATION..tbNurseDischargeNotice")),
              "F:N1:CONTRIBUTION");
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(ItemNo) FROM STATION..tbNurse_BillingCheckList")), "1,7");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE ItemID = '5915'")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT CASETYPE FROM STATION..tbPxICDRVS")), "1");

    // Sent: the window opens closed; the checklist and the remarks take no change.
    box.Clear();
    frmHBPSCaseRate& again = Open();
    // The status "F" is read while opening: Send is off and Revoke is on.
    EXPECT_FALSE(again.Command1[1]->isEnabled());
    EXPECT_TRUE(again.cmdRevoke->isEnabled());
    again.mshFlexCheckList->SetRow(1);
    again.mshFlexCheckList_Click();
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, discharge order was already sent. You can no longer modify the data."});
    again.txtRemarks->setFocus();
    QTest::keyClicks(again.txtRemarks, "x");
    QTest::keyClick(again.txtRemarks, Qt::Key_Backspace);
    EXPECT_EQ(again.txtRemarks->toPlainText(), "CONTRIBUTION");
}

// Esc and the window's own close button ask as Close does: No keeps the order open with its
// entries, Yes leaves; a send closes it without asking.
TEST_F(DischargeSendTest, EscAndTheCloseButtonAskBeforeTheOrderCloses)
{
    const QString question = QStringLiteral("Are you sure you want to leave this form?");
    frmHBPSCaseRate& form = Open();
    box.Clear();
    // One answer is queued before each attempt, so each way of closing has to ask exactly once.
    box.Answer(ui::vbNo);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(box.Texts(), QStringList{question});
    EXPECT_TRUE(form.isVisible());
    box.Answer(ui::vbNo);
    // close() may be turned down by the window, so it can still be visible after this call.
    form.close();
    EXPECT_TRUE(form.isVisible());
    box.Answer(ui::vbYes);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(box.Texts(), (QStringList{question, question, question}));

    frmHBPSCaseRate& again = Open();
    box.Clear();
    // The same closing path runs after a send, and must know that the order has gone and there is
    // nothing left to ask about.
    again.Command1_Click(1);
    EXPECT_FALSE(again.isVisible());
    EXPECT_FALSE(box.Texts().contains(question)) << box.Texts().join(u'|').toStdString();
}

// The checklist's legend shows the very pictures its items take when pending and when done.
TEST_F(DischargeSendTest, TheChecklistLegendShowsThePicturesOfAPendingAndADoneItem)
{
    frmHBPSCaseRate& form = Open();
    // A missing label gives a null image and does not crash the test; the comparisons below then
    // fail against the item's real picture.
    const auto legend = [&form](const char* name) {
        const auto* picture = form.findChild<QLabel*>(QString::fromLatin1(name));
        return picture ? picture->pixmap().toImage() : QImage();
    };
    const auto item = [&form] {
        return form.mshFlexCheckList->CellData(1, 1, Qt::DecorationRole).value<QPixmap>().toImage();
    };
    form.mshFlexCheckList->SetRow(1), form.mshFlexCheckList_Click();
    // Two null images would compare as equal, so the item's picture has to be shown to exist
    // before the legend is matched with it.
    EXPECT_FALSE(item().isNull());
    EXPECT_EQ(item(), legend("imgLegend_1")); // pending
    form.mshFlexCheckList->SetRow(1), form.mshFlexCheckList_Click();
    EXPECT_EQ(item(), legend("imgLegend_0")); // done
    // If both legends were the same picture, the two matches above could not tell pending from
    // done.
    EXPECT_NE(legend("imgLegend_0"), legend("imgLegend_1"));
}

TEST_F(DischargeSendTest, AFailingExtraFeeLeavesNoChargeAndTheOrderSent)
{
    Setting(QStringLiteral("ERFeeOnDCRNotice"));
    // Without its price row the additional fee cannot be posted, while the order itself has
    // nothing wrong with it.
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoOtherRevenue"));
    frmHBPSCaseRate& form = Open();
    form.Command1_Click(1);
    // The confirmation is the first box and the fee's failure the second; the check is fatal
    // because the next line reads the second by index.
    ASSERT_EQ(box.Count(), 2);
    EXPECT_TRUE(box.Texts()[1].contains("additional ER fee was not posted")) << box.Texts()[1].toStdString();
    // A fee that fails does not take the order back: it stays sent and the window closes as after
    // a full success.
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..tbNurseDischargeNotice")), "F");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut")), 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DischargeSendTest, AnOrderSentMeanwhileElsewhereIsRefused)
{
    frmHBPSCaseRate& form = Open();
    // It is added after Open, so this window still offers Send and the refusal has to come from
    // reading the notice again during the write.
    Notice(QStringLiteral("F")); // another workstation sent it while this window was open
    form.Command1_Click(1);
    EXPECT_TRUE(box.Texts().last().contains("sent to billing from another workstation"));
    // The one seeded diagnosis is still there once, so the refused write left the other
    // workstation's rows alone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientDiagnosis")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..tbNurseDischargeNotice")), "F");
    EXPECT_TRUE(form.isVisible());
}

TEST_F(DischargeSendTest, AnOrderBillingReopenedMayBeSavedAgain)
{
    Notice(QStringLiteral("R"));
    frmHBPSCaseRate& form = Open();
    // A reopened order cannot be sent directly. It has to be saved first, which turns "R" into
    // "S", the status that may be sent.
    ASSERT_FALSE(form.Command1[1]->isEnabled());
    form.Command1_Click(0);
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS FROM STATION..tbNurseDischargeNotice")), "S");
    // A processed order ("P") is not.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RECORDSTATUS = 'P'"));
    box.Clear();
    frmHBPSCaseRate& processed = Open();
    processed.Command1_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, transaction will not proceed. Discharge notice was already processed. "
                                       "Please contact the Billing department."});
}

// The save refuses a code the ICD file does not hold, as the send does: before the sign-in, the
// keys on that code's row of the list.
TEST_F(DischargeSendTest, TheSaveRefusesAnUnknownCodeOnItsRow)
{
    StoredDiagnosis(QStringLiteral("X99.9"), 2, QString());
    foundation::G().NursingDischargeOrderSaveButton = true;
    frmHBPSCaseRate& form = Open();
    // The keys start on the Save button, so finding them on the list afterwards shows that the
    // refusal put them there.
    form.Command1[0]->setFocus();
    form.Command1_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{"X99.9 is an invalid ICD. Please double-check the code."});
    EXPECT_EQ(signIns, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice")), 0);
    EXPECT_EQ(form.focusWidget(), form.mshflxICD);
    // The list must also stand on the faulty row, here row 2, and not merely have the focus.
    EXPECT_EQ(form.Diagnoses().Cell(form.mshflxICD->Row(), kDxIcd), "X99.9");
}

TEST_F(DischargeSendTest, AnEmptySignInAsksAgainOrStops)
{
    foundation::G().NursingDischargeOrderSaveButton = true;
    frmHBPSCaseRate& form = Open();
    // The dialog is still accepted but names no user, which the save must treat as not signed in.
    signIn.clear();
    // The first answer leads to a second sign-in, again empty, and the second ends the save. That
    // makes two sign-ins and no notice.
    box.Answer(ui::vbYes); // sign in again
    box.Answer(ui::vbNo);  // then give up
    form.Command1_Click(0);
    EXPECT_EQ(signIns, 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice")), 0);
    EXPECT_TRUE(form.isVisible());
}

// ---- Revoke ----------------------------------------------------------------------------------

TEST_F(DischargeSendTest, TheRevokeTakesBackTheOrderWithItsDataOrKeepsTheData)
{
    // Both passes share one database. The first runs without the setting and loses the data; the
    // second turns the setting on, where it stays.
    for (bool retain : {false, true}) {
        SCOPED_TRACE(retain ? "data kept" : "data deleted");
        if (retain)
            Setting(QStringLiteral("RetainDataRevokeDischarge"));
        // A new notice is needed on each pass because the revoke deletes it.
        Notice(QStringLiteral("F"));
        box.Clear();
        frmHBPSCaseRate& form = Open();
        ASSERT_TRUE(form.cmdRevoke->isEnabled());
        form.cmdRevoke_Click();
        // The question speaks of deleting the data on both passes, also when the setting keeps it.
        EXPECT_EQ(box.Texts().first(), "Revoking discharge order will also delete entered final diagnosis and "
                                       "professional fees. \r\n\r\nAre you sure you want to revoke the discharge order?");
        EXPECT_EQ(box.Texts().last(), "Discharge order was successfully revoked.");
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice")), 0);
        // The newest row is read because the log keeps the first pass's row during the second.
        // User and reason come from the sign-in handler.
        EXPECT_EQ(Text(QStringLiteral("SELECT UserID || ':' || Reason FROM BILLING..tbBillRevokedHBPS ORDER BY LineID "
                                      "DESC")),
                  "N1:WRONG PATIENT");
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees")), retain ? 1 : 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbPxICDRVS")), retain ? 1 : 0);
        EXPECT_FALSE(form.isVisible());
        // The order opens as new.
        EXPECT_TRUE(Open().Command1[1]->isEnabled());
        // The first pass deleted the diagnosis and the fee; they are put back so that the second
        // has something to keep.
        if (!retain) {
            StoredDiagnosis(QStringLiteral("J18.9"), 1, QStringLiteral("1"));
            Fee(QStringLiteral("D1"), QStringLiteral("SANTOS, ANA M"), 4500, 1, QStringLiteral("1"));
        }
    }
}

// ---- The checklist -----------------------------------------------------------------------------

TEST_F(DischargeSendTest, ChecklistClicksCycleAndKeepTheRemarksInStep)
{
    // Item 7 is row 3 of the list and is stored as done, so that row starts at status "2" and not
    // untouched.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurse_BillingCheckList (IDNum, ItemNo) VALUES ('7001B', 7)"));
    frmHBPSCaseRate& form = Open();
    form.txtRemarks->setPlainText(QStringLiteral("PAY MDR FIRST"));
    struct Click
    {
        int row;
        const char* status;
        const char* remarks;
    };
    // Status "1" is pending and "2" is done, and clicks alternate between them. Pending adds "
    // MDR" at the end; done removes the text wherever it stands, also the word typed by hand, so
    // "PAY MDR FIRST MDR" becomes "PAY  FIRST" with both inner spaces left. Row 3 goes from done
    // to pending and back without touching the remarks.
    for (const Click& c : {Click{1, "1", "PAY MDR FIRST MDR"}, Click{1, "2", "PAY  FIRST"},
                           Click{1, "1", "PAY  FIRST MDR"}, Click{3, "1", "PAY  FIRST MDR"},
                           Click{3, "2", "PAY  FIRST MDR"}}) {
        form.mshFlexCheckList->SetRow(c.row);
        form.mshFlexCheckList_Click();
        // Grid rows count from 1 below the heading, while the checklist counts from 0.
        EXPECT_EQ(form.Checklist().at(static_cast<std::size_t>(c.row - 1)).status, c.status);
        EXPECT_EQ(form.txtRemarks->toPlainText(), c.remarks);
    }
    EXPECT_EQ(form.Checklist().at(2).status, "2"); // stored done, shown done

    // Without the hospital's checklist entry the list stays empty and nothing is stored.
    foundation::G().HospitalBillingChecklistEntry = false;
    frmHBPSCaseRate& off = Open();
    EXPECT_FALSE(off.mshFlexCheckList->isEnabled());
    EXPECT_TRUE(off.Checklist().empty());
    off.Command1_Click(1);
    // The one row is the item stored at the start of the test: with the entry turned off the send
    // neither adds to the list nor clears it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurse_BillingCheckList")), 1);
}

} // namespace

namespace {

TEST_F(DischargeSendTest, CloseAsksFirst)
{
    frmHBPSCaseRate& form = Open();
    // Just the first question has a queued No. The second Space gets the scripted box's own reply,
    // which lets the window close.
    box.Answer(ui::vbNo);
    form.Command1[2]->setFocus();
    // A focused push button is clicked by Space, so this goes through the button itself and not
    // straight to its handler.
    QTest::keyClick(form.Command1[2], Qt::Key_Space);
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure you want to leave this form?"});
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.Command1[2], Qt::Key_Space);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(box.Count(), 2);
}

} // namespace

namespace {

TEST_F(DischargeSendTest, F2SendsOnlyAnOrderThatMayStillBeSent)
{
    Notice(QStringLiteral("F"));
    frmHBPSCaseRate& form = Open();
    form.Form_KeyDown(Qt::Key_F2);
    // F2 must stop before it has any effect: no sign-in, no leave for a shorter stay and no line
    // in the station's log.
    EXPECT_EQ(signIns, 0);
    EXPECT_FALSE(form.AllowLessThanOneDay());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), 0);
}

TEST_F(DischargeSendTest, AClockThatCannotReadTheServerKeepsItsCaptionAndTellsOnce)
{
    frmHBPSCaseRate& form = Open();
    // The handler is called directly so that the caption holds a time that was really read before
    // the connection goes.
    form.tmrServerDateTime_Timer();
    const QString caption = form.lblServerDateTime->text();
    // Were the caption empty here, the comparison at the end would pass without meaning anything.
    ASSERT_TRUE(caption.startsWith(" SERVER DATE/TIME: "));
    box.Clear();
    db.Disconnect();
    // Five failed readings may give one message between them; a box on each tick would bury the
    // user.
    for (int tick = 0; tick < 5; ++tick)
        form.tmrServerDateTime_Timer();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(form.lblServerDateTime->text(), caption);
}

// The clock is read when the window comes to the front again, not a tick later.
TEST_F(DischargeSendTest, TheServerClockIsReadWhenTheWindowIsActivated)
{
    db::SetFixedClock(QDateTime(QDate(2026, 3, 4), QTime(9, 15, 0)));
    frmHBPSCaseRate& form = Open();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, awaited::kBoundMs));
    // With the timer stopped, a later change of the caption can come from the activation alone.
    form.tmrServerDateTime->stop();
    EXPECT_EQ(form.lblServerDateTime->text(), " SERVER DATE/TIME: 03/04/2026 09:15:00 AM");
    db::SetFixedClock(QDateTime(QDate(2026, 3, 4), QTime(9, 47, 30)));
    // A second window has to take the activation away first, since activating a window that is
    // already active changes nothing.
    QDialog other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, awaited::kBoundMs));
    other.close();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, awaited::kBoundMs));
    // The fixed clock is given up before the check, so a failed comparison does not leave it set
    // for later tests; the caption already holds what was read at the activation.
    db::SetFixedClock({});
    EXPECT_EQ(form.lblServerDateTime->text(), " SERVER DATE/TIME: 03/04/2026 09:47:30 AM");
}

// A role whose colour is Null shows the error box and stays black; a role look-up that fails
// shows the error box and gives nothing.
TEST_F(DischargeSendTest, ARoleWithoutAColourAndAFailedRoleLookUp)
{
    Setting(QStringLiteral("HideCaseRateOptions"));
    Setting(QStringLiteral("NurseShowDoctorRoles"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES "
                           "('SU', 'Surgeon', NULL, 'Y')"));
    box.Clear();
    frmHBPSCaseRate& form = Open();
    // The one box comes from opening the window, when the role's colour is read; the label still
    // gets its text.
    ASSERT_EQ(box.Count(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(box.Texts().front().startsWith(QStringLiteral("Invalid use of Null"))) << box.Texts().front().toStdString();
    EXPECT_EQ(form.lblRoles[0]->text(), "Surgeon");
    EXPECT_EQ(form.lblRoles[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    box.Clear();
    // With the table gone both look-ups fail. Each shows its own box, which makes two, and returns
    // an empty text or 0 without throwing.
    db.Exec(QStringLiteral("DROP TABLE STATION..tbPHICDxRole"));
    EXPECT_EQ(GetRoleID(db.Conn(), QStringLiteral("Surgeon")), QString());
    EXPECT_EQ(GetRoleColor(db.Conn(), QStringLiteral("Surgeon")), 0);
    EXPECT_EQ(box.Count(), 2);
}

TEST_F(DischargeSendTest, TheRoleMenuColoursTheRowAndKeepsItsRole)
{
    Setting(QStringLiteral("HideCaseRateOptions"));
    Setting(QStringLiteral("NurseShowDoctorRoles"));
    // The colours are numbers with red in the lowest byte: 255 is pure red, checked below as
    // QColor(255, 0, 0), and 16711680 is 255 * 65536, pure blue.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES "
                           "('SU', 'Surgeon', 255, 'Y'), ('AN', 'Anesthesiologist', 16711680, 'Y'), "
                           "('XX', 'Retired', 0, 'N')"));
    frmHBPSCaseRate& form = Open();
    // The labels are in alphabetical order and not in the order inserted. The role with status "N"
    // is left out, so the third label stays hidden.
    EXPECT_EQ(form.lblRoles[0]->text(), "Anesthesiologist");
    EXPECT_EQ(form.lblRoles[1]->text(), "Surgeon");
    EXPECT_FALSE(form.lblRoles[2]->isVisibleTo(&form));
    // The menu works on the grid's current row, so the row has to be set before the click. Index 1
    // is the second label, Surgeon.
    form.mshflxPF->SetRow(1);
    form.mnuRoles_Click(1);
    // The row keeps the role's name in capitals, whatever the case in the table.
    EXPECT_EQ(form.Fees().Rows(FeeGrid::Other)[1].role, "SURGEON");
    EXPECT_EQ(form.mshflxPF->CellForeColor(1, 0), QColor(255, 0, 0));
}

} // namespace

namespace {

// Site QARV: the operation answer "No" goes as "NONE" on the send and as nothing on the save;
// the other doctors' fee lines carry their role. Elsewhere the RVS rows make the operation text.
TEST(DischargeOrderTexts, OperationAndFeeSummariesBySite)
{
    DischargeOrder order;
    // The first row has an ICD and an RVS code and the second an RVS code alone. Both count as
    // operations, written as description(code) and joined with "; ".
    order.diagnoses.SetCell(1, kDxIcd, QStringLiteral("S61.9"));
    order.diagnoses.SetCell(1, kDxRvs, QStringLiteral("12001"));
    order.diagnoses.SetCell(1, kDxDescription, QStringLiteral("SIMPLE REPAIR"));
    order.diagnoses.SetCell(2, kDxRvs, QStringLiteral("10060"));
    order.diagnoses.SetCell(2, kDxDescription, QStringLiteral("I AND D"));
    // The row has a role from the start; the first summary leaves it out and the last one prints
    // it, so the site alone makes the difference.
    order.fees.Rows(FeeGrid::Other)[1] = {QStringLiteral("D1"), QStringLiteral("SANTOS"), QStringLiteral("1,500"),
                                          QStringLiteral("SURGEON"), false, -1};
    EXPECT_EQ(OperationSummary(order, OrderWrite::Send), "SIMPLE REPAIR(12001); I AND D(10060)");
    EXPECT_EQ(FeeSummary(order), "SANTOS               1,500");
    // From here the RVS rows no longer make the text, though they are still in the order.
    order.qarv = true;
    EXPECT_EQ(OperationSummary(order, OrderWrite::Send), "NONE");
    EXPECT_EQ(OperationSummary(order, OrderWrite::Save), "");
    order.withOperation = true;
    // With the answer "Yes" the written text is used as it stands, in place of "NONE" or nothing.
    order.operationText = QStringLiteral("APPENDECTOMY");
    EXPECT_EQ(OperationSummary(order, OrderWrite::Save), "APPENDECTOMY");
    EXPECT_EQ(FeeSummary(order), "SANTOS   1,500   (SURGEON)");
}

} // namespace
