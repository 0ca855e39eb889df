// From the ER patient list to a saved, reprinted and revoked cash assessment slip, by the
// keyboard: Enter on the cash-basis visit opens the chart, "CASH Assessment Entry" opens the cash
// window, five lines are typed through the real pick lists, the doctor's fee list and the tank
// reading, the slip is saved and reprinted, and its lines are revoked one and then several.
#include "charges/ChargeWindows.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmPSIReading.h"
#include "chart/ChartFromListSupport.h"
#include "chart/ChartWindows.h"
#include "chart/orders/RequestEntry.h"
#include "chart/TestCodeSearch.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientListFixture.h"
#include "registration/RegisterWindows.h"
#include "reports/Report.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/SiblingComponents.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

namespace ChargeCol = charges::ChargeCol;
namespace CashListCol = charges::CashListCol;
using charges::frmCashAssessment;
using foundation::G;

constexpr int kDescriptionCol = 2; // of the slip list

class CashAssessmentFromList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        foundation::ResetLookupValues();
        chart::ResetRequests();
        registration::ResetListState();
        codeSearch.emplace(db.Conn());
        // The demo's earlier postings for the visit are hours old, which after midnight is still
        // today: set a day back, no line asks whether to repeat a posting, at any hour.
        db.Own().execute(QStringLiteral("UPDATE BILLING..tbBillOPDailyOut SET TransDate = datetime(TransDate, "
                                         "'-1 day') WHERE IdNum = '240003B'"));
        db.Own().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET TransDate = datetime(TransDate, "
                                         "'-1 day') WHERE IdNum = '240003B'"));
        db.Own().execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET TransDate = datetime(TransDate, "
                                         "'-1 day') WHERE IDNum = '240003B'"));
        db.Own().execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET ProcessDate = "
                                         "datetime(ProcessDate, '-1 day') WHERE IDNum = '240003B'"));
        suite::RegisterSiblingComponents();
        auto make = [this](const char* progId) {
            std::unique_ptr<components::SiblingComponent> made =
                components::CreateSiblingObject(QString::fromLatin1(progId));
            if (auto* handed = dynamic_cast<components::ConnectionHandOver*>(made.get()))
                handed->InitConnection(db.Conn());
            return made;
        };
        shell::Siblings().DrugLookup = make(components::DrugProgId);
        shell::Siblings().DrugListPlain = make(components::ListDrugsProgId);
        search = suite::CreatePatientSearchComponent();
        auto* patients = dynamic_cast<components::clsPatientSearch*>(search.get());
        patients->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(patients);
        ui::SetModalHook([this](QDialog* dialog) { return Play(dialog); });
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        shell::SetShowReportHook([this](const shell::ShownReport& shown) { reports << shown; });
        // The ticks of several lines at once.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                               "('ERMultiCancelChargeAssess', '1', '1')"));
        foundation::Parameters().LoadParameters();
        registration::RegisterWindows();
        chart::RegisterWindows();
        charges::RegisterWindows();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
    }

    void TearDown() override
    {
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        registration::ResetListState();
        for (const char* name : {"frmFinal", "frmCashAssessment"})
            ui::UnregisterWindow(QLatin1String(name));
        foundation::SetLoggedInEmployee(QString(), QString());
        shell::SetShowReportHook({});
        foundation::SetProgramFolder(QString());
        ui::SetModalHook({});
        shell::Siblings().DrugLookup.reset();
        shell::Siblings().DrugListPlain.reset();
        codeSearch.reset();
        components::SetPatientSearch(nullptr);
        search.reset();
        foundation::ResetGlobals();
        foundation::ResetLookupValues();
        chart::ResetRequests();
    }

    // The focus of a pop-up as the nurse finds it when it opens.
    static QWidget* FocusOf(QDialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QWidget* focus = QApplication::focusWidget();
        return focus && dialog.isAncestorOf(focus) ? focus : dialog.focusWidget();
    }

    // A pick list: from the search box Tab goes to the list, Down walks to the wanted code's row,
    // Enter takes it.
    int PickRow(QDialog& dialog, const QString& code)
    {
        QWidget* focus = FocusOf(dialog);
        auto* list = dialog.findChild<QTableWidget*>();
        if (!focus || !list)
            return QDialog::Rejected;
        if (code.isEmpty()) {
            QTest::keyClick(focus, Qt::Key_Escape);
            return dialog.result();
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() != list)
            return QDialog::Rejected;
        for (int guard = 0; guard < list->rowCount(); ++guard) {
            const int r = list->currentRow();
            if (r >= 0 && list->item(r, 0) && list->item(r, 0)->text() == code)
                break;
            QTest::keyClick(list, Qt::Key_Down);
        }
        picked << list->item(list->currentRow(), 0)->text();
        QTest::keyClick(list, Qt::Key_Return);
        return dialog.result();
    }

    int Play(QDialog* dialog)
    {
        const QString name = dialog->objectName();
        asked << name;
        if (name == u"frmCodeSearch")
            return PickRow(*dialog, pickCodes.isEmpty() ? QString() : pickCodes.takeFirst());
        if (name == u"frmDoctorsFee") {
            // The fee list opens on its first fee; Enter takes it.
            QWidget* focus = FocusOf(*dialog);
            if (focus != static_cast<charges::frmDoctorsFee*>(dialog)->mshFlexDoctorsFee)
                return QDialog::Rejected;
            QTest::keyClick(focus, Qt::Key_Return);
            return dialog->result();
        }
        if (name == u"frmPSIReading") {
            auto& reading = static_cast<charges::frmPSIReading&>(*dialog);
            QWidget* focus = FocusOf(reading);
            if (focus != reading.txtTank)
                return QDialog::Rejected;
            if (leaveReadingByExit) {
                // A new tank: both readings typed, then Tab from Save to Exit.
                for (const char* typed : {"9", "2000", "500"}) {
                    QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                }
                readings << reading.lblConsumed->text() << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                readings << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                return reading.result();
            }
            // Tank 7: its last use left 1500 PSI, so only the last reading is typed.
            QTest::keyClicks(focus, QStringLiteral("7"));
            QTest::keyClick(focus, Qt::Key_Return);
            readings << reading.txtInitialReading->text();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("250"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            readings << reading.lblConsumed->text();
            // The focus stands on Save now.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return reading.result();
        }
        if (name == u"frmRequestingDoctor") {
            // The attending doctor is offered; Enter takes him.
            QWidget* focus = FocusOf(*dialog);
            QTest::keyClick(focus, Qt::Key_Return);
            if (dialog->result() != QDialog::Accepted && QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dialog->result();
        }
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
            // As the sign-in names N1001: from the employee file.
            G().ValidatedUserID = QStringLiteral("N1001");
            G().ValidatedUserName = QStringLiteral("DALISAY, MARICEL RAMOS");
            G().ValidationReason = QStringLiteral("PATIENT'S REQUEST");
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }

    // Typed into the entry box where the focus stands, then Enter.
    void Key(frmCashAssessment& w, const QString& typed)
    {
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(w.txtEntry->isVisible()) << typed.toStdString();
        ASSERT_EQ(w.focusWidget(), w.txtEntry) << typed.toStdString() << " focus on "
                                               << (w.focusWidget() ? w.focusWidget()->objectName().toStdString() : "");
        if (!typed.isNull()) {
            w.txtEntry->selectAll();
            QTest::keyClicks(w.txtEntry, typed);
        }
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }

    static QStringList Line(frmCashAssessment& w, int row)
    {
        QStringList cells;
        for (int c : {ChargeCol::Dept, ChargeCol::Code, ChargeCol::Qty, ChargeCol::UnitPrice, ChargeCol::Amount})
            cells << w.mshflexEntry->TextMatrix(row, c);
        return cells;
    }

    static void Press(QPushButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }

    // Arrow keys on the slip list up to the line of slip ER3001 with `description` (any line of
    // the slip when empty).
    static bool ArrowTo(ui::FlexGrid& list, const QString& description = QString())
    {
        const auto here = [&] {
            const int r = list.Row();
            return list.TextMatrix(r, CashListCol::SlipNumber).trimmed() == u"ER3001" &&
                   (description.isEmpty() || list.TextMatrix(r, kDescriptionCol).trimmed() == description);
        };
        list.setFocus();
        for (int guard = 0; guard < 2 * list.Rows(); ++guard) {
            if (here())
                return true;
            QTest::keyClick(&list, guard < list.Rows() ? Qt::Key_Down : Qt::Key_Up);
        }
        return here();
    }

    // The patient list, Enter on the cash-basis visit, then chart button 7 by the keyboard.
    frmCashAssessment* OpenFromList(FakeMainWindow& main)
    {
        auto* list = qobject_cast<registration::frmSearch*>(ui::CreateWindow(QStringLiteral("frmSearch"), &main));
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        main.show();
        chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("240003B"));
        EXPECT_NE(chart, nullptr);
        if (!chart)
            return nullptr;
        box.Clear();
        QPushButton* cashButton = chart->cmdNextPatient[7];
        EXPECT_EQ(cashButton->text(), QStringLiteral("CASH Assessment Entry"));
        Press(cashButton);
        const auto open = chart->findChildren<frmCashAssessment*>();
        EXPECT_EQ(open.size(), 1) << box.Texts().join(u'|').toStdString();
        return open.isEmpty() ? nullptr : open.front();
    }

    int Count(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toInt();
    }

    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    std::optional<TestCodeSearch> codeSearch;
    std::unique_ptr<components::SiblingComponent> search;
    QStringList pickCodes; // the rows the pick lists take, in turn
    QStringList picked;
    QStringList asked;
    QStringList readings;
    bool leaveReadingByExit = false;
    QList<shell::ShownReport> reports;
};

