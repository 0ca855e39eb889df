/*
 * Finds billed or out-patient visits and turns the picked one into the current patient and the
 * receivable window's account. Search fills and colours the list; a double-click or Enter on a row
 * goes to Pick, which checks the account, loads patient and visit, writes the result and closes
 * the dialog with accept. The patient type buttons decide both what is searched and how a pick is
 * loaded, so changing them empties the list. The list's enabled flag is shared state: while it is
 * off, Pick and ShowRecordNumber do nothing. Unload takes back the menu entries that a pick
 * switched on.
 */
#include "charges/frmSearchRecievable.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "shell/WindowContracts.h"
#include "text/Convert.h"
#include "text/PrintRules.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace charges {

namespace {

// The two colours are repeated as style sheets on the legend labels in the constructor; change
// both places together.
const QColor kBilledColour(0, 0, 255);
const QColor kCashBasisColour(255, 0, 0);

// An invalid date, such as the discharge of a patient still admitted, becomes empty text.
QString VisitDate(const QDateTime& d)
{
    return d.isValid() ? text::FormatDateTime(d) : QString();
}

} // namespace

// The account is kept as a reference, so it must outlive this dialog. The menu entries may be null
// and are tested before each use.
frmSearchRecievable::frmSearchRecievable(ReceivableAccount& account, shell::IMainWindowEntries* entries, QWidget* parent)
    : QDialog(parent)
    , m_account(account)
    , m_entries(entries)
{
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* category = new QGroupBox(QStringLiteral("Search Category"), this);
    auto* categoryLayout = new QGridLayout(category);
    const char* const labels[] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        txtSearch[size_t(i)] = new QLineEdit(category);
        txtSearch[size_t(i)]->setObjectName(QStringLiteral("txtSearch_") + QString::number(i));
        txtSearch[size_t(i)]->setProperty("enterHandled", true);
        // The filter does three jobs for these boxes: it runs the search on Enter, stops unwanted
        // characters and empties the other boxes on entry.
        txtSearch[size_t(i)]->installEventFilter(this);
        categoryLayout->addWidget(new QLabel(QLatin1String(labels[i]), category), i, 0);
        categoryLayout->addWidget(txtSearch[size_t(i)], i, 1);
    }
    // The numbers are taken as typed.
    txtSearch[1]->setProperty("noUpperCase", true);
    txtSearch[2]->setProperty("noUpperCase", true);
    top->addWidget(category, 2);
    auto* type = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto* typeLayout = new QVBoxLayout(type);
    const char* const types[] = {"In Patient", "Out Patient"};
    for (int i = 0; i < 2; ++i) {
        optPatientType[size_t(i)] = new QRadioButton(QLatin1String(types[i]), type);
        optPatientType[size_t(i)]->setObjectName(QStringLiteral("optPatientType_") + QString::number(i));
        typeLayout->addWidget(optPatientType[size_t(i)]);
        // The rows found under one type would be loaded as the other by Pick, so they go. The
        // signal is clicked and not toggled: setChecked below does not raise it, which matters
        // because the list does not exist yet at that point.
        connect(optPatientType[size_t(i)], &QRadioButton::clicked, this, [this] { ClearPatientList(); });
    }
    optPatientType[0]->setChecked(true);
    top->addWidget(type, 1);
    auto* buttons = new QVBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Search"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // There is nothing to search for yet; typing in a box enables the button.
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    top->addLayout(buttons);
    layout->addLayout(top);

    mshflexList = new ui::FlexGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setMinimumSize(760, 260);
    // Lets Enter on a row pick it, as a double-click does.
    mshflexList->installEventFilter(this);
    layout->addWidget(mshflexList, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Rec. No."), this));
    lblRecNum = new QLabel(this);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    bottom->addWidget(lblRecNum);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    bottom->addWidget(lblMessage, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    bottom->addWidget(ProgressBar1);
    auto* billed = new QLabel(QStringLiteral("Billed Patient"), this);
    billed->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
    auto* cash = new QLabel(QStringLiteral("Cash Basis Patient"), this);
    cash->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    bottom->addWidget(billed);
    bottom->addWidget(cash);
    layout->addLayout(bottom);

    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = txtSearch[size_t(i)];
        // The button follows the box that changed last. That is enough because entering a box
        // empties the other two, so the one being typed in is the one with text.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { Command1->setEnabled(!t.isEmpty()); });
    }
    connect(Command1, &QPushButton::clicked, this, [this] { foundation::Handled([this] { Search(); }); });
    // Rejecting only hides the dialog, so the typed text and the list are still there when it is
    // shown again.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(mshflexList, &ui::FlexGrid::DblClick, this, [this] {
        foundation::Handled([this] { Pick(ui::TakenRow(*mshflexList)); });
    });
    connect(mshflexList, &ui::FlexGrid::EnterCell, this, [this] { ShowRecordNumber(); });
    ui::InstallKeyFilter(this);
    // Must come after the list and the record label are made, since it uses both. The dialog so
    // starts with headings and a disabled list.
    ClearPatientList();
}

