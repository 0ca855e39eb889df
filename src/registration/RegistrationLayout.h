#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace registration {

class frmRegister;

// Caption colours of the registration window: red marks a required entry; navy an entry that is
// not required; black at one site and for an admitting diagnosis that is not required.
inline const QColor RequiredColour(0xFF, 0, 0);
inline const QColor OptionalColour(0, 0, 0x80);
inline const QColor PlainColour(0, 0, 0);

// A frame's or label's caption colour.
void SetCaptionColour(QWidget* caption, const QColor& colour);
QColor CaptionColour(const QWidget* caption);

// What the layout reads, taken fresh at each run.
struct LayoutInputs
{
    QString site; // HospitalClientCode
    bool seafarerMode = false;
    bool editAdmissionTime = false;
    bool personalAsCharge = false;
    bool noClassificationTag = false;
    bool requireVitalSigns = false;
    bool ShowAddlInfo = false;
    bool ShowInformant = false;
    bool EREnablePxCategory = false;
    bool TimeSeenArrived = false;
    bool RequireBrgy = false;
    bool RequireHouseStreet = false;
    QString ERHeightUnit = QStringLiteral("cm.");
    bool RequirePHIC = false;
    bool RequireHMO = false;
    bool RequireSC = false;
    bool RequiredAdmDiagnosisRegistration = false;
    bool WorkingDiagnosis = false;
    bool ShowApprovalNo = false;
    bool RequireServices = true;
    bool RequireDoctors = true;
    bool RequireBroughtBy = true;
    bool RequireHowAdmitted = true;
    bool RequireChiefComplaint = true;
    bool EnableRFID = false;
    bool ERRenalTag = false;
    bool SearchReferred = false;
    bool VehicularAccident = false;
    bool RequireMedicoLegal = false;
    bool RequireVehicular = false;
    bool EnableCAPMonitoring = false;
    bool RequireMobileNo = false;
    bool ERAllowEnterManualHospnum = false;
    bool ERRequireTypeofAdmission = false;
    bool ERShowTabIndex4 = false;
    bool EREnableShowAdmDx = false;
    QString regType;     // frmRegister.strRegType
    QDateTime serverNow; // the server clock as just read
    QChar dateSeparator = u'/';
};

// The settings and flags as loaded now (G(), Parameters(), the system date separator).
LayoutInputs CurrentLayoutInputs(const QString& regType, const QDateTime& serverNow);

// One step of the layout: where it applies and what it does. Steps run in table order; a later
// step wins where two touch the same control.
struct LayoutRule
{
    const char* name;
    std::function<bool(const LayoutInputs&)> applies;
    std::function<void(frmRegister&, const LayoutInputs&)> apply;
};

const std::vector<LayoutRule>& LayoutRules();

// Runs every rule that applies, in order. A failure (the category lists' queries) is raised;
// the steps already done stay done.
void ApplyLayout(frmRegister& window, const LayoutInputs& in);

} // namespace registration

namespace db {
class Connection;
}

namespace registration {

// A list entry with the code kept beside it.
struct CodedEntry
{
    QString text;
    QString code;
};

// The "Patient Category" lists: active patient classes and admission types, as many as the
// database returns, in its order.
struct PatientCategoryLists
{
    std::vector<CodedEntry> classes;
    std::vector<CodedEntry> admissionTypes;
};

// Raises DbError.
PatientCategoryLists ReadPatientCategoryLists(db::Connection& conn);

} // namespace registration
