/*
 * Lists the request transactions of one visit for one department, shows the lines of the chosen
 * one and prints its request form again. TakeChartHandOver sets visit and department, then
 * Form_Load prepares both grids and reads the transactions. One stored procedure serves both
 * lists, and the key that links them travels in a hidden fifth column of the upper grid.
 * cmdPrint_Click needs a chosen transaction with lines and a sign-in before PrintForm hands the
 * values to the report.
 */
#include "pharmacy/frmRequestReprint.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pharmacy {

using foundation::G;

namespace {

// Fills a grid whose row 0 holds the headers from a record set: its columns become the grid's.
void FillFromRecordset(ui::FlexGrid& g, const db::Recordset& rs)
{
    // The size is set before any cell is written, with one row more than the records for the
    // headers. Three records give four rows, with the data in rows 1 to 3.
    g.SetCols(rs.FieldCount());
    g.SetRows(rs.RecordCount() + 1);
    // The field names replace the captions written by SetUpGrids, so after a load the headings are
    // those of the query.
    for (int c = 0; c < rs.FieldCount(); ++c)
        g.SetTextMatrix(0, c, rs.FieldName(c));
    int row = 1;
    for (const QVariantList& r : rs.Rows()) {
        for (int c = 0; c < r.size(); ++c)
            g.SetTextMatrix(row, c, r.at(c).toString());
        ++row;
    }
}

} // namespace

frmRequestReprint::frmRequestReprint(QWidget* parent)
    : QDialog(parent)
    , mshPerTransaction(ui::named<ui::FlexGrid>(this, QStringLiteral("mshPerTransaction")))
    , mshDetailed(ui::named<ui::FlexGrid>(this, QStringLiteral("mshDetailed")))
    , cmdPrint(ui::named<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Reprint")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmRequestReprint"));
    setWindowTitle(QStringLiteral("REQUEST FORM REPRINTING"));
    auto* perTransaction = new QGroupBox(QStringLiteral("List of Requests (per transaction)"), this);
    auto* top = new QVBoxLayout(perTransaction);
    mshPerTransaction->setParent(perTransaction);
    top->addWidget(mshPerTransaction);
    auto* detailed = new QGroupBox(QStringLiteral("Detailed list"), this);
    auto* bottom = new QVBoxLayout(detailed);
    mshDetailed->setParent(detailed);
    bottom->addWidget(mshDetailed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdPrint, cmdClose}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(perTransaction, 1);
    layout->addWidget(detailed, 1);
    layout->addLayout(buttons);
    setMinimumSize(700, 480);
    for (ui::FlexGrid* g : {mshPerTransaction, mshDetailed}) {
        g->SetFixedCols(1);
        g->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    }
    connect(mshPerTransaction, &ui::FlexGrid::Click, this, [this] { mshPerTransaction_Click(); });
    // In the requests list the arrows and the space bar choose a request as a click does.
    ui::ChooseOnRowKeys(*mshPerTransaction, [this] { mshPerTransaction_Click(); });
    // 32 is the space bar. The key arrives by reference, and setting it to 0 keeps whatever reads
    // it after this handler from finding a space.
    connect(mshPerTransaction, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 32) {
            key = 0;
            mshPerTransaction_Click();
        }
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the grids their headers while m_revenueId still has its default; Form_Load repeats it
    // once the department is known.
    SetUpGrids();
}

void frmRequestReprint::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    m_handOver = handOver;
    // Any code other than "PH" counts as supplies. It must be set before Form_Load, since both the
    // query and the column widths depend on it.
    m_revenueId = handOver.revenueCode == u"PH" ? QStringLiteral("PH") : QStringLiteral("CS");
    Form_Load();
}

void frmRequestReprint::SetUpGrids()
{
    ui::FlexGrid& t = *mshPerTransaction;
    t.Clear();
    t.SetCols(4);
    t.SetRows(2);
    // Only four columns here: the fifth, with the key, comes with the first records.
    // mshPerTransaction_Click relies on this to tell an unfilled list from a loaded one.
    const char* tHeaders[] = {"#", "Date/Time Requested", "Requesting Nurse", "No. of Items"};
    const int tWidths[] = {0, 4000, 4000, 1200};
    for (int c = 0; c < 4; ++c) {
        t.SetTextMatrix(0, c, QString::fromLatin1(tHeaders[c]));
        t.SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        t.SetColWidth(c, tWidths[c]);
    }
    ui::FlexGrid& d = *mshDetailed;
    d.Clear();
    d.SetCols(6);
    d.SetRows(2);
    const char* dHeaders[] = {"#", "Code", "Description", "Frequency", "Quantity", "Remarks"};
    // Supplies hide the Frequency column by giving it width 0 rather than removing it, so the
    // other columns keep their numbers for both departments.
    const int dWidths[] = {0, 1000, 5000, m_revenueId == u"CS" ? 0 : 1300, 1500, 2000};
    for (int c = 0; c < 6; ++c) {
        d.SetTextMatrix(0, c, QString::fromLatin1(dHeaders[c]));
        d.SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        d.SetColWidth(c, dWidths[c]);
    }
}

