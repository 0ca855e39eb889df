// The README's demo shift at the keyboard alone, from the main window as the program starts: the
// patient list by the arrow keys, VILLANUEVA's chart by Enter, his statement by F11, his charges
// posted, each step checked by what the nurse sees.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "charges/ChargeEntry.h"
#include "charges/frmCharge.h"
#include "chart/frmFinal.h"
#include "chart/orders/RequestStatusTab.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "chart/results/LabResults.h"
#include "chart/results/RadiologyResults.h"
#include "chart/results/ResultsTab.h"
#include "discharge/CaseRateRows.h"
#include "discharge/DischargeMedications.h"
#include "discharge/frmDCRInstructionMedicationSheetNew.h"
#include "discharge/frmHBPSCaseRate.h"
#include "discharge/frmPatientIndex.h"
#include "discharge/frmUpdateERRecord.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmReturn.h"
#include "registration/PatientListState.h"
#include "registration/frmMessage.h"
#include "registration/frmRegister.h"
#include "reports/PrintedPage.h"       // NOLINT
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/ctrToolBar01.h"
#include "shell/ReportCommands.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/frmReportMedicationsheet.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/components/CodeSearchWindow.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <map>

namespace {

using namespace keywalk;

class DemoShiftByKeys : public shelltest::DemoShift
{
protected:
    // F11 in the chart: the text of the statement it shows; Esc closes it again.
    QString StatementByKeys(shell::mdiERMenu& window)
    {
        Key(Qt::Key_F11);
        QApplication::processEvents();
        const auto viewers = window.findChildren<shell::frmReportViewer*>();
        EXPECT_EQ(viewers.size(), 1);
        const QString text = viewers.isEmpty() ? QString() : ViewerText(*viewers.first());
        Key(Qt::Key_Escape);
        EXPECT_TRUE(Viewers(window, 0)) << "Esc left the statement open";
        return text;
    }

    // The dialogs of the shift as a nurse answers them at the keyboard.
    int Answer(QDialog* d)
    {
        opened << d->objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            foundation::G().ValidationReason = QStringLiteral("WRONG ITEM");
            return QDialog::Accepted;
        }
        d->show();
        QApplication::setActiveWindow(d);
        if (d->objectName() == u"frmIssuedMedicines")
            return PickIssued(*qobject_cast<suite::frmCodeSearch*>(d));
        if (auto* search = qobject_cast<suite::frmCodeSearch*>(d)) {
            // The list as the typed text found it: Tab to it, Enter on its first row.
            auto* list = search->findChild<QTableWidget*>();
            if (!list || !TabTo(list) || list->rowCount() == 0 || list->currentRow() < 0)
                return QDialog::Rejected;
            picked << list->item(list->currentRow(), 1)->text();
            QTest::keyClick(list, Qt::Key_Return);
            return d->result();
        }
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(d))
            return DoctorByKeys(*doctor);
        if (auto* sheet = qobject_cast<discharge::frmDCRInstructionMedicationSheetNew*>(d))
            return WriteSheet(*sheet);
        if (auto* menu = qobject_cast<pharmacy::frmPharmacyRequest*>(d)) {
            // "Post Returned Medicines" by Tab and the space bar; "Close" after it.
            Press(menu->cmdRequest_3);
            Press(menu->cmdRequest_2);
            return d->result();
        }
        if (auto* returns = qobject_cast<pharmacy::frmReturn*>(d))
            return PostReturn(*returns);
        if (auto* order = qobject_cast<discharge::frmHBPSCaseRate*>(d))
            return CodeAndSend(*order);
        if (auto* record = qobject_cast<discharge::frmUpdateERRecord*>(d))
            return SearchDiagnosis(*record);
        if (auto* index = qobject_cast<discharge::frmPatientIndex*>(d)) {
            // His number, Enter; the arrows to the visit, Enter: its ER record.
            if (!TabTo(index->txtHospNum))
                return QDialog::Rejected;
            TypeEnter(QStringLiteral("10002"));
            if (!ChooseLine(*index->grdAdmissionList, 3, QStringLiteral("240002B")))
                return QDialog::Rejected;
            QTest::keyClick(index->grdAdmissionList, Qt::Key_Return);
            return QDialog::Rejected;
        }
        if (auto* slip = qobject_cast<shell::frmReportMedicationsheet*>(d)) {
            // A slip the code waits on: read, then closed by Esc.
            QStringList texts;
            const auto document = slip->Viewer()->Document();
            for (int p = 0; document && p < document->PageCount(); ++p)
                for (const auto& item : document->PageAt(p).items)
                    texts << item.text;
            modalSlips << slip->windowTitle() + u'\n' + texts.join(u'\n');
            Key(Qt::Key_Escape);
            return d->result();
        }
        if (d->objectName() == u"frmReport") {
            // The period as the dialog offers it: Enter from field to field presses OK at last.
            for (int i = 0; i < 8 && d->isVisible(); ++i)
                Key(Qt::Key_Return);
            return d->result();
        }
        if (d->objectName() == u"frmPatientSearch") {
            // The patients the last name found: Enter takes the one the list stands on.
            Key(Qt::Key_Return);
            return d->result();
        }
        if (auto* visit = qobject_cast<registration::frmMessage*>(d)) {
            // An open visit: edit, revoke or exit offered; Exit by Tab and the space bar.
            for (QAbstractButton* b : {visit->cmdEdit, visit->cmdRevoke, visit->cmdCancel})
                offered << b->text().remove(u'&');
            Press(visit->cmdCancel);
            return d->result();
        }
        if (d->objectName() == u"frmCustomMessage") {
            messages << d->findChild<QPlainTextEdit*>()->toPlainText();
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }

