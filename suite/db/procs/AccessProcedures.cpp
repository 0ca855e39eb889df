/*
 * Answers the procedures for sign-in, access codes, user rights, doctor and resident links and the
 * log viewer, as functions that take a connection and a call's arguments and give back a
 * recordset. Access codes arrive scrambled: they are unscrambled with one key held for the whole
 * process, then either checked against the stored hash or checked by the code rules and stored as
 * a new hash. The log procedures build only a condition and its values and share one query. The
 * procedures can be called by name once RegisterAccessProcedures has run.
 */
#include "suite/db/procs/AccessProcedures.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Like.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"
#include "text/PrintRules.h"

#include <QByteArray>
#include <QDate>

#include <array>
#include <sodium.h>

namespace suite {

namespace {

// Shared by the sign-in check and the setting of codes. It must be the key the caller scrambled
// with, since another key yields other text and not an error.
QString g_accessCheckKey = QStringLiteral("MERIDANCOLTEX");

void InitSodium()
{
    // sodium_init returns 1 when the library is already started and a negative number only on
    // failure, so calling this before each hash or check does no harm.
    if (sodium_init() < 0)
        throw db::DbError(QStringLiteral("The password library cannot be started."));
}

// The database's own reading of a scrambled code: the first two hexadecimal digits are the
// start value, then each pair is one character keyed by the next key letter.
QString Unscramble(const QString& scrambled, const QString& key)
{
    // Two digits are only the start value, so a shorter text than three holds no character. The
    // empty result makes SetAccessCodeOfEmployee answer "Please enter the access code."
    if (scrambled.size() < 3 || key.isEmpty())
        return {};
    bool ok = false;
    int previous = scrambled.left(2).trimmed().toInt(&ok, 16);
    if (!ok)
        return {};
    QString out;
    qsizetype keyIndex = 0;
    // With an odd length the last step reads a single digit as its own value: "12345" gives start
    // 0x12, then 0x34, then 0x5.
    for (qsizetype pos = 2; pos < scrambled.size(); pos += 2) {
        const int x = scrambled.mid(pos, 2).trimmed().toInt(&ok, 16);
        // One unreadable pair drops the whole text, so a caller never gets the first part of a
        // code as if it were complete.
        if (!ok)
            return {};
        // The key starts again after its last letter. A key letter beyond one byte counts as a
        // question mark.
        const QChar k = key.at(keyIndex++ % key.size());
        const int c = (x ^ (k.unicode() <= 0xFF ? k.unicode() : '?')) & 0xFF;
        // With key letter K (75) and start "10" (16), the pair "1A" (26) gives 26 xor 75 = 81, and
        // 81 - 16 = 65, an A. When the value is not above the previous one, 255 is added: start
        // "F0" (240) and pair "7A" (122) give 49, then 49 + 255 - 240 = 64, an @.
        out += QChar(c <= previous ? c + 255 - previous : c - previous);
        // The chain runs on the scrambled value and not on the decoded character, so each pair
        // depends on the one before it.
        previous = x;
    }
    return out;
}

QString FullName(const QString& last, const QString& first, const QString& middle)
{
    // No blank after the first name when there is no middle name.
    QString name = last + QStringLiteral(", ") + first;
    // Trimming serves the test only: a middle name that is not blank is added as it is stored.
    if (!middle.trimmed().isEmpty())
        name += u' ' + middle;
    return name;
}

// STATION..sp_Check_User_Department_Access (user id, scrambled access code, department):
// one row of names when the pair is valid for the department, none otherwise.
db::Recordset CheckUserDepartmentAccess(db::Connection& conn, db::ProcCall& call)
{
    const QStringList fields{QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName")};
    // EXISTS keeps one row per employee however many access rows match. An unknown employee and
    // one without the department both come back as an empty set.
    db::Recordset rs = conn.open(QStringLiteral("SELECT E.LastName, E.FirstName, E.MiddleName, E.AccessCode "
                                                "FROM PASSWORD..tbPasswordMain E "
                                                "WHERE E.EmployeeID = ? AND EXISTS (SELECT 1 FROM "
                                                "PASSWORD..tbPasswordDeptAccess D WHERE D.EmployeeID = E.EmployeeID "
                                                "AND D.DepartmentCode = ?)"),
                                 {call.Text(0), call.Text(2)});
    // This runs before the test for an empty set on purpose. With no row it passes an empty hash,
    // and VerifyAccessCode still does its full work; returning earlier would make unknown ids
    // answer faster.
    const bool verified = VerifyAccessCode(Unscramble(call.Text(1), g_accessCheckKey),
                                           rs.IsEmpty() ? QString() : rs.Text(QStringLiteral("AccessCode")));
    if (rs.IsEmpty() || !verified)
        return db::Recordset(fields, {});
    // Only the three names are copied, so the stored hash in the fourth column does not reach the
    // caller.
    return db::Recordset(fields, {{rs.Value(0), rs.Value(1), rs.Value(2)}});
}

// STATION..sp_Nurse_Get_CMRemarks (group): the standard remarks of the group, code then text.
db::Recordset GetCMRemarks(db::Connection& conn, db::ProcCall& call)
{
    return conn.open(QStringLiteral("SELECT Code, Remarks FROM STATION..tbNurseCMRemarks "
                                    "WHERE GroupID = ? AND Status = 'A' ORDER BY RemarksID"),
                     {call.Arg(0).toInt()});
}

// STATION..spNurse_SearchNurseUsers (station, text): employees who may work at the station
// whose code or last name begins with the text; code, name, position.
db::Recordset SearchNurseUsers(db::Connection& conn, db::ProcCall& call)
{
    // The one pattern is bound three times below, for the code, the last name and also the first
    // name. Another tested column needs another copy in the parameter list, after the station.
    const QString pattern = db::BeginsWith(call.Text(1).trimmed());
    db::Recordset rs =
        conn.open(QStringLiteral("SELECT E.EmployeeID, E.LastName, E.FirstName, E.MiddleName, E.Position "
                                 "FROM PASSWORD..tbPasswordMain E "
                                 "WHERE EXISTS (SELECT 1 FROM PASSWORD..tbPasswordDeptAccess A "
                                 "JOIN PASSWORD..tbPasswordDepartment D ON D.DepartmentCode = A.DepartmentCode "
                                 "WHERE A.EmployeeID = E.EmployeeID AND D.StationID = ?) "
                                 "AND (E.EmployeeID") +
                      QLatin1String(db::kLikeEscaped) + QStringLiteral(" OR E.LastName") +
                      QLatin1String(db::kLikeEscaped) + QStringLiteral(" OR E.FirstName") +
                      QLatin1String(db::kLikeEscaped) +
                      QStringLiteral(") ORDER BY E.LastName, E.FirstName, E.EmployeeID"),
                  {call.Text(0).trimmed(), pattern, pattern, pattern});
    QVector<QVariantList> rows;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Columns are read by position: 0 is the code, 1 to 3 are last, first and middle name, 4
        // is the position. Changing the SELECT order means changing these numbers.
        rows.push_back({rs.Text(0), text::UserName(rs.Value(0), rs.Value(0), rs.Value(1), rs.Value(2), rs.Value(3)),
                        rs.Text(4)});
    }
    return db::Recordset({QStringLiteral("EmployeeID"), QStringLiteral("EmployeeName"), QStringLiteral("Position")},
                         std::move(rows));
}

// PASSWORD..spSetEmployeeAccessCode (employee, scrambled access code, set by): an administrator
// gives an employee a new access code, kept as its hash. One row, Message: empty when stored,
// else why not.
db::Recordset SetAccessCodeOfEmployee(db::Connection& conn, db::ProcCall& call)
{
    const auto answer = [](const QString& message) {
        return db::Recordset({QStringLiteral("Message")}, {{message}});
    };
    // Tested before the code is looked at, so a caller without the administrator flag changes
    // nothing and learns nothing about the code or the employee.
    if (conn.open(QStringLiteral("SELECT EmployeeID FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ? "
                                 "AND IsAdministrator = 1"),
                  {call.Text(2)})
            .IsEmpty())
        return answer(QStringLiteral("Only an administrator may set access codes."));
    const QString accessCode = Unscramble(call.Text(1), g_accessCheckKey);
    // The rules apply to the unscrambled text, because only its hash is kept and its length and
    // characters cannot be checked later.
    if (const QString problem = CheckAccessCodeRules(accessCode); !problem.isEmpty())
        return answer(problem);
    if (!SetEmployeeAccessCode(conn, call.Text(0), accessCode))
        return answer(QStringLiteral("There is no employee ") + call.Text(0) + u'.');
    return answer(QString());
}

// STATION..spNurse_SaveUserRights (employee, rights, saved by): the employee's one rights row.
db::Recordset SaveUserRights(db::Connection& conn, db::ProcCall& call)
{
    db::TransactionGuard tx(conn);
    // The employee comes last because both statements have their placeholders in the order rights,
    // user, employee. The INSERT names its columns in that order so that one list serves both.
    const db::Params values{call.Text(1), call.Text(2), call.Text(0)};
    // A count of 0 means the employee has no row yet, and only then is one inserted.
    if (conn.execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ?, UpdatedBy = ?, "
                                    "UpdatedOn = GETDATE() WHERE EmployeeID = ?"),
                     values) == 0) {
        conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeRights, UpdatedBy, UpdatedOn, "
                                    "EmployeeID) VALUES (?, ?, GETDATE(), ?)"),
                     values);
    }
    tx.Commit();
    return {};
}

