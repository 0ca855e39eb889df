/*
 * Decides whether a main-window command can be used, by comparing a fixed table of the windows
 * each command opens with the window registry. IsCommandAvailable finds the row of an entry and
 * passes its window list to WindowsRegistered, which RefuseWithoutWindows also uses for controls
 * that name their windows directly. Nothing is cached, so each call reflects the registry and the
 * client code at that moment.
 */
#include "shell/CommandAvailability.h"

#include "foundation/Globals.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <vector>

namespace shell {

namespace {

// clang-format off
const std::vector<CommandNeeds> kTable = {
    // File
    {"mnuPatientList", "frmSearch"},
    {"mnuUpdatePatient", "frmPatientIndex"},
    {"mnuERPatientAdmission", "frmListERAdmission"},
    {"mnuHCPTemplates", "frmHCPTemplate"},
    {"mnuMarkUp", "frmMarkupSettings"},
    {"mnuChargeSlip", "frmChargeSlipVerification"},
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
    // Inquiry
    {"mnuAdjustmentSlip", "frmAdjustmentSlip"},
    {"mnuMedCertificate", "frmMedCert"},
    {"mnuORSchedule", "frmScheduler"},
    {"mnuTagOR", "frmORTag"},
    {"mnuEdit", "frmRegister,frmMessage"}, // an open visit is offered through the already-registered dialog
    {"mnuFluidIO", "frmFluid"},
    {"mnuConsentSpecialTreatment", "frmConsentSpecialTreatment"},
    {"mnuOPDMinorProc", "frmOPDMinorProc"},
    {"mnuResultDischarge", "frmUpdateERRecord"},
    {"mnuReprintLab2", "frmReprintLabForm"},
    {"mnuTrauma", "frmAnatomicalDiagram", "HOPRA"}, // prints the anatomical diagram report at HOPRA
    // Toolbar: "ER Registration" with its drop-down, and "Result Entry"
    {"Toolbar1_2", "frmRegister"},
    {"ButtonMenu_Register", "frmRegister"},
    {"ButtonMenu_Edit", "frmRegister,frmMessage"},
    {"ButtonMenu_NewPatient", "frmRegister,frmMessage"},
    {"Toolbar1_3", "frmUpdateERRecord"},
    // Alert buttons of the toolbar
    {"cmdPanicLab", "frmPanicValues"},
    {"cmdLBAbnormal", "frmLBAbnormal"},
    {"cmdCommunication", "frmAutoPrint"},
};
// clang-format on

const CommandNeeds* Find(const QString& entry)
{
    // The match is exact, including case. An entry spelled differently from the table is not
    // found, and IsCommandAvailable then treats it as available.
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
    // The site exception is tested before the registry: at HOPRA, mnuTrauma is available even when
    // frmAnatomicalDiagram is not registered. Rows without a site hold null and skip this test.
    if (row->siteWithoutWindows && foundation::G().HospitalClientCode == QLatin1String(row->siteWithoutWindows))
        return true;
    return WindowsRegistered(QString::fromLatin1(row->windows));
}

bool WindowsRegistered(const QString& windows)
{
    // All names must be registered: "frmRegister,frmMessage" fails if either is missing. Empty
    // parts are skipped, so an empty list counts as registered.
    for (const QString& window : windows.split(u',', Qt::SkipEmptyParts)) {
        if (!ui::IsWindowRegistered(window.trimmed()))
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
    // The result is inverted: true means that the user has been told and the caller must stop,
    // false that it may go on.
    if (WindowsRegistered(windows))
        return false;
    ui::MsgBox(QString::fromLatin1(NotAvailableText), ui::vbInformation);
    return true;
}

} // namespace shell
