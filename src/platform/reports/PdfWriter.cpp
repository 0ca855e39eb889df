#include "reports/PdfWriter.h"

#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportPainting.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <utility>
#include <vector>

namespace reports {

namespace {

// Text is shaped as on the high-resolution printer, with unhinted advances, then scaled to points.
constexpr double kDpi = 1200;
constexpr double kToPoints = 72.0 / kDpi;
// Page streams are written by the hundred: the fastest zlib level, which still makes their
// repetitive text small. Fonts and pictures are written once: the default level.
constexpr int kFastCompression = 1;
constexpr int kDefaultCompression = -1;

// Thrown when the document needs the QPainter path after all.
struct NeedsPainter
{
};

const char kHex[] = "0123456789ABCDEF";

// Numbers in PDF syntax, two decimals at most: hundredths of a point are finer than any printer.
// Written at `out`, which has room for 24 bytes; returns the end.
char* WriteHundredths(char* out, long long n)
{
    char buffer[24];
    int at = sizeof buffer;
    const bool negative = n < 0;
    if (negative)
        n = -n;
    const int fraction = static_cast<int>(n % 100);
    n /= 100;
    if (fraction != 0) {
        if (fraction % 10 != 0)
            buffer[--at] = static_cast<char>('0' + fraction % 10);
        buffer[--at] = static_cast<char>('0' + fraction / 10);
        buffer[--at] = '.';
    }
    do {
        buffer[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (negative)
        buffer[--at] = '-';
    const int length = static_cast<int>(sizeof buffer) - at;
    std::memcpy(out, buffer + at, static_cast<size_t>(length));
    return out + length;
}

void AppendHundredths(QByteArray& out, long long n)
{
    char buffer[24];
    out.append(buffer, WriteHundredths(buffer, n) - buffer);
}

long long Hundredths(double value)
{
    return std::llround(value * 100);
}

void AppendNumber(QByteArray& out, double value)
{
    AppendHundredths(out, Hundredths(value));
}

void AppendHex4(QByteArray& out, uint value)
{
    const char digits[4] = {
        kHex[(value >> 12) & 15], kHex[(value >> 8) & 15], kHex[(value >> 4) & 15], kHex[value & 15]};
    out.append(digits, 4);
}

// UTF-16 units of one character, in hex.
void AppendUtf16Hex(QByteArray& out, uint code)
{
    if (code > 0xFFFF) {
        AppendHex4(out, QChar::highSurrogate(code));
        AppendHex4(out, QChar::lowSurrogate(code));
    } else {
        AppendHex4(out, code);
    }
}

// A PDF text string that holds any character: UTF-16 with its byte order mark, in hex.
QByteArray TextString(const QString& text)
{
    QByteArray out("<FEFF");
    for (const QChar c : text)
        AppendHex4(out, c.unicode());
    out += '>';
    return out;
}

QByteArray Deflate(const QByteArray& data, int level = kDefaultCompression)
{
    // qCompress puts the length in front of a plain zlib stream.
    return qCompress(data, level).sliced(4);
}

quint16 U16(const QByteArray& b, qsizetype at)
{
    return static_cast<quint16>((static_cast<uchar>(b[at]) << 8) | static_cast<uchar>(b[at + 1]));
}

quint32 U32(const QByteArray& b, qsizetype at)
{
    return (quint32(U16(b, at)) << 16) | U16(b, at + 2);
}

void Put16(QByteArray& b, qsizetype at, quint16 v)
{
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v);
}

void Put32(QByteArray& b, qsizetype at, quint32 v)
{
    Put16(b, at, static_cast<quint16>(v >> 16));
    Put16(b, at + 2, static_cast<quint16>(v));
}

void Append16(QByteArray& b, quint16 v)
{
    b.append(static_cast<char>(v >> 8));
    b.append(static_cast<char>(v));
}

void Append32(QByteArray& b, quint32 v)
{
    Append16(b, static_cast<quint16>(v >> 16));
    Append16(b, static_cast<quint16>(v));
}

// Sum of the big-endian words of data padded to 4 bytes.
quint32 Checksum(const QByteArray& data)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at + 4 <= data.size(); at += 4)
        sum += U32(data, at);
    return sum;
}

// The font's TrueType program with the outlines of the `used` glyphs only (and the parts composite
// glyphs are made of); glyph numbers stay as they are, so the text needs no re-encoding. Empty when
// the tables are not sound.
QByteArray FontProgram(const QRawFont& raw, std::vector<bool> used)
{
    const QByteArray head = raw.fontTable("head");
    const QByteArray maxp = raw.fontTable("maxp");
    const QByteArray loca = raw.fontTable("loca");
    const QByteArray glyf = raw.fontTable("glyf");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray hmtx = raw.fontTable("hmtx");
    if (head.size() < 54 || maxp.size() < 6 || hhea.isEmpty() || hmtx.isEmpty())
        return {};
    const int glyphs = U16(maxp, 4);
    const bool longOffsets = U16(head, 50) != 0;
    if (loca.size() < (glyphs + 1) * (longOffsets ? 4 : 2))
        return {};
    const auto offset = [&](int g) -> qint64 { return longOffsets ? U32(loca, g * 4) : qint64(U16(loca, g * 2)) * 2; };
    const auto sound = [&](int g) { return offset(g) <= offset(g + 1) && offset(g + 1) <= glyf.size(); };
    used.resize(glyphs, false);
    // Glyph 0 only stands for spaces the font lacks (other such texts take the painter's path):
    // it shows nothing.
    if (glyphs > 0)
        used[0] = false;

    std::vector<int> work;
    for (int g = 0; g < glyphs; ++g) {
        if (used[g])
            work.push_back(g);
    }
    while (!work.empty()) {
        const int g = work.back();
        work.pop_back();
        if (!sound(g))
            return {};
        const qint64 end = offset(g + 1);
        qint64 at = offset(g);
        if (end - at < 10 || static_cast<qint16>(U16(glyf, at)) >= 0)
            continue;
        for (at += 10; at + 4 <= end;) {
            const quint16 flags = U16(glyf, at);
            const quint16 part = U16(glyf, at + 2);
            if (part < glyphs && !used[part]) {
                used[part] = true;
                work.push_back(part);
            }
            at += 4 + ((flags & 0x0001) ? 4 : 2); // arguments are words or bytes
            if (flags & 0x0008)
                at += 2; // one scale
            else if (flags & 0x0040)
                at += 4; // x and y scales
            else if (flags & 0x0080)
                at += 8;           // 2x2 matrix
            if (!(flags & 0x0020)) // no more components
                break;
        }
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    newLoca.reserve((glyphs + 1) * 4);
    for (int g = 0; g < glyphs; ++g) {
        Append32(newLoca, static_cast<quint32>(newGlyf.size()));
        if (!used[g] || offset(g) == offset(g + 1))
            continue;
        newGlyf.append(glyf.constData() + offset(g), offset(g + 1) - offset(g));
        while (newGlyf.size() % 4 != 0)
            newGlyf.append('\0');
    }
    Append32(newLoca, static_cast<quint32>(newGlyf.size()));
    QByteArray newHead = head;
    Put32(newHead, 8, 0);  // checksum adjustment, set below
    Put16(newHead, 50, 1); // long loca offsets
    QByteArray post = raw.fontTable("post");
    if (post.size() >= 32) { // version 3: no glyph names, which a PDF does not need
        post.truncate(32);
        Put32(post, 0, 0x00030000);
    } else {
        post.clear();
    }

    // Tables in the order of their tags, as the directory wants them.
    const std::pair<const char*, QByteArray> tables[] = {{"OS/2", raw.fontTable("OS/2")},
                                                         {"cmap", raw.fontTable("cmap")},
                                                         {"cvt ", raw.fontTable("cvt ")},
                                                         {"fpgm", raw.fontTable("fpgm")},
                                                         {"glyf", newGlyf},
                                                         {"head", newHead},
                                                         {"hhea", hhea},
                                                         {"hmtx", hmtx},
                                                         {"loca", newLoca},
                                                         {"maxp", maxp},
                                                         {"name", raw.fontTable("name")},
                                                         {"post", post},
                                                         {"prep", raw.fontTable("prep")}};
    int count = 0;
    for (const auto& [tag, data] : tables) {
        if (!data.isEmpty() || qstrcmp(tag, "glyf") == 0)
            ++count;
    }
    int power = 1;
    int log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray font;
    Append32(font, 0x00010000);
    Append16(font, static_cast<quint16>(count));
    Append16(font, static_cast<quint16>(power * 16));
    Append16(font, static_cast<quint16>(log2));
    Append16(font, static_cast<quint16>(count * 16 - power * 16));
    const qsizetype bodyStart = 12 + 16 * count;
    QByteArray body;
    qsizetype headAt = 0;
    for (const auto& [tag, data] : tables) {
        if (data.isEmpty() && qstrcmp(tag, "glyf") != 0)
            continue;
        QByteArray padded = data;
        while (padded.size() % 4 != 0)
            padded.append('\0');
        if (qstrcmp(tag, "head") == 0)
            headAt = bodyStart + body.size();
        font.append(tag, 4);
        Append32(font, Checksum(padded));
        Append32(font, static_cast<quint32>(bodyStart + body.size()));
        Append32(font, static_cast<quint32>(data.size()));
        body += padded;
    }
    font += body;
    Put32(font, headAt + 8, 0xB1B0AFBA - Checksum(font));
    return font;
}

// The file, written through a buffer, with the offset of every object for the cross-reference table.
// A file this writer created and could not finish is removed.
class PdfFile
{
public:
    explicit PdfFile(const QString& path)
        : m_file(path)
    {}

    void Open()
    {
        m_created = !m_file.exists();
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ReportError(m_file.fileName(), QStringLiteral("cannot be written."));
        m_buffer.reserve(2 << 20);
        m_buffer += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        m_offsets.push_back(0); // object 0 heads the free list
    }

    ~PdfFile()
    {
        if (m_created && !m_finished) {
            m_file.close();
            m_file.remove();
        }
    }
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    int Reserve()
    {
        m_offsets.push_back(-1);
        return static_cast<int>(m_offsets.size()) - 1;
    }

    // Starts object `object`; its text goes to Out() until EndObject().
    QByteArray& BeginObject(int object)
    {
        m_offsets[object] = m_written + m_buffer.size();
        m_buffer += QByteArray::number(object);
        m_buffer += " 0 obj\n";
        return m_buffer;
    }

    void EndObject()
    {
        m_buffer += "endobj\n";
        if (m_buffer.size() > (1 << 20))
            Flush();
    }

    // A stream object; `entries` go into its dictionary besides the length.
    void Stream(int object, const QByteArray& entries, const QByteArray& data)
    {
        QByteArray& out = BeginObject(object);
        out += "<< ";
        out += entries;
        out += " /Length ";
        out += QByteArray::number(data.size());
        out += " >>\nstream\n";
        out += data;
        out += "\nendstream\n";
        EndObject();
    }

    void Finish(int root, int info)
    {
        const qint64 xref = m_written + m_buffer.size();
        m_buffer += "xref\n0 ";
        m_buffer += QByteArray::number(m_offsets.size());
        m_buffer += "\n0000000000 65535 f \n";
        for (size_t i = 1; i < m_offsets.size(); ++i) {
            if (m_offsets[i] < 0)
                throw ReportError(m_file.fileName(), QStringLiteral("cannot be written."));
            char entry[21] = "0000000000 00000 n \n";
            qint64 offset = m_offsets[i];
            for (int d = 9; d >= 0 && offset > 0; --d, offset /= 10)
                entry[d] = static_cast<char>('0' + offset % 10);
            m_buffer.append(entry, 20);
        }
        m_buffer += "trailer\n<< /Size ";
        m_buffer += QByteArray::number(m_offsets.size());
        m_buffer += " /Root ";
        m_buffer += QByteArray::number(root);
        m_buffer += " 0 R /Info ";
        m_buffer += QByteArray::number(info);
        m_buffer += " 0 R >>\nstartxref\n";
        m_buffer += QByteArray::number(xref);
        m_buffer += "\n%%EOF\n";
        Flush();
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            throw ReportError(m_file.fileName(), QStringLiteral("cannot be written."));
        m_finished = true;
    }

private:
    void Flush()
    {
        if (m_file.write(m_buffer) != m_buffer.size())
            throw ReportError(m_file.fileName(), QStringLiteral("cannot be written."));
        m_written += m_buffer.size();
        m_buffer.resize(0);
    }

    QFile m_file;
    bool m_created = false;
    bool m_finished = false;
    QByteArray m_buffer;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets;
};

// The threads that compress the file's streams while the writer goes on.
QThreadPool& CompressionPool()
{
    static QThreadPool pool; // work may outlast a writer that stopped on a fault
    static const bool sized = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
        return true;
    }();
    (void)sized;
    return pool;
}

// `data` compressed at `level` on the compression threads.
std::future<QByteArray> DeflateLater(QByteArray data, int level)
{
    auto task = std::make_shared<std::packaged_task<QByteArray()>>(
        [data = std::move(data), level] { return Deflate(data, level); });
    std::future<QByteArray> done = task->get_future();
    CompressionPool().start([task] { (*task)(); });
    return done;
}

// Compresses page streams on other threads while the next pages are laid out, and hands them
// back in page order: zlib took a third of the writing. A batch not yet taken when the writer
// stops (a fault) finishes on its own: it holds nothing of the writer's.
class PageCompressor
{
public:
    struct Done
    {
        int content = 0; // the object numbers of the page's stream and of the page
        int page = 0;
        QByteArray data; // compressed
    };

