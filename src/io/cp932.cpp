#include "cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>
#include <optional>

namespace narute::cp932 {
namespace {

constexpr auto kCodecName = "windows-31j";

// The converter writes this pair for a character it cannot map.
constexpr unsigned char kSubstitute = 0xFC;

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Trail bytes of a double-byte character; those below 0x80 share the ASCII
// range.
bool isTrailByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

char16_t windowsForm(char16_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E; // WAVE DASH -> FULLWIDTH TILDE (0x8160)
    case 0x2016: return 0x2225; // DOUBLE VERTICAL LINE -> PARALLEL TO (0x8161)
    case 0x2212: return 0xFF0D; // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS (0x817C)
    case 0x00A2: return 0xFFE0; // CENT SIGN (0x8191)
    case 0x00A3: return 0xFFE1; // POUND SIGN (0x8192)
    case 0x00AC: return 0xFFE2; // NOT SIGN (0x81CA)
    case 0x2014: return 0x2015; // EM DASH -> HORIZONTAL BAR (0x815C)
    default: return c;
    }
}

// What code page 932 holds for a character of the BMP above ASCII: one
// byte (below 0x100), two bytes, nothing ("?"), or nothing to write at all
// (the converter passes over characters that are meant to be invisible).
constexpr quint16 kUnmapped = 0xFFFF;
constexpr quint16 kDropped = 0xFFFE;
using EncodeTable = std::array<quint16, 0x10000>;

// Reads the converter's table once, a character at a time, so that the
// bytes are exactly the converter's; encoding is then a lookup per
// character.
std::unique_ptr<EncodeTable> buildEncodeTable()
{
    auto table = std::make_unique<EncodeTable>();
    table->fill(kUnmapped);
    QStringEncoder encoder(kCodecName);
    char buffer[16];
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QChar ch{char16_t(c)};
        const qsizetype length = encoder.appendToBuffer(buffer, QStringView(&ch, 1)) - buffer;
        const auto b0 = static_cast<unsigned char>(buffer[0]);
        if (length == 0)
            (*table)[c] = kDropped;
        else if (length == 1)
            (*table)[c] = b0;
        else if (length == 2 && !(b0 == kSubstitute && static_cast<unsigned char>(buffer[1]) == kSubstitute))
            (*table)[c] = quint16(b0 << 8 | static_cast<unsigned char>(buffer[1]));
    }
    return table;
}

const EncodeTable &encodeTable()
{
    static const std::unique_ptr<EncodeTable> table = buildEncodeTable();
    return *table;
}

// What the converter reads from one character on its own: a byte that is no
// lead byte (at the byte's own index) or a lead byte with the byte after it
// (at lead * 256 + trail). 0 where it reads anything but one ordinary
// character (a byte it cannot read, a character outside the table): a run
// holding such a character goes through the converter as a whole.
using DecodeTable = std::array<char16_t, 0x10000>;

std::unique_ptr<DecodeTable> buildDecodeTable()
{
    auto table = std::make_unique<DecodeTable>();
    table->fill(0);
    QStringDecoder decoder(kCodecName, QStringDecoder::Flag::Stateless);
    const auto read = [&](QByteArrayView bytes) -> char16_t {
        QChar buffer[8];
        const qsizetype length = decoder.appendToBuffer(buffer, bytes) - buffer;
        const char16_t c = length == 1 ? buffer[0].unicode() : 0;
        return c >= 0x80 && c != QChar::ReplacementCharacter && !QChar::isSurrogate(c) ? c : 0;
    };
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char single[] = {char(b)};
        if (!isLeadByte(uchar(b)))
            (*table)[b] = read(QByteArrayView(single, 1));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(uchar(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFF; ++trail) {
            const char pair[] = {char(lead), char(trail)};
            (*table)[lead << 8 | trail] = read(QByteArrayView(pair, 2));
        }
    }
    return table;
}

const DecodeTable &decodeTable()
{
    static const std::unique_ptr<DecodeTable> table = buildDecodeTable();
    return *table;
}

