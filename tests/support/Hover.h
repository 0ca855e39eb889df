#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>

// The mouse coming over a widget and going off it, as the window system tells the widget.
inline void MouseOver(QWidget* widget)
{
    const QPointF inside(2, 2);
    QEnterEvent enter(inside, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &enter);
}
inline void MouseOff(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// The picture a label shows, as an image to compare.
inline QImage PictureOf(const QLabel* label)
{
    return label->pixmap().toImage();
}
