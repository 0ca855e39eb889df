/*
 * Builds a dialog of four result lists, one tab each, from a table of captions and object names,
 * and prints their rows. The constructor makes the widgets and loads the lists, so it can already
 * find that nothing waits; exec() then returns without showing the dialog. A tab number from 0 to
 * 3 ties the parts together: it picks the table row, the grid, the buttons and the print path.
 * Print_Result takes its row from the grid, prints it and then marks it in the database. The lists
 * are read again after printing, so the tabs follow what is left.
 */
#include "chart/results/VerifiedResultsWindow.h"

#include "chart/results/OtherResults.h"
#include "chart/results/RadiologyResults.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/HospitalSettings.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace chart {

namespace {

constexpr int kLab = 0;

// Columns of the lists, by position.
constexpr int kNameCol = 1;
// Grid column 0 is left unfilled by Load_List, so each number here is the field's position in the
// procedure's result plus one: the exam is the second field.
constexpr int kExamCol = 2;
constexpr int kDateCol = 3;
constexpr int kSlipCol = 4;
constexpr int kRequestCol = 5;
constexpr int kAdmCol = 6;
// The laboratory print accepts a list that ends before this column and then passes an empty
// hospital number.
constexpr int kHospCol = 7;

struct TabSpec
{
    const char* caption;
    const char* frame;
    const char* grid;
    const char* status;
    const char* bar;
    const char* all;
    const char* tagged;
    const char* close;
    const char* prefix;
    // Code that tells the marking procedure which kind of result was printed. The laboratory print
    // passes its own literal, so this field is read for the radiology tabs alone.
    const char* marking;
    // Section and window captions go into the radiology print job; the laboratory row leaves them
    // empty because its print does not use them.
    const char* section;
    const char* window;
};

// The row order is the tab number, and that number is also sent to the radiology list procedure
// and stored as the print job's kind: 1 X-ray, 2 CT, 3 ultrasound. Reordering the rows would load
// and print the wrong department.
const TabSpec kTabs[] = {
    {"Laboratory",
     "Patients with Results",
     "grdResults",
     "lblStatus",
     "pbarPrint",
     "cmdAll",
     "cmdPrint",
     "cmdClose",
     "  Printing : ",
     "LB",
     "",
     ""},
    {"Xray",
     "List of Patients With Results",
     "mshflexRadiology_0",
     "lblXray",
     "pbarXray",
     "cmdXrayPrintAll",
     "cmdPrintTag",
     "cmdXrayExit",
     "Printing : ",
     "XR",
     "X-RAY SECTION",
     "Xray Result"},
    {"CT-Scan",
     "List of Patients With Results",
     "mshflexRadiology_1",
     "lblCT",
     "pbarCT",
     "cmdPrintAllCT",
     "cmdPrintCT",
     "cmdCTExit",
     "Printing : ",
     "CT",
     "CT-SCAN SECTION",
     "CT Result"},
    {"Ultrasound",
     "List of Patients With Results",
     "mshflexRadiology_2",
     "lblUltra",
     "pbarUltra",
     "cmdPrintAllUltra",
     "cmdPrintUltra",
     "cmdUltraExit",
     "Printing : ",
     "US",
     "ULTRASOUND SECTION",
     "Ultrasound Result"},
};

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// The hourglass while a print runs.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // gives it even when a print leaves by an exception.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A list's date as the window shows it: its first 19 characters read as a date and time.
QString ListDate(const QString& cell)
{
    const QDateTime dt = text::ParseDateTime(cell.left(19));
    // Text that does not read as a date is shown unchanged rather than blanked.
    return dt.isValid() ? text::FormatDateTime(dt) : cell;
}

} // namespace