    void Add(int content, int page, QByteArray data)
    {
        m_open.push_back({content, page, std::move(data)});
        if (m_open.size() >= kBatch)
            Launch();
    }

    // Hands the compressed pages to `write` in order: those ready, or with `all` every one.
    template <typename Write>
    void TakeDone(bool all, const Write& write)
    {
        if (all)
            Launch();
        while (!m_running.empty()) {
            std::future<std::vector<Done>>& front = m_running.front();
            if (!all && front.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            for (const Done& done : front.get())
                write(done);
            m_running.pop_front();
        }
    }

private:
    static constexpr size_t kBatch = 8;

    void Launch()
    {
        if (m_open.empty())
            return;
        auto task = std::make_shared<std::packaged_task<std::vector<Done>()>>(
            [batch = std::exchange(m_open, {})]() mutable {
                for (Done& d : batch)
                    d.data = Deflate(d.data, kFastCompression);
                return std::move(batch);
            });
        m_running.push_back(task->get_future());
        CompressionPool().start([task] { (*task)(); });
    }

    std::vector<Done> m_open;
    std::deque<std::future<std::vector<Done>>> m_running;
};

class Writer : public PageVisitor
{
public:
    Writer(const ReportDocument& document, const QString& path)
        : m_document(document)
        , m_shaper(document.Fonts(), kDpi, true)
        , m_file(path)
    {
        const QVector<QFont>& fonts = document.Fonts();
        m_faceOf.resize(fonts.size());
        m_size.resize(fonts.size());
        for (int f = 0; f < fonts.size(); ++f) {
            const QRawFont& raw = m_shaper.Raw(f);
            // A bold the system has no face for is drawn thicker by the painter; the file would
            // have the plain face only.
            if (!raw.isValid() || (fonts.at(f).bold() && raw.weight() < QFont::DemiBold))
                throw NeedsPainter();
            const QByteArray key =
                raw.familyName().toUtf8() + '|' + raw.styleName().toUtf8() + '|' + raw.fontTable("head");
            size_t face = 0;
            while (face < m_faces.size() && m_faces[face].key != key)
                ++face;
            if (face == m_faces.size()) {
                const QByteArray maxp = raw.fontTable("maxp");
                if (raw.fontTable("glyf").isEmpty() || maxp.size() < 6)
                    throw NeedsPainter(); // no TrueType outlines to embed
                Face added;
                added.key = key;
                added.raw = raw;
                added.raw.setPixelSize(1000); // advances in thousandths of an em, as PDF widths are
                added.resource = "/F" + QByteArray::number(face + 1);
                added.used.resize(U16(maxp, 4), false);
                m_faces.push_back(std::move(added));
            }
            m_faceOf[f] = static_cast<int>(face);
            m_size[f] = fonts.at(f).pointSizeF();
        }
    }

