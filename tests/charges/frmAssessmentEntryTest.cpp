// The walk-in assessment window (name box, save under a "C...T" number, revoke and reprint
// through the status classifier) and the cash credit memo advice of a paid cash line.
#include "AssessmentWindowFixture.h"

#include "charges/frmAssessmentEntry.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmCashCM.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/CurrentPatient.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using charges::frmAssessmentEntry;
using charges::frmCashCM;
namespace ChargeCol = charges::ChargeCol;
namespace WalkListCol = charges::WalkListCol;
namespace CashCMCol = charges::CashCMCol;
using foundation::G;

// Each test gets a fresh window with four departments and ER as its station. The message box, the
// dialog handlers, the caught reports and the sign-in count and user are inherited from the base
// fixture, and the tests read results from them and from the database.
class WalkInAssessment : public AssessmentWindowFixture
{
protected:
    void SetUp() override
    {
        AssessmentWindowFixture::SetUp();
        w = std::make_unique<frmAssessmentEntry>();
        QList<shell::ChargingDepartment> departments;
        for (const char* d : {"ER", "PH", "LB", "MD"})
            departments.append({QLatin1String(d), QLatin1String(d)});
        w->ShowDepartments(departments, QStringLiteral("ER"));
        w->show();
        // The focus tests depend on an active window, since QApplication::focusWidget() is null
        // while no widget of the program has the focus.
        w->activateWindow();
        G().HospitalShowAmount = true;
        w->mshflexEntry->SetColWidth(ChargeCol::UnitPrice, 1000);
        w->mshflexEntry->SetColWidth(ChargeCol::Amount, 1000);
        // The requesting doctor of a line that needs one.
        dialogs["frmRequestingDoctor"] = [](QDialog* d) {
            // The handler gets a plain QDialog and static_cast checks nothing at run time, so the
            // key above must belong to this dialog class.
            auto* prompt = static_cast<chart::frmRequestingDoctor*>(d);
            // Box 1 takes the doctor's code and box 0 the name; the name is what the slip is later
            // expected to print.
            prompt->txtRequestingDoctor_1->setText(QStringLiteral("D0101"));
            prompt->txtRequestingDoctor_0->setText(QStringLiteral("SALVADOR, ERNESTO"));
            prompt->cmdOk->click();
        };
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, the reverse of SetUp, so it never
        // outlives what the base prepared.
        w.reset();
        AssessmentWindowFixture::TearDown();
    }
    // Puts the text into the cell the entry box stands on and presses Return. setText replaces
    // whatever the box held. Calls in a row rely on the window moving on by itself: after MoveTo
    // the Dept cell, "ER", "5914" and "2" land in department, code and quantity.
    void Enter(const QString& text)
    {
        w->txtEntry->setText(text);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    // Returns the first matching row below the heading, or -1 when there is none. The status is
    // compared trimmed, because a cell can carry spaces around it; the name must match exactly,
    // and an empty name matches every row.
    int ListRow(const QString& status, const QString& name = QString())
    {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, WalkListCol::Status).trimmed() == status &&
                (name.isEmpty() || w->mshflexList->TextMatrix(r, WalkListCol::Name) == name))
                return r;
        return -1;
    }
    // The counter holds the number the next slip will take, so a test reads it before saving. With
    // 57 in it, the save makes slip C57T and leaves 58.
    int ChargeSlip() { return Count(QStringLiteral("SELECT ChargeSlip FROM PATIENT_DATA..tbERChargeSlip")); }

    std::unique_ptr<frmAssessmentEntry> w;
};

TEST_F(WalkInAssessment, EnterInTheNameBoxMovesOnOnlyAfterAName)
{
    w->txtName->setFocus();
    // Lets the pending focus change take effect before the first check.
    QApplication::processEvents();
    // sendEvent does not take ownership, so one event on the stack can be sent twice. With the box
    // empty the focus must stay; with a name in it the focus must leave, wherever it goes next.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->txtName, &enter);
    EXPECT_EQ(QApplication::focusWidget(), w->txtName);
    w->txtName->setText(QStringLiteral("O'BRIEN, JAMES"));
    QApplication::sendEvent(w->txtName, &enter);
    EXPECT_NE(QApplication::focusWidget(), w->txtName);
}

