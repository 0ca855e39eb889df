// The patient profile page in a chart: load, edit and save in both layouts, the entry aids.
#include "ChartFixture.h"
#include "TestCodeSearch.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/profile/QZControls.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "support/SqliteFaults.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include <optional>

using chart::frmFinal;
using chart::PatientProfileTab;

// Drives a real chart window against seeded tables and checks the profile page both on screen and
// in the stored rows. Each test may first change the site settings, then opens a chart on a visit,
// selects the profile tab to run its load, presses Edit, changes controls and saves. Message boxes
// are recorded in box and modal dialogs are answered by a hook, so no step waits for a user. The
// order matters: the tab reference from Load belongs to the chart returned by Open, and entries
// are made after the load has filled the controls.
class ProfileFixture : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Built from the open connection, so it comes after the base SetUp; TearDown resets it
        // before the base class takes its turn.
        codeSearch.emplace(db.Conn());
        Patient(QStringLiteral("PP0001"), QStringLiteral("ABAD"), QStringLiteral("LINA"));
        ErVisit(QStringLiteral("P1001B"), QStringLiteral("PP0001"));
        InPatient(QStringLiteral("P2001"), QStringLiteral("PP0001"));
        // The vital signs are the expected values of later tests: 110/70 and 88 must appear on the
        // page after a load of P1001B.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Height, Weight, BloodPressure, "
                               "PulseRate, ChiefComplaints, ChiefComplaintID1, AdmDiagnosis) "
                               "VALUES ('P1001B', '150', '50', '110/70', '88', 'FEVER', 'CC02', 'FEVER, T/C')"));
        // Gives the visit's complaint code CC02 a matching entry in section AA, the section that
        // the code boxes look up.
        db.Exec(
            QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue) "
                           "VALUES ('AA', 'CC02', 'FEVER')"));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, Height, "
                               "Weight) VALUES ('P2001', 'PNEUMONIA', 'COUGH', '150', '50')"));
        // Stands in for the user at modal dialogs. A sign-in is counted and puts signInAs into the
        // global ValidatedUserID before it returns, because the save reads the user from there;
        // with signInAs empty it is rejected. Every other dialog is rejected.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                ++signIns;
                foundation::G().ValidatedUserID = signInAs;
                return int(signInAs.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is removed first; a dialog opened later
        // would otherwise call into a destroyed object.
        ui::SetModalHook({});
        codeSearch.reset();
        ChartFixture::TearDown();
    }

    // Sets the switches that decide the page layout. The update has no WHERE clause and so changes
    // every row of the table. Call it before Open, so that the chart and its load see the new
    // values.
    void Site(const QString& client, bool seafarer = false, bool freeText = false)
    {
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?, Seafarer = ?, "
                               "IsAllowERPastHistoryFreeTextTyping = ?"),
                {client, seafarer ? 1 : 0, freeText ? 1 : 0});
    }

    // Returns a new chart owned by the caller, with the patient's header already loaded but the
    // profile tab not yet chosen. Messages raised while opening are dropped, so a test counts only
    // those it causes itself.
    std::unique_ptr<frmFinal> Open(const QString& idNum, const QString& hosp = QStringLiteral("PP0001"))
    {
        auto chart = std::make_unique<frmFinal>();
        chart->ShowPatient(hosp, idNum);
        // Called directly, so that the work done on the timer is finished here and needs no event
        // loop.
        chart->Timer1_Timer();
        box.Clear();
        return chart;
    }

    // The profile tab chosen by the nurse: the whole load runs.
    static PatientProfileTab& Load(frmFinal& chart)
    {
        // The load hangs on the change of tab, and a tab widget reports no change when the index
        // is already current. To load again in the same chart, a test must first move to another
        // tab, such as SendRequests.
        chart.tabSSTab1->setCurrentIndex(frmFinal::PatientProfile);
        return *chart.profile();
    }

    // The column name is joined into the SQL because a name cannot be bound as a parameter; pass
    // literals only. A missing row and a NULL both turn into an empty string after toString(), so
    // an empty result alone does not prove that the row exists.
    QVariant Stored(const QString& column, const QString& idNum)
    {
        return Value(QStringLiteral("SELECT ") + column +
                            QStringLiteral(" FROM STATION..tbNurseProfile WHERE IDNum = ?"),
                        {idNum});
    }

    int Count(const QString& sql, const QVariantList& params = {}) { return Value(sql, params).toInt(); }

    // Returns the first column of the first row, or an invalid QVariant when the query finds
    // nothing; Count turns that into 0.
    QVariant Value(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        return rs.IsEmpty() ? QVariant() : rs.Rows().first().first();
    }

    // Returns the first row as texts, with NULL as an empty string. No row gives an empty list, so
    // a comparison with {"F1", ""} still fails when the row is missing.
    QStringList Row(const QString& sql, const db::Params& params = {})
    {
        QStringList row;
        const db::Recordset rs = db.Own().open(sql, params);
        if (!rs.IsEmpty())
            for (const QVariant& v : rs.Rows().first())
                row << v.toString();
        return row;
    }

    std::optional<TestCodeSearch> codeSearch;
    // The user that the next sign-in reports; clear it to have sign-ins refused.
    QString signInAs = QStringLiteral("N1001");
    int signIns = 0;
};

