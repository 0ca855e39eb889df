// The cash assessment window: line refusals, the save through the sign-in, the slip list with its
// revokes and the reprint, on the demo hospital's cash-basis patient.
#include "charges/frmCashAssessment.h"

#include "chart/ChartHeader.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "components/PatientSearch.h"
#include "foundation/CheckUserRight.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmSupervisorAccessCode.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Awaited.h"
#include "support/CloseWays.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/TickMarks.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace ChargeCol = charges::ChargeCol;
namespace CashListCol = charges::CashListCol;
using charges::frmCashAssessment;
using foundation::G;

// Fixture around one real window on the demo database. Two hooks stand in for what would need a
// person: the modal hook answers every dialog and the report hook collects each printed slip in
// `reports`. A test steers the sign-in through `signInUser` and `reloadAtSignIn`, queues
// message-box answers in `box`, then calls the window's handlers and checks the grids, the boxes
// and the stored rows.
class CashAssessment : public ::testing::Test
{
protected:
    // Connection, program folder, patient search and hooks must stand before the hand-over and
    // `show()`, because from there on the window may load its list or raise a dialog. The window
    // object itself already exists here, since members are constructed before SetUp runs.
    void SetUp() override
    {
        foundation::SetSharedConnection(&db.Conn());
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        auto* search = dynamic_cast<components::clsPatientSearch*>(patientSearch.get());
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        // Answers modal dialogs without showing them. The sign-in follows `signInUser`; any other
        // dialog, the requesting-doctor prompt among them, counts as closed without OK.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                ++signIns;
                // Closing the sign-in activates the window again, which reloads its list.
                if (reloadAtSignIn)
                    w.LoadAssessmentList();
                // An empty `signInUser` plays a cancelled sign-in: no user, no name and Rejected.
                // ValidationReason is then left as it was, so only an accepted sign-in supplies
                // the reason that a revoke stores.
                G().ValidatedUserID = signInUser;
                G().ValidatedUserName = signInUser.isEmpty() ? QString() : QStringLiteral("NURSE ONE");
                if (!signInUser.isEmpty())
                    G().ValidationReason = QStringLiteral("PATIENT'S REQUEST");
                return signInUser.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        shell::SetShowReportHook([this](const shell::ShownReport& shown) { reports << shown; });
        w.TakeChartHandOver(BautistaHandOver());
        w.show();
        G().HospitalShowAmount = true;
        G().HospitalPrintChargeSlip = true;
    }
    // Undoes the state that outlives the fixture. The parameters are reloaded after their rows are
    // deleted and while the connection is still shared, so settings switched on by one test do not
    // reach the next. The shared connection goes last because the steps before it may use it.
    void TearDown() override
    {
        // Both hooks capture `this`, so they must be gone before the fixture is destroyed.
        ui::SetModalHook({});
        shell::SetShowReportHook({});
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        foundation::Parameters().LoadParameters();
        G().ValidatedUserID.clear();
        components::SetPatientSearch(nullptr);
        foundation::SetProgramFolder(QString());
        foundation::SetSharedConnection(nullptr);
    }
    // The cash-basis visit of the demo, as the chart hands it over.
    static chart::ChartHandOver BautistaHandOver()
    {
        chart::ChartHandOver handOver;
        handOver.header.patient = QStringLiteral("BAUTISTA, LIGAYA");
        handOver.header.idNum = QStringLiteral("240003B");
        handOver.header.hospNum = QStringLiteral("10003");
        handOver.stationCode = QStringLiteral("ER");
        // These five are all the departments the window is told of, so a code outside them, such
        // as the ZZ of the first test, is unknown to it.
        for (const char* d : {"PH", "HS", "MD", "ER", "OX"})
            handOver.departments.append({QLatin1String(d), QLatin1String(d)});
        return handOver;
    }
    // A line as the item cell leaves it.
    void Line(int row, const char* dept, const char* code, const char* description, double price)
    {
        Line(w, row, dept, code, description, price);
    }
    // Writes the sixteen cells straight into the grid, past the cell editor, so none of the entry
    // checks or price lookups run. The quantity is 1, and the price goes into cells 5, 6 and 10
    // alike, which keeps the line consistent: 300 gives 300 for one unit. A price of 0 makes a
    // line that the save treats as incomplete.
    static void
    Line(frmCashAssessment& window, int row, const char* dept, const char* code, const char* description, double price)
    {
        ui::FlexGrid& g = *window.mshflexEntry;
        // The grid only grows here. Rows already beyond `row` stay, so a test can fill lines in
        // any order.
        if (g.Rows() <= row)
            g.SetRows(row + 1);
        const QString p = QString::number(price);
        const QStringList cells{QString::number(row), QLatin1String(dept), QLatin1String(code), QLatin1String(description),
                                QStringLiteral("1"), p, p, {}, {}, {}, p, QStringLiteral("0"), {}, {}, {}, QStringLiteral("Y")};
        for (int c = 0; c < cells.size(); ++c)
            g.SetTextMatrix(row, c, cells[c]);
    }
    // Types `text` into the cell's editor and presses Enter.
    void Enter(int row, int col, const QString& text)
    {
        w.Entry().MoveTo(row, col);
        w.txtEntry->setText(text);
        w.Entry().EditorKeyDown(13);
    }
    // Returns the first column of the first row as an integer. It therefore also reads a stored
    // number, such as the slip counter, and not only a COUNT(*).
    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }
    // Saves an ER fee line, signed in, the requesting-doctor prompt answered by `prompt`.
    void SaveAnsweringThePrompt(const std::function<int(chart::frmRequestingDoctor&)>& prompt)
    {
        ui::SetModalHook([this, prompt](QDialog* dialog) {
            if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(dialog))
                return prompt(*doctor);
            G().ValidatedUserID = signInUser;
            G().ValidatedUserName = QStringLiteral("NURSE ONE");
            return int(QDialog::Accepted);
        });
        Line(1, "ER", "5914", "EMERGENCY ROOM FEE", 300);
        // Queued before the click, since the save asks its question while Command1_Click is still
        // running.
        box.Answer(ui::vbYes);
        w.Command1_Click(0);
    }
    // Gives the first line with this status, or -1 if there is none; row 0 holds the headings.
    // Both ends of the cell are trimmed, so a receipt number stored as " OR-1" is found as "OR-1".
    int ListRowOf(const QString& status)
    {
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, CashListCol::Status).trimmed() == status)
                return r;
        return -1;
    }

    // The order of these members matters: `w` is constructed after the database, the patient
    // search and the message box and destroyed before them, so they exist for the window's whole
    // life.
    TestDb db{TestDb::Content::Demo};
    decltype(suite::CreatePatientSearchComponent()) patientSearch = suite::CreatePatientSearchComponent();
    ScriptedMsgBox box;
    frmCashAssessment w;
    QString signInUser = QStringLiteral("N1001");
    bool reloadAtSignIn = false;
    int signIns = 0;
    QList<shell::ShownReport> reports;
};

