// The slips and sheets as they come out of the nurse's keys on the demo: the charge slip, the
// clinical assessment slip and the data sheet of the fullest patient, VILLANUEVA, from his chart,
// a walk-in's slip from the main window, and at site QARV the pulmonary and neurology results of
// DELA PAZ, who holds the demo's. Each caption carries what the chart's header, the stored rows
// and the employee file say, and each line of a table reads as the line stored.
#include "DemoShiftPages.h"
#include "text/PrintRules.h"
#include "KeyWalk.h"
#include "charges/frmAssessmentClinical.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/frmCharge.h"
#include "charges/frmClinicalAssessmentRemarks.h"
#include "chart/frmFinal.h"
#include "chart/results/OtherResults.h"
#include "chart/results/ResultsTab.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/CodeSearchWindow.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {

using namespace keywalk;

class SlipPages : public shelltest::DemoShiftPages
{
protected:
    void AnswerAsANurse()
    {
        ui::SetModalHook([this](QDialog* d) { return PlayModal(d, [this](QDialog* dialog) { return Answer(dialog); }); });
    }

    int Answer(QDialog* d)
    {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            // The sign-in of N1001, named as the employee file names her.
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = EmployeeName(QStringLiteral("N1001"));
            return QDialog::Accepted;
        }
        d->show();
        QApplication::setActiveWindow(d);
        if (auto* search = qobject_cast<suite::frmCodeSearch*>(d)) {
            return FirstFoundByKeys(*search);
        }
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(d))
            return DoctorByKeys(*doctor);
        if (auto* remarks = qobject_cast<charges::frmClinicalAssessmentRemarks*>(d)) {
            remarks->txtRemarks->setPlainText(QStringLiteral("WITH OLD TRACING"));
            remarks->cmdOption_Click();
            return d->result();
        }
        if (auto* clinical = qobject_cast<charges::frmAssessmentClinical*>(d)) {
            (void)QTest::qWaitFor([clinical] { return QApplication::focusWidget() == clinical->txtEntry; }, awaited::kBoundMs);
            for (const char* typed : {"HS", "ELEC", "1"})
                TypeEnter(QString::fromLatin1(typed));
            AltKey(Qt::Key_S);
            // The slip just saved, chosen in the list by the arrows and Space, then "Re&print".
            const QString slip = db.Own()
                                     .open(QStringLiteral("SELECT AssessNum FROM BILLING..tbCashAssessment "
                                                          "WHERE AssessType = 'L' ORDER BY AssessID DESC"))
                                     .Text(0);
            ui::FlexGrid& list = *clinical->mshflexList;
            if (TabTo(&list) && ArrowTo(list, charges::ClinListCol::SlipNumber, slip)) {
                QTest::keyClick(&list, Qt::Key_Space);
                if (TabTo(clinical->cmdOption[0]))
                    QTest::keyClick(clinical->cmdOption[0], Qt::Key_Space);
            }
            return QDialog::Rejected;
        }
        return QDialog::Rejected;
    }

    // The employee file's name of a user, as the slips name a person: "LAST, FIRST MIDDLE".
    QString EmployeeName(const QString& id)
    {
        const db::Recordset p = db.Own().open(
            QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
            {id});
        return (p.Text(0) + QStringLiteral(", ") + p.Text(1) + u' ' + p.Text(2)).trimmed();
    }

    // The lines of one slip as stored, oldest first, each as the slip's table prints it.
    QVector<QStringList> StoredLines(const QString& slip)
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT RevenueID, ItemID, Description, Quantity, UnitPrice, Amount FROM "
                           "BILLING..tbCashAssessment WHERE AssessNum = ? ORDER BY AssessID"),
            {slip});
        QVector<QStringList> lines;
        for (const QVariantList& r : rs.Rows())
            lines << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), QString::number(r[3].toDouble()),
                                 QLocale(QLocale::English).toString(r[4].toDouble(), 'f', 2),
                                 QLocale(QLocale::English).toString(r[5].toDouble(), 'f', 2)};
        return lines;
    }

    static QVector<QStringList> PrintedTable(const reports::ReportDocument& page)
    {
        return printed::RowsUnder(page, {QStringLiteral("Dept."), QStringLiteral("Code"), QStringLiteral("Description"),
                                         QStringLiteral("Qty"), QStringLiteral("Unit Price"), QStringLiteral("Amount")});
    }

    void ClinicalSlipReadsAsStored(const QString& idNum);

    // The program at site QARV, DELA PAZ's chart (the demo's pulmonary and neurology results) on
    // the results page `page`; null when the chart did not open.
    QPointer<chart::frmFinal> ResultsAtQarv(shell::mdiERMenu& window, chart::ResultsTab::Page page)
    {
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QARV'"));
        Start(window);
        QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240001B"));
        if (chart) {
            chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
            chart->tabSSTab2->setCurrentIndex(page);
        }
        return chart;
    }

    // The visit as stored: its membership, and the company its account is charged to ("PERSONAL"
    // for an account of the patient's own).
    std::pair<QString, QString> MembershipAndAccount(const QString& idNum)
    {
        const db::Recordset visit = db.Own().open(
            QStringLiteral("SELECT P.Description, V.AccountNum, V.HospNum, C.Company FROM PATIENT_DATA..tbOutPatient V "
                           "LEFT OUTER JOIN PATIENT_DATA..tbAdmPHICTable P ON P.PHICCode = V.MedicareType "
                           "LEFT OUTER JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = V.AccountNum "
                           "WHERE V.IDNum = ?"),
            {idNum});
        EXPECT_EQ(visit.RecordCount(), 1);
        const bool own = visit.Text(1).trimmed().isEmpty() || visit.Text(1).trimmed() == visit.Text(2).trimmed();
        return {visit.Text(0), own ? QStringLiteral("PERSONAL") : visit.Text(3)};
    }

    // Each caption of the table with what the page prints after it, on its line or in the box
    // beside it (a form's boxes): one line for each that differs.
    static QString MisreadBoxes(const reports::ReportDocument& page, const std::vector<ExpectedLine>& table)
    {
        QStringList wrong;
        const QStringList captions = CaptionsOf(table);
        for (const ExpectedLine& line : table) {
            // Its first place on the page; a box beside an empty value that opens a caption of its
            // own is the next caption, not the value.
            QString value = printed::ValuesAfter(page, line.caption).value(0, QStringLiteral("(not printed)"));
            if (std::any_of(captions.begin(), captions.end(), [&value](const QString& c) { return value.startsWith(c); }))
                value.clear();
            if (value != line.value)
                wrong << line.caption + QStringLiteral(" \"") + value + QStringLiteral("\", expected \"") + line.value + u'"';
        }
        return wrong.join(u'\n');
    }
};

