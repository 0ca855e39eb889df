#pragma once

#include <QString>
#include <QWidget>

// Controls of the registration window reached by objectName, whatever class the window gives
// them ("txtName_0" for txtName(0)). The entry rules hold no pointers of their own.
namespace registration::widgets {

// The control, or null when the window has none by that name.
template <typename T>
T* Find(const QWidget& form, const QString& name)
{
    return form.findChild<T*>(name);
}

// The control; raises std::runtime_error when the window has none (shown by the handler).
QWidget& Need(const QWidget& form, const QString& name);

// Text of a line edit, multi-line box, label, combo box or button; empty when there is none.
QString Text(const QWidget& form, const QString& name);
void SetText(const QWidget& form, const QString& name, const QString& text);
// Text after trimming blanks, as the original tested boxes for "blank".
inline QString Trimmed(const QWidget& form, const QString& name)
{
    return Text(form, name).trimmed();
}

bool IsChecked(const QWidget& form, const QString& name);
void SetChecked(const QWidget& form, const QString& name, bool checked);
void SetEnabled(const QWidget& form, const QString& name, bool enabled);
void SetVisible(const QWidget& form, const QString& name, bool visible);
void SetReadOnly(const QWidget& form, const QString& name, bool readOnly);
// Deselects an option button even when it is the only checked one of its group.
void Deselect(const QWidget& form, const QString& name);
void Focus(const QWidget& form, const QString& name);
// The caption colour of a label, frame or box (foreground of its text).
void SetCaptionColor(const QWidget& form, const QString& name, const QColor& color);

// Moves on from `name` to the next field in tab order (Enter in an entry box).
void MoveOn(const QWidget& form, const QString& name);

} // namespace registration::widgets
