#pragma once

#include "db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

namespace registration {

// The lists the generic look-up can show. The picker is handed one of these and the search
// text, never a statement: the text only ever reaches the database as a bound value.
enum class SearcherQuery
{
    Vessels,
    Hospitals,
    Membership,
    PatientClasses,
    AdmissionTypes,
};

// Which columns of a list's rows hold the description and the code (read by name).
struct SearcherColumns
{
    QString description;
    QString code;
};
SearcherColumns ColumnsOf(SearcherQuery query);
// The picker's caption for the list ("Vessels", "Hospitals", ...).
QString CaptionOf(SearcherQuery query);

// The rows the picker lists for `text`: names beginning with it (vessels, hospitals),
// descriptions containing it (membership), or what the procedure answers (patient classes,
// admission types). Raises DbError.
db::Recordset RunSearcherQuery(db::Connection& conn, SearcherQuery query, const QString& text);

// The generic code look-up of vessels, hospitals, PhilHealth membership kinds, patient classes
// and admission types. Each search answers true with Code() and Description() holding the
// choice (one row settled it, or a row was chosen in the picker); false leaves both as they
// were (nothing matched, with its message, nothing chosen, or a database error shown in the
// error box).
class clsSearcher
{
public:
    bool SearchVessel(const QString& text);
    bool SearchHospital(const QString& text);
    bool SearchMembership(const QString& text);
    // Whether the membership look-up offers `code` (an active membership): the save's check of a
    // membership typed and left without its look-up. A database error raises.
    bool OffersMembership(const QString& code) const;
    bool SearchPatientClass(const QString& text);
    bool SearchAdmissionType(const QString& text);

    QString Code() const { return m_code; }
    QString Description() const { return m_description; }

private:
    // The first read: what settles the search at once.
    enum class FirstRead
    {
        Settled,  // m_code / m_description hold the row
        NoRow,    // nothing matched
        Ambiguous // several rows, or no first read: the picker decides
    };
    FirstRead Settle(db::Connection& conn, SearcherQuery query, const QString& text);
    bool Pick(SearcherQuery query, const QString& text);
    bool Search(SearcherQuery query, const QString& text);

    QString m_code;
    QString m_description;
};

// The program-wide look-up, created on first use.
clsSearcher& Searcher();

} // namespace registration
