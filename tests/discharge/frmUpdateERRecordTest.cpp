// The ER record update window: opening on a visit, the option rules, the date check, the code
// fields, and the save from its guards to the refreshed patient windows.
#include "discharge/frmUpdateERRecord.h"

#include "ERRecordFixture.h"
#include "chart/TestCodeSearch.h"
#include "components/SiblingRegistry.h"
#include "discharge/frmPastConsultation.h"
#include "foundation/CurrentPatient.h"
#include "foundation/PatientWindows.h"
#include "suite/components/SiblingComponents.h"
#include "support/Awaited.h"
#include "support/CloseWays.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

using discharge::frmUpdateERRecord;

// The two stamps fall on the same day, six hours apart. For the visit SetUp stores, 03/04/2026 is
// therefore the one discharge date that is neither before the admission nor after the present; the
// days on either side must be refused.
const QDateTime kWindowNow(QDate(2026, 3, 4), QTime(14, 30, 0));
const QDateTime kWindowAdmitted(QDate(2026, 3, 4), QTime(8, 15, 0));

// Each test starts with patient H1, her ER visit 100B and four precautions in the database, but
// with no window open. The window reads its data while it opens, so a test first adds its own
// rows, settings and site code and then calls Open().
class UpdateERRecord : public erfixture::ERRecordTest
{
protected:
    void SetUp() override
    {
        ERRecordTest::SetUp();
        // The window fills its discharge date and time from this clock, so it has to be fixed
        // before a window opens. The saved discharge and transfer times are compared with the same
        // constant.
        db::SetFixedClock(kWindowNow);
        rows::Patient(QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("MARIA"))
            .Set(QStringLiteral("MiddleName"), QStringLiteral("CRUZ"))
            .Set(QStringLiteral("SEX"), QStringLiteral("F"))
            .Set(QStringLiteral("BirthDate"), QDate(2025, 1, 29)) // 400 days before
            .Insert(db.Conn());
        // Visit 100B gets the ER number "ER-100B", which the opening test expects to see on the
        // window.
        erfixture::ERVisit(db.Conn(), QStringLiteral("H1"), QStringLiteral("100B"), kWindowAdmitted);
        // The rows cover three cases: status 'I' must not be offered, a NULL colour must not stop
        // the option from loading, and the gap left by ID 3 makes option index and PrecautionID
        // differ.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPrecautions (PrecautionID, Precaution, Color, Status) VALUES "
                               "('1', 'FALL', '65535', 'A'), ('2', 'CONTACT', '255', 'A'), ('3', 'OLD', '0', 'I'), "
                               "('4', 'AIRBORNE', NULL, 'A')"));
        // The window takes no arguments and finds its visit through the current patient, so this
        // choice has to be made before Open().
        foundation::Patient().Choose(QStringLiteral("H1"), QStringLiteral("100B"));
    }
    void TearDown() override
    {
        // The window is destroyed first, while the clock and whatever the base fixture set up for
        // it are still in place.
        window.reset();
        // The clock is set through a free function and not held by the fixture, so the fixed time
        // has to be taken back here or it could reach a later test.
        db::SetFixedClock({});
        ERRecordTest::TearDown();
    }

    // Opens a new window on the current patient and keeps it in the fixture. The reference
    // returned is valid until the next Open() or window.reset(), since both destroy the window it
    // refers to.
    frmUpdateERRecord& Open()
    {
        // The new window is constructed before the assignment deletes the old one, so for a moment
        // both exist. Tests that need the old one gone before the new one loads call
        // window.reset() first.
        window = std::make_unique<frmUpdateERRecord>();
        window->show();
        window->activateWindow();
        // Qt reports a focus widget only while one of the application's windows is active, and
        // many tests check where the keys are. This is an EXPECT because an ASSERT cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), awaited::kBoundMs));
        return *window;
    }
    // click() emits clicked as a user's press does, which setChecked() would not, so the window's
    // own rules run. On a disabled option it does nothing; a test has to bring the window into a
    // state that enables the option first.
    void Click(QAbstractButton* b) { b->click(); }

    std::unique_ptr<frmUpdateERRecord> window;
};

// Stores a value for nearly every part of the window before it opens, then checks that each
// arrives in its own field without a message box.
TEST_F(UpdateERRecord, OpensOnTheVisitWithItsStoredResult)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'A', DoctorID1 = 'D001', PrecautionID = 4"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET ERClassification = '0', DischargeRemarks = 'Stable'"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET ChiefComplaints = 'Fever', "
                           "ChiefComplaintID1 = 'CC01', Findings = 'Dengue'"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoChiefComplaint VALUES ('CC01', 'FEVER')"));
    // The newer request stored first: the newer is the later request date, not the later row.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestDate, "
                           "DietID, DietName) VALUES ('H1', '100B', '2026-03-04 09:30:00', 'DT01', 'REGULAR DIET'), "
                           "('H1', '100B', '2026-03-04 08:00:00', 'DT00', 'SOFT DIET')"));
    Setting(QStringLiteral("ERNewPrecaution"));
    frmUpdateERRecord& w = Open();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString(); // no admission question for a stored "A"
    // The current patient was chosen without a name: the title takes it from her record.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Update Emergency Room Record ( Result Entry ) - SANTOS, MARIA CRUZ"));
    EXPECT_EQ(w.lblAdmissionNo->text(), QStringLiteral("100B"));
    EXPECT_EQ(w.lblERNo->text(), QStringLiteral("ER-100B"));
    EXPECT_EQ(w.lblPatientName[0]->text(), QStringLiteral("SANTOS"));
    EXPECT_TRUE(w.optSex[1]->isChecked());
    // From 29 January 2025 to 4 March 2026 one birthday has passed, hence the age 1.
    EXPECT_EQ(w.lblBirthDate[1]->text(), QStringLiteral("1"));
    // Stored status 'A' ticks the same option that asks for confirmation when it is clicked.
    // Loading must tick it without that question, which is why the box count above is 0.
    EXPECT_TRUE(w.optPatient[2]->isChecked());
    // The stored classification is the index of the option: '0' ticks optERClass[0], and '8' in
    // the next test ticks optERClass[8].
    EXPECT_TRUE(w.optERClass[0]->isChecked());
    EXPECT_EQ(w.mskDcrDate->displayText(), QStringLiteral("03/04/2026")); // not discharged: the server's date
    EXPECT_EQ(w.dtpDcrTime->time(), kWindowNow.time());
    EXPECT_EQ(w.txtDoctor[0]->text(), QStringLiteral("D001"));
    EXPECT_EQ(w.txtFindings->toPlainText(), QStringLiteral("Dengue"));
    EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("Stable"));
    EXPECT_EQ(w.lblChiefID[0]->text(), QStringLiteral("FEVER"));
    EXPECT_EQ(w.txtDietName->text(), QStringLiteral("REGULAR DIET")); // the newer of the two requests
    EXPECT_EQ(w.txtDietID->text(), QStringLiteral("DT01"));
    // The inactive precaution leaves a gap: the third option is PrecautionID 4.
    EXPECT_EQ(w.PrecautionIds().mid(0, 3), (QStringList{"1", "2", "4"}));
    // The visit stores PrecautionID 4, but IDs 1, 2 and 4 sit at indexes 0, 1 and 2. The option
    // has to be found through PrecautionIds(); neither 4 nor 4 - 1 is the right index.
    EXPECT_TRUE(w.optPrecaution[2]->isChecked());
    EXPECT_TRUE(w.optPrecaution[2]->font().bold());

    // A patient without a birth date shows no age and no error.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = NULL"));
    // Loads again into the window already open, so the age "1" from the first load must be cleared
    // and not merely left unset.
    w.LoadERRecord();
    EXPECT_EQ(w.lblBirthDate[1]->text(), QString());
    EXPECT_EQ(box.Count(), 0);
}

