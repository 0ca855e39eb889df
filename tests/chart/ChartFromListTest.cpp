/*
 * Opens charts the way a nurse does, by Enter on a row of the patient list, and checks what opens,
 * what replaces it and what closes it. The fixture registers the windows and stores two patients
 * with one visit each; each test then shows the list in a main window and calls EnterOnVisit. The
 * open chart is shared through ListState().ChartWindow, which TearDown also uses to remove a chart
 * left behind. Where a chart should close itself, the test holds it in a QPointer and delivers the
 * deferred deletes before looking at it.
 */
#include "ChartFromListSupport.h"
#include "chart/CashAssessmentGate.h"
#include "chart/ChartWindows.h"
#include "chart/frmFinal.h"
#include "foundation/PatientWindows.h"
#include "registration/PatientListFixture.h"
#include "registration/RegistrationSaveCommand.h"
#include "registration/frmSearch.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {

using registration::ListState;

class ChartFromList : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        chart::RegisterWindows();
        Patient(QStringLiteral("LC0001"), QStringLiteral("ALMACIGA"), QStringLiteral("TERESA"));
        Visit(QStringLiteral("C93001B"), QStringLiteral("LC0001"), Now().addSecs(-3600));
        Patient(QStringLiteral("LC0002"), QStringLiteral("BALETE"), QStringLiteral("RAMON"));
        Visit(QStringLiteral("C93002B"), QStringLiteral("LC0002"), Now().addSecs(-1800));
    }

    void TearDown() override
    {
        // ChartWindow is null here when the test has already closed its chart, so nothing is
        // deleted twice. A chart still open is deleted at once, while the base fixture and its
        // database are still up.
        if (QWidget* open = ListState().ChartWindow)
            delete open;
        ui::UnregisterWindow(QStringLiteral("frmFinal"));
        PatientListFixture::TearDown();
    }

    // The patient list in the main window, as the nurse has it.
    registration::frmSearch* ShowList(QWidget& main)
    {
        auto* list = ListInMainWindow(main);
        return list;
    }
};

// The chart opened by Enter has the keys at once: the focus is in the chart.
TEST_F(ChartFromList, TheChartOpenedByEnterHasTheFocus)
{
    FakeMainWindow main;
    registration::frmSearch* list = ShowList(main);
    ASSERT_NE(list, nullptr);
    main.activateWindow();
    // Qt reports a focus widget only while one of its windows is active, so without this wait the
    // check below could find null for reasons that have nothing to do with the chart.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("C93001B"));
    ASSERT_TRUE(chart);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == chart.data() || chart->isAncestorOf(focus)) << focus->objectName().toStdString();
}

TEST_F(ChartFromList, EnterOpensTheChartAndBackReturnsToTheList)
{
    FakeMainWindow main;
    registration::frmSearch* list = ShowList(main);
    ASSERT_NE(list, nullptr);

    // A QPointer, because the second Enter below destroys this chart; a plain pointer would dangle
    // and could not show that it had gone.
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("C93001B"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->txtID->text(), QStringLiteral("C93001B"));
    // The blank at the end is the separator before a further name, which this patient lacks; the
    // patients in ChartHeaderTest.cpp have one and read like "LAUREL, ROSA SANTOS".
    EXPECT_EQ(chart->txtPatient->text(), QStringLiteral("ALMACIGA, TERESA "));
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::SendRequests);

    // Another patient from the list: a chart of that patient only.
    QPointer<chart::frmFinal> second = EnterOnVisit(*list, QStringLiteral("C93002B"));
    // A widget closed with deleteLater lives on until its DeferredDelete event is delivered, and
    // the test runs no event loop of its own to do that. A null receiver delivers the event for
    // all objects of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(second);
    EXPECT_TRUE(chart.isNull());
    EXPECT_EQ(second->txtPatient->text(), QStringLiteral("BALETE, RAMON "));

    // The answer is queued first, because click() runs the whole exit, its question included,
    // before it returns.
    box.Answer(ui::vbYes);
    second->cmdExit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    // Once the chart has gone, the labels lblProcedures_0 to lblProcedures_2 of the list must be
    // disabled again.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Find<QLabel>(*list, QStringLiteral("lblProcedures_%1").arg(i))->isEnabled()) << i;
}

} // namespace

namespace {

TEST_F(ChartFromList, ARegistrationClosesTheChartWithItsFrameAndPickersAndReloadsTheList)
{
    FakeMainWindow main;
    registration::frmSearch* list = ShowList(main);
    ASSERT_NE(list, nullptr);
    QPointer<chart::frmFinal> chart = EnterOnVisit(*list, QStringLiteral("C93001B"));
    ASSERT_TRUE(chart);
    // The frame and the pickers are collected while the chart lives, since it can no longer be
    // asked for them after it closes.
    QPointer<QWidget> frame = chart->parentWidget();
    QList<QPointer<QWidget>> pickers;
    // findChildren goes through all levels below the chart. A picker is owned by the chart yet is
    // a window of its own, and isWindow() tells it from the controls inside the chart's page.
    for (QWidget* w : chart->findChildren<QWidget*>()) {
        if (w->isWindow())
            pickers << w;
    }
    // With no pickers the loop at the end would pass without checking anything.
    ASSERT_FALSE(pickers.isEmpty());
    EXPECT_EQ(foundation::OpenPatientWindows().size(), 1);

    // A patient registered meanwhile shows in the list once the chart has gone.
    Patient(QStringLiteral("LC0003"), QStringLiteral("NARRA"), QStringLiteral("LOURDES"));
    // The list was filled before this visit existed, so its row can appear only if the refresh
    // below reads the list again.
    Visit(QStringLiteral("C93003B"), QStringLiteral("LC0003"), Now().addSecs(-60));
    registration::RefreshAfterRegistration();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chart.isNull());
    EXPECT_TRUE(frame.isNull());
    for (const QPointer<QWidget>& picker : pickers)
        EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(foundation::OpenPatientWindows().isEmpty());
    EXPECT_TRUE(ListState().ChartWindow.isNull());
    EXPECT_GT(RowHolding(*Find<ui::FlexGrid>(*list, "mshflexList"), QStringLiteral("C93003B")), 0);
}

