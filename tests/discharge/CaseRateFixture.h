/*
 * Prepares what the case rate tests share: a database with packages, diagnoses and procedures, a
 * logged-in employee, the real patient search and a scripted ICD search. SetUp puts both searches
 * where the program looks for them, and TearDown takes them out again before the fixture's members
 * are destroyed. Modal windows don't wait for a user: the hook notes each window's object name in
 * shown and runs the handler stored under that name in answers. Tests steer a run by filling
 * icd->picks and answers beforehand, and read shown and icd->calls afterwards.
 */
#pragma once

#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace casefixture {

// The ICD-10 search as the order calls it: answers the codes queued, records each call.
struct ScriptedICDSearch : components::ICDCodeSearch
{
    void SetActiveConnection(db::Connection&) override {}
    db::Connection* ActiveConnection() const override { return nullptr; }
    bool ValidateICDCode(const QString& text, const QString& kind) override
    {
        // Noted before the queue is looked at, so calls that find nothing count too. Text "J18"
        // and kind "X" with both flags set gives "J18|X|phic|nosound".
        calls << text + u'|' + kind + (clsICD.isphilhealth ? QStringLiteral("|phic") : QStringLiteral("|all")) +
                     (clsICD.SetNoSimilarSound ? QStringLiteral("|nosound") : QStringLiteral("|sound"));
        if (picks.empty())
            return false;
        // A queued "" clears ICDCode and returns false, while an empty queue returns false and
        // leaves the previous code standing.
        clsICD.ICDCode = picks.front();
        picks.pop_front();
        return !clsICD.ICDCode.isEmpty();
    }
    std::deque<QString> picks; // "" = nothing picked
    QStringList calls;
};

// Packages: second case rate allowed (100 %), not allowed, at the percentages (50 %); their ICD
// codes and RVS procedures.
inline void PhilHealthTables(TestDb& db)
{
    db.Exec(QStringLiteral(
        "INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, Amount, PF, HCIPercentage, PFPercentage, "
        "CaseRatePercentage, isAllowSecondCR) VALUES "
        "('PNEU', 'Pneumonia II', 15000, 4500, NULL, NULL, 100, 1), "
        "('GAST', 'Acute gastritis', 6000, 1800, NULL, NULL, 100, 0), "
        "('HALF', 'Wound repair', 10000, 3000, 70, 30, 50, 1)"));
    // R50.9 is left out here but is among the diagnoses below: a known code without a package.
    // J18.9 carries two descriptions parted by a semicolon.
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageID, Description) VALUES "
                           "('J18.9', 'PNEU', 'Pneumonia, unspecified; Community-acquired pneumonia'), "
                           "('K29.1', 'GAST', 'Other acute gastritis'), "
                           "('S61.9', 'HALF', 'Open wound of hand')"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES "
                           "('J18.9', 'PNEUMONIA, UNSPECIFIED'), ('R50.9', 'Fever, unspecified'), "
                           "('K29.1', 'OTHER ACUTE GASTRITIS'), ('S61.9', 'OPEN WOUND')"));
    // Covers a procedure without a description (10060) and one with status 0 (11042).
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_Procedures (RVSCODE, Description, PackageID, Status) VALUES "
                           "('12001', 'Simple repair', 'HALF', '1'), ('10060', NULL, 'GAST', '1'), "
                           "('11042', 'Debridement', 'HALF', '0')"));
    // 12001 is worded differently here than in the table above, so a test can tell which one a
    // text came from; 12002 exists only here.
    db.Exec(QStringLiteral("INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit) VALUES "
                           "('12001', 'SIMPLE REPAIR (SCALE)', 4), ('10060', 'Incision and drainage', 3), "
                           "('12002', 'Repair 2.6 cm', 5)"));
}

// A database with the PhilHealth tables filled, the program's patient search and ICD search, and
// modal windows answered by name.
class CaseRateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, because it would otherwise wipe the employee set on the next line.
        foundation::ResetGlobals();
        foundation::SetLoggedInEmployee(QStringLiteral("N1"), QStringLiteral("NURSE, ONE"));
        foundation::Parameters().LoadParameters();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        // Ends SetUp at this point if the component is of another type, before the pointer is
        // used.
        ASSERT_NE(search, nullptr);
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        auto icdSearch = std::make_unique<ScriptedICDSearch>();
        // The plain pointer is taken before ownership moves to the siblings; it is valid until
        // TearDown resets ICDSearch.
        icd = icdSearch.get();
        shell::Siblings().ICDSearch = std::move(icdSearch);
        ui::SetModalHook([this](QDialog* dialog) {
            shown << dialog->objectName();
            const auto it = answers.find(dialog->objectName());
            // A window without a handler is rejected, but its name is still in shown.
            return it == answers.end() ? int(QDialog::Rejected) : it->second(dialog);
        });
        Packages();
    }
    // The hook captures this and the search is registered as a plain pointer, so both must be
    // withdrawn while the fixture still exists.
    void TearDown() override
    {
        ui::SetModalHook({});
        shell::Siblings().ICDSearch.reset();
        components::SetPatientSearch(nullptr);
        foundation::SetLoggedInEmployee(QString(), QString());
        foundation::ResetGlobals();
    }

    // Switches a setting on in the middle of a test. The parameters were already loaded in SetUp,
    // so a new row has no effect until they are loaded again.
    void Setting(const QString& key)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {key});
        foundation::Parameters().LoadParameters();
    }

    void Packages() { PhilHealthTables(db); }

    // Declared before m_search, so it is destroyed after it: the patient search works on this
    // database's connection.
    TestDb db;
    ScriptedMsgBox box;
    std::unique_ptr<components::SiblingComponent> m_search;
    ScriptedICDSearch* icd = nullptr;
    QStringList shown;
    int shownWithMessages = -1;
    // Keyed by the dialog's objectName; the handler's return value becomes the dialog's result.
    std::map<QString, std::function<int(QDialog*)>> answers;
};

} // namespace casefixture
