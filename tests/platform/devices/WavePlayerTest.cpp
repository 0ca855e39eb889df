/*
 * Checks which wave files the reader accepts and how much sound it takes from a damaged one. The
 * small helpers build a file's bytes from the inside out: numbers into a format body, bodies into
 * chunks, chunks into a RIFF file, which is written to a temporary folder and read back. Playing
 * is tested just for returning.
 */
#include "devices/WavePlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray U16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Chunk(const char* id, const QByteArray& body)
{
    // The size field holds the body's own length and leaves out the pad byte: "abc" records 3 but
    // takes up 4 bytes.
    QByteArray c = QByteArray(id) + U32(static_cast<quint32>(body.size())) + body;
    if (body.size() & 1)
        c += '\0';
    return c;
}

QByteArray Format(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    // For 16-bit stereo at 8000 this gives 32000 bytes a second and 4 bytes a frame.
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * channels * bits / 8) + U16(channels * bits / 8) + U16(bits);
}

QByteArray Riff(const QByteArray& chunks)
{
    // The RIFF size covers the four letters "WAVE" as well as the chunks.
    return "RIFF" + U32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

} // namespace

TEST(WavePlayer, ReadsPcmFilesAndRefusesTheRest)
{
    const QByteArray samples(400, '\x10');
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool readable;
    };
    const Case cases[] = {
        {"16-bit stereo", Riff(Chunk("fmt ", Format(1, 2, 8000, 16)) + Chunk("data", samples)), true},
        {"extra chunk first, odd length", Riff(Chunk("LIST", "abc") + Chunk("fmt ", Format(1, 1, 8000, 8)) + Chunk("data", samples)), true},
        {"float samples", Riff(Chunk("fmt ", Format(3, 1, 8000, 32)) + Chunk("data", samples)), false},
        {"data before format", Riff(Chunk("data", samples) + Chunk("fmt ", Format(1, 1, 8000, 8))), false},
        {"no samples", Riff(Chunk("fmt ", Format(1, 1, 8000, 8)) + Chunk("data", {})), false},
        {"not a wave file", QByteArray("hello, this is text and not sound"), false},
        {"12-bit samples", Riff(Chunk("fmt ", Format(1, 1, 8000, 12)) + Chunk("data", samples)), false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("s.wav"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        // Closing writes out what is still buffered, so the reader sees the whole file.
        f.close();
        EXPECT_EQ(devices::ReadWave(path).has_value(), c.readable) << c.what;
    }
    EXPECT_FALSE(devices::ReadWave(dir.filePath(QStringLiteral("missing.wav"))).has_value());
}

TEST(WavePlayer, ATruncatedDataChunkKeepsTheWholeFramesThatArePresent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.wav"));
    QByteArray bytes = Riff(Chunk("fmt ", Format(1, 2, 8000, 16)) + Chunk("data", QByteArray(400, '\x01')));
    // The headers still claim 400 bytes of sound, but 199 remain: 49 whole frames and 3 bytes
    // over.
    bytes.chop(201); // the recording was cut off in the middle of a frame
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const auto wave = devices::ReadWave(path);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->channels, 2);
    // `frames` holds bytes, so its size is 49 * 4 and not 49.
    EXPECT_EQ(wave->frames.size(), 196); // 199 bytes left, whole 4-byte frames only
}

TEST(WavePlayer, PlayingAMissingFileOrWithoutADeviceReturnsAtOnce)
{
    devices::PlayWaveAsync(QStringLiteral("/nonexistent/PanicValue.wav"));
    devices::StopWave();
    // Nothing is asserted about sound; the test passes when both calls come back.
    SUCCEED();
}
