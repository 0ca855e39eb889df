#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// How start-up tailors the main window to the hospital: which menu entries and toolbar buttons
// it shows, hides, enables or renames and which timers it starts, by client site code, hospital
// and nursing flags and settings. Plain values in, the steps to apply out, in their order.
namespace shell {

struct TailoringInputs
{
    QString siteCode; // HospitalClientCode

    // Hospital and nursing flags
    bool HospitalAllowRevoke = false;
    bool NursingShowCensusByShift = false;
    bool NursingHideAssessmentEntry = false;
    bool NursingHideBuildFile = false;
    bool NursingTagForOR = false;
    bool NursingShowLabAbnormal = false;

    // Settings
    bool ShowRPTPerType = false;
    bool ShowRPTDailyTx = false;
    bool ShowReprintLab = false;
    bool ERDOA = false;
    bool ER24HrCensus = false;
    bool ERTransferred = false;
    bool ERMedicoLegal = false;
    bool CensusPerAdmissionType = false;
    bool CensusByHMO = false;
    bool CensusDOHMonthly = false;
    bool SummaryERAdmission = false;
    bool SummaryEROPD = false;
    bool IPDMonthly = false;
    bool SummaryERDiagnosis = false;
    bool ReplenishmentReport = false;
    bool ERLOATxn = false;
    bool PxDiagnosisPerService = false;
    bool ERAdmissionRec = false;
    bool ShowNewFormatIncomeReport = false;
    bool DisableERDcrNotice = false;
    bool ShowUpdateERRecord = false;
    bool DisableDataSheet = false;
    bool UseNewERMarkUp = false;
    bool HideStockMonitor = false;
    bool ShowMedicalCert = false;
    bool EnableRFID = false;
    bool ShowFluidIO = false;
    bool AdjustmentSlip = false;
    bool ShowCF4 = false;
    bool NursePrintCSF = false;
    bool ERCSFTemplate = false;
    bool ShowMedicalCertificate = false;
    QString MnuErDeathCaption;
    bool ShowErDeath = false;
    bool ERShowTotalCurrent = false;
    bool ShowClinOperation = false;
    bool EnableDischargeMedication = false;
    bool EnableOPDCommunicationBtn = false;
    bool ShowOPDERLogBook = false;
    bool ShowCovidPatients = false;
};

// The inputs as start-up reads them (program-wide values and the settings object).
TailoringInputs CurrentTailoringInputs();

struct TailorStep
{
    enum Kind
    {
        Visible,    // target is a menu entry or toolbar button: shown (flag) or hidden
        Enabled,    // target enabled (flag) or disabled
        Caption,    // target's caption becomes text
        ToolTip,    // target's tool tip becomes text
        StartTimer, // target is a timer
        StopTimer,
        RunTimer,    // the timer's poll runs once at once
        ControlCall, // a call into the toolbar alert control: target names it, flag its value
    };
    Kind kind;
    QString target;
    bool flag = false;
    QString text;

    bool operator==(const TailorStep&) const = default;
};

// Rows 1 to 20 (after the connection tuning), rows 21 to 27 (after the sibling components are
// created) and the last step (before the start timer).
std::vector<TailorStep> TailorFirstRows(const TailoringInputs& in);
std::vector<TailorStep> TailorMiddleRows(const TailoringInputs& in);
std::vector<TailorStep> TailorLastStep(const TailoringInputs& in);

// Every entry (menu entry or toolbar button) a step may name, whatever the inputs.
QStringList TailoringTargets();

// The name of toolbar button 3 ("Result Entry") as a tailoring target.
inline constexpr const char* ResultEntryButton = "Toolbar1_3";

} // namespace shell
