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
    // The driver's own text, without what the program said around it.
    const QString& Reason() const { return m_reason; }
    // The error of a save that was undone because of `e`: its text says so (NotSavedText).
    static DbError NotSaved(const DbError& e);

private:
    DbError(const QString& description, const QString& reason);

    QString m_description;
    QString m_reason;
};

// The text of a save that failed and was rolled back: nothing is stored, the entries stay on the
// screen, and the system's reason follows.
QString NotSavedText(const QString& reason);

// The text an error box shows for any exception caught by a handler.
QString DescriptionOf(const std::exception& e);

} // namespace db
