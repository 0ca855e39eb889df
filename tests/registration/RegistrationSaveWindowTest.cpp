// The registration window's Save: its checks, the sign-in, the save and what the user sees.
#include "RegisterEntryFixture.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Saves.h"
#include "foundation/Globals.h"
#include "suite/components/PatientSearchComponent.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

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
        RegisterEntryFixture::TearDown();
        components::SetPatientSearch(nullptr);
    }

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
        modal = [user](QDialog*) {
            foundation::G().ValidatedUserID = user;
            return int(QDialog::Accepted);
        };
    }
    void Save() { form->Toolbar1Buttons[2]->trigger(); }
    int Visits() { return db.Conn().open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient")).Value(0).toInt(); }

    std::unique_ptr<components::SiblingComponent> m_search;
};

TEST_F(RegisterSave, NewPatientIsRegisteredAndTheWindowCloses)
{
    Fill();
    SignInAs(QStringLiteral("N1001"));
    const int before = Visits();
    Save();
    ASSERT_EQ(Visits(), before + 1) << box.Texts().join(u'|').toStdString();
    ASSERT_FALSE(box.All().isEmpty());
    EXPECT_EQ(box.All().last().title, QStringLiteral("Saved Successfully"));
    EXPECT_TRUE(box.All().last().prompt.contains(QStringLiteral("Admission Number : 300001B")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = '300001B' "
                                       "ORDER BY rowid DESC"))
                  .Value(0)
                  .toString(),
              QStringLiteral("Save Registration Info"));
}

TEST_F(RegisterSave, RefusalsAndCancelledSignInWriteNothingAndKeepTheEntries)
{
    const int before = Visits();
    Save();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save incomplete data. Please check patient's name.")});
    EXPECT_EQ(QApplication::focusWidget(), form->txtName[0]);

    Fill();
    form->txtCivil->setText(QStringLiteral("Q"));
    box.Clear();
    Save();
    EXPECT_EQ(box.Texts(),
              QStringList{QStringLiteral("Invalid Civil Status Code. Please check civil status of patient.")});
    EXPECT_EQ(form->tabRegistration->currentIndex(), 0);

    form->txtCivil->setText(QStringLiteral("S"));
    form->txtBP[1]->clear();
    box.Clear();
    Save();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save incomplete data. Please provide diastolic pressure.")});
    EXPECT_EQ(form->tabRegistration->currentIndex(), 1);

    form->txtBP[1]->setText(QStringLiteral("80"));
    box.Clear();
    Save(); // the sign-in is cancelled
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_EQ(Visits(), before);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("SANTOS"));
}

TEST_F(RegisterSave, FailedSaveRollsBackAndLeavesTheWindowWithItsEntries)
{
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
    EXPECT_TRUE(form->txtHospital[0]->text().isEmpty());
    EXPECT_TRUE(form->txtHospital[2]->text().isEmpty());
    EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("O`NEIL"));
}

TEST_F(RegisterSave, DuplicatePatientIsFoundWhateverTheStoredDateForm)
{
    // DELA PAZ, ROSARIO MENDOZA was born 1950-03-14.
    Fill();
    form->txtName[0]->setText(QStringLiteral("DELA PAZ"));
    form->txtName[1]->setText(QStringLiteral("ROSARIO"));
    form->txtName[2]->setText(QStringLiteral("MENDOZA"));
    form->mskBirthDate->setText(QStringLiteral("03/14/1950"));
    SignInAs(QStringLiteral("N1001"));
    Save();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().startsWith(QStringLiteral("Sorry, a record was found with the same patient name")));
    EXPECT_EQ(modalsShown, 0);
}

} // namespace

namespace {

TEST_F(RegisterSave, HostileTextIsStoredAsTypedAndChangesNoStatement)
{
    Fill();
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
    const db::Recordset master = db.Conn().open(
        QStringLiteral("SELECT LastName, MiddleName, HouseStreet FROM PATIENT_DATA..tbMaster WHERE FirstName = 'MARIA' "
                       "AND MiddleName = ?"),
        {nonLatin});
    ASSERT_EQ(master.RecordCount(), 1);
    EXPECT_EQ(master.Text(QStringLiteral("LastName")), QStringLiteral("X`); DROP TABLE tbMaster; --"));
    EXPECT_EQ(master.Text(QStringLiteral("HouseStreet")), QStringLiteral("\"QUOTED\" ST"));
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
    ASSERT_TRUE(form->optClass[0]->isChecked());
    Save();
    ASSERT_FALSE(db.Conn()
                     .open(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = '300001B'"))
                     .Eof())
        << box.Texts().join(u'|').toStdString();
    const QDate today = QDate::currentDate();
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

} // namespace
