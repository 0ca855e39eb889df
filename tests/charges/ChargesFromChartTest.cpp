/*
 * Drives the charge window from an open chart by key presses and checks what it shows, bills,
 * takes from stock and prints. SetUp seeds the rights, departments, one priced service and two
 * visits that the tests share; the posting tests add a sign-in, a slip counter and drug components
 * through ReadyToPost. Dialogs are answered by hooks installed before Save is pressed, so a whole
 * save runs inside one key press and its results can be read on the next line. Hooks, drug
 * components, login and program folder are process-wide state, which EndPosting and TearDown
 * clear.
 */
#include "charges/ChargeWindows.h"
#include "charges/frmCharge.h"
#include "chart/ChartFromListSupport.h"
#include "chart/ChartHeader.h"
#include "foundation/CurrentPatient.h"
#include "chart/ChartWindows.h"
#include "chart/TestCodeSearch.h"
#include "registration/PatientListFixture.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "reports/Report.h"
#include "shell/reports/ReportLoader.h"
#include "suite/db/procs/AccessProcedures.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "shell/ShellGlobals.h"
#include "suite/components/SiblingComponents.h"
#include "ui/MsgBox.h"
#include "registration/RegisterWindows.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

// From the ER patient list to the charge window, by the keyboard: Enter on the visit opens the
// chart, "Post Charges" opens the charge window for that visit, a line is typed and priced.
class ChargesFromChart : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        chart::RegisterWindows();
        charges::RegisterWindows();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) "
                               "VALUES ('N1001', '|3')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID) VALUES "
                               "('ER', 'EMERGENCY ROOM', ''), ('PH', 'PHARMACY', '20')"));
        // The department list of the charge window is checked against these two rows: two entries,
        // with ER on top by its SortOrder of 1.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbERDepartmentLists (ListName, RevenueID, SortOrder) VALUES "
                               "('CHARGING', 'ER', 1), ('CHARGING', 'PH', 2)"));
        // The three rates differ so that the price shown tells which one was taken: 850 can only
        // come from RateB.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                               "OtherRevenue, SectionID, RateA, RateB, RateC, FixRate, Status) VALUES "
                               "('ER', '5920', 'SUTURING, MINOR', 'PRC', 800, 850, 900, 'N', 'A')"));
        // ReadyToPost switches slip printing on with an UPDATE of this row, so the row has to
        // exist by then.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (IsShowAmount) VALUES (1)"));
        Patient(QStringLiteral("LC0001"), QStringLiteral("ALMACIGA"), QStringLiteral("TERESA"));
        Visit(QStringLiteral("C93001B"), QStringLiteral("LC0001"), Now().addSecs(-3600));
        Patient(QStringLiteral("LC0002"), QStringLiteral("BALETE"), QStringLiteral("RAMON"));
        Visit(QStringLiteral("C93002B"), QStringLiteral("LC0002"), Now().addSecs(-1800));
        // Without a WHERE this reaches both visits, so it must follow the two Visit calls. Class B
        // is what selects the 850 rate.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'B'"));
    }
    void TearDown() override
    {
        // The charge window is a child of the chart, so deleting the chart takes a still open
        // charge window with it. This comes before the base TearDown, while the fixture's own data
        // still stands.
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        for (const char* name : {"frmFinal", "frmCharge"})
            ui::UnregisterWindow(QLatin1String(name));
        foundation::SetLoggedInEmployee(QString(), QString());
        PatientListFixture::TearDown();
    }

    // Presses "Post Charges" and looks for the result among the chart's children, since the button
    // hands nothing back. Answers null when no charge window came up, which the callers assert on
    // before using it.
    static charges::frmCharge* OpenChargeWindow(chart::frmFinal& chart)
    {
        QPushButton* postCharges = chart.cmdNextPatient[5];
        postCharges->setFocus();
        QTest::keyClick(postCharges, Qt::Key_Space);
        const auto open = chart.findChildren<charges::frmCharge*>();
        return open.isEmpty() ? nullptr : open.front();
    }

    // The nurse N1001 who signs in with "ana-code", the slip counter, the doctors, printing on and
    // the slips caught in `printed`.
    void ReadyToPost()
    {
        rows::Employee(QStringLiteral("N1001"), QStringLiteral("REYES"), QStringLiteral("ANA")).Insert(db.Conn());
        db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) VALUES "
                               "('N1001', '33')"));
        // AnswerSaveDialogs types this same ID and code, so the two places have to change
        // together.
        suite::SetEmployeeAccessCode(db.Conn(), QStringLiteral("N1001"), QStringLiteral("ana-code"),
                                     suite::HashCost::Minimal);
        // The counter's 2001 is the number the next slip gets: the posting tests expect it billed
        // and printed as C2001T.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip, IChargeSlip, OChargeSlip, "
                               "AssessNum) VALUES (2001, 1, 1, 1)"));
        // Two doctors, so that a slip carrying the wrong one can be told apart: the keyboard test
        // types D0101, the handed-visit test expects D0102.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                               "('D0101', 'SALVADOR', 'ERNESTO'), ('D0102', 'LIM', 'ARTURO')"));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 1"));
        // The drug components the program hands its connection at start-up.
        suite::RegisterSiblingComponents();
        // Each pair holds the address of a global slot and the ID of the component to put in it,
        // so the assignment in the loop fills shell::Siblings() itself. The components must be
        // registered first, as above, for the IDs to be found.
        for (auto [ref, progId] : {std::pair{&shell::Siblings().DrugLookup, components::DrugProgId},
                                   std::pair{&shell::Siblings().DrugListPlain, components::ListDrugsProgId}}) {
            *ref = components::CreateSiblingObject(QString::fromLatin1(progId));
            // The cast is to a reference, so a component that cannot take a connection throws
            // std::bad_cast here instead of failing later in the save.
            dynamic_cast<components::ConnectionHandOver&>(**ref).InitConnection(db.Conn());
        }
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        // The hook keeps a pointer to this fixture and writes to its list, so EndPosting has to
        // remove it before the fixture is destroyed.
        shell::SetShowReportHook([this](const shell::ShownReport& r) { printed << r; });
    }
    // The dialogs of the save answered from the keyboard: the sign-in typed, the doctor prompt by
    // `answer`, any other dialog cancelled.
    static void AnswerSaveDialogs(std::function<void(chart::frmRequestingDoctor&)> answer)
    {
        // The hook outlives this call, so it holds its own copy of `answer`. It stands in for the
        // modal loop: it shows the dialog, plays the keys and returns the result the dialog ended
        // with.
        ui::SetModalHook([answer](QDialog* d) {
            d->show();
            if (auto* signIn = qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
                QTest::keyClicks(signIn->findChild<QLineEdit*>(QStringLiteral("txtUserID")), QStringLiteral("N1001"));
                QTest::keyClick(signIn->findChild<QLineEdit*>(QStringLiteral("txtUserID")), Qt::Key_Tab);
                auto* code = signIn->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"));
                QTest::keyClicks(code, QStringLiteral("ana-code"));
                QTest::keyClick(code, Qt::Key_Return);
            } else if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(d)) {
                answer(*doctor);
            } else {
                // A dialog no test expects is cancelled, so it ends the save instead of waiting
                // for a user.
                d->reject();
            }
            d->hide();
            return d->result();
        });
    }
    // Undoes ReadyToPost and AnswerSaveDialogs; a test that called them calls this last. The hooks
    // refer to the fixture or to the test's local variables, and the drug components were given
    // the fixture's connection, so none of them may stay behind for the next test.
    void EndPosting()
    {
        ui::SetModalHook({});
        shell::SetShowReportHook({});
        foundation::SetProgramFolder(QString());
        shell::Siblings().DrugLookup.reset();
        shell::Siblings().DrugListPlain.reset();
    }

    // The database comes from the base fixture, so it is constructed before this member and
    // destroyed after it.
    TestCodeSearch codeSearch{db.Conn()};
    QList<shell::ShownReport> printed;
};

