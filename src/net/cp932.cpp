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

} // namespace

QByteArray encode(QStringView text)
{
    if (text.isEmpty())
        return {};
    QStringEncoder encoder(kCodecName);
    const QByteArray raw = encoder.encode(prepare(text));

    // Walk the output character by character so that a trail byte 0xFC is
    // never mistaken for the start of a substitute pair.
    QByteArray out;
    out.reserve(raw.size());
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
    return out;
}

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};

    // The converter silently holds back a lead byte that ends the input;
    // decode the complete part and mark the cut character instead.
    qsizetype complete = bytes.size();
    bool cutAtEnd = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isLeadByte(static_cast<unsigned char>(bytes[i]))) {
            if (i + 1 == bytes.size()) {
                complete = i;
                cutAtEnd = true;
            }
            ++i;
        }
    }

    QStringDecoder decoder(kCodecName, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes.first(complete));
    if (cutAtEnd)
        text.append(QChar(QChar::ReplacementCharacter));
    return text;
}

} // namespace narute::cp932
