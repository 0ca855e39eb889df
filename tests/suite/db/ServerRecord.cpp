/*
 * Turns two Markdown notes and a list from the README into sorted text lines naming tables,
 * columns, procedures and argument counts, reads such lines back into lookup sets, and judges
 * single calls against them. NotesLines and ReadmeLines parse their sources, and RecordText joins
 * the results under a header with a hash of the notes' lines. Read fills an Objects from such
 * lines, and CallFault consults it. The line format ties the two halves together, so a change in
 * what is written needs the same change in Read. Trouble found in the notes is added to `problems`
 * and parsing goes on, so a caller must look there as well as at the result.
 */
#include "ServerRecord.h"

#include "db/Dialect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace server_record {

namespace {

// Orders without regard to case and breaks ties by exact comparison, which gives the same order on
// each run. Only exact duplicates go: two lines that differ in case both stay.
void SortLines(QStringList& lines)
{
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    lines.removeDuplicates();
}

// A QSet has no fixed iteration order, so the names are sorted to make equal sets give equal text.
// The record's seal depends on that.
QString SortedColumns(const QSet<QString>& columns)
{
    QStringList list(columns.begin(), columns.end());
    list.sort();
    return list.join(u' ');
}

// Counts as a message shows them, sorted and without repeats: forms of 3, 1 and 3 arguments give
// "1 or 3".
QString CountsText(const QList<Form>& forms)
{
    QList<int> counts;
    for (const Form& f : forms)
        counts << f.arguments;
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    QStringList texts;
    for (const int n : counts)
        texts << QString::number(n);
    return texts.join(QStringLiteral(" or "));
}

// The column names a piece of the notes gives in backquotes: `A`, and `A1`..`A4` or `RateB`..`RateI`
// for the columns between.
QStringList ColumnNames(const QString& text, QStringList& problems)
{
    // Group 2 is filled only for a range; a single backquoted name leaves it empty.
    static const QRegularExpression name(QStringLiteral(R"(`(\w+)`(?:\.\.`(\w+)`)?)"));
    // The lazy first group leaves all trailing digits to the second, so `A12` splits into "A" and
    // 12.
    static const QRegularExpression numbered(QStringLiteral(R"(^(.*?)(\d+)$)"));
    QStringList names;
    for (const QRegularExpressionMatch& m : name.globalMatch(text)) {
        const QString first = m.captured(1);
        const QString last = m.captured(2);
        if (last.isEmpty()) {
            names << first;
            continue;
        }
        const auto a = numbered.match(first);
        const auto b = numbered.match(last);
        // A numeric range needs the same stem at both ends, case aside, and takes its spelling
        // from the first: `A1`..`A4` gives A1, A2, A3, A4. A range that runs downwards gives
        // nothing.
        if (a.hasMatch() && b.hasMatch() && a.captured(1).compare(b.captured(1), Qt::CaseInsensitive) == 0) {
            for (int i = a.captured(2).toInt(); i <= b.captured(2).toInt(); ++i)
                names << a.captured(1) + QString::number(i);
        } else if (first.size() == last.size() && first.chopped(1).compare(last.chopped(1), Qt::CaseInsensitive) == 0) {
            // Otherwise the ends may differ only in their last character, which is stepped through
            // in upper case: `RateB`..`RateD` gives RateB, RateC, RateD.
            for (char16_t c = first.back().toUpper().unicode(); c <= last.back().toUpper().unicode(); ++c)
                names << first.chopped(1) + QChar(c);
        } else {
            // Neither pattern fits, so not even the two ends are added; the range shows up only as
            // a problem.
            problems << QStringLiteral("db-tables.md: no columns between ") + first + QStringLiteral(" and ") + last;
        }
    }
    return names;
}

// An unreadable file gives an empty list, while a file that opens gives at least one element, even
// when it has no content. NotesLines relies on this to tell a missing file by isEmpty().
QStringList FileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The tables of db-tables.md: under each database's heading, each table's heading, the names of
// its columns' table (first cell) and of its key.
QStringList TableLines(const QStringList& lines, QStringList& problems)
{
    static const QRegularExpression databaseHeading(QStringLiteral(R"(^## (\w+)\s*$)"));
    static const QRegularExpression tableHeading(QStringLiteral(R"(^### (\S+))"));
    // Column names are stored in upper case, so one that appears both in the columns' table and in
    // the key is kept once even if its case differs.
    QMap<QString, QSet<QString>> tables; // "DB..name" as the notes spell it
    QString database;
    QString table;
    bool columnsTable = false;
    for (const QString& line : lines) {
        if (const auto m = databaseHeading.match(line); m.hasMatch()) {
            database = m.captured(1);
            // A new database ends the current table, so lines before the next table heading are
            // not credited to a table of the previous database.
            table.clear();
            continue;
        }
        if (const auto m = tableHeading.match(line); m.hasMatch()) {
            // "Storage implied by ... procedures" names no table.
            table = m.captured(1) == u"Storage" ? QString() : database + QStringLiteral("..") + m.captured(1);
            // The bare lookup creates the entry, so a table for which no column is found still
            // gets its line.
            if (!table.isEmpty())
                tables[table];
            columnsTable = false;
            continue;
        }
        if (table.isEmpty())
            continue;
        // Any line that is not a table row ends the columns' table. Rows after it count again only
        // once another header row with "Column" has been seen.
        if (!line.startsWith(u'|')) {
            columnsTable = false;
            if (line.startsWith(QStringLiteral("- **Key:**"))) {
                for (const QString& c : ColumnNames(line, problems))
                    tables[table] << c.toUpper();
            }
            continue;
        }
        // Field 0 is the empty text before the leading bar, so the first cell is field 1: "| `A` |
        // int |" gives "`A`".
        const QString first = line.section(u'|', 1, 1).trimmed();
        // Only a Markdown table whose first header cell is "Column" is read for columns; rows of
        // other tables under the same heading are passed over, as is the dashed row below the
        // header.
        if (first == u"Column") {
            columnsTable = true;
        } else if (columnsTable && !first.startsWith(QStringLiteral("---"))) {
            for (const QString& c : ColumnNames(first, problems))
                tables[table] << c.toUpper();
        }
    }
    QStringList out;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) // a staging table may have no column named
        out << (QStringLiteral("table ") + it.key() + u' ' + SortedColumns(it.value())).trimmed();
    return out;
}

