#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace db {
class Connection;
}

// Sending a pharmacy or central-supply request list: every complete line becomes one request
// line of the department, in one transaction, with its frequency where the window asks for one
// and the cash-basis bypass note where a supervisor approved this request.
namespace pharmacy {

// One complete line of a request window, as the save sends it.
struct RequestLine
{
    QString code;
    QString description;
    QString dosage;   // the dosage code (Dosage or Freq.); always empty for supplies
    QString quantity;
    QString amount;
    QString remarks;
    QString genericMark; // "1": filled through the generic search
    QString stat;        // the STAT mark sent: "Y" STAT, "N" routine
    QString frequency;   // the typed dosage of the dosage window; written only when asked
};

// Everything one save writes besides the lines, fixed before the transaction starts.
struct RequestSaveContext
{
    QString department; // "PH" or "CS"
    QString hospNum;
    QString idNum;
    QString patientKind; // "I" or "O"
    QString userId;      // the user who signed in for this save
    QString stationId;
    QString doctorCode;
    QString doctorName;
    // A supervisor who approved this request; empty: no bypass notes.
    QString supervisorId;
    QString supervisorReason;
    bool writeFrequency = false; // the dosage window: each line's typed dosage is its frequency
};

struct RequestSaveResult
{
    QDateTime savedAt;          // the server's clock, the one request date of every line
    QStringList requestNumbers; // one per line, in order
};

// The 23 values of the request procedure for one line.
QVariantList RequestLineValues(const RequestLine& line, const RequestSaveContext& ctx, const QDateTime& savedAt);

// The transaction: all lines with their frequencies and notes, or nothing. Raises after rolling
// back. Reaches the save probe at "request" after each request line (before its frequency and
// note), "lines" after each line and "commit" just before the commit.
RequestSaveResult SaveRequestLines(db::Connection& conn, const std::vector<RequestLine>& lines,
                                   const RequestSaveContext& ctx);

} // namespace pharmacy
