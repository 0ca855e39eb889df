// The trauma diagram: picture storage (columns, view names, one picture per visit at QZ), the
// window's opening by site and sex, drawing with the mouse, the saves with the incident dialog
// first, clearing, printing with the picture in memory, Exit and the close box, the drawing tools
// and the incident details dialog.
#include "ChartReportFixture.h"

#include "chart/ChartWindows.h"
#include "chart/clinical/trauma/BodyOutlines.h"
#include "chart/clinical/trauma/DrawingSurface.h"
#include "chart/clinical/trauma/DrawingTools.h"
#include "chart/clinical/trauma/TraumaPictures.h"
#include "chart/clinical/trauma/frmAnatomicalDiagram.h"
#include "chart/clinical/trauma/frmIncident.h"
#include "shell/reports/ReportGlobals.h"
#include "support/Awaited.h"
#include "ui/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using chart::frmAnatomicalDiagram;

// Runs the trauma window, its picture storage and its drawing tools against the test database,
// with the clock held and modal dialogs answered by a hook. SetUp gives one visit a patient, an ER
// visit and a history row. The tests then act through OpenDiagram and Stroke or call the storage
// functions directly, and read the outcome back from the tables with Images, Stored and Count. The
// hook notes each dialog together with the picture count of that moment, which shows whether the
// incident dialog came before or after a store. Answers to message boxes are queued in box before
// the step that asks.
class TraumaDiagram : public ChartReportFixture
{
protected:
    // Static because OpenDiagram uses kVisit as a default argument, and C++ allows no non-static
    // member there.
    static inline const QString kVisit = QStringLiteral("TD0001B");
    static inline const QString kHosp = QStringLiteral("TD1001");

