// Rules every page of a visit keeps on the demo hospital, read on the pages: the visit's
// diagnosis (the final one, else the ER record's), an address without the parts the record leaves
// empty, a return counted under the department that issued it, and a heading only over lines that
// have something to head.
#include "shell/reports/DemoReports.h"
#include "suite/db/procs/CensusRules.h"

#include <QRegularExpression>

#include <functional>

#include <algorithm>
#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace {

class VisitPrintRules : public DemoReports
{
protected:
    QStringList Print(const char* file, const QVariantList& values)
    {
        return DemoReports::Print(QLatin1String(file), values);
    }

    // The cells of one visit's line of a register: from its visit number to the next visit's.
    static QString VisitLine(const QStringList& page, const QString& idNum)
    {
        static const QRegularExpression visit(QStringLiteral("^\\d{6}B$"));
        const qsizetype at = page.indexOf(idNum);
        if (at < 0)
            return {};
        QStringList cells;
        for (qsizetype i = at; i < page.size() && (i == at || !visit.match(page.at(i)).hasMatch()); ++i)
            cells << page.at(i);
        return cells.join(u' ');
    }

    // A cell's words found in their order on its line of the register: the columns beside it
    // wrap line by line in between.
    static bool PrintsInOrder(const QString& line, const QString& text)
    {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        qsizetype at = 0;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
            at = words.indexOf(word, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }

    // What a form prints after its "Diagnosis:" caption, on the caption's line or in the box beside
    // it (empty where that box is empty); null without the caption.
    static std::optional<QString> Diagnosis(const QStringList& page)
    {
        for (qsizetype i = 0; i < page.size(); ++i) {
            const QString line = page.at(i).simplified();
            if (line == QStringLiteral("Diagnosis:")) {
                // The next line is the box beside it, unless it is a caption of its own.
                static const QRegularExpression caption(QStringLiteral("^[A-Za-z][A-Za-z .#/]*:"));
                return i + 1 < page.size() && !caption.match(page.at(i + 1).trimmed()).hasMatch()
                           ? page.at(i + 1).simplified()
                           : QString();
            }
            if (line.startsWith(QStringLiteral("Diagnosis: ")))
                return line.mid(11);
        }
        return std::nullopt;
    }

    QString One(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        return rs.IsEmpty() ? QString() : rs.Text(0);
    }

};

// VILLANUEVA's visit has its diagnosis on the ER record only; the logbook and the data sheet
// print it as the certificate does, and the final diagnosis once he has one.
TEST_F(VisitPrintRules, TheLogbookAndTheDataSheetPrintTheVisitsDiagnosisByTheCertificatesRule)
{
    const QDate today = QDate::currentDate();
    const QString erRecord =
        One(QStringLiteral("SELECT Diagnosis1 FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '240002B'"));
    ASSERT_EQ(erRecord, QStringLiteral("S61.9"));
    for (const QString& code : {erRecord, QStringLiteral("I20.0")}) {
        SCOPED_TRACE(code.toStdString());
        if (code != erRecord)
            db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                                   "PRIMARYDIAGNOSIS) VALUES ('240002B', ?, 1, 'Y')"),
                    {code});
        const QString description =
            One(QStringLiteral("SELECT Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), {code});
        ASSERT_FALSE(description.isEmpty());

        const QStringList logbook = Print("DailyERLogbook.RPT", {today.addDays(-1), today, QStringLiteral("NURSE"),
                                                                 QString(), QStringLiteral("ALL"), QString()});
        const QString line = VisitLine(logbook, QStringLiteral("240002B"));
        ASSERT_FALSE(line.isEmpty()) << logbook.join(u'|').toStdString();
        EXPECT_TRUE(PrintsInOrder(line, description)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("NO DIAGNOSIS"))) << line.toStdString();
    }
}

