/*
 * Reads a SQL batch token by token and reports the session settings whose final value differs from
 * the one the program works under. One function does it in three passes: the tokens are narrowed
 * to code, each SET is matched against a table of ON/OFF settings or a table of settings that take
 * a value, and the last value of each is compared with its usual one. Nothing is executed and
 * control flow is not followed, so a SET inside an IF counts like any other. The two tables are
 * static and constant, so calls share no changing state.
 */
#include "db/ServerDialect.h"

#include "db/SqlTokens.h"

#include <QHash>
#include <QStringList>

namespace db {

QStringList SessionSettingsLeftChanged(const QString& sql)
{
    // Settings turned ON or OFF, and whether the program works with each one on.
    static const QHash<QString, bool> switched{
        {QStringLiteral("NOCOUNT"), false},
        {QStringLiteral("XACT_ABORT"), false},
        {QStringLiteral("ANSI_NULLS"), true},
        {QStringLiteral("ANSI_PADDING"), true},
        {QStringLiteral("ANSI_WARNINGS"), true},
        {QStringLiteral("ANSI_NULL_DFLT_ON"), true},
        {QStringLiteral("ANSI_NULL_DFLT_OFF"), false},
        {QStringLiteral("ANSI_DEFAULTS"), false},
        {QStringLiteral("QUOTED_IDENTIFIER"), true},
        {QStringLiteral("CONCAT_NULL_YIELDS_NULL"), true},
        {QStringLiteral("ARITHABORT"), false},
        {QStringLiteral("ARITHIGNORE"), false},
        {QStringLiteral("NUMERIC_ROUNDABORT"), false},
        {QStringLiteral("IMPLICIT_TRANSACTIONS"), false},
        {QStringLiteral("CURSOR_CLOSE_ON_COMMIT"), false},
        {QStringLiteral("REMOTE_PROC_TRANSACTIONS"), false},
        {QStringLiteral("FMTONLY"), false},
        {QStringLiteral("NOEXEC"), false},
        {QStringLiteral("PARSEONLY"), false},
        {QStringLiteral("FORCEPLAN"), false},
        {QStringLiteral("NO_BROWSETABLE"), false},
        {QStringLiteral("SHOWPLAN_ALL"), false},
        {QStringLiteral("SHOWPLAN_TEXT"), false},
        {QStringLiteral("SHOWPLAN_XML"), false},
        {QStringLiteral("STATISTICS"), false},      // STATISTICS IO, TIME ... ON
        {QStringLiteral("IDENTITY_INSERT"), false}, // IDENTITY_INSERT table ON
        {QStringLiteral("OFFSETS"), false}};        // OFFSETS SELECT, FROM ... ON
    // Settings given a value, and the value the program works under (empty: none known, so any
    // value set is a change).
    static const QHash<QString, QString> valued{{QStringLiteral("ROWCOUNT"), QStringLiteral("0")},
                                                {QStringLiteral("LOCK_TIMEOUT"), QStringLiteral("-1")},
                                                {QStringLiteral("DEADLOCK_PRIORITY"), QStringLiteral("NORMAL")},
                                                {QStringLiteral("TRANSACTION"), QStringLiteral("READ COMMITTED")},
                                                {QStringLiteral("TEXTSIZE"), QString()},
                                                {QStringLiteral("DATEFORMAT"), QString()},
                                                {QStringLiteral("DATEFIRST"), QString()},
                                                {QStringLiteral("LANGUAGE"), QString()},
                                                {QStringLiteral("CONTEXT_INFO"), QString()},
                                                {QStringLiteral("QUERY_GOVERNOR_COST_LIMIT"), QString()}};

    // Must outlive `code`, which holds pointers into this list instead of copies.
    const QList<SqlToken> tokens = TokenizeSql(sql);
    // With the other tokens dropped, k + 1 is the next piece of code even when a comment stands
    // between SET and its setting.
    QList<const SqlToken*> code;
    for (const SqlToken& t : tokens) {
        if (t.IsCode())
            code.push_back(&t);
    }
    // An index past the end gives an empty string, so the look-ahead below, as far as k + 5, needs
    // no bounds checks.
    const auto text = [&](qsizetype k) {
        return k >= 0 && k < code.size() ? TokenText(sql, *code.at(k)).toString() : QString();
    };
    // Empty for a token that is not a word too, so a number or a sign matches no setting name.
    const auto word = [&](qsizetype k) {
        return k >= 0 && k < code.size() && code.at(k)->kind == SqlTokenKind::Word ? text(k).toUpper() : QString();
    };
    const auto isSymbol = [&](qsizetype k, char16_t c) {
        return k >= 0 && k < code.size() && code.at(k)->kind == SqlTokenKind::Symbol && sql.at(code.at(k)->start) == c;
    };
    const auto isOnOff = [&](qsizetype k) { return word(k) == u"ON" || word(k) == u"OFF"; };

    QStringList order;              // each setting once, as first set
    QHash<QString, QString> last;   // setting -> the value its last SET gave
    QHash<QString, QString> normal; // setting -> the value the program works under
    // A repeated SET replaces the value but keeps the first position: NOCOUNT ON and later NOCOUNT
    // OFF leaves one entry, OFF, which is then not reported.
    const auto set = [&](const QString& name, const QString& value, const QString& usual) {
        if (!last.contains(name))
            order << name;
        last.insert(name, value);
        normal.insert(name, usual);
    };

    for (qsizetype k = 0; k < code.size(); ++k) {
        if (word(k) != u"SET")
            continue;
        const QString name = word(k + 1);
        // SET @variable = ..., and an UPDATE's SET column = ..., set no session.
        if (name.isEmpty() || isSymbol(k + 2, u'='))
            continue;
        if (switched.contains(name)) {
            // One or more settings, then ON or OFF: SET ANSI_NULLS, QUOTED_IDENTIFIER ON.
            QStringList names;
            qsizetype j = k + 1;
            // Names are only gathered here. They are recorded once ON or OFF is reached, since
            // that one word gives the value of them all.
            while (j < code.size() && !isOnOff(j)) {
                const QString w = word(j);
                if (w == u"IDENTITY_INSERT") {
                    QString table;
                    // The table's tokens are joined without spaces, so dbo.t gives
                    // "IDENTITY_INSERT DBO.T" and each table is followed as a setting of its own.
                    for (++j; j < code.size() && !isOnOff(j); ++j)
                        table += text(j);
                    names << w + u' ' + table.toUpper();
                    break;
                }
                if (w == u"STATISTICS") {
                    // STATISTICS IO, TIME ON gives "STATISTICS IO" and "STATISTICS TIME"; the
                    // comma has an empty word and is skipped.
                    for (++j; j < code.size() && !isOnOff(j); ++j) {
                        if (!word(j).isEmpty())
                            names << w + u' ' + word(j);
                    }
                    break;
                }
                if (w == u"OFFSETS") {
                    while (j < code.size() && !isOnOff(j))
                        ++j;
                    names << w;
                    break;
                }
                if (!switched.contains(w))
                    break;
                names << w;
                ++j;
                if (isSymbol(j, u','))
                    ++j;
            }
            // Without ON or OFF nothing is recorded, and k stays put so that the scan resumes
            // right after this SET.
            if (!isOnOff(j))
                continue;
            // The part before the first space is the key in `switched`: "STATISTICS IO" is looked
            // up as STATISTICS, whose usual value is OFF.
            for (const QString& n : names)
                set(n, word(j), switched.value(n.section(u' ', 0, 0)) ? QStringLiteral("ON") : QStringLiteral("OFF"));
            k = j;
        } else if (valued.contains(name)) {
            if (name == u"TRANSACTION") {
                // SET TRANSACTION ISOLATION LEVEL READ COMMITTED | SNAPSHOT | ...
                if (word(k + 2) != u"ISOLATION" || word(k + 3) != u"LEVEL")
                    continue;
                QString level = word(k + 4);
                // These levels are two words long, while SNAPSHOT is complete with one. The single
                // space lets READ COMMITTED equal the usual value in the table.
                if (level == u"READ" || level == u"REPEATABLE")
                    level += u' ' + word(k + 5);
                set(QStringLiteral("TRANSACTION ISOLATION LEVEL"), level, valued.value(name));
                // The general reading below would take ISOLATION as the value and record a second
                // setting named TRANSACTION.
                continue;
            }
            // The value: a word, a number, a text, a @variable, or a negative number.
            const QString value = isSymbol(k + 2, u'-') ? u'-' + text(k + 3) : text(k + 2).toUpper();
            set(name, value, valued.value(name));
        }
    }

    QStringList changed;
    for (const QString& name : order) {
        const QString usual = normal.value(name);
        // An empty usual value reports the setting whatever it was given. Otherwise the texts must
        // match exactly: ROWCOUNT 10 followed by ROWCOUNT 0 is not listed, ROWCOUNT 10 alone is.
        if (usual.isEmpty() || last.value(name) != usual)
            changed << name;
    }
    return changed;
}

} // namespace db
