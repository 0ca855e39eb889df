#pragma once

#include <QLabel>

class QBoxLayout;
class QPushButton;

namespace discharge {

// The picture box beside a button of the discharge sheet's pages: it stands before its button in
// the button's row, is shown and hidden with it and, for the buttons that light theirs, shows the highlighted
// picture while the mouse is over the button and the normal one otherwise.
class ButtonPicture : public QLabel
{
public:
    ButtonPicture(QBoxLayout& row, QPushButton* button, const QString& name, bool lightsOnHover);
    bool Lit() const { return m_lit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLit(bool lit);

    QPushButton* m_button;
    bool m_lightsOnHover;
    bool m_lit = false;
};

} // namespace discharge
