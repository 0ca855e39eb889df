// The registration window's Save: its checks, the sign-in, the save and what the user sees.
#include "RegisterEntryFixture.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Saves.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/PatientWindows.h"
#include "registration/BirthDate.h"
#include "registration/PatientLoad.h"
#include "registration/RegistrationSearch.h"
#include "registration/VisitLoad.h"
#include "shell/ShellGlobals.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Awaited.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>

namespace {

// Drives the registration window as a clerk does, through its fields, buttons and keys, and checks
// the messages, the state of the window and the rows written. Fill() enters a patient who passes
// the checks, SignInAs() decides how the sign-in dialog is answered, and Save() triggers the
// toolbar action, so the first two have to come before the third. The base fixture supplies the
// window, the database and the scripted message box. The patient search, the fixed clock and the
// shell's MessageChoice are global and carry over from one step to the next.
class RegisterSave : public RegisterEntryFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryFixture::SetUp();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        Setting(QStringLiteral("DisableDataSheet"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        // The base is torn down while the search is still installed, and the pointer is cleared
        // before m_search destroys the object it points to.
        RegisterEntryFixture::TearDown();
        components::SetPatientSearch(nullptr);
    }

    // Leaves the hospital and admission numbers alone, so the save draws them unless a test has
    // set them. The codes S, FIL, RC, 2400, MED and D0101 are rows of the demo look-ups. Tests
    // that need another value change that field afterwards, since a later Fill() would overwrite
    // it.
    void Fill()
    {
        auto& w = *form;
        w.txtName[0]->setText(QStringLiteral("SANTOS"));
        w.txtName[1]->setText(QStringLiteral("MARIA"));
        w.txtName[2]->setText(QStringLiteral("LUNA"));
        w.optSex[1]->setChecked(true);
        w.mskBirthDate->setText(QStringLiteral("02/29/1984"));
        w.txtBirth->setText(QStringLiteral("40"));
        w.txtCivil->setText(QStringLiteral("S"));
        w.txtNationality->setText(QStringLiteral("FIL"));
        w.txtReligion->setText(QStringLiteral("RC"));
        w.txtTown->setText(QStringLiteral("2400"));
        w.txtStreet->setText(QStringLiteral("12 RIZAL ST"));
        w.txtBarangay->setText(QStringLiteral("POBLACION"));
        w.txtService[0]->setText(QStringLiteral("MED"));
        w.txtDoctor[0]->setText(QStringLiteral("D0101"));
        w.optBrought[0]->setChecked(true);
        w.optHowADM[0]->setChecked(true);
        w.txtChief->setPlainText(QStringLiteral("FEVER"));
        w.txtBP[0]->setText(QStringLiteral("120"));
        w.txtBP[1]->setText(QStringLiteral("80"));
        w.txtMobile->setText(QStringLiteral("0917-000-0000"));
    }
    void SignInAs(const QString& user)
    {
        // The user is captured by value because the hook runs later, inside Save(), when the
        // argument may be gone. It stays in force for every following dialog until a test replaces
        // it.
        modal = [user](QDialog*) {
            foundation::G().ValidatedUserID = user;
            return int(QDialog::Accepted);
        };
    }
    // Position 2 on the toolbar is Save; position 3, used further down, is "Ignore Entries".
    void Save() { form->Toolbar1Buttons[2]->trigger(); }
    int Visits() { return db.Own().open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient")).Value(0).toInt(); }

    std::unique_ptr<components::SiblingComponent> m_search;
};

TEST_F(RegisterSave, NewPatientIsRegisteredAndTheWindowCloses)
{
    Fill();
    SignInAs(QStringLiteral("N1001"));
    const int before = Visits();
    Save();
    // A refused save shows its reason in a message box, so the box texts are printed when the
    // count is wrong.
    ASSERT_EQ(Visits(), before + 1) << box.Texts().join(u'|').toStdString();
    ASSERT_FALSE(box.All().isEmpty());
    EXPECT_EQ(box.All().last().title, QStringLiteral("Saved Successfully"));
    EXPECT_TRUE(box.All().last().prompt.contains(QStringLiteral("Admission Number : 300001B")));
    EXPECT_FALSE(form->isVisible());
    // Sorting by rowid downwards reads the row written last, so this entry has to be the final one
    // logged for the visit.
    EXPECT_EQ(db.Own()
                  .open(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = '300001B' "
                                       "ORDER BY rowid DESC"))
                  .Value(0)
                  .toString(),
              QStringLiteral("Save Registration Info"));
}

TEST_F(RegisterSave, RefusalsAndCancelledSignInWriteNothingAndKeepTheEntries)
{
    const int before = Visits();
    // The window is still empty, so several rules are broken, yet one message is expected: the
    // checks stop at the first failure, which is the name, and the focus goes to that field.
    Save();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save incomplete data. Please check patient's name.")});
    EXPECT_EQ(QApplication::focusWidget(), form->txtName[0]);

    Fill();
    // Q is not a civil status code in the look-up. The field lies on the first tab, which has to
    // be the one showing after the refusal.
    form->txtCivil->setText(QStringLiteral("Q"));
    box.Clear();
    Save();
    EXPECT_EQ(box.Texts(),
              QStringList{QStringLiteral("Invalid Civil Status Code. Please check civil status of patient.")});
    EXPECT_EQ(form->tabRegistration->currentIndex(), 0);

    form->txtCivil->setText(QStringLiteral("S"));
    // The systolic value of 120 stays, so only half of a blood pressure is left. The window must
    // turn to the second tab, where that field is.
    form->txtBP[1]->clear();
    box.Clear();
    Save();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save incomplete data. Please provide diastolic pressure.")});
    EXPECT_EQ(form->tabRegistration->currentIndex(), 1);

    form->txtBP[1]->setText(QStringLiteral("80"));
    box.Clear();
    Save(); // the sign-in is cancelled
    // Cancelling the sign-in is the clerk's own choice and gives no message, unlike a broken rule.
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_EQ(Visits(), before);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("SANTOS"));
}

