#include "registration/SearchBoxKeys.h"

#include "components/KeyPressFilter.h"
#include "foundation/ErrorBox.h"
#include "shell/ShellGlobals.h"
#include "ui/KeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace registration {

namespace {

// The key filter component that start-up holds; without one the same rule applies.
bool IsNumber(int keyAscii)
{
    if (const auto* filter = dynamic_cast<const components::KeyPressFilter*>(shell::Siblings().KeyPressFilter.get()))
        return filter->IsNumber(keyAscii);
    return components::KeyPressFilter::DigitKey(keyAscii);
}

int AllUppers(int keyAscii)
{
    if (const auto* filter = dynamic_cast<const components::KeyPressFilter*>(shell::Siblings().KeyPressFilter.get()))
        return filter->AllUppers(keyAscii);
    return components::KeyPressFilter::UpperKey(keyAscii);
}

} // namespace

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
    // The last-name box gets its capitals from the key filter component, not the window's filter.
    m_boxes[0]->setProperty("noUpperCase", true);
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
    if (index == 0 && !m_resending)
        return LastNameKey(*key);
    return false;
}

bool SearchBoxKeys::LastNameKey(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int keyAscii = ui::KeyAsciiOf(key);
    if (keyAscii < 32)
        return false; // Backspace, Tab and keys that type nothing
    if (IsNumber(keyAscii))
        return true;
    const int upper = AllUppers(keyAscii);
    if (upper == keyAscii || upper <= 0 || upper > 0xFFFF)
        return false;
    // The box gets the key as if typed in capitals.
    m_resending = true;
    ui::ResendKeyAs(m_boxes[0], key, QString(QChar(static_cast<char16_t>(upper))));
    m_resending = false;
    return true;
}

} // namespace registration
