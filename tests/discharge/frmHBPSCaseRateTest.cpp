/*
 * Drives the discharge order window against a test database, mostly through its widgets and keys.
 * The fixture seeds two ER visits, hands one over as the chart would, and shows the window;
 * dialogs and message boxes are answered by the tests. Layout, dates and stored notices are
 * checked on opening, then diagnosis entry, case rate tagging and fee entry. These hang together:
 * tagging a diagnosis sets the package fees, and the first case rate's professional fee is the
 * least amount its doctor may get. Settings and rows that shape the opening must be in place
 * before the window is opened.
 */
#include "discharge/frmHBPSCaseRate.h"

#include "CaseRateFixture.h"
#include "discharge/frmPHICRVS.h"
#include "chart/TestCodeSearch.h"
#include "discharge/FinalDescriptionDialogs.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace discharge;
using casefixture::CaseRateTest;

namespace {

// Owns one window at a time and the helpers that act on its diagnosis grid. A test seeds its rows,
// calls Open, and then uses the returned window; Grid, EnterCode, Choose and MenuEntries work on
// the window opened last.
class CaseRateWindowTest : public CaseRateTest
{
protected:
    void SetUp() override
    {
        CaseRateTest::SetUp();
        // The table of layouts covers the free text diagnosis by switching this flag off again;
        // the other tests here need the diagnosis grid.
        foundation::G().HospitalICDDischarge = true;
        foundation::G().NursingCaseRateDischargeOrder = true;
        rows::Patient("H1").Insert();
        // The two visits lie on either side of one day: 7001B was admitted two days ago and 7002B
        // an hour ago.
        rows::Visit("7001B", "H1").Set("AdmDate", db::EmbeddedNow().addDays(-2)).Insert();
        rows::Visit("7002B", "H1").Set("AdmDate", db::EmbeddedNow().addSecs(-3600)).Insert();
        // The window's custom messages are collected here and accepted. They do not appear in box,
        // so a test that expects a refusal has to look in the right one of the two.
        answers["frmCustomMessage"] = [this](QDialog* d) {
            messages << d->findChild<QPlainTextEdit*>("txtMessage")->toPlainText();
            return int(QDialog::Accepted);
        };
    }
    // The window goes first, while the database and the hooks of the base fixture are still in
    // place for its destruction.
    void TearDown() override
    {
        window.reset();
        CaseRateTest::TearDown();
    }

    // Builds a new window, hands the visit over, and then shows it, the same order as in the
    // program. Opening again destroys the window before it, so a reference from an earlier call
    // must not be used afterwards.
    frmHBPSCaseRate& Open(const QString& idNum = QStringLiteral("7001B"), const QString& doctor = QString())
    {
        window = std::make_unique<frmHBPSCaseRate>();
        chart::ChartHandOver handOver;
        // The visit number is padded with blanks on purpose; the tests find the visit's rows only
        // if the window trims it.
        handOver.header.idNum = u' ' + idNum + u' ';
        handOver.header.patient = QStringLiteral("DELA CRUZ, JUAN");
        handOver.signedInUser = doctor;
        window->TakeChartHandOver(handOver);
        window->show();
        window->activateWindow();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), awaited::kBoundMs));
        return *window;
    }
    // Saves a notice with a billing date of yesterday, an order two hours old and no operation.
    // The status decides which buttons work, and sentHoursAgo places the notice inside or outside
    // the doctor's time limit.
    void Notice(const QString& status, const QString& idNum = QStringLiteral("7001B"), int sentHoursAgo = 1)
    {
        const QDateTime now = db::EmbeddedNow();
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS, BillUpTo, "
                               "OperationDate, Procedures, OrderedDate, MedicalFees, Remarks, FinalDiagnosis, "
                               "Noticedate) VALUES (?, ?, ?, NULL, '', ?, 'DR. SANTOS 500', 'FOR HOME', "
                               "'PNEUMONIA', ?)"),
                {idNum, status, now.addDays(-1), now.addSecs(-7200), now.addSecs(-sentHoursAgo * 3600)});
    }
    // A stored diagnosis takes two rows: one holds the code and its order, the other its case
    // type. A case type of "1" makes the row the first case rate as soon as the window opens; an
    // empty one leaves it untagged.
    void StoredDiagnosis(const QString& idNum, const QString& code, int order, const QString& caseType)
    {
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                               "PRIMARYDIAGNOSIS) VALUES (?, ?, ?, 'N')"),
                {idNum, code, order});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, CASETYPE) VALUES (?, ?, '', ?)"),
                {idNum, code, caseType});
    }
    ui::FlexGrid& Grid() { return *window->mshflxICD; }
    // Enter on a cell of the grid opens the entry box there; the text typed and Enter look it up.
    void EnterCode(int row, const QString& typed, int col = kDxIcd)
    {
        Grid().setFocus();
        Grid().SetRow(row);
        Grid().SetCol(col);
        QTest::keyClick(&Grid(), Qt::Key_Return);
        ASSERT_TRUE(window->txtDiagEntry->isVisible());
        // Emptied first, so that the typed text is the whole key even if the box opened with the
        // cell's old content.
        window->txtDiagEntry->clear();
        QTest::keyClicks(window->txtDiagEntry, typed);
        QTest::keyClick(window->txtDiagEntry, Qt::Key_Return);
    }
    // The window takes a function that picks the menu entry, so no popup has to be clicked. The
    // entry is found by object name, whether it is visible or not; the window itself must ignore
    // one that it does not offer.
    void Choose(int row, const char* entry)
    {
        window->ShowRowMenu(row,
                            [entry](QMenu* menu) { return menu->findChild<QAction*>(QString::fromLatin1(entry)); });
    }
    // Lists the visible entries in menu order and returns no choice, so looking at the menu
    // changes nothing.
    QStringList MenuEntries(int row)
    {
        QStringList visible;
        window->ShowRowMenu(row, [&visible](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->isVisible())
                    visible << a->objectName();
            }
            return static_cast<QAction*>(nullptr);
        });
        return visible;
    }

    std::unique_ptr<frmHBPSCaseRate> window;
    QStringList messages;
};

// ---- Layout by site, settings and status ----------------------------------------------------

struct Expect
{
    const char* control;
    bool visible;
    bool enabled;
};

// One row of the layout table: the conditions before opening and the controls to check after it.
// Controls not named in a row are not checked for that row.
struct LayoutCase
{
    // Also becomes the name of the generated test, so it must be unique and made of letters and
    // digits. The test compares it as well, to pick the age of the notice.
    const char* name;
    const char* site;
    QStringList settings;
    // May be left empty, in which case the flags from the fixture's set-up stay as they are.
    std::function<void(foundation::Globals&)> flags;
    const char* status; // "" = no saved notice
    const char* doctor; // who signed in for the opening
    std::vector<Expect> expect;
};

