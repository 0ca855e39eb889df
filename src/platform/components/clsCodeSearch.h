#pragma once

#include "components/SiblingRegistry.h"

#include <QString>

namespace components {

inline constexpr const char* CodeSearchProgId = "Peltwick.clsCodeSearch";

// Kinds of code look-up (CodeSearchKind).
enum CodeSearchKind : int
{
    CodeSearchDoctor = 1,
};

// The doctor last picked in a doctor look-up.
struct CodeSearchDoctorRecord
{
    QString ResultCode;
    QString LastName;
    QString FirstName;
    QString MiddleName;
};

// The code search component: pick lists of the hospital's code tables.
class clsCodeSearch : public SiblingComponent
{
public:
    virtual void SetSearchMode(bool interactive) = 0;
    // Shows the pick list of the kind filtered by the text; true when the user picked a row,
    // which is then in the record of that kind.
    virtual bool SearchListing(const QString& searchText, int kind) = 0;
    virtual const CodeSearchDoctorRecord& DoctorRecord() const = 0;
};

} // namespace components
