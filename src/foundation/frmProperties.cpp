/*
 * Edits the seven values of one ini file section: five for the serial connection, two for the
 * scanner. The constructor builds the window, installs the key filters, fetches the file path and
 * calls LoadSettings, which fills the lists and then puts the stored values over them. While the
 * window is open, eventFilter decides which keys reach the boxes. OK runs ValidateSettings and
 * writes all seven values in one call, closing the window only after they are written.
 * m_iniFilePath must be set before LoadSettings, because reading and saving both use it.
 */
#include "foundation/frmProperties.h"

#include "devices/ComPorts.h"
#include "foundation/ErrorBox.h"
#include "foundation/RfidSettings.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace foundation {

namespace {

// Loading and saving share this section name. With a different name, values already stored under
// this one would no longer be found.
const QString Section = QStringLiteral("RFID");

QComboBox* NewList(QWidget* parent, const QString& name)
{
    auto* list = ui::named<QComboBox>(parent, name);
    list->setEditable(true); // a stored value that is not a choice is still shown
    // Without this, Qt adds the typed text to the choices when Enter is pressed in an editable
    // list.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setProperty("noUpperCase", true);
    return list;
}

} // namespace

// C++ builds the members in the order the header declares them, whatever the order here.
// tabSettings, fraSettings, fraConnection and Frame1 are parents of later members, so they must
// stay declared before their children.
frmProperties::frmProperties(QWidget* parent)
    : QDialog(parent)
    , tabSettings(ui::named<QTabWidget>(this, QStringLiteral("tabSettings")))
    , fraSettings(ui::named<QWidget>(tabSettings, QStringLiteral("fraSettings")))
    , fraConnection(
          ui::named<QGroupBox>(fraSettings, QStringLiteral("fraConnection"), QStringLiteral("Connection Preferences")))
    , cboPort(NewList(fraConnection, QStringLiteral("cboPort")))
    , cboSpeed(NewList(fraConnection, QStringLiteral("cboSpeed")))
    , cboParity(NewList(fraConnection, QStringLiteral("cboParity")))
    , cboDataBit(NewList(fraConnection, QStringLiteral("cboDataBit")))
    , cboStopBits(NewList(fraConnection, QStringLiteral("cboStopBits")))
    , Frame1(ui::named<QGroupBox>(fraSettings, QStringLiteral("Frame1"), QStringLiteral("Scanner Settings")))
    , txtPower(ui::named<QLineEdit>(Frame1, QStringLiteral("txtPower")))
    , cboBeep(NewList(Frame1, QStringLiteral("cboBeep")))
    , cmdOK(ui::named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("CommPort Properties"));

    auto* connection = new QFormLayout(fraConnection);
    connection->addRow(QStringLiteral("Port:"), cboPort);
    connection->addRow(QStringLiteral("Baud Rate:"), cboSpeed);
    connection->addRow(QStringLiteral("Parity:"), cboParity);
    connection->addRow(QStringLiteral("Data Bit:"), cboDataBit);
    connection->addRow(QStringLiteral("Stop Bits:"), cboStopBits);
    auto* scanner = new QFormLayout(Frame1);
    scanner->addRow(QStringLiteral("Antenna Power:"), txtPower);
    scanner->addRow(QStringLiteral("Beeper Level:"), cboBeep);
    auto* settings = new QVBoxLayout(fraSettings);
    settings->addWidget(fraConnection);
    settings->addWidget(Frame1);
    tabSettings->addTab(fraSettings, QStringLiteral("Properties"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabSettings);
    layout->addLayout(buttons);

    txtPower->setProperty("noUpperCase", true);
    ui::InstallKeyFilter(this);
    // The five fixed lists change only by choosing from the drop-down; the power box takes
    // digits, "." and "/" only.
    for (QComboBox* list : {cboPort, cboSpeed, cboParity, cboStopBits, cboBeep}) {
        // An editable list has an inner line edit for its text, so both objects are watched.
        // Otherwise keys arriving at the other one would get past the filter.
        list->installEventFilter(this);
        list->lineEdit()->installEventFilter(this);
    }
    txtPower->installEventFilter(this);

    connect(cmdOK, &QPushButton::clicked, this, &frmProperties::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // The window has not been shown yet, so its size must be fitted to the layout before it is
        // used for centring.
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // Half of the space left over goes on each side: a 400 x 500 window on a 1920 x 1080
            // screen is moved to 760, 290. Without a primary screen the window is not moved.
            move((area.width() - width()) / 2, (area.height() - height()) / 2);
        }
        m_iniFilePath = RfidSettingsPath();
        LoadSettings();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

// Returning true swallows a key, returning false lets it go on to the box. Events other than key
// presses take the normal path.
bool frmProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtPower) {
        const QString typed = key->text();
        // Tab leaves the box, and the editing keys edit in it, as in every box.
        if (typed.isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab || ui::IsEditingKey(*key))
            return false;
        const char16_t c = typed.at(0).unicode();
        // Codes 46 to 57 are ".", "/" and the digits 0 to 9. So "5" (53) passes, while "-" (45)
        // and "a" (97) are swallowed.
        const bool allowed = (c >= 46 && c <= 57) || c == 8 || c == 0;
        return !allowed;
    }
    // Fixed lists: every typed key but Enter is dropped; Tab and Shift+Tab still move the focus.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    // The arrow keys are dropped here too. They would otherwise step through the choices.
    return key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter;
}