    // The wound order as the README codes it: the keys in the diagnosis grid on the posted RVS
    // 12001, Enter, S61.9, Enter; Shift+F10 and the menu's "PHIC First Case Rate" tag it; Tab
    // to the send button and the space bar.
    int CodeAndSend(discharge::frmHBPSCaseRate& order)
    {
        ui::FlexGrid* grid = order.mshflxICD;
        if (QApplication::focusWidget() != grid || grid->TextMatrix(1, discharge::kDxRvs) != u"12001")
            return QDialog::Rejected;
        QTest::keyClick(grid, Qt::Key_Return);
        TypeEnter(QStringLiteral("S61.9"));
        if (QApplication::focusWidget() != grid)
            return QDialog::Rejected;
        awaited::WhenMenuOpen([](QMenu& menu) {
            const bool reached = ArrowToEntry(menu, QStringLiteral("PHIC First Case Rate"));
            EXPECT_TRUE(reached) << "the arrows never reach PHIC First Case Rate";
            QTest::keyClick(&menu, reached ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        coded = order.Diagnoses().Tag(1) == discharge::CaseTag::First;
        Press(order.Command1[1]);
        return order.result();
    }

    // The ER record's diagnosis: Shift+Tab to its tabs, Right to "Other Information", Tab to the
    // first ICD box, the code typed over what stands, Enter: the search's pick; then Save.
    int SearchDiagnosis(discharge::frmUpdateERRecord& record)
    {
        recordOf = record.windowTitle();
        // His doctor's name shown from its start, the last name whole.
        const QLineEdit& doctor = *record.txtDoctor[5];
        const QString lastName = doctor.text().section(u',', 0, 0);
        doctorShown = !lastName.isEmpty() && doctor.cursorPosition() == 0 &&
                      doctor.fontMetrics().horizontalAdvance(lastName + u',') < doctor.contentsRect().width();
        QTabBar* tabs = record.tabERRecord->tabBar();
        if (!TabTo(tabs, true))
            return QDialog::Rejected;
        for (int i = 0; i < 4 && record.tabERRecord->currentIndex() != discharge::frmUpdateERRecord::OtherTab; ++i)
            QTest::keyClick(tabs, Qt::Key_Right);
        QLineEdit* code = record.txtICDCode[0];
        if (!TabTo(code)) {
            diagnosis = QStringLiteral("tab %1, focus %2")
                            .arg(record.tabERRecord->currentIndex())
                            .arg(QString::fromStdString(FocusName()));
            return QDialog::Rejected;
        }
        QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
        TypeEnter(QStringLiteral("R50.9"));
        diagnosis = code->text() + u'|' + record.txtICDCode[5]->text();
        if (!saveRecord)
            return QDialog::Rejected;
        // The findings typed; back to the first tab, the arrows along the classifications to
        // "Sent Home", the space bar; Save.
        if (!TabTo(record.txtFindings))
            return QDialog::Rejected;
        QTest::keyClicks(record.txtFindings, QStringLiteral("FEVER, SENT HOME"));
        if (!TabTo(tabs, true))
            return QDialog::Rejected;
        QTest::keyClick(tabs, Qt::Key_Left);
        const auto inClasses = [&record] {
            return std::find(record.optERClass.begin(), record.optERClass.end(), QApplication::focusWidget()) !=
                   record.optERClass.end();
        };
        for (int i = 0; i < 60 && !inClasses(); ++i)
            Key(Qt::Key_Tab);
        if (!inClasses())
            return QDialog::Rejected;
        for (size_t i = 0;
             i < record.optERClass.size() && QApplication::focusWidget()->property("text").toString() != u"Sent Home";
             ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Space);
        Press(record.cmdSave);
        return record.result();
    }

    // SAMONTE's sheet as the README writes it: her line by the arrows and Enter; D0101 Enter in
    // "Follow-up/Check-up with"; a diet and the instructions; one medicine line in "DISCHARGE
    // MEDICATIONS", Enter walking its cells; "Save && Print" by Tab and the space bar.
    int WriteSheet(discharge::frmDCRInstructionMedicationSheetNew& sheet)
    {
        ui::FlexGrid* list = sheet.mshFlexDcrList;
        if (QApplication::focusWidget() != list ||
            !ChooseLine(*list, discharge::kDcrListIdNum, QStringLiteral("240461B")))
            return QDialog::Rejected;
        QTest::keyClick(list, Qt::Key_Return);
        if (sheet.txtIDnum->text() != u"240461B" || !TabTo(sheet.txtCheckUp))
            return QDialog::Rejected;
        TypeEnter(QStringLiteral("D0101"));
        followUp = sheet.txtCheckUp->text();
        // Enter took the doctor and went on: what is typed next is not part of his name.
        if (QApplication::focusWidget() == sheet.txtCheckUp || !TabTo(sheet.txtDiet))
            return QDialog::Rejected;
        QTest::keyClicks(sheet.txtDiet, QStringLiteral("SOFT DIET"));
        if (!TabTo(sheet.txtDCRInstructions))
            return QDialog::Rejected;
        QTest::keyClicks(sheet.txtDCRInstructions, QStringLiteral("Drink plenty of fluids."));
        QTabBar* pages = sheet.SSTab2->tabBar();
        if (!TabTo(pages, true))
            return QDialog::Rejected;
        while (sheet.SSTab2->currentIndex() < 1 && QApplication::focusWidget() == pages)
            QTest::keyClick(pages, Qt::Key_Right);
        if (QApplication::focusWidget() != sheet.grdMedications->txtEntry)
            return QDialog::Rejected;
        for (const char* cell : {"SALBUTAMOL 2MG TAB", "1 TAB", "BID", "5 DAYS", "/", "", "/"})
            TypeEnter(QString::fromLatin1(cell));
        Press(sheet.lblExit[1]);
        return sheet.result();
    }

    // The return of the nebule: Enter on the Code cell lists what was issued, a quantity and
    // Enter; "&Post" by its access key; "Close".
    int PostReturn(pharmacy::frmReturn& returns)
    {
        if (QApplication::focusWidget() != returns.txtEntry)
            return QDialog::Rejected;
        QTest::keyClick(returns.txtEntry, Qt::Key_Return);
        TypeEnter(QStringLiteral("1"));
        returnLine = QStringList{returns.flexMSEntry->TextMatrix(1, pharmacy::frmReturn::ColChargeSlip),
                                 returns.flexMSEntry->TextMatrix(1, pharmacy::frmReturn::ColCode),
                                 returns.flexMSEntry->TextMatrix(1, pharmacy::frmReturn::ColReturned)};
        AltKey(Qt::Key_P);
        Press(returns.cmdClose);
        return returns.result();
    }

    // The items issued to the visit per charge slip: Tab to the list, the arrows to the
    // nebule under C0995T, Enter.
    int PickIssued(suite::frmCodeSearch& issued)
    {
        auto* list = issued.findChild<QTableWidget*>();
        if (!list || !TabTo(list))
            return QDialog::Rejected;
        const auto on = [list] {
            const int r = list->currentRow();
            return r >= 0 && list->item(r, 0)->text() == u"C0995T" && list->item(r, 2)->text().contains(u"SALBUTAMOL");
        };
        for (int i = 0; i < list->rowCount() && !on(); ++i)
            QTest::keyClick(list, Qt::Key_Down);
        if (!on())
            return QDialog::Rejected;
        picked << list->item(list->currentRow(), 2)->text();
        QTest::keyClick(list, Qt::Key_Return);
        return issued.result();
    }

    // A menu of the menu bar by its access key, the arrows down to `caption`, Enter.
    static ::testing::AssertionResult MenuByKeys(Qt::Key access, const QString& caption)
    {
        QTest::keyClick(QApplication::focusWidget(), access, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return ::testing::AssertionFailure() << "no menu opened";
        if (!ArrowToEntry(*menu, caption))
            return ::testing::AssertionFailure() << "the arrows never reach " << caption.toStdString();
        QTest::keyClick(menu, Qt::Key_Return);
        return ::testing::AssertionSuccess();
    }

    // A dialog closes as a modal one does: hidden, the window under it active again.
    int Play(QDialog* d)
    {
        return PlayModal(d, [this](QDialog* dialog) { return Answer(dialog); });
    }

    // From here on the dialogs are answered as a nurse answers them; the messages so far forgotten.
    void AnswerAsANurse()
    {
        ui::SetModalHook([this](QDialog* d) { return Play(d); });
        box.Clear();
    }

    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }

    // The income summary of today as its menu command prints it: each department's amount.
    std::map<QString, double> IncomeOfToday()
    {
        std::map<QString, double> income;
        const shell::ReportRow* row = shell::ReportRowFor(QStringLiteral("mnuSummaryI"));
        EXPECT_NE(row, nullptr);
        if (!row)
            return income;
        QList<shell::ShownReport> shown;
        shell::SetShowReportHook([&shown](const shell::ShownReport& r) { shown << r; });
        ui::SetModalHook([](QDialog* d) {
            for (const char* name : {"dtpFrom", "dtpTo"})
                if (auto* date = d->findChild<QDateEdit*>(QLatin1String(name)))
                    date->setDate(QDate::currentDate());
            if (auto* view = d->findChild<QPushButton*>(QStringLiteral("cmdOption_0")))
                view->click();
            return d->result();
        });
        shell::RunReportRow(*row);
        shell::SetShowReportHook({});
        EXPECT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
        if (shown.isEmpty())
            return income;
        for (const QStringList& line : printed::RowsUnder(*shown.last().document,
                                                          {QStringLiteral("Department"), QStringLiteral("Amount")}))
            if (!line.value(0).startsWith(QStringLiteral("Total")))
                income[line.value(0)] += QString(line.value(1)).remove(u',').toDouble();
        return income;
    }
    std::map<QString, double> incomeBefore;

    QStringList opened;
    QStringList picked;
    QStringList messages; // the order's own message boxes
    QStringList offered;  // the open visit's choices
    bool coded = false;
    QString recordOf; // the ER record's patient
    bool doctorShown = false;
    bool saveRecord = false; // the ER record saved after its diagnosis
    QString diagnosis;       // its first ICD code and description after the search
    QString followUp;        // the sheet's follow-up doctor after D0101 and Enter
    QStringList returnLine;  // the return's first line: slip, code, quantity
    QStringList modalSlips;  // the slips shown in the modal viewer: title, then the page texts

    // The statement's "Total charges", as printed.
    static double TotalCharges(const QString& statement)
    {
        const QStringList lines = statement.split(u'\n');
        const qsizetype at = lines.indexOf(QStringLiteral("Total charges"));
        return at >= 0 && at + 1 < lines.size() ? QString(lines[at + 1]).remove(u',').toDouble() : -1;
    }

    static std::string FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(focus))
            return "the frame of " + (frame->widget() ? frame->widget()->objectName().toStdString() : "nothing");
        return focus ? focus->objectName().toStdString() + "/" + focus->metaObject()->className() : "none";
    }
};

TEST_F(DemoShiftByKeys, TheListByTheArrowsAndEnterOpensTheChart)
{
    shell::mdiERMenu window;
    Start(window);
    // The keys are in the list from the start: Ctrl+Home, the arrows down to VILLANUEVA, Enter.
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("[Clinical Procedures]")))
        << window.windowTitle().toStdString();
    // Maximised over the list, as the list is, its frame whole within the main window's area.
    auto* frame = qobject_cast<QMdiSubWindow*>(chart->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    const QWidget* area = frame->parentWidget();
    EXPECT_TRUE(area->rect().contains(frame->geometry()))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height() << " in " << area->width()
        << "x" << area->height();

    // F11: his statement in the viewer, the main title naming it; Esc closes the viewer and leaves
    // the chart in front with the keys, the title naming the chart again.
    Key(Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("[Statement Of Accounts]")))
        << window.windowTitle().toStdString();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Viewers(window, 0)) << "Esc left the statement open";
    ASSERT_TRUE(chart) << "Esc on the statement closed the chart";
    EXPECT_TRUE(chart->isVisible());
    EXPECT_TRUE(KeysIn(chart.data())) << FocusName();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.windowTitle().endsWith(u"[Clinical Procedures]"); },
                                awaited::kBoundMs))
        << window.windowTitle().toStdString();
    window.close();
}

