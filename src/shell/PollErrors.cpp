#include "shell/PollErrors.h"

#include "db/Connection.h"
#include "db/DataFiles.h"
#include "db/DbError.h"
#include "db/Saves.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

#include <QScopeGuard>

#include <exception>

namespace shell {

bool PollHasRows(const QString& procedure, const QVariantList& args)
{
    return !foundation::Db().callProc(procedure, args).IsEmpty();
}

PollErrors::Tick PollErrors::Run(const std::function<void()>& body, const std::function<void()>& failed)
{
    if (m_boxOpen)
        return Tick::Failed;
    QString description;
    {
        // The window thread is never held for another program's save; what the user does while
        // a box is open below waits as ever.
        const db::NoLockWait noWait;
        try {
            if (foundation::HasSharedConnection())
                db::CheckDataFiles(foundation::Db());
            body();
            return Tick::Done;
        } catch (const std::exception& e) {
            if (noWait.LockMet())
                return Tick::Busy;
            description = db::DescriptionOf(e);
        }
    }
    try {
        if (failed)
            failed();
    } catch (...) {
        // switching a timer or a control off does not fail in practice; the box still shows
    }
    // Files gone stay gone: every later tick would say the same.
    if (foundation::HasSharedConnection() && !db::DataFilesLost(foundation::Db()).isEmpty()) {
        if (m_lostFilesReported)
            return Tick::Failed;
        m_lostFilesReported = true;
    }
    m_boxOpen = true;
    const auto closed = qScopeGuard([this] { m_boxOpen = false; });
    foundation::ShowErrorBox(description);
    return Tick::Failed;
}

} // namespace shell
