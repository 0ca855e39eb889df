#pragma once

#include "foundation/ChargeSlipHelpers.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace ui {
class FlexGrid;
}

namespace db {
class Connection;
}

// Assessment slips of the three assessment windows (cash, clinical, walk-in): the status of a
// listed line, the slip number, the save of one slip and the revoke of lines. Database errors are
// left to the caller's handler; a save or a multiple revoke that fails leaves nothing behind.
namespace charges {

// A listed line's status as the cashier left it (trimmed, upper-cased): "REVOKED"; "GIVEN" or an
// official receipt number beginning with "OR" (paid); anything else not yet paid.
enum class AssessmentState
{
    Unpaid,
    Revoked,
    Paid,
};
AssessmentState ClassifyAssessmentStatus(const QString& status);
// Why a line of that status cannot be revoked ("Can't revoke <line>. ..."); empty when it can.
QString RevokeRefusal(const QString& status, const QString& lineText);

// How a window numbers its slips.
struct SlipNumbering
{
    enum class Source
    {
        AssessNum,  // "ER" + AssessNum of the counter row, through `mask` when one is given
        ChargeSlip, // the charge-slip numbers shared with charge posting (`chargeForm`)
    };
    Source source = Source::AssessNum;
    QString mask;
    foundation::ChargeSlipForm chargeForm;
};
// The cash window's: the BIR charge-slip form when the settings ask for it, else plain AssessNum.
SlipNumbering CashSlipNumbering();

// Draws the slip number inside the caller's open transaction; none without a counter row.
std::optional<QString> DrawAssessmentSlipNumber(db::Connection& conn, const QString& idNum, const SlipNumbering& numbering);

struct AssessmentLine
{
    QString dept;
    QString item;
    QString quantity;
    QString amount;
    // Oxygen read by tank pressure: the monitoring record of the line.
    bool psiOxygen = false;
    QString psiInitial;
    QString psiLast;
    QString psiTank;
    // Clinical lines only (14 values): the line's remarks and specimen.
    bool clinical = false;
    QString remarks;
    QString specimen;
};

struct AssessmentSlip
{
    QString hospNum;
    QString idNum;
    QString patientName;
    QDateTime when; // one time for every line of the slip
    QString userId;
    QString doctorCode;
    QString doctorName;
    QList<AssessmentLine> lines;
};

// The line a row of an assessment grid holds: department, item, quantity and amount sit in
// columns 1, 2, 4 and 6 of the cash, clinical and walk-in grids alike, the tank reading in
// columns 11 to 14 of the grids that have them.
AssessmentLine GridLine(const ui::FlexGrid& g, int row);

// An assessment grid cleared to one blank line numbered 1, with `cols` columns: the header and
// widths of the seven visible columns (line, department, item, description, quantity, unit price,
// amount; the two prices only where the hospital shows amounts). The caller hides its own further
// columns and places the current cell.
void SetUpAssessmentGrid(ui::FlexGrid& g, int cols);

// Stores the slip in one transaction: the number drawn, the lines, the oxygen records and the
// slip's print rows. Answers the number. DbError without a counter row (nothing stored). The
// save reaches the save probe at "number", "line" (after each line), "oxygen" (after each oxygen
// record) and "commit".
QString SaveAssessmentSlip(db::Connection& conn, const AssessmentSlip& slip, const SlipNumbering& numbering);

// Prepares the print rows of a slip (its lines not revoked).
void PrepareSlipPrint(db::Connection& conn, const QString& slipNumber);

// The requesting doctor the slip was saved under, as its first print named him; empty for none.
QString SlipRequestingDoctor(db::Connection& conn, const QString& slipNumber);

// The poster a reprint names as the saved slip did: the slip list keeps who saved its lines as
// "(code) name", the slip printed the name alone. A text without a code comes back trimmed.
QString SlipPosterName(const QString& listUser);

// Revokes lines of the visit by their keys, in one transaction, each only while it is still
// neither revoked nor paid. Answers how many changed.
int RevokeAssessmentLines(db::Connection& conn,
                          const QString& idNum,
                          const QStringList& lineKeys,
                          const QString& userId,
                          const QString& reason);
// The same for walk-in lines (the visit "CASH"), through the walk-in revoke procedure.
int RevokeWalkInLines(db::Connection& conn, const QStringList& lineKeys, const QString& userId, const QString& reason);

} // namespace charges
