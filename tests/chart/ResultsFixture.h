/*
 * Prepares a database with two patients and their visits, and opens the chart on it as the patient
 * list would. A test first adds result rows with the department helpers and sets the site and
 * print flag, then calls OpenChart, chooses a page and clicks a row. Reports opened by View
 * collect in shown, whose file names ShownFiles gives in order. A result list loads when its page
 * is first entered, so rows added after that appear only on a refresh. The database, shown and the
 * message box come from the base fixture.
 */
#pragma once

#include "ChartReportFixture.h"

#include "chart/ChartWindows.h"
#include "chart/results/LabResults.h"
#include "chart/results/ResultsTab.h"
#include "registration/ChartHandOver.h"
#include "support/Find.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

// A chart with the result components, two patients with ER visits, and helpers that add
// results of each department.
class ResultsFixture : public ChartReportFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since the inserts below need its database.
        ChartReportFixture::SetUp();
        chart::RegisterWindows();
        shell::Siblings().LabResultViewer = suite::CreateLabResultViewer();
        Patient(QStringLiteral("RS0001"), QStringLiteral("ACACIA"), QStringLiteral("NINA"));
        // kAddress repeats these two parts joined by a comma and a blank, so the two must be
        // changed together.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET HouseStreet = '3 LUNA ST.', Barangay = 'PANTAL' "
                               "WHERE HospNum = 'RS0001'"));
        ErVisit(QStringLiteral("R91001B"), QStringLiteral("RS0001"));
        Patient(QStringLiteral("RS0002"), QStringLiteral("BANABA"), QStringLiteral("OSCAR"));
        ErVisit(QStringLiteral("R91002B"), QStringLiteral("RS0002"));
        Rights(QStringLiteral("N1001"), QStringLiteral("|1|10|11"));
        // U001 is the item code that Radiology() uses by default.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam) VALUES "
                               "('U001', 'WHOLE ABDOMEN ULTRASOUND')"));
    }

    void TearDown() override
    {
        // A test stopped by an ASSERT leaves its chart open. It has to go before the viewer and
        // the base it may still use. ChartWindow must read null once a test has deleted its chart,
        // or the chart would be deleted twice.
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        shell::Siblings().LabResultViewer.reset();
        ChartReportFixture::TearDown();
    }

    // The first patient's address whole, as its master record gives it.
    inline static const QString kAddress = QStringLiteral("3 LUNA ST., PANTAL");

    void Site(const QString& code)
    {
        // There is no WHERE, so each row of the table gets the code. The tests set it before they
        // open the chart.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {code});
    }
    void NursePrint(bool on)
    {
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsNursePrint = ?"), {on ? 1 : 0});
    }

    chart::frmFinal* OpenChart(const QString& hosp, const QString& idNum, int tab = chart::frmFinal::ViewResults)
    {
        registration::ChartRequest request{hosp, idNum, tab, std::nullopt};
        // Null when what was opened is not a frmFinal, so callers assert the result before using
        // it.
        auto* c = qobject_cast<chart::frmFinal*>(registration::OpenChart(nullptr, request));
        // Work the chart has put off to its timer is done here at once, so a test can look at the
        // lists without running the event loop. A stopped timer means there is nothing to do.
        if (c && c->Timer1->isActive())
            c->Timer1_Timer();
        return c;
    }
    chart::frmFinal* OpenFirst() { return OpenChart(QStringLiteral("RS0001"), QStringLiteral("R91001B")); }

    // A resulted radiology exam ("XR", "US", "CT") of a visit with its interpretation.
    void Radiology(const QString& section, const QString& requestNum, const QString& idNum, const QString& exam,
                   const QVariant& interpretation, const QVariant& radCode = QStringLiteral("RAD01"),
                   const QString& itemCode = QStringLiteral("U001"), const QString& sectionId = QString())
    {
        // HospNum is stored blank, so the row is tied to the patient by the visit number alone.
        db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbRadioResultMaster (RequestNum, RevenueID, IDNum, HospNum, "
                               "ItemCode, ExamName, TransDate, ResultDate, DrLastName, DrFirstName, DrMiddleName, "
                               "XrayNum, TelNum, ControlNum, RadCode, Radiologist2, Remarks, RoomID, FileNum, "
                               "TranscribedBy, VerifiedBy, XraySectionID) VALUES (?, ?, ?, '', ?, ?, "
                               "'2026-12-14 08:00:00', '2026-12-14 09:30:00', 'MANALO', 'GRACE', '', 'F-1', 'T-1', "
                               "'CN-1', ?, 'DR. TWO', 'SEE ME', 'ER-3', 'FN-7', 'TR01', 'VR01', ?)"),
                {requestNum, section, idNum, itemCode, exam, radCode, sectionId});
        // Any section other than XR and US ends in the CT table.
        const QString table = section == u"XR"   ? QStringLiteral("RADIOLOGY..tbXRResult")
                              : section == u"US" ? QStringLiteral("RADIOLOGY..tbUlResult")
                                                 : QStringLiteral("RADIOLOGY..tbCTResult");
        // Ultrasound gets a result row even when the interpretation is null, and it carries the
        // item code as well. For the others a null writes no result row, which leaves an exam in
        // the master without an interpretation.
        if (section == u"US")
            db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbUlResult (Requestnum, ItemCode, Interpretation) "
                                   "VALUES (?, ?, ?)"),
                    {requestNum, itemCode, interpretation});
        else if (!interpretation.isNull())
            db.Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (Requestnum, Interpretation) VALUES (?, ?)"),
                    {requestNum, interpretation});
    }

    // A result of rehabilitation ("PT"), nuclear ("NU"), pulmonary ("PU") or neurology ("NE").
    void Ancillary(const QString& dept, const QString& requestNum, const QString& idNum, const QString& formType = {},
                   const QString& section = {}, const QString& fileNumber = {})
    {
        // HospNum is RS0001 whatever visit is passed. The exam name is built from department and
        // request, so NU with NU2 gives "NU EXAM NU2".
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseAncillaryResults (Department, RequestNum, RefNum, IDNum, "
                               "HospNum, ExamCode, ExamName, TransDate, ResultDate, DrLastName, DrFirstName, "
                               "DrMiddleName, Interpretation, Result, InitialEvaluation, Endorsement, FormType, Section, "
                               "FileNumber) VALUES (?, ?, 'CS1', ?, 'RS0001', 'E1', ?, '2026-12-14 07:00:00', "
                               "'2026-12-14 10:00:00', 'LIM', '', '', 'READS WELL', 'RESULT TEXT', 'EVAL TEXT', "
                               "'ENDORSE TEXT', ?, ?, ?)"),
                {dept, requestNum, idNum, dept + QStringLiteral(" EXAM ") + requestNum, formType, section, fileNumber});
    }

    // A heart-station exam; `package` names the package a member belongs to.
    void Heart(const QString& requestNum, const QString& idNum, const QString& form, const QString& package = {},
               const QVariant& treadmill = {})
    {
        // The treadmill type is bound before the package, the reverse of the parameter order.
        // HospNum is RS0001 even for a visit of the second patient; only IDNum tells such rows
        // apart.
        db.Exec(QStringLiteral("INSERT INTO Cardio..tbHrtLogBook (RequestNum, IDNum, HospNum, ExamName, TransDate, "
                               "ResultDate, FormType, TreadmillType, AttnDoctor, Cardiologist, PackageNum) VALUES "
                               "(?, ?, 'RS0001', ?, '2026-12-14 07:00:00', '2026-12-14 08:00:00', ?, ?, 'DR. ATTN', "
                               "'DR. CARDIO', ?)"),
                {requestNum, idNum, QStringLiteral("HEART ") + requestNum, form, treadmill, package});
    }

    // A verified laboratory result.
    void Lab(const QString& requestNum, const QString& slip, const QString& idNum, const QString& section,
             const QString& examId, const QString& exam, const QString& result, const QString& when,
             const QString& normal = QStringLiteral("1 - 9"))
    {
        // The one time passed serves as both result and verification date, which is what makes the
        // result a verified one.
        db.Exec(QStringLiteral("INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, "
                               "StationID, Section, LabExamID, Exam, Result, NormalValue, Resultdate, VerifiedDate) "
                               "VALUES (?, ?, 'RS0001', ?, 'ER', ?, ?, ?, ?, ?, ?, ?)"),
                {requestNum, slip, idNum, section, examId, exam, result, normal, when, when});
    }
    void Sections()
    {
        // The names are uneven and should stay so: SER has blanks on both sides, and HEM and LOW
        // differ only in case.
        db.Exec(QStringLiteral("INSERT INTO LABORATORY..tbLabSection (SectionID, SectionName) VALUES "
                               "('CHE', 'BLOOD CHEMISTRY'), ('HEM', 'HEMATOLOGY'), ('SER', ' SEROLOGY '), "
                               "('MIC', 'MICBIOLOGY'), ('LOW', 'Hematology')"));
    }

    static chart::ResultsTab& Results(chart::frmFinal& c) { return *c.results(); }
    // Choosing the page that is already current sends no change signal, so nothing loads. To enter
    // a page again, a test has to go to another one first.
    static void Choose(chart::frmFinal& c, int page) { c.tabSSTab2->setCurrentIndex(page); }

    // Clicks a data row of a result list.
    static void ClickRow(ui::FlexGrid& grid, int row)
    {
        // Click carries no row, so the row must be set before the signal is sent; the handler can
        // learn it only from the grid.
        grid.SetRow(row);
        emit grid.Click();
    }

    QStringList ShownFiles() const
    {
        // Names are in the order the reports were opened and include those of earlier views,
        // unless the test has cleared shown.
        QStringList files;
        for (const auto& s : shown)
            files << FileName(s);
        return files;
    }
};
