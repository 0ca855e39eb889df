#pragma once

// Every value a layout file prints, read from the file itself: each column of a table under its
// heading, each caption of a form or of a header line with the value it prints after it, each
// value a form prints without a caption (named by its own text in the layout, "{Sex} / {Age} yrs"),
// each group heading and each total. The print tables (WindowPrintValues.h) must read each of them
// against the stored value it stands for, or say in their exceptions why it is not read.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <optional>

namespace layout_captions {

enum class Kind
{
    Column,  // a column of a table, by its heading
    Caption, // a text a form or a header line prints its value after, or the value's own text
    Group,   // a group's heading, by "[group " and its column "]"
    Total,   // a total's label, with the heading of the column it adds up ("label / heading")
};

struct PrintedValue
{
    QString body; // the subreport's name; empty for the report's own
    Kind kind = Kind::Caption;
    QString caption;
    QStringList reads; // the data columns and parameters it prints
    bool given = false; // it prints only what the caller gave (parameters) and the fixed names
    bool ofGroup = false; // a total of a group's lines, under each group
};

// The names every report's texts may hold beside its own: the two hospital texts of the report
// engine, the title, the printing moment and the page numbers.
inline bool FixedName(const QString& name)
{
    static const QStringList fixed{QStringLiteral("text1"), QStringLiteral("text2"), QStringLiteral("title"),
                                   QStringLiteral("printdate"), QStringLiteral("page"), QStringLiteral("pages")};
    return fixed.contains(name.section(u'.', 0, 0).trimmed().toLower());
}

// A text of the layout cut into the values it prints: each placeholder joins the caption written
// before it ("Visit No.: {IdNum}"); a placeholder after a literal without a colon ("{Age} / {Sex}")
// or right after another belongs to the same value; one after a gap of blanks alone, or at the
// start, prints a value of its own, named by its text up to the next caption. Each value as
// (caption, reads); a caption of fixed names only (the hospital's name) reads those names.
inline QVector<std::pair<QString, QStringList>> ValuesOfText(const QString& text)
{
    static const QRegularExpression ref(QStringLiteral("\\{([^{}]*)\\}"));
    QVector<std::pair<QString, QStringList>> values;
    qsizetype at = 0;
    bool open = false; // a value is being read
    QString ownText;   // the uncaptioned value's text so far
    const auto close = [&] {
        if (open && values.back().first.isEmpty())
            values.back().first = ownText.trimmed();
        open = false;
        ownText.clear();
    };
    for (const QRegularExpressionMatch& m : ref.globalMatch(text)) {
        const QString literal = text.mid(at, m.capturedStart() - at);
        const QString name = m.captured(1).trimmed();
        at = m.capturedEnd();
        const QString trimmed = literal.trimmed();
        if (trimmed.contains(u':')) {
            close();
            // The caption: the literal's last run after a wide gap, up to its colon.
            QString caption = trimmed.section(QStringLiteral("   "), -1).trimmed();
            values.push_back({caption, {name}});
            open = true;
            continue;
        }
        if (open && (literal.isEmpty() || !trimmed.isEmpty() || !literal.contains(QStringLiteral("  ")))) {
            values.back().second << name;
            ownText += literal + m.captured(0);
            continue;
        }
        close();
        values.push_back({QString(), {name}});
        // Its text from the words written before it ("Printed by {PrintedBy}").
        const QString words = literal.section(QStringLiteral("   "), -1).trimmed();
        ownText = words.isEmpty() ? m.captured(0) : words + u' ' + m.captured(0);
        open = true;
    }
    if (open && values.back().first.isEmpty()) {
        // The uncaptioned value's text runs on to the next gap ("{Sex} / {Age} yrs").
        ownText += text.mid(at).section(QStringLiteral("   "), 0, 0);
    }
    close();
    return values;
}

inline QStringList Placeholders(const QString& text)
{
    static const QRegularExpression ref(QStringLiteral("\\{([^{}]*)\\}"));
    QStringList names;
    for (const QRegularExpressionMatch& m : ref.globalMatch(text))
        names << m.captured(1).trimmed();
    return names;
}

// A form's field: where it stands and what it prints.
struct Placed
{
    int left = 0, top = 0, width = 0, height = 0;
    QString text;      // its text, a data column written as "{Column}"
    QStringList reads; // empty for a fixed text
};

inline Placed PlacedOf(const QJsonObject& f)
{
    Placed p{f.value(QStringLiteral("left")).toInt(), f.value(QStringLiteral("top")).toInt(),
             f.value(QStringLiteral("width")).toInt(), f.value(QStringLiteral("height")).toInt(), {}, {}};
    if (f.contains(QStringLiteral("field")))
        p.text = u'{' + f.value(QStringLiteral("field")).toString().trimmed() + u'}';
    else if (f.contains(QStringLiteral("parameter")))
        p.text = u'{' + f.value(QStringLiteral("parameter")).toString().trimmed() + u'}';
    else
        p.text = f.value(QStringLiteral("text")).toString();
    p.reads = Placeholders(p.text);
    return p;
}

// The caption a form prints a field's value after: a fixed text ending in a colon on its line, the
// nearest to its left; else a fixed text standing just above it at its left edge (a heading over a
// block: "FINDINGS").
inline QString LabelOf(const QVector<Placed>& fields, const Placed& value)
{
    const Placed* best = nullptr;
    for (const Placed& f : fields) {
        if (!f.reads.isEmpty() || !f.text.trimmed().endsWith(u':'))
            continue;
        const bool sameLine = qAbs(f.top - value.top) * 2 <= std::max(value.height, 1) && f.left < value.left &&
                              f.left + f.width <= value.left + 20;
        if (sameLine && (!best || f.left > best->left))
            best = &f;
    }
    if (best)
        return best->text.trimmed();
    for (const Placed& f : fields) {
        if (!f.reads.isEmpty() || f.text.trimmed().isEmpty())
            continue;
        const bool above =
            f.top < value.top && value.top - (f.top + f.height) <= 120 && qAbs(f.left - value.left) <= 20;
        if (above)
            return f.text.trimmed();
    }
    return {};
}

inline QString ColumnCaption(const QJsonObject& column)
{
    const QString caption = column.value(QStringLiteral("caption")).toString().trimmed();
    if (!caption.isEmpty())
        return caption;
    const QString field = column.value(QStringLiteral("field")).toString().trimmed();
    return u'(' + (field.isEmpty() ? column.value(QStringLiteral("text")).toString() : field) + u')';
}

// The names of a body that hold what the caller gives: its parameters, the texts chosen by them and
// the users named by them, in lower case.
inline QStringList GivenNames(const QJsonObject& body)
{
    QStringList names;
    for (const char* key : {"parameters", "choices", "users"})
        for (const QJsonValue& v : body.value(QString::fromLatin1(key)).toArray()) {
            const QJsonObject o = v.toObject();
            if (QLatin1String(key) != u"users" || o.contains(QStringLiteral("parameter")))
                names << o.value(QStringLiteral("name")).toString().trimmed().toLower();
        }
    return names;
}

// The values one body of a layout prints, as written in it.
inline QVector<PrintedValue> ValuesOfBodyAsWritten(const QJsonObject& body, const QString& name)
{
    QVector<PrintedValue> values;
    const auto lines = [&](const char* key) {
        for (const QJsonValue& l : body.value(QString::fromLatin1(key)).toArray())
            for (const auto& [caption, reads] : ValuesOfText(l.toObject().value(QStringLiteral("text")).toString()))
                values.push_back({name, Kind::Caption, caption, reads});
    };
    lines("reportHeader");
    lines("pageHeader");

    QHash<QString, QString> headings; // a column's field: its heading
    for (const QJsonValue& c : body.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject co = c.toObject();
        const QString field = co.value(QStringLiteral("field")).toString().trimmed();
        // A column shows one data column, or a text of several ("{LastName}, {FirstName}").
        const QStringList reads =
            field.isEmpty() ? Placeholders(co.value(QStringLiteral("text")).toString()) : QStringList{field};
        values.push_back({name, Kind::Column, ColumnCaption(co), reads});
        if (!field.isEmpty())
            headings.insert(field.toLower(), ColumnCaption(co));
    }
    const auto totals = [&](const QJsonObject& t, bool ofGroup) {
        const QString label = t.value(QStringLiteral("label")).toString().trimmed();
        const QJsonArray sums = t.value(QStringLiteral("sum")).toArray();
        if (sums.isEmpty() && !label.isEmpty())
            values.push_back({name, Kind::Total, label, Placeholders(label), false, ofGroup});
        for (const QJsonValue& s : sums)
            values.push_back({name, Kind::Total,
                              label + QStringLiteral(" / ") +
                                  headings.value(s.toString().trimmed().toLower(), s.toString()),
                              {s.toString().trimmed()}, false, ofGroup});
    };
    // A form paints no group heading of its own: its group header section prints what heads the group.
    const bool form = !body.value(QStringLiteral("sections")).toArray().isEmpty();
    for (const QJsonValue& g : body.value(QStringLiteral("groups")).toArray()) {
        const QJsonObject go = g.toObject();
        const QString field = go.value(QStringLiteral("field")).toString().trimmed();
        QStringList reads{field};
        for (const QJsonValue& w : go.value(QStringLiteral("with")).toArray())
            reads << w.toString().trimmed();
        if (!form)
            values.push_back({name, Kind::Group, QStringLiteral("[group ") + field + u']', reads});
        if (go.contains(QStringLiteral("footer")))
            totals(go.value(QStringLiteral("footer")).toObject(), true);
    }
    if (body.contains(QStringLiteral("totals")))
        totals(body.value(QStringLiteral("totals")).toObject(), false);
    lines("footer");
    lines("reportFooter");

    // The fixed texts of the sections before the detail lines, in the order they print: the last over
    // a detail field's left edge heads its column.
    const QJsonArray sections = body.value(QStringLiteral("sections")).toArray();
    QVector<Placed> before;
    QStringList grouped; // the fields the groups are headed by
    for (const QJsonValue& g : body.value(QStringLiteral("groups")).toArray())
        grouped << g.toObject().value(QStringLiteral("field")).toString().trimmed().toLower();
    for (const QJsonValue& s : sections) {
        if (s.toObject().value(QStringLiteral("kind")).toString() == u"detail")
            break;
        QVector<Placed> texts;
        for (const QJsonValue& f : s.toObject().value(QStringLiteral("fields")).toArray())
            if (const Placed p = PlacedOf(f.toObject()); p.reads.isEmpty() && !p.text.trimmed().isEmpty())
                texts << p;
        std::stable_sort(texts.begin(), texts.end(), [](const Placed& a, const Placed& b) { return a.top < b.top; });
        before << texts;
    }
    for (const QJsonValue& s : sections) {
        const QString kind = s.toObject().value(QStringLiteral("kind")).toString();
        QVector<Placed> fields;
        for (const QJsonValue& f : s.toObject().value(QStringLiteral("fields")).toArray())
            fields << PlacedOf(f.toObject());
        for (const Placed& f : fields) {
            if (f.reads.isEmpty())
                continue;
            const auto ofText = ValuesOfText(f.text);
            // A group's heading: its field printed alone, without a caption, in a group's header section.
            if (kind == u"groupHeader" && ofText.size() == 1 && f.reads.size() == 1 &&
                f.text == u'{' + f.reads.front() + u'}' && grouped.contains(f.reads.front().toLower()) &&
                (!form || LabelOf(fields, f).isEmpty())) {
                if (form)
                    values.push_back({name, Kind::Group, QStringLiteral("[group ") + f.reads.front() + u']', f.reads});
                continue;
            }
            for (auto [caption, reads] : ofText) {
                // A field that is one value without a caption of its own: its label beside or above it;
                // a detail line's field without one is a column, headed by the text over its left edge.
                Kind as = Kind::Caption;
                if (ofText.size() == 1 && !f.text.contains(u':')) {
                    const QString label = LabelOf(fields, f);
                    const auto heading = std::find_if(before.rbegin(), before.rend(), [&f](const Placed& h) {
                        return qAbs(h.left - f.left) <= 20 && h.width <= 2 * f.width;
                    });
                    if (!label.isEmpty())
                        caption = label;
                    else if (kind == u"detail" && f.reads.size() == 1 && f.text == u'{' + f.reads.front() + u'}' &&
                             heading != before.rend()) {
                        caption = heading->text.trimmed();
                        as = Kind::Column;
                    }
                }
                values.push_back({name, as, caption, reads});
            }
        }
    }
    return values;
}

// The values one body of a layout prints; `inherited` the given names of the report it prints in.
inline QVector<PrintedValue> ValuesOfBody(const QJsonObject& body, const QString& name,
                                          const QStringList& inherited)
{
    QVector<PrintedValue> values = ValuesOfBodyAsWritten(body, name);
    const QStringList given = GivenNames(body) + inherited;
    for (PrintedValue& v : values)
        v.given = !v.reads.isEmpty() && std::all_of(v.reads.begin(), v.reads.end(), [&given](const QString& r) {
            return FixedName(r) || given.contains(r.section(u'.', 0, 0).trimmed().toLower());
        });
    return values;
}

// Every value a layout prints, of its own body and of each subreport.
inline QVector<PrintedValue> ValuesOfLayout(const QJsonObject& root)
{
    QVector<PrintedValue> values = ValuesOfBody(root, QString(), {});
    const QJsonObject subs = root.value(QStringLiteral("subreports")).toObject();
    for (auto it = subs.begin(); it != subs.end(); ++it)
        values << ValuesOfBody(it.value().toObject(), it.key(), GivenNames(root));
    return values;
}

inline QVector<PrintedValue> ValuesOfLayoutFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ValuesOfLayout(QJsonDocument::fromJson(file.readAll()).object());
}

} // namespace layout_captions
