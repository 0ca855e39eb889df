// The laboratory request form reprints, the verified-results printing window, the historical
// report's exam choice and the pathology request, on the windows as the nurse reaches them.
#include "chart/orders/LabFormReprints.h"

#include "ResultsFixture.h"
#include "chart/ChartActions.h"
#include "chart/orders/PathologyRequest.h"
#include "chart/results/RadiologyResults.h"
#include "chart/results/VerifiedResultsWindow.h"
#include "chart/results/frmSelectLabExam.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/LookupGlobals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "reports/ReportData.h"
#include "shell/reports/PrintedPage.h"
#include "suite/components/SiblingComponents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using chart::frmAutoPrint;
using chart::frmCytology;
using chart::frmPrintRequestForm;
using chart::frmReprintLabForm;
using chart::frmReprintLabFormQARV;

class LabFormsFixture : public ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        chart::InstallLabReportOutput();
        Sections();
        // The sign-in answers with `signIn`; other windows go to `onModal`.
        ui::SetModalHook([this](QDialog* dialog) -> int {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                foundation::G().ValidatedUserID = signIn;
                return signIn.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
            }
            modals << dialog->objectName();
            if (onModal)
                onModal(dialog);
            return QDialog::Accepted;
        });
    }

    // A laboratory request of the ER; `slip` empty: not charged yet.
    void LabLine(const QString& req,
                 const QString& idNum,
                 const QString& item,
                 const QString& section,
                 const QString& stat,
                 const QString& group,
                 const QString& slip,
                 const QString& transplant = "0",
                 const QString& dialysis = "1")
    {
        db.Exec(QStringLiteral(
                    "INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientKind, "
                    "RevenueID, ItemID, Description, SectionID, Requestdate, RequestDocName, UserID, "
                    "StationID, Stat, SpecimenID, TransplantID, DialysisID, PrintGroup, ReferenceNum) "
                    "VALUES (?, (SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?), ?, 'O', "
                    "'LB', ?, ?, ?, '2026-12-14 08:30:00', 'DR. SALVADOR', 'N1009', 'ER', ?, 'S01', ?, ?, ?, ?)"),
                {req,
                 idNum,
                 idNum,
                 item,
                 item + QStringLiteral(" EXAM"),
                 section,
                 stat,
                 transplant,
                 dialysis,
                 group.isEmpty() ? QVariant() : QVariant(group),
                 slip.isEmpty() ? QVariant() : QVariant(slip)});
    }
    // Three requests of the first patient on two forms, one of the second patient.
    void TwoForms()
    {
        LabLine("RQ1", "R91001B", "L001", "HEM", "Y", "G1", "CS1");
        LabLine("RQ2", "R91001B", "L003", "CHE", "N", "G1", "CS1");
        LabLine("RQ3", "R91001B", "L002", "CMI", "N", "G2", "CS2");
        LabLine("RQ9", "R91002B", "L001", "HEM", "N", "G9", "CS9");
    }
    int Count(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toInt();
    }
    QStringList Staged(const QString& user)
    {
        QStringList out;
        const db::Recordset rs =
            db.Own().open(QStringLiteral("SELECT RequestNum, Stat FROM LABORATORY..tbLabRequestForm "
                                          "WHERE StagingUser = ? AND Workstation = ? ORDER BY FormLineID"),
                           {user, db::HostName()});
        for (const QVariantList& row : rs.Rows())
            out << row.at(0).toString() + u'/' + row.at(1).toString();
        return out;
    }
    static int Rows(const shell::ShownReport& s) { return shell::RenderReport(*s.report)->Data().main.rows.size(); }

    QString signIn;
    QStringList modals;
    std::function<void(QDialog*)> onModal;
};

// --- The main menu's reprint ------------------------------------------------------------------

