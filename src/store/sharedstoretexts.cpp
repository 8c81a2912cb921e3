/*
 * Builds the Japanese messages the shared-store code passes to its teller. Each failure text puts
 * the result's path in the first line and its reason on a second line.
 */
#include "sharedstoretexts.h"

using namespace Qt::StringLiterals;

namespace narute {

QString sharedStoreConnectFailureText(const FileWriteResult &result)
{
    // For SharedStoreLink, path holds the address's serverName().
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

QString sharedOutboxKeptText()
{
    return u"共有ストアに接続できないため、保存した掲載は次に接続できたときに登録します。"_s;
}

QString sharedOutboxFailureText(const FileWriteResult &result)
{
    // Here path is whatever keepInOutbox or SharedStoreLink put in the result.
    return u"共有ストアに登録できなかった掲載を残せませんでした。%1\n%2"_s.arg(result.path, result.reason);
}

QString sharedOutboxSetAsideText(const QStringList &files)
{
    // The header line is followed by the names, one per line.
    return u"共有ストアに登録する掲載のファイルが読めないため、登録せずに名前を変えて残しました:\n"_s + files.join(u'\n');
}

QString teamOptionsIgnoredText()
{
    return u"共有ストアが設定されていないため、「保存した掲載を担当にする」と「他のメンバーが担当中の掲載は出力しない」は使わずにダウンロードします。"_s;
}

} // namespace narute
