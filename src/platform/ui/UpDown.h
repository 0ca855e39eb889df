#pragma once

#include <QWidget>

class QToolButton;

namespace ui {

// The up-down control: two small arrow buttons, one above the other, that step a number in the
// text box beside them. The owner decides what a step does.
class UpDown : public QWidget
{
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void UpClick();
    void DownClick();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace ui
