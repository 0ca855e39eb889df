/*
 * Gives each chart test its own database, a logged-in nurse and the sibling components, then takes
 * the shared state down again. SetUp clears process-wide state first, adds the hospital and
 * nursing rows, loads the parameters, and only then wires up the components and the login. The
 * globals, list state, patient search and siblings live outside the fixture, so TearDown has to
 * undo them or they would carry into the next test. The row helpers write straight to the
 * database, so a test calls them before the code that reads the rows.
 */
#pragma once

#include "chart/frmFinal.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/PatientListState.h"
#include "shell/ShellGlobals.h"
#include "suite/components/ConfinementComponents.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/ResultComponents.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

// A fresh database with the patient-search component, a logged-in nurse, and helpers for the
// visits the chart opens.
class ChartFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        registration::ResetListState();
        rows::HospitalInfo().Insert(db.Conn());
        rows::NursingSettings().Insert(db.Conn());
        foundation::Parameters().LoadParameters();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        ASSERT_NE(search, nullptr);
        // The search works on the test's own connection, so rows added by the helpers are visible
        // to it.
        search->InitConnection(db.Conn(), QString());
        // Hands over a plain pointer while m_search keeps ownership; TearDown sets it back to null
        // before the component is destroyed with the fixture.
        components::SetPatientSearch(search);
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        shell::Siblings().NurseResults = suite::CreateNurseResultsComponent();
        shell::Siblings().NurseConfinement = suite::CreateConfinementComponent();
        shell::Siblings().NurseConfinementResults = suite::CreateConfinementResultsComponent();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        Rights(QStringLiteral("N1001"), QStringLiteral("|1|10|11"));
    }

    void TearDown() override
    {
        components::SetPatientSearch(nullptr);
        shell::Siblings().NurseRequests.reset();
        shell::Siblings().NurseResults.reset();
        shell::Siblings().NurseConfinement.reset();
        shell::Siblings().NurseConfinementResults.reset();
        registration::ResetListState();
        foundation::ResetGlobals();
    }

    // Adds a row and reloads the parameters, since a row inserted after the load in SetUp would
    // otherwise go unnoticed.
    void Setting(const QString& key, const QString& value)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }

    // Deletes before inserting, so a test can replace the rights SetUp gave N1001 without leaving
    // two rows for one employee.
    void Rights(const QString& employee, const QString& rights)
    {
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                {employee, rights});
    }

    void Patient(const QString& hosp, const QString& last, const QString& first)
    {
        rows::Patient(hosp, last, first)
            .Set(QStringLiteral("MiddleName"), QStringLiteral("SANTOS"))
            .Set(QStringLiteral("Sex"), QStringLiteral("F"))
            .Set(QStringLiteral("BirthDate"), QDate(1980, 3, 4))
            .Set(QStringLiteral("AccountNum"), hosp)
            .Insert(db.Conn());
    }

    // Without a discharge date the default QDateTime is invalid and DcrDate is stored as null. The
    // admission time is fixed, so tests can expect exact text.
    void ErVisit(const QString& idNum, const QString& hosp, const QDateTime& discharged = {})
    {
        rows::Visit(idNum, hosp)
            .Set(QStringLiteral("AccountNum"), hosp)
            .Set(QStringLiteral("AdmDate"), QDateTime(QDate(2024, 5, 10), QTime(13, 5, 9)))
            .Set(QStringLiteral("DcrDate"), discharged.isValid() ? QVariant(discharged) : QVariant())
            .Set(QStringLiteral("VisitType"), QStringLiteral("E"))
            .Set(QStringLiteral("RecordStatus"), QStringLiteral(""))
            .Insert(db.Conn());
    }

    void InPatient(const QString& idNum, const QString& hosp, const QDateTime& discharged = {})
    {
        rows::Admission(idNum, hosp)
            .Set(QStringLiteral("AccountNum"), hosp)
            .Set(QStringLiteral("AdmDate"), QDateTime(QDate(2024, 5, 9), QTime(22, 15, 0)))
            .Set(QStringLiteral("DcrDate"), discharged.isValid() ? QVariant(discharged) : QVariant())
            .Insert(db.Conn());
    }

    // Runs the chart's start-up timer and anything else the event loop holds.
    static void Settle()
    {
        // Several passes, because handling one event may post another.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    TestDb db;
    ScriptedMsgBox box;

private:
    // Declared after db, so it is destroyed first, while the connection it was given still exists.
    std::unique_ptr<components::SiblingComponent> m_search;
};