    void Run()
    {
        m_file.Open();
        const int catalog = m_file.Reserve();
        const int pages = m_file.Reserve();
        m_resources = m_file.Reserve();
        const QRect paper = m_document.PageLayout().fullRectPoints();
        m_height = paper.height();
        const QByteArray mediaBox =
            "/MediaBox [0 0 " + QByteArray::number(paper.width()) + ' ' + QByteArray::number(paper.height()) + ']';
        QByteArray kids;
        PageCompressor compressor;
        const auto writePage = [&](const PageCompressor::Done& done) {
            m_file.Stream(done.content, "/Filter /FlateDecode", done.data);
            QByteArray& out = m_file.BeginObject(done.page);
            out += "<< /Type /Page /Parent ";
            out += QByteArray::number(pages);
            out += " 0 R ";
            out += mediaBox;
            out += " /Resources ";
            out += QByteArray::number(m_resources);
            out += " 0 R /Contents ";
            out += QByteArray::number(done.content);
            out += " 0 R >>\n";
            m_file.EndObject();
        };
        for (int i = 0; i < m_document.PageCount(); ++i) {
            m_content = QByteArray();
            m_content.reserve(64 * 1024);
            m_font = -1;
            m_document.VisitPage(i, *this);
            EndText();
            const int content = m_file.Reserve();
            const int page = m_file.Reserve();
            kids += QByteArray::number(page) + " 0 R ";
            compressor.Add(content, page, std::move(m_content));
            compressor.TakeDone(false, writePage);
        }
        compressor.TakeDone(true, writePage);

        // The faces' programs are compressed side by side.
        std::vector<std::pair<size_t, std::future<QByteArray>>> programs;
        std::vector<qsizetype> sizes;
        for (size_t f = 0; f < m_faces.size(); ++f) {
            if (!m_faces[f].inUse)
                continue;
            QByteArray program = FontProgram(m_faces[f].raw, m_faces[f].used);
            if (program.isEmpty())
                throw NeedsPainter();
            sizes.push_back(program.size());
            programs.emplace_back(f, DeflateLater(std::move(program), kDefaultCompression));
        }
        QByteArray fonts;
        for (size_t i = 0; i < programs.size(); ++i) {
            const size_t f = programs[i].first;
            const int font = WriteFont(m_faces[f], static_cast<int>(f), sizes[i], programs[i].second.get());
            fonts += m_faces[f].resource + ' ' + QByteArray::number(font) + " 0 R ";
        }
        QByteArray& resources = m_file.BeginObject(m_resources);
        resources +=
            "<< /ProcSet [/PDF /Text /ImageC] /Font << " + fonts + ">> /XObject << " + m_imageResources + ">> >>\n";
        m_file.EndObject();

        m_file.BeginObject(pages) +=
            "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(m_document.PageCount()) + " >>\n";
        m_file.EndObject();
        m_file.BeginObject(catalog) += "<< /Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R >>\n";
        m_file.EndObject();
        const int info = m_file.Reserve();
        m_file.BeginObject(info) += "<< /Title " + TextString(m_document.Name()) + " /Creator " +
                                    TextString(QStringLiteral("Emergency Room")) + " >>\n";
        m_file.EndObject();
        m_file.Finish(catalog, info);
    }

