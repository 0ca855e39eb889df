#pragma once

#include <QObject>

#include <array>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace registration {

// The keys of the patient search windows: no apostrophe is typed anywhere in the window, the
// last-name box takes no digits, entering a box empties the other two (one criterion at a time)
// and Enter in a box searches. The other boxes get upper case from the shared key filter; the
// last-name box asks the key filter component (KeyPressFilter) which keys are digits and what
// their capitals are.
class SearchBoxKeys : public QObject
{
public:
    // Watches the window and every widget in it; build the window's widgets first.
    SearchBoxKeys(QWidget* window, std::array<QLineEdit*, 3> boxes, std::function<void()> search);

    // What entering box `index` does to the others.
    void ClearOtherBoxes(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IndexOf(QObject* watched) const;
    bool LastNameKey(const QKeyEvent& key); // true when the key was dropped or typed in capitals

    std::array<QLineEdit*, 3> m_boxes;
    std::function<void()> m_search;
    bool m_resending = false;
};

} // namespace registration
