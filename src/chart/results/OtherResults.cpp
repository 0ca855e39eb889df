/*
 * Builds and drives the chart pages for nuclear medicine, pulmonary, rehabilitation and neurology
 * results. Each page follows one path: Load calls a stored procedure with the current visit and
 * fills the list, List_Click takes the chosen row, and on the pulmonary and neurology pages
 * View_Click turns that row into a report. The list is the shared state between these steps, since
 * later steps read its cells by fixed column number, so a change to a list layout has to be
 * carried into the click handlers. Load and View_Click end their own exceptions in the error box.
 */
#include "chart/results/OtherResults.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "ui/FlexGrid.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace chart {

namespace {

// The whole client code is compared, letter case included, on each call, so View_Click follows the
// value that holds at the moment of the click.
bool IsQarv()
{
    return foundation::G().HospitalClientCode == u"QARV";
}

// The pages write to these boxes with setPlainText, so markup in a stored text would appear as
// ordinary characters.
QTextEdit* ReadOnlyBox(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QTextEdit>(parent, name);
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    return box;
}

// The rows of a department's procedure for the visit, as the chart sends it.
db::Recordset Rows(const char* procedure, const ResultsPatient& p)
{
    // Only the visit goes to the procedure; the other fields of p are not used here. An exception
    // from the call passes on to the page's Load, which shows it and returns false.
    return foundation::Db().callProc(QString::fromLatin1(procedure), {p.visit});
}

} // namespace

// The list is the context object of both connections, so they end with it, and each holds its own
// copy of click. Whatever click captures, such as a page's this pointer, has to live as long as
// the list does.
void ClickOnEnter(ui::FlexGrid* list, std::function<void()> click)
{
    // The arrows choose a row.
    QObject::connect(list, &ui::FlexGrid::Click, list, click);
    QObject::connect(list, &ui::FlexGrid::KeyPress, list, [click](int& key) {
        if (key == 13) {
            // The key arrives by reference, so this clears the Enter in the sender's own variable.
            // It happens before click runs, so the key is already 0 whatever click does.
            key = 0;
            click();
        }
    });
}

