#include "shell/PollErrors.h"

#include "db/Connection.h"
#include "db/DataFiles.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

#include <QScopeGuard>

#include <exception>

namespace shell {

bool PollHasRows(const QString& procedure, const QVariantList& args)
{
    return !foundation::Db().callProc(procedure, args).IsEmpty();
}

void PollErrors::Run(const std::function<void()>& body, const std::function<void()>& failed)
{
    if (m_boxOpen)
        return;
    QString description;
    try {
        if (foundation::HasSharedConnection())
            db::CheckDataFiles(foundation::Db());
        body();
        return;
    } catch (const std::exception& e) {
        description = db::DescriptionOf(e);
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
            return;
        m_lostFilesReported = true;
    }
    m_boxOpen = true;
    const auto closed = qScopeGuard([this] { m_boxOpen = false; });
    foundation::ShowErrorBox(description);
}

} // namespace shell