// Saves the same entries under five site settings. The client names QZ and ZOEB bring up the user
// controls without the flag, the flag does so without a name, and ZINTO gets neither the user
// controls nor the standard frames.
TEST_F(ProfileFixture, LayoutsBySiteAndSetting)
{
    const struct
    {
        const char* client;
        bool seafarerFlag;
        bool seafarer;  // the user controls show and 46 values are written
        bool framesShown; // the standard frames of page 0
    } cases[] = {
        {"", false, false, true},
        {"QZ", false, true, true},
        {"ZOEB", false, true, true},
        {"", true, true, true},
        {"ZINTO", false, false, false},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        Site(QString::fromLatin1(c.client), c.seafarerFlag);
        // A new visit for each round, PL1B to PL5B, keeps the stored rows apart, so a value saved
        // in one layout cannot satisfy the check of the next.
        const QString visit = QStringLiteral("PL%1B").arg(++run);
        ErVisit(visit, QStringLiteral("PP0001"));
        // A known starting pressure shows at the end whether the save replaced it.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, BloodPressure) VALUES (?, '90/60')"),
                {visit});
        auto chart = Open(visit);
        PatientProfileTab& tab = Load(*chart);
        // isHidden() looks only at the control's own state, so it does not matter whether the page
        // holding it is the current one. isVisibleTo() below asks whether a control would show if
        // the chart did, which holds without a window on screen.
        EXPECT_EQ(!tab.QZPhysicalExam_->isHidden(), c.seafarer);
        EXPECT_EQ(tab.QZPastMedicalHistory_->isVisibleTo(chart.get()), c.seafarer);
        EXPECT_EQ(chart->fraAllergies->isVisibleTo(chart.get()), c.framesShown);
        EXPECT_EQ(chart->tabPatientProfile->isTabVisible(1), c.framesShown);

        chart->cmdUpdate->click();
        tab.txtBriefHistory->setPlainText(QStringLiteral("BRIEF"));
        // The plain box is filled in both layouts and the user control only in its own, with a
        // different text. The stored PEskin therefore tells which of the two the save read.
        tab.txtSkin->setPlainText(QStringLiteral("PLAIN SKIN"));
        if (c.seafarer) {
            tab.QZPhysicalExam_->SetEntry(chart::QZPhysicalExam::Skin, QStringLiteral("QZ SKIN"));
            tab.QZPersonalSocialHistory_->SetSmoker(2);
            // Check[1] is stored in PH2 as 1, and the untouched Check[0] in PH1 as 0. In this
            // layout each column holds the state of one box; in the standard layout the PH columns
            // hold the numbers of the ticked boxes and stay empty when none is ticked.
            tab.QZPastMedicalHistory_->Check[1]->setChecked(true);
            // The blanks around the value must be gone once it is stored.
            tab.QZPhysicalExam_->SetBP(QStringLiteral(" 130/85 "));
        }
        chart->cmdSaveprofile->click();
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated.")});
        box.Clear();
        EXPECT_EQ(Stored(QStringLiteral("BriefHistory"), visit).toString(), QStringLiteral("BRIEF"));
        EXPECT_EQ(Stored(QStringLiteral("PEskin"), visit).toString(),
                  c.seafarer ? QStringLiteral("QZ SKIN") : QStringLiteral("PLAIN SKIN"));
        EXPECT_EQ(Stored(QStringLiteral("Smoker"), visit).toString(), c.seafarer ? QStringLiteral("2") : QString());
        EXPECT_EQ(Stored(QStringLiteral("PH2"), visit).toString(), c.seafarer ? QStringLiteral("1") : QString());
        EXPECT_EQ(Stored(QStringLiteral("PH1"), visit).toString(), c.seafarer ? QStringLiteral("0") : QString());
        EXPECT_EQ(Value(QStringLiteral("SELECT BloodPressure FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
                           {visit})
                      .toString(),
                  c.seafarer ? QStringLiteral("130/85") : QStringLiteral("90/60"));
    }
}