// Joins the window fixture with the table's parameter, so each row runs as its own test with a
// fresh database and window.
class LayoutTable : public CaseRateWindowTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(LayoutTable, ShowsAndEnablesTheControls)
{
    const LayoutCase& c = GetParam();
    // Site, settings, flags, notice and employees all come before Open, since the layout is worked
    // out while the window opens.
    foundation::G().HospitalClientCode = QString::fromLatin1(c.site);
    for (const QString& key : c.settings)
        Setting(key);
    if (c.flags)
        c.flags(foundation::G());
    // A notice is 1 hour old, except in the case for the passed time limit, where it is 30 hours
    // old. The two doctor cases otherwise match, so the age alone turns Save off.
    if (*c.status)
        Notice(QString::fromLatin1(c.status),
               QStringLiteral("7001B"),
               c.name == std::string("DoctorAfterTheTimeLimit") ? 30 : 1);
    // DR1 is a doctor because the employee row carries a doctor code. N2 has none and is therefore
    // treated as nursing staff in the doctor access cases.
    rows::Employee("DR1").Set("DoctorID", "D0101").Insert();
    rows::Employee("N2").Insert();
    frmHBPSCaseRate& form = Open(QStringLiteral("7001B"), QString::fromLatin1(c.doctor));
    for (const Expect& e : c.expect) {
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(e.control));
        // Stops the case when a control has been renamed; the lines below would otherwise use a
        // null pointer.
        ASSERT_NE(w, nullptr) << e.control;
        EXPECT_EQ(w->isVisible(), e.visible) << e.control;
        EXPECT_EQ(w->isEnabled(), e.enabled) << e.control;
    }
}

// Command1_0, the Save button, is not shown at all without this flag. The cases that check whether
// it is enabled switch it on first.
const auto kSaveButton = [](foundation::Globals& g) { g.NursingDischargeOrderSaveButton = true; };

// Status drives the buttons. "S" leaves Save and Send enabled; "R" leaves Save alone; "F" and "P"
// turn off both, but "F" still allows Revoke. Site XEV keeps Save enabled for "F" and "P". In
// doctor access mode a doctor gets the diagnosis but not the order's details, and anyone else gets
// the details but not the diagnosis.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    LayoutTable,
    ::testing::Values(
        LayoutCase{"NewOrder",
                   "",
                   {},
                   {},
                   "",
                   "",
                   {{"Command1_0", false, true},
                    {"Command1_1", true, true},
                    {"cmdRevoke", true, false},
                    {"cmdAdjustment", false, true},
                    {"fraICDDiagnosis", true, true},
                    {"fraOldDiagnosis", false, true},
                    {"fraGridPF", true, true},
                    {"fraOldPF", false, true},
                    {"fraNewOR", true, true},
                    {"fraOperationQARV", false, true},
                    {"fraCheckList", true, true},
                    {"lblAuto", true, true},
                    {"dtpOrderTime", false, true},
                    {"dtpOrder", true, true},
                    {"cmdCommon", false, true},
                    {"cmdICDSearch_0", true, true},
                    {"cmdICDSearch_8", true, true}}},
        LayoutCase{"SentWithSaveButton",
                   "",
                   {},
                   kSaveButton,
                   "F",
                   "",
                   {{"Command1_0", true, false},
                    {"Command1_1", true, false},
                    {"cmdRevoke", true, true},
                    {"lblAuto", false, false},
                    {"dtpOrderTime", true, true}}},
        LayoutCase{
            "SentAtXEV", "XEV", {}, kSaveButton, "F", "", {{"Command1_0", true, true}, {"cmdRevoke", true, true}}},
        LayoutCase{"Processed",
                   "",
                   {},
                   kSaveButton,
                   "P",
                   "",
                   {{"Command1_0", true, false}, {"Command1_1", true, false}, {"cmdRevoke", true, false}}},
        LayoutCase{"ProcessedAtXEV",
                   "XEV",
                   {},
                   kSaveButton,
                   "P",
                   "",
                   {{"Command1_0", true, true}, {"Command1_1", true, false}}},
        LayoutCase{"Reopened",
                   "",
                   {},
                   kSaveButton,
                   "R",
                   "",
                   {{"Command1_0", true, true}, {"Command1_1", true, false}, {"cmdRevoke", true, false}}},
        LayoutCase{"Saved",
                   "",
                   {},
                   kSaveButton,
                   "S",
                   "",
                   {{"Command1_0", true, true}, {"Command1_1", true, true}, {"cmdRevoke", true, false}}},
        LayoutCase{"DoctorWithinTheTimeLimit",
                   "",
                   {"ERHBPSDoctorAccess"},
                   kSaveButton,
                   "F",
                   "DR1",
                   {{"Command1_0", true, true},
                    {"Command1_1", false, true},
                    {"cmdRevoke", false, true},
                    {"fraDcrInfo", true, false},
                    {"mshflxPF", true, false},
                    {"cmdResetDoctors", false, true},
                    {"fraICDDiagnosis", true, true}}},
        LayoutCase{"DoctorAfterTheTimeLimit",
                   "",
                   {"ERHBPSDoctorAccess"},
                   kSaveButton,
                   "F",
                   "DR1",
                   {{"Command1_0", true, false}, {"Command1_1", false, false}}},
        LayoutCase{"DoctorViewWithoutSaveButton",
                   "",
                   {"ERHBPSDoctorAccess"},
                   {},
                   "",
                   "DR1",
                   {{"Command1_0", false, true}, {"Command1_1", false, true}, {"fraICDDiagnosis", true, true}}},
        LayoutCase{"NoDoctorInAccessMode",
                   "",
                   {"ERHBPSDoctorAccess"},
                   {},
                   "",
                   "N2",
                   {{"fraICDDiagnosis", true, false}, {"Command1_1", true, true}, {"fraDcrInfo", true, true}}},
        LayoutCase{
            "NobodySignedInInAccessMode", "", {"ERHBPSDoctorAccess"}, {}, "F", "", {{"fraICDDiagnosis", true, false}}},
        LayoutCase{"HiddenCaseRateOptions",
                   "",
                   {"HideCaseRateOptions"},
                   {},
                   "",
                   "",
                   {{"flxCaseRate1Dr", false, true},
                    {"flxCaseRate2Dr", false, true},
                    {"lblCase1", false, true},
                    {"lblHF", false, true},
                    {"lblNote", false, true},
                    {"Label7_1", false, true},
                    {"fraOperationQARV", true, true},
                    {"lblWOperation", true, true},
                    {"Label5", false, true},
                    {"mshflxPF", true, true}}},
        LayoutCase{"NoChecklistAndAdjustmentSlip",
                   "",
                   {"HideBillingCheckList", "ERAdjustmentSlip"},
                   {},
                   "",
                   "",
                   {{"fraCheckList", false, true}, {"cmdAdjustment", true, true}, {"fraDcrInfo", true, true}}},
        LayoutCase{"AutomaticOrderTime",
                   "",
                   {},
                   [](foundation::Globals& g) { g.HospitalAutoDischargeOrderTime = true; },
                   "",
                   "",
                   {{"dtpOrder", true, false}, {"lblAuto", true, true}}},
        LayoutCase{"FreeTextDiagnosis",
                   "",
                   {},
                   [](foundation::Globals& g) { g.HospitalICDDischarge = false; },
                   "",
                   "",
                   {{"fraICDDiagnosis", false, true}, {"fraOldDiagnosis", true, true}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// On opening, the date pickers start at today and allow nothing earlier. The admission date
// becomes the lower limit at the first change.
TEST_F(CaseRateWindowTest, NewOrderOpensOnTheServerDate)
{
    // The clock is fixed before the window opens, since the pickers and the time take their values
    // then.
    db::SetFixedClock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0)));
    // The fixture dated the admission from the clock before it was fixed, so the date is set again
    // to two days before the fixed one.
    db.Exec(
        QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = '2026-12-12 08:00:00' WHERE IDNum = '7001B'"));
    frmHBPSCaseRate& form = Open();
    const QDate today(2026, 12, 14);
    EXPECT_FALSE(form.NoticeExists());
    EXPECT_TRUE(form.optWithOperation[1]->isChecked());
    EXPECT_FALSE(form.dtpOperation->isEnabled());
    EXPECT_FALSE(form.txtOperation->isEnabled());
    for (QDateEdit* picker : {form.dtpOrder, form.dtpBill, form.dtpOperation}) {
        EXPECT_EQ(picker->date(), today);
        EXPECT_EQ(picker->minimumDate(), today);
    }
    EXPECT_EQ(form.dtpOperation->maximumDate(), today);
    EXPECT_EQ(form.dtpOrderTime->time(), QTime(10, 30, 0));
    EXPECT_EQ(form.StatusPanel(2), "N1");
    EXPECT_EQ(form.StatusPanel(4), "");
    EXPECT_EQ(form.windowTitle(), "Discharge Order");
    EXPECT_EQ(form.lblCase1->text(), "Attending Doctor:");

    // The first change limits the date to the admission date .. today.
    form.dtpOrder->setDate(today.addDays(1));
    EXPECT_EQ(form.dtpOrder->minimumDate(), QDate(2026, 12, 12));
    EXPECT_EQ(form.dtpOrder->maximumDate(), today);
    form.dtpBill->setDate(today.addDays(3));
    EXPECT_EQ(form.dtpBill->minimumDate(), QDate(2026, 12, 12));
    EXPECT_EQ(form.dtpBill->date(), today.addDays(3)); // no upper limit
    // Gives the clock back. The test uses EXPECT and not ASSERT, because a failed ASSERT would
    // return before this line.
    db::SetFixedClock({});
}

TEST_F(CaseRateWindowTest, SavedNoticeFillsTheOrder)
{
    Notice("F");
    // The helper saves a notice without an operation; this fills in its date and procedure, so the
    // window should choose "with operation" and split the value into date and time.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET OperationDate = '2026-12-13 09:15:00', "
                           "Procedures = 'WOUND REPAIR'"));
    frmHBPSCaseRate& form = Open();
    EXPECT_TRUE(form.NoticeExists());
    EXPECT_EQ(form.NoticeStatus(), "F");
    EXPECT_TRUE(form.optWithOperation[0]->isChecked());
    EXPECT_TRUE(form.txtOperation->isEnabled());
    EXPECT_EQ(form.txtOperation->toPlainText(), "WOUND REPAIR");
    EXPECT_EQ(form.dtpOperation->date(), QDate(2026, 12, 13));
    EXPECT_EQ(form.dtpOperTime->time(), QTime(9, 15, 0));
    EXPECT_EQ(form.txtRemarks->toPlainText(), "FOR HOME");
    EXPECT_EQ(form.txtMedDiagnosis->toPlainText(), "PNEUMONIA");
    EXPECT_EQ(form.txtMedicalFees->toPlainText(), "DR. SANTOS 500");
    EXPECT_FALSE(form.StatusPanel(6).isEmpty());

    // "NONE" as procedure: no operation.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET Procedures = 'none', RECORDSTATUS = 'R'"));
    // Opening again destroys the first window, so form must not be used from here on.
    frmHBPSCaseRate& again = Open();
    EXPECT_TRUE(again.optWithOperation[1]->isChecked());
    EXPECT_FALSE(again.txtOperation->isEnabled());
    EXPECT_EQ(again.StatusPanel(6), "");
}