// The list shows the visit's requests with an empty row below them; any exam of a print group
// reprints the whole group under the user who signed in for it, at this workstation.
TEST_F(LabFormsFixture, ReprintListsTheVisitAndPrintsThePrintGroup)
{
    TwoForms();
    frmReprintLabForm w;
    w.SetPatient({QStringLiteral("RS0001"), QStringLiteral("R91001B"), QStringLiteral("ACACIA, NINA")});
    ui::FlexGrid& g = *w.mshflexLabList;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("List of Requested Laboratory Exams - ACACIA, NINA"));
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("L001"));
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("STAT"));
    EXPECT_EQ(g.TextMatrix(2, 6), QStringLiteral("ROUTINE"));
    EXPECT_EQ(g.TextMatrix(2, 9), QStringLiteral("G1"));
    EXPECT_EQ(g.ColWidth(9), 0);

    // Before an exam is chosen the current row is the empty one.
    w.cmdOption[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{"No laboratory exams was selected."});
    EXPECT_TRUE(shown.isEmpty());

    // The sign-in cancelled: nothing staged or printed.
    g.SetRow(2);
    w.cmdOption[0]->click();
    EXPECT_TRUE(shown.isEmpty());

    foundation::LookupValues().TransplantStatus = QStringLiteral("Transplant"); // another patient's
    signIn = QStringLiteral("N1002");
    w.cmdOption[0]->click();
    // Both exams of the group, each with the first row's type as stored; one form per section.
    EXPECT_EQ(Staged("N1002"), (QStringList{"RQ1/Y", "RQ2/Y"}));
    ASSERT_EQ(shown.size(), 2);
    const QVariantList v = Values(shown[0]);
    EXPECT_EQ(FileName(shown[0]), QStringLiteral("LabRequestForm.RPT"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
    EXPECT_TRUE(shown[0].medicationSheet);
    EXPECT_FALSE(shown[0].directPrint);
    const QStringList head{v[2].toString(),
                           v[3].toString(),
                           v[4].toString(),
                           v[5].toString(),
                           v[6].toString(),
                           v[7].toString(),
                           v[9].toString(),
                           v[11].toString(),
                           v[12].toString(),
                           v[13].toString(),
                           v[14].toString(),
                           v[15].toString(),
                           v[16].toString(),
                           v[18].toString()};
    EXPECT_EQ(head,
              (QStringList{"RS0001",
                           "R91001B",
                           "ACACIA, NINA",
                           "",
                           "",
                           "",
                           "CS1",
                           "STAT",
                           "Non_Transplant",
                           "Pre-Dialysis",
                           "DR. SALVADOR",
                           "Out-Patient",
                           "N1009", // who encoded the requests, not N1002 who reprints them
                           "D"}));
    EXPECT_EQ(Rows(shown[0]) + Rows(shown[1]), 2);
}

TEST_F(LabFormsFixture, ReprintOfAVisitWithoutRequests)
{
    frmReprintLabForm w;
    w.SetPatient({QStringLiteral("RS0002"), QStringLiteral("R91002B"), QStringLiteral("BANABA, OSCAR")});
    EXPECT_FALSE(w.mshflexLabList->isEnabled());
    EXPECT_EQ(w.mshflexLabList->Rows(), 2);
    w.cmdOption[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{"No laboratory exams was selected."});
}

// --- The chart's reprint and the order save's offer -------------------------------------------

// Each site variant of a reprint: the command, the window it opens, the report file, how it is
// put out and the user the form names.
TEST_F(LabFormsFixture, SiteVariantsOfTheReprints)
{
    struct Case
    {
        const char* site;
        const char* command;
        const char* window;
        const char* file;
        bool direct;
        const char* user;    // who signs in for the print, under whom it is staged
        const char* encoder; // the user the form names
        const char* slip;
        const char* type; // the exam's request type as staged and printed in its STAT column
    };
    // The order save's REPRINT gives its exams the form's type in words; the reprint windows
    // give the flag as the request holds it.
    const Case cases[] = {
        {"QARV", "chart button 11", "frmReprintLabFormQARV", "LabRequestForm_Reprint.RPT", true, "N1001", "N1001", "CS2", "N"},
        {"QARV", "order save REPRINT", "frmPrintRequestForm", "LabRequestForm.RPT", true, "N1005", "N1005", "CS2", "ROUTINE"},
        {"DYV", "main menu reprint", "frmReprintLabForm", "LabRequestForm.RPT", false, "N1002", "N1009", "CS2", "N"},
    };
    TwoForms();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Site(QString::fromLatin1(c.site));
        foundation::LoadHospitalSettings();
        shown.clear();
        modals.clear();
        const QString command = QString::fromLatin1(c.command);
        if (command == u"chart button 11") {
            onModal = [this](QDialog* d) {
                auto* w = qobject_cast<frmReprintLabFormQARV*>(d);
                ASSERT_NE(w, nullptr);
                ui::FlexGrid& g = *w->mshflexLabList;
                // Nothing chosen yet: says so and prints nothing.
                w->cmdOption[0]->click();
                EXPECT_EQ(box.Texts(), QStringList{"No laboratory exams was selected."});
                EXPECT_TRUE(shown.empty());
                box.Clear();
                for (int r = 1; r < g.Rows(); ++r)
                    if (g.TextMatrix(r, 3) == u"CS2")
                        g.SetRow(r);
                w->cmdOption[0]->click();
            };
            chart::frmFinal* chart = OpenFirst();
            ASSERT_NE(chart, nullptr);
            chart->cmdNextPatient[11]->click();
        } else if (command == u"order save REPRINT") {
            chart::LabFormContext form;
            form.hospNum = QStringLiteral("RS0001");
            form.idNum = QStringLiteral("R91001B");
            form.userId = QStringLiteral("N1005");
            form.workstation = db::HostName();
            form.referenceNum = QStringLiteral(" CS2 ");
            frmPrintRequestForm w(form);
            modals << w.objectName();
            w.cmdOption[1]->click();
        } else {
            signIn = QStringLiteral("N1002");
            frmReprintLabForm w;
            modals << w.objectName();
            w.SetPatient({QStringLiteral("RS0001"), QStringLiteral("R91001B"), QStringLiteral("ACACIA, NINA")});
            w.mshflexLabList->SetRow(3);
            w.cmdOption[0]->click();
        }
        EXPECT_EQ(modals.value(0), QString::fromLatin1(c.window));
        ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(FileName(shown[0]), QString::fromLatin1(c.file));
        EXPECT_EQ(shown[0].directPrint, c.direct);
        EXPECT_EQ(shown[0].caption, QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
        const QVariantList v = Values(shown[0]);
        EXPECT_EQ(v[9].toString(), QString::fromLatin1(c.slip));
        EXPECT_EQ(v[16].toString(), QString::fromLatin1(c.encoder));
        EXPECT_EQ(v[15].toString(), QStringLiteral("Out-Patient"));
        EXPECT_EQ(Rows(shown[0]), 1);
        const QString type = QString::fromLatin1(c.type);
        EXPECT_EQ(Staged(QString::fromLatin1(c.user)), QStringList{QStringLiteral("RQ3/") + type});
        // The exam's line on the page: request, code, exam, specimen, then its type as the form's
        // header names it, whichever way it was staged.
        const QString printedType = type == u"Y" || type == u"STAT" ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
        const QStringList page = PrintedLines(*shown[0].document);
        const qsizetype line = page.indexOf(QStringLiteral("RQ3"));
        ASSERT_GE(line, 0) << page.join(u'|').toStdString();
        SCOPED_TRACE(page.join(u'|').toStdString());
        EXPECT_EQ(page.mid(line, 6).filter(QRegularExpression(QStringLiteral("^(Y|N|STAT|ROUTINE)$"))),
                  QStringList{printedType})
            << page.mid(line, 6).join(u'|').toStdString();
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
    }
}

// "OK" prints nothing; "REPRINT" of a reference without charged exams stages and prints
// nothing; an unknown transplant code prints no other patient's text.
TEST_F(LabFormsFixture, PrintRequestFormOffer)
{
    LabLine("RQ1", "R91001B", "L001", "HEM", "N", "G1", "CS1", "7", "2");
    chart::LabFormContext form;
    form.idNum = QStringLiteral("R91001B");
    form.userId = QStringLiteral("N1005");
    form.workstation = db::HostName();
    for (const char* slip : {"CS1", "CS8"}) {
        form.referenceNum = QString::fromLatin1(slip);
        frmPrintRequestForm ok(form);
        EXPECT_EQ(ok.windowTitle(), QStringLiteral("Printing of Request Form"));
        ok.cmdOption[0]->click();
        EXPECT_TRUE(shown.isEmpty());
    }
    frmPrintRequestForm none(form);
    none.cmdOption[1]->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(Staged("N1005").isEmpty());

    foundation::LookupValues().TransplantStatus = QStringLiteral("Transplant");
    form.referenceNum = QStringLiteral("CS1");
    frmPrintRequestForm reprint(form);
    reprint.cmdOption[1]->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(Values(shown[0])[12].toString(), QString());
    EXPECT_EQ(Values(shown[0])[13].toString(), QStringLiteral("Post-Dialysis"));
}

// The order save's REPRINT: every exam of the form carries the first exam's type in words, as
// the form's heading does.
TEST_F(LabFormsFixture, OrderSaveReprintPrintsTheFirstExamsTypeInWords)
{
    LabLine("RQ1", "R91001B", "L001", "HEM", "Y", "G1", "CS5");
    LabLine("RQ2", "R91001B", "L003", "HEM", "N", "G1", "CS5");
    chart::LabFormContext form;
    form.idNum = QStringLiteral("R91001B");
    form.userId = QStringLiteral("N1005");
    form.workstation = db::HostName();
    form.referenceNum = QStringLiteral("CS5");
    frmPrintRequestForm reprint(form);
    reprint.cmdOption[1]->click();
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Staged("N1005"), (QStringList{"RQ1/STAT", "RQ2/STAT"}));
    const QStringList page = PrintedLines(*shown[0].document);
    EXPECT_TRUE(page.contains(QStringLiteral("LABORATORY REQUEST FORM - STAT"))) << page.join(u'|').toStdString();
    // The column's caption, then the two exams' lines.
    EXPECT_EQ(page.count(QStringLiteral("STAT")), 3) << page.join(u'|').toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Y")) || page.contains(QStringLiteral("N")));
    // An ER visit has no admission: no accommodation is printed for it.
    EXPECT_EQ(Values(shown[0])[8].toString(), QString());
    EXPECT_FALSE(page.join(u'|').contains(QStringLiteral("HEMODIALYSIS"))) << page.join(u'|').toStdString();
}

