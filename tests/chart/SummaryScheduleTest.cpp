// The clinical summary and the operation schedule request pages in a chart.
#include "ChartReportFixture.h"
#include "TestCodeSearch.h"

#include "chart/profile/ClinicalSummaryTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/orders/ScheduleRequestTab.h"
#include "chart/orders/frmScheduleRequestStatus.h"
#include "components/PatientSearch.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <optional>

using chart::ClinicalSummaryTab;
using chart::frmFinal;
using chart::ScheduleRequestTab;

// Gives each test a patient, CS0001, with an ER visit C1001B and an admission C0901, so that both
// kinds of stay can be viewed from one chart. Tests get their chart from Open, and dialogs raised
// on the way are answered by the hook: sign-ins from signInAs, others by onDialog.
class ClinicalFixture : public ChartReportFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the code search and all the rows below use its
        // database.
        ChartReportFixture::SetUp();
        // Built in place here rather than with the fixture object, because it takes the
        // connection.
        codeSearch.emplace(db.Conn());
        Patient(QStringLiteral("CS0001"), QStringLiteral("CRUZ"), QStringLiteral("ELENA"));
        ErVisit(QStringLiteral("C1001B"), QStringLiteral("CS0001"));
        InPatient(QStringLiteral("C0901"), QStringLiteral("CS0001"), QDateTime(QDate(2024, 5, 12), QTime(9, 0)));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, ChiefComplaints, Findings) "
                               "VALUES ('C1001B', 'VOMITING', 'DEHYDRATED')"));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                               "VALUES ('C0901', 'AGE', 'ACUTE GASTROENTERITIS')"));
        // The blank after SANTOS is deliberate: the surgeon look-up must still show "SANTOS,
        // JOSE".
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                               "('D0101', 'SANTOS ', 'JOSE'), ('D0102', 'LIM', 'ANA')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                               "Status) VALUES ('OR', 'OR01', 'APPENDECTOMY', 'A')"));
        // Sign-in dialogs are told apart by their class and never reach onDialog, so a test's own
        // handler sees and counts only the other dialogs.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                ++signIns;
                // The dialog itself is not operated, so the hook leaves the user id where a
                // completed sign-in would, before it reports the outcome. With signInAs empty the
                // id is emptied too and the sign-in counts as cancelled.
                foundation::G().ValidatedUserID = signInAs;
                return int(signInAs.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            }
            if (onDialog)
                return onDialog(dialog);
            // A dialog that no test handler takes is closed as rejected, so an unexpected one
            // cannot hold up the run.
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override
    {
        // Hands over a null moment, so that the clock fixed by ScheduleFixture does not carry over
        // into later tests.
        db::SetFixedClock(QDateTime());
        // The code search was built on the fixture's connection, so it goes before the base class
        // tears down.
        codeSearch.reset();
        ChartReportFixture::TearDown();
    }

    // Opens a chart for CS0001 on the given visit and fires its timer by hand. Messages raised
    // while opening are dropped, so a test's box holds only what its own steps cause. The caller
    // owns the chart and must keep it while using its tabs.
    std::unique_ptr<frmFinal> Open(const QString& idNum)
    {
        auto chart = std::make_unique<frmFinal>();
        chart->ShowPatient(QStringLiteral("CS0001"), idNum);
        chart->Timer1_Timer();
        box.Clear();
        return chart;
    }

    QString Document(ClinicalSummaryTab& tab) { return tab.rtbClinical->toPlainText(); }

    // Finds a stay by the id in column 1, starting below the heading in row 0, so that tests do
    // not depend on the order of the stays. Gives -1 when the id is not listed.
    int GridRowOf(ui::FlexGrid& grid, const QString& idNum)
    {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 1) == idNum)
                return r;
        return -1;
    }

    std::optional<TestCodeSearch> codeSearch;
    // The user who signs in next; a test empties it to cancel the sign-in.
    QString signInAs = QStringLiteral("N1001");
    int signIns = 0;
    // The test's answer to dialogs other than the sign-in; its return value becomes the dialog's
    // result.
    std::function<int(QDialog*)> onDialog;
};

