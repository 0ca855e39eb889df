/*
 * Prompts for a requesting doctor and returns code and name to the caller. SearchDoctor turns the
 * code in txtRequestingDoctor_1 into a name, while the code "0" opens txtRequestingDoctor_0 for a
 * name typed by hand. Enter in the code box, leaving a box by Tab or mouse, and OK lead to
 * CheckCode, which decides between the two; m_loading keeps focus changes from doing so during
 * set-up. A prompt that ends without OK gives an empty result.
 */
#include "chart/orders/frmRequestingDoctor.h"

#include "components/CodeSearch.h"
#include "foundation/ErrorBox.h"
#include "foundation/SignIn.h"
#include "foundation/clsParameters.h"
#include "ui/EnterKeys.h"
#include "ui/Icons.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace chart {

namespace {

// A key that types a character into a box. The space bar stays OK's own press; an apostrophe,
// which the prompt drops wherever it is typed, types nothing and changes nothing.
bool TypesACode(const QKeyEvent& key)
{
    // Shift is not among these modifiers, so capitals count as typing while Ctrl+V does not. Arrow
    // keys fail the size test below because they carry no text, and Enter fails because its
    // character is not printable.
    if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    const QString text = key.text();
    return text.size() == 1 && text[0].isPrint() && !text[0].isSpace() && text[0] != u'\'';
}

} // namespace

frmRequestingDoctor::frmRequestingDoctor(const QString& attendingDoctorCode, QWidget* parent)
    : QDialog(parent)
    , Label1(ui::named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Requesting Doctor :")))
    , txtRequestingDoctor_1(ui::named<QLineEdit>(this, QStringLiteral("txtRequestingDoctor_1")))
    , cmdReqDoc(ui::named<QPushButton>(this, QStringLiteral("cmdReqDoc")))
    , Label2(ui::named<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("-")))
    , txtRequestingDoctor_0(ui::named<QLineEdit>(this, QStringLiteral("txtRequestingDoctor_0")))
    , cmdOk(ui::named<QPushButton>(this, QStringLiteral("cmdOk"), QStringLiteral("OK")))
    , m_attendingDoctorCode(attendingDoctorCode)
{
    setObjectName(QStringLiteral("frmRequestingDoctor"));
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    cmdReqDoc->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    txtRequestingDoctor_1->setMaxLength(20);
    txtRequestingDoctor_0->setMaxLength(NameMaxLength);
    txtRequestingDoctor_0->setMinimumWidth(260);
    // Enter in the two boxes is handled here (look-up, next field).
    txtRequestingDoctor_1->setProperty("enterHandled", true);
    txtRequestingDoctor_0->setProperty("enterHandled", true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtRequestingDoctor_1, 0, 1);
    grid->addWidget(cmdReqDoc, 0, 2);
    grid->addWidget(Label2, 0, 3);
    grid->addWidget(txtRequestingDoctor_0, 0, 4);
    grid->addWidget(cmdOk, 1, 3, 1, 1);

    ui::InstallKeyFilter(this);
    foundation::DiscardApostrophes(this);
    // Qt runs the filter installed last first, so eventFilter sees a key ahead of any filter the
    // two calls above may have put on the same widgets.
    txtRequestingDoctor_1->installEventFilter(this);
    txtRequestingDoctor_0->installEventFilter(this);
    cmdOk->installEventFilter(this);

    connect(cmdReqDoc, &QPushButton::clicked, this, &frmRequestingDoctor::cmdReqDoc_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmRequestingDoctor::cmdOk_Click);
    Form_Load();
}

void frmRequestingDoctor::Form_Load()
{
    try {
        txtRequestingDoctor_0->setEnabled(false);
        if (!foundation::Parameters().NoDefaultRequestingDR()) {
            // With a default the focus starts on OK.
            setTabOrder(cmdOk, txtRequestingDoctor_1);
            setTabOrder(txtRequestingDoctor_1, cmdReqDoc);
            setTabOrder(cmdReqDoc, txtRequestingDoctor_0);
            txtRequestingDoctor_1->setText(m_attendingDoctorCode);
            // No attending doctor to offer: the code is typed first, so it starts in its box.
            if (m_attendingDoctorCode.trimmed().isEmpty())
                txtRequestingDoctor_1->setFocus();
            else
                cmdOk->setFocus();
            ui::OpensOnButton(cmdOk); // Enter takes the attending doctor offered
        } else {
            setTabOrder(txtRequestingDoctor_1, cmdReqDoc);
            setTabOrder(cmdReqDoc, txtRequestingDoctor_0);
            setTabOrder(txtRequestingDoctor_0, cmdOk);
            txtRequestingDoctor_1->setFocus();
        }
        // Serves both branches: without a default the box is still empty and neither test applies.
        // A default of "0" moves the focus from OK to the name box, which must be enabled first
        // because a disabled widget cannot take it.
        const QString code = txtRequestingDoctor_1->text().trimmed();
        if (code == u"0") {
            // A default of "0" asks for the name once the prompt is up, not before.
            txtRequestingDoctor_0->setEnabled(true);
            txtRequestingDoctor_0->setFocus();
        } else if (!code.isEmpty() && !SearchDoctor(code)) {
            ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::vbInformation, QStringLiteral("Notification"));
            ui::FocusRefusedField(txtRequestingDoctor_1);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Stands after the catch, so the check on leaving a box also works when the set-up has failed.
    m_loading = false;
}

// Fills both boxes from the doctor picked, replacing the text searched for with the record's own
// code; the name takes the form "Last, First" and is cut at NameMaxLength by the box. When the
// search returns false, both boxes keep their text.
bool frmRequestingDoctor::SearchDoctor(const QString& code)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    if (!search.SearchListing(code, components::CodeSearchDoctor))
        return false;
    const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
    txtRequestingDoctor_1->setText(doctor.ResultCode);
    txtRequestingDoctor_0->setText(doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    return true;
}

// Returns true when the doctor is settled: found by the search, or "0" with a name present. An
// empty code counts as one to look up, so Enter in an empty code box starts a search, whereas OK
// and the focus check test for empty text before calling.
bool frmRequestingDoctor::CheckCode()
{
    const QString code = txtRequestingDoctor_1->text().trimmed();
    if (code != u"0") {
        txtRequestingDoctor_0->setEnabled(false);
        if (SearchDoctor(code))
            return true;
        ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::vbInformation, QStringLiteral("Notification"));
        ui::FocusRefusedField(txtRequestingDoctor_1);
        return false;
    }
    txtRequestingDoctor_0->setEnabled(true);
    txtRequestingDoctor_0->setFocus();
    if (txtRequestingDoctor_0->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide the name of the requesting doctor."),
                   ui::vbExclamation,
                   QStringLiteral("Notification"));
        ui::FocusRefusedField(txtRequestingDoctor_0);
        return false;
    }
    return true;
}

