#include "AccessFixture.h"

#include "suite/db/procs/AccessProcedures.h"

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
    db.Exec("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Position) "
            "VALUES (?, ?, ?, ?, 'STAFF NURSE')",
            {id, last, first, middle.isNull() ? QVariant() : QVariant(middle)});
    db.Exec("INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) VALUES (?, ?)", {id, department});
    db.Exec("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)", {id, rights});
    suite::SetEmployeeAccessCode(db.Conn(), id, accessCode, suite::HashCost::Minimal);
}
