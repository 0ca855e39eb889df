/*
 * Turns a JSON character file into a small picture widget with a speech balloon, and keeps such
 * widgets in a table by id. Load goes through ReadCharacterFile and ReadPicture, which reject a
 * faulty file as a whole, so a widget is built only from a complete picture. PlaceInCorner sets
 * m_corner, FitToCorner derives m_restPos from it and the current size, and the hop animation
 * moves the widget relative to m_restPos. Whatever changes the balloon must therefore call
 * FitToCorner afterwards.
 */
#include "shell/AssistantCharacter.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace shell {

namespace {

constexpr int BalloonMilliseconds = 6000;
// This is 1,048,576 bytes, tested before readAll so that an oversized file is never pulled into
// memory.
constexpr qint64 LargestCharacterFile = 1 << 20;

// Paints each character of a row as a scale by scale block in its palette colour: at scale 4, a
// row of 6 characters becomes 24 pixels wide and 4 high. Any defect gives nullopt, never a partly
// painted image.
std::optional<QImage> ReadPicture(const QJsonObject& picture)
{
    const QJsonObject palette = picture.value(QStringLiteral("palette")).toObject();
    const QJsonArray rows = picture.value(QStringLiteral("rows")).toArray();
    const int scale = picture.value(QStringLiteral("scale")).toInt(1);
    // A missing scale counts as 1. Together with the limit of 256 rows and columns below, the cap
    // of 16 keeps the image within 4096 by 4096 pixels.
    if (palette.isEmpty() || rows.isEmpty() || scale < 1 || scale > 16)
        return std::nullopt;
    QHash<QChar, QColor> colours;
    for (auto it = palette.begin(); it != palette.end(); ++it) {
        const QColor colour = QColor::fromString(it.value().toString());
        if (it.key().size() != 1 || !colour.isValid())
            return std::nullopt;
        colours.insert(it.key().at(0), colour);
    }
    // The first row sets the width that the others must match. A first row that is not a string
    // reads as empty and is refused here.
    const qsizetype width = rows.first().toString().size();
    if (width == 0 || width > 256 || rows.size() > 256)
        return std::nullopt;
    QImage image(int(width) * scale, int(rows.size()) * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < rows.size(); ++y) {
        const QString row = rows.at(y).toString();
        if (row.size() != width)
            return std::nullopt;
        for (int x = 0; x < row.size(); ++x) {
            const auto found = colours.constFind(row.at(x));
            if (found == colours.constEnd())
                return std::nullopt;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    image.setPixelColor(x * scale + dx, y * scale + dy, *found);
        }
    }
    return image;
}

} // namespace

std::optional<CharacterFile> ReadCharacterFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestCharacterFile)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    CharacterFile character;
    character.id = root.value(QStringLiteral("id")).toString().trimmed();
    character.name = root.value(QStringLiteral("name")).toString().trimmed();
    const auto picture = ReadPicture(root.value(QStringLiteral("picture")).toObject());
    // Only the id and the picture are required; a character without a name is accepted.
    if (character.id.isEmpty() || !picture)
        return std::nullopt;
    character.picture = *picture;
    return character;
}

AssistantCharacter::AssistantCharacter(const CharacterFile& file, QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint)
    , m_id(file.id)
    , m_name(file.name)
    , lblBalloon(new QLabel(this))
    , imgCharacter(new QLabel(this))
    , m_balloonTimer(new QTimer(this))
    , m_hop(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("Character_") + file.id);
    setWindowTitle(file.name);
    setAttribute(Qt::WA_TranslucentBackground);
    lblBalloon->setObjectName(QStringLiteral("lblBalloon"));
    lblBalloon->setWordWrap(true);
    lblBalloon->setMaximumWidth(220);
    lblBalloon->setStyleSheet(QStringLiteral(
        "background: #ffffe1; color: black; border: 1px solid #808080; border-radius: 8px; padding: 6px;"));
    lblBalloon->hide();
    imgCharacter->setObjectName(QStringLiteral("imgCharacter"));
    imgCharacter->setPixmap(QPixmap::fromImage(file.picture));
    imgCharacter->setToolTip(file.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblBalloon, 0, Qt::AlignHCenter);
    layout->addWidget(imgCharacter, 0, Qt::AlignHCenter);

    m_balloonTimer->setSingleShot(true);
    m_balloonTimer->setInterval(BalloonMilliseconds);
    connect(m_balloonTimer, &QTimer::timeout, this, [this] {
        lblBalloon->clear();
        lblBalloon->hide();
        FitToCorner();
    });

    // "announce": up by a quarter of the picture and back down.
    m_hop->setDuration(600);
    m_hop->setKeyValueAt(0.0, 0);
    // Negative is up, as y grows downwards: a picture 64 pixels high rises by 16 at the halfway
    // point.
    m_hop->setKeyValueAt(0.5, -file.picture.height() / 4);
    m_hop->setKeyValueAt(1.0, 0);
    // The offset is added to m_restPos rather than to the present position, so steps do not add
    // up, and a new rest position takes effect at the next step.
    connect(m_hop, &QVariantAnimation::valueChanged, this, [this](const QVariant& offset) {
        move(m_restPos + QPoint(0, offset.toInt()));
    });
}