// A walk-in (cash) visit's chart greys its exam lists and says why on each; a charge visit's
// chart keeps them, with no such word.
TEST_F(ChartFromList, ListsGreyedByTheCashRuleSayWhy)
{
    // The rate types are stored before either chart is opened, so that each chart finds them when
    // it loads.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'A' WHERE IDNum = 'C93001B'"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'C' WHERE IDNum = 'C93002B'"));
    FakeMainWindow main;
    registration::frmSearch* list = ShowList(main);
    ASSERT_NE(list, nullptr);
    const struct
    {
        const char* idNum;
        bool charge;
    } cases[] = {{"C93001B", false}, {"C93002B", true}};
    for (const auto& c : cases) {
        chart::frmFinal* chart = EnterOnVisit(*list, QString::fromLatin1(c.idNum));
        ASSERT_NE(chart, nullptr) << c.idNum;
        // The casts give both controls one common type, which the braced list needs for the loop
        // to deduce its element.
        for (QWidget* control : {static_cast<QWidget*>(chart->lstListLaboratory), static_cast<QWidget*>(chart->cmdLabMore)}) {
            EXPECT_EQ(control->isEnabled(), c.charge) << c.idNum;
            EXPECT_EQ(control->toolTip(), c.charge ? QString() : chart::kCashBasisOffReason) << c.idNum;
        }
        // Each case starts with no chart open, so the second chart's controls owe nothing to the
        // first.
        delete chart;
    }
}

// The chart's exam lists take the room their page leaves and show an exam name they cut whole in
// its tool tip; the request grids show every heading whole.
TEST_F(ChartFromList, ExamNamesAndGridHeadingsAreNotCut)
{
    // The first name is long enough to be cut in the list, the second is short. Both must be
    // stored before the chart opens and fills its lists.
    db.Exec(QStringLiteral("INSERT INTO STATION..LaboratoryExams (Code, Description, sectioncode, Status, Common) VALUES "
                           "('L001', 'COMPLETE BLOOD COUNT WITH PLATELET AND DIFFERENTIAL COUNT', 'HEM', 'A', 'Y'), "
                           "('L002', 'URINALYSIS', 'CM', 'A', 'Y')"));
    FakeMainWindow main;
    registration::frmSearch* list = ShowList(main);
    ASSERT_NE(list, nullptr);
    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("C93001B"));
    ASSERT_NE(chart, nullptr);
    // Widths are final only after the pending layout and resize events have run; the comparisons
    // below depend on them.
    QCoreApplication::processEvents();
    int lists = 0;
    for (QListWidget* exams : {chart->lstListLaboratory, chart->lstListXray, chart->lstListUltra, chart->lstListOthers}) {
        // Only laboratory exams are stored by this test, so other lists may be empty. The counter
        // makes sure that at least one list was really checked.
        if (exams->count() == 0)
            continue;
        ++lists;
        for (int i = 0; i < exams->count(); ++i) {
            const QString name = exams->item(i)->toolTip();
            EXPECT_FALSE(name.isEmpty()) << exams->objectName().toStdString();
            // The tool tip holds the name alone, while the item's text may go on after it, so the
            // text is compared by its start.
            EXPECT_TRUE(exams->item(i)->text().startsWith(name)) << name.toStdString();
        }
    }
    EXPECT_GT(lists, 0);
    const auto longest =
        chart->lstListLaboratory->findItems(QStringLiteral("COMPLETE BLOOD COUNT WITH PLATELET"), Qt::MatchStartsWith);
    ASSERT_EQ(longest.size(), 1);
    EXPECT_TRUE(longest[0]->toolTip().startsWith(QStringLiteral("COMPLETE BLOOD COUNT WITH PLATELET AND DIFFER"),
                                                 Qt::CaseInsensitive))
        << longest[0]->toolTip().toStdString();
    // Shows that the long name really is cut: the visible width is smaller than the width the
    // items ask for. Without this the tool tip check would say nothing about cut names.
    EXPECT_LT(chart->lstListLaboratory->viewport()->width(), chart->lstListLaboratory->sizeHintForColumn(0));
    int grids = 0;
    for (ui::FlexGrid* grid : chart->findChildren<ui::FlexGrid*>()) {
        // A request grid is known by the heading in row 0, column 1. The row and column counts are
        // tested first, so that cell is read only where it exists.
        if (grid->Rows() == 0 || grid->Cols() < 2 || grid->TextMatrix(0, 1) != u"ITEM DESCRIPTION")
            continue;
        ++grids;
        for (int c = 1; c < grid->Cols(); ++c) {
            // A column of one pixel or less counts as hidden, and its heading need not fit.
            if (grid->columnWidth(c) <= 1)
                continue;
            const QString heading = grid->TextMatrix(0, c);
            // Eight pixels are allowed for the cell's margins: a heading 100 pixels wide needs a
            // column of at least 108.
            EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance(heading) + 8, grid->columnWidth(c))
                << grid->objectName().toStdString() << " " << heading.toStdString();
        }
    }
    EXPECT_GT(grids, 0);
}

} // namespace