    void Text(const QRectF& rect, int align, const QString& text, int font) override
    {
        if (text.isEmpty())
            return;
        Face& face = m_faces[m_faceOf[font]];
        face.inUse = true;
        // Two bytes a glyph, escaped where a literal string needs it: at most four.
        if (m_glyphs.size() < text.size() * 4)
            m_glyphs.resize(text.size() * 4);
        m_glyphsEnd = m_glyphs.data();
        double width = 0;
        bool pairs = false;
        const GlyphInfo* latin = m_shaper.Latin1(font);
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (QChar::isSurrogate(u)) {
                pairs = true;
                break;
            }
            const GlyphInfo& g = u < 256 ? latin[u] : m_shaper.Glyph(font, u);
            if (g.glyph == 0 && !c.isSpace())
                throw NeedsPainter(); // the painter finds another font for it
            AddGlyph(face, g.glyph, u);
            width += g.advance;
        }
        if (pairs) {
            const ShapedText& shaped = m_shaper.Shape(text, font);
            if (!shaped.complete)
                throw NeedsPainter();
            const QList<uint> codes = GlyphCodes(text, shaped.glyphs.size());
            if (m_glyphs.size() < shaped.glyphs.size() * 4)
                m_glyphs.resize(shaped.glyphs.size() * 4);
            m_glyphsEnd = m_glyphs.data();
            for (int i = 0; i < shaped.glyphs.size(); ++i)
                AddGlyph(face, shaped.glyphs.at(i), codes.value(i));
            width = shaped.width;
        }
        const QRectF pixels(
            rect.x() / kToPoints, rect.y() / kToPoints, rect.width() / kToPoints, rect.height() / kToPoints);
        const QPointF origin = m_shaper.Origin(pixels, align, width, font) * kToPoints;
        if (m_font < 0) {
            m_content += "BT\n";
            m_lineX = 0;
            m_lineY = 0;
        }
        if (font != m_font) {
            m_content += face.resource;
            m_content += ' ';
            AppendNumber(m_content, m_size[font]);
            m_content += " Tf\n";
            m_font = font;
        }
        // Each line starts from the one before, in whole hundredths so that no error adds up.
        const long long x = Hundredths(origin.x());
        const long long y = Hundredths(m_height - origin.y());
        const qsizetype glyphBytes = m_glyphsEnd - m_glyphs.constData();
        const qsizetype at = m_content.size();
        m_content.resize(at + glyphBytes + 64); // two numbers of at most 24 bytes and the operators
        char* out = m_content.data() + at;
        out = WriteHundredths(out, x - m_lineX);
        *out++ = ' ';
        out = WriteHundredths(out, y - m_lineY);
        std::memcpy(out, " Td (", 5);
        out += 5;
        std::memcpy(out, m_glyphs.constData(), static_cast<size_t>(glyphBytes));
        out += glyphBytes;
        std::memcpy(out, ") Tj\n", 5);
        out += 5;
        m_content.truncate(out - m_content.constData());
        m_lineX = x;
        m_lineY = y;
    }

