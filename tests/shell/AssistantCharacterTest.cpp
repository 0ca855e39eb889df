/*
 * Checks how a character file is read into an id, a name and a picture, then how a control loads
 * such a character and drives it as a widget. The reader tests mostly write small JSON files to a
 * temporary folder; the control and placement tests load the file from the source tree. Speaking
 * opens a balloon that makes the widget taller, which the placement tests measure.
 */
#include "shell/AssistantCharacter.h"

#include "support/Find.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// ER_SOURCE_DIR has to be set before the run; without it the path starts at /src.
QString ShippedCharacter()
{
    return qEnvironmentVariable("ER_SOURCE_DIR") + QStringLiteral("/src/app/merlin.acs");
}

class CharacterFile : public ::testing::Test
{
protected:
    // Returning destroys the QFile, which flushes and closes it, so the caller reads complete
    // content. The name is fixed: a second call in one test overwrites the first file.
    QString Write(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("character.acs"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CharacterFile, TheShippedMerlinIsAValidCharacter)
{
    const auto merlin = shell::ReadCharacterFile(ShippedCharacter());
    ASSERT_TRUE(merlin.has_value());
    EXPECT_EQ(merlin->id, "merlin");
    EXPECT_EQ(merlin->name, "Merlin");
    EXPECT_FALSE(merlin->picture.isNull());
}

TEST_F(CharacterFile, ReadsIdNameAndScaledPicture)
{
    const auto read = shell::ReadCharacterFile(
        Write(R"({"id":"owl","name":"Owl","picture":{"scale":2,"palette":{".":"transparent","b":"#0000ff"},)"
              R"("rows":["b.","bb"]}})"));
    ASSERT_TRUE(read.has_value());
    // Two rows of two letters at scale 2 give 4 by 4 pixels. Pixel (3, 0) comes from column 3 / 2
    // = 1 of row 0, the transparent dot.
    EXPECT_EQ(read->picture.size(), QSize(4, 4));
    EXPECT_EQ(read->picture.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(read->picture.pixelColor(3, 0).alpha(), 0);
}

TEST_F(CharacterFile, RefusesWhatIsNoCharacter)
{
    EXPECT_FALSE(shell::ReadCharacterFile(dir.filePath(QStringLiteral("missing.acs"))));
    EXPECT_FALSE(shell::ReadCharacterFile(Write("not json")));
    EXPECT_FALSE(shell::ReadCharacterFile(Write(R"({"name":"no id","picture":{"palette":{"b":"red"},"rows":["b"]}})")));
    // The row uses q, which the palette lacks; the next case has rows of 2 and 1 letters, and the
    // last a colour name Qt does not know.
    EXPECT_FALSE(shell::ReadCharacterFile(Write(R"({"id":"x","picture":{"palette":{"b":"red"},"rows":["bq"]}})")));
    EXPECT_FALSE(shell::ReadCharacterFile(Write(R"({"id":"x","picture":{"palette":{"b":"red"},"rows":["bb","b"]}})")));
    EXPECT_FALSE(shell::ReadCharacterFile(Write(R"({"id":"x","picture":{"palette":{"b":"nocolour"},"rows":["b"]}})")));
}

TEST(AgentControl, LoadsUnderAnIdFoundInAnyCaseAndUnloads)
{
    QWidget owner;
    shell::AgentControl agent(&owner);
    // A failed load must leave the id free, since the next line loads under it again.
    EXPECT_FALSE(agent.Load(QStringLiteral("merlin"), QStringLiteral("/nowhere/merlin.acs")));
    ASSERT_TRUE(agent.Load(QStringLiteral("merlin"), ShippedCharacter()));
    shell::AssistantCharacter* merlin = agent.Character(QStringLiteral("Merlin"));
    ASSERT_NE(merlin, nullptr);
    EXPECT_EQ(merlin->Id(), "merlin");
    agent.Unload(QStringLiteral("MERLIN"));
    EXPECT_EQ(agent.Character(QStringLiteral("merlin")), nullptr);
    agent.Unload(QStringLiteral("merlin")); // nothing left: nothing happens
}

TEST(AgentControl, AnnouncesInABalloonAndReportsADoubleClickWithItsId)
{
    QWidget owner;
    shell::AgentControl agent(&owner);
    ASSERT_TRUE(agent.Load(QStringLiteral("merlin"), ShippedCharacter()));
    shell::AssistantCharacter* merlin = agent.Character(QStringLiteral("merlin"));
    QSignalSpy clicks(&agent, &shell::AgentControl::DblClick);

    merlin->Show();
    merlin->Play(QStringLiteral("announce"));
    merlin->Speak(QStringLiteral("You have discharge notice."));
    EXPECT_TRUE(merlin->isVisible());
    EXPECT_EQ(merlin->BalloonText(), "You have discharge notice.");

    // The click goes to the picture inside the character, so the signal has to pass from there to
    // the control.
    QTest::mouseDClick(Find<QWidget>(*merlin, "imgCharacter"), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), "merlin");

    merlin->Stop();
    EXPECT_TRUE(merlin->BalloonText().isEmpty());
    merlin->Hide();
    EXPECT_FALSE(merlin->isVisible());
}

} // namespace

namespace {

TEST(AssistantCharacterPlace, TheBalloonOpensUpAndLeftSoItStaysOnTheScreen)
{
    const auto merlin = shell::ReadCharacterFile(ShippedCharacter());
    ASSERT_TRUE(merlin.has_value());
    shell::AssistantCharacter character(*merlin);
    character.Show();
    // Taken before Speak as the fixed point: if the widget grows taller and this corner stays, its
    // top edge has moved up.
    const QPoint corner = character.geometry().bottomRight();
    character.Speak(QStringLiteral("You have discharge notice."));
    EXPECT_GT(character.height(), merlin->picture.height()); // the balloon is above the picture
    EXPECT_EQ(character.geometry().bottomRight(), corner);
    character.Stop();
    EXPECT_EQ(character.geometry().bottomRight(), corner);
}

} // namespace

namespace {

// In the main window's work area: its lower right corner, behind the child windows.
TEST(AssistantCharacterPlace, InsideTheWorkAreaItStaysInTheCornerBelowTheChildWindows)
{
    QMdiArea area;
    area.resize(1000, 600);
    shell::AgentControl agent(&area, area.viewport());
    ASSERT_TRUE(agent.Load(QStringLiteral("merlin"), ShippedCharacter()));
    shell::AssistantCharacter* character = agent.Character(QStringLiteral("merlin"));
    area.show();
    character->Show();
    QWidget* child = area.addSubWindow(new QWidget);
    // Filling the viewport makes the child overlap the character's corner, where the stacking
    // order decides which one is seen.
    child->setGeometry(area.viewport()->rect());
    child->show();
    character->Speak(QStringLiteral("You have discharge notice."));

    EXPECT_FALSE(character->isWindow());
    EXPECT_FALSE(character->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(area.viewport()->rect().contains(character->geometry()));
    const QObjectList stack = area.viewport()->children(); // back to front
    EXPECT_LT(stack.indexOf(character), stack.indexOf(child));

    area.resize(800, 500);
    // Delivers the events still queued by the resize before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.viewport()->rect().contains(character->geometry()));
    // Together with the check above this bounds the right edge on both sides: in a viewport 800
    // wide it must lie from 761 to 799.
    EXPECT_GT(character->geometry().right(), area.viewport()->width() - 40);
}

} // namespace
