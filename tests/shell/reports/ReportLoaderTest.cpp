/*
 * Tests the path of a report from its file to a window, a printer file or an export. LoadReport
 * opens a file and fills its parameters by position, LoadSubreport does the same for a part of it,
 * and ShowReport then shows the one open report, which is shared state reached through
 * ReportApplication. Depending on its flags, ShowReport prints directly, opens the modal sheet or
 * opens a modeless viewer, and a viewer keeps its own report once the shared one has moved on.
 * Most tests use two tiny report files written by the fixture, and modal hooks stand in for the
 * user.
 */
#include "shell/reports/ReportLoader.h"

#include "ReportTestSupport.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "platform/reports/ZipRead.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrint.h"
#include "reports/ReportView.h"
#include "shell/reports/ExportPanel.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/frmReportMedicationsheet.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/frmReportViewer.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// The statement only echoes its arguments, so the body's single row shows exactly which value
// reached which parameter, and no table is needed. The main parameters have no default, so one
// left unset can be noticed; the subreport's X has the default 0, so a test must pass something
// else to prove its value arrived.
const char* kTwoFields = R"({
    "title": "TWO FIELDS",
    "parameters": [{"name": "First", "type": "text"}, {"name": "Second", "type": "text"}],
    "source": {"statement": "SELECT ? AS A, ? AS B", "arguments": ["First", "Second"]},
    "reportHeader": ["{Text1}", "{Text2}", "{Title}"],
    "columns": [{"field": "A", "caption": "A"}, {"field": "B", "caption": "B"}],
    "subreports": {"Sub": {"parameters": [{"name": "X", "type": "number", "default": 0}],
                           "source": {"statement": "SELECT ? AS X", "arguments": ["X"]},
                           "columns": [{"field": "X", "caption": "X", "format": "number"}]}}
})";

// Neither parameters nor a source: such a report has no rows to read and consists of its header
// alone.
const char* kNoFields = R"({"title": "GUIDELINES", "reportHeader": ["{Text1}", "Rooming-in guidelines"]})";

// Returns a fixed text when nothing is thrown, so a comparison with the expected message fails
// readably instead of passing unnoticed. An exception not derived from std::exception is not
// caught.
QString ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return db::DescriptionOf(e);
    }
    return QStringLiteral("(no error)");
}

// Sets no show hook, unlike the launcher tests, so by default ShowReport really opens its windows
// here.
class ReportLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetReportGlobals();
        foundation::G().HospitalCompanyName = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
        foundation::G().HospitalAddress = QStringLiteral("12 Mabini St., Quezon City");
        // Written under mixed-case names on purpose for the tests: some of them ask for the files
        // in another case.
        WriteReport(db.Folder(), QStringLiteral("Two.RPT"), kTwoFields);
        WriteReport(db.Folder(), QStringLiteral("Guidelines.rpt"), kNoFields);
    }
    void TearDown() override
    {
        // Hooks, the print-to-PDF switch, open windows and the open report all outlive a test, so
        // each is put back here.
        SetShowReportHook({});
        ui::SetModalHook({});
        reports::SetDirectPrintToPdf(false);
        CloseAllWindows();
        ResetReportGlobals();
    }

    // Joins the path with backslashes, as callers of LoadReport do; the loader has to turn them
    // into a path that the platform can open.
    QString Path(const QString& name) const
    {
        return foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + name;
    }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(ReportLoader, GivesValuesInFieldOrderAndIgnoresTheRest)
{
    // Asks for "two.rpt" while the file is Two.RPT, and gives three values for two parameters; the
    // third has no place and is ignored.
    LoadReport(Path(QStringLiteral("two.rpt")), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    const auto report = ReportApplication();
    // The open report names the file as it is spelt on disk, with forward slashes, not as it was
    // asked for.
    EXPECT_TRUE(report->File().endsWith(QStringLiteral("/Reports/Two.RPT")));
    EXPECT_EQ(report->Text(1), QStringLiteral("SAN ROQUE GENERAL HOSPITAL"));
    EXPECT_EQ(report->Text(2), QStringLiteral("12 Mabini St., Quezon City"));
    EXPECT_EQ(report->Main().ParameterValue(0)->toString(), QStringLiteral("x"));
    EXPECT_EQ(report->Main().ParameterValue(1)->toString(), QStringLiteral("y"));

    // The subreport's name is matched without regard to case, and 7 replaces the default 0.
    LoadSubreport(QStringLiteral("sub"), {7});
    ShownReport shown;
    SetShowReportHook([&shown](const ShownReport& s) { shown = s; });
    ShowReport(false, QStringLiteral("Two"), false, false, 125);
    ASSERT_TRUE(shown.document);
    // Column 1 is B, fed by the second parameter.
    EXPECT_EQ(shown.document->Data().main.rows.first().at(1).toString(), QStringLiteral("y"));
    EXPECT_EQ(shown.document->Data().subreports.first().rows.first().at(0).toDouble(), 7.0);
}

// Loading with too few values succeeds and leaves the rest unset, since a caller may still set
// them; only showing the report needs them all and names the one that is empty.
TEST_F(ReportLoader, FieldLeftWithoutValueStopsTheShow)
{
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("x")});
    EXPECT_FALSE(ReportApplication()->Main().ParameterValue(1).has_value());
    EXPECT_EQ(ErrorOf([] { ShowReport(false, QString(), false, false, 125); }),
              QStringLiteral("Report file Two.RPT: parameter \"Second\" has no value."));
}

