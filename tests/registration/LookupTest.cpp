// The registration look-up on the demo database: each check with its data, message and outcome,
// the ways of finding the patient, and the open-visit check.
#include "LookupFixture.h"

#include "db/Connection.h"

#include "registration/RegistrationLookup.h"
#include "registration/RegistrationSaveCommand.h"

#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using registration::frmRegister;

// Each value selects one branch of the switch in GiveTheirMessageAndOutcome. That switch has no
// default, so a value added here without its own case would leave the window's state unchecked.
enum class Outcome
{
    Reset,      // the window is emptied and stays open
    Closed,     // the window goes
    Loaded,     // the patient's data is in the window
    NewPatient, // the window waits for a new patient's data
};

// The table below fills this by position, so the order of the fields is part of every row: a field
// put in the middle shifts the meaning of all values after it.
struct CheckCase
{
    // Ends up as the last part of the test's name through the lambda after the table, so it has to
    // be unique and made of letters, digits or underscores, as GoogleTest demands.
    const char* name;
    QString last;
    QStringList settings; // key=value pairs of the settings table
    // Rows that leave this empty depend on the scripted box's own reply. BlacklistedApproved is
    // such a row and still has to get past its question to reach the supervisor sign-in.
    QList<int> answers;   // to the questions, in order
    QString supervisor;   // who signs in as supervisor (empty: nobody)
    QString site;
    QStringList messages;
    Outcome outcome;
    // Not tied to what the window shows: a refused look-up empties the window, yet
    // UnpaidBillRefused still expects 10120 here. Empty for NotFound, where no patient was chosen.
    QString hospNum; // the current patient afterwards
};

// WithParamInterface is mixed in because the fixture already brings the test base class along.
// GoogleTest makes a new object for each row and runs SetUp for it, so the answers and the sign-in
// name of one row do not reach the next.
class LookupChecks : public LookupFixture, public ::testing::WithParamInterface<CheckCase>
{
};

// All that the look-up reads is put in place before the one Search call, because its modal windows
// are played inside that call. For BlacklistedApproved: the question is recorded by the box, Play
// answers the supervisor window with N1002 and Accepted, then the text list, the number 10004 and
// the Loaded branch are compared.
TEST_P(LookupChecks, GiveTheirMessageAndOutcome)
{
    const CheckCase& c = GetParam();
    // The pair is cut at its first equals sign: "ERNoBlackListByPass=1" gives that key and "1". A
    // value with further equals signs in it would stay whole.
    for (const QString& pair : c.settings)
        Setting(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    for (int answer : c.answers)
        box.Answer(answer);
    // An empty name makes Play reject the supervisor window. That alone separates
    // BlacklistedNoSupervisor, which ends in a reset, from BlacklistedApproved, which loads the
    // patient.
    supervisor = c.supervisor;
    foundation::G().HospitalClientCode = c.site;

    // Only the last name is typed. Where the patient picker comes up, Play presses its select
    // button without choosing a row, so the demo data must bring the wanted patient first.
    Search(c.last);

    // The whole list is compared, so an additional box, a lost one or another order fails the row.
    // Rows with an empty list demand that the look-up asks and reports nothing.
    EXPECT_EQ(box.Texts(), c.messages);
    EXPECT_EQ(foundation::Patient().HospNum(), c.hospNum);
    switch (c.outcome) {
    case Outcome::Reset:
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->txtName[0]->text(), QString());
        EXPECT_FALSE(form->txtName[1]->isEnabled()); // the reset leaves only the last name usable
        // Expected true after a reset and false once the look-up has ended with a patient or with
        // a new registration.
        EXPECT_TRUE(form->SearchOnEnter);
        break;
    case Outcome::Closed:
        EXPECT_FALSE(form->isVisible());
        break;
    case Outcome::Loaded:
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->txtHospital[0]->text(), c.hospNum);
        EXPECT_TRUE(form->txtName[0]->isReadOnly()); // an existing patient's name stays as recorded
        EXPECT_FALSE(form->SearchOnEnter);
        break;
    case Outcome::NewPatient:
        // optType[1] is the choice for a new patient and optType[0] the one for a returning
        // patient. With the latter disabled and the hospital number read-only, the clerk cannot
        // turn this entry into an existing patient's.
        EXPECT_TRUE(form->optType[1]->isChecked());
        EXPECT_FALSE(form->optType[0]->isEnabled());
        EXPECT_TRUE(form->txtHospital[0]->isReadOnly());
        EXPECT_FALSE(form->SearchOnEnter);
        break;
    }
}

