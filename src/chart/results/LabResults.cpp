/*
 * Runs the laboratory page of the chart: a list of examinations, and a table that sets the same
 * visit's results out as exams by days. Load reads both for the current patient, and Tabular_Click
 * swaps which grid is shown. A click in the list keeps the slip reference that View_Click later
 * passes to the shared result viewer, while the table leads to a trend graph and has its own
 * printed reports. The table is built by one program-wide object, which needs its AdmissionNumber
 * set before Load_Results.
 */
#include "chart/results/LabResults.h"

#include "chart/results/OtherResults.h"
#include "chart/results/frmSelectLabExam.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/frmReport.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace chart {

namespace {

// The pointer sits behind a function so that LabTabularFormat and the release callback reach the
// same one.
std::unique_ptr<clsLaboratoryTabularFormat>& TabularInstance()
{
    static std::unique_ptr<clsLaboratoryTabularFormat> instance;
    return instance;
}

// Throws when the component is absent or of another type, so callers need no null check; Load
// turns the exception into the error box.
components::clsResults& NurseResults()
{
    auto* results = dynamic_cast<components::clsResults*>(shell::Siblings().NurseResults.get());
    if (!results)
        throw std::runtime_error("Object variable or With block variable not set");
    return *results;
}

// Unlike NurseResults, hands back null when the viewer is absent or of another type, and leaves
// the check to the caller.
components::Labresultviewer* ResultViewer()
{
    return dynamic_cast<components::Labresultviewer*>(shell::Siblings().LabResultViewer.get());
}

// Serves both as column heading and as key of the day map, so storing and looking up a day must
// both go through this one format.
QString DayText(const QDate& day)
{
    return day.toString(QStringLiteral("MM/dd/yy"));
}

const QColor CaptionColour(255, 192, 192);

} // namespace

// The whole name must match, trimmed but case-sensitive: "Hematology" finds nothing, and the
// caller leaves such a row uncoloured.
std::optional<QColor> LabSectionColour(const QString& sectionName)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("BLOOD CHEMISTRY"), QColor(255, 192, 192)},
        {QStringLiteral("CLINICAL CHEMISTRY"), QColor(255, 192, 192)},
        {QStringLiteral("HEMATOLOGY"), QColor(255, 128, 128)},
        {QStringLiteral("SEROLOGY"), QColor(255, 128, 0)},
        {QStringLiteral("HISTOPATHOLOGY"), QColor(255, 255, 128)},
        {QStringLiteral("MICBIOLOGY"), QColor(128, 255, 128)},
        {QStringLiteral("MICROBIOLOGY"), QColor(128, 255, 128)},
        {QStringLiteral("BLOOD BANK"), QColor(128, 255, 255)},
        {QStringLiteral("VIROLOGY"), QColor(128, 128, 255)},
        {QStringLiteral("CLINICAL MICROSCOPY"), QColor(255, 128, 255)},
    };
    const auto it = colours.constFind(sectionName.trimmed());
    if (it == colours.constEnd())
        return std::nullopt;
    return *it;
}

clsLaboratoryTabularFormat& LabTabularFormat()
{
    auto& instance = TabularInstance();
    if (!instance) {
        instance = std::make_unique<clsLaboratoryTabularFormat>();
        // Registered along with each creation: once the release has run, a further call would make
        // a new object and register again.
        shell::RegisterResultClassRelease([] { TabularInstance().reset(); });
    }
    return *instance;
}

