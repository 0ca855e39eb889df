/*
 * Decides whether a trapped error is shown or raised again, depending on an open transaction on
 * the shared connection, and builds the texts for it.
 */
#include "foundation/ErrorBox.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "foundation/QuietAfterFailedSave.h"
#include "ui/ErrorBox.h"

namespace foundation {

QuietAfterFailedSave::QuietAfterFailedSave(bool saveFailed)
    : m_quiet(saveFailed)
{
    if (m_quiet)
        ui::QuietErrorBoxes(1);
}

QuietAfterFailedSave::~QuietAfterFailedSave()
{
    // Takes back exactly what the constructor added, and only if it added something.
    if (m_quiet)
        ui::QuietErrorBoxes(-1);
}

void ShowErrorBox(const QString& description)
{
    ui::ShowErrorBox(description);
}

QString HandlerErrorText(const std::exception& e, const QString& handler)
{
    const QString number = dynamic_cast<const db::DbError*>(&e) ? QStringLiteral("-2147217900") : QStringLiteral("5");
    return number + u' ' + handler + QStringLiteral("  ") + db::DescriptionOf(e);
}

void ShowErrorBox(const std::exception& e)
{
    ui::ShowErrorBox(db::DescriptionOf(e));
}

bool InsideSave()
{
    // The first test keeps Db() from being called when there is no shared connection.
    return HasSharedConnection() && Db().InTransaction();
}

void TrapOutsideSave(const std::exception& e)
{
    // The bare throw keeps the exception's own type; with no exception being handled it would end
    // the program.
    if (InsideSave())
        throw; // the error being handled, for the save's own handler
    ShowErrorBox(e);
}

void IgnoreOutsideSave()
{
    if (InsideSave())
        throw;
}

} // namespace foundation
