#pragma once

#include "RegisterEntryFixture.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "registration/VisitLoad.h"
#include "shell/ShellGlobals.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "support/Awaited.h"

#include <QGroupBox>
#include <QSet>

// The registration window on the demo database with the patient-search and informant
// components, the server clock fixed, and a way to load a stored visit into a new window.
class VisitLoadFixture : public RegisterEntryFixture
{
protected:
    static QDateTime Now() { return QDateTime(QDate(2026, 3, 10), QTime(14, 0, 0)); }

    void SetUp() override
    {
        db::SetFixedClock(Now());
        RegisterEntryFixture::SetUp();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        suite::RegisterSiblingComponents();
        shell::Siblings().PatientInformant =
            components::CreateSiblingObject(QString::fromLatin1(components::InformantProgId));
    }
    void TearDown() override
    {
        RegisterEntryFixture::TearDown();
        shell::Siblings().PatientInformant.reset();
        components::SetPatientSearch(nullptr);
        shell::ResetShellGlobals();
        db::SetFixedClock({});
    }

public:
    // A setting switched on; Undo switches every one of them off again.
    QWidget* Informant() { return form->fraInformant; }
    void On(const char* key)
    {
        Setting(QString::fromLatin1(key), QStringLiteral("1"));
        m_settings.insert(QString::fromLatin1(key));
    }

protected:
    void Undo()
    {
        for (const QString& key : std::as_const(m_settings))
            db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        m_settings.clear();
        foundation::Parameters().LoadParameters();
    }

    // A new registration window, shown and laid out, its entry enabled as the open visit check
    // leaves it.
    void Reopen()
    {
        form.reset();
        form = std::make_unique<registration::frmRegister>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), awaited::kBoundMs));
        form->EnableRegistrationEntry(true);
        box.Clear();
    }

    // Opens the visit in the patient-search component as the open visit check does, then loads it.
    void Load(const QString& hospNum, const QString& idNum)
    {
        foundation::Patient().Choose(hospNum, idNum);
        ASSERT_TRUE(components::PatientSearch().PatientClass().clsOutPatient().OpenOutPatient(idNum, hospNum));
        registration::LoadOpenVisit(*form);
    }

    QString Text(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        return rs.IsEmpty() ? QString() : rs.Text(0);
    }

    std::unique_ptr<components::SiblingComponent> m_search;
    QSet<QString> m_settings;
};