void frmProperties::LoadSettings()
{
    // Each step on its own: one that fails is skipped and the next one runs.
    try {
        // These are the ports found when the window opens. A stored port that is not among them
        // still appears, because the text is set separately below.
        cboPort->addItems(devices::ProbeComPorts());
    } catch (...) {
    }
    try {
        cboSpeed->addItems({QStringLiteral("110"),
                            QStringLiteral("300"),
                            QStringLiteral("600"),
                            QStringLiteral("1200"),
                            QStringLiteral("2400"),
                            QStringLiteral("4800"),
                            QStringLiteral("9600"),
                            QStringLiteral("14400"),
                            QStringLiteral("19200"),
                            QStringLiteral("28800"),
                            QStringLiteral("38400"),
                            QStringLiteral("56000"),
                            QStringLiteral("57600"),
                            QStringLiteral("115200"),
                            QStringLiteral("128000"),
                            QStringLiteral("256000")});
        cboParity->addItems({QStringLiteral("Even"),
                             QStringLiteral("Odd"),
                             QStringLiteral("None"),
                             QStringLiteral("Mark"),
                             QStringLiteral("Space")});
        cboDataBit->addItems(
            {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
        cboStopBits->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
        cboBeep->addItems(
            {QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low"), QStringLiteral("Quiet")});
    } catch (...) {
    }
    // Each key must match the name cmdOK_Click writes. The baud rate, for instance, is stored as
    // "Speed".
    const QList<QPair<QString, QComboBox*>> lists{{QStringLiteral("Speed"), cboSpeed},
                                                  {QStringLiteral("Parity"), cboParity},
                                                  {QStringLiteral("DataBit"), cboDataBit},
                                                  {QStringLiteral("StopBits"), cboStopBits},
                                                  {QStringLiteral("Port"), cboPort}};
    for (const auto& [key, list] : lists) {
        try {
            // Qt makes the first item current when items are added to an empty list, and
            // setEditText changes only the text. Without the reset, a stored 9600 would be shown
            // while the list still had 110 as its current item. If the read then fails, the box
            // stays empty instead of showing the first choice.
            list->setCurrentIndex(-1);
            list->setEditText(ReadIniValue(Section, key, m_iniFilePath));
        } catch (...) {
        }
    }
    try {
        txtPower->setText(ReadIniValue(Section, QStringLiteral("Power"), m_iniFilePath));
    } catch (...) {
    }
    try {
        // Same reset as above, so that "High" does not appear as if it had been stored.
        cboBeep->setCurrentIndex(-1);
        cboBeep->setEditText(ReadIniValue(Section, QStringLiteral("Beeper"), m_iniFilePath));
    } catch (...) {
    }
}

// Checks the power first and stops at the first refusal, so the user sees one message at a time
// with the focus on the box concerned. The five connection values are not checked here and are
// saved as shown.
bool frmProperties::ValidateSettings()
{
    const double power = text::Val(txtPower->text());
    // Both limits are allowed: 30 and 300 pass, 29 and 301 are refused. The number serves only
    // this test; the text of the box is what gets written.
    if (power < 30 || power > 300) {
        ui::MsgBox(QStringLiteral("Please enter value from 30 - 300 for Power Antenna."),
                   ui::vbCritical,
                   QStringLiteral("Setting"));
        ui::FocusRefusedField(txtPower);
        return false;
    }
    // LoadSettings leaves this box empty when the stored level could not be read, so a level has
    // to be chosen before saving.
    if (cboBeep->currentText().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select Beeper Level."), ui::vbCritical, QStringLiteral("Setting"));
        ui::FocusRefusedField(cboBeep);
        return false;
    }
    return true;
}

void frmProperties::cmdOK_Click()
{
    try {
        if (!ValidateSettings())
            return;
        // The current text is saved, not the index, so a stored value that is not among the
        // choices is written back unchanged.
        const bool saved = WriteIniValues(Section,
                                          {{QStringLiteral("Port"), cboPort->currentText()},
                                           {QStringLiteral("Speed"), cboSpeed->currentText()},
                                           {QStringLiteral("Parity"), cboParity->currentText()},
                                           {QStringLiteral("DataBit"), cboDataBit->currentText()},
                                           {QStringLiteral("StopBits"), cboStopBits->currentText()},
                                           {QStringLiteral("Power"), txtPower->text()},
                                           {QStringLiteral("Beeper"), cboBeep->currentText()}},
                                          m_iniFilePath);
        // A failed write leaves the window open with its entries, so OK can be pressed again.
        if (!saved) {
            ui::MsgBox(QStringLiteral("Settings could not be saved to ") + m_iniFilePath + u'.',
                       ui::vbCritical,
                       QStringLiteral("Settings"));
            return;
        }
        ui::MsgBox(QStringLiteral("Settings have been saved."), ui::vbInformation, QStringLiteral("Settings"));
        // Reached only after a successful write, so an accepted dialog means the file holds the
        // new values.
        accept();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

} // namespace foundation
