#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace registration {

// The already-registered dialog: the patient has an open visit; edit it, revoke it or leave.
// The answer goes to shell::SG().MessageChoice ("E", "R" or "C"); closing the window any
// other way (close box, Esc) means leave. Revoke answers "R" only when the visit of the current
// patient passes the revoke checks; a refusal disables it for the rest of this showing.
class frmMessage : public QDialog
{
    Q_OBJECT

public:
    explicit frmMessage(QWidget* parent = nullptr);

    void reject() override;

    QLabel* lblHeading;
    QLabel* lblMessage;
    QPushButton* cmdEdit;
    QPushButton* cmdRevoke;
    QPushButton* cmdCancel;

private:
    void cmdEdit_Click();
    void cmdRevoke_Click();
    void cmdCancel_Click();
    void Answer(const QString& choice);
};

} // namespace registration
