#include "journalreader.h"

#include <QFile>

#include <algorithm>
#include <deque>

namespace narute {
namespace {

// A page line whose records wait for what the run did after it: they are
// handed on, in the order of the lines, once that decides they count.
struct HeldPage
{
    enum class Fate {
        Open,   // its area has no end yet
        Unsure, // its area was not read whole: saved, but read again by a continuation
        Counts,
        Void,   // its area was read again
    };
    Fate fate = Fate::Open;
    qint64 offset = 0;  // where its line starts
    QByteArray line;    // the line itself while memory holds it, its records unmade
    JournalKeys keys;
};

// The bytes of page lines held at most while their pages wait (an area's
// pages wait for its end); past that, a page's line is read again from the
// file once it is handed on.
constexpr qsizetype kHeldBytesMax = 8 * 1024 * 1024;

// Follows the events for the summary and hands on the records in scope, each
// line read once: the pages of an area that a continuation read again are
// void, and so, for a continuation, are the pages of the area still open at
// the end and of the areas that were not read whole (cut short by a page
// that could not be read, or missing a line that cannot be read), which it
// reads again.
class JournalReplay
{
public:
    JournalReplay(JournalSummary &summary, JournalScope scope, const JournalSink &sink)
        : m_summary(summary), m_scope(scope), m_sink(sink), m_handsOn(sink.record || sink.keys)
    {
    }

    // The line the next event comes from, and where it starts.
    void setLine(qint64 line, qint64 offset, QByteArrayView bytes)
    {
        m_line = line;
        m_offset = offset;
        m_bytes = bytes;
    }

    // What the line held belonged to the area being read or to the next one
    // to end; neither counts as read whole.
    void damaged(qint64 line)
    {
        if (m_summary.damagedLines++ == 0)
            m_summary.damage = QStringLiteral("作業ファイルの%1行目を読み取れません。").arg(line);
        m_damagePending = true;
    }