// The forms of one visit that name its diagnosis (the data sheet, the minor-procedure sheet, the
// medical certificate) name the one the lists name, read from the stored rows by the lists' rule:
// the final diagnosis, else the ER record's code, else the text written on the record; a code
// without a description by the written text, else by itself; no line at all without any.
TEST_F(VisitPrintRules, EveryFormNamesTheVisitsDiagnosisAsTheListsDo)
{
    const struct
    {
        const char* name;
        const char* finalCode; // none when null
        const char* recordCode;
        const char* written;
    } cases[] = {
        {"the ER record's code", nullptr, "S61.9", "LACERATED WOUND"},
        {"a final diagnosis", "I20.0", "S61.9", "LACERATED WOUND"},
        {"a final code the ICD table does not know", "X99.9", "S61.9", "LACERATED WOUND"},
        {"an unknown code and no text", nullptr, "X99.9", ""},
        {"the written text only", nullptr, "", "LACERATED WOUND"},
        {"no diagnosis", nullptr, "", ""},
    };
    const QString visit = QStringLiteral("240002B");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), {visit});
        if (c.finalCode)
            db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                                   "PRIMARYDIAGNOSIS) VALUES (?, ?, 1, 'Y')"),
                    {visit, QString::fromLatin1(c.finalCode)});
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Diagnosis1 = ?, AdmDiagnosis = ? "
                               "WHERE IDNum = ?"),
                {QString::fromLatin1(c.recordCode), QString::fromLatin1(c.written), visit});

        const db::Recordset stored = db.Own().open(
            QStringLiteral("SELECT o.IDNum") + suite::VisitDiagnosisColumns() +
                QStringLiteral(" FROM PATIENT_DATA..tbOutPatient o") + suite::VisitDiagnosisJoins(QStringLiteral("o")) +
                QStringLiteral("WHERE o.IDNum = ?"),
            {visit});
        ASSERT_FALSE(stored.IsEmpty());
        const QString text = suite::DiagnosisText(stored.Value(QStringLiteral("DxCode")),
                                                  stored.Value(QStringLiteral("DxDescription")),
                                                  stored.Value(QStringLiteral("DxWritten")), QString());
        // The code beside the name, where the name is not the code itself.
        QString code = stored.Text(QStringLiteral("DxCode")).trimmed();
        if (code == text)
            code.clear();

        const struct
        {
            const char* file;
            QString value;
        } forms[] = {
            {"DataSheet.RPT", text + u' ' + code},
            {"MinorProcedureDataSheet.rpt", text},
            {"CertificateOutPatient.rpt", code.isEmpty() ? text : text + QStringLiteral(" (") + code + u')'},
        };
        for (const auto& form : forms) {
            const QStringList page = Print(form.file, {visit});
            const std::optional<QString> printed = Diagnosis(page);
            ASSERT_TRUE(printed) << form.file << ": " << page.join(u'|').toStdString();
            EXPECT_EQ(printed->toStdString(), form.value.simplified().toStdString())
                << form.file << ": " << page.join(u'|').toStdString();
        }
    }
}

