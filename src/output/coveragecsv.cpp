/*
 * Builds and writes the per-area coverage report as a UTF-8 CSV. coverageCsvBytes chooses its
 * columns from the records themselves. It adds the category column when any area has a category,
 * and the two team columns when any area was read with the team store. It then writes one line per
 * area. writeCoverageCsv writes those bytes through QSaveFile. coverageWriteFailureText phrases a
 * failed write for the user.
 */
#include "coveragecsv.h"

#include <QSaveFile>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QString csvField(const QString &value)
{
    // Quoting is needed only for a comma, quote, CR or LF. 'a"b,c' becomes '"a""b,c"', and a plain
    // 'abc' stays bare.
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    return u'"' + QString(value).replace(u"\""_s, u"\"\""_s) + u'"';
}

} // namespace

QStringList coverageCaptions(bool withCategory)
{
    QStringList captions{u"市区町村"_s};
    if (withCategory)
        captions << u"業種"_s;
    captions << u"告知件数"_s << u"読んだページ"_s << u"読めなかったページ"_s << u"読み取った件数"_s
             << u"Fax・メール条件で除外"_s << u"重複で除外"_s << u"保存済みで除外"_s << u"除外リストで除外"_s
             << u"出力件数"_s << u"取得状況"_s << u"備考"_s;
    return captions;
}

QStringList teamCoverageCaptions()
{
    return {u"担当中で除外"_s, u"チームの除外リストで除外"_s};
}

bool coverageOfTeam(const QList<AreaCoverage> &areas)
{
    return std::any_of(areas.cbegin(), areas.cend(), [](const AreaCoverage &a) { return a.team; });
}

QByteArray coverageCsvBytes(const QList<AreaCoverage> &areas)
{
    const bool withCategory =
        std::any_of(areas.cbegin(), areas.cend(), [](const AreaCoverage &a) { return !a.category.isEmpty(); });
    // Only a run with the team's store has these columns: the files of
    // other runs keep their bytes.
    const bool team = coverageOfTeam(areas);
    // The header joins the same caption lists the rows follow, so the column order in the header
    // and in the rows cannot drift apart.
    QString text = (coverageCaptions(withCategory) + (team ? teamCoverageCaptions() : QStringList())).join(u',')
        + u"\r\n"_s;
    for (const AreaCoverage &a : areas) {
        QStringList fields{csvField(a.city)};
        if (withCategory)
            fields << csvField(a.category);
        // A run that kept no record of the area knows only what it kept.
        const bool known = a.outcome != CoverageOutcome::Unknown;
        // Counts of an Unknown area are left as empty fields rather than zeros. The kept count,
        // the outcome and the note are still written for it.
        for (const qint32 count : {a.announced, a.pagesRead, a.pagesFailed, a.listingsRead, a.filtered, a.duplicates,
                                   a.saved, a.excluded})
            fields << (known ? QString::number(count) : QString());
        fields << QString::number(a.kept) << coverageOutcomeText(a.outcome) << csvField(a.note);
        if (team)
            fields << (known ? QString::number(a.claimed) : QString())
                   << (known ? QString::number(a.teamExcluded) : QString());
        text += fields.join(u',') + u"\r\n"_s;
    }
    // The UTF-8 byte-order mark EF BB BF goes in front of the text.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

FileWriteResult writeCoverageCsv(const QString &path, const QList<AreaCoverage> &areas)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileWriteResult::failure(path, file.errorString());
    const QByteArray bytes = coverageCsvBytes(areas);
    // A short write cancels the save, so the file already at path is left as it was. The reason is
    // read before cancelWriting can change it.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileWriteResult::failure(path, reason);
    }
    // Only commit replaces the target file, and a failure here also leaves the old file in place.
    if (!file.commit())
        return FileWriteResult::failure(path, file.errorString());
    return {};
}

QString coverageWriteFailureText(const FileWriteResult &result)
{
    return u"取得状況ファイルを出力できませんでした。\r\n"_s + u"(保存先："_s + result.path + u")\r\n"_s
        + u"(原因："_s + result.reason + u")"_s;
}

} // namespace narute
