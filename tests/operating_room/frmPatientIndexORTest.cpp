/*
 * Checks how the patient index finds a patient, lists the visits or posted procedures, and opens
 * an operation record. The fixture swaps the chart window for a recorder, so an opening shows up
 * as a line in opened instead of a window. Settings decide whether the reference column and the
 * new-procedure button show, and whether a CF4 check stands between the list and the record. The
 * CF4 doubles are put into the global shell::Siblings() by the one test that needs them, which
 * also takes them out again.
 */
#include "ORFixture.h"

#include "components/clsCurrentuser.h"
#include "operating_room/frmChart.h"
#include "operating_room/frmPatientIndexOR.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using operating_room::CurrentOperatingNum;
using operating_room::frmChart;
using operating_room::frmPatientIndexOR;

namespace {

// The CF4 entry as the index drives it: answers the requirement check, records the entry window.
struct ScriptedCF4 : components::CF4Form
{
    // Keeps the title as it stands at the moment of the call, so a caller has to set Title before
    // it opens the entry.
    void ShowEntry() override { entries << Title; }
    bool ValidateRequirements() override { return met; }
    // Starts as not met, so the gate stays shut until a test opens it.
    bool met = false;
    QStringList entries;
};

// Library double whose one useful answer is clsCF4, which hands out the same ScriptedCF4 on each
// call so that a test can script it and read it back.
struct CF4Library : components::CorvantaLibrary
{
    void SetUseClasses(bool) override {}
    bool UseClasses() const override { return true; }
    void initwithdb() override {}
    components::CF4Form& clsCF4() override { return cf4; }
    // There is no HospInfo here to return a reference to, so a call ends in an exception instead
    // of a made-up value.
    const components::HospInfo& clsHospInfo() override { throw std::runtime_error("not used"); }
    void SetPatient(const QString&, const QString&, const QString&, bool) override {}
    void patientproblems() override {}
    ScriptedCF4 cf4;
};

// The logged-in user with the CF4 form of its classes.
struct CF4User : components::clsCurrentuser
{
    void SetPasswordDeptCode(const QString&) override {}
    QString PasswordDeptCode() const override { return {}; }
    void SethwndParentForm(QWidget*) override {}
    void ShowMain() override {}
    bool Connected() const override { return true; }
    // The same connection the fixture's data is read through, so both sides see the same rows.
    db::Connection& SQLConnection() override { return foundation::Db(); }
    QString EmployeeCode() const override { return QStringLiteral("N1001"); }
    QString EmployeeName() const override { return {}; }
    QString Initial() const override { return {}; }
    QString Station() const override { return {}; }
    bool CheckUserSettings() override { return true; }
    QString ServerName() const override { return {}; }
    QString Database() const override { return {}; }
    QString UserID() const override { return {}; }
    components::CorvantaLibrary& CorvantaClasses() override { return classes; }
    // Held by value, so the CF4 form lives exactly as long as the user; a pointer to it must be
    // dropped before the user is destroyed.
    CF4Library classes;
};

class PatientIndex : public orfixture::ORTest
{
protected:
    // The base set-up has to run first, since the procedures are posted into what it prepares. The
    // opener is replaced before a test can open a record. It captures this, which holds because
    // index is a member and does not outlive the fixture. All five values go in with one arg call,
    // so a percent sign inside a procedure name is not taken for a placeholder.
    void SetUp() override
    {
        ORTest::SetUp();
        PostedProcedures();
        index.SetChartOpener([this](frmChart& chart) {
            opened << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(foundation::Patient().IdNum(),
                               CurrentOperatingNum(),
                               chart.ProcedureID(),
                               chart.ProcedureName(),
                               chart.RefNum());
        });
    }
    // What the main window hands over from the patient list's row.
    void FromList(const QString& hospNum, const QString& idNum)
    {
        // The name is left empty, so what the window shows has to come from its own lookup. This
        // path validates with true, where a typed entry passes false.
        index.SetPatient({hospNum, idNum, QString()});
        index.txtHospNum_Validate(true);
        index.show();
    }
    // Looks a posted procedure up by its reference number in column 2. Data rows count from 1, and
    // -1 means not listed, which is why callers check for a result above 0 before they use it.
    int RowOf(const QString& refNum)
    {
        for (int r = 1; r < index.grdAdmissionList->Rows(); ++r) {
            if (index.grdAdmissionList->TextMatrix(r, 2) == refNum)
                return r;
        }
        return -1;
    }