TEST_F(CaseRateWindowTest, ForwardedOrderSaysSoAndCloses)
{
    Notice("Y");
    frmHBPSCaseRate& form = Open();
    EXPECT_EQ(form.NoticeStatus(), "Y");
    // The window's own timer says so within a second of its opening.
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.isVisible(); }, awaited::kBoundMs));
    EXPECT_EQ(box.Texts(), QStringList{"The patient`s processing sheet has been forwarded to Billing."});
    EXPECT_FALSE(form.isVisible());
}

// F2 asks for a sign-in and then for a confirmation. The waiver needs both: a cancelled sign-in or
// a No leaves AllowLessThanOneDay false.
TEST_F(CaseRateWindowTest, F2WaivesTheOneDayStayOnlyForWhoSignsIn)
{
    // Reads the log in the order of writing as "remark|user". An empty part after the bar means
    // that nobody was signed in.
    const auto logs = [this] {
        QStringList remarks;
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT Remarks, UserID FROM STATION..tbStationLogs WHERE Idnum = '7001B' ORDER BY rowid"));
        for (const QVariantList& row : rs.Rows())
            remarks << row.value(0).toString() + u'|' + row.value(1).toString();
        return remarks;
    };
    QString signIn;
    answers["frmTransaction_UserValidation"] = [&signIn](QDialog*) {
        foundation::G().ValidatedUserID = signIn;
        return int(QDialog::Accepted);
    };
    frmHBPSCaseRate& form = Open();
    // At the control that has the focus, or at the window when none of its controls has it.
    const auto f2 = [&form] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && form.isAncestorOf(focus) ? focus : &form, Qt::Key_F2);
    };
    form.txtRemarks->setFocus();
    f2(); // the one-day rule is off: nothing
    EXPECT_TRUE(shown.isEmpty());

    foundation::G().NursingPhilHealthOneDay = true;
    f2(); // cancelled
    EXPECT_FALSE(form.AllowLessThanOneDay());
    EXPECT_TRUE(box.Texts().isEmpty());

    signIn = QStringLiteral("SUP1");
    box.Answer(ui::vbNo);
    f2();
    EXPECT_FALSE(form.AllowLessThanOneDay());
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All()[0].title, "Important Message");
    // The second button is the default, so pressing Enter by habit answers No and does not waive
    // the rule.
    EXPECT_EQ(box.All()[0].style, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2);

    box.Clear();
    box.Answer(ui::vbYes);
    f2(); // Yes starts the send: its first check, the chart's pending requests (no chart here)
    EXPECT_EQ(box.Texts().last(),
              "You can't send discharge order at this time. The pending requests of the patient could not be read.");
    // One row per sign-in attempt with the rule on. The log follows the sign-in and not the answer
    // to the question: the cancelled one is DENIED without a user, and SUP1 is logged as ALLOWED
    // for the No as well as for the Yes.
    EXPECT_EQ(logs(),
              (QStringList{"ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: DENIED|",
                           "ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ALLOWED|SUP1",
                           "ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ALLOWED|SUP1"}));
}

