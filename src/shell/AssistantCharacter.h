#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QTimer;
class QVariantAnimation;

// The desktop assistant: a small always-on-top picture that shows itself, plays a short
// animation and speaks a text in a balloon. Characters come from character files of our own:
//
//   { "id": "merlin", "name": "Merlin",
//     "picture": { "scale": 4, "palette": { ".": "transparent", "b": "#1f3a93" },
//                  "rows": [ "..bb..", ... ] } }
//
// Every row has the same length and uses only characters of the palette.
namespace shell {

struct CharacterFile
{
    QString id;
    QString name;
    QImage picture;
};

// The character in `path`, or nothing when the file is missing or not a valid character.
std::optional<CharacterFile> ReadCharacterFile(const QString& path);

class AssistantCharacter : public QWidget
{
    Q_OBJECT

public:
    AssistantCharacter(const CharacterFile& file, QWidget* parent = nullptr);

    QString Id() const { return m_id; }
    QString Name() const { return m_name; }

    // Shows itself at the lower right of its window (below that window's child windows), or of
    // the screen when it has no window.
    void Show();
    void Play(const QString& animation); // "announce": a short hop
    void Speak(const QString& text);     // the text in a balloon above the picture
    void Stop();                         // ends the animation and the balloon
    void Hide();

    QString BalloonText() const; // what the balloon shows; empty when it is closed

signals:
    void DoubleClicked(const QString& id);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceInCorner();
    void FitToCorner();

    QString m_id;
    QString m_name;
    QLabel* lblBalloon;
    QLabel* imgCharacter;
    QTimer* m_balloonTimer;
    QVariantAnimation* m_hop;
    QPoint m_restPos; // top left while not hopping
    QPoint m_corner;  // where the lower right corner stays
};

// The control that holds the characters by id (ids match without regard to case).
class AgentControl : public QObject
{
    Q_OBJECT

public:
    // The characters live inside `host` (the main window's work area) when given, in windows of
    // their own otherwise.
    explicit AgentControl(QWidget* owner, QWidget* host = nullptr);
    ~AgentControl() override;

    // Loads the character file under `id`, replacing one of that id; false on any failure.
    bool Load(const QString& id, const QString& path);
    AssistantCharacter* Character(const QString& id) const; // nullptr when none
    void Unload(const QString& id);                         // nothing when none

signals:
    // A double-click on a character, with its id as loaded.
    void DblClick(const QString& characterId);

private:
    QWidget* m_host;
    QHash<QString, QPointer<AssistantCharacter>> m_characters; // by lower-case id
};

} // namespace shell