// Each pass removes the innermost pairs, and passes repeat until the length stops changing: "a (b
// (c)) d" becomes "a (b ) d", then "a  d". Starting `before` at -1 forces a first pass even for
// empty text. An unmatched parenthesis stays.
QString WithoutParentheses(QString text)
{
    static const QRegularExpression inner(QStringLiteral(R"(\([^()]*\))"));
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        text.remove(inner);
    }
    return text;
}

// A procedure's bullet: "- **Label:** body".
struct Bullet
{
    // The bold text less one trailing colon or full stop, so that FormsOf can compare it with
    // plain words such as "Counts".
    QString label;
    // The rest of the bullet's line, with its indented continuation lines joined on by single
    // spaces.
    QString body;
};

// The numbered arguments of a piece of an argument list ("1 visit number *q*; 2 ... 9–13 services
// *q*; last, with X: ... *q*"): each position's kind, `last` standing at `lastPosition`.
QMap<int, QString> KindsOf(const QString& text, const QString& fallback, int lastPosition)
{
    // A position counts only at the start of the text or after a semicolon, comma or colon with a
    // space, and only if a space or the end follows. Other numbers in an item's wording therefore
    // do not open a new item. Groups 1 and 2 are the ends of a range, group 3 is the word `last`.
    static const QRegularExpression start(QStringLiteral(R"((?:^|[;,:]\s+)(?:(\d+)(?:[–-](\d+))?(?=\s|$)|(last)\b))"));
    static const QRegularExpression marker(QStringLiteral(R"(\*([qn])\*)"));
    // A literal number or NULL standing alone before the marker, with or without backquotes.
    static const QRegularExpression fixed(QStringLiteral(R"(^`?(-?\d+|NULL)`?$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Asides go first, since a number or marker inside parentheses would otherwise be taken for a
    // position or a kind.
    const QString plain = WithoutParentheses(text).trimmed();
    QMap<int, QString> kinds;
    QList<QRegularExpressionMatch> starts;
    for (const QRegularExpressionMatch& m : start.globalMatch(plain))
        starts << m;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const QRegularExpressionMatch& m = starts.at(i);
        // An item's text runs from the end of its own position to the start of the next one, or to
        // the end of the list.
        const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1).capturedStart() : plain.size();
        const QString item = plain.mid(m.capturedEnd(), end - m.capturedEnd());
        QString kind = fallback;
        qsizetype markerAt = -1;
        // The last marker in the item wins; without one the fallback stays.
        for (const QRegularExpressionMatch& k : marker.globalMatch(item)) {
            kind = k.captured(1);
            markerAt = k.capturedStart();
        }
        // A fixed value is stricter than "n", so it replaces it. In "1 visit *q*; 2 0 *n*; 3–5
        // services *q*" position 2 gets the kind "0", position 1 gets q, and so do 3, 4 and 5.
        if (kind == u"n" && markerAt >= 0) {
            if (const auto f = fixed.match(item.left(markerAt).trimmed()); f.hasMatch())
                kind = f.captured(1).toUpper();
        }
        const int first = m.captured(3).isEmpty() ? m.captured(1).toInt() : lastPosition;
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        // A position listed twice keeps the kind of its later item.
        for (int p = first; p <= last; ++p)
            kinds[p] = kind;
    }
    return kinds;
}

