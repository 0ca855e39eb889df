// The loaders of single groups of the registration window from a stored visit.
#include "registration/VisitDetailLoaders.h"

#include "VisitLoadFixture.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QRadioButton>

namespace {

using registration::frmRegister;

// Calls single loaders without opening the visit first; they find their rows by the hospital and
// visit numbers in the window's boxes.
class VisitDetailLoaders : public VisitLoadFixture
{
protected:
    void SetUp() override
    {
        VisitLoadFixture::SetUp();
        // The spaces around both numbers check that the loaders find the row all the same.
        form->txtHospital[0]->setText(QStringLiteral(" 10002 "));
        form->txtHospital[2]->setText(QStringLiteral(" 240002B "));
    }

    // Gives the index of the first checked button, or -1 when none is checked, so that "no answer"
    // can be told from option 0.
    template <size_t N>
    static int Selected(const std::array<QRadioButton*, N>& options)
    {
        for (size_t i = 0; i < N; ++i) {
            if (options[i]->isChecked())
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(VisitDetailLoaders, BloodPressureSplitsAtTheSlash)
{
    struct Case
    {
        const char* stored;
        const char* systolic; // the boxes held "S" and "D" before
        const char* diastolic;
        // Set_BloodPressure takes the text by reference and may change it: the "not applicable"
        // spellings come back empty, other text as it was.
        const char* callerAfter;
    };
    // Only the first two parts count, so "120/80/70" gives 120 and 80. A missing second part
    // leaves its box alone, while "/80" has an empty first part and does clear the systolic box.
    const Case cases[] = {
        {"120/80", "120", "80", "120/80"},
        {"120", "120", "D", "120"},
        {"120/80/70", "120", "80", "120/80/70"},
        {"", "S", "D", ""},
        {"NA", "S", "D", ""},
        {"n/a", "S", "D", ""},
        {"N/A/", "S", "D", ""},
        {"/80", "", "80", "/80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        form->txtBP[0]->setText(QStringLiteral("S"));
        form->txtBP[1]->setText(QStringLiteral("D"));
        QString text = QString::fromLatin1(c.stored);
        registration::Set_BloodPressure(*form, text);
        EXPECT_EQ(form->txtBP[0]->text(), QString::fromLatin1(c.systolic));
        EXPECT_EQ(form->txtBP[1]->text(), QString::fromLatin1(c.diastolic));
        EXPECT_EQ(text, QString::fromLatin1(c.callerAfter));
    }
}

// Oxygen, waist and the two diagnoses: a stored value, a null column, and no row at all.
TEST_F(VisitDetailLoaders, OneStatementLoadersWriteTheRowAndLeaveBoxesWithoutOne)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET OxygenSaturation = '97', Waist = NULL, "
                           "AdmDiagnosis = 'DENGUE', WorkingDiagnosis = NULL WHERE IDNum = '240002B'"));
    // Old text in the boxes shows that a null column empties them rather than leaving them alone.
    form->txtWaist->setText(QStringLiteral("old"));
    form->txtWorkingDiagnosis->setPlainText(QStringLiteral("old"));
    registration::Load_OxygenWaist(*form);
    registration::Load_AdmDiagnosis(*form);
    registration::Load_WorkingDiagnosis(*form);
    EXPECT_EQ(form->txtOxygenSat->text(), QStringLiteral("97"));
    EXPECT_EQ(form->txtWaist->text(), QString());
    EXPECT_EQ(form->txtAdmDiagnosis->toPlainText(), QStringLiteral("DENGUE"));
    EXPECT_EQ(form->txtWorkingDiagnosis->toPlainText(), QString());

    // With a visit number that has no row the boxes must keep their text, and this counts as no
    // error: no message box appears.
    form->txtHospital[2]->setText(QStringLiteral("NOSUCHB"));
    for (QLineEdit* kept : {form->txtOxygenSat, form->txtWaist})
        kept->setText(QStringLiteral("kept"));
    form->txtAdmDiagnosis->setPlainText(QStringLiteral("kept"));
    registration::Load_OxygenWaist(*form);
    registration::Load_AdmDiagnosis(*form);
    EXPECT_EQ(form->txtOxygenSat->text(), QStringLiteral("kept"));
    EXPECT_EQ(form->txtWaist->text(), QStringLiteral("kept"));
    EXPECT_EQ(form->txtAdmDiagnosis->toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(box.Texts().isEmpty());
}

TEST_F(VisitDetailLoaders, LoaderErrorsShowTheErrorBoxAndReturn)
{
    // Each renamed column breaks one statement of one loader, which still asks for the old name.
    // Two loaders therefore give two error boxes, and neither lets an exception out.
    db.Exec(QStringLiteral("ALTER TABLE PATIENT_DATA..tbOutPatientHistory RENAME COLUMN Waist TO WaistCm"));
    db.Exec(QStringLiteral("ALTER TABLE PATIENT_DATA..tbERMaster RENAME COLUMN isPWD TO isDisabled"));
    form->txtPWDCard->setText(QStringLiteral("kept"));
    registration::Load_OxygenWaist(*form);
    registration::Load_AdditionalInfo(*form);
    EXPECT_EQ(box.Count(), 2);
    EXPECT_EQ(form->txtPWDCard->text(), QStringLiteral("kept")); // the statements after the failing one did not run
}

// The additional-information tab by its code tables.
TEST_F(VisitDetailLoaders, AdditionalInformationFollowsTheStoredCodes)
{
    struct Case
    {
        const char* name;
        QVariant medicoLegal, pwd, condition, emergency, pwdCard;
        // Index of the button expected in each group, -1 for none.
        int medicoLegalOption, pwdOption, conditionOption, caseOption, cardOption;
    };
    const QVariant null;
    // For the yes/no codes 1 selects option 0, 0 selects option 1, and null or another number
    // selects nothing. The arrival condition is itself the index, so 5 selects option 5 and 6
    // selects none. The "no card" option needs a disability answer of yes: an empty card number
    // gives 1 with pwd 1, but -1 with pwd 0.
    const Case cases[] = {
        {"yes answers", 1, 1, 5, 1, "PWD-9", 0, 0, 5, 0, 0},
        {"no answers, no card after disability no", 0, 0, 0, 0, "", 1, 1, 0, 1, -1},
        {"no card after disability yes", null, 1, null, null, null, -1, 0, -1, -1, 1},
        {"trauma frame's medico-legal no, condition out of range", 2, 7, 6, 3, null, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.Exec(
            QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET hasMedicoLegal = ? WHERE IDNum = '240002B'"),
            {c.medicoLegal});
        db.Exec(
            QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET isPWD = ?, ArrivalCondition = ?, isEmergencyCase = ? "
                           "WHERE IDNum = '240002B'"),
            {c.pwd, c.condition, c.emergency});
        // The card number belongs to the patient and not to the visit, so it is stored under the
        // hospital number.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET PWDID = ? WHERE HospNum = '10002'"), {c.pwdCard});
        // Radio buttons keep their state from the case before, and a loader leaves them alone when
        // the code is null; a new window starts clean. It also loses the numbers from SetUp, so
        // they are entered again.
        Reopen();
        form->txtHospital[0]->setText(QStringLiteral("10002"));
        form->txtHospital[2]->setText(QStringLiteral("240002B"));
        registration::Load_AdditionalInfo(*form);
        EXPECT_EQ(Selected(form->optAddMedLegal), c.medicoLegalOption);
        EXPECT_EQ(Selected(form->optPWD), c.pwdOption);
        EXPECT_EQ(Selected(form->optArrivalCondition), c.conditionOption);
        EXPECT_EQ(Selected(form->optCase), c.caseOption);
        EXPECT_EQ(Selected(form->optPWDCard), c.cardOption);
        EXPECT_EQ(form->txtPWDCard->text(), c.pwdCard.toString());
    }
}

// The times of arrival and of being seen, and the vehicular accident, only with their settings.
TEST_F(VisitDetailLoaders, TimesAndVehicularAccidentNeedTheirSettings)
{
    const QDateTime arrived(QDate(2026, 3, 10), QTime(9, 5, 30));
    db.Exec(
        QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET TimeArrived = ?, TimeSeen = NULL WHERE IDNum = '240002B'"),
        {arrived});
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET isVehicular = 1 WHERE IDNum = '240002B'"));
    const QDate before(2026, 1, 2);
    const auto resetPickers = [&] {
        for (QDateEdit* date : {form->dtpDOA, form->dtpDateSeen}) {
            // The minimum is lowered before the date is set, because a date edit does not accept a
            // date below its minimum. An earlier load may have left a narrower range.
            date->setMinimumDate(QDate(2000, 1, 1));
            date->setDate(before);
        }
        for (QDateTimeEdit* time : {form->dtpTOA, form->dtpTimeSeen}) {
            time->setTimeRange(QTime(0, 0), QTime(23, 59, 59));
            time->setTime(QTime(1, 0));
        }
    };
    resetPickers();
    // The row already holds an arrival time and isVehicular = 1, so it is the missing settings
    // alone that keep both off the window.
    registration::Load_AdditionalInfo(*form);
    EXPECT_EQ(form->dtpDOA->date(), before);
    EXPECT_EQ(Selected(form->optVehicular), -1);

    // The window is not reopened here: the settings have to take effect at the next load.
    On("ERTimeSeenArrived");
    On("ERVehicularAccident");
    resetPickers();
    registration::Load_AdditionalInfo(*form);
    EXPECT_EQ(form->dtpDOA->date(), arrived.date());
    EXPECT_EQ(form->dtpTOA->time(), arrived.time());
    EXPECT_EQ(form->dtpDateSeen->date(), before); // not seen yet: left as it was
    EXPECT_EQ(form->dtpTimeSeen->time(), QTime(1, 0));
    EXPECT_EQ(Selected(form->optVehicular), 0);
}

} // namespace
