/*
 * Finds a code and its description for a search text, asking the user only when the database does
 * not settle it. A search goes through a first read, which either takes a row, finds nothing or
 * leaves the choice open; an open choice, or a membership without a match, goes on to the modal
 * picker. The result is kept in one code and description pair shared by all five lists, so a
 * caller must read it before the next successful search replaces it. Database errors raised on the
 * way end in the error box and a false answer.
 */
#include "registration/clsSearcher.h"

#include "db/Connection.h"
#include "db/Like.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "registration/frmSearcher.h"
#include "ui/MsgBox.h"

namespace registration {

namespace {

const QString kNotification = QStringLiteral("Notification");

// The texts of a LIKE that finds `text` anywhere, taken literally.
QString ContainsPattern(const QString& text)
{
    return QStringLiteral("%") + db::BeginsWith(text);
}

QString NoRowMessage(SearcherQuery query)
{
    return query == SearcherQuery::Hospitals ? QStringLiteral("No record found.") : QStringLiteral("Invalid code.");
}

} // namespace

// The names must match the columns that RunSearcherQuery returns for the same list, because rows
// are read by name. Patient classes and admission types leave the switch and share the last
// return, so their procedures have to answer with columns called Description and Code.
SearcherColumns ColumnsOf(SearcherQuery query)
{
    switch (query) {
    case SearcherQuery::Vessels:
        return {QStringLiteral("vesselname"), QStringLiteral("vesselcode")};
    case SearcherQuery::Hospitals:
        return {QStringLiteral("HospitalName"), QStringLiteral("HospitalID")};
    case SearcherQuery::Membership:
        return {QStringLiteral("PHICDescription"), QStringLiteral("PHICCode")};
    case SearcherQuery::PatientClasses:
    case SearcherQuery::AdmissionTypes:
        break;
    }
    return {QStringLiteral("Description"), QStringLiteral("Code")};
}

QString CaptionOf(SearcherQuery query)
{
    switch (query) {
    case SearcherQuery::Vessels:
        return QStringLiteral("Vessels");
    case SearcherQuery::Hospitals:
        return QStringLiteral("Hospitals");
    case SearcherQuery::Membership:
        return QStringLiteral("PHIC Membership");
    case SearcherQuery::PatientClasses:
        return QStringLiteral("Patient Class");
    case SearcherQuery::AdmissionTypes:
        break;
    }
    return QStringLiteral("Admission Types");
}

// Vessels and hospitals match from the start of the name, membership anywhere in the description.
// A text "gen" thus finds a hospital "General" but not "St. Gen", whereas a membership description
// may hold it in the middle. The two procedures get the text unchanged and decide the match
// themselves.
db::Recordset RunSearcherQuery(db::Connection& conn, SearcherQuery query, const QString& text)
{
    switch (query) {
    case SearcherQuery::Vessels:
        return conn.open(QStringLiteral("SELECT vesselname, vesselcode FROM BUILD_FILE..tbCoVessel "
                                        "WHERE vesselname") +
                             QLatin1String(db::kLikeEscaped) + QStringLiteral(" ORDER BY vesselname ASC"),
                         {db::BeginsWith(text)});
    case SearcherQuery::Hospitals:
        return conn.open(QStringLiteral("SELECT HospitalName, HospitalID FROM BUILD_FILE..tbcoHospital "
                                        "WHERE HospitalName") +
                             QLatin1String(db::kLikeEscaped) + QStringLiteral(" ORDER BY HospitalName"),
                         {db::BeginsWith(text)});
    case SearcherQuery::Membership:
        return conn.open(QStringLiteral("SELECT PHICDescription, PHICCode FROM MEDICARE..tbAdmPHICTable "
                                        "WHERE Status = 1 AND PHICDescription") +
                             QLatin1String(db::kLikeEscaped) + QStringLiteral(" ORDER BY PHICDescription"),
                         {ContainsPattern(text)});
    // No pattern is built here: a wildcard or escape added to the text would reach the procedure
    // as part of its argument.
    case SearcherQuery::PatientClasses:
        return conn.callProc(QStringLiteral("Patient_Data..sp_Adm_PatientClass"), {text});
    case SearcherQuery::AdmissionTypes:
        break;
    }
    return conn.callProc(QStringLiteral("Patient_Data..sp_Adm_SearchAdmissionType"), {text});
}

namespace {

// The membership of `code`, as the look-up offers it: active only.
db::Recordset MembershipOfCode(db::Connection& conn, const QString& code)
{
    return conn.open(QStringLiteral("SELECT PHICDescription, PHICCode FROM MEDICARE..tbAdmPHICTable "
                                    "WHERE Status = 1 AND PHICCode = ?"),
                     {code});
}

} // namespace

// An empty code is answered false without a database read. Unlike the searches, this neither opens
// the picker nor changes the stored code and description.
bool clsSearcher::OffersMembership(const QString& code) const
{
    return !code.isEmpty() && !MembershipOfCode(foundation::Db(), code).IsEmpty();
}

// Does the first read and stores a row only when it answers Settled; with the other answers the
// previous code and description stay. For example, a vessel text matching one name settles at
// once, one matching three is Ambiguous, and one matching none is NoRow.
clsSearcher::FirstRead clsSearcher::Settle(db::Connection& conn, SearcherQuery query, const QString& text)
{
    db::Recordset rs;
    bool firstRowSettles = false; // membership takes the first of several rows
    switch (query) {
    case SearcherQuery::Vessels:
        rs = RunSearcherQuery(conn, query, text);
        break;
    // An empty text would match every hospital name, so the read is skipped and the picker opens
    // directly.
    case SearcherQuery::Hospitals:
        if (text.isEmpty())
            return FirstRead::Ambiguous;
        rs = RunSearcherQuery(conn, query, text);
        break;
    case SearcherQuery::Membership:
        if (text.isEmpty())
            return FirstRead::Ambiguous;
        // Here the text is taken as a code and compared exactly, while the picker later treats the
        // same text as part of a description. That is why no row at this point does not mean the
        // picker will have nothing to list.
        rs = MembershipOfCode(conn, text);
        firstRowSettles = true;
        break;
    case SearcherQuery::PatientClasses:
    case SearcherQuery::AdmissionTypes:
        rs = RunSearcherQuery(conn, query, text);
        break;
    }
    if (rs.IsEmpty())
        return FirstRead::NoRow;
    // Several rows leave the choice to the user, except for membership, where the exact code has
    // already narrowed them down and the first one is taken.
    if (rs.RecordCount() > 1 && !firstRowSettles)
        return FirstRead::Ambiguous;
    rs.MoveFirst();
    const SearcherColumns columns = ColumnsOf(query);
    m_code = rs.Text(columns.code);
    m_description = rs.Text(columns.description);
    return FirstRead::Settled;
}

// Runs the picker on the stack and copies its choice out before it is destroyed. Closing it
// without a valid choice answers false and leaves the stored result alone.
bool clsSearcher::Pick(SearcherQuery query, const QString& text)
{
    frmSearcher picker(query, text);
    // The list is read before the picker is shown: a failure there ends the search.
    picker.RunSearch(text);
    ui::ShowModal(&picker);
    if (!picker.Valid())
        return false;
    m_code = picker.Code();
    m_description = picker.Description();
    return true;
}

// The one path behind all the public searches, and the place where their exceptions stop. The
// stored result is meaningful for this search only when it answers true.
bool clsSearcher::Search(SearcherQuery query, const QString& text)
{
    try {
        switch (Settle(foundation::Db(), query, text)) {
        case FirstRead::Settled:
            return true;
        case FirstRead::NoRow:
            // A membership text that is no known code falls through to the picker, since it may be
            // part of a description. For the other lists the picker would run the same query again
            // and show an empty list, so the message ends the search.
            if (query != SearcherQuery::Membership) {
                ui::MsgBox(NoRowMessage(query), ui::vbCritical, kNotification);
                return false;
            }
            break;
        case FirstRead::Ambiguous:
            break;
        }
        return Pick(query, text);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

bool clsSearcher::SearchVessel(const QString& text)
{
    return Search(SearcherQuery::Vessels, text);
}

bool clsSearcher::SearchHospital(const QString& text)
{
    return Search(SearcherQuery::Hospitals, text);
}

bool clsSearcher::SearchMembership(const QString& text)
{
    return Search(SearcherQuery::Membership, text);
}

bool clsSearcher::SearchPatientClass(const QString& text)
{
    return Search(SearcherQuery::PatientClasses, text);
}

bool clsSearcher::SearchAdmissionType(const QString& text)
{
    return Search(SearcherQuery::AdmissionTypes, text);
}

// Built on the first call and kept until the program ends, so every caller works on the same
// stored code and description.
clsSearcher& Searcher()
{
    static clsSearcher searcher;
    return searcher;
}

} // namespace registration
