#pragma once

#include <QLabel>

class QBoxLayout;

namespace ui {

// The picture box beside a button (or a label used as one): it stands before its button in the
// button's row, is shown and hidden with it and, for the buttons that light theirs, shows the
// highlighted picture while the mouse is over the button and the normal one otherwise.
class ButtonPicture : public QLabel
{
public:
    ButtonPicture(QBoxLayout& row, QWidget* button, const QString& name, bool lightsOnHover);
    bool Lit() const { return m_lit; }

    // The normal and the highlighted picture.
    static QPixmap Normal();
    static QPixmap Highlighted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLit(bool lit);

    QWidget* m_button;
    bool m_lightsOnHover;
    bool m_lit = false;
};

} // namespace ui
