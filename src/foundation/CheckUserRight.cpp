/*
 * Reads an employee's rights as one bar-separated text and looks for a code in it, with the choice
 * of employee, the database read and the comparison kept in separate functions.
 */
#include "foundation/CheckUserRight.h"

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/SignIn.h"
#include "text/Convert.h"

namespace foundation {

bool RightsValueHolds(const QString& storedRights, const QString& rightCode)
{
    if (storedRights.size() < 2)
        return false;
    const QString code = text::TrimBlanks(rightCode);
    const QStringList pieces = storedRights.split(u'|');
    // Whole pieces are compared, so "2" is not found in "|1|29". Splitting that value gives "",
    // "1" and "29", and the loop starts after the first piece.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (text::TrimBlanks(pieces.at(i)) == code)
            return true;
    }
    return false;
}

QString StoredRights(const QString& employeeId)
{
    db::Recordset rs = Db().open(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights "
                                                "WHERE EmployeeID = ?"),
                                 {employeeId});
    // A missing row becomes an empty value, which RightsValueHolds answers with false.
    return rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("EmployeeRights"));
}

bool CheckUserRight(const QString& rightCode, const QString& employeeId)
{
    // Right 26 belongs to the user of the sign-in just shown: an empty id never means "me".
    const QString given = text::TrimBlanks(employeeId);
    const QString employee = (!given.isEmpty() || rightCode == u"26") ? given : text::TrimBlanks(EmployeeCode());
    return RightsValueHolds(StoredRights(employee), rightCode);
}

} // namespace foundation