// One constructor builds both pages; kind picks the object names, the captions and the list
// layout. The list has to exist before LayOutResultList and ClickOnEnter use it. The View button
// is made for the pulmonary page only, so m_view stays null on the nuclear page.
DoctorResultPage::DoctorResultPage(Kind kind, const IResultsChart& chart, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_chart(chart)
{
    const bool pulmo = kind == Pulmonary;
    const QString labels = pulmo ? QStringLiteral("lblPulmoInfo_%1") : QStringLiteral("lblNuclearInfo_%1");
    // Captions 0 to 4; the values 5 to 9 stand beside them in the order of the detail table.
    const char* captions[] = {"Trans. No.", "Exam Name", "Trans. Date", pulmo ? "Doctor" : "Attending Dr.",
                              "Result Date"};
    // Pulmonary captions are numbered in the order of the values, nuclear ones are not. Elements 1
    // to 4 are therefore replaced here, and captionOf below pairs each value with its caption on
    // either page.
    if (pulmo) {
        captions[1] = "Trans. Date";
        captions[2] = "Result Date";
        captions[3] = "Exam Name";
        captions[4] = "Doctor";
    }
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 5; ++i) {
        // The array runs from 0 to 4 while the label names carry 5 to 9, so m_values[0] is the
        // label ending in _5.
        m_values[static_cast<size_t>(i)] = ui::named<QLabel>(this, labels.arg(i + 5));
        m_values[static_cast<size_t>(i)]->setFrameShape(QFrame::Panel);
        m_values[static_cast<size_t>(i)]->setFrameShadow(QFrame::Sunken);
    }
    // Value i + 5 shows: 5 Trans. No., 6 Trans. Date, 7 Result Date, 8 Exam Name, 9 doctor.
    const int captionOf[5] = {0, pulmo ? 1 : 2, pulmo ? 2 : 4, pulmo ? 3 : 1, pulmo ? 4 : 3};
    // Each entry is a row and a caption-value pair. For i = 3 on the nuclear page captionOf gives
    // 1, "Exam Name", and the place {1, 1} puts that caption in row 1, column 2 and its value in
    // column 3.
    const int place[5][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
    for (int i = 0; i < 5; ++i) {
        const int c = captionOf[i];
        auto* caption = ui::named<QLabel>(this, labels.arg(c), QString::fromLatin1(captions[c]));
        layout->addWidget(caption, place[i][0], place[i][1] * 2);
        layout->addWidget(m_values[static_cast<size_t>(i)], place[i][0], place[i][1] * 2 + 1);
    }
    m_interpCaption = ui::named<QLabel>(this, pulmo ? QStringLiteral("lblHead_11") : QStringLiteral("lblHead_6"),
                                        QStringLiteral("Interpretation"));
    auto* listCaption = ui::named<QLabel>(this, pulmo ? QStringLiteral("lblHead_10") : QStringLiteral("lblHead_7"),
                                          QStringLiteral("List of Examinations"));
    m_frame = ui::named<QGroupBox>(this, pulmo ? QStringLiteral("fraPulmo") : QStringLiteral("fraInterpretation"));
    m_interp = ReadOnlyBox(m_frame, pulmo ? QStringLiteral("txtPulmoInterpretation") : QStringLiteral("txtNucInterp"));
    (new QVBoxLayout(m_frame))->addWidget(m_interp);
    m_list = ui::named<ui::FlexGrid>(this, pulmo ? QStringLiteral("mshflexPulmo") : QStringLiteral("mshflexNuclear"));
    m_list->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(m_interpCaption, 2, 0, 1, 2);
    layout->addWidget(listCaption, 2, 2, 1, 4);
    layout->addWidget(m_frame, 3, 0, 1, 2);
    layout->addWidget(m_list, 3, 2, 1, 4);
    layout->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_refresh = ui::named<QPushButton>(this, pulmo ? QStringLiteral("cmdPulmo_0") : QStringLiteral("cmdNuclear_0"),
                                       QStringLiteral("Refresh"));
    buttons->addWidget(m_refresh);
    if (pulmo) {
        m_view = ui::named<QPushButton>(this, QStringLiteral("cmdPulmoView"), QStringLiteral("View"));
        m_view->setEnabled(false);
        buttons->addWidget(m_view);
        connect(m_view, &QPushButton::clicked, this, &DoctorResultPage::View_Click);
    }
    layout->addLayout(buttons, 4, 0, 1, 6);
    LayOutResultList(*m_list, pulmo ? PulmoListLayout() : NuclearListLayout());
    connect(m_refresh, &QPushButton::clicked, this, &DoctorResultPage::RefreshRequested);
    ClickOnEnter(m_list, [this] { List_Click(); });
}

// The layout is chosen by kind just as in the constructor and Load, because List_Click relies on
// the column numbers of that layout.
void DoctorResultPage::Clear()
{
    for (QLabel* value : m_values)
        value->clear();
    m_interp->clear();
    LayOutResultList(*m_list, m_kind == Pulmonary ? PulmoListLayout() : NuclearListLayout());
}

// Old details are emptied before the read, so a failing read does not leave them standing beside
// the list. False means an exception was shown; a visit without results still gives true.
bool DoctorResultPage::Load()
{
    try {
        const bool pulmo = m_kind == Pulmonary;
        const RedrawOff quiet(*m_list); // laid out and filled with one repaint at the end
        for (QLabel* value : m_values)
            value->clear();
        EmptyBox(*m_interp);
        const ResultListLayout& layout = pulmo ? PulmoListLayout() : NuclearListLayout();
        db::Recordset rs = ReadForList(*m_list, layout, [this, pulmo] {
            return Rows(pulmo ? "STATION..Nurse_GetPulmo" : "STATION..Nurse_GetNuclear", m_chart.ResultsPatientNow());
        });
        // Column 9 holds the form type for View_Click. With width 0 the user does not see it, but
        // its text can still be read.
        if (pulmo)
            m_list->SetColWidth(9, 0);
        // The callback adds the one cell that the common fill does not cover. It captures rs by
        // reference because it must read the record being filled, not a copy. With the print
        // parameter off, column 9 is not written here, and View_Click then decides without it.
        const int n = FillResultList(*m_list, rs, layout, [this, pulmo, &rs](int row) {
            if (pulmo && foundation::Parameters().EnablePulmoResultPrint())
                m_list->SetTextMatrix(row, 9, rs.Text(QStringLiteral("FormType")));
        });
        // A disabled list takes neither clicks nor Enter, so List_Click is not reached from an
        // empty list.
        m_list->setEnabled(n > 0);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Everything comes from the cells of the current row, with no new read from the database. Columns
// and values differ in order: column 3, the transaction date, goes to m_values[1], and column 2,
// the exam name, goes to m_values[3].
void DoctorResultPage::List_Click()
{
    for (QLabel* value : m_values)
        value->clear();
    m_interp->clear();
    // Row 0 is the heading, so a count of 1 means there is no result and the details stay empty.
    if (m_list->Rows() <= 1)
        return;
    m_values[0]->setText(CurrentRowText(m_list, 1));
    m_values[1]->setText(CurrentRowText(m_list, 3));
    m_values[2]->setText(CurrentRowText(m_list, 4));
    m_values[3]->setText(CurrentRowText(m_list, 2));
    m_values[4]->setText(DoctorText(CurrentRowText(m_list, 5), CurrentRowText(m_list, 6), CurrentRowText(m_list, 7)));
    m_interp->setPlainText(CurrentRowText(m_list, 8));
    // On the nuclear page m_view is null, so the test is needed before the call.
    if (m_view)
        m_view->setEnabled(true);
}

void DoctorResultPage::View_Click()
{
    try {
        const ResultsPatient p = m_chart.ResultsPatientNow();
        const auto& g = foundation::G();
        if (IsQarv()) {
            if (m_list->Rows() <= 1)
                return;
            // Report values go by position; the empty strings hold the first and third places so
            // that the others do not shift.
            ShowResultReport(QStringLiteral("PulmoResult_ABG_WithNValues.rpt"),
                             {QString(), g.HospitalAddress, QString(), p.name, p.age, p.sex, p.hospNum, p.room, p.doctor,
                              CurrentRowText(m_list, 1).trimmed(), foundation::EmployeeName()},
                             QStringLiteral("Pulmo Result"));
            return;
        }
        // The chart's own patient is printed, whichever row the patient list now shows.
        const QVariantList values{CurrentRowText(m_list, 1), p.hospNum.trimmed(), g.HospitalAddress.trimmed()};
        // With the parameter off, one report serves whatever row is chosen, and View goes off
        // until the next List_Click. With it on, the form type in column 9 decides: exactly "A"
        // opens the ABG report, and another value opens nothing.
        if (!foundation::Parameters().EnablePulmoResultPrint()) {
            ShowResultReport(QStringLiteral("Pulmo_PrintResult.RPT"), values, QStringLiteral("Pulmonary Result"));
            m_view->setEnabled(false);
            return;
        }
        if (CurrentRowText(m_list, 9) == u"A")
            ShowResultReport(QStringLiteral("ABGResult.Rpt"), values, QStringLiteral("ABG RESULT"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void DoctorResultPage::ApplyPrintLayout()
{
    m_interpCaption->hide();
    m_frame->hide();
    // The cast relies on the constructor having installed a QGridLayout on this page; another
    // layout class there would make it invalid.
    auto* grid = static_cast<QGridLayout*>(layout());
    // The list leaves its old cell, columns 2 to 5, before it is added again over columns 0 to 5,
    // so the grid holds a single entry for it.
    grid->removeWidget(m_list);
    grid->addWidget(m_list, 3, 0, 1, 6);
}

PTResultPage::PTResultPage(const IResultsChart& chart, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(ui::named<QLabel>(this, QStringLiteral("lblFinal_20"), QStringLiteral("List of Examinations")), 0,
                      0, 1, 3);
    m_list = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexPT"));
    m_list->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(m_list, 1, 0, 1, 3);
    const char* frames[] = {"Result", "Initial Evaluation", "Endorsement"};
    // Box i is filled from list column 5 + i in List_Click, so the order of these frames and the
    // order of the columns have to change together.
    for (int i = 0; i < 3; ++i) {
        auto* frame = ui::named<QGroupBox>(this, QStringLiteral("fraPT_%1").arg(i), QString::fromLatin1(frames[i]));
        m_boxes[static_cast<size_t>(i)] = ReadOnlyBox(frame, QStringLiteral("txtPT_%1").arg(i));
        (new QVBoxLayout(frame))->addWidget(m_boxes[static_cast<size_t>(i)]);
        layout->addWidget(frame, 2, i);
    }
    LayOutResultList(*m_list, PTListLayout());
    ClickOnEnter(m_list, [this] { List_Click(); });
}

void PTResultPage::Clear()
{
    for (QTextEdit* box : m_boxes)
        box->clear();
    LayOutResultList(*m_list, PTListLayout());
}

bool PTResultPage::Load()
{
    try {
        const RedrawOff quiet(*m_list); // laid out and filled with one repaint at the end
        for (QTextEdit* box : m_boxes)
            EmptyBox(*box);
        db::Recordset rs =
            ReadForList(*m_list, PTListLayout(), [this] { return Rows("STATION..Nurse_GetPT", m_chart.ResultsPatientNow()); });
        m_list->setEnabled(FillResultList(*m_list, rs, PTListLayout()) > 0);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

void PTResultPage::List_Click()
{
    for (int i = 0; i < 3; ++i)
        m_boxes[static_cast<size_t>(i)]->setPlainText(CurrentRowText(m_list, 5 + i));
}

NeuroResultPage::NeuroResultPage(const IResultsChart& chart, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
{
    auto* layout = new QVBoxLayout(this);
    // The page's picture reacts to no click.
    layout->addWidget(ui::named<QLabel>(this, QStringLiteral("imgRequest_17"), QStringLiteral("Neurology Results")));
    m_list = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexNeuro"));
    m_list->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_refresh = ui::named<QPushButton>(this, QStringLiteral("cmdNeuro_0"), QStringLiteral("Refresh"));
    m_view = ui::named<QPushButton>(this, QStringLiteral("cmdNeuro_1"), QStringLiteral("View"));
    m_view->setEnabled(false);
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_view);
    layout->addLayout(buttons);
    LayOutResultList(*m_list, NeuroListLayout());
    connect(m_refresh, &QPushButton::clicked, this, &NeuroResultPage::RefreshRequested);
    connect(m_view, &QPushButton::clicked, this, &NeuroResultPage::View_Click);
    ClickOnEnter(m_list, [this] { List_Click(); });
}

void NeuroResultPage::Clear()
{
    LayOutResultList(*m_list, NeuroListLayout());
    m_view->setEnabled(false);
}

bool NeuroResultPage::Load()
{
    try {
        const RedrawOff quiet(*m_list); // laid out and filled with one repaint at the end
        db::Recordset rs = ReadForList(
            *m_list, NeuroListLayout(), [this] { return Rows("STATION..Nurse_GetNeuro", m_chart.ResultsPatientNow()); });
        const bool any = FillResultList(*m_list, rs, NeuroListLayout()) > 0;
        m_list->setEnabled(any);
        // An empty list has no row to view, so the button goes off with it; List_Click turns it on
        // again.
        if (!any)
            m_view->setEnabled(false);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

void NeuroResultPage::List_Click()
{
    m_view->setEnabled(true);
}

// Column 6 chooses the report: "A" loads the EEG report, and any other text, empty included, loads
// the EMG and NCV report. ShowLoadedResultReport takes no file name and works on what was loaded
// before it, so it has to come last, after the subreports.
void NeuroResultPage::View_Click()
{
    try {
        const QString section = CurrentRowText(m_list, 6).trimmed();
        const QString file = CurrentRowText(m_list, 7).trimmed();
        if (section == u"A") {
            LoadResultReport(QStringLiteral("EEGReport.Rpt"), {file});
        } else {
            // Only the two subreports need the hospital number, so the patient is asked for on
            // this branch alone.
            const QString hospNum = m_chart.ResultsPatientNow().hospNum.trimmed();
            LoadResultReport(QStringLiteral("EMG-NCVReport.Rpt"), {file});
            LoadResultSubreport(QStringLiteral("NCVDataReport"), {file, hospNum});
            LoadResultSubreport(QStringLiteral("EMGDataReport"), {file, hospNum});
        }
        ShowLoadedResultReport(QStringLiteral("Neurology Results Viewing"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
