#pragma once

#include "KeyWalk.h"
#include "ProgramFixture.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientListState.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "shell/reports/frmOtherReports.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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
    // start-up shows a second later. `seen`, where given, learns each window the start-up opens.
    void Start(shell::mdiERMenu& window, const std::function<void(QDialog&)>& seen = {})
    {
        AnswerFirstLogIn(seen);
        ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([seen](QDialog* d) {
            if (seen)
                seen(*d);
            return int(QDialog::Rejected);
        });
        box.Clear();
        window.resize(1366, 738);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PatientList() != nullptr; }, awaited::kBoundMs));
        QApplication::processEvents();
    }

    // Once the main window shows `count` report viewers (none once Esc closed the last); false
    // when it does not within the bound.
    static bool Viewers(shell::mdiERMenu& window, qsizetype count)
    {
        return QTest::qWaitFor(
            [&window, count] { return window.findChildren<shell::frmReportViewer*>().size() == count; },
            awaited::kBoundMs);
    }

    // Once the keys are in `window` (on one of its controls); false when they are not within the
    // bound, or the window is gone.
    static bool KeysIn(const QPointer<QWidget>& window)
    {
        return QTest::qWaitFor(
            [&window] {
                QWidget* focus = QApplication::focusWidget();
                return window && focus && (focus == window || window->isAncestorOf(focus));
            },
            awaited::kBoundMs);
    }

    // Other Reports, its entry chosen in the Reports menu: the launcher shown in the main window,
    // which has the front again once the menu is gone, the keys in the launcher; null when it does
    // not come so within the bound.
    static QPointer<shell::frmOtherReports> OtherReportsInFront(shell::mdiERMenu& window)
    {
        QPointer<shell::frmOtherReports> others;
        if (!awaited::TakesTheFront(window) || !QTest::qWaitFor(
                                                  [&window, &others] {
                                                      others = window.findChild<shell::frmOtherReports*>();
                                                      return others && others->isVisible();
                                                  },
                                                  awaited::kBoundMs))
            return nullptr;
        return KeysIn(others.data()) ? others : QPointer<shell::frmOtherReports>();
    }

    // The patients the list shows (its rows below the header, an empty one not counted).
    static int ListedPatients(shell::mdiERMenu& window)
    {
        auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        int n = 0;
        for (int r = 1; list && r < list->Rows(); ++r)
            n += list->TextMatrix(r, 2).trimmed().isEmpty() ? 0 : 1;
        return n;
    }

    // The keys where the focus is (the active window when nothing has it).
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, key, modifiers);
    }

    // A dialog of a command as the nurse N1001 meets it: her sign-in is accepted at once (true);
    // any other dialog comes up in front for her keys (false).
    static bool SignedInOrInFront(QDialog* d)
    {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            return true;
        }
        d->show();
        QApplication::setActiveWindow(d);
        return false;
    }

    // The requesting doctor asked for by a save: the demo's D0101 typed with Enter, then OK.
    static int DoctorByKeys(chart::frmRequestingDoctor& doctor)
    {
        if (!keywalk::TabTo(doctor.txtRequestingDoctor_1))
            return QDialog::Rejected;
        doctor.txtRequestingDoctor_1->clear();
        keywalk::TypeEnter(QStringLiteral("D0101"));
        if (keywalk::TabTo(doctor.cmdOk))
            QTest::keyClick(doctor.cmdOk, Qt::Key_Space);
        return doctor.result();
    }

    // Ctrl+Home and the arrows down the patient list to the visit, Enter: its chart, loaded; null
    // when the keys were not in the list or the chart is another visit's.
    QPointer<chart::frmFinal> ChartByKeys(shell::mdiERMenu& window, const QString& idNum)
    {
        auto* list = window.PatientList() ? window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"))
                                          : nullptr;
        EXPECT_NE(list, nullptr);
        if (!list || QApplication::focusWidget() != list) {
            ADD_FAILURE() << "the keys are not in the patient list";
            return nullptr;
        }
        Key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(list->Row(), 1);
        for (int i = 0; i < list->Rows() && list->TextMatrix(list->Row(), 2) != idNum; ++i)
            Key(Qt::Key_Down);
        EXPECT_EQ(list->TextMatrix(list->Row(), 2), idNum);
        Key(Qt::Key_Return);
        QPointer<chart::frmFinal> chart = qobject_cast<chart::frmFinal*>(registration::ListState().ChartWindow.data());
        if (chart && chart->Timer1->isActive())
            chart->Timer1_Timer();
        QApplication::processEvents();
        if (!chart || chart->IdNum() != idNum) {
            ADD_FAILURE() << "Enter on " << idNum.toStdString() << " opened no chart of that visit";
            return nullptr;
        }
        return chart;
    }
};

} // namespace shelltest
