#include "db/DbError.h"

namespace db {

DbError::DbError(const QString& description)
    : DbError(description, description)
{
}

DbError::DbError(const QString& description, const QString& reason)
    : std::runtime_error(description.toStdString())
    , m_description(description)
    , m_reason(reason)
{
}

DbError DbError::NotSaved(const DbError& e)
{
    if (e.m_description != e.m_reason)
        return e; // told already
    return DbError(NotSavedText(e.m_reason), e.m_reason);
}

QString NotSavedText(const QString& reason)
{
    return QStringLiteral("Nothing was saved; your entries are kept on the screen. The system's reason: ") + reason;
}

QString DescriptionOf(const std::exception& e)
{
    if (const auto* dbError = dynamic_cast<const DbError*>(&e))
        return dbError->Description();
    return QString::fromUtf8(e.what());
}

} // namespace db