    void Rule(const QRectF& rect) override
    {
        EndText();
        AppendRect(rect);
        m_content += " re f\n";
    }

    void Line(const QPointF& from, const QPointF& to) override
    {
        EndText();
        m_content += "0.75 w ";
        AppendNumber(m_content, from.x());
        m_content += ' ';
        AppendNumber(m_content, m_height - from.y());
        m_content += " m ";
        AppendNumber(m_content, to.x());
        m_content += ' ';
        AppendNumber(m_content, m_height - to.y());
        m_content += " l S\n";
    }

    void Picture(const QRectF& rect, const QImage& image) override
    {
        if (image.isNull())
            return;
        EndText();
        const QByteArray name = ImageName(image);
        m_content += "q ";
        AppendNumber(m_content, rect.width());
        m_content += " 0 0 ";
        AppendNumber(m_content, rect.height());
        m_content += ' ';
        AppendNumber(m_content, rect.x());
        m_content += ' ';
        AppendNumber(m_content, m_height - rect.bottom());
        m_content += " cm ";
        m_content += name;
        m_content += " Do Q\n";
    }

private:
    struct Face
    {
        QByteArray key;
        QRawFont raw;
        QByteArray resource;
        std::vector<bool> used;  // by glyph
        QHash<uint, uint> codes; // glyph -> the character it was first drawn for
        bool inUse = false;
    };
    // The glyph's two bytes into m_glyphs (sized for them), escaped as a literal string needs:
    // half the bytes of hex for the page's compression to go through.
    void AddGlyph(Face& face, quint32 glyph, uint code)
    {
        for (const char b : {static_cast<char>(glyph >> 8), static_cast<char>(glyph)}) {
            switch (b) {
            case '(':
            case ')':
            case '\\':
                *m_glyphsEnd++ = '\\';
                *m_glyphsEnd++ = b;
                break;
            case '\r': // a bare line end in a string reads as a line feed
                *m_glyphsEnd++ = '\\';
                *m_glyphsEnd++ = 'r';
                break;
            case '\n':
                *m_glyphsEnd++ = '\\';
                *m_glyphsEnd++ = 'n';
                break;
            default:
                *m_glyphsEnd++ = b;
            }
        }
        if (glyph < face.used.size() && !face.used[glyph]) {
            face.used[glyph] = true;
            face.codes.insert(glyph, code);
        }
    }

