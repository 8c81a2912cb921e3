/*
 * Sorts the first page of an area's search results into a FirstPageVerdict: a total to read, a
 * stop status with the service's cap, a status with no data, or an unreadable status.
 * classifyFirstPage() tests the page's markers in a fixed order and builds the verdict with the
 * small helpers noData(), overCap(), unreadable() and fromCount(). When an over-1000 page carries
 * an industry breakdown, the verdict lists the breakdown's links. It also looks for the entry that
 * names the search word: if that entry is found, its link becomes a replacement address to read
 * instead, and if not, the verdict stays a stop.
 */
#include "firstpage.h"

#include "extract/counttext.h"
#include "extract/pagerlinks.h"
#include "extract/textmarkers.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

const QString kStatusNone = u"該当結果なし"_s;
const QString kStatusCandidates = u"検索結果1,000件以上、複数候補がありましたので、データを取得できませんでした。"_s;
const QString kStatusManyIndustries = u"【複数業種】候補ありますので、データを取得できませんでした。"_s;
const QString kStatusTooMany = u"検索結果1,000件以上、データを取得できませんでした。"_s;
const QString kStatusOver5000 = u"検索結果5,000件以上なので、、データを取得できませんでした。"_s;
const QString kStatusBusy = u"通信エラー（iタウンページ混雑）、データを取得できませんでした。"_s;
const QString kStatusError = u"エラー、データを取得できませんでした。"_s;

bool matches(const QString &page, QStringView pattern)
{
    return text::matches(page, pattern);
}

// The count between an opening and a closing marker; nullopt text when a
// marker is missing (the count then stays 0).
std::optional<QString> countText(const QString &page, QStringView open, QStringView close)
{
    const qsizetype opening = text::find(page, open);
    if (opening == text::kNotFound)
        return std::nullopt;
    const qsizetype closing = text::find(page, close, opening);
    if (closing == text::kNotFound)
        return std::nullopt;
    // A closing marker inside the opening one leaves no count either.
    const auto count = text::cut(page, opening + open.size(), closing);
    if (!count)
        return std::nullopt;
    return count->toString();
}

// The link of the breakdown entry that names the search word.
QString narrowingLink(const QString &page, const QString &searchWord, const QString &baseAddress)
{
    static constexpr text::Marker kBreakdown{u"●検索結果の業種内訳から業種を指定して絞り込んでください"};
    const qsizetype breakdown = text::find(page, kBreakdown);
    // With an empty search word no link is returned, so the caller takes the stop-with-breakdown
    // branch.
    if (breakdown == text::kNotFound || searchWord.isEmpty())
        return {};
    // The word is searched for only after the breakdown lead, so an earlier occurrence on the page
    // is not taken.
    const qsizetype word = text::find(page, QStringView(searchWord), breakdown + kBreakdown.size());
    if (word == text::kNotFound)
        return {};
    // The link is requested like the pager's links, with plain "&" separators.
    return pager::linkBefore(page, word, baseAddress);
}

// The links of the breakdown list, from its lead to the end of the list.
QList<BreakdownLink> breakdownLinks(const QString &page, const QString &baseAddress)
{
    static constexpr text::Marker kBreakdown{u"●検索結果の業種内訳から業種を指定して絞り込んでください"};
    static constexpr text::Marker kListEnd{u"</ul>"};
    static constexpr text::Marker kLinkOpen{u"<a href=\""};
    static constexpr text::Marker kLinkClose{u"\">"};
    static constexpr text::Marker kAnchorEnd{u"</a>"};
    QList<BreakdownLink> links;
    const qsizetype lead = text::find(page, kBreakdown);
    if (lead == text::kNotFound)
        return links;
    qsizetype end = text::find(page, kListEnd, lead);
    // Without a list end, the scan runs to the end of the page.
    if (end == text::kNotFound)
        end = page.size();
    qsizetype at = lead + kBreakdown.size();
    while (true) {
        const qsizetype open = text::find(page, kLinkOpen, at);
        if (open == text::kNotFound || open >= end)
            break;
        const qsizetype target = open + kLinkOpen.size();
        const qsizetype close = text::find(page, kLinkClose, target);
        // A missing closing quote leaves nameEnd at kNotFound, which ends the loop below.
        const qsizetype nameEnd = close == text::kNotFound ? close : text::find(page, kAnchorEnd, close);
        if (nameEnd == text::kNotFound || nameEnd > end)
            break;
        QString url = page.sliced(target, close - target).trimmed();
        // Example: href "/x?a=1&amp;b=2" becomes "/x?a=1&b=2" before baseAddress is prefixed.
        url.replace(u"&amp;"_s, u"&"_s);
        const QString name = page.sliced(close + kLinkClose.size(), nameEnd - close - kLinkClose.size()).trimmed();
        // Anchors with an empty href are skipped, but the scan still moves past them.
        if (!url.isEmpty())
            links.append(BreakdownLink{name, baseAddress + url});
        at = nameEnd + kAnchorEnd.size();
    }
    return links;
}