// --- Verified results -------------------------------------------------------------------------

class VerifiedResultsTest : public LabFormsFixture
{
protected:
    void Verified(const QString& req,
                  const QString& dept,
                  const QString& idNum,
                  const QString& exam,
                  const QString& when = QStringLiteral("2026-12-14 09:00:00"))
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseVerifiedResults (RequestNum, RevenueID, HospNum, IDNum, "
                               "StationID, ItemID, ExamName, ReferenceNum, TransDate, ReadingDoctor) VALUES (?, ?, "
                               "(SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?), ?, 'ER', 'I1', ?, "
                               "'CS-' || ?, ?, 'MANALO, GRACE')"),
                {req, dept, idNum, idNum, exam, req, when});
    }
    bool Printed(const QString& req)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVerifiedResults WHERE RequestNum = ? "
                                    "AND PrintDate IS NOT NULL"),
                     {req}) > 0;
    }
};

TEST_F(VerifiedResultsTest, NothingWaitingSaysSoAndIsNotShown)
{
    frmAutoPrint w;
    EXPECT_EQ(box.Texts(), QStringList{"No results are available for printing."});
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}

// Only the CT list has rows: its tab alone is enabled and chosen; the date shows its first 19
// characters as a date and time.
TEST_F(VerifiedResultsTest, TheFirstTabWithRowsIsChosen)
{
    Verified("CT1", "CT", "R91001B", "CT HEAD", "2024-07-11 13:45:00.000");
    frmAutoPrint w;
    EXPECT_EQ(w.tabViewResults->currentIndex(), 2);
    for (int t : {0, 1, 3})
        EXPECT_FALSE(w.tabViewResults->isTabEnabled(t)) << t;
    EXPECT_EQ(w.mshflexRadiology[1]->TextMatrix(1, 3), QStringLiteral("07/11/2024 01:45:00 PM"));
    EXPECT_FALSE(w.printTaggedButtons[2]->isEnabled());
    Verified("LB1", "LB", "R91001B", "CBC");
    frmAutoPrint both;
    EXPECT_EQ(both.tabViewResults->currentIndex(), 0);
}

