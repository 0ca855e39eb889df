/*
 * Shows the precautions of the visit in the chart header and lets a signed-in user change them.
 * One button serves both steps: its caption is the window's mode, so the first click unlocks the
 * text and a later one saves it. Saving passes a confirmation and the sign-in before
 * SavePrecautions writes the text and its log row; giving up at either step leaves the window open
 * for further editing.
 */
#include "chart/clinical/frmPrecautions.h"

#include "chart/ChartHeader.h"
#include "chart/clinical/PrecautionsAlert.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");
// Also compared with the button's caption to tell the mode, so the button must be given these same
// constants.
const QString kEdit = QStringLiteral("Edit");
const QString kSave = QStringLiteral("Save");

} // namespace

// Tries an update first and inserts only when no row was changed, so an existing row keeps its
// other columns. The table name has to be joined into the SQL because a parameter cannot stand for
// it; the text and the visit number are bound as parameters.
void SavePrecautions(db::Connection& conn,
                     const QString& idNum,
                     const QString& precautions,
                     const QString& userId,
                     const QString& stationId)
{
    // The table comes from this fixed pair, never from input.
    const QString table = IsOutPatientVisit(idNum) ? QStringLiteral("PATIENT_DATA..tbOutPatientHistory")
                                                   : QStringLiteral("PATIENT_DATA..tbPatientHistory");
    db::TransactionGuard transaction(conn);
    const int updated =
        conn.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Precautions = ? WHERE IDNum = ?"),
                     {precautions, idNum});
    // Without a history row the update would store nothing yet report success.
    if (updated == 0)
        conn.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (IDNum, Precautions) VALUES (?, ?)"),
                     {text::TrimBlanks(idNum), precautions});
    // Logged before Commit, so a failure here also undoes the precautions.
    foundation::WriteStationLog(idNum, foundation::remarks::UpdatePrecautions + precautions, userId, stationId);
    transaction.Commit();
}

frmPrecautions::frmPrecautions(ChartHeaderBoxes chart, QWidget* parent)
    : QDialog(parent)
    , txtPrecautions(ui::named<QPlainTextEdit>(this, QStringLiteral("txtPrecautions")))
    , Label2(ui::named<QLabel>(this,
                               QStringLiteral("Label2"),
                               QStringLiteral("Please review the precautions that should be taken for the patient.")))
    , Label1(ui::named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Precaution details:")))
    , cmdBtn{ui::named<QPushButton>(this, QStringLiteral("cmdBtn_0"), QStringLiteral("Close")),
             ui::named<QPushButton>(this, QStringLiteral("cmdBtn_1"), kEdit)}
    , m_chart(std::move(chart))
{
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    txtPrecautions->setReadOnly(true);
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrecautions->setMinimumSize(420, 160);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addWidget(txtPrecautions);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Button 1 is added first, so Edit stands left of Close although its index is higher.
    buttons->addWidget(cmdBtn[1]);
    buttons->addWidget(cmdBtn[0]);
    layout->addLayout(buttons);
    // Tab goes along the buttons as they stand: Edit (Save), then Close.
    setTabOrder(cmdBtn[1], cmdBtn[0]);

    ui::InstallKeyFilter(this);
    connect(cmdBtn[1], &QPushButton::clicked, this, &frmPrecautions::cmdEditSave_Click);
    connect(cmdBtn[0], &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void frmPrecautions::Form_Load()
{
    const QString idNum = ChartHeaderBoxes::Text(m_chart.txtID);
    // This runs inside the constructor, where an exception let out would keep the window from
    // being created.
    txtPrecautions->setPlainText(foundation::Trapped(QString(), [&idNum] { return ReadPrecautions(idNum); }));
}

void frmPrecautions::cmdEditSave_Click()
{
    try {
        if (cmdBtn[1]->text() == kEdit) {
            txtPrecautions->setReadOnly(false);
            txtPrecautions->setFocus();
            // From here on the next click takes the saving path below.
            cmdBtn[1]->setText(kSave);
            return;
        }
        // Any answer but Yes leaves the text editable and the caption at Save.
        if (ui::Ask(ui::YesDoes::Stores,
                    QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                    ui::vbYesNo | ui::vbInformation,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return;
        const QString user = SignInForSheet(this);
        if (user.isEmpty())
            return;
        SavePrecautions(foundation::Db(),
                        ChartHeaderBoxes::Text(m_chart.txtID),
                        txtPrecautions->toPlainText(),
                        user,
                        foundation::G().StationID);
        // Reached only once SavePrecautions has committed; a failure goes to the catch below, and
        // the window stays open with the typed text.
        ui::MsgBox(
            QStringLiteral("Successfully updated precautions for the patient."), ui::vbInformation, kNotification);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
