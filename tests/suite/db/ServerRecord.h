#pragma once

// The record of what a hospital's server holds for the program (tests/suite/db/HospitalObjects.txt):
// the hospital's own tables and procedures, exactly as the database notes give them, and what the
// program needs beyond them, exactly as the README's list of what the server must hold gives it,
// each of those lines marked "own". The record is made from those two and nothing else
// (ServerObjects.TheRecordIsTheNotesAndTheReadmesList proves it), and the checks of what the
// program sends read it alone.
//
// Its lines:
//   table DB..name COLUMN ...            a table of the hospital's, the columns the notes give it
//   procedure DB..name N                 a procedure of the hospital's, one form: N arguments
//   procedure DB..name N : q n 1 ? ...   a form of a procedure the notes give several forms of, told
//                                        apart by its arguments: each argument sent as text (q),
//                                        sent bare (n: a number, NULL or a truth value), the bare
//                                        value the notes fix (0, 1, NULL), or not given (?)
//   own table DB..name COLUMN ...        a table the program needs that the hospital lacks
//   own columns DB..name COLUMN ...      columns the program adds to a table of the hospital's
//   own procedure DB..name N             a procedure the program needs (or one of the hospital's in
//                                        another shape), with N arguments; of a procedure with
//                                        forms of its own, only those are sent
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace server_record {

// One way of calling a procedure.
struct Form
{
    int arguments = 0;
    QStringList kinds; // per argument, where the notes tell the forms apart by them; else empty
};

// The objects of a record.
struct Objects
{
    QHash<QString, QSet<QString>> tables;      // "DB..NAME" -> upper-case columns: the hospital's
    QHash<QString, QSet<QString>> ownTables;   // the program's own tables, with their columns
    QHash<QString, QSet<QString>> ownColumns;  // columns the program adds to a table of the hospital's
    QHash<QString, QList<Form>> procedures;    // the hospital's forms
    QHash<QString, QList<Form>> ownProcedures; // the program's forms

    bool HasTable(const QString& key) const;
    bool HasProcedure(const QString& key) const;
    QSet<QString> ColumnsOf(const QString& key) const;
};

// The objects of record lines (comments and blank lines are passed over).
Objects Read(const QStringList& lines);

// The lines of the hospital's objects the notes in `folder` (db-tables.md, db-procedures.md) give,
// sorted; an entry the reading cannot take is named in `problems`.
QStringList NotesLines(const QString& folder, QStringList& problems);

// The "own" lines of the README's section on the server, sorted.
QStringList ReadmeLines(const QStringList& section);

// The whole record made of the notes' lines and the README's, with its header.
QString RecordText(const QStringList& notesLines, const QStringList& readmeLines);

// The seal the header of a record gives the lines from the notes: a record edited by hand, not
// made again from the notes, no longer matches it.
QString SealOf(const QStringList& notesLines);

// What is wrong with a call of `key` with `sent` arguments (-1: not known), whose arguments were
// recorded as `arguments` (each "q" for a text, a number, a truth value or null; empty: not
// recorded); empty when nothing is.
QString CallFault(const Objects& objects, const QString& key, int sent, const QJsonArray& arguments = {});

} // namespace server_record
