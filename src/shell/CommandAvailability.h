#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Main-window commands that open windows of later folders. Such an entry is disabled with the
// tool tip below until every window it needs is in the program's window registry.
namespace shell {

inline constexpr const char* NotAvailableText = "Not available in this version";

struct CommandNeeds
{
    const char* entry;   // menu entry or toolbar button (objectName)
    const char* windows; // registered windows it opens, separated by ","
    // The client site where the command opens none of them (it prints a report there), or null.
    const char* siteWithoutWindows = nullptr;
};

// The entries the table names, in its order.
QStringList CommandTableEntries();

// True when the entry is not in the table, when the hospital's site is the one where it needs
// no window, or when all of its windows are registered.
bool IsCommandAvailable(const QString& entry);

// The entries that are not available now, in the table's order.
QStringList UnavailableCommands();

// A control that stays live while the windows it opens are not in the program (an alert the
// polls show, a link of the patient list): when one of `windows` (separated by ",") is not
// registered, tells the user the command is not available and answers true, and the command
// does nothing more.
bool RefuseWithoutWindows(const QString& windows);
// True when every one of `windows` (separated by ",") is registered.
bool WindowsRegistered(const QString& windows);

} // namespace shell
