#pragma once

#include "components/SiblingRegistry.h"

#include <QString>

class QWidget;

namespace db {
class Connection;
}

namespace components {

inline constexpr const char* CurrentUserProgId = "Pyrrhane.clsCurrentuser";

// The PhilHealth CF4 form of the current-user library. Callers fill the properties, then call
// ShowEntry or ask ValidateRequirements for the visit in IdNum.
class CF4Form
{
public:
    virtual ~CF4Form() = default;

    QString IdNum;
    QString EmployeeCode;
    QString StationID;
    QString Title;
    bool ShowPrint = false;
    QString HospitalName;
    QString HospitalAddress;
    QString ReportPath; // report folder, no trailing separator

    virtual void ShowEntry() = 0;            // the entry window, modal
    virtual bool ValidateRequirements() = 0; // true when the visit's CF4 entries are complete
};

// Hospital information of the current-user library.
class HospInfo
{
public:
    virtual ~HospInfo() = default;
    virtual QString HospNumFormat() const = 0; // mask for new hospital numbers; empty = none
};

// The further classes of the current-user library (CorvantaClasses).
class CorvantaLibrary
{
public:
    virtual ~CorvantaLibrary() = default;

    virtual void SetUseClasses(bool use) = 0;
    virtual bool UseClasses() const = 0;
    virtual void initwithdb() = 0; // (re)reads what the classes keep from the database

    // The same object on every call, so that a form kept at start-up and one taken later agree.
    virtual CF4Form& clsCF4() = 0;
    virtual const HospInfo& clsHospInfo() = 0;

    // The patient the patient-problem window works on; callers pass "" and false for the last two.
    virtual void SetPatient(const QString& hospNum, const QString& idNum, const QString& text, bool flag) = 0;
    virtual void patientproblems() = 0; // the patient-problem window, modal
};

// The current-user component: the log-in, the program's one database connection and the
// logged-in employee. The database password is never handed out.
class clsCurrentuser : public SiblingComponent
{
public:
    virtual void SetPasswordDeptCode(const QString& code) = 0; // department the log-in validates against
    virtual QString PasswordDeptCode() const = 0;
    virtual void SethwndParentForm(QWidget* parent) = 0; // owner of the log-in window

    virtual void ShowMain() = 0;        // runs the log-in; returns when it has ended
    virtual bool Connected() const = 0; // the log-in opened the connection and accepted a user
    // Not connected, and the log-in has told the user why already (or she stopped the start
    // herself): the caller adds no message of its own.
    virtual bool FailureTold() const { return false; }

    // The shared connection; raises db::DbError when there is none.
    virtual db::Connection& SQLConnection() = 0;

    virtual QString EmployeeCode() const = 0;
    virtual QString EmployeeName() const = 0;
    virtual QString Initial() const = 0;
    // The logged-in user's station; "ALL" for a user of every station.
    virtual QString Station() const = 0;

    // Asks the logged-in user to confirm the access code; true lets the user open the rights editor.
    virtual bool CheckUserSettings() = 0;

    virtual QString ServerName() const = 0;
    virtual QString Database() const = 0;
    virtual QString UserID() const = 0; // the database user of the connection

    virtual CorvantaLibrary& CorvantaClasses() = 0;
};

} // namespace components
