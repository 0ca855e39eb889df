/*
 * Supplies the in-process components that the rest of the program creates by program ID, and
 * registers a factory for each. The database-backed ones are given a connection first, and most
 * hold it through HandedConnection and reach it through Linked, which refuses a missing or closed
 * one. The pickers build a search window around a query function that reruns for the typed text,
 * then return or store the choice. DrugLookup is the largest: it finds items and prices, writes
 * stock movements, numbers memos and lists what was posted for a visit. RegisterSiblingComponents
 * has to run before anything asks for these components.
 */
#include "suite/components/SiblingComponents.h"
#include "suite/components/StatementOfAccount.h"

#include "suite/components/CodeSearchWindow.h"
#include "suite/components/ICDCodeSearchComponent.h"
#include "suite/components/ConfinementComponents.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/ResultComponents.h"
#include "suite/components/ReturnComponents.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Counter.h"
#include "db/DbError.h"
#include "db/Like.h"
#include "db/Recordset.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QDialog>
#include <QStringList>

#include <cmath>
#include <memory>
#include <optional>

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

    // Forgets the former connection before testing the new one, so after a false result
    // Connection() gives nullptr and no older link stays in use. Only database errors count as a
    // refusal; another exception passes through, with the link already cleared.
    bool Take(db::Connection& connection)
    {
        m_conn = nullptr;
        if (!connection.IsOpen())
            return false;
        try {
            // Each probe returns no rows because of 1 = 0, but it still fails for a table that is
            // absent or may not be read.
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
    // Borrowed, not owned: the connection has to outlive the component's use of it.
    db::Connection* m_conn = nullptr;
};

// A component whose only start-up duty is to take the connection.
template <typename Interface>
class ConnectedComponent final : public Interface
{
public:
    // The table list arrives from Register, whose factory keeps a copy and passes it to each new
    // instance.
    explicit ConnectedComponent(QStringList tables)
        : m_link(std::move(tables))
    {}
    bool InitConnection(db::Connection& connection) override { return m_link.Take(connection); }

private:
    HandedConnection m_link;
};

// The single way from a held link to a usable connection. It tests for an open connection at every
// call, because the owner may close it after InitConnection has succeeded.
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
        // The query function holds the connection by reference and the trimmed location by value;
        // both outlast the window, which exists only within this call.
        suite::frmCodeSearch window(
            QStringLiteral("Items"),
            {QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("On Hand")},
            [&conn, location](const QString& typed) {
                // The code from its start, the name anywhere ("ORS" finds "MOTHER'S BEST ORS SACHET");
                // names that begin with the text come first.
                const QString start = db::BeginsWith(typed.trimmed());
                // The pattern from BeginsWith is tied to the start of the text; a leading % frees
                // it, so the same typed text serves both kinds of match.
                const QString anywhere = u'%' + start;
                // The four values follow the placeholders in order: the location, the code from
                // its start, the name anywhere, and the name from its start for the sort. Because
                // the sort is applied before TOP cuts at 500, names that begin with the text are
                // kept ahead of those that only contain it. The inner join limits the list to
                // items with a balance row at the location.
                const db::Recordset rows = conn.open(
                    QStringLiteral("SELECT TOP 500 M.ItemID, M.DrugName, B.OnHand FROM INVENTORY..tbInvMaster M "
                                   "JOIN INVENTORY..tbInvStockBalance B ON B.ItemID = M.ItemID "
                                   "WHERE B.LocationID = ? AND (M.ItemID") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(" OR M.DrugName") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(") ORDER BY CASE WHEN M.DrugName") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(" THEN 0 ELSE 1 END, M.DrugName, M.ItemID"),
                    {location, start, anywhere, start});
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
        // Cancelling gives a null string, so callers can tell it from a chosen code.
        if (ui::ShowModal(&window) != QDialog::Accepted)
            return QString();
        return window.SelectedCode();
    }

private:
    HandedConnection m_link{{QStringLiteral("INVENTORY..tbInvMaster")}};
    bool m_drugs = true;
};

// The relative value scale of MEDICARE: codes and descriptions with their unit values.
class RVSList final : public components::RVS
{
public:
    bool InitConnection(db::Connection& connection) override { return m_link.Take(connection); }

    void List() override
    {
        db::Connection& conn = Linked(m_link);
        // Cleared before the window opens, so a cancelled or failed search leaves all three
        // results empty and never shows the previous choice.
        m_code.clear();
        m_description.clear();
        m_points.clear();
        suite::frmCodeSearch window(
            QStringLiteral("Relative Value Scale"),
            {QStringLiteral("RVS Code"), QStringLiteral("Description"), QStringLiteral("Unit")},
            [&conn](const QString& typed) {
                const QString pattern = db::BeginsWith(typed.trimmed());
                // One pattern serves both columns: the typed text must begin the code or begin the
                // description. The result stays in code order.
                const db::Recordset rows = conn.open(
                    QStringLiteral("SELECT TOP 500 node_key, description, Unit FROM MEDICARE..tbMedRVS "
                                   "WHERE node_key") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(" OR description") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(" ORDER BY node_key"),
                    {pattern, pattern});
                QVector<QStringList> list;
                for (const QVariantList& row : rows.Rows())
                    list << QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
                return list;
            },
            QString());
        if (ui::ShowModal(&window) != QDialog::Accepted || window.SelectedCode().isEmpty())
            return;
        // The chosen code is read again from the table, so code, description and points are taken
        // together from one row and not from the window's texts. If the row is gone by then, the
        // three results stay empty.
        const db::Recordset rs = conn.open(
            QStringLiteral("SELECT node_key, description, Unit FROM MEDICARE..tbMedRVS WHERE node_key = ?"),
            {window.SelectedCode()});
        if (rs.IsEmpty())
            return;
        m_code = rs.Text(0);
        m_description = rs.Text(1);
        m_points = rs.Text(2);
    }
    QString RVSCode() const override { return m_code; }
    QString RVSDescription() const override { return m_description; }
    QString RVSPoints() const override { return m_points; }

private:
    HandedConnection m_link{{QStringLiteral("MEDICARE..tbMedRVS")}};
    QString m_code;
    QString m_description;
    QString m_points;
};

// The pharmacy's medicines by generic name.
class ListGeneric final : public components::clsListGeneric
{
public:
    bool InitConnection(db::Connection& connection) override { return m_link.Take(connection); }
    // Kept for the hand-over; the list shows medicines either way.
    void SetDrugsORCSR(bool drugs) override { m_drugs = drugs; }
    bool DrugsORCSR() const override { return m_drugs; }

    QString ShowList(const QString& text, bool, const QString& locationId) override
    {
        db::Connection& conn = Linked(m_link);
        const QString location = locationId.trimmed();
        suite::frmCodeSearch window(
            QStringLiteral("Medicines by Generic Name"),
            {QStringLiteral("Code"), QStringLiteral("Generic Name"), QStringLiteral("Item")},
            [&conn, location](const QString& typed) {
                // Either name anywhere, as the items list finds them; names that begin with the
                // text come first.
                const QString start = db::BeginsWith(typed.trimmed());
                // As in ListDrugs, the free pattern decides which rows are found and the anchored
                // one only how they are sorted.
                const QString anywhere = u'%' + start;
                // The five values are the location, the free pattern for each of the two names,
                // and the anchored pattern for each of them in the sort. The item code is shown in
                // the list but is not searched.
                const db::Recordset rows = conn.open(
                    QStringLiteral("SELECT TOP 500 M.ItemID, M.GenericName, M.DrugName FROM INVENTORY..tbInvMaster M "
                                   "JOIN INVENTORY..tbInvStockBalance B ON B.ItemID = M.ItemID "
                                   "WHERE B.LocationID = ? AND (M.GenericName") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(" OR M.DrugName") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(") ORDER BY CASE WHEN M.GenericName") +
                        QLatin1String(db::kLikeEscaped) + QStringLiteral(" OR M.DrugName") +
                        QLatin1String(db::kLikeEscaped) +
                        QStringLiteral(" THEN 0 ELSE 1 END, M.GenericName, M.DrugName"),
                    {location, anywhere, anywhere, start, start});
                QVector<QStringList> list;
                for (const QVariantList& row : rows.Rows()) {
                    QStringList cells;
                    for (const QVariant& v : row)
                        cells << v.toString();
                    list << cells;
                }
                return list;
            },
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

    // Fetches one item with its stock and prices at a location. The item is assembled in a local
    // and copied to m_item only at the end, so when nothing is found, or a query throws, Drug()
    // still gives the item of the last successful search. An item without a balance row at that
    // location counts as not found.
    bool SearchDrug(const QString& itemCode, const QString& locationId, const QString& idNum) override
    {
        db::Connection& conn = Linked(m_link);
        const db::Recordset rs = conn.open(
            QStringLiteral("SELECT M.ItemID, M.DrugName, M.Description, M.GenericName, M.ItemClass, M.Status, "
                           "M.SellingPriceIn, M.SellingPriceOut, B.OnHand, C.Classification "
                           "FROM INVENTORY..tbInvMaster M "
                           "JOIN INVENTORY..tbInvStockBalance B ON B.ItemID = M.ItemID "
                           "LEFT JOIN INVENTORY..tbInvClassification C ON C.ClassificationID = M.ItemClass "
                           "WHERE M.ItemID = ? AND B.LocationID = ?"),
            {itemCode.trimmed(), locationId.trimmed()});
        if (rs.IsEmpty())
            return false;
        components::DrugItem item;
        item.DrugCode = rs.Text(QStringLiteral("ItemID"));
        item.DrugName = rs.Text(QStringLiteral("DrugName"));
        item.Description = rs.Text(QStringLiteral("Description"));
        item.GenericName = rs.Text(QStringLiteral("GenericName"));
        // Status is a flag here, true only for the letter I; case and surrounding blanks do not
        // matter, so "i " counts too.
        item.Status = rs.Text(QStringLiteral("Status")).trimmed().compare(u"I", Qt::CaseInsensitive) == 0;
        item.Classification.ClassificationCode = rs.Text(QStringLiteral("ItemClass"));
        item.Classification.Classification = rs.Text(QStringLiteral("Classification"));
        item.Invent.StockOnHand = rs.Number(QStringLiteral("OnHand"));
        item.Invent.SellingPriceIn = rs.Number(QStringLiteral("SellingPriceIn"));
        item.Invent.SellingPriceOut = rs.Number(QStringLiteral("SellingPriceOut"));
        // A blank visit number skips the second query, and the item keeps its listed prices.
        if (!idNum.trimmed().isEmpty()) {
            // Room-class pricing: the admission's room class has its own in-patient price where
            // the item lists one; every other visit keeps the item's price.
            const db::Recordset byClass = conn.open(
                QStringLiteral("SELECT P.SellingPrice FROM PATIENT_DATA..tbPatient A "
                               "JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = A.RoomID "
                               "JOIN INVENTORY..tbInvRoomClassPrice P ON P.RoomClassID = R.RoomClassID "
                               "WHERE A.IDNum = ? AND P.ItemID = ?"),
                {idNum.trimmed(), item.DrugCode});
            // Only the in-patient price is replaced; SellingPriceOut remains the item's own. A
            // visit that is not in tbPatient, or whose room class has no price for the item, gives
            // no row and changes nothing.
            if (!byClass.IsEmpty())
                item.Invent.SellingPriceIn = byClass.Number(QStringLiteral("SellingPrice"));
        }
        m_item = item;
        return true;
    }

    bool SearchGeneric(const QString& code) override
    {
        db::Connection& conn = Linked(m_link);
        const db::Recordset rs =
            conn.open(QStringLiteral("SELECT G.GenericID, G.GenericName, COALESCE(C.Classification, '') AS Classification "
                                     "FROM INVENTORY..tbInvGeneric G LEFT JOIN INVENTORY..tbInvClassification C "
                                     "ON C.ClassificationID = G.ClassificationID WHERE G.GenericID = ?"),
                      {code.trimmed()});
        if (rs.IsEmpty())
            return false;
        // Replaced as a whole and only when a row was found, so a failed search keeps the former
        // generic. A generic without a classification gets an empty text through COALESCE.
        m_generic = {rs.Text(QStringLiteral("GenericID")), rs.Text(QStringLiteral("GenericName")),
                     rs.Text(QStringLiteral("Classification"))};
        return true;
    }

    const components::DrugGeneric& Generic() const override { return m_generic; }

    // Returns a reference to the stored item, so the next successful SearchDrug changes what a
    // caller sees through it; copy the item to keep it.
    const components::DrugItem& Drug() const override { return m_item; }

    void AppendStockCard(const components::StockCardEntry& e) override
    {
        db::Connection& conn = Linked(m_link);
        // The fifteen values are bound by position, while PackageID is a fixed empty text in the
        // statement. The unit price is derived from the line: an amount of 150 for a quantity of 3
        // gives 50, and a quantity of 0 gives 0 so that nothing is divided by zero. Any drCr other
        // than exactly "D" is written as "C", and an empty credit memo number is stored as NULL.
        conn.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, HospNum, ItemID, RefNum, PackageID, "
                                    "LocationID, RevenueID, TransType, Quantity, UnitPrice, Amount, TransDate, UserID, "
                                    "DosageID, RoomID, CreditMemoNum) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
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
                      e.roomId,
                      e.creditMemoNum.isEmpty() ? QVariant() : QVariant(e.creditMemoNum)});
        // The signed quantity is taken off the stock: from 20 on hand, a quantity of 3 leaves 17
        // and a quantity of -3 gives 23. An unset OnHand counts as 0. The statement changes
        // existing balance rows only, so an item without one at the location gets none here.
        conn.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockBalance SET OnHand = COALESCE(OnHand, 0) - ? "
                                    "WHERE LocationID = ? AND ItemID = ?"),
                     {e.quantity, e.locationId, e.itemId});
    }

    // Gives the net quantity of one item over the whole visit, across all charge slips, because
    // charges and returns are summed with their signs. A blank item code answers 0 before the
    // connection is looked at.
    double QuantityIssued(const QString& idNum, const QString& itemCode) override
    {
        if (itemCode.trimmed().isEmpty())
            return 0;
        const db::Recordset rs =
            Linked(m_link).open(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard "
                                               "WHERE IDNum = ? AND ItemID = ? AND RevenueID IN ('PH', 'CS', 'PC', 'CC')"),
                                {idNum.trimmed(), itemCode.trimmed()});
        return rs.IsEmpty() ? 0 : rs.Value(0).toDouble();
    }

    db::Recordset ListPostedDrugs(const QString& idNum, int mode) override { return ListPosted(idNum, mode, true); }
    db::Recordset ListPostedCSR(const QString& idNum, int mode) override { return ListPosted(idNum, mode, false); }

    // Only previews the next number: with the counter at 41 it gives "CM000042" and changes
    // nothing. The number is not reserved by this, so the one to be stored must come from
    // UpdateCreditMemo.
    QString CurrentCreditMemo() override { return CreditMemoText(Counter(QStringLiteral("CreditMemo")) + 1); }
    QString CurrentAdjustmentSlip() override
    {
        return AdjustmentSlipText(Counter(QStringLiteral("AdjustmentSlip")) + 1);
    }
    // Uses the number that DrawCounter hands out as it is, with no 1 added, unlike the preview
    // above.
    QString UpdateCreditMemo() override { return CreditMemoText(Draw(QStringLiteral("CreditMemo"))); }
    QString UpdateAdjustmentSlip() override { return AdjustmentSlipText(Draw(QStringLiteral("AdjustmentSlip"))); }