// STATION..spERSave (doctor code, doctor name, resident id, resident name, user): one link per
// doctor and resident; saving a pair again brings its names and user up to date.
db::Recordset SaveDoctorResident(db::Connection& conn, db::ProcCall& call)
{
    db::TransactionGuard tx(conn);
    // The two ids that form the pair come last, to fit the WHERE of the UPDATE and the column
    // order of the INSERT. A change to one statement must be made in the other and here.
    const db::Params values{call.Text(1), call.Text(3), call.Text(4), call.Text(0), call.Text(2)};
    if (conn.execute(QStringLiteral("UPDATE STATION..tbERDoctorResident SET DoctorName = ?, ResidentName = ?, "
                                    "UserID = ?, TransDate = GETDATE() WHERE DoctorID = ? AND ResidentID = ?"),
                     values) == 0) {
        conn.execute(QStringLiteral("INSERT INTO STATION..tbERDoctorResident (DoctorName, ResidentName, UserID, "
                                    "TransDate, DoctorID, ResidentID) VALUES (?, ?, ?, GETDATE(), ?, ?)"),
                     values);
    }
    tx.Commit();
    return {};
}

// Remarks that make up each kind of transaction of the log viewer.
QStringList KindPrefixes(const QString& kind)
{
    // Where a kind has two entries, a remark that begins with either belongs to it. The blank that
    // ends "Updated " is part of the prefix, so a longer word beginning with those letters does
    // not count.
    static const std::array<std::pair<const char16_t*, QStringList>, 8> kinds{{
        {u"A", {QStringLiteral("Save Registration Info")}},
        {u"B", {QStringLiteral("RESULT ENTRY")}},
        {u"C", {QStringLiteral("CANCEL REQUEST"), QStringLiteral("CANCELLED REQUEST")}},
        {u"D", {QStringLiteral("SEND REQUEST"), QStringLiteral("SENT REQUEST")}},
        {u"E", {QStringLiteral("REVOKED REGISTRATION")}},
        {u"F", {QStringLiteral("REVOKED DISCHARGE"), QStringLiteral("REVOKE DISCHARGE")}},
        {u"G", {QStringLiteral("REVOKED FOR ADMISSION"), QStringLiteral("REVOKE FOR ADMISSION")}},
        {u"H", {QStringLiteral("Updated ")}},
    }};
    // The comparison is exact, so "c" finds nothing where "C" finds two prefixes.
    for (const auto& [letter, prefixes] : kinds) {
        if (kind == QStringView(letter))
            return prefixes;
    }
    return {};
}

