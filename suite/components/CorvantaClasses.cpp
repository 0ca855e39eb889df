/*
 * Lets the user enter, check and print the CF4 texts of a visit and tick the patient's problems,
 * all stored by visit number. CorvantaLibraryImpl holds the context and the chosen patient and
 * opens the problem window; CF4FormImpl opens the entry window and checks the saved entries. The
 * windows load their data in the constructor and write it in one transaction on Save, and they
 * close only after the save went through. SetPatient has to come before patientproblems, and the
 * CF4 form needs its IdNum before it is shown or validated.
 */
#include "suite/components/CorvantaClasses.h"

#include "db/Connection.h"
#include "suite/components/frmLogin.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace suite {

namespace {

// The caption of the CF4 messages, and the window title when the form brings none.
const QString CF4Title = QStringLiteral("PhilHealth CF4");

QPlainTextEdit* NewEntryBox(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QPlainTextEdit>(parent, name);
    box->setMinimumHeight(60);
    return box;
}

} // namespace

// Reads the five texts of one visit. A visit without a row gives empty texts, just as a row of
// blanks would, so callers need no separate case for a first entry.
CF4Entries LoadCF4(db::Connection& conn, const QString& idNum)
{
    db::Recordset rs = conn.open(QStringLiteral("SELECT ChiefComplaint, PresentIllness, PastHistory, PhysicalExam, "
                                                "CourseInER FROM MEDICARE..tbCF4Entry WHERE IdNum = ?"),
                                 {idNum.trimmed()});
    if (rs.IsEmpty())
        return {};
    // Placed by position: the column order in the SELECT must match the field order of CF4Entries.
    return {rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3), rs.Text(4)};
}

// Writes one row for the visit: it updates the row when there is one and inserts it otherwise, so
// the same call serves the first save and later ones.
void SaveCF4(db::Connection& conn,
             const QString& idNum,
             const CF4Entries& entries,
             const QString& userId,
             const QString& stationId)
{
    // One list serves both statements, so their placeholders must come in the same order: five
    // texts, user, station and the visit number last. That is why the INSERT names IdNum at the
    // end. TransDate takes the server's clock and has no place in the list.
    const db::Params values{entries.chiefComplaint,
                            entries.presentIllness,
                            entries.pastHistory,
                            entries.physicalExam,
                            entries.courseInER,
                            userId,
                            stationId,
                            idNum.trimmed()};
    // Ties the update and the possible insert together; Commit is reached only when neither has
    // thrown.
    db::TransactionGuard tx(conn);
    // A count of 0 means that no row has this visit number yet, which is what leads to the insert.
    if (conn.execute(QStringLiteral("UPDATE MEDICARE..tbCF4Entry SET ChiefComplaint = ?, PresentIllness = ?, "
                                    "PastHistory = ?, PhysicalExam = ?, CourseInER = ?, UserID = ?, StationID = ?, "
                                    "TransDate = GETDATE() WHERE IdNum = ?"),
                     values) == 0) {
        conn.execute(QStringLiteral("INSERT INTO MEDICARE..tbCF4Entry (ChiefComplaint, PresentIllness, PastHistory, "
                                    "PhysicalExam, CourseInER, UserID, StationID, TransDate, IdNum) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?)"),
                     values);
    }
    tx.Commit();
}

// Returns the captions of the required texts that are blank. Text of spaces or line breaks counts
// as blank: a complaint of "  " with the other two filled gives just "Chief Complaint". Past
// history and the course in the ER may stay empty and are not reported.
QStringList MissingCF4Entries(const CF4Entries& entries)
{
    QStringList missing;
    if (entries.chiefComplaint.trimmed().isEmpty())
        missing << QStringLiteral("Chief Complaint");
    if (entries.presentIllness.trimmed().isEmpty())
        missing << QStringLiteral("History of Present Illness");
    if (entries.physicalExam.trimmed().isEmpty())
        missing << QStringLiteral("Pertinent Physical Examination Findings");
    return missing;
}