TEST_F(ChargesFromChart, PostChargesOpensTheChargeWindowOfTheChartsVisit)
{
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("C93001B"));
    ASSERT_TRUE(chart);
    // The tooltip is printed on failure because a disabled button would otherwise give no hint of
    // the cause.
    ASSERT_TRUE(chart->cmdNextPatient[5]->isEnabled()) << chart->cmdNextPatient[5]->toolTip().toStdString();

    QPointer<charges::frmCharge> charge = OpenChargeWindow(*chart);
    ASSERT_TRUE(charge);
    EXPECT_TRUE(charge->isVisible());
    EXPECT_EQ(charge->windowTitle(), "POST CHARGES");
    EXPECT_EQ(charge->txtID->text(), "C93001B");
    EXPECT_EQ(charge->txtPno->text(), "LC0001");
    EXPECT_EQ(charge->lblDeptCode->text(), "ER");
    ASSERT_EQ(charge->lvwDepartments->topLevelItemCount(), 2);
    EXPECT_EQ(charge->lvwDepartments->topLevelItem(0)->text(0), "ER");

    // The nurse types a line: department, item code, quantity.
    for (const char* typed : {"er", "5920", "2"}) {
        // One entry box serves every column: Return stores the text in the current cell and moves
        // on, so "er", "5920" and "2" land in department, item and quantity in that order.
        QTest::keyClicks(charge->txtEntry, QLatin1String(typed));
        QTest::keyClick(charge->txtEntry, Qt::Key_Return);
    }
    ui::FlexGrid& grid = *charge->mshflexEntry;
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::Description), "SUTURING, MINOR");
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::UnitPrice), "850"); // OPD class B
    // Quantity 2 times the unit price of 850.
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::Amount), "1700");
    // The fixed-rate flag is "Y": the unit price is not typed, the quantity ends the line.
    EXPECT_EQ(grid.Row(), 2);
    // The cursor is back in the department column, now of row 2, ready for a second line.
    EXPECT_EQ(grid.Col(), charges::ChargeCol::Dept);

    // Close leaves the chart as it was.
    QPushButton* close = charge->Command1[2];
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    // A deleteLater is carried out only when its event is delivered, and no event loop is running
    // here, so it is delivered by hand. The next check accepts a window that was deleted or merely
    // hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(charge.isNull() || !charge->isVisible());
    EXPECT_TRUE(chart);
}