    void SetUp() override
    {
        ChartReportFixture::SetUp();
        // Images compares TransDate to the second, so the clock has to stand still while a picture
        // is stored.
        db::SetFixedClock(QDateTime(QDate(2024, 5, 12), QTime(10, 0)));
        Patient(kHosp, QStringLiteral("SALAZAR"), QStringLiteral("NENA"));
        ErVisit(kVisit, kHosp);
        // The incident dialog saves into an existing history row and reports an error for a visit
        // without one, so the row must be there for a save to go through.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum) VALUES (?)"), {kVisit});
        // An entry reads "frmIncident@0": the dialog's object name, then the number of stored
        // pictures when it opened. Zero therefore means that the details were asked for before
        // anything was written.
        ui::SetModalHook([this](QDialog* dialog) {
            modals << dialog->objectName() + QStringLiteral("@") +
                          QString::number(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientImage")));
            if (auto* incident = qobject_cast<chart::frmIncident*>(dialog)) {
                incident->txtNOI->setText(QStringLiteral("FALL"));
                incident->cmdSave_Click();
            }
            // Accepted is returned for any dialog, whether or not its own save worked, so a test
            // that cares about the incident details has to look at the history row.
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        // The window goes first, while the fixture's database and hooks still stand; left to the
        // member's destructor it would outlive the base TearDown.
        window.reset();
        // The colour chooser is static and shared by all DrawingTools, so one left in place would
        // answer for the next test too.
        chart::DrawingTools::SetColorChooser({});
        db::SetFixedClock({});
        ChartReportFixture::TearDown();
    }
    // Replaces the window of an earlier call: the old one is destroyed on assignment, and
    // references to it or to its tools are dead from then on. Copy whatever has to be compared
    // before opening a second window.
    frmAnatomicalDiagram& OpenDiagram(const QString& sex = QStringLiteral("F"), const QString& idNum = kVisit)
    {
        window = std::make_unique<frmAnatomicalDiagram>();
        window->ShowDiagramOf({kHosp, idNum, QString()}, sex);
        window->show();
        return *window;
    }
    // Gives the first cell of the first row as a number. QList's value() supplies defaults, so a
    // result without rows reads as 0 and raises no error.
    int Count(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Rows().value(0).value(0).toInt();
    }
    // Turns each picture row into one line with "|" between the cells, sorted by visit and view so
    // that whole lists can be compared. The picture bytes are left out, and a NULL cell looks the
    // same as an empty one.
    QStringList Images()
    {
        const db::Recordset rs = db.Own().open(QStringLiteral(
            "SELECT IDNum, FileName, HospNum, DoctorID, TransDate, FileType, FileSize, imgnote FROM "
            "PATIENT_DATA..tbPatientImage ORDER BY IDNum, FileName"));
        QStringList out;
        for (const QVariantList& row : rs.Rows()) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << v.toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // A null image stands for "no such row", but bytes that cannot be decoded give one as well.
    // Looks at kVisit alone.
    QImage Stored(const QString& view)
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT PatImage FROM PATIENT_DATA..tbPatientImage WHERE IDNum = ? AND FileName = ?"),
            {kVisit, view});
        return rs.IsEmpty() ? QImage() : QImage::fromData(rs.Value(QStringLiteral("PatImage")).toByteArray());
    }
    // A pencil stroke across the surface with the left button held.
    static void Stroke(chart::DrawingSurface* surface, QPoint from, QPoint to)
    {
        QTest::mouseMove(surface, from);
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        // Built by hand to carry the button state of a drag: the changed button is NoButton, as
        // for any move, while the held buttons name the left one. Without that the surface would
        // see a hover. Events go straight to the given widget, so a stroke also reaches Picture2
        // while the side view is hidden.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), surface->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(surface, &move);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    }
    // A small picture of one colour, so that a single pixel such as (5, 5) tells which of several
    // stores was read back.
    static QImage Filled(QColor color)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

    QStringList modals;
    std::unique_ptr<frmAnatomicalDiagram> window;
};

TEST_F(TraumaDiagram, AStoreWritesEveryColumnAndABitmapAndTheSideNamesMeetWithoutCase)
{
    // The employee's code, not the name, is what the DoctorID column is expected to hold.
    foundation::SetLoggedInEmployee(QStringLiteral("N1002"), QStringLiteral("VILLAFLOR, JOEL"));
    const chart::TraumaVisit visit{kVisit, kHosp, false};
    chart::StoreViewPicture(visit, chart::SideView, Filled(Qt::red));
    // Red goes in under SideView and blue under "ER_Side". One row is left, it carries the name
    // given last, and reading it through SideView gives blue; a comparison that minded case would
    // have left two rows.
    chart::StoreViewPicture(visit, QStringLiteral("ER_Side"), Filled(Qt::blue));
    EXPECT_EQ(Images(), QStringList{QStringLiteral("TD0001B|ER_Side|TD1001|N1002|2024-05-12 10:00:00|image/jpg|100|Photo")});
    const QByteArray bytes = db.Conn()
                                 .open(QStringLiteral("SELECT PatImage FROM PATIENT_DATA..tbPatientImage"))
                                 .Rows()
                                 .value(0)
                                 .value(0)
                                 .toByteArray();
    // "BM" opens a bitmap file. The bytes are a bitmap whatever the FileType column says, and
    // being lossless they let the pixel below be compared exactly.
    EXPECT_TRUE(bytes.startsWith("BM"));
    const std::optional<QImage> back = chart::LoadStoredView(visit, chart::SideView);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->pixelColor(5, 5), QColor(Qt::blue));
    // A view that was never stored comes back as an empty optional, not as a null image.
    EXPECT_FALSE(chart::LoadStoredView(visit, chart::FrontBackView).has_value());
    EXPECT_TRUE(chart::StoredViewExists(kVisit, chart::SideView));

    // A visit without its ER visit row has no view to print, stored or not.
    chart::StoreViewPicture({QStringLiteral("2400777"), kHosp, false}, chart::SideView, Filled(Qt::red));
    EXPECT_FALSE(chart::StoredViewExists(QStringLiteral("2400777"), chart::SideView));
}

TEST_F(TraumaDiagram, AtOnePicturePerVisitTheFirstRowIsOverwrittenAndADeleteTakesThemAll)
{
    // The third field of the visit chooses the rule: false keeps one row per view name, true
    // treats the visit as having a single picture.
    const chart::TraumaVisit plain{kVisit, kHosp, false};
    chart::StoreViewPicture(plain, chart::FrontBackView, Filled(Qt::red));
    chart::StoreViewPicture(plain, chart::SideView, Filled(Qt::red));
    const chart::TraumaVisit qz{kVisit, kHosp, true};
    // Trace: the two plain stores make two rows; this one finds a row of the visit under another
    // name and overwrites it, renaming it to QZ_view, so the total stays at 2. The delete below
    // names one view, yet it takes both rows, because under this rule the name does not limit it.
    chart::StoreViewPicture(qz, QStringLiteral("QZ_view"), Filled(Qt::green));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientImage WHERE FileName = 'QZ_view'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientImage")), 2);
    chart::DeleteStoredView(qz, chart::FrontBackView);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientImage")), 0);
}

TEST_F(TraumaDiagram, OpeningShowsTheStoredPictureOrTheOutlinesBySex)
{
    // With a front view stored and no side view, a single opening shows both sources: the stored
    // red picture in Picture1 and the men's outline in Picture2.
    chart::StoreViewPicture({kVisit, kHosp, false}, chart::FrontBackView, Filled(Qt::red));
    frmAnatomicalDiagram& w = OpenDiagram(QStringLiteral("M"));
    EXPECT_EQ(w.Picture1->Background().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(w.Picture2->Background(), chart::OutlinePicture(chart::Outline::MenSide));
    EXPECT_TRUE(w.Picture2->isHidden());

    struct TraumaCase1
    {
        QString sex;
        bool outline;
    };
    // Only the exact capitals F and M bring an outline; "f" and an empty sex leave the background
    // null.
    const TraumaCase1 cases[] = {{"F", true}, {"M", true}, {"f", false}, {"", false}};
    for (const TraumaCase1& c : cases) {
        // Nothing is stored for this visit, so a background can only come from the outline chosen
        // by sex.
        frmAnatomicalDiagram& other = OpenDiagram(c.sex, QStringLiteral("TD0002B"));
        EXPECT_EQ(!other.Picture1->Background().isNull(), c.outline) << c.sex.toStdString();
        // Clear repaints nothing without an outline, yet marks the view cleared.
        other.cmdClear_Click();
        EXPECT_TRUE(other.FrontBackCleared);
    }
}

TEST_F(TraumaDiagram, APencilStrokeIsSavedAfterTheIncidentDetailsAndTheWindowCloses)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    // Held by value: painting detaches the surface's image from this copy, which keeps the pixels
    // from before the stroke.
    const QImage before = w.Picture1->Image();
    Stroke(w.Picture1, QPoint(100, 100), QPoint(160, 140));
    EXPECT_NE(w.Picture1->Image(), before);
    EXPECT_TRUE(w.DiagramChanged);
    EXPECT_TRUE(w.FrontBackDrawn);
    w.cmdSave->click();
    // One dialog, opened while the picture table was still empty: the details come before the
    // first store.
    EXPECT_EQ(modals, QStringList{QStringLiteral("frmIncident@0")});
    // QImage equality also compares the format, so the window's picture is first brought to the
    // format in which the bitmap was decoded.
    EXPECT_EQ(Stored(chart::FrontBackView), w.Picture1->Image().convertToFormat(Stored(chart::FrontBackView).format()));
    // The view that nobody drew on gets no row.
    EXPECT_TRUE(Stored(chart::SideView).isNull());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The hook's FALL has reached the history row, so the dialog's own save ran within the
    // window's save.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatientHistory WHERE NOI = 'FALL'")), 1);
}

TEST_F(TraumaDiagram, SaveWithoutChangesAsksForThemAndOpensNoIncidentDialog)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    // The check for changes comes before the incident dialog: one message, no modal, and the
    // window stays open.
    w.cmdSave_Click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please make some changes before hitting 'Save & Button'.")});
    EXPECT_TRUE(modals.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(TraumaDiagram, ClearThenSaveDeletesTheViewAndDrawingAgainOverwritesIt)
{
    chart::StoreViewPicture({kVisit, kHosp, false}, chart::FrontBackView, Filled(Qt::red));
    chart::StoreViewPicture({kVisit, kHosp, false}, chart::SideView, Filled(Qt::red));
    frmAnatomicalDiagram& w = OpenDiagram();
    // Clear acts on the view being shown, hence the switch to the side view before the second one.
    // The front view stays cleared, so saving deletes its row; the side view gets a stroke after
    // its clear, so its row is overwritten.
    w.cmdClear_Click();
    w.cmdSide_Click();
    w.cmdClear_Click();
    Stroke(w.Picture2, QPoint(10, 10), QPoint(30, 30));
    w.cmdSave_Click();
    EXPECT_TRUE(Stored(chart::FrontBackView).isNull());
    EXPECT_FALSE(Stored(chart::SideView).isNull());
    // The stroke starts at (10, 10), so (5, 5) shows the background alone. No red there means the
    // stroke was put on the cleared view and not on the old stored picture.
    EXPECT_NE(Stored(chart::SideView).pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(TraumaDiagram, AFailedStoreKeepsTheWindowOpenAlsoAfterExitsYes)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    Stroke(w.Picture1, QPoint(100, 100), QPoint(160, 140));
    Stroke(w.Picture2, QPoint(10, 10), QPoint(30, 30));
    // The side view fails, the front view's store after it succeeds: the window still stays.
    db.Exec(QStringLiteral("CREATE TRIGGER PATIENT_DATA.no_side BEFORE INSERT ON tbPatientImage "
                           "WHEN NEW.FileName = 'ER_side' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    w.cmdSave_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(box.Texts().join(u'\n').contains(QStringLiteral("disk full"))) << box.Texts().join(u'\n').toStdString();
    // The trigger is still in place, so the save that follows Yes fails again. Closing at that
    // point would lose the side view that was never stored.
    box.Answer(ui::vbYes);
    w.cmdExit_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Stored(chart::SideView).isNull());
}

// Clear and nothing drawn after it: Exit's Yes deletes the stored view first, so Save & Close
// then finds nothing to store, says so, and the window closes without the incident dialog.
TEST_F(TraumaDiagram, ExitsYesAfterAClearDeletesTheViewAndSaysThereIsNothingToSave)
{
    chart::StoreViewPicture({kVisit, kHosp, false}, chart::FrontBackView, Filled(Qt::red));
    frmAnatomicalDiagram& w = OpenDiagram();
    w.resize(1366, 768);
    w.activateWindow();
    // Key focus belongs to the active window; before activation focusWidget() would be null and
    // the shortcuts below could not be followed from button to button.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
    // Asked anew for each key, because the shortcut before it may have moved the focus. The window
    // itself takes the key when no widget has the focus.
    const auto keys = [&w] { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; };
    // Alt+C is shared with the colour button: it moves between the two, Space presses "&Clear".
    for (int i = 0; i < 2 && QApplication::focusWidget() != w.cmdClear; ++i)
        QTest::keyClick(keys(), Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.cmdClear);
    QTest::keyClick(keys(), Qt::Key_Space);
    EXPECT_TRUE(w.FrontBackCleared);
    // One answer for the exit question. The two texts expected below show that the notice about
    // missing changes comes after it.
    box.Answer(ui::vbYes);
    QTest::keyClick(keys(), Qt::Key_X, Qt::AltModifier); // "E&xit", pressed as the button shows it
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, awaited::kBoundMs)) << "E&xit left the window open";
    EXPECT_EQ(box.Texts(), (QStringList{"Do you want to save the changes before closing the application?",
                                        "Please make some changes before hitting 'Save & Button'."}));
    EXPECT_TRUE(Stored(chart::FrontBackView).isNull());
    EXPECT_TRUE(modals.isEmpty()); // no incident dialog
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TraumaDiagram, ExitAndTheCloseBoxAskAboutChanges)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    Stroke(w.Picture1, QPoint(100, 100), QPoint(160, 140));
    // Cancel has to veto the close event, while No lets the next one through. The empty picture
    // table at the end shows that the stroke was dropped, not saved quietly.
    box.Answer(ui::vbCancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Do you want to save the changes before closing the application?")});
    box.Answer(ui::vbNo);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientImage")), 0);
}

TEST_F(TraumaDiagram, PrintingHandsTheStoredPictureToTheReportInMemory)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    w.cmdPrintSide_Click(); // stores the side view under "ER_Side" first
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'\n').toStdString();
    EXPECT_EQ(shown.first().caption, QStringLiteral("Trauma Diagram"));
    EXPECT_TRUE(shown.first().medicationSheet);
    ASSERT_EQ(shown.first().report->Pictures(2).size(), 1);
    // Compares the size with the side view's background, which shows that the report holds this
    // picture in memory and not an empty image.
    EXPECT_EQ(shown.first().report->Pictures(2).first().image.size(), w.Picture2->Background().size());
    // The global flag has to be down again once the report has been shown.
    EXPECT_FALSE(shell::RG().TraumaPictureFlag);
    // Printing alone leaves one row, that of the printed view; the front view was not stored along
    // with it.
    EXPECT_EQ(Images().size(), 1);
    EXPECT_TRUE(Images().first().contains(QStringLiteral("|ER_Side|")));

    // A cleared view is refused.
    box.Clear();
    w.cmdClear_Click();
    w.cmdPrintFrontBack_Click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Front or Back view doesn't exist.")});
}

TEST_F(TraumaDiagram, SavePrintAndCloseStoresBothDrawnViewsAndAsksBeforeTheSecondPage)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    Stroke(w.Picture1, QPoint(100, 100), QPoint(160, 140));
    Stroke(w.Picture2, QPoint(10, 10), QPoint(30, 30));
    box.Answer(ui::vbOK);  // "Trauma Diagram Updated." of the front view
    box.Answer(ui::vbOK);  // of the side view
    // The answers are used in the order queued: two for the update notices, then this one for the
    // question about the next page. Cancel there leaves one report shown, yet both views are
    // already stored and the window closes.
    box.Answer(ui::vbCancel);
    w.cmdSavePrintClose_Click();
    EXPECT_FALSE(Stored(chart::SideView).isNull());
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Click OK to print next page. Click CANCEL to cancel printing.")));
    EXPECT_FALSE(w.isVisible());
}

