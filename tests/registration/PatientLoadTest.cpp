// Loading a returning patient's master record into the registration window.
#include "RegisterEntryFixture.h"

#include "components/PatientSearch.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "registration/BirthDate.h"
#include "registration/PatientLoad.h"
#include "shell/ShellGlobals.h"
#include "suite/components/PatientSearchComponent.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <map>

using foundation::G;
using registration::FillFromPatientMaster;

namespace {

const QDateTime kNow(QDate(2026, 6, 15), QTime(10, 0, 0));

class PatientLoad : public RegisterEntryFixture
{
protected:
    void SetUp() override
    {
        db::SetFixedClock(kNow);
        RegisterEntryFixture::SetUp();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        ASSERT_NE(search, nullptr);
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
    }
    void TearDown() override
    {
        RegisterEntryFixture::TearDown();
        components::SetPatientSearch(nullptr);
        G().HospitalClientCode.clear();
        shell::SG().RegisterFromOPDCommunication = false;
        db::SetFixedClock(QDateTime());
    }

    // A master row with a name, the given columns on top (column names from the tests only).
    void AddPatient(const QString& hospNum, const std::map<QString, QVariant>& columns = {})
    {
        std::map<QString, QVariant> row{{QStringLiteral("LastName"), QStringLiteral("REYES")},
                                        {QStringLiteral("FirstName"), QStringLiteral("ANA")},
                                        {QStringLiteral("MiddleName"), QStringLiteral("CRUZ")},
                                        {QStringLiteral("SEX"), QStringLiteral("F")},
                                        {QStringLiteral("AccountNum"), hospNum}};
        for (const auto& [name, value] : columns)
            row[name] = value;
        QStringList names{QStringLiteral("HospNum")};
        QStringList marks{QStringLiteral("?")};
        db::Params values{hospNum};
        for (const auto& [name, value] : row) {
            names << name;
            marks << QStringLiteral("?");
            values << value;
        }
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (") + names.join(u',') + QStringLiteral(") VALUES (") +
                    marks.join(u',') + u')',
                values);
    }

    // What the look-up does before the fill: the patient found, the window reset.
    void Fill(const QString& hospNum, const QString& idNum = QString())
    {
        ASSERT_TRUE(components::PatientSearch().ValidatePatient(hospNum));
        foundation::Patient().Choose(hospNum, idNum);
        form->Form_Initialize();
        FillFromPatientMaster(*form);
    }

    QRadioButton* Option(const char* name) { return Find<QRadioButton>(*form, QString::fromLatin1(name)); }
    // The index of the chosen option of a group, -1 when none is chosen.
    template <std::size_t N>
    static int Chosen(const std::array<QRadioButton*, N>& group)
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (group[i]->isChecked())
                return static_cast<int>(i);
        }
        return -1;
    }

    std::unique_ptr<components::SiblingComponent> m_search;
};

struct AgeCase
{
    QVariant birthDate;
    QString age;
    int senior; // index of the chosen senior option, -1 none
};

TEST_F(PatientLoad, AgeIsTheCalendarAgeAndSixtyMakesASeniorCitizen)
{
    const AgeCase cases[] = {
        {QVariant(), QString(), -1},                   // no birth date: no age, no senior choice
        {QStringLiteral("1966-06-16"), "59", 1},       // a day before the 60th birthday (days / 365 said 60)
        {QStringLiteral("1966-06-15"), "60", 0},       // the 60th birthday
        {QStringLiteral("1967-01-01"), "59", 1},
        {QStringLiteral("2026-06-15"), "0", 1},        // born today
    };
    int n = 0;
    for (const AgeCase& c : cases) {
        const QString hospNum = QStringLiteral("A%1").arg(++n);
        AddPatient(hospNum, {{QStringLiteral("BirthDate"), c.birthDate}});
        Fill(hospNum);
        SCOPED_TRACE(hospNum.toStdString());
        EXPECT_EQ(form->txtBirth->text(), c.age);
        EXPECT_EQ(Chosen(form->optSenior), c.senior);
        EXPECT_EQ(form->OldBirthDate, form->mskBirthDate->text());
        if (c.birthDate.isNull())
            EXPECT_TRUE(registration::IsMaskEmpty(form->mskBirthDate->text()));
        else
            EXPECT_EQ(registration::MaskedDate(form->mskBirthDate->text()),
                      QDate::fromString(c.birthDate.toString(), Qt::ISODate));
    }
}

