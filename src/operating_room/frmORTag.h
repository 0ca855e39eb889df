#pragma once

#include "shell/WindowContracts.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace operating_room {

// "Tag patient for operation": the visit is marked for the operating room with remarks, by the
// user who signs in.
class frmORTag : public QDialog, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmORTag(QWidget* parent = nullptr);

    // shell::IPatientWindowInput: the visit to tag and the name shown.
    void SetPatient(const shell::PatientRef& patient) override;
    void SetAdmNum(const QString& idNum) { m_admNum = idNum; }

    QLabel* lblPxName;
    QPlainTextEdit* txtRemarks;
    QPushButton* cmdSave;
    QPushButton* lblClose;

private:
    void cmdSave_Click();

    QString m_admNum;
};

} // namespace operating_room
