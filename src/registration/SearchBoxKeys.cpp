#include "registration/SearchBoxKeys.h"

#include "foundation/ErrorBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace registration {

SearchBoxKeys::SearchBoxKeys(QWidget* window, std::array<QLineEdit*, 3> boxes, std::function<void()> search)
    : QObject(window)
    , m_boxes(boxes)
    , m_search(std::move(search))
{
    // The window sees every key first, as a key preview does.
    window->installEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(this);
    // Enter in a box is the search, not a move to the next field.
    for (QLineEdit* box : m_boxes)
        box->setProperty("enterHandled", true);
}

void SearchBoxKeys::ClearOtherBoxes(int index)
{
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i) {
        if (i != index)
            m_boxes[i]->clear();
    }
}

int SearchBoxKeys::IndexOf(QObject* watched) const
{
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i) {
        if (m_boxes[i] == watched)
            return i;
    }
    return -1;
}

bool SearchBoxKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (const int index = IndexOf(watched); index >= 0)
            ClearOtherBoxes(index);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == u"'")
        return true;
    const int index = IndexOf(watched);
    if (index < 0)
        return false;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        try {
            m_search();
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        return true;
    }
    // The last-name box drops digits.
    if (index == 0 && key->text().size() == 1 && key->text().at(0) >= u'0' && key->text().at(0) <= u'9')
        return true;
    return false;
}

} // namespace registration