// Each read the load traps alone, made to fail in turn (its column renamed): it reports (or ends
// silently) and the later steps still load, the chief-complaint codes among them; the save then
// keeps the codes.
TEST_F(UpdateERRecord, AFailingReadEndsOnlyItsOwnStepOfTheLoad)
{
    // One read to break: the column to rename, the setting that makes the window perform the read,
    // if it needs one, and the number of message boxes expected. A read that reports counts 1, one
    // that ends silently counts 0.
    struct Case
    {
        const char* table;
        const char* column;
        const char* setting; // "" = none
        int boxes;
    };
    const Case cases[] = {
        {"PATIENT_DATA..tbERMaster", "ERClassification", "", 1},
        {"PATIENT_DATA..tbERMaster", "ReasonofReferral", "", 1},
        {"PATIENT_DATA..tbERMaster", "DischargeRemarks", "", 0},
        {"PATIENT_DATA..tbERMaster", "DateTimeTransferred", "", 0},
        {"PATIENT_DATA..tbERMaster", "DischargeCondition", "ERShowConditionDischarge", 1},
        {"PATIENT_DATA..tbOutPatientHistory", "BriefHistory", "", 1},
        {"Patient_Data..tbER_Admitting_Communication", "RequestDate", "", 1},
    };
    // Every field checked in the loop gets a value here, so an empty field after a load means that
    // its read did not run or failed.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET ChiefComplaintID1 = 'CC01', "
                           "ChiefComplaints = 'Fever', BriefHistory = 'Two days'"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET ERClassification = '8', DischargeRemarks = 'Stable'"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoChiefComplaint VALUES ('CC01', 'FEVER')"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, DietID, "
                           "DietName) VALUES ('H1', '100B', 'DT01', 'REGULAR DIET')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // An empty string has the terminating null as its first character, so the test is false
        // for cases without a setting. The loop does not turn a setting off again; it stays on for
        // the cases that follow.
        if (*c.setting)
            Setting(QString::fromLatin1(c.setting));
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        // The second argument fills both places of %2, giving for example "RENAME COLUMN
        // BriefHistory TO GoneBriefHistory". Renaming makes the read fail but keeps the stored
        // values, which dropping the column would lose for the later cases.
        db.Exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO Gone%2").arg(table, column));
        // The window of the previous case goes before the messages are cleared, so that the count
        // below belongs to the new window's load alone.
        window.reset();
        box.Clear();
        frmUpdateERRecord& w = Open();
        EXPECT_EQ(box.Count(), c.boxes) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(w.txtChiefID[0]->text(), QStringLiteral("CC01"));
        EXPECT_EQ(w.lblChiefID[0]->text(), QStringLiteral("FEVER"));
        EXPECT_EQ(w.lblPatientName[0]->text(), QStringLiteral("SANTOS"));
        // From here each check excepts just the column that is broken. With BriefHistory renamed,
        // the brief history is empty while the diet, the remarks and the class must still show
        // their stored values.
        EXPECT_EQ(w.txtDietName->text(), column == u"RequestDate" ? QString() : QStringLiteral("REGULAR DIET"));
        EXPECT_EQ(w.txtRemarks->toPlainText(), column == u"DischargeRemarks" ? QString() : QStringLiteral("Stable"));
        EXPECT_EQ(w.txtBriefHistory->toPlainText(), column == u"BriefHistory" ? QString() : QStringLiteral("Two days"));
        EXPECT_EQ(w.optERClass[8]->isChecked(), column != u"ERClassification");
        // Undoes the rename so that the next case has one broken read and not two.
        db.Exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN Gone%2 TO %2").arg(table, column));
    }

    // With the diet read failing, a save keeps the codes that loaded (the complaint's code one its
    // look-up knows).
    db.Exec(QStringLiteral("ALTER TABLE Patient_Data..tbER_Admitting_Communication "
                           "RENAME COLUMN RequestDate TO GoneDate"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue) "
                           "VALUES ('AA', 'CC01', 'FEVER')"));
    TestCodeSearch codes(db.Conn());
    window.reset();
    frmUpdateERRecord& w = Open();
    w.txtFindings->setPlainText(QStringLiteral("Viral fever"));
    Click(w.optERClass[8]);
    Click(w.optCondition[0]); // asked for since the condition case above
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    w.cmdSave->click();
    // value() gives an empty string when there was no box at all, so a save that says nothing
    // fails this comparison instead of reading outside the list.
    EXPECT_EQ(box.Texts().value(box.Count() - 1), QStringLiteral("ER record successfully updated."));
    EXPECT_EQ(One(QStringLiteral("SELECT ChiefComplaintID1 FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '100B'")),
              QStringLiteral("CC01"));
}

