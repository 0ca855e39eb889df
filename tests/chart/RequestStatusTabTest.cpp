// The request-status tab: the three request grids and the assessment list, the pending status
// with its three answers, Refresh, and the enlarge and restore of the panels.
#include "RequestStatusFixture.h"

#include "chart/orders/PendingRequests.h"
#include "ui/FlexGrid.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <utility>

namespace {

using chart::PendingState;

// Adds nothing to the base; it gives the suite its name. Inside this namespace the bare name now
// means this test class, so the tab under test has to be written chart::RequestStatusTab.
class RequestStatusTab : public RequestStatusFixture
{
};

TEST_F(RequestStatusTab, LoadsEachListInItsGrid)
{
    chart::RequestStatusTab& tab = Loaded();
    EXPECT_EQ(tab.Pending(), PendingState::Some);
    ui::FlexGrid& pending = Pending();
    EXPECT_TRUE(pending.isEnabled());
    // An ASSERT, because the reads below go up to column 12, which holds the request number and so
    // identifies each row whatever its name says.
    ASSERT_EQ(pending.Cols(), 13);
    EXPECT_EQ(Column(pending, 12), (QStringList{"R0000101", "R0001411", "R0001414"}));
    EXPECT_EQ(Column(pending, 1), (QStringList{"TROPONIN I", "ABDOMEN UPRIGHT AND SUPINE", "URINALYSIS"}));
    EXPECT_EQ(Column(pending, 3), (QStringList{"LB", "XR", "LB"}));
    EXPECT_EQ(pending.TextMatrix(0, 1), "ITEM DESCRIPTION");
    EXPECT_EQ(pending.TextMatrix(0, 11), "REMARKS");

    // The grid numbers are not the caption numbers: Grid(0) is the processed list and Grid(2) the
    // results, while their captions are imgRequest_1 and imgRequest_3.
    ui::FlexGrid& processed = Grid(0);
    EXPECT_TRUE(processed.isEnabled());
    EXPECT_EQ(processed.Cols(), 12);
    EXPECT_EQ(Column(processed, 1), QStringList{"PROTHROMBIN TIME"});
    EXPECT_EQ(Column(processed, 8), QStringList{"LB01"});
    ui::FlexGrid& results = Grid(2);
    EXPECT_EQ(Column(results, 1), QStringList{"ELECTROCARDIOGRAM (12 LEADS)"});
    EXPECT_EQ(Column(results, 10), QStringList{"HS02"});
    EXPECT_EQ(results.TextMatrix(0, 9), "RESULT DATE/TIME");

    auto* list = Find<ui::FlexGrid>(tab, "mshflexList");
    // Two rows are the heading and one assessment record.
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, 5), "TROPONIN I");
    EXPECT_EQ(list->TextMatrix(1, 11), "UNPAID");
    EXPECT_EQ(list->Row(), 1);
    EXPECT_FALSE(Find<QPushButton>(tab, "cmdRevoke")->isVisible());
}

TEST_F(RequestStatusTab, NothingPendingIsAnEmptyDisabledRowAndEmptyListsTheirShortLayout)
{
    // R0000102, the one record left, has a result, so the pending and the processed lists both
    // come up empty while the results grid stays filled.
    m_db.Exec("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '240001B' AND RequestNum <> 'R0000102'");
    chart::RequestStatusTab& tab = Loaded();
    EXPECT_EQ(tab.Pending(), PendingState::None);
    // An empty grid keeps its heading and one blank row, so Rows() is 2 here just as it is for a
    // single record. The row count cannot tell the two apart; Pending() and the enabled state do.
    EXPECT_EQ(Pending().Rows(), 2);
    EXPECT_EQ(Pending().TextMatrix(1, 1), QString());
    EXPECT_FALSE(Pending().isEnabled());
    EXPECT_EQ(Grid(0).Cols(), 6);
    EXPECT_EQ(Grid(0).Rows(), 2);
    EXPECT_EQ(Grid(0).TextMatrix(0, 4).trimmed(), "DATE/TIME");
    EXPECT_FALSE(Grid(0).isEnabled());
    EXPECT_TRUE(Grid(2).isEnabled());

    // Processed by its department; Refresh shows it.
    m_db.Exec("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ResultDate = NULL WHERE RequestNum = 'R0000102'");
    // The update took the record out of the results and into the processed list. One click
    // therefore has to rebuild both grids: Grid(0) gets its row and is enabled, Grid(2) drops to
    // the six-column layout.
    QTest::mouseClick(Find<QPushButton>(tab, "cmdView_0"), Qt::LeftButton);
    EXPECT_EQ(Column(Grid(0), 1), QStringList{"ELECTROCARDIOGRAM (12 LEADS)"});
    EXPECT_TRUE(Grid(0).isEnabled());
    EXPECT_EQ(Grid(2).Cols(), 6);
}

