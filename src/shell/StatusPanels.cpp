#include "shell/StatusPanels.h"

#include "ui/KeyFilter.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace shell {

namespace {

// Watches the keys typed anywhere in the program for the two lock panels.
class LockKeyWatcher : public QObject
{
public:
    LockKeyWatcher(QLabel* caps, QLabel* num)
        : QObject(caps)
        , m_caps(caps)
        , m_num(num)
    {
        // Put on the application after the shared key handling (which the bar's own install
        // makes sure of), so that this sees each key as typed, before that handling sends small
        // letters on as capitals.
        ui::InstallKeyFilter(caps->parentWidget());
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only keys from the keyboard tell its state; keys the program sends itself do not.
        if (event->type() == QEvent::KeyPress && event->spontaneous()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            Show(m_caps, CapsLockFromKey(key->text(), key->modifiers() & Qt::ShiftModifier));
            Show(m_num, NumLockFromKey(key->key(), key->modifiers() & Qt::KeypadModifier));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Show(QLabel* panel, LockKeyState state)
    {
        if (state.known)
            panel->setEnabled(state.on);
    }

    QLabel* m_caps;
    QLabel* m_num;
};

} // namespace

LockKeyState CapsLockFromKey(const QString& text, bool shift)
{
    if (text.size() != 1 || !text.at(0).isLetter() || text.at(0).isUpper() == text.at(0).isLower())
        return {};
    return {true, text.at(0).isUpper() != shift};
}

LockKeyState NumLockFromKey(int key, bool keypad)
{
    if (!keypad)
        return {};
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return {true, true};
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Clear:
        return {true, false};
    default:
        return {};
    }
}

std::array<QLabel*, 8> BuildStatusPanels(QStatusBar* bar)
{
    // The design's widths set each panel's share of the bar, not a minimum: the bar fits any
    // screen, and a long text is cut rather than pushing the window wider.
    const std::array<int, 8> widths = {2293, 794, 10583, 1058, 1058, 2540, 2540, 10582};
    std::array<QLabel*, 8> panels{};
    for (int i = 0; i < 8; ++i) {
        panels[i] = ui::named<QLabel>(bar, QStringLiteral("StbEr_") + QString::number(i + 1));
        // The user's and the server's names give way; the short fixed texts keep their width.
        if (i == 2 || i == 7)
            panels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panels[i]->setFrameShape(QFrame::Panel);
        panels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panels[i], widths[i] / ui::TwipsPerPixel);
    }
    panels[0]->setText(QStringLiteral("USER'S INITIAL "));
    panels[0]->setToolTip(QStringLiteral("USER'S INITIAL "));
    panels[3]->setText(QStringLiteral("CAPS"));
    panels[4]->setText(QStringLiteral("NUM"));
    // Off until a typed key tells the lock's state.
    panels[3]->setEnabled(false);
    panels[4]->setEnabled(false);
    panels[7]->setText(QString::fromLatin1(ServerPanelDesignText));
    panels[7]->setToolTip(QString::fromLatin1(ServerPanelDesignText));
    new LockKeyWatcher(panels[3], panels[4]);

    auto* clock = ui::named<QTimer>(bar, QStringLiteral("StbEr_Clock"));
    auto tick = [time = panels[5], date = panels[6]] {
        const QDateTime now = QDateTime::currentDateTime();
        time->setText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
        date->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
    };
    tick();
    QObject::connect(clock, &QTimer::timeout, bar, tick);
    clock->start(1000);
    return panels;
}

} // namespace shell
