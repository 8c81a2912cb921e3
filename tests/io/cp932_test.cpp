#include "io/cp932.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

} // namespace

TEST(Cp932, RoundTripsJapaneseAndAscii)
{
    const QString text = u"東京都千代田区 ABC-123 ｱｲｳ ㈱ Ⅰ"_s;
    const QByteArray encoded = cp932::encode(text);
    EXPECT_EQ(encoded.left(4), bytes({0x93, 0x8C, 0x8B, 0x9E}));
    EXPECT_EQ(cp932::decode(encoded), text);
}

TEST(Cp932, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    // An emoji (a surrogate pair), a lone surrogate, Hangul and U+FFFD.
    const QString text = u"a"_s + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xD800) + u"한\uFFFDb"_s;
    EXPECT_EQ(cp932::encode(text), QByteArray("a????b"));
}

TEST(Cp932, InvisibleCharactersAreLeftOutNotReplaced)
{
    // A soft hyphen, a zero-width space, a variation selector and a byte
    // order mark inside a value leave nothing behind, as they always have.
    const QString text = u"a\u00AD\u200B\uFE0F\uFEFFb"_s;
    EXPECT_EQ(cp932::encode(text), QByteArray("ab"));
    QByteArray appended("x");
    cp932::appendEncoded(appended, text);
    EXPECT_EQ(appended, QByteArray("xab"));
}

TEST(Cp932, InputMethodFormsOfJisSymbolsMapLikeWindowsForms)
{
    struct Case { char16_t imeForm; char16_t windowsForm; QByteArray expected; };
    const Case cases[] = {
        {0x301C, 0xFF5E, bytes({0x81, 0x60})},
        {0x2016, 0x2225, bytes({0x81, 0x61})},
        {0x2212, 0xFF0D, bytes({0x81, 0x7C})},
        {0x00A2, 0xFFE0, bytes({0x81, 0x91})},
        {0x00A3, 0xFFE1, bytes({0x81, 0x92})},
        {0x00AC, 0xFFE2, bytes({0x81, 0xCA})},
        {0x2014, 0x2015, bytes({0x81, 0x5C})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.imeForm));
        EXPECT_EQ(cp932::encode(QString(QChar(c.imeForm))), c.expected);
        EXPECT_EQ(cp932::encode(QString(QChar(c.windowsForm))), c.expected);
    }
}

TEST(Cp932, TrailByteFcIsNotTakenForTheSubstitute)
{
    // U+25EF is 0x81FC; U+2170 is 0xFA40. "81 FC FA 40" holds no substitute
    // pair although an FC byte sits next to a lead byte.
    const QString text = u"\u25EF\u2170"_s;
    EXPECT_EQ(cp932::encode(text), bytes({0x81, 0xFC, 0xFA, 0x40}));
}

TEST(Cp932, InvalidBytesNeitherCrashNorLoseTheRest)
{
    // A lead byte followed by a blank, a byte that starts nothing, and a lead
    // byte cut off at the very end.
    // Neither becomes a control character (the converter's own substitute
    // is 0x1A).
    EXPECT_EQ(cp932::decode(bytes({'A', 0x81, ' ', 'B', 0xFF, 'C', 0x93, 0x8C, 0x82})),
              u"A\uFFFD B\uFFFDC東\uFFFD"_s);
    EXPECT_EQ(cp932::decode(bytes({0x80, 0xE0, 0x0A, 0x93, 0x7F})), u"\uFFFD\uFFFD\n\uFFFD\x7F"_s);
    EXPECT_TRUE(cp932::decode(QByteArray()).isEmpty());
}

TEST(Cp932, AsciiRangeStaysAsItIsBothWays)
{
    // The converter's table swaps 0x1A, 0x1C and 0x7F; a keyword holding them
    // must go out unchanged and a DEL byte from a page must stay a DEL.
    for (int c = 0; c < 0x80; ++c) {
        SCOPED_TRACE(c);
        const QByteArray byte(1, static_cast<char>(c));
        const QString text(1, QChar(char16_t(c)));
        EXPECT_EQ(cp932::encode(text), byte);
        EXPECT_EQ(cp932::decode(byte), text);
    }
    // Between double-byte characters, whose trail bytes share the ASCII range.
    const QString mixed = u"東\x7F\x1A表\x1C"_s;
    EXPECT_EQ(cp932::encode(mixed), bytes({0x93, 0x8C, 0x7F, 0x1A, 0x95, 0x5C, 0x1C}));
    EXPECT_EQ(cp932::decode(bytes({0x93, 0x8C, 0x7F, 0x1A, 0x95, 0x5C, 0x1C})), mixed);
}

namespace {

// The converter alone, run by run, the way the codec worked before it kept
// tables: what the tables must agree with.
QByteArray converterEncode(QStringView text)
{
    QStringEncoder encoder("windows-31j");
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString one = QChar::isSurrogate(c) && !pair ? QString(QChar::ReplacementCharacter)
                                                            : text.sliced(i, pair ? 2 : 1).toString();
        i += pair ? 1 : 0;
        const QByteArray bytes = encoder.encode(one);
        out += bytes == "\xFC\xFC" ? QByteArray("?") : bytes;
    }
    return out;
}

QString converterDecode(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
    const auto lead = [](uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    const auto trail = [](uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); };
    QString out;
    qsizetype runStart = 0;
    qsizetype i = 0;
    const auto flush = [&] {
        QString run = decoder.decode(bytes.sliced(runStart, i - runStart));
        for (QChar &c : run)
            if (c.unicode() < 0x80)
                c = QChar::ReplacementCharacter;
        out += run;
    };
    while (i < bytes.size()) {
        const auto b = uchar(bytes[i]);
        if (b < 0x80 || (lead(b) && (i + 1 == bytes.size() || (uchar(bytes[i + 1]) < 0x80 && !trail(uchar(bytes[i + 1])))))) {
            flush();
            out += b < 0x80 ? QChar(char16_t(b)) : QChar(QChar::ReplacementCharacter);
            runStart = ++i;
        } else {
            i += lead(b) ? 2 : 1;
        }
    }
    flush();
    return out;
}

} // namespace

TEST(Cp932, TablesAgreeWithTheConverter)
{
    // Every character of the BMP (the input-method forms aside, which are
    // mapped on purpose), then every one- and two-byte sequence.
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c) || c == 0x301C || c == 0x2016 || c == 0x2212 || c == 0x00A2 || c == 0x00A3
            || c == 0x00AC || c == 0x2014)
            continue;
        const QString one{QChar(char16_t(c))};
        ASSERT_EQ(cp932::encode(one), converterEncode(one)) << "U+" << std::hex << unsigned(c);
    }
    for (int a = 0; a < 256; ++a) {
        for (int b = -1; b < 256; ++b) {
            const char pair[] = {char(a), char(b)};
            const QByteArrayView bytes(pair, b < 0 ? 1 : 2);
            ASSERT_EQ(cp932::decode(bytes), converterDecode(bytes)) << std::hex << a << " " << b;
        }
    }
    // Longer text, where runs of several characters meet.
    const QString mixed = u"株式会社ｻﾝﾌﾟﾙ　①Ⅱ㈱髙﨑 abc ~\u00A5\u203E"_s + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xDC00);
    EXPECT_EQ(cp932::encode(mixed), converterEncode(mixed));
    const QByteArray bytes = cp932::encode(mixed) + "\x85\x40\xFD\x81\xFF\x82\xA0\xEF\xFC\x81";
    EXPECT_EQ(cp932::decode(bytes), converterDecode(bytes));
}
