#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Plays a wave file without waiting for it, one sound at a time: a new sound stops the one still
// playing. A missing or unplayable file, or a machine without a sound device, plays nothing and
// reports nothing.
namespace devices {

struct Wave
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0; // 8, 16, 24 or 32 (integer samples)
    QByteArray frames;     // the samples as stored in the file
};

// The samples of a PCM wave file; nothing when the file is missing or not one.
std::optional<Wave> ReadWave(const QString& path);

// Starts playing and returns at once.
void PlayWaveAsync(const QString& path);

// Stops a sound still playing and waits for the player to let the device go (at shut-down).
void StopWave();

} // namespace devices
