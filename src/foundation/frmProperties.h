#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace foundation {

// CommPort Properties: the card reader's line settings and reader options, kept in
// RFIDSettings.ini beside the program.
class frmProperties : public QDialog
{
    Q_OBJECT

public:
    explicit frmProperties(QWidget* parent = nullptr);

    QString IniFilePath() const { return m_iniFilePath; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadSettings();
    bool ValidateSettings();
    void cmdOK_Click();

    QTabWidget* tabSettings;
    QWidget* fraSettings;
    QGroupBox* fraConnection;
    QComboBox* cboPort;
    QComboBox* cboSpeed;
    QComboBox* cboParity;
    QComboBox* cboDataBit;
    QComboBox* cboStopBits;
    QGroupBox* Frame1;
    QLineEdit* txtPower;
    QComboBox* cboBeep;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QString m_iniFilePath;
};

} // namespace foundation