// P1001B has no profile of its own, so the load falls back on the patient's row from P0999B. Its
// history texts appear, while its ticks and its skin finding must not.
TEST_F(ProfileFixture, LoadTicksStoredCodesAndCarriesTextsForward)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (HospNum, AllergyID1, AllergyID2, AllergyID3, "
                           "AllergyID4, AllergyID5, AllergyID6, AllergyID7, Others) "
                           "VALUES ('PP0001', 'F1', 'ZZ', 'M1', 'M2', 'M3', 'O1', 'O2', 'LATEX')"));
    // The profile of an earlier visit only: its texts come forward; its codes do not.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseProfile (HospNum, IDNum, PH1, PH2, FH1, PSH1, Others, "
                           "PastHistory, PshOthers, PEskin, Transdate) VALUES ('PP0001', 'P0999B', '3', NULL, '2', '1', "
                           "'MOTHER: DIABETES', 'ASTHMA AS A CHILD', 'SMOKER', 'OLD SKIN', '2024-01-01 10:00:00')"));
    auto chart = Open(QStringLiteral("P1001B"));
    PatientProfileTab& tab = Load(*chart);

    // Six known codes: the sixth tick is refused with the limit's message; "ZZ" ticks nothing.
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("You may only choose five(5) allergies.")});
    // F1 ticks box 0, M1 to M3 tick boxes 7 to 9 and O1 ticks box 10, which makes five. O2 would
    // tick box 11 and is the one refused.
    QList<int> ticked;
    for (int i = 0; i < 12; ++i)
        if (tab.chkAllergy[i]->isChecked())
            ticked << i;
    EXPECT_EQ(ticked, (QList<int>{0, 7, 8, 9, 10}));
    EXPECT_EQ(tab.txtAllergyOthers->toPlainText(), QStringLiteral("LATEX"));
    EXPECT_EQ(tab.txtFMOthers->toPlainText(), QStringLiteral("MOTHER: DIABETES"));
    EXPECT_EQ(tab.txtPastHistory->toPlainText(), QStringLiteral("ASTHMA AS A CHILD"));
    EXPECT_EQ(tab.txtPSH->toPlainText(), QStringLiteral("SMOKER"));
    // OLD SKIN stays behind: an examination finding belongs to its own visit, even though it is a
    // text.
    EXPECT_EQ(tab.txtSkin->toPlainText(), QString());
    for (QCheckBox* past : tab.chkPH)
        EXPECT_FALSE(past->isChecked());
    // The visit's own vital signs in the standard layout.
    EXPECT_EQ(tab.txtBP->text(), QStringLiteral("110/70"));
    EXPECT_EQ(tab.txtPR->text(), QStringLiteral("88"));
    // The refused sixth allergy does not abort the load, so the profile still counts as loaded and
    // may be saved.
    EXPECT_TRUE(tab.ProfileLoaded());
}

