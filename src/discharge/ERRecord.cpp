/*
 * Translates between the option buttons of the ER window and the values stored for them, and
 * writes a filled ERRecordSave in one transaction. The letter functions work in pairs, one
 * direction for saving and one for loading, and must keep matching or a stored visit would reopen
 * with another option. SaveERRecord runs its statements in a fixed order and commits last, so an
 * exception on the way leaves the transaction uncommitted.
 */
#include "discharge/ERRecord.h"

#include "db/Connection.h"

namespace discharge {

namespace {

// The position in each table is the option number, so moving an entry changes which option a
// stored letter stands for. "M" is option 3 in the first table and 6 in the second.
const std::array<const char*, 6> kPatientLetters{"E", "D", "A", "M", "S", "T"};
const std::array<const char*, 8> kQarvLetters{"E", "D", "A", "S", "K", "X", "M", "F"};

QVariant MomentOrNull(const QDateTime& when)
{
    // The null still carries the date-time type, so a missing moment is bound as NULL rather than
    // as an empty text.
    return when.isValid() ? QVariant(when) : QVariant(QMetaType::fromType<QDateTime>());
}

} // namespace

QString PatientCategoryLetter(int option, const QString& site)
{
    if (option < 0 || option >= static_cast<int>(kPatientLetters.size()))
        return QString();
    if (option == 3 && site == SiteZOEB)
        return QStringLiteral(" ");
    return QString::fromLatin1(kPatientLetters[static_cast<size_t>(option)]);
}

QString QarvDispositionLetter(int option)
{
    if (option < 0 || option >= static_cast<int>(kQarvLetters.size()))
        return QString();
    return QString::fromLatin1(kQarvLetters[static_cast<size_t>(option)]);
}

// Two options accept a second letter that a search of kPatientLetters would miss: the ZOEB blank
// gives 3 like "M", and "F" gives 4 like "S".
int PatientCategoryOfLetter(const QString& letter)
{
    if (letter == u"E")
        return 0;
    if (letter == u"D")
        return 1;
    if (letter == u"A")
        return 2;
    if (letter == u"M" || letter == u" ")
        return 3;
    if (letter == u"S" || letter == u"F")
        return 4;
    if (letter == u"T")
        return 5;
    return -1;
}

int QarvDispositionOfLetter(const QString& letter)
{
    for (size_t i = 0; i < kQarvLetters.size(); ++i) {
        if (letter == QLatin1String(kQarvLetters[i]))
            return static_cast<int>(i);
    }
    return -1;
}

QString ERClassValue(int option, const QString& site, bool showReferredDWX, bool showK4ZBNewERClass)
{
    if (site == SiteQARV || option < 0)
        return QString();
    // Options 0 to 9 pass at any site but QARV, 10 needs its setting, and 11 to 13 need theirs or
    // the site TOREK. With both settings off, option 12 gives "12" at TOREK and "" at ZOEB.
    const bool taken = option <= 9 || (option == 10 && showReferredDWX) ||
                       (option >= 11 && option <= 13 && (showK4ZBNewERClass || site == SiteTOREK));
    return taken ? QString::number(option) : QString();
}

bool IsDeathLetter(const QString& letter, const QString& site)
{
    return letter == u"D" || (site == SiteQARV && letter == u"X");
}

void SaveERRecord(db::Connection& conn, const ERRecordSave& r)
{
    db::TransactionGuard transaction(conn);
    const QString& idNum = r.idNum;
    const QVariant discharged = MomentOrNull(r.discharged);

    // The values go by position: 3 leading ones, 15 codes (five services, five doctors, five ICD
    // codes), then 9 more, 27 in all. Empty codes are passed too, since leaving one out would
    // shift those after it.
    db::Params history{r.hospNum, idNum, r.opdStatus};
    for (const auto* codes : {&r.services, &r.doctors, &r.icdCodes}) {
        for (const QString& code : *codes)
            history << code;
    }
    history << r.findings << r.medications << r.chiefComplaints << MomentOrNull(r.admitted) << discharged << r.erClass
            << r.reasonOfReferral << r.referredTo << r.userId;
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateOPDHistory"), history);
    db::ReachSaveProbe("history");

    if (r.writeReferralHospital) {
        // A blank referral name blanks the code as well, so the code of an earlier referral does
        // not outlive its name.
        const QString code = r.referredTo.trimmed().isEmpty() ? QString() : r.referralHospitalCode;
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET ReferredToID = ? WHERE IDNum = ?"),
                     {code, idNum});
    }
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DischargeRemarks = ? WHERE IDNum = ?"),
                 {r.dischargeRemarks, idNum});
    if (r.writeProcedureClasses) {
        db::Params classes;
        // Five values are bound whatever the length of the list, since value(i) gives an empty
        // string past its end. With two classes ticked, columns 3 to 5 are overwritten too.
        for (int i = 0; i < 5; ++i)
            classes << r.procedureClasses.value(i);
        classes << idNum;
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET ERClassID1 = ?, ERClassID2 = ?, ERClassID3 = ?, "
                                    "ERClassID4 = ?, ERClassID5 = ? WHERE IDNum = ?"),
                     classes);
    }
    // Replace and Delete both start by removing the rows of this hospital number, so the insert
    // for Replace leaves one row. The key is the patient, not the visit.
    if (r.death != DeathRecordWrite::Keep)
        conn.execute(QStringLiteral("DELETE FROM STATION..tbERDeathMaster WHERE HospNum = ?"), {r.hospNum});
    if (r.death == DeathRecordWrite::Replace) {
        const DeathRecord& d = r.deathRecord;
        conn.execute(QStringLiteral("INSERT INTO STATION..tbERDeathMaster (Hospnum, DeathType, DateTimeExpired, "
                                    "DateTimeReleased, FuneralParlor, UserID) VALUES (?, ?, ?, ?, ?, ?)"),
                     {r.hospNum, d.type, MomentOrNull(d.expired), MomentOrNull(d.released), d.funeralParlor, r.userId});
    }
    db::ReachSaveProbe("death record");

    // Runs on every save, so an invalid moment also clears a transfer stored earlier.
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DateTimeTransferred = ? WHERE IDNum = ?"),
                 {MomentOrNull(r.transferred), idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET ChiefComplaintID1 = ?, "
                                "ChiefComplaintID2 = ?, ChiefComplaintID3 = ? WHERE IDNum = ?"),
                 {r.chiefComplaintIds[0], r.chiefComplaintIds[1], r.chiefComplaintIds[2], idNum});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET BriefHistory = ? WHERE IDNum = ?"),
                 {r.briefHistory, idNum});
    if (r.writePrecaution && !r.precautionId.trimmed().isEmpty())
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET PrecautionID = ? WHERE IDNum = ?"),
                     {r.precautionId.trimmed(), idNum});
    if (r.writeCondition && r.condition)
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DischargeCondition = ? WHERE IDNum = ?"),
                     {*r.condition, idNum});
    conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateProfile"),
                  {r.hospNum, idNum, r.userId, QStringLiteral("ER Record Update"), discharged});

    // Sending takes precedence: with both flags set, nothing is withdrawn.
    if (r.sendAdmissionRequest) {
        conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_Save_Admitting_Communication"),
                      {r.hospNum, idNum, r.userId, r.dietId, r.dietName, r.findings, r.chiefComplaints, r.dietRemarks});
    } else if (r.withdrawAdmissionRequest) {
        const int withdrawn =
            conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbER_Admitting_Communication WHERE HospNum = ? "
                                        "AND OPDIDNum = ? AND COALESCE(RecordStatus, '') = ''"),
                         {r.hospNum, idNum});
        // The number of deleted rows tells whether an open request existed, so a save without one
        // adds no second audit row.
        if (withdrawn > 0) {
            const QDateTime now = conn.open(QStringLiteral("SELECT GETDATE() AS Tdate")).DateTime(QStringLiteral("Tdate"));
            conn.callProc(QStringLiteral("PATIENT_DATA..sp_ER_UpdateProfile"),
                          {r.hospNum, idNum, r.userId, QStringLiteral("Revoke for admission"), now});
        }
    }
    db::ReachSaveProbe("admission request");
    db::ReachSaveProbe("commit");
    transaction.Commit();
}

bool AdmissionRequestedToday(db::Connection& conn, const QString& hospNum, const QDate& today)
{
    // The range is half open: for 5 March it runs from 5 March 00:00 up to, but not including, 6
    // March 00:00.
    return !conn.open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbER_Admitting_Communication WHERE HospNum = ? "
                                     "AND COALESCE(RecordStatus, '') = '' AND RequestDate >= ? AND RequestDate < ?"),
                      {hospNum, QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0))})
                .IsEmpty();
}

bool HasPendingReturns(db::Connection& conn, const QString& idNum)
{
    // Without COALESCE a NULL status compared with 'R' would be neither true nor false, and the
    // row would drop out.
    return !conn.open(QStringLiteral("SELECT 1 FROM INVENTORY..tbPharmaCommunication WHERE IDNum = ? "
                                     "AND RevenueID IN ('PC', 'CC') AND isPosted IS NULL "
                                     "AND COALESCE(RecordStatus, '') <> 'R'"),
                      {idNum})
                .IsEmpty();
}

} // namespace discharge
