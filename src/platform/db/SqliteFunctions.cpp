/*
 * Gives an SQLite connection the SQL Server functions and the text comparison its statements use,
 * and binds Qt values to statement parameters. RegisterSqliteFunctions hands the callbacks to
 * SQLite, which runs them while a statement executes; a callback reads its arguments from the
 * values passed in and answers through the context, with a result or an error. It has to run on a
 * connection before a statement naming these functions is prepared there. GETDATE takes its time
 * from EmbeddedNow, which shares one process-wide clock with SetFixedClock.
 */
#include "db/SqliteFunctions.h"

#include "db/Connection.h"
#include "text/Convert.h"

#include <QByteArray>
#include <QDateTime>
#include <QSysInfo>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace db {

namespace {

// Built at first use and invalid until SetFixedClock gives it a time; EmbeddedNow takes an invalid
// value to mean that the system clock runs.
QDateTime& FixedClock()
{
    static QDateTime fixed;
    return fixed;
}

QString ArgText(sqlite3_value* v)
{
    // The text is asked for before its byte count: SQLite may convert the value to UTF-8 in this
    // call, and the count below then belongs to that form. An SQL NULL gives a null pointer here
    // and so a null QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void ResultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; `utf8` is gone once this
    // function returns.
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void GetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    ResultText(ctx, EmbeddedNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void HostNameFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    ResultText(ctx, HostName());
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Trailing blanks do not count, leading ones do: ' ab  ' gives 3. The length is in UTF-16
    // units, as QString counts.
    QString s = ArgText(argv[0]);
    while (s.endsWith(u' '))
        s.chop(1);
    sqlite3_result_int(ctx, static_cast<int>(s.size()));
}

void Left(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // QString::left takes a negative count as the whole text, so the count is raised to 0 first
    // and -1 gives an empty text. A count beyond the end gives the whole text.
    ResultText(ctx, ArgText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

void Right(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A negative count is raised to 0 for the same reason as in Left.
    ResultText(ctx, ArgText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

void CharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Positions count from 1 in SQL and from 0 in QString; a start below 1 is taken as 1.
    const int start = argc > 2 ? qMax(1, sqlite3_value_int(argv[2])) : 1;
    // A miss is -1 and becomes 0 by the + 1 below. Looking for 'b' in 'abcb' from 3 searches from
    // index 2, finds index 3 and answers 4.
    const auto pos = ArgText(argv[1]).indexOf(ArgText(argv[0]), start - 1, Qt::CaseInsensitive);
    sqlite3_result_int(ctx, static_cast<int>(pos + 1));
}

// DATEDIFF(part, start, end) for the parts the module uses.
void DateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString part = ArgText(argv[0]).toLower();
    const QDateTime a = text::ParseDateTime(ArgText(argv[1]));
    const QDateTime b = text::ParseDateTime(ArgText(argv[2]));
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
        return;
    }
    qint64 result = 0;
    // Apart from seconds, the parts count the boundaries crossed and not the time elapsed. From
    // 10:59 to 11:01 the hours differ by 11 - 10 = 1 and the minutes by 1 * 60 + 1 - 59 = 2; from
    // 31 December to 1 January is one year.
    if (part == u"day" || part == u"dd" || part == u"d")
        result = a.date().daysTo(b.date());
    else if (part == u"hour" || part == u"hh")
        result = (b.date().toJulianDay() - a.date().toJulianDay()) * 24 + b.time().hour() - a.time().hour();
    else if (part == u"minute" || part == u"mi" || part == u"n")
        result = ((b.date().toJulianDay() - a.date().toJulianDay()) * 24 + b.time().hour() - a.time().hour()) * 60 +
                 b.time().minute() - a.time().minute();
    else if (part == u"second" || part == u"ss" || part == u"s")
        result = a.secsTo(b);
    else if (part == u"month" || part == u"mm" || part == u"m")
        result = (b.date().year() - a.date().year()) * 12 + b.date().month() - a.date().month();
    else if (part == u"year" || part == u"yy" || part == u"yyyy")
        result = b.date().year() - a.date().year();
    else {
        sqlite3_result_error(ctx, "Invalid parameter 1 specified for datediff.", -1);
        return;
    }
    sqlite3_result_int64(ctx, result);
}

// DATEADD(part, number, date) for the parts DATEDIFF knows; the number is cut to a whole one,
// as the server does. Answers the stored form of a date and time.
void DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A text that reads as a number counts as one: '3' gives SQLITE_INTEGER, while 'abc' stays
    // text and is refused below.
    const int numeric = sqlite3_value_numeric_type(argv[1]);
    const QDateTime parsed = text::ParseDateTime(ArgText(argv[2]));
    if ((numeric != SQLITE_INTEGER && numeric != SQLITE_FLOAT) || !parsed.isValid()) {
        sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
        return;
    }
    // Cut towards zero: 1.9 becomes 1 and -1.9 becomes -1.
    const double number = std::trunc(sqlite3_value_double(argv[1]));
    // Checked while still a double, because converting a double outside the range of int is
    // undefined.
    if (number < INT_MIN || number > INT_MAX) {
        sqlite3_result_error(ctx, "Arithmetic overflow error converting expression to data type int.", -1);
        return;
    }
    const int n = static_cast<int>(number);
    // Stored times carry no zone: counted as UTC, no hour is skipped or repeated.
    const QDateTime start(parsed.date(), parsed.time(), Qt::UTC);
    const QString part = ArgText(argv[0]).toLower();
    QDateTime result;
    // Hours and minutes are multiplied in 64 bits: 1,000,000 hours are 3,600,000,000 seconds, too
    // many for an int. Months and years land on the last day of a shorter month, so 31 January
    // plus one month is the end of February.
    if (part == u"day" || part == u"dd" || part == u"d")
        result = start.addDays(n);
    else if (part == u"hour" || part == u"hh")
        result = start.addSecs(qint64(n) * 3600);
    else if (part == u"minute" || part == u"mi" || part == u"n")
        result = start.addSecs(qint64(n) * 60);
    else if (part == u"second" || part == u"ss" || part == u"s")
        result = start.addSecs(n);
    else if (part == u"month" || part == u"mm" || part == u"m")
        result = start.addMonths(n);
    else if (part == u"year" || part == u"yy" || part == u"yyyy")
        result = start.addYears(n);
    else {
        sqlite3_result_error(ctx, "Invalid parameter 1 specified for dateadd.", -1);
        return;
    }
    // The server's datetime runs from the year 1753 to 9999; a result outside it is an error as it
    // is there.
    if (!result.isValid() || result.date().year() < 1753 || result.date().year() > 9999) {
        sqlite3_result_error(ctx, "Adding a value to a 'datetime' column caused an overflow.", -1);
        return;
    }
    // Milliseconds are written only when there are some, so a whole second has the same form as
    // GETDATE's answer.
    ResultText(ctx, result.toString(result.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                          : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Text comparison as SQL Server's default collation does it: case ignored, trailing blanks
// ignored.
int CompareText(void*, int lenA, const void* a, int lenB, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // Only the lengths shrink, the texts stay untouched; from here on 'AB  ' is two bytes long and
    // ties with 'ab'.
    while (lenA > 0 && pa[lenA - 1] == ' ')
        --lenA;
    while (lenB > 0 && pb[lenB - 1] == ' ')
        --lenB;
    const int n = qMin(lenA, lenB);
    // Bytes alike compare alike in any case: the start the two share (keys such as visit and
    // hospital numbers share most of theirs) is passed over eight bytes at a time, back to the
    // first byte of the character it ends in.
    int i = 0;
    // The blocks are tested for equality alone, so the machine's byte order does not matter, and
    // memcpy allows texts that are not aligned to eight bytes.
    for (quint64 x = 0, y = 0; i + 8 <= n; i += 8) {
        std::memcpy(&x, pa + i, 8);
        std::memcpy(&y, pb + i, 8);
        if (x != y)
            break;
    }
    // Finds the first differing byte inside the block that stopped the loop above, or in the last
    // bytes too few for a block.
    while (i < n && pa[i] == pb[i])
        ++i;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. 'é' (C3 A9) and 'É' (C3 89) part at
    // their second byte; going back to C3 lets both be decoded whole below.
    while (i > 0 && i < n && ((pa[i] & 0xC0) == 0x80 || (pb[i] & 0xC0) == 0x80))
        --i;
    for (; i < n; ++i) {
        unsigned char ca = pa[i];
        unsigned char cb = pb[i];
        // From the first character beyond ASCII the rest of both texts goes to Qt, which ignores
        // case there too; its answer is final.
        if (ca >= 0x80 || cb >= 0x80) {
            const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(pa + i), lenA - i);
            const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(pb + i), lenB - i);
            return sa.compare(sb, Qt::CaseInsensitive);
        }
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca + 32);
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb + 32);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The shared length held no difference, so the shorter text sorts first: 'ab' before 'ABC'.
    return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
}

} // namespace

// An invalid `when` lets the system clock run again, since EmbeddedNow tests the value at each
// call.
void SetFixedClock(const QDateTime& when)
{
    FixedClock() = when;
}

QDateTime EmbeddedNow()
{
    return FixedClock().isValid() ? FixedClock() : QDateTime::currentDateTime();
}

QString HostName()
{
    // Asked of the system once per process; a machine renamed meanwhile keeps its old name here.
    static const QString name = QSysInfo::machineHostName().toUpper();
    return name;
}

void BindSqliteValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // A null QVariant may still carry a type, so it is sorted out before the switch on types.
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLite copies the bytes during the call, as the local array is gone before the statement
        // runs. The text below is bound the same way.
        sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Flags go the same way as whole numbers: true is stored as 1.
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void RegisterSqliteFunctions(sqlite3* handle)
{
    const int flags = SQLITE_UTF8;
    // GETDATE is registered without SQLITE_DETERMINISTIC: that flag promises the same answer for
    // the same arguments, and the clock moves on.
    sqlite3_create_function(handle, "GETDATE", 0, flags, nullptr, GetDate, nullptr, nullptr);
    sqlite3_create_function(handle, "HOST_NAME", 0, flags, nullptr, HostNameFn, nullptr, nullptr);
    sqlite3_create_function(handle, "LEN", 1, flags | SQLITE_DETERMINISTIC, nullptr, Len, nullptr, nullptr);
    // LEFT and RIGHT are also the words of a join. They are registered under these names alone, so
    // a statement has to say ER_LEFT by the time SQLite prepares it.
    sqlite3_create_function(handle, "ER_LEFT", 2, flags | SQLITE_DETERMINISTIC, nullptr, Left, nullptr, nullptr);
    sqlite3_create_function(handle, "ER_RIGHT", 2, flags | SQLITE_DETERMINISTIC, nullptr, Right, nullptr, nullptr);
    // SQLite picks a function by its name and its number of arguments, so the optional start takes
    // a second registration; CharIndex tells the two apart by argc.
    sqlite3_create_function(handle, "CHARINDEX", 2, flags | SQLITE_DETERMINISTIC, nullptr, CharIndex, nullptr, nullptr);
    sqlite3_create_function(handle, "CHARINDEX", 3, flags | SQLITE_DETERMINISTIC, nullptr, CharIndex, nullptr, nullptr);
    sqlite3_create_function(handle, "DATEDIFF", 3, flags | SQLITE_DETERMINISTIC, nullptr, DateDiff, nullptr, nullptr);
    sqlite3_create_function(handle, "DATEADD", 3, flags | SQLITE_DETERMINISTIC, nullptr, DateAdd, nullptr, nullptr);
    // An index built with this collation is stored in CompareText's order. Changing how that
    // function orders texts leaves such indexes out of order until they are rebuilt.
    sqlite3_create_collation(handle, "SQLTEXT", SQLITE_UTF8, nullptr, CompareText);
}

} // namespace db
