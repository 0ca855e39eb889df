#include "text/Convert.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace text {

QStringView BlankTrimmed(QStringView s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s[first] == u' ')
        ++first;
    while (last > first && s[last - 1] == u' ')
        --last;
    return s.sliced(first, last - first);
}

QString TrimBlanks(QStringView s)
{
    return BlankTrimmed(s).toString();
}

QString TrimBlanksRight(QStringView s)
{
    qsizetype last = s.size();
    while (last > 0 && s[last - 1] == u' ')
        --last;
    return s.first(last).toString();
}

double RoundHalfEven(double x)
{
    return std::nearbyint(x); // the default rounding mode is to nearest, ties to even
}

std::optional<double> StrictNumber(const QString& s)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?\s*(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s)"));
    if (!number.match(s).hasMatch())
        return std::nullopt;
    QString compact = s;
    compact.remove(blanks);
    bool ok = false;
    const double d = compact.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

double Val(const QString& s)
{
    // Blanks, tabs and line feeds count for nothing anywhere in the text ("1 2" is 12).
    static const QRegularExpression ignored(QStringLiteral("[ \t\n]"));
    static const QRegularExpression leading(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    QString compact = s;
    compact.remove(ignored);
    const auto m = leading.match(compact);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

namespace {

std::optional<double> NumberOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return v.toDouble();
    default:
        return StrictNumber(v.toString());
    }
}

template <typename T>
std::optional<T> ToWholeNumber(const QVariant& v)
{
    const auto d = NumberOf(v);
    if (!d)
        return std::nullopt;
    const double r = RoundHalfEven(*d);
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

} // namespace

std::optional<bool> ToFlag(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString t = v.toString().trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto d = NumberOf(v);
    if (!d)
        return std::nullopt;
    return *d != 0.0;
}

std::optional<QString> ToText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::Double)
        return NumberText(v.toDouble());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Dates read from the server print as the original's text form of a date: month/day/year,
    // with the time only when there is one.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("M/d/yyyy"));
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("M/d/yyyy"));
        return dt.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    }
    return v.toString();
}

std::optional<qint16> ToInteger16(const QVariant& v)
{
    return ToWholeNumber<qint16>(v);
}

std::optional<qint32> ToInteger32(const QVariant& v)
{
    return ToWholeNumber<qint32>(v);
}

std::optional<double> ToRate(const QVariant& v)
{
    return NumberOf(v);
}

QString NumberText(double x)
{
    if (x == 0.0)
        return QStringLiteral("0");
    // A whole number of 15 digits or fewer is its digits: lists show thousands of quantities and
    // prices, which the general formatter writes far slower.
    if (std::abs(x) < 1e15 && std::trunc(x) == x)
        return QString::number(static_cast<qint64>(x));
    // 15 significant digits; the exponent form from 1E+15 up and below 0.0001 (999999999999999.9
    // rounds to 1E+15, as the original printed it).
    QString s = QString::number(x, 'g', 15);
    s.replace(QStringLiteral("e+"), QStringLiteral("E+")).replace(QStringLiteral("e-"), QStringLiteral("E-"));
    return s;
}

QString Str(double x)
{
    const QString s = NumberText(x);
    return x >= 0 ? u' ' + s : s;
}

namespace {

// The fixed forms below written digit by digit rather than through the general formatter: lists
// and reports show thousands of them. Digits are written at `out`.
char16_t* TwoDigits(char16_t* out, int n)
{
    *out++ = char16_t(u'0' + n / 10);
    *out++ = char16_t(u'0' + n % 10);
    return out;
}

// "hh:mm" or "hh:mm:ss" of a 12-hour clock, then " AM" or " PM".
char16_t* ClockText(char16_t* out, const QTime& time, bool seconds)
{
    out = TwoDigits(out, time.hour() % 12 == 0 ? 12 : time.hour() % 12);
    *out++ = u':';
    out = TwoDigits(out, time.minute());
    if (seconds) {
        *out++ = u':';
        out = TwoDigits(out, time.second());
    }
    *out++ = u' ';
    *out++ = time.hour() < 12 ? u'A' : u'P';
    *out++ = u'M';
    return out;
}

// A date's fields from one calendar conversion; valid when the year has four digits.
struct DayFields
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool fourDigitYear = false;
};

DayFields FieldsOf(const QDate& date)
{
    DayFields f;
    if (!date.isValid())
        return f;
    date.getDate(&f.year, &f.month, &f.day);
    f.fourDigitYear = f.year >= 1000 && f.year <= 9999;
    return f;
}

// "MM/dd/yyyy" of a year of four digits.
char16_t* DayText(char16_t* out, const DayFields& f)
{
    out = TwoDigits(out, f.month);
    *out++ = u'/';
    out = TwoDigits(out, f.day);
    *out++ = u'/';
    out = TwoDigits(out, f.year / 100);
    return TwoDigits(out, f.year % 100);
}

