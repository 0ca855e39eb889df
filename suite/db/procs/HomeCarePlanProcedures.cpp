// Stand-ins of the home care plan the nurse writes for a visit at discharge: one plan per visit.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/CensusRules.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A date argument of the plan: a bound date, or its text; null when empty. A text that is no
// date raises, as the server's conversion does.
QVariant PlanDateArgument(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? v : QVariant();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? QVariant(QDateTime(v.toDate(), QTime(0, 0))) : QVariant();
    const QString text = call.Text(i).trimmed();
    if (text.isEmpty())
        return {};
    QDateTime when = text::ParseDateTime(text);
    if (!when.isValid() && text::ParseDate(text).isValid())
        when = QDateTime(text::ParseDate(text), QTime(0, 0));
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return when;
}

// The visit's plan with the title of its template; no row when the visit has none.
Recordset NurseHomeCarePlanRetrieve(Connection& conn, ProcCall& call)
{
    const QString idNum = call.Text(0).trimmed();
    Recordset rs = conn.open(
        QStringLiteral("SELECT COALESCE(P.ActivityLevel, ''), COALESCE(P.DietInstruction, ''), "
                       "COALESCE(P.Consideration, ''), COALESCE(P.WhatToObserve, ''), COALESCE(P.Treatment, ''), "
                       "COALESCE(P.ReceivedBy, ''), COALESCE(P.GuardianName, ''), COALESCE(P.DischargeNurse, ''), "
                       "P.DocDate, P.ReceivedDate, COALESCE(P.DescriptionID, ''), COALESCE(H.Description, ''), "
                       "COALESCE(P.DocName, '') "
                       "FROM STATION..tbNurseHomeCarePlan P "
                       "LEFT OUTER JOIN STATION..tbHCPInterpretation H ON CAST(H.Code AS TEXT) = P.DescriptionID "
                       "WHERE P.IDNum = ? AND P.IDNum <> '' LIMIT 1"),
        {idNum});
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows) {
        row[8] = DateValue(row.at(8));
        row[9] = DateValue(row.at(9));
    }
    return Recordset({QStringLiteral("Activitylevel"),
                      QStringLiteral("dietinstruction"),
                      QStringLiteral("consideration"),
                      QStringLiteral("whattoobserve"),
                      QStringLiteral("treatment"),
                      QStringLiteral("receivedby"),
                      QStringLiteral("guardianname"),
                      QStringLiteral("DischargeNurse"),
                      QStringLiteral("docdate"),
                      QStringLiteral("receiveddate"),
                      QStringLiteral("descriptionid"),
                      QStringLiteral("Description"),
                      QStringLiteral("DocName")},
                     std::move(rows));
}

// Saves the visit's plan, replacing the one saved before. Arguments: visit, patient name, age,
// order date, activity level, diet, treatment, what to observe, considerations, template code,
// follow-up doctor, follow-up date, received by, received date, guardian, discharge nurse, user.
Recordset SaveNurseHomeCarePlan(Connection& conn, ProcCall& call)
{
    if (call.args.size() != 17)
        throw db::DbError(
            QStringLiteral("Procedure or function Save_Nurse_HomeCarePlan has too many arguments specified."));
    conn.execute(
        QStringLiteral("INSERT OR REPLACE INTO STATION..tbNurseHomeCarePlan (IDNum, PatientName, Age, OrderDate, "
                       "ActivityLevel, DietInstruction, Treatment, WhatToObserve, Consideration, DescriptionID, "
                       "DocName, DocDate, ReceivedBy, ReceivedDate, GuardianName, DischargeNurse, UserID, "
                       "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.Text(0).trimmed(),
         call.Text(1),
         call.Text(2),
         PlanDateArgument(call, 3),
         call.Text(4),
         call.Text(5),
         call.Text(6),
         call.Text(7),
         call.Text(8),
         call.Text(9),
         call.Text(10),
         PlanDateArgument(call, 11),
         call.Text(12),
         PlanDateArgument(call, 13),
         call.Text(14),
         call.Text(15),
         call.Text(16),
         db::EmbeddedNow()});
    return {};
}

} // namespace

void RegisterHomeCarePlanProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve"), NurseHomeCarePlanRetrieve, 1);
    RegisterProcedure(QStringLiteral("STATION..Save_Nurse_HomeCarePlan"), SaveNurseHomeCarePlan, 17);
}

} // namespace suite
