// The plain discharge order, the adjustment slip and the CSF doctors template.
#include "discharge/frmAdjustmentSlip.h"
#include "discharge/frmCSFDoctors.h"
#include "discharge/frmHBPS.h"

#include "CaseRateFixture.h"
#include "chart/TestCodeSearch.h"
#include "reports/Report.h"
#include "shell/reports/ReportLoader.h"
#include "support/Awaited.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace discharge;
using casefixture::CaseRateTest;

namespace {

// Fixture for the three discharge windows. Every test starts with patient H1 and ER visit 7001B,
// admitted one day before the database clock's now. The sign-in window is answered by a script and
// the reports shown are collected in reportsShown, so a test can click through a window and then
// check what it stored, said and printed.
class DischargeWindowsTest : public CaseRateTest
{
protected:
    void SetUp() override
    {
        CaseRateTest::SetUp();
        foundation::G().StationID = QStringLiteral("ER");
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        rows::Patient("H1").Insert();
        rows::Visit("7001B", "H1").Set("AdmDate", db::EmbeddedNow().addDays(-1)).Insert();
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, AdjustmentRemarks) "
                               "VALUES ('7001B', 'H1', 'REFUND 500')"));
        // The answer reads signIn when the window opens, not when it is registered here, so a test
        // can change the user between two clicks. It returns Accepted even for an empty user,
        // which leaves the empty ValidatedUserID as the sole sign that nobody signed in.
        answers["frmTransaction_UserValidation"] = [this](QDialog*) {
            foundation::G().ValidatedUserID = signIn;
            foundation::G().ValidatedUserName = QStringLiteral("NURSE, ONE");
            foundation::G().ValidationReason = QStringLiteral("WRONG ORDER");
            return int(QDialog::Accepted);
        };
        shell::SetShowReportHook([this](const shell::ShownReport& s) { reportsShown << s; });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        shell::SetShowReportHook({});
        CaseRateTest::TearDown();
    }
    // Opens the window on visit 7001B the way the chart does, through a hand-over. The patient
    // name is padded with blanks on purpose: the saved notice is expected to hold it trimmed. The
    // wait matters because focus and typed keys need a window that is really on screen.
    std::unique_ptr<frmHBPS> OpenPlain()
    {
        auto form = std::make_unique<frmHBPS>();
        chart::ChartHandOver handOver;
        handOver.header.idNum = QStringLiteral("7001B");
        handOver.header.patient = QStringLiteral(" DELA CRUZ, JUAN ");
        form->TakeChartHandOver(handOver);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get(), awaited::kBoundMs));
        return form;
    }
    // Reads the first count parameters of a shown report in their order. A parameter without a
    // value comes back as an empty QVariant, so the list keeps its length. The index must exist,
    // which is why callers first assert the size of reportsShown.
    QVariantList Parameters(int index, int count) const
    {
        QVariantList values;
        for (int i = 0; i < count; ++i)
            values << reportsShown.at(index).report->Main().ParameterValue(i).value_or(QVariant());
        return values;
    }
    QString Text(const QString& sql) { return db.Own().open(sql).Text(0); }

    QString signIn = QStringLiteral("N1");
    QList<shell::ShownReport> reportsShown;
};