TEST_F(PatientLoad, IdentityNumbersAndAddressComeFromTheMaster)
{
    const QString longName = QStringLiteral("O'") + QString(198, u'X');
    AddPatient(QStringLiteral("B1"),
               {{QStringLiteral("LastName"), QStringLiteral("  ") + longName + QStringLiteral(" ")},
                {QStringLiteral("FirstName"), QStringLiteral("JOSE'; DROP TABLE X;--")},
                {QStringLiteral("SEX"), QStringLiteral("M")},
                {QStringLiteral("BirthDate"), QStringLiteral("1980-03-07")},
                {QStringLiteral("CivilStatusID"), QStringLiteral("M")},
                {QStringLiteral("ZipCode"), QStringLiteral("2400")},
                {QStringLiteral("Barangay"), QStringLiteral("POBLACION")},
                {QStringLiteral("HouseStreet"), QStringLiteral("1 A ST.")},
                {QStringLiteral("FatherName"), QStringLiteral("REYES, PEDRO")},
                {QStringLiteral("EmployerName"), QStringLiteral("ACME")}});
    Fill(QStringLiteral("B1"), QStringLiteral("777B"));

    EXPECT_EQ(form->txtName[0]->text(), longName);
    EXPECT_EQ(form->OldLastName, longName);
    EXPECT_EQ(form->txtName[1]->text(), QStringLiteral("JOSE'; DROP TABLE X;--"));
    EXPECT_TRUE(form->optSex[0]->isChecked());
    EXPECT_EQ(form->OldSex, QStringLiteral("M"));
    EXPECT_EQ(form->OldZipCode, QStringLiteral("2400"));
    EXPECT_EQ(form->txtHospital[0]->text(), QStringLiteral("B1"));
    EXPECT_EQ(form->txtHospital[2]->text(), QStringLiteral("777B"));
    EXPECT_EQ(form->txtTown->text(), QStringLiteral("2400"));
    EXPECT_FALSE(form->lblTown->text().isEmpty());
    EXPECT_EQ(form->txtFather->text(), QStringLiteral("REYES, PEDRO")); // CarryParentsInfo is on by default
    EXPECT_FALSE(form->optType[0]->isEnabled());
    EXPECT_FALSE(form->optType[1]->isEnabled());
    EXPECT_TRUE(form->optType[1]->isChecked()); // no earlier visit: a new patient
    EXPECT_TRUE(form->ExistingPatientLoaded);
    EXPECT_TRUE(registration::RegisterPatientFound);
    // Set on the frame itself; the reset has disabled the tabs around it until the entry opens.
    EXPECT_EQ(!form->fraSpouse->testAttribute(Qt::WA_ForceDisabled), form->lblCivil->text().toUpper() == u"MARRIED");
    EXPECT_TRUE(form->optEmployed[0]->isChecked());
}

TEST_F(PatientLoad, SexOtherThanMIsFemale)
{
    for (const QString& sex : {QString(), QStringLiteral("F"), QStringLiteral("m"), QStringLiteral("X")}) {
        const QString hospNum = QStringLiteral("S") + (sex.isEmpty() ? QStringLiteral("0") : sex);
        AddPatient(hospNum, {{QStringLiteral("SEX"), sex}});
        Fill(hospNum);
        EXPECT_TRUE(form->optSex[1]->isChecked()) << sex.toStdString();
    }
}

