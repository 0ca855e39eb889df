/*
 * Reads and changes controls of the registration window by object name, so callers need neither
 * pointers nor the class of a control. The form is searched afresh on a call, and where the widget
 * class matters it is tested at run time. Setters go through Need and raise when the name is
 * unknown; the readers Text and IsChecked answer empty or false instead. No state is kept between
 * calls.
 */
#include "registration/RegistrationWidgets.h"

#include "ui/KeyFilter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <stdexcept>

namespace registration::widgets {

QWidget& Need(const QWidget& form, const QString& name)
{
    // The search goes down through nested pages and frames, so a control is found at any depth
    // below the form.
    if (auto* w = form.findChild<QWidget*>(name))
        return *w;
    throw std::runtime_error("The registration window has no control " + name.toStdString());
}

QString Text(const QWidget& form, const QString& name)
{
    auto* w = form.findChild<QWidget*>(name);
    // A missing control leaves w null; qobject_cast of null is null, so the tests below fail and
    // the empty string is returned.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return QString();
}

void SetText(const QWidget& form, const QString& name, const QString& text)
{
    // An unknown name raises here, while a control of a class not listed below is left unchanged
    // without an error.
    QWidget& w = Need(form, name);
    if (auto* edit = qobject_cast<QLineEdit*>(&w))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&w))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(&w))
        rich->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(&w))
        label->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(&w))
        combo->setCurrentText(text);
}

bool IsChecked(const QWidget& form, const QString& name)
{
    auto* button = form.findChild<QAbstractButton*>(name);
    return button && button->isChecked();
}

void SetChecked(const QWidget& form, const QString& name, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&Need(form, name)))
        button->setChecked(checked);
}

void SetEnabled(const QWidget& form, const QString& name, bool enabled)
{
    Need(form, name).setEnabled(enabled);
}

void SetVisible(const QWidget& form, const QString& name, bool visible)
{
    Need(form, name).setVisible(visible);
}

void SetReadOnly(const QWidget& form, const QString& name, bool readOnly)
{
    QWidget& w = Need(form, name);
    if (auto* edit = qobject_cast<QLineEdit*>(&w))
        edit->setReadOnly(readOnly);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&w))
        plain->setReadOnly(readOnly);
    else if (auto* rich = qobject_cast<QTextEdit*>(&w))
        rich->setReadOnly(readOnly);
}

void Deselect(const QWidget& form, const QString& name)
{
    auto* button = qobject_cast<QAbstractButton*>(&Need(form, name));
    if (!button || !button->isChecked())
        return;
    // An exclusive group refuses to uncheck its checked button, so its exclusiveness is lifted for
    // the change and put back afterwards.
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    if (groupExclusive)
        group->setExclusive(false);
    // Option buttons without a group are exclusive among their siblings through autoExclusive,
    // which blocks unchecking in the same way.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

void Focus(const QWidget& form, const QString& name)
{
    Need(form, name).setFocus(Qt::OtherFocusReason);
}

void SetCaptionColor(const QWidget& form, const QString& name, const QColor& color)
{
    QWidget& w = Need(form, name);
    // Working on a copy of the control's palette keeps its other colours. Labels draw text with
    // WindowText and buttons with ButtonText, so both are set.
    QPalette palette = w.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    w.setPalette(palette);
}

void MoveOn(const QWidget& form, const QString& name)
{
    ui::FocusNextField(&Need(form, name));
}

} // namespace registration::widgets
