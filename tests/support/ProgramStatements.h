#pragma once

// What the program writes for the database to read, found where it is written: the statements of
// the sources (string literals, adjacent ones joined as the compiler joins them) and of the report
// files, and the stored procedures both call, with the number of arguments each call sends.
#include <QChar>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// One statement, or a piece of one, where it is written.
struct Written
{
    QString file; // relative to the source tree
    QString text;
    std::vector<std::pair<qsizetype, int>> lines; // (offset in text, line of the file) of each piece
    int LineAt(qsizetype at) const
    {
        int line = lines.empty() ? 0 : lines.front().second;
        for (const auto& [start, at_line] : lines) {
            if (start <= at)
                line = at_line;
        }
        return line;
    }
};

// The program's sources (src/ and suite/components/, .cpp and .h) and the report files
// (Reports/), each as (path relative to the source tree, text), in a stable order.
std::vector<std::pair<QString, QString>> ProgramSources();
std::vector<std::pair<QString, QString>> ReportFiles();
// The C++ sources (.cpp and .h) found by walking `folders` of the source tree, in a stable order.
std::vector<std::pair<QString, QString>> SourcesUnder(const QStringList& folders);

// The embedded database's schema scripts, in the order it runs them.
QStringList SchemaScripts();

// Whether a literal is a statement or a piece of one.
bool ReadsAsSql(const QString& text);

bool IsIdentifierChar(QChar c);

// The string literals of a C++ source, adjacent ones joined (only blanks and comments between
// them). Escapes are read; raw literals are taken as written.
std::vector<Written> LiteralsOf(const QString& file, const QString& src);

// The literals of a source that read as statements.
std::vector<Written> StatementsIn(const QString& file, const QString& source);

// Every statement of a report file, its subreports' too, with the line it stands on; `walked`
// counts the statements as the loader reads them.
std::vector<Written> StatementsOf(const QString& file, const QString& json, int& walked);

// One call of a stored procedure where it is written.
struct ProcedureCall
{
    QString file;
    int line = 0;
    QString name;      // as written: "STATION..sp_X"
    int arguments = 0; // -1 where the code passes a list it builds
};

// The calls of a C++ source: callProc(QStringLiteral("DB..name")[, {a, b, ...}]), and the EXEC of
// its statements.
std::vector<ProcedureCall> ProcedureCallsIn(const QString& file, const QString& source);

// The calls of a report file and its subreports.
std::vector<ProcedureCall> ProcedureCallsOf(const QString& file, const QString& json);