QString Text16(const char16_t* begin, const char16_t* end)
{
    return QString(reinterpret_cast<const QChar*>(begin), end - begin);
}

// The digits of s[at .. at + length), or -1 when one is not a digit.
int DigitsAt(QStringView s, qsizetype at, qsizetype length)
{
    int v = 0;
    for (qsizetype i = at; i < at + length; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// What FormatDateTime writes ("MM/dd/yyyy hh:mm:ss AP", a valid date and an hour of 1 to 12), read
// without a format parser: a window reads back the dates its grid shows. Anything else is left
// to the parser.
std::optional<QDateTime> ReadWrittenDateTime(QStringView s)
{
    if (s.size() != 22 || s[2] != u'/' || s[5] != u'/' || s[10] != u' ' || s[13] != u':' || s[16] != u':' ||
        s[19] != u' ' || (s[20] != u'A' && s[20] != u'P') || s[21] != u'M')
        return std::nullopt;
    const int hour = DigitsAt(s, 11, 2);
    if (hour < 1 || hour > 12)
        return std::nullopt;
    const QDate date(DigitsAt(s, 6, 4), DigitsAt(s, 0, 2), DigitsAt(s, 3, 2));
    const QTime time(hour % 12 + (s[20] == u'P' ? 12 : 0), DigitsAt(s, 14, 2), DigitsAt(s, 17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

QString FormatDate(const QDate& d)
{
    const DayFields f = FieldsOf(d);
    if (!f.fourDigitYear)
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    char16_t out[10];
    return Text16(out, DayText(out, f));
}

QString FormatDateTime(const QDateTime& dt)
{
    return dt.isValid() ? FormatDateTime(dt.date(), dt.time()) : QString();
}

QString FormatDateTime(const QDate& d, const QTime& t)
{
    const DayFields f = FieldsOf(d);
    if (!f.fourDigitYear || !t.isValid()) {
        // Only the fields are shown: a zone without offsets builds them as they are.
        const QDateTime dt(d, t, Qt::UTC);
        return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
    }
    char16_t out[22];
    char16_t* end = DayText(out, f);
    *end++ = u' ';
    return Text16(out, ClockText(end, t, true));
}

QString FormatClock(const QTime& t)
{
    if (!t.isValid())
        return {};
    char16_t out[8];
    return Text16(out, ClockText(out, t, false));
}

QString FormatDateTime(const DateTimeFields& at)
{
    return at.date.isValid() && at.time.isValid() ? FormatDateTime(at.date, at.time) : QString();
}

QDateTime ParseDateTime(const QString& input)
{
    const QString s = input.trimmed();
    if (s.isEmpty())
        return {};
    if (const auto stored = ReadStoredDateTime(s))
        return QDateTime(stored->date, stored->time);
    if (const auto written = ReadWrittenDateTime(s))
        return *written;
    static const QStringList formats{QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                     QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                     QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
                                     QStringLiteral("yyyy-MM-dd HH:mm"),
                                     QStringLiteral("M/d/yyyy h:mm:ss AP"),
                                     QStringLiteral("M/d/yyyy h:mm AP"),
                                     QStringLiteral("M/d/yyyy H:mm:ss"),
                                     QStringLiteral("M/d/yyyy H:mm")};
    for (const QString& f : formats) {
        const QDateTime dt = QDateTime::fromString(s, f);
        if (dt.isValid())
            return dt;
    }
    const QDate d = ParseDate(s);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

std::optional<DateTimeFields> ReadStoredDateTime(QStringView s)
{
    const qsizetype size = s.size();
    if ((size != 10 && size != 19 && size != 23) || s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    // -1 for a field that is not all digits: the date or time built from it is invalid.
    const auto number = [s](qsizetype at, qsizetype length) { return DigitsAt(s, at, length); };
    DateTimeFields fields{QDate(number(0, 4), number(5, 2), number(8, 2)), QTime(0, 0)};
    if (size > 10) {
        if ((s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':' || (size == 23 && s[19] != u'.'))
            return std::nullopt;
        fields.time = QTime(number(11, 2), number(14, 2), number(17, 2), size == 23 ? number(20, 3) : 0);
    }
    if (!fields.date.isValid() || !fields.time.isValid())
        return std::nullopt;
    return fields;
}

QDate ParseDate(const QString& input)
{
    const QString s = input.trimmed();
    // A stored date ("yyyy-MM-dd", the common case of a list) is read without a format parser.
    if (s.size() == 10) {
        if (const auto stored = ReadStoredDateTime(s))
            return stored->date;
    }
    static const QStringList formats{
        QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("M-d-yyyy"), QStringLiteral("M/d/yy")};
    for (const QString& f : formats) {
        QDate d = QDate::fromString(s, f);
        if (d.isValid()) {
            if (f == u"M/d/yy" && d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace text