// A clinical slip typed and saved by keys from the chart of `idNum`, read against the chart, the
// visit's stored row and the slip's stored lines.
void SlipPages::ClinicalSlipReadsAsStored(const QString& idNum)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, idNum);
    ASSERT_TRUE(chart);
    AnswerAsANurse();
    Press(chart->cmdNextPatient[10]); // "Assessment for Clinical Dept"
    ASSERT_EQ(pages.size(), 2) << box.Texts().join(u'|').toStdString(); // the slip and its reprint

    // The slip as stored: its lines, who saved them and when.
    const db::Recordset slip = db.Own().open(
        QStringLiteral("SELECT AssessNum, UserID, TransDate, Remarks FROM BILLING..tbCashAssessment "
                       "WHERE idnum = ? AND AssessType = 'L' ORDER BY AssessID DESC"),
        {idNum});
    ASSERT_GE(slip.RecordCount(), 1);
    const QString number = slip.Text(0);
    const auto [membership, account] = MembershipAndAccount(idNum);
    const QString signer = EmployeeName(slip.Text(1));
    const QString when = slip.Value(2).toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));

    std::vector<ExpectedLine> table{
        {QStringLiteral("ASSESSMENT SLIP No."), number + QStringLiteral(" ORIGINAL COPY")},
        {QStringLiteral("Patient:"), chart->txtPatient->text()},
        {QStringLiteral("Hospital No.:"), chart->txtPno->text()},
        {QStringLiteral("Visit No.:"), chart->txtID->text()},
        {QStringLiteral("Age/Sex:"), chart->txtAge->text().trimmed() + QStringLiteral(" / ") + chart->txtSex->text().trimmed()},
        {QStringLiteral("Room:"), chart->txtRoom->text()},
        {QStringLiteral("Admission type:"), chart->Label20->text()},
        {QStringLiteral("Membership:"), membership},
        {QStringLiteral("Account:"), account},
        {QStringLiteral("Date:"), when},
        {QStringLiteral("Doctor:"), chart->txtDoctor2->text()},
        {QStringLiteral("Prepared by:"), u'(' + slip.Text(1) + QStringLiteral(") ") + signer},
        {QStringLiteral("Printed by:"), signer},
    };
    // The reprint reads as the slip did, marked as a reprint.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "saved" : "reprinted");
        if (i == 1)
            table.front().value = number + QStringLiteral(" REPRINTED COPY");
        const reports::ReportDocument& page = *pages[i].document;
        const QStringList lines = PrintedLines(page);
        EXPECT_EQ(MisprintedLines(lines, table).toStdString(), "") << lines.join(u'|').toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("FOR HS: ") + slip.Text(3))) << lines.join(u'|').toStdString();
        EXPECT_EQ(PrintedTable(page), StoredLines(number)) << lines.join(u'|').toStdString();
    }
    window.close();
}

