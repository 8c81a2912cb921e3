/*
 * Turns a history entry into one line of comma-terminated fields and builds an entry back from
 * split fields. fields() and fromFields list the members in the same file order, and the compiler
 * checks the second list against kHistoryFieldCount.
 */
#include "historyentry.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QString safeField(QString field)
{
    // A full-width comma stands in for ",", and CR and LF are dropped, so splitting the line on
    // "," gives back the same field count.
    field.replace(u',', u'，');
    field.remove(u'\r');
    field.remove(u'\n');
    return field;
}

} // namespace

QStringList HistoryEntry::fields() const
{
    return {kind, conditions, prefecture, startTime, endTime, count, result,
            TypeID, Key, GyoDai, GyoChu, GyoSho, Todo, Shiku, ColTag, ColOutPut,
            ColView, ColDoble, ColFax, ColMail, ChkData, ChkGyo};
}

HistoryEntry HistoryEntry::fromFields(const QStringList &fields)
{
    HistoryEntry entry;
    QString *targets[] = {
        &entry.kind, &entry.conditions, &entry.prefecture, &entry.startTime,
        &entry.endTime, &entry.count, &entry.result, &entry.TypeID, &entry.Key,
        &entry.GyoDai, &entry.GyoChu, &entry.GyoSho, &entry.Todo, &entry.Shiku,
        &entry.ColTag, &entry.ColOutPut, &entry.ColView, &entry.ColDoble,
        &entry.ColFax, &entry.ColMail, &entry.ChkData, &entry.ChkGyo};
    // Compilation fails when the target list and kHistoryFieldCount disagree.
    static_assert(std::size(targets) == kHistoryFieldCount);
    // An old 21-field line leaves ChkGyo empty, and fields beyond the count are ignored.
    for (qsizetype i = 0; i < kHistoryFieldCount && i < fields.size(); ++i)
        *targets[i] = fields[i];
    return entry;
}

QString HistoryEntry::toLine() const
{
    QString line;
    for (const QString &field : fields()) {
        line += safeField(field);
        // The last field is followed by "," as well, so every line ends with a comma.
        line += u',';
    }
    return line;
}

} // namespace narute