// Post Charges on VILLANUEVA's chart: a medicine typed by name ("PARA") and a supply, saved under
// one slip; his statement totalled what stood before, and totals the new lines after.
TEST_F(DemoShiftByKeys, PostChargesTakesAMedicineAndASupplyAndTheStatementTotalsThem)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    const QString before = StatementByKeys(window);
    EXPECT_TRUE(before.contains(QStringLiteral("VILLANUEVA"))) << before.toStdString();
    // What stands on the demo's visit: the nebule under C0995T.
    EXPECT_EQ(TotalCharges(before), 60.0) << before.toStdString();

    ui::SetModalHook([this](QDialog* d) { return Play(d); });
    Press(chart->cmdNextPatient[5]); // "Post Charges"
    QPointer<charges::frmCharge> charge = window.findChild<charges::frmCharge*>();
    ASSERT_TRUE(charge) << box.Texts().join(u'|').toStdString();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), charge->txtEntry) << FocusName();
    for (const char* typed : {"PH", "PARA", "1", "CS", "SURG", "1"})
        TypeEnter(QString::fromLatin1(typed));
    EXPECT_EQ(picked, (QStringList{"PARACETAMOL 500MG TAB", "SURGICAL GLOVES 7.5"})) << opened.join(u'|').toStdString();
    ui::FlexGrid& lines = *charge->mshflexEntry;
    ASSERT_EQ(lines.TextMatrix(1, charges::ChargeCol::Code), QStringLiteral("M001"));
    ASSERT_EQ(lines.TextMatrix(2, charges::ChargeCol::Code), QStringLiteral("S002"));
    const double medicine = lines.TextMatrix(1, charges::ChargeCol::Amount).remove(u',').toDouble();
    const double supply = lines.TextMatrix(2, charges::ChargeCol::Amount).remove(u',').toDouble();
    const double added = medicine + supply;
    EXPECT_GT(added, 0);
    incomeBefore = IncomeOfToday();
    ui::SetModalHook([this](QDialog* d) { return Play(d); });

    // Save by its access key: the question, the doctor, the slip's form; one slip in the viewer.
    const auto stock = [this](const char* item) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = '240002B' AND "
                                    "ItemID = '%1' AND RefNum LIKE 'C%T'")
                         .arg(QLatin1String(item)));
    };
    const int medicines = stock("M001");
    const int supplies = stock("S002");
    box.Clear();
    AltKey(Qt::Key_S);
    EXPECT_EQ(stock("M001"), medicines + 1) << box.Texts().join(u'|').toStdString() << opened.join(u'|').toStdString();
    EXPECT_EQ(stock("S002"), supplies + 1);
    QStringList slips;
    for (auto* viewer : window.findChildren<shell::frmReportViewer*>())
        slips << viewer->windowTitle() + u':' + QString::number(int(ViewerText(*viewer).contains(u"VILLANUEVA")));
    EXPECT_EQ(slips, QStringList{"Print ChargeSlip:1"});
    // The slip, in front and read, closed by Esc: the keys back in the charge window.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow()) != nullptr; },
        awaited::kBoundMs))
        << FocusName();
    Key(Qt::Key_Escape);
    ASSERT_TRUE(
        QTest::qWaitFor([&charge] { return charge && QApplication::activeWindow() == charge; }, awaited::kBoundMs))
        << FocusName();

    // Close (nothing left typed: no question); the chart in front, his statement with the lines.
    Press(charge->Command1[2]);
    EXPECT_TRUE(QTest::qWaitFor([&charge] { return !charge; }, awaited::kBoundMs)) << "Close left the window open";
    // The window manager gives the main window the front again once the charge window is gone.
    if (!QApplication::activeWindow()) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
    }
    EXPECT_TRUE(window.findChildren<shell::frmReportViewer*>().isEmpty());
    ASSERT_TRUE(chart);
    ASSERT_TRUE(QApplication::focusWidget() && chart->isAncestorOf(QApplication::focusWidget())) << FocusName();
    const QString after = StatementByKeys(window);
    EXPECT_EQ(TotalCharges(after), 60.0 + added) << after.toStdString();
    // The ER's income of the day counts both lines, each under its department.
    const std::map<QString, double> income = IncomeOfToday();
    for (const auto& [department, amount] : incomeBefore)
        EXPECT_EQ(income.count(department), 1U) << department.toStdString();
    const auto grew = [&](const QString& department) {
        return income.count(department) ? income.at(department) - (incomeBefore.count(department) ? incomeBefore.at(department) : 0.0)
                                        : -1.0;
    };
    EXPECT_DOUBLE_EQ(grew(QStringLiteral("PHARMACY")), medicine);
    EXPECT_DOUBLE_EQ(grew(QStringLiteral("CENTRAL SUPPLY")), supply);
    window.close();
}

