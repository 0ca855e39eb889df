// Stand-ins of the procedures the registration save and its revoke call: the visit and ER
// numbers, the ER visit record, the companion rows, the ER fee's charge line.
#include "db/Connection.h"
#include "db/Counter.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "suite/db/procs/ProcAreas.h"
#include "text/Convert.h"

namespace suite {

namespace {

using db::Connection;
using db::ProcCall;
using db::Recordset;

// A date-time argument as stored: a date value as it is, a text as the server converts it,
// an empty text as null.
QVariant DateTimeArg(const ProcCall& call, int i)
{
    const QVariant v = call.Arg(i);
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v;
    const QString textValue = v.toString().trimmed();
    if (textValue.isEmpty())
        return QVariant(QMetaType::fromType<QDateTime>());
    const QDateTime when = text::ParseDateTime(textValue);
    if (!when.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return when;
}

int IntArg(const ProcCall& call, int i)
{
    return call.Text(i).trimmed().toInt();
}

qint64 Draw(Connection& conn, const QString& column)
{
    const std::optional<qint64> drawn =
        db::DrawCounter(conn, QStringLiteral("PATIENT_DATA..tbERNumberCounter"), QString(), QVariant(), column);
    if (!drawn)
        throw db::DbError(QStringLiteral("The ER number counter is missing."));
    return *drawn;
}

// @ERIDNum: the next number whose visit number (with "B") no visit or admission has yet.
Recordset NewIDNum(Connection& conn, ProcCall& call)
{
    for (;;) {
        const QString number = QString::number(Draw(conn, QStringLiteral("LastIDNum")));
        const QString visit = number + u'B';
        if (conn.open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? "
                                     "UNION ALL SELECT 1 FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"),
                      {visit, visit})
                .IsEmpty()) {
            call.SetOutput(0, number);
            return {};
        }
    }
}

// @ERNum: "ER" and six digits, never one an ER visit already has.
Recordset NewERNum(Connection& conn, ProcCall& call)
{
    for (;;) {
        const QString number =
            QStringLiteral("ER%1").arg(Draw(conn, QStringLiteral("LastERNum")), 6, 10, QLatin1Char('0'));
        if (conn.open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbERMaster WHERE ERNum = ?"), {number}).IsEmpty()) {
            call.SetOutput(0, number);
            return {};
        }
    }
}

// Updates the row of `table` keyed by IDNum, or inserts it when there is none.
void Upsert(Connection& conn, const QString& table, const QStringList& columns, const db::Params& values,
            const QString& idNum)
{
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = ?");
    db::Params updateParams = values;
    updateParams << idNum;
    if (conn.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE IDNum = ?"),
                     updateParams) > 0)
        return;
    QStringList marks(columns.size() + 1, QStringLiteral("?"));
    db::Params insertParams{idNum};
    insertParams << values;
    conn.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (IDNum, ") + columns.join(QStringLiteral(", ")) +
                     QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
                 insertParams);
}

