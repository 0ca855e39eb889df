#pragma once

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

// The control that has the keys shows it: painted with them it looks other than painted without.
// The keys are taken away for a moment and given back.
inline ::testing::AssertionResult ShowsFocusMark(QWidget* control)
{
    if (!control || !control->hasFocus())
        return ::testing::AssertionFailure() << "the control does not have the keys";
    const QImage with = control->grab().toImage();
    control->clearFocus();
    const QImage without = control->grab().toImage();
    control->setFocus(Qt::OtherFocusReason);
    if (with == without)
        return ::testing::AssertionFailure() << control->objectName().toStdString()
                                             << " looks the same with the keys as without them";
    return ::testing::AssertionSuccess();
}