private:
    // Column names from the two calls above, never from input.
    qint64 Counter(const QString& column)
    {
        // The column name is joined into the text because SQL placeholders stand for values and
        // not for names. This only reads, so repeated calls give the same answer until a number is
        // drawn.
        const db::Recordset rs =
            Linked(m_link).open(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM INVENTORY..tbInvCMCounter"));
        if (rs.IsEmpty())
            throw db::DbError(QStringLiteral("The credit-memo counter is missing."));
        return rs.Value(0).toLongLong();
    }
    qint64 Draw(const QString& column)
    {
        const std::optional<qint64> n =
            db::DrawCounter(Linked(m_link), QStringLiteral("INVENTORY..tbInvCMCounter"), QString(), QVariant(), column);
        // An empty answer from DrawCounter is raised as an error, so a memo never gets a made-up
        // number.
        if (!n)
            throw db::DbError(QStringLiteral("The credit-memo counter is missing."));
        return *n;
    }

    // Issued lines are the department's charges, "Adjusted" their revokes, "Returned" the lines
    // that went back under a credit memo.
    db::Recordset ListPosted(const QString& idNum, int, bool medicines)
    {
        // The rows below are read by position, so a change in this column list has to be carried
        // through to every r.value index. The left join keeps movements whose item is no longer in
        // the master, with blank names.
        const db::Recordset rs = Linked(m_link).open(
            QStringLiteral("SELECT S.TransDate, S.RefNum, S.CreditMemoNum, S.UserID, M.DrugName, S.ItemID, S.RevenueID, "
                           "S.TransType, S.Quantity, S.Amount, M.Description, M.GenericName, S.LocationID, S.Remarks "
                           "FROM INVENTORY..tbInvStockCard S LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID "
                           "WHERE S.IDNum = ? AND S.RevenueID IN (?, ?) ORDER BY S.TransDate, S.SequenceNumber"),
            {idNum.trimmed(), medicines ? QStringLiteral("PH") : QStringLiteral("CS"),
             medicines ? QStringLiteral("PC") : QStringLiteral("CC")});
        QVector<QVariantList> rows;
        for (const QVariantList& r : rs.Rows()) {
            const QString revenue = r.value(6).toString().trimmed().toUpper();
            // The return codes are tested before the transaction type, so a PC or CC line is
            // "Returned" even when its type is D. Among the remaining lines D means "Adjusted" and
            // everything else "Issued".
            const bool returned = revenue == u"PC" || revenue == u"CC";
            const bool revoke = r.value(7).toString().trimmed().compare(u"D", Qt::CaseInsensitive) == 0;
            const QString kind = returned ? QStringLiteral("Returned") : revoke ? QStringLiteral("Adjusted") : QStringLiteral("Issued");
            const QDateTime when = text::ParseDateTime(r.value(0).toString());
            // A returned line shows its credit memo as the reference, while the charge slip it
            // belongs to stays in the "Charge Slip" column. Quantity and amount lose their sign,
            // since the transaction word already tells the direction: -3 under PC reads
            // "Returned", 3. A date that cannot be parsed is shown as stored.
            rows << QVariantList{when.isValid() ? text::FormatDateTime(when) : r.value(0).toString(),
                                 returned ? r.value(2).toString() : r.value(1).toString(),
                                 r.value(3).toString(),
                                 r.value(4).toString(),
                                 r.value(5).toString(),
                                 kind,
                                 text::NumberText(std::fabs(r.value(8).toDouble())),
                                 AmountWithCommas(std::fabs(r.value(9).toDouble())),
                                 r.value(3).toString(),
                                 r.value(10).toString(),
                                 r.value(11).toString(),
                                 r.value(1).toString(),
                                 r.value(12).toString(),
                                 r.value(13).toString()};
        }
        // These fourteen names pair by position with the fourteen values of each row above. Only
        // the item's name and code columns are worded differently for medicines and supplies; the
        // user ID fills both "Issued by" and "Encoder".
        return db::Recordset({QStringLiteral("Trans. Date"), QStringLiteral("Ref. #"), QStringLiteral("Issued by"),
                              medicines ? QStringLiteral("Drug Name") : QStringLiteral("Supply Name"),
                              medicines ? QStringLiteral("Drug Code") : QStringLiteral("Item Code"),
                              QStringLiteral("Transaction"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
                              QStringLiteral("Encoder"), QStringLiteral("Description"), QStringLiteral("Generic Name"),
                              QStringLiteral("Charge Slip"), QStringLiteral("Location"), QStringLiteral("Remarks")},
                             rows);
    }

    HandedConnection m_link{
        {QStringLiteral("INVENTORY..tbInvMaster"), QStringLiteral("INVENTORY..tbInvStockCard")}};
    components::DrugItem m_item;
    components::DrugGeneric m_generic;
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
    // Keeps the pointer without owning it and without probing any table, unlike InitConnection in
    // the other components.
    void SetActiveConnection(db::Connection& connection) override { m_conn = &connection; }
    db::Connection* ActiveConnection() const override { return m_conn; }

    // Settles a typed diagnosis on one code. A text that equals a listed code is taken at once;
    // otherwise the search window opens with the text as its start. On success clsICD holds the
    // code and description; on false those two are left as they were.
    bool ValidateICDCode(const QString& text, const QString& kind) override
    {
        if (!m_conn)
            throw db::DbError(QStringLiteral("The ICD-10 search has no connection."));
        Q_UNUSED(kind); // diagnoses are the one kind of this program
        db::Connection& conn = *m_conn;
        // Both flags are read from clsICD once, so each search in the window works with the same
        // settings even though it runs later.
        const bool philHealth = clsICD.isphilhealth;
        const bool noSound = clsICD.SetNoSimilarSound;
        const QVector<QStringList> exact = ListICDCodes(conn, text, philHealth, true);
        QString picked;
        for (const QStringList& row : exact) {
            // The list may hold codes other than the typed one, so only an equal code, ignoring
            // case, counts. A blank text can never match and therefore leads to the window.
            if (!text.trimmed().isEmpty() && row.value(0).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
                picked = row.value(0);
        }
        if (picked.isEmpty()) {
            frmCodeSearch window(
                QStringLiteral("ICD-10 Search"),
                {QStringLiteral("ICD Code"), QStringLiteral("Description")},
                [&conn, philHealth, noSound](const QString& key) { return ListICDCodes(conn, key, philHealth, noSound); },
                text);
            if (ui::ShowModal(&window) != QDialog::Accepted || window.SelectedCode().isEmpty())
                return false;
            picked = window.SelectedCode();
        }
        // Whichever way the code was found, it is listed again under the same philHealth setting,
        // so code and description come from one row and in the stored spelling. If the code no
        // longer appears there, the method reports failure.
        for (const QStringList& row : ListICDCodes(conn, picked, philHealth, true)) {
            if (row.value(0).compare(picked, Qt::CaseInsensitive) == 0) {
                clsICD.ICDCode = row.value(0);
                clsICD.Description = row.value(1);
                return true;
            }
        }
        return false;
    }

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

// The histopathology request: the program's request window, shown modal on the visit.
class HistopathRequest final : public components::clsHistopathRequest
{
public:
    void ShowRequest(const QString& idNum, QWidget* parent) override
    {
        // The unique_ptr destroys the window when this method ends, even when it has a parent: Qt
        // removes a deleted child from its parent, so it is not deleted twice.
        std::unique_ptr<QWidget> window(ui::CreateWindow(QStringLiteral("frmCytology"), parent));
        if (!window)
            return;
        // The visit is set before the window is shown, because ShowModal returns only after the
        // clerk has closed it.
        if (auto* request = dynamic_cast<components::IPathologyRequestWindow*>(window.get()))
            request->SetVisit(idNum);
        if (auto* dialog = qobject_cast<QDialog*>(window.get()))
            ui::ShowModal(dialog);
    }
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
        // All four fields are written on every call, and blanked when the visit has no informant,
        // so nothing of a formerly loaded visit remains.
        InformantName = found ? rs.Text(QStringLiteral("InformantName")) : QString();
        InformantAddress = found ? rs.Text(QStringLiteral("InformantAddress")) : QString();
        InformantTelNumber = found ? rs.Text(QStringLiteral("InformantContact")) : QString();
        InformantRelationship = found ? rs.Text(QStringLiteral("InformantRelation")) : QString();
    }
};

template <typename Component, typename... Args>
void Register(const char* progId, Args... args)
{
    // The factory keeps its own copies of the arguments and passes them on without moving them,
    // because it may be called many times and every instance needs the full set.
    components::RegisterSibling(QString::fromLatin1(progId), [args...]() -> std::unique_ptr<SiblingComponent> {
        return std::make_unique<Component>(args...);
    });
}

} // namespace

std::unique_ptr<components::SiblingComponent> CreateHistopathRequest()
{
    return std::make_unique<HistopathRequest>();
}

void RegisterSiblingComponents()
{
    RegisterStatementOfAccountComponents();
    using namespace components;
    Register<ListGeneric>(ListGenericProgId);
    Register<ListDrugs>(ListDrugsProgId);
    Register<PatientInformant>(InformantProgId);
    Register<DrugLookup>(DrugProgId);
    // Registered through its creator function and not through Register, because the class itself
    // sits in an unnamed namespace of its own source file and cannot be named here. The same holds
    // for the issued-items and patient-record components below.
    RegisterSibling(QString::fromLatin1(LabResultViewerProgId), &CreateLabResultViewer);
    Register<KeyPress>(KeyPressProgId);
    Register<suite::ICDCodeSearch>(ICDCodeSearchProgId);
    RegisterSibling(QString::fromLatin1(NurseRequestProgId), &CreateNurseRequestComponent);
    RegisterSibling(QString::fromLatin1(NurseResultsProgId), &CreateNurseResultsComponent);
    RegisterSibling(QString::fromLatin1(NurseConfinementResultsProgId), &CreateConfinementResultsComponent);
    RegisterSibling(QString::fromLatin1(NurseConfinementProgId), &CreateConfinementComponent);
    // The charge lines of ER and out-patient visits, and of admissions.
    Register<ConnectedComponent<clsChargeSlip>>(
        ChargeSlipProgId,
        QStringList{QStringLiteral("BILLING..tbBillOPDailyOut"), QStringLiteral("BILLING..tbBillDailyBill")});
    // Issued items are the stock-card movements of a visit under a charge slip.
    RegisterSibling(QString::fromLatin1(IssuedMedicinesProgId), &CreateIssuedMedicinesComponent);
    RegisterSibling(QString::fromLatin1(PatientRecordProgId), &CreatePatientRecordComponent);
    Register<RVSList>(RVSProgId);
    Register<HistopathRequest>(HistopathRequestProgId);
}

} // namespace suite
