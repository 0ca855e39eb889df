// The receivable window on the demo hospital: the search and its invoiced gate, line entry and
// pricing, the posting in one transaction, the list, the reprint and the revoke.
#include "charges/frmRecievable.h"

#include "ChargeFixture.h"
#include "charges/ChargePostingCommands.h"
#include "charges/ReceivablePosting.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmSearchRecievable.h"
#include "components/PatientSearch.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/CurrentPatient.h"
#include "foundation/PatientWindows.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientRefresh.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Awaited.h"
#include "support/Rows.h"

#include <QScrollBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

using charges::ChargeCol::Amount;
using charges::ChargeCol::ARCode;
using charges::ChargeCol::Code;
using charges::ChargeCol::Description;
using charges::ChargeCol::Qty;
using charges::ChargeCol::UnitPrice;
using foundation::G;

// Drives the window by clicks and keys, while handlers in the dialogs map answer the dialogs it
// opens. The handlers read pickId, pickInPatient and signIn when they run, so a test sets these
// before the click that opens the dialog.
class Receivable : public ChargeFixture
{
protected:
    void SetUp() override
    {
        ChargeFixture::SetUp();
        // The folder comes from the environment; with the variable unset it is an empty string.
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        auto* search = dynamic_cast<components::clsPatientSearch*>(patientSearch.get());
        search->InitConnection(db.Conn(), QString());
        // The registered search is a plain pointer into patientSearch, so TearDown takes it back
        // before that member is destroyed.
        components::SetPatientSearch(search);
        // Plays the user in the search dialog: chooses in-patients (0) or out-patients (1),
        // searches by visit number and picks the first row. The dates in columns 4 to 6 are copied
        // before the pick, while the dialog still exists.
        dialogs["frmSearchRecievable"] = [this](QDialog* d) {
            auto& s = dynamic_cast<charges::frmSearchRecievable&>(*d);
            s.optPatientType[pickInPatient ? 0 : 1]->click();
            s.txtSearch[2]->setText(pickId);
            s.Search();
            listedDates.clear();
            for (int c = 4; c <= 6; ++c)
                listedDates << s.mshflexList->TextMatrix(1, c);
            s.Pick(1);
        };
        // Answers the sign-in with the user in signIn. An empty signIn stands for a cancelled
        // sign-in: the ids are emptied, the result is Rejected and the reason is left as it was.
        dialogs["frmTransaction_UserValidation"] = [this](QDialog* d) {
            G().ValidatedUserID = signIn;
            G().ValidatedUserName = signIn.isEmpty() ? QString() : QStringLiteral("NURSE, ONE");
            if (!signIn.isEmpty())
                G().ValidationReason = QStringLiteral("WRONG ITEM");
            d->setResult(signIn.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        };
        // Reports are collected here instead of being shown, so a test can count them and read
        // their captions.
        shell::SetShowReportHook([this](const shell::ShownReport& r) { reports << r; });
        w = new charges::frmRecievable;
        w->show();
        G().HospitalShowAmount = true;
        G().HospitalPrintChargeSlip = true;
    }
    void TearDown() override
    {
        // The window goes first, while the search and the report hook it works with are still in
        // place. If a test already had it closed, the QPointer is null and the delete does
        // nothing.
        delete w;
        shell::SetShowReportHook({});
        components::SetPatientSearch(nullptr);
        foundation::SetProgramFolder(QString());
        ChargeFixture::TearDown();
    }
    // Search Patient with the visit number typed, the first row picked.
    void Load(const QString& idNum, bool inPatient)
    {
        // Both fields are set before the button is pressed, because the search handler reads them
        // during Press(3).
        pickId = idNum;
        pickInPatient = inPatient;
        Press(3);
    }
    // The tests use button 0 to save, 1 to enter a package, 3 to search a patient and 4 to delete
    // a line.
    void Press(int button) { w->Command1[size_t(button)]->click(); }
    ui::FlexGrid& G2() { return *w->mshflexEntry; }
    QString At(int row, int col) { return G2().TextMatrix(row, col); }
    // Enter commits the text and moves the editor on, so a run of calls fills a line cell by cell:
    // department, code, quantity, then the department of the next line.
    void Type(const QString& text)
    {
        w->txtEntry->setText(text);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    // Returns the first cell of the first row as a number, so it serves for single values such as
    // a stock balance as well as for COUNT queries.
    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }

    decltype(suite::CreatePatientSearchComponent()) patientSearch = suite::CreatePatientSearchComponent();
    // Becomes null when the window is destroyed, which lets a test see that it closed itself.
    QPointer<charges::frmRecievable> w;
    QString pickId;
    bool pickInPatient = true;
    QString signIn = QStringLiteral("N1001");
    QList<shell::ShownReport> reports;
    QStringList listedDates; // admission, discharge and billing dates of the search's first row
};

TEST_F(Receivable, AnInvoicedAccountIsRefusedAndABilledOneLoadsItsHeader)
{
    Load(QStringLiteral("2400204"), true);
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Record indicates that the Patient's Account was already been "
                                                    "invoiced ! \r\n Please contact Accounts Receivable Section.")));
    // The refusal must leave nothing half loaded: no picked account, no visit number and no button
    // to save with. The next Load uses the same window, so a refusal must not block a later pick
    // either.
    EXPECT_FALSE(w->Account().Picked());
    EXPECT_TRUE(w->txtID->text().isEmpty());
    EXPECT_FALSE(w->Command1[0]->isEnabled());

    Load(QStringLiteral("2400202"), true);
    EXPECT_EQ(w->txtID->text(), QStringLiteral("2400202"));
    EXPECT_EQ(w->txtPno->text(), QStringLiteral("10107"));
    EXPECT_TRUE(w->txtPatient->text().startsWith(QStringLiteral("PADILLA, ROSALINDA")));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("301"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    // The ledger and the request status follow the picked visit.
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("2400202"));

    Load(QStringLiteral("240102B"), false);
    // An out-patient visit shows this fixed text in the room box.
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("ER/OPD"));
    EXPECT_EQ(w->Account().Company, QStringLiteral("PERSONAL"));
}