TEST_F(CaseRateWindowTest, TypedApostrophesAreDroppedPastedOnesKept)
{
    frmHBPSCaseRate& form = Open();
    form.txtRemarks->setFocus();
    QTest::keyClicks(form.txtRemarks, "O'NEIL");
    EXPECT_EQ(form.txtRemarks->toPlainText(), "ONEIL");
    // Inserted without key presses, as pasted text is, so the filter on typed keys does not touch
    // it.
    form.txtRemarks->insertPlainText(QStringLiteral(" D'ANGELO"));
    EXPECT_TRUE(form.txtRemarks->toPlainText().endsWith("D'ANGELO"));
}

// ---- Diagnosis entry --------------------------------------------------------------------------

TEST_F(CaseRateWindowTest, ICDCodeEnteredWithItsPackageAndFees)
{
    frmHBPSCaseRate& form = Open();
    icd->picks = {QStringLiteral("K29.1")};
    EnterCode(1, "gas");
    // The key reaches the search in capitals although it was typed in small letters.
    EXPECT_EQ(icd->calls, QStringList{"GAS|Diagnosis|phic|nosound"});
    EXPECT_EQ(Grid().TextMatrix(1, kDxIcd), "K29.1");
    EXPECT_EQ(Grid().TextMatrix(1, kDxDescription), "OTHER ACUTE GASTRITIS");
    EXPECT_EQ(Grid().TextMatrix(1, kDxPackage), "ACUTE GASTRITIS");
    EXPECT_EQ(Grid().CellForeColor(1, kDxPackage), QColor(0, 0, 255));
    EXPECT_EQ(Grid().TextMatrix(1, kDxHospFee), "4,200");
    EXPECT_EQ(Grid().TextMatrix(1, kDxProfFee), "1,800");
    EXPECT_FALSE(form.txtDiagEntry->isVisible());
    // After a pick the cell moves on to the description, and the grid is usable again once the
    // entry box has closed.
    EXPECT_EQ(Grid().Col(), kDxDescription);
    EXPECT_TRUE(Grid().isEnabled());

    // Without a package.
    icd->picks = {QStringLiteral("R50.9")};
    EnterCode(2, "fever");
    EXPECT_EQ(Grid().TextMatrix(2, kDxDescription), "FEVER, UNSPECIFIED");
    // A code without a package is still accepted. The text in red takes the place of the package
    // name, and the fees stay empty and are not shown as zero.
    EXPECT_EQ(Grid().TextMatrix(2, kDxPackage), "No case rate.");
    EXPECT_EQ(Grid().CellForeColor(2, kDxPackage), QColor(255, 0, 0));
    EXPECT_EQ(Grid().TextMatrix(2, kDxHospFee), "");

    // Refused: a code another row holds, a key of two characters.
    icd->picks = {QStringLiteral("k29.1")};
    EnterCode(3, "gastritis");
    EnterCode(3, "ab");
    EXPECT_EQ(messages,
              (QStringList{"K29.1 is already selected. Please double-check the code.",
                           "Please enter at least three characters for the search keyword."}));
    EXPECT_EQ(Grid().TextMatrix(3, kDxIcd), "");
    // The calls were for "gas", "fever" and "gastritis"; "ab" is refused before a search is made.
    EXPECT_EQ(icd->calls.size(), 3); // the short key never reaches the search

    // The search ends without a pick: nothing changes.
    EnterCode(3, "zzz");
    EXPECT_EQ(Grid().TextMatrix(3, kDxIcd), "");
}

TEST_F(CaseRateWindowTest, ICDCodeWithSeveralDescriptionsAsksForTheFinalOne)
{
    frmHBPSCaseRate& form = Open();
    QStringList listed;
    // Starts as true, so the check below fails if the dialog is never opened.
    bool finalEnabled = true;
    // Acts as the user: notes the list, takes the second description with Enter, adds words to the
    // final text and confirms. The added words must reach the grid, which shows that the edited
    // text is used and not the one from the list.
    answers["frmSpecificDiagnosis"] = [&](QDialog* d) {
        auto* dialog = static_cast<frmSpecificDiagnosis*>(d);
        dialog->show();
        listed = dialog->Descriptions();
        finalEnabled = dialog->txtFinal->isEnabled();
        dialog->flxDiagnoses->SetRow(2);
        QTest::keyClick(dialog->flxDiagnoses, Qt::Key_Return); // takes the description, as a double-click
        dialog->txtFinal->setText(dialog->txtFinal->text() + QStringLiteral(", MODERATE RISK"));
        dialog->cmdOk->click();
        return int(QDialog::Accepted);
    };
    icd->picks = {QStringLiteral("J18.9")};
    EnterCode(1, "pneumonia");
    EXPECT_EQ(listed, (QStringList{"PNEUMONIA, UNSPECIFIED", "COMMUNITY-ACQUIRED PNEUMONIA"}));
    // With several descriptions the final text is locked until one has been taken, so it cannot be
    // written freely from the start.
    EXPECT_FALSE(finalEnabled); // picked from the list first
    EXPECT_EQ(Grid().TextMatrix(1, kDxIcd), "J18.9");
    EXPECT_EQ(Grid().TextMatrix(1, kDxDescription), "COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK");
    EXPECT_EQ(Grid().TextMatrix(1, kDxIcdText), "COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK");
    EXPECT_EQ(Grid().TextMatrix(1, kDxHospFee), "10,500");

    // Cancelled: the row stays without the code.
    answers["frmSpecificDiagnosis"] = [](QDialog* d) {
        static_cast<frmSpecificDiagnosis*>(d)->cmdCancel->click();
        return int(QDialog::Rejected);
    };
    // Set to false beforehand, so that the true value checked below can only come from the Cancel
    // button.
    form.blnCanceled = false;
    icd->picks = {QStringLiteral("J15.9")};
    // Gives J15.9 a package whose description holds two names separated by a semicolon, so there
    // is more than one to choose from.
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageID, Description) VALUES "
                           "('J15.9', 'PNEU', 'Bacterial pneumonia; Pneumonia due to bacteria')"));
    EnterCode(2, "bacterial");
    EXPECT_TRUE(form.blnCanceled);
    EXPECT_EQ(Grid().TextMatrix(2, kDxIcd), "");

    // Closed without OK or Cancel: no description, so no code either.
    answers["frmSpecificDiagnosis"] = [](QDialog*) { return int(QDialog::Rejected); };
    icd->picks = {QStringLiteral("J15.9")};
    EnterCode(2, "bacterial");
    // The flag was still true from the cancelled entry and the test does not reset it, so the new
    // entry must have done so itself. The code is dropped all the same, because no description
    // came back.
    EXPECT_FALSE(form.blnCanceled);
    EXPECT_EQ(Grid().TextMatrix(2, kDxIcd), "");
}

