#pragma once

// What the connections let benchmarks and tests see of them: the statements they send to
// SQLite or an ODBC driver, and the page cache and memory mapping the embedded one gives each file.

#include <QString>
#include <QVariantList>

#include <functional>

namespace db {

// Page cache and memory mapping of each embedded file. The cache fills only as pages are read.
// No mapping: every page touched through a mapping stays resident with the pages the system
// maps around it (a fresh start showing the list held 30 MB of the patients' file that way,
// against 12 MB of cache read without it), and the list loads no slower from the cache.
inline constexpr int kEmbeddedCacheKiB = 16 * 1024;
inline constexpr qint64 kEmbeddedMapBytes = 0;

// Benchmarks compare a window's work with exactly the statements it ran: the observer sees each
// embedded statement as SQLite receives it, with the values bound to it, and each statement of
// an ODBC connection as its driver receives it, whole (no values). Null = none.
using StatementObserver = std::function<void(const QString& sql, const QVariantList& values)>;
void SetStatementObserver(StatementObserver observer);

} // namespace db
