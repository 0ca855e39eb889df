/*
 * Takes a snapshot of a window's inputs as a list of texts, so that two snapshots can be compared
 * to find a change.
 */
#include "ui/EntryValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

QStringList EntryValues(const QWidget& window)
{
    QStringList values;
    // The search goes through all levels, so the line edit inside an editable combo box or a date
    // picker is found too and adds its own text beside that of its owner.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            values << box->text();
        else if (const auto* note = qobject_cast<const QPlainTextEdit*>(w))
            values << note->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(w))
            values << rich->toPlainText();
        else if (const auto* tick = qobject_cast<const QAbstractButton*>(w); tick && tick->isCheckable())
            values << (tick->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (const auto* list = qobject_cast<const QComboBox*>(w))
            values << list->currentText();
        else if (const auto* picker = qobject_cast<const QDateTimeEdit*>(w))
            values << picker->dateTime().toString(Qt::ISODate);
    }
    return values;
}

} // namespace ui
