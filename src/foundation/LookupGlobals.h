#pragma once

#include <QString>

namespace foundation {

// Program-wide values that the shared look-ups and checks read and write.
struct LookupGlobals
{
    // Chart-patient tags: codes "0"/"1" and "0"/"1"/"2", and their printable forms.
    QString TransplantCode;
    QString DialysisCode;
    QString TransplantStatus; // "Non_Transplant" or "Transplant"
    QString DialysisStatus;   // "None", "Pre-Dialysis" or "Post-Dialysis"

    // The pending-exam message around the request date (the chart sets them again when created).
    QString PendingExamMessageStart = QStringLiteral("The same exam had been requested at ");
    QString PendingExamMessageEnd = QStringLiteral("   and it is Pending.");

    // Specimen of the laboratory request being detailed.
    QString RequestSpecimenCode;
    bool RequestManySpecimens = false;

    // Stock location of the department of the line being entered.
    QString CurrentLocationID;

    // Last PD transaction found by Check_ZFirstPackage.
    QString ZPackageLastPDTransaction;

    // Last text put into the count label of the main toolbar.
    QString LastChargeSlipNumber;

    // The answer to the last "Is it Stat/Holiday?" of an assessment line: "Y", "N", empty before.
    QString StatAnswer;
};

LookupGlobals& LookupValues();
void ResetLookupValues();

} // namespace foundation
