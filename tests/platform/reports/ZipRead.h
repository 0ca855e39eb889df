/*
 * Inspects finished .xlsx and PDF files by loading each one whole into memory and scanning its
 * bytes, with zlib doing the unpacking. The two readers share no state: a failed zip read gives
 * empty bytes, while a PDF that cannot be opened gives -1.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <zlib.h>

// Reads one member of a zip file (an .xlsx) by walking its central directory; empty when
// the member is missing or cannot be inflated.
inline QByteArray ReadZipEntry(const QString& zipPath, const QString& member)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = f.readAll();
    const auto u16 = [&zip](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&zip](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };

    // The end record sits at the tail of a zip, so the search runs backwards; its fixed part takes
    // 22 bytes.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return {};
    qsizetype at = u32(end + 16);
    const int count = u16(end + 10);
    for (int i = 0; i < count && at + 46 <= zip.size(); ++i) {
        const quint16 method = u16(at + 10);
        const quint32 packed = u32(at + 20);
        const quint32 size = u32(at + 24);
        const quint16 nameLen = u16(at + 28);
        const quint16 extraLen = u16(at + 30);
        const quint16 commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (name != member)
            continue;
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's. With local 0, an 8-byte name and no extra, data starts at 38.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0)
            return raw;
        QByteArray out(static_cast<qsizetype>(size), '\0');
        z_stream s{};
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        s.avail_in = static_cast<uInt>(raw.size());
        s.next_out = reinterpret_cast<Bytef*>(out.data());
        s.avail_out = static_cast<uInt>(out.size());
        // Negative window bits tell zlib that the member is raw deflate data, without a zlib
        // header or checksum.
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
            return {};
        const int rc = inflate(&s, Z_FINISH);
        inflateEnd(&s);
        return rc == Z_STREAM_END ? out : QByteArray();
    }
    return {};
}

// The number of pages of a PDF written by Qt.
inline int PdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1)) {
        // The 11-character match also begins "/Type /Pages", a page tree node, which is not a
        // page.
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    }
    return pages;
}