// The forms of one procedure's entry.
QList<Form> FormsOf(const QString& name, const QList<Bullet>& bullets, QStringList& problems)
{
    // The lookahead rejects a number that goes on with a full stop, so "3.5" is not read as a
    // count of 3.
    static const QRegularExpression countAtStart(QStringLiteral(R"(^\s*(\d+)(?![\d.]))"));
    static const QRegularExpression countInLabel(QStringLiteral(R"(^Arguments[^(]*\((\d+))"));
    static const QRegularExpression lettered(QStringLiteral(R"(\(([a-z])\)\s+(\d+) arguments:)"));
    static const QRegularExpression parameterName(QStringLiteral(R"(`@\w+`)"));
    static const QRegularExpression numberedStart(QStringLiteral(R"((?:^|[;,:]\s+)(\d+)(?:[–-](\d+))?(?=\s|$))"));
    QList<int> counts;
    QList<std::pair<int, QString>> lettersForms; // (a) N arguments: ...
    QList<std::pair<QString, QString>> lists;    // (fallback kind, text) of each argument bullet
    // Counts bullets are read in a pass of their own because they outrank what the argument
    // bullets imply, wherever they stand in the entry. "7, 8 or 9" gives 7, 8 and 9.
    for (const Bullet& b : bullets) {
        if (b.label == u"Counts") {
            const QString plain = WithoutParentheses(b.body);
            for (const QString& item : plain.split(QRegularExpression(QStringLiteral(R"([;,]|\bor\b)")))) {
                if (const auto m = countAtStart.match(item); m.hasMatch())
                    counts << m.captured(1).toInt();
            }
        }
    }
    // Taken before the second pass adds to `counts`; testing the list later would mistake inferred
    // counts for given ones.
    const bool countsGiven = !counts.isEmpty();
    for (const Bullet& b : bullets) {
        if (!b.label.startsWith(QStringLiteral("Arguments")))
            continue;
        // The kind for arguments with no marker of their own: q if the label carries *q* or the
        // body says "all *q*", otherwise "?", which accepts anything.
        const QString fallback = b.label.contains(QStringLiteral("*q*")) || b.body.contains(QStringLiteral("all *q*"))
                                     ? QStringLiteral("q")
                                     : QStringLiteral("?");
        QList<QRegularExpressionMatch> letters;
        for (const QRegularExpressionMatch& m : lettered.globalMatch(b.body))
            letters << m;
        // Lettered forms such as "(a) 5 arguments: ..." each own the text up to the next letter.
        // They are kept even when the counts are already given, because their kinds are still
        // needed below.
        for (qsizetype i = 0; i < letters.size(); ++i) {
            const qsizetype end = i + 1 < letters.size() ? letters.at(i + 1).capturedStart() : b.body.size();
            lettersForms.push_back({letters.at(i).captured(2).toInt(),
                                    b.body.mid(letters.at(i).capturedEnd(), end - letters.at(i).capturedEnd())});
            if (!countsGiven)
                counts << letters.at(i).captured(2).toInt();
        }
        // Stored before the early exit, so that the text can supply kinds whatever the source of
        // the counts.
        lists.push_back({fallback, b.body});
        if (countsGiven || !letters.isEmpty())
            continue;
        // With no other source, the count comes from the first of these that applies: a number in
        // the label's parentheses, the word "none", a command object's parameter names, or the
        // highest position listed.
        if (const auto m = countInLabel.match(b.label); m.hasMatch()) {
            counts << m.captured(1).toInt();
        } else if (b.body.startsWith(QStringLiteral("none"))) {
            // Output parameters are arguments of the call too.
            int n = 0;
            if (const qsizetype output = b.body.indexOf(QStringLiteral("Output parameter")); output >= 0) {
                for (auto it = parameterName.globalMatch(b.body.mid(output)); it.hasNext(); it.next())
                    ++n;
            }
            counts << n;
        } else if (b.label.contains(QStringLiteral("command object"))) {
            int n = 0;
            // The iterator is advanced only to count matches, so a parameter named twice counts
            // twice.
            for (auto it = parameterName.globalMatch(b.body); it.hasNext(); it.next())
                ++n;
            counts << n;
        } else {
            // Both ends of a range are looked at, so "1 visit; 2 date; 3–7 services" gives 7. A
            // list without numbered positions gives 0.
            int highest = 0;
            for (const QRegularExpressionMatch& item : numberedStart.globalMatch(WithoutParentheses(b.body)))
                highest = std::max({highest, item.captured(1).toInt(), item.captured(2).toInt()});
            counts << highest;
        }
    }
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    // Happens when the entry has neither a usable Counts bullet nor an Arguments bullet. The
    // procedure then gets no line at all, only the problem.
    if (counts.isEmpty() || counts.first() < 0) {
        problems << QStringLiteral("db-procedures.md: no number of arguments of ") + name;
        return {};
    }
    QList<Form> forms;
    for (const int n : counts)
        forms.push_back({n, {}});
    // A lone form leaves its kinds empty, and CallFault then checks such a procedure by the number
    // of arguments alone.
    if (forms.size() < 2)
        return forms;
    // Several forms: each argument of each, as the notes give it.
    QMap<int, QString> merged;
    QString fallback = QStringLiteral("?");
    for (const auto& [listFallback, text] : lists) {
        if (listFallback == u"q")
            fallback = listFallback;
        // `last` is placed at the highest count here; a lettered form places it at its own count
        // further down.
        const QMap<int, QString> kinds = KindsOf(text, listFallback, counts.last());
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
            const auto known = merged.constFind(it.key());
            // Lists that disagree about a position leave it at "?", and it stays so whatever later
            // lists say.
            merged[it.key()] = known == merged.cend() || *known == it.value() ? it.value() : QStringLiteral("?");
        }
    }
    for (Form& form : forms) {
        QMap<int, QString> kinds = merged;
        for (const auto& [n, text] : lettersForms) {
            // A lettered form's own list replaces the merged kinds completely for the form with
            // that count.
            if (n == form.arguments)
                kinds = KindsOf(text, fallback, n);
        }
        // Fills every position, using the fallback for those not mentioned, so that `kinds` is
        // exactly as long as `arguments`. CallFault compares kinds only under that condition.
        for (int p = 1; p <= form.arguments; ++p)
            form.kinds << kinds.value(p, fallback);
    }
    return forms;
}