// The ER visit record: 37 arguments, or 44 with the pneumonia flags. Creates the visit's rows in
// tbOutPatient, tbOutPatientHistory and tbERMaster, or rewrites their registration columns.
Recordset UpdateMaster(Connection& conn, ProcCall& call)
{
    const int count = static_cast<int>(call.args.size());
    if (count != 37 && count != 44)
        throw db::DbError(QStringLiteral("Procedure or function sp_ER_UpdateMaster has too many arguments specified."));
    const QString hospNum = call.Text(0);
    const QString idNum = call.Text(1);
    if (idNum.trimmed().isEmpty() || hospNum.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("Cannot insert the value NULL into column 'IDNum'."));
    const QVariant registered = DateTimeArg(call, 3);
    const QString user = call.Text(20);
    const bool longForm = count == 44;
    auto t = [&](int i) { return QVariant(call.Text(i)); };

    db::Params visit{hospNum, t(4), registered, t(5), t(6), t(7)};
    QStringList visitColumns{QStringLiteral("HospNum"), QStringLiteral("AccountNum"), QStringLiteral("AdmDate"),
                             QStringLiteral("VisitType"), QStringLiteral("OpdType"), QStringLiteral("HospPlan")};
    for (int i = 0; i < 5; ++i) {
        visitColumns << QStringLiteral("ServiceID%1").arg(i + 1) << QStringLiteral("DoctorID%1").arg(i + 1);
        visit << t(8 + i) << t(21 + i);
    }
    visitColumns << QStringLiteral("AdmType") << QStringLiteral("Quarlow") << QStringLiteral("ISHouseCase")
                 << QStringLiteral("LOANum") << QStringLiteral("ReferredBy") << QStringLiteral("UserID");
    visit << t(31) << IntArg(call, 32) << IntArg(call, 33) << t(34) << t(36) << user;
    if (longForm) {
        visitColumns << QStringLiteral("CAPRespiratoryRate") << QStringLiteral("CAPPulseRate")
                     << QStringLiteral("CAPTemperature") << QStringLiteral("CAPSystolic")
                     << QStringLiteral("CAPDiastolic") << QStringLiteral("CAPSepsis");
        for (int i = 38; i < 44; ++i)
            visit << t(i);
    }
    Upsert(conn, QStringLiteral("PATIENT_DATA..tbOutPatient"), visitColumns, visit, idNum);

    Upsert(conn,
           QStringLiteral("PATIENT_DATA..tbOutPatientHistory"),
           {QStringLiteral("BloodPressure"), QStringLiteral("Temperature"), QStringLiteral("Weight"),
            QStringLiteral("ChiefComplaints"), QStringLiteral("HowAdm"), QStringLiteral("BroughtBy"),
            QStringLiteral("ChiefComplaintID1"), QStringLiteral("ChiefComplaintID2"), QStringLiteral("ChiefComplaintID3"),
            QStringLiteral("PulseRate"), QStringLiteral("RespiratoryRate"), QStringLiteral("Height")},
           {t(13), t(14), t(15), t(16), t(17), t(18), t(26), t(27), t(28), t(29), t(30), t(35)},
           idNum);

    Upsert(conn,
           QStringLiteral("PATIENT_DATA..tbERMaster"),
           {QStringLiteral("HospNum"), QStringLiteral("ERNum"), QStringLiteral("PatientClassification"),
            QStringLiteral("UserID"), QStringLiteral("TransDate")},
           {hospNum, t(2), t(19), user, registered},
           idNum);
    return {};
}

// Discharges the open OPD visit the ER registration replaces.
Recordset AutoDischargeOPD(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = ? WHERE IDNum = ? AND DcrDate IS NULL"),
                 {db::EmbeddedNow(), call.Text(0)});
    return {};
}

Recordset UpdateOtherMasterInfo(Connection& conn, ProcCall& call)
{
    const QString hospNum = call.Text(0);
    const int changed = conn.execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Mobile = ?, Email = ?, Position = ?, EmployeeType = ?, "
                       "WorkLocation = ?, EmployerFax = ?, EmployerEmail = ?, SpouseEmployer = ?, "
                       "SpouseEmployerAddress = ?, SpouseEmployerTelNo = ?, SpouseEmployerFax = ?, SpouseEmail = ?, "
                       "PHICCode = ?, HMOInsurance = ?, Household = ? WHERE HospNum = ?"),
        {call.Text(1), call.Text(2), call.Text(3), IntArg(call, 4), call.Text(5), call.Text(6), call.Text(7),
         call.Text(8), call.Text(9), call.Text(10), call.Text(11), call.Text(12), call.Text(13), call.Text(14),
         call.Text(15), hospNum});
    if (changed == 0)
        throw db::DbError(QStringLiteral("No patient master record for hospital number ") + hospNum + u'.');
    // The master's second row carries the PhilHealth membership the registration reads back.
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum) SELECT ? WHERE NOT EXISTS "
                                "(SELECT 1 FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?)"),
                 {hospNum, hospNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster2 SET Philhealth = ? WHERE HospNum = ?"),
                 {call.Text(13), hospNum});
    return {};
}

Recordset InsertUpdateInformant(Connection& conn, ProcCall& call)
{
    Upsert(conn,
           QStringLiteral("PATIENT_DATA..tbInformant"),
           {QStringLiteral("InformantName"), QStringLiteral("InformantAddress"), QStringLiteral("InformantRelation"),
            QStringLiteral("InformantContact")},
           {call.Text(1), call.Text(2), call.Text(3), call.Text(4)},
           call.Text(0));
    return {};
}

