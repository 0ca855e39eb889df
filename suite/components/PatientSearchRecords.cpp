/*
 * Reads patients, admissions, out-patient visits and rooms into plain fields, and writes back
 * patient edits and discharges. The record classes share one Link and ask it for the connection
 * when they work, so a connection handed over after construction reaches them all. An admission or
 * a visit owns a MasterRecord of its own and loads it from the hospital number in its row, so that
 * number has to be assigned first. Small helpers turn stored codes into texts, some from fixed
 * lists and some by a query. A load that finds no row returns false; whether it also clears the
 * record differs by class.
 */
#include "suite/components/PatientSearchRecords.h"

#include "db/Connection.h"
#include "db/Counter.h"
#include "db/DbError.h"
#include "db/Like.h"
#include "text/Convert.h"

namespace suite::patientsearch {

namespace {

// Whole years from a birth date to a day; "" without a birth date.
QString AgeOn(const QDate& birth, const QDate& on)
{
    // The check on the second day matters for admissions, where it is the admission date and may
    // be missing.
    if (!birth.isValid() || !on.isValid())
        return QString();
    int years = on.year() - birth.year();
    // The year difference counts one too many until the birthday is reached: born 15 June 2000, on
    // 14 June 2024 gives 24, then 23 because the month is equal and 14 < 15. On 15 June it stays
    // 24.
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    // A birth date later than the day asked for would give a negative age; it is shown as 0.
    return QString::number(years < 0 ? 0 : years);
}

// Blank parts are dropped before joining, so no stray commas appear: a street "12 Mabini", a blank
// barangay, "Lipa" and "Batangas" give "12 Mabini, Lipa, Batangas". The zip code is left out.
QString JoinAddress(const components::AddressInfo& a)
{
    QStringList parts;
    for (const QString& part : {a.HouseStreet, a.Barangay, a.Town, a.Province}) {
        if (!text::TrimBlanks(part).isEmpty())
            parts << text::TrimBlanks(part);
    }
    return parts.join(QStringLiteral(", "));
}

// Runs a lookup whose SQL must hold exactly one placeholder, for the code, and must select the
// text as its first column. A blank code skips the query, which spares a round trip for each
// unused service or diagnosis slot. An unknown code gives "" as well, so the caller cannot tell
// the two apart by the text.
QString Description(db::Connection& conn, const QString& sql, const QString& code)
{
    if (text::TrimBlanks(code).isEmpty())
        return QString();
    const db::Recordset rows = conn.open(sql, {code});
    return rows.IsEmpty() ? QString() : rows.Text(0);
}

// The stored code counts from 1 and the list from 0, so "2" reads texts.at(1), "Relatives". "0",
// "7" or anything that is not a number gives "". The order of the list is therefore part of the
// stored data's meaning: add new texts at the end only.
QString BroughtByText(const QString& code)
{
    static const QStringList texts{QStringLiteral("Self"),
                                   QStringLiteral("Relatives"),
                                   QStringLiteral("Police"),
                                   QStringLiteral("Ambulance"),
                                   QStringLiteral("Others"),
                                   QStringLiteral("Ambul. (Uncoord)")};
    bool ok = false;
    const int n = text::TrimBlanks(code).toInt(&ok);
    return ok && n >= 1 && n <= texts.size() ? texts.at(n - 1) : QString();
}

// Case and surrounding blanks do not matter, so " c " gives "Wheelchair". Other letters give "",
// while the caller still keeps the raw code beside the text.
QString HowAdmittedText(const QString& code)
{
    const QString c = text::TrimBlanks(code).toUpper();
    if (c == u"A")
        return QStringLiteral("Ambulatory");
    if (c == u"B")
        return QStringLiteral("Armborne");
    if (c == u"C")
        return QStringLiteral("Wheelchair");
    if (c == u"D")
        return QStringLiteral("Stretcher");
    return QString();
}

// An unset birth date becomes an empty QVariant, so Update() does not bind an invalid QDate as if
// it were a day.
QVariant DateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

components::CodeDescription Service(db::Connection& conn, const QString& code)
{
    return {code,
            Description(conn, QStringLiteral("SELECT Service FROM BUILD_FILE..tbcoservice WHERE ServiceID = ?"), code)};
}

components::CodeDescription Diagnosis(db::Connection& conn, const QString& code)
{
    return {
        code,
        Description(conn, QStringLiteral("SELECT Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), code)};
}

components::DoctorName Doctor(db::Connection& conn, const QString& code)
{
    return {code, DoctorCompleteName(conn, code)};
}

} // namespace

// Checked at each use and not once at the start, because the connection belongs to the caller and
// may be closed between two calls. The records call this before they touch their fields, so when
// it throws they still hold what they held.
db::Connection& Link::Conn() const
{
    if (!conn || !conn->IsOpen())
        throw db::DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    return *conn;
}

QVector<PatientSearchRow> FindPatients(db::Connection& conn,
                                       const QString& last,
                                       const QString& first,
                                       const QString& middle)
{
    // The order of params must follow the placeholders in the SQL: BeginsWithCondition receives
    // the list first because the last name's condition opens the WHERE clause, then come first
    // name and middle name.
    db::Params params;
    // The last name's range lets the name index seek instead of reading it whole.
    const QString lastName = db::BeginsWithCondition(conn, QStringLiteral("LastName"), last.trimmed(), params);
    params << db::BeginsWith(first.trimmed()) << db::BeginsWith(middle.trimmed());
    // A NULL name never satisfies LIKE, not even a pattern that matches everything, so without
    // COALESCE patients with no middle name would vanish from a search that left that part empty.
    // HospNum closes the ORDER BY so that namesakes keep a fixed order and the cut at 500 falls in
    // the same place each time.
    const db::Recordset rows = conn.open(
        QStringLiteral("SELECT TOP 500 HospNum, LastName, FirstName, MiddleName, BirthDate, SEX FROM "
                       "PATIENT_DATA..tbMaster WHERE ") +
            lastName + QStringLiteral(" AND COALESCE(FirstName, '')") + QLatin1String(db::kLikeEscaped) +
            QStringLiteral(" AND COALESCE(MiddleName, '')") + QLatin1String(db::kLikeEscaped) +
            QStringLiteral(" ORDER BY LastName, FirstName, MiddleName, HospNum"),
        params);
    QVector<PatientSearchRow> found;
    found.reserve(rows.RecordCount());
    for (const QVariantList& row : rows.Rows()) {
        PatientSearchRow r;
        r.HospNum = row.value(0).toString();
        r.LastName = row.value(1).toString();
        r.FirstName = row.value(2).toString();
        r.MiddleName = row.value(3).toString();
        // Formatted here because the row carries the date as display text; code that needs a real
        // date takes it from MasterRecord::BirthDate after loading the patient.
        r.BirthDate = text::FormatDate(text::ParseDate(row.value(4).toString()));
        r.Sex = row.value(5).toString();
        found.push_back(std::move(r));
    }
    return found;
}

QString DoctorCompleteName(db::Connection& conn, const QString& code)
{
    if (text::TrimBlanks(code).isEmpty())
        return QString();
    const db::Recordset rows = conn.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
        {code});
    if (rows.IsEmpty())
        return QString();
    QString name = text::TrimBlanks(rows.Text(QStringLiteral("LastName"))) + QStringLiteral(", ") +
                   text::TrimBlanks(rows.Text(QStringLiteral("FirstName")));
    const QString middle = text::TrimBlanks(rows.Text(QStringLiteral("MiddleName")));
    // The blank before the middle name is added only when there is one: "Cruz, Ana" stays without
    // a trailing blank, and with "Reyes" it becomes "Cruz, Ana Reyes".
    if (!middle.isEmpty())
        name += u' ' + middle;
    return name;
}

// ---- patient master -------------------------------------------------------------------------

void MasterRecord::Clear()
{
    // Assigns only the data base class, which resets the patient's fields and leaves m_link alone.
    // The reference member rules out assigning a whole MasterRecord.
    static_cast<components::PatientMasterData&>(*this) = components::PatientMasterData();
}

// Replaces the whole record with the patient's row, or empties it when the number is unknown.
// Refresh() passes the record's own HospitalNumber by reference, so the argument must not be read
// again once the fields are being assigned or cleared.
bool MasterRecord::LoadPatient(const QString& hospitalNumber)
{
    db::Connection& conn = m_link.Conn();
    // The lookup tables are joined with LEFT OUTER JOIN so that a missing or unknown code costs
    // only its text, not the patient. The joined texts carry aliases such as TownText to keep them
    // apart from the columns M.* brings in. For religion, NULLIF turns an empty ReligionID in
    // tbMaster2 into NULL, and COALESCE then falls back to the one in tbMaster; the join to
    // tbCoReligion repeats the expression so that code and text agree.
    const db::Recordset rows = conn.open(
        QStringLiteral(
            "SELECT M.*, C.CivilStatus AS CivilStatusText, N.Nationality AS NationalityText, "
            "COALESCE(NULLIF(M2.ReligionID, ''), M.ReligionID) AS ReligionCode, R.Religion AS ReligionText, "
            "A.Town AS TownText, A.Province AS ProvinceText, Co.Company AS CompanyName "
            "FROM PATIENT_DATA..tbMaster M "
            "LEFT OUTER JOIN PATIENT_DATA..tbMaster2 M2 ON M2.HospNum = M.HospNum "
            "LEFT OUTER JOIN BUILD_FILE..tbCoCivilStatus C ON C.CivilStatusID = M.CivilStatusID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoNationality N ON N.NationalityID = M.NationalityID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoReligion R ON R.ReligionID = COALESCE(NULLIF(M2.ReligionID, ''), "
            "M.ReligionID) "
            "LEFT OUTER JOIN BUILD_FILE..tbCoAddress A ON A.ZipCode = M.ZipCode "
            "LEFT OUTER JOIN BUILD_FILE..tbCoCompany Co ON Co.AccountNum = M.AccountNum "
            "WHERE M.HospNum = ?"),
        {hospitalNumber});
    if (rows.IsEmpty()) {
        Clear();
        return false;
    }
    auto t = [&rows](const char* field) { return rows.Text(QLatin1String(field)); };
    HospitalNumber = t("HospNum");
    LastName = t("LastName");
    FirstName = t("FirstName");
    MiddleName = t("MiddleName");
    Sex = t("SEX");
    BirthDate = rows.DateTime(QStringLiteral("BirthDate")).date();
    // A stored age wins; only a blank one is worked out from the birth date, up to the day
    // db::EmbeddedNow() gives.
    Age = text::TrimBlanks(t("Age")).isEmpty() ? AgeOn(BirthDate, db::EmbeddedNow().date()) : t("Age");
    BirthPlace = t("BirthPlace");
    telnumber = t("TelNum");
    Occupation = t("Occupation");
    BloodType = t("BloodType");
    CivilStatus = {t("CivilStatusID"), t("CivilStatusText")};
    Nationality = {t("NationalityID"), t("NationalityText")};
    religion = {t("ReligionCode"), t("ReligionText")};
    Address.ZipCode = t("ZipCode");
    Address.Barangay = t("Barangay");
    Address.HouseStreet = t("HouseStreet");
    Address.Town = t("TownText");
    Address.Province = t("ProvinceText");
    // Has to follow the four address parts, since it is built from them.
    Address.CompleteAddress = JoinAddress(Address);
    Account = {t("AccountNum"), t("CompanyName")};
    Contact = {t("ContactName"), t("ContactAddress"), t("ContactTelNumber"), t("ContactRelationship")};
    Spouse = {t("SpouseName"), t("SpouseAddress"), t("SpouseTelNumber")};
    Father = {t("FatherName"), t("FatherAddress"), t("FatherTelNumber")};
    Mother = {t("MotherName"), t("MotherAddress"), t("MotherTelNumber")};
    Employer = {t("EmployerName"), t("EmployerAddress"), t("EmployerTelNumber")};
    return true;
}

// Drops unsaved edits by reading the row again. Without a hospital number there is nothing to read
// and the fields stay; if the row has gone, LoadPatient empties the record.
void MasterRecord::Refresh()
{
    if (!text::TrimBlanks(HospitalNumber).isEmpty())
        LoadPatient(HospitalNumber);
}

QString MasterRecord::NewHospitalNumber(db::Connection& conn)
{
    // The row keeps the next number to give: drawing advances it, so ours is the one before.
    // A number typed in by hand earlier may already be taken: draw again.
    for (;;) {
        // DrawCounter answers with the value after the step: with NextHospNum at 1000 it returns
        // 1001, and the number handed out is 1000. If 1000 is already in tbMaster, the next round
        // draws 1002 and tries 1001.
        const std::optional<qint64> drawn = db::DrawCounter(conn,
                                                            QStringLiteral("PATIENT_DATA..tbMasterCounter"),
                                                            QString(),
                                                            QVariant(),
                                                            QStringLiteral("NextHospNum"));
        if (!drawn)
            throw db::DbError(QStringLiteral("The hospital number counter is missing."));
        const QString number = QString::number(*drawn - 1);
        if (conn.open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {number}).IsEmpty())
            return number;
    }
}

// Saves the fields as a new or an existing patient. A blank number is drawn from the counter; a
// number given by the caller is looked up, and gets a new row if it is not on file, so a number
// typed by hand is kept as it is.
void MasterRecord::Update()
{
    db::Connection& conn = m_link.Conn();
    // Joins the caller's transaction when one is open; the number is drawn inside it.
    db::TransactionGuard tx(conn);
    QString number = text::TrimBlanks(HospitalNumber);
    bool exists = false;
    if (number.isEmpty())
        number = NewHospitalNumber(conn);
    else
        exists =
            !conn.open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {number}).IsEmpty();
    // A new patient first gets a row holding only the number, and the UPDATE below then fills it.
    // New and existing patients thus share one column list, and a new field needs adding in one
    // place.
    if (!exists) {
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum) VALUES (?)"),
                     {number});
    }
    // The values are bound by position, so the list must keep the order of the SET columns, with
    // the number last for the WHERE. Two neighbours swapped, such as the father's and the mother's
    // names, would be stored without an error.
    conn.execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ?, FirstName = ?, MiddleName = ?, SEX = ?, "
                       "BirthDate = ?, BirthPlace = ?, Age = ?, CivilStatusID = ?, NationalityID = ?, ReligionID = ?, "
                       "BloodType = ?, ZipCode = ?, Barangay = ?, HouseStreet = ?, TelNum = ?, Occupation = ?, "
                       "AccountNum = ?, ContactName = ?, ContactAddress = ?, ContactTelNumber = ?, "
                       "ContactRelationship = ?, SpouseName = ?, SpouseAddress = ?, SpouseTelNumber = ?, "
                       "FatherName = ?, FatherAddress = ?, FatherTelNumber = ?, MotherName = ?, MotherAddress = ?, "
                       "MotherTelNumber = ?, EmployerName = ?, EmployerAddress = ?, EmployerTelNumber = ? "
                       "WHERE HospNum = ?"),
        {LastName,
         FirstName,
         MiddleName,
         Sex,
         DateOrNull(BirthDate),
         BirthPlace,
         Age,
         CivilStatus.Code,
         Nationality.Code,
         religion.Code,
         BloodType,
         Address.ZipCode,
         Address.Barangay,
         Address.HouseStreet,
         telnumber,
         Occupation,
         Account.AccountNumber,
         Contact.ContactName,
         Contact.ContactAddress,
         Contact.ContactTelNumber,
         Contact.ContactRelationship,
         Spouse.SpouseName,
         Spouse.SpouseAddress,
         Spouse.SpouseTelNumber,
         Father.FatherName,
         Father.FatherAddress,
         Father.FatherTelNumber,
         Mother.MotherName,
         Mother.MotherAddress,
         Mother.MotherTelNumber,
         Employer.EmployerName,
         Employer.EmployerAddress,
         Employer.EmployerTelNumber,
         number});
    tx.Commit();
    // The record takes on a drawn number only here, so an exception before this point leaves
    // HospitalNumber as it was. Reading back also renews the texts that go with changed codes, and
    // the complete address.
    LoadPatient(number);
}

