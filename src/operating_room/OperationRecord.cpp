/*
 * Checks, stores, deletes and tags operation records. A save turns the entries into one positional
 * argument list for a stored procedure and a list of single-column updates, and runs both in one
 * transaction; for a new record it reads the number back in between, because the updates need it.
 * SaveOperation does not call TimeChainProblem, so a caller that wants the order of the times
 * checked must do that first. The small helpers convert categories and times between their shown
 * and stored forms.
 */
#include "operating_room/OperationRecord.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/SchemaProbes.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "text/Convert.h"

#include <QSet>

#include <cmath>

namespace operating_room {

namespace {

// Twelve-hour time with two digits, so 14:05:09 becomes "02:05:09 PM". TimeText writes this form
// and ParseTimeText tries it first, so both follow a change made here.
const QString kTimeForm = QStringLiteral("hh:mm:ss AP");
const QString kOperationTable = QStringLiteral("tbORMasterFile");

// The only columns the save updates one by one.
const QSet<QString>& UpdatableColumns()
{
    // Names are compared letter for letter, case and brackets included. A column added to
    // ColumnUpdates must be added here too, or UpdateOperationColumn raises and the whole save is
    // rolled back.
    static const QSet<QString> columns{
        QStringLiteral("ProphyLaxis"),     QStringLiteral("OperationDateEnd"), QStringLiteral("SpecificDesc"),
        QStringLiteral("Instrument"),      QStringLiteral("Sutures"),          QStringLiteral("AnesthesiaEndTime"),
        QStringLiteral("OperationProposed"), QStringLiteral("FoodIntake"),     QStringLiteral("ManualORNo"),
        QStringLiteral("TotalFluids"),     QStringLiteral("BloodLoss"),        QStringLiteral("BloodProducts"),
        QStringLiteral("PreOPBP"),         QStringLiteral("PreOPTemp"),        QStringLiteral("PreOPPR"),
        QStringLiteral("PreOPRR"),         QStringLiteral("PostOPBP"),         QStringLiteral("PostOPO2Sat"),
        QStringLiteral("PostOPPR"),        QStringLiteral("PostOPRR"),         QStringLiteral("PostOPStatus"),
        QStringLiteral("PostOPTO"),        QStringLiteral("SystemReview"),     QStringLiteral("Premedication"),
        QStringLiteral("Inductions"),      QStringLiteral("[Maintenance]"),    QStringLiteral("AnesthesiaDate"),
        QStringLiteral("CuttingDate"),     QStringLiteral("ClosingDate"),      QStringLiteral("AnesDoneDate")};
    return columns;
}

// "yyyy/mm/dd" and the 24-hour time: texts that order as the moments do.
QString MomentText(const Moment& m)
{
    // Fixed widths with the largest unit first make this work: "2024/03/0509:30:00" sorts before
    // "2024/03/0514:05:09". Fractions of a second are dropped, and an invalid date or time adds no
    // text.
    return m.date.toString(QStringLiteral("yyyy/MM/dd")) + m.time.toString(QStringLiteral("HH:mm:ss"));
}

QString DateText(const QDate& d)
{
    return text::FormatDate(d);
}

void UpdateOperationColumn(db::Connection& conn, qlonglong operatingNum, const ColumnUpdate& update)
{
    // A column name cannot be bound as a parameter, so it is joined into the statement, and only
    // after this check. The value and the operating number are bound.
    if (!UpdatableColumns().contains(update.column))
        throw db::DbError(QStringLiteral("Invalid column name '") + update.column + QStringLiteral("'."));
    conn.execute(QStringLiteral("UPDATE STATION..TBORMASTERFILE SET ") + update.column +
                     QStringLiteral(" = ? WHERE OPERATINGNUM = ?"),
                 {update.value, operatingNum});
}

} // namespace

QString& CurrentOperatingNum()
{
    // One string shared by the whole program and changed through the returned reference. The save
    // and the reset below take the number as an argument and neither read nor set this one.
    static QString number = QStringLiteral("0");
    return number;
}

bool IsValidORStaff(db::Connection& conn, const QString& code)
{
    // Only the existence of a row matters, so a constant is selected. The code is bound as it
    // comes, without trimming.
    return !conn.open(QStringLiteral("SELECT TOP 1 1 FROM PASSWORD..tbpasswordmain "
                                     "WHERE originaldepartment = '29' AND employeeid = ?"),
                      {code})
                .IsEmpty();
}

QString CategoryCode(const QString& category)
{
    // The match is exact, case included. CategoryOfCode holds the same four pairs the other way
    // round, so a change to one table needs the same change in the other.
    if (category == u"Medium")
        return QStringLiteral("1");
    if (category == u"Minor")
        return QStringLiteral("2");
    if (category == u"Major")
        return QStringLiteral("3");
    if (category == u"Open Heart")
        return QStringLiteral("4");
    return {};
}

QString CategoryOfCode(const QString& code)
{
    if (code == u"1")
        return QStringLiteral("Medium");
    if (code == u"2")
        return QStringLiteral("Minor");
    if (code == u"3")
        return QStringLiteral("Major");
    if (code == u"4")
        return QStringLiteral("Open Heart");
    return {};
}

QString CategoryOfUnit(const QVariant& unit)
{
    if (unit.isNull())
        return {};
    const auto value = text::StrictNumber(unit.toString().trimmed());
    if (!value)
        return {};
    // The bands leave gaps for fractions: 45 gives "Medium", but 30.5 and 80.5 pass none of the
    // three tests and end in the empty text.
    if (*value <= 30)
        return QStringLiteral("Minor");
    if (*value >= 31 && *value <= 80)
        return QStringLiteral("Medium");
    if (*value >= 81)
        return QStringLiteral("Major");
    return {};
}

QStringList CategoryList(bool hideOpenHeart, bool hideMedium)
{
    QStringList list{
        QStringLiteral("Major"), QStringLiteral("Medium"), QStringLiteral("Minor"), QStringLiteral("Open Heart")};
    // The higher index has to go first. With "Medium" removed before it, "Open Heart" would have
    // moved from 3 to 2 and this index would be out of range.
    if (hideOpenHeart)
        list.removeAt(3);
    if (hideMedium)
        list.removeAt(1);
    return list;
}

QString TimeText(const QTime& time)
{
    return time.toString(kTimeForm);
}

QTime ParseTimeText(const QString& value)
{
    const QString t = value.trimmed();
    // The stored form comes first, then a one-digit hour, the 24-hour clock and the forms without
    // seconds; the first that fits the whole text wins. A text that fits none, such as a date with
    // a time, goes to the general parser, and if that fails too the answer is an invalid time.
    for (const QString& form : {kTimeForm, QStringLiteral("h:mm:ss AP"), QStringLiteral("HH:mm:ss"),
                                QStringLiteral("hh:mm AP"), QStringLiteral("HH:mm")}) {
        const QTime time = QTime::fromString(t, form);
        if (time.isValid())
            return time;
    }
    const QDateTime when = text::ParseDateTime(t);
    return when.isValid() ? when.time() : QTime();
}

QString TimeChainProblem(const TimeChain& chain, bool showAnesthesiaDone, const Moment** named)
{
    struct Link
    {
        // References into the caller's chain, not copies, so the address put into `named` is that
        // of the caller's own Moment. It is good only while that chain lives, so a caller that
        // asks for it must not pass a temporary.
        const Moment& later;
        const Moment& earlier;
        const char* message;
    };
    QList<Link> links{
        {chain.anesthesia, chain.patientIn, "Anesthesia time must not be the same or earlier than Patient Time In."},
        {chain.cutting, chain.anesthesia, "Cutting time must not be the same or earlier than Anesthesia Time."},
        {chain.closing, chain.cutting, "Closing time must not be the same or earlier than Cutting Time."}};
    if (showAnesthesiaDone) {
        links.append({chain.anesthesiaDone,
                      chain.closing,
                      "Anesthesia Done Time must not be the same or earlier than Closing Time."});
        links.append({chain.patientOut,
                      chain.anesthesiaDone,
                      "Patient Time Out must not be the same or earlier than Anesthesia Done Time."});
    } else {
        links.append(
            {chain.patientOut, chain.closing, "Patient Time Out must not be the same or earlier than Closing Time."});
    }
    for (const Link& link : links) {
        // Equal moments count as a break: anaesthesia and cutting both at 08:30:00 on one day give
        // the cutting message, with `named` at the cutting moment. The search ends at the first
        // break, and `named` is left untouched when there is none.
        if (MomentText(link.later) <= MomentText(link.earlier)) {
            if (named)
                *named = &link.later;
            return QString::fromLatin1(link.message);
        }
    }
    if (chain.patientIn.date > chain.patientOut.date) {
        if (named)
            *named = &chain.patientIn;
        return QStringLiteral("Operation Date must not be later than Date Out.");
    }
    return {};
}

QVariantList SaveArguments(const OperationEntries& e, qlonglong operatingNum)
{
    const TimeChain& c = e.chain;
    QVariantList a;
    // The procedure takes these values by position, so a value added, dropped or moved shifts the
    // meaning of those after it.
    a << e.hospNum << e.idNum << e.entered << e.userId;
    for (const QString& s : e.surgeons)
        a << s;
    a << e.scrubNurses[0] << e.scrubNurses[1] << e.circulatingNurses[0] << e.circulatingNurses[1];
    a << e.anesthesiologist << e.anesthesia << c.patientIn.date << TimeText(c.cutting.time)
      << TimeText(c.closing.time) << e.procedure << e.category << e.sponge;
    // The first eight notes go here. The ninth follows further down in the list, and the tenth is
    // not an argument at all: ColumnUpdates writes it to SpecificDesc.
    for (int i = 0; i < 8; ++i)
        a << e.notes[static_cast<std::size_t>(i)];
    // In the patient's times + binds tighter than <<, so the time in with a trailing space, as
    // "08:00:00 AM ", is the 37th value and the time out is the 38th. They are two values, not one
    // joined text.
    a << e.patientKind << e.stationId << e.refNum << operatingNum << TimeText(e.hiddenTime)
      << TimeText(c.anesthesia.time) << e.arod << e.remarks << e.phicCode
      << TimeText(c.patientIn.time) + u' ' << TimeText(c.patientOut.time) << e.orRoom << e.notes[8]
      << e.anesthesiologistAssistants[0] << e.anesthesiologistAssistants[1] << e.scrubNurses[2]
      << e.otherCirculating << e.otherScrub << e.rvsPoints << e.otherSurgeons;
    return a;
}

QList<ColumnUpdate> ColumnUpdates(const OperationEntries& e)
{
    const TimeChain& c = e.chain;
    // Six updates are made in any case, two more with the instrument and suture counts, two with
    // the anaesthesia-done time and twenty with the anaesthesia record, so at most 30. A group
    // that is switched off is left out rather than written empty, and the columns keep what they
    // hold.
    QList<ColumnUpdate> u;
    u.append({QStringLiteral("ProphyLaxis"), e.prophylaxis, true, QStringLiteral("Prophylaxis")});
    u.append({QStringLiteral("OperationDateEnd"), DateText(c.patientOut.date), false, {}});
    u.append({QStringLiteral("SpecificDesc"), e.notes[9], true, QStringLiteral("SpecificDesc")});
    if (e.completeIncomplete) {
        u.append({QStringLiteral("Instrument"), e.instrument, false, {}});
        u.append({QStringLiteral("Sutures"), e.sutures, false, {}});
    }
    if (e.anesthesiaDone)
        u.append({QStringLiteral("AnesthesiaEndTime"), TimeText(c.anesthesiaDone.time), false, {}});
    if (e.anesthesiaRecordShown) {
        const AnesthesiaRecord& r = e.anesthesiaRecord;
        u.append({QStringLiteral("OperationProposed"), r.proposed, false, {}});
        u.append({QStringLiteral("FoodIntake"), r.foodIntake, false, {}});
        u.append({QStringLiteral("ManualORNo"), r.orNo, false, {}});
        u.append({QStringLiteral("TotalFluids"), r.fluids, false, {}});
        u.append({QStringLiteral("BloodLoss"), r.bloodLoss, false, {}});
        u.append({QStringLiteral("BloodProducts"), r.bloodProducts, false, {}});
        u.append({QStringLiteral("PreOPBP"), r.vitals[0], false, {}});
        u.append({QStringLiteral("PreOPTemp"), r.vitals[1], false, {}});
        u.append({QStringLiteral("PreOPPR"), r.vitals[2], false, {}});
        u.append({QStringLiteral("PreOPRR"), r.vitals[3], false, {}});
        // The post-operative vitals lie in the array in the reverse order of the pre-operative
        // ones, so the index runs down from 7 to 4 here.
        u.append({QStringLiteral("PostOPBP"), r.vitals[7], false, {}});
        u.append({QStringLiteral("PostOPO2Sat"), r.vitals[6], false, {}});
        u.append({QStringLiteral("PostOPPR"), r.vitals[5], false, {}});
        u.append({QStringLiteral("PostOPRR"), r.vitals[4], false, {}});
        u.append({QStringLiteral("PostOPStatus"), r.status, false, {}});
        // No choice is stored as "5"; the choices 0 to 2 are stored as their own digits.
        u.append({QStringLiteral("PostOPTO"), r.postOpTo < 0 ? QStringLiteral("5") : QString::number(r.postOpTo), false, {}});
        u.append({QStringLiteral("SystemReview"), r.systemReview, false, {}});
        u.append({QStringLiteral("Premedication"), r.premedication, false, {}});
        u.append({QStringLiteral("Inductions"), r.inductions, false, {}});
        u.append({QStringLiteral("[Maintenance]"), r.maintenance, false, {}});
    }
    // The procedure call carries only the times of these three moments, so their dates are stored
    // here.
    u.append({QStringLiteral("AnesthesiaDate"), DateText(c.anesthesia.date), false, {}});
    u.append({QStringLiteral("CuttingDate"), DateText(c.cutting.date), false, {}});
    u.append({QStringLiteral("ClosingDate"), DateText(c.closing.date), false, {}});
    // Without the anaesthesia-done pickers on the window nobody entered that date: the record
    // keeps the one it holds (a new record none).
    if (e.anesthesiaDone)
        u.append({QStringLiteral("AnesDoneDate"), DateText(c.anesthesiaDone.date), false, {}});
    return u;
}

qlonglong SaveOperation(db::Connection& conn, const OperationEntries& entries, qlonglong operatingNum)
{
    db::TransactionGuard transaction(conn);
    conn.callProc(QStringLiteral("STATION..sp_Save_ORDiagnosis"), SaveArguments(entries, operatingNum));
    db::ReachSaveProbe("record");
    qlonglong number = operatingNum;
    if (number == 0) {
        // The number is looked up by four of the values just saved, and the highest match is taken
        // as the new record, since the same visit and user may have earlier ones. This has to come
        // before the column updates, which find their row by this number.
        const db::Recordset rs = conn.open(
            QStringLiteral("SELECT TOP 1 OperatingNum FROM STATION..TBORMASTERFILE WHERE IDNUM = ? AND USERID = ? "
                           "AND REFNUM = ? AND PHICCODE = ? order by OPERATINGNUM desc"),
            {entries.idNum, entries.userId, entries.refNum, entries.phicCode});
        // A null number converts to 0 and so counts as not found, just like an empty result.
        number = rs.IsEmpty() ? 0 : rs.Value(0).toLongLong();
        if (number == 0)
            throw db::DbError(QStringLiteral("The new operation record was not found after its save."));
        db::ReachSaveProbe("number");
    }
    // The probe is asked only for optional columns, and only its answer 2 skips one. With another
    // answer the update is tried, and a failure there undoes the call above as well.
    for (const ColumnUpdate& update : ColumnUpdates(entries)) {
        // Only a column that some sites lack is passed over, and only when the server says so.
        if (update.optional && foundation::Check_ColumnExists(kOperationTable, update.probeName) == 2)
            continue;
        UpdateOperationColumn(conn, number, update);
        db::ReachSaveProbe("columns");
    }
    db::ReachSaveProbe("commit");
    transaction.Commit();
    return number;
}

void ResetOperation(db::Connection& conn,
                    qlonglong operatingNum,
                    const QString& idNum,
                    const QString& reason,
                    const QString& userId)
{
    db::TransactionGuard transaction(conn);
    // The deletion is committed only after the log entry has been written, so a raise while
    // logging leaves the record in place.
    conn.execute(QStringLiteral("DELETE FROM Station..tbORMasterFile WHERE OperatingNum = ?"), {operatingNum});
    foundation::WriteStationLog(idNum, foundation::remarks::ResetOrChart + reason, userId, QStringLiteral("OR"));
    db::ReachSaveProbe("commit");
    transaction.Commit();
}

void TagForOperation(db::Connection& conn, const QString& idNum, const QString& remarks, const QString& userId)
{
    db::TransactionGuard transaction(conn);
    // Deleting first leaves the visit with a single tag however often it is tagged, and does
    // nothing for a visit without one. If the insert fails, the rollback brings the earlier tags
    // back. The new tag gets the database server's clock, not that of the workstation.
    conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..TBERFOROR WHERE IDNUM = ?"), {idNum});
    db::ReachSaveProbe("untag");
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBERFOROR (IDNum, Transdate, Remarks, UserID) "
                                "VALUES (?, getdate(), ?, ?)"),
                 {idNum, remarks, userId});
    db::ReachSaveProbe("commit");
    transaction.Commit();
}

} // namespace operating_room
