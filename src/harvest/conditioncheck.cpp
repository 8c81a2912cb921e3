/*
 * Checks the download conditions in a fixed order and returns the first refusal as a critical OK
 * prompt together with the control to focus. From the same conditions it also derives the start
 * question, the search text and the number of category passes.
 */
#include "conditioncheck.h"

#include "extract/fieldcleanup.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

ConditionError refuse(const QString &text, ConditionFocus focus)
{
    return {Prompt{text, u"ダウンロード条件エラー"_s, PromptIcon::Critical, PromptButtons::Ok}, focus};
}

int checkedCount(const QList<ConditionRow> &rows)
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const ConditionRow &r) { return r.checked; }));
}

} // namespace

std::optional<ConditionError> checkConditions(const SearchConditions &c)
{
    const bool anyColumn = std::any_of(c.columns.positions.cbegin(), c.columns.positions.cend(),
                                       [](const ColumnPosition &p) { return p.output; });
    if (!anyColumn)
        return refuse(u"出力項目が１つも指定されていません。"_s, ConditionFocus::FirstColumnSwitch);

    // The length rule counts the text as typed, blanks included.
    if (c.mode == SearchMode::Keyword) {
        // Blank-only text is refused as not given before the length test, which counts the
        // untrimmed text, so " a" passes both.
        if (trimBlanks(c.keyword).isEmpty())
            return refuse(u"キーワードを正しく指定してください。"_s, ConditionFocus::Keyword);
        if (c.keyword.size() < 2)
            return refuse(u"キーワードを２文字以上で指定してください。"_s, ConditionFocus::Keyword);
    }
    if (c.mode == SearchMode::CompanyName) {
        if (trimBlanks(c.companyName).isEmpty())
            return refuse(u"店舗・会社名を正しく指定してください。"_s, ConditionFocus::CompanyName);
        if (c.companyName.size() < 2)
            return refuse(u"店舗・会社名を２文字以上で指定してください。"_s, ConditionFocus::CompanyName);
    }
    // Only an industry search with chosen minors needs a checked minor; every mode needs a checked
    // city.
    if (c.mode == SearchMode::Industry && !c.allMinors && checkedCount(c.minors) == 0)
        return refuse(u"業種が指定されていません。"_s, ConditionFocus::MinorList);
    if (checkedCount(c.cities) == 0)
        return refuse(u"市区町村が指定されていません。"_s, ConditionFocus::CityList);
    return std::nullopt;
}

Prompt confirmationPrompt(NetMode netMode)
{
    return Prompt{u"ダウンロードを開始します。よろしいですか？"_s, u"ダウンロード開始！！"_s + netModeWord(netMode),
                  PromptIcon::Question, PromptButtons::YesNo};
}

QString conditionText(const SearchConditions &c)
{
    switch (c.mode) {
    case SearchMode::Keyword: return trimBlanks(c.keyword);
    case SearchMode::CompanyName: return trimBlanks(c.companyName);
    case SearchMode::Industry: break;
    }
    // Industry, the remaining mode, leaves the switch and uses the middle category's name.
    return trimBlanks(c.middleName);
}

int categoryCount(const SearchConditions &c)
{
    // One pass unless minors are chosen, then one per checked minor.
    if (c.mode != SearchMode::Industry || c.allMinors)
        return 1;
    return checkedCount(c.minors);
}

} // namespace narute
