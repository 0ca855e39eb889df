#pragma once

// A C++ source read for the calls its functions make: which function body each call stands in,
// its arguments as written, and the text of the literals among them. Enough of C++ for the
// program's own sources, which are formatted by one style.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

class SourceCalls
{
public:
    SourceCalls(QString file, QString text);

    // A function body: its name as written before its parameters ("frmChart::DoctorLookup"), the
    // names of its parameters in order, and where its braces stand.
    struct Function
    {
        QString name;
        QStringList parameters;
        QStringList defaults; // a parameter's default value as written, else empty
        qsizetype open = 0;
        qsizetype close = 0;
    };

    // One call made inside a function body.
    struct Call
    {
        QString name; // as matched (no qualification)
        qsizetype at = 0;
        int line = 0;
        QStringList arguments; // as written, comments left out
        const Function* in = nullptr;
        // The text of the call from its name to its closing parenthesis.
        QString written;
    };

    const QString& File() const { return m_file; }
    const QString& Text() const { return m_text; }
    // The source with comments and the insides of literals blanked: offsets and lines as in Text().
    const QString& Code() const { return m_code; }

    // The calls of the functions whose name matches `name` whole (a regular expression of the
    // name alone), made inside function bodies: declarations and definitions are no calls.
    std::vector<Call> CallsOf(const QString& name) const;
    // The function body `at` stands in, the outermost one (a lambda's belongs to its function).
    const Function* Enclosing(qsizetype at) const;
    const std::vector<Function>& Functions() const { return m_functions; }
    // Whether the code of a function body (comments and literals left out) holds `pattern`.
    bool BodyHolds(const Function& function, const QRegularExpression& pattern) const;
    int LineAt(qsizetype at) const;

    // The first string literal written in `argument` (escapes read), or empty.
    static QString FirstLiteral(const QString& argument);
    // Whether `argument` names `identifier` as a word of its own.
    static bool Names(const QString& argument, const QString& identifier);

private:
    void FindFunctions();

    QString m_file;
    QString m_text;
    QString m_code;
    QString m_withLiterals; // comments blanked, literals kept
    std::vector<Function> m_functions;
};