TEST_F(ProfileFixture, SaveOfAnAdmissionWritesEverythingOnceAndLocks)
{
    // A stored code is the box number counted from one: 1 ticks chkPH[0], 18 ticks chkPH[17] and 3
    // ticks chkPSH[2]. The NULL and the empty string tick nothing.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseProfile (HospNum, IDNum, PH1, PH2, PH3, PH4, PSH1, PSH2, PSH3) "
                           "VALUES ('PP0001', 'P2001', '1', '18', NULL, '', '3', NULL, NULL)"));
    auto chart = Open(QStringLiteral("P2001"));
    PatientProfileTab& tab = Load(*chart);
    EXPECT_TRUE(tab.chkPH[0]->isChecked());
    EXPECT_TRUE(tab.chkPH[17]->isChecked());
    EXPECT_TRUE(tab.chkPSH[2]->isChecked());
    EXPECT_TRUE(tab.txtBriefHistory->isReadOnly());

    chart->cmdUpdate->click();
    EXPECT_FALSE(tab.txtBriefHistory->isReadOnly());
    EXPECT_TRUE(tab.chkAllergy[0]->isEnabled());
    // The boxes are deliberately far apart: 2, 7 and 11 stand for F3, M1 and O2, which the save
    // must pack into the first three allergy columns without gaps.
    tab.chkAllergy[2]->setChecked(true);
    tab.chkAllergy[7]->setChecked(true);
    tab.chkAllergy[11]->setChecked(true);
    // Box 3 is saved in FH1 as 4, the same counting from one as in the load.
    tab.chkFH[3]->setChecked(true);
    // Texts of 4 000 characters with quotes and other scripts go in as typed.
    const QString longText = QString(3980, u'x') + QStringLiteral("\"O'Brien\" \u00F1\u4E2D\u0416");
    // Setting the text from code bypasses the key filter that drops typed apostrophes, so the
    // quote in the name really reaches the SQL.
    tab.txtBriefHistory->setPlainText(longText);
    tab.txtCourseWard->setPlainText(QStringLiteral("  STABLE  "));
    chart->txtAdmDiagnosis->setText(QStringLiteral("PNEUMONIA, MODERATE RISK "));
    chart->cmdSaveprofile->click();

    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated.")});
    EXPECT_EQ(signIns, 1);
    const QStringList allergies =
        Row(QStringLiteral("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID6 FROM "
                              "PATIENT_DATA..tbMasterAllergies WHERE HospNum = 'PP0001'"));
    EXPECT_EQ(allergies, (QStringList{"F3", "M1", "O2", "", ""}));
    EXPECT_EQ(Stored(QStringLiteral("PH1"), QStringLiteral("P2001")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("PH2"), QStringLiteral("P2001")).toString(), QStringLiteral("18"));
    EXPECT_EQ(Stored(QStringLiteral("PH3"), QStringLiteral("P2001")).toString(), QString());
    EXPECT_EQ(Stored(QStringLiteral("FH1"), QStringLiteral("P2001")).toString(), QStringLiteral("4"));
    EXPECT_EQ(Stored(QStringLiteral("PSH1"), QStringLiteral("P2001")).toString(), QStringLiteral("3"));
    EXPECT_EQ(Stored(QStringLiteral("UserID"), QStringLiteral("P2001")).toString(), QStringLiteral("N1001"));
    EXPECT_EQ(Stored(QStringLiteral("BriefHistory"), QStringLiteral("P2001")).toString(), longText);
    // The standard layout leaves the user controls' columns NULL. The checks above have already
    // shown that the row exists, so this is not just a missing row.
    EXPECT_TRUE(Stored(QStringLiteral("Smoker"), QStringLiteral("P2001")).isNull());
    // The brief history goes to the admission's history row as well as to the profile. The ward
    // course and the diagnosis arrive there without their outer blanks.
    const QStringList history = Row(QStringLiteral("SELECT BriefHistory, CourseWard, AdmDiagnosis FROM "
                                                      "PATIENT_DATA..tbPatientHistory WHERE IDNum = 'P2001'"));
    EXPECT_EQ(history, (QStringList{longText, QStringLiteral("STABLE"), QStringLiteral("PNEUMONIA, MODERATE RISK")}));
    // Back to viewing; the header reloaded from the saved visit.
    EXPECT_TRUE(tab.txtBriefHistory->isReadOnly());
    EXPECT_FALSE(chart->cmdSaveprofile->isEnabled());
    EXPECT_EQ(chart->txtAdmDiagnosis->text().trimmed(), QStringLiteral("PNEUMONIA, MODERATE RISK"));

    // Refresh shows it again.
    chart->profile()->cmdProfileRefresh->click();
    EXPECT_EQ(tab.txtBriefHistory->toPlainText(), longText);
    EXPECT_TRUE(tab.chkAllergy[11]->isChecked());
}