// The side page of Save Print & Close is the side view as it was just stored, stroke and all.
TEST_F(TraumaDiagram, SavePrintAndClosePrintsTheSideViewJustStored)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    // Kept from before the stroke, so that the last check can tell the stored drawing from the
    // picture the window opened with.
    const QImage opening = w.Picture2->Background();
    w.cmdSide->click();
    Stroke(w.Picture2, QPoint(10, 10), QPoint(60, 50));
    box.Answer(ui::vbOK);
    box.Answer(ui::vbOK);
    w.cmdSavePrintClose_Click();
    const QImage stored = Stored(chart::SideView);
    ASSERT_FALSE(stored.isNull());
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'\n').toStdString();
    ASSERT_EQ(shown.first().report->Pictures(2).size(), 1);
    const QImage printed = shown.first().report->Pictures(2).first().image;
    // The two pictures may arrive in different formats, so both go to RGB32 and only their pixels
    // count.
    EXPECT_EQ(printed.convertToFormat(QImage::Format_RGB32), stored.convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(printed.convertToFormat(QImage::Format_RGB32), opening.convertToFormat(QImage::Format_RGB32));
}

// Going to the side view and back keeps the window's size, on a 1366x768 screen, with every
// command's caption whole.
TEST_F(TraumaDiagram, TheViewsShareOnePlaceAndTheCommandsShowWhole)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    const QSize opening = w.size();
    EXPECT_LE(opening.width(), 1366);
    EXPECT_LE(opening.height(), 768 - 60); // the title bar and the task bar
    w.cmdSide->click();
    // Lets pending layout requests run, so that the sizes checked next are the settled ones.
    QApplication::processEvents();
    EXPECT_TRUE(w.Picture1->isHidden());
    EXPECT_FALSE(w.Picture2->isHidden());
    EXPECT_EQ(w.size(), opening);
    // Both views keep the same rectangle even while one of them is hidden; this is what keeps the
    // window from changing size on a switch.
    EXPECT_EQ(w.Picture2->geometry(), w.Picture1->geometry());
    w.cmdFrontBack->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.Picture1->isHidden());
    EXPECT_TRUE(w.Picture2->isHidden());
    EXPECT_EQ(w.size(), opening);
    for (QPushButton* b : {w.cmdFrontBack, w.cmdSide, w.cmdClear, w.cmdSave, w.cmdSavePrintClose, w.cmdPrintFrontBack,
                           w.cmdPrintSide, w.cmdIncident, w.cmdExit}) {
        // In a button text "&&" is a printed ampersand and a single "&" marks the shortcut. The
        // tab holds the printed one's place while the marks are removed: "Save && &Close" becomes
        // "Save & Close", whose width is what the button must offer.
        QString caption = b->text().replace(QStringLiteral("&&"), QStringLiteral("\t")).remove(u'&');
        caption.replace(u'\t', u'&');
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(caption)) << b->objectName().toStdString();
        // A button's own geometry is relative to its parent, so its corner is mapped to the window
        // before asking whether it lies wholly inside.
        EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
}

