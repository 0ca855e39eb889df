#include "db/DbError.h"

#include "db/Saves.h"

namespace db {

DbError::DbError(const QString& description)
    : std::runtime_error(description.toStdString())
    , m_description(description)
{
}

QString NotSavedText(const QString& reason)
{
    return QStringLiteral("Nothing was saved; your entries are kept on the screen. The system's reason: ") + reason;
}

QString ReasonOf(const DbError& e)
{
    const QString told = NotSavedText(QString());
    return e.Description().startsWith(told) ? e.Description().mid(told.size()) : e.Description();
}

QString DescriptionOf(const std::exception& e)
{
    if (const auto* dbError = dynamic_cast<const DbError*>(&e))
        return dbError->Description();
    return QString::fromUtf8(e.what());
}

} // namespace db
