/*
 * Runs a modal picker for procedure codes: PickRVS builds the dialog, hands it the key, shows it
 * and returns what was picked. Both the first load and the Search button go the same way, with
 * InitializeGrid resetting the grid and SearchProcedures then filling it. The query reads m_key,
 * not the text box, so the key must be stored before a search runs. The result travels in m_pick,
 * which holds an empty code unless a filled row was taken.
 */
#include "discharge/frmPHICRVS.h"

#include "db/Like.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

frmPHICRVS::frmPHICRVS(QWidget* parent)
    : QDialog(parent)
    , txtKey(ui::named<QLineEdit>(this, QStringLiteral("txtKey")))
    , cmdSearch(ui::named<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("Search")))
    , mshflexEntry(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexEntry")))
    , cmdSelect(ui::named<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmPHICRVS"));
    setWindowTitle(QStringLiteral("PHIC (RVS Code)"));
    auto* key = new QHBoxLayout;
    key->addWidget(new QLabel(QStringLiteral("RVS Code/Description:"), this));
    key->addWidget(txtKey, 1);
    key->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(key);
    layout->addWidget(mshflexEntry, 1);
    layout->addLayout(buttons);
    resize(820, 420);
    // Enter in the key searches (the key's own handler), once. Typed letters are upper-cased.
    txtKey->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
    connect(txtKey, &QLineEdit::returnPressed, this, &frmPHICRVS::cmdSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmPHICRVS::cmdSearch_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmPHICRVS::cmdSelect_Click);
    connect(mshflexEntry, &ui::FlexGrid::DblClick, this, &frmPHICRVS::cmdSelect_Click);
    connect(mshflexEntry, &ui::FlexGrid::KeyPress, this, [this](int& code) {
        if (code == 13)
            cmdSelect_Click();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmPHICRVS::cmdClose_Click);
}

// The first call searches at once, before the window is shown, and showEvent then finds m_loaded
// set and does not search again. A later call changes only the key and the box; the grid keeps its
// rows until the next search.
void frmPHICRVS::SetKey(const QString& key)
{
    m_key = key;
    txtKey->setText(key);
    if (!m_loaded)
        Form_Load();
}

void frmPHICRVS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded)
        Form_Load();
    txtKey->setFocus();
}

void frmPHICRVS::Form_Load()
{
    // Raised before the search, so one that finds nothing or fails is not repeated when the window
    // is shown.
    m_loaded = true;
    InitializeGrid();
    SearchProcedures();
}

