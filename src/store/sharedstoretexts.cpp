#include "sharedstoretexts.h"

using namespace Qt::StringLiterals;

namespace narute {

QString sharedStoreConnectFailureText(const FileWriteResult &result)
{
    return u"共有ストア %1 に接続できませんでした。\n%2"_s.arg(result.path, result.reason);
}

QString sharedStoreLookUpFailureText(const FileWriteResult &result)
{
    return u"共有ストア %1 に保存済みかどうかを問い合わせできませんでした。チームが保存済みの掲載も出力されている場合があります。\n%2"_s
        .arg(result.path, result.reason);
}

QString sharedStoreRecordFailureText(const FileWriteResult &result)
{
    return u"共有ストア %1 に保存済み掲載を記録できませんでした。\n%2"_s.arg(result.path, result.reason);
}

} // namespace narute