TEST_F(TraumaDiagram, RegisteredForTheMainMenu)
{
    chart::RegisterWindows();
    // Created without a parent, so the unique_ptr owns it. The cast then fails both for a name
    // that is not registered and for a window lacking the shell's interface.
    std::unique_ptr<QWidget> made(ui::CreateWindow(QStringLiteral("frmAnatomicalDiagram"), nullptr));
    EXPECT_NE(dynamic_cast<shell::IAnatomicalDiagramWindow*>(made.get()), nullptr);
}

// Adds nothing to the fixture; the name of its own lets the drawing-tool tests be run as a
// separate suite.
class DrawingToolsTest : public TraumaDiagram
{
};

TEST_F(DrawingToolsTest, ThePenSizeButtonsAndFrameClicksFollowTheTable)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    chart::DrawingTools& t = w.Tools();
    EXPECT_EQ(t.PenWidth(), 2);
    // The steps are 2 points up to 20.25 and then 4 to 24.25, so the sizes need a table. The pen
    // width is simply the index plus 1. Quarters are exact in binary, which makes plain equality
    // sound here.
    const double fonts[] = {8.25, 10.25, 12.25, 14.25, 16.25, 18.25, 20.25, 24.25};
    for (int i = 0; i < 8; ++i) {
        w.cmdDot[i]->click();
        EXPECT_EQ(t.PenSizeIndex(), i);
        EXPECT_EQ(t.PenWidth(), i + 1);
        EXPECT_EQ(t.TextFontSize(), fonts[i]);
        EXPECT_EQ(w.Picture1->linePreviewWidth, i + 1);
        EXPECT_EQ(t.DotColor(i), QColor(Qt::white));
    }
    // A right click paints every dot black and changes nothing else; a left click between cells
    // keeps the size and repaints its dot.
    t.FraOptDot_MouseDown(2, 130, 200);
    EXPECT_EQ(t.PenSizeIndex(), 7);
    EXPECT_EQ(t.DotColor(7), QColor(Qt::black));
    t.FraOptDot_MouseDown(1, 370, 200);
    EXPECT_EQ(t.PenSizeIndex(), 7);
    EXPECT_EQ(t.DotColor(7), QColor(Qt::white));
    // A left click inside a cell picks that cell's size: the index goes from 7 to 0.
    t.FraOptDot_MouseDown(1, 120, 180);
    EXPECT_EQ(t.PenSizeIndex(), 0);
}