// Returning true swallows the event and false lets the widget have it. The filter sits on the
// three search boxes and the list.
bool frmSearchRecievable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // One search category at a time: entering a box empties the other two.
        for (int i = 0; i < 3; ++i) {
            if (watched != txtSearch[size_t(i)])
                continue;
            // Entering the hospital number box, for example, clears the last name and the
            // admission number. The list matches none of the boxes, so entering it clears nothing
            // and the search text stays.
            for (int j = 0; j < 3; ++j)
                if (j != i)
                    txtSearch[size_t(j)]->clear();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == QStringLiteral("'"))
        return true; // an apostrophe is never typed
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter picks the row and is swallowed; other keys, such as the arrows, go on to the list.
    if (watched == mshflexList) {
        if (enter)
            foundation::Handled([this] { Pick(ui::TakenRow(*mshflexList)); });
        return enter;
    }
    // Swallowed after the search, because a dialog otherwise passes Enter on to its default
    // button.
    if (enter) {
        foundation::Handled([this] { Search(); });
        return true;
    }
    if (watched == txtSearch[0] && !key->text().isEmpty() && key->text().at(0).isDigit())
        return true; // no digits in a last name
    return false;
}

// Leaves the headings and one empty row. The column order set here is relied on by number
// elsewhere: 1 hospital number, 2 admission number, 3 name, 4 to 6 the admission, discharge and
// billing dates.
void frmSearchRecievable::SetUpList()
{
    ui::FlexGrid& g = *mshflexList;
    g.Clear();
    g.SetRows(2);
    g.SetFormatString(QStringLiteral("  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     "
                                     "|<Discharged Date    |<Billing Date       "));
    g.SetCols(7);
    // Column widths are in twips and follow the list's present width. A list 13000 twips wide
    // gives 1350 for each number, 5400 for the name and 2400 for each date. Together that is more
    // than the list, so it scrolls sideways.
    const int w = static_cast<int>(std::lround(g.width() * ui::TwipsPerPixel));
    const int number = static_cast<int>(std::lround(w / 13.0 + 350));
    g.SetColWidth(0, 1);
    g.SetColWidth(1, number);
    g.SetColWidth(2, number);
    g.SetColWidth(3, 4 * number);
    for (int c = 4; c <= 6; ++c)
        g.SetColWidth(c, number + 1050);
}

// Disabling the list is what keeps the empty row from being picked.
void frmSearchRecievable::ClearPatientList()
{
    SetUpList();
    mshflexList->setEnabled(false);
    lblRecNum->clear();
}

void frmSearchRecievable::Search()
{
    // The current patient is dropped before the search, so a search that ends without a pick
    // leaves no earlier patient current.
    foundation::Patient().Clear();
    lblMessage->setText(QStringLiteral("Loading..."));
    SearchPatients();
    lblMessage->clear();
}

