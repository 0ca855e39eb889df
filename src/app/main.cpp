#include "foundation/Globals.h"
#include "suite/db/EmbeddedDatabase.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ER"));

    std::unique_ptr<db::Connection> conn;
    try {
        const QString folder = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("data"));
        conn = suite::OpenEmbeddedDatabase(folder, true);
        foundation::SetSharedConnection(conn.get());
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Connection"), QString::fromUtf8(e.what()));
        return 1;
    }

    QMainWindow window;
    window.setObjectName(QStringLiteral("mdiERMenu"));
    window.setWindowTitle(QStringLiteral("Corvanta - Emergency Room ") + foundation::ProgramVersion());
    window.resize(1024, 768);
    window.show();
    const int rc = QApplication::exec();
    foundation::SetSharedConnection(nullptr);
    return rc;
}
