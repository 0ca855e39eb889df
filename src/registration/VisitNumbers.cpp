#include "registration/VisitNumbers.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "registration/RegistrationSave.h"

namespace registration {

namespace {

QString Code(int index, const char* codes)
{
    return index >= 0 && index < static_cast<int>(qstrlen(codes)) ? QString(QLatin1Char(codes[index])) : QString();
}

} // namespace

QString DrawNumber(db::Connection& conn, const QString& proc, const QString& param)
{
    QVariant value;
    if (conn.GetKind() == db::Connection::Kind::Embedded) {
        db::Command cmd(conn, proc);
        cmd.AddParameter(param, db::adVarChar, 10, QString(), true);
        cmd.Execute();
        value = cmd.Parameter(param);
    } else {
        // Over ODBC the output value comes back as a row of one batch: the driver's output
        // binding sizes its buffer from the value bound in (empty), and a procedure that sends
        // a row count first hands its output values over only after it. NOCOUNT lasts for the
        // session, not the batch: it is off again before the row, so that every later update on
        // the shared connection counts its rows. The names come from code.
        const QString batch = QStringLiteral("SET NOCOUNT ON; DECLARE %1 varchar(10); EXEC %2 %1 OUTPUT; "
                                             "SET NOCOUNT OFF; SELECT %1 AS %3")
                                  .arg(param, proc, param.mid(1));
        db::Recordset rs;
        try {
            rs = conn.open(batch);
        } catch (const db::DbError&) {
            // An error that ends the batch early (a deadlock, a time-out) skips its SET NOCOUNT OFF.
            try {
                conn.execute(QStringLiteral("SET NOCOUNT OFF"));
            } catch (const db::DbError&) {
                // The connection is gone with its session; the draw's own error is the one told.
            }
            throw;
        }
        if (!rs.IsEmpty())
            value = rs.Value(0);
    }
    if (value.isNull() || value.toString().trimmed().isEmpty())
        throw db::DbError(proc + QStringLiteral(" gave no number."));
    return value.toString();
}

QString GetNewIDNum(db::Connection& conn)
{
    return DrawNumber(conn, QStringLiteral("PATIENT_DATA..ER_NewIDNum"), QStringLiteral("@ERIDNum")) + u'B';
}

QString GetNewERNum(db::Connection& conn)
{
    return DrawNumber(conn, QStringLiteral("PATIENT_DATA..ER_NewERNum"), QStringLiteral("@ERNum"));
}

QString BloodPressureText(const RegistrationValues& v)
{
    const QString sys = v.bp[0].trimmed();
    const QString dia = v.bp[1].trimmed();
    return sys.isEmpty() || dia.isEmpty() ? QString() : sys + u'/' + dia;
}

QVariantList ErVisitRecordArgs(const RegistrationValues& v,
                               const QString& classificationCode,
                               const QString& userId,
                               bool longForm)
{
    QVariantList args{v.hospNum,
                      v.idNum,
                      v.erNum,
                      v.registered,
                      v.account,
                      QStringLiteral("E"),
                      v.oldPatient ? QStringLiteral("O") : QStringLiteral("N"),
                      v.company ? QStringLiteral("C") : QStringLiteral("P")};
    for (const QString& service : v.services)
        args << service;
    args << BloodPressureText(v) << v.temperature.trimmed() << v.weight << v.chief << Code(v.howAdm, "ABCD")
         << Code(v.broughtBy, "123456") << classificationCode << userId;
    for (int i = 0; i < 5; ++i)
        args << v.doctors[static_cast<size_t>(i)];
    for (const QString& id : v.chiefIds)
        args << id.trimmed();
    args << v.pulse.trimmed() << v.respiratory.trimmed() << v.admissionType[0].trimmed() << v.quarlow << v.houseCase
         << v.loaNum.trimmed() << v.height.trimmed() << v.referred.trimmed();
    if (longForm) {
        args << QStringLiteral("NULL");
        for (int flag : v.cap)
            args << QString::number(flag);
    }
    return args;
}

void WriteErVisitRecord(db::Connection& conn, const QVariantList& args)
{
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateMaster"), args);
}

} // namespace registration
