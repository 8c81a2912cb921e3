/*
 * Renders the window's search conditions as the seven CR LF-joined lines of an error report's
 * download context. Ticked list rows and the output columns are flattened into "|"-separated text.
 */
#include "downloadcontext.h"

#include "extract/fieldcleanup.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Every ticked name is followed by "|", the last one included: ticked "A" and "B" give "A|B|", and
// none gives "".
QString tickedNames(const QList<ConditionRow> &rows)
{
    QString text;
    for (const ConditionRow &row : rows) {
        if (row.checked)
            text += trimBlanks(row.name) + u'|';
    }
    return text;
}

QString searchValue(const SearchConditions &c)
{
    // Company-name search, and any mode value this switch does not list, fall through to the typed
    // name.
    switch (c.mode) {
    case SearchMode::Industry: return tickedNames(c.minors);
    case SearchMode::Keyword: return c.keyword;
    case SearchMode::CompanyName: break;
    }
    return c.companyName;
}

QString optionCaptions(const SearchConditions &c)
{
    // The captions run together with no separator between them, in a fixed order.
    QString text;
    if (c.withTitle)
        text += u"項目名を出力する"_s;
    if (c.columns.quote)
        text += u"出力データをダブルクォーテーションで囲む"_s;
    if (c.faxOnly)
        text += u"Faxがある場合のみ出力"_s;
    if (c.mailOnly)
        text += u"メールがある場合のみ出力"_s;
    if (c.highSpeed)
        text += u"高速検索モードを使用"_s;
    return text;
}

} // namespace

QString downloadContextText(const SearchConditions &conditions)
{
    QStringList fields;
    QStringList switches;
    // One entry per position, in order: fields 3 (output) and 5 (not output) give "3|5" and "1|0".
    for (const ColumnPosition &position : conditions.columns.positions) {
        fields << QString::number(position.field);
        switches << (position.output ? u"1"_s : u"0"_s);
    }
    const QStringList lines = {
        searchModeLabel(conditions.mode),
        searchValue(conditions),
        trimBlanks(conditions.prefecture),
        tickedNames(conditions.cities),
        fields.join(u'|'),
        switches.join(u'|'),
        optionCaptions(conditions),
    };
    return lines.join(u"\r\n"_s);
}

} // namespace narute