// Two refused quantities come first, then a good one is saved, and the same slip is followed
// through the table, the printed report, the cleared name box and the list.
TEST_F(WalkInAssessment, SavesAnApostropheNameUnderACashSlipNumberAndPrintsIt)
{
    G().NursingAssessmentMaxItems = 1; // one line is a slip
    const int slip = ChargeSlip();
    w->txtName->setText(QStringLiteral("O'BRIEN, JAMES"));
    w->Entry().MoveTo(1, ChargeCol::Dept);
    Enter(QStringLiteral("ER"));
    Enter(QStringLiteral("5914"));
    Enter(QStringLiteral("1/2"));
    // A fraction is refused at the quantity cell. The exact comparison also shows that the
    // department and the code raised no message before it.
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("You are only allowed to enter whole number for quantity.")});
    box.Clear();
    w->Entry().MoveTo(1, ChargeCol::Qty);
    Enter(QStringLiteral("0"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Quantity should be greater than zero(0).")});
    box.Clear();
    // The zero refusal hides the entry box, so the quantity cell has to be opened again before
    // typing.
    w->Entry().MoveTo(1, ChargeCol::Qty);
    Enter(QStringLiteral("2"));
    // Quantity 2 at the fee's unit price of 300 gives 600.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::Amount), QStringLiteral("600"));
    EXPECT_EQ(w->mshflexEntry->Rows(), 2); // the limit: no second line
    w->Command1_Click(0);
    const QString number = QStringLiteral("C%1T").arg(slip);
    EXPECT_EQ(ChargeSlip(), slip + 1);
    // The number is bound as a parameter. The row found by it must hold the name with its
    // apostrophe unchanged.
    const db::Recordset rs = db.Own().open(QStringLiteral("SELECT PatientName, HospNum, idnum, AssessType, Quantity, Amount "
                                                           "FROM BILLING..tbCashAssessment WHERE AssessNum = ?"),
                                            {number});
    // Stops here if the slip is not stored as one row, since Rows()[0] below needs it; the message
    // box texts then tell why the save was refused.
    ASSERT_EQ(rs.RecordCount(), 1) << box.Texts().join(u'|').toStdString();
    // A walk-in has no hospital or account number, so both columns hold the word CASH, and the
    // type is W. The list is drawn from rows with this account and type.
    EXPECT_EQ(rs.Rows()[0], (QVariantList{QStringLiteral("O'BRIEN, JAMES"), QStringLiteral("CASH"), QStringLiteral("CASH"),
                                          QStringLiteral("W"), 2.0, 600.0}));
    ASSERT_EQ(reports.size(), 1);
    // Param takes the report's place in the order of printing and then the parameter's index, both
    // from zero.
    EXPECT_EQ(Param(0, 0), number);
    EXPECT_EQ(Param(0, 2), QStringLiteral("O'BRIEN, JAMES"));
    EXPECT_EQ(Param(0, 5), QStringLiteral("ER/OPD"));
    EXPECT_TRUE(Param(0, 7).isEmpty()); // no chart patient's account
    EXPECT_EQ(Param(0, 8), QStringLiteral("ER")); // the window's station
    EXPECT_TRUE(w->txtName->text().isEmpty());
    // The test asks for no reload, so the save itself must have brought the new slip into the
    // list.
    EXPECT_EQ(w->mshflexList->TextMatrix(ListRow(QStringLiteral("UNPAID"), QStringLiteral("O'BRIEN, JAMES")),
                                         WalkListCol::SlipNumber),
              number);
}

// A walk-in slip goes to the cashier with the requesting doctor stored on its lines and the total
// of what stands; its station is the window's own, and it names no account. A revoked line leaves
// the reprint.
TEST_F(WalkInAssessment, TheSlipTotalsWhatStandsWithItsDoctorAndTheWindowsStation)
{
    // Another patient chosen in the list: nothing of that patient's goes on a walk-in's slip.
    foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
    w->txtName->setText(QStringLiteral("REYES, LITO"));
    w->Entry().MoveTo(1, ChargeCol::Dept);
    Enter(QStringLiteral("ER"));
    Enter(QStringLiteral("5914"));
    Enter(QStringLiteral("1"));
    w->Entry().MoveTo(2, ChargeCol::Dept);
    Enter(QStringLiteral("PH"));
    Enter(QStringLiteral("M001"));
    // Both amounts are read off the grid before the save, so the printed figures are checked
    // against what the window showed at entry.
    const QString feeAmount = w->mshflexEntry->TextMatrix(1, ChargeCol::Amount);
    const QString medicineAmount = w->mshflexEntry->TextMatrix(2, ChargeCol::Amount);
    // No quantity was typed for the medicine, so its amount must follow from the code alone. The
    // ER fee differs: it has no amount until a quantity is entered.
    ASSERT_FALSE(medicineAmount.isEmpty());
    const int slip = ChargeSlip();
    w->Command1_Click(0);
    const QString number = QStringLiteral("C%1T").arg(slip);
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Param(0, 7), QString()); // no account
    EXPECT_EQ(Param(0, 8), QStringLiteral("ER")); // the window's station
    // The grid shows amounts in short form and the slip with two decimals: "300" becomes "300.00".
    const auto money = [](const QString& amount) { return QString::number(amount.toDouble(), 'f', 2); };
    QStringList printed = PrintedTexts(0);
    // QStringList::contains compares whole texts, so the label and the doctor's name must be
    // printed together as one text.
    EXPECT_TRUE(printed.contains(QStringLiteral("Requesting doctor: SALVADOR, ERNESTO"))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Items: 2"))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(money(QString::number(feeAmount.toDouble() + medicineAmount.toDouble()))))
        << printed.join(u'|').toStdString();
    // Here each text is searched inside as well, so an account number within a longer line would
    // also fail the test.
    for (const QString& t : printed)
        EXPECT_FALSE(t.contains(QStringLiteral("Account:")) || t.contains(QStringLiteral("240002B"))) << t.toStdString();

    // The medicine revoked; the slip reprinted from its other line.
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (w->mshflexList->TextMatrix(r, WalkListCol::SlipNumber) == number &&
            w->mshflexList->TextMatrix(r, 7) == u"PH") // the line's department
            w->mshflexList->setCurrentCell(r, 2);
    // Option 1 revokes the current row and option 0 reprints its slip. The row was picked by slip
    // number and department together, because both lines share the number and the patient's name.
    w->cmdOption_Click(1);
    ASSERT_EQ(box.Texts().last(), QStringLiteral("Assessment was successfully revoked."));
    // The medicine line now reads REVOKED, so UNPAID with this name can only find the fee line.
    w->mshflexList->setCurrentCell(ListRow(QStringLiteral("UNPAID"), QStringLiteral("REYES, LITO")), 2);
    w->cmdOption_Click(0);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(Param(1, 0), number);
    EXPECT_EQ(Param(1, 7), QString());
    EXPECT_EQ(Param(1, 8), QStringLiteral("ER"));
    printed = PrintedTexts(1);
    EXPECT_TRUE(printed.contains(QStringLiteral("Requesting doctor: SALVADOR, ERNESTO"))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Items: 1"))) << printed.join(u'|').toStdString();
    // With a quantity of 1 the three figures are equal, for example 300.00 each. Had the revoked
    // medicine still been added in, the total would differ and the count would fall to two.
    EXPECT_EQ(printed.count(money(feeAmount)), 3) << printed.join(u'|').toStdString(); // unit price, amount, total
    EXPECT_FALSE(printed.contains(QStringLiteral("M001"))) << printed.join(u'|').toStdString();
}

// The name is checked before the lines, and both refusals come before the sign-in, which is why no
// sign-in is counted at the end.
TEST_F(WalkInAssessment, ASaveNeedsANameAndACompleteLine)
{
    w->Command1_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please enter the patient`s name.")});
    box.Clear();
    w->txtName->setText(QStringLiteral("CRUZ, ANA"));
    w->Entry().MoveTo(1, ChargeCol::Dept);
    Enter(QStringLiteral("ER"));
    Enter(QStringLiteral("5914")); // no amount before the quantity
    // The line has a department and a code but no amount, and that is enough for the save to treat
    // it as blank.
    w->Command1_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save a blank charge! Please enter charges first.")});
    EXPECT_EQ(signIns, 0);
}

// Whether a price can be typed is decided by the line the cursor is on: a doctor's fee is open, a
// stock item is closed, even when both stand in one grid.
TEST_F(WalkInAssessment, ADoctorsFeeAfterAnotherLineKeepsItsPriceOpen)
{
    w->Entry().MoveTo(1, ChargeCol::Dept);
    Enter(QStringLiteral("PH"));
    Enter(QStringLiteral("M001"));
    w->Entry().MoveTo(2, ChargeCol::Dept);
    Enter(QStringLiteral("MD"));
    Enter(QStringLiteral("D0101"));
    w->Entry().MoveTo(2, ChargeCol::UnitPrice);
    EXPECT_EQ(w->mshflexEntry->Col(), ChargeCol::UnitPrice);
    EXPECT_TRUE(w->txtEntry->isVisible());
    Enter(QStringLiteral("750"));
    // No quantity was typed, and the amount equals the price, as for a quantity of one.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(2, ChargeCol::Amount), QStringLiteral("750"));
    // The stock line's price stays closed.
    w->Entry().MoveTo(1, ChargeCol::UnitPrice);
    // ExcemptCol is asked after the move back to row 1, because its answer depends on the current
    // line and row 2 has just had the same column open.
    EXPECT_TRUE(w->Entry().ExcemptCol(ChargeCol::UnitPrice));
}

// A unit price refused below the line's least goes back to that least and the amount with it: the
// slip never carries an amount of a price no longer on the line. A refused quantity hides the box
// and leaves the line as it stood.
TEST_F(WalkInAssessment, ARefusedPriceOrQuantityLeavesTheLineAtWhatItShows)
{
    w->txtName->setText(QStringLiteral("REYES, LITO"));
    w->Entry().MoveTo(1, ChargeCol::Dept);
    Enter(QStringLiteral("MD"));
    Enter(QStringLiteral("D0101"));
    w->Entry().MoveTo(1, ChargeCol::Qty);
    Enter(QStringLiteral("2"));
    w->Entry().MoveTo(1, ChargeCol::UnitPrice);
    Enter(QStringLiteral("150"));
    // 2 x 150 = 300, the amount that must not survive the refusal below.
    ASSERT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::Amount), QStringLiteral("300"));
    box.Clear();
    w->Entry().MoveTo(1, ChargeCol::UnitPrice);
    Enter(QStringLiteral("-5"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Unit Price should be greater or equal to 0")});
    // The least price of this line is 0, so -5 puts 0 in the cell and the amount is worked out
    // again as 2 x 0 = 0.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::UnitPrice), QStringLiteral("0"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::Amount), QStringLiteral("0"));
    // A refused price keeps the box open with the least price in it, ready to be typed over; a
    // refused quantity, further down, closes it.
    EXPECT_TRUE(w->txtEntry->isVisible());
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("0"));

    box.Clear();
    w->Entry().MoveTo(1, ChargeCol::Qty);
    Enter(QStringLiteral("0"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Quantity should be greater than zero(0).")});
    EXPECT_FALSE(w->txtEntry->isVisible());
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::Qty), QStringLiteral("2"));

    box.Clear();
    w->Command1_Click(0);
    const db::Recordset stored = db.Own().open(QStringLiteral(
        "SELECT Quantity, Amount FROM BILLING..tbCashAssessment WHERE PatientName = 'REYES, LITO'"));
    ASSERT_EQ(stored.RecordCount(), 1) << box.Texts().join(u'|').toStdString();
    // A zero amount can be saved, unlike an empty one, which counts as a blank charge. The row
    // holds the kept quantity 2 and the corrected amount 0, not the earlier 300.
    EXPECT_EQ(stored.Rows()[0], (QVariantList{2.0, 0.0}));
}

// Another department on a looked-up line asks first and empties the line: an item kept under the
// new department would be saved under a revenue it does not belong to.
TEST_F(WalkInAssessment, AnotherDepartmentOnALookedUpLineEmptiesIt)
{
    w->Entry().MoveTo(1, ChargeCol::Dept);
    Enter(QStringLiteral("ER"));
    Enter(QStringLiteral("5914"));
    ASSERT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::Code), QStringLiteral("5914"));
    // Read now, because the line is emptied later; trimmed, because the question shows the
    // description without its outer spaces.
    const QString description = w->mshflexEntry->TextMatrix(1, ChargeCol::Description).trimmed();
    // The answer must be set before the key is sent, since the question comes up and is answered
    // inside Enter.
    box.Answer(ui::vbNo);
    w->Entry().MoveTo(1, ChargeCol::Dept);
    Enter(QStringLiteral("PH"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("This will remove ") + description +
                                       QStringLiteral(".\r\n\r\nAre you sure you want to continue?")});
    // After No, the old department is back in the cell and the item is untouched.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::Dept), QStringLiteral("ER"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::Code), QStringLiteral("5914"));
    box.Answer(ui::vbYes);
    w->Entry().MoveTo(1, ChargeCol::Dept);
    Enter(QStringLiteral("PH"));
    // After Yes, the new department stays and the code and price are gone, so the line must be
    // looked up again.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeCol::Dept), QStringLiteral("PH"));
    EXPECT_TRUE(w->mshflexEntry->TextMatrix(1, ChargeCol::Code).isEmpty());
    EXPECT_TRUE(w->mshflexEntry->TextMatrix(1, ChargeCol::UnitPrice).isEmpty());
}

TEST_F(WalkInAssessment, RevokeAndReprintGoByTheStatus)
{
    // The list's status comes from two columns: RecordStatus R reads REVOKED, otherwise any text
    // in ORNumber is shown itself, and with both empty the line is UNPAID. These rows cover a
    // receipt number, the word Given and an open line.
    db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, AssessType, "
                           "RevenueID, ItemID, Description, Quantity, Amount, ORNumber, RecordStatus) VALUES "
                           "('CASH', 'CASH', 'PAID, ONE', '2026-01-01 10:00:00', 'C1T', 'W', 'ER', '5914', 'ER FEE', 1, 300, 'OR-1', ''), "
                           "('CASH', 'CASH', 'GIVEN, ONE', '2026-01-01 10:00:00', 'C2T', 'W', 'ER', '5914', 'ER FEE', 1, 300, 'Given', ''), "
                           "('CASH', 'CASH', 'OPEN, ONE', '2026-01-01 10:00:00', 'C3T', 'W', 'ER', '5914', 'ER FEE', 1, 300, '', '')"));
    // The rows went straight into the table, so the window knows nothing of them until it reloads.
    w->LoadAssessmentList();
    // A receipt number and the word Given are refused alike: any text in ORNumber closes the line
    // to revoking.
    for (const char* status : {"OR-1", "Given"}) {
        SCOPED_TRACE(status);
        box.Clear();
        w->mshflexList->setCurrentCell(ListRow(QLatin1String(status)), 2);
        w->mshflexList_DblClick();
        EXPECT_EQ(box.Texts(),
                  QStringList{QStringLiteral("Can't revoke this assessment. It is already been PROCESSED BY the CASHIER.")});
    }
    box.Clear();
    // None of the rows inserted above is revoked, so this one must already be in the fixture's
    // data.
    w->mshflexList->setCurrentCell(ListRow(QStringLiteral("REVOKED")), 2);
    w->cmdOption_Click(1);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't revoke this assessment. It is already been REVOKED.")});
    // All three refusals came before anyone was asked to sign in.
    EXPECT_EQ(signIns, 0);
    // Reprint of a revoked line: refused; of a paid one: printed with today's date.
    box.Clear();
    w->cmdOption_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't reprint this asssessment. It is already been REVOKED.")});
    const QDateTime now(QDate(2026, 4, 2), QTime(15, 4, 5));
    // With the clock fixed, the reprint's date and time can be checked exactly: 15:04:05 must
    // print as 03:04:05 PM, and the date must be this one, not the line's own 2026-01-01.
    db::SetFixedClock(now);
    w->mshflexList->setCurrentCell(ListRow(QStringLiteral("OR-1")), 2);
    w->cmdOption_Click(0);
    // Released right after the click and before the ASSERT, which would otherwise leave the test
    // with the clock still fixed for the tests that follow.
    db::SetFixedClock({});
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(Param(0, 0), QStringLiteral("C1T"));
    EXPECT_EQ(Param(0, 1), QStringLiteral("04/02/2026"));
    EXPECT_EQ(Param(0, 2), QStringLiteral("PAID, ONE"));
    EXPECT_EQ(Param(0, 6), QStringLiteral("03:04:05 PM"));
    // Cancelled sign-in: nothing; signed in: revoked.
    const int row = ListRow(QStringLiteral("UNPAID"), QStringLiteral("OPEN, ONE"));
    w->mshflexList->setCurrentCell(row, 2);
    signInUser.clear();
    box.Clear();
    w->cmdOption_Click(1);
    EXPECT_EQ(box.Count(), 0);
    signInUser = QStringLiteral("N1001");
    // Finding the line under UNPAID again also shows that the cancelled sign-in left it as it was.
    w->mshflexList->setCurrentCell(ListRow(QStringLiteral("UNPAID"), QStringLiteral("OPEN, ONE")), 2);
    w->cmdOption_Click(1);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Assessment was successfully revoked.")});
    // Revoking marks the row with R and keeps it in the table.
    EXPECT_EQ(Value(QStringLiteral("SELECT RecordStatus FROM BILLING..tbCashAssessment WHERE AssessNum = 'C3T'")),
              QStringLiteral("R"));
}

// Every walk-in line, the newest first (the later entered first within one time), with the
// procedure's fields as they read: numbers in their short form, the particulars put together,
// the time as the program writes it in a column wide enough for it, and the status.
TEST_F(WalkInAssessment, TheListShowsEveryLineNewestFirstWithItsTexts)
{
    // The rows are entered out of order on purpose of the sort: FIRST and SAME share one time and
    // one slip, LATER is a day newer, and OTHER is an hour older with the description CBC under
    // another item.
    db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, AssessType, "
                           "RevenueID, ItemID, Description, Quantity, Amount, UserID, ORNumber, RecordStatus) VALUES "
                           "('CASH', 'CASH', 'FIRST, ONE', '2026-01-01 10:00:00', 'C5T', 'W', 'LB', 'L001', 'CBC', 2, 125.5, "
                           "'N1001', '', ''), "
                           "('CASH', 'CASH', 'LATER, TWO', '2026-01-02 21:05:09', 'C6T', 'W', 'PH', NULL, 'NO ITEM', 1, 40, "
                           "NULL, ' OR-9 ', ''), "
                           "('CASH', 'CASH', 'SAME, TIME', '2026-01-01 10:00:00', 'C5T', 'W', 'LB', 'L002', 'FBS', 1, 90, "
                           "'N1001', '', 'R'), "
                           "('CASH', 'CASH', 'OTHER, ITEM', '2026-01-01 09:00:00', 'C4T', 'W', 'LB', 'L009', 'CBC', 1, 10, "
                           "'N1001', '', '')"));
    w->LoadAssessmentList();
    ui::FlexGrid& list = *w->mshflexList;
    const QStringList heads{"LineNo", "PatientName", "Quantity", "Amount", "Particulars", "AssessNum",
                            "RevenueID", "UserID", "TransDate", "ItemID", "Status"};
    // Column 0 is left out, so heading c stands at c - 1. The bare column numbers used in these
    // tests follow from this list: 5 is Particulars, 7 RevenueID and 9 TransDate.
    for (int c = 1; c < WalkListCol::Count; ++c)
        EXPECT_EQ(list.TextMatrix(0, c), heads.at(c - 1));
    // Starts at the patient's name and leaves out the line number, which depends on what else is
    // in the list.
    const auto line = [&list](int r) {
        QStringList texts;
        for (int c = 2; c < WalkListCol::Count; ++c)
            texts << list.TextMatrix(r, c);
        return texts;
    };
    // One row for the heading and one for each walk-in line, including those the fixture already
    // had.
    EXPECT_EQ(list.Rows(), 1 + Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment "
                                                    "WHERE idnum = 'CASH' AND AssessType = 'W'")));
    // The other rows are checked relative to this one, so newer lines in the fixture's data would
    // not disturb the test.
    const int later = ListRow(QStringLiteral("OR-9"));
    ASSERT_GE(later, 1);
    // Without an item the particulars stay empty although the row has a description, and a missing
    // user reads as empty text. The status keeps its spaces in the cell; ListRow found it only
    // because it trims.
    EXPECT_EQ(line(later),
              (QStringList{"LATER, TWO", "1", "40", "", "C6T", "PH", "", "01/02/2026 09:05:09 PM", "", " OR-9 "}));
    // SAME was entered after FIRST at the same time, so it stands above it. The particulars are
    // built as description, department and item: FBS (LB-L002).
    EXPECT_EQ(line(later + 1), (QStringList{"SAME, TIME", "1", "90", "FBS (LB-L002)", "C5T", "LB", "N1001",
                                            "01/01/2026 10:00:00 AM", "L002", "REVOKED"}));
    EXPECT_EQ(line(later + 2), (QStringList{"FIRST, ONE", "2", "125.5", "CBC (LB-L001)", "C5T", "LB", "N1001",
                                            "01/01/2026 10:00:00 AM", "L001", "UNPAID"}));
    // The same description under another item.
    for (int r = 1; r < list.Rows(); ++r) {
        if (list.TextMatrix(r, WalkListCol::Name) == u"OTHER, ITEM") {
            EXPECT_EQ(list.TextMatrix(r, 5), QStringLiteral("CBC (LB-L009)"));
        }
    }
    EXPECT_EQ(list.TextMatrix(later + 2, WalkListCol::LineKey),
              Value(QStringLiteral("SELECT AssessID FROM BILLING..tbCashAssessment WHERE PatientName = 'FIRST, ONE'")));
    const int dateCol = 9;
    // Column widths are in twips and font metrics in pixels, so the text's width plus 12 pixels of
    // margin is converted before comparing.
    EXPECT_GE(list.ColWidth(dateCol),
              (list.fontMetrics().horizontalAdvance(list.TextMatrix(later, dateCol)) + 12) * ui::TwipsPerPixel);
    EXPECT_EQ(list.Row(), 1);
}

// The cash credit memo ------------------------------------------------------------------------------

class CashCreditMemo : public AssessmentWindowFixture
{
protected:
    // Holds the number the next advice will take; like the slip counter, it is read before a save
    // and must be one higher after it.
    int AdviceCounter() { return Count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")); }
    // Finds an item's row by its exact code, or gives -1. Callers look it up again after a save,
    // since the grid is filled anew.
    int RowOf(frmCashCM& cm, const char* item)
    {
        for (int r = 1; r < cm.mshFlexCashCM->Rows(); ++r)
            if (cm.mshFlexCashCM->TextMatrix(r, CashCMCol::ItemCode) == QLatin1String(item))
                return r;
        return -1;
    }
};

TEST_F(CashCreditMemo, TheCashWindowOffersItForAPaidLineOnly)
{
    charges::frmCashAssessment cash;
    chart::ChartHandOver h;
    h.header.idNum = QStringLiteral("240003B");
    h.header.hospNum = QStringLiteral("10003");
    h.header.patient = QStringLiteral("BAUTISTA, LIGAYA");
    // The window is given its patient through the chart hand-over, before it is shown.
    cash.TakeChartHandOver(h);
    cash.show();
    G().HospitalShowAmount = true;
    for (int r = 1; r < cash.mshflexList->Rows(); ++r) {
        const QString status = cash.mshflexList->TextMatrix(r, charges::CashListCol::Status).trimmed();
        cash.mshflexList->setCurrentCell(r, 2);
        // The click handler is called directly, because moving the current cell from code is not a
        // click.
        cash.mshflexList_Click();
        EXPECT_TRUE(cash.cmdCashCM->isVisible());
        // The button is shown on every row but enabled only where the status is a receipt number
        // beginning with OR.
        EXPECT_EQ(cash.cmdCashCM->isEnabled(), status.startsWith(u"OR")) << status.toStdString();
    }
    int opened = 0;
    // The checks sit in the handler because the memo window is reached only while the click below
    // runs. The counter is captured by reference, so the handler must not run after this test
    // ends.
    dialogs["frmCashCM"] = [&opened](QDialog* d) {
        auto* cm = static_cast<frmCashCM*>(d);
        EXPECT_EQ(cm->ORNumber, QStringLiteral("OR-778812"));
        EXPECT_EQ(cm->mshFlexCashCM->Rows(), 3); // the two items of the receipt
        ++opened;
    };
    for (int r = 1; r < cash.mshflexList->Rows(); ++r) {
        if (cash.mshflexList->TextMatrix(r, charges::CashListCol::Status).trimmed() == u"OR-778812") {
            cash.mshflexList->setCurrentCell(r, 2);
            cash.mshflexList_Click();
            cash.cmdCashCM->click();
            // The receipt covers two items, so its number can stand on more than one row; one
            // opening is enough.
            break;
        }
    }
    // If the memo window never opened, the checks in the handler would never run and the test
    // would pass without them.
    EXPECT_EQ(opened, 1);
}

TEST_F(CashCreditMemo, SavesTheChosenItemsUnderOneAdviceAndPrintsIt)
{
    frmCashCM cm(QStringLiteral("240003B"), QStringLiteral("BAUTISTA, LIGAYA"), QStringLiteral("OR-778812"));
    EXPECT_EQ(cm.lblPatient[1]->text(), QStringLiteral(" OR-778812"));
    const int before = AdviceCounter();
    // Index 1 is the save. With nothing chosen it is refused before the sign-in.
    cm.lblExit_Click(1);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select item(s) to Process Cash Credit Memo.")});
    EXPECT_EQ(signIns, 0);
    const int fee = RowOf(cm, "5914");
    const int drug = RowOf(cm, "M001");
    ASSERT_GE(fee, 1);
    ASSERT_GE(drug, 1);
    cm.mshFlexCashCM_Click(fee);
    cm.mshFlexCashCM_Click(fee); // twice: unselected again
    EXPECT_TRUE(cm.mshFlexCashCM->TextMatrix(fee, CashCMCol::Selected).isEmpty());
    cm.mshFlexCashCM_Click(fee);
    cm.mshFlexCashCM_Click(drug);
    // Cancelled sign-in, then No: nothing saved, the counter as it was.
    signInUser.clear();
    box.Clear();
    // Answers the question that follows a cancelled sign-in, and must be set before the save is
    // started.
    box.Answer(ui::vbNo);
    cm.lblExit_Click(1);
    EXPECT_EQ(AdviceCounter(), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise")), 0);
    signInUser = QStringLiteral("N1001");
    box.Clear();
    // The items are not chosen again, so the selection must have survived the cancelled attempt.
    cm.lblExit_Click(1);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Item(s) Successfully Saved.")});
    // The advice takes the counter's value from before the save: 12 gives ER12 and leaves 13.
    const QString advice = QStringLiteral("ER%1").arg(before);
    EXPECT_EQ(AdviceCounter(), before + 1);
    // Joins the saved lines into one text, in the order of AdviseID. Both must be under the one
    // advice number, each with its amount as price times quantity: 300 x 1 = 300 and 5 x 4 = 20.
    EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(ItemID || ':' || UnitPrice || 'x' || Quantity || '=' || Amount, ',') FROM "
                                   "(SELECT * FROM BILLING..tbCashCMAdvise WHERE AdviseNum = ? ORDER BY AdviseID)"),
                    {advice}),
              QStringLiteral("5914:300.0x1.0=300.0,M001:5.0x4.0=20.0"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(Param(0, 0), QStringLiteral("OR-778812"));
    EXPECT_EQ(Param(0, 1), advice);
    EXPECT_TRUE(reports[0].directPrint);
    // The saved items come back pending; the reprint sends the row's own advice and writes nothing.
    const int pending = RowOf(cm, "M001");
    EXPECT_EQ(cm.mshFlexCashCM->TextMatrix(pending, CashCMCol::Status), QStringLiteral("2"));
    // The reprint works from the current row, so the pending line is made current first.
    cm.mshFlexCashCM->setCurrentCell(pending, 1);
    cm.mnuReprintCM_Click();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(Param(1, 1), advice);
    // A reprint uses up no advice number.
    EXPECT_EQ(AdviceCounter(), before + 1);
}

TEST_F(CashCreditMemo, AQuantityOfZeroOrNoNumberIsRefused)
{
    frmCashCM cm(QStringLiteral("240003B"), QStringLiteral("BAUTISTA, LIGAYA"), QStringLiteral("OR-778812"));
    const int drug = RowOf(cm, "M001");
    for (const char* quantity : {"0", "X"}) {
        SCOPED_TRACE(quantity);
        box.Clear();
        // The quantity and the mark are written straight into the cells, past any check made while
        // typing, so the refusal has to come from the save itself.
        cm.mshFlexCashCM->SetTextMatrix(drug, CashCMCol::Qty, QLatin1String(quantity));
        cm.mshFlexCashCM->SetTextMatrix(drug, CashCMCol::Selected, QStringLiteral("1"));
        cm.lblExit_Click(1);
        // Asserted, because the next line reads the first message.
        ASSERT_EQ(box.Count(), 1);
        EXPECT_TRUE(box.Texts()[0].startsWith(QStringLiteral("The quantity of PARACETAMOL 500MG TAB")));
    }
    EXPECT_EQ(signIns, 0);
    // Both refusals came before the sign-in and before anything was written.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise")), 0);
}

} // namespace

namespace {

// By the keyboard: a line of the list chosen by the arrows enables Reprint and Revoke, Enter
// revokes it; Tab leaves the list and the grid.
TEST_F(WalkInAssessment, TheListAndTheGridAreWorkedByKeys)
{
    db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, AssessType, "
                           "RevenueID, ItemID, Description, Quantity, Amount, ORNumber, RecordStatus) VALUES "
                           "('CASH', 'CASH', 'OPEN, ONE', '2026-01-01 10:00:00', 'C3T', 'W', 'ER', '5914', 'ER FEE', 1, 300, '', ''), "
                           "('CASH', 'CASH', 'OPEN, TWO', '2026-01-01 10:00:00', 'C4T', 'W', 'ER', '5914', 'ER FEE', 1, 300, '', '')"));
    w->LoadAssessmentList();
    // Keys and focus need an active window, and the window system may take a while to grant that;
    // the wait is bounded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), awaited::kBoundMs));
    ui::FlexGrid& list = *w->mshflexList;
    ASSERT_GE(list.Rows(), 3);
    list.setFocus();
    // This may be row 1 when nothing newer is in the list, which is why the start row and the
    // arrow key below each have two cases.
    const int target = ListRow(QStringLiteral("UNPAID"), QStringLiteral("OPEN, TWO"));
    ASSERT_GE(target, 1);
    {
        // Without the blocker, placing the cursor could enable the buttons by itself, and the
        // arrow key would prove nothing.
        const QSignalBlocker block(&list);
        // Starts one row away from the target: for target 3 from row 2 with Down, for target 1
        // from row 2 with Up.
        list.setCurrentCell(target > 1 ? target - 1 : target + 1, 2);
    }
    // Both buttons are switched off by hand, so finding them enabled afterwards can only be the
    // work of the arrow key.
    w->cmdOption[0]->setEnabled(false);
    w->cmdOption[1]->setEnabled(false);
    QTest::keyClick(&list, target > 1 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(list.Row(), target);
    EXPECT_TRUE(w->cmdOption[0]->isEnabled());
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    // An empty user stands for a cancelled sign-in: the count of one shows that Enter reached the
    // revoke, while the line stays unrevoked.
    signInUser.clear();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(signIns, 1);
    list.setFocus();
    // Tab must hand the focus on and not step from cell to cell, or a keyboard user could not get
    // out of the list or the entry grid.
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_FALSE(list.hasFocus());
    w->mshflexEntry->setFocus();
    QTest::keyClick(w->mshflexEntry, Qt::Key_Tab);
    EXPECT_FALSE(w->mshflexEntry->hasFocus());
}

} // namespace