TEST_F(RequestStatusTab, AFirstRecordWithoutANameStillTakesRowOne)
{
    m_db.Exec("UPDATE STATION..tbNurseCommunicationFile SET Description = NULL WHERE RequestNum = 'R0001412'");
    m_db.Exec("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ResultDate = NULL WHERE RequestNum = 'R0001411'");
    Loaded();
    // The blank first cell must not be taken for the placeholder row of an empty grid. If it were,
    // the second record would be written over the first and one row would be left instead of two.
    EXPECT_EQ(Column(Grid(0), 1), (QStringList{"", "ABDOMEN UPRIGHT AND SUPINE"}));
}

// Widths are in twips and named after their column. c0, c1 and c11 are compared exactly, while c4
// is a lower bound because that column may grow to fit its heading.
struct WidthCase
{
    bool multiRevoke;
    int c0, c1, c4, c11;
};

class PendingColumns : public RequestStatusFixture, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(PendingColumns, WidthsFollowTheTickColumn)
{
    const WidthCase w = GetParam();
    Setting("ERMultiRevokePending", w.multiRevoke);
    chart::RequestStatusTab& tab = Loaded();
    ui::FlexGrid& pending = Pending();
    EXPECT_EQ(pending.ColWidth(0), w.c0);
    EXPECT_EQ(pending.ColWidth(1), w.c1);
    // Never narrower than its set width, and wide enough for its heading on this font.
    EXPECT_GE(pending.ColWidth(4), w.c4);
    // ColWidth is in twips and TextWidth in pixels, hence the division. At 15 twips to the pixel,
    // a width of 2001 leaves 133 whole pixels for the heading.
    EXPECT_GE(pending.ColWidth(4) / ui::TwipsPerPixel, ui::TextWidth(pending.font(), pending.TextMatrix(0, 4)));
    EXPECT_EQ(pending.ColWidth(11), w.c11);
    EXPECT_EQ(pending.ColWidth(12), 1000);
    // Columns 7 to 10 exist but have no width, so later columns keep their numbers and 11 is still
    // the remarks.
    for (int c = 7; c <= 10; ++c)
        EXPECT_EQ(pending.ColWidth(c), 0) << c;
    // The tick setting concerns the pending grid; the processed grid keeps 3001 in both cases.
    EXPECT_EQ(Grid(0).ColWidth(1), 3001);
    EXPECT_EQ(Find<QPushButton>(tab, "cmdRevoke")->isVisible(), w.multiRevoke);
    const QStringList marks = Column(pending, 0);
    // Three pending requests give three marks. Without the setting column 0 still exists, but its
    // cells are blank.
    EXPECT_EQ(marks, w.multiRevoke ? QStringList(3, chart::UntickedMark) : QStringList(3, QString()));
}

// With ticks each listed width grows by the same 299 twips: 1 becomes 300, 3001 becomes 3300 and
// 2001 becomes 2300. Without ticks column 0 is 1 twip wide, less than a pixel.
INSTANTIATE_TEST_SUITE_P(RequestStatusTab, PendingColumns,
                         ::testing::Values(WidthCase{false, 1, 3001, 2001, 3001}, WidthCase{true, 300, 3300, 2300, 3300}));

