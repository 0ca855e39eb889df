/*
 * Looks up rows in a fixed set of build-file code tables and keeps the row taken for each kind as
 * a typed record. A search tries the typed text as an exact code, then offers a pick list when the
 * component is interactive, and the row found is copied into the record that the matching accessor
 * returns. One table of kinds supplies the SQL names, the caption and the headers, so the queries
 * and the window share one code path while two switches tie each kind to its record. Settings and
 * records stay in the object between searches. The connection has to be set before a search
 * reaches the database.
 */
#include "suite/components/CodeSearchComponent.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Like.h"
#include "suite/components/CodeSearchWindow.h"
#include "ui/MsgBox.h"

namespace suite {

namespace {

using namespace components;

// A kind of look-up: its table, code column and name columns (a fixed list: never from input).
struct KindDef
{
    // The key for FindKind and for the switches in Fill and ClearRecord: a new entry in the table
    // needs a case in both.
    int kind;
    const char* caption;
    // Table and column names go into the SQL text as they are, since a placeholder can stand for a
    // value but not for a name.
    const char* table;
    // The column Row compares with the code, and the first cell of each row that List returns.
    const char* codeColumn;
    // The first name is the one List searches and sorts by, so this may not be empty; further
    // names are only shown, as a doctor's FirstName and MiddleName are.
    QStringList nameColumns;
    // One heading for the code column and one for each name column, in that order. The window
    // takes its column count from this list and drops cells beyond it.
    QStringList headers;
};

// The table is built on the first call and stays unchanged for the rest of the program, so a
// pointer to one of its entries can be kept, as SearchListing does in the window's lister.
const QVector<KindDef>& Kinds()
{
    static const QVector<KindDef> kinds{
        {CodeSearchAddress,
         "Address",
         "BUILD_FILE..tbCoAddress",
         "ZipCode",
         {"Town", "Province"},
         {"Zip Code", "Town", "Province"}},
        {CodeSearchDoctor,
         "Doctors",
         "BUILD_FILE..tbCoDoctor",
         "DoctorID",
         {"LastName", "FirstName", "MiddleName"},
         {"Code", "Last Name", "First Name", "Middle Name"}},
        {CodeSearchReligion, "Religion", "BUILD_FILE..tbCoReligion", "ReligionID", {"Religion"}, {"Code", "Religion"}},
        {CodeSearchCompany,
         "Company Accounts",
         "BUILD_FILE..tbCoCompany",
         "AccountNum",
         {"Company"},
         {"Account #", "Company"}},
        {CodeSearchDiet, "Diets", "BUILD_FILE..tbCoDiet", "DietID", {"Diet"}, {"Code", "Diet"}},
        {CodeSearchNationality,
         "Nationality",
         "BUILD_FILE..tbCoNationality",
         "NationalityID",
         {"Nationality"},
         {"Code", "Nationality"}},
        {CodeSearchService,
         "Medical Services",
         "BUILD_FILE..tbcoservice",
         "ServiceID",
         {"Service"},
         {"Code", "Service"}},
        {CodeSearchStation,
         "Nursing Stations",
         "BUILD_FILE..tbCoStation",
         "StationID",
         {"Station"},
         {"Code", "Station"}},
        {CodeSearchCivilStatus,
         "Civil Status",
         "BUILD_FILE..tbCoCivilStatus",
         "CivilStatusID",
         {"CivilStatus"},
         {"Code", "Civil Status"}},
        {CodeSearchCTExam, "CT Exams", "BUILD_FILE..tbCoCTExam", "CtExamID", {"CTExam"}, {"Code", "CT Exam"}},
        {CodeSearchDosage, "Dosages", "BUILD_FILE..tbCoDosage", "DosageID", {"Frequency"}, {"Code", "Frequency"}},
        {CodeSearchHSExam, "Heart Station Exams", "BUILD_FILE..tbCoHSExam", "HSExamID", {"HSExam"}, {"Code", "Exam"}},
        {CodeSearchLabExam, "Laboratory Exams", "BUILD_FILE..tbCoLabExam", "LabexamID", {"LabExam"}, {"Code", "Exam"}},
        {CodeSearchNuclearExam,
         "Nuclear Medicine Exams",
         "BUILD_FILE..tbCoNucExam",
         "NucExamID",
         {"NuclearExam"},
         {"Code", "Exam"}},
        {CodeSearchOtherRevenue,
         "Other Revenues",
         "BUILD_FILE..tbCoOtherRevenue",
         "OtherRevenueID",
         {"OtherRevenue"},
         {"Code", "Description"}},
        {CodeSearchPTExam,
         "Physical Therapy Exams",
         "BUILD_FILE..tbCoPTExam",
         "PTExamID",
         {"PTExam"},
         {"Code", "Exam"}},
        {CodeSearchRTSExam, "Pulmonary Exams", "BUILD_FILE..tbCoRTSExam", "RTSExamID", {"RTSExam"}, {"Code", "Exam"}},
        {CodeSearchUltraExam,
         "Ultrasound Exams",
         "BUILD_FILE..tbCoUltraExam",
         "UltraExamID",
         {"UltraExam"},
         {"Code", "Exam"}},
        {CodeSearchXrayExam, "X-Ray Exams", "BUILD_FILE..tbCoXrayExam", "XrayexamID", {"XrayExam"}, {"Code", "Exam"}},
    };
    return kinds;
}

// Scans the table from the top and returns null for a kind it does not hold, which SearchListing
// turns into a plain false.
const KindDef* FindKind(int kind)
{
    for (const KindDef& def : Kinds()) {
        if (def.kind == kind)
            return &def;
    }
    return nullptr;
}

// Copies the rates shared by the priced kinds. They are read by column name, so the row must come
// from Row, which selects the whole table row, and not from List, which selects only code and
// names.
void ReadRates(const db::Recordset& row, PricedRecord& record)
{
    record.ratea = row.Number(QStringLiteral("RateA"));
    record.RateB = row.Number(QStringLiteral("RateB"));
    record.RateC = row.Number(QStringLiteral("RateC"));
    record.RateD = row.Number(QStringLiteral("RateD"));
    record.RateE = row.Number(QStringLiteral("RateE"));
    record.RateF = row.Number(QStringLiteral("RateF"));
    record.RateG = row.Number(QStringLiteral("RateG"));
    record.RateH = row.Number(QStringLiteral("RateH"));
    record.RateI = row.Number(QStringLiteral("RateI"));
    // Unlike the nine rates above, this one is kept as text.
    record.Fixrate = row.Text(QStringLiteral("FixRate"));
}

// Holds one record for each kind. A search changes only the record of its own kind, so a doctor
// picked earlier is still there after a search for a company.
class CodeSearchImpl : public CodeSearchComponent
{
public:
    // When off, SearchListing accepts only an exact code and opens no window.
    void SetSearchMode(bool interactive) override { m_interactive = interactive; }
    bool SearchMode() const override { return m_interactive; }
    // True after a search whose text matched no code and which had no list to offer. Cancelling
    // the window leaves it false, so a caller can tell "nothing there" from "nothing chosen" when
    // SearchListing returns false.
    bool NothingFound() const override { return m_nothingFound; }
    // Narrows only look-ups of other revenues, and stays in force for later searches until it is
    // set again; a blank section lifts it.
    void SetOtherSectionID(const QString& sectionId) override { m_section = sectionId; }
    QString OtherSectionID() const override { return m_section; }
    // Narrows only doctor look-ups, both for a typed code and for the pick list.
    void SetAffiliatedOnly(bool affiliatedOnly) override { m_affiliatedOnly = affiliatedOnly; }
    bool AffiliatedOnly() const override { return m_affiliatedOnly; }
    void SetMTS_Server(const QString& serverName) override { m_mtsServer = serverName; }
    // Empties the records only: the connection, the search mode and the narrowing settings stay as
    // they were.
    void Initialize_Classes() override { ClearRecords(); }
    // Only the address is kept, so the connection must outlive every search made through this
    // object.
    void SetConnection(db::Connection& connection) override { m_conn = &connection; }
    void SetCompanyName(const QString& companyName) override { m_companyName = companyName; }

