#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace registration {

struct RegistrationValues;

// The number the procedure `proc` gives in its varchar(10) output parameter `param` ("@ERNum"),
// inside the connection's transaction. Both names come from code. Raises DbError when the
// procedure fails or gives no number ("<proc> gave no number.").
QString DrawNumber(db::Connection& conn, const QString& proc, const QString& param);

// A new visit number: ER_NewIDNum's @ERIDNum followed by "B". Raises DbError (a null number too).
QString GetNewIDNum(db::Connection& conn);
// A new ER number: ER_NewERNum's @ERNum as it comes. Raises DbError.
QString GetNewERNum(db::Connection& conn);

// The blood pressure "sys/dia" when both boxes hold a value, else "".
QString BloodPressureText(const RegistrationValues& v);

// The 37 arguments of the ER visit record, or 44 with the pneumonia flags (`longForm`). The
// registration date goes as a date value.
QVariantList ErVisitRecordArgs(const RegistrationValues& v,
                               const QString& classificationCode,
                               const QString& userId,
                               bool longForm);

// Runs PATIENT_DATA..sp_ER_UpdateMaster with those arguments. Raises DbError.
void WriteErVisitRecord(db::Connection& conn, const QVariantList& args);

} // namespace registration
