/*
 * Collects what a report needs before it is painted, then turns the collected values into printed
 * text. FetchReport calls FetchBody for the main body and each opened subreport. FetchBody works
 * out the named values, runs the data source, appends derived columns, replaces column names by
 * indexes and sorts the rows for grouping. The resulting BodyData is the shared state: CellText,
 * FormText and SectionShown read its rows and index tables by position and look no column up by
 * name again. A name that cannot be resolved or a failing source ends the fetch with a
 * ReportError.
 */
#include "reports/ReportData.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "reports/ReportError.h"
#include "reports/ReportPainting.h"
#include "text/Address.h"
#include "text/Convert.h"
#include "text/PrintRules.h"
#include "text/RichText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace reports {

namespace {

// The value as text; a text value itself, without the general conversion (thousands of cells).
QString TextOf(const QVariant& v)
{
    // The cast reads the variant's storage directly, which is valid only because the type was
    // checked just before.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    return v.toString();
}

// text::StrictNumber without its regular expressions for the ASCII texts that sums and number
// columns read row by row: the same pattern (blanks, a sign, blanks, digits with a point or a
// point and digits, an exponent, blanks), blanks then removed and the rest read. Other texts
// (Unicode digits and blanks) take the full check.
std::optional<double> TextNumber(const QString& s)
{
    // Blank here means the space and the codes 0x09 to 0x0D, tab and line breaks included.
    const auto blank = [](char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); };
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const qsizetype n = s.size();
    const char16_t* c = reinterpret_cast<const char16_t*>(s.constData());
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] >= 0x80)
            return text::StrictNumber(s);
    }
    qsizetype i = 0;
    while (i < n && blank(c[i]))
        ++i;
    if (i < n && (c[i] == u'+' || c[i] == u'-'))
        ++i;
    while (i < n && blank(c[i]))
        ++i;
    // Digits before and after the point are counted apart because either side may be missing, but
    // not both: ".5" and "5." pass the test below, "." and a lone sign do not.
    qsizetype whole = 0;
    while (i < n && digit(c[i]))
        ++i, ++whole;
    qsizetype fraction = 0;
    bool point = false;
    if (i < n && c[i] == u'.') {
        point = true;
        ++i;
        while (i < n && digit(c[i]))
            ++i, ++fraction;
    }
    if (whole == 0 && (!point || fraction == 0))
        return std::nullopt;
    if (i < n && (c[i] == u'e' || c[i] == u'E')) {
        ++i;
        if (i < n && (c[i] == u'+' || c[i] == u'-'))
            ++i;
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are no numbers.
        qsizetype exponent = 0;
        while (i < n && digit(c[i]))
            ++i, ++exponent;
        if (exponent == 0)
            return std::nullopt;
    }
    while (i < n && blank(c[i]))
        ++i;
    // Anything left over makes the whole text no number: "12 kg" stops at the k, "1,234" at the
    // comma and "1 2" at the 2.
    if (i != n)
        return std::nullopt;
    // Blanks can now stand only at the ends or beside the sign, so removing them never joins two
    // groups of digits. " - 1.5e3 " becomes "-1.5e3" and reads as -1500.
    QString compact;
    compact.reserve(n);
    for (qsizetype k = 0; k < n; ++k) {
        if (!blank(c[k]))
            compact += QChar(c[k]);
    }
    bool ok = false;
    const double d = compact.toDouble(&ok);
    // A text of the right form can still be too large for a double, such as "1e999"; it counts as
    // no number rather than as infinity, which would spoil a sum.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// A stored text saved as rich text by the departments' editors (interpretations, findings,
// remarks, notes) is printed as its text, as the chart's boxes show it; other values as they are.
void ReadAsText(QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return;
    // The reference points into the value itself. It must not be used after the assignment at the
    // end, which replaces the text it refers to; the plain text is complete before that happens.
    const QString& s = *static_cast<const QString*>(value.constData());
    // Most cells are no rich text: only a text whose first non-blank character opens a group is read.
    const auto first = std::find_if(s.begin(), s.end(), [](QChar c) { return !c.isSpace(); });
    if (first == s.end() || *first != u'{' || !text::IsRichText(s))
        return;
    value = text::RichTextPlain(s);
}

// The prefix that places an error message in its subreport. A body without a name gets none, so
// its messages start with the problem itself.
QString Where(const BodyData& body)
{
    return body.name.isEmpty() ? QString() : QStringLiteral("subreport \"") + body.name + QStringLiteral("\": ");
}