// A refused sign-in leads to a question: Yes asks for the sign-in again, No gives up. The answers
// Yes and No therefore produce two sign-ins and two boxes, after which nothing is stored and the
// page is still being edited.
TEST_F(ProfileFixture, SignInRefusedAndNoLeavesEverythingAsItWas)
{
    auto chart = Open(QStringLiteral("P1001B"));
    PatientProfileTab& tab = Load(*chart);
    chart->cmdUpdate->click();
    tab.txtSkin->setPlainText(QStringLiteral("PALE"));
    signInAs.clear();
    // The answers are used in the order they are queued, one for each question.
    box.Answer(ui::vbYes);
    box.Answer(ui::vbNo);
    chart->cmdSaveprofile->click();
    EXPECT_EQ(signIns, 2);
    ASSERT_EQ(box.Count(), 2);
    EXPECT_EQ(box.All().at(0).prompt, QStringLiteral("Unable to continue this transaction. \r\nAre you sure you want to "
                                                     "update the Patient Profile?"));
    EXPECT_EQ(box.All().at(0).title, QStringLiteral("Confirmation"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfile")), 0);
    EXPECT_TRUE(chart->cmdSaveprofile->isEnabled());
    EXPECT_EQ(tab.txtSkin->toPlainText(), QStringLiteral("PALE"));
    EXPECT_FALSE(tab.txtSkin->isReadOnly());
}

// The sign-in succeeds here and the failure comes from the database in the middle of the save. The
// allergy row must still hold F1 alone and no profile row may remain.
TEST_F(ProfileFixture, FailedHistoryUpdateRollsEverythingBack)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (HospNum, AllergyID1) VALUES ('PP0001', 'F1')"));
    auto chart = Open(QStringLiteral("P1001B"));
    PatientProfileTab& tab = Load(*chart);
    chart->cmdUpdate->click();
    tab.chkAllergy[1]->setChecked(true);
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open. Writes made
    // earlier in the save disappear only because the save itself rolls back, which is what the
    // checks below prove.
    db.Exec(QStringLiteral("CREATE TRIGGER PATIENT_DATA.refuse_history BEFORE UPDATE ON tbOutPatientHistory "
                           "BEGIN SELECT RAISE(ABORT, 'history is read-only'); END"));
    chart->cmdSaveprofile->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All().at(0).prompt.contains(QStringLiteral("history is read-only")));
    EXPECT_EQ(box.All().at(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(Row(QStringLiteral("SELECT AllergyID1, AllergyID2 FROM PATIENT_DATA..tbMasterAllergies")),
              (QStringList{"F1", ""}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfile")), 0);
    // Save stays off until Edit; the entries stay.
    EXPECT_FALSE(chart->cmdSaveprofile->isEnabled());
    EXPECT_TRUE(tab.chkAllergy[1]->isChecked());
    // Pressing Edit again is the way back to a save after a failure, with the entries still on the
    // page.
    chart->cmdUpdate->click();
    EXPECT_TRUE(chart->cmdSaveprofile->isEnabled());
}

TEST_F(ProfileFixture, SaveIsRefusedUntilALoadHasCompleted)
{
    auto chart = Open(QStringLiteral("P1001B"));
    // The profile tab has not been chosen yet, so its controls are empty and a save would
    // overwrite stored data with blanks. The refusal comes before the sign-in, with a single
    // message.
    chart->cmdSaveprofile->click();
    EXPECT_EQ(signIns, 0);
    EXPECT_EQ(box.Count(), 1);

    // A load that fails part-way leaves the refusal in place.
    PatientProfileTab& tab = Load(*chart);
    ASSERT_TRUE(tab.ProfileLoaded());
    // Removing the table makes the next load fail. The earlier successful load must not count any
    // more, so ProfileLoaded() has to turn false.
    db.Exec(QStringLiteral("DROP TABLE STATION..tbNurseProfile"));
    box.Clear();
    tab.cmdProfileRefresh->click();
    EXPECT_FALSE(tab.ProfileLoaded());
    EXPECT_EQ(box.Count(), 1); // the error box
    box.Clear();
    chart->cmdSaveprofile->click();
    EXPECT_EQ(signIns, 0);
}

// One chart window shows two patients in turn, so the same controls are reused. Whatever the
// second patient has no value for must be emptied and not keep the first patient's entry.
TEST_F(ProfileFixture, AnotherPatientStartsFromEmptyControls)
{
    Site(QStringLiteral("QZ"));
    Patient(QStringLiteral("PP0002"), QStringLiteral("BAYLON"), QStringLiteral("RICO"));
    ErVisit(QStringLiteral("P3001B"), QStringLiteral("PP0002"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseProfile (HospNum, IDNum, Smoker, PEskin, Transdate) "
                           "VALUES ('PP0001', 'P1001B', '1', 'FIRST', '2024-01-01')"));
    // The pulse rate 0 is shown as an empty box, while pain 0 is read back as 0.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Pain, PulseRate) "
                           "VALUES ('P3001B', '0', '0')"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Pain = '1' WHERE IDNum = 'P1001B'"));
    auto chart = Open(QStringLiteral("P1001B"));
    PatientProfileTab& tab = Load(*chart);
    ASSERT_EQ(tab.QZPersonalSocialHistory_->GetSmoker(), 1);
    ASSERT_EQ(tab.QZPhysicalExam_->GetPain(), 1);
    ASSERT_EQ(tab.QZPhysicalExam_->GetHR(), QStringLiteral("88"));

    // Done by hand because Open would build a new chart with fresh controls, and nothing could be
    // left over in those.
    chart->ShowPatient(QStringLiteral("PP0002"), QStringLiteral("P3001B"));
    chart->Timer1_Timer();
    chart->tabSSTab1->setCurrentIndex(frmFinal::SendRequests);
    Load(*chart);
    EXPECT_EQ(tab.QZPersonalSocialHistory_->GetSmoker(), 0);
    EXPECT_EQ(tab.QZPhysicalExam_->GetPain(), 0);
    EXPECT_EQ(tab.QZPhysicalExam_->GetHR(), QString());
    EXPECT_EQ(tab.QZPhysicalExam_->GetEntry(chart::QZPhysicalExam::Skin), QString());
}

// A box left empty is not cleared again at a load, but one emptied by hand is: the previous
// patient's text never comes back with an undo.
TEST_F(ProfileFixture, AnEmptiedBoxKeepsNothingToUndoAcrossALoad)
{
    auto chart = Open(QStringLiteral("P1001B"));
    PatientProfileTab& tab = Load(*chart);
    QPlainTextEdit* allergies = tab.txtAllergyOthers;
    ASSERT_TRUE(allergies->toPlainText().isEmpty());
    // Inserting text and removing it through a cursor are both recorded for undo, as typing is.
    // setPlainText() or clear() would wipe the undo history and leave nothing to test.
    allergies->insertPlainText(QStringLiteral("PENICILLIN"));
    QTextCursor all = allergies->textCursor();
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    ASSERT_TRUE(allergies->document()->isUndoAvailable());

    // Leaving the tab and coming back runs the load again in the same chart.
    chart->tabSSTab1->setCurrentIndex(frmFinal::SendRequests);
    Load(*chart);
    EXPECT_TRUE(allergies->toPlainText().isEmpty());
    EXPECT_FALSE(allergies->document()->isUndoAvailable());
    // Undo must have nothing to bring back; before the load it would have restored PENICILLIN.
    allergies->undo();
    EXPECT_TRUE(allergies->toPlainText().isEmpty());
}

TEST_F(ProfileFixture, EntryAids)
{
    auto chart = Open(QStringLiteral("P1001B"));
    PatientProfileTab& tab = Load(*chart);

    // Read-only: a finding tick does not stay.
    tab.chkSkin[0]->setChecked(true);
    EXPECT_FALSE(tab.chkSkin[0]->isChecked());
    EXPECT_EQ(tab.txtSkin->toPlainText(), QString());

    chart->cmdUpdate->click();
    // Each tick adds its finding to the text, separated by a comma and a blank.
    tab.chkSkin[0]->setChecked(true);
    tab.chkSkin[1]->setChecked(true);
    EXPECT_EQ(tab.txtSkin->toPlainText(), QStringLiteral("warm, moist"));

    // Four past-history boxes, then a fifth: refused; all three social boxes may be ticked.
    for (int i : {0, 1, 2, 3})
        tab.chkPH[i]->setChecked(true);
    // The refused box is unticked again, so the page never holds more past-history ticks than the
    // four PH columns can store.
    tab.chkPH[4]->setChecked(true);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("You may only choose four(4) items.")});
    EXPECT_FALSE(tab.chkPH[4]->isChecked());
    box.Clear();
    for (QCheckBox* b : tab.chkPSH)
        b->setChecked(true);
    EXPECT_EQ(box.Count(), 0);

    // Chief-complaint codes: Enter looks up section AA; Backspace empties code and text.
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                           "Status) VALUES ('AA', 'CC05', 'DIZZINESS', 'A'), ('OR', 'CC06', 'NOT A COMPLAINT', 'A')"));
    ASSERT_TRUE(chart->fraChiefComplaints->isEnabled());
    QLineEdit* code = chart->txtChiefID[1];
    code->setText(QStringLiteral("CC05"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(code->text(), QStringLiteral("CC05"));
    EXPECT_EQ(chart->lblChiefID[1]->text(), QStringLiteral(" DIZZINESS"));
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(chart->lblChiefID[1]->text(), QString());
    // The search button runs the same lookup as Enter. An unknown code stays in the box so that
    // the user can correct it.
    code->setText(QStringLiteral("NOPE"));
    chart->cmdChiefIDSearch[1]->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Chief complaint code does not exist.")});
    EXPECT_EQ(code->text(), QStringLiteral("NOPE"));

    // Typed apostrophes never reach the boxes.
    tab.txtPSH->clear();
    // Sends real key events, one for each character, because the filter works on typing and not on
    // text set from code.
    QTest::keyClicks(tab.txtPSH, QStringLiteral("O'NEIL"));
    EXPECT_EQ(tab.txtPSH->toPlainText(), QStringLiteral("ONEIL"));
}

// With this setting the text box replaces the past-history ticks. Edit has not been pressed here,
// so the frame is enabled even while the profile is only being viewed.
TEST_F(ProfileFixture, FreeTextPastHistoryHidesTheBoxes)
{
    Site(QString(), false, true);
    auto chart = Open(QStringLiteral("P1001B"));
    PatientProfileTab& tab = Load(*chart);
    EXPECT_TRUE(tab.txtPastHistory->isVisibleTo(chart.get()));
    EXPECT_FALSE(tab.chkPH[0]->isVisibleTo(chart.get()));
    EXPECT_TRUE(chart->fraPastMedical->isEnabled());
}
