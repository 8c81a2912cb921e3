/*
 * Walks an area's result pages, or a group listing's pages. Each page is fetched and handed to a
 * layout's page reader, which appends CSV lines and advances a record counter; then the next link
 * is followed. Each loop keeps a visited set so that a page linking back ends the walk, and checks
 * the context's stop and failure flags after the fetch and after the read. An exception anywhere
 * in a loop is reported with the tag and the last checkpoint reached, sets downError and discards
 * every line read so far.
 */
#include "areapaging.h"

#include "harvestcontext.h"
#include "nextlinks.h"
#include "pagefetcher.h"

#include "extract/delcomme.h"
#include "extract/fieldcleanup.h"
#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"
#include "extract/textmarkers.h"

#include <QSet>

#include <exception>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Paging stops at a link already read in this paging: a page that links to
// itself or to an earlier page would otherwise be fetched forever.
bool seenBefore(QSet<QString> &visited, const QString &url)
{
    const auto before = visited.size();
    visited.insert(url);
    // Inserting a key that is already present leaves a QSet's size unchanged, so equal sizes mean
    // the url was there before.
    return visited.size() == before;
}

} // namespace

QString Get_CompData(HarvestContext &context, const QString &url, qint32 &total, const QString &prefecture,
                     const QString &city, const QString &searchWord)
{
    static const QString kTag = u"F01_RBX_APP_MAIN(Get_CompData)"_s;
    QString lines;
    int counter = 1;
    QString current = url;
    QString checkpoint = u"1"_s;
    if (trimBlanks(url).isEmpty())
        return {};
    try {
        QSet<QString> visited;
        while (true) {
            context.yieldPoint();
            checkpoint = u"2"_s;
            const QString fetchUrl = current.trimmed();
            // Only recorded here, with the result ignored: the start url cannot repeat, and each
            // later url was checked when it was taken as the next link.
            seenBefore(visited, fetchUrl);
            const QString page = context.fetcher().Get_HtmlData(fetchUrl).text;
            checkpoint = u"3"_s;
            if (context.stopped())
                break;
            // Both patterns are whole-page tests with a star at each end, so a zero-count banner
            // anywhere ends the walk; a page with neither result heading is not a result page and
            // ends it too.
            if (text::matches(page, u"*検索結果<span>0件</span>*") || text::matches(page, u"*検索した結果 0件*"))
                break;
            if (!text::matches(page, u"*検索結果<span>*") && !text::matches(page, u"*検索した結果*"))
                break;

            checkpoint = u"4"_s;
            if (context.netMode() == NetMode::C)
                lines += Get_Data_Main(context, page, counter, prefecture, city, searchWord);
            else
                lines += Get_Data_Main2(context, page, counter, prefecture, city, searchWord);
            if (context.stopped() || context.failed())
                break;

            checkpoint = u"15"_s;
            const QString next = context.netMode() == NetMode::C ? pager::nextLinkLayoutA(page, context.baseAddress)
                                                                 : pager::nextLinkLayoutB(page, context.baseAddress);
            // Trimmed as the fetched url is, so a link that differs only by blanks still counts as
            // seen.
            if (next.isEmpty() || context.stopped() || seenBefore(visited, next.trimmed()))
                break;
            current = next;
        }
    } catch (const std::exception &error) {
        context.Err_Report(QString::fromLocal8Bit(error.what()), kTag, checkpoint, current);
        context.downError = true;
        return {};
    }
    // counter starts at 1 and is advanced by the readers, so a walk they never advance gives a
    // total of 0.
    total = counter - 1;
    return lines;
}

QString walkGroupPages(HarvestContext &context, GroupWalk walk, const QString &url, int &counter,
                       const QString &prefecture, const QString &city, const QString &searchWord)
{
    const QString tag = walk == GroupWalk::LayoutA ? u"F01_RBX_APP_MAIN(Get_CompData_Sub)"_s
                                                   : u"F01_RBX_APP_MAIN(Get_CompData_Sub2)"_s;
    const pager::GroupMarkers &markers = pager::groupMarkers(walk);
    QString lines;
    int local = 0;
    QString current = url;
    QString checkpoint = u"1"_s;
    if (trimBlanks(url).isEmpty())
        return {};
    try {
        QSet<QString> visited;
        bool firstPage = true;
        while (!context.stopped()) {
            context.yieldPoint();
            checkpoint = u"2"_s;
            const QString fetchUrl = current.trimmed();
            seenBefore(visited, fetchUrl);
            const QString page = DelComme(context.fetcher().Get_HtmlData(fetchUrl).text.trimmed());
            checkpoint = u"3"_s;
            if (context.stopped() || text::matches(page, markers.zeroPattern))
                break;

            // Only the group's first page carries the count; the record
            // counter continues from the listing's own.
            if (firstPage) {
                // A first page without the group heading yields no lines and no error report,
                // unlike a count that is not a number.
                if (!text::matches(page, markers.firstPagePattern))
                    return {};
                const auto count = pager::groupCount(page, markers);
                if (!count) {
                    context.Err_Report(u"グループの件数が数値ではありません。"_s, tag, checkpoint, current);
                    context.downError = true;
                    return {};
                }
                // The listing's reader counts the group as one record, so a group of 5 grows the
                // bar by 4 and a group of 0 grows it by nothing.
                if (*count != 0)
                    context.growRecordBar(*count - 1);
                local = counter;
                firstPage = false;
            }

            checkpoint = u"4"_s;
            if (walk == GroupWalk::LayoutA)
                lines += Get_Data_Main(context, page, local, prefecture, city, searchWord);
            else
                lines += Get_Data_Main3(context, page, local, prefecture, city, searchWord);
            if (context.stopped() || context.failed())
                break;

            checkpoint = u"13"_s;
            const QString next = pager::groupNextLink(page, markers, context.baseAddress);
            if (next.isEmpty() || seenBefore(visited, next.trimmed()))
                break;
            current = next;
        }
    } catch (const std::exception &error) {
        context.Err_Report(QString::fromLocal8Bit(error.what()), tag, checkpoint, current);
        context.downError = true;
        return {};
    }
    // Hands back one less than the next number: with counter 10 and three records read, local ends
    // at 13 and counter becomes 12. Nothing changes when no record was numbered, and the local > 0
    // test keeps counter from falling to -1 when the first page was never reached.
    if (local != counter && local > 0)
        counter = local - 1;
    return lines;
}

} // namespace narute
