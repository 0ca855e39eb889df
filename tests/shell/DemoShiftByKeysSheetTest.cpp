// The discharge sheet opened from VILLANUEVA's chart at the keyboard alone, at 1366x768: the keys
// stand in its first entry as it opens, and the medicine's "..." opens by F4 or Alt+Down. Opened from
// the chart or from its own list, Tab goes round every control of the sheet.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "WindowWalk.h"
#include "chart/frmFinal.h"
#include "discharge/DischargeMedications.h"
#include "discharge/frmDCRInstructionMedicationSheetNew.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ctrToolBar01.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CodeSearchWindow.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using namespace keywalk;

class SheetByKeys : public shelltest::DemoShift
{
protected:
    static QString FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() + u'/' + QString::fromLatin1(focus->metaObject()->className())
                     : QStringLiteral("none");
    }

    // The dialogs as a nurse answers them: the sheet by `drive`, the Items list by the arrows to
    // the row whose item reads `item`, then Enter; every list's items are kept in `listed`.
    void AnswerAsANurse(std::function<int(QDialog*)> drive)
    {
        ui::SetModalHook([this, drive](QDialog* d) {
            return PlayModal(d, [this, drive](QDialog* dialog) { return Answer(dialog, drive); });
        });
        box.Clear();
    }

    int Answer(QDialog* d, const std::function<int(QDialog*)>& drive)
    {
        opened << d->objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            return QDialog::Accepted;
        }
        d->show();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        if (auto* search = qobject_cast<suite::frmCodeSearch*>(d)) {
            searched << search->windowTitle();
            auto* list = search->findChild<QTableWidget*>();
            if (!list || !TabTo(list))
                return QDialog::Rejected;
            for (int r = 0; r < list->rowCount(); ++r)
                listed << (list->item(r, 1) ? list->item(r, 1)->text() : QString());
            if (item.isEmpty())
                return QDialog::Rejected;
            for (int r = 0; r < list->rowCount() && list->currentRow() < list->rowCount(); ++r) {
                if (list->item(list->currentRow(), 1) && list->item(list->currentRow(), 1)->text() == item)
                    break;
                QTest::keyClick(list, Qt::Key_Down);
            }
            QTest::keyClick(list, Qt::Key_Return);
            return d->result();
        }
        return drive ? drive(d) : int(QDialog::Rejected);
    }

    QStringList opened;
    QStringList searched; // the titles of the lists shown
    QStringList listed;   // their items
    QString item;         // the item a list is answered with
};

// VILLANUEVA's chart by Enter on his row, its "Discharge Instructions and Medications Sheet/Home
// Care Plan" by Tab and Enter: the sheet opens with the keys in "Follow-up/Check-up with", so a
// name typed at once stands there. Enter walks on to the medicines; "ORS" and Alt+Down, or F4, in
// the drug cell open the Items list as the cell's "..." does, the list finds the text inside a
// name, and Enter on it puts the item on the line, the keys on in the dose.
TEST_F(SheetByKeys, TheSheetFromTheChartStartsInItsFirstEntryAndF4SearchesTheMedicine)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);

    QString atOpening;   // where the keys stood as the sheet opened
    QString typedAtOnce; // the follow-up doctor after a name typed at once
    QString drug;        // the line's drug after the Items list
    QString afterList;   // where the keys went on
    int listsByAltDown = -1;
    AnswerAsANurse([&](QDialog* d) {
        auto* sheet = qobject_cast<discharge::frmDCRInstructionMedicationSheetNew*>(d);
        if (!sheet)
            return int(QDialog::Rejected);
        atOpening = FocusName();
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : d, QStringLiteral("SALVADOR"));
        typedAtOnce = sheet->txtCheckUp->text();
        if (!TabTo(sheet->txtCheckUp))
            return int(QDialog::Rejected);
        Key(Qt::Key_A, Qt::ControlModifier); // the name typed before, replaced
        TypeEnter(QStringLiteral("D0101"));
        Key(Qt::Key_Return); // On/In as it stands
        TypeEnter(QStringLiteral("SOFT DIET"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Keep the wound dry."));
        Key(Qt::Key_Tab);
        discharge::DischargeMedicationGrid& grid = *sheet->grdMedications;
        if (QApplication::focusWidget() != grid.txtEntry)
            return int(QDialog::Rejected);
        QTest::keyClicks(grid.txtEntry, QStringLiteral("ORS"));
        // Alt+Down opens the list too; left without a choice, the sheet says no item was taken.
        item.clear();
        QTest::keyClick(grid.txtEntry, Qt::Key_Down, Qt::AltModifier);
        listsByAltDown = int(searched.size());
        // F4, and Enter on the item the list found.
        item = QStringLiteral("MOTHER'S BEST ORS SACHET");
        Key(Qt::Key_F4);
        drug = grid.grdDrugs->TextMatrix(1, 1);
        afterList = FocusName() + QStringLiteral(" col ") + QString::number(grid.grdDrugs->Col());
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(TabTo(chart->cmdDischargeMedication));
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return opened.contains(u"frmDCRInstructionMedicationSheetNew"); }, awaited::kBoundMs));

    EXPECT_EQ(atOpening, QStringLiteral("txtCheckUp/QLineEdit"));
    EXPECT_EQ(typedAtOnce, QStringLiteral("SALVADOR"));
    EXPECT_TRUE(listed.contains(QStringLiteral("MOTHER'S BEST ORS SACHET"))) << listed.join(u'|').toStdString();
    EXPECT_TRUE(drug.startsWith(QStringLiteral("MOTHER'S BEST ORS SACHET"))) << drug.toStdString();
    EXPECT_EQ(afterList, QStringLiteral("txtEntry/QLineEdit col 2"));
    EXPECT_EQ(listsByAltDown, 1);
    EXPECT_EQ(searched, (QStringList{"Items", "Items"}));
    EXPECT_TRUE(box.Texts().value(0).startsWith(QStringLiteral("Medicine not found in the inventory.")))
        << box.Texts().join(u'|').toStdString();
    window.close();
}

