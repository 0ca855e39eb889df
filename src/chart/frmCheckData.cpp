/*
 * Edits the admitting diagnosis, chief complaints and diet of the visit open in a chart.
 * AttachMissingInformation puts a button beside the chart's diet box, and a click on it builds a
 * dialog whose constructor loads the current values. The diet has two boxes, a typed name and a
 * code that the look-up fills; Save uses the code box to tell whether a diet was chosen. Save
 * copies the values to the chart only after the commit, so a failed save leaves the chart as it
 * was.
 */
#include "chart/frmCheckData.h"

#include "chart/ChartView.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SignIn.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

namespace {

// The box takes the spare width and the optional widget sits to its right. Adding them to the
// layout makes the frame their parent, though they were created as children of the dialog.
QGroupBox* Frame(QWidget* parent, const QString& caption, QWidget* box, QWidget* extra = nullptr)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(box, 1);
    if (extra)
        layout->addWidget(extra);
    return frame;
}

} // namespace

frmCheckData::frmCheckData(ChartView& chart, QWidget* parent)
    : QDialog(parent)
    , txtEntry{ui::named<QLineEdit>(this, QStringLiteral("txtEntry_0")),
               ui::named<QLineEdit>(this, QStringLiteral("txtEntry_1"))}
    , txtDiet{ui::named<QLineEdit>(this, QStringLiteral("txtDiet_0")),
              ui::named<QLineEdit>(this, QStringLiteral("txtDiet_1"))}
    , cmdDiet(ui::named<QPushButton>(this, QStringLiteral("cmdDiet"), QStringLiteral("...")))
    , cmdOption{ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&Save")),
                ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Close"))}
    , m_chart(chart)
{
    setObjectName(QStringLiteral("frmCheckData"));
    setWindowTitle(QStringLiteral("Please Enter the Missing Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setMinimumWidth(480);
    // The diagnosis and complaints are kept as typed; only the diet name is upper-cased.
    txtEntry[0]->setProperty("noUpperCase", true);
    txtEntry[1]->setProperty("noUpperCase", true);
    txtDiet[1]->setProperty("noUpperCase", true);
    // Read-only so that LookUpDiet is its only source. Form_Load leaves it empty even when the
    // visit has a diet code, and Save depends on that.
    txtDiet[1]->setReadOnly(true);
    txtDiet[1]->setMaximumWidth(70);
    txtDiet[0]->setProperty("enterHandled", true);
    txtDiet[0]->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame(this, QStringLiteral("Admitting Diagnosis"), txtEntry[0]));
    layout->addWidget(Frame(this, QStringLiteral("Chief Complaints"), txtEntry[1]));
    auto* diet = Frame(this, QStringLiteral("Diet Name"), txtDiet[0], cmdDiet);
    diet->layout()->addWidget(txtDiet[1]);
    layout->addWidget(diet);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    layout->addLayout(buttons);
    // Tab goes along the diet's row as it reads: the name, its look-up, its code.
    setTabOrder(txtDiet[0], cmdDiet);
    // Qt builds the tab chain pair by pair, so this call has to start from the widget where the
    // one before ended.
    setTabOrder(cmdDiet, txtDiet[1]);

    ui::InstallKeyFilter(this);
    foundation::DiscardApostrophes(this);
    connect(cmdDiet, &QPushButton::clicked, this, [this] { LookUpDiet(); });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { Save(); });
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void frmCheckData::Form_Load()
{
    try {
        const QString idNum = m_chart.txtID->text().trimmed();
        if (m_chart.IsInPatient()) {
            // The admission of this chart, not one another window left in the component.
            auto& search = components::PatientSearch();
            auto& admission = search.Admission();
            // ValidateAdmission runs only if the component holds another visit. With idNum 1001
            // and visit 1002 loaded it is called, and a false result raises; with 1001 already
            // loaded, Refresh alone follows.
            if (admission.IdNumber.trimmed() != idNum && !search.ValidateAdmission(idNum))
                throw db::DbError(QStringLiteral("The admission ") + idNum + QStringLiteral(" could not be read."));
            admission.Refresh();
            txtEntry[0]->setText(admission.History.AdmittingDiagnosis);
            txtEntry[1]->setText(admission.History.ChiefComplaint);
        } else {
            const db::Recordset history =
                foundation::Db().open(QStringLiteral("SELECT AdmDiagnosis, ChiefComplaints FROM "
                                                     "PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
                                      {idNum});
            if (!history.Eof()) {
                txtEntry[0]->setText(history.Text(QStringLiteral("AdmDiagnosis")));
                txtEntry[1]->setText(history.Text(QStringLiteral("ChiefComplaints")));
            }
        }
        // The outer join keeps the patient's row when its DietID has no entry in tbCoDiet, so the
        // code is still found. The name shown comes from the chart, not from this query.
        const db::Recordset diet = foundation::Db().open(
            QStringLiteral("SELECT tbpatient2.DietID, tbCoDiet.Diet FROM PATIENT_DATA..tbpatient2 AS tbpatient2 "
                           "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                           "WHERE tbpatient2.Idnum = ?"),
            {idNum});
        if (!diet.Eof())
            m_dietCode = diet.Text(QStringLiteral("DietID")).trimmed();
        m_dietName = m_chart.txtAdiet->text();
        txtDiet[0]->setText(m_dietName);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Returning true consumes the key after the look-up. Passed on, Enter could reach the dialog and
// press its default button.
bool frmCheckData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDiet[0] && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            LookUpDiet();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCheckData::LookUpDiet()
{
    try {
        components::CodeSearchComponent& search = components::CodeSearch();
        // A false result leaves name and code as they were; otherwise both are taken from the same
        // diet record.
        if (!search.SearchListing(txtDiet[0]->text(), components::CodeSearchDiet))
            return;
        txtDiet[0]->setText(search.DietRecord().Diet);
        txtDiet[1]->setText(search.DietRecord().ResultCode);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmCheckData::Save()
{
    // Only the diet name is required, and a name of spaces counts as blank; diagnosis and
    // complaints may be saved empty.
    if (txtDiet[0]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Can't save a blank diet."), ui::vbExclamation, QStringLiteral("Notification"));
        ui::FocusRefusedField(txtDiet[0]);
        return;
    }
    // Without a look-up the visit keeps its diet: its code goes again, and the chart shows the
    // diet that was saved, not a name typed without choosing it.
    const bool lookedUp = !txtDiet[1]->text().trimmed().isEmpty();
    // For example, the visit has code 12 and name SOFT. Typing LIQUID without a look-up leaves the
    // code box empty, so 12 and SOFT are used; choosing LIQUID with code 7 gives 7 and LIQUID.
    const QString dietCode = lookedUp ? txtDiet[1]->text().trimmed() : m_dietCode;
    const QString dietName = lookedUp ? txtDiet[0]->text() : m_dietName;
    try {
        db::Connection& conn = foundation::Db();
        db::TransactionGuard tx(conn);
        conn.callProc(QStringLiteral("STATION..Nurse_UpdatePatientHistory"),
                      {m_chart.txtID->text(), dietCode, txtEntry[0]->text(), txtEntry[1]->text()});
        tx.Commit();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        // Returning before accept() keeps the dialog open with the entries intact.
        return;
    }
    m_chart.txtAdmDiagnosis->setText(txtEntry[0]->text());
    m_chart.txtDiagnosis->setText(txtEntry[0]->text());
    m_chart.txtChiefComplaints->setText(txtEntry[1]->text());
    m_chart.txtAdiet->setText(dietName);
    accept();
}

void AttachMissingInformation(ChartView& chart)
{
    auto* button = ui::named<QPushButton>(chart.fraDashBoard, QStringLiteral("cmdMissingInfo"), QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Please Enter the Missing Information"));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
    // indexOf gives -1 for a layout that does not hold txtAdiet directly, so only the box's own
    // row gets the button: with the box at index 3, the button goes in at 4.
    for (QBoxLayout* row : chart.fraDashBoard->findChildren<QBoxLayout*>()) {
        if (const int diet = row->indexOf(chart.txtAdiet); diet >= 0)
            row->insertWidget(diet + 1, button);
    }
    ChartView* owner = &chart;
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, owner->Window(), [owner] {
        // A chart whose header did not load has no visit to complete.
        if (!owner->HeaderLoaded() || owner->txtID->text().trimmed().isEmpty())
            return;
        // Built anew for each opening, so the constructor reads the visit's values again.
        frmCheckData dialog(*owner, owner->Window());
        ui::ShowModal(&dialog);
    });
}

} // namespace chart