// The census reports count and name a visit's diagnosis by the same rule: VILLANUEVA's visit,
// with S61.9 on its ER record only, counts under S61.9 on the leading causes and prints its text on
// the diagnosis summary; given a final diagnosis, it moves to that one on both.
TEST_F(VisitPrintRules, TheCensusReportsCountTheVisitsDiagnosisByTheCertificatesRule)
{
    const QDate today = QDate::currentDate();
    // The wounded visit came in today, whatever the hour the test runs at (the demo registered it
    // two hours before it was written).
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ? WHERE IDNum = '240002B'"),
            {QDateTime(today, QTime(0, 0, 1))});
    // The ER visits registered from `from` to `to` (both included) whose final diagnosis is
    // `code`, or that have none and `code` on their ER record.
    const auto visitsWith = [this](const QString& code, const QDate& from, const QDate& to) {
        return One(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient o "
                                  "JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                                  "LEFT JOIN PATIENT_DATA..tbPatientDiagnosis f ON f.IDNUM = o.IDNum AND f.ORDERNUMBER = 1 "
                                  "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
                                  "WHERE o.AdmDate >= ? AND o.AdmDate < ? AND (o.RecordStatus IS NULL OR "
                                  "o.RecordStatus <> 'R') AND (f.DIAGNOSISID = ? OR (f.DIAGNOSISID IS NULL AND "
                                  "h.Diagnosis1 = ?))"),
                   {QDateTime(from, QTime()), QDateTime(to.addDays(1), QTime()), code, code});
    };
    const QString wound = QStringLiteral("S61.9");
    for (const QString& finalCode : {QString(), QStringLiteral("I20.0")}) {
        SCOPED_TRACE(finalCode.toStdString());
        if (!finalCode.isEmpty())
            db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                                   "PRIMARYDIAGNOSIS) VALUES ('240002B', ?, 1, 'Y')"),
                    {finalCode});
        const QStringList causes = Print("ER_Top10_LeadingCauses.rpt", {today.addDays(-1), today});
        const QStringList summary = Print("SummaryERDiagnosis.RPT", {today.toString(QStringLiteral("MM/dd/yyyy")),
                                                                     QStringLiteral("NURSE"), QStringLiteral("D"), QString()});
        for (const QString& code : {wound, QStringLiteral("I20.0")}) {
            SCOPED_TRACE(code.toStdString());
            const QString description =
                One(QStringLiteral("SELECT Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), {code});
            // The leading causes: the code's line reads its description and its cases.
            const QString cases = visitsWith(code, today.addDays(-1), today);
            const qsizetype at = causes.indexOf(code);
            ASSERT_GT(at, 0) << causes.join(u'|').toStdString();
            EXPECT_EQ(causes.mid(at + 1, 2).join(u'|'), description + u'|' + cases) << causes.join(u'|').toStdString();
            // The day's summary: the description's line reads its patients; a diagnosis no visit
            // of the day has (the wound, once its visit has another final diagnosis, in the small
            // hours) has no line.
            const QString patients = visitsWith(code, today, today);
            const qsizetype line = summary.indexOf(description);
            if (patients == u"0") {
                EXPECT_EQ(line, -1) << summary.join(u'|').toStdString();
                continue;
            }
            ASSERT_GT(line, 0) << summary.join(u'|').toStdString();
            EXPECT_EQ(summary.value(line + 1), patients) << summary.join(u'|').toStdString();
        }
    }
}

// The station's discharged list names each visit's disposition as the ER record's scheme of the
// site reads its letter: "F" is absconded in the general scheme and referred at QARV, "X" is
// expired at QARV only; a letter the scheme lacks prints as stored.
TEST_F(VisitPrintRules, TheDischargedListNamesEachDispositionByTheSitesScheme)
{
    // The day of the demo's most ER discharges (past midnight, today's are few).
    std::map<QDate, int> perDay;
    db::Recordset all =
        db.Own().open(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbOutPatient WHERE VisitType = 'E' AND DcrDate "
                                     "IS NOT NULL AND (RecordStatus IS NULL OR RecordStatus <> 'R')"));
    for (all.MoveFirst(); !all.Eof(); all.MoveNext())
        ++perDay[all.DateTime(QStringLiteral("DcrDate")).date()];
    const QDate today = std::max_element(perDay.begin(), perDay.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    const db::Recordset discharged = db.Own().open(
        QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE VisitType = 'E' AND DcrDate >= ? AND "
                       "DcrDate < ? AND (RecordStatus IS NULL OR RecordStatus <> 'R') ORDER BY IDNum"),
        {QDateTime(today, QTime()), QDateTime(today.addDays(1), QTime())});
    const struct
    {
        const char* letter;
        const char* general;
        const char* qarv;
    } letters[] = {
        {"M", "DAMA / HAMA", "DAMA / HAMA"},
        {"F", "ABSCONDED", "REFERRED / TRANSFERRED"},
        {"X", "X", "EXPIRED"},
        {"T", "REFERRED / TRANSFERRED", "T"},
        {"A", "FOR ADMISSION", "FOR ADMISSION"},
    };
    ASSERT_GE(discharged.RecordCount(), static_cast<int>(std::size(letters)));
    QStringList visits;
    for (const QVariantList& row : discharged.Rows())
        visits << row.at(0).toString();
    for (size_t i = 0; i < std::size(letters); ++i)
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = ? WHERE IDNum = ?"),
                {QLatin1String(letters[i].letter), visits.at(qsizetype(i))});
    for (const bool qarv : {false, true}) {
        SCOPED_TRACE(qarv ? "QARV" : "general");
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"),
                {qarv ? QStringLiteral("QARV") : QStringLiteral("SRGH")});
        db.Conn().callProc(QStringLiteral("STATION..Nurse_dischargeList"), {QStringLiteral("ER"), today});
        Print("NurseDischargeReport.rpt", {QStringLiteral("Emergency Room"), QString(), QString()});
        ASSERT_FALSE(shown.isEmpty());
        for (size_t i = 0; i < std::size(letters); ++i) {
            SCOPED_TRACE(letters[i].letter);
            EXPECT_EQ(printed::CellOf(*shown.last().document, QStringLiteral("Visit No."), visits.at(qsizetype(i)),
                                      QStringLiteral("Disposition"))
                          .value_or(QStringLiteral("(no line)"))
                          .toStdString(),
                      qarv ? letters[i].qarv : letters[i].general);
        }
    }
}

