#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace narute::sim {

// What the first page of a query says. Count pages carry listings; every
// other kind is a page without data that the program logs with a status.
enum class PageKind {
    Count,             // 検索結果<span>N件</span>
    CountAlt,          // 検索した結果 N件
    TooMany,           // over 1000, nothing to narrow
    TooManyIndustry,   // over 1000, with 【業種を指定する】
    TooManyBreakdown,  // over 1000, with the industry breakdown and its links
    TooManyCandidates, // over 1000, several candidates
    None,              // 入力された検索条件に合致するものがありません。
    NoneIndustry,      // 入力された業種に該当する業種がありません。
    Reenter,           // 条件を再入力してください。
    Over5000,          // 検索結果が5000件を越えました。
    Busy,              // the busy notice, ending in "。"
    BusyHtml,          // the busy notice inside a whole page (does not end in "。")
};

QString pageKindName(PageKind kind);
std::optional<PageKind> pageKindFromName(QStringView name);
// All names, for usage texts.
QString pageKindNames();
bool isCountKind(PageKind kind);

// The status the program logs for a page without data (empty for count
// pages, whose status follows from their number).
QString pageKindStatus(PageKind kind);

} // namespace narute::sim
