#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// Every failure of the database layer: the driver's own text, as the error box shows it.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& description);
    const QString& Description() const { return m_description; }

private:
    QString m_description;
};

// The text an error box shows for any exception caught by a handler.
QString DescriptionOf(const std::exception& e);

} // namespace db