// DOMINGO (280104B) came in at a quarter past one in the night: every report that counts by shift
// lists him on the report day that night belongs to (the one that began at six the evening
// before), in its third shift, and on no other day; the 24-hour census's night shift holds exactly
// the visits stored between ten that evening and six the next morning.
TEST_F(VisitPrintRules, EveryReportByShiftPutsANightVisitOnTheReportDayItsNightBelongsTo)
{
    const QString visit = QStringLiteral("280104B");
    const QDate evening = db.DemoDay().addDays(-3);
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AdmDate = ? WHERE IDNum = ?"),
            {QDateTime(evening.addDays(1), QTime(1, 15)), visit});
    const QDateTime admitted =
        suite::DateOf(db.Own().open(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {visit}).Value(0));
    // The report day runs from six in the morning: a visit before six belongs to the day before.
    const QDate reportDay = admitted.time() < QTime(6, 0) ? admitted.date().addDays(-1) : admitted.date();
    const QString night = QStringLiteral("3rd Shift (10:00 PM - 6:00 AM)");

    const struct
    {
        const char* file;
        std::function<QVariantList(const QDate&)> values;
        const char* site; // none for the demo's own
    } reports[] = {
        {"24HrCensus.RPT", [](const QDate& d) { return QVariantList{d, QStringLiteral("N1001"), QString()}; }, nullptr},
        {"ER_GrandCensus_Report_New_Tindel.RPT",
         [](const QDate& d) { return QVariantList{QStringLiteral("NURSE"), d, QString()}; }, "QARV"},
        {"DailyERTransaction.RPT", [](const QDate& d) { return QVariantList{d, d, QString(), QString()}; }, nullptr},
        {"ERAdmissionRecord.RPT",
         [](const QDate& d) { return QVariantList{d, QString(), QStringLiteral("S"), QString(), QString()}; }, nullptr},
        {"ERAdmissionRecord.RPT",
         [](const QDate& d) { return QVariantList{d, QString(), QStringLiteral("S"), QStringLiteral("3"), QString()}; },
         nullptr},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.file);
        if (report.site)
            db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {QLatin1String(report.site)});
        for (const QDate& day : {reportDay.addDays(-1), reportDay, reportDay.addDays(1)}) {
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
            Print(report.file, report.values(day));
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(printed::KeysOf(*shown.last().document, QStringLiteral("Visit No.")).contains(visit), day == reportDay);
        }
        if (report.site)
            db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'LWGH'"));
    }

    // The census's night: the stored visits of that night, each under the night shift.
    const db::Recordset stored = db.Own().open(
        QStringLiteral("SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                       "WHERE o.AdmDate >= ? AND o.AdmDate < ? AND (o.RecordStatus IS NULL OR o.RecordStatus <> 'R')"),
        {QDateTime(reportDay, QTime(22, 0)), QDateTime(reportDay.addDays(1), QTime(6, 0))});
    QStringList nightVisits;
    for (const QVariantList& row : stored.Rows())
        nightVisits << row.at(0).toString();
    Print("24HrCensus.RPT", {reportDay, QStringLiteral("N1001"), QString()});
    const reports::ReportDocument& census = *shown.last().document;
    QStringList underNight;
    for (const QString& key : printed::KeysOf(census, QStringLiteral("Visit No.")))
        if (printed::GroupOf(census, QStringLiteral("Visit No."), key) == night)
            underNight << key;
    nightVisits.sort();
    underNight.sort();
    EXPECT_EQ(underNight, nightVisits);
    EXPECT_TRUE(underNight.contains(visit));
}