TEST_F(RegisterSave, FailedSaveRollsBackAndLeavesTheWindowWithItsEntries)
{
    // The visit record is refused in the middle of the transaction, after the checks and the
    // sign-in have passed.
    db.Exec(QStringLiteral("CREATE TRIGGER PATIENT_DATA.fail BEFORE INSERT ON tbERMaster "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    Fill();
    form->txtName[0]->setText(QStringLiteral("O'NEIL"));
    SignInAs(QStringLiteral("N1001"));
    const int before = Visits();
    Save();
    EXPECT_EQ(Visits(), before);
    ASSERT_EQ(box.Count(), 1);
    // Nothing was saved, the entries are kept, and the system's reason.
    EXPECT_EQ(box.All().first().prompt,
              QStringLiteral("Saving new ER patient. \r\n\r\n") + db::NotSavedText(QStringLiteral("disk full")));
    EXPECT_EQ(box.All().first().title, QStringLiteral("Warning"));
    EXPECT_TRUE(form->isVisible());
    // The numbers drawn during the failed save must not appear in the window, or the next attempt
    // would carry a hospital and an admission number that do not exist.
    EXPECT_TRUE(form->txtHospital[0]->text().isEmpty());
    EXPECT_TRUE(form->txtHospital[2]->text().isEmpty());
    // The window itself changes the apostrophe to a grave accent. That is the one difference from
    // what was typed, and it stays in the field after the failure.
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("O`NEIL"));
}

TEST_F(RegisterSave, DuplicatePatientIsFoundWhateverTheStoredDateForm)
{
    // DELA PAZ, ROSARIO MENDOZA was born 1950-03-14.
    Fill();
    form->txtName[0]->setText(QStringLiteral("DELA PAZ"));
    form->txtName[1]->setText(QStringLiteral("ROSARIO"));
    form->txtName[2]->setText(QStringLiteral("MENDOZA"));
    // Typed as month, day and year, while the stored date reads 1950-03-14. The match has to
    // compare dates and not their texts.
    form->mskBirthDate->setText(QStringLiteral("03/14/1950"));
    SignInAs(QStringLiteral("N1001"));
    Save();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().startsWith(QStringLiteral("Sorry, a record was found with the same patient name")));
    // The duplicate is found before the sign-in opens, so no dialog is counted although SignInAs()
    // has prepared an answer.
    EXPECT_EQ(modalsShown, 0);
}

} // namespace

namespace {

TEST_F(RegisterSave, HostileTextIsStoredAsTypedAndChangesNoStatement)
{
    Fill();
    // The quote would end a string literal if the name were pasted into the SQL text. As in the
    // O'NEIL case it is stored as a grave accent, while the rest of the name is kept.
    const QString drop = QStringLiteral("X'); DROP TABLE tbMaster; --");
    const QString longText = QString(500, u'Q');
    const QString nonLatin = QStringLiteral("ÑOÑO 李 Ωμέγα");
    form->txtName[0]->setText(drop);
    form->txtName[2]->setText(nonLatin);
    form->txtChief->setPlainText(longText);
    form->txtStreet->setText(QStringLiteral("\"QUOTED\" ST"));
    SignInAs(QStringLiteral("N1001"));
    Save();
    ASSERT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
    // The middle name is bound as a parameter and has to match character for character, so finding
    // one row already shows that the non-Latin text was stored unchanged. It also shows that
    // tbMaster still exists.
    const db::Recordset master = db.Own().open(
        QStringLiteral("SELECT LastName, MiddleName, HouseStreet FROM PATIENT_DATA..tbMaster WHERE FirstName = 'MARIA' "
                       "AND MiddleName = ?"),
        {nonLatin});
    ASSERT_EQ(master.RecordCount(), 1);
    EXPECT_EQ(master.Text(QStringLiteral("LastName")), QStringLiteral("X`); DROP TABLE tbMaster; --"));
    EXPECT_EQ(master.Text(QStringLiteral("HouseStreet")), QStringLiteral("\"QUOTED\" ST"));
    // All 500 characters have to come back, so a cut anywhere between the window and the table
    // would show.
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT ChiefComplaints FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '300001B'"))
                  .Value(0)
                  .toString(),
              longText);
}

// The censuses by patient type find a visit registered through the window by what the save
// wrote: a walk-in/cash patient is on the walk-in census and on no other of the four.
TEST_F(RegisterSave, ARegisteredWalkInIsOnTheWalkInCensus)
{
    Fill();
    SignInAs(QStringLiteral("N1001"));
    // Fill() does not choose a patient class, so the test relies on the window starting with the
    // walk-in option and makes sure of it first.
    ASSERT_TRUE(form->optClass[0]->isChecked());
    Save();
    ASSERT_FALSE(db.Conn()
                     .open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '300001B'"))
                     .Eof())
        << box.Texts().join(u'|').toStdString();
    const QDate today = QDate::currentDate();
    // Runs the census for today only and looks for the new visit in its rows. The column is found
    // by name, so the order of the procedure's result does not matter.
    const auto census = [&](const char* type) {
        QStringList ids;
        const db::Recordset rs = db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_ER_Rpt_CensusByPatientType"),
                                                    {today, today, QString::fromLatin1(type)});
        for (const QVariantList& row : rs.Rows())
            ids << row.at(rs.FieldIndex(QStringLiteral("IDNum"))).toString();
        return ids.contains(QStringLiteral("300001B"));
    };
    EXPECT_TRUE(census("W"));
    EXPECT_FALSE(census("O"));
    EXPECT_FALSE(census("I"));
    EXPECT_FALSE(census("P"));
}