bool frmRequestingDoctor::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (watched == cmdOk && TypesACode(*key)) {
                // The prompt starts on OK with the default doctor; a code typed at once replaces
                // the default instead of being lost (and the default stored by the next Enter).
                txtRequestingDoctor_1->clear();
                txtRequestingDoctor_0->clear();
                txtRequestingDoctor_1->setFocus();
                ui::ResendKeyAs(txtRequestingDoctor_1, *key, key->text());
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (watched == txtRequestingDoctor_1) {
                    // A name left from an earlier code must not pass for the new one. With "0",
                    // CheckCode then finds the name empty and asks for it.
                    txtRequestingDoctor_0->clear();
                    if (CheckCode())
                        cmdOk->setFocus(); // the doctor is known: the next Enter presses OK
                    // Consumed whatever the check returned, so the same Enter does not go on to
                    // press the dialog's default button.
                    return true;
                }
                if (watched == txtRequestingDoctor_0) {
                    if (txtRequestingDoctor_0->text().trimmed().isEmpty())
                        ui::FocusNextField(txtRequestingDoctor_0);
                    else
                        cmdOk->setFocus();
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut && !m_loading) {
            // Leaving a box for a control that checks runs the code check; the look-up button and
            // OK (which checks itself) do not.
            const auto* focus = static_cast<QFocusEvent*>(event);
            // Qt has already switched the focus when FocusOut arrives, so this is the widget
            // receiving it, or null if there is none.
            QWidget* next = QApplication::focusWidget();
            // Only Tab, Backtab and the mouse count. Focus moved by code, as CheckCode itself
            // does, or lost to another window has a different reason; reacting to it would start
            // the check again from within.
            const bool userMove = focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason ||
                                  focus->reason() == Qt::MouseFocusReason;
            // Going from the code box to the name box passes without a check, while going back
            // from the name box to the code box runs it.
            if (userMove && (watched == txtRequestingDoctor_1 || watched == txtRequestingDoctor_0) &&
                next != cmdReqDoc && next != cmdOk && next != txtRequestingDoctor_0 &&
                !txtRequestingDoctor_1->text().trimmed().isEmpty())
                CheckCode();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape reaches this through QDialog and is ignored. QDialog::closeEvent calls it too, so
// closeEvent raises m_closing around that call to let a real close through.
void frmRequestingDoctor::reject()
{
    if (m_closing)
        QDialog::reject();
}

void frmRequestingDoctor::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
}

void frmRequestingDoctor::cmdReqDoc_Click()
{
    try {
        if (!SearchDoctor(txtRequestingDoctor_1->text().trimmed()))
            ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::vbInformation, QStringLiteral("Notification"));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Repeats the look-up even if Enter has just done it, because the code may have changed since. An
// empty code skips the check and is refused by the test after it.
void frmRequestingDoctor::cmdOk_Click()
{
    try {
        // A code that does not check keeps OK from acting.
        if (!txtRequestingDoctor_1->text().trimmed().isEmpty() && !CheckCode())
            return;
        if (txtRequestingDoctor_1->text().isEmpty() || txtRequestingDoctor_0->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please provide requesting doctor."), ui::vbInformation, QStringLiteral("Notification"));
            // The name box gets the focus only when it is enabled and the code is present; a
            // disabled box could not take it.
            ui::FocusRefusedField(txtRequestingDoctor_1->text().isEmpty() || !txtRequestingDoctor_0->isEnabled()
                                      ? txtRequestingDoctor_1
                                      : txtRequestingDoctor_0);
            return;
        }
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The boxes are read while the prompt still exists, since it is destroyed on return. For the code
// "0" the name is the one typed by hand.
RequestingDoctor AskRequestingDoctor(QWidget* parent, const QString& attendingDoctorCode)
{
    frmRequestingDoctor prompt(attendingDoctorCode, parent);
    if (ui::ShowModal(&prompt) != QDialog::Accepted)
        return {};
    return RequestingDoctor{prompt.txtRequestingDoctor_1->text(), prompt.txtRequestingDoctor_0->text()};
}

} // namespace chart