// VILLANUEVA's emergency room fee posted by keys, its slip; then the slip again by Reprint from the posted
// charges, on blank paper, which adds the patient's class and old hospital number.
TEST_F(SlipPages, TheChargeSlipAndItsReprintNameTheChartsPatientAndTheStoredLine)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    AnswerAsANurse();
    Press(chart->cmdNextPatient[5]); // "Post Charges"
    QPointer<charges::frmCharge> charge = window.findChild<charges::frmCharge*>();
    ASSERT_TRUE(charge);
    if (QApplication::activeWindow() != charge)
        charge->activateWindow();
    (void)QTest::qWaitFor([&charge] { return QApplication::focusWidget() == charge->txtEntry; }, awaited::kBoundMs);
    ASSERT_EQ(QApplication::focusWidget(), charge->txtEntry);
    for (const char* typed : {"ER", "5914", "1"})
        TypeEnter(QString::fromLatin1(typed));
    AltKey(Qt::Key_S);
    ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();
    ui::FlexGrid& list = *charge->mshflexList;
    ASSERT_TRUE(TabTo(&list));
    ASSERT_TRUE(ArrowTo(list, 2, QStringLiteral("5914")));
    ASSERT_TRUE(TabTo(charge->cmdOption[0])); // "Reprint"
    box.Answer(ui::vbNo); // blank paper
    Key(Qt::Key_Return);
    ASSERT_EQ(pages.size(), 2) << box.Texts().join(u'|').toStdString();

    // The line as stored, its poster as the employee file names him.
    const db::Recordset line = db.Own().open(
        QStringLiteral("SELECT Refnum, UserID, TransDate FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240002B' "
                       "AND ItemID = '5914' ORDER BY BillID DESC"));
    ASSERT_GE(line.RecordCount(), 1);
    const auto [membership, account] = MembershipAndAccount(QStringLiteral("240002B"));
    const QString when = line.Value(2).toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    std::vector<ExpectedLine> table{
        {QStringLiteral("Charge Slip No.:"), line.Text(0)},
        {QStringLiteral("Patient:"), chart->txtPatient->text()},
        {QStringLiteral("Hospital No.:"), chart->txtPno->text()},
        {QStringLiteral("Age/Sex:"), chart->txtAge->text().trimmed() + QStringLiteral(" / ") + chart->txtSex->text().trimmed()},
        {QStringLiteral("Room:"), chart->txtRoom->text()},
        {QStringLiteral("Visit No.:"), chart->txtID->text()},
        {QStringLiteral("Membership:"), membership},
        {QStringLiteral("Account:"), account},
        {QStringLiteral("Date:"), when},
        {QStringLiteral("Doctor:"), chart->txtDoctor2->text()},
        {QStringLiteral("Admission type:"), chart->Label20->text()},
        {QStringLiteral("Posted by:"), u'(' + line.Text(1) + QStringLiteral(") ") + EmployeeName(line.Text(1))},
    };
    const QStringList posted = PrintedLines(*pages[0].document);
    EXPECT_EQ(MisreadBoxes(*pages[0].document, table).toStdString(), "") << posted.join(u'|').toStdString();

    const db::Recordset patient = db.Own().open(
        QStringLiteral("SELECT E.PatientClassification, M.OldHospNum FROM PATIENT_DATA..tbERMaster E "
                       "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = E.HospNum WHERE E.IDNum = '240002B'"));
    ASSERT_EQ(patient.RecordCount(), 1);
    table.push_back({QStringLiteral("Patient class:"), patient.Text(0) == u"P"   ? QStringLiteral("PAY PATIENT")
                                                       : patient.Text(0) == u"S" ? QStringLiteral("SERVICE PATIENT")
                                                                                 : QString()});
    table.push_back({QStringLiteral("Old Hospital No.:"), patient.Text(1)});
    const QStringList reprinted = PrintedLines(*pages[1].document);
    EXPECT_EQ(MisreadBoxes(*pages[1].document, table).toStdString(), "") << reprinted.join(u'|').toStdString();
    window.close();
}

