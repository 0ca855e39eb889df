#include "shell/AlertPolls.h"

#include "db/Connection.h"
#include "devices/WavePlayer.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/clsParameters.h"
#include "shell/AssistantCharacter.h"
#include "shell/CommandAvailability.h"
#include "shell/MainCommands.h"
#include "shell/ShellGlobals.h"
#include "shell/ctrToolBar01.h"
#include "shell/frmDcrMessage.h"
#include "shell/frmSplash.h"
#include "shell/WindowContracts.h"
#include "shell/mdiERMenu.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QColor>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <stdexcept>

namespace shell {

AlertPolls::AlertPolls(mdiERMenu& window, const AlertControls& controls)
    : QObject(&window)
    , m_window(window)
    , m_controls(controls)
{
    struct Design
    {
        QTimer* AlertPolls::*timer;
        const char* name;
        int interval;
        void (AlertPolls::*handler)();
    };
    const Design timers[] = {
        {&AlertPolls::Timer1, "Timer1", 1000, &AlertPolls::Timer1_Timer},
        {&AlertPolls::TimerDischargeNotice, "TimerDischargeNotice", 1000, &AlertPolls::TimerDischargeNotice_Timer},
        {&AlertPolls::tmrDCRInstructions, "tmrDCRInstructions", 60000, &AlertPolls::tmrDCRInstructions_Timer},
        {&AlertPolls::tmrPlayPanicValue, "tmrPlayPanicValue", 5000, &AlertPolls::tmrPlayPanicValue_Timer},
        {&AlertPolls::tmrTotalCurrent, "tmrTotalCurrent", 60000, &AlertPolls::tmrTotalCurrent_Timer},
        {&AlertPolls::tmrLBAbnormal, "tmrLBAbnormal", 30000, &AlertPolls::tmrLBAbnormal_Timer},
        {&AlertPolls::tmrComm, "tmrComm", 5000, &AlertPolls::tmrComm_Timer},
        {&AlertPolls::tmrButton, "tmrButton", 50, &AlertPolls::tmrButton_Timer},
        {&AlertPolls::tmrMerlin, "tmrMerlin", 15000, &AlertPolls::tmrMerlin_Timer},
        {&AlertPolls::tmrNotice, "tmrNotice", 60000, &AlertPolls::tmrNotice_Timer},
    };
    for (const Design& design : timers) {
        // The main window's children: tailoring starts and stops them by name.
        QTimer* timer = ui::named<QTimer>(&window, QString::fromLatin1(design.name));
        timer->setInterval(design.interval);
        this->*design.timer = timer;
        const auto handler = design.handler;
        m_polls.insert(timer->objectName(), [this, handler] { (this->*handler)(); });
        connect(timer, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
    }

    // The discharge-notice list: from its menu entry, or a double-click on the assistant
    // character (only the one loaded as "merlin", spelt exactly so).
    MainCommands& commands = window.Commands();
    commands.Bind(QStringLiteral("mnuListDischargeNotice"), [this] { mnuListDischargeNotice_Click(); });
    connect(m_controls.agent, &AgentControl::DblClick, this, [commands = &commands](const QString& characterId) {
        if (characterId == u"merlin" && !RefuseWithoutWindows(QStringLiteral("frmDischargeNotice")))
            commands->Run(QStringLiteral("mnuListDischargeNotice"));
    });
    commands.Bind(QStringLiteral("txtPanic"), [this] { txtPanic_Click(); });
    commands.Bind(QStringLiteral("cmdPanicLab"), [this] { cmdPanicLab_Click(); });
    commands.Bind(QStringLiteral("cmdCommunication"), [this] { cmdCommunication_Click(); });
    commands.Bind(QStringLiteral("cmdLBAbnormal"), [this] { cmdLBAbnormal_Click(); });
    m_controls.toolbarControl->SharePollErrors(m_pollErrors);
}

void AlertPolls::Start()
{
    Timer1->start();
}

bool AlertPolls::RunPoll(const QString& timerName)
{
    const auto poll = m_polls.value(timerName);
    if (!poll)
        return false;
    poll();
    return true;
}

void AlertPolls::SwitchBlink(bool on)
{
    on ? SwitchOn(tmrButton) : tmrButton->stop();
}

// One tick, one second after start-up: the splash, then the patient list and the timers that
// wait for it.
void AlertPolls::Timer1_Timer()
{
    try {
        Timer1->stop();
        frmSplash splash(&m_window);
        ui::ShowModal(&splash);
        m_window.ShowPatientList();
        const auto& p = foundation::Parameters();
        if (!p.DisableERDcrNotice()) {
            if (foundation::G().HospitalShowDischargeNotice)
                tmrNotice->start();
            else
                tmrNotice->stop();
        }
        if (p.ERShowTotalCurrent()) {
            tmrTotalCurrent->start();
            tmrTotalCurrent_Timer();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

namespace {

// Back colours of the verified-results and panic-value buttons by blink phase 0 to 11: pale to dark
// and back.
const std::array<QColor, 6> kVerifiedBlink = {QColor(255, 255, 192),
                                              QColor(255, 255, 128),
                                              QColor(255, 255, 0),
                                              QColor(192, 192, 0),
                                              QColor(128, 128, 0),
                                              QColor(64, 64, 0)};
const std::array<QColor, 6> kPanicBlink = {QColor(255, 192, 192),
                                           QColor(255, 176, 176),
                                           QColor(255, 160, 160),
                                           QColor(255, 128, 128),
                                           QColor(255, 64, 64),
                                           QColor(255, 0, 0)};

QColor BlinkColour(const std::array<QColor, 6>& table, qint16 phase)
{
    return table[static_cast<size_t>(phase <= 5 ? phase : 11 - phase)];
}

constexpr int DischargeDueInterval = 1800; // ticks of one second: half an hour

} // namespace

// The half-hourly reminder of the patients due for discharge. A failure leaves the timer
// running: once the database answers again, so does the reminder. A file busy with another
// program's save is asked again at the next tick.
void AlertPolls::TimerDischargeNotice_Timer()
{
    bool due = false;
    const auto tick = m_pollErrors.Run([this, &due] {
        ++m_dischargeDueTicks;
        if (m_dischargeDueTicks != DischargeDueInterval)
            return;
        m_dischargeDueTicks = 0;
        const db::Recordset rs =
            foundation::Db().callProc(QStringLiteral("Patient_Data..sp_Get_ER_PatientList_For_Dcr"));
        due = rs.Number(QStringLiteral("TotalCount")) > 0;
    });
    if (tick == PollErrors::Tick::Busy)
        m_dischargeDueTicks = DischargeDueInterval - 1;
    if (!due)
        return;
    // Shown once the read is over: the reminder is no part of the poll.
    try {
        frmDcrMessage reminder(&m_window);
        ui::ShowModal(&reminder);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Verified laboratory and radiology results waiting to be printed.
void AlertPolls::tmrComm_Timer()
{
    m_pollErrors.Run([this] {
        if (PollHasRows(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), {foundation::G().StationID})) {
            m_controls.cmdCommunication->show();
            SwitchOn(tmrButton);
        } else {
            m_controls.cmdCommunication->hide();
        }
    });
}

// Patients due for discharge instructions or a discharge medication sheet.
void AlertPolls::tmrDCRInstructions_Timer()
{
    m_pollErrors.Run([this] {
        if (PollHasRows(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                        {foundation::G().StationID})) {
            m_controls.toolbarControl->cmdDcrInstructions_Visibility(true);
            SwitchOn(tmrButton);
        } else {
            m_controls.toolbarControl->cmdDcrInstructions_Visibility(false);
        }
    });
}

// Laboratory panic values: the alert, its blink and its sound.
void AlertPolls::tmrLBAbnormal_Timer()
{
    m_pollErrors.Run([this] {
        if (PollHasRows(QStringLiteral("Station..GetLBAbnormalResult"))) {
            m_controls.cmdPanicLab->show();
            m_controls.txtPanic->show();
            SwitchOn(tmrButton);
            SwitchOn(tmrPlayPanicValue);
        } else {
            m_controls.cmdPanicLab->hide();
            m_controls.txtPanic->hide();
            tmrPlayPanicValue->stop();
        }
    });
}

// A missing or unplayable sound file plays nothing.
void AlertPolls::tmrPlayPanicValue_Timer()
{
    devices::PlayWaveAsync(QDir(foundation::ProgramFolder()).filePath(QStringLiteral("PanicValue.wav")));
}

// The number of patients in the ER, on the toolbar control. A failure hides the count, whose
// value is no longer known; the timer goes on, and the count shows again once it answers.
void AlertPolls::tmrTotalCurrent_Timer()
{
    m_pollErrors.Run(
        [this] {
            const db::Recordset rs = foundation::Db().callProc(QStringLiteral("Patient_Data..GetTotalERCount"));
            if (m_countFailed) {
                m_countFailed = false;
                m_controls.toolbarControl->lblCS_Visibility(true);
            }
            if (rs.IsEmpty())
                return;
            const QString count = rs.Text(QStringLiteral("TotalCount")); // a null count gives ""
            foundation::LookupValues().LastChargeSlipNumber = count;
            m_controls.toolbarControl->lblCS_Value1(count);
        },
        [this] {
            m_countFailed = true;
            m_controls.toolbarControl->lblCS_Visibility(false);
        });
}

// The blink of the visible alert buttons, 50 ms a step, 12 steps a cycle.
void AlertPolls::tmrButton_Timer()
{
    if (!m_controls.cmdCommunication->isHidden())
        SetBackColour(m_controls.cmdCommunication, BlinkColour(kVerifiedBlink, m_blinkPhase));
    if (!m_controls.cmdPanicLab->isHidden())
        SetBackColour(m_controls.cmdPanicLab, BlinkColour(kPanicBlink, m_blinkPhase));
    m_controls.toolbarControl->cmdDcrInstructions_ColorState(m_blinkPhase);
    m_controls.toolbarControl->cmdcmdOPDCom_ColorState(m_blinkPhase);
    m_blinkPhase = m_blinkPhase == 11 ? 0 : static_cast<qint16>(m_blinkPhase + 1);
}

// The discharge notices waiting to be cleared, announced by the assistant character. A failed
// tick polls again at the next interval: notices are found again once the database answers.
void AlertPolls::tmrNotice_Timer()
{
    tmrNotice->stop();
    m_pollErrors.Run([this] {
        const db::Recordset rs =
            foundation::Db().callProc(QStringLiteral("PATIENT_DATA..spER_LoadDischargeNoticeCount"));
        if (rs.Number(QStringLiteral("recCount")) > 0) {
            tmrMerlin->stop();
            AnnounceDischargeNotice();
            tmrMerlin->start();
        } else {
            tmrMerlin->stop();
            PutCharacterAway();
        }
    });
    // On again after a good tick, a failed one, or one skipped while a poll's box was open.
    tmrNotice->start();
}

void AlertPolls::tmrMerlin_Timer()
{
    try {
        AnnounceDischargeNotice();
    } catch (const std::exception& e) {
        tmrMerlin->stop(); // a character that cannot speak would fail every 15 s
        foundation::ShowErrorBox(e);
    }
}

void AlertPolls::AnnounceDischargeNotice()
{
    AssistantCharacter* merlin = m_controls.agent->Character(QStringLiteral("merlin"));
    if (!merlin)
        throw std::runtime_error("The assistant character \"merlin\" is not loaded.");
    merlin->Show();
    merlin->Play(QStringLiteral("announce"));
    merlin->Speak(QStringLiteral("You have discharge notice."));
}

// The character stops talking and hides (ids match without regard to case).
void AlertPolls::PutCharacterAway()
{
    if (AssistantCharacter* merlin = m_controls.agent->Character(QStringLiteral("merlin"))) {
        merlin->Stop();
        merlin->Hide();
    }
}

void AlertPolls::mnuListDischargeNotice_Click()
{
    tmrNotice->stop();
    tmrMerlin->stop();
    PutCharacterAway();
    // A window that fails is reported; the announcer is looked after all the same.
    try {
        bool valid = false;
        QString idNum;
        m_window.ShowWindowModal(QStringLiteral("frmDischargeNotice"), {}, [&](QWidget& window) {
            if (const auto* list = WindowAs<IDischargeNoticeList>(&window)) {
                valid = list->Valid();
                idNum = list->IdNum();
            }
        });
        // The list switches the poll on again as it closes, whatever the hospital's setting: it
        // runs while the clearance is open, and every minute from then on.
        tmrNotice->start();
        if (valid) {
            m_window.ShowWindowModal(QStringLiteral("frmClearPatient"), [&idNum](QWidget& clearance) {
                if (auto* input = WindowAs<IPatientWindowInput>(&clearance))
                    input->SetPatient(PatientRef{QString(), idNum, QString()});
            });
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    if (NoticePollInUse())
        tmrNotice_Timer();
}

bool AlertPolls::NoticePollInUse()
{
    return !foundation::Parameters().DisableERDcrNotice() && foundation::G().HospitalShowDischargeNotice;
}

// The box opens the panic-value list, as the button beside it does.
void AlertPolls::txtPanic_Click()
{
    cmdPanicLab_Click();
}

void AlertPolls::cmdPanicLab_Click()
{
    if (RefuseWithoutWindows(QStringLiteral("frmPanicValues")))
        return;
    m_window.ShowWindowModal(QStringLiteral("frmPanicValues"));
}

void AlertPolls::cmdLBAbnormal_Click()
{
    if (RefuseWithoutWindows(QStringLiteral("frmLBAbnormal")))
        return;
    m_window.ShowWindowModal(QStringLiteral("frmLBAbnormal"));
}

void AlertPolls::cmdCommunication_Click()
{
    if (RefuseWithoutWindows(QStringLiteral("frmAutoPrint")))
        return;
    tmrButton->stop();
    tmrComm->stop();
    try {
        m_window.ShowWindowModal(QStringLiteral("frmAutoPrint"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the alert and its blink come back all the same
    }
    tmrButton->start();
    tmrComm->start();
    tmrComm_Timer();
}

void AlertPolls::cmdDcrInstructions_Click()
{
    try {
        SG().DischargeSheetFromChart = false;
        m_window.ShowWindowModal(QStringLiteral("frmDCRInstructionMedicationSheetNew"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    tmrDCRInstructions_Timer(); // traps its own errors
}

void AlertPolls::lblCS_Click(int index)
{
    if (index == 1)
        tmrTotalCurrent_Timer();
}

void AlertPolls::CensusChanged()
{
    if (tmrTotalCurrent->isActive())
        tmrTotalCurrent_Timer();
}

} // namespace shell
