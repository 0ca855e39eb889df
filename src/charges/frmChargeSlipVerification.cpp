/*
 * Shows the counter that plain charge-slip numbers come from and lets a user who holds the right
 * set it to another number. ShowChargeSlipVerification is the way in: sign-in, right, then the
 * modal dialog. Each activation rereads the counter into txtChargeSlip, replacing what was typed
 * there. A key that ends the typing, Save and a station pick all lead to ApplyChargeSlipNumber,
 * which stores the number and draws past used ones in one transaction. The box's modified flag
 * links the two sides: reading the counter clears it, and the key filter uses it to tell a typed
 * number from one merely shown.
 */
#include "charges/frmChargeSlipVerification.h"

#include "components/CodeSearch.h"
#include "components/clsCurrentuser.h"
#include "db/Connection.h"
#include "db/Counter.h"
#include "foundation/ChargeSlipHelpers.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/ButtonPicture.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace charges {

namespace {

void TellSlipNumber(const QString& text, int style)
{
    ui::MsgBox(text, style, QStringLiteral("Notification"));
}

// The keys the number box types, the editing keys of every box (Ctrl+A, Ctrl+V, Home, Shift+End,
// ...), and the keys that type no character at all (the function keys), which edit or move in
// the box as in any other; every other key applies the number.
bool TypesInTheBox(const QKeyEvent& e)
{
    // Asked first: Ctrl+A, for one, can carry a control character as its text, which the digit
    // test below would turn into an apply.
    if (ui::IsEditingKey(e))
        return true;
    const QString t = e.text();
    // Delete is named because its key event can carry a character, so an empty text alone would
    // not let it through.
    if (t.isEmpty() || e.key() == Qt::Key_Delete)
        return true;
    // The point and the slash can be typed but not saved: "12/3" stays in the box until it is
    // applied, and is then refused.
    return t.size() == 1 && (t[0].isDigit() || t[0] == u'.' || t[0] == u'/');
}

} // namespace