// The additional-information tabs: 32 arguments spread over the master and the visit's rows.
Recordset SaveAdditionalInformation(Connection& conn, ProcCall& call)
{
    if (call.args.size() != 32)
        throw db::DbError(QStringLiteral("Procedure or function SaveAdditionalInformation has too many arguments specified."));
    const QString hospNum = call.Text(0);
    const QString idNum = call.Text(1);
    auto t = [&](int i) { return QVariant(call.Text(i)); };
    auto n = [&](int i) { return QVariant(IntArg(call, i)); };
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET NOI = ?, TOI = ?, POI = ?, DOI = ?, "
                                "hasMedicoLegal = ?, ArrivalCondition = ?, VerbalStimuli = ?, PainfulStimuli = ? "
                                "WHERE IDNum = ?"),
                 {t(2), t(3), t(4), t(5), n(6), n(10), n(11), n(12), idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET DisEmbarkedDate = ?, EmbarkedDate = ?, "
                                "CurrentVessel = ?, ManningAgency = ? WHERE HospNum = ?"),
                 {DateTimeArg(call, 7), DateTimeArg(call, 8), t(9), t(30), hospNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET BedNumber = ?, SeaFarer = ? WHERE IDNum = ?"),
                 {t(13), t(14), idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET ActionSlipNum = ?, IsHemodialysis = ?, "
                                "IsChemo = ?, isOMP = ?, DOTS = ?, isDiabet = ?, isCPClearance = ?, isRehab = ?, "
                                "IsRadiotherapy = ?, isHomeCare = ?, ExpirationDate = ?, isPEME = ?, isREPAT = ? "
                                "WHERE IDNum = ?"),
                 {t(15), n(16), n(17), n(18), n(19), n(20), n(21), n(22), n(23), n(24), DateTimeArg(call, 25), n(28),
                  n(29), idNum});
    return {};
}

Recordset SaveMasterDependents(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterDependent (SeqNum, DependentName, BirthDate) "
                                "VALUES (?, ?, ?)"),
                 {call.Text(0), call.Text(1), DateTimeArg(call, 2)});
    return {};
}

// Action "0" registered in the ER, "1" ER registration revoked, "2" refused.
Recordset SaveTransferFromOPD(Connection& conn, ProcCall& call)
{
    const QString hospNum = call.Text(0);
    const QString opdIdNum = call.Text(1);
    const QString erIdNum = call.Text(2);
    const QString action = call.Text(3).trimmed();
    const QVariant now = db::EmbeddedNow();
    if (action == u"1") {
        conn.execute(QStringLiteral("UPDATE STATION..tbTransferfromOPDtoER SET Status = '1', ActionDate = ? "
                                    "WHERE HospNum = ? AND ERIDNum = ?"),
                     {now, hospNum, erIdNum});
        return {};
    }
    conn.execute(QStringLiteral("UPDATE STATION..tbTransferfromOPDtoER SET Status = ?, ERIDNum = ?, ActionDate = ? "
                                "WHERE HospNum = ? AND OPDIDNum = ? AND Status IS NULL"),
                 {action, erIdNum, now, hospNum, opdIdNum});
    return {};
}

Recordset SaveSupervisorTransaction(Connection& conn, ProcCall& call)
{
    conn.execute(QStringLiteral("INSERT INTO STATION..tbSupervisorTransaction (IDNum, RefNum, ItemID, SupervisorID, "
                                "RevenueID, Remarks, Amount, Quantity, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {call.Text(0), call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Text(5),
                  call.Text(6).toDouble(), call.Text(7).toDouble(), db::EmbeddedNow()});
    return {};
}

// Cancels an ER visit: the patient list, charts and reports drop a visit marked "R".
Recordset RevokePatient(Connection& conn, ProcCall& call)
{
    const QString hospNum = call.Text(0).trimmed();
    const QString idNum = call.Text(1).trimmed();
    const int changed = conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RecordStatus = 'R', "
                                                    "RevokedDate = ? WHERE IDNum = ? AND HospNum = ? "
                                                    "AND COALESCE(RecordStatus, '') <> 'R'"),
                                     {db::EmbeddedNow(), idNum, hospNum});
    if (changed == 0)
        throw db::DbError(QStringLiteral("There is no open ER visit ") + idNum + QStringLiteral(" to revoke."));
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DcrDate = ? WHERE IDNum = ?"),
                 {db::EmbeddedNow(), idNum});
    return {};
}

} // namespace

void RegisterRegistrationSaveProcedures()
{
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..ER_NewIDNum"), NewIDNum, 1);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..ER_NewERNum"), NewERNum, 1);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_UpdateMaster"), UpdateMaster, 44);
    db::RegisterProcedure(QStringLiteral("Patient_Data..AutoDischargeOPDUponERRegistration"), AutoDischargeOPD, 1);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Update_Other_Master_Info"), UpdateOtherMasterInfo, 16);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_Med_InsertUpdateInformant"), InsertUpdateInformant, 5);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..SaveAdditionalInformation"), SaveAdditionalInformation, 32);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_Save_Master_Dependents"), SaveMasterDependents, 3);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Nurse_SaveTo_tbTransferfromOPDtoER"), SaveTransferFromOPD, 4);
    db::RegisterProcedure(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"), SaveSupervisorTransaction, 8);
    db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_RevokePatient"), RevokePatient, 2);
}

} // namespace suite