TEST_F(CashAssessment, RefusesAnUnknownDepartmentAndKeepsTheCell)
{
    Enter(1, ChargeCol::Dept, QStringLiteral("ZZ"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral(
                               "Department code does not exist! Please refer to the list of department codes.")});
    // The cell was empty before the entry, so keeping it means that the refused ZZ is not written
    // to the grid.
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Dept), QString());
}

TEST_F(CashAssessment, QuantityChecksAndAmounts)
{
    // Each case starts from one unit at 300. A refusal must leave 1 and 300 standing; an accepted
    // entry multiplies, so 2.5 gives 750 and 99999 gives 29999700, written in plain digits and not
    // in exponent form. An empty entry is refused with the same words as 0.
    const struct
    {
        const char* typed;
        bool allowDecimal;
        const char* message;
        const char* quantity;
        const char* amount;
    } cases[] = {
        {"0", false, "Quantity should be greater than zero(0).", "1", "300"},
        {"", false, "Quantity should be greater than zero(0).", "1", "300"},
        {"1/2", false, "You are only allowed to enter whole number for quantity.", "1", "300"},
        {"2.5", false, "You are only allowed to enter whole number for quantity.", "1", "300"},
        {"2.5", true, "", "2.5", "750"},
        {"99999", false, "", "99999", "29999700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Removed on every pass, so the decimal setting of the fifth case does not carry over to
        // the sixth. The change counts only once LoadParameters has read the table again.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        if (c.allowDecimal)
            db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                                   "('ERAllowDecimalQty', '1', '1')"));
        foundation::Parameters().LoadParameters();
        box.Clear();
        Line(1, "ER", "5914", "EMERGENCY ROOM FEE", 300);
        Enter(1, ChargeCol::Qty, QLatin1String(c.typed));
        // Joined into one string so that an empty expected message also proves that no box with a
        // text came up.
        EXPECT_EQ(box.Texts().join(u'|'), QLatin1String(c.message));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Qty), QLatin1String(c.quantity));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Amount), QLatin1String(c.amount));
    }
}

TEST_F(CashAssessment, StatSurchargeOnEveryUnit)
{
    // With a rate of 25, one unit at 100 costs 125, so three cost 375.
    G().HospitalStatCharging = true;
    G().HospitalCashStatRate = 25;
    Line(1, "ER", "5914", "EMERGENCY ROOM FEE", 100);
    Enter(1, ChargeCol::Qty, QStringLiteral("3"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Amount), QStringLiteral("375"));
    // Answering No gives 3 x 100 = 300 on the same line. The amount is thus worked out afresh from
    // the unit price and not from the 375 already in the cell.
    box.Answer(ui::vbNo);
    Enter(1, ChargeCol::Qty, QStringLiteral("3"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Amount), QStringLiteral("300"));
    // The flag is program-wide state that TearDown does not reset, so the test switches it off
    // itself.
    G().HospitalStatCharging = false;
}