frmChargeSlipVerification::frmChargeSlipVerification(components::CodeSearchComponent* codeSearch,
                                                     const QString& userStation,
                                                     QWidget* parent)
    : QDialog(parent)
    , lblheading(ui::named<QLabel>(this, QStringLiteral("lblheading"), QStringLiteral("Charge Slip Sequence Number")))
    , lblInfo_0(ui::named<QLabel>(this, QStringLiteral("lblInfo_0"), QStringLiteral("Charge Slip #")))
    , lblInfo_1(ui::named<QLabel>(this, QStringLiteral("lblInfo_1"), QStringLiteral("Nurse Station")))
    , txtChargeSlip(ui::named<QLineEdit>(this, QStringLiteral("txtChargeSlip")))
    , lblStation_0(ui::named<QLabel>(this, QStringLiteral("lblStation_0")))
    , lblStation_1(ui::named<QLabel>(this, QStringLiteral("lblStation_1")))
    , imgSearch(ui::named<QLabel>(this, QStringLiteral("imgSearch"), QStringLiteral("...")))
    , lblExit_1(ui::named<QLabel>(this, QStringLiteral("lblExit_1"), QStringLiteral("Save")))
    , lblExit_0(ui::named<QLabel>(this, QStringLiteral("lblExit_0"), QStringLiteral("Close")))
    , imgLegend_1(ui::named<QLabel>(this, QStringLiteral("imgLegend_1"), QStringLiteral("X")))
    , m_codeSearch(codeSearch)
    , m_userStation(userStation)
{
    setObjectName(QStringLiteral("frmChargeSlipVerification"));
    setWindowTitle(QStringLiteral("Charge Slip Sequence Number"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblheading, 0, 0, 1, 3);
    grid->addWidget(imgLegend_1, 0, 3, Qt::AlignRight);
    grid->addWidget(lblInfo_0, 1, 0);
    grid->addWidget(txtChargeSlip, 1, 1, 1, 2);
    grid->addWidget(lblInfo_1, 2, 0);
    grid->addWidget(lblStation_0, 2, 1);
    grid->addWidget(lblStation_1, 2, 2);
    grid->addWidget(imgSearch, 2, 3);
    // Each button label with its picture before it.
    const auto withPicture = [](QLabel* button, ui::ButtonPicture*& picture, const QString& name) {
        // The picture is written through the reference into the member, which the initializer list
        // leaves unset; the row gets its owner when addLayout takes it.
        auto* row = new QHBoxLayout;
        row->addWidget(button, 1);
        picture = new ui::ButtonPicture(*row, button, name, true);
        return row;
    };
    grid->addLayout(withPicture(lblExit_1, imgOption_1, QStringLiteral("imgOption_1")), 3, 1);
    grid->addLayout(withPicture(lblExit_0, imgOption_0, QStringLiteral("imgOption_0")), 3, 2);
    // A QLabel has no clicked signal, so eventFilter turns mouse releases on these four into
    // button presses.
    for (QLabel* button : {imgSearch, lblExit_1, lblExit_0, imgLegend_1}) {
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
    }
    txtChargeSlip->installEventFilter(this);
}

void frmChargeSlipVerification::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// Each time the dialog becomes the active window again (after its own message, or after the nurse
// looked at another window) it shows the counter as it now stands and this station.
void frmChargeSlipVerification::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The same event arrives when the window loses activation; only gaining it may reread the
    // counter.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmChargeSlipVerification::Form_Activate()
{
    // setText clears the modified flag, so after every activation the box counts as unchanged and
    // only Enter applies it.
    ReadCounter();
    lblStation_0->setText(foundation::G().StationID);
    lblStation_1->setText(foundation::G().StationName);
    imgSearch->setEnabled(m_userStation == u"ALL");
}

void frmChargeSlipVerification::ReadCounter()
{
    try {
        // There is no WHERE here or in the update of ApplyChargeSlipNumber: the table is treated
        // as holding one row for all stations. Without a row the box keeps its text.
        const db::Recordset rs = foundation::Db().open(QStringLiteral("Select ChargeSlip from PATIENT_DATA..tbERChargeSlip "));
        if (!rs.IsEmpty())
            txtChargeSlip->setText(text::TrimBlanks(rs.Text(QStringLiteral("ChargeSlip"))));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

bool frmChargeSlipVerification::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtChargeSlip && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (TypesInTheBox(*key))
            return false;
        // A box the nurse has not changed since it was read sets nothing but by Enter: another
        // workstation may have moved the counter meanwhile. Esc closes, Tab moves on.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!txtChargeSlip->isModified() && !enter) {
            if (key->key() == Qt::Key_Escape)
                reject();
            // Tab and Backtab are passed on so that the focus can move; Esc and all else end here.
            // With 120 just read, "x" does nothing, but after typing 121 it applies 121.
            return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
        }
        // An apostrophe neither reaches the box nor applies the number.
        if (key->text() != u"'")
            ApplyChargeSlipNumber();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == imgSearch && imgSearch->isEnabled()) {
            imgSearch_Click();
            return true;
        }
        if (watched == lblExit_1) {
            // Save closes the dialog only after a success, so a refused number stays open for
            // correction. Enter in the box applies the number and leaves the dialog open.
            if (ApplyChargeSlipNumber())
                accept();
            return true;
        }
        if (watched == lblExit_0 || watched == imgLegend_1) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmChargeSlipVerification::imgSearch_Click()
{
    try {
        // Without a code search, or when the listing returns false, nothing changes.
        if (!m_codeSearch || !m_codeSearch->SearchListing(QString(), 10))
            return;
        lblStation_0->setText(m_codeSearch->StationRecord().ResultCode);
        lblStation_1->setText(m_codeSearch->StationRecord().Station);
        // The counter is reread before it is applied, so a pick confirms the stored number, or
        // moves it past used ones, and drops anything typed but not saved.
        ReadCounter();
        ApplyChargeSlipNumber();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

bool frmChargeSlipVerification::ApplyChargeSlipNumber()
{
    // Only a whole number sets the counter: an empty box would set it to 0 and "12/3" to 12.
    const QString typed = text::TrimBlanks(txtChargeSlip->text());
    // The digit test refuses signs, which toLongLong would accept in "-5"; ok catches a number too
    // large for 64 bits.
    const bool digits = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
    bool ok = false;
    const qint64 number = typed.toLongLong(&ok);
    if (!digits || !ok) {
        TellSlipNumber(QStringLiteral("Please enter a valid charge slip number."), ui::vbExclamation);
        ui::FocusRefusedField(txtChargeSlip);
        return false;
    }
    QString missing;
    qint64 next = number;
    try {
        db::Connection& conn = foundation::Db();
        // Covers the update and all draws together; Commit is reached only when neither found the
        // counter missing.
        db::TransactionGuard tx(conn);
        const QString table = QStringLiteral("PATIENT_DATA..tbERChargeSlip");
        // The typed number is stored before any draw, so the draws go on from it and not from the
        // old counter. Zero updated rows means there is no counter to set.
        if (conn.execute(QStringLiteral("Update PATIENT_DATA..tbERChargeSlip Set ChargeSlip = ?"), {number}) == 0) {
            missing = QStringLiteral("The charge slip counter is missing.");
        } else {
            // A used reference is looked for as "C", the number and "T". With 120 typed, C120T is
            // checked; if it is used and the draw gives 121, C121T is next.
            while (foundation::Check_RefNumUsed(u'C' + QString::number(next) + u'T')) {
                const std::optional<qint64> drawn = db::DrawCounter(conn, table, QString(), QVariant(), QStringLiteral("ChargeSlip"));
                // Without this exit the loop would test the same used number for ever.
                if (!drawn) {
                    missing = QStringLiteral("The charge slip counter is missing.");
                    break;
                }
                next = *drawn;
            }
        }
        if (missing.isEmpty())
            tx.Commit();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
    // Told after the try block, when the transaction guard is gone, so no transaction stays open
    // while the message waits for an answer.
    if (!missing.isEmpty()) {
        TellSlipNumber(missing, ui::vbCritical);
        return false;
    }
    // The box takes the number reached, which may be above the typed one, and counts as unchanged
    // again.
    txtChargeSlip->setText(QString::number(next));
    TellSlipNumber(QStringLiteral("Available Charge Slip Number : ") + QString::number(next), ui::vbInformation);
    return true;
}

QString LoggedInUserStation()
{
    const auto& user = shell::Siblings().CurrentUser;
    // Trimmed because the dialog compares the station with "ALL" exactly.
    return user ? text::TrimBlanks(user->Station()) : QString();
}

void ShowChargeSlipVerification(QWidget* parent)
{
    try {
        // The right is checked for whoever signs in here, while the station passed to the dialog
        // is that of the user logged in to the program; the two can differ.
        const QString userId = text::TrimBlanks(foundation::SignInForCommand(parent));
        if (userId.isEmpty())
            return;
        if (!foundation::CheckUserRight(QStringLiteral("26"), userId)) {
            TellSlipNumber(QStringLiteral("Sorry, you don't have access right for this module."), ui::vbInformation);
            return;
        }
        // The component is fetched only when there is one; otherwise the dialog gets null and its
        // station search does nothing.
        frmChargeSlipVerification dialog(components::HasCodeSearch() ? &components::CodeSearch() : nullptr,
                                         LoggedInUserStation(), parent);
        ui::ShowModal(&dialog);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace charges
