#include "charges/ChargeEntry.h"

#include "foundation/ErrorBox.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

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
        if (watched == &m_list && event->type() == QEvent::FocusIn)
            HighlightCurrentLine(static_cast<QFocusEvent*>(event)->reason());
        if (watched != &m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        if (ui::ChosenRow(m_list) < 1)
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
    // Reached by the keys, the list shows the line it stands on (its first when it stands on
    // none), so the arrows go on from the line the nurse sees.
    void HighlightCurrentLine(Qt::FocusReason reason)
    {
        if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::PopupFocusReason || m_list.Rows() <= m_list.FixedRows())
            return;
        const int row = std::max(m_list.CurrentRow(), m_list.FixedRows());
        const int col = std::max(m_list.Col(), m_list.FixedCols());
        if (col < m_list.Cols())
            m_list.setCurrentCell(row, col);
    }

public:
    // What a key runs: an error shows in its box and leaves the list as it was.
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

private:
    ui::FlexGrid& m_list;
    PostedListKeys m_keys;
};

} // namespace

void AttachPostedListKeys(ui::FlexGrid& list, PostedListKeys keys)
{
    // The line the keys leave the list on is chosen as a click chooses it.
    ui::ChooseOnRowKeys(list, [chosen = keys.chosen] { PostedListFilter::Run(chosen); });
    auto* filter = new PostedListFilter(list, keys);
    list.installEventFilter(filter);
}

QWidget* KeysBackToGrid(QLineEdit* editor, QWidget* grid)
{
    return editor && editor->isVisible() ? static_cast<QWidget*>(editor) : grid;
}

} // namespace charges
