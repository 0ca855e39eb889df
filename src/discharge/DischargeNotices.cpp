/*
 * Shows the discharge notices in one dialog and lets a user clear a single patient in another.
 * frmDischargeNotice loads its list while it is constructed and keeps the chosen admission number
 * in m_idNum, with m_valid telling whether a choice was made. frmClearPatient is filled through
 * SetPatient, which enables Save only for a notice that still waits; Save asks for a sign-in and
 * then calls ClearPatientForDischarge. Database errors in either dialog end in an error box, so
 * none of them leaves a constructor or a slot. RegisterDischargeNoticeWindows enters both dialogs
 * in the window registry under their names.
 */
#include "discharge/DischargeNotices.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SignIn.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "text/Convert.h"
#include "ui/Icons.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <algorithm>

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace discharge {

namespace {

const QString kNoticeNotification = QStringLiteral("Notification");
constexpr int kClearRemarksLength = 30;

// The rows and the legend both take their icons from here, so the legend matches what the list
// shows.
const QIcon& NoticeIcon(bool cleared)
{
    return ui::StandardIcon(cleared ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning);
}

// A date-time of a notice as the windows show it; empty for none.
QString NoticeMoment(const db::Recordset& rs, const QString& field)
{
    // A missing value gives an invalid date-time, which becomes an empty text and not a formatted
    // nonsense date.
    const QDateTime when = rs.DateTime(field);
    return when.isValid() ? text::FormatDateTime(when) : QString();
}

} // namespace

void ClearPatientForDischarge(db::Connection& conn, const QString& idNum, const QString& userId, const QString& remarks)
{
    QString stored = remarks;
    // Each apostrophe is stored as a backquote, so "can't" is kept as "can`t" and reads that way
    // when the notice is shown again. The change is made on a copy; the caller's text stays as it
    // was.
    stored.replace(u'\'', u'`');
    conn.callProc(QStringLiteral("PATIENT_DATA..spER_ClearPatientForDischarge"), {idNum, userId, stored});
}

frmDischargeNotice::frmDischargeNotice(QWidget* parent)
    : QDialog(parent)
    , lvwRequest(nullptr)
    , cmdSelect(nullptr)
    , cmdClose(nullptr)
    , imgClear(nullptr)
    , imgOpen(nullptr)
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notices"));
    auto* top = new QVBoxLayout(this);
    lvwRequest = ui::named<QTreeWidget>(this, QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRequest->setMinimumWidth(640);
    top->addWidget(lvwRequest);

    auto* legend = new QHBoxLayout;
    imgClear = ui::named<QLabel>(this, QStringLiteral("imgClear"));
    imgOpen = ui::named<QLabel>(this, QStringLiteral("imgOpen"));
    legend->addWidget(imgClear);
    legend->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    legend->addWidget(imgOpen);
    legend->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    legend->addStretch();
    cmdSelect = ui::named<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdClose = ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {cmdSelect, cmdClose}) {
        legend->addWidget(b);
    }
    top->addLayout(legend);
    ui::InstallKeyFilter(this);
    connect(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDischargeNotice::cmdClose_Click);
    connect(lvwRequest, &QTreeWidget::itemDoubleClicked, this, &frmDischargeNotice::cmdSelect_Click);
    // Enter on the list chooses its row, as a double-click does.
    connect(lvwRequest, &QTreeWidget::itemActivated, this, &frmDischargeNotice::cmdSelect_Click);
    // The list is read during construction. An error is shown here and the dialog still comes into
    // being, so its caller gets a usable window either way.
    try {
        LoadList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmDischargeNotice::LoadList()
{
    // An earlier choice is dropped before the read, so a load that fails cannot leave an old
    // admission number marked as valid. The rows, in contrast, are cleared only after the
    // procedure has returned.
    m_idNum.clear();
    m_valid = false;
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..spER_LoadDischargeNotice"));
    lvwRequest->clear();
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    lvwRequest->setColumnWidth(0, 200);
    lvwRequest->setColumnWidth(4, 140);
    // Fields are read by position: 0 to 4 fill the five columns in order, and 5 tells whether the
    // notice is cleared. A change in the procedure's field order would put values under the wrong
    // headings.
    for (const QVariantList& row : rs.Rows()) {
        const QDateTime notice = row.value(4).toDateTime();
        auto* item = new QTreeWidgetItem(lvwRequest,
                                         {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                          row.value(3).toString(),
                                          row.value(4).isNull() || !notice.isValid() ? QString()
                                                                                      : text::FormatDateTime(notice)});
        // The presence of a value in field 5 marks the notice as cleared; what the value says does
        // not matter.
        const bool cleared = !row.value(5).isNull();
        item->setIcon(0, NoticeIcon(cleared));
        // The flag is kept on the item so that RowShowsCleared can answer without judging by the
        // icon.
        item->setData(0, Qt::UserRole, cleared);
    }
    // Every column as wide as its texts (the notice time whole, with its AM or PM).
    for (int c = 0; c < lvwRequest->columnCount(); ++c) {
        // resizeColumnToContents can also shrink a column, so the width before it is remembered
        // and the larger one kept. The patient column stays at 200 when its texts need 150, and
        // grows to 260 when they need that.
        const int designed = lvwRequest->columnWidth(c);
        lvwRequest->resizeColumnToContents(c);
        lvwRequest->setColumnWidth(c, std::max(designed, lvwRequest->columnWidth(c)));
    }
    // And the list as wide as its columns, so that the notice time shows without scrolling.
    const int columns = lvwRequest->header()->length() + 2 * lvwRequest->frameWidth() +
                        lvwRequest->verticalScrollBar()->sizeHint().width();
    // The sum covers the columns, both frame edges and room for the vertical scroll bar. With
    // columns of 700, a frame of 1 and a bar of 16 the list becomes 718 wide; a sum below 640
    // leaves it at 640.
    lvwRequest->setMinimumWidth(std::max(640, columns));
    imgClear->setPixmap(NoticeIcon(true).pixmap(16, 16));
    imgOpen->setPixmap(NoticeIcon(false).pixmap(16, 16));
}

bool frmDischargeNotice::RowShowsCleared(int row) const
{
    const QTreeWidgetItem* item = lvwRequest->topLevelItem(row);
    // A row outside the list has no item and reads as not cleared, so callers need no range check.
    return item && item->data(0, Qt::UserRole).toBool();
}

void frmDischargeNotice::cmdSelect_Click()
{
    // Without a row to take, the slot returns and the dialog stays open. A notice already cleared
    // can be chosen as well, since its state is not tested here.
    const int row = ui::TakenRow(*lvwRequest);
    QTreeWidgetItem* chosen = row < 0 ? nullptr : lvwRequest->topLevelItem(row);
    if (!chosen)
        return;
    // Column 2 is where LoadList puts the admission number, so the two must be changed together.
    // Both members are set before accept(), as the caller may read them once the dialog ends.
    m_idNum = chosen->text(2);
    m_valid = true;
    accept();
}

void frmDischargeNotice::cmdClose_Click()
{
    // Clears the choice of an earlier Select, so that a dialog closed here does not report a
    // patient.
    m_idNum.clear();
    m_valid = false;
    reject();
}

// The window has no frame and thus no title bar, which is why the title is repeated as a bold
// heading inside it.
frmClearPatient::frmClearPatient(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient for Discharge"));
    auto* top = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    top->addWidget(heading);
    // Each call adds a titled group below the previous one, so the order of the calls is the order
    // on the screen.
    auto frame = [this, top](const QString& caption) {
        auto* box = new QGroupBox(caption, this);
        auto* form = new QFormLayout(box);
        top->addWidget(box);
        return form;
    };
    // These boxes only display the notice; the clearing remarks are the one field a user can type
    // in.
    auto box = [this](QFormLayout* form, const QString& label, const QString& name) {
        auto* edit = ui::named<QLineEdit>(this, name);
        edit->setReadOnly(true);
        form->addRow(label, edit);
        return edit;
    };
    QFormLayout* name = frame(QStringLiteral("Patient's Name"));
    txtSname = box(name, QStringLiteral("Last Name"), QStringLiteral("txtSname"));
    txtFname = box(name, QStringLiteral("First Name"), QStringLiteral("txtFname"));
    txtMname = box(name, QStringLiteral("Middle Name"), QStringLiteral("txtMname"));
    QFormLayout* hospital = frame(QStringLiteral("Hospital Information"));
    txtHospNo = box(hospital, QStringLiteral("Hospital No."), QStringLiteral("txtHospNo"));
    txtAdmNo = box(hospital, QStringLiteral("Admission No."), QStringLiteral("txtAdmNo"));
    txtAdmDate = box(hospital, QStringLiteral("Admission Date"), QStringLiteral("txtAdmDate"));
    txtRoomNo = box(hospital, QStringLiteral("Room No."), QStringLiteral("txtRoomNo"));
    txtDoctor = box(hospital, QStringLiteral("Attending Doctor"), QStringLiteral("txtDoctor"));
    QFormLayout* notice = frame(QStringLiteral("Notice Information"));
    txtNoticeDate = box(notice, QStringLiteral("Notice Date/Time"), QStringLiteral("txtNoticeDate"));
    txtOrderDate = box(notice, QStringLiteral("Order Date/Time"), QStringLiteral("txtOrderDate"));
    txtDischargeNurse = box(notice, QStringLiteral("Discharge Nurse"), QStringLiteral("txtDischargeNurse"));
    txtRemarks = box(notice, QStringLiteral("Remarks"), QStringLiteral("txtRemarks"));
    QFormLayout* clearing = frame(QStringLiteral("Clearing Information"));
    txtClearedBy = box(clearing, QStringLiteral("Cleared by"), QStringLiteral("txtClearedBy"));
    txtClearDate = box(clearing, QStringLiteral("Date Cleared"), QStringLiteral("txtClearDate"));
    txtClearRemarks = ui::named<QPlainTextEdit>(this, QStringLiteral("txtClearRemarks"));
    txtClearRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    clearing->addRow(QStringLiteral("Remarks"), txtClearRemarks);
    // At most 30 characters, typed or pasted.
    connect(txtClearRemarks, &QPlainTextEdit::textChanged, this, [this] {
        const QString typed = txtClearRemarks->toPlainText();
        // setPlainText raises textChanged again, but the second pass finds exactly 30 characters
        // and stops there. It also puts the cursor at the start, hence the move to the end. Stored
        // remarks shown by LoadNotice pass through the same limit.
        if (typed.size() > kClearRemarksLength) {
            txtClearRemarks->setPlainText(typed.left(kClearRemarksLength));
            txtClearRemarks->moveCursor(QTextCursor::End);
        }
    });

    cmdSave = ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdIgnore = ui::named<QPushButton>(this, QStringLiteral("cmdIgnore"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdIgnore}) {
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    // Save acts only on a notice that was read and is still waiting.
    cmdSave->setEnabled(false);
    ui::InstallKeyFilter(this);
    foundation::DiscardApostrophes(this);
    connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::cmdSave_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the visit number is taken from `patient`; the name, room and the rest come fresh from the
// database.
void frmClearPatient::SetPatient(const shell::PatientRef& patient)
{
    try {
        LoadNotice(patient.idNum);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmClearPatient::LoadNotice(const QString& idNum)
{
    // Save is switched off before the read, so neither an error nor an empty result can leave it
    // enabled from the patient shown before.
    cmdSave->setEnabled(false);
    txtClearRemarks->setReadOnly(false);
    const db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("PATIENT_DATA..spER_LoadDischargeNoticePatient"), {idNum});
    if (rs.IsEmpty())
        return;
    txtSname->setText(rs.Text(QStringLiteral("LastName")));
    txtFname->setText(rs.Text(QStringLiteral("FirstName")));
    txtMname->setText(rs.Text(QStringLiteral("MiddleName")));
    txtHospNo->setText(rs.Text(QStringLiteral("HospNum")));
    txtAdmNo->setText(rs.Text(QStringLiteral("IdNum")));
    txtAdmDate->setText(NoticeMoment(rs, QStringLiteral("AdmDate")));
    txtRoomNo->setText(rs.Text(QStringLiteral("RoomID")));
    txtDoctor->setText(rs.Text(QStringLiteral("Doctor")));
    txtNoticeDate->setText(NoticeMoment(rs, QStringLiteral("Noticedate")));
    txtOrderDate->setText(NoticeMoment(rs, QStringLiteral("OrderedDate")));
    txtDischargeNurse->setText(rs.Text(QStringLiteral("DischargeNurse")));
    txtRemarks->setText(rs.Text(QStringLiteral("Remarks")));
    // ClearDate alone decides the state. Without it the page reads "For clearing" and the remarks
    // can be typed; with it the stored remarks are shown and locked.
    const bool cleared = !rs.IsNull(QStringLiteral("ClearDate"));
    // The user by name, as every page names a user: the one who cleared, else the one who would.
    txtClearedBy->setText(rs.IsNull(QStringLiteral("UserID")) ? foundation::EmployeeName() : rs.Text(QStringLiteral("UserID")));
    txtClearDate->setText(cleared ? NoticeMoment(rs, QStringLiteral("ClearDate")) : QStringLiteral("For clearing"));
    txtClearRemarks->setPlainText(cleared ? rs.Text(QStringLiteral("ClearRemarks")) : QString());
    txtClearRemarks->setReadOnly(cleared);
    // The admission number must be present because cmdSave_Click sends the text of that box, not
    // the `idNum` passed to this method.
    cmdSave->setEnabled(!cleared && !txtAdmNo->text().trimmed().isEmpty());
}

void frmClearPatient::cmdSave_Click()
{
    // Covers a direct call of the slot, which would bypass the disabled button.
    if (!cmdSave->isEnabled())
        return;
    try {
        // The clearance is recorded under the user who signs in at this point, who need not be the
        // one named in txtClearedBy. An empty id ends the command with nothing written and the
        // dialog still open.
        const QString userId = foundation::SignInForCommand(this);
        if (userId.isEmpty())
            return;
        {
                    ClearPatientForDischarge(foundation::Db(), txtAdmNo->text(), userId, txtClearRemarks->toPlainText());
        }
        // A failed call throws past this message and past accept(), so success is announced only
        // after the procedure has returned, and the typed remarks remain for another try.
        ui::MsgBox(QStringLiteral("Patient has been cleared for discharge."), ui::vbInformation, kNoticeNotification);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Has to run before either window is requested from the registry by name. Each factory call builds
// a new dialog, which Qt deletes along with `parent` when one is given.
void RegisterDischargeNoticeWindows()
{
    ui::RegisterWindow(QStringLiteral("frmDischargeNotice"), [](QWidget* parent) { return new frmDischargeNotice(parent); });
    ui::RegisterWindow(QStringLiteral("frmClearPatient"), [](QWidget* parent) { return new frmClearPatient(parent); });
}

} // namespace discharge