    frmPatientIndexOR index;
    QStringList opened;
};

TEST_F(PatientIndex, FindsByNumberOrNameAndShowsTheDetails)
{
    index.show();
    index.txtHospNum->setText(QStringLiteral("10002"));
    index.txtHospNum_Validate(false);
    EXPECT_EQ(index.txtPatientName->text(), QStringLiteral("VILLANUEVA, MARCO, SANTOS"));
    EXPECT_EQ(index.txtSex->text(), QStringLiteral("M"));
    EXPECT_EQ(index.txtBirthDate->text(), QStringLiteral("07/02/1988"));
    const QDate today = QDate::currentDate();
    // Worked out from today's date so that the test does not expire: on 1 July 2030 it gives 2030
    // - 1988 - 1 = 41, and a day later, on the birthday, 42.
    const int age = today.year() - 1988 - (today < QDate(today.year(), 7, 2) ? 1 : 0);
    EXPECT_EQ(index.txtAge->text(), QString::number(age)); // completed years
    // A name opens the patient search's list on the patients found; the first is taken.
    answers[QStringLiteral("frmPatientSearch")] = [](QDialog* d) {
        auto* grid = d->findChild<QTableWidget*>(QStringLiteral("grdPatients"));
        // This is a plain QTableWidget, where the first patient is row 0, unlike the admission
        // grid, where it is row 1.
        grid->setCurrentCell(0, 0);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
        return d->result();
    };
    // The reply above has to be registered by now, because the search dialog opens and closes
    // inside the validate call below.
    index.txtHospNum->setText(QStringLiteral("DELA PAZ, ROSARIO"));
    index.txtHospNum_Validate(false);
    EXPECT_EQ(index.txtHospNum->text(), QStringLiteral("10001"));
}

TEST_F(PatientIndex, PostedProceduresListWithTheirOperationsAndOpenTheRecord)
{
    FromList(QStringLiteral("10002"), QStringLiteral("240002B"));
    EXPECT_TRUE(index.grdAdmissionList->isEnabled());
    EXPECT_FALSE(index.grdAdmissionList->ColHidden(2)); // the reference number shows
    const int recorded = RowOf(QStringLiteral("OR-1001"));
    const int pending = RowOf(QStringLiteral("OR-1002"));
    ASSERT_GT(recorded, 0);
    ASSERT_GT(pending, 0);
    EXPECT_EQ(index.grdAdmissionList->TextMatrix(pending, 6), QStringLiteral("0"));
    // Dates read as the program writes them elsewhere, never in the stored form.
    for (int r = 1; r < index.grdAdmissionList->Rows(); ++r)
        for (int c = 0; c < index.grdAdmissionList->Cols(); ++c)
            EXPECT_FALSE(text::ReadStoredDateTime(index.grdAdmissionList->TextMatrix(r, c)).has_value())
                << index.grdAdmissionList->TextMatrix(r, c).toStdString();
    // Return opens the current row, so the row has to be set before the key is sent.
    index.grdAdmissionList->SetRow(recorded);
    QTest::keyClick(index.grdAdmissionList, Qt::Key_Return);
    // Read from the table rather than written out, so the expected line does not depend on which
    // number the operation was given.
    const QString number = Text(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile WHERE REFNUM = 'OR-1001'"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("240002B|%1|OR02|WOUND DEBRIDEMENT|OR-1001").arg(number)});
    // "New Procedure" is for operations recorded without charges only.
    EXPECT_TRUE(index.cmdNew->isHidden());
}

TEST_F(PatientIndex, NewProcedureOnlyForTheOpenVisitOfThePatientShown)
{
    // The index window was built together with the fixture, before this setting was stored, so the
    // setting has to take effect when the patient is opened. It turns the previous test's picture
    // round: the reference column hides and the button appears.
    Setting(QStringLiteral("ClinicalOperationWithNoPostCharge"));
    FromList(QStringLiteral("10002"), QStringLiteral("240002B"));
    EXPECT_TRUE(index.grdAdmissionList->ColHidden(2));
    EXPECT_FALSE(index.cmdNew->isHidden());
    QTest::mouseClick(index.cmdNew, Qt::LeftButton);
    // The visit is filled in, the operating number is 0, and procedure code, procedure name and
    // reference number are empty: a record not yet tied to a posted procedure.
    EXPECT_EQ(opened, QStringList{QStringLiteral("240002B|0|||")});
    // Another patient typed in: the button goes for the rest of the opening.
    index.txtHospNum->setText(QStringLiteral("10006"));
    index.txtHospNum->setFocus();
    QTest::keyClick(index.txtHospNum, Qt::Key_Return);
    EXPECT_TRUE(index.cmdNew->isHidden());
    // The typed patient has no visit chosen yet, so the visit box is empty although the list
    // already shows admission 2400123 in its first data row.
    EXPECT_EQ(index.txtID->text(), QString());
    EXPECT_EQ(index.grdAdmissionList->TextMatrix(1, 0), QStringLiteral("2400123"));
}

TEST_F(PatientIndex, TheCF4GateOpensTheEntryInPlaceOfTheRecord)
{
    Setting(QStringLiteral("ORValidateCF4ORTech"));
    Setting(QStringLiteral("ClinicalOperationWithNoPostCharge"));
    // Without the CF4 component kept at start-up: the error box, and no window.
    FromList(QStringLiteral("10002"), QStringLiteral("240002B"));
    index.grdAdmissionList->SetRow(1);
    QTest::keyClick(index.grdAdmissionList, Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(box.Count(), 1);

    auto user = std::make_unique<CF4User>();
    // Taken before the move below, after which user is null. Moving the unique_ptr does not move
    // the object, so the reference and the pointer in Siblings() stay valid.
    ScriptedCF4& cf4 = user->classes.cf4;
    shell::Siblings().CF4Entry = &cf4;
    shell::Siblings().CurrentUser = std::move(user);
    index.grdAdmissionList->SetRow(1);
    QTest::keyClick(index.grdAdmissionList, Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(cf4.entries, QStringList{"PhilHealth CF4 Entries  - VILLANUEVA, MARCO, SANTOS ( 240002B )"});
    EXPECT_EQ(cf4.StationID, QStringLiteral("ER"));
    // With the requirements met the same key press reaches the record, and the size of 1 shows
    // that the two earlier attempts added nothing.
    cf4.met = true;
    index.grdAdmissionList->SetRow(1);
    QTest::keyClick(index.grdAdmissionList, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);
    // "New Procedure" opens the record without the check.
    cf4.met = false;
    QTest::mouseClick(index.cmdNew, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2);
    // The globals outlive the test, so both are put back. The pointer goes first because it points
    // into the user that the next line destroys. The checks above are EXPECTs, which let the test
    // run on to here even when one fails; an ASSERT would return early.
    shell::Siblings().CF4Entry = nullptr;
    shell::Siblings().CurrentUser.reset();
}

TEST_F(PatientIndex, ClosingEmptiesTheCurrentPatient)
{
    FromList(QStringLiteral("10002"), QStringLiteral("240002B"));
    index.grdAdmissionList->SetRow(1);
    QTest::keyClick(index.grdAdmissionList, Qt::Key_Return);
    // Confirms that the patient is still set after the record was opened, so the empty values
    // below are the work of the close button.
    EXPECT_EQ(foundation::Patient().IdNum(), QStringLiteral("240002B"));
    QTest::mouseClick(index.cmdClose, Qt::LeftButton);
    EXPECT_EQ(foundation::Patient().IdNum(), QString());
    EXPECT_EQ(foundation::Patient().HospNum(), QString());
}

} // namespace
