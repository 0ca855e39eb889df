#pragma once

#include <QObject>

#include <array>
#include <functional>

class QLineEdit;
class QWidget;

namespace registration {

// The keys of the patient search windows: no apostrophe is typed anywhere in the window, the
// last-name box takes no digits, entering a box empties the other two (one criterion at a time)
// and Enter in a box searches. Upper case comes from the shared key filter.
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

    std::array<QLineEdit*, 3> m_boxes;
    std::function<void()> m_search;
};

} // namespace registration