TEST_F(RegisterSave, ADashMaskedBirthDateIsSavedAndCheckedForDuplicates)
{
    // A site whose layout gives the birth-date box the "-" mask.
    Fill();
    // The mask has to be set before the text, because QLineEdit fits the text to the mask in force
    // at that moment.
    form->mskBirthDate->setInputMask(registration::BirthDateMask(u'-'));
    form->mskBirthDate->setText(QStringLiteral("02-29-1984"));
    SignInAs(QStringLiteral("N1001"));
    Save();
    ASSERT_FALSE(box.All().isEmpty());
    EXPECT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
    // The stored value is the same date that the slash mask gives, so the separator is a matter of
    // display only.
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT BirthDate FROM PATIENT_DATA..tbMaster WHERE LastName = 'SANTOS' AND "
                                       "FirstName = 'MARIA'"))
                  .Value(0)
                  .toDate(),
              QDate(1984, 2, 29));

    // DELA PAZ, ROSARIO MENDOZA was born 1950-03-14: found through the same mask.
    auto fresh = std::make_unique<registration::frmRegister>();
    // From here form is the new window, and the first one stays alive in fresh until the test
    // ends. A new window is needed because the first has closed after its save.
    form.swap(fresh);
    form->show();
    form->EnableRegistrationEntry(true);
    Fill();
    form->txtName[0]->setText(QStringLiteral("DELA PAZ"));
    form->txtName[1]->setText(QStringLiteral("ROSARIO"));
    form->txtName[2]->setText(QStringLiteral("MENDOZA"));
    form->mskBirthDate->setInputMask(registration::BirthDateMask(u'-'));
    form->mskBirthDate->setText(QStringLiteral("03-14-1950"));
    box.Clear();
    // The accepting sign-in from above is still in place, but the duplicate check stops the save
    // before it is asked for.
    Save();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().startsWith(QStringLiteral("Sorry, a record was found with the same patient name")));
}

TEST_F(RegisterSave, AnEmptyBirthDateWithATypedAgeAsksForTheBirthDate)
{
    Fill();
    form->mskBirthDate->clear(); // the mask's own empty text, "//"
    // A typed age alone is not enough: the date is required even when the age field is filled.
    form->txtBirth->setText(QStringLiteral("40"));
    Save();
    EXPECT_EQ(box.Texts(),
              QStringList{QStringLiteral("Can't save incomplete data. Please enter the BirthDate/Age of the patient.")});
}

TEST_F(RegisterSave, TheSaveWorksOutTheCalendarAge)
{
    // Sixty on 05/20/2024, ten days after the server date: 59 years and no senior citizen.
    db::SetFixedClock(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
    Fill();
    form->mskBirthDate->setText(QStringLiteral("05/20/1964"));
    // Set to "yes" on purpose, so the test can see the save correct it to "no", just as it
    // replaces the age of 40 from Fill().
    form->optSenior[0]->setChecked(true);
    form->txtCivil->clear(); // a later rule stops the save; the age is worked out first
    Save();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save incomplete data. Please check civil status of patient.")});
    EXPECT_EQ(form->txtBirth->text(), QStringLiteral("59"));
    EXPECT_TRUE(form->optSenior[1]->isChecked());
}

// A returning patient loaded at 59 who is 60 by the time the clerk saves: the save answers the
// senior-citizen question from the age at save (the options themselves are disabled), which opens
// the senior card to the clerk, asks for its number and keeps it.
TEST_F(RegisterSave, APatientWhoTurnsSixtyBetweenLoadAndSaveIsASeniorCitizen)
{
    Setting(QStringLiteral("ERRequireSC"), QStringLiteral("1"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, BirthDate, "
                           "CivilStatusID, NationalityID, ReligionID, ZipCode, Barangay, HouseStreet, AccountNum) "
                           "VALUES ('10960', 'ESPIRITU', 'LOLITA', 'RAMOS', 'F', '1964-05-12', 'S', 'FIL', 'RC', "
                           "'2400', 'POBLACION', '4 LUNA ST.', '10960')"));
    // Ten minutes before midnight on the eve of her 60th birthday, so loading her works out an age
    // of 59.
    db::SetFixedClock(QDateTime(QDate(2024, 5, 11), QTime(23, 50)));
    // What the look-up does once it has found her: the window reset, her master record loaded.
    ASSERT_TRUE(components::PatientSearch().ValidatePatient(QStringLiteral("10960")));
    foundation::Patient().Choose(QStringLiteral("10960"), QString());
    // The reset has to come before the loading, since it would clear what was filled in.
    // ValidatePatient has opened her master record in the shared search, from which the fields are
    // then filled.
    form->Form_Initialize();
    registration::FillFromPatientMaster(*form);
    form->EnableRegistrationEntry(true);
    ASSERT_EQ(form->txtHospital[0]->text(), QStringLiteral("10960"));
    EXPECT_EQ(form->txtBirth->text(), QStringLiteral("59"));
    ASSERT_TRUE(form->optSenior[1]->isChecked());
    // At 59 the senior card group is closed to the clerk. Only the answer given during the save
    // opens it.
    EXPECT_FALSE(form->fraSCcard->isEnabled());

    db::SetFixedClock(QDateTime(QDate(2024, 5, 12), QTime(0, 10))); // past midnight: her 60th birthday
    // The master record holds the person and not the visit, so the service, doctor, arrival and
    // complaint are still to be entered.
    form->txtService[0]->setText(QStringLiteral("MED"));
    form->txtDoctor[0]->setText(QStringLiteral("D0101"));
    form->optBrought[0]->setChecked(true);
    form->optHowADM[0]->setChecked(true);
    form->txtChief->setPlainText(QStringLiteral("FEVER"));
    Save(); // the checks pass; the sign-in is closed
    // One dialog shows that the save got through its checks to the sign-in. The age and the senior
    // option are therefore settled before anyone signs in, and they stay after it is closed.
    EXPECT_EQ(modalsShown, 1);
    EXPECT_EQ(form->txtBirth->text(), QStringLiteral("60"));
    EXPECT_TRUE(form->optSenior[0]->isChecked());
    EXPECT_FALSE(form->optSenior[0]->isEnabled()); // answered by the save, still not the clerk's to click
    EXPECT_TRUE(form->fraSCcard->isEnabled());

    // The card is ticked without a number, which the ERRequireSC setting turned on above does not
    // accept. This second Save stops in the checks, on the third tab.
    form->optSCcard[0]->setChecked(true);
    box.Clear();
    Save();
    EXPECT_EQ(box.Texts(),
              QStringList{QStringLiteral("Can't save incomplete data. Please provide senior citizen card number.")});
    EXPECT_EQ(form->tabRegistration->currentIndex(), 2);

    form->txtSCcard->setText(QStringLiteral("SC-2024-0099"));
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    Save();
    ASSERT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
    // The number goes to the patient's master record, not only to the visit, so her next
    // registration can load it.
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT SeniorCitizenID FROM PATIENT_DATA..tbMaster WHERE HospNum = '10960'"))
                  .Value(0)
                  .toString(),
              QStringLiteral("SC-2024-0099"));
    // The clock is global and would otherwise stay at 12 May 2024 for the tests that follow.
    db::SetFixedClock(QDateTime());
}

