/*
 * Asks for the remarks of one assessment line and, when the department is "LB", for a specimen.
 * The constructor builds the widgets and ends with Form_Load, which takes the exam's default
 * specimen; SpecimenList fills the pick list when the exam allows several. A pick by mouse or
 * Enter goes through mshflexSpecimen_Click, and cmdOption_Click checks it, rewrites the remarks
 * and accepts. SelectedSpecimenCode and the text of lblSpecimen1 form a pair and must change
 * together, since OK tests both.
 */
#include "charges/frmClinicalAssessmentRemarks.h"

#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "db/Connection.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace charges {

namespace {

} // namespace

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks(const QString& examId, const QString& deptId, QWidget* parent)
    : QDialog(parent)
    , ExamID(examId)
    , DeptID(deptId)
{
    setObjectName(QStringLiteral("frmClinicalAssessmentRemarks"));
    setWindowTitle(QStringLiteral("Remarks and Lab Specimen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Remarks"), this));
    txtRemarks = new QTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setAcceptRichText(false);
    layout->addWidget(txtRemarks);
    fraSpecimen = new QGroupBox(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    auto* specimen = new QHBoxLayout(fraSpecimen);
    specimen->addWidget(new QLabel(QStringLiteral("Specimen"), fraSpecimen));
    lblSpecimen1 = new QLabel(fraSpecimen);
    lblSpecimen1->setObjectName(QStringLiteral("lblSpecimen1"));
    specimen->addWidget(lblSpecimen1, 1);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    specimen->addWidget(cmdSpecimen);
    layout->addWidget(fraSpecimen);
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* list = new QVBoxLayout(Picture1);
    lblHeading = new QLabel(QStringLiteral("Click on the list to select a specimen"), Picture1);
    list->addWidget(lblHeading);
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    list->addWidget(mshflexSpecimen);
    layout->addWidget(Picture1);
    cmdOption = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    // OK is pressed by its key, Tab and the space bar, or Enter on it: Enter elsewhere (a new line
    // of the remarks, a specimen taken from the list) never accepts what the nurse has not chosen.
    cmdOption->setAutoDefault(false);
    layout->addWidget(cmdOption);

    connect(cmdSpecimen, &QPushButton::clicked, this, [this] { foundation::Handled([this] { cmdSpecimen_Click(); }); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { foundation::Handled([this] { cmdOption_Click(); }); });
    connect(mshflexSpecimen, &ui::FlexGrid::cellClicked, this, [this](int row, int) {
        foundation::Handled([this, row] { mshflexSpecimen_Click(row); });
    });
    // Enter on a specimen row picks it, for the keyboard: only a row the arrows moved onto.
    connect(mshflexSpecimen, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii != 13)
            return;
        keyAscii = 0;
        // Row 0 is the heading, so a result below 1 means that no specimen row is taken.
        if (const int row = ui::TakenRow(*mshflexSpecimen); row >= 1)
            foundation::Handled([this, row] { mshflexSpecimen_Click(row); });
    });
    // Comes last because Form_Load uses the widgets and the two IDs set above.
    foundation::Handled([this] { Form_Load(); });
}

