#include "db/Connection.h"
#include "db/ServerDialect.h"
#include "db/TsqlGrammar.h"
#include "support/Awaited.h"
#include "support/ProgramStatements.h"
#include "support/Unrecorded.h"
#include "ui/ChoiceRecord.h"
#include "ui/KeyFilter.h"
#include "ui/RegisteredWindows.h"
#include "ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QJsonObject>
#include <QMessageBox>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test leaves the process as it found it, so that what one test leaves behind cannot fail or
// pass the next one: its waits not over are dropped, a window it left open modal is closed, the
// event loops a main window's close ended run again, and the windows it registered are gone.
class ProcessAsFound final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_windows = ui::RegisteredWindowNames(); }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        awaited::DropPending();
        awaited::CloseEveryModal();
        awaited::RestoreEventLoops();
        // The windows a test registered (the program's own, as its start-up registers them, or
        // stand-ins) are its own: a later test finds only those it registers itself.
        for (const QString& name : ui::RegisteredWindowNames())
            if (!m_windows.contains(name))
                ui::UnregisterWindow(name);
    }

private:
    QStringList m_windows;
};

thread_local int t_unrecorded = 0;
// The text the gate last recorded on this thread, until the call it reads is recorded with its
// values (a call the gate passes over, a stand-in's own, is not).
thread_local QString t_gated;

// With ER_RECORD_STATEMENTS naming a folder, each test process writes there the distinct statements
// it sends that the gate lets through, as sent, one JSON array a line: the statement, the test that
// sent it first, and for a call of a stored procedure also each value it sent as "q" (a text, a
// date or time, bytes), a number, a truth value or null. Read by the readings of the whole run's
// statements (ServerObjects.WhatTheRunSentIsTheHospitalsOrInTheList, and another grammar's in
// scripts/check-sent-statements).
void Record(QJsonArray line)
{
    static const QString folder = qEnvironmentVariable("ER_RECORD_STATEMENTS");
    if (folder.isEmpty() || t_unrecorded > 0)
        return;
    const QByteArray sent = QJsonDocument(line).toJson(QJsonDocument::Compact);
    static QMutex guard;
    static QSet<QByteArray> seen;
    static QFile file(QDir(folder).filePath(QStringLiteral("%1.jsonl").arg(QCoreApplication::applicationPid())));
    const QMutexLocker lock(&guard);
    if (seen.contains(sent))
        return;
    seen.insert(sent);
    if (!file.isOpen() && !file.open(QIODevice::Append))
        return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    line.insert(1, test ? QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name()) : QString());
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    file.flush();
}

void RecordStatement(const QString& sql)
{
    t_gated = sql;
    Record(QJsonArray{sql});
}

QJsonValue KindOf(const QVariant& value)
{
    if (value.isNull())
        return QJsonValue::Null;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return QStringLiteral("q");
    }
}

void RecordCall(const QString& sent, const db::Params& values)
{
    if (sent != t_gated)
        return;
    t_gated.clear();
    QJsonArray kinds;
    for (const QVariant& v : values)
        kinds.append(KindOf(v));
    Record(QJsonArray{sent, kinds});
}

// With ER_RECORD_CHOICES naming a folder, each test process writes there what the program asked
// and took (ui::WatchChoices) and every question shown outside the message box, one JSON object a
// line, each once, for the reading of the whole run's (ChoicesOfTheRun.WhatTheRunAskedAndTook).
void RecordChoice(const QJsonObject& choice)
{
    static const QString folder = qEnvironmentVariable("ER_RECORD_CHOICES");
    if (folder.isEmpty() || t_unrecorded > 0)
        return;
    static QSet<QByteArray> seen;
    static QFile file(QDir(folder).filePath(QStringLiteral("%1.jsonl").arg(QCoreApplication::applicationPid())));
    const QByteArray line = QJsonDocument(choice).toJson(QJsonDocument::Compact);
    if (seen.contains(line))
        return;
    seen.insert(line);
    if (!file.isOpen() && !file.open(QIODevice::Append))
        return;
    file.write(line + '\n');
    file.flush();
}

// The source file as the repository names it ("src/charges/frmCharge.cpp"), whatever path the
// compiler was given.
QString RepositoryPath(const char* file)
{
    const QString path = QDir::fromNativeSeparators(QString::fromUtf8(file));
    for (const QString& top : {QStringLiteral("src/"), QStringLiteral("suite/"), QStringLiteral("tests/")}) {
        if (path.startsWith(top))
            return path;
        if (const qsizetype at = path.lastIndexOf(u'/' + top); at >= 0)
            return path.mid(at + 1);
    }
    return path;
}