// The values fit half of what is left of 80, with halves going to the even number: (80 - 15) / 2 =
// 32.5 gives 32, while (80 - 25) / 2 = 27.5 gives 28. A length of 200 would give -60 and is held
// at 0.
TEST(ClinicalSummaryTitle, IndentNeverBelowZero)
{
    EXPECT_EQ(chart::TitleIndent(15), 32);
    EXPECT_EQ(chart::TitleIndent(25), 28);
    EXPECT_EQ(chart::TitleIndent(0), 40);
    EXPECT_EQ(chart::TitleIndent(200), 0);
}

// Views the ER visit and then the admission from one chart opened on the ER visit. Viewing another
// stay moves the shared patient search to it, so the last check makes sure that the chart's own
// visit is current again.
TEST_F(ClinicalFixture, ConfinementsViewedInBothKindsAndThePatientSearchRestored)
{
    // Three rows for three rules: the one without a date is left out, the dated ones appear by
    // date, and the name of 50 letters must come through whole.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbConfinementMedication (IDNum, TransDate, DrugName, Dosage, Quantity) "
                           "VALUES ('C0901', '2024-05-10 08:00:00', 'ORS SACHET', '1 SACHET PRN', 6), "
                           "('C0901', NULL, 'LEFT OUT', '', 1), "
                           "('C0901', '2024-05-11 08:00:00', ?, 'OD', 2)"),
            {QString(50, u'N')});
    // Kind 2 is expected under the X-ray heading and kind 4 under CT. No other kind is stored, so
    // the ultrasound heading has to be missing.
    db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbConfinementExam (IDNum, Kind, Examination, ExamDate, Interpretation) "
                           "VALUES ('C0901', '2', 'CHEST PA', '2024-05-10', 'CLEAR LUNGS'), "
                           "('C0901', '4', 'CT ABDOMEN', '2024-05-11', 'NO MASS')"));
    auto chart = Open(QStringLiteral("C1001B"));
    chart->tabSSTab1->setCurrentIndex(frmFinal::ClinicalSummary);
    ClinicalSummaryTab& tab = *chart->clinicalSummary();
    ui::FlexGrid& grid = *tab.mshflexClin;
    // The heading and the two stays.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_TRUE(tab.cmdClinical0->isEnabled());
    // Printing needs a clicked stay, whereas viewing is possible as soon as the list has rows.
    EXPECT_FALSE(tab.cmdClinicalOption1->isEnabled());
    EXPECT_EQ(Document(tab), QString());

    // The ER visit: room "ER/OPD", findings, five diagnosis lines, no medication heading.
    grid.SetRow(GridRowOf(grid, QStringLiteral("C1001B")));
    tab.cmdClinical0->click();
    QString doc = Document(tab);
    EXPECT_TRUE(doc.contains(QStringLiteral("Room/Ward Number : ER/OPD"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("Findings             :     DEHYDRATED")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Clinical Summary")));
    EXPECT_FALSE(doc.contains(QStringLiteral("Medications :")));
    // Values are padded to their column by the shared helper.
    EXPECT_TRUE(doc.contains(QStringLiteral("Lastname   : CRUZ") + QString(11, u' ') + QStringLiteral(" Age")));

    // The admission: medications in order without the undated one, X-ray and CT.
    grid.SetRow(GridRowOf(grid, QStringLiteral("C0901")));
    tab.cmdClinical0->click();
    doc = Document(tab);
    EXPECT_TRUE(doc.contains(QStringLiteral("Final Diagnosis      :     ACUTE GASTROENTERITIS")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Medications :")));
    EXPECT_LT(doc.indexOf(QStringLiteral("ORS SACHET")), doc.indexOf(QString(50, u'N')));
    EXPECT_FALSE(doc.contains(QStringLiteral("LEFT OUT")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Xray Examinations :")));
    EXPECT_FALSE(doc.contains(QStringLiteral("Ultrasound Examinations :")));
    EXPECT_TRUE(doc.contains(QStringLiteral("CT-Scan Examinations :")));
    EXPECT_TRUE(doc.contains(QStringLiteral("CLEAR LUNGS")));
    // The chart's own visit is back in the patient search.
    EXPECT_EQ(components::PatientSearch().PatientClass().clsOutPatient().IdNumber, QStringLiteral("C1001B"));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// Each piece of the summary keeps its own font, size, colour and slant, one line a paragraph.
TEST_F(ClinicalFixture, TheSummaryShowsEachPieceInItsOwnFormat)
{
    // Two dated medicines are needed, because the end of the test compares the paragraphs they
    // stand in.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbConfinementMedication (IDNum, TransDate, DrugName, Dosage, Quantity) "
                           "VALUES ('C0901', '2024-05-10 08:00:00', 'ORS SACHET', '1 SACHET PRN', 6), "
                           "('C0901', '2024-05-11 08:00:00', 'ZINC DROPS', 'OD', 2)"));
    db.Exec(QStringLiteral("INSERT INTO RADIOLOGY..tbConfinementExam (IDNum, Kind, Examination, ExamDate, Interpretation) "
                           "VALUES ('C0901', '2', 'CHEST PA', '2024-05-10', 'CLEAR LUNGS')"));
    auto chart = Open(QStringLiteral("C1001B"));
    chart->tabSSTab1->setCurrentIndex(frmFinal::ClinicalSummary);
    ClinicalSummaryTab& tab = *chart->clinicalSummary();
    tab.mshflexClin->SetRow(GridRowOf(*tab.mshflexClin, QStringLiteral("C0901")));
    tab.cmdClinical0->click();
    QTextDocument& doc = *tab.rtbClinical->document();
    const QColor blue(0, 0, 255);
    const QColor black(0, 0, 0);
    // A text to look for and the format its first character must have.
    struct Piece
    {
        const char* text;
        const char* font;
        int size;
        QColor colour;
        bool italic;
    };
    // Labels and headings are blue and values black, but the rest does not follow from the colour:
    // the admission label is slanted while the last name label is not, and the examination name is
    // blue without slant.
    const Piece pieces[] = {
        {"Clinical Summary", "Monotype Corsiva", 14, blue, false},
        {"Lastname   :", "Courier New", 10, blue, false},
        {"CRUZ", "Courier New", 10, black, false},
        {"Date Admitted        :", "Courier New", 10, blue, true},
        {"ACUTE GASTROENTERITIS", "Arial", 8, black, false},
        {"Medications :", "Arial", 10, blue, true},
        {"Rx Date", "Courier New", 8, black, false},
        {"ZINC DROPS", "Courier New", 8, black, false},
        {"Xray Examinations :", "Arial", 10, blue, true},
        {"CHEST PA", "Arial", 8, blue, false},
        {"CLEAR LUNGS", "Arial", 8, black, false},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.text);
        // The search starts at the top, ignores case and takes the first match, so a piece added
        // to the table must not occur earlier in the document in another format.
        const QTextCursor found = doc.find(QString::fromLatin1(p.text));
        ASSERT_FALSE(found.isNull());
        QTextCursor at(&doc);
        // A cursor reports the format of the character before it. At the start of the match that
        // would be the preceding piece, so it is moved one character in.
        at.setPosition(found.selectionStart() + 1);
        const QTextCharFormat format = at.charFormat();
        // The first family is compared; value(0) gives an empty text when none is set, which fails
        // the check instead of crashing.
        EXPECT_EQ(format.fontFamilies().toStringList().value(0), QString::fromLatin1(p.font));
        EXPECT_EQ(format.fontPointSize(), p.size);
        EXPECT_EQ(format.foreground().color(), p.colour);
        EXPECT_EQ(format.fontItalic(), p.italic);
    }
    // Every line its own paragraph, the medication lines too; no line break left in a paragraph.
    EXPECT_NE(doc.find(QStringLiteral("ORS SACHET")).block(), doc.find(QStringLiteral("ZINC DROPS")).block());
    // Plain text has a newline between paragraphs and also for a line break inside one. Three
    // clean paragraphs give two newlines, 2 + 1 = 3; a break within a paragraph would add a
    // newline but no block, and the numbers would differ.
    EXPECT_EQ(doc.blockCount(), tab.rtbClinical->toPlainText().count(u'\n') + 1);
    EXPECT_FALSE(tab.rtbClinical->toPlainText().contains(u'\r'));
}

// Makes a view fail halfway and checks that the patient search is still put back, since other
// parts of the chart go on using it.
TEST_F(ClinicalFixture, AFailedViewStillGivesThePatientSearchBack)
{
    auto chart = Open(QStringLiteral("C1001B"));
    chart->tabSSTab1->setCurrentIndex(frmFinal::ClinicalSummary);
    ClinicalSummaryTab& tab = *chart->clinicalSummary();
    tab.mshflexClin->SetRow(GridRowOf(*tab.mshflexClin, QStringLiteral("C0901")));
    // The examinations are read after the summary has been begun, so dropping their table gives
    // one message and leaves the part already written in the box.
    db.Exec(QStringLiteral("DROP TABLE RADIOLOGY..tbConfinementExam"));
    tab.cmdClinical0->click();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_TRUE(Document(tab).contains(QStringLiteral("Clinical Summary")));
    EXPECT_EQ(components::PatientSearch().PatientClass().clsOutPatient().IdNumber, QStringLiteral("C1001B"));
}

TEST_F(ClinicalFixture, PatientWithoutConfinementsAndThePrints)
{
    // This patient has no stays at all, and the visit id used below belongs to no stored row. Open
    // cannot be used, as it always shows CS0001.
    Patient(QStringLiteral("CS0002"), QStringLiteral("DIAZ"), QStringLiteral("RUTH"));
    auto empty = std::make_unique<frmFinal>();
    empty->ShowPatient(QStringLiteral("CS0002"), QStringLiteral("C7777B"));
    // Enabled by hand so that the page can be reached whatever state the unknown visit left the
    // tabs in.
    empty->tabSSTab1->setEnabled(true);
    empty->tabSSTab1->setCurrentIndex(frmFinal::ClinicalSummary);
    ClinicalSummaryTab& none = *empty->clinicalSummary();
    // An empty list still has a heading and one blank row, so the row count cannot tell whether
    // there are stays; the disabled grid does.
    EXPECT_EQ(none.mshflexClin->Rows(), 2);
    EXPECT_FALSE(none.mshflexClin->isEnabled());
    EXPECT_FALSE(none.cmdClinical0->isEnabled());
    EXPECT_FALSE(none.cmdClinicalOption1->isEnabled());

    auto chart = Open(QStringLiteral("C1001B"));
    chart->tabSSTab1->setCurrentIndex(frmFinal::ClinicalSummary);
    ClinicalSummaryTab& tab = *chart->clinicalSummary();
    tab.mshflexClin->SetRow(GridRowOf(*tab.mshflexClin, QStringLiteral("C0901")));
    // Selecting the row in code is followed by the click signal, because it is the click that
    // makes the stay the selected one and allows printing.
    emit tab.mshflexClin->Click();
    EXPECT_EQ(tab.SelectedSummaryIdNum(), QStringLiteral("C0901"));
    ASSERT_TRUE(tab.cmdClinicalOption1->isEnabled());
    tab.cmdClinicalOption1->click();
    // The print button goes off again after use, so one click on a stay gives one print.
    EXPECT_FALSE(tab.cmdClinicalOption1->isEnabled());
    // The profile page prints for the visit the chart is open on, C1001B, even though C0901 is
    // selected on the summary page.
    chart->profile()->cmdViewSummary->click();
    chart->profile()->cmdPhysicalExam->click();
    // The reports stand in the order of the three button presses; the ASSERT protects the indexing
    // below.
    ASSERT_EQ(shown.size(), 3) << box.Texts().join(u'|').toStdString();
    const QString address = QStringLiteral("12 Mabini St., Dagupan City");
    EXPECT_EQ(FileName(shown[0]), QStringLiteral("Clinical_Summary.RPT"));
    EXPECT_EQ(Values(shown[0]), (QVariantList{QStringLiteral("C0901"), address}));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Clinical Summary"));
    EXPECT_EQ(Values(shown[1]), (QVariantList{QStringLiteral("C1001B"), address}));
    EXPECT_EQ(FileName(shown[2]), QStringLiteral("Physical_Exam.RPT"));
    EXPECT_EQ(shown[2].caption, QStringLiteral("Physical Examination Summary"));
    EXPECT_EQ(shown[2].zoom, 125);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// Adds an open chart on the schedule page at a fixed moment. Tests fill the form with Fill, press
// a button of cmdSaveSchedule, where 0 saves and 3 opens the list, and then look at the messages
// and at the stored requests.
class ScheduleFixture : public ClinicalFixture
{
protected:
    void SetUp() override
    {
        ClinicalFixture::SetUp();
        // Must be stored before the chart is opened, since it decides whether the schedule page is
        // shown.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowSOP = 1"));
        // Also set before opening, because the page starts from this moment. From 14:37:05 follow
        // the proposed start of 2:00:00 PM, the earliest date of 2 March and the limit between
        // past and later starts.
        db::SetFixedClock(QDateTime(QDate(2026, 3, 2), QTime(14, 37, 5)));
        chart = Open(QStringLiteral("C1001B"));
        chart->tabSSTab1->setCurrentIndex(frmFinal::ScheduleOperation);
        tab = chart->schedule();
    }

public:
    // Enters a complete request, valid unless the start or date given is not. It is public, like
    // the members below, because the case functions of a later test use it through a
    // ScheduleFixture reference, which a derived test class may not do with protected members.
    void Fill(const QString& start, const QDate& date = QDate(2026, 3, 3))
    {
        tab->dtpSchedule0->setDate(date);
        tab->cboStartTime->setEditText(start);
        tab->txtOperation[1]->setText(QStringLiteral("OR01"));
        // Looks up the code typed into box 1: afterwards box 0 holds the code and box 1 the name.
        // Each code must therefore be typed before its button is pressed, and the surgeon boxes
        // work the same way.
        tab->cmdProcedure->click();
        tab->txtSurgeon[1]->setText(QStringLiteral("D0101"));
        tab->Command1->click();
    }

    // Counts the stored requests from the database itself, not from the page.
    int Requests() { return db.Own().open(QStringLiteral("SELECT * FROM SCHEDULE..tbORScheduleRequest")).RecordCount(); }

    std::unique_ptr<frmFinal> chart;
    // Belongs to chart and is valid only as long as chart lives.
    ScheduleRequestTab* tab = nullptr;
};

// Follows one request through its life: saved, listed for the patient, and revoked.
TEST_F(ScheduleFixture, SavedRequestIsListedAndTheTabStartsAgain)
{
    ASSERT_TRUE(chart->tabSSTab1->isTabVisible(frmFinal::ScheduleOperation));
    // The default date is the day after the fixed clock, so any readable time is still ahead.
    Fill(QStringLiteral("1:00:00 PM"));
    EXPECT_EQ(tab->txtOperation[0]->text(), QStringLiteral("OR01"));
    EXPECT_EQ(tab->txtOperation[1]->text(), QStringLiteral("APPENDECTOMY"));
    EXPECT_EQ(tab->txtSurgeon[1]->text(), QStringLiteral("SANTOS, JOSE"));
    tab->txtScheduleRemarks->setPlainText(QStringLiteral("NPO SINCE 6 AM"));
    tab->cmdSaveSchedule[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Request for schedule of operation saved.")});
    const db::Recordset rs = db.Own().open(QStringLiteral("SELECT * FROM SCHEDULE..tbORScheduleRequest"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("ProcedureCode")), QStringLiteral("OR01"));
    EXPECT_EQ(rs.Text(QStringLiteral("SurgeonCode")), QStringLiteral("D0101"));
    EXPECT_EQ(rs.Text(QStringLiteral("UserID")), QStringLiteral("N1001"));
    // Nothing in this test sets the clearance, so it has to be stored as 0.
    EXPECT_EQ(rs.Text(QStringLiteral("ClearanceCON")), QStringLiteral("0"));
    // Date box and start box become one moment: 3 March and "1:00:00 PM" give 13:00 on that day.
    EXPECT_EQ(rs.DateTime(QStringLiteral("ScheduleStart")), QDateTime(QDate(2026, 3, 3), QTime(13, 0)));
    // Reset: the server's moment, the hour of it, empty boxes.
    EXPECT_EQ(tab->cboStartTime->currentText(), QStringLiteral("2:00:00 PM"));
    // The form is ready for the next request and cannot go back before the server's day.
    EXPECT_EQ(tab->dtpSchedule0->minimumDate(), QDate(2026, 3, 2));
    EXPECT_EQ(tab->txtSurgeon[0]->text(), QString());

    // The list shows it; it can be revoked once.
    box.Clear();
    // Filled while the list is open and checked afterwards, when the dialog can no longer be read.
    QString listed;
    QString status;
    // Runs in place of the user while the list is open, within the button press below. A dialog of
    // another class is rejected and leaves both texts empty, which the checks would show.
    onDialog = [&](QDialog* dialog) {
        auto* list = qobject_cast<chart::frmScheduleRequestStatus*>(dialog);
        if (!list)
            return int(QDialog::Rejected);
        listed = list->mshflexPending->TextMatrix(1, 1);
        list->mshflexPending->SetRow(1);
        emit list->mshflexPending->Click();
        // The answer has to be waiting before the button is pressed, because the question comes up
        // during the press.
        box.Answer(ui::vbYes);
        list->cmdPending1->click();
        status = list->mshflexPending->TextMatrix(1, 8);
        // A revoked request offers no second revoking.
        EXPECT_FALSE(list->cmdPending1->isEnabled());
        return int(QDialog::Rejected);
    };
    tab->cmdSaveSchedule[3]->click();
    EXPECT_EQ(listed, QStringLiteral("CRUZ, ELENA"));
    EXPECT_EQ(status, QStringLiteral("Revoked"));
    EXPECT_EQ(box.Texts(), (QStringList{QStringLiteral("Are you sure to revoke  this request?"),
                                        QStringLiteral("OR Schedule request successfully revoked.")}));
}

// Each case starts from a complete form and spoils one thing, so the single message names the
// check that refused. The last two cases spoil nothing that counts and must save.
TEST_F(ScheduleFixture, ChecksRefuseInOrder)
{
    const QString procedure = QStringLiteral("Please enter operation procedure.");
    const QString surgeon = QStringLiteral("Please enter surgeon.");
    const QString start = QStringLiteral("You have entered an invalid Starting Time for the operation.");
    // The limit is strict: 2:37:05 PM on 2 March is exactly the fixed moment and already counts as
    // past, while 3:00:00 PM passes. A text that is no time is refused, as is an empty start on
    // the same day, but "on call pm" is accepted without a time.
    const struct
    {
        const char* name;
        // Changes the filled form. Where typing is meant, the textEdited signal is emitted
        // directly, because setText in code does not send it, and it is this signal that makes the
        // looked-up code invalid.
        std::function<void(ScheduleFixture&)> arrange;
        QString message; // empty: saved
    } cases[] = {
        {"typed procedure without look-up",
         [](ScheduleFixture& f) { f.tab->txtOperation[1]->textEdited(QStringLiteral("APPENDIX")); },
         procedure},
        {"surgeon name edited after the look-up",
         [](ScheduleFixture& f) { f.tab->txtSurgeon[1]->textEdited(QStringLiteral("SANTOS, JOSEPH")); }, surgeon},
        {"start already past", [](ScheduleFixture& f) { f.Fill("2:37:05 PM", QDate(2026, 3, 2)); }, start},
        {"start unreadable", [](ScheduleFixture& f) { f.Fill("after lunch"); }, start},
        {"empty start today", [](ScheduleFixture& f) { f.Fill(QString(), QDate(2026, 3, 2)); }, start},
        {"on call pm today", [](ScheduleFixture& f) { f.Fill("on call pm", QDate(2026, 3, 2)); }, QString()},
        {"later today", [](ScheduleFixture& f) { f.Fill("3:00:00 PM", QDate(2026, 3, 2)); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in every round: a saved request empties the form, and a refused one leaves the
        // spoiled entries of the previous case in it.
        Fill(QStringLiteral("1:00:00 PM"));
        c.arrange(*this);
        box.Clear();
        // Requests pile up over the cases, so each case is measured against the count just before
        // it.
        const int before = Requests();
        tab->cmdSaveSchedule[0]->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(Requests(), before + 1);
        } else {
            EXPECT_EQ(box.Texts(), QStringList{c.message});
            // The mask keeps the icon part of the message box style and drops the buttons in the
            // lowest four bits, so the check holds whichever buttons are shown.
            EXPECT_EQ(box.All().value(0).style & 0xF0, int(ui::vbCritical));
            EXPECT_EQ(Requests(), before);
        }
    }
    // Two cases saved a request, but only the one without a clock time keeps its wording; the
    // 3:00:00 PM request has to leave UntimedStart empty.
    const db::Recordset onCall = db.Own().open(
        QStringLiteral("SELECT UntimedStart, ScheduleStart FROM SCHEDULE..tbORScheduleRequest WHERE UntimedStart <> ''"));
    ASSERT_EQ(onCall.RecordCount(), 1);
    EXPECT_EQ(onCall.Text(QStringLiteral("UntimedStart")), QStringLiteral("on call pm"));
}

// With free typing allowed a procedure needs no code, only enough text. The same form is then
// taken through a cancelled sign-in and a completed one, and last through a patient already
// cleared by the department.
TEST_F(ScheduleFixture, FreeTypingClearedPatientAndACancelledSignIn)
{
    Setting(QStringLiteral("ORScheduleProcedureFreeTyping"), QStringLiteral("1"));
    Fill(QStringLiteral("1:00:00 PM"));
    // Tells the page that the user has changed the box, which drops the code OR01 found by Fill.
    // The setText below changes the text without sending that signal.
    tab->txtOperation[1]->textEdited(QString());
    // Seven characters with the blanks but five without them, and refused; LIGATE with six is
    // accepted below. The blanks must not count towards the length.
    tab->txtOperation[1]->setText(QStringLiteral(" LIGAT "));
    tab->cmdSaveSchedule[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please enter operation procedure.")});
    tab->txtOperation[1]->setText(QStringLiteral("LIGATE"));
    box.Clear();
    // Empty means that the sign-in is cancelled, which brings up the question answered with No on
    // the next line.
    signInAs.clear();
    box.Answer(ui::vbNo);
    tab->cmdSaveSchedule[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Selected charge(s) will not be saved. \r\nAre you sure you want "
                                                      "to request schedule?")});
    EXPECT_EQ(Requests(), 0);
    // Answering No keeps the entries, so the request can be saved below without typing it again.
    EXPECT_EQ(tab->txtOperation[1]->text(), QStringLiteral("LIGATE"));
    signInAs = QStringLiteral("N1001");
    box.Clear();
    tab->cmdSaveSchedule[0]->click();
    EXPECT_EQ(Requests(), 1);
    // Typed text has no code behind it, so the column stays empty.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT ProcedureCode FROM SCHEDULE..tbORScheduleRequest")).Text(0), QString());

    // Clears this visit for the OR department only after the first request is saved, so that the
    // count of one below can show that nothing was added.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) "
                           "VALUES ('C1001B', 'OR', '2026-03-02')"));
    const QString cleared = QStringLiteral("Patient is already cleared by (Operating Room Department). If you have "
                                           "requests to make, please notify the Billing staff immediately for further "
                                           "instructions.");
    // Both saving and opening the list must stop at the clearance message.
    for (int button : {0, 3}) {
        box.Clear();
        int dialogs = 0;
        // Counts dialogs other than the sign-in, which the hook answers before it gets here; zero
        // means that the list was never opened.
        onDialog = [&](QDialog*) { return ++dialogs, int(QDialog::Rejected); };
        tab->cmdSaveSchedule[button]->click();
        EXPECT_EQ(box.Texts(), QStringList{cleared}) << button;
        EXPECT_EQ(dialogs, 0);
    }
    EXPECT_EQ(Requests(), 1);
}