    void operator()(JournalStart &) {}
    void operator()(JournalPage &page)
    {
        if (m_summary.openArea && !(*m_summary.openArea == page.place))
            leaveOpen();
        const qint32 count = qint32(page.recordCount());
        m_summary.openArea = page.place;
        m_summary.openRecords += count;
        m_allRecords += count;
        m_summary.end.reset();
        m_summary.saved = false;
        if (!m_handsOn)
            return;
        HeldPage held{HeldPage::Fate::Open, m_offset, {}, {}};
        if (m_sink.keys) {
            held.keys = std::move(page.packedKeys);
            for (const QString &key : std::as_const(page.keys))
                held.keys.appendText(key);
        }
        // The records' text is made only for the pages that count.
        if (m_sink.record && m_heldBytes + m_bytes.size() <= kHeldBytesMax) {
            held.line = m_bytes.toByteArray();
            m_heldBytes += held.line.size();
        }
        m_held.push_back(std::move(held));
    }
    void operator()(JournalArea &area)
    {
        if (m_summary.openArea && !(*m_summary.openArea == area.place))
            leaveOpen();
        if (m_damagePending || !area.complete) {
            settleOpen(HeldPage::Fate::Unsure);
            m_damagePending = false;
        } else {
            if (area.total != m_summary.openRecords && m_summary.inconsistency.isEmpty())
                m_summary.inconsistency =
                    QStringLiteral("作業ファイルの%1行目：%2の件数（%3件）が記録されたデータ（%4件）と合いません。")
                        .arg(m_line)
                        .arg(area.city)
                        .arg(area.total)
                        .arg(m_summary.openRecords);
            settleOpen(HeldPage::Fate::Counts);
            m_summary.areas.append(std::move(area));
        }
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(JournalResume &resume)
    {
        settleOpen(HeldPage::Fate::Void);
        m_voidRecords += m_unsureRecords;
        m_unsureRecords = 0;
        for (HeldPage &held : m_held)
            if (held.fate == HeldPage::Fate::Unsure)
                held.fate = HeldPage::Fate::Void;
        m_damagePending = false;
        m_summary.start.runStart = resume.runStart;
        if (!resume.baseAddress.isEmpty())
            m_summary.start.baseAddress = resume.baseAddress;
        m_summary.end.reset();
        m_summary.saved = false;
    }
    void operator()(JournalEnd &end)
    {
        m_summary.end = end;
        m_summary.saved = false;
    }
    void operator()(JournalExporting &exporting)
    {
        named(exporting.file);
        if (exporting.file.isEmpty())
            m_summary.unfinishedExport.reset();
        else
            m_summary.unfinishedExport = exporting;
    }
    void operator()(JournalSaved &saved)
    {
        named(saved.file);
        m_summary.saved = true;
        if (saved.file.isEmpty())
            return;
        m_summary.unfinishedExport.reset();
        QList<JournalSaved> &files = m_summary.savedFiles;
        files.removeIf([&](const JournalSaved &s) { return s.file == saved.file; });
        files.append(saved);
    }

    // Hands on the records that are decided, from the first line on.
    void handOn(QFile &again)
    {
        while (!m_held.empty()) {
            HeldPage &held = m_held.front();
            if (held.fate == HeldPage::Fate::Open
                || (held.fate == HeldPage::Fate::Unsure && m_scope == JournalScope::EveryPage))
                return;
            m_heldBytes -= held.line.size();
            if (held.fate == HeldPage::Fate::Counts) {
                if (m_sink.record)
                    for (const RecData &record : recordsOf(again, held))
                        m_sink.record(record);
                if (m_sink.keys && !held.keys.isEmpty())
                    m_sink.keys(held.keys);
            }
            m_held.pop_front();
        }
    }

    // Once every line is read: the records of an area without an end, or
    // not read whole, are saved but not kept by a continuation.
    void finish(QFile &again)
    {
        m_summary.pageRecords = m_allRecords - m_voidRecords;
        const HeldPage::Fate fate =
            m_scope == JournalScope::EveryPage ? HeldPage::Fate::Counts : HeldPage::Fate::Void;
        for (HeldPage &held : m_held)
            held.fate = fate;
        handOn(again);
    }

    void named(const QString &file)
    {
        if (!file.isEmpty() && !m_summary.namedFiles.contains(file))
            m_summary.namedFiles.append(file);
    }

private:
    // The open area's pages are followed by another area's without an end of
    // their own: read again by the run, or, when a line was lost between,
    // kept for saving but not for a continuation.
    void leaveOpen() { settleOpen(m_damagePending ? HeldPage::Fate::Unsure : HeldPage::Fate::Void); }

    // The fate of the open area's pages, the last ones held; the area is
    // open no more.
    void settleOpen(HeldPage::Fate fate)
    {
        if (fate == HeldPage::Fate::Unsure)
            m_unsureRecords += m_summary.openRecords;
        else if (fate == HeldPage::Fate::Void)
            m_voidRecords += m_summary.openRecords;
        for (auto it = m_held.rbegin(); it != m_held.rend() && it->fate == HeldPage::Fate::Open; ++it)
            it->fate = fate;
        m_summary.openArea.reset();
        m_summary.openRecords = 0;
    }

    // The records of a held page, made from its line.
    static QList<RecData> recordsOf(QFile &again, const HeldPage &held)
    {
        QByteArray line = held.line;
        if (line.isEmpty()) {
            if (!again.isOpen() && !again.open(QIODevice::ReadOnly))
                return {};
            if (!again.seek(held.offset))
                return {};
            line = again.readLine();
        }
        std::optional<JournalEvent> event = journalEventOf(QByteArrayView(line).chopped(1));
        auto *page = event ? std::get_if<JournalPage>(&*event) : nullptr;
        return page ? std::move(page->records) : QList<RecData>();
    }

    JournalSummary &m_summary;
    const JournalScope m_scope;
    const JournalSink &m_sink;
    const bool m_handsOn;
    qint64 m_line = 0;
    qint64 m_offset = 0;
    QByteArrayView m_bytes;
    bool m_damagePending = false; // a line was lost since the last area ended
    qint32 m_allRecords = 0;      // of every page line
    qint32 m_voidRecords = 0;     // of the page lines of areas read again
    qint32 m_unsureRecords = 0;   // of the page lines of areas not read whole since the last continuation
    std::deque<HeldPage> m_held;
    qsizetype m_heldBytes = 0;    // of the lines kept in m_held
};

// The lines of a file from large reads, each with where it starts.
class LineReader
{
public:
    explicit LineReader(QFile &file) : m_file(file) {}

