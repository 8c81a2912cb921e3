#include "fuzzcodec.h"

#include "io/cp932.h"
#include "net/urlencode.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <cstring>

using namespace narute;

namespace {

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    }
    return true;
}

} // namespace

void fuzzCodec(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Bytes from a page: decoding never fails, and plain ASCII comes back
    // byte for byte.
    const QString text = cp932::decode(bytes);
    const QByteArray again = cp932::encode(text);
    if (isAscii(bytes) && (text != QString::fromLatin1(bytes) || again != bytes))
        std::abort();

    // Text the user types, any UTF-16 with paired surrogates or not, as a
    // keyword is sent: encoded, then percent-escaped.
    QString typed(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(typed.data(), data, size / 2 * sizeof(QChar)); // the input need not be aligned
    Url_Encode(typed);
}