TEST_F(DischargeWindowsTest, ThePlainOrderSendsAndRevokes)
{
    // The setting and the fee item are stored before the window opens. Together they lead to the
    // one charge of item 5915 that is counted after the save.
    Setting(QStringLiteral("ERFeeOnDCRNotice"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                           "RateA) VALUES ('ER', '5915', 'ADDITIONAL ER FEE', 150)"));
    auto form = OpenPlain();
    // No notice is stored yet, so the order can be sent but not revoked, and the "no operation"
    // choice is the starting one with its text box locked.
    EXPECT_EQ(form->PatientKind(), "O");
    EXPECT_TRUE(form->Command1[1]->isEnabled());
    EXPECT_FALSE(form->cmdRevoke->isEnabled());
    EXPECT_TRUE(form->optWithOperation[1]->isChecked());
    EXPECT_FALSE(form->txtOperation->isEnabled());
    form->txtMedDiagnosis->setFocus();
    // The text is typed key by key so that the window's own input handling runs: letters become
    // capitals and the apostrophe is dropped.
    QTest::keyClicks(form->txtMedDiagnosis, "o'brien fever");
    EXPECT_EQ(form->txtMedDiagnosis->toPlainText(), "OBRIEN FEVER");
    // setPlainText also fills a disabled box, so there is operation text while "no operation" is
    // chosen. The save has to ignore it and store empty Procedures.
    form->txtOperation->setPlainText(QStringLiteral("TYPED THEN NO"));
    form->Command1_Click(1);
    EXPECT_EQ(box.Texts(), QStringList{"Discharge order successfully saved"});
    // In SQL, joining a NULL makes the whole text NULL, so the missing operation date is turned
    // into the word NULL first. The other columns must hold at least an empty text for this to
    // match.
    EXPECT_EQ(Text(QStringLiteral("SELECT RECORDSTATUS || '|' || FinalDiagnosis || '|' || Procedures || '|' || "
                                  "COALESCE(OperationDate, 'NULL') || '|' || PatientName || '|' || PatientKind FROM "
                                  "STATION..tbNurseDischargeNotice")),
              "F|OBRIEN FEVER||NULL|DELA CRUZ, JUAN|O");
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE ItemID = '5915'")), "1");

    // Sent: opened again it shows the order; the revoke takes it back.
    box.Clear();
    auto again = OpenPlain();
    EXPECT_TRUE(again->cmdRevoke->isEnabled());
    EXPECT_EQ(again->txtMedDiagnosis->toPlainText(), "OBRIEN FEVER");
    EXPECT_FALSE(again->StatusPanel(6).isEmpty());
    again->cmdRevoke_Click();
    EXPECT_EQ(box.Texts(), (QStringList{"Are you sure you want to revoke the Discharge Order?",
                                        "Discharge order was successfully revoked."}));
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice")), "0");
    // The reason is the one the scripted sign-in put into ValidationReason, so it shows that the
    // revoke asked for a sign-in and kept its reason.
    EXPECT_EQ(Text(QStringLiteral("SELECT Reason FROM BILLING..tbBillRevokedHBPS")), "WRONG ORDER");
}

TEST_F(DischargeWindowsTest, ThePlainOrderFollowsItsStatus)
{
    // Expected state of the window for a stored notice status: P and R lock both buttons, S and Y
    // leave both open, and Y also makes the timer close the window.
    struct Case
    {
        const char* status;
        bool send;
        bool revoke;
        bool closes;
    };
    for (const Case& c : {Case{"P", false, false, false}, Case{"R", false, false, false}, Case{"S", true, true, false},
                          Case{"Y", true, true, true}}) {
        SCOPED_TRACE(c.status);
        // The notice of the previous round is removed so that the window finds exactly one status
        // for the visit.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS, Noticedate) "
                               "VALUES ('7001B', ?, ?)"),
                {QString::fromLatin1(c.status), db::EmbeddedNow()});
        box.Clear();
        auto form = OpenPlain();
        EXPECT_EQ(form->Command1[1]->isEnabled(), c.send);
        EXPECT_EQ(form->cmdRevoke->isEnabled(), c.revoke);
        // Two ticks, one message: for Y the second tick must not repeat the message after the
        // first has closed the window.
        form->Timer1_Timer();
        form->Timer1_Timer();
        EXPECT_EQ(box.Count(), c.closes ? 1 : 0);
        EXPECT_EQ(form->isVisible(), !c.closes);
    }
}

