// The statement of account on F11: the ledger's parameters, the pending-requests rule, and the
// statement components of site QARV on the program's connection.
#include "ChartReportFixture.h"
#include "chart/ChartStatement.h"
#include "components/SiblingRegistry.h"
#include "components/StatementOfAccount.h"
#include "foundation/CurrentPatient.h"
#include "text/Convert.h"

#include <QLineEdit>
#include <QTest>

namespace {

using chart::StatementFacts;

// Runs StatementOfAccountValues without a database or a chart. Each row copies the same base
// facts, applies one change and reads one of the 18 positions, so the table also pins the order in
// which the report receives its parameters.
TEST(StatementValues, AccountDatesAndBillingByCase)
{
    StatementFacts base;
    base.idNum = QStringLiteral("S0001B");
    base.hospNum = QStringLiteral("H0001");
    base.dateAdmitted = QStringLiteral("05/10/2024 01:05:09 PM");
    base.dateDischarged = QStringLiteral("05/11/2024");
    // The blanks are deliberate. Position 4 must give "H0001" without them, and position 5 says
    // PERSONAL because the trimmed account number equals hospNum. With "C001" the two differ, and
    // position 5 gives accountCompany instead.
    base.accountNumber = QStringLiteral(" H0001 ");
    base.accountCompany = QStringLiteral("ACME INSURANCE");
    const struct
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. An empty body
        // means that the base facts are tested as they stand.
        void (*change)(StatementFacts&);
        int index;
        const char* expected;
    } cases[] = {
        {"personal account", [](StatementFacts&) {}, 5, "PERSONAL"},
        {"account trimmed", [](StatementFacts&) {}, 4, "H0001"},
        {"company account", [](StatementFacts& f) { f.accountNumber = QStringLiteral("C001"); }, 5, "ACME INSURANCE"},
        {"admission date", [](StatementFacts&) {}, 7, "05/10/2024"},
        {"admission time", [](StatementFacts&) {}, 11, "01:05:09 PM"},
        {"discharge date alone", [](StatementFacts&) {}, 8, "05/11/2024"},
        {"not discharged", [](StatementFacts& f) { f.dateDischarged.clear(); }, 12, ""},
        {"not billed: date", [](StatementFacts&) {}, 13, ""},
        {"not billed: time", [](StatementFacts&) {}, 14, ""},
        {"billed: date",
         [](StatementFacts& f) { f.billingDate = QDateTime(QDate(2024, 5, 12), QTime(16, 20, 0)); }, 13, "05/12/2024"},
        {"billed: time",
         [](StatementFacts& f) { f.billingDate = QDateTime(QDate(2024, 5, 12), QTime(16, 20, 0)); }, 14, "04:20:00 PM"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row keeps a change, such as a cleared discharge date, from
        // reaching the rows after it.
        StatementFacts facts = base;
        c.change(facts);
        const QVariantList values = chart::StatementOfAccountValues(facts);
        // An ASSERT, since at() below must not be called with an index past the end of the list.
        ASSERT_EQ(values.size(), 18);
        EXPECT_EQ(values.at(c.index).toString(), QString::fromLatin1(c.expected)) << c.name;
    }
}

// The statement components as the test sees them: what they were handed.
struct SoaLog
{
    // The address handed to the fake connection, kept so that a test can compare it with the
    // fixture's own connection.
    db::Connection* connection = nullptr;
    QStringList handed; // AdmissionNumber|HospitalNumber|UserID|UserName|ShowSOA argument
    // What EstablishedConnection returns. Setting it to false plays a connection component that
    // cannot connect.
    bool connects = true;
    // Counts the objects made by both factories, so one complete statement adds two.
    int made = 0;
};

// The factories create the fakes and the command uses them, so a test never holds one. They report
// to this single static log instead, which outlives them and has to be reset for each test.
SoaLog& Log()
{
    static SoaLog log;
    return log;
}

// Connection() dereferences m_conn, so it is valid only after EstablishedConnection has run. The
// pointer is stored even when the answer is false.
class FakeConnection : public components::clsOpenConnection
{
public:
    bool EstablishedConnection(db::Connection& connection) override
    {
        Log().connection = &connection;
        m_conn = &connection;
        return Log().connects;
    }
    db::Connection& Connection() override { return *m_conn; }

private:
    db::Connection* m_conn = nullptr;
};

// Joins its public fields at the moment ShowSOA is called, so a field that the command filled in
// later would show up as missing in the log.
class FakeStatement : public components::clsSOA
{
public:
    void SetConnection(components::clsOpenConnection&) override {}
    void ShowSOA(const QString& idNum) override
    {
        Log().handed << AdmissionNumber + u'|' + HospitalNumber + u'|' + UserID + u'|' + UserName + u'|' + idNum;
    }
};

class ChartStatement : public ChartReportFixture
{
protected:
    void SetUp() override
    {
        ChartReportFixture::SetUp();
        // The log is static and would otherwise carry the counts and the connects flag of one test
        // into the next.
        Log() = SoaLog();
        Rights(QStringLiteral("N1001"), QStringLiteral("|19"));
        Patient(QStringLiteral("SA0001"), QStringLiteral("NARRA"), QStringLiteral("LUZ"));
        ErVisit(QStringLiteral("SA901B"), QStringLiteral("SA0001"));
        Patient(QStringLiteral("SA0002"), QStringLiteral("YAKAL"), QStringLiteral("PEDRO"));
        InPatient(QStringLiteral("SA902"), QStringLiteral("SA0002"));
        for (const char* idNum : {"SA901B", "SA902"}) {
            // The bill lines go into a table chosen by the id's ending: SA901B, the ER visit, uses
            // tbBillOPDailyOut, and SA902, the admission, uses tbBillDailyBill.
            const QString table = QString::fromLatin1(idNum).endsWith(u'B') ? QStringLiteral("tbBillOPDailyOut")
                                                                           : QStringLiteral("tbBillDailyBill");
            // Each visit gets two charges, a fee of 300 under ER and a doctor's line of 500 under
            // MD. The ledger tests rely on this: two rows in the main report and one in each
            // subreport. The id is passed twice because each of the two rows has its own
            // placeholder.
            db.Exec(QStringLiteral("INSERT INTO BILLING..") + table +
                        QStringLiteral(" (IdNum, ItemID, Description, RevenueID, Quantity, Amount, TransDate, DrCr, "
                                       "Refnum) VALUES (?, '5914', 'EMERGENCY ROOM FEE', 'ER', 1, 300, "
                                       "'2024-05-10 13:30:00', 'D', 'C0001'), (?, 'D0101', 'SALVADOR, ERNESTO', "
                                       "'MD', 1, 500, '2024-05-10 14:00:00', 'D', 'C0001')"),
                    {QString::fromLatin1(idNum), QString::fromLatin1(idNum)});
        }
    }
    void TearDown() override
    {
        // The registrations are made outside the fixture object, so they are taken back here. This
        // also runs after tests that registered nothing.
        components::UnregisterSibling(QString::fromLatin1(components::SOAConnectionProgId));
        components::UnregisterSibling(QString::fromLatin1(components::SOAStatementProgId));
        ChartReportFixture::TearDown();
    }

