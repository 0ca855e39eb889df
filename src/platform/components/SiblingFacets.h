#pragma once

namespace db {
class Connection;
}

// What start-up and shut-down ask of the sibling components beyond being created by name.
// A component offers the facets that its place in the start-up calls for; a component that
// lacks one is treated as refusing it (the hand-over chain stops there).
namespace components {

// Takes the program's one connection (InitConnection / InitConnect of the hand-over chain).
// True when the component can work with it. The connection stays the caller's.
class ConnectionHandOver
{
public:
    virtual ~ConnectionHandOver() = default;
    virtual bool InitConnection(db::Connection& connection) = 0;
};

// The drug list's switch between drugs (true) and central-supply items (false).
class DrugListSwitches
{
public:
    virtual ~DrugListSwitches() = default;
    virtual void SetDrugsORCSR(bool drugs) = 0;
};

// The ICD-10 search reads through the connection it is given (ActiveConnection).
class ActiveConnectionUser
{
public:
    virtual ~ActiveConnectionUser() = default;
    virtual void SetActiveConnection(db::Connection& connection) = 0;
};

// The nurse-activity components end their work before they are released.
class NurseActivityComponent
{
public:
    virtual ~NurseActivityComponent() = default;
    virtual void Class_Terminate() = 0;
};

} // namespace components