TEST_F(CashAssessment, UnitPriceNotBelowTheLookedUpPrice)
{
    // The 500 written here is also the floor for the entry: 499 is refused, and both the cell and
    // the open editor return to 500. The 650 below passes and becomes the amount of the single
    // unit, so the price may be raised but not lowered.
    Line(1, "MD", "D0101", "SANTOS, JOSE", 500);
    Enter(1, ChargeCol::UnitPrice, QStringLiteral("499"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Unit Price should be greater >= 500")});
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::UnitPrice), QStringLiteral("500"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("500"));
    box.Clear();
    Enter(1, ChargeCol::UnitPrice, QStringLiteral("650"));
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Amount), QStringLiteral("650"));
}

TEST_F(CashAssessment, ANoCompleteLineSaveIsRefusedBeforeTheSignInAndKeepsTheGrid)
{
    w.Command1_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save a blank charge. Please enter a charge first.")});
    box.Clear();
    Line(1, "ER", "5914", "EMERGENCY ROOM FEE", 0); // priced 0: not complete
    w.Command1_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save a blank charge. Please enter a charge first.")});
    // The count is still 0 after both attempts, so the check for a complete line comes before
    // anyone is asked to sign in. The line priced 0 also stays in the grid, where it can be
    // finished.
    EXPECT_EQ(signIns, 0);
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Code), QStringLiteral("5914"));
}

TEST_F(CashAssessment, SavesTheCompleteLinesUnderOneSlipAndPrintsIt)
{
    // The demo already holds assessments, so the cancelled save is judged against this count and
    // not against zero.
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment"));
    Line(1, "PH", "M001", "PARACETAMOL 500MG TAB", 6);
    Line(2, "HS", "H001", "ECG", 350);
    // Has a code but no price. It must neither be stored nor stop the two complete lines, hence
    // the count of 2 further down.
    Line(3, "PH", "M002", "INCOMPLETE", 0);
    signInUser.clear(); // cancelled, then No: nothing stored
    box.Answer(ui::vbYes);
    box.Answer(ui::vbNo);
    w.Command1_Click(0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment")), before);
    signInUser = QStringLiteral("N1001");
    box.Clear();
    // The same grid is saved again without being refilled, which works only if the cancelled
    // attempt left the lines in place.
    w.Command1_Click(0);
    const db::Recordset rs = db.Own().open(QStringLiteral(
        "SELECT DISTINCT AssessNum FROM BILLING..tbCashAssessment WHERE UserID = 'N1001' AND AssessType = 'C' "
        "AND AssessNum = 'ER3001'"));
    ASSERT_FALSE(rs.IsEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE AssessNum = 'ER3001'")), 2);
    // Reads the counter itself, not a number of rows. The slip took 3001 behind the station code
    // ER, and the counter now stands at the next number, 3002.
    EXPECT_EQ(Count(QStringLiteral("SELECT AssessNum FROM PATIENT_DATA..tbERChargeSlip")), 3002);
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(reports[0].caption, QStringLiteral("Print Assessment Slip"));
    // Parameter 0 carries the slip number and parameter 15 the mark that tells a first print from
    // a reprint.
    EXPECT_EQ(reports[0].report->Main().ParameterValue(0)->toString(), QStringLiteral("ER3001"));
    EXPECT_EQ(reports[0].report->Main().ParameterValue(15)->toString(), QStringLiteral("ORIGINAL COPY"));
    // The cashier reads the slip's lines and their total.
    QStringList printed;
    // Gathers the text items of every page, so the checks below do not depend on where the layout
    // puts them. The two stored lines come to 6 + 350 = 356.00; the unpriced third adds nothing.
    for (int p = 0; p < reports[0].document->PageCount(); ++p)
        for (const reports::ReportDocument::Item& item : reports[0].document->PageAt(p).items)
            printed << item.text;
    EXPECT_TRUE(printed.contains(QStringLiteral("Items: 2"))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("356.00"))) << printed.join(u'|').toStdString();
    // The window starts over with one empty line; the list shows the new lines.
    EXPECT_EQ(w.mshflexEntry->Rows(), 2);
    EXPECT_TRUE(w.mshflexEntry->TextMatrix(1, ChargeCol::Dept).isEmpty());
    EXPECT_GE(ListRowOf(QStringLiteral("UNPAID")), 1);
    // Its dates read as the program writes dates, not as the database keeps them.
    int dates = -1;
    // The column is looked up by its heading, so the test does not depend on the order of the
    // result's fields.
    for (int c = 0; c < w.mshflexList->Cols(); ++c)
        if (w.mshflexList->TextMatrix(0, c) == u"TransDate")
            dates = c;
    ASSERT_GE(dates, 0);
    const QString posted = w.mshflexList->TextMatrix(ListRowOf(QStringLiteral("UNPAID")), dates);
    // Only the shape is checked, as in 01/31/2026 09:05:00 AM, because the moment of saving
    // differs on each run.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$"))
                    .match(posted)
                    .hasMatch())
        << posted.toStdString();
    // Whole, with the time's AM or PM.
    EXPECT_GE(w.mshflexList->columnWidth(dates), w.mshflexList->fontMetrics().horizontalAdvance(posted) + 6)
        << posted.toStdString();
}