// ---- admissions -----------------------------------------------------------------------------

void AdmissionImpl::Clear()
{
    // The patient inside has to be emptied as well, or the last admission's patient would stay
    // visible through Patient().
    static_cast<components::AdmissionData&>(*this) = components::AdmissionData();
    m_patient.Clear();
}

// Fills the admission, its history, room, doctors and patient from one admission number, and
// empties all of it when the number is unknown. Refresh() passes IdNumber itself by reference, so
// idNumber must not be used after the query.
bool AdmissionImpl::Load(const QString& idNumber)
{
    db::Connection& conn = m_link.Conn();
    const db::Recordset rows = conn.open(
        QStringLiteral(
            "SELECT P.*, H.AdmDiagnosis, H.ChiefComplaint, H.AdmImpression, H.Height, H.Weight, H.FinalDiagnosis, "
            "H.Procedures, R.RoomClassID, R.RoomRate, R.StationID AS RoomStation, R.Accomodation, "
            "S.Station AS StationName, C.Company AS CompanyName "
            "FROM PATIENT_DATA..tbPatient P "
            "LEFT OUTER JOIN PATIENT_DATA..tbPatientHistory H ON H.IDNum = P.IDNum "
            "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoStation S ON S.StationID = R.StationID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = P.AccountNum "
            "WHERE P.IDNum = ?"),
        {idNumber});
    if (rows.IsEmpty()) {
        Clear();
        return false;
    }
    auto t = [&rows](const char* field) { return rows.Text(QLatin1String(field)); };
    // A department flag that was never set counts as okay: NULL gives true, and only a stored
    // value that Flag() reads as false gives false. Reading the column with Flag() alone would
    // lose that distinction.
    auto okey = [&rows](const char* field) {
        const QString name = QLatin1String(field);
        return rows.IsNull(name) || rows.Flag(name);
    };
    IdNumber = t("IDNum");
    HospitalNumber = t("HospNum");
    AdmissionDate = rows.DateTime(QStringLiteral("AdmDate"));
    DischargeDate = rows.DateTime(QStringLiteral("DcrDate"));
    BillingDate = rows.DateTime(QStringLiteral("BillingDate"));
    Room.RoomID = t("RoomID");
    Room.RoomClassID = t("RoomClassID");
    Room.RoomRate = rows.Number(QStringLiteral("RoomRate"));
    Room.Station = {t("RoomStation"), t("StationName")};
    // The room row is read for the accommodation's text alone, so the code half stays empty.
    Room.Accomodation = {QString(), t("Accomodation")};
    Account = {t("AccountNum"), t("CompanyName")};
    History = {t("AdmDiagnosis"),
               t("ChiefComplaint"),
               t("AdmImpression"),
               t("Height"),
               t("Weight"),
               t("FinalDiagnosis"),
               t("Procedures")};
    HowAdmitted = {t("HowAdm"), HowAdmittedText(t("HowAdm"))};
    AdmittingDoctor = Doctor(conn, t("AdmittingDr"));
    AttendingDoctor1 = Doctor(conn, t("AttendingDr1"));
    AttendingDoctor2 = Doctor(conn, t("AttendingDr2"));
    OkeyLab = okey("OkeyLab");
    OkeyXray = okey("OkeyXray");
    OkeyUltra = okey("OkeyUltra");
    OkeyPT = okey("OkeyPT");
    OkeyCT = okey("OkeyCT");
    OkeyRTS = okey("OkeyRTS");
    OkeyAU = okey("OkeyAU");
    OkeyNU = okey("OkeyNU");
    OkeyHS = okey("OkeyHS");
    OkeyPH = okey("OkeyPH");
    OkeyCS = okey("OkeyCS");
    // The patient must be loaded before the age, which needs the birth date. This is the age on
    // the day of admission and not today's: born 10 May 1990 and admitted 9 May 2020 gives 29. If
    // the patient's row is missing, m_patient is emptied, the age is "" and the admission still
    // counts as loaded.
    m_patient.LoadPatient(HospitalNumber);
    Age = AgeOn(m_patient.BirthDate, AdmissionDate.date());
    return true;
}