    // Returns true only when a row was copied into the record of this kind. Database errors are
    // not caught here, apart from those the window catches while it refills its own list.
    bool SearchListing(const QString& searchText, int kind) override
    {
        // An unknown kind leaves before any state is touched: the records and NothingFound keep
        // what the last search gave them.
        const KindDef* def = FindKind(kind);
        if (!def)
            return false;
        // Reset before the first query, so that a hit or a cancelled window does not report the
        // result of an earlier search.
        m_nothingFound = false;
        const QString text = searchText.trimmed();
        // A typed code that exists is read once, here, and filled from that row.
        if (!text.isEmpty()) {
            // The narrowing applies here too: with the affiliated-only setting on, the exact code
            // of a doctor who is not affiliated falls through to the pick list.
            const db::Recordset typed = Row(*def, text);
            if (!typed.IsEmpty())
                return Fill(*def, typed);
        }
        // Stays empty unless a row is taken in the window, and so stands for both "nothing to
        // offer" and "cancelled" below.
        QString code;
        // A list with nothing in it offers nothing to pick: the caller hears "not found" at once.
        if (!m_interactive || List(*def, text).isEmpty()) {
            // With the interactive mode off, the test above stops at its first half, so the list
            // query is not run at all.
            m_nothingFound = true;
        } else {
            // The lister runs again for the first fill and for each edit of the search text,
            // always with this kind and the current narrowing. It captures `this` and `def`, which
            // is fine because the window lives only inside this block.
            frmCodeSearch window(
                QLatin1String(def->caption),
                def->headers,
                [this, def](const QString& typed) { return List(*def, typed.trimmed()); },
                text);
            if (ui::ShowModal(&window) == QDialog::Accepted)
                code = window.SelectedCode();
        }
        // Without a pick the old record must go, or a caller that reads it after a false return
        // would see the code of an earlier search.
        if (code.isEmpty()) {
            ClearRecord(kind);
            return false;
        }
        // The window hands back only the code, while Fill needs columns the list does not select,
        // such as the rates, so the row is read again. If it has gone in the meantime, Fill clears
        // the record and the result is false.
        return Fill(*def, code);
    }