TEST_F(PatientLoad, AVisitTransferredFromTheOPDKeepsItsAdmissionNumber)
{
    AddPatient(QStringLiteral("T1"));
    shell::SG().RegisterFromOPDCommunication = true;
    ASSERT_TRUE(components::PatientSearch().ValidatePatient(QStringLiteral("T1")));
    foundation::Patient().Choose(QStringLiteral("T1"), QStringLiteral("999B"));
    form->Form_Initialize();
    form->txtHospital[2]->setText(QStringLiteral("OPD55B"));
    FillFromPatientMaster(*form);
    EXPECT_EQ(form->txtHospital[2]->text(), QStringLiteral("OPD55B"));
}

TEST_F(PatientLoad, AnEarlierVisitMakesAnOldPatientButARevokedOneDoesNot)
{
    AddPatient(QStringLiteral("V1"));
    AddPatient(QStringLiteral("V2"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, RecordStatus) "
                           "VALUES ('1B', 'V1', '2025-01-01 08:00:00', ''), ('2B', 'V2', '2025-01-01 08:00:00', 'R')"));
    Fill(QStringLiteral("V1"));
    EXPECT_TRUE(form->optType[0]->isChecked());
    EXPECT_FALSE(registration::IsNewPatient(*form));
    Fill(QStringLiteral("V2"));
    EXPECT_TRUE(form->optType[1]->isChecked());
}

TEST_F(PatientLoad, PersonalAccountAndCompanyAccount)
{
    AddPatient(QStringLiteral("P1"));                                          // account = hospital number
    AddPatient(QStringLiteral("P2"), {{QStringLiteral("AccountNum"), QVariant()}}); // no account
    AddPatient(QStringLiteral("P3"), {{QStringLiteral("AccountNum"), QStringLiteral("C002")}});
    for (const char* personal : {"P1", "P2"}) {
        Fill(QString::fromLatin1(personal));
        SCOPED_TRACE(personal);
        EXPECT_TRUE(form->optAccountType[1]->isChecked());
        EXPECT_EQ(form->txtAccount->text(), QString::fromLatin1(personal));
        EXPECT_TRUE(form->txtAccount->testAttribute(Qt::WA_ForceDisabled));
        EXPECT_TRUE(form->lblAccount->text().isEmpty());
        EXPECT_TRUE(form->cmdAccredited->isHidden());
        EXPECT_FALSE(form->txtName[0]->isReadOnly());
    }
    Setting(QStringLiteral("EREnableEditOldPxName"), QStringLiteral("1"));
    Fill(QStringLiteral("P3"));
    EXPECT_EQ(Chosen(form->optAccountType), -1);
    EXPECT_FALSE(form->txtAccount->testAttribute(Qt::WA_ForceDisabled));
    for (QLineEdit* name : form->txtName)
        EXPECT_TRUE(name->isReadOnly());
    for (int i : {0, 2, 3})
        EXPECT_TRUE(form->txtHospital[i]->isReadOnly());
    EXPECT_FALSE(form->txtBirth->isReadOnly());
    EXPECT_FALSE(form->cmdAccredited->isHidden());
}

