/*
 * Shows activity log entries in one of two frames, searched by kind of transaction or by user,
 * each with its own optional day. Both searches follow the same path: check that something is
 * chosen, empty the grid and the count, call a stored procedure with the key and the day, then
 * bind the rows that come back. The radio buttons decide which frame is visible, and the frames
 * keep separate grids, dates and counts. Changing a date or its check box repeats that frame's
 * search once a type or user is there. The constructor sets all defaults before it connects the
 * signals, so opening the window runs no search.
 */
#include "foundation/frmUserLogs.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/SignIn.h"
#include "foundation/UserSearchPanel.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace foundation {

namespace {

// A label that acts as a button: it reports the press, the release and the click.
class ClickLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Each callback may be left empty and is then skipped. Only the transaction search label uses
    // all three; the others set just the click.
    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onClick;

protected:
    // The base handler isn't called, so the event stays accepted. That makes Qt send the matching
    // release to this label even when the mouse has moved off it, which the release callback
    // relies on.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && onPress)
            onPress();
    }
    // The release callback runs first, so the label's frame has its normal colour set back before
    // a search begins. The click counts only if the button comes up inside the label; pressing,
    // dragging off and letting go restores the colour and does nothing more.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        if (onRelease)
            onRelease();
        if (rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

// Sets the background to a pure blue of the given strength, 0 to 255. The palette's Window colour
// shows only on a widget that fills its own background, which the constructor turns on for
// shpSearchTrans.
void PaintShape(QFrame* shape, int blue)
{
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, blue));
    shape->setPalette(palette);
}

QString RecordsText(int count)
{
    return QStringLiteral("No. of Records: ") + QString::number(count);
}

// Empties the grid and writes the captions into row 0 from column 1 on; column 0 gets no width and
// stays out of sight. Six captions therefore make seven columns, with the first caption in column
// 1 and the last in column 6. Both lists must be equally long, since widths is read at each
// caption's index.
void ResetGrid(ui::FlexGrid& grid, const QStringList& captions, const QList<int>& widths)
{
    grid.Clear();
    grid.SetCols(static_cast<int>(captions.size()) + 1);
    ResetToOneEmptyRow(grid);
    grid.SetColWidth(0, 0);
    for (int c = 0; c < captions.size(); ++c) {
        grid.SetTextMatrix(0, c + 1, captions.at(c));
        grid.SetColWidth(c + 1, widths.at(c));
    }
}

} // namespace

// Compares the whole text without regard to case. The letter follows the text, not the position in
// the combo box: "Send Request" is the third entry there and gives "D", while "Cancel Request" is
// the fourth and gives "C". A caption added to the combo box needs a matching row here, or its
// search is sent with an empty kind. Blanks aren't trimmed, so a padded text matches nothing.
QString TransactionKindLetter(const QString& transactionType)
{
    static const QList<std::pair<QString, QString>> kinds{
        {QStringLiteral("REGISTRATION"), QStringLiteral("A")},
        {QStringLiteral("RESULT ENTRY"), QStringLiteral("B")},
        {QStringLiteral("CANCEL REQUEST"), QStringLiteral("C")},
        {QStringLiteral("SEND REQUEST"), QStringLiteral("D")},
        {QStringLiteral("REVOKE REGISTRATION"), QStringLiteral("E")},
        {QStringLiteral("REVOKE DISCHARGE"), QStringLiteral("F")},
        {QStringLiteral("REVOKE FOR ADMISSION"), QStringLiteral("G")},
        {QStringLiteral("EDIT PATIENT PROFILE"), QStringLiteral("H")},
    };
    const QString upper = transactionType.toUpper();
    for (const auto& [text, letter] : kinds) {
        if (upper == text)
            return letter;
    }
    return {};
}

