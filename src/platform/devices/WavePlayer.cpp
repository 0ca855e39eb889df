/*
 * Reads PCM wave files and plays them through ALSA on a background thread. PlayWaveAsync() takes
 * the samples from a one-file cache, filled by ReadWave(), and hands them to the single Player,
 * which ends the running thread before it starts the next. ReadWave() lets through only formats
 * the playing loop can handle, so Run() relies on whole frames and a frame size above zero. A
 * failure on the way ends in silence, not in an error.
 */
#include "devices/WavePlayer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <alsa/asoundlib.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace devices {

namespace {

quint32 ReadU32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 ReadU16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

snd_pcm_format_t FormatOf(int bitsPerSample)
{
    switch (bitsPerSample) {
    case 8:
        return SND_PCM_FORMAT_U8;
    case 16:
        return SND_PCM_FORMAT_S16_LE;
    case 24:
        return SND_PCM_FORMAT_S24_3LE;
    case 32:
        return SND_PCM_FORMAT_S32_LE;
    default:
        return SND_PCM_FORMAT_UNKNOWN;
    }
}

// The library prints its complaints (no device, no configuration) on stderr; a missing device is
// normal on many workstations, so they are dropped.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Owns at most one playing thread. The mutex keeps Play() and Stop() from touching m_thread at
// once; the playing thread never takes it, so joining while holding it cannot deadlock.
class Player
{
public:
    ~Player() { Stop(); }

    void Play(Wave wave)
    {
        std::lock_guard lock(m_mutex);
        StopLocked();
        // Cleared only after the old thread has been joined; earlier, that thread could miss its
        // stop and play to the end.
        m_stop = false;
        // The thread holds its own Wave, so the caller's may change or go while the sound plays.
        m_thread = std::thread([this, w = std::move(wave)] { Run(w); });
    }

    void Stop()
    {
        std::lock_guard lock(m_mutex);
        StopLocked();
    }

private:
    void StopLocked()
    {
        // Set before the join, which would otherwise wait for the whole sound.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    void Run(const Wave& wave)
    {
        snd_lib_error_set_handler(&QuietAlsa);
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
            return;
        // Bytes of one sample for every channel: 16-bit stereo gives 2 * 16 / 8 = 4.
        const int frameBytes = wave.channels * wave.bitsPerSample / 8;
        if (snd_pcm_set_params(pcm,
                               FormatOf(wave.bitsPerSample),
                               SND_PCM_ACCESS_RW_INTERLEAVED,
                               static_cast<unsigned>(wave.channels),
                               static_cast<unsigned>(wave.sampleRate),
                               1,
                               200000) >= 0) {
            // Written in slices of about 50 ms, so that a stop is noticed quickly.
            const snd_pcm_uframes_t slice = static_cast<snd_pcm_uframes_t>(wave.sampleRate / 20 + 1);
            const char* data = wave.frames.constData();
            snd_pcm_uframes_t left = static_cast<snd_pcm_uframes_t>(wave.frames.size() / frameBytes);
            while (left > 0 && !m_stop) {
                const snd_pcm_uframes_t n = std::min(left, slice);
                snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, n);
                // A negative result is an error code. If the device recovers, 0 frames count as
                // written and the same slice is tried again; if not, playing ends.
                if (written < 0)
                    written = snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0 ? -1 : 0;
                if (written < 0)
                    break;
                data += written * frameBytes;
                left -= static_cast<snd_pcm_uframes_t>(written);
            }
            // A stop discards what the device still has buffered; a natural end waits until it has
            // been heard.
            if (m_stop)
                snd_pcm_drop(pcm);
            else
                snd_pcm_drain(pcm);
        }
        snd_pcm_close(pcm);
    }

    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

Player& ThePlayer()
{
    static Player player;
    return player;
}

} // namespace

std::optional<Wave> ReadWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wave wave;
    bool haveFormat = false;
    // Chunks start after the 12 bytes of "RIFF", the size and "WAVE"; each has a 4-byte id and a
    // 4-byte size before its body.
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = ReadU32(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // Only the sample data may be cut short, and then what is there is used; any other chunk
        // running past the end rejects the file.
        if (size > bytes.size() - body) {
            if (id != "data")
                return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16)
                return std::nullopt;
            const char* p = bytes.constData() + body;
            const int format = ReadU16(p);
            if (format != 1) // integer PCM only
                return std::nullopt;
            wave.channels = ReadU16(p + 2);
            wave.sampleRate = static_cast<int>(ReadU32(p + 4));
            wave.bitsPerSample = ReadU16(p + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The format must come before the samples, as reading ends with the first data chunk.
            if (!haveFormat)
                return std::nullopt;
            wave.frames = bytes.mid(body, std::min(size, bytes.size() - body));
            break;
        }
        // A chunk of 5 bytes takes 6 in the file, so the odd bit of the size is added.
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    // Checked before the division below, which needs a frame of at least one byte. A sample rate
    // too large for an int turns negative and fails here as well.
    if (!haveFormat || wave.channels < 1 || wave.channels > 8 || wave.sampleRate < 1000 ||
        wave.sampleRate > 384000 || FormatOf(wave.bitsPerSample) == SND_PCM_FORMAT_UNKNOWN)
        return std::nullopt;
    const int frameBytes = wave.channels * wave.bitsPerSample / 8;
    // Drops an incomplete last frame: 1003 bytes of 4-byte frames become 1000.
    wave.frames.truncate(wave.frames.size() - wave.frames.size() % frameBytes);
    if (wave.frames.isEmpty())
        return std::nullopt;
    return wave;
}

void PlayWaveAsync(const QString& path)
{
    // The alarm repeats every few seconds: the file is read again only when it changed.
    struct Cached
    {
        QString path;
        QDateTime modified;
        std::optional<Wave> wave;
    };
    static Cached cached;
    const QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    // An unplayable file is remembered as such until its time changes, while a missing one has no
    // valid time and is tried on each call.
    if (cached.path != path || cached.modified != modified || !modified.isValid())
        cached = {path, modified, ReadWave(path)};
    if (cached.wave)
        ThePlayer().Play(*cached.wave);
}

void StopWave()
{
    ThePlayer().Stop();
}

} // namespace devices