// Gives a parameter the text under which FetchBody stores it for {Name} references. SectionShown
// compares this same text, so a condition on a Boolean parameter has to expect "True" or "False",
// and one on a date the printed form of the date. Null gives an empty text.
QString ParameterText(const QVariant& v, ParamType type)
{
    if (v.isNull())
        return {};
    switch (type) {
    case ParamType::Date:
        return text::FormatDate(v.toDate());
    case ParamType::DateTime:
        return text::FormatDateTime(v.toDateTime());
    case ParamType::Number:
        return text::NumberText(v.toDouble());
    case ParamType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ParamType::Text:
        break;
    }
    // Only the Text type gets here. The value is copied because ReadAsText changes its argument in
    // place.
    QVariant value = v;
    ReadAsText(value);
    return value.toString();
}

// The stored form "yyyy-MM-dd[ HH:mm:ss]" read without the general parser, which goes through
// the time zone for every value.
bool ReadIsoDate(const QString& s, QDate& date, QTime& time)
{
    // When the text has another form, date and time are left untouched and the caller has to try
    // another way of reading it.
    const auto stored = text::ReadStoredDateTime(s);
    if (!stored)
        return false;
    date = stored->date;
    time = stored->time;
    return true;
}

// A value of the row inside a text: a date as the program writes dates ("12/16/2026", with
// its time "12/16/2026 09:29:05 AM"), whether the database gives a date or its stored text.
QString PieceText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return text::FormatDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return text::FormatDate(v.toDate());
    QString s = TextOf(v);
    // Ten characters are exactly "yyyy-MM-dd", so a stored text of that length prints without a
    // time; a longer one prints with it.
    if (const auto stored = text::ReadStoredDateTime(s))
        return s.size() == 10 ? text::FormatDate(stored->date) : text::FormatDateTime(*stored);
    return s;
}

// The pieces' texts: literals, values of the row (trailing blanks cut, as fixed-width columns
// hold them) and {Name} texts. No row: its values are empty.
QString
JoinPieces(const QVector<BodyData::Piece>& pieces, const QVariantList* row, const QHash<QString, QString>& values)
{
    QString out;
    for (const BodyData::Piece& p : pieces) {
        // The order of the tests tells the three kinds of piece apart: a column index of 0 or
        // more, then a value name, and otherwise a literal. PiecesOf fills just one of the three.
        if (p.field >= 0) {
            if (!row)
                continue;
            const QVariant& v = row->at(p.field);
            if (!v.isNull()) {
                QString s = PieceText(v);
                // Only spaces at the end are cut. Leading blanks stay, and so do the blanks of
                // literals, which separate the pieces.
                while (!s.isEmpty() && s.back() == u' ')
                    s.chop(1);
                out += s;
            }
        } else if (!p.value.isEmpty()) {
            out += values.value(p.value);
        } else {
            out += p.literal;
        }
    }
    return out;
}

bool IsDateOrTime(const QVariant& v)
{
    const int type = v.typeId();
    return type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime;
}

