#include "journaledexport.h"

#include "journal/journalwriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Tells whether a file holds the same records as when it was saved, in
// order, without keeping them.
class RecordDigest
{
public:
    void add(const RecData &record)
    {
        for (const QString &field : record.fields) {
            m_hash.addData(field.toUtf8());
            m_hash.addData("\x1f");
        }
        m_hash.addData("\x1e");
        ++m_count;
    }
    void reset()
    {
        m_hash.reset();
        m_count = 0;
    }
    QString text() const { return QString::fromLatin1(m_hash.result().toHex().left(32)); }
    qint32 count() const { return m_count; }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint32 m_count = 0;
};

// The length of a regular file, 0 when there is none; -1 for anything that
// cannot be cut back (a device or a pipe).
qint64 lengthOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    return info.isFile() ? info.size() : -1;
}

// Cuts a file that an unfinished export made longer back to its length
// before; false when it could not be cut.
bool cutBack(const JournalExporting &unfinished, QString *reason)
{
    const QFileInfo info(unfinished.file);
    if (unfinished.size < 0 || !info.isFile() || info.size() <= unfinished.size)
        return true;
    QFile file(unfinished.file);
    if (file.resize(unfinished.size))
        return true;
    *reason = u"中断した保存の途中までの書き込みを取り消せませんでした: "_s + file.errorString();
    return false;
}

// The digest of the first count records of the source; empty when it has
// fewer.
QString digestOfFirst(const RecordSource &records, qint32 count)
{
    RecordDigest digest;
    if (count > 0)
        records.forEach([&](const RecData &record) {
            digest.add(record);
            return digest.count() < count;
        });
    return digest.count() == count ? digest.text() : QString();
}

struct WriterState
{
    std::optional<JournalExporting> unfinished;
    QList<JournalSaved> savedFiles;
    std::function<void(const JournalEvent &event)> mark;

    const JournalSaved *savedTo(const QString &path) const
    {
        for (const JournalSaved &saved : savedFiles)
            if (saved.file == path)
                return &saved;
        return nullptr;
    }
    void remember(const JournalSaved &saved)
    {
        savedFiles.removeIf([&](const JournalSaved &s) { return s.file == saved.file; });
        savedFiles.append(saved);
    }
};

// How many of the run's first records the file holds; nothing when it
// cannot be known.
std::optional<qint32> heldRecords(const WriterState &state, const QString &path, ExportFormat format,
                                  const RecordSource &records)
{
    const JournalSaved *saved = state.savedTo(path);
    // A pipe or a device takes every record anew.
    if (!saved || !exportAppends(format) || !QFileInfo(path).isFile())
        return 0;
    if (saved->format != exportFormatName(format) || saved->size != lengthOf(path) || saved->size < 0)
        return std::nullopt;
    if (digestOfFirst(records, saved->records) != saved->digest)
        return std::nullopt;
    return saved->records;
}

ExportWriteResult writeJournaled(WriterState &state, const QString &path, ExportFormat format,
                                 const ExportContent &content, bool replaceWorkbook)
{
    ExportWriteResult result;
    if (QFileInfo(path).isRelative())
        return writeJournaled(state, QFileInfo(path).absoluteFilePath(), format, content, replaceWorkbook);
    if (state.unfinished) {
        QString reason;
        if (!cutBack(*state.unfinished, &reason) && state.unfinished->file == path) {
            result.file = FileWriteResult::failure(QDir::toNativeSeparators(path), reason);
            return result;
        }
        state.unfinished.reset();
    }
    const std::optional<qint32> held = heldRecords(state, path, format, content.records);
    if (!held) {
        result.file = FileWriteResult::failure(
            QDir::toNativeSeparators(path), u"途中までのデータを保存した後にこのファイルが変更されたため、続きを追加できません。"_s);
        result.changedSinceSaved = true;
        return result;
    }
    const qint32 skip = *held;
    result.held = skip;
    // A file that holds every record already gets nothing more.
    if (skip > 0 && digestOfFirst(content.records, skip + 1).isEmpty())
        return result;

    const qint64 before = exportAppends(format) ? lengthOf(path) : -1;
    state.mark(JournalExporting{path, before});
    // The records the file holds are read past, not written again; all of
    // them go into the digest of what the file holds afterwards.
    auto digest = std::make_shared<RecordDigest>();
    const RecordSource all = content.records;
    const RecordSource rest([all, digest, skip](const RecordSource::Visitor &visit, QString *reason) {
        digest->reset();
        return all.forEach(
            [&](const RecData &record) {
                digest->add(record);
                return digest->count() <= skip || visit(record);
            },
            reason);
    });
    result = writeExport(path, format, ExportContent{rest, content.columns, content.withTitle && skip == 0, content.title},
                         replaceWorkbook);
    result.held = skip;
    if (!result.file.ok) {
        state.mark(JournalExporting{});
        return result;
    }
    const JournalSaved saved{path, exportAppends(format) ? lengthOf(path) : -1, digest->count(), digest->text(),
                             exportFormatName(format)};
    state.mark(saved);
    state.remember(saved);
    return result;
}

} // namespace

ExportWriter journaledWriter(const JournalSummary &known, std::function<void(const JournalEvent &event)> mark)
{
    auto state = std::make_shared<WriterState>(WriterState{known.unfinishedExport, known.savedFiles, std::move(mark)});
    return [state](const QString &path, ExportFormat format, const ExportContent &content, bool replaceWorkbook) {
        return writeJournaled(*state, path, format, content, replaceWorkbook);
    };
}

ExportWriter journaledWriter(const JournalSummary &journal)
{
    const QString journalPath = journal.path;
    return journaledWriter(journal, [journalPath](const JournalEvent &event) {
        JournalWriter writer;
        if (writer.reopen(journalPath).ok)
            writer.writeSynced(event);
    });
}

} // namespace narute
