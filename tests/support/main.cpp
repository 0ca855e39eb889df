#include "db/Dialect.h"
#include "ui/KeyFilter.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ER_SOURCE_DIR"))
        qputenv("ER_SOURCE_DIR", ER_SOURCE_DIR_DEFAULT);
    QApplication app(argc, argv);
    ui::InstallProgramKeys(); // as the program does at its start
    ::testing::InitGoogleTest(&argc, argv);
    // Every statement the program sends must read on the hospital's server: a test whose code
    // sends one with SQLite's own words fails, naming it.
    db::SetServerDialectGate([](const QString& sql, const QList<db::DialectFault>& faults) {
        QStringList words;
        for (const db::DialectFault& f : faults)
            words << f.word;
        ADD_FAILURE() << "SQL Server does not read " << words.join(QStringLiteral(", ")).toStdString()
                      << " in the statement sent: " << sql.simplified().toStdString();
    });
    return RUN_ALL_TESTS();
}