TEST_F(RequestStatusTab, TheEmptyPendingRowStillGetsItsBox)
{
    Setting("ERMultiRevokePending", true);
    Loaded("240002B");
    // This visit has nothing pending, so the one mark belongs to the placeholder row.
    // NoPendingRequestTicked has to count that row as unticked as well.
    EXPECT_EQ(Column(Pending(), 0), QStringList{chart::UntickedMark});
    EXPECT_TRUE(chart::NoPendingRequestTicked(Pending()));
}

TEST_F(RequestStatusTab, AmountColumnOfTheAssessmentListFollowsTheHospitalFlag)
{
    // The list is looked up once, before the first load, and the same pointer is read after both
    // loads: a load refills the grid and does not replace it.
    auto* list = Find<ui::FlexGrid>(Tab(), "mshflexList");
    Loaded();
    EXPECT_EQ(list->ColWidth(5), 0);
    foundation::G().HospitalShowAmount = true;
    // The flag takes effect with a load, so the tab is loaded again before the widths are
    // compared.
    Loaded();
    EXPECT_EQ(list->ColWidth(5), 3000);
    EXPECT_EQ(list->ColWidth(8), 2500);
    EXPECT_EQ(list->ColWidth(1), 0);
}

TEST_F(RequestStatusTab, AFailedLoadIsUnknownNotNothing)
{
    chart::RequestStatusTab& tab = Loaded();
    // First kind of failure: the component that reads the requests is gone. Load returns false,
    // one box appears, and the Some left by the earlier load must not survive.
    shell::Siblings().NurseRequests.reset();
    EXPECT_FALSE(tab.Load("10001", "240001B"));
    EXPECT_EQ(tab.Pending(), PendingState::Unknown);
    EXPECT_FALSE(Pending().isEnabled());
    ASSERT_EQ(m_box.Count(), 1);
    EXPECT_TRUE(m_box.Texts().first().contains("Please notify your IT department."));

    shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
    // Second kind of failure: the component is back but its query finds no table. The outcome of
    // Reload_PendingRequests is read from Pending().
    m_db.Exec("ALTER TABLE STATION..tbNurseCommunicationFile RENAME TO tbNurseCommunicationFileGone");
    tab.Reload_PendingRequests();
    EXPECT_EQ(tab.Pending(), PendingState::Unknown);
    // The name has to be restored before the next Load, which is expected to succeed and to bring
    // the state back to Some.
    m_db.Exec("ALTER TABLE STATION..tbNurseCommunicationFileGone RENAME TO tbNurseCommunicationFile");
    EXPECT_TRUE(tab.Load("10001", "240001B"));
    EXPECT_EQ(tab.Pending(), PendingState::Some);

    tab.Clear();
    // A cleared tab is Unknown and not None, since None would claim that a list was read and found
    // empty. Refresh is off too.
    EXPECT_EQ(tab.Pending(), PendingState::Unknown);
    EXPECT_FALSE(Find<QPushButton>(tab, "cmdView_0")->isEnabled());
}

TEST_F(RequestStatusTab, GuardsRefuseOnPendingAndOnUnknown)
{
    const QString pending = QStringLiteral("There are still pending requests.");
    chart::RequestStatusTab& tab = Loaded();
    // True means that the caller must stop. The text passed in is shown as it stands.
    EXPECT_TRUE(tab.RefuseWhilePending(pending, ui::vbInformation, "Notification"));
    EXPECT_EQ(m_box.Texts(), QStringList{pending});

    m_box.Clear();
    shell::Siblings().NurseRequests.reset(); // the list cannot be read
    // The earlier load had succeeded, yet the guard now meets the failure, so it reads the list
    // anew on each of these calls and does not rely on the state kept from before.
    EXPECT_TRUE(tab.RefuseWhilePending(pending, ui::vbInformation, "Notification"));
    ASSERT_EQ(m_box.Count(), 2); // the error box, then why the guard refuses
    EXPECT_EQ(m_box.Texts().at(1), chart::PendingUnknownText);

    shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
    // Status R takes the visit's requests out of the pending list. The guard sees this without a
    // reload by the test and lets the caller go on without a box.
    m_db.Exec("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' WHERE IDNum = '240001B'");
    m_box.Clear();
    EXPECT_FALSE(tab.RefuseWhilePending(pending, ui::vbInformation, "Notification"));
    EXPECT_EQ(m_box.Count(), 0);
}

