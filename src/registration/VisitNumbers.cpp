#include "registration/VisitNumbers.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "registration/RegistrationSave.h"

namespace registration {

namespace {

QString DrawNumber(db::Connection& conn, const QString& proc, const QString& param)
{
    db::Command cmd(conn, proc);
    cmd.AddParameter(param, db::adVarChar, 10, QString(), true);
    cmd.Execute();
    const QVariant value = cmd.Parameter(param);
    if (value.isNull() || value.toString().trimmed().isEmpty())
        throw db::DbError(proc + QStringLiteral(" gave no number."));
    return value.toString();
}

QString Code(int index, const char* codes)
{
    return index >= 0 && index < static_cast<int>(qstrlen(codes)) ? QString(QLatin1Char(codes[index])) : QString();
}

} // namespace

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
