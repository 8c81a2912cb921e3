#include "exclusionfile.h"

#include "csvtable.h"
#include "exclusioncolumns.h"
#include "textdecode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QStringList valuesAt(const QStringList &fields, const QList<int> &columns)
{
    QStringList values;
    for (const int c : columns)
        values.append(fields.value(c));
    return values;
}

ExclusionFileRead failure(const QString &path, const QString &reason)
{
    return {StoreResult::failure(path, reason), {}};
}

} // namespace

ExclusionFileRead readExclusionFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return failure(shown, u"ファイルが見つかりません"_s);
    if (!info.isFile())
        return failure(shown, u"CSVファイルではありません"_s);
    if (info.size() > kExclusionFileLimit)
        return failure(shown, u"ファイルが大きすぎます（256MBまで）"_s);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(shown, u"ファイルを開けません（"_s + file.errorString() + u"）"_s);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(shown, u"ファイルを読めません（"_s + file.errorString() + u"）"_s);
    if (bytes.contains('\0'))
        return failure(shown, u"CSVファイルではありません"_s);

    const CsvTable table = parseCsv(decodeUserText(bytes));
    if (table.unclosedQuoteLine >= 0)
        return failure(shown, QString::number(table.unclosedQuoteLine + 1)
                                  + u"行目で始まる引用符（\"）が閉じられていません"_s);
    if (table.rows.isEmpty())
        return failure(shown, u"データがありません"_s);
    const ExclusionColumns columns = findExclusionColumns(table.rows);
    if (!columns.usable())
        return failure(shown, u"電話番号・ＦＡＸ・メールの列、または会社名と住所の列が見つかりません"_s);

    ExclusionFileRead read;
    read.status.path = shown;
    for (qsizetype r = columns.header ? 1 : 0; r < table.rows.size(); ++r) {
        const CsvRow &row = table.rows[r];
        const QString name = columns.name >= 0 ? row.fields.value(columns.name) : QString();
        ListingKeys keys = keysOf(name, valuesAt(row.fields, columns.addressParts),
                                  valuesAt(row.fields, columns.numbers), valuesAt(row.fields, columns.mails));
        if (!keys.isEmpty())
            read.entries.append(ExclusionEntry{std::move(keys), row.line});
    }
    return read;
}

} // namespace narute