// At a hospital whose registration asks for the working diagnosis (and leaves the admitting one
// blank), the data sheet it prints at once names the working diagnosis the registration stored, as
// do the other forms and the lists, for a visit no code names yet and no result has written on.
TEST_F(VisitPrintRules, AtAWorkingDiagnosisSiteEveryPrintNamesTheWorkingDiagnosisTheRegistrationWrote)
{
    const QString visit = QStringLiteral("280104B");
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'ERWorkingDiagnosis'"));
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), {visit});
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Diagnosis1 = NULL, AdmDiagnosis = NULL, "
                           "Findings = NULL, WorkingDiagnosis = 'CHEST PAIN, R/O ACS' WHERE IDNum = ?"),
            {visit});
    const QString working =
        One(QStringLiteral("SELECT WorkingDiagnosis FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {visit});
    ASSERT_EQ(working, QStringLiteral("CHEST PAIN, R/O ACS"));

    for (const char* form : {"DataSheet.RPT", "MinorProcedureDataSheet.rpt", "CertificateOutPatient.rpt"}) {
        const QStringList page = Print(form, {visit});
        const std::optional<QString> printed = Diagnosis(page);
        ASSERT_TRUE(printed) << form << ": " << page.join(u'|').toStdString();
        EXPECT_EQ(printed->toStdString(), working.toStdString()) << form;
    }
    const QDateTime admitted =
        suite::DateOf(db.Own().open(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {visit}).Value(0));
    const QStringList logbook = Print("DailyERLogbook.RPT", {admitted.date(), admitted.date(), QStringLiteral("NURSE"),
                                                             QString(), QStringLiteral("ALL"), QString()});
    const QString line = VisitLine(logbook, visit);
    ASSERT_FALSE(line.isEmpty()) << logbook.join(u'|').toStdString();
    EXPECT_TRUE(PrintsInOrder(line, working)) << line.toStdString();

    // Where the registration writes the admitting diagnosis, the working text is none of its own.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '0' WHERE Field = 'ERWorkingDiagnosis'"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET AdmDiagnosis = 'CHEST PAIN' WHERE IDNum = ?"), {visit});
    EXPECT_EQ(Diagnosis(Print("DataSheet.RPT", {visit})).value_or(QStringLiteral("(none)")).toStdString(), "CHEST PAIN");
}

// The data sheet's "Disposition:" names the visit's stored letter as the ER record captions it at
// the site and setting, as every list does; never the discharge remarks (the medical certificate
// prints those, as its window's nurse typed them for it).
TEST_F(VisitPrintRules, TheFormsNameTheStoredDispositionAsTheRecordCaptionsIt)
{
    const QString visit = QStringLiteral("280104B"); // DOMINGO, stored "D"
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DischargeRemarks = 'BROUGHT BY BARANGAY TANOD', "
                           "ReferredTo = NULL WHERE IDNum = ?"),
            {visit});
    ASSERT_EQ(One(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {visit}), QStringLiteral("D"));
    const struct
    {
        const char* site;
        bool keld;
        const char* letter;
        const char* name;
    } cases[] = {
        {"LWGH", false, "D", "D.O.A. / DEATH"}, {"QZ", false, "D", "TRANSFERRED"}, {"QZ", false, "T", "REFERRED"},
        {"LWGH", true, "T", "KELD"},            {"QARV", false, "D", "D.O.A."},    {"ZOEB", false, " ", "MINOR OR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " letter \"" + c.letter + (c.keld ? "\" with KELD" : "\""));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {QLatin1String(c.site)});
        db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = 'ERAdmDcrDisposition'"),
                {c.keld ? QStringLiteral("1") : QStringLiteral("0")});
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = ? WHERE IDNum = ?"), {QLatin1String(c.letter), visit});
        for (const char* form : {"DataSheet.RPT"}) {
            const QStringList page = Print(form, {visit});
            EXPECT_EQ(PrintedValue(page, QStringLiteral("Disposition:")).value_or(QStringLiteral("(none)")).toStdString(),
                      c.name)
                << form << ": " << page.join(u'|').toStdString();
        }
    }
}

