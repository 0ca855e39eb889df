#pragma once

#include <QString>

namespace db {
class Connection;
}

// What the employee database does with access codes: it keeps Argon2id hashes only, and its
// account check unscrambles the code it receives before it verifies it against the hash.
namespace suite {

enum class HashCost
{
    Interactive, // what every stored code gets
    Minimal      // test fixtures only: fast to make and to verify
};

// An Argon2id hash of the access code (libsodium). Raises db::DbError when it cannot be made.
QString HashAccessCode(const QString& accessCode, HashCost cost = HashCost::Interactive);
// True when the code matches the hash; an empty or damaged hash matches nothing, after as
// long a check as a stored one takes.
bool VerifyAccessCode(const QString& accessCode, const QString& hash);

// Stores the hash of a new access code for the employee; false when there is no such employee.
bool SetEmployeeAccessCode(db::Connection& conn,
                           const QString& employeeId,
                           const QString& accessCode,
                           HashCost cost = HashCost::Interactive);

// The rules every new access code keeps (the first start's, and an administrator's setting of
// an employee's code): the message to show, or "" when the code keeps them.
QString CheckAccessCodeRules(const QString& accessCode);

// The key with which the account check unscrambles the codes it receives. The program's
// access-code key setting must agree with it; the built-in value is the default of both.
void SetAccessCheckKey(const QString& key);

} // namespace suite
