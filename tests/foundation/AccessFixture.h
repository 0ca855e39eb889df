#pragma once

#include "support/TestDb.h"

#include <QString>

// Employees of department 33 with access codes (fast hashes) and rights, for the sign-in,
// rights and log tests. Made-up people; the codes exist only in the tests.
struct AccessFixture
{
    explicit AccessFixture(TestDb& db);

    // Adds an employee with access to department 33 (or `department`), a code and rights.
    void AddEmployee(const QString& id,
                     const QString& last,
                     const QString& first,
                     const QString& middle,
                     const QString& accessCode,
                     const QString& rights,
                     const QString& department = QStringLiteral("33"));

    TestDb& db;
};