// The wound patient's discharge order by F9: S61.9 typed over his repaired wound's RVS row, the row
// tagged first case rate, sent; the order stands sent with his diagnosis.
TEST_F(DemoShiftByKeys, TheWoundOrderIsCodedTaggedAndSentByKeys)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    AnswerAsANurse();
    Key(Qt::Key_F9);
    EXPECT_TRUE(opened.contains(QStringLiteral("frmHBPSCaseRate"))) << opened.join(u'|').toStdString();
    EXPECT_TRUE(coded);
    EXPECT_EQ(messages, QStringList());
    const auto one = [this](const char* sql) { return db.Own().open(QString::fromLatin1(sql)).Text(0); };
    EXPECT_EQ(one("SELECT RECORDSTATUS FROM STATION..tbNurseDischargeNotice WHERE IDNUM = '240002B'"), "F")
        << box.Texts().join(u'|').toStdString() << opened.join(u'|').toStdString();
    const db::Recordset stored =
        db.Own().open(QStringLiteral("SELECT ICD, RVS, CASETYPE FROM STATION..tbPxICDRVS WHERE IDNUM = '240002B'"));
    ASSERT_EQ(stored.Rows().size(), 1);
    EXPECT_EQ(QStringList({stored.Text(0), stored.Text(1), stored.Text(2)}), (QStringList{"S61.9", "12001", "1"}));

    // The chart closed by Ctrl+F4 (its access keys take the menu bar's while it is in front); the
    // ER record's window from the File menu: its ICD search, after the case-rate order's, lists
    // the whole table and finds a diagnosis without a case rate.
    ASSERT_TRUE(chart && chart->isAncestorOf(QApplication::focusWidget())) << FocusName();
    Key(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart || !chart->isVisible(); }, awaited::kBoundMs));
    QApplication::processEvents();
    ASSERT_TRUE(MenuByKeys(Qt::Key_F, QStringLiteral("Update ER Patient's Record")));
    EXPECT_TRUE(opened.contains(QStringLiteral("frmUpdateERRecord"))) << opened.join(u'|').toStdString();
    EXPECT_TRUE(recordOf.contains(QStringLiteral("VILLANUEVA"))) << recordOf.toStdString();
    EXPECT_TRUE(doctorShown);
    EXPECT_EQ(diagnosis, QStringLiteral("R50.9|FEVER, UNSPECIFIED")) << picked.join(u'|').toStdString();
    window.close();
}