TEST_F(PatientLoad, OtherMasterInformationSetsTheOptions)
{
    AddPatient(QStringLiteral("O1"),
               {{QStringLiteral("Mobile"), QStringLiteral("0917")},
                {QStringLiteral("HMOInsurance"), QStringLiteral("MEDICARD")},
                {QStringLiteral("SeniorCitizenID"), QStringLiteral("SC-1")},
                {QStringLiteral("EmbarkedDate"), QStringLiteral("2026-01-02")},
                {QStringLiteral("PHICCode"), QStringLiteral("1")},
                {QStringLiteral("WorkLocation"), QStringLiteral("2")},
                {QStringLiteral("EmployeeType"), 3},
                {QStringLiteral("EmployerName"), QStringLiteral("ACME")},
                {QStringLiteral("ContactName"), QStringLiteral("REYES, LUZ")}});
    AddPatient(QStringLiteral("O2"), {{QStringLiteral("PHICCode"), QStringLiteral("0")}});
    Fill(QStringLiteral("O1"));
    EXPECT_EQ(form->txtMobile->text(), QStringLiteral("0917"));
    EXPECT_EQ(form->txtEmergencyName->text(), QStringLiteral("REYES, LUZ"));
    EXPECT_TRUE(form->optHMO[0]->isChecked());
    EXPECT_EQ(form->txtHMOInsurance->text(), QStringLiteral("MEDICARD"));
    EXPECT_TRUE(form->optSCcard[0]->isChecked());
    EXPECT_EQ(form->txtSCcard->text(), QStringLiteral("SC-1"));
    EXPECT_TRUE(form->optPhilhealth[0]->isChecked());
    EXPECT_TRUE(form->optEmployed[0]->isChecked());
    EXPECT_TRUE(form->optLocation[1]->isChecked());
    EXPECT_TRUE(form->optEmployeeType[2]->isChecked());
    EXPECT_EQ(registration::MaskedDate(form->dtpEmbarkment->text()), QDate(2026, 1, 2));
    EXPECT_EQ(form->OldEmbarkedDate, form->dtpEmbarkment->text());
    EXPECT_EQ(form->OldDisembarkedDate, form->dtpdisEmbarkment->text());

    Fill(QStringLiteral("O2"));
    EXPECT_TRUE(form->optHMO[1]->isChecked());
    EXPECT_TRUE(form->optSCcard[1]->isChecked());
    EXPECT_TRUE(form->optPhilhealth[1]->isChecked());
    EXPECT_EQ(Chosen(form->optEmployed), -1);
    EXPECT_EQ(Chosen(form->optEmployeeType), -1);
}

TEST_F(PatientLoad, WithoutOtherMasterInformationTheOptionsStayAsReset)
{
    const db::ProcFn original = *db::FindProcedure(QStringLiteral("Patient_data..sp_Get_Other_Master_Info"));
    db::RegisterProcedure(QStringLiteral("Patient_data..sp_Get_Other_Master_Info"),
                          [](db::Connection&, db::ProcCall&) { return db::Recordset(); }, 1);
    AddPatient(QStringLiteral("N1"), {{QStringLiteral("ContactName"), QStringLiteral("REYES, LUZ")},
                                      {QStringLiteral("PHICCode"), QStringLiteral("1")}});
    Fill(QStringLiteral("N1"));
    db::RegisterProcedure(QStringLiteral("Patient_data..sp_Get_Other_Master_Info"), original, 1);

    EXPECT_TRUE(form->txtEmergencyName->text().isEmpty());
    for (const auto* group : {&form->optHMO, &form->optSCcard, &form->optPhilhealth, &form->optEmployed})
        EXPECT_EQ(Chosen(*group), -1);
    EXPECT_TRUE(form->OldEmbarkedDate.isEmpty());
}

TEST_F(PatientLoad, PatientClassAtQZTakesTheMatchingEntryOnly)
{
    G().HospitalClientCode = QStringLiteral("QZ");
    form->LoadPatientCategoryLists();
    const int service = static_cast<int>(form->PatientClassCodes.indexOf(QStringLiteral("S")));
    ASSERT_GE(service, 0);
    AddPatient(QStringLiteral("Q1"), {{QStringLiteral("PatientType"), QStringLiteral("S")}});
    AddPatient(QStringLiteral("Q2"), {{QStringLiteral("PatientType"), QStringLiteral("ZZ")}});
    form->cboClass->setCurrentIndex(-1);
    Fill(QStringLiteral("Q1"));
    EXPECT_EQ(form->cboClass->currentIndex(), service);
    form->cboClass->setCurrentIndex(0);
    Fill(QStringLiteral("Q2"));
    EXPECT_EQ(form->cboClass->currentIndex(), 0);
}

