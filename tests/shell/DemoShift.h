#pragma once

#include "ProgramFixture.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace shelltest {

// The demo hospital as the program starts on it, its shipped report files beside it, walked at the
// keyboard from the main window.
class DemoShift : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        suite::LoadDemoData(db.Conn());
        CopyShippedReports(db.Folder());
    }

    // The program as it starts: the log-in, the main window at 1366x768, the patient list its
    // start-up shows a second later.
    void Start(shell::mdiERMenu& window)
    {
        AnswerFirstLogIn();
        ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        box.Clear();
        window.resize(1366, 738);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PatientList() != nullptr; }, 5000));
        QApplication::processEvents();
    }

    // The keys where the focus is (the active window when nothing has it).
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, key, modifiers);
    }
};

} // namespace shelltest
