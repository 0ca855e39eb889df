#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace foundation {

// True when the program keeps the employee database itself (the embedded database). On a
// hospital's server the access codes belong to its employee database and are not set here.
bool CanSetAccessCodes();

// Gives the employee a new access code: the employee database checks it against the rules of
// the first start and keeps only its hash; the activity log records who set whose code, never
// the code. One transaction. Answers the message to show when the code was refused, empty when
// it was stored. Raises db::DbError.
QString SetAccessCode(const QString& employeeId, const QString& accessCode);

// Set Access Code: the administrator types an employee's new access code twice.
class frmSetAccessCode : public QDialog
{
    Q_OBJECT

public:
    frmSetAccessCode(const QString& employeeId, const QString& employeeName, QWidget* parent = nullptr);

private:
    void cmdSave_Click();

    QLabel* lblEmployee;
    QLineEdit* txtAccessCode;
    QLineEdit* txtConfirm;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QString m_employeeId;
};

} // namespace foundation