// The site layouts on the window: at TOREK "Referred" stands directly above "Refused Adm." at the
// head of the second column and no shown options overlap; at ZOEB "To OR" is 200 px wide.
TEST_F(UpdateERRecord, SiteLayoutsPlaceTheirOptions)
{
    // The options are placed while the window is being built, so the site code has to be set
    // before Open().
    foundation::G().HospitalClientCode = QStringLiteral("TOREK");
    {
        frmUpdateERRecord& w = Open();
        // Qt delays layout work until events are processed; without this the geometries read below
        // could still be those from before the options were placed.
        QApplication::processEvents();
        const QRect referred = w.optERClass[7]->geometry();
        const QRect refused = w.optERClass[12]->geometry();
        ASSERT_TRUE(w.optERClass[12]->isVisible());
        EXPECT_EQ(w.optERClass[12]->text(), QStringLiteral("Refused Adm."));
        EXPECT_EQ(refused.left(), referred.left());
        EXPECT_GT(refused.top(), referred.bottom());
        // bottom() is the last pixel row inside the option, so the difference is the spacing plus
        // one. A free row between the two would make it larger than one option's height.
        EXPECT_LT(refused.top() - referred.bottom(), referred.height()); // the next row, no gap
        EXPECT_GT(referred.left(), w.optERClass[0]->geometry().right()); // the second column
        EXPECT_EQ(referred.top(), w.optERClass[0]->geometry().top());    // at its head
        // Starting j at i + 1 compares each pair once and no option with itself. Hidden options
        // are passed over because their geometry says nothing about what the user sees.
        for (size_t i = 0; i < w.optERClass.size(); ++i) {
            for (size_t j = i + 1; j < w.optERClass.size(); ++j) {
                if (w.optERClass[i]->isVisible() && w.optERClass[j]->isVisible()) {
                    EXPECT_FALSE(w.optERClass[i]->geometry().intersects(w.optERClass[j]->geometry())) << i << ' ' << j;
                }
            }
        }
    }
    window.reset();
    foundation::G().HospitalClientCode = QStringLiteral("ZOEB");
    frmUpdateERRecord& w = Open();
    QApplication::processEvents();
    EXPECT_EQ(w.optERClass[4]->text(), QStringLiteral("To OR"));
    EXPECT_EQ(w.optERClass[4]->width(), 200);
}

// Runs through the three ways another visit can meet the entries: cancelled, chosen over typed
// text, and chosen with nothing typed. Each step relies on the state the one before it left.
TEST_F(UpdateERRecord, WhatWasTypedSurvivesReactivationAndAnotherVisitIsLoadedWhenChosen)
{
    // Thirty days before 4 March is 2 February 2026. The past consultations list has the current
    // visit 100B in row 1 and this older one in row 2.
    erfixture::ERVisit(db.Conn(), QStringLiteral("H1"), QStringLiteral("099B"), kWindowAdmitted.addDays(-30));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Findings = 'Old visit' WHERE IDNum = '099B'"));
    frmUpdateERRecord& w = Open();
    w.txtFindings->setPlainText(QStringLiteral("Typed"));
    // Hiding and showing brings the show and activation events a second time. If the window loaded
    // its record on these, the typed findings would be overwritten.
    w.hide();
    w.show();
    w.activateWindow();
    EXPECT_EQ(w.txtFindings->toPlainText(), QStringLiteral("Typed"));

    // Past consultations: Cancel changes nothing and asks nothing.
    answers[QStringLiteral("frmPastConsultation")] = [](QDialog* d) {
        // The function registered under the dialog's name plays the user: it works the dialog's
        // own controls and returns the result the window is to receive.
        auto* list = static_cast<discharge::frmPastConsultation*>(d);
        EXPECT_EQ(list->mshflexPast->TextMatrix(2, 1), QStringLiteral("099B"));
        // The other visit is selected even though the list is then cancelled, so a window that
        // looked at the selected row and not at the way the dialog ended would wrongly switch.
        list->mshflexPast->SetRow(2);
        list->cmdOption[1]->click();
        return int(QDialog::Rejected);
    };
    w.cmdPastConsultations->click();
    EXPECT_EQ(w.IdNum(), QStringLiteral("100B"));
    EXPECT_EQ(box.Count(), 0);
    // Select over what was typed asks first: No keeps the visit and the entries; Yes switches the
    // window to the visit chosen.
    answers[QStringLiteral("frmPastConsultation")] = [](QDialog* d) {
        auto* list = static_cast<discharge::frmPastConsultation*>(d);
        list->mshflexPast->SetRow(2);
        list->cmdOption[0]->click();
        return int(QDialog::Accepted);
    };
    const QString dropped = QStringLiteral("Unsaved data will be lost. Are you sure to ignore changes?");
    box.Answer(ui::vbNo);
    w.cmdPastConsultations->click();
    EXPECT_EQ(box.Texts(), QStringList{dropped});
    // The mask picks the default-button bits out of the style, whatever buttons and icon it also
    // carries. The second button, No, must be the default so that a hasty Enter keeps the entries.
    EXPECT_EQ(box.All().value(0).style & ui::vbDefaultButton2, ui::vbDefaultButton2);
    EXPECT_EQ(w.IdNum(), QStringLiteral("100B"));
    EXPECT_EQ(w.lblAdmissionNo->text(), QStringLiteral("100B"));
    EXPECT_EQ(w.txtFindings->toPlainText(), QStringLiteral("Typed"));
    box.Clear();
    box.Answer(ui::vbYes);
    w.cmdPastConsultations->click();
    EXPECT_EQ(box.Texts(), QStringList{dropped});
    EXPECT_EQ(w.IdNum(), QStringLiteral("099B"));
    EXPECT_EQ(w.lblAdmissionNo->text(), QStringLiteral("099B"));
    // The findings now come from the chosen visit's own history row, which shows that the typed
    // text was replaced and not carried over to visit 099B.
    EXPECT_EQ(w.txtFindings->toPlainText(), QStringLiteral("Old visit"));
    // As loaded, another visit is chosen without a question.
    box.Clear();
    answers[QStringLiteral("frmPastConsultation")] = [](QDialog* d) {
        auto* list = static_cast<discharge::frmPastConsultation*>(d);
        list->mshflexPast->SetRow(1);
        list->cmdOption[0]->click();
        return int(QDialog::Accepted);
    };
    // The switch made by Yes also set a new starting point for what counts as changed. If it did
    // not, this choice would ask again although nothing was typed since.
    w.cmdPastConsultations->click();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(w.IdNum(), QStringLiteral("100B"));
}

