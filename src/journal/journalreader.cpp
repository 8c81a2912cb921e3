#include "journalreader.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace narute {
namespace {

// Follows the events for the summary and notes which page lines count: the
// pages of an area that a continuation read again are void, and so, for a
// continuation, are the pages of the area still open at the end and of the
// areas that were not read whole (cut short by a page that could not be
// read, or missing a line that cannot be read), which it reads again.
class JournalReplay
{
public:
    explicit JournalReplay(JournalSummary &summary) : m_summary(summary) {}

    void setLine(qint64 line) { m_line = line; }

    // What the line held belonged to the area being read or to the next one
    // to end; neither counts as read whole.
    void damaged(qint64 line)
    {
        if (m_summary.damagedLines++ == 0)
            m_summary.damage = QStringLiteral("作業ファイルの%1行目を読み取れません。").arg(line);
        m_damagePending = true;
    }

    void operator()(const JournalStart &) {}
    void operator()(const JournalPage &page)
    {
        if (m_summary.openArea && !(*m_summary.openArea == page.place))
            leaveOpen();
        m_summary.openArea = page.place;
        m_summary.openRecords += qint32(page.records.size());
        m_openLines.append(m_line);
        m_pageRecords.insert(m_line, qint32(page.records.size()));
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(const JournalArea &area)
    {
        if (m_summary.openArea && !(*m_summary.openArea == area.place))
            leaveOpen();
        if (m_damagePending || !area.complete) {
            m_unsureLines.unite(QSet<qint64>(m_openLines.cbegin(), m_openLines.cend()));
            m_damagePending = false;
        } else {
            if (area.total != m_summary.openRecords && m_summary.inconsistency.isEmpty())
                m_summary.inconsistency =
                    QStringLiteral("作業ファイルの%1行目：%2の件数（%3件）が記録されたデータ（%4件）と合いません。")
                        .arg(m_line)
                        .arg(area.city)
                        .arg(area.total)
                        .arg(m_summary.openRecords);
            m_summary.areas.append(area);
        }
        m_openLines.clear();
        m_summary.openArea.reset();
        m_summary.openRecords = 0;
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(const JournalResume &resume)
    {
        voidLines(m_openLines);
        m_voidLines.unite(m_unsureLines);
        m_unsureLines.clear();
        m_damagePending = false;
        m_summary.openArea.reset();
        m_summary.openRecords = 0;
        m_summary.start.runStart = resume.runStart;
        if (!resume.baseAddress.isEmpty())
            m_summary.start.baseAddress = resume.baseAddress;
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(const JournalEnd &end)
    {
        m_summary.end = end;
        m_summary.saved = false;
    }
    void operator()(const JournalExporting &exporting)
    {
        if (exporting.file.isEmpty())
            m_summary.unfinishedExport.reset();
        else
            m_summary.unfinishedExport = exporting;
    }
    void operator()(const JournalSaved &saved)
    {
        m_summary.saved = true;
        if (saved.file.isEmpty())
            return;
        m_summary.unfinishedExport.reset();
        QList<JournalSaved> &files = m_summary.savedFiles;
        files.removeIf([&](const JournalSaved &s) { return s.file == saved.file; });
        files.append(saved);
    }

    // Once every line is read: the records saving writes.
    void finish()
    {
        m_summary.pageRecords = 0;
        for (auto it = m_pageRecords.cbegin(); it != m_pageRecords.cend(); ++it)
            if (!m_voidLines.contains(it.key()))
                m_summary.pageRecords += it.value();
    }

    // Whether the page on this line counts in scope, once every line is read.
    bool counts(qint64 line, JournalScope scope) const
    {
        if (m_voidLines.contains(line))
            return false;
        return scope == JournalScope::EveryPage || !(m_openLines.contains(line) || m_unsureLines.contains(line));
    }

private:
    // The open area's pages are followed by another area's without an end of
    // their own: read again by the run, or, when a line was lost between,
    // kept for saving but not for a continuation.
    void leaveOpen()
    {
        if (m_damagePending)
            m_unsureLines.unite(QSet<qint64>(m_openLines.cbegin(), m_openLines.cend()));
        else
            voidLines(m_openLines);
        m_openLines.clear();
        m_summary.openArea.reset();
        m_summary.openRecords = 0;
    }
    void voidLines(QList<qint64> &lines)
    {
        for (const qint64 line : std::as_const(lines))
            m_voidLines.insert(line);
        lines.clear();
    }

    JournalSummary &m_summary;
    qint64 m_line = 0;
    bool m_damagePending = false;    // a line was lost since the last area ended
    QList<qint64> m_openLines;       // page lines of the area still open
    QSet<qint64> m_unsureLines;      // page lines of areas not read whole
    QSet<qint64> m_voidLines;        // page lines of areas read again
    QHash<qint64, qint32> m_pageRecords;
};

// Calls each with every whole event after the start and its line number
// (the start is line 1, as an editor counts them), and damaged with the
// number of every line that cannot be read; a line cut off at the very end,
// by the end of the program that wrote it, is neither.
template<typename Each, typename Damaged>
void forEachEvent(QFile &file, Each &&each, Damaged &&damaged)
{
    for (qint64 line = 2; !file.atEnd(); ++line) {
        const QByteArray bytes = file.readLine();
        if (!bytes.endsWith('\n'))
            return;
        std::optional<JournalEvent> event = journalEventOf(QByteArrayView(bytes).chopped(1));
        if (event)
            each(line, *event);
        else
            damaged(line);
    }
}

} // namespace

qint32 JournalSummary::finishedRecords() const
{
    qint32 total = 0;
    for (const JournalArea &area : areas)
        total += area.total;
    return total;
}

std::optional<JournalSummary> readJournal(const QString &path, JournalScope scope, const JournalSink &sink,
                                          QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return std::nullopt;
    }
    JournalSummary summary;
    summary.path = path;
    const QByteArray head = file.readLine();
    const std::optional<JournalEvent> first =
        head.endsWith('\n') ? journalEventOf(QByteArrayView(head).chopped(1)) : std::nullopt;
    if (!first || !std::holds_alternative<JournalStart>(*first)) {
        *reason = QStringLiteral("作業ファイルの1行目（検索条件）を読み取れません。");
        return std::nullopt;
    }
    summary.start = std::get<JournalStart>(*first);

    // First the summary and which pages count, then (when asked) the records
    // of those pages: a page is never held back in memory.
    JournalReplay replay(summary);
    forEachEvent(
        file,
        [&](qint64 line, const JournalEvent &event) {
            replay.setLine(line);
            std::visit(replay, event);
        },
        [&](qint64 line) { replay.damaged(line); });
    replay.finish();
    if (!sink.record && !sink.key)
        return summary;

    file.seek(0);
    file.readLine();
    forEachEvent(
        file,
        [&](qint64 line, const JournalEvent &event) {
        const auto *page = std::get_if<JournalPage>(&event);
        if (!page || !replay.counts(line, scope))
            return;
        if (sink.record)
            for (const RecData &record : page->records)
                sink.record(record);
        if (sink.key)
            for (const QString &key : page->keys)
                sink.key(key);
        },
        [](qint64) {});
    return summary;
}

RecordSource journalRecords(const QString &path, QList<RecData> tail)
{
    return RecordSource([path, tail = std::move(tail)](const RecordSource::Visitor &visit, QString *reason) {
        bool going = true;
        const JournalSink sink{[&](const RecData &record) {
                                   if (going)
                                       going = visit(record);
                               },
                               {}};
        if (!readJournal(path, JournalScope::EveryPage, sink, reason) || !going)
            return false;
        return std::all_of(tail.cbegin(), tail.cend(), visit);
    });
}

} // namespace narute
