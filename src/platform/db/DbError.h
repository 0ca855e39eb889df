#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

namespace db {

// Every failure of the database layer: the driver's own text, as the error box shows it, and the
// server's own error number where the server gives one (over ODBC); the embedded database gives
// none, and Number() is then empty.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& description, const QString& number = QString());
    const QString& Description() const { return m_description; }
    const QString& Number() const { return m_number; }

    // The statement gave up waiting for another program's lock on a data file of the embedded
    // database; HeldFile() names the file where it could be told which.
    DbError& MarkHeld(const QString& file)
    {
        m_held = true;
        m_heldFile = file;
        return *this;
    }
    bool Held() const { return m_held; }
    const QString& HeldFile() const { return m_heldFile; }

    // The system's own words, where the description tells the user in hers (a full disk).
    DbError& MarkReason(const QString& reason)
    {
        m_reason = reason;
        return *this;
    }
    const QString& Reason() const { return m_reason; }

private:
    QString m_description;
    QString m_number;
    bool m_held = false;
    QString m_heldFile;
    QString m_reason;
};

// The error of a failed driver call: the database's text (or the driver's, when the database
// said nothing) and the server's native error number.
DbError ErrorOf(const QSqlError& e);

// The text an error box shows for any exception caught by a handler.
QString DescriptionOf(const std::exception& e);

} // namespace db