// An ER visit's doctor boxes follow who attends it: with the hospital making the first doctor the
// attending one, the first and the second doctor attend and none admits; otherwise the first admits
// and the second and third attend.
TEST_F(Receivable, AnErVisitsDoctorsFillTheBoxesOfWhoAttends)
{
    // The three codes are out of numerical order, so boxes filled in the order of the codes would
    // not match.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DoctorID1 = 'D0102', DoctorID2 = 'D0101', "
                           "DoctorID3 = 'D0104' WHERE IDNum = '240102B'"));
    // Reads the expected name from the doctor table in the form the boxes use, "Last, First
    // Middle", so the test does not depend on the seeded names.
    const auto name = [this](const char* code) {
        return db.Own()
            .open(QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || MiddleName FROM "
                                 "BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
                  {QString::fromLatin1(code)})
            .Text(0);
    };
    const struct
    {
        const char* setting;
        QStringList boxes; // txtDoctor1 (admitting), txtDoctor2 (attending), txtDoctor3
    } cases[] = {{"1", {QString(), name("D0102"), name("D0101")}},
                 {"0", {name("D0102"), name("D0101"), name("D0104")}}}; // the setting off again last
    // With setting "1" the admitting box stays empty and DoctorID1 and DoctorID2 move one box
    // along, so D0104 is not shown. With "0" the three doctors fill the three boxes in order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // The old row is deleted so that the field has one value on the second pass. The
        // parameters are then loaded again before the account is picked, so that the pick works
        // under the new setting.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ERDoc1AttendingDR'"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                               "VALUES ('ERDoc1AttendingDR', ?, '1')"),
                {QString::fromLatin1(c.setting)});
        foundation::Parameters().LoadParameters();
        Load(QStringLiteral("240102B"), false);
        EXPECT_EQ((QStringList{w->txtDoctor1->text(), w->txtDoctor2->text(), w->txtDoctor3->text()}), c.boxes);
    }
}

// The header counts CurrentPatientDays of the account's visit, in calendar days from the admission
// or visit date to the server date last read; a search empties the current patient, and a refused
// account leaves none, with no days.
TEST_F(Receivable, TheHeaderCountsThePatientDaysOfTheAccountsVisit)
{
    // One minute past midnight, against admissions one minute before it, separates calendar days
    // from elapsed time. From March 6 23:59 little more than three days have passed but the count
    // is 4; from March 9 23:59 two minutes have passed and the count is 1.
    const QDateTime server(QDate(2026, 3, 10), QTime(0, 1));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = '2400202'"),
            {QDateTime(QDate(2026, 3, 6), QTime(23, 59))});
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ? WHERE IDNum = '240102B'"),
            {QDateTime(QDate(2026, 3, 9), QTime(23, 59))});
    G().ServerDateTime = server;
    foundation::Patient().Clear();
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 0);
    Load(QStringLiteral("2400202"), true);
    ASSERT_EQ(w->txtID->text(), QStringLiteral("2400202"));
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 4);
    // A refused account after an accepted one shows that the 4 days of the earlier patient do not
    // linger.
    Load(QStringLiteral("2400204"), true); // invoiced: refused
    EXPECT_TRUE(foundation::Patient().IdNum().isEmpty());
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 0);
    Load(QStringLiteral("240102B"), false);
    ASSERT_EQ(foundation::Patient().IdNum(), QStringLiteral("240102B"));
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 1);
}

// A save of a patient's record closes the window, open on its account, with the other patient
// windows; its own close puts the patient search back on the program's patient.
TEST_F(Receivable, ClosedWithThePatientWindowsAfterARecordSave)
{
    Load(QStringLiteral("2400202"), true);
    ASSERT_EQ(w->txtID->text(), QStringLiteral("2400202"));
    EXPECT_TRUE(foundation::OpenPatientWindows().contains(w.data()));
    registration::RefreshPatientWindows();
    // A deletion put off with deleteLater waits for the event loop, which does not run here.
    // Sending the deferred deletions by hand completes the close, so the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(foundation::OpenPatientWindows().isEmpty());
}