TEST_F(CashAssessmentFromList, ANurseTypesFiveLinesSavesReprintsAndRevokes)
{
    FakeMainWindow main;
    frmCashAssessment* opened = OpenFromList(main);
    ASSERT_NE(opened, nullptr);
    frmCashAssessment& w = *opened;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cash Assessment Entry"));
    EXPECT_EQ(w.txtID->text(), QStringLiteral("240003B"));
    QApplication::setActiveWindow(&w);
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = '240003B'"));

    // Each line: department, the item through its pick list, the quantity (and a doctor's fee's
    // unit price). The visit pays OPD rate A: medicines at the outpatient selling price.
    pickCodes = {QStringLiteral("M001"),
                 QStringLiteral("H001"),
                 QStringLiteral("D0101"),
                 QStringLiteral("5920"),
                 QStringLiteral("OX02")};
    for (const char* typed : {"ph", "PARA", "3"})
        Key(w, QLatin1String(typed));
    EXPECT_EQ(Line(w, 1), (QStringList{"PH", "M001", "3", "5", "15"}));
    for (const char* typed : {"hs", "ELEC", "1"})
        Key(w, QLatin1String(typed));
    EXPECT_EQ(Line(w, 2), (QStringList{"HS", "H001", "1", "350", "350"}));
    for (const char* typed : {"md", "SAL", "1", "500"})
        Key(w, QLatin1String(typed));
    EXPECT_EQ(Line(w, 3), (QStringList{"MD", "D0101", "1", "500", "500"}));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(3, ChargeCol::Description), QStringLiteral("SALVADOR, ERNESTO"));
    for (const char* typed : {"er", "SUT", "2"})
        Key(w, QLatin1String(typed));
    EXPECT_EQ(Line(w, 4), (QStringList{"ER", "5920", "2", "800", "1600"}));
    // Oxygen by tank pressure: 2 for each 100 PSI, 1500 down to 250 PSI.
    for (const char* typed : {"ox", "OXY", "1"})
        Key(w, QLatin1String(typed));
    EXPECT_EQ(readings, (QStringList{"1500", "1250"}));
    EXPECT_EQ(Line(w, 5), (QStringList{"OX", "OX02", " 1250", "2", "25"}));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(5, ChargeCol::PSIFlag), QStringLiteral("1"));
    EXPECT_EQ(picked, (QStringList{"M001", "H001", "D0101", "5920", "OX02"}));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Is this a PSI Oxygen?")});
    // The next line waits in its department cell.
    EXPECT_EQ(w.mshflexEntry->Row(), 6);
    EXPECT_EQ(w.mshflexEntry->Col(), ChargeCol::Dept);

    // Save: confirmation, sign-in, the requesting doctor of the ER line; one slip, printed.
    box.Clear();
    asked.clear();
    Press(w.Command1[0]);
    EXPECT_EQ(asked, (QStringList{"frmTransaction_UserValidation", "frmRequestingDoctor"}));
    EXPECT_EQ(box.Count(), 1) << box.Texts().join(u'|').toStdString(); // the confirmation
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = '240003B'")),
              before + 5);
    const db::Recordset saved = db.Own().open(QStringLiteral(
        "SELECT RevenueID, ItemID, Quantity, Amount FROM BILLING..tbCashAssessment WHERE AssessNum = 'ER3001' "
        "AND AssessType = 'C' ORDER BY RevenueID"));
    QStringList rows;
    for (const QVariantList& row : saved.Rows())
        rows << row[0].toString() + u' ' + row[1].toString() + u' ' + row[2].toString() + u' ' + row[3].toString();
    EXPECT_EQ(rows,
              (QStringList{"ER 5920 2 1600", "HS H001 1 350", "MD D0101 1 500", "OX OX02 1250 25", "PH M001 3 15"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOxygenMonitoring WHERE IDNum = '240003B' "
                                   "AND ChargeSlip = 'ER3001' AND TankNum = '7'")),
              1);
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(reports[0].caption, QStringLiteral("Print Assessment Slip"));
    EXPECT_EQ(reports[0].report->Main().ParameterValue(0)->toString(), QStringLiteral("ER3001"));
    EXPECT_EQ(reports[0].report->Main().ParameterValue(15)->toString(), QStringLiteral("ORIGINAL COPY"));
    EXPECT_TRUE(w.mshflexEntry->TextMatrix(1, ChargeCol::Dept).isEmpty());

    // Reprint: the arrow keys choose a line of the slip, Space takes it, then the Reprint button.
    ui::FlexGrid& slips = *w.mshflexList;
    ASSERT_TRUE(slips.isEnabled());
    ASSERT_TRUE(ArrowTo(slips));
    QTest::keyClick(&slips, Qt::Key_Space);
    Press(w.cmdOption[0]);
    ASSERT_EQ(reports.size(), 2) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(reports[1].caption, QStringLiteral("Reprint Assessment Slip"));
    EXPECT_EQ(reports[1].report->Main().ParameterValue(0)->toString(), QStringLiteral("ER3001"));
    EXPECT_EQ(reports[1].report->Main().ParameterValue(15)->toString(), QStringLiteral("REPRINTED COPY"));
    // Both pages name the slip's patient as the window's header shows him and the doctor its lines
    // keep (a reprint is a copy: not the header's attending doctor); both name who saved the lines
    // as the lines and the employee file keep him: code and name as preparer, his name as poster.
    const db::Recordset savedBy = db.Own().open(QStringLiteral(
        "SELECT MAX(A.RequestDocName), '(' || MAX(A.UserID) || ') ' || MAX(P.LastName || ', ' || P.FirstName || ' ' || "
        "P.MiddleName), MAX(P.LastName || ', ' || P.FirstName || ' ' || P.MiddleName) FROM BILLING..tbCashAssessment A "
        "JOIN PASSWORD..tbPasswordMain P ON P.EmployeeID = A.UserID WHERE A.AssessNum = 'ER3001'"));
    std::vector<ExpectedLine> slipTable{
        {QStringLiteral("Patient:"), w.txtPatient->text()},
        {QStringLiteral("Hospital No.:"), w.txtPno->text()},
        {QStringLiteral("Visit No.:"), w.txtID->text()},
        {QStringLiteral("Age/Sex:"), w.txtAge->text().trimmed() + QStringLiteral(" / ") + w.txtSex->text().trimmed()},
        {QStringLiteral("Room:"), w.txtRoom->text()},
        {QStringLiteral("Prepared by:"), savedBy.Text(1)},
        {QStringLiteral("Posted by:"), savedBy.Text(2)},
        {QStringLiteral("Doctor:"), savedBy.Text(0)},
    };
    const QStringList original = PrintedLines(*reports[0].document);
    EXPECT_EQ(MisprintedLines(original, slipTable).toStdString(), "") << original.join(u'|').toStdString();
    ASSERT_NE(savedBy.Text(0).trimmed(), w.txtDoctor2->text().trimmed()) << "the two doctors differ";
    const QStringList reprint = PrintedLines(*reports[1].document);
    EXPECT_EQ(MisprintedLines(reprint, slipTable).toStdString(), "") << reprint.join(u'|').toStdString();
    // Revoke one line: the arrow keys choose it, Enter revokes it.
    const auto unpaid = [&](const QString& slip) {
        return Count(
            QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = '240003B' AND "
                           "AssessNum = ? AND COALESCE(RecordStatus, '') = '' AND COALESCE(ORNumber, '') = ''"),
            {slip});
    };
    box.Clear();
    ASSERT_TRUE(ArrowTo(slips, QStringLiteral("ELECTROCARDIOGRAM (12 LEADS)")));
    QTest::keyClick(&slips, Qt::Key_Return);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts()[0].endsWith(QStringLiteral(" successfully revoked."))) << box.Texts()[0].toStdString();
    EXPECT_EQ(unpaid(QStringLiteral("ER3001")), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE AssessNum = 'ER3001' AND "
                                   "ItemID = 'H001' AND RecordStatus = 'R'")),
              1);

    // Then several: Space ticks each chosen line, the Revoke button revokes the ticked ones.
    box.Clear();
    for (const char* item : {"SUTURING, MINOR", "PARACETAMOL 500MG TAB"}) {
        ASSERT_TRUE(ArrowTo(slips, QLatin1String(item))) << item;
        QTest::keyClick(&slips, Qt::Key_Space);
        EXPECT_EQ(slips.TextMatrix(slips.Row(), CashListCol::Tick), QString(QChar(0xFE))) << item;
    }
    // A revoked line cannot be ticked.
    ASSERT_TRUE(ArrowTo(slips, QStringLiteral("ELECTROCARDIOGRAM (12 LEADS)")));
    QTest::keyClick(&slips, Qt::Key_Space);
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(slips.TextMatrix(slips.Row(), CashListCol::Tick), QStringLiteral("q"));
    box.Clear();
    Press(w.cmdOption[1]);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral(" Successfully revoked.")});
    EXPECT_EQ(unpaid(QStringLiteral("ER3001")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE AssessNum = 'ER3001' AND "
                                   "ItemID IN ('5920', 'M001') AND RecordStatus = 'R'")),
              2);
}

