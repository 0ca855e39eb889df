/*
 * A launcher window with three buttons, each leading to a report over a chosen period. A click
 * opens a date dialog, which leaves its answer in RG(); the handler then reads the period from
 * there, loads the matching file and shows it. The button index ties the button, its dialog and
 * its kReports entry together, so their orders must agree. The control that had the focus at
 * opening is remembered, so that both Esc and the report's viewer can give it back.
 */
#include "shell/reports/frmOtherReports.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientWindows.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/frmReport.h"
#include "shell/reports/frmReportwithTime.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

struct OtherReport
{
    const char* file;
    const char* caption;
};

const OtherReport kReports[] = {
    {"\\Reports\\SummaryOfAdmAndDcr.RPT", "ER Summary Of Admission and Discharge Report"},
    {"\\Reports\\DoctorServicesIncomeCensus.RPT", "Doctor Consultation Census Report"},
    {"\\Reports\\ECGIncomeCensus.RPT", "ECG Income Report"},
};

} // namespace

frmOtherReports::frmOtherReports(QWidget* parent)
    : QWidget(parent, parent ? Qt::WindowFlags() : Qt::Window) // a child of the main window, or a window of its own
    , cmdOtherReports_0(ui::named<QPushButton>(
          this, QStringLiteral("cmdOtherReports_0"), QStringLiteral("Summary of ER Admission and Discharge")))
    , cmdOtherReports_1(ui::named<QPushButton>(
          this, QStringLiteral("cmdOtherReports_1"), QStringLiteral("Doctor Services Income Report")))
    , cmdOtherReports_2(
          ui::named<QPushButton>(this, QStringLiteral("cmdOtherReports_2"), QStringLiteral("ECG Income Report")))
    , m_keysBack(QApplication::focusWidget())
{
    setObjectName(QStringLiteral("frmOtherReports"));
    setWindowTitle(QStringLiteral("Other Reports"));
    // Closing destroys the launcher, so its members must not be relied on after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdOtherReports_0);
    layout->addWidget(cmdOtherReports_1);
    layout->addWidget(cmdOtherReports_2);
    setFocusProxy(cmdOtherReports_0); // opened, the keys are on its first report
    connect(cmdOtherReports_0, &QPushButton::clicked, this, [this] { cmdOtherReports_Click(0); });
    connect(cmdOtherReports_1, &QPushButton::clicked, this, [this] { cmdOtherReports_Click(1); });
    connect(cmdOtherReports_2, &QPushButton::clicked, this, [this] { cmdOtherReports_Click(2); });
}

void frmOtherReports::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the launcher as it closes the report dialogs and viewers, with the frame it sits
    // in inside the main window.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The keys go back where the launcher was opened from.
        const QPointer<QWidget> back = m_keysBack;
        // `back` is a local copy, independent of this object once closing has begun, and turns
        // null if the control is destroyed. Focus moves only after CloseWithFrame returns true.
        if (foundation::CloseWithFrame(this) && back && back->isVisible() && back->isEnabled())
            back->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmOtherReports::cmdOtherReports_Click(int index)
{
    try {
        const QPushButton* buttons[] = {cmdOtherReports_0, cmdOtherReports_1, cmdOtherReports_2};
        const QString dialogCaption = QStringLiteral("Enter Report Date for") + buttons[index]->text();
        // Only the doctor services report is asked for with times; the other two take whole days.
        if (index == 1) {
            frmReportwithTime dialog(this);
            dialog.setWindowTitle(dialogCaption);
            ui::ShowModal(&dialog);
        } else {
            frmReport dialog(this);
            dialog.setWindowTitle(dialogCaption);
            ui::ShowModal(&dialog);
        }
        // The dialog's result code is not read: an empty period means nothing was chosen.
        // frmReport empties it on opening, so an earlier period cannot slip through.
        if (!RG().HasPeriod())
            return;

        const OtherReport& r = kReports[index];
        // Whole days arrive as midnight: 1 to 3 March gives 1 March 00:00 and 3 March 00:00.
        LoadReport(foundation::ProgramFolder() + QString::fromLatin1(r.file), {RG().PeriodFrom(), RG().PeriodTo()});
        // The remembered control is passed because this window closes next and could not take the
        // focus back.
        ShowReport(false, QString::fromLatin1(r.caption), false, false, 125, m_keysBack);
        // Its frame goes with it: no empty frame is left behind the report.
        foundation::CloseWithFrame(this);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace shell
