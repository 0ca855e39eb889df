#include "charges/ChargeEntry.h"

#include "foundation/ErrorBox.h"
#include "ui/FlexGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace charges {

// Posted lists ------------------------------------------------------------------------------------

namespace {

class PostedListFilter : public QObject
{
public:
    PostedListFilter(ui::FlexGrid& list, PostedListKeys keys)
        : QObject(&list)
        , m_list(list)
        , m_keys(std::move(keys))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            if (m_moving)
                return false;
            // The list moves first; the line the key leaves it on is chosen as a click chooses it,
            // also where it could not move: a list of one line already stands on that line.
            m_moving = true;
            QCoreApplication::sendEvent(&m_list, event);
            m_moving = false;
            if (m_list.Row() >= 1)
                Run(m_keys.chosen);
            return true;
        }
        default:
            break;
        }
        if (m_list.Row() < 1)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Run(m_keys.revoke);
            return true;
        case Qt::Key_Space:
            if (m_keys.multiSelect && m_keys.multiSelect())
                Run(m_keys.tick);
            else
                Run(m_keys.chosen);
            return true;
        default:
            return false;
        }
    }

private:
    static void Run(const std::function<void()>& fn)
    {
        if (!fn)
            return;
        try {
            fn();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
    }

    ui::FlexGrid& m_list;
    PostedListKeys m_keys;
    bool m_moving = false;
};

} // namespace

void AttachPostedListKeys(ui::FlexGrid& list, PostedListKeys keys)
{
    list.setTabKeyNavigation(false);
    auto* filter = new PostedListFilter(list, keys);
    list.installEventFilter(filter);
}

QWidget* KeysBackToGrid(QLineEdit* editor, QWidget* grid)
{
    return editor && editor->isVisible() ? static_cast<QWidget*>(editor) : grid;
}

} // namespace charges