void frmPHICRVS::InitializeGrid()
{
    mshflexEntry->Clear();
    mshflexEntry->SetFixedCols(0);
    mshflexEntry->SetCols(6);
    // Row 0 is the header and row 1 the blank row that SearchProcedures fills first.
    mshflexEntry->SetRows(2);
    // Column 0 has no width and no caption. Data starts at column 1, and cmdSelect_Click reads
    // columns 1 to 3 by position, so a reordering here must be followed there.
    const int widths[] = {0, 1100, 6500, 1000, 1200, 1200};
    const char* const headers[] = {"", "PHIC Code", "Description", "Unit", "Hosp. Fee", "Prof. Fee"};
    for (int c = 0; c < 6; ++c) {
        mshflexEntry->SetColWidth(c, widths[c]);
        mshflexEntry->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    for (int c = 1; c <= 3; ++c)
        mshflexEntry->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
}

void frmPHICRVS::SearchProcedures()
{
    try {
        // The outer joins keep procedures that have no unit or package, with their fees read as 0.
        // The last piece ends in a blank because the WHERE is appended straight to it.
        QString sql = QStringLiteral(
            "SELECT MP.RVSCODE, MP.DESCRIPTION, MP.PACKAGEID, RVS.UNIT, COALESCE(P.Amount, 0) AS Amount, "
            "COALESCE(P.PF, 0) AS PF "
            "FROM MEDICARE..tbMed_Procedures AS MP "
            "LEFT OUTER JOIN MEDICARE..tbMedRVS AS RVS ON RVS.NODE_KEY = MP.RVSCODE "
            "LEFT OUTER JOIN MEDICARE..tbMedPackage AS P ON P.PackageID = MP.PackageID ");
        db::Params params;
        // A key of blanks only counts as empty and lists every active procedure.
        if (!text::TrimBlanks(m_key).isEmpty()) {
            // The key untrimmed; a % or _ typed in it is a wildcard.
            const QString pattern = u'%' + db::WildcardsKept(m_key) + u'%';
            // The brackets make the status test apply to both halves of the OR. The pattern is
            // bound twice, once per column: the key 47 searches each for %47%.
            sql += QStringLiteral("WHERE (MP.RVSCODE") + QString::fromLatin1(db::kLikeEscaped) +
                   QStringLiteral(" OR MP.DESCRIPTION") + QString::fromLatin1(db::kLikeEscaped) +
                   QStringLiteral(") AND MP.Status = '1'");
            params = {pattern, pattern};
        } else {
            sql += QStringLiteral("WHERE MP.Status = '1'");
        }
        const db::Recordset rs = foundation::Db().open(sql, params);
        if (rs.IsEmpty()) {
            ui::MsgBox(QStringLiteral("Sorry, no match for code or description was found."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
            return;
        }
        mshflexEntry->SetRedraw(false);
        for (const QVariantList& row : rs.Rows()) {
            // Each match goes into the last, blank row, and a new blank one is added after it.
            // Three matches fill rows 1 to 3 and leave Rows() at 5, with row 4 blank.
            const int r = mshflexEntry->Rows() - 1;
            const auto at = [&row](int i) { return row.value(i).isNull() ? QString() : row.value(i).toString(); };
            const double amount = text::Val(at(4));
            const double pf = text::Val(at(5));
            mshflexEntry->SetTextMatrix(r, 1, at(0));
            mshflexEntry->SetTextMatrix(r, 2, at(1).toUpper());
            mshflexEntry->SetTextMatrix(r, 3, at(3));
            // The package amount includes the professional fee, so the hospital fee is the
            // difference: 10000 with a PF of 4000 shows 6000 and 4000.
            mshflexEntry->SetTextMatrix(r, 4, text::NumberText(amount - pf));
            mshflexEntry->SetTextMatrix(r, 5, text::NumberText(pf));
            mshflexEntry->SetRows(r + 2);
        }
        mshflexEntry->SetRedraw(true);
        // Searched by a typed key the first code is offered; opened from an empty box, none.
        ui::OfferFirstRow(*mshflexEntry, m_key);
    } catch (const std::exception& e) {
        // A failure inside the loop would otherwise leave the grid with its redraw off.
        mshflexEntry->SetRedraw(true);
        foundation::ShowErrorBox(e);
    }
}

void frmPHICRVS::cmdSearch_Click()
{
    m_key = txtKey->text();
    InitializeGrid();
    SearchProcedures();
}

// The window closes even when no row is taken. The blank last row passes the range test as well,
// and its empty code also reads as no pick.
void frmPHICRVS::cmdSelect_Click()
{
    const int r = ui::TakenRow(*mshflexEntry);
    if (r >= 1 && r < mshflexEntry->Rows())
        m_pick = {mshflexEntry->TextMatrix(r, 1), mshflexEntry->TextMatrix(r, 2), mshflexEntry->TextMatrix(r, 3)};
    else
        m_pick = {};
    accept();
}

void frmPHICRVS::cmdClose_Click()
{
    m_pick = {};
    reject();
}

RVSPick PickRVS(const QString& key, QWidget* parent)
{
    frmPHICRVS picker(parent);
    picker.SetKey(key);
    ui::ShowModal(&picker);
    return picker.Pick();
}

} // namespace discharge
