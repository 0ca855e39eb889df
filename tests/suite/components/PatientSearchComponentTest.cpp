/*
 * Runs the patient search component against the demo database, covering lookups of patients,
 * admissions, out-patient visits and rooms, then updates and a discharge. The fixture connects the
 * component before each test, and tests that expect a search window install a modal hook that acts
 * as the clerk. Loads fill records that the component keeps and hands out by reference, so a later
 * load changes what an earlier reference shows, and a failed load blanks the record. Rows changed
 * directly by SQL reach a loaded record through Refresh().
 */
#include "suite/components/PatientSearchComponent.h"

#include "db/DbError.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <gtest/gtest.h>

namespace {

using components::clsPatientSearch;

class PatientSearchComponent : public ::testing::Test
{
protected:
    PatientSearchComponent()
        : db(TestDb::Content::Demo)
    {
        made = suite::CreatePatientSearchComponent();
        // search only borrows the object that made owns, giving access to the patient search
        // interface without a cast in each test.
        search = dynamic_cast<clsPatientSearch*>(made.get());
        EXPECT_TRUE(search->InitConnection(db.Conn(), QString()));
    }
    // The hook lives outside the fixture and captures this, so it must be cleared before the
    // fixture goes away, or a later window would call into a dead object.
    ~PatientSearchComponent() override { ui::SetModalHook({}); }

    // The search window takes the row of this hospital number (or is cancelled when empty).
    void AnswerSearchWindow(const QString& hospNum, QStringList* listed = nullptr)
    {
        // hospNum is copied into the hook, but listed is a bare pointer, so the caller's list must
        // still exist when the window opens.
        ui::SetModalHook([this, hospNum, listed](QDialog* window) {
            ++windowsShown;
            window->show();
            auto* grid = Find<QTableWidget>(*window, "grdPatients");
            for (int r = 0; grid && r < grid->rowCount(); ++r) {
                if (listed)
                    *listed << grid->item(r, 0)->text();
                // The wanted row is made current before the click, since cmdSelect takes the
                // current row. If no row matches, the window's own current row stays.
                if (grid->item(r, 0)->text() == hospNum)
                    grid->setCurrentCell(r, 0);
            }
            // The click finishes the dialog inside the hook, so the result read next already
            // reflects Select or Cancel.
            QTest::mouseClick(Find<QPushButton>(*window, hospNum.isEmpty() ? "cmdCancel" : "cmdSelect"),
                              Qt::LeftButton);
            return window->result();
        });
    }

