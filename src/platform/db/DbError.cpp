#include "db/DbError.h"

namespace db {

DbError::DbError(const QString& description)
    : std::runtime_error(description.toStdString())
    , m_description(description)
{
}

QString DescriptionOf(const std::exception& e)
{
    if (const auto* dbError = dynamic_cast<const DbError*>(&e))
        return dbError->Description();
    return QString::fromUtf8(e.what());
}

} // namespace db