void frmSearchRecievable::SearchPatients()
{
    lblRecNum->clear();
    // An earlier empty search or a change of type may have disabled the list; it is disabled again
    // below if nothing is found.
    mshflexList->setEnabled(true);
    ui::FlexGrid& g = *mshflexList;
    g.SetRedraw(false);
    SetUpList();
    const bool inPatient = optPatientType[0]->isChecked();
    foundation::Patient().SetKind(inPatient ? QStringLiteral("I") : QStringLiteral("O"));
    const db::Recordset rs = foundation::Db().callProc(
        QStringLiteral("PATIENT_DATA..sp_Get_Recievable_ERPatient"),
        {inPatient ? QStringLiteral("A") : QStringLiteral("O"), txtSearch[0]->text(), txtSearch[1]->text(),
         txtSearch[2]->text()});
    if (rs.IsEmpty()) {
        g.setEnabled(false);
    } else {
        ProgressBar1->show();
        foundation::InitProgressBar(ProgressBar1, 1, rs.RecordCount());
        const char* const fields[] = {
            "Hospital #", "Admission #", "Patient Name", "Admission Date", "Discharged Date", "Billing Date"};
        db::Recordset rows = rs;
        // The list takes its rows at once rather than one insertion per row.
        g.SetRows(1 + rs.RecordCount());
        int written = 0;
        // Row 0 holds the headings, so the records start at row 1. Column c takes fields[c - 1]:
        // column 1 is the hospital number and column 6 the billing date.
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
            const int r = ++written;
            for (int c = 1; c <= 3; ++c)
                g.SetTextMatrix(r, c, rows.Text(QLatin1String(fields[c - 1])));
            for (int c = 4; c <= 6; ++c)
                g.SetTextMatrix(r, c, foundation::DateCellText(rows.Value(QLatin1String(fields[c - 1]))));
        }
        // Nothing is drawn until the list is filled: the bar is set once, not once a row.
        ProgressBar1->setValue(written);
        g.setFocus();
        // Needs the filled list, since it reads the admission number and billing date back from
        // the cells, and runs while drawing is still off.
        ColorPatientRows();
    }
    g.SetRedraw(true);
    ProgressBar1->hide();
    // Also reached after an empty search; the list is disabled then, so the label stays blank.
    ShowRecordNumber();
}

void frmSearchRecievable::ColorPatientRows()
{
    ui::FlexGrid& g = *mshflexList;
    // Rows of neither kind keep the window-text colour the list's cells start with. A billed row is
    // blue whatever its account; only a row without a billing date asks the hospital's cash-basis
    // rule, with its visit and the visit's kind.
    for (int r = 1; r < g.Rows(); ++r) {
        // A colour that is never assigned stays invalid, which is how a row of neither kind is
        // told apart below.
        QColor colour;
        const QString idNum = text::TrimBlanks(g.TextMatrix(r, 2));
        if (!text::TrimBlanks(g.TextMatrix(r, 6)).isEmpty())
            colour = kBilledColour;
        else if (!idNum.isEmpty() && !foundation::Db()
                                          .callProc(QStringLiteral("Station..sp_Nurse_Check_Patient_If_CashBasis"),
                                                    {idNum, foundation::VisitKind(idNum)})
                                          .IsEmpty())
            colour = kCashBasisColour;
        if (colour.isValid())
            for (int c = 1; c <= 6; ++c)
                g.SetCellForeColor(r, c, colour);
    }
    // The colouring pass leaves the last row's last cell current; the list still shows from its
    // first column, so that the names read from their start.
    g.setCurrentCell(g.Rows() - 1, 6);
    g.horizontalScrollBar()->setValue(0);
}

void frmSearchRecievable::ShowRecordNumber()
{
    const ui::FlexGrid& g = *mshflexList;
    if (!g.isEnabled())
        return;
    // The heading row is not counted: 13 grid rows read as 12 records. With no row chosen the
    // number shown is 0, not a negative one.
    lblRecNum->setText(QString::number(std::max(ui::ChosenRow(g), 0)) + QStringLiteral("  out of  ") +
                       QString::number(g.Rows() - 1));
}

