/*
 * Builds the Japanese message texts about the saved-listing store and the exclusion lists. Each
 * text is a headline, then the failing file's path and reason where a result is given, then what
 * happens next, with lines joined by CR LF.
 */
#include "storetexts.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Two lines, file first, then reason: path "a.db" and reason "locked" give "(ファイル：a.db)", CR LF,
// "(原因：locked)".
QString whereAndWhy(const FileWriteResult &result)
{
    return u"(ファイル："_s + result.path + u")\r\n"_s
        + u"(原因："_s + result.reason + u')';
}

} // namespace

QString storeOpenFailureText(const FileWriteResult &result)
{
    return u"保存済み掲載の記録を開けませんでした。\r\n"_s + whereAndWhy(result)
        + u"\r\n保存済み掲載の記録を使わずに続けます。"_s;
}

QString storeRecordFailureText(const FileWriteResult &result)
{
    return u"保存した掲載を記録できませんでした。\r\n"_s + whereAndWhy(result)
        + u"\r\n保存したファイルはそのまま残っています。"_s;
}

QString storeAccessFailureText(const FileWriteResult &result)
{
    return u"保存済み掲載の記録を読み書きできませんでした。\r\n"_s + whereAndWhy(result);
}

QString storeSetAsideText(const QString &setAside)
{
    return u"壊れていた記録は次のファイルに残し、新しい記録を始めました。\r\n(ファイル："_s + setAside + u')';
}

QString exclusionReadFailureText(const FileWriteResult &result)
{
    return u"除外リストを読み込めませんでした。\r\n"_s + whereAndWhy(result);
}

} // namespace narute
