/*
 * Sets up the operating room tests: a demo database, a fixed clock, a logged-in user and the two
 * search components, with modal windows answered by script instead of by a person. A test fills
 * `signIns`, `reason` and `answers` before it starts a command; the modal hook uses them as
 * windows open and notes each window's name in `shown`. The globals, the clock, the hook and the
 * search pointers belong to the whole process, so TearDown resets them for the next test. A
 * derived fixture with its own SetUp must call this one first.
 */
#pragma once

#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "operating_room/OperationRecord.h"
#include "suite/components/CodeSearchComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace orfixture {

// The demo hospital at 10:00 today, with the program's code search and patient search, and
// modal windows answered by name: the sign-in accepts the users queued in `signIns` ("" =
// cancelled), any other window runs its answer in `answers` (closed when it has none).
class ORTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        db::SetFixedClock(QDateTime(QDate::currentDate(), QTime(10, 0)));
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("DALISAY, MARICEL"));
        // The demo records operations without posted charges; the tests say when they want that.
        Setting(QStringLiteral("ClinicalOperationWithNoPostCharge"), QStringLiteral("0"));
        m_patientSearch = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_patientSearch.get());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // search missing; TearDown still runs.
        ASSERT_NE(search, nullptr);
        search->InitConnection(db.Conn(), QString());
        // The program gets a plain pointer while the fixture keeps ownership in m_patientSearch,
        // which is why TearDown sets the pointer back to null before the members are destroyed.
        components::SetPatientSearch(search);
        m_codeSearch = suite::CreateCodeSearchComponent();
        auto* codes = dynamic_cast<components::CodeSearchComponent*>(m_codeSearch.get());
        ASSERT_NE(codes, nullptr);
        codes->SetConnection(db.Conn());
        codes->SetSearchMode(true);
        components::SetCodeSearch(codes);
        operating_room::CurrentOperatingNum() = QStringLiteral("0");
        ui::SetModalHook([this](QDialog* dialog) {
            shown << dialog->objectName();
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                // The queue is checked first because front() on an empty deque is undefined; a
                // sign-in that no test planned for counts as cancelled.
                const QString user = signIns.empty() ? QString() : signIns.front();
                if (!signIns.empty())
                    signIns.pop_front();
                foundation::G().ValidatedUserID = user;
                // An empty `reason` leaves the global alone, so a test can still see a reason set
                // elsewhere.
                if (!reason.isEmpty())
                    foundation::G().ValidationReason = reason;
                return int(user.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            }
            // find() adds no entry, whereas operator[] would store an empty function and calling
            // that throws. The entry found stays valid while its handler runs, even if the handler
            // adds or erases answers for other windows, but a handler must not erase its own.
            const auto it = answers.find(dialog->objectName());
            return it == answers.end() ? int(QDialog::Rejected) : it->second(dialog);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        ui::SetModalHook({});
        components::SetCodeSearch(nullptr);
        components::SetPatientSearch(nullptr);
        foundation::Patient().Clear();
        foundation::SetLoggedInEmployee(QString(), QString());
        db::SetFixedClock({});
        foundation::ResetGlobals();
        operating_room::CurrentOperatingNum() = QStringLiteral("0");
    }

    void Setting(const QString& key, const QString& value = QStringLiteral("1"))
    {
        // Deleting first leaves one row per key however often a test changes it; SetUp already
        // writes ClinicalOperationWithNoPostCharge as 0, and a test may set it to 1 later.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        // Loads the settings again so that the program works with the row just written.
        foundation::Parameters().LoadParameters();
    }
    void Site(const QString& code)
    {
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {code});
    }
    QString Text(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        // Gives the first column of the first row. No row and an empty value both come back as an
        // empty string, so a test that must tell them apart needs Count.
        return rs.IsEmpty() ? QString() : rs.Text(0);
    }
    // The debridement recorded under charge slip OR-1001 and an appendectomy not yet recorded
    // (OR-1002), posted as charges to VILLANUEVA's ER visit.
    void PostedProcedures()
    {
        db.Exec(QStringLiteral(
            "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, "
            "TransDate, Status, UserID, PatientKind, DrCr, StationID, Refnum) VALUES "
            "('10002', '240002B', 'OR02', 'WOUND DEBRIDEMENT', 'OR', 1, 5000, '2026-03-10 08:00:00', '', 'N1001', 'O', "
            "'D', 'ER', 'OR-1001'), "
            "('10002', '240002B', 'OR01', 'APPENDECTOMY', 'OR', 1, 15000, '2026-03-10 09:00:00', '', 'N1001', 'O', "
            "'D', 'ER', 'OR-1002')"));
    }
    int Count(const QString& sql, const db::Params& params = {})
    {
        // Reads the first row without checking that there is one, so the query has to return a
        // row, as SELECT COUNT(*) does.
        return db.Own().open(sql, params).Value(0).toInt();
    }

    // Declared before the search components, so it is destroyed after them and their connection
    // outlives them.
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    std::deque<QString> signIns;
    QString reason;
    QStringList shown;
    // Keyed by the window's objectName; the number a handler returns becomes the result of the
    // modal call.
    std::map<QString, std::function<int(QDialog*)>> answers;

private:
    std::unique_ptr<components::SiblingComponent> m_patientSearch;
    std::unique_ptr<components::SiblingComponent> m_codeSearch;
};

} // namespace orfixture
