/*
 * Builds the lists of a patient's nursing requests and vital signs for one admission. GetRequests
 * picks the path by status: vital signs go to VitalSignReadings, and other known statuses become a
 * filter on the request table. Both paths copy the rows into a new recordset whose column names
 * are the captions of the list, so values and captions must be kept in the same order. Once the
 * component is terminated, asking for a list raises an error.
 */
#include "suite/components/NurseRequestComponent.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/Convert.h"
#include "text/PrintRules.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace suite {

namespace {

// Which lines each list holds: open lines; processed lines still waiting for their result;
// processed lines with a result. Revoked lines are in none.
QString StatusFilter(const QString& status)
{
    // The returned text goes straight into the SQL statement, so it must stay fixed text and not
    // contain the status passed in. A null or blank RecordStatus counts as open here.
    if (status == components::NurseRequestLists::Pending)
        return QStringLiteral("COALESCE(RTRIM(RecordStatus), '') = ''");
    if (status == components::NurseRequestLists::Processed)
        return QStringLiteral("RecordStatus = 'X' AND ResultDate IS NULL");
    if (status == components::NurseRequestLists::WithResults)
        return QStringLiteral("RecordStatus = 'X' AND ResultDate IS NOT NULL");
    // An unknown status gives no filter, which GetRequests answers with an empty list.
    return QString();
}

// Null stays null, and a value that cannot be read as a date is shown as the text stored, so it
// does not vanish from the list.
QVariant DateText(const db::Recordset& rs, const QString& field)
{
    if (rs.IsNull(field))
        return QVariant();
    const QDateTime when = rs.DateTime(field);
    return when.isValid() ? QVariant(text::FormatDateTime(when)) : QVariant(rs.Text(field));
}

db::Recordset VitalSignReadings(db::Connection& connection, const QString& admissionNumber)
{
    // The captions match the 13 values pushed for a row below, by position. Status is shown under
    // Remarks, and Remarks2 is left empty.
    static const QStringList fields{
        QStringLiteral("Date / Time"),       QStringLiteral("BLOOD PRESSURE"), QStringLiteral("Temperature"),
        QStringLiteral("RESPIRATORY RATE"),  QStringLiteral("Pulse RATE"),     QStringLiteral("Oxygen Saturation"),
        QStringLiteral("Encoder"),           QStringLiteral("ItemID"),         QStringLiteral("Protocol"),
        QStringLiteral("Remarks"),           QStringLiteral("Remarks2"),       QStringLiteral("ScheduleTime"),
        QStringLiteral("TransNum"),
    };
    // The outer join keeps readings whose encoder has no employee record. TransNum settles the
    // order of readings taken at the same time.
    db::Recordset rs = connection.open(
        QStringLiteral("SELECT v.TRANSDATE, v.BP, v.TEMPERATURE, v.RESPRATE, v.PULSERATE, v.O2Sat, v.NInitial, "
                       "p.EmployeeID, p.LastName, p.FirstName, p.MiddleName, v.ProcItemID, v.Protocol, v.Status, v.TransNum "
                       "FROM STATION..tbNurseVitalSigns v LEFT OUTER JOIN PASSWORD..tbPasswordMain p "
                       "ON p.EmployeeID = v.NInitial WHERE v.IDNUM = ? ORDER BY v.TRANSDATE, v.TransNum"),
        {admissionNumber});
    // The statement's columns by position: a name is looked up once per row at most.
    enum Column
    {
        // Must follow the SELECT list exactly, from 0 for TRANSDATE to 14 for TransNum; a column
        // added in the middle of one has to be added at the same place in the other.
        TransDate,
        BP,
        Temperature,
        RespRate,
        PulseRate,
        O2Sat,
        NInitial,
        EmployeeID,
        LastName,
        FirstName,
        MiddleName,
        ProcItemID,
        Protocol,
        Status,
        TransNum,
    };
    QVector<QVariantList> rows;
    rows.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QVariant stored = rs.Value(TransDate);
        // The reading's time as stored: its fields are written and counted on as they are, with
        // no time zone looked up (a day of hundreds of readings).
        std::optional<text::DateTimeFields> taken;
        if (!stored.isNull()) {
            // The stored text is tried first, and the recordset's own date conversion is the
            // fallback. If both fail, taken stays empty: the row then shows the raw text and has
            // no next time.
            taken = text::ReadStoredDateTime(stored.toString());
            if (!taken) {
                const QDateTime read = rs.DateTime(QStringLiteral("TRANSDATE"));
                if (read.isValid())
                    taken = text::DateTimeFields{read.date(), read.time()};
            }
        }
        const QVariant takenText = stored.isNull() ? QVariant()
                                   : taken         ? QVariant(text::FormatDateTime(*taken))
                                                   : QVariant(stored.toString());
        const QVariant item = rs.Value(ProcItemID);
        // The monitoring interval in minutes, found from the item ID. At zero or below, the
        // reading gets no ScheduleTime.
        const int every = components::MonitoringMinutes(item.isNull() ? QString() : item.toString());
        // The next reading falls `every` minutes on by the clock.
        QVariant due;
        if (every > 0 && taken) {
            // UTC has no daylight-saving change, so the sum follows the clock: 240 minutes are
            // 14400 seconds, and 22:30 becomes 02:30 on the next day. The 60LL makes the product
            // 64 bits wide.
            const QDateTime next = QDateTime(taken->date, taken->time, Qt::UTC).addSecs(every * 60LL);
            due = text::FormatDateTime(next.date(), next.time());
        }
        rows.push_back(
            {takenText,
             rs.Value(BP),
             rs.Value(Temperature),
             rs.Value(RespRate),
             rs.Value(PulseRate),
             rs.Value(O2Sat),
             text::UserName(rs.Value(NInitial), rs.Value(EmployeeID), rs.Value(LastName), rs.Value(FirstName),
                            rs.Value(MiddleName)),
             item,
             rs.Value(Protocol),
             rs.Value(Status),
             QVariant(),
             due,
             rs.Value(TransNum)});
    }
    return db::Recordset(fields, std::move(rows));
}