void frmClinicalAssessmentRemarks::ResetList()
{
    ui::FlexGrid& g = *mshflexSpecimen;
    g.Clear();
    // The heading and one blank row; SpecimenList counts on that blank row for its first specimen.
    g.SetRows(2);
    g.SetCols(3);
    // Columns 0 and 1 have no width, yet column 1 holds the specimen code that a pick reads back.
    g.SetColWidth(0, 0);
    g.SetColWidth(1, 0);
    g.SetColWidth(2, 3000);
    g.SetTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

void frmClinicalAssessmentRemarks::Form_Load()
{
    m_defaultSpecimen.clear();
    AssessmentRemarks.clear();
    SelectedSpecimenCode.clear();
    lblSpecimen1->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    ResetList();
    Picture1->hide();
    // Other departments leave here before any look-up: their specimen code stays empty and OK does
    // not ask for one.
    if (DeptID != u"LB") {
        fraSpecimen->setEnabled(false);
        fraSpecimen->hide();
        return;
    }
    fraSpecimen->setEnabled(true);
    fraSpecimen->show();
    // The call returns the description for the label and fills m_defaultSpecimen with the code, so
    // the code can be copied only after it.
    lblSpecimen1->setText(foundation::GetDefaultSpecimen(ExamID.trimmed(), m_defaultSpecimen));
    m_multiple = foundation::LookupValues().RequestManySpecimens;
    SelectedSpecimenCode = m_defaultSpecimen;
    SpecimenList();
}

// The list is loaded afresh at each showing, but Form_Load is not run again, so remarks and a
// specimen from an earlier showing of the same object remain.
void frmClinicalAssessmentRemarks::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (DeptID == u"LB")
        foundation::Handled([this] { SpecimenList(); });
    txtRemarks->setFocus();
}

void frmClinicalAssessmentRemarks::SpecimenList()
{
    ResetList();
    // With a single specimen there is nothing to pick, so the default stands and the "..." button
    // opens no list.
    if (!m_multiple) {
        Picture1->hide();
        return;
    }
    ui::FlexGrid& g = *mshflexSpecimen;
    db::Recordset rows =
        foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {ExamID.trimmed()});
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        // A row is added only once row 1 has a code: three specimens fill rows 1, 2 and 3, and
        // none leaves the one blank row.
        if (!g.TextMatrix(1, 1).trimmed().isEmpty())
            g.SetRows(g.Rows() + 1);
        const int r = g.Rows() - 1;
        g.SetTextMatrix(r, 1, rows.Text(QStringLiteral("Code")));
        g.SetTextMatrix(r, 2, rows.Text(QStringLiteral("Description")));
    }
    // No specimen is chosen until the arrows move onto one.
    ui::OfferFirstRow(g, QString());
    Picture1->show();
}

void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent* event)
{
    // A click beside the specimen list puts it away.
    if (Picture1->isVisible())
        Picture1->hide();
    // Presses that a child widget handles itself do not arrive here, so picking in the grid does
    // not first hide it.
    QDialog::mousePressEvent(event);
}

void frmClinicalAssessmentRemarks::cmdSpecimen_Click()
{
    SpecimenList();
}

void frmClinicalAssessmentRemarks::mshflexSpecimen_Click(int row)
{
    // Keeps the heading row out. The blank row of an empty list gets through, but its empty code
    // and description are then refused by OK.
    if (row < 1 || row >= mshflexSpecimen->Rows())
        return;
    SelectedSpecimenCode = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen1->setText(mshflexSpecimen->TextMatrix(row, 2));
    Picture1->hide();
    cmdOption->setFocus();
}

void frmClinicalAssessmentRemarks::cmdOption_Click()
{
    // Code and description must both be there. On a refusal the list is offered again, which shows
    // it only for an exam with several specimens.
    if (DeptID == u"LB" && (SelectedSpecimenCode.isEmpty() || lblSpecimen1->text().isEmpty())) {
        ui::MsgBox(QStringLiteral("Please select specimen."), ui::vbExclamation, QStringLiteral("Notification"));
        SpecimenList();
        return;
    }
    // Trimmed before the replacing, so line breaks at either end vanish instead of becoming
    // blanks. "Pt's BP", a line break and "low" becomes "Pt`s BP  low".
    const QString typed = txtRemarks->toPlainText().trimmed();
    if (!typed.isEmpty()) {
        QString remarks = typed;
        remarks.replace(u'\'', u'`');
        // A carriage return and a line feed are a blank each; a line break of the box is the two.
        remarks.replace(u'\r', u' ');
        remarks.replace(QStringLiteral("\n"), QStringLiteral("  "));
        AssessmentRemarks = remarks;
    }
    accept();
}

} // namespace charges
