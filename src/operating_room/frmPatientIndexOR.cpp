/*
 * Finds a patient by hospital number or name, lists the operations recorded for that patient and
 * opens the chart window for a listed or a new one. LookUp is the centre: it fills the boxes and
 * the list, and runs on Enter, on leaving the number box, on Refresh and after a listed chart
 * closes. The hidden txtID holds the visit that a new procedure is entered for. The chosen visit
 * and operation travel to the chart partly through shared state, the current patient and
 * CurrentOperatingNum, which must be set before the chart opens. Closing the window clears the
 * current patient.
 */
#include "operating_room/frmPatientIndexOR.h"

#include "components/PatientSearch.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientLookups.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "operating_room/OperationRecord.h"
#include "operating_room/frmChart.h"
#include "registration/BirthDate.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace operating_room {

namespace {

const QString kGuideline = QStringLiteral("Guideline: Enter hospital # or type in the name of the patient (Lastname, "
                                          "FirstName, MiddleName) then press enter to continue...");
// One width for each of the first eight list columns, where 0 hides the column. Hidden text can
// still be read: column 6 has width 0, yet the double-click handler takes the operating number
// from it.
constexpr int kListWidths[] = {1000, 2000, 1000, 1000, 4000, 2000, 0, 0};

// A list cell as the nurse reads it: a stored date (and time) in the program's date form.
QString ShownCell(const QVariant& value)
{
    const QString stored = value.toString();
    const std::optional<text::DateTimeFields> when = text::ReadStoredDateTime(stored);
    // Text that does not read as a date is shown unchanged, so names and numbers pass through.
    if (!when)
        return stored;
    // Ten characters is the length of a date such as 2024-03-05, so a stored text no longer than
    // that is shown without a time.
    if (stored.size() <= 10)
        return text::FormatDate(when->date);
    return text::FormatDateTime(when->date, when->time);
}

// Boxes for display: read-only, and skipped by Tab because they take the focus by click alone.
QLineEdit* IndexBox(QWidget* parent, const QString& name)
{
    auto* box = ui::named<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

} // namespace

frmPatientIndexOR::frmPatientIndexOR(QWidget* parent)
    : QDialog(parent)
    , txtHospNum(ui::named<QLineEdit>(this, QStringLiteral("txtHospNum")))
    , txtPatientName(IndexBox(this, QStringLiteral("txtPatientName")))
    , txtAddress{IndexBox(this, QStringLiteral("txtAddress_0")),
                 IndexBox(this, QStringLiteral("txtAddress_1")),
                 IndexBox(this, QStringLiteral("txtAddress_2"))}
    , txtBirthDate(IndexBox(this, QStringLiteral("txtBirthDate")))
    , txtAge(IndexBox(this, QStringLiteral("txtAge")))
    , txtSex(IndexBox(this, QStringLiteral("txtSex")))
    , txtBloodType(IndexBox(this, QStringLiteral("txtBloodType")))
    , txtID(ui::named<QLineEdit>(this, QStringLiteral("txtID")))
    , tabAdmissions(ui::named<QTabWidget>(this, QStringLiteral("tabAdmissions")))
    , grdAdmissionList(ui::named<ui::FlexGrid>(this, QStringLiteral("grdAdmissionList")))
    , grdUpdates(ui::named<ui::FlexGrid>(this, QStringLiteral("grdUpdates")))
    , cmdNew(ui::named<QPushButton>(this, QStringLiteral("cmdNew"), QStringLiteral("New Procedure")))
    , cmdRefresh(ui::named<QPushButton>(this, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
    , Label3(ui::named<QLabel>(this, QStringLiteral("Label3")))
{
    setObjectName(QStringLiteral("frmPatientIndexOR"));
    setWindowTitle(QStringLiteral("Update Patient Operating Procedure"));
    txtID->hide();
    auto* details = new QGridLayout;
    const std::pair<const char*, QWidget*> cells[] = {{"Hospital #", txtHospNum},
                                                      {"Patient Name", txtPatientName},
                                                      {"House/Street#", txtAddress[0]},
                                                      {"Barangay", txtAddress[1]},
                                                      {"Town/Province", txtAddress[2]},
                                                      {"Birth Date", txtBirthDate},
                                                      {"Age", txtAge},
                                                      {"Sex", txtSex},
                                                      {"B.T.", txtBloodType}};
    // Three caption and box pairs fill each grid row. For r = 4, Town/Province, the caption goes
    // to row 1, column 2 and the box to row 1, column 3.
    int r = 0;
    for (const auto& [caption, box] : cells) {
        details->addWidget(new QLabel(QString::fromLatin1(caption), this), r / 3, (r % 3) * 2);
        details->addWidget(box, r / 3, (r % 3) * 2 + 1);
        ++r;
    }
    tabAdmissions->addTab(grdAdmissionList, QStringLiteral("List of Operating Procedures Done"));
    tabAdmissions->addTab(grdUpdates, QStringLiteral("User Updates"));
    tabAdmissions->setTabEnabled(1, false);
    tabAdmissions->setTabVisible(1, false);
    tabAdmissions->setCurrentIndex(0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3, 1);
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(details);
    layout->addWidget(tabAdmissions, 1);
    layout->addLayout(buttons);
    resize(1000, 560);
    move(6, 6);
    // Stays hidden until Activate finds both the parameter and a visit number.
    cmdNew->hide();
    grdAdmissionList->SetFixedCols(0);
    // The enabled state doubles as the sign that the list has operations. LookUp sets it;
    // showEvent and the double-click handler read it.
    grdAdmissionList->setEnabled(false);

    // Enter in the hospital number runs its look-up itself.
    txtHospNum->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
    // The loop below reaches this box again. Qt moves a filter that is already installed to the
    // front instead of calling it twice. The loop covers only widgets that exist by now, so new
    // ones must be created above it.
    txtHospNum->installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    connect(txtHospNum, &QLineEdit::returnPressed, this, &frmPatientIndexOR::txtHospNum_Enter);
    // Qt emits editingFinished on Enter as well as on leaving the box. While the box still has the
    // focus nothing is done here, because returnPressed handles Enter.
    connect(txtHospNum, &QLineEdit::editingFinished, this, [this] {
        if (!txtHospNum->hasFocus())
            txtHospNum_Validate(false);
    });
    connect(grdAdmissionList, &ui::FlexGrid::DblClick, this, &frmPatientIndexOR::grdAdmissionList_DblClick);
    connect(grdAdmissionList, &ui::FlexGrid::KeyPress, this, [this](int& code) {
        // Enter opens the row as a double-click does. The code is a reference, so the grid gets 0
        // back in place of the key.
        if (code == 13) {
            code = 0;
            grdAdmissionList_DblClick();
        }
    });
    connect(cmdNew, &QPushButton::clicked, this, &frmPatientIndexOR::cmdNew_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPatientIndexOR::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Only fills the two boxes. Setting text from code emits neither returnPressed nor
// editingFinished, so the look-up waits for the user to press Enter, leave the box or refresh.
void frmPatientIndexOR::SetPatient(const shell::PatientRef& patient)
{
    txtID->setText(patient.idNum);
    txtHospNum->setText(patient.hospNum);
}

void frmPatientIndexOR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activate();
    // Without a list to work in, the user starts at the hospital number.
    if (!grdAdmissionList->isEnabled())
        txtHospNum->setFocus();
}

bool frmPatientIndexOR::eventFilter(QObject* watched, QEvent* event)
{
    // The guideline is visible only while the number box has the focus. Neither branch consumes
    // the event, so normal focus handling goes on.
    if (watched == txtHospNum && event->type() == QEvent::FocusIn)
        Label3->setText(kGuideline);
    else if (watched == txtHospNum && event->type() == QEvent::FocusOut)
        Label3->clear();
    if (event->type() == QEvent::KeyPress && !qobject_cast<QPushButton*>(watched)) {
        if (static_cast<QKeyEvent*>(event)->text() == u"'")
            return true; // apostrophes are dropped
    }
    return QDialog::eventFilter(watched, event);
}

// Only ever shows the button; hiding it again is left to txtHospNum_Enter.
void frmPatientIndexOR::Activate()
{
    if (foundation::Parameters().ClinicalOperationWithNoPostCharge() && !text::TrimBlanks(txtID->text()).isEmpty())
        cmdNew->show();
}

// A look-up that fails, also for an empty box, puts the focus back in the number box.
void frmPatientIndexOR::txtHospNum_Validate(bool)
{
    if (!LookUp())
        txtHospNum->setFocus();
}

// Returns false, with the boxes and list left as they were, when the number box is empty, no
// patient search exists, or the search refuses or throws. Once a patient is accepted the result is
// true, even if a later step failed or the list is empty.
bool frmPatientIndexOR::LookUp()
{
    if (txtHospNum->text().isEmpty())
        return false;
    const foundation::NameParts parts = foundation::SplitNameParts(txtHospNum->text());
    if (!components::HasPatientSearch())
        return false;
    components::clsPatientSearch& search = components::PatientSearch();
    try {
        // Has to come before PatientMaster() is read below, since that record is taken to be the
        // patient accepted here.
        if (!search.ValidatePatient(parts.part1, parts.part2, parts.part3))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    // Each step that fails is passed over; the next one still runs.
    const auto step = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception&) {
        }
    };
    const components::PatientMasterRecord& p = search.PatientMaster();
    // The user may have typed a name. Replacing it with the record's hospital number matters
    // beyond display: the list query, the offered row and the chart handlers all read the number
    // from this box.
    step([&] { txtHospNum->setText(p.HospitalNumber); });
    step([&] {
        QString name = text::TrimBlanks(p.LastName) + QStringLiteral(", ") + text::TrimBlanks(p.FirstName);
        // Without a middle name the text ends after the first name, with no trailing comma.
        if (!p.MiddleName.isEmpty())
            name += QStringLiteral(", ") + p.MiddleName;
        txtPatientName->setText(name);
    });
    step([&] {
        txtAddress[0]->setText(p.Address.HouseStreet);
        txtAddress[1]->setText(p.Address.Barangay);
        txtAddress[2]->setText(p.Address.Town + QStringLiteral(", ") + p.Address.Province);
    });
    step([&] {
        txtBirthDate->setText(p.BirthDate.isValid() ? text::FormatDate(p.BirthDate) : QString());
        // Cleared first, so the age of the patient shown before cannot remain if the birth date is
        // missing or the server date fails.
        txtAge->clear();
        if (p.BirthDate.isValid()) {
            // Called before ServerDateTime is read, so the age is counted to that date and not to
            // the workstation's clock.
            foundation::GetServerDate();
            const std::optional<int> age =
                registration::AgeInYears(p.BirthDate, foundation::G().ServerDateTime.date());
            txtAge->setText(age ? QString::number(*age) : QString());
        }
    });
    step([&] { txtBloodType->setText(p.BloodType); });
    step([&] { txtSex->setText(p.Sex == u"M" ? QStringLiteral("M") : QStringLiteral("F")); });
    step([&] {
        // The parameter picks which procedure supplies the list. Either result is read by column
        // position later, so both must keep the visit in column 0, the reference in 2, the
        // procedure in 3 and 4, and the operating number in 6.
        const bool clinical = foundation::Parameters().ClinicalOperationWithNoPostCharge();
        const db::Recordset rs = foundation::Db().callProc(
            clinical ? QStringLiteral("Station..Get_ClinicalOperations")
                     : QStringLiteral("Station..sp_Get_Patient_PostedProcedure"),
            {txtHospNum->text()});
        grdAdmissionList->setEnabled(!rs.IsEmpty());
        grdAdmissionList->Clear();
        grdAdmissionList->SetFixedCols(0);
        grdAdmissionList->SetCols(rs.FieldCount());
        // Row 0 holds the field names, so three records need four rows and occupy rows 1 to 3.
        grdAdmissionList->SetRows(rs.RecordCount() + 1);
        for (int c = 0; c < rs.FieldCount(); ++c)
            grdAdmissionList->SetTextMatrix(0, c, rs.FieldName(c));
        int row = 1;
        for (const QVariantList& values : rs.Rows()) {
            for (int c = 0; c < rs.FieldCount(); ++c)
                grdAdmissionList->SetTextMatrix(row, c, ShownCell(values.value(c)));
            ++row;
        }
        // The bound of 8 is the length of kListWidths; a result with more columns must not read
        // past it.
        for (int c = 0; c < rs.FieldCount() && c < 8; ++c) {
            // The clinical list hides column 2 as well, though its text still goes to the chart as
            // the reference number.
            const int width = c == 2 && clinical ? 0 : kListWidths[c];
            grdAdmissionList->SetColWidth(c, width);
            grdAdmissionList->SetColHidden(c, width == 0);
        }
        // The operations of the patient whose number was typed: the first one offered.
        ui::OfferFirstRow(*grdAdmissionList, txtHospNum->text());
    });
    // The focus moves to the list only when it has rows to choose from.
    if (grdAdmissionList->isEnabled())
        grdAdmissionList->setFocus();
    return true;
}

void frmPatientIndexOR::txtHospNum_Enter()
{
    // Must run first: it turns a typed name into the hospital number that the comparison below
    // needs.
    txtHospNum_Validate(false);
    try {
        // "New Procedure" stays only for the open visit of the patient shown.
        if (foundation::GetOpenAdmissionHospNum(txtID->text()) != text::TrimBlanks(txtHospNum->text())) {
            // The visit number goes together with the button. If it stayed, Activate would show
            // the button again on the next refresh.
            txtID->clear();
            cmdNew->hide();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// When m_openChart is set it takes over the opening, and neither Open nor ShowModal is called
// here. Otherwise the chart is shown only if Open succeeds. Callers pass a local object that is
// destroyed soon after this returns, so the chart must be finished by then.
void frmPatientIndexOR::ShowChart(frmChart& chart)
{
    if (m_openChart) {
        m_openChart(chart);
        return;
    }
    if (chart.Open())
        ui::ShowModal(&chart);
}

void frmPatientIndexOR::grdAdmissionList_DblClick()
{
    try {
        const int row = ui::TakenRow(*grdAdmissionList);
        // Row 0 is the heading row, so the first operation is row 1. A disabled list has no
        // operations to open.
        if (!grdAdmissionList->isEnabled() || row < 1 || row >= grdAdmissionList->Rows())
            return;
        auto& patient = foundation::Patient();
        // The previous choice is dropped before the new one is made. Column 0 supplies the visit,
        // the value that cmdNew_Click takes from txtID.
        patient.Clear();
        patient.Choose(text::TrimBlanks(txtHospNum->text()), grdAdmissionList->TextMatrix(row, 0));
        // Shared with the chart code, and set before the chart is created.
        CurrentOperatingNum() = grdAdmissionList->TextMatrix(row, 6);
        const auto& p = foundation::Parameters();
        // With this parameter on, the chart opens only if the visit passes ValidateRequirements.
        // The form kept by the shell does the check; the form from the current user's classes is
        // filled and shown when it fails.
        if (p.ValidateCF4ORTech()) {
            components::CF4Form& form = shell::CurrentUser().CorvantaClasses().clsCF4();
            form.IdNum = patient.IdNum();
            form.EmployeeCode = foundation::EmployeeCode();
            components::CF4Form* kept = shell::Siblings().CF4Entry;
            // Without the kept form the check cannot run. The exception goes to the error box
            // below and no chart opens.
            if (!kept)
                throw std::runtime_error("Object variable or With block variable not set");
            kept->IdNum = patient.IdNum();
            if (!kept->ValidateRequirements()) {
                const auto& g = foundation::G();
                form.IdNum = patient.IdNum();
                form.StationID = g.StationID;
                // The title names the patient of this index, the one whose visit is checked.
                form.Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") +
                             txtPatientName->text() + QStringLiteral(" ( ") + patient.IdNum() + QStringLiteral(" )");
                form.ShowPrint = p.NursePrintCF4();
                form.HospitalName = g.HospitalCompanyName;
                form.HospitalAddress = g.HospitalAddress;
                form.ReportPath = QDir(foundation::ProgramFolder()).filePath(QStringLiteral("Reports"));
                form.EmployeeCode = foundation::EmployeeCode();
                form.ShowEntry();
                // The chart is not opened after the entry form; the user picks the row again,
                // which repeats the check.
                return;
            }
        }
        frmChart chart(this);
        // The three values are set before ShowChart because Open runs inside it.
        chart.SetProcedureID(grdAdmissionList->TextMatrix(row, 3));
        chart.SetProcedureName(grdAdmissionList->TextMatrix(row, 4));
        chart.SetRefNum(grdAdmissionList->TextMatrix(row, 2));
        ShowChart(chart);
        // Reads the list again, so that changes made in the chart appear.
        LookUp();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// No list row stands behind a new procedure. The visit comes from txtID, the operating number is
// "0", and the chart gets no procedure or reference number from here.
void frmPatientIndexOR::cmdNew_Click()
{
    try {
        foundation::Patient().Choose(text::TrimBlanks(txtHospNum->text()), txtID->text());
        CurrentOperatingNum() = QStringLiteral("0");
        frmChart chart(this);
        ShowChart(chart);
        // Refreshes the patient record too, then the list and the button.
        cmdRefresh_Click();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmPatientIndexOR::cmdRefresh_Click()
{
    try {
        if (components::HasPatientSearch())
            components::PatientSearch().PatientMaster().Refresh();
    } catch (const std::exception&) {
        // the look-up below reads the patient again
    }
    // The result is ignored: a failed look-up leaves the former contents, and the focus is not
    // forced back to the number box.
    LookUp();
    Activate();
}

// Qt sends accept, reject and closing the window through done, so the shared patient is cleared
// whichever way the dialog ends. Clearing comes first, so code that reacts to the finished signal
// already finds no current patient.
void frmPatientIndexOR::done(int result)
{
    foundation::Patient().Clear();
    QDialog::done(result);
}

} // namespace operating_room
