/*
 * Lists the heart examinations of the chart's current patient and opens their reports. Loading
 * fills the list from a stored procedure; clicking a row copies its columns into the value labels
 * and enables View. View then picks the report from the row's form code, prints a whole package
 * when that code is empty, or, for one hospital code, hands the request number to a shared viewer
 * that reads the form code from the database. The two routes give the same letters different
 * meanings, so their tables must not be merged. The labels are also input: the doctors' names on a
 * report are read back from them.
 */
#include "chart/results/HeartResults.h"

#include "chart/results/OtherResults.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/ShellGlobals.h"
#include "ui/FlexGrid.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace chart {

namespace {

// Returns the owning pointer by reference, so that the accessor and the release callback work on
// the same one and the callback can empty it.
std::unique_ptr<clsHeartViewer>& HeartViewerInstance()
{
    static std::unique_ptr<clsHeartViewer> instance;
    return instance;
}

// File and caption point to string literals, which live as long as the program, so nothing needs
// freeing.
struct HeartReport
{
    const char* file;
    const char* caption;
};

} // namespace

// Creates the viewer on first use and registers its release at the same moment. Once the callback
// has run, the next call builds a new viewer and registers again, so callers should not keep the
// reference.
clsHeartViewer& HeartViewer()
{
    auto& instance = HeartViewerInstance();
    if (!instance) {
        instance = std::make_unique<clsHeartViewer>();
        shell::RegisterResultClassRelease([] { HeartViewerInstance().reset(); });
    }
    return *instance;
}