// The nurse posts the slip as she typed it, by the keyboard alone: Save, her sign-in, the
// requesting doctor, the slip's form; the slip's lines are then listed under its number.
TEST_F(ChargesFromChart, ANursePostsASlipByTheKeyboard)
{
    ReadyToPost();
    // Location 20 is the one SetUp gave the PH department, which ties the typed "ph" to this
    // stock.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES "
                           "('20', 'MAIN PHARMACY', 'P')"));
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, DrugName, Description, SellingPriceIn, "
                           "SellingPriceOut, Status) VALUES ('1001', 'PARACETAMOL 500MG TAB', 'TABLET', 6, 5, 'A')"));
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockBalance (LocationID, ItemID, OnHand) VALUES "
                           "('20', '1001', 100)"));
    AnswerSaveDialogs([](chart::frmRequestingDoctor& doctor) {
        // The prompt may already hold the visit's attending doctor, so the box is emptied before
        // the code is typed; otherwise the keys would be added to what is there.
        doctor.txtRequestingDoctor_1->clear();
        QTest::keyClicks(doctor.txtRequestingDoctor_1, QStringLiteral("D0101"));
        QTest::keyClick(doctor.txtRequestingDoctor_1, Qt::Key_Return); // looked up; OK has the focus
        QTest::keyClick(doctor.cmdOk, Qt::Key_Space);
    });

    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("C93002B"));
    ASSERT_TRUE(chart);
    QPointer<charges::frmCharge> charge = OpenChargeWindow(*chart);
    ASSERT_TRUE(charge);
    // Six entries make two lines: one 5920 from ER, then three of stock item 1001 from PH.
    for (const char* typed : {"er", "5920", "1", "ph", "1001", "3"}) {
        QTest::keyClicks(charge->txtEntry, QLatin1String(typed));
        QTest::keyClick(charge->txtEntry, Qt::Key_Return);
    }
    // Row 0 is the heading, rows 1 and 2 the typed lines and row 3 the empty line waiting for the
    // next entry.
    ASSERT_EQ(charge->mshflexEntry->Rows(), 4) << box.Texts().join(u'|').toStdString();

    // Tab to Save and press it; the confirmation and the slip's form are answered Yes.
    charge->Command1[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(charge->Command1[0], Qt::Key_Space);
    // Only the last two messages are compared, so any shown earlier do not disturb the check.
    EXPECT_EQ(box.Texts().mid(box.Count() - 2),
              (QStringList{"Please verify that the item(s) entered are true and correct. Especially the Department "
                           "Code and the Item Code of the Procedure/Item.\n\rDo you want to proceed in saving these "
                           "charges?",
                           "Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"}));
    // Two lines were typed but one is expected in this table: the service. The drug line is
    // checked through the stock balance below.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE Refnum = 'C2001T' "
                                            "AND UserID = 'N1001' AND RequestDocID = 'D0101'")).Value(0).toInt(),
              1);
    // 100 on hand less the 3 typed on the PH line.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStockBalance WHERE ItemID = '1001'"))
                  .Value(0).toInt(),
              97);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].report->Main().ParameterValue(0)->toString(), "C2001T");
    // The entry grid is back to its heading and one empty line, so the same lines cannot be posted
    // again by a second Save.
    EXPECT_EQ(charge->mshflexEntry->Rows(), 2);
    ui::FlexGrid& posted = *charge->mshflexList;
    // Heading plus the two lines of the slip, both under the one number.
    ASSERT_EQ(posted.Rows(), 3);
    EXPECT_EQ(posted.TextMatrix(1, 6).trimmed(), "C2001T");
    EXPECT_EQ(posted.TextMatrix(2, 6).trimmed(), "C2001T");

    EndPosting();
}

