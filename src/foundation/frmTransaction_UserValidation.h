#pragma once

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace foundation {

// The transaction sign-in: the person at the keyboard signs in again for the command that
// opened it. After it closes the caller reads ValidatedUserID (empty = do nothing),
// ValidatedUserName and, for a cancellation, ValidationReason.
class frmTransaction_UserValidation : public QDialog
{
    Q_OBJECT

public:
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);

    // 1 before showing for a cancellation or revoke (the reason frame is shown); 0 otherwise.
    qint16 PostOrCancel() const { return m_postOrCancel; }
    void SetPostOrCancel(qint16 value);

    void reject() override; // Esc: nobody signed in

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void cmdSearchRemarks_Click();
    void BuildReasonFrame();

    QLabel* lblTitle;
    QLabel* lblSubTitle;
    QLineEdit* txtUserID;
    QLineEdit* txtAccessCode;
    QPushButton* cmdOK;
    QGroupBox* fraReason;
    QPlainTextEdit* txtRemarks = nullptr; // with the reason frame's first showing
    QToolButton* cmdSearchRemarks = nullptr;
    qint16 m_postOrCancel = 0;
};

// Shows the sign-in for the command that asks for it (with the reason frame when `withReason`)
// and answers who signed in; empty when nobody did. A user left by an earlier sign-in never
// counts.
QString SignInForCommand(QWidget* parent, bool withReason = false);

// Signs in through `signIn` until someone does; after each sign-in that gives nobody the user is
// asked "Invalid user information. Do you really want to save this transaction?": Yes signs in
// again, No answers empty (nothing is to be saved).
QString SignInOrGiveUp(const std::function<QString()>& signIn);

// Shows the supervisor sign-in (frmSupervisorAccessCode) for the command that asks for an
// approval, under `subTitle` when given, and answers the supervisor who approved, trimmed; empty
// when nobody did. An approval left by an earlier sign-in never counts. A reason the user typed
// for the command stays in ValidationReason.
QString SupervisorSignIn(QWidget* parent, const QString& subTitle = {});

} // namespace foundation
