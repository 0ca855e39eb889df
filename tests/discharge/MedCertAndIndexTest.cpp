// The medical certificate and the ER patient index.
#include "ERRecordFixture.h"
#include "discharge/DischargeWindows.h"
#include "discharge/frmMedCert.h"
#include "discharge/frmPatientIndex.h"
#include "discharge/frmUpdateERRecord.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/ReportTestSupport.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QTest>

namespace {

using discharge::frmMedCert;
using discharge::frmPatientIndex;

// Both visits are dated from this moment: 100B on it, and 090B 40 days earlier, on 23 January
// 2026.
const QDateTime kIndexAdmitted(QDate(2026, 3, 4), QTime(8, 15));

// Patient H1 with two ER visits, shared by the certificate and index tests. Reports are caught in
// reportsShown through the hook, so a test can tell whether printing was reached and with which
// parameters.
class MedCertAndIndex : public erfixture::ERRecordTest
{
protected:
    // The base set-up comes first because the lines after it use db. The reports are copied into
    // the database's folder and the program folder is pointed there, so that the certificate's
    // report can be found when it is printed.
    void SetUp() override
    {
        ERRecordTest::SetUp();
        CopyShippedReports(db.Folder());
        foundation::SetProgramFolder(db.Folder());
        shell::SetShowReportHook([this](const shell::ShownReport& s) { reportsShown.push_back(s); });
        rows::Patient(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("MARIA")).Insert(db.Conn());
        erfixture::ERVisit(db.Conn(), QStringLiteral("H1"), QStringLiteral("100B"), kIndexAdmitted);
        erfixture::ERVisit(db.Conn(), QStringLiteral("H1"), QStringLiteral("090B"), kIndexAdmitted.addDays(-40));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Findings = 'Fever', Medications = 'Paracetamol' "
                               "WHERE IDNum = '100B'"));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET DischargeRemarks = 'Rest' WHERE IDNum = '100B'"));
    }
    // The hook holds a pointer to this fixture and must be cleared before the fixture is gone. The
    // three window names are taken out of the registry so that a registration made in one test
    // does not carry over to the next.
    void TearDown() override
    {
        shell::SetShowReportHook({});
        ui::UnregisterWindow(QStringLiteral("frmUpdateERRecord"));
        ui::UnregisterWindow(QStringLiteral("frmMedCert"));
        ui::UnregisterWindow(QStringLiteral("frmPatientIndex"));
        ERRecordTest::TearDown();
    }
    // Counts the whole log table, whatever the visit, so zero means that nothing at all was
    // logged.
    int Logs() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")); }

    std::vector<shell::ShownReport> reportsShown;
};