// Finds the report by the form code stored for the request. A request without a row, a null code
// or an unknown one ends quietly with no report. Errors are shown here and not passed on, so the
// caller carries on as after a success.
void clsHeartViewer::ViewHeartResult(const QString& requestNum)
{
    try {
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT FormType, TreadmillType FROM Cardio..tbHrtLogBook WHERE RequestNum = ?"), {requestNum});
        if (rs.IsEmpty())
            return;
        const QVariant formValue = rs.Value(QStringLiteral("FormType"));
        if (formValue.isNull())
            return;
        const QString form = formValue.toString();
        const char* file = nullptr;
        const char* caption = nullptr;
        if (form == u"E") {
            static const char* const treadmill[] = {"ResultTreadMill_Bruce.rpt", "ResultTreadMill_ModBruce.rpt",
                                                    "ResultTreadMill_LowPerf.rpt", "ResultTreadMill_Elderly.rpt"};
            const QVariant type = rs.Value(QStringLiteral("TreadmillType"));
            bool ok = false;
            // Reading the type through text lets a number and a numeric text be treated alike.
            const double n = type.toString().trimmed().toDouble(&ok);
            // Only whole numbers from 1 to 4 pass, which keeps the index inside the four files: 2
            // opens treadmill[1], ResultTreadMill_ModBruce.rpt, while 2.5, 5 or null opens
            // nothing.
            if (type.isNull() || !ok || n != static_cast<int>(n) || n < 1 || n > 4)
                return;
            file = treadmill[static_cast<int>(n) - 1];
            caption = "Treadmill Exercise Test Provisional Report Form";
        } else {
            // These letters belong to this route only: "D" is the electrocardiogram here, but in
            // PrintForm that is "I" and "D" is an arterial study. Each letter stands once, so the
            // loop needs no early exit.
            static const struct
            {
                const char* form;
                HeartReport report;
            } table[] = {
                {"A", {"ResultECHO.rpt", "ECHOCARDIOGRAM"}},
                {"D", {"ResultECG.rpt", "ELECTROCARDIOGRAM"}},
                {"F", {"ResultDobutamine.rpt", "DOBUTAMINE ECHOCARDIOGRAPHY"}},
                {"G", {"ResultHOLTER.rpt", "Holter Report"}},
                {"H", {"ResultVenousLower.rpt", "Lower Extremity Venous Duplex Scan Report"}},
                {"I", {"ResultArterialLower.rpt", "Lower Extremity Arterial Duplex Scan Report"}},
                {"K", {"ResultCarotid.rpt", "Carotid Artery Duplex Scan Report"}},
                {"L", {"ResultStressEcho.rpt", "Stress Echocardiography Report"}},
            };
            for (const auto& row : table) {
                if (form == QLatin1String(row.form)) {
                    file = row.report.file;
                    caption = row.report.caption;
                }
            }
        }
        // Still null when the letter is not in the table, for example "B" or "J".
        if (!file)
            return;
        ShowResultReport(QString::fromLatin1(file), {requestNum}, QString::fromLatin1(caption));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Labels 0-5 hold the captions and 6-11 the values, so the value for caption i is always at i + 6.
// The other methods rely on this split.
HeartResultPage::HeartResultPage(const IResultsChart& chart, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
{
    auto* layout = new QVBoxLayout(this);
    auto* frame = ui::named<QGroupBox>(this, QStringLiteral("fraHeart"));
    auto* details = new QGridLayout(frame);
    const char* captions[] = {"Request No.", "Exam Date", "Result Date", "Exam Name", "Attending Doctor", "Cardiologist"};
    for (int i = 0; i < 6; ++i) {
        m_labels[static_cast<size_t>(i)] =
            ui::named<QLabel>(frame, QStringLiteral("lblHeart_%1").arg(i), QString::fromLatin1(captions[i]));
        auto* value = ui::named<QLabel>(frame, QStringLiteral("lblHeart_%1").arg(i + 6));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        m_labels[static_cast<size_t>(i + 6)] = value;
        // Three caption and value pairs to a row: "Attending Doctor" (i = 4) lands in row 1,
        // column 2, and its value in column 3.
        details->addWidget(m_labels[static_cast<size_t>(i)], i / 3, (i % 3) * 2);
        details->addWidget(value, i / 3, (i % 3) * 2 + 1);
    }
    layout->addWidget(frame);
    layout->addWidget(ui::named<QLabel>(this, QStringLiteral("lblHead_8"), QStringLiteral("List of Examinations")));
    m_list = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexHeart"));
    m_list->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The positions 1 and 2 are the numbers Button_Click tests for, so the two must change
    // together.
    m_buttons[1] = ui::named<QPushButton>(this, QStringLiteral("cmdExitResultE_1"), QStringLiteral("Refresh"));
    m_buttons[2] = ui::named<QPushButton>(this, QStringLiteral("cmdExitResultE_2"), QStringLiteral("View"));
    m_buttons[2]->setEnabled(false);
    buttons->addWidget(m_buttons[1]);
    buttons->addWidget(m_buttons[2]);
    layout->addLayout(buttons);
    LayOutResultList(*m_list, HeartListLayout());
    ClickOnEnter(m_list, [this] { List_Click(); });
    connect(m_list, &ui::FlexGrid::DblClick, this, &HeartResultPage::List_DblClick);
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { Button_Click(1); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { Button_Click(2); });
}

// Empties the values but keeps the captions. View goes off because the row it would act on is
// gone; a click on a new row turns it on again.
void HeartResultPage::Clear()
{
    for (int i = 6; i < 12; ++i)
        m_labels[static_cast<size_t>(i)]->clear();
    LayOutResultList(*m_list, HeartListLayout());
    m_buttons[2]->setEnabled(false);
}

// Answers false only when reading or filling failed. A patient without examinations is a success:
// the list is then merely disabled. The View button is not touched here.
bool HeartResultPage::Load()
{
    try {
        // As a local of the try block it is destroyed before the handler runs, so drawing is no
        // longer held back when the error box appears.
        const RedrawOff quiet(*m_list); // laid out and filled with one repaint at the end
        for (int i = 6; i < 12; ++i)
            m_labels[static_cast<size_t>(i)]->clear();
        db::Recordset rs = ReadForList(*m_list, HeartListLayout(), [this] {
            return foundation::Db().callProc(QStringLiteral("STATION..Nurse_GetHrt"),
                                             {m_chart.ResultsPatientNow().visit});
        });
        m_list->setEnabled(FillResultList(*m_list, rs, HeartListLayout()) > 0);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

void HeartResultPage::List_Click()
{
    for (int i = 6; i < 12; ++i)
        m_labels[static_cast<size_t>(i)]->clear();
    // List columns in the order of the value labels: request number from 1, exam date from 3,
    // result date from 4, exam name from 2, then the two doctors from 6 and 7. Column 5, the form
    // code, has no label and is read by View().
    const int columns[] = {1, 3, 4, 2, 6, 7};
    for (int i = 0; i < 6; ++i)
        m_labels[static_cast<size_t>(i + 6)]->setText(CurrentRowText(m_list, columns[i]));
    m_buttons[2]->setEnabled(true);
}

void HeartResultPage::Button_Click(int index)
{
    try {
        if (index == 1) {
            // A directly connected receiver finishes inside the emit, and View is turned off after
            // it. The earlier selection no longer counts, so a row must be clicked again.
            emit RefreshRequested();
            m_buttons[2]->setEnabled(false);
        } else if (index == 2) {
            // Failures in the shared viewer or in a package are shown there and return normally,
            // so View is disabled after them too. Only an error from a single form reaches the
            // handler below and leaves the button enabled.
            View();
            m_buttons[2]->setEnabled(false);
        }
    } catch (const std::exception& e) {
        // The button stays as it was: the View that failed may be tried again.
        foundation::ShowErrorBox(e);
    }
}

// The hospital code is tested first, so at that site column 5 is never looked at. Elsewhere an
// empty form code marks the row as a package whose members have to be fetched.
void HeartResultPage::View()
{
    const QString requestNum = CurrentRowText(m_list, 1).trimmed();
    if (foundation::G().HospitalClientCode == u"QARV") {
        HeartViewer().ViewHeartResult(requestNum);
        return;
    }
    const QString form = CurrentRowText(m_list, 5);
    if (form.isEmpty()) {
        PrintPackage(m_chart.ResultsPatientNow().visit, requestNum);
        return;
    }
    PrintForm(form, requestNum, false);
}

// Prints the members in the order the procedure returns them, each with its own form code and
// request number; members without a form code are skipped.
void HeartResultPage::PrintPackage(const QString& visit, const QString& requestNum)
{
    try {
        const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"),
                                                           {visit.trimmed(), requestNum.trimmed()});
        for (const QVariantList& row : rs.Rows()) {
            // Looked up inside the loop, so an empty result raises nothing even if a column is
            // absent. With rows present, a missing column raises before the first member is
            // printed.
            const int formAt = rs.FieldIndex(QStringLiteral("FormType"));
            const int requestAt = rs.FieldIndex(QStringLiteral("RequestNum"));
            if (formAt < 0 || requestAt < 0)
                throw db::DbError(QStringLiteral(
                    "Item cannot be found in the collection corresponding to the requested name or ordinal."));
            const QString memberForm = row.at(formAt).toString().trimmed();
            if (!memberForm.isEmpty())
                PrintForm(memberForm, row.at(requestAt).toString().trimmed(), true);
        }
    } catch (const std::exception& e) {
        // The package stops at the member that failed; the View goes on as usual.
        foundation::ShowErrorBox(e);
    }
}

// Shows the report or reports of one form letter. The doctors come from the labels of the clicked
// row, so every member of a package carries the doctors of the package's row.
void HeartResultPage::PrintForm(const QString& form, const QString& requestNum, bool packageMember)
{
    const ResultsPatient p = m_chart.ResultsPatientNow();
    const QString attending = m_labels[10]->text();
    const QString cardiologist = m_labels[11]->text();
    const QVariantList request{requestNum};
    // The values carry no names, so their order is what tells them apart. A package member passes
    // 11 values, with the room sixth and the cardiologist tenth; a single result passes 15,
    // starting with the hospital address, with the room twelfth and no cardiologist. Both go to
    // the same report file.
    const QVariantList echo =
        packageMember ? QVariantList{requestNum, p.name, p.address, p.age, p.sex, p.room, attending, QString(), QString(),
                                     cardiologist, requestNum}
                      : QVariantList{foundation::G().HospitalAddress, requestNum, p.name, p.address, p.age, p.sex,
                                     attending, QString(), QString(), QString(), QString(), p.room, QString(), QString(),
                                     requestNum};
    const QVariantList hemodynamic{requestNum, p.name, attending, cardiologist};
    auto show = [](const char* file, const QVariantList& values, const char* caption) {
        ShowResultReport(QString::fromLatin1(file), values, QString::fromLatin1(caption));
    };
    if (form == u"A") {
        show("Exam_2DEcho_Adult.rpt", echo, "Echocardiographic Report");
    } else if (form == u"B") {
        show("AbdominalAorta2.rpt", request, "Abdominal Aorta Examination");
    } else if (form == u"C" || form == u"F") {
        // Forms with two reports show them one after the other; if the first raises, the second is
        // not shown.
        show("Carotid.rpt", request, "Carotid Examination");
        show("Carotid2.rpt", request, "Carotid Examination");
    } else if (form == u"D") {
        show("ArterialLower.rpt", request, "Arterial Lower Evaluation");
        show("ArterialLower2.rpt", request, "Arterial Duplex Scan");
    } else if (form == u"E") {
        show("ArterialUpper.rpt", request, "Arterial Evaluation");
        show("ArterialUpper2.rpt", request, "Arterial Duplex Scan");
    } else if (form == u"G") {
        // One site prints its own renal artery form for a single result; the test of the
        // original for "D11" in column 8 never holds with the list as loaded.
        const bool telq = !packageMember && foundation::G().HospitalClientCode == u"TELQ";
        show(telq ? "RenalArtery1.rpt" : "RenalArtery.rpt", request, "Renal Artery Duplex Scan");
    } else if (form == u"H" || form == u"M") {
        show("Transcranial.rpt", request, "Transcranial Ultrasonography");
    } else if (form == u"I") {
        show("ResultECG.rpt", request, "ECG Examination");
    } else if (form == u"J") {
        // Besides "A", this is the only form that gets more than the request number.
        show("Exam_Hemodynamic.rpt", hemodynamic, "Hemodynamic Cardiovascular Laboratory");
    } else if (form == u"K") {
        show("VenousUpper.rpt", request, "Venous Upper Examination");
    } else if (form == u"L") {
        // The branches cover "A" to "M"; any other code falls through and shows nothing.
        show("VenousLower.rpt", request, "VenousLower");
    }
}

} // namespace chart