    // Calls the timer's handler directly instead of waiting for it to fire, then drops any
    // messages from the opening, so that box holds only what the command under test says.
    void Open(chart::frmFinal& chart, const QString& hosp, const QString& idNum)
    {
        chart.ShowPatient(hosp, idNum);
        chart.Timer1_Timer();
        box.Clear();
    }
    // Sends the key to an edit box, not to the chart itself, so the chart has to catch F11 while a
    // field has the keyboard. The key is handled before keyClick returns, and the results can be
    // checked at once.
    void PressF11(chart::frmFinal& chart) { QTest::keyClick(chart.txtAdiet, Qt::Key_F11); }
    // The request number is built from the visit id, for example RQSA901B, so the requests of two
    // visits don't share one.
    void Pending(const QString& hosp, const QString& idNum)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RevenueID, "
                               "ItemID, Description, Requestdate, StationID) VALUES (?, ?, ?, 'LB', 'L001', 'CBC', "
                               "'2024-05-10 14:00:00', 'ER')"),
                {QStringLiteral("RQ") + idNum, hosp, idNum});
    }
    // Registers both fakes and sets the site code that sends F11 to the components. Tests that
    // don't call this get the ledger report.
    void Components()
    {
        components::RegisterSibling(QString::fromLatin1(components::SOAConnectionProgId), [] {
            ++Log().made;
            return std::make_unique<FakeConnection>();
        });
        components::RegisterSibling(QString::fromLatin1(components::SOAStatementProgId), [] {
            ++Log().made;
            return std::make_unique<FakeStatement>();
        });
        foundation::G().HospitalClientCode = QStringLiteral("QARV");
    }
};