    // The accessors return references to the members, so the next search of the same kind changes
    // what the caller sees; a caller that needs the old pick must copy it.
    const CodeSearchDoctorRecord& DoctorRecord() const override { return m_doctor; }
    const LABExamRecordData& LABExamRecord() const override { return m_lab; }
    const XRayExamRecordData& XRayExamRecord() const override { return m_xray; }
    const UltraSoundRecordData& UltraSoundRecord() const override { return m_ultra; }
    const CTExamRecordData& CTExamRecord() const override { return m_ct; }
    const HSExamRecordData& HSExamRecord() const override { return m_hs; }
    const NuclearExamRecordData& NuclearExamRecord() const override { return m_nuclear; }
    const PTExamRecordData& PTExamRecord() const override { return m_pt; }
    const RTSExamRecordData& RTSExamRecord() const override { return m_rts; }
    const OtherRevenueRecordData& OtherRevenueRecord() const override { return m_otherRevenue; }
    const ServiceRecordData& ServiceRecord() const override { return m_service; }
    const DietRecordData& DietRecord() const override { return m_diet; }
    const DosageRecordData& DosageRecord() const override { return m_dosage; }
    const StationRecordData& StationRecord() const override { return m_station; }
    const CompanyRecordData& CompanyRecord() const override { return m_company; }
    const CivilStatusRecordData& CivilStatusRecord() const override { return m_civilStatus; }
    const NationalityRecordData& NationalityRecord() const override { return m_nationality; }
    const ReligionRecordData& ReligionRecord() const override { return m_religion; }
    const AddressRecordData& AddressRecord() const override { return m_address; }

private:
    // The single way to the connection for the queries: a connection that was not set or is closed
    // ends in a DbError instead of a null pointer.
    db::Connection& Conn() const
    {
        if (!m_conn || !m_conn->IsOpen())
            throw db::DbError(QStringLiteral("Operation is not allowed when the object is closed."));
        return *m_conn;
    }

