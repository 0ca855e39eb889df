#pragma once

#include "components/SiblingRegistry.h"

#include <QString>

namespace db {
class Connection;
}

// The statement-of-account components: one that ties the statement to the program's open
// connection, and the statement itself, which shows the patient's account on its own.
namespace components {

inline constexpr const char* SOAConnectionProgId = "Quennet.clsOpenConnection";
inline constexpr const char* SOAStatementProgId = "Quennet.clsSOA";

class clsOpenConnection : public SiblingComponent
{
public:
    // Reads through the program's connection (never a copy of its log-on); true when it is open.
    virtual bool EstablishedConnection(db::Connection& connection) = 0;
    // The connection established last; raises db::DbError when there is none.
    virtual db::Connection& Connection() = 0;
};

class clsSOA : public SiblingComponent
{
public:
    QString AdmissionNumber;
    QString HospitalNumber;
    QString UserID;
    QString UserName;

    // The connection the statement reads through.
    virtual void SetConnection(clsOpenConnection& connection) = 0;
    // Shows the statement of account of the visit or admission; returns when it is closed.
    virtual void ShowSOA(const QString& idNum) = 0;
};

} // namespace components