// Reads a run of non-ASCII characters (lead bytes each with the byte after
// them) into out; false, with nothing written, when the table does not know
// one of them.
bool decodeFromTable(const DecodeTable &table, QByteArrayView run, QChar *&out)
{
    QChar *to = out;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const auto b = static_cast<unsigned char>(run[i]);
        const bool pair = isLeadByte(b) && i + 1 < run.size();
        const char16_t c = pair ? table[b << 8 | static_cast<unsigned char>(run[++i])] : table[b];
        if (c == 0)
            return false;
        *to++ = QChar(c);
    }
    out = to;
    return true;
}

} // namespace

void appendEncoded(QByteArray &out, QStringView text)
{
    const EncodeTable &table = encodeTable();
    const qsizetype start = out.size();
    // Two bytes a character at most; the length is set right at the end.
    out.resize(start + text.size() * 2);
    char *to = out.data() + start;
    const QChar *const end = text.cend();
    for (const QChar *c = text.cbegin(); c != end; ++c) {
        const char16_t u = c->unicode();
        // ASCII goes out byte for byte: the converter's table swaps 0x1A,
        // 0x1C and 0x7F.
        if (u < 0x80) {
            *to++ = char(u);
            continue;
        }
        if (QChar::isSurrogate(u)) {
            // Nothing beyond the BMP is in the code page: a pair is one
            // character that becomes one "?", as is a surrogate on its own.
            if (QChar::isHighSurrogate(u) && c + 1 != end && c[1].isLowSurrogate())
                ++c;
            *to++ = '?';
            continue;
        }
        const quint16 code = table[windowsForm(u)];
        if (code == kUnmapped) {
            *to++ = '?';
        } else if (code == kDropped) {
            continue;
        } else if (code < 0x100) {
            *to++ = char(code);
        } else {
            *to++ = char(code >> 8);
            *to++ = char(code & 0xFF);
        }
    }
    out.truncate(to - out.constData());
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const DecodeTable &table = decodeTable();
    std::optional<QStringDecoder> decoder;
    // A byte makes one character at most, two where the converter meets a
    // byte it cannot read after a lead byte.
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    QChar *out = text.data();

    // ASCII bytes that stand alone are taken as they are (the converter
    // swaps 0x1A, 0x1C and 0x7F); the runs of other bytes, each pair of lead
    // and trail byte kept whole, are read from the table, or go through the
    // converter when the table does not know one of their characters.
    qsizetype runStart = 0;
    qsizetype i = 0;
    const auto flushRun = [&] {
        if (i == runStart)
            return;
        const QByteArrayView run = bytes.sliced(runStart, i - runStart);
        if (decodeFromTable(table, run, out))
            return;
        if (!decoder)
            decoder.emplace(kCodecName, QStringDecoder::Flag::Stateless);
        QChar *const from = out;
        out = decoder->appendToBuffer(out, run);
        // No ASCII byte reaches the converter, so an ASCII character from it
        // is its substitute for a byte it cannot read (0x1A).
        for (QChar *c = from; c != out; ++c) {
            if (c->unicode() < 0x80)
                *c = QChar(QChar::ReplacementCharacter);
        }
    };
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            flushRun();
            *out++ = QChar(char16_t(b));
            runStart = ++i;
        } else if (!isLeadByte(b)) {
            ++i;
        } else if (i + 1 == bytes.size()) {
            // The converter silently holds back a lead byte that ends the
            // input; mark the cut character instead.
            flushRun();
            *out++ = QChar(QChar::ReplacementCharacter);
            runStart = ++i;
        } else if (static_cast<unsigned char>(bytes[i + 1]) < 0x80 && !isTrailByte(bytes[i + 1])) {
            // A lead byte before an ASCII byte that cannot follow it is one
            // broken character; the ASCII byte is read on its own.
            flushRun();
            *out++ = QChar(QChar::ReplacementCharacter);
            runStart = ++i;
        } else {
            i += 2;
        }
    }
    flushRun();
    text.truncate(out - text.constData());
    return text;
}

} // namespace narute::cp932
