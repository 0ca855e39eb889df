/*
 * Builds the laboratory request dialog and takes one request from a visit's data to a saved record
 * and a printed form. SetVisit fills the patient boxes from the database; after that the boxes
 * themselves are the data, since saving and printing read their current text and no separate
 * record is held. The form type list shows one of two frames, and the hidden state of the cytology
 * frame decides which save procedure and which report are used. The save has to come before the
 * print, because it puts the control number that the report shows into its box.
 */
#include "chart/orders/PathologyRequest.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/HospitalSettings.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

namespace {

// A clinical text under its caption, two to a row of the frame's grid.
QPlainTextEdit* ClinicalBox(QWidget* parent, const char* name, QGridLayout* grid, const char* caption)
{
    // The grid carries its own count of boxes in a property, which reads as 0 while it is unset,
    // so the order of the calls decides the places. Two grid rows serve one pair of boxes, the
    // caption above its text. With index 3 the row is 2 and the column 1: the caption goes to row
    // 2 and the box to row 3.
    const int index = grid->property("boxes").toInt();
    grid->setProperty("boxes", index + 1);
    const int row = (index / 2) * 2;
    const int col = index % 2;
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setWordWrap(true);
    auto* box = ui::named<QPlainTextEdit>(parent, QString::fromLatin1(name));
    box->setFixedHeight(44);
    label->setBuddy(box);
    grid->addWidget(label, row, col);
    grid->addWidget(box, row + 1, col);
    return box;
}

// A display box that code fills and the user cannot edit. SetEditMode lifts both restrictions
// again for the control number, so the two settings have to be undone together there.
QLineEdit* PatientBox(QWidget* parent, const char* name, QFormLayout* form, const char* caption)
{
    auto* box = ui::named<QLineEdit>(parent, QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus); // outside the tab order
    form->addRow(QString::fromLatin1(caption), box);
    return box;
}

// Nothing is trimmed: leading blanks and line breaks reach the save procedure as entered, and an
// untouched box gives an empty string.
QString Typed(const QPlainTextEdit* box)
{
    return box->toPlainText();
}

} // namespace