// The patient's full name is part of the text, so the three rows that use it also depend on how
// the demo database records patient 10004. With ERNoBlackListByPass=1 a plain statement is
// expected in place of this question.
const QString kBlacklistQuestion = QStringLiteral(
    "Record shows that patient OCAMPO, TEODORO REYES is tagged as blacklisted! Do you still want to register the patient?");
const QString kAbscondedQuestion = QStringLiteral(
    "Patient was tagged as Absconded from his/her last visit to the hospital. Would you like to continue registration?");

// Rows for the same patient differ in one or two inputs, which shows what that input decides.
// Patient 10120 gets the same bill message twice, but is refused with ERDontRegisterWBalance=1 and
// loaded without it. For 10004 under ERNoBlackListByPass=1, the site code FORVY changes both the
// message and the outcome, from Closed to Reset. When adding a row, keep such a counterpart beside
// it.
INSTANTIATE_TEST_SUITE_P(
    Demo,
    LookupChecks,
    ::testing::Values(
        CheckCase{"UnpaidBillRefused",
                  "AGUSTIN",
                  {"ERDontRegisterWBalance=1"},
                  {},
                  {},
                  {},
                  {"Record shows that the patient has an unpaid bill of 750.5"},
                  Outcome::Reset,
                  "10120"},
        CheckCase{"UnpaidBillShownThenGoesOn",
                  "AGUSTIN",
                  {},
                  {},
                  {},
                  {},
                  {"Record shows that the patient has an unpaid bill of 750.5"},
                  Outcome::Loaded,
                  "10120"},
        CheckCase{"Confined",
                  "SORIANO",
                  {},
                  {},
                  {},
                  {},
                  {"Record shows that patient SORIANO, BENJAMIN DIAZ is currently confined."},
                  Outcome::Reset,
                  "10006"},
        CheckCase{"BlacklistedDeclined", "OCAMPO", {}, {ui::vbNo}, {}, {}, {kBlacklistQuestion}, Outcome::Reset, "10004"},
        CheckCase{"BlacklistedNoSupervisor", "OCAMPO", {}, {}, {}, {}, {kBlacklistQuestion}, Outcome::Reset, "10004"},
        CheckCase{
            "BlacklistedApproved", "OCAMPO", {}, {}, "N1002", {}, {kBlacklistQuestion}, Outcome::Loaded, "10004"},
        CheckCase{"BlacklistedNoBypass",
                  "OCAMPO",
                  {"ERNoBlackListByPass=1"},
                  {},
                  {},
                  {},
                  {"Record shows that patient OCAMPO, TEODORO REYES is tagged as blacklisted."},
                  Outcome::Closed,
                  "10004"},
        CheckCase{"BlacklistedNoBypassAtFORVY",
                  "OCAMPO",
                  {"ERNoBlackListByPass=1"},
                  {},
                  {},
                  "FORVY",
                  {"THE PATIENT IS A PARTY TO A PN., HENCE BLACKLISTED FOR THE DURATION OF THE PN."},
                  Outcome::Reset,
                  "10004"},
        CheckCase{"AbscondedDeclined", "NAVARRO", {}, {ui::vbNo}, {}, {}, {kAbscondedQuestion}, Outcome::Reset, "10121"},
        CheckCase{"AbscondedGoesOn", "NAVARRO", {}, {ui::vbYes}, {}, {}, {kAbscondedQuestion}, Outcome::Loaded, "10121"},
        CheckCase{"AbscondedNotAsked", "NAVARRO", {"ERNotifyAbsconded=0"}, {}, {}, {}, {}, Outcome::Loaded, "10121"},
        CheckCase{"RecentAdmissionRequest",
                  "DELA PAZ",
                  {},
                  {},
                  {},
                  {},
                  {"Record shows that patient DELA PAZ, ROSARIO MENDOZA was tagged for admission within the past 12 "
                   "hours.\r\n\r\nPlease double-check at the admitting department."},
                  Outcome::Reset,
                  "10001"},
        CheckCase{"NothingAgainst", "GALVEZ", {}, {}, {}, {}, {}, Outcome::Loaded, "10007"},
        CheckCase{"NotFound", "ZZYZX", {}, {}, {}, {}, {}, Outcome::NewPatient, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

using Lookup = LookupFixture;

// Runs two look-ups in one window, because the point is what the first leaves behind. The approval
// is read back from the form, and the second patient, who raises no question, must find it empty.
TEST_F(Lookup, SupervisorApprovalGoesToTheSaveAndOnlyForThatPatient)
{
    supervisor = QStringLiteral("N1002");
    Search(QStringLiteral("OCAMPO"));
    EXPECT_EQ(registration::BlacklistApproval(*form), QStringLiteral("N1002"));
    // The next look-up starts without it, and no earlier sign-in counts for it.
    form->Form_Initialize();
    // The second patient needs no sign-in, so Play is not expected to write SupervisorUserID
    // again. The global still holds N1002 from the first look-up unless the reset or the look-up
    // itself clears it.
    supervisor.clear();
    Search(QStringLiteral("GALVEZ"));
    EXPECT_EQ(registration::BlacklistApproval(*form), QString());
    EXPECT_EQ(foundation::G().SupervisorUserID, QString());
}

// A refused supervisor sign-in resets the window but keeps its size, and its maximised state.
TEST_F(Lookup, ARefusedSupervisorSignInKeepsTheWindowsSize)
{
    supervisor.clear();
    form->resize(1200, 650);
    // A size change of a shown window can settle through the event loop, so pending events are run
    // before the size is taken as the reference.
    QCoreApplication::processEvents();
    const QSize before = form->size();
    Search(QStringLiteral("OCAMPO"));
    // Proves that the refusal really emptied the window. Without it, a look-up that did nothing
    // would also keep the size and pass.
    ASSERT_EQ(form->txtHospital[0]->text(), QString());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), before);
    form->showMaximized();
    QCoreApplication::processEvents();
    // Puts the window back into the state SetUp left it in, so that the second refusal starts like
    // the first and differs only in being maximised.
    form->Form_Initialize();
    form->EnableRegistrationEntry(true);
    Search(QStringLiteral("OCAMPO"));
    EXPECT_TRUE(form->isMaximized());
}

// A read that fails must not count as "not blacklisted". One error box is expected, then nothing
// more: no supervisor window and no patient loaded.
TEST_F(Lookup, FailedBlacklistReadStopsTheLookUpAfterTheErrorBox)
{
    // Renaming the column keeps the table and its rows, so only queries that name PatientStatus
    // fail, and the patient can still be there to be found.
    db.Exec(QStringLiteral("ALTER TABLE PATIENT_DATA..tbMaster RENAME COLUMN PatientStatus TO PatientStatusGone"));
    Search(QStringLiteral("OCAMPO"));
    ASSERT_EQ(box.Count(), 1);
    // Only the fixed end of the text is compared, which leaves the wording of the error in front
    // of it open.
    EXPECT_TRUE(box.Texts().first().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_FALSE(shown.contains(QStringLiteral("frmSupervisorAccessCode")));
    EXPECT_EQ(form->txtHospital[0]->text(), QString()); // not registered as an ordinary patient
}

// Same rule as for the blacklist: a failed read is not an answer of "not absconded". With
// ERNotifyAbsconded=0 the table above expects this very patient to load, so an empty hospital
// number here shows that the failure stopped the look-up.
TEST_F(Lookup, FailedAbscondedReadIsReportedAndStopsTheLookUp)
{
    db.Exec(QStringLiteral("DROP TABLE STATION..tbNurseAbscondedPatient"));
    Search(QStringLiteral("NAVARRO"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(form->txtHospital[0]->text(), QString());
}

// With ERAllowPrintUnpaidBalance=1 the bill is shown in frmBalanceCheck instead of a message box,
// hence the box count of 0. The two hooks play the clerk closing it and the clerk letting the
// patient through, with the answer passed in RegisterWithBalance.
TEST_F(Lookup, UnpaidBillDialogDecides)
{
    Setting(QStringLiteral("ERAllowPrintUnpaidBalance"), QStringLiteral("1"));
    QString nameShown;
    // Play looks for a hook under the window's object name before it uses its built-in answers.
    // The hook holds nameShown by reference, which is fine as long as both live in this test.
    on[QStringLiteral("frmBalanceCheck")] = [&nameShown](QDialog* dialog) {
        nameShown = Find<QLabel>(*dialog, QStringLiteral("lblPatientName"))->text();
        return int(QDialog::Rejected); // closed: RegisterWithBalance stays false
    };
    Search(QStringLiteral("AGUSTIN"));
    EXPECT_EQ(nameShown, QStringLiteral("AGUSTIN, PEDRO LOPEZ"));
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(form->txtHospital[0]->text(), QString());

    // Assigning to the same key replaces the first hook, so the second look-up of the same patient
    // meets the other answer.
    on[QStringLiteral("frmBalanceCheck")] = [](QDialog*) {
        foundation::G().RegisterWithBalance = true;
        return int(QDialog::Accepted);
    };
    Search(QStringLiteral("AGUSTIN"));
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10120"));
}

// The fixture's default button is cmdEdit, so the first look-up takes the open visit:
// MessageChoice becomes "E", the visit number joins the current patient, and the visit's own ER
// number is loaded. The second look-up presses cmdCancel and must leave neither patient nor visit.
TEST_F(Lookup, OpenVisitIsOfferedAndEditedOrLeft)
{
    Search(QStringLiteral("VILLANUEVA"));
    EXPECT_TRUE(shown.contains(QStringLiteral("frmMessage")));
    EXPECT_EQ(Current(), QStringLiteral("10002/240002B"));
    EXPECT_EQ(shell::SG().MessageChoice, QStringLiteral("E"));
    EXPECT_EQ(form->txtHospital[3]->text(), QStringLiteral("ER24-00102"));
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10002"));

    form->Form_Initialize();
    messageButton = QStringLiteral("cmdCancel");
    Search(QStringLiteral("VILLANUEVA"));
    // Current() joins the two numbers with a slash, so a lone slash means that both are empty.
    EXPECT_EQ(Current(), QStringLiteral("/"));
    EXPECT_EQ(form->txtHospital[0]->text(), QString());
    EXPECT_TRUE(form->isVisible());
}

// "Type of Patient" after each way a returning patient reaches the window: approved by a
// supervisor, or his open visit taken for correction. A patient whose first visit is the open one
// is still new.
TEST_F(Lookup, TypeOfPatientIsOldForAReturningPatient)
{
    // The expected type is not simply "has a record": the third patient is on file and still
    // counts as new. All four cases share one window and one clock, so each pass resets the window
    // first.
    const struct
    {
        const char* lastName;
        const char* hospNum;
        bool old;
    } cases[] = {
        {"OCAMPO", "10004", true},     // blacklisted, approved by a supervisor
        {"VILLANUEVA", "10002", true}, // his open visit edited
        {"BAUTISTA", "10003", false},  // her open visit is her first
        {"ZZYZX", "", false},          // found nowhere
    };
    // Needed for the blacklisted patient alone. The two patients with an open visit are taken for
    // correction because messageButton stays at cmdEdit.
    supervisor = QStringLiteral("N1002");
    // The demo visits are dated hours before the moment the database was made: "today" is the day
    // of BAUTISTA's open visit, also in the first hours after midnight.
    const QDateTime opened = db.Conn()
                                 .open(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240003B'"))
                                 .Value(0)
                                 .toDateTime();
    // Adding seconds to an invalid QDateTime gives another invalid one, the same kind of value the
    // end of the test passes to SetFixedClock. Without this check the loop could run without the
    // intended date.
    ASSERT_TRUE(opened.isValid());
    db::SetFixedClock(opened.addSecs(60));
    for (const auto& c : cases) {
        form->Form_Initialize();
        form->EnableRegistrationEntry(true);
        Search(QString::fromLatin1(c.lastName));
        // Stops the test if the wrong patient, or none, was loaded, since the type options would
        // then say nothing about this case.
        ASSERT_EQ(form->txtHospital[0]->text(), QString::fromLatin1(c.hospNum)) << c.lastName;
        EXPECT_EQ(form->optType[0]->isChecked(), c.old) << c.lastName;
        EXPECT_EQ(form->optType[1]->isChecked(), !c.old) << c.lastName;
    }
    // LookupFixture::TearDown does not touch the clock, so the test that fixed it hands it back.
    db::SetFixedClock(QDateTime());
}

// "E" is planted as the answer of an earlier dialog. Closing the new one must overwrite it with
// "C"; if the old value survived, the visit would be opened for editing although nobody chose
// that.
TEST_F(Lookup, ClosingTheDialogLeavesTheVisitWhateverWasAnsweredBefore)
{
    messageButton.clear(); // the close box
    shell::SG().MessageChoice = QStringLiteral("E");
    Search(QStringLiteral("VILLANUEVA"));
    EXPECT_EQ(shell::SG().MessageChoice, QStringLiteral("C"));
    EXPECT_EQ(form->txtHospital[0]->text(), QString());
    EXPECT_EQ(Current(), QStringLiteral("/"));
}

// Patient 10007 has no open visit, so no dialog comes up to replace the old "R". The look-up may
// act only on a choice made during its own run: the patient loads and no transaction sign-in is
// asked for.
TEST_F(Lookup, StaleRevokeAnswerNeverRevokesOrStopsAnotherPatient)
{
    shell::SG().MessageChoice = QStringLiteral("R");
    Search(QStringLiteral("GALVEZ")); // no open visit: no dialog
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10007"));
    EXPECT_FALSE(shown.contains(QStringLiteral("frmTransaction_UserValidation")));
}

// With ERAutoDischargeOPD=1 the open visit is neither offered nor made current. Its number waits
// in OPDVisitToDischarge, while the current patient is "10007/", with the visit part empty.
TEST_F(Lookup, AutoDischargeKeepsTheOpdVisitForTheSaveAndOffersNoDialog)
{
    Setting(QStringLiteral("ERAutoDischargeOPD"), QStringLiteral("1"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RecordStatus, VisitType) "
                           "VALUES ('777001B', '10007', datetime('now'), '', 'O')"));
    Search(QStringLiteral("GALVEZ"));
    EXPECT_EQ(form->OPDVisitToDischarge, QStringLiteral("777001B"));
    EXPECT_EQ(Current(), QStringLiteral("10007/"));
    EXPECT_FALSE(shown.contains(QStringLiteral("frmMessage")));
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10007"));
}

// A hospital number already in the window makes the search ask before replacing the entries. The
// button is pressed directly, because the fixture's Search would first overwrite the names typed
// here.
TEST_F(Lookup, NewSearchQuestion)
{
    form->txtHospital[0]->setText(QStringLiteral("10007"));
    form->txtName[0]->setText(QStringLiteral("GALVEZ"));
    form->txtBirthPlace->setText(QStringLiteral("PANGASINAN"));
    box.Answer(ui::vbNo);
    form->cmdSearch_Click();
    EXPECT_EQ(box.Count(), 1);
    // The second button, No, is the default, so a hasty Enter keeps the current entries.
    EXPECT_EQ(box.All().front().style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10007")); // nothing changed

    // Yes, then No to the Ignore question: No keeps the entries, so the look-up, whose patient
    // would load over them, does not run.
    box.Clear();
    box.Answer(ui::vbYes);
    box.Answer(ui::vbNo);
    form->cmdSearch_Click();
    EXPECT_EQ(box.Texts(),
              (QStringList{"Searching new patient will clear the information of the current patient.\r\n\r\nDo you "
                           "want to proceed?",
                           "Unsaved data will be lost. Are you sure to ignore changes?"}));
    // The look-up chooses the patient as it runs, so an empty number shows that it was never
    // started.
    EXPECT_TRUE(foundation::Patient().HospNum().isEmpty());
    EXPECT_EQ(form->txtBirthPlace->text(), QStringLiteral("PANGASINAN"));
    EXPECT_TRUE(shown.isEmpty());
}

// With NursingUseSearchDialog on, frmMasterSearch takes the place of the patient picker and
// returns its choice in SearchDialogHospNum. The hook holds chosen by reference, so one hook
// serves three rounds: 10007 is loaded, an empty number leads to a new patient, and 99999, which
// has no record, is refused.
TEST_F(Lookup, MasterSearchWindowFindsThePatient)
{
    foundation::G().NursingUseSearchDialog = true;
    foundation::G().SearchDialogHospNum = QStringLiteral("10001"); // left by an earlier window
    QString lastNameGiven;
    QString chosen = QStringLiteral("10007");
    on[QStringLiteral("frmMasterSearch")] = [&](QDialog* dialog) {
        lastNameGiven = dialog->findChild<QLineEdit*>(QStringLiteral("txtName_0"))->text();
        // Checked inside the hook, before it writes its own number: the 10001 planted above must
        // be gone by the time the window is played, or closing without a choice would hand over
        // the wrong patient.
        EXPECT_EQ(foundation::G().SearchDialogHospNum, QString());
        foundation::G().SearchDialogHospNum = chosen;
        return int(QDialog::Accepted);
    };
    Search(QStringLiteral("GAL"));
    EXPECT_EQ(lastNameGiven, QStringLiteral("GAL"));
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10007"));

    // Closed without a patient: a new patient. A number without a record: refused, no reset.
    form->Form_Initialize();
    chosen.clear();
    Search(QStringLiteral("GAL"));
    EXPECT_TRUE(form->optType[1]->isChecked());
    EXPECT_FALSE(form->optType[1]->isEnabled());
    chosen = QStringLiteral("99999");
    form->Form_Initialize();
    Search(QStringLiteral("GAL"));
    EXPECT_EQ(box.Texts(), QStringList{"Invalid patient record."});
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("GAL"));
    // The refused number stays current, so a filled current patient does not prove that a record
    // was loaded.
    EXPECT_EQ(foundation::Patient().HospNum(), QStringLiteral("99999"));
}

// Works the real dialog through its buttons instead of writing the global, and so covers the whole
// way from the search to the loaded patient. Row 1 is the first patient, as row 0 holds the
// headings.
TEST_F(Lookup, PreviousRecordsOfTheMasterSearchLoadsThatPatient)
{
    foundation::G().NursingUseSearchDialog = true;
    on[QStringLiteral("frmMasterSearch")] = [](QDialog* dialog) {
        Find<QPushButton>(*dialog, QStringLiteral("vkCommand1_0"))->click(); // search "GALVEZ"
        Find<ui::FlexGrid>(*dialog, QStringLiteral("grdPatient"))->SetRow(1);
        Find<QPushButton>(*dialog, QStringLiteral("vkCommand2"))->click();
        return dialog->result();
    };
    Search(QStringLiteral("GALVEZ"));
    EXPECT_EQ(box.Texts(), QStringList());
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10007"));
}

// Two things that normally interrupt are present on purpose: a filled hospital number, which
// raises the new-search question, and an open ER visit of 10002, which raises the dialog. In a
// transfer both must stay silent, and the visit comes from the form's property.
TEST_F(Lookup, TransferFromOpdUsesTheHandedVisitAndOffersNoDialog)
{
    auto& sg = shell::SG();
    sg.RegisterFromOPDCommunication = true;
    form->setProperty("OPDCommunicationIdNum", QStringLiteral("OPD-555B"));
    foundation::G().SearchDialogHospNum = QStringLiteral("10002"); // has an open ER visit
    form->txtHospital[0]->setText(QStringLiteral("10002"));
    // No names are typed: the patient comes from the number handed over in SearchDialogHospNum.
    Search(QString());
    EXPECT_EQ(box.Count(), 0); // no new-search question
    EXPECT_FALSE(shown.contains(QStringLiteral("frmMessage")));
    EXPECT_EQ(Current(), QStringLiteral("10002/OPD-555B"));
    EXPECT_EQ(form->property("OPDCommunicationIdNum").toString(), QStringLiteral("OPD-555B"));
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("10002"));

    // The next registration that is not a transfer carries nothing of it.
    shell::ClearRegistrationHandOver();
    form->Form_Initialize();
    Search(QStringLiteral("GALVEZ"));
    EXPECT_EQ(form->property("OPDCommunicationIdNum").toString(), QString());
    EXPECT_EQ(foundation::G().SearchDialogHospNum, QString());
    EXPECT_EQ(Current(), QStringLiteral("10007/"));
}

// Quotes and SQL fragments have to be searched for as text. They match nobody, so each must end as
// a new patient without a box. Read as SQL, the first one would hold for every record and bring up
// an existing patient instead.
TEST_F(Lookup, HostileNamesArePlainData)
{
    // Six characters and 194 more make a name of exactly 200.
    const QString longName = QStringLiteral("O'NEIL") + QString(194, u'X');
    for (const QString& last : {QStringLiteral("X' OR '1'='1"), QStringLiteral("'; DROP TABLE tbMaster; --"), longName}) {
        form->Form_Initialize();
        form->EnableRegistrationEntry(true);
        Search(last, QStringLiteral("D'ARCY"));
        EXPECT_EQ(box.Count(), 0) << last.toStdString();
        EXPECT_TRUE(form->optType[1]->isChecked());
    }
    // The table must still exist and hold rows after the name that contains a DROP statement.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")).Value(0).toInt() > 0, true);
    // Hostile hospital numbers are looked up as given, and found nowhere.
    EXPECT_TRUE(registration::IsHospNumAvailable(db.Conn(), QStringLiteral("10001' OR '1'='1")));
    // Taken as SQL, the part after the quote could match another patient's record and turn the
    // answer into true.
    EXPECT_FALSE(registration::IsBlacklistedPatient(db.Conn(), QStringLiteral("x' OR PatientStatus = 'B")));
}

// At most two decimals, rounded, with trailing zeros dropped but the point kept, no zero before
// the point and no thousands separator. So 1234 gives "1234.", 99.999 rounds up to "100.", and
// 0.004 rounds to nothing, which leaves the point alone.
TEST(UnpaidAmount, FormatsLikeTheMessageShowsIt)
{
    const std::pair<double, const char*> cases[] = {
        {750.5, "750.5"}, {1234, "1234."}, {0.5, ".5"}, {1234.567, "1234.57"}, {12345678.9, "12345678.9"},
        {0.004, "."},     {99.999, "100."}};
    for (const auto& [amount, shown] : cases)
        EXPECT_EQ(registration::FormatUnpaidAmount(amount), QString::fromLatin1(shown)) << amount;
}

// The open-visit check on its own, as the menu and the Registered command run it.
class OpenVisitCheck : public LookupFixture
{
protected:
    // Check_OPDExist takes no arguments and works on the current patient, so the patient has to be
    // chosen first. Going in here skips the search and the checks before it, such as bill and
    // blacklist.
    void Visit(const QString& hospNum, const QString& idNum)
    {
        foundation::Patient().Choose(hospNum, idNum);
        form->Check_OPDExist();
    }
};

// A patient without a visit number gives the check nothing to look up. The planted "KEEP" shows
// that no field was written, and the focus goes to the birth place.
TEST_F(OpenVisitCheck, EmptyNumbersOnlyMoveTheFocus)
{
    form->txtHospital[3]->setText(QStringLiteral("KEEP"));
    Visit(QStringLiteral("10002"), QString());
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(form->txtHospital[3]->text(), QStringLiteral("KEEP"));
    EXPECT_EQ(QApplication::focusWidget(), form->txtBirthPlace);
}

// W, P and S select the options 0, 1 and 2. At site QARV, P also selects option 4 and S option 3.
// The window is not reset between the cases, so the last one also proves that option 4 from the
// case before is cleared again.
TEST_F(OpenVisitCheck, ClassificationLetterSelectsItsOption)
{
    struct Case
    {
        QString letter;
        QString site;
        int main;
        bool pay;
        bool service;
    };
    const Case cases[] = {{"W", "", 0, false, false},
                          {"P", "", 1, false, false},
                          {"S", "", 2, false, false},
                          {"P", "QARV", 1, true, false},
                          {"S", "QARV", 2, false, true}};
    for (const Case& c : cases) {
        // The letter is written to the visit's record, because the check reads it from the
        // database; setting it in the window would test nothing.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET PatientClassification = ? WHERE IDNum = '240002B'"),
                {c.letter});
        foundation::G().HospitalClientCode = c.site;
        messageButton = QStringLiteral("cmdEdit");
        Visit(QStringLiteral("10002"), QStringLiteral("240002B"));
        EXPECT_TRUE(form->optClass[c.main]->isChecked()) << c.letter.toStdString() << c.site.toStdString();
        EXPECT_EQ(form->optClass[4]->isChecked(), c.pay);
        EXPECT_EQ(form->optClass[3]->isChecked(), c.service);
    }
}

// The visit is added to tbOutPatient alone, with type O and no ER record. It is run three times:
// refused with one box, refused with a second explaining box at site QARV, and offered once
// NursingERRegisteredOnly is off.
TEST_F(OpenVisitCheck, VisitOutsideTheErRefusedWhenOnlyErVisitsMayBeEdited)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RecordStatus, VisitType) "
                           "VALUES ('777002B', '10007', datetime('now'), '', 'O')"));
    foundation::G().NursingERRegisteredOnly = true;
    shell::SG().RegisterEditVisit = true;
    const QString refusal =
        QStringLiteral("Can't edit patient's information. The patient was not registered using the ER module.");
    Visit(QStringLiteral("10007"), QStringLiteral("777002B"));
    EXPECT_EQ(box.Texts(), QStringList{refusal});
    // The refusal also ends the edit request. The second call therefore starts with the flag
    // already down and must be refused all the same.
    EXPECT_FALSE(shell::SG().RegisterEditVisit);
    EXPECT_FALSE(shown.contains(QStringLiteral("frmMessage")));

    box.Clear();
    foundation::G().HospitalClientCode = QStringLiteral("QARV");
    Visit(QStringLiteral("10007"), QStringLiteral("777002B"));
    EXPECT_EQ(box.Texts(),
              (QStringList{refusal,
                           "If patient was registered at OPD, Hemodialysis or other department, please ask the "
                           "department to discharge the patient."}));
    // isEnabledTo looks at the option and its parents only up to the frame, so the result does not
    // depend on whether something further out is disabled.
    EXPECT_TRUE(form->optType[1]->isEnabledTo(form->fraHospital)); // the reset enabled them again

    // The same visit is offered when the setting is off.
    foundation::G().NursingERRegisteredOnly = false;
    Visit(QStringLiteral("10007"), QStringLiteral("777002B"));
    EXPECT_TRUE(shown.contains(QStringLiteral("frmMessage")));
}

