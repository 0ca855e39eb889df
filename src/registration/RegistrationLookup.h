#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The reads behind the registration look-up's checks. Each raises DbError to its caller: a
// check that cannot be answered stops the look-up rather than letting the patient through.
namespace registration {

// Unpaid old accounts of the patient; nullopt when the database gives no row.
std::optional<double> OldAccountsAmount(db::Connection& conn, const QString& hospNum);
// The amount as the unpaid-bill message shows it ("########.##": no thousands separators, at
// most two decimals, no zero before the point, the point always shown).
QString FormatUnpaidAmount(double amount);

bool IsCurrentlyConfined(db::Connection& conn, const QString& hospNum);
// The blacklist test of the look-up: unlike the shared check it raises, so that a failed read
// never registers a blacklisted patient without the supervisor.
bool IsBlacklistedPatient(db::Connection& conn, const QString& hospNum);
// The absconded tag; a value that is not a number counts as not absconded.
bool IsAbsconded(db::Connection& conn, const QString& hospNum);
// An admission request of the last 12 server-clock hours that is neither served nor refused.
bool HasRecentAdmissionRequest(db::Connection& conn, const QString& hospNum);

struct OpenVisit
{
    QString idNum;
    QString erNum; // empty: an OPD visit not registered in the ER
};
// The patient's open OPD or ER visit (site QARV passes the second argument).
std::optional<OpenVisit> FindOpenVisit(db::Connection& conn, const QString& hospNum, const QString& site);

struct ERRegistration
{
    QString erNum;
    QString classification;
};
// The ER registration row of the visit.
std::optional<ERRegistration> ReadERRegistration(db::Connection& conn, const QString& hospNum, const QString& idNum);

// True when no master record has that hospital number (taken as typed).
bool IsHospNumAvailable(db::Connection& conn, const QString& hospNum);

// Why the registration of the visit may not be revoked: the first refusal of the four checks
// (posted ER charges, discharged, pending requests, cash assessments), or nothing.
struct RevokeRefusal
{
    QString message;
    QString title; // empty: the program's own
};
std::optional<RevokeRefusal> CheckRevokeAllowed(db::Connection& conn, const QString& hospNum, const QString& idNum);

} // namespace registration
