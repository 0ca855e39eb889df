// The main window's timers: the start timer that finishes start-up, and the alert polls.
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "shell/frmSplash.h"
#include "shell/mdiERMenu.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QTimer>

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

// The alert polls and the blink; each catches its own errors.
void mdiERMenu::TimerDischargeNotice_Timer() {}
void mdiERMenu::tmrDCRInstructions_Timer() {}
void mdiERMenu::tmrPlayPanicValue_Timer() {}
void mdiERMenu::tmrTotalCurrent_Timer() {}
void mdiERMenu::tmrLBAbnormal_Timer() {}
void mdiERMenu::tmrComm_Timer() {}
void mdiERMenu::tmrButton_Timer() {}
void mdiERMenu::tmrMerlin_Timer() {}
void mdiERMenu::tmrNotice_Timer() {}

// The toolbar alert control's count labels and its OPD check.
void mdiERMenu::ToolbarControl_lblCS_Visibility(bool /*visible*/) {}
void mdiERMenu::ToolbarControl_tmrCheck_OPDCom_Timer() {}

void mdiERMenu::cmdDcrInstructions_Click()
{
    try {
        SG().DischargeSheetFromChart = false;
        ShowWindowModal(QStringLiteral("frmDCRInstructionMedicationSheetNew"));
        tmrDCRInstructions_Timer();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void mdiERMenu::lblCS_Click(int index)
{
    if (index == 1)
        tmrTotalCurrent_Timer();
}

} // namespace shell