TEST_F(MedCertAndIndex, CertificateSavesTheTextsAndTheLogRowThenPrints)
{
    frmMedCert w;
    w.SetPatient({QStringLiteral("H1"), QStringLiteral("100B"), QStringLiteral("SANTOS, MARIA")});
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Medical Certificate - SANTOS, MARIA (100B)"));
    EXPECT_EQ(w.txtFindings->toPlainText(), QStringLiteral("Fever"));
    EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("Rest"));
    // Typed apostrophes become backquotes; pasted ones stay.
    w.txtFindings->moveCursor(QTextCursor::End);
    w.txtFindings->setFocus();
    QTest::keyClicks(w.txtFindings, QStringLiteral(" patient's"));
    EXPECT_EQ(w.txtFindings->toPlainText(), QStringLiteral("Fever patient`s"));
    // 3,998 characters with a pasted apostrophe. The same text is later compared in the history
    // row and inside the log remark, so neither may shorten it or change the quote.
    w.txtMedications->setPlainText(QString(3990, u'm') + QStringLiteral(" O'Brien"));

    // Nobody has signed in yet, so the click must neither log nor print.
    w.cmdMedOption[0]->click(); // sign-in cancelled
    EXPECT_EQ(Logs(), 0);
    EXPECT_TRUE(reportsShown.empty());

    SignInAs(QStringLiteral("N1001"));
    w.cmdMedOption[0]->click();
    EXPECT_EQ(One(QStringLiteral("SELECT Findings FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '100B'")),
              QStringLiteral("Fever patient`s"));
    EXPECT_EQ(One(QStringLiteral("SELECT Medications FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '100B'")),
              w.txtMedications->toPlainText());
    // The log remark is the label followed by findings, medications and remarks, separated by
    // semicolons; the query adds the user and the station after slashes.
    EXPECT_EQ(One(QStringLiteral("SELECT Remarks || '/' || UserID || '/' || StationID FROM STATION..tbStationLogs")),
              QStringLiteral("Print Medical Certificate:Fever patient`s;") + w.txtMedications->toPlainText() +
                  QStringLiteral(";Rest/N1001/ER"));
    ASSERT_EQ(reportsShown.size(), 1u);
    EXPECT_EQ(reportsShown[0].caption, QStringLiteral("Medical Certificate"));
    EXPECT_TRUE(reportsShown[0].medicationSheet);
    EXPECT_EQ(reportsShown[0].zoom, 125);
    // The report's first parameter is the visit number, which selects the visit that is printed.
    EXPECT_EQ(reportsShown[0].report->Main().ParameterValue(0).value_or(QVariant()).toString(), QStringLiteral("100B"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The certificate at the keys: Tab from the diagnosis goes on to the medications and then to the
// remarks, typing no tab into either; what the doctor types after each Tab lands in the box it
// reached, and the save stores each text in its own place.
TEST_F(MedCertAndIndex, TabGoesFromBoxToBoxAndTypesNoTab)
{
    // Signed in before the window is used, so that the space bar on the button at the end goes
    // straight through to the save.
    SignInAs(QStringLiteral("N1001"));
    frmMedCert w;
    w.SetPatient({QStringLiteral("H1"), QStringLiteral("100B"), QStringLiteral("SANTOS, MARIA")});
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
    w.txtFindings->setFocus();
    w.txtFindings->moveCursor(QTextCursor::End);
    // Keys go to whichever widget has the focus, not to a named box. If Tab led elsewhere, the
    // text would go there too, as it would for a user.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" with cough"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.txtMedications);
    w.txtMedications->moveCursor(QTextCursor::End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(", ORS"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.txtRemarks);
    // Other controls may stand between the remarks and the button, so Tab is pressed up to five
    // times. The bound makes a broken tab order fail at the assertion below and not loop for ever.
    for (int i = 0; i < 5 && QApplication::focusWidget() != w.cmdMedOption[0]; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.cmdMedOption[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // A tab character typed into a box would be stored with it, so exact comparison of the stored
    // texts also proves that Tab moved on without typing.
    EXPECT_EQ(One(QStringLiteral("SELECT Findings FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '100B'")),
              QStringLiteral("Fever with cough"));
    EXPECT_EQ(One(QStringLiteral("SELECT Medications FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '100B'")),
              QStringLiteral("Paracetamol, ORS"));
    // Nothing was typed into the remarks, so the save must write them back unchanged.
    EXPECT_EQ(One(QStringLiteral("SELECT DischargeRemarks FROM PATIENT_DATA..tbERMaster WHERE IDNum = '100B'")),
              QStringLiteral("Rest"));
}

// The certificate writes to more than one table. If one write fails, the others must be undone and
// neither the log row nor the printout may follow.
TEST_F(MedCertAndIndex, ACertificateWhoseWriteFailsKeepsNothingAndPrintsNothing)
{
    // Makes updates of tbERMaster fail while tbOutPatientHistory can still be written. A findings
    // text written separately from the remarks would therefore survive and be seen below.
    db.Exec(QStringLiteral("CREATE TRIGGER PATIENT_DATA.tbERMaster_Full BEFORE UPDATE ON tbERMaster "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    frmMedCert w;
    w.SetPatient({QStringLiteral("H1"), QStringLiteral("100B"), QStringLiteral("SANTOS, MARIA")});
    w.show();
    w.txtFindings->setPlainText(QStringLiteral("Changed"));
    SignInAs(QStringLiteral("N1001"));
    w.cmdMedOption[0]->click();
    // The failure is reported in one message, and the window stays open with the doctor's text
    // still in it.
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(One(QStringLiteral("SELECT Findings FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '100B'")),
              QStringLiteral("Fever"));
    EXPECT_EQ(Logs(), 0);
    EXPECT_TRUE(reportsShown.empty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MedCertAndIndex, IndexFindsByNameListsTheVisitsAndOpensTheRecordWithTheRight)
{
    discharge::RegisterWindows();
    // The older update is inserted first; the grid must list the newer one above it, so insertion
    // order cannot pass for date order.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERRecordUpdate (HospNum, IDNum, TransDate, UserID, Remarks) "
                           "VALUES ('H1', '090B', '2026-01-23 10:00:00', 'N1001', 'ER Record Update')"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERRecordUpdate (HospNum, IDNum, TransDate, UserID, Remarks) "
                           "VALUES ('H1', '100B', '2026-03-04 09:00:00', 'N2002', 'Diet')"));
    // The missing first name is a NULL, the case in which joining the name parts could leave a
    // stray blank or lose the whole name. No row is added for N1001, so that user appears by code.
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) "
                           "VALUES ('N2002', 'REYES', NULL, 'CRUZ')"));
    // Stands in for the user in the patient search by pressing Select on whatever row the dialog
    // starts on; H1 is the one patient set up here.
    answers[QStringLiteral("frmPatientSearch")] = [](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        return d->result();
    };
    frmPatientIndex w;
    w.show();
    w.txtHospNum->setFocus();
    QTest::keyClicks(w.txtHospNum, QStringLiteral("santos, maria"));
    EXPECT_EQ(w.txtHospNum->text(), QStringLiteral("SANTOS, MARIA"));
    // Called directly to validate the box. A name typed in it is replaced by the hospital number
    // of the patient picked, and the name moves to its own box.
    ASSERT_TRUE(w.txtHospNum_Validate());
    EXPECT_EQ(w.txtHospNum->text(), QStringLiteral("H1"));
    EXPECT_EQ(w.txtPatientName->text(), QStringLiteral("SANTOS, MARIA"));
    // The heading and two visits, with the later visit 100B on top and 090B in row 2. The steps
    // below pick visits by these rows.
    ASSERT_EQ(w.grdAdmissionList->Rows(), 3);
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 3), QStringLiteral("100B"));
    // The visits' dates as the program writes dates, and every column reads whole.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$"))
                    .match(w.grdAdmissionList->TextMatrix(1, 1))
                    .hasMatch())
        << w.grdAdmissionList->TextMatrix(1, 1).toStdString();
    // Starts at column 1, leaving out column 0, but includes the heading row: a heading wider than
    // its column fails as well.
    for (int c = 1; c < w.grdAdmissionList->Cols(); ++c)
        for (int r = 0; r < w.grdAdmissionList->Rows(); ++r)
            EXPECT_GE(w.grdAdmissionList->columnWidth(c),
                      w.grdAdmissionList->fontMetrics().horizontalAdvance(w.grdAdmissionList->TextMatrix(r, c)))
                << w.grdAdmissionList->TextMatrix(r, c).toStdString();
    // The update log, newest first; the user by name as every window names him: no blank for a
    // missing first name, his middle name from the employee table that keeps it, his code where
    // the employee file has no such employee.
    ASSERT_EQ(w.grdUpdates->Rows(), 3);
    EXPECT_EQ(w.grdUpdates->TextMatrix(0, 3), QStringLiteral("User Name"));
    EXPECT_EQ(w.grdUpdates->TextMatrix(1, 2), QStringLiteral("100B"));
    EXPECT_EQ(w.grdUpdates->TextMatrix(1, 3), QStringLiteral("REYES, CRUZ"));
    EXPECT_EQ(w.grdUpdates->TextMatrix(1, 4), QStringLiteral("Diet"));
    EXPECT_EQ(w.grdUpdates->TextMatrix(2, 3), QStringLiteral("N1001"));
    EXPECT_EQ(w.grdUpdates->TextMatrix(2, 4), QStringLiteral("ER Record Update"));

    // Without right 15 the record does not open; with it, on the row's visit.
    w.grdAdmissionList->SetRow(2);
    w.grdAdmissionList_DblClick();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Sorry, you don't have access right for ER Result Entry."));
    // Granted while the window is open. The next double-click must already succeed, so the right
    // cannot be remembered from the time of opening.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('N1', '|15')"));
    QString opened;
    // Takes the visit number from the dialog and ends it at once; the record window itself is not
    // under test here.
    answers[QStringLiteral("frmUpdateERRecord")] = [&opened](QDialog* d) {
        opened = static_cast<discharge::frmUpdateERRecord*>(d)->IdNum();
        return int(QDialog::Rejected);
    };
    w.grdAdmissionList->SetRow(2);
    w.grdAdmissionList_DblClick();
    EXPECT_EQ(opened, QStringLiteral("090B"));
    EXPECT_EQ(foundation::Patient().IdNum(), QString()) << "the program's current patient stays";
    // Enter on the row the arrows reached opens its visit as a double-click does.
    opened.clear();
    w.grdAdmissionList->setFocus();
    QTest::keyClick(w.grdAdmissionList, Qt::Key_Up);
    QTest::keyClick(w.grdAdmissionList, Qt::Key_Return);
    EXPECT_EQ(opened, QStringLiteral("100B"));

    // The certificate goes with the row clicked, forgotten at the next search.
    answers[QStringLiteral("frmMedCert")] = [&opened](QDialog* d) {
        opened = static_cast<frmMedCert*>(d)->windowTitle();
        return int(QDialog::Rejected);
    };
    w.grdAdmissionList->SetRow(1);
    // The click makes the window remember the row's visit for the menu. SetRow alone moves the
    // current row without standing for a click.
    emit w.grdAdmissionList->Click();
    w.mnuMedCert_Click();
    EXPECT_EQ(opened, QStringLiteral("Medical Certificate - SANTOS, MARIA (100B)"));
    // The box now holds H1, so the same patient is found again, yet the remembered visit must
    // still be dropped.
    ASSERT_TRUE(w.txtHospNum_Validate());
    EXPECT_TRUE(w.CertificateIdNum().isEmpty());
    // The menu is expected to open nothing now, which shows as a string that stays empty.
    opened.clear();
    w.mnuMedCert_Click();
    EXPECT_TRUE(opened.isEmpty());
}

// Validation tells an unknown patient from one without visits: H2 is on file and returns true with
// a message, while NOBODY returns false.
TEST_F(MedCertAndIndex, APatientWithoutConsultationsIsSaidSoAndTheGridStaysOff)
{
    rows::Patient(QStringLiteral("H2"), QStringLiteral("RAMOS"), QStringLiteral("PEDRO")).Insert(db.Conn());
    frmPatientIndex w;
    w.show();
    w.txtHospNum->setText(QStringLiteral("H2"));
    ASSERT_TRUE(w.txtHospNum_Validate());
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("This patient has no consultation record on file.")});
    EXPECT_FALSE(w.grdAdmissionList->isEnabled());
    w.txtHospNum->setText(QStringLiteral("NOBODY"));
    EXPECT_FALSE(w.txtHospNum_Validate());
}

} // namespace