// Covers how the patient category governs the ER classes: the question behind "for admission",
// what each answer leaves on the window, and the referral fields that depend on class 7.
TEST_F(UpdateERRecord, ForAdmissionAsksAndNoLeavesNoCategory)
{
    frmUpdateERRecord& w = Open();
    EXPECT_TRUE(w.optPatient[0]->isChecked()); // the default category
    box.Answer(ui::vbNo);
    Click(w.optPatient[2]);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.All()[0].prompt.startsWith(QStringLiteral("Are you sure that this patient is for admission?")));
    // A group of exclusive radio buttons normally keeps one option ticked, so this state needs
    // deliberate work in the window. Neither the refused option nor the earlier default may
    // remain, or a save could store a category nobody confirmed.
    for (QRadioButton* o : w.optPatient)
        EXPECT_FALSE(o->isChecked());
    EXPECT_TRUE(w.optERClass[7]->isEnabled());
    box.Answer(ui::vbYes);
    Click(w.optPatient[2]);
    // Confirming the admission also ticks class 0 and locks class 8, so an admitted patient cannot
    // be recorded with that class at the same time.
    EXPECT_TRUE(w.optERClass[0]->isChecked());
    EXPECT_FALSE(w.optERClass[8]->isEnabled());
    // The referral frames follow ER class 7.
    Click(w.optPatient[0]);
    Click(w.optERClass[7]);
    EXPECT_TRUE(w.fraReason->isEnabled());
    w.txtReasonofReferral->setText(QStringLiteral("No CT"));
    // This click can take effect because category 0 was chosen again above; under "for admission"
    // class 8 was disabled and the click would have been ignored.
    Click(w.optERClass[8]);
    EXPECT_FALSE(w.fraReason->isEnabled());
    // Leaving class 7 empties the reason as well as disabling its frame, so no reason of referral
    // stays behind for a patient who is not referred.
    EXPECT_TRUE(w.txtReasonofReferral->text().isEmpty());
}

// The death record belongs to the patient through HospNum, while the tab depends on the category
// ticked. A stored record alone therefore does not show the tab.
TEST_F(UpdateERRecord, DeathTabFollowsTheDispositionWithThePatientsRecord)
{
    Setting(QStringLiteral("ERShowDeathInfo"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbERDeathMaster (HospNum, DeathType, DateTimeExpired, FuneralParlor) "
                           "VALUES ('H1', 'N', '2026-03-04 10:00:00', 'ST. PETER')"));
    frmUpdateERRecord& w = Open();
    EXPECT_FALSE(w.tabERRecord->isTabVisible(frmUpdateERRecord::DeathTab));
    Click(w.optPatient[1]);
    EXPECT_TRUE(w.tabERRecord->isTabVisible(frmUpdateERRecord::DeathTab));
    // Type 'N' is the second option; the first one is stored as 'D', as the test on the death
    // record's save shows.
    EXPECT_TRUE(w.optDeathType[1]->isChecked());
    EXPECT_EQ(w.txtFuneral->text(), QStringLiteral("ST. PETER"));
    EXPECT_EQ(w.dtpTimeExpired->time(), QTime(10, 0));
    Click(w.optPatient[4]);
    EXPECT_FALSE(w.tabERRecord->isTabVisible(frmUpdateERRecord::DeathTab));
}

// The date is checked in two ways: a complete date as soon as it stands in the box, an empty box
// when the user leaves it.
TEST_F(UpdateERRecord, DischargeDateCheckRefusesAndEmptiesTheBox)
{
    frmUpdateERRecord& w = Open();
    // The first is no calendar date, the second lies a day before the admission and the third a
    // day after the fixed present.
    for (const char* typed : {"02/30/2026", "03/03/2026", "03/05/2026"}) {
        box.Clear();
        w.mskDcrDate->setText(QString::fromLatin1(typed));
        ASSERT_EQ(box.Count(), 1) << typed;
        EXPECT_EQ(box.All()[0].prompt, QStringLiteral("Invalid discharge date."));
        // The refused text is removed and the box shows its bare mask, so a date that failed the
        // check cannot be saved later.
        EXPECT_EQ(w.mskDcrDate->displayText(), discharge::EmptyDateMask);
    }
    box.Clear();
    // Admission and present are both on this day, so the check must accept a date equal to either
    // limit.
    w.mskDcrDate->setText(QStringLiteral("03/04/2026"));
    EXPECT_EQ(box.Count(), 0);

    // Emptied by the keys and left by Tab: refused, and the keys stay in the box.
    w.mskDcrDate->setFocus();
    QTest::keyClick(w.mskDcrDate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.mskDcrDate, Qt::Key_Delete);
    ASSERT_EQ(w.mskDcrDate->displayText(), discharge::EmptyDateMask);
    QTest::keyClick(w.mskDcrDate, Qt::Key_Tab);
    // One message in all: emptying the box by keys raised none, and the attempt to leave it raised
    // this one.
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Invalid discharge date.")});
    EXPECT_EQ(QApplication::focusWidget(), w.mskDcrDate);
}

// Both rules work on key presses, so the test sends real keys; text put in by setText() does not
// pass through a key handler.
TEST_F(UpdateERRecord, TypedApostrophesAreDroppedAndChiefComplaintBackspaceEmptiesTheCode)
{
    frmUpdateERRecord& w = Open();
    w.txtFindings->setFocus();
    QTest::keyClicks(w.txtFindings, QStringLiteral("patient's"));
    EXPECT_EQ(w.txtFindings->toPlainText(), QStringLiteral("patients"));
    w.txtChiefID[1]->setText(QStringLiteral("CC01"));
    w.lblChiefID[1]->setText(QStringLiteral(" FEVER"));
    // A single Backspace removes the whole code and its description together, not one character. A
    // shortened code beside the old description would show a pair that does not belong together.
    QTest::keyClick(w.txtChiefID[1], Qt::Key_Backspace);
    EXPECT_TRUE(w.txtChiefID[1]->text().isEmpty());
    EXPECT_TRUE(w.lblChiefID[1]->text().isEmpty());
}