// A returning patient whose master record holds codes since retired from their look-ups: her new
// visit is saved with them, as her master record was loaded.
TEST_F(RegisterSave, AReturningPatientsRetiredCodesAreSavedWithHerNewVisit)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, BirthDate, "
                           "CivilStatusID, NationalityID, ReligionID, ZipCode, Barangay, HouseStreet, AccountNum) "
                           "VALUES ('10961', 'ESPIRITU', 'LORNA', 'RAMOS', 'F', '1990-05-12', 'S', 'FIL', 'RC', "
                           "'2400', 'POBLACION', '4 LUNA ST.', '10961')"));
    // The codes are removed only after her record was inserted with them, so they are now found in
    // her master record and in no look-up.
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoCivilStatus WHERE CivilStatusID = 'S'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoNationality WHERE NationalityID = 'FIL'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoReligion WHERE ReligionID = 'RC'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoAddress WHERE ZipCode = '2400'"));
    ASSERT_TRUE(components::PatientSearch().ValidatePatient(QStringLiteral("10961")));
    foundation::Patient().Choose(QStringLiteral("10961"), QString());
    form->Form_Initialize();
    registration::FillFromPatientMaster(*form);
    form->EnableRegistrationEntry(true);
    // Shows that loading kept a code its look-up no longer knows. If the field had been emptied
    // here, the save below would fail for another reason.
    ASSERT_EQ(form->txtReligion->text(), QStringLiteral("RC"));
    form->txtService[0]->setText(QStringLiteral("MED"));
    form->txtDoctor[0]->setText(QStringLiteral("D0101"));
    form->optBrought[0]->setChecked(true);
    form->optHowADM[0]->setChecked(true);
    form->txtChief->setPlainText(QStringLiteral("FEVER"));
    // The remaining fields belong to the visit and must hold valid entries, so that nothing but
    // the four retired codes could stop this save.
    form->txtBP[0]->setText(QStringLiteral("120"));
    form->txtBP[1]->setText(QStringLiteral("80"));
    form->txtMobile->setText(QStringLiteral("0917-000-0000"));
    const int before = Visits();
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    Save();
    ASSERT_FALSE(box.All().isEmpty());
    EXPECT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Visits(), before + 1);
}

TEST_F(RegisterSave, DependentsOfAManualHospitalNumberAreSaved)
{
    Setting(QStringLiteral("ERAllowEnterManualHospnum"), QStringLiteral("1"));
    form->strRegType = QStringLiteral("M");
    // The answer has to be queued before the entry is shown, because the input box asks for it
    // during that call.
    box.AnswerInput(QStringLiteral("55555"));
    registration::ShowManualHospNumEntry(*form);
    ASSERT_EQ(form->txtHospital[0]->text(), QStringLiteral("55555"));
    // Fill() does not touch the hospital number, so 55555 stays in the window.
    Fill();
    form->txtDependent->setText(QStringLiteral("SANTOS, PEDRO"));
    form->dtpBirthDependent->setDate(QDate(2010, 1, 5));
    // The dependent counts only once it is in the list; the name and date typed above are not
    // saved by themselves.
    form->cmdAddDependents->click();
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    Save();
    ASSERT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
    // SeqNum holds the hospital number of the patient the dependent belongs to, here the number
    // typed by hand.
    const db::Recordset rows =
        db.Own().open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterDependent WHERE SeqNum = '55555'"));
    EXPECT_EQ(rows.Value(0).toInt(), 1);
}