    // The kind's own narrowing: the section of kind 21, the affiliated doctors of kind 1.
    QString Narrowing(const KindDef& def, db::Params& params) const
    {
        // The section is added after the values already in `params`, because its placeholder comes
        // last in the SQL. Row then binds {code, section} and List binds {pattern, pattern,
        // section}.
        if (def.kind == CodeSearchOtherRevenue && !m_section.trimmed().isEmpty()) {
            params << m_section.trimmed();
            return QStringLiteral(" AND OtherSectionID = ?");
        }
        // A fixed subquery with no placeholder, so `params` stays as it is.
        if (def.kind == CodeSearchDoctor && m_affiliatedOnly)
            return QStringLiteral(" AND DoctorID IN (SELECT DoctorID FROM BUILD_FILE..tbCoDoctorAffiliated)");
        // No narrowing adds nothing to the SQL and nothing to `params`.
        return QString();
    }

    // Reads one whole row by exact code. All columns are selected because Fill needs more than the
    // names, such as Remark for a diet and LabSectionID for a laboratory exam.
    db::Recordset Row(const KindDef& def, const QString& code) const
    {
        db::Params params{code};
        // Must run before the query is opened, since it may append a value to `params`.
        const QString narrowing = Narrowing(def, params);
        return Conn().open(QStringLiteral("SELECT TOP 1 * FROM ") + QLatin1String(def.table) +
                               QStringLiteral(" WHERE ") + QLatin1String(def.codeColumn) + QStringLiteral(" = ?") +
                               narrowing,
                           params);
    }


