/*
 * Converts SearchConditions to a JSON object and back, the form kept by the run journal and
 * conditions files. conditionsToJson writes every field, with list rows as three-element arrays,
 * column positions as [field, output] pairs and the network mode as a letter. Five optional
 * settings are added only when on. conditionsFromJson checks the type of every required and
 * optional key first and builds the struct only after all checks pass. The helpers in the
 * anonymous namespace turn the nested arrays back, and return nothing for any malformed element,
 * so a single bad entry rejects the whole object.
 */
#include "conditionsjson.h"

#include "extract/listingrecord.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Each row becomes a positional array [name, value, checked]; rowsFromJson reads the same order
// back.
QJsonArray rowsToJson(const QList<ConditionRow> &rows)
{
    QJsonArray array;
    for (const ConditionRow &row : rows)
        array.append(QJsonArray{row.name, row.value, row.checked});
    return array;
}

// An empty array gives an empty list, not nothing. A non-array value, or any item that is not
// exactly [string, string, bool], rejects the whole list; a non-array item becomes an empty array
// and fails the size check.
std::optional<QList<ConditionRow>> rowsFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<ConditionRow> rows;
    for (const QJsonValue &item : value.toArray()) {
        const QJsonArray row = item.toArray();
        if (row.size() != 3 || !row[0].isString() || !row[1].isString() || !row[2].isBool())
            return std::nullopt;
        rows.append(ConditionRow{row[0].toString(), row[1].toString(), row[2].toBool()});
    }
    return rows;
}

// The array index is the column position, as positions is walked in order.
QJsonArray columnsToJson(const ColumnSet &columns)
{
    QJsonArray array;
    for (const ColumnPosition &position : columns.positions)
        array.append(QJsonArray{position.field, position.output});
    return array;
}

// quote is stored beside the columns in the outer object, so the caller passes it in. The array
// must have exactly kColumnPositions entries; a non-array value becomes an empty array and fails
// that count.
std::optional<ColumnSet> columnsFromJson(const QJsonValue &value, bool quote)
{
    const QJsonArray array = value.toArray();
    if (array.size() != kColumnPositions)
        return std::nullopt;
    ColumnSet columns;
    for (int p = 0; p < kColumnPositions; ++p) {
        // toInt(-1) gives -1 for a missing or fractional number, so 2.5 or -1 is refused, while
        // [3, true] becomes ColumnPosition{3, true} when 3 is below kFieldCount.
        const QJsonArray position = array[p].toArray();
        // A field the records do not have cannot be written.
        if (position.size() != 2 || !position[0].isDouble() || !position[1].isBool()
            || position[0].toInt(-1) < 0 || position[0].toInt(-1) >= kFieldCount)
            return std::nullopt;
        columns.positions[size_t(p)] = ColumnPosition{position[0].toInt(), position[1].toBool()};
    }
    columns.quote = quote;
    return columns;
}

// NetMode::Unknown, and any value outside the listed cases, give an empty string, which
// conditionsFromJson reads back as Unknown.
QString modeLetter(NetMode mode)
{
    switch (mode) {
    case NetMode::A: return u"A"_s;
    case NetMode::B: return u"B"_s;
    case NetMode::C: return u"C"_s;
    case NetMode::Unknown: break;
    }
    return QString();
}

} // namespace

// mode and duplicateRule are stored as their integer values, which conditionsFromJson accepts only
// from 0 to 2.
QJsonObject conditionsToJson(const SearchConditions &c)
{
    QJsonObject o{
        {u"mode"_s, int(c.mode)},
        {u"keyword"_s, c.keyword},
        {u"companyName"_s, c.companyName},
        {u"majorIndex"_s, c.majorIndex},
        {u"middleName"_s, c.middleName},
        {u"middleId"_s, c.middleId},
        {u"allMinors"_s, c.allMinors},
        {u"minors"_s, rowsToJson(c.minors)},
        {u"selectedMinor"_s, c.selectedMinor},
        {u"prefecture"_s, c.prefecture},
        {u"cities"_s, rowsToJson(c.cities)},
        {u"columns"_s, columnsToJson(c.columns)},
        {u"quote"_s, c.columns.quote},
        {u"withTitle"_s, c.withTitle},
        {u"faxOnly"_s, c.faxOnly},
        {u"mailOnly"_s, c.mailOnly},
        {u"duplicateRule"_s, int(c.duplicateRule)},
        {u"highSpeed"_s, c.highSpeed},
        {u"netMode"_s, modeLetter(c.netMode)},
        {u"useProxy"_s, c.useProxy},
        {u"proxy"_s, c.proxy},
        {u"skipSaved"_s, c.skipSaved},
        {u"exclusionFiles"_s, QJsonArray::fromStringList(c.exclusionFiles)},
        {u"dupNormalised"_s, c.dupNormalised},
    };
    // Written only when on: a journal without it reads as off, and journals
    // of runs without it stay as they were.
    if (c.fetchOnce)
        o.insert(u"fetchOnce"_s, true);
    if (c.splitOverCap)
        o.insert(u"splitOverCap"_s, true);
    if (c.politeRetry)
        o.insert(u"politeRetry"_s, true);
    // Zero means off and is left out; on reading, an absent claimDays becomes 0 again through
    // toInt(0).
    if (c.claimDays > 0)
        o.insert(u"claimDays"_s, c.claimDays);
    if (c.skipClaimed)
        o.insert(u"skipClaimed"_s, true);
    return o;
}

