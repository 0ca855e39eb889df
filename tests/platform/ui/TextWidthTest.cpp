// A header of read-only boxes shows whose record it is whole: the window makes room for the text.
#include "ui/TextWidth.h"

#include "support/Awaited.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ShowTextsFromStart, AHeaderBoxMakesRoomForItsWholeTextAndShowsItsStart)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    QLineEdit* boxes[4];
    for (int i = 0; i < 4; ++i) {
        boxes[i] = new QLineEdit(&window);
        boxes[i]->setReadOnly(true);
        grid->addWidget(boxes[i], 0, i);
    }
    auto* typed = new QLineEdit(&window); // a box the user types into keeps its own width
    grid->addWidget(typed, 1, 0);
    window.resize(400, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, awaited::kBoundMs));

    const QString name = QStringLiteral("VILLANUEVA-DELA CRUZ, MARIA ROSARIO SANTOS");
    boxes[0]->setText(name);
    boxes[1]->setText(QStringLiteral("12/15/2026 09:32:51 AM"));
    typed->setText(name);
    boxes[0]->setCursorPosition(name.size()); // as a text set in code leaves it
    ui::ShowTextsFromStart(window);
    QCoreApplication::processEvents();
    for (const QLineEdit* box : {boxes[0], boxes[1]})
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()) + 8) << box->text().toStdString();
    EXPECT_EQ(boxes[0]->cursorPosition(), 0);
    EXPECT_EQ(typed->minimumWidth(), 0);

    // A text without end is cut (at its end) rather than stretching the window off the screen;
    // an emptied box gives its room back.
    boxes[2]->setText(QString(400, u'W'));
    boxes[0]->clear();
    ui::ShowTextsFromStart(window, 360);
    EXPECT_EQ(boxes[2]->minimumWidth(), 360);
    EXPECT_EQ(boxes[0]->minimumWidth(), 0);

    // The room beside the text is the box's own style's: a padded box asks for its padding more.
    boxes[3]->setText(QStringLiteral("BAUTISTA, LIGAYA"));
    ui::ShowTextsFromStart(window);
    const int plain = boxes[3]->minimumWidth();
    boxes[3]->setStyleSheet(QStringLiteral("QLineEdit { padding-left: 10px; padding-right: 10px; }"));
    ui::ShowTextsFromStart(window);
    EXPECT_EQ(boxes[3]->minimumWidth(), plain + 20);
}

} // namespace