TEST_F(RequestStatusTab, APendingRequestNamedBlankStillCountsAsPending)
{
    m_db.Exec("DELETE FROM STATION..tbNurseCommunicationFile WHERE RequestNum IN ('R0000101', 'R0001414')");
    // The single pending request left has an empty name, so its row looks like the placeholder in
    // column 1. The state must come from the records read, not from the text in the grid.
    m_db.Exec("UPDATE STATION..tbNurseCommunicationFile SET Description = '' WHERE RequestNum = 'R0001411'");
    EXPECT_EQ(Loaded().Pending(), PendingState::Some);
}

TEST_F(RequestStatusTab, ReloadingThePendingListLeavesTheOthers)
{
    chart::RequestStatusTab& tab = Loaded();
    Process("R0001411");
    // Only the pending grid is read again here. R0001411 has left it but is not yet among the
    // processed ones; it appears there once Get_CanPenProc reads all the lists.
    tab.Reload_PendingRequests();
    EXPECT_EQ(Column(Pending(), 12), (QStringList{"R0000101", "R0001414"}));
    EXPECT_EQ(Column(Grid(0), 1), QStringList{"PROTHROMBIN TIME"});
    EXPECT_EQ(m_progress, 0);
    tab.Get_CanPenProc();
    EXPECT_EQ(Column(Grid(0), 1), (QStringList{"PROTHROMBIN TIME", "ABDOMEN UPRIGHT AND SUPINE"}));
}

TEST_F(RequestStatusTab, TheShownSopButtonWaitsForItsWindow)
{
    ui::UnregisterWindow(QStringLiteral("frmSOP")); // registered by an earlier chart of this run
    foundation::G().HospitalShowSOP = true;
    chart::RequestStatusTab& tab = Loaded();
    auto* sop = Find<QPushButton>(tab, "cmdViewSOP");
    // Two conditions act separately: the hospital flag decides whether the button is shown, and
    // the registration of frmSOP whether it can be pressed.
    EXPECT_TRUE(sop->isVisible());
    EXPECT_FALSE(sop->isEnabled());
    EXPECT_EQ(sop->toolTip(), "Not available in this version");
    foundation::G().HospitalShowSOP = false;
    // Get_CanPenProc looks at the flag again, so the button goes away without a new Load.
    tab.Get_CanPenProc();
    EXPECT_FALSE(sop->isVisible());
}

// ---- enlarge and restore ------------------------------------------------------------------

void ClickCaption(chart::RequestStatusTab& tab, int index)
{
    // The captions are labels numbered 0 for the reports, 1 for processed, 2 for pending and 3 for
    // results; index 2 clicks imgRequest_2.
    QTest::mouseClick(Find<QLabel>(tab, QStringLiteral("imgRequest_%1").arg(index)), Qt::LeftButton);
}

