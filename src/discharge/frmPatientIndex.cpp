/*
 * Finds a patient from a typed number or name, shows the particulars, and lists the visits and the
 * log of record updates. txtHospNum_Validate is the centre: leaving the entry box, the search
 * button, Refresh and the return from a record update all run it, and it fills both grids.
 * RowVisit reads the visit number from the taken row for the record update and for the
 * certificate. The certificate uses the visit remembered in m_certificateIdNum, which each search
 * of a non-blank entry clears first.
 */
#include "discharge/frmPatientIndex.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "discharge/ERRecord.h"
#include "foundation/BoundGrid.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/SignIn.h"
#include "foundation/clsParameters.h"
#include "shell/WindowContracts.h"
#include "text/PrintRules.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace discharge {

namespace {

const QString kGuidelineIdle = QStringLiteral(
    "Guideline: Enter Hospital No. or type in the name of the patient (Lastname, FirstName, MiddleName) then press ENTER.");
const QString kGuidelineTyping = QStringLiteral(
    "Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, MiddleName) then press enter "
    "to continue...");

// Cuts the grid down to a header row and names the columns after the record set's fields, shifted
// by one because column 0 is a narrow fixed column. Four fields give five columns, with field 0 in
// column 1. Both lists call it just before BindRecordset.
void HeadersFrom(ui::FlexGrid& grid, const db::Recordset& rs)
{
    grid.SetRows(1);
    grid.SetCols(rs.FieldCount() + 1);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetColWidth(0, 1);
    for (int c = 0; c < rs.FieldCount(); ++c)
        grid.SetTextMatrix(0, c + 1, rs.FieldName(c));
}

// Shows a window of the registry modally with the visit handed to it.
void ShowOnVisit(QWidget* parent, const QString& name, const shell::PatientRef& visit)
{
    QWidget* window = ui::CreateWindow(name, parent);
    auto* dialog = qobject_cast<QDialog*>(window);
    // A name that gives no window, or one that is not a dialog, ends here; deleting a null pointer
    // does nothing.
    if (!dialog) {
        delete window;
        return;
    }
    // The visit is handed over before the window is shown, so a window that loads on its first
    // show already knows which visit to read. A window without this interface is simply shown.
    if (auto* input = shell::WindowAs<shell::IPatientWindowInput>(dialog))
        input->SetPatient(visit);
    ui::ShowModal(dialog);
    // ShowModal has returned by now, so the window is finished with and is freed here instead of
    // waiting for its parent to go.
    delete dialog;
}

} // namespace

