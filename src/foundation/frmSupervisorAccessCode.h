#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace foundation {

// The supervisor sign-in: a second person who holds the supervisory right (29) approves a
// cancellation, the revoke of a discharge or the registration of a blacklisted patient. After
// it closes the caller reads SupervisorUserID (empty = not approved) and ValidationReason.
class frmSupervisorAccessCode : public QDialog
{
    Q_OBJECT

public:
    explicit frmSupervisorAccessCode(QWidget* parent = nullptr);

    // The second heading line, which a caller may replace before showing the window.
    QLabel* SubTitle() const { return lblSubTitle; }

    void reject() override; // Esc and "&Close": not approved

private:
    void cmdOk_Click();
    void cmdSearchRemarks_Click();
    void Refuse();

    QLabel* lblTitle;
    QLabel* lblSubTitle;
    QLineEdit* txtUserID;
    QLineEdit* txtAccessCode;
    QPushButton* cmdOk;
    QPushButton* cmdClose;
    QGroupBox* fraReason;
    QPlainTextEdit* txtRemarks;
    QToolButton* cmdSearchRemarks;
    QString m_givenReason; // the cancellation reason the user gave before this window opened
};

} // namespace foundation