TEST_F(RegisterSave, TheErFeeIsLeftOutOnlyForTheEditOfAnOpenVisit)
{
    // Without this setting no fee would be posted in either round, and the comparison would say
    // nothing.
    Setting(QStringLiteral("AutoRoomCharge"), QStringLiteral("1"));
    const auto fees = [this] {
        return db.Own().open(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut")).Value(0).toInt();
    };
    // "" is an ordinary registration and "E" the edit of an open visit. Both rounds give the
    // admission number themselves, so the choice, and not the filled number, has to decide about
    // the fee.
    for (const char* choice : {"", "E"}) {
        SCOPED_TRACE(choice);
        auto fresh = std::make_unique<registration::frmRegister>();
        // Each round gets its own window. The previous one, now held in fresh, is destroyed when
        // the round ends.
        form.swap(fresh);
        form->show();
        form->EnableRegistrationEntry(true);
        Fill();
        // *choice is the first character: zero for "", so the first round takes MARIA, and E for
        // the second, which takes ROSA. The same name twice would be stopped as a duplicate.
        form->txtName[1]->setText(*choice ? QStringLiteral("ROSA") : QStringLiteral("MARIA")); // no duplicate
        form->txtHospital[2]->setText(*choice ? QStringLiteral("777778B") : QStringLiteral("777777B")); // given
        shell::SG().MessageChoice = QString::fromLatin1(choice);
        SignInAs(QStringLiteral("N1001"));
        box.Clear();
        const int before = fees();
        Save();
        // Cleared right after the save and before the first ASSERT, which would leave the test at
        // once and keep the global choice for others.
        shell::SG().MessageChoice.clear();
        ASSERT_FALSE(box.All().isEmpty());
        EXPECT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
        // The count grows by one in the first round and by nothing in the second.
        EXPECT_EQ(fees(), before + (*choice ? 0 : 1));
    }
}

// A code box takes what its look-up offers: the chief complaint's offers the other revenues of
// section AA, whatever the older complaint table holds, and the PhilHealth membership's only the
// active memberships. Edited again, the visit keeps every code it was stored with, though none is
// offered any longer.
TEST_F(RegisterSave, ACodeIsOneItsLookUpOffersOrTheOneTheVisitWasStoredWith)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                           "Status) VALUES ('AA', 'CX01', 'CHEST PAIN', 'A')"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) "
                           "VALUES ('CX02', 'OLD COUGH')"));
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbAdmPHICTable (PHICCode, PHICDescription, Status) VALUES "
                           "('XA', 'EMPLOYED - NEW SCHEME', 1), ('XO', 'EMPLOYED - OLD SCHEME', 0)"));
    // Joins both codes into one text such as CX01|XA. In SQL a NULL on either side makes the whole
    // result NULL, so a code that was not stored gives an empty text and the comparison fails.
    const auto stored = [this] {
        return db.Own()
            .open(QStringLiteral("SELECT H.ChiefComplaintID1 || '|' || P.MedicareType FROM PATIENT_DATA..tbOutPatient P "
                                 "JOIN PATIENT_DATA..tbOutPatientHistory H ON H.IDNum = P.IDNum "
                                 "WHERE P.IDNum = '300001B'"))
            .Value(0)
            .toString();
    };
    Fill();
    form->optPhilhealth[0]->setChecked(true);
    form->txtPHIC->setText(QStringLiteral("01-234567890-1"));
    form->txtCareOffPHIC->setText(QStringLiteral("01-234567890-1"));
    SignInAs(QStringLiteral("N1001"));
    const int before = Visits();
    struct Refused
    {
        const char* complaint;
        const char* membership;
        const char* message;
    };
    // Each pair has one bad code beside a good one, so each message can come only from the code it
    // is meant for: CX02 exists only in the older complaint table, and XO is an inactive
    // membership.
    for (const Refused& r : {Refused{"CX02", "XA", "Chief complaint code CX02 is invalid."},
                             Refused{"CX01", "XO", "Code does not exist."}}) {
        SCOPED_TRACE(r.message);
        form->txtChiefID[0]->setText(QString::fromLatin1(r.complaint));
        form->txtMembership->setText(QString::fromLatin1(r.membership));
        box.Clear();
        Save();
        EXPECT_EQ(box.Texts(), QStringList{QString::fromLatin1(r.message)});
        EXPECT_EQ(Visits(), before);
    }
    // The complaint is still CX01 from the second round, so correcting the membership is enough
    // for the save to pass.
    form->txtMembership->setText(QStringLiteral("XA"));
    box.Clear();
    Save();
    ASSERT_EQ(Visits(), before + 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), QStringLiteral("CX01|XA"));

    // Every code she was stored with since retired: the membership inactive, the others gone from
    // their look-ups.
    db.Exec(QStringLiteral("UPDATE MEDICARE..tbAdmPHICTable SET Status = 0 WHERE PHICCode = 'XA'"));
    // A membership is retired by its status, but these codes are deleted outright. The edit has to
    // keep both kinds, because the visit itself still holds them.
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = 'CX01'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoCivilStatus WHERE CivilStatusID = 'S'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoNationality WHERE NationalityID = 'FIL'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoReligion WHERE ReligionID = 'RC'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoAddress WHERE ZipCode = '2400'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbcoservice WHERE ServiceID = 'MED'"));
    db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = 'D0101'"));
    // The first save drew the hospital number, so it is read back from the visit. The steps that
    // open the patient again need it.
    const QString hospNum = db.Own()
                                .open(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '300001B'"))
                                .Value(0)
                                .toString();
    auto edit = std::make_unique<registration::frmRegister>();
    form.swap(edit);
    form->show();
    foundation::Patient().Choose(hospNum, QStringLiteral("300001B"));
    ASSERT_TRUE(components::PatientSearch().ValidatePatient(hospNum));
    // The visit is opened in the shared search before LoadOpenVisit. Choosing the patient,
    // validating the number and opening the visit are what a clerk's pick from the list would have
    // done.
    ASSERT_TRUE(components::PatientSearch().PatientClass().clsOutPatient().OpenOutPatient(QStringLiteral("300001B"),
                                                                                          hospNum));
    form->EnableRegistrationEntry(true);
    registration::LoadOpenVisit(*form);
    // Both codes must be in the window before Save(); otherwise an equal result at the end could
    // mean that the save left the old row untouched.
    ASSERT_EQ(form->txtMembership->text(), QStringLiteral("XA"));
    ASSERT_EQ(form->txtChiefID[0]->text(), QStringLiteral("CX01"));
    // Marks the save as the edit of an open visit, so the row count must stay where the first save
    // left it.
    shell::SG().MessageChoice = QStringLiteral("E");
    SignInAs(QStringLiteral("N1001"));
    box.Clear();
    Save();
    shell::SG().MessageChoice.clear();
    ASSERT_FALSE(box.All().isEmpty());
    EXPECT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Visits(), before + 1);
    EXPECT_EQ(stored(), QStringLiteral("CX01|XA"));
    // The four codes are read as one text: S, FIL, RC and 2400 give SFILRC2400. A code lost or
    // emptied by the edit would shorten it.
    EXPECT_EQ(db.Own()
                  .open(QStringLiteral("SELECT CivilStatusID || NationalityID || ReligionID || ZipCode FROM "
                                       "PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                        {hospNum})
                  .Value(0)
                  .toString(),
              QStringLiteral("SFILRC2400"));
}

} // namespace