// Errors are shown here and not passed on, so a caller has to judge the outcome by what the grid
// holds.
void clsLaboratoryTabularFormat::Load_Results(ui::FlexGrid& grid)
{
    try {
        db::Connection& conn = foundation::Db();
        const QString visit = AdmissionNumber.trimmed();
        // 1. The days the results span.
        int maxCol = 0;
        // Stands in when the first procedure returns no row; maxCol then stays 0, so there is no
        // day column to date.
        QDate start(1899, 12, 30);
        const db::Recordset span = conn.callProc(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {visit});
        if (!span.IsEmpty()) {
            maxCol = span.Integer(QStringLiteral("maxcol"));
            // The raw value is kept for the message, since an invalid date no longer shows what
            // the database sent.
            const QVariant startValue = span.Value(QStringLiteral("StartDate"));
            start = span.DateTime(QStringLiteral("StartDate")).date();
            if (!start.isValid())
                throw std::runtime_error("Type mismatch: the first day of the results is not a date (" +
                                         startValue.toString().toStdString() + ").");
        }
        // 2. The results.
        db::Recordset rs = conn.callProc(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {visit});
        // 3. The grid.
        RedrawOff redraw(grid);
        // Both reads are done by now; had one failed, the grid would still hold its former table.
        grid.Clear();
        // Without results, three blank rows remain. With results, the grid starts as header and
        // first caption row and grows as exams arrive.
        grid.SetRows(rs.IsEmpty() ? 3 : 2);
        // Two fixed columns, one per day, and the hidden exam ID: maxCol 5 gives 8 columns, with
        // the days in 2 to 6 and the ID in 7. A negative maxCol counts as 0.
        grid.SetCols(std::max(0, maxCol) + 3);
        grid.SetFixedRows(1);
        grid.SetFixedCols(2);
        const int cols = grid.Cols();
        for (int r = 0; r < grid.Rows(); ++r) {
            for (int c = 0; c < cols; ++c) {
                grid.SetTextMatrix(r, c, QString());
                grid.SetCellBackColor(r, c, QColor());
            }
        }
        grid.SetColWidth(0, 3500);
        grid.SetColWidth(1, 2000);
        // Holds LabExamID for TabularList_Click, which takes it from the last column.
        grid.SetColWidth(cols - 1, 0);
        QHash<QString, int> dayColumn;
        if (!rs.IsEmpty()) {
            // 4. One column per day from the first.
            const bool noStart = DayText(start) == u"01/01/00";
            // A start that prints as 01/01/00 counts as no first day: the columns get neither
            // heading nor map entry, results find no column, and step 8 hides them.
            QDate day = start;
            for (int c = 2; c <= cols - 2; ++c) {
                grid.SetColWidth(c, 800);
                if (noStart)
                    continue;
                // Column 2 is the start day itself: from 03/01/24, column 3 becomes 03/02/24 and
                // column 4 03/03/24, whether or not those days have results.
                if (c > 2)
                    day = day.addDays(1);
                grid.SetTextMatrix(0, c, DayText(day));
                dayColumn.insert(DayText(day), c);
            }
            grid.SetTextMatrix(0, 0, QStringLiteral("             EXAMINATION"));
            grid.SetTextMatrix(0, 1, QStringLiteral("NORMAL VALUES"));

            // 5. The exams under their sections.
            rs.MoveFirst();
            QString section = rs.Text(QStringLiteral("Section"));
            bool captionWritten = false;
            // The row for the next caption. It moves on by one with each caption and each new exam
            // row, so at a change of section it points to the spare row at the bottom.
            int captionRow = 1;
            QString previousExam;
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString rowSection = rs.Text(QStringLiteral("Section"));
                if (rowSection.trimmed() != section.trimmed()) {
                    section = rowSection;
                    captionWritten = false;
                    // The caption takes the spare last row, so the section's first exam needs one
                    // more. With 5 rows, the caption goes to row 4 and the exam to the added row
                    // 5.
                    grid.SetRows(grid.Rows() + 1);
                    // An exam of the new section never continues the last row of the old one.
                    previousExam.clear();
                }
                if (!captionWritten) {
                    grid.SetTextMatrix(captionRow, 0, section.trimmed());
                    for (int c = 0; c < cols; ++c)
                        grid.SetCellBackColor(captionRow, c, CaptionColour);
                    ++captionRow;
                    captionWritten = true;
                    // True for the first caption alone: the grid began with two rows, and the
                    // first exam needs row 2.
                    if (grid.Rows() == 2)
                        grid.SetRows(3);
                }
                const QString exam = rs.Text(QStringLiteral("Exam"));
                const QString result = rs.Text(QStringLiteral("result")).trimmed();
                const QDateTime when = rs.DateTime(QStringLiteral("Resultdate"));
                // Gives -1 for a result without a valid date or on a day outside the columns; the
                // exam keeps its row, but that result is not placed.
                const int dayCol = when.isValid() ? dayColumn.value(DayText(when.date()), -1) : -1;
                // Joins neighbouring records only, so this relies on the procedure returning an
                // exam's results one after another; an exam that comes back after a different one
                // starts a second row.
                if (!previousExam.isNull() && exam == previousExam) {
                    // The last row is the spare one, so the exam in progress sits one above it.
                    const int r = grid.Rows() - 2;
                    grid.SetTextMatrix(r, 0, u' ' + exam);
                    grid.SetTextMatrix(r, 1, rs.Text(QStringLiteral("NormalValue")).trimmed());
                    if (dayCol >= 0) {
                        // Results of one day share the cell in order of arrival: 5.1 followed by
                        // 5.4 reads "5.1, 5.4".
                        const QString cell = grid.TextMatrix(r, dayCol).trimmed();
                        grid.SetTextMatrix(r, dayCol, cell.isEmpty() ? result : cell + QStringLiteral(", ") + result);
                    }
                } else {
                    previousExam = exam;
                    const int r = grid.Rows() - 1;
                    grid.SetTextMatrix(r, 0, u' ' + exam);
                    grid.SetTextMatrix(r, 1, rs.Text(QStringLiteral("NormalValue")));
                    grid.SetTextMatrix(r, cols - 1, rs.Text(QStringLiteral("LabExamID")));
                    if (dayCol >= 0)
                        grid.SetTextMatrix(r, dayCol, result);
                    ++captionRow;
                    // A new spare row for the next exam or caption; the one left over at the end
                    // is cut in step 7.
                    grid.SetRows(grid.Rows() + 1);
                }
            }
            // 7. The spare row.
            if (grid.Rows() > 2)
                grid.SetRows(grid.Rows() - 1);
        }
        // 8. Days without a result are hidden.
        for (int c = 2; c < cols; ++c) {
            // The header row is not looked at, since its date would make a day without results
            // seem used.
            bool blank = true;
            for (int r = 1; r < grid.Rows() && blank; ++r)
                blank = grid.TextMatrix(r, c).trimmed().isEmpty();
            if (blank)
                grid.SetColWidth(c, 0);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Routes the viewer component's reports through the shell. The report is loaded with its values
// first, because ShowReport is given the caption and print mode but not the file.
void InstallLabReportOutput()
{
    components::SetLabReportOutput(
        [](const QString& file, const QVariantList& values, const QString& caption, bool directPrint) {
            LoadResultReport(file, values);
            shell::ShowReport(false, caption, directPrint, false, 125);
        });
}

LabResultPage::LabResultPage(const IResultsChart& chart, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::named<QLabel>(this, QStringLiteral("lblHead_9"), QStringLiteral("List of Examinations")));
    m_list = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexLab"));
    m_list->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    m_tabular = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexLabTabular"));
    m_tabular->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    // Hidden explicitly, which is what Tabular_Click tests to find out which view is on.
    m_tabular->hide();
    layout->addWidget(m_list, 1);
    layout->addWidget(m_tabular, 1);
    auto* buttons = new QHBoxLayout;
    m_view[0] = ui::named<QPushButton>(this, QStringLiteral("cmdLabView_0"), QStringLiteral("View Result Per Exam"));
    m_view[1] = ui::named<QPushButton>(this, QStringLiteral("cmdLabView_1"), QStringLiteral("View Result Per ChargeSlip"));
    m_tabularButton = ui::named<QPushButton>(this, QStringLiteral("cmdTabular"), QStringLiteral("View Tabular Format"));
    m_print = ui::named<QPushButton>(this, QStringLiteral("cmdPrintTab"), QStringLiteral("Print Tabular Format"));
    m_refresh = ui::named<QPushButton>(this, QStringLiteral("cmdExitResultL_1"), QStringLiteral("Refresh"));
    for (QPushButton* b : {m_view[0], m_view[1], m_tabularButton})
        b->setEnabled(false);
    for (QPushButton* b : {m_view[0], m_view[1], m_tabularButton, m_print, m_refresh})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    LayOutResultList(*m_list, LabListLayout());

    ClickOnEnter(m_list, [this] { List_Click(); });
    ClickOnEnter(m_tabular, [this] { TabularList_Click(); });
    connect(m_view[0], &QPushButton::clicked, this, [this] { View_Click(0); });
    connect(m_view[1], &QPushButton::clicked, this, [this] { View_Click(1); });
    connect(m_tabularButton, &QPushButton::clicked, this, &LabResultPage::Tabular_Click);
    connect(m_print, &QPushButton::clicked, this, &LabResultPage::Print_Click);
    // The page does not reload itself; whoever is connected to the signal decides when to call
    // Load.
    connect(m_refresh, &QPushButton::clicked, this, &LabResultPage::RefreshRequested);
}

// Puts the page back to its state after construction, list in front, so that nothing of the former
// patient stays visible or selected.
void LabResultPage::Clear()
{
    LayOutResultList(*m_list, LabListLayout());
    m_tabular->Clear();
    m_tabular->SetRows(0);
    m_tabular->hide();
    m_list->show();
    m_tabularButton->setText(QStringLiteral("View Tabular Format"));
    for (QPushButton* b : {m_view[0], m_view[1], m_tabularButton})
        b->setEnabled(false);
    m_selectedReference.clear();
}

// The return value speaks for the list: errors in the table are caught inside Load_Results, so it
// can be true although the table could not be read.
bool LabResultPage::Load()
{
    try {
        m_view[0]->setEnabled(false);
        m_view[1]->setEnabled(false);
        {
            // Laid out and filled with one repaint at the end.
            const RedrawOff redraw(*m_list);
            db::Recordset rs = ReadForList(*m_list, LabListLayout(), [this] {
                return NurseResults().GetResults(foundation::Db(), m_chart.ResultsPatientNow().visit,
                                                 components::clsResults::Laboratory);
            });
            // With no rows filled the list is disabled, so its blank row cannot be clicked.
            m_list->setEnabled(FillResultList(*m_list, rs, LabListLayout()) > 0);
            for (int r = 1; r < m_list->Rows(); ++r) {
                // Column 5 is read as the section name; a section without a colour leaves the row
                // as it was filled.
                const auto colour = LabSectionColour(m_list->TextMatrix(r, 5));
                if (!colour)
                    continue;
                for (int c = 1; c < m_list->Cols(); ++c)
                    m_list->SetCellBackColor(r, c, *colour);
            }
        }
        auto& tabular = LabTabularFormat();
        tabular.AdmissionNumber = m_chart.ResultsPatientNow().visit;
        tabular.Load_Results(*m_tabular);
        // With results, row 1 is the first section caption and row 2 the first exam, so text in
        // row 2 means there is something to show. The three blank rows of an empty table fail this
        // test.
        m_tabularButton->setEnabled(m_tabular->Rows() > 2 && !m_tabular->TextMatrix(2, 0).isEmpty());
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

void LabResultPage::List_Click()
{
    // Cleared first, so a click that yields no valid row cannot leave the previous slip's
    // reference behind.
    m_selectedReference.clear();
    const int r = ui::ChosenRow(*m_list);
    if (r >= 0 && r < m_list->Rows())
        m_selectedReference = m_list->TextMatrix(r, 6).trimmed();
    m_view[0]->setEnabled(true);
    m_view[1]->setEnabled(true);
}

// Index 0 shows a single exam, index 1 the whole charge slip.
void LabResultPage::View_Click(int index)
{
    try {
        components::Labresultviewer* viewer = ResultViewer();
        if (!viewer)
            throw std::runtime_error("Object variable or With block variable not set");
        const ResultsPatient p = m_chart.ResultsPatientNow();
        const int r = ui::TakenRow(*m_list);
        viewer->CSNumber = m_selectedReference;
        // This is where the two buttons differ: index 0 adds the row's request number, while index
        // 1 leaves it empty and passes the slip reference alone.
        viewer->RequestNum = index == 0 && r >= 0 && r < m_list->Rows() ? m_list->TextMatrix(r, 1).trimmed() : QString();
        viewer->AutoPrint = index == 0;
        viewer->ViewMode = 0;
        viewer->SQLConnection = &foundation::Db();
        viewer->HospitalNumber = p.hospNum.trimmed();
        viewer->IdNumber = p.visit.trimmed();
        viewer->RoomNumber = p.room.trimmed();
        viewer->PatientName = p.name;
        viewer->Age = p.age;
        viewer->Sex = p.sex;
        viewer->Status = QString();
        viewer->UserID = foundation::EmployeeCode();
        viewer->StationID = QStringLiteral("ER");
        // The panic-value list sets this flag to true on the same viewer, so it has to be taken
        // back here.
        viewer->ERPanicValuePrint = false;
        viewer->Show_Results();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void LabResultPage::Tabular_Click()
{
    // isHidden tells whether the grid itself was hidden; isVisible would also be false while the
    // page around it is off screen.
    const bool showTabular = m_tabular->isHidden();
    m_tabular->setVisible(showTabular);
    m_list->setVisible(!showTabular);
    // The caption names the view that the next press leads to.
    m_tabularButton->setText(showTabular ? QStringLiteral("View Complete List") : QStringLiteral("View Tabular Format"));
    // Both buttons work from the list's row, so they are off while the table is in front.
    m_view[0]->setEnabled(!showTabular);
    m_view[1]->setEnabled(!showTabular);
    (showTabular ? m_tabular : m_list)->setFocus();
}

void LabResultPage::TabularList_Click()
{
    try {
        const int r = ui::ChosenRow(*m_tabular);
        // Leaves out the header row and a grid that has been cleared or never filled.
        if (r < 1 || r >= m_tabular->Rows() || m_tabular->Cols() < 3)
            return;
        // Section captions have no text in column 1, so a click on one ends here, as does one on
        // an exam without a normal value.
        if (m_tabular->TextMatrix(r, 1).trimmed().isEmpty())
            return;
        if (ui::Ask(ui::YesDoes::Shows,
                    QStringLiteral("View Graph?"),
                    ui::vbQuestion | ui::vbYesNo,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return;
        // The page names its patient; the viewer names the exam's trend.
        const ResultsPatient patient = m_chart.ResultsPatientNow();
        ShowResultReport(QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"),
                         {patient.visit.trimmed(), m_tabular->TextMatrix(r, m_tabular->Cols() - 1).trimmed(), QString(),
                          patient.name.trimmed()},
                         QStringLiteral("LABORATORY RESULT TREND - ") + patient.name.trimmed());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Both tabular print paths pass this same list. The three blanks keep the blood type in ninth
// place, so they cannot be dropped.
QVariantList LabResultPage::TabularParameters() const
{
    const ResultsPatient p = m_chart.ResultsPatientNow();
    return {p.hospNum.trimmed(), p.name.trimmed(), p.sex.trimmed(), p.age.trimmed(), p.doctor.trimmed(),
            QString(),           QString(),        QString(),       p.bloodType.trimmed()};
}

void LabResultPage::Print_Click()
{
    try {
        const auto& params = foundation::Parameters();
        // Without this setting the report is shown straight away, with no period asked and no
        // subreports.
        if (!params.HistoricalUseLabFormat()) {
            ShowResultReport(QStringLiteral("LabResultPrinting-Tabular.rpt"), TabularParameters(),
                             QStringLiteral("LABORATORY Result"));
            return;
        }
        auto& rg = shell::RG();
        // Cleared before the dialog opens, so that dates of an earlier report do not count as
        // entered; a blank date afterwards ends the print.
        rg.ClearPeriod();
        {
            // The dialog is gone before the dates are read, because they are taken from the shared
            // report globals and not from the dialog.
            shell::frmReport dialog(window());
            dialog.setWindowTitle(QStringLiteral("Enter Report Date for Historical Laboratory Result"));
            ui::ShowModal(&dialog);
        }
        const QString from = rg.DateFromText();
        const QString to = rg.DateToText();
        if (from.isEmpty() || to.isEmpty())
            return;
        // The selection dialog gets the patient and the period and takes over from here; the
        // report below is not loaded on this path.
        if (params.LabTabularSelection()) {
            const ResultsPatient p = m_chart.ResultsPatientNow();
            frmSelectLabExam select(window());
            select.HospNo = p.hospNum.trimmed();
            select.PName = p.name.trimmed();
            select.Sex = p.sex.trimmed();
            select.Age = p.age.trimmed();
            select.Doctor = p.doctor.trimmed();
            select.BloodType = p.bloodType.trimmed();
            select.StartDate = from;
            select.EndDate = to;
            ui::ShowModal(&select);
            return;
        }
        const QString hospNum = m_chart.ResultsPatientNow().hospNum.trimmed();
        // The main report is loaded first, then its two subreports, and showing comes last. The
        // subreports are given the hospital number and the period, not the visit.
        LoadResultReport(QStringLiteral("LabResultPrinting-Tabular.RPT"), TabularParameters());
        LoadResultSubreport(QStringLiteral("Historical1.rpt"), {hospNum, from, to});
        LoadResultSubreport(QStringLiteral("Historical2.rpt"), {hospNum, from, to});
        ShowLoadedResultReport(QStringLiteral("LABORATORY Tabular Result"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
