/*
 * Collects an exam code, typed or picked from a search, and shows the tabular laboratory report
 * with it. The caller fills the public patient and period fields, which are read at each View, so
 * they must be set before the button is pressed. The exam name is for display and does not reach
 * the report. Search and View each catch their own exceptions and show an error box, which leaves
 * the dialog usable.
 */
#include "chart/results/frmSelectLabExam.h"

#include "chart/results/ResultLists.h"
#include "components/CodeSearch.h"
#include "foundation/ErrorBox.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/Named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace chart {

// Builds the form and wires the buttons to their handlers; no list or report is loaded until the
// user asks.
frmSelectLabExam::frmSelectLabExam(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectLabExam"));
    setWindowTitle(QStringLiteral("Select Laboratory Exam"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtCode = ui::named<QLineEdit>(this, QStringLiteral("txtCode"));
    cmdSearchExam = ui::named<QToolButton>(this, QStringLiteral("cmdSearchExam"));
    cmdSearchExam->setText(QStringLiteral("..."));
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtCode);
    codeRow->addWidget(cmdSearchExam);
    form->addRow(QStringLiteral("Exam Code: "), codeRow);
    txtExam = ui::named<QLineEdit>(this, QStringLiteral("txtExam"));
    txtExam->setReadOnly(true);
    form->addRow(QStringLiteral("Exam Name: "), txtExam);
    layout->addLayout(form);
    chkAllExams = ui::named<QCheckBox>(this, QStringLiteral("chkAllExams"), QStringLiteral("View All Exams"));
    layout->addWidget(chkAllExams);
    cmdView = ui::named<QPushButton>(this, QStringLiteral("cmdView"), QStringLiteral("&View"));
    cmdCancel = ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdView, cmdCancel}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // The clicked signal comes from the user's action; a setChecked() made in code would not run
    // the handler.
    connect(chkAllExams, &QCheckBox::clicked, this, [this] { chkAllExams_Click(); });
    connect(cmdSearchExam, &QToolButton::clicked, this, [this] { cmdSearchExam_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 170);
}

void frmSelectLabExam::chkAllExams_Click()
{
    const bool all = chkAllExams->isChecked();
    // The empty code is what makes View report every exam; disabling the fields alone would still
    // send the old code.
    if (all)
        txtCode->clear(); // the exam name stays as it was
    txtCode->setEnabled(!all);
    cmdSearchExam->setEnabled(!all);
    txtExam->setEnabled(!all);
}

void frmSelectLabExam::cmdSearchExam_Click()
{
    try {
        components::CodeSearchComponent& search = components::CodeSearch();
        // The search starts from the typed code without its outer blanks. When it returns false,
        // both fields keep what they had.
        if (search.SearchListing(text::TrimBlanks(txtCode->text()), components::CodeSearchLabExam)) {
            // Code and name are replaced together, so they match after a pick; typing another code
            // later does not update the name.
            txtCode->setText(search.LABExamRecord().ResultCode);
            txtExam->setText(search.LABExamRecord().LabExam);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSelectLabExam::cmdView_Click()
{
    try {
        // The code as typed: an empty one reports every exam.
        const QVariantList sub{HospNo, StartDate, EndDate, txtCode->text()};
        // Values go by position: three empty ones hold the places between the doctor and the blood
        // type, so removing one would shift the blood type.
        LoadResultReport(QStringLiteral("LabResultPrinting-Tabular.RPT"),
                         {HospNo, PName, Sex, Age, Doctor, QString(), QString(), QString(), BloodType});
        // Both subreports take the same four values, patient, start, end and code, and are loaded
        // after the main report and before it is shown.
        LoadResultSubreport(QStringLiteral("Historical1.rpt"), sub);
        LoadResultSubreport(QStringLiteral("Historical2.rpt"), sub);
        shell::ShowReport(false, QStringLiteral("LABORATORY Tabular Result"), false, true, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