// Return in the field and the button beside it lead to the same look-up; the test uses both, with
// a code that exists and one that does not.
TEST_F(UpdateERRecord, CodeFieldsLookUpAndMoveOn)
{
    TestCodeSearch codes(db.Conn());
    // The last name is stored with a trailing blank, which must be trimmed: the expected text is
    // "REYES, JOSE" and not "REYES , JOSE".
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D001', 'REYES ', 'JOSE')"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbcoservice (ServiceID, Service) VALUES ('MED', 'MEDICINE')"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet, Remark) VALUES ('DT02', 'LOW SALT', 'NO ADDED SALT')"));
    frmUpdateERRecord& w = Open();
    w.txtDoctor[0]->setFocus();
    w.txtDoctor[0]->setText(QStringLiteral("D001"));
    QTest::keyClick(w.txtDoctor[0], Qt::Key_Return);
    // The description stands five places after its code: code box 0 fills box 5, and for the
    // service below code box 3 fills box 8.
    EXPECT_EQ(w.txtDoctor[5]->text(), QStringLiteral("REYES, JOSE"));
    EXPECT_NE(QApplication::focusWidget(), w.txtDoctor[0]);
    w.txtService[3]->setText(QStringLiteral("MED"));
    w.cmdService[3]->click();
    EXPECT_EQ(w.txtService[8]->text(), QStringLiteral("MEDICINE"));
    w.txtService[1]->setText(QStringLiteral("NONE"));
    box.Clear();
    w.cmdService[1]->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Service code does not exist.")});
    w.txtDietID->setText(QStringLiteral("DT02"));
    w.cmdSearchDiet->click();
    EXPECT_EQ(w.txtDietName->text(), QStringLiteral("LOW SALT"));
    EXPECT_EQ(w.txtDietRemarks->text(), QStringLiteral("NO ADDED SALT"));
}

// A look-up that fails names its handler: the chief complaint's under "Warning" with the
// critical icon, the doctor's and the service's plainly; the boxes keep what was typed.
TEST_F(UpdateERRecord, ACodeLookUpThatFailsNamesItsHandler)
{
    TestCodeSearch codes(db.Conn());
    frmUpdateERRecord& w = Open();
    // The tables are dropped after the window has opened, so the load itself succeeds and the
    // look-ups are the first to fail.
    for (const char* table : {"BUILD_FILE..tbCoOtherRevenue", "BUILD_FILE..tbCoDoctor", "BUILD_FILE..tbcoservice"})
        db.Exec(QStringLiteral("DROP TABLE ") + QLatin1String(table));
    const struct
    {
        QLineEdit* typedIn;
        const char* handler;
        int style;
        bool warning;
    } cases[] = {
        {w.txtChiefID[0], "txtChiefID_KeyPress", ui::vbCritical, true},
        {w.txtDoctor[0], "txtDoctor_KeyPress", ui::vbOKOnly, false},
        {w.txtService[0], "txtService_KeyPress", ui::vbOKOnly, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        box.Clear();
        c.typedIn->setFocus();
        c.typedIn->setText(QStringLiteral("X1"));
        QTest::keyClick(c.typedIn, Qt::Key_Return);
        ASSERT_EQ(box.Count(), 1);
        // Compares the start of the prompt: error number, one blank, handler name, two blanks. The
        // text that follows is left unchecked.
        EXPECT_TRUE(box.All()[0].prompt.startsWith(QStringLiteral("-2147217900 ") + QLatin1String(c.handler) +
                                                   QStringLiteral("  ")))
            << box.All()[0].prompt.toStdString();
        EXPECT_EQ(box.All()[0].style, c.style);
        EXPECT_EQ(box.All()[0].title == u"Warning", c.warning);
        // The plain boxes are checked only for not having the title "Warning", so this line also
        // rules out "Notification" for them.
        EXPECT_NE(box.All()[0].title, QStringLiteral("Notification"));
        EXPECT_EQ(c.typedIn->text(), QStringLiteral("X1"));
    }
}

// The ICD search is shared with the case-rate order; here it lists every code, and Save takes
// only known codes.
TEST_F(UpdateERRecord, ICDCodesAfterACaseRateSearchAndUnknownCodesRefusedAtSave)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES "
                           "('R50.9', 'FEVER, UNSPECIFIED'), ('J18.9', 'PNEUMONIA, UNSPECIFIED')"));
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageID, Description) VALUES "
                           "('J18.9', 'P1', 'Pneumonia')"));
    // The component types have to be registered before the next line can create one by its ProgId.
    suite::RegisterSiblingComponents();
    shell::Siblings().ICDSearch = components::CreateSiblingObject(QString::fromLatin1(components::ICDCodeSearchProgId));
    auto* search = dynamic_cast<components::ICDCodeSearch*>(shell::Siblings().ICDSearch.get());
    ASSERT_NE(search, nullptr);
    search->SetActiveConnection(db.Conn());
    // R50.9 is in the main ICD table but has no case-rate row, and "fevr" is misspelled. The
    // search therefore has to set aside both of these leftover switches to do what this window
    // needs.
    search->clsICD.isphilhealth = true; // as the case-rate order leaves it
    search->clsICD.SetNoSimilarSound = true;
    frmUpdateERRecord& w = Open();
    w.tabERRecord->setCurrentIndex(1);
    w.txtICDCode[0]->setFocus();
    w.txtICDCode[0]->setText(QStringLiteral("fevr"));
    QTest::keyClick(w.txtICDCode[0], Qt::Key_Return);
    EXPECT_EQ(shown.count(QStringLiteral("frmCodeSearch")), 1);
    // The list is closed without a pick; a code typed whole is taken without it.
    w.txtICDCode[0]->setText(QStringLiteral("R50.9"));
    QTest::keyClick(w.txtICDCode[0], Qt::Key_Return);
    EXPECT_EQ(w.txtICDCode[5]->text(), QStringLiteral("FEVER, UNSPECIFIED"));
    // Typed and left without a pick: a known code gets its description at Save, an unknown one stops it.
    w.txtICDCode[1]->setText(QStringLiteral("J18.9"));
    w.txtICDCode[2]->setText(QStringLiteral("Z99.9"));
    w.txtFindings->setPlainText(QStringLiteral("Fever"));
    Click(w.optERClass[8]);
    box.Clear();
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Z99.9 is an invalid ICD. Please double-check the code.")});
    // The keys go to the box with the unknown code, the third, and not to the first ICD box.
    EXPECT_EQ(QApplication::focusWidget(), w.txtICDCode[2]);
    // The boxes are worked through in order: J18.9 in box 1 had its description filled into box 6
    // before Z99.9 in box 2 stopped the save. A refused save may fill descriptions but writes no
    // row.
    EXPECT_EQ(w.txtICDCode[6]->text(), QStringLiteral("PNEUMONIA, UNSPECIFIED"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
    // The registry is shared by the whole program and the component holds this test's connection,
    // so it must not remain registered after the test.
    shell::Siblings().ICDSearch.reset();
}

// Tries the save four times with the same entries: sign-in cancelled, requests pending, request
// list unreadable, and nothing in the way. The refusals must leave both the database and the
// entries as they were.
TEST_F(UpdateERRecord, SaveAfterTheSignInThenClosesThePatientWindows)
{
    // Stands in for an open patient window. It registers itself for its own lifetime and counts
    // how often it is asked to close.
    struct PatientWindow : foundation::IPatientWindow
    {
        PatientWindow() { foundation::AddPatientWindow(this); }
        ~PatientWindow() override { foundation::RemovePatientWindow(this); }
        bool ClosePatientWindow() override
        {
            ++closes;
            // A closed window takes itself off the list, and the destructor later does so again;
            // removing a window that is no longer listed has to be harmless.
            foundation::RemovePatientWindow(this);
            return true;
        }
        int closes = 0;
    } chart;
    frmUpdateERRecord& w = Open();
    w.txtFindings->setPlainText(QStringLiteral("Acute gastritis"));
    Click(w.optERClass[8]);
    // Cancelled sign-in, No: nothing written.
    box.Answer(ui::vbNo);
    // No sign-in has been arranged with SignInAs() yet, so the sign-in counts as cancelled and the
    // window asks whether to go on.
    w.cmdSave->click();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Transaction was not saved. \r\nAre you sure you want to continue?"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
    // Pending requests refuse.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, Description, RevenueID, RecordStatus, "
                           "RequestNum) VALUES ('100B', 'CBC', 'LB', '', 1)"));
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Records indicate that this patient has pending requests. \r\n"
                                                      "You can`t discharge this patient.")});
    // A request list that cannot be read refuses too.
    db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile"));
    // Without its component the window cannot know whether requests are pending. It has to treat
    // that as a refusal and not as an empty list.
    shell::Siblings().NurseRequests.reset();
    box.Clear();
    w.cmdSave->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
    shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
    box.Clear();
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("ER record successfully updated.")});
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Exactly one call, made by the save that succeeded; the three refused attempts must not have
    // closed the patient's windows.
    EXPECT_EQ(chart.closes, 1);
    // "E8" joins the two results in one value: status E for the default category, then class 8
    // from the option ticked above.
    EXPECT_EQ(One(QStringLiteral("SELECT OPDStatus || ERClassification FROM PATIENT_DATA..tbOutPatient V "
                                 "JOIN PATIENT_DATA..tbERMaster E ON E.IDNum = V.IDNum")),
              QStringLiteral("E8"));
    EXPECT_EQ(One(QStringLiteral("SELECT UserID FROM PATIENT_DATA..tbERRecordUpdate")), QStringLiteral("N1001"));
    // The stored discharge joins the date box and the time box, both filled at opening: 4 March
    // 2026, 14:30.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbOutPatient")).DateTime(QStringLiteral("DcrDate")),
              QDateTime(kWindowNow.date(), kWindowNow.time()));
}

