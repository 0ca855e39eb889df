#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <array>

namespace db {
class Connection;
}

// The operation record: its codes, the time chain its save checks, the 47 values of the save
// procedure with the column updates that follow it, the reset and the tag for operation.
namespace operating_room {

// "Medium" 1, "Minor" 2, "Major" 3, "Open Heart" 4 (not the list order); anything else "".
QString CategoryCode(const QString& category);
QString CategoryOfCode(const QString& code);
// Category from the RVS unit: up to 30 "Minor", 31 to 80 "Medium", 81 and more "Major"; a null,
// a text that is no number, or a unit between 30 and 31 gives "".
QString CategoryOfUnit(const QVariant& unit);
// The category list, sorted, without "Open Heart" and "Medium" when the settings hide them.
QStringList CategoryList(bool hideOpenHeart, bool hideMedium);

// Times of day are stored as "hh:mm:ss AM/PM"; dates of the column updates as "mm/dd/yyyy".
QString TimeText(const QTime& time);
QTime ParseTimeText(const QString& text);

// A date picker and its time picker.
struct Moment
{
    QDate date;
    QTime time;
};

struct TimeChain
{
    Moment patientIn;
    Moment anesthesia;
    Moment cutting;
    Moment closing;
    Moment anesthesiaDone;
    Moment patientOut;
};

// The first break of the chain patient in, anaesthesia, cutting, closing, (anaesthesia done),
// patient out: each moment must be later than the one before, to the second; then the date in
// may not be later than the date out. Empty when the chain holds. `named`, when given, is set to
// the moment of `chain` the message names first (the patient's moment in for the dates).
QString TimeChainProblem(const TimeChain& chain, bool showAnesthesiaDone, const Moment** named = nullptr);

// The anaesthesia record of the one site that keeps it on the operation record.
struct AnesthesiaRecord
{
    QString proposed;
    QString foodIntake;
    QString orNo;
    QString fluids;
    QString bloodLoss;
    QString bloodProducts;
    std::array<QString, 8> vitals; // 0-3 pre-op BP, temp, PR, RR; 4-7 post-op RR, PR, O2 sat, BP
    QString status;
    int postOpTo = -1; // 0 RR, 1 WARD, 2 ICU; -1 none
    QString systemReview;
    QString premedication;
    QString inductions;
    QString maintenance;
};

// Everything the window saves, as the window holds it (texts untrimmed).
struct OperationEntries
{
    QString hospNum;
    QString idNum;
    QString userId;
    QString patientKind;
    QString stationId;
    QString refNum;
    QDateTime entered; // the server's clock just before the save
    std::array<QString, 3> surgeons;
    std::array<QString, 3> scrubNurses; // the third is the "Nurse" of the room frame
    std::array<QString, 2> circulatingNurses;
    QString anesthesiologist;
    std::array<QString, 2> anesthesiologistAssistants;
    QString anesthesia;
    TimeChain chain;
    QTime hiddenTime;
    QString procedure;
    QString category; // the code
    QString sponge;   // the code
    QString instrument;
    QString sutures;
    std::array<QString, 10> notes;
    QString arod;
    QString remarks;
    QString phicCode;
    QString orRoom;
    QString otherCirculating;
    QString otherScrub;
    QString rvsPoints;
    QString otherSurgeons;
    QString prophylaxis;
    bool completeIncomplete = false; // counts of instruments and sutures kept
    bool anesthesiaDone = false;     // the anaesthesia-done time kept
    bool anesthesiaRecordShown = false;
    AnesthesiaRecord anesthesiaRecord;
};

// Whether `code`, as typed, is the employee id of one of the operating-room staff (department 29),
// the employees the staff picker lists.
bool IsValidORStaff(db::Connection& conn, const QString& code);

// The 47 values of STATION..sp_Save_ORDiagnosis in their order; the 31st is the operating number.
QVariantList SaveArguments(const OperationEntries& entries, qlonglong operatingNum);

struct ColumnUpdate
{
    QString column;
    QString value;
    bool optional = false; // a column some sites lack: skipped when the server has none
    QString probeName;     // its name as the column probe asks for it
};
// The columns set one by one after the call, in their order.
QList<ColumnUpdate> ColumnUpdates(const OperationEntries& entries);

// Saves the record in one transaction: the call, for a new record (`operatingNum` 0) the read-back
// of its number, and the column updates. Answers the record's number. A new record whose number
// is not found, or any failing statement, rolls everything back and raises DbError. The probe
// points are "record", "number", "columns" and "commit".
qlonglong SaveOperation(db::Connection& conn, const OperationEntries& entries, qlonglong operatingNum);

// Deletes the record and writes the reset into the activity log, in one transaction.
void ResetOperation(db::Connection& conn,
                    qlonglong operatingNum,
                    const QString& idNum,
                    const QString& reason,
                    const QString& userId);

// Tags the visit for operation: its earlier tags go and the new one is written, in one
// transaction. Probe points "untag" and "commit".
void TagForOperation(db::Connection& conn, const QString& idNum, const QString& remarks, const QString& userId);

// The operating number of the record on the operation record window; "0" for a new one. Set by
// the patient index before it opens the window and by the save of a new record.
QString& CurrentOperatingNum();

} // namespace operating_room
