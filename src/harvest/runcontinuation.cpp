#include "runcontinuation.h"

#include "conditioncheck.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Whether the run's conditions read the area at place.
bool readsPlace(const SearchConditions &c, JournalPlace place)
{
    const bool chosenMinors = c.mode == SearchMode::Industry && !c.allMinors;
    const int passes = chosenMinors ? int(c.minors.size()) : 1;
    if (place.pass >= passes || place.area >= c.cities.size() || !c.cities[place.area].checked)
        return false;
    return !chosenMinors || c.minors[place.pass].checked;
}

// Why the journal's run cannot go on from where it stands; empty when it can.
// A journal edited or damaged outside the program must not make a run that
// reads nothing, or counts what it does not write.
QString problemOf(const JournalSummary &journal)
{
    const SearchConditions &c = journal.start.conditions;
    if (const auto refused = checkConditions(c))
        return refused->prompt.text;
    if (!journal.inconsistency.isEmpty())
        return journal.inconsistency;
    QSet<std::pair<int, int>> seen;
    for (const JournalArea &area : journal.areas) {
        const auto key = std::pair(area.place.pass, area.place.area);
        if (!readsPlace(c, area.place) || seen.contains(key))
            return u"作業ファイルに検索条件にない地域（%1、%2番目の業種・%3番目の市区町村）があります。"_s
                .arg(area.city)
                .arg(area.place.pass + 1)
                .arg(area.place.area + 1);
        seen.insert(key);
    }
    return QString();
}

} // namespace

const JournalArea *RunContinuation::finishedArea(JournalPlace place) const
{
    for (const JournalArea &area : journal.areas)
        if (area.place == place)
            return &area;
    return nullptr;
}

std::optional<RunContinuation> continuationOf(const QString &journalPath, QString *reason)
{
    JournalKeys keys;
    const JournalSink sink{{}, [&](const JournalKeys &page) { keys.append(page); }};
    std::optional<JournalSummary> summary = readJournal(journalPath, JournalScope::FinishedAreas, sink, reason);
    if (!summary)
        return std::nullopt;
    return continuationOf(std::move(*summary), std::move(keys), reason);
}

std::optional<RunContinuation> continuationOf(JournalSummary journal, JournalKeys keys, QString *reason)
{
    const QString problem = problemOf(journal);
    if (!problem.isEmpty()) {
        *reason = u"作業ファイルの内容が正しくないため、続きをダウンロードできません。作業ファイルはそのまま残します。\n"_s
                  + problem;
        return std::nullopt;
    }
    return RunContinuation{std::move(journal), std::move(keys)};
}

} // namespace narute