// Tab pressed from the control that has the keys until they are back on it (a control of several
// stops, the date's parts, takes several presses): the controls they stood on, in order.
struct SheetTabRound
{
    QSet<QWidget*> reached;
    QStringList way;
    bool back = false; // the keys came back to where they started
};

SheetTabRound RoundFrom(QWidget& window)
{
    SheetTabRound round;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 200; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at || !window.isAncestorOf(at))
            break;
        round.reached.insert(at);
        if (round.way.size() < 40 && round.way.value(round.way.size() - 1) != at->objectName())
            round.way << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == start) {
            round.back = true;
            break;
        }
    }
    return round;
}

// The controls of `window` in sight that take the keys by Tab and that `round` never stood on.
QStringList MissedByTab(QWidget& window, const SheetTabRound& round)
{
    QStringList missed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            !round.reached.contains(w))
            missed << w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className());
    }
    return missed;
}

// The ways a nurse opens a patient's sheet.
enum class SheetOpening
{
    FromTheChart,     // VILLANUEVA's chart, its sheet button: the sheet alone, "Save as Draft" below it
    FromTheList,      // Ctrl+D, SAMONTE's line in the sheet's own list and Enter: "Save & Print" below it
    AfterTheMedicines // the same, ROXAS's line chosen after SAMONTE's sheet was left on its medicines
};

class SheetRoundByKeys : public SheetByKeys, public ::testing::WithParamInterface<SheetOpening>
{
};

