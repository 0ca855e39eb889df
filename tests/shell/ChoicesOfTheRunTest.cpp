// What a whole test run asked the nurse and took from its lists, as the program did it (the record
// of ER_RECORD_CHOICES, written by every test process): every question says what its Yes does and
// answers No on Enter where Yes drops typed entries, deletes or replaces stored rows, or adds a
// charge; no question is shown outside the message box; and no row is read from a list where
// nobody chose one. scripts/test reads the record once every test has run.
#include "ui/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace choices_of_the_run {

// The distinct records in `folder`, one JSON object a line in a file per test process.
std::vector<QJsonObject> RecordedIn(const QString& folder)
{
    std::vector<QJsonObject> records;
    QSet<QByteArray> seen;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.jsonl")}, QDir::Files)) {
        QFile f(QDir(folder).filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.isEmpty() || seen.contains(line)) // a line cut short by a killed test process reads as none
                continue;
            seen.insert(line);
            records.push_back(o);
        }
    }
    return records;
}

QString Buttons(int style)
{
    switch (style & 7) {
    case ui::vbOKCancel:
        return QStringLiteral("OK and Cancel");
    case ui::vbAbortRetryIgnore:
        return QStringLiteral("Abort, Retry and Ignore");
    case ui::vbYesNoCancel:
        return QStringLiteral("Yes, No and Cancel");
    case ui::vbYesNo:
        return QStringLiteral("Yes and No");
    case ui::vbRetryCancel:
        return QStringLiteral("Retry and Cancel");
    default:
        return QStringLiteral("OK");
    }
}

// Where a record was made: the window, then the function and its place in the source.
QString Where(const QJsonObject& r)
{
    QString where = r.value(QStringLiteral("window")).toString();
    if (where.isEmpty())
        where = QStringLiteral("no window");
    const QString function = r.value(QStringLiteral("function")).toString();
    if (!function.isEmpty())
        where += QStringLiteral(", ") + function + QStringLiteral(" (") + r.value(QStringLiteral("file")).toString() +
                 u':' + QString::number(r.value(QStringLiteral("line")).toInt()) + u')';
    return where;
}

// What of `records` chose for the nurse, each named by its window and the function that did it.
QStringList FaultsOf(const std::vector<QJsonObject>& records)
{
    QStringList faults;
    for (const QJsonObject& r : records) {
        const QString kind = r.value(QStringLiteral("kind")).toString();
        const QString prompt = r.value(QStringLiteral("prompt")).toString().simplified();
        if (kind == u"question") {
            const int style = r.value(QStringLiteral("style")).toInt();
            const QString yes = r.value(QStringLiteral("yes")).toString();
            const bool yesTheDefault = (style & (ui::vbDefaultButton2 | ui::vbDefaultButton3)) == 0;
            if (yes.isEmpty())
                faults << Where(r) + QStringLiteral(": \"") + prompt + QStringLiteral("\" asked with ") +
                              Buttons(style) + QStringLiteral(" through ui::MsgBox, which says not what its Yes does");
            else if (yesTheDefault && (yes == ui::YesDoesName(ui::YesDoes::DropsEntries) ||
                                       yes == ui::YesDoesName(ui::YesDoes::DeletesStored) ||
                                       yes == ui::YesDoesName(ui::YesDoes::AddsCharge)))
                faults << Where(r) + QStringLiteral(": \"") + prompt +
                              QStringLiteral("\" answers Yes on Enter, and Yes ") + yes;
        } else if (kind == u"row nobody chose") {
            faults << Where(r) + QStringLiteral(": read a row of ") + r.value(QStringLiteral("control")).toString() +
                          QStringLiteral(" where nobody chose one (a take asks ui::TakenRow)");
        } else if (kind == u"outside the message box") {
            faults << Where(r) + QStringLiteral(": \"") + prompt +
                          QStringLiteral("\" was asked outside ui::MsgBox, which no record says the Yes of");
        }
    }
    faults.sort();
    return faults;
}

QJsonObject Question(const char* window, const char* function, const char* prompt, int style, const char* yes)
{
    return {{QStringLiteral("kind"), QStringLiteral("question")},
            {QStringLiteral("window"), QString::fromLatin1(window)},
            {QStringLiteral("function"), QString::fromLatin1(function)},
            {QStringLiteral("file"), QStringLiteral("src/x/frmX.cpp")},
            {QStringLiteral("line"), 12},
            {QStringLiteral("prompt"), QString::fromLatin1(prompt)},
            {QStringLiteral("style"), style},
            {QStringLiteral("yes"), QString::fromLatin1(yes)}};
}

