#include "reports/ReportDefinition.h"

#include "db/Dialect.h"
#include "db/SqlTokens.h"
#include "reports/ReportError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace reports {

namespace {

// Raised while reading; turned into a ReportError that names the file.
struct Fault
{
    QString text;
};

[[noreturn]] void Fail(const QString& text)
{
    throw Fault{text};
}

QString Lower(const QString& s)
{
    return s.trimmed().toLower();
}

QString TextOf(const QJsonObject& o, const QString& key, const QString& where, bool required)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull()) {
        if (required)
            Fail(where + QStringLiteral(" has no \"") + key + QStringLiteral("\"."));
        return {};
    }
    if (!v.isString())
        Fail(where + QStringLiteral(": \"") + key + QStringLiteral("\" must be a text."));
    return v.toString();
}

// Checks the {Name} references of `text` against the names allowed where it stands.
void CheckPlaceholders(const QString& text, const QSet<QString>& allowed, const QString& where)
{
    for (const QString& name : PlaceholdersOf(text)) {
        if (!allowed.contains(name.toLower()))
            Fail(where + QStringLiteral(" refers to {") + name +
                 QStringLiteral("}, which is no parameter or value of the report."));
    }
}

QSet<QString> Names(const QStringList& fixed, const BodyDefinition& body)
{
    QSet<QString> names;
    for (const QString& f : fixed)
        names.insert(f.toLower());
    for (const QString& n : body.ValueNames())
        names.insert(n);
    return names;
}

ParamType ParamTypeOf(const QString& s, const QString& where)
{
    const QString t = Lower(s);
    if (t.isEmpty() || t == QStringLiteral("text"))
        return ParamType::Text;
    if (t == QStringLiteral("number"))
        return ParamType::Number;
    if (t == QStringLiteral("date"))
        return ParamType::Date;
    if (t == QStringLiteral("datetime"))
        return ParamType::DateTime;
    if (t == QStringLiteral("boolean"))
        return ParamType::Boolean;
    Fail(where + QStringLiteral(": unknown type \"") + s + QStringLiteral("\"."));
}

CellFormat FormatOf(const QString& s, const QString& where)
{
    const QString t = Lower(s);
    if (t.isEmpty() || t == QStringLiteral("text"))
        return CellFormat::Text;
    if (t == QStringLiteral("number"))
        return CellFormat::Number;
    if (t == QStringLiteral("money"))
        return CellFormat::Money;
    if (t == QStringLiteral("date"))
        return CellFormat::Date;
    if (t == QStringLiteral("datetime"))
        return CellFormat::DateTime;
    if (t == QStringLiteral("time"))
        return CellFormat::Time;
    Fail(where + QStringLiteral(": unknown format \"") + s + QStringLiteral("\"."));
}

Qt::Alignment AlignOf(const QString& s, Qt::Alignment fallback, const QString& where)
{
    const QString t = Lower(s);
    if (t.isEmpty())
        return fallback;
    if (t == QStringLiteral("left"))
        return Qt::AlignLeft;
    if (t == QStringLiteral("center"))
        return Qt::AlignHCenter;
    if (t == QStringLiteral("right"))
        return Qt::AlignRight;
    Fail(where + QStringLiteral(": unknown alignment \"") + s + QStringLiteral("\"."));
}

LineStyle StyleOf(const QString& s, const QString& where)
{
    const QString t = Lower(s);
    if (t.isEmpty() || t == QStringLiteral("normal"))
        return LineStyle::Normal;
    if (t == QStringLiteral("title"))
        return LineStyle::Title;
    if (t == QStringLiteral("heading"))
        return LineStyle::Heading;
    if (t == QStringLiteral("small"))
        return LineStyle::Small;
    Fail(where + QStringLiteral(": unknown style \"") + s + QStringLiteral("\"."));
}

QVector<TextLine> LinesOf(const QJsonObject& o, const QString& key, const QSet<QString>& allowed)
{
    QVector<TextLine> lines;
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return lines;
    if (!v.isArray())
        Fail(QStringLiteral("\"") + key + QStringLiteral("\" must be a list of lines."));
    const QJsonArray arr = v.toArray();
    for (int i = 0; i < arr.size(); ++i) {
        const QString where = key + u'[' + QString::number(i) + u']';
        TextLine line;
        if (arr.at(i).isString()) {
            line.text = arr.at(i).toString();
        } else if (arr.at(i).isObject()) {
            const QJsonObject lo = arr.at(i).toObject();
            line.text = TextOf(lo, QStringLiteral("text"), where, true);
            line.style = StyleOf(TextOf(lo, QStringLiteral("style"), where, false), where);
            line.align = AlignOf(TextOf(lo, QStringLiteral("align"), where, false), Qt::AlignHCenter, where);
        } else {
            Fail(where + QStringLiteral(" must be a text or an object."));
        }
        CheckPlaceholders(line.text, allowed, where);
        lines.push_back(line);
    }
    return lines;
}