void AdmissionImpl::Refresh()
{
    if (!text::TrimBlanks(IdNumber).isEmpty())
        Load(IdNumber);
}

bool AdmissionImpl::DischargePatient(const QString& idNumber,
                                     const QString& dischargeDateTime,
                                     const QString& resultCode,
                                     const QString& dispositionCode,
                                     const QString& userId,
                                     const QString& room,
                                     const QString& attendingDoctorCode)
{
    Q_UNUSED(room);
    Q_UNUSED(attendingDoctorCode);
    // The date is checked before the connection is used, so text that cannot be read as a date
    // changes nothing in the table.
    const QDateTime when = text::ParseDateTime(text::TrimBlanks(dischargeDateTime));
    if (!when.isValid())
        return false;
    db::Connection& conn = m_link.Conn();
    // DcrDate IS NULL lets only the first discharge through. A second call for the same admission
    // changes no row and returns false, as an unknown number does, and the first date, result and
    // user stay as they were.
    const int changed = conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, ResultCode = ?, "
                                                    "DispositionCode = ?, DischargedBy = ? "
                                                    "WHERE IDNum = ? AND DcrDate IS NULL"),
                                     {when, resultCode, dispositionCode, userId, text::TrimBlanks(idNumber)});
    if (changed == 0)
        return false;
    // The admission discharged need not be the one loaded. Only when the numbers match, blanks and
    // case aside, is this record read again to show the new discharge date; otherwise it keeps its
    // own admission.
    if (text::TrimBlanks(IdNumber).compare(text::TrimBlanks(idNumber), Qt::CaseInsensitive) == 0)
        Refresh();
    return true;
}