// The search lists its dates as every date of the program reads, and the account's list of
// charges its posting times.
TEST_F(Receivable, DatesReadAsTheProgramWritesThem)
{
    Load(QStringLiteral("2400202"), true);
    ASSERT_EQ(listedDates.size(), 3);
    // A blank passes, since a visit may have no discharge or billing date. The admission date is
    // therefore checked separately for being filled, so that three blanks cannot pass the test.
    const auto programForm = [](const QString& text) {
        return text.isEmpty() || QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).isValid();
    };
    ASSERT_FALSE(listedDates.front().isEmpty());
    for (const QString& date : listedDates)
        EXPECT_TRUE(programForm(date)) << date.toStdString();
    // One charge is posted so that the list has a row whose posting time, in column 7, can be
    // read.
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Type(QStringLiteral("1"));
    Press(0);
    ASSERT_TRUE(w->mshflexList->isEnabled());
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        EXPECT_TRUE(programForm(w->mshflexList->TextMatrix(r, 7))) << w->mshflexList->TextMatrix(r, 7).toStdString();
}

TEST_F(Receivable, EnterWithoutAPatientAsksForOne)
{
    // The editor is put on the department cell and shown by hand, because this test skips Load.
    w->Entry().MoveTo(1, charges::ChargeCol::Dept);
    w->txtEntry->show();
    Type(QStringLiteral("PH"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select patient first.")});
    EXPECT_TRUE(At(1, charges::ChargeCol::Dept).isEmpty());
}

TEST_F(Receivable, LinesArePricedPerPathWithTheReceivableARCodes)
{
    Load(QStringLiteral("240102B"), false);
    // A stock line: the out-patient selling price of a visit of rate type "A", quantity 1.
    Type(QStringLiteral("PH"));
    Type(QStringLiteral("M001"));
    EXPECT_EQ(At(1, Code), QStringLiteral("M001"));
    // The quantity is filled in as 1 as soon as the code is accepted; typing 3 below replaces it.
    EXPECT_EQ(At(1, Qty), QStringLiteral("1"));
    EXPECT_EQ(At(1, ARCode), QStringLiteral("RU-PH"));
    // The price is taken from the grid and not fixed here, so the test holds for the seeded price
    // as long as it is above 0. The amount must then be three times it.
    const double price = At(1, UnitPrice).toDouble();
    EXPECT_GT(price, 0);
    Type(QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(At(1, Amount).toDouble(), 3 * price);
    // An other-revenue line at the visit's class "A".
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    EXPECT_EQ(At(2, UnitPrice), QStringLiteral("800"));
    EXPECT_EQ(At(2, ARCode), QStringLiteral("RU-ER"));
    // A doctor with a fee list: the picked fee.
    dialogs["frmDoctorsFee"] = [](QDialog* d) {
        auto& fees = dynamic_cast<charges::frmDoctorsFee&>(*d);
        fees.SelectedDoctorFee = 500;
        d->setResult(QDialog::Accepted);
    };
    Type(QStringLiteral("2"));
    Type(QStringLiteral("MD"));
    Type(QStringLiteral("D0101"));
    EXPECT_EQ(At(3, Code), QStringLiteral("D0101"));
    EXPECT_EQ(At(3, UnitPrice), QStringLiteral("500"));
    // A doctor's line has no AR code, while the stock and service lines carry RU- followed by
    // their department.
    EXPECT_TRUE(At(3, ARCode).isEmpty());
}

// The columns the editor passes follow each line's own department: a doctor's fee keeps its unit
// price open after a service line closed the price of its own.
TEST_F(Receivable, ADoctorsFeeKeepsItsPriceOpenAfterAServiceLine)
{
    Load(QStringLiteral("240102B"), false);
    // With amount editing off for the hospital, a service line's price is closed. The doctor's fee
    // has to stay open in spite of the setting.
    G().HospitalAllowEditAmount = false;
    dialogs["frmDoctorsFee"] = [](QDialog* d) {
        static_cast<charges::frmDoctorsFee*>(d)->SelectedDoctorFee = 500;
        d->setResult(QDialog::Accepted);
    };
    Type(QStringLiteral("MD"));
    Type(QStringLiteral("D0101"));
    Type(QStringLiteral("1"));
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    ASSERT_EQ(At(2, Code), QStringLiteral("5920")) << box.Texts().join(u'|').toStdString();
    // True means the editor passes over the column. The answer belongs to the line the editor is
    // on: closed on the service line in row 2, open again once it moves back to the fee in row 1.
    EXPECT_TRUE(w->Entry().ExcemptCol(UnitPrice));
    w->Entry().MoveTo(1, UnitPrice);
    EXPECT_FALSE(w->Entry().ExcemptCol(UnitPrice));
    EXPECT_EQ(G2().Col(), UnitPrice);
}

TEST_F(Receivable, QuantitiesAndAmountsAreRefusedWithTheirMessages)
{
    Load(QStringLiteral("240102B"), false);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    struct Case
    {
        const char* typed;
        const char* message;
    };
    // Text that is no number gets the same message as 0, and a fraction gets one of its own. After
    // a refusal the cell still holds the 1 it was filled with.
    for (const Case& c : {Case{"0", "Quantity should be greater than zero(0)."},
                          Case{"1/2", "You are only allowed to enter whole number for quantity."},
                          Case{"ABC", "Quantity should be greater than zero(0)."}}) {
        box.Clear();
        w->Entry().MoveTo(1, Qty);
        w->Entry().EnterCurrentCell();
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(box.Texts(), QStringList{QString::fromLatin1(c.message)}) << c.typed;
        EXPECT_EQ(At(1, Qty), QStringLiteral("1")) << c.typed;
    }
    // A unit price below the list price goes back to it; an amount below quantity x price too.
    G().HospitalAllowEditAmount = true;
    box.Clear();
    // The list price of the item is 800, so 700 is refused and the cell returns to 800.
    w->Entry().MoveTo(1, UnitPrice);
    Type(QStringLiteral("700"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Unit Price should be greater or equal to 800")});
    EXPECT_EQ(At(1, UnitPrice), QStringLiteral("800"));
    box.Clear();
    w->Entry().MoveTo(1, Amount);
    Type(QStringLiteral("0"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Amount should be greater than zero(0).")});
    box.Clear();
    // The editor stays on the amount after a refusal, so the next value is typed without moving
    // back. 500 is below 1 x 800 and is refused.
    Type(QStringLiteral("500"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price.")});
    EXPECT_EQ(At(1, Amount), QStringLiteral("800"));
    box.Clear();
    Type(QStringLiteral("1000"));
    EXPECT_TRUE(box.Texts().isEmpty());
    // An accepted amount changes the unit price to match: 1000 over a quantity of 1 gives 1000.
    EXPECT_EQ(At(1, UnitPrice), QStringLiteral("1000"));
    // The amount of a line without a quantity is refused, not divided by 0.
    G2().SetTextMatrix(1, Qty, QStringLiteral("0"));
    box.Clear();
    w->Entry().MoveTo(1, Amount);
    Type(QStringLiteral("900"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Amount should be greater than zero(0).")});
}

// Uses one service line and one stock line because they are posted to different tables: the first
// to the daily bill, the second to the stock card and the balance. Both must carry the same slip
// number.
TEST_F(Receivable, SavePostsEveryLineUnderOneSlipResetsTheLateChargeAndPrints)
{
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Type(QStringLiteral("1"));
    Type(QStringLiteral("PH"));
    Type(QStringLiteral("M001"));
    Type(QStringLiteral("2"));
    // Read before the save, so that the check below is on the change of 2 and not on a fixed
    // balance.
    const int onHand = Count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance WHERE LocationID = '20' "
                                            "AND ItemID = 'M001'"));
    Press(0);
    // The slip counter stands at 1001 before the save, which gives C1001T, and at 1002 after it.
    const QString slip = QStringLiteral("C1001T");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = 'C1001T' AND "
                                   "IdNum = '2400202' AND ItemID = '5920'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C1001T'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance WHERE LocationID = '20' AND "
                                   "ItemID = 'M001'")),
              onHand - 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = '2400202'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 1002);
    // One report for two lines, since both are on the same slip.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.front().caption, QStringLiteral("Print ChargeSlip"));
    // The entry starts over; the list shows the account's lines.
    EXPECT_TRUE(At(1, Code).isEmpty());
    EXPECT_TRUE(w->mshflexList->isEnabled());
    EXPECT_EQ(w->mshflexList->TextMatrix(1, 6).trimmed(), slip);
    Q_UNUSED(slip);
}

TEST_F(Receivable, AnIncompleteLineIsRefusedByNameAndNothingIsWritten)
{
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Type(QStringLiteral("1"));
    // The price is written straight into the grid, past the checks of the editor, so that the save
    // itself has to find the incomplete line.
    G2().SetTextMatrix(1, UnitPrice, QStringLiteral("0"));
    Press(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please complete the entry of SUTURING, MINOR.")});
    // The counter still stands at 1001, so a refused save does not use up a slip number.
    EXPECT_EQ(Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")), 1001);
}

// Who may revoke, as one table: the signer's right 22, the supervisor where the hospital asks.
struct RevokeCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* signer;
    bool supervisorAsked;
    // The user id the supervisor dialog leaves behind; an empty one means that no supervisor was
    // given.
    const char* supervisor;
    const char* message;
    // The number of lines with a negative quantity expected afterwards; a revoke adds one.
    int reversals;
};

class ReceivableRevoke : public Receivable, public ::testing::WithParamInterface<RevokeCase>
{
};

TEST_P(ReceivableRevoke, RightsAndSignInsDecide)
{
    const RevokeCase& c = GetParam();
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Type(QStringLiteral("1"));
    Press(0);
    ASSERT_TRUE(w->mshflexList->isEnabled());
    // Drops the messages of the posting, so that the expected message can come from the revoke
    // alone.
    box.Clear();
    G().HospitalSupervisorCodeForCancellation = c.supervisorAsked;
    signIn = QString::fromLatin1(c.signer);
    // The dialog is accepted in both supervisor cases, so it is the empty user id, not the
    // dialog's result, that makes the refusal.
    dialogs["frmSupervisorAccessCode"] = [&c](QDialog* d) {
        G().SupervisorUserID = QString::fromLatin1(c.supervisor);
        G().ValidationReason = QStringLiteral("Allowed ");
        d->setResult(QDialog::Accepted);
    };
    box.Answer(ui::vbYes); // revoke it
    // This answer matters to supervisor_refused, whose message is itself a question to try again;
    // No ends the revoke there.
    box.Answer(ui::vbNo);  // not again after a refused sign-in
    w->mshflexList->setCurrentCell(1, 1);
    // The button is enabled by hand, so these cases do not depend on how choosing a line enables
    // it.
    w->cmdOption[1]->setEnabled(true);
    w->cmdOption[1]->click();
    EXPECT_TRUE(box.Texts().contains(QString::fromLatin1(c.message))) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Quantity < 0")), c.reversals);
}

// N1001 has the right to revoke and N1002 has not, so the first two cases differ in the signer.
// The last two have the same signer and differ in the supervisor's id.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ReceivableRevoke,
    ::testing::Values(RevokeCase{"signer_with_right", "N1001", false, "", "Item successfully revoked.", 1},
                      RevokeCase{"signer_without_right", "N1002", false, "", "Sorry, you don't have access right to revoke charges.", 0},
                      RevokeCase{"supervisor_given", "N1001", true, "N1001", "Item successfully revoked.", 1},
                      RevokeCase{"supervisor_refused", "N1001", true, "",
                                 "Selected charge was not revoked. \r\nAre you sure you want to revoke this charge?", 0}),
    [](const auto& row) { return std::string(row.param.name); });

// A standing amount answered Null lets the revoke go on; a call that fails refuses it with the
// error box, and nothing is reversed.
TEST_F(Receivable, ANullStandingAmountGoesOnAndAFailedReadRefuses)
{
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Type(QStringLiteral("1"));
    Press(0);
    ASSERT_TRUE(w->mshflexList->isEnabled()) << box.Texts().join(u'|').toStdString();
    const QString reversals = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Quantity < 0");
    // The replaced answer lives for one attempt and is gone when the lambda returns, so the two
    // attempts do not affect each other.
    const auto revoke = [&](bool fails) {
        const StandingAmountAnswer answer(fails);
        box.Clear();
        box.Answer(ui::vbYes);
        w->mshflexList->setCurrentCell(1, 1);
        w->cmdOption[1]->setEnabled(true);
        w->cmdOption[1]->click();
    };
    revoke(true);
    // The error is the only box: the standing amount is read before the user is asked to confirm,
    // so a failed read ends the revoke without a question.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts()[0].startsWith(QStringLiteral("Timeout expired"))) << box.Texts()[0].toStdString();
    EXPECT_EQ(Count(reversals), 0);
    revoke(false);
    EXPECT_EQ(box.Texts(), (QStringList{"Are you sure you want to revoke this charge?", "Item successfully revoked."}));
    EXPECT_EQ(Count(reversals), 1);
}

// The revoking line of the receivable is dated with the time the line was posted.
TEST_F(Receivable, ARevokeIsDatedWithThePostedTimeOfItsLine)
{
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Type(QStringLiteral("1"));
    Press(0);
    // A fixed time in the past cannot be confused with the time at which the test runs. The list
    // is then read again, because it was filled before the change.
    db.Exec(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET TransDate = '2026-03-04 15:06:07' WHERE Refnum = "
                           "'C1001T'"));
    w->Get_Charges();
    box.Clear();
    box.Answer(ui::vbYes);
    w->mshflexList->setCurrentCell(1, 1);
    w->cmdOption[1]->setEnabled(true);
    w->cmdOption[1]->click();
    ASSERT_TRUE(box.Texts().contains(QStringLiteral("Item successfully revoked."))) << box.Texts().join(u'|').toStdString();
    // The revoking line keeps the slip number of the charge and is told from it by its negative
    // quantity.
    const db::Recordset reversal = db.Own().open(
        QStringLiteral("SELECT TransDate FROM BILLING..tbBillDailyBill WHERE Refnum = 'C1001T' AND Quantity < 0"));
    ASSERT_FALSE(reversal.Eof());
    EXPECT_EQ(reversal.DateTime(QStringLiteral("TransDate")), QDateTime(QDate(2026, 3, 4), QTime(15, 6, 7)));
}

TEST_F(Receivable, AnotherAccountEmptiesTheLinesAndReprintWaitsForItsList)
{
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    // The quantity was not typed here: the 1 filled in with the code is enough to save the line.
    Press(0);
    w->mshflexList->setCurrentCell(1, 1);
    // Setting the current cell by code is not a click, so the signal is sent by hand to choose the
    // line and enable the reprint.
    emit w->mshflexList->Click();
    EXPECT_TRUE(w->cmdOption[0]->isEnabled());
    // This line is left unsaved, so that there is something to empty when the account changes.
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5914"));
    Load(QStringLiteral("240102B"), false);
    EXPECT_TRUE(At(1, Code).isEmpty());
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    EXPECT_FALSE(w->mshflexList->isEnabled());
}

TEST_F(Receivable, ReprintSendsTheListedSlipWithTheLoggedInUser)
{
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Press(0);
    // The save has already printed its own slip; without this the reprint would be the second
    // report.
    reports.clear();
    box.Answer(ui::vbYes); // the pre-printed form
    w->mshflexList->setCurrentCell(1, 1);
    emit w->mshflexList->Click();
    w->cmdOption[0]->click();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.front().caption, QStringLiteral("Reprint ChargeSlip"));
}

TEST_F(Receivable, BadCodesAndQuantitiesMeetTheirMessagesAndReachTheDatabaseBound)
{
    Load(QStringLiteral("240102B"), false);
    const QString longText = QString(200, u'X');
    struct Case
    {
        QString dept;
        QString item;
        QString message;
    };
    // The texts hold an apostrophe or run to 200 characters and more; they must be treated as
    // codes that do not exist, not end in a database error. An empty item means that the case
    // stops at the department.
    for (const Case& c : {Case{QStringLiteral("P'H"), QString(), QStringLiteral("Department code does not exist.")},
                          Case{longText, QString(), QStringLiteral("Department code does not exist.")},
                          Case{QStringLiteral("PH"), QStringLiteral("12'3"), QStringLiteral("Code does not exist.")},
                          Case{QStringLiteral("PH"), QStringLiteral("1") + longText, QStringLiteral("Code does not exist.")}}) {
        box.Clear();
        // A refused code leaves the editor where it was, so each case starts again from the
        // department cell.
        w->Entry().MoveTo(1, charges::ChargeCol::Dept);
        w->Entry().EnterCurrentCell();
        Type(c.dept);
        if (!c.item.isEmpty())
            Type(c.item);
        EXPECT_EQ(box.Texts(), QStringList{c.message}) << c.dept.left(5).toStdString() << c.item.left(5).toStdString();
        EXPECT_TRUE(At(1, Code).isEmpty());
    }
    // A quantity above the stock of the line's own item empties the quantity.
    box.Clear();
    w->Entry().MoveTo(1, charges::ChargeCol::Dept);
    w->Entry().EnterCurrentCell();
    Type(QStringLiteral("PH"));
    Type(QStringLiteral("M002"));
    // The stock check is switched on just before the quantity is typed, so it does not bear on the
    // earlier cases.
    G().ZeroStockCheck = true;
    Type(QStringLiteral("99999"));
    ASSERT_EQ(box.Texts().size(), 1);
    // Compares the beginning only, because the remaining stock that follows depends on the seeded
    // balance.
    EXPECT_TRUE(box.Texts().front().startsWith(
        QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ")));
    // Unlike the refusals of 0, fractions and text, which leave the old quantity, too large a
    // quantity leaves the cell empty.
    EXPECT_TRUE(At(1, Qty).isEmpty());
}

TEST_F(Receivable, SearchTextsWithApostrophesOrOfTwoHundredCharactersFindNothing)
{
    // The dialog is built directly on an account of its own, without the receivable window or the
    // handler that answers for the user.
    charges::ReceivableAccount account;
    charges::frmSearchRecievable search(account, nullptr);
    // A lone "%" finds nothing either, so it does not work as a wild card that would list every
    // patient.
    for (const QString& name : {QStringLiteral("O'BRIEN"), QString(200, u'Z'), QStringLiteral("%")}) {
        search.txtSearch[0]->setText(name);
        search.Search();
        EXPECT_FALSE(search.mshflexList->isEnabled()) << name.left(8).toStdString();
    }
    EXPECT_TRUE(box.Texts().isEmpty());
    // A last-name prefix finds the billed admission, drawn blue.
    search.txtSearch[0]->setText(QStringLiteral("PADI"));
    search.Search();
    ASSERT_TRUE(search.mshflexList->isEnabled());
    EXPECT_EQ(search.mshflexList->TextMatrix(1, 2), QStringLiteral("2400202"));
    EXPECT_EQ(search.mshflexList->CellForeColor(1, 1), QColor(0, 0, 255));
}

// Records the visits and kinds the hospital's cash-basis check is asked about while it lives; the
// check still answers.
class CashBasisSpy
{
public:
    // Copies the registered check before putting the recording one in its place, so calls can be
    // passed on and the original put back. The check must already be registered, since the result
    // of FindProcedure is dereferenced.
    CashBasisSpy()
        : m_real(*db::FindProcedure(QString::fromLatin1(kCheck)))
    {
        db::RegisterProcedure(
            QString::fromLatin1(kCheck),
            [this](db::Connection& conn, db::ProcCall& call) {
                asked << call.Text(0) + u'/' + call.Text(1);
                return m_real(conn, call);
            },
            2);
    }
    // The recording function holds a pointer to this object, so it must be replaced before the
    // object is gone.
    ~CashBasisSpy() { db::RegisterProcedure(QString::fromLatin1(kCheck), m_real, 2); }
    // A copy would leave the registered function pointing at the first object, and each of the two
    // would restore the check when destroyed.
    CashBasisSpy(const CashBasisSpy&) = delete;
    CashBasisSpy& operator=(const CashBasisSpy&) = delete;

    QStringList asked; // "visit/kind", in the order asked

private:
    static constexpr const char* kCheck = "Station..sp_Nurse_Check_Patient_If_CashBasis";
    db::ProcFn m_real;
};

// The list's colours, billed blue and cash basis red, for lists of every size and both patient
// kinds: a billed row is never asked about; every other row asks the hospital's cash-basis check
// once, with its visit and the visit's kind, and is red exactly when the check answers a row.
TEST_F(Receivable, SearchColoursBilledRowsAndAsksTheCashBasisCheckForEveryOtherRow)
{
    // Row i of a list: billed every third, cash basis every third from the second, else neither.
    enum Kind
    {
        Billed,
        CashBasis,
        Neither
    };
    // Rows 0, 3, 6 are billed, 1, 4, 7 are cash basis and 2, 5, 8 are neither.
    const auto kindOf = [](int i) { return static_cast<Kind>(i % 3); };
    // Builds the patients of one list. The numbers begin with the letters of the last name, which
    // keeps the lists apart, and contain the row's index: row 7 of FORTYLIST gets hospital number
    // FO0007 and visit FOR00007. An ER visit ends in B.
    const auto seed = [this, kindOf](const QString& last, int count, bool erVisits) {
        for (int i = 0; i < count; ++i) {
            const QString hosp = QStringLiteral("%1%2").arg(last.left(2)).arg(i, 4, 10, QLatin1Char('0'));
            const QString idNum =
                QStringLiteral("%1%2%3").arg(last.left(3)).arg(i, 5, 10, QLatin1Char('0')).arg(erVisits ? QStringLiteral("B") : QString());
            rows::Patient(hosp, last, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))).Insert(db.Conn());
            (erVisits ? rows::Visit(idNum, hosp) : rows::Admission(idNum, hosp))
                .Set(QStringLiteral("AdmDate"), QStringLiteral("2026-01-02 08:00:00"))
                .Set(QStringLiteral("DcrDate"), QStringLiteral("2026-01-05 08:00:00"))
                .Set(QStringLiteral("BillingDate"),
                     kindOf(i) == Billed ? QVariant(QStringLiteral("2026-01-05 09:00:00")) : QVariant())
                .Insert(db.Conn());
            // OkeyER 0 is what makes the cash-basis check answer a row for the visit. Billed rows
            // get 1 like the neutral ones.
            db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyER) VALUES (?, ?)"),
                    {idNum, kindOf(i) == CashBasis ? 0 : 1});
        }
    };
    struct ListCase
    {
        const char* last;
        int rows;
        bool erVisits; // searched as out-patients
    };
    // The sizes add one kind at a time: no row, a billed one, then a cash-basis one as well. Forty
    // rows make a long list, and the three ER visits repeat the three kinds for out-patients.
    const ListCase cases[] = {
        {"ZEROLIST", 0, false}, {"ONELIST", 1, false}, {"TWOLIST", 2, false}, {"FORTYLIST", 40, false}, {"ERLIST", 3, true}};
    for (const ListCase& c : cases)
        seed(QString::fromLatin1(c.last), c.rows, c.erVisits);

    charges::ReceivableAccount account;
    charges::frmSearchRecievable search(account, nullptr);
    search.show();
    // The window has to be on the screen with its real layout for the check of the scroll bar at
    // the end to mean something.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search, awaited::kBoundMs));
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.last);
        search.optPatientType[c.erVisits ? 1 : 0]->click();
        search.txtSearch[0]->setText(QString::fromLatin1(c.last));
        // A new spy for each list, so that asked starts empty and holds the questions of this
        // search alone.
        CashBasisSpy spy;
        search.Search();
        const ui::FlexGrid& g = *search.mshflexList;
        if (c.rows == 0) {
            EXPECT_FALSE(g.isEnabled());
            EXPECT_TRUE(spy.asked.isEmpty());
            continue;
        }
        ASSERT_EQ(g.Rows() - 1, c.rows);
        QStringList unbilled;
        for (int r = 1; r <= c.rows; ++r) {
            const QString idNum = g.TextMatrix(r, 2);
            // The index is read back from the visit number, so the expected colour does not depend
            // on the order of the rows: FOR00007 without its first 3 letters gives 7, which is
            // cash basis.
            const int i = idNum.mid(QString::fromLatin1(c.last).left(3).size(), 5).toInt();
            if (kindOf(i) != Billed)
                unbilled << idNum + (c.erVisits ? QStringLiteral("/O") : QStringLiteral("/I"));
            // A default QColor is invalid and stands for a cell without a colour of its own.
            const QColor expected = kindOf(i) == Billed      ? QColor(0, 0, 255)
                                    : kindOf(i) == CashBasis ? QColor(255, 0, 0)
                                                             : QColor();
            for (int col = 1; col <= 6; ++col)
                EXPECT_EQ(g.CellForeColor(r, col), expected) << "row " << r << " col " << col;
        }
        // Compares the order as well: the check must be asked from the top row down, once for each
        // unbilled row.
        EXPECT_EQ(spy.asked, unbilled);
        // The search leaves the current cell at the last row and column 6, which could have
        // scrolled the list sideways; the scroll bar must still be at its start.
        EXPECT_EQ(g.Row(), c.rows);
        EXPECT_EQ(g.Col(), 6);
        EXPECT_EQ(g.horizontalScrollBar()->value(), 0); // the names show from their start
    }
}

} // namespace

