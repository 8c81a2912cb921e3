#include "storeaddress.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// A server that does not answer is told within this many seconds unless the
// address sets its own connect_timeout.
constexpr int kConnectTimeoutSeconds = 10;

StoreAddressParse failed(const QString &error)
{
    return {std::nullopt, error};
}

} // namespace

QString StoreAddress::serverName() const
{
    return u"%1:%2/%3"_s.arg(host).arg(port).arg(database);
}

StoreAddressParse parseStoreAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"postgresql"_s && url.scheme() != u"postgres"_s))
        return failed(u"共有ストアのアドレスは postgresql://ユーザー@ホスト:ポート/データベース の形で指定してください: "_s + text);
    // A password in the address would end up in settings files and shell
    // histories in plain text.
    if (!url.password().isEmpty())
        return failed(u"共有ストアのアドレスにパスワードは書けません。~/.pgpass か PGPASSWORD を使ってください。"_s);
    StoreAddress address;
    address.host = url.host();
    address.port = url.port(5432);
    address.database = url.path().mid(1);
    address.user = url.userName();
    if (address.host.isEmpty() || address.database.isEmpty() || address.database.contains(u'/'))
        return failed(u"共有ストアのアドレスにホストとデータベースがありません: "_s + text);

    QStringList options;
    bool timeoutGiven = false;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == u"password"_s)
            return failed(u"共有ストアのアドレスにパスワードは書けません。~/.pgpass か PGPASSWORD を使ってください。"_s);
        // Qt's driver hands these on split at ';' and joined with blanks.
        const auto unsafe = [](QChar c) { return c == u';' || c == u'\'' || c == u'\\' || c == u'=' || c.isSpace(); };
        if (key.isEmpty() || value.isEmpty() || std::any_of(key.begin(), key.end(), unsafe) ||
            std::any_of(value.begin(), value.end(), unsafe))
            return failed(u"共有ストアのアドレスの設定が読めません: "_s + key + u'=' + value);
        timeoutGiven = timeoutGiven || key == u"connect_timeout"_s;
        options.append(key + u'=' + value);
    }
    if (!timeoutGiven)
        options.append(u"connect_timeout="_s + QString::number(kConnectTimeoutSeconds));
    address.options = options.join(u';');
    return {address, {}};
}

} // namespace narute
