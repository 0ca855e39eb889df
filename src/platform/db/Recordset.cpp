#include "db/Recordset.h"

#include "db/DbError.h"
#include "text/Convert.h"

#include <cmath>

namespace db {

Recordset::Recordset(QStringList fields, QVector<QVariantList> rows)
    : m_fields(std::move(fields))
    , m_rows(std::move(rows))
{
}

int Recordset::FieldIndex(const QString& name) const
{
    // Case folding maps one UTF-16 unit to one, so names of other lengths never match: most
    // columns are passed over without comparing a character. A name written as the column is
    // named matches at the first, plain comparison.
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString& field = m_fields.at(i);
        if (field.size() == name.size() && (field == name || field.compare(name, Qt::CaseInsensitive) == 0))
            return i;
    }
    return -1;
}

QString Recordset::NoCurrentRowMessage()
{
    return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                          "operation requires a current record.");
}

QString Recordset::NoSuchFieldMessage()
{
    return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

const QVariantList& Recordset::CurrentRow() const
{
    if (Bof() || Eof())
        throw DbError(NoCurrentRowMessage());
    return m_rows.at(m_pos);
}

const QVariant& Recordset::Cell(const QString& name) const
{
    return Cell(FieldIndex(name));
}

const QVariant& Recordset::Cell(int index) const
{
    if (index < 0 || index >= m_fields.size())
        throw DbError(NoSuchFieldMessage());
    const QVariantList& row = CurrentRow();
    // A row built short by a caller reads as nulls past its end.
    static const QVariant kMissing;
    return index < row.size() ? row.at(index) : kMissing;
}

QString Recordset::TextOf(const QVariant& v)
{
    // Texts, as most columns are, without a conversion.
    switch (v.typeId()) {
    case QMetaType::QString:
        return *static_cast<const QString*>(v.constData());
    case QMetaType::LongLong: // whole numbers as SQLite gives them, written as toString would
        return v.isNull() ? QString() : QString::number(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Double: {
        // Quantities and prices are mostly whole and small: written digit by digit, as toString
        // writes a whole number below 100 000 (no exponent, no point); anything else as it does.
        const double d = *static_cast<const double*>(v.constData());
        if (!v.isNull() && d == std::trunc(d) && std::fabs(d) < 100000 && !(d == 0 && std::signbit(d)))
            return QString::number(static_cast<qlonglong>(d));
        return v.isNull() ? QString() : v.toString();
    }
    default:
        return v.isNull() ? QString() : v.toString();
    }
}

double Recordset::Number(const QString& name) const
{
    const QVariant& v = Cell(name);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : text::Val(v.toString());
}

int Recordset::Integer(const QString& name) const
{
    return static_cast<int>(text::RoundHalfEven(Number(name)));
}

bool Recordset::Flag(const QString& name) const
{
    return text::ToFlag(Cell(name)).value_or(false);
}

QDateTime Recordset::DateTimeOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString) {
        // The stored form, read in place.
        if (const auto stored = text::ReadStoredDateTime(*static_cast<const QString*>(v.constData())))
            return QDateTime(stored->date, stored->time);
    }
    return text::ParseDateTime(v.toString());
}

QString Recordset::DateTimeTextOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString && !v.isNull()) {
        if (const auto stored = text::ReadStoredDateTime(*static_cast<const QString*>(v.constData())))
            return text::FormatDateTime(*stored);
    }
    return text::FormatDateTime(DateTimeOf(v));
}

} // namespace db
