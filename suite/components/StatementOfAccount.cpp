/*
 * Builds a modal statement of account out of two registered components. One component holds a
 * database connection supplied from outside; the other takes that holder and opens a window with
 * the charge lines and their sum. A caller first hands over an open connection, then gives the
 * holder to the statement, and only then shows it. The window also reads the hospital number and
 * user from the statement object, so those have to be filled in beforehand.
 */
#include "suite/components/StatementOfAccount.h"

#include "components/StatementOfAccount.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "suite/db/procs/CensusRules.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace suite {

namespace {

// Keeps a borrowed pointer to the caller's connection and never closes or deletes it, so that
// connection must outlive every use of this object.
class OpenConnection final : public components::clsOpenConnection
{
public:
    bool EstablishedConnection(db::Connection& connection) override
    {
        // A closed connection also drops one accepted earlier, so a failed call leaves the holder
        // empty.
        m_connection = connection.IsOpen() ? &connection : nullptr;
        return m_connection != nullptr;
    }

    db::Connection& Connection() override
    {
        // Openness was tested only at the handover; here only a missing connection is caught.
        if (!m_connection)
            throw db::DbError(QStringLiteral("The statement of account has no connection."));
        return *m_connection;
    }

private:
    db::Connection* m_connection = nullptr;
};

// The charges and credits of one visit or admission, newest last, with the balance.
class StatementWindow final : public QDialog
{
public:
    // Both queries run in the constructor, so a database error leaves as an exception before
    // anything is displayed.
    StatementWindow(db::Connection& conn, const components::clsSOA& soa, const QString& idNum)
    {
        setObjectName(QStringLiteral("frmSOA"));
        setWindowTitle(QStringLiteral("Statement of Account - ") + idNum);
        auto* layout = new QVBoxLayout(this);
        const db::Recordset patient =
            conn.open(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                      {soa.HospitalNumber});
        // Without a patient row the name stays empty and the statement still opens. With an empty
        // middle name, "Cruz, Ana " is trimmed to "Cruz, Ana".
        QString name;
        if (!patient.IsEmpty())
            name = patient.Text(QStringLiteral("LastName")) + QStringLiteral(", ") + patient.Text(QStringLiteral("FirstName")) +
                   u' ' + patient.Text(QStringLiteral("MiddleName"));
        layout->addWidget(new QLabel(QStringLiteral("Patient: ") + name.trimmed() + QStringLiteral("   Hospital #: ") +
                                         soa.HospitalNumber + QStringLiteral("   Account of: ") + idNum,
                                     this));

        // The alias passed to StandingChargeLines has to match the b prefix of the columns. ORDER
        // BY 1 sorts on TransDate, the first column, so reordering the SELECT changes the sort as
        // well as the row.at() indexes below.
        const db::Recordset lines =
            conn.open(QStringLiteral("SELECT b.TransDate, b.Refnum, b.Description, b.Quantity, b.Amount FROM ") +
                          StandingChargeLines(QStringLiteral("b")) + QStringLiteral("WHERE b.IdNum = ? ORDER BY 1"),
                      {idNum});
        auto* grid = new QTableWidget(lines.RecordCount(), 5, this);
        grid->setObjectName(QStringLiteral("grdSOA"));
        grid->setHorizontalHeaderLabels(
            {QStringLiteral("Date"), QStringLiteral("Reference"), QStringLiteral("Particulars"), QStringLiteral("Qty"),
             QStringLiteral("Amount")});
        grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        // Amounts are added with their sign: lines of 500.00 and -200.00 give a balance of 300.00.
        double balance = 0;
        int r = 0;
        for (const QVariantList& row : lines.Rows()) {
            const double amount = row.at(4).toDouble();
            balance += amount;
            // The cells follow the order of the header labels. The date must read like "2024-03-05
            // 14:30:00"; other text parses to an invalid QDateTime.
            const QStringList cells{text::FormatDateTime(QDateTime::fromString(row.at(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                                    row.at(1).toString(), row.at(2).toString(), row.at(3).toString(),
                                    QString::number(amount, 'f', 2)};
            for (int c = 0; c < cells.size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
            ++r;
        }
        layout->addWidget(grid);
        auto* total = new QLabel(QStringLiteral("Balance: ") + QString::number(balance, 'f', 2), this);
        total->setObjectName(QStringLiteral("lblBalance"));
        layout->addWidget(total);
        layout->addWidget(new QLabel(QStringLiteral("Prepared by ") + soa.UserName + QStringLiteral(" (") + soa.UserID +
                                         QStringLiteral(")"),
                                     this));
        auto* close = new QPushButton(QStringLiteral("&Close"), this);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(close);
        resize(760, 480);
    }
};

class Statement final : public components::clsSOA
{
public:
    void SetConnection(components::clsOpenConnection& connection) override { m_connection = &connection; }

    void ShowSOA(const QString& idNum) override
    {
        if (!m_connection)
            throw db::DbError(QStringLiteral("The statement of account has no connection."));
        // The holder is asked again at each showing, so a connection replaced in between is picked
        // up.
        StatementWindow window(m_connection->Connection(), *this, idNum.trimmed());
        ui::ShowModal(&window);
    }

private:
    components::clsOpenConnection* m_connection = nullptr;
};

} // namespace

// Each factory call returns a new, unconnected object, so a statement never inherits the
// connection of an earlier one.
void RegisterStatementOfAccountComponents()
{
    components::RegisterSibling(QString::fromLatin1(components::SOAConnectionProgId),
                                [] { return std::make_unique<OpenConnection>(); });
    components::RegisterSibling(QString::fromLatin1(components::SOAStatementProgId),
                                [] { return std::make_unique<Statement>(); });
}

} // namespace suite
