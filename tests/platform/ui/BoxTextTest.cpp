// The program's one rule for its text boxes: control characters, direction overrides and the
// length, whether the text is typed, pasted or set.
#include "ui/BoxText.h"

#include "ui/Named.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kAllBad = QStringLiteral("a\tb\rc\nd") + QChar(0x1B) + u'e' + QChar(0x7F) + u'f' + QChar(0x01) + u'g' +
                        QChar(0) + u'h' + QChar(0x202E) + QStringLiteral("ij") + QChar(0x2066) + u'k' + QChar(0x2069);

struct Case
{
    const char* what;
    QString text;
    QString single; // what a single-line box keeps
    QString multi;  // what a multi-line box keeps
};

const Case kCases[] = {
    {"every kind at once", kAllBad, QStringLiteral("a b c defghijk"), QStringLiteral("a\tb\nc\ndefghijk")},
    // A line break or tab pasted into a single-line box is the blank between two words.
    {"an address on two lines",
     QStringLiteral("12 RIZAL ST\nPOBLACION"),
     QStringLiteral("12 RIZAL ST POBLACION"),
     QStringLiteral("12 RIZAL ST\nPOBLACION")},
    {"a tab and a carriage return", QStringLiteral("12\tRIZAL\rST"), QStringLiteral("12 RIZAL ST"), QStringLiteral("12\tRIZAL\nST")},
    {"runs of line breaks and tabs of every kind",
     QStringLiteral("12 RIZAL ST\r\n\r\n\tPOBLACION\v\f\u0085X\t"),
     QStringLiteral("12 RIZAL ST POBLACION X "),
     QStringLiteral("12 RIZAL ST\n\n\tPOBLACIONX\t")},
    {"a dropped character inside a run", QStringLiteral("A\r") + QChar(0x1B) + QStringLiteral("\nB"), QStringLiteral("A B"),
     QStringLiteral("A\n\nB")},
    {"plain letters of any script",
     QStringLiteral("Ñoño \u0645\u0631\u062d\u0628\u0627 \u4f60\u597d `x`"),
     QStringLiteral("Ñoño \u0645\u0631\u062d\u0628\u0627 \u4f60\u597d `x`"),
     QStringLiteral("Ñoño \u0645\u0631\u062d\u0628\u0627 \u4f60\u597d `x`")},
    {"overrides of every kind",
     QString(QChar(0x202A)) + u'1' + QChar(0x202B) + u'2' + QChar(0x202C) + u'3' + QChar(0x202D) + u'4' +
         QChar(0x2067) + u'5' + QChar(0x2068) + u'6',
     QStringLiteral("123456"),
     QStringLiteral("123456")},
};

TEST(BoxText, EachKindOfBoxKeepsWhatTheRuleLetsIn)
{
    QWidget parent;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui::CleanBoxText(c.text, false), c.single);
        EXPECT_EQ(ui::CleanBoxText(c.text, true), c.multi);

        auto* line = ui::named<QLineEdit>(&parent, QStringLiteral("line"));
        line->setText(c.text); // set
        EXPECT_EQ(line->text(), c.single);
        line->clear();
        line->insert(c.text); // pasted
        EXPECT_EQ(line->text(), c.single);

        auto* plain = ui::named<QPlainTextEdit>(&parent, QStringLiteral("plain"));
        plain->setPlainText(c.text);
        EXPECT_EQ(plain->toPlainText(), c.multi);
        plain->clear();
        plain->insertPlainText(QStringLiteral("<>"));
        plain->moveCursor(QTextCursor::Left);
        plain->insertPlainText(c.text); // pasted in the middle
        EXPECT_EQ(plain->toPlainText(), u'<' + c.multi + u'>');
        delete line;
        delete plain;
    }
}

TEST(BoxText, AnEditableBoxTakesAtMostItsLimit)
{
    QWidget parent;
    const QString huge(100003, u'x');

    auto* plain = ui::named<QPlainTextEdit>(&parent, QStringLiteral("plain"));
    plain->setPlainText(huge);
    EXPECT_EQ(plain->toPlainText().size(), ui::kMultiLineMaxLength);
    // At the limit, what is typed gives way, not what is there.
    plain->setPlainText(QString(ui::kMultiLineMaxLength - 1, u'a') + u'z');
    plain->moveCursor(QTextCursor::Start);
    plain->insertPlainText(QStringLiteral("123"));
    EXPECT_EQ(plain->toPlainText().size(), ui::kMultiLineMaxLength);
    EXPECT_TRUE(plain->toPlainText().startsWith(QStringLiteral("aaa")));
    EXPECT_TRUE(plain->toPlainText().endsWith(u'z'));

    auto* line = ui::named<QLineEdit>(&parent, QStringLiteral("line"));
    line->setText(huge);
    EXPECT_EQ(line->text().size(), ui::kSingleLineMaxLength);

    // A column's own length.
    ui::SetBoxMaxLength(plain, 300);
    ui::SetBoxMaxLength(line, 10);
    plain->setPlainText(huge);
    line->setText(huge);
    EXPECT_EQ(plain->toPlainText().size(), 300);
    EXPECT_EQ(line->text().size(), 10);

    // A read-only box shows what it is given, though without control characters.
    auto* shown = ui::named<QPlainTextEdit>(&parent, QStringLiteral("shown"));
    shown->setReadOnly(true);
    shown->setPlainText(huge + QChar(0));
    EXPECT_EQ(shown->toPlainText(), huge);
}

// A pasted line break takes the room of its blank: the limit cuts what the rule has kept, by key
// or from the box's menu, and what the box held stays.
TEST(BoxText, APasteIsCutToTheLimitAfterItsBlanks)
{
    QWidget parent;
    auto* line = ui::named<QLineEdit>(&parent, QStringLiteral("line"));
    ui::SetBoxMaxLength(line, 20);
    QGuiApplication::clipboard()->setText(QStringLiteral("12 RIZAL ST\r\n\r\nPOBLACION EAST"));
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QStringLiteral("12 RIZAL ST POBLACIO"));

    line->setText(QStringLiteral("X"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(1, 1), line->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(line, &menuEvent);
    auto* menu = line->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("&Paste")))
            paste = action;
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(line->text(), QStringLiteral("X12 RIZAL ST POBLACI"));

    // A read-only box takes no paste.
    line->setReadOnly(true);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QStringLiteral("X12 RIZAL ST POBLACI"));
}

TEST(BoxText, TypedControlCharactersAreDropped)
{
    QWidget parent;
    auto* line = ui::named<QLineEdit>(&parent, QStringLiteral("line"));
    auto* plain = ui::named<QPlainTextEdit>(&parent, QStringLiteral("plain"));
    // Each letter as a key press carrying it, as a keyboard with such keys would send them.
    const auto type = [](QWidget* box, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
    };
    const QString typed = QStringLiteral("ab") + QChar(0x202E) + QChar(0x1B) + QStringLiteral("c");
    type(line, typed);
    EXPECT_EQ(line->text(), QStringLiteral("abc"));
    type(plain, typed);
    QTest::keyClick(plain, Qt::Key_Return);
    QTest::keyClick(plain, Qt::Key_Tab);
    type(plain, QStringLiteral("d"));
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("abc\n\td"));
}

} // namespace