// Creates the widgets first, then connects the signals, and fills the lists last. Adding the first
// item to an empty list already changes its current index, so handlers run during construction and
// need both form frames and the admission box to exist by then. The widgets belong to the dialog
// through their Qt parents and are destroyed with it.
frmCytology::frmCytology(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCytology"));
    setWindowTitle(QStringLiteral("Cytology and Surgical Pathology Request"));
    // The patient on the left, the form's own entries on the right.
    auto* columns = new QHBoxLayout(this);
    auto* layout = new QVBoxLayout;
    auto* entries = new QVBoxLayout;
    columns->addLayout(layout, 2);
    columns->addLayout(entries, 3);

    auto* frame2 = ui::named<QGroupBox>(this, QStringLiteral("Frame2"));
    auto* frame2Layout = new QHBoxLayout(frame2);
    cboFormType = ui::named<QComboBox>(frame2, QStringLiteral("cboFormType"));
    frame2Layout->addWidget(cboFormType);
    layout->addWidget(frame2);

    Frame1 = ui::named<QGroupBox>(this, QStringLiteral("Frame1"));
    auto* frame1Layout = new QFormLayout(Frame1);
    cboPatientType = ui::named<QComboBox>(Frame1, QStringLiteral("cboPatientType"));
    frame1Layout->addRow(QStringLiteral("Patient Type:"), cboPatientType);
    txtIDnum = ui::named<QLineEdit>(Frame1, QStringLiteral("txtIDnum"));
    frame1Layout->addRow(QStringLiteral("Adm. # / Last Name:"), txtIDnum);
    layout->addWidget(Frame1);

    fraDemoGraphics = ui::named<QGroupBox>(this, QStringLiteral("fraDemoGraphics"));
    auto* demo = new QFormLayout(fraDemoGraphics);
    txtHospNum = PatientBox(fraDemoGraphics, "txtHospNum", demo, "Hosp. #:");
    txtName = PatientBox(fraDemoGraphics, "txtName", demo, "Name:");
    txtAge = PatientBox(fraDemoGraphics, "txtAge", demo, "Age:");
    txtSex = PatientBox(fraDemoGraphics, "txtSex", demo, "Sex:");
    txtRoom = PatientBox(fraDemoGraphics, "txtRoom", demo, "Room:");
    txtWard = PatientBox(fraDemoGraphics, "txtWard", demo, "Ward:");
    txtdrID = ui::named<QLineEdit>(fraDemoGraphics, QStringLiteral("txtdrID"));
    txtdrName = ui::named<QLineEdit>(fraDemoGraphics, QStringLiteral("txtdrName"));
    // The doctor's code and name share one form row, while PatientBox adds a row of its own for
    // its box, so these two get the same settings here.
    for (QLineEdit* box : {txtdrID, txtdrName}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    auto* doctor = new QHBoxLayout;
    doctor->addWidget(txtdrID, 1);
    doctor->addWidget(txtdrName, 3);
    demo->addRow(QStringLiteral("Physician:"), doctor);
    txtCompany = PatientBox(fraDemoGraphics, "txtCompany", demo, "Company:");
    txtControlNum = PatientBox(fraDemoGraphics, "txtControlNum", demo, "Control #:");
    layout->addWidget(fraDemoGraphics);

    fraCytology = ui::named<QGroupBox>(this, QStringLiteral("fraCytology"));
    auto* cyto = new QGridLayout(fraCytology);
    txtSpecimen = ClinicalBox(fraCytology, "txtSpecimen", cyto, "Specimen");
    PreCytology = ui::named<QCheckBox>(fraCytology, QStringLiteral("PreCytology"), QStringLiteral("Previous Cytology"));
    dtpPreCytology = ui::named<QDateEdit>(fraCytology, QStringLiteral("dtpPreCytology"));
    dtpPreCytology->setCalendarPopup(true);
    dtpPreCytology->setEnabled(false);
    auto* previous = new QHBoxLayout;
    previous->addWidget(PreCytology);
    previous->addWidget(new QLabel(QStringLiteral("Date:"), fraCytology));
    previous->addWidget(dtpPreCytology);
    previous->addStretch();
    cyto->addLayout(previous, 1, 1);
    // The check box and date above were placed by hand in row 1, column 1, the cell that index 1
    // would use for its text box. Counting them as a box makes the history text start at index 2,
    // in row 2, column 0; with the count left at 1 it would land on top of the date.
    cyto->setProperty("boxes", 2);
    txtHistory = ClinicalBox(fraCytology, "txtHistory", cyto, "Brief Clinical History");
    txtXRFindings = ClinicalBox(fraCytology, "txtXRFindings", cyto, "X-Ray Findings");
    txtImpression = ClinicalBox(fraCytology, "txtImpression", cyto, "Clinical Impression");
    txtRemarks = ClinicalBox(fraCytology, "txtRemarks", cyto, "Remarks");
    entries->addWidget(fraCytology);

    fraSurgical = ui::named<QGroupBox>(this, QStringLiteral("fraSurgical"));
    auto* surg = new QGridLayout(fraSurgical);
    txtTissue = ClinicalBox(fraSurgical, "txtTissue", surg, "Source of Tissue:");
    txtOperationType = ClinicalBox(fraSurgical, "txtOperationType", surg, "Type of Operation:");
    txtOperationFindings = ClinicalBox(fraSurgical, "txtOperationFindings", surg, "Findings of Operation:");
    txtPreOperartion = ClinicalBox(fraSurgical, "txtPreOperartion", surg, "Previous Operation/s:");
    txtPrexrDate = ClinicalBox(fraSurgical, "txtPrexrDate", surg, "Previous Radiation therapy and dates:");
    txtMestrualHistory = ClinicalBox(fraSurgical, "txtMestrualHistory", surg, "Menstrual History:");
    txtPastDieseases = ClinicalBox(fraSurgical,
                                   "txtPastDieseases",
                                   surg,
                                   "Pertinet Clinical Data(Past dieseases, Present illness, and duration):");
    txtClincalDiag = ClinicalBox(fraSurgical, "txtClincalDiag", surg, "Clinical Diagnosis:");
    txtQuestions = ClinicalBox(
        fraSurgical, "txtQuestions", surg, "Any questions desired to be answered by pathological examination:");
    entries->addWidget(fraSurgical);
    entries->addStretch();

    auto* fraControls = ui::named<QGroupBox>(this, QStringLiteral("fraControls"));
    auto* controls = new QHBoxLayout(fraControls);
    cmdSave = ui::named<QPushButton>(fraControls, QStringLiteral("cmdSave"), QStringLiteral("Save and Print"));
    cmdClose = ui::named<QPushButton>(fraControls, QStringLiteral("cmdClose"), QStringLiteral("Close"));
    controls->addStretch();
    for (QPushButton* b : {cmdSave, cmdClose}) {
        controls->addWidget(b);
    }
    layout->addStretch();
    layout->addWidget(fraControls);

    connect(cboFormType, &QComboBox::currentIndexChanged, this, [this] { Show_FormFrame(); });
    // Filling the list and choosing its third entry below fire this too, while the admission box
    // is still empty. A later change of type by code would wipe the number that SetVisit wrote.
    connect(cboPatientType, &QComboBox::currentIndexChanged, this, [this] { txtIDnum->clear(); });
    // The new state of the check box goes straight to setEnabled, so the date follows the tick. It
    // was disabled at creation to match the box's unticked start.
    connect(PreCytology, &QCheckBox::toggled, dtpPreCytology, &QWidget::setEnabled);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the patient type is fixed, the cytology form first.
    cboPatientType->addItems({QStringLiteral("Walk In Patients"),
                              QStringLiteral("OPD/Regular Patients"),
                              QStringLiteral("Confined Patients")});
    cboPatientType->setCurrentIndex(2);
    cboPatientType->setEnabled(false);
    cboFormType->addItems(
        {QStringLiteral("Cytology Examination Request"), QStringLiteral("Surgical Pathology Consultation Request")});
    cboFormType->setCurrentIndex(0);
    // Index 0 is already current once the items are added, so setting it again sends no signal.
    // This direct call puts the frames right without depending on one.
    Show_FormFrame();
    cmdSave->setEnabled(true);
    // Enter moves on; the admission box is upper-cased; the clinical texts keep what is typed.
    ui::InstallKeyFilter(this);
}

// Turning the mode on changes the widgets; turning it off records the flag and leaves them as they
// are.
void frmCytology::SetEditMode(bool on)
{
    m_editMode = on;
    if (!on)
        return;
    // The control number lives in the demographics frame, so it stays usable while this one is
    // locked.
    Frame1->setEnabled(false);
    txtControlNum->setReadOnly(false);
    txtControlNum->setFocusPolicy(Qt::StrongFocus);
    // Before the window is shown this is skipped, and the box is then merely reachable by Tab or
    // click.
    if (txtControlNum->isVisible())
        txtControlNum->setFocus();
}

// The trimmed number is shown before the lookup starts, so it stays in its box even when the
// database fails. In that case the error box appears and the other patient boxes keep their
// earlier contents, because they are written after the query has returned.
void frmCytology::SetVisit(const QString& idNum)
{
    const QString id = text::TrimBlanks(idNum);
    txtIDnum->setText(id);
    try {
        // The kind of visit picks the table and the doctor column. The outpatient branch supplies
        // an empty RoomID, so both branches give the outer query the same column names. Only fixed
        // text is joined into the statement; the visit number is bound as a parameter. The left
        // joins keep the visit's row when its patient or doctor record is missing.
        const bool inPatient = foundation::VisitKind(id) == u"I";
        // The visit's own patient, room and attending doctor.
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT V.HospNum, M.LastName, M.FirstName, M.MiddleName, M.Age, M.SEX AS Sex, V.RoomID, "
                           "V.DoctorID, D.FirstName AS DoctorFirstName, D.LastName AS DoctorLastName "
                           "FROM (SELECT HospNum, ") +
                (inPatient ? QStringLiteral("RoomID, AttendingDr1 AS DoctorID FROM PATIENT_DATA..tbPatient")
                           : QStringLiteral("'' AS RoomID, DoctorID1 AS DoctorID FROM PATIENT_DATA..tbOutPatient")) +
                QStringLiteral(" WHERE IDNum = ?) V LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum "
                               "LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = V.DoctorID"),
            {id});
        // With no row the helper below returns empty text for a field instead of reading from the
        // recordset, so the previous patient's details do not remain.
        const bool found = !rs.IsEmpty();
        const auto f = [&](const char* name) { return found ? rs.Text(QString::fromLatin1(name)) : QString(); };
        // Names are joined here, as "LAST, FIRST MIDDLE" and "FIRST LAST", a missing part as empty text.
        txtHospNum->setText(f("HospNum"));
        txtName->setText(
            text::TrimBlanks(QString(f("LastName") + QStringLiteral(", ") + f("FirstName") + u' ' + f("MiddleName"))));
        txtAge->setText(f("Age"));
        txtSex->setText(f("Sex"));
        // An ER visit's room is "ER/OPD", as the chart shows it; an admission's is its own.
        txtRoom->setText(inPatient || !found ? f("RoomID") : QStringLiteral("ER/OPD"));
        txtdrID->setText(f("DoctorID"));
        // If the first name is missing, the text starts with the joining blank, which the trim
        // removes.
        txtdrName->setText(text::TrimBlanks(QString(f("DoctorFirstName") + u' ' + f("DoctorLastName"))));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// An index other than 0 or 1, such as -1 for no selection, leaves the frames unchanged. The texts
// in the frame being hidden are kept and come back when its form is chosen again.
void frmCytology::Show_FormFrame()
{
    const int index = cboFormType->currentIndex();
    if (index == 0) {
        fraCytology->setVisible(true);
        fraCytology->setEnabled(true);
        fraSurgical->setVisible(false);
    } else if (index == 1) {
        fraSurgical->setVisible(true);
        fraSurgical->setEnabled(true);
        fraCytology->setVisible(false);
    }
}

void frmCytology::cmdSave_Click()
{
    // isHidden tells whether the frame itself was hidden, whereas isVisible would also be false
    // while the dialog is not on screen. The answer is taken once, so the save and the print use
    // the same form.
    const bool cytology = !fraCytology->isHidden();
    if (Save_Request(cytology))
        Print_CytologyForm(cytology ? 1 : 2);
}

// Runs number, request and commit as one unit, and returns true only after the commit has gone
// through.
bool frmCytology::Save_Request(bool cytology)
{
    db::Connection& conn = foundation::Db();
    // Kept outside the try block so that the handler can still reach it. If the box holds 12 and
    // the procedure returns 57, the request is written with 57, and a failure puts 12 back.
    const QString typedNumber = txtControlNum->text();
    try {
        // The guard is local to the try block, so it is destroyed before the handler runs. The
        // transaction therefore does not stay open while the error box waits for the user.
        db::TransactionGuard tx(conn);
        // The argument selects the number for the form: "0" for cytology, "1" for surgical. This
        // must run before the shared values are collected below, since they read the control
        // number from its box.
        const db::Recordset number = conn.callProc(QStringLiteral("LABORATORY..Lab_RequestForm_GenerateControlNumber"),
                                                   {cytology ? QStringLiteral("0") : QStringLiteral("1")});
        // Without a number from the laboratory the one in the box stands.
        if (!number.IsEmpty())
            txtControlNum->setText(number.Text(QStringLiteral("CNumber")));
        db::ReachSaveProbe("pathology number drawn");
        // Every text goes as typed.
        const QVariantList head{txtIDnum->text(), txtHospNum->text(), txtControlNum->text(), txtRoom->text()};
        // The values go by position, so their order has to match the procedure's parameters.
        // Cytology sends the four shared values and five texts, nine in total.
        if (cytology) {
            conn.callProc(QStringLiteral("LABORATORY..Lab_RequestForm_Cytology_SaveRequest"),
                          head + QVariantList{Typed(txtSpecimen),
                                              Typed(txtHistory),
                                              Typed(txtXRFindings),
                                              Typed(txtImpression),
                                              Typed(txtRemarks)});
        } else {
            // The surgical procedure takes a leading "0" ahead of the four shared values and the
            // nine texts, fourteen in total.
            conn.callProc(QStringLiteral("LABORATORY..Lab_RequestForm_Surgical_SaveRequest"),
                          QVariantList{QStringLiteral("0")} + head +
                              QVariantList{Typed(txtTissue),
                                           Typed(txtOperationType),
                                           Typed(txtOperationFindings),
                                           Typed(txtPreOperartion),
                                           Typed(txtPrexrDate),
                                           Typed(txtMestrualHistory),
                                           Typed(txtPastDieseases),
                                           Typed(txtClincalDiag),
                                           Typed(txtQuestions)});
        }
        // This point still lies inside the transaction: an exception raised here takes the same
        // path as a failed save.
        db::ReachSaveProbe("pathology request saved");
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        // Nothing was saved and the number went back: the box shows what it showed before.
        txtControlNum->setText(typedNumber);
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Runs after the commit, so a report that fails to load shows an error but leaves the request
// saved. Kind 1 selects the cytology report, and another value the surgical one.
void frmCytology::Print_CytologyForm(int kind)
{
    try {
        // The request's own patient, as its boxes show it.
        const QVariantList values{foundation::EmployeeName(),
                                  foundation::G().HospitalAddress,
                                  QString(),
                                  txtHospNum->text(),
                                  txtdrName->text(),
                                  txtControlNum->text()};
        // Both reports receive the same six values by position, including the empty third one, so
        // a change to the list affects the two of them.
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") +
                              (kind == 1 ? QStringLiteral("LabRequestForm_Cytology.rpt")
                                         : QStringLiteral("LabRequestForm_Surgical.rpt")),
                          values);
        shell::ShowReport(false, QStringLiteral("Cytology Request Form"), false, false, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Must run before a window is requested under this name. The dialog is created on request, and the
// given parent, if there is one, owns it.
void RegisterPathologyRequest()
{
    ui::RegisterWindow(QStringLiteral("frmCytology"), [](QWidget* parent) { return new frmCytology(parent); });
}

} // namespace chart
