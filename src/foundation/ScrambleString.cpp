/*
 * Turns a text into two-character hex values and back, each value depending on the key and on the
 * value before it. The start value is written first, so Unscramble needs only the key and the
 * text.
 */
#include "foundation/ScrambleString.h"

#include "components/AccessCodeSettings.h"
#include "foundation/Globals.h"

namespace foundation {

namespace {

// The single-byte code of a character (Latin-1); a character beyond it reads as "?".
int ByteOf(QChar c)
{
    return c.unicode() <= 0xFF ? c.unicode() : '?';
}

int KeyCode(const QString& key, qsizetype index)
{
    // The key repeats over a longer text: with three key characters, index 4 reads character 1.
    return key.isEmpty() ? 0 : ByteOf(key.at(index % key.size()));
}

QString TwoDigits(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, u' ');
}

QString Scramble(const QString& key, const QString& text, int startValue)
{
    QString out = TwoDigits(startValue);
    int previous = startValue;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // With start 10, key "A" and text "B", 66 + 10 gives 76, and 76 xor 65 gives 13, so the
        // result is " A D".
        const int sum = (ByteOf(text.at(i)) + previous) % 255;
        const int value = (sum ^ KeyCode(key, i)) & 0xFF;
        out += TwoDigits(value);
        previous = value;
    }
    return out;
}

QString Unscramble(const QString& key, const QString& text)
{
    if (text.size() < 3)
        return {};
    bool ok = false;
    int previous = text.left(2).trimmed().toInt(&ok, 16);
    QString out;
    qsizetype keyIndex = 0;
    for (qsizetype pos = 2; pos < text.size(); pos += 2) {
        const int x = text.mid(pos, 2).trimmed().toInt(&ok, 16);
        const int c = (x ^ KeyCode(key, keyIndex++)) & 0xFF;
        // Undoes the remainder: after 200, byte 100 became 45, and 45 + 255 - 200 is 100 again.
        const int code = c <= previous ? c + 255 - previous : c - previous;
        out += QChar(code);
        previous = x;
    }
    return out;
}

} // namespace

QString ScrambleString(const QString& mode, const QString& key, const QString& text, int startValue)
{
    if (mode == u"E")
        return Scramble(key, text, startValue);
    if (mode == u"D")
        return Unscramble(key, text);
    return {};
}

// The configured start value matters only for mode "E".
QString ScrambleString(const QString& mode, const QString& key, const QString& text)
{
    return ScrambleString(mode, key, text, AccessCodeStartValue());
}

QString AccessCodeKey()
{
    return components::ReadAccessCodeSettings(ProgramFolder()).key;
}

int AccessCodeStartValue()
{
    return components::ReadAccessCodeSettings(ProgramFolder()).startValue;
}

} // namespace foundation