frmAutoPrint::frmAutoPrint(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoPrint"));
    setWindowTitle(QStringLiteral("Verified Results"));
    auto* layout = new QVBoxLayout(this);
    tabViewResults = ui::named<QTabWidget>(this, QStringLiteral("tabViewResults"));
    layout->addWidget(tabViewResults);
    for (int t = 0; t < 4; ++t) {
        const TabSpec& kind = kTabs[t];
        auto* page = new QWidget(tabViewResults);
        auto* pageLayout = new QVBoxLayout(page);
        // The first two frame numbers are swapped against the tabs: tab 0 is Frame1_1 and tab 1 is
        // Frame1_0, while tabs 2 and 3 keep their own numbers.
        auto* frame = ui::named<QGroupBox>(page,
                                           QStringLiteral("Frame1_%1")
                                               .arg(t == kLab ? 1
                                                    : t == 1  ? 0
                                                              : t),
                                           L(kind.frame));
        auto* grid = ui::named<ui::FlexGrid>(frame, L(kind.grid));
        grid->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(grid);
        pageLayout->addWidget(frame);
        statusLabels[t] = ui::named<QLabel>(page, L(kind.status));
        progressBars[t] = ui::named<QProgressBar>(page, L(kind.bar));
        statusLabels[t]->hide();
        progressBars[t]->hide();
        pageLayout->addWidget(statusLabels[t]);
        pageLayout->addWidget(progressBars[t]);
        printAllButtons[t] = ui::named<QPushButton>(page, L(kind.all), QStringLiteral("Print &All"));
        printTaggedButtons[t] = ui::named<QPushButton>(page, L(kind.tagged), QStringLiteral("&Print Tagged"));
        closeButtons[t] = ui::named<QPushButton>(page, L(kind.close), QStringLiteral("&Close"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (QPushButton* b : {printAllButtons[t], printTaggedButtons[t], closeButtons[t]}) {
            buttons->addWidget(b);
        }
        pageLayout->addLayout(buttons);
        // Stays off until Grid_Click reports a chosen row.
        printTaggedButtons[t]->setEnabled(false);
        tabViewResults->addTab(page, L(kind.caption));
        if (t == kLab)
            grdResults = grid;
        else
            mshflexRadiology[t - 1] = grid;
        // Enter on a row chosen with the arrows does what a click does.
        ClickOnEnter(grid, [this, t] { Grid_Click(t); });
        // The tab number is captured by value, so each button keeps its own after the loop
        // variable has moved on.
        connect(printAllButtons[t], &QPushButton::clicked, this, [this, t] { PrintAll_Click(t); });
        connect(printTaggedButtons[t], &QPushButton::clicked, this, [this, t] { PrintTagged_Click(t); });
        connect(closeButtons[t], &QPushButton::clicked, this, &QDialog::reject);
    }
    resize(1000, 480);

    m_has.fill(false);
    // Comes last because loading fills the grids and enables the tabs made above. It may show a
    // message and close the window while it is still being constructed.
    Load_AllLists();
}

int frmAutoPrint::exec()
{
    // A reject() made during construction cannot stop an exec() that starts later, so the flag is
    // what keeps an empty window from appearing.
    if (m_closed)
        return QDialog::Rejected;
    return QDialog::exec();
}

ui::FlexGrid* frmAutoPrint::Grid(int tab) const
{
    // The radiology grids are stored from index 0, so tab 1 is grid 0 and tab 3 is grid 2.
    return tab == kLab ? grdResults : mshflexRadiology.at(tab - 1);
}

void frmAutoPrint::Load_AllLists()
{
    // Load_List only ever raises this flag, so it is lowered once here and one failure among the
    // four lists is still known in Setup_ResultTabs.
    m_loadFailed = false;
    for (int t = 0; t < 4; ++t)
        Load_List(t);
    Setup_ResultTabs();
}

void frmAutoPrint::Set_ListColumnWidths()
{
    for (int t = 0; t < 4; ++t) {
        ui::FlexGrid* g = Grid(t);
        const int widths[] = {300, 3000, 4000, 2000};
        // The table covers columns 0 to 3; columns 4 to 10 get 1000, and later ones keep the width
        // they have.
        for (int c = 0; c < g->Cols() && c <= 10; ++c)
            g->SetColWidth(c, c < 4 ? widths[c] : 1000);
    }
}

// Fills one tab's grid from its procedure and records in m_has whether there are rows. A failure
// shows an error box and counts as no rows, so the other lists still load.
void frmAutoPrint::Load_List(int tab)
{
    ui::FlexGrid& g = *Grid(tab);
    bool has = false;
    try {
        const QString station = foundation::G().StationID;
        // Both procedures take the station; the radiology one serves three tabs and needs the tab
        // number as well.
        const db::Recordset rs =
            tab == kLab
                ? foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"), {station})
                : foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), {station, tab});
        // Cleared after the call has returned, so a failed call leaves the old rows in the grid,
        // though the tab is then disabled.
        g.Clear();
        g.SetRows(2);
        has = rs.RecordCount() > 0;
        if (has) {
            const bool redraw = g.Redraw();
            g.SetRedraw(false);
            const QStringList names = rs.FieldNames();
            // One column more than the fields, for the unfilled column 0: 14 fields make 15
            // columns, and field 0 lands in column 1.
            g.SetCols(names.size() + 1);
            g.SetRows(rs.RecordCount() + 1);
            for (int c = 0; c < names.size(); ++c)
                g.SetTextMatrix(0, c + 1, names.at(c));
            // Row 0 holds the field names, so the data starts at 1.
            int r = 1;
            for (const QVariantList& row : rs.Rows()) {
                for (int c = 0; c < row.size(); ++c) {
                    const QVariant& v = row.at(c);
                    g.SetTextMatrix(r,
                                    c + 1,
                                    v.typeId() == QMetaType::QDateTime ? text::FormatDateTime(v.toDateTime())
                                                                       : v.toString());
                }
                // A date that arrived as text gets the same format here as one that arrived as a
                // date value; a list too short to have the column is left alone.
                if (kDateCol < g.Cols())
                    g.SetTextMatrix(r, kDateCol, ListDate(g.TextMatrix(r, kDateCol)));
                ++r;
            }
            g.SetRedraw(redraw);
        }
        Set_ListColumnWidths();
    } catch (const std::exception& e) {
        m_loadFailed = true;
        has = false;
        foundation::ShowErrorBox(e);
    }
    // This matters for a reload of a single tab; after Load_AllLists, Setup_ResultTabs sets all
    // the tabs again.
    tabViewResults->setTabEnabled(tab, has);
    m_has[tab] = has;
}