TEST_F(CashAssessment, RevokesAnUnpaidLineAndRefusesPaidOrRevokedOnes)
{
    // Receipt numbers as the cashier's side may store them: in lower case, after a blank.
    db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, TransDate, AssessNum, AssessType, "
                           "RevenueID, ItemID, Description, Quantity, Amount, ORNumber, RecordStatus) VALUES "
                           "('10003', '240003B', '2026-01-01 10:00:00', 'ER2995', 'C', 'ER', '5914', 'ER FEE', 1, 300, "
                           "'or-5', ''), "
                           "('10003', '240003B', '2026-01-01 10:00:00', 'ER2995', 'C', 'HS', 'H001', 'ECG', 1, 350, "
                           "' OR-1', '')"));
    // The rows above were inserted behind the window's back, so the list has to be read again
    // before they can be found.
    w.LoadAssessmentList();
    const struct
    {
        const char* status;
        const char* refusal; // none: the line is not yet paid, and the revoke goes on to the sign-in
    } cases[] = {
        {"GIVEN", ". It was already PROCESSED by the CASHIER."},
        {"OR-778812", ". It was already PROCESSED by the CASHIER."},
        {"or-5", ". It was already PROCESSED by the CASHIER."},
        {"REVOKED", ". It was previously REVOKED."},
        {"OR-1", nullptr}, // stored " OR-1": its first two characters are no "OR"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        box.Clear();
        signIns = 0;
        const int row = ListRowOf(QLatin1String(c.status));
        ASSERT_GE(row, 1);
        const QString text = w.mshflexList->TextMatrix(row, CashListCol::LineText);
        // The double-click handler is called without a position and works on the current row,
        // which must therefore be set first. Column 2 lies outside the tick column.
        w.mshflexList->setCurrentCell(row, 2);
        signInUser.clear(); // the sign-in cancelled: nothing is revoked
        w.mshflexList_DblClick();
        // A refused line must not get as far as the sign-in. The one that may be revoked reaches
        // it exactly once, and since that sign-in is cancelled no box follows.
        if (c.refusal) {
            EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't revoke ") + text + QLatin1String(c.refusal)});
            EXPECT_EQ(signIns, 0);
        } else {
            EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
            EXPECT_EQ(signIns, 1);
        }
    }
    signInUser = QStringLiteral("N1001");
    box.Clear();
    const int row = ListRowOf(QStringLiteral("UNPAID"));
    // Taken before the revoke, because the list reloads afterwards and this row may then hold
    // another line or none.
    const QString key = w.mshflexList->TextMatrix(row, CashListCol::LineKey);
    w.mshflexList->setCurrentCell(row, 2);
    w.mshflexList_DblClick();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts()[0].endsWith(QStringLiteral(" successfully revoked.")));
    const db::Recordset rs = db.Own().open(
        QStringLiteral("SELECT RecordStatus, RevokeReason FROM BILLING..tbCashAssessment WHERE AssessID = ?"), {key});
    EXPECT_EQ(rs.Value(0).toString(), QStringLiteral("R"));
    // The reason is the one the sign-in hook left in ValidationReason, so this shows that it
    // travels from the sign-in into the stored line.
    EXPECT_EQ(rs.Value(1).toString(), QStringLiteral("PATIENT'S REQUEST"));
    EXPECT_EQ(ListRowOf(QStringLiteral("UNPAID")), -1); // the list reloaded
}

TEST_F(CashAssessment, MultipleRevokeOfTickedLinesNeedsRightTwentyTwo)
{
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                           "('ERMultiCancelChargeAssess', '1', '1')"));
    // Puts the multiple-revoke setting in force before the list is loaded again below.
    foundation::Parameters().LoadParameters();
    // Two unpaid lines more on the visit.
    db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, TransDate, AssessNum, AssessType, "
                           "RevenueID, ItemID, Description, Quantity, Amount, ORNumber, RecordStatus) VALUES "
                           "('10003', '240003B', '2026-01-01 10:00:00', 'ER2995', 'C', 'ER', '5914', 'ER FEE', 1, 300, '', ''), "
                           "('10003', '240003B', '2026-01-01 10:00:00', 'ER2995', 'C', 'HS', 'H001', 'ECG', 1, 350, '', '')"));
    w.LoadAssessmentList();
    // The ticks are drawn as boxes, the list's headings are the result's field names.
    EXPECT_NE(w.mshflexList->itemDelegateForColumn(CashListCol::Tick), nullptr);
    // Column 0 is left out of the check for headings, which starts at column 1.
    for (int c = 1; c < w.mshflexList->Cols(); ++c)
        EXPECT_FALSE(w.mshflexList->TextMatrix(0, c).isEmpty()) << "column " << c;
    // Button 1 revokes and button 0 reprints. With nothing ticked the revoke must stop at its
    // message, before any sign-in.
    w.cmdOption_Click(1);
    EXPECT_EQ(box.Texts().join(u'|').toStdString(), "Please select items to revoke.");
    EXPECT_EQ(signIns, 0);
    int ticked = 0;
    for (int r = 1; r < w.mshflexList->Rows(); ++r) {
        if (w.mshflexList->TextMatrix(r, CashListCol::Status).trimmed() != u"UNPAID")
            continue;
        // Ticking takes two steps: the current cell has to be in the tick column when the click
        // handler runs. In the other tests the handler is called with column 2 current, which only
        // chooses the line.
        w.mshflexList->setCurrentCell(r, CashListCol::Tick);
        w.mshflexList_Click();
        ++ticked;
    }
    // One unpaid line of the demo and the two inserted above.
    ASSERT_EQ(ticked, 3);
    box.Clear();
    w.cmdOption_Click(1);
    // Whether N1001 holds right 22 depends on the data, so the test asks the same question and
    // accepts either outcome: a refusal with its message, or the revoke.
    const bool hasRight = foundation::CheckUserRight(QStringLiteral("22"), QStringLiteral("N1001"));
    if (!hasRight) {
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Sorry, you don't have access right to revoke charges.")});
        return;
    }
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral(" Successfully revoked.")});
    // After the revoke no line of the visit may be left both unpaid and unrevoked. COALESCE makes
    // a NULL count the same as an empty text.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = '240003B' "
                                   "AND COALESCE(RecordStatus, '') = '' AND COALESCE(ORNumber, '') = ''")),
              0);
}