    // The next line with its "\n", or what follows the last "\n" (a line
    // cut off at the end); empty at the end. Valid until the next call.
    QByteArrayView next(qint64 *offset)
    {
        for (;;) {
            const qsizetype newline = m_buffer.indexOf('\n', m_at);
            if (newline >= 0 || m_atEnd) {
                const qsizetype end = newline >= 0 ? newline + 1 : m_buffer.size();
                *offset = m_bufferOffset + m_at;
                const QByteArrayView line(m_buffer.constData() + m_at, end - m_at);
                m_at = end;
                return line;
            }
            m_bufferOffset += m_at;
            m_buffer.remove(0, m_at);
            m_at = 0;
            const qsizetype kept = m_buffer.size();
            m_buffer.resize(kept + kReadSize);
            const qint64 read = m_file.read(m_buffer.data() + kept, kReadSize);
            m_buffer.resize(kept + std::max<qint64>(read, 0));
            m_atEnd = read <= 0;
        }
    }

private:
    static constexpr qint64 kReadSize = 256 * 1024;
    QFile &m_file;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    qint64 m_bufferOffset = 0; // where the buffer starts in the file
    bool m_atEnd = false;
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
    LineReader lines(file);
    qint64 offset = 0;
    const QByteArrayView head = lines.next(&offset);
    const std::optional<JournalEvent> first = head.endsWith('\n') ? journalEventOf(head.chopped(1)) : std::nullopt;
    if (!first || !std::holds_alternative<JournalStart>(*first)) {
        *reason = QStringLiteral("作業ファイルの1行目（検索条件）を読み取れません。");
        return std::nullopt;
    }
    summary.start = std::get<JournalStart>(*first);

    // Each line once, in order; a line cut off at the very end, by the end of
    // the program that wrote it, counts neither as read nor as damaged. The
    // start is line 1, as an editor counts them.
    JournalReplay replay(summary, scope, sink);
    replay.named(summary.start.outPath);
    QFile again(path); // for the lines of pages held past what memory keeps
    for (qint64 line = 2;; ++line) {
        if (sink.going && !sink.going())
            return summary;
        const QByteArrayView bytes = lines.next(&offset);
        if (!bytes.endsWith('\n'))
            break;
        // Checked whole, but a page's records are made only if it counts.
        std::optional<JournalEvent> event = journalEventOf(bytes.chopped(1), RecordText::Counted);
        if (!event) {
            replay.damaged(line);
            continue;
        }
        replay.setLine(line, offset, bytes);
        std::visit(replay, *event);
        replay.handOn(again);
    }
    replay.finish(again);
    return summary;
}

QStringList journalNamedFiles(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    LineReader lines(file);
    qint64 offset = 0;
    QStringList files;
    for (bool first = true;; first = false) {
        const QByteArrayView line = lines.next(&offset);
        if (!line.endsWith('\n'))
            break;
        // Page and area lines, nearly all of a journal, name no file.
        if (!first && line.startsWith("{\"at\":"))
            continue;
        const std::optional<JournalEvent> event = journalEventOf(line.chopped(1), RecordText::Counted);
        if (first && !(event && std::holds_alternative<JournalStart>(*event)))
            return {};
        if (!event)
            continue;
        if (const auto *start = std::get_if<JournalStart>(&*event))
            files << start->outPath;
        else if (const auto *exporting = std::get_if<JournalExporting>(&*event))
            files << exporting->file;
        else if (const auto *saved = std::get_if<JournalSaved>(&*event))
            files << saved->file;
    }
    files.removeAll(QString());
    files.removeDuplicates();
    return files;
}

RecordSource journalRecords(const QString &path, QList<RecData> tail)
{
    return RecordSource([path, tail = std::move(tail)](const RecordSource::Visitor &visit, QString *reason) {
        bool going = true;
        const JournalSink sink{[&](const RecData &record) {
                                   if (going)
                                       going = visit(record);
                               },
                               {},
                               [&] { return going; }};
        if (!readJournal(path, JournalScope::EveryPage, sink, reason) || !going)
            return false;
        return std::all_of(tail.cbegin(), tail.cend(), visit);
    });
}

} // namespace narute
