// More of the demo shift at the keyboard alone, from the main window at 1366x768: the discharge
// instructions by Enter from the follow-up doctor to the medicines, the discharge order's Tab from
// its diagnoses to its fees, the vital signs saved by their access key, and the ER record named
// for its patient from its first opening.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "chart/clinical/VitalSignsTab.h"
#include "chart/frmFinal.h"
#include "discharge/CaseRateRows.h"
#include "discharge/DischargeMedications.h"
#include "discharge/frmDCRInstructionMedicationSheetNew.h"
#include "discharge/frmHBPSCaseRate.h"
#include "discharge/frmUpdateERRecord.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientListState.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/ctrToolBar01.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/components/CodeSearchWindow.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {

using namespace keywalk;

class DemoShiftOnTheWard : public shelltest::DemoShift
{
protected:
    static std::string FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() + "/" + focus->metaObject()->className() : "none";
    }

    // The field the keys are in: a date box for the editor inside it.
    static QString FieldName()
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus && qobject_cast<QAbstractSpinBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        return focus ? focus->objectName() : QString();
    }

    // The dialogs as a nurse answers them; the window under test by `drive`.
    void AnswerAsANurse(std::function<int(QDialog*)> drive)
    {
        ui::SetModalHook([this, drive](QDialog* d) {
            return PlayModal(d, [this, drive](QDialog* dialog) { return Answer(dialog, drive); });
        });
        box.Clear();
    }

    int Answer(QDialog* d, const std::function<int(QDialog*)>& drive)
    {
        opened << d->objectName();
        if (SignedInOrInFront(d))
            return QDialog::Accepted;
        if (auto* search = qobject_cast<suite::frmCodeSearch*>(d)) {
            searched << search->windowTitle();
            return FirstFoundByKeys(*search);
        }
        return drive ? drive(d) : int(QDialog::Rejected);
    }

    QStringList opened;
    QStringList searched; // the titles of the code searches shown
};

