/*
 * Asks whether unsent requests should be sent now, and reports the choice in two ways: as the
 * dialog result and in the shared Requests().MessageAlertAnswer. Each button passes its index to
 * cmdOption_Click, which stores the answer and closes the dialog. AskRequestsNotSent shows the
 * alert and needs both signals to agree before it returns true.
 */
#include "chart/orders/frmMessageAlert.h"

#include "chart/orders/RequestEntry.h"
#include "ui/Icons.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace chart {

// The text holds no line breaks: runs of 22 and 34 blanks separate its sentences, and the label's
// word wrap and fixed width decide where lines end. Changing the width or font shifts them.
const QString frmMessageAlert::DefaultMessage =
    QStringLiteral("  The requests entered were not yet sent to the departments!") + QString(22, u' ') +
    QStringLiteral("Press Yes Button to send the requests now") + QString(34, u' ') +
    QStringLiteral("Press No Button to cancel the requests.");

frmMessageAlert::frmMessageAlert(QWidget* parent)
    : QDialog(parent)
    , lblMessage(ui::named<QLabel>(this, QStringLiteral("lblMessage"), DefaultMessage))
    , Image1(ui::named<QLabel>(this, QStringLiteral("Image1")))
    , cmdOption_0(ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("YES")))
    , cmdOption_1(ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("NO")))
{
    setObjectName(QStringLiteral("frmMessageAlert"));
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));
    // The close box is kept, so the dialog can end without passing through cmdOption_Click.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(yellow);

    Image1->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    QFont bold = lblMessage->font();
    bold.setBold(true);
    lblMessage->setFont(bold);
    lblMessage->setWordWrap(true);
    lblMessage->setFixedWidth(360);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, Qt::AlignTop);
    grid->addWidget(lblMessage, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption_0);
    buttons->addWidget(cmdOption_1);
    grid->addLayout(buttons, 1, 0, 1, 2);

    // NO is first in the tab order, so a stray Enter does not send.
    setTabOrder(cmdOption_1, cmdOption_0);
    cmdOption_1->setDefault(true);
    cmdOption_1->setFocus();

    connect(cmdOption_0, &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption_1, &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
}

void frmMessageAlert::cmdOption_Click(int index)
{
    // Stored before the dialog closes, so the caller finds it once the modal call returns. Index 0
    // (YES) gives true, index 1 gives false.
    Requests().MessageAlertAnswer = index == 0;
    if (index == 0)
        accept();
    else
        reject();
}

bool AskRequestsNotSent(QWidget* parent)
{
    frmMessageAlert alert(parent);
    // Only a YES given now sends: the close box leaves the program-wide answer of an earlier use.
    return ui::ShowModal(&alert) == QDialog::Accepted && Requests().MessageAlertAnswer;
}

} // namespace chart