// The tick column is the list's fixed column: a click on it ticks the line, a second untick it.
TEST_F(CashAssessment, AMouseClickOnTheTickColumnTicksTheLine)
{
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                           "('ERMultiCancelChargeAssess', '1', '1')"));
    foundation::Parameters().LoadParameters();
    w.LoadAssessmentList();
    const int row = ListRowOf(QStringLiteral("UNPAID"));
    ASSERT_GE(row, 1);
    ui::FlexGrid& list = *w.mshflexList;
    // Read from the grid and not assumed, so the test requires only that one click changes the
    // mark and the next restores it.
    const QString unticked = list.TextMatrix(row, CashListCol::Tick);
    auto click = [&list, row] {
        // The line must be scrolled into view before its rectangle is taken, or the click could
        // land outside the viewport. The rectangle is asked for on each click because scrolling
        // moves it.
        static_cast<QAbstractItemView&>(list).scrollTo(list.model()->index(row, CashListCol::Tick));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellRect(row, CashListCol::Tick).center());
    };
    click();
    EXPECT_NE(list.TextMatrix(row, CashListCol::Tick), unticked);
    EXPECT_TRUE(w.cmdOption[1]->isEnabled());
    click();
    EXPECT_EQ(list.TextMatrix(row, CashListCol::Tick), unticked);
}

TEST_F(CashAssessment, ReprintMarksTheCopy)
{
    // A revoked line can no longer be revoked, but its slip can still be reprinted. ER2990 is the
    // slip this line belongs to.
    const int row = ListRowOf(QStringLiteral("REVOKED"));
    w.mshflexList->setCurrentCell(row, 2);
    w.mshflexList_Click();
    w.cmdOption_Click(0);
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(reports[0].caption, QStringLiteral("Reprint Assessment Slip"));
    EXPECT_EQ(reports[0].report->Main().ParameterValue(0)->toString(), QStringLiteral("ER2990"));
    EXPECT_EQ(reports[0].report->Main().ParameterValue(15)->toString(), QStringLiteral("REPRINTED COPY"));
}

// The reprint prints the slip of the line chosen, though the sign-in reloads the list.
TEST_F(CashAssessment, ReprintPrintsTheChosenLinesSlipWhenTheSignInReloadsTheList)
{
    int row = -1;
    for (int r = 1; r < w.mshflexList->Rows(); ++r)
        if (w.mshflexList->TextMatrix(r, CashListCol::SlipNumber).trimmed() == u"ER2991")
            row = r;
    // The chosen line must not be the first and the first must belong to another slip. Otherwise a
    // reprint that fell back to row 1 after the reload would print the expected number by chance.
    ASSERT_GT(row, 1);
    ASSERT_NE(w.mshflexList->TextMatrix(1, CashListCol::SlipNumber).trimmed(), QStringLiteral("ER2991"));
    reloadAtSignIn = true;
    w.mshflexList->setCurrentCell(row, 2);
    w.mshflexList_Click();
    w.cmdOption_Click(0);
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(reports[0].report->Main().ParameterValue(0)->toString(), QStringLiteral("ER2991"));
}