TEST_F(ReportLoader, EmptyListShowsReportWithoutFields)
{
    LoadReport(Path(QStringLiteral("GUIDELINES.RPT")), {});
    // The caption given here becomes the window's title, in place of the report's own title,
    // GUIDELINES.
    ShowReport(false, QStringLiteral("Authorization Form"), false, false, 125);
    const auto viewers = OpenWindows<frmReportViewer>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers.first()->windowTitle(), QStringLiteral("Authorization Form"));
    // A report without rows still makes one page for its header.
    EXPECT_EQ(viewers.first()->Viewer()->PageCount(), 1);
}

// The new file must be found before the open report is let go, so a failed load leaves the same
// report object in place.
TEST_F(ReportLoader, MissingFileLeavesTheOpenReport)
{
    LoadReport(Path(QStringLiteral("Two.RPT")), {});
    const auto before = ReportApplication();
    EXPECT_EQ(ErrorOf([this] { LoadReport(Path(QStringLiteral("Charge_Slip_New.RPT")), {}); }),
              QStringLiteral("Report file ") + Path(QStringLiteral("Charge_Slip_New.RPT")) +
                  QStringLiteral(" does not exist."));
    EXPECT_EQ(ReportApplication(), before);
}

TEST_F(ReportLoader, SubreportNeedsAnOpenReport)
{
    EXPECT_EQ(ErrorOf([] { LoadSubreport(QStringLiteral("Sub"), {}); }),
              QStringLiteral("No report is open, so its subreport \"Sub\" cannot be opened."));
    LoadReport(Path(QStringLiteral("Two.RPT")), {});
    // A report is open this time, but it has no subreport of that name, which is an error as well.
    EXPECT_THROW(LoadSubreport(QStringLiteral("HospitalBill"), {}), std::exception);
}

// Both sides are scaled by 0.4, so 10000 by 20000 becomes 4000 by 8000. The section is 500 taller
// than the picture, giving 8500.
TEST(TraumaPictureSize, ShrinksToFourTenthsAndGrowsTheSection)
{
    const TraumaPictureBox box = TraumaPictureSize(10000, 20000);
    EXPECT_EQ(box.width, 4000);
    EXPECT_EQ(box.height, 8000);
    EXPECT_EQ(box.left, 500);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.sectionHeight, 8500);
    // The results are rounded to the nearest whole number, not cut off: 2.8 becomes 3.
    const TraumaPictureBox odd = TraumaPictureSize(3, 7); // 1.2 and 2.8
    EXPECT_EQ(odd.width, 1);
    EXPECT_EQ(odd.height, 3);
}