TEST_F(RequestStatusTab, PendingCaptionEnlargesItsGridAndRestoresIt)
{
    chart::RequestStatusTab& tab = Loaded();
    // Kept by value, so the old places are still at hand for the comparison after the restore.
    const chart::RequestStatusLayout designed = tab.Layout();
    ClickCaption(tab, 2);
    EXPECT_TRUE(tab.PanelExpanded());
    const chart::RequestStatusLayout& l = tab.Layout();
    // The box runs from (90, 660) to the tab's designed right and bottom edges: 90 + 12615 = 12705
    // and 660 + 6120 = 6780.
    EXPECT_EQ(l.pending, (chart::Box{90, 660, 6060 + 6645 - 90, 4560 + 2220 - 660}));
    EXPECT_EQ(l.pendingCaption.left, 90);
    EXPECT_TRUE(Pending().isVisible());
    EXPECT_TRUE(Find<QLabel>(tab, "imgRequest_2")->isVisible());
    // The other panels are hidden, not merely covered, and the restore has to show them again.
    EXPECT_FALSE(Grid(0).isVisible());
    EXPECT_FALSE(Find<QGroupBox>(tab, "fraList")->isVisible());
    EXPECT_FALSE(Find<ui::FlexGrid>(tab, "mshflexReports")->isVisible());
    // The same box in pixels, at 15 twips each: 6, 44, 841 and 408. This checks that the widget
    // was moved and not just the stored layout.
    EXPECT_EQ(Pending().geometry(), QRect(6, 44, (6060 + 6645 - 90) / 15, (4560 + 2220 - 660) / 15));

    ClickCaption(tab, 2);
    EXPECT_FALSE(tab.PanelExpanded());
    EXPECT_EQ(tab.Layout(), designed);
    EXPECT_TRUE(Grid(0).isVisible());
}

TEST_F(RequestStatusTab, ProcessedAndResultsCaptionsEnlargeToTheWholeTab)
{
    chart::RequestStatusTab& tab = Loaded();
    const chart::RequestStatusLayout designed = tab.Layout();
    ClickCaption(tab, 1);
    EXPECT_EQ(tab.Layout().processed, (chart::Box{90, 660, 6060 + 6645 - 90, 4560 + 2220 - 660}));
    // Restored before the next caption is clicked, so that each enlargement starts from the
    // designed layout.
    ClickCaption(tab, 1);
    ClickCaption(tab, 3);
    EXPECT_EQ(tab.Layout().results, (chart::Box{90, 660, 6060 + 6645 - 90, 4560 + 2220 - 660}));
    EXPECT_EQ(tab.Layout().resultsCaption.top, 360);
    ClickCaption(tab, 3);
    EXPECT_EQ(tab.Layout(), designed);

    ClickCaption(tab, 0); // the report list's caption enlarges nothing
    EXPECT_FALSE(tab.PanelExpanded());
    EXPECT_EQ(tab.Layout(), designed);
}

TEST_F(RequestStatusTab, WithResizeOnTheRestoreLaysTheTabOutAnew)
{
    // With this setting on, the places to return to are those arranged for the last size, 15000 by
    // 9000, and not the designed ones.
    Setting("NurseFinalFormResize", true);
    chart::RequestStatusTab& tab = Loaded();
    tab.ArrangeRequestStatusTab(15000, 9000);
    const chart::RequestStatusLayout arranged = tab.Layout();
    ClickCaption(tab, 2);
    ClickCaption(tab, 2);
    EXPECT_EQ(tab.Layout(), arranged);
}

TEST_F(RequestStatusTab, AssessmentFrameEnlargesOnDoubleClick)
{
    chart::RequestStatusTab& tab = Loaded();
    tab.ArrangeRequestStatusTab(15000, 9000);
    const chart::RequestStatusLayout arranged = tab.Layout();
    auto* frame = Find<QGroupBox>(tab, "fraList");
    // The point is 5 pixels down, above the list, which starts 300 twips or 20 pixels down in the
    // frame. The double click therefore reaches the frame itself.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(tab.PanelExpanded());
    // The frame takes its size from the page last arranged: 14250 by 7750 twips. The list inside
    // is 100 narrower, 14150.
    EXPECT_EQ(tab.Layout().assessmentFrame, (chart::Box{90, 360, 15000 - 750, 9000 - 1250}));
    EXPECT_EQ(tab.Layout().assessmentList.width, 15000 - 750 - 100);
    EXPECT_FALSE(Pending().isVisible());
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(tab.PanelExpanded());
    EXPECT_EQ(tab.Layout(), arranged);
    EXPECT_TRUE(Pending().isVisible());
}

