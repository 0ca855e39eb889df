#include "shell/CommandAvailability.h"

#include "shell/ReportCommands.h"

#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <vector>

namespace shell {

namespace {

constexpr const char* NoCommand = nullptr;

// clang-format off
const std::vector<CommandNeeds> kTable = {
    // File
    {"mnuPatientList", "frmSearch"},
    {"mnuUpdatePatient", "frmPatientIndex"},
    {"mnuERPatientAdmission", "frmListERAdmission"},
    {"mnuHCPTemplates", "frmHCPTemplate"},
    {"mnuMarkUp", "frmMarkupSettings"},
    // Menu bar
    {"mnuResult", "frmUpdateERRecord"},
    {"mnuRevoke", "frmRevokeDischarge"},
    {"mnuClinOperation", "frmPatientIndexOR"},
    {"mnuRecvbles", "frmRecievable"},
    {"mnuListDischargeNotice", "frmDischargeNotice"},
    {"mnuAssess", "frmAssessmentEntry"},
    // Reports: navigation
    {"mnuAnatomical", "frmRegisteredERPatient,frmAnatomicalDiagram"},
    {"mnuCSFTemplate", "frmCSFDoctors"},
    {"mnuReprintLab", "frmReprintLabForm"},
    // Reports: report commands
    {"mnu24HourCensus", NoCommand},
    {"mnuAOPDay", NoCommand}, {"mnuAOPMonth", NoCommand}, {"mnuAOPYear", NoCommand}, {"mnuAOPPeriod", NoCommand},
    {"mnuAudit", NoCommand},
    {"mnuQARVAuditDetailedDay", NoCommand}, {"mnuQARVAuditDetailedMonth", NoCommand},
    {"mnuQARVAuditDetailedYear", NoCommand}, {"mnuQARVAuditDetailedPeriod", NoCommand},
    {"mnuQARVAuditSummaryDay", NoCommand}, {"mnuQARVAuditSummaryMonth", NoCommand},
    {"mnuQARVAuditSummaryYear", NoCommand}, {"mnuQARVAuditSummaryPeriod", NoCommand},
    {"mnuAdmCensus", NoCommand},
    {"mnuDailyAdmission", NoCommand}, {"mnuDailyConsultation", NoCommand}, {"mnuDailyWalkin", NoCommand},
    {"mnuCensusStat", NoCommand}, {"mnuCensusBySpecialization", NoCommand},
    {"mnuCompany", NoCommand}, {"mnuHMO", NoCommand}, {"mnuHMOARDetailed", NoCommand}, {"mnuHMOARSummary", NoCommand},
    {"mnuCensusQARV", NoCommand},
    {"mnuComparativeMonth", NoCommand}, {"mnuComparativeYear", NoCommand},
    {"mnuCurrentlyConfined", NoCommand}, {"mnuConfinementDate", NoCommand},
    {"mnuERLOATxn", NoCommand},
    {"mnuDOA", NoCommand},
    {"mnuDOADay", NoCommand}, {"mnuDOAMonth", NoCommand}, {"mnuDOAYear", NoCommand}, {"mnuDOAPeriod", NoCommand},
    {"mnuEquipment", NoCommand},
    {"mnuERAdmDay", NoCommand}, {"mnuERAdmMonth", NoCommand}, {"mnuERAdmYear", NoCommand}, {"mnuERAdmPeriod", NoCommand},
    {"mnuERAdmissionRec", NoCommand},
    {"mnuAge", NoCommand}, {"mnuERAdmType", NoCommand}, {"mnuERByHMO", NoCommand},
    {"mnuPackage_0", NoCommand}, {"mnuPackage_1", NoCommand}, {"mnuDoctorCensusperPatient", NoCommand},
    {"mnuERDaily", NoCommand},
    {"mnuERDischargesDay", NoCommand}, {"mnuERDischargesMonth", NoCommand},
    {"mnuERDischargesYear", NoCommand}, {"mnuERDischargesPeriod", NoCommand},
    {"mnuDischargereport", NoCommand},
    {"mnuDOHMonthly", NoCommand},
    {"mnuEROPDLogbook", NoCommand},
    {"mnuERByService", NoCommand},
    {"mnuIPDMonthly", NoCommand},
    {"mnuExpiredDay", NoCommand}, {"mnuExpiredMonth", NoCommand}, {"mnuExpiredYear", NoCommand}, {"mnuExpiredPeriod", NoCommand},
    {"mnuIncomeDay", NoCommand}, {"mnuIncomeMonth", NoCommand}, {"mnuIncomeYear", NoCommand}, {"mnuIncomePeriod", NoCommand},
    {"mnuDetailed", NoCommand},
    {"mnuNewIncomeDetailed", NoCommand}, {"mnuOldIncomeDetailed", NoCommand},
    {"mnuNewIncomeSummary", NoCommand}, {"mnuOldIncomeSummary", NoCommand},
    {"mnuActiveDR", NoCommand}, {"mnuInactiveDR", NoCommand},
    {"mnuMedicolegal", NoCommand},
    {"mnuDemography", NoCommand},
    {"mnuAgeAdm", NoCommand}, {"mnuDailyAdm", NoCommand}, {"mnuMonthlyAdm", NoCommand},
    {"mnuEROPDDaily", NoCommand}, {"mnuEROPDMonthly", NoCommand}, {"mnuEROPDYearly", NoCommand},
    {"mnuERDiagnosisDaily", NoCommand}, {"mnuERDiagnosisMonthly", NoCommand}, {"mnuERDiagnosisYearly", NoCommand},
    {"mnuQARVTotalStayDays", NoCommand},
    // Inquiry
    {"mnuAdjustmentSlip", "frmAdjustmentSlip"},
    {"mnuMedCertificate", "frmMedCert"},
    {"mnuORSchedule", "frmScheduler"},
    {"mnuTagOR", "frmORTag"},
    {"mnuEdit", "frmRegister,frmMessage"}, // an open visit is offered through the already-registered dialog
    {"mnuFluidIO", "frmFluid"},
    {"mnuConsentSpecialTreatment", "frmConsentSpecialTreatment"},
    {"mnuResultDischarge", "frmUpdateERRecord"},
    {"mnuReprintLab2", "frmReprintLabForm"},
    {"mnuAcknowledgement", NoCommand}, {"mnuAuthorizationForm", NoCommand}, {"mnuAuthorizationSurgicalForm", NoCommand},
    {"mnuBurnAdult", NoCommand}, {"mnuBurnPedia", NoCommand}, {"mnuBurnChart", NoCommand}, {"mnuClinicalHistory", NoCommand},
    {"mnuConsultationSheet", NoCommand},
    {"mnuDischargeNoticeStatus", NoCommand},
    {"mnuCSF", NoCommand},
    {"mnuWristBand", NoCommand},
    {"mnuRulesandRegulations", NoCommand},
    {"mnuTrauma", "frmAnatomicalDiagram"},
    // Toolbar: "ER Registration" with its drop-down, and "Result Entry"
    {"Toolbar1_2", "frmRegister"},
    {"ButtonMenu_Register", "frmRegister"},
    {"ButtonMenu_Edit", "frmRegister,frmMessage"},
    {"ButtonMenu_NewPatient", "frmRegister,frmMessage"},
    {"Toolbar1_3", "frmUpdateERRecord"},
    // Alert buttons of the toolbar
    {"cmdPanicLab", "frmPanicValues"},
    {"cmdCommunication", "frmAutoPrint"},
};
// clang-format on

const CommandNeeds* Find(const QString& entry)
{
    for (const CommandNeeds& row : kTable) {
        if (entry == QLatin1String(row.entry))
            return &row;
    }
    return nullptr;
}

} // namespace

QStringList CommandTableEntries()
{
    QStringList names;
    for (const CommandNeeds& row : kTable)
        names << QString::fromLatin1(row.entry);
    return names;
}

bool IsCommandAvailable(const QString& entry)
{
    const CommandNeeds* row = Find(entry);
    if (!row)
        return true;
    if (!row->windows)
        return ReportEntries().contains(entry); // a report command is in as soon as it has a row
    for (const QString& window : QString::fromLatin1(row->windows).split(u',')) {
        if (!ui::IsWindowRegistered(window))
            return false;
    }
    return true;
}

QStringList UnavailableCommands()
{
    QStringList names;
    for (const CommandNeeds& row : kTable) {
        const QString entry = QString::fromLatin1(row.entry);
        if (!IsCommandAvailable(entry))
            names << entry;
    }
    return names;
}

bool RefuseWithoutWindows(const QString& windows)
{
    for (const QString& window : windows.split(u',', Qt::SkipEmptyParts)) {
        if (!ui::IsWindowRegistered(window.trimmed())) {
            ui::MsgBox(QString::fromLatin1(NotAvailableText), ui::vbInformation);
            return true;
        }
    }
    return false;
}

} // namespace shell
