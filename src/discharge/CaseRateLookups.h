#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// modHBPSCaseRate: the PhilHealth look-ups and checks of the case-rate discharge order, each one
// read-only query on the given connection with its argument bound. Look-ups give "" and checks
// false when nothing is found; a database error raises db::DbError unless a check says otherwise.
namespace discharge {

// PhilHealth texts come back upper-cased unless DisableAutoUCaseHBPS is on.
QString CaseRateText(const QString& stored);

QString GetICDPackageID(db::Connection& conn, const QString& icd);
QString GetICDCaseRateDescription(db::Connection& conn, const QString& icd);
QString GetICDDescription(db::Connection& conn, const QString& icd);
QString GetCaseRatePackageName(db::Connection& conn, const QString& packageId);
QString GetRVSPackageID(db::Connection& conn, const QString& rvs);
QString GetRVSPackageName(db::Connection& conn, const QString& rvs);
QString GetRVSDescription(db::Connection& conn, const QString& rvs);
QString GetRVSUnit(db::Connection& conn, const QString& rvs);
// Whether `rvs` is an RVS code: it has a description, as Enter in an RVS code box finds it.
bool IsValidRVSCode(db::Connection& conn, const QString& rvs);
QString GetStoredICDDescription(db::Connection& conn, const QString& icd, const QString& idNum);
QString GetStoredRVSDescription(db::Connection& conn, const QString& rvs, const QString& idNum);

// The fees of a package at a case-rate order (1 first, 2 second), as plain number text ("7000",
// "3500.5"); "" when no package has the id.
struct PackageFees
{
    double amount = 0;               // Null -> 0
    double pf = 0;                   // Null -> 0
    double hciPercentage = 100;      // Null -> 100
    double pfPercentage = 100;       // Null -> 100
    double caseRatePercentage = 100; // Null -> 100
};
double HospitalFeeOf(const PackageFees& p, int order);
double ProfFeeOf(const PackageFees& p, int order);
QString GetCaseRateHospitalFee(db::Connection& conn, const QString& packageId, int order);
QString GetCaseRateProfFee(db::Connection& conn, const QString& packageId, int order);

bool IsValidICD(db::Connection& conn, const QString& icd);
bool IsSecondCaseRateAllowed(db::Connection& conn, const QString& packageId);
bool IsBenefitComputed(db::Connection& conn, const QString& idNum);
// Shows "PhilHealth requires a 24 hour hospital stay..." when the stay is too short.
bool Check_StayedOneDay(db::Connection& conn, const QString& idNum);
// These two show the error box on a failure and answer false.
bool IsDoctorUser(db::Connection& conn, const QString& employeeId);
bool HasPassedHBPSTimeLimit(db::Connection& conn, const QString& idNum);

// "#,###": thousands separators, no decimals, zero or empty as "".
QString FormatFee(const QString& amount);
// A fee cell read back: commas removed, its leading number (empty is 0).
double FeeValue(const QString& cell);

// The possible final descriptions of a code: its stored sub-descriptions in their order, or
// else the ";"-separated parts of `text`, trimmed, blanks left out. `choice` tells whether the
// user has one: stored rows, or at least two parts. `split` is false when the text holds no ";".
struct PossibleDescriptions
{
    QStringList items;
    bool choice = false;
    bool fromStored = false;
    bool split = false;
};
PossibleDescriptions FillPossibleDescriptions(db::Connection& conn, const QString& text, const QString& code);

// The read-only message box frmCustomMessage, modal.
void ShowCustomMessage(const QString& text);

} // namespace discharge
