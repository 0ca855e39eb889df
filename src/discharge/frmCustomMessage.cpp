/*
 * Shows a message with an information icon and an OK button that closes the dialog. The text is
 * not set here: the opener writes it into the public txtMessage. The event filter passes the focus
 * from the text and the icon on to Command1.
 */
#include "discharge/frmCustomMessage.h"

#include "ui/Named.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace discharge {

frmCustomMessage::frmCustomMessage(QWidget* parent)
    : QDialog(parent)
    , txtMessage(ui::named<QPlainTextEdit>(this, QStringLiteral("txtMessage")))
    , Picture1(ui::named<QLabel>(this, QStringLiteral("Picture1")))
    , Command1(ui::named<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("OK")))
{
    setObjectName(QStringLiteral("frmCustomMessage"));
    setWindowTitle(QStringLiteral("Message"));
    txtMessage->setReadOnly(true);
    Picture1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    // A label takes no focus by default. With this policy a click or Tab on the icon raises the
    // FocusIn that eventFilter turns over to OK.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    auto* top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addWidget(txtMessage, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    Command1->setDefault(true);
    txtMessage->installEventFilter(this);
    Picture1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 180);
}

bool frmCustomMessage::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed, so the widget still handles its own FocusIn.
    if (event->type() == QEvent::FocusIn && (watched == txtMessage || watched == Picture1))
        Command1->setFocus();
    return QDialog::eventFilter(watched, event);
}

} // namespace discharge
