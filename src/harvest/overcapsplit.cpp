/*
 * Splits an area whose first page named the service's cap into finer searches, reads them in turn
 * and folds their results into one area record. splitPartsOf chooses the parts. readSplitArea
 * reads each one through readPart, which classifies the part's first page and pages it with
 * Get_CompData. All parts share one SplitReading and one set of listing keys, so a listing
 * repeated across parts is kept once. splitAreaCoverage and splitLogText then turn that reading
 * into the area's record, note and log remark.
 */
#include "overcapsplit.h"

#include "areacoveragecount.h"
#include "harvestcontext.h"
#include "pagefetcher.h"
#include "querybuilder.h"
#include "runhost.h"

#include "extract/delcomme.h"
#include "extract/fieldcleanup.h"

#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// A listing as a whole, to find it again in a later part.
QString listingKey(const RecData &record)
{
    // Every field value in order, joined by U+001F, so two records match only when all their
    // fields are equal; the separator keeps "ab","c" apart from "a","bc" unless a value itself
    // holds U+001F.
    QStringList fields(record.fields.cbegin(), record.fields.cend());
    return fields.join(QChar(0x1F));
}

// Names in part order; used both to test whether any part had an outcome and to list those parts
// in the note.
QStringList partNames(const QList<AreaCoverage> &parts, CoverageOutcome outcome)
{
    QStringList names;
    for (const AreaCoverage &part : parts) {
        if (part.outcome == outcome)
            names << part.category;
    }
    return names;
}

// Reads one part: its first page classified like an area's, then its pages.
void readPart(HarvestContext &context, const SplitPart &part, const SplitRequest &request, const RecordSink &keep,
              SplitReading &reading)
{
    PageFetcher &fetcher = context.fetcher();
    RunHost &host = context.host();
    const PageFetcher::Page first = fetcher.Get_HtmlData(part.url);
    if (first.text.isEmpty()) {
        // The fetcher may already have shown the message (it does not in mode C), so it is shown
        // here only when it was not.
        if (!first.failureShown)
            host.prompt(Prompt{connectionErrorText(fetcher.ConnCount()), connectionErrorTitle(), PromptIcon::Critical,
                               PromptButtons::Ok});
        context.downError = true;
    }
    // A stopped or failed part is still recorded, with no verdict and nothing kept, so it counts
    // as read in splitAreaCoverage.
    if (context.stopped() || context.failed()) {
        reading.parts << areaCoverageOf(
            AreaFacts{request.city, part.name, nullptr, {}, {}, 0, context.failed(), context.stopped()});
        return;
    }
    const FirstPageVerdict verdict =
        classifyFirstPage(DelComme(first.text.trimmed()), request.searchWord, context.baseAddress());
    if (!verdict.countError.isEmpty()) {
        // The report names the stage reached: 7, the first page classified.
        host.Err_Report(verdict.countError, u"F01_RBX_APP_MAIN(Cmd_DownLoad_Click)"_s, u"7"_s, part.url);
        context.downError = true;
        reading.parts << areaCoverageOf(AreaFacts{request.city, part.name, &verdict, {}, {}, 0, true, context.stopped()});
        return;
    }
    // Snapshot taken so that leftOutSince gives only this part's records left out.
    const LeftOutCounts before = context.acceptance().leftOut();
    qint32 kept = 0;
    const qint32 repeatedBefore = reading.repeated;
    AreaPaging paging;
    if (verdict.hasData) {
        context.resetRecordBar(verdict.total);
        std::optional<FetchedPage> firstPage;
        // The first page is handed on so that the paging does not ask for it again; the walker
        // uses it only when its first URL is this one, so not after a replacement URL.
        if (request.fetchOnce)
            firstPage = FetchedPage{part.url, first.text};
        const QString url = verdict.replacementUrl.isEmpty() ? part.url : verdict.replacementUrl;
        // kept counts every record the walker passes on, including those the shared sink then
        // drops as repeats.
        Get_CompData(context, url, request.query, [&](RecData &&record) { keep(std::move(record)); ++kept; }, &paging,
                     std::move(firstPage));
    }
    const qint32 repeatedHere = reading.repeated - repeatedBefore;
    // Example: the walker passes 40 records and 5 were given by earlier parts; repeated rises by
    // 5, kept becomes 35 and the part's duplicates grow by 5.
    kept -= repeatedHere;
    AreaCoverage coverage = areaCoverageOf(
        AreaFacts{request.city, part.name, &verdict, paging, leftOutSince(before, context.acceptance().leftOut()), kept,
                  context.failed(), context.stopped()});
    coverage.duplicates += repeatedHere;
    reading.parts << coverage;
    reading.total += kept;
    // whole holds only if every part was whole, capReached if any part reached it, and lostField
    // keeps the first one named.
    reading.paging.whole = reading.paging.whole && paging.whole;
    reading.paging.capReached = reading.paging.capReached || paging.capReached;
    reading.paging.pagesRead += paging.pagesRead;
    reading.paging.pagesFailed += paging.pagesFailed;
    reading.paging.entries += paging.entries;
    reading.paging.listings += paging.listings;
    if (reading.paging.lostField.isEmpty())
        reading.paging.lostField = paging.lostField;
}

} // namespace