// SAMONTE's sheet from the toolbar's button by Ctrl+D: D0101 and Enter in "Follow-up/Check-up
// with" land in "On/In", where a diet typed by mistake is refused with a beep and a hint, the date
// kept; Enter on to "Diet:", Enter on to the instructions, Tab on to the medicines. In a medicine
// cell Esc drops the typing and leaves the cell, the sheet staying; Esc on the grid asks, No its
// default, and the sheet stays with its entries. Saved and printed: the diet and the date as
// entered, and the main window's title gains no empty " - []" from the untitled viewer.
TEST_F(DemoShiftOnTheWard, TheDischargeInstructionsGoByEnterFromTheDoctorToTheMedicines)
{
    shell::mdiERMenu window;
    Start(window);
    auto* alert = window.ToolbarControl().findChild<QPushButton*>(QStringLiteral("cmdDcrInstructions"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([alert] { return alert->isVisible(); }, awaited::kBoundMs));

    QStringList walked;     // the fields Enter reached, in turn
    QDateTime dateBefore;   // "On/In" before the letters
    QDateTime dateAfter;    // and after them
    QString hint;           // what the date box said of them
    bool keptByEsc = false; // Esc in a cell left the sheet open
    QString leftCell;       // the drug cell after Esc
    int questionStyle = -1; // the style of the "Unsaved data will be lost" question
    AnswerAsANurse([&](QDialog* d) {
        auto* sheet = qobject_cast<discharge::frmDCRInstructionMedicationSheetNew*>(d);
        if (!sheet)
            return int(QDialog::Rejected);
        const auto at = [&walked] { walked << FieldName(); };
        if (!ChooseLine(*sheet->mshFlexDcrList, discharge::kDcrListIdNum, QStringLiteral("240461B")))
            return int(QDialog::Rejected);
        QTest::keyClick(sheet->mshFlexDcrList, Qt::Key_Return);
        if (!TabTo(sheet->txtCheckUp))
            return int(QDialog::Rejected);
        at();
        TypeEnter(QStringLiteral("D0101"));
        at();
        // The diet typed where Enter left the keys: the date box refuses it, visibly.
        dateBefore = sheet->dtpFollowUp->dateTime();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SOFT"));
        dateAfter = sheet->dtpFollowUp->dateTime();
        hint = QToolTip::isVisible() ? QToolTip::text() : QString();
        Key(Qt::Key_Return);
        at();
        TypeEnter(QStringLiteral("SOFT DIET"));
        at();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Drink plenty of fluids."));
        Key(Qt::Key_Return); // a second line of the instructions
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Return if the fever persists."));
        Key(Qt::Key_Tab);
        at();

        // Esc in a cell being typed: the typing goes, the cell is left, the sheet stays.
        discharge::DischargeMedicationGrid& grid = *sheet->grdMedications;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SALBUT"));
        box.Clear();
        Key(Qt::Key_Escape);
        keptByEsc = sheet->isVisible() && box.Count() == 0 && !grid.txtEntry->isVisible() &&
                    QApplication::focusWidget() == grid.grdDrugs;
        leftCell = grid.grdDrugs->TextMatrix(1, 1);
        // Esc on the grid: the question, No its default; No keeps the sheet.
        box.Answer(ui::vbNo);
        Key(Qt::Key_Escape);
        if (box.Count() == 1)
            questionStyle = box.All().first().style;
        if (!sheet->isVisible())
            return sheet->result();
        // Enter takes the cell up again; the line typed cell by cell.
        QTest::keyClick(grid.grdDrugs, Qt::Key_Return);
        if (QApplication::focusWidget() != grid.txtEntry)
            return int(QDialog::Rejected);
        for (const char* cell : {"SALBUTAMOL 2MG TAB", "1 TAB", "BID", "5 DAYS", "/", "", "/"})
            TypeEnter(QString::fromLatin1(cell));
        box.Clear();
        Press(sheet->lblExit[1]);
        return sheet->result();
    });
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return opened.contains(u"frmDCRInstructionMedicationSheetNew"); }, awaited::kBoundMs))
        << FocusName();

    EXPECT_EQ(walked, (QStringList{"txtCheckUp", "dtpFollowUp", "txtDiet", "txtDCRInstructions", "txtEntry"}));
    EXPECT_EQ(dateAfter, dateBefore);
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Type the date in digits: mm/dd/yyyy"))) << hint.toStdString();
    EXPECT_TRUE(keptByEsc) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(leftCell, QString());
    EXPECT_EQ(questionStyle, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(box.Texts(), QStringList{"Discharge Instructions and Medications successfully saved."}) << FocusName();

    const db::Recordset sheet = db.Conn().open(QStringLiteral(
        "SELECT CheckUpTo, Diet, Instructions, CheckUpInOn FROM STATION..tbNurseDischargeInstructions WHERE IDNum = "
        "'240461B'"));
    ASSERT_EQ(sheet.Rows().size(), 1);
    EXPECT_EQ(QStringList({sheet.Text(0), sheet.Text(1)}), (QStringList{"SALVADOR, ERNESTO", "SOFT DIET"}));
    EXPECT_EQ(sheet.Text(2), QStringLiteral("Drink plenty of fluids.\nReturn if the fever persists."));
    EXPECT_EQ(sheet.Text(3), text::FormatDateTime(dateBefore)); // the date as it stood
    const db::Recordset medicine = db.Conn().open(
        QStringLiteral("SELECT Drug, Frequency FROM STATION..tbNurseDischargeMedications WHERE IDNum = '240461B'"));
    ASSERT_EQ(medicine.Rows().size(), 1);
    EXPECT_EQ(QStringList({medicine.Text(0), medicine.Text(1)}), (QStringList{"SALBUTAMOL 2MG TAB", "BID"}));

    // The printed sheet stands in an untitled viewer: the main title names no empty window.
    ASSERT_EQ(window.findChildren<shell::frmReportViewer*>().size(), 1);
    QApplication::processEvents();
    EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("[]"))) << window.windowTitle().toStdString();
    window.close();
}

