#include "journalreader.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace narute {
namespace {

// Follows the events for the summary and notes which page lines count: the
// pages of an area that a continuation read again are void, and so, for a
// continuation, are the pages of the area still open at the end.
class JournalReplay
{
public:
    explicit JournalReplay(JournalSummary &summary) : m_summary(summary) {}

    void setLine(qint64 line) { m_line = line; }

    void operator()(const JournalStart &) {}
    void operator()(const JournalPage &page)
    {
        if (m_summary.openArea && !(*m_summary.openArea == page.place))
            dropOpen();
        m_summary.openArea = page.place;
        m_summary.openRecords += qint32(page.records.size());
        m_openLines.append(m_line);
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(const JournalArea &area)
    {
        if (m_summary.openArea && !(*m_summary.openArea == area.place))
            dropOpen();
        m_summary.areas.append(area);
        m_openLines.clear();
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

    // Whether the page on this line counts in scope, once every line is read.
    bool counts(qint64 line, JournalScope scope) const
    {
        if (m_voidLines.contains(line))
            return false;
        return scope == JournalScope::EveryPage || !m_openLines.contains(line);
    }

private:
    void dropOpen()
    {
        for (const qint64 line : std::as_const(m_openLines))
            m_voidLines.insert(line);
        m_openLines.clear();
        m_summary.openArea.reset();
        m_summary.openRecords = 0;
    }

    JournalSummary &m_summary;
    qint64 m_line = 0;
    QList<qint64> m_openLines; // page lines of the area still open
    QSet<qint64> m_voidLines;  // page lines of areas read again
};

// Calls each with every whole event after the start and its line number;
// false with the damage when a line cannot be read (a line cut off at the
// very end is no damage).
template<typename Each>
bool forEachEvent(QFile &file, QString *damage, Each &&each)
{
    for (qint64 line = 1; !file.atEnd(); ++line) {
        const QByteArray bytes = file.readLine();
        if (!bytes.endsWith('\n'))
            return true; // cut off by the end of the program that wrote it
        std::optional<JournalEvent> event = journalEventOf(QByteArrayView(bytes).chopped(1));
        if (!event) {
            *damage = QStringLiteral("A line of the journal cannot be read; what came before it is kept.");
            return false;
        }
        each(line, *event);
    }
    return true;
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
        *reason = QStringLiteral("The journal has no readable start.");
        return std::nullopt;
    }
    summary.start = std::get<JournalStart>(*first);

    // First the summary and which pages count, then (when asked) the records
    // of those pages: a page is never held back in memory.
    JournalReplay replay(summary);
    forEachEvent(file, &summary.damage, [&](qint64 line, const JournalEvent &event) {
        replay.setLine(line);
        std::visit(replay, event);
    });
    if (!sink.record && !sink.key)
        return summary;

    file.seek(0);
    file.readLine();
    QString damage;
    forEachEvent(file, &damage, [&](qint64 line, const JournalEvent &event) {
        const auto *page = std::get_if<JournalPage>(&event);
        if (!page || !replay.counts(line, scope))
            return;
        if (sink.record)
            for (const RecData &record : page->records)
                sink.record(record);
        if (sink.key)
            for (const QString &key : page->keys)
                sink.key(key);
    });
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
