#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

// The statement of account of the chart patient (F11, after right "19"): the patient's ledger by
// department through the report engine, or at site QARV the billing statement-of-account
// components, which show their own window.
namespace chart {

class IChartActionHost;

inline constexpr const char* StatementReportFile = "\\Reports\\StatementOfAccountPatientsLedgerByDepartment.RPT";

// What the ledger's eighteen parameters are made of: the chart header's texts as they stand and
// the visit's account as the patient-search component holds it.
struct StatementFacts
{
    QString idNum;          // txtID
    QString hospNum;        // txtPno
    QString patientName;    // txtPatient
    QString dateAdmitted;   // txtDateAdmitted
    QString dateDischarged; // txtDateDischarged
    QString room;           // txtRoom
    QString doctor;         // txtDoctor2
    QString age;            // txtAge
    QString hospitalAddress;
    QString patientAddress;
    QString accountNumber;
    QString accountCompany;
    QString roomRate;
    QString preparedBy; // the logged-in user's name
    QDateTime billingDate; // invalid: the account is not billed yet
};

// The ledger's parameters 0 to 17, in the report's order. Dates are "mm/dd/yyyy" and times
// "hh:mm:ss AM/PM"; an empty or unreadable date gives empty texts.
QVariantList StatementOfAccountValues(const StatementFacts& facts);

// Shows the statement of the host's patient. Refusals and failures show their message and end
// this command only; errors reach the caller (the key handler's error box).
void ShowStatementOfAccount(IChartActionHost& host);

} // namespace chart
