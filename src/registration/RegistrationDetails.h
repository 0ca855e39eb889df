#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace registration {

struct RegistrationValues;
struct SaveContext;

// A date mask's text ("mm/dd/yyyy") as a date value; a null date when it holds no whole date.
QVariant MaskDate(const QString& maskText);

// The detail updates of a registration, each inside the save's transaction; every failure is
// raised and fails the whole save. They read the numbers from `v` as the save assigned them.
void LogIdentityChanges(const RegistrationValues& v, const QString& userId);
void SaveAdditionalInformation(db::Connection& conn, const RegistrationValues& v, const QString& classificationCode);
void UpdateRegistrationDetails(db::Connection& conn, const RegistrationValues& v, const SaveContext& ctx);
void UpdateVisitClinicalData(db::Connection& conn, const RegistrationValues& v, const SaveContext& ctx);
void UpdateAdditionalVisitData(db::Connection& conn, const RegistrationValues& v, const SaveContext& ctx);

} // namespace registration
