// The result pages of the demo's fullest patient, VILLANUEVA, as the nurse prints them by keys from
// his chart and from the verified-results window, read line by line: every caption carries the
// value of the chart's header box it names.
#include "DemoShiftPages.h"
#include "chart/results/HeartResults.h"
#include "chart/results/ResultsTab.h"
#include "chart/results/VerifiedResultsWindow.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportLoader.h"
#include "support/Awaited.h"
#include "support/Find.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using keywalk::ChooseLine;
using keywalk::Press;

class FullestPatientPages : public shelltest::DemoShiftPages
{
protected:
    // The arrows to the line that holds `text` in some column, as the nurse chooses it.
    static ::testing::AssertionResult ChooseHolding(ui::FlexGrid& list, const QString& text)
    {
        const int row = RowHolding(list, text);
        for (int col = 0; row > 0 && col < list.Cols(); ++col)
            if (list.TextMatrix(row, col).trimmed() == text)
                return ChooseLine(list, col, text);
        return ::testing::AssertionFailure() << "no line holds " << text.toStdString();
    }
};

TEST_F(FullestPatientPages, EchoAndVerifiedCtPrintTheChartsHeaderUnderItsCaptions)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    const QString age = chart->txtAge->text();
    const QString sex = chart->txtSex->text();
    const QString room = chart->txtRoom->text();
    // The header as the nurse sees it: the demo's patient is a man of 38 in the ER.
    ASSERT_EQ(QStringList({age, sex, room}), (QStringList{"38", "M", "ER/OPD"}));

    // The 2D echo from the heart-station page of the results tab.
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
    chart->tabSSTab2->setCurrentIndex(chart::ResultsTab::Heart);
    chart::HeartResultPage& heart = *chart->results()->HeartPage();
    ASSERT_TRUE(ChooseHolding(*heart.List(), QStringLiteral("HS202")));
    Key(Qt::Key_Return); // the row shown, as a click shows it
    Press(heart.ViewButton());
    ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();
    const QStringList echo = LastPage();
    const std::vector<ExpectedLine> echoTable{
        {QStringLiteral("Patient:"), chart->txtPatient->text()},
        {QStringLiteral("Room:"), room},
        {QStringLiteral("Address:"), chart->ChartPatientAddress},
        {QStringLiteral("Age:"), age},
        {QStringLiteral("Sex:"), sex},
        {QStringLiteral("Attending:"), heart.Value(10)->text()},
    };
    EXPECT_EQ(MisprintedLines(echo, echoTable).toStdString(), "") << echo.join(u'|').toStdString();

    // The same patient's CT from the verified-results window, straight to the printer.
    pages.clear();
    chart::frmAutoPrint verified;
    verified.show();
    verified.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&verified, awaited::kBoundMs));
    verified.tabViewResults->setCurrentIndex(2);
    verified.tabViewResults->setFocus();
    ASSERT_TRUE(ChooseHolding(*verified.mshflexRadiology[1], QStringLiteral("CT00201")));
    Key(Qt::Key_Return); // the row chosen, as a click chooses it
    Press(verified.printTaggedButtons[2]);
    ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();
    const QStringList ct = LastPage();
    const std::vector<ExpectedLine> ctTable{
        {QStringLiteral("Patient:"), chart->txtPatient->text()},
        {QStringLiteral("Hospital No.:"), chart->txtPno->text()},
        {QStringLiteral("Age / Sex:"), age + QStringLiteral(" / ") + sex},
        {QStringLiteral("Room:"), room},
        {QStringLiteral("Visit No.:"), chart->txtID->text()},
    };
    EXPECT_EQ(MisprintedLines(ct, ctTable).toStdString(), "") << ct.join(u'|').toStdString();
}

} // namespace
