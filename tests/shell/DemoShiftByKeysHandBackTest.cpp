// Where the keys are handed back in the demo shift, at the keyboard alone at 1366x768: after a
// refused save the letters typed land in the entry box the nurse sees, after a revoke's box the
// keys are back in the entry, and a report run from Other Reports leaves no empty frame behind.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "charges/ChargeGrid.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "shell/reports/frmOtherReports.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/components/CodeSearchWindow.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTableWidget>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace hand_back {

using namespace keywalk;

class KeysHandedBack : public shelltest::DemoShift
{
protected:
    // The program as it starts; the sign-ins answered as the demo's nurse, an item's pick list by
    // its first row, the requesting doctor by the demo's, the report dialogs by Enter in their
    // dates, every other dialog left.
    void Start(shell::mdiERMenu& window)
    {
        shelltest::DemoShift::Start(window);
        ui::SetModalHook([this](QDialog* d) { return PlayModal(d, [this](QDialog* dialog) { return Answer(dialog); }); });
    }

    int Answer(QDialog* d)
    {
        opened << d->objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("DALISAY, MARICEL");
            foundation::G().ValidationReason = QStringLiteral("WRONG ITEM");
            return QDialog::Accepted;
        }
        if (auto* search = qobject_cast<suite::frmCodeSearch*>(d)) {
            // The list as the typed text found it: Tab to it, Enter on its first row.
            d->show();
            QApplication::setActiveWindow(d);
            return FirstFoundByKeys(*search);
        }
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(d)) {
            d->show();
            QApplication::setActiveWindow(d);
            return DoctorByKeys(*doctor);
        }
        if (d->objectName() == u"frmReport") {
            d->show();
            QApplication::setActiveWindow(d);
            for (int enters = 0; enters < 4 && d->isVisible(); ++enters)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return d->result();
        }
        return QDialog::Rejected;
    }

    // The window a chart button opened, in front with the keys.
    template <typename Window>
    static QPointer<Window> Opened(shell::mdiERMenu& window)
    {
        QPointer<Window> shown = window.findChild<Window*>();
        if (!shown)
            return shown;
        EXPECT_TRUE(awaited::TakesTheFront(*shown));
        return shown;
    }

    // Each character typed where the keys are at that moment, as a nurse types.
    static void TypeHere(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            QTest::keyClicks(at, QString(c));
        }
    }

    static std::string FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return "none";
        return focus->objectName().toStdString() + "/" + focus->metaObject()->className();
    }

    QStringList opened;
};

// Save on an empty charge grid is refused and the grid takes the keys; what the nurse types next
// goes into the entry box over its first cell. The slip of the line then saved comes up with the
// keys on its page.
TEST_F(KeysHandedBack, LettersTypedAfterARefusedSaveLandInTheEntryBox)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart) << FocusName();
    Press(chart->cmdNextPatient[5]); // "Post Charges"
    QPointer<charges::frmCharge> charge = Opened<charges::frmCharge>(window);
    ASSERT_TRUE(charge) << box.Texts().join(u'|').toStdString();
    box.Clear();
    AltKey(Qt::Key_S);
    EXPECT_EQ(box.Texts(), QStringList{"Can't save a blank data. Please enter charges first."});
    TypeHere(QStringLiteral("ph"));
    EXPECT_EQ(charge->txtEntry->text(), QStringLiteral("PH")) << FocusName();
    EXPECT_EQ(QApplication::focusWidget(), charge->txtEntry) << FocusName();

    // The line completed and saved: its slip in front, and the keys on its page, whose lower part
    // Page Down brings into view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (const char* typed : {"PARA", "1"})
        TypeEnter(QString::fromLatin1(typed));
    ASSERT_EQ(charge->mshflexEntry->TextMatrix(1, charges::ChargeCol::Code), QStringLiteral("M001"));
    AltKey(Qt::Key_S);
    (void)QTest::qWaitFor([] { return qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow()); },
                          awaited::kBoundMs);
    auto* slip = qobject_cast<shell::frmReportViewer*>(QApplication::activeWindow());
    ASSERT_NE(slip, nullptr) << FocusName() << " " << box.Texts().join(u'|').toStdString() << " "
                             << opened.join(u'|').toStdString();
    auto* pages = qobject_cast<QGraphicsView*>(QApplication::focusWidget());
    ASSERT_TRUE(pages && slip->isAncestorOf(pages)) << FocusName();
    const int top = pages->verticalScrollBar()->value();
    ASSERT_LT(top, pages->verticalScrollBar()->maximum()) << "the page fits the view whole";
    QTest::keyClick(pages, Qt::Key_PageDown);
    EXPECT_GT(pages->verticalScrollBar()->value(), top);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(
        QTest::qWaitFor([&charge] { return QApplication::focusWidget() == charge->txtEntry; }, awaited::kBoundMs))
        << FocusName();
    window.close();
}