namespace {

// A patient window that, like the chart, deletes its own child windows as it closes.
class ChartLike : public QWidget, public foundation::IPatientWindow
{
public:
    explicit ChartLike(QWidget* parent = nullptr)
        : QWidget(parent, Qt::Window)
    {
        setObjectName(QStringLiteral("frmFinal"));
        for (const char* name : {"frmPTFile", "frmCTfile", "frmRTfile"}) {
            // Qt::Window makes each picker a window of its own while the chart remains its parent,
            // so destroying the chart destroys those that are left.
            auto* picker = new QWidget(this, Qt::Window);
            picker->setObjectName(QString::fromLatin1(name));
            picker->show();
            pickers << picker;
        }
        // The window is on the list of patient windows from its construction to its destructor,
        // whether or not it is visible. Removing it in the destructor keeps the list free of
        // dangling pointers however the window ends.
        foundation::AddPatientWindow(this);
    }
    ~ChartLike() override { foundation::RemovePatientWindow(this); }
    bool ClosePatientWindow() override
    {
        // Counts the requests and not the closings, so a test can tell that the window was asked
        // exactly once.
        ++closes;
        return foundation::CloseWithFrame(this);
    }

    // A QPointer turns null when its widget is destroyed elsewhere, so deleting through it in
    // closeEvent a second time does nothing.
    QList<QPointer<QWidget>> pickers;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The child windows vanish during the close itself. Code that collected the open windows
        // beforehand and walks through them would meet pointers to deleted ones.
        for (const QPointer<QWidget>& picker : pickers)
            delete picker.data();
        QWidget::closeEvent(event);
    }
};

// A window the chart opened on the patient (the charges, the assessment): it closes the chart too.
class ChildOfChart : public QWidget, public foundation::IPatientWindow
{
public:
    explicit ChildOfChart(ChartLike* chart)
        : QWidget(chart, Qt::Window)
        , m_chart(chart)
    {
        // close() alone would delete this window later through the event loop. In
        // ClosePatientWindow the deletion of the chart comes first.
        setAttribute(Qt::WA_DeleteOnClose);
        show();
        foundation::AddPatientWindow(this);
    }
    ~ChildOfChart() override { foundation::RemovePatientWindow(this); }
    bool ClosePatientWindow() override
    {
        // Copied to a local first, so that the delete below does not go through a member of an
        // object that is about to be destroyed.
        ChartLike* chart = m_chart.data();
        close();
        // The chart is this window's parent, so this object is gone after the line. Only the
        // constant may be returned; touching a member here would read freed memory.
        delete chart; // the chart, its pickers and this window go at once
        return true;
    }

private:
    QPointer<ChartLike> m_chart;
};

TEST_F(RegisterSave, SaveClosesTheOpenPatientWindowsThroughTheirContract)
{
    // QPointers are used so that the test can ask afterwards which windows still exist without
    // holding dangling addresses.
    QPointer<ChartLike> chart = new ChartLike;
    chart->setAttribute(Qt::WA_DeleteOnClose);
    chart->show();
    QPointer<QWidget> child = new ChildOfChart(chart);
    // Opened last and not set to delete itself on close, so it shows what the save does with a
    // window that has no deletion of its own.
    QPointer<ChartLike> other = new ChartLike; // another patient's window, opened last
    other->show();
    // It has the chart's object name but was never added to the list of patient windows. A search
    // by name would close it by mistake.
    QWidget stranger; // a window of the same name that is no patient window stays
    stranger.setObjectName(QStringLiteral("frmFinal"));
    stranger.show();
    Fill();
    SignInAs(QStringLiteral("N1001"));
    Save();
    ASSERT_EQ(box.All().last().title, QStringLiteral("Saved Successfully")) << box.Texts().join(u'|').toStdString();
    // Closing the child deletes the chart as well, so two entries of the list disappear in one
    // call. The save has to notice this before it turns to the next window.
    EXPECT_TRUE(chart.isNull());
    EXPECT_TRUE(child.isNull());
    ASSERT_FALSE(other.isNull());
    // One request only: the windows that vanished must not make the save start over and ask this
    // one again.
    EXPECT_EQ(other->closes, 1);
    EXPECT_FALSE(other->isVisible());
    // The window is closed but still exists, waiting for its deferred deletion. Sending those
    // events now carries it out without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(other.isNull());
    EXPECT_TRUE(foundation::OpenPatientWindows().isEmpty());
    EXPECT_TRUE(stranger.isVisible());
}

} // namespace

