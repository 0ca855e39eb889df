#pragma once

#include <QLabel>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

// The captions of one frame laid over each other (a row given less room than its texts ask), in
// `window` and the frames inside it: neither reads whole. Each as "<text> lies over <text>".
inline QStringList CaptionsLaidOver(QWidget& window)
{
    QStringList over;
    QList<QWidget*> frames = window.findChildren<QWidget*>();
    frames << &window;
    for (QWidget* frame : frames) {
        if (frame->window() != window.window() || !frame->isVisible())
            continue;
        const QList<QLabel*> captions = frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < captions.size(); ++i) {
            for (int j = i + 1; j < captions.size(); ++j) {
                const QLabel* a = captions.at(i);
                const QLabel* b = captions.at(j);
                if (!a->isVisible() || !b->isVisible() || a->text().trimmed().isEmpty() ||
                    b->text().trimmed().isEmpty())
                    continue;
                const QRect both = a->geometry().intersected(b->geometry());
                if (both.width() > 2 && both.height() > 2)
                    over << a->text().trimmed() + QStringLiteral(" lies over ") + b->text().trimmed();
            }
        }
    }
    return over;
}
