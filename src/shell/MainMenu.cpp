/*
 * Turns one flat table of rows into the main window's menu bar with its nested submenus. The rows
 * stand in display order, and a row's depth compared with the row after it decides whether it
 * becomes a submenu or a plain entry. BuildMainMenu walks the table once, passes each caption
 * through MenuText, attaches the new item to the submenu last opened one level up, then applies
 * the row's starting visibility and enabled state. The result indexes the created items by row
 * name, so other code can reach an entry without knowing its caption or its place in the tree.
 */
#include "shell/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

namespace shell {

namespace {

// Bit flags for how an entry starts out. They combine with |, as in Hidden | Disabled, which gives
// 3. The enum is unscoped with an unsigned base, so the combination is a plain unsigned that fits
// Design::state without a cast.
enum State : unsigned
{
    // Zero means that neither flag is set: visible and enabled. It can't be tested with &, since
    // the result would be 0 for every state.
    Shown = 0,
    // Set on a parent row, this takes the whole submenu out of view. Its children can still be
    // marked Shown, as under mnuAbsconded, so making the parent visible is enough to bring them up
    // with it.
    Hidden = 1,
    // Without Hidden the entry stays in view but greyed out, as mnuLedger does.
    Disabled = 2,
};

// Level 0 stands on the menu bar; an entry followed by deeper ones opens a submenu.
struct Design
{
    // Depth in the tree. The first row must be level 0, and a row may go at most one level deeper
    // than the row before it, because its parent is the submenu last opened at level - 1. Going
    // back up may skip levels, as from mnuHMOARSummary (4) to mnuCensusQARV (1).
    int level;
    // The key for lookups, and the object name of the item. It has to be distinct in the table,
    // while captions may repeat: "By Day" stands under many submenus. MainCommands also goes by
    // entry names, so renaming a row here affects the command bound to it.
    const char* name;
    // Shown text with Qt's mnemonic mark: the letter after & becomes the shortcut. A literal
    // ampersand is written singly with a space after it, and MenuText escapes it.
    const char* caption;
    // A combination of State flags. It is just the starting state, since the actions can be shown,
    // hidden or enabled later through the returned tree.
    unsigned state;
};

// clang-format off
const Design kMenu[] = {
    {0, "mnuOpen", "&File", Shown},
    {1, "mnuPatientList", "Patient List", Shown},
    {1, "mnuUpdatePatient", "Update ER Patient's Record", Hidden},
    {1, "mnuERPatientAdmission", "List of ER Patients For Admission", Shown},
    {1, "mnuHCPTemplates", "HCP Templates", Hidden},
    {1, "mnuUser", "User Settings", Shown},
    {1, "mnuLogs", "User Logs", Shown},
    {1, "mnuBuild", "Build File", Hidden},
    {1, "mnuMarkUp", "Mark Up Settings", Hidden},
    {1, "mnuChargeSlip", "Charge Slip Setting", Shown},
    {1, "mnuRFID", "RFID Settings", Hidden},
    {1, "mnuExitNa", "E&xit", Shown},
    {0, "mnuResult", "Re&sult Entry", Shown},
    {0, "mnuRevoke", "Revoke &Discharge", Shown},
    {0, "mnuReports", "R&eports", Shown},
    {1, "mnu24HourCensus", "24-Hour Census", Hidden},
    {1, "mnuAbsconded", "Absconded Report", Hidden},
    {2, "mnuSubAbsconded_0", "By Day", Shown},
    {2, "mnuSubAbsconded_1", "By Month", Shown},
    {2, "mnuSubAbsconded_2", "By Year", Shown},
    {2, "mnuSubAbsconded_3", "By Period", Shown},
    {1, "mnuAgeOfPatient", "Age of Patient Report", Hidden},
    {2, "mnuAOPDay", "By Day", Shown},
    {2, "mnuAOPMonth", "By Month", Shown},
    {2, "mnuAOPYear", "By Year", Shown},
    {2, "mnuAOPPeriod", "By Period", Shown},
    {1, "mnuAudit", "Audit Report", Hidden},
    {1, "mnuQARVAuditReport", "Audit Report", Hidden},
    {2, "mnuQARVAuditDetailed", "&Detailed", Shown},
    {3, "mnuQARVAuditDetailedDay", "By Day", Shown},
    {3, "mnuQARVAuditDetailedMonth", "By Month", Shown},
    {3, "mnuQARVAuditDetailedYear", "By Year", Shown},
    {3, "mnuQARVAuditDetailedPeriod", "By Period", Shown},
    {2, "mnuQARVAuditSummary", "&Summary", Shown},
    {3, "mnuQARVAuditSummaryDay", "By Day", Shown},
    {3, "mnuQARVAuditSummaryMonth", "By Month", Shown},
    {3, "mnuQARVAuditSummaryYear", "By Year", Shown},
    {3, "mnuQARVAuditSummaryPeriod", "By Period", Shown},
    {1, "mnuAdmCensus", "Admission Census", Hidden},
    {1, "mnuAnatomical", "Anatomical/Trauma Sheet", Shown},
    {1, "mnuDaily", "Census", Hidden},
    {2, "mnuDailyAdmission", "Daily Admission Census", Shown},
    {2, "mnuDailyConsultation", "Daily Out Patient Consultation/Discharge", Shown},
    {2, "mnuDailyWalkin", "Daily Walk In Census", Shown},
    {2, "mnuCensusStat", "Census Statistics", Shown},
    {2, "mnuCensusBySpecialization", "Monthly Census By Specialization", Hidden},
    {2, "mnuCensusPatientType", "Census by Patient Type", Hidden},
    {3, "mnuInpatient", "Inpatient", Shown},
    {3, "mnuOutpatient", "Outpatient", Shown},
    {3, "mnuWalkin", "Walk-in", Shown},
    {3, "mnuPrivate", "Private", Shown},
    {3, "mnuCompany", "Company", Shown},
    {3, "mnuHMO", "HMO", Shown},
    {3, "mnuHMOAR", "HMO for AR", Shown},
    {4, "mnuHMOARDetailed", "Detailed", Shown},
    {4, "mnuHMOARSummary", "Summary", Shown},
    {1, "mnuCensusQARV", "Census Report", Hidden},
    {1, "mnuComparativeStats", "Comparative Statistical Report", Hidden},
    {2, "mnuComparativeMonth", "By Month", Shown},
    {2, "mnuComparativeYear", "By Year", Shown},
    {1, "mnuConfinedER", "Confined Patients", Hidden},
    {2, "mnuCurrentlyConfined", "Currently Confined", Shown},
    {2, "mnuConfinementDate", "By Confinement Date", Shown},
    {1, "mnuConsultation", "Consultation Report", Hidden | Disabled},
    {1, "mnuERLOATxn", "Daily Monitoring of ER/LOA Transactions", Shown},
    {1, "mnuDOA", "Dead on Arrival", Shown},
    {1, "mnuDOAQARV", "Dead-On-Arrival Report", Hidden},
    {2, "mnuDOADay", "By Day", Shown},
    {2, "mnuDOAMonth", "By Month", Shown},
    {2, "mnuDOAYear", "By Year", Shown},
    {2, "mnuDOAPeriod", "By Period", Shown},
    {1, "mnuEmployees", "Employees Who Sought Consultation At ER", Hidden},
    {2, "mnuSubEmployee_0", "By Day", Shown},
    {2, "mnuSubEmployee_1", "By Month", Shown},
    {2, "mnuSubEmployee_2", "By Year", Shown},
    {2, "mnuSubEmployee_3", "By Period", Shown},
    {1, "mnuEquipment", "Equipment Charges (EQ)", Shown},
    {1, "mnuQARVERAdmission", "ER Admissions", Hidden},
    {2, "mnuERAdmDay", "By Day", Shown},
    {2, "mnuERAdmMonth", "By Month", Shown},
    {2, "mnuERAdmYear", "By Year", Shown},
    {2, "mnuERAdmPeriod", "By Period", Shown},
    {1, "mnuERAdmissionRec", "ER Admission Record", Hidden},
    {1, "mnuERCensusGroup", "ER Census", Shown},
    {2, "mnuAge", "By Age", Shown},
    {2, "mnuERAdmType", "By Admission Type", Hidden},
    {2, "mnuERByHMO", "By HMO/Company", Hidden},
    {2, "mnuSummary", "By Service", Shown},
    {2, "mnuPackage_0", "By Package (Detailed)", Shown},
    {2, "mnuPackage_1", "By Package (Summary)", Shown},
    {2, "mnuDoctorCensusperPatient", "By Doctor", Shown},
    {1, "mnuCensusByShift", "ER Census Report (by shift)", Hidden},
    {1, "mnuERDaily", "ER Daily Transaction", Hidden},
    {1, "mnuERDeath", "ER Death and 24 hrs Stay", Hidden},
    {1, "mnuQARVDischarges", "ER Discharges", Hidden},
    {2, "mnuERDischargesDay", "By Day", Shown},
    {2, "mnuERDischargesMonth", "By Month", Shown},
    {2, "mnuERDischargesYear", "By Year", Shown},
    {2, "mnuERDischargesPeriod", "By Period", Shown},
    {1, "mnuDischargereport", "ER Discharge Report", Shown},
    {1, "mnuDOHMonthly", "ER DOH Monthly Census", Hidden},
    {1, "mnuLogbook", "ER Logbook", Shown},
    {1, "mnuEROPDLogbook", "ER-OPD Logbook", Hidden},
    {1, "mnuERByService", "ER Census by Service (Detailed)", Shown},
    {1, "mnuIPDMonthly", "ER Monthly Census (IPD)", Hidden},
    {1, "mnuPerType", "ER Monthly Census Per Admission Type", Hidden},
    {1, "mnuExpired", "Expired Patient Report", Hidden},
    {2, "mnuExpiredDay", "By Day", Shown},
    {2, "mnuExpiredMonth", "By Month", Shown},
    {2, "mnuExpiredYear", "By Year", Shown},
    {2, "mnuExpiredPeriod", "By Period", Shown},
    {1, "mnuIncomeQARV", "Income Report", Hidden},
    {2, "mnuIncomeDay", "By Day", Shown},
    {2, "mnuIncomeMonth", "By Month", Shown},
    {2, "mnuIncomeYear", "By Year", Shown},
    {2, "mnuIncomePeriod", "By Period", Shown},
    {1, "mnuDetailed", "Income Report (Detailed)", Shown},
    {1, "mnuSummaryI", "Income Report (Summary)", Shown},
    {1, "mnuDetailedTRUZ", "Income Report (Detailed)", Hidden},
    {2, "mnuNewIncomeDetailed", "New Format", Shown},
    {2, "mnuOldIncomeDetailed", "Old Format", Shown},
    {1, "mnuSummaryTRUZ", "Income Report (Summary)", Hidden},
    {2, "mnuNewIncomeSummary", "New Format", Shown},
    {2, "mnuOldIncomeSummary", "Old Format", Shown},
    {1, "mnuDoctors", "List of Doctors", Hidden},
    {2, "mnuActiveDR", "Active Doctors", Shown},
    {2, "mnuInactiveDR", "Inactive Doctors", Shown},
    {1, "mnuProcMeds", "List of Clinical Procedures and Pharmacy", Hidden},
    {1, "mnuProcedures", "Price List", Hidden},
    {1, "mnuMedicolegal", "Medico-Legal Cases", Hidden},
    {1, "mnuMonthly", "Monthly Report", Hidden},
    {1, "mnuWaitingTime", "Patient Waiting Time", Shown},
    {1, "mnuLedger", "Patient's Ledger", Disabled},
    {1, "mnuPatientRegistry", "Patient's Registry Report", Hidden},
    {2, "mnuPxRegDay", "By Day", Shown},
    {2, "mnuPxRegMonth", "By Month", Shown},
    {2, "mnuPxRegYear", "By Year", Shown},
    {2, "mnuPxRegPeriod", "By Period", Shown},
    {1, "mnuRepTagOR", "Patients tagged for operation", Hidden},
    {1, "mnuPendingAll", "Pending Requests (All Stations)", Shown},
    {1, "mnuPendingStation", "Pending Requests (Current Station)", Shown},
    {1, "mnuCSFTemplate", "PhilHealth CSF Template", Hidden},
    {1, "mnuProfService", "Professional Services Report", Hidden},
    {2, "mnuProfServMonth", "By Month", Shown},
    {2, "mnuProfServYear", "By Year", Shown},
    {2, "mnuProfServPeriod", "By Period", Shown},
    {1, "mnuRegional", "Regional Consultation Report", Hidden},
    {2, "mnuRegionalDay", "By Day", Shown},
    {2, "mnuRegionalMonth", "By Month", Shown},
    {2, "mnuRegionalYear", "By Year", Shown},
    {2, "mnuRegionalPeriod", "By Period", Shown},
    {1, "mnuReplenishReport", "Replenishment Report (Medicines & Supplies)", Hidden},
    {1, "mnuReprintLab", "Reprint Laboratory Request Form", Hidden},
    {1, "mnuPHCSonHand", "Stocks Monitoring", Shown},
    {1, "mnuDemography", "Summary of Demography", Shown},
    {1, "mnuSumService", "Summary by Service Report", Hidden},
    {2, "mnuSumServiceDay", "By Day", Shown},
    {2, "mnuSumServiceMonth", "By Month", Shown},
    {2, "mnuSumServiceYear", "By Year", Shown},
    {2, "mnuSumServicePeriod", "By Period", Shown},
    {1, "mnuSummaryERAdmission", "Summary of ER Admission", Shown},
    {2, "mnuAgeAdm", "By Age", Shown},
    {2, "mnuDailyAdm", "Daily", Shown},
    {2, "mnuMonthlyAdm", "Monthly", Shown},
    {2, "mnuShiftERAdm", "By Shift", Shown},
    {2, "mnuYearlyAdm", "Yearly", Shown},
    {1, "mnuEROPDPx", "Summary of ER OPD Patients", Hidden},
    {2, "mnuEROPDDaily", "Daily", Shown},
    {2, "mnuEROPDMonthly", "Monthly", Shown},
    {2, "mnuEROPDYearly", "Yearly", Shown},
    {1, "mnuSummaryERDiagnosis", "Summary of ER Patient's Diagnosis", Hidden},
    {2, "mnuERDiagnosisDaily", "Daily", Shown},
    {2, "mnuERDiagnosisMonthly", "Monthly", Shown},
    {2, "mnuERDiagnosisYearly", "Yearly", Shown},
    {1, "mnuPxDiagnosisPerService", "Summary of ER OPD Patient's Diagnosis (per Service)", Hidden},
    {1, "mnuTop10", "Top 10 Leading Causes of ER Cases", Shown},
    {1, "mnuQARVTotalStayDays", "Total Length of Stay (Days) Report", Hidden},
    {1, "mnuQARVTotalStay", "Total Length of Stay (Hours) Report", Hidden},
    {2, "mnuTotalLengthDay", "By Day", Shown},
    {2, "mnuTotalLengthMonth", "By Month", Shown},
    {2, "mnuTotalLengthYear", "By Year", Shown},
    {2, "mnuTotalLengthPeriod", "By Period", Shown},
    {1, "mnuTransferred", "Transferred Patients", Hidden},
    {1, "mnuVarMenu", "Other Reports", Shown},
    // Kept from older builds: hidden, and nothing shows them.
    {1, "mnuLength", "Total Length Of Stay", Hidden | Disabled},
    {1, "mnuOPDCensus", "OPD Census Report", Hidden},
    {1, "mnuProcedure", "ER Procedure Report", Hidden | Disabled},
    {0, "mnuClinOperation", "&Clinical Operation", Hidden},
    {0, "mnuRecvbles", "&Receivable Update", Shown},
    {0, "mnuListDischargeNotice", "&List Discharge Notices", Shown},
    {0, "mnuAssess", "&Assessment Entry", Shown},
    {0, "mnuRegister", "Re&gister Patient", Hidden},
    // Never on the menu bar: the patient list pops it up.
    {0, "mnuInquiry", "&Inquiry", Hidden},
    {1, "mnuPatientProblem", "Patient Problem", Hidden},
    {1, "mnuAdjustmentSlip", "Adjustment Slip (For Cashier)", Shown},
    {1, "mnuAuthorityRoomingIn", "Authority to Rooming-In", Hidden},
    {1, "mnuAcknowledgement", "Acknowledgement Form", Hidden},
    {1, "mnuAuthorizationForm", "Authorization Form", Hidden},
    {1, "mnuAuthorizationSurgicalForm", "Authorization for Surgical Treatment", Hidden},
    {1, "mnuConsentSpecialTreatment", "Consent To Special Treatment Procedure", Hidden},
    {1, "mnuOPDMinorProc", "OPD Minor Procedure Form", Shown},
    {1, "mnuBurnAdult", "Burn Assessment (Adult)", Hidden},
    {1, "mnuBurnPedia", "Burn Assessment (Pedia)", Hidden},
    {1, "mnuBurnChart", "Burn Chart", Hidden},
    {1, "mnuClinicalHistory", "Clinical History", Hidden},
    {1, "mnuEdit", "Edit/Revoke Registration", Disabled},
    {1, "mnuConsultationSheet", "ER Consultation Sheet", Hidden},
    {1, "mnuLabChemistry", "Laboratory Chemistry Result", Hidden},
    {1, "mnuLabHematology", "Laboratory Hematology Result", Hidden},
    {1, "mnuLabImmunoSerology", "Laboratory Immuno/Serology Result", Hidden},
    {1, "mnuLabMicrobiology", "Laboratory Microbiology Result", Hidden},
    {1, "mnuLabMicroscopic", "Laboratory Microscopic Result", Hidden},
    {1, "mnuMedCertificate", "Medical Certificate", Hidden},
    {1, "mnuORSchedule", "OR Schedule Request Entry", Shown},
    {1, "mnuDischargeNoticeStatus", "Patient Discharge Notice Status", Shown},
    {1, "mnuInfo", "Personal Info", Disabled},
    {1, "mnuCF4", "PhilHealth CF4 Entry", Hidden},
    {1, "mnuFluidIO", "Fluid Input and Output", Hidden},
    {1, "mnuCSF", "PhilHealth CSF", Hidden},
    {1, "mnuReprintDsheet", "Print Data Sheet", Shown},
    {1, "mnuWristBand", "Print Wristband", Shown},
    {1, "mnuMedCert", "Medical Certificate", Hidden},
    {1, "mnuReprintLab2", "Reprint Laboratory Request Form", Hidden},
    {1, "mnuRS", "Request Status", Disabled},
    {1, "mnuResultDischarge", "Result Entry (Discharge Entry)", Shown},
    {1, "mnuRulesandRegulations", "Rules and Regulations", Hidden},
    {1, "mnuTagOR", "Tag for OR", Hidden},
    {1, "mnuTrauma", "Trauma Diagram", Hidden | Disabled},
    {1, "mnuPatientLedger", "View Patient's Ledger", Shown},
    {1, "mnuSOA", "View Patient's Statement of Accounts", Hidden},
};
// clang-format on

} // namespace

// Escapes the literal ampersands of a caption for Qt, which reads a single & as a mnemonic mark
// and && as the character itself. The caption must not be escaped already: "A && B" would come out
// with three ampersands, because the second one is followed by a space and gets doubled again.
QString MenuText(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        text += caption.at(i);
        // An ampersand before a space or at the very end can't mark a letter, so it is meant
        // literally and gets doubled. "Medicines & Supplies" becomes "Medicines && Supplies",
        // while "Re&sult Entry" keeps its single & and the shortcut S. The end test comes first so
        // that at(i + 1) isn't read past the last character.
        if (caption.at(i) == u'&' && (i + 1 == caption.size() || caption.at(i + 1) == u' '))
            text += u'&';
    }
    return text;
}