// The balloon grows the window upwards and to the left: the lower right corner stays where the
// character was placed, so the balloon never runs off the screen.
void AssistantCharacter::FitToCorner()
{
    if (parentWidget())
        PlaceInCorner(); // the work area may have changed size since it was shown
    adjustSize();
    // With m_corner at (800, 600) and a size of 100 by 80, the top left becomes (700, 520).
    // adjustSize must come first, or the old size would be used.
    m_restPos = m_corner - QPoint(width(), height());
    // During a hop the animation does the moving, and its last value, 0, lands on the new
    // m_restPos.
    if (m_hop->state() != QAbstractAnimation::Running)
        move(m_restPos);
}

// Inside a window: its lower right corner, below the child windows. On its own: the screen's.
void AssistantCharacter::PlaceInCorner()
{
    if (QWidget* host = parentWidget())
        m_corner = host->rect().bottomRight() - QPoint(8, 8);
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_corner = screen->availableGeometry().bottomRight() - QPoint(24, 24);
}

bool AssistantCharacter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        PlaceInCorner();
        FitToCorner();
    }
    return QWidget::eventFilter(watched, event);
}

void AssistantCharacter::Show()
{
    // A character that is already visible keeps its corner here; one inside a host has it renewed
    // by FitToCorner anyway.
    if (!isVisible())
        PlaceInCorner();
    FitToCorner();
    show();
    if (QWidget* host = parentWidget()) {
        // Removing the filter first keeps one registration however often Show is called.
        host->removeEventFilter(this);
        host->installEventFilter(this);
        lower(); // the child windows stay in front of it
    } else {
        raise();
    }
}

void AssistantCharacter::Play(const QString& animation)
{
    if (animation.compare(QLatin1String("announce"), Qt::CaseInsensitive) != 0)
        return;
    // start() has no effect on a running animation, so the stop lets a repeated "announce" begin
    // again from the bottom.
    m_hop->stop();
    m_hop->start();
}

void AssistantCharacter::Speak(const QString& text)
{
    lblBalloon->setText(text);
    lblBalloon->show();
    FitToCorner();
    // Starting a running timer restarts it, so a new text gets its full 6 seconds even when it
    // replaces another.
    m_balloonTimer->start();
}

void AssistantCharacter::Stop()
{
    if (m_hop->state() == QAbstractAnimation::Running) {
        m_hop->stop();
        move(m_restPos);
    }
    m_balloonTimer->stop();
    lblBalloon->clear();
    lblBalloon->hide();
    FitToCorner();
}

void AssistantCharacter::Hide()
{
    hide();
}

QString AssistantCharacter::BalloonText() const
{
    // isHidden looks at the label's own state, so the text is still reported when the character
    // itself is not visible.
    return lblBalloon->isHidden() ? QString() : lblBalloon->text();
}

void AssistantCharacter::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit DoubleClicked(m_id);
}

AgentControl::AgentControl(QWidget* owner, QWidget* host)
    : QObject(owner)
    , m_host(host)
{
    setObjectName(QStringLiteral("Agent1"));
}

AgentControl::~AgentControl()
{
    // A host deletes its child characters itself; their QPointers are then null and the delete
    // does nothing. Characters without a host have no Qt parent and are freed here.
    for (const auto& character : std::as_const(m_characters))
        delete character.data();
}

bool AgentControl::Load(const QString& id, const QString& path)
{
    try {
        const auto file = ReadCharacterFile(path);
        if (!file)
            return false;
        CharacterFile named = *file;
        named.id = id;
        // The old character goes only after the new file has been read, so a file that is refused
        // leaves it in place.
        Unload(id);
        auto* character = new AssistantCharacter(named, m_host);
        connect(character, &AssistantCharacter::DoubleClicked, this, &AgentControl::DblClick);
        // The key is lower case while the character keeps the id as given, which is what DblClick
        // reports.
        m_characters.insert(id.toLower(), character);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

AssistantCharacter* AgentControl::Character(const QString& id) const
{
    return m_characters.value(id.toLower()).data();
}

void AgentControl::Unload(const QString& id)
{
    if (QPointer<AssistantCharacter> character = m_characters.take(id.toLower()))
        delete character.data();
}

} // namespace shell