// Negative, zero or positive as a sorts before, with or after b. Nulls come first and equal each
// other, and texts differing only in case are equal. SortRows and TextRanks both order by this
// method, so a change here moves the order of the groups.
int CompareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Texts compare as texts: the number check is only for two values that are not text (it
    // ran on both sides of every comparison of a sort).
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const auto& ta = *static_cast<const QString*>(a.constData());
        const auto& tb = *static_cast<const QString*>(b.constData());
        if (ta.constData() == tb.constData() && ta.size() == tb.size())
            return 0; // one shared text
        return QString::compare(ta, tb, Qt::CaseInsensitive);
    }
    // Dates and times never read as numbers: they compare by their text without the check.
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString && !IsDateOrTime(a) && !IsDateOrTime(b)) {
        // Two numbers compare by value, so 9 comes before 10. As two texts "10" comes before "9".
        const auto na = CellNumber(a);
        const auto nb = CellNumber(b);
        if (na && nb)
            return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    }
    // Reached by dates and times, by a text beside a value of another type, and by two values of
    // which at least one does not read as a number.
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// The rank of each row's value in column `field` among the column's values in the order
// CompareValues gives them, values that compare equal sharing one. A date or time compares with
// anything by its text, so it ranks as that text. Answers none when a value is neither text,
// date, time nor null: how a number orders against the others only CompareValues tells.
std::optional<std::vector<int>> TextRanks(const QVector<QVariantList>& rows, int field)
{
    // A slot is an index into this vector, given out in order of first appearance. It says nothing
    // about order until the slots are sorted below. Texts that differ only in case get separate
    // slots here and share a rank later.
    std::vector<QVariant> distinct; // one of each text, and the null value when there is one
    QHash<QString, int> slotOfText;
    QHash<QDate, int> slotOfDate; // a day's text worked out once
    int nullSlot = -1;
    const auto textSlot = [&distinct, &slotOfText](const QString& text) {
        const auto found = slotOfText.constFind(text);
        if (found != slotOfText.constEnd())
            return found.value();
        const int slot = static_cast<int>(distinct.size());
        distinct.push_back(QVariant(text));
        slotOfText.insert(text, slot);
        return slot;
    };
    std::vector<int> rowSlots(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant& v = rows.at(i).at(field);
        int slot = 0;
        if (v.isNull()) {
            if (nullSlot < 0) {
                nullSlot = static_cast<int>(distinct.size());
                distinct.push_back(v);
            }
            slot = nullSlot;
        } else if (v.typeId() == QMetaType::QString) {
            slot = textSlot(*static_cast<const QString*>(v.constData()));
        } else if (v.typeId() == QMetaType::QDate) {
            const QDate day = *static_cast<const QDate*>(v.constData());
            const auto found = slotOfDate.constFind(day);
            // The text slot is found first and then remembered for the day, so a date and a text
            // of the same spelling end in one slot.
            slot = found != slotOfDate.constEnd() ? found.value() : slotOfDate.insert(day, textSlot(v.toString())).value();
        } else if (IsDateOrTime(v)) {
            slot = textSlot(v.toString());
        } else {
            return std::nullopt;
        }
        rowSlots[static_cast<std::size_t>(i)] = slot;
    }
    // Sorts slot numbers rather than the values, which must keep their places because rowSlots
    // refers to them by index.
    std::vector<int> order(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&distinct](int a, int b) {
        return CompareValues(distinct[static_cast<std::size_t>(a)], distinct[static_cast<std::size_t>(b)]) < 0;
    });
    std::vector<int> rankOfSlot(distinct.size());
    int rank = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // The rank rises only where a value differs from its neighbour in the sorted order. For
        // the column "b", "A", "a", null the slots are 0, 1, 2, 3, the sorted ranks are null 0,
        // "A" and "a" 1, "b" 2, and the rows get 2, 1, 1, 0.
        if (k > 0 && CompareValues(distinct[static_cast<std::size_t>(order[k - 1])],
                                   distinct[static_cast<std::size_t>(order[k])]) != 0)
            ++rank;
        rankOfSlot[static_cast<std::size_t>(order[k])] = rank;
    }
    // Each row's slot is replaced by its rank in place, so the same vector serves as the result.
    for (int& slot : rowSlots)
        slot = rankOfSlot[static_cast<std::size_t>(slot)];
    return rowSlots;
}

