#pragma once

#include "registration/CardReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

// Plays the card reader on the master side of a pseudo-terminal: the program opens the slave
// side as its serial port; the test reads the commands it sends and writes card lines back.
class FakeCardReader
{
public:
    FakeCardReader()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        if (const char* name = ptsname(m_master))
            m_path = QString::fromLocal8Bit(name);
    }
    ~FakeCardReader()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    FakeCardReader(const FakeCardReader&) = delete;
    FakeCardReader& operator=(const FakeCardReader&) = delete;

    bool IsReady() const { return m_master >= 0 && !m_path.isEmpty(); }
    QString DevicePath() const { return m_path; }

    void Send(const QByteArray& data) const
    {
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(m_master, data.constData() + done, static_cast<size_t>(data.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    }

    // Sends data and lets the program run until the reader has read exactly it.
    bool SendAndWaitRead(const registration::CardReader& reader, const QByteArray& data) const
    {
        Send(data);
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (reader.CardBuffer() == data)
                return true;
        }
        return false;
    }

    // The next `count` command lines (each must end with CR LF), waiting up to 5 s in all.
    QStringList ReadCommands(int count)
    {
        QStringList commands;
        const QDeadlineTimer deadline(5000);
        while (commands.size() < count) {
            const qsizetype end = m_pending.indexOf("\r\n");
            if (end >= 0) {
                commands << QString::fromLatin1(m_pending.left(end));
                m_pending.remove(0, end + 2);
                continue;
            }
            if (deadline.hasExpired() || !ReadInto(static_cast<int>(deadline.remainingTime())))
                break;
        }
        return commands;
    }

    // Whatever the program has written and nobody has read yet.
    QByteArray ReadAvailable()
    {
        while (ReadInto(0)) {
        }
        QByteArray all = m_pending;
        m_pending.clear();
        return all;
    }

private:
    bool ReadInto(int timeoutMs)
    {
        pollfd fd{m_master, POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0 || !(fd.revents & POLLIN))
            return false;
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_pending.append(buffer, n);
        return true;
    }

    int m_master = -1;
    QString m_path;
    QByteArray m_pending;
};
