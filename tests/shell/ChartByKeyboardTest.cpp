// The chart of the demo's fullest patient reached by keys alone: logged in, the patient list
// shown, Enter on VILLANUEVA's visit, then Ctrl+Tab through every tab. Each tab shows its rows,
// and the same rows as a click on its tab shows.
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "chart/frmFinal.h"
#include "registration/PatientListState.h"
#include "registration/frmSearch.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <map>

namespace {

constexpr auto kVisit = "240002B";

// What a chart page shows: the filled rows of every grid and list on screen in it, each named
// by its grid.
QStringList Shown(QWidget& page)
{
    QStringList shown;
    for (ui::FlexGrid* grid : page.findChildren<ui::FlexGrid*>()) {
        if (!grid->isVisible())
            continue;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(r, c).trimmed();
            if (!cells.join(QString()).isEmpty())
                shown << grid->objectName() + u':' + cells.join(u'|');
        }
    }
    for (QTableWidget* table : page.findChildren<QTableWidget*>()) {
        if (!table->isVisible())
            continue;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << (table->item(r, c) ? table->item(r, c)->text().trimmed() : QString());
            if (!cells.join(QString()).isEmpty())
                shown << table->objectName() + u':' + cells.join(u'|');
        }
    }
    for (QListWidget* list : page.findChildren<QListWidget*>()) {
        if (!list->isVisible())
            continue;
        for (int r = 0; r < list->count(); ++r)
            shown << list->objectName() + u':' + list->item(r)->text().trimmed();
    }
    return shown;
}

class ChartByKeyboard : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        suite::LoadDemoData(db.Conn());
        AnswerFirstLogIn();
    }

    void TearDown() override
    {
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        registration::ListState().ChartWindow = nullptr;
        ProgramFixture::TearDown();
    }
};

TEST_F(ChartByKeyboard, CtrlTabShowsEveryTabOfTheFullestChartWithTheRowsAClickShows)
{
    shell::mdiERMenu main;
    ASSERT_EQ(main.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    box.Clear(); // the first log-in's own
    main.resize(1366, 698);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));

    // The list, and Enter on the visit reached with the arrow keys.
    main.Polls().Timer1_Timer(); // the start-up tick: the splash, then the list
    auto* list = qobject_cast<registration::frmSearch*>(main.PatientList());
    ASSERT_NE(list, nullptr);
    ui::FlexGrid& grid = *Find<ui::FlexGrid>(*list, QStringLiteral("mshflexList"));
    ASSERT_GT(RowHolding(grid, QString::fromLatin1(kVisit)), 0);
    grid.setFocus();
    grid.SetRow(1);
    for (int i = 0; i < grid.Rows() && grid.TextMatrix(grid.Row(), 2) != QLatin1String(kVisit); ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(grid.TextMatrix(grid.Row(), 2), QLatin1String(kVisit));
    QTest::keyClick(&grid, Qt::Key_Return);
    QPointer<chart::frmFinal> chart = qobject_cast<chart::frmFinal*>(registration::ListState().ChartWindow.data());
    ASSERT_TRUE(chart);
    if (chart->Timer1->isActive())
        chart->Timer1_Timer();
    QCoreApplication::processEvents();
    ASSERT_EQ(chart->IdNum(), QLatin1String(kVisit));

    // Ctrl+Tab from wherever the focus is, as the nurse presses it, until the tabs come round.
    QTabWidget& tabs = *chart->tabSSTab1;
    std::map<int, QStringList> byKeys;
    int visible = 0;
    for (int i = 0; i < tabs.count(); ++i)
        visible += tabs.isTabVisible(i) && tabs.isTabEnabled(i) ? 1 : 0;
    for (int step = 0; step < visible; ++step) {
        const int tab = tabs.currentIndex();
        EXPECT_EQ(byKeys.count(tab), 0u) << "tab " << tabs.tabText(tab).toStdString() << " came twice";
        byKeys[tab] = Shown(*tabs.currentWidget());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && (focus == chart.data() || chart->isAncestorOf(focus)))
            << "the focus left the chart on " << tabs.tabText(tab).toStdString();
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(static_cast<int>(byKeys.size()), visible) << "Ctrl+Tab did not reach every tab";
    EXPECT_EQ(box.Texts(), QStringList()) << "no box on the way";

    // The tabs where the demo has rows for this visit show them (its vital signs and notes are
    // another visit's).
    for (const int tab :
         {chart::frmFinal::SendRequests, chart::frmFinal::RequestStatus, chart::frmFinal::ViewResults}) {
        if (byKeys.count(tab)) {
            EXPECT_FALSE(byKeys[tab].isEmpty()) << "tab " << tabs.tabText(tab).toStdString() << " shows no row";
        }
    }

    // A click on each tab shows the same rows.
    QTabBar& bar = *tabs.tabBar();
    for (const auto& [tab, rows] : byKeys) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(tab).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(tabs.currentIndex(), tab);
        EXPECT_EQ(Shown(*tabs.currentWidget()), rows) << "tab " << tabs.tabText(tab).toStdString();
    }
    main.close();
}

} // namespace