// Fills the bar in one pass over the table. The bar must not be null, and its existing entries are
// kept, so a second call on the same bar would append the whole menu again.
MenuTree BuildMainMenu(QMenuBar* bar)
{
    MenuTree tree;
    constexpr int count = static_cast<int>(std::size(kMenu));
    // Indexed by level, so levels 0 to 7 can open submenus; the deepest one in the table is
    // mnuHMOAR at level 3, whose children read open[3]. Slots aren't cleared when a branch ends. A
    // row that skipped a level would therefore land in an older submenu, or hit a null pointer if
    // none had been opened there yet.
    QMenu* open[8] = {}; // the submenu being filled at each level
    for (int i = 0; i < count; ++i) {
        const Design& d = kMenu[i];
        // Latin-1 decoding takes one byte per character, so names and captions in the table should
        // stay plain ASCII. A UTF-8 accented letter would turn into two wrong characters.
        const QString name = QString::fromLatin1(d.name);
        const QString text = MenuText(QString::fromLatin1(d.caption));
        // Looking one row ahead is enough because children directly follow their parent. mnuHMOAR
        // (3) is followed by a level 4 row and becomes a submenu; mnuResult (0) is followed by
        // another level 0 row and becomes a plain entry on the bar. The bounds test comes first
        // for the last row, which has no successor.
        const bool hasChildren = i + 1 < count && kMenu[i + 1].level > d.level;
        QAction* action = nullptr;
        if (hasChildren) {
            // The parent passed here owns the submenu, since addMenu doesn't take ownership of it.
            // The cast gives both branches of the conditional a common type, as QMenuBar and QMenu
            // pointers don't convert to each other.
            auto* menu = new QMenu(text, d.level == 0 ? static_cast<QWidget*>(bar) : open[d.level - 1]);
            menu->setObjectName(name);
            // A submenu is shown, hidden and enabled through the action that stands for it in its
            // parent. Taking that action here lets the code after the branches treat submenus and
            // plain entries alike.
            action = menu->menuAction();
            if (d.level == 0)
                bar->addMenu(menu);
            else
                open[d.level - 1]->addMenu(menu);
            // Later rows one level deeper attach here until another submenu opens at this level.
            open[d.level] = menu;
            // Submenus are entered in both indexes, plain entries just in entries. Having the
            // QMenu itself lets a caller pop it up as a context menu even while its action is
            // hidden from the bar, which is how mnuInquiry is meant to be used.
            tree.menus.insert(name, menu);
        } else if (d.level == 0) {
            action = bar->addAction(text);
        } else {
            // The parent exists by now because rows come parent first. The level is at least 1
            // here, so the index can't go below zero.
            action = open[d.level - 1]->addAction(text);
        }
        // For a submenu, the menu and its action now carry the same object name, so a search by
        // object name has to give the type as well.
        action->setObjectName(name);
        // Both states are set on every row, so the outcome doesn't depend on Qt's defaults. Hidden
        // | Disabled leaves an entry that would still be greyed out after being made visible.
        action->setVisible(!(d.state & Hidden));
        action->setEnabled(!(d.state & Disabled));
        tree.entries.insert(name, action);
    }
    // The created items remain owned by the bar and its submenus, so what the tree refers to lasts
    // no longer than the bar.
    return tree;
}

} // namespace shell
