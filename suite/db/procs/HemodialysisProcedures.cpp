// Stand-ins of the hemodialysis unit's request procedures and of the level-of-care history.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// This module is the ER station: every request it saves is the ER's.
const QString kSendingStation = QStringLiteral("ER");

// A date-time argument as a bound date-time: a date value as it came, a text read in the
// program's fixed forms; null when it is neither.
QVariant DateTimeArg(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v;
    const QDateTime parsed = text::ParseDateTime(call.Text(i).trimmed());
    return parsed.isValid() ? QVariant(parsed) : QVariant();
}

// One pending request with the 24 values in the order the notification window sends them.
Recordset SaveRequest(Connection& conn, ProcCall& call)
{
    db::Params values{call.Text(0),
                      call.Text(1),
                      DateTimeArg(call, 2),
                      kSendingStation,
                      call.Text(3),
                      call.Text(4),
                      call.Text(5),
                      DateTimeArg(call, 6)};
    for (int i = 7; i < 24; ++i)
        values.append(call.Text(i));
    conn.execute(
        QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemo_Communication (HospNum, idnum, Transdate, StationID, "
                       "WardID, RoomID, PatientClass, TreatmentDate, Duration, AccessType, DialyzerID, "
                       "ConsultantID, ResidentID, Diagnosis, Dialyzate, Heparin, Others, ProtamineSulfate, "
                       "TransactionType, PatientType, TreatmentType, PriorityLevel, BFR, DFR, UserID, "
                       "recordstatus) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
        values);
    return {};
}

QString OptionText(const QString& index, const QStringList& names)
{
    bool ok = false;
    const int i = index.trimmed().toInt(&ok);
    return ok && i >= 0 && i < names.size() ? names.at(i) : QString();
}

// The pending requests of a station, newest first. Column 1 is the visit, column 2 the key the
// revoke takes, column 3 the patient's name.
Recordset StationRequests(Connection& conn, ProcCall& call)
{
    const Recordset rs = conn.open(
        QStringLiteral("SELECT H.idnum, H.RequestNum, M.LastName, M.FirstName, H.TreatmentDate, H.AccessType, "
                       "H.Duration, H.PriorityLevel, H.TreatmentType, H.UserID, H.Transdate "
                       "FROM HEMODIALYSIS..tbHemo_Communication H "
                       "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = H.HospNum "
                       "WHERE H.StationID = ? AND COALESCE(H.recordstatus, '') = '' "
                       "ORDER BY H.Transdate DESC, H.RequestNum DESC"),
        {call.Text(0).trimmed()});
    static const QStringList priorities{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    static const QStringList treatments{
        QStringLiteral("HD"), QStringLiteral("HDF"), QStringLiteral("SLED"), QStringLiteral("CRRT")};
    QVector<QVariantList> rows;
    for (const QVariantList& r : rs.Rows()) {
        const QString last = r.at(2).toString().trimmed();
        const QString first = r.at(3).toString().trimmed();
        const QString name = first.isEmpty() ? last : last + QStringLiteral(", ") + first;
        rows.append({r.at(0).toString(),
                     r.at(1).toString(),
                     name,
                     text::FormatDateTime(text::ParseDateTime(r.at(4).toString())),
                     r.at(5),
                     r.at(6),
                     OptionText(r.at(7).toString(), priorities),
                     OptionText(r.at(8).toString(), treatments),
                     r.at(9),
                     text::FormatDateTime(text::ParseDateTime(r.at(10).toString()))});
    }
    return Recordset({QStringLiteral("Adm. No."),
                      QStringLiteral("Request No."),
                      QStringLiteral("Patient Name"),
                      QStringLiteral("Hemodialysis Date"),
                      QStringLiteral("Type of Access"),
                      QStringLiteral("Duration"),
                      QStringLiteral("Priority"),
                      QStringLiteral("Treatment"),
                      QStringLiteral("Sent By"),
                      QStringLiteral("Date Sent")},
                     std::move(rows));
}

// Marks a pending request revoked. A request that is no longer pending (revoked elsewhere, taken
// up by the unit) is refused, so that nobody is told it was revoked.
Recordset RevokeRequest(Connection& conn, ProcCall& call)
{
    const int changed = conn.execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET recordstatus = 'R', "
                                                    "RevokeDate = GETDATE() "
                                                    "WHERE RequestNum = ? AND COALESCE(recordstatus, '') = ''"),
                                     {call.Text(0).trimmed()});
    if (changed == 0)
        throw db::DbError(
            QStringLiteral("The hemodialysis request %1 is no longer pending.").arg(call.Text(0).trimmed()));
    return {};
}

// The level-of-care rows of a visit: date as mm/dd/yyyy, shift, level, nurse, stamp.
Recordset LevelOfCareHistory(Connection& conn, ProcCall& call)
{
    const Recordset rs = conn.open(QStringLiteral("SELECT Transdate, Shift, LevelOfCare, NurseID, StampDate "
                                                  "FROM STATION..TBNURSELOC WHERE IDNum = ? "
                                                  "ORDER BY Transdate, StampDate"),
                                   {call.Text(0)});
    QVector<QVariantList> rows;
    for (const QVariantList& r : rs.Rows()) {
        rows.append({text::FormatDate(text::ParseDateTime(r.at(0).toString()).date()),
                     r.at(1),
                     r.at(2),
                     r.at(3),
                     text::FormatDateTime(text::ParseDateTime(r.at(4).toString()))});
    }
    return Recordset({QStringLiteral("Date"),
                      QStringLiteral("Shift"),
                      QStringLiteral("Level"),
                      QStringLiteral("Nurse"),
                      QStringLiteral("Transdate")},
                     std::move(rows));
}

} // namespace

void RegisterHemodialysisProcedures()
{
    using db::RegisterProcedure;
    RegisterProcedure(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"), SaveRequest, 24);
    RegisterProcedure(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request"), StationRequests, 1);
    RegisterProcedure(QStringLiteral("HEMODIALYSIS..sp_Revoke_Hemodialysis_Request"), RevokeRequest, 1);
    RegisterProcedure(QStringLiteral("Station..LoadPxLOC"), LevelOfCareHistory, 1);
}

} // namespace suite
