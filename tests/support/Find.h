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

// The first row below the header of a grid (FlexGrid's model) with a cell holding `text`; -1 when
// none does.
template <typename Grid>
int RowHolding(const Grid& grid, const QString& text)
{
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            if (grid.TextMatrix(r, c) == text)
                return r;
        }
    }
    return -1;
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