// Log rows with the patient's name, filtered by `where`, optionally on one day ("mm/dd/yyyy").
db::Recordset LogRows(db::Connection& conn, QString where, db::Params params, const QString& day, bool withEmployee)
{
    // The day is added after the caller's condition, and its two values after the caller's values,
    // so placeholders and parameters stay in step.
    if (!day.trimmed().isEmpty()) {
        const QDate date = text::ParseDate(day.trimmed());
        if (!date.isValid())
            throw db::DbError(
                QStringLiteral("Conversion failed when converting date and/or time from character string."));
        where += QStringLiteral(" AND L.Transdate >= ? AND L.Transdate < ?");
        // The range takes in the first midnight and leaves out the next. For March 5 it runs from
        // March 5 00:00 up to, but not including, March 6 00:00, so an entry at 23:59:59 still
        // counts.
        params << QDateTime(date, QTime(0, 0)) << QDateTime(date.addDays(1), QTime(0, 0));
    }
    // `where` becomes part of the SQL text, so callers pass fixed SQL with placeholders and put
    // the values in `params`. The left joins keep log rows that have no patient; when a number is
    // in both patient tables, the outpatient's hospital number is used.
    db::Recordset rs = conn.open(
        QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName, L.Idnum, L.Remarks, ") +
            UserNameSql(QStringLiteral("L.UserID"), QStringLiteral("E")) +
            QStringLiteral(" AS Employee, L.Transdate, L.Hostname "
                       "FROM STATION..tbStationLogs L "
                       "LEFT JOIN PATIENT_DATA..tbOutPatient O ON O.IdNum = L.Idnum "
                       "LEFT JOIN PATIENT_DATA..tbPatient P ON P.IDNum = L.Idnum "
                       "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = COALESCE(O.HospNum, P.HospNum)") +
            UserNameJoin(QStringLiteral("L.UserID"), QStringLiteral("E")) + QStringLiteral("WHERE ") +
            where + QStringLiteral(" ORDER BY L.Transdate, L.LogID"),
        params);
    QVector<QVariantList> rows;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Without a patient the joined last name is NULL; the name is then left empty, as FullName
        // would give just a comma and a blank.
        const QString patient = rs.IsNull(QStringLiteral("LastName")) ? QString()
                                                                      : FullName(rs.Text(QStringLiteral("LastName")),
                                                                                 rs.Text(QStringLiteral("FirstName")),
                                                                                 rs.Text(QStringLiteral("MiddleName")));
        QVariantList row{patient, rs.Text(QStringLiteral("Idnum")), rs.Text(QStringLiteral("Remarks"))};
        // The query reads the employee in either case. The same flag decides on the value here and
        // on the heading below, both in fourth place; if they differed, later values would stand
        // under the wrong headings.
        if (withEmployee)
            row << rs.Text(QStringLiteral("Employee"));
        row << rs.DateTime(QStringLiteral("Transdate")) << rs.Text(QStringLiteral("Hostname"));
        rows.push_back(std::move(row));
    }
    QStringList fields{QStringLiteral("Patient Name"), QStringLiteral("Adm. #"), QStringLiteral("Details")};
    if (withEmployee)
        fields << QStringLiteral("Employee");
    fields << QStringLiteral("Transaction Date") << QStringLiteral("Hostname");
    return db::Recordset(std::move(fields), std::move(rows));
}

