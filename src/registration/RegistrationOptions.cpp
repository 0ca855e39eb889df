#include "registration/RegistrationOptions.h"

namespace registration {

QString InformantName(const QString& lastName, const QString& firstName, const QString& middleName)
{
    return lastName + QStringLiteral(", ") + firstName + u' ' + middleName;
}

QString InformantAddress(const QString& street, const QString& barangay, const QString& town)
{
    if (street.isEmpty() && barangay.isEmpty())
        return town;
    return (street + u' ' + barangay + QStringLiteral(", ") + town).trimmed();
}

} // namespace registration