// Leaving the dialog ends differently here than in a look-up, where the window stays open for the
// next patient. Opened from the menu to edit a visit, the window has nothing left to do and
// closes, and both edit flags must go down with it.
TEST_F(OpenVisitCheck, ExitFromTheMenuClosesTheWindowOnce)
{
    messageButton = QStringLiteral("cmdCancel");
    shell::SG().RegisterEditVisit = true;
    shell::SG().RegisterEditMode = true;
    Visit(QStringLiteral("10002"), QStringLiteral("240002B"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(shell::SG().RegisterEditVisit);
    EXPECT_FALSE(shell::SG().RegisterEditMode); // the window was unloaded, not just hidden
}

// signIn is left empty, so Play rejects the transaction sign-in. The refusal costs the clerk the
// window but must not touch the visit.
TEST_F(OpenVisitCheck, RevokeWithARefusedSignInLeavesNoHiddenWindow)
{
    messageButton = QStringLiteral("cmdRevoke");
    shell::SG().RegisterEditMode = true;
    Visit(QStringLiteral("10002"), QStringLiteral("240002B"));
    EXPECT_EQ(box.Texts(), QStringList{"Invalid user information."});
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(shell::SG().RegisterEditMode); // closed, not left loaded and hidden
    // COALESCE turns NULL into an empty text, so both ways of storing "no status" count as not
    // revoked.
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT COALESCE(RecordStatus, '') FROM PATIENT_DATA..tbOutPatient "
                                       "WHERE IDNum = '240002B'"))
                  .Value(0)
                  .toString(),
              QString());
}

// The counterpart with a valid sign-in: the visit's status becomes "R". Only the last box is
// compared, which leaves room for others before it.
TEST_F(OpenVisitCheck, RevokeRevokesAfterTheSignInAndClosesTheWindow)
{
    messageButton = QStringLiteral("cmdRevoke");
    signIn = QStringLiteral("N1002");
    Visit(QStringLiteral("10002"), QStringLiteral("240002B"));
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Patient's registration successfully revoked."));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT RecordStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '240002B'"))
                  .Value(0)
                  .toString(),
              QStringLiteral("R"));
}

} // namespace
