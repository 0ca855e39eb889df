/*
 * Builds a dialog with a warning icon to the left of one bold line of text. It has no button and
 * overrides no event, so closing it is left to QDialog itself.
 */
#include "shell/frmDcrMessage.h"

#include "ui/Icons.h"
#include "ui/Named.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace shell {

frmDcrMessage::frmDcrMessage(QWidget* parent)
    : QDialog(parent)
    , imgNotice(ui::named<QLabel>(this, QStringLiteral("imgNotice")))
    , lblMessage(ui::named<QLabel>(this, QStringLiteral("lblMessage"), QStringLiteral("PLEASE CHECK PATIENTS FOR DISCHARGE!")))
{
    setObjectName(QStringLiteral("frmDcrMessage"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    imgNotice->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    QFont big = lblMessage->font();
    big.setBold(true);
    // Sized relative to the label's own font: a 9-point font becomes 15 points.
    big.setPointSize(big.pointSize() + 6);
    lblMessage->setFont(big);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(imgNotice);
    layout->addWidget(lblMessage);
}

} // namespace shell