// Walks through the guards in their order, each step curing the last refusal and meeting the next:
// class missing, then reason of referral, then condition on discharge.
TEST_F(UpdateERRecord, GuardsStopWithTheirMessageAndTab)
{
    Setting(QStringLiteral("ERShowConditionDischarge"));
    frmUpdateERRecord& w = Open();
    // Starting on the second page shows that the refusal itself brings the first page back, where
    // the class is chosen.
    w.tabERRecord->setCurrentIndex(1);
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please indicate ER Classification.")});
    EXPECT_EQ(w.tabERRecord->currentIndex(), 0);
    // Each refusal puts the keys on the field it names, in sight.
    const auto keysIn = [](QWidget* field) {
        // isAncestorOf() is false for the widget itself, so a field that holds the focus directly
        // needs its own comparison. For a group box the focus is on one of the options inside it.
        QWidget* at = QApplication::focusWidget();
        return at && at->isVisible() && (at == field || field->isAncestorOf(at));
    };
    EXPECT_TRUE(keysIn(w.findChild<QGroupBox*>(QStringLiteral("fraERClassification"))));
    Click(w.optERClass[7]);
    box.Clear();
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please indicate reason of referral.")});
    EXPECT_EQ(QApplication::focusWidget(), w.txtReasonofReferral);
    // Class 0 needs no reason of referral, so the save gets past that guard and reaches the
    // condition, which the setting above makes compulsory.
    Click(w.optERClass[0]);
    box.Clear();
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please provide condition on discharge.")});
    EXPECT_TRUE(keysIn(w.findChild<QGroupBox*>(QStringLiteral("fraCondition"))));
    EXPECT_TRUE(shown.isEmpty()) << "no sign-in before the guards pass";
}

TEST_F(UpdateERRecord, AGuardThatCannotReadItsAnswerRefuses)
{
    Setting(QStringLiteral("ERcheckPendingCM"));
    // Without this table the check for pending requests fails when it reads. An unanswered check
    // must stop the save just as a pending request would.
    db.Exec(QStringLiteral("DROP TABLE INVENTORY.tbPharmaCommunication"));
    frmUpdateERRecord& w = Open();
    box.Answer(ui::vbYes);
    Click(w.optPatient[2]);
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    w.cmdSave->click();
    ASSERT_EQ(box.Count(), 1); // the error box, and nothing after it
    // The failed check comes before the sign-in, so although a user is ready to sign in, no dialog
    // may have been shown.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
}

TEST_F(UpdateERRecord, ReferralFoundThroughTheHospitalSearchIsSavedWithItsCode)
{
    Setting(QStringLiteral("ERSearchReferral"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES "
                           "('H07', 'DAGUPAN CITY HEALTH OFFICE'), ('H01', 'PANGASINAN PROVINCIAL HOSPITAL')"));
    frmUpdateERRecord& w = Open();
    Click(w.optERClass[7]);
    w.txtReasonofReferral->setText(QStringLiteral("For CT scan"));
    w.txtReferredTo->setFocus();
    QTest::keyClicks(w.txtReferredTo, QStringLiteral("abc"));
    EXPECT_TRUE(w.txtReferredTo->text().isEmpty()) << "filled by the search only";
    // setText() does not go through the keyboard filter tested above, so the search can be given
    // its key this way.
    w.txtReferredTo->setText(QStringLiteral("DAGUPAN"));
    w.cmdSearchReferral->click();
    EXPECT_EQ(w.txtReferredTo->text(), QStringLiteral("DAGUPAN CITY HEALTH OFFICE"));
    // The search leaves the hospital's code behind with its name. The save has to write this code,
    // H07, since the box itself holds only the name.
    EXPECT_EQ(w.ReferralHospitalCode(), QStringLiteral("H07"));
    SignInAs(QStringLiteral("N1001"));
    w.cmdSave->click();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("ER record successfully updated."));
    EXPECT_EQ(One(QStringLiteral("SELECT ReferredToID FROM PATIENT_DATA..tbOutPatient")), QStringLiteral("H07"));
    // A referral also records the time of transfer, here equal to the fixed clock because nothing
    // else was entered.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT DateTimeTransferred FROM PATIENT_DATA..tbERMaster"))
                  .DateTime(QStringLiteral("DateTimeTransferred")),
              QDateTime(kWindowNow.date(), kWindowNow.time()));
}