// Words that change data or the session, or start another statement: the server needs no ';'
// between two statements, so "SELECT 1 DELETE FROM t" is two of them.
bool ChangesData(QStringView word)
{
    static const QStringList words{
        QStringLiteral("INSERT"),      QStringLiteral("UPDATE"),      QStringLiteral("DELETE"),
        QStringLiteral("MERGE"),       QStringLiteral("TRUNCATE"),    QStringLiteral("DROP"),
        QStringLiteral("ALTER"),       QStringLiteral("CREATE"),      QStringLiteral("INTO"),
        QStringLiteral("EXEC"),        QStringLiteral("EXECUTE"),     QStringLiteral("GRANT"),
        QStringLiteral("REVOKE"),      QStringLiteral("DENY"),        QStringLiteral("BULK"),
        QStringLiteral("DBCC"),        QStringLiteral("BACKUP"),      QStringLiteral("RESTORE"),
        QStringLiteral("SHUTDOWN"),    QStringLiteral("KILL"),        QStringLiteral("USE"),
        QStringLiteral("SET"),         QStringLiteral("DECLARE"),     QStringLiteral("WAITFOR"),
        QStringLiteral("RECONFIGURE"), QStringLiteral("OPENROWSET"),  QStringLiteral("OPENDATASOURCE"),
        QStringLiteral("OPENQUERY"),   QStringLiteral("ATTACH"),      QStringLiteral("DETACH"),
        QStringLiteral("PRAGMA"),      QStringLiteral("VACUUM"),      QStringLiteral("REINDEX"),
        QStringLiteral("BEGIN"),       QStringLiteral("COMMIT"),      QStringLiteral("ROLLBACK"),
        QStringLiteral("SAVE"),        QStringLiteral("CHECKPOINT")};
    for (const QString& w : words) {
        if (word.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// One SELECT statement that reads only: a second statement, a word that changes data, a word of
// SQLite's own dialect, or a quote or comment the two servers could read differently is refused. Quoted texts and
// comments are passed over. Answers the number of '?' marks.
int CheckStatement(const QString& sql)
{
    const QString oneSelect = QStringLiteral("the data source must be one SELECT statement.");
    const QList<db::SqlToken> tokens = db::TokenizeSql(sql);
    bool first = true;
    bool ended = false; // after a ';'
    int marks = 0;
    for (const db::SqlToken& t : tokens) {
        const QStringView text = db::TokenText(sql, t);
        if (!t.closed)
            Fail(t.kind == db::SqlTokenKind::BlockComment ? QStringLiteral("the statement has an unclosed comment.")
                                                          : QStringLiteral("the statement has an unclosed quote."));
        if (t.kind == db::SqlTokenKind::BlockComment && text.mid(2).contains(u"/*"))
            Fail(QStringLiteral("the statement has a comment inside a comment."));
        // SQLite ends a line comment at a line feed only; a lone carriage return is read
        // differently by the two servers.
        if (t.kind == db::SqlTokenKind::LineComment && text.indexOf(u'\r') >= 0 &&
            text.indexOf(u'\r') != text.size() - 1)
            Fail(QStringLiteral("the statement has a carriage return inside a comment."));
        if (t.kind == db::SqlTokenKind::QuotedName && text.startsWith(u'`'))
            Fail(QStringLiteral("the statement quotes a name with `, which the server does not read."));
        if (!t.IsCode())
            continue;
        if (ended || (first && !db::IsWord(sql, t, u"SELECT")))
            Fail(oneSelect);
        first = false;
        if (t.kind == db::SqlTokenKind::Word && ChangesData(text))
            Fail(QStringLiteral("the data source may only read: \"") + text.toString() +
                 QStringLiteral("\" is not allowed outside quotes."));
        if (t.kind == db::SqlTokenKind::Symbol && text == u";")
            ended = true;
        else if (t.kind == db::SqlTokenKind::Symbol && text == u"?")
            ++marks;
    }
    if (first)
        Fail(oneSelect);
    // Both databases refuse it: a file edited for the embedded database fails here, not on the server.
    if (const QList<db::DialectFault> faults = db::SqliteDialectFaults(sql); !faults.isEmpty())
        Fail(QStringLiteral("the statement uses \"") + faults.first().word +
             QStringLiteral("\", which SQL Server does not read."));
    return marks;
}

DataSource SourceOf(const QJsonObject& root, const QVector<ParameterField>& params, const QString& where)
{
    DataSource src;
    const QJsonValue v = root.value(QStringLiteral("source"));
    if (v.isUndefined() || v.isNull())
        return src;
    if (!v.isObject())
        Fail(where + QStringLiteral("\"source\" must be an object."));
    const QJsonObject so = v.toObject();
    const QString statement = TextOf(so, QStringLiteral("statement"), where + QStringLiteral("source"), false);
    const QString procedure = TextOf(so, QStringLiteral("procedure"), where + QStringLiteral("source"), false);
    if (statement.isEmpty() == procedure.isEmpty())
        Fail(where + QStringLiteral("the source needs either a \"statement\" or a \"procedure\"."));

    const QJsonArray args = so.value(QStringLiteral("arguments")).toArray();
    for (int i = 0; i < args.size(); ++i) {
        const QString at = where + QStringLiteral("source argument ") + QString::number(i + 1);
        QString name;
        SourceArgument arg;
        if (args.at(i).isString()) {
            name = args.at(i).toString();
        } else if (args.at(i).isObject()) {
            const QJsonObject ao = args.at(i).toObject();
            name = TextOf(ao, QStringLiteral("parameter"), at, true);
            arg.addDays = ao.value(QStringLiteral("addDays")).toInt(0);
        } else {
            Fail(at + QStringLiteral(" must name a parameter."));
        }
        for (int p = 0; p < params.size(); ++p) {
            if (params.at(p).name.compare(name, Qt::CaseInsensitive) == 0)
                arg.parameter = p;
        }
        if (arg.parameter < 0)
            Fail(at + QStringLiteral(" names parameter \"") + name + QStringLiteral("\", which does not exist."));
        if (arg.addDays != 0) {
            const ParamType t = params.at(arg.parameter).type;
            if (t != ParamType::Date && t != ParamType::DateTime)
                Fail(at + QStringLiteral(": days can only be added to a date."));
        }
        src.arguments.push_back(arg);
    }

    if (!statement.isEmpty()) {
        src.kind = DataSource::Kind::Statement;
        src.text = statement;
        const int marks = CheckStatement(statement);
        if (marks != src.arguments.size())
            Fail(where + QStringLiteral("the statement has ") + QString::number(marks) +
                 QStringLiteral(" placeholders but ") + QString::number(src.arguments.size()) +
                 QStringLiteral(" arguments."));
    } else {
        static const QRegularExpression procName(
            QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.(dbo)?\\.?[A-Za-z0-9_]+)*$"));
        if (!procName.match(procedure).hasMatch())
            Fail(where + QStringLiteral("\"") + procedure + QStringLiteral("\" is not a procedure name."));
        src.kind = DataSource::Kind::Procedure;
        src.text = procedure;
    }
    return src;
}

Totals TotalsOf(const QJsonValue& v, const QSet<QString>& allowed, const QString& where)
{
    Totals t;
    if (v.isUndefined() || v.isNull())
        return t;
    if (!v.isObject())
        Fail(where + QStringLiteral(" must be an object."));
    const QJsonObject o = v.toObject();
    t.present = true;
    t.label = TextOf(o, QStringLiteral("label"), where, false);
    CheckPlaceholders(t.label, allowed, where);
    for (const QJsonValue& s : o.value(QStringLiteral("sum")).toArray())
        t.sums << s.toString();
    return t;
}

// A whole number of twips, 0 or more; `fallback` when absent.
int TwipsOf(const QJsonObject& o, const QString& key, const QString& where, int fallback = 0)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isDouble() || v.toDouble() < 0 || v.toDouble() != std::floor(v.toDouble()))
        Fail(where + QStringLiteral(": \"") + key + QStringLiteral("\" must be a whole number of twips, 0 or more."));
    return v.toInt();
}

// Digits after the point of a number or amount. Past 15 a double has no more digits to show.
int DecimalsOf(const QJsonObject& o, CellFormat format, const QString& where)
{
    const QJsonValue v = o.value(QStringLiteral("decimals"));
    if (v.isUndefined() || v.isNull())
        return format == CellFormat::Money ? 2 : 0;
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d < 0 || d > 15 || d != std::floor(d))
        Fail(where + QStringLiteral(": \"decimals\" must be a whole number from 0 to 15."));
    return static_cast<int>(d);
}

