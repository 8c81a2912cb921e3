/*
 * Converts a finished run and its search conditions into the 22 text fields of a history entry,
 * and an entry back into conditions to restore. Lists are stored with "|" between items, switches
 * as "1" or "0", and enums as their integer values. Search fields are read leniently; the output
 * settings are put back only when the column fields parse, and otherwise damage gives the reason.
 */
#include "historycodec.h"

#include "extract/listingrecord.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QString flag(bool on) { return on ? u"1"_s : u"0"_s; }

// A list field (1, 13): the parts joined by "、", then every "、" replaced by
// "|", so a "、" inside a name separates too.
QString listField(const QStringList &parts)
{
    // For example, {"a、b", "c"} becomes "a|b|c", which reads back as three names.
    return parts.join(u'、').replace(u'、', u'|');
}

QString resultText(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Stopped: return u"中断終了"_s;
    case RunOutcome::Failed: return u"エラー終了"_s;
    case RunOutcome::Normal: break;
    }
    // Normal, and any value outside the enum, gives the normal-end text.
    return u"正常終了"_s;
}

SearchMode modeOf(const QString &typeId)
{
    // Anything other than "0" or "1", including an empty field, reads as a company-name search.
    if (typeId == u"0"_s)
        return SearchMode::Industry;
    if (typeId == u"1"_s)
        return SearchMode::Keyword;
    return SearchMode::CompanyName;
}

DuplicateRule ruleOf(const QString &code)
{
    // Any other code, "2" for instance, reads as SameNameAddress.
    if (code == u"1"_s)
        return DuplicateRule::SamePhoneNameAddress;
    if (code.isEmpty() || code == u"0"_s)
        return DuplicateRule::None;
    return DuplicateRule::SameNameAddress;
}

// The column set of an entry, or nothing when fields 14 and 15 do not hold
// twelve field numbers 0-13 and twelve switches.
std::optional<ColumnSet> columnsOf(const HistoryEntry &e)
{
    const QStringList tags = e.ColTag.split(u'|');
    const QStringList switches = e.ColOutPut.split(u'|');
    // Longer lists are accepted; only the first kColumnPositions parts are read.
    if (tags.size() < kColumnPositions || switches.size() < kColumnPositions)
        return std::nullopt;
    ColumnSet set;
    for (int p = 0; p < kColumnPositions; ++p) {
        bool isNumber = false;
        const int field = tags[p].toInt(&isNumber);
        // A field number must lie in 0 to kFieldCount - 1, or the whole set is rejected.
        if (!isNumber || field < 0 || field >= kFieldCount)
            return std::nullopt;
        if (switches[p] != u"0"_s && switches[p] != u"1"_s)
            return std::nullopt;
        // Each position keeps its field number, and only the switch text "1" turns its output on.
        set.positions[size_t(p)] = ColumnPosition{field, switches[p] == u"1"_s};
    }
    // Anything but "1" turns quoting off.
    set.quote = e.ColDoble == u"1"_s;
    return set;
}

} // namespace

QString historyTimeText(const QDateTime &time)
{
    return time.toString(u"yyyy/MM/dd H:mm:ss"_s);
}

HistoryEntry historyEntryOf(const FinishedRun &run, const SearchConditions &c)
{
    HistoryEntry e;
    e.kind = run.modeLabel;
    e.conditions = listField(run.categories);
    e.prefecture = run.prefecture;
    e.startTime = historyTimeText(run.start);
    e.endTime = historyTimeText(run.end);
    e.count = QString::number(run.total);
    e.result = resultText(run.outcome);
    // The mode's integer value is stored here, and modeOf reads it back.
    e.TypeID = QString::number(int(c.mode));
    // Industry searches fill the three category fields and leave Key empty; the other modes fill
    // only Key.
    if (c.mode == SearchMode::Industry) {
        e.GyoDai = QString::number(c.majorIndex);
        e.GyoChu = c.middleName;
        e.GyoSho = c.selectedMinor;
    } else {
        e.Key = run.searchTerm;
    }
    // The prefecture is stored in field 2 and again in field 12; the restore reads field 12.
    e.Todo = run.prefecture;
    e.Shiku = listField(run.cities);
    QStringList tags;
    QStringList switches;
    // One tag and one switch per output position, in position order; columnsOf reads them back the
    // same way.
    for (const ColumnPosition &p : c.columns.positions) {
        tags << QString::number(p.field);
        switches << flag(p.output);
    }
    e.ColTag = tags.join(u'|');
    e.ColOutPut = switches.join(u'|');
    e.ColView = flag(c.withTitle);
    e.ColDoble = flag(c.columns.quote);
    e.ColFax = flag(c.faxOnly);
    e.ColMail = flag(c.mailOnly);
    e.ChkData = QString::number(int(c.duplicateRule));
    e.ChkGyo = flag(c.allMinors);
    return e;
}

RestoredConditions restoredConditionsOf(const HistoryEntry &e)
{
    RestoredConditions r;
    r.mode = modeOf(e.TypeID);
    if (r.mode == SearchMode::Industry) {
        bool isNumber = false;
        const int major = e.GyoDai.toInt(&isNumber);
        // A negative or non-numeric value leaves majorIndex empty.
        if (isNumber && major >= 0)
            r.majorIndex = major;
        r.middleName = e.GyoChu;
        // The minor names come from field 1, not from GyoSho, and only when the scope was not all
        // minors.
        if (e.ChkGyo != u"1"_s)
            r.minorNames = e.conditions.split(u'|');
    } else {
        r.searchText = e.Key;
    }
    r.prefecture = e.Todo;
    // An empty field splits into one empty name, which the window passes over.
    r.cityNames = e.Shiku.split(u'|');

    const std::optional<ColumnSet> columns = columnsOf(e);
    // The search fields are already filled, so the restore can put those back before it stops.
    if (!columns) {
        r.damage = u"履歴の出力項目（"_s + e.ColTag + u" / "_s + e.ColOutPut + u"）が正しくありません。"_s;
        return r;
    }
    r.output = RestoredOutput{*columns,
                              e.ColView == u"1"_s,
                              e.ColFax == u"1"_s,
                              e.ColMail == u"1"_s,
                              ruleOf(e.ChkData),
                              e.ChkGyo == u"1"_s};
    return r;
}

} // namespace narute