TEST_F(CaseRateWindowTest, FillingTheLastRowAddsOneAndScrolls)
{
    for (int r = 1; r <= 19; ++r)
        StoredDiagnosis("7001B", QStringLiteral("R%1").arg(r), r, "");
    Open();
    // The heading, 19 stored codes and one empty row for the next entry: 1 + 19 + 1 = 21.
    ASSERT_EQ(Grid().Rows(), 21);
    icd->picks = {QStringLiteral("R50.9")};
    EnterCode(20, "fever");
    // Filling row 20 used up the empty row, so another is added as row 21 and the count becomes
    // 22.
    EXPECT_EQ(Grid().Rows(), 22);
    EXPECT_EQ(Grid().TextMatrix(20, kDxIcd), "R50.9"); // the row just filled stays
    // Scrolled to row count - 8 as far as the grid scrolls: the new empty row is in view.
    EXPECT_GT(Grid().TopRow(), 1);
    EXPECT_TRUE(Grid().RowIsVisible(21));
    // A row above the last one: no row added, none removed.
    icd->picks = {QStringLiteral("K29.1")};
    EnterCode(12, "gastritis");
    EXPECT_EQ(Grid().Rows(), 22);
    EXPECT_EQ(Grid().TextMatrix(12, kDxIcd), "K29.1");
}

// The nine buttons beside the grid work on visible positions: the row is the top row plus the
// button's index.
TEST_F(CaseRateWindowTest, SearchButtonsWorkOnTheRowBesideThemAndRefuseOnceSent)
{
    for (int r = 1; r <= 30; ++r)
        StoredDiagnosis("7001B", QStringLiteral("R%1").arg(r), r, "");
    // Stored without a code, so row 5 is free to be filled by the button tested below.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatientDiagnosis SET DIAGNOSISID = '' WHERE ORDERNUMBER = 5"));
    frmHBPSCaseRate& form = Open();
    ASSERT_EQ(Grid().Rows(), 31);
    EXPECT_EQ(form.cmdICDSearch.size(), 9u);
    Grid().SetTopRow(4);
    ASSERT_EQ(Grid().TopRow(), 4);
    icd->picks = {QStringLiteral("R50.9")};
    // The top row is 4 and the index is 1, so the button works on row 5.
    Find<QToolButton>(form, "cmdICDSearch_1")->click();
    // The button passes an empty key and is accepted; the minimum of three characters applies to
    // typed keys.
    EXPECT_EQ(icd->calls, QStringList{"|Diagnosis|phic|nosound"}); // no key: the whole look-up
    EXPECT_EQ(Grid().TextMatrix(5, kDxIcd), "R50.9");
    EXPECT_EQ(Grid().Col(), kDxDescription);

    // A disabled Send button is what the window goes by to treat the order as sent, so switching
    // it off is enough to test the refusal.
    form.Command1[1]->setEnabled(false); // the order was sent
    Find<QToolButton>(form, "cmdICDSearch_0")->click();
    Grid().SetRow(1);
    Grid().SetCol(kDxIcd);
    form.mshflxICD_Click();
    EXPECT_EQ(box.Texts(),
              (QStringList{"Sorry, you're no longer allowed to alter this information.",
                           "Sorry, you're no longer allowed to alter this information."}));
    EXPECT_FALSE(form.txtDiagEntry->isVisible());
    // Still the one call from the first button: both refusals came before the search.
    EXPECT_EQ(icd->calls.size(), 1);
}

// At this site the grid takes procedure codes too, and the case rate columns and totals are left
// out. Site and setting are put in place before opening because the headings and widths depend on
// them.
TEST_F(CaseRateWindowTest, RVSCodeTypedOrPickedAtQARV)
{
    foundation::G().HospitalClientCode = QStringLiteral("QARV");
    Setting("HBPSSearchRVS");
    frmHBPSCaseRate& form = Open();
    EXPECT_EQ(Grid().TextMatrix(0, kDxDescription), "ICD Description");
    EXPECT_EQ(Grid().TextMatrix(0, kDxRuv), "RVS Description");
    // A width of zero hides the package column; its place is used for the procedure description.
    EXPECT_EQ(Grid().ColWidth(kDxPackage), 0);
    EXPECT_EQ(Grid().ColWidth(kDxRuv), 5750);
    EnterCode(1, "12002", kDxRvs); // as stored: taken without the picker
    EXPECT_EQ(Grid().TextMatrix(1, kDxRvs), "12002");
    EXPECT_EQ(Grid().TextMatrix(1, kDxRuv), "REPAIR 2.6 CM");
    EXPECT_FALSE(shown.contains("frmPHICRVS"));

    // Picks the first row of the procedure picker. The typed word "repair" is no stored code, so
    // the picker has to open for it.
    answers["frmPHICRVS"] = [](QDialog* d) {
        auto* picker = static_cast<frmPHICRVS*>(d);
        picker->mshflexEntry->SetRow(1);
        picker->cmdSelect->click();
        return int(QDialog::Accepted);
    };
    EnterCode(2, "repair", kDxRvs);
    EXPECT_EQ(Grid().TextMatrix(2, kDxRvs), "12001");
    EXPECT_EQ(Grid().TextMatrix(2, kDxRuv), "SIMPLE REPAIR");
    // 12001 came into row 2 through the picker. Typing it in row 3 must be refused, so the
    // duplicate check covers both ways of entry.
    EnterCode(3, "12001", kDxRvs);
    EXPECT_EQ(messages, QStringList{"12001 already exists. Please double-check the code."});
    EXPECT_EQ(Grid().TextMatrix(3, kDxRvs), "");
    EXPECT_EQ(form.lblHF->text(), ""); // no case-rate work at this site
}

// ---- Tagging -----------------------------------------------------------------------------------

