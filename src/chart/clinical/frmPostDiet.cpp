/*
 * Lets a user order a new diet for the patient in the chart header and stores the order with its
 * log row. Opening fills the old diet from the header and the code and remarks from the database;
 * a search then replaces name, code and remarks together. The hidden code box decides what Save
 * does: empty, it starts a search; filled, it leads through the sign-in to PostDiet. The header is
 * changed only after PostDiet has returned, so a failed order does not show there.
 */
#include "chart/clinical/frmPostDiet.h"

#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/SignIn.h"
#include "text/Convert.h"
#include "ui/Icons.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace chart {

// A row with an empty DietID still gives a CurrentDiet, with an empty code; only a missing row
// gives nullopt.
std::optional<CurrentDiet> ReadCurrentDiet(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs =
        conn.open(QStringLiteral("Select DietID,DietRemarks from PATIENT_DATA..tbPatient2 where idnum = ?"),
                  {text::TrimBlanks(idNum)});
    if (rs.Eof())
        return std::nullopt;
    return CurrentDiet{rs.Text(QStringLiteral("DietID")), rs.Text(QStringLiteral("DietRemarks"))};
}

// Joins the texts as they stand, so an empty one leaves its label with nothing after it: REGULAR
// without remarks, changed to SOFT with "no salt", gives "OLDDIET:REGULAR OLDREMARKS: NEWDIET:SOFT
// NEWREMARKS:no salt".
QString DietChangeRemark(const DietOrder& order)
{
    return QStringLiteral("OLDDIET:") + order.oldDiet + QStringLiteral(" OLDREMARKS:") + order.oldRemarks +
           QStringLiteral(" NEWDIET:") + order.newDiet + QStringLiteral(" NEWREMARKS:") + order.remarks;
}

void PostDiet(db::Connection& conn, const DietOrder& order)
{
    // An exception from either call skips Commit and the guard goes out of scope uncommitted; that
    // is what drops an order whose log row failed.
    db::TransactionGuard transaction(conn);
    // The values carry no names, so their order here must stay that of the procedure's parameters.
    conn.callProc(QStringLiteral("STATION..Nurse_AppendDiet"),
                  {order.idNum,
                   order.hospNum,
                   order.dietCode,
                   order.orderedAt,
                   order.remarks,
                   order.userName,
                   order.extraMeal,
                   QString(QStringLiteral(""))});
    conn.callProc(QStringLiteral("STATION..sp_Save_Station_Logs"),
                  {text::TrimBlanks(order.idNum), DietChangeRemark(order), order.userId, order.stationId});
    transaction.Commit();
}

frmPostDiet::frmPostDiet(ChartHeaderBoxes chart, QWidget* parent)
    : QDialog(parent)
    , txtOldDiet(ui::named<QLineEdit>(this, QStringLiteral("txtOldDiet")))
    , txtNewDiet(ui::named<QLineEdit>(this, QStringLiteral("txtNewDiet")))
    , cmdSearchDiet(ui::named<QPushButton>(this, QStringLiteral("cmdSearchDiet")))
    , txtDietCode(ui::named<QLineEdit>(this, QStringLiteral("txtDietCode")))
    , txtRemarks(ui::named<QPlainTextEdit>(this, QStringLiteral("txtRemarks")))
    , chkExtraMeal(ui::named<QCheckBox>(this, QStringLiteral("chkExtraMeal"), QStringLiteral("Extra Meal")))
    , Command1{ui::named<QPushButton>(this, QStringLiteral("Command1_0"), QStringLiteral("&Save")),
               ui::named<QPushButton>(this, QStringLiteral("Command1_1"), QStringLiteral("&Close"))}
    , m_chart(std::move(chart))
{
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    txtOldDiet->setReadOnly(true);
    txtNewDiet->setReadOnly(true);
    txtDietCode->setReadOnly(true);
    // Between a search and Save the window holds the diet code only in this box.
    txtDietCode->hide();
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setMinimumSize(360, 100);
    cmdSearchDiet->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    // Enter in the new-diet box looks the diet up.
    txtNewDiet->setProperty("enterHandled", true);
    txtNewDiet->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::named<QLabel>(this, QStringLiteral("lblOldDiet"), QStringLiteral("Old Diet")), 0, 0);
    grid->addWidget(txtOldDiet, 0, 1, 1, 2);
    grid->addWidget(ui::named<QLabel>(this, QStringLiteral("lblNewDiet"), QStringLiteral("New Diet")), 1, 0);
    grid->addWidget(txtNewDiet, 1, 1);
    grid->addWidget(cmdSearchDiet, 1, 2);
    grid->addWidget(
        ui::named<QLabel>(this, QStringLiteral("lblRemarks"), QStringLiteral("Remarks")), 2, 0, Qt::AlignTop);
    grid->addWidget(txtRemarks, 2, 1, 1, 2);
    grid->addWidget(chkExtraMeal, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->addWidget(txtDietCode, 5, 0);

    ui::InstallKeyFilter(this);
    foundation::DiscardApostrophes(this);
    connect(cmdSearchDiet, &QPushButton::clicked, this, &frmPostDiet::cmdSearchDiet_Click);
    connect(Command1[0], &QPushButton::clicked, this, &frmPostDiet::cmdSave_Click);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    // Last, because it fills the boxes and reads m_chart; the parameter `chart` has been moved
    // from by then.
    Form_Load();
}