// The rooming-in authority prints the patient's sex as the other forms of its sites do.
TEST_F(VisitPrintRules, TheRoomingInAuthorityPrintsTheSexAsItsSitesOtherForms)
{
    const QString visit = QStringLiteral("280104B");
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QZ'"));
    ASSERT_EQ(One(QStringLiteral("SELECT m.SEX FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbMaster m "
                                 "ON m.HospNum = o.HospNum WHERE o.IDNum = ?"),
                  {visit}),
              QStringLiteral("M"));
    const QStringList rooming = Print("AuthorityToRoomingIn.rpt", {visit});
    EXPECT_EQ(PrintedValue(rooming, QStringLiteral("Sex:")).value_or(QStringLiteral("(none)")).toStdString(), "MALE")
        << rooming.join(u'|').toStdString();
    for (const char* form : {"AcknowledgementForm.rpt", "AuthorizationForm.rpt"}) {
        const QStringList page = Print(form, {visit});
        EXPECT_TRUE(page.join(u' ').contains(QStringLiteral("MALE"))) << form << ": " << page.join(u'|').toStdString();
    }
}

// A code the ICD table has no description for heads its line of the leading causes once.
TEST_F(VisitPrintRules, TheLeadingCausesPrintACodeWithoutDescriptionOnce)
{
    const QString visit = QStringLiteral("280104B");
    const QString code = QStringLiteral("X99.9");
    ASSERT_TRUE(One(QStringLiteral("SELECT Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), {code}).isEmpty());
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), {visit});
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Diagnosis1 = ? WHERE IDNum = ?"), {code, visit});
    const QDateTime admitted =
        suite::DateOf(db.Own().open(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {visit}).Value(0));
    const QStringList causes = Print("ER_Top10_LeadingCauses.rpt", {admitted.date(), admitted.date()});
    EXPECT_EQ(causes.count(code), 1) << causes.join(u'|').toStdString();
    EXPECT_FALSE(causes.join(u' ').contains(code + u' ' + code)) << causes.join(u'|').toStdString();
}

TEST_F(VisitPrintRules, AnAddressWithoutStreetOrBarangayPrintsFromItsTown)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET HouseStreet = '', Barangay = NULL WHERE HospNum = '10002'"));
    const QString town = One(QStringLiteral("SELECT a.Town FROM PATIENT_DATA..tbMaster m JOIN BUILD_FILE..tbCoAddress a "
                                            "ON a.ZipCode = m.ZipCode WHERE m.HospNum = '10002'"));
    const QString province = One(QStringLiteral("SELECT a.Province FROM PATIENT_DATA..tbMaster m JOIN "
                                                "BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode WHERE m.HospNum = '10002'"));
    ASSERT_FALSE(town.isEmpty());

    const QDate today = QDate::currentDate();
    const QStringList logbook = Print("DailyERLogbook.RPT", {today.addDays(-1), today, QStringLiteral("NURSE"), QString(),
                                                             QStringLiteral("ALL"), QString()});
    const QString line = VisitLine(logbook, QStringLiteral("240002B"));
    EXPECT_TRUE(line.contains(town)) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral(", ") + town)) << line.toStdString();

    const QStringList sheet = Print("DataSheet.RPT", {QStringLiteral("240002B")});
    EXPECT_EQ(MisprintedLines(sheet, {{QStringLiteral("Address:"), town + QStringLiteral(", ") + province}}).toStdString(),
              "")
        << sheet.join(u'|').toStdString();
}

// DELA PAZ returned a nebule to the pharmacy: her ledger counts it under the pharmacy, by name.
TEST_F(VisitPrintRules, TheLedgerCountsAReturnUnderTheDepartmentThatIssuedIt)
{
    ASSERT_GT(One(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = '240001B' AND "
                                 "RevenueID = 'PC'")).toInt(),
              0);
    const QString pharmacy = One(QStringLiteral("SELECT ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'PH'"));
    QVariantList values;
    for (int i = 0; i < 16; ++i)
        values << QString();
    values[8] = QStringLiteral("240001B");
    const QStringList ledger = Print("Patient_Ledger.RPT", values);
    // The returned nebule's line stands under the pharmacy's name, never under the return's code.
    EXPECT_FALSE(ledger.contains(QStringLiteral("PC"))) << ledger.join(u'|').toStdString();
    const qsizetype memo = ledger.indexOf(QStringLiteral("-30.00"));
    ASSERT_GT(memo, 3) << ledger.join(u'|').toStdString();
    EXPECT_EQ(ledger.mid(memo - 5, 5).value(1), pharmacy) << ledger.join(u'|').toStdString();
}