TEST_F(ChartStatement, LedgerOfAnErVisitWithItsSubreports)
{
    // The billing date feeds positions 13 and 14: 16:20 must come out as 05/12/2024 and 04:20:00
    // PM.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = '2024-05-12 16:20:00' "
                           "WHERE IDNum = 'SA901B'"));
    chart::frmFinal chart;
    Open(chart, QStringLiteral("SA0001"), QStringLiteral("SA901B"));
    PressF11(chart);

    // Stops the test here if no report came, since first() needs an entry. The message then shows
    // what the program said instead.
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
    const shell::ShownReport& s = shown.first();
    EXPECT_EQ(FileName(s), QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT"));
    EXPECT_EQ(s.caption, QStringLiteral("Statement Of Accounts"));
    EXPECT_FALSE(s.showGroupTree);
    EXPECT_FALSE(s.directPrint);
    EXPECT_FALSE(s.medicationSheet);
    EXPECT_EQ(s.zoom, 125);
    const QVariantList values = Values(s);
    ASSERT_EQ(values.size(), 18);
    EXPECT_EQ(values.at(0).toString(), QStringLiteral("SA901B"));
    EXPECT_EQ(values.at(1).toString(), QStringLiteral("12 Mabini St., Dagupan City"));
    EXPECT_EQ(values.at(2).toString(), QStringLiteral("NARRA, LUZ SANTOS"));
    EXPECT_EQ(values.at(4).toString(), QStringLiteral("SA0001"));
    EXPECT_EQ(values.at(5).toString(), QStringLiteral("PERSONAL"));
    EXPECT_EQ(values.at(6).toString(), QStringLiteral("SA0001"));
    EXPECT_EQ(values.at(7).toString(), QStringLiteral("05/10/2024"));
    EXPECT_EQ(values.at(11).toString(), QStringLiteral("01:05:09 PM"));
    EXPECT_EQ(values.at(13).toString(), QStringLiteral("05/12/2024"));
    EXPECT_EQ(values.at(14).toString(), QStringLiteral("04:20:00 PM"));
    EXPECT_EQ(values.at(15).toString(), QStringLiteral("REYES, ANA"));
    for (const char* name : {"HospitalBill", "MedicalFee"}) {
        const reports::ReportBody* sub = s.report->Subreport(QString::fromLatin1(name));
        ASSERT_NE(sub, nullptr) << name;
        // Each subreport takes the visit id as its one parameter, not the 18 values of the main
        // report.
        EXPECT_EQ(Values(*sub), QVariantList{QStringLiteral("SA901B")}) << name;
    }
    // The ledger by department, the hospital bill without and the fees with the doctor's line.
    ASSERT_EQ(s.document->Data().subreports.size(), 2);
    EXPECT_EQ(s.document->Data().main.rows.size(), 2);
    EXPECT_EQ(s.document->Data().subreports.at(0).rows.size(), 1);
    EXPECT_EQ(s.document->Data().subreports.at(1).rows.size(), 1);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// With the setting on, requests still pending stop an ER visit's statement but never an
// admission's; with it off nothing is checked.
TEST_F(ChartStatement, PendingRequestsStopOnlyAnErVisitWhileTheSettingIsOn)
{
    // Both visits get a pending request, so the admission's statement is printed because of the
    // rule and not for want of a request.
    Pending(QStringLiteral("SA0001"), QStringLiteral("SA901B"));
    Pending(QStringLiteral("SA0002"), QStringLiteral("SA902"));
    const QString refusal = QStringLiteral("Sorry, you can't view/print the patient's SOA at this time. There are "
                                           "still pending requests. \r\n\r\nPlease notify concerned departments.");
    const struct
    {
        bool setting;
        const char* hosp;
        const char* idNum;
        bool printed;
    } cases[] = {
        {true, "SA0001", "SA901B", false},
        {true, "SA0002", "SA902", true},
        {false, "SA0001", "SA901B", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        // The chart reads the nursing settings again as it opens.
        db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ERDisableSOAOnPending = ?"), {c.setting ? 1 : 0});
        // The list lasts through all three cases, so a report from an earlier one would be counted
        // again.
        shown.clear();
        chart::frmFinal chart;
        Open(chart, QString::fromLatin1(c.hosp), QString::fromLatin1(c.idNum));
        PressF11(chart);
        EXPECT_EQ(shown.size(), c.printed ? 1 : 0);
        EXPECT_EQ(box.Texts(), c.printed ? QStringList() : QStringList{refusal});
    }
}

TEST_F(ChartStatement, AnAdmissionTakesItsAccountAndRoomRateFromTheAdmission)
{
    // The two rooms have different rates, so the test can tell whose rate was printed: 850 belongs
    // to SA902 and 2400 to SA903.
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate) VALUES "
                           "('SA-201', 'W', 850), ('SA-305', 'P', 2400)"));
    // C001 differs from the hospital number SA0002, which makes this a company account, so
    // position 5 must not say PERSONAL.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'C001', RoomID = 'SA-201' "
                           "WHERE IDNum = 'SA902'"));
    InPatient(QStringLiteral("SA903"), QStringLiteral("SA0002"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'SA-305' WHERE IDNum = 'SA903'"));
    chart::frmFinal chart;
    Open(chart, QStringLiteral("SA0002"), QStringLiteral("SA902"));
    // Another window left another admission in the component, and its room rate in the program's
    // current patient, since the header was read.
    ASSERT_TRUE(components::PatientSearch().ValidateAdmission(QStringLiteral("SA903")));
    // Together with the search above, this leaves SA903's data in both shared places after the
    // chart was opened. A statement built from either would show the wrong admission or 2,400.00
    // instead of SA902 and 850.
    foundation::Patient().Edit([](foundation::PatientDetails& d) { d.RoomRate = QStringLiteral("2,400.00"); });
    PressF11(chart);
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
    const QVariantList values = Values(shown.first());
    EXPECT_EQ(values.at(0).toString(), QStringLiteral("SA902"));
    EXPECT_EQ(values.at(4).toString(), QStringLiteral("C001"));
    EXPECT_NE(values.at(5).toString(), QStringLiteral("PERSONAL"));
    EXPECT_EQ(values.at(10).toString(), text::NumberText(850));
    EXPECT_EQ(values.at(13).toString(), QString());
    EXPECT_EQ(shown.first().document->Data().main.rows.size(), 2);
}

TEST_F(ChartStatement, AtQarvTheComponentsGetTheChartPatientOnTheProgramsConnection)
{
    Components();
    // With the setting on and a request pending, the ledger would be refused for this ER visit.
    // The empty message box below shows that the component route does not apply that rule.
    db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ERDisableSOAOnPending = 1"));
    Pending(QStringLiteral("SA0001"), QStringLiteral("SA901B"));
    chart::frmFinal chart;
    Open(chart, QStringLiteral("SA0001"), QStringLiteral("SA901B"));
    PressF11(chart);
    PressF11(chart);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    // Compares addresses, so an equal but separate connection would fail.
    EXPECT_EQ(Log().connection, &db.Conn());
    EXPECT_EQ(Log().made, 4); // made anew for every statement
    EXPECT_EQ(Log().handed, (QStringList{"SA901B|SA0001|N1001|REYES, ANA|SA901B", "SA901B|SA0001|N1001|REYES, ANA|SA901B"}));
}

TEST_F(ChartStatement, AFailedComponentEndsTheCommandAndTheChartStays)
{
    Components();
    Log().connects = false;
    chart::frmFinal chart;
    // The chart has to be shown first, or the isVisible check at the end could not tell whether it
    // stayed open.
    chart.show();
    Open(chart, QStringLiteral("SA0001"), QStringLiteral("SA901B"));
    PressF11(chart);
    EXPECT_EQ(box.Texts(), QStringList{"Unable to initialize Quennet.Dll"});
    EXPECT_TRUE(Log().handed.isEmpty());
    // The second failure: the connection now succeeds, but the statement object can no longer be
    // created. The connection has to work again, or the first message would hide this one.
    components::UnregisterSibling(QString::fromLatin1(components::SOAStatementProgId));
    box.Clear();
    Log().connects = true;
    PressF11(chart);
    EXPECT_EQ(box.Texts(), QStringList{components::CannotCreateObjectText(QStringLiteral("Quennet.clsSOA"))});
    EXPECT_TRUE(chart.isVisible());
}

} // namespace
