#include "textdecode.h"

#include "net/cp932.h"

#include <QStringDecoder>

namespace narute {

QString decodeUserText(QByteArrayView bytes)
{
    static constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, 3)))
        return QString::fromUtf8(bytes.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return cp932::decode(bytes);
}

} // namespace narute