// At this site the category frame is hidden, so the disposition has to follow from the ER class,
// and the additional classes are ticked as check boxes.
TEST_F(UpdateERRecord, ExpiredAtQarvSavesTheDeathRecordWithTheSigningUser)
{
    Setting(QStringLiteral("ERShowDeathInfo"));
    foundation::G().HospitalClientCode = discharge::SiteQARV;
    frmUpdateERRecord& w = Open();
    EXPECT_FALSE(w.fraPatientType->isVisible());
    // Class 5 alone must bring up the death tab here; at the other sites' layout the category
    // option does so.
    Click(w.optERClass[5]);
    ASSERT_TRUE(w.optERClass[5]->isChecked()) << w.optERClass[5]->isVisible() << w.optERClass[5]->text().toStdString();
    ASSERT_TRUE(w.tabERRecord->isTabVisible(frmUpdateERRecord::DeathTab));
    for (int i : {3, 12})
        w.chkERClass[static_cast<size_t>(i)]->setChecked(true);
    SignInAs(QStringLiteral("N1002"));
    w.cmdSave->click();
    // The tab being shown makes the type of death compulsory, and the refusal turns to that tab so
    // that the missing option is in sight.
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Please select type of death."));
    EXPECT_EQ(w.tabERRecord->currentIndex(), frmUpdateERRecord::DeathTab);
    Click(w.optDeathType[0]);
    w.txtFuneral->setText(QStringLiteral("LA PAZ FUNERAL"));
    w.cmdSave->click();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("ER record successfully updated."));
    EXPECT_EQ(One(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient")), QStringLiteral("X"));
    // The ticked boxes 3 and 12 go to ERClassID1 and ERClassID2, which joined read "312"; the
    // class column itself stays empty, hence "/312". COALESCE is needed because joining a NULL
    // would make the whole result NULL.
    EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(ERClassification, '') || '/' || ERClassID1 || ERClassID2 "
                                 "FROM PATIENT_DATA..tbERMaster")),
              QStringLiteral("/312"));
    EXPECT_EQ(One(QStringLiteral("SELECT DeathType || '/' || FuneralParlor || '/' || UserID FROM STATION..tbERDeathMaster")),
              QStringLiteral("D/LA PAZ FUNERAL/N1002"));
}

// Two saves without a death: the first must keep the patient's death record because this visit was
// not the one stored as a death, the second must remove it because the visit was.
TEST_F(UpdateERRecord, ADeathRecordIsRemovedOnlyWithTheVisitThatHeldIt)
{
    Setting(QStringLiteral("ERShowDeathInfo"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbERDeathMaster (HospNum, DeathType) VALUES ('H1', 'D')"));
    SignInAs(QStringLiteral("N1001"));
    frmUpdateERRecord& w = Open(); // a visit not stored as a death
    Click(w.optERClass[8]);
    w.cmdSave->click();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("ER record successfully updated."));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERDeathMaster")), 1);

    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'D'"));
    // The changed status reaches the window only by loading, so a new one is opened. That destroys
    // the first window, and w must not be used from here on.
    frmUpdateERRecord& again = Open();
    Click(again.optPatient[0]);
    again.cmdSave->click();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("ER record successfully updated."));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERDeathMaster")), 0);
}

// The diet goes with the request: a diet code typed and left without its look-up is refused
// when it names no diet, with the keys on it, and nothing is sent.
TEST_F(UpdateERRecord, ForAdmissionWithADietSendsTheRequestAndLeavingItWithdrawsIt)
{
    TestCodeSearch codes(db.Conn());
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('DT01', 'REGULAR DIET')"));
    frmUpdateERRecord& w = Open();
    box.Answer(ui::vbYes);
    Click(w.optPatient[2]);
    w.txtDietID->setText(QStringLiteral("DT09"));
    w.txtFindings->setPlainText(QStringLiteral("Pneumonia"));
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Code does not exist.")});
    EXPECT_EQ(QApplication::focusWidget(), w.txtDietID);
    // The diet box is on the other page, so the refusal has to turn to it before the keys can
    // stand in the box.
    EXPECT_EQ(w.tabERRecord->currentIndex(), frmUpdateERRecord::OtherTab);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication")), 0);
    w.txtDietID->setText(QStringLiteral("DT01"));
    // Code and name are put in together, as a successful look-up would leave them, so this save
    // tests the sending of the request and not the search.
    w.txtDietName->setText(QStringLiteral("REGULAR DIET"));
    w.cmdSave->click();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("ER record successfully updated."));
    // The request takes the findings as its admitting diagnosis. RecordStatus NULL picks out a
    // request that is still open.
    EXPECT_EQ(One(QStringLiteral("SELECT DietName || '/' || AdmittingDiagnosis FROM PATIENT_DATA..tbER_Admitting_Communication "
                                 "WHERE RecordStatus IS NULL")),
              QStringLiteral("REGULAR DIET/Pneumonia"));

    // The first save stored the admission, so the new window opens with that category already
    // ticked and with a request to withdraw.
    frmUpdateERRecord& again = Open();
    EXPECT_TRUE(again.optPatient[2]->isChecked());
    Click(again.optPatient[0]);
    Click(again.optERClass[8]);
    box.Answer(ui::vbYes); // the request will be revoked
    again.cmdSave->click();
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Patient has a pending admission request and will be revoked.\r\n\r\n"
                                                    "Would you like to continue?")));
    // Withdrawing deletes the request row; what remains of it is the entry in the update log
    // checked next.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate WHERE Remarks = 'Revoke for admission'")), 1);
}