// The picture is placed after the report has been opened, so this failure leaves Two.RPT as the
// open report, with the flag still set.
TEST_F(ReportLoader, TraumaPictureMissingKeepsTheFlag)
{
    RG().TraumaPictureFlag = true;
    RG().TraumaPicture = QImage();
    const QString message = ErrorOf([this] { LoadReport(Path(QStringLiteral("Two.RPT")), {}); });
    EXPECT_TRUE(message.contains(QStringLiteral("empty"))) << message.toStdString();
    EXPECT_TRUE(RG().TraumaPictureFlag);
    EXPECT_TRUE(ReportApplication()->File().endsWith(QStringLiteral("Two.RPT")));
}

TEST_F(ReportLoader, TraumaPictureGoesIntoSectionTwoAndClearsTheFlag)
{
    // 500 x 1000 pixels at 127 dpi: 10000 x 20000 hundredths of a millimetre.
    QImage image(500, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 5000 dots per metre make 500 pixels 0.1 m wide, which is 10000 hundredths of a millimetre.
    // Scaled by 0.4 that gives the width of 4000 expected below.
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(5000);
    RG().TraumaPicture = image;
    RG().TraumaPictureFlag = true;
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    // Flag and picture are used up by a successful load, so the next report does not get the same
    // picture.
    EXPECT_FALSE(RG().TraumaPictureFlag);
    EXPECT_TRUE(RG().TraumaPicture.isNull());
    const auto report = ReportApplication();
    ASSERT_EQ(report->Pictures(2).size(), 1);
    const reports::PictureObject& picture = report->Pictures(2).first();
    EXPECT_EQ(picture.width, 4000);
    EXPECT_EQ(picture.height, 8000);
    EXPECT_EQ(picture.left, 500);
    EXPECT_EQ(picture.top, 0);
    EXPECT_EQ(report->SectionHeight(2), 8500);
    // The picture belongs to section 2 alone.
    EXPECT_TRUE(report->Pictures(1).isEmpty());
}

TEST_F(ReportLoader, DirectPrintPrintsAtOnceAndOpensNoWindow)
{
    // Sends the print to a PDF file, so the test needs no printer and can count the pages.
    reports::SetDirectPrintToPdf(true);
    int modal = 0;
    ui::SetModalHook([&modal](QDialog*) {
        ++modal;
        return 0;
    });
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    // The third argument asks for direct printing and the fourth for the modal sheet; with both
    // set, printing wins and no window opens.
    ShowReport(false, QStringLiteral("Slip"), true, true, 125);
    EXPECT_EQ(modal, 0);
    EXPECT_TRUE(OpenWindows<frmReportViewer>().isEmpty());
    // No viewer is left to hold the report, so direct printing itself has to let go of it.
    EXPECT_FALSE(HasReportApplication());
    const QString pdf = LastPrintedFile();
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QFileInfo(foundation::ProgramFolder()).absoluteFilePath());
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

TEST_F(ReportLoader, ModelessViewerUsesZoomAndModalViewerAlwaysHundred)
{
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    // The first argument shows the group tree. A zoom of 0 means none was given, and the viewer
    // then uses 125.
    ShowReport(true, QStringLiteral("Zero Zoom"), false, false, 0);
    ASSERT_EQ(OpenWindows<frmReportViewer>().size(), 1);
    frmReportViewer* viewer = OpenWindows<frmReportViewer>().first();
    // The zoom is read only after the window is really on screen, with its final size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer, awaited::kBoundMs)); // maximised: the page fits at 125
    EXPECT_EQ(viewer->Viewer()->Zoom(), 125);
    EXPECT_TRUE(viewer->Viewer()->IsGroupTreeVisible());
    EXPECT_FALSE(viewer->Viewer()->HasOption(reports::ReportView::CloseButton));

    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    QString title;
    int zoom = 0;
    bool closeButton = false;
    ui::SetModalHook([&](QDialog* d) {
        auto* sheet = qobject_cast<frmReportMedicationsheet*>(d);
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return 0;
        title = sheet->windowTitle();
        zoom = sheet->Viewer()->Zoom();
        closeButton = sheet->Viewer()->HasOption(reports::ReportView::CloseButton);
        sheet->reject();
        return 0;
    });
    // ShowReport returns only after the modal sheet has closed, so the locals filled by the hook
    // can be read straight after it. The zoom of 125 is ignored in favour of 100.
    ShowReport(false, QStringLiteral("ER Census Report"), false, true, 125);
    EXPECT_EQ(title, QStringLiteral("ER Census Report"));
    EXPECT_EQ(zoom, 100);
    EXPECT_TRUE(closeButton);
    // Closing the modal sheet also lets go of the open report.
    EXPECT_FALSE(HasReportApplication());
}

// The group tree button and the page box are there for one site code only. The code is set before
// the viewer is created, and each pass gets a new viewer, so nothing carries over from the other
// site.
TEST_F(ReportLoader, ViewerOptionsOfSiteQarv)
{
    for (const QString& site : {QStringLiteral("QARV"), QStringLiteral("KUD")}) {
        foundation::G().HospitalClientCode = site;
        LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
        auto viewer = std::make_unique<frmReportViewer>();
        viewer->OpenReport();
        const bool qarv = site == QStringLiteral("QARV");
        EXPECT_EQ(viewer->Viewer()->HasOption(reports::ReportView::GroupTreeButton), qarv);
        EXPECT_EQ(viewer->Viewer()->HasOption(reports::ReportView::PageBox), qarv);
    }
}

// Answers the save dialog with `file` (empty: cancels it).
void AnswerSaveDialog(const QString& file)
{
    // The name is copied because the hook runs only later, when the export opens its dialog. Both
    // returns are cast to int so that the lambda has a single return type.
    ui::SetModalHook([file](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(d->objectName(), QStringLiteral("dlgOpen1"));
        if (!dialog || file.isEmpty())
            return int(QDialog::Rejected);
        // The export reads the chosen name back from the dialog, so the file must be selected
        // before the dialog is accepted.
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
}

TEST_F(ReportLoader, EachViewerKeepsAndExportsItsOwnReport)
{
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("FIRST REPORT"), QStringLiteral("1")});
    ShowReport(false, QStringLiteral("One"), false, false, 125);
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("SECOND REPORT"), QStringLiteral("2")});
    const auto second = ReportApplication();
    ShowReport(false, QStringLiteral("Two"), false, false, 125);
    auto viewers = OpenWindows<frmReportViewer>();
    ASSERT_EQ(viewers.size(), 2);
    // The order of the open windows is not relied upon; the two viewers are told apart by their
    // titles.
    frmReportViewer* older = viewers.at(0)->windowTitle() == QStringLiteral("One") ? viewers.at(0) : viewers.at(1);
    frmReportViewer* newer = older == viewers.at(0) ? viewers.at(1) : viewers.at(0);

    older->close();
    // Closing even the older viewer clears the shared report, so the newer one can only go on
    // exporting because it holds its own.
    EXPECT_FALSE(HasReportApplication());
    EXPECT_EQ(newer->Report(), second);

    // Given without an ending, so the export has to add .xlsx itself; the RTF name below already
    // has its ending.
    const QString xlsx = QDir(db.Folder()).filePath(QStringLiteral("second"));
    AnswerSaveDialog(xlsx);
    newer->Export()->Export(ExportPanel::Kind::Spreadsheet);
    // An .xlsx file is a zip archive that keeps its cell texts in this entry, so finding the text
    // there shows that the right report was written.
    EXPECT_TRUE(
        ReadZipEntry(xlsx + QStringLiteral(".xlsx"), QStringLiteral("xl/sharedStrings.xml")).contains("SECOND REPORT"));

    const QString rtf = QDir(db.Folder()).filePath(QStringLiteral("second.rtf"));
    AnswerSaveDialog(rtf);
    newer->Export()->Export(ExportPanel::Kind::RichText);
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("SECOND REPORT"));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(ReportLoader, ExportFailureSaysSoAndCancelSaysNothing)
{
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    // Opened directly, without ShowReport: OpenReport takes over the report that LoadReport left
    // open.
    frmReportMedicationsheet sheet;
    sheet.OpenReport();

    AnswerSaveDialog(QString());
    sheet.Export()->Export(ExportPanel::Kind::Spreadsheet);
    EXPECT_EQ(box.Count(), 0);

    // The folder does not exist, so writing fails whatever rights the test runs with.
    AnswerSaveDialog(QStringLiteral("/nonexistent/folder/out.rtf"));
    sheet.Export()->Export(ExportPanel::Kind::RichText);
    // The count is one and not two, because the cancelled export before it left no message.
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().startsWith(QStringLiteral("The report could not be exported to ")));
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("/nonexistent/folder/out.rtf")))
        << box.Texts().first().toStdString();
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));
}

