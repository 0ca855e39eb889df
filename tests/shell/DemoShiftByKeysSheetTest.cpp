// The discharge sheet opened from VILLANUEVA's chart at the keyboard alone, at 1366x768: the keys
// stand in its first entry as it opens, and the medicine's "..." opens by F4 or Alt+Down.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "chart/frmFinal.h"
#include "discharge/DischargeMedications.h"
#include "discharge/frmDCRInstructionMedicationSheetNew.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CodeSearchWindow.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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

} // namespace