TEST_F(CaseRateWindowTest, RowMenuTagsAndTheTotalsFollow)
{
    StoredDiagnosis("7001B", "J18.9", 1, "");
    StoredDiagnosis("7001B", "S61.9", 2, "");
    StoredDiagnosis("7001B", "R50.9", 3, "");
    frmHBPSCaseRate& form = Open();
    // Untag is missing because no row is tagged yet. A row without a case rate can only be edited,
    // and an empty row has no menu.
    EXPECT_EQ(MenuEntries(1), (QStringList{"mnuCase1", "mnuCase2", "mnuEdit"}));
    EXPECT_EQ(MenuEntries(3), QStringList{"mnuEdit"}); // "No case rate."
    EXPECT_EQ(MenuEntries(5), QStringList{});          // no description: no menu

    Choose(1, "mnuCase1");
    EXPECT_EQ(form.Diagnoses().Tag(1), CaseTag::First);
    EXPECT_EQ(Grid().CellBackColor(1, kDxDescription), QColor(0xC0, 0xFF, 0xC0));
    // The totals come from the tagged rows alone; S61.9 has fees too, but is not counted until it
    // is tagged.
    EXPECT_EQ(form.lblHF->text(), "10,500");
    EXPECT_EQ(form.lblPF->text(), "4,500");
    EXPECT_EQ(form.CaseRate1PF(), 4500);
    EXPECT_EQ(form.lblCase1->text(), "Case Rate1 Doctor:");

    Choose(2, "mnuCase2"); // 50 % package: 70 % and 30 % of 10,000
    EXPECT_EQ(Grid().CellBackColor(2, 0), QColor(0xC0, 0xFF, 0xFF));
    EXPECT_EQ(Grid().TextMatrix(2, kDxHospFee), "7,000");
    // 10,500 of the first case rate plus 7,000 of the second, which is 70 % of 10,000.
    EXPECT_EQ(form.lblHF->text(), "17,500");
    // The other 30 % of 10,000. It belongs to the second case rate's doctor, whose grid becomes
    // usable with the tag.
    EXPECT_EQ(form.CaseRate2PF(), 3000);
    EXPECT_TRUE(form.flxCaseRate2Dr->isEnabled());
    EXPECT_EQ(MenuEntries(2), (QStringList{"mnuCase1", "mnuCase2", "mnuUntag", "mnuEdit"}));

    // Typing over the first case rate's code clears the row and its tag at once.
    Grid().setFocus();
    Grid().SetRow(1);
    Grid().SetCol(kDxIcd);
    QTest::keyClick(&Grid(), Qt::Key_Return);
    QTest::keyClicks(form.txtDiagEntry, "X");
    EXPECT_EQ(Grid().TextMatrix(1, kDxIcd), "");
    EXPECT_EQ(Grid().TextMatrix(1, kDxDescription), "");
    EXPECT_EQ(form.Diagnoses().Tag(1), CaseTag::None);
    EXPECT_EQ(form.lblCase1->text(), "Attending Doctor:");
    // 17,500 less the 10,500 of the cleared row leaves the second case rate, whose tag is not
    // affected.
    EXPECT_EQ(form.lblHF->text(), "7,000");
    EXPECT_EQ(form.CaseRate1PF(), 0);

    Choose(2, "mnuUntag");
    EXPECT_EQ(form.lblHF->text(), "");
    EXPECT_FALSE(form.flxCaseRate2Dr->isEnabled());

    // Once the order is sent the menu is still offered and tags.
    form.Command1[1]->setEnabled(false);
    box.Clear();
    EXPECT_EQ(MenuEntries(2), (QStringList{"mnuCase1", "mnuCase2", "mnuEdit"}));
    Choose(2, "mnuCase1");
    EXPECT_EQ(form.Diagnoses().Tag(2), CaseTag::First);
    EXPECT_EQ(box.Texts(), QStringList{});
}

TEST_F(CaseRateWindowTest, RefusedSecondCaseRateAndHiddenOptions)
{
    StoredDiagnosis("7001B", "K29.1", 1, "");
    frmHBPSCaseRate& form = Open();
    Choose(1, "mnuCase2");
    // The package itself may be barred from being a second case rate. The row then stays untagged,
    // and the refusal names the package and not the code.
    EXPECT_EQ(messages, QStringList{"Case rate ACUTE GASTRITIS is not allowed for PHIC Second Case Rate."});
    EXPECT_EQ(form.Diagnoses().Tag(1), CaseTag::None);

    // Set while the window is open: the next menu must already follow it. Choose still finds the
    // hidden entry by name, so the window has to ignore the pick itself.
    Setting("HideCaseRateOptions");
    Choose(1, "mnuCase1"); // not offered: nothing happens
    EXPECT_EQ(form.Diagnoses().Tag(1), CaseTag::None);
    EXPECT_EQ(MenuEntries(1), QStringList{"mnuEdit"});
}

// Covers the two description dialogs. Rows with a diagnosis use the first and rows with a
// procedure use the second, and the accepted text ends up in the description column.
TEST_F(CaseRateWindowTest, EditingTheDescriptions)
{
    StoredDiagnosis("7001B", "R50.9", 1, "");
    // A posted operation for the visit; on opening, its code is added below the stored diagnosis,
    // in row 2.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbORMasterFile (IDNUM, PHICCODE, OperationDate) VALUES ('7001B', "
                           "'12001', '2026-12-14 08:00:00')"));
    Open();
    ASSERT_EQ(Grid().TextMatrix(2, kDxRvs), "12001"); // the posted operation copied into the grid
    QStringList seen;
    // Records what the dialog shows before changing anything. With a single description the final
    // text is enabled from the start, unlike in the case with several.
    answers["frmSpecificDiagnosis"] = [&seen](QDialog* d) {
        auto* dialog = static_cast<frmSpecificDiagnosis*>(d);
        dialog->show();
        seen << dialog->txtICD->text() << dialog->txtFinal->text() << dialog->Descriptions();
        seen << (dialog->txtFinal->isEnabled() ? "enabled" : "disabled");
        // Blanks alone must count as empty. The dialog refuses them and stays open, so the second
        // OK can go through with a proper text.
        dialog->txtFinal->setText(QStringLiteral("  "));
        dialog->cmdOk->click(); // refused: stays open
        dialog->txtFinal->setText(QStringLiteral("FEVER OF UNKNOWN ORIGIN"));
        dialog->cmdOk->click();
        return int(QDialog::Accepted);
    };
    Choose(1, "mnuEdit");
    EXPECT_EQ(seen, (QStringList{"R50.9", "FEVER, UNSPECIFIED", "FEVER, UNSPECIFIED", "enabled"}));
    EXPECT_EQ(box.Texts(), QStringList{"Please provide description of final diagnosis."});
    EXPECT_EQ(Grid().TextMatrix(1, kDxDescription), "FEVER OF UNKNOWN ORIGIN");

    answers["frmSpecificProcedure"] = [&seen](QDialog* d) {
        auto* dialog = static_cast<frmSpecificProcedure*>(d);
        // Assigns a new list and so drops what the diagnosis dialog left in seen.
        seen = {dialog->txtRVS->text(), dialog->txtOriginalProcedure->text(), dialog->txtProcedure->text()};
        dialog->txtProcedure->setText(QStringLiteral("REPAIR OF LEFT HAND"));
        dialog->cmdOk->click();
        return int(QDialog::Accepted);
    };
    Choose(2, "mnuEditRVS");
    EXPECT_EQ(seen, (QStringList{"12001", "SIMPLE REPAIR", "SIMPLE REPAIR"}));
    EXPECT_EQ(Grid().TextMatrix(2, kDxDescription), "REPAIR OF LEFT HAND");
}

// Opens a tagged visit and then one without diagnoses, to show that tags, totals and labels do not
// carry over between windows.
TEST_F(CaseRateWindowTest, AnotherVisitShowsNothingOfThePrevious)
{
    // The case type "1" is read back on opening, so the row is tagged and counted without using
    // the menu.
    StoredDiagnosis("7001B", "J18.9", 1, "1");
    frmHBPSCaseRate& first = Open("7001B");
    EXPECT_EQ(first.Diagnoses().Tag(1), CaseTag::First);
    EXPECT_EQ(first.lblHF->text(), "10,500");
    // The first window is destroyed by this call; Grid now refers to the second.
    frmHBPSCaseRate& second = Open("7002B");
    EXPECT_EQ(Grid().TextMatrix(1, kDxIcd), "");
    EXPECT_EQ(second.lblHF->text(), "");
    EXPECT_EQ(second.lblCase1->text(), "Attending Doctor:");
}