TEST_F(ReportLoader, ExportButtonTogglesItsPanel)
{
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    frmReportMedicationsheet sheet;
    sheet.OpenReport();
    // Mouse clicks are sent to a shown window, as a user would make them; the panel starts hidden
    // and each click turns it over.
    sheet.show();
    auto* button = Find<QPushButton>(sheet, QStringLiteral("cmdExport"));
    auto* panel = Find<QFrame>(sheet, QStringLiteral("pctMore"));
    ASSERT_TRUE(button && panel);
    EXPECT_TRUE(panel->isHidden());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(panel->isHidden());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
}

} // namespace

namespace {

TEST_F(ReportLoader, ViewerOpensMaximisedInsideTheMainWindow)
{
    // With a main window in place, ShowReport puts the viewer inside it, which is why no top-level
    // viewer is found below.
    shell::mdiERMenu window;
    window.resize(1366, 698);
    window.show();
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    ShowReport(false, QStringLiteral("ECG Income Report"), false, false, 125);
    EXPECT_TRUE(OpenWindows<frmReportViewer>().isEmpty()); // no window of its own
    auto* viewer = window.findChild<frmReportViewer*>();
    ASSERT_NE(viewer, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    // Lets pending events run, so that the main window's title has taken up the maximised child's
    // caption.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" - [ECG Income Report]")));

    // Closing the frame around the viewer must release the report just as closing a separate
    // viewer does.
    sub->close(); // lets go of the open report
    EXPECT_FALSE(HasReportApplication());
}

// Printing from an open viewer, in contrast to direct printing, tells the user the name of the
// file written. No print dialog may open, which the counter in the modal hook checks.
TEST_F(ReportLoader, ViewerPrintWithoutPrinterWritesItsPdfIntoTheProgramFolder)
{
    reports::SetDirectPrintToPdf(true);
    int dialogs = 0;
    ui::SetModalHook([&dialogs](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    frmReportViewer viewer;
    viewer.OpenReport();
    auto* print = viewer.findChild<QAction*>(QStringLiteral("actPrint"));
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_EQ(dialogs, 0);
    const QStringList pdfs = QDir(foundation::ProgramFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // The test's program folder holds no other PDF, so the single one found is the one just
    // printed.
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(PdfPageCount(QDir(foundation::ProgramFolder()).filePath(pdfs.first())), 1);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().contains(pdfs.first())) << box.Texts().first().toStdString();

    // The print button shows a printer, not the style's floppy disk.
    const QImage save = viewer.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16).toImage();
    // Icons cannot be compared directly, so both are drawn at the same size and their pixels
    // compared.
    EXPECT_NE(print->icon().pixmap(16, 16).toImage(), save);
}

// "Export" sits on the viewer's toolbar, off the report; a choice is taken by its picture or its
// text alike.
TEST_F(ReportLoader, ExportButtonIsOnTheToolbarAndTheTextsClick)
{
    LoadReport(Path(QStringLiteral("Two.RPT")), {QStringLiteral("a"), QStringLiteral("b")});
    frmReportViewer viewer;
    viewer.OpenReport();
    viewer.resize(900, 700);
    viewer.show();
    auto* button = Find<QPushButton>(viewer, QStringLiteral("cmdExport"));
    auto* toolbar = Find<QWidget>(viewer, QStringLiteral("tlbViewer"));
    ASSERT_TRUE(button && toolbar);
    EXPECT_TRUE(toolbar->isAncestorOf(button));
    EXPECT_TRUE(button->isVisible());

    const QString file = QDir(db.Folder()).filePath(QStringLiteral("by-text.xlsx"));
    // The answer must be in place before the click on the text, because that click runs the whole
    // export, dialog included.
    AnswerSaveDialog(file);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* text = Find<QLabel>(viewer, QStringLiteral("lblExcel"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    QTest::mouseClick(text, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(file));
    // Making a choice also closes the panel, so no second click on the button is needed.
    EXPECT_TRUE(Find<QWidget>(viewer, QStringLiteral("pctMore"))->isHidden());
}

} // namespace
