#pragma once

#include "shell/ShellGlobals.h"

#include <QString>

#include <functional>
#include <vector>

// The rules of the main window's start-up that need no window.
namespace shell {

// "Corvanta - Emergency Room " followed by major.minor.revision.
QString MainWindowCaption(const QString& version);

// The label of the server panel: the server name itself, or with HideServerIP on "LIVE SERVER",
// "TEST SERVER" or "UNKNOWN SERVER" by exact (case-sensitive) comparison, the live one first.
QString ServerLabel(bool hideServerIp, const QString& serverName, const QString& liveServer, const QString& testServer);

// "Server Name" + " : " + label, the server panel's text.
QString ServerPanelText(const QString& designText, const QString& label);

// One sibling component of start-up: the reference it goes into and the name it is created by.
struct SiblingToCreate
{
    QString reference;
    QString progId;
    SiblingReferences::Ref SiblingReferences::*slot;
};

// The components created after the log-in, in their order (the current user comes first, before
// the log-in, and the CF4 form is taken from it, so neither is in the list).
std::vector<SiblingToCreate> SiblingCreationOrder(bool drugListByGeneric, bool enableCytologyButton);

// The connection hand-over: each step runs only when the one before answered true. Answers the
// number of steps that ran.
int RunHandOverChain(const std::vector<std::function<bool()>>& steps);

} // namespace shell
