#pragma once

#include <QMdiArea>

namespace ui {

// The main window's work area, where the program's windows stand side by side. Ctrl+Tab steps
// through them only when pressed in one of them: pressed in a window of its own opened over one
// (a dialog whose owner stands in the area), the key is that window's, to turn its pages, and the
// windows behind it keep their order and the control each had the keys on.
class WorkArea : public QMdiArea
{
public:
    explicit WorkArea(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
