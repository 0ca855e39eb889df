#pragma once

#include "shell/WindowContracts.h"

#include <QDialog>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace discharge {

// "Search Doctors": two doctors and their PhilHealth accreditation numbers for the PhilHealth CSF
// report. Not tied to a patient; saves nothing.
class frmCSFDoctors : public QDialog, public shell::ICSFDoctorsWindow
{
    Q_OBJECT

public:
    explicit frmCSFDoctors(QWidget* parent = nullptr);

    // 1: "CSFTemplateWithMD.rpt", 2: "CSFCompleteWithMD.rpt".
    void SetMode(int mode) override { m_mode = mode; }

    // The check of a doctor's code as the focus leaves its box; false refuses the leaving.
    bool CheckCode(int index);
    void cmdReqDoc_Click(int index);
    void cmdPrint_Click();
    // The code each row's check or look-up accepted; "" when none.
    QString AcceptedCode(int index) const { return m_accepted.at(static_cast<std::size_t>(index)); }

    QGroupBox* Frame1;
    std::array<QLabel*, 2> Label1;
    std::array<QLineEdit*, 2> txtRequestingDoctorCode;
    std::array<QLabel*, 2> Label2;
    std::array<QLineEdit*, 2> txtRequestingDoctor;
    std::array<QToolButton*, 2> cmdReqDoc;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString NameOf(const QString& lastName, const QString& firstName) const;

    int m_mode = 1;
    std::array<QString, 2> m_accepted;
    bool m_checking = false;
};

// The doctor's accreditation number and its expiry date as the doctor file keeps them, as text;
// "" when none. Raise db::DbError.
QString GetDoctorPhilHealthNum(const QString& doctorId);
QString GetDoctorPHICExpireDate(const QString& doctorId);

} // namespace discharge
