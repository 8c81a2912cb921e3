#include "exclusionfile.h"

#include "contentsniff.h"
#include "csvtable.h"
#include "exclusioncolumns.h"
#include "textdecode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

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

// Hands the file's bytes to take in pieces cut where userTextCut allows;
// false with the reason when the file cannot be read to its end.
bool readPieces(QFile &file, qsizetype pieceBytes, const std::function<void(QByteArrayView)> &take, QString *why)
{
    QByteArray carried;
    for (;;) {
        const QByteArray block = file.read(pieceBytes);
        if (file.error() != QFileDevice::NoError) {
            *why = file.errorString();
            return false;
        }
        if (block.isEmpty())
            break;
        carried += block;
        const qsizetype cut = userTextCut(carried);
        if (cut > 0) {
            take(QByteArrayView(carried).first(cut));
            carried.remove(0, cut);
        }
    }
    if (!carried.isEmpty())
        take(carried);
    return true;
}

// The rows of one customer file as they come: the first ones, until they
// tell the columns; then each row's keys straight to the sink.
class EntryCollector
{
public:
    explicit EntryCollector(const ExclusionSink &sink) : m_sink(sink) {}

    void take(CsvRow &&row)
    {
        ++m_rows;
        if (m_columns) {
            hand(row);
            return;
        }
        m_first.append(std::move(row));
        // The caption row and the rows the content is told by.
        if (m_first.size() > kColumnSampleRows)
            decide();
    }

    // After the last row: the columns, when the file was too short to tell
    // them before.
    const ExclusionColumns &columns()
    {
        if (!m_columns)
            decide();
        return *m_columns;
    }
    qsizetype rows() const { return m_rows; }

private:
    void decide()
    {
        m_columns = findExclusionColumns(m_first);
        for (qsizetype r = m_columns->header ? 1 : 0; r < m_first.size(); ++r)
            hand(m_first[r]);
        m_first.clear();
        m_first.squeeze();
    }

    void hand(const CsvRow &row)
    {
        if (!m_columns->usable())
            return;
        const ExclusionColumns &c = *m_columns;
        const QString name = c.name >= 0 ? row.fields.value(c.name) : QString();
        const ListingKeys keys = keysOf(name, valuesAt(row.fields, c.addressParts), valuesAt(row.fields, c.numbers),
                                        valuesAt(row.fields, c.mails));
        if (!keys.isEmpty())
            m_sink(keys, row.line);
    }

    const ExclusionSink &m_sink;
    QList<CsvRow> m_first;
    std::optional<ExclusionColumns> m_columns;
    qsizetype m_rows = 0;
};

} // namespace

FileWriteResult readExclusionFile(const QString &path, const ExclusionSink &sink, qsizetype pieceBytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    const auto failure = [&shown](const QString &reason) { return FileWriteResult::failure(shown, reason); };
    const QFileInfo info(path);
    if (!info.exists())
        return failure(u"ファイルが見つかりません"_s);
    if (!info.isFile())
        return failure(u"CSVファイルではありません"_s);
    if (info.size() > kExclusionFileLimit)
        return failure(u"ファイルが大きすぎます（%1MBまで）"_s.arg(kExclusionFileLimit / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(u"ファイルを開けません（"_s + file.errorString() + u"）"_s);

    // First the encoding and whether it is text at all, then the rows.
    UserTextSniffer sniffer;
    bool binary = false;
    QString why;
    if (!readPieces(file, pieceBytes, [&](QByteArrayView piece) {
            binary = binary || piece.contains('\0');
            sniffer.look(piece);
        }, &why))
        return failure(u"ファイルを読めません（"_s + why + u"）"_s);
    if (binary)
        return failure(u"CSVファイルではありません"_s);

    EntryCollector entries(sink);
    CsvReader reader([&entries](CsvRow &&row) { entries.take(std::move(row)); });
    const UserTextEncoding encoding = sniffer.encoding();
    if (!file.seek(sniffer.hasByteOrderMark() ? 3 : 0)
        || !readPieces(file, pieceBytes,
                       [&](QByteArrayView piece) { reader.feed(decodeUserPiece(piece, encoding)); }, &why))
        return failure(u"ファイルを読めません（"_s + (why.isEmpty() ? file.errorString() : why) + u"）"_s);
    reader.finish();

    if (reader.unclosedQuoteLine() >= 0)
        return failure(QString::number(reader.unclosedQuoteLine() + 1)
                       + u"行目で始まる引用符（\"）が閉じられていません"_s);
    if (entries.rows() == 0)
        return failure(u"データがありません"_s);
    if (!entries.columns().usable())
        return failure(u"電話番号・ＦＡＸ・メールの列、または会社名と住所の列が見つかりません"_s);
    FileWriteResult read;
    read.path = shown;
    return read;
}

} // namespace narute
