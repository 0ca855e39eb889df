#include "shell/PollErrors.h"

#include "db/DbError.h"
#include "foundation/ErrorBox.h"

#include <exception>

namespace shell {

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
