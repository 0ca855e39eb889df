#pragma once

#include "foundation/HospitalSettings.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace foundation {

// Program-wide values of the module, in one place (the current patient is Patient(), in
// CurrentPatient.h). Tests reset them, the current patient too, with ResetGlobals().
struct Globals : HospitalSettingsGlobals
{
    // Station identity, passed to procedures and shown in messages.
    QString StationID = QStringLiteral("ER");
    QString StationName = QStringLiteral("Emergency Room");

    // The database server's clock as last read by GetServerDate.
    QDateTime ServerDateTime;

    // Set by the sign-in dialogs.
    QString ValidatedUserID;
    QString ValidatedUserName;
    QString SupervisorUserID;
    QString ValidationReason;

    // Answers of the registration dialogs, read by the look-up right after each closes.
    QString SearchDialogHospNum; // the master search's chosen patient; empty: a new patient
    bool RegisterWithBalance = false; // the unpaid-bill dialog let the registration go on
};

Globals& G();
void ResetGlobals();

// The program's one shared connection (owned by the current-user component). Db() raises
// DbError when there is none, as a closed ADO connection would.
void SetSharedConnection(db::Connection* conn);
db::Connection& Db();
bool HasSharedConnection();

// Logged-in employee (from the current-user component).
void SetLoggedInEmployee(const QString& code, const QString& name);
QString EmployeeCode();
QString EmployeeName();

// The program's folder (where the executable lives); tests point it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Major.minor.revision of the program.
QString ProgramVersion();

} // namespace foundation