// ---- ER and out-patient visits --------------------------------------------------------------

void OutPatientImpl::Clear()
{
    // As with admissions, the nested patient is cleared along with the visit's own fields.
    static_cast<components::OutPatientData&>(*this) = components::OutPatientData();
    m_patient.Clear();
}

bool OutPatientImpl::OpenOutPatient(const QString& visitNumber, const QString& hospitalNumber)
{
    // The first try must leave the record alone when it fails, because the arguments may be this
    // record's own fields and are needed for the second try.
    if (Load(visitNumber, hospitalNumber))
        return true;
    // Some windows hand the two numbers over the other way round.
    if (!text::TrimBlanks(hospitalNumber).isEmpty() && Load(hospitalNumber, visitNumber))
        return true;
    Clear();
    return false;
}

// Unlike AdmissionImpl::Load, returns false without clearing anything; OpenOutPatient and Refresh
// decide when to empty the record.
bool OutPatientImpl::Load(const QString& visitNumber, const QString& hospitalNumber)
{
    db::Connection& conn = m_link.Conn();
    QString sql = QStringLiteral(
        "SELECT V.*, C.Company AS CompanyName, H.Weight, H.Height, H.BloodPressure, H.Temperature, H.PulseRate, "
        "H.RespiratoryRate, H.ChiefComplaints, H.BroughtBy, H.Diagnosis1, H.Diagnosis2, H.Diagnosis3, H.Diagnosis4, "
        "H.Diagnosis5, H.Findings, H.Medications "
        "FROM PATIENT_DATA..tbOutPatient V "
        "LEFT OUTER JOIN PATIENT_DATA..tbOutPatientHistory H ON H.IDNum = V.IDNum "
        "LEFT OUTER JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = V.AccountNum "
        "WHERE V.IDNum = ?");
    db::Params params{visitNumber};
    // The condition and its value are added together, so the placeholders and params stay equal in
    // number. A blank hospital number leaves the visit number as the only key.
    if (!text::TrimBlanks(hospitalNumber).isEmpty()) {
        sql += QStringLiteral(" AND V.HospNum = ?");
        params << hospitalNumber;
    }
    const db::Recordset rows = conn.open(sql, params);
    if (rows.IsEmpty())
        return false;
    auto t = [&rows](const char* field) { return rows.Text(QLatin1String(field)); };
    IdNumber = t("IDNum");
    HospitalNumber = t("HospNum");
    AdmissionDate = rows.DateTime(QStringLiteral("AdmDate"));
    DischargeDate = rows.DateTime(QStringLiteral("DcrDate"));
    BillingDate = rows.DateTime(QStringLiteral("BillingDate"));
    OPDType = t("OpdType");
    OPDStatus = t("OPDStatus");
    HospPlan = t("HospPlan");
    // Services, doctors and diagnoses are looked up one code at a time, up to fifteen queries for
    // a full visit; blank slots cost none.
    Service1 = Service(conn, t("ServiceID1"));
    Service2 = Service(conn, t("ServiceID2"));
    Service3 = Service(conn, t("ServiceID3"));
    Service4 = Service(conn, t("ServiceID4"));
    Service5 = Service(conn, t("ServiceID5"));
    Doctor1 = Doctor(conn, t("DoctorID1"));
    Doctor2 = Doctor(conn, t("DoctorID2"));
    Doctor3 = Doctor(conn, t("DoctorID3"));
    Doctor4 = Doctor(conn, t("DoctorID4"));
    Doctor5 = Doctor(conn, t("DoctorID5"));
    Account = {t("AccountNum"), t("CompanyName")};
    OPDHistory.Weight = t("Weight");
    OPDHistory.Height = t("Height");
    OPDHistory.BloodPressure = t("BloodPressure");
    OPDHistory.Temperature = t("Temperature");
    OPDHistory.PulseRate = t("PulseRate");
    OPDHistory.RespiratoryRate = t("RespiratoryRate");
    OPDHistory.ChiefComplaint = t("ChiefComplaints");
    OPDHistory.BroughtBy = {t("BroughtBy"), BroughtByText(t("BroughtBy"))};
    OPDHistory.Diagnosis1 = Diagnosis(conn, t("Diagnosis1"));
    OPDHistory.Diagnosis2 = Diagnosis(conn, t("Diagnosis2"));
    OPDHistory.Diagnosis3 = Diagnosis(conn, t("Diagnosis3"));
    OPDHistory.Diagnosis4 = Diagnosis(conn, t("Diagnosis4"));
    OPDHistory.Diagnosis5 = Diagnosis(conn, t("Diagnosis5"));
    OPDHistory.Findings = t("Findings");
    OPDHistory.Medications = t("Medications");
    // Uses the hospital number from the row and not the argument, which may have been blank. Its
    // result is not passed on: a visit whose patient row is missing still loads, with an empty
    // patient.
    m_patient.LoadPatient(HospitalNumber);
    return true;
}