    TestDb db;
    ScriptedMsgBox box;
    std::unique_ptr<components::SiblingComponent> made;
    clsPatientSearch* search = nullptr;
    int windowsShown = 0;
};

TEST_F(PatientSearchComponent, LoadsAMasterRecordByHospitalNumber)
{
    ASSERT_TRUE(search->ValidatePatient("10001"));
    const auto& m = search->PatientMaster();
    EXPECT_EQ(m.HospitalNumber, "10001");
    EXPECT_EQ(m.LastName, "DELA PAZ");
    EXPECT_EQ(m.FirstName, "ROSARIO");
    EXPECT_EQ(m.MiddleName, "MENDOZA");
    EXPECT_EQ(m.Sex, "F");
    EXPECT_EQ(m.BirthDate, QDate(1950, 3, 14));
    EXPECT_EQ(m.CivilStatus.Code, "W");
    EXPECT_EQ(m.CivilStatus.Description, "WIDOWED");
    EXPECT_EQ(m.Nationality.Description, "FILIPINO");
    EXPECT_EQ(m.religion.Description, "ROMAN CATHOLIC");
    EXPECT_EQ(m.Address.Town, "SANTA ELVIRA");
    EXPECT_EQ(m.Address.CompleteAddress, "12 RIZAL ST., POBLACION, SANTA ELVIRA, PANGASINAN");
    EXPECT_EQ(m.Account.AccountNumber, "10001");
    EXPECT_EQ(m.Account.Company, "");
    EXPECT_EQ(m.Contact.ContactRelationship, "SON");
    EXPECT_EQ(m.BloodType, "O+");

    // Loading through the record itself replaces the patient found above, so the company now comes
    // from 10002.
    EXPECT_TRUE(search->PatientMaster().LoadPatient("10002"));
    EXPECT_EQ(search->PatientMaster().Account.Company, "MAHARLIKA HEALTH CARE INC.");
    EXPECT_FALSE(search->ValidatePatient("99999"));
    // A failed lookup must not leave patient 10002 behind; an empty hospital number marks the
    // blank record.
    EXPECT_EQ(search->PatientMaster().HospitalNumber, "");
}

TEST_F(PatientSearchComponent, AdmissionWithRoomDoctorsAndFlags)
{
    ASSERT_TRUE(search->ValidateAdmission("2400123"));
    auto& a = search->Admission();
    // Both paths must lead to the same object, so that an admission loaded through one is seen
    // through the other.
    EXPECT_EQ(&a, &search->PatientClass().clsAdmission());
    EXPECT_EQ(a.IdNumber, "2400123");
    EXPECT_EQ(a.Room.RoomID, "301");
    EXPECT_EQ(a.Room.RoomClassID, "B");
    EXPECT_EQ(a.Room.RoomRate, 1500);
    EXPECT_EQ(a.Room.Station.Description, "3RD FLOOR NURSING STATION");
    EXPECT_EQ(a.AttendingDoctor1.Code, "D0101");
    EXPECT_EQ(a.AttendingDoctor1.CompleteName, "SALVADOR, ERNESTO GUZMAN");
    EXPECT_EQ(a.AttendingDoctor2.CompleteName, "ESCALANTE, PAOLO DIZON");
    EXPECT_EQ(a.History.AdmittingDiagnosis, "PNEUMONIA, HIGH RISK");
    EXPECT_EQ(a.HowAdmitted.Description, "Stretcher");
    EXPECT_EQ(a.Patient().LastName, "SORIANO");
    // Dates that are not set in the database arrive as invalid QDateTime values, which is how an
    // open, unbilled admission is told apart.
    EXPECT_FALSE(a.DischargeDate.isValid());
    EXPECT_FALSE(a.BillingDate.isValid());
    EXPECT_TRUE(a.OkeyPH);

    // The loaded record is a copy of the row: the new billing date and flag appear only after
    // Refresh() reads it again.
    db.Exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2024-03-01 10:00:00', OkeyPH = 0");
    a.Refresh();
    EXPECT_EQ(a.BillingDate, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    EXPECT_FALSE(a.OkeyPH);

    // 240001B is an out-patient visit, so the admission lookup refuses it and empties the record
    // behind a.
    EXPECT_FALSE(search->ValidateAdmission("240001B"));
    EXPECT_EQ(a.IdNumber, "");
}

TEST_F(PatientSearchComponent, OutPatientVisitInEitherArgumentOrder)
{
    auto& visit = search->PatientClass().clsOutPatient();
    ASSERT_TRUE(visit.OpenOutPatient("240001B", "10001"));
    EXPECT_EQ(visit.IdNumber, "240001B");
    EXPECT_EQ(visit.Service1.Description, "INTERNAL MEDICINE");
    EXPECT_EQ(visit.Doctor1.CompleteName, "SALVADOR, ERNESTO GUZMAN");
    EXPECT_EQ(visit.Doctor2.Code, "D0104");
    EXPECT_EQ(visit.OPDHistory.ChiefComplaint, "CHEST PAIN");
    EXPECT_EQ(visit.OPDHistory.BroughtBy.Description, "Relatives");
    EXPECT_EQ(visit.OPDHistory.Diagnosis1.Description, "UNSTABLE ANGINA");
    EXPECT_EQ(visit.HospPlan, "P");
    EXPECT_FALSE(visit.DischargeDate.isValid());
    EXPECT_EQ(visit.Patient().LastName, "DELA PAZ");

    // The hospital number may be left out; the visit number alone then finds the visit. This one
    // is already discharged, unlike 240001B.
    EXPECT_TRUE(visit.OpenOutPatient("240005B"));
    EXPECT_TRUE(visit.DischargeDate.isValid());
    EXPECT_TRUE(
        visit.OpenOutPatient("10002", "240002B")); // hospital number first, as the receivable window passes them
    EXPECT_EQ(visit.Account.Company, "MAHARLIKA HEALTH CARE INC.");
    EXPECT_FALSE(visit.OpenOutPatient("240001B", "10002")); // another patient's visit
    EXPECT_EQ(visit.IdNumber, "");

    ASSERT_TRUE(visit.OpenOutPatient("240003B", "10003"));
    db.Exec("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = '2024-03-02 08:00:00' WHERE IDNum = '240003B'");
    visit.Refresh();
    EXPECT_TRUE(visit.BillingDate.isValid());
}

TEST_F(PatientSearchComponent, Rooms)
{
    // Spaces and letter case in the typed room do not matter: " icu1 " finds ICU1.
    EXPECT_TRUE(search->ValidateRoom(" icu1 "));
    EXPECT_EQ(search->Room().RoomID, "ICU1");
    EXPECT_EQ(search->Room().Station.Description, "INTENSIVE CARE UNIT");
    EXPECT_EQ(search->Room().RoomRate, 4500);
    EXPECT_FALSE(search->ValidateRoom("999"));
    EXPECT_EQ(search->Room().RoomID, "");
}

TEST_F(PatientSearchComponent, SearchByNameLetsTheClerkChoose)
{
    QStringList listed;
    AnswerSearchWindow("10006", &listed);
    ASSERT_TRUE(search->ValidatePatient("soriano", "", ""));
    // The window opens even for a single match, so the clerk still confirms the patient. The
    // lower-case name finds SORIANO.
    EXPECT_EQ(listed, (QStringList{"10006"}));
    EXPECT_EQ(search->PatientMaster().HospitalNumber, "10006");

    listed.clear();
    AnswerSearchWindow("10002", &listed);
    ASSERT_TRUE(search->ValidatePatient("villa", "mar", ""));
    EXPECT_EQ(listed, QStringList{"10002"});
    EXPECT_EQ(windowsShown, 2);
}

TEST_F(PatientSearchComponent, CancelledOrUnmatchedSearchIsANewPatient)
{
    AnswerSearchWindow("");
    // A patient is loaded first so that the cancelled search has something to clear.
    ASSERT_TRUE(search->ValidatePatient("10001"));
    EXPECT_FALSE(search->ValidatePatient("DELA PAZ", "ROSARIO", ""));
    EXPECT_EQ(search->PatientMaster().HospitalNumber, ""); // nothing of an earlier patient is left
    EXPECT_EQ(windowsShown, 1);

    EXPECT_FALSE(search->ValidatePatient("NOBODY", "", ""));
    // The quote must be searched for as part of the name and not end the SQL string, so this is
    // simply a name without a match.
    EXPECT_FALSE(search->ValidatePatient("O'HARA'; DROP TABLE tbMaster; --", "", ""));
    EXPECT_FALSE(search->ValidatePatient("%", "", "")); // typed wildcards are plain letters
    EXPECT_FALSE(search->ValidatePatient("", "", ""));
    // The count is still 1 from the cancelled search: unmatched and empty names return false
    // without opening a window.
    EXPECT_EQ(windowsShown, 1);
    EXPECT_TRUE(search->ValidatePatient("10004", "", "")); // a hospital number needs no window
    EXPECT_EQ(windowsShown, 1);
}

TEST_F(PatientSearchComponent, SearchWindowSearchesAgain)
{
    // This hook replaces the usual answer because the clerk types a new name inside the window. It
    // does not count windows.
    ui::SetModalHook([](QDialog* window) {
        window->show();
        auto* last = Find<QLineEdit>(*window, "txtLastName");
        last->clear();
        QTest::keyClicks(last, "GAL");
        QTest::keyClick(last, Qt::Key_Return);
        auto* grid = Find<QTableWidget>(*window, "grdPatients");
        EXPECT_EQ(grid->rowCount(), 1);
        // Item views receive mouse events on their viewport, and visualItemRect gives viewport
        // coordinates, so the double click lands in the middle of the cell and picks the row.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
        return window->result();
    });
    // The first search has to match someone, or the window would not open. The retyped "GAL" then
    // finds GALVEZ, who is not in a list for "DELA".
    ASSERT_TRUE(search->ValidatePatient("DELA", "", ""));
    EXPECT_EQ(search->PatientMaster().LastName, "GALVEZ");
}

TEST_F(PatientSearchComponent, UpdateGivesANewPatientTheNextNumber)
{
    // The expected numbers come from the counter as it stands, so the test does not depend on how
    // many patients the demo data holds.
    const int next = db.Own().open("SELECT NextHospNum FROM PATIENT_DATA.tbMasterCounter").Integer("NextHospNum");
    const QString first = QString::number(next);
    const QString second = QString::number(next + 1);
    auto& m = search->PatientMaster();
    // Loading an unknown number blanks the record, and an empty HospitalNumber is what makes
    // Update() draw from the counter.
    m.LoadPatient("none");
    m.LastName = "NEW";
    m.FirstName = "PATIENT";
    m.Sex = "M";
    m.BirthDate = QDate(2000, 1, 2);
    m.Address.ZipCode = "2420";
    m.Account.AccountNumber = "";
    m.Update();
    EXPECT_EQ(m.HospitalNumber, first);
    // Only the zip code was set; Update() fills in the town that belongs to it.
    EXPECT_EQ(m.Address.Town, "DAGUPAN CITY");
    // The account can be set only now, because the number it repeats did not exist before the
    // first update.
    m.Account.AccountNumber = first;
    m.Update(); // the second update stores the account
    EXPECT_TRUE(search->ValidatePatient(first));
    EXPECT_EQ(search->PatientMaster().Account.AccountNumber, first);

    // Inside a save that rolls back, the number is given back.
    {
        // The guard leaves its block without a commit, so the insert and the counter step are
        // undone together. If the counter started at 500, the first patient got 500, the rolled
        // back one 501, and the next patient gets 501 again.
        db::TransactionGuard tx(db.Conn());
        search->PatientMaster().LoadPatient("none");
        search->PatientMaster().LastName = "ROLLED";
        search->PatientMaster().Update();
        EXPECT_EQ(search->PatientMaster().HospitalNumber, second);
    }
    // The rollback does not touch the record in memory, which still holds the number it was given,
    // so it is blanked before the next new patient.
    search->PatientMaster().LoadPatient("none");
    search->PatientMaster().LastName = "NEXT";
    search->PatientMaster().Update();
    EXPECT_EQ(search->PatientMaster().HospitalNumber, second);
}

TEST_F(PatientSearchComponent, UpdateKeepsAManualHospitalNumber)
{
    auto& m = search->PatientMaster();
    m.LoadPatient("none");
    // A number set by hand before Update() is kept, and the counter's number is not put in its
    // place.
    m.HospitalNumber = "P-0001";
    m.LastName = "PAPER";
    m.Update();
    EXPECT_EQ(m.HospitalNumber, "P-0001");
    EXPECT_TRUE(search->ValidatePatient("P-0001"));
}

TEST_F(PatientSearchComponent, DischargesAnAdmissionOnce)
{
    ASSERT_TRUE(search->ValidateAdmission("2400123"));
    auto& a = search->Admission();
    // An unreadable date is refused before anything is stored, which is why the same discharge
    // with a proper date still succeeds next.
    EXPECT_FALSE(a.DischargePatient("2400123", "not a date", "1", "1", "N1001", "301", "D0101"));
    EXPECT_TRUE(a.DischargePatient("2400123", "03/02/2024 10:30:00 AM", "1", "1", "N1001", "301", "D0101"));
    EXPECT_EQ(a.DischargeDate, QDateTime(QDate(2024, 3, 2), QTime(10, 30)));
    // Repeating the identical call fails because the admission now has a discharge date.
    EXPECT_FALSE(a.DischargePatient("2400123", "03/02/2024 10:30:00 AM", "1", "1", "N1001", "301", "D0101"));
}

TEST_F(PatientSearchComponent, WithoutAConnectionItRaises)
{
    // This instance never gets InitConnection(), so lookups raise DbError and a missing connection
    // cannot be mistaken for an unknown patient, which returns false.
    auto fresh = suite::CreatePatientSearchComponent();
    auto* other = dynamic_cast<clsPatientSearch*>(fresh.get());
    EXPECT_THROW(other->ValidatePatient("10001"), db::DbError);
    EXPECT_THROW(other->ValidateAdmission("2400123"), db::DbError);
}

} // namespace