    void EndText()
    {
        if (m_font >= 0)
            m_content += "ET\n";
        m_font = -1;
    }

    void AppendRect(const QRectF& rect)
    {
        AppendNumber(m_content, rect.x());
        m_content += ' ';
        AppendNumber(m_content, m_height - rect.bottom());
        m_content += ' ';
        AppendNumber(m_content, rect.width());
        m_content += ' ';
        AppendNumber(m_content, rect.height());
    }

    // The resource name of the picture, written once however many pages show it.
    QByteArray ImageName(const QImage& image)
    {
        const auto found = m_images.constFind(image.cacheKey());
        if (found != m_images.constEnd())
            return *found;
        QImage rgb;
        if (image.hasAlphaChannel()) { // on white paper, as the painter shows it
            QImage flat(image.size(), QImage::Format_ARGB32_Premultiplied);
            flat.fill(Qt::white);
            QPainter painter(&flat);
            painter.drawImage(0, 0, image);
            painter.end();
            rgb = flat.convertToFormat(QImage::Format_RGB888);
        } else {
            rgb = image.convertToFormat(QImage::Format_RGB888);
        }
        QByteArray pixels;
        const qsizetype row = qsizetype(rgb.width()) * 3;
        pixels.reserve(row * rgb.height());
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), row);
        const int object = m_file.Reserve();
        m_file.Stream(object,
                      "/Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                          QByteArray::number(rgb.height()) +
                          " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                      Deflate(pixels));
        const QByteArray name = "/Im" + QByteArray::number(m_images.size() + 1);
        m_imageResources += name + ' ' + QByteArray::number(object) + " 0 R ";
        m_images.insert(image.cacheKey(), name);
        return name;
    }

