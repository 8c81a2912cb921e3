/*
 * Serves the help window's page captions and page text from two function-local static lists
 * indexed by page number. The captions label the page buttons, and the file names lead to HTML
 * stored in the Qt resource tree under :/narute/help/. Index 11 has an empty file name, so the
 * version page never gets HTML from here.
 */
#include "helppages.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace narute {

const QStringList &helpPageCaptions()
{
    static const QStringList captions = {
        u"ご挨拶"_s,
        u"注意事項"_s,
        u"使い方(STEP1)"_s,
        u"使い方(STEP2)"_s,
        u"使い方(STEP3)"_s,
        u"使い方(ﾀﾞｳﾝﾛｰﾄﾞ処理)"_s,
        u"使い方(CSVﾌｧｲﾙ保存)"_s,
        u"使い方(出力履歴一覧)"_s,
        u"エラー発生時"_s,
        u"iタウンページへ接続できない場合"_s,
        u"ダウンロードできない場合"_s,
        u"バージョン情報"_s,
        u"チームで使う（共有ストア）"_s,
    };
    return captions;
}

QString helpPageHtml(int index)
{
    static const QStringList files = {
        u"page00_greeting.html"_s, u"page01_notes.html"_s,    u"page02_step1.html"_s,
        u"page03_step2.html"_s,    u"page04_step3.html"_s,    u"page05_download.html"_s,
        u"page06_csv.html"_s,      u"page07_history.html"_s,  u"page08_error.html"_s,
        u"page09_connection.html"_s, u"page10_nodownload.html"_s, QString(),
        u"page12_team.html"_s,
    };
    // An index of -1 or 13, or the empty name at 11, gives an empty string and no file is touched.
    if (index < 0 || index >= files.size() || files[index].isEmpty())
        return {};
    QFile file(u":/narute/help/"_s + files[index]);
    // If a resource is missing from the build, the page comes back empty and no error is raised.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace narute