// VILLANUEVA's discharge order by F9: Tab from the diagnosis grid reaches the fee grids without
// stopping on the rows' "..." buttons; Enter in a row's ICD cell, and Enter again with nothing
// typed, still opens the ICD search the button opens.
TEST_F(DemoShiftOnTheWard, TheDischargeOrderGoesFromItsDiagnosesToItsFeesByTab)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    QStringList walked;
    int rowButtons = 0;
    AnswerAsANurse([&](QDialog* d) {
        auto* order = qobject_cast<discharge::frmHBPSCaseRate*>(d);
        if (!order || QApplication::focusWidget() != order->mshflxICD)
            return int(QDialog::Rejected);
        for (QToolButton* button : order->cmdICDSearch)
            rowButtons += button->isVisible() ? 1 : 0;
        const QList<QWidget*> fees{order->flxCaseRate1Dr, order->flxCaseRate2Dr, order->mshflxPF};
        for (int i = 0; i < 12 && !fees.contains(QApplication::focusWidget()); ++i) {
            Key(Qt::Key_Tab);
            walked << FieldName();
        }
        // Back to the first row's ICD cell: Enter, and Enter on the empty cell, searches.
        if (!TabTo(order->mshflxICD, true))
            return int(QDialog::Rejected);
        order->mshflxICD->SetRow(1);
        order->mshflxICD->SetCol(discharge::kDxIcd);
        QTest::keyClick(order->mshflxICD, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return int(QDialog::Rejected);
    });
    Key(Qt::Key_F9);
    ASSERT_TRUE(opened.contains(QStringLiteral("frmHBPSCaseRate"))) << opened.join(u'|').toStdString();
    EXPECT_GT(rowButtons, 0);
    ASSERT_FALSE(walked.isEmpty());
    EXPECT_TRUE(walked.last() == u"flxCaseRate1Dr" || walked.last() == u"mshflxPF") << walked.join(u'|').toStdString();
    for (const QString& stop : walked)
        EXPECT_FALSE(stop.startsWith(QStringLiteral("cmdICDSearch"))) << walked.join(u'|').toStdString();
    EXPECT_EQ(searched.size(), 1) << opened.join(u'|').toStdString();
    window.close();
}

// VILLANUEVA's vital signs: Alt+L brings up their tab, the readings typed with Enter from box to
// box, Alt+S: the tab's own "&Save" saves the reading (the "&Send Requests" tab shares the key
// and stays behind).
TEST_F(DemoShiftOnTheWard, AltSOnTheVitalSignsSavesTheReading)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    AnswerAsANurse({});
    const auto readings = [this] {
        return db.Conn()
            .open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE IDNUM = '240002B'"))
            .Value(0)
            .toInt();
    };
    const int before = readings();
    // From wherever the keys stand, Alt+L puts them in the systolic box.
    for (int time = 0; time < 2; ++time) {
        AltKey(Qt::Key_N);
        AltKey(Qt::Key_L);
        ASSERT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::VitalSigns) << FocusName();
        EXPECT_EQ(QApplication::focusWidget(), chart->vitalSigns()->txtBloodPressure[0]) << FocusName();
    }
    chart::VitalSignsTab& vitals = *chart->vitalSigns();
    for (const char* value : {"120", "80", "36.5", "20", "88", "98"})
        TypeEnter(QString::fromLatin1(value));
    ASSERT_TRUE(vitals.cmdSaveVitalSign->isEnabled()) << box.Texts().join(u'|').toStdString();
    AltKey(Qt::Key_S);
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::VitalSigns);
    EXPECT_TRUE(opened.contains(QStringLiteral("frmTransaction_UserValidation"))) << opened.join(u'|').toStdString();
    EXPECT_EQ(readings(), before + 1) << box.Texts().join(u'|').toStdString();
    const db::Recordset saved = db.Conn().open(QStringLiteral(
        "SELECT BP, TEMPERATURE FROM STATION..tbNurseVitalSigns WHERE IDNUM = '240002B' AND NInitial = 'N1001'"));
    ASSERT_EQ(saved.Rows().size(), 1);
    EXPECT_EQ(QStringList({saved.Text(0), saved.Text(1)}), (QStringList{"120/80", "36.5"}));
    // On another page the key still brings up "&Send Requests".
    AltKey(Qt::Key_N);
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::NursesNotes);
    AltKey(Qt::Key_S);
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::SendRequests);
    window.close();
}

