#pragma once

// What the lists of the report menus print on each line: the line's own visit (by the number its
// "Visit No." column prints) read from the visit's stored rows, column by column, through the one
// rule each value has (the disposition, the diagnosis, the account, the doctor, a person's name).
// The reports run at the demo's site and at the sites that have rows of their own.
#include "shell/reports/WindowPrintValues.h"

#include <initializer_list>
#include <utility>

namespace window_prints {

// A fact of an ER visit that a list prints.
enum class VisitFact
{
    ERNum,
    HospNum,
    Name,
    Sex,
    Age,        // at registration
    Registered, // date and time
    TimeIn,     // the time of registration
    Day,        // the day of registration
    Discharged,
    DischargeDay,
    Disposition,
    Diagnosis,
    DiagnosisCode, // the code the diagnosis rule picks
    Service,
    Doctor, // the first doctor, by the doctor rule
    Account,
    Address,
    Complaint,
    LOA,
    Approval,
    ReferredTo,
    ERCharges,  // the charges the ER posted that stand
    AdmittedAs, // the admission that came from the visit
    Kind,       // "ER" for a visit registered in the ER, else "OPD"
    Shift,      // the report's shift of its registration
    AdmissionType,
    NewOld,
};

// A visit's stored rows, by its number.
inline const QString kVisitRow = QStringLiteral(
    " FROM PATIENT_DATA..tbOutPatient o LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
    "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
    "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
    "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
    "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 "
    "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
    "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode "
    "LEFT JOIN BUILD_FILE..tbCoAdmissionType t ON t.AdmissionTypeID = o.AdmType "
    "LEFT JOIN PATIENT_DATA..tbPatientDiagnosis pd ON pd.IDNUM = o.IDNum AND pd.ORDERNUMBER = 1 "
    "LEFT JOIN BUILD_FILE..tbicddiagmain fdx ON fdx.code = TRIM(pd.DIAGNOSISID) "
    "LEFT JOIN BUILD_FILE..tbicddiagmain rdx ON rdx.code = TRIM(h.Diagnosis1) WHERE o.IDNum = ?");

// The diagnosis rule's columns of the visit, for Form::Diagnosis*.
inline QString VisitDiagnosisParts()
{
    return QStringLiteral("pd.DIAGNOSISID, fdx.Description, h.Diagnosis1, rdx.Description, ") +
           suite::WrittenDiagnosisSql(QStringLiteral("h"));
}

// What a list prints of the fact: the columns of the visit's rows and their form.
inline std::pair<QString, Form> VisitFactColumns(VisitFact fact)
{
    using F = VisitFact;
    switch (fact) {
    case F::ERNum:
        return {QStringLiteral("e.ERNum"), Form::Text};
    case F::HospNum:
        return {QStringLiteral("o.HospNum"), Form::Text};
    case F::Name:
        return {QStringLiteral("m.LastName, m.FirstName, m.MiddleName"), Form::Person};
    case F::Sex:
        return {QStringLiteral("m.SEX"), Form::Text};
    case F::Age:
        return {QStringLiteral("m.BirthDate, o.AdmDate"), Form::Years};
    case F::Registered:
        return {QStringLiteral("o.AdmDate"), Form::DateTime};
    case F::TimeIn:
        return {QStringLiteral("o.AdmDate"), Form::Time};
    case F::Day:
        return {QStringLiteral("o.AdmDate"), Form::Date};
    case F::Discharged:
        return {QStringLiteral("o.DcrDate"), Form::DateTime};
    case F::DischargeDay:
        return {QStringLiteral("o.DcrDate"), Form::Date};
    case F::Disposition:
        return {QStringLiteral("o.OPDStatus, o.DcrDate") + suite::DispositionSchemeColumns() + QStringLiteral(", ''"),
                Form::Disposition};
    case F::Diagnosis:
        return {VisitDiagnosisParts(), Form::ListDiagnosis};
    case F::DiagnosisCode:
        return {QStringLiteral("COALESCE(NULLIF(TRIM(pd.DIAGNOSISID), ''), TRIM(h.Diagnosis1))"), Form::Text};
    case F::Service:
        return {QStringLiteral("s.Service"), Form::Text};
    case F::Doctor:
        return {QStringLiteral("d.LastName, d.FirstName, d.MiddleName"), Form::Doctor};
    case F::Account:
        return {QStringLiteral("o.AccountNum, o.HospNum, c.Company"), Form::Account};
    case F::Address:
        return {QStringLiteral("m.HouseStreet, m.Barangay, a.Town, a.Province"), Form::Address};
    case F::Complaint:
        return {QStringLiteral("h.ChiefComplaints"), Form::Text};
    case F::LOA:
        return {QStringLiteral("o.LOANum"), Form::Text};
    case F::Approval:
        return {QStringLiteral("o.HMOApprovalNum"), Form::Text};
    case F::ReferredTo:
        return {QStringLiteral("e.ReferredTo"), Form::Text};
    case F::ERCharges:
        return {QStringLiteral("(SELECT SUM(") + suite::SignedAmount(QStringLiteral("b")) +
                    QStringLiteral(") FROM BILLING..tbBillOPDailyOut b WHERE b.IdNum = o.IDNum AND b.StationID = 'ER' AND ") +
                    suite::ChargeStands(QStringLiteral("b")) + u')',
                Form::Money};
    case F::AdmittedAs:
        return {QStringLiteral("(SELECT MIN(p.IDNum) FROM PATIENT_DATA..tbPatient p WHERE p.OPDIDNum = o.IDNum)"),
                Form::Text};
    case F::Kind:
        return {QStringLiteral("CASE WHEN e.IDNum IS NULL THEN 'OPD' ELSE 'ER' END"), Form::Text};
    case F::Shift:
        return {QStringLiteral("CASE WHEN CAST(strftime('%H', o.AdmDate) AS INTEGER) BETWEEN 6 AND 13 "
                               "THEN '1st Shift (6:00 AM - 2:00 PM)' WHEN CAST(strftime('%H', o.AdmDate) AS INTEGER) "
                               "BETWEEN 14 AND 21 THEN '2nd Shift (2:00 PM - 10:00 PM)' "
                               "ELSE '3rd Shift (10:00 PM - 6:00 AM)' END"),
                Form::Text};
    case F::AdmissionType:
        return {QStringLiteral("COALESCE(NULLIF(TRIM(t.AdmissionType), ''), 'NOT GIVEN')"), Form::Text};
    case F::NewOld:
        return {QStringLiteral("CASE WHEN UPPER(TRIM(o.OpdType)) = 'N' THEN 'NEW' ELSE 'OLD' END"), Form::Text};
    }
    return {};
}

// A column of a list of visits, its heading with the fact it prints (a group heading as
// "[group Field]").
inline LineColumn VisitColumn(const char* heading, VisitFact fact)
{
    const auto [columns, form] = VisitFactColumns(fact);
    return {QString::fromLatin1(heading), QStringLiteral("SELECT ") + columns + kVisitRow, form};
}

// A list of ER visits: each line read against the visit its "Visit No." column names.
inline WindowPrint VisitList(const char* file, std::initializer_list<std::pair<const char*, VisitFact>> columns)
{
    WindowPrint print{QString::fromLatin1(file), Family::ReportList, QString(), false, {}};
    print.lineKey = QStringLiteral("Visit No.");
    for (const auto& [heading, fact] : columns) {
        print.lines.push_back(VisitColumn(heading, fact));
        // A column and the group heading of one fact print one value by their nature.
        for (const auto& [other, same] : columns)
            if (same == fact && QLatin1String(other) != QLatin1String(heading) &&
                QLatin1String(heading).startsWith(QLatin1String("[group ")))
                print.alike.push_back({QString::fromLatin1(heading), QString::fromLatin1(other)});
    }
    return print;
}

inline std::vector<WindowPrint> ReportListPrints()
{
    using F = VisitFact;
    std::vector<WindowPrint> prints{
        VisitList("24HrCensus.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Time In", F::TimeIn}, {"Disposition", F::Disposition},
                   {"Discharged", F::Discharged}, {"[group Shift]", F::Shift}}),
        VisitList("AdmissionType_Monthly_Report.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Service", F::Service},
                   {"Disposition", F::Disposition}, {"[group AdmissionType]", F::AdmissionType}}),
        VisitList("Age Of Patient.RPT",
                  {{"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Date Registered", F::Registered}, {"Disposition", F::Disposition}}),
        VisitList("CensusAllPatient_WUG.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Account", F::Account}, {"Service", F::Service},
                   {"Doctor", F::Doctor}, {"[group Disposition]", F::Disposition}}),
        VisitList("Consultation Report.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Address", F::Address}, {"Registered", F::Registered},
                   {"Diagnosis", F::Diagnosis}}),
        VisitList("DOA_Repor.rpt",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Attending Doctor", F::Doctor}, {"Diagnosis", F::Diagnosis},
                   {"[group VisitDay]", F::Day}}),
        VisitList("DailyERLogbook.RPT",
                  {{"Date/Time", F::Registered}, {"ER No.", F::ERNum}, {"Hospital #", F::HospNum},
                   {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age}, {"Address", F::Address},
                   {"Diagnosis", F::Diagnosis}, {"Doctor", F::Doctor}, {"Disposition", F::Disposition}}),
        VisitList("DailyERTransaction.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Time In", F::TimeIn}, {"Account", F::Account},
                   {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition}, {"ER Charges", F::ERCharges},
                   {"[group Shift]", F::Shift}}),
        VisitList("DailyMonitorERLOATransaction.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Registered", F::Registered}, {"LOA No.", F::LOA},
                   {"Approval No.", F::Approval}, {"Diagnosis", F::Diagnosis}, {"ER Charges", F::ERCharges},
                   {"[group Account]", F::Account}}),
        VisitList("DailyOPDLogbook.RPT",
                  {{"Kind", F::Kind}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Time In", F::TimeIn}, {"Chief Complaint", F::Complaint}, {"Diagnosis", F::Diagnosis},
                   {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition}, {"[group VisitDay]", F::Day}}),
        VisitList("DeadonArrival.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Attending Doctor", F::Doctor}, {"Diagnosis", F::Diagnosis}}),
        VisitList("ER Absconded.rpt",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Left", F::Discharged}, {"Service", F::Service},
                   {"Doctor", F::Doctor}}),
        VisitList("ERAdmissionRecord.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Time In", F::TimeIn}, {"Chief Complaint", F::Complaint},
                   {"Service", F::Service}, {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition},
                   {"[group Shift]", F::Shift}}),
        VisitList("ERCensusPerHMO.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"LOA No.", F::LOA},
                   {"Approval No.", F::Approval}, {"Diagnosis", F::Diagnosis}, {"Disposition", F::Disposition},
                   {"[group Account]", F::Account}}),
        VisitList("ERCensusPerService.RPT",
                  {{"Registered", F::Registered}, {"ER No.", F::ERNum}, {"Hospital #", F::HospNum},
                   {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age}, {"Disposition", F::Disposition},
                   {"[group Service]", F::Service}}),
        VisitList("ERCensusPerType.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Service", F::Service}, {"Disposition", F::Disposition},
                   {"[group AdmissionType]", F::AdmissionType}}),
        VisitList("ERDeath_24hrConfinedPatient.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Out", F::Discharged},
                   {"Disposition", F::Disposition}, {"[group Disposition]", F::Disposition}}),
        VisitList("ERDischargeReport.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Registered", F::Registered},
                   {"Discharged", F::Discharged}, {"Diagnosis", F::Diagnosis}, {"Attending Doctor", F::Doctor},
                   {"Account", F::Account}, {"[group Disposition]", F::Disposition}}),
        VisitList("ERLogbookDetailedByService.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Attending Doctor", F::Doctor}, {"Diagnosis", F::Diagnosis}, {"Disposition", F::Disposition},
                   {"[group Service]", F::Service}}),
        VisitList("EROPDDiagnosisPerService.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Service", F::Service},
                   {"ICD-10", F::DiagnosisCode}, {"[group Diagnosis]", F::Diagnosis}}),
        VisitList("ER_Census_By_PatientType.RPT",
                  {{"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Registered", F::Registered}, {"Disposition", F::Disposition}, {"[group Account]", F::Account}}),
        VisitList("ER_Census_Report_New.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Time In", F::TimeIn}, {"Service", F::Service}, {"Attending Doctor", F::Doctor},
                   {"Account", F::Account}, {"Disposition", F::Disposition}, {"[group VisitDay]", F::Day}}),
        VisitList("ER_Daily_Admission_Census.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Discharged", F::Discharged}, {"Service", F::Service},
                   {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition}, {"Admitted As", F::AdmittedAs}}),
        VisitList("ER_Discharges_Report_New.RPT",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Registered", F::Registered}, {"Discharged", F::Discharged}, {"Attending Doctor", F::Doctor},
                   {"Disposition", F::Disposition}, {"[group VisitDay]", F::DischargeDay}}),
        VisitList("ER_Employees_Report.rpt",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Diagnosis", F::Diagnosis}, {"Doctor", F::Doctor}}),
        VisitList("ER_GrandCensus_Report_New_Tindel.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Time In", F::TimeIn}, {"Shift", F::Shift}, {"Discharged", F::Discharged},
                   {"[group Disposition]", F::Disposition}}),
        VisitList("ER_ProfServices_Report_Tindel.rpt",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Service", F::Service},
                   {"Diagnosis", F::Diagnosis}, {"[group Doctor]", F::Doctor}}),
        VisitList("ER_Registry_Report_Tindel.rpt",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Address", F::Address}, {"Registered", F::Registered},
                   {"Diagnosis", F::Diagnosis}, {"Disposition", F::Disposition}, {"[group Service]", F::Service}}),
        VisitList("Length Of Stay.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Discharged", F::Discharged},
                   {"Disposition", F::Disposition}}),
        VisitList("LengthOfStayDays.rpt",
                  {{"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Registered", F::Registered},
                   {"Discharged", F::Discharged}, {"Disposition", F::Disposition},
                   {"[group VisitDay]", F::DischargeDay}}),
        VisitList("MedicoLegalCensus.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Sex", F::Sex}, {"Age", F::Age},
                   {"Time In", F::TimeIn}, {"Chief Complaint", F::Complaint}, {"Diagnosis", F::Diagnosis},
                   {"Attending Doctor", F::Doctor}, {"Disposition", F::Disposition}}),
        VisitList("MonthlyCensus.RPT",
                  {{"Date", F::Day}, {"ER No.", F::ERNum}, {"Patient Name", F::Name}, {"Diagnosis", F::Diagnosis},
                   {"[group Account]", F::Account}}),
        VisitList("MonthlyERCensus_BySpecialization.rpt",
                  {{"Patient Name", F::Name}, {"Sex", F::Sex}, {"Registered", F::Registered}, {"Doctor", F::Doctor},
                   {"Disposition", F::Disposition}, {"[group Service]", F::Service}}),
        VisitList("MonthlyReport.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Service", F::Service}, {"New/Old", F::NewOld},
                   {"Diagnosis", F::Diagnosis}, {"[group Disposition]", F::Disposition}}),
        VisitList("PackageReport_Detailed.RPT",
                  {{"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Registered", F::Registered}, {"Disposition", F::Disposition}}),
        VisitList("PxWaitingTime.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Seen by", F::Doctor}}),
        VisitList("ReportERCensus.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Time Registered", F::TimeIn}, {"Account", F::Account}, {"Discharged", F::Discharged}}),
        VisitList("SummaryOfAdmAndDcr.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name},
                   {"Registered", F::Registered}, {"Discharged", F::Discharged}}),
        VisitList("Transferred.RPT",
                  {{"ER No.", F::ERNum}, {"Hospital #", F::HospNum}, {"Patient Name", F::Name}, {"Sex", F::Sex},
                   {"Age", F::Age}, {"Registered", F::Registered}, {"Transferred", F::Discharged},
                   {"Transferred to", F::ReferredTo}, {"Diagnosis", F::Diagnosis}}),
    };
    // The daily census lists the day's admissions (1) and the day's visits sent home (2) under the
    // day it counts them by.
    const auto census = std::find_if(prints.begin(), prints.end(), [](const WindowPrint& p) {
        return p.file == u"ER_Daily_Admission_Census.RPT";
    });
    census->lines.push_back({QStringLiteral("[group VisitDay]"),
                                   QStringLiteral("SELECT CASE WHEN ") + Given("CensusType") +
                                       QStringLiteral(" = '2' THEN o.DcrDate ELSE o.AdmDate END") + kVisitRow,
                                   Form::Date});
    return prints;
}

} // namespace window_prints
