#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <utility>

namespace db {

// Rows fetched to the client, walked the way ADO record sets are: Bof/Eof, MoveFirst,
// MoveNext. Fields are found by name without regard to case, or by position.
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList fields, QVector<QVariantList> rows);

    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    bool Bof() const { return m_rows.isEmpty() || m_pos < 0; }
    bool Eof() const { return m_rows.isEmpty() || m_pos >= m_rows.size(); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    void MoveFirst() { m_pos = 0; }
    void MoveNext() { ++m_pos; }

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const QStringList& FieldNames() const { return m_fields; }
    QString FieldName(int index) const { return m_fields.value(index); }
    int FieldIndex(const QString& name) const; // -1 when missing
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }

    // Values of the current row. A missing field or no current row raises DbError, as
    // ADO does ("Item cannot be found...", "Either BOF or EOF is True...").
    QVariant Value(const QString& name) const { return Cell(name); }
    QVariant Value(int index) const { return Cell(index); }
    bool IsNull(const QString& name) const { return Cell(name).isNull(); }
    QString Text(const QString& name) const { return TextOf(Cell(name)); } // null gives ""
    QString Text(int index) const { return TextOf(Cell(index)); }          // null gives ""
    double Number(const QString& name) const;          // null gives 0, text read leniently
    int Integer(const QString& name) const;            // null gives 0, half to even
    bool Flag(const QString& name) const;              // null gives false; 0/"0"/"false" off
    QDateTime DateTime(const QString& name) const { return DateTimeOf(Cell(name)); } // null: invalid
    // DateTime written "mm/dd/yyyy hh:mm:ss AM/PM" ("" for a null or a text that is no date); a
    // stored date is written from its own fields, with no time zone looked up.
    QString DateTimeText(const QString& name) const { return DateTimeTextOf(Cell(name)); }
    QString DateTimeText(int index) const { return DateTimeTextOf(Cell(index)); }

    const QVector<QVariantList>& Rows() const { return m_rows; }
    // The rows moved out, for a caller that reshapes them in place; the set is left empty.
    QVector<QVariantList> TakeRows() { return std::exchange(m_rows, {}); }

    // A value read as a date and time the way DateTime reads a field (null: invalid).
    static QDateTime DateTimeOf(const QVariant& v);
    // The errors of a read with no current row and of a field that is not there.
    static QString NoCurrentRowMessage();
    static QString NoSuchFieldMessage();

private:
    const QVariantList& CurrentRow() const;
    // The current row's value in place: no copy of the value for a read that only looks at it.
    const QVariant& Cell(const QString& name) const;
    const QVariant& Cell(int index) const;
    static QString TextOf(const QVariant& v);
    static QString DateTimeTextOf(const QVariant& v);

    QStringList m_fields;
    QVector<QVariantList> m_rows;
    int m_pos = 0;
};

} // namespace db
