/*
 * Links a doctor with a resident through one stored procedure call. ShowBuildFile is the way in:
 * it runs the transaction sign-in, checks the right of the user left in G().ValidatedUserID, and
 * only then opens the window. There, Enter in the doctor box looks the doctor up, and Save checks
 * both entries before storing them under that same user ID. The code search component is shared
 * with the rest of the program and its search mode is state: key presses in the doctor box switch
 * it on, the silent check switches it off and on again.
 */
#include "foundation/frmBuildFile.h"

#include "components/clsCodeSearch.h"
#include "db/Connection.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SignIn.h"
#include "foundation/UserSearchPanel.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace foundation {

frmBuildFile::frmBuildFile(components::clsCodeSearch* codeSearch, QWidget* parent)
    : QDialog(parent)
    , txtDoctorID(ui::named<QLineEdit>(this, QStringLiteral("txtDoctorID")))
    , txtDoctorName(ui::named<QLineEdit>(this, QStringLiteral("txtDoctorName")))
    , ucResident(ui::named<UserSearchPanel>(this, QStringLiteral("ucResident")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , cmdExit(ui::named<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit")))
    , m_codeSearch(codeSearch)
{
    setObjectName(QStringLiteral("frmBuildFile"));
    setWindowTitle(QStringLiteral("Build File"));
    txtDoctorName->setReadOnly(true);
    // The name comes from the look-up, not from typing, so Tab and mouse clicks pass this box by.
    txtDoctorName->setFocusPolicy(Qt::NoFocus);
    txtDoctorID->setProperty("enterHandled", true);

    auto* doctor = new QHBoxLayout;
    doctor->addWidget(txtDoctorID, 1);
    doctor->addWidget(txtDoctorName, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Doctor"), this), 0, 0);
    grid->addLayout(doctor, 0, 1);
    // The label and the resident's boxes share the top of their row, whether or not the
    // employee list below the boxes is open.
    auto* resident = ui::named<QLabel>(this, QStringLiteral("lblResident"), QStringLiteral("Resident"));
    // A label centres its text vertically. With at least the height of the ID box, its text lines
    // up with that box although the row is aligned to the top.
    resident->setMinimumHeight(ucResident->txtEmployeeID->sizeHint().height());
    grid->addWidget(resident, 1, 0, Qt::AlignTop);
    grid->addWidget(ucResident, 1, 1, Qt::AlignTop);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Row 2 is left empty and takes all spare height, which keeps the buttons at the bottom edge.
    grid->setRowStretch(2, 1);
    resize(560, 320);

    ui::InstallKeyFilter(this);
    txtDoctorID->installEventFilter(this);
    connect(txtDoctorID, &QLineEdit::returnPressed, this, &frmBuildFile::txtDoctorID_Enter);
    connect(cmdSave, &QPushButton::clicked, this, &frmBuildFile::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmBuildFile::eventFilter(QObject* watched, QEvent* event)
{
    // Every key typed in the doctor box puts the code search into its interactive mode.
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress && m_codeSearch) {
        // An exception must not travel through Qt's event delivery, so it is caught and shown
        // here.
        try {
            m_codeSearch->SetSearchMode(true);
        } catch (const std::exception& e) {
            ShowErrorBox(e);
        }
    }
    // The key is not used up here: the search mode is set first, then the box still receives the
    // key.
    return QDialog::eventFilter(watched, event);
}

// Replaces the typed text by the code of the doctor found and shows the name as "Last, First", for
// example "Doe, Jane". When the search gives no doctor, both boxes are emptied so that no earlier
// name is left standing. After an error both boxes keep their contents.
void frmBuildFile::txtDoctorID_Enter()
{
    try {
        // Thrown inside the try, so an absent component ends in the error box like a failed
        // search.
        if (!m_codeSearch)
            throw std::runtime_error("The code search component is not available.");
        if (m_codeSearch->SearchListing(txtDoctorID->text(), components::CodeSearchDoctor)) {
            const components::CodeSearchDoctorRecord& doctor = m_codeSearch->DoctorRecord();
            txtDoctorID->setText(doctor.ResultCode);
            txtDoctorName->setText(doctor.LastName + QStringLiteral(", ") + doctor.FirstName);
        } else {
            txtDoctorID->clear();
            txtDoctorName->clear();
        }
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

// Unlike the look-up on Enter, this lets errors rise to the caller and leaves both boxes alone
// when no doctor is found.
bool frmBuildFile::IsValidDoctorCode()
{
    if (!m_codeSearch)
        throw std::runtime_error("The code search component is not available.");
    // The order matters: the mode goes off before the search so that it asks nothing, and on again
    // before the result is used, so the next Enter searches interactively.
    m_codeSearch->SetSearchMode(false);
    const bool found = m_codeSearch->SearchListing(txtDoctorID->text(), components::CodeSearchDoctor);
    m_codeSearch->SetSearchMode(true);
    if (found) {
        const components::CodeSearchDoctorRecord& doctor = m_codeSearch->DoctorRecord();
        txtDoctorName->setText(doctor.LastName + QStringLiteral(", ") + doctor.FirstName);
    }
    return found;
}

void frmBuildFile::cmdSave_Click()
{
    try {
        // A doctor or resident typed and left without a pick is linked only when it names one;
        // an empty box is stored empty.
        if (!text::TrimBlanks(txtDoctorID->text()).isEmpty() && !IsValidDoctorCode()) {
            ui::MsgBox(
                QStringLiteral("Doctor code does not exist."), ui::vbInformation, QStringLiteral("Notification"));
            ui::FocusRefusedField(txtDoctorID);
            return;
        }
        // The emptiness test comes first, so a box holding only blanks is not looked up and cannot
        // be refused.
        if (!text::TrimBlanks(ucResident->EmployeeID()).isEmpty() && !ucResident->IsValidEmployeeID()) {
            ui::MsgBox(QStringLiteral("Code does not exist."), ui::vbInformation, QStringLiteral("Notification"));
            ui::FocusRefusedField(ucResident->txtEmployeeID);
            return;
        }
        // The values go by position: doctor ID and name, resident ID and name, then the signed-in
        // user. The names are read after the checks above because IsValidDoctorCode has just
        // rewritten the doctor's name from the record found.
        Db().callProc(QStringLiteral("STATION..spERSave"),
                      {text::TrimBlanks(txtDoctorID->text()),
                       text::TrimBlanks(txtDoctorName->text()),
                       text::TrimBlanks(ucResident->EmployeeID()),
                       text::TrimBlanks(ucResident->EmployeeName()),
                       text::TrimBlanks(G().ValidatedUserID)});
    } catch (const std::exception& e) {
        ShowErrorBox(e); // the window keeps the entries
        return;
    }
    ui::MsgBox(QStringLiteral("Added to Build File."), ui::vbInformation, QStringLiteral("Notification"));
    accept();
}

void ShowBuildFile(components::clsCodeSearch* codeSearch, QWidget* parent)
{
    try {
        {
            // The inner block destroys the sign-in window before the right is checked. Its outcome
            // is taken from G().ValidatedUserID, not from the return value of ShowModal.
            frmTransaction_UserValidation signIn(parent);
            ui::ShowModal(&signIn);
        }
        if (!CheckUserRight(QStringLiteral("26"), G().ValidatedUserID)) {
            ui::MsgBox(QStringLiteral("Sorry, you don't have access right for Build File."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
            return;
        }
        frmBuildFile window(codeSearch, parent);
        ui::ShowModal(&window);
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

} // namespace foundation