// BAUTISTA's cash assessment: a refused save's box, then the letters typed in the entry box; the
// unpaid X-ray line revoked by Enter on the Revoke button: once its box is answered and the list
// reloaded, Revoke stays as it was, with the keys on it, and Tab takes them round to the entry box.
// The paid lines' receipt numbers read whole in the status column.
TEST_F(KeysHandedBack, AfterARevokeTheKeysAreBackInTheCashEntry)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240003B"));
    ASSERT_TRUE(chart) << FocusName();
    Press(chart->cmdNextPatient[7]); // "CASH Assessment Entry"
    QPointer<charges::frmCashAssessment> cash = Opened<charges::frmCashAssessment>(window);
    ASSERT_TRUE(cash) << box.Texts().join(u'|').toStdString();
    ui::FlexGrid& list = *cash->mshflexList;
    int receipts = 0;
    for (int r = 1; r < list.Rows(); ++r) {
        const QString status = list.TextMatrix(r, charges::CashListCol::Status);
        if (!status.startsWith(u"OR"))
            continue;
        ++receipts;
        EXPECT_GE(list.CellRect(r, charges::CashListCol::Status).width(),
                  list.fontMetrics().horizontalAdvance(status) + 4)
            << status.toStdString() << " is cut";
    }
    EXPECT_GE(receipts, 1) << "the demo's paid lines";

    box.Clear();
    AltKey(Qt::Key_S);
    EXPECT_EQ(box.Texts(), QStringList{"Can't save a blank charge. Please enter a charge first."});
    TypeHere(QStringLiteral("er"));
    EXPECT_EQ(cash->txtEntry->text(), QStringLiteral("ER")) << FocusName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);

    ASSERT_TRUE(ChooseLine(list, charges::CashListCol::Status, QStringLiteral("UNPAID")));
    ASSERT_TRUE(TabTo(cash->cmdOption[1]));
    box.Clear();
    box.WhileNextShown([&window] { window.activateWindow(); });
    QTest::keyClick(cash->cmdOption[1], Qt::Key_Return);
    ASSERT_EQ(box.Count(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(box.Texts().first().endsWith(u" successfully revoked.")) << box.Texts().first().toStdString();
    cash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(cash, awaited::kBoundMs));
    QApplication::processEvents();
    EXPECT_TRUE(cash->cmdOption[1]->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), cash->cmdOption[1]) << FocusName();
    ASSERT_TRUE(TabTo(cash->txtEntry)) << FocusName();
    TypeHere(QStringLiteral("er"));
    EXPECT_EQ(cash->txtEntry->text(), QStringLiteral("ER")) << FocusName();
    window.close();
}

// Reports > Other Reports by keys, its first report by Enter and Enter in its dates: the report in
// front, and the launcher gone with its frame; Esc on the report leaves the main window with no
// empty frame in it, and the keys back in the patient list, where the launcher was opened from.
TEST_F(KeysHandedBack, OtherReportsLeavesNoEmptyFrameBehindItsReport)
{
    shell::mdiERMenu window;
    Start(window);
    QWidget* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_EQ(QApplication::focusWidget(), list) << FocusName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ArrowToEntry(*menu, QStringLiteral("Other Reports")));
    QTest::keyClick(menu, Qt::Key_Return);
    QPointer<shell::frmOtherReports> others = OtherReportsInFront(window);
    ASSERT_TRUE(others) << FocusName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // "Summary of ER Admission and Discharge"
    const auto emptyFrames = [&window] {
        int empty = 0;
        for (QMdiSubWindow* sub : window.findChildren<QMdiSubWindow*>())
            empty += sub->isVisible() && !sub->widget() ? 1 : 0;
        return empty;
    };
    EXPECT_TRUE(QTest::qWaitFor([&others] { return !others; }, awaited::kBoundMs)) << "the launcher stayed";
    ASSERT_TRUE(Viewers(window, 1)) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&emptyFrames] { return emptyFrames() == 0; }, awaited::kBoundMs))
        << "an empty frame stayed behind the launcher";
    auto viewers = window.findChildren<shell::frmReportViewer*>();
    EXPECT_EQ(viewers.first()->windowTitle(), QStringLiteral("ER Summary Of Admission and Discharge Report"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(Viewers(window, 0)) << "Esc left the report open";
    EXPECT_TRUE(QTest::qWaitFor([&emptyFrames] { return emptyFrames() == 0; }, awaited::kBoundMs))
        << "an empty frame stayed behind the report";
    EXPECT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, awaited::kBoundMs))
        << FocusName();
    window.close();
}

// A report the chart prints into the main window (its vital signs, the clinical summary) closed by
// Esc: the keys are back on the chart's button that printed it, not on another control of the
// chart.
TEST_F(KeysHandedBack, AReportPrintedFromTheChartGivesTheKeysBackToItsButton)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    AltKey(Qt::Key_L); // the vital signs
    for (const char* name : {"cmdPrintVitalSigns", "cmdViewSummary"}) {
        SCOPED_TRACE(name);
        auto* print = chart->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(print, nullptr);
        for (int page = 0; page < 12 && !print->isVisible(); ++page) // Ctrl+Tab on to its page
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(TabTo(print)) << FocusName();
        QTest::keyClick(print, Qt::Key_Space);
        ASSERT_TRUE(Viewers(window, 1)) << box.Texts().join(u'|').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(Viewers(window, 0)) << "Esc left the report open";
        EXPECT_TRUE(QTest::qWaitFor([print] { return QApplication::focusWidget() == print; }, awaited::kBoundMs))
            << FocusName();
    }
    window.close();
}

} // namespace hand_back