FirstPageVerdict noData(const QString &status)
{
    FirstPageVerdict v;
    v.status = status;
    return v;
}

FirstPageVerdict overCap(const QString &status, qint32 cap)
{
    FirstPageVerdict v = noData(status);
    v.cap = cap;
    return v;
}

FirstPageVerdict unreadable(const QString &status)
{
    FirstPageVerdict v = noData(status);
    v.unreadable = true;
    return v;
}

// A missing count text leaves total at 0 and gives the no-data verdict. A count that does not
// parse gives a verdict carrying only countError, with hasData false and no status. A count of 0
// or less also means no data.
FirstPageVerdict fromCount(const std::optional<QString> &text)
{
    FirstPageVerdict v;
    if (text) {
        const auto count = parseCount(*text);
        if (!count) {
            v.countError = u"件数が数値ではありません: "_s + *text;
            return v;
        }
        v.total = *count;
    }
    if (v.total <= 0)
        return noData(kStatusNone);
    v.hasData = true;
    return v;
}

} // namespace

FirstPageVerdict classifyFirstPage(const QString &page, const QString &searchWord, const QString &baseAddress)
{
    // Pages that show a count are classified by it first, before any over-limit or error markers
    // are tested.
    if (matches(page, u"*検索結果<span>*"))
        return fromCount(countText(page, u"検索結果<span>", u"件</span>"));
    if (matches(page, u"*検索した結果 *"))
        return fromCount(countText(page, u"検索した結果 ", u"件"));

    if (matches(page, u"*検索条件を絞ってください*") || matches(page, u"*検索結果が1000件を越えました*")) {
        // The multiple-candidates marker is tested before the breakdown, so such a page stops even
        // when a breakdown is present.
        if (matches(page, u"*には複数候補が存在します。*"))
            return overCap(kStatusCandidates, 1000);
        if (matches(page, u"*●検索結果の業種内訳から業種を指定して絞り込んでください*")) {
            const QString link = narrowingLink(page, searchWord, baseAddress);
            if (link.isEmpty()) {
                FirstPageVerdict v = overCap(kStatusCandidates, 1000);
                v.breakdown = breakdownLinks(page, baseAddress);
                return v;
            }
            FirstPageVerdict v;
            v.breakdown = breakdownLinks(page, baseAddress);
            v.hasData = true;
            // The total is the cap, not a counted number; the caller is to read replacementUrl
            // instead of this page.
            v.total = 1000;
            v.cap = 1000;
            v.replacementUrl = link;
            return v;
        }
        // Any other over-1000 page stops with cap 1000, and its status depends on whether the
        // industry-specify marker is present.
        return overCap(matches(page, u"*【業種を指定する】*") ? kStatusManyIndustries : kStatusTooMany, 1000);
    }
    if (matches(page, u"*入力された業種に該当する業種がありません。*")
        || matches(page, u"*入力された検索条件に合致するものがありません。*"))
        return noData(kStatusNone);
    if (matches(page, u"*検索結果が5000件を越えました。*"))
        return overCap(kStatusOver5000, 5000);
    if (matches(page, u"*条件を再入力してください。*"))
        return noData(kStatusNone);
    if (matches(page, u"*ただいま大変混み合っております。しばらくしてからやりなおしてください*。"))
        return unreadable(kStatusBusy);
    // Any page matching none of the markers is treated as unreadable, with the generic error
    // status.
    return unreadable(kStatusError);
}

} // namespace narute