// The laboratory print by site and button; each printout carries its own row's patient, and the
// result is marked printed. The last one printed closes the window.
TEST_F(VerifiedResultsTest, LaboratoryPrintsBySiteAndButton)
{
    struct Case
    {
        const char* site;
        bool all;
        bool direct;
        const char* caption;
    } cases[] = {{"DYV", false, false, "Laboratory Result"},
                 {"DYV", true, true, "Verified Laboratory Result"},
                 {"QARV", false, true, "Verified Laboratory Result"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + (c.all ? " all" : " tagged"));
        Site(QString::fromLatin1(c.site));
        foundation::LoadHospitalSettings();
        const QString req = QStringLiteral("LB%1").arg(++n);
        Verified(req, QStringLiteral("LB"), QStringLiteral("R91002B"), QStringLiteral("CBC"));
        shown.clear();
        box.Clear();
        frmAutoPrint w;
        if (c.all) {
            w.PrintAll_Click(0);
        } else {
            w.grdResults->SetRow(1);
            emit w.grdResults->Click();
            EXPECT_TRUE(w.printTaggedButtons[0]->isEnabled());
            w.printTaggedButtons[0]->click();
        }
        ASSERT_EQ(shown.size(), 1) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(shown[0].directPrint, c.direct);
        EXPECT_EQ(shown[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(Values(shown[0])[3].toString(), QStringLiteral("RS0002"));
        EXPECT_TRUE(Printed(req));
        EXPECT_EQ(box.Texts(), QStringList{"No results are available for printing."});
        EXPECT_EQ(w.exec(), QDialog::Rejected);
    }
}

// Print All over three X-ray results whose second cannot be printed: the first and the third
// are printed and marked, the second stays in the list with its error shown once.
TEST_F(VerifiedResultsTest, RadiologyPrintAllGoesOnPastAFailure)
{
    for (const char* req : {"XR1", "XR2", "XR3"}) {
        Radiology(QStringLiteral("XR"),
                  QString::fromLatin1(req),
                  QStringLiteral("R91001B"),
                  QStringLiteral("CHEST PA"),
                  QStringLiteral("CLEAR LUNGS"),
                  QString::fromLatin1(req) == u"XR2" ? QVariant() : QVariant("RAD01"));
        Verified(QString::fromLatin1(req), QStringLiteral("XR"), QStringLiteral("R91001B"), QStringLiteral("CHEST PA"));
    }
    frmAutoPrint w;
    ASSERT_EQ(w.tabViewResults->currentIndex(), 1);
    w.PrintAll_Click(1);
    EXPECT_EQ(box.Count(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(Printed("XR1"));
    EXPECT_FALSE(Printed("XR2"));
    EXPECT_TRUE(Printed("XR3"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].directPrint);
    EXPECT_EQ(Values(shown[0])[1].toString(), QStringLiteral("RS0001"));
    EXPECT_EQ(w.mshflexRadiology[0]->Rows(), 2);
    EXPECT_EQ(w.mshflexRadiology[0]->TextMatrix(1, 5), QStringLiteral("XR2"));
    EXPECT_EQ(w.progressBars[1]->value(), 3);
    EXPECT_FALSE(w.progressBars[1]->isVisible());

    // Print Tagged on the last X-ray row reloads that list only: the window stays open.
    db.Exec(QStringLiteral("UPDATE RADIOLOGY..tbRadioResultMaster SET RadCode = 'RAD01' WHERE RequestNum = 'XR2'"));
    box.Clear();
    w.mshflexRadiology[0]->SetRow(1);
    emit w.mshflexRadiology[0]->Click();
    w.printTaggedButtons[1]->click();
    EXPECT_TRUE(Printed("XR2"));
    EXPECT_FALSE(w.tabViewResults->isTabEnabled(1));
    EXPECT_EQ(box.Count(), 0);
    EXPECT_FALSE(w.printTaggedButtons[1]->isEnabled());
}

// The values the staging procedure is given, one list per call; the real procedure still runs.
class StagingSpy
{
public:
    StagingSpy()
        : m_real(*db::FindProcedure(QString::fromLatin1(kName)))
    {
        db::RegisterProcedure(
            QString::fromLatin1(kName),
            [this](db::Connection& conn, db::ProcCall& call) {
                calls << call.args;
                return m_real(conn, call);
            },
            24);
    }
    ~StagingSpy() { db::RegisterProcedure(QString::fromLatin1(kName), m_real, 24); }
    StagingSpy(const StagingSpy&) = delete;
    StagingSpy& operator=(const StagingSpy&) = delete;

    QVector<QVariantList> calls;

private:
    static constexpr const char* kName = "RADIOLOGY..SPRADIO_ResultPrint";
    db::ProcFn m_real;
};

// This window stages the result's numbers, radiologists and remarks trimmed, and the
// interpretation, the second X-ray number and the control number unchanged; the chart's View
// stages every one as stored.
TEST_F(VerifiedResultsTest, RadiologyStagingTrimsTheResultValues)
{
    Radiology(QStringLiteral("XR"),
              QStringLiteral("XR1"),
              QStringLiteral("R91001B"),
              QStringLiteral("CHEST PA"),
              QStringLiteral("  CLEAR LUNGS  "));
    db.Exec(QStringLiteral("UPDATE RADIOLOGY..tbRadioResultMaster SET XrayNum = 'F-1   ', TelNum = '  T-1 ', "
                           "ControlNum = ' CN-1 ', RadCode = ' RAD01 ', Radiologist2 = 'DR. TWO    ', Remarks = "
                           "'SEE ME   ', Radiologist3 = ' DR. THREE', Radiologist4 = 'DR. FOUR  ' WHERE RequestNum = 'XR1'"));
    Verified(QStringLiteral("XR1"), QStringLiteral("XR"), QStringLiteral("R91001B"), QStringLiteral("CHEST PA"));
    struct Staged
    {
        int position; // 1-based, as the procedure counts its values
        const char* window;
        const char* chart;
    };
    const Staged cases[] = {{9, "F-1", "F-1   "},
                            {15, "T-1", "  T-1 "},
                            {19, "DR. TWO", "DR. TWO    "},
                            {20, "SEE ME", "SEE ME   "},
                            {22, "RAD01", "RAD01"},
                            {23, "DR. THREE", " DR. THREE"},
                            {24, "DR. FOUR", "DR. FOUR  "},
                            {12, "  CLEAR LUNGS  ", "  CLEAR LUNGS  "},
                            {16, "F-1   ", "F-1   "},
                            {17, " CN-1 ", " CN-1 "}};
    StagingSpy spy;
    {
        frmAutoPrint w;
        w.PrintAll_Click(1);
    }
    EXPECT_EQ(box.Texts(), QStringList{"No results are available for printing."}); // all printed
    EXPECT_TRUE(Printed("XR1"));

    NursePrint(true);
    chart::frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    Choose(*chart, chart::ResultsTab::Xray);
    chart::RadiologyPage& xray = *Results(*chart).Radiology(chart::ResultsTab::Xray);
    ClickRow(*xray.List(), 1);
    xray.ViewButton()->click();
    ASSERT_EQ(spy.calls.size(), 2) << box.Texts().join(u'|').toStdString();
    for (const Staged& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(spy.calls[0].at(c.position - 1).toString(), QString::fromLatin1(c.window));
        EXPECT_EQ(spy.calls[1].at(c.position - 1).toString(), QString::fromLatin1(c.chart));
    }
}

// --- Historical report by exam ----------------------------------------------------------------

TEST_F(LabFormsFixture, SelectLabExamViewsTheHistoricalReportForOneExamOrAll)
{
    chart::frmSelectLabExam w;
    w.HospNo = QStringLiteral("RS0001");
    w.PName = QStringLiteral("ACACIA, NINA");
    w.StartDate = QStringLiteral("12/01/2026");
    w.EndDate = QStringLiteral("12/14/2026");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Laboratory Exam"));
    const auto examCodes = [this] {
        QStringList codes;
        for (const char* name : {"Historical1.rpt", "Historical2.rpt"})
            codes << shown.last()
                         .report->Subreport(QString::fromLatin1(name))
                         ->ParameterValue(3)
                         .value_or("?")
                         .toString();
        return codes;
    };
    // Nothing chosen: every exam, as with the box ticked.
    w.cmdView->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("LABORATORY Tabular Result"));
    EXPECT_TRUE(shown[0].medicationSheet);
    EXPECT_EQ(examCodes(), (QStringList{"", ""}));
    // A typed code goes as typed.
    w.txtCode->setText(QStringLiteral(" L003"));
    w.cmdView->click();
    EXPECT_EQ(examCodes(), (QStringList{" L003", " L003"}));
    // Ticking clears the code and keeps the name; clearing enables the three again.
    w.txtExam->setText(QStringLiteral("TROPONIN I"));
    w.chkAllExams->click();
    EXPECT_EQ(w.txtCode->text(), QString());
    EXPECT_FALSE(w.txtCode->isEnabled());
    EXPECT_EQ(w.txtExam->text(), QStringLiteral("TROPONIN I"));
    w.chkAllExams->click();
    EXPECT_TRUE(w.cmdSearchExam->isEnabled());
}

// --- Pathology request ------------------------------------------------------------------------

class PathologyRequestTest : public LabFormsFixture
{
protected:
    QString Control(int kind)
    {
        return db.Own()
            .open(QStringLiteral("SELECT LastControlNum FROM LABORATORY..tbLabPathologyCounter WHERE FormKind = ?"),
                  {QString::number(kind)})
            .Text(0);
    }
};

// Quotes, 2 000 characters and non-Latin letters are stored and printed as typed; the window
// keeps its entries and each save takes a new number.
TEST_F(PathologyRequestTest, SavesAndPrintsAsTyped)
{
    frmCytology w;
    w.SetVisit(QStringLiteral("R91001B"));
    EXPECT_EQ(w.txtHospNum->text(), QStringLiteral("RS0001"));
    EXPECT_EQ(w.cboPatientType->currentText(), QStringLiteral("Confined Patients"));
    EXPECT_FALSE(w.cboPatientType->isEnabled());
    const QString history = QStringLiteral("Patient's \"chief\" complaint; ") + QString(2000, u'x');
    const QString remarks = QStringLiteral("Ωμέγα 日本語 O'Brien");
    w.txtHistory->setPlainText(history);
    w.txtRemarks->setPlainText(remarks);
    w.txtSpecimen->setPlainText(QStringLiteral("pleural fluid"));
    w.cmdSave->click();
    w.cmdSave->click();
    const db::Recordset rs =
        db.Own().open(QStringLiteral("SELECT ClinicalHistory, Remarks, Specimen, ControlNum, HospNum "
                                      "FROM LABORATORY..tbLabCytologyRequest ORDER BY RequestID"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Text(0), history);
    EXPECT_EQ(rs.Text(1), remarks);
    EXPECT_EQ(rs.Text(2), QStringLiteral("pleural fluid"));
    EXPECT_EQ(rs.Text(3), QStringLiteral("CY000001"));
    EXPECT_EQ(rs.Rows().at(1).at(3).toString(), QStringLiteral("CY000002"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(FileName(shown[1]), QStringLiteral("LabRequestForm_Cytology.rpt"));
    EXPECT_EQ(shown[1].caption, QStringLiteral("Cytology Request Form"));
    const QVariantList v = Values(shown[1]);
    EXPECT_EQ(v[3].toString(), QStringLiteral("RS0001"));
    EXPECT_EQ(v[5].toString(), QStringLiteral("CY000002"));
    const auto document = shell::RenderReport(*shown[1].report);
    const reports::BodyData& body = document->Data().main;
    ASSERT_EQ(body.rows.size(), 1);
    EXPECT_EQ(body.rows[0].value(body.fields.indexOf(QStringLiteral("Remarks"))).toString(), remarks);
    EXPECT_EQ(body.rows[0].value(body.fields.indexOf(QStringLiteral("ClinicalHistory"))).toString(), history);

    // The surgical form saves only its own frame, under its own numbers.
    w.cboFormType->setCurrentIndex(1);
    EXPECT_TRUE(w.fraCytology->isHidden());
    w.txtQuestions->setPlainText(QStringLiteral("Malignant?"));
    w.cmdSave->click();
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabSurgicalRequest WHERE Questions = 'Malignant?' "
                             "AND ControlNum = 'SP000001' AND RequestKind = '0'")),
        1);
    EXPECT_EQ(FileName(shown.last()), QStringLiteral("LabRequestForm_Surgical.rpt"));
    w.cboFormType->setCurrentIndex(0);
    EXPECT_EQ(w.txtRemarks->toPlainText(), remarks);
}

// The visit's patient by name, and its attending doctor as the chart's header names him: the first
// doctor where the hospital makes him the attending, else the second (none without one). The form
// prints him as every page names a doctor.
TEST_F(PathologyRequestTest, NamesTheVisitsPatientAndItsAttendingDoctor)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                           "VALUES ('PD01', 'RIZAL', 'JOSE', 'PROTACIO'), ('PD02', 'BONIFACIO', 'ANDRES', NULL)"));
    const struct
    {
        const char* middle;       // null: none
        const char* firstAttends; // the hospital's setting
        const char* second;       // the visit's second doctor; null: none
        const char* name;
        const char* code;
        const char* doctorName;
        const char* printed;
    } cases[] = {{"CRUZ", "1", "PD02", "ACACIA, NINA CRUZ", "PD01", "RIZAL, JOSE PROTACIO", "DR. RIZAL, JOSE PROTACIO"},
                 {nullptr, "0", "PD02", "ACACIA, NINA", "PD02", "BONIFACIO, ANDRES", "DR. BONIFACIO, ANDRES"},
                 {"CRUZ", "0", nullptr, "ACACIA, NINA CRUZ", "", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstAttends) + (c.second ? c.second : "-"));
        const QVariant middle = c.middle ? QVariant(QString::fromLatin1(c.middle)) : QVariant();
        const QVariant second = c.second ? QVariant(QString::fromLatin1(c.second)) : QVariant();
        db.Own().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = 'ACACIA', FirstName = 'NINA', "
                                         "MiddleName = ? WHERE HospNum = 'RS0001'"),
                          {middle});
        db.Own().execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DoctorID1 = 'PD01', DoctorID2 = ? "
                                        "WHERE IDNum = 'R91001B'"),
                         {second});
        db.Own().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ERDoc1AttendingDR'"));
        db.Own().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) "
                                        "VALUES ('ERDoc1AttendingDR', ?, '1')"),
                         {QString::fromLatin1(c.firstAttends)});
        foundation::Parameters().LoadParameters();
        frmCytology w;
        w.SetVisit(QStringLiteral("R91001B"));
        EXPECT_EQ(w.txtHospNum->text(), QStringLiteral("RS0001"));
        EXPECT_EQ(w.txtName->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(w.txtdrID->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(w.txtdrName->text(), QString::fromLatin1(c.doctorName));
        w.cmdSave->click();
        ASSERT_FALSE(shown.isEmpty());
        const auto page = shell::RenderReport(*shown.last().report);
        EXPECT_EQ(printed::ValuesAfter(*page, QStringLiteral("Physician:")).value(0).toStdString(), c.printed)
            << PrintedLines(*page).join(u'|').toStdString();
    }
    EXPECT_EQ(box.Count(), 0); // the setting is off again, as the last case leaves it
}