// STATION..GetLogsByTransaction (kind letter, day or "").
db::Recordset GetLogsByTransaction(db::Connection& conn, db::ProcCall& call)
{
    const QStringList prefixes = KindPrefixes(call.Text(0).trimmed());
    // An unknown kind still goes through LogRows with a condition that is never true. The caller
    // gets the usual headings with no rows, and an invalid day still raises its error.
    if (prefixes.isEmpty())
        return LogRows(conn, QStringLiteral("1 = 0"), {}, call.Text(1), true);
    QStringList tests;
    db::Params params;
    for (const QString& prefix : prefixes) {
        // Each prefix adds one test and one value. Kind "C" gives two tests joined by OR and two
        // patterns in the same order.
        tests << QStringLiteral("L.Remarks") + QLatin1String(db::kLikeEscaped);
        params << db::BeginsWith(prefix);
    }
    // The parentheses are needed because LogRows may append the day with AND, which binds tighter
    // than OR; without them the day would limit only the last prefix.
    return LogRows(conn, u'(' + tests.join(QStringLiteral(" OR ")) + u')', params, call.Text(1), true);
}

// STATION..GetLogsByUser (employee, day or "").
db::Recordset GetLogsByUser(db::Connection& conn, db::ProcCall& call)
{
    // The rows all belong to the one employee asked for, so the employee column is left out.
    return LogRows(conn, QStringLiteral("L.UserID = ?"), {call.Text(0).trimmed()}, call.Text(1), false);
}

} // namespace