// The requesting-doctor prompt has OK alone; closed without it, the slip is saved all the same,
// with no requesting doctor.
TEST_F(CashAssessment, APromptClosedWithoutADoctorSavesTheSlipWithoutOne)
{
    QStringList prompts;
    SaveAnsweringThePrompt([&prompts](chart::frmRequestingDoctor& prompt) {
        prompts << prompt.windowTitle();
        // Really shown and closed, so that the result handed back is the one the dialog itself
        // produces and not one made up by the test.
        prompt.show();
        prompt.close();
        return prompt.result();
    });
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Enter Requesting Doctor")});
    const db::Recordset rs = db.Own().open(QStringLiteral(
        "SELECT COALESCE(RequestDocID, ''), COALESCE(RequestDocName, '') FROM BILLING..tbCashAssessment "
        "WHERE AssessNum = 'ER3001'"));
    // Exactly one row: the closed prompt neither stopped the save nor stored the line twice.
    ASSERT_EQ(rs.RecordCount(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(rs.Value(0).toString(), QString());
    EXPECT_EQ(rs.Value(1).toString(), QString());
    EXPECT_EQ(reports.size(), 1);
}

// The slips name the visit handed over, whatever the program's current patient and chart hold
// by then; the doctor prompt offers that visit's attending doctor.
TEST_F(CashAssessment, SlipsAndTheDoctorPromptAreOfTheHandedVisit)
{
    chart::ChartHandOver handOver = BautistaHandOver();
    handOver.attendingDoctorCode = QStringLiteral("D0102");
    handOver.membership = QStringLiteral("MEMBER A");
    handOver.admissionType = QStringLiteral("ADMISSION A");
    handOver.accountCompany = QStringLiteral("COMPANY A");
    // The A values are handed over first and the B values are put into the program-wide state
    // afterwards. Anything the window reads from there too late shows up as a B on the slip.
    w.TakeChartHandOver(handOver);
    // Another patient is made current, as a click in the ER list and another chart do.
    foundation::Patient().Choose(QStringLiteral("10001"), QStringLiteral("240001B"));
    foundation::Patient().Edit([](foundation::PatientDetails& d) { d.AccountCompany = QStringLiteral("COMPANY B"); });
    chart::CurrentVisit().AttendingDoctorCode = QStringLiteral("D0101");
    chart::CurrentVisit().Membership = QStringLiteral("MEMBER B");
    chart::CurrentVisit().AdmissionType = QStringLiteral("ADMISSION B");
    QStringList offered;
    SaveAnsweringThePrompt([&offered](chart::frmRequestingDoctor& prompt) {
        offered << prompt.txtRequestingDoctor_1->text();
        return int(QDialog::Accepted);
    });
    // D0102 comes from the hand-over; the chart's current visit says D0101 by now.
    EXPECT_EQ(offered, QStringList{QStringLiteral("D0102")});
    // Adds a reprint to the print made by the save, so the loop below checks both ways a slip is
    // produced.
    w.mshflexList->setCurrentCell(1, 2);
    w.mshflexList_Click();
    w.cmdOption_Click(0);
    ASSERT_EQ(reports.size(), 2) << box.Texts().join(u'|').toStdString();
    for (const shell::ShownReport& slip : reports) {
        EXPECT_EQ(slip.report->Main().ParameterValue(4)->toString(), QStringLiteral("MEMBER A")) << slip.caption.toStdString();
        EXPECT_EQ(slip.report->Main().ParameterValue(5)->toString(), QStringLiteral("COMPANY A")) << slip.caption.toStdString();
        EXPECT_EQ(slip.report->Main().ParameterValue(11)->toString(), QStringLiteral("ADMISSION A"))
            << slip.caption.toStdString();
    }
    // The current patient and the current visit are shared by the whole program and are not reset
    // by TearDown.
    foundation::Patient().Clear();
    chart::CurrentVisit() = chart::ChartVisit();
}

// At site QARV age, sex ("Born as/Sex") and blood type stand in one column of the header.
TEST_F(CashAssessment, TheQarvHeaderStacksAgeSexAndBloodType)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QARV'"));
    // A second window is needed because the fixture's own was already set up and shown before the
    // site name changed.
    frmCashAssessment qarv;
    qarv.TakeChartHandOver(BautistaHandOver());
    qarv.resize(1366, 768);
    qarv.show();
    // Lets the pending layout work finish; before that the positions read below would not be
    // final.
    QCoreApplication::processEvents();
    // The site is put back once the window is up. The checks below read only its widgets.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ''"));
    G().HospitalClientCode.clear();
    EXPECT_EQ(qarv.lblLabel12->text(), QStringLiteral("Born as/Sex"));
    const int captionsLeft = qarv.lblAge->x();
    const int boxesLeft = qarv.txtAge->x();
    EXPECT_EQ(qarv.lblLabel12->x(), captionsLeft);
    EXPECT_EQ(qarv.lblBloodType->x(), captionsLeft);
    EXPECT_EQ(qarv.txtSex->x(), boxesLeft);
    EXPECT_EQ(qarv.txtBloodType->x(), boxesLeft);
    EXPECT_LT(qarv.lblAge->y(), qarv.lblLabel12->y());
    EXPECT_LT(qarv.lblLabel12->y(), qarv.lblBloodType->y());
    // Every caption reads whole.
    for (QLabel* caption : {qarv.lblAge, qarv.lblLabel12, qarv.lblBloodType})
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
}

// Up and Down from a unit price, with amounts not editable, stay on the line: the row moved to
// is judged by its unit-price cell, which never reads "MD". Down keeps off a line without its
// description right of the description; Up does not.
TEST_F(CashAssessment, UpAndDownBetweenTheLines)
{
    Line(1, "MD", "D0101", "SANTOS, JOSE", 500);
    Line(2, "MD", "D0102", "REYES, ANA", 500);
    // Rows 0 to 4. Row 3 gets a number and a department but no description, which makes it the gap
    // that the last two cases meet from either side.
    w.mshflexEntry->SetRows(5);
    w.mshflexEntry->SetTextMatrix(3, ChargeCol::Line, QStringLiteral("3"));
    w.mshflexEntry->SetTextMatrix(3, ChargeCol::Dept, QStringLiteral("ER")); // no item yet
    Line(4, "ER", "5914", "EMERGENCY ROOM FEE", 300);
    const struct
    {
        bool editAmount;
        int row;
        int col;
        Qt::Key key;
        int to;
    } cases[] = {
        {false, 1, ChargeCol::UnitPrice, Qt::Key_Down, 1},
        {false, 2, ChargeCol::UnitPrice, Qt::Key_Up, 2},
        {true, 1, ChargeCol::UnitPrice, Qt::Key_Down, 2},
        {false, 2, ChargeCol::Qty, Qt::Key_Down, 2},
        {false, 4, ChargeCol::Qty, Qt::Key_Up, 3},
    };
    w.activateWindow();
    // The keys below are sent as real key events, so the window has to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("from %1,%2 key %3").arg(c.row).arg(c.col).arg(c.key).toStdString());
        G().HospitalAllowEditAmount = c.editAmount;
        // Sets the starting cell anew for each case, so no case depends on where the one before
        // ended.
        w.Entry().MoveTo(c.row, c.col);
        QTest::keyClick(w.txtEntry, c.key);
        EXPECT_EQ(w.mshflexEntry->Row(), c.to);
    }
    G().HospitalAllowEditAmount = false;
}