namespace {

// By the keyboard: the list's line chosen by the arrows, revoked by Enter; Tab leaves the grid
// and the list; Alt+H searches a patient.
TEST_F(Receivable, TheListAndTheGridAreWorkedByKeys)
{
    // The ampersand before the h is what makes Alt+H press the button.
    EXPECT_EQ(w->Command1[3]->text(), QStringLiteral("Searc&h Patient"));
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Type(QStringLiteral("1"));
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5914"));
    Type(QStringLiteral("1"));
    Press(0);
    ui::FlexGrid& list = *w->mshflexList;
    // The header and the two posted lines. The Down key needs a second line to move to.
    ASSERT_GE(list.Rows(), 3) << box.Texts().join(u'|').toStdString();
    w->activateWindow();
    // Keyboard focus works only in the active window, so the keys below wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, awaited::kBoundMs));
    list.setFocus();
    {
        // With the signals blocked, setting the cell cannot choose the line by itself. The buttons
        // are then switched off, so it must be the Down key that enables them.
        const QSignalBlocker block(&list);
        list.setCurrentCell(1, 1);
    }
    w->cmdOption[0]->setEnabled(false);
    w->cmdOption[1]->setEnabled(false);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_TRUE(w->cmdOption[0]->isEnabled());
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    box.Clear();
    // No is enough here: it shows that Enter asks to revoke the line, and nothing is reversed.
    box.Answer(ui::vbNo);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_FALSE(box.Texts().isEmpty());
    EXPECT_TRUE(box.Texts().front().startsWith(QStringLiteral("Are you sure"))) << box.Texts().join(u'|').toStdString();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_FALSE(list.hasFocus());
    G2().setFocus();
    QTest::keyClick(&G2(), Qt::Key_Tab);
    EXPECT_FALSE(G2().hasFocus());
}

// A list of a single posted line: the arrows choose it as they choose a line of a longer list,
// though the list cannot move off it.
TEST_F(Receivable, TheArrowsChooseTheOnlyPostedLine)
{
    Load(QStringLiteral("2400202"), true);
    Type(QStringLiteral("ER"));
    Type(QStringLiteral("5920"));
    Type(QStringLiteral("1"));
    Press(0);
    ui::FlexGrid& list = *w->mshflexList;
    // The header and one posted line.
    ASSERT_EQ(list.Rows(), 2) << box.Texts().join(u'|').toStdString();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, awaited::kBoundMs));
    list.setFocus();
    // The current row stays at 1 for both keys, so the choice cannot hang on a change of the
    // current cell. The buttons are switched off again before the second key, so that each key is
    // tested by itself.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        w->cmdOption[0]->setEnabled(false);
        w->cmdOption[1]->setEnabled(false);
        QTest::keyClick(&list, key);
        EXPECT_EQ(list.Row(), 1);
        EXPECT_TRUE(w->cmdOption[0]->isEnabled()) << key;
        EXPECT_TRUE(w->cmdOption[1]->isEnabled()) << key;
    }
}

} // namespace

namespace {

// An item left out of a package stays for the save while a line of its package stands, and goes
// with the package's last line.
TEST_F(Receivable, AnItemLeftOutOfAPackageGoesWithThePackagesLastLine)
{
    dialogs["frmListPackage"] = [](QDialog* d) { PickPackage(d, QStringLiteral("S001")); };
    Load(QStringLiteral("2400202"), true);
    Press(1);
    ASSERT_EQ(At(1, Code), QStringLiteral("M003")) << box.Texts().join(u'|').toStdString();
    // The items left out are kept in a grid of their own, apart from the entry lines. After this
    // pick M003 is an entry line and S001 is the one item left out.
    const std::vector<charges::UnusedPackageItem> left = charges::ReadUnusedPackageItems(*w->mshflexPackageItems);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().itemCode, QStringLiteral("S001"));
    G2().setCurrentCell(1, charges::ChargeCol::Dept);
    box.Clear();
    Press(4); // Delete, answered Yes
    EXPECT_TRUE(charges::ReadUnusedPackageItems(*w->mshflexPackageItems).empty()) << box.Texts().join(u'|').toStdString();
}

} // namespace
