#pragma once

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/CurrentPatient.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <memory>

// A fresh database at a fixed moment, the patient-search component, and helpers for the visits
// the ER patient list shows.
class PatientListFixture : public ::testing::Test
{
protected:
    static QDateTime Now() { return QDateTime(QDate(2024, 5, 10), QTime(14, 0, 0)); }

    void SetUp() override
    {
        db::SetFixedClock(Now());
        registration::ResetCurrentPatient();
        foundation::Parameters().LoadParameters();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        ASSERT_NE(search, nullptr);
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
    }

    void TearDown() override
    {
        components::SetPatientSearch(nullptr);
        registration::ResetCurrentPatient();
    }

    void Setting(const QString& key, const QString& value)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }

    void Patient(const QString& hosp, const QString& last, const QString& first, const QString& middle = QString())
    {
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, "
                               "HouseStreet, AccountNum) VALUES (?, ?, ?, ?, '1 MAIN ST.', ?)"),
                {hosp, last, first, middle.isNull() ? QVariant() : QVariant(middle), hosp});
    }

    // An ER visit; `account` empty = personal (the hospital number).
    void Visit(const QString& idNum,
               const QString& hosp,
               const QDateTime& admitted,
               const QDateTime& discharged = {},
               const QDateTime& billed = {},
               const QString& account = QString())
    {
        db.Exec(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, "
                           "BillingDate, RecordStatus, VisitType, UserID) VALUES (?, ?, ?, ?, ?, ?, '', 'E', 'N1001')"),
            {idNum, hosp, account.isEmpty() ? hosp : account, admitted, Nullable(discharged), Nullable(billed)});
        db.Exec(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, DcrDate) VALUES (?, ?, ?, ?)"),
            {idNum, hosp, QStringLiteral("ER-") + idNum, Nullable(discharged)});
    }

    void Admission(const QString& idNum,
                   const QString& hosp,
                   const QDateTime& admitted,
                   const QString& room,
                   const QDateTime& discharged = {},
                   const QDateTime& billed = {})
    {
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, "
                               "BillingDate, RoomID, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, 'N1001')"),
                {idNum, hosp, hosp, admitted, Nullable(discharged), Nullable(billed), room});
    }

    void CashBasis(const QString& idNum, const QString& remark)
    {
        db.Exec(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyER, CashBasisRemarks) VALUES (?, 0, ?)"),
            {idNum, remark});
    }

    void Cleared(const QString& idNum)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS, ClearDate) "
                               "VALUES (?, 'F', ?)"),
                {idNum, Now().addSecs(-600)});
    }

    void PendingRequest(const QString& idNum, const QString& requestNum)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID) "
                               "VALUES (?, ?, 'LB', 'L001')"),
                {requestNum, idNum});
    }

    static QVariant Nullable(const QDateTime& at) { return at.isValid() ? QVariant(at) : QVariant(); }

    TestDb db;
    ScriptedMsgBox box;

private:
    std::unique_ptr<components::SiblingComponent> m_search;
};