// At site KUD a visit of admission type 9 takes the company mark-up; with none on file the line
// is not filled and the error box says why.
TEST_F(CashAssessment, AKudMarkUpMissingStopsTheLine)
{
    G().HospitalClientCode = QStringLiteral("KUD");
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, AdmissiontypeID) VALUES ('240003B', '9')"));
    // Removes every company mark-up, so the lookup for this visit finds no row.
    db.Exec(QStringLiteral("DELETE FROM STATION..tbCoMarkUp"));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
    w.Entry().MoveTo(1, ChargeCol::Dept);
    // Typed as a user would, with Return after each text. The second pass does not move the cell
    // itself: it relies on Return having taken the editor from the department to the code.
    for (const char* typed : {"ER", "5914"}) {
        w.txtEntry->clear();
        QTest::keyClicks(w.txtEntry, QString::fromLatin1(typed));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Cleared before the first assertion, because a failing ASSERT leaves the test at once and the
    // site code would stay set for later tests.
    G().HospitalClientCode.clear();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().front().startsWith(QStringLiteral("Either BOF or EOF is True"))) << box.Texts().front().toStdString();
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Code), QString());
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Description), QString());
}

TEST_F(CashAssessment, AnotherPatientStartsOver)
{
    Line(1, "ER", "5914", "EMERGENCY ROOM FEE", 300);
    // Differs from the first visit in both numbers. The typed line belongs to the earlier patient
    // and must not be charged to this one.
    chart::ChartHandOver other;
    other.header.idNum = QStringLiteral("240001B");
    other.header.hospNum = QStringLiteral("10001");
    w.TakeChartHandOver(other);
    EXPECT_TRUE(w.mshflexEntry->TextMatrix(1, ChargeCol::Code).isEmpty());
    EXPECT_EQ(w.txtID->text(), QStringLiteral("240001B"));
}

} // namespace

namespace {

// Esc, the close button and Ctrl+F4 close an empty Cash Assessment at once; with a line typed
// each asks first, and No keeps the window with its line. Esc in a cell being typed cancels the
// cell only.
TEST_F(CashAssessment, EveryWayOfClosingAsksExactlyWhenALineIsTyped)
{
    // The fixture's window is hidden so that it does not compete with the windows opened below for
    // being active.
    w.hide();
    // Every case gets a window of its own, since a successful close uses it up. EXPECT is used
    // here because ASSERT cannot stand in a lambda that returns a value.
    const auto open = [] {
        auto window = std::make_unique<frmCashAssessment>();
        window->TakeChartHandOver(BautistaHandOver());
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), awaited::kBoundMs));
        return window;
    };
    const auto enter = [](frmCashAssessment& window, int col, const QString& text) {
        window.Entry().MoveTo(1, col);
        window.txtEntry->setText(text);
        window.Entry().EditorKeyDown(13);
    };
    for (const CloseWay way : kCloseWays) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(NameOf(way)) + (typed ? ", a line typed" : ", empty"));
            const auto window = open();
            if (typed) {
                Line(*window, 1, "ER", "5914", "EMERGENCY ROOM FEE", 300);
                // Focus goes to the grid and not to the cell editor, so that Esc means closing the
                // window and not cancelling a cell.
                window->mshflexEntry->setFocus();
            }
            // `typed` says whether the question is expected. The last argument checks that the
            // line is still there after the window was kept open.
            ExpectClosingAsks(
                *window, way, typed, box, QStringLiteral("Are you sure you want to leave Cash Assessment?"), [&window] {
                    EXPECT_EQ(window->mshflexEntry->TextMatrix(1, ChargeCol::Code), "5914");
                });
        }
    }

    const auto window = open();
    enter(*window, ChargeCol::Dept, QStringLiteral("ER"));
    window->Entry().MoveTo(1, ChargeCol::Code);
    window->txtEntry->setFocus();
    // Typed but not entered, so the code is still only in the editor when Esc arrives. The
    // department entered before it must survive.
    QTest::keyClicks(window->txtEntry, QStringLiteral("59"));
    box.Clear();
    QTest::keyClick(window->txtEntry, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(window->mshflexEntry->TextMatrix(1, ChargeCol::Dept), "ER");
}

} // namespace