void RecordProgramChoice(const ui::Choice& choice)
{
    const QString file = RepositoryPath(choice.where.file_name());
    if (file.startsWith(u"tests/"))
        return; // a test's own question or read, not the program's
    static const char* const kinds[] = {"question", "take", "row nobody chose"};
    QJsonObject o{{QStringLiteral("kind"), QString::fromLatin1(kinds[static_cast<int>(choice.kind)])},
                  {QStringLiteral("window"), choice.window},
                  {QStringLiteral("control"), choice.control},
                  {QStringLiteral("function"), QString::fromUtf8(choice.where.function_name())},
                  {QStringLiteral("file"), file},
                  {QStringLiteral("line"), static_cast<int>(choice.where.line())}};
    if (choice.kind == ui::Choice::Kind::Question) {
        o.insert(QStringLiteral("prompt"), choice.prompt);
        o.insert(QStringLiteral("title"), choice.title);
        o.insert(QStringLiteral("style"), choice.style);
        o.insert(QStringLiteral("yes"), choice.yes);
    }
    if (choice.kind == ui::Choice::Kind::Take)
        o.insert(QStringLiteral("chosen"), choice.chosen);
    RecordChoice(o);
}

// A question shown outside the message box (a QMessageBox built by hand): no record of it says what
// its Yes does, and no test can answer it. It fails the test that showed it, is recorded for the
// reading of the run, and closes.
class QuestionsOutsideTheBox final : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || ui::IsAskedBox(dialog) || !Asks(*dialog))
            return false;
        const auto* box = qobject_cast<QMessageBox*>(dialog);
        const QString text = box ? box->text() : dialog->windowTitle();
        const QString window =
            ui::WindowName(dialog->parentWidget() ? dialog->parentWidget() : QApplication::activeWindow());
        RecordChoice({{QStringLiteral("kind"), QStringLiteral("outside the message box")},
                      {QStringLiteral("window"), window},
                      {QStringLiteral("control"), dialog->objectName()},
                      {QStringLiteral("prompt"), text}});
        ADD_FAILURE() << "a question shown outside ui::MsgBox over " << window.toStdString() << ": "
                      << text.toStdString();
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return false;
    }

private:
    // A message box with more than one button. (A window of the program's own with Yes and No
    // buttons, such as the unpaid-bill check, is a window, with its own keys and tests.)
    static bool Asks(const QDialog& dialog)
    {
        if (!qobject_cast<const QMessageBox*>(&dialog))
            return false;
        const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
        return std::count_if(buttons.begin(), buttons.end(), [](const QAbstractButton* b) {
                   return b->isVisibleTo(b->window()) && !b->isCheckable();
               }) > 1;
    }
};

} // namespace

Unrecorded::Unrecorded()
{
    ++t_unrecorded;
}

Unrecorded::~Unrecorded()
{
    --t_unrecorded;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ER_SOURCE_DIR"))
        qputenv("ER_SOURCE_DIR", ER_SOURCE_DIR_DEFAULT);
    QApplication app(argc, argv);
    ui::InstallProgramKeys(); // as the program does at its start
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessAsFound);
    db::SetCallObserver(RecordCall);
    ui::WatchChoices(RecordProgramChoice);
    QuestionsOutsideTheBox outside;
    app.installEventFilter(&outside);
    // Every statement the program sends must read on the hospital's server: a test whose code
    // sends one outside the T-SQL the program writes fails, naming it. A column's operand is typed
    // by the embedded schema.
    db::SetColumnKinds(db::ColumnKindsOf(SchemaScripts()));
    db::SetServerDialectGate([](const QString& sql, const QList<db::DialectFault>& faults) {
        if (faults.isEmpty()) {
            RecordStatement(sql);
            return;
        }
        t_gated.clear();
        QStringList words;
        for (const db::DialectFault& f : faults)
            words << f.word;
        ADD_FAILURE() << "Outside the T-SQL the program writes: " << words.join(QStringLiteral(", ")).toStdString()
                      << " in the statement sent: " << sql.simplified().toStdString();
    });
    return RUN_ALL_TESTS();
}
