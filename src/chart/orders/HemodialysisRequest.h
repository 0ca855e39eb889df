#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariantList>

// A hemodialysis notification as the ER sends it to the hospital's hemodialysis unit: its
// checks, the values of the save procedure, the pending check, the save and the revoke.
namespace chart {

// What the hemodialysis notification sends: the entries of the window and the patient box.
struct HemoRequest
{
    QString hospNum;
    QString idNum;
    QString ward;
    QString room;
    QString classification; // "P-ay Patient", "S-ervice Patient" or ""
    QDate treatmentDate;
    QTime treatmentTime;
    QString duration;
    QString accessType;
    QString dialyzerName;
    QString dialyzerCode;
    QString consultantCode;
    QString residentCode;
    QString diagnosis;
    QString dialyzate;
    QString heparin;
    QString others;
    QString protamine;
    int transaction = -1; // 0 Cash, 1 Charge, -1 none chosen
    int treatment = -1;   // 0 HD .. 3 CRRT
    int priority = -1;    // 0 A .. 2 C
    QString bfr;
    QString dfr;
};

// The send's message: "Please enter Transaction Type." when no transaction type is chosen, then
// CR LF and the message of each missing item in a fixed order. Empty when nothing is missing.
QString HemoMissingItems(const HemoRequest& request);

// The 24 values of HEMODIALYSIS..sp_Save_Hemodialysis_Request, in order; dates go as date values.
QVariantList HemoSaveValues(const HemoRequest& request, const QDateTime& sentAt, const QString& userId);

// Whether the visit has a request the unit has not answered yet.
enum class HemoPending
{
    None,
    Pending, // its message was shown
    Unknown, // the read failed: its error box was shown
};
HemoPending Check_PendingNotification(const QString& idNum);

// Sends the request in one transaction. Raises on failure; nothing is then saved.
void SaveHemoRequest(const HemoRequest& request, const QDateTime& sentAt, const QString& userId);

// Revokes the request with that key and logs it under the request's visit number, in one
// transaction. Raises on failure; nothing is then revoked or logged.
void RevokeHemoRequest(const QString& key, const QString& idNum, const QString& userId);

} // namespace chart
