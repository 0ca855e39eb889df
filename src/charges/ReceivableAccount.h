#pragma once

#include <QString>

namespace charges {

// The account the receivable window posts to: the numbers the search picked, the membership,
// company ("PERSONAL" for the patient's own account) and admission type of its header.
struct ReceivableAccount
{
    QString HospNum;
    QString IdNum;
    QString Membership;
    QString Company;
    QString AdmissionType;

    bool Picked() const { return !HospNum.isEmpty() && !IdNum.isEmpty(); }
};

} // namespace charges
