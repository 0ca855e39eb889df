#include "suite/components/SiblingComponents.h"
#include "suite/components/StatementOfAccount.h"

#include "suite/components/ConfinementComponents.h"
#include "suite/components/NurseRequestComponent.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QStringList>

#include <memory>

namespace suite {

namespace {

using components::SiblingComponent;

// The connection a component was handed, kept only when the component can work with it: the
// connection is open and every table the component reads answers a query.
class HandedConnection
{
public:
    explicit HandedConnection(QStringList tables)
        : m_tables(std::move(tables))
    {}

    bool Take(db::Connection& connection)
    {
        m_conn = nullptr;
        if (!connection.IsOpen())
            return false;
        try {
            for (const QString& table : m_tables) // names from our own lists, never from input
                connection.open(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
        } catch (const db::DbError&) {
            return false;
        }
        m_conn = &connection;
        return true;
    }

    db::Connection* Connection() const { return m_conn; } // nullptr unless taken

private:
    QStringList m_tables;
    db::Connection* m_conn = nullptr;
};

// A component whose only start-up duty is to take the connection.
template <typename Interface>
class ConnectedComponent final : public Interface
{
public:
    explicit ConnectedComponent(QStringList tables)
        : m_link(std::move(tables))
    {}
    bool InitConnection(db::Connection& connection) override { return m_link.Take(connection); }

private:
    HandedConnection m_link;
};

class ListDrugs final : public components::clsListDrugs
{
public:
    bool InitConnection(db::Connection& connection) override { return m_link.Take(connection); }
    void SetDrugsORCSR(bool drugs) override { m_drugs = drugs; }
    bool DrugsORCSR() const override { return m_drugs; }

private:
    HandedConnection m_link{{QStringLiteral("INVENTORY..tbInvMaster")}};
    bool m_drugs = true;
};

class KeyPress final : public components::KeyPressFilter
{
public:
    bool IsNumber(int keyAscii) const override { return DigitKey(keyAscii); }
    int AllUppers(int keyAscii) const override { return UpperKey(keyAscii); }
};

class ICDCodeSearch final : public components::ICDCodeSearch
{
public:
    void SetActiveConnection(db::Connection& connection) override { m_conn = &connection; }
    db::Connection* ActiveConnection() const override { return m_conn; }

private:
    db::Connection* m_conn = nullptr;
};

template <typename Interface>
class NurseActivity final : public Interface
{
public:
    void Class_Terminate() override { m_terminated = true; }
    bool Terminated() const override { return m_terminated; }

private:
    bool m_terminated = false;
};

// Created and released by start-up; the windows that use it bring its members.
template <typename Interface>
class PlainComponent final : public Interface
{
};

// The informant that the registration save keeps with the visit (sp_Med_InsertUpdateInformant).
class PatientInformant final : public components::Informant
{
public:
    void LoadInformant(const QString& idNum, db::Connection& connection) override
    {
        const db::Recordset rs = connection.open(QStringLiteral("SELECT InformantName, InformantAddress, "
                                                                "InformantContact, InformantRelation "
                                                                "FROM PATIENT_DATA..tbInformant WHERE IDNum = ?"),
                                                 {idNum.trimmed()});
        const bool found = !rs.IsEmpty();
        InformantName = found ? rs.Text(QStringLiteral("InformantName")) : QString();
        InformantAddress = found ? rs.Text(QStringLiteral("InformantAddress")) : QString();
        InformantTelNumber = found ? rs.Text(QStringLiteral("InformantContact")) : QString();
        InformantRelationship = found ? rs.Text(QStringLiteral("InformantRelation")) : QString();
    }
};

template <typename Component, typename... Args>
void Register(const char* progId, Args... args)
{
    components::RegisterSibling(QString::fromLatin1(progId), [args...]() -> std::unique_ptr<SiblingComponent> {
        return std::make_unique<Component>(args...);
    });
}

} // namespace

void RegisterSiblingComponents()
{
    RegisterStatementOfAccountComponents();
    using namespace components;
    const QStringList inventory{QStringLiteral("INVENTORY..tbInvMaster")};
    Register<ConnectedComponent<clsListGeneric>>(ListGenericProgId, inventory);
    Register<ListDrugs>(ListDrugsProgId);
    Register<PatientInformant>(InformantProgId);
    Register<ConnectedComponent<clsDrug>>(
        DrugProgId, QStringList{QStringLiteral("INVENTORY..tbInvMaster"), QStringLiteral("INVENTORY..tbInvStockCard")});
    Register<PlainComponent<Labresultviewer>>(LabResultViewerProgId);
    Register<KeyPress>(KeyPressProgId);
    Register<suite::ICDCodeSearch>(ICDCodeSearchProgId);
    RegisterSibling(QString::fromLatin1(NurseRequestProgId), &CreateNurseRequestComponent);
    Register<NurseActivity<clsResults>>(NurseResultsProgId);
    RegisterSibling(QString::fromLatin1(NurseConfinementResultsProgId), &CreateConfinementResultsComponent);
    RegisterSibling(QString::fromLatin1(NurseConfinementProgId), &CreateConfinementComponent);
    // The charge lines of ER and out-patient visits, and of admissions.
    Register<ConnectedComponent<clsChargeSlip>>(
        ChargeSlipProgId,
        QStringList{QStringLiteral("BILLING..tbBillOPDailyOut"), QStringLiteral("BILLING..tbBillDailyBill")});
    // Issued items are the stock-card movements of a visit under a charge slip.
    Register<ConnectedComponent<clsIssuedMedicines>>(IssuedMedicinesProgId,
                                                     QStringList{QStringLiteral("INVENTORY..tbInvStockCard")});
    Register<ConnectedComponent<Patient>>(PatientRecordProgId,
                                          QStringList{QStringLiteral("PATIENT_DATA..tbMaster"),
                                                      QStringLiteral("PATIENT_DATA..tbOutPatient"),
                                                      QStringLiteral("PATIENT_DATA..tbPatient")});
    // The relative value scale lives in the MEDICARE database; until its table is in the schema
    // the probe reaches that database through the CF4 records kept beside it.
    Register<ConnectedComponent<RVS>>(RVSProgId, QStringList{QStringLiteral("MEDICARE..tbCF4Entry")});
    Register<PlainComponent<clsHistopathRequest>>(HistopathRequestProgId);
}

} // namespace suite