TEST(RequestStatusLayout, ArrangesTwoColumnsAndNothingAccumulates)
{
    chart::RequestStatusLayout l = chart::DesignedRequestStatusLayout();
    chart::ArrangeRequestStatusTab(l, 15000, 9000);
    // Worked out: left is 6850, and the height is 8200 / 2 - 300 - 500 = 3300. The reports then
    // start at 3300 + 345 + 900 = 4545.
    EXPECT_EQ(l.pending, (chart::Box{15000 - 6850 - 1300, 660, 6850, (9000 - 800) / 2 - 300 - 500}));
    EXPECT_EQ(l.pendingCaption.left, l.pending.left);
    EXPECT_EQ(l.reports.top, l.pending.height + 345 + 900);
    EXPECT_EQ(l.reportsCaption.top, l.reports.top - 450);
    EXPECT_EQ(l.refresh.top, l.reports.top + l.reports.height + 345 + 50);
    EXPECT_EQ(l.refresh.left, l.reports.left + l.reports.width - 1395 - 50);
    EXPECT_EQ(l.processed.height, 2433); // (9000 - 800) / 3 - 300, rounded
    EXPECT_EQ(l.processed.width, 6650);
    // The left column is stacked from the rounded height: results start at 3448, and the
    // assessment frame at 3448 + 2433 - 50 = 5831.
    EXPECT_EQ(l.results.top, 660 + 2433 + 100 + 255);
    EXPECT_EQ(l.assessmentFrame.top, l.results.top + 2433 - 50);
    // This box is relative to the frame, which is why it starts at 50, 300 and not below 5831.
    EXPECT_EQ(l.assessmentList, (chart::Box{50, 300, 6650 - 150, 2433 - 500}));
    const chart::RequestStatusLayout once = l;
    // Arranged again over its own result. Each place has to be computed from the page size; one
    // derived from its former value would shift with every resize.
    chart::ArrangeRequestStatusTab(l, 15000, 9000);
    EXPECT_EQ(l, once);

    // The height of the left panels would be (700 - 800) / 3 - 300, about -333, and is held at 0.
    chart::ArrangeRequestStatusTab(l, 1000, 700); // a tiny window: nothing negative
    EXPECT_EQ(l.pending.width, 0);
    EXPECT_EQ(l.processed.height, 0);
    EXPECT_EQ(l.assessmentList.height, 0);
}

// Without the hospital's resizing the tab keeps its designed places on a page that holds them; a
// page too short for them (a maximised chart on a 1366 x 768 screen) gets them arranged, every
// control on the page, Revoke under the pending list, View SOP beside Refresh.
TEST(RequestStatusLayout, KeepsTheDesignWhereItFitsElseFitsThePage)
{
    const chart::RequestStatusLayout designed = chart::DesignedRequestStatusLayout();
    EXPECT_EQ(chart::RequestStatusLayoutOnPage(15000, 9000), designed);
    // A page of exactly the designed extent, 6060 + 6645 by 4560 + 2220, still counts as holding
    // it.
    EXPECT_EQ(chart::RequestStatusLayoutOnPage(12705, 6780), designed); // exactly its size

    // Each page fails in one direction: the first is wide enough but 720 too short, the second
    // tall enough but 705 too narrow.
    for (const auto& [width, height] : {std::pair{14000, 6060}, std::pair{12000, 6780}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const chart::RequestStatusLayout l = chart::RequestStatusLayoutOnPage(width, height);
        EXPECT_NE(l, designed);
        // The assessment list is left out because its box is relative to its frame and cannot be
        // compared with the page.
        for (const chart::Box& b : {l.processed, l.results, l.assessmentFrame, l.pending, l.revoke, l.reports,
                                    l.viewSOP, l.refresh}) {
            EXPECT_LE(b.left + b.width, width);
            EXPECT_LE(b.top + b.height, height);
        }
        EXPECT_EQ(l.revoke.top, l.pending.top + l.pending.height + 45);
        EXPECT_EQ(l.viewSOP.top, l.refresh.top);
        EXPECT_EQ(l.viewSOP.left + l.viewSOP.width + 75, l.refresh.left);
    }
}

} // namespace