// DELA PAZ's chart by the arrows and Enter: her pending X-ray cancelled by Enter on its row with
// the sign-in; then View Results by its access key, Enter on her X-ray for its reading, the
// laboratory's tabular layout and Enter on an exam row for its trend.
TEST_F(DemoShiftByKeys, ThePendingRequestIsCancelledAndTheResultsReadByKeys)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240001B"));
    ASSERT_TRUE(chart);
    // The chart opens on its first tab; Ctrl+Tab: "Nurses Activity Request", her requests.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::RequestStatus) << FocusName();
    AnswerAsANurse();

    auto* pending = chart->requestStatus()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_1"));
    ASSERT_NE(pending, nullptr);
    // Tab goes from list to list, not along a list's cells.
    auto* processed = chart->requestStatus()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexProcessed_0"));
    ASSERT_TRUE(TabTo(processed));
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), pending) << FocusName();
    ASSERT_TRUE(ChooseLine(*pending, 1, QStringLiteral("ABDOMEN UPRIGHT AND SUPINE")));
    QTest::keyClick(pending, Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{"Are you sure you want to cancel ABDOMEN UPRIGHT AND SUPINE?"});
    EXPECT_TRUE(opened.contains(QStringLiteral("frmTransaction_UserValidation"))) << opened.join(u'|').toStdString();
    const db::Recordset revoked =
        db.Own().open(QStringLiteral("SELECT RecordStatus, RevokeBy, RevokeReason FROM "
                                     "STATION..tbNurseCommunicationFile WHERE RequestNum = 'R0001411'"));
    EXPECT_EQ(QStringList({revoked.Text(0), revoked.Text(1), revoked.Text(2)}),
              (QStringList{"R", "N1001", "WRONG ITEM"}));
    for (int r = 1; r < pending->Rows(); ++r)
        EXPECT_NE(pending->TextMatrix(r, 1).trimmed(), QStringLiteral("ABDOMEN UPRIGHT AND SUPINE"));

    // View Results: Alt+V; Tab to the X-ray list; Enter on her chest film reads it.
    AltKey(Qt::Key_V);
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::ViewResults) << FocusName();
    chart::ResultsTab& results = *chart->results();
    chart::RadiologyPage& xray = *results.Radiology(chart::ResultsTab::Xray);
    ASSERT_TRUE(ChooseLine(*xray.List(), 1, QStringLiteral("XR00101")));
    QTest::keyClick(xray.List(), Qt::Key_Return);
    EXPECT_TRUE(xray.Interpretation()->toPlainText().contains(QStringLiteral("Both lung fields are clear")))
        << xray.Interpretation()->toPlainText().toStdString();
    // Tab goes on from the list to the reading, not along the list's cells.
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), xray.Interpretation()) << FocusName();

    // Shift+Tab to the department tabs (Ctrl+Tab goes along the chart's own), the arrows to the
    // laboratory; its tabular layout by the button.
    QTabBar* departments = results.Strip().tabBar();
    ASSERT_TRUE(TabTo(departments)) << FocusName();
    for (int i = 0; i < chart::ResultsTab::Laboratory; ++i)
        QTest::keyClick(departments, Qt::Key_Right);
    ASSERT_EQ(results.Strip().currentIndex(), chart::ResultsTab::Laboratory) << FocusName();
    chart::LabResultPage& lab = *results.Lab();
    ASSERT_GT(lab.List()->Rows(), 1);
    Press(lab.TabularButton());
    ui::FlexGrid& tabular = *lab.Tabular();
    ASSERT_TRUE(tabular.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), &tabular) << FocusName();
    QStringList exams;
    for (int r = 1; r < tabular.Rows(); ++r)
        exams << tabular.TextMatrix(r, 1).trimmed();
    // The first exam under a section: the arrows to it, Enter, the graph asked and shown.
    int exam = 1;
    while (exam < tabular.Rows() && tabular.TextMatrix(exam, tabular.Cols() - 1).trimmed().isEmpty())
        ++exam;
    ASSERT_LT(exam, tabular.Rows()) << exams.join(u'|').toStdString();
    const QString name = tabular.TextMatrix(exam, 1).trimmed();
    ASSERT_TRUE(ArrowTo(tabular, 1, name));
    box.Clear();
    QTest::keyClick(&tabular, Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{"View Graph?"});
    QStringList trends;
    for (auto* viewer : window.findChildren<shell::frmReportViewer*>())
        trends << viewer->windowTitle();
    EXPECT_EQ(trends, QStringList{"LABORATORY RESULT TREND - DELA PAZ, ROSARIO MENDOZA"}) << name.toStdString();
    window.close();
}

