// The medical certificate of the demo's fullest patient read on its page: what the nurse typed,
// as the visit's rows keep it, each under its own caption, and the visit's diagnosis by the one
// rule every print follows (the final diagnosis, else the ER record's).
#include "ERRecordFixture.h"
#include "discharge/frmMedCert.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/ReportTestSupport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using discharge::frmMedCert;

// The certificate form is filled by key strokes and printed by its own button, and the hook set in
// SetUp catches the report instead of a viewer. The page's lines are then compared with rows read
// back from the database.
class CertificatePage : public erfixture::ERRecordTest
{
protected:
    CertificatePage()
        : ERRecordTest(TestDb::Content::Demo)
    {
    }
    void SetUp() override
    {
        ERRecordTest::SetUp();
        // Both calls take the same folder, so the program folder is the place the reports were
        // copied to.
        CopyShippedReports(db.Folder());
        foundation::SetProgramFolder(db.Folder());
        // The hook holds `this`, so it must not outlive the fixture; TearDown takes it out again.
        shell::SetShowReportHook([this](const shell::ShownReport& s) { printed.push_back(s); });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        ERRecordTest::TearDown();
    }

    // Each box emptied and typed, as the nurse does it.
    static void Type(QPlainTextEdit& box, const QString& text)
    {
        // The text goes in as key events, and the old text is deleted first so that it cannot stay
        // in front of the new.
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }

    std::vector<shell::ShownReport> printed;
};

TEST_F(CertificatePage, EveryLineCarriesTheVisitsOwnValueUnderItsCaption)
{
    struct Case
    {
        const char* name;
        // An empty text ends at its first character, so *c.finalDiagnosis is false and no row is
        // inserted.
        const char* finalDiagnosis; // tbPatientDiagnosis, first; empty: none
    };
    const Case cases[] = {
        {"the ER record's diagnosis where the visit has no final one", ""},
        {"the final diagnosis over the ER record's", "I20.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the demo's own final diagnosis and the one a previous case inserted.
        db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = '240002B'"));
        if (*c.finalDiagnosis)
            db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                                   "PRIMARYDIAGNOSIS) VALUES ('240002B', ?, 1, 'Y')"),
                    {QString::fromLatin1(c.finalDiagnosis)});
        // Emptied for each case, so that the count of one below speaks of this case's print alone.
        printed.clear();

        frmMedCert w;
        w.SetPatient({QStringLiteral("10002"), QStringLiteral("240002B"), QStringLiteral("VILLANUEVA, MARCO SANTOS")});
        w.show();
        Type(*w.txtFindings, QStringLiteral("WOUND 3 CM, LEFT PALM, CLEAN EDGES"));
        Type(*w.txtMedications, QStringLiteral("TETANUS TOXOID 0.5 ML IM"));
        Type(*w.txtRemarks, QStringLiteral("SENT HOME, SUTURES OUT IN 7 DAYS"));
        SignInAs(QStringLiteral("N1001"));
        // Space on the focused button works as a click.
        w.cmdMedOption[0]->setFocus();
        QTest::keyClick(w.cmdMedOption[0], Qt::Key_Space);
        // An assertion that ends the test, because printed.front() is read below.
        ASSERT_EQ(printed.size(), 1u);

        // What the page must say, each from the row the visit keeps.
        const QString findings =
            One(QStringLiteral("SELECT Findings FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '240002B'"));
        const QString medications =
            One(QStringLiteral("SELECT Medications FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '240002B'"));
        const QString remarks =
            One(QStringLiteral("SELECT DischargeRemarks FROM PATIENT_DATA..tbERMaster WHERE IDNum = '240002B'"));
        // The expected code follows the rule under test: I20.0 in the second case, Diagnosis1 of
        // the visit's history row in the first.
        const QString code =
            *c.finalDiagnosis
                ? QString::fromLatin1(c.finalDiagnosis)
                : One(QStringLiteral("SELECT Diagnosis1 FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '240002B'"));
        const QString description =
            One(QStringLiteral("SELECT Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), {code});
        // Without a description the expected line would be only the code in brackets and would
        // prove little.
        ASSERT_FALSE(description.isEmpty()) << code.toStdString();
        // The first three values come from the diagnosis and history rows, while the disposition
        // is the remark kept in tbERMaster.
        const std::vector<ExpectedLine> table{
            {QStringLiteral("Diagnosis:"), description + QStringLiteral(" (") + code + u')'},
            {QStringLiteral("Findings:"), findings},
            {QStringLiteral("Medications:"), medications},
            {QStringLiteral("Disposition:"), remarks},
        };
        const QStringList page = PrintedLines(*printed.front().document);
        // An empty result means that no expected line was misprinted; on failure the whole page is
        // shown.
        EXPECT_EQ(MisprintedLines(page, table).toStdString(), "") << page.join(u'|').toStdString();
        // The table only compares the page with the row; this ties the row to what was typed, so
        // findings lost in saving cannot pass as a match.
        EXPECT_EQ(findings, QStringLiteral("WOUND 3 CM, LEFT PALM, CLEAN EDGES"));
    }
}

} // namespace