int ParameterNamed(const QVector<ParameterField>& params, const QString& name, const QString& where)
{
    for (int p = 0; p < params.size(); ++p) {
        if (params.at(p).name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    }
    Fail(where + QStringLiteral(" names parameter \"") + name + QStringLiteral("\", which does not exist."));
}

Condition ConditionOf(const QJsonValue& v, const QVector<ParameterField>& params, const QString& where)
{
    Condition c;
    if (v.isUndefined() || v.isNull())
        return c;
    if (!v.isObject())
        Fail(where + QStringLiteral(" must be an object."));
    const QJsonObject o = v.toObject();
    c.field = TextOf(o, QStringLiteral("field"), where, false);
    const QString parameter = TextOf(o, QStringLiteral("parameter"), where, false);
    if (c.field.isEmpty() == parameter.isEmpty())
        Fail(where + QStringLiteral(" needs either a \"field\" or a \"parameter\"."));
    if (!parameter.isEmpty())
        c.parameter = ParameterNamed(params, parameter, where);
    int tests = 0;
    if (o.contains(QStringLiteral("equals"))) {
        c.test = Condition::Test::Equals;
        c.value = o.value(QStringLiteral("equals")).toVariant().toString();
        ++tests;
    }
    if (o.contains(QStringLiteral("notEquals"))) {
        c.test = Condition::Test::NotEquals;
        c.value = o.value(QStringLiteral("notEquals")).toVariant().toString();
        ++tests;
    }
    if (o.contains(QStringLiteral("empty"))) {
        if (!o.value(QStringLiteral("empty")).isBool())
            Fail(where + QStringLiteral(": \"empty\" must be true or false."));
        c.test = o.value(QStringLiteral("empty")).toBool() ? Condition::Test::Empty : Condition::Test::NotEmpty;
        ++tests;
    }
    if (tests != 1)
        Fail(where + QStringLiteral(" needs one of \"equals\", \"notEquals\" or \"empty\"."));
    return c;
}

SectionKind SectionKindOf(const QString& s, const QString& where)
{
    static const std::pair<const char*, SectionKind> kinds[] = {{"reportheader", SectionKind::ReportHeader},
                                                                {"pageheader", SectionKind::PageHeader},
                                                                {"groupheader", SectionKind::GroupHeader},
                                                                {"detail", SectionKind::Detail},
                                                                {"groupfooter", SectionKind::GroupFooter},
                                                                {"reportfooter", SectionKind::ReportFooter},
                                                                {"pagefooter", SectionKind::PageFooter}};
    for (const auto& [name, kind] : kinds) {
        if (Lower(s) == QLatin1String(name))
            return kind;
    }
    Fail(where + QStringLiteral(": unknown section kind \"") + s + QStringLiteral("\"."));
}

FormField FieldOf(const QJsonObject& o, const QVector<ParameterField>& params, const QString& where)
{
    FormField f;
    f.field = TextOf(o, QStringLiteral("field"), where, false);
    const QString parameter = TextOf(o, QStringLiteral("parameter"), where, false);
    f.text = TextOf(o, QStringLiteral("text"), where, false);
    if (f.field.isEmpty() + parameter.isEmpty() + f.text.isEmpty() != 2)
        Fail(where + QStringLiteral(" needs one of \"field\", \"parameter\" or \"text\"."));
    if (!parameter.isEmpty())
        f.text = u'{' + params.at(ParameterNamed(params, parameter, where)).name + u'}';
    f.left = TwipsOf(o, QStringLiteral("left"), where);
    f.top = TwipsOf(o, QStringLiteral("top"), where);
    f.width = TwipsOf(o, QStringLiteral("width"), where);
    f.height = TwipsOf(o, QStringLiteral("height"), where);
    if (f.width == 0)
        Fail(where + QStringLiteral(": the width must be above 0."));
    f.size = o.value(QStringLiteral("size")).toDouble(8);
    if (f.size < 4 || f.size > 72)
        Fail(where + QStringLiteral(": the font size must be from 4 to 72 points."));
    f.bold = o.value(QStringLiteral("bold")).toBool(false);
    f.format = FormatOf(TextOf(o, QStringLiteral("format"), where, false), where);
    const bool numeric = f.format == CellFormat::Number || f.format == CellFormat::Money;
    f.align =
        AlignOf(TextOf(o, QStringLiteral("align"), where, false), numeric ? Qt::AlignRight : Qt::AlignLeft, where);
    f.decimals = DecimalsOf(o, f.format, where);
    f.canGrow = o.value(QStringLiteral("canGrow")).toBool(false);
    return f;
}

FormBox BoxOf(const QJsonObject& o, const QString& where)
{
    FormBox b;
    const QString shape = Lower(TextOf(o, QStringLiteral("shape"), where, false));
    if (shape == QStringLiteral("line"))
        b.shape = FormBox::Shape::Line;
    else if (!shape.isEmpty() && shape != QStringLiteral("rectangle"))
        Fail(where + QStringLiteral(": unknown shape \"") + shape + QStringLiteral("\"."));
    b.left = TwipsOf(o, QStringLiteral("left"), where);
    b.top = TwipsOf(o, QStringLiteral("top"), where);
    b.width = TwipsOf(o, QStringLiteral("width"), where);
    b.height = TwipsOf(o, QStringLiteral("height"), where);
    b.thickness = TwipsOf(o, QStringLiteral("thickness"), where, 20);
    if (b.thickness == 0)
        Fail(where + QStringLiteral(": the thickness must be above 0."));
    return b;
}

QVector<FormSection> SectionsOf(const QJsonValue& v, const BodyDefinition& body)
{
    QVector<FormSection> sections;
    if (v.isUndefined() || v.isNull())
        return sections;
    if (!v.isArray())
        Fail(QStringLiteral("\"sections\" must be a list."));
    const QJsonArray arr = v.toArray();
    for (int i = 0; i < arr.size(); ++i) {
        const QString at = QStringLiteral("sections[") + QString::number(i) + u']';
        if (!arr.at(i).isObject())
            Fail(at + QStringLiteral(" must be an object."));
        const QJsonObject so = arr.at(i).toObject();
        FormSection s;
        s.kind = SectionKindOf(TextOf(so, QStringLiteral("kind"), at, true), at);
        if (s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter) {
            const QString group = TextOf(so, QStringLiteral("group"), at, true);
            for (int g = 0; g < body.groups.size(); ++g) {
                if (body.groups.at(g).field.compare(group, Qt::CaseInsensitive) == 0)
                    s.group = g;
            }
            if (s.group < 0)
                Fail(at + QStringLiteral(" names group \"") + group + QStringLiteral("\", which does not exist."));
        }
        s.height = TwipsOf(so, QStringLiteral("height"), at);
        s.when = ConditionOf(so.value(QStringLiteral("when")), body.parameters, at + QStringLiteral(" condition"));
        const QJsonArray fields = so.value(QStringLiteral("fields")).toArray();
        for (int f = 0; f < fields.size(); ++f)
            s.fields.push_back(FieldOf(
                fields.at(f).toObject(), body.parameters, at + QStringLiteral(" field ") + QString::number(f + 1)));
        const QJsonArray boxes = so.value(QStringLiteral("boxes")).toArray();
        for (int b = 0; b < boxes.size(); ++b)
            s.boxes.push_back(BoxOf(boxes.at(b).toObject(), at + QStringLiteral(" box ") + QString::number(b + 1)));
        const QJsonArray charts = so.value(QStringLiteral("charts")).toArray();
        for (int c = 0; c < charts.size(); ++c) {
            const QString where = at + QStringLiteral(" chart ") + QString::number(c + 1);
            const QJsonObject co = charts.at(c).toObject();
            FormChart chart;
            chart.xField = TextOf(co, QStringLiteral("x"), where, true).trimmed();
            chart.yField = TextOf(co, QStringLiteral("y"), where, true).trimmed();
            chart.left = TwipsOf(co, QStringLiteral("left"), where);
            chart.top = TwipsOf(co, QStringLiteral("top"), where);
            chart.width = TwipsOf(co, QStringLiteral("width"), where);
            chart.height = TwipsOf(co, QStringLiteral("height"), where);
            if (chart.width <= 0 || chart.height <= 0)
                Fail(where + QStringLiteral(": the chart needs a width and a height."));
            s.charts.push_back(chart);
        }
        sections.push_back(s);
    }
    return sections;
}

BodyDefinition BodyOf(const QJsonObject& root, bool isMain, const QString& where)
{
    BodyDefinition body;
    body.title = TextOf(root, QStringLiteral("title"), where.isEmpty() ? QStringLiteral("the report") : where, false);

    const QJsonArray params = root.value(QStringLiteral("parameters")).toArray();
    for (int i = 0; i < params.size(); ++i) {
        const QString at = where + QStringLiteral("parameters[") + QString::number(i) + u']';
        if (!params.at(i).isObject())
            Fail(at + QStringLiteral(" must be an object."));
        const QJsonObject po = params.at(i).toObject();
        ParameterField f;
        f.name = TextOf(po, QStringLiteral("name"), at, true).trimmed();
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!ident.match(f.name).hasMatch())
            Fail(at + QStringLiteral(": \"") + f.name + QStringLiteral("\" is not a parameter name."));
        if (body.ParameterIndex(f.name) >= 0)
            Fail(at + QStringLiteral(": parameter \"") + f.name + QStringLiteral("\" is declared twice."));
        f.type = ParamTypeOf(TextOf(po, QStringLiteral("type"), at, false), at);
        if (po.contains(QStringLiteral("default"))) {
            f.hasDefault = true;
            f.defaultValue = po.value(QStringLiteral("default")).toVariant();
        }
        body.parameters.push_back(f);
    }

    body.source = SourceOf(root, body.parameters, where);

    struct DerivedKind
    {
        const char* key;
        DerivedField::Rule rule;
        int parts; // 0 for any number
    };
    for (const DerivedKind& kind : {DerivedKind{"addresses", DerivedField::Rule::Address, 0},
                                    DerivedKind{"diagnoses", DerivedField::Rule::Diagnosis, 5},
                                    DerivedKind{"users", DerivedField::Rule::User, 5},
                                    DerivedKind{"dispositions", DerivedField::Rule::Disposition, 4},
                                    DerivedKind{"accounts", DerivedField::Rule::Account, 3},
                                    DerivedKind{"doctors", DerivedField::Rule::Doctor, 3}}) {
        const QString key = QString::fromLatin1(kind.key);
        const QJsonArray entries = root.value(key).toArray();
        for (int i = 0; i < entries.size(); ++i) {
            const QString at = where + key + u'[' + QString::number(i) + u']';
            const QJsonObject ao = entries.at(i).toObject();
            DerivedField d;
            d.rule = kind.rule;
            d.name = TextOf(ao, QStringLiteral("name"), at, true).trimmed();
            if (kind.rule == DerivedField::Rule::User && ao.contains(QStringLiteral("parameter"))) {
                if (ao.contains(QStringLiteral("parts")))
                    Fail(at + QStringLiteral(": a user of a parameter has no \"parts\"."));
                d.parameter =
                    body.parameters.at(ParameterNamed(body.parameters, TextOf(ao, QStringLiteral("parameter"), at, true), at))
                        .name;
                body.derived.push_back(d);
                continue;
            }
            for (const QJsonValue& part : ao.value(QStringLiteral("parts")).toArray())
                d.parts << part.toString().trimmed();
            if (d.parts.isEmpty() || (kind.parts > 0 && d.parts.size() != kind.parts))
                Fail(at + QStringLiteral(": it needs ") +
                     (kind.parts > 0 ? QString::number(kind.parts) + u' ' : QString()) +
                     QStringLiteral("\"parts\"."));
            if (kind.rule == DerivedField::Rule::Diagnosis) {
                d.code = TextOf(ao, QStringLiteral("code"), at, false).trimmed();
                d.codeForm = TextOf(ao, QStringLiteral("codeForm"), at, false);
                if (d.codeForm.isEmpty())
                    d.codeForm = QStringLiteral("{code}");
                else if (!d.codeForm.contains(QStringLiteral("{code}")))
                    Fail(at + QStringLiteral(": \"codeForm\" must hold {code}."));
            }
            body.derived.push_back(d);
        }
    }

    const QJsonArray choices = root.value(QStringLiteral("choices")).toArray();
    for (int i = 0; i < choices.size(); ++i) {
        const QString at = where + QStringLiteral("choices[") + QString::number(i) + u']';
        const QJsonObject co = choices.at(i).toObject();
        Choice c;
        c.name = TextOf(co, QStringLiteral("name"), at, true).trimmed();
        c.parameter = body.parameters.at(ParameterNamed(body.parameters, TextOf(co, QStringLiteral("parameter"), at, true), at)).name;
        const QJsonObject texts = co.value(QStringLiteral("texts")).toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            c.texts.insert(it.key().trimmed().toUpper(), it.value().toString());
        c.otherwise = TextOf(co, QStringLiteral("otherwise"), at, false);
        BodyDefinition parametersOnly;
        parametersOnly.parameters = body.parameters;
        parametersOnly.derived = body.derived;
        const QSet<QString> allowed = Names({}, parametersOnly);
        for (const QString& t : c.texts)
            CheckPlaceholders(t, allowed, at);
        CheckPlaceholders(c.otherwise, allowed, at);
        body.choices.push_back(c);
    }

    const QStringList textNames = isMain ? QStringList{QStringLiteral("Text1"),
                                                       QStringLiteral("Text2"),
                                                       QStringLiteral("Title"),
                                                       QStringLiteral("PrintDate"),
                                                       QStringLiteral("PrintedBy")}
                                         : QStringList{QStringLiteral("Title"), QStringLiteral("PrintDate")};
    const QSet<QString> lineNames = Names(textNames, body);
    body.header = LinesOf(root, QStringLiteral("reportHeader"), lineNames);
    body.footer = LinesOf(root, QStringLiteral("reportFooter"), lineNames);
    if (isMain)
        body.pageHeader =
            LinesOf(root,
                    QStringLiteral("pageHeader"),
                    Names(textNames + QStringList{QStringLiteral("Page"), QStringLiteral("Pages")}, body));

    const QJsonValue cols = root.value(QStringLiteral("columns"));
    if (!cols.isUndefined() && !cols.isArray())
        Fail(where + QStringLiteral("\"columns\" must be a list."));
    const QJsonArray colArr = cols.toArray();
    for (int i = 0; i < colArr.size(); ++i) {
        const QString at = where + QStringLiteral("columns[") + QString::number(i) + u']';
        if (!colArr.at(i).isObject())
            Fail(at + QStringLiteral(" must be an object."));
        const QJsonObject co = colArr.at(i).toObject();
        Column c;
        c.field = TextOf(co, QStringLiteral("field"), at, false);
        c.pattern = TextOf(co, QStringLiteral("text"), at, false);
        if (c.field.isEmpty() == c.pattern.isEmpty())
            Fail(at + QStringLiteral(" needs either a \"field\" or a \"text\"."));
        c.caption = TextOf(co, QStringLiteral("caption"), at, false);
        c.width = co.value(QStringLiteral("width")).toDouble(1);
        if (c.width <= 0)
            Fail(at + QStringLiteral(": the width must be above 0."));
        c.format = FormatOf(TextOf(co, QStringLiteral("format"), at, false), at);
        const bool numeric = c.format == CellFormat::Number || c.format == CellFormat::Money;
        c.align = AlignOf(TextOf(co, QStringLiteral("align"), at, false), numeric ? Qt::AlignRight : Qt::AlignLeft, at);
        c.decimals = DecimalsOf(co, c.format, at);
        c.canGrow = co.value(QStringLiteral("canGrow")).toBool(false);
        body.columns.push_back(c);
    }

    const QJsonArray groups = root.value(QStringLiteral("groups")).toArray();
    for (int i = 0; i < groups.size(); ++i) {
        const QString at = where + QStringLiteral("groups[") + QString::number(i) + u']';
        const QJsonObject go = groups.at(i).toObject();
        Group g;
        g.field = TextOf(go, QStringLiteral("field"), at, true);
        g.sortField = TextOf(go, QStringLiteral("sortBy"), at, false);
        for (const QJsonValue& c : go.value(QStringLiteral("with")).toArray())
            g.headerColumns << c.toString();
        if (go.contains(QStringLiteral("header")))
            g.header = TextOf(go, QStringLiteral("header"), at, false);
        CheckPlaceholders(g.header,
                          Names(QStringList{QStringLiteral("value"), QStringLiteral("Title")} + g.headerColumns,
                                body),
                          at);
        g.footer = TotalsOf(
            go.value(QStringLiteral("footer")),
            Names({QStringLiteral("value"), QStringLiteral("count"), QStringLiteral("Title")}, body),
            at + QStringLiteral(" footer"));
        body.groups.push_back(g);
    }
    body.totals = TotalsOf(root.value(QStringLiteral("totals")),
                           Names({QStringLiteral("count"), QStringLiteral("Title")}, body),
                           where + QStringLiteral("totals"));

    if (root.contains(QStringLiteral("sections"))) {
        if (!isMain)
            Fail(where + QStringLiteral("only the report itself can be a form."));
        body.sections = SectionsOf(root.value(QStringLiteral("sections")), body);
        // One layout: a form's texts are all in its sections.
        for (const char* key : {"columns", "reportHeader", "pageHeader", "reportFooter", "totals"}) {
            if (root.contains(QLatin1String(key)))
                Fail(QStringLiteral("a form places its texts in \"sections\"; it has no \"") + QLatin1String(key) +
                     QStringLiteral("\"."));
        }
    }
    if (body.source.kind != DataSource::Kind::None && body.columns.isEmpty() && !body.IsForm())
        Fail(where + QStringLiteral("a report with a data source needs its \"columns\" or its \"sections\"."));
    return body;
}

} // namespace