// A failed save stores nothing, gives the number back and shows what the box showed; without a
// counter the typed number stands.
TEST_F(PathologyRequestTest, AFailedSaveGivesItsNumberBack)
{
    frmCytology w;
    w.SetEditMode(true);
    EXPECT_FALSE(w.Frame1->isEnabled());
    w.txtControlNum->setText(QStringLiteral("TYPED-7"));
    db.Exec(QStringLiteral("DROP TABLE LABORATORY..tbLabCytologyRequest"));
    w.cmdSave->click();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(Control(0), QStringLiteral("0"));
    EXPECT_EQ(w.txtControlNum->text(), QStringLiteral("TYPED-7"));
    EXPECT_TRUE(shown.isEmpty());

    db.Exec(QStringLiteral("DELETE FROM LABORATORY..tbLabPathologyCounter WHERE FormKind = '1'"));
    w.cboFormType->setCurrentIndex(1);
    w.cmdSave->click();
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabSurgicalRequest WHERE ControlNum = 'TYPED-7'")), 1);
}

// The chart's button 9 calls the histopathology request, which opens the request on the chart's
// visit.
TEST_F(PathologyRequestTest, ChartButtonOpensTheRequestOnTheVisit)
{
    Setting(QStringLiteral("EnableCytologyButton"), QStringLiteral("1"));
    shell::Siblings().PathologyRequest = suite::CreateHistopathRequest();
    ASSERT_NE(shell::Siblings().PathologyRequest, nullptr);
    QString hospNum;
    onModal = [&hospNum](QDialog* d) {
        if (auto* w = qobject_cast<frmCytology*>(d))
            hospNum = w->txtHospNum->text();
    };
    chart::frmFinal* chart = OpenFirst();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart::IsButtonAvailable(9));
    chart->cmdNextPatient[9]->click();
    EXPECT_EQ(modals, QStringList{"frmCytology"});
    EXPECT_EQ(hospNum, QStringLiteral("RS0001"));
    shell::Siblings().PathologyRequest.reset();
}

} // namespace
