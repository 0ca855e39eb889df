// The main window's timers: the start timer that finishes start-up, the alert polls and the
// blink, and the discharge-notice announcer.
#include "db/Connection.h"
#include "devices/WavePlayer.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/clsParameters.h"
#include "shell/AssistantCharacter.h"
#include "shell/ShellGlobals.h"
#include "shell/ctrToolBar01.h"
#include "shell/frmDcrMessage.h"
#include "shell/frmSplash.h"
#include "shell/mdiERMenu.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QColor>
#include <QDir>
#include <QPushButton>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include <array>
#include <stdexcept>

namespace shell {

void mdiERMenu::BuildTimers()
{
    struct Design
    {
        QTimer* mdiERMenu::*timer;
        const char* name;
        int interval;
        void (mdiERMenu::*handler)();
    };
    const Design timers[] = {
        {&mdiERMenu::Timer1, "Timer1", 1000, &mdiERMenu::Timer1_Timer},
        {&mdiERMenu::TimerDischargeNotice, "TimerDischargeNotice", 1000, &mdiERMenu::TimerDischargeNotice_Timer},
        {&mdiERMenu::tmrDCRInstructions, "tmrDCRInstructions", 60000, &mdiERMenu::tmrDCRInstructions_Timer},
        {&mdiERMenu::tmrPlayPanicValue, "tmrPlayPanicValue", 5000, &mdiERMenu::tmrPlayPanicValue_Timer},
        {&mdiERMenu::tmrTotalCurrent, "tmrTotalCurrent", 60000, &mdiERMenu::tmrTotalCurrent_Timer},
        {&mdiERMenu::tmrLBAbnormal, "tmrLBAbnormal", 30000, &mdiERMenu::tmrLBAbnormal_Timer},
        {&mdiERMenu::tmrComm, "tmrComm", 5000, &mdiERMenu::tmrComm_Timer},
        {&mdiERMenu::tmrButton, "tmrButton", 50, &mdiERMenu::tmrButton_Timer},
        {&mdiERMenu::tmrMerlin, "tmrMerlin", 15000, &mdiERMenu::tmrMerlin_Timer},
        {&mdiERMenu::tmrNotice, "tmrNotice", 60000, &mdiERMenu::tmrNotice_Timer},
    };
    for (const Design& design : timers) {
        QTimer* timer = ui::named<QTimer>(this, QString::fromLatin1(design.name));
        timer->setInterval(design.interval);
        this->*design.timer = timer;
        const auto handler = design.handler;
        m_polls.insert(timer->objectName(), [this, handler] { (this->*handler)(); });
        connect(timer, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
    }
}

// The discharge-notice list: from its menu entry, or a double-click on the assistant character
// (only the one loaded as "merlin", spelt exactly so).
void mdiERMenu::BuildAlerts()
{
    Bind("mnuListDischargeNotice", [this] { mnuListDischargeNotice_Click(); });
    connect(m_agent, &AgentControl::DblClick, this, [this](const QString& characterId) {
        if (characterId == u"merlin")
            RunCommand(QStringLiteral("mnuListDischargeNotice"));
    });
}

// One tick, one second after start-up: the splash, then the patient list and the timers that
// wait for it.
void mdiERMenu::Timer1_Timer()
{
    try {
        Timer1->stop();
        frmSplash splash(this);
        ui::ShowModal(&splash);
        ShowPatientList();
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

// The half-hourly reminder of the patients due for discharge.
void mdiERMenu::TimerDischargeNotice_Timer()
{
    m_pollErrors.Run(
        QStringLiteral("TimerDischargeNotice"),
        [this] {
            ++m_dischargeDueTicks;
            if (m_dischargeDueTicks != DischargeDueInterval)
                return;
            m_dischargeDueTicks = 0;
            const db::Recordset rs = foundation::Db().callProc(QStringLiteral("Patient_Data..sp_Get_ER_PatientList_For_Dcr"));
            if (rs.Number(QStringLiteral("TotalCount")) > 0) {
                frmDcrMessage reminder(this);
                ui::ShowModal(&reminder);
            }
        },
        [this] { TimerDischargeNotice->stop(); });
}

// Verified laboratory and radiology results waiting to be printed.
void mdiERMenu::tmrComm_Timer()
{
    m_pollErrors.Run(QStringLiteral("tmrComm"), [this] {
        if (PollHasRows(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), {foundation::G().StationID})) {
            cmdCommunication->show();
            SwitchOn(tmrButton);
        } else {
            cmdCommunication->hide();
        }
    });
}

// Patients due for discharge instructions or a discharge medication sheet.
void mdiERMenu::tmrDCRInstructions_Timer()
{
    m_pollErrors.Run(QStringLiteral("tmrDCRInstructions"), [this] {
        if (PollHasRows(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                        {foundation::G().StationID})) {
            ctrToolBar011->cmdDcrInstructions_Visibility(true);
            SwitchOn(tmrButton);
        } else {
            ctrToolBar011->cmdDcrInstructions_Visibility(false);
        }
    });
}

// Laboratory panic values: the alert, its blink and its sound.
void mdiERMenu::tmrLBAbnormal_Timer()
{
    m_pollErrors.Run(QStringLiteral("tmrLBAbnormal"), [this] {
        if (PollHasRows(QStringLiteral("Station..GetLBAbnormalResult"))) {
            cmdPanicLab->show();
            txtPanic->show();
            SwitchOn(tmrButton);
            SwitchOn(tmrPlayPanicValue);
        } else {
            cmdPanicLab->hide();
            txtPanic->hide();
            tmrPlayPanicValue->stop();
        }
    });
}

// A missing or unplayable sound file plays nothing.
void mdiERMenu::tmrPlayPanicValue_Timer()
{
    devices::PlayWaveAsync(QDir(foundation::ProgramFolder()).filePath(QStringLiteral("PanicValue.wav")));
}

// The number of patients in the ER, on the toolbar control.
void mdiERMenu::tmrTotalCurrent_Timer()
{
    m_pollErrors.Run(
        QStringLiteral("tmrTotalCurrent"),
        [this] {
            const db::Recordset rs = foundation::Db().callProc(QStringLiteral("Patient_Data..GetTotalERCount"));
            if (rs.IsEmpty())
                return;
            const QString count = rs.Text(QStringLiteral("TotalCount")); // a null count gives ""
            foundation::LookupValues().LastChargeSlipNumber = count;
            ctrToolBar011->lblCS_Value1(count);
        },
        [this] {
            tmrTotalCurrent->stop();
            ctrToolBar011->lblCS_Visibility(false);
        });
}

// The blink of the visible alert buttons, 50 ms a step, 12 steps a cycle.
void mdiERMenu::tmrButton_Timer()
{
    if (!cmdCommunication->isHidden())
        SetBackColour(cmdCommunication, BlinkColour(kVerifiedBlink, m_blinkPhase));
    if (!cmdPanicLab->isHidden())
        SetBackColour(cmdPanicLab, BlinkColour(kPanicBlink, m_blinkPhase));
    ctrToolBar011->cmdDcrInstructions_ColorState(m_blinkPhase);
    ctrToolBar011->cmdcmdOPDCom_ColorState(m_blinkPhase);
    m_blinkPhase = m_blinkPhase == 11 ? 0 : static_cast<qint16>(m_blinkPhase + 1);
}

// The discharge notices waiting to be cleared, announced by the assistant character.
void mdiERMenu::tmrNotice_Timer()
{
    tmrNotice->stop();
    m_pollErrors.Run(QStringLiteral("tmrNotice"), [this] {
        const db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..spER_LoadDischargeNoticeCount"));
        if (rs.Number(QStringLiteral("recCount")) > 0) {
            tmrMerlin->stop();
            AnnounceDischargeNotice();
            tmrMerlin->start();
        } else {
            tmrMerlin->stop();
            PutCharacterAway();
        }
        tmrNotice->start();
    });
}

void mdiERMenu::tmrMerlin_Timer()
{
    try {
        AnnounceDischargeNotice();
    } catch (const std::exception& e) {
        tmrMerlin->stop(); // a character that cannot speak would fail every 15 s
        foundation::ShowErrorBox(e);
    }
}

void mdiERMenu::AnnounceDischargeNotice()
{
    AssistantCharacter* merlin = m_agent->Character(QStringLiteral("merlin"));
    if (!merlin)
        throw std::runtime_error("The assistant character \"merlin\" is not loaded.");
    merlin->Show();
    merlin->Play(QStringLiteral("announce"));
    merlin->Speak(QStringLiteral("You have discharge notice."));
}

// The character stops talking and hides (ids match without regard to case).
void mdiERMenu::PutCharacterAway()
{
    if (AssistantCharacter* merlin = m_agent->Character(QStringLiteral("merlin"))) {
        merlin->Stop();
        merlin->Hide();
    }
}

void mdiERMenu::mnuListDischargeNotice_Click()
{
    tmrNotice->stop();
    tmrMerlin->stop();
    PutCharacterAway();
    // A window that fails is reported; the announcer is looked after all the same.
    try {
        bool valid = false;
        QString idNum;
        ShowWindowModal(QStringLiteral("frmDischargeNotice"), {}, [&](QWidget& list) {
            valid = list.property("Valid").toBool();
            idNum = list.property("IdNum").toString();
        });
        if (valid) {
            ShowWindowModal(QStringLiteral("frmClearPatient"),
                            [&](QWidget& clearance) { clearance.setProperty("IdNum", idNum); });
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    if (!foundation::Parameters().DisableERDcrNotice() && foundation::G().HospitalShowDischargeNotice)
        tmrNotice_Timer();
}

// The box opens the panic-value list, as the button beside it does.
void mdiERMenu::txtPanic_Click()
{
    cmdPanicLab_Click();
}

// The toolbar alert control's count labels and its out-patient check.
void mdiERMenu::ToolbarControl_lblCS_Visibility(bool visible)
{
    ctrToolBar011->lblCS_Visibility(visible);
}

void mdiERMenu::ToolbarControl_tmrCheck_OPDCom_Timer()
{
    ctrToolBar011->tmrCheck_OPDCom_Timer();
}

void mdiERMenu::cmdDcrInstructions_Click()
{
    try {
        SG().DischargeSheetFromChart = false;
        ShowWindowModal(QStringLiteral("frmDCRInstructionMedicationSheetNew"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    tmrDCRInstructions_Timer(); // traps its own errors
}

void mdiERMenu::lblCS_Click(int index)
{
    if (index == 1)
        tmrTotalCurrent_Timer();
}

} // namespace shell
