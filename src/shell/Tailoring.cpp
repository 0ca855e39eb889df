/*
 * Turns the site code and the hospital's settings into an ordered list of steps that show, hide,
 * enable or rename menu entries, drive timers and call controls. The settings are first gathered
 * into one TailoringInputs, and the three Tailor functions then work from that alone, without
 * touching a window. Their steps are meant to be applied in sequence, first rows, middle rows,
 * last step, because a later step may override an earlier one for the same entry. TailoringTargets
 * runs the same functions on made-up inputs to learn which entries they can name.
 */
#include "shell/Tailoring.h"

#include "foundation/Globals.h"
#include "foundation/clsParameters.h"

#include <initializer_list>

namespace shell {

namespace {

// Collects steps in the order of the calls. Nothing is merged or dropped, so the same target may
// stand in the list several times.
class Steps
{
public:
    void Show(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Visible(name, true);
    }
    void Hide(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Visible(name, false);
    }
    void Visible(const char* name, bool visible) { Add(TailorStep::Visible, name, visible); }
    void Enabled(const char* name, bool enabled) { Add(TailorStep::Enabled, name, enabled); }
    // The flag has no meaning for a caption or tool tip; false merely fills its place before the
    // text.
    void Caption(const char* name, const QString& text) { Add(TailorStep::Caption, name, false, text); }
    void ToolTip(const char* name, const QString& text) { Add(TailorStep::ToolTip, name, false, text); }
    void Start(const char* timer) { Add(TailorStep::StartTimer, timer); }
    void Stop(const char* timer) { Add(TailorStep::StopTimer, timer); }
    void Run(const char* timer) { Add(TailorStep::RunTimer, timer); }
    // Here the target is the name of a call, not of a menu entry. Both uses below pass true and
    // stand under an if, so a setting that is off adds no step at all rather than a call with
    // false.
    void Control(const char* call, bool value) { Add(TailorStep::ControlCall, call, value); }