// Load leaves the old fields in place on a miss, so a visit that has disappeared is cleared here.
// Without a visit number nothing happens.
void OutPatientImpl::Refresh()
{
    if (!text::TrimBlanks(IdNumber).isEmpty() && !Load(IdNumber, HospitalNumber))
        Clear();
}

bool LoadRoom(db::Connection& conn, const QString& roomId, components::RoomInfo& room)
{
    const db::Recordset rows =
        conn.open(QStringLiteral("SELECT R.RoomID, R.RoomClassID, R.RoomRate, R.StationID, "
                                 "R.Accomodation, S.Station FROM BUILD_FILE..tbCoRoom R "
                                 "LEFT OUTER JOIN BUILD_FILE..tbCoStation S ON S.StationID = R.StationID "
                                 "WHERE R.RoomID = ?"),
                  {text::TrimBlanks(roomId)});
    // Emptied on a miss because callers pass a room that is used again, and the one loaded before
    // would otherwise remain.
    if (rows.IsEmpty()) {
        room = components::RoomInfo();
        return false;
    }
    room.RoomID = rows.Text(QStringLiteral("RoomID"));
    room.RoomClassID = rows.Text(QStringLiteral("RoomClassID"));
    room.RoomRate = rows.Number(QStringLiteral("RoomRate"));
    room.Station = {rows.Text(QStringLiteral("StationID")), rows.Text(QStringLiteral("Station"))};
    room.Accomodation = {QString(), rows.Text(QStringLiteral("Accomodation"))};
    return true;
}

} // namespace suite::patientsearch