TEST_F(DrawingToolsTest, ShapesAndLinesLandWhereTheDragSays)
{
    // An empty sex brings no outline, so the surface is blank and a pixel that was not drawn on
    // reads white.
    frmAnatomicalDiagram& w = OpenDiagram(QString());
    chart::DrawingTools& t = w.Tools();
    t.cmdRectangle_Click();
    t.SurfaceMouseDown(0, 1, 200, 200);
    t.SurfaceMouseMove(0, 1, 100, 120);
    // The drag runs up and to the left, from (200, 200) to (100, 120). The preview still needs a
    // positive size: the smaller coordinates give the corner (100, 120), the differences 100 by
    // 80. The second window drags the opposite way and must end with the same picture.
    EXPECT_EQ(w.Picture1->shapePreview, QRectF(100, 120, 100, 80));
    t.SurfaceMouseUp(0, 1, 100, 120);
    // Copied before the second OpenDiagram, which destroys this window.
    const QImage upLeft = w.Picture1->Image();
    frmAnatomicalDiagram& other = OpenDiagram(QString());
    other.Tools().cmdRectangle_Click();
    other.Tools().SurfaceMouseDown(0, 1, 100, 120);
    other.Tools().SurfaceMouseMove(0, 1, 200, 200);
    other.Tools().SurfaceMouseUp(0, 1, 200, 200);
    EXPECT_EQ(other.Picture1->Image(), upLeft);
    EXPECT_FALSE(other.Picture1->shapePreviewVisible);

    // The line ends where the mouse last moved with the left button, not where it was let go.
    chart::DrawingTools& l = other.Tools();
    l.btnRed1_Click();
    l.btnLine_Click();
    l.SurfaceMouseDown(0, 1, 300, 300);
    l.SurfaceMouseMove(0, 1, 400, 300);
    l.SurfaceMouseUp(0, 1, 700, 500);
    // The first pixel decides: a line to the release point (700, 500) would pass x = 350 at y =
    // 325 and leave (350, 300) white. The second shows that the line stops at x = 400.
    EXPECT_EQ(other.Picture1->Image().pixelColor(350, 300), QColor(Qt::red));
    EXPECT_EQ(other.Picture1->Image().pixelColor(450, 300), QColor(Qt::white));
    // An oval without width draws nothing and still hides its preview.
    l.cmdOval_Click();
    l.SurfaceMouseDown(0, 1, 50, 50);
    l.SurfaceMouseUp(0, 1, 50, 50);
    EXPECT_FALSE(other.Picture1->shapePreviewVisible);
}

