/*
 * Builds the database layer's errors and the sentences shown to the user, and later recognises or
 * takes apart those same sentences. The endings that tell her what to do each live in one
 * function, used both to compose a message and, in TellsWhatToDo, to know it again; the opening of
 * NotSavedText serves ReasonOf in the same way. Rewording one inside its function therefore keeps
 * both sides in step.
 */
#include "db/DbError.h"

#include "db/Saves.h"

#include <QDir>
#include <QSqlError>

namespace db {

// The base class gets the text as UTF-8, the encoding in which DescriptionOf reads what().
DbError::DbError(const QString& description, const QString& number)
    : std::runtime_error(description.toStdString())
    , m_description(description)
    , m_number(number.trimmed())
{
}

DbError ErrorOf(const QSqlError& e)
{
    const QString dbText = e.databaseText().trimmed();
    return DbError(dbText.isEmpty() ? e.text().trimmed() : dbText, e.nativeErrorCode());
}

QString NotSavedText(const QString& reason)
{
    return QStringLiteral("Nothing was saved; your entries are kept on the screen. The system's reason: ") + reason;
}

namespace {

// The last words of each message that tells the user what to do herself.
const QString& TrySaveAgain()
{
    static const QString words = QStringLiteral(". Your entries are kept on the screen; try Save again.");
    return words;
}

const QString& TrySaveOnceFreed()
{
    static const QString words = QStringLiteral(". Your entries are kept on the screen; try Save again once space is freed.");
    return words;
}

const QString& TryReadAgain()
{
    static const QString words = QStringLiteral(": another workstation is holding it. Try again in a moment.");
    return words;
}

} // namespace

QString HeldElsewhereText(const QString& file)
{
    const QString held = file.isEmpty() ? QStringLiteral("the data")
                                        : QStringLiteral("the data file ") + QDir::toNativeSeparators(file);
    return QStringLiteral("Nothing was saved: another workstation is holding ") + held + TrySaveAgain();
}

QString DiskFullText(const QString& folder)
{
    return QStringLiteral("Nothing was saved: the disk that holds the data folder ") + QDir::toNativeSeparators(folder) +
           QStringLiteral(" is full") + TrySaveOnceFreed();
}

QString HeldFromReadingText(const QString& file)
{
    const QString held = file.isEmpty() ? QStringLiteral("The data")
                                        : QStringLiteral("The data file ") + QDir::toNativeSeparators(file);
    return held + QStringLiteral(" could not be read") + TryReadAgain();
}

bool TellsWhatToDo(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only the ending is compared, so the file or folder named earlier in the message does not
    // matter. A NotSavedText message matches only when the reason it closes with does.
    return trimmed.endsWith(TrySaveAgain()) || trimmed.endsWith(TrySaveOnceFreed()) || trimmed.endsWith(TryReadAgain()) ||
           trimmed.endsWith(QStringLiteral("notify your IT department."), Qt::CaseInsensitive);
}

QString ReasonOf(const DbError& e)
{
    if (!e.Reason().isEmpty())
        return e.Reason();
    // An empty reason leaves just the fixed opening: cut from "... The system's reason: disk I/O
    // error", it gives "disk I/O error". A description without that opening comes back whole.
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
