#pragma once

#include "columnset.h"
#include "duplicaterule.h"
#include "netmode.h"
#include "searchmode.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace narute {

// A row of the minor-category list or the municipality list, in display order.
struct ConditionRow
{
    QString name;
    QString value;   // the category ID or the area value sent in the query
    bool checked = false;

    bool operator==(const ConditionRow &) const = default;
};

// Everything a download reads from the window at the moment Download is
// pressed. The window, the history restore and the CLI each build one.
// The longest a run may claim what it saves for the team.
inline constexpr int kMaxClaimDays = 365;

struct SearchConditions
{
    SearchMode mode = SearchMode::Industry;
    QString keyword;       // as typed, untrimmed
    QString companyName;   // as typed, untrimmed

    // Industry search.
    int majorIndex = 0;          // entry of the major-category box, 0 = すべて
    QString middleName;          // the selected middle category
    QString middleId;
    bool allMinors = true;       // 全て (true) or 業種を指定する (false)
    QList<ConditionRow> minors;  // the minor categories of the middle one
    QString selectedMinor;       // the selected minor row's name, for the history

    // Area.
    QString prefecture;
    QList<ConditionRow> cities;  // the municipalities of the prefecture

    // Output.
    ColumnSet columns;
    bool withTitle = false;      // 項目名を出力する
    bool faxOnly = false;
    bool mailOnly = false;
    DuplicateRule duplicateRule = DuplicateRule::None;
    bool highSpeed = false;      // 高速検索モードを使用
    // 同じページを二度取得しない: the area's first page, read to classify it,
    // is not requested again by the paging. Not in the history entry.
    bool fetchOnce = false;
    // 上限を超えた地域を分けて取得: an area over the service's cap is read
    // again in parts, an industry's minor categories or the industries of
    // the breakdown. Not in the history entry.
    bool splitOverCap = false;
    // サービスが混雑しているときは待って再試行: a busy answer is waited
    // out and the page asked for again. Not in the history entry.
    bool politeRetry = false;

    // Listings kept out of the run; none of these is in the history entry.
    bool skipSaved = false;      // 過去に保存した掲載は出力しない
    QStringList exclusionFiles;  // 除外リスト: customer files, as the user named them
    bool dupNormalised = false;  // 表記ゆれを吸収して重複チェック
    // The team's shared store: 保存した掲載を担当にする for this many days
    // (0: off), and 他のメンバーが担当中の掲載は出力しない.
    int claimDays = 0;           // 1..kMaxClaimDays when on
    bool skipClaimed = false;

    // Network, as the settings hold them.
    NetMode netMode = NetMode::A;
    bool useProxy = false;
    QString proxy;

    bool operator==(const SearchConditions &) const = default;
};

} // namespace narute