namespace {

// A line ticked by Space shows its tick as plainly as the chart's list of pending requests: the
// mark stands out of its cell's background.
TEST_F(CashAssessment, ATickedLineShowsItsTickPlainly)
{
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                           "('ERMultiCancelChargeAssess', '1', '1')"));
    foundation::Parameters().LoadParameters();
    w.LoadAssessmentList();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
    ui::FlexGrid& list = *w.mshflexList;
    const int row = ListRowOf(QStringLiteral("UNPAID"));
    ASSERT_GE(row, 1);
    list.setFocus();
    {
        // With signals blocked, moving to the line triggers no handler, so any tick seen
        // afterwards comes from the Space key.
        const QSignalBlocker block(&list);
        list.setCurrentCell(row, 2);
    }
    QTest::keyClick(&list, Qt::Key_Space);
    ASSERT_EQ(list.TextMatrix(row, CashListCol::Tick), ui::TickedBox);
    const QImage shown = list.grab().toImage();
    // CellRect counts from the viewport, while the grabbed picture covers the whole list with its
    // headings and frame, so the rectangle is shifted by the viewport's offset.
    const QRect cell = list.CellRect(row, CashListCol::Tick).translated(list.viewport()->mapTo(&list, QPoint()));
    // Taken one pixel inside the corner, to miss the cell's outermost edge.
    const int background = qGray(shown.pixel(cell.left() + 1, cell.top() + 1));
    int mostApart = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            mostApart = std::max(mostApart, std::abs(qGray(shown.pixel(x, y)) - background));
    // Half of the 0 to 255 grey range. A tick of 0 on a background of 255 is 255 apart, while a
    // mid-grey of 160 on the same background gives only 95 and fails.
    EXPECT_GE(mostApart, 128) << "background " << background;
}

// The list reloaded after a revoke by Enter or a save leaves Reprint and Revoke as they were; only
// the window's load and a click on the list set them. Tab from the entry still reaches the list.
TEST_F(CashAssessment, AReloadLeavesReprintAndRevokeAsTheyWere)
{
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
    ui::FlexGrid& list = *w.mshflexList;
    const auto buttons = [this] {
        return std::pair{w.cmdOption[0]->isEnabled(), w.cmdOption[1]->isEnabled()};
    };
    EXPECT_EQ(buttons(), std::pair(false, false)); // as the window loads
    const QString lines = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = '240003B'");
    const int before = Count(lines);
    // The prompt is closed without OK, yet the slip is saved and the list reloads. The buttons
    // must stay disabled through that reload.
    SaveAnsweringThePrompt([](chart::frmRequestingDoctor&) { return int(QDialog::Rejected); });
    ASSERT_EQ(Count(lines), before + 1);
    EXPECT_EQ(buttons(), std::pair(false, false));

    const int row = ListRowOf(QStringLiteral("UNPAID"));
    // Above the unpaid line there must be another line and not the headings, as the Down key
    // starts from there.
    ASSERT_GT(row, 1);
    {
        // Reaching the line above silently leaves the buttons untouched, so their change below is
        // due to the Down key alone.
        const QSignalBlocker block(&list);
        list.setCurrentCell(row - 1, 2);
    }
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_EQ(buttons(), std::pair(true, true));
    box.Clear();
    // The hook installed by SaveAnsweringThePrompt is still in place and accepts this revoke's
    // sign-in.
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_TRUE(box.Texts().join(u'|').endsWith(QStringLiteral(" successfully revoked.")))
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(buttons(), std::pair(true, true));

    w.Entry().MoveTo(1, ChargeCol::Dept);
    w.txtEntry->setFocus();
    bool reached = false;
    // Each Tab goes to whichever widget has the focus at that moment, as it would from a keyboard.
    // The limit of 15 ends the loop if the focus never comes to the list.
    for (int tabs = 1; tabs <= 15 && !reached; ++tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = QApplication::focusWidget() == &list;
    }
    EXPECT_TRUE(reached);
}

} // namespace
