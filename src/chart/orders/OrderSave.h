#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

namespace db {
class Connection;
}
namespace ui {
class FlexGrid;
}
class QLineEdit;
class QPushButton;

// Sending the chart's order list: every row of the order grid becomes one request line to its
// department, in one transaction, with the laboratory staging for the request form, the
// cash-basis bypass notes and the departments' direct charging.
namespace chart {

class ChartView;

// One data row of the order grid as the save reads it: every column trimmed.
struct OrderLine
{
    QString dept;
    QString code;
    QString description;
    QString qty;
    QString amount;
    QString section;
    QString stat;
    QString remarks;
    QString specimen;
    QString amPickUp;
    QString portable;
    QString reason;
    QString spare;
    QString toInclude;
};

// The data rows of the order grid, row 1 to the last; none when DEPT of row 1 is empty.
std::vector<OrderLine> ReadOrderLines(ui::FlexGrid& orders);
// True while the grid holds orders not yet sent (DEPT of row 1 filled).
bool HasUnsentOrders(ui::FlexGrid& orders);

// Everything one save writes besides the lines, fixed before the transaction starts.
struct OrderSaveContext
{
    QString hospNum; // header texts as shown
    QString idNum;
    QString patientKind; // "I" or "O"
    QString userId;      // the user who signed in for this save
    QString workstation; // with the user, the key of the working-space rows
    QString stationId;
    QString doctorCode;
    QString doctorName;
    QString transplantCode;
    QString dialysisCode;
    // A supervisor who signed in for this order list; empty: no bypass notes.
    QString supervisorId;
    QString supervisorReason;
    // Written to the visit when set (ER visits asked for their approval number).
    bool writeApprovalNumber = false;
    QString approvalNumber;
    QDateTime scheduleDate; // invalid: not scheduled
    bool qarv = false;      // the request line carries the site's five further values
    bool withScheduleDate = false;
    bool dontPrintToInclude = false;
    bool labDirectCharging = false;
    bool xrayDirectCharging = false;
    bool ultrasoundDirectCharging = false;
    bool ctDirectCharging = false;
    bool heartStationDirectCharging = false;
};

// What a committed save leaves for the request form and the chart.
struct OrderSaveResult
{
    QDateTime savedAt;          // the server's clock, the one date of every row written
    QStringList requestNumbers; // one per line, in grid order
    bool labStaged = false;     // some laboratory line is on the request form's staging
    bool labCharged = false;    // the laboratory's direct charging ran
    QString labChargeRequestNum;
    QString labChargeReferenceNum;
};

// The request line's values in the order the request procedure takes them: 27, five more at
// the site with the to-include flag, and the schedule date last where exams are scheduled.
QVariantList RequestLineValues(const OrderLine& line, const OrderSaveContext& ctx, const QDateTime& savedAt);
// An amount as the bypass note writes it: the text's leading number, 0 when it has none.
QString AmountAsNumber(const QString& amount);

// The transaction: all lines and their bookkeeping, or nothing. Raises after rolling back.
OrderSaveResult SaveOrderList(db::Connection& conn, const std::vector<OrderLine>& lines,
                              const OrderSaveContext& ctx);

// The save reaches the probe of db::SetSaveProbe at "lines" after each request line, "staging"
// after the last, "commit" just before the commit and "committed" after it.

// The last laboratory direct charging's request and reference numbers; the reference number
// keys the laboratory request form. Cleared when a save starts.
struct LabChargeNumbers
{
    QString LabChargeRequestNum;
    QString LabChargeReferenceNum;
};
LabChargeNumbers& LabCharge();

// The visit's stored HMO approval number; empty when none (error box, empty).
QString Get_ApprovalNumber(const QString& idNum);
// The approval-number prompt of the saves, prefilled with the visit's stored number. False
// (after the reminder) when it was cancelled or left empty.
bool Ask_ApprovalNumber(const QString& idNum, QString& approvalNumber);

// Click of the send tab's "&Save": the checks, the requesting doctor, the sign-in, the
// approval number, the save, the request form, then the request-status tab reloads and the
// order entry starts afresh. The chart's exit runs it for orders still in the grid. True when
// the requests were saved.
bool SendOrderList(ChartView& chart);

} // namespace chart
