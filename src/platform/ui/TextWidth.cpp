#include "ui/TextWidth.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>

namespace ui {

namespace {

struct Measured
{
    QFont font;
    QHash<QString, int> widths;
};

} // namespace

int TextWidth(const QFont& font, const QString& text)
{
    // Kept to the end of the process; one font at a time, and texts that name a patient never
    // grow it without end.
    static auto* measured = new QList<Measured>;
    Measured* in = nullptr;
    for (Measured& m : *measured) {
        if (m.font == font) {
            in = &m;
            break;
        }
    }
    if (!in) {
        if (measured->size() >= 8)
            measured->clear();
        measured->append(Measured{font, {}});
        in = &measured->last();
    }
    if (in->widths.size() > 1000)
        in->widths.clear();
    auto width = in->widths.constFind(text);
    if (width == in->widths.constEnd())
        width = in->widths.insert(text, QFontMetrics(font).horizontalAdvance(text));
    return *width;
}

void ShowTextsFromStart(QWidget& container, int widest)
{
    for (QLineEdit* box : container.findChildren<QLineEdit*>()) {
        if (box->isReadOnly()) {
            // The frame, the box's own margins and the cursor's room beside the text.
            const QMargins margins = box->textMargins();
            const int needed = TextWidth(box->font(), box->text()) + margins.left() + margins.right() + 12;
            box->setMinimumWidth(box->text().isEmpty() ? 0 : std::min(needed, widest));
        }
        box->setCursorPosition(0);
    }
}

} // namespace ui