namespace {

// The clerk's keyboard: a new patient from the last name to Save, with keys only.
TEST_F(RegisterSave, AClerkRegistersANewPatientWithTheKeyboardAlone)
{
    // Looks up the focused widget afresh at each call, so typed text goes wherever the last key
    // has moved the focus, as it would for the clerk.
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto type = [&](const QString& text) { QTest::keyClicks(focused(), text); };
    // Keys go to the window, as the keyboard sends them (shortcuts included).
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form->windowHandle(), static_cast<Qt::Key>(key), modifiers);
    };
    form->Form_Initialize(); // a fresh window: the focus in the last name
    form->EntriesTyped = false;
    form->txtName[0]->setFocus();

    type(QStringLiteral("MADRIGAL"));
    // Enter on the last name looks for known patients. None matches, so the notice appears as a
    // tooltip and not as a box, and the keys go on to the first name.
    press(Qt::Key_Return);
    ASSERT_EQ(Focused(), QStringLiteral("txtName_1")) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(QToolTip::text(), registration::NewPatientNotice());
    type(QStringLiteral("ROSA"));
    press(Qt::Key_Return);
    type(QStringLiteral("LUNA"));
    press(Qt::Key_Return);
    ASSERT_EQ(Focused(), QStringLiteral("optSex_0"));
    press(Qt::Key_Space); // "Male": the birth date is next
    ASSERT_EQ(Focused(), QStringLiteral("mskBirthDate"));
    // Only the digits are typed. The mask supplies the separators, which makes this 02/29/1984.
    type(QStringLiteral("02291984"));
    press(Qt::Key_Return);
    // The age follows from the current date, so the test asks for at least 40 and not for an exact
    // number that would change each year.
    EXPECT_EQ(form->txtBirth->text().toInt() >= 40, true);
    EXPECT_EQ(Focused(), QStringLiteral("txtTitle"));

    // On through the Personal tab into the Consultation tab, typing where a value is needed.
    const QHash<QString, QString> values{{"txtCivil", "S"},
                                         {"txtNationality", "FIL"},
                                         {"txtReligion", "RC"},
                                         {"txtStreet", "12 RIZAL ST"},
                                         {"txtBarangay", "POBLACION"},
                                         {"txtTown", "2400"},
                                         {"txtMobile", "09170000000"},
                                         {"txtDoctor_0", "D0101"},
                                         {"txtService_0", "MED"},
                                         {"txtChief", "FEVER"},
                                         {"txtBP_0", "120"},
                                         {"txtBP_1", "80"},
                                         {"txtTemperature", "37"}};
    QStringList visited;
    // The limit of 200 steps, with the check for repeated fields, ends the walk if the focus goes
    // round in circles. The normal end is a field of the working diagnosis or the patient class,
    // after the last one that needs a value.
    for (int i = 0; i < 200 && focused(); ++i) {
        const QString name = Focused();
        if (name == u"txtAdmDiagnosis" || name == u"frWorkingDiagnosis" || name == u"txtWorkingDiagnosis" ||
            name == u"cboClass" || name == u"optClass_0")
            break;
        // Each field is noted before its keys are sent, so the list gives the exact route. A third
        // visit to the same field counts as being stuck.
        visited << name;
        if (visited.count(name) > 2)
            break; // stuck
        if (values.contains(name))
            type(values.value(name));
        // Space picks the option. As its name begins with opt, the key sent at the end of the step
        // is Tab, which leaves the group with the choice kept.
        if (name == u"optHowADM_0" || name == u"optBrought_0")
            press(Qt::Key_Space);
        // An optional look-up left empty (its Enter opens the code list) and a look-up button
        // are passed with Tab.
        const bool lookUp = name.startsWith(u"txtDoctor_") || name.startsWith(u"txtService_") ||
                            name.startsWith(u"txtChiefID_") || name == u"txtAccount" || name == u"txtMembership";
        const bool optionKept = name.startsWith(u"opt");
        // A look-up with a value, such as txtDoctor_0 with D0101, still takes Enter, which checks
        // the code and moves on. Only the empty ones are passed with Tab.
        if ((lookUp && !values.contains(name)) || name.startsWith(u"cmd") || optionKept)
            press(Qt::Key_Tab);
        else
            press(Qt::Key_Return);
    }
    EXPECT_EQ(visited.filter(QStringLiteral("txtName_0")).size(), 0) << visited.join(u' ').toStdString();
    // Exactly once each: zero would mean that the keys skipped a field the clerk needs, and two
    // that they came back to it.
    for (const char* name : {"txtCivil",
                             "txtTown",
                             "txtFatherTelNo",
                             "txtAdmissionType_0",
                             "txtDoctor_0",
                             "txtService_0",
                             "txtChief",
                             "txtBP_1",
                             "optHowADM_0",
                             "optBrought_0"})
        EXPECT_EQ(visited.count(QString::fromLatin1(name)), 1) << name << ": " << visited.join(u' ').toStdString();
    // Both positions were found above, so this compares their order: the Personal tab has to be
    // finished before the Consultation tab begins.
    EXPECT_LT(visited.indexOf(QStringLiteral("txtFatherTelNo")),
              visited.indexOf(QStringLiteral("txtAdmissionType_0")));
    // The empty type of admission, its list left with nothing taken, hands the keys past its
    // description box, whose Enter would open the same list.
    EXPECT_EQ(visited.value(visited.indexOf(QStringLiteral("txtAdmissionType_0")) + 1), QStringLiteral("txtDoctor_0"))
        << visited.join(u' ').toStdString();

    // Ctrl+Tab goes between the tabs; Ctrl+S saves.
    const int tab = form->tabRegistration->currentIndex();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(form->tabRegistration->currentIndex(), tab);
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->tabRegistration->currentIndex(), tab);
    SignInAs(QStringLiteral("N1001"));
    const int before = Visits();
    box.Clear();
    // Sent to the window and not to a field, so the shortcut itself has to set off the save.
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Visits(), before + 1) << box.Texts().join(u'|').toStdString();
    const db::Recordset master = db.Own().open(QStringLiteral(
        "SELECT LastName, FirstName, MiddleName, Sex FROM PATIENT_DATA..tbMaster WHERE LastName = 'MADRIGAL'"));
    ASSERT_EQ(master.RecordCount(), 1);
    EXPECT_EQ(master.Text(QStringLiteral("FirstName")), QStringLiteral("ROSA"));
    // Space on the first option of the group stores M, while the tests that use Fill() choose the
    // second.
    EXPECT_EQ(master.Text(QStringLiteral("Sex")), QStringLiteral("M"));
}