frmPatientIndex::frmPatientIndex(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPatientIndex"));
    setWindowTitle(QStringLiteral("ER Patient Index"));
    txtHospNum = ui::named<QLineEdit>(this, QStringLiteral("txtHospNum"));
    Command1 = ui::named<QToolButton>(this, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("..."));
    txtPatientName = ui::named<QLineEdit>(this, QStringLiteral("txtPatientName"));
    for (int i = 0; i < 3; ++i)
        txtAddress[static_cast<size_t>(i)] = ui::named<QLineEdit>(this, QStringLiteral("txtAddress_%1").arg(i));
    txtBirthDate = ui::named<QLineEdit>(this, QStringLiteral("txtBirthDate"));
    txtAge = ui::named<QLineEdit>(this, QStringLiteral("txtAge"));
    txtSex = ui::named<QLineEdit>(this, QStringLiteral("txtSex"));
    txtBloodType = ui::named<QLineEdit>(this, QStringLiteral("txtBloodType"));
    txtFileNumber = ui::named<QLineEdit>(this, QStringLiteral("txtFileNumber"));
    txtFileNumber->setEnabled(false);
    for (QLineEdit* shown : {txtPatientName, txtAddress[0], txtAddress[1], txtAddress[2], txtBirthDate, txtAge, txtSex,
                             txtBloodType})
        shown->setReadOnly(true);
    Label3 = ui::named<QLabel>(this, QStringLiteral("Label3"), kGuidelineIdle);
    tabAdmissions = ui::named<QTabWidget>(this, QStringLiteral("tabAdmissions"));
    grdAdmissionList = ui::named<ui::FlexGrid>(tabAdmissions, QStringLiteral("grdAdmissionList"));
    grdUpdates = ui::named<ui::FlexGrid>(tabAdmissions, QStringLiteral("grdUpdates"));
    tabAdmissions->addTab(grdAdmissionList, QStringLiteral("&Admission/Discharge"));
    tabAdmissions->addTab(grdUpdates, QStringLiteral("User Updates"));
    // Both lists stay disabled until a search brings rows for them. The context menu checks the
    // same state of the visit list.
    grdAdmissionList->setEnabled(false);
    grdUpdates->setEnabled(false);
    cmdRefresh = ui::named<QPushButton>(this, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"));
    cmdClose = ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    mnuPop = new QMenu(QStringLiteral("Menu"), this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    QAction* certificate = mnuPop->addAction(QStringLiteral("Medical Certificate"));
    certificate->setObjectName(QStringLiteral("mnuMedCert"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Hospital No."), this), 0, 0);
    grid->addWidget(txtHospNum, 0, 1);
    grid->addWidget(Command1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("File No."), this), 0, 3);
    grid->addWidget(txtFileNumber, 0, 4);
    const std::pair<const char*, QLineEdit*> particulars[] = {
        {"Patient Name", txtPatientName}, {"House/Stree#", txtAddress[0]}, {"Barangay", txtAddress[1]},
        {"Town/Province", txtAddress[2]}, {"Birth Date", txtBirthDate},   {"Age", txtAge},
        {"Sex", txtSex},                  {"B.T.", txtBloodType}};
    int row = 1;
    for (const auto& [caption, box] : particulars) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        grid->addWidget(box, row, 1, 1, 4);
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    Label3->setWordWrap(true); // the guideline takes two lines beside the buttons, not cut short
    buttons->addWidget(Label3, 1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(tabAdmissions, 1);
    top->addLayout(buttons);
    resize(900, 600);
    move(6, 6);

    ui::InstallKeyFilter(this);
    foundation::DiscardApostrophes(this);
    txtHospNum->installEventFilter(this);
    // Context menu events reach a scrolling grid through its viewport, so the filter has to sit
    // there and not on the grid itself.
    grdAdmissionList->viewport()->installEventFilter(this);
    // The button searches even when the text has not changed, unlike leaving the box, which skips
    // a text that was already found.
    connect(Command1, &QToolButton::clicked, this, [this] { txtHospNum_Validate(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        try {
            // The patient held by the search component is read again first, so the search that
            // follows can show fresh particulars. With no patient held there is nothing to
            // refresh. A failure is reported and the search still runs.
            if (components::PatientSearch().PatientMaster().HospitalNumber.size() > 0)
                components::PatientSearch().PatientMaster().Refresh();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        txtHospNum_Validate();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A single click only remembers the visit for the certificate; opening the record takes a
    // double-click or Enter.
    connect(grdAdmissionList, &ui::FlexGrid::Click, this, [this] { m_certificateIdNum = RowVisit(); });
    connect(grdAdmissionList, &ui::FlexGrid::DblClick, this, &frmPatientIndex::grdAdmissionList_DblClick);
    // From the keyboard: Enter on a visit reopens it, as a double-click does.
    connect(grdAdmissionList, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key != 13)
            return;
        key = 0;
        m_certificateIdNum = RowVisit();
        grdAdmissionList_DblClick();
    });
    connect(certificate, &QAction::triggered, this, &frmPatientIndex::mnuMedCert_Click);
}

// Gives the visit number of the taken row, or an empty string when no row is taken or it is the
// header. Column 3 is the third field of sp_ER_PatientIndex because of the shift in HeadersFrom,
// so a change in that procedure's field order must be followed here.
QString frmPatientIndex::RowVisit() const
{
    const int row = ui::TakenRow(*grdAdmissionList);
    return row > 0 ? grdAdmissionList->TextMatrix(row, 3).trimmed() : QString();
}

// Returns true once a patient is found, even one without visits, and false for a blank entry, no
// match or an error. A blank entry changes nothing on the window.
bool frmPatientIndex::txtHospNum_Validate()
{
    const QString entry = txtHospNum->text();
    if (entry.trimmed().isEmpty())
        return false;
    // Forgotten before the search, so a certificate cannot be opened for a visit of the patient
    // shown before.
    m_certificateIdNum.clear();
    try {
        const foundation::NameParts parts = foundation::SplitNameParts(entry);
        components::clsPatientSearch& search = components::PatientSearch();
        if (!search.ValidatePatient(parts.part1, parts.part2, parts.part3))
            return false;
        const components::PatientMasterRecord& p = search.PatientMaster();
        const QString hospNum = p.HospitalNumber;
        // The box ends up holding the hospital number even when a name was typed. The later calls
        // that read the patient from this box depend on that.
        txtHospNum->setText(hospNum);
        // The middle name brings its own comma, so a patient without one shows as "Cruz, Ana" with
        // nothing trailing.
        QString name = p.LastName.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed();
        if (!p.MiddleName.isEmpty())
            name += QStringLiteral(", ") + p.MiddleName;
        txtPatientName->setText(name);
        txtAddress[0]->setText(p.Address.HouseStreet);
        txtAddress[1]->setText(p.Address.Barangay);
        txtAddress[2]->setText(p.Address.Town + QStringLiteral(", ") + p.Address.Province);
        txtBirthDate->setText(p.BirthDate.isValid() ? p.BirthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
        txtAge->setText(p.Age);
        txtBloodType->setText(p.BloodType);
        txtSex->setText(p.Sex == u"M" ? QStringLiteral("M") : QStringLiteral("F"));

        const db::Recordset rs =
            foundation::Db().callProc(QStringLiteral("Patient_Data..sp_ER_PatientIndex"), {hospNum});
        HeadersFrom(*grdAdmissionList, rs);
        foundation::BindRecordset(*grdAdmissionList, rs);
        // The visits' dates as the program writes dates, and every column wide enough to read.
        foundation::ShowDateColumn(*grdAdmissionList, QStringLiteral("Adm. Date"));
        foundation::ShowDateColumn(*grdAdmissionList, QStringLiteral("Dcr. Date"));
        // The widths are measured on the texts as shown, so this has to come after the binding and
        // the date formatting. Column 0 is the narrow fixed column and is left out.
        for (int c = 1; c < grdAdmissionList->Cols(); ++c)
            foundation::WidenColumnFor(*grdAdmissionList, c, foundation::LongestText(*grdAdmissionList, c));
        grdAdmissionList->setEnabled(!rs.IsEmpty());
        if (!rs.IsEmpty()) {
            // The visits of the patient whose number was typed: the first one offered.
            ui::OfferFirstRow(*grdAdmissionList, hospNum);
            grdAdmissionList->setFocus();
        } else {
            // Having no visits is not a failed search: the particulars stay, the update log is
            // still loaded and the result is true.
            ui::MsgBox(QStringLiteral("This patient has no consultation record on file."), ui::vbCritical,
                       QStringLiteral("Notification"));
        }
        LoadUpdates(hospNum);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Catches its own errors, so a log that cannot be read is reported without turning the patient
// search into a failure.
void frmPatientIndex::LoadUpdates(const QString& hospNum)
{
    try {
        // The user's names from the employee file the log is joined to; his middle name from the
        // employee table that keeps one (the file of last and first names has none).
        db::Recordset found = foundation::Db().open(
            QStringLiteral("SELECT A.TransDate, A.IDNum, B.Lastname, B.Firstname, A.Remarks, A.UserID, B.EmployeeID, "
                           "C.MiddleName "
                           "FROM PATIENT_DATA..tbERRecordUpdate A "
                           "LEFT OUTER JOIN PASSWORD..tbPasswordMaster B ON A.UserID = B.EmployeeID "
                           "LEFT OUTER JOIN PASSWORD..tbPasswordMain C ON C.EmployeeID = B.EmployeeID "
                           "WHERE A.HospNum = ? ORDER BY A.TransDate DESC"),
            {hospNum});
        // The user by name, as every window and page names him.
        QVector<QVariantList> rows = found.TakeRows();
        for (QVariantList& row : rows) {
            // The name is made while the row still has its eight columns. The next line then cuts
            // the row to date, visit, user and remarks, the four headings given to the new record
            // set.
            const QString user = text::UserName(row.at(5), row.at(6), row.at(2), row.at(3), row.at(7));
            row = {row.at(0), row.at(1), user, row.at(4)};
        }
        const db::Recordset rs(
            {QStringLiteral("Date"), QStringLiteral("Adm.#"), QStringLiteral("User Name"), QStringLiteral("Remarks")},
            std::move(rows));
        HeadersFrom(*grdUpdates, rs);
        foundation::BindRecordset(*grdUpdates, rs);
        grdUpdates->setEnabled(!rs.IsEmpty());
        if (!rs.IsEmpty()) {
            grdUpdates->SetColWidth(1, 2000);
            grdUpdates->SetColWidth(2, 1000);
            grdUpdates->SetColWidth(3, 4000);
            grdUpdates->SetColWidth(4, 4000);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Does nothing at one site or when no visit is taken. The access right is asked for only after
// that, so the refusal message appears only for a visit that could have been opened.
void frmPatientIndex::grdAdmissionList_DblClick()
{
    if (foundation::G().HospitalClientCode == SiteTELQ)
        return;
    const QString visit = RowVisit();
    if (visit.isEmpty())
        return;
    if (!foundation::CheckUserRight(QStringLiteral("15"))) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right for ER Result Entry."), ui::vbInformation,
                   QStringLiteral("Notification"));
        return;
    }
    ShowOnVisit(this, QStringLiteral("frmUpdateERRecord"), {txtHospNum->text().trimmed(), visit, txtPatientName->text()});
    // The update may have changed the visit and added to the log, so both lists are read again.
    // This also forgets the visit remembered for the certificate.
    txtHospNum_Validate();
}

void frmPatientIndex::mnuMedCert_Click()
{
    if (m_certificateIdNum.isEmpty())
        return;
    ShowOnVisit(this, QStringLiteral("frmMedCert"), {txtHospNum->text().trimmed(), m_certificateIdNum,
                                                     txtPatientName->text()});
}

bool frmPatientIndex::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtHospNum) {
        if (event->type() == QEvent::FocusIn) {
            Label3->setText(kGuidelineTyping);
        } else if (event->type() == QEvent::FocusOut) {
            Label3->clear();
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A popup or another window taking the focus does not count as leaving the box. A text
            // equal to the last one found is not searched again.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                txtHospNum->text() != m_validatedText) {
                if (txtHospNum_Validate()) {
                    // Stored after the search, which has replaced the typed name with the hospital
                    // number. Keeping the name instead would make the next leave search again.
                    m_validatedText = txtHospNum->text();
                } else {
                    // With nothing remembered, the same failed text is searched again on the next
                    // leave. An emptied box is sent back once; after that it equals the cleared
                    // text and can be left.
                    m_validatedText.clear();
                    // Queued because the focus is still on its way to the next control; set at
                    // once, it could be overridden when that change completes.
                    QMetaObject::invokeMethod(txtHospNum, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
                }
            }
        }
    } else if (watched == grdAdmissionList->viewport() && event->type() == QEvent::ContextMenu) {
        // Returning true swallows the event, so no menu appears when certificates are switched off
        // or the list is disabled.
        if (!foundation::Parameters().ShowMedicalCert() || !grdAdmissionList->isEnabled())
            return true;
        // The certificate is for the row the menu opens on.
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const int row = grdAdmissionList->rowAt(menuEvent->pos().y());
        // A right-click on the header or below the last row leaves the current row as it was, and
        // the certificate is then for that row.
        if (row > 0)
            grdAdmissionList->SetRow(row);
        m_certificateIdNum = RowVisit();
        mnuPop->exec(menuEvent->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discharge