// The slip names the visit the chart handed over, and the doctor prompt offers its attending
// doctor, though another patient has since become the program's current one.
TEST_F(ChargesFromChart, TheSlipAndTheDoctorPromptAreOfTheHandedVisit)
{
    ReadyToPost();
    // The visit stores only the codes CO1 and M; the slip is expected to print the names these two
    // rows give them.
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company) VALUES ('CO1', 'ACME CORP')"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmPHICTable (PHICCode, Description) VALUES ('M', 'MEMBER')"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AccountNum = 'CO1', AdmType = 'EMERGENCY', "
                           "MedicareType = 'M', DoctorID1 = 'D0102' WHERE IDNum = 'C93002B'"));
    QStringList offered;
    AnswerSaveDialogs([&offered](chart::frmRequestingDoctor& doctor) {
        // The box is read before OK is pressed, so this is what the prompt offered by itself and
        // not something typed.
        offered << doctor.txtRequestingDoctor_1->text();
        QTest::keyClick(doctor.cmdOk, Qt::Key_Space);
    });

    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("C93002B"));
    ASSERT_TRUE(chart);
    QPointer<charges::frmCharge> charge = OpenChargeWindow(*chart);
    ASSERT_TRUE(charge);
    // Another patient becomes the current one, as a click in the ER list and another chart make it.
    foundation::Patient().Choose(QStringLiteral("LC0001"), QStringLiteral("C93001B"));
    // Every value set here differs from the handed visit's: PERSONAL against ACME CORP, D0101
    // against D0102, blanks against MEMBER and EMERGENCY. A slip built from the current patient
    // would therefore fail the checks below. The change has to come after the charge window is
    // open and before Save.
    foundation::Patient().Edit([](foundation::PatientDetails& d) { d.AccountCompany = QStringLiteral("PERSONAL"); });
    chart::CurrentVisit().AttendingDoctorCode = QStringLiteral("D0101");
    chart::CurrentVisit().Membership.clear();
    chart::CurrentVisit().AdmissionType.clear();

    for (const char* typed : {"er", "5920", "1"}) {
        QTest::keyClicks(charge->txtEntry, QLatin1String(typed));
        QTest::keyClick(charge->txtEntry, Qt::Key_Return);
    }
    charge->Command1[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(charge->Command1[0], Qt::Key_Space);
    // One entry in the list also shows that the prompt came up exactly once.
    EXPECT_EQ(offered, QStringList{QStringLiteral("D0102")});
    ASSERT_EQ(printed.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE Refnum = 'C2001T' "
                                            "AND RequestDocID = 'D0102'")).Value(0).toInt(),
              1);
    const reports::Report& slip = *printed[0].report;
    // Parameters 4, 5 and 11 carry the membership, the company and the admission type, the three
    // details that were changed for the current patient above.
    EXPECT_EQ(slip.Main().ParameterValue(4)->toString(), "MEMBER");
    EXPECT_EQ(slip.Main().ParameterValue(5)->toString(), "ACME CORP");
    EXPECT_EQ(slip.Main().ParameterValue(11)->toString(), "EMERGENCY");
    EndPosting();
}

} // namespace