// A run's record written for the purpose: each way a question or a take chooses for the nurse is
// named with its window and function (a question whose buttons were a number or a constant, one
// that says its Yes costs and still answers Yes on Enter, a row read where nobody chose one, a box
// of Qt's own); the questions and takes that leave the choice to her pass.
TEST(ChoicesOfTheRun, TheReadingNamesEachChoiceMadeForTheNurse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QJsonObject records[] = {
        // Through ui::MsgBox with Yes and No, from a number or a constant: nothing says its Yes.
        Question("frmX", "void x::frmX::cmdClear_Click()", "Clear every line?", 36, ""),
        Question("frmX", "void x::frmX::cmdReset_Click()", "Reset?", ui::vbOKCancel | ui::vbDefaultButton2, ""),
        // Says its Yes costs, Yes the default.
        Question("frmY", "void y::frmY::Fee()", "Add the fee?", ui::vbYesNo, "adds a charge"),
        // Sound: No the default where Yes costs, any default where it does not.
        Question(
            "frmY", "void y::frmY::Drop()", "Drop the lines?", ui::vbYesNo | ui::vbDefaultButton2, "drops entries"),
        Question("frmY", "void y::frmY::Save()", "Save?", ui::vbYesNo | ui::vbQuestion, "stores"),
        {{QStringLiteral("kind"), QStringLiteral("take")},
         {QStringLiteral("window"), QStringLiteral("frmPicker")},
         {QStringLiteral("control"), QStringLiteral("grdList")},
         {QStringLiteral("function"), QStringLiteral("void z::frmPicker::cmdSelect_Click()")},
         {QStringLiteral("chosen"), false}},
        {{QStringLiteral("kind"), QStringLiteral("row nobody chose")},
         {QStringLiteral("window"), QStringLiteral("frmPicker")},
         {QStringLiteral("control"), QStringLiteral("grdList")},
         {QStringLiteral("function"), QStringLiteral("void z::frmPicker::cmdOk_Click()")},
         {QStringLiteral("file"), QStringLiteral("src/z/frmPicker.cpp")},
         {QStringLiteral("line"), 40}},
        {{QStringLiteral("kind"), QStringLiteral("outside the message box")},
         {QStringLiteral("window"), QStringLiteral("frmZ")},
         {QStringLiteral("prompt"), QStringLiteral("Delete it?")}},
    };
    QFile file(QDir(dir.path()).filePath(QStringLiteral("1.jsonl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QJsonObject& r : records)
        file.write(QJsonDocument(r).toJson(QJsonDocument::Compact) + '\n');
    file.write("{\"kind\": \"question\", \"win"); // cut short as a test process was killed
    file.close();

    EXPECT_EQ(
        FaultsOf(RecordedIn(dir.path())),
        (QStringList{
            QStringLiteral("frmPicker, void z::frmPicker::cmdOk_Click() (src/z/frmPicker.cpp:40): read a row of "
                           "grdList where nobody chose one (a take asks ui::TakenRow)"),
            QStringLiteral("frmX, void x::frmX::cmdClear_Click() (src/x/frmX.cpp:12): \"Clear every line?\" asked "
                           "with Yes and No through ui::MsgBox, which says not what its Yes does"),
            QStringLiteral("frmX, void x::frmX::cmdReset_Click() (src/x/frmX.cpp:12): \"Reset?\" asked with OK "
                           "and Cancel through ui::MsgBox, which says not what its Yes does"),
            QStringLiteral("frmY, void y::frmY::Fee() (src/x/frmX.cpp:12): \"Add the fee?\" answers Yes on "
                           "Enter, and Yes adds a charge"),
            QStringLiteral("frmZ: \"Delete it?\" was asked outside ui::MsgBox, which no record says the Yes of"),
        }));
}

// What the tests asked and took, as they recorded it (ER_RECORD_CHOICES), read once the whole run
// is over: scripts/test runs this with ER_RECORDED_CHOICES naming the folder after every test has
// run.
TEST(ChoicesOfTheRun, WhatTheRunAskedAndTookLeftEveryChoiceToTheNurse)
{
    const QString folder = qEnvironmentVariable("ER_RECORDED_CHOICES");
    if (folder.isEmpty())
        GTEST_SKIP() << "read after the whole run: scripts/test runs it with ER_RECORDED_CHOICES";
    const std::vector<QJsonObject> records = RecordedIn(folder);
    const auto count = [&records](const QString& kind) {
        return std::count_if(records.begin(), records.end(), [&kind](const QJsonObject& r) {
            return r.value(QStringLiteral("kind")).toString() == kind;
        });
    };
    ASSERT_GT(count(QStringLiteral("question")), 20) << "too few questions recorded in " << folder.toStdString();
    ASSERT_GT(count(QStringLiteral("take")), 20) << "too few takes recorded in " << folder.toStdString();
    const QStringList faults = FaultsOf(records);
    EXPECT_TRUE(faults.isEmpty()) << "questions and takes of the run that chose for the nurse:\n"
                                  << faults.join(u'\n').toStdString();
}

} // namespace choices_of_the_run
