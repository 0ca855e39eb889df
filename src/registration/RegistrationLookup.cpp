/*
 * Answers the questions that come up before a patient is registered or a registration is revoked,
 * through queries, stored procedures and the shared foundation checks. The functions keep no state
 * and do not catch database errors, so a failed read reaches the caller as an exception. A missing
 * row is an ordinary answer and not an error. CheckRevokeAllowed strings four checks together and
 * stops at the first that objects, while FormatUnpaidAmount only turns a number into text.
 */
#include "registration/RegistrationLookup.h"

#include "db/Connection.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/PatientChecks.h"
#include "text/Convert.h"

#include <cmath>

namespace registration {

namespace {

bool HasRow(db::Connection& conn, const QString& sql, const db::Params& params)
{
    // Only the presence of a row counts, so the callers select a constant or a single column and
    // never read it.
    return !conn.open(sql, params).IsEmpty();
}

QString Trim(const QString& s)
{
    return text::TrimBlanks(s);
}

} // namespace

std::optional<double> OldAccountsAmount(db::Connection& conn, const QString& hospNum)
{
    db::Recordset rs = conn.callProc(QStringLiteral("PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"), {Trim(hospNum)});
    // No row and an amount of zero stay apart: the first gives nullopt, the second 0.0.
    if (rs.IsEmpty())
        return std::nullopt;
    return rs.Number(QStringLiteral("Amount"));
}

QString FormatUnpaidAmount(double amount)
{
    // Two decimals, half away from zero, then the placeholders drop trailing and leading zeros.
    const double cents = std::round(std::fabs(amount) * 100.0);
    // The amount is split as a count of cents, so rounding carries into the whole part: 2.999
    // becomes 300 cents, whole 3 and fraction 0, shown as "3.".
    const qint64 whole = static_cast<qint64>(cents / 100.0);
    const int fraction = static_cast<int>(cents - static_cast<double>(whole) * 100.0);
    // The sign depends on the rounded cents as well, so -0.004 comes out as "." and not as "-.".
    QString result = amount < 0 && cents > 0 ? QStringLiteral("-") : QString();
    if (whole > 0)
        result += QString::number(whole);
    result += u'.';
    if (fraction > 0) {
        // The fraction is padded to two digits before a trailing zero is dropped: 5 cents give
        // ".05", 50 cents give ".5".
        QString decimals = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(u'0'))
            decimals.chop(1);
        result += decimals;
    }
    return result;
}

bool IsCurrentlyConfined(db::Connection& conn, const QString& hospNum)
{
    return HasRow(conn,
                  QStringLiteral("SELECT TOP 1 1 "
                                 "FROM PATIENT_DATA..tbPatient "
                                 "WHERE Hospnum = ? and DcrDate IS Null"),
                  {hospNum});
}

bool IsBlacklistedPatient(db::Connection& conn, const QString& hospNum)
{
    return foundation::ReadBlacklisted(conn, hospNum);
}

bool IsAbsconded(db::Connection& conn, const QString& hospNum)
{
    db::Recordset rs = conn.callProc(QStringLiteral("Station..CheckIfAbsconded"), {Trim(hospNum)});
    if (rs.IsEmpty())
        return false;
    const QVariant value = rs.Value(QStringLiteral("Absconded"));
    if (value.isNull())
        return false;
    // The tag is compared as a number and just 1 counts; a missing row, a null, 0 or 2 all answer
    // false.
    const std::optional<double> number = text::StrictNumber(value.toString());
    return number && *number == 1.0;
}

bool HasRecentAdmissionRequest(db::Connection& conn, const QString& hospNum)
{
    // DATEDIFF(hh) counts the hour boundaries crossed, not elapsed minutes: a request made at
    // 08:59 is 12 hours old at 20:00 and no longer counts. ISNULL keeps requests without a status
    // in the result, as NULL NOT IN (...) would be unknown and drop them.
    return HasRow(conn,
                  QStringLiteral("SELECT TOP 1 1 "
                                 "FROM PATIENT_DATA..tbER_Admitting_Communication "
                                 "WHERE HospNum = ? AND ISNULL(RecordStatus,'') NOT IN ('S','R') "
                                 "and DATEDIFF(hh,RequestDate,getdate()) < 12"),
                  {hospNum});
}

std::optional<OpenVisit> FindOpenVisit(db::Connection& conn, const QString& hospNum, const QString& site)
{
    // QARV sends two arguments; any other site sends the hospital number alone.
    db::Params args{hospNum};
    if (site == u"QARV")
        args << QStringLiteral("1");
    db::Recordset rs = conn.callProc(QStringLiteral("PATIENT_DATA..sp_Check_OPDRegistered"), args);
    if (rs.IsEmpty())
        return std::nullopt;
    return OpenVisit{rs.Text(QStringLiteral("IdNum")), rs.Text(QStringLiteral("ERNum"))};
}

std::optional<ERRegistration> ReadERRegistration(db::Connection& conn, const QString& hospNum, const QString& idNum)
{
    db::Recordset rs = conn.open(QStringLiteral("SELECT ERNum, PatientClassification "
                                                "FROM PATIENT_DATA..tbERMaster "
                                                "WHERE HospNum = ? and IDNum = ?"),
                                 {hospNum, idNum});
    if (rs.IsEmpty())
        return std::nullopt;
    return ERRegistration{rs.Text(QStringLiteral("ERNum")), rs.Text(QStringLiteral("PatientClassification"))};
}

bool IsHospNumAvailable(db::Connection& conn, const QString& hospNum)
{
    return !HasRow(conn, QStringLiteral("select HospNum from PATIENT_DATA..tbMaster WHERE hospnum = ?"), {hospNum});
}

std::optional<RevokeRefusal> CheckRevokeAllowed(db::Connection& conn, const QString& hospNum, const QString& idNum)
{
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    db::Recordset balance = conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_Get_PatientBalance"),
                                          {Trim(hospNum), Trim(idNum), QStringLiteral("ER")});
    // A missing balance row, a zero balance or a negative one does not block the revoke.
    if (!balance.IsEmpty() && balance.Number(QStringLiteral("Balance")) > 0)
        return RevokeRefusal{QStringLiteral("Unable to revoke registration. ER charges were already posted."), {}};
    if (HasRow(conn,
               QStringLiteral("SELECT 1 "
                              "FROM PATIENT_DATA..tbOutPatient "
                              "WHERE IDNum = ? AND ISNULL(DcrDate,'') <> ''"),
               {Trim(idNum)}))
        return RevokeRefusal{QStringLiteral("Unable to revoke registration. Patient is already discharged."), {}};
    // The last two checks are shared ones that take the visit number alone, without this
    // connection. They come last, so a patient with a balance is told about the charges first even
    // when requests are pending too.
    if (foundation::HasPendingRequests(idNum))
        return RevokeRefusal{QStringLiteral("Unable to revoke registration due to pending requests. ") + crlf2 +
                                 QStringLiteral("Please verify or cancel those requests."),
                             QStringLiteral("Notification")};
    if (foundation::HasPendingCashAssessment(idNum))
        return RevokeRefusal{QStringLiteral("There are cash assessments entered for this patient.") + crlf2 +
                                 QStringLiteral("Please cancel them first before revoking the registration record. "),
                             QStringLiteral("Notification")};
    return std::nullopt;
}

} // namespace registration
