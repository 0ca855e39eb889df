#include "operating_room/frmStaff.h"

#include "db/Like.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace operating_room {

frmStaff::frmStaff(QWidget* parent)
    : QDialog(parent)
    , lblTitle(ui::named<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("OR Staff  ")))
    , lblSTitle(ui::named<QLabel>(this, QStringLiteral("lblSTitle"), QStringLiteral("OR Staff ")))
    , lblHead(ui::named<QLabel>(this, QStringLiteral("lblHead")))
    , lblHelpTip(ui::named<QLabel>(this,
                                   QStringLiteral("lblHelpTip"),
                                   QStringLiteral("Type the Lastname to Search, Use the Arrow Keys to Select and  "
                                                  "then Press <Enter> Press <Esc> Key to change search item")))
    , Text1(ui::named<QLineEdit>(this, QStringLiteral("Text1")))
    , MSHFlexGrid1(ui::named<ui::FlexGrid>(this, QStringLiteral("MSHFlexGrid1")))
    , cmdConnect(ui::named<QPushButton>(this, QStringLiteral("cmdConnect")))
    , cmdExit(ui::named<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit")))
{
    setObjectName(QStringLiteral("frmStaff"));
    setWindowTitle(QStringLiteral("OR Staff"));
    lblTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    lblHelpTip->setWordWrap(true);
    cmdConnect->setToolTip(QStringLiteral("Search"));
    cmdConnect->setText(QStringLiteral("..."));
    auto* search = new QHBoxLayout;
    search->addWidget(Text1, 1);
    search->addWidget(cmdConnect);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblSTitle);
    layout->addWidget(lblHead);
    layout->addWidget(lblHelpTip);
    layout->addLayout(search);
    layout->addWidget(MSHFlexGrid1, 1);
    layout->addLayout(buttons);
    resize(560, 460);
    lblSTitle->hide();
    // Tab goes as the window reads: the search box and its button, then the list.
    setTabOrder(Text1, cmdConnect);
    setTabOrder(cmdConnect, MSHFlexGrid1);

    // Enter in the box searches; typed letters are upper-cased; apostrophes never reach it.
    Text1->setProperty("enterHandled", true);
    ui::InstallKeyFilter(this);
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::returnPressed, this, &frmStaff::Search);
    connect(Text1, &QLineEdit::textChanged, this, [this] {
        if (m_loaded)
            Search();
    });
    connect(cmdConnect, &QPushButton::clicked, this, &frmStaff::Search);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        m_code.clear();
        m_name.clear();
        reject();
    });
    // Esc in the list goes back to the search box with its text, to change the search; it does
    // not close the picker.
    MSHFlexGrid1->setProperty("escapeHandled", true);
    connect(MSHFlexGrid1, &ui::FlexGrid::DblClick, this, &frmStaff::Pick);
    connect(MSHFlexGrid1, &ui::FlexGrid::KeyPress, this, [this](int& code) {
        if (code == 13) {
            code = 0;
            if (ui::ChosenRow(*MSHFlexGrid1) >= 1) // Enter takes no row the nurse has not moved onto
                Pick();
        } else if (code == 27) {
            code = 0;
            Text1->setFocus();
        }
    });
    LayOutGrid();
}

void frmStaff::SetSearchKey(const QString& key)
{
    m_searchKey = key;
}

void frmStaff::SetHeading(const QString& heading)
{
    lblHead->setText(heading);
}

bool frmStaff::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down) {
            ui::KeysIntoList(*MSHFlexGrid1);
            return true;
        }
        if (key->text() == u"'")
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmStaff::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_code.clear();
    m_name.clear();
    LayOutGrid();
    Text1->setText(m_searchKey);
    m_loaded = true;
    Search();
    Text1->setFocus();
}

void frmStaff::LayOutGrid()
{
    MSHFlexGrid1->Clear();
    MSHFlexGrid1->SetFormatString(QStringLiteral(" |^CODE  #|OR STAFF                            "));
    // Twips of the window's width: column 1 a thirteenth plus 500, column 2 3000 more.
    const int gridTwips = MSHFlexGrid1->width() * 15;
    const int code = static_cast<int>(std::lround(gridTwips / 13.0 + 500));
    MSHFlexGrid1->SetColWidth(0, 1);
    MSHFlexGrid1->SetColWidth(1, code);
    MSHFlexGrid1->SetColWidth(2, code + 3000);
}

void frmStaff::Search()
{
    try {
        const QString key = Text1->text();
        // The name is put together here as "Last, First Middle", each missing part empty.
        QString sql = QStringLiteral("select DISTINCT employeeid AS CODE, isnull(lastname,'') AS LastName, "
                                     "isnull(firstname,'') AS FirstName, isnull(middlename,'') AS MiddleName "
                                     "from PASSWORD..tbpasswordmain where originaldepartment = '29'");
        db::Params params;
        if (!key.isEmpty()) {
            // The last name begins with the trimmed key (a % or _ typed in it a wildcard); the id
            // equals the key as typed.
            sql += QStringLiteral("  and (lastname") + QString::fromLatin1(db::kLikeEscaped) +
                   QStringLiteral(" or employeeid = ?)");
            params << db::WildcardsKept(text::TrimBlanks(key)) + u'%' << key;
        }
        const db::Recordset rs = foundation::Db().open(sql, params);
        // Listed in the order of the name as built, "Last, First Middle" (a blank sorts before the
        // comma), the same on both databases.
        std::vector<std::pair<QString, QString>> staff; // code, name
        for (const QVariantList& row : rs.Rows()) {
            staff.emplace_back(row.value(0).toString(), row.value(1).toString() + QStringLiteral(", ") +
                                                            row.value(2).toString() + u' ' + row.value(3).toString());
        }
        std::stable_sort(staff.begin(), staff.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0;
        });
        LayOutGrid();
        MSHFlexGrid1->SetRows(1); // the headings only, then the rows found
        MSHFlexGrid1->SetRedraw(false);
        for (const auto& [code, name] : staff) {
            const int r = MSHFlexGrid1->Rows();
            MSHFlexGrid1->SetRows(r + 1);
            MSHFlexGrid1->SetTextMatrix(r, 1, code);
            MSHFlexGrid1->SetTextMatrix(r, 2, name);
        }
        MSHFlexGrid1->SetRedraw(true);
        ui::OfferFirstRow(*MSHFlexGrid1, key);
    } catch (const std::exception& e) {
        MSHFlexGrid1->SetRedraw(true);
        foundation::ShowErrorBox(e);
    }
}

void frmStaff::Pick()
{
    m_code.clear();
    m_name.clear();
    const int row = ui::TakenRow(*MSHFlexGrid1);
    if (row > 0 && row < MSHFlexGrid1->Rows()) {
        m_code = MSHFlexGrid1->TextMatrix(row, 1);
        m_name = MSHFlexGrid1->TextMatrix(row, 2);
    }
    accept();
}

} // namespace operating_room