// Registration look-up by keys: Ctrl+R, a last name, Enter. GALVEZ passes every check and is
// loaded as an old patient; after Ctrl+I, VILLANUEVA's open visit is offered for edit, revoke
// or exit.
TEST_F(DemoShiftByKeys, RegistrationLooksUpAPatientByTheLastNameAndEnter)
{
    shell::mdiERMenu window;
    Start(window);
    AnswerAsANurse();
    Key(Qt::Key_R, Qt::ControlModifier);
    QPointer<registration::frmRegister> form = window.findChild<registration::frmRegister*>();
    ASSERT_TRUE(form && form->isWindow()) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(awaited::TakesTheFront(*form));
    ASSERT_EQ(QApplication::focusWidget(), form->txtName[0]) << FocusName();
    TypeEnter(QStringLiteral("GALVEZ"));
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10007"))
        << box.Texts().join(u'|').toStdString() << opened.join(u'|').toStdString() << FocusName();
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("GALVEZ"));
    EXPECT_TRUE(form->optType[0]->isChecked()) << "not loaded as an old patient";
    EXPECT_TRUE(offered.isEmpty());

    // Ctrl+I ("Ignore Entries", its question answered Yes) empties the window for the next name.
    Key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), form->txtName[0]) << FocusName();
    EXPECT_EQ(form->txtHospital[0]->text(), QString());
    TypeEnter(QStringLiteral("VILLANUEVA"));
    EXPECT_EQ(offered, (QStringList{"Edit Record", "Revoke", "Exit"})) << opened.join(u'|').toStdString();
    window.close();
}