// Gives for example "own procedure DB..P 3 : q n NULL"; `prefix` brings its own trailing space.
// Read finds the count and the colon by word position, so the spacing and order here matter.
QString FormLine(const QString& prefix, const QString& name, const Form& form)
{
    QString line = prefix + QStringLiteral("procedure ") + name + u' ' + QString::number(form.arguments);
    if (!form.kinds.isEmpty())
        line += QStringLiteral(" : ") + form.kinds.join(u' ');
    return line;
}

// The procedures of db-procedures.md: each heading, its name as the line under it writes it
// (`DB..name`, `DB.dbo.name`, or bare), and its forms.
QStringList ProcedureLines(const QStringList& lines, QStringList& problems)
{
    static const QRegularExpression heading(QStringLiteral(R"(^### (\S+))"));
    static const QRegularExpression written(QStringLiteral(R"(^`(?:(\w+)\.(?:dbo)?\.)?(\w+)`)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bulletStart(QStringLiteral(R"(^- \*\*(.+?)\*\*\s?(.*)$)"));
    QStringList out;
    QString name;
    QString database;
    QList<Bullet> bullets;
    bool named = false;
    // Emits the entry collected so far and clears the name, so a second call does nothing. An
    // entry ends only where the next heading or the end of the text is met, hence the calls in
    // both places.
    const auto close = [&] {
        if (name.isEmpty())
            return;
        const QString full = database.isEmpty() ? name : database + QStringLiteral("..") + name;
        for (const Form& f : FormsOf(full, bullets, problems))
            out << FormLine(QString(), full, f);
        name.clear();
    };
    for (const QString& line : lines) {
        // A level-two heading closes the entry too but opens none, and the lines below it are
        // skipped until the next procedure heading.
        if (line.startsWith(QStringLiteral("## ")) || line.startsWith(QStringLiteral("### "))) {
            close();
            if (const auto m = heading.match(line); m.hasMatch()) {
                name = m.captured(1);
                database.clear();
                bullets.clear();
                named = false;
            }
            continue;
        }
        if (name.isEmpty())
            continue;
        // The written name is looked for only until it is found or the first bullet begins, so a
        // backquoted name at the start of a later line cannot change the database.
        if (!named && bullets.isEmpty()) {
            if (const auto m = written.match(line); m.hasMatch()) {
                // A mismatch is reported, but the heading's spelling is still the one used; only
                // the database comes from the written name.
                if (m.captured(2).compare(name, Qt::CaseInsensitive) != 0)
                    problems << QStringLiteral("db-procedures.md: ") + name + QStringLiteral(" is written ") +
                                    m.captured(0);
                database = m.captured(1);
                named = true;
                continue;
            }
        }
        if (const auto m = bulletStart.match(line); m.hasMatch()) {
            QString label = m.captured(1);
            if (label.endsWith(u':') || label.endsWith(u'.'))
                label.chop(1);
            bullets.push_back({label, m.captured(2)});
        } else if (line.startsWith(QStringLiteral("  ")) && !bullets.isEmpty()) {
            bullets.back().body += u' ' + line.trimmed();
        }
    }
    // The last entry has no heading after it to close it.
    close();
    return out;
}

} // namespace

// A table known only from an "own columns" line counts as present. Here and in the other lookups,
// `key` must be in the form db::NormalizeProcName gives, since Read stores its keys that way.
bool Objects::HasTable(const QString& key) const
{
    return tables.contains(key) || ownTables.contains(key) || ownColumns.contains(key);
}

bool Objects::HasProcedure(const QString& key) const
{
    return procedures.contains(key) || ownProcedures.contains(key);
}

// The union of all three sources; an unknown key gives an empty set.
QSet<QString> Objects::ColumnsOf(const QString& key) const
{
    return tables.value(key) + ownTables.value(key) + ownColumns.value(key);
}

// Reads the format of RecordText. Lines starting with "#" and lines of an unknown kind are
// ignored. Several lines for one key add up: columns are merged into a set, procedure forms are
// appended.
Objects Read(const QStringList& lines)
{
    Objects objects;
    for (const QString& line : lines) {
        if (line.startsWith(u'#'))
            continue;
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // Dropping the "own" marker puts the remaining words at the same positions for both kinds
        // of line.
        const bool own = !words.isEmpty() && words.first() == u"own";
        if (own)
            words.removeFirst();
        if (words.size() < 2)
            continue;
        const QString key = db::NormalizeProcName(words.at(1));
        const QSet<QString> rest(words.begin() + 2, words.end());
        if (words.first() == u"table") {
            (own ? objects.ownTables : objects.tables)[key] += rest;
        } else if (words.first() == u"columns") {
            // Extra columns go to `ownColumns` with or without the "own" marker.
            objects.ownColumns[key] += rest;
        } else if (words.first() == u"procedure" && words.size() >= 3) {
            Form form{words.at(2).toInt(), {}};
            // In "procedure DB..P 2 : q 0" the words from index 4 on are the kinds, q and 0.
            // Without the colon part the kinds stay empty.
            if (words.size() > 4 && words.at(3) == u":")
                form.kinds = words.mid(4);
            (own ? objects.ownProcedures : objects.procedures)[key].push_back(form);
        }
    }
    return objects;
}

QStringList NotesLines(const QString& folder, QStringList& problems)
{
    const QStringList tables = FileLines(QDir(folder).filePath(QStringLiteral("db-tables.md")));
    const QStringList procedures = FileLines(QDir(folder).filePath(QStringLiteral("db-procedures.md")));
    // Both files are required; with one missing, nothing is returned, rather than half a record.
    if (tables.isEmpty() || procedures.isEmpty()) {
        problems << QStringLiteral("no db-tables.md or db-procedures.md in ") + folder;
        return {};
    }
    QStringList lines = TableLines(tables, problems) + ProcedureLines(procedures, problems);
    // Sorting makes the result, and so the seal, independent of the order of entries in the notes.
    SortLines(lines);
    return lines;
}

// Lines that fit neither the table nor the procedure pattern are skipped without a report.
QStringList ReadmeLines(const QStringList& section)
{
    static const QRegularExpression tableLine(QStringLiteral(R"(^- `(\w+)\.\.(\w+)`([^(]*)\(([^)]*)\))"));
    static const QRegularExpression procedureLine(QStringLiteral(R"(^- Procedures of (\w+)[^:]*: (.*)$)"));
    static const QRegularExpression procedure(QStringLiteral(R"(`(\w+)` \((\d+)(?: or (\d+))?(?: for (\d+))?[^)]*\))"));
    QStringList lines;
    for (const QString& line : section) {
        if (const auto t = tableLine.match(line); t.hasMatch()) {
            QSet<QString> columns;
            for (const QString& c : t.captured(4).split(u','))
                columns << c.trimmed().toUpper();
            // The word between the name and the parentheses decides: with "beyond" the columns are
            // additions to a table, without it the line describes a whole table.
            const bool beyond = t.captured(3).contains(QStringLiteral("beyond"));
            lines << (beyond ? QStringLiteral("own columns ") : QStringLiteral("own table ")) + t.captured(1) +
                         QStringLiteral("..") + t.captured(2) + u' ' + SortedColumns(columns);
        } else if (const auto p = procedureLine.match(line); p.hasMatch()) {
            for (const QRegularExpressionMatch& m : procedure.globalMatch(p.captured(2))) {
                const QString name = p.captured(1) + QStringLiteral("..") + m.captured(1);
                lines << FormLine(QStringLiteral("own "), name, {m.captured(2).toInt(), {}});
                // "`P` (5 or 7)" becomes two lines, one for 5 arguments and one for 7, both
                // without kinds.
                if (!m.captured(3).isEmpty())
                    lines << FormLine(QStringLiteral("own "), name, {m.captured(3).toInt(), {}});
            }
        }
    }
    SortLines(lines);
    return lines;
}

// Lower-case hex SHA-256 of the lines joined by newlines, with none at the end. It depends on
// their order, so the lines must be passed sorted as NotesLines returns them.
QString SealOf(const QStringList& notesLines)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(notesLines.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString RecordText(const QStringList& notesLines, const QStringList& readmeLines)
{
    QString text = QStringLiteral(
        "# What a hospital's server holds for the program: its own tables and procedures as the database\n"
        "# notes (db-tables.md, db-procedures.md) give them, and, marked \"own\", what the program needs\n"
        "# beyond them as the README's list of what the server must hold gives it. Made from those two and\n"
        "# nothing else, never by hand: ER_NOTES_DIR=<the notes' folder> ER_WRITE_HOSPITAL_OBJECTS=1\n"
        "# build/tests/suite/test_suite_db --gtest_filter=ServerObjects.TheRecordIsTheNotesAndTheReadmesList\n"
        "# Lines: see tests/suite/db/ServerRecord.h.\n");
    // The seal covers the notes' lines only, so a change in the README's list leaves it as it was.
    // The leading "#" makes Read skip it.
    text += QStringLiteral("# seal of the lines from the notes: ") + SealOf(notesLines) + u'\n';
    for (const QString& line : notesLines)
        text += line + u'\n';
    for (const QString& line : readmeLines)
        text += line + u'\n';
    return text;
}

namespace {

// For q the value sent is the marker string "q" itself, not real text. Null fits q and n as well
// as NULL, but not a fixed number.
bool ArgumentFits(const QString& kind, const QJsonValue& sent)
{
    if (kind == u"?")
        return true;
    if (kind == u"q")
        return sent.isNull() || sent == QJsonValue(QStringLiteral("q"));
    if (kind == u"n")
        return sent.isNull() || sent.isDouble() || sent.isBool();
    if (kind == u"NULL")
        return sent.isNull();
    bool number = false;
    // Any other kind must be a literal number and equal the value exactly: "0" takes 0 but neither
    // null nor false. A kind that is no number fits nothing.
    const double value = kind.toDouble(&number);
    return number && sent.isDouble() && sent.toDouble() == value;
}

QString SentText(const QJsonArray& arguments)
{
    QStringList texts;
    for (const QJsonValue& v : arguments)
        texts << (v.isNull()     ? QStringLiteral("NULL")
                  : v.isBool()   ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                  : v.isDouble() ? QString::number(v.toDouble())
                                 : v.toString());
    return texts.join(u' ');
}

} // namespace

// An empty result means no fault was found. A negative `sent` means the number of arguments is not
// known, and then only the procedure's existence is checked.
QString CallFault(const Objects& objects, const QString& key, int sent, const QJsonArray& arguments)
{
    // The README's list comes first: a procedure found there is judged by its counts alone, and
    // the hospital's forms are not looked at even if they exist.
    if (const auto own = objects.ownProcedures.constFind(key); own != objects.ownProcedures.cend()) {
        const bool takes = std::any_of(own->begin(), own->end(), [&](const Form& f) { return f.arguments == sent; });
        if (sent >= 0 && !takes)
            return QStringLiteral("sends %1 arguments; the README's list gives %2").arg(sent).arg(CountsText(*own));
        return {};
    }
    const auto hospital = objects.procedures.constFind(key);
    if (hospital == objects.procedures.cend())
        return QStringLiteral("is neither the hospital's nor in the README's list");
    if (sent < 0)
        return {};
    QList<Form> forms;
    for (const Form& f : *hospital) {
        if (f.arguments == sent)
            forms << f;
    }
    if (forms.isEmpty())
        return QStringLiteral("sends %1 arguments, the hospital's takes %2: the README's list must name it")
            .arg(sent)
            .arg(CountsText(*hospital));
    // Without one value for each argument the kinds cannot be compared, so the matching count is
    // enough.
    if (arguments.size() != sent)
        return {};
    // One fitting form is enough, and a form without a kind for each position accepts the call at
    // once.
    for (const Form& f : forms) {
        if (f.kinds.size() != sent)
            return {};
        bool fits = true;
        for (int i = 0; i < sent && fits; ++i)
            fits = ArgumentFits(f.kinds.at(i), arguments.at(i));
        if (fits)
            return {};
    }
    // Reached only when every form of this count has refused the values; the message quotes just
    // the first of them.
    return QStringLiteral("sends (%1), which no form of %2 arguments takes: the hospital's is (%3)")
        .arg(SentText(arguments))
        .arg(sent)
        .arg(forms.first().kinds.join(u' '));
}

} // namespace server_record