// Builds the window and loads the saved texts of the form's visit. The load is not guarded here,
// so a database error leaves the constructor and reaches the code that opens the window.
frmCF4Entry::frmCF4Entry(db::Connection& conn, const components::CF4Form& form, QWidget* parent)
    : QDialog(parent)
    , txtChiefComplaint(NewEntryBox(this, QStringLiteral("txtChiefComplaint")))
    , txtPresentIllness(NewEntryBox(this, QStringLiteral("txtPresentIllness")))
    , txtPastHistory(NewEntryBox(this, QStringLiteral("txtPastHistory")))
    , txtPhysicalExam(NewEntryBox(this, QStringLiteral("txtPhysicalExam")))
    , txtCourse(NewEntryBox(this, QStringLiteral("txtCourse")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , cmdPrint(ui::named<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
    , m_conn(conn)
    , m_form(form)
{
    setObjectName(QStringLiteral("frmCF4Entry"));
    // cmdPrint_Click reads the title back as the heading of the printout, so a title set on the
    // form shows up there too.
    setWindowTitle(form.Title.isEmpty() ? CF4Title : form.Title);
    cmdPrint->setVisible(form.ShowPrint);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Chief Complaint"), txtChiefComplaint);
    fields->addRow(QStringLiteral("History of Present Illness"), txtPresentIllness);
    fields->addRow(QStringLiteral("Pertinent Past Medical History"), txtPastHistory);
    fields->addRow(QStringLiteral("Pertinent Physical Examination Findings"), txtPhysicalExam);
    fields->addRow(QStringLiteral("Course in the ER"), txtCourse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(640, 520);

    // Loaded before the buttons are connected; a visit without a row opens with empty boxes.
    const CF4Entries entries = LoadCF4(conn, form.IdNum);
    txtChiefComplaint->setPlainText(entries.chiefComplaint);
    txtPresentIllness->setPlainText(entries.presentIllness);
    txtPastHistory->setPlainText(entries.pastHistory);
    txtPhysicalExam->setPlainText(entries.physicalExam);
    txtCourse->setPlainText(entries.courseInER);

    connect(cmdSave, &QPushButton::clicked, this, &frmCF4Entry::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCF4Entry::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives the texts exactly as they stand in the boxes, for both Save and Print; nothing is trimmed.
CF4Entries frmCF4Entry::Entries() const
{
    return {txtChiefComplaint->toPlainText(),
            txtPresentIllness->toPlainText(),
            txtPastHistory->toPlainText(),
            txtPhysicalExam->toPlainText(),
            txtCourse->toPlainText()};
}

// Saves under the employee and station of the form and closes with Accepted.
void frmCF4Entry::cmdSave_Click()
{
    try {
        SaveCF4(m_conn, m_form.IdNum, Entries(), m_form.EmployeeCode, m_form.StationID);
    } catch (const std::exception& e) {
        // After an error the window stays open with the typed text, so the user can try again.
        ShowComponentError(e);
        return;
    }
    ui::MsgBox(QStringLiteral("CF4 entries saved."), ui::vbInformation, CF4Title);
    accept();
}

// Prints what is in the boxes now, saved or not, and does not store it.
void frmCF4Entry::cmdPrint_Click()
{
    try {
        const CF4Entries entries = Entries();
        // User text is escaped because the page is built as HTML: a "<" typed in a finding would
        // otherwise be read as the start of a tag.
        QString html = QStringLiteral("<h3>") + m_form.HospitalName.toHtmlEscaped() + QStringLiteral("</h3><p>") +
                       m_form.HospitalAddress.toHtmlEscaped() + QStringLiteral("</p><h4>") +
                       windowTitle().toHtmlEscaped() + QStringLiteral("</h4>");
        const QList<std::pair<QString, QString>> parts{
            {QStringLiteral("Chief Complaint"), entries.chiefComplaint},
            {QStringLiteral("History of Present Illness"), entries.presentIllness},
            {QStringLiteral("Pertinent Past Medical History"), entries.pastHistory},
            {QStringLiteral("Pertinent Physical Examination Findings"), entries.physicalExam},
            {QStringLiteral("Course in the ER"), entries.courseInER}};
        // Escaping comes before the line breaks are replaced; the other way round, the inserted
        // <br> would itself be escaped and printed as text. A value of "a<b", a new line and "c"
        // becomes "a&lt;b<br>c". Empty parts keep their caption.
        for (const auto& [caption, value] : parts)
            html += QStringLiteral("<p><b>") + caption + QStringLiteral("</b><br>") +
                    value.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        // Cancelling the print dialog prints nothing and returns to the entry window.
        if (ui::ShowModal(&dialog) != QDialog::Accepted)
            return;
        QTextDocument document;
        document.setHtml(html);
        document.print(&printer);
    } catch (const std::exception& e) {
        ShowComponentError(e);
    }
}

// Opens the entry window for the current IdNum and blocks until it is closed. A blank number stops
// here, so no entries can be saved without a visit.
void CF4FormImpl::ShowEntry()
{
    if (IdNum.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("No visit is chosen for the CF4 entries."), ui::vbInformation, CF4Title);
        return;
    }
    // The form passes itself, so the window takes title, hospital, employee and station from the
    // values set on it beforehand.
    frmCF4Entry window(m_context.connection(), *this);
    ui::ShowModal(&window);
}

// Returns true only when the required texts are present in the database; in the other cases the
// user has already been told why.
bool CF4FormImpl::ValidateRequirements()
{
    if (IdNum.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("No visit is chosen for the CF4 entries."), ui::vbInformation, CF4Title);
        return false;
    }
    // Checks the saved row, not the text in an open window. A visit with nothing saved yet
    // therefore lists all three required entries as missing.
    const QStringList missing = MissingCF4Entries(LoadCF4(m_context.connection(), IdNum));
    if (missing.isEmpty())
        return true;
    ui::MsgBox(QStringLiteral("The CF4 entries of this visit are not complete. Please fill in: ") +
                   missing.join(QStringLiteral(", ")) + u'.',
               ui::vbInformation,
               CF4Title);
    return false;
}

// Shows the full list of problems with those saved for the visit ticked. As in the CF4 window,
// errors while loading go to the caller.
frmPatientProblem::frmPatientProblem(db::Connection& conn, QString idNum, QString userId, QWidget* parent)
    : QDialog(parent)
    , lblPatient(ui::named<QLabel>(this, QStringLiteral("lblPatient")))
    , lstProblems(ui::named<QListWidget>(this, QStringLiteral("lstProblems")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
    , m_conn(conn)
    , m_idNum(std::move(idNum))
    , m_userId(std::move(userId))
{
    setObjectName(QStringLiteral("frmPatientProblem"));
    setWindowTitle(QStringLiteral("Patient Problem"));
    // Uses the member, since the `idNum` parameter has already been moved from.
    lblPatient->setText(QStringLiteral("Problems of visit ") + m_idNum);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPatient);
    layout->addWidget(lstProblems, 1);
    layout->addLayout(buttons);
    resize(420, 420);

    // The saved codes are read first, so that each item can get its tick as it is made.
    db::Recordset chosen =
        conn.open(QStringLiteral("SELECT PPCODE FROM STATION..tbPatientProblem WHERE idnum = ?"), {m_idNum});
    QStringList ticked;
    for (chosen.MoveFirst(); !chosen.Eof(); chosen.MoveNext())
        ticked << chosen.Text(0).trimmed().toUpper();
    // The codes and descriptions come from the build file; the visit's own table of the same name
    // holds only what was ticked.
    db::Recordset list =
        conn.open(QStringLiteral("SELECT PPCODE, DESCRIPTION FROM BUILD_FILE..tbPatientProblem ORDER BY DESCRIPTION"));
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) {
        // Giving the list as parent also adds the item to it, and the list then owns it.
        auto* item = new QListWidgetItem(list.Text(1), lstProblems);
        // The code travels with the item, out of the user's sight, for cmdSave_Click to store.
        item->setData(Qt::UserRole, list.Text(0).trimmed());
        // Leaves out the selectable flag: a row can be ticked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Both sides are trimmed and in upper case, so a saved "a1 " still ticks the problem "A1".
        item->setCheckState(ticked.contains(list.Text(0).trimmed().toUpper()) ? Qt::Checked : Qt::Unchecked);
    }

    connect(cmdSave, &QPushButton::clicked, this, &frmPatientProblem::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the visit's whole set: all its rows are deleted and each ticked one is inserted again.
// Problems ticked earlier therefore also get the current user and time, and with nothing ticked
// the visit ends up with no rows.
void frmPatientProblem::cmdSave_Click()
{
    try {
        // Holds the delete and the inserts together: if an insert throws, Commit is not reached,
        // and the error is shown with the window still open.
        db::TransactionGuard tx(m_conn);
        m_conn.execute(QStringLiteral("DELETE FROM STATION..tbPatientProblem WHERE idnum = ?"), {m_idNum});
        for (int i = 0; i < lstProblems->count(); ++i) {
            if (lstProblems->item(i)->checkState() != Qt::Checked)
                continue;
            m_conn.execute(QStringLiteral("INSERT INTO STATION..tbPatientProblem (idnum, PPCODE, UserID, TransDate) "
                                          "VALUES (?, ?, ?, GETDATE())"),
                           {m_idNum, lstProblems->item(i)->data(Qt::UserRole), m_userId});
        }
        tx.Commit();
    } catch (const std::exception& e) {
        ShowComponentError(e);
        return;
    }
    ui::MsgBox(QStringLiteral("Patient problems saved."), ui::vbInformation, QStringLiteral("Patient Problem"));
    accept();
}

// The CF4 form is built from the member, because the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so `m_context` must stay declared
// before `m_cf4`.
CorvantaLibraryImpl::CorvantaLibraryImpl(CorvantaContext context)
    : m_context(std::move(context))
    , m_cf4(m_context)
{}

// The format source is optional; without one, `m_hospInfo` keeps the format it has.
void CorvantaLibraryImpl::initwithdb()
{
    if (m_context.hospNumFormat)
        m_hospInfo.SetFormat(m_context.hospNumFormat());
}

// Keeps the trimmed numbers for later calls, so a number of blanks counts as no patient in
// patientproblems.
void CorvantaLibraryImpl::SetPatient(const QString& hospNum, const QString& idNum, const QString&, bool)
{
    m_hospNum = hospNum.trimmed();
    m_idNum = idNum.trimmed();
}

// Works on the visit number from SetPatient; a hospital number alone is not enough, because the
// problems are stored by visit.
void CorvantaLibraryImpl::patientproblems()
{
    if (m_idNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("No patient is chosen."), ui::vbInformation, QStringLiteral("Patient Problem"));
        return;
    }
    frmPatientProblem window(m_context.connection(), m_idNum, m_context.employeeCode());
    ui::ShowModal(&window);
}

} // namespace suite
