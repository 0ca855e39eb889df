#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

#include <vector>

namespace db {
class Connection;
}

// The laboratory request form printed after an order save that sent laboratory requests: the
// staged rows copied into the laboratory's form staging, one form per laboratory section.
namespace chart {

// A laboratory row of the last save's staging, with the request number of its line.
struct StagedLabRow
{
    QString section;
    QString stat; // "Y" STAT
    QString exam;
    QString specimen;
    QString requestNum;
    QString nurse;         // empty: the staging user
    QDateTime requestDate; // invalid: the save's time
};

// One printed form: the rows of one section; STAT when any of them is.
struct LabForm
{
    QString section;
    bool stat = false;
};

// What the form prints and whose staging it reads.
struct LabFormContext
{
    QString hospNum;
    QString idNum; // as shown in the header
    QString patientName;
    QString age;
    QString sex;
    QString room;
    QString accountNumber;
    QString userId; // the user who signed in for the save
    // The user the form names as its encoder; unset, the user who signed in. A reprint names the
    // request's own encoder, never the user reprinting it.
    std::optional<QString> encodedBy;
    QString workstation;
    QString doctorCode;
    QString doctorName;
    QString transplantCode;
    QString dialysisCode;
    QString referenceNum; // the laboratory's direct-charging reference, empty without it
    QDateTime savedAt;
    bool showReprintLab = false;   // stamp a print group on the request lines
    bool withLoaApproval = false;  // the LOA and approval numbers are printed
    bool autoPrint = false;        // straight to the printer, no preview
    bool modalViewer = false;      // the preview waits until it is closed
    QString formMark;              // printed at position 18 ("D" on a reprint)
    // Each row is staged with the form's request type, "STAT" or "ROUTINE", rather than its flag.
    bool stageTypeText = false;
    // An unknown transplant or dialysis code prints the program's current text; off, it prints
    // nothing, so a reprint for another patient never carries that text.
    bool statusFallsBack = true;
    QString reportFile = QStringLiteral("LabRequestForm.RPT");
};

// The staged rows of the visit for the user at the workstation, in the order staged.
std::vector<StagedLabRow> ReadStagedLabRows(db::Connection& conn, const LabFormContext& ctx);

// The forms of the rows: one per section in the order the sections first appear.
std::vector<LabForm> LabForms(const std::vector<StagedLabRow>& rows);

// "STAT" for a STAT flag ("Y"), "ROUTINE" for any other.
QString RequestTypeText(const QString& flag);

// "Non_Transplant"/"Transplant" and "None"/"Pre-Dialysis"/"Post-Dialysis" of the codes; other
// codes keep the program's current texts.
QString TransplantStatusText(const QString& code);
QString DialysisStatusText(const QString& code);

// The report's values by position: the 19 (21 with the LOA and approval numbers) the form
// prints, then at 21, 22 and 23 the staging user, the workstation and the section that select
// the form's rows.
QVariantList LabFormParameters(db::Connection& conn, const LabFormContext& ctx, const LabForm& form);

// Copies the staged rows into the laboratory's form staging of the user at the workstation
// and stamps the print group, in one transaction. Returns the rows; none: nothing to print.
std::vector<StagedLabRow> StageLabRequestForm(db::Connection& conn, const LabFormContext& ctx);

// Empties the user's form staging at the workstation and stages the rows, in one transaction.
void StageLabRows(db::Connection& conn, const LabFormContext& ctx, const std::vector<StagedLabRow>& rows);

// Prints the forms of the staged rows ("\Reports\LabRequestForm.RPT"). Raises on failure.
void PrintLabRequestForms(db::Connection& conn, const LabFormContext& ctx, const std::vector<StagedLabRow>& rows,
                          const QString& caption);

// Staging then printing, as the save runs them after its commit. False when no row was staged.
bool ProduceLabRequestForm(db::Connection& conn, const LabFormContext& ctx);

} // namespace chart
