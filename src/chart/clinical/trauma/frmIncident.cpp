/*
 * Loads and stores the incident texts of one visit, kept in its row of the outpatient history
 * table, and lets the user edit them in a small dialog. The two free functions do the database
 * work and raise on failure; the dialog catches what they raise and shows it. SetIDNum must come
 * before Form_Load, since loading and saving both use that number.
 */
#include "chart/clinical/trauma/frmIncident.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

bool LoadIncidentDetails(const QString& idNum, IncidentDetails& d)
{
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("Select NOI,TOI,POI,DOI From Patient_data..tbOutPatientHistory Where Idnum = ?"), {idNum});
    if (rs.IsEmpty())
        return false;
    // The list fills the struct by position (noi, toi, poi, doi), so a moved field in
    // IncidentDetails must be matched here and in cmdSave_Click.
    d = {rs.Text(QStringLiteral("NOI")), rs.Text(QStringLiteral("TOI")), rs.Text(QStringLiteral("POI")),
         rs.Text(QStringLiteral("DOI"))};
    return true;
}

bool SaveIncidentDetails(const QString& idNum, const IncidentDetails& d)
{
    // An empty box is stored as an empty text, not as a null.
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    // Values bind by position, and this statement puts DOI before POI, the reverse of the struct;
    // changing one list without the other would swap place and date.
    const int changed =
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENTHISTORY SET NOI = ?, TOI = ?, DOI = ?, POI = ? "
                                    "WHERE IDNUM = ?"),
                     {text(d.noi), text(d.toi), text(d.doi), text(d.poi), idNum});
    db::ReachSaveProbe("commit");
    // Reached only when the update has not thrown. An update that matched no row also commits, and
    // the count tells the caller.
    tx.Commit();
    return changed > 0;
}

// Members are initialised in the order the class declares them, so Frame1 must stay declared
// before the text boxes that take it as parent.
frmIncident::frmIncident(QWidget* parent)
    : QDialog(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("INCIDENT DETAILS")))
    , txtNOI(ui::named<QLineEdit>(Frame1, QStringLiteral("txtNOI")))
    , txtTOI(ui::named<QLineEdit>(Frame1, QStringLiteral("txtTOI")))
    , txtPOI(ui::named<QLineEdit>(Frame1, QStringLiteral("txtPOI")))
    , txtDOI(ui::named<QLineEdit>(Frame1, QStringLiteral("txtDOI")))
    , cmdClear(ui::named<QPushButton>(this, QStringLiteral("cmdClear"), QStringLiteral("C&lear")))
    , cmdSave(ui::named<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmIncident"));
    setWindowTitle(QStringLiteral("Incident Details"));
    auto* form = new QFormLayout(Frame1);
    form->addRow(QStringLiteral("Name of Incident:"), txtNOI);
    form->addRow(QStringLiteral("Time of Incident:"), txtTOI);
    form->addRow(QStringLiteral("Place of Incident:"), txtPOI);
    form->addRow(QStringLiteral("Date of Incident:"), txtDOI);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdClear, cmdSave, cmdClose}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    connect(cmdClear, &QPushButton::clicked, this, &frmIncident::cmdClear_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmIncident::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// A visit without a history row is no failure here: d stays empty, the boxes are blanked and the
// result is true. The missing row is reported when the user saves.
bool frmIncident::Form_Load()
{
    try {
        IncidentDetails d;
        LoadIncidentDetails(m_idNum, d);
        txtNOI->setText(d.noi);
        txtTOI->setText(d.toi);
        txtPOI->setText(d.poi);
        txtDOI->setText(d.doi);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Empties the boxes only; the stored values stay until Save writes empty texts over them.
void frmIncident::cmdClear_Click()
{
    for (QLineEdit* box : {txtNOI, txtTOI, txtPOI, txtDOI})
        box->clear();
}

void frmIncident::cmdSave_Click()
{
    try {
        if (!SaveIncidentDetails(m_idNum, {txtNOI->text(), txtTOI->text(), txtPOI->text(), txtDOI->text()})) {
            ui::MsgBox(QStringLiteral("No incident details were saved: visit %1 has no ER history record.").arg(m_idNum),
                       ui::vbInformation, QStringLiteral("Notification"));
            // The window stays open with the typed texts; only a successful save reaches accept().
            return;
        }
        ui::MsgBox(QStringLiteral("Successfully updated incident details of patient."), ui::vbInformation,
                   QStringLiteral("Notification"));
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
