#pragma once

#include "foundation/CurrentPatient.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QPoint;
class QWidget;

// What windows of later folders offer the main window, and what the main window offers them.
// A window implements the contract its caller needs; the caller finds it with WindowAs, never
// through control names, property strings or methods called by name.
namespace shell {

using foundation::PatientRef;

// The contract a window offers; nullptr when the window does not offer it.
template <typename Contract>
Contract* WindowAs(QWidget* window)
{
    return dynamic_cast<Contract*>(window);
}

// A window opened on a patient (the laboratory-form reprint, the adjustment slip, the medical
// certificate, the OR scheduler and tag, the fluid chart, the special-treatment consent, the
// discharge clearance). It takes the values it shows from `patient`.
class IPatientWindowInput
{
public:
    virtual ~IPatientWindowInput() = default;
    virtual void SetPatient(const PatientRef& patient) = 0;
};

// The clinical-operation patient index: handed a visit, it validates its hospital number.
class IPatientIndexWindow : public IPatientWindowInput
{
public:
    virtual void txtHospNum_Validate(bool cancel) = 0;
};

// The registration window.
class IRegistrationWindow
{
public:
    virtual ~IRegistrationWindow() = default;
    virtual void Search_Patient() = 0;
    virtual void Check_OPDExist() = 0;
};

// The main window's modeless windows, one of each name at a time, as a window of a later folder
// opens another (the registration-type choice opens the registration window).
class IModelessWindows
{
public:
    virtual ~IModelessWindows() = default;
    // Shows the window of that name (made when none is open); `prepare` runs before it shows.
    // nullptr when the name is not registered.
    virtual QWidget* OpenModeless(const QString& name, const std::function<void(QWidget&)>& prepare) = 0;
    // Closes the open window of that name, if any.
    virtual void CloseModeless(const QString& name) = 0;
};

// The trauma diagram of a patient.
class IAnatomicalDiagramWindow
{
public:
    virtual ~IAnatomicalDiagramWindow() = default;
    virtual void ShowDiagramOf(const PatientRef& patient, const QString& sex) = 0;
};

// The doctors' list of the clinical summary form.
class ICSFDoctorsWindow
{
public:
    virtual ~ICSFDoctorsWindow() = default;
    virtual void SetMode(int mode) = 0;
};

// A charging department of the assessment entry.
struct ChargingDepartment
{
    QString revenueId;
    QString itemName;

    bool operator==(const ChargingDepartment&) const = default;
};

// The cash assessment entry: the departments it charges for, and the station's code.
class IAssessmentEntryWindow
{
public:
    virtual ~IAssessmentEntryWindow() = default;
    virtual void ShowDepartments(const QList<ChargingDepartment>& departments, const QString& deptCode) = 0;
};

// The discharge-notice list, read after it closes: the visit to clear, when one was chosen.
class IDischargeNoticeList
{
public:
    virtual ~IDischargeNoticeList() = default;
    virtual bool Valid() const = 0;
    virtual QString IdNum() const = 0;
};

// A row of the patient list as the main window's commands read it.
struct PatientListEntry
{
    QString hospNum;
    QString idNum;
    QString name;
    QString admissionDate;

    PatientRef Ref() const { return {hospNum, idNum, name}; }
};

// Which row: the one under the list's cursor, the one of the chosen patient (the row last
// entered or clicked), or the one the list shows as current (set when a load or a click on a
// patient with both numbers ends).
enum class PatientListRow
{
    Cursor,
    Chosen,
    Current
};

// The ER patient list.
class IPatientList
{
public:
    virtual ~IPatientList() = default;
    // The row's values; nullopt when the list has no such row (none chosen yet).
    virtual std::optional<PatientListEntry> Entry(PatientListRow which) const = 0;
    // True while the list shows in-patients.
    virtual bool ShowsInPatients() const = 0;
};

// The main window's entries (menu entries and toolbar buttons by objectName) as the patient list
// switches them. An entry whose command is not in this program stays off whatever is asked.
class IMainWindowEntries
{
public:
    virtual ~IMainWindowEntries() = default;
    virtual void SetEntryEnabled(const QString& name, bool on) = 0;
    virtual void SetEntryVisible(const QString& name, bool on) = 0;
    virtual bool IsEntryVisible(const QString& name) const = 0;
    virtual void SetEntryText(const QString& name, const QString& text) = 0;
    // Pops up the "&Inquiry" menu at a screen position.
    virtual void PopUpInquiryMenu(const QPoint& globalPos) = 0;
    // The list puts itself among the main window's child windows.
    virtual void AddChildWindow(QWidget* window) = 0;
    // A load ended: the progress bar goes.
    virtual void HideProgress() = 0;
};

} // namespace shell