// VILLANUEVA's data sheet from the main menu, his visit chosen in the patient list: each caption
// carries his chart's box or, where the chart shows none, the visit's stored row.
TEST_F(SlipPages, TheDataSheetNamesTheChartsPatientAndTheStoredVisit)
{
    // The menu's entry is offered only where the hospital allows it.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                           "('ERAllowInPatientDataSheet', '1', '1')"));
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    window.MenuEntry(QStringLiteral("mnuReprintDsheet"))->trigger(); // "Print Data Sheet"
    ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(pages[0].caption, QStringLiteral("ER DATA SHEET"));

    const db::Recordset visit = db.Own().open(
        QStringLiteral("SELECT e.ERNum, m.TelNum, s.Service, m.ContactAddress, c.Company, o.AdmDate, d.FirstName, d.LastName, d.MiddleName "
                       "FROM PATIENT_DATA..tbOutPatient o LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum JOIN PATIENT_DATA..tbMaster m ON "
                       "m.HospNum = o.HospNum LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
                       "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum WHERE o.IDNum = '240002B'"));
    ASSERT_EQ(visit.RecordCount(), 1);
    const std::vector<ExpectedLine> table{
        {QStringLiteral("Patient:"), chart->txtPatient->text()},
        {QStringLiteral("Hospital #:"), chart->txtPno->text()},
        {QStringLiteral("Sex:"), chart->txtSex->text()},
        {QStringLiteral("Visit No.:"), chart->txtID->text()},
        {QStringLiteral("Address:"), chart->ChartPatientAddress},
        {QStringLiteral("ER No.:"), visit.Text(0)},
        {QStringLiteral("Birth date:"), chart->txtDob->text()},
        {QStringLiteral("Telephone:"), visit.Text(1)},
        {QStringLiteral("Account:"), visit.Text(4)},
        {QStringLiteral("Service:"), visit.Text(2)},
        {QStringLiteral("Contact address:"), visit.Text(3)},
        {QStringLiteral("Registered:"), visit.Value(5).toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))},
        {QStringLiteral("Doctor:"), text::DoctorName(visit.Value(7), visit.Value(6), visit.Value(8))},
    };
    const QStringList sheet = PrintedLines(*pages[0].document);
    EXPECT_EQ(MisreadBoxes(*pages[0].document, table).toStdString(), "") << sheet.join(u'|').toStdString();
    EXPECT_EQ(printed::ValuesAfter(*pages[0].document, QStringLiteral("Chief complaint:")), QStringList{chart->txtChief->text()})
        << sheet.join(u'|').toStdString();
    window.close();
}