    // Returns at most 500 rows whose code or first name column begins with the text, sorted by
    // that name and then by code. A longer match is cut off in that order, and the user reaches
    // the rest by typing more.
    QVector<QStringList> List(const KindDef& def, const QString& text) const
    {
        // The code comes first because the window takes the first cell as the code. For doctors
        // the columns are DoctorID, LastName, FirstName and MiddleName, under the headings Code,
        // Last Name, First Name and Middle Name.
        QStringList columns{QLatin1String(def.codeColumn)};
        columns += def.nameColumns;
        const QString pattern = db::BeginsWith(text);
        // The same pattern twice: once for the code column and once for the name column.
        db::Params params{pattern, pattern};
        const QString narrowing = Narrowing(def, params);
        // The brackets around the OR matter. AND binds tighter, so without them the narrowing
        // would apply to the name test alone, and rows whose code matches would be listed from any
        // section.
        const db::Recordset rows = Conn().open(
            QStringLiteral("SELECT TOP 500 ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                QLatin1String(def.table) + QStringLiteral(" WHERE (") + QLatin1String(def.codeColumn) +
                QLatin1String(db::kLikeEscaped) + QStringLiteral(" OR ") + def.nameColumns.first() +
                QLatin1String(db::kLikeEscaped) + u')' + narrowing + QStringLiteral(" ORDER BY ") +
                def.nameColumns.first() + QStringLiteral(", ") + QLatin1String(def.codeColumn),
            params);
        QVector<QStringList> list;
        for (const QVariantList& row : rows.Rows()) {
            // Cells become text in column order; a null turns into an empty string, so the
            // positions still agree with the headers.
            QStringList cells;
            for (const QVariant& cell : row)
                cells << cell.toString();
            list.push_back(cells);
        }
        return list;
    }

    // For a code taken from the list; a typed code arrives with its row already read and goes
    // straight to the overload below.
    bool Fill(const KindDef& def, const QString& code) { return Fill(def, Row(def, code)); }

    // Copies the row into the record of its kind and tells whether that record now holds a pick.
    // The exam kinds and other revenues also take rates; the rest take text only.
    bool Fill(const KindDef& def, const db::Recordset& row)
    {
        if (row.IsEmpty()) {
            ClearRecord(def.kind);
            return false;
        }
        // The code as the table holds it, not as the user typed it.
        const QString result = row.Text(QLatin1String(def.codeColumn));
        auto t = [&row](const char* field) { return row.Text(QLatin1String(field)); };
        switch (def.kind) {
        case CodeSearchAddress:
            // Values in braces are placed by position, so here and in the cases below their order
            // must follow the field order of the record type.
            m_address = {result, t("Town"), t("Province")};
            break;
        case CodeSearchDoctor:
            m_doctor = {result, t("LastName"), t("FirstName"), t("MiddleName")};
            break;
        case CodeSearchReligion:
            m_religion = {result, t("Religion")};
            break;
        case CodeSearchCompany:
            // The account number fills the first two fields of this record.
            m_company = {result, result, t("Company")};
            break;
        case CodeSearchDiet:
            // Remark is not among the name columns of this kind: it is read here but not shown in
            // the pick list.
            m_diet = {result, t("Diet"), t("Remark")};
            break;
        case CodeSearchNationality:
            m_nationality = {result, t("Nationality")};
            break;
        case CodeSearchService:
            m_service = {result, t("Service")};
            break;
        case CodeSearchStation:
            m_station = {result, t("Station")};
            break;
        case CodeSearchCivilStatus:
            m_civilStatus = {result, t("CivilStatus")};
            break;
        case CodeSearchDosage:
            m_dosage = {result, t("Frequency")};
            break;
        case CodeSearchCTExam:
            // Starts from a fresh record, so that a field not assigned below cannot keep a value
            // from the previous pick. The other priced kinds do the same.
            m_ct = CTExamRecordData();
            ReadRates(row, m_ct);
            m_ct.ResultCode = result;
            m_ct.CTExam = t("CTExam");
            break;
        case CodeSearchHSExam:
            m_hs = HSExamRecordData();
            ReadRates(row, m_hs);
            m_hs.ResultCode = result;
            m_hs.HSExam = t("HSExam");
            break;
        case CodeSearchLabExam:
            m_lab = LABExamRecordData();
            ReadRates(row, m_lab);
            m_lab.ResultCode = result;
            m_lab.LabExam = t("LabExam");
            // The one priced kind that takes a further column, its section, along with the code,
            // name and rates.
            m_lab.LabSectionID = t("LabSectionID");
            break;
        case CodeSearchNuclearExam:
            m_nuclear = NuclearExamRecordData();
            ReadRates(row, m_nuclear);
            m_nuclear.ResultCode = result;
            m_nuclear.NuclearExam = t("NuclearExam");
            break;
        case CodeSearchOtherRevenue:
            m_otherRevenue = OtherRevenueRecordData();
            ReadRates(row, m_otherRevenue);
            m_otherRevenue.ResultCode = result;
            m_otherRevenue.OtherRevenue = t("OtherRevenue");
            break;
        case CodeSearchPTExam:
            m_pt = PTExamRecordData();
            ReadRates(row, m_pt);
            m_pt.ResultCode = result;
            m_pt.PTExam = t("PTExam");
            break;
        case CodeSearchRTSExam:
            m_rts = RTSExamRecordData();
            ReadRates(row, m_rts);
            m_rts.ResultCode = result;
            m_rts.RTSExam = t("RTSExam");
            break;
        case CodeSearchUltraExam:
            m_ultra = UltraSoundRecordData();
            ReadRates(row, m_ultra);
            m_ultra.ResultCode = result;
            m_ultra.UltraExam = t("UltraExam");
            break;
        case CodeSearchXrayExam:
            m_xray = XRayExamRecordData();
            ReadRates(row, m_xray);
            m_xray.ResultCode = result;
            m_xray.XrayExam = t("XrayExam");
            break;
        // Reached only when a kind is in the table but has no case here; the search then reports
        // false although the row exists.
        default:
            return false;
        }
        return true;
    }

    // Nothing was taken: the kind's record holds no pick.
    void ClearRecord(int kind)
    {
        // The cases must cover the same kinds as those in Fill: a kind missing here would keep its
        // old pick after a cancelled search.
        switch (kind) {
        case CodeSearchAddress:
            m_address = {};
            break;
        case CodeSearchDoctor:
            m_doctor = {};
            break;
        case CodeSearchReligion:
            m_religion = {};
            break;
        case CodeSearchCompany:
            m_company = {};
            break;
        case CodeSearchDiet:
            m_diet = {};
            break;
        case CodeSearchNationality:
            m_nationality = {};
            break;
        case CodeSearchService:
            m_service = {};
            break;
        case CodeSearchStation:
            m_station = {};
            break;
        case CodeSearchCivilStatus:
            m_civilStatus = {};
            break;
        case CodeSearchDosage:
            m_dosage = {};
            break;
        case CodeSearchCTExam:
            m_ct = {};
            break;
        case CodeSearchHSExam:
            m_hs = {};
            break;
        case CodeSearchLabExam:
            m_lab = {};
            break;
        case CodeSearchNuclearExam:
            m_nuclear = {};
            break;
        case CodeSearchOtherRevenue:
            m_otherRevenue = {};
            break;
        case CodeSearchPTExam:
            m_pt = {};
            break;
        case CodeSearchRTSExam:
            m_rts = {};
            break;
        case CodeSearchUltraExam:
            m_ultra = {};
            break;
        case CodeSearchXrayExam:
            m_xray = {};
            break;
        default:
            break;
        }
    }

    // Walks the table of kinds instead of naming the records, so a new kind is covered as soon as
    // ClearRecord has a case for it.
    void ClearRecords()
    {
        for (const KindDef& def : Kinds())
            ClearRecord(def.kind);
    }

    // Not owned; null until SetConnection, which Conn reports as a closed connection.
    db::Connection* m_conn = nullptr;
    // Interactive from the start: a caller that wants no window must switch it off.
    bool m_interactive = true;
    bool m_nothingFound = false;
    bool m_affiliatedOnly = false;
    // Kept as given and trimmed where it is used, so OtherSectionID returns exactly what was set.
    QString m_section;
    QString m_mtsServer;
    QString m_companyName;
    CodeSearchDoctorRecord m_doctor;
    LABExamRecordData m_lab;
    XRayExamRecordData m_xray;
    UltraSoundRecordData m_ultra;
    CTExamRecordData m_ct;
    HSExamRecordData m_hs;
    NuclearExamRecordData m_nuclear;
    PTExamRecordData m_pt;
    RTSExamRecordData m_rts;
    OtherRevenueRecordData m_otherRevenue;
    ServiceRecordData m_service;
    DietRecordData m_diet;
    DosageRecordData m_dosage;
    StationRecordData m_station;
    CompanyRecordData m_company;
    CivilStatusRecordData m_civilStatus;
    NationalityRecordData m_nationality;
    ReligionRecordData m_religion;
    AddressRecordData m_address;
};

} // namespace

// Each call makes a separate component with its own settings and records; the new one has no
// connection yet.
std::unique_ptr<SiblingComponent> CreateCodeSearchComponent()
{
    return std::make_unique<CodeSearchImpl>();
}

} // namespace suite