// Frames are declared in the header ahead of the controls inside them, because initialization
// follows that order and each control takes its frame as parent. The three clickable labels are
// created as ClickLabel but held as QLabel, a type the header knows; the casts further down depend
// on these initializers.
frmUserLogs::frmUserLogs(QWidget* parent)
    : QDialog(parent)
    , optTransaction(ui::named<QRadioButton>(this, QStringLiteral("optTransaction"), QStringLiteral("Transaction")))
    , optUser(ui::named<QRadioButton>(this, QStringLiteral("optUser"), QStringLiteral("User")))
    , fraTransaction(
          ui::named<QGroupBox>(this, QStringLiteral("fraTransaction"), QStringLiteral("Search by Transaction")))
    , cboTransactions(ui::named<QComboBox>(fraTransaction, QStringLiteral("cboTransactions")))
    , chkDateTrans(
          ui::named<QCheckBox>(fraTransaction, QStringLiteral("chkDateTrans"), QStringLiteral("Apply date filter?")))
    , dtpDateTrans(ui::NewDatePicker(fraTransaction, QStringLiteral("dtpDateTrans")))
    , shpSearchTrans(ui::named<QFrame>(fraTransaction, QStringLiteral("shpSearchTrans")))
    , lblSearchTrans(ui::named<ClickLabel>(shpSearchTrans, QStringLiteral("lblSearchTrans"), QStringLiteral("Search")))
    , lblRecordsTrans(ui::named<QLabel>(fraTransaction, QStringLiteral("lblRecordsTrans"), RecordsText(0)))
    , mshTransactions(ui::named<ui::FlexGrid>(fraTransaction, QStringLiteral("mshTransactions")))
    , fraUser(ui::named<QGroupBox>(this, QStringLiteral("fraUser"), QStringLiteral("Search by User")))
    , ucUser(ui::named<UserSearchPanel>(fraUser, QStringLiteral("ucUser")))
    , chkDateUser(ui::named<QCheckBox>(fraUser, QStringLiteral("chkDateUser"), QStringLiteral("Apply date filter?")))
    , dtpDateUser(ui::NewDatePicker(fraUser, QStringLiteral("dtpDateUser")))
    , lblSearchUser(ui::named<ClickLabel>(fraUser, QStringLiteral("lblSearchUser"), QStringLiteral("Search")))
    , lblRecordsUser(ui::named<QLabel>(fraUser, QStringLiteral("lblRecordsUser"), RecordsText(0)))
    , mshUsers(ui::named<ui::FlexGrid>(fraUser, QStringLiteral("mshUsers")))
    , lblClose(ui::named<ClickLabel>(this, QStringLiteral("lblClose"), QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("ER User Logs -  Search Options"));
    cboTransactions->addItems({QStringLiteral("Registration"),
                               QStringLiteral("Result Entry"),
                               QStringLiteral("Send Request"),
                               QStringLiteral("Cancel Request"),
                               QStringLiteral("Revoke Registration"),
                               QStringLiteral("Revoke Discharge"),
                               QStringLiteral("Revoke for Admission"),
                               QStringLiteral("Edit Patient Profile")});
    // Nothing is chosen at first, so the current text is empty. A search then asks for a type, and
    // a change of date stays quiet.
    cboTransactions->setCurrentIndex(-1);
    ucUser->ShowHeading(QStringLiteral("User ID           User Name"));
    shpSearchTrans->setAutoFillBackground(true);
    PaintShape(shpSearchTrans, 192);
    lblSearchTrans->setStyleSheet(QStringLiteral("color: white; padding: 2px 12px;"));
    for (QLabel* label : {static_cast<QLabel*>(lblSearchUser), static_cast<QLabel*>(lblClose)}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("color: white; background: rgb(0, 0, 192); padding: 2px 12px;"));
    }
    lblSearchTrans->setCursor(Qt::PointingHandCursor);

    auto* shape = new QHBoxLayout(shpSearchTrans);
    shape->setContentsMargins(0, 0, 0, 0);
    shape->addWidget(lblSearchTrans);

    auto* trans = new QGridLayout(fraTransaction);
    trans->addWidget(new QLabel(QStringLiteral("Transaction Type:"), fraTransaction), 0, 0);
    trans->addWidget(cboTransactions, 0, 1);
    trans->addWidget(chkDateTrans, 1, 0);
    trans->addWidget(dtpDateTrans, 1, 1);
    trans->addWidget(shpSearchTrans, 1, 2);
    trans->addWidget(mshTransactions, 2, 0, 1, 4);
    trans->addWidget(lblRecordsTrans, 3, 0, 1, 4);
    trans->setColumnStretch(3, 1);

    auto* user = new QGridLayout(fraUser);
    user->addWidget(ucUser, 0, 0, 1, 4);
    user->addWidget(chkDateUser, 1, 0);
    user->addWidget(dtpDateUser, 1, 1);
    user->addWidget(lblSearchUser, 1, 2);
    user->addWidget(mshUsers, 2, 0, 1, 4);
    user->addWidget(lblRecordsUser, 3, 0, 1, 4);
    user->setColumnStretch(3, 1);

    auto* options = new QHBoxLayout;
    options->addWidget(optTransaction);
    options->addWidget(optUser);
    options->addStretch();
    options->addWidget(lblClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(fraTransaction, 1);
    layout->addWidget(fraUser, 1);
    resize(900, 560);

    ui::InstallKeyFilter(this);

    // The server's day is the default of both date boxes.
    try {
        GetServerDate();
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
    // Without a valid server time the workstation's own date is used, so a failed call still
    // leaves both boxes with a usable day.
    const QDate today = G().ServerDateTime.isValid() ? G().ServerDateTime.date() : QDate::currentDate();
    dtpDateTrans->setDate(today);
    dtpDateUser->setDate(today);
    ResetTransactionGrid();
    ResetUserGrid();
    // The toggled signal isn't connected yet, so the frames have to be switched by hand once.
    optTransaction->setChecked(true);
    ShowFrame();

    // One connection serves both buttons. They share a parent and exclude each other, so choosing
    // User unticks Transaction and fires this signal too.
    connect(optTransaction, &QRadioButton::toggled, this, &frmUserLogs::ShowFrame);
    auto* searchTrans = static_cast<ClickLabel*>(lblSearchTrans);
    searchTrans->onPress = [this] { PaintShape(shpSearchTrans, 255); };
    searchTrans->onRelease = [this] { PaintShape(shpSearchTrans, 192); };
    searchTrans->onClick = [this] { SearchByTransaction(); };
    static_cast<ClickLabel*>(lblSearchUser)->onClick = [this] { SearchByUser(); };
    static_cast<ClickLabel*>(lblClose)->onClick = [this] { reject(); };
    // The argument names the frame whose filter changed: true for transactions, false for users.
    connect(chkDateTrans, &QCheckBox::toggled, this, [this] { DateFilterChanged(true); });
    connect(dtpDateTrans, &QDateEdit::dateChanged, this, [this] { DateFilterChanged(true); });
    connect(chkDateUser, &QCheckBox::toggled, this, [this] { DateFilterChanged(false); });
    connect(dtpDateUser, &QDateEdit::dateChanged, this, [this] { DateFilterChanged(false); });
}

void frmUserLogs::ShowFrame()
{
    fraTransaction->setVisible(optTransaction->isChecked());
    fraUser->setVisible(!optTransaction->isChecked());
}

void frmUserLogs::ResetTransactionGrid()
{
    ResetGrid(*mshTransactions,
              {QStringLiteral("Patient Name"),
               QStringLiteral("Adm. #"),
               QStringLiteral("Details"),
               QStringLiteral("Employee"),
               QStringLiteral("Transaction Date"),
               QStringLiteral("Hostname")},
              {2500, 1000, 2500, 2500, 2500, 2500});
}

// One column fewer than the transaction grid: there is no Employee column, as the rows belong to
// the user searched for.
void frmUserLogs::ResetUserGrid()
{
    ResetGrid(*mshUsers,
              {QStringLiteral("Patient Name"),
               QStringLiteral("Adm. #"),
               QStringLiteral("Details"),
               QStringLiteral("Transaction Date"),
               QStringLiteral("Hostname")},
              {2500, 1000, 2500, 2500, 2500});
}

// Runs the search for the chosen type. The checks come before anything is emptied, so a refused
// search leaves the earlier result on the screen.
void frmUserLogs::SearchByTransaction()
{
    try {
        if (cboTransactions->currentText().isEmpty()) {
            ui::MsgBox(
                QStringLiteral("Please select transaction type."), ui::vbInformation, QStringLiteral("Notification"));
            return;
        }
        const QString kind = TransactionKindLetter(cboTransactions->currentText());
        // The old rows and count go before the query. If it fails or finds nothing, the window
        // shows an empty grid and 0 records, not the previous answer under a new choice.
        ResetTransactionGrid();
        lblRecordsTrans->setText(RecordsText(0));
        // An unticked box sends an empty day, whatever date the picker shows.
        const QString day = chkDateTrans->isChecked() ? text::FormatDate(dtpDateTrans->date()) : QString();
        try {
            // Errors from the call or the binding are caught close by and shown with the
            // database's description. The outer handler takes what fails before that, such as
            // resetting the grid.
            const db::Recordset rs = Db().callProc(QStringLiteral("STATION..GetLogsByTransaction"), {kind, day});
            if (!rs.IsEmpty()) {
                lblRecordsTrans->setText(RecordsText(rs.RecordCount()));
                BindRecordset(*mshTransactions, rs);
            }
        } catch (const std::exception& e) {
            ui::MsgBox(db::DescriptionOf(e), ui::vbCritical, QStringLiteral("LoadByTransaction"));
        }
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

// The counterpart of SearchByTransaction for the user frame, keyed by the employee id held in the
// search panel. An id of blanks counts as no user, and the trimmed id is what goes to the
// procedure.
void frmUserLogs::SearchByUser()
{
    try {
        if (text::TrimBlanks(ucUser->EmployeeID()).isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select user to filter search."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
            return;
        }
        ResetUserGrid();
        lblRecordsUser->setText(RecordsText(0));
        const QString day = chkDateUser->isChecked() ? text::FormatDate(dtpDateUser->date()) : QString();
        try {
            const db::Recordset rs =
                Db().callProc(QStringLiteral("STATION..GetLogsByUser"), {text::TrimBlanks(ucUser->EmployeeID()), day});
            // An empty answer skips the binding, so the grid keeps the headings and the state
            // ResetUserGrid gave it.
            if (!rs.IsEmpty()) {
                lblRecordsUser->setText(RecordsText(rs.RecordCount()));
                BindRecordset(*mshUsers, rs);
            }
        } catch (const std::exception& e) {
            ui::MsgBox(db::DescriptionOf(e), ui::vbCritical, QStringLiteral("LoadByTransaction"));
        }
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

// Repeats a search only when its frame already has a type or a user. Without these tests, touching
// the date first would bring up the "Please select" message of the search itself.
void frmUserLogs::DateFilterChanged(bool transactionFrame)
{
    if (transactionFrame) {
        if (!cboTransactions->currentText().isEmpty())
            SearchByTransaction();
    } else if (!ucUser->EmployeeID().trimmed().isEmpty()) {
        SearchByUser();
    }
}

} // namespace foundation