// The ways out of the pop-ups that price nothing, by the keyboard: a pick list left by Esc, the
// same medicine picked for a second line, and a tank reading left by Exit.
TEST_F(CashAssessmentFromList, PopUpsLeftWithoutAPriceLeaveTheLineToRetype)
{
    FakeMainWindow main;
    frmCashAssessment* opened = OpenFromList(main);
    ASSERT_NE(opened, nullptr);
    frmCashAssessment& w = *opened;

    // Oxygen whose tank reading is left by Exit: one plain unit.
    pickCodes = {QStringLiteral("OX02"), QString(), QStringLiteral("M001"), QStringLiteral("M001")};
    leaveReadingByExit = true;
    for (const char* typed : {"OX", "OXY", "1"})
        Key(w, QLatin1String(typed));
    EXPECT_EQ(readings, (QStringList{"1500", "lblExit_1", "lblExit_0"}));
    EXPECT_EQ(Line(w, 1), (QStringList{"OX", "OX02", "1", "2", "2"}));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::PSIFlag), QStringLiteral("0"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Is this a PSI Oxygen?")});

    // A medicine whose pick list is left by Esc: nothing found, the box stays on the item cell.
    box.Clear();
    Key(w, QStringLiteral("PH"));
    Key(w, QStringLiteral("PARA"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Code does not exist.")});
    EXPECT_EQ(w.mshflexEntry->Row(), 2);
    EXPECT_EQ(w.mshflexEntry->Col(), ChargeCol::Code);
    EXPECT_TRUE(w.mshflexEntry->TextMatrix(2, ChargeCol::Code).isEmpty());
    // Typed again and picked; the same medicine on a third line is refused.
    box.Clear();
    for (const char* typed : {"PARA", "2", "PH", "PARA"})
        Key(w, QLatin1String(typed));
    EXPECT_EQ(Line(w, 2), (QStringList{"PH", "M001", "2", "5", "10"}));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't charge the same Medicine/Supply.")});
    EXPECT_EQ(w.mshflexEntry->Row(), 3);
    EXPECT_EQ(w.mshflexEntry->Col(), ChargeCol::Code);
    EXPECT_TRUE(w.mshflexEntry->TextMatrix(3, ChargeCol::Description).isEmpty());
}

} // namespace