// Closing with typed entries asks as "Ignore Entries" does; No keeps the window and its entries.
TEST_F(RegisterSave, ClosingWithTypedEntriesAsksFirst)
{
    Type("txtName_0", QStringLiteral("SANTOS"));
    box.Answer(ui::vbNo);
    // close() returns false when the window refuses the close event, which is what answering No
    // has to bring about.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Unsaved data will be lost. Are you sure to ignore changes?")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("SANTOS"));
    box.Clear();
    box.Answer(ui::vbYes);
    EXPECT_TRUE(form->close());
    // One question for the whole close: having been answered Yes, the window must not ask again.
    EXPECT_EQ(box.Count(), 1);

    // Nothing typed: no question; Ctrl+I is "Ignore Entries".
    form->show();
    box.Clear();
    form->txtName[0]->setFocus();
    // "Ignore Entries" asks even when nothing was typed, whereas closing the window, tried next,
    // asks only about typed entries.
    QTest::keyClick(form->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Unsaved data will be lost. Are you sure to ignore changes?")});
    box.Clear();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(box.Count(), 0);
}

} // namespace

namespace {

// "Ignore Entries" starts afresh in the window as the clerk sized it, maximised or not.
TEST_F(RegisterSave, IgnoreEntriesKeepsTheWindowsSizeAndMaximisedState)
{
    form->resize(1200, 650);
    // Lets the pending resize take effect, so the size is read as the window really has it and not
    // as it was requested.
    QCoreApplication::processEvents();
    const QSize before = form->size();
    box.Answer(ui::vbYes);
    // The Yes prepared above confirms the question, and the window then starts afresh. The reset
    // must not bring back its initial size.
    form->Toolbar1Buttons[3]->trigger();
    EXPECT_EQ(form->size(), before);
    form->showMaximized();
    QCoreApplication::processEvents();
    // The earlier answer belongs to the first question, so the second use of "Ignore Entries" is
    // given its own.
    box.Answer(ui::vbYes);
    form->Toolbar1Buttons[3]->trigger();
    EXPECT_TRUE(form->isMaximized());
}

} // namespace

namespace {

// Enter on an option of a group goes past the group's other options to the next field.
TEST_F(RegisterSave, EnterOnTheSexGoesToTheBirthDate)
{
    for (QRadioButton* option : form->optSex) {
        SCOPED_TRACE(option->objectName().toStdString());
        // The option only gets the focus and is not clicked, so the step to the birth date must
        // work from either option without a choice being made.
        option->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(Focused(), QStringLiteral("mskBirthDate"));
    }
}

} // namespace

namespace {

// "Company" fills the account of the loaded patient's own visit only. The patient search is
// shared: the visit it opened last (here a patient just registered, picked in the list) is
// another patient's, and its account never reaches the next patient's window.
TEST_F(RegisterSave, CompanyTakesOnlyTheLoadedPatientsOwnVisitAccount)
{
    Fill();
    form->txtName[0]->setText(QStringLiteral("DIMAGIBA"));
    SignInAs(QStringLiteral("N1001"));
    Save();
    // The number is not known beforehand, so the visit is found through the patient's name. The
    // account was entered as personal and therefore has to equal the hospital number.
    const db::Recordset saved = db.Own().open(
        QStringLiteral("SELECT o.IDNum, o.HospNum, o.AccountNum FROM PATIENT_DATA..tbOutPatient o JOIN "
                       "PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE m.LastName = 'DIMAGIBA' AND "
                       "m.FirstName = 'MARIA'"));
    ASSERT_FALSE(saved.Eof()) << box.Texts().join(u'|').toStdString();
    const QString hospNum = saved.Text(QStringLiteral("HospNum")).trimmed();
    ASSERT_EQ(saved.Text(QStringLiteral("AccountNum")).trimmed(), hospNum);
    // The nurse picks her row in the patient list, which opens her visit in the shared search.
    ASSERT_TRUE(components::PatientSearch().PatientClass().clsOutPatient().OpenOutPatient(
        saved.Text(QStringLiteral("IDNum")), hospNum));

    // A new registration: GALVEZ (10007), whose last visit is discharged, found by her name.
    form = std::make_unique<registration::frmRegister>();
    form->show();
    form->activateWindow();
    // Keyboard focus needs an active window, and activation comes from the window system some time
    // later, so the test waits for it within a bound.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), awaited::kBoundMs));
    box.Clear();
    // Replaces the sign-in hook. In the search dialog it clicks Select, and it returns whatever
    // result the dialog then has, so any other dialog ends with its own result.
    modal = [](QDialog* dialog) {
        if (dialog->objectName() == u"frmPatientSearch") // the one match, taken
            Find<QPushButton>(*dialog, QStringLiteral("cmdSelect"))->click();
        return dialog->result();
    };
    Type("txtName_0", QStringLiteral("GALVEZ"));
    QTest::keyClick(form->txtName[0], Qt::Key_Return);
    ASSERT_EQ(form->txtHospital[0]->text().trimmed(), QStringLiteral("10007")) << box.Texts().join(u'|').toStdString();
    // Option 1 is the personal account, filled with her own hospital number 10007, and option 0 is
    // the company's.
    ASSERT_TRUE(form->optAccountType[1]->isChecked());
    EXPECT_EQ(form->txtAccount->text().trimmed(), QStringLiteral("10007"));

    form->optAccountType[0]->click();
    EXPECT_TRUE(form->optAccountType[0]->isChecked());
    // Her last visit is discharged and the open one belongs to another patient, so there is no
    // company account to offer and the field must be empty.
    EXPECT_EQ(form->txtAccount->text(), QString()) << "not " << hospNum.toStdString();
    EXPECT_EQ(form->lblAccount->text(), QString());
    EXPECT_TRUE(form->txtAccount->isEnabled()); // for the clerk to type the company's account
    // Switching back has to restore 10007 from the loaded patient, even though the field was
    // emptied in between.
    form->optAccountType[1]->click();
    EXPECT_EQ(form->txtAccount->text().trimmed(), QStringLiteral("10007"));
}

} // namespace