// Result entry for a visit the arrows chose after another was chosen by the space bar: the ER
// record names VILLANUEVA TERESITA from its first opening. Saved, the reloaded list stands on her
// row again and she stays the current patient.
TEST_F(DemoShiftOnTheWard, TheERRecordNamesItsPatientFromTheFirstOpeningAndTheListKeepsHerRow)
{
    shell::mdiERMenu window;
    Start(window);
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_EQ(QApplication::focusWidget(), list) << FocusName();
    ASSERT_TRUE(ArrowTo(*list, 2, QStringLiteral("240002B")));
    Key(Qt::Key_Space);
    ASSERT_TRUE(window.MenuEntry(QStringLiteral("mnuResult"))->isEnabled()) << "the space bar chose no patient";
    ASSERT_TRUE(ArrowTo(*list, 2, QStringLiteral("280101B")));
    QString title;
    QString lastName;
    AnswerAsANurse([&](QDialog* d) {
        auto* record = qobject_cast<discharge::frmUpdateERRecord*>(d);
        if (!record)
            return int(QDialog::Rejected);
        title = record->windowTitle();
        lastName = record->lblPatientName[0]->text() + u',' + record->lblPatientName[1]->text();
        // Her diagnosis on "Other Information", her findings and "Sent Home" on the first tab; Save.
        QTabBar* tabs = record->tabERRecord->tabBar();
        if (!TabTo(tabs, true))
            return int(QDialog::Rejected);
        for (int i = 0; i < 4 && record->tabERRecord->currentIndex() != discharge::frmUpdateERRecord::OtherTab; ++i)
            QTest::keyClick(tabs, Qt::Key_Right);
        if (!TabTo(record->txtICDCode[0]))
            return int(QDialog::Rejected);
        QTest::keyClick(record->txtICDCode[0], Qt::Key_A, Qt::ControlModifier);
        TypeEnter(QStringLiteral("R50.9"));
        if (!TabTo(record->txtFindings))
            return int(QDialog::Rejected);
        QTest::keyClicks(record->txtFindings, QStringLiteral("FEVER, SENT HOME"));
        if (!TabTo(tabs, true))
            return int(QDialog::Rejected);
        QTest::keyClick(tabs, Qt::Key_Left);
        const auto inClasses = [record] {
            return std::find(record->optERClass.begin(), record->optERClass.end(), QApplication::focusWidget()) !=
                   record->optERClass.end();
        };
        for (int i = 0; i < 60 && !inClasses(); ++i)
            Key(Qt::Key_Tab);
        for (size_t i = 0; inClasses() && i < record->optERClass.size() &&
                           QApplication::focusWidget()->property("text").toString() != u"Sent Home";
             ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Space);
        Press(record->cmdSave);
        return record->result();
    });
    ASSERT_TRUE(MenuBarEntry(*window.menuBar(), QStringLiteral("Re&sult Entry")));
    EXPECT_TRUE(QTest::qWaitFor([&title] { return !title.isEmpty(); }, awaited::kBoundMs));
    EXPECT_TRUE(title.contains(QStringLiteral("( Result Entry ) - VILLANUEVA, TERESITA")))
        << title.toStdString() << opened.join(u'|').toStdString();
    EXPECT_TRUE(lastName.startsWith(QStringLiteral("VILLANUEVA,TERESITA"))) << lastName.toStdString();
    ASSERT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT Diagnosis1 FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = "
                                       "'280101B'"))
                  .Text(0),
              QStringLiteral("R50.9"))
        << box.Texts().join(u'|').toStdString();
    // The reloaded list on her row, she the current patient.
    QApplication::processEvents();
    list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_NE(list, nullptr);
    bool listed = false;
    for (int r = 1; r < list->Rows(); ++r)
        listed = listed || list->TextMatrix(r, 2) == u"280101B";
    ASSERT_TRUE(listed);
    EXPECT_EQ(list->TextMatrix(list->Row(), 2), QStringLiteral("280101B"));
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("280101B"));
    EXPECT_TRUE(foundation::Patient().Name().startsWith(QStringLiteral("VILLANUEVA, TERESITA")))
        << foundation::Patient().Name().toStdString();
    window.close();
}

// VILLANUEVA's chart opened by Enter and maximised at 1366x768: every name of the common exam
// lists shows whole beside its check box, the order grid keeping room of its own, and the chart
// scrolls no sideways.
TEST_F(DemoShiftOnTheWard, TheCommonExamListsShowTheirNamesWholeAt1366)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    auto* frame = qobject_cast<QMdiSubWindow*>(chart->parentWidget());
    ASSERT_TRUE(frame && frame->isMaximized());
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::SendRequests);
    QApplication::processEvents();
    QStringList cut;
    for (QListWidget* list :
         {chart->lstListLaboratory, chart->lstListXray, chart->lstListUltra, chart->lstListOthers}) {
        ASSERT_GT(list->count(), 0) << list->objectName().toStdString();
        const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->item(i)->toolTip();
            if (list->fontMetrics().horizontalAdvance(name) + indicator + 8 > list->viewport()->width())
                cut << list->objectName() + u':' + name;
        }
    }
    EXPECT_EQ(cut, QStringList());
    EXPECT_GE(chart->mshflexOrders->width(), 200);
    auto* body = chart->findChild<QScrollArea*>(QStringLiteral("BodyScrollArea"));
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->horizontalScrollBar()->isVisible());
    window.close();
}

} // namespace