// The parts of the opening are filled one after another. If one cannot be read, its message is
// shown and the rest is still filled.
TEST_F(CaseRateWindowTest, OneFailingFillReportsAndTheOpeningGoesOn)
{
    StoredDiagnosis("7001B", "J18.9", 1, "1");
    // Takes away the table of posted operations, so that one read fails while diagnoses, fees and
    // the visit can still be read.
    db.Exec(QStringLiteral("DROP TABLE STATION..tbORMasterFile"));
    frmHBPSCaseRate& form = Open();
    ASSERT_EQ(box.Count(), 1); // the posted procedures could not be read
    EXPECT_TRUE(box.Texts().at(0).endsWith("Please notify your IT department."));
    // The stored diagnosis, its total and the user in the status bar are all still there after the
    // failed read.
    EXPECT_EQ(Grid().TextMatrix(1, kDxIcd), "J18.9");
    EXPECT_EQ(form.lblHF->text(), "10,500");
    EXPECT_EQ(form.StatusPanel(2), "N1");
}

} // namespace

namespace {

// Walks through a reset that is declined, one that is confirmed, and one on a sent order, checking
// both the grid and the stored rows.
TEST_F(CaseRateWindowTest, FeeGridsShowSavedFeesAndResetTakesTheAdmissionDoctors)
{
    // An ER visit has no admission row to lend default doctors.
    db.Exec("INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, CaseType) VALUES "
            "('7001B', '0', 'DR. WALK IN', 2500, 1, '')");
    frmHBPSCaseRate& form = Open();
    EXPECT_EQ(form.mshflxPF->TextMatrix(1, 1), "DR. WALK IN");
    EXPECT_EQ(form.mshflxPF->TextMatrix(1, 2), "2,500");
    EXPECT_EQ(form.flxCaseRate1Dr->TextMatrix(1, 0), ""); // saved fees only, no defaults

    // The question is answered with No first, so the fees must still be in the grid.
    box.Answer(ui::vbNo);
    form.cmdResetDoctors->click();
    EXPECT_EQ(form.mshflxPF->TextMatrix(1, 1), "DR. WALK IN");
    box.Clear();
    box.Answer(ui::vbYes);
    form.cmdResetDoctors->click();
    EXPECT_EQ(box.Texts(), (QStringList{"Previous changes on list of professional fees will be deleted.",
                                        "Successfully reset list of professional fees."}));
    EXPECT_EQ(form.mshflxPF->TextMatrix(1, 1), "");
    // The heading and one empty row. This ER visit has no doctors of its own to offer, so the
    // reset leaves nothing in the grid.
    EXPECT_EQ(form.mshflxPF->Rows(), 2);
    EXPECT_TRUE(db.Own().open("SELECT 1 FROM STATION..tbNurseProfFees WHERE IDNum = '7001B'").IsEmpty());

    // A sent order keeps its fees.
    window.reset();
    db.Exec("INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, CaseType) VALUES "
            "('7002B', 'A2', 'REYES, JOSE C', 900, 1, '')");
    Notice("F", "7002B");
    frmHBPSCaseRate& sent = Open("7002B");
    box.Clear();
    sent.cmdResetDoctors->click();
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you're no longer allowed to alter this information."});
    EXPECT_FALSE(db.Own().open("SELECT 1 FROM STATION..tbNurseProfFees WHERE IDNum = '7002B'").IsEmpty());
}

} // namespace

