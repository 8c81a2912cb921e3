#include "journalreader.h"

#include <QFile>

#include <algorithm>

namespace narute {
namespace {

// Follows the events and passes on the records of each area once the area
// is known to count.
class JournalReplay
{
public:
    JournalReplay(JournalSummary &summary, JournalScope scope, const JournalSink &sink)
        : m_summary(summary), m_scope(scope), m_sink(sink)
    {
    }

    void operator()(const JournalStart &) {}
    void operator()(const JournalPage &page)
    {
        if (m_summary.openArea && !(*m_summary.openArea == page.place))
            dropOpen();
        m_summary.openArea = page.place;
        m_summary.openRecords += qint32(page.records.size());
        m_pendingRecords.append(page.records);
        m_pendingKeys.append(page.keys);
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(const JournalArea &area)
    {
        if (m_summary.openArea && !(*m_summary.openArea == area.place))
            dropOpen();
        m_summary.areas.append(area);
        flushPending();
        m_summary.openArea.reset();
        m_summary.openRecords = 0;
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(const JournalResume &resume)
    {
        dropOpen();
        m_summary.start.runStart = resume.runStart;
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(const JournalEnd &end)
    {
        m_summary.end = end;
        m_summary.saved = false;
    }
    void operator()(const JournalSaved &) { m_summary.saved = true; }

    void finish()
    {
        if (m_scope == JournalScope::EveryPage)
            flushPending();
    }

private:
    void dropOpen()
    {
        m_pendingRecords.clear();
        m_pendingKeys.clear();
        m_summary.openArea.reset();
        m_summary.openRecords = 0;
    }
    void flushPending()
    {
        if (m_sink.record)
            for (const RecData &record : std::as_const(m_pendingRecords))
                m_sink.record(record);
        if (m_sink.key)
            for (const QString &key : std::as_const(m_pendingKeys))
                m_sink.key(key);
        m_pendingRecords.clear();
        m_pendingKeys.clear();
    }

    JournalSummary &m_summary;
    JournalScope m_scope;
    const JournalSink &m_sink;
    QList<RecData> m_pendingRecords;
    QStringList m_pendingKeys;
};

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
        *reason = QStringLiteral("The journal has no readable start.");
        return std::nullopt;
    }
    summary.start = std::get<JournalStart>(*first);

    JournalReplay replay(summary, scope, sink);
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.endsWith('\n'))
            break; // cut off by the end of the program that wrote it
        const std::optional<JournalEvent> event = journalEventOf(QByteArrayView(line).chopped(1));
        if (!event) {
            summary.damage = QStringLiteral("A line of the journal cannot be read; what came before it is kept.");
            break;
        }
        std::visit(replay, *event);
    }
    replay.finish();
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
