#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// The child of `parent` with this objectName; fails the test when there is none.
template <typename T>
T* Find(const QObject& parent, const QString& name)
{
    auto* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no child named " << name.toStdString();
    return found;
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