TEST_F(DrawingToolsTest, TextIsTypedWithABlinkingCaretAndStampedByTheNextClick)
{
    frmAnatomicalDiagram& w = OpenDiagram(QString());
    chart::DrawingTools& t = w.Tools();
    t.btnText1_Click();
    t.SurfaceKeyPress('A'); // no text started yet: nothing
    t.SurfaceMouseUp(0, 1, 40, 40);
    ASSERT_NE(t.ActiveTextLabel(), nullptr);
    // The tick is called by hand, so the caret appears without waiting for the timer.
    t.Timer1_Timer();
    EXPECT_EQ(t.ActiveTextLabel()->text(), QStringLiteral("|"));
    t.SurfaceKeyPress(8); // Backspace on an empty text
    t.SurfaceKeyPress('C');
    t.SurfaceKeyPress('U');
    t.SurfaceKeyPress('T');
    // Enter (13) adds nothing to the text, as the "CUT|" below shows.
    t.SurfaceKeyPress(13);
    t.Timer1_Timer();
    EXPECT_EQ(t.ActiveTextLabel()->text(), QStringLiteral("CUT|"));
    // Backspace takes the last letter and not the caret: "CUT|" becomes "CU", and the caret is
    // gone until the next tick.
    t.SurfaceKeyPress(8);
    EXPECT_EQ(t.ActiveTextLabel()->text(), QStringLiteral("CU"));
    const QImage before = w.Picture1->Image();
    // This click ends the text and paints it into the picture. The label stays in the surface's
    // list, hidden, while the tools no longer have an active one.
    t.SurfaceMouseUp(0, 1, 500, 500);
    EXPECT_EQ(t.ActiveTextLabel(), nullptr);
    EXPECT_NE(w.Picture1->Image(), before);
    EXPECT_TRUE(w.Picture1->labels.last()->isHidden());
}

