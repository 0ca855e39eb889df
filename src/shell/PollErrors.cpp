#include "shell/PollErrors.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

#include <exception>

namespace shell {

bool PollHasRows(const QString& procedure, const QVariantList& args)
{
    return !foundation::Db().callProc(procedure, args).IsEmpty();
}

void PollErrors::Run(const QString& poll, const std::function<void()>& body, const std::function<void()>& failed)
{
    if (m_open.contains(poll))
        return;
    QString description;
    try {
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
    m_open.insert(poll);
    foundation::ShowErrorBox(description);
    m_open.remove(poll);
}

} // namespace shell
