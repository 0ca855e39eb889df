#pragma once

#include "RegisterEntryFixture.h"

#include "components/PatientSearch.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "shell/ShellGlobals.h"
#include "suite/components/PatientSearchComponent.h"

#include <QHash>
#include <QPushButton>
#include <QRadioButton>

// The registration window on the demo database with the suite's patient search, and the modal
// windows of the look-up played by name: the patient picker takes its first row, the supervisor
// and transaction sign-ins answer with the user set here, and the already-registered dialog
// presses the button named here.
class LookupFixture : public RegisterEntryFixture
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        shell::ResetShellGlobals();
        RegisterEntryFixture::SetUp();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        modal = [this](QDialog* dialog) { return Play(dialog); };
        // The window as the look-up finds it: a reset one.
        form->Form_Initialize();
        form->EnableRegistrationEntry(true);
    }
    void TearDown() override
    {
        RegisterEntryFixture::TearDown();
        components::SetPatientSearch(nullptr);
        foundation::ResetGlobals();
        shell::ResetShellGlobals();
    }

    int Play(QDialog* dialog)
    {
        const QString name = dialog->objectName();
        shown << name;
        if (const auto hook = on.value(name))
            return hook(dialog);
        if (name == u"frmPatientSearch") {
            Find<QPushButton>(*dialog, QStringLiteral("cmdSelect"))->click();
            return dialog->result();
        }
        if (name == u"frmSupervisorAccessCode") {
            foundation::G().SupervisorUserID = supervisor;
            return int(supervisor.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        }
        if (name == u"frmTransaction_UserValidation") {
            foundation::G().ValidatedUserID = signIn;
            return int(signIn.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        }
        if (name == u"frmMessage") {
            if (messageButton.isEmpty()) {
                dialog->reject(); // the close box
            } else {
                Find<QPushButton>(*dialog, messageButton)->click();
            }
            return dialog->result();
        }
        return int(QDialog::Rejected);
    }

    // Types the names and runs the look-up as Enter in the last name does.
    void Search(const QString& last, const QString& first = QString())
    {
        form->txtName[0]->setText(last);
        form->txtName[1]->setText(first);
        form->cmdSearch_Click();
    }
    QString Current() const { return foundation::Patient().HospNum() + u'/' + foundation::Patient().IdNum(); }

    QHash<QString, std::function<int(QDialog*)>> on; // modal windows played by the test
    QStringList shown;                               // modal windows in the order shown
    QString supervisor;
    QString signIn;
    QString messageButton = QStringLiteral("cmdEdit");
    std::unique_ptr<components::SiblingComponent> m_search;
};
