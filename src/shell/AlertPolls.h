#pragma once

#include "shell/PollErrors.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QTimer;

namespace shell {

class AgentControl;
class ctrToolBar01;
class mdiERMenu;

// The main window's alert controls that the polls show, hide and blink.
struct AlertControls
{
    QPushButton* cmdPanicLab;
    QPushButton* cmdCommunication;
    QLineEdit* txtPanic;
    ctrToolBar01* toolbarControl;
    AgentControl* agent;
};

// The main window's timers: the start timer that finishes start-up, the alert polls and the
// blink, and the discharge-notice announcer. The timers are children of the main window, named
// as it names them.
class AlertPolls : public QObject
{
    Q_OBJECT

public:
    AlertPolls(mdiERMenu& window, const AlertControls& controls);

    // Starts the start timer: its tick finishes start-up.
    void Start();
    // Runs a timer's poll once by the timer's name; false when there is no such timer.
    bool RunPoll(const QString& timerName);

    qint16 BlinkPhase() const { return m_blinkPhase; }
    qint32 DischargeDueTicks() const { return m_dischargeDueTicks; }

    void Timer1_Timer();
    void TimerDischargeNotice_Timer();
    void tmrDCRInstructions_Timer();
    void tmrPlayPanicValue_Timer();
    void tmrTotalCurrent_Timer();
    void tmrLBAbnormal_Timer();
    void tmrComm_Timer();
    void tmrButton_Timer();
    void tmrMerlin_Timer();
    void tmrNotice_Timer();

    // The discharge-notice list (menu, or a double-click on the assistant character), the
    // alert buttons and the toolbar alert control's buttons.
    void mnuListDischargeNotice_Click();
    void txtPanic_Click();
    void cmdPanicLab_Click();
    void cmdLBAbnormal_Click();
    void cmdCommunication_Click();
    void cmdDcrInstructions_Click();
    void lblCS_Click(int index);
    // A save changed who is in the ER: the count, where it is shown, is read again at once.
    void CensusChanged();
    // The blink of the toolbar alert control, switched by the control.
    void SwitchBlink(bool on);

private:
    void AnnounceDischargeNotice();
    void PutCharacterAway();
    static bool NoticePollInUse(); // the settings switch the discharge-notice poll on

    mdiERMenu& m_window;
    AlertControls m_controls;

    QTimer* Timer1;
    QTimer* TimerDischargeNotice;
    QTimer* tmrDCRInstructions;
    QTimer* tmrPlayPanicValue;
    QTimer* tmrTotalCurrent;
    QTimer* tmrLBAbnormal;
    QTimer* tmrComm;
    QTimer* tmrButton;
    QTimer* tmrMerlin;
    QTimer* tmrNotice;

    qint16 m_blinkPhase = 0;
    qint32 m_dischargeDueTicks = 0;
    bool m_countFailed = false; // the count labels are hidden until the count answers again
    PollErrors m_pollErrors;    // shared with the toolbar control's poll
    QHash<QString, std::function<void()>> m_polls; // by timer name
};

} // namespace shell