namespace {

// Reset deletes fees only while the order can still be sent; "P", "F" and "R" disable Send.
TEST_F(CaseRateWindowTest, ResetRefusesWheneverTheOrderCanNoLongerBeSent)
{
    // Pairs a notice status with whether the reset may go ahead. The message, the fee row, the log
    // row and the grid are all checked for each.
    struct Case
    {
        const char* status; // "" = no notice
        bool deletes;
    };
    const Case cases[] = {{"", true}, {"S", true}, {"R", false}, {"P", false}, {"F", false}};
    for (const Case& c : cases) {
        // Adds the status to the failure messages, since the checks in the loop look alike for all
        // statuses.
        SCOPED_TRACE(c.status);
        // The old window is closed before its rows are deleted, and the three tables are emptied
        // so that a log or fee row from one status cannot satisfy the checks of the next.
        window.reset();
        db.Exec("DELETE FROM STATION..tbNurseDischargeNotice");
        db.Exec("DELETE FROM STATION..tbNurseProfFees");
        db.Exec("DELETE FROM STATION..tbStationLogs");
        db.Exec("INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, CaseType) "
                "VALUES ('7001B', 'A2', 'REYES, JOSE C', 900, 1, '')");
        if (*c.status)
            Notice(QString::fromLatin1(c.status));
        frmHBPSCaseRate& form = Open();
        box.Clear();
        // Yes is prepared for the refused statuses as well. If the question were asked there, the
        // fees would be deleted and the test would fail.
        box.Answer(ui::vbYes);
        form.cmdResetDoctors->click();
        const bool feesKept =
            !db.Own().open("SELECT 1 FROM STATION..tbNurseProfFees WHERE IDNum = '7001B'").IsEmpty();
        // The log row is checked together with the fees: a deletion must be logged, and a refusal
        // must leave no trace of a reset.
        const bool logged =
            !db.Conn()
                 .open("SELECT 1 FROM STATION..tbStationLogs WHERE IDNum = '7001B' AND Remarks = 'Reset doctors'")
                 .IsEmpty();
        if (c.deletes) {
            EXPECT_EQ(box.Texts(), (QStringList{"Previous changes on list of professional fees will be deleted.",
                                                "Successfully reset list of professional fees."}));
            EXPECT_FALSE(feesKept);
            EXPECT_TRUE(logged);
        } else {
            EXPECT_EQ(box.Texts(), QStringList{"Sorry, you're no longer allowed to alter this information."});
            EXPECT_TRUE(feesKept);
            EXPECT_FALSE(logged);
            EXPECT_EQ(form.mshflxPF->TextMatrix(1, 1), "REYES, JOSE C");
        }
    }
}

// Follows one fee line from code to name to amount with a single entry box that moves along the
// cells. Each Enter decides where the box goes next.
TEST_F(CaseRateWindowTest, FeeEntryByKeyboardLooksDoctorsUpAndRefusesDuplicates)
{
    // Uses the test's database for doctor look-ups while this object lives, so it is created
    // before the window is opened.
    TestCodeSearch search(db.Conn());
    db.Exec("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
            "('A1', ' CRUZ ', 'ANA', 'B')");
    frmHBPSCaseRate& form = Open();
    ui::FlexGrid& pf = *form.mshflxPF;
    QLineEdit& entry = *form.txtEntry;
    // Types into the box wherever it currently stands. The calls below therefore depend on their
    // order, as each one starts in the cell where the last one ended.
    auto enter = [&](const QString& text) {
        entry.clear();
        QTest::keyClicks(&entry, text);
        QTest::keyClick(&entry, Qt::Key_Return);
    };
    pf.SetRow(1);
    pf.SetCol(0);
    form.flxDx_Click(discharge::FeeGrid::Other);
    ASSERT_TRUE(entry.isVisible());
    enter("a1");
    EXPECT_EQ(pf.TextMatrix(1, 0), "A1");
    EXPECT_EQ(pf.TextMatrix(1, 1), "CRUZ, ANA B");
    // The name comes from the look-up, so the cell skips column 1 and goes to the amount.
    EXPECT_EQ(pf.Col(), 2);
    enter("1500");
    EXPECT_EQ(pf.TextMatrix(1, 2), "1,500");
    EXPECT_EQ(pf.Rows(), 3); // Enter on the amount adds a row and moves to its code
    EXPECT_EQ(pf.Row(), 2);
    EXPECT_EQ(pf.Col(), 0);

    // The box is now on row 2, so this is a second entry of the same doctor and not a confirmation
    // of row 1, which must keep its code.
    enter("A1");
    EXPECT_EQ(box.Texts(), QStringList{"Name of doctor already exists. Please double-check the list."});
    EXPECT_EQ(pf.TextMatrix(1, 0), "A1");
    box.Clear();
    enter("NOSUCH");
    EXPECT_EQ(box.Texts(), QStringList{"You have entered an invalid doctor code."});
    EXPECT_EQ(pf.TextMatrix(2, 0), "");
    // After a refusal the focus must stay in the grid or its entry box. If it left, the next keys
    // would go to another control.
    QWidget* at = form.focusWidget();
    EXPECT_TRUE(at == &pf || pf.isAncestorOf(at)); // the keys stay on the fee line

    // A doctor not in the file: "0", then the name typed by hand, then the amount.
    pf.SetRow(2);
    pf.SetCol(0);
    form.flxDx_Click(discharge::FeeGrid::Other);
    enter("0");
    // Code 0 has no look-up, so the cell stops at the name, which the skipped column otherwise
    // fills by itself.
    EXPECT_EQ(pf.Col(), 1);
    enter("dr. walk in");
    EXPECT_EQ(pf.TextMatrix(2, 1), "DR. WALK IN");
    // A zero fee is accepted and shown as "0"; the total stays at 1,500.
    enter("0");
    EXPECT_EQ(pf.TextMatrix(2, 2), "0");
    EXPECT_EQ(form.Fees().ComputeTotalPF(discharge::FeeGrid::Other), 1500);

    // The name of a looked-up doctor is not typed over.
    pf.SetRow(1);
    pf.SetCol(1);
    form.flxDx_Click(discharge::FeeGrid::Other);
    // Row 1 has a doctor from the file, so its name cell does not open the box; only a code of 0
    // made the name typeable above.
    EXPECT_FALSE(entry.isVisible());
}

// The chart hands its visit and attending doctor over after the window is built: the fee entry
// works with what was handed over.
TEST_F(CaseRateWindowTest, TheAttendingDoctorHandedOverIsThePhysicianOfTheFees)
{
    TestCodeSearch search(db.Conn());
    db.Exec("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
            "('A1', 'CRUZ', 'ANA', 'B'), ('B2', 'REYES', 'BEN', 'C')");
    // Built by hand and not through Open, because Open does not hand over an attending doctor.
    window = std::make_unique<frmHBPSCaseRate>();
    chart::ChartHandOver handOver;
    handOver.header.idNum = QStringLiteral("7001B");
    handOver.header.patient = QStringLiteral("DELA CRUZ, JUAN");
    handOver.attendingDoctorCode = QStringLiteral("A1");
    window->TakeChartHandOver(handOver);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), awaited::kBoundMs));
    frmHBPSCaseRate& form = *window;
    ui::FlexGrid& pf = *form.mshflxPF;
    // B2 is entered first and the attending doctor A1 second, so the mark can only come from the
    // code and not from being the first row.
    for (const QString& code : {QStringLiteral("B2"), QStringLiteral("A1")}) {
        // Works on the last row, which is the empty one: completing an amount adds a fresh row for
        // the next doctor.
        pf.SetRow(pf.Rows() - 1);
        pf.SetCol(0);
        form.flxDx_Click(FeeGrid::Other);
        form.txtEntry->setText(code);
        // 13 is the carriage return, the code of the Enter key. The first call completes the code
        // and moves on to the amount; the second completes the amount.
        form.CompleteFeeEntry(13, FeeGrid::Other);
        form.txtEntry->setText(QStringLiteral("100"));
        form.CompleteFeeEntry(13, FeeGrid::Other);
    }
    const auto& rows = form.Fees().Rows(FeeGrid::Other);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_FALSE(rows[1].attending);
    EXPECT_TRUE(rows[2].attending);
    EXPECT_EQ(pf.TextMatrix(2, 3), "PHYSICIAN");
    // The attending doctor's name is blue and the other one stays black, so the mark is visible in
    // the grid and not just in the data.
    EXPECT_EQ(pf.CellForeColor(2, 1), QColor(0, 0, 255));
    EXPECT_EQ(pf.CellForeColor(1, 1), QColor(0, 0, 0));
}

} // namespace

namespace {

// The package's professional fee is the lower limit for its doctor. The limit exists once a
// diagnosis is tagged, so the test tags one before it enters the fee.
TEST_F(CaseRateWindowTest, CaseRateDoctorAmountMustReachThePackageFee)
{
    TestCodeSearch search(db.Conn());
    db.Exec("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('A1', 'CRUZ', 'ANA', 'B')");
    StoredDiagnosis("7001B", "J18.9", 1, "");
    frmHBPSCaseRate& form = Open();
    Choose(1, "mnuCase1");
    // The 4,500 come from the package of J18.9. The amounts below are chosen around it: 4,499 is
    // just too little and 4,500 is just enough.
    ASSERT_EQ(form.CaseRate1PF(), 4500);
    ui::FlexGrid& dr = *form.flxCaseRate1Dr;
    QLineEdit& entry = *form.txtCase1Dr;
    auto enter = [&](const QString& text) {
        entry.clear();
        QTest::keyClicks(&entry, text);
        QTest::keyClick(&entry, Qt::Key_Return);
    };
    dr.SetRow(1);
    dr.SetCol(0);
    form.flxDx_Click(discharge::FeeGrid::Case1);
    enter("A1");
    ASSERT_EQ(dr.Col(), 2);
    // Cleared so that the next comparison sees the message about the amount alone.
    box.Clear();
    enter("4499");
    EXPECT_EQ(box.Texts(), QStringList{"The total amount for 'Case Rate 1 Doctor' must not be less than 4,500."});
    EXPECT_EQ(dr.TextMatrix(1, 2), "");
    // After the refusal the box stays open on the amount, so the next entry corrects it without a
    // new click. The cell itself has kept nothing of the refused value.
    EXPECT_TRUE(entry.isVisible());
    enter("4500");
    EXPECT_EQ(dr.TextMatrix(1, 2), "4,500");
    EXPECT_FALSE(entry.isVisible()); // one doctor per case rate: the box closes
    // Unlike the grid of other doctors, accepting the amount adds no row here.
    EXPECT_EQ(dr.Rows(), 2);
}

} // namespace
