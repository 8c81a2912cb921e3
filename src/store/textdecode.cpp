/*
 * Tells whether user-supplied bytes are UTF-8 or code page 932, either for a whole buffer or
 * across the pieces of a file, and decodes them. A byte-order mark or wholly valid UTF-8 means
 * UTF-8; anything else falls back to code page 932.
 */
#include "textdecode.h"

#include "io/cp932.h"

#include <QStringDecoder>

namespace narute {
namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

bool isUtf8(QByteArrayView bytes)
{
    // Stateless, so each piece is judged on its own; pieces cut where userTextCut says never split
    // a sequence.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is taken.
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

} // namespace

QString decodeUserText(QByteArrayView bytes)
{
    // The mark is skipped, not decoded into the text.
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, 3)))
        return QString::fromUtf8(bytes.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // A single invalid UTF-8 sequence sends the whole buffer to code page 932.
    return cp932::decode(bytes);
}

qsizetype userTextCut(QByteArrayView bytes)
{
    for (qsizetype i = bytes.size(); i > 0; --i) {
        // Searches backwards for the last low byte: for "12,ab" the cut is 3, right after the
        // comma, and for "ab" it is 0.
        if (static_cast<unsigned char>(bytes[i - 1]) < 0x40)
            return i;
    }
    return 0;
}

void UserTextSniffer::look(QByteArrayView piece)
{
    // A mark can only sit at the start of the first piece.
    if (m_first) {
        m_first = false;
        m_bom = piece.startsWith(QByteArrayView(kUtf8Bom, 3));
    }
    // Once a piece fails, later pieces are not checked; a mark settles on UTF-8 without any check.
    if (m_utf8 && !m_bom)
        m_utf8 = isUtf8(piece);
}

UserTextEncoding UserTextSniffer::encoding() const
{
    return m_bom || m_utf8 ? UserTextEncoding::Utf8 : UserTextEncoding::Cp932;
}

QString decodeUserPiece(QByteArrayView piece, UserTextEncoding encoding)
{
    return encoding == UserTextEncoding::Utf8 ? QString::fromUtf8(piece) : cp932::decode(piece);
}

} // namespace narute
