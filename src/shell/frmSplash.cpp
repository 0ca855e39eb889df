/*
 * Shows a drawn picture above the main window's caption and closes itself through a timer. The
 * constructor only prepares the timer; showing the window starts it, and its first tick accepts
 * the dialog.
 */
#include "shell/frmSplash.h"

#include "foundation/Globals.h"
#include "shell/StartupRules.h"
#include "ui/Named.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {

// A red cross on white, the emblem of the emergency room.
QPixmap SplashPicture()
{
    QPixmap picture(160, 160);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 16, 46));
    // Both bars are centred on (80, 80), the middle of the picture: 60 + 40/2 across and 20 +
    // 120/2 down for the upright one.
    painter.drawRect(60, 20, 40, 120);
    painter.drawRect(20, 60, 120, 40);
    return picture;
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen)
    , imgSplash(ui::named<QLabel>(this, QStringLiteral("imgSplash")))
    , lblTitle(ui::named<QLabel>(this, QStringLiteral("lblTitle")))
    , Timer1(ui::named<QTimer>(this, QStringLiteral("Timer1")))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(MainWindowCaption(foundation::ProgramVersion()));
    imgSplash->setPixmap(SplashPicture());
    imgSplash->setAlignment(Qt::AlignCenter);
    lblTitle->setText(MainWindowCaption(foundation::ProgramVersion()));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont font = lblTitle->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    lblTitle->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->addWidget(imgSplash);
    layout->addWidget(lblTitle);

    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

// Starting here rather than in the constructor keeps time spent before the window shows out of the
// one second.
void frmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    // A QTimer repeats unless set to single shot, so it is stopped before the dialog closes.
    Timer1->stop();
    accept();
}

} // namespace shell
