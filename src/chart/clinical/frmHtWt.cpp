/*
 * Lets a nurse correct the chart patient's height and weight. The boxes open with the chart
 * header's values, which are also kept as the old values for the activity log. Keys are filtered
 * while typing, and Save then runs the full number check, the sign-in and the database write in
 * that order, so a refusal at one step stops the later ones. The chart header is changed only
 * after the write has succeeded. The height unit is read from the settings each time it is needed,
 * and it decides both the label and the key rule.
 */
#include "chart/clinical/frmHtWt.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/EnterKeys.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");

} // namespace

QString HeightUnit()
{
    const QString unit = foundation::Parameters().ERHeightUnit();
    return unit.isEmpty() ? QStringLiteral("cm.") : unit;
}

bool IsCentimetres(const QString& unit)
{
    // The full stop is part of the match: " cm. " counts as centimetres, "cm" does not.
    return text::TrimBlanks(unit).toUpper() == u"CM.";
}

bool HeightWeightKeyAllowed(int keyAscii, bool centimetres)
{
    // Under another unit every key passes, so CheckHeightWeight is what refuses bad text at Save.
    if (!centimetres)
        return true;
    // Tab, Enter and Esc move between fields and close; they type nothing.
    if (keyAscii == 0 || keyAscii == 8 || keyAscii == 9 || keyAscii == 13 || keyAscii == 27)
        return true;
    // ASCII codes: 46 is ".", 47 is "/" and 48 to 57 are the digits.
    return keyAscii == 46 || keyAscii == 47 || (keyAscii >= 48 && keyAscii <= 57);
}

// Returns at the first problem, so the order of the tests decides which message appears: weight
// "abc" with height "0" gives the weight message, not the one about zero.
QString CheckHeightWeight(const QString& height, const QString& weight, const QString& unit)
{
    const std::optional<double> w = text::StrictNumber(text::TrimBlanks(weight));
    if (!w)
        return QStringLiteral("Please enter the weight as a number of kg.");
    const std::optional<double> h = text::StrictNumber(text::TrimBlanks(height));
    if (!h)
        return QStringLiteral("Please enter the height as a number of ") + text::TrimBlanks(unit);
    // Both optionals are known to hold a number here; the two returns above guard the
    // dereferences.
    if (*w == 0 || *h == 0)
        return QStringLiteral("Height or Weight cannot be zero(0).");
    return QString();
}

QString HeightWeightRemark(const HeightWeightSave& save)
{
    return QStringLiteral("OLDH:") + save.oldHeight + QStringLiteral(" OLDW:") + save.oldWeight +
           QStringLiteral(" NEWH:") + save.height + QStringLiteral(" NEWW:") + save.weight;
}

void SaveHeightWeight(db::Connection& conn, const HeightWeightSave& save)
{
    // Both procedures run inside this guard, so a throw from either one leaves before Commit and
    // no log row can stand without its measurement.
    db::TransactionGuard transaction(conn);
    conn.callProc(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT"), {save.idNum, save.height, save.weight});
    conn.callProc(QStringLiteral("STATION..sp_Save_Station_Logs"),
                  {text::TrimBlanks(save.idNum), HeightWeightRemark(save), save.userId, save.stationId});
    transaction.Commit();
}

frmHtWt::frmHtWt(ChartHeaderBoxes chart, QWidget* parent)
    : QDialog(parent)
    , txtHeight{ui::named<QLineEdit>(this, QStringLiteral("txtHeight_0")),
                ui::named<QLineEdit>(this, QStringLiteral("txtHeight_1"))}
    , Label1{ui::named<QLabel>(this, QStringLiteral("Label1_0")),
             ui::named<QLabel>(this, QStringLiteral("Label1_1"), QStringLiteral("Weight                   kg."))}
    , cmdOption{ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&Save")),
                ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Close"))}
    , m_chart(std::move(chart))
{
    setObjectName(QStringLiteral("frmHtWt"));
    setWindowTitle(QStringLiteral("Height and Weight Entry"));
    // Both boxes get the length limit before Form_Load fills them. The event filter set here is
    // what brings their key presses to eventFilter.
    for (QLineEdit* box : txtHeight) {
        box->setMaxLength(6);
        box->installEventFilter(this);
    }

    auto* grid = new QGridLayout(this);
    // The indexes cross over: Label1[0] is the height caption and belongs beside txtHeight[1],
    // while txtHeight[0] is the weight.
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(txtHeight[1], 0, 1);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(txtHeight[0], 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // The height comes before the weight.
    setTabOrder(txtHeight[1], txtHeight[0]);
    setTabOrder(txtHeight[0], cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);

    ui::InstallKeyFilter(this);
    ui::PressOnLastField(this, cmdOption[0]); // Enter in the weight saves
    connect(cmdOption[0], &QPushButton::clicked, this, &frmHtWt::cmdSave_Click);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void frmHtWt::Form_Load()
{
    // The old values are read back from the boxes, not from the chart, so they are what the user
    // saw, including a cut to six characters.
    txtHeight[1]->setText(ChartHeaderBoxes::Text(m_chart.txtHt));
    txtHeight[0]->setText(ChartHeaderBoxes::Text(m_chart.txtWt));
    m_oldHeight = txtHeight[1]->text();
    m_oldWeight = txtHeight[0]->text();
    Label1[0]->setText(QStringLiteral("Height                    ") + HeightUnit());
}

bool frmHtWt::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the key before the box sees it. Other events, and keys for other
    // widgets, go on to QDialog.
    if (event->type() == QEvent::KeyPress && (watched == txtHeight[0] || watched == txtHeight[1])) {
        // Read at every key: the unit is a setting.
        if (!HeightWeightKeyAllowed(ui::KeyAsciiOf(*static_cast<QKeyEvent*>(event)), IsCentimetres(HeightUnit())))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmHtWt::cmdSave_Click()
{
    try {
        // Read once, so the text that is checked is also the text that is saved and shown in the
        // chart header.
        const QString height = txtHeight[1]->text();
        const QString weight = txtHeight[0]->text();
        if (const QString problem = CheckHeightWeight(height, weight, HeightUnit()); !problem.isEmpty()) {
            ui::MsgBox(problem, ui::vbCritical, kNotification);
            // The box the problem is in: the weight when it fails beside a sound height.
            const bool weightRefused = !CheckHeightWeight(QStringLiteral("1"), weight, HeightUnit()).isEmpty();
            // The weight is tested again beside a height of "1", which passes by itself. With
            // height "0" and weight "65" that second check succeeds, so the focus goes to the
            // height; with both zero it goes to the weight.
            ui::FocusRefusedField(weightRefused ? txtHeight[0] : txtHeight[1]);
            return;
        }
        const QString user = SignInForSheet(this);
        // Without a signed-in user nothing is saved, and the window stays open with its entries.
        if (user.isEmpty())
            return;
        SaveHeightWeight(foundation::Db(),
                         {ChartHeaderBoxes::Text(m_chart.txtID),
                          height,
                          weight,
                          m_oldHeight,
                          m_oldWeight,
                          user,
                          foundation::G().StationID});
        ui::MsgBox(QStringLiteral("Height and Weight was succesfully updated."), ui::vbInformation, kNotification);
        // Reached only when SaveHeightWeight did not throw, so the chart header never shows values
        // that failed to save.
        ChartHeaderBoxes::SetText(m_chart.txtHt, height);
        ChartHeaderBoxes::SetText(m_chart.txtWt, weight);
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