TEST_F(PatientLoad, MSSExpiryIsMagentaOnlyOncePassedAtQARV)
{
    G().HospitalClientCode = QStringLiteral("QARV");
    const QColor magenta(192, 0, 192);
    const struct
    {
        const char* expiry;
        QColor colour;
    } cases[] = {{"2026-06-14", magenta}, {"2026-06-15", QColor(Qt::black)}, {"2026-12-31", QColor(Qt::black)}};
    int n = 0;
    for (const auto& c : cases) {
        const QString hospNum = QStringLiteral("M%1").arg(++n);
        AddPatient(hospNum, {{QStringLiteral("MSSNum"), QStringLiteral("MSS-9")},
                             {QStringLiteral("MSSDiscountExpiry"), QString::fromLatin1(c.expiry)}});
        Fill(hospNum);
        SCOPED_TRACE(c.expiry);
        EXPECT_EQ(form->lblMSSNum[0]->text(), QStringLiteral("MSS No.: MSS-9"));
        EXPECT_EQ(form->lblMSSNum[1]->text(), QStringLiteral("MSS Expiry: ") + QString::fromLatin1(c.expiry));
        EXPECT_EQ(form->lblMSSNum[1]->palette().color(QPalette::WindowText), c.colour);
    }
    G().HospitalClientCode = QStringLiteral("QZ");
    form->lblMSSNum[0]->clear();
    registration::ShowMSSNumber(*form);
    EXPECT_TRUE(form->lblMSSNum[0]->text().isEmpty());
}

TEST_F(PatientLoad, PhilHealthSelfOrClaimant)
{
    AddPatient(QStringLiteral("H1"), {{QStringLiteral("Own_PHICMemberNumber"), QStringLiteral("11-1")}});
    AddPatient(QStringLiteral("H2"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, PHICNum) VALUES ('H1', '99-9'), ('H2', '22-2')"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, Used_PHICMemberNumber) "
                           "VALUES ('H1B', 'H1', '11-1'), ('H2B', 'H2', '77-7')"));
    const struct
    {
        const char* hospNum;
        const char* idNum;
        const char* pin;
        int careOff;
    } cases[] = {
        {"H2", "", "22-2", 1},    // no visit: c/o Claimant
        {"H1", "H1B", "11-1", 0}, // the patient's own number was used: Self
        {"H2", "H2B", "22-2", 1}, // another member's number: c/o Claimant
    };
    for (const auto& c : cases) {
        Fill(QString::fromLatin1(c.hospNum), QString::fromLatin1(c.idNum));
        SCOPED_TRACE(std::string(c.hospNum) + "/" + c.idNum);
        EXPECT_EQ(form->txtPHIC->text(), QString::fromLatin1(c.pin));
        EXPECT_EQ(Chosen(form->optCareOff), c.careOff);
    }
}

TEST_F(PatientLoad, EducationalAttainmentIsLoaded)
{
    AddPatient(QStringLiteral("E1"), {{QStringLiteral("Educational"), QStringLiteral("COLLEGE")}});
    Fill(QStringLiteral("E1"));
    EXPECT_EQ(form->txtEducAttainment->text(), QStringLiteral("COLLEGE"));
}

TEST_F(PatientLoad, DatabaseErrorsAsEachLoaderAnswersThem)
{
    AddPatient(QStringLiteral("D1"));
    ASSERT_TRUE(components::PatientSearch().ValidatePatient(QStringLiteral("D1")));
    form->txtHospital[0]->setText(QStringLiteral("D1"));
    G().HospitalClientCode = QStringLiteral("QARV");
    db.Disconnect();
    box.Clear();

    registration::ShowMSSNumber(*form);
    registration::LoadEducationalAttainment(*form);
    EXPECT_EQ(box.Count(), 0);
    registration::LoadPhilHealthNumbers(*form);
    EXPECT_EQ(box.Count(), 1);
    EXPECT_ANY_THROW(registration::IsNewPatient(*form));
    EXPECT_ANY_THROW(FillFromPatientMaster(*form));
}

} // namespace