void frmSearchRecievable::Pick(int row)
{
    const ui::FlexGrid& g = *mshflexList;
    // Refuses the headings, a negative row and a row past the end, and anything at all while the
    // list is disabled.
    if (row < 1 || row >= g.Rows() || !g.isEnabled())
        return;
    // The whole account is replaced, so no field of an earlier pick is carried into this one.
    m_account = ReceivableAccount{};
    m_account.HospNum = g.TextMatrix(row, 1);
    m_account.IdNum = g.TextMatrix(row, 2);
    if (!foundation::IsForReceivableUpdate(m_account.IdNum)) {
        ui::MsgBox(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! ") +
                       QStringLiteral("\r\n") + QStringLiteral(" Please contact Accounts Receivable Section."),
                   ui::vbInformation, QStringLiteral("Notification"));
        // The receivable window looks at the account, not at how this dialog was closed, so the
        // refused numbers are taken out again. The dialog stays open for another pick.
        m_account.HospNum.clear();
        m_account.IdNum.clear();
        return;
    }
    components::clsPatientSearch& search = components::PatientSearch();
    foundation::PatientDetails details;
    // Another patient's name, account and address never stay with this one.
    if (search.ValidatePatient(text::TrimBlanks(m_account.HospNum))) {
        const components::PatientMasterRecord& m = search.PatientMaster();
        details.Name = m.LastName.trimmed() + QStringLiteral(", ") + m.FirstName.trimmed() + u' ' + m.MiddleName.trimmed();
        details.AccountNumber = m.Account.AccountNumber;
        details.AccountCompany = m.Account.Company;
        details.Address = m.Address.CompleteAddress;
    }
    const bool inPatient = optPatientType[0]->isChecked();
    components::AccountInfo visitAccount;
    // The visit, unlike the patient, must be found. A missing one returns before the current
    // patient or the menu entries are touched.
    if (inPatient) {
        if (!search.ValidateAdmission(m_account.IdNum)) {
            ui::MsgBox(QStringLiteral("No Records Found."), ui::vbInformation, QStringLiteral("Notification"));
            return;
        }
        const components::AdmissionRecord& a = search.Admission();
        details.RoomClass = a.Room.RoomClassID;
        details.RoomID = a.Room.RoomID;
        details.AdmissionDate = VisitDate(a.AdmissionDate);
        details.DischargeDate = VisitDate(a.DischargeDate);
        visitAccount = a.Account;
    } else {
        components::OutPatientRecord& v = search.PatientClass().clsOutPatient();
        if (!v.OpenOutPatient(m_account.IdNum, m_account.HospNum)) {
            ui::MsgBox(QStringLiteral("No Records Found."), ui::vbInformation, QStringLiteral("Notification"));
            return;
        }
        // The out-patient branch reads no room from the visit; these fixed values fill its place.
        details.RoomClass = QStringLiteral("A");
        details.RoomID = QStringLiteral("OPD");
        details.AdmissionDate = VisitDate(v.AdmissionDate);
        details.DischargeDate = VisitDate(v.DischargeDate);
        visitAccount = v.Account;
    }
    const QString hospNum = text::TrimBlanks(m_account.HospNum);
    // A visit without an account number is charged under the patient's hospital number. The
    // fallback is settled before AccountLabel is asked, which gets both numbers.
    details.AccountNumber = text::TrimBlanks(visitAccount.AccountNumber).isEmpty()
                                ? hospNum
                                : text::TrimBlanks(visitAccount.AccountNumber);
    m_account.Company = text::AccountLabel(details.AccountNumber, hospNum, visitAccount.Company);
    details.Kind = foundation::VisitKind(m_account.IdNum);
    details.AccountCompany = visitAccount.Company;
    // The ledger and the request status follow the picked visit.
    foundation::Patient().Choose(hospNum, text::TrimBlanks(m_account.IdNum));
    // The details are built in full first and replace the old ones in one assignment, after the
    // visit has been made current.
    foundation::Patient().Edit([&details](foundation::PatientDetails& d) { d = details; });
    if (m_entries) {
        m_entries->SetEntryEnabled(QStringLiteral("mnuInfo"), true);
        m_entries->SetEntryEnabled(QStringLiteral("mnuLedger"), true);
        m_entries->SetEntryVisible(QStringLiteral("mnuReprintLab"), true);
        m_entries->SetEntryEnabled(QStringLiteral("mnuRS"), true);
    }
    // Ends the modal call in the receivable window, which then reads the account. It comes last so
    // that everything written above is in place by then.
    accept();
}

// The reverse of the entries switched on at the end of Pick: three are disabled, while
// mnuReprintLab is hidden. An entry added there belongs here too.
void frmSearchRecievable::Unload()
{
    if (!m_entries)
        return;
    for (const char* name : {"mnuInfo", "mnuLedger", "mnuRS"})
        m_entries->SetEntryEnabled(QString::fromLatin1(name), false);
    m_entries->SetEntryVisible(QStringLiteral("mnuReprintLab"), false);
}

} // namespace charges