// Records a whole consultation with keys sent to the fields, so each step has to work without a
// mouse: the class, the doctor's look-up, the change of page and the save.
TEST_F(UpdateERRecord, KeyboardAloneRecordsAConsultationSentHome)
{
    TestCodeSearch codes(db.Conn());
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D001', 'REYES', 'JOSE')"));
    SignInAs(QStringLiteral("N1001"));
    frmUpdateERRecord& w = Open();
    // The key event goes straight to the option, whether or not it has the focus; Space is the key
    // that ticks a Qt button.
    QTest::keyClick(w.optERClass[8], Qt::Key_Space); // "Sent Home"
    EXPECT_TRUE(w.optERClass[8]->isChecked());
    w.txtDoctor[0]->setFocus();
    QTest::keyClicks(w.txtDoctor[0], QStringLiteral("D001"));
    QTest::keyClick(w.txtDoctor[0], Qt::Key_Return);
    EXPECT_EQ(w.txtDoctor[5]->text(), QStringLiteral("REYES, JOSE"));
    QTest::keyClick(w.tabERRecord, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.tabERRecord->currentIndex(), frmUpdateERRecord::OtherTab);
    w.txtFindings->setFocus();
    QTest::keyClicks(w.txtFindings, QStringLiteral("Acute gastritis"));
    w.cmdSave->setFocus(); // Tab reaches it after the last field
    QTest::keyClick(w.cmdSave, Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("ER record successfully updated.")});
    EXPECT_EQ(One(QStringLiteral("SELECT OPDStatus || '/' || DoctorID1 FROM PATIENT_DATA..tbOutPatient")),
              QStringLiteral("E/D001"));
    EXPECT_EQ(One(QStringLiteral("SELECT Findings FROM PATIENT_DATA..tbOutPatientHistory")), QStringLiteral("Acute gastritis"));
}

// The demo's VILLANUEVA, whose ER visit has no result recorded yet.
class ERRecordOfTheDemo : public erfixture::ERRecordTest
{
protected:
    // Uses the demo content in place of the small test database, so the patient, her visit and the
    // code tables are already there.
    ERRecordOfTheDemo()
        : ERRecordTest(TestDb::Content::Demo)
    {
    }

    // Hands the window over to the caller, unlike Open() above, so it is destroyed at the end of
    // the caller's scope. A loop thus gets a fresh window, loaded anew, on each pass.
    std::unique_ptr<frmUpdateERRecord> Opened()
    {
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        auto w = std::make_unique<frmUpdateERRecord>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), awaited::kBoundMs));
        EXPECT_EQ(w->IdNum(), QStringLiteral("240002B"));
        return w;
    }
    // Makes the one unsaved change the closing tests need. A failed ASSERT leaves this helper
    // only; the calling test goes on.
    static void SentHome(frmUpdateERRecord& w)
    {
        w.optERClass[8]->setFocus();
        QTest::keyClick(w.optERClass[8], Qt::Key_Space);
        ASSERT_TRUE(w.optERClass[8]->isChecked());
    }
};

// The window opens with the keys on its first field, not on Save: Enter, Enter stores nothing of
// what it filled in by itself (the discharge date and time of the moment it opened). Save is
// refused for the missing class, and the keys are on the class, on its page.
TEST_F(ERRecordOfTheDemo, OpensOnItsFirstFieldAndARefusalPutsTheKeysOnTheFieldItNames)
{
    const auto w = Opened();
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    // Return on a focused push button in a dialog presses it, so opening on one would let a stray
    // Enter run its action.
    EXPECT_FALSE(qobject_cast<QPushButton*>(at)) << "opened on " << at->objectName().toStdString();
    EXPECT_TRUE(w->isAncestorOf(at));
    // The focus is asked for again on each pass because the first Return may have moved the keys
    // to another field.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240002B' AND "
                                   "DcrDate IS NOT NULL")),
              0);
    // Leaves the page that holds the category and the class, so the refusal has to turn back to it
    // for the check at the end to find the focused field visible.
    w->tabERRecord->setCurrentIndex(frmUpdateERRecord::OtherTab);
    w->cmdSave->setFocus(Qt::TabFocusReason); // Tab reaches it after the last field
    QTest::keyClick(w->cmdSave, Qt::Key_Space);
    ASSERT_FALSE(box.Texts().isEmpty());
    const QString refusal = box.Texts().constFirst();
    // Either message is accepted, depending on which entry the visit lacks first; the group
    // expected to hold the keys is chosen to match the message that came.
    const char* field = refusal == u"Please indicate Patient Category." ? "fraPatientType" : "fraERClassification";
    EXPECT_TRUE(refusal == u"Please indicate Patient Category." || refusal == u"Please indicate ER Classification.")
        << refusal.toStdString();
    at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    EXPECT_TRUE(w->findChild<QGroupBox*>(QString::fromLatin1(field))->isAncestorOf(at))
        << refusal.toStdString() << ": the keys are on " << at->objectName().toStdString();
    EXPECT_TRUE(at->isVisible());
}

// "Sent Home" ticked and not saved: Esc, the title bar's close button, Ctrl+F4 and Exit each ask
// before the window closes; No keeps it with the tick. Left as it was loaded, it closes at once.
TEST_F(ERRecordOfTheDemo, ClosingOverEntriesNotSavedAsksFirst)
{
    const QString question = QStringLiteral("Are you sure to close this window?");
    for (const CloseWay way : kCloseWays) {
        for (const bool ticked : {false, true}) {
            SCOPED_TRACE(std::string(NameOf(way)) + (ticked ? ", Sent Home ticked" : ", as loaded"));
            const auto w = Opened();
            if (ticked)
                SentHome(*w);
            // The last argument is run to confirm that a window kept open still has its tick; the
            // flag before the box says whether a question is expected at all for this pass.
            ExpectClosingAsks(*w, way, ticked, box, question, [&w] { EXPECT_TRUE(w->optERClass[8]->isChecked()); });
        }
    }
    // The Exit button is then tried by keyboard on a window of its own, first answering No and
    // then Yes to the same question.
    const auto w = Opened();
    SentHome(*w);
    box.Clear();
    box.Answer(ui::vbNo);
    w->cmdExit->setFocus();
    QTest::keyClick(w->cmdExit, Qt::Key_Space);
    EXPECT_EQ(box.Texts(), QStringList{question});
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->optERClass[8]->isChecked());
    box.Answer(ui::vbYes);
    QTest::keyClick(w->cmdExit, Qt::Key_Space);
    EXPECT_FALSE(w->isVisible());
    // Yes closes without saving: "Sent Home" would have stored status E, and no such row may exist
    // for the visit.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240002B' AND "
                                   "OPDStatus = 'E'")),
              0);
}

} // namespace
