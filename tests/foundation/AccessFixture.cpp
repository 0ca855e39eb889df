/*
 * Seeds a test database with four employees as soon as the fixture is built. Each goes through
 * AddEmployee, which writes the employee row, one department access row and one rights row, then
 * sets the access code. The fixture keeps only a reference to the TestDb, so that object must
 * outlive it.
 */
#include "AccessFixture.h"

#include "suite/db/procs/AccessProcedures.h"
#include "support/Rows.h"

AccessFixture::AccessFixture(TestDb& testDb)
    : db(testDb)
{
    AddEmployee("N1001", "DALISAY", "MARICEL", "RAMOS", "sup3rvise", "|1|2|29");
    AddEmployee("N1002", "VILLAFLOR", "JOEL", "SANTOS", "joel-code", "|1|2|26");
    AddEmployee("N1003", "PANGANIBAN", "LIZA", QString(), "liza;code\"1", "|1");
    AddEmployee("O4001", "BALTAZAR", "HERMIE", "ONG", "or-nurse", "|25|29", "29");
}

void AccessFixture::AddEmployee(const QString& id,
                                const QString& last,
                                const QString& first,
                                const QString& middle,
                                const QString& accessCode,
                                const QString& rights,
                                const QString& department)
{
    // A null middle name, as N1003 has, goes in as an invalid QVariant rather than as an empty
    // string.
    rows::Employee(id, last, first)
        .Set(QStringLiteral("MiddleName"), middle.isNull() ? QVariant() : QVariant(middle))
        .Set(QStringLiteral("Position"), QStringLiteral("STAFF NURSE"))
        .Insert(db.Conn());
    db.Exec("INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) VALUES (?, ?)", {id, department});
    db.Exec("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)", {id, rights});
    suite::SetEmployeeAccessCode(db.Conn(), id, accessCode, suite::HashCost::Minimal);
}
