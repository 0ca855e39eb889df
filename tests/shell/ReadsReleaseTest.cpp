// The program's windows read their rows and let go of the data before they show them: another
// workstation saving into every data file meanwhile never waits for a list, a tab or a window.
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "foundation/CurrentPatient.h"
#include "registration/ChartHandOver.h"
#include "registration/PatientListState.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/RegisteredWindows.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

namespace {

class ReadsRelease : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        suite::LoadDemoData(db.Conn());
        AnswerFirstLogIn();
        other = std::make_unique<shelltest::OtherWorkstation>(db.Folder());
    }

    void TearDown() override
    {
        other.reset();
        ProgramFixture::TearDown();
    }

    void SaveElsewhere(const QString& after) { other->SavesAtOnce(after); }

    std::unique_ptr<shelltest::OtherWorkstation> other;
};

TEST_F(ReadsRelease, NoListTabOrWindowHoldsUpAnotherWorkstationsSave)
{
    shell::mdiERMenu main;
    ASSERT_EQ(main.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    main.resize(1366, 698);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, awaited::kBoundMs));
    SaveElsewhere(QStringLiteral("the main window's lists"));

    // The chart of the demo's fullest patient, every page shown in turn.
    QPointer<QWidget> chart =
        registration::OpenChart(&main, registration::ChartRequest{QStringLiteral("10002"), QStringLiteral("240002B"), 0, {}});
    ASSERT_TRUE(chart);
    main.ShowChild(chart);
    QCoreApplication::processEvents();
    SaveElsewhere(QStringLiteral("the chart"));
    for (QTabWidget* tabs : chart->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            SaveElsewhere(QStringLiteral("chart page ") + tabs->tabText(i));
        }
    }
    delete chart->parentWidget();
    registration::ListState().ChartWindow = nullptr;

    // Every window the menus open, with the same patient chosen.
    foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
    for (const QString& name : ui::RegisteredWindowNames()) {
        QPointer<QWidget> window = ui::CreateWindow(name, &main);
        if (!window)
            continue;
        main.ShowChild(window);
        QCoreApplication::processEvents();
        SaveElsewhere(name);
        if (!window)
            continue;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            delete sub;
        else
            delete window.data();
    }
    foundation::Patient().Clear();
    main.close();
}

} // namespace
