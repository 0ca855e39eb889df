#pragma once

// The values of the layouts that the print tables leave unread, each with the reason: a value no
// stored row keeps, or one the page cannot tell apart. Beside these, every layout's hospital texts,
// printing moment and page numbers, the lines it counts and the period its caller chose are left
// unread by one rule (UnreadReason).
#include "shell/reports/WindowPrintValues.h"

namespace window_prints {

inline const std::vector<Unread>& UnreadValues()
{
    static const std::vector<Unread> unread = [] {
    std::vector<Unread> u{
        // The slips.
        {"*",
         "ASSESSMENT SLIP No. {SlipNumber}",
         "the slip's number, by which the table finds the stored lines it reads every other value against"},
        {"*", "{CopyMark}", "whether the slip is printed on its save or again, which the printing decides"},
        {"*", "{CopyText}", "whether the slip is printed on its save or again, which the printing decides"},
        {"Charge_Slip_New.RPT",
         "Printed by:",
         "the user who signed in to print or reprint the slip: no row keeps a reprint's signer"},
        {"Charge_Slip_BlankForm.RPT",
         "Printed by:",
         "the user who signed in to print or reprint the slip: no row keeps a reprint's signer"},
        {"Assessment_Slip_BlankForm.rpt",
         "Printed by:",
         "the user who signed in to print or reprint the slip: no row keeps a reprint's signer"},
        {"Assessment_Slip.RPT", "Date:", "the moment the walk-in's slip is printed, on its save or again"},
        {"Assessment_Slip.RPT", "Department:", "the ER's own department, which every walk-in slip names"},
        {"*", "{CopyMark}{CopyMarkWithLoa}", "whether the form is printed on its save or again, which the printing decides"},
        {"LabRequestForm.RPT", "{SignedBy}",
         "the encoder, whom \"Encoded by:\" reads, after the visit's approval and LOA numbers where the hospital "
         "prints them (a setting the demo leaves off)"},
        {"*", "{CopyLabel}", "whether the form is printed on its save or again, which the printing decides"},
        {"CMSlip.rpt", "{Company}", "the hospital's own name, the same on every page"},
        {"CMSlip.rpt", "{Address}", "the hospital's own address, the same on every page"},
        {"CMSlip.rpt",
         "{ReturnedBy}",
         "the copy's mark before the encoder, whose name and code \"Encoded by:\" reads; on a reprint also who "
         "dispensed the items, which no row of the memo keeps"},
        {"CashCM_Slip.rpt",
         "CASH CREDIT MEMO ADVICE No. {AdviceNumber}",
         "the advice's number, by which the table finds the stored lines it reads every other value against"},
    };
    // Several values of one file, for one reason.
    const auto each = [&u](const char* file, std::initializer_list<const char*> captions, const char* why) {
        for (const char* caption : captions)
            u.push_back({file, caption, why});
    };

    // The texts a window gives its page as constants of its own: a title, a heading, a caption.
    const char* const title = "the title or caption the printing window gives the page, the same for every row";
    each("Audit_report.RPT", {"{ReportTitle}"}, title);
    each("Monthly_Report.RPT", {"{ReportTitle}"}, title);
    each("Diet_List.Rpt", {"{ListTitle}"}, title);
    each("Patient_Ledger.RPT", {"{LedgerTitle}"}, title);
    each("LabResultViewer.rpt", {"{Heading}"}, title);
    each("List_Of_Proccess_Request.rpt", {"{StationTitle}"}, title);
    each("List_Of_Proccess_Request_AllPatient.rpt", {"{StationName}"}, title);
    each("NurseDischargeReport.rpt", {"{StationName}"}, title);
    each("RadioResult.Rpt", {"{Section}", "{InterpretationCaption}", "{DoctorCaption}:"}, title);
    each("ER_Census_By_PatientType.RPT", {":", "ER CENSUS BY PATIENT TYPE:"},
         "the patient type the nurse chose, heading the page with its page numbers");
    each("MonthlyCensus.RPT", {":"}, "the plan and variant of the site's census, as its menu row names them");

    // What the nurse chose in the report's dialog.
    const char* const chosen = "the station, shift, status or period the nurse chose in the report's dialog";
    for (const char* file : {"IncomeReportTRUZ.rpt", "Nurse_Station_Income_Detailed.RPT",
                             "Nurse_Station_Income_Summary.RPT", "ProcedureCountTRUZ.rpt"})
        each(file, {"Station {StationID}, from {DateFrom} to {DateTo}"}, chosen);
    each("ListProcedures.RPT", {"Station:"}, chosen);
    each("List_Of_All_PendingRequest_ByAll_Station.Rpt", {"Station:"}, chosen);
    each("ListDoctors.RPT", {"Status:"}, chosen);
    each("DailyERTransaction.RPT", {"Shift:"}, chosen);
    each("ERAdmissionRecord.RPT", {"Shift:"}, chosen);
    each("EROPDDiagnosisPerService.RPT", {"For the month of {ReportDate.Month}, service {ServiceID}"}, chosen);
    each("FluidInOut.RPT", {"Date:"}, "the sheet's day the nurse chose in the fluid window, whose lines are read");
    each("ER_Top10_LeadingCauses.rpt", {"Rank"}, "the line's place in the list, which the printed order is");

    // The user who prints, kept by no row.
    const char* const printer = "the user signed in who prints the page, whom no row keeps";
    each("ER_GrandCensus_Report_New_Tindel.RPT", {"Prepared by:"}, printer);
    each("MonthlyERCensus_BySpecialization.rpt", {"Prepared by:"}, printer);
    each("RadioResult.Rpt", {"Printed by:"}, printer);
    each("NursesNotes_PrintAll.rpt", {"Printed by {PrintedBy}"}, printer);
    each("LabResultViewer.rpt", {"Printed by {PrintedBy} ({StationID})"}, printer);

    // A page header repeating the visit (the page's key) with the page numbers.
    const char* const header = "the visit the page is keyed by, with the page numbers, atop every page";
    each("FluidInOut.RPT", {"FLUID INTAKE AND OUTPUT SHEET - {IDNum} - page {Page} of {Pages}"}, header);
    each("NursesNotes_PrintAll.rpt", {"NURSES NOTES - {IDNum} - page {Page} of {Pages}"}, header);
    each("Vital Signs.rpt", {"VITAL SIGNS - {IDNum} - page {Page} of {Pages}"}, header);

    // A reading's rich text, printed in wrapped paragraphs no caption row cuts into one value.
    const char* const reading = "the reading's rich text as the result was written, printed in wrapped paragraphs";
    for (const char* file : {"ABGResult.Rpt", "Pulmo_PrintResult.RPT", "PulmoResult_ABG_WithNValues.rpt"})
        each(file, {"INTERPRETATION"}, reading);
    each("EEGReport.Rpt", {"FINDINGS", "IMPRESSION"}, reading);
    each("EMG-NCVReport.Rpt", {"FINDINGS", "IMPRESSION"}, reading);
    each("RadioResult.Rpt", {"{Interpretation}"}, reading);

    // The hospital's own address under its name, given by the window as "Address" (the 2D echo's
    // single result as its first value).
    const char* const hospital = "the hospital's own address, the same on every page";
    for (const char* file : {"Clinical_Summary.RPT", "NursesNotes.rpt", "Physical_Exam.RPT"})
        each(file, {"{Address}"}, hospital);
    each("Exam_2DEcho_Adult.rpt", {"{Value0}"}, hospital);

    // What the nurse typed in the printing window, which no row keeps.
    each("ConsentToSpecialTreatmentProcedure.rpt", {"Name of treatment or procedure:"},
         "the treatment or procedure the nurse typed or picked in the consent window, which no row keeps; its "
         "walk reads the typed text on the page");

    // A chart's box the page names no visit of.
    each("LabResultPrinting-Tabular.rpt", {"Blood type:"},
         "the chart's blood-type box, which the chart fills for an admission only: the page names the patient, "
         "not the visit whose chart printed it");

    // The values other work on the tables is still to read (WindowPrintValuesUnread.h).
    u.insert(u.end(), StillUnread().begin(), StillUnread().end());
    return u;
    }();
    return unread;
}

} // namespace window_prints