    // Writes the face's objects; returns the number of the font the pages name.
    // `size`: of the program FontProgram() made for the face; `compressed`: that program deflated.
    int WriteFont(const Face& face, int index, qsizetype size, const QByteArray& compressed)
    {
        QByteArray postScript;
        const QString fullName = face.raw.familyName() + QStringLiteral("-") + face.raw.styleName();
        for (const QChar c : fullName) {
            if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
                postScript += static_cast<char>(c.unicode());
        }
        // A subset's name starts with six capitals of its own.
        const QByteArray base = "/ERFNT" + QByteArray(1, static_cast<char>('A' + index)) + '+' + postScript;

        const int file = m_file.Reserve();
        m_file.Stream(file, "/Filter /FlateDecode /Length1 " + QByteArray::number(size), compressed);

        const QByteArray head = face.raw.fontTable("head");
        const double unitsPerEm = std::max<int>(1, U16(head, 18));
        const auto fontUnits = [&](qsizetype at) {
            QByteArray n;
            AppendNumber(n, std::round(static_cast<qint16>(U16(head, at)) * 1000 / unitsPerEm));
            return n;
        };
        QByteArray metric;
        AppendNumber(metric, std::round(face.raw.ascent()));
        metric += " /Descent ";
        AppendNumber(metric, -std::round(face.raw.descent()));
        metric += " /CapHeight ";
        AppendNumber(metric, std::round(face.raw.capHeight()));
        const int descriptor = m_file.Reserve();
        m_file.BeginObject(descriptor) += "<< /Type /FontDescriptor /FontName " + base + " /Flags 32 /FontBBox [" +
                                          fontUnits(36) + ' ' + fontUnits(38) + ' ' + fontUnits(40) + ' ' +
                                          fontUnits(42) + "] /ItalicAngle 0 /Ascent " + metric +
                                          " /StemV 80 /FontFile2 " + QByteArray::number(file) + " 0 R >>\n";
        m_file.EndObject();

        QVector<quint32> glyphs;
        for (size_t g = 0; g < face.used.size(); ++g) {
            if (face.used[g])
                glyphs.push_back(static_cast<quint32>(g));
        }
        const QVector<QPointF> advances = face.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        QByteArray widths;
        for (int i = 0; i < glyphs.size(); ++i) {
            if (i == 0 || glyphs[i] != glyphs[i - 1] + 1) {
                if (i > 0)
                    widths += "] ";
                widths += QByteArray::number(glyphs[i]) + " [";
            } else {
                widths += ' ';
            }
            AppendNumber(widths, advances.value(i).x());
        }
        if (!glyphs.isEmpty())
            widths += ']';
        const int cidFont = m_file.Reserve();
        m_file.BeginObject(cidFont) += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + base +
                                       " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                       " /FontDescriptor " +
                                       QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W [" + widths +
                                       "] >>\n";
        m_file.EndObject();

        // What each glyph reads as, for searching and copying text.
        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        for (int i = 0; i < glyphs.size(); i += 100) {
            const int n = std::min<int>(100, static_cast<int>(glyphs.size()) - i);
            cmap += QByteArray::number(n) + " beginbfchar\n";
            for (int k = i; k < i + n; ++k) {
                cmap += '<';
                AppendHex4(cmap, glyphs[k]);
                cmap += "> <";
                AppendUtf16Hex(cmap, face.codes.value(glyphs[k]));
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMapResource defineresource pop\nend\nend\n";
        const int toUnicode = m_file.Reserve();
        m_file.Stream(toUnicode, "/Filter /FlateDecode", Deflate(cmap));

        const int type0 = m_file.Reserve();
        m_file.BeginObject(type0) += "<< /Type /Font /Subtype /Type0 /BaseFont " + base +
                                     " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont) +
                                     " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>\n";
        m_file.EndObject();
        return type0;
    }

    const ReportDocument& m_document;
    TextShaper m_shaper;
    PdfFile m_file;
    std::vector<Face> m_faces;
    std::vector<int> m_faceOf;
    std::vector<double> m_size;
    QHash<qint64, QByteArray> m_images; // by QImage::cacheKey()
    QByteArray m_imageResources;
    QByteArray m_content;  // the page being written
    QByteArray m_glyphs;   // of the text being written, up to m_glyphsEnd
    char* m_glyphsEnd = nullptr;
    int m_font = -1;       // inside a text object in this font; -1 = outside
    long long m_lineX = 0; // where the last line started, in hundredths of a point
    long long m_lineY = 0;
    int m_resources = 0;
    double m_height = 0;
};

} // namespace

bool WritePdfFile(const ReportDocument& document, const QString& path)
{
    KeepLargeBuffers();
    try {
        Writer writer(document, path);
        writer.Run();
    } catch (const NeedsPainter&) {
        return false;
    }
    return true;
}

} // namespace reports