std::optional<SearchConditions> conditionsFromJson(const QJsonObject &o)
{
    // Keys in these lists must be present with exactly this type; an absent key is Undefined and
    // fails. netMode must be a string even when it is empty.
    static const char *const kStrings[] = {"keyword", "companyName", "middleName", "middleId",
                                           "selectedMinor", "prefecture", "netMode", "proxy"};
    static const char *const kBools[] = {"allMinors", "quote",     "withTitle", "faxOnly",      "mailOnly",
                                         "highSpeed", "useProxy", "skipSaved", "dupNormalised"};
    for (const char *key : kStrings)
        if (!o.value(QLatin1StringView(key)).isString())
            return std::nullopt;
    for (const char *key : kBools)
        if (!o.value(QLatin1StringView(key)).isBool())
            return std::nullopt;

    // toInt(-1) turns a missing or fractional mode or rule into -1, which the range check below
    // refuses.
    const int mode = o.value(u"mode"_s).toInt(-1);
    const int rule = o.value(u"duplicateRule"_s).toInt(-1);
    const auto minors = rowsFromJson(o.value(u"minors"_s));
    const auto cities = rowsFromJson(o.value(u"cities"_s));
    // The type of quote was checked above, so toBool reads its real value here.
    const auto columns = columnsFromJson(o.value(u"columns"_s), o.value(u"quote"_s).toBool());
    // An absent flag means off, as conditionsToJson leaves it out, but a flag of any other type
    // rejects the object rather than reading as off.
    const QJsonValue fetchOnce = o.value(u"fetchOnce"_s);
    if (!fetchOnce.isUndefined() && !fetchOnce.isBool())
        return std::nullopt;
    const QJsonValue splitOverCap = o.value(u"splitOverCap"_s);
    if (!splitOverCap.isUndefined() && !splitOverCap.isBool())
        return std::nullopt;
    const QJsonValue politeRetry = o.value(u"politeRetry"_s);
    if (!politeRetry.isUndefined() && !politeRetry.isBool())
        return std::nullopt;
    const QJsonValue claimDays = o.value(u"claimDays"_s);
    // When present, claimDays must be a whole number from 1 to kMaxClaimDays; 0 is never written,
    // so a stored 0 is refused, as are 2.5 and "7".
    if (!claimDays.isUndefined() && (!claimDays.isDouble() || claimDays.toInt(-1) < 1 || claimDays.toInt(-1) > kMaxClaimDays))
        return std::nullopt;
    const QJsonValue skipClaimed = o.value(u"skipClaimed"_s);
    if (!skipClaimed.isUndefined() && !skipClaimed.isBool())
        return std::nullopt;
    // A missing exclusionFiles makes the loop see an empty array, but the isArray test in the
    // final check still refuses it.
    const QJsonValue exclusionFiles = o.value(u"exclusionFiles"_s);
    for (const QJsonValue &file : exclusionFiles.toArray())
        if (!file.isString())
            return std::nullopt;
    // An empty letter means Unknown, which matches what modeLetter writes for it; any other letter
    // goes to netModeFromLetter, and one it does not accept rejects the object.
    const QString letter = o.value(u"netMode"_s).toString();
    const std::optional<NetMode> netMode =
        letter.isEmpty() ? std::optional(NetMode::Unknown) : netModeFromLetter(letter);
    // mode and rule are limited to 0, 1 or 2, the values cast to SearchMode and DuplicateRule
    // below; majorIndex only has to be a number.
    if (mode < 0 || mode > 2 || rule < 0 || rule > 2 || !o.value(u"majorIndex"_s).isDouble() || !minors
        || !cities || !columns || !netMode || !exclusionFiles.isArray())
        return std::nullopt;

    // This point is reached only after every check passed, so each optional dereferenced below
    // holds a value.
    SearchConditions c;
    c.mode = SearchMode(mode);
    c.keyword = o.value(u"keyword"_s).toString();
    c.companyName = o.value(u"companyName"_s).toString();
    c.majorIndex = o.value(u"majorIndex"_s).toInt();
    c.middleName = o.value(u"middleName"_s).toString();
    c.middleId = o.value(u"middleId"_s).toString();
    c.allMinors = o.value(u"allMinors"_s).toBool();
    c.minors = *minors;
    c.selectedMinor = o.value(u"selectedMinor"_s).toString();
    c.prefecture = o.value(u"prefecture"_s).toString();
    c.cities = *cities;
    c.columns = *columns;
    c.withTitle = o.value(u"withTitle"_s).toBool();
    c.faxOnly = o.value(u"faxOnly"_s).toBool();
    c.mailOnly = o.value(u"mailOnly"_s).toBool();
    c.duplicateRule = DuplicateRule(rule);
    c.highSpeed = o.value(u"highSpeed"_s).toBool();
    c.netMode = *netMode;
    c.useProxy = o.value(u"useProxy"_s).toBool();
    c.proxy = o.value(u"proxy"_s).toString();
    c.skipSaved = o.value(u"skipSaved"_s).toBool();
    for (const QJsonValue &file : exclusionFiles.toArray())
        c.exclusionFiles << file.toString();
    c.dupNormalised = o.value(u"dupNormalised"_s).toBool();
    // An absent flag is Undefined, and toBool on it gives false.
    c.fetchOnce = fetchOnce.toBool();
    c.splitOverCap = splitOverCap.toBool();
    c.politeRetry = politeRetry.toBool();
    c.claimDays = claimDays.toInt(0);
    c.skipClaimed = skipClaimed.toBool();
    return c;
}

} // namespace narute