// At site QARV the pulmonary View prints the chart's header with the chosen result: DELA PAZ holds
// the demo's pulmonary results. Each caption carries the chart's box or the result's stored row.
TEST_F(SlipPages, ThePulmonaryResultNamesTheChartsPatientAndTheStoredResult)
{
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ResultsAtQarv(window, chart::ResultsTab::Pulmonary);
    ASSERT_TRUE(chart);
    chart::DoctorResultPage& pulmo = *chart->results()->PulmoPage();
    ui::FlexGrid& list = *pulmo.List();
    list.setFocus();
    ASSERT_TRUE(ArrowTo(list, 1, QStringLiteral("PU102")));
    Key(Qt::Key_Return); // the row shown, as a click shows it
    Press(pulmo.ViewButton());
    ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();

    const db::Recordset result = db.Own().open(
        QStringLiteral("SELECT RequestNum, ExamName, TransDate, ResultDate, DrLastName, DrFirstName, DrMiddleName, "
                       "Interpretation FROM STATION..tbNurseAncillaryResults WHERE RequestNum = 'PU102'"));
    ASSERT_EQ(result.RecordCount(), 1);
    const auto date = [&result](int column) {
        return result.Value(column).toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    };
    const std::vector<ExpectedLine> table{
        {QStringLiteral("Patient:"), chart->txtPatient->text()},
        {QStringLiteral("Hospital No.:"), chart->txtPno->text()},
        {QStringLiteral("Age:"), chart->txtAge->text()},
        {QStringLiteral("Sex:"), chart->txtSex->text()},
        {QStringLiteral("Room:"), chart->txtRoom->text()},
        {QStringLiteral("Attending:"), chart->txtDoctor2->text()},
        {QStringLiteral("Trans. No.:"), result.Text(0)},
        {QStringLiteral("Exam:"), result.Text(1)},
        {QStringLiteral("Trans. date:"), date(2)},
        {QStringLiteral("Result date:"), date(3)},
        {QStringLiteral("Result by:"), result.Text(4) + QStringLiteral(", ") + result.Text(5) + u' ' + result.Text(6)},
    };
    const QStringList sheet = PrintedLines(*pages[0].document);
    EXPECT_EQ(MisreadBoxes(*pages[0].document, table).toStdString(), "") << sheet.join(u'|').toStdString();
    EXPECT_TRUE(sheet.contains(result.Text(7))) << sheet.join(u'|').toStdString();
    window.close();
}

// At site QARV the neurology View prints the chosen study, an EEG or an EMG with nerve
// conduction, each with DELA PAZ as her chart names her and the study as stored.
TEST_F(SlipPages, TheNeurologyResultsNameTheChartsPatientAndTheStoredStudy)
{
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ResultsAtQarv(window, chart::ResultsTab::Neurology);
    ASSERT_TRUE(chart);
    chart::NeuroResultPage& neuro = *chart->results()->NeuroPage();
    // Each study by its file number, the list's column 7.
    for (const char* file : {"EEG-101", "EMG-102"}) {
        SCOPED_TRACE(file);
        pages.clear();
        ui::FlexGrid& list = *neuro.List();
        list.setFocus();
        ASSERT_TRUE(ArrowTo(list, 7, QLatin1String(file)));
        Key(Qt::Key_Return); // the row shown, as a click shows it
        Press(neuro.ViewButton());
        ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();
        const db::Recordset result = db.Own().open(
            QStringLiteral("SELECT FileNumber, ExamName, ResultDate, DrLastName, DrFirstName, DrMiddleName, "
                           "Interpretation, ReadingData FROM STATION..tbNurseAncillaryResults WHERE FileNumber = ?"),
            {QLatin1String(file)});
        ASSERT_EQ(result.RecordCount(), 1);
        const std::vector<ExpectedLine> table{
            {QStringLiteral("Patient:"), chart->txtPatient->text()},
            {QStringLiteral("Hospital No.:"), chart->txtPno->text()},
            {QStringLiteral("File No.:"), result.Text(0)},
            {QStringLiteral("Exam:"), result.Text(1)},
            {QStringLiteral("Date:"), result.Value(2).toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))},
            {QStringLiteral("Neurologist:"),
             (result.Text(3) + QStringLiteral(", ") + result.Text(4) + u' ' + result.Text(5)).trimmed()},
        };
        const reports::ReportDocument& page = *pages[0].document;
        const QStringList sheet = PrintedLines(page);
        EXPECT_EQ(MisreadBoxes(page, table).toStdString(), "") << sheet.join(u'|').toStdString();
        EXPECT_EQ(sheet.value(sheet.indexOf(QStringLiteral("IMPRESSION")) + 1), result.Text(6)) << sheet.join(u'|').toStdString();
        EXPECT_EQ(sheet.value(sheet.indexOf(QStringLiteral("FINDINGS")) + 1), result.Text(7).section(u'\n', 0, 0))
            << sheet.join(u'|').toStdString();
    }
    window.close();
}