QList<SplitPart> splitPartsOf(const SearchConditions &conditions, const FirstPageVerdict &verdict,
                              const QString &baseAddress, const QString &areaValue)
{
    QList<SplitPart> parts;
    // No split when the option is off or the first page named no cap (0).
    if (!conditions.splitOverCap || verdict.cap == 0)
        return parts;
    if (conditions.mode == SearchMode::Industry) {
        // Only a search over every minor category has finer ones to ask for.
        if (!conditions.allMinors)
            return parts;
        // Each minor category becomes a part, with its trimmed name and a query URL for this area
        // and that category's trimmed value.
        for (const ConditionRow &minor : conditions.minors)
            parts << SplitPart{trimBlanks(minor.name), industryQueryUrl(baseAddress, areaValue, trimBlanks(minor.value))};
        return parts;
    }
    // Otherwise the parts are the breakdown links of the cap page; with no breakdown there are
    // none.
    for (const BreakdownLink &link : verdict.breakdown)
        parts << SplitPart{link.name, link.url};
    return parts;
}

SplitReading readSplitArea(HarvestContext &context, const QList<SplitPart> &parts, const SplitRequest &request,
                           const RecordSink &keep)
{
    SplitReading reading;
    QSet<QString> given;
    // Shared by every part, so a listing that a later part gives again only raises repeated and
    // never reaches keep.
    const RecordSink once = [&](RecData &&record) {
        const QString key = listingKey(record);
        if (given.contains(key)) {
            ++reading.repeated;
            return;
        }
        given.insert(key);
        keep(std::move(record));
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Parts never reached stay out of reading.parts, which splitAreaCoverage reads as unread.
        if (context.stopped() || context.failed())
            break;
        // Each part is a search of its own: the pause between areas.
        if (i > 0)
            context.host().pause(request.waitMs);
        context.yieldPoint();
        // Checked again after the pause and the yield, so a stop during them starts no further
        // part.
        if (context.stopped())
            break;
        context.host().setLabel(ProgressLabel::Info, request.progressText + u"（"_s + parts[i].name + u"）"_s);
        readPart(context, parts[i], request, once, reading);
    }
    return reading;
}

AreaCoverage splitAreaCoverage(AreaCoverage area, const SplitReading &reading, qint32 partCount)
{
    // The area's own counts are replaced: the paging figures come from the reading, and the
    // per-part counts are zeroed and then summed over the parts read.
    area.pagesRead = reading.paging.pagesRead;
    area.pagesFailed = reading.paging.pagesFailed;
    area.listingsRead = reading.paging.listings;
    area.filtered = area.duplicates = area.saved = area.excluded = area.claimed = area.teamExcluded = 0;
    for (const AreaCoverage &part : reading.parts) {
        area.filtered += part.filtered;
        area.duplicates += part.duplicates;
        area.saved += part.saved;
        area.excluded += part.excluded;
        area.claimed += part.claimed;
        area.teamExcluded += part.teamExcluded;
    }
    area.kept = reading.total;

    // Fewer parts recorded than asked for means the reading ended early.
    const bool unread = reading.parts.size() < partCount;
    const auto any = [&](CoverageOutcome outcome) { return !partNames(reading.parts, outcome).isEmpty(); };
    // The worst outcome wins: Error over OverCap over Partial over Complete. Example: one part
    // OverCap and one Error gives Error.
    area.outcome = any(CoverageOutcome::Error)     ? CoverageOutcome::Error
                 : any(CoverageOutcome::OverCap)   ? CoverageOutcome::OverCap
                 : unread || any(CoverageOutcome::Partial) ? CoverageOutcome::Partial
                                                   : CoverageOutcome::Complete;
    // Example: 5 parts, 3 read, one over its cap: "5件に分割（読んだのは3件）、上限超過: name", then the repeat
    // count when there is one.
    QString note = QString::number(partCount) + u"件に分割"_s;
    if (unread)
        note += u"（読んだのは"_s + QString::number(reading.parts.size()) + u"件）"_s;
    const struct { CoverageOutcome outcome; const char16_t *label; } shortfalls[] = {
        {CoverageOutcome::OverCap, u"上限超過"}, {CoverageOutcome::Partial, u"一部のみ"}, {CoverageOutcome::Error, u"エラー"}};
    for (const auto &s : shortfalls) {
        const QStringList names = partNames(reading.parts, s.outcome);
        if (!names.isEmpty())
            note += u"、"_s + QString::fromUtf16(s.label) + u": "_s + names.join(u"／"_s);
    }
    if (reading.repeated > 0)
        note += u"、他の部分と重複: "_s + QString::number(reading.repeated) + u"件"_s;
    // Added after any note the area already had, separated by 、.
    area.note = area.note.isEmpty() ? note : area.note + u"、"_s + note;
    return area;
}

QString splitLogText(const SplitReading &reading, qint32 partCount)
{
    QString text = u"（上限を超えたため"_s + QString::number(partCount) + u"件に分割して取得"_s;
    // Only the parts still over the cap after the split are counted in the remark.
    const auto overCap = partNames(reading.parts, CoverageOutcome::OverCap).size();
    if (overCap > 0)
        text += u"、うち"_s + QString::number(overCap) + u"件は分割後も上限超過"_s;
    return text + u"）"_s;
}

} // namespace narute