// Result entry: VILLANUEVA TERESITA's row chosen in the list by the arrows and the space bar,
// "Re&sult Entry" by Alt alone, the arrows and Enter (Alt+S is the list's own "&Search"): her
// ER record, its diagnosis found, her findings and classification, saved.
TEST_F(DemoShiftByKeys, ResultEntryFromTheMenuBarSavesTheChosenPatientsRecord)
{
    shell::mdiERMenu window;
    Start(window);
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_EQ(QApplication::focusWidget(), list) << FocusName();
    ASSERT_TRUE(ArrowTo(*list, 2, QStringLiteral("280101B")));
    Key(Qt::Key_Space);
    AnswerAsANurse();
    saveRecord = true;
    ASSERT_TRUE(window.MenuEntry(QStringLiteral("mnuResult"))->isEnabled()) << "the space bar chose no patient";
    ASSERT_TRUE(MenuBarEntry(*window.menuBar(), QStringLiteral("Re&sult Entry")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return opened.contains(u"frmUpdateERRecord"); }, awaited::kBoundMs));
    EXPECT_TRUE(recordOf.contains(QStringLiteral("VILLANUEVA, TERESITA")))
        << recordOf.toStdString() << opened.join(u'|').toStdString();
    EXPECT_EQ(diagnosis, QStringLiteral("R50.9|FEVER, UNSPECIFIED"));
    EXPECT_EQ(
        db.Conn()
            .open(QStringLiteral("SELECT Diagnosis1 FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '280101B'"))
            .Text(0),
        QStringLiteral("R50.9"))
        << box.Texts().join(u'|').toStdString();
    window.close();
}

