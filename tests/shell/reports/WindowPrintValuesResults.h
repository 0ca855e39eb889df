#pragma once

// What the results of the ancillary departments print under their captions: each heart-station
// form by its request number, each pulmonary result by its transaction number, each neurology
// result by its file number, the laboratory's tabular results by the patient's hospital number.
// The forms of one department share one shape: one list of captions serves them all.
#include "shell/reports/WindowPrintValues.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace window_prints {

// The patient of a result as its page names him, by the hospital number of the result's row
// (`from` names the row's table as `r`).
inline QString ResultPatient(const QString& from)
{
    return QStringLiteral("SELECT TRIM(m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName)") + from +
           QStringLiteral(" JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum");
}

// A heart-station form: the exam of the log book, its two dates, its two doctors, and what the
// cardiologist found and made of it, each a block under its heading.
inline std::vector<StoredCaption> HeartFormCaptions()
{
    const QString row = QStringLiteral(" WHERE r.RequestNum = ?");
    const QString heart = QStringLiteral(" FROM Cardio..tbHrtLogBook r");
    return {
        {QStringLiteral("Patient:"), ResultPatient(heart) + row},
        {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT r.HospNum") + heart + row},
        {QStringLiteral("Exam:"), QStringLiteral("SELECT r.ExamName") + heart + row},
        {QStringLiteral("Exam date:"), QStringLiteral("SELECT r.TransDate") + heart + row, Form::DateTime},
        {QStringLiteral("Result date:"), QStringLiteral("SELECT r.ResultDate") + heart + row, Form::DateTime},
        {QStringLiteral("Attending:"), QStringLiteral("SELECT r.AttnDoctor") + heart + row},
        {QStringLiteral("Cardiologist:"), QStringLiteral("SELECT r.Cardiologist") + heart + row},
        {QStringLiteral("FINDINGS"), QStringLiteral("SELECT r.Findings") + heart + row},
        {QStringLiteral("INTERPRETATION"), QStringLiteral("SELECT r.Interpretation") + heart + row},
    };
}

// A result of a department the station keeps (pulmonary "PU", neurology "NE"), by the column its
// page prints as its number: the exam, its doctor by name, the patient and his sex.
inline std::vector<StoredCaption> AncillaryCaptions(const QString& department,
                                                    const QString& keyColumn,
                                                    const std::vector<std::pair<QString, QString>>& captions)
{
    const QString from = QStringLiteral(" FROM STATION..tbNurseAncillaryResults r");
    const QString row = QStringLiteral(" WHERE r.Department = '") + department + QStringLiteral("' AND r.") +
                        keyColumn + QStringLiteral(" = ?");
    std::vector<StoredCaption> stored;
    for (const auto& [caption, column] : captions) {
        if (column == u"Patient")
            stored.push_back({caption, ResultPatient(from) + row});
        else if (column == u"Sex")
            stored.push_back({caption,
                              QStringLiteral("SELECT m.Sex") + from +
                                  QStringLiteral(" JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum") + row});
        else if (column == u"Attending") // the doctor the chart names attending: the visit's second
            stored.push_back({caption,
                              QStringLiteral("SELECT TRIM(d.LastName || ', ' || d.FirstName || ' ' || "
                                             "COALESCE(d.MiddleName, ''))") +
                                  from +
                                  QStringLiteral(" JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = r.IDNum "
                                                 "JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID2") +
                                  row});
        else if (column == u"Doctor")
            stored.push_back(
                {caption,
                 QStringLiteral("SELECT r.DrLastName || ', ' || r.DrFirstName || ' ' || r.DrMiddleName") + from + row});
        else
            stored.push_back({caption,
                              QStringLiteral("SELECT r.") + column + from + row,
                              column.endsWith(QStringLiteral("Date")) ? Form::DateTime : Form::Text});
    }
    return stored;
}

// A laboratory result's mark (the result as `l`): a panic value over an abnormal one.
inline const QString kLabFlag =
    QStringLiteral("CASE WHEN l.IsPanic = 1 THEN 'PANIC' WHEN l.IsAbnormal = 1 THEN 'ABNORMAL' ELSE '' END");

// Every result print of the chart read against the stored rows.
// The laboratory results the viewer prints for a visit: the visit's head as the chart names it, and
// each verified result that stands of the request and charge slip chosen, under its section.
inline WindowPrint LabResultViewerPrint()
{
    const QString visit = QStringLiteral(" FROM PATIENT_DATA..tbMaster m JOIN ") + kVisits +
                          QStringLiteral(" o ON o.HospNum = m.HospNum LEFT JOIN PATIENT_DATA..tbPatient a ON a.IDNum = "
                                         "o.IDNum WHERE o.IDNum = ?");
    const QString chosen = QStringLiteral(" AND (") + Given("CSNumber") + QStringLiteral(" = '' OR l.ReferenceNum = ") +
                           Given("CSNumber") + QStringLiteral(") AND (") + Given("RequestNum") +
                           QStringLiteral(" = '' OR l.RequestNum = ") + Given("RequestNum") + u')';
    const QString results =
        QStringLiteral(" FROM LABORATORY..tbLabResults l LEFT JOIN LABORATORY..tbLabSection s ON s.SectionID = l.Section "
                       "WHERE l.IDNum = ? AND l.VerifiedDate IS NOT NULL AND COALESCE(l.RecordStatus, '') <> 'R'") +
        chosen + QStringLiteral(" ORDER BY COALESCE(s.SectionName, l.Section), l.Resultdate, l.Exam, l.ResultID");
    const auto line = LinesFrom(results);
    return {QStringLiteral("LabResultViewer.rpt"),
            Family::ResultPrint,
            QStringLiteral("Visit No.:"),
            false,
            {
                {QStringLiteral("Patient:"), QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName") + visit,
                 Form::Person},
                {QStringLiteral("Hospital No.:"), QStringLiteral("SELECT o.HospNum") + visit},
                {QStringLiteral("Age / Sex:"), QStringLiteral("SELECT ") + kChartAge + QStringLiteral(" || ' / ' || TRIM(m.SEX)") + visit},
                {QStringLiteral("Room:"), QStringLiteral("SELECT CASE WHEN a.IDNum IS NULL THEN 'ER/OPD' ELSE a.RoomID END") + visit},
                // The charge slip the printed results were posted on.
                {QStringLiteral("Charge slip:"),
                 QStringLiteral("SELECT COALESCE(MAX(l.ReferenceNum), '') FROM LABORATORY..tbLabResults l WHERE l.IDNum = ?") +
                     chosen},
            },
            {},
            {line("Date", "l.Resultdate", Form::DateTime), line("Examination", "l.Exam"), line("Result", "l.Result"),
             line("Unit", "l.Unit"), line("Normal values", "l.NormalValue"),
             {QStringLiteral("{Flag}"), QStringLiteral("SELECT ") + kLabFlag + results},
             line("[group SectionName]", "COALESCE(s.SectionName, l.Section)")}};
}

inline std::vector<WindowPrint> ResultPrints()
{
    std::vector<WindowPrint> prints{LabResultViewerPrint()};
    const auto add = [&prints](std::initializer_list<const char*> files,
                               const QString& key,
                               const std::vector<StoredCaption>& captions) {
        for (const char* file : files)
            prints.push_back({QString::fromLatin1(file), Family::ResultPrint, key, false, captions});
    };
    add({"AbdominalAorta2.rpt",
         "ArterialLower.rpt",
         "ArterialLower2.rpt",
         "ArterialUpper.rpt",
         "ArterialUpper2.rpt",
         "Carotid.rpt",
         "Carotid2.rpt",
         "Exam_Hemodynamic.rpt",
         "RenalArtery.rpt",
         "RenalArtery1.rpt",
         "ResultArterialLower.rpt",
         "ResultCarotid.rpt",
         "ResultDobutamine.rpt",
         "ResultECHO.rpt",
         "ResultHOLTER.rpt",
         "ResultStressEcho.rpt",
         "ResultTreadMill_Bruce.rpt",
         "ResultTreadMill_Elderly.rpt",
         "ResultTreadMill_LowPerf.rpt",
         "ResultTreadMill_ModBruce.rpt",
         "ResultVenousLower.rpt",
         "Transcranial.rpt",
         "VenousLower.rpt",
         "VenousUpper.rpt"},
        QStringLiteral("Request No.:"),
        HeartFormCaptions());

    // The pulmonary exam as both forms print it; the site's own form names the result's doctor
    // apart from the chart's attending one.
    using Captions = std::vector<std::pair<QString, QString>>;
    const auto pulmonary = [](Captions more) {
        Captions captions{
            {QStringLiteral("Patient:"), QStringLiteral("Patient")},
            {QStringLiteral("Hospital No.:"), QStringLiteral("HospNum")},
            {QStringLiteral("Exam:"), QStringLiteral("ExamName")},
            {QStringLiteral("Trans. date:"), QStringLiteral("TransDate")},
            {QStringLiteral("Result date:"), QStringLiteral("ResultDate")},
            {QStringLiteral("Sex:"), QStringLiteral("Sex")},
        };
        captions.insert(captions.end(), more.begin(), more.end());
        return AncillaryCaptions(QStringLiteral("PU"), QStringLiteral("RequestNum"), captions);
    };
    add({"Pulmo_PrintResult.RPT", "ABGResult.Rpt"},
        QStringLiteral("Trans. No.:"),
        pulmonary({{QStringLiteral("Doctor:"), QStringLiteral("Doctor")}}));
    add({"PulmoResult_ABG_WithNValues.rpt"},
        QStringLiteral("Trans. No.:"),
        pulmonary({{QStringLiteral("Result by:"), QStringLiteral("Doctor")},
                   {QStringLiteral("Attending:"), QStringLiteral("Attending")}}));
    // Its chart's boxes of the result's visit: the patient's age, the visit's room.
    const QString pulmonaryChart = QStringLiteral(
        " FROM STATION..tbNurseAncillaryResults r JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum LEFT JOIN "
        "PATIENT_DATA..tbPatient a ON a.IDNum = r.IDNum WHERE r.Department = 'PU' AND r.RequestNum = ?");
    prints.back().captions.push_back({QStringLiteral("Age:"), QStringLiteral("SELECT ") + kChartAge + pulmonaryChart});
    prints.back().captions.push_back(
        {QStringLiteral("Room:"),
         QStringLiteral("SELECT CASE WHEN a.IDNum IS NULL THEN 'ER/OPD' ELSE a.RoomID END") + pulmonaryChart});

    add({"EEGReport.Rpt", "EMG-NCVReport.Rpt"},
        QStringLiteral("File No.:"),
        AncillaryCaptions(QStringLiteral("NE"),
                          QStringLiteral("FileNumber"),
                          {
                              {QStringLiteral("Patient:"), QStringLiteral("Patient")},
                              {QStringLiteral("Hospital No.:"), QStringLiteral("HospNum")},
                              {QStringLiteral("Exam:"), QStringLiteral("ExamName")},
                              {QStringLiteral("Date:"), QStringLiteral("ResultDate")},
                              {QStringLiteral("Neurologist:"), QStringLiteral("Doctor")},
                          }));

    // The laboratory's results of the patient, every verified line under its section, as the
    // laboratory keeps them.
    const QString verified = QStringLiteral(
        " FROM LABORATORY..tbLabResults l LEFT JOIN LABORATORY..tbLabSection s ON s.SectionID = l.Section ");
    const QString kept = QStringLiteral(
        "l.VerifiedDate IS NOT NULL AND (l.RecordStatus IS NULL OR l.RecordStatus <> 'R') ORDER BY ");
    const QString bySection = QStringLiteral("COALESCE(s.SectionName, l.Section), l.Resultdate, l.Exam, l.ResultID");
    // Each line under its group heading (`group` its heading's column), the mark a list names
    // without a heading (`flag`, "(Flag)" or a form's "{Flag}").
    const auto labLines = [](const QString& from, const QString& flag, const char* group, const QString& grouped) {
        return std::vector<LineColumn>{
            {QStringLiteral("Date"), QStringLiteral("SELECT l.Resultdate") + from, Form::DateTime},
            {QStringLiteral("Examination"), QStringLiteral("SELECT l.Exam") + from},
            {QStringLiteral("Result"), QStringLiteral("SELECT l.Result") + from},
            {QStringLiteral("Unit"), QStringLiteral("SELECT l.Unit") + from},
            {QStringLiteral("Normal values"), QStringLiteral("SELECT l.NormalValue") + from},
            {flag, QStringLiteral("SELECT ") + kLabFlag + from},
            {QStringLiteral("[group ") + QLatin1String(group) + u']', QStringLiteral("SELECT ") + grouped + from},
        };
    };
    const QString sectionName = QStringLiteral("COALESCE(s.SectionName, l.Section)");
    prints.push_back({QStringLiteral("LabResultPrinting-Tabular.rpt"),
                      Family::ResultPrint,
                      QStringLiteral("Hospital No.:"),
                      false,
                      {{QStringLiteral("Patient:"),
                        QStringLiteral("SELECT TRIM(m.LastName || ', ' || m.FirstName || ' ' || "
                                       "m.MiddleName) FROM PATIENT_DATA..tbMaster m WHERE m.HospNum = ?")},
                       // The chart's age and sex boxes.
                       {QStringLiteral("Age / Sex:"), QStringLiteral("SELECT ") + kChartAge +
                                                          QStringLiteral(" || ' / ' || TRIM(m.SEX) FROM "
                                                                         "PATIENT_DATA..tbMaster m WHERE m.HospNum = ?")}},
                      {},
                      labLines(verified + QStringLiteral("WHERE l.HospNum = ? AND ") + kept + bySection,
                               QStringLiteral("{Flag}"), "SectionName", sectionName)});
    // The historical subreports printed into the tabular page: the patient's results of the
    // period the nurse gave, his earlier visits' among them, by section, then by examination. Their
    // row is the page's hospital number and the period each names in its title.
    const QString period = QStringLiteral(
        "JOIN (SELECT ? AS HospNum, ? AS DateFrom, ? AS DateTo) k ON k.HospNum = l.HospNum "
        "WHERE date(l.Resultdate) BETWEEN substr(k.DateFrom, 7, 4) || '-' || substr(k.DateFrom, 1, 2) || '-' || "
        "substr(k.DateFrom, 4, 2) AND substr(k.DateTo, 7, 4) || '-' || substr(k.DateTo, 1, 2) || '-' || "
        "substr(k.DateTo, 4, 2) AND ");
    const auto historical = [&](const char* file, const QString& title, const QString& order, const char* group,
                                const QString& grouped) {
        WindowPrint print{QString::fromLatin1(file),
                          Family::ResultPrint,
                          QStringLiteral("Hospital No\\.: (\\S+) .*") + title + QStringLiteral(" \\((\\S+) to (\\S+)\\)"),
                          false,
                          {},
                          {},
                          labLines(verified + period + kept + order, QStringLiteral("(Flag)"), group, grouped),
                          {},
                          QStringLiteral("LabResultPrinting-Tabular.rpt")};
        // Lines grouped by their examination stand under its name.
        if (QLatin1String(group) == u"Exam")
            print.alike = {{QStringLiteral("Examination"), QStringLiteral("[group Exam]")}};
        prints.push_back(print);
    };
    historical("Historical1.rpt", QStringLiteral("HISTORICAL RESULTS BY SECTION"), bySection, "SectionName", sectionName);
    historical("Historical2.rpt", QStringLiteral("HISTORICAL RESULTS BY EXAMINATION"), QStringLiteral("l.Exam, ") + bySection,
               "Exam", QStringLiteral("l.Exam"));
    // The verified results of a visit in one section (the one the report was given), under the
    // patient's hospital number, in the order they were resulted.
    const QString ofSection =
        QStringLiteral(" FROM LABORATORY..tbLabResults l LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = l.HospNum") +
        UserJoin(QStringLiteral("l.VerifiedBy")) + QStringLiteral(" WHERE l.IDNum = ? AND l.Section = ") +
        Given("Section") + QStringLiteral(" AND l.VerifiedDate IS NOT NULL AND (l.RecordStatus IS NULL OR l.RecordStatus "
                                          "<> 'R') ORDER BY l.Resultdate, l.Exam");
    for (const char* file :
         {"LabChemistry.rpt", "LabHematology.rpt", "LabImmunoSerology.rpt", "LabMicrobiology.rpt", "LabMicroscopic.rpt"})
        prints.push_back(
            {QString::fromLatin1(file),
             Family::ResultPrint,
             QStringLiteral("Visit No.:"),
             false,
             {},
             {},
             {
                 {QStringLiteral("Patient"), QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName") + ofSection,
                  Form::Person},
                 {QStringLiteral("Examination"), QStringLiteral("SELECT l.Exam") + ofSection},
                 {QStringLiteral("Result"), QStringLiteral("SELECT l.Result") + ofSection},
                 {QStringLiteral("Unit"), QStringLiteral("SELECT l.Unit") + ofSection},
                 {QStringLiteral("Normal Values"), QStringLiteral("SELECT l.NormalValue") + ofSection},
                 {QStringLiteral("(Flag)"), QStringLiteral("SELECT ") + kLabFlag + ofSection},
                 {QStringLiteral("Resulted"), QStringLiteral("SELECT l.Resultdate") + ofSection, Form::DateTime},
                 {QStringLiteral("Verified by"), QStringLiteral("SELECT ") + UserColumns(QStringLiteral("l.VerifiedBy")) + ofSection,
                  Form::User},
                 {QStringLiteral("[group HospNum]"), QStringLiteral("SELECT 'Hospital #: ' || l.HospNum") + ofSection},
             },
             // A normal result of a test read as positive or negative is its normal value, and it
             // has neither a unit nor a mark.
             {{QStringLiteral("Result"), QStringLiteral("Normal Values")},
              {QStringLiteral("Unit"), QStringLiteral("(Flag)")}}});

    // The trend of one exam of the visit, named by the visit, of the exam the nurse chose: the
    // visit's verified results of the exam, one a line (date, exam, result, normal values, no
    // headings), in the order resulted.
    const QString trend = QStringLiteral(
        " FROM LABORATORY..tbLabResults l WHERE l.IDNum = ? AND l.LabExamID = ") + Given("ExamID") +
        QStringLiteral(" AND l.VerifiedDate IS NOT NULL AND (l.RecordStatus IS NULL OR l.RecordStatus <> 'R') ORDER BY "
                       "l.Resultdate, l.Exam, l.ResultID");
    const auto trendLine = [&trend](const char* caption, const char* column, int place, Form form = Form::Text) {
        QStringList cells(4, QStringLiteral("[^\\n]*"));
        cells[place] = QStringLiteral("([^\\n]*)");
        cells[0] = place == 0 ? QStringLiteral("(\\d\\d/\\d\\d/\\d{4} [^\\n]*)")
                              : QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d[^\\n]*");
        return StoredCaption{QString::fromLatin1(caption), QStringLiteral("SELECT l.") + QLatin1String(column) + trend,
                             form, QStringLiteral("\\n") + cells.join(QStringLiteral("\\n")) + QStringLiteral("(?=\\n)"),
                             true};
    };
    prints.push_back({QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"),
                      Family::ResultPrint,
                      QStringLiteral("Visit No.:"),
                      false,
                      {{QStringLiteral("Patient:"), kPatientName},
                       // The chosen exam's code as the visit's results keep it.
                       {QStringLiteral("Examination code:"),
                        QStringLiteral("SELECT MAX(l.LabExamID) FROM LABORATORY..tbLabResults l WHERE l.IDNum = ? AND "
                                       "l.LabExamID = ") +
                            Given("ExamID")},
                       trendLine("{Resultdate}", "Resultdate", 0, Form::DateTime),
                       trendLine("{Exam}", "Exam", 1),
                       trendLine("{Result}", "Result", 2),
                       trendLine("{NormalValue}", "NormalValue", 3)}});
    return prints;
}

} // namespace window_prints
