#include "charges/frmInputMarkUp.h"

#include "text/Convert.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

frmInputMarkUp::frmInputMarkUp(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputMarkUp"));
    setWindowTitle(QStringLiteral("Mark Up Amount"));
    auto* layout = new QVBoxLayout(this);
    txtMarkUp = new QLineEdit(QStringLiteral("0.00"), this);
    txtMarkUp->setObjectName(QStringLiteral("txtMarkUp"));
    txtMarkUp->setAlignment(Qt::AlignCenter);
    QFont font = txtMarkUp->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() * 2);
    txtMarkUp->setFont(font);
    txtMarkUp->setContextMenuPolicy(Qt::NoContextMenu);
    // The key filter upper-cases nothing here; the box takes only digits.
    txtMarkUp->setProperty("enterHandled", true);
    layout->addWidget(txtMarkUp);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    layout->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    txtMarkUp->installEventFilter(this);
    txtMarkUp->selectAll();
}

void frmInputMarkUp::cmdOK_Click()
{
    const QString typed = txtMarkUp->text().trimmed();
    InputMarkUpValue = (typed.isEmpty() || typed == u".") ? 0.0 : text::Val(typed);
    accept();
}

bool frmInputMarkUp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtMarkUp)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // No pasting through the context menu.
        txtMarkUp->setReadOnly(static_cast<QMouseEvent*>(event)->button() == Qt::RightButton);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (txtMarkUp->text().contains(QStringLiteral("..")))
        txtMarkUp->setText(txtMarkUp->text().replace(QStringLiteral(".."), QStringLiteral(".")));
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        cmdOK_Click();
        return true;
    }
    if (key->matches(QKeySequence::Paste) || (key->key() == Qt::Key_V && key->modifiers() == Qt::ControlModifier)) {
        return true; // no pasting
    }
    // Tab and Esc leave the box as in every window: Tab on to OK, Esc out of the dialog as its
    // close box, which leaves no mark-up.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return false;
    txtMarkUp->setReadOnly(false);
    const QString text = key->text();
    if (text.isEmpty())
        return false; // caret and editing keys
    const QChar c = text.at(0);
    // Digits and Backspace only: a fraction is made by editing the digits of "0.00".
    return !(c.isDigit() || c == QChar(8));
}

} // namespace charges
