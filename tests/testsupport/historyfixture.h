#pragma once

// A long history file as years of runs leave it, for the benchmarks of the
// history list and of the window's start-up.

#include "base/searchmode.h"
#include "io/cp932.h"
#include "output/historycodec.h"

#include <QByteArray>
#include <QStringList>

namespace narute::bench {

using namespace Qt::StringLiterals;

// A run as runs leave them: an industry search over a few to a dozen
// municipalities, its column settings and a result.
inline QByteArray historyFile(int entries)
{
    const QStringList cities = {u"千代田区"_s, u"中央区"_s, u"港区"_s, u"新宿区"_s, u"文京区"_s, u"台東区"_s,
                                u"墨田区"_s, u"江東区"_s, u"品川区"_s, u"目黒区"_s, u"大田区"_s, u"世田谷区"_s};
    QByteArray bytes;
    SearchConditions conditions;
    conditions.mode = SearchMode::Industry;
    conditions.majorIndex = 13;
    conditions.middleName = u"飲食店"_s;
    conditions.selectedMinor = u"喫茶店"_s;
    conditions.allMinors = false;
    conditions.withTitle = true;
    conditions.duplicateRule = DuplicateRule::SamePhoneNameAddress;
    for (int i = 0; i < entries; ++i) {
        FinishedRun run;
        run.modeLabel = searchModeLabel(SearchMode::Industry);
        run.categories = QStringList{u"喫茶店"_s, u"すし店"_s, u"ラーメン"_s}.mid(0, 1 + i % 3);
        run.cities = cities.mid(0, 1 + i % cities.size());
        run.prefecture = u"東京都"_s;
        run.start = QDateTime(QDate(2020, 1, 1).addDays(i / 50), QTime(i % 24, i % 60, 7));
        run.end = run.start.addSecs(600 + i % 3000);
        run.total = i % 4000;
        run.outcome = i % 7 == 0 ? RunOutcome::Stopped : i % 11 == 0 ? RunOutcome::Failed : RunOutcome::Normal;
        conditions.prefecture = run.prefecture;
        const HistoryEntry e = historyEntryOf(run, conditions);
        bytes += cp932::encode(e.toLine()) + "\r\n";
    }
    return bytes;
}

} // namespace narute::bench
