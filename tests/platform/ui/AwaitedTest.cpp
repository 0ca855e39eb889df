// A wait for a pop-up menu binds to the menu its own key opened: a menu closed before the wait
// could act fails the test naming it, and the next key's menu is never taken for it.
#include "support/Awaited.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

// A box whose keys open pop-up menus: F2 one that closes within the key press that opened it (as
// an activation queued before closes it), F3 one that stays open until an entry is chosen; F4
// opens none.
class MenuBox final : public QLineEdit
{
public:
    MenuBox()
    {
        first.addAction(QStringLiteral("First A"));
        first.addAction(QStringLiteral("First B"));
        second.addAction(QStringLiteral("Second A"));
        second.addAction(QStringLiteral("Second B"));
        QObject::connect(&second, &QMenu::triggered, [this](QAction* a) { chosen = a->text(); });
    }
    QMenu first;
    QMenu second;
    QString chosen;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F2) {
            first.popup(mapToGlobal(QPoint()));
            first.close();
        } else if (event->key() == Qt::Key_F3) {
            second.exec(mapToGlobal(QPoint()));
        } else if (event->key() != Qt::Key_F4) {
            QLineEdit::keyPressEvent(event);
        }
    }
};

} // namespace

TEST(Awaited, AMenuClosedBeforeItsWaitActedFailsNamingItAndTheNextMenuIsTheNextWaitsOwn)
{
    MenuBox box;
    box.show();
    int firstActed = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            awaited::WhenMenuOpen([&firstActed](QMenu&) { ++firstActed; });
            QTest::keyClick(&box, Qt::Key_F2);
            awaited::WhenMenuOpen([](QMenu& menu) {
                QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            QTest::keyClick(&box, Qt::Key_F3);
        },
        "the pop-up menu (First A | First B), the one its key opened, closed before the test acted on it");
    EXPECT_EQ(firstActed, 0);
    EXPECT_EQ(box.chosen, QStringLiteral("Second B"));
}

TEST(Awaited, AMenuWaitWhoseKeyOpenedNoneFailsWhenTheNextOneIsMade)
{
    MenuBox box;
    box.show();
    int firstActed = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            awaited::WhenMenuOpen([&firstActed](QMenu&) { ++firstActed; });
            QTest::keyClick(&box, Qt::Key_F4);
            awaited::WhenMenuOpen([](QMenu& menu) {
                QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Return);
            });
            QTest::keyClick(&box, Qt::Key_F3);
        },
        "a pop-up menu was not opened before the test waited for the next one");
    EXPECT_EQ(firstActed, 0);
    EXPECT_EQ(box.chosen, QStringLiteral("Second A"));
}