void frmPostDiet::Form_Load()
{
    txtOldDiet->setText(ChartHeaderBoxes::Text(m_chart.txtAdiet));
    // A diet that cannot be read shows why and opens with no code, so Save asks for a diet.
    if (!foundation::Trapped(false, [this] { return LoadCurrentDiet(); })) {
        // A visit without a diet row ends here too, through the false from LoadCurrentDiet.
        txtDietCode->clear();
        txtRemarks->clear();
    }
    // Taken before the user can type or search, since both change the remarks box; the log needs
    // the text as it was on opening.
    m_oldRemarks = txtRemarks->toPlainText();
}

bool frmPostDiet::LoadCurrentDiet()
{
    const std::optional<CurrentDiet> diet = ReadCurrentDiet(foundation::Db(), ChartHeaderBoxes::Text(m_chart.txtID));
    if (!diet)
        return false;
    txtDietCode->setText(diet->dietCode);
    txtRemarks->setPlainText(diet->remarks);
    return true;
}

// The search button and Save pass an empty text, Enter passes what the new-diet box holds. When
// the search returns false, no box changes.
void frmPostDiet::SearchDiet(const QString& text)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(text, components::CodeSearchDiet))
        return;
    const components::DietRecordData& diet = search.DietRecord();
    // Set together so that name, code and remarks describe the same diet; remarks typed before the
    // search are replaced.
    txtNewDiet->setText(diet.Diet);
    txtDietCode->setText(diet.ResultCode);
    txtRemarks->setPlainText(diet.Remarks);
}

bool frmPostDiet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNewDiet && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Qt does not carry exceptions through its event loop, so none may leave this handler.
            try {
                SearchDiet(txtNewDiet->text());
            } catch (const std::exception& e) {
                foundation::ShowErrorBox(e);
            }
            // Handled even when the search found nothing or failed; passed on, Enter could press
            // one of the dialog's buttons.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPostDiet::cmdSearchDiet_Click()
{
    try {
        SearchDiet(QString());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmPostDiet::cmdSave_Click()
{
    try {
        if (txtDietCode->text().isEmpty()) {
            // A diet picked here is saved by pressing Save again.
            SearchDiet(QString());
            return;
        }
        const QString extraMeal = chkExtraMeal->isChecked() ? QStringLiteral("Y") : QString();
        // A blank sign-in ends the save with the entries kept and nothing written.
        if (text::TrimBlanks(SignInForSheet(this)).isEmpty())
            return;
        // Called before ServerDateTime is read, so that the order carries the server's time of
        // this save. The user's name and ID are likewise read only after the sign-in.
        foundation::GetServerDate();
        const foundation::Globals& g = foundation::G();
        DietOrder order;
        order.idNum = ChartHeaderBoxes::Text(m_chart.txtID);
        order.hospNum = ChartHeaderBoxes::Text(m_chart.txtPno);
        order.dietCode = txtDietCode->text();
        order.orderedAt = g.ServerDateTime;
        order.remarks = txtRemarks->toPlainText();
        order.userName = g.ValidatedUserName;
        order.extraMeal = extraMeal;
        order.userId = g.ValidatedUserID;
        order.stationId = g.StationID;
        order.oldDiet = txtOldDiet->text();
        order.oldRemarks = m_oldRemarks;
        order.newDiet = txtNewDiet->text();
        PostDiet(foundation::Db(), order);
        ChartHeaderBoxes::SetText(m_chart.txtAdiet, txtNewDiet->text());
        ui::MsgBox(
            QStringLiteral("Successfully updated patient's diet."), ui::vbInformation, QStringLiteral("Notification"));
        accept();
    } catch (const std::exception& e) {
        // When PostDiet raises, accept() is not reached: the window stays open and Save can be
        // pressed again.
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
