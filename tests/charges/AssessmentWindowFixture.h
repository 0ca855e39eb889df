/*
 * Lets tests drive the assessment windows without anyone at the screen. SetUp points the program's
 * shared state at a test database and installs two hooks: one answers each modal dialog in place
 * of a user, the other collects reports instead of showing them. A test sets signInUser and the
 * dialogs map before it acts, then reads shown, signIns and reports to see what the windows did.
 * TearDown takes the hooks and shared pointers away again, because they refer to the fixture
 * itself.
 */
#pragma once

#include "chart/TestCodeSearch.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// The assessment windows on the demo hospital with the drug, code-search and patient-search
// components on the test database. The sign-in accepts `signInUser` (empty: cancelled); other
// modal dialogs go to the test's handler for their name (none: closed as cancelled, so a pick
// list picks nothing); reports are recorded, not shown.
class AssessmentWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, so that nothing left in the globals by an earlier test survives and the
        // values set below are not wiped.
        foundation::ResetGlobals();
        foundation::SetSharedConnection(&db.Conn());
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("NURSE, ONE"));
        // The component classes must be registered before Component() can create them by their
        // program id.
        suite::RegisterSiblingComponents();
        shell::Siblings().DrugLookup = Component(components::DrugProgId);
        shell::Siblings().DrugListPlain = Component(components::ListDrugsProgId);
        auto* search = dynamic_cast<components::clsPatientSearch*>(patientSearch.get());
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        ui::SetModalHook([this](QDialog* dialog) {
            // Recorded before any answer is chosen, so dialogs that end up cancelled are listed
            // too.
            shown << dialog->objectName();
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                ++signIns;
                // Stands in for what the sign-in dialog would leave in the globals. An empty
                // signInUser clears all three values and rejects, so no earlier user carries over.
                foundation::G().ValidatedUserID = signInUser;
                foundation::G().ValidatedUserName = signInUser.isEmpty() ? QString() : QStringLiteral("NURSE ONE");
                foundation::G().ValidationReason = signInUser.isEmpty() ? QString() : QStringLiteral("WRONG ITEM");
                return signInUser.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
            }
            const auto it = dialogs.find(dialog->objectName());
            if (it == dialogs.end())
                return int(QDialog::Rejected);
            // The dialog counts as cancelled unless the handler closes it with another result. It
            // is shown first so that it can take the handler's keystrokes.
            dialog->setResult(QDialog::Rejected);
            dialog->show();
            it->second(dialog);
            dialog->hide();
            return dialog->result();
        });
        shell::SetShowReportHook([this](const shell::ShownReport& report) { reports << report; });
        // A pick list (items, services, exams): the nurse takes the first row listed for what was
        // typed; with none listed nothing is picked.
        dialogs["frmCodeSearch"] = [](QDialog* d) {
            QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_Return);
        };
    }
    void TearDown() override
    {
        // The hooks capture this fixture and must go before it is destroyed.
        ui::SetModalHook({});
        shell::SetShowReportHook({});
        shell::Siblings().DrugLookup.reset();
        shell::Siblings().DrugListPlain.reset();
        components::SetPatientSearch(nullptr);
        foundation::SetLoggedInEmployee(QString(), QString());
        foundation::SetProgramFolder(QString());
        foundation::SetSharedConnection(nullptr);
        foundation::ResetGlobals();
    }

    std::unique_ptr<components::SiblingComponent> Component(const char* progId)
    {
        auto component = components::CreateSiblingObject(QString::fromLatin1(progId));
        // The cast is to a reference, so a component that takes no connection throws here instead
        // of running without a database.
        dynamic_cast<components::ConnectionHandOver&>(*component).InitConnection(db.Conn());
        return component;
    }
    // A nursing setting of the settings object, switched on (or set to `value`).
    void Setting(const QString& key, const QString& value = QStringLiteral("1"))
    {
        // Adds a row and does not update an existing one. The reload is needed because the
        // settings object was filled before the insert.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"), {key, value});
        foundation::Parameters().LoadParameters();
    }
    int Count(const QString& sql, const db::Params& params = {}) { return db.Own().open(sql, params).Value(0).toInt(); }
    QString Value(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toString();
    }
    // The index counts from 0, and the parameter must have a value, since the result is
    // dereferenced unchecked.
    QString Param(int report, int index) const
    {
        return reports.at(report).report->Main().ParameterValue(index)->toString();
    }
    // Every text a shown report prints, page by page.
    QStringList PrintedTexts(int report) const
    {
        QStringList texts;
        const reports::ReportDocument& document = *reports.at(report).document;
        for (int p = 0; p < document.PageCount(); ++p)
            for (const reports::ReportDocument::Item& item : document.PageAt(p).items)
                texts << item.text;
        return texts;
    }

    // Declared first, so it is built before codeSearch, which takes its connection, and destroyed
    // after the members below.
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    TestCodeSearch codeSearch{db.Conn()};
    decltype(suite::CreatePatientSearchComponent()) patientSearch = suite::CreatePatientSearchComponent();
    std::map<QString, std::function<void(QDialog*)>> dialogs;
    QStringList shown;
    QString signInUser = QStringLiteral("N1001");
    int signIns = 0;
    QList<shell::ShownReport> reports;
};