// The rows in the order of their values in the `keys` columns, rows that compare equal keeping
// their order. Texts are compared once per distinct value rather than once per comparison.
void SortRows(QVector<QVariantList>& rows, const QVector<int>& keys)
{
    // One vector of ranks per key, in the order of the keys. An earlier key decides first, and a
    // later one only between rows equal in all keys before it.
    std::vector<std::vector<int>> ranks;
    for (const int k : keys) {
        std::optional<std::vector<int>> r = TextRanks(rows, k);
        if (!r) {
            // One column that cannot be ranked drops the ranks of all of them: the rows are then
            // compared value by value on every key, as an empty vector tells the branch below.
            ranks.clear();
            break;
        }
        ranks.push_back(std::move(*r));
    }
    if (ranks.empty()) {
        const auto before = [&keys](const QVariantList& a, const QVariantList& b) {
            for (const int k : keys) {
                const int cmp = CompareValues(a.at(k), b.at(k));
                if (cmp != 0)
                    return cmp < 0;
            }
            return false;
        };
        // The order is checked through a const view, since taking non-const iterators of a shared
        // QVector would copy it. Rows already in order are not touched at all.
        if (!std::is_sorted(std::as_const(rows).begin(), std::as_const(rows).end(), before))
            std::stable_sort(rows.begin(), rows.end(), before);
        return;
    }
    const auto before = [&ranks](int a, int b) {
        for (const std::vector<int>& r : ranks) {
            if (r[static_cast<std::size_t>(a)] != r[static_cast<std::size_t>(b)])
                return r[static_cast<std::size_t>(a)] < r[static_cast<std::size_t>(b)];
        }
        return false;
    };
    // Row numbers are sorted instead of rows, so a comparison reads only integers and each row
    // moves once, at the end. The sort must be stable, or rows inside a group would lose the
    // source's order.
    std::vector<int> order(static_cast<std::size_t>(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    if (std::is_sorted(order.begin(), order.end(), before))
        return;
    std::stable_sort(order.begin(), order.end(), before);
    QVector<QVariantList> sorted;
    sorted.reserve(rows.size());
    // Moving out of rows is possible because every index occurs in order exactly once; the emptied
    // vector is replaced straight after the loop.
    for (const int i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// The index of the first field of that name, ignoring case, or -1. Derived columns are appended
// after the source's own, so a source column of the same name is found before a derived one.
int FieldOf(const QStringList& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// `values`: the {Name} texts a pattern may also refer to (a form's); null for a column's pattern,
// which refers to columns only.
QVector<BodyData::Piece> PiecesOf(const QString& pattern,
                                  const QStringList& fields,
                                  const QString& file,
                                  const QString& where,
                                  const QSet<QString>* values = nullptr)
{
    // The reference holds no braces inside, so a brace without its partner matches nothing and
    // stays part of the literal text.
    static const QRegularExpression ref(QStringLiteral("\\{([^{}]*)\\}"));
    QVector<BodyData::Piece> pieces;
    qsizetype at = 0;
    auto it = ref.globalMatch(pattern);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The text between two references becomes a literal piece; references standing side by
        // side give no empty piece between them. "{A}, {B}" gives the column A, the literal ", "
        // and the column B.
        if (m.capturedStart() > at)
            pieces.push_back({pattern.mid(at, m.capturedStart() - at), -1, QString()});
        const QString name = m.captured(1).trimmed();
        // Columns are tried first, so a column hides a value of the same name.
        const int field = FieldOf(fields, name);
        if (field >= 0) {
            pieces.push_back({QString(), field, QString()});
        } else if (values && values->contains(name.toLower())) {
            pieces.push_back({QString(), -1, name.toLower()});
        } else if (values) {
            // A name that fits nothing stops the report while it is being fetched, instead of
            // leaving a gap on the printed page.
            throw ReportError(file,
                              where + QStringLiteral("{") + name +
                                  QStringLiteral("} is no column, parameter or value of the report."));
        } else {
            throw ReportError(file,
                              where + QStringLiteral("column \"") + name +
                                  QStringLiteral("\" does not exist in the data source."));
        }
        at = m.capturedEnd();
    }
    if (at < pattern.size())
        pieces.push_back({pattern.mid(at), -1, QString()});
    return pieces;
}

// Finds for each sum the printed column it stands under. The results are indexes into def.columns,
// not into the row, and keep the order of the sums. When several columns show the same field, the
// last of them takes the sum.
QVector<int> SumColumns(const BodyDefinition& def, const QStringList& sums, const QString& file, const QString& where)
{
    QVector<int> columns;
    for (const QString& sum : sums) {
        int found = -1;
        for (int c = 0; c < def.columns.size(); ++c) {
            if (def.columns.at(c).field.compare(sum, Qt::CaseInsensitive) == 0)
                found = c;
        }
        if (found < 0)
            throw ReportError(
                file, where + QStringLiteral("sum of \"") + sum + QStringLiteral("\" has no column to stand under."));
        columns.push_back(found);
    }
    return columns;
}

// A user by name from the code a parameter holds: his row of the hospital's employee file, read
// by that code, named by the one rule every page names a user by. No code names nobody.
QString UserOfCode(db::Connection& conn, const QString& code, const QString& file, const QString& where)
{
    // The code is trimmed before it is tested and used, so a code of blanks alone counts as none
    // and causes no query.
    const QString id = code.trimmed();
    if (id.isEmpty())
        return QString();
    try {
        const db::Recordset rs =
            conn.open(QStringLiteral("SELECT EmployeeID, LastName, FirstName, MiddleName FROM PASSWORD..tbPasswordMain "
                                     "WHERE EmployeeID = ?"),
                      {id});
        // A code without an employee row is not an error: the naming rule gets the code with null
        // name parts.
        if (rs.IsEmpty())
            return text::UserName(id, QVariant(), QVariant(), QVariant(), QVariant());
        const QVariantList& row = rs.Rows().first();
        return text::UserName(id, row.value(0), row.value(1), row.value(2), row.value(3));
    } catch (const db::DbError& e) {
        // The database error is turned into a ReportError, so that the caller learns which report
        // file and which subreport it belongs to.
        throw ReportError(file, where + QStringLiteral("the user ") + id + QStringLiteral(" could not be read: ") +
                                    e.Description());
    }
}

// Finds what a form's fields and conditions refer to among the source's columns and the values.
void ResolveForm(BodyData& data, const QString& file)
{
    const BodyDefinition& def = *data.def;
    // The names must be in lower case, because PiecesOf looks them up that way. FetchBody and
    // FetchReport store no "page" or "pages"; those come from the values the caller hands to
    // FormText.
    QSet<QString> values{QStringLiteral("text1"),
                         QStringLiteral("text2"),
                         QStringLiteral("title"),
                         QStringLiteral("printdate"),
                         QStringLiteral("printedby"),
                         QStringLiteral("page"),
                         QStringLiteral("pages")};
    for (const QString& n : def.ValueNames())
        values.insert(n);
    for (int s = 0; s < def.sections.size(); ++s) {
        const FormSection& section = def.sections.at(s);
        const QString where = QStringLiteral("sections[") + QString::number(s) + QStringLiteral("]: ");
        QVector<QVector<BodyData::Piece>> fields;
        for (const FormField& f : section.fields) {
            if (f.field.isEmpty()) {
                fields.push_back(PiecesOf(f.text, data.fields, file, where, &values));
                continue;
            }
            const int column = FieldOf(data.fields, f.field);
            if (column < 0)
                throw ReportError(file,
                                  where + QStringLiteral("column \"") + f.field +
                                      QStringLiteral("\" does not exist in the data source."));
            // A field bound directly to a column is stored as a single piece. FormText depends on
            // this when it takes the first piece and formats its raw value.
            fields.push_back({BodyData::Piece{QString(), column, QString()}});
        }
        // Both lists get one entry for every section, with or without a condition, because
        // FormText and SectionShown index them by the section's number.
        data.sectionPieces.push_back(fields);
        int conditionField = -1;
        if (!section.when.field.isEmpty()) {
            conditionField = FieldOf(data.fields, section.when.field);
            if (conditionField < 0)
                throw ReportError(file,
                                  where + QStringLiteral("the condition's column \"") + section.when.field +
                                      QStringLiteral("\" does not exist in the data source."));
        }
        data.conditionField.push_back(conditionField);
    }
}

// Builds one body in an order that matters: parameter texts, values derived from parameters,
// choices, then the source's rows, the derived columns, the name lookups and last the sort. Each
// step reads what earlier ones stored. Value names are kept in lower case.
BodyData FetchBody(const ReportBody& body, const QString& file, db::Connection& conn)
{
    BodyData data;
    // A pointer to the body's definition, not a copy. The definition must outlive the returned
    // BodyData, since the text methods below read formats and conditions through it.
    data.def = &body.Definition();
    data.name = body.Name();
    const BodyDefinition& def = *data.def;
    const QString where = Where(data);

    for (int i = 0; i < body.ParameterCount(); ++i) {
        const auto v = body.ParameterValue(i);
        const ParameterField& p = def.parameters.at(i);
        data.values.insert(p.name.toLower(), v ? ParameterText(*v, p.type) : QString());
        // Dates get two more names. A parameter From of 2026-12-16 also fills "from.month" with
        // "December 2026" and "from.year" with "2026". The C locale keeps the month's name English
        // on every machine. Without a valid date both are empty.
        if (p.type == ParamType::Date || p.type == ParamType::DateTime) {
            const QDate day = v && !v->isNull() ? (p.type == ParamType::Date ? v->toDate() : v->toDateTime().date())
                                                : QDate();
            data.values.insert(p.name.toLower() + QStringLiteral(".month"),
                               day.isValid() ? QLocale::c().toString(day, QStringLiteral("MMMM yyyy")) : QString());
            data.values.insert(p.name.toLower() + QStringLiteral(".year"),
                               day.isValid() ? QString::number(day.year()) : QString());
        }
    }
    // Only fields that name a parameter are worked out here, before the choices, whose texts may
    // refer to them. Those built from columns have to wait for the rows.
    for (const DerivedField& d : def.derived)
        if (!d.parameter.isEmpty())
            data.values.insert(d.name.toLower(),
                               d.rule == DerivedField::Rule::Doctor
                                   ? text::DoctorName(data.values.value(d.parameter.toLower()))
                                   : UserOfCode(conn, data.values.value(d.parameter.toLower()), file, where));
    for (const Choice& c : def.choices) {
        // The key is trimmed and put in upper case, so a choice's keys match only when they are
        // written in upper case. A value without an entry takes the text of c.otherwise.
        const QString key = data.values.value(c.parameter.toLower()).trimmed().toUpper();
        // The text is filled from the values known at this moment: parameters, their derived
        // values and earlier choices. The title is stored only after this loop, and FetchReport
        // adds its own values later still.
        data.values.insert(c.name.toLower(), FillText(c.texts.value(key, c.otherwise), data.values));
    }
    data.values.insert(QStringLiteral("title"), def.title);

    // Without a source there are no rows or fields, so the form's references can resolve only to
    // values. Column and group tables stay empty.
    if (def.source.kind == DataSource::Kind::None) {
        ResolveForm(data, file);
        return data;
    }

    db::Params args;
    for (const SourceArgument& arg : def.source.arguments) {
        const auto v = body.ParameterValue(arg.parameter);
        // No value and a null value are different things: a missing one stops the report, while a
        // null one goes to the source as an argument.
        if (!v)
            throw ReportError(file,
                              where + QStringLiteral("parameter \"") + def.parameters.at(arg.parameter).name +
                                  QStringLiteral("\" has no value."));
        QVariant value = *v;
        // The shift changes only what the source receives. With addDays 1, 2026-12-16 is sent as
        // 2026-12-17, while the page still prints the date stored in data.values. A null has no
        // day to move.
        if (arg.addDays != 0 && !value.isNull()) {
            if (value.typeId() == QMetaType::QDate)
                value = value.toDate().addDays(arg.addDays);
            else
                value = value.toDateTime().addDays(arg.addDays);
        }
        args << value;
    }

    db::Recordset rs;
    try {
        rs = def.source.kind == DataSource::Kind::Statement ? conn.open(def.source.text, args)
                                                            : conn.callProc(def.source.text, args);
    } catch (const db::DbError& e) {
        throw ReportError(file, where + QStringLiteral("the data source failed: ") + e.Description());
    }
    data.fields = rs.FieldNames();
    data.rows = rs.TakeRows();
    // Rich text is made plain before anything is derived, so the parts of derived columns, the
    // sort and the printed cells all see the plain text.
    for (QVariantList& row : data.rows)
        for (QVariant& value : row)
            ReadAsText(value);
    for (const DerivedField& d : def.derived) {
        if (!d.parameter.isEmpty())
            continue; // a value of the report, named above
        QVector<int> parts;
        for (const QString& part : d.parts) {
            parts << FieldOf(data.fields, part);
            if (parts.back() < 0)
                throw ReportError(file, where + QStringLiteral("the part \"") + part + QStringLiteral("\" of \"") +
                                            d.name + QStringLiteral("\" does not exist in the data source."));
        }
        // The names go in after the parts were looked up, so a derived field can build on earlier
        // ones but not on itself. Every row must get one value for each name added here, in the
        // same order, or all later column indexes would point at the wrong value.
        data.fields << d.name;
        if (!d.code.isEmpty())
            data.fields << d.code;
        for (QVariantList& row : data.rows) {
            // Returns a copy of the value, so the parts do not depend on the row's storage, which
            // may move when a value is appended.
            const auto part = [&](int i) { return row.at(parts.at(i)); };
            switch (d.rule) {
            case DerivedField::Rule::Address: {
                QStringList texts;
                for (const int f : parts)
                    texts << row.at(f).toString();
                row << text::AddressLine(texts);
                break;
            }
            case DerivedField::Rule::Diagnosis: {
                const text::VisitDiagnosis dx =
                    text::VisitDiagnosisOf(part(0), part(1), part(2), part(3), part(4), QString());
                row << dx.text;
                // The code stays empty when there is none or when it is already the printed text,
                // so that it does not appear twice. Otherwise it is set into the form: "({code})"
                // with the code X1 gives "(X1)". The form is copied first because replace changes
                // the text it is called on.
                if (!d.code.isEmpty())
                    row << (dx.code.isEmpty() || dx.code == dx.text
                                ? QString()
                                : QString(d.codeForm).replace(QStringLiteral("{code}"), dx.code));
                break;
            }
            case DerivedField::Rule::User:
                row << text::UserName(part(0), part(1), part(2), part(3), part(4));
                break;
            case DerivedField::Rule::Disposition:
                // Of the second part only its presence matters: a null or a text of blanks counts
                // as absent.
                row << text::DispositionLabel(part(0).toString(),
                                              !part(1).isNull() && !part(1).toString().trimmed().isEmpty(),
                                              text::DispositionSchemeOf(part(2), part(3)));
                break;
            case DerivedField::Rule::Account:
                row << text::AccountLabel(part(0), part(1), part(2));
                break;
            case DerivedField::Rule::Doctor:
                row << text::DoctorName(part(0), part(1), part(2));
                break;
            case DerivedField::Rule::AttendingDoctor:
                row << text::AttendingDoctorName(part(0), part(1), part(2), part(3), part(4), part(5), part(6));
                break;
            }
        }
    }

    // Done after the derived fields were appended, so columns can show them. Both lists grow by
    // one for each column, and an index of -1 tells CellText to use the pieces instead.
    for (int c = 0; c < def.columns.size(); ++c) {
        const Column& col = def.columns.at(c);
        if (!col.field.isEmpty()) {
            const int f = FieldOf(data.fields, col.field);
            if (f < 0)
                throw ReportError(file,
                                  where + QStringLiteral("column \"") + col.field +
                                      QStringLiteral("\" does not exist in the data source."));
            data.columnField.push_back(f);
            data.columnPieces.push_back({});
        } else {
            data.columnField.push_back(-1);
            data.columnPieces.push_back(PiecesOf(col.pattern, data.fields, file, where));
        }
    }
    for (const Group& g : def.groups) {
        const int f = FieldOf(data.fields, g.field);
        if (f < 0)
            throw ReportError(file,
                              where + QStringLiteral("group column \"") + g.field +
                                  QStringLiteral("\" does not exist in the data source."));
        data.groupField.push_back(f);
        // A group sorts by its own field unless it names another, for example a month's number in
        // place of its name.
        int sortBy = f;
        if (!g.sortField.isEmpty()) {
            sortBy = FieldOf(data.fields, g.sortField);
            if (sortBy < 0)
                throw ReportError(file,
                                  where + QStringLiteral("group sort column \"") + g.sortField +
                                      QStringLiteral("\" does not exist in the data source."));
        }
        data.groupSortField.push_back(sortBy);
        QVector<int> named;
        for (const QString& c : g.headerColumns) {
            named << FieldOf(data.fields, c);
            if (named.last() < 0)
                throw ReportError(file,
                                  where + QStringLiteral("group header column \"") + c +
                                      QStringLiteral("\" does not exist in the data source."));
        }
        data.groupHeaderFields.push_back(named);
        data.groupSumColumns.push_back(SumColumns(def, g.footer.sums, file, where));
    }
    data.totalSumColumns = SumColumns(def, def.totals.sums, file, where);
    // Runs after the derived columns exist, because the form's fields and conditions may name
    // them.
    ResolveForm(data, file);

    // Groups come out in the order of their values (or of their sort columns), rows keeping the
    // source's order inside. Sources mostly send them in that order already: then the rows are
    // left as they are.
    if (!data.groupField.isEmpty())
        SortRows(data.rows, data.groupSortField);
    return data;
}

} // namespace

// The number a cell holds, or none for null and for anything that does not read as one. Numeric
// types convert directly, and a Boolean counts as 1 or 0. Other types are read through their text,
// so "12.50" is 12.5.
std::optional<double> CellNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return value.toDouble();
    default:
        break;
    }
    return TextNumber(TextOf(value));
}

// Shortcut for a table column, which brings its own format and decimals.
QString FormatCell(const QVariant& value, const Column& column)
{
    return FormatValue(value, column.format, column.decimals);
}

// Turns a raw value into its printed form. Null prints as nothing, and a value that does not fit
// the format prints as its own text rather than being dropped, so a remark in a number column
// stays readable.
QString FormatValue(const QVariant& value, CellFormat format, int decimals)
{
    if (value.isNull())
        return {};
    switch (format) {
    case CellFormat::Number:
    case CellFormat::Money: {
        const auto n = CellNumber(value);
        if (!n)
            return value.toString();
        // The locale is fixed to US English, so the machine's settings do not change the
        // separators: 1234.5 with two decimals prints as "1,234.50".
        static const QLocale locale(QLocale::English, QLocale::UnitedStates);
        return locale.toString(*n, 'f', decimals);
    }
    case CellFormat::Date:
    case CellFormat::DateTime:
    case CellFormat::Time: {
        QDate date;
        QTime time;
        if (value.typeId() == QMetaType::QDateTime) {
            date = value.toDateTime().date();
            time = value.toDateTime().time();
        } else if (value.typeId() == QMetaType::QDate) {
            date = value.toDate();
            // A plain date has no clock time, so it prints as midnight where the format asks for
            // one.
            time = QTime(0, 0);
        } else if (const QString text = TextOf(value); !ReadIsoDate(text, date, time)) {
            // The general parser runs only for texts that are not in the stored form. What it
            // cannot read either is printed unchanged.
            const QDateTime dt = text::ParseDateTime(text);
            if (!dt.isValid())
                return text;
            date = dt.date();
            time = dt.time();
        }
        if (format == CellFormat::Date)
            return text::FormatDate(date);
        if (format == CellFormat::Time)
            return text::FormatClock(time);
        return text::FormatDateTime(date, time);
    }
    case CellFormat::Text:
        break;
    }
    return TextOf(value);
}

// The text of one table cell. A column bound to a field prints through its format; one with a
// pattern joins its pieces and trims the ends, so "{A} {B}" with A null and B "x" gives "x"
// without the leading blank.
QString CellText(const BodyData& body, int row, int column)
{
    const QVariantList& r = body.rows.at(row);
    const int field = body.columnField.at(column);
    if (field >= 0)
        return FormatCell(r.at(field), body.def->columns.at(column));
    return JoinPieces(body.columnPieces.at(column), &r, body.values).trimmed();
}

// The text of one form field. A negative row means there is none: a bound column is then empty,
// while a pattern keeps its literals and values. The values come from the caller instead of the
// body, and unlike in CellText the result is not trimmed.
QString FormText(const BodyData& body, int section, int field, int row, const QHash<QString, QString>& values)
{
    const QVector<BodyData::Piece>& pieces = body.sectionPieces.at(section).at(field);
    const FormField& def = body.def->sections.at(section).fields.at(field);
    const QVariantList* r = row >= 0 ? &body.rows.at(row) : nullptr;
    if (!def.field.isEmpty())
        return r ? FormatValue(r->at(pieces.first().field), def.format, def.decimals) : QString();
    return JoinPieces(pieces, r, values);
}

// Tells whether a section's condition holds for the row. A condition on a parameter needs no row.
// One on a column without a row tests an empty text, so Empty holds and NotEmpty does not.
bool SectionShown(const BodyData& body, int section, int row)
{
    const Condition& when = body.def->sections.at(section).when;
    if (when.test == Condition::Test::Always)
        return true;
    QString value;
    if (when.parameter >= 0) {
        value = body.values.value(body.def->parameters.at(when.parameter).name.toLower());
    } else if (row >= 0) {
        // The column's plain text is compared, not its printed form, so a condition must expect
        // the value as the source gives it.
        value = body.rows.at(row).at(body.conditionField.at(section)).toString();
    }
    // Compared as the server compares text: trailing blanks and case do not count.
    while (!value.isEmpty() && value.back().isSpace())
        value.chop(1);
    switch (when.test) {
    case Condition::Test::Empty:
        return value.trimmed().isEmpty();
    case Condition::Test::NotEmpty:
        return !value.trimmed().isEmpty();
    case Condition::Test::Equals:
    case Condition::Test::NotEquals: {
        QString expected = when.value;
        while (!expected.isEmpty() && expected.back().isSpace())
            expected.chop(1);
        const bool equal = value.compare(expected, Qt::CaseInsensitive) == 0;
        // One line serves both tests: for Equals the left side is true and the result is equal
        // itself, for NotEquals it is false and the result is the opposite.
        return (when.test == Condition::Test::Equals) == equal;
    }
    case Condition::Test::Always:
        break;
    }
    return true;
}

// Replaces each {Name} by its value. Unlike PiecesOf it throws nothing: an unknown name becomes an
// empty text. The text is gone through once, so braces inside an inserted value are not read as
// references.
QString FillText(const QString& text, const QHash<QString, QString>& values)
{
    if (!text.contains(u'{'))
        return text;
    static const QRegularExpression ref(QStringLiteral("\\{([^{}]*)\\}"));
    QString out;
    qsizetype at = 0;
    auto it = ref.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        out += values.value(m.captured(1).trimmed().toLower());
        at = m.capturedEnd();
    }
    out += text.mid(at);
    return out;
}

