#include "sharedstoretexts.h"

using namespace Qt::StringLiterals;

namespace narute {

QString sharedStoreConnectFailureText(const StoreResult &result)
{
    return u"共有ストア %1 に接続できませんでした。\n%2"_s.arg(result.path, result.reason);
}

QString sharedStoreLookUpFailureText(const StoreResult &result)
{
    return u"共有ストア %1 に保存済みかどうかを問い合わせできませんでした。チームが保存済みの掲載も出力されている場合があります。\n%2"_s
        .arg(result.path, result.reason);
}

QString sharedStoreRecordFailureText(const StoreResult &result)
{
    return u"共有ストア %1 に保存済み掲載を記録できませんでした。\n%2"_s.arg(result.path, result.reason);
}

QString teamOptionsIgnoredText()
{
    return u"共有ストアが設定されていないため、「保存した掲載を担当にする」と「他のメンバーが担当中の掲載は出力しない」は使わずにダウンロードします。"_s;
}

} // namespace narute
