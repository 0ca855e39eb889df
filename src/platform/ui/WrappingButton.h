#pragma once

#include <QPushButton>

namespace ui {

// A push button whose caption breaks into lines at the width its column gives it, as the
// original's command buttons did: a long caption ("Discharge Instructions and Medications
// Sheet/Home Care Plan") no longer widens its whole column of buttons. The caption is the
// button's text, access key included.
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);

    // As narrow as its longest word (the column's other buttons set the width), as high as its
    // lines at the width it has.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    // Whether the whole caption shows at the button's present size.
    bool CaptionFits() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The caption's lines at a text width, as they are drawn.
    QRect CaptionRect(int textWidth) const;
    int Padding() const;
    int NarrowWidth() const;
    int m_laidOutHeight = 0; // the height its lines asked for at the last width
};

} // namespace ui