// The result carries its own random salt and cost settings, so hashing the same code twice gives
// different texts. Compare through VerifyAccessCode, never by equality.
QString HashAccessCode(const QString& accessCode, HashCost cost)
{
    InitSodium();
    // VerifyAccessCode encodes the typed code as UTF-8 too. The two must agree, or codes with
    // letters such as é would stop matching.
    const QByteArray code = accessCode.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    const bool minimal = cost == HashCost::Minimal;
    if (crypto_pwhash_str(hash.data(),
                          code.constData(),
                          static_cast<unsigned long long>(code.size()),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::DbError(QStringLiteral("The access code cannot be stored: not enough memory."));
    return QString::fromLatin1(hash.data());
}

bool VerifyAccessCode(const QString& accessCode, const QString& hash)
{
    // With no usable hash (no such account, no code yet) the work is done all the same, against
    // a hash of the stored cost that no code matches: a refusal takes as long either way and
    // tells nothing of which ids exist.
    static const QByteArray dummy = QByteArrayLiteral("$argon2id$v=19$m=65536,t=2,p=1$KE9RF/etp9irl2tGnV5ikA$"
                                                      "rpK/ter7cVTsIkGVT97/rEBiFwWmzJksQolgxzeDPn0");
    // An empty AccessCode fails the prefix test. The size must stay below the constant because
    // that counts the closing zero byte as well.
    const bool usable = hash.startsWith(QLatin1String("$argon2")) && hash.size() < crypto_pwhash_STRBYTES;
    InitSodium();
    const QByteArray stored = usable ? hash.toLatin1() : dummy;
    const QByteArray code = accessCode.toUtf8();
    // The cost is read from the stored text itself, so hashes made at either HashCost are checked
    // the same way.
    const bool match =
        crypto_pwhash_str_verify(stored.constData(), code.constData(), static_cast<unsigned long long>(code.size())) ==
        0;
    return usable && match;
}

bool SetEmployeeAccessCode(db::Connection& conn, const QString& employeeId, const QString& accessCode, HashCost cost)
{
    // The code is hashed before the UPDATE runs, even for an unknown id, for which no row changes
    // and the result is false. The code rules are not applied here; SetAccessCodeOfEmployee checks
    // them first.
    return conn.execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET AccessCode = ? WHERE EmployeeID = ?"),
                        {HashAccessCode(accessCode, cost), employeeId}) > 0;
}

QString CheckAccessCodeRules(const QString& accessCode)
{
    // Tested first so that an empty code gets its own message and not the one about length.
    if (accessCode.isEmpty())
        return QStringLiteral("Please enter the access code.");
    if (accessCode != accessCode.trimmed())
        return QStringLiteral("The access code may not begin or end with a blank.");
    // Both limits are allowed: 6 and 30 characters pass, 5 and 31 do not.
    if (accessCode.size() < 6 || accessCode.size() > 30)
        return QStringLiteral("The access code must have 6 to 30 characters.");
    for (const QChar c : accessCode) {
        // Sign-ins drop a typed apostrophe and carry the code as single-byte characters.
        const char16_t u = c.unicode();
        // Control characters, 0x7F to 0xA0 and everything above 0xFF are refused: é (0xE9) passes,
        // the euro sign (0x20AC) does not. What passes fits one byte, the most a pair in
        // Unscramble can yield. A blank inside the code is allowed.
        const bool printable = (u >= 0x20 && u <= 0x7E) || (u >= 0xA1 && u <= 0xFF);
        if (!printable || c == u'\'')
            return QStringLiteral("The access code may hold Latin letters, digits and signs other than the "
                                  "apostrophe only.");
    }
    return {};
}

void SetAccessCheckKey(const QString& key)
{
    // Applies from the next Unscramble on. An empty key makes every code unscramble to nothing, so
    // SetAccessCodeOfEmployee then refuses each new code.
    g_accessCheckKey = key;
}

void RegisterAccessProcedures()
{
    // The last number is how many arguments the function reads, one more than its highest index:
    // SaveDoctorResident reads 0 to 4 and is entered with 5. Change both together.
    db::RegisterProcedure(QStringLiteral("STATION..sp_Check_User_Department_Access"), CheckUserDepartmentAccess, 3);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), GetCMRemarks, 1);
    db::RegisterProcedure(QStringLiteral("STATION..spNurse_SearchNurseUsers"), SearchNurseUsers, 2);
    db::RegisterProcedure(QStringLiteral("STATION..spNurse_SaveUserRights"), SaveUserRights, 3);
    db::RegisterProcedure(QStringLiteral("PASSWORD..spSetEmployeeAccessCode"), SetAccessCodeOfEmployee, 3);
    db::RegisterProcedure(QStringLiteral("STATION..spERSave"), SaveDoctorResident, 5);
    db::RegisterProcedure(QStringLiteral("STATION..GetLogsByTransaction"), GetLogsByTransaction, 2);
    db::RegisterProcedure(QStringLiteral("STATION..GetLogsByUser"), GetLogsByUser, 2);
}

} // namespace suite