QStringList BodyDefinition::ValueNames() const
{
    QStringList names;
    for (const ParameterField& p : parameters) {
        names << p.name.toLower();
        if (p.type == ParamType::Date || p.type == ParamType::DateTime)
            names << p.name.toLower() + QStringLiteral(".month") << p.name.toLower() + QStringLiteral(".year");
    }
    for (const DerivedField& d : derived)
        if (!d.parameter.isEmpty())
            names << d.name.toLower();
    for (const Choice& c : choices)
        names << c.name.toLower();
    return names;
}

int BodyDefinition::ParameterIndex(const QString& name) const
{
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList PlaceholdersOf(const QString& text)
{
    static const QRegularExpression ref(QStringLiteral("\\{([^{}]*)\\}"));
    QStringList names;
    auto it = ref.globalMatch(text);
    while (it.hasNext())
        names << it.next().captured(1).trimmed();
    return names;
}

ReportDefinition ParseDefinition(const QByteArray& json, const QString& path)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw ReportError(path,
                          QStringLiteral("not a valid report file (") + parseError.errorString() +
                              QStringLiteral(" at offset ") + QString::number(parseError.offset) +
                              QStringLiteral(")."));
    if (!doc.isObject())
        throw ReportError(path, QStringLiteral("not a valid report file (no report object)."));
    const QJsonObject root = doc.object();

    try {
        ReportDefinition def;
        static_cast<BodyDefinition&>(def) = BodyOf(root, true, QString());
        def.file = path;

        const QString paper = Lower(TextOf(root, QStringLiteral("paper"), QStringLiteral("the report"), false));
        if (paper.isEmpty() || paper == QStringLiteral("a4"))
            def.paper = QPageSize::A4;
        else if (paper == QStringLiteral("letter"))
            def.paper = QPageSize::Letter;
        else if (paper == QStringLiteral("legal"))
            def.paper = QPageSize::Legal;
        else
            Fail(QStringLiteral("unknown paper \"") + paper + QStringLiteral("\"."));
        const QString orientation =
            Lower(TextOf(root, QStringLiteral("orientation"), QStringLiteral("the report"), false));
        if (orientation == QStringLiteral("landscape"))
            def.orientation = QPageLayout::Landscape;
        else if (!orientation.isEmpty() && orientation != QStringLiteral("portrait"))
            Fail(QStringLiteral("unknown orientation \"") + orientation + QStringLiteral("\"."));

        const QJsonObject subs = root.value(QStringLiteral("subreports")).toObject();
        for (auto it = subs.begin(); it != subs.end(); ++it) {
            if (!it.value().isObject())
                Fail(QStringLiteral("subreport \"") + it.key() + QStringLiteral("\" must be an object."));
            def.subreports.push_back({it.key(),
                                      BodyOf(it.value().toObject(),
                                             false,
                                             QStringLiteral("subreport \"") + it.key() + QStringLiteral("\": "))});
        }
        return def;
    } catch (const Fault& f) {
        throw ReportError(path, f.text);
    }
}

ReportDefinition LoadDefinition(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(path, QStringLiteral("cannot be read (") + file.errorString() + QStringLiteral(")."));
    return ParseDefinition(file.readAll(), path);
}

} // namespace reports
