#pragma once

#include "firstpage.h"
#include "listingacceptance.h"
#include "pagewalker.h"

#include "base/areacoverage.h"
#include "base/searchconditions.h"

#include <QList>
#include <QString>

namespace narute {

class HarvestContext;

// One search an area over the service's cap is read again in: a minor
// category of the industry, or an industry of the breakdown.
struct SplitPart
{
    QString name;
    QString url;
};

// The parts of an area whose first page named a cap; empty when the area is
// not split: the option is off, no cap was named, or there is nothing finer
// to ask for (chosen minor categories, a cap page without a breakdown).
QList<SplitPart> splitPartsOf(const SearchConditions &conditions, const FirstPageVerdict &verdict,
                              const QString &baseAddress, const QString &areaValue);

// How the parts of an area are asked for.
struct SplitRequest
{
    QueryValues query;      // the area's, so the records read as the whole list's would
    QString searchWord;     // as sent, for the pages' classification
    QString city;
    bool fetchOnce = false; // a part's first page also starts its paging
    int waitMs = 0;         // the pause between two parts, as between two areas
    QString progressText;   // the area's line of the progress dialog; the part's name is added
};

// What the parts of an area gave together.
struct SplitReading
{
    qint32 total = 0;
    AreaPaging paging;           // summed; whole only when every part was
    QList<AreaCoverage> parts;   // one record per part read, the part's name as category
    qint32 repeated = 0;         // listings an earlier part of the area had given already
};

// Reads the parts one after another and hands every kept record to keep;
// a listing that an earlier part gave already counts once. A part over its
// own cap is recorded so and not split again. Ends early on a stop or a
// run error, like the area itself.
SplitReading readSplitArea(HarvestContext &context, const QList<SplitPart> &parts, const SplitRequest &request,
                           const RecordSink &keep);

// The area's record once its parts are read: the counts of the parts, and
// the outcome 完了 only when every part was read whole; a part over its own
// cap makes it 上限超過. The note says into how many parts and which fell
// short.
AreaCoverage splitAreaCoverage(AreaCoverage area, const SplitReading &reading, qint32 partCount);

// The run log's remark on a split area, after 【終了】.
QString splitLogText(const SplitReading &reading, qint32 partCount);

} // namespace narute
