#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace db {
class Connection;
}

// The ER result record of a visit: how the visit ended (the disposition letter, the ER class),
// its services, doctors, ICD-10 codes and texts, the referral, the death record, the precaution
// and the request for admission. The update window fills it; SaveERRecord writes it whole.
namespace discharge {

// The site codes the record and its window compare HospitalClientCode with.
inline const QString SiteQARV = QStringLiteral("QARV");
inline const QString SiteQZ = QStringLiteral("QZ");
inline const QString SiteTOREK = QStringLiteral("TOREK");
inline const QString SiteZOEB = QStringLiteral("ZOEB");
inline const QString SiteZINTO = QStringLiteral("ZINTO");
inline const QString SiteTELQ = QStringLiteral("TELQ");

// The disposition letter of the patient-category option `option` (0 to 5) of the general scheme;
// "" for no option. At ZOEB option 3 ("Minor OR") is one blank.
QString PatientCategoryLetter(int option, const QString& site);
// The disposition letter of ER class option `option` (0 to 7) at QARV; "" otherwise.
QString QarvDispositionLetter(int option);
// The option a stored letter selects again: patient category (general scheme) or ER class
// (QARV); -1 when the letter selects none. Letters compare exactly, blanks and case counting.
int PatientCategoryOfLetter(const QString& letter);
int QarvDispositionOfLetter(const QString& letter);

// The ER classification stored for ER class option `option` in the general scheme: its index as
// decimal text when the save takes it under these settings, else "".
QString ERClassValue(int option, const QString& site, bool showReferredDWX, bool showK4ZBNewERClass);

// The letters of a death disposition: "D" in the general scheme, "D" and "X" at QARV.
bool IsDeathLetter(const QString& letter, const QString& site);

struct DeathRecord
{
    QString type; // "D" dead on arrival, "N" natural death
    QDateTime expired;
    QDateTime released;
    QString funeralParlor;
};

// What happens to the patient's one death record with this save.
enum class DeathRecordWrite
{
    Keep,
    Replace,
    Delete
};

struct ERRecordSave
{
    QString hospNum; // trimmed
    QString idNum;   // trimmed
    QString opdStatus;
    std::array<QString, 5> services;
    std::array<QString, 5> doctors;
    std::array<QString, 5> icdCodes;
    QString findings;
    QString medications;
    QString chiefComplaints;
    QDateTime admitted;
    QDateTime discharged; // invalid: not discharged
    QString erClass;
    QString reasonOfReferral;
    QString referredTo;
    QString userId;
    bool writeReferralHospital = false; // with the referral search on
    QString referralHospitalCode;
    QString dischargeRemarks;
    bool writeProcedureClasses = false; // QARV
    QStringList procedureClasses;       // in index order; the first five are stored
    DeathRecordWrite death = DeathRecordWrite::Keep;
    DeathRecord deathRecord;
    QDateTime transferred; // invalid: not a transfer (stored NULL)
    std::array<QString, 3> chiefComplaintIds;
    QString briefHistory;
    bool writePrecaution = false;
    QString precautionId; // the PrecautionID of the option chosen; "" for none (nothing written)
    bool writeCondition = false;
    std::optional<int> condition; // 0 stable, 1 critical, 2 expired
    bool sendAdmissionRequest = false;
    QString dietId;
    QString dietName;
    QString dietRemarks;
    // The visit is no longer for admission: its open request is withdrawn (with its own audit
    // row) when there is one.
    bool withdrawAdmissionRequest = false;
};

// Writes the record in one transaction on `conn`: the result through sp_ER_UpdateOPDHistory, the
// referral hospital, the remarks, the procedure classes, the death record, the transfer moment,
// the chief-complaint codes and brief history, the precaution, the condition, the audit row, and
// the request for admission sent or withdrawn. Raises db::DbError with nothing written. The save
// reaches the probe of db::SetSaveProbe at "history", "death record", "admission request" and
// "commit".
void SaveERRecord(db::Connection& conn, const ERRecordSave& record);

// An open request for admission of this hospital number (any visit) made on `today`.
bool AdmissionRequestedToday(db::Connection& conn, const QString& hospNum, const QDate& today);
// A return of medicines or supplies of the visit still pending: not posted and not refused ("R").
// An empty status counts as pending.
bool HasPendingReturns(db::Connection& conn, const QString& idNum);

} // namespace discharge