// The fullest patient, VILLANUEVA: charged to a company, no membership, two doctors.
TEST_F(SlipPages, TheClinicalSlipOfTheFullestPatient)
{
    ClinicalSlipReadsAsStored(QStringLiteral("240002B"));
}

// DELA PAZ: a member, charged to herself, with a second attending doctor.
TEST_F(SlipPages, TheClinicalSlipOfAMemberWithASecondDoctor)
{
    ClinicalSlipReadsAsStored(QStringLiteral("240001B"));
}

TEST_F(SlipPages, TheWalkInSlipNamesTheTypedNameAndTheStoredLines)
{
    shell::mdiERMenu window;
    Start(window);
    AnswerAsANurse();
    Key(Qt::Key_A, Qt::AltModifier);
    QPointer<charges::frmAssessmentEntry> walkIn = window.findChild<charges::frmAssessmentEntry*>();
    ASSERT_TRUE(walkIn);
    (void)QTest::qWaitFor([&walkIn] { return QApplication::focusWidget() == walkIn->txtName; }, awaited::kBoundMs);
    ASSERT_EQ(QApplication::focusWidget(), walkIn->txtName);
    TypeEnter(QStringLiteral("CRUZ, JUAN"));
    for (const char* typed : {"ER", "5914", "1", "PH", "PARA", "2"})
        TypeEnter(QString::fromLatin1(typed));
    AltKey(Qt::Key_S);
    ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();

    const db::Recordset slip = db.Own().open(
        QStringLiteral("SELECT AssessNum, PatientName, HospNum, idnum, TransDate, StationID, RequestDocName "
                       "FROM BILLING..tbCashAssessment WHERE AssessType = 'W' ORDER BY AssessID DESC"));
    ASSERT_GE(slip.RecordCount(), 2);
    const QString number = slip.Text(0);
    const QDateTime when = slip.Value(4).toDateTime();
    const std::vector<ExpectedLine> table{
        {QStringLiteral("ASSESSMENT SLIP No."), number},
        {QStringLiteral("Name:"), slip.Text(1)},
        {QStringLiteral("Hospital No.:"), slip.Text(2)},
        {QStringLiteral("Visit No.:"), slip.Text(3)},
        {QStringLiteral("Department:"), QStringLiteral("ER/OPD")},
        {QStringLiteral("Date:"), when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))},
        {QStringLiteral("Station:"), slip.Text(5)},
        {QStringLiteral("Requesting doctor:"), slip.Text(6)},
    };
    const reports::ReportDocument& page = *pages.last().document;
    const QStringList lines = PrintedLines(page);
    EXPECT_EQ(MisprintedLines(lines, table).toStdString(), "") << lines.join(u'|').toStdString();
    EXPECT_EQ(PrintedTable(page), StoredLines(number)) << lines.join(u'|').toStdString();
    window.close();
}

} // namespace