class NurseRequests final : public components::clsRequest
{
public:
    // Marks the component as released but does not destroy it; the object stays valid, and
    // Terminated() can still be asked.
    void Class_Terminate() override { m_terminated = true; }
    bool Terminated() const override { return m_terminated; }

    db::Recordset GetRequests(db::Connection& connection, const QString& admissionNumber,
                              const QString& status) override
    {
        if (m_terminated)
            throw std::runtime_error("The request list component was released.");
        // Handled before StatusFilter, which does not know this status and would lead to an empty
        // list.
        if (status.trimmed() == components::NurseRequestLists::VitalSigns)
            return VitalSignReadings(connection, admissionNumber);
        static const QStringList fields{
            QStringLiteral("ITEM DESCRIPTION"),  QStringLiteral("QTY"),
            QStringLiteral("DEPT"),              QStringLiteral("Request Date/Time"),
            QStringLiteral("Code"),              QStringLiteral("REQUESTED BY"),
            QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"),
            QStringLiteral("RESULT DATE/TIME"),  QStringLiteral("RESULT BY"),
            QStringLiteral("Remarks"),           QStringLiteral("RequestNum"),
        };
        const QString filter = StatusFilter(status.trimmed());
        QVector<QVariantList> rows;
        // The captions are returned even without rows, so the caller gets the same columns as for
        // a filled list.
        if (filter.isEmpty())
            return db::Recordset(fields, rows);
        // The filter is one of the fixed texts from StatusFilter; the admission number is bound as
        // a parameter. RequestNum settles the order of requests made at the same time.
        db::Recordset rs = connection.open(
            QStringLiteral("SELECT Description, Quantity, RevenueID, Requestdate, ItemID, UserID, ProcessDate, "
                           "ProcessBy, ResultDate, ResultBy, Remarks, RequestNum "
                           "FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? AND ") +
                filter + QStringLiteral(" ORDER BY Requestdate, RequestNum"),
            {admissionNumber});
        rows.reserve(rs.RecordCount());
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // Twelve values in the order of the captions above; RevenueID goes under DEPT. The
            // user columns hold the stored values as they are, unlike the vital signs, where
            // text::UserName builds the encoder from the employee record.
            rows.push_back({rs.Value(QStringLiteral("Description")), rs.Value(QStringLiteral("Quantity")),
                            rs.Value(QStringLiteral("RevenueID")), DateText(rs, QStringLiteral("Requestdate")),
                            rs.Value(QStringLiteral("ItemID")), rs.Value(QStringLiteral("UserID")),
                            DateText(rs, QStringLiteral("ProcessDate")), rs.Value(QStringLiteral("ProcessBy")),
                            DateText(rs, QStringLiteral("ResultDate")), rs.Value(QStringLiteral("ResultBy")),
                            rs.Value(QStringLiteral("Remarks")), rs.Value(QStringLiteral("RequestNum"))});
        }
        return db::Recordset(fields, rows);
    }

private:
    bool m_terminated = false;
};

} // namespace

// Makes a new component on each call, owned by the caller, so terminating one does not affect
// another.
std::unique_ptr<components::SiblingComponent> CreateNurseRequestComponent()
{
    return std::make_unique<NurseRequests>();
}

} // namespace suite
