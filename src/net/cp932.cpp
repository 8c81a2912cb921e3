#include "cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

// Maps the input-method forms and turns unpaired surrogates into U+FFFD,
// which the converter would otherwise drop without a trace.
QString prepare(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(c);
            out.append(text[++i]);
        } else if (c.isSurrogate()) {
            out.append(QChar(QChar::ReplacementCharacter));
        } else {
            out.append(QChar(windowsForm(c.unicode())));
        }
    }
    return out;
}

// Copies the converter's output, with "?" for each substitute pair. It walks
// character by character so that a trail byte 0xFC is never mistaken for the
// start of a pair.
void appendWithoutSubstitutes(QByteArray &out, QByteArrayView raw)
{
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto b = static_cast<unsigned char>(raw[i]);
        if (isLeadByte(b) && i + 1 < raw.size()) {
            const auto t = static_cast<unsigned char>(raw[i + 1]);
            if (b == kSubstitute && t == kSubstitute) {
                out.append('?');
            } else {
                out.append(raw[i]);
                out.append(raw[i + 1]);
            }
            ++i;
        } else {
            out.append(raw[i]);
        }
    }
}

} // namespace

QByteArray encode(QStringView text)
{
    if (text.isEmpty())
        return {};
    const QString prepared = prepare(text);
    QStringEncoder encoder(kCodecName);
    QByteArray out;
    out.reserve(prepared.size() * 2);
    QByteArray scratch;

    // ASCII goes out byte for byte: the converter's table swaps 0x1A, 0x1C
    // and 0x7F. Only the runs of other characters go through the converter.
    for (qsizetype i = 0; i < prepared.size();) {
        if (prepared[i].unicode() < 0x80) {
            out.append(char(prepared[i].unicode()));
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < prepared.size() && prepared[end].unicode() >= 0x80)
            ++end;
        const QStringView run = QStringView(prepared).sliced(i, end - i);
        scratch.resize(encoder.requiredSpace(run.size()));
        scratch.truncate(encoder.appendToBuffer(scratch.data(), run) - scratch.data());
        appendWithoutSubstitutes(out, scratch);
        i = end;
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    QStringDecoder decoder(kCodecName, QStringDecoder::Flag::Stateless);
    QString text(decoder.requiredSpace(bytes.size()) + 1, Qt::Uninitialized);
    QChar *out = text.data();

    // ASCII bytes that stand alone are taken as they are (the converter
    // swaps 0x1A, 0x1C and 0x7F); the runs of other bytes, each pair of lead
    // and trail byte kept whole, go through the converter.
    qsizetype runStart = 0;
    qsizetype i = 0;
    const auto flushRun = [&] {
        if (i == runStart)
            return;
        QChar *const from = out;
        out = decoder.appendToBuffer(out, bytes.sliced(runStart, i - runStart));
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