    // Moves the list out, so it is called once, as the last act on the object.
    std::vector<TailorStep> Take() { return std::move(m_steps); }

private:
    void Add(TailorStep::Kind kind, const char* target, bool flag = false, const QString& text = QString())
    {
        m_steps.push_back(TailorStep{kind, QString::fromLatin1(target), flag, text});
    }
    std::vector<TailorStep> m_steps;
};

bool Site(const TailoringInputs& in, const char* code)
{
    // The comparison is exact and case-sensitive: "kud" does not match "KUD".
    return in.siteCode == QLatin1String(code);
}

} // namespace

TailoringInputs CurrentTailoringInputs()
{
    // A snapshot from two sources: the site code and the first six switches come from the globals,
    // the rest from the parameters. A setting changed later has no effect on steps already built;
    // the inputs must be gathered again. A new setting has to be copied here, or the rows see its
    // default.
    const auto& g = foundation::G();
    const auto& p = foundation::Parameters();
    TailoringInputs in;
    in.siteCode = g.HospitalClientCode;
    in.HospitalAllowRevoke = g.HospitalAllowRevoke;
    in.NursingShowCensusByShift = g.NursingShowCensusByShift;
    in.NursingHideAssessmentEntry = g.NursingHideAssessmentEntry;
    in.NursingHideBuildFile = g.NursingHideBuildFile;
    in.NursingTagForOR = g.NursingTagForOR;
    in.NursingShowLabAbnormal = g.NursingShowLabAbnormal;
    in.ShowRPTPerType = p.ShowRPTPerType();
    in.ShowRPTDailyTx = p.ShowRPTDailyTx();
    in.ShowReprintLab = p.ShowReprintLab();
    in.ERDOA = p.ERDOA();
    in.ER24HrCensus = p.ER24HrCensus();
    in.ERTransferred = p.ERTransferred();
    in.ERMedicoLegal = p.ERMedicoLegal();
    in.CensusPerAdmissionType = p.CensusPerAdmissionType();
    in.CensusByHMO = p.CensusByHMO();
    in.CensusDOHMonthly = p.CensusDOHMonthly();
    in.SummaryERAdmission = p.SummaryERAdmission();
    in.SummaryEROPD = p.SummaryEROPD();
    in.IPDMonthly = p.IPDMonthly();
    in.SummaryERDiagnosis = p.SummaryERDiagnosis();
    in.ReplenishmentReport = p.ReplenishmentReport();
    in.ERLOATxn = p.ERLOATxn();
    in.PxDiagnosisPerService = p.PxDiagnosisPerService();
    in.ERAdmissionRec = p.ERAdmissionRec();
    in.ShowNewFormatIncomeReport = p.ShowNewFormatIncomeReport();
    in.DisableERDcrNotice = p.DisableERDcrNotice();
    in.ShowUpdateERRecord = p.ShowUpdateERRecord();
    in.DisableDataSheet = p.DisableDataSheet();
    in.UseNewERMarkUp = p.UseNewERMarkUp();
    in.HideStockMonitor = p.HideStockMonitor();
    in.ShowMedicalCert = p.ShowMedicalCert();
    in.EnableRFID = p.EnableRFID();
    in.ShowFluidIO = p.ShowFluidIO();
    in.AdjustmentSlip = p.AdjustmentSlip();
    in.ShowCF4 = p.ShowCF4();
    in.NursePrintCSF = p.NursePrintCSF();
    in.ERCSFTemplate = p.ERCSFTemplate();
    in.ShowMedicalCertificate = p.ShowMedicalCertificate();
    in.MnuErDeathCaption = p.MnuErDeathCaption();
    in.ShowErDeath = p.ShowErDeath();
    in.ERShowTotalCurrent = p.ERShowTotalCurrent();
    in.ShowClinOperation = p.ShowClinOperation();
    in.EnableDischargeMedication = p.EnableDischargeMedication();
    in.EnableOPDCommunicationBtn = p.EnableOPDCommunicationBtn();
    in.ShowOPDERLogBook = p.ShowOPDERLogBook();
    in.ShowCovidPatients = p.ShowCovidPatients();
    return in;
}

std::vector<TailorStep> TailorFirstRows(const TailoringInputs& in)
{
    // Steps under a site test are added for that site alone, while the steps outside such a test
    // are added for each site.
    Steps s;
    // 1
    if (Site(in, "DYV")) {
        s.Start("tmrComm");
        s.Start("tmrButton");
    }
    // 2
    if (Site(in, "QZ"))
        s.Show({"mnuTrauma", "mnuLogbook"});
    // 3
    if (Site(in, "YBN"))
        s.Start("TimerDischargeNotice");
    // 4
    s.Show({"mnuTrauma"});
    // This caption goes to every site, and HOPRA replaces it in the next row. Moving this line
    // below that row would undo the HOPRA text.
    s.Caption("mnuTrauma", QStringLiteral("Anatomical/Trauma Sheet"));
    // 5
    if (Site(in, "HOPRA")) {
        s.Show({"mnuConsultationSheet", "mnuClinicalHistory", "mnuBurnAdult", "mnuBurnPedia", "mnuTrauma"});
        s.Caption("mnuTrauma", QStringLiteral("Anatomical Diagram"));
        s.Show({"mnuLabChemistry",
                "mnuLabHematology",
                "mnuLabMicrobiology",
                "mnuLabMicroscopic",
                "mnuLabImmunoSerology",
                "mnuLogbook"});
    }
    // 6
    if (Site(in, "ZINTO")) {
        // The button and the menu entry for the same task are renamed together, so that the two do
        // not show different texts.
        s.Caption(ResultEntryButton, QStringLiteral("Discharge Status"));
        s.Caption("mnuResult", QStringLiteral("Discharge Status"));
        s.Show({"mnuProcMeds", "mnuDaily"});
        s.Hide({"mnuDailyWalkin", "mnuProcedures"});
    }
    // 7
    if (Site(in, "YORL"))
        s.Hide({"mnuProcedures"});
    // 8
    if (Site(in, "RUF"))
        s.Show({"mnuBurnChart"});
    // 9
    if (Site(in, "KAFTU"))
        s.Show({"mnuAudit", "mnuMonthly", "mnuDaily", "mnuCensusBySpecialization", "mnuCensusPatientType"});
    // 10
    if (Site(in, "WUG"))
        s.Show({"mnuAudit", "mnuMonthly", "mnuAdmCensus"});
    // 11
    if (Site(in, "NIVOST"))
        s.Show({"mnuSummary", "mnuConsultation", "mnuAge"});
    // 12
    if (Site(in, "FORVY"))
        s.Show({"mnuProcedures"});
    // 13
    if (Site(in, "ZOEB") || Site(in, "QZ")) {
        s.Show({"mnuAuthorityRoomingIn",
                "mnuAcknowledgement",
                "mnuAuthorizationForm",
                "mnuAuthorizationSurgicalForm",
                "mnuConsentSpecialTreatment",
                "mnuRulesandRegulations",
                "mnuVarMenu"});
        // KUD gives the same entry another caption in row 20; no site matches both rows, so the
        // two never compete.
        s.Caption("mnuVarMenu", QStringLiteral("Summary of ER Admission and Discharge Report"));
    }
    // 14
    if (Site(in, "BAXU")) {
        s.Caption(ResultEntryButton, QStringLiteral("Discharge Entry"));
        s.ToolTip(ResultEntryButton, QStringLiteral("Discharge Entry"));
        s.Caption("mnuResult", QStringLiteral("Discharge Entry"));
    }
    // 15
    s.Visible("mnuPerType", in.ShowRPTPerType);
    // Unlike Show under an if, Visible adds a step either way: a setting that is off actively
    // hides the entry instead of leaving it as the window was designed.
    s.Visible("mnuERDaily", in.ShowRPTDailyTx);
    s.Visible("mnuCensusByShift", in.NursingShowCensusByShift);
    // 16
    s.Enabled("mnuRevoke", in.HospitalAllowRevoke);
    // 17
    s.Visible("mnuAssess", !in.NursingHideAssessmentEntry);
    // Settings named Hide or Disable are turned round: NursingHideBuildFile = true gives Visible
    // with false.
    s.Visible("mnuBuild", !in.NursingHideBuildFile);
    s.Visible("mnuTagOR", in.NursingTagForOR);
    // Tagging and its report depend on one setting, so they appear and disappear together.
    s.Visible("mnuRepTagOR", in.NursingTagForOR);
    // 18
    if (in.NursingShowLabAbnormal) {
        // Start comes before Run, and the other branch adds a Stop, so the timer gets a definite
        // instruction whether the setting is on or off.
        s.Start("tmrLBAbnormal");
        s.Run("tmrLBAbnormal");
    } else {
        s.Stop("tmrLBAbnormal");
    }
    // 19
    s.Visible("mnuReprintLab", in.ShowReprintLab);
    s.Visible("mnuReprintLab2", in.ShowReprintLab);
    s.Visible("mnuDOA", in.ERDOA);
    s.Visible("mnu24HourCensus", in.ER24HrCensus);
    s.Visible("mnuTransferred", in.ERTransferred);
    s.Visible("mnuMedicolegal", in.ERMedicoLegal);
    s.Visible("mnuERAdmType", in.CensusPerAdmissionType);
    s.Visible("mnuERByHMO", in.CensusByHMO);
    s.Visible("mnuDOHMonthly", in.CensusDOHMonthly);
    s.Visible("mnuSummaryERAdmission", in.SummaryERAdmission);
    s.Visible("mnuEROPDPx", in.SummaryEROPD);
    s.Visible("mnuIPDMonthly", in.IPDMonthly);
    s.Visible("mnuSummaryERDiagnosis", in.SummaryERDiagnosis);
    s.Visible("mnuReplenishReport", in.ReplenishmentReport);
    s.Visible("mnuERLOATxn", in.ERLOATxn);
    s.Visible("mnuPxDiagnosisPerService", in.PxDiagnosisPerService);
    s.Visible("mnuERAdmissionRec", in.ERAdmissionRec);
    // The four income entries form two opposite pairs: with ShowNewFormatIncomeReport on, the two
    // TRUZ entries show and the plain two are hidden, and the reverse when it is off. Within these
    // rows one pair is always visible, never both.
    s.Visible("mnuDetailed", !in.ShowNewFormatIncomeReport);
    s.Visible("mnuSummaryI", !in.ShowNewFormatIncomeReport);
    s.Visible("mnuDetailedTRUZ", in.ShowNewFormatIncomeReport);
    s.Visible("mnuSummaryTRUZ", in.ShowNewFormatIncomeReport);
    s.Visible("mnuListDischargeNotice", !in.DisableERDcrNotice);
    // Only the visibility is settled here; for TELQ the caption of this entry is replaced in
    // TailorLastStep.
    s.Visible("mnuUpdatePatient", in.ShowUpdateERRecord);
    s.Visible("mnuReprintDsheet", !in.DisableDataSheet);
    s.Visible("mnuMarkUp", in.UseNewERMarkUp);
    s.Visible("mnuPHCSonHand", !in.HideStockMonitor);
    s.Visible("mnuMedCertificate", in.ShowMedicalCert);
    s.Visible("mnuRFID", in.EnableRFID);
    // 20
    if (Site(in, "KUD")) {
        s.Show({"mnuDoctors", "mnuAudit", "mnuVarMenu"});
        s.Caption("mnuVarMenu", QStringLiteral("Summary of ER Monthly Admission and Discharge"));
    }
    return s.Take();
}

std::vector<TailorStep> TailorMiddleRows(const TailoringInputs& in)
{
    Steps s;
    // 21
    if (Site(in, "QARV")) {
        // These entries are shown for this site alone, and no step hides them elsewhere, so at
        // other sites they stay as the window has them.
        s.Show({"mnuAbsconded",
                "mnuAgeOfPatient",
                "mnuQARVAuditReport",
                "mnuComparativeStats",
                "mnuEmployees",
                "mnuQARVERAdmission",
                "mnuQARVDischarges",
                "mnuExpired",
                "mnuIncomeQARV",
                "mnuProfService",
                "mnuRegional",
                "mnuSumService",
                "mnuQARVTotalStay",
                "mnuQARVTotalStayDays"});
        // Overrides row 19, which shows mnuDetailed and mnuSummaryI when the new income format is
        // off. It works only because the middle rows follow the first ones; applied the other way
        // round, both entries would come back.
        s.Hide({"mnuDischargereport", "mnuDetailed", "mnuSummaryI"});
        s.Show({"mnuSOA", "mnuConfinedER", "mnuDOAQARV", "mnuPatientRegistry", "mnuCensusQARV"});
    }
    // 22
    s.Visible("mnuFluidIO", in.ShowFluidIO);
    s.Visible("mnuAdjustmentSlip", in.AdjustmentSlip);
    s.Visible("mnuCF4", in.ShowCF4);
    s.Visible("mnuCSF", in.NursePrintCSF);
    s.Visible("mnuCSFTemplate", in.ERCSFTemplate);
    s.Visible("mnuMedCert", in.ShowMedicalCertificate);
    if (!in.MnuErDeathCaption.isEmpty()) // an empty text never replaces the entry's own caption
        s.Caption("mnuERDeath", in.MnuErDeathCaption);
    // Independent of the caption step before it: a configured text is set even when the entry ends
    // up hidden.
    s.Visible("mnuERDeath", in.ShowErDeath);
    // 23
    if (in.ERShowTotalCurrent)
        s.Control("lblCS_Visibility", true);
    // 24
    s.Visible("mnuClinOperation", in.ShowClinOperation);
    // 25
    if (in.EnableDischargeMedication) {
        // There is no matching Hide in the other branch: with the setting off only the timer is
        // stopped, and the entry keeps the visibility it already had.
        s.Show({"mnuHCPTemplates"});
        s.Start("tmrDCRInstructions");
        s.Run("tmrDCRInstructions");
    } else {
        s.Stop("tmrDCRInstructions");
    }
    // 26
    if (in.EnableOPDCommunicationBtn)
        s.Control("tmrCheck_OPDCom_Timer", true);
    // 27
    s.Visible("mnuEROPDLogbook", in.ShowOPDERLogBook);
    s.Visible("mnuPatientProblem", in.ShowCovidPatients);
    return s.Take();
}

std::vector<TailorStep> TailorLastStep(const TailoringInputs& in)
{
    Steps s;
    // For any other site the list is empty. The step changes the text only, so the entry still
    // depends on ShowUpdateERRecord to be seen.
    if (Site(in, "TELQ"))
        s.Caption("mnuUpdatePatient", QStringLiteral("Viewing of Previous Records"));
    return s.Take();
}

QStringList TailoringTargets()
{
    // One input with the switches on, to be tried beside a default one, so that steps standing
    // behind an if are reached. mnuHCPTemplates, for example, is named only when
    // EnableDischargeMedication is on. A new switch that guards an entry this way needs a line
    // here, or the entry is missing from the answer.
    TailoringInputs on;
    on.HospitalAllowRevoke = true;
    on.NursingShowCensusByShift = true;
    on.NursingHideAssessmentEntry = true;
    on.NursingHideBuildFile = true;
    on.NursingTagForOR = true;
    on.NursingShowLabAbnormal = true;
    on.ShowRPTPerType = true;
    on.ShowRPTDailyTx = true;
    on.ShowReprintLab = true;
    on.ERDOA = true;
    on.ER24HrCensus = true;
    on.ERTransferred = true;
    on.ERMedicoLegal = true;
    on.CensusPerAdmissionType = true;
    on.CensusByHMO = true;
    on.CensusDOHMonthly = true;
    on.SummaryERAdmission = true;
    on.SummaryEROPD = true;
    on.IPDMonthly = true;
    on.SummaryERDiagnosis = true;
    on.ReplenishmentReport = true;
    on.ERLOATxn = true;
    on.PxDiagnosisPerService = true;
    on.ERAdmissionRec = true;
    on.ShowNewFormatIncomeReport = true;
    on.DisableERDcrNotice = true;
    on.ShowUpdateERRecord = true;
    on.DisableDataSheet = true;
    on.UseNewERMarkUp = true;
    on.HideStockMonitor = true;
    on.ShowMedicalCert = true;
    on.EnableRFID = true;
    on.ShowFluidIO = true;
    on.AdjustmentSlip = true;
    on.ShowCF4 = true;
    on.NursePrintCSF = true;
    on.ERCSFTemplate = true;
    on.ShowMedicalCertificate = true;
    on.ShowErDeath = true;
    on.ERShowTotalCurrent = true;
    on.ShowClinOperation = true;
    on.EnableDischargeMedication = true;
    on.EnableOPDCommunicationBtn = true;
    on.ShowOPDERLogBook = true;
    on.ShowCovidPatients = true;
    // Any text that is not empty will do: it is there to pass the isEmpty test in
    // TailorMiddleRows, and it is never shown, since only the targets are kept.
    on.MnuErDeathCaption = QStringLiteral("-");
    QStringList names;
    // Must hold each code that a Site test uses. A code left out hides the entries named only
    // under it: without "RUF", mnuBurnChart would not be found.
    const char* sites[] = {"", "BAXU", "DYV", "FORVY", "HOPRA", "KAFTU", "KUD", "NIVOST", "QARV", "QZ", "RUF", "TELQ", "WUG", "YBN", "YORL", "ZINTO", "ZOEB"};
    for (const char* site : sites) {
        // Each site is tried twice, which makes 34 rounds for the 17 codes. The loop variable is a
        // copy, so setting the site code leaves the prepared input unchanged. A step that needed
        // one switch on and another off could slip through both tries.
        for (TailoringInputs in : {TailoringInputs(), on}) {
            in.siteCode = QString::fromLatin1(site);
            for (const auto& rows : {TailorFirstRows(in), TailorMiddleRows(in), TailorLastStep(in)}) {
                for (const TailorStep& step : rows) {
                    // Timers and control calls are left out because their targets are not menu
                    // entries or buttons: tmrComm is passed over, while mnuTrauma is kept.
                    const bool entry = step.kind == TailorStep::Visible || step.kind == TailorStep::Enabled ||
                                       step.kind == TailorStep::Caption || step.kind == TailorStep::ToolTip;
                    // Keeps the order of first appearance and lists a name once, however many
                    // steps use it.
                    if (entry && !names.contains(step.target))
                        names << step.target;
                }
            }
        }
    }
    return names;
}

} // namespace shell