TEST_F(DrawingToolsTest, TheColourDialogSetsTheSwatchAndBlackOrRedDoNot)
{
    frmAnatomicalDiagram& w = OpenDiagram();
    chart::DrawingTools& t = w.Tools();
    chart::DrawingTools::SetColorChooser([](const QColor&) { return QColor(0, 128, 0); });
    t.ChooseDrawingColor();
    EXPECT_EQ(t.CurrentColor(), QColor(0, 128, 0));
    EXPECT_EQ(t.SwatchColor(), QColor(0, 128, 0));
    // Red chosen while the eraser is in use is only remembered: the surface goes on drawing in the
    // eraser's colour until the pencil is taken up again. The swatch follows the dialog alone and
    // stays green.
    t.btnEraser1_Click();
    t.btnRed1_Click();
    EXPECT_EQ(w.Picture1->DrawColor(), chart::EraserColor());
    EXPECT_EQ(t.SwatchColor(), QColor(0, 128, 0));
    t.btnPencil1_Click();
    EXPECT_EQ(w.Picture1->DrawColor(), QColor(255, 0, 0));
    chart::DrawingTools::SetColorChooser([](const QColor& current) { return current; }); // cancelled
    // The pencil draws red before this call, and the current colour is green after it: a cancelled
    // dialog puts the swatch's colour back and does not leave the red.
    t.ChooseDrawingColor();
    EXPECT_EQ(t.CurrentColor(), QColor(0, 128, 0));
}

