#include "suite/components/SiblingComponents.h"
#include "suite/components/StatementOfAccount.h"

#include "suite/components/CodeSearchWindow.h"
#include "suite/components/NurseRequestComponent.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Like.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"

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

db::Connection& Linked(const HandedConnection& link)
{
    db::Connection* conn = link.Connection();
    if (!conn || !conn->IsOpen())
        throw db::DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    return *conn;
}

// The items of a location: those with a stock row there.
class ListDrugs final : public components::clsListDrugs
{
public:
    bool InitConnection(db::Connection& connection) override { return m_link.Take(connection); }
    void SetDrugsORCSR(bool drugs) override { m_drugs = drugs; }
    bool DrugsORCSR() const override { return m_drugs; }

    QString ShowList(const QString& text, bool, const QString& locationId) override
    {
        db::Connection& conn = Linked(m_link);
        const QString location = locationId.trimmed();
        suite::frmCodeSearch window(
            QStringLiteral("Items"),
            {QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("On Hand")},
            [&conn, location](const QString& typed) {
                const QString pattern = db::BeginsWith(typed.trimmed());
                const db::Recordset rows = conn.open(
                    QStringLiteral("SELECT TOP 500 M.ItemID, M.DrugName, B.OnHand FROM INVENTORY..tbInvMaster M "
                                   "JOIN INVENTORY..tbInvStockBalance B ON B.ItemID = M.ItemID "
                                   "WHERE B.LocationID = ? AND (M.ItemID") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(" OR M.DrugName") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(") ORDER BY M.DrugName, M.ItemID"),
                    {location, pattern, pattern});
                QVector<QStringList> list;
                for (const QVariantList& row : rows.Rows()) {
                    QStringList cells;
                    for (const QVariant& v : row)
                        cells << v.toString();
                    list << cells;
                }
                return list;
            },
            // A typed number is a code, not the start of a name.
            text.trimmed());
        if (ui::ShowModal(&window) != QDialog::Accepted)
            return QString();
        return window.SelectedCode();
    }

private:
    HandedConnection m_link{{QStringLiteral("INVENTORY..tbInvMaster")}};
    bool m_drugs = true;
};

// Items of the inventory master with their stock at a location; stock-card movements change the
// stock balance in the same call.
class DrugLookup final : public components::clsDrug
{
public:
    bool InitConnection(db::Connection& connection) override { return m_link.Take(connection); }

    bool SearchDrug(const QString& itemCode, const QString& locationId, const QString& idNum) override
    {
        db::Connection& conn = Linked(m_link);
        const db::Recordset rs =
            conn.open(QStringLiteral("SELECT M.ItemID, M.DrugName, M.Description, M.Status, M.SellingPriceIn, "
                                     "M.SellingPriceOut, B.OnHand FROM INVENTORY..tbInvMaster M "
                                     "JOIN INVENTORY..tbInvStockBalance B ON B.ItemID = M.ItemID "
                                     "WHERE M.ItemID = ? AND B.LocationID = ?"),
                      {itemCode.trimmed(), locationId.trimmed()});
        if (rs.IsEmpty())
            return false;
        components::DrugItem item;
        item.DrugCode = rs.Text(QStringLiteral("ItemID"));
        item.DrugName = rs.Text(QStringLiteral("DrugName"));
        item.Description = rs.Text(QStringLiteral("Description"));
        item.Status = rs.Text(QStringLiteral("Status")).trimmed().compare(u"I", Qt::CaseInsensitive) == 0;
        item.Invent.StockOnHand = rs.Number(QStringLiteral("OnHand"));
        item.Invent.SellingPriceIn = rs.Number(QStringLiteral("SellingPriceIn"));
        item.Invent.SellingPriceOut = rs.Number(QStringLiteral("SellingPriceOut"));
        // The hospital keeps no price per room class: the visit pays the in-patient price.
        Q_UNUSED(idNum);
        m_item = item;
        return true;
    }

    const components::DrugItem& Drug() const override { return m_item; }

    void AppendStockCard(const components::StockCardEntry& e) override
    {
        db::Connection& conn = Linked(m_link);
        conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, PackageID, "
                                    "LocationID, RevenueID, TransType, Quantity, UnitPrice, Amount, TransDate, UserID, "
                                    "DosageID, Remarks) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {e.idNum,
                      e.hospNum,
                      e.itemId,
                      e.refNum,
                      e.locationId,
                      e.revenueId,
                      e.drCr == u"D" ? QStringLiteral("D") : QStringLiteral("C"),
                      e.quantity,
                      e.quantity != 0 ? e.amount / e.quantity : 0.0,
                      e.amount,
                      e.transDate,
                      e.userId,
                      e.dosageId,
                      e.roomId});
        conn.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockBalance SET OnHand = COALESCE(OnHand, 0) - ? "
                                    "WHERE LocationID = ? AND ItemID = ?"),
                     {e.quantity, e.locationId, e.itemId});
    }

private:
    HandedConnection m_link{
        {QStringLiteral("INVENTORY..tbInvMaster"), QStringLiteral("INVENTORY..tbInvStockCard")}};
    components::DrugItem m_item;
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
    Register<DrugLookup>(DrugProgId);
    Register<PlainComponent<Labresultviewer>>(LabResultViewerProgId);
    Register<KeyPress>(KeyPressProgId);
    Register<suite::ICDCodeSearch>(ICDCodeSearchProgId);
    RegisterSibling(QString::fromLatin1(NurseRequestProgId), &CreateNurseRequestComponent);
    Register<NurseActivity<clsResults>>(NurseResultsProgId);
    Register<NurseActivity<clsConfinementResults>>(NurseConfinementResultsProgId);
    Register<NurseActivity<clsConfinement>>(NurseConfinementProgId);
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