// Enables the tabs that have rows and goes to the first of them, or closes the window when there
// are none. With rows in CT and ultrasound only, tabs 2 and 3 are enabled and tab 2 is shown.
void frmAutoPrint::Setup_ResultTabs()
{
    for (int t = 0; t < 4; ++t)
        tabViewResults->setTabEnabled(t, false);
    if (std::none_of(m_has.begin(), m_has.end(), [](bool b) { return b; })) {
        // A list that could not be read is not an empty one: its error box has said so.
        if (!m_loadFailed)
            ui::MsgBox(QStringLiteral("No results are available for printing."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
        // Set before reject(), which ends a running exec() but has no lasting effect when called
        // from the constructor.
        m_closed = true;
        reject();
        return;
    }
    for (int t = 0; t < 4; ++t)
        tabViewResults->setTabEnabled(t, m_has[t]);
    for (int t = 0; t < 4; ++t) {
        if (m_has[t]) {
            tabViewResults->setCurrentIndex(t);
            break;
        }
    }
}

void frmAutoPrint::Grid_Click(int tab)
{
    printTaggedButtons[tab]->setEnabled(true);
}

bool frmAutoPrint::Print_Result(int tab)
{
    return tab == kLab ? Print_LabResult() : Print_RadiologyResult(tab);
}

// Hands the taken row to the shared laboratory viewer, then marks the request. The viewer keeps
// its fields between uses, so every field used here is set or cleared before Show_Results.
bool frmAutoPrint::Print_LabResult()
{
    const int r = ui::TakenRow(*grdResults);
    try {
        // With no usable row, or fewer than seven columns, it returns without an error box and
        // marks nothing.
        if (r < 1 || r >= grdResults->Rows() || grdResults->Cols() <= kAdmCol)
            return false;
        auto* viewer = dynamic_cast<components::Labresultviewer*>(shell::Siblings().LabResultViewer.get());
        // Caught below, so a missing viewer ends in an error box and an unmarked result.
        if (!viewer)
            throw std::runtime_error("Object variable or With block variable not set");
        const QString requestNum = grdResults->TextMatrix(r, kRequestCol).trimmed();
        viewer->SQLConnection = &foundation::Db();
        viewer->RequestNum = requestNum;
        viewer->IdNumber = grdResults->TextMatrix(r, kAdmCol);
        viewer->UserID = foundation::EmployeeCode();
        viewer->CSNumber = grdResults->TextMatrix(r, kSlipCol);
        // The printout is this row's patient's, never the one the viewer showed last.
        viewer->HospitalNumber =
            kHospCol < grdResults->Cols() ? grdResults->TextMatrix(r, kHospCol).trimmed() : QString();
        viewer->PatientName = grdResults->TextMatrix(r, kNameCol);
        // The list supplies none of these four to the viewer, so they are emptied to keep an
        // earlier patient's details off this printout.
        viewer->RoomNumber.clear();
        viewer->Age.clear();
        viewer->Sex.clear();
        viewer->Status.clear();
        viewer->StationID = foundation::G().StationID;
        viewer->ERPanicValuePrint = false;
        // For this one client code a single tagged result is opened with AutoPrint off and
        // ViewMode 0. A Print All run, or any other client, gets AutoPrint on and ViewMode 1.
        const bool tagged = foundation::G().HospitalClientCode == u"DYV" && !m_printingAll;
        viewer->AutoPrint = !tagged;
        viewer->ViewMode = tagged ? 0 : 1;
        viewer->Show_Results();
        // Follows Show_Results so that an exception there skips the marking and the result stays
        // waiting.
        foundation::Db().callProc(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"),
                                  {requestNum, QStringLiteral("LB")});
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Copies the taken row into a print job and marks the request once the print call returns. An
// exception from the print skips the marking.
bool frmAutoPrint::Print_RadiologyResult(int tab)
{
    ui::FlexGrid& g = *Grid(tab);
    const int r = ui::TakenRow(g);
    const TabSpec& kind = kTabs[tab];
    try {
        if (r < 1 || r >= g.Rows() || g.Cols() <= kRequestCol)
            return false;
        // A column the list does not have reads as empty, so only the columns up to the request
        // number are required.
        const auto cell = [&](int c) { return c < g.Cols() ? g.TextMatrix(r, c).trimmed() : QString(); };
        RadiologyPrintJob job;
        job.kind = tab;
        job.requestNum = cell(kRequestCol);
        job.patientName = cell(kNameCol);
        // The row's own patient, whoever is the program's current one.
        job.hospNum = cell(kHospCol);
        // Columns 8 to 14 have no named constants; they depend on the field order of the radiology
        // procedure, where column 13 is the thirteenth field.
        job.doctor = cell(13);
        job.examName = cell(kExamCol);
        job.civilStatus = cell(12);
        job.age = cell(10);
        job.sex = cell(9);
        job.admission = cell(kAdmCol);
        job.room = cell(8);
        job.transDate = cell(kDateCol);
        job.readingDoctor = cell(14);
        job.address = cell(11);
        job.sectionCaption = L(kind.section);
        job.windowCaption = L(kind.window);
        job.directPrint = true;
        job.trimResultValues = true;
        PrintRadiologyResult(job);
        // Marked also when the look-up found no result: nothing waits to be printed for it.
        foundation::Db().callProc(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"),
                                  {job.requestNum, L(kind.marking)});
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Prints the taken row, then reloads. The laboratory tab reloads all four lists and so may close
// the window.
void frmAutoPrint::PrintTagged_Click(int tab)
{
    {
        // The inner block ends before the reload, so a message box from it does not appear under
        // the hourglass.
        WaitCursor wait;
        m_printingAll = false;
        Print_Result(tab);
    }
    // The reload replaces the rows, so a new choice is needed before the next tagged print.
    printTaggedButtons[tab]->setEnabled(false);
    if (tab == kLab) {
        Load_AllLists();
    } else {
        // Only this tab's list: the window stays open even when it is now empty.
        Load_List(tab);
    }
}

// Prints each row of one list in turn, then reloads all four. A row that fails shows its error box
// and the run goes on with the next.
void frmAutoPrint::PrintAll_Click(int tab)
{
    ui::FlexGrid& g = *Grid(tab);
    QLabel* status = statusLabels[tab];
    QProgressBar* bar = progressBars[tab];
    {
        WaitCursor wait;
        status->show();
        bar->show();
        bar->setMinimum(0);
        // The header row is not counted: a grid of 5 rows gives a maximum of 4, reached on the
        // last result.
        bar->setMaximum(std::max(0, g.Rows() - 1));
        bar->setValue(0); // each run starts from the beginning
        // Only Print_LabResult reads this flag, so the radiology tabs leave it false.
        m_printingAll = tab == kLab;
        const int rows = g.Rows();
        for (int r = 1; r < rows; ++r) {
            // Print_Result has no row argument and asks the grid, so the row must be set before
            // each call.
            g.SetRow(r);
            status->setText(L(kTabs[tab].prefix) + QStringLiteral(" ") + g.TextMatrix(r, kNameCol) +
                            QStringLiteral("'s ") + g.TextMatrix(r, kExamCol) + QStringLiteral(" result."));
            bar->setValue(std::min(bar->maximum(), bar->value() + 1));
            Print_Result(tab);
        }
        // Lowered again so that a later tagged print is not taken for part of this run.
        m_printingAll = false;
        status->hide();
        bar->hide();
    }
    Load_AllLists();
}

void RegisterVerifiedResultsWindow()
{
    ui::RegisterWindow(QStringLiteral("frmAutoPrint"), [](QWidget* parent) { return new frmAutoPrint(parent); });
}

} // namespace chart