TEST_F(TraumaDiagram, IncidentDetailsSaveAsTypedAndAVisitWithoutHistoryIsTold)
{
    // A NULL and a leftover value prepare two rules: the NULL loads as an empty box and is saved
    // as empty text, and the 'x' must be gone after Clear and Save.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET NOI = NULL, TOI = 'x' WHERE IDNum = ?"),
            {kVisit});
    chart::frmIncident incident;
    incident.SetIDNum(kVisit);
    ASSERT_TRUE(incident.Form_Load());
    EXPECT_TRUE(incident.txtNOI->text().isEmpty());
    incident.txtPOI->setText(QStringLiteral(" O'Donnell st. "));
    incident.cmdClear_Click();
    // Typed again because Clear emptied it. The apostrophe and the outer blanks must reach the
    // table unchanged, neither breaking the SQL nor being trimmed.
    incident.txtPOI->setText(QStringLiteral(" O'Donnell st. "));
    incident.cmdSave_Click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Successfully updated incident details of patient.")});
    const db::Recordset rs = db.Own().open(
        QStringLiteral("SELECT NOI, TOI, POI, DOI FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {kVisit});
    // Asked through IsNull because a null and an empty QString compare equal, so a text comparison
    // could not tell the two apart.
    EXPECT_FALSE(rs.IsNull(QStringLiteral("NOI")));
    EXPECT_EQ(rs.Text(QStringLiteral("TOI")), QString());
    EXPECT_EQ(rs.Text(QStringLiteral("POI")), QStringLiteral(" O'Donnell st. "));

    box.Clear();
    chart::frmIncident none;
    none.SetIDNum(QStringLiteral("2400777"));
    // Loading succeeds even for a visit without a history row; the lack of one is reported by the
    // save.
    ASSERT_TRUE(none.Form_Load());
    none.txtNOI->setText(QStringLiteral("FALL"));
    none.cmdSave_Click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("no ER history record")));
}

} // namespace