// However the sheet was opened, Tab from the entry it opens on goes round every control in sight
// (the entries, the doctor's "...", the inner pages' tabs, the medicines, each button below) and
// comes back to that entry; from the instructions it brings up the medicines, and Tab from the
// drug cell goes on to the buttons below, never round a few of them. The walk's rule at a window's
// opening holds there: every button in sight is reached by a key (the drug's "..." by F4).
TEST_P(SheetRoundByKeys, TabGoesRoundEveryControlOfTheSheetAndBackToItsFirstEntry)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart;
    if (GetParam() == SheetOpening::FromTheChart) {
        chart = ChartByKeys(window, QStringLiteral("240002B"));
        ASSERT_TRUE(chart);
    } else {
        auto* alert = window.ToolbarControl().findChild<QPushButton*>(QStringLiteral("cmdDcrInstructions"));
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([alert] { return alert->isVisible(); }, awaited::kBoundMs));
    }

    QString failure;            // where the way to the sheet failed
    QString opensOn;            // where the keys stood as the patient's sheet came up
    QStringList buttons;        // the buttons below the sheet in sight
    SheetTabRound round;        // from the entry the sheet opened on
    QStringList missed;         // in sight, never reached
    QString drugCellTab;        // where Tab goes from the drug cell
    close_walk::OpeningKeys atOpening;
    AnswerAsANurse([&](QDialog* d) {
        auto* sheet = qobject_cast<discharge::frmDCRInstructionMedicationSheetNew*>(d);
        if (!sheet)
            return int(QDialog::Rejected);
        const auto choose = [&](const QString& idNum) {
            if (!ChooseLine(*sheet->mshFlexDcrList, discharge::kDcrListIdNum, idNum))
                return false;
            QTest::keyClick(sheet->mshFlexDcrList, Qt::Key_Return);
            return sheet->txtIDnum->text().trimmed() == idNum;
        };
        if (GetParam() != SheetOpening::FromTheChart && !choose(QStringLiteral("240461B"))) {
            failure = QStringLiteral("SAMONTE's sheet");
            return int(QDialog::Rejected);
        }
        if (GetParam() == SheetOpening::AfterTheMedicines) {
            // Her medicines by Tab from the instructions, then back to the list on its tab.
            if (!TabTo(sheet->txtDCRInstructions)) {
                failure = QStringLiteral("Tab to the instructions");
                return int(QDialog::Rejected);
            }
            Key(Qt::Key_Tab);
            if (sheet->SSTab2->currentIndex() != 1 || !TabTo(sheet->tabDcr->tabBar())) {
                failure = QStringLiteral("the medicines, then Tab to the pages' tabs");
                return int(QDialog::Rejected);
            }
            Key(Qt::Key_Left);
            if (sheet->tabDcr->currentIndex() != 0) {
                failure = QStringLiteral("back to the list by its tab");
                return int(QDialog::Rejected);
            }
            if (!choose(QStringLiteral("240462B"))) {
                failure = QStringLiteral("ROXAS's sheet from the list");
                return int(QDialog::Rejected);
            }
        }
        opensOn = FocusName();
        for (QPushButton* b : sheet->lblExit)
            if (b->isVisible())
                buttons << b->text();
        // The walk's rule at an opening: from the entry, Tab on through the instructions brings up
        // the medicines, the drug cell's "..." in sight.
        atOpening = close_walk::KeysAtOpening(*sheet);
        // With the medicines in sight, round the sheet from its first entry.
        if (!TabTo(sheet->txtCheckUp)) {
            failure = QStringLiteral("Tab back to the first entry");
            return int(QDialog::Rejected);
        }
        round = RoundFrom(*sheet);
        missed = MissedByTab(*sheet, round);
        // The instructions again by the inner pages' tabs, Tab: the drug cell, and Tab from it.
        if (TabTo(sheet->SSTab2->tabBar())) {
            Key(Qt::Key_Left);
            if (TabTo(sheet->txtDCRInstructions)) {
                Key(Qt::Key_Tab);
                if (QApplication::focusWidget() == sheet->grdMedications->txtEntry) {
                    Key(Qt::Key_Tab);
                    drugCellTab = FocusName();
                }
            }
        }
        return int(QDialog::Rejected);
    });
    if (chart) {
        ASSERT_TRUE(TabTo(chart->cmdDischargeMedication));
        Key(Qt::Key_Return);
    } else {
        Key(Qt::Key_D, Qt::ControlModifier);
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return opened.contains(u"frmDCRInstructionMedicationSheetNew"); }, awaited::kBoundMs));

    EXPECT_EQ(failure, QString());
    EXPECT_EQ(opensOn, QStringLiteral("txtCheckUp/QLineEdit"));
    EXPECT_EQ(buttons, GetParam() == SheetOpening::FromTheChart ? (QStringList{"Close", "Save as Draft"})
                                                            : (QStringList{"Close", "Save && Print"}));
    EXPECT_TRUE(round.back) << round.way.join(u' ').toStdString();
    EXPECT_EQ(missed, QStringList()) << round.way.join(u' ').toStdString();
    EXPECT_EQ(drugCellTab, QStringLiteral("lblExit_0/QPushButton"));
    EXPECT_EQ(atOpening.unreached, QStringList());
    EXPECT_EQ(atOpening.stuckIn, QString());
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Openings,
                         SheetRoundByKeys,
                         ::testing::Values(SheetOpening::FromTheChart, SheetOpening::FromTheList, SheetOpening::AfterTheMedicines),
                         [](const auto& testInfo) {
                             switch (testInfo.param) {
                             case SheetOpening::FromTheChart:
                                 return std::string("FromTheChart");
                             case SheetOpening::FromTheList:
                                 return std::string("FromTheList");
                             case SheetOpening::AfterTheMedicines:
                                 break;
                             }
                             return std::string("AfterTheMedicines");
                         });

} // namespace