TEST_F(DischargeWindowsTest, TheAdjustmentSlipSavesLogsAndPrints)
{
    frmAdjustmentSlip slip;
    slip.SetPatient({QStringLiteral("H1"), QStringLiteral("7001B"), QStringLiteral("DELA CRUZ, JUAN")});
    slip.show();
    EXPECT_EQ(slip.windowTitle(), "Adjustment Slip Printing - DELA CRUZ, JUAN");
    EXPECT_EQ(slip.txtRemarks->text(), "REFUND 500");
    // "REFUND 500" has 10 characters, so position 10 is the end of the text, ready for typing on.
    EXPECT_EQ(slip.txtRemarks->cursorPosition(), 10);
    slip.txtRemarks->setText(QStringLiteral("Patient's refund"));
    // The click without a user must leave the slip open with its text, because the same slip is
    // saved a few lines on.
    signIn.clear();
    slip.cmdSavePrint_Click(); // nobody signed in: nothing
    EXPECT_TRUE(reportsShown.isEmpty());
    signIn = QStringLiteral("N1");
    slip.cmdSavePrint_Click();
    // Unlike the typed diagnosis of the plain order, the remark keeps its apostrophe, both in the
    // visit's row and in the log.
    EXPECT_EQ(Text(QStringLiteral("SELECT AdjustmentRemarks FROM PATIENT_DATA..tbERMaster")), "Patient's refund");
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks || '|' || UserID FROM STATION..tbStationLogs")),
              "Print Adjustment Slip: Remarks - Patient's refund|N1");
    ASSERT_EQ(reportsShown.size(), 1);
    EXPECT_EQ(QFileInfo(reportsShown[0].report->File()).fileName(), "AdjustmentSlip.RPT");
    EXPECT_EQ(reportsShown[0].caption, "Deposit Adjustment Slip");
    EXPECT_EQ(Parameters(0, 4),
              (QVariantList{QString(), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("Patient's refund"),
                            QStringLiteral("NURSE, ONE")}));
    EXPECT_FALSE(slip.isVisible());
}

TEST_F(DischargeWindowsTest, TheCSFTemplateChecksAccreditationAndPrintsTheAcceptedCodes)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, "
                           "PHICExpireDate) VALUES ('D1', 'SANTOS', 'ANA', '1101-234-5', '2099/12/31'), "
                           "('D2', 'REYES', 'JOSE', NULL, NULL), ('D3', 'CRUZ', 'LEA', '9-9', '2001/01/31')"));
    TestCodeSearch search(db.Conn());
    frmCSFDoctors dialog;
    dialog.SetMode(1);
    dialog.show();
    struct Case
    {
        const char* code;
        const char* message;
    };
    // A missing or expired accreditation is a warning and not a refusal: CheckCode still returns
    // true. D3 comes last on purpose, since box 1 then holds CRUZ, LEA as its accepted doctor for
    // the print below.
    for (const Case& c : {Case{"d1", ""}, Case{"D2", "Doctor REYES, JOSE is not PhilHealth accredited."},
                          Case{"D3", "PhilHealth accreditation of doctor CRUZ, LEA expired last 2001/01/31."}}) {
        SCOPED_TRACE(c.code);
        box.Clear();
        dialog.txtRequestingDoctorCode[1]->setText(QString::fromLatin1(c.code).toUpper());
        EXPECT_TRUE(dialog.CheckCode(1));
        EXPECT_EQ(box.Texts(), *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    }
    // Code "0" needs a typed name.
    box.Clear();
    dialog.txtRequestingDoctorCode[0]->setText(QStringLiteral("0"));
    EXPECT_FALSE(dialog.CheckCode(0));
    EXPECT_EQ(box.Texts(), QStringList{"Please provide the name of the requesting doctor."});
    dialog.txtRequestingDoctor[0]->setText(QStringLiteral("DR. VISITING"));
    EXPECT_TRUE(dialog.CheckCode(0));

    // The number printed is the accepted doctor's, dashes removed, whatever the box holds now.
    dialog.txtRequestingDoctorCode[0]->setText(QStringLiteral("D1"));
    EXPECT_TRUE(dialog.CheckCode(0));
    // The box is changed without another CheckCode, so the accepted doctor is still SANTOS, ANA.
    dialog.txtRequestingDoctorCode[0]->setText(QStringLiteral("D1' OR '1'='1"));
    dialog.cmdPrint_Click();
    ASSERT_EQ(reportsShown.size(), 1);
    EXPECT_EQ(QFileInfo(reportsShown[0].report->File()).fileName(), "CSFTemplateWithMD.rpt");
    // Both names come first, then both numbers: 1101-234-5 prints as 11012345 and 9-9 as 99.
    EXPECT_EQ(Parameters(0, 4),
              (QVariantList{QStringLiteral("SANTOS, ANA"), QStringLiteral("CRUZ, LEA"), QStringLiteral("11012345"),
                            QStringLiteral("99")}));
}

} // namespace