// The demo's cash slip 3000 names no requesting doctor: no heading over its lines; named, the
// heading names him.
TEST_F(VisitPrintRules, AnAssessmentSlipHeadsItsLinesOnlyWithADoctor)
{
    for (const QString& doctor : {QString(), QStringLiteral("SALVADOR, ERNESTO")}) {
        SCOPED_TRACE(doctor.toStdString());
        db.Exec(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RequestDocName = ? WHERE AssessNum = '3000'"), {doctor});
        db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_ER_PrintAssessment"), {QStringLiteral("3000")});
        QVariantList values{QStringLiteral("3000")};
        for (int i = 1; i < 17; ++i)
            values << QString();
        const QStringList slip = Print("Assessment_Slip_BlankForm.rpt", values);
        ASSERT_TRUE(slip.join(u' ').contains(QStringLiteral("CHEST PA"))) << slip.join(u'|').toStdString();
        QStringList headings;
        for (const QString& line : slip)
            if (line.startsWith(QStringLiteral("Requesting doctor:")))
                headings << line;
        EXPECT_EQ(headings.join(u'|').toStdString(),
                  doctor.isEmpty() ? std::string() : ("Requesting doctor: " + doctor).toStdString());
    }
}

// The nerve study prints each stored result of its file once, under its own study: the nerve
// conduction readings under "NERVE CONDUCTION STUDY", an electromyography's (section "E") under
// "ELECTROMYOGRAPHY"; a file without an electromyography lists none there.
TEST_F(VisitPrintRules, TheNerveStudyPrintsEachResultOnceUnderItsOwnStudy)
{
    const QString file = QStringLiteral("EMG-202");
    const QString hospNum = One(QStringLiteral("SELECT HospNum FROM STATION..tbNurseAncillaryResults WHERE FileNumber = ?"), {file});
    ASSERT_FALSE(hospNum.isEmpty());
    const auto print = [&] {
        shown.clear();
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\EMG-NCVReport.Rpt"), {file});
        shell::LoadSubreport(QStringLiteral("NCVDataReport"), {file, hospNum});
        shell::LoadSubreport(QStringLiteral("EMGDataReport"), {file, hospNum});
        shell::ShowReport(false, QStringLiteral("Neurology Results Viewing"), false, false, 125);
        return shown.isEmpty() ? nullptr : shown.last().document.get();
    };
    const auto lines = [](const reports::ReportDocument& page, const char* study) {
        QStringList read;
        for (const QStringList& line :
             printed::RowsUnder(printed::TextsOf(page, QLatin1String(study)), {QStringLiteral("Study"), QStringLiteral("Values")}))
            read << line.join(QStringLiteral(" / "));
        return read;
    };
    const auto stored = [this, &file](const char* section) {
        QStringList rows;
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT ExamName, ReadingData FROM STATION..tbNurseAncillaryResults WHERE FileNumber = ? AND "
                           "COALESCE(Section, '') ") + QLatin1String(section) + QStringLiteral(" ORDER BY ResultID"),
            {file});
        for (const QVariantList& row : rs.Rows())
            rows << row.at(0).toString() + QStringLiteral(" / ") + row.at(1).toString();
        return rows;
    };

    const reports::ReportDocument* page = print();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(stored("<> 'E'").size(), 1);
    EXPECT_EQ(lines(*page, "NCVDataReport"), stored("<> 'E'"));
    EXPECT_EQ(lines(*page, "EMGDataReport"), QStringList());

    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseAncillaryResults (Department, RequestNum, IDNum, HospNum, "
                           "ExamCode, ExamName, ResultDate, Interpretation, Section, FileNumber, ReadingData) SELECT "
                           "Department, RequestNum, IDNum, HospNum, ExamCode, 'ELECTROMYOGRAPHY, BOTH LOWER EXTREMITIES', "
                           "ResultDate, 'NORMAL STUDY.', 'E', FileNumber, 'NO FIBRILLATIONS, NORMAL MOTOR UNITS' FROM "
                           "STATION..tbNurseAncillaryResults WHERE FileNumber = ?"),
            {file});
    page = print();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(lines(*page, "NCVDataReport"), stored("<> 'E'"));
    EXPECT_EQ(lines(*page, "EMGDataReport"), stored("= 'E'"));
}

} // namespace