// Fetches the main body first and then the subreports over the same connection. A ReportError from
// any of them leaves the method, so the caller gets a whole report or none.
ReportData FetchReport(const Report& report, db::Connection& conn)
{
    KeepLargeBuffers();
    ReportData data;
    const ReportDefinition& def = report.Definition();
    data.file = def.file;
    data.paper = def.paper;
    data.orientation = def.orientation;
    data.main = FetchBody(report.Main(), def.file, conn);
    // These values go in after FetchBody, so they replace parameters of the same names.
    data.main.values.insert(QStringLiteral("text1"), report.Text(1));
    data.main.values.insert(QStringLiteral("text2"), report.Text(2));
    // The time is taken once and used for the main body, the subreports and the foot line, so all
    // of them show the same moment.
    const QString printed = text::FormatDateTime(db::EmbeddedNow());
    data.main.values.insert(QStringLiteral("printdate"), printed);
    // {PrintedBy}: the file's parameter of that name when given, else the user who prints.
    if (data.main.values.value(QStringLiteral("printedby")).trimmed().isEmpty())
        data.main.values.insert(QStringLiteral("printedby"), report.PrintedBy().trimmed());
    // The line at the foot of every page names the same user as {PrintedBy}.
    const QString printedBy = data.main.values.value(QStringLiteral("printedby")).trimmed();
    data.printedLine = printedBy.isEmpty() ? QStringLiteral("Printed on ") + printed
                                           : QStringLiteral("Printed by ") + printedBy + QStringLiteral(" on ") + printed;
    // Unopened subreports are left out, so a position in data.subreports need not be the position
    // in the report's own list.
    for (const ReportBody* sub : report.Subreports()) {
        if (!sub->Opened())
            continue;
        data.subreports.push_back(FetchBody(*sub, def.file, conn));
        data.subreports.last().values.insert(QStringLiteral("printdate"), printed);
    }
    // The report numbers its two sections from 1, the arrays from 0: pictures[0] holds
    // Pictures(1).
    for (int s = 0; s < 2; ++s) {
        data.pictures[s] = report.Pictures(s + 1);
        data.sectionHeight[s] = report.SectionHeight(s + 1);
    }
    return data;
}

} // namespace reports
