/*
 * Puts the parts of the program that a discharge sheet leans on around each test: a database, a
 * signed-in nurse, a stopped clock, the two search components, and hooks in place of modal windows
 * and the report viewer. SetUp writes these into program-wide globals and TearDown takes them out,
 * so tests in one process do not see each other's state. A test queues sign-ins and window answers
 * before it acts, and reads the windows and reports collected afterwards. The opening helpers tell
 * the sheet who opened it before they build it.
 */
#pragma once

#include "chart/ChartActions.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "discharge/frmDCRInstructionMedicationSheetNew.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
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

namespace sheetfixture {

// The demo hospital at 10:00 today with the program's patient and code search; the sign-in takes
// the users queued in `signIns` ("" = cancelled); other modal windows run their answer in
// `answers` (closed when none); shown reports are kept in `printed`.
class SheetTest : public ::testing::Test
{
protected:
    // The content is chosen in the constructor because db is built before SetUp runs; a derived
    // fixture passes another content here.
    explicit SheetTest(TestDb::Content content = TestDb::Content::Demo)
        : db(content)
    {}

    void SetUp() override
    {
        // The resets come first: the lines below write into the same globals, and a reset after
        // them would wipe the employee, folder and address.
        foundation::ResetGlobals();
        shell::ResetShellGlobals();
        db::SetFixedClock(QDateTime(QDate::currentDate(), QTime(10, 0)));
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("DALISAY, MARICEL"));
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        foundation::G().HospitalAddress = QStringLiteral("12 PEREZ BLVD., DAGUPAN");
        foundation::Parameters().LoadParameters();
        m_patientSearch = suite::CreatePatientSearchComponent();
        // The globals get a plain pointer while m_patientSearch keeps ownership. A failed ASSERT
        // here skips the test body, but TearDown still runs.
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_patientSearch.get());
        ASSERT_NE(search, nullptr);
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        m_codeSearch = suite::CreateCodeSearchComponent();
        auto* codes = dynamic_cast<components::CodeSearchComponent*>(m_codeSearch.get());
        ASSERT_NE(codes, nullptr);
        codes->SetConnection(db.Conn());
        codes->SetSearchMode(true);
        components::SetCodeSearch(codes);
        shell::SetShowReportHook([this](const shell::ShownReport& r) { printed.push_back(r); });
        ui::SetModalHook([this](QDialog* dialog) {
            // Recorded before any answer is given, so cancelled windows count too.
            shown << dialog->objectName();
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                // An empty queue acts like a queued "": the sign-in is cancelled, so a test with
                // too few users does not wait for one.
                const QString user = signIns.empty() ? QString() : signIns.front();
                if (!signIns.empty())
                    signIns.pop_front();
                // Written on a cancel as well, which clears the user of an earlier sign-in.
                foundation::G().ValidatedUserID = user;
                return int(user.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            }
            const auto it = answers.find(dialog->objectName());
            return it == answers.end() ? int(QDialog::Rejected) : it->second(dialog);
        });
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they must go before it is destroyed; the search
        // pointers likewise go before the components they point to.
        ui::SetModalHook({});
        shell::SetShowReportHook({});
        components::SetCodeSearch(nullptr);
        components::SetPatientSearch(nullptr);
        foundation::SetLoggedInEmployee(QString(), QString());
        db::SetFixedClock({});
        foundation::ResetGlobals();
        shell::ResetShellGlobals();
    }

    // Deleting first leaves one row per key, and the reload makes the new value count for sheets
    // opened after it.
    void Setting(const QString& key, const QString& value = QStringLiteral("1"))
    {
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }
    QString Text(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        return rs.IsEmpty() ? QString() : rs.Text(0);
    }
    // Reads the first column of the first row as a number, so it also serves for a single value
    // such as TransNum.
    int Count(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toInt();
    }

    // The sheet as the chart opens it for one of its visits.
    std::unique_ptr<discharge::frmDCRInstructionMedicationSheetNew> FromChart(
        const QString& idNum, const QString& hospNum, discharge::SheetVariant variant = discharge::SheetVariant::Live)
    {
        // The flag is set before the constructor and the hand-over is given before show, so the
        // sheet knows its opener and its visit by the time it appears.
        shell::SG().DischargeSheetFromChart = true;
        auto sheet = std::make_unique<discharge::frmDCRInstructionMedicationSheetNew>(nullptr, variant);
        chart::ChartHandOver handOver;
        handOver.header.idNum = idNum;
        handOver.header.hospNum = hospNum;
        sheet->TakeChartHandOver(handOver);
        sheet->show();
        return sheet;
    }
    // The sheet as the main window's button opens it.
    std::unique_ptr<discharge::frmDCRInstructionMedicationSheetNew>
    FromList(discharge::SheetVariant variant = discharge::SheetVariant::Live)
    {
        shell::SG().DischargeSheetFromChart = false;
        auto sheet = std::make_unique<discharge::frmDCRInstructionMedicationSheetNew>(nullptr, variant);
        sheet->show();
        return sheet;
    }

    // Declared before the search components, so it is destroyed after them; they hold its
    // connection.
    TestDb db;
    ScriptedMsgBox box;
    std::deque<QString> signIns;
    QStringList shown;
    std::map<QString, std::function<int(QDialog*)>> answers;
    std::vector<shell::ShownReport> printed;

private:
    std::unique_ptr<components::SiblingComponent> m_patientSearch;
    std::unique_ptr<components::SiblingComponent> m_codeSearch;
};

} // namespace sheetfixture