void frmRequestReprint::Form_Load()
{
    SetUpGrids();
    LoadTransactions();
}

void frmRequestReprint::LoadTransactions()
{
    try {
        // The third argument selects the kind of answer: 1 is passed for the list of transactions,
        // 0 together with a key for the lines of one.
        const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..GetRequestByRevenueID"),
                                                           {m_revenueId, m_handOver.header.idNum, 1});
        // Without records the grid stays as it is, which after Form_Load means the headers and one
        // blank row.
        if (rs.IsEmpty())
            return;
        // Read before the refill so that the same row can be made current again afterwards.
        const int current = mshPerTransaction->CurrentRow();
        FillFromRecordset(*mshPerTransaction, rs);
        // The last width, 0, hides the key column. The loop stops at the columns the record set
        // really has.
        const int widths[] = {0, 4000, 4000, 1200, 0};
        for (int c = 0; c < 5 && c < mshPerTransaction->Cols(); ++c)
            mshPerTransaction->SetColWidth(c, widths[c]);
        // The row is restored by position, not by key, and only if it still exists: row 3 returns
        // in a list of three records, which has 4 rows, but not in a list of two. Column 1 is used
        // because column 0 has no width.
        if (current >= 1 && current < mshPerTransaction->Rows())
            mshPerTransaction->setCurrentCell(current, 1);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRequestReprint::mshPerTransaction_Click()
{
    // Errors here leave the detailed list as it was.
    try {
        const ui::FlexGrid& t = *mshPerTransaction;
        const int r = ui::ChosenRow(t);
        // Fewer than five columns means no key to ask with, as in the list before its first load.
        if (r < 1 || t.Cols() < 5)
            return;
        // Column 4 holds the key of the transaction, which limits the answer to its lines.
        const db::Recordset rs = foundation::Db().callProc(QStringLiteral("STATION..GetRequestByRevenueID"),
                                                           {m_revenueId, m_handOver.header.idNum, 0, t.TextMatrix(r, 4)});
        if (rs.IsEmpty())
            return;
        FillFromRecordset(*mshDetailed, rs);
        // The fill took over the record set's columns, so the widths are set again, with the same
        // values as in SetUpGrids.
        const int widths[] = {0, 1000, 5000, m_revenueId == u"CS" ? 0 : 1300, 1500, 2000};
        for (int c = 0; c < 6 && c < mshDetailed->Cols(); ++c)
            mshDetailed->SetColWidth(c, widths[c]);
    } catch (const std::exception&) {
    }
}

void frmRequestReprint::cmdPrint_Click()
{
    try {
        // The detailed list shows the lines of the transaction chosen; it is not a list to choose
        // from: without a line in it, no transaction was chosen.
        const int r = mshDetailed->PlacedRow();
        const int transaction = ui::TakenRow(*mshPerTransaction);
        // Column 1 is the Code. The blank row that SetUpGrids leaves has none, so the test also
        // catches a detailed list that was never filled.
        if (transaction < 1 || r < 1 || mshDetailed->TextMatrix(r, 1).isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select request transaction to reprint."), ui::vbInformation,
                       QStringLiteral("Notification"));
            return;
        }
        // PrintForm reads the name and ID of the validated user from the globals, so the sign-in
        // has to succeed first; an empty result prints nothing.
        if (foundation::SignInForCommand(this).isEmpty())
            return;
        PrintForm(transaction);
        // Reads the list again after printing and keeps the current row where it can.
        LoadTransactions();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRequestReprint::PrintForm(int transaction)
{
    const chart::ChartHeaderValues& header = m_handOver.header;
    // A list without the key column gives an empty key instead of a read beyond its columns.
    const QString key = mshPerTransaction->Cols() > 4 ? mshPerTransaction->TextMatrix(transaction, 4) : QString();
    // The values carry no names, so the report can tell them apart only by position; the empty
    // string keeps the fifth place filled. Age and sex share one value, as in "45/F" for age 45
    // and sex F.
    const QVariantList values{QStringLiteral("DUPLICATE COPY"),
                              header.patient,
                              header.hospNum,
                              header.age + u'/' + header.sex,
                              QString(),
                              header.account,
                              header.room,
                              G().ValidatedUserName,
                              m_revenueId,
                              header.idNum,
                              G().ValidatedUserID,
                              true,
                              key};
    // Loading comes first, because ShowReport is given only a title and display options, not the
    // report or its values.
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/PHCSRequest.RPT"), values);
    shell::ShowReport(false,
                      m_revenueId == u"PH" ? QStringLiteral("PHARMACY REQUEST FORM")
                                           : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"),
                      false,
                      true,
                      125);
}

} // namespace pharmacy
