/*
 * Shows, saves and prints the medical certificate of one visit. SetPatient has to come first: it
 * keeps the visit number that the reading, the saving and the report all use, and fills the three
 * boxes from the database. Saving asks for a sign-in, writes the texts and a log entry in one
 * transaction, and only then opens the report. The dialog closes itself once the report has been
 * shown; after an error it stays open with the texts as typed.
 */
#include "discharge/frmMedCert.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

MedicalCertificateTexts ReadMedicalCertificate(db::Connection& conn, const QString& idNum)
{
    MedicalCertificateTexts texts;
    // The remarks and the other two texts live in different tables and are read separately, so a
    // visit missing from one still gets what the other holds.
    const db::Recordset master =
        conn.open(QStringLiteral("SELECT DischargeRemarks FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"), {idNum});
    if (!master.IsEmpty())
        texts.remarks = master.Text(QStringLiteral("DischargeRemarks"));
    const db::Recordset history = conn.open(
        QStringLiteral("SELECT Findings, Medications FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {idNum});
    if (!history.IsEmpty()) {
        texts.findings = history.Text(QStringLiteral("Findings"));
        texts.medications = history.Text(QStringLiteral("Medications"));
    }
    return texts;
}

void SaveMedicalCertificate(db::Connection& conn, const QString& idNum, const MedicalCertificateTexts& texts,
                            const QString& userId)
{
    // The log entry belongs to the same transaction as the updates. If any of them throws, Commit
    // is not reached and the texts stay as they were.
    db::TransactionGuard transaction(conn);
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Findings = ? WHERE IDNum = ?"),
                 {texts.findings, idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Medications = ? WHERE IDNum = ?"),
                 {texts.medications, idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DischargeRemarks = ? WHERE IDNum = ?"),
                 {texts.remarks, idNum});
    // The log keeps the saved texts joined by semicolons after the fixed remark, so findings "A",
    // medications "B" and remarks "C" end as "A;B;C".
    foundation::WriteStationLog(idNum,
                                QString(foundation::remarks::PrintMedicalCertificate) + texts.findings + u';' +
                                    texts.medications + u';' + texts.remarks,
                                userId, QStringLiteral("ER"));
    transaction.Commit();
}

frmMedCert::frmMedCert(QWidget* parent)
    : QDialog(parent)
    , txtFindings(nullptr)
    , txtMedications(nullptr)
    , txtRemarks(nullptr)
    , cmdMedOption{nullptr, nullptr}
{
    setObjectName(QStringLiteral("frmMedCert"));
    setWindowTitle(QStringLiteral("Medical Certificate"));
    auto* top = new QVBoxLayout(this);
    // Builds one captioned box with its editor. The event filter set here is what brings the
    // editor's keys to eventFilter.
    auto frame = [this, top](const QString& caption, const QString& name) {
        auto* box = new QGroupBox(caption, this);
        auto* text = ui::named<QPlainTextEdit>(box, name);
        (new QVBoxLayout(box))->addWidget(text);
        top->addWidget(box);
        text->installEventFilter(this);
        return text;
    };
    txtFindings = frame(QStringLiteral("Diagnosis/Findings"), QStringLiteral("txtFindings"));
    txtMedications = frame(QStringLiteral("Medications"), QStringLiteral("txtMedications"));
    txtRemarks = frame(QStringLiteral("Remarks"), QStringLiteral("txtRemarks"));
    cmdMedOption = {ui::named<QPushButton>(this, QStringLiteral("cmdMedOption_0"), QStringLiteral("&Save/Print")),
                    ui::named<QPushButton>(this, QStringLiteral("cmdMedOption_1"), QStringLiteral("&Close"))};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : cmdMedOption) {
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    ui::InstallKeyFilter(this);
    connect(cmdMedOption[0], &QPushButton::clicked, this, &frmMedCert::cmdSavePrint_Click);
    connect(cmdMedOption[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmMedCert::SetPatient(const shell::PatientRef& patient)
{
    // The trimmed number is kept for the queries, while the caption shows it as it was given.
    m_idNum = patient.idNum.trimmed();
    setWindowTitle(QStringLiteral("Medical Certificate - ") + patient.name + QStringLiteral(" (") + patient.idNum +
                   u')');
    try {
        // All texts are read before the first box is filled, so a failed read leaves the boxes
        // unchanged.
        const MedicalCertificateTexts texts = ReadMedicalCertificate(foundation::Db(), m_idNum);
        txtRemarks->setPlainText(texts.remarks);
        txtFindings->setPlainText(texts.findings);
        txtMedications->setPlainText(texts.medications);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Puts a backtick in place of a typed apostrophe, so "patient's" becomes "patient`s". Returning
// true drops the original key, which would otherwise be typed as well.
bool frmMedCert::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QPlainTextEdit*>(watched);
        if (box && key->text() == QStringLiteral("'")) {
            box->insertPlainText(QStringLiteral("`"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMedCert::cmdSavePrint_Click()
{
    try {
        const QString userId = foundation::SignInForCommand(this);
        // Without a signed-in user nothing is saved or printed, and the dialog stays open.
        if (userId.isEmpty())
            return;
        SaveMedicalCertificate(foundation::Db(), m_idNum,
                               {txtFindings->toPlainText(), txtMedications->toPlainText(), txtRemarks->toPlainText()},
                               userId);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        // Stops before printing, so no certificate is shown for texts that were not saved.
        return;
    }
    try {
        // The report gets only the visit number and none of the text in the boxes, which is why
        // the save has to be finished first. This try is separate because a printing error does
        // not undo the save; the user can press the button again.
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/CertificateOutPatient.rpt"), {m_idNum});
        shell::ShowReport(false, QStringLiteral("Medical Certificate"), false, true, 125);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace discharge
