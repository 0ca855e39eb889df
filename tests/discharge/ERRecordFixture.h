/*
 * Builds the ground that the ER record tests stand on: rows for a registered ER visit, a filled
 * save record, and a fixture with a test database. A test usually calls ERVisit first and then
 * saves a changed copy of WholeRecord, because the save is checked against the rows that ERVisit
 * left. The fixture puts the patient search, request component, login and modal hook into
 * program-wide places, so its TearDown has to take them out again. Modal windows never wait for a
 * user: they are answered from a map by object name.
 */
#pragma once

#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "discharge/ERRecord.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace erfixture {

// An ER visit as registration leaves it: the visit, its ER row and its history row.
inline void ERVisit(db::Connection& conn, const QString& hospNum, const QString& idNum, const QDateTime& admitted)
{
    // The status is not set here, so a visit whose OPDStatus is still NULL has not been saved. The
    // ER number is made from the visit number, for example ER-100B.
    rows::Visit(idNum, hospNum).Set(QStringLiteral("AdmDate"), admitted).Set(QStringLiteral("OpdType"), QStringLiteral("O"))
        .Insert(conn);
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum) VALUES (?, ?, ?)"),
                 {idNum, hospNum, QStringLiteral("ER-") + idNum});
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum) VALUES (?)"), {idNum});
}

// A consultation sent home, every item filled.
inline discharge::ERRecordSave WholeRecord(const QString& hospNum, const QString& idNum, const QDateTime& admitted)
{
    discharge::ERRecordSave r;
    r.hospNum = hospNum;
    r.idNum = idNum;
    r.opdStatus = QStringLiteral("E");
    // The lists have fixed places, and an empty text marks a place that is not used.
    r.services = {QStringLiteral("MED"), QString(), QString(), QString(), QString()};
    r.doctors = {QStringLiteral("D001"), QStringLiteral("D002"), QString(), QString(), QString()};
    r.icdCodes = {QStringLiteral("J18.9"), QString(), QString(), QString(), QString()};
    r.findings = QStringLiteral("Community-acquired pneumonia");
    r.medications = QStringLiteral("Co-amoxiclav 625 mg");
    r.chiefComplaints = QStringLiteral("Fever and cough");
    r.admitted = admitted;
    r.discharged = admitted.addSecs(3 * 3600);
    r.erClass = QStringLiteral("8");
    r.userId = QStringLiteral("N1001");
    r.dischargeRemarks = QStringLiteral("Home with medicines");
    r.chiefComplaintIds = {QStringLiteral("CC01"), QString(), QString()};
    r.briefHistory = QStringLiteral("Three days of fever");
    // By default a save withdraws an open request for admission. A test that sends one has to turn
    // this off and sendAdmissionRequest on.
    r.withdrawAdmissionRequest = true;
    return r;
}

// A database with the patient search, the request lists and modal windows answered by name.
class ERRecordTest : public ::testing::Test
{
protected:
    explicit ERRecordTest(TestDb::Content content = TestDb::Content::SchemaOnly)
        : db(content)
    {
    }

    void SetUp() override
    {
        foundation::ResetGlobals();
        foundation::SetLoggedInEmployee(QStringLiteral("N1"), QStringLiteral("NURSE, ONE"));
        foundation::Parameters().LoadParameters();
        m_search = suite::CreatePatientSearchComponent();
        // The search is registered as a plain pointer while m_search keeps the ownership, so
        // m_search must live as long as it is registered.
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        ASSERT_NE(search, nullptr);
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        // Each window is noted in shown, then answered. One without an entry in answers counts as
        // cancelled, so an unexpected window cannot block the run.
        ui::SetModalHook([this](QDialog* dialog) {
            shown << dialog->objectName();
            const auto it = answers.find(dialog->objectName());
            return it == answers.end() ? int(QDialog::Rejected) : it->second(dialog);
        });
    }
    void TearDown() override
    {
        ui::SetModalHook({});
        shell::Siblings().NurseRequests.reset();
        components::SetPatientSearch(nullptr);
        foundation::SetLoggedInEmployee(QString(), QString());
        foundation::ResetGlobals();
    }

    void Setting(const QString& key)
    {
        // The parameters were already loaded in SetUp, so the new row takes effect only after
        // loading them again.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {key});
        foundation::Parameters().LoadParameters();
    }
    void SignInAs(const QString& user)
    {
        answers[QStringLiteral("frmTransaction_UserValidation")] = [user](QDialog*) {
            foundation::G().ValidatedUserID = user;
            return int(QDialog::Accepted);
        };
    }
    QString One(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        return rs.IsEmpty() ? QStringLiteral("<none>") : rs.Text(0);
    }
    int Count(const QString& sql, const db::Params& params = {}) { return db.Own().open(sql, params).Value(0).toInt(); }

    // Members are destroyed from the last to the first, so the database declared here outlives the
    // search that uses its connection.
    TestDb db;
    ScriptedMsgBox box;
    std::unique_ptr<components::SiblingComponent> m_search;
    QStringList shown;
    std::map<QString, std::function<int(QDialog*)>> answers;
};

} // namespace erfixture