// Discharge instructions from the toolbar's blinking button, pressed by its key from the list:
// SAMONTE's sheet written, signed, stored and printed for her.
TEST_F(DemoShiftByKeys, TheDischargeInstructionsAreWrittenSavedAndPrintedByKeys)
{
    shell::mdiERMenu window;
    Start(window);
    auto* alert = window.ToolbarControl().findChild<QPushButton*>(QStringLiteral("cmdDcrInstructions"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([alert] { return alert->isVisible(); }, awaited::kBoundMs));
    AnswerAsANurse();
    // The button has no caption and the toolbar takes no focus: Ctrl+D presses it.
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return opened.contains(u"frmDCRInstructionMedicationSheetNew"); }, awaited::kBoundMs))
        << FocusName();
    EXPECT_TRUE(opened.contains(QStringLiteral("frmTransaction_UserValidation"))) << opened.join(u'|').toStdString();
    EXPECT_EQ(followUp, QStringLiteral("SALVADOR, ERNESTO"));
    EXPECT_EQ(box.Texts(), QStringList{"Discharge Instructions and Medications successfully saved."}) << FocusName();
    const db::Recordset sheet = db.Own().open(
        QStringLiteral("SELECT CheckUpTo, Diet, EncodedBy FROM STATION..tbNurseDischargeInstructions WHERE IDNum = "
                       "'240461B'"));
    EXPECT_EQ(QStringList({sheet.Text(0), sheet.Text(1), sheet.Text(2)}),
              (QStringList{"SALVADOR, ERNESTO", "SOFT DIET", "N1001"}));
    const db::Recordset medicine = db.Own().open(QStringLiteral(
        "SELECT Drug, Dose, Frequency, Duration FROM STATION..tbNurseDischargeMedications WHERE IDNum = '240461B'"));
    ASSERT_EQ(medicine.Rows().size(), 1);
    EXPECT_EQ(QStringList({medicine.Text(0), medicine.Text(1), medicine.Text(2), medicine.Text(3)}),
              (QStringList{"SALBUTAMOL 2MG TAB", "1 TAB", "BID", "5 DAYS"}));
    const auto viewers = window.findChildren<shell::frmReportViewer*>();
    ASSERT_EQ(viewers.size(), 1);
    const QString page = ViewerText(*viewers.first());
    EXPECT_TRUE(page.contains(QStringLiteral("SAMONTE"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("SALBUTAMOL 2MG TAB"))) << page.toStdString();
    window.close();
}

// Returns on VILLANUEVA's chart: "&Pharmacy" by Alt+P, "Post Returned Medicines"; the nebule
// picked from what was issued under C0995T, one back, posted with the sign-in; the credit memo
// stored and its slip in the viewer naming him.
TEST_F(DemoShiftByKeys, AReturnedMedicineIsPostedFromTheChartByKeys)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    AnswerAsANurse();
    AltKey(Qt::Key_P);
    EXPECT_EQ(opened,
              (QStringList{"frmPharmacyRequest",
                           "frmReturn",
                           "frmIssuedMedicines",
                           "frmTransaction_UserValidation",
                           "frmReportMedicationsheet"}))
        << box.Texts().join(u'|').toStdString();
    ASSERT_EQ(picked.size(), 1);
    EXPECT_TRUE(picked[0].startsWith(QStringLiteral("SALBUTAMOL"))) << picked[0].toStdString();
    EXPECT_EQ(returnLine, (QStringList{"C0995T", "M003", "1"}));
    const db::Recordset memo =
        db.Own().open(QStringLiteral("SELECT CreditMemoNum, RefNum, Quantity FROM INVENTORY..tbInvStockCard WHERE "
                                     "IDNum = '240002B' AND ItemID = 'M003' AND Quantity < 0"));
    ASSERT_EQ(memo.Rows().size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(QStringList({memo.Text(1), memo.Text(2)}), (QStringList{"C0995T", "-1"}));
    ASSERT_EQ(modalSlips.size(), 1);
    const QString& slip = modalSlips[0];
    EXPECT_TRUE(slip.startsWith(QStringLiteral("Reprint Credit Memo Slip\n"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("VILLANUEVA"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(memo.Text(0).trimmed())) << slip.toStdString();
    window.close();
}

// A report from the menu bar: Alt+E, the arrows to "Top 10 Leading Causes of ER Cases", Enter; the
// period dialog by Enter: its first page in the viewer under the hospital's name.
TEST_F(DemoShiftByKeys, AReportFromTheReportsMenuOpensInTheViewerByKeys)
{
    shell::mdiERMenu window;
    Start(window);
    AnswerAsANurse();
    ASSERT_TRUE(MenuByKeys(Qt::Key_E, QStringLiteral("Top 10 Leading Causes of ER Cases")));
    (void)Viewers(window, 1); // counted below, with what was said instead
    EXPECT_EQ(opened, QStringList{"frmReport"}) << box.Texts().join(u'|').toStdString();
    const auto viewers = window.findChildren<shell::frmReportViewer*>();
    ASSERT_EQ(viewers.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(viewers.first()->windowTitle(), QStringLiteral("Top 10 Leading Causes of ER Cases"));
    const auto* view = viewers.first()->findChild<reports::ReportView*>();
    ASSERT_TRUE(view && view->Document() && view->Document()->PageCount() > 0);
    QStringList first;
    for (const auto& item : view->Document()->PageAt(0).items)
        first << item.text;
    const QString hospital = foundation::G().HospitalCompanyName;
    ASSERT_FALSE(hospital.isEmpty());
    EXPECT_TRUE(first.contains(hospital)) << first.join(u'|').toStdString();
    window.close();
}

} // namespace
