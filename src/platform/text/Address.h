#pragma once

#include <QString>
#include <QStringList>

namespace text {

// A patient's address on one line as every page prints it: house and street, barangay, town and
// province, each part trimmed and a comma and a blank after each but the last; a part the record
// leaves empty is left out with its comma ("45 QUEZON AVE., BONUAN, DAGUPAN CITY, PANGASINAN").
QString AddressLine(const QStringList& parts);

} // namespace text
