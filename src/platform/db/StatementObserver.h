#pragma once

// What the embedded connection lets benchmarks and tests see of it: the statements it sends to
// SQLite, and the page cache and memory mapping it gives each file.

#include <QString>
#include <QVariantList>

#include <functional>

namespace db {

// Page cache and memory mapping of each embedded file. The cache fills only as pages are read;
// the mapping is address space, read through the system's own file cache.
inline constexpr int kEmbeddedCacheKiB = 16 * 1024;
inline constexpr qint64 kEmbeddedMapBytes = 256LL * 1024 * 1024;

// Benchmarks compare a window's work with exactly the statements it ran: the observer sees each
// embedded statement as SQLite receives it, with the values bound to it. Null = none.
using StatementObserver = std::function<void(const QString& sql, const QVariantList& values)>;
void SetStatementObserver(StatementObserver observer);

} // namespace db
